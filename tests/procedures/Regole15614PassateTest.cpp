// The passes of a WPQR against those of a WPS (current, process, filler and
// the +/-25 % heat-input rule), the process of a joint, and the lists of
// processes, currents, gases and fillers that the range report prints.

#include "support/ConNucleo.h"

#include "materials/AnagraficaMatApp.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "procedures/regole15614.h"
#include "welding/ParametriSaldatura.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One pass in short form. The tables fill it by position, so the order of the fields matters:
// {"135", "", "", "1.0"} sets process and heat input. Fields left off at the end stay empty, which
// lets a row stop at the last value it needs.
struct DatiPassata {
    std::string tecnologia;
    std::string tipo = "";
    std::string corrente = "";
    // Heat input as typed, either one number such as "1.2" or a pair such as "0.4-0.8". Some rows
    // use unreadable text on purpose.
    std::string apporto = "";
    // The Id of a stock filler as riempitivo answers it, not the catalogue entry behind it.
    std::string matApp = "";
    std::string gas = "";
};

// Fills a WPQR and a WPS with short pass lists and puts them to the pass rules. Fillers and gases
// take one step more: they are created in the stock lists that the core points to, and the passes
// carry just their Ids. The lists and the catalogue must therefore be in the core before a rule
// resolves an Id. A test can replace the passes repeatedly while the stock it created stays.
class Regole15614PassateTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        // No dati folder and no XML service: catalogues and lists start empty.
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        // Here and for the two lists below the core borrows a pointer and the fixture keeps
        // ownership.
        core.gestoreAnagrafiche = anagrafiche.get();
        listaMatApp = std::make_unique<ListaMatApp>(&core);
        core.listaMatApp = listaMatApp.get();
        listaGas = std::make_unique<ListaGas>(&core);
        core.listaGas = listaGas.get();
        wps = std::make_unique<WPS>(nullptr);
        wpqr = std::make_unique<WPQR>(nullptr);
    }

    // Returns a heap object that the caller has to take over; both callers hand it straight to the
    // pass list of their document.
    static Passata* nuova(const DatiPassata& dati, const std::string& nome) {
        auto* passata = new Passata();
        passata->nome = nome;
        passata->tecnologia287 = dati.tecnologia;
        passata->tipo = dati.tipo;
        passata->tipoCorrente = dati.corrente;
        passata->appTermico = dati.apporto;
        passata->id_matApp = dati.matApp;
        passata->id_gas = dati.gas;
        return passata;
    }

    // Replaces the passes instead of adding to them, so a row in a loop never sees those of the
    // row before.
    void passateWps(const std::vector<DatiPassata>& dati) {
        wps->passate.clear();
        // The size is read before the new pass goes in, so names count from "1". They are not mere
        // labels: testoApportoTermico prints them, as in "passata 1 con 135".
        for (const auto& d : dati)
            wps->passate.emplace_back(nuova(d, std::to_string(wps->passate.size() + 1)));
    }

    // The same replacement on the WPQR side. The two documents are filled separately, so a test
    // may set one once and vary the other.
    void passateWpqr(const std::vector<DatiPassata>& dati) {
        wpqr->passate.clear();
        for (const auto& d : dati)
            wpqr->passate.emplace_back(nuova(d, std::to_string(wpqr->passate.size() + 1)));
    }

    // A stock filler of a catalogue kind; answers its Id.
    std::string riempitivo(const std::string& voceCatalogo) {
        // The new item belongs to the stock list; the pointer is used here just to fill it in. Two
        // calls with "A1" make two stock items that share one catalogue entry.
        MatApp* materiale = listaMatApp->nuovoMatApp();
        // The entry need not exist in the catalogue. The coverage tests never add one and compare
        // the entry names alone, while the printed text needs a real entry for the wire name.
        materiale->id_MA_mediatore = voceCatalogo;
        return materiale->getId();
    }

    // Adds one catalogue row, pushing the columns together so that they keep the same index.
    // nomeFilo is the column that shows up in the printed text.
    void voceCatalogoApporto(const std::string& id, const std::string& nomeFilo) {
        AnagraficaMatApp& catalogo = *anagrafiche->anagraficaMatApp;
        catalogo.id.push_back(id);
        catalogo.nomeFilo.push_back(nomeFilo);
        catalogo.gruppoFM.push_back("FM1");
        catalogo.relazioneCodice287.push_back("1");
    }

    // Creates a gas in the stock list and answers its Id. The class gets its standard's prefix
    // here, so "I1" is stored, and later printed, as "EN ISO 14175 I1".
    std::string gas(const std::string& nome, const std::string& classe) {
        Gas* nuovo = listaGas->nuovoGas();
        nuovo->nome = nome;
        nuovo->classificazione14175 = "EN ISO 14175 " + classe;
        return nuovo->getId();
    }

    regole15614 regole;
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
    std::unique_ptr<ListaMatApp> listaMatApp;
    std::unique_ptr<ListaGas> listaGas;
    std::unique_ptr<WPS> wps;
    std::unique_ptr<WPQR> wpqr;
};

