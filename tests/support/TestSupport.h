#pragma once
// Shared test helpers: a temporary data folder per test and small file helpers.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace prova {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    const std::string& percorso() const { return percorso_; }
    // percorso() + "/" + relativo
    std::string sotto(const std::string& relativo) const;

private:
    std::string percorso_;
};

// Fixture: a temporary folder that also serves as XDG_DATA_HOME, so the
// program's data folder lands inside it and never in the developer's home,
// and whose ".config" serves as XDG_CONFIG_HOME, where the toolkit's real
// file dialogs keep their state. It does so from its construction to its
// destruction: a member of a derived fixture (a core object, whose
// constructor prepares the data folder it finds) is built with
// XDG_DATA_HOME naming the test's folder.
class ConDatiTemporanei : public ::testing::Test {
protected:
    ConDatiTemporanei();
    ~ConDatiTemporanei() override;
    void SetUp() override;
    void TearDown() override;
    CartellaTemporanea tmp;

private:
    // The variables as the test found them (unset: no value).
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> ambientePrima;
    void impostaAmbiente() const;
};

// For a fixture that holds a core object as a member, declared before it:
// the data folder in the test's folder (XDG_DATA_HOME, which the fixture
// set) gets its `dati` folder, so that the core object's constructor finds
// it prepared and leaves it alone (it prepares, locks and fills with the
// installation's files a data folder it finds unprepared). The fixture then
// sets the core object's folders up itself.
struct DatiGiaPreparati {
    DatiGiaPreparati();
};

// Whole-file helpers, bytes as they are.
std::string leggiFile(const std::string& percorso);
void scriviFile(const std::string& percorso, const std::string& contenuto);
bool esiste(const std::string& percorso);
// A temporary file of the program's own as a write killed half-way leaves
// it: named ".<name>~XXXXXX" and marked on itself with that name.
void scriviTemporaneoLasciato(const std::string& percorso, const std::string& contenuto);
// Every entry below the folder by its path relative to it: a file's bytes,
// "<cartella>" for a folder, "<speciale>" for a FIFO, a socket or a device. `conLog` false leaves out the file managers'
// logs, which grow with every operation by design.
std::map<std::string, std::string> contenutoCartella(const std::string& cartella, bool conLog = true);
// The same with each file's modification time after its bytes: what must be
// left exactly as it was, not even written again with the same bytes.
std::map<std::string, std::string> istantaneaCartella(const std::string& cartella, bool conLog);
// The names whose content differs between two pictures of a folder, marked
// "- " (only in `a`), "~ " (changed) or "+ " (only in `b`): a short failure
// message instead of two whole trees.
std::vector<std::string> differenze(const std::map<std::string, std::string>& a,
                                    const std::map<std::string, std::string>& b);

// An object the program never frees (the core object, whose services and
// lists live as long as the process), kept reachable until the test program
// ends as the program's global keeps its own: a test that starts the program
// a second time leaves the first start alive, not lost, and the leak check
// of `make check` still sees every object a test drops.
void conservaFinoAllUscita(const void* oggetto);
template <class T>
T* finoAllUscita(T* oggetto) {
    conservaFinoAllUscita(oggetto);
    return oggetto;
}

// Folder of the running test executable (the build's bin folder, where the
// installation data is copied).
std::string cartellaEseguibile();

}  // namespace prova
