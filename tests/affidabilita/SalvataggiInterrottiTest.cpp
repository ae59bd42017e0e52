// Saves killed half-way. Each save runs in a child process that starts the
// program over the data folder, changes the records in memory and saves
// them, and is killed (SIGKILL, as a power cut or a kill would end it) at
// one step after another of the file layer: each call that changes the
// file system, and inside a write or copy the moment its temporary file is
// finished but not yet in place. After each kill a fresh process starts the
// program again over what was left, as the user's next start would (the
// repair of an interrupted job save included), and reads the records back.
// The data folder must then be the one before the save or the one after
// it as a whole (not a file from each), the records as the program reads them
// those before or those after, and the start must report nothing.

#include "support/AlberoDati.h"
#include "support/CommessaDiProva.h"
#include "support/Limiti.h"
#include "support/SalvataggiDiProva.h"
#include "support/TestSupport.h"
#include "support/WPSConPassata.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/bloccoCartelle.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/documentiCommessa.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;
using prova::Arma;
using prova::Caso;
using prova::casi;
using prova::vistaCommesse;

enum class Fine { riuscita, fallita, uccisa };

// ---------------------------------------------------------------- job saves

// The stages of a job's save as the disk shows them after a kill.
enum class Fase {
    nulla,      // nothing of the save written yet
    copia,      // the backup being made (its receipt, or the receipt being written)
    scrittura,  // the journal of the save's files open (the job, its marks)
    chiusura,   // the files written, the backup not yet settled
    salvata     // the backup settled: the save stood
};

// What the next start says after a kill at each stage: the save cut short
// is told, in one message naming the job, whatever the stage; nothing is
// told before the save wrote anything, or once it stood.
struct RigaFase {
    Fase fase;
    const char* nome;
    bool detto;     // one message: the save was not kept
    bool comePrima; // the records as before the save (else as after it)
};
const RigaFase fasiSalvataggio[] = {
    {Fase::nulla, "nothing written yet", false, true},
    {Fase::copia, "backup being made", true, true},
    {Fase::scrittura, "job and marks being written", true, true},
    {Fase::chiusura, "closing: backup not yet settled", true, true},
    {Fase::salvata, "the save stood", false, false},
};

const RigaFase& rigaDi(Fase fase) {
    for (const RigaFase& r : fasiSalvataggio)
        if (r.fase == fase) return r;
    throw std::invalid_argument("fase");
}

// ---------------------------------------------------------------- harness

// Runs `lavoro` in a child process over a freshly started program; the
// parent keeps no state of the program between the steps. `senzaPrivilegi`:
// the file rights bind the child from its start (prova::SenzaPrivilegi).
Fine inFiglio(const std::function<bool(classTotale&)>& lavoro, bool senzaPrivilegi = false) {
    std::cout.flush();
    const pid_t figlio = fork();
    if (figlio == 0) {
        std::optional<prova::SenzaPrivilegi> senza;
        if (senzaPrivilegi) senza.emplace();
        classTotale* t = new classTotale();  // never freed, like the program's
        totale = t;
        _exit(t->inizializza() && lavoro(*t) ? 0 : 1);
    }
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) return Fine::uccisa;
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? Fine::riuscita : Fine::fallita;
}

// The messages a start queued, each on lines of its own after a "* ".
std::string messaggi(classTotale& t) {
    std::string testo;
    for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
        testo += "* " + t.gestoreMessaggi->getTesto(i) + "\n";
    return testo;
}

// The messages of `testo` (as messaggi writes them), one each.
std::vector<std::string> divisi(const std::string& testo) {
    std::vector<std::string> elenco;
    for (std::size_t inizio = testo.find("* "); inizio != std::string::npos;) {
        const std::size_t fine = testo.find("\n* ", inizio);
        elenco.push_back(testo.substr(inizio + 2, fine == std::string::npos ? std::string::npos : fine - inizio - 2));
        inizio = fine == std::string::npos ? fine : fine + 1;
    }
    return elenco;
}

// True for what a start says of a save or a deletion a kill cut short that
// it did not keep: the journal's files put back, or a job back as before its
// save.
bool eNonTenuto(const std::string& messaggio) {
    return messaggio.find("non \xE8 stato tenuto") != std::string::npos;
}

// The records a message of a save not kept names, one a line after "- ".
std::vector<std::string> righeNominate(const std::string& messaggio) {
    std::vector<std::string> righe;
    std::istringstream testo(messaggio);
    for (std::string riga; std::getline(testo, riga);)
        if (riga.rfind("- ", 0) == 0) righe.push_back(riga.substr(2));
    return righe;
}

// Called by a save right before the call that writes: kills the process at
// this step of the file layer (0: never).
int g_punto = 0;

// The data folder of the program started in child processes, its records
// as a start reads them and its files as they are on disk.
class ConAvviiInFigli : public prova::ConDatiTemporanei {
protected:
    std::string dati() const { return tmp.sotto("Ferrolan"); }

    // The next start: the records as `vista` reads them, then what the
    // start and the reading reported, which the user is then shown.
    std::string prossimoAvvio(const std::function<std::string(classTotale&)>& vista) {
        const std::string uscita = tmp.sotto("vista.txt");
        fs::remove(uscita);
        const Fine fine = inFiglio([&](classTotale& t) {
            prova::scriviFile(uscita, vista(t) + "-- messaggi\n" + messaggi(t));
            t.gestoreMessaggi->mostrati();
            return true;
        });
        EXPECT_EQ(fine, Fine::riuscita) << "the next start did not end normally";
        return prova::esiste(uscita) ? prova::leggiFile(uscita) : "<nessuna vista>";
    }

