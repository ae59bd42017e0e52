#pragma once
// One non-conformity of the quality system: what went wrong (type, cause,
// description), the analysis of its causes, how it is to be resolved and by
// when (with every rescheduling of that date), how and when it was closed,
// who signed, the employees involved and the job it belongs to.
//
// The register (ListaNC) keeps the records by year in NC.xml of each year
// folder and hands each one it reads or creates to the caller, who owns it.
// A record belongs to the year of its opening date (of today while it has
// none); its Id is that year, "_" and a number given at the first save, and
// a new one whenever the opening year changes.
//
// Its links live in relation files, never in its element: the job
// (ZRelNCComm.xml) and the employees (ZRelNCDipendenti.xml) in the folder of
// its Id's year, the supplier of a supplier non-conformity in the archive's
// ZRelFornitoriNC.xml, its actions in ZRelAzioniNC.xml of each action's year.
// The record holds the job and the supplier by identifier, so a link stays
// true whatever other jobs or suppliers are added or deleted; the positions
// the windows show are worked out from the lists when asked for.

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class LetturaArchivio;
class ListaDipendenti;
class ListaNC;
class StoricoRipianificazione;
class classTotale;

class NC {
public:
    // Types 4 and 5 are raised against a supplier: their cause is the supplier.
    static bool tipoFornitore(int tipo) { return tipo == 4 || tipo == 5; }

    // Defaults, then the archive folder of the current year, made when missing.
    explicit NC(ListaNC* lista);
    ~NC();
    NC(const NC&) = delete;
    NC& operator=(const NC&) = delete;

    // Every field to its default, with a new empty employee list and history.
    void impostaDefault();
    // The translated text of the type ("non definito" outside 0..6).
    std::string getTipoTesto() const;
    // Four digits: the year of the opening date, of today when there is none.
    std::string getAnno() const;
    // True when the Id already belongs to getAnno().
    bool annoInvariato() const;
    // The year folder of the record's relation files: that of its Id once it
    // has one, getAnno() before (an undated record read in a later year
    // still finds its links).
    std::string getAnnoRelazioni() const;

    // Writes the fields into an `nc` element: children it has keep their
    // places, missing ones are appended, the history entries written anew.
    void salvaXML(XMLNode nc) const;
    // Reads the record from an `nc` element, then its job, supplier and
    // employee links from the relation files. An unresolved record linked to
    // a deleted employee queues a note.
    void caricaXML(const XMLNode& nc);
    void caricaXML(const XMLNode& nc, LetturaArchivio& lettura);

    // Writes the record through the register (which gives it its Id) and then
    // all its relations, under its Id as it is after the write. Queues the
    // confirmation and marks the record saved, or queues an error naming what
    // was not written and leaves it unsaved. True when everything was written.
    bool salva();

    // The Ids of the actions linked to the record, from ZRelAzioniNC.xml of
    // every year the action register lists, in that order.
    std::vector<std::string> getAzioni() const;
    // The same for any non-conformity Id.
    static std::vector<std::string> azioniDi(classTotale* totale, const std::string& idNC);
    // The numbers of those actions the action register knows.
    std::vector<std::string> getNumeriAzioni() const;
    // Reads the job link from ZRelNCComm.xml (done by caricaXML).
    void getCommessa();

    int getTipo() const { return tipo; }
    void setTipo(int valore) { tipo = valore; }
    // For a supplier type: the supplier's position in the live supplier list
    // (-1 when it is no longer live); otherwise the position in the fixed
    // list of causes.
    int getCausa() const;
    // For a supplier type the supplier at that position becomes the record's.
    void setCausa(int valore);
    // The supplier of a supplier non-conformity: the one chosen, else the one
    // at the cause's position.
    std::string getIdFornitore() const;
    void setIdFornitore(const std::string& valore) { idFornitore = valore; }

    // The job, held by its Id; the positions are those of the job list now.
    std::string getIdCommessa() const { return idCommessa; }
    void setIdCommessa(const std::string& valore);
    int getAnnoCommessa() const;
    int getIndiceCommessa() const;
    // Choosing a position: with both set, the job there becomes the record's
    // (none when the positions name no job).
    void setAnnoCommessa(int valore);
    void setIndiceCommessa(int valore);

    std::string getNumero() const { return numero; }
    void setNumero(const std::string& valore) { numero = valore; }
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getDescrizione() const { return descrizione; }
    void setDescrizione(const std::string& valore) { descrizione = valore; }
    std::string getAnalisi() const { return analisi; }
    void setAnalisi(const std::string& valore) { analisi = valore; }
    std::string getFirma() const { return firma; }
    void setFirma(const std::string& valore) { firma = valore; }
    std::time_t getDataApertura() const { return dataApertura; }
    void setDataApertura(std::time_t valore) { dataApertura = valore; }
    std::time_t getDataRisoluzione() const { return dataRisoluzione; }
    void setDataRisoluzione(std::time_t valore) { dataRisoluzione = valore; }
    std::string getRisoluzioneCosa() const { return risoluzione_cosa; }
    void setRisoluzioneCosa(const std::string& valore) { risoluzione_cosa = valore; }
    std::string getRisoluzioneChiusura() const { return risoluzione_chiusura; }
    void setRisoluzioneChiusura(const std::string& valore) { risoluzione_chiusura = valore; }

    // The employees involved: entries of the company list, owned by it.
    std::unique_ptr<ListaDipendenti> dipendenti;
    // The planned resolution date and its reschedulings.
    std::unique_ptr<StoricoRipianificazione> storico;
    bool salvato = true;
    ListaNC* lista = nullptr;

private:
    classTotale* nucleo() const;
    void sceltaCommessa(int anno, int indice);
    void leggiCommessa(LetturaArchivio& lettura);
    void leggiFornitore(LetturaArchivio& lettura);
    void leggiDipendenti(LetturaArchivio& lettura);
    void scriviRelazioni(const std::string& idPrima, const std::vector<std::string>& azioni,
                         std::vector<std::string>& nonScritti) const;

    int tipo = -1;
    int causa = -1;
    // The job chosen by position, kept while the positions name no job.
    int annoCommessa = -1;
    int indiceCommessa = -1;
    std::string idCommessa;
    std::string idFornitore;
    std::string numero;
    std::string Id;
    std::string descrizione;
    std::string analisi;
    std::string firma;
    std::time_t dataApertura = -1;
    std::time_t dataRisoluzione = -1;
    std::string risoluzione_cosa;
    std::string risoluzione_chiusura;
};
