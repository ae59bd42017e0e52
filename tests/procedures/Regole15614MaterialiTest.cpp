// Base-material groups of a WPQR against pairs of catalogue materials, with
// the R(eH) limits, over the rows of the group table and their mirrors; the
// range text of the groups.

#include "support/ConNucleo.h"

#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "procedures/WPQR.h"
#include "procedures/regole15614.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds base materials on demand from short names, then asks the rules whether a tested pair of
// groups covers another pair, or how the covered range reads. A test names the materials,
// materiale files their group and limit in the catalogue, prova puts two of the names on the WPQR,
// and the rules look the names up again. Within a test the catalogue only grows and the WPQR is
// overwritten; googletest builds a new fixture for each test, so nothing carries over between
// tests.
class Regole15614MaterialiTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        // The base fixture goes first, because the steps below hand its core to the catalogue
        // manager.
        ConNucleo::SetUp();
        // No dati folder: the catalogue starts empty and each test fills it.
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        // The core gets a plain pointer while the unique_ptr member stays the owner, so the member
        // must not be reset while the rules still look materials up.
        core.gestoreAnagrafiche = anagrafiche.get();
        wpqr = std::make_unique<WPQR>(nullptr);
    }

    // A material is named "<group>:<R(eH)>" and gets a catalogue entry of
    // that Id the first time it is named; "-" stays out of the catalogue.
    std::string materiale(const std::string& nome) {
        // Returned as it is, so a lookup of "-" finds no entry. The tables use it for a WPQR side
        // left unset and for a material the catalogue does not know.
        if (nome == "-") return nome;
        AnagraficaMatBase& catalogo = *anagrafiche->anagraficaMatBase;
        // A negative index means the name is not there yet. Answering early for a known name keeps
        // one row per Id, so the tables can repeat "1.1:275" freely.
        if (catalogo.indiceDi(nome) >= 0) return nome;
        const std::size_t duePunti = nome.find(':');
        // The columns are parallel vectors and one material is one index across them. A column
        // left out here would shift the rows added after it: "1.1:355" puts "1.1" in
        // relazioneCodice287 and "355" in resilienza at the same index.
        catalogo.id.push_back(nome);
        catalogo.relazioneCodice287.push_back(nome.substr(0, duePunti));
        // A name without a colon needs its own branch: npos + 1 wraps to 0, and substr(0) would
        // file the whole name as the limit. With a colon and nothing after it, as in "1.1:", the
        // limit is empty.
        catalogo.resilienza.push_back(duePunti == std::string::npos ? "" : nome.substr(duePunti + 1));
        catalogo.normaMateriale.push_back("EN 10025");
        catalogo.nomeMateriale.push_back(nome);
        catalogo.resRottura.push_back("");
        return nome;
    }

    // Sets the two tested sides in order, creating their catalogue rows if needed. Only the two
    // Ids on the WPQR change, so a later call fully replaces the earlier pair.
    void prova(const std::string& primo, const std::string& secondo) {
        wpqr->id_MB_mediatore_1 = materiale(primo);
        wpqr->id_MB_mediatore_2 = materiale(secondo);
    }

    regole15614 regole;
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
    std::unique_ptr<WPQR> wpqr;
};

// One question to the rules: w1 and w2 are the tested sides, a and b the materials to be covered,
// written in the "<group>:<R(eH)>" form that materiale splits.
struct Caso {
    const char* w1;
    const char* w2;
    const char* a;
    const char* b;
    // True sets a against w1 and b against w2; false swaps the candidates. With 1.1:275 - 1.2:355
    // tested, 1.3:460 - 1.1:275 fails in order, since 460 exceeds 355 on the first side, but
    // passes crossed, where 275 comes first and the 460 material is not limited.
    bool stessoOrdine;
    bool coperto;
};

