/*
 * Checks, on real entries in a temporary folder, two tests for a regular file and the removal of
 * execute permissions. One table of names goes through both tests, whose answers differ only for
 * links. The removal is judged by its result and by the mode read back from disk.
 */
#include "platform/os/FileRegolari.h"

#include "support/TestSupport.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Follows links; a failed stat gives 0, the same as a file with no permissions.
mode_t permessi(const std::string& percorso) {
    struct stat st;
    return stat(percorso.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(FileRegolari, TellsARegularFileFromLinksFoldersAndFifos) {
    prova::CartellaTemporanea tmp;
    const std::string file = tmp.sotto("certificato.pdf");
    prova::scriviFile(file, "%PDF");
    mkdir(tmp.sotto("cartella").c_str(), 0755);
    ASSERT_EQ(symlink(file.c_str(), tmp.sotto("collegamento.pdf").c_str()), 0);
    ASSERT_EQ(symlink("/etc/passwd", tmp.sotto("fuori.pdf").c_str()), 0);
    ASSERT_EQ(mkfifo(tmp.sotto("fifo.pdf").c_str(), 0644), 0);

    // `proprio` is the answer for the entry itself, `attraverso` the one after following a link.
    struct Caso {
        const char* nome;
        bool proprio;
        bool attraverso;
    };
    const Caso casi[] = {
        {"certificato.pdf", true, true}, {"collegamento.pdf", false, true},
        {"fuori.pdf", false, true},      {"cartella", false, false},
        {"fifo.pdf", false, false},      {"manca.pdf", false, false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(os::eFileRegolareProprio(tmp.sotto(c.nome)), c.proprio) << c.nome;
        EXPECT_EQ(os::eFileRegolare(tmp.sotto(c.nome)), c.attraverso) << c.nome;
    }
}

TEST(FileRegolari, ExecutePermissionsGoAndTheOthersStay) {
    prova::CartellaTemporanea tmp;
    const std::string file = tmp.sotto("script.sh");
    prova::scriviFile(file, "#!/bin/sh\n");
    // Set by chmod, so the umask cannot alter the start: 0754 without its execute bits (0111) is
    // 0644.
    chmod(file.c_str(), 0754);
    EXPECT_TRUE(os::togliEsecuzione(file));
    EXPECT_EQ(permessi(file), 0644u);
    EXPECT_TRUE(os::togliEsecuzione(file));  // nothing left to take
    EXPECT_EQ(permessi(file), 0644u);

    // A link is not followed: its target keeps its permissions.
    const std::string bersaglio = tmp.sotto("bersaglio");
    prova::scriviFile(bersaglio, "x");
    chmod(bersaglio.c_str(), 0755);
    ASSERT_EQ(symlink(bersaglio.c_str(), tmp.sotto("collegamento").c_str()), 0);
    EXPECT_FALSE(os::togliEsecuzione(tmp.sotto("collegamento")));
    EXPECT_EQ(permessi(bersaglio), 0755u);
    // A missing path fails, while a file already without execute bits succeeds.
    EXPECT_FALSE(os::togliEsecuzione(tmp.sotto("manca")));
}

}  // namespace