    // The save of a case, killed at step g_punto.
    static std::function<bool(classTotale&)> salvaInterrotta(const Caso& c) {
        return [&c](classTotale& t) {
            os::guasti::SenzaDisco senzaFlush;  // a process sees the same without the flushes
            return c.salva(t, [] {
                if (g_punto > 0) os::guasti::interrompiAlPasso(g_punto);
            });
        };
    }

    Albero albero() const { return prova::alberoDati(dati()); }

    // The stage a job's save killed just now had reached, read from the
    // disk before anything else touches it: its receipt (or the receipt's
    // temporary file), the save's journal, the backup, and the job's file
    // compared with `prima`, the data folder before the save.
    Fase faseLasciata(const std::string& id, const Albero& prima) const {
        const std::string anno = dati() + "/dati/Archivio/" + id.substr(0, 4);
        const std::string ricevuta = anno + "/" + id + "_backup.xml";
        bool temporanea = false;
        if (fs::is_directory(anno))
            for (const auto& v : fs::directory_iterator(anno))
                temporanea = temporanea || v.path().filename().string().rfind("." + id + "_backup.xml~", 0) == 0;
        const std::string indice = dati() + "/dati/Archivio/.salvataggioInCorso/indice";
        if (prova::esiste(indice) && !prova::leggiFile(indice).empty()) return Fase::scrittura;
        const std::string commessa = "dati/Archivio/" + id.substr(0, 4) + "/" + id + "/Commessa.xml";
        const Albero ora = albero();
        const auto valore = [&commessa](const Albero& a) {
            const auto it = a.find(commessa);
            return it == a.end() ? std::string("<assente>") : it->second;
        };
        const bool invariata = valore(ora) == valore(prima);
        if (!prova::esiste(ricevuta)) return temporanea ? Fase::copia : invariata ? Fase::nulla : Fase::salvata;
        const std::string testo = prova::leggiFile(ricevuta);
        if (testo.find("stato=\"incompleto\"") != std::string::npos) return Fase::copia;
        if (testo.find("stato=\"completo\"") != std::string::npos && !prova::esiste(anno + "/" + id + "_backup"))
            return Fase::salvata;
        return invariata ? Fase::copia : Fase::chiusura;
    }

    // The data folder put back as it was before the save, times included.
    void rimetti(const std::string& copia) const {
        prova::rimettiCartella(copia, dati());
    }
};

class SalvataggiInterrottiTest : public ConAvviiInFigli, public ::testing::WithParamInterface<std::size_t> {
protected:
    const Caso& caso() const { return casi()[GetParam()]; }
    std::string prossimoAvvio() { return ConAvviiInFigli::prossimoAvvio(caso().vista); }
};

