/*
 * Creates the two material catalogues and gives them what they share: the folders to read and
 * small helpers for names, versions and list lookups. Folder paths are derived from the core
 * object's `dati` folder at each call, and an empty path means there is no such folder.
 */
#include "materials/gestoreAnagrafiche.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"

gestoreAnagrafiche::gestoreAnagrafiche(classTotale* totale) : totale(totale) {
    // Each catalogue receives this object while it is still being constructed. That works because
    // `totale` and the name and version lists are declared before the two pointers and so already
    // exist.
    anagraficaMatBase = std::make_unique<AnagraficaMatBase>(this);
    anagraficaMatApp = std::make_unique<AnagraficaMatApp>(this);
}

// Defined here, where both catalogue types are complete, because the unique_ptr members need that
// to delete them.
gestoreAnagrafiche::~gestoreAnagrafiche() = default;

static std::string cartellaAnagrafiche(classTotale* totale) {
    // Read afresh: the catalogues follow the `dati` folder wherever it is.
    if (totale == nullptr || totale->gestoreCartellaDati == nullptr ||
        totale->gestoreCartellaDati->percorsoCartella.empty())
        return "";
    return totale->gestoreCartellaDati->percorsoCartella + "/anagrafiche";
}

// Without a `dati` folder there is no catalogue folder at all: a bare
// "/anagrafiche/..." would be read from the root of the file system.
static std::string sottocartella(classTotale* totale, const char* tipo) {
    const std::string anagrafiche = cartellaAnagrafiche(totale);
    return anagrafiche.empty() ? "" : anagrafiche + "/" + tipo;
}

std::string gestoreAnagrafiche::cartellaMatBase() const {
    return sottocartella(totale, "MaterialiBase");
}

std::string gestoreAnagrafiche::cartellaMatApp() const {
    return sottocartella(totale, "MaterialiDApporto");
}

std::string gestoreAnagrafiche::nomeCatalogo(const std::string& percorso,
                                             std::size_t lunghezzaPrefisso) {
    const std::string nome = nomeNudo(percorso);
    const std::size_t estensione = 4;  // ".xml"
    // Also keeps the unsigned subtraction below from wrapping. With a prefix of 3, "MB_Prova.xml"
    // has 12 characters, more than 7, and yields the 5 characters "Prova"; "MB_.xml" has exactly 7
    // and yields "".
    if (nome.size() <= lunghezzaPrefisso + estensione) return "";
    return nome.substr(lunghezzaPrefisso, nome.size() - lunghezzaPrefisso - estensione);
}

std::string gestoreAnagrafiche::versioneDati(const XMLNode& radice) {
    if (!radice.isAttributeSet("versioneDati")) return "1.0";
    return radice.getAttribute("versioneDati");
}

std::string gestoreAnagrafiche::voce(const std::vector<std::string>& lista, int i) {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (i < 0 || i >= static_cast<int>(lista.size())) return "";
    return lista[static_cast<std::size_t>(i)];
}

int gestoreAnagrafiche::ultimoUguale(const std::vector<std::string>& lista,
                                     const std::string& testo) {
    int trovato = -1;
    // The scan does not stop at a match: for "A" in {"A", "B", "A"} it answers 2.
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i] == testo) trovato = static_cast<int>(i);
    return trovato;
}
