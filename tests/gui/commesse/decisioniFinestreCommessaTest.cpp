// What the job list window, the review form and the joint editor decide
// without a window: the job tree and its node values, the review form's
// rows for a width, the joint-type items both ways, the joint editor's
// enabling and the rows of its WPS grid.

#include "gui/commesse/decisioniFinestreCommessa.h"

#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Nomi = std::vector<std::vector<std::string>>;

TEST(AlberoCommesse, RadiceAnniECommesseConIndicePiatto) {
    struct Caso {
        const char* nome;
        std::vector<std::string> anni;
        Nomi nomi;
        // Per node: parent index, text, value.
        std::vector<std::tuple<int, std::string, int>> attesi;
    };
    const Caso casi[] = {
        {"archivio vuoto: solo la radice", {}, {}, {{-1, "Tutte", -1}}},
        {"un anno senza commesse", {"2013", "2014"}, {{}, {"A"}},
         {{-1, "Tutte", -1}, {0, "2013", -2}, {0, "2014", -3}, {2, "A", 0}}},
        {"nomi uguali, valori distinti", {"2014"}, {{"Ponte", "Ponte"}},
         {{-1, "Tutte", -1}, {0, "2014", -2}, {1, "Ponte", 0}, {1, "Ponte", 1}}},
        {"il contatore prosegue da un anno all'altro", {"2013", "2014"}, {{"A", "B", "C"}, {"D", "E"}},
         {{-1, "Tutte", -1},
          {0, "2013", -2},
          {1, "A", 0},
          {1, "B", 1},
          {1, "C", 2},
          {0, "2014", -3},
          {5, "D", 3},
          {5, "E", 4}}},
    };
    for (const Caso& c : casi) {
        const auto nodi = alberoCommesse("Tutte", c.anni, c.nomi);
        std::vector<std::tuple<int, std::string, int>> visti;
        for (const auto& n : nodi) visti.emplace_back(n.genitore, n.testo, n.valore);
        EXPECT_EQ(visti, c.attesi) << c.nome;
    }
}

TEST(AlberoCommesse, ValoreDelNodoInAnnoECommessa) {
    const Nomi nomi = {{"A", "B", "C"}, {}, {"D", "E"}};
    struct Caso {
        int valore;
        bool trovata;
        int anno;
        int commessa;
    };
    const Caso casi[] = {
        {0, true, 0, 0},   {2, true, 0, 2},  {3, true, 2, 0}, {4, true, 2, 1},
        {5, false, -1, -1},  // past the last job
        {-1, false, -1, -1},  // root, or no node
        {-2, false, -1, -1}, {-4, false, -1, -1},  // years
    };
    for (const Caso& c : casi) {
        int anno = 99, commessa = 99;
        EXPECT_EQ(commessaDelValore(nomi, c.valore, anno, commessa), c.trovata) << c.valore;
        EXPECT_EQ(anno, c.anno) << c.valore;
        EXPECT_EQ(commessa, c.commessa) << c.valore;
        // Open and delete only on a job's node.
        EXPECT_EQ(valoreDiCommessa(c.valore), c.valore >= 0) << c.valore;
    }
    // The second job of the second year, the first year holding three.
    int anno = -1, commessa = -1;
    ASSERT_TRUE(commessaDelValore({{"A", "B", "C"}, {"D", "E"}}, 4, anno, commessa));
    EXPECT_EQ(anno, 1);
    EXPECT_EQ(commessa, 1);
}

TEST(DisposizioneRiesame, OgniVoceSuUnaRigaQuandoCeSpazio) {
    const int W = 1200;
    const DisposizioneRiesame d = disponiRiesame(W, {6, 12, 7});
    EXPECT_EQ(d.intestazione, (ui::Rettangolo{5, 3, 920, 20}));
    ASSERT_EQ(d.titoli.size(), 3u);
    int y = 3 + 23;  // below the header
    for (size_t i = 0; i < d.titoli.size(); ++i) {
        EXPECT_EQ(d.titoli[i], (ui::Rettangolo{5, y, 500, 20})) << i;
        for (const auto& celle : d.voci[i]) {
            y += 23;
            EXPECT_EQ(celle[0], (ui::Rettangolo{30, y, 330, 20}));
            EXPECT_EQ(celle[1], (ui::Rettangolo{365, y, 120, 20}));
            // The note box ends at the panel's right edge, 20 in.
            EXPECT_EQ(celle[2], (ui::Rettangolo{490, y, W - 510, 20}));
        }
        y += 23;
    }
    EXPECT_EQ(d.pulsante, (ui::Rettangolo{W - 170, y, 150, 30}));
}