// With no WPS pass there is nothing to refuse. The four checks pass against an empty WPQR, and two
// of them are repeated once the WPQR has a pass.
TEST_F(Regole15614PassateTest, WpsSenzaPassateECopertaDaOgniWpqr) {
    EXPECT_TRUE(regole.coperturaTipoCorrente(*wps, *wpqr));
    EXPECT_TRUE(regole.coperturaProcessi(*wps, *wpqr));
    EXPECT_TRUE(regole.coperturaMaterialeApporto(*wps, *wpqr));
    EXPECT_TRUE(regole.coperturaApportoTermico(*wps, *wpqr));
    passateWpqr({{"135", "MA", "DC+", "1.0"}});
    EXPECT_TRUE(regole.coperturaTipoCorrente(*wps, *wpqr));
    EXPECT_TRUE(regole.coperturaApportoTermico(*wps, *wpqr));
}

// The two checks look across the test's passes independently. 111 with DC+ is covered though the
// test ran 111 with AC, because another pass had DC+. The process counts together with its type:
// 135 MU fails where 135 MA was tested.
TEST_F(Regole15614PassateTest, CorrenteEProcessiPassataPerPassata) {
    passateWpqr({{"135", "MA", "DC+"}, {"111", "MA", "AC"}});
    struct Caso {
        std::vector<DatiPassata> wps;
        bool corrente;
        bool processi;
    };
    // A current left empty on the WPS is not treated as unspecified: it matches neither DC+ nor AC
    // and fails.
    const std::vector<Caso> casi = {
        {{{"135", "MA", "DC+"}}, true, true},
        {{{"111", "MA", "DC+"}, {"135", "MA", "AC"}}, true, true},
        {{{"135", "MA", "DC-"}}, false, true},
        {{{"135", "MU", "AC"}}, true, false},
        {{{"135", "MA", ""}}, false, true},
        {{{"141", "MA", "DC+"}}, true, false},
    };
    for (const auto& c : casi) {
        passateWps(c.wps);
        EXPECT_EQ(regole.coperturaTipoCorrente(*wps, *wpqr), c.corrente) << c.wps[0].tecnologia;
        EXPECT_EQ(regole.coperturaProcessi(*wps, *wpqr), c.processi) << c.wps[0].tecnologia;
    }
}

