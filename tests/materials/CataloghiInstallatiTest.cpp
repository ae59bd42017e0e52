// The catalogues shipped with the installation: they must load without a
// message, and every entry must carry what the welding rules read from it.
#include "support/ConNucleo.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/xml/XMLNode.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>

namespace {

class CataloghiInstallati : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        // What the first-run preparation copies: the installation's dati folder.
        const std::string sorgente = prova::cartellaEseguibile() + "/dati/anagrafiche";
        const std::string comando = "cp -r '" + sorgente + "' '" + dati() + "/'";
        ASSERT_EQ(std::system(comando.c_str()), 0);
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
    }

    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
};

TEST_F(CataloghiInstallati, ManifestCopiesTheCatalogueFolder) {
    const XMLNode manifesto = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/dati/GestoreCartellaDati.itsl", "Impostazioni");
    bool trovato = false;
    for (int i = 0; i < manifesto.nChildNode("fileDaSpostare"); ++i)
        if (manifesto.getChildNode("fileDaSpostare", i).getText() == "anagrafiche/") trovato = true;
    EXPECT_TRUE(trovato);
}

TEST_F(CataloghiInstallati, LoadWithoutMessagesAndListTheRequiredStandards) {
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    for (const char* nome : {"EN_10025-2", "EN_10025-3", "EN_10025-4", "EN_10025-6", "EN_10210",
                             "EN_10219", "EN_10088-2"})
        EXPECT_TRUE(contieneStringa(nome, anagrafiche->nomiAnagraficheMatBase)) << nome;
    for (const char* nome :
         {"EN_ISO_2560", "EN_ISO_14341", "EN_ISO_14171", "EN_ISO_17632", "EN_ISO_14343"})
        EXPECT_TRUE(contieneStringa(nome, anagrafiche->nomiAnagraficheMatApp)) << nome;
    EXPECT_EQ(anagrafiche->versioniAnagraficheMatBase.size(),
              anagrafiche->nomiAnagraficheMatBase.size());
    for (const auto& v : anagrafiche->versioniAnagraficheMatApp) EXPECT_EQ(v, "1.0");
}

TEST_F(CataloghiInstallati, BaseMaterialsCarryGroupAndYieldStrength) {
    const AnagraficaMatBase& b = *anagrafiche->anagraficaMatBase;
    ASSERT_GT(b.numeroMateriali(), 50);
    const auto& gruppi = tabelle->gruppi15608.codici();
    std::set<std::string> id(b.id.begin(), b.id.end());
    EXPECT_EQ(id.size(), b.id.size());
    for (int i = 0; i < b.numeroMateriali(); ++i) {
        EXPECT_NE(std::find(gruppi.begin(), gruppi.end(), b.getRelazioneCodice287(i)), gruppi.end())
            << b.descrizione(i);
        EXPECT_TRUE(eIntero(b.getResilienza(i)) && !b.getResilienza(i).empty()) << b.descrizione(i);
        EXPECT_FALSE(b.getNormaMateriale(i).empty());
    }
    const int s355 = b.indiceDi("MB_10025-2_S355J2");
    ASSERT_GE(s355, 0);
    EXPECT_EQ(b.descrizione(s355), "EN 10025-2 S355J2");
    EXPECT_EQ(b.getRelazioneCodice287(s355), "1.2");
    EXPECT_EQ(b.getResilienza(s355), "355");
}

