// The welding tables: entries in their fixed order with flags and factors,
// exact look-ups, descriptions, and the selector lists built from them.

#include "support/ConNucleo.h"
#include "welding/tabelleSaldatura.h"

#include "platform/xml/XMLNode.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Compares the welding tables of the shared `tabelle` object with copies written out by hand, so a
// change to a code, a text, a flag or the order of entries has to be made on both sides. The
// vectors below hold the expected entries, and two helpers walk table and vector together by
// position. The first test runs the helpers over the full tables. The later ones use literals to
// check what is built on that content: named positions, failed look-ups, heat factors, selector
// lists, the fallback set and the translation files.
struct Voce {
    std::string codice;
    std::string descrizione;
    // Defaults to false so that tables without a selection can leave it out; only the entries of
    // `dettagli` and `gruppi15608` are compared on it.
    bool flag = false;
};

// Checks both directions of the look-up, position to code and code back to position. The name goes
// into the trace, because a failure inside this helper would otherwise not say which table was
// being compared.
void verificaVoci(const TabellaSaldatura& tabella, const std::vector<Voce>& attese,
                  const char* nome) {
    SCOPED_TRACE(nome);
    // A mismatch in size returns from here before the loop indexes `attese`, whose length is then
    // known to match. The return leaves only this helper, so the caller goes on to its next table.
    ASSERT_EQ(tabella.numero(), static_cast<int>(attese.size()));
    ASSERT_EQ(tabella.codici().size(), tabella.descrizioni().size());
    for (int i = 0; i < tabella.numero(); ++i) {
        EXPECT_EQ(tabella.codice(i), attese[i].codice) << "position " << i;
        EXPECT_EQ(tabella.descrizione(i), attese[i].descrizione) << "position " << i;
        // The way back also requires codes to be unique within a table: a repeated code has one
        // answer from `posizione`, so one of its two positions would fail. In `dettagli`, for
        // example, "ss nb" must give 3.
        EXPECT_EQ(tabella.posizione(attese[i].codice), i);
    }
}

// Matches flags by position alone. Both calls come after verificaVoci on the same pair, which is
// what compares the size and the order of codes.
void verificaFlag(const TabellaConSelezione& tabella, const std::vector<Voce>& attese) {
    for (int i = 0; i < tabella.numero(); ++i) {
        EXPECT_EQ(tabella.selezionabile(i), attese[i].flag) << tabella.codice(i);
    }
}

const std::vector<Voce> forme = {{"P", "piastra"}, {"T", "tubo"}};

const std::vector<Voce> tipiGiunto = {
    {"BW", "testa-testa"}, {"FW", "ad angolo"}, {"BCW", "branch connection"}};

// The order is not alphabetical: PH is at 6, before PG at 7. The degree sign is the single byte B0
// and strings compare byte by byte, so the same text in UTF-8, where the sign takes two bytes,
// would not match. The space after the escape also ends it; a hex digit placed directly there
// would be read as part of it.
const std::vector<Voce> posizioni = {
    {"PA", "testa-testa/angolo piano"},
    {"PB", "angolo piano-frontale"},
    {"PC", "testa-testa in frontale"},
    {"PD", "angolo sopratesta"},
    {"PE", "testa-testa in sopratesta"},
    {"PF", "piano testa-testa/angolo in verticale ascendente"},
    {"PH", "tubolare testa-testa/angolo in verticale ascendente"},
    {"PG", "piano testa-testa/angolo in verticale discendente"},
    {"PJ", "tubolare testa-testa/angolo in verticale discendente"},
    {"H-L045", "tubo testa-testa asse inclinato 45\xB0 ascendente"},
    {"J-L045", "tubo testa-testa asse inclinata 45\xB0 discendente"},
};

const std::vector<Voce> gruppiFM = {
    {"FM1", "Acciai non legati e a grano file"},
    {"FM2", "Acciai ad alta resistenza"},
    {"FM3", "Acciai resistenti allo scorrimento Cr minore di 3,75%"},
    {"FM4", "Acciai resistenti allo scorrimento con Cr da 3,75% a 12%"},
    {"FM5", "Acciai inossidabili e resistenti al calore"},
    {"FM6", "Nichel o leghe di nichel"},
};

