// Start-up: the program's start-up sequence without windows, on a data
// folder prepared from the shipped installation (catalogues, manifests,
// translations), against pugixml parsing the same XML files.

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The data folder lives in <set>/Ferrolan, as under $XDG_DATA_HOME.
void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// What the set is made from: the names and sizes of the shipped data.
std::string impronteInstallazione(const std::string& cartellaProgramma) {
    std::string elenco;
    for (const char* parte : {"dati", "img"}) {
        const fs::path radice = fs::path(cartellaProgramma) / parte;
        if (!fs::exists(radice)) continue;
        for (const auto& voce : fs::recursive_directory_iterator(radice))
            if (voce.is_regular_file())
                elenco += fs::relative(voce.path(), cartellaProgramma).generic_string() + " " +
                          std::to_string(voce.file_size()) + ";";
    }
    return std::to_string(std::hash<std::string>{}(elenco));
}

std::string cartellaEseguibile() {
    std::error_code e;
    const fs::path p = fs::read_symlink("/proc/self/exe", e);
    return e ? std::string(".") : p.parent_path().string();
}

// Starts the program without windows. The core object is never freed, as in
// the program.
classTotale* avvia() {
    classTotale* t = new classTotale();
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    return t;
}

std::vector<std::string> fileXml;
std::uintmax_t byteXml = 0;

void elencaFileXml(const banco::Ambiente& ambiente, const std::string& insieme) {
    fileXml.clear();
    byteXml = 0;
    const fs::path cartelle[] = {fs::path(insieme) / "Ferrolan",
                                 fs::path(ambiente.cartellaProgramma) / "lingue"};
    for (const fs::path& cartella : cartelle) {
        for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
            const std::string estensione = voce.path().extension().string();
            if (!voce.is_regular_file() ||
                (estensione != ".xml" && estensione != ".itsl" && estensione != ".ltsl"))
                continue;
            fileXml.push_back(voce.path().string());
            byteXml += voce.file_size();
        }
    }
}

}  // namespace

BANCO_REGISTRA(avvio) {
    banco::Generatore g;
    g.nome = "avvio";
    g.parametri = "installazione " + impronteInstallazione(cartellaEseguibile());
    g.genera = [](const banco::Ambiente&, const std::string& cartella) {
        // The first start prepares the data folder from the installation and
        // creates the files a start expects; the timed starts are later ones.
        usaCartellaDati(cartella);
        classTotale* t = avvia();
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            if (t->gestoreMessaggi->getTipo(i) == gestoreMessaggi::ERRORE)
                throw std::runtime_error(t->gestoreMessaggi->getTesto(i));
    };
    banco::aggiungi(g);

    banco::Misura m;
    m.nome = "start-up without windows, shipped catalogues";
    m.insieme = "avvio";
    m.prepara = [](const banco::Ambiente& a, const std::string& cartella) {
        usaCartellaDati(cartella);
        elencaFileXml(a, cartella);
    };
    m.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(fileXml.size()) + " XML files, " + std::to_string(byteXml / 1024) +
               " KB";
    };
    m.prova = [](const banco::Ambiente&, const std::string&) { avvia(); };
    m.descrizioneRiferimento = "pugixml parsing the same files";
    m.riferimento = [](const banco::Ambiente&, const std::string&) {
        for (const std::string& f : fileXml) {
            pugi::xml_document documento;
            if (!documento.load_file(f.c_str())) throw std::runtime_error("cannot parse " + f);
        }
    };
    // The start-up reads each file once through the XML service (pugixml plus
    // the conversion of its texts) and builds the records: within five times
    // the bare parse, no file is read twice and nothing grows out of step.
    m.rapportoMassimo = 5;
    banco::aggiungi(m);
}
