// Moves of the data folders as the user meets them: killed at every step,
// moved back to their default place, moved off a disk that cannot be
// written, and the old place's lock while the originals go. Every start
// after a move is the program's own (avviaProgramma, as main.cpp calls it)
// in a process of its own, with the dialogs answered and recorded: what it
// showed, and where it found each folder, come back to the test.

#include "support/AltroProcesso.h"
#include "support/DiscoExt4.h"
#include "support/Limiti.h"
#include "support/NelFiglio.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/AvvioProgramma.h"
#include "platform/os/Codifica.h"
#include "platform/os/Guasti.h"
#include "platform/os/Sistema.h"
#include "platform/os/Temporanei.h"
#include "platform/ui/ProvaUi.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;

// What a start showed the user, and where it found the four folders.
struct Avvio {
    int esito = -1;  // EsitoAvvio; -1 when the start's process gave no report
    std::vector<std::string> messaggi;
    std::map<std::string, std::string> posti;
};

gestoreCartella* gestore(classTotale* t, const std::string& nome) {
    for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t))
        if (g != nullptr && g->nome == nome) return g;
    return nullptr;
}

// Runs `lavoro` in a child process, which writes its report (text) for the
// test; answers it, "" when the child wrote none. `ucciso` tells whether it
// ended by SIGKILL.
std::string nelFiglio(const std::function<std::string()>& lavoro, bool* ucciso = nullptr) {
    const prova::FineFiglio fine = prova::nelFiglio(lavoro);
    if (ucciso) *ucciso = fine.ucciso;
    return fine.rapporto;
}

// The program's start as main.cpp runs it, in a process of its own; with
// `discoPieno`, on a disk where no file can grow. `prima`, when given, runs
// in that process before the start; `ucciso` tells a SIGKILL.
Avvio avviaComeMain(bool discoPieno = false, const std::function<void()>& prima = nullptr, bool* ucciso = nullptr) {
    const std::string rapporto = nelFiglio([discoPieno, &prima] {
        std::unique_ptr<prova::DiscoPieno> pieno;
        if (discoPieno) pieno = std::make_unique<prova::DiscoPieno>(0);
        if (prima) prima();
        ui::prova::DialoghiRegistrati dialoghi;
        const EsitoAvvio esito = avviaProgramma("");
        std::string r = std::to_string(static_cast<int>(esito)) + '\0';
        for (const ui::prova::DomandaRegistrata& d : dialoghi.domande) r += "M" + d.testo + '\0';
        if (totale != nullptr)
            for (const gestoreCartella* g : gestoreCartella::gestoriInOrdine(totale))
                if (g != nullptr) r += "P" + g->nome + '\t' + g->percorsoCartella + '\0';
        pieno.reset();
        return r;
    }, ucciso);
    Avvio avvio;
    std::istringstream letto(rapporto);
    std::string parte;
    if (!std::getline(letto, parte, '\0')) return avvio;
    avvio.esito = std::stoi(parte);
    while (std::getline(letto, parte, '\0')) {
        if (parte.empty()) continue;
        if (parte[0] == 'M') avvio.messaggi.push_back(parte.substr(1));
        const std::size_t tab = parte.find('\t');
        if (parte[0] == 'P' && tab != std::string::npos)
            avvio.posti[parte.substr(1, tab - 1)] = parte.substr(tab + 1);
    }
    return avvio;
}

// The program started (its start-up, as a user has it running), then the
// folder moved to `dove`: the answer of spostaCartella, "+" for true and
// "-" for false, then the texts of what the move queued, one a line.
// `prima`, when given, runs in that process before the move.
std::string spostaInUnFiglio(const std::string& nome, const std::string& dove, bool* ucciso = nullptr,
                             const std::function<void()>& prima = nullptr) {
    return nelFiglio(
        [&] {
            classTotale* t = new classTotale();
            totale = t;
            if (!t->inizializza()) return std::string("avvio rifiutato");
            t->gestoreMessaggi->svuota();
            if (prima) prima();
            std::string r = gestore(t, nome)->spostaCartella(dove) ? "+" : "-";
            os::guasti::annulla();
            for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
                r += "\n" + t->gestoreMessaggi->getTesto(i);
            return r;
        },
        ucciso);
}

// For spostaInUnFiglio's `prima`: the move is killed at the first call of
// the file layer that finds `quando` true. (The check, kept for the
// process's life, is armed again at each call.)
std::function<void()> uccisoQuando(const std::function<bool()>& quando) {
    return [quando] {
        auto* uccidi = new std::function<void()>();
        *uccidi = [quando, uccidi] {
            if (quando()) raise(SIGKILL);
            os::guasti::agisciAllaChiamata(1, *uccidi);
        };
        os::guasti::agisciAllaChiamata(1, *uccidi);
    };
}

class SpostamentiCartelleTest : public prova::ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        const Avvio primo = avviaComeMain();
        ASSERT_EQ(primo.esito, static_cast<int>(EsitoAvvio::finestra));
        ASSERT_EQ(primo.messaggi, std::vector<std::string>{});
        // A few records of every kind a folder holds: files in folders, a
        // file at the top, a hidden one.
        prova::scriviFile(cartella("ZuvidiVA") + "/Fornitori/7/offerta.pdf", "%PDF offerta");
        prova::scriviFile(cartella("ZuvidiVA") + "/WPS/3/giunto.jpg", "giunto");
        prova::scriviFile(cartella("ZuvidiVA") + "/elenco.txt", "in cima");
        prova::scriviFile(cartella("ZuvidiVA") + "/.nascosto", "dell'utente");
        prova::scriviFile(cartella("dati") + "/docs/manuale.pdf", "%PDF manuale");
        prova::scriviFile(cartella("dati") + "/logo.jpg", "logo");
        prova::scriviFile(cartella("dati") + "/estraneo.txt", "non in elenco");
        lingua = std::make_unique<gestoreLingua>(prova::cartellaEseguibile(), dati(), &coda, "IT");
    }
    std::string dati() const { return tmp.sotto("Ferrolan"); }
    std::string cartella(const std::string& nome) const { return dati() + "/" + nome; }
    std::string traduci(const std::string& chiave) const { return lingua->traduci(chiave); }
    std::string diario(const std::string& nome) const {
        return cartella(nome) + "/" + gestoreCartella::diarioSpostamento;
    }

    // The whole tree of the places a move works on, as the user would
    // compare it: the logs of the file layer left out (they grow with every
    // operation), a lock file's holder (a process number) and the times in
    // the folder's journal of operations set to one text.
    Albero albero() const {
        Albero a;
        for (const std::string& radice : radici) {
            if (!fs::exists(tmp.sotto(radice))) continue;
            for (const auto& [relativo, contenuto] : prova::contenutoCartella(tmp.sotto(radice), false)) {
                const std::string nome = fs::path(relativo).filename().string();
                // A write killed half-way leaves its temporary file beside
                // its target; the start's clearing of those, wherever the
                // program writes, is tested with the saves. At the places
                // a folder left (postiLasciati) this start does not look.
                if (postiLasciati.count(radice) != 0 && os::haNomeTemporaneo(nome) &&
                    os::eTemporaneoProprio(tmp.sotto(radice) + "/" + relativo) &&
                    std::count(relativo.begin(), relativo.end(), '/') == 1)
                    continue;
                std::string visto = contenuto;
                if (nome == bloccoCartelle::nomeFile) visto = "<blocco>";
                if (nome == "logBackup.txt")
                    visto = std::regex_replace(visto, std::regex("In data [0-9/]+ [0-9:]+"), "In data <data>");
                // What the moves set aside, by the names there (the times
                // are those each run's files were written at).
                if (nome == gestoreCartella::fileMessiDaParte)
                    visto = nomiPresenti(visto, fs::path(tmp.sotto(radice + "/" + relativo)).parent_path().string());
                a[radice + "/" + relativo] = visto;
            }
        }
        return a;
    }
    // The places as they are now, kept to be put back before each run; the
    // installation's images, which no move or start after the first
    // changes, stay where they are.
    // The names a record of what the moves set aside lists that are there
    // in `cartella`, a line each.
    static std::string nomiPresenti(const std::string& registro, const std::string& cartella) {
        std::set<std::string> nomi;
        std::istringstream righe(registro);
        std::string riga;
        const std::regex forma("-?[0-9]+ -?[0-9]+ (.*?)\r?");
        std::smatch trovato;
        while (std::getline(righe, riga))
            if (std::regex_match(riga, trovato, forma) && fs::exists(cartella + "/" + trovato[1].str()))
                nomi.insert(trovato[1].str());
        std::string testo;
        for (const std::string& nome : nomi) testo += nome + "\n";
        return testo;
    }
    // `modello` names the picture, where a test keeps several.
    void conserva(const std::string& modello = "modello") {
        fs::remove_all(tmp.sotto(modello));
        for (const std::string& radice : radici)
            if (fs::exists(tmp.sotto(radice))) copiaSenzaImmagini(tmp.sotto(radice), tmp.sotto(modello + "/" + radice));
    }
    void ripristina(const std::string& modello = "modello") {
        for (const std::string& radice : radici) {
            if (fs::exists(tmp.sotto(radice)))
                for (const fs::directory_entry& voce : fs::directory_iterator(tmp.sotto(radice)))
                    if (voce.path().filename() != "img") fs::remove_all(voce.path());
            if (fs::exists(tmp.sotto(modello + "/" + radice)))
                copiaSenzaImmagini(tmp.sotto(modello + "/" + radice), tmp.sotto(radice));
        }
    }
    // Each file keeps its time, by which the record of what the moves set
    // aside knows it.
    static void copiaSenzaImmagini(const std::string& da, const std::string& a) {
        fs::create_directories(a);
        for (const fs::directory_entry& voce : fs::directory_iterator(da))
            if (voce.path().filename() != "img")
                fs::copy(voce.path(), a + "/" + voce.path().filename().string(),
                         fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const fs::directory_entry& voce : fs::recursive_directory_iterator(da))
            if (voce.is_regular_file() && !voce.is_symlink() &&
                fs::relative(voce.path(), da).begin()->string() != "img")
                fs::last_write_time(a + "/" + fs::relative(voce.path(), da).string(), voce.last_write_time());
    }
    // The listed items of a folder at `posto`, by path relative to it.
    static Albero voci(const std::string& posto, const std::vector<std::string>& nomi) {
        Albero a;
        for (const std::string& nome : nomi) {
            const std::string percorso = posto + "/" + nome;
            if (!fs::exists(percorso)) continue;
            if (!fs::is_directory(percorso)) {
                a[nome] = prova::leggiFile(percorso);
                continue;
            }
            for (const auto& [relativo, contenuto] : prova::contenutoCartella(percorso, false))
                a[nome + "/" + relativo] = contenuto;
        }
        return a;
    }

    std::vector<std::string> radici = {"Ferrolan", "sede", "nuovo"};
    // The places whose folders' tops no start looks at: where a folder moved
    // away leaves its location file (and a move its journal), and where a
    // move into a place the folder left writes the record of what it set
    // aside there.
    std::set<std::string> postiLasciati = {"Ferrolan"};
    gestoreMessaggi coda;
    std::unique_ptr<gestoreLingua> lingua;
};

