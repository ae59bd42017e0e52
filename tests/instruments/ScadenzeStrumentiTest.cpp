#include "support/ConNucleo.h"
#include "core/utilitaDate.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "instruments/scadenzeStrumenti.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::int64_t giorno = 86400;

// The day `giorni` days from now, at the current time of day.
std::time_t fraGiorni(int giorni) {
    return stringaInData(dataInStringa(std::time(nullptr) + giorni * giorno));
}

class ScadenzeStrumentiTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        lista = std::make_unique<ListaStrumenti>(&core);
    }
    // An instrument whose calibration (or maintenance) falls due on `scadenza`.
    std::unique_ptr<Strumento> strumento(std::time_t scadenza, bool manutenzione = false) {
        auto s = std::make_unique<Strumento>(lista.get());
        s->setNome("Calibro 1");
        s->setTaraturaNecessaria(!manutenzione);
        s->setManutenzioneNecessaria(manutenzione);
        // Four years on from the same day of the month (29/02 too).
        s->setDataAcquisto(aggiungiAnni(scadenza, -4));
        if (manutenzione)
            s->setFrequenzaManutenzione(48);
        else
            s->setFrequenzaTaratura(48);
        return s;
    }
    std::string riga(std::time_t scadenza, const std::string& chiave) const {
        return dataInStringa(scadenza) + " - " + traduci(chiave) + " \"Calibro 1\" ";
    }

    std::unique_ptr<ListaStrumenti> lista;
};

TEST_F(ScadenzeStrumentiTest, NextDatesFromTheLastOneAndTheInterval) {
    Strumento s(lista.get());
    s.setDataAcquisto(stringaInData("10/01/2012"));
    s.setFrequenzaTaratura(12);
    s.setFrequenzaManutenzione(1);
    EXPECT_EQ(dataInStringa(prossimaTaratura(s)), "10/01/2013");
    EXPECT_EQ(dataInStringa(prossimaManutenzione(s)), "10/02/2012");
    s.setTaraturaNecessaria(false);
    EXPECT_EQ(prossimaTaratura(s), -1);
    // Records count even when the activity is not required.
    auto r = std::make_unique<RegistrazioneStrumento>();
    r->data = stringaInData("31/01/2013");
    s.aggiungiTaratura(std::move(r));
    EXPECT_EQ(dataInStringa(prossimaTaratura(s)), "31/01/2014");
    s.setFrequenzaTaratura(1);
    EXPECT_EQ(dataInStringa(prossimaTaratura(s)), "28/02/2013");
    // An interval of 0 (a new instrument's) asks for no periodic activity:
    // no next date, however far back the last one lies.
    s.setFrequenzaTaratura(0);
    s.setFrequenzaManutenzione(0);
    EXPECT_EQ(prossimaTaratura(s), -1);
    EXPECT_EQ(prossimaManutenzione(s), -1);
    EXPECT_TRUE(righeScadenze(s, std::time(nullptr), 30 * giorno).empty());
}

TEST_F(ScadenzeStrumentiTest, WarningPeriodFromTheSettings) {
    EXPECT_EQ(periodoEmergenze(core), 7 * giorno);
    const struct {
        const char* valore;
        std::int64_t atteso;
    } casi[] = {{"30", 30 * giorno}, {"abc", 0}, {"0", 0}, {"12giorni", 12 * giorno}};
    for (const auto& c : casi) {
        core.setImpostazione("periodoEmergenze", c.valore);
        EXPECT_EQ(periodoEmergenze(core), c.atteso) << c.valore;
    }
}

TEST_F(ScadenzeStrumentiTest, LinesOfTheDatesDueWithinThePeriod) {
    const std::time_t adesso = std::time(nullptr);
    const struct {
        int giorni;           // due in, negative when past
        std::int64_t periodo;
        bool riga;
    } casi[] = {
        {20, 30 * giorno, true},   {40, 30 * giorno, false}, {-365, 30 * giorno, true},
        {5, 7 * giorno, true},     {10, 7 * giorno, false},  {-1, 0, true},
        {1, 0, false},             {7, 7 * giorno, true},  // the whole last day counts
    };
    for (const auto& c : casi) {
        for (bool manutenzione : {false, true}) {
            const std::time_t scadenza = fraGiorni(c.giorni);
            auto s = strumento(scadenza, manutenzione);
            const std::vector<std::string> righe = righeScadenze(*s, adesso, c.periodo);
            const std::vector<std::string> attese =
                c.riga ? std::vector<std::string>{riga(scadenza, manutenzione ? "SCADE_MANUT_STRUM"
                                                                              : "SCADE_TARAT_STRUM")}
                       : std::vector<std::string>{};
            EXPECT_EQ(righe, attese) << c.giorni << " " << c.periodo << " " << manutenzione;
        }
    }
    // No last date, no line.
    Strumento vuoto(lista.get());
    EXPECT_TRUE(righeScadenze(vuoto, adesso, 1000 * giorno).empty());
}

TEST_F(ScadenzeStrumentiTest, LineTextWithAndWithoutTranslation) {
    Strumento s(nullptr);
    s.setNome("Calibro 1");
    s.setDataAcquisto(stringaInData("12/03/2012"));
    s.setFrequenzaTaratura(12);
    s.setManutenzioneNecessaria(false);
    EXPECT_EQ(righeScadenze(s, std::time(nullptr), 0),
              std::vector<std::string>{"12/03/2013 - SCADE_TARAT_STRUM \"Calibro 1\" "});
    EXPECT_EQ(traduci("SCADE_TARAT_STRUM"), "Scade la taratura dello strumento");
    EXPECT_EQ(traduci("SCADE_MANUT_STRUM"), "Scade la manutenzione dello strumento");
}

