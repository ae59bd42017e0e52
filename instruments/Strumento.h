#pragma once
// One measuring instrument of the calibration register: name, location,
// purchase and disposal dates, whether calibration and maintenance are
// required and done in-house, their intervals in months, the calibration
// tolerance, the calibrations and maintenances done, and the folder of their
// reports. Its element `strumento` lives in ListaStrumenti.xml; ListaStrumenti
// reads and writes it and hands out each instrument it reads to the caller,
// who owns it.
//
// Reports live in <ZuvidiVA>/Strumenti/<Id>/ ("NuovoStrumento" while the
// instrument has no Id) and uploads wait in its tmp/ subfolder until the
// instrument is saved.

#include "files/CartelleRecord.h"
#include "instruments/RegistrazioneStrumento.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaStrumenti;
class XMLNode;
class classTotale;

class Strumento {
public:
    using Registrazioni = std::vector<std::unique_ptr<RegistrazioneStrumento>>;

    // Defaults, then the folders of "NuovoStrumento" (created when missing).
    explicit Strumento(ListaStrumenti* lista);
    Strumento(const Strumento&) = delete;
    Strumento& operator=(const Strumento&) = delete;

    void impostaDefault();
    // The folders of the Id, created when missing. An Id that is not made of
    // decimal digits names no folder: "NuovoStrumento" stands in.
    void impostaCartelle();

    // Also computes and creates the folders of the new Id.
    void setId(const std::string& valore);
    std::string getId() const { return Id; }
    std::string getNome() const { return nome; }
    std::string getUbicazione() const { return ubicazione; }
    std::string getToleranzaTaratura() const { return toleranzaTaratura; }
    void setNome(const std::string& valore) { nome = valore; }
    void setUbicazione(const std::string& valore) { ubicazione = valore; }
    void setToleranzaTaratura(const std::string& valore) { toleranzaTaratura = valore; }
    std::time_t getDataAcquisto() const { return dataAcquisto; }
    std::time_t getDataEliminazione() const { return dataEliminazione; }
    void setDataAcquisto(std::time_t valore) { dataAcquisto = valore; }
    void setDataEliminazione(std::time_t valore) { dataEliminazione = valore; }
    int getFrequenzaTaratura() const { return frequenzaTaratura; }
    int getFrequenzaManutenzione() const { return frequenzaManutenzione; }
    void setFrequenzaTaratura(int mesi) { frequenzaTaratura = mesi; }
    void setFrequenzaManutenzione(int mesi) { frequenzaManutenzione = mesi; }
    bool getTaraturaInterna() const { return taraturaInterna; }
    bool getManutenzioneInterna() const { return manutenzioneInterna; }
    bool getTaraturaNecessaria() const { return taraturaNecessaria; }
    bool getManutenzioneNecessaria() const { return manutenzioneNecessaria; }
    void setTaraturaInterna(bool valore) { taraturaInterna = valore; }
    void setManutenzioneInterna(bool valore) { manutenzioneInterna = valore; }
    void setTaraturaNecessaria(bool valore) { taraturaNecessaria = valore; }
    void setManutenzioneNecessaria(bool valore) { manutenzioneNecessaria = valore; }

    // The latest of the records' dates and, when the activity is required,
    // the purchase date; -1 when there is none.
    std::time_t getUltimaTaratura() const;
    std::time_t getUltimaManutenzione() const;

    // Take the record over and keep the list in ascending date order; a
    // record dated like one already there goes after it.
    void aggiungiTaratura(std::unique_ptr<RegistrazioneStrumento> registrazione);
    void aggiungiManutenzione(std::unique_ptr<RegistrazioneStrumento> registrazione);

    // True when a file of exactly that name (case included) lies in the
    // instrument's folders.
    bool esisteDocumento(const std::string& nomeFile) const;

    // Brings the element to the instrument's state: value elements rewritten
    // in place (appended when missing), flags written by their presence,
    // older names replaced, the records written anew at the end.
    void salvaXML(XMLNode strumento) const;
    // Reads the instrument from its element, older names included. Waiting
    // uploads are not touched. An Id that is not made of decimal digits, and
    // a report name that cannot stand as a plain file name, are not taken;
    // they are appended to `rifiutati` when given. The operators are looked
    // up in `operatori` when given (a load of many instruments), else with
    // trovaOperatore.
    void caricaXML(const XMLNode& strumento, std::vector<std::string>* rifiutati = nullptr,
                   const IndiceOperatori* operatori = nullptr);

    // Writes the instrument through its list; once the file is written,
    // moves the waiting reports this instrument names into its folder and
    // sets aside there the saved reports no record names any more.
    // Queues the confirmation and marks the instrument saved, or queues an
    // error and leaves it unsaved. True when the instrument was written.
    bool salva();
    // Sets aside the uploads added since the instrument was read or last
    // saved (the editor discards its changes).
    void scartaDocumentiAggiunti();
    // Sets aside the upload of that name waiting in the temporary folder,
    // unless a record or the saved instrument names it (a report chosen for
    // a record that was never registered).
    void scartaCaricamento(const std::string& nome);
    // Every report name of the calibrations and maintenances, in order.
    std::vector<std::string> verbali() const;

    std::string nome;
    std::string Id;
    std::string ubicazione;
    std::time_t dataAcquisto = -1;
    std::time_t dataEliminazione = -1;
    int frequenzaTaratura = 0;      // months
    int frequenzaManutenzione = 0;  // months
    bool taraturaInterna = true;
    bool manutenzioneInterna = true;
    bool taraturaNecessaria = true;
    bool manutenzioneNecessaria = true;
    std::string toleranzaTaratura;
    Registrazioni registrazioniTarature;
    Registrazioni registrazioniManutenzioni;
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    bool salvato = true;
    ListaStrumenti* lista = nullptr;

    classTotale* totale() const;

private:
    // The reports as they stand in the file (at reading, or at the last save).
    std::vector<std::string> verbaliSalvati;
};

// True for a non-empty text of decimal digits only: the only Ids that name
// an instrument's folder.
bool eIdStrumento(const std::string& id);