// ---------------------------------------------------------------- kills

struct CasoSpostamento {
    const char* nome;
    const char* cartella;
    // Where the folder is before the move ("" at its default place; else it
    // was moved there first) and the parent it is moved into.
    const char* da;
    const char* verso;
    // A file of the user's made in the folder where it is before the move,
    // once it was moved there ("" for none): named as what an earlier move
    // set aside at the target, it comes where that stands.
    const char* fileDellUtente;
    // The steps are shared out among this many tests (one takes every
    // parti-th step), which the test runner may run side by side.
    int parti;
    // The folder was moved to the target and back first: the move goes to
    // a place it left, holding what it set aside there.
    bool giaStataLi = false;
};

const CasoSpostamento casiSpostamento[] = {
    {"dati", "dati", "", "nuovo", "", 4},
    {"ZuvidiVA", "ZuvidiVA", "", "nuovo", "", 1},
    {"ZuvidiVABackHome", "ZuvidiVA", "sede", "Ferrolan", "", 1},
    {"ZuvidiVABackHomeWhereASetAsideStands", "ZuvidiVA", "sede", "Ferrolan", "elenco_deleted.txt", 1},
    {"ZuvidiVABackHomeAgain", "ZuvidiVA", "sede", "Ferrolan", "", 1, true},
    {"ZuvidiVABackWhereItWas", "ZuvidiVA", "", "sede", "", 1, true},
    {"ZuvidiVABackWhereItWasWhereASetAsideStands", "ZuvidiVA", "", "sede", "elenco_deleted.txt", 1, true},
};

// One test of a case: the steps parte + 1, parte + 1 + parti, ...
struct ParteSpostamento {
    const CasoSpostamento* caso;
    int parte;
};

void PrintTo(const ParteSpostamento& p, std::ostream* os) { *os << p.caso->nome << " " << p.parte; }

std::vector<ParteSpostamento> partiSpostamento() {
    std::vector<ParteSpostamento> parti;
    for (const CasoSpostamento& caso : casiSpostamento)
        for (int parte = 0; parte < caso.parti; ++parte) parti.push_back({&caso, parte});
    return parti;
}

class SpostamentoUccisoTest : public SpostamentiCartelleTest,
                              public ::testing::WithParamInterface<ParteSpostamento> {};

