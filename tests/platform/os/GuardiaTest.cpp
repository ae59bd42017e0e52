#include "platform/os/Guasti.h"
#include "platform/os/Sistema.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Foto = std::map<std::string, std::string>;

// The data folder `Ferrolan` with its managed folder `dati` in it, the
// managed folder `ZuvidiVA` moved to `altrove`, and a folder `fuori` that is
// the program's in no way: what the guard must never let a change reach.
class Guardia : public ::testing::Test {
protected:
    void SetUp() override {
        prova::scriviFile(dati() + "/Archivio/Gas.itsl", "gas");
        prova::scriviFile(zuvidiVA() + "/WPS/1/disegno.dwg", "disegno");
        prova::scriviFile(fuori() + "/bersaglio.txt", "di altri");
        prova::scriviFile(fuori() + "/cartella/dentro.txt", "di altri");
        fotoFuori = prova::istantaneaCartella(fuori(), true);
    }
    std::string dati() const { return tmp.sotto("Ferrolan/dati"); }
    std::string zuvidiVA() const { return tmp.sotto("altrove/ZuvidiVA"); }
    std::string fuori() const { return tmp.sotto("fuori"); }
    std::vector<std::string> rifiutati() const {
        std::vector<std::string> percorsi;
        for (const os::Rifiuto& r : rifiuti) percorsi.push_back(r.percorso);
        return percorsi;
    }
    void collega(const std::string& destinazione, const std::string& nome) {
        fs::create_directories(fs::path(nome).parent_path());
        ASSERT_EQ(symlink(destinazione.c_str(), nome.c_str()), 0) << nome;
    }

    prova::CartellaTemporanea tmp;
    Foto fotoFuori;
    std::vector<os::Rifiuto> rifiuti;
    os::CartelleProprie cartelle{[this] {
                                     return std::vector<os::CartellaPropria>{{"", tmp.sotto("Ferrolan")},
                                                                             {"dati", dati()},
                                                                             {"ZuvidiVA", zuvidiVA()}};
                                 },
                                 [this](const os::Rifiuto& r) { rifiuti.push_back(r); }};
};

// A journal names a path relative to the data folder, a managed folder by
// its name wherever it lies; the name gives the path back. Anything that is
// not such a name stands for no path.
TEST_F(Guardia, AJournalNamesEachPathRelativeToTheDataFolder) {
    const std::string base = tmp.sotto("Ferrolan");
    const struct {
        std::string percorso, nome;
    } andata[] = {
        {dati() + "/Archivio/Gas.itsl", "dati/Archivio/Gas.itsl"},
        {zuvidiVA() + "/WPS/1/disegno.dwg", "ZuvidiVA/WPS/1/disegno.dwg"},
        {base + "/img/logo.jpg", "img/logo.jpg"},
        {dati() + "//Archivio/./Gas.itsl", "dati/Archivio/Gas.itsl"},
        // The managed folder's default place while it lies elsewhere: the
        // name would stand for the folder where it lies.
        {base + "/ZuvidiVA/percorsoCartella.itsl", ""},
        {dati(), ""},
        {base, ""},
        {dati() + "/../x", ""},
        {fuori() + "/bersaglio.txt", ""},
        {"/etc/passwd", ""},
        {"relativo/x", ""},
    };
    for (const auto& caso : andata) EXPECT_EQ(os::nomeNelleCartelle(caso.percorso), caso.nome) << caso.percorso;

    const struct {
        std::string nome, percorso;
    } ritorno[] = {
        {"dati/Archivio/Gas.itsl", dati() + "/Archivio/Gas.itsl"},
        {"ZuvidiVA/WPS/1", zuvidiVA() + "/WPS/1"},
        {"img/logo.jpg", base + "/img/logo.jpg"},
        {"", ""},
        {"/etc/passwd", ""},
        {"dati", ""},
        {"ZuvidiVA", ""},
        {"../fuori", ""},
        {"dati/../../fuori", ""},
        {"dati/./Archivio", ""},
        {"dati//Archivio", ""},
        {"dati/Archivio/", ""},
        {"dati/Archivio/..", ""},
    };
    for (const auto& caso : ritorno) EXPECT_EQ(os::percorsoDaNome(caso.nome), caso.percorso) << caso.nome;
}