TEST_F(Regole15614MaterialiTest, CoperturaGruppiSulleRigheESulleSpecchiate) {
    // A limit of 999 marks a side on which R(eH) must not count, and 0 a material that would pass
    // a limit if there were one. So 3.1:690 - 2.1:999 is covered by 3.1:460 - 3.2:690, because
    // only the first material is held to 690, while 3.1:700 - 1.1:0 is not. Subgroups work alike:
    // 5.1 and 5.2 tested give 5.2 as the ceiling of the first side, so 5.2 - 5.4 passes and 5.3 -
    // 1.1 fails. A bare "4" or "8" passes as well.
    const std::vector<Caso> casi = {
        // 1-1: the first material limited by the larger R(eH) of the test.
        {"1.1:275", "1.2:355", "1.3:355", "1.1:275", true, true},
        {"1.1:275", "1.2:355", "1.3:460", "1.1:275", true, false},
        {"1.1:275", "1.2:355", "1.3:460", "1.1:275", false, true},
        {"1.1:275", "1.2:355", "2.1:275", "1.1:275", true, false},
        // 2-2: group 1 pairs free, group 2 first limited; not mirrored.
        {"2.1:275", "2.2:355", "1.1:460", "1.2:460", true, true},
        {"2.1:275", "2.2:355", "2.2:355", "1.1:460", true, true},
        {"2.1:275", "2.2:355", "2.2:460", "1.1:275", true, false},
        {"2.1:275", "2.2:355", "3.1:275", "1.1:275", true, false},
        {"2.1:275", "2.2:355", "1.1:275", "2.2:275", true, false},
        {"2.1:275", "2.2:355", "2.2:355", "2.1:999", true, true},
        // 3-3.
        {"3.1:460", "3.2:690", "3.1:690", "2.1:999", true, true},
        {"3.1:460", "3.2:690", "3.1:700", "1.1:0", true, false},
        {"3.1:460", "3.2:690", "2.2:999", "2.2:999", true, true},
        {"3.1:460", "3.2:690", "1.1:0", "3.1:460", true, false},
        // 4-4, 5-5, 6-6: same or lower subgroup than the larger test group.
        {"4.1:0", "4.1:0", "4.1:0", "2.2:0", true, true},
        {"4.1:0", "4.1:0", "4:0", "1.1:0", true, true},
        {"4.1:0", "4.1:0", "4.2:0", "4.1:0", true, false},
        {"4.1:0", "4.1:0", "4.1:0", "3.1:0", true, false},
        {"4.1:0", "4.2:0", "4.2:0", "4.1:0", true, true},
        {"5.2:0", "5.1:0", "5.2:0", "5.4:0", true, true},
        {"5.2:0", "5.1:0", "5.3:0", "1.1:0", true, false},
        {"6.1:0", "6.2:0", "6.2:0", "2.1:0", true, true},
        {"6.1:0", "6.2:0", "6.2:0", "4.1:0", true, false},
        // 7-7, 7-3, 7-2 and their mirrors.
        {"7.1:0", "7.2:0", "7.2:0", "7.3:0", true, true},
        {"7.1:0", "7.2:0", "7.3:0", "7.1:0", true, false},
        {"7.1:0", "7.2:0", "7.3:0", "7.1:0", false, true},
        {"7.1:0", "3.1:0", "7.1:0", "3.2:0", true, true},
        {"7.1:0", "3.1:0", "7.2:0", "3.1:0", true, false},
        {"3.1:0", "7.1:0", "3.2:0", "7.1:0", true, true},
        {"3.1:0", "7.1:0", "3.2:0", "7.2:0", true, false},
        {"7.1:0", "2.1:355", "7.1:0", "2.1:355", true, true},
        {"7.1:0", "2.1:355", "7.1:0", "2.1:460", true, false},
        {"7.1:0", "2.1:355", "7.1:0", "1.1:999", true, true},
        {"2.1:355", "7.1:0", "2.1:460", "7.1:0", true, false},
        {"2.1:355", "7.1:0", "1.1:999", "7.1:0", true, true},
        // 8-8 and the dissimilar 8 rows.
        {"8.1:0", "8.2:0", "8.2:0", "8.3:0", true, true},
        {"8.1:0", "8.2:0", "8:0", "8.1:0", true, true},
        {"8.1:0", "8.2:0", "8.3:0", "8.1:0", true, false},
        {"8.1:0", "8.2:0", "1.1:0", "8.1:0", true, false},
        {"8.1:0", "8.2:0", "-", "8.1:0", true, false},
        {"8.1:0", "6.2:0", "8.1:0", "6.1:0", true, true},
        {"8.1:0", "6.2:0", "8.1:0", "6.3:0", true, false},
        {"8.1:0", "6.2:0", "8.1:0", "4.1:0", true, true},
        {"6.2:0", "8.1:0", "6.1:0", "8.1:0", true, true},
        {"8.2:0", "5.1:0", "8.2:0", "6.1:0", true, true},
        {"8.2:0", "5.1:0", "8.2:0", "6.2:0", true, true},
        {"8.2:0", "5.1:0", "8.2:0", "5.1:0", true, true},
        {"8.2:0", "5.1:0", "8.2:0", "5.2:0", true, false},
        {"8.2:0", "5.1:0", "8.1:0", "5.1:0", true, false},
        {"5.1:0", "8.2:0", "6.2:0", "8.2:0", true, true},
        {"8.1:0", "3.1:355", "8.1:0", "3.1:355", true, true},
        {"8.1:0", "3.1:355", "8.1:0", "3.1:460", true, false},
        {"8.1:0", "3.1:355", "8.1:0", "2.1:999", true, true},
        {"3.1:355", "8.1:0", "3.2:460", "8.1:0", true, false},
        {"8.1:0", "2.1:355", "8.1:0", "2.2:355", true, true},
        {"8.1:0", "2.1:355", "8.1:0", "1.3:0", true, true},
        {"8.1:0", "2.1:355", "8.1:0", "2.2:460", true, false},
        {"2.1:355", "8.1:0", "2.2:355", "8.1:0", true, true},
        {"2.1:355", "8.1:0", "1.3:0", "8.1:0", true, true},
        {"2.1:355", "8.1:0", "2.2:460", "8.1:0", true, false},
        // 9-9, 10-10 and the dissimilar 10 rows.
        {"9.1:0", "9.3:0", "9.2:0", "9.1:0", true, true},
        {"9.1:0", "9.3:0", "9.3:0", "1.1:0", true, false},
        {"10.1:0", "10.2:0", "10.2:0", "10.1:0", true, true},
        {"10.1:0", "8.1:0", "10.1:0", "8.1:0", true, true},
        {"10.1:0", "8.1:0", "10.1:0", "8.2:0", true, false},
        {"8.1:0", "10.1:0", "8.1:0", "10.1:0", true, true},
        {"10.2:0", "6.1:0", "10.1:0", "6.1:0", true, true},
        {"10.2:0", "6.1:0", "10.2:0", "2.1:0", true, true},
        {"10.2:0", "6.1:0", "10.2:0", "6.2:0", true, false},
        {"10.1:0", "5.1:0", "10.1:0", "6.2:0", true, true},
        {"10.1:0", "5.1:0", "10.1:0", "5.2:0", true, false},
        {"5.1:0", "10.1:0", "6.1:0", "10.1:0", true, true},
        {"10.2:0", "3.1:355", "10.1:0", "1.4:0", true, true},
        {"10.2:0", "3.1:355", "10.2:0", "3.3:355", true, true},
        {"10.2:0", "3.1:355", "10.2:0", "3.3:460", true, false},
        {"10.2:0", "3.1:355", "10.2:0", "4.1:0", true, false},
        {"10.2:0", "3.1:355", "10.3:0", "1.4:0", true, false},
        {"3.1:355", "10.2:0", "3.3:355", "10.2:0", true, true},
        {"10.1:0", "2.1:355", "10.1:0", "1.1:0", true, true},
        {"10.1:0", "2.1:355", "10.1:0", "2.1:460", true, false},
        {"2.1:355", "10.1:0", "2.1:355", "10.1:0", true, true},
        {"6.1:0", "10.1:0", "2.1:0", "10.1:0", true, true},
        // 11-11.
        {"11.1:0", "11.1:0", "11.1:0", "1.1:0", true, true},
        {"11.1:0", "11.1:0", "11.1:0", "2.1:0", true, false},
        {"11.1:0", "11.2:0", "11.2:0", "11.1:0", true, true},
        // No row: a combination not listed, or a test group unset.
        {"4.1:0", "1.1:0", "4.1:0", "1.1:0", true, false},
        {"4.1:0", "1.1:0", "1.1:0", "4.1:0", false, false},
        {"1.1:275", "-", "1.1:275", "1.1:275", true, false},
        {"0.5:0", "0.5:0", "0.5:0", "0.5:0", true, false},
        {"12:0", "12:0", "12:0", "12:0", true, false},
    };
    // The rows share one WPQR and one catalogue. That is harmless because prova rewrites both Ids
    // and materiale gives the same name the same group and limit.
    for (const auto& c : casi) {
        prova(c.w1, c.w2);
        const std::string a = materiale(c.a);
        const std::string b = materiale(c.b);
        EXPECT_EQ(regole.coperturaGruppiMateriale(a, b, *wpqr, c.stessoOrdine), c.coperto)
            << "WPQR " << c.w1 << " - " << c.w2 << " vs " << c.a << " - " << c.b
            << (c.stessoOrdine ? "" : " (crossed)");
    }
}

