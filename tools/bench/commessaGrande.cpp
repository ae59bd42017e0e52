// A job ten times the standard set's large job: 3,000 marks, 15,000
// positions and 30,000 joints (the data set "commessa-3000", which also
// holds the 300-mark job of the standard set, dated four years back), and
// the 300-mark job alone in "commessa-300". Measured, with the program
// started on a working copy with its main window, offscreen:
//
// - the large job read, against pugixml parsing its files; opened in the
//   job window (read, switch, rebuild), against reading it alone: the
//   window may cost at most as much again as the reading, as it builds only
//   what it shows; its cover page refreshed, against a time; saved, and
//   saved through the job window's save road (salvaConVersioni), each
//   against a plain copy of its folder (the road, durable, against the same
//   copy with each file and folder flushed, at most three times as long,
//   the plain copy shown beside it, not judged);
// - one growth line for each operation on a job (the same operation on the
//   3,000-mark job, timed in turn with the 300-mark one): read, opened,
//   cover refreshed, saved, the save road, the whole Save button of the job
//   window (the road, the window rebuilt, the summary shown), made in
//   memory, the controls owed spread over
//   its marks, the plan and the register pages shown, each job document,
//   and the welders' biennial report over all joints (there on the two
//   sets, whose joints of the last three years are 30,000 and 3,000). Ten
//   times the job may take at most twelve times as long.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/durevole.h"
#include "tools/bench/finestre.h"
#include "tools/bench/procedure.h"
#include "tools/bench/report.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/decisioniCopertina.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/controlliDovuti.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/ProvaUi.h"
#include "procedures/Controllo.h"
#include "reports/reportCommessa.h"
#include "reports/reportGenerale.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using banco::Ambiente;
using banco::richiedi;

const char* const insiemeGrande = "commessa-3000";
const char* const insiemePiccolo = "commessa-300";
const char* const nomeDieciVolte = "Commessa di 3000 marche";
const int marcheDieciVolte = 3000;
const int marcheStandard = 300;
const double crescitaMassima = 12;

// The two jobs: the large one, and the standard set's large job.
enum Lato { GRANDE = 0, STANDARD = 1 };

struct Lavoro {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    std::string copia;  // the working copy the program runs on
    int anno[2] = {-1, -1};
    int indice[2] = {-1, -1};
    std::unique_ptr<Commessa> letta[2];  // read once: documents, spread, saves
    banco::InsiemeFile file[2];          // each job's files
    int aperta = -1;                     // the job open in the job window
    classTotale* piccolo = nullptr;      // started on "commessa-300"
    int copie = 0;
} lavoro;

CommessaGUI& finestraCommessa() { return *lavoro.finestra->commessaGUI; }

void attiva(classTotale* t) {
    totale = t;
    finestraPrincipale = lavoro.finestra;
}

std::unique_ptr<Commessa> leggi(Lato lato) {
    std::unique_ptr<Commessa> c = lavoro.t->listaCommessa->caricaCommessa(lavoro.anno[lato], lavoro.indice[lato]);
    richiedi(c && c->numeroMarche() == (lato == GRANDE ? marcheDieciVolte : marcheStandard),
             "a large job was not read");
    return c;
}

// The program started with its main window on a fresh working copy of the
// set (saves change it), both jobs found and read; the logo, CE data and
// signature in place. Never freed, as in the program.
void prepara(const Ambiente& ambiente, const std::string& insieme) {
    if (lavoro.t == nullptr) {
        lavoro.copia = ambiente.cartellaDati + "/" + insiemeGrande + "-lavoro";
        banco::copiaDiLavoro(insieme, lavoro.copia, false);
        banco::avviaConFinestre(lavoro.copia, lavoro.t, lavoro.finestra, lavoro.dialoghi);
        ui::elaboraEventi();
        const ListaCommessa& lista = *lavoro.t->listaCommessa;
        for (int y = 0; y < lista.numeroAnni(); ++y)
            for (int k = 0; k < lista.numeroNomi(y); ++k) {
                const std::string nome = lista.getNomeCommessa(y, k);
                const int lato = nome == nomeDieciVolte ? GRANDE : nome == banco::nomeCommessaGrande ? STANDARD : -1;
                if (lato < 0) continue;
                lavoro.anno[lato] = y;
                lavoro.indice[lato] = k;
            }
        richiedi(lavoro.indice[GRANDE] >= 0 && lavoro.indice[STANDARD] >= 0, "the large jobs are not in the set");
        attiva(lavoro.t);
        for (Lato lato : {GRANDE, STANDARD}) {
            lavoro.letta[lato] = leggi(lato);
            lavoro.file[lato] = banco::InsiemeFile();
            lavoro.file[lato].aggiungiSotto(lavoro.t->gestoreXML->getCartellaArchivio() +
                                            lavoro.letta[lato]->getCartellaRelativa());
        }
        lavoro.t->setImpostazione("alberiCommessaAperte", "1");
        // The factory production control documents one section per mark,
        // where the controls owed are spread over the marks.
        lavoro.t->setImpostazione("gestionePianoControlliFabbricazione", "1");
        banco::preparaLogoEDatiCE(lavoro.t);
        banco::preparaFirma(lavoro.t);
    }
    attiva(lavoro.t);
    lavoro.t->gestoreMessaggi->svuota();
}