TEST_P(SalvataggiInterrottiTest, OgniRecordRestaQuelloDiPrimaOQuelloDopo) {
    const Caso& c = caso();
    // Before: the records written by a clean run, read back by a start.
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita) << "first start";
    ASSERT_EQ(inFiglio(c.prepara), Fine::riuscita) << "the records before the save";
    const std::string vistaPrima = prossimoAvvio();
    const Albero prima = albero();
    const std::string copia = tmp.sotto("prima");
    fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    rimetti(copia);

    // After: the save run to its end.
    const auto salva = salvaInterrotta(c);
    g_punto = 0;
    ASSERT_EQ(inFiglio(salva), Fine::riuscita) << "the save itself";
    const std::string vistaDopo = prossimoAvvio();
    const Albero dopo = albero();
    ASSERT_NE(vistaPrima, vistaDopo);
    // Neither start reports anything.
    const std::string segno = "-- messaggi\n";
    const auto record = [&](const std::string& vista) { return vista.substr(0, vista.find(segno)); };
    const auto avvisi = [&](const std::string& vista) {
        const std::size_t dove = vista.find(segno);
        return divisi(dove == std::string::npos ? vista : vista.substr(dove + segno.size()));
    };
    EXPECT_TRUE(avvisi(vistaPrima).empty()) << vistaPrima;
    EXPECT_TRUE(avvisi(vistaDopo).empty()) << vistaDopo;

    // Killed at each step in turn, until the save ends before the count.
    // The start after a kill reports nothing, or that the save was not kept
    // (and then the records are those before it), and says it once.
    int punti = 0;
    int detti = 0;
    std::map<Fase, int> perFase;
    for (g_punto = 1;; ++g_punto) {
        rimetti(copia);
        const Fine fine = inFiglio(salva);
        if (fine != Fine::uccisa) {
            EXPECT_EQ(fine, Fine::riuscita) << "the save with no kill point left";
            break;
        }
        ++punti;
        SCOPED_TRACE(std::string(c.nome) + ": killed at step " + std::to_string(g_punto));
        const Fase fase = c.commessa != nullptr ? faseLasciata(c.commessa, prima) : Fase::nulla;
        const std::string vista = prossimoAvvio();
        EXPECT_TRUE(record(vista) == record(vistaPrima) || record(vista) == record(vistaDopo))
            << "read after the kill:\n" << vista << "before:\n" << vistaPrima << "after:\n" << vistaDopo;
        // A deletion that had stood is finished, and said so.
        std::vector<std::string> detto = avvisi(vista);
        const auto finita = std::remove_if(detto.begin(), detto.end(), [](const std::string& m) {
            return m.find("portata a termine") != std::string::npos;
        });
        if (finita != detto.end()) {
            EXPECT_EQ(record(vista), record(vistaDopo)) << vista;
        }
        detto.erase(finita, detto.end());
        for (const std::string& m : detto) EXPECT_TRUE(eNonTenuto(m)) << m;
        // One message, naming the record as the user knows it and no file
        // of the program's folders.
        EXPECT_LE(detto.size(), 1u) << vista;
        for (const std::string& m : detto) {
            const std::vector<std::string> righe = righeNominate(m);
            // Cut right after making its year's folder, a save has written
            // nothing that tells its record: the year is all there is to say.
            const bool soloAnno = righe.size() == 1 && righe[0].rfind("un salvataggio appena avviato", 0) == 0;
            if (!soloAnno) {
                EXPECT_TRUE(std::find_first_of(righe.begin(), righe.end(), c.nominati.begin(), c.nominati.end()) !=
                            righe.end())
                    << m;
            }
            for (const std::string& riga : righe)
                for (const char* cartella : {"dati/", "ReportCommesse/", "ZuvidiVA/", "Moduli/"})
                    EXPECT_NE(riga.rfind(cartella, 0), 0u) << m;
        }
        if (!detto.empty()) {
            EXPECT_EQ(record(vista), record(vistaPrima)) << vista;
            if (++detti == 1) {
                EXPECT_TRUE(avvisi(prossimoAvvio()).empty()) << "told again at the next start";
            }
        }
        // A job's save is told, or not, as the row of its stage says.
        if (c.commessa != nullptr) {
            const RigaFase& riga = rigaDi(fase);
            ++perFase[fase];
            SCOPED_TRACE(std::string("stage: ") + riga.nome);
            EXPECT_EQ(detto.size(), riga.detto ? 1u : 0u) << vista;
            EXPECT_EQ(record(vista), record(riga.comePrima ? vistaPrima : vistaDopo)) << vista;
            if (riga.detto && detto.size() == 1) {
                EXPECT_TRUE(eNonTenuto(detto[0])) << detto[0];
                const std::vector<std::string> righe = righeNominate(detto[0]);
                // The job first; a save cut right after making its year tells the year.
                const bool soloAnno = righe.size() == 1 && righe[0].rfind("un salvataggio appena avviato", 0) == 0;
                EXPECT_TRUE(soloAnno || (!righe.empty() && std::find(c.nominati.begin(), c.nominati.end(),
                                                                      righe[0]) != c.nominati.end()))
                    << detto[0];
            }
        }
        const std::vector<std::string> diversi = prova::nePrimaNeDopo(albero(), prima, dopo);
        EXPECT_TRUE(diversi.empty()) << "the data neither as before nor as after: " << ::testing::PrintToString(diversi);
        if (HasFailure()) break;
    }
    // Every stage of the table met, each said as its row says; a first save
    // has nothing left to do once its receipt goes, which is its last step.
    if (c.commessa != nullptr && !HasFailure()) {
        for (const RigaFase& riga : fasiSalvataggio) {
            std::cout << "  " << riga.nome << ": " << perFase[riga.fase] << " punti" << std::endl;
            if (riga.fase != Fase::salvata) {
                EXPECT_GT(perFase[riga.fase], 0) << riga.nome;
            }
        }
    }
    std::cout << "salvataggio \"" << c.nome << "\": " << punti << " punti di interruzione provati, "
              << (HasFailure() ? "record a meta trovati" : "nessun record a meta") << ", " << detti
              << " volte detto che non e' stato tenuto" << std::endl;
    EXPECT_GE(punti, 2);
    EXPECT_GE(detti, c.unFile ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Salvataggi, SalvataggiInterrottiTest,
                         ::testing::Range<std::size_t>(0, casi().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string nome = casi()[info.param].nome;
                             for (char& ch : nome)
                                 if (ch == ' ') ch = '_';
                             return nome;
                         });

const Caso& casoDi(const std::string& nome) {
    for (const Caso& c : casi())
        if (nome == c.nome) return c;
    throw std::invalid_argument(nome);
}

// A job save killed at every step, then one more backup folder in the
// archive that no receipt of this program vouches for, as an older program
// or a restore cut short leaves them: the next start lists every job exactly
// once. The backup of a job that has no folder becomes that job; the one
// beside a job that reads stays as it is; the user is told of both.
class BackupSenzaRicevutaTest : public ConAvviiInFigli {};

