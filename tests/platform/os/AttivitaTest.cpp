// The signs long work gives while it goes: what its phases say (the work
// the user asked for, and how far the phase that counts its steps got), and
// to whom, on which thread.

#include "platform/os/Attivita.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Visto {
    int fasi;
    std::string principale;
    std::string testo;
    long fatti;
    long totale;
    bool operator==(const Visto& o) const {
        return fasi == o.fasi && principale == o.principale && testo == o.testo && fatti == o.fatti &&
               totale == o.totale;
    }
};

std::ostream& operator<<(std::ostream& o, const Visto& v) {
    return o << v.fasi << " [" << v.principale << "] [" << v.testo << "] " << v.fatti << "/" << v.totale;
}

std::vector<Visto> visti;

void ascolta() {
    const os::StatoLavoro s = os::statoLavoro();
    EXPECT_EQ(s.fasi, os::fasiAperte());
    visti.push_back({s.fasi, s.principale, s.testo, s.fatti, s.totale});
}

class Attivita : public ::testing::Test {
protected:
    void SetUp() override {
        visti.clear();
        os::impostaAscoltoLavoro(&ascolta);
    }
    void TearDown() override { os::impostaAscoltoLavoro(nullptr); }
};

// Each start, step and end is told as it happens; the title is the
// outermost phase's, the steps those of the outermost phase that knows its
// number (a conversion's jobs, not the marks of each job it saves), or the
// innermost one's when none does (a job's save, then its marks).
TEST_F(Attivita, OgniFaseDiceCosaFaEQuantoEAvanti) {
    {
        os::Fase salvataggio("Salvataggio della commessa");
        {
            os::Fase marche("Salvataggio delle marche", 2);
            marche.passo();
            os::lavoroInCorso();
            marche.passo();
        }
        salvataggio.passo();
    }
    const std::vector<Visto> attesi = {
        {1, "Salvataggio della commessa", "Salvataggio della commessa", 0, 0},
        {2, "Salvataggio della commessa", "Salvataggio delle marche", 0, 2},
        {2, "Salvataggio della commessa", "Salvataggio delle marche", 1, 2},
        {2, "Salvataggio della commessa", "Salvataggio delle marche", 1, 2},
        {2, "Salvataggio della commessa", "Salvataggio delle marche", 2, 2},
        {1, "Salvataggio della commessa", "Salvataggio della commessa", 0, 0},
        {1, "Salvataggio della commessa", "Salvataggio della commessa", 1, 0},
        {0, "", "", 0, 0},
    };
    EXPECT_EQ(visti, attesi);

    visti.clear();
    {
        os::Fase conversione("Conversione");
        os::Fase anno("Anno 2013");
        anno.impostaTotale(3);
        os::Fase marche("Marche", 40);
        marche.passo();
        anno.passo();
    }
    const std::vector<Visto> annoContato = {
        {1, "Conversione", "Conversione", 0, 0},      {2, "Conversione", "Anno 2013", 0, 0},
        {2, "Conversione", "Anno 2013", 0, 3},        {3, "Conversione", "Anno 2013", 0, 3},
        {3, "Conversione", "Anno 2013", 0, 3},        {3, "Conversione", "Anno 2013", 1, 3},
        {2, "Conversione", "Anno 2013", 1, 3},        {1, "Conversione", "Conversione", 0, 0},
        {0, "", "", 0, 0},
    };
    EXPECT_EQ(visti, annoContato);
}

// Work on another thread has phases of its own and tells the listener
// nothing; without a listener, nothing is told at all.
TEST_F(Attivita, SoloIlFiloDellAscoltoVieneAvvisato) {
    os::Fase qui("Qui", 2);
    visti.clear();
    std::thread([] {
        os::Fase altrove("Altrove", 7);
        altrove.passo();
        os::lavoroInCorso();
        EXPECT_EQ(os::statoLavoro().testo, "Altrove");
        EXPECT_EQ(os::statoLavoro().fatti, 1);
    }).join();
    EXPECT_TRUE(visti.empty());
    EXPECT_EQ(os::statoLavoro().testo, "Qui");
    EXPECT_EQ(os::fasiAperte(), 1);

    os::impostaAscoltoLavoro(nullptr);
    qui.passo();
    os::lavoroInCorso();
    EXPECT_TRUE(visti.empty());
    EXPECT_EQ(os::statoLavoro().fatti, 1);
}

}  // namespace
