#include "gui/procedure/ListaWpqrGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/procedure/WPQRGUI.h"
#include "gui/procedure/decisioniWPQR.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/report/stampaReportGenerale.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

void errore(const std::string& chiave, const std::string& titolo) {
    totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), titolo, gestoreMessaggi::ERRORE);
}

}  // namespace

ListaWpqrGUI::ListaWpqrGUI(ui::Finestra* pagina)
    : ListaRecordGUI(pagina), pagina(pagina), lista(totale->listaWpqr) {
    // A fixed text, not a message key.
    impostaRadice("Lista WPQR");
    // The WPQR list asks with the WPS list's question.
    impostaDomanda(traduci("CANC_WPS"));
    editorWpqr = new WPQRGUI(this);
    impostaEditor(editorWpqr);
    creaToolbar();
    aggiungiPulsante(HOME, traduci("Home"));
    aggiungiPulsante(SALVA, traduci("Salva lista WPQR"));
    aggiungiPulsante(AGGIUNGI, traduci("Aggiungi WPQR"));
    aggiungiPulsante(ELIMINA, traduci("Elimina WPQR"));
    aggiungiPulsante(DUPLICA, traduci("Duplica WPQR"));
    // Print stands apart from the list's own commands.
    aggiungiSeparatori(5);
    aggiungiPulsante(STAMPA, 8, traduci("STAMPA_RANGE_QUALIFICATION"), [this] { onStampa(); }, false);
}

WPQR* ListaWpqrGUI::wpqrCorrente() const { return editorWpqr->getWpqr(); }

void ListaWpqrGUI::segnaNonSalvata() { lista->salvata = false; }

void ListaWpqrGUI::apriAllegato(const std::string& percorso) {
    if (apriFile) apriFile(percorso);
    else apriDocumentoOSpiega(percorso, false);
}

void ListaWpqrGUI::onStampa() {
    // Only a document written now is opened: an older file at that path
    // would show what the WPQR no longer says.
    stampaReportWPQR(wpqrCorrente(), apriFile);
}

// ---------------------------------------------------------------- hooks

int ListaWpqrGUI::numeroRecord() const { return lista->getNumeroWpqr(); }

std::string ListaWpqrGUI::nomeRecord(int indice) const { return lista->getWpqr(indice)->getNome(); }

bool ListaWpqrGUI::haCorrente() const { return wpqrCorrente() != nullptr; }

std::string ListaWpqrGUI::nomeCorrente() const { return haCorrente() ? wpqrCorrente()->getNome() : ""; }

void ListaWpqrGUI::impostaCorrente(int indice) { editorWpqr->impostaWpqr(lista->getWpqr(indice)); }

void ListaWpqrGUI::aggiornaEditor() { editorWpqr->mostra(); }

bool ListaWpqrGUI::salvaLista() {
    if (lista->salvaXML()) return true;
    // A write that failed has queued its own error, naming the files.
    if (lista->primaSenzaPassate())
        errore("LISTA_WPQR_CONTIENE_PROC_NON_COMPL_PASSATE", traduci("ERRORE"));
    return false;
}

bool ListaWpqrGUI::creaRecord() { return lista->nuovaWpqr() != nullptr; }

bool ListaWpqrGUI::duplicaCorrente() { return lista->duplicaWpqr(wpqrCorrente()) != nullptr; }

void ListaWpqrGUI::eliminaCorrente() { lista->elimina(wpqrCorrente()); }

void ListaWpqrGUI::segnaSalvata(bool salvata) { lista->salvata = salvata; }
