// The standard data set (generator) and the measurements of the job archive:
// rebuilding the job list, opening the large job, the recount of the WPS
// counters, the start-up on the whole set, and resident memory.

#include "tools/bench/archivio.h"

#include "tools/bench/Banco.h"
#include "tools/bench/fornitoriStrumenti.h"
#include "tools/bench/procedure.h"
#include "tools/bench/qualita.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreFile.h"
#include "instruments/ListaStrumenti.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPS.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {

// Builds a reproducible job archive through the program's own classes, then registers the timings
// and the memory figure taken on it. Generation starts from the procedures, because the job
// generator draws WPS, employees and materials from the loaded core; the jobs follow, and last the
// quality records that name them. On the measuring side an untimed `prepara` starts the program on
// the set and notes the core, the files and the large job's place in variables of this file, which
// the timed operations and their baselines then read. The memory figure comes instead from a child
// process that does its own start-up.
const char* const insiemeStandard = "standard";
const char* const nomeCommessaGrande = "Commessa grande";

namespace {

// The supplier and instrument registers, as the generators of their own
// measurements make them.
const int fornitori = 1000;
const int fornitoriEliminati = 300;
const int strumenti = 500;
const int registrazioni = 20;

}  // namespace

namespace {

// Ends the generation at the first step that did not hold, so that a half-made set is not taken
// for a complete one.
void verifica(bool riuscito, const std::string& cosa) {
    if (!riuscito) throw std::runtime_error("standard data set: " + cosa);
}

// A small fixed generator: the same seed gives the same archive everywhere.
class Casuale {
public:
    // The arithmetic is unsigned and wraps around, so the sequence depends on the seed alone. Each
    // draw moves the state: one more call to tra or scegli, or a different order of calls, changes
    // what the later jobs get.
    explicit Casuale(unsigned seme) : stato(seme * 2654435761ULL + 7) {}
    int tra(int minimo, int massimo) {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        // Both ends are included: tra(-20, 30) has a span of 51 and gives -20 plus a remainder
        // from 0 to 50. The upper bits are taken because the low bits of such a generator repeat
        // after few steps. `massimo` must not be below `minimo`: one less would make the span
        // zero, a division by zero.
        return minimo + static_cast<int>((stato >> 33) %
                                         static_cast<unsigned long long>(massimo - minimo + 1));
    }
    template <typename T, std::size_t N>
    const T& scegli(const T (&elenco)[N]) {
        return elenco[tra(0, static_cast<int>(N) - 1)];
    }

private:
    unsigned long long stato;
};

const char* const committenti[] = {
    "Carpenterie Rossi S.r.l.",  "Edilnord S.p.A.",          "Acciaierie Venete S.p.A.",
    "Costruzioni Bianchi S.n.c.", "Comune di Verona",         "Impresa Ferri & Figli",
    "Logistica Adriatica S.r.l.", "Azienda Agricola Santa Lucia", "Metalstrutture Lombarde",
    "Gruppo Conti Costruzioni",   "Cantine Valpolicella Soc. Coop.", "Provincia di Mantova"};
const char* const luoghi[] = {"Verona", "Vicenza",  "Brescia", "Mantova", "Padova",
                              "Trento", "Bergamo",  "Treviso", "Rovigo",  "Cremona"};
const char* const opere[] = {"Capannone industriale", "Soppalco",          "Pensilina",
                             "Scala di sicurezza",    "Ponte pedonale",    "Tettoia",
                             "Struttura portante",    "Passerella",        "Copertura",
                             "Telaio macchina",       "Ampliamento magazzino", "Silos"};
const char* const marche[] = {"Trave HEA 200", "Colonna HEB 240", "Capriata",    "Controvento",
                              "Arcareccio",    "Piastra di base", "Mensola",     "Traverso",
                              "Montante",      "Corrente superiore", "Diagonale", "Telaio"};
const char* const posizioni[] = {"Piatto 200x10", "Profilo HEA 200", "Costola sp. 10",
                                 "Piastra 300x300x20", "Tubo 60,3x4", "Angolare 80x8",
                                 "Fazzoletto sp. 12", "Profilo IPE 270"};
// Indexed in controllo by the day of the year modulo 4, so three days in four give the first
// outcome and the fourth day the other.
const char* const esitiVisivi[] = {"Positivo", "Positivo", "Positivo", "Accettabile"};

// Day/month/year at noon, as typed.
std::time_t giorno(int anno, int giornoDellAnno) {
    std::tm t{};
    t.tm_year = anno - 1900;
    t.tm_mon = 0;
    // Days count from 0 for 1 January and may run past the month, since mktime carries the excess
    // over: day 40 is 41 January, which becomes 10 February.
    t.tm_mday = 1 + giornoDellAnno;
    // Noon leaves room on both sides: adding whole multiples of 86400 seconds across a daylight
    // saving change shifts the hour by one but keeps the intended date.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Relies on the text of dataCompatta beginning with the four digits of the year.
int annoCorrente() { return std::atoi(dataCompatta(std::time(nullptr)).substr(0, 4).c_str()); }

int giornoDiOggi() {
    const std::time_t adesso = std::time(nullptr);
    std::tm t{};
    localtime_r(&adesso, &t);
    // tm_yday counts from 0 for 1 January, as the second argument of giorno does, so the two can
    // be used together without a correction.
    return t.tm_yday;
}

// Tallied while the archive is made and printed by generaCommesse. `cnd` counts a part of
// `saldati`, not further joints. The standard set's large job is made by another Archivista and
// does not enter the printed totals.
struct Conteggi {
    int commesse = 0, marche = 0, posizioni = 0, giunti = 0, saldati = 0, cnd = 0, versioni = 0;
};

// Makes jobs inside a started core `t` and saves them through it. The lists gathered by the
// constructor are borrowed pointers into that core, which must stay alive and keep those objects
// while this one is used.
class Archivista {
public:
    Archivista(classTotale* t, const DimensioniArchivio& d) : t(t), d(d), caso(d.seme) {
        for (int i = 0; i < t->listaWPS->getNumeroWPS(); ++i) wps.push_back(t->listaWPS->getWPS(i));
        for (int i = 0; i < static_cast<int>(t->listaDipendenti->getNumero()); ++i)
            dipendenti.push_back(t->listaDipendenti->getDipendente(i));
        const AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
        // Twenty materials at most, however large the catalogue; marca goes round them by
        // remainder.
        for (int i = 0; i < basi.numeroMateriali() && materiali.size() < 20; ++i)
            materiali.push_back(basi.getId(i));
        // The three lists are later indexed by a remainder on their size, so an empty one would be
        // a division by zero.
        verifica(!wps.empty() && !dipendenti.empty() && !materiali.empty(),
                 "WPS, employees and catalogue materials are needed first");
    }

    void genera() {
        // Must come before the first joint is made, as it also wipes what earlier jobs counted.
        // For the same reason the large job is added after genera, not before it.
        azzeraContatori();
        const int ultimo = annoCorrente();
        for (int a = 0; a < d.anni; ++a) {
            // The years end with the current one: with 3 years and 2030 as the current year, the
            // loop makes 2028, 2029 and 2030.
            const int anno = ultimo - d.anni + 1 + a;
            // The current year has jobs up to today only.
            const int giorni = anno == ultimo ? giornoDiOggi() + 1 : 360;
            // Starts are spread evenly over the available days; multiplying before dividing keeps
            // the fraction from being lost. With 200 jobs and 360 days, job 100 starts on day 180.
            // On 31 January `giorni` is 31 and job 199 starts on day 30, which is today.
            for (int k = 0; k < d.commesse; ++k) commessa(anno, anno == ultimo, k * giorni / d.commesse, k);
        }
        // Saved once after the last job, since the counters build up in memory while the joints
        // are made.
        verifica(t->listaWPS->salvaStoricoControlli(), "control history not saved");
        t->gestoreMessaggi->svuota();
    }

    // A large job of the marks benchmarks (300 marks in the standard set):
    // marks of 5 positions and 10 joints each, started on the first day of
    // the year `anniFa` years before this one.
    std::string commessaGrande(int numeroMarche, const std::string& nome, int anniFa) {
        Commessa c(t->listaCommessa);
        c.setNome(nome);
        // The year is a number counted back from today, so the job moves with the date on which
        // the set is made.
        riempiGrande(c, numeroMarche, annoCorrente() - anniFa);
        verifica(t->listaCommessa->salvaCommessa(&c), "the large job was not saved");
        std::vector<std::string> avvisi;
        verifica(c.marche->salva(avvisi), "the marks of the large job were not saved");
        verifica(t->listaWPS->salvaStoricoControlli(), "control history not saved");
        t->gestoreMessaggi->svuota();
        std::printf("  large job %s: %d marks, %d positions, %d joints\n", c.getId().c_str(),
                    c.numeroMarche(), c.numeroPosizioni(), c.numeroGiunti());
        return c.getId();
    }

    // The large job's data and marks, in memory.
    void riempiGrande(Commessa& c, int numeroMarche, int anno) {
        c.setDataInizio(giorno(anno, 0));
        c.setCommittente(committenti[0]);
        c.setLuogo(luoghi[0]);
        c.setStato(1);
        // Must precede the marks: marca takes a remainder on the number of heat certificates that
        // documenti puts in the job.
        documenti(c, anno, 0);
        // Passed as not open, so that each item of the review gets an answer.
        riesame(c, false, 0);
        // A copy, so the sizes of the ordinary jobs stay as they are. With 300 marks these two
        // values give 1500 positions and 3000 joints, the figures that the opening measurement
        // prints and checks: change them together.
        DimensioniArchivio grande = d;
        grande.posizioni = 5;
        grande.giunti = 10;
        // The job number is 0 for each mark, so they all get the treatment that marca gives to
        // even jobs.
        for (int m = 0; m < numeroMarche; ++m) marca(c, m, 0, c.getDataInizio(), anno, grande);
    }

    Conteggi conteggi;

private:
    // The counters of the WPS generator are examples: the archive's joints
    // count anew.
    void azzeraContatori() {
        // The WPS are the core's own objects, so this clears the live counters and not a copy; the
        // zeros reach the disk with the next save of the control history.
        for (WPS* w : wps)
            for (int classe = 1; classe <= 4; ++classe)
                for (auto& c : *w->piano(classe)) c->giuntiFatti = c->controlliFatti = 0;
    }

    void commessa(int anno, bool aperta, int giornoInizio, int k) {
        Commessa c(t->listaCommessa);
        const std::time_t inizio = giorno(anno, giornoInizio);
        c.setDataInizio(inizio);
        const std::string opera = caso.scegli(opere);
        const std::string luogo = caso.scegli(luoghi);
        // The lot number runs from 1 to 4 with the job's number, so names may repeat within a
        // year; jobs are told apart by their id.
        c.setNome(opera + " " + luogo + " - lotto " + std::to_string(1 + k % 4));
        c.setCommittente(caso.scegli(committenti));
        c.setLuogo(luogo);
        c.setNote(k % 5 == 0 ? "Consegna in due fasi; verificare accessi al cantiere." : "");
        c.setPenali(k % 7 == 0 ? "0,5% per ogni settimana di ritardo" : "");
        c.setDataFinePrevista(inizio + 86400L * caso.tra(60, 240));
        // One job in twelve is without it and keeps the default execution class; marca then gives
        // its joints -1 as their class.
        c.setUso1090(k % 12 != 11);
        if (c.getUso1090()) {
            const int r = caso.tra(0, 19);
            // Out of twenty equal draws, 3 give class 1, 12 class 2, 4 class 3 and 1 class 4: 15,
            // 60, 20 and 5 per cent.
            c.setClasseEsecuzione(r < 3 ? 1 : r < 15 ? 2 : r < 19 ? 3 : 4);
        }
        // Jobs of the current year go round states 0, 1 and 2. In past years one job in ten has
        // state 2 and the others state 3.
        c.setStato(aperta ? k % 3 : (k % 10 == 0 ? 2 : 3));
        // From 20 days early to 30 days late against the planned end, which must therefore be set
        // first. Jobs of the current year get no actual end.
        if (!aperta) c.setDataFineEffettiva(c.getDataFinePrevista() + 86400L * caso.tra(-20, 30));
        documenti(c, anno, k);
        riesame(c, aperta, k);

        // Half as many to one and a half times as many, by whole division: 20 gives 10 to 30, 5
        // gives 3 to 7, and 1 gives exactly 1, so no job is without marks.
        const int nMarche = caso.tra(d.marche - d.marche / 2, d.marche + d.marche / 2);
        for (int m = 0; m < nMarche; ++m) marca(c, m, k, inizio, anno, d);

        verifica(t->listaCommessa->salvaCommessa(&c), "job not saved: " + c.getId());
        std::vector<std::string> avvisi;
        verifica(c.marche->salva(avvisi), "marks of " + c.getId() + " not saved");
        ++conteggi.commesse;
        // After both saves, because the versions are copies of the job's folder on disk.
        if (k % 10 == 0) versioni(c);
    }

    void documenti(Commessa& c, int anno, int k) {
        const std::string n = std::to_string(anno) + "_" + std::to_string(k + 1);
        c.documentiScansionati = {"offerta_" + n + ".pdf", "disegni_" + n + ".pdf"};
        // Runs parallel to documentiScansionati, one type for each document at the same index;
        // whoever adds to one must add to the other, as the branch below does.
        c.tipiDocumento = {0, 1};
        if (k % 3 == 0) {
            c.documentiScansionati.push_back("riesame_firmato_" + n + ".pdf");
            c.tipiDocumento.push_back(2);
        }
        // Three entries, although the third names two files in one text. The positions refer to
        // them by index, so the number of entries sets which indexes marca may use.
        c.certificatiColata = {"certificato_3.1_" + n + "_a.pdf", "certificato_3.1_" + n + "_b.pdf",
                               "Magazzino->(" + std::to_string(k % 40) + ") colata_" + n +
                                   ".pdf, colata_" + n + "_bis.pdf"};
        if (k % 2 == 0) c.certificatiTrattamenti = {"zincatura_" + n + ".pdf"};
    }

    void riesame(Commessa& c, bool aperta, int k) {
        CommessaRiesame& r = *c.riesame;
        for (int cat = 0; cat < r.numeroCategorie(); ++cat) {
            for (int v = 0; v < r.numeroVoci(cat); ++v) {
                // Jobs of the current year may still have open items.
                if (aperta && (v + k) % 4 == 0) continue;
                // Depends on the item and the job alone, with no random draw. For job 2, item 9
                // gives 11: the answer is 0, since 11 is not a multiple of 9, and the item gets a
                // note naming rev. 2.
                r.setRisposta(cat, v, (v + k) % 9 == 0 ? 2 : 0);
                if ((v + k) % 11 == 0) r.setNota(cat, v, "Vedi specifica di progetto, rev. " + std::to_string(k % 3));
            }
        }
    }

    void marca(Commessa& c, int m, int k, std::time_t inizio, int anno,
               const DimensioniArchivio& misure) {
        Marca* ma = new Marca(c.marche.get());
        c.marche->aggiungi(ma);
        // The number keeps the names distinct within the job when the same text is drawn twice.
        ma->setNome(std::string(caso.scegli(marche)) + " " + std::to_string(m + 1));
        // The same test on the job number as in documenti, so in the yearly jobs the marks have a
        // treatment exactly when the job lists a treatment certificate.
        if (k % 2 == 0) {
            Trattamento zincatura;
            zincatura.tipo = 2;
            zincatura.data = inizio + 86400L * 40;
            ma->trattamenti.push_back(zincatura);
        }
        ++conteggi.marche;

        std::vector<Posizione*> parti;
        for (int p = 0; p < misure.posizioni; ++p) {
            Posizione* pos = new Posizione(ma->posizioni.get());
            ma->posizioni->aggiungi(pos);
            pos->setNome(std::string(caso.scegli(posizioni)) + " " + std::to_string(p + 1));
            // The number stays between 100 and 999: job 130, mark 5 gives 915, whose remainder on
            // 900 is 15, hence 115.
            pos->setDdt("DDT " + std::to_string(100 + (k * 7 + m) % 900) + "/" + std::to_string(anno));
            // Each fourth position has no certificate (-1). With three certificates, positions 0
            // to 4 get 0, 1, 2, -1 and 1, so an index is always within the job's list.
            pos->setIndiceCertColata(p % 4 == 3 ? -1 : p % static_cast<int>(c.certificatiColata.size()));
            pos->id_MB_mediatore = materiali[static_cast<std::size_t>((k + m + p) % materiali.size())];
            ParametriSaldatura& r = *pos->parametri;
            // The third position in each group of four is a tube, with a diameter and a thinner
            // wall; the others are plates, whose diameter is left untouched. The name was drawn
            // separately and need not agree with the shape.
            const bool tubo = p % 4 == 2;
            r.forma1 = tubo ? "T" : "P";
            r.spessore1 = {tubo ? 4.0f : 10.0f, tubo ? 4.0f : 10.0f};
            if (tubo) r.diametro1 = {60.3f, 60.3f};
            parti.push_back(pos);
            ++conteggi.posizioni;
        }

        // Limits the welding dates: today for the current year, so that nothing is welded in the
        // future, otherwise day 364, so that a job started late in December stays within its year.
        const int ultimoGiorno = anno == annoCorrente() ? giornoDiOggi() : 364;
        for (int j = 0; j < misure.giunti; ++j) {
            Giunto* g = new Giunto(ma->giunti.get(), DaFile{});
            ma->giunti->aggiungi(g);
            g->setNome("G" + std::to_string(j + 1));
            g->setClasseEsecuzione(c.getUso1090() ? c.getClasseEsecuzione() : -1);
            if (parti.size() >= 2) {
                // Each joint links a position with the next, and the last with the first: with 5
                // positions, joint 4 links 4 and 0. With at least two positions the two sides
                // always differ.
                g->posizione1 = parti[static_cast<std::size_t>(j) % parti.size()];
                g->posizione2 = parti[static_cast<std::size_t>(j + 1) % parti.size()];
            }
            // The factors shift the starting WPS from job to job and from mark to mark, so that
            // the joints do not all begin with the first one.
            WPS* w = wps[static_cast<std::size_t>((k * 7 + m * 3 + j) % static_cast<int>(wps.size()))];
            g->setWps(w);
            // Asked after the joint has its WPS, class and positions. With no list, or an empty
            // one, the welder is taken from all the employees, so that no joint is left without
            // one.
            const ListaDipendenti* abilitati = g->getSaldatoriDisponibili();
            g->setAddetto(abilitati != nullptr && abilitati->getNumero() > 0
                              ? abilitati->getDipendente(j % abilitati->getNumero())
                              : dipendenti[static_cast<std::size_t>(j) % dipendenti.size()]);
            g->setLuogoSaldatura(j % 5 == 0 ? "Cantiere" : "Officina");
            ++conteggi.giunti;
            // Half the joints are welded with a dated visual control, and a
            // fifth of those (a tenth of all) also with an NDT control.
            if ((j + m + k) % 2 != 0) continue;
            const int giornoInizio = static_cast<int>((inizio - giorno(anno, 0)) / 86400);
            // From 5 to 54 days after the computed start day, then cut to the last allowed one.
            // With mark 4 and joint 3, 12 + 3 gives 15, so the weld falls 20 days after that
            // start.
            const int giornoSaldatura = std::min(giornoInizio + 5 + (m * 3 + j) % 50, ultimoGiorno);
            g->setData(giorno(anno, giornoSaldatura));
            g->aggiornaContatoriSaldatura();
            controllo(*g, 0, anno, giornoSaldatura);
            ++conteggi.saldati;
            // A multiple of 10 is even, so these joints have already passed the test above and
            // have their visual control.
            if ((j + m + k) % 10 == 0) {
                controllo(*g, j % 20 == 0 ? 3 : 2, anno, giornoSaldatura);
                // One report per job, made at its first NDT control. controllo always refers to
                // index 0, which is this entry, so the two must agree.
                if (c.verbaliCND.empty()) c.verbaliCND.push_back("verbale_CND_" + std::to_string(anno) + "_" + std::to_string(k + 1) + ".pdf");
                ++conteggi.cnd;
            }
        }
    }

    void controllo(Giunto& g, int tipo, int anno, int giornoSaldatura) {
        auto c = std::make_unique<Controllo>();
        c->tipoControllo = tipo;
        // Chosen by type and day, not drawn: the controls of one type made on the same day have
        // the same controller, and adding controls does not disturb the random sequence.
        c->controllore = dipendenti[static_cast<std::size_t>(tipo * 13 + giornoSaldatura) % dipendenti.size()];
        c->dataControllo = giorno(anno, giornoSaldatura);
        c->esito = tipo == 0 ? esitiVisivi[giornoSaldatura % 4] : "Conforme";
        if (tipo != 0) c->indiceVerbale = 0;
        g.controlli.push_back(std::move(c));
        // Called once the control is in the joint's list. `c` has been moved from by then, hence
        // the type is passed from the parameter.
        g.aggiornaContatoriControllo(tipo);
    }

    // Two old versions of the job folder, as two earlier saves left them.
    void versioni(const Commessa& c) {
        // The job's folder as saved; the copies stand beside it with a suffix added to its name.
        // elencaFileAvvio leaves them out by looking for "old" in the folder name.
        const std::string cartella = t->listaCommessa->cartellaAnno(c.getAnno()) + "/" + c.getId();
        for (const char* v : {"_old1", "_old2"})
            verifica(t->gestoreFile->copiaCartella(cartella, cartella + v, false, false),
                     "version of " + c.getId() + " not copied");
        conteggi.versioni += 2;
    }

    classTotale* t;
    // A reference, not a copy: the caller's dimensions must outlive this object.
    const DimensioniArchivio& d;
    Casuale caso;
    std::vector<WPS*> wps;
    std::vector<Dipendente*> dipendenti;
    std::vector<std::string> materiali;
};

}  // namespace

// Part of the generator's parameters, and so of what decides whether a set is made again. A new
// dimension must be written here too, or changing its value would leave the old set in use.
std::string DimensioniArchivio::testo() const {
    std::ostringstream s;
    s << "anni=" << anni << " commesse=" << commesse << " marche=" << marche
      << " posizioni=" << posizioni << " giunti=" << giunti << " grande=" << (grande ? 1 : 0)
      << " seme=" << seme;
    return s.str();
}

// Reads words such as "anni=2 marche=5 grande=0" over the defaults. Words without an equals sign
// and unknown names are ignored.
DimensioniArchivio DimensioniArchivio::daAmbiente() {
    DimensioniArchivio d;
    const char* valore = std::getenv("FERROLAN_BANCO_ARCHIVIO");
    if (valore == nullptr) return d;
    std::istringstream parole(valore);
    std::string parola;
    while (parole >> parola) {
        const std::size_t uguale = parola.find('=');
        if (uguale == std::string::npos) continue;
        const std::string nome = parola.substr(0, uguale);
        // Text that is not a number counts as 0 and is then raised to the minimum of its
        // dimension. Positions start at 2 because a joint needs two sides. With grande=0 the set
        // has no large job, and the measurements that look for it fail in their preparation.
        const int n = std::atoi(parola.c_str() + uguale + 1);
        if (nome == "anni") d.anni = std::max(1, n);
        else if (nome == "commesse") d.commesse = std::max(1, n);
        else if (nome == "marche") d.marche = std::max(1, n);
        else if (nome == "posizioni") d.posizioni = std::max(2, n);
        else if (nome == "giunti") d.giunti = std::max(0, n);
        else if (nome == "grande") d.grande = n != 0;
        else if (nome == "seme") d.seme = static_cast<unsigned>(n);
    }
    return d;
}

void generaCommesse(classTotale* totale, const DimensioniArchivio& d) {
    Archivista g(totale, d);
    g.genera();
    const Conteggi& c = g.conteggi;
    std::printf("  jobs: %d over %d years, %d marks, %d positions, %d joints (%d welded with a "
                "visual control, %d with an NDT control), %d old versions\n",
                c.commesse, d.anni, c.marche, c.posizioni, c.giunti, c.saldati, c.cnd, c.versioni);
}

std::string generaCommessaGrande(classTotale* totale, int marche, const std::string& nome, int anniFa) {
    // The temporary dimensions last until the end of this whole expression, hence through the
    // call, which is what the reference held by Archivista needs. The WPS counters are not reset:
    // this job adds to them.
    return Archivista(totale, DimensioniArchivio()).commessaGrande(marche, nome, anniFa);
}

void riempiCommessaGrande(classTotale* totale, Commessa& commessa, int marche) {
    // Saves nothing: the job stays in the caller's object. The joints still call their counter
    // updates on the core's WPS.
    Archivista(totale, DimensioniArchivio()).riempiGrande(commessa, marche, annoCorrente());
}

void InsiemeFile::aggiungi(const std::string& f) {
    percorsi.push_back(f);
    // file_size throws when the file is missing, so a listed job without its file stops the
    // preparation instead of making the baseline lighter.
    byte += fs::file_size(f);
}

void InsiemeFile::aggiungiSotto(const std::string& cartella) {
    for (const auto& v : fs::recursive_directory_iterator(cartella))
        if (v.is_regular_file() && v.path().extension() == ".xml") aggiungi(v.path().string());
}

std::string InsiemeFile::descrizione() const {
    return std::to_string(percorsi.size()) + " files, " + std::to_string(byte / 1024) + " KB";
}

// The baseline of the measurements: it parses the files one after the other and drops each
// document at once. A file that does not parse throws, so a failed read is never timed as a fast
// one.
void InsiemeFile::analizza() const {
    for (const std::string& f : percorsi) {
        pugi::xml_document documento;
        if (!documento.load_file(f.c_str())) throw std::runtime_error("cannot parse " + f);
    }
}

namespace {

bool eAnno(const std::string& nome) {
    return nome.size() == 4 && nome.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void copiaDiLavoro(const std::string& insieme, const std::string& copia, bool soloAnnoCorrente) {
    // An earlier copy must go first, since copy_file refuses to write over an existing file.
    fs::remove_all(copia);
    const fs::path sorgente = fs::path(insieme);
    const std::string annoDiOggi = std::to_string(annoCorrente());
    auto v = fs::recursive_directory_iterator(sorgente);
    for (; v != fs::recursive_directory_iterator(); ++v) {
        const fs::path relativo = v->path().lexically_relative(sorgente);
        const fs::path genitore = relativo.parent_path();
        // Matches a folder directly inside a past year, such as Archivio/2029/<job>, and leaves it
        // out with its contents. The year's folder itself and the files directly in it are still
        // copied.
        if (soloAnnoCorrente && v->is_directory() && genitore.has_parent_path() &&
            genitore.parent_path().filename() == "Archivio" && eAnno(genitore.filename().string()) &&
            genitore.filename().string() != annoDiOggi) {
            v.disable_recursion_pending();
            continue;
        }
        const fs::path destinazione = fs::path(copia) / relativo;
        // The iterator gives a folder before what it contains, so a file's own subfolder exists by
        // the time the file is copied.
        if (v->is_directory()) fs::create_directories(destinazione);
        else if (v->is_regular_file()) fs::copy_file(v->path(), destinazione);
    }
    // A set whose data folder is at its default place has no location file:
    // the copy then uses its own. One that has it still names the set's data
    // folder: it must name the copy's own, or the saves would change the set.
    const std::string impostazione = copia + "/Ferrolan/dati/percorsoCartella.itsl";
    if (!fs::exists(impostazione)) return;
    std::string testo;
    {
        // The inner block closes the file before it is opened again for writing below.
        std::ifstream f(impostazione, std::ios::binary);
        testo.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    const std::string vecchio = insieme + "/Ferrolan/dati";
    // The path is searched as plain text, so `insieme` must be spelled as it was when the set was
    // made. Going on without a match would leave the copy pointing at the set, hence the
    // exception.
    const std::size_t dove = testo.find(vecchio);
    if (dove == std::string::npos)
        throw std::runtime_error("the set's data folder is not named in " + impostazione);
    testo.replace(dove, vecchio.size(), copia + "/Ferrolan/dati");
    std::ofstream(impostazione, std::ios::binary | std::ios::trunc) << testo;
}

void generaStandard(const std::string& cartella, const DimensioniArchivio& d) {
    const DimensioniProcedure procedure;
    generaProcedure(cartella, procedure);
    // Read after generaProcedure, as the steps below work on the core that this global points to
    // by then.
    classTotale* t = totale;
    generaFornitori(*t, fornitori, fornitoriEliminati);
    generaStrumenti(*t, strumenti, registrazioni, registrazioni);
    std::printf("data set %s: %d WPS, %d WPQR, %d employees, %d suppliers (and %d deleted), "
                "%d instruments\n",
                insiemeStandard, t->listaWPS->getNumeroWPS(), t->listaWpqr->getNumeroWpqr(),
                static_cast<int>(t->listaDipendenti->getNumero()), fornitori, fornitoriEliminati,
                strumenti);
    generaCommesse(t, d);
    // After the yearly jobs, whose generation resets the WPS counters. It is a new Archivista, so
    // its random sequence starts again from the seed.
    if (d.grande) Archivista(t, d).commessaGrande(300, nomeCommessaGrande, 0);
    // The non-conformities and actions of the last years, naming these jobs.
    std::vector<std::string> idCommesse;
    // Read once the jobs are saved, the large one included, so that the quality records can name
    // any of them.
    const ListaCommessa& lista = *t->listaCommessa;
    for (int y = 0; y < lista.numeroAnni(); ++y)
        for (int k = 0; k < lista.numeroId(y); ++k) idCommesse.push_back(lista.getIdCommessa(y, k));
    const DimensioniQualita qualita = DimensioniQualita::standard();
    generaQualita(*t, qualita, idCommesse);
    std::printf("  non-conformities: %d over %d years, %d actions, all with their relations\n",
                qualita.nc, qualita.anni, qualita.azioni);
    std::fflush(stdout);
}

}  // namespace banco

// ---------------------------------------------------------------- measurements

namespace {

using banco::Ambiente;

// Applies to the whole process and replaces an earlier value, so it must be called before the core
// is made, as avvia does. The set's folder holds a Ferrolan folder, as the user's data folder
// would.
void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// Starts the program without windows on the set. The core object is never
// freed, as in the program.
classTotale* avvia(const std::string& insieme) {
    usaCartellaDati(insieme);
    classTotale* t = new classTotale();
    // The global is set before the initialisation and moves to the new core at each start-up; an
    // earlier core stays valid for those who hold a pointer to it.
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    t->gestoreMessaggi->svuota();
    t->emergenze.clear();
    return t;
}

std::string archivio(const std::string& insieme) { return insieme + "/Ferrolan/dati/Archivio/"; }

using banco::InsiemeFile;

// The core started by the latest preparation; the timed operations work on it. The variables below
// describe the same set and hold only until the next preparation.
classTotale* avviato = nullptr;
InsiemeFile fileCommesse;   // Commessa.xml of every listed job
InsiemeFile fileMarche;     // with the files of their marks and the control history
InsiemeFile fileGrande;     // the large job's own files
InsiemeFile fileAvvio;      // everything the start-up reads
// Positions in the job list, not a calendar year and an id; -1 means not found.
int annoGrande = -1;
int indiceGrande = -1;

std::string cartellaCommessa(const std::string& insieme, const ListaCommessa& l, int y, int k) {
    return archivio(insieme) + l.getAnno(y) + "/" + l.getIdCommessa(y, k);
}

void elencaFileCommesse(const std::string& insieme) {
    // Emptied first because several measurements share this preparation in one process, and the
    // lists would otherwise grow at each of them.
    fileCommesse = InsiemeFile();
    fileMarche = InsiemeFile();
    const ListaCommessa& l = *avviato->listaCommessa;
    for (int y = 0; y < l.numeroAnni(); ++y) {
        for (int k = 0; k < l.numeroId(y); ++k) {
            const std::string cartella = cartellaCommessa(insieme, l, y, k);
            fileCommesse.aggiungi(cartella + "/Commessa.xml");
            fileMarche.aggiungiSotto(cartella);
            if (l.getNomeCommessa(y, k) == banco::nomeCommessaGrande) {
                annoGrande = y;
                indiceGrande = k;
            }
        }
    }
    // It lies beside the year folders and not in a job's, so the walk above does not meet it.
    fileMarche.aggiungi(archivio(insieme) + "storicoControlliWPS.xml");
    if (indiceGrande < 0) throw std::runtime_error("the large job is not in the set");
    fileGrande = InsiemeFile();
    fileGrande.aggiungiSotto(cartellaCommessa(insieme, l, annoGrande, indiceGrande));
}

// What a start-up reads: the settings, catalogues, translations and lists,
// and of the archive's year folders only each job's Commessa.xml.
void elencaFileAvvio(const Ambiente& ambiente, const std::string& insieme) {
    fileAvvio = InsiemeFile();
    const fs::path archivioJob = fs::path(archivio(insieme)).lexically_normal();
    for (const fs::path& cartella :
         {fs::path(insieme) / "Ferrolan", fs::path(ambiente.cartellaProgramma) / "lingue"}) {
        for (const auto& v : fs::recursive_directory_iterator(cartella)) {
            const std::string estensione = v.path().extension().string();
            if (!v.is_regular_file() ||
                (estensione != ".xml" && estensione != ".itsl" && estensione != ".ltsl"))
                continue;
            const fs::path relativo = v.path().lexically_normal().lexically_relative(archivioJob);
            const std::vector<std::string> parti(relativo.begin(), relativo.end());
            // A path outside the archive begins with "..", and one that cannot be made relative is
            // empty; both count as outside and are kept.
            const bool inArchivio = !parti.empty() && parti[0] != "..";
            // Inside a year's subfolder only the job file is read.
            if (inArchivio && parti.size() >= 3) {
                // For 2029/<job>/Commessa.xml the parts are year, job and file, exactly three.
                // Deeper files, other names, old versions and backups are left out, so the
                // baseline does not parse more than the start-up reads.
                const std::string& commessa = parti[1];
                if (parti.size() != 3 || parti[2] != "Commessa.xml" ||
                    commessa.find("old") != std::string::npos ||
                    commessa.find("_backup") != std::string::npos)
                    continue;
            }
            fileAvvio.aggiungi(v.path().string());
        }
    }
}

std::string dimensioneArchivio(const Ambiente&, const std::string&) {
    const ListaCommessa& l = *avviato->listaCommessa;
    return std::to_string(l.numeroCommesse()) + " jobs in " + std::to_string(l.numeroAnni()) +
           " years";
}

// Resident memory, in megabytes, from the process's status: VmRSS now,
// VmHWM the peak so far.
double megabyte(const char* voce) {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    // The colon makes the whole field name match, not just its beginning.
    const std::string chiave = std::string(voce) + ":";
    while (std::getline(stato, riga))
        if (riga.compare(0, chiave.size(), chiave) == 0)
            return std::atof(riga.c_str() + chiave.size()) / 1024.0;
    // No such line: the memory figure takes a negative value as a missed target.
    return -1;
}

// Holds for both figures of the memory line; the text of its target spells the number out, so
// change the two together.
const double memoriaMassima = 300;

}  // namespace

namespace {

using namespace banco;

// The archive's lines on one set; `nota` follows each name (" (ten-times
// archive)"), so the lines of the two sets stay apart.
void registraArchivio(const std::string& insieme, const std::string& nota) {
    Misura ricostruzione;
    ricostruzione.nome = "jobs: rebuild the job list (ListaCommessa::carica)" + nota;
    ricostruzione.insieme = insieme;
    // Captures nothing, so the two measurements below can reuse it as it is; each of them still
    // starts a fresh core.
    ricostruzione.prepara = [](const Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        elencaFileCommesse(cartella);
    };
    ricostruzione.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensioneArchivio(a, c) + ", " + fileCommesse.descrizione();
    };
    ricostruzione.prova = [](const Ambiente&, const std::string&) {
        // A separate list, so the one in `avviato` stays as the preparation left it. The count is
        // checked against the listed files: a rebuild that skipped jobs would otherwise look fast.
        ListaCommessa lista(avviato);
        lista.carica();
        if (lista.numeroCommesse() != static_cast<int>(fileCommesse.percorsi.size()))
            throw std::runtime_error("the rebuild lost jobs");
    };
    ricostruzione.descrizioneRiferimento = "pugixml parsing the same job files";
    ricostruzione.riferimento = [](const Ambiente&, const std::string&) { fileCommesse.analizza(); };
    // Both targets apply: at most twice the baseline and at most one second.
    ricostruzione.rapportoMassimo = 2;
    ricostruzione.millisecondiMassimi = 1000;
    aggiungi(ricostruzione);

    Misura apertura;
    apertura.nome = "jobs: open the large job (ListaCommessa::caricaCommessa)" + nota;
    apertura.insieme = insieme;
    apertura.prepara = ricostruzione.prepara;
    apertura.dimensione = [](const Ambiente&, const std::string&) {
        return "300 marks, 1500 positions, 3000 joints, " + fileGrande.descrizione();
    };
    apertura.prova = [](const Ambiente&, const std::string&) {
        // The job is freed at the end of the lambda, so its release is timed together with its
        // reading.
        const std::unique_ptr<Commessa> c = avviato->listaCommessa->caricaCommessa(annoGrande, indiceGrande);
        if (!c || c->numeroGiunti() < 3000) throw std::runtime_error("the large job was not read");
    };
    apertura.descrizioneRiferimento = "pugixml parsing the same files";
    apertura.riferimento = [](const Ambiente&, const std::string&) { fileGrande.analizza(); };
    apertura.rapportoMassimo = 2;
    aggiungi(apertura);

    Misura riconteggio;
    riconteggio.nome = "jobs: recount the WPS counters from every job (ListaWPS::ricontaControlli)" + nota;
    riconteggio.insieme = insieme;
    riconteggio.prepara = ricostruzione.prepara;
    riconteggio.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensioneArchivio(a, c) + ", " + fileMarche.descrizione();
    };
    riconteggio.prova = [](const Ambiente&, const std::string&) {
        if (!avviato->listaWPS->ricontaControlli())
            throw std::runtime_error("the control history was not written");
        // Done in each run, so that messages do not pile up from one round to the next.
        avviato->gestoreMessaggi->svuota();
    };
    riconteggio.descrizioneRiferimento = "pugixml parsing every file of the jobs and the control history";
    riconteggio.riferimento = [](const Ambiente&, const std::string&) { fileMarche.analizza(); };
    riconteggio.rapportoMassimo = 2;
    aggiungi(riconteggio);

    Misura avvio;
    avvio.nome = "start-up without windows" + (nota.empty() ? std::string(", standard data set") : nota);
    avvio.insieme = insieme;
    // Lists what a start-up reads instead of the jobs' files, and does not look for the large job.
    avvio.prepara = [](const Ambiente& a, const std::string& cartella) {
        avviato = avvia(cartella);
        elencaFileAvvio(a, cartella);
    };
    avvio.dimensione = [](const Ambiente& a, const std::string& c) {
        return dimensioneArchivio(a, c) + ", " + fileAvvio.descrizione();
    };
    // The new core is not put in `avviato`, which keeps describing the one from the preparation.
    avvio.prova = [](const Ambiente&, const std::string& cartella) { avvia(cartella); };
    avvio.descrizioneRiferimento = "pugixml parsing the files it reads";
    avvio.riferimento = [](const Ambiente&, const std::string&) { fileAvvio.analizza(); };
    avvio.rapportoMassimo = 2;
    aggiungi(avvio);

    Misura residente;
    residente.nome = "jobs: resident memory after start-up and opening the large job; recount peak" + nota;
    residente.insieme = insieme;
    // Holds its own copy of the name, since the parameter is gone by the time the runner calls
    // this.
    residente.dimensione = [insieme](const Ambiente&, const std::string&) {
        return "data set " + insieme + ", the program alone in a fresh process";
    };
    residente.figura = [](const Ambiente&, const std::string& cartella, bool& raggiunto) {
        // The child prints two numbers, first the resident memory and then the peak, and they are
        // read in that order. If one is missing or unreadable its value stays -1 or becomes 0, and
        // the target counts as missed.
        std::istringstream uscita(eseguiFiglio("memoria-archivio", cartella));
        double aperta = -1, picco = -1;
        uscita >> aperta >> picco;
        raggiunto = aperta > 0 && picco > 0 && aperta <= memoriaMassima && picco <= memoriaMassima;
        char testo[128];
        std::snprintf(testo, sizeof testo, "resident %.0f MB, recount peak %.0f MB", aperta, picco);
        return std::string(testo);
    };
    residente.obiettivo = "<= 300 MB, also at the recount's peak";
    aggiungi(residente);
}

// The large job's place in the job list, found by its name; nothing else
// is kept, so that what the process holds is the program's own.
void trovaCommessaGrande() {
    const ListaCommessa& l = *avviato->listaCommessa;
    // Reset first, since the outer loop goes on only while the index is negative; the first job
    // with that name is taken.
    annoGrande = indiceGrande = -1;
    for (int y = 0; y < l.numeroAnni() && indiceGrande < 0; ++y)
        for (int k = 0; k < l.numeroId(y); ++k)
            if (l.getNomeCommessa(y, k) == banco::nomeCommessaGrande) {
                annoGrande = y;
                indiceGrande = k;
                break;
            }
    if (indiceGrande < 0) throw std::runtime_error("the large job is not in the set");
}

// The ten-times archive: 2,000 jobs a year (some 7 GB, an optional set).
const char* const insiemeDieciVolte = "archivio-10x";

}  // namespace

BANCO_REGISTRA(archivio) {
    using namespace banco;
    // The environment variable changes the standard set alone; the ten-times set starts from the
    // defaults.
    const DimensioniArchivio dimensioni = DimensioniArchivio::daAmbiente();
    DimensioniArchivio dieciVolte;
    dieciVolte.commesse = 2000;
    // These sizes come partly from other generators' files, which this file's hash does not cover.
    // Naming them here has the sets made again when they change.
    const std::string altriParametri = "; " + descrizione(DimensioniProcedure()) + "; fornitori=" +
                                       std::to_string(fornitori) + " eliminati=" +
                                       std::to_string(fornitoriEliminati) + " strumenti=" +
                                       std::to_string(strumenti) + " registrazioni=" +
                                       std::to_string(registrazioni) + "; " +
                                       DimensioniQualita::standard().testo() + " generatore " +
                                       firmaGeneratoreQualita;
    for (const auto& insieme : {std::make_pair(insiemeStandard, dimensioni),
                                std::make_pair(insiemeDieciVolte, dieciVolte)}) {
        Generatore g;
        g.nome = insieme.first;
        g.parametri = insieme.second.testo() + altriParametri;
        // Copied into the lambda, because the pair belongs to this loop and the generator runs
        // later.
        const DimensioniArchivio d = insieme.second;
        g.genera = [d](const Ambiente&, const std::string& cartella) { generaStandard(cartella, d); };
        g.facoltativo = g.nome == insiemeDieciVolte;
        aggiungi(g);
    }
    registraArchivio(insiemeStandard, "");
    registraArchivio(insiemeDieciVolte, " (ten-times archive)");

    Figlio memoria;
    memoria.nome = "memoria-archivio";
    memoria.esegui = [](const Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        trovaCommessaGrande();
        // The job window keeps the large job open through the recount.
        const std::unique_ptr<Commessa> aperta =
            avviato->listaCommessa->caricaCommessa(annoGrande, indiceGrande);
        if (!aperta) throw std::runtime_error("the large job was not read");
        // Taken before the recount, with the large job open, so that it shows the memory held at
        // rest.
        std::printf("%.0f\n", megabyte("VmRSS"));
        if (!avviato->listaWPS->ricontaControlli())
            throw std::runtime_error("the control history was not written");
        // The peak covers the process up to this point, start-up and opening included, not the
        // recount alone.
        std::printf("%.0f\n", megabyte("VmHWM"));
    };
    aggiungi(memoria);
}
