// The backup of the four data folders and their restore from it, on a
// working copy of the standard data set, each against a plain copy of the
// same folders (`cp -a`, which neither checks nor flushes what it copied).
// The backup copies every listed item into a dated folder of its own,
// checks each copy and flushes the whole to disk before it gives it its
// name; the restore builds the folders from the backup beside the data,
// flushes them, puts them in place under its journal and removes the data
// it set aside: at most three times the plain copy each.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

classTotale* avviato = nullptr;
std::string lavoro;       // the working copy
std::string destinazione; // where the backups go
std::string copie;        // where the plain copies go

// Started on a working copy of the whole set, with a folder for the backups.
void prepara(const Ambiente& ambiente, const std::string& insieme) {
    lavoro = ambiente.cartellaDati + "/cartelle-dati";
    copiaDiLavoro(insieme, lavoro, false);
    setenv("XDG_DATA_HOME", lavoro.c_str(), 1);
    avviato = new classTotale();  // never freed, as in the program
    totale = avviato;
    richiedi(avviato->inizializza(), "the start-up handed over to the launcher");
    avviato->gestoreMessaggi->svuota();
    destinazione = lavoro + "/chiavetta";
    copie = lavoro + "/copie";
    fs::create_directories(destinazione);
}

// `cp -a` of each folder into `dove`, as a user would copy them by hand.
void copiaConCp(const std::vector<std::string>& cartelle, const std::string& dove) {
    fs::remove_all(dove);
    fs::create_directories(dove);
    for (const std::string& cartella : cartelle) {
        const pid_t figlio = fork();
        richiedi(figlio >= 0, "cp could not be started");
        if (figlio == 0) {
            execlp("cp", "cp", "-a", cartella.c_str(), dove.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int stato = 0;
        while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
        }
        richiedi(WIFEXITED(stato) && WEXITSTATUS(stato) == 0, "cp -a " + cartella + " failed");
    }
}

std::vector<std::string> cartelleDati() {
    std::vector<std::string> cartelle;
    for (const gestoreCartella* g : gestoreCartella::gestoriInOrdine(avviato)) cartelle.push_back(g->percorsoCartella);
    return cartelle;
}

std::vector<std::string> cartelleBackup() {
    std::vector<std::string> cartelle;
    for (const gestoreCartella* g : gestoreCartella::gestoriInOrdine(avviato))
        cartelle.push_back(gestoreCartella::cartellaBackup(destinazione) + "/" + g->nome);
    return cartelle;
}

std::string dimensione(const std::vector<std::string>& cartelle) {
    std::uintmax_t byte = 0;
    long file = 0;
    for (const std::string& cartella : cartelle)
        for (const auto& v : fs::recursive_directory_iterator(cartella))
            if (v.is_regular_file()) {
                byte += v.file_size();
                ++file;
            }
    return "the four data folders, " + std::to_string(file) + " files, " + std::to_string(byte >> 20) + " MiB";
}

void esporta() {
    richiedi(gestoreCartella::esportaTutti(avviato, destinazione), "the backup failed");
    avviato->gestoreMessaggi->svuota();
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(cartelleDati) {
    using namespace banco;

    Misura backup;
    backup.nome = "data folders: backup of all four (gestoreCartella::esportaTutti)";
    backup.insieme = insiemeStandard;
    backup.prepara = prepara;
    backup.dimensione = [](const Ambiente&, const std::string&) { return dimensione(cartelleDati()); };
    backup.primaProva = [] { fs::remove_all(gestoreCartella::cartellaBackup(destinazione)); };
    backup.prova = [](const Ambiente&, const std::string&) { esporta(); };
    backup.descrizioneRiferimento = "cp -a of the same four folders";
    backup.riferimento = [](const Ambiente&, const std::string&) { copiaConCp(cartelleDati(), copie); };
    backup.rapportoMassimo = 3;
    backup.ripetizioni = 5;
    aggiungi(backup);

    Misura ripristino;
    ripristino.nome = "data folders: restore of all four from a backup (gestoreCartella::importaTutti)";
    ripristino.insieme = insiemeStandard;
    ripristino.prepara = [](const Ambiente& ambiente, const std::string& insieme) {
        prepara(ambiente, insieme);
        esporta();
    };
    ripristino.dimensione = [](const Ambiente&, const std::string&) { return dimensione(cartelleBackup()); };
    ripristino.prova = [](const Ambiente&, const std::string&) {
        richiedi(gestoreCartella::importaTutti(avviato, gestoreCartella::cartellaBackup(destinazione)),
                 "the restore failed");
        avviato->gestoreMessaggi->svuota();
    };
    ripristino.descrizioneRiferimento = "cp -a of the backup's four folders";
    ripristino.riferimento = [](const Ambiente&, const std::string&) { copiaConCp(cartelleBackup(), copie); };
    ripristino.rapportoMassimo = 3;
    ripristino.ripetizioni = 5;
    aggiungi(ripristino);
}