// Killed at every step, each followed by a start as the user's next one:
// the start shows its main window; the whole tree at both places is then
// what it was before the move (but for what a move into a place the folder
// left set further aside first, where a file of the user's comes) or what
// an uncut move and a start leave, and
// the folder is found where that tree has it; the user is told once of a
// move that was cut after it wrote anything (undone, or finished), and a
// second start tells nothing and changes nothing.
TEST_P(SpostamentoUccisoTest, OgniPassoFinisceOAnnullaLoSpostamentoEUnAvvioLoDiceUnaVolta) {
    const CasoSpostamento& caso = *GetParam().caso;
    const std::string nome = caso.cartella;
    const std::string da = *caso.da != '\0' ? tmp.sotto(std::string(caso.da) + "/" + nome) : cartella(nome);
    const std::string verso = tmp.sotto(caso.verso);
    const std::string a = verso + "/" + nome;
    fs::create_directories(verso);
    if (*caso.da != '\0') {
        ASSERT_TRUE(fs::create_directories(tmp.sotto(caso.da)));
        ASSERT_EQ(spostaInUnFiglio(nome, tmp.sotto(caso.da)), "+");
    }
    if (caso.giaStataLi) {
        postiLasciati.insert(caso.verso);
        ASSERT_EQ(spostaInUnFiglio(nome, verso), "+");
        ASSERT_EQ(spostaInUnFiglio(nome, fs::path(da).parent_path().string()), "+");
    }
    if (*caso.fileDellUtente != '\0') {
        ASSERT_TRUE(fs::exists(a + "/" + caso.fileDellUtente));
        prova::scriviFile(da + "/" + caso.fileDellUtente, "dell'utente");
    }
    conserva();

    // The two outcomes, each followed by a start.
    ripristina();
    const Avvio senza = avviaComeMain();
    ASSERT_EQ(senza.esito, static_cast<int>(EsitoAvvio::finestra));
    ASSERT_EQ(senza.messaggi, std::vector<std::string>{});
    ASSERT_EQ(senza.posti.at(nome), da);
    const Albero prima = albero();
    ripristina();
    ASSERT_EQ(spostaInUnFiglio(nome, verso), "+");
    const Avvio dopoLoSpostamento = avviaComeMain();
    ASSERT_EQ(dopoLoSpostamento.messaggi, std::vector<std::string>{});
    ASSERT_EQ(dopoLoSpostamento.posti.at(nome), a);
    const Albero dopo = albero();
    ASSERT_NE(prima, dopo);
    // Into a place the folder left, what an earlier move set aside there
    // and stands where a file of the user's comes goes further aside before
    // the move's journal, and stays so when the move is undone.
    Albero primaSgombrata = prima;
    if (*caso.fileDellUtente != '\0') {
        const std::string casa = std::string(caso.verso) + "/" + nome + "/";
        const std::string altrove = gestoreFile::nomeMessoDaParte(caso.fileDellUtente);
        primaSgombrata[casa + altrove] = prima.at(casa + caso.fileDellUtente);
        primaSgombrata.erase(casa + caso.fileDellUtente);
        std::string& registro = primaSgombrata.at(casa + gestoreCartella::fileMessiDaParte);
        std::set<std::string> nomi;
        std::istringstream righe(registro);
        for (std::string riga; std::getline(righe, riga);) nomi.insert(riga == caso.fileDellUtente ? altrove : riga);
        registro.clear();
        for (const std::string& n : nomi) registro += n + "\n";
    }

    // Each kill and start sees the same without the flushes, which would
    // only cost time.
    os::guasti::SenzaDisco senzaFlush;
    int passo = 1 + GetParam().parte;
    int annullati = 0;
    int conclusi = 0;
    int sgombrate = 0;
    std::set<std::pair<bool, bool>> esitiVisti;
    for (;; passo += caso.parti) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        ripristina();
        bool ucciso = false;
        const std::string mosso = spostaInUnFiglio(
            nome, verso, &ucciso, [passo] { os::guasti::interrompiAlPasso(passo); });
        const bool conDiario = fs::exists(diario(nome));
        if (!ucciso) {
            EXPECT_EQ(mosso, "+");
            EXPECT_FALSE(conDiario);
        }
        Avvio avvio = avviaComeMain();
        ASSERT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra)) << ::testing::PrintToString(avvio.messaggi);
        const Albero visto = albero();
        const bool comePrima = visto == prima || visto == primaSgombrata;
        const bool comeDopo = visto == dopo;
        if (visto != prima && visto == primaSgombrata) ++sgombrate;
        EXPECT_TRUE(comePrima || comeDopo) << "against before: "
                                           << ::testing::PrintToString(prova::differenze(prima, visto))
                                           << "\nagainst after: "
                                           << ::testing::PrintToString(prova::differenze(dopo, visto));
        EXPECT_EQ(avvio.posti[nome], comeDopo ? a : da);
        std::vector<std::string> detto;
        if (conDiario && comeDopo) {
            detto = {traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" + a + "\n" + da};
            ++conclusi;
        }
        if (conDiario && comePrima) {
            detto = {traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" + da};
            ++annullati;
        }
        EXPECT_EQ(avvio.messaggi, detto);
        EXPECT_FALSE(fs::exists(diario(nome)));

        // Told once: a start after it, for the first kill of each outcome
        // (a start costs the most of a step), tells nothing and changes
        // nothing.
        if (esitiVisti.insert({comeDopo, conDiario}).second) {
            Avvio ancora = avviaComeMain();
            EXPECT_EQ(ancora.messaggi, std::vector<std::string>{});
            EXPECT_EQ(ancora.posti[nome], avvio.posti[nome]);
            EXPECT_EQ(albero(), visto);
        }
        if (!ucciso || HasFailure()) break;
    }
    // Every stage was met: undone before the location file, finished after.
    EXPECT_GT(passo, 10);
    EXPECT_GE(annullati, 3);
    EXPECT_GE(conclusi, 3);
    if (*caso.fileDellUtente != '\0') {
        EXPECT_GE(sgombrate, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cartelle, SpostamentoUccisoTest, ::testing::ValuesIn(partiSpostamento()),
                         [](const ::testing::TestParamInfo<ParteSpostamento>& info) {
                             const CasoSpostamento& caso = *info.param.caso;
                             if (caso.parti == 1) return std::string(caso.nome);
                             return std::string(caso.nome) + "_" + std::to_string(info.param.parte + 1) + "of" +
                                    std::to_string(caso.parti);
                         });

// ---------------------------------------------------------------- a clean-up cut short

// What a move cut short made at the new place (its copy being made, or the
// copy renamed into place but not yet the folder's) is cleared by the next
// start, its marker last. A start killed at every step of that clearing,
// each followed by a start killed at every step of its own clearing, leaves
// what the next start still knows for the move's work: that start undoes
// the move and says so once, both places are as before the move, and the
// move made again runs.
struct CasoPulizia {
    const char* nome;
    // Where the work is left, below "nuovo", and the move is killed at the
    // first call that finds this true (with the new place and the default
    // place's location file).
    const char* lasciata;
    bool (*quando)(const std::string& nuova, const std::string& posizione);
};

const CasoPulizia casiPulizia[] = {
    {"KilledWhileCopying", "ZuvidiVA_incompleto",
     [](const std::string& nuova, const std::string&) { return fs::exists(nuova + "_incompleto/Fornitori/7"); }},
    {"KilledOnceRenamedIntoPlace", "ZuvidiVA",
     [](const std::string& nuova, const std::string& posizione) {
         return fs::exists(nuova) && !fs::exists(posizione);
     }},
};

void PrintTo(const CasoPulizia& c, std::ostream* os) { *os << c.nome; }

class PuliziaInterrottaTest : public SpostamentiCartelleTest,
                              public ::testing::WithParamInterface<CasoPulizia> {};

TEST_P(PuliziaInterrottaTest, UnaPuliziaInterrottaDueVolteNonFermaLoSpostamento) {
    const CasoPulizia& caso = GetParam();
    fs::create_directories(tmp.sotto("nuovo"));
    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    const std::string lasciata = tmp.sotto(std::string("nuovo/") + caso.lasciata);
    const std::string posizione = cartella("ZuvidiVA") + "/percorsoCartella.itsl";
    ASSERT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
    const Albero prima = albero();
    bool ucciso = false;
    spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso,
                     uccisoQuando([&] { return caso.quando(nuova, posizione); }));
    ASSERT_TRUE(ucciso);
    ASSERT_TRUE(fs::exists(lasciata + "/" + gestoreCartella::marcaIncompleta));
    ASSERT_TRUE(fs::exists(diario("ZuvidiVA")));
    conserva("tagliato");

    // A start killed at `passo`; false when it was not, or when what the
    // move left was gone before the kill: its clearing is over.
    bool ultimoUcciso = false;
    const auto uccisoNellaPulizia = [&](int passo) {
        avviaComeMain(false, [passo] { os::guasti::interrompiAlPasso(passo); }, &ultimoUcciso);
        return ultimoUcciso && fs::exists(lasciata);
    };
    const std::vector<std::string> annullato = {traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" +
                                                cartella("ZuvidiVA")};
    const prova::UccisioniNellaPulizia conti = prova::uccisoDueVolteNellaPulizia(
        [this](const std::string& nome) { conserva(nome); }, [this](const std::string& nome) { ripristina(nome); },
        uccisoNellaPulizia,
        [&] {
            Avvio terzo = avviaComeMain();
            EXPECT_EQ(terzo.esito, static_cast<int>(EsitoAvvio::finestra));
            EXPECT_EQ(terzo.messaggi, annullato);
            EXPECT_EQ(terzo.posti["ZuvidiVA"], cartella("ZuvidiVA"));
            EXPECT_EQ(prova::differenze(prima, albero()), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
        },
        [&] {
            // The clearing is over. A start killed once it was over, at its
            // first step after it, had not told the user yet: the next start
            // does, once. A start that ran to its end had told it.
            EXPECT_EQ(avviaComeMain().messaggi, ultimoUcciso ? annullato : std::vector<std::string>{});
            // The move made again runs.
            EXPECT_EQ(spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo")), "+");
            Avvio dopo = avviaComeMain();
            EXPECT_EQ(dopo.messaggi, std::vector<std::string>{});
            EXPECT_EQ(dopo.posti["ZuvidiVA"], nuova);
            EXPECT_EQ(prova::leggiFile(nuova + "/Fornitori/7/offerta.pdf"), "%PDF offerta");
        });
    // The clearing itself was cut, at each of its steps, each time.
    EXPECT_GE(conti.prime, 4);
    EXPECT_GE(conti.seconde, 2 * conti.prime);
}

INSTANTIATE_TEST_SUITE_P(Cartelle, PuliziaInterrottaTest, ::testing::ValuesIn(casiPulizia),
                         [](const ::testing::TestParamInfo<CasoPulizia>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- the old place's lock

// A second program on the old place, as a copy of the whole data folder
// made while the folder lived there is (its location file names that
// place): it is built before this process takes any lock, and each step
// starts it, answering 'a' when it started and 'r' when it was refused.
class VecchioPostoTest : public SpostamentiCartelleTest {
protected:
    void SetUp() override {
        SpostamentiCartelleTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(tmp.sotto("sede"));
        fs::create_directories(tmp.sotto("nuovo"));
        ASSERT_EQ(spostaInUnFiglio("ZuvidiVA", tmp.sotto("sede")), "+");
        fs::create_directories(tmp.sotto("copia"));
        fs::copy(dati(), tmp.sotto("copia/Ferrolan"), fs::copy_options::recursive);
        preparaCopia();
    }
    void preparaCopia() {
        const std::string xdgCopia = tmp.sotto("copia");
        copia = std::make_unique<prova::AltroProcesso>([xdgCopia](int) {
            setenv("XDG_DATA_HOME", xdgCopia.c_str(), 1);
            classTotale* c = new classTotale();
            totale = c;
            if (c->inizializza()) return 'a';
            return c->avvioRifiutato ? 'r' : '?';
        });
    }
    void TearDown() override {
        copia.reset();
        SpostamentiCartelleTest::TearDown();
    }
    std::string vecchia() const { return tmp.sotto("sede/ZuvidiVA"); }
    // How many of the folder's items are still at the old place.
    int restanti() const {
        int n = 0;
        for (const char* voce : {"Fornitori", "WPS", "elenco.txt", ".nascosto"})
            n += fs::exists(vecchia() + "/" + voce) ? 1 : 0;
        return n;
    }
    // At each call of the file layer from the first one that finds fewer
    // than `daPrima` items at the old place, and until the second program
    // has started once: whether the move's journal was there, how many items
    // were left, and the second program's answer.
    struct Visto {
        bool diario;
        int restanti;
        char copia;
    };
    void guardaOgniChiamata(int daPrima) {
        guarda = [this, daPrima] {
            if (restanti() < daPrima)
                visti.push_back({fs::exists(diario("ZuvidiVA")), restanti(), copia->avanti()});
            if (visti.empty() || visti.back().copia != 'a') os::guasti::agisciAllaChiamata(1, guarda);
        };
        os::guasti::agisciAllaChiamata(1, guarda);
    }
    // While the journal is there the old place is held: the second program
    // is refused; it starts only once no item is left there.
    void bloccatoFinoAllaFine() {
        ASSERT_FALSE(visti.empty());
        int rifiutiDuranteLaPulizia = 0;
        for (const Visto& v : visti) {
            if (v.diario) {
                EXPECT_EQ(v.copia, 'r') << v.restanti << " items left";
            }
            if (v.copia == 'a') {
                EXPECT_EQ(v.restanti, 0);
            }
            if (v.diario && v.copia == 'r') ++rifiutiDuranteLaPulizia;
        }
        EXPECT_GE(rifiutiDuranteLaPulizia, 3);
    }

    std::unique_ptr<prova::AltroProcesso> copia;
    std::function<void()> guarda;
    std::vector<Visto> visti;
};

TEST_F(VecchioPostoTest, UnoSpostamentoTieneIlVecchioPostoFincheNonLoHaSvuotato) {
    classTotale* t = new classTotale();
    totale = prova::finoAllUscita(t);
    ASSERT_TRUE(t->inizializza());
    EXPECT_EQ(copia->avanti(), 'r');
    guardaOgniChiamata(5);
    EXPECT_TRUE(gestore(t, "ZuvidiVA")->spostaCartella(tmp.sotto("nuovo")));
    os::guasti::annulla();
    bloccatoFinoAllaFine();
    // Once the move is done, the old place is free, and empty of its items.
    if (visti.back().copia != 'a') {
        EXPECT_EQ(copia->avanti(), 'a');
    }
    EXPECT_EQ(restanti(), 0);
}

// Killed half-way through removing the originals: the next start finishes
// the move holding the old place until the journal is closed.
TEST_F(VecchioPostoTest, LAvvioCheFinisceUnoSpostamentoTieneIlVecchioPostoFincheNonLoHaSvuotato) {
    bool ucciso = false;
    const std::string vecchiaSede = vecchia();
    const std::string mosso = spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso, uccisoQuando([vecchiaSede] {
        return !fs::exists(vecchiaSede + "/Fornitori") && fs::exists(vecchiaSede + "/elenco.txt");
    }));
    ASSERT_TRUE(ucciso) << mosso;
    ASSERT_TRUE(fs::exists(diario("ZuvidiVA")));
    const int dopoLUccisione = restanti();
    ASSERT_GT(dopoLUccisione, 0);
    ASSERT_LT(dopoLUccisione, 4);

    ui::prova::DialoghiRegistrati dialoghi;
    guardaOgniChiamata(dopoLUccisione);
    EXPECT_EQ(avviaProgramma(""), EsitoAvvio::finestra);
    os::guasti::annulla();
    bloccatoFinoAllaFine();
    EXPECT_EQ(restanti(), 0);
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].testo, traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" +
                                             tmp.sotto("nuovo/ZuvidiVA") + "\n" + vecchia());
}

// ---------------------------------------------------------------- back home

// A folder moved away can be moved back to its default place, which the
// move left holding its location file and the files it set aside: only an
// item of the folder standing there is in the way, named, and nothing
// changes. Back home, the items are all there, the next start uses them and
// says nothing, and the place it left keeps nothing of them.
TEST_F(SpostamentiCartelleTest, UnaCartellaSpostataTornaAlSuoPostoPredefinito) {
    fs::create_directories(tmp.sotto("sede"));
    const Albero zuvidiva = voci(cartella("ZuvidiVA"), {"Fornitori", "WPS", "elenco.txt", ".nascosto"});
    const Albero datiPrima = voci(cartella("dati"), {"Archivio", "anagrafiche", "docs", "logo.jpg"});
    ASSERT_EQ(zuvidiva.size(), 6u);
    for (const char* nome : {"ZuvidiVA", "dati"}) ASSERT_EQ(spostaInUnFiglio(nome, tmp.sotto("sede")), "+") << nome;
    ASSERT_TRUE(fs::exists(cartella("ZuvidiVA") + "/elenco_deleted.txt"));
    ASSERT_TRUE(fs::exists(cartella("dati") + "/logo_deleted.jpg"));

    struct Ostacolo {
        const char* cartella;
        std::string file;
    };
    const Ostacolo ostacoli[] = {
        {"ZuvidiVA", cartella("ZuvidiVA") + "/nuovo.pdf"},
        {"ZuvidiVA", cartella("ZuvidiVA") + "/Fornitori/8/offerta.pdf"},
        {"dati", cartella("dati") + "/logo.jpg"},
    };
    for (const Ostacolo& o : ostacoli) {
        SCOPED_TRACE(o.file);
        prova::scriviFile(o.file, "di qualcuno");
        const Albero prima = albero();
        EXPECT_EQ(spostaInUnFiglio(o.cartella, dati()),
                  "-\n" + traduci("Esiste gia la cartella") + "\n" + cartella(o.cartella));
        EXPECT_EQ(prova::differenze(prima, albero()), std::vector<std::string>{});
        fs::remove(o.file);
        fs::remove_all(cartella("ZuvidiVA") + "/Fornitori");
    }

    for (const char* nome : {"ZuvidiVA", "dati"}) EXPECT_EQ(spostaInUnFiglio(nome, dati()), "+") << nome;
    Avvio avvio = avviaComeMain();
    EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
    EXPECT_EQ(avvio.messaggi, std::vector<std::string>{});
    EXPECT_EQ(avvio.posti["ZuvidiVA"], cartella("ZuvidiVA"));
    EXPECT_EQ(avvio.posti["dati"], cartella("dati"));
    EXPECT_EQ(voci(cartella("ZuvidiVA"), {"Fornitori", "WPS", "elenco.txt", ".nascosto"}), zuvidiva);
    EXPECT_EQ(voci(cartella("dati"), {"Archivio", "anagrafiche", "docs", "logo.jpg"}), datiPrima);
    // What the folder left at its default place when it went stays, as
    // anything set aside does; the user's file the list does not name too.
    EXPECT_EQ(prova::leggiFile(cartella("ZuvidiVA") + "/elenco_deleted.txt"), "in cima");
    EXPECT_EQ(prova::leggiFile(cartella("dati") + "/estraneo.txt"), "non in elenco");
    EXPECT_EQ(voci(tmp.sotto("sede/ZuvidiVA"), {"Fornitori", "WPS", "elenco.txt", ".nascosto"}), Albero{});
    EXPECT_EQ(voci(tmp.sotto("sede/dati"), {"Archivio", "anagrafiche", "docs", "logo.jpg"}), Albero{});
    for (const char* nome : {"ZuvidiVA", "dati"}) EXPECT_FALSE(fs::exists(diario(nome))) << nome;
}

// A folder moved back to a place it left finds there what it set aside when
// it left and the program's own files (its lock, its last user, its journal
// of operations), none of them in the way. Anything else there is someone
// else's: a file or a folder (one holding only a file named as a
// set-aside too), an empty folder, a file the folder's list does not name,
// a record that another data folder used the place last, or the place
// itself a link to such a folder. The move is refused naming the place, and
// nothing changes; once that is gone, the move runs, and what was set aside
// there stays as it was.
TEST_F(SpostamentiCartelleTest, UnPostoLasciatoConAltroDentroRifiutaLoSpostamento) {
    fs::create_directories(tmp.sotto("sede"));
    for (const char* nome : {"ZuvidiVA", "dati"}) {
        ASSERT_EQ(spostaInUnFiglio(nome, tmp.sotto("sede")), "+") << nome;
        ASSERT_EQ(spostaInUnFiglio(nome, dati()), "+") << nome;
    }
    const auto posto = [&](const std::string& nome) { return tmp.sotto("sede/" + nome); };
    ASSERT_EQ(prova::leggiFile(posto("ZuvidiVA") + "/elenco_deleted.txt"), "in cima");
    ASSERT_EQ(prova::leggiFile(posto("dati") + "/logo_deleted.jpg"), "logo");
    struct Ostacolo {
        const char* nome;
        const char* cartella;
        std::function<void(const std::string&)> metti;  // given the place
    };
    const Ostacolo ostacoli[] = {
        {"a file", "ZuvidiVA", [](const std::string& p) { prova::scriviFile(p + "/nuovo.pdf", "di qualcuno"); }},
        {"a hidden file", "ZuvidiVA", [](const std::string& p) { prova::scriviFile(p + "/.appunti", "di qualcuno"); }},
        {"a folder", "ZuvidiVA",
         [](const std::string& p) { prova::scriviFile(p + "/Fornitori/8/offerta.pdf", "di qualcuno"); }},
        {"a folder holding a file named as a set-aside", "ZuvidiVA",
         [](const std::string& p) { prova::scriviFile(p + "/Vecchi/offerta_deleted.pdf", "di qualcuno"); }},
        {"an empty folder", "ZuvidiVA", [](const std::string& p) { fs::create_directories(p + "/vuota"); }},
        {"a file the list does not name", "dati",
         [](const std::string& p) { prova::scriviFile(p + "/estraneo.txt", "di qualcuno"); }},
        {"another data folder its last user", "ZuvidiVA",
         [](const std::string& p) {
             prova::scriviFile(p + "/" + gestoreCartella::fileUltimoUso,
                               "/home/altri/.local/share/Ferrolan\r\n" + os::nomeComputer() + "\r\n");
         }},
        {"a link to such a place", "ZuvidiVA",
         [](const std::string& p) {
             fs::rename(p, p + ".vera");
             fs::create_directory_symlink(p + ".vera", p);
         }},
    };
    conserva();
    for (const Ostacolo& o : ostacoli) {
        SCOPED_TRACE(o.nome);
        ripristina();
        o.metti(posto(o.cartella));
        const Albero prima = albero();
        EXPECT_EQ(spostaInUnFiglio(o.cartella, tmp.sotto("sede")),
                  "-\n" + traduci("Esiste gia la cartella") + "\n" + posto(o.cartella));
        EXPECT_EQ(prova::differenze(prima, albero()), std::vector<std::string>{});
    }

    ripristina();
    for (const char* nome : {"ZuvidiVA", "dati"}) EXPECT_EQ(spostaInUnFiglio(nome, tmp.sotto("sede")), "+") << nome;
    const Avvio avvio = avviaComeMain();
    EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
    EXPECT_EQ(avvio.messaggi, std::vector<std::string>{});
    EXPECT_EQ(avvio.posti.at("ZuvidiVA"), posto("ZuvidiVA"));
    EXPECT_EQ(avvio.posti.at("dati"), posto("dati"));
    EXPECT_EQ(prova::leggiFile(posto("ZuvidiVA") + "/elenco.txt"), "in cima");
    EXPECT_EQ(prova::leggiFile(posto("ZuvidiVA") + "/Fornitori/7/offerta.pdf"), "%PDF offerta");
    EXPECT_EQ(prova::leggiFile(posto("dati") + "/logo.jpg"), "logo");
    EXPECT_EQ(prova::leggiFile(posto("dati") + "/docs/manuale.pdf"), "%PDF manuale");
    EXPECT_EQ(prova::leggiFile(posto("ZuvidiVA") + "/elenco_deleted.txt"), "in cima");
    EXPECT_EQ(prova::leggiFile(posto("dati") + "/logo_deleted.jpg"), "logo");
}

// A move into a place the folder left, cut while it copied, is undone by
// the next start only while that place is still this data folder's: one
// another data folder has recorded as its own since keeps all it holds,
// the copies too, and the start names it besides saying the move was
// undone.
TEST_F(SpostamentiCartelleTest, UnoSpostamentoInterrottoNonTogliNullaDaUnPostoCheOraEDiAltri) {
    fs::create_directories(tmp.sotto("sede"));
    ASSERT_EQ(spostaInUnFiglio("ZuvidiVA", tmp.sotto("sede")), "+");
    ASSERT_EQ(spostaInUnFiglio("ZuvidiVA", dati()), "+");
    const std::string posto = tmp.sotto("sede/ZuvidiVA");
    bool ucciso = false;
    spostaInUnFiglio("ZuvidiVA", tmp.sotto("sede"), &ucciso,
                     uccisoQuando([posto] { return fs::exists(posto + "/Fornitori/7"); }));
    ASSERT_TRUE(ucciso);
    ASSERT_TRUE(fs::exists(diario("ZuvidiVA")));
    prova::scriviFile(posto + "/" + gestoreCartella::fileUltimoUso,
                      "/home/altri/.local/share/Ferrolan\r\n" + os::nomeComputer() + "\r\n");
    const Albero lasciato = prova::contenutoCartella(posto, false);

    const Avvio avvio = avviaComeMain();
    EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
    EXPECT_EQ(avvio.messaggi,
              (std::vector<std::string>{traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" + cartella("ZuvidiVA"),
                                        traduci("COPIA_PARZIALE_RIMASTA") + "\n" + posto}));
    EXPECT_EQ(avvio.posti.at("ZuvidiVA"), cartella("ZuvidiVA"));
    EXPECT_EQ(prova::differenze(lasciato, prova::contenutoCartella(posto, false)), std::vector<std::string>{});
    EXPECT_EQ(prova::leggiFile(cartella("ZuvidiVA") + "/Fornitori/7/offerta.pdf"), "%PDF offerta");
    EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
    EXPECT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
}

// A folder goes home, and back where it was, as often as the user moves it:
// away, home, away to the same place again, home, to another place, home,
// and to the first place once more and home, each move's files arriving
// under their own names with their contents, those of the user's named as a
// set-aside (mio_deleted.txt, or the very name a file of the folder is set
// aside under) too, and nothing of them left under their names where the
// folder was. What each move set aside stays where it was set aside (at
// most further aside, with what it held), never taken for the user's (a
// backup of the folder at home carries none of it) nor in the way of a
// move; so also where its record was lost, as an earlier version, which
// kept none, left it.
TEST_F(SpostamentiCartelleTest, UnaCartellaTornaACasaTutteLeVolteConIFileDellUtente) {
    struct Caso {
        const char* nome;
        const char* fileDellUtente;  // "" for none
        bool senzaRegistro;          // the record of what was set aside lost
    };
    const Caso casi[] = {
        {"only the folder's files", "", false},
        {"a file of the user's named as a set-aside", "mio_deleted.txt", false},
        {"a file of the user's with the name a file of the folder is set aside under", "elenco_deleted.txt", false},
        {"the record of what was set aside lost", "elenco_deleted.txt", true},
    };
    conserva();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ripristina();
        fs::remove_all(tmp.sotto("sede"));
        fs::remove_all(tmp.sotto("altrove"));
        fs::create_directories(tmp.sotto("sede"));
        fs::create_directories(tmp.sotto("altrove"));
        std::vector<std::string> nomi = {"Fornitori", "WPS", "elenco.txt", ".nascosto"};
        if (*caso.fileDellUtente != '\0') {
            prova::scriviFile(cartella("ZuvidiVA") + "/" + caso.fileDellUtente, "dell'utente");
            nomi.push_back(caso.fileDellUtente);
        }
        const Albero dellUtente = voci(cartella("ZuvidiVA"), nomi);
        ASSERT_EQ(dellUtente.size(), nomi.size() + 2);
        const std::string casa = cartella("ZuvidiVA");
        const std::pair<std::string, std::string> viaggi[] = {
            {tmp.sotto("sede"), casa},    {dati(), tmp.sotto("sede/ZuvidiVA")},
            {tmp.sotto("sede"), casa},    {dati(), tmp.sotto("sede/ZuvidiVA")},
            {tmp.sotto("altrove"), casa}, {dati(), tmp.sotto("altrove/ZuvidiVA")},
            {tmp.sotto("sede"), casa},    {dati(), tmp.sotto("sede/ZuvidiVA")},
        };
        // What the moves set aside at the three places, by what each holds:
        // the files named as a set-aside, but for the user's own where the
        // folder is.
        const auto messiDaParte = [&](const std::string& dove) {
            std::multiset<std::string> contenuti;
            for (const std::string& posto : {casa, tmp.sotto("sede/ZuvidiVA"), tmp.sotto("altrove/ZuvidiVA")}) {
                if (!fs::is_directory(posto)) continue;
                for (const auto& v : fs::directory_iterator(posto)) {
                    const std::string n = v.path().filename().string();
                    if (v.is_regular_file() && gestoreFile::eMessoDaParte(n) &&
                        !(posto == dove && std::find(nomi.begin(), nomi.end(), n) != nomi.end()))
                        contenuti.insert(prova::leggiFile(v.path().string()));
                }
            }
            return contenuti;
        };
        std::multiset<std::string> giaMessi;
        for (const auto& [verso, da] : viaggi) {
            const std::string a = verso + "/ZuvidiVA";
            SCOPED_TRACE("moved to " + a);
            ASSERT_EQ(spostaInUnFiglio("ZuvidiVA", verso), "+");
            if (caso.senzaRegistro) fs::remove(da + "/" + gestoreCartella::fileMessiDaParte);
            Avvio avvio = avviaComeMain();
            EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
            EXPECT_EQ(avvio.messaggi, std::vector<std::string>{});
            EXPECT_EQ(avvio.posti["ZuvidiVA"], a);
            EXPECT_EQ(prova::differenze(dellUtente, voci(a, nomi)), std::vector<std::string>{});
            EXPECT_EQ(voci(da, nomi), Albero{});
            EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
            const std::multiset<std::string> messi = messiDaParte(a);
            EXPECT_TRUE(std::includes(messi.begin(), messi.end(), giaMessi.begin(), giaMessi.end()))
                << ::testing::PrintToString(giaMessi) << "\n" << ::testing::PrintToString(messi);
            EXPECT_GT(messi.size(), giaMessi.size());
            giaMessi = messi;
            if (HasFailure()) break;
        }
        // Home, a backup carries the user's files and nothing set aside.
        fs::remove_all(tmp.sotto("chiavetta"));
        fs::create_directories(tmp.sotto("chiavetta"));
        const std::string fatto = nelFiglio([&] {
            classTotale* t = new classTotale();
            totale = t;
            return std::string(t->inizializza() && gestoreCartella::esportaTutti(t, tmp.sotto("chiavetta")) ? "+" : "-");
        });
        ASSERT_EQ(fatto, "+");
        const std::string copia = gestoreCartella::cartellaBackup(tmp.sotto("chiavetta")) + "/ZuvidiVA";
        EXPECT_EQ(prova::differenze(dellUtente, voci(copia, nomi)), std::vector<std::string>{});
        for (const auto& v : fs::directory_iterator(copia))
            EXPECT_FALSE(gestoreFile::eMessoDaParte(v.path().filename().string()) &&
                         v.path().filename().string() != caso.fileDellUtente)
                << v.path();
    }
}

// ---------------------------------------------------------------- read-only

// A folder on a disk that cannot be written (a read-only medium) moves
// whole to its new place, but its originals cannot go: the move says so,
// naming both places and every original left there, and why; it leaves the
// old one as it was; the next start uses the new place and says nothing of
// the old.
TEST_F(SpostamentiCartelleTest, UnoSpostamentoDaUnDiscoInSolaLetturaDiceCheGliOriginaliSonoRimasti) {
    fs::create_directories(tmp.sotto("sede"));
    fs::create_directories(tmp.sotto("nuovo"));
    ASSERT_EQ(spostaInUnFiglio("ZuvidiVA", tmp.sotto("sede")), "+");
    const std::string vecchia = tmp.sotto("sede/ZuvidiVA");
    const Albero originali = voci(vecchia, {"Fornitori", "WPS", "elenco.txt", ".nascosto"});
    // Nothing there can be written, as on a medium mounted read-only.
    std::vector<std::pair<std::string, bool>> elementi = {{vecchia, true}};
    for (const auto& e : fs::recursive_directory_iterator(vecchia))
        elementi.push_back({e.path().string(), e.is_directory()});
    for (const auto& [voce, cartella] : elementi) ASSERT_EQ(chmod(voce.c_str(), cartella ? 0555 : 0444), 0);
    const auto sede = prova::istantaneaCartella(vecchia, true);

    const std::string mosso = nelFiglio([&] {
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) return std::string("senza privilegi impossibile");
        classTotale* t = new classTotale();
        totale = t;
        if (!t->inizializza()) return std::string("avvio rifiutato");
        t->gestoreMessaggi->svuota();
        std::string r = gestore(t, "ZuvidiVA")->spostaCartella(tmp.sotto("nuovo")) ? "+" : "-";
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            r += "\n" + t->gestoreMessaggi->getTesto(i);
        return r;
    });
    Avvio avvio;
    if (mosso != "senza privilegi impossibile") avvio = avviaComeMain();
    for (const auto& [voce, cartella] : elementi) chmod(voce.c_str(), cartella ? 0755 : 0644);
    if (mosso == "senza privilegi impossibile") GTEST_SKIP() << prova::SenzaPrivilegi::motivo();

    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    // All is left, named; and why, in words.
    EXPECT_EQ(mosso, "+\n" + traduci("SPOSTAMENTO_ORIGINALI_RIMASTI") + "\n" + nuova + "\n" + vecchia + "\n" +
                         traduci("ORIGINALI_RIMASTI") + "\nFornitori/7/offerta.pdf\nWPS/3/giunto.jpg\n.nascosto\nelenco.txt\n" +
                         traduci("ORIGINALI_PRIMO_ERRORE") + "\nimpossibile cancellare il file " + vecchia +
                         "/Fornitori/7/offerta.pdf: " + traduci("MOTIVO_PERMESSO"));
    EXPECT_NE(traduci("SPOSTAMENTO_ORIGINALI_RIMASTI"), "SPOSTAMENTO_ORIGINALI_RIMASTI");
    EXPECT_EQ(voci(nuova, {"Fornitori", "WPS", "elenco.txt", ".nascosto"}), originali);
    EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
    EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
    EXPECT_EQ(avvio.messaggi, std::vector<std::string>{});
    EXPECT_EQ(avvio.posti["ZuvidiVA"], nuova);
    EXPECT_EQ(prova::differenze(sede, prova::istantaneaCartella(vecchia, true)), std::vector<std::string>{});
}


