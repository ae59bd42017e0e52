#pragma once
// One document of a quality-system document board: its name, file, release
// and date, and where its button sits inside its group's box. The board that
// owns it reads it from a `documento` element of the board file.

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <string>

class ListaDocumenti;

class Documento {
public:
    explicit Documento(ListaDocumenti* lista);

    void inizializza();

    // Fills the fields from the element's children (names in any case); a
    // missing child or one without text leaves the field as it is.
    void caricaXML(XMLNode elemento);
    // Writes Id, nome, descrizione, file, release and data into the element's
    // children, reusing the first child of each name; other children stay.
    void salvaXML(XMLNode elemento) const;

    int getPosx() const { return posx; }
    int getPosy() const { return posy; }
    int getSizex() const { return sizex; }
    int getSizey() const { return sizey; }
    std::string getNome() const { return nome; }
    std::string getDescrizione() const { return descrizione; }
    std::string getFile() const { return file; }
    std::string getRelease() const { return release; }
    std::time_t getData() const { return data; }
    std::string getId() const { return Id; }

    void setPosx(int valore) { posx = valore; }
    void setPosy(int valore) { posy = valore; }
    void setSizex(int valore) { sizex = valore; }
    void setSizey(int valore) { sizey = valore; }
    void setNome(const std::string& valore) { nome = valore; }
    void setDescrizione(const std::string& valore) { descrizione = valore; }
    void setFile(const std::string& valore) { file = valore; }
    void setRelease(const std::string& valore) { release = valore; }
    void setData(std::time_t valore) { data = valore; }
    void setId(const std::string& valore) { Id = valore; }

    ListaDocumenti* getLista() const { return lista; }

private:
    int posx = 0;
    int posy = 0;
    int sizex = 0;
    int sizey = 0;
    std::string nome;
    std::string descrizione;
    std::string file;
    std::string release;
    std::time_t data = -1;
    std::string Id;
    ListaDocumenti* lista = nullptr;  // the board holding the record, not owned
};
