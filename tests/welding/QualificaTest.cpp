// Qualifications: the designation composed and read back for every kind and
// both separators, the older forms, and the effective expiry.

#include "welding/Qualifica.h"

#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Both group fields are filled, with different values, so that the designation shows which one was
// taken: FM1 under 9606-1, 1.2 under 287-1. No diameter is set, and its place in the text stays
// empty.
Qualifica saldatore(const std::string& norma) {
    Qualifica q;
    q.tipoQualifica = Qualifica::SALDATORE;
    q.norma = norma;
    ParametriSaldatura& p = q.parametri;
    p.tecnologia = "135";
    p.forma1 = "P";
    p.tipo = "FW";
    p.gruppoMaterialeApporto = "FM1";
    p.tipoMateriale1 = "1.2";
    p.filo = "S";
    p.spessore1 = {10.0f, 0.0f};
    p.posizione = "PB";
    p.dettaglio = "ml";
    return q;
}

// crea builds a new record at each call, so a case cannot be altered by the test that used it
// before.
struct Caso {
    const char* nome;
    std::function<Qualifica()> crea;
    std::string designazione;  // with blanks; the archive form has "_"
};

// A missing value in the middle keeps its place: without a method "UNI EN ISO 9712  3" has two
// blanks in a row. A missing level at the end leaves no blank behind.
const std::vector<Caso> casi = {
    {"coordinatore", [] { Qualifica q; q.tipoQualifica = 1; return q; }, "Q COOR"},
    {"auditor", [] { Qualifica q; q.tipoQualifica = 4; return q; }, "Q AUDIT"},
    {"altra", [] { Qualifica q; q.tipoQualifica = 5; q.nomeAltraQualifica = "Addetto al carroponte"; return q; },
     "Q Addetto al carroponte"},
    {"controllore UT 2",
     [] { Qualifica q; q.tipoQualifica = 2; q.tipoControllo = 3; q.livello = 2; return q; },
     "UNI EN ISO 9712 UT 2"},
    {"controllore senza metodo",
     [] { Qualifica q; q.tipoQualifica = 2; q.livello = 3; return q; }, "UNI EN ISO 9712  3"},
    {"controllore senza livello",
     [] { Qualifica q; q.tipoQualifica = 2; q.tipoControllo = 5; return q; }, "UNI EN ISO 9712 MT"},
    {"saldatore 9606-1", [] { return saldatore("9606-1:2013"); },
     "EN 9606-1:2013 135 P FW FM1 S t10  PB ml"},
    {"saldatore 287-1:2011",
     [] {
         // The row with both measures: 2.5 and 60.3 become "t2.5 D60.3". Being under 287-1, it
         // shows the group 1.2 and not FM1.
         Qualifica q = saldatore("287-1:2011");
         q.parametri.forma1 = "T";
         q.parametri.tipo = "BW";
         q.parametri.spessore1[0] = 2.5f;
         q.parametri.diametro1[0] = 60.3f;
         q.parametri.posizione = "H-L045";
         q.parametri.dettaglio = "ss nb";
         return q;
     },
     "EN 287-1:2011 135 T BW 1.2 S t2.5 D60.3 H-L045 ss nb"},
    {"saldatore senza misure ne dettaglio",
     [] {
         // Thickness, diameter and detail are missing, yet the text still splits into eleven
         // parts: two empty ones between S and PB, and an empty last one after the closing blank.
         Qualifica q = saldatore("287-1:2004");
         q.parametri.spessore1[0] = 0.0f;
         q.parametri.dettaglio.clear();
         return q;
     },
     "EN 287-1:2004 135 P FW 1.2 S   PB "},
    {"saldatore con due dettagli",
     [] {
         // The detail contains separators itself and splits into "ss", "nb-ss" and "mb", so
         // reading has to join what follows the position again.
         Qualifica q = saldatore("9606-1:2013");
         q.parametri.dettaglio = "ss nb-ss mb";
         return q;
     },
     "EN 9606-1:2013 135 P FW FM1 S t10  PB ss nb-ss mb"},
};