// Fillers match by process and catalogue entry, not by stock Id: altroFiloA1 passes where filoA1
// was tested, and filoB2 does not.
TEST_F(Regole15614PassateTest, ApportoConfrontatoPerVoceDiCatalogo) {
    const std::string filoA1 = riempitivo("A1");
    const std::string altroFiloA1 = riempitivo("A1");
    const std::string filoB2 = riempitivo("B2");
    const std::string eliminato = riempitivo("A1");
    // Removed from stock before use, though its Id stays in the rows below. With no entry left to
    // find it counts like no filler, so it matches the 111 pass tested without one and fails
    // against 135, which had A1.
    listaMatApp->rimuoviPerId(eliminato);

    passateWpqr({{"135", "", "", "", filoA1}, {"111", "", "", "", ""}});
    struct Caso {
        DatiPassata wps;
        bool coperto;
    };
    const std::vector<Caso> casi = {
        {{"135", "", "", "", filoA1}, true},
        {{"135", "", "", "", altroFiloA1}, true},
        {{"135", "", "", "", filoB2}, false},
        {{"111", "", "", "", filoA1}, false},
        {{"111", "", "", "", ""}, true},
        // A filler no longer in stock has no catalogue entry to compare.
        {{"111", "", "", "", eliminato}, true},
        {{"135", "", "", "", eliminato}, false},
        {{"141", "", "", "", ""}, false},
    };
    for (const auto& c : casi) {
        passateWps({c.wps});
        EXPECT_EQ(regole.coperturaMaterialeApporto(*wps, *wpqr), c.coperto)
            << c.wps.tecnologia << " filler '" << c.wps.matApp << "'";
    }
}

// Several passes on both sides: every WPS pass looks for its filler among all
// the test's passes of its process, not only the first of them.
TEST_F(Regole15614PassateTest, ApportoCercatoTraTutteLePassateDelProcesso) {
    const std::string filoA1 = riempitivo("A1");
    const std::string altroFiloA1 = riempitivo("A1");
    const std::string filoB2 = riempitivo("B2");
    const std::string filoC3 = riempitivo("C3");
    passateWpqr({{"135", "", "", "", filoA1}, {"111", "", "", "", ""}, {"135", "", "", "", filoB2}});
    struct Caso {
        std::vector<DatiPassata> wps;
        bool coperto;
    };
    // B2 is found only in the third test pass, and two WPS passes may both rely on it. A1 under
    // 111 fails although 135 had it, so the process must agree. One unmatched pass, as with C3,
    // fails the whole WPS.
    const std::vector<Caso> casi = {
        {{{"135", "", "", "", filoB2}, {"135", "", "", "", altroFiloA1}, {"111", "", "", "", ""}},
         true},
        {{{"135", "", "", "", filoB2}, {"135", "", "", "", filoB2}}, true},
        {{{"135", "", "", "", filoB2}, {"111", "", "", "", filoA1}}, false},
        {{{"135", "", "", "", filoA1}, {"135", "", "", "", filoC3}}, false},
    };
    // The case index goes into the message because the rows share the same processes and could not
    // be told apart by them.
    for (std::size_t i = 0; i < casi.size(); ++i) {
        passateWps(casi[i].wps);
        EXPECT_EQ(regole.coperturaMaterialeApporto(*wps, *wpqr), casi[i].coperto) << "case " << i;
    }
}

// A joint without a process is open and passes even with no test passes. Once it names one, a
// single matching pass is enough, wherever it stands.
TEST_F(Regole15614PassateTest, ProcessoDelGiunto) {
    ParametriSaldatura giunto;
    EXPECT_TRUE(regole.coperturaProcessoGiunto(giunto, *wpqr));
    giunto.tecnologia = "135";
    EXPECT_FALSE(regole.coperturaProcessoGiunto(giunto, *wpqr));  // no passes
    passateWpqr({{"136"}, {"136"}});
    EXPECT_FALSE(regole.coperturaProcessoGiunto(giunto, *wpqr));
    passateWpqr({{"136"}, {"135"}});
    EXPECT_TRUE(regole.coperturaProcessoGiunto(giunto, *wpqr));
}

