/*
 * Checks how gestoreAnagrafiche fills its two catalogues, base and filler materials, from XML
 * files below the data folder. The constructor does the reading, so a test that needs files writes
 * them through scriviCatalogo first and builds the manager afterwards. Names and versions run
 * parallel with one entry per file, while the lists inside the two catalogue objects run parallel
 * with one entry per material, gathered across files. The fixture's messaggi queue shows which
 * errors reached the user.
 */
#include "support/ConNucleo.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"

namespace {

class Anagrafiche : public prova::ConNucleo {
protected:
    std::string cartellaApp() const { return dati() + "/anagrafiche/MaterialiDApporto"; }
    std::string cartellaBase() const { return dati() + "/anagrafiche/MaterialiBase"; }

    // The folder is whatever stands before the last slash, so percorso must contain one; a
    // catalogue in a subfolder needs no extra call.
    void scriviCatalogo(const std::string& percorso, const std::string& corpo) {
        creaCartelle(percorso.substr(0, percorso.rfind('/')));
        prova::scriviFile(percorso, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + corpo);
    }
};

TEST_F(Anagrafiche, NoCatalogueFolderGivesEmptyCataloguesSilently) {
    gestoreAnagrafiche g(&core);
    EXPECT_TRUE(g.nomiAnagraficheMatBase.empty());
    EXPECT_TRUE(g.nomiAnagraficheMatApp.empty());
    EXPECT_TRUE(g.versioniAnagraficheMatBase.empty());
    EXPECT_TRUE(g.versioniAnagraficheMatApp.empty());
    EXPECT_EQ(g.anagraficaMatBase->numeroMateriali(), 0);
    EXPECT_EQ(g.anagraficaMatApp->numeroMateriali(), 0);
    EXPECT_EQ(g.anagraficaMatBase->indiceDi("MB1_1"), -1);
    EXPECT_EQ(g.anagraficaMatApp->indiceDiNomeFilo("G3Si1"), -1);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(Anagrafiche, EntriesAddedAfterALookupAreFoundAndTheLastStillWins) {
    gestoreAnagrafiche g(&core);
    AnagraficaMatBase& b = *g.anagraficaMatBase;
    AnagraficaMatApp& a = *g.anagraficaMatApp;
    // These lookups run while the lists are empty: an index built now and not refreshed would miss
    // what is pushed below.
    EXPECT_EQ(b.indiceDi("X"), -1);
    EXPECT_EQ(a.indiceDi("X"), -1);
    // X lands at 0 and 2 and Y at 1, so the last X is at 2.
    for (const char* id : {"X", "Y", "X"}) {
        b.id.push_back(id);
        a.id.push_back(id);
    }
    EXPECT_EQ(b.indiceDi("X"), 2);
    EXPECT_EQ(a.indiceDi("X"), 2);
    EXPECT_EQ(b.indiceDi("Y"), 1);
    a.id.push_back("Y");
    EXPECT_EQ(a.indiceDi("Y"), 3);
    EXPECT_EQ(a.indiceDi("x"), -1);
}

TEST_F(Anagrafiche, WithoutADatiFolderNothingIsReadFromTheRootOfTheFileSystem) {
    // With no base folder the names must stay empty, because an empty base joined to
    // "/anagrafiche/..." would be an absolute path.
    core.gestoreCartellaDati = nullptr;
    gestoreAnagrafiche g(&core);
    EXPECT_EQ(g.cartellaMatBase(), "");
    EXPECT_EQ(g.cartellaMatApp(), "");
    EXPECT_TRUE(g.nomiAnagraficheMatBase.empty());
    EXPECT_TRUE(g.nomiAnagraficheMatApp.empty());
}

TEST_F(Anagrafiche, FilesAreFoundRecursivelyInListingOrderWithNamesAndVersions) {
    // The listing is sorted by name ignoring case: the subfolder "a" comes
    // first and is entered where it falls; ".XML" is not a catalogue.
    scriviCatalogo(cartellaBase() + "/MaterialiBaseZ_ultimo.xml",
                   "<MaterialiBase versioneDati=\"3.2\">"
                   "<materiale id=\"Z1\" relazioneCodice287=\"8.1\" normaMateriale=\"EN 10088-2\""
                   " nomeMateriale=\"1.4301\" resRottura=\"520-720\" resilienza=\"210\"/>"
                   "</MaterialiBase>");
    // The root has no versioneDati, so its version reads as 1.0. S2 has no normaMateriale and must
    // still add an empty string to that list, or Z1 would no longer sit at 2 everywhere.
    scriviCatalogo(cartellaBase() + "/a/MaterialiBaseEN_10025.xml",
                   "<MaterialiBase>"
                   "<materiale id=\"S1\" relazioneCodice287=\"1.1\" normaMateriale=\"EN 10025-2\""
                   " nomeMateriale=\"S235JR\" resRottura=\"360-510\" resilienza=\"235\"/>"
                   "<materiale id=\"S2\" relazioneCodice287=\"1.2\""
                   " nomeMateriale=\"S355J2\" resRottura=\"470-630\" resilienza=\"355\"/>"
                   "</MaterialiBase>");
    scriviCatalogo(cartellaBase() + "/MaterialiBaseEN_10025.XML", "<MaterialiBase/>");
    // Nothing follows the prefix, so this catalogue is listed under an empty name with version 2
    // and adds no material.
    scriviCatalogo(cartellaBase() + "/MaterialiBase.xml", "<MaterialiBase versioneDati=\"2\"/>");

    gestoreAnagrafiche g(&core);
    const AnagraficaMatBase& b = *g.anagraficaMatBase;
    EXPECT_EQ(g.nomiAnagraficheMatBase,
              (std::vector<std::string>{"EN_10025", "", "Z_ultimo"}));
    EXPECT_EQ(g.versioniAnagraficheMatBase, (std::vector<std::string>{"1.0", "2", "3.2"}));
    ASSERT_EQ(b.numeroMateriali(), 3);
    // Parallel lists: entry i is the same material in every list.
    EXPECT_EQ(b.id, (std::vector<std::string>{"S1", "S2", "Z1"}));
    EXPECT_EQ(b.nomeMateriale, (std::vector<std::string>{"S235JR", "S355J2", "1.4301"}));
    EXPECT_EQ(b.normaMateriale, (std::vector<std::string>{"EN 10025-2", "", "EN 10088-2"}));
    EXPECT_EQ(b.relazioneCodice287, (std::vector<std::string>{"1.1", "1.2", "8.1"}));
    EXPECT_EQ(b.resRottura, (std::vector<std::string>{"360-510", "470-630", "520-720"}));
    EXPECT_EQ(b.resilienza, (std::vector<std::string>{"235", "355", "210"}));
    EXPECT_EQ(b.descrizione(0), "EN 10025-2 S235JR");
    EXPECT_EQ(b.indiceDi("Z1"), 2);
    // An index past the three entries gives an empty string.
    EXPECT_EQ(b.getResilienza(7), "");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(Anagrafiche, FillerGroupFromAttributeOrFromCatalogueName) {
    // A keeps the group it names and B takes the one derived from the catalogue name. C lacks
    // nomeFilo and the last entry lacks id, so both are left out. B also shows that attribute
    // names are matched ignoring case.
    const std::string voci =
        "<materiale id=\"A\" relazioneCodice287=\"S\" relazioneGruppo9606=\"FM3\" nomeFilo=\"con\"/>"
        "<materiale Id=\"B\" relazioneCodice287=\"S\" NOMEFILO=\"senza\"/>"
        "<materiale id=\"C\" relazioneCodice287=\"S\" relazioneGruppo9606=\"FM1\"/>"
        "<materiale relazioneCodice287=\"S\" nomeFilo=\"senza id\"/>";
    const struct {
        const char* nome;
        const char* gruppoDerivato;
    } casi[] = {{"EN_14343", "FM5"}, {"EN_16834", "FM2"}, {"EN_440", "FM1"}, {"EN_17633", "FM5"}};
    for (const auto& c : casi)
        scriviCatalogo(cartellaApp() + "/MaterialiDApporto" + c.nome + ".xml",
                       "<MaterialiDApporto versioneDati=\"1.4\">" + voci + "</MaterialiDApporto>");

    gestoreAnagrafiche g(&core);
    const AnagraficaMatApp& a = *g.anagraficaMatApp;
    // Listing order: EN_14343, EN_16834, EN_17633, EN_440.
    EXPECT_EQ(g.nomiAnagraficheMatApp,
              (std::vector<std::string>{"EN_14343", "EN_16834", "EN_17633", "EN_440"}));
    EXPECT_EQ(g.versioniAnagraficheMatApp, std::vector<std::string>(4, "1.4"));
    // Two of the four entries survive in each of four files: A at the even positions, B at the odd
    // ones.
    ASSERT_EQ(a.numeroMateriali(), 8);
    EXPECT_EQ(a.gruppoFM,
              (std::vector<std::string>{"FM3", "FM5", "FM3", "FM2", "FM3", "FM5", "FM3", "FM1"}));
    EXPECT_EQ(a.getNomeFilo(1), "senza");
    EXPECT_EQ(a.getId(1), "B");
    // Exact lookups, the entry loaded last among equals.
    EXPECT_EQ(a.indiceDi("A"), 6);
    EXPECT_EQ(a.indiceDi("a"), -1);
    EXPECT_EQ(a.indiceDiNomeFilo("senza"), 7);
    EXPECT_EQ(a.indiceDiNomeFilo("senza id"), -1);
    EXPECT_EQ(a.getRelazioneCodice287(0), "S");
}

TEST_F(Anagrafiche, DamagedFileIsReportedListedWithDefaultVersionAndSkipped) {
    // Cut off inside a tag, and sorted before EN_2 to show that reading goes on with the next
    // file.
    scriviCatalogo(cartellaApp() + "/MaterialiDApportoEN_1.xml", "<MaterialiDApporto><materiale");
    scriviCatalogo(cartellaApp() + "/MaterialiDApportoEN_2.xml",
                   "<MaterialiDApporto versioneDati=\"5\">"
                   "<materiale id=\"X\" relazioneCodice287=\"B\" nomeFilo=\"E 42 2 B\"/>"
                   "</MaterialiDApporto>");
    const std::string danneggiato = prova::leggiFile(cartellaApp() + "/MaterialiDApportoEN_1.xml");

    gestoreAnagrafiche g(&core);
    EXPECT_EQ(g.nomiAnagraficheMatApp, (std::vector<std::string>{"EN_1", "EN_2"}));
    // The damaged file keeps its place in both lists, so names and versions stay parallel.
    EXPECT_EQ(g.versioniAnagraficheMatApp, (std::vector<std::string>{"1.0", "5"}));
    EXPECT_EQ(g.anagraficaMatApp->id, std::vector<std::string>{"X"});
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTitolo(0), "Errore");
    EXPECT_NE(messaggi.getTesto(0).find("MaterialiDApportoEN_1.xml"), std::string::npos);
    // Loading must leave the damaged file byte for byte as it was.
    EXPECT_EQ(prova::leggiFile(cartellaApp() + "/MaterialiDApportoEN_1.xml"), danneggiato);
}

TEST_F(Anagrafiche, CatalogueNamesAreCutFromTheFileNameOnly) {
    // The number is the length of the prefix to cut. The folder here has the prefix as its name,
    // so cutting at the first match in the path would give the wrong piece.
    EXPECT_EQ(gestoreAnagrafiche::nomeCatalogo("/x/MaterialiDApporto/sub/MaterialiDApportoEN_14343.xml", 17),
              "EN_14343");
    EXPECT_EQ(gestoreAnagrafiche::nomeCatalogo("/x/MaterialiBaseEN_10025-2.xml", 13), "EN_10025-2");
    EXPECT_EQ(gestoreAnagrafiche::nomeCatalogo("/x/MaterialiBase.xml", 13), "");
    // The file name is shorter than the 13 characters to cut, and the result is empty.
    EXPECT_EQ(gestoreAnagrafiche::nomeCatalogo("/x/a.xml", 13), "");
}

}  // namespace
