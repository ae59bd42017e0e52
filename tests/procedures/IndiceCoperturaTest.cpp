// The index of candidate welders and WPQRs never leaves out a pair the full
// tests accept, and the lists the WPS reader builds through it are those of
// the full tests, in the same order. Over a generated set of WPSs, WPQRs and
// employees with varied processes, process types, editions, expiries,
// fillers and materials.

#include "ConArchivioWPS.h"

#include "core/gestoreMessaggi.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/IndiceCopertura.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/Qualifica.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fixed sequence, the same on every library: the set is the same at
// every run.
class Sequenza {
public:
    // Gives a number from 0 to n - 1; n must not be 0, since it divides. Each call moves the state
    // on, so adding, removing or reordering a draw anywhere in genera changes everything generated
    // after it, and with it the counts the tests compare with their thresholds.
    std::size_t sotto(std::size_t n) {
        // Unsigned arithmetic wraps modulo 2^64, which the sequence relies on.
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a sequence repeat after short periods, so the lowest 33 are dropped
        // before the remainder is taken.
        return static_cast<std::size_t>(stato >> 33) % n;
    }
    // Returns a reference into the vector it is given. With a braced list that vector is a
    // temporary that dies at the end of the full expression, so callers copy the value at once. A
    // braced list also needs the type written out, as in una<std::string>, because it cannot be
    // deduced. The vector must not be empty.
    template <typename T>
    const T& una(const std::vector<T>& scelte) {
        return scelte[sotto(scelte.size())];
    }

private:
    std::uint64_t stato = 20261214;
};

const std::vector<std::string> processi = {"135", "136", "138", "141", "142", "143",
                                           "145", "111", "121", "125", "13x"};
const std::vector<std::string> tipiPassata = {"MA", "SA", "FM"};
// Only "9606-1:2013" takes the iso branch in genera, which fills the material fields differently
// from the other three.
const std::vector<std::string> norme = {"287-1:2004", "287-1:2011", "9606-1:2013", "altra"};
const std::vector<std::string> gruppiBase = {"1.1", "1.2", "2.1"};
// The order matters: genera uses the position of an id here as the index into its own lists of
// filler types and groups.
const std::vector<std::string> idFili = {"F1", "F2", "F3", "F9"};  // F9 is not in stock

class IndiceCoperturaTest : public prova::ConArchivioWPS {
protected:
    void SetUp() override {
        // The base fixture goes first, because the employees, the stock and the generated set are
        // all built on its core and its lists.
        ConArchivioWPS::SetUp();
        personale = std::make_unique<ListaDipendenti>(&core, true);
        // The core gets a plain pointer; the fixture keeps ownership through personale.
        core.listaDipendenti = personale.get();
        for (const std::string& g : gruppiBase) materialeBase("MB" + g, g);
        voceFilo("MA1", "S", "FM1");
        voceFilo("MA2", "B", "FM2");
        voceFilo("MA3", "R", "FM3");
        filo("F1", "MA1");
        filo("F2", "MA2");
        filo("F3", "MA3");
        genera();
    }