TEST(DisposizioneRiesame, CelleACapoQuandoStretta) {
    struct Caso {
        int larghezza;
        bool elencoACapo;  // the answer list goes below the item's text
        bool notaACapo;    // the note box goes below the answer list
    };
    // The list ends at 490 (with its gap); a note box is never narrower
    // than 120.
    const Caso casi[] = {{640, false, false}, {600, false, true}, {480, true, false}};
    for (const Caso& c : casi) {
        const DisposizioneRiesame d = disponiRiesame(c.larghezza, {2});
        for (const auto& celle : d.voci[0]) {
            EXPECT_EQ(celle[1].y > celle[0].y, c.elencoACapo) << c.larghezza;
            EXPECT_EQ(celle[2].y > celle[1].y, c.notaACapo) << c.larghezza;
            if (c.notaACapo) {
                EXPECT_EQ(celle[2].x, 5) << c.larghezza;
            }
            EXPECT_GT(celle[2].larghezza, 0) << c.larghezza;
        }
        // Rows never overlap: the second item lies below the first's cells.
        EXPECT_GT(d.voci[0][1][0].y, d.voci[0][0][2].y) << c.larghezza;
    }
}

TEST(DisposizioneRiesame, TestoDellaNota) {
    EXPECT_EQ(testoNota(""), "nessuna nota");
    EXPECT_EQ(testoNota("verificare"), "verificare");
}

TEST(TipoGiunto, VociETipiNeiDueSensi) {
    const std::vector<std::string> codici = {"BW", "FW", "BCW"};
    struct Caso {
        int voce;
        std::string tipo;
        bool piena;
    };
    const Caso casi[] = {{0, "BW", true},  {1, "BW", false},  {2, "FW", true},
                         {3, "FW", false}, {4, "BCW", true}, {5, "BCW", false}};
    for (const Caso& c : casi) {
        std::string tipo;
        bool piena = !c.piena;
        ASSERT_TRUE(tipoDellaVoce(codici, c.voce, tipo, piena)) << c.voce;
        EXPECT_EQ(tipo, c.tipo) << c.voce;
        EXPECT_EQ(piena, c.piena) << c.voce;
        EXPECT_EQ(voceTipoGiunto(codici, c.tipo, c.piena), c.voce) << c.voce;
    }
    // A code the table lacks (compared whole and case-sensitively) leaves
    // the list's selection alone; an item past the table sets nothing.
    for (const char* ignoto : {"", "bw", "BW ", "XX"}) EXPECT_EQ(voceTipoGiunto(codici, ignoto, true), -1) << ignoto;
    std::string tipo = "FW";
    bool piena = false;
    for (int voce : {-1, 6}) {
        EXPECT_FALSE(tipoDellaVoce(codici, voce, tipo, piena)) << voce;
        EXPECT_EQ(tipo, "FW");
        EXPECT_FALSE(piena);
    }
}

TEST(AbilitazioneGiunto, SaldatoOArchiviataLascianoSoloAngoloEGriglia) {
    struct Caso {
        bool saldato;
        int stato;
        bool uso1090;
        bool campi;
        bool classe;
    };
    const Caso casi[] = {
        {false, 0, true, true, true},   {false, 1, true, true, true},    {false, 2, true, true, true},
        {false, 2, false, true, false}, {false, 3, true, false, false},  {true, 1, true, false, false},
        {true, 0, false, false, false},
    };
    for (const Caso& c : casi) {
        const AbilitazioneGiunto a = abilitazioneGiunto(c.saldato, c.stato, c.uso1090);
        EXPECT_EQ(a.campi, c.campi) << c.saldato << c.stato << c.uso1090;
        EXPECT_EQ(a.classe, c.classe) << c.saldato << c.stato << c.uso1090;
    }
}

TEST(GrigliaWps, PrimaLeWpsPoiLeWpqrCoprenti) {
    WPQR q1(nullptr), q2(nullptr);
    q1.setNome("WPQR-1");
    q2.setNome("WPQR-2");
    Dipendente d1(nullptr), d2(nullptr);
    WPS a(nullptr), b(nullptr);
    a.setNome("WPS-A");
    a.setWpqr(&q1);
    b.setNome("WPS-B");
    b.saldatoriQualificati = std::make_shared<ListaDipendenti>(nullptr, false);
    b.saldatoriQualificati->aggiungi(&d1);
    b.saldatoriQualificati->aggiungi(&d2);

    using Righe = std::vector<std::vector<std::string>>;
    EXPECT_EQ(righeGrigliaWps({}, {}), Righe{});
    EXPECT_EQ(righeGrigliaWps({&a, &b}, {}), (Righe{{"WPS-A", "WPQR-1", "0"}, {"WPS-B", "", "2"}}));
    EXPECT_EQ(righeGrigliaWps({}, {&q2, &q1}), (Righe{{"", "WPQR-2", ""}, {"", "WPQR-1", ""}}));
    EXPECT_EQ(righeGrigliaWps({&b}, {&q2}), (Righe{{"WPS-B", "", "2"}, {"", "WPQR-2", ""}}));
}

}  // namespace