// The codes contain a single inner space that belongs to the code. The three true flags, at
// positions 0, 3 and 4, are the entries expected in the selector lists further down.
const std::vector<Voce> dettagli = {
    {"bs", "da ambedue i lati", true},
    {"ml", "strati multipli", false},
    {"sl", "strato unico", false},
    {"ss nb", "da un solo lato senza supporto", true},
    {"ss mb", "da un solo lato con supporto", true},
    {"ss gb", "protezione di gas al rovescio", false},
    {"ci", "inserto fusibile", false},
    {"ss fb", "sostegno di flusso", false},
};

// Codes are unique only within their own table: "P" is a filler type here and a plate in `forme`,
// so a code means nothing without the table it came from.
const std::vector<Voce> tipiApporto = {
    {"nm", "senza materiale d'apporto"}, {"A", "Acido"},
    {"B", "Basico"},                     {"C", "Cellulosico"},
    {"M", "Riempimento metallico"},      {"P", "Rutilica-scoria lenta"},
    {"R", "Rutilo"},                     {"RA", "Rutilacido"},
    {"RB", "Rutilbasico"},               {"RC", "Rutilcellulosico"},
    {"RR", "Rutile grosso spessore"},    {"S", "Filo solido"},
    {"V", "Fluoruro-Basica"},            {"W", "Fluoruro-Basica lenta"},
    {"Y", "Fluoruro-Basica veloce"},     {"Z", "Altri tipi"},
};

// Sorted as text, not as numbers, which is why "15" stands between "145" and "311".
const std::vector<Voce> processi = {
    {"111", "saldatura ad arco con elettrodi rivestiti"},
    {"114", "saldatura ad arco con filo elettrodo animato"},
    {"121", "saldatura ad arco sommerso con un solo filo elettrodo"},
    {"125", "saldatura ad arco sommerso con filo elettrodo animato"},
    {"131", "MIG con filo elettrodo fusibile"},
    {"135", "MAG con filo elettrodo fusibile"},
    {"136", "MAG con filo elettrodo animato"},
    {"138", "MAG con filo elettrodo rivestito"},
    {"141", "TIG saldatura con elettrodo di tungsteno"},
    {"142", "TIG autogeno"},
    {"143", "TIG con filo elettrodo animato"},
    {"145", "TIG con riduzione del gas e materiale di riempimento solido"},
    {"15", "saldatura al plasma"},
    {"311", "saldatura ossiacetilenica"},
};