// The range is printed in the WPQR document: its numbers with the decimal
// comma, the pass's own heat input (read with the point) as it is.
TEST_F(Regole15614PassateTest, TestoApportoTermico) {
    // No passes give an empty string, not a range of zeros.
    EXPECT_EQ(regole.testoApportoTermico(*wpqr), "");
    // The ends are 0.75 times the lower and 1.25 times the upper value, with at most two decimals:
    // 0.4-0.8 gives 0,3-1, and 0.65-0.98 gives 0.4875 and 1.225, printed 0,49-1,23. A missing
    // upper number, as in "0.5-", leaves the lower end at 0 and takes 0.5 as the upper, hence
    // 0.625 printed as 0,63. Empty or unreadable text prints 0-0.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"0.4-0.8", "0,3-1"},   {"1.2", "0,9-1,5"}, {"", "0-0"},     {"abc", "0-0"},
        {"0.5-", "0-0,63"},     {"1-2-3", "0-0"},   {"0.65-0.98", "0,49-1,23"},
    };
    for (const auto& [apporto, intervallo] : casi) {
        passateWpqr({{"135", "", "", apporto}});
        EXPECT_EQ(regole.testoApportoTermico(*wpqr),
                  "passata 1 con 135: " + intervallo + "kJ/mm;\xA7")
            << apporto;
    }
    // Each entry closes with a semicolon and 0xA7, and "lb" joins the next one on, so the last
    // entry has no "lb".
    passateWpqr({{"135", "", "", "0.4-0.8"}, {"111", "", "", "1.2"}});
    EXPECT_EQ(regole.testoApportoTermico(*wpqr),
              "passata 1 con 135: 0,3-1kJ/mm;\xA7lbpassata 2 con 111: 0,9-1,5kJ/mm;\xA7");
}

// A WPS pass must lie wholly within the range of one test pass of its process, ends included. For
// 1.0 that is 0.75 to 1.25, so 0.74 and 1.26 fail. A WPS pass without heat input needs only its
// process to be tested, and a test value that is empty or unreadable sets no limit.
TEST_F(Regole15614PassateTest, CoperturaApportoTermicoPiuOMeno25PerCento) {
    struct Caso {
        std::vector<DatiPassata> wpqr;
        std::vector<DatiPassata> wps;
        bool coperto;
    };
    const std::vector<DatiPassata> uno = {{"135", "", "", "1.0"}};
    // Ranges 0.75-1.25 and 1.5-2.5 with a gap between them. They are not merged: 1.2-1.6 and
    // 0.8-2.4 fail, though their ends fall inside one range or the other. Separate passes may use
    // different ranges.
    const std::vector<DatiPassata> unoEDue = {{"135", "", "", "1.0"}, {"135", "", "", "2.0"}};
    const std::vector<Caso> casi = {
        {uno, {{"135", "", "", "0.75"}}, true},
        {uno, {{"135", "", "", "1.25"}}, true},
        {uno, {{"135", "", "", "0.8-1.2"}}, true},
        {uno, {{"135", "", "", "0.74"}}, false},
        {uno, {{"135", "", "", "1.26"}}, false},
        {uno, {{"135", "", "", "0.8-1.3"}}, false},
        {uno, {{"135", "", "", ""}}, true},
        {uno, {{"111", "", "", ""}}, false},
        {{{"135", "", "", ""}}, {{"135", "", "", "5"}}, true},
        {{{"135", "", "", "abc"}}, {{"135", "", "", "0.1"}}, true},
        {unoEDue, {{"135", "", "", "2.4"}}, true},
        {unoEDue, {{"135", "", "", "0.8"}}, true},
        {unoEDue, {{"135", "", "", "0.8"}, {"135", "", "", "2.4"}}, true},
        {unoEDue, {{"135", "", "", "2.6"}}, false},
        {unoEDue, {{"135", "", "", "1.6-2.4"}}, true},
        {unoEDue, {{"135", "", "", "1.2-1.6"}}, false},
        {unoEDue, {{"135", "", "", "0.8-2.4"}}, false},
    };
    for (const auto& c : casi) {
        passateWpqr(c.wpqr);
        passateWps(c.wps);
        EXPECT_EQ(regole.coperturaApportoTermico(*wps, *wpqr), c.coperto)
            << "WPQR " << c.wpqr[0].apporto << " WPS " << c.wps.back().tecnologia << " "
            << c.wps.back().apporto;
    }
}

