#pragma once
// One welding procedure qualification record: the qualification test under
// EN ISO 15614-1 with its name, issue date, certificate and drawing, the
// welding range it qualifies, the base materials of the two test pieces, the
// technique values and the passes welded. Held by ListaWpqr, never destroyed
// while the program runs (a deleted record moves to the list's deleted ones).
//
// Each record keeps its attachments in <ZuvidiVA>/WPQR/<Id>/ and stages newly
// attached files in its "tmp" subfolder until the list is saved.

#include "files/CartelleRecord.h"
#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaWpqr;
class ParametriSaldatura;
class Passata;

class WPQR {
public:
    // Defaults, then the folders of a record without identifier ("NuovaWPQR").
    explicit WPQR(ListaWpqr* lista);
    ~WPQR();
    WPQR(const WPQR&) = delete;
    WPQR& operator=(const WPQR&) = delete;

    void impostaDefault();
    // Names the record's folders after the identifier and creates those that
    // are missing.
    void impostaCartella();

    std::string getNome() const { return nome; }
    const std::string& getId() const { return Id; }
    std::string getFile() const { return file; }
    std::string getDisegno() const { return disegno; }
    std::time_t getDataRilascio() const { return dataRilascio; }
    void setNome(const std::string& valore) { nome = valore; }
    void setFile(const std::string& valore) { file = valore; }
    void setDisegno(const std::string& valore) { disegno = valore; }
    void setDataRilascio(std::time_t valore) { dataRilascio = valore; }

    // The identifier names the record's folder, so only a plain name is
    // taken: not empty, no '/', neither "." nor "..". Anything else is
    // refused (false) and the record keeps its identifier and folders.
    bool setId(const std::string& valore);

    // True when a file of exactly this bare name lies below the record's
    // folder or its staging folder.
    bool esisteFile(const std::string& nomeFile) const;
    // Moves the staged files into the record's folder: a verified copy, then
    // the staged file is set aside. A failed copy leaves the file staged for
    // the next save; the staged files so left are answered (full paths).
    std::vector<std::string> salvaFile();
    // Called on a new record that already has its own identifier: the
    // source's name + "_duplicato", range, base materials, technique values
    // (except the transfer mode) and the same pass objects.
    void duplica(const WPQR& sorgente);

    // Writes the record into a "WPQR" element.
    void salvaXML(XMLNode elemento) const;
    // Reads the record from a "WPQR" element, on a newly constructed record.
    // The identifier is kept as the file holds it; one that cannot name a
    // folder gives the record none (the list tells the user,
    // idNominaCartella).
    void caricaXML(const XMLNode& elemento);

    std::string nome;
    std::string Id;
    std::string file;
    std::string disegno;
    std::time_t dataRilascio = -1;
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    // Shared with duplicates, freed with the last WPQR that holds them: a
    // pass is replaced, never changed in place.
    std::vector<std::shared_ptr<Passata>> passate;
    std::unique_ptr<ParametriSaldatura> parametri;
    bool perTuttePosizioni = false;
    std::string id_MB_mediatore_1;
    std::string id_MB_mediatore_2;
    std::string portataGas;
    std::string modoTrasfer;
    std::string singolaMultipla;
    std::string preparazioni;
    std::string diametroUgello;
    std::string cordone;
    std::string stickOut;
    std::string preriscaldo;
    std::string interpass;
    ListaWpqr* lista = nullptr;
};