// A heading and its subgroups are never both flagged. Groups 1 and 9 are offered through their
// subgroups, so "1" is false while "1.1" to "1.4" are true; the others are offered as a whole, so
// "2" is true while "2.1" and "2.2" are false. The 16 true flags are, in this order, the list
// expected for standard 287-1 below.
const std::vector<Voce> gruppi15608 = {
    {"1", "R(eH) fino 460 N/mm\xB2", false},
    {"1.1", "R(eH) fino 275 N/mm\xB2", true},
    {"1.2", "R(eH) tra 275 e 360 N/mm\xB2", true},
    {"1.3", "Norm.grano fine R(eH) piu 360 N/mm\xB2", true},
    {"1.4", "Res.corrosione atmosf.(CORTEN)", true},
    {"2", "Termom.grano fine R(eH) piu 360 N/mm\xB2", true},
    {"2.1", "Termom.grano fine R(eH) fino 460 N/mm\xB2", false},
    {"2.2", "Termom.grano fine R(eH) piu 460 N/mm\xB2", false},
    {"3", "Bonificati R(eH) piu 360 N/mm\xB2", true},
    {"3.1", "Bonificati R(eH) fino 690 N/mm\xB2", false},
    {"3.2", "Bonificati R(eH) piu 690 N/mm\xB2", false},
    {"3.3", "Bonificati R(eH) piu 360 N/mm\xB2", false},
    {"4", "Cr-Mo-(Ni)con Mo fino 0,7% e V fino 0,1%", true},
    {"4.1", "Cr-Mo-(Ni)con Cr fino 0,3% e Ni fino 0,7%", false},
    {"4.2", "Cr-Mo-(Ni)con Cr fino 0,7% e Ni fino 1,5%", false},
    {"5", "Cr-Mo con C fino 0,35% no vanadio", true},
    {"5.1", "Cr-Mo con Cr tra 0,75% e 1,5% e Mo fino 0,7% no vanadio", false},
    {"5.2", "Cr-Mo con Cr tra 1,5% e 3,5% e Mo tra 0,7% e 1,2% no vanadio", false},
    {"5.3", "Cr-Mo con Cr tra 3,5% e 7,0% e Mo tra 0,4% e 0,7% no vanadio", false},
    {"5.4", "Cr-Mo con Cr tra 7,0% e 10,0% e Mo tra 0,7% e 1,2% no vanadio", false},
    {"6", "Cr-Mo-(Ni)con C fino 0,35% alto vanadio", true},
    {"6.1", "Cr-Mo-(Ni)con Cr tra 0,3% e 0,75% e Mo fino 0,7% e V fino 0,35%", false},
    {"6.2", "Cr-Mo-(Ni)con Cr tra 0,75% e 3,5% e Mo tra 0,7% e 1,2% e V fino 0,35%", false},
    {"6.3", "Cr-Mo-(Ni)con Cr tra 3,5% e 7,0% e Mo fino 0,7% e V tra 0,45% e 0,55%", false},
    {"6.4", "Cr-Mo-(Ni)con Cr tra 7,0% e 12,5% e Mo tra 0,7% e 1,2% e V fino 0,35%", false},
    {"7", "Inox ferritici/martensitici", true},
    {"7.1", "Inox ferritici/martensitici", false},
    {"7.2", "Inox ferritici/martensitici", false},
    {"7.3", "Inox ferritici/martensitici", false},
    {"8", "Inox austenitici", true},
    {"8.1", "Inox austenitici con Cr fino 19%", false},
    {"8.2", "Inox austenitici con Cr piu 19%", false},
    {"8.3", "Inox austenitici con Mn tra 4% e 12%", false},
    {"9", "al nichel con Ni fino 10%", false},
    {"9.1", "al nichel con Ni fino 3%", true},
    {"9.2", "al nichel con Ni tra 3 e 8%", true},
    {"9.3", "al nichel con Ni tra 8 e 10%", true},
    {"10", "Austeno-ferritici (duplex)", true},
    {"10.1", "Austeno-ferritici (duplex) con Cr fino 24%", false},
    {"10.2", "Austeno-ferritici (duplex) con Cr piu 24%", false},
    {"11", "come gruppo 1 ma con C tra 0,25 e 0,5%", true},
    {"11.1", "sottogruppo 11 con C tra 0,25 e 0,35%", false},
    {"11.2", "sottogruppo 11 con C tra 0,35 e 0,5%", false},
};

class TabelleSaldaturaTest : public prova::ConNucleo {};

TEST_F(TabelleSaldaturaTest, OgniTabellaHaLeSueVociNellOrdineFisso) {
    const tabelleSaldatura& t = *tabelle;
    verificaVoci(t.forme, forme, "forme");
    verificaVoci(t.tipiGiunto, tipiGiunto, "tipiGiunto");
    verificaVoci(t.processi, processi, "processi");
    verificaVoci(t.posizioni, posizioni, "posizioni");
    verificaVoci(t.gruppi15608, gruppi15608, "gruppi15608");
    verificaFlag(t.gruppi15608, gruppi15608);
    verificaVoci(t.gruppiFM, gruppiFM, "gruppiFM");
    verificaVoci(t.dettagli, dettagli, "dettagli");
    verificaFlag(t.dettagli, dettagli);
    verificaVoci(t.tipiApporto, tipiApporto, "tipiApporto");
}

