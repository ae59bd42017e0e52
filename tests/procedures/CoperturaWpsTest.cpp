// Whether one welder's qualifications cover a WPS built in memory: every pass
// must be covered by one qualification passing all seven tests.

#include "welding/tabelleSaldatura.h"

#include "procedures/ConCatalogoFili.h"
#include "procedures/WPS.h"
#include "welding/Qualifica.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test starts from a WPS built by wps() and a qualification built by qualifica() that match
// under the edition asked for, then changes one side. A refusal can therefore be put down to that
// change, as long as the two builders stay in step.
class CopreWps : public prova::ConCatalogoFili {
protected:
    // The identifiers "7" and "9" registered here are the ones the passes carry in id_matApp. "99"
    // must stay unregistered, because one test uses it as a wire that is not in stock.
    void SetUp() override {
        ConCatalogoFili::SetUp();
        // A solid wire for MAG and a basic electrode, both of group FM1.
        voce("MA1_1", "S", "FM1");
        voce("MA1_2", "B", "FM1");
        filo("7", "MA1_1");
        filo("9", "MA1_2");
    }
    // Butt weld of two plates of group 1.2, 3 to 20 mm, in PA, one side
    // without backing, multi-run.
    std::unique_ptr<WPS> wps(std::vector<std::pair<const char*, const char*>> passate) {
        // The WPS is built with a null pointer and belongs to no list. The tests hand it straight
        // to the tables.
        auto w = std::make_unique<WPS>(nullptr);
        ParametriSaldatura& p = w->parametri;
        p.tipo = "BW";
        // This process stays "135" whatever the passes say. Coverage has to go by the process of
        // each pass: with passes in 111 and 135, a 135 qualification alone is refused.
        p.tecnologia = "135";
        p.forma1 = p.forma2 = "P";
        p.tipoMateriale1 = p.tipoMateriale2 = "1.2";
        p.spessore1 = p.spessore2 = {3.0f, 20.0f};
        p.posizione = "PA";
        // The WPS holds the code, a dash and a description, while the qualification holds the bare
        // "ss nb". The two must still match, so every positive case here also tests that pairing.
        p.dettaglio = "ss nb-da un solo lato senza supporto";
        w->singolaMultipla = "ml";
        int n = 0;
        for (const auto& [processo, idFilo] : passate) {
            auto passata = std::make_unique<Passata>();
            // The increment comes first, so passes are named from "1" in the order given.
            passata->nome = std::to_string(++n);
            passata->tecnologia287 = processo;
            passata->id_matApp = idFilo;
            w->passate.push_back(std::move(passata));
        }
        return w;
    }

    // The test piece that covers wps() under its edition.
    static Qualifica qualifica(const std::string& norma, const std::string& processo = "135",
                               const std::string& filo = "S") {
        Qualifica q;
        q.tipoQualifica = Qualifica::SALDATORE;
        q.norma = norma;
        ParametriSaldatura& p = q.parametri;
        p.tecnologia = processo;
        p.forma1 = p.forma2 = "P";
        p.tipo = "BW";
        // Only this exact string selects the form with FM1 as both material and filler group. Any
        // other edition, even an unknown one such as "287-1", gets base material group 1.2 and an
        // empty filler group.
        const bool iso = norma == "9606-1:2013";
        p.tipoMateriale1 = p.tipoMateriale2 = iso ? "FM1" : "1.2";
        p.gruppoMaterialeApporto = iso ? "FM1" : "";
        p.filo = filo;
        // One test piece of 10 mm has to reach both ends of the WPS range, 3 and 20 mm, in all
        // three editions. Changing either figure can break the positive cases.
        p.spessore1 = p.spessore2 = {10.0f, 0.0f};
        p.posizione = "PA";
        p.dettaglio = "ss nb";
        return q;
    }
};

// "Every pass is covered" would be true of an empty list of passes, so the refusal needs a rule of
// its own. It holds even with a qualification that is otherwise good.
TEST_F(CopreWps, UnaWPSSenzaPassateNonECopertaDaNessuno) {
    auto w = wps({});
    EXPECT_FALSE(tabelle.copreWps({}, *w));
    EXPECT_FALSE(tabelle.copreWps({qualifica("9606-1:2013")}, *w));
}

TEST_F(CopreWps, ElencoVuotoNonCopreUnaWPSConPassate) {
    EXPECT_FALSE(tabelle.copreWps({}, *wps({{"135", "7"}})));
}

TEST_F(CopreWps, LaQualificaCompletaCopreInOgniEdizione) {
    for (const char* norma : {"287-1:2004", "287-1:2011", "9606-1:2013"}) {
        EXPECT_TRUE(tabelle.copreWps({qualifica(norma)}, *wps({{"135", "7"}}))) << norma;
    }
    // The edition is recognised only when written in full: without its year, or with "EN" in
    // front, the same qualification covers nothing.
    EXPECT_FALSE(tabelle.copreWps({qualifica("287-1")}, *wps({{"135", "7"}})));
    EXPECT_FALSE(tabelle.copreWps({qualifica("EN 287-1:2004")}, *wps({{"135", "7"}})));
}