// ---------------------------------------------------------------- originals that cannot go

// A move off a disk where some originals cannot go (a file, or a folder,
// protected from changes: chattr +i) moves whole, and its message says
// exactly what is left at the old place, relative to it: named, or, when
// long, counted, with the whole list in a file beside the data that the
// message names; then the first failure met, with its cause in words. The
// rest went (the files at the top set aside as <name>_deleted). Cut while
// it removed the originals, the start that finishes the move says the same.
TEST_F(SpostamentiCartelleTest, UnoSpostamentoDiceQualiOriginaliSonoRimastiAlVecchioPosto) {
    const std::string vecchia = tmp.sotto("sede/ZuvidiVA");
    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    struct Caso {
        const char* nome;
        std::vector<std::string> protetti;  // relative to the old place
        int altriFile;                       // more files in Fornitori/7
        bool interrotto;                     // killed once Fornitori went; then a start
        std::vector<std::string> rimasti;    // what the message names, in its order
    };
    std::vector<std::string> molti = {"Fornitori/7/offerta.pdf"};
    for (int i = 1; i <= 12; ++i) molti.push_back("Fornitori/7/scheda" + std::to_string(i) + ".pdf");
    std::sort(molti.begin(), molti.end());
    const std::vector<Caso> casi = {
        {"a file", {"elenco.txt"}, 0, false, {"elenco.txt"}},
        {"a folder", {"Fornitori/7"}, 0, false, {"Fornitori/7/offerta.pdf"}},
        {"a folder of many files", {"Fornitori/7"}, 12, false, molti},
        {"a file, the move cut while it removed the originals", {"elenco.txt"}, 0, true, {"elenco.txt"}},
    };
    // The old place on an ext4 disk of the test's own (which keeps the
    // flag), mounted in a mount namespace of a child process.
    fs::create_directories(tmp.sotto("sede"));
    fs::create_directories(tmp.sotto("nuovo"));
    const std::string rapporto = nelFiglio([&] {
        const std::string spazio = prova::spazioDiMontaggioProprio();
        if (!spazio.empty()) return "SALTA" + spazio;
        prova::DiscoExt4 disco(tmp.sotto("disco.img"), tmp.sotto("sede"));
        if (!disco.crea()) return "SALTA" + disco.motivo();
        if (spostaInUnFiglio("ZuvidiVA", tmp.sotto("sede")) != "+") return std::string("not moved onto the disk");
        conserva();
        std::string r;
        for (const Caso& caso : casi) {
            ripristina();
            for (int i = 1; i <= caso.altriFile; ++i)
                prova::scriviFile(vecchia + "/Fornitori/7/scheda" + std::to_string(i) + ".pdf", "scheda");
            // Cleared however the case ends, before the next one's originals
            // are put back.
            std::vector<std::unique_ptr<prova::Immutabile>> protetti;
            for (const std::string& p : caso.protetti) {
                protetti.push_back(std::make_unique<prova::Immutabile>(vecchia + "/" + p));
                if (!protetti.back()->riuscito()) return std::string("SALTA the disk keeps no immutable flag");
            }
            std::string detto;
            if (caso.interrotto) {
                bool ucciso = false;
                spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso,
                                 uccisoQuando([&] { return !fs::exists(vecchia + "/Fornitori"); }));
                if (!ucciso) return std::string("not killed");
                for (const std::string& m : avviaComeMain().messaggi) detto += m;
            } else {
                detto = spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"));
            }
            // What is there, as the user finds it: the items, not what the
            // move set aside nor the program's own files at the top.
            std::set<std::string> trovati;
            for (const auto& v : fs::recursive_directory_iterator(vecchia)) {
                const std::string relativo = fs::relative(v.path(), vecchia).generic_string();
                const std::string nomeFile = v.path().filename().string();
                const bool inCima = relativo.find('/') == std::string::npos;
                if (inCima && (gestoreFile::eMessoDaParte(nomeFile) || nomeFile == "logBackup.txt" ||
                               gestoreCartella::eFileDiLavoro(nomeFile)))
                    continue;
                if (!v.is_directory() || fs::is_empty(v.path())) trovati.insert(relativo + (v.is_directory() ? "/" : ""));
            }
            std::string elenco;
            for (const auto& v : fs::directory_iterator(cartella("dati")))
                if (v.path().filename().string().rfind("OriginaliRimasti_ZuvidiVA_", 0) == 0)
                    elenco += v.path().string() + "\n" + codifica::inWindows1252(prova::leggiFile(v.path().string()));
            protetti.clear();
            for (const auto& v : fs::directory_iterator(cartella("dati")))
                if (v.path().filename().string().rfind("OriginaliRimasti_", 0) == 0) fs::remove(v.path());
            std::string righe;
            for (const std::string& t : trovati) righe += t + "\n";
            r += detto + '\0' + righe + '\0' + elenco + '\0';
        }
        return r;
    });
    if (rapporto.rfind("SALTA", 0) == 0) GTEST_SKIP() << rapporto.substr(5);
    std::istringstream letto(rapporto);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::string detto, trovati, elenco;
        ASSERT_TRUE(std::getline(letto, detto, '\0') && std::getline(letto, trovati, '\0') &&
                    std::getline(letto, elenco, '\0'))
            << rapporto;
        // The message names what is really there.
        std::string attesi;
        for (const std::string& r : caso.rimasti) attesi += r + "\n";
        std::vector<std::string> ordinati = caso.rimasti;
        std::sort(ordinati.begin(), ordinati.end());
        std::string trovatiAttesi;
        for (const std::string& r : ordinati) trovatiAttesi += r + "\n";
        EXPECT_EQ(trovati, trovatiAttesi);

        std::string inizio = (caso.interrotto ? "" : "+\n") +
                             traduci(caso.interrotto ? "SPOSTAMENTO_INTERROTTO_ORIGINALI_RIMASTI"
                                                     : "SPOSTAMENTO_ORIGINALI_RIMASTI") +
                             "\n" + nuova + "\n" + vecchia + "\n";
        if (caso.rimasti.size() <= 10) {
            inizio += traduci("ORIGINALI_RIMASTI") + "\n" + attesi;
            EXPECT_EQ(elenco, "");
        } else {
            // The whole list in a file of the `dati` folder, named.
            const std::size_t a = elenco.find('\n');
            ASSERT_NE(a, std::string::npos) << "no list file";
            const std::string file = elenco.substr(0, a);
            EXPECT_EQ(fs::path(file).parent_path().string(), cartella("dati"));
            inizio += lingua->conteggio(static_cast<long long>(caso.rimasti.size()), "ORIGINALI_RIMASTI_CONTATI") +
                      "\n" + traduci("ELENCO_COMPLETO_NEL_FILE") + "\n" + file + "\n";
            EXPECT_EQ(elenco.substr(a + 1), traduci("SPOSTAMENTO_ORIGINALI_RIMASTI") + "\n" + nuova + "\n" + vecchia +
                                                "\n" + traduci("ORIGINALI_RIMASTI") + "\n" + attesi);
        }
        inizio += traduci("ORIGINALI_PRIMO_ERRORE") + "\nimpossibile ";
        EXPECT_EQ(detto.rfind(inizio, 0), 0u) << detto;
        const std::string perche = ": " + traduci("MOTIVO_PERMESSO");
        EXPECT_EQ(detto.size() - detto.rfind(perche), perche.size()) << detto;
        EXPECT_EQ(detto.find("tutti l"), std::string::npos) << detto;
    }
}

