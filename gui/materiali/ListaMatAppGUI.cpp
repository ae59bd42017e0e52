/*
 * Supplies the record-list window with the filler materials of the core object's list. Counting,
 * naming, saving and creating go straight to `lista`, while whatever concerns the current record
 * goes through the `matApp` pointer of the editor, the one place where the selection is kept.
 * Setting that pointer does not redraw anything; the form follows when aggiornaEditor() is called.
 */
#include "gui/materiali/ListaMatAppGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/materiali/MatAppGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "materials/MatApp.h"
#include "materials/ListaMatApp.h"

ListaMatAppGUI::ListaMatAppGUI(MagazzinoGUI* pagina)
    : ListaRecordGUI(pagina), pagina(pagina), lista(totale->listaMatApp) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("Lista matApp"));
    impostaDomanda(lingua.traduci("CANC_MatApp"));
    // Created before the toolbar and handed to the base class; haCorrente() dereferences this
    // pointer without testing it.
    editorMatApp = new MatAppGUI(this);
    impostaEditor(editorMatApp);
    creaToolbar();
    aggiungiPulsante(HOME, lingua.traduci("Home"));
    aggiungiPulsante(SALVA, lingua.traduci("Salva matApp"));
    aggiungiSeparatori(5);
    aggiungiPulsante(AGGIUNGI, lingua.traduci("Aggiungi matApp"));
    aggiungiPulsante(ELIMINA, lingua.traduci("Elimina matApp"));
    aggiungiPulsante(DUPLICA, lingua.traduci("Duplica matApp"));
}

int ListaMatAppGUI::numeroRecord() const { return lista->getNumero(); }

std::string ListaMatAppGUI::nomeRecord(int indice) const { return lista->getMatApp(indice)->getNome(); }

bool ListaMatAppGUI::haCorrente() const { return editorMatApp->matApp != nullptr; }

std::string ListaMatAppGUI::nomeCorrente() const { return haCorrente() ? editorMatApp->matApp->getNome() : ""; }

void ListaMatAppGUI::impostaCorrente(int indice) { editorMatApp->matApp = lista->getMatApp(indice); }

void ListaMatAppGUI::aggiornaEditor() { editorMatApp->aggiorna(); }

bool ListaMatAppGUI::salvaLista() { return lista->salva(); }

bool ListaMatAppGUI::creaRecord() { return lista->nuovoMatApp() != nullptr; }

// Success means that the list returned a copy; the editor stays on the record it had.
bool ListaMatAppGUI::duplicaCorrente() { return lista->duplicaMatApp(editorMatApp->matApp) != nullptr; }

void ListaMatAppGUI::eliminaCorrente() { lista->rimuovi(editorMatApp->matApp); }

void ListaMatAppGUI::segnaSalvata(bool salvata) { lista->salvata = salvata; }