TEST_F(CopreWps, BastaCheUnSoloTestFallisca) {
    const std::vector<std::pair<const char*, std::function<void(Qualifica&)>>> difetti = {
        {"tipo di giunto", [](Qualifica& q) { q.parametri.tipo = "FW"; }},
        {"processo", [](Qualifica& q) { q.parametri.tecnologia = "141"; }},
        {"tipo di apporto", [](Qualifica& q) { q.parametri.filo = "R"; }},
        {"gruppo FM", [](Qualifica& q) { q.parametri.gruppoMaterialeApporto = "FM5"; }},
        {"spessore", [](Qualifica& q) { q.parametri.spessore1 = q.parametri.spessore2 = {1, 0}; }},
        {"posizione", [](Qualifica& q) { q.parametri.posizione = "PG"; }},
        {"dettaglio", [](Qualifica& q) { q.parametri.dettaglio = "bs"; }},
    };
    auto w = wps({{"135", "7"}});
    for (const auto& [nome, guasta] : difetti) {
        // A new qualification each round keeps the defects from piling up, so each refusal comes
        // from one spoiled test alone.
        Qualifica q = qualifica("9606-1:2013");
        guasta(q);
        EXPECT_FALSE(tabelle.copreWps({q}, *w)) << nome;
    }
    // Two qualifications each failing a different test do not add up.
    Qualifica a = qualifica("9606-1:2013");
    a.parametri.posizione = "PG";
    Qualifica b = qualifica("9606-1:2013");
    b.parametri.dettaglio = "bs";
    EXPECT_FALSE(tabelle.copreWps({a, b}, *w));
    // Adding a sound qualification turns the answer round, so the two failing ones do not veto it.
    EXPECT_TRUE(tabelle.copreWps({a, b, qualifica("9606-1:2013")}, *w));
}

TEST_F(CopreWps, PassateDiverseCoperteDaQualificheDiverse) {
    const Qualifica mag = qualifica("287-1:2011");
    const Qualifica elettrodo = qualifica("287-1:2011", "111", "B");
    auto w = wps({{"111", "9"}, {"135", "7"}});
    // Each pass finds its own qualification, 111 with the electrode and 135 with the wire,
    // whichever comes first in the list. Either one alone leaves a pass uncovered.
    EXPECT_TRUE(tabelle.copreWps({mag, elettrodo}, *w));
    EXPECT_TRUE(tabelle.copreWps({elettrodo, mag}, *w));
    EXPECT_FALSE(tabelle.copreWps({mag}, *w));
    EXPECT_FALSE(tabelle.copreWps({elettrodo}, *w));
    // 135 covers 136 under the 2004 edition only.
    EXPECT_TRUE(tabelle.copreWps({qualifica("287-1:2004")}, *wps({{"136", "7"}})));
    EXPECT_FALSE(tabelle.copreWps({qualifica("287-1:2011")}, *wps({{"136", "7"}})));
    EXPECT_TRUE(tabelle.copreWps({qualifica("287-1:2011")}, *wps({{"138", "7"}})));
}

// One WPS made ready once and asked for welder after welder, in both orders:
// what it keeps of the WPS and of the fillers of its passes gives each welder
// the answer of a coverage asked afresh. Codes that are not three digits are
// compared whole, case included.
TEST_F(CopreWps, UnaWPSPreparataRispondeAOgniSaldatoreComeDaCapo) {
    const std::string iso = "9606-1:2013";
    const struct {
        const char* caso;
        std::vector<Qualifica> qualifiche;
        bool copre;
    } saldatori[] = {
        {"135 copre 138 dal 2011", {qualifica(iso, "135"), qualifica(iso, "13a")}, true},
        {"nel 2011 anche", {qualifica("287-1:2011", "13a"), qualifica("287-1:2011", "135")}, true},
        {"non nel 2004", {qualifica("287-1:2004", "135"), qualifica("287-1:2004", "13a")}, false},
        {"una passata scoperta", {qualifica(iso, "138")}, false},
        {"maiuscole diverse", {qualifica(iso, "13A"), qualifica(iso, "138")}, false},
        {"codice piu lungo", {qualifica(iso, "13a "), qualifica(iso, "138")}, false},
        {"edizione ignota", {qualifica("287-1", "135"), qualifica(iso, "13a")}, false},
        {"nessuna qualifica", {}, false},
        {"stesse passate", {qualifica(iso, "138"), qualifica(iso, "13a")}, true},
    };
    // The pass in 13a needs a qualification with exactly that code, while the one in 138 can also
    // be covered by 135 from the 2011 edition on. That is why 138 alone fails, and 135 with 13a
    // succeeds except under 2004.
    auto w = wps({{"138", "7"}, {"13a", "7"}});
    const CoperturaWps copertura(tabelle, *w);
    // The second round runs backwards, from index 8 down to 0, so each welder follows a different
    // one. An answer left over from the previous welder would show up.
    for (int giro = 0; giro < 2; ++giro) {
        const int n = static_cast<int>(std::size(saldatori));
        for (int i = 0; i < n; ++i) {
            const auto& s = saldatori[giro == 0 ? i : n - 1 - i];
            // The pointers refer to elements of the saldatori array, which outlives the call. The
            // vector is rebuilt for each welder.
            std::vector<const Qualifica*> indirizzi;
            for (const Qualifica& q : s.qualifiche) indirizzi.push_back(&q);
            EXPECT_EQ(copertura.copre(indirizzi), s.copre) << s.caso;
            EXPECT_EQ(tabelle.copreWps(s.qualifiche, *w), s.copre) << s.caso;
        }
    }
}