    // WPSs come first, then WPQRs, then employees: the last two are derived from WPSs picked out
    // of the list, so that a fair share of pairs can match instead of only random ones.
    void genera() {
        for (int i = 0; i < 36; ++i) {
            WPS* w = lista->nuovaWPS();
            w->setNome("W" + std::to_string(i));
            ParametriSaldatura& p = w->parametri;
            p.tipo = "BW";
            p.forma1 = p.forma2 = "P";
            // Whole thicknesses from 4 to 19, the same on both sides of the joint.
            const float spessore = static_cast<float>(4 + caso.sotto(16));
            p.spessore1 = p.spessore2 = {spessore, spessore};
            p.posizione = "PA";
            p.dettaglio = caso.una<std::string>({"ss nb", "bs"});
            w->singolaMultipla = caso.una<std::string>({"ml", "sl", ""});
            const std::string materiale = "MB" + caso.una(gruppiBase);
            w->aggiungiMaterialeBase(1, materiale);
            w->aggiungiMaterialeBase(2, materiale);
            // Starts from no passes, so that the WPS has exactly the n drawn below, from 1 to 3.
            w->passate.clear();
            const std::size_t n = 1 + caso.sotto(3);
            // For the first pass the condition stops at k > 0, so front() is not called on an
            // empty list and no draw is spent on the test. Later passes repeat the first process
            // two times out of three and otherwise draw one, which may still be the same.
            for (std::size_t k = 0; k < n; ++k) {
                // Later passes often repeat the first one's process.
                const std::string processo = k > 0 && caso.sotto(3) > 0
                                                 ? w->passate.front()->tecnologia287
                                                 : caso.una(processi);
                w->passate.push_back(passata(std::to_string(k + 1), processo));
                w->passate.back()->tipo = caso.una(tipiPassata);
                w->passate.back()->id_matApp = caso.una(idFili);
            }
            // Every third WPS has a WPQR made for it, so that many pairs pass.
            if (i % 3 == 0) wpqrCheCopre(*w, "per " + w->getNome());
        }
        // These 24 come on top of the 12 made above, for i = 0, 3, ... 33. Each starts by covering
        // a random WPS and may then be altered, which gives near misses as well as matches.
        for (int i = 0; i < 24; ++i) {
            WPQR* q = wpqrCheCopre(*lista->getWPS(static_cast<int>(caso.sotto(36))),
                                   "Q" + std::to_string(i));
            // Some passes of another process or process type.
            for (const auto& p : q->passate) {
                // The new process is drawn from the whole list, so it can turn out equal to the
                // old one.
                if (caso.sotto(2) == 0) p->tecnologia287 = caso.una(processi);
                if (caso.sotto(3) == 0) p->tipo = caso.una(tipiPassata);
            }
        }
        const std::time_t giorno = 24 * 3600;
        for (int i = 0; i < 60; ++i) {
            Dipendente* d = personale->nuovoDipendente();
            d->setCognome("D" + std::to_string(i));
            // From 0 to 3 qualifications, so some employees have none at all.
            const std::size_t n = caso.sotto(4);
            for (std::size_t k = 0; k < n; ++k) {
                Qualifica q;
                // About one in six is a coordinator, which valide leaves out whatever its expiry.
                q.tipoQualifica = caso.sotto(6) == 0 ? Qualifica::COORDINATORE : Qualifica::SALDATORE;
                q.norma = caso.una(norme);
                const bool iso = q.norma == "9606-1:2013";
                q.scadenza = caso.una<std::time_t>({-1, adesso - giorno, adesso + 90 * giorno});
                // A quarter also get a renewal a year ahead, even where scadenza itself is past;
                // this is why valide asks scadenzaEffettiva and does not read the field.
                if (caso.sotto(4) == 0) q.scadenzeRinnovi = {adesso + 365 * giorno};
                ParametriSaldatura& p = q.parametri;
                p.tecnologia = caso.una(processi);
                // A repeated entry is a weight: "S" comes up two times in five. The position and
                // detail lists below do the same.
                p.filo = caso.una<std::string>({"S", "S", "B", "R", "M"});
                p.gruppoMaterialeApporto = iso ? caso.una<std::string>({"FM1", "FM2", "FM3"}) : "";
                // Half of them taken from the first pass of a WPS.
                if (caso.sotto(2) == 0) {
                    // The index 0 is valid because every WPS generated above has at least one
                    // pass.
                    const Passata& prima = *lista->getWPS(static_cast<int>(caso.sotto(36)))->passate[0];
                    p.tecnologia = prima.tecnologia287;
                    // Every id_matApp was drawn from idFili, so the search succeeds and f is from
                    // 0 to 3. For example F2 gives 1, hence "B" and "FM2", the values SetUp
                    // registers for MA2, the filler of F2. The two lists below must stay in step
                    // with idFili and with SetUp.
                    const std::size_t f = static_cast<std::size_t>(
                        std::find(idFili.begin(), idFili.end(), prima.id_matApp) - idFili.begin());
                    const std::vector<std::string> tipi = {"S", "B", "R", ""};
                    const std::vector<std::string> gruppi = {"FM1", "FM2", "FM3", ""};
                    p.filo = tipi[f];
                    if (iso) p.gruppoMaterialeApporto = gruppi[f];
                }
                p.forma1 = p.forma2 = "P";
                p.tipo = "BW";
                p.tipoMateriale1 = p.tipoMateriale2 = iso ? "FM1" : caso.una(gruppiBase);
                p.spessore1 = p.spessore2 = {static_cast<float>(5 + caso.sotto(8)), 0.0f};
                p.posizione = caso.una<std::string>({"PA", "PA", "PF"});
                p.dettaglio = caso.una<std::string>({"ss nb", "ss nb", "bs", "ml"});
                d->qualifiche.push_back(q);
            }
        }
    }

