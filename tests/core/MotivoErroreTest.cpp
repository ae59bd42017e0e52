// The causes of failures the user can meet, each made to happen for real in
// a temporary folder where it can be (as the superuser, on small file
// systems mounted in a mount namespace of a child process of the test's
// own), and said in the Italian words of the installed translation table:
// never a number, never the system's English.

#include "support/DiscoExt4.h"
#include "support/Limiti.h"
#include "support/NelFiglio.h"
#include "support/TestSupport.h"

#include "core/gestoreLingua.h"
#include "core/motivoErrore.h"
#include "platform/os/Guardia.h"
#include "platform/os/Interno.h"
#include "platform/os/Sistema.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Caso {
    const char* nome;
    // Makes the failure happen through the system layer and answers its
    // error (os::ultimoErrore); -1 when the call did not fail.
    std::function<int()> errore;
    const char* chiave;  // of the words that say it
    // Only the superuser can make it (it mounts a file system of its own).
    bool superutente = false;
};

int dopo(bool riuscito) { return riuscito ? -1 : os::ultimoErrore(); }

TEST(MotivoErrore, OgniCausaEDettaInParoleENonConUnNumero) {
    prova::CartellaTemporanea tmp;
    const std::string piccolo = tmp.sotto("piccolo");  // a tmpfs of 64 KiB
    const std::string sola = tmp.sotto("sola");        // a tmpfs mounted read-only
    const std::string base = tmp.sotto("base");
    for (const std::string& c : {piccolo, sola, base}) ASSERT_EQ(mkdir(c.c_str(), 0755), 0);
    prova::scriviFile(base + "/file.txt", "x");
    prova::scriviFile(base + "/Ferrolan/dati/Archivio/Gas.itsl", "gas");
    ASSERT_EQ(symlink(base.c_str(), (base + "/Ferrolan/dati/collegamento").c_str()), 0);
    ASSERT_EQ(mkdir((base + "/chiusa").c_str(), 0555), 0);

    const std::vector<Caso> casi = {
        {"a full disk", [&] { return dopo(os::scriviFile(piccolo + "/grande", std::string(256 * 1024, 'x'))); },
         "MOTIVO_DISCO_PIENO", true},
        {"a quota reached", [] { return os::interno::daErrno(EDQUOT, "/"); }, "MOTIVO_DISCO_PIENO"},
        {"a file larger than the process may write",
         [&] {
             prova::DiscoPieno limite(1024);
             return dopo(os::scriviFile(base + "/oltre", std::string(4096, 'x')));
         },
         "MOTIVO_DISCO_PIENO"},
        {"a read-only disk", [&] { return dopo(os::creaCartella(sola + "/nuova")); }, "MOTIVO_SOLA_LETTURA", true},
        {"no permission",
         [&] {
             prova::SenzaPrivilegi senza;
             return senza.riuscito() ? dopo(os::creaCartella(base + "/chiusa/nuova")) : -2;
         },
         "MOTIVO_PERMESSO"},
        {"a file protected from changes (immutable)",
         [&] {
             prova::scriviFile(piccolo + "/protetto", "x");
             const prova::Immutabile protetto(piccolo + "/protetto");
             return protetto.riuscito() ? dopo(os::eliminaFile(piccolo + "/protetto", true)) : -2;
         },
         "MOTIVO_PERMESSO", true},
        {"missing", [&] { return dopo(os::creaCartella(base + "/manca/nuova")); }, "MOTIVO_MANCANTE"},
        {"in use (a disk mounted there)", [&] { return dopo(os::rimuoviCartella(piccolo)); }, "MOTIVO_IN_USO", true},
        {"in use (a program running)", [] { return os::interno::daErrno(ETXTBSY, "/"); }, "MOTIVO_IN_USO"},
        {"a name too long", [&] { return dopo(os::creaCartella(base + "/" + std::string(300, 'n'))); },
         "MOTIVO_NOME_TROPPO_LUNGO"},
        {"a link in the program's folders, refused",
         [&] {
             const os::CartelleProprie cartelle(
                 [&] {
                     return std::vector<os::CartellaPropria>{{"", base + "/Ferrolan"},
                                                             {"dati", base + "/Ferrolan/dati"}};
                 },
                 [](const os::Rifiuto&) {});
             return dopo(os::scriviFile(base + "/Ferrolan/dati/collegamento/scritto.txt", "x"));
         },
         "MOTIVO_COLLEGAMENTO"},
        {"a link met where none is followed", [] { return os::interno::daErrno(ELOOP, "/"); }, "MOTIVO_COLLEGAMENTO"},
        {"a name already taken", [&] { return dopo(os::creaCartella(base + "/chiusa")); }, "MOTIVO_GIA_ESISTENTE"},
        {"a disk that fails", [] { return os::interno::daErrno(EIO, "/"); }, "MOTIVO_ERRORE_DISCO"},
        {"anything else", [] { return os::interno::daErrno(EXDEV, "/"); }, "MOTIVO_ERRORE_SISTEMA"},
    };

    // Every failure is made in one child process, whose mounts go with it.
    const std::string rapporto = prova::nelFiglio([&] {
        const bool superutente = prova::spazioDiMontaggioProprio().empty() &&
                                 mount("prova", piccolo.c_str(), "tmpfs", 0, "size=64k") == 0 &&
                                 mount("prova", sola.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        std::string r;
        for (const Caso& caso : casi)
            r += std::to_string(caso.superutente && !superutente ? -2 : caso.errore()) + "\n";
        return r;
    }).rapporto;

    const gestoreLingua lingua(prova::cartellaEseguibile(), tmp.sotto("dati"), nullptr, "IT");
    std::vector<std::string> saltati;
    std::size_t inizio = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::size_t fine = rapporto.find('\n', inizio);
        ASSERT_NE(fine, std::string::npos) << "the child gave no report";
        const int errore = std::stoi(rapporto.substr(inizio, fine - inizio));
        inizio = fine + 1;
        if (errore == -2) {
            saltati.push_back(caso.nome);
            continue;
        }
        ASSERT_NE(errore, -1) << "the call did not fail";
        const std::string parole = motivoErrore(&lingua, errore);
        EXPECT_EQ(parole, lingua.traduci(caso.chiave));
        EXPECT_NE(parole, caso.chiave);
        EXPECT_EQ(parole.find_first_of("0123456789"), std::string::npos) << parole;
        EXPECT_FALSE(std::regex_search(parole, std::regex("\\berror\\b", std::regex::icase))) << parole;
        EXPECT_EQ(conMotivo(&lingua, "impossibile creare la cartella /x", errore),
                  "impossibile creare la cartella /x: " + parole);
    }
    EXPECT_EQ(motivoErrore(&lingua, os::ERRORE_NESSUNO), "");
    EXPECT_EQ(conMotivo(&lingua, "fatto", os::ERRORE_NESSUNO), "fatto");
    if (!saltati.empty()) {
        std::string elenco;
        for (const std::string& s : saltati) elenco += "\n  " + s;
        GTEST_SKIP() << "these causes need the superuser here (a file system of their own):" << elenco;
    }
}

}  // namespace