// The job open in the job window, on that page.
void apriNellaFinestra(Lato lato, int pagina) {
    attiva(lavoro.t);
    if (lavoro.aperta != lato) {
        richiedi(finestraCommessa().setCommessa(leggi(lato)), "the job window refused the job");
        lavoro.aperta = lato;
    }
    finestraCommessa().mostraPagina(pagina);
    ui::elaboraEventi();
    lavoro.t->gestoreMessaggi->svuota();
}

std::string dimensione(const Ambiente&, const std::string&) {
    const Commessa& g = *lavoro.letta[GRANDE];
    const Commessa& s = *lavoro.letta[STANDARD];
    return std::to_string(g.numeroMarche()) + " marks, " + std::to_string(g.numeroPosizioni()) + " positions, " +
           std::to_string(g.numeroGiunti()) + " joints against " + std::to_string(s.numeroMarche()) + ", " +
           std::to_string(s.numeroPosizioni()) + ", " + std::to_string(s.numeroGiunti());
}

// The operation on one job, timed on the large one against the standard
// one; `primaDi` (untimed) puts that job in place before each run.
banco::Misura crescita(const std::string& cosa, std::function<void(Lato)> opera,
                       std::function<void(Lato)> primaDi = nullptr, int ripetizioni = 0) {
    banco::Misura m;
    m.nome = "large job growth: " + cosa + " (3,000 marks against 300)";
    m.insieme = insiemeGrande;
    m.prepara = prepara;
    m.dimensione = dimensione;
    m.prova = [opera](const Ambiente&, const std::string&) { opera(GRANDE); };
    m.riferimento = [opera](const Ambiente&, const std::string&) { opera(STANDARD); };
    if (primaDi) {
        m.primaProva = [primaDi] { primaDi(GRANDE); };
        m.primaRiferimento = [primaDi] { primaDi(STANDARD); };
    }
    m.descrizioneRiferimento = "the same on the 300-mark job";
    m.rapportoMassimo = crescitaMassima;
    m.ripetizioni = ripetizioni;
    return m;
}

// The register pages, each filled with the job open on it.
banco::Misura pagina(const std::string& cosa, int numero, void (CommessaGUI::*riempi)()) {
    return crescita(
        cosa,
        [riempi](Lato) {
            (finestraCommessa().*riempi)();
            ui::elaboraEventi();
        },
        [numero](Lato lato) { apriNellaFinestra(lato, numero); }, 5);
}

void scrivi(Lato lato, const std::function<bool(reportCommessa&)>& genera) {
    attiva(lavoro.t);
    reportCommessa r(lavoro.letta[lato].get());
    const bool scritto = genera(r);
    lavoro.t->gestoreMessaggi->svuota();
    richiedi(scritto, "the document was not written");
}

banco::Misura documento(const std::string& cosa, std::function<bool(reportCommessa&)> genera) {
    return crescita(cosa, [genera](Lato lato) { scrivi(lato, genera); }, nullptr, 3);
}

// The saves change the job: three marks renamed, as a user does between
// two saves.
void cambiaTreMarche(Commessa& c) {
    static int modifiche = 0;
    for (int i = 0; i < 3; ++i)
        c.marche->elemento((modifiche * 3 + i) % c.numeroMarche())
            ->setNome("M" + std::to_string(modifiche) + "." + std::to_string(i));
    ++modifiche;
    c.salvata = false;
}

