// Backups cut short, and the user's own files beside the program's. Every
// start here is the program's start as main.cpp makes it (avviaProgramma,
// its dialogs answered and recorded), in a child process over the data
// folder; so is every backup killed half-way (SIGKILL at one step after
// another of the file layer).
//  - A backup killed at any step leaves the data folders as they were; the
//    start after it shows what a start shows and nothing more, and the next
//    backup stands whole, with nothing of the cut one left beside it.
//  - A file of the user's whose name looks like a temporary file of the
//    program's is kept by a start and carried by a backup, a restore and a
//    move; only what the program recorded as its own is cleared.
//  - A name a restore could not put back refuses the backup before anything
//    is copied, naming the file.
//  - A backup cut on one day is cleared by a backup of a later day.
//  - The suppliers' staging ledger that cannot be read is named, never
//    rewritten nor removed, and what it noted stays.

#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreCartella.h"
#include "gui/AvvioProgramma.h"
#include "platform/os/Guasti.h"
#include "platform/os/Sistema.h"
#include "platform/ui/ProvaUi.h"
#include "suppliers/Fornitore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;

// The user's hidden files that look like temporary files of the program's,
// at the top of the data folder and of the folders named in the table.
struct FileDellUtente {
    const char* relativo;  // below the data folder
    bool nelBackup;        // in a managed folder, which a backup carries
};
const FileDellUtente fileDellUtente[] = {
    {".bozza~abc123", false},
    {"ZuvidiVA/.bozza~abc123", true},
    {"ZuvidiVA/Fornitori/.bozza~abc123", true},
    {"Moduli/.bozza~abc123", true},
    {"ReportCommesse/.appunti.txt~Zz9Yy8", true},
};

class BackupEFileDellUtente : public prova::ConDatiTemporanei {
protected:
    std::string dati() const { return tmp.sotto("Ferrolan"); }
    std::string destinazione() const { return tmp.sotto("chiavetta"); }

    // Runs `lavoro` in a child over a program started as the core object's
    // start-up makes it; true when it returned true, false when it returned
    // false; `ucciso` tells a SIGKILL.
    static bool inFiglio(const std::function<bool(classTotale&)>& lavoro, bool* ucciso = nullptr) {
        std::cout.flush();
        const pid_t figlio = fork();
        if (figlio == 0) {
            classTotale* t = new classTotale();  // never freed, like the program's
            totale = t;
            _exit(t->inizializza() && lavoro(*t) ? 0 : 1);
        }
        int stato = 0;
        while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
        }
        if (ucciso != nullptr) *ucciso = WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
        return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    }

    // The program's start as main.cpp makes it, in a child: how it ended
    // ("finestra", "rifiutato", ...) and then every message box it showed,
    // one after a "* "; then what `poi` writes, run on the started program.
    std::string avvioComeMain(const std::function<std::string(classTotale&)>& poi = nullptr) {
        const std::string uscita = tmp.sotto("avvio.txt");
        fs::remove(uscita);
        std::cout.flush();
        const pid_t figlio = fork();
        if (figlio == 0) {
            ui::prova::DialoghiRegistrati dialoghi;
            const EsitoAvvio esito = avviaProgramma("");
            std::string testo = esito == EsitoAvvio::finestra     ? "finestra\n"
                                : esito == EsitoAvvio::rifiutato ? "rifiutato\n"
                                                                 : "lanciatore\n";
            for (const ui::prova::DomandaRegistrata& d : dialoghi.domande) testo += "* " + d.testo + "\n";
            if (poi && totale != nullptr) testo += "-- poi\n" + poi(*totale);
            prova::scriviFile(uscita, testo);
            _exit(0);
        }
        int stato = 0;
        while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "the start did not end normally";
        return prova::esiste(uscita) ? prova::leggiFile(uscita) : "<nulla>";
    }

    // Every file and folder below `cartella` with its bytes, but the logs and
    // the lock files, which each start writes anew.
    static Albero albero(const std::string& cartella) {
        Albero voci;
        if (!fs::exists(cartella)) return voci;
        for (const auto& v : fs::recursive_directory_iterator(cartella)) {
            const std::string nome = v.path().filename().string();
            if (nome.rfind("gestoreFile", 0) == 0 || nome == "logBackup.txt" || nome == ".ferrolan.lock") continue;
            voci[fs::relative(v.path(), cartella).generic_string()] =
                v.is_symlink() ? "<collegamento>" : v.is_directory() ? "<cartella>" : prova::leggiFile(v.path().string());
        }
        return voci;
    }

    // The backup a clean run makes of the data folders as they are now.
    Albero backupDiRiferimento() {
        const std::string riferimento = tmp.sotto("riferimento");
        fs::remove_all(riferimento);
        fs::create_directories(riferimento);
        EXPECT_TRUE(inFiglio([&](classTotale& t) { return gestoreCartella::esportaTutti(&t, riferimento); }));
        return albero(gestoreCartella::cartellaBackup(riferimento));
    }

    void scriviFileDellUtente() const {
        for (const FileDellUtente& f : fileDellUtente) prova::scriviFile(dati() + "/" + f.relativo, "dell'utente");
    }
    void fileDellUtenteIntatti(const std::string& dove) const {
        for (const FileDellUtente& f : fileDellUtente) {
            const std::string percorso = dati() + "/" + f.relativo;
            EXPECT_TRUE(prova::esiste(percorso) && prova::leggiFile(percorso) == "dell'utente") << dove << ": " << percorso;
        }
    }

    std::string traduci(const char* chiave) {
        std::string testo;
        inFiglio([&](classTotale& t) {
            prova::scriviFile(tmp.sotto("chiave.txt"), t.gestoreLingua->traduci(chiave));
            return true;
        });
        return prova::leggiFile(tmp.sotto("chiave.txt"));
    }
};