// Every call that changes the file system, with a link at each place below
// the folders: an intermediate folder leading outside, the target itself
// leading outside, and a dangling link at the target. What acts through the
// link is refused, naming it, and the folder outside is left exactly as it
// was; removing or renaming the link itself acts on the name alone, and is
// refused too under a journal, which could not put a link back.
TEST_F(Guardia, NothingChangesThroughALinkInsideTheFolders) {
    const std::string link = dati() + "/Collegata";  // a folder leading outside
    const std::string fileLink = dati() + "/Archivio/Link.itsl";  // a file leading outside
    const std::string pendente = dati() + "/Archivio/Pendente.itsl";
    using Chiamata = std::function<bool()>;
    struct Caso {
        const char* nome;
        Chiamata chiamata;
        std::string collegamento;  // the link refused; "" when the call may act
    };
    const std::vector<Caso> casi = {
        {"write below a linked folder", [&] { return os::scriviFile(link + "/bersaglio.txt", "x"); }, link},
        {"copy below a linked folder",
         [&] { return os::copiaFile(dati() + "/Archivio/Gas.itsl", link + "/nuovo.txt", false); }, link},
        {"delete below a linked folder", [&] { return os::eliminaFile(link + "/bersaglio.txt"); }, link},
        {"rename from below a linked folder",
         [&] { return os::rinomina(link + "/bersaglio.txt", dati() + "/preso.txt"); }, link},
        {"rename into a linked folder",
         [&] { return os::rinomina(dati() + "/Archivio/Gas.itsl", link + "/Gas.itsl"); }, link},
        {"folder made below a linked folder", [&] { return os::creaCartella(link + "/nuova"); }, link},
        {"folder removed below a linked folder", [&] { return os::rimuoviCartella(link + "/cartella"); }, link},
        {"time set below a linked folder", [&] { return os::impostaDataModifica(link + "/bersaglio.txt", 0); },
         link},
        {"read-only set below a linked folder",
         [&] { return os::impostaSolaLettura(link + "/bersaglio.txt", true); }, link},
        {"write through a file link", [&] { return os::scriviFile(fileLink, "x"); }, fileLink},
        {"copy over a file link",
         [&] { return os::copiaFile(dati() + "/Archivio/Gas.itsl", fileLink, false); }, fileLink},
        {"rename over a file link", [&] { return os::rinomina(dati() + "/Archivio/Gas.itsl", fileLink, true); },
         fileLink},
        {"time set through a file link", [&] { return os::impostaDataModifica(fileLink, 0); }, fileLink},
        {"read-only set through a file link", [&] { return os::impostaSolaLettura(fileLink, true); }, fileLink},
        {"execution taken off through a file link", [&] { return os::togliEsecuzione(fileLink); }, fileLink},
        {"write through a dangling link", [&] { return os::scriviFile(pendente, "x"); }, pendente},
        {"copy through a dangling link",
         [&] { return os::copiaFile(dati() + "/Archivio/Gas.itsl", pendente, false); }, pendente},
    };
    // Resolved by openat2, and one part at a time as where the kernel lacks it.
    for (const bool senzaOpenat2 : {false, true})
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        SCOPED_TRACE(senzaOpenat2 ? "part by part" : "openat2");
        os::guasti::senzaOpenat2(senzaOpenat2);
        fs::remove_all(tmp.sotto("Ferrolan"));
        fs::remove(fuori() + "/creato.txt");
        prova::scriviFile(dati() + "/Archivio/Gas.itsl", "gas");
        collega(fuori(), link);
        collega(fuori() + "/bersaglio.txt", fileLink);
        collega(fuori() + "/creato.txt", pendente);
        rifiuti.clear();
        EXPECT_FALSE(caso.chiamata());
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
        EXPECT_EQ(rifiutati(), std::vector<std::string>{caso.collegamento});
        EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)),
                  std::vector<std::string>{});
        EXPECT_TRUE(fs::is_symlink(caso.collegamento));
        EXPECT_EQ(prova::leggiFile(dati() + "/Archivio/Gas.itsl"), "gas");
        os::guasti::senzaOpenat2(false);
        if (HasFailure()) break;
    }

    // The link itself removed and renamed: its target stays as it was.
    rifiuti.clear();
    EXPECT_TRUE(os::rinomina(fileLink, dati() + "/Archivio/Spostato.itsl"));
    EXPECT_TRUE(fs::is_symlink(dati() + "/Archivio/Spostato.itsl"));
    EXPECT_TRUE(os::eliminaFile(dati() + "/Archivio/Spostato.itsl"));
    EXPECT_TRUE(os::eliminaFile(link));
    EXPECT_EQ(rifiuti.size(), 0u);
    EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)), std::vector<std::string>{});

    // Under a journal not even that: it could not put a link back.
    collega(fuori(), link);
    {
        os::ModificaCongiunta insieme(dati() + "/Archivio/.salvataggioInCorso");
        EXPECT_FALSE(os::eliminaFile(link));
        EXPECT_FALSE(os::rinomina(pendente, dati() + "/Archivio/Altro.itsl"));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
    }
    EXPECT_EQ(rifiutati(), (std::vector<std::string>{link, pendente}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(pendente));
}

