#pragma once
// One corrective or preventive action of the quality system: what is to be
// done about a non-conformity or the risk of one, the analysis of its
// causes, how and by when it is resolved and its effectiveness checked (each
// date with its reschedulings), who signs for it, and whether the check
// found it effective.
//
// The action register (ListaAzioni) keeps the actions by year in
// ListaAzioni.xml of each year folder and hands each one it reads or creates
// to the caller, who owns it. An action belongs to the year of its opening
// date (of today while it has none); its Id is that year, "_" and a number.
//
// Its links live in the relation files of its Id's year: the non-conformity
// in ZRelAzioniNC.xml (which the non-conformity side writes too), the
// employees in ZRelAzioniDipendenti.xml. The action holds its
// non-conformity by Id, so the link survives other non-conformities being
// added or deleted; the positions the windows use are worked out from the
// register when asked for.

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class LetturaArchivio;
class ListaAzioni;
class ListaDipendenti;
class StoricoRipianificazione;
class classTotale;

class Azione {
public:
    // Defaults, then the archive folder of the current year, made when missing.
    explicit Azione(ListaAzioni* lista);
    ~Azione();
    Azione(const Azione&) = delete;
    Azione& operator=(const Azione&) = delete;

    // Every field to its default, with a new empty employee list and histories.
    void impostaDefault();
    // The translated type ("non definito" for anything but 0 and 1).
    std::string getTipoTesto() const;
    // Four digits: the year of the opening date, of today when there is none.
    std::string getAnno() const;
    // True when the Id already belongs to getAnno().
    bool annoInvariato() const;
    // The year folder of the action's relation files: that of its Id once it
    // has one, getAnno() before.
    std::string getAnnoRelazioni() const;

    // Writes the fields into an `azione` element: children it has keep their
    // places, missing ones are appended, the history entries written anew.
    void salvaXML(XMLNode azione) const;
    // Reads the action from an `azione` element, then its non-conformity and
    // its employees. An open action linked to a deleted employee queues a note.
    void caricaXML(const XMLNode& azione);
    void caricaXML(const XMLNode& azione, LetturaArchivio& lettura);
    // Reads the non-conformity link (done by caricaXML).
    void getNC();

    // Writes the action through the register (which gives it its Id) and
    // then its relation pairs, one per link, under its Id as it is after the
    // write. Queues the confirmation and marks it saved, or queues an error
    // naming what was not written and leaves it unsaved. True when
    // everything was written.
    bool salva();

    // The linked non-conformity, held by its Id.
    std::string getIdNC() const { return idNC; }
    void setIdNC(const std::string& valore);
    // Its positions in the non-conformity register now (-1: none, or no
    // longer listed). Choosing both positions links the non-conformity there.
    int getAnnoNC() const;
    int getIndiceNC() const;
    void setAnnoNC(int valore);
    void setIndiceNC(int valore);

    int getTipo() const { return tipo; }
    void setTipo(int valore) { tipo = valore; }
    std::string getNumero() const { return numero; }
    void setNumero(const std::string& valore) { numero = valore; }
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getDescrizione() const { return descrizione; }
    void setDescrizione(const std::string& valore) { descrizione = valore; }
    std::string getFirma() const { return firma; }
    void setFirma(const std::string& valore) { firma = valore; }
    std::string getAnalisi() const { return analisi; }
    void setAnalisi(const std::string& valore) { analisi = valore; }
    std::string getRisoluzioneCosa() const { return risoluzione_cosa; }
    void setRisoluzioneCosa(const std::string& valore) { risoluzione_cosa = valore; }
    std::string getRisoluzioneChiusura() const { return risoluzione_chiusura; }
    void setRisoluzioneChiusura(const std::string& valore) { risoluzione_chiusura = valore; }
    std::time_t getDataApertura() const { return dataApertura; }
    void setDataApertura(std::time_t valore) { dataApertura = valore; }
    std::time_t getDataChiusura() const { return dataChiusura; }
    void setDataChiusura(std::time_t valore) { dataChiusura = valore; }
    std::string getEfficaciaCosa() const { return efficacia_cosa; }
    void setEfficaciaCosa(const std::string& valore) { efficacia_cosa = valore; }
    bool getEsitoEfficacia() const { return efficacia_esito; }
    void setEsitoEfficacia(bool valore) { efficacia_esito = valore; }
    std::string getEfficaciaDettaglio() const { return efficacia_dettaglio; }
    void setEfficaciaDettaglio(const std::string& valore) { efficacia_dettaglio = valore; }

    // The employees involved: entries of the company list, owned by it.
    std::unique_ptr<ListaDipendenti> dipendenti;
    // Planned dates of the effectiveness check and of the resolution.
    std::unique_ptr<StoricoRipianificazione> efficacia_quando;
    std::unique_ptr<StoricoRipianificazione> risoluzione_quando;
    bool salvato = true;
    ListaAzioni* lista = nullptr;

private:
    classTotale* nucleo() const;
    void sceltaNC(int anno, int indice);
    void leggiNC(LetturaArchivio& lettura);
    void leggiDipendenti(LetturaArchivio& lettura);
    void scriviRelazioni(const std::string& idPrima, std::vector<std::string>& nonScritti) const;

    int tipo = -1;
    // The non-conformity chosen by position, kept while the positions name none.
    int indiceNC = -1;
    int annoNC = -1;
    std::string idNC;
    std::string numero;
    std::string Id;
    std::string descrizione;
    std::string firma;
    std::string analisi;
    std::string risoluzione_cosa;
    std::string risoluzione_chiusura;
    std::time_t dataApertura = -1;
    std::time_t dataChiusura = -1;
    std::string efficacia_cosa;
    bool efficacia_esito = false;
    std::string efficacia_dettaglio;
};
