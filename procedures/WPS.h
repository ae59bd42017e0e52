#pragma once
// One welding procedure specification: identity and revision, the supporting
// WPQR, the welding range, the base materials of the two sides, the technique
// values, the weld passes and the NDT plan per execution class. It keeps its
// attached files in a folder of its own under the ZuvidiVA data folder, with
// a staging folder "tmp" for files attached but not saved yet.
//
// Owned by ListaWPS, which numbers, reads and writes the records. The editor
// pages read and write the fields directly.

#include "procedures/Controllo.h"
#include "procedures/Passata.h"
#include "welding/ParametriSaldatura.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaDipendenti;
class ListaWPS;
class WPQR;

class WPS {
public:
    explicit WPS(ListaWPS* lista);
    WPS(const WPS&) = delete;
    WPS& operator=(const WPS&) = delete;

    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    std::string getDescrizione() const { return descrizione; }
    void setDescrizione(const std::string& valore) { descrizione = valore; }
    std::string getDisegno() const { return disegno; }
    void setDisegno(const std::string& valore) { disegno = valore; }
    std::string getNumRevisione() const { return numRevisione; }
    void setNumRevisione(const std::string& valore) { numRevisione = valore; }
    std::time_t getDataRilascio() const { return dataRilascio; }
    void setDataRilascio(std::time_t valore) { dataRilascio = valore; }
    std::time_t getDataRevisione() const { return dataRevisione; }
    void setDataRevisione(std::time_t valore) { dataRevisione = valore; }
    WPQR* getWpqr() const { return wpqr; }

    std::string getId() const { return Id; }
    // The folders of the new Id are made; those of the old one stay.
    void setId(const std::string& valore);
    // Sets cartella and cartellaTmp from the Id ("NuovaWPS" while it is
    // empty) and creates what is missing. An Id that cannot stand as a folder
    // name is reported, and the "NuovaWPS" folders stand in.
    void impostaCartella();

    // Links the WPQR (never null) and takes over its technique values and,
    // unless it was welded in all positions, its position.
    void setWpqr(WPQR* w);
    // Fills this new record, already numbered by the list, from `sorgente`:
    // range, materials, technique, passes and plan, as records of its own.
    void duplica(const WPS& sorgente);

    // Whether a file of exactly this name lies under cartella or cartellaTmp.
    bool esisteFile(const std::string& nomeFile) const;
    // lato 1 or 2: removes the first equal id from that side.
    void rimuoviMaterialeBase(int lato, const std::string& id);
    // Moves the staged files of cartellaTmp into cartella. A file whose copy
    // fails stays staged.
    void salvaFile();

    // Whether the metal-transfer mode, stick-out, nozzle diameter and gas flow
    // apply to the processes of the passes (all do while there is no pass).
    bool richiedeModoTrasferimento() const;
    bool richiedeStickOut() const;
    bool richiedeDiametroUgello() const;
    bool richiedePortataGas() const;

    std::string nome;
    std::string descrizione;
    std::string disegno;  // file name in cartella
    std::string Id;
    std::time_t dataRilascio = -1;
    std::time_t dataRevisione = -1;
    std::string numRevisione;
    WPQR* wpqr = nullptr;  // an entry of the WPQR list, not owned
    bool preliminare = false;
    std::string cartella;     // ends with '/'
    std::string cartellaTmp;  // ends with '/'
    // Derived: the WPQRs whose ranges cover this WPS (not owned).
    std::vector<WPQR*> wpqrCompatibili;
    std::vector<std::unique_ptr<Controllo>> controlliEXC1;
    std::vector<std::unique_ptr<Controllo>> controlliEXC2;
    std::vector<std::unique_ptr<Controllo>> controlliEXC3;
    std::vector<std::unique_ptr<Controllo>> controlliEXC4;
    std::vector<std::unique_ptr<Passata>> passate;
    ParametriSaldatura parametri;
    // Derived: the welders qualified for this WPS. Shared, because a joint
    // that offered an earlier list may still hold it after a rebuild.
    std::shared_ptr<ListaDipendenti> saldatoriQualificati;
    std::vector<std::string> id_MB_mediatore_1;
    std::vector<std::string> id_MB_mediatore_2;
    std::string portataGas;
    std::string modoTrasfer;
    std::string singolaMultipla;  // "sl", "ml" or ""
    std::string preparazioni;
    std::string diametroUgello;
    std::string cordone;
    std::string stickOut;
    std::string preriscaldo;
    std::string interpass;
    ListaWPS* lista = nullptr;

private:
    void impostaDefault();
    bool qualchePassataTra(std::initializer_list<const char*> codici) const;
};