// Compares what a designation can carry. Of thickness and diameter that is the first value of the
// interval, so the second is not looked at.
void verificaUguali(const Qualifica& letta, const Qualifica& scritta) {
    EXPECT_EQ(letta.tipoQualifica, scritta.tipoQualifica);
    EXPECT_EQ(letta.nomeAltraQualifica, scritta.nomeAltraQualifica);
    EXPECT_EQ(letta.tipoControllo, scritta.tipoControllo);
    EXPECT_EQ(letta.livello, scritta.livello);
    EXPECT_EQ(letta.norma, scritta.norma);
    const ParametriSaldatura& l = letta.parametri;
    const ParametriSaldatura& s = scritta.parametri;
    EXPECT_EQ(l.tecnologia, s.tecnologia);
    EXPECT_EQ(l.forma1, s.forma1);
    EXPECT_EQ(l.tipo, s.tipo);
    EXPECT_EQ(l.filo, s.filo);
    EXPECT_EQ(l.spessore1[0], s.spessore1[0]);
    EXPECT_EQ(l.diametro1[0], s.diametro1[0]);
    EXPECT_EQ(l.posizione, s.posizione);
    EXPECT_EQ(l.dettaglio, s.dettaglio);
    if (scritta.tipoQualifica == Qualifica::SALDATORE) {
        // A designation has room for one group, chosen by the standard. For 9606-1:2013 the three
        // group fields must read FM1, for 287-1:2011 they must read 1.2; the other group of the
        // written record is lost.
        const std::string& gruppo = scritta.norma.compare(0, 6, "9606-1") == 0
                                        ? s.gruppoMaterialeApporto
                                        : s.tipoMateriale1;
        // Both sides and both group fields take the designation's values.
        EXPECT_EQ(l.gruppoMaterialeApporto, gruppo);
        EXPECT_EQ(l.tipoMateriale1, gruppo);
        EXPECT_EQ(l.tipoMateriale2, gruppo);
        EXPECT_EQ(l.forma2, l.forma1);
        EXPECT_EQ(l.spessore2[0], l.spessore1[0]);
        EXPECT_EQ(l.diametro2[0], l.diametro1[0]);
    }
}

TEST(QualificaTest, DesignazioniScritteERiletteConEntrambiISeparatori) {
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const Qualifica scritta = caso.crea();
        EXPECT_EQ(scritta.codice(false), caso.designazione);
        // The expected archive form is the screen form with each blank replaced, doubled and
        // closing ones included: "Q COOR" becomes "Q_COOR".
        std::string archivio = caso.designazione;
        for (char& c : archivio) {
            if (c == ' ') c = '_';
        }
        EXPECT_EQ(scritta.codice(true), archivio);

        for (bool perArchivio : {false, true}) {
            SCOPED_TRACE(perArchivio ? "archivio" : "schermo");
            // A new record for each reading: a field that daCodice missed would keep its default
            // and differ from the written one.
            Qualifica letta;
            letta.daCodice(scritta.codice(perArchivio), perArchivio);
            verificaUguali(letta, scritta);
        }
    }
}

TEST(QualificaTest, UnSeparatoreSbagliatoNonCambiaNulla) {
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const Qualifica scritta = caso.crea();
        for (bool perArchivio : {false, true}) {
            Qualifica letta;
            // The text is split with the other separator. "Q_COOR" cut at blanks stays one piece
            // and matches no form, so the record must remain as new, with kind -1.
            letta.daCodice(scritta.codice(perArchivio), !perArchivio);
            EXPECT_EQ(letta.tipoQualifica, -1);
            EXPECT_EQ(letta.parametri.tecnologia, "");
            EXPECT_EQ(letta.nomeAltraQualifica, "");
        }
    }
}

TEST(QualificaTest, UnRecordNuovoEUnTestoVuoto) {
    Qualifica q;
    EXPECT_EQ(q.codice(false), "");
    // The standard has a default even though the kind is unset; the ten-part text further down
    // relies on it.
    EXPECT_EQ(q.norma, "9606-1:2013");
    q = saldatore("287-1:2011");
    // An empty text is ignored and does not reset a filled record.
    q.daCodice("", false);
    EXPECT_EQ(q.codice(false), saldatore("287-1:2011").codice(false));
    // 6 is not one of the kinds in the table above, and its designation is empty although the
    // welding range is still filled.
    q.tipoQualifica = 6;
    EXPECT_EQ(q.codice(true), "");
}

