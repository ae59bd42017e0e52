/*
 * Ties the register window to the supplier list and the supplier card. Counts, names and Ids are
 * read from the list at each call; opening or adding a record offers a supplier to the card, which
 * may refuse it. With a null list the register counts as empty, and adding or deleting answers
 * false.
 */
#include "gui/fornitori/ListaFornitoriGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

ListaFornitoriGUI::ListaFornitoriGUI(RegistrazioneSistemaGUI* registri)
    : ListaRegistroGUI(registri), registri(registri), lista(totale->listaFornitori) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("ListaFornitori"));
    impostaDomanda(lingua.traduci("CANC_FORNITORE"));
    impostaStileAlbero({true, true, true});
    editorFornitore = new FornitoreGUI(this);
    impostaEditorRegistro(editorFornitore);
    // Captions as they stand, in every language.
    creaToolbar();
    aggiungiPulsante(HOME, "Fornitore", "Home Fornitore");
    aggiungiPulsante(SALVA, "Fornitore", "Salva Fornitore");
    aggiungiPulsante(AGGIUNGI, "Fornitore", "Aggiungi Fornitore");
    aggiungiPulsante(ELIMINA, "Fornitore", "Elimina Fornitore");
}

int ListaFornitoriGUI::numeroRecord() const { return lista ? lista->getNumeroFornitori() : 0; }

std::string ListaFornitoriGUI::nomeRecord(int indice) const { return lista ? lista->getNomeFornitore(indice) : ""; }

std::string ListaFornitoriGUI::idRecord(int indice) const { return lista ? lista->getIdFornitore(indice) : ""; }

bool ListaFornitoriGUI::scrittoInArchivio(const std::string& id) const {
    return lista && lista->scrittoInArchivio(id);
}

void ListaFornitoriGUI::apriRecord(int indice) {
    if (!lista) return;
    // Owned here until the card takes it; if the card refuses, the loaded supplier is destroyed on
    // return.
    std::unique_ptr<Fornitore> fornitore = lista->caricaFornitore(indice);
    if (fornitore) editorFornitore->impostaFornitore(fornitore);
}

bool ListaFornitoriGUI::nuovoRecord() {
    if (!lista) return false;
    std::unique_ptr<Fornitore> nuovo = lista->nuovoFornitore();
    if (!nuovo) return false;
    // Copied first, because `nuovo` no longer holds the supplier once the card has taken it.
    const std::string id = nuovo->getId();
    // A refused new supplier is removed from the list again by its Id, yet the answer stays true.
    if (!editorFornitore->impostaFornitore(nuovo)) lista->eliminaFornitoreId(id);
    return true;
}

bool ListaFornitoriGUI::eliminaRecord(const std::string& id) { return lista && lista->eliminaFornitoreId(id); }