    // The welders of the WPS by the full test of every employee, in list
    // order, as the list was built before there was an index.
    std::vector<const Dipendente*> saldatoriPieni(const WPS& w) const {
        std::vector<const Dipendente*> chi;
        // Built once for each WPS, then asked about every employee.
        const CoperturaWps copertura(tabelleCorrenti(), w);
        for (const Dipendente* d : personale->dipendenti)
            if (copertura.copre(valide(*d))) chi.push_back(d);
        return chi;
    }

    // The pointers lead into d.qualifiche and hold only while that vector is unchanged. The
    // comparison with the index is by pointer, so the index must give the same objects in the same
    // order. A qualification expiring exactly at adesso is already out.
    std::vector<const Qualifica*> valide(const Dipendente& d) const {
        std::vector<const Qualifica*> sue;
        for (const Qualifica& q : d.qualifiche)
            if (q.tipoQualifica == Qualifica::SALDATORE && adesso < q.scadenzaEffettiva())
                sue.push_back(&q);
        return sue;
    }

    // A plain copy of the pointers: comparing two of them checks both who is in the list and the
    // order, and the copy outlives a refresh of the list.
    static std::vector<const Dipendente*> elenco(const ListaDipendenti& l) {
        return {l.dipendenti.begin(), l.dipendenti.end()};
    }

    Sequenza caso;
    // Taken once, so that the index and valide judge expiries at the same instant. The generated
    // dates are at least a day away from it, so a clock read later in the test gives the same
    // answers.
    const std::time_t adesso = std::time(nullptr);
    std::unique_ptr<ListaDipendenti> personale;
};

// The check goes one way only. The index may propose a pair the full test then refuses, but a pair
// it leaves out must fail the full test.
TEST_F(IndiceCoperturaTest, NessunaCoppiaCheIlTestPienoAccettaRestaFuori) {
    // A WPS without passes too: every WPQR stays, no welder.
    WPS* senzaPassate = lista->nuovaWPS();
    senzaPassate->passate.clear();
    const IndiceCopertura indice(personale.get(), listaWpqr.get(), adesso);
    ASSERT_EQ(indice.numeroDipendenti(), personale->dipendenti.size());

    int accettate = 0, scartate = 0, wpqrAccettate = 0, wpqrScartate = 0;
    for (const WPS* w : lista->wps) {
        const std::vector<std::size_t> candidati = indice.saldatoriCandidati(*w);
        // The binary search below needs sorted positions, so the test stops here if they are not.
        ASSERT_TRUE(std::is_sorted(candidati.begin(), candidati.end())) << w->getNome();
        const CoperturaWps copertura(tabelleCorrenti(), *w);
        for (std::size_t i = 0; i < personale->dipendenti.size(); ++i) {
            const Dipendente& d = *personale->dipendenti[i];
            // Candidates are positions, and they mean something only if position i is the same
            // employee in the index and in the list.
            ASSERT_EQ(indice.dipendente(i), &d);
            ASSERT_EQ(indice.qualificheValide(i), valide(d)) << d.getCognome();
            const bool candidato =
                std::binary_search(candidati.begin(), candidati.end(), i);
            const bool copre = copertura.copre(valide(d));
            if (!candidato) {
                EXPECT_FALSE(copre) << w->getNome() << " " << d.getCognome();
                ++scartate;
            }
            // Counts the pairs the full test accepts, while wpqrAccettate below counts the WPQRs
            // the index keeps, whether or not they cover the WPS.
            accettate += copre;
        }

        const std::vector<WPQR*> wpqr = indice.wpqrCandidate(*w);
        // Sorted here means in the order of the WPQR list, so the comparison looks up the position
        // of each pointer and not its address.
        EXPECT_TRUE(std::is_sorted(wpqr.begin(), wpqr.end(), [&](WPQR* a, WPQR* b) {
            const auto& tutte = listaWpqr->wpqr;
            return std::find(tutte.begin(), tutte.end(), a) < std::find(tutte.begin(), tutte.end(), b);
        })) << w->getNome();
        for (WPQR* q : listaWpqr->wpqr) {
            if (std::find(wpqr.begin(), wpqr.end(), q) != wpqr.end()) continue;
            // A WPQR may be left out only on account of its processes, so that rule alone must
            // refuse it.
            EXPECT_FALSE(regole.coperturaProcessi(*w, *q)) << w->getNome() << " " << q->getNome();
            ++wpqrScartate;
        }
        wpqrAccettate += static_cast<int>(wpqr.size());
    }
    EXPECT_TRUE(indice.saldatoriCandidati(*senzaPassate).empty());
    EXPECT_EQ(indice.wpqrCandidate(*senzaPassate), listaWpqr->wpqr);
    // The set is varied enough that both answers occur often.
    EXPECT_GT(accettate, 10);
    // With 37 WPSs and 60 employees there are 2220 pairs in all.
    EXPECT_GT(scartate, 500);
    EXPECT_GT(wpqrAccettate, 40);
    EXPECT_GT(wpqrScartate, 500);
}