// Ties the named position constants to the codes they stand for. Inserting or moving an entry
// shifts the positions after it, and a constant left behind would then select another entry
// without any compile error. With the order above, Pos121 has to be 2 and Pos145 has to be 11.
TEST_F(TabelleSaldaturaTest, LePosizioniSuCuiContanoLeRegoleSonoQuelleDelleTabelle) {
    const tabelleSaldatura& t = *tabelle;
    EXPECT_EQ(t.forme.codice(TabellaForme::PosLamiera), "P");
    EXPECT_EQ(t.forme.codice(TabellaForme::PosTubo), "T");
    EXPECT_EQ(t.tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta), "BW");
    EXPECT_EQ(t.tipiGiunto.codice(TabellaTipiGiunto::PosAngolo), "FW");
    EXPECT_EQ(t.tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione), "BCW");
    EXPECT_EQ(t.processi.codice(TabellaProcessi::Pos111), "111");
    EXPECT_EQ(t.processi.codice(TabellaProcessi::Pos121), "121");
    EXPECT_EQ(t.processi.codice(TabellaProcessi::Pos145), "145");
    EXPECT_EQ(t.processi.codice(TabellaProcessi::Pos311), "311");
    EXPECT_EQ(t.tipiApporto.codice(TabellaTipiApporto::PosSenzaApporto), "nm");
    const std::vector<std::pair<int, std::string>> pos = {
        {TabellaPosizioni::PosPA, "PA"},     {TabellaPosizioni::PosPB, "PB"},
        {TabellaPosizioni::PosPC, "PC"},     {TabellaPosizioni::PosPD, "PD"},
        {TabellaPosizioni::PosPE, "PE"},     {TabellaPosizioni::PosPF, "PF"},
        {TabellaPosizioni::PosPH, "PH"},     {TabellaPosizioni::PosPG, "PG"},
        {TabellaPosizioni::PosPJ, "PJ"},     {TabellaPosizioni::PosHL045, "H-L045"},
        {TabellaPosizioni::PosJL045, "J-L045"}};
    for (const auto& [i, codice] : pos) EXPECT_EQ(t.posizioni.codice(i), codice);
}

TEST_F(TabelleSaldaturaTest, UnCodiceSiTrovaSoloScrittoEsattamente) {
    const tabelleSaldatura& t = *tabelle;
    // Near misses of real codes: wrong case, a space before or after, a doubled inner space, and
    // "1.10" against "1.1". Each one is tried on four tables, so a string added here must be
    // absent from all four; "4", for instance, is a valid material group.
    const std::vector<std::string> assenti = {"", "pa", " PA", "PA ", "ss  nb", "SS NB", "1.10", "fm1"};
    for (const std::string& codice : assenti) {
        EXPECT_EQ(t.posizioni.posizione(codice), -1) << "'" << codice << "'";
        EXPECT_EQ(t.dettagli.posizione(codice), -1) << "'" << codice << "'";
        EXPECT_EQ(t.gruppi15608.posizione(codice), -1) << "'" << codice << "'";
        EXPECT_EQ(t.gruppiFM.posizione(codice), -1) << "'" << codice << "'";
        EXPECT_FALSE(t.posizioni.contiene(codice));
    }
    // `forme` has two entries, so 2 is the first position past the end. A bad position throws,
    // whereas an unknown code is answered with -1.
    EXPECT_THROW(t.forme.codice(2), std::out_of_range);
}

