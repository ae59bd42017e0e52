#include "Bersagli.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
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
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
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

// What identifies a file's state without reading it: any write, rename,
// removal or replacement changes one of these (a folder's own mtime moves
// whenever a name in it is added, removed or renamed).
struct Impronta {
    bool esiste = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    mode_t modo = 0;
    nlink_t collegamenti = 0;
    off_t dimensione = 0;
    long long modificaNs = 0;
    long long cambioNs = 0;
    bool operator==(const Impronta& a) const {
        return esiste == a.esiste && dispositivo == a.dispositivo && inode == a.inode &&
               modo == a.modo && collegamenti == a.collegamenti && dimensione == a.dimensione &&
               modificaNs == a.modificaNs && cambioNs == a.cambioNs;
    }
    bool operator!=(const Impronta& a) const { return !(*this == a); }
};

Impronta impronta(const std::string& percorso) {
    Impronta i;
    struct stat st {};
    if (::lstat(percorso.c_str(), &st) != 0) return i;
    i.esiste = true;
    i.dispositivo = st.st_dev;
    i.inode = st.st_ino;
    i.modo = st.st_mode;
    i.collegamenti = st.st_nlink;
    i.dimensione = st.st_size;
    i.modificaNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    i.cambioNs = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return i;
}

std::optional<std::string> contenuto(const std::string& percorso) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string testo;
    char blocco[16384];
    for (;;) {
        const ssize_t n = ::read(fd, blocco, sizeof blocco);
        if (n > 0) {
            testo.append(blocco, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return testo;
}

bool scriviSenzaCartelle(const std::string& percorso, const std::string& dati) {
    const int fd = ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(fd, dati.data() + scritti, dati.size() - scritti);
        if (n <= 0) break;
        scritti += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && scritti == dati.size();
}

void scriviTutto(const std::string& percorso, const std::string& dati) {
    if (scriviSenzaCartelle(percorso, dati)) return;
    std::error_code ec;
    fs::create_directories(fs::path(percorso).parent_path(), ec);
    if (!scriviSenzaCartelle(percorso, dati))
        throw std::runtime_error("fuzz: cannot write " + percorso);
}


std::vector<std::string>& daRimuovere() {
    static std::vector<std::string> v;
    return v;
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

// A folder's names with the state of the folder when they were listed: while
// the folder stays in that state (no name added, removed or renamed moves its
// times), its names are those. The file system stamps times with a coarse
// clock, so a change made within the same tick as the folder's last one may
// leave its times as they were: a state is trusted (assestato) only when its
// last change is older than that; otherwise the folder is listed again.
struct Elenco {
    std::vector<std::string> nomi;
    Impronta stato;
    bool assestato = false;
};

bool assestata(const Impronta& i) {
    timespec ora {};
    clock_gettime(CLOCK_REALTIME, &ora);
    const long long adesso = ora.tv_sec * 1000000000LL + ora.tv_nsec;
    const long long margine = 50000000LL;  // 50 ms: many ticks of any kernel
    return i.esiste && i.cambioNs < adesso - margine && i.modificaNs < adesso - margine;
}

Elenco elenca(const std::string& cartella) {
    Elenco e;
    e.stato = impronta(cartella);
    e.assestato = assestata(e.stato);
    e.nomi = nomiIn(cartella);
    return e;
}

// Each folder watched by rimuoviNuovi with the names it held.
std::map<std::string, Elenco>& osservate() {
    static std::map<std::string, Elenco> o;
    return o;
}

// The names each watched folder held when esegui() left it.
std::map<std::string, Elenco>& elenchiLasciati() {
    static std::map<std::string, Elenco> e;
    return e;
}

void rimuoviConPermessi(const std::string& percorso) {
    std::error_code ec;
    // Most inputs leave nothing unwritable behind: the walk that gives the
    // owner every right back is needed only when removing fails.
    fs::remove_all(percorso, ec);
    if (!ec && !fs::exists(fs::symlink_status(percorso, ec))) return;
    ec.clear();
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
    for (const auto& [cartella, prima] : osservate()) {
        if (prima.assestato && impronta(cartella) == prima.stato) {
            elenchiLasciati()[cartella] = prima;
            continue;
        }
        for (const std::string& nome : nomiIn(cartella))
            if (!std::binary_search(prima.nomi.begin(), prima.nomi.end(), nome))
                rimuoviConPermessi(cartella + "/" + nome);
        elenchiLasciati()[cartella] = elenca(cartella);
    }
    osservate().clear();
}

// Beside the data folder: a folder no reader may touch, and what the
// process's own folder must hold and nothing more. Checked after every input
// by one lstat per watched entry: the sentinel (its bytes, owner bits and
// times), the folder beside (any name added, removed or renamed in it moves
// its times) and the process's own folder (likewise, for its names); the
// names and the sentinel's bytes are read again whenever one of those moved.
const char* const sentinella = "/fuori/sentinella.txt";
const char* const testoSentinella = "fuori dalla cartella dei dati";
std::vector<std::string> nomiAttesi;
std::vector<std::pair<std::string, Impronta>> vigilati;

std::vector<std::pair<std::string, Impronta>> impronteVigilate() {
    std::vector<std::pair<std::string, Impronta>> v;
    for (const std::string& percorso : {radice, radice + "/fuori", radice + sentinella})
        v.emplace_back(percorso, impronta(percorso));
    return v;
}

void controllaFuori() {
    bool intatto = true;
    for (const auto& [percorso, prima] : vigilati)
        if (impronta(percorso) != prima) intatto = false;
    if (intatto) return;
    // Something moved: the full check says whether anything changed for real
    // (the process's folder may have been touched without a change of name).
    if (contenuto(radice + sentinella) != std::optional<std::string>(testoSentinella) ||
        nomiIn(radice) != nomiAttesi || nomiIn(radice + "/fuori") != std::vector<std::string>{"sentinella.txt"}) {
        std::fprintf(stderr, "fuzz: a reader changed files outside the data folder (%s)\n",
                     radice.c_str());
        std::abort();
    }
    vigilati = impronteVigilate();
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
std::optional<std::size_t> recordLetti;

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

// The welding registers of the data folder, saved through the program's
// lists, so that the records the targets read meet records they cite: two
// fillers (Ids 0 and 1) of the installed catalogue and a gas (0); a welder
// (0) qualified by the training event 2014_1 and renewed by 2014_4, with an
// eye test of the event 2014_2, and an NDT inspector (1) qualified by the
// event 2014_3; the WPQR 0,
// welded with both fillers and the gas on base materials of groups 1.1 and
// 1.2; and the WPSs 0 and 1 it covers, each with an RT record in class 2 and
// a UT record in class 3 beside the VT record every new WPS gets, and the
// control history that counts their joints, which the history target's
// input replaces; and the relations of a non-conformity and an action.
void creaRegistriDiProva() {
    const auto verifica = [](bool riuscito, const char* cosa) {
        if (!riuscito) throw std::runtime_error(std::string("fuzz: the fixture's ") + cosa + " were not saved");
    };
    const AnagraficaMatApp& fili = *totale->gestoreAnagrafiche->anagraficaMatApp;
    for (int i = 0; i < 2; ++i) {
        MatApp* filo = totale->listaMatApp->nuovoMatApp();
        filo->setNome("Filo " + std::to_string(i));
        filo->id_MA_mediatore = fili.getId(i);
    }
    verifica(totale->listaMatApp->salva(), "fillers");
    totale->listaGas->nuovoGas()->setNome("Argon 82% CO2 18%");
    verifica(totale->listaGas->salva(), "gases");

    ListaDipendenti& dipendenti = *totale->listaDipendenti;
    const struct {
        const char* cognome;
        const char* nome;
        const char* qualifica;
        const char* evento;
    } persone[] = {{"Rossi", "Mario", "EN_9606-1:2013_135_P_BW_FM1_S_t2__PA_ml", "2014_1"},
                   {"Verdi", "Ada", "UNI_EN_ISO_9712_UT_2", "2014_3"}};
    for (const auto& p : persone) {
        Dipendente* d = dipendenti.nuovoDipendente();
        verifica(d != nullptr, "employees");
        d->setCognome(p.cognome);
        d->setNome(p.nome);
        Qualifica q;
        q.daCodice(p.qualifica, true);
        q.idEvento = p.evento;
        q.scadenza = stringaInData("10/03/2090");
        d->qualifiche.push_back(q);
    }
    Qualifica& rinnovata = dipendenti.getDipendente(0)->qualifiche.front();
    rinnovata.idRinnovi.push_back("2014_4");
    rinnovata.scadenzeRinnovi.push_back(stringaInData("10/03/2092"));
    dipendenti.getDipendente(0)->idVisitaOculistica.push_back("2014_2");
    dipendenti.getDipendente(0)->dataScadenzaOculistica.push_back(stringaInData("10/03/2090"));
    verifica(dipendenti.salva(), "employees");

    const AnagraficaMatBase& basi = *totale->gestoreAnagrafiche->anagraficaMatBase;
    const auto delGruppo = [&basi](const std::string& gruppo) {
        for (int i = 0; i < basi.numeroMateriali(); ++i)
            if (basi.getRelazioneCodice287(i) == gruppo) return basi.getId(i);
        throw std::runtime_error("fuzz: no installed base material of group " + gruppo);
    };
    WPQR* wpqr = totale->listaWpqr->nuovaWpqr();
    verifica(wpqr != nullptr, "WPQRs");
    wpqr->setNome("WPQR 0");
    ParametriSaldatura& p = *wpqr->parametri;
    p.tipo = "BW";
    p.forma1 = p.forma2 = "P";
    p.spessore1 = p.spessore2 = {10.0f, 10.0f};
    p.posizione = "PA";
    p.dettaglio = "ss nb";
    p.filo = "S";
    wpqr->singolaMultipla = "ml";
    wpqr->id_MB_mediatore_1 = delGruppo("1.1");
    wpqr->id_MB_mediatore_2 = delGruppo("1.2");
    for (int n = 0; n < 2; ++n) {
        auto passata = std::make_shared<Passata>();
        passata->nome = std::to_string(n + 1);
        passata->tecnologia287 = "135";
        passata->tipo = "MA";
        passata->id_matApp = std::to_string(n);
        passata->id_gas = "0";
        passata->tipoCorrente = "DC+";
        passata->amperRange = "160-200";
        passata->voltRange = "22-26";
        passata->speedRange = "250-300";
        passata->aggiornaAppTermico();
        wpqr->passate.push_back(passata);
    }
    verifica(totale->listaWpqr->salvaXML(), "WPQRs");

    ListaWPS& lista = *totale->listaWPS;
    for (const char* nome : {"WPS 0", "WPS 1"}) {
        WPS* wps = lista.nuovaWPS();
        verifica(wps != nullptr, "WPSs");
        wps->setNome(nome);
        wps->parametri.copiaDa(p);
        wps->parametri.spessore1 = wps->parametri.spessore2 = {5.0f, 15.0f};
        wps->aggiungiMaterialeBase(1, wpqr->id_MB_mediatore_1);
        wps->aggiungiMaterialeBase(2, wpqr->id_MB_mediatore_2);
        for (const auto& passata : wpqr->passate) wps->passate.push_back(std::make_unique<Passata>(*passata));
        wps->setWpqr(wpqr);
        for (const auto& [classe, tipo] : {std::pair{2, 2}, std::pair{3, 3}}) {
            auto controllo = std::make_unique<Controllo>();
            controllo->tipoControllo = tipo;
            controllo->percentuale = 10;
            wps->piano(classe)->push_back(std::move(controllo));
        }
        for (int classe = 1; classe <= 4; ++classe)
            for (const auto& c : *wps->piano(classe)) {
                c->giuntiFatti = 7;
                c->controlliFatti = 1;
            }
    }
    verifica(lista.salvaXML() && lista.salvaStoricoControlli(), "WPSs");
    lista.caricaXML();

    // The non-conformity 2014_1 of the fixture's job, with the welder 0, its
    // action 2014_1 with the inspector 1, and the supplier's non-conformity
    // 2014_2 of the supplier 0: the relation files the quality records read
    // theirs from.
    gestoreXML& xml = *totale->gestoreXML;
    const struct {
        const char* file;
        const char* elemento1;
        const char* id1;
        const char* elemento2;
        const char* id2;
    } relazioni[] = {{"2014/ZRelNCComm.xml", "nc", "2014_1", "commessa", "2014_1"},
                     {"2014/ZRelNCDipendenti.xml", "nc", "2014_1", "dipendente", "0"},
                     {"ZRelFornitoriNC.xml", "nc", "2014_2", "fornitore", "0"},
                     {"2014/ZRelAzioniNC.xml", "azione", "2014_1", "nc", "2014_1"},
                     {"2014/ZRelAzioniDipendenti.xml", "azione", "2014_1", "dipendente", "1"}};
    for (const auto& r : relazioni)
        verifica(xml.aggiungiRelazione(true, r.file, r.elemento1, r.id1, r.elemento2, r.id2), "relations");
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
    creaRegistriDiProva();
    totale->gestoreMessaggi->svuota();
    totale->emergenze.clear();
    nomiAttesi = nomiIn(radice);
    vigilati = impronteVigilate();
}

void esegui(const Bersaglio& bersaglio, const std::uint8_t* dati, std::size_t dimensione) {
    avviaProgramma();
    const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
    recordLetti.reset();
    bersaglio.funzione(testo);
    rimettiTutto();
    controllaFuori();
    rimettiCommessaDiProva();
    totale->gestoreMessaggi->svuota();
    totale->emergenze.clear();
}

void contaLetti(std::size_t numero) { recordLetti = numero; }
std::optional<std::size_t> letti() { return recordLetti; }

std::string cartellaDati() { return totale->gestoreCartellaDati->percorsoCartella; }
std::string cartellaArchivio() { return cartellaDati() + "/Archivio"; }
std::string cartellaProgrammaProva() { return radice + "/programma"; }

void proteggi(const std::string& percorso) {
    if (salvati().count(percorso) == 0) salvati()[percorso] = contenuto(percorso);
}

void rimuoviDopo(const std::string& percorso) { daRimuovere().push_back(percorso); }

void rimuoviNuovi(const std::string& cartella) {
    if (osservate().count(cartella) != 0) return;
    const auto lasciato = elenchiLasciati().find(cartella);
    if (lasciato != elenchiLasciati().end() && assestata(lasciato->second.stato) &&
        impronta(cartella) == lasciato->second.stato) {
        Elenco noto = lasciato->second;
        noto.assestato = true;
        osservate()[cartella] = noto;
        return;
    }
    osservate()[cartella] = elenca(cartella);
}

std::string cartellaCommessaDiProva() { return cartellaArchivio() + "/2014/2014_1"; }
std::string marcaDiProva() { return "Marche/" + idMarca; }

void scrivi(const std::string& percorso, const std::string& dati) {
    proteggi(percorso);
    scriviTutto(percorso, dati);
}

}  // namespace fuzz
