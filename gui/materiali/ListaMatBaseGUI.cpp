/*
 * Adapts the core object's list of base materials to the record-list window. The base class asks
 * for counts, names and actions, and the overrides answer from `lista` or from the editor's
 * `matBase` pointer, which doubles as the current selection. Null there means that no record is
 * chosen. A change of selection becomes visible when aggiornaEditor() runs after
 * impostaCorrente().
 */
#include "gui/materiali/ListaMatBaseGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/materiali/MatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "materials/MatBase.h"
#include "materials/ListaMatBase.h"

ListaMatBaseGUI::ListaMatBaseGUI(MagazzinoGUI* pagina)
    : ListaRecordGUI(pagina), pagina(pagina), lista(totale->listaMatBase) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("Lista matBase"));
    impostaDomanda(lingua.traduci("CANC_MatBase"));
    editorMatBase = new MatBaseGUI(this);
    impostaEditor(editorMatBase);
    creaToolbar();
    aggiungiPulsante(HOME, lingua.traduci("Home"));
    aggiungiPulsante(SALVA, lingua.traduci("Salva matBase"));
    aggiungiSeparatori(5);
    aggiungiPulsante(AGGIUNGI, lingua.traduci("Aggiungi matBase"));
    aggiungiPulsante(ELIMINA, lingua.traduci("Elimina matBase"));
    aggiungiPulsante(DUPLICA, lingua.traduci("Duplica matBase"));
}

int ListaMatBaseGUI::numeroRecord() const { return lista->getNumero(); }

std::string ListaMatBaseGUI::nomeRecord(int indice) const { return lista->getMatBase(indice)->getNome(); }

bool ListaMatBaseGUI::haCorrente() const { return editorMatBase->matBase != nullptr; }

std::string ListaMatBaseGUI::nomeCorrente() const { return haCorrente() ? editorMatBase->matBase->getNome() : ""; }

// The index is the same one that nomeRecord() takes, so a row's name and the record it opens come
// from the same place in the list.
void ListaMatBaseGUI::impostaCorrente(int indice) { editorMatBase->matBase = lista->getMatBase(indice); }

void ListaMatBaseGUI::aggiornaEditor() { editorMatBase->aggiorna(); }

bool ListaMatBaseGUI::salvaLista() { return lista->salva(); }

bool ListaMatBaseGUI::creaRecord() { return lista->nuovoMatBase() != nullptr; }

bool ListaMatBaseGUI::duplicaCorrente() { return lista->duplicaMatBase(editorMatBase->matBase) != nullptr; }

void ListaMatBaseGUI::eliminaCorrente() { lista->rimuovi(editorMatBase->matBase); }

// Writes the same flag that the editor's modificato() sets to false after an edit.
void ListaMatBaseGUI::segnaSalvata(bool salvata) { lista->salvata = salvata; }