// The four list texts also stay empty without passes, with no number or break mark.
TEST_F(Regole15614PassateTest, TestiDelleSenzaPassateSonoVuoti) {
    EXPECT_EQ(regole.testoProcessi(*wpqr), "");
    EXPECT_EQ(regole.testoCorrente(*wpqr), "");
    EXPECT_EQ(regole.testoGas(*wpqr), "");
    EXPECT_EQ(regole.testoMaterialeApporto(*wpqr), "");
}

// Repeats are dropped: the third pass has the process and type of the first and adds only its
// current, B.
TEST_F(Regole15614PassateTest, TestoProcessiECorrente) {
    passateWpqr({{"135", "X", "A"}, {"135", "Y", "A"}, {"135", "X", "B"}});
    EXPECT_EQ(regole.testoProcessi(*wpqr), "1) 135( X );\xA7lb" "2) 135( Y );\xA7");
    EXPECT_EQ(regole.testoCorrente(*wpqr), "A;\xA7lbB;\xA7");
    // Empty values are still listed. A pass without process or type takes number 1, and the two
    // empty currents shrink to one empty entry.
    passateWpqr({{"", "", ""}, {"111", "", ""}});
    EXPECT_EQ(regole.testoProcessi(*wpqr), "1) (  );\xA7lb" "2) 111(  );\xA7");
    EXPECT_EQ(regole.testoCorrente(*wpqr), ";\xA7");
}

TEST_F(Regole15614PassateTest, TestoGasNumeratoConLacune) {
    // The expected texts contain this translated word, so the test stops here if the translation
    // is not the one assumed.
    ASSERT_EQ(traduci("CLASSIF"), "Classificazione");
    const std::string argon = gas("Argon", "I1");
    const std::string miscela = gas("Miscela", "M21");
    // Three passes give one line: the second has no gas and the third repeats the first.
    passateWpqr({{"141", "", "", "", "", argon}, {"111"}, {"141", "", "", "", "", argon}});
    EXPECT_EQ(regole.testoGas(*wpqr), "1) Argon; Classificazione EN ISO 14175 I1;\xA7");

    passateWpqr({{"141", "", "", "", "", argon}, {"135", "", "", "", "", miscela}});
    // Removed while pass 1 still refers to it. The gas can no longer be printed but its number is
    // not reused, so the mixture stays at 2.
    listaGas->rimuoviPerId(argon);
    EXPECT_EQ(regole.testoGas(*wpqr), "2) Miscela; Classificazione EN ISO 14175 M21;\xA7");
}

// Prints the wire name found by way of stock item and catalogue entry. Two stock items of the same
// entry print once, and a pass without filler prints nothing.
TEST_F(Regole15614PassateTest, TestoMaterialeApportoPerVoceDiCatalogo) {
    voceCatalogoApporto("A1", "G3Si1");
    voceCatalogoApporto("B2", "ER70S-6");
    const std::string filoA1 = riempitivo("A1");
    const std::string altroFiloA1 = riempitivo("A1");
    const std::string filoB2 = riempitivo("B2");
    const std::string senzaVoce = riempitivo("Z9");

    passateWpqr({{"135", "", "", "", filoA1}, {"135", "", "", "", altroFiloA1}, {"111"}});
    EXPECT_EQ(regole.testoMaterialeApporto(*wpqr), "1) G3Si1");
    passateWpqr({{"135", "", "", "", filoA1}, {"111", "", "", "", filoB2}});
    EXPECT_EQ(regole.testoMaterialeApporto(*wpqr), "1) G3Si1; 2) ER70S-6");
    // The first pass has a stock item whose entry "Z9" is not in the catalogue; the third has an
    // Id typed by hand, not one from riempitivo. Neither prints, yet the first still uses up
    // number 1.
    passateWpqr({{"135", "", "", "", senzaVoce}, {"111", "", "", "", filoB2}, {"111", "", "", "", "99"}});
    EXPECT_EQ(regole.testoMaterialeApporto(*wpqr), "2) ER70S-6");
}

}  // namespace
