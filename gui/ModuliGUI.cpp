/*
 * Builds three panels, one per row of a constant table, each with a date box, a create button and
 * a list of the copies found on disk. A click on the button runs creaModulo: the date is checked,
 * preparaModulo works out the target path or a refusal key, the template is copied and the copy
 * goes to apriFile. Selecting a row runs apriModulo, which joins the name in the row to the area's
 * folder. The area number, 0 to 2, indexes the table and the widget arrays alike. The constructor
 * makes only folders and bare panels; the widgets exist once aggiorna has run.
 */
#include "gui/ModuliGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/aperturaDocumenti.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"

namespace {

// The position in this table is the area number: the header's onCrea and onApri methods pass 0, 1
// and 2, and aggiorna places the panels by it, so rows cannot be reordered alone. The folder
// inside prefisso has to equal cartella, or new copies would land where elencoModuli does not
// look.
const AreaModuli aree[numeroAreeModuli] = {
    {"RiesameDirezione", "RIESAME DIREZIONE", "riesameDirezione_modulo.doc",
     "RiesameDirezione/riesameDirezione_"},
    {"AuditInterno", "AUDIT INTERNI", "auditInterno_modulo.doc", "AuditInterno/auditInterno_"},
    // The customer-satisfaction copies have always been named without "_".
    {"SoddisfazioneCliente", "SODDISFAZIONE CLIENTI", "soddisfazioneCliente_modulo.doc",
     "SoddisfazioneCliente/soddisfazioneCliente"},
};

// Read again at each call, so a changed folder path counts from the next list or copy on.
std::string cartellaModuli() {
    return totale && totale->gestoreCartellaModuli ? totale->gestoreCartellaModuli->percorsoCartella
                                                   : std::string();
}

// Without a language manager the key itself serves as the text, so captions and messages are not
// blank.
std::string traduci(const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

// Only adds the message; creaModulo calls mostraMessaggi at its end to bring it up.
void segnalaErrore(const std::string& chiave) {
    if (totale && totale->gestoreMessaggi)
        totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), "Errore",
                                                   gestoreMessaggi::ERRORE);
}

void mostraMessaggi() {
    if (finestraPrincipale && finestraPrincipale->getGestoreMessaggi())
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

}  // namespace

// No range check: area must be 0 to 2.
const AreaModuli& areaModuli(int area) { return aree[area]; }

// Creates nothing: it only looks for the template and composes a path, so it can be called without
// a window. On return exactly one of the two fields is filled. For area 0 and a good date the
// target is the folder, then "/RiesameDirezione/riesameDirezione_", the compact date and ".doc".
EsitoModulo preparaModulo(const std::string& cartellaModuli, int area, const std::string& data) {
    EsitoModulo esito;
    // A day the month lacks (31/4) and a date before calendar time begins
    // would otherwise name the copy after another day, or after none.
    const std::time_t giorno = eDataValida(data) ? stringaInData(data) : -1;
    // -1 stands for both refusals, the date eDataValida turned down and the one stringaInData
    // could not convert.
    if (giorno == -1) {
        esito.chiaveErrore = "DATA_NON_ACCETT_modulo_oggi";
        return esito;
    }
    // The template lies in the Moduli folder itself, while the copies go into the area's
    // subfolder.
    if (!os::eFile(cartellaModuli + "/" + aree[area].modello)) {
        esito.chiaveErrore = "NON_ESISTE_MODULO_PROCEDERE_PER_CREARLO";
        return esito;
    }
    esito.destinazione = cartellaModuli + "/" + aree[area].prefisso + dataCompatta(giorno) + ".doc";
    return esito;
}

std::vector<std::string> elencoModuli(const std::string& cartellaModuli, int area) {
    std::vector<std::string> percorsi;
    elencaFile(percorsi, cartellaModuli + "/" + aree[area].cartella, "doc", false);
    std::vector<std::string> nomi;
    // Keeps what follows the last slash. For a path without one, rfind gives npos, npos + 1 wraps
    // to 0 and the whole string is kept.
    for (const std::string& p : percorsi) nomi.push_back(p.substr(p.rfind('/') + 1));
    return nomi;
}

ModuliGUI::ModuliGUI(ui::Finestra* genitore) : ui::Finestra(genitore, ui::Finestra::Tipo::Pannello) {
    apriFile = [](const std::string& percorso) { apriDocumentoOSpiega(percorso, false); };
    if (totale && totale->gestoreFile) {
        // The area folders are made up front, so that the first copy has a folder to land in and
        // the lists have one to read.
        for (const AreaModuli& a : aree) {
            const std::string cartella = cartellaModuli() + "/" + a.cartella;
            if (!totale->gestoreFile->eCartella(cartella)) totale->gestoreFile->creaCartella(cartella, true);
        }
    }
    for (ui::Finestra*& f : finestreArea) f = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
}

// A full rebuild, not just a refresh: the old panels are closed and new ones made. creaWidget has
// to come next, because dimensiona uses the widget pointers without testing them and the arrays
// still name the widgets of the closed panels until then.
void ModuliGUI::aggiorna() {
    for (ui::Finestra*& f : finestreArea) {
        if (f) f->chiudi();
        f = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    }
    const ui::Rettangolo client = rettangoloClient();
    // Each panel gets a quarter of the page, and the lower right quarter stays free. A client area
    // of 1000 by 600 gives panels of 500 by 300 at (0,0), (500,0) and (0,300); an odd size loses
    // its last pixel to the division.
    const int w = client.larghezza / 2;
    const int h = client.altezza / 2;
    finestreArea[0]->posiziona(0, 0, w, h);
    finestreArea[1]->posiziona(w, 0, w, h);
    finestreArea[2]->posiziona(0, h, w, h);
    for (ui::Finestra* f : finestreArea) f->mostra();
    creaWidget();
    dimensiona();
    aggiornaElenchi();
}