TEST_F(BackupSenzaRicevutaTest, DopoOgniInterruzioneOgniCommessaElencataUnaVolta) {
    const Caso& c = casoDi("commessa");
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita) << "first start";
    ASSERT_EQ(inFiglio(c.prepara), Fine::riuscita) << "the records before the save";
    ASSERT_EQ(inFiglio([](classTotale& t) {
                  auto d = std::make_unique<Commessa>(t.listaCommessa);
                  d->setDataInizio(stringaInData("20/05/2014"));
                  d->setNome("Tettoia");
                  return d->salvaConVersioni([](const std::string&) { return true; }) ==
                         EsitoSalvataggio::salvata;
              }),
              Fine::riuscita)
        << "a second job";
    const std::string copia = tmp.sotto("prima");
    fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string anno = dati() + "/dati/Archivio/2014";
    const std::string vecchiaTettoia = "<Commessa><Id>2014_2</Id><nome>Tettoia prima</nome></Commessa>";
    const std::string pensilina = "<Commessa><Id>2014_7</Id><nome>Pensilina</nome></Commessa>";

    // Every job listed, with the messages counted.
    const auto elenco = [](classTotale& t) {
        std::ostringstream v;
        const ListaCommessa& l = *t.listaCommessa;
        for (int a = 0; a < l.numeroAnni(); ++a)
            for (int i = 0; i < l.numeroId(a); ++i) v << l.getIdCommessa(a, i) << " " << l.getNomeCommessa(a, i) << "\n";
        int altri = 0;
        for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
            altri += eNonTenuto(t.gestoreMessaggi->getTesto(i)) ? 0 : 1;
        v << altri << " messaggi\n";
        return v.str();
    };
    const std::string prima = "2014_1 Capannone A\n2014_2 Tettoia\n2014_7 Pensilina\n2 messaggi\n";
    const std::string dopo = "2014_2 Tettoia\n2014_7 Pensilina\n2015_1 Capannone B\n2 messaggi\n";

    const auto salva = salvaInterrotta(c);
    int punti = 0;
    for (g_punto = 1;; ++g_punto) {
        rimetti(copia);
        if (inFiglio(salva) != Fine::uccisa) break;
        ++punti;
        SCOPED_TRACE("killed at step " + std::to_string(g_punto));
        prova::scriviFile(anno + "/2014_2_backup/Commessa.xml", vecchiaTettoia);
        prova::scriviFile(anno + "/2014_7_backup/Commessa.xml", pensilina);

        const std::string vista = prossimoAvvio(elenco);
        const std::string lista = vista.substr(0, vista.find("-- messaggi\n"));
        EXPECT_TRUE(lista == prima || lista == dopo) << vista;
        EXPECT_NE(vista.find("\n2014/2014_7_backup -> 2014/2014_7\n"), std::string::npos) << vista;
        EXPECT_NE(vista.find("\n2014_2: 2014/2014_2_backup\n"), std::string::npos) << vista;
        EXPECT_EQ(prova::leggiFile(anno + "/2014_2_backup/Commessa.xml"), vecchiaTettoia);
        EXPECT_EQ(prova::leggiFile(anno + "/2014_7/Commessa.xml"), pensilina);
        EXPECT_FALSE(prova::esiste(anno + "/2014_7_backup"));
        if (HasFailure()) break;
    }
    EXPECT_GE(punti, 2);
}

// A job's save refused by a folder it would write in and may not (its
// rights taken away; they bind root too, prova::SenzaPrivilegi): the job
// folder, its marks folder, the folder of a mark it deletes or changes, and
// the folders inside it, the year folder where its backup goes. One message
// says it, naming the job by number and name, the one folder to act on and
// what to do, with no path of the program's own and no error number;
// nothing is written and the job stays unsaved. The next start, the folder
// still closed or open again, says nothing. A folder the save does not
// write in refuses nothing: the folder of a mark it keeps as it is, or one
// inside it, may be closed, and the save stands without touching it.
class SalvataggioRifiutatoTest : public ConAvviiInFigli {};

