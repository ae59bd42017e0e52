/*
 * Ties the generic record-list window to the gas list held by the core object. The base class
 * works through the overrides below, which forward to `lista` or to the embedded editor. The
 * current gas has no field here: it is the editor's `gas` pointer, so choosing a record takes two
 * steps, impostaCorrente() to move the pointer and aggiornaEditor() to rebuild the form for it.
 */
#include "gui/materiali/ListaGasGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/materiali/GasGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"

ListaGasGUI::ListaGasGUI(MagazzinoGUI* pagina)
    : ListaRecordGUI(pagina), pagina(pagina), lista(totale->listaGas) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice("Lista gas");
    impostaDomanda(lingua.traduci("CANC_Gas"));
    // Several overrides read through editorGas, so it has to be set before any of them is called.
    editorGas = new GasGUI(this);
    impostaEditor(editorGas);
    creaToolbar();
    aggiungiPulsante(HOME, lingua.traduci("Home"));
    aggiungiPulsante(SALVA, lingua.traduci("Salva gas"));
    aggiungiSeparatori(5);
    aggiungiPulsante(AGGIUNGI, lingua.traduci("Aggiungi gas"));
    aggiungiPulsante(ELIMINA, lingua.traduci("Elimina gas"));
    aggiungiPulsante(DUPLICA, lingua.traduci("Duplica gas"));
}

int ListaGasGUI::numeroRecord() const { return lista->getNumero(); }

std::string ListaGasGUI::nomeRecord(int indice) const { return lista->getGas(indice)->getNome(); }

bool ListaGasGUI::haCorrente() const { return editorGas->gas != nullptr; }

// Gives an empty string when no gas is chosen.
std::string ListaGasGUI::nomeCorrente() const { return haCorrente() ? editorGas->gas->getNome() : ""; }

void ListaGasGUI::impostaCorrente(int indice) { editorGas->gas = lista->getGas(indice); }

void ListaGasGUI::aggiornaEditor() { editorGas->aggiorna(); }

bool ListaGasGUI::salvaLista() { return lista->salva(); }

bool ListaGasGUI::creaRecord() { return lista->nuovoGas() != nullptr; }

bool ListaGasGUI::duplicaCorrente() { return lista->duplicaGas(editorGas->gas) != nullptr; }

void ListaGasGUI::eliminaCorrente() { lista->rimuovi(editorGas->gas); }

void ListaGasGUI::segnaSalvata(bool salvata) { lista->salvata = salvata; }