// The group a structural steel falls in follows from its minimum yield
// strength; a grade filed in the wrong group would let a WPQR cover it
// wrongly. Stainless grades belong to the stainless standard only.
TEST_F(CataloghiInstallati, BaseMaterialGroupsAgreeWithTheirYieldStrength) {
    const struct {
        const char* gruppo;
        int reHOltre;  // R(eH) above this
        int reHFinoA;  // and not above this
    } limiti[] = {{"1.1", 0, 275},   {"1.2", 275, 360}, {"1.3", 360, 9999}, {"1.4", 0, 460},
                  {"2.1", 360, 460}, {"2.2", 460, 9999}, {"3.1", 360, 690}, {"3.2", 690, 9999}};
    const AnagraficaMatBase& b = *anagrafiche->anagraficaMatBase;
    for (int i = 0; i < b.numeroMateriali(); ++i) {
        const std::string gruppo = b.getRelazioneCodice287(i);
        const int reH = stringaInIntero(b.getResilienza(i));
        const bool inossidabile = gruppo[0] == '7' || gruppo[0] == '8' || gruppo.rfind("10.", 0) == 0;
        EXPECT_EQ(inossidabile, b.getNormaMateriale(i) == "EN 10088-2") << b.descrizione(i);
        for (const auto& l : limiti)
            if (gruppo == l.gruppo) {
                EXPECT_GT(reH, l.reHOltre) << b.descrizione(i);
                EXPECT_LE(reH, l.reHFinoA) << b.descrizione(i);
            }
    }
    // A few reference values of the thinnest product range, with what the
    // entry declares as fracture toughness.
    const struct {
        const char* id;
        const char* gruppo;
        const char* reH;
        const char* resRottura;
    } voci[] = {{"MB_10025-2_S235JR", "1.1", "235", "27 J a +20 \xB0" "C"},
                {"MB_10025-3_S460N", "1.3", "460", "40 J a -20 \xB0" "C"},
                {"MB_10025-4_S460M", "2.1", "460", "40 J a -20 \xB0" "C"},
                {"MB_10025-6_S690QL", "3.1", "690", "30 J a -40 \xB0" "C"},
                {"MB_10025-6_S960QL", "3.2", "960", "30 J a -40 \xB0" "C"},
                {"MB_10219_S355J2H", "1.2", "355", "27 J a -20 \xB0" "C"},
                {"MB_10088-2_1.4404", "8.1", "220", "100 J a temperatura ambiente"},
                {"MB_10088-2_1.4462", "10.1", "460", "100 J a temperatura ambiente"},
                {"MB_10088-2_1.4410", "10.2", "530", "100 J a temperatura ambiente"},
                {"MB_10088-2_1.4016", "7.1", "240", "npd"},
                {"MB_10088-2_1.4310", "8.1", "250", "npd"}};
    for (const auto& v : voci) {
        const int i = b.indiceDi(v.id);
        ASSERT_GE(i, 0) << v.id;
        EXPECT_EQ(b.getRelazioneCodice287(i), v.gruppo) << v.id;
        EXPECT_EQ(b.getResilienza(i), v.reH) << v.id;
        EXPECT_EQ(b.getResRottura(i), v.resRottura) << v.id;
    }
}

// What a position copies from its catalogue entry, and the declarations
// print as the fracture toughness, is the minimum impact energy (Charpy V,
// longitudinal) the grade's standard gives, as the quality in its name
// says: every structural grade and every stainless plate carries it. The
// grades for whose catalogued product the standard gives none (the
// ferritic stainless grades, and the austenitic 1.4310 and 1.4318,
// catalogued as the cold-rolled strip they are made as) declare no
// performance, "npd", as the declarations print it; they are named here,
// so that no grade is added without its toughness unnoticed.
TEST_F(CataloghiInstallati, BaseMaterialsDeclareTheImpactEnergyOfTheirQuality) {
    const std::map<std::string, std::string> perQualita = {
        {"JR", "27 J a +20 \xB0" "C"},  {"JRH", "27 J a +20 \xB0" "C"},  {"J0", "27 J a 0 \xB0" "C"},
        {"J0W", "27 J a 0 \xB0" "C"},   {"J0H", "27 J a 0 \xB0" "C"},    {"J2", "27 J a -20 \xB0" "C"},
        {"J2W", "27 J a -20 \xB0" "C"}, {"J2H", "27 J a -20 \xB0" "C"},  {"K2", "40 J a -20 \xB0" "C"},
        {"K2W", "40 J a -20 \xB0" "C"}, {"K2H", "40 J a -20 \xB0" "C"},  {"N", "40 J a -20 \xB0" "C"},
        {"NH", "40 J a -20 \xB0" "C"},  {"M", "40 J a -20 \xB0" "C"},    {"MH", "40 J a -20 \xB0" "C"},
        {"NL", "27 J a -50 \xB0" "C"},  {"NLH", "27 J a -50 \xB0" "C"},  {"ML", "27 J a -50 \xB0" "C"},
        {"MLH", "27 J a -50 \xB0" "C"}, {"Q", "30 J a -20 \xB0" "C"},    {"QL", "30 J a -40 \xB0" "C"},
        {"QL1", "30 J a -60 \xB0" "C"},
    };
    // Stainless steels: the plate's energy, or none.
    const std::set<std::string> senzaTenacita = {"MB_10088-2_1.4003", "MB_10088-2_1.4512", "MB_10088-2_1.4016",
                                                 "MB_10088-2_1.4509", "MB_10088-2_1.4310", "MB_10088-2_1.4318"};
    const AnagraficaMatBase& b = *anagrafiche->anagraficaMatBase;
    std::set<std::string> senza;
    int inox = 0;
    for (int i = 0; i < b.numeroMateriali(); ++i) {
        const std::string nome = b.getNomeMateriale(i);
        const std::string tenacita = b.getResRottura(i);
        if (tenacita == "npd") senza.insert(b.id[static_cast<std::size_t>(i)]);
        if (b.getNormaMateriale(i) == "EN 10088-2") {
            ++inox;
            if (tenacita != "npd") {
                EXPECT_EQ(tenacita, "100 J a temperatura ambiente") << b.descrizione(i);
            }
            // The ferritic grades (group 7) declare none.
            if (b.getRelazioneCodice287(i).rfind("7.", 0) == 0) {
                EXPECT_EQ(tenacita, "npd") << b.descrizione(i);
            }
            continue;
        }
        // The quality: what follows the yield strength in the name (S355J2H: J2H).
        const std::size_t qualita = nome.find_first_not_of("0123456789", 1);
        ASSERT_NE(qualita, std::string::npos) << b.descrizione(i);
        const auto attesa = perQualita.find(nome.substr(qualita));
        ASSERT_NE(attesa, perQualita.end()) << b.descrizione(i);
        EXPECT_EQ(tenacita, attesa->second) << b.descrizione(i);
    }
    EXPECT_GT(inox, 0);
    EXPECT_EQ(senza, senzaTenacita);
}