void salva(Lato lato) {
    attiva(lavoro.t);
    Commessa& c = *lavoro.letta[lato];
    cambiaTreMarche(c);
    richiedi(c.salva(), "the job was not saved");
    lavoro.t->gestoreMessaggi->svuota();
}

// The job window's save road: the question answered yes, a verified copy
// of the job folder, the save, the copy kept as the newest version, the
// oldest versions trimmed.
void strada(Lato lato) {
    attiva(lavoro.t);
    Commessa& c = *lavoro.letta[lato];
    cambiaTreMarche(c);
    richiedi(c.salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata,
             "the job was not saved");
    lavoro.t->gestoreMessaggi->svuota();
}

// The whole Save button of the job window, on the job open there with three
// marks renamed (untimed, before): the save road, the window rebuilt on its
// page, the summary of the save shown.
void primaDelPulsante(Lato lato) {
    apriNellaFinestra(lato, PAGINA_COPERTINA);
    cambiaTreMarche(*finestraCommessa().getCommessa());
    lavoro.dialoghi->domande.clear();
}

void pulsanteSalva(Lato) {
    ui::prova::simulaComando(finestraCommessa().barraStrumenti, 1);
    ui::elaboraEventi();
    richiedi(finestraCommessa().getCommessa()->salvata, "the job was not saved");
    richiedi(!lavoro.dialoghi->domande.empty(), "the save's summary was not shown");
    lavoro.t->gestoreMessaggi->svuota();
}

// The spread of the controls owed over the marks, as the factory
// production control document takes it mark by mark.
void ripartisci(Lato lato) {
    const Commessa& c = *lavoro.letta[lato];
    RipartizioneControlli ripartizione(c);
    long long dovuti = 0;
    for (unsigned m = 0; m < c.marche->dimensione(); ++m)
        for (const auto& gruppo : c.marche->elemento(static_cast<int>(m))->giuntiPerWpsEClasse()) {
            if (const auto* piano = pianoDelGruppo(*gruppo))
                for (const auto& voce : *piano)
                    if (voce->tipoControllo != 0) dovuti += ripartizione.dovutiDellaMarca(*voce, *gruppo);
            ripartizione.conta(*gruppo);
        }
    richiedi(dovuti >= 0, "");
}

// The biennial report over the joints of the last three years: 30,000 in
// the working copy, 3,000 in the small set.
void biennio(Lato lato) {
    classTotale* t = lato == GRANDE ? lavoro.t : lavoro.piccolo;
    attiva(t);
    reportGenerale r(t);
    richiedi(r.creaQualificheBiennio("TUTTI"), "the biennial report was not written");
    t->gestoreMessaggi->svuota();
}

void preparaBiennio(const Ambiente& ambiente, const std::string& insieme) {
    if (lavoro.piccolo == nullptr) {
        setenv("XDG_DATA_HOME", (ambiente.cartellaDati + "/" + insiemePiccolo).c_str(), 1);
        lavoro.piccolo = new classTotale();  // never freed, as in the program
        totale = lavoro.piccolo;
        richiedi(lavoro.piccolo->inizializza(), "the start-up handed over to the launcher");
        banco::preparaLogoEDatiCE(lavoro.piccolo);
        lavoro.piccolo->gestoreMessaggi->svuota();
    }
    prepara(ambiente, insieme);
}

}  // namespace