// The load reads each element into a fresh record, so a purchase date does
// not carry over to the next instrument, and appends the lines of each in
// file order. Reading or saving one instrument later adds none: the list
// holds each due date once.
TEST_F(ScadenzeStrumentiTest, TheLoadAppendsTheLinesOnce) {
    core.setImpostazione("periodoEmergenze", "30");
    scriviArchivio("ListaStrumenti.xml",
                   "<ListaStrumenti>"
                   "<strumento><Id>1</Id><nome>A</nome><dataAcquisto>01/01/2012</dataAcquisto>"
                   "<taraturaNecessaria/><frequenzaTaratura>12</frequenzaTaratura></strumento>"
                   "<strumento><Id>2</Id><nome>B</nome><taraturaNecessaria/><manutenzioneNecessaria/>"
                   "<frequenzaTaratura>12</frequenzaTaratura><frequenzaManutenzione>12</frequenzaManutenzione>"
                   "</strumento>"
                   "<strumento><Id>3</Id><nome>C</nome><manutenzioneNecessaria/>"
                   "<dataAcquisto>01/02/2012</dataAcquisto><frequenzaManutenzione>3</frequenzaManutenzione>"
                   "</strumento></ListaStrumenti>");
    lista->caricaXML();
    const std::vector<std::string> attese = {
        "01/01/2013 - " + traduci("SCADE_TARAT_STRUM") + " \"A\" ",
        "01/05/2012 - " + traduci("SCADE_MANUT_STRUM") + " \"C\" "};
    EXPECT_EQ(core.emergenze, attese);
    auto a = lista->caricaStrumento(0);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->salva());
    EXPECT_EQ(core.emergenze, attese);
}

// The program's own start: the instruments are read after the other lists
// and their lines are there before any window exists.
class AvvioConStrumenti : public prova::ConDatiTemporanei {};

TEST_F(AvvioConStrumenti, StartLeavesExactlyTheLinesOfTheDueInstruments) {
    classTotale* t = prova::finoAllUscita(new classTotale());  // lives on, as the program's does
    totale = t;
    prova::scriviFile(
        t->percorsoDati + "/dati/Archivio/ListaStrumenti.xml",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ListaStrumenti>"
        "<strumento><Id>0</Id><nome>Calibro</nome><taraturaNecessaria/>"
        "<registrazioniTarature><data>15/06/2020</data></registrazioniTarature>"
        "<frequenzaTaratura>12</frequenzaTaratura></strumento>"
        "<strumento><Id>1</Id><nome>Futuro</nome><taraturaNecessaria/><manutenzioneNecessaria/>"
        "<dataAcquisto>" + dataInStringa(std::time(nullptr) + 400 * giorno) + "</dataAcquisto>"
        "</strumento>"
        "<strumento><Id>2</Id><nome>Saldatrice</nome><manutenzioneNecessaria/>"
        "<dataAcquisto>02/01/2019</dataAcquisto><frequenzaManutenzione>6</frequenzaManutenzione>"
        "</strumento>"
        // As the editor makes a new instrument: both needed, no interval.
        "<strumento><Id>3</Id><nome>Calibro nuovo</nome><taraturaNecessaria/><manutenzioneNecessaria/>"
        "<dataAcquisto>10/03/2022</dataAcquisto><frequenzaTaratura>0</frequenzaTaratura>"
        "<frequenzaManutenzione>0</frequenzaManutenzione></strumento></ListaStrumenti>");
    ASSERT_TRUE(t->inizializza());
    ASSERT_NE(t->listaStrumenti, nullptr);
    ASSERT_NE(t->listaFornitori, nullptr);
    EXPECT_EQ(t->listaStrumenti->getNumeroStrumenti(), 4);
    const std::vector<std::string> attese = {
        "15/06/2021 - " + t->gestoreLingua->traduci("SCADE_TARAT_STRUM") + " \"Calibro\" ",
        "02/07/2019 - " + t->gestoreLingua->traduci("SCADE_MANUT_STRUM") + " \"Saldatrice\" "};
    EXPECT_EQ(t->emergenze, attese);
}

// The area's translation file holds the Italian text of every key its code
// passes to the translation table (the first text of a key wins across the
// files, so no area relies on another's file).
TEST_F(ScadenzeStrumentiTest, EveryKeyOfTheAreaHasItsItalianText) {
    const XMLNode file = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/lingue/IT/strumenti.ltsl", "Traduzione");
    for (const char* chiave : {"Strumento_SALV_CORETTAMENTE", "Strumento_SALV_FALLITO", "SCADE_TARAT_STRUM",
                               "SCADE_MANUT_STRUM", "OK", "Errore", "Attenzione"}) {
        bool trovata = false;
        for (int i = 0; i < file.nChildNode("voce"); ++i) {
            const XMLNode voce = file.getChildNode("voce", i);
            if (voce.getAttribute("codice") == chiave && !voce.getText().empty()) trovata = true;
        }
        EXPECT_TRUE(trovata) << chiave;
    }
}

}  // namespace