TEST_F(CopreWps, UnFiloNonInMagazzinoNonECopertoSotto9606) {
    EXPECT_FALSE(tabelle.copreWps({qualifica("9606-1:2013")}, *wps({{"135", "99"}})));
    Qualifica senzaFilo = qualifica("287-1:2004");
    // The filler type is emptied on the qualification too. With it blank, a wire missing from the
    // catalogue does not stop coverage under the 2004 edition, whereas 9606-1 refuses it.
    senzaFilo.parametri.filo = "";
    EXPECT_TRUE(tabelle.copreWps({senzaFilo}, *wps({{"135", "99"}})));
}

// Pipe qualifications in the two positions that together make an inclined
// pipe, each passing the other six tests.
class TuboInclinato : public CopreWps {
protected:
    std::unique_ptr<WPS> tubo(const char* posizione) {
        // Two equal passes make sure that a position settled by a pair holds for the whole WPS and
        // not just for its first pass.
        auto w = wps({{"135", "7"}, {"135", "7"}});
        ParametriSaldatura& p = w->parametri;
        p.forma1 = p.forma2 = "T";
        p.diametro1 = p.diametro2 = {100.0f, 0.0f};
        p.posizione = posizione;
        return w;
    }
    static Qualifica suTubo(const char* posizione, float d) {
        Qualifica q = qualifica("9606-1:2013");
        q.parametri.forma1 = q.parametri.forma2 = "T";
        q.parametri.diametro1 = q.parametri.diametro2 = {d, 0.0f};
        q.parametri.posizione = posizione;
        return q;
    }
};

TEST_F(TuboInclinato, DueQualificheSuTuboCopronoLaPosizioneInclinata) {
    struct Caso {
        const char* posizioneWps;
        std::vector<Qualifica> qualifiche;
        bool copre;
    };
    // H-L045 takes PC with PF or PH, and J-L045 takes PC with PG or PJ; one half alone is not
    // enough. The diameters count as well: PC and PF both on 100 mm make a pair, 100 with 50 do
    // not. A qualification in the inclined position itself needs no partner.
    const Caso casi[] = {
        {"H-L045", {suTubo("PC", 100), suTubo("PF", 100)}, true},
        {"H-L045", {suTubo("PH", 100), suTubo("PC", 100)}, true},
        {"H-L045", {suTubo("PC", 100), suTubo("PF", 50)}, false},
        {"H-L045", {suTubo("PC", 100)}, false},
        {"H-L045", {suTubo("PF", 100)}, false},
        {"H-L045", {suTubo("PC", 100), suTubo("PG", 100)}, false},
        {"H-L045", {suTubo("H-L045", 100)}, true},
        {"J-L045", {suTubo("PC", 100), suTubo("PG", 100)}, true},
        {"J-L045", {suTubo("PC", 100), suTubo("PJ", 100)}, true},
        {"J-L045", {suTubo("PC", 100), suTubo("PF", 100)}, false},
        {"J-L045", {suTubo("PC", 100), suTubo("PH", 100)}, false},
    };
    for (const Caso& c : casi) {
        std::string nomi;
        for (const Qualifica& q : c.qualifiche) {
            // Several cases share the same WPS position, so the message lists the qualifications
            // too, for example "PC/100.000000 PF/50.000000".
            nomi += q.parametri.posizione + "/" + std::to_string(q.parametri.diametro1[0]) + " ";
        }
        EXPECT_EQ(tabelle.copreWps(c.qualifiche, *tubo(c.posizioneWps)), c.copre)
            << c.posizioneWps << " <- " << nomi;
    }
}

TEST_F(TuboInclinato, LaCoppiaDaSoloLaPosizione) {
    Qualifica pc = suTubo("PC", 100);
    Qualifica pf = suTubo("PF", 100);
    // In 141 this qualification cannot cover the 135 passes, so all it can add is its half of the
    // position.
    pf.parametri.tecnologia = "141";
    // The pair settles the position for every qualification; the one in PC
    // covers the rest.
    EXPECT_TRUE(tabelle.copreWps({pc, pf}, *tubo("H-L045")));
    // Now neither qualification passes the other six tests, one failing on the detail and the
    // other on the process. The position they settle together does not make up for that.
    pc.parametri.dettaglio = "bs";
    EXPECT_FALSE(tabelle.copreWps({pc, pf}, *tubo("H-L045")));
}

}  // namespace
