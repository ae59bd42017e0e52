/*
 * Turns one gas into XML and back and fills a new one with defaults or from another gas; a record
 * read in an older form is saved again in the current one.
 */
#include "materials/Gas.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "materials/ListaGas.h"
#include "materials/cartelleMateriale.h"

using namespace magazzino;

Gas::Gas(ListaGas* lista) : lista(lista) { impostaDefault(); }

void Gas::impostaDefault() {
    classTotale* t = lista != nullptr ? lista->totale : nullptr;
    nome = t != nullptr && t->gestoreLingua != nullptr ? t->gestoreLingua->traduci("NUOVO_GAS")
                                                       : "NUOVO_GAS";
    Id.clear();
    tipo.clear();
    classificazione14175.clear();
    fornitoreId.clear();
}

void Gas::salvaXML(XMLNode gas) const {
    gas.updateChildText("Id", Id);
    gas.updateChildText("nome", nome);
    gas.updateChildText("tipo", tipo);
    gas.updateChildText("classificazione14175", classificazione14175);
    // caricaXML prefers "fornitore", so one left in the element would override the fornitoreId
    // written next when the file is read again.
    gas.deleteChildNode("fornitore");
    gas.updateChildText("fornitoreId", fornitoreId);
}

void Gas::caricaXML(const XMLNode& gas) {
    gas.getChildText("Id", Id);
    gas.getChildText("nome", nome);
    gas.getChildText("tipo", tipo);
    gas.getChildText("classificazione14175", classificazione14175);
    // An older "0" becomes "inerte" and is later saved as that word; text other than "0" or "1"
    // passes unchanged.
    if (tipo == "0") tipo = "inerte";
    else if (tipo == "1") tipo = "attivo";
    // The older "fornitore" element wins where both are present.
    if (!gas.getChildText("fornitore", fornitoreId)) gas.getChildText("fornitoreId", fornitoreId);
}

void Gas::copiaDa(const Gas& sorgente) {
    nome = sorgente.nome + "_duplicato";
    tipo = sorgente.tipo;
    classificazione14175 = sorgente.classificazione14175;
    fornitoreId = sorgente.fornitoreId;
}