TEST_F(TabelleSaldaturaTest, UnCodiceDaLaSuaDescrizioneUnoSconosciutoIlTestoDiNonDefinito) {
    const tabelleSaldatura& t = *tabelle;
    EXPECT_EQ(t.forme.descrizioneDi("T"), "tubo");
    EXPECT_EQ(t.processi.descrizioneDi("15"), "saldatura al plasma");
    EXPECT_EQ(t.dettagli.descrizioneDi("ss nb"), "da un solo lato senza supporto");
    EXPECT_EQ(t.gruppi15608.descrizioneDi("9.2"), "al nichel con Ni tra 3 e 8%");
    EXPECT_EQ(t.tipiApporto.descrizioneDi("nm"), "senza materiale d'apporto");

    // The expected text is taken from the translation table and then pinned to a literal. Without
    // the literal, a missing translation could give the same wrong text on both sides and the
    // checks below would still pass.
    const std::string nonDefinito = traduci("non_definito");
    EXPECT_EQ(nonDefinito, "non definito");
    EXPECT_EQ(t.forme.descrizioneDi("t"), nonDefinito);
    EXPECT_EQ(t.processi.descrizioneDi("999"), nonDefinito);
    EXPECT_EQ(t.posizioni.descrizioneDi(""), nonDefinito);
}

TEST_F(TabelleSaldaturaTest, FattoreTermicoDelProcesso) {
    // Covers all 14 processes of the table: 1.0 for 121 and 125, 0.6 for the 14x codes, 15 and
    // 311, and 0.8 for the rest. A process added to the table needs its factor here too.
    const std::vector<std::pair<std::string, float>> casi = {
        {"121", 1.0f}, {"125", 1.0f}, {"111", 0.8f}, {"114", 0.8f}, {"131", 0.8f},
        {"135", 0.8f}, {"136", 0.8f}, {"138", 0.8f}, {"141", 0.6f}, {"142", 0.6f},
        {"143", 0.6f}, {"145", 0.6f}, {"15", 0.6f},  {"311", 0.6f}};
    for (const auto& [processo, fattore] : casi) {
        const std::optional<float> trovato = tabelle->processi.fattoreDi(processo);
        // Ends the test at the first process without a factor, since the optional must hold a
        // value before it is dereferenced below.
        ASSERT_TRUE(trovato.has_value()) << processo;
        // Stored as single precision: exactly the nearest float.
        EXPECT_EQ(*trovato, fattore) << processo;
        // Takes the other route, from code to position to factor, which must agree with the
        // look-up by code.
        EXPECT_EQ(tabelle->processi.fattore(tabelle->processi.posizione(processo)), fattore);
    }
    // "13" is the start of real codes, "1411" extends "141", and "MAG" occurs only in
    // descriptions, so neither partial codes nor descriptions may match. An unknown process gives
    // an empty optional, not a factor of zero that a calculation could go on using.
    for (const std::string processo : {"", "144", "1411", "135 ", "13", "MAG"}) {
        EXPECT_FALSE(tabelle->processi.fattoreDi(processo).has_value()) << processo;
    }
}

TEST_F(TabelleSaldaturaTest, GruppiOffertiSecondoLaNorma) {
    const std::vector<std::string> en287 = {"1.1", "1.2", "1.3", "1.4", "2", "3",   "4",  "5",
                                            "6",   "7",   "8",   "9.1", "9.2", "9.3", "10", "11"};
    EXPECT_EQ(tabelle->gruppiPerNorma("287-1:2004"), en287);
    EXPECT_EQ(tabelle->gruppiPerNorma("287-1:2011"), en287);
    EXPECT_EQ(tabelle->gruppiPerNorma("9606-1:2013"),
              (std::vector<std::string>{"FM1", "FM2", "FM3", "FM4", "FM5", "FM6"}));
    // The year is part of the name: without it the list is empty, and no edition is assumed.
    EXPECT_TRUE(tabelle->gruppiPerNorma("287-1").empty());
    EXPECT_TRUE(tabelle->gruppiPerNorma("").empty());
}

TEST_F(TabelleSaldaturaTest, IDettagliOffertiSonoTreConCodiceEDescrizione) {
    // Each selector entry is the code, a hyphen and the description. Both lists skip unflagged
    // entries and keep table order, so the same index means the same detail in each.
    EXPECT_EQ(tabelle->dettagli.vociSelezionabili(),
              (std::vector<std::string>{"bs-da ambedue i lati", "ss nb-da un solo lato senza supporto",
                                        "ss mb-da un solo lato con supporto"}));
    EXPECT_EQ(tabelle->dettagli.codiciSelezionabili(),
              (std::vector<std::string>{"bs", "ss nb", "ss mb"}));
}