TEST(QualificaTest, FormeVecchieEIncomplete) {
    // Each row brings its own checks, because the texts fill different fields and some fill none.
    struct Vecchio {
        std::string testo;
        bool perArchivio;
        std::function<void(const Qualifica&)> verifica;
    };
    const std::vector<Vecchio> vecchi = {
        {"Q CONTR VISIVO 2", false,
         [](const Qualifica& q) {
             // The older form names the method with a word: VISIVO is method 0, and the number
             // after it is the level.
             EXPECT_EQ(q.tipoQualifica, 2);
             EXPECT_EQ(q.tipoControllo, 0);
             EXPECT_EQ(q.livello, 2);
         }},
        {"Q_CONTR_ULTRA", true,
         [](const Qualifica& q) {
             // ULTRA gives 3, the number that the present form writes as UT. With no level in the
             // text the field stays at -1.
             EXPECT_EQ(q.tipoQualifica, 2);
             EXPECT_EQ(q.tipoControllo, 3);
             EXPECT_EQ(q.livello, -1);
         }},
        {"Q CONTR", false,
         [](const Qualifica& q) {
             EXPECT_EQ(q.tipoQualifica, 2);
             EXPECT_EQ(q.tipoControllo, -1);
         }},
        {"Q", false, [](const Qualifica& q) { EXPECT_EQ(q.tipoQualifica, -1); }},
        {"EN 287-1 111 P BW 1.1 B t8 D114 PF bs", false,
         [](const Qualifica& q) {
             EXPECT_EQ(q.tipoQualifica, 3);
             // A 287-1 without a year is taken as the 2004 edition. The text has the full eleven
             // parts, so the range is read too, and the single group 1.1 goes to the filler field
             // as well.
             EXPECT_EQ(q.norma, "287-1:2004");
             EXPECT_EQ(q.parametri.tecnologia, "111");
             EXPECT_EQ(q.parametri.tipoMateriale2, "1.1");
             EXPECT_EQ(q.parametri.gruppoMaterialeApporto, "1.1");
             EXPECT_EQ(q.parametri.spessore2[0], 8.0f);
             EXPECT_EQ(q.parametri.diametro2[0], 114.0f);
             EXPECT_EQ(q.parametri.dettaglio, "bs");
         }},
        // Any letter may lead a measure.
        {"EN_9606-1:2013_141_T_BW_FM5_S_x3_d21.3_PH_ss_mb", true,
         [](const Qualifica& q) {
             EXPECT_EQ(q.parametri.spessore1[0], 3.0f);
             EXPECT_EQ(q.parametri.diametro1[0], 21.3f);
             // The detail was cut in two at the underscore and comes back joined with a blank, as
             // the field holds it.
             EXPECT_EQ(q.parametri.dettaglio, "ss mb");
         }},
        // Ten parts: marked as a welder, the range not read.
        {"EN 287-1:2011 135 P FW 1.2 S t10 PB ml", false,
         [](const Qualifica& q) {
             EXPECT_EQ(q.tipoQualifica, 3);
             // This is the default of a new record, not the 287-1:2011 of the text: with a part
             // missing the standard is not taken over either.
             EXPECT_EQ(q.norma, "9606-1:2013");
             EXPECT_EQ(q.parametri.tecnologia, "");
         }},
        {"EN 9606-1:2013 135 P FW FM1 S t10 PB ml", false,
         [](const Qualifica& q) { EXPECT_EQ(q.tipoQualifica, -1); }},
        {"EN 1090 qualcosa", false, [](const Qualifica& q) { EXPECT_EQ(q.tipoQualifica, -1); }},
        {"UNI EN ISO 9712 XX 1", false,
         [](const Qualifica& q) {
             EXPECT_EQ(q.tipoQualifica, 2);
             // An unknown method is left at -1 without stopping the level after it from being
             // read.
             EXPECT_EQ(q.tipoControllo, -1);
             EXPECT_EQ(q.livello, 1);
         }},
    };
    for (const Vecchio& v : vecchi) {
        SCOPED_TRACE(v.testo);
        Qualifica q;
        q.daCodice(v.testo, v.perArchivio);
        v.verifica(q);
    }
}