// The folders' own places may be links, as the user chose them: what lies
// below them is written as anywhere else.
TEST_F(Guardia, TheFoldersThemselvesMayBeLinks) {
    fs::remove_all(dati());
    fs::create_directories(tmp.sotto("nas/dati/Archivio"));
    collega(tmp.sotto("nas/dati"), dati());
    // The link of the folder's own place is followed the same way where
    // the path is resolved one part at a time.
    os::guasti::senzaOpenat2(true);
    EXPECT_TRUE(os::scriviFile(dati() + "/Archivio/Vecchio.itsl", "a parti"));
    os::guasti::senzaOpenat2(false);
    EXPECT_EQ(prova::leggiFile(tmp.sotto("nas/dati/Archivio/Vecchio.itsl")), "a parti");
    EXPECT_TRUE(os::scriviFile(dati() + "/Archivio/Gas.itsl", "gas"));
    EXPECT_TRUE(os::creaCartella(dati() + "/Archivio/2026"));
    {
        os::ModificaCongiunta insieme(dati() + "/Archivio/.salvataggioInCorso");
        EXPECT_TRUE(os::scriviFile(dati() + "/Archivio/Gas.itsl", "gas nuovo"));
        EXPECT_TRUE(os::rinomina(dati() + "/Archivio/2026", dati() + "/Archivio/2027"));
    }
    EXPECT_EQ(prova::leggiFile(tmp.sotto("nas/dati/Archivio/Gas.itsl")), "gas nuovo");
    EXPECT_TRUE(fs::is_directory(tmp.sotto("nas/dati/Archivio/2027")));
    EXPECT_TRUE(rifiuti.empty());
}

// Every call resolves its path afresh from the folder: a folder replaced by
// a link is refused by the next call, between two journals, between two
// calls without one, and between two calls of one journal (another program
// swapping it while a save runs); so is one this layer renamed or removed,
// a link then made in its place.
TEST_F(Guardia, AFolderReplacedByALinkIsRefusedWhateverWasSeenBefore) {
    const std::string anno = dati() + "/Archivio/2026";
    const std::string spostato = dati() + "/Archivio/2026.vecchio";
    const auto sostituisciConCollegamento = [&](const std::string& cartella) {
        fs::rename(cartella, cartella + ".messa-via");
        collega(fuori(), cartella);
    };
    const auto daCapo = [&] {
        fs::remove_all(tmp.sotto("Ferrolan"));
        prova::scriviFile(anno + "/Commessa.xml", "prima");
        rifiuti.clear();
    };
    const auto fuoriIntatta = [&] {
        EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)), std::vector<std::string>{});
    };

    // Between two journals, and between two operations without one.
    for (const bool conDiario : {true, false}) {
        SCOPED_TRACE(conDiario ? "journal" : "operation");
        daCapo();
        const auto operazione = [&](const std::string& nome) {
            std::unique_ptr<os::ModificaCongiunta> insieme;
            if (conDiario) insieme = std::make_unique<os::ModificaCongiunta>(dati() + "/Archivio/.salvataggioInCorso");
            return os::scriviFile(anno + "/" + nome, "dato") && os::creaCartella(anno + "/Marche") &&
                   os::scriviFile(anno + "/Marche/" + nome, "dato");
        };
        EXPECT_TRUE(operazione("a.xml"));
        sostituisciConCollegamento(anno);
        EXPECT_FALSE(operazione("b.xml"));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
        EXPECT_EQ(rifiutati(), std::vector<std::string>{anno});
        fuoriIntatta();
        EXPECT_EQ(prova::leggiFile(anno + ".messa-via/Marche/a.xml"), "dato");
    }

    // Within one journal: the folder swapped by another program after the
    // first files were written in it, before the next.
    {
        daCapo();
        os::ModificaCongiunta insieme(dati() + "/Archivio/.salvataggioInCorso");
        EXPECT_TRUE(os::creaCartella(anno + "/Marche"));
        EXPECT_TRUE(os::scriviFile(anno + "/Marche/a.xml", "dato"));
        sostituisciConCollegamento(anno);
        EXPECT_FALSE(os::scriviFile(anno + "/Marche/b.xml", "dato"));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
        EXPECT_FALSE(os::creaCartella(anno + "/Marche/1"));
        EXPECT_FALSE(os::eliminaFile(anno + "/Commessa.xml"));
        EXPECT_FALSE(os::rinomina(anno + "/Commessa.xml", anno + "/Commessa.vecchia"));
        EXPECT_EQ(rifiutati(), std::vector<std::string>(4, anno));
        fuoriIntatta();
    }

    // Within one operation: the folder renamed by this layer, a link put in
    // its place; and a folder removed by this layer, a link made there.
    for (const bool rimossa : {false, true}) {
        SCOPED_TRACE(rimossa ? "removed" : "renamed");
        daCapo();
        EXPECT_TRUE(os::creaCartella(anno + "/Marche"));
        EXPECT_TRUE(os::scriviFile(anno + "/Marche/a.xml", "dato"));
        if (rimossa) {
            EXPECT_TRUE(os::eliminaFile(anno + "/Marche/a.xml"));
            EXPECT_TRUE(os::rimuoviCartella(anno + "/Marche"));
            collega(fuori(), anno + "/Marche");
        } else {
            EXPECT_TRUE(os::rinomina(anno, spostato));
            collega(fuori(), anno);
        }
        EXPECT_FALSE(os::scriviFile(anno + "/Marche/b.xml", "dato"));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
        EXPECT_EQ(rifiutati(), std::vector<std::string>{rimossa ? anno + "/Marche" : anno});
        fuoriIntatta();
    }
}