// A backup killed at every step of it: the start after each kill runs as
// the first clean start did (the same messages, nothing told of the backup,
// the data folders byte for byte as they were, the user's files that look
// like temporary files of the program's included), and the backup made
// next stands whole, with nothing of the cut one left in the destination.
TEST_F(BackupEFileDellUtente, UnBackupInterrottoAOgniPassoESeguitoDaUnAvvio) {
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    scriviFileDellUtente();
    const std::string pulito = avvioComeMain();
    ASSERT_EQ(pulito.rfind("finestra\n", 0), 0u) << pulito;
    const Albero prima = albero(dati());
    const Albero riferimento = backupDiRiferimento();
    const std::string dest = destinazione();
    const std::string oggi = fs::path(gestoreCartella::cartellaBackup(dest)).filename().string();
    const auto backup = [&](classTotale& t) { return gestoreCartella::esportaTutti(&t, dest); };

    int uccisi = 0;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("backup killed at step " + std::to_string(passo));
        fs::remove_all(dest);
        fs::create_directories(dest);
        bool ucciso = false;
        const bool riuscito = inFiglio(
            [&](classTotale& t) {
                os::guasti::SenzaDisco senzaFlush;  // a process sees the same without the flushes
                os::guasti::interrompiAlPasso(passo);
                return backup(t);
            },
            &ucciso);
        if (!ucciso) {
            EXPECT_TRUE(riuscito);
            break;
        }
        ++uccisi;
        // Killed once it had its dated name and had lost its mark, the
        // backup stood: today's is made, and another is refused.
        const bool stava = prova::esiste(dest + "/" + oggi) &&
                           !prova::esiste(dest + "/" + oggi + "/" + gestoreCartella::marcaIncompleta);
        const std::string avvio = avvioComeMain([&](classTotale& t) {
            if (stava) return std::string("backup fatto\n");
            const bool fatto = backup(t);
            std::string testo = fatto ? "backup fatto\n" : "backup rifiutato\n";
            for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
                testo += "* " + t.gestoreMessaggi->getTesto(i) + "\n";
            return testo;
        });
        EXPECT_EQ(avvio, pulito + "-- poi\nbackup fatto\n");
        // The data as they were, the backup's destination holding today's
        // backup alone, whole.
        Albero ora = albero(dati());
        EXPECT_EQ(prova::differenze(prima, ora), std::vector<std::string>{});
        std::vector<std::string> nellaDestinazione;
        for (const auto& v : fs::directory_iterator(dest)) nellaDestinazione.push_back(v.path().filename().string());
        EXPECT_EQ(nellaDestinazione, std::vector<std::string>{oggi});
        EXPECT_FALSE(prova::esiste(dest + "/" + oggi + "/" + gestoreCartella::marcaIncompleta));
        EXPECT_EQ(prova::differenze(riferimento, albero(dest + "/" + oggi)), std::vector<std::string>{});
        if (HasFailure()) break;
    }
    EXPECT_GT(uccisi, 20);
}