TEST(QualificaTest, UnoSpessoreSenzaDiametroLasciaIlDiametroComEra) {
    Qualifica scritta = saldatore("9606-1:2013");
    scritta.parametri.spessore1[0] = 2.5f;
    EXPECT_EQ(scritta.codice(false), "EN 9606-1:2013 135 P FW FM1 S t2.5  PB ml");
    Qualifica letta;
    // Unusual values are set first, so that a field the reading leaves alone can be told from one
    // set back to its default.
    letta.parametri.diametro1 = {7.0f, 8.0f};
    letta.parametri.spessore1 = {1.0f, 9.0f};
    letta.parametri.angoloBCW = {30.0f, 45.0f};
    letta.parametri.piena_pen = true;
    letta.daCodice(scritta.codice(false), false);
    // The designation replaces the minimum alone: {1, 9} becomes {2.5, 9}. The empty place of the
    // diameter writes no 0, so {7, 8} stays as it was.
    EXPECT_EQ(letta.parametri.spessore1, (ParametriSaldatura::Intervallo{2.5f, 9.0f}));
    EXPECT_EQ(letta.parametri.spessore2[0], 2.5f);
    EXPECT_EQ(letta.parametri.diametro1, (ParametriSaldatura::Intervallo{7.0f, 8.0f}));
    // Never set from a designation.
    EXPECT_EQ(letta.parametri.angoloBCW, (ParametriSaldatura::Intervallo{30.0f, 45.0f}));
    EXPECT_TRUE(letta.parametri.piena_pen);
}

TEST(QualificaTest, IlNomeDiUnaQualificaAltraAttraversaLArchivio) {
    Qualifica q;
    q.tipoQualifica = Qualifica::ALTRA;
    // Two blanks in a row check that the empty part between them survives: they become two
    // underscores and then two blanks again.
    q.nomeAltraQualifica = "Patentino  gru a ponte";
    EXPECT_EQ(q.codice(true), "Q_Patentino__gru_a_ponte");
    Qualifica letta;
    letta.daCodice(q.codice(true), true);
    EXPECT_EQ(letta.tipoQualifica, Qualifica::ALTRA);
    EXPECT_EQ(letta.nomeAltraQualifica, "Patentino  gru a ponte");
}

TEST(QualificaTest, ScadenzaEffettivaAttraversoIRinnovi) {
    struct CasoScadenza {
        std::time_t scadenza;
        std::vector<std::time_t> rinnovi;
        std::time_t attesa;
    };
    // The answer is the latest of the expiry and its renewals, with -1 for no date. Renewals
    // 2000000 and 1500000 on 1000000 give 2000000, the greatest and not the last listed; a renewal
    // of 2000000 does not shorten an expiry of 3000000. The large date does not fit in 32 signed
    // bits, whose limit is 2147483647.
    const std::vector<CasoScadenza> casiScadenza = {
        {-1, {}, -1},
        {-1, {-1, 1000000}, 1000000},
        {3000000, {2000000}, 3000000},
        {1000000, {2000000, 1500000}, 2000000},
        {1000000, {-1}, 1000000},
        // A date after 2038 is a date like any other.
        {1000000, {4102444800LL, 2000000}, 4102444800LL},
    };
    for (const CasoScadenza& c : casiScadenza) {
        Qualifica q;
        q.scadenza = c.scadenza;
        q.scadenzeRinnovi = c.rinnovi;
        // Gives each renewal date an id of its own, so the two lists have the same length.
        for (std::size_t i = 0; i < c.rinnovi.size(); ++i) q.idRinnovi.push_back("2026_" + std::to_string(i));
        EXPECT_EQ(q.scadenzaEffettiva(), c.attesa) << c.scadenza;
    }
}

}  // namespace