// Under a journal a change acts only inside the folders; outside one the
// program writes where the user chose too (a backup, a folder's new place).
// A ".." below a folder is refused either way.
TEST_F(Guardia, UnderAJournalNothingOutsideTheFoldersChanges) {
    const std::string bersaglio = fuori() + "/bersaglio.txt";
    const std::vector<std::function<bool()>> chiamate = {
        [&] { return os::scriviFile(bersaglio, "x"); },
        [&] { return os::copiaFile(dati() + "/Archivio/Gas.itsl", bersaglio, false); },
        [&] { return os::eliminaFile(bersaglio); },
        [&] { return os::rinomina(bersaglio, dati() + "/preso.txt"); },
        [&] { return os::rinomina(dati() + "/Archivio/Gas.itsl", fuori() + "/Gas.itsl"); },
        [&] { return os::creaCartella(fuori() + "/nuova"); },
        [&] { return os::scriviFile(dati() + "/../../fuori/bersaglio.txt", "x"); },
    };
    {
        os::ModificaCongiunta insieme(dati() + "/Archivio/.salvataggioInCorso");
        for (std::size_t i = 0; i < chiamate.size(); ++i) {
            EXPECT_FALSE(chiamate[i]()) << i;
            EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FUORI_DALLE_CARTELLE) << i;
        }
    }
    EXPECT_EQ(rifiuti.size(), chiamate.size());
    for (const os::Rifiuto& r : rifiuti) EXPECT_EQ(r.tipo, os::Rifiuto::Tipo::fuori);
    EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)), std::vector<std::string>{});
    EXPECT_EQ(prova::leggiFile(dati() + "/Archivio/Gas.itsl"), "gas");
    EXPECT_FALSE(prova::esiste(dati() + "/Archivio/.salvataggioInCorso"));

    rifiuti.clear();
    EXPECT_TRUE(os::scriviFile(bersaglio, "scelto dall'utente"));
    EXPECT_FALSE(os::scriviFile(dati() + "/../../fuori/bersaglio.txt", "x"));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FUORI_DALLE_CARTELLE);
    EXPECT_EQ(rifiutati(), std::vector<std::string>{dati() + "/../../fuori/bersaglio.txt"});
    EXPECT_EQ(prova::leggiFile(bersaglio), "scelto dall'utente");
}

