#pragma once
// Every welding procedure specification of the workshop, live and deleted,
// read from WPS.xml and WPSEliminate.xml in the archive folder and written
// back whole. Deleted WPSs stay on file so that their identifiers are never
// given again and joints welded under them still find them.
//
// The counters of joints welded and controls done per WPS, execution class
// and control type are not in the WPS files: they live in the control
// history storicoControlliWPS.xml, read into the WPSs' NDT plans at each load.
//
// The list owns every WPS it has made and frees none before it goes itself:
// a reload detaches the records it held, and the joints of an open job or the
// WPS editor that still point to them keep reading valid records.

#include "files/ListaRecord.h"

#include <memory>
#include <string>
#include <vector>

class classTotale;
class Commessa;
class Controllo;
class IndiceCopertura;
class WPS;

class ListaWPS {
public:
    explicit ListaWPS(classTotale* totale);
    ~ListaWPS();
    ListaWPS(const ListaWPS&) = delete;
    ListaWPS& operator=(const ListaWPS&) = delete;

    // 1 + the largest number any live or deleted identifier begins with; "0"
    // for the first WPS; "" when that number is too large to be followed.
    std::string nuovoId() const;
    int getNumeroWPS() const { return static_cast<int>(wps.size()); }
    int getNumeroWPSEliminate() const { return static_cast<int>(wpsEliminate.size()); }
    // Null when the position is negative or not below the count.
    WPS* getWPS(int i) const;
    WPS* getWPSEliminata(int i) const;
    // The first live (deleted) WPS whose identifier is exactly the text, or
    // null.
    WPS* trovaWPS(const std::string& id) const;
    WPS* trovaWPSEliminata(const std::string& id) const;

    // Reloads both lists and the counters of the control history. A live WPS
    // whose identifier repeats an earlier one gets a new identifier above
    // every live and deleted one; the user is told which, and the list is
    // left unsaved. salvata = true unless such a change or a dropped WPQR
    // citation makes memory differ from disk.
    void caricaXML();
    // Writes both files, then moves each WPS's staged files into its folder
    // and rebuilds its welders. False, with nothing written or moved and no
    // message, when a live WPS has no pass (primaSenzaPassate tells that
    // refusal apart); false, with an error naming the files not written,
    // when a write failed: the staged files then stay where they are and
    // salvata keeps its value. True, with the confirmation queued and
    // salvata set, when both were written.
    bool salvaXML();
    // The first live WPS without a pass, which refuses the save; null when
    // none.
    WPS* primaSenzaPassate() const;
    // The list's unsaved edits are dropped (the program closes without
    // saving them): each WPS made since the files were last read or
    // written, which no file holds, takes its folder with it, and what was
    // put there meanwhile (a drawing goes straight in) is gone too.
    void scartaNonSalvate();

    // Moves the live WPS at the position (a valid one) to the deleted ones;
    // one never saved takes its folder with it, and all put there.
    void eliminaWPS(int i);
    // Moves the WPS, when it is live, to the deleted ones.
    void elimina(const WPS* daEliminare);
    // Gives the WPS the next identifier, appends one VT 100 % record of its
    // own to each of its four NDT plans and appends it to the live list.
    // False, with the error queued and nothing changed, when no identifier
    // can be given.
    bool aggiungiWPS(WPS* nuova);
    // A new WPS with its defaults, added by aggiungiWPS; null when no
    // identifier can be given.
    WPS* nuovaWPS();
    // A copy of `sorgente` (its plans included) under the next identifier,
    // appended as the last live WPS; null when no identifier can be given.
    WPS* duplicaWPS(const WPS* sorgente);

    // Writes the counters of every live WPS to the control history; true
    // when the file was written.
    bool salvaStoricoControlli();
    // Where the control history lies, to name it to the user.
    std::string percorsoStorico() const;
    // The counters of every live WPS's plans as they stand, to be put back
    // (rimettiContatori) when a change that moved them does not stand: a
    // job deletion whose history could not be written.
    struct Contatori {
        struct Voce {
            Controllo* controllo;
            int giuntiFatti;
            int controlliFatti;
        };
        std::vector<Voce> voci;
    };
    Contatori contatori() const;
    void rimettiContatori(const Contatori& prima);
    // Sets every counter of the live WPSs to 0, then reads the control
    // history into them: an entry counts for a plan record of its WPS
    // (matched by identifier), class and control type. Unknown identifiers
    // and types are ignored; a missing file is created empty.
    void leggiStoricoControlli();
    // Counts every counter of the live WPSs anew from the joints of every
    // saved job (welded joints of class 1 to 4, and their done controls),
    // writes the control history and reads it back into the same records,
    // so the WPS windows keep what they show and a WPS edit is never
    // dropped. The job open in the job window (`aperta`, may be null) counts
    // as saved on file; in memory its unsaved edits are counted in again, as
    // the joint operations had. True when the history was written; false
    // leaves the new counts in memory for the next job save to write. It
    // reads every job, so it is defined with the jobs:
    // jobs/ricontaControlli.cpp.
    bool ricontaControlli(const Commessa* aperta = nullptr);

    // Rebuilds the qualified welders of every live WPS (after the employees
    // or a training event were saved).
    void aggiornaSaldatoriQualificati();

    // While the list reads its files, saves or refreshes the welders of
    // every WPS: the employees and WPQRs as they stood when it began, which
    // the WPSs ask for their candidates; null otherwise.
    const IndiceCopertura* indiceCopertura() const { return indice.get(); }
    // While the list reads a file: the WPSs leave their coverage to the list,
    // which works it out for all of them once the file is read.
    bool coperturaRinviata() const { return rinviata; }
    // How many threads work out that coverage; 0, the default, means up to
    // four, as the machine allows. A few WPSs are always done by the calling
    // thread.
    void impostaFiliCopertura(unsigned fili) { filiCopertura = fili; }

    std::vector<WPS*> wps;           // live, in file order
    std::vector<WPS*> wpsEliminate;  // deleted, in order of removal
    bool salvata = false;
    // Version of the WPS.xml last read ("1.0" when its root has none); the
    // WPS reader converts the older layout by it.
    std::string versione;
    classTotale* totale = nullptr;

private:
    class ConIndice;

    // A new WPS the list owns. One made while the list reads a file names
    // its folders without looking at them (WPS::impostaCartella); the read
    // then gives it those of its Id.
    WPS* crea();
    void leggiFile(const std::string& file, const std::string& radice, bool eliminate);
    void rinumeraIdRipetuti();
    void calcolaCoperture(const std::vector<WPS*>& lette);

    std::vector<std::unique_ptr<WPS>> posseduti;
    ListaRecord<WPS> elenco;
    std::unique_ptr<IndiceCopertura> indice;
    bool rinviata = false;
    unsigned filiCopertura = 0;
};