TEST_F(SalvataggioRifiutatoTest, UnMessaggioChiaroEUnAvvioCheNonRaccontaNulla) {
    {
        prova::SenzaPrivilegi prova;
        if (!prova.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    }
    const Caso& c = casoDi("commessa");
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita) << "first start";
    ASSERT_EQ(inFiglio(c.prepara), Fine::riuscita) << "the job";
    const std::string copia = tmp.sotto("prima");
    fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string archivio = dati() + "/dati/Archivio";
    const std::string vistaPrima = prossimoAvvio(c.vista);
    struct Chiusa {
        const char* nome;
        std::string cartella;
        bool rifiuta;  // the save writes in it
    };
    // The save deletes mark 1, changes mark 2, keeps mark 3 and adds one.
    const std::string marche = archivio + "/2014/2014_1/Marche";
    const Chiusa chiuse[] = {
        {"the job folder", archivio + "/2014/2014_1", true},
        {"its marks folder", marche, true},
        {"the folder of the mark it deletes", marche + "/1", true},
        {"the folder of a mark it changes", marche + "/2", true},
        {"the joints folder of a mark it changes", marche + "/2/Giunti", true},
        {"the year folder", archivio + "/2014", true},
        {"the folder of a mark it keeps", marche + "/3", false},
        {"the joints folder of a mark it keeps", marche + "/3/Giunti", false},
    };
    const std::string uscita = tmp.sotto("salvataggio.txt");
    // The job window's save, and the save without versions that leaving an
    // unsaved job for another one runs, with each folder closed.
    std::vector<std::pair<const Chiusa*, bool>> passi;
    for (const bool conVersioni : {true, false})
        for (const Chiusa& chiusa : chiuse) passi.emplace_back(&chiusa, conVersioni);
    for (const auto& [passo, conVersioni] : passi) {
        const Chiusa& chiusa = *passo;
        SCOPED_TRACE(std::string(chiusa.nome) + (conVersioni ? ", window's save" : ", save without versions"));
        rimetti(copia);
        ASSERT_TRUE(fs::is_directory(chiusa.cartella));
        fs::permissions(chiusa.cartella, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        const Albero prima = albero();
        fs::remove(uscita);
        ASSERT_EQ(inFiglio([&](classTotale& t) {
                      prova::SenzaPrivilegi senza;
                      if (t.gestoreMessaggi->numeroMessaggi() != 0) return false;
                      auto commessa = t.listaCommessa->caricaCommessa(0, 0);
                      if (!commessa) return false;
                      commessa->setNome("Capannone B");
                      commessa->marche->rimuoviIndice(0);
                      commessa->marche->elemento(0)->setNome("Trave lunga");
                      Marca* m = new Marca(commessa->marche.get());
                      m->setNome("Arcareccio");
                      commessa->marche->aggiungi(m);
                      commessa->salvata = false;
                      const bool fallita =
                          conVersioni ? commessa->salvaConVersioni([](const std::string&) { return true; }) ==
                                            EsitoSalvataggio::fallita
                                      : !commessa->salva();
                      std::string testo = std::string(fallita ? "fallita" : "non fallita") +
                                          (commessa->salvata ? ", salvata\n" : ", da salvare\n");
                      for (std::size_t i = 0; i < t.gestoreMessaggi->numeroMessaggi(); ++i)
                          testo += "* " + t.gestoreMessaggi->getTitolo(i) + "|" + t.gestoreMessaggi->getTesto(i) + "\n";
                      prova::scriviFile(uscita, testo);
                      return true;
                  }),
                  Fine::riuscita);
        const std::string detto = prova::leggiFile(uscita);
        if (!chiusa.rifiuta) {
            // Saved, the closed folder as it was and still closed.
            EXPECT_EQ(detto.rfind("non fallita, salvata\n", 0), 0u) << detto;
            EXPECT_EQ(detto.find("* Errore|"), std::string::npos) << detto;
            const std::string sotto = chiusa.cartella.substr(dati().size() + 1) + "/";
            const auto dentro = [&sotto](const Albero& a) {
                Albero d;
                for (const auto& voce : a)
                    if (voce.first.rfind(sotto, 0) == 0) d.insert(voce);
                return d;
            };
            EXPECT_EQ(dentro(albero()), dentro(prima));
            EXPECT_EQ(fs::status(chiusa.cartella).permissions() & fs::perms::owner_write, fs::perms::none);
            fs::permissions(chiusa.cartella, fs::perms::owner_write, fs::perm_options::add);
            const std::string vista = prossimoAvvio(c.vista);
            EXPECT_NE(vista.find("commessa 2014_1 Capannone B Capannone B: Trave lunga Controvento Arcareccio\n"),
                      std::string::npos)
                << vista;
            EXPECT_TRUE(divisi(vista.substr(vista.find("-- messaggi\n"))).empty()) << vista;
            if (HasFailure()) break;
            continue;
        }
        EXPECT_EQ(detto.rfind("fallita, da salvare\n", 0), 0u) << detto;
        const std::vector<std::string> detti = divisi(detto);
        ASSERT_EQ(detti.size(), 1u) << detto;
        const std::string& m = detti[0];
        EXPECT_EQ(m.rfind("Errore|La commessa 2014_1 \"Capannone B\" non \xE8 stata salvata: il programma non pu\xF2 "
                          "scrivere nella cartella\n" + chiusa.cartella + "\n",
                          0),
                  0u)
            << m;
        EXPECT_NE(m.find("Non ha il permesso di scriverci."), std::string::npos) << m;
        EXPECT_NE(m.find("poi salvare di nuovo"), std::string::npos) << m;
        // The folder is the only path; no error number, no file of the program's.
        std::size_t percorsi = 0;
        for (std::size_t dove = m.find(dati()); dove != std::string::npos; dove = m.find(dati(), dove + 1)) ++percorsi;
        EXPECT_EQ(percorsi, 1u) << m;
        for (const char* interno : {"error", "impossibile", "_backup", "Commessa.xml", "(5)"})
            EXPECT_EQ(m.find(interno), std::string::npos) << interno << " in " << m;
        EXPECT_EQ(albero(), prima) << "nothing written";

        // The next start, the folder still closed, then open again.
        const auto silenzioso = [&](bool ancoraChiusa) {
            const std::string vista = tmp.sotto("vista.txt");
            fs::remove(vista);
            EXPECT_EQ(inFiglio(
                          [&](classTotale& t) {
                              prova::scriviFile(vista, c.vista(t) + "-- messaggi\n" + messaggi(t));
                              return true;
                          },
                          ancoraChiusa),
                      Fine::riuscita);
            EXPECT_EQ(prova::leggiFile(vista), vistaPrima);
        };
        silenzioso(true);
        fs::permissions(chiusa.cartella, fs::perms::owner_write, fs::perm_options::add);
        silenzioso(false);
        if (HasFailure()) break;
    }
}

// The first save of a new job, killed at each step, then a start. The save
// stood, and the job's report folder holds what waited for it; or it did
// not, and the report folders are as before the save, whatever the save had
// done to them: the folder it made for a job no document waited for goes,
// still empty, rather than staying as a provisional folder the new job
// never had; a document that waited for the job waits there still.
class PrimoSalvataggioReportTest : public ConAvviiInFigli {};

TEST_F(PrimoSalvataggioReportTest, UnaNuovaCommessaNonTenutaLasciaIReportComeLiHaTrovati) {
    struct Riga {
        const char* nome;
        bool documento;  // a scanned document attached to the job before its save
    };
    const Riga righe[] = {{"no document waits", false}, {"a document waits", true}};
    const std::string sorgente = tmp.sotto("offerta.pdf");
    prova::scriviFile(sorgente, "offerta");
    const std::string report = dati() + "/ReportCommesse";
    const std::string fatta = report + "/2014_1";
    // The report folders as the disk holds them, relative to their root.
    const auto soloReport = [this] {
        Albero voci;
        for (const auto& voce : albero())
            if (voce.first.rfind("ReportCommesse/", 0) == 0) voci.insert(voce);
        return voci;
    };
    const auto elenco = [](classTotale& t) {
        std::string v;
        const ListaCommessa& l = *t.listaCommessa;
        for (int a = 0; a < l.numeroAnni(); ++a)
            for (int i = 0; i < l.numeroId(a); ++i) v += l.getIdCommessa(a, i) + "\n";
        return v;
    };
    for (const Riga& riga : righe) {
        SCOPED_TRACE(riga.nome);
        fs::remove_all(dati());
        ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita) << "first start";
        const std::string copia = tmp.sotto(riga.documento ? "prima-con-documento" : "prima");
        fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        // The new job, its document attached as the job window attaches it,
        // then saved through the window's save (`salvare`), killed at step
        // g_punto.
        const auto nuova = [&](bool salvare) {
            return [&, salvare](classTotale& t) {
                os::guasti::SenzaDisco senzaFlush;
                auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro"});
                if (riga.documento) {
                    if (copiaNelTmp(*c, sorgente, "offerta.pdf") != EsitoCopia::copiato) return false;
                    c->documentiScansionati.push_back("offerta.pdf");
                }
                if (!salvare) return true;
                if (g_punto > 0) os::guasti::interrompiAlPasso(g_punto);
                return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
            };
        };
        ASSERT_EQ(inFiglio(nuova(false)), Fine::riuscita) << "the document attached";
        const Albero reportPrima = soloReport();
        EXPECT_EQ(reportPrima.count("ReportCommesse/NuovaCommessa/tmp/offerta.pdf"), riga.documento ? 1u : 0u);
        rimetti(copia);

        const bool giaFallito = HasFailure();
        int punti = 0;
        int disfatteConLaCartella = 0;
        for (g_punto = 1;; ++g_punto) {
            rimetti(copia);
            const Fine fine = inFiglio(nuova(true));
            if (fine != Fine::uccisa) {
                EXPECT_EQ(fine, Fine::riuscita) << "the save with no kill point left";
                EXPECT_TRUE(fs::is_directory(fatta));
                break;
            }
            ++punti;
            SCOPED_TRACE("killed at step " + std::to_string(g_punto));
            const bool cera = fs::is_directory(fatta);
            const std::string vista = prossimoAvvio(elenco);
            const bool tenuta = vista.rfind("2014_1\n", 0) == 0;
            if (tenuta) {
                // A document the kill left in tmp is filed when the job is next opened.
                EXPECT_TRUE(fs::is_directory(fatta));
                if (riga.documento) {
                    const bool archiviato = prova::esiste(fatta + "/offerta.pdf");
                    EXPECT_EQ(prova::leggiFile(fatta + (archiviato ? "/offerta.pdf" : "/tmp/offerta.pdf")), "offerta");
                }
                EXPECT_FALSE(prova::esiste(report + "/NuovaCommessa"));
            } else {
                EXPECT_EQ(vista.rfind("-- messaggi\n", 0), 0u) << vista;
                EXPECT_EQ(soloReport(), reportPrima);
                if (cera) ++disfatteConLaCartella;
            }
            if (!giaFallito && HasFailure()) break;
        }
        EXPECT_GT(punti, 20);
        // Kills after the job's report folder had its name, the save undone.
        EXPECT_GT(disfatteConLaCartella, 0);
    }
}

