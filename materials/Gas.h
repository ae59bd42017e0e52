#pragma once
// One shielding gas of the warehouse: name, identifier, kind ("inerte" or
// "attivo"), EN ISO 14175 classification and supplier. Owned by ListaGas.

#include "platform/xml/XMLNode.h"

#include <string>

class ListaGas;

class Gas {
public:
    explicit Gas(ListaGas* lista);

    void impostaDefault();

    std::string getNome() const { return nome; }
    std::string getId() const { return Id; }
    std::string getTipo() const { return tipo; }
    std::string getClassificazione14175() const { return classificazione14175; }
    std::string getFornitoreId() const { return fornitoreId; }
    void setNome(const std::string& valore) { nome = valore; }
    void setId(const std::string& valore) { Id = valore; }
    void setTipo(const std::string& valore) { tipo = valore; }
    void setClassificazione14175(const std::string& valore) { classificazione14175 = valore; }
    void setFornitoreId(const std::string& valore) { fornitoreId = valore; }

    void salvaXML(XMLNode gas) const;
    // Fields whose element is missing or empty keep their value; the older
    // forms ("tipo" 0/1, supplier in "fornitore") are converted.
    void caricaXML(const XMLNode& gas);
    // A duplicate of `sorgente`: its name + "_duplicato", its kind,
    // classification and supplier; Id and list stay.
    void copiaDa(const Gas& sorgente);

    std::string nome;
    std::string Id;
    std::string tipo;
    std::string classificazione14175;
    std::string fornitoreId;
    ListaGas* lista = nullptr;
};