// A backup killed while it clears the work folder a backup cut earlier
// today left, at every step of that clearing, each followed by another
// killed at every step of its own clearing: the work folder's marker goes
// after all it holds, so each next try knows what is left for its own work
// (marked, or empty), and the backup after them runs, the destination
// holding today's backup alone, whole.
TEST_F(BackupEFileDellUtente, UnaPuliziaInterrottaDueVolteNonFermaIlBackup) {
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    const std::string pulito = avvioComeMain();
    ASSERT_EQ(pulito.rfind("finestra\n", 0), 0u) << pulito;
    const Albero riferimento = backupDiRiferimento();
    const std::string dest = destinazione();
    const std::string oggi = gestoreCartella::cartellaBackup(dest);
    const std::string lavoro = oggi + gestoreCartella::suffissoIncompleto;
    const std::string marca = lavoro + "/" + gestoreCartella::marcaIncompleta;
    const std::string stati = tmp.sotto("stati");
    const auto salva = [&](const std::string& nome) {
        fs::remove_all(stati + "/" + nome);
        fs::create_directories(stati);
        fs::copy(dest, stati + "/" + nome, fs::copy_options::recursive);
    };
    const auto rimetti = [&](const std::string& nome) {
        fs::remove_all(dest);
        fs::copy(stati + "/" + nome, dest, fs::copy_options::recursive);
    };
    // What a backup cut as it copied left; its marker says so (the one a
    // new try writes says otherwise).
    prova::scriviFile(marca, "tagliato");
    prova::scriviFile(lavoro + "/dati/Archivio/2026/mezza.xml", "mezza copia");
    prova::scriviFile(lavoro + "/dati/logo.jpg", "logo");
    fs::create_directories(lavoro + "/ZuvidiVA");
    salva("tagliato");
    // A backup killed at `passo`; false when it was not, or when its
    // clearing was over before the kill (its own marker written).
    const auto uccisoNellaPulizia = [&](int passo) {
        bool ucciso = false;
        inFiglio(
            [&](classTotale& t) {
                os::guasti::SenzaDisco senzaFlush;  // a process sees the same without the flushes
                os::guasti::interrompiAlPasso(passo);
                return gestoreCartella::esportaTutti(&t, dest);
            },
            &ucciso);
        return ucciso && !prova::esiste(oggi) && !(prova::esiste(marca) && prova::leggiFile(marca) != "tagliato");
    };
    const prova::UccisioniNellaPulizia conti = prova::uccisoDueVolteNellaPulizia(salva, rimetti, uccisoNellaPulizia, [&] {
        const std::string avvio = avvioComeMain([&](classTotale& t) {
            std::string testo = gestoreCartella::esportaTutti(&t, dest) ? "backup fatto\n" : "backup rifiutato\n";
            for (std::size_t k = 0; k < t.gestoreMessaggi->numeroMessaggi(); ++k)
                testo += "* " + t.gestoreMessaggi->getTesto(k) + "\n";
            return testo;
        });
        EXPECT_EQ(avvio, pulito + "-- poi\nbackup fatto\n");
        std::vector<std::string> nellaDestinazione;
        for (const auto& v : fs::directory_iterator(dest)) nellaDestinazione.push_back(v.path().filename().string());
        EXPECT_EQ(nellaDestinazione, std::vector<std::string>{fs::path(oggi).filename().string()});
        EXPECT_FALSE(prova::esiste(oggi + "/" + gestoreCartella::marcaIncompleta));
        EXPECT_EQ(prova::differenze(riferimento, albero(oggi)), std::vector<std::string>{});
    });
    // The clearing itself was cut, at each of its steps, each time.
    EXPECT_GE(conti.prime, 8);
    EXPECT_GE(conti.seconde, 4 * conti.prime);
}

