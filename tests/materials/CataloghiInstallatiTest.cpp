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
