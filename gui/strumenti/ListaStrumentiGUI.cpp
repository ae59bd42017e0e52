/*
 * Feeds the shared register page with the instruments: the base class asks for records by position
 * or id, and the answers come from the program's instrument list. Opening or adding a record
 * offers an instrument to the editor, which refuses it when the user keeps the current one.
 * Without a list the page counts no records, and opening, adding and deleting do nothing; the
 * program object and its language manager, however, must exist before the page is built.
 */
#include "gui/strumenti/ListaStrumentiGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"

ListaStrumentiGUI::ListaStrumentiGUI(RegistrazioneSistemaGUI* registri)
    : ListaRegistroGUI(registri), registri(registri), lista(totale->listaStrumenti) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("ListaStrumenti"));
    impostaDomanda(lingua.traduci("CANC_STRUMENTO"));
    impostaStileAlbero({true, true, true});
    editorStrumento = new StrumentoGUI(this);
    impostaEditorRegistro(editorStrumento);
    creaToolbar();
    const std::string etichetta = lingua.traduci("Strumento");
    aggiungiPulsante(HOME, etichetta, lingua.traduci("Home Strumento"));
    aggiungiPulsante(SALVA, etichetta, lingua.traduci("Salva Strumento"));
    aggiungiPulsante(AGGIUNGI, etichetta, lingua.traduci("Aggiungi Strumento"));
    aggiungiPulsante(ELIMINA, etichetta, lingua.traduci("Elimina Strumento"));
}

int ListaStrumentiGUI::numeroRecord() const { return lista ? lista->getNumeroStrumenti() : 0; }

std::string ListaStrumentiGUI::nomeRecord(int indice) const { return lista ? lista->getNomeStrumento(indice) : ""; }

std::string ListaStrumentiGUI::idRecord(int indice) const { return lista ? lista->getIdStrumento(indice) : ""; }

bool ListaStrumentiGUI::scrittoInArchivio(const std::string& id) const {
    return lista && lista->scrittoInArchivio(id);
}

void ListaStrumentiGUI::apriRecord(int indice) {
    if (!lista) return;
    std::unique_ptr<Strumento> strumento = lista->caricaStrumento(indice);
    // On a refusal the pointer is not emptied, and the loaded instrument is dropped here as it
    // goes out of scope.
    if (strumento) editorStrumento->impostaStrumento(strumento);
}

bool ListaStrumentiGUI::nuovoRecord() {
    if (!lista) return false;
    std::unique_ptr<Strumento> nuovo = lista->nuovoStrumento();
    if (!nuovo) return false;
    // Taken now because impostaStrumento() empties the pointer when it accepts; on a refusal the
    // id serves to take the new instrument out of the list again.
    const std::string id = nuovo->getId();
    if (!editorStrumento->impostaStrumento(nuovo)) lista->eliminaStrumentoId(id);
    return true;
}

bool ListaStrumentiGUI::eliminaRecord(const std::string& id) { return lista && lista->eliminaStrumentoId(id); }