// The user's hidden files whose names look like temporary files of the
// program's, at the top of the data folder, of ZuvidiVA, ZuvidiVA/Fornitori,
// Moduli and ReportCommesse: kept by a start, carried by a backup, put back
// by a restore, carried by a move. A temporary file the program recorded as
// its own beside them is cleared by the start and carried by none.
TEST_F(BackupEFileDellUtente, IFileDellUtenteCheSembranoTemporaneiRestanoEViaggiano) {
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    scriviFileDellUtente();
    const std::string proprio = dati() + "/ZuvidiVA/.logBackup.txt~Qw12Er";
    prova::scriviTemporaneoLasciato(proprio, "scrittura interrotta");
    const std::string avvio = avvioComeMain();
    EXPECT_EQ(avvio.rfind("finestra\n", 0), 0u) << avvio;
    fileDellUtenteIntatti("after a start");
    EXPECT_FALSE(prova::esiste(proprio));

    const std::string dest = destinazione();
    fs::create_directories(dest);
    prova::scriviTemporaneoLasciato(dati() + "/Moduli/.modulo.doc~As34Df", "scrittura interrotta");
    const std::string esito = avvioComeMain([&](classTotale& t) {
        std::string testo;
        // Backed up, the user's files taken away, restored.
        testo += gestoreCartella::esportaTutti(&t, dest) ? "backup\n" : "backup rifiutato\n";
        for (const FileDellUtente& f : fileDellUtente)
            if (f.nelBackup) fs::remove(dati() + "/" + f.relativo);
        testo += gestoreCartella::importaTutti(&t, gestoreCartella::cartellaBackup(dest)) ? "ripristino\n"
                                                                                          : "ripristino rifiutato\n";
        return testo;
    });
    EXPECT_NE(esito.find("-- poi\nbackup\nripristino\n"), std::string::npos) << esito;
    const std::string backup = gestoreCartella::cartellaBackup(dest);
    for (const FileDellUtente& f : fileDellUtente)
        if (f.nelBackup) {
            EXPECT_EQ(prova::leggiFile(backup + "/" + f.relativo), "dell'utente") << f.relativo;
        }
    EXPECT_FALSE(prova::esiste(backup + "/Moduli/.modulo.doc~As34Df"));
    fileDellUtenteIntatti("after a restore");

    // Moved, each folder that holds one carries it to its new place.
    const std::string altrove = tmp.sotto("altrove");
    fs::create_directories(altrove);
    const std::string spostato = avvioComeMain([&](classTotale& t) {
        std::string testo;
        for (gestoreCartella* g : {t.gestoreCartellaZuvidiVA, t.gestoreCartellaModuli, t.gestoreCartellaReportCommesse})
            testo += g->spostaCartella(altrove) ? g->nome + " spostata\n" : g->nome + " non spostata\n";
        return testo;
    });
    EXPECT_NE(spostato.find("ZuvidiVA spostata\nModuli spostata\nReportCommesse spostata\n"), std::string::npos)
        << spostato;
    for (const FileDellUtente& f : fileDellUtente)
        if (f.nelBackup) {
            EXPECT_EQ(prova::leggiFile(altrove + "/" + f.relativo), "dell'utente") << f.relativo;
        }
    EXPECT_EQ(prova::leggiFile(dati() + "/.bozza~abc123"), "dell'utente");
    EXPECT_FALSE(prova::esiste(altrove + "/Moduli/.modulo.doc~As34Df"));
}