// Expects fresh panels: run twice on the same ones it would put a second set of widgets over the
// first.
void ModuliGUI::creaWidget() {
    for (int i = 0; i < numeroAreeModuli; ++i) {
        ui::Finestra* area = finestreArea[i];
        cornici[i] = new ui::Riquadro(area, traduci(aree[i].chiaveCornice));
        etichetteData[i] = new ui::Etichetta(area, traduci("data_documento") + ":");
        caselleData[i] = new ui::CasellaTesto(area);
        pulsantiCrea[i] = new ui::Pulsante(area, traduci("Modulo_doc"));
        // i is captured by value, so each button keeps its own area number after the loop has
        // moved on.
        pulsantiCrea[i]->onClic([this, i] { creaModulo(i); });

        ui::Griglia* elenco = new ui::Griglia(area);
        elenco->impostaSelezioneMultipla(false);
        elenco->impostaRigaIntera(true);
        elenco->impostaLineeGriglia(true);
        elenco->impostaSolaLettura(true);
        elenco->aggiungiColonna(traduci("ELENCO_DOC_ESISTENTI"), 400);
        // A selection notice that arrives while no row is selected is dropped here.
        elenco->onSelezione([this, i] {
            if (elenchi[i] && elenchi[i]->rigaSelezionata() >= 0) apriModulo(i);
        });
        elenchi[i] = elenco;

        // The fonts belong to the main window; without one the widgets keep their default font.
        if (finestraPrincipale) {
            cornici[i]->impostaFont(finestraPrincipale->fontNormale);
            etichetteData[i]->impostaFont(finestraPrincipale->fontNormale);
            caselleData[i]->impostaFont(finestraPrincipale->fontNormale);
            elenco->impostaFont(finestraPrincipale->fontNormale);
            pulsantiCrea[i]->impostaFont(finestraPrincipale->fontMedio);
        }
    }
}

void ModuliGUI::dimensiona() {
    for (int i = 0; i < numeroAreeModuli; ++i) {
        ui::PosizionatoreRighe righe(finestreArea[i]->rettangoloClient(), 5);
        // The frame counts one short row and then encloses the rows below.
        righe.piazza(cornici[i], 450, 25, 300);
        righe.nuovaRiga();
        // A cell without a widget indents the row inside the frame. With the margin of 5 the label
        // starts at 5 + 10 + 5 = 20, the box at 145 and the button at 320, ending at 420, within
        // the frame that runs from 5 to 455.
        righe.piazza(10, 20);
        righe.piazza(etichetteData[i], 120, 20);
        righe.piazza(caselleData[i], 170, 20);
        righe.piazza(pulsantiCrea[i], 100, 20);
        righe.nuovaRiga();
        righe.piazza(10, 20);
        righe.piazza(elenchi[i], 400, 220);
        elenchi[i]->impostaLarghezzaColonna(0, 400);
    }
}

// Also empties the three date boxes, so whoever needs a typed date must read it before calling
// this.
void ModuliGUI::aggiornaElenchi() {
    for (ui::CasellaTesto* casella : caselleData)
        if (casella) casella->impostaTesto("");
    const std::string cartella = cartellaModuli();
    for (int i = 0; i < numeroAreeModuli; ++i) {
        // The lists are null until creaWidget has run.
        if (!elenchi[i]) continue;
        elenchi[i]->svuota();
        for (const std::string& nome : elencoModuli(cartella, i)) elenchi[i]->aggiungiRiga({nome});
    }
}

// Every way out refreshes the lists and then shows the messages, whether the copy was made or
// refused. The document is opened only after the copy has succeeded.
void ModuliGUI::creaModulo(int area) {
    // The box stands for no record: a date that is none is refused as every
    // date box refuses one, and the box is emptied.
    if (caselleData[area] && totale &&
        leggiCasellaData(*caselleData[area], -1, *totale, "DATA_NON_ACCETT_modulo_oggi").esito == EsitoData::rifiutata) {
        aggiornaElenchi();
        return mostraMessaggi();
    }
    const std::string data = caselleData[area] ? caselleData[area]->testo() : std::string();
    // Any outcome of the box other than rifiutata still passes through preparaModulo's own date
    // check, which also covers the case where totale is null and the box was not checked at all.
    const EsitoModulo esito = preparaModulo(cartellaModuli(), area, data);
    if (!esito.chiaveErrore.empty()) {
        segnalaErrore(esito.chiaveErrore);
    } else if (!os::copiaFile(cartellaModuli() + "/" + aree[area].modello, esito.destinazione, true)) {
        // Never over an existing form: that one stays as it is.
        segnalaErrore("ESISTE_GIA_FILE_DATA_APRIRE_GRID");
    } else if (apriFile) {
        apriFile(esito.destinazione);
    }
    // Reads the folder again, so a copy just made appears in its list.
    aggiornaElenchi();
    mostraMessaggi();
}

void ModuliGUI::apriModulo(int area) {
    ui::Griglia* elenco = elenchi[area];
    if (!elenco || elenco->rigaSelezionata() < 0) return;
    // The name is copied out first, because aggiornaElenchi below empties the grid and the
    // selected row goes with it.
    const std::string nome = elenco->cella(elenco->rigaSelezionata(), 0);
    const std::string percorso = cartellaModuli() + "/" + aree[area].cartella + "/" + nome;
    aggiornaElenchi();
    if (apriFile) apriFile(percorso);
}
