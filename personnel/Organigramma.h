#pragma once
// The company's organisation chart: a tree of functions read from and
// written to Organigramma.xml in the archive folder. It names the company's
// coordinators, welders and joint inspectors, and decides whether an employee
// still belongs to the organisation.

#include <memory>
#include <vector>

class Dipendente;
class NodoOrganigramma;
class classTotale;

class Organigramma {
public:
    explicit Organigramma(classTotale* totale);
    ~Organigramma();
    Organigramma(const Organigramma&) = delete;
    Organigramma& operator=(const Organigramma&) = delete;

    NodoOrganigramma* getRadice() const { return radice.get(); }

    // Reads the chart, linking the live employees of the company list (which
    // must be loaded first). A missing file gives the root alone.
    void carica();
    // Writes the chart, then the company employee list (which employees
    // created inside functions have just joined). Queues the confirmation or
    // an error naming each file not written; true and `salvato` only when
    // every file was written.
    bool salva();

    // Whether some function of the chart has this very employee object.
    bool contieneDipendente(const Dipendente* dipendente) const;
    // The employees of every function of the category, tree in pre-order, one
    // entry per link (duplicates kept).
    std::vector<Dipendente*> getCoordinatori() const;
    std::vector<Dipendente*> getSaldatori() const;
    std::vector<Dipendente*> getCollaudatori() const;

    // False while the chart holds changes not saved; the windows clear it.
    bool salvato = true;
    classTotale* totale = nullptr;

private:
    std::vector<Dipendente*> raccogli(int categoria) const;

    std::unique_ptr<NodoOrganigramma> radice;
};