// A job deletion that had stood, killed while its folder set aside was
// being removed: the next start finishes the removal and says so, once.
class EliminazioneInterrottaTest : public ConAvviiInFigli {};

TEST_F(EliminazioneInterrottaTest, LAvvioFinisceDiRimuovereLaCommessaELoDice) {
    const Caso& c = casoDi("eliminazione commessa");
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita) << "first start";
    ASSERT_EQ(inFiglio(c.prepara), Fine::riuscita) << "the job";
    const std::string anno = dati() + "/dati/Archivio/2014";
    ASSERT_TRUE(prova::esiste(anno + "/2014_1/Commessa.xml"));
    // What a kill in the middle of the removal leaves: the folder under its
    // name set aside, some of its files gone.
    fs::rename(anno + "/2014_1", anno + "/2014_1_eliminata");
    fs::remove(anno + "/2014_1_eliminata/Commessa.xml");
    fs::remove_all(anno + "/2014_1_eliminata/Marche/1");

    const std::string vista = prossimoAvvio(c.vista);
    EXPECT_EQ(vista.find("commessa 2014_1"), std::string::npos) << vista;
    const std::vector<std::string> detto = divisi(vista.substr(vista.find("-- messaggi\n")));
    ASSERT_EQ(detto.size(), 1u) << vista;
    EXPECT_NE(detto[0].find("portata a termine"), std::string::npos) << detto[0];
    EXPECT_NE(detto[0].find("\n2014_1"), std::string::npos) << detto[0];
    EXPECT_FALSE(prova::esiste(anno + "/2014_1_eliminata"));
    EXPECT_FALSE(prova::esiste(anno + "/2014_1"));
    const std::string ancora = prossimoAvvio(c.vista);
    EXPECT_TRUE(divisi(ancora.substr(ancora.find("-- messaggi\n"))).empty()) << ancora;
}

// A journal a dead process left: the start puts every file it names back
// and removes it, before any list reads the archive, and says once which
// save was not kept; so does one of the earlier form, which named full
// paths, where they lie in the data folders. One that names anything but
// plain files inside the data folders (a kept file it lacks) is refused
// whole, touching nothing, and set aside, and the next save works. One that
// cannot be put back (a file it must remove cannot go) waits where it is:
// the start says which files it names, what to do and where the journal
// is, and refuses every save, until a start that can put it back does.
class DiarioLasciatoTest : public prova::ConDatiTemporanei {
protected:
    std::string archivio() const { return tmp.sotto("Ferrolan/dati/Archivio"); }
};

