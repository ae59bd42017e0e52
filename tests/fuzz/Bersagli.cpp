#include "Bersagli.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

std::map<std::string, Funzione>& registro() {
    static std::map<std::string, Funzione> r;
    return r;
}

std::string radice;  // the process's own temporary folder

// What a target changed: each path with what it held before (nothing when
// the file was not there).
std::map<std::string, std::optional<std::string>>& salvati() {
    static std::map<std::string, std::optional<std::string>> s;
    return s;
}

std::optional<std::string> contenuto(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void scriviTutto(const std::string& percorso, const std::string& dati) {
    std::error_code ec;
    fs::create_directories(fs::path(percorso).parent_path(), ec);
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << dati;
    if (!f) throw std::runtime_error("fuzz: cannot write " + percorso);
}

std::vector<std::string>& daRimuovere() {
    static std::vector<std::string> v;
    return v;
}

// Each folder watched by rimuoviNuovi with the names it held.
std::map<std::string, std::vector<std::string>>& osservate() {
    static std::map<std::string, std::vector<std::string>> o;
    return o;
}

std::vector<std::string> nomiIn(const std::string& cartella) {
    std::vector<std::string> nomi;
    std::error_code ec;
    for (auto it = fs::directory_iterator(cartella, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        nomi.push_back(it->path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

void rimuoviConPermessi(const std::string& percorso) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(percorso, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(percorso, ec);
}

void rimettiTutto() {
    std::error_code ec;
    for (const auto& [percorso, prima] : salvati()) {
        if (prima)
            scriviTutto(percorso, *prima);
        else
            fs::remove(percorso, ec);
    }
    salvati().clear();
    for (const std::string& percorso : daRimuovere()) rimuoviConPermessi(percorso);
    daRimuovere().clear();
    for (const auto& [cartella, prima] : osservate())
        for (const std::string& nome : nomiIn(cartella))
            if (!std::binary_search(prima.begin(), prima.end(), nome))
                rimuoviConPermessi(cartella + "/" + nome);
    osservate().clear();
}

// Beside the data folder: a folder no reader may touch, and what the
// process's own folder must hold and nothing more.
const char* const sentinella = "/fuori/sentinella.txt";
const char* const testoSentinella = "fuori dalla cartella dei dati";
std::vector<std::string> nomiAttesi;

void controllaFuori() {
    if (contenuto(radice + sentinella) != std::optional<std::string>(testoSentinella) ||
        nomiIn(radice) != nomiAttesi || nomiIn(radice + "/fuori") != std::vector<std::string>{"sentinella.txt"}) {
        std::fprintf(stderr, "fuzz: a reader changed files outside the data folder (%s)\n",
                     radice.c_str());
        std::abort();
    }
}

void rimuoviRadice() {
    if (radice.empty()) return;
    std::error_code ec;
    fs::remove_all(radice, ec);
}

std::string cartellaTemporanea() {
    // Memory-backed when the system has it: the targets write a file for
    // every input.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                           : fs::temp_directory_path();
    std::string modello = (base / "ferrolan-fuzz-XXXXXX").string();
    if (!mkdtemp(modello.data())) throw std::runtime_error("fuzz: mkdtemp failed");
    return modello;
}

std::string idMarca;

// A saved job 2014_1 with one mark holding a position and a joint, so that
// the job targets find a whole archive around the one file they replace.
void creaCommessaDiProva() {
    auto commessa = std::make_unique<Commessa>(totale->listaCommessa);
    commessa->setNome("Prova");
    commessa->setDataInizio(stringaInData("10/03/2014"));
    Marca* marca = new Marca(commessa->marche.get());
    marca->setNome("M1");
    commessa->marche->aggiungi(marca);
    Posizione* posizione = new Posizione(marca->posizioni.get());
    posizione->setNome("P1");
    marca->posizioni->aggiungi(posizione);
    Giunto* giunto = new Giunto(marca->giunti.get());
    giunto->setNome("G1");
    giunto->posizione1 = posizione;
    marca->giunti->aggiungi(giunto);
    if (!commessa->salva() || commessa->getId() != "2014_1")
        throw std::runtime_error("fuzz: the job of the fixture was not saved as 2014_1");
    idMarca = marca->getId();
}

// A target may lose the fixture's job (a receipt that names it): it is made
// again, under the same Id, from an archive year without it.
void rimettiCommessaDiProva() {
    std::error_code ec;
    if (fs::is_regular_file(cartellaCommessaDiProva() + "/Commessa.xml", ec) &&
        fs::is_directory(cartellaCommessaDiProva() + "/" + marcaDiProva(), ec))
        return;
    rimuoviConPermessi(cartellaArchivio() + "/2014");
    for (const std::string& nome : nomiIn(totale->gestoreCartellaReportCommesse->percorsoCartella))
        if (nome.compare(0, 5, "2014_") == 0)
            rimuoviConPermessi(totale->gestoreCartellaReportCommesse->percorsoCartella + "/" + nome);
    creaCommessaDiProva();
    totale->listaCommessa->carica();
}

}  // namespace

bool registra(const char* nome, Funzione funzione) {
    registro()[nome] = funzione;
    return true;
}

std::vector<Bersaglio> bersagli() {
    std::vector<Bersaglio> tutti;
    for (const auto& [nome, funzione] : registro()) tutti.push_back({nome, funzione});
    return tutti;
}

const Bersaglio* trova(const std::string& nome) {
    static std::vector<Bersaglio> tutti;
    tutti = bersagli();
    for (const Bersaglio& b : tutti)
        if (b.nome == nome) return &b;
    return nullptr;
}

void avviaProgramma() {
    if (!radice.empty()) return;
    radice = cartellaTemporanea();
    std::atexit(rimuoviRadice);
    setenv("XDG_DATA_HOME", radice.c_str(), 1);
    fs::create_directories(cartellaProgrammaProva());
    scriviTutto(radice + sentinella, testoSentinella);
    // Program-wide, as in the program: never freed.
    totale = new classTotale();
    if (!totale->inizializza()) throw std::runtime_error("fuzz: the start-up failed");
    creaCommessaDiProva();
    totale->listaCommessa->carica();
    totale->gestoreMessaggi->svuota();
    totale->emergenze.clear();
    nomiAttesi = nomiIn(radice);
}

void esegui(const Bersaglio& bersaglio, const std::uint8_t* dati, std::size_t dimensione) {
    avviaProgramma();
    const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
    bersaglio.funzione(testo);
    rimettiTutto();
    controllaFuori();
    rimettiCommessaDiProva();
    totale->gestoreMessaggi->svuota();
    totale->emergenze.clear();
}

std::string cartellaDati() { return totale->gestoreCartellaDati->percorsoCartella; }
std::string cartellaArchivio() { return cartellaDati() + "/Archivio"; }
std::string cartellaProgrammaProva() { return radice + "/programma"; }

void proteggi(const std::string& percorso) {
    if (salvati().count(percorso) == 0) salvati()[percorso] = contenuto(percorso);
}

void rimuoviDopo(const std::string& percorso) { daRimuovere().push_back(percorso); }

void rimuoviNuovi(const std::string& cartella) {
    if (osservate().count(cartella) == 0) osservate()[cartella] = nomiIn(cartella);
}

std::string cartellaCommessaDiProva() { return cartellaArchivio() + "/2014/2014_1"; }
std::string marcaDiProva() { return "Marche/" + idMarca; }

void scrivi(const std::string& percorso, const std::string& dati) {
    proteggi(percorso);
    scriviTutto(percorso, dati);
}

}  // namespace fuzz