// EN ISO 9606-1 puts every filler of a standard in one group; the
// designation names the standard of its own file.
TEST_F(CataloghiInstallati, FillerGroupFollowsTheStandardOfItsFile) {
    const struct {
        const char* catalogo;
        const char* gruppo;
    } gruppi[] = {{"EN_ISO_2560", "FM1"},  {"EN_ISO_14341", "FM1"}, {"EN_ISO_636", "FM1"},
                  {"EN_ISO_14171", "FM1"}, {"EN_ISO_17632", "FM1"}, {"EN_ISO_16834", "FM2"},
                  {"EN_ISO_18275", "FM2"}, {"EN_ISO_14343", "FM5"}, {"EN_ISO_17633", "FM5"},
                  {"EN_ISO_3581", "FM5"}};
    for (const auto& g : gruppi) {
        const std::string nome = g.catalogo;
        const XMLNode radice = XMLNode::openFileHelper(
            anagrafiche->cartellaMatApp() + "/MaterialiDApporto" + nome + ".xml", "MaterialiDApporto");
        const std::string norma = "EN ISO " + nome.substr(7) + "-";
        ASSERT_GT(radice.nChildNode("materiale"), 0) << nome;
        for (int k = 0; k < radice.nChildNode("materiale"); ++k) {
            const XMLNode voce = radice.getChildNode("materiale", k);
            EXPECT_EQ(voce.getAttribute("relazioneGruppo9606"), g.gruppo) << voce.getAttribute("nomeFilo");
            EXPECT_EQ(voce.getAttribute("nomeFilo").rfind(norma, 0), 0u) << voce.getAttribute("nomeFilo");
        }
    }
    EXPECT_EQ(anagrafiche->nomiAnagraficheMatApp.size(), std::size(gruppi));
}

TEST_F(CataloghiInstallati, FillersWriteTheirGroupExplicitly) {
    const AnagraficaMatApp& a = *anagrafiche->anagraficaMatApp;
    ASSERT_GT(a.numeroMateriali(), 50);
    std::set<std::string> id(a.id.begin(), a.id.end());
    EXPECT_EQ(id.size(), a.id.size());
    const auto& tipi = tabelle->tipiApporto.codici();
    const auto& gruppiFM = tabelle->gruppiFM.codici();
    for (int i = 0; i < a.numeroMateriali(); ++i) {
        EXPECT_NE(std::find(tipi.begin(), tipi.end(), a.getRelazioneCodice287(i)), tipi.end())
            << a.getNomeFilo(i);
        EXPECT_NE(std::find(gruppiFM.begin(), gruppiFM.end(), a.getGruppoFM(i)), gruppiFM.end());
    }
    // Written in the file, not derived from the catalogue's name.
    for (const auto& nome : anagrafiche->nomiAnagraficheMatApp) {
        const XMLNode radice = XMLNode::openFileHelper(
            anagrafiche->cartellaMatApp() + "/MaterialiDApporto" + nome + ".xml", "MaterialiDApporto");
        for (int k = 0; k < radice.nChildNode("materiale"); ++k)
            EXPECT_TRUE(radice.getChildNode("materiale", k).isAttributeSet("relazioneGruppo9606"));
    }
    EXPECT_EQ(a.getGruppoFM(a.indiceDiNomeFilo("EN ISO 14343-A G 19 12 3 L Si")), "FM5");
    EXPECT_EQ(a.getGruppoFM(a.indiceDiNomeFilo("EN ISO 2560-A E 42 2 B 32 H5")), "FM1");
}

}  // namespace