TEST_F(DiarioLasciatoTest, LAvvioRimetteIFileOLoDice) {
    struct Caso {
        const char* nome;
        bool copiaPresente;
        bool percorsiInteri;    // the index names full paths
        bool nuovoFisso;        // the file to remove is read-only
        const char* contenuto;  // of the changed file after the start
        bool nuovoRimasto;      // the file the changes made is still there
        const char* messoDaParte;  // the journal's new name, "" when it went
        bool attende;           // the journal stays where it is, saves refused
        const char* detto;      // what the message says
    };
    const Caso casi[] = {
        {"journal whole", true, false, false, "prima", false, "", false, "non \xE8 stato tenuto"},
        {"a copy missing", false, false, false, "a meta", true, ".rifiutato", false, "non ha toccato nulla"},
        {"full paths", true, true, false, "prima", false, "", false, "non \xE8 stato tenuto"},
        {"a file that cannot go", true, false, true, "prima", true, "", true, "non ha potuto essere annullato"},
    };
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
    const std::string diario = archivio() + "/.salvataggioInCorso";
    const std::string uscita = tmp.sotto("messaggi.txt");
    // A start that saves the gases: the messages the start queued, then the
    // save's outcome ("salvati", or "rifiutati" and the reason it gave).
    const std::string separa = "-- gas: ";
    const auto avvia = [&] {
        return inFiglio([&](classTotale& t) {
            const std::string detti = messaggi(t);
            t.gestoreMessaggi->mostrati();
            const std::size_t primo = t.gestoreMessaggi->numeroMessaggi();
            const bool salvati = t.listaGas->salva();
            const std::string perche =
                !salvati && t.gestoreMessaggi->numeroMessaggi() > primo ? t.gestoreMessaggi->getTesto(primo) : "";
            prova::scriviFile(uscita, detti + separa + (salvati ? "salvati" : "rifiutati\n" + perche));
            return true;
        });
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char* coda : {"", ".rifiutato", ".nonRipristinato"}) fs::remove_all(diario + coda);
        fs::remove(archivio() + "/nuovo.xml");
        fs::create_directories(diario);
        prova::scriviFile(archivio() + "/cambiato.xml", "a meta");
        prova::scriviFile(archivio() + "/nuovo.xml", "nuovo");
        if (c.nuovoFisso) fs::permissions(archivio() + "/nuovo.xml", fs::perms::owner_read);
        if (c.copiaPresente) prova::scriviFile(diario + "/1", "prima");
        const std::string radice = c.percorsiInteri ? archivio() : "dati/Archivio";
        prova::scriviFile(diario + "/indice",
                          "copia\t1\t" + radice + "/cambiato.xml\nassente\t\t" + radice + "/nuovo.xml\n");
        ASSERT_EQ(avvia(), Fine::riuscita);
        EXPECT_EQ(prova::leggiFile(archivio() + "/cambiato.xml"), c.contenuto);
        EXPECT_EQ(prova::esiste(archivio() + "/nuovo.xml"), c.nuovoRimasto);
        EXPECT_EQ(prova::esiste(diario), c.attende);
        const std::string messo = *c.messoDaParte ? diario + c.messoDaParte : "";
        if (!messo.empty()) {
            EXPECT_TRUE(prova::esiste(messo + "/indice"));
        }
        const std::string testo = prova::leggiFile(uscita);
        const std::size_t dove = testo.find(separa);
        ASSERT_NE(dove, std::string::npos) << testo;
        const std::string gas = testo.substr(dove + separa.size());
        // A save refused says why: the undo that could not finish.
        if (c.attende) {
            EXPECT_EQ(gas.rfind("rifiutati\n", 0), 0u) << gas;
            EXPECT_NE(gas.find("nessuna modifica viene salvata"), std::string::npos) << gas;
        } else {
            EXPECT_EQ(gas, "salvati");
        }
        const std::vector<std::string> detto = divisi(testo.substr(0, dove));
        ASSERT_EQ(detto.size(), 1u) << testo;
        EXPECT_NE(detto[0].find(c.detto), std::string::npos) << detto[0];
        // Files of no record stand for themselves: in the list of what was
        // not kept, or of what to check when it could not be put back; the
        // earlier form's full paths are named as the present form names them.
        if (c.copiaPresente) {
            const std::string riga = c.attende ? "\n" : "\n- ";
            EXPECT_NE(detto[0].find(riga + "dati/Archivio/cambiato.xml" + riga + "dati/Archivio/nuovo.xml"),
                      std::string::npos)
                << detto[0];
        }
        if (!messo.empty()) {
            EXPECT_NE(detto[0].find(messo), std::string::npos) << detto[0];
        }
        if (c.attende) {
            EXPECT_NE(detto[0].find(diario), std::string::npos) << detto[0];
            // The file can go now: the next start puts the journal back,
            // says which save was not kept, and saves again.
            fs::permissions(archivio() + "/nuovo.xml", fs::perms::owner_all, fs::perm_options::add);
            ASSERT_EQ(avvia(), Fine::riuscita);
            EXPECT_EQ(prova::leggiFile(archivio() + "/cambiato.xml"), "prima");
            EXPECT_FALSE(prova::esiste(archivio() + "/nuovo.xml"));
            EXPECT_FALSE(prova::esiste(diario));
            const std::string dopo = prova::leggiFile(uscita);
            EXPECT_NE(dopo.find("non \xE8 stato tenuto"), std::string::npos) << dopo;
            EXPECT_EQ(dopo.substr(dopo.find(separa) + separa.size()), "salvati") << dopo;
        }
        // Said once; and nothing blocks the next save.
        ASSERT_EQ(avvia(), Fine::riuscita);
        EXPECT_EQ(prova::leggiFile(uscita), separa + "salvati");
    }
}