// A folder chosen for an operation (a backup's destination, the backup a
// restore reads) is held: opened once, and every read and change below it
// works from that handle. A part swapped for a link to elsewhere is refused
// by the next read or change, told and named, and nothing elsewhere is read
// or changed; a link that leads to a place below the folder is read as what
// it shows. The folder itself moved away and replaced by a link: the work
// goes on in the folder held, and the operation learns that its path no
// longer leads there.
TEST_F(Guardia, AFolderHeldForAnOperationIsWorkedFromItsHandle) {
    const std::string scelta = tmp.sotto("nas/backup");
    const std::string sotto = scelta + "/dati/Archivio";
    for (const bool senzaOpenat2 : {false, true}) {
        SCOPED_TRACE(senzaOpenat2 ? "part by part" : "openat2");
        os::guasti::senzaOpenat2(senzaOpenat2);
        fs::remove_all(tmp.sotto("nas"));
        prova::scriviFile(sotto + "/Gas.itsl", "gas del backup");
        prova::scriviFile(scelta + "/docs/manuale.pdf", "manuale");
        collega("../../docs/manuale.pdf", sotto + "/manuale.pdf");
        collega(scelta + "/docs", sotto + "/documenti");
        rifiuti.clear();
        {
            os::CartellaTenuta tenuta(scelta);
            ASSERT_TRUE(tenuta.tenuta());
            std::string letto;
            EXPECT_TRUE(os::leggiFile(sotto + "/manuale.pdf", letto));
            EXPECT_EQ(letto, "manuale");
            EXPECT_TRUE(os::leggiFile(sotto + "/documenti/manuale.pdf", letto));
            EXPECT_EQ(letto, "manuale");

            // Archivio swapped for a link to the folder elsewhere.
            fs::rename(sotto, scelta + "/messo-via");
            collega(fuori(), sotto);
            std::vector<os::VoceCartella> voci;
            EXPECT_NE(os::elencaCartella(sotto, voci), os::ERRORE_NESSUNO);
            EXPECT_TRUE(voci.empty());
            EXPECT_FALSE(os::leggiFile(sotto + "/bersaglio.txt", letto));
            EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
            EXPECT_EQ(os::apriInLettura(sotto + "/bersaglio.txt"), -1);
            EXPECT_FALSE(os::scriviFile(sotto + "/nuovo.txt", "x"));
            EXPECT_FALSE(os::eliminaFile(sotto + "/bersaglio.txt"));
            EXPECT_FALSE(os::copiaFile(sotto + "/bersaglio.txt", scelta + "/preso.txt", false));
            EXPECT_FALSE(os::creaCartella(sotto + "/nuova"));
            EXPECT_EQ(rifiutati(), std::vector<std::string>(7, sotto));
            for (const os::Rifiuto& r : rifiuti) EXPECT_EQ(r.tipo, os::Rifiuto::Tipo::collegamentoInUnaScelta);
            EXPECT_FALSE(prova::esiste(scelta + "/preso.txt"));
            EXPECT_TRUE(tenuta.alSuoPosto());

            // The held folder itself moved away, a link to elsewhere put in
            // its place: the work goes on where it was held.
            rifiuti.clear();
            fs::rename(scelta, tmp.sotto("nas/spostato"));
            collega(fuori(), scelta);
            EXPECT_TRUE(os::scriviFile(scelta + "/nuovo.txt", "nel backup"));
            EXPECT_TRUE(os::leggiFile(scelta + "/docs/manuale.pdf", letto));
            EXPECT_EQ(letto, "manuale");
            EXPECT_TRUE(os::eliminaFile(scelta + "/docs/manuale.pdf"));
            EXPECT_TRUE(rifiuti.empty());
            EXPECT_FALSE(tenuta.alSuoPosto());
            EXPECT_EQ(os::ultimoErrore(), os::ERRORE_COLLEGAMENTO);
            ASSERT_EQ(rifiuti.size(), 1u);
            EXPECT_EQ(rifiuti[0].tipo, os::Rifiuto::Tipo::sceltaSostituita);
            EXPECT_EQ(rifiuti[0].percorso, scelta);
        }
        EXPECT_EQ(prova::leggiFile(tmp.sotto("nas/spostato/nuovo.txt")), "nel backup");
        EXPECT_FALSE(prova::esiste(tmp.sotto("nas/spostato/docs/manuale.pdf")));
        EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)),
                  std::vector<std::string>{});
        // Held no more: the path is the user's choice again, as it stands.
        std::string letto;
        EXPECT_TRUE(os::leggiFile(scelta + "/bersaglio.txt", letto));
        os::guasti::senzaOpenat2(false);
        if (HasFailure()) break;
    }
}

// One of the program's own folders held by an operation (the old place of
// a move): a link swapped in below it is one of the folders', and named so.
TEST_F(Guardia, AManagedFolderHeldNamesALinkAsOneOfTheFolders) {
    const std::string archivio = dati() + "/Archivio";
    os::CartellaTenuta tenuta(dati());
    fs::rename(archivio, dati() + "/messo-via");
    collega(fuori(), archivio);
    std::string letto;
    EXPECT_FALSE(os::leggiFile(archivio + "/bersaglio.txt", letto));
    EXPECT_FALSE(os::eliminaFile(archivio + "/bersaglio.txt"));
    EXPECT_EQ(rifiutati(), std::vector<std::string>(2, archivio));
    for (const os::Rifiuto& r : rifiuti) EXPECT_EQ(r.tipo, os::Rifiuto::Tipo::collegamento);
    EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)), std::vector<std::string>{});
}

}  // namespace