// ---------------------------------------------------------------- a full disk

// Killed while it copied, or while it removed the originals, and started
// again on a disk where no file can grow: undoing and finishing a move only
// remove and rename files, so the start puts it right all the same and says
// so once.
TEST_F(SpostamentiCartelleTest, UnDiscoPienoNonFermaLAvvioCheSistemaUnoSpostamentoInterrotto) {
    fs::create_directories(tmp.sotto("nuovo"));
    const std::string vecchia = cartella("ZuvidiVA");
    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    struct Caso {
        const char* nome;
        std::function<bool()> quando;  // the kill comes at the first call that finds this
        bool spostata;
    };
    const Caso casi[] = {
        {"killed while copying", [&] { return fs::exists(nuova + "_incompleto/Fornitori/7"); }, false},
        {"killed while removing the originals",
         [&] { return !fs::exists(vecchia + "/Fornitori") && fs::exists(vecchia + "/elenco.txt"); }, true},
    };
    conserva();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ripristina();
        bool ucciso = false;
        spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso, uccisoQuando(caso.quando));
        ASSERT_TRUE(ucciso);
        ASSERT_TRUE(fs::exists(diario("ZuvidiVA")));

        const Avvio avvio = avviaComeMain(true);
        EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
        const std::string detto = caso.spostata
                                      ? traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" + nuova + "\n" + vecchia
                                      : traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" + vecchia;
        EXPECT_EQ(std::count(avvio.messaggi.begin(), avvio.messaggi.end(), detto), 1)
            << ::testing::PrintToString(avvio.messaggi);
        EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
        const std::string dove = caso.spostata ? nuova : vecchia;
        const std::string lasciata = caso.spostata ? vecchia : nuova;
        EXPECT_EQ(prova::leggiFile(dove + "/Fornitori/7/offerta.pdf"), "%PDF offerta");
        EXPECT_EQ(prova::leggiFile(dove + "/elenco.txt"), "in cima");
        EXPECT_FALSE(fs::exists(lasciata + "/Fornitori"));
        EXPECT_FALSE(fs::exists(lasciata + "/elenco.txt"));
        EXPECT_FALSE(fs::exists(nuova + "_incompleto"));
    }
}

