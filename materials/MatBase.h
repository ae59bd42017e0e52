#pragma once
// One base material in stock: plates or tubes of a catalogue material
// (`id_MB_mediatore`) with their product form, group, thickness and outside
// diameter (the side-1 fields of a welding range), from a supplier,
// delivered in batches with heat certificates kept in its folders. Owned by
// ListaMatBase.

#include "files/CartelleRecord.h"
#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

class classTotale;
class ListaMatBase;
class Lotto;
class ParametriSaldatura;

class MatBase {
public:
    // Defaults, then the folders of the fixed key "NuovoMatBase".
    explicit MatBase(ListaMatBase* lista);
    ~MatBase();
    MatBase(const MatBase&) = delete;
    MatBase& operator=(const MatBase&) = delete;

    void impostaDefault();

    std::string getNome() const { return nome; }
    std::string getId() const { return Id; }
    std::string getFornitoreId() const { return fornitoreId; }
    void setNome(const std::string& valore) { nome = valore; }
    // Also computes and creates the record's folders.
    void setId(const std::string& valore);
    void setFornitoreId(const std::string& valore) { fornitoreId = valore; }

    // A duplicate of `altro`: its name + "_duplicato", a copy of its range in
    // this record's own range, its supplier and catalogue entry; Id, batches
    // and folders stay.
    void copiaDa(const MatBase& altro);

    void salvaXML(XMLNode materiale) const;
    // Reads the record, converting the older form. An Id or certificate name
    // that cannot stand as a plain name is not taken; it is appended to
    // `rifiutati` when given.
    void caricaXML(const XMLNode& materiale, std::vector<std::string>* rifiutati = nullptr);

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
    std::vector<Lotto*> lotti;               // owned
    ParametriSaldatura* parametri = nullptr;  // owned
    std::string id_MB_mediatore;
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    // Certificates taken off a batch since the last save whose file lies in
    // the item folder: the saved record still names them, so their files stay
    // until the next save that writes this record.
    std::vector<std::string> certificatiTolti;
    ListaMatBase* lista = nullptr;

private:
    classTotale* totale() const;
};
