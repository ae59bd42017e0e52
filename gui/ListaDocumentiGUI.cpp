/*
 * Shows a list of documents as one titled box per group with a button per document, and opens the
 * file behind the clicked button. aggiorna() throws the whole panel away and builds a new one:
 * creaWidget() makes the widgets in list order and dimensiona() places them from the positions
 * stored in the list. boxGruppi and pulsanti are tied to the list by index alone, so after a
 * change to the list aggiorna() has to run before the next click or layout.
 */
#include "gui/ListaDocumentiGUI.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "quality/ListaDocumenti.h"

namespace {

// Given to the page and to its inner panel alike, so that no edge shows between them.
const ui::Colore facciaPulsante{240, 240, 240};

// A name from the board file becomes a path only as plain parts
// (eNomeSemplice): a file name may hold subfolders of the group's folder, never a way out.
bool relativoSicuro(std::string file) {
    // Works on its own copy, so the caller still holds the name with its backslashes.
    for (char& c : file)
        if (c == '\\') c = '/';
    if (file.empty()) return false;
    std::size_t inizio = 0;
    while (true) {
        const std::size_t fine = file.find('/', inizio);
        // Checks one part at a time: "a\b.pdf" is tested as "a" and then "b.pdf". At the last part
        // fine is npos and the count comes out far too large, which substr cuts to the end of the
        // text. A trailing slash gives an empty last part, which is tested like the others.
        if (!eNomeSemplice(file.substr(inizio, fine - inizio))) return false;
        if (fine == std::string::npos) return true;
        inizio = fine + 1;
    }
}

std::string cartellaDati() {
    return totale && totale->gestoreCartellaDati ? totale->gestoreCartellaDati->percorsoCartella
                                                 : std::string();
}

}  // namespace

// The buttons are children of the panel, not of the group's box, so the group's position has to be
// added. A group at 20,30 with a document at 10,25 puts the button at 30,55.
ui::Rettangolo rettangoloPulsanteDocumento(const GruppoDocumenti& gruppo, const Documento& documento) {
    return {gruppo.posx + documento.getPosx(), gruppo.posy + documento.getPosy(),
            documento.getSizex(), documento.getSizey()};
}

std::string percorsoDocumentoBacheca(const std::string& cartellaDati, const GruppoDocumenti& gruppo,
                                     const Documento& documento) {
    // An empty result means "do not open": the caller takes it so for a disabled group and for a
    // refused name alike.
    if (!gruppo.isAbilitato()) return {};
    if (!eNomeSemplice(gruppo.nome) || !relativoSicuro(documento.getFile())) return {};
    std::string file = documento.getFile();
    // Converted again, because relativoSicuro changed only its copy. Group "G" with file "a\b.pdf"
    // gives <dati>/docs/G/a/b.pdf.
    for (char& c : file)
        if (c == '\\') c = '/';
    return cartellaDati + "/docs/" + gruppo.nome + "/" + file;
}

ListaDocumentiGUI::ListaDocumentiGUI(ui::Finestra* genitore, ListaDocumenti* lista)
    : ui::Finestra(genitore, ui::Finestra::Tipo::Pannello), lista(lista) {
    // The default way to open a file; it is a member, so it can be replaced, and apriDocumento
    // accepts an empty one.
    apriFile = [](const std::string& percorso) { apriDocumentoOSpiega(percorso, false); };
    impostaColoreSfondo(facciaPulsante);
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannello->impostaColoreSfondo(facciaPulsante);
}

void ListaDocumentiGUI::aggiorna() {
    // The old boxes and buttons belong to the closed panel, so both vectors are emptied before new
    // widgets are added; otherwise stale pointers would shift the indexes.
    if (pannello) pannello->chiudi();
    boxGruppi.clear();
    pulsanti.clear();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannello->impostaColoreSfondo(facciaPulsante);
    const ui::Rettangolo area = rettangoloClient();
    pannello->posiziona(0, 0, area.larghezza, area.altezza);
    pannello->mostra();
    creaWidget();
    // Has to follow creaWidget(), since it walks the widgets made there.
    dimensiona();
}

void ListaDocumentiGUI::creaWidget() {
    if (!lista) return;
    for (int i = 0; i < lista->numeroGruppi(); ++i) {
        const std::shared_ptr<GruppoDocumenti> gruppo = lista->getGruppo(i);
        auto* box = new ui::Riquadro(pannello, gruppo->nome);
        if (finestraPrincipale) box->impostaFont(finestraPrincipale->fontNormale);
        boxGruppi.push_back(box);

        std::vector<ui::Pulsante*> riga;
        for (int j = 0; j < lista->numeroDocumenti(i); ++j) {
            auto* pulsante = new ui::Pulsante(pannello, lista->getDocumento(i, j)->getNome());
            if (finestraPrincipale) pulsante->impostaFont(finestraPrincipale->fontMedio);
            // Captures the button's pointer, which apriDocumento looks up again to find the group
            // and document.
            pulsante->onClic([this, pulsante] { apriDocumento(pulsante); });
            riga.push_back(pulsante);
        }
        // Added even when the group has no documents, so that pulsanti[i] stays the row of group
        // i.
        pulsanti.push_back(riga);
    }
}

void ListaDocumentiGUI::dimensiona() {
    if (!lista) return;
    for (std::size_t i = 0; i < boxGruppi.size(); ++i) {
        const std::shared_ptr<GruppoDocumenti> gruppo = lista->getGruppo(static_cast<int>(i));
        boxGruppi[i]->posiziona(gruppo->posx, gruppo->posy, gruppo->sizex, gruppo->sizey);
        for (std::size_t j = 0; j < pulsanti[i].size(); ++j) {
            const Documento* documento = lista->getDocumento(static_cast<int>(i), static_cast<int>(j));
            if (documento) pulsanti[i][j]->posiziona(rettangoloPulsanteDocumento(*gruppo, *documento));
        }
    }
}

void ListaDocumentiGUI::apriDocumento(ui::Pulsante* pulsante) {
    // The clicked button itself, not its caption: two documents may share one.
    for (std::size_t i = 0; i < pulsanti.size(); ++i) {
        for (std::size_t j = 0; j < pulsanti[i].size(); ++j) {
            if (pulsanti[i][j] != pulsante) continue;
            const std::shared_ptr<GruppoDocumenti> gruppo = lista->getGruppo(static_cast<int>(i));
            const Documento* documento = lista->getDocumento(static_cast<int>(i), static_cast<int>(j));
            const std::string percorso =
                documento ? percorsoDocumentoBacheca(cartellaDati(), *gruppo, *documento) : "";
            if (!percorso.empty()) {
                gestoreFile verifica;
                verifica.impostaFileLog((totale ? totale->percorsoDati : std::string()) +
                                        "/gestoreFile.log");
                // Only an existing file is handed on to be opened.
                if (verifica.eFile(percorso) && apriFile) apriFile(percorso);
            }
            // Runs even when nothing was opened, so that messages queued so far are shown in
            // answer to the click.
            if (finestraPrincipale && finestraPrincipale->getGestoreMessaggi())
                finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
            return;
        }
    }
}