TEST_F(IndiceCoperturaTest, LaLetturaDelleWPSDaGliElenchiDeiTestPieni) {
    // The set exists only in memory until now, and the read below takes the WPSs from the files.
    ASSERT_TRUE(lista->salvaXML());
    lista->caricaXML();
    // The index serves the read alone and is gone afterwards, so the refreshes below work without
    // it.
    EXPECT_EQ(lista->indiceCopertura(), nullptr);
    ASSERT_EQ(lista->wps.size(), 36u);
    std::size_t saldatori = 0, compatibili = 0;
    for (WPS* w : lista->wps) {
        const std::vector<const Dipendente*> letti = elenco(*w->saldatoriQualificati);
        EXPECT_EQ(letti, saldatoriPieni(*w)) << w->getNome();
        saldatori += letti.size();

        // Outside a read of the files each WPQR takes the full test.
        const std::vector<WPQR*> lette = w->wpqrCompatibili;
        w->aggiornaWpqrCompatibili();
        EXPECT_EQ(lette, w->wpqrCompatibili) << w->getNome();
        compatibili += lette.size();

        // A WPS refreshed alone, and every WPS refreshed by the list.
        w->aggiornaSaldatoriQualificati();
        EXPECT_EQ(elenco(*w->saldatoriQualificati), letti) << w->getNome();
    }
    // Refreshing the whole list must give the same welders as the read and as the single refreshes
    // above.
    lista->aggiornaSaldatoriQualificati();
    for (WPS* w : lista->wps)
        EXPECT_EQ(elenco(*w->saldatoriQualificati), saldatoriPieni(*w)) << w->getNome();
    // Two empty lists are equal too, so these totals make sure the comparisons had something in
    // them.
    EXPECT_GT(saldatori, 10u);
    EXPECT_GT(compatibili, 12u);
}

// What a read of the files leaves in one WPS: its citation, its covering
// WPQRs and its welders, by name.
struct LettaWps {
    // Names and not pointers, because every read makes new WPS objects and the results of two
    // reads must be comparable.
    std::string nome;
    std::string wpqr;
    std::vector<std::string> compatibili;
    std::vector<std::string> saldatori;
    bool operator==(const LettaWps& altra) const {
        return nome == altra.nome && wpqr == altra.wpqr && compatibili == altra.compatibili &&
               saldatori == altra.saldatori;
    }
};