// Two rows share the Id "doppio", first with group 8.1 and then with 1.2 and limit 275. The test
// pair is 1.1 - 1.1 with limit 275, so coverage holds only if the lookup takes the later row.
TEST_F(Regole15614MaterialiTest, LUltimaVoceUgualeDelCatalogoVince) {
    materiale("1.1:275");
    // The rows are pushed by hand because materiale would refuse a second row of the same Id. They
    // fill just three columns, leaving the others shorter, so new materials must not be added
    // after this point. The call to prova below is fine: "1.1:275" is already filed and returns
    // early.
    AnagraficaMatBase& catalogo = *anagrafiche->anagraficaMatBase;
    catalogo.id.push_back("doppio");
    catalogo.relazioneCodice287.push_back("8.1");
    catalogo.resilienza.push_back("0");
    catalogo.id.push_back("doppio");
    catalogo.relazioneCodice287.push_back("1.2");
    catalogo.resilienza.push_back("275");
    prova("1.1:275", "1.1:275");
    EXPECT_TRUE(regole.coperturaGruppiMateriale("doppio", "1.1:275", *wpqr, true));
}

// Lists of materials are checked pair by pair, side 1 against side 2, and one uncovered pair fails
// the whole. An empty list on either side leaves nothing to refuse.
TEST_F(Regole15614MaterialiTest, MaterialiBaseDellaWpsCopertiACoppie) {
    // The larger limit, 355, holds for whichever material comes first. 1.3:355 just meets it, and
    // 1.2:460 passes only as the second.
    prova("1.1:275", "1.2:355");
    const std::vector<std::string> lato1 = {materiale("1.3:355")};
    const std::vector<std::string> lato2 = {materiale("1.1:275"), materiale("1.2:460")};
    const std::vector<std::string> vuoto;
    EXPECT_TRUE(regole.coperturaMaterialeBase(vuoto, lato2, *wpqr, true));
    EXPECT_TRUE(regole.coperturaMaterialeBase(lato1, vuoto, *wpqr, false));
    // Only the first material is limited: both pairs pass with 1.3 first.
    EXPECT_TRUE(regole.coperturaMaterialeBase(lato1, lato2, *wpqr, true));
    // Crossed, the 460 material becomes first: one pair fails.
    EXPECT_FALSE(regole.coperturaMaterialeBase(lato1, lato2, *wpqr, false));
    // The pair with 1.1:275 would pass, so the refusal comes from "-", which has no catalogue row
    // and therefore no group.
    const std::vector<std::string> conEstraneo = {materiale("1.1:275"), materiale("-")};
    EXPECT_FALSE(regole.coperturaMaterialeBase(lato1, conEstraneo, *wpqr, true));
}

