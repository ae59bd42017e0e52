#pragma once
// One filler material in stock: a wire or electrode of a catalogue kind
// (`id_MA_mediatore`), from a supplier and a manufacturer, of a diameter,
// delivered in batches with heat certificates kept in its folders. Owned by
// ListaMatApp.

#include "files/CartelleRecord.h"
#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

class classTotale;
class ListaMatApp;
class Lotto;

class MatApp {
public:
    // Defaults, then the folders of the fixed key "NuovoMatDApp".
    explicit MatApp(ListaMatApp* lista);
    ~MatApp();
    MatApp(const MatApp&) = delete;
    MatApp& operator=(const MatApp&) = delete;

    void impostaDefault();

    std::string getNome() const { return nome; }
    std::string getId() const { return Id; }
    std::string getFornitoreId() const { return fornitoreId; }
    std::string getFabbricante() const { return fabbricante; }
    float getDiametro() const { return diametro; }
    void setNome(const std::string& valore) { nome = valore; }
    // Also computes and creates the record's folders.
    void setId(const std::string& valore);
    void setFornitoreId(const std::string& valore) { fornitoreId = valore; }
    void setFabbricante(const std::string& valore) { fabbricante = valore; }
    void setDiametro(float valore) { diametro = valore; }

    // A duplicate of `altro`: its name + "_duplicato", its catalogue entry,
    // diameter, supplier and manufacturer; Id, batches and folders stay.
    void copiaDa(const MatApp& altro);

    void salvaXML(XMLNode materiale) const;
    // Reads the record, converting the older forms. An Id or certificate name
    // that cannot stand as a plain name is not taken; it is appended to
    // `rifiutati` when given.
    void caricaXML(const XMLNode& materiale, std::vector<std::string>* rifiutati = nullptr);

    // Batches not used up, the record's own pointers; the caller owns the list.
    std::vector<Lotto*> getLottiDisponibili() const;
    void impostaCartelle();
    bool esisteFile(const std::string& nome) const;
    // Where a certificate of this record is now ("" when nowhere).
    std::string percorsoFile(const std::string& nome) const;
    // Runs once the file holding this record has been written: files the
    // saved batches name move from the staging folder into the item folder,
    // and the certificates taken off since (`certificatiTolti`) are set aside.
    // Answers the staged files that could not be filed (then none is set
    // aside).
    std::vector<std::string> confermaFile();

    std::string nome;
    std::string Id;
    std::string fornitoreId;
    std::string fabbricante;
    float diametro = 0.0f;
    std::vector<Lotto*> lotti;  // owned
    std::string id_MA_mediatore;
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    // Certificates taken off a batch since the last save whose file lies in
    // the item folder: the saved record still names them, so their files stay
    // until the next save that writes this record.
    std::vector<std::string> certificatiTolti;
    ListaMatApp* lista = nullptr;

private:
    classTotale* totale() const;
};
