#pragma once
// One employee of the workshop: names, registration number, the
// qualifications he holds with their renewals, and his eye tests. The link to
// the training events lives here: each qualification carries the Id of the
// event that conferred it, each renewal entry the Id of the renewal event, each
// eye test the Id of the medical event.
//
// Employees are created by a ListaDipendenti and live until the program ends;
// every list but the company one, and every record that names an employee,
// holds a plain pointer to the object.

#include "platform/xml/XMLNode.h"
#include "welding/Qualifica.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaDipendenti;
class ListaGiunti;
class classTotale;

class Dipendente {
public:
    explicit Dipendente(ListaDipendenti* lista);

    const std::string& getId() const { return Id; }
    std::string getNome() const { return nome; }
    std::string getCognome() const { return cognome; }
    std::string getNIscrizioneAlbo() const { return nIscrizioneAlbo; }
    void setId(const std::string& valore) { Id = valore; }
    void setNome(const std::string& valore) { nome = valore; }
    void setCognome(const std::string& valore) { cognome = valore; }
    void setNIscrizioneAlbo(const std::string& valore) { nIscrizioneAlbo = valore; }

    // "cognome nome": how windows, grids and reports show and find him.
    std::string getNomeVisualizzato() const { return cognome + " " + nome; }
    // The latest eye-test expiry, -1 without eye tests.
    std::time_t scadenzaVisitaOculistica() const;

    // Adds the children of a `dipendente` element, in the file's order.
    // References of a training event never saved are left out: they belong
    // to nothing on disk yet, and the event's own save writes them.
    void salvaXML(XMLNode dipendente) const;
    // Reads a `dipendente` element and appends the urgent-deadline lines of
    // his qualifications and of his latest eye test to the core object's list.
    void caricaXML(const XMLNode& dipendente);

    // The urgent-deadline lines for this employee as of `adesso`: a date
    // falls due when its day lies from today to `giorni` days after today,
    // both ends included.
    std::vector<std::string> righeScadenze(std::time_t adesso, long long giorni) const;

    // The joints he welded, read from the saved joint files of the year of
    // `adesso` (now, without it) and the two years before, of every mark of
    // every job: a new list without mark, owned by the caller with its
    // joints. Defined with the joints (jobs/giuntiRecenti.cpp), so only code
    // that links the jobs calls it.
    std::unique_ptr<ListaGiunti> getGiuntiRecenti() const;
    std::unique_ptr<ListaGiunti> getGiuntiRecenti(std::time_t adesso) const;

    std::vector<Qualifica> qualifiche;
    // Parallel: eye test i was recorded by the medical event idVisitaOculistica[i]
    // and expires at dataScadenzaOculistica[i].
    std::vector<std::string> idVisitaOculistica;
    std::vector<std::time_t> dataScadenzaOculistica;

    // The list that created and keeps the employee (the company list for one
    // created inside a function); it leads to the core object.
    ListaDipendenti* lista = nullptr;

private:
    classTotale* nucleo() const;

    std::string nome;
    std::string cognome;
    std::string Id;
    std::string nIscrizioneAlbo;
};

// The warning window in days: the setting "periodoEmergenze", 7 when the
// setting is missing.
long long giorniEmergenze(const classTotale* totale);

// What a training event changes of an employee (qualifications and their
// renewals, eye tests), kept so that it can be put back: when the user drops
// an event's edits, and when a change whose files were put back on disk
// leaves memory as it was too.
struct StatoQualifiche {
    Dipendente* dipendente = nullptr;
    std::vector<Qualifica> qualifiche;
    std::vector<std::string> idVisitaOculistica;
    std::vector<std::time_t> dataScadenzaOculistica;

    static StatoQualifiche di(Dipendente* d);
    void rimetti() const;
};