BANCO_REGISTRA(commessaGrande) {
    using namespace banco;
    const DimensioniProcedure procedure;
    Generatore grande;
    grande.nome = insiemeGrande;
    grande.parametri = descrizione(procedure) + "; marche=" + std::to_string(marcheDieciVolte) + " e " +
                       std::to_string(marcheStandard) + " di quattro anni fa";
    grande.genera = [procedure](const Ambiente&, const std::string& cartella) {
        generaProcedure(cartella, procedure);
        generaCommessaGrande(totale, marcheDieciVolte, nomeDieciVolte, 0);
        generaCommessaGrande(totale, marcheStandard, nomeCommessaGrande, 4);
    };
    aggiungi(grande);

    Generatore piccolo;
    piccolo.nome = insiemePiccolo;
    piccolo.parametri = descrizione(procedure) + "; marche=" + std::to_string(marcheStandard);
    piccolo.genera = [procedure](const Ambiente&, const std::string& cartella) {
        generaProcedure(cartella, procedure);
        generaCommessaGrande(totale, marcheStandard, nomeCommessaGrande, 0);
    };
    aggiungi(piccolo);

    // ---- The large job against its targets ----

    Misura lettura;
    lettura.nome = "large job: read (ListaCommessa::caricaCommessa, 3,000 marks)";
    lettura.insieme = insiemeGrande;
    lettura.prepara = prepara;
    lettura.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensione(a, c) + "; " + lavoro.file[GRANDE].descrizione();
    };
    lettura.prova = [](const Ambiente&, const std::string&) { leggi(GRANDE); };
    lettura.descrizioneRiferimento = "pugixml parsing the same files";
    lettura.riferimento = [](const Ambiente&, const std::string&) { lavoro.file[GRANDE].analizza(); };
    lettura.rapportoMassimo = 2;
    aggiungi(lettura);

    Misura apertura;
    apertura.nome = "large job: opened in the job window (read, switch, rebuild; 3,000 marks)";
    apertura.insieme = insiemeGrande;
    apertura.prepara = prepara;
    apertura.dimensione = dimensione;
    apertura.prova = [](const Ambiente&, const std::string&) {
        richiedi(finestraCommessa().setCommessa(leggi(GRANDE)), "the job window refused the job");
        lavoro.aperta = GRANDE;
        ui::elaboraEventi();
        lavoro.t->gestoreMessaggi->svuota();
    };
    apertura.descrizioneRiferimento = "reading the job alone";
    apertura.riferimento = [](const Ambiente&, const std::string&) { leggi(GRANDE); };
    apertura.rapportoMassimo = 2;
    aggiungi(apertura);

    Misura copertina;
    copertina.nome = "large job: cover page refreshed (13 checks, icons, texts; 3,000 marks)";
    copertina.insieme = insiemeGrande;
    copertina.prepara = [](const Ambiente& a, const std::string& c) {
        prepara(a, c);
        apriNellaFinestra(GRANDE, PAGINA_COPERTINA);
    };
    copertina.dimensione = dimensione;
    copertina.prova = [](const Ambiente&, const std::string&) { finestraCommessa().copertina->aggiorna(); };
    copertina.descrizioneRiferimento = "the thirteen checks alone";
    copertina.riferimento = [](const Ambiente&, const std::string&) {
        controlliCopertina(*finestraCommessa().getCommessa());
    };
    copertina.millisecondiMassimi = 100;
    aggiungi(copertina);

    Misura salvataggio;
    salvataggio.nome = "large job: saved (Commessa::salva, 3,000 marks, three of them changed)";
    salvataggio.insieme = insiemeGrande;
    salvataggio.prepara = prepara;
    salvataggio.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensione(a, c) + "; " + lavoro.file[GRANDE].descrizione();
    };
    salvataggio.prova = [](const Ambiente&, const std::string&) { salva(GRANDE); };
    // The copy before is removed untimed.
    salvataggio.primaRiferimento = [] { fs::remove_all(lavoro.copia + "/copia-commessa"); };
    salvataggio.riferimento = [](const Ambiente&, const std::string&) {
        fs::copy(lavoro.t->gestoreXML->getCartellaArchivio() + lavoro.letta[GRANDE]->getCartellaRelativa(),
                 lavoro.copia + "/copia-commessa", fs::copy_options::recursive);
    };
    salvataggio.descrizioneRiferimento = "a plain copy of the job folder";
    salvataggio.rapportoMassimo = 2;
    aggiungi(salvataggio);

    Misura stradaGrande;
    stradaGrande.nome = "large job: the job window's save road (Commessa::salvaConVersioni, 3,000 marks)";
    stradaGrande.insieme = insiemeGrande;
    stradaGrande.prepara = prepara;
    stradaGrande.dimensione = salvataggio.dimensione;
    stradaGrande.prova = [](const Ambiente&, const std::string&) { strada(GRANDE); };
    // The trimmed version's files are removed off the road, by a thread: a
    // user saves minutes apart, not back to back.
    stradaGrande.quiete = [] { os::attendiRimozioni(); };
    stradaGrande.primaRiferimento = [] { fs::remove_all(lavoro.copia + "/copia-durevole"); };
    stradaGrande.riferimento = [](const Ambiente&, const std::string&) {
        banco::copiaDurevole(lavoro.t->gestoreXML->getCartellaArchivio() + lavoro.letta[GRANDE]->getCartellaRelativa(),
                             lavoro.copia + "/copia-durevole");
    };
    stradaGrande.descrizioneRiferimento = "a plain copy of the job folder, each file and folder flushed";
    stradaGrande.primaRiferimentoMostrato = salvataggio.primaRiferimento;
    stradaGrande.riferimentoMostrato = salvataggio.riferimento;
    stradaGrande.descrizioneRiferimentoMostrato = "a plain copy of the job folder";
    stradaGrande.rapportoMassimo = 3;
    stradaGrande.ripetizioni = 3;
    aggiungi(stradaGrande);

    // ---- Growth with the job ----

    aggiungi(crescita("read", [](Lato lato) { leggi(lato); }));
    aggiungi(crescita("opened in the job window", [](Lato lato) {
        richiedi(finestraCommessa().setCommessa(leggi(lato)), "the job window refused the job");
        lavoro.aperta = lato;
        ui::elaboraEventi();
        lavoro.t->gestoreMessaggi->svuota();
    }, nullptr, 5));
    aggiungi(crescita(
        "cover page refreshed", [](Lato) { finestraCommessa().copertina->aggiorna(); },
        [](Lato lato) { apriNellaFinestra(lato, PAGINA_COPERTINA); }, 5));
    aggiungi(crescita("saved", salva));
    Misura crescitaStrada = crescita("the job window's save road (salvaConVersioni)", strada, nullptr, 3);
    crescitaStrada.quiete = [] { os::attendiRimozioni(); };
    aggiungi(crescitaStrada);
    Misura crescitaPulsante = crescita("the job window's Save button (save road, window rebuilt, summary shown)",
                                       pulsanteSalva, primaDelPulsante, 3);
    crescitaPulsante.quiete = [] { os::attendiRimozioni(); };
    aggiungi(crescitaPulsante);
    aggiungi(crescita("made in memory (marks, positions and joints added)", [](Lato lato) {
        attiva(lavoro.t);
        Commessa c(lavoro.t->listaCommessa);
        riempiCommessaGrande(lavoro.t, c, lato == GRANDE ? marcheDieciVolte : marcheStandard);
    }));
    aggiungi(crescita("controls owed spread over the marks (RipartizioneControlli)", ripartisci));
    aggiungi(crescita(
        "the whole plan shown (tree, mark editor, position list)",
        [](Lato) {
            finestraCommessa().piano->mostra();
            ui::elaboraEventi();
        },
        [](Lato lato) { apriNellaFinestra(lato, PAGINA_PIANO); }, 5));
    aggiungi(pagina("positions register filled (page 3)", PAGINA_REG_POSIZIONI, &CommessaGUI::riempiPaginaCertColata));
    aggiungi(pagina("welded joints register filled (page 4)", PAGINA_REG_GIUNTI,
                    &CommessaGUI::riempiPaginaRegistroGiunti));
    aggiungi(pagina("visual controls register filled (page 5)", PAGINA_CONTROLLI_VT,
                    &CommessaGUI::riempiPaginaControlliVT));
    aggiungi(pagina("NDT register filled (page 6)", PAGINA_CONTROLLI_CND, &CommessaGUI::riempiPaginaControlliCND));
    aggiungi(pagina("treatments register filled (page 7)", PAGINA_REG_MARCHE, &CommessaGUI::riempiPaginaTrattamenti));
    aggiungi(documento("filled welding plan", [](reportCommessa& r) { return r.creaPianoSaldatura(false); }));
    aggiungi(documento("job summary", [](reportCommessa& r) { return r.creaRiassunto(); }));
    aggiungi(documento("factory production control register, a section per mark",
                       [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); }));
    aggiungi(documento("CE labels", [](reportCommessa& r) { return r.creaMarcaturaCE(); }));
    aggiungi(documento("declaration of conformity", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }));
    aggiungi(documento("declaration of performance",
                       [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }));
    Misura biennale = crescita("welders' biennial report over every joint of the last three years", biennio,
                               nullptr, 3);
    biennale.prepara = preparaBiennio;
    biennale.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensione(a, c) + "; the 300-mark job alone in set " + insiemePiccolo;
    };
    aggiungi(biennale);
}