// A name a restore's journal could not hold (a line feed, a carriage return
// or a tab) at the top of each managed folder, or among the archive's
// entries, which a restore takes one by one: the backup refuses before it
// copies anything, naming the file ('?' for the character), and nothing is
// made in the destination. Deeper down, such a name travels whole: the
// restore renames the folder that holds it.
TEST_F(BackupEFileDellUtente, UnNomeCheIlRipristinoNonRimetterebbeFermaIlBackup) {
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    const std::string chiave = traduci("NOME_NON_RIPRISTINABILE");
    struct Caso {
        const char* cartella;
        std::string nome;
    };
    const std::vector<Caso> casi = {
        {"ZuvidiVA", "nota\nriga.txt"},     {"Moduli", "modulo\r.doc"},
        {"ReportCommesse", "elenco\t1.pdf"}, {"ZuvidiVA", "cartella\ncon a capo"},
        {"dati/Archivio", "copia\t.itsl"},
    };
    const std::string dest = destinazione();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.cartella) + "/" + c.nome);
        fs::remove_all(dest);
        fs::create_directories(dest);
        const std::string percorso = dati() + "/" + c.cartella + "/" + c.nome;
        if (c.nome.find("cartella") == 0) prova::scriviFile(percorso + "/dentro.txt", "x");
        else prova::scriviFile(percorso, "x");
        const std::string esito = avvioComeMain([&](classTotale& t) {
            std::string testo = gestoreCartella::esportaTutti(&t, dest) ? "backup fatto\n" : "backup rifiutato\n";
            for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
                testo += "* " + t.gestoreMessaggi->getTesto(i) + "\n";
            return testo;
        });
        std::string mostrato = percorso;
        for (char& ch : mostrato)
            if (ch == '\n' || ch == '\r' || ch == '\t') ch = '?';
        EXPECT_NE(esito.find("-- poi\nbackup rifiutato\n* " + chiave + "\n" + mostrato + "\n"), std::string::npos)
            << esito;
        EXPECT_TRUE(fs::is_empty(dest));
        fs::remove_all(percorso);
        if (HasFailure()) break;
    }
    // Deeper down, backed up and restored whole.
    const std::string profondo = dati() + "/ZuvidiVA/Fornitori/nota\nriga.txt";
    prova::scriviFile(profondo, "profondo");
    fs::remove_all(dest);
    fs::create_directories(dest);
    const std::string esito = avvioComeMain([&](classTotale& t) {
        std::string testo = gestoreCartella::esportaTutti(&t, dest) ? "backup\n" : "backup rifiutato\n";
        fs::remove(profondo);
        testo += gestoreCartella::importaTutti(&t, gestoreCartella::cartellaBackup(dest)) ? "ripristino\n"
                                                                                          : "ripristino rifiutato\n";
        return testo;
    });
    EXPECT_NE(esito.find("-- poi\nbackup\nripristino\n"), std::string::npos) << esito;
    EXPECT_EQ(prova::leggiFile(profondo), "profondo");
}