TEST_F(TabelleSaldaturaTest, DueCostruzioniDannoTabelleUguali) {
    // A second, separate set, so the comparisons below are by value and show that the content does
    // not depend on which construction made it.
    const tabelleSaldatura altre;
    EXPECT_EQ(altre.processi.codici(), tabelle->processi.codici());
    EXPECT_EQ(altre.gruppi15608.descrizioni(), tabelle->gruppi15608.descrizioni());
    EXPECT_EQ(altre.gruppi15608.codiciSelezionabili(), tabelle->gruppi15608.codiciSelezionabili());
    EXPECT_EQ(altre.posizioni.codici(), tabelle->posizioni.codici());
}

TEST_F(TabelleSaldaturaTest, LeTabelleCorrentiSonoQuelleDelNucleo) {
    // Compares addresses: the very same object must answer, not an equal copy. This has to come
    // before `totale` is cleared, because another set may answer afterwards.
    EXPECT_EQ(&tabelleCorrenti(), tabelle.get());
    totale = nullptr;
    // Before start-up has built them, an identical set answers.
    EXPECT_EQ(tabelleCorrenti().forme.codici(), tabelle->forme.codici());
}

// Each file of the welding area holds the Italian text of every key its code
// passes to the translation table: the files are read in name order and the
// first text of a key wins, so no area may rely on another's file.
TEST_F(TabelleSaldaturaTest, OgniChiaveDellAreaHaIlSuoTestoItaliano) {
    // Keys are compared exactly, so odd spellings such as the lower-case e in
    // "WPS_SALVATe_CORRETTO" must stay as they are. "non_definito" and "non definito" are two
    // separate keys.
    const std::vector<std::pair<std::string, std::vector<std::string>>> casi = {
        {"saldatura.ltsl",
         {"non_definito", "non definito", "GRUPPO", "TIPO_CONTR_VISIVO", "TIPO_CONTR_LIQUIDI",
          "TIPO_CONTR_RAGGIX", "TIPO_CONTR_ULTRA", "TIPO_CONTR_CORR_IND", "TIPO_CONTR_PART_MAGN"}},
        {"wps.ltsl",
         {"Errore", "Attenzione", "OK", "WPS_SALVATe_CORRETTO",
          "SALVA_WPS_FALLITO", "WPQR_SALVATe_CORRETTO", "SALVA_WPQR_FALLITO", "WPS_ID_RIPETUTO",
          "WPQR_CITATA_NON_COPRE", "Qualita", "APPARTIENE_GRUPPO_DIVERSO",
          "IMPOSSIBILE_AGGIUNGERE"}},
        {"regole15614.ltsl", {"CLASSIF"}},
    };
    for (const auto& [nomeFile, attese] : casi) {
        SCOPED_TRACE(nomeFile);
        // The path starts from the folder of the executable, so the test does not depend on the
        // working directory.
        const XMLNode file = XMLNode::openFileHelper(
            prova::cartellaEseguibile() + "/lingue/IT/" + nomeFile, "Traduzione");
        std::vector<std::string> chiavi;
        for (int i = 0; i < file.nChildNode("voce"); ++i) {
            const XMLNode voce = file.getChildNode("voce", i);
            // Applies to each entry in the file, including keys that are not in the list above.
            EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
            chiavi.push_back(voce.getAttribute("codice"));
        }
        for (const std::string& chiave : attese) {
            // Looks in this file's own keys, because traduci alone would also be satisfied by a
            // text from another area's file. Extra keys in the file are accepted.
            EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
            EXPECT_FALSE(traduci(chiave).empty()) << chiave;
        }
    }
    EXPECT_EQ(traduci("TIPO_CONTR_ULTRA"), "Controllo ultrasonoro");
    EXPECT_EQ(traduci("CLASSIF"), "Classificazione");
}

}  // namespace
