// The 3,000-mark job of the set "commessa-3000" saved through the job
// window's road (Commessa::salvaConVersioni, three marks changed) while
// another process writes steadily to the same file system, against the same
// save on a quiet disk: the save makes durable what it wrote, not what the
// other process wrote, so the load may cost it at most three times as much.
// The quiet save against a plain copy of the job folder followed by a flush
// of the copied files (at most twice). And, side by side under the same
// load, the two ways to make a fresh copy of the job folder durable: a flush
// of the whole file system, and a flush of the copy's own files, which say
// what the file system can give where the first line misses.
//
// The other process writes 2 GB into one file beside the data sets, again
// and again, as `dd` would; it starts before each timed run that wants it
// and has two seconds to fill the system's cache, and it is stopped, its
// file removed and the disk flushed, untimed, after that run. The saves run
// on a working copy of the set, started without windows.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/durevole.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/RimozioneDifferita.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using banco::Ambiente;
using banco::richiedi;

const char* const insieme = "commessa-3000";
const char* const nomeCommessa = "Commessa di 3000 marche";
const long long megabyteScritti = 2048;

struct Lavoro {
    classTotale* t = nullptr;  // never freed, as in the program
    std::unique_ptr<Commessa> commessa;
    std::string cartellaDati;
    std::string cartellaCommessa;
    std::string copia;  // the plain copy of the job folder, made afresh
    int modifiche = 0;
    // The other process, and what it writes.
    pid_t scrittore = -1;
    std::string fileCarico;
    std::vector<char> blocco;
} lavoro;

// ---------------------------------------------------------------- the load

// Flushes the whole file system that holds the path: after the load, so
// that a quiet run finds a quiet disk; timed, as the first way of the last
// line.
void sincronizzaTutto(const std::string& percorso) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    richiedi(fd >= 0, "cannot open " + percorso);
    const bool fatto = syncfs(fd) == 0;
    ::close(fd);
    richiedi(fatto, "cannot flush the file system of " + percorso);
}

void fermaScrittore() {
    if (lavoro.scrittore > 0) {
        kill(lavoro.scrittore, SIGKILL);
        waitpid(lavoro.scrittore, nullptr, 0);
        lavoro.scrittore = -1;
    }
    // Its data, not written yet, goes with the file.
    fs::remove(lavoro.fileCarico);
    sincronizzaTutto(lavoro.cartellaDati);
}

// Another process writing 2 GB into one file again and again, as fast as
// the system takes it, from now until fermaScrittore (or the runner's end).
void avviaScrittore() {
    fermaScrittore();
    const pid_t figlio = fork();
    richiedi(figlio >= 0, "cannot start the writing process");
    if (figlio == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            const int fd = ::open(lavoro.fileCarico.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) _exit(1);
            for (long long m = 0; m < megabyteScritti; ++m)
                if (::write(fd, lavoro.blocco.data(), lavoro.blocco.size()) < 0) _exit(1);
            ::close(fd);
        }
    }
    lavoro.scrittore = figlio;
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

// Runs `fare`, stopping the other process if it throws: a failed line must
// not leave the disk busy under the lines after it.
template <class Fare>
void sottoCarico(Fare fare) {
    try {
        fare();
    } catch (...) {
        fermaScrittore();
        throw;
    }
}

// ---------------------------------------------------------------- the work

void prepara(const Ambiente& ambiente, const std::string& cartella) {
    if (lavoro.t != nullptr) return;
    lavoro.cartellaDati = ambiente.cartellaDati;
    lavoro.fileCarico = ambiente.cartellaDati + "/carico-di-un-altro-programma";
    lavoro.blocco.assign(1 << 20, 'x');
    // Only the current year: the large job, its versions, what its year holds.
    const std::string copiaDati = ambiente.cartellaDati + "/salvataggio-sotto-carico";
    banco::copiaDiLavoro(cartella, copiaDati, true);
    setenv("XDG_DATA_HOME", copiaDati.c_str(), 1);
    lavoro.t = new classTotale();
    totale = lavoro.t;
    richiedi(lavoro.t->inizializza(), "the start-up handed over to the launcher");
    const ListaCommessa& lista = *lavoro.t->listaCommessa;
    for (int y = 0; y < lista.numeroAnni() && !lavoro.commessa; ++y)
        for (int k = 0; k < lista.numeroNomi(y) && !lavoro.commessa; ++k)
            if (lista.getNomeCommessa(y, k) == nomeCommessa)
                lavoro.commessa = lavoro.t->listaCommessa->caricaCommessa(y, k);
    richiedi(lavoro.commessa && lavoro.commessa->numeroMarche() == 3000, "the large job was not read");
    lavoro.cartellaCommessa =
        lavoro.t->gestoreXML->getCartellaArchivio() + lavoro.commessa->getCartellaRelativa();
    lavoro.copia = copiaDati + "/copia-commessa";
    lavoro.t->gestoreMessaggi->svuota();
}

