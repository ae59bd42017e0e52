// The job record as far as its marks need it: defaults, folders and the year
// that names its folder.

#include "jobs/ConCommessa.h"

#include <unistd.h>

namespace {

class CommessaTest : public prova::ConCommessa {};

TEST_F(CommessaTest, UnaCommessaNuovaEILeSueCartelle) {
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    // The year folder of a new job is made with it.
    ASSERT_EQ(rmdir((archivio() + "/" + anno).c_str()), 0);
    Commessa c(nullptr);
    EXPECT_TRUE(prova::esiste(archivio() + "/" + anno));

    EXPECT_EQ(c.getId(), "");
    EXPECT_EQ(c.getNome(), "COMMESSA");
    EXPECT_TRUE(c.getUso1090());
    EXPECT_EQ(c.getClasseEsecuzione(), 2);
    EXPECT_EQ(c.getStato(), 0);
    EXPECT_EQ(c.getDataInizio(), -1);
    EXPECT_EQ(c.getDataFinePrevista(), -1);
    EXPECT_EQ(c.getDataFineEffettiva(), -1);
    EXPECT_TRUE(c.salvata);
    EXPECT_EQ(c.marche->dimensione(), 0u);
    EXPECT_EQ(c.marche->getCommessa(), &c);
    const std::string report = cartellaReport->percorsoCartella;
    EXPECT_EQ(c.cartellaReport, report + "/NuovaCommessa/");
    EXPECT_EQ(c.cartellaTmp, report + "/NuovaCommessa/tmp/");
    EXPECT_TRUE(prova::esiste(c.cartellaTmp));

    c.setId("2014_3");
    c.impostaCartelle();
    EXPECT_EQ(c.cartellaReport, report + "/2014_3/");
    EXPECT_EQ(c.cartellaTmp, report + "/2014_3/tmp/");
    EXPECT_TRUE(prova::esiste(c.cartellaTmp));
    // An Id that is no plain name never becomes a path.
    c.setId("../fuori");
    c.impostaCartelle();
    EXPECT_EQ(c.cartellaReport, report + "/NuovaCommessa/");
    EXPECT_FALSE(prova::esiste(report + "/../fuori"));
}

TEST_F(CommessaTest, AnnoDellaCommessa) {
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    const struct {
        const char* id;
        const char* inizio;
        std::string atteso;
    } casi[] = {
        {"", "", anno},
        {"", "31/12/2013", "2013"},
        {"2014_3", "02/01/2015", "2015"},
        // Saved without a start date: its Id keeps it in its year's folder
        // after New Year.
        {"2013_5", "", "2013"},
        {"2013_x", "", anno},
        {"201", "", anno},
        {"../x_1", "", anno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.id) + " " + c.inizio);
        const auto commessa = apriCommessa(c.id, c.inizio);
        EXPECT_EQ(commessa->getAnno(), c.atteso);
        EXPECT_EQ(commessa->getCartellaRelativa(), c.atteso + "/" + c.id);
    }
}

}  // namespace
