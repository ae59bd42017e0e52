#include "gui/procedure/ListaWPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/decisioniWPS.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"
#include "reports/reportGenerale.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

void errore(const std::string& chiave, const std::string& titolo) {
    totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), titolo, gestoreMessaggi::ERRORE);
}

}  // namespace

ListaWPSGUI::ListaWPSGUI(ui::Finestra* padre)
    : ui::Finestra(padre, ui::Finestra::Tipo::Pannello), padre(padre), listaWPS(totale->listaWPS) {
    apriFile = [](const std::string& percorso) { os::apriDocumento(percorso); };
    pannello = new ui::Finestra(this);
    pannello->ui::Widget::mostra(true);
    editor = new WPSGUI(this);
    editor->nascondi();

    toolbar = new ui::BarraStrumenti(this, finestraPrincipale->bitmapToolbar);
    auto pulsante = [this](int id, int immagine, const char* chiave, void (ListaWPSGUI::*gestore)()) {
        toolbar->aggiungiPulsante(id, immagine, traduci(chiave), traduci(chiave), [this, gestore] { (this->*gestore)(); });
    };
    pulsante(HOME, 0, "Home", &ListaWPSGUI::onHome);
    pulsante(SALVA, 1, "Salva lista WPS", &ListaWPSGUI::onSalva);
    pulsante(AGGIUNGI, 2, "Aggiungi WPS", &ListaWPSGUI::onAggiungi);
    pulsante(ELIMINA, 4, "Elimina WPS", &ListaWPSGUI::onElimina);
    pulsante(DUPLICA, 5, "Duplica WPS", &ListaWPSGUI::onDuplica);
    // Print stands apart from the list's own commands.
    for (int i = 0; i < 5; ++i) toolbar->aggiungiSeparatore();
    pulsante(STAMPA, 8, "STAMPA_REPORT_WPS", &ListaWPSGUI::onStampa);
    toolbar->impostaFont(finestraPrincipale->fontPiccolo);
    for (int id : {ELIMINA, DUPLICA, STAMPA}) toolbar->abilitaPulsante(id, false);
    onDimensione([this] { disponi(); });
}

WPS* ListaWPSGUI::wpsCorrente() const { return editor->getWps(); }

void ListaWPSGUI::segnaNonSalvata() { listaWPS->salvata = false; }

// ---------------------------------------------------------------- refresh

void ListaWPSGUI::aggiorna() {
    aggiornaLista();
    const ui::Rettangolo client = rettangoloClient();
    editor->posiziona(areeListaWps(client.larghezza, client.altezza).editor);
    editor->mostra();
    editor->nascondi();
}

void ListaWPSGUI::aggiornaLista() {
    pannello->chiudi();
    albero = nullptr;
    pannello = new ui::Finestra(this);
    const ui::Rettangolo client = rettangoloClient();
    pannello->posiziona(areeListaWps(client.larghezza, client.altezza).pannello);
    pannello->ui::Widget::mostra(true);
    riempiAlbero();
    dimensionaToolbar();
    dimensionaAlbero();
}

void ListaWPSGUI::riempiAlbero() {
    albero = new ui::Albero(pannello);
    albero->impostaFont(finestraPrincipale->fontNormale);
    albero->onSelezione([this] { onSelezione(); });
    nodiWPS.clear();
    // A fixed text, not a message key.
    radice = albero->aggiungi(0, "Lista WPS", -1);
    for (int i = 0; i < listaWPS->getNumeroWPS(); ++i)
        nodiWPS.push_back(albero->aggiungi(radice, listaWPS->getWPS(i)->getNome(), i));
    if (!nodiWPS.empty()) albero->rendiVisibile(nodiWPS.front());
}

void ListaWPSGUI::dimensionaAlbero() {
    const ui::Rettangolo area = pannello->rettangoloClient();
    albero->posiziona(0, 0, area.larghezza, area.altezza);
}

void ListaWPSGUI::dimensionaToolbar() { toolbar->adatta(); }

void ListaWPSGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    const AreeListaWps aree = areeListaWps(client.larghezza, client.altezza);
    pannello->posiziona(aree.pannello);
    dimensionaToolbar();
    if (albero) dimensionaAlbero();
    editor->posiziona(aree.editor);
}

void ListaWPSGUI::selezionaWPS(int indice) {
    WPS* scelta = indice >= 0 ? listaWPS->getWPS(indice) : nullptr;
    editor->impostaWps(scelta);
    if (scelta) {
        editor->mostra();
        mostraEditor();
    } else {
        editor->nascondi();
    }
    aggiornaToolbar();
}

void ListaWPSGUI::aggiornaToolbar() {
    const bool scelta = wpsCorrente() != nullptr;
    for (int id : {ELIMINA, DUPLICA, STAMPA}) toolbar->abilitaPulsante(id, scelta);
}

void ListaWPSGUI::listaRicaricata() {
    editor->impostaWps(nullptr);
    editor->nascondi();
    aggiornaLista();
    aggiornaToolbar();
}

void ListaWPSGUI::mostraEditor() { editor->ui::Widget::mostra(true); }

void ListaWPSGUI::mostraMessaggi() {
    if (finestraPrincipale) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// ---------------------------------------------------------------- handlers

void ListaWPSGUI::onSelezione() {
    // The choice is read first: taking the focus commits the box being
    // edited, and a new name rebuilds the tree.
    const int nodo = albero ? albero->selezionato() : 0;
    const int indice = nodo == 0 ? -1 : albero->valore(nodo);
    fuoco();
    selezionaWPS(indice);
}

void ListaWPSGUI::onHome() {
    editor->fuoco();
    selezionaWPS(-1);
    mostraMessaggi();
}

void ListaWPSGUI::onSalva() {
    editor->fuoco();
    if (listaWPS->salvaXML()) {
        aggiorna();
        aggiornaToolbar();
    } else if (listaWPS->primaSenzaPassate()) {
        errore("LISTA_WPS_CONTIENE_PROC_NON_COMPL_PASSATE", traduci("ERRORE"));
    }
    // A write that failed has queued its own error, naming the files.
    mostraMessaggi();
}

void ListaWPSGUI::onAggiungi() {
    editor->fuoco();
    editor->impostaWps(nullptr);
    if (WPS* nuova = listaWPS->nuovaWPS()) {
        segnaNonSalvata();
        editor->impostaWps(nuova);
        aggiorna();
        mostraEditor();
    }
    aggiornaToolbar();
    mostraMessaggi();
}

void ListaWPSGUI::onElimina() {
    editor->fuoco();
    WPS* corrente = wpsCorrente();
    if (!corrente) return;
    const Domanda domanda = domandaEliminaWps(corrente->getNome(), *totale->gestoreLingua);
    if (ui::messaggio(this, domanda.titolo, domanda.testo, ui::Pulsanti::SiNo, ui::Icona::Domanda) ==
        ui::Risposta::Si) {
        segnaNonSalvata();
        listaWPS->elimina(corrente);
        editor->impostaWps(nullptr);
        aggiorna();
        aggiornaToolbar();
    }
    mostraMessaggi();
}

void ListaWPSGUI::onDuplica() {
    editor->fuoco();
    WPS* corrente = wpsCorrente();
    if (!corrente) return;
    if (WPS* copia = listaWPS->duplicaWPS(corrente)) {
        segnaNonSalvata();
        editor->impostaWps(copia);
        aggiorna();
        mostraEditor();
    }
    mostraMessaggi();
}

void ListaWPSGUI::onStampa() {
    WPS* corrente = wpsCorrente();
    if (!corrente) return;
    reportGenerale report(totale);
    const std::string percorso = percorsoReportWps(*corrente, report);
    // Only a document written now is opened: an older file at that path
    // would show what the WPS no longer says.
    if (report.creaReportWPS(corrente)) {
        apriFile(percorso);
    } else {
        errore("DE_IMP_PDF", traduci("Errore"));
    }
    mostraMessaggi();
}