// The temporary files that writes killed half-way left beside their
// targets, where no journal names them (a settings file, a location file, a
// job's receipt), go at the next start; a hidden file of the user's, one
// whose name merely looks like such a file (an older version's too, which
// marked nothing), one whose mark names another file, and a folder of such
// a name stay.
TEST_F(DiarioLasciatoTest, LAvvioTogliIFileTemporaneiLasciati) {
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
    const std::string dati = tmp.sotto("Ferrolan");
    const std::vector<std::string> lasciati = {
        dati + "/.percorsoCartella.itsl~Ab12Cd", dati + "/dati/.impostazioni.itsl~x1Y2z3",
        archivio() + "/.Gas.itsl~000000", archivio() + "/2014/.2014_1_backup.xml~QwErTy",
        dati + "/ZuvidiVA/.logBackup.txt~a1b2c3"};
    const std::vector<std::string> restano = {archivio() + "/.nascosto",
                                              archivio() + "/.cartella~Ab12Cd/dentro",
                                              archivio() + "/2014/.appunti",
                                              dati + "/.bozza~abc123",
                                              dati + "/ZuvidiVA/.bozza~abc123",
                                              dati + "/Moduli/.bozza~abc123",
                                              archivio() + "/.Gas.itsl~Zz9Yy8",
                                              archivio() + "/2014/.2014_1_backup.xml~OldOld"};
    for (const std::string& f : lasciati) prova::scriviTemporaneoLasciato(f, "mezzo scritto");
    for (const std::string& f : restano) prova::scriviFile(f, "dell'utente");
    // Marked, but with the name of the file it became.
    const std::string diventato = dati + "/dati/.note~Ab12Cd";
    prova::scriviTemporaneoLasciato(dati + "/dati/.altro~Ab12Cd", "dell'utente");
    fs::rename(dati + "/dati/.altro~Ab12Cd", diventato);
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
    for (const std::string& f : lasciati) EXPECT_FALSE(prova::esiste(f)) << f;
    for (const std::string& f : restano) EXPECT_EQ(prova::leggiFile(f), "dell'utente") << f;
    EXPECT_EQ(prova::leggiFile(diventato), "dell'utente");
}

// A restore the program was killed in: the next start, before any manager
// touches its folder, puts back every file it had replaced or added and
// says that the restore was undone.
TEST_F(DiarioLasciatoTest, UnRipristinoInterrottoVieneAnnullatoAllAvvioCheLoDice) {
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
    const std::string diario = tmp.sotto("Ferrolan/.ripristinoInCorso");
    const std::string impostazioni = tmp.sotto("Ferrolan/dati/impostazioni.itsl");
    const std::string prima = prova::leggiFile(impostazioni);
    fs::create_directories(diario);
    prova::scriviFile(diario + "/1", prima);
    prova::scriviFile(impostazioni, "<Impostazioni>dal backup, a meta</Impostazioni>");
    prova::scriviFile(archivio() + "/dal_backup.xml", "nuovo");
    prova::scriviFile(diario + "/indice", "copia\t1\tdati/impostazioni.itsl\nassente\t\tdati/Archivio/dal_backup.xml\n");
    const std::string uscita = tmp.sotto("messaggi.txt");
    ASSERT_EQ(inFiglio([&](classTotale& t) {
                  prova::scriviFile(uscita, messaggi(t));
                  return true;
              }),
              Fine::riuscita);
    EXPECT_EQ(prova::leggiFile(impostazioni), prima);
    EXPECT_FALSE(prova::esiste(archivio() + "/dal_backup.xml"));
    EXPECT_FALSE(prova::esiste(diario));
    EXPECT_NE(prova::leggiFile(uscita).find("il programma si \xE8 chiuso mentre copiava"), std::string::npos)
        << prova::leggiFile(uscita);
}

// A new job's save killed at every step, a document waiting for it where a
// job never saved keeps its documents. After the next start the job is
// there whole, or it is not there and the job reports hold exactly what
// they held before the save: the document waits where it did, and no folder
// is left under the number the save was giving.
class NuovaCommessaInterrottaTest : public ConAvviiInFigli {
protected:
    std::string report() const { return dati() + "/ReportCommesse"; }
    // The job reports, the lock file left out (each start writes its own).
    std::map<std::string, std::string> reportOra() const {
        auto voci = prova::contenutoCartella(report());
        voci.erase(bloccoCartelle::nomeFile);
        return voci;
    }
};

TEST_F(NuovaCommessaInterrottaTest, UnaCommessaNonTenutaRimetteIlDocumentoInAttesa) {
    ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
    prova::scriviFile(report() + "/NuovaCommessa/tmp/offerta.pdf", "offerta");
    const auto prima = reportOra();
    const std::string copia = tmp.sotto("prima");
    fs::copy(dati(), copia, fs::copy_options::recursive);
    const auto salva = [](classTotale& t) {
        os::guasti::SenzaDisco senzaFlush;
        auto c = prova::nuovaCommessa(t, "Capannone", {"Trave"});
        c->documentiScansionati.push_back("offerta.pdf");
        if (g_punto > 0) os::guasti::interrompiAlPasso(g_punto);
        return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
    };
    int punti = 0;
    for (g_punto = 1;; ++g_punto) {
        SCOPED_TRACE("killed at step " + std::to_string(g_punto));
        rimetti(copia);
        const Fine fine = inFiglio(salva);
        if (fine != Fine::uccisa) {
            EXPECT_EQ(fine, Fine::riuscita);
            break;
        }
        ++punti;
        const std::string vista = prossimoAvvio([](classTotale& t) {
            os::attendiRimozioni();
            return vistaCommesse(t);
        });
        if (vista.find("commessa 2014_1") == std::string::npos) {
            EXPECT_EQ(prova::differenze(prima, reportOra()), std::vector<std::string>{});
            EXPECT_FALSE(prova::esiste(dati() + "/dati/Archivio/2014/2014_1"));
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(punti, 20);
    EXPECT_EQ(prova::leggiFile(report() + "/2014_1/offerta.pdf"), "offerta");
}

}  // namespace

