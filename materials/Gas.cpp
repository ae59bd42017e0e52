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
    scriviFiglio(gas, "Id", Id);
    scriviFiglio(gas, "nome", nome);
    scriviFiglio(gas, "tipo", tipo);
    scriviFiglio(gas, "classificazione14175", classificazione14175);
    rimuoviFiglio(gas, "fornitore");
    scriviFiglio(gas, "fornitoreId", fornitoreId);
}

void Gas::caricaXML(const XMLNode& gas) {
    leggiFiglio(gas, "Id", Id);
    leggiFiglio(gas, "nome", nome);
    leggiFiglio(gas, "tipo", tipo);
    leggiFiglio(gas, "classificazione14175", classificazione14175);
    if (tipo == "0") tipo = "inerte";
    else if (tipo == "1") tipo = "attivo";
    // The older "fornitore" element wins where both are present.
    if (!leggiFiglio(gas, "fornitore", fornitoreId)) leggiFiglio(gas, "fornitoreId", fornitoreId);
}

void Gas::copiaDa(const Gas& sorgente) {
    nome = sorgente.nome + "_duplicato";
    tipo = sorgente.tipo;
    classificazione14175 = sorgente.classificazione14175;
    fornitoreId = sorgente.fornitoreId;
}
