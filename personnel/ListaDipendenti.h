#pragma once
// An ordered list of employees with a live and a deleted side.
//
// The company list (the core object's, Id assignment on) is the register of
// every employee the workshop has had: it reads and writes Dipendenti.xml and
// DipendentiEliminati.xml in the archive folder, gives each employee who joins
// it a new Id (1 + the largest among live and deleted, "0" for the first) and
// answers the lookups by Id and by display name. Every other instance is a
// link list (a function's employees, an event's participants, a WPS's
// welders...): it never reads or writes files and gives no Id.
//
// Entries are plain pointers; the same employee may stand in several lists,
// even twice in one. Employee objects are never destroyed while the program
// runs: a list keeps alive every employee it created, and an employee created
// by a link list is handed to the company list to keep.

#include "files/ListaRecord.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Dipendente;
class classTotale;

class ListaDipendenti {
public:
    ListaDipendenti(classTotale* totale, bool assegnaId);
    ~ListaDipendenti();
    ListaDipendenti(const ListaDipendenti&) = delete;
    ListaDipendenti& operator=(const ListaDipendenti&) = delete;

    // Company list: replaces both sides with the two files' employees (new
    // objects; those read before stay alive for whoever holds them).
    void carica();
    // Company list: writes both files, or neither (a file already written is
    // put back when the other fails; within a larger change of several files,
    // os::ModificaCongiunta, by whoever began it), then runs
    // `aggiornaSaldatori`. True when both files were written; the full path
    // of the one that was not is appended to `nonScritti`. Queues no message
    // of its own, but for a put-back that failed.
    bool salva(std::vector<std::string>* nonScritti = nullptr);

    std::string prossimoId() const;
    // Appends a live employee; the company list first gives him a new Id,
    // whatever he had. False, with the error queued, when no Id can be given
    // (a number in the files too large to follow): he is not appended.
    bool aggiungi(Dipendente* dipendente);
    // A new empty employee, appended with aggiungi; null when that failed.
    Dipendente* nuovoDipendente();
    // Moves live employee i to the end of the deleted side; i must be valid.
    void rimuovi(int i);
    // Moves every live entry that is this very object to the deleted side.
    void rimuoviDipendente(Dipendente* dipendente);
    // Every live entry that is `vecchio` becomes `nuovo`, in place.
    void sostituisci(Dipendente* vecchio, Dipendente* nuovo);

    unsigned getNumero() const { return static_cast<unsigned>(dipendenti.size()); }
    unsigned getNumeroEliminati() const { return static_cast<unsigned>(eliminati.size()); }
    // Null outside the side.
    Dipendente* getDipendente(int i) const;
    Dipendente* getEliminato(int i) const;
    // First entry of each side with exactly this Id; null when none.
    Dipendente* trovaPerId(const std::string& id) const;
    Dipendente* trovaEliminatoPerId(const std::string& id) const;
    // First live employee whose display name ("cognome nome") is the text.
    Dipendente* trovaPerNome(const std::string& nomeVisualizzato) const;
    // First live employee with both names; null when either text is empty.
    Dipendente* trovaPerNomeCognome(const std::string& cognome, const std::string& nome) const;
    // The live employees with an NDT qualification (UNI EN ISO 9712) for the
    // method, once per such qualification, whatever its expiry.
    std::vector<Dipendente*> getControlloriPerMetodo(int metodo) const;

    // Takes back from every live employee what a deleted training event gave
    // him: the qualifications, renewal entries and eye tests that carry its
    // Id; then saves, when something changed. The employees keep their
    // identity. An empty Id (a new event never saved, an old entry) touches
    // nobody. False when a file was not written (appended to `nonScritti`).
    bool rimuoviQualificheEvento(const std::string& idEvento,
                                 std::vector<std::string>* nonScritti = nullptr);

    std::vector<Dipendente*> dipendenti;
    std::vector<Dipendente*> eliminati;
    bool assegnaId = false;
    classTotale* totale = nullptr;

    // Run at the end of every save of the company list: the start-up
    // composition sets it to refresh every WPS's qualified welders. Empty (a
    // no-op) until then.
    std::function<void()> aggiornaSaldatori;

private:
    // Keeps the object alive for the rest of the run.
    Dipendente* conserva(std::unique_ptr<Dipendente> dipendente);

    std::vector<std::unique_ptr<Dipendente>> posseduti;
    ListaRecord<Dipendente> elenco;
};
