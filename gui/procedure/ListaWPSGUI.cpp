/*
 * Fits the WPS catalogue into the shared list window by answering its hooks. Records are counted,
 * named, created, duplicated, deleted and saved through the ListaWPS taken from totale, while the
 * current record is whichever WPS the editor holds. The saved flag also lives in the list: editor
 * changes clear it through segnaNonSalvata, and the base window sets it through its hook.
 */
#include "gui/procedure/ListaWPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/decisioniWPS.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/report/stampaReportGenerale.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

// Translates the message key itself but takes the title as final text, so callers translate the
// title first.
void errore(const std::string& chiave, const std::string& titolo) {
    totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), titolo, gestoreMessaggi::ERRORE);
}

}  // namespace

ListaWPSGUI::ListaWPSGUI(ui::Finestra* padre)
    : ListaRecordGUI(padre), padre(padre), listaWPS(totale->listaWPS) {
    // A fixed text, not a message key.
    impostaRadice("Lista WPS");
    impostaDomanda(traduci("CANC_WPS"));
    // Created before it is handed to the base window, and needed from then on: wpsCorrente asks
    // the editor, so the hooks about the current record depend on it.
    editorWps = new WPSGUI(this);
    impostaEditor(editorWps);
    creaToolbar();
    aggiungiPulsante(HOME, traduci("Home"));
    aggiungiPulsante(SALVA, traduci("Salva lista WPS"));
    aggiungiPulsante(AGGIUNGI, traduci("Aggiungi WPS"));
    aggiungiPulsante(ELIMINA, traduci("Elimina WPS"));
    aggiungiPulsante(DUPLICA, traduci("Duplica WPS"));
    // Print stands apart from the list's own commands.
    aggiungiSeparatori(5);
    aggiungiPulsante(STAMPA, 8, traduci("STAMPA_REPORT_WPS"), [this] { onStampa(); }, true);
}

// No separate index or pointer is kept here, so the list window and the editor cannot disagree
// about the current WPS. Null when the editor holds none.
WPS* ListaWPSGUI::wpsCorrente() const { return editorWps->getWps(); }

void ListaWPSGUI::segnaNonSalvata() { listaWPS->salvata = false; }

void ListaWPSGUI::apriAllegato(const std::string& percorso) {
    // A function set by the caller takes the place of the desktop opening altogether; the other
    // branch runs only when apriFile is empty.
    if (apriFile) apriFile(percorso);
    else apriDocumentoOSpiega(percorso, false);
}

void ListaWPSGUI::onStampa() {
    // Only a document written now is opened: an older file at that path
    // would show what the WPS no longer says.
    stampaReportWPS(wpsCorrente(), apriFile);
}

// ---------------------------------------------------------------- hooks

int ListaWPSGUI::numeroRecord() const { return listaWPS->getNumeroWPS(); }

std::string ListaWPSGUI::nomeRecord(int indice) const { return listaWPS->getWPS(indice)->getNome(); }

bool ListaWPSGUI::haCorrente() const { return wpsCorrente() != nullptr; }

// Guarded because there may be no current WPS; the name is then empty.
std::string ListaWPSGUI::nomeCorrente() const { return haCorrente() ? wpsCorrente()->getNome() : ""; }

void ListaWPSGUI::impostaCorrente(int indice) { editorWps->impostaWps(listaWPS->getWPS(indice)); }

void ListaWPSGUI::aggiornaEditor() { editorWps->mostra(); }

// Returns true only when the files were written. After a failure the passes are checked, and a
// message is added here only if some WPS has none.
bool ListaWPSGUI::salvaLista() {
    if (listaWPS->salvaXML()) return true;
    // A write that failed has queued its own error, naming the files.
    if (listaWPS->primaSenzaPassate())
        errore("LISTA_WPS_CONTIENE_PROC_NON_COMPL_PASSATE", traduci("ERRORE"));
    return false;
}

// The new record itself is not passed on; the base window learns only whether one was made.
bool ListaWPSGUI::creaRecord() { return listaWPS->nuovaWPS() != nullptr; }

bool ListaWPSGUI::duplicaCorrente() { return listaWPS->duplicaWPS(wpsCorrente()) != nullptr; }

void ListaWPSGUI::eliminaCorrente() { listaWPS->elimina(wpsCorrente()); }

// Writes the same flag that segnaNonSalvata clears, but can set it either way.
void ListaWPSGUI::segnaSalvata(bool salvata) { listaWPS->salvata = salvata; }
