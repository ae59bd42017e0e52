// The notes a start keeps on disk until the user was shown them: what a
// note's folder holds that the program did not write, or that would lead it
// elsewhere, is named and never read through nor removed.

#include "support/TestSupport.h"

#include "core/AvvisiDaMostrare.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void scrivi(const std::string& percorso, const std::string& testo) {
    std::ofstream(percorso, std::ios::binary) << testo;
}

std::string leggi(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(AvvisiDaMostrare, ANoteStaysOnDiskUntilShownThenGoes) {
    prova::CartellaTemporanea tmp;
    const std::string cartella = AvvisiDaMostrare::cartellaDi(tmp.percorso());
    {
        AvvisiDaMostrare avvisi;
        avvisi.imposta(cartella);
        ASSERT_TRUE(avvisi.annota("commessa.eliminata.2014_5", {"Commessa 5"}));
    }
    // A later start reads it, hands it out once, and it goes once shown.
    AvvisiDaMostrare dopo;
    dopo.imposta(cartella);
    EXPECT_TRUE(dopo.leggi().empty());
    const std::vector<AvvisiDaMostrare::Nota> note = dopo.daDire("commessa.");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].righe, std::vector<std::string>{"Commessa 5"});
    EXPECT_TRUE(dopo.daDire("commessa.").empty());
    EXPECT_TRUE(fs::exists(cartella + "/commessa.eliminata.2014_5"));
    dopo.mostrate({"commessa.eliminata.2014_5"});
    EXPECT_FALSE(fs::exists(cartella + "/commessa.eliminata.2014_5"));
}

// Each entry planted under a note's name: named with what it is, its target
// untouched, and no note read from it.
TEST(AvvisiDaMostrare, WhatTheProgramDidNotWriteIsNamedAndNeverFollowed) {
    prova::CartellaTemporanea tmp;
    const std::string cartella = AvvisiDaMostrare::cartellaDi(tmp.percorso());
    fs::create_directories(cartella);
    const std::string fuori = tmp.sotto("fuori.txt");
    scrivi(fuori, "Commessa dell'utente\n");
    fs::create_directories(tmp.sotto("fuoriCartella"));
    scrivi(tmp.sotto("fuoriCartella/messaggio.x"), "1\nTitolo\nTesto\n");

    struct Caso {
        const char* chiave;
        os::FilePiccolo esito;
    };
    const Caso casi[] = {
        {"commessa.collegamento", os::FilePiccolo::collegamento},
        {"commessa.fifo", os::FilePiccolo::nonOrdinario},
        {"commessa.cartella", os::FilePiccolo::nonOrdinario},
        {"commessa.binario", os::FilePiccolo::letto},
    };
    fs::create_symlink(fuori, cartella + "/commessa.collegamento");
    ASSERT_EQ(mkfifo((cartella + "/commessa.fifo").c_str(), 0600), 0);
    fs::create_directories(cartella + "/commessa.cartella");
    scrivi(cartella + "/commessa.binario", std::string("\x01\x02\x00\x7f", 4));

    AvvisiDaMostrare avvisi;
    avvisi.imposta(cartella);
    const std::vector<AvvisiDaMostrare::NonLetta> nonLette = avvisi.leggi();
    ASSERT_EQ(nonLette.size(), std::size(casi));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.chiave);
        const std::string percorso = cartella + "/" + caso.chiave;
        bool nominato = false;
        for (const AvvisiDaMostrare::NonLetta& n : nonLette)
            if (n.percorso == percorso) {
                nominato = true;
                EXPECT_EQ(n.esito, caso.esito);
            }
        EXPECT_TRUE(nominato);
        EXPECT_FALSE(avvisi.ha(caso.chiave));
    }
    EXPECT_TRUE(avvisi.daDire("commessa.").empty());
    // Shown as named, the link goes at most itself: never what it names.
    avvisi.mostrate({"commessa.collegamento"});
    EXPECT_EQ(leggi(fuori), "Commessa dell'utente\n");

    // The notes' folder itself a link to a folder elsewhere: named, nothing
    // read or written through it.
    fs::remove_all(cartella);
    fs::create_directory_symlink(tmp.sotto("fuoriCartella"), cartella);
    AvvisiDaMostrare altro;
    altro.imposta(cartella);
    const std::vector<AvvisiDaMostrare::NonLetta> cartellaCollegata = altro.leggi();
    ASSERT_EQ(cartellaCollegata.size(), 1u);
    EXPECT_EQ(cartellaCollegata[0].esito, os::FilePiccolo::collegamento);
    EXPECT_FALSE(altro.annota("commessa.nuova", {"Commessa 6"}));
    EXPECT_TRUE(altro.ha("commessa.nuova"));
    EXPECT_FALSE(fs::exists(tmp.sotto("fuoriCartella/commessa.nuova")));
    altro.mostrate({"messaggio.x"});
    EXPECT_EQ(leggi(tmp.sotto("fuoriCartella/messaggio.x")), "1\nTitolo\nTesto\n");
}