// ---------------------------------------------------------------- a huge journal of operations

// The folder's journal of operations (logBackup.txt), which every move,
// backup and restore adds a line to, is read with a bound: one of many GiB
// (a sparse file, which costs nothing to make) is never read, by the start
// that finishes a move cut short, a backup or a restore. It is named to the user
// once, kept beside as it is (logBackup.txt.danneggiato) as a new journal
// begins with the operation's line; no backup carries it (nor a restore
// takes it), and the next start says nothing of it.
TEST_F(SpostamentiCartelleTest, UnRegistroDelleOperazioniEnormeNonVieneLetto) {
    const std::uintmax_t enorme = std::uintmax_t{64} << 30;
    const auto ingrandisci = [&](const std::string& log) {
        prova::scriviFile(log, "In data 01/01/2020 10:00 eseguito Backup su percorso \"/altrove\"\r\n");
        fs::resize_file(log, enorme);
    };
    // One message names the journal, and says where it was kept.
    const auto detto = [&](const std::vector<std::string>& messaggi, const std::string& log) {
        int n = 0;
        for (const std::string& m : messaggi)
            if (m.find(log) != std::string::npos) {
                ++n;
                EXPECT_NE(m.find(traduci("MOTIVO_FILE_TROPPO_GRANDE")), std::string::npos) << m;
                EXPECT_NE(m.find(log + ".danneggiato"), std::string::npos) << m;
            }
        EXPECT_EQ(n, 1) << ::testing::PrintToString(messaggi);
    };
    const auto nuovoRegistro = [&](const std::string& log, const std::string& operazione) {
        EXPECT_EQ(fs::file_size(log + ".danneggiato"), enorme);
        const std::string letto = prova::leggiFile(log);
        EXPECT_EQ(std::count(letto.begin(), letto.end(), '\n'), 1) << letto;
        EXPECT_NE(letto.find("eseguito " + operazione + " su percorso"), std::string::npos) << letto;
    };

    // The start that finishes a move cut once the folder was at its new
    // place, where the journal is.
    fs::create_directories(tmp.sotto("nuovo"));
    const std::string vecchia = cartella("ZuvidiVA");
    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    bool ucciso = false;
    spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso, uccisoQuando([vecchia] {
                         return !fs::exists(vecchia + "/Fornitori") && fs::exists(vecchia + "/elenco.txt");
                     }));
    ASSERT_TRUE(ucciso);
    ASSERT_TRUE(fs::exists(diario("ZuvidiVA")));
    fs::remove(nuova + "/logBackup.txt");
    ingrandisci(nuova + "/logBackup.txt");
    const Avvio avvio = avviaComeMain();
    EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
    EXPECT_NE(std::find(avvio.messaggi.begin(), avvio.messaggi.end(),
                        traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" + nuova + "\n" + vecchia),
              avvio.messaggi.end())
        << ::testing::PrintToString(avvio.messaggi);
    detto(avvio.messaggi, nuova + "/logBackup.txt");
    nuovoRegistro(nuova + "/logBackup.txt", "Modifica Percorso");
    EXPECT_FALSE(fs::exists(diario("ZuvidiVA")));
    EXPECT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});

    // A backup, then a restore from it, each with the data folder's
    // journal so: "+" or "-", then what they queued.
    const std::string backup = gestoreCartella::cartellaBackup(tmp.sotto("chiavetta"));
    const auto operazione = [&](const std::function<bool(classTotale*)>& lavoro) {
        const std::string fatto = nelFiglio([&] {
            classTotale* t = new classTotale();
            totale = t;
            if (!t->inizializza()) return std::string("avvio rifiutato");
            t->gestoreMessaggi->svuota();
            std::string r = lavoro(t) ? "+" : "-";
            for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
                r += '\0' + t->gestoreMessaggi->getTesto(i);
            // Shown, as the settings window shows them.
            t->gestoreMessaggi->mostrati();
            return r;
        });
        std::vector<std::string> uscita;
        for (std::size_t da = 0; da != std::string::npos;) {
            const std::size_t a = fatto.find('\0', da);
            uscita.push_back(fatto.substr(da, a == std::string::npos ? std::string::npos : a - da));
            da = a == std::string::npos ? a : a + 1;
        }
        return uscita;
    };
    fs::create_directories(tmp.sotto("chiavetta"));
    const struct {
        const char* nome;
        std::function<bool(classTotale*)> lavoro;
    } casi[] = {
        {"Backup", [&](classTotale* t) { return gestoreCartella::esportaTutti(t, tmp.sotto("chiavetta")); }},
        {"Restore", [&](classTotale* t) { return gestoreCartella::importaTutti(t, backup); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        fs::remove(cartella("dati") + "/logBackup.txt.danneggiato");
        ingrandisci(cartella("dati") + "/logBackup.txt");
        std::vector<std::string> messaggi = operazione(caso.lavoro);
        ASSERT_FALSE(messaggi.empty());
        EXPECT_EQ(messaggi[0], "+");
        messaggi.erase(messaggi.begin());
        detto(messaggi, cartella("dati") + "/logBackup.txt");
        nuovoRegistro(cartella("dati") + "/logBackup.txt", caso.nome);
        for (const auto& v : fs::recursive_directory_iterator(backup))
            EXPECT_EQ(v.path().filename().string().find("logBackup"), std::string::npos) << v.path();
        EXPECT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------- journals the start does not follow

// A journal the start cannot follow touches nothing: one that is not the
// program's text, or names neither where the folder is nor where it was, is
// set aside and named, once.
TEST_F(SpostamentiCartelleTest, UnDiarioCheNonNominaIPostiDellaCartellaVieneMessoDaParte) {
    prova::scriviFile(tmp.sotto("altrove/ZuvidiVA/elenco.txt"), "di qualcun altro");
    ASSERT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
    const std::string testi[] = {
        "non un registro",
        tmp.sotto("altrove/ZuvidiVA") + "\r\n" + tmp.sotto("terzo/ZuvidiVA") + "\r\n",
        tmp.sotto("altrove/ZuvidiVA") + "\r\n\x1b[2J\r\n",
    };
    for (const std::string& testo : testi) {
        SCOPED_TRACE(testo);
        prova::scriviFile(diario("ZuvidiVA"), testo);
        const Albero prima = albero();
        const Avvio avvio = avviaComeMain();
        EXPECT_EQ(avvio.esito, static_cast<int>(EsitoAvvio::finestra));
        const std::string daParte = diario("ZuvidiVA") + ".rifiutato";
        EXPECT_EQ(avvio.messaggi,
                  std::vector<std::string>{traduci("SPOSTAMENTO_DIARIO_RIFIUTATO") + "\n" + daParte});
        EXPECT_EQ(prova::leggiFile(daParte), testo);
        EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/ZuvidiVA/elenco.txt")), "di qualcun altro");
        Albero atteso = prima;
        atteso.erase("Ferrolan/ZuvidiVA/" + std::string(gestoreCartella::diarioSpostamento));
        atteso["Ferrolan/ZuvidiVA/" + std::string(gestoreCartella::diarioSpostamento) + ".rifiutato"] = testo;
        EXPECT_EQ(prova::differenze(atteso, albero()), std::vector<std::string>{});
        EXPECT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
        fs::remove(daParte);
    }
}

// A journal that names as the old place another of the four folders (moved
// away, where it records this data folder as its last user), or a folder
// holding the data folder, never has the items there removed: the start
// names what it left, and nothing else changes.
TEST_F(SpostamentiCartelleTest, UnDiarioNonFaTogliereUnAltraCartellaDeiDati) {
    fs::create_directories(tmp.sotto("sede"));
    prova::scriviFile(cartella("ReportCommesse") + "/2026_1/dop.pdf", "%PDF");
    ASSERT_EQ(spostaInUnFiglio("ReportCommesse", tmp.sotto("sede")), "+");
    ASSERT_EQ(avviaComeMain().messaggi, std::vector<std::string>{});
    const std::string chiaveDiario = "Ferrolan/ZuvidiVA/" + std::string(gestoreCartella::diarioSpostamento);
    for (const std::string& vecchia : {tmp.sotto("sede/ReportCommesse"), tmp.percorso()}) {
        SCOPED_TRACE(vecchia);
        prova::scriviFile(diario("ZuvidiVA"), vecchia + "\r\n" + cartella("ZuvidiVA") + "\r\n");
        Albero prima = albero();
        prima.erase(chiaveDiario);
        const Avvio avvio = avviaComeMain();
        EXPECT_EQ(avvio.messaggi, std::vector<std::string>{traduci("SPOSTAMENTO_INTERROTTO_RESTI") + "\n" +
                                                           cartella("ZuvidiVA") + "\n" + vecchia});
        // Only the journal of operations of the folder the move names
        // records it.
        Albero dopo = albero();
        dopo.erase("Ferrolan/ZuvidiVA/logBackup.txt");
        prima.erase("Ferrolan/ZuvidiVA/logBackup.txt");
        EXPECT_EQ(prova::differenze(prima, dopo), std::vector<std::string>{});
        EXPECT_EQ(prova::leggiFile(tmp.sotto("sede/ReportCommesse/2026_1/dop.pdf")), "%PDF");
    }
}

// A copy of the whole data folder made after a move was cut carries its
// journal: the copy's start finishes the move where the copy's folder now
// is, but the old place it names is the original data folder's, which it
// leaves as it is, saying so; the original's own start clears it.
TEST_F(SpostamentiCartelleTest, UnaCopiaDellaCartellaDatiNonTogliIlVecchioPostoDellOriginale) {
    fs::create_directories(tmp.sotto("nuovo"));
    const std::string vecchia = cartella("ZuvidiVA");
    bool ucciso = false;
    spostaInUnFiglio("ZuvidiVA", tmp.sotto("nuovo"), &ucciso, uccisoQuando([vecchia] {
                         return !fs::exists(vecchia + "/Fornitori") && fs::exists(vecchia + "/elenco.txt");
                     }));
    ASSERT_TRUE(ucciso);
    fs::create_directories(tmp.sotto("copia"));
    fs::copy(dati(), tmp.sotto("copia/Ferrolan"), fs::copy_options::recursive);
    const Albero originale = prova::contenutoCartella(vecchia, false);

    setenv("XDG_DATA_HOME", tmp.sotto("copia").c_str(), 1);
    const Avvio dellaCopia = avviaComeMain();
    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
    EXPECT_EQ(dellaCopia.esito, static_cast<int>(EsitoAvvio::finestra));
    const std::string nuova = tmp.sotto("nuovo/ZuvidiVA");
    ASSERT_FALSE(dellaCopia.messaggi.empty());
    EXPECT_EQ(dellaCopia.messaggi[0], traduci("SPOSTAMENTO_INTERROTTO_RESTI") + "\n" + nuova + "\n" + vecchia);
    EXPECT_EQ(prova::differenze(originale, prova::contenutoCartella(vecchia, false)), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(tmp.sotto("copia/Ferrolan/ZuvidiVA/") + gestoreCartella::diarioSpostamento));

    const Avvio dellOriginale = avviaComeMain();
    EXPECT_EQ(dellOriginale.esito, static_cast<int>(EsitoAvvio::finestra));
    ASSERT_FALSE(dellOriginale.messaggi.empty());
    EXPECT_EQ(dellOriginale.messaggi[0], traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" + nuova + "\n" + vecchia);
    EXPECT_FALSE(fs::exists(vecchia + "/elenco.txt"));
    EXPECT_FALSE(fs::exists(vecchia + "/WPS"));
    EXPECT_EQ(prova::leggiFile(nuova + "/elenco.txt"), "in cima");
}

}  // namespace
