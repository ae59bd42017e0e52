#pragma once
// One event in the life of the staff: a training course that confers a
// qualification, a renewal of qualifications, or a medical event (eye test).
//
// An event stores no participants. Each qualification, renewal entry or eye
// test of an employee carries the Id of the event that produced it; reading
// an event finds its participants among the live employees, and saving it
// saves the employees too. Events are handed out by the register
// (ListaEventiFormativi) as objects the caller owns.
//
// An event never saved has no Id: until its first save the references its
// operations add carry a provisional Id of this object (riferimentiEvento.h),
// so that they, and only they, take the Id the save gives. The event also
// remembers each employee as he was before its operations first touched him
// since it was read or saved, so that annullaModifiche can take everything
// back.

#include "personnel/Dipendente.h"
#include "platform/xml/XMLNode.h"
#include "welding/Qualifica.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaDipendenti;
class ListaEventiFormativi;
class classTotale;

class EventoFormativo {
public:
    // Kinds of event.
    enum Tipo { FORMATIVO = 0, RINNOVO = 1, MEDICO = 2 };

    // Also creates the archive folder of the event's year when it is missing.
    explicit EventoFormativo(ListaEventiFormativi* lista);
    ~EventoFormativo();
    EventoFormativo(const EventoFormativo&) = delete;
    EventoFormativo& operator=(const EventoFormativo&) = delete;

    // Every field to its default and a new, empty participant list.
    void inizializza();

    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    int getTipo() const { return tipo; }
    void setTipo(int valore) { tipo = valore; }
    std::string getEnte() const { return ente; }
    void setEnte(const std::string& valore) { ente = valore; }
    std::time_t getDataRilascio() const { return dataRilascio; }
    void setDataRilascio(std::time_t valore) { dataRilascio = valore; }
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }

    // Writes the fields into an `evento` element, in place: children it
    // already has keep their order, others (an old `dataFine`) stay.
    void salvaXML(XMLNode evento) const;
    // Reads an `evento` element and rebuilds the participants from the live
    // employees of the company list.
    void caricaXML(const XMLNode& evento);

    // The four-digit year of the issue date, of today when there is none.
    std::string getAnno() const;
    // Whether the Id already belongs to the event's year.
    bool idNellAnno() const;
    // The Id the event's references on the employees carry: its Id, or its
    // provisional one while it has none.
    std::string idRiferimenti() const;
    // Every reference to this event (qualification, renewal entry, eye test)
    // on the participants and the live employees takes the new Id. The
    // event's own Id is set by the caller.
    void rinominaId(const std::string& nuovoId);

    // Writes the event through the register and saves the employees (whose
    // save refreshes the WPS welders). Queues the confirmation, or an error
    // naming every file not written; true and `salvato` only when all were.
    bool salva();

    // The participant is the last of `partecipanti` with this display name,
    // else the first live employee of the company list with it, who joins the
    // participants. False, and nothing changed, when there is none.
    // A qualification of this event; it takes the designation (blanks) and
    // the expiry only when both are given.
    bool aggiungiQualifica(const std::string& nomePartecipante, const std::string& designazione,
                           const std::string& scadenza);
    // Renews every qualification of the participant with this designation:
    // its entries of this event take the new expiry, or one entry is added.
    bool aggiungiRinnovo(const std::string& nomePartecipante, const std::string& designazione,
                         const std::string& scadenza);
    bool aggiungiVisitaOculistica(const std::string& nomePartecipante, const std::string& scadenza);
    // Takes back what this event gave the employee for the designation: for a
    // training the last such qualification, for a renewal the entries (blanked,
    // the entry stays), for a medical event every eye test. He stays a
    // participant while something of this event of the event's kind remains.
    void rimuoviPartecipante(Dipendente* dipendente, const std::string& designazione);

    // Takes back, on every employee the operations above touched since the
    // event was read or saved, everything they added or removed, and gives
    // the participant list back as it was.
    void annullaModifiche();

    // One row of the participants grid: one per reference of this event of
    // the event's kind, participants in list order, references in the
    // employee's order.
    struct RigaPartecipante {
        Dipendente* dipendente = nullptr;
        std::string qualificazione;  // designation, blanks kept; "" for an eye test
        std::time_t scadenza = -1;
    };
    std::vector<RigaPartecipante> righePartecipanti() const;

    // Read and written directly by the editor.
    int tipoQualifica = -1;
    int livello = -1;
    int tipoControllo = -1;
    std::string nomeAltraQualifica;
    std::unique_ptr<ListaDipendenti> partecipanti;
    bool salvato = true;
    ListaEventiFormativi* lista = nullptr;
    // The year whose file the event was read from ("" for a new one): where
    // its element stands while its Id names no year of its own.
    std::string annoLetto;

private:
    classTotale* nucleo() const;
    ListaDipendenti* listaAziendale() const;
    Dipendente* trovaPartecipante(const std::string& nome);
    bool haRiferimenti(const Dipendente& d, int tipoRiferimento, const std::string& id) const;
    void ricordaStato(Dipendente* d);
    // The event on disk and on the employees agree again.
    void dimenticaStati();

    std::string nome;
    int tipo = -1;
    std::string ente;
    std::time_t dataRilascio = -1;
    std::string Id;
    std::string idProvvisorio;

    std::vector<StatoQualifiche> statiPrecedenti;
    std::vector<Dipendente*> partecipantiPrecedenti;
};
