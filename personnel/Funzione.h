#pragma once
// One company function of the organisation chart: a name, a category and the
// employees assigned to it. The employees are links to the company list's
// objects; an employee created inside the function joins the company list,
// with the next free Id, when the chart is saved.

#include "platform/xml/XMLNode.h"

#include <memory>
#include <string>

class ListaDipendenti;
class NodoOrganigramma;

class Funzione {
public:
    // Categories: the chart's collectors gather coordinators, welders and
    // joint inspectors by them.
    enum Categoria { ALTRO = 0, DIRETTORE = 1, COORDINATORE = 2, SALDATORE = 3, COLLAUDATORE = 4 };

    explicit Funzione(NodoOrganigramma* nodo);
    ~Funzione();
    Funzione(const Funzione&) = delete;
    Funzione& operator=(const Funzione&) = delete;

    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    int getCategoria() const { return categoria; }
    void setCategoria(int valore) { categoria = valore; }
    // The translated label of categories 0 to 4; "" for any other value.
    std::string getNomeCategoria() const;

    // Writes "nome", "categoria" and "dipendenti" into a "funzione" element.
    // An employee without Id first joins the company list, which gives him one.
    // False when one could not be given an Id (he is then not written).
    bool salvaXML(XMLNode funzione);
    // Reads a "funzione" element; each "idDip" links the live employee of the
    // company list with that Id, or nobody.
    void caricaXML(const XMLNode& funzione);

    // The employees assigned to the function, in order of assignment.
    std::unique_ptr<ListaDipendenti> dipendenti;

private:
    ListaDipendenti* listaAziendale() const;

    NodoOrganigramma* nodo = nullptr;
    std::string nome = "NUOVA_FUNZIONE";
    int categoria = ALTRO;
};
