#pragma once
// A quality-system document board: named groups laid out on a canvas, each
// holding the documents whose buttons open their files. Read once from
// <dati>/docs/<nome>.xml and never written; a missing or damaged board
// file gives an empty board (the XML service reports it).

#include "quality/Documento.h"
#include "platform/xml/XMLNode.h"

#include <memory>
#include <string>
#include <vector>

class classTotale;

class GruppoDocumenti {
public:
    GruppoDocumenti() = default;
    GruppoDocumenti(const GruppoDocumenti&) = delete;
    GruppoDocumenti& operator=(const GruppoDocumenti&) = delete;

    void setAbilitato(bool valore) { abilitato = valore; }
    bool isAbilitato() const { return abilitato; }

    // The board window opens a document of the group only while this holds.
    bool abilitato = true;
    std::string nome;  // caption, and the name of the group's folder under docs
    int posx = 0;
    int posy = 0;
    int sizex = 0;
    int sizey = 0;
    std::vector<std::unique_ptr<Documento>> documenti;
};

class ListaDocumenti {
public:
    // Reads the board file at once.
    ListaDocumenti(classTotale* totale, const std::string& nome);

    void ricarica();
    void carica();
    // The groups of a `Documenti` element, appended in file order: the
    // reading rules of the board file, apart from where the file lies.
    void caricaDa(const XMLNode& radice);
    // <dati folder>/docs/<nome>.xml
    std::string percorsoFile() const;

    int numeroGruppi() const;
    // An index outside the list gives a new empty group that is not in it.
    std::shared_ptr<GruppoDocumenti> getGruppo(int indice) const;
    int numeroDocumenti(int gruppo) const;
    Documento* getDocumento(int gruppo, int documento) const;
    // The first document, groups and documents in order, with that name.
    Documento* trovaDocumento(const std::string& nome) const;
    std::vector<std::shared_ptr<GruppoDocumenti>> getGruppi() const { return gruppi; }

    void aggiungiGruppo(std::shared_ptr<GruppoDocumenti> gruppo);
    void aggiungiGruppo();
    void eliminaGruppo(int indice);
    void aggiungiDocumento(int gruppo, std::unique_ptr<Documento> documento);
    void aggiungiDocumento(int gruppo);
    void eliminaDocumento(int gruppo, int documento);
    void eliminaDocumento(const std::string& nome);

    std::string getNome() const { return nome; }

private:
    bool dentro(int gruppo) const;

    std::vector<std::shared_ptr<GruppoDocumenti>> gruppi;
    classTotale* totale = nullptr;
    std::string nome;
};