// Compares the printed range exactly, including the semicolons and end spaces, which differ from
// row to row: "1 - 1" ends bare, the group 2 text ends in ";" and the group 7 text in "; ".
TEST_F(Regole15614MaterialiTest, TestoGruppiMateriale) {
    const std::string sub = "(solo dello stesso o minore sottogruppo)";
    // 0xB2 is the superscript two in the single-byte Latin-1 set, so the expected text is not
    // UTF-8.
    auto lim = [](const std::string& valore) {
        return "(solo con R(eH) fino " + valore + " N/mm\xB2)";
    };
    // The larger value of the pair is printed: 275 and 355 give "fino 355", and 4.1 with 4.2 gives
    // 4.2. Two empty limits print 0. Mirrored tests read the same, as 8.1 - 5.2 and 5.2 - 8.1
    // show. A pair without a row, or with an unset side, gives "N.A" without a final point.
    const std::vector<std::tuple<const char*, const char*, std::string>> casi = {
        {"1.1:", "1.1:", "1" + lim("0") + " - 1"},
        {"1.1:275", "1.2:355", "1" + lim("355") + " - 1"},
        {"2.1:275", "2.2:355", "2" + lim("355") + " - 2; 1 - 1; 2" + lim("355") + " - 1;"},
        {"3.1:460", "3.2:690",
         "3" + lim("690") + " - 3; 1 - 1; 2 - 1; 2 - 2; 3" + lim("690") + " - 1; 3" + lim("690") +
             " - 2;"},
        {"4.1:0", "4.2:0", "4.2" + sub + " - 4; 4.2" + sub + " - 1; 4.2" + sub + " - 2;"},
        {"5.1:0", "5.1:0", "5.1" + sub + " - 5; 5.1" + sub + " - 1; 5.1" + sub + " - 2;"},
        {"6.2:0", "6.1:0", "6.2" + sub + " - 6; 6.2" + sub + " - 1; 6.2" + sub + " - 2;"},
        {"7.1:0", "7.2:0", "7.2 - 7; "},
        {"3.1:0", "7.1:0", "7.1 - 3; 7.1 - 1; 7.1 - 2; "},
        {"7.1:0", "2.1:355", "7.1 - 2" + lim("355") + "; 7.1 - 1; "},
        {"8.1:0", "8.2:0", "8.2" + sub + " - 8; "},
        {"8.1:0", "6.2:0", "8.1 - 6.2" + sub + "; 8.1 - 1; 8.1 - 2; 8.1 - 4; "},
        {"8.1:0", "5.2:0",
         "8.1 - 5.2" + sub + "; 8.1 - 1; 8.1 - 2; 8.1 - 4; 8.1 - 6.1; 8.1 - 6.2; "},
        {"5.2:0", "8.1:0",
         "8.1 - 5.2" + sub + "; 8.1 - 1; 8.1 - 2; 8.1 - 4; 8.1 - 6.1; 8.1 - 6.2; "},
        {"8.1:0", "3.1:355", "8.1 - 3" + lim("355") + "; 8.1 - 1; 8.1 - 2; "},
        {"2.1:355", "8.1:0", "8.1 - 2" + lim("355") + "; 8.1 - 1; "},
        {"9.1:0", "9.2:0", "9.2" + sub + " - 9; "},
        {"10.1:0", "10.2:0", "10.2" + sub + " - 10; "},
        {"10.1:0", "8.2:0", "10.1" + sub + " - 8.2; "},
        {"6.1:0", "10.2:0", "10.2" + sub + " - 6.1" + sub + "; 10.2 - 1; 10.2 - 2; 10.2 - 4; "},
        {"10.1:0", "5.1:0",
         "10.1" + sub + " - 5.1" + sub + "; 10.1 - 1; 10.1 - 2; 10.1 - 4; 10.1 - 6.1; 10.1 - 6.2; "},
        {"10.2:0", "3.1:355", "10.2" + sub + " - 3" + lim("355") + "; 10.2 - 1; 10.2 - 2; "},
        {"10.2:0", "2.1:460", "10.2" + sub + " - 2" + lim("460") + "; 10.2 - 1; "},
        {"11.1:0", "11.1:0", "11.1" + sub + " - 11; 11.1" + sub + " - 1; "},
        {"4.1:0", "1.1:0", "N.A"},
        {"1.1:275", "-", "N.A"},
    };
    for (const auto& [primo, secondo, atteso] : casi) {
        // Must come before the text is asked for, since testoGruppiMateriale takes its groups from
        // the two Ids on the WPQR.
        prova(primo, secondo);
        EXPECT_EQ(regole.testoGruppiMateriale(*wpqr), atteso) << primo << " - " << secondo;
    }
}

}  // namespace
