// A welder's recent joints, read from the saved joint files of the archive:
// which years' files are read, which elements are taken, what each joint
// carries, and one walk serving several welders.

#include "support/ConNucleoAvviato.h"

#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/giuntiRecenti.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

std::time_t mezzogiorno(int g, int m, int a) {
    std::tm tm{};
    tm.tm_mday = g;
    tm.tm_mon = m - 1;
    tm.tm_year = a - 1900;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class GiuntiRecenti : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        archivio = t->gestoreXML->getCartellaArchivio();
        saldatore = t->listaDipendenti->nuovoDipendente();
        saldatore->setId("5");
        wps = t->listaWPS->nuovaWPS();
        wps->setNome("WPS-A");
        t->gestoreMessaggi->svuota();
    }

    void commessa(const std::string& anno, const std::string& id) {
        prova::scriviFile(archivio + anno + "/" + id + "/Commessa.xml",
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Commessa><Id>" + id + "</Id></Commessa>");
    }
    // One joint file of a mark, one joint per (name, welder).
    void giunti(const std::string& relativaCommessa, const std::string& marca, const std::string& file,
                const std::vector<std::pair<std::string, std::string>>& elementi, const std::string& data = "") {
        std::string corpo;
        for (const auto& [nome, addetto] : elementi)
            corpo += "<giunto><nome>" + nome + "</nome>" + (data.empty() ? "" : "<data>" + data + "</data>") +
                     (addetto.empty() ? "" : "<addetto>" + addetto + "</addetto>") + "<wpsUsata>" + wps->getId() +
                     "</wpsUsata></giunto>";
        prova::scriviFile(archivio + relativaCommessa + "/Marche/" + marca + "/Giunti/" + file,
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Giunti>" + corpo + "</Giunti>");
    }
    static std::vector<std::string> nomi(const ListaGiunti& lista) {
        std::vector<std::string> testi;
        for (unsigned i = 0; i < lista.dimensione(); ++i) testi.push_back(lista.elemento(static_cast<int>(i))->getNome());
        return testi;
    }

    std::string archivio;
    Dipendente* saldatore = nullptr;
    WPS* wps = nullptr;
};

TEST_F(GiuntiRecenti, IFileDegliUltimiTreAnniDiOgniMarcaDiOgniCommessa) {
    commessa("2015", "2015_2");
    commessa("2023", "2023_1");
    commessa("2023", "2023_10");
    giunti("2015/2015_2", "A", "2024.xml", {{"vecchia-commessa", "5"}});
    giunti("2015/2015_2", "A", "2021.xml", {{"troppo-vecchio", "5"}});
    giunti("2023/2023_1", "B", "2022.xml", {{"b22", "5"}, {"altrui", "6"}, {"nessuno", "NULL"}, {"vuoto", ""}});
    giunti("2023/2023_1", "B", "2023.xml", {{"b23", "5"}});
    giunti("2023/2023_1", "C", "2024.xml", {{"c24", "5"}}, "04/01/2024");
    giunti("2023/2023_1", "C", "2024.txt", {{"non-xml", "5"}});
    giunti("2023/2023_10", "A", "2025.xml", {{"futuro", "5"}});
    t->listaCommessa->carica();
    ASSERT_EQ(t->listaCommessa->numeroCommesse(), 3);

    const std::unique_ptr<ListaGiunti> lista = saldatore->getGiuntiRecenti(mezzogiorno(1, 6, 2024));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->getMarca(), nullptr);
    EXPECT_EQ(nomi(*lista), (std::vector<std::string>{"vecchia-commessa", "b22", "b23", "c24"}));
    const Giunto* datato = lista->elemento(3);
    EXPECT_EQ(dataInStringa(datato->getData()), "04/01/2024");
    EXPECT_EQ(datato->getWps(), wps);
    EXPECT_EQ(lista->elemento(0)->getData(), -1);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // The same walk for several welders; Ids of no joint get an empty list.
    auto perAddetto = giuntiRecenti(t, {"5", "6", "NULL", "8"}, mezzogiorno(1, 6, 2024));
    ASSERT_EQ(perAddetto.size(), 4u);
    EXPECT_EQ(nomi(*perAddetto["5"]), nomi(*lista));
    EXPECT_EQ(nomi(*perAddetto["6"]), std::vector<std::string>{"altrui"});
    EXPECT_EQ(perAddetto["NULL"]->dimensione(), 0u);
    EXPECT_EQ(perAddetto["8"]->dimensione(), 0u);
    // No year, no joints.
    EXPECT_EQ(saldatore->getGiuntiRecenti(-1)->dimensione(), 0u);
}

// A deleted or unknown WPS leaves the joint without one; a damaged joint
// file that names the welder adds nothing and is reported (one that names
// none of the welders asked for is not parsed at all); no folder is created
// on the way.
TEST_F(GiuntiRecenti, WpsSconosciutaEFileDanneggiato) {
    commessa("2019", "2019_1");
    prova::scriviFile(archivio + "2019/2019_1/Marche/A/Giunti/2019.xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Giunti><giunto><nome>x</nome>"
                      "<addetto>5</addetto><wpsUsata>42</wpsUsata></giunto></Giunti>");
    prova::scriviFile(archivio + "2019/2019_1/Marche/B/Giunti/2020.xml", "<Giunti><giunto><addetto>5</addetto>");
    prova::scriviFile(archivio + "2019/2019_1/Marche/C/Giunti/2020.xml", "<Giunti><giunto><addetto>6</addetto>");
    t->listaCommessa->carica();
    const auto lista = saldatore->getGiuntiRecenti(mezzogiorno(1, 6, 2020));
    ASSERT_EQ(nomi(*lista), std::vector<std::string>{"x"});
    EXPECT_EQ(lista->elemento(0)->getWps(), nullptr);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_TRUE(prova::esiste(archivio + "2019/2019_1/Marche/B/Giunti/2020.xml"));
    EXPECT_FALSE(prova::esiste(archivio + "2020"));
}

}  // namespace