// A backup killed on one day leaves its work folder under that day's name,
// and one killed once it had its dated name leaves that folder marked: the
// backup of a later day clears both, as their marker says, and stands. A
// folder of the user's of such a name, without the marker, stays.
TEST_F(BackupEFileDellUtente, UnBackupInterrottoIeriLoTogliIlBackupDiOggi) {
    // Prepared, then started as the user starts it (the windows make the
    // forms' folders).
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    avvioComeMain();
    const Albero riferimento = backupDiRiferimento();
    const std::string dest = destinazione();
    fs::create_directories(dest);
    const std::string oggi = gestoreCartella::cartellaBackup(dest);
    const std::string ieri = dest + "/" + dataCompatta(std::time(nullptr) - 86400) + "_backupFerrolan";
    const std::string altroGiorno = dest + "/" + dataCompatta(std::time(nullptr) - 3 * 86400) + "_backupFerrolan";
    // Killed half-way through its copies, yesterday.
    bool ucciso = false;
    inFiglio(
        [&](classTotale& t) {
            os::guasti::interrompiAlPasso(40);
            return gestoreCartella::esportaTutti(&t, dest);
        },
        &ucciso);
    ASSERT_TRUE(ucciso);
    ASSERT_TRUE(prova::esiste(oggi + gestoreCartella::suffissoIncompleto + "/" + gestoreCartella::marcaIncompleta));
    fs::rename(oggi + gestoreCartella::suffissoIncompleto, ieri + gestoreCartella::suffissoIncompleto);
    // Killed after it took its dated name, three days ago.
    ASSERT_TRUE(inFiglio([&](classTotale& t) { return gestoreCartella::esportaTutti(&t, dest); }));
    prova::scriviFile(oggi + "/" + gestoreCartella::marcaIncompleta, "incompleto");
    fs::rename(oggi, altroGiorno);
    // The user's own.
    const std::string dellUtente = dest + "/20200101_backupFerrolan_incompleto";
    prova::scriviFile(dellUtente + "/mio.txt", "mio");

    const std::string esito = avvioComeMain([&](classTotale& t) {
        std::string testo = gestoreCartella::esportaTutti(&t, dest) ? "backup fatto\n" : "backup rifiutato\n";
        for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
            testo += "* " + t.gestoreMessaggi->getTesto(i) + "\n";
        return testo;
    });
    EXPECT_NE(esito.find("-- poi\nbackup fatto\n"), std::string::npos) << esito;
    EXPECT_EQ(esito.find("\n* "), std::string::npos) << esito;
    std::vector<std::string> restano;
    for (const auto& v : fs::directory_iterator(dest)) restano.push_back(v.path().filename().string());
    std::sort(restano.begin(), restano.end());
    EXPECT_EQ(restano, (std::vector<std::string>{"20200101_backupFerrolan_incompleto", fs::path(oggi).filename().string()}));
    EXPECT_EQ(prova::leggiFile(dellUtente + "/mio.txt"), "mio");
    EXPECT_EQ(prova::differenze(riferimento, albero(oggi)), std::vector<std::string>{});
}