std::string dimensione(const Ambiente&, const std::string&) {
    long file = 0;
    long cartelle = 0;
    std::uintmax_t byte = 0;
    for (const auto& v : fs::recursive_directory_iterator(lavoro.cartellaCommessa)) {
        if (v.is_directory()) ++cartelle;
        if (!v.is_regular_file()) continue;
        ++file;
        byte += v.file_size();
    }
    return std::to_string(lavoro.commessa->numeroMarche()) + " marks; job folder " + std::to_string(file) +
           " files, " + std::to_string(cartelle) + " folders, " + std::to_string(byte / 1024) + " KB";
}

// The job window's save road, with three marks renamed as a user does
// between two saves.
void salva() {
    totale = lavoro.t;
    Commessa& c = *lavoro.commessa;
    for (int i = 0; i < 3; ++i)
        c.marche->elemento((lavoro.modifiche * 3 + i) % c.numeroMarche())
            ->setNome("S" + std::to_string(lavoro.modifiche) + "." + std::to_string(i));
    ++lavoro.modifiche;
    c.salvata = false;
    richiedi(c.salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata,
             "the job was not saved");
    lavoro.t->gestoreMessaggi->svuota();
}

// Before a save: the versions a road trimmed are gone (a user saves
// minutes apart), the old plain copy too.
void quieto() {
    os::attendiRimozioni();
    fs::remove_all(lavoro.copia);
}

void copiaSemplice() { fs::copy(lavoro.cartellaCommessa, lavoro.copia, fs::copy_options::recursive); }

// Each file and folder of the copy flushed on its own, several at a time,
// as the save flushes its own.
void sincronizzaCopia() { banco::sincronizzaOgniVoce(lavoro.copia); }

}  // namespace

BANCO_REGISTRA(salvataggioSottoCarico) {
    using namespace banco;

    Misura carico;
    carico.nome = "large job: the save road while another process writes 2 GB again and again to the same disk "
                  "(3,000 marks)";
    carico.insieme = insieme;
    carico.prepara = prepara;
    carico.dimensione = dimensione;
    carico.primaProva = [] {
        quieto();
        avviaScrittore();
    };
    carico.prova = [](const Ambiente&, const std::string&) { sottoCarico(salva); };
    carico.quiete = fermaScrittore;
    carico.primaRiferimento = quieto;
    carico.riferimento = [](const Ambiente&, const std::string&) { salva(); };
    carico.descrizioneRiferimento = "the same save on a quiet disk";
    carico.rapportoMassimo = 3;
    carico.ripetizioni = 3;
    aggiungi(carico);

    Misura quieta;
    quieta.nome = "large job: the save road on a quiet disk (3,000 marks)";
    quieta.insieme = insieme;
    quieta.prepara = prepara;
    quieta.dimensione = dimensione;
    quieta.primaProva = quieto;
    quieta.prova = [](const Ambiente&, const std::string&) { salva(); };
    quieta.primaRiferimento = quieto;
    quieta.riferimento = [](const Ambiente&, const std::string&) {
        copiaSemplice();
        sincronizzaCopia();
    };
    quieta.descrizioneRiferimento = "a plain copy of the job folder, then each copied file flushed";
    quieta.rapportoMassimo = 2;
    quieta.ripetizioni = 3;
    aggiungi(quieta);

    // What the disk gives: a fresh copy of the job folder (made untimed
    // before the load starts) made durable under the load, by one flush of
    // the whole file system, against a flush of its own files.
    Misura modi;
    modi.nome = "disk under load: a fresh copy of the large job's folder made durable by a flush of the whole "
                "file system (syncfs)";
    modi.insieme = insieme;
    modi.prepara = prepara;
    modi.dimensione = dimensione;
    modi.primaProva = [] {
        quieto();
        copiaSemplice();
        avviaScrittore();
    };
    modi.prova = [](const Ambiente&, const std::string&) {
        sottoCarico([] { sincronizzaTutto(lavoro.copia); });
    };
    modi.quiete = fermaScrittore;
    modi.primaRiferimento = modi.primaProva;
    modi.riferimento = [](const Ambiente&, const std::string&) { sottoCarico(sincronizzaCopia); };
    modi.quieteRiferimento = fermaScrittore;
    modi.descrizioneRiferimento = "the copy's own files and folders flushed, under the same load";
    modi.ripetizioni = 3;
    aggiungi(modi);
}
