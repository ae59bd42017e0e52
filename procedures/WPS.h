#pragma once
// One welding procedure specification: identity and revision, the supporting
// WPQR, the welding range, the base materials of the two sides, the technique
// values, the weld passes and the NDT plan per execution class. It keeps its
// attached files in a folder of its own under the ZuvidiVA data folder, with
// a staging folder "tmp" for files attached but not saved yet.
//
// Owned by ListaWPS, which numbers, reads and writes the records. The editor
// pages read and write the fields directly.

#include "files/cartelleAllegati.h"
#include "platform/xml/XMLNode.h"
#include "procedures/Controllo.h"
#include "procedures/Passata.h"
#include "welding/ParametriSaldatura.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class IndiceCopertura;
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

    const std::string& getId() const { return Id; }
    // The folders of the new Id are made; those of the old one stay.
    void setId(const std::string& valore);
    // Names the folders after the Id ("NuovaWPS" while it is empty) and
    // creates what is missing. An Id that cannot stand as a folder name is
    // reported, and the "NuovaWPS" folders stand in.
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
    // Moves the staged files of cartellaTmp into cartella (a file whose copy
    // fails stays staged, and is answered, as a full path).
    std::vector<std::string> salvaFile();

    // ---- The "wps" element of the WPS files ----
    // Appends the record's children to a new, empty "wps" element.
    void salvaXML(XMLNode elemento) const;
    // Reads a "wps" element into this newly constructed record, in the layout
    // of the version of the file its list last read ("1.0" is converted).
    // Ends by rebuilding the covering WPQRs and the qualified welders and by
    // setting aside what the staging folder still holds. A deleted WPS
    // (`eliminata`) keeps the WPQR it cites even when it no longer covers it:
    // it is a record of what was, and nobody can choose another for it.
    void caricaXML(const XMLNode& elemento, bool eliminata = false);

    // ---- Coverage: base-material groups, WPQRs, welders ----
    // The material group of the base-material catalogue entry with this id
    // (the last one when several have it); "" when none has it.
    std::string gruppoMateriale(const std::string& id) const;
    // lato 1 or 2: appends the material when its group is that of the side's
    // first material (or the side is empty) and sets the side's group in the
    // range; an id already there changes nothing; a material of another group
    // is refused with an error queued.
    void aggiungiMaterialeBase(int lato, const std::string& id);
    // Rebuilds wpqrCompatibili from the live WPQRs. A cited WPQR that no
    // longer covers the WPS is dropped: a warning naming both is queued and
    // the list is marked unsaved, since the citation will vanish from disk at
    // the next save.
    void aggiornaWpqrCompatibili();
    // Replaces saldatoriQualificati with a new list of the live employees
    // whose welder qualifications still valid today (renewals included)
    // cover every pass. A WPS without passes lists nobody. While its list
    // reads the files, the list's index gives the employees and the date.
    void aggiornaSaldatoriQualificati();
    // The same from the employees, qualifications and date of the index.
    void aggiornaSaldatoriQualificati(const IndiceCopertura& indice);

    // The two halves of the end of caricaXML, for a list that reads many
    // WPSs. calcolaCopertura rebuilds the covering WPQRs and the qualified
    // welders and writes nothing but those two members of this WPS; it
    // queues no message, so the list may run it for several WPSs at once.
    // concludiLettura then drops a cited WPQR that no longer covers a live
    // WPS (with its warning) and, from what the list found in the staging
    // folder, sets aside what it holds.
    void calcolaCopertura();
    void concludiLettura(bool eliminata, Attesa attesa);

    // The NDT plan of execution class 1 to 4; null for any other class.
    std::vector<std::unique_ptr<Controllo>>* piano(int classe);
    const std::vector<std::unique_ptr<Controllo>>* piano(int classe) const;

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
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    // Derived: the WPQRs whose ranges cover this WPS (not owned).
    std::vector<WPQR*> wpqrCompatibili;
    std::vector<std::unique_ptr<Controllo>> controlliEXC1;
    std::vector<std::unique_ptr<Controllo>> controlliEXC2;
    std::vector<std::unique_ptr<Controllo>> controlliEXC3;
    std::vector<std::unique_ptr<Controllo>> controlliEXC4;
    std::vector<std::unique_ptr<Passata>> passate;
    ParametriSaldatura parametri;
    // Derived: the welders qualified for this WPS; an empty list until the
    // first rebuild, never null. Shared, because a joint that offered an
    // earlier list may still hold it after a rebuild.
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
    // wpqrCompatibili alone, leaving the citation as it is.
    void ricalcolaWpqrCompatibili();
    // The end of aggiornaWpqrCompatibili, from wpqrCompatibili as it stands.
    void lasciaWpqrCheNonCopre();
    void leggiMaterialiBase(const FigliXML& elemento);
    void leggiPassate(const FigliXML& elemento);
    void convertiVersione10(const XMLNode& elemento);
    void leggiPiani(const FigliXML& elemento);
    void scartaFileInAttesa();
    bool qualchePassataTra(std::initializer_list<const char*> codici) const;
};