// The read on one thread is the reference, itself checked against the full tests; the reads on
// other thread settings must then match it in records, order, messages and saved state.
TEST_F(IndiceCoperturaTest, LaLetturaSuPiuFiliDaCioCheDaUnFiloSolo) {
    // Some WPSs cite a WPQR that covers them, others one that does not; a
    // few are deleted, which keep theirs.
    for (std::size_t i = 0; i < lista->wps.size(); ++i)
        if (i % 2 == 0) lista->wps[i]->wpqr = listaWpqr->wpqr[caso.sotto(listaWpqr->wpqr.size())];
    // The size is read again at each turn because the list shrinks: 36 WPSs become 31 live and 5
    // deleted.
    for (int i = 0; i < 5; ++i) lista->eliminaWPS(static_cast<int>(caso.sotto(lista->wps.size())));
    ASSERT_TRUE(lista->salvaXML());

    struct Lettura {
        std::vector<LettaWps> vive, eliminate;
        std::vector<std::string> messaggi;
        bool salvata = false;
    };
    // Reads the same files each time and never saves, so a citation dropped by one read is still
    // in the files for the next. Messages are emptied first, so that only those of this read are
    // collected, and the thread setting is made before the read it applies to.
    const auto leggi = [&](unsigned fili) {
        messaggi.svuota();
        lista->impostaFiliCopertura(fili);
        lista->caricaXML();
        Lettura l;
        for (const auto* origine : {&lista->wps, &lista->wpsEliminate}) {
            // The address tells which of the two lists is being copied, so live and deleted WPSs
            // go through the same code.
            std::vector<LettaWps>& destinazione = origine == &lista->wps ? l.vive : l.eliminate;
            for (const WPS* w : *origine) {
                LettaWps letta{w->getNome(), w->wpqr != nullptr ? w->wpqr->getNome() : "", {}, {}};
                for (const WPQR* q : w->wpqrCompatibili) letta.compatibili.push_back(q->getNome());
                for (const Dipendente* d : w->saldatoriQualificati->dipendenti)
                    letta.saldatori.push_back(d->getCognome());
                destinazione.push_back(letta);
            }
        }
        // Kept in the order they were given, so warnings that arrive in another order on several
        // threads make the comparison fail.
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            l.messaggi.push_back(messaggi.getTitolo(i) + "|" + messaggi.getTesto(i));
        l.salvata = lista->salvata;
        return l;
    };

    const Lettura sola = leggi(1);
    ASSERT_EQ(sola.vive.size(), 31u);
    ASSERT_EQ(sola.eliminate.size(), 5u);
    // The set gives every kind of outcome, so the comparisons below mean
    // something: dropped citations with their warnings, kept ones, welders.
    EXPECT_GT(sola.messaggi.size(), 2u);
    // Dropping a citation changes a WPS with respect to its file, so the list is left unsaved.
    EXPECT_FALSE(sola.salvata);
    std::size_t citate = 0, saldatori = 0;
    for (const LettaWps& w : sola.vive) {
        citate += !w.wpqr.empty();
        saldatori += w.saldatori.size();
    }
    EXPECT_GT(citate, 0u);
    EXPECT_GT(saldatori, 10u);
    // This must come before the other reads, while the list still holds what the single thread
    // produced.
    for (const WPS* w : lista->wps)
        EXPECT_EQ(elenco(*w->saldatoriQualificati), saldatoriPieni(*w)) << w->getNome();

    for (unsigned fili : {2u, 4u, 16u, 0u}) {
        const Lettura l = leggi(fili);
        // The sizes must agree before the loop uses one index for both vectors.
        ASSERT_EQ(l.vive.size(), sola.vive.size()) << fili;
        for (std::size_t i = 0; i < l.vive.size(); ++i)
            EXPECT_EQ(l.vive[i], sola.vive[i]) << fili << " " << sola.vive[i].nome;
        ASSERT_EQ(l.eliminate.size(), sola.eliminate.size()) << fili;
        for (std::size_t i = 0; i < l.eliminate.size(); ++i)
            EXPECT_EQ(l.eliminate[i], sola.eliminate[i]) << fili << " " << sola.eliminate[i].nome;
        EXPECT_EQ(l.messaggi, sola.messaggi) << fili;
        EXPECT_EQ(l.salvata, sola.salvata) << fili;
    }
}

}  // namespace