// The suppliers' staging ledger that cannot be read (text the program did
// not write, a line not of its form, a folder in its place): each start
// names it, leaves it byte for byte as it was, and leaves the upload it
// noted where it waits; an upload noted meanwhile does not overwrite it.
// Once it can be read again, the next start clears the upload and the
// ledger.
TEST_F(BackupEFileDellUtente, UnRegistroInAttesaIlleggibileNonVieneToccato) {
    std::string registro;
    std::string cartellaTmp;
    ASSERT_TRUE(inFiglio([&](classTotale& t) {
        prova::scriviFile(tmp.sotto("percorsi.txt"), registroFornitoriInAttesa(&t) + "\n" +
                                                         cartelleFornitori(&t).cartellaTmp());
        return true;
    }));
    {
        const std::string percorsi = prova::leggiFile(tmp.sotto("percorsi.txt"));
        registro = percorsi.substr(0, percorsi.find('\n'));
        cartellaTmp = percorsi.substr(percorsi.find('\n') + 1);
    }
    const std::string chiave = traduci("REGISTRO_IN_ATTESA_ILLEGGIBILE");
    const std::string caricato = cartellaTmp + "offerta.pdf";
    struct Caso {
        const char* nome;
        std::function<void()> rovina;
    };
    const std::vector<Caso> casi = {
        {"control characters", [&] { prova::scriviFile(registro, std::string("12 1700000000 offerta.pdf\r\n\x01\x02", 30)); }},
        {"a line not of its form", [&] { prova::scriviFile(registro, "12 1700000000 offerta.pdf\r\nqualcosa\r\n"); }},
        {"a folder", [&] { fs::create_directories(registro + "/dentro"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(registro);
        prova::scriviFile(caricato, "offerta");
        c.rovina();
        const Albero registroPrima = fs::is_directory(registro) ? albero(registro) : Albero{{"", prova::leggiFile(registro)}};
        const auto registroOra = [&] {
            return fs::is_directory(registro) ? albero(registro) : Albero{{"", prova::leggiFile(registro)}};
        };
        const std::string esito = avvioComeMain([&](classTotale& t) {
            // Another upload noted while the ledger cannot be read.
            prova::scriviFile(cartellaTmp + "listino.pdf", "listino");
            annotaInAttesa(registroFornitoriInAttesa(&t), cartellaTmp, "listino.pdf");
            return std::string();
        });
        EXPECT_NE(esito.find("* " + chiave + "\n" + registro + "\n"), std::string::npos) << esito;
        EXPECT_EQ(registroOra(), registroPrima);
        EXPECT_EQ(prova::leggiFile(caricato), "offerta");
        EXPECT_EQ(prova::leggiFile(cartellaTmp + "listino.pdf"), "listino");
        fs::remove(cartellaTmp + "listino.pdf");
        if (HasFailure()) break;
    }
    // Mended, as the program writes it: the upload it notes goes.
    fs::remove_all(registro);
    const std::string riga = std::to_string(fs::file_size(caricato)) + " " +
                             std::to_string(static_cast<long long>(os::dataModifica(caricato))) + " offerta.pdf\r\n";
    prova::scriviFile(registro, riga);
    const std::string esito = avvioComeMain();
    EXPECT_EQ(esito.find(chiave), std::string::npos) << esito;
    EXPECT_FALSE(prova::esiste(caricato));
    EXPECT_FALSE(prova::esiste(registro));
}

// On a file system without anonymous files or marks on files, every
// temporary file is named from its start and recorded in the data folder's
// record first: a save killed at any step leaves, after the next start,
// nothing of its temporary files nor of the record, and the user's file
// that looks like one is kept.
TEST_F(BackupEFileDellUtente, SenzaFileAnonimiITemporaneiRegistratiVannoAllAvvio) {
    ASSERT_TRUE(inFiglio([](classTotale&) { return true; }));
    prova::scriviFile(dati() + "/dati/.bozza~abc123", "dell'utente");
    const auto temporanei = [&] {
        std::vector<std::string> trovati;
        for (const auto& v : fs::recursive_directory_iterator(dati())) {
            const std::string nome = v.path().filename().string();
            if (os::haNomeTemporaneo(nome) || nome == os::cartellaTemporanei)
                trovati.push_back(fs::relative(v.path(), dati()).generic_string());
        }
        return trovati;
    };
    int uccisi = 0;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("save killed at step " + std::to_string(passo));
        bool ucciso = false;
        inFiglio(
            [&](classTotale& t) {
                os::guasti::senzaFileAnonimi(true);
                os::guasti::senzaAttributi(true);
                t.setImpostazione("Intestazione1", "Officina " + std::to_string(passo));
                os::guasti::interrompiAlPasso(passo);
                return t.salvaImpostazioni();
            },
            &ucciso);
        if (!ucciso) break;
        ++uccisi;
        const std::string avvio = avvioComeMain();
        EXPECT_EQ(avvio.rfind("finestra\n", 0), 0u) << avvio;
        EXPECT_EQ(temporanei(), std::vector<std::string>{"dati/.bozza~abc123"});
        if (HasFailure()) break;
    }
    EXPECT_GT(uccisi, 2);
}

}  // namespace
