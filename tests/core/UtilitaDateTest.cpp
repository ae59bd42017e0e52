#include "core/utilitaDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

class UtilitaDate : public ::testing::Test {
protected:
    // Local time as the test environment fixes it, also when the executable
    // is started by hand.
    void SetUp() override {
        setenv("TZ", "Europe/Rome", 1);
        tzset();
    }

    static std::time_t oraLocale(int giorno, int mese, int anno, int ora, int minuto) {
        std::tm t{};
        t.tm_mday = giorno;
        t.tm_mon = mese - 1;
        t.tm_year = anno - 1900;
        t.tm_hour = ora;
        t.tm_min = minuto;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

    static std::tm scomposta(std::time_t t) {
        std::tm risultato{};
        localtime_r(&t, &risultato);
        return risultato;
    }

    // The result carries the time of day of the moment of the call.
    static void verificaOraCorrente(std::time_t risultato, std::time_t prima, std::time_t dopo) {
        const std::tm r = scomposta(risultato);
        const int secondi = r.tm_hour * 3600 + r.tm_min * 60 + r.tm_sec;
        const std::tm a = scomposta(prima);
        const std::tm b = scomposta(dopo);
        const int secondiPrima = a.tm_hour * 3600 + a.tm_min * 60 + a.tm_sec;
        const int secondiDopo = b.tm_hour * 3600 + b.tm_min * 60 + b.tm_sec;
        EXPECT_TRUE(secondi == secondiPrima || secondi == secondiDopo)
            << r.tm_hour << ":" << r.tm_min << ":" << r.tm_sec;
    }
};

TEST_F(UtilitaDate, DataInStringaNelleSueForme) {
    const std::time_t t = oraLocale(5, 3, 2024, 9, 7);
    EXPECT_EQ(dataInStringa(t, false, true), "05/03/2024");
    EXPECT_EQ(dataInStringa(t, true, true), "05/03/2024 9:07");
    EXPECT_EQ(dataInStringa(t, false, false), "5/3/2024");
    EXPECT_EQ(dataInStringa(t, true, false), "5/3/2024 9:7");
    EXPECT_EQ(dataInStringa(t), "05/03/2024");
    EXPECT_EQ(dataCompatta(t, false), "20240305");
    EXPECT_EQ(dataCompatta(t, true), "202403050907");

    struct Caso { int g, m, a, h, min; const char* conZeri; const char* senzaZeri; const char* compatta; };
    const Caso casi[] = {
        {5, 3, 2024, 10, 7, "05/03/2024 10:07", "5/3/2024 10:7", "202403051007"},
        {25, 12, 2023, 14, 30, "25/12/2023 14:30", "25/12/2023 14:30", "202312251430"},
        {1, 1, 2024, 0, 5, "01/01/2024 0:05", "1/1/2024 0:5", "202401010005"},
        {9, 10, 2025, 9, 0, "09/10/2025 9:00", "9/10/2025 9:0", "202510090900"},
        // Summer time: local time of day, not UTC.
        {15, 7, 2024, 23, 59, "15/07/2024 23:59", "15/7/2024 23:59", "202407152359"},
        // Past the 32-bit limit of January 2038.
        {1, 6, 2040, 8, 15, "01/06/2040 8:15", "1/6/2040 8:15", "204006010815"},
    };
    for (const Caso& c : casi) {
        const std::time_t valore = oraLocale(c.g, c.m, c.a, c.h, c.min);
        EXPECT_EQ(dataInStringa(valore, true, true), c.conZeri);
        EXPECT_EQ(dataInStringa(valore, true, false), c.senzaZeri);
        EXPECT_EQ(dataCompatta(valore, true), c.compatta);
    }

    // The same instant, written again and again as the zone changes: the
    // answer follows the zone at once, never one kept from the other.
    const std::time_t mezzanotteUtc = oraLocale(20, 3, 2024, 1, 30);  // 00:30 UTC
    for (const char* fuso : {"Europe/Rome", "America/New_York", "Europe/Rome", "America/New_York"}) {
        SCOPED_TRACE(fuso);
        setenv("TZ", fuso, 1);
        tzset();
        const bool roma = std::string(fuso) == "Europe/Rome";
        EXPECT_EQ(dataInStringa(mezzanotteUtc, true, true), roma ? "20/03/2024 1:30" : "19/03/2024 20:30");
        EXPECT_EQ(dataCompatta(mezzanotteUtc), roma ? "20240320" : "20240319");
    }
}

TEST_F(UtilitaDate, NessunaDataDaTestoVuoto) {
    EXPECT_EQ(dataInStringa(-1, false, true), "");
    EXPECT_EQ(dataInStringa(-1, true, true), "");
    EXPECT_EQ(dataInStringa(-1, false, false), "");
    EXPECT_EQ(dataInStringa(-1, true, false), "");
    EXPECT_EQ(dataCompatta(-1, false), "");
    EXPECT_EQ(dataCompatta(-1, true), "");
}

TEST_F(UtilitaDate, EDataValida) {
    const char* valide[] = {
        "1/2/2020", "01/02/2020", "1//2/2020/", "29/2/2020", "29/2/2000", "30/4/2021",
        "31/12/1900", "31/1/2021", "1/1/2100", "28/2/2100", "31/12/9999", "1//1/9999",
    };
    for (const char* testo : valide) EXPECT_TRUE(eDataValida(testo)) << testo;
    const char* nonValide[] = {
        "31/2/2021", "29/2/2021", "30/2/2020", "31/4/2021", "31/6/2021", "31/9/2021",
        "31/11/2021", "29/2/1900", "29/2/2100",
        "0/1/2020", "32/1/2020", "1/0/2020", "1/13/2020", "1/1/1899", "1/2/20", "1/2",
        "1/2/2020/5", " 1/2/2020", "1/2/2020 10:30", "1.2.2020", "+1/2/2020", "-1/2/2020", "",
        "1/2/2a20", "///",
        // A year of four digits only: a fifth is a slip, not a year.
        "1/1/10000", "1/1/20145", "1//1/10000", "1/1/010000", "1/1/99999", "1/1/2147483648",
    };
    for (const char* testo : nonValide) EXPECT_FALSE(eDataValida(testo)) << testo;
}

TEST_F(UtilitaDate, StringaInDataAllOraCorrente) {
    const std::time_t prima = std::time(nullptr);
    const std::time_t oggi = stringaInData(dataInStringa(prima, false, true));
    const std::time_t dopo = std::time(nullptr);
    EXPECT_GE(oggi, prima);
    EXPECT_LE(oggi, dopo);

    // Every day of a year, across both changes of summer time, keeps its date.
    for (std::time_t giorno = oraLocale(1, 1, 2024, 12, 0); giorno < oraLocale(1, 1, 2025, 12, 0);
         giorno += 86400) {
        const std::string testo = dataInStringa(giorno, false, true);
        EXPECT_EQ(dataInStringa(stringaInData(testo), false, true), testo);
    }
}

TEST_F(UtilitaDate, StringaInDataCasiLimite) {
    // A day beyond the month's end rolls into the next month: callers that
    // already checked the text rely on it.
    const std::time_t prima = std::time(nullptr);
    const std::time_t normalizzata = stringaInData("31/2/2020");
    const std::time_t dopo = std::time(nullptr);
    EXPECT_EQ(dataInStringa(normalizzata, false, true), "02/03/2020");
    verificaOraCorrente(normalizzata, prima, dopo);
    EXPECT_EQ(dataInStringa(stringaInData("31/2/2021"), false, true), "03/03/2021");
    EXPECT_EQ(dataInStringa(stringaInData("31/4/2021"), false, true), "01/05/2021");

    EXPECT_EQ(stringaInData("1/1/1960"), -1);
    EXPECT_EQ(stringaInData("1/1/1899"), -1);
    EXPECT_EQ(stringaInData("1/1/10000"), -1);
    EXPECT_EQ(stringaInData("1/1/20145"), -1);
    EXPECT_EQ(dataInStringa(stringaInData("31/12/9999"), false, true), "31/12/9999");
    EXPECT_EQ(stringaInData("1/2/20"), -1);
    EXPECT_EQ(stringaInData(""), -1);
    EXPECT_EQ(stringaInData("abc"), -1);

    const std::time_t dopo2038 = stringaInData("15/06/2040");
    EXPECT_GT(dopo2038, static_cast<std::time_t>(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(dataInStringa(dopo2038, false, true), "15/06/2040");
    EXPECT_EQ(dataCompatta(dopo2038), "20400615");
}

// The usual "d/m/yyyy" form and the other texts the reading accepts or
// refuses give the same days; a day converted again, also under another time
// zone within the same second, gives the answer of that zone.
TEST_F(UtilitaDate, StringaInDataFormeETrasformazioniRipetute) {
    struct Caso { const char* testo; const char* giorno; };
    const Caso casi[] = {
        {"5/3/2024", "05/03/2024"},   {"05/03/2024", "05/03/2024"}, {"005/3/2024", "05/03/2024"},
        {"5//3/2024", "05/03/2024"},  {"/5/3/2024/", "05/03/2024"}, {"5/3/02024", "05/03/2024"},
        {"+5/3/2024", ""},            {"5/3/2024 ", ""},            {"5/3", ""},
        {"0/3/2024", ""},             {"5/13/2024", ""},            {"5/3/1899", ""},
        {"5/3/20x4", ""},             {"-5/3/2024", ""},            {"5/3/2024/1", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        for (int volta = 0; volta < 2; ++volta) EXPECT_EQ(dataInStringa(stringaInData(c.testo), false, true), c.giorno);
    }
    // In late March New York keeps summer time and Rome not yet, in June
    // both do: whatever today is, one of the two days is an hour apart in
    // the two zones, so an answer kept from the other zone shows.
    const auto oraDi = [](int giorno, int mese, std::time_t adesso) {
        std::tm t{};
        localtime_r(&adesso, &t);
        t.tm_mday = giorno;
        t.tm_mon = mese - 1;
        t.tm_year = 2024 - 1900;
        t.tm_isdst = -1;
        return std::mktime(&t);
    };
    for (const char* fuso : {"Europe/Rome", "America/New_York", "Europe/Rome"}) {
        SCOPED_TRACE(fuso);
        setenv("TZ", fuso, 1);
        tzset();
        for (const auto& [testo, giorno, mese] : {std::tuple{"20/03/2024", 20, 3}, std::tuple{"15/06/2024", 15, 6}}) {
            const std::time_t prima = std::time(nullptr);
            const std::time_t letta = stringaInData(testo);
            const std::time_t dopo = std::time(nullptr);
            EXPECT_TRUE(letta == oraDi(giorno, mese, prima) || letta == oraDi(giorno, mese, dopo)) << testo;
        }
    }
}

// Days far apart read in turn, as a register of monthly records over many
// years and days of two centuries and before and after a leap day: each
// read, and read again, gives its own day.
TEST_F(UtilitaDate, StringaInDataMoltiGiorniInAlternanza) {
    std::vector<std::string> testi;
    for (int anno = 2010; anno <= 2030; ++anno)
        for (int mese = 1; mese <= 12; ++mese) testi.push_back("15/" + std::to_string(mese) + "/" + std::to_string(anno));
    for (const char* t : {"28/2/2000", "29/2/2000", "1/3/2000", "28/2/1900", "1/3/1900", "31/12/1999", "1/1/2100",
                          "30/2/2024", "5/6/2046", "5/6/2052", "4/6/2052"})
        testi.push_back(t);
    const auto giornoDi = [](std::time_t data) { return dataInStringa(data, false, true); };
    for (int giro = 0; giro < 3; ++giro) {
        for (const std::string& testo : testi) {
            SCOPED_TRACE(testo);
            const std::time_t letta = stringaInData(testo);
            if (testo == "30/2/2024") {
                EXPECT_EQ(giornoDi(letta), "01/03/2024");
                continue;
            }
            if (testo == "28/2/1900" || testo == "1/3/1900") {
                // Before 1970: not a date here.
                EXPECT_EQ(letta, static_cast<std::time_t>(-1));
                continue;
            }
            std::string atteso = testo;
            const auto primo = atteso.find('/');
            const auto secondo = atteso.find('/', primo + 1);
            const std::string giorno = atteso.substr(0, primo);
            const std::string mese = atteso.substr(primo + 1, secondo - primo - 1);
            atteso = std::string(giorno.size() == 1 ? "0" : "") + giorno + "/" + (mese.size() == 1 ? "0" : "") + mese +
                     atteso.substr(secondo);
            EXPECT_EQ(giornoDi(letta), atteso);
        }
    }
}

TEST_F(UtilitaDate, AggiungiMesi) {
    struct Caso { const char* data; int mesi; const char* attesa; };
    const Caso casi[] = {
        {"31/01/2021", 1, "28/02/2021"}, {"31/01/2020", 1, "29/02/2020"},
        {"31/03/2021", 1, "30/04/2021"}, {"31/05/2021", 1, "30/06/2021"},
        {"15/03/2021", -3, "15/12/2020"}, {"10/01/2021", -1, "10/12/2020"},
        {"10/12/2020", 1, "10/01/2021"}, {"15/06/2021", -18, "15/12/2019"},
        {"15/06/2021", 0, "15/06/2021"}, {"31/08/2021", 6, "28/02/2022"},
        {"31/01/2100", 1, "28/02/2100"}, {"15/11/2037", 12, "15/11/2038"},
        {"20/12/2037", 36, "20/12/2040"},
    };
    for (const Caso& c : casi) {
        const std::time_t prima = std::time(nullptr);
        const std::time_t risultato = aggiungiMesi(stringaInData(c.data), c.mesi);
        const std::time_t dopo = std::time(nullptr);
        EXPECT_EQ(dataInStringa(risultato, false, true), c.attesa) << c.data << " + " << c.mesi;
        verificaOraCorrente(risultato, prima, dopo);
    }
    EXPECT_EQ(aggiungiMesi(-1, 1), -1);
    EXPECT_EQ(aggiungiMesi(stringaInData("15/01/1970"), -1), -1);
    // Periods that carry the year past 9999, up to the largest int a damaged
    // file can give, are no date, as is a year before 1900.
    const std::time_t data = stringaInData("15/06/2021");
    for (const int mesi : {(9999 - 2021) * 12 + 7, 1000000, std::numeric_limits<int>::max(),
                           -(2021 - 1900) * 12 - 6, std::numeric_limits<int>::min()})
        EXPECT_EQ(aggiungiMesi(data, mesi), -1) << mesi;
    EXPECT_EQ(dataInStringa(aggiungiMesi(data, (9999 - 2021) * 12 + 6), false, true), "15/12/9999");
}

TEST_F(UtilitaDate, AggiungiAnni) {
    struct Caso { const char* data; int anni; const char* attesa; };
    const Caso casi[] = {
        {"29/02/2020", 1, "01/03/2021"}, {"15/06/2021", -2, "15/06/2019"},
        {"29/02/2020", 4, "29/02/2024"}, {"19/01/2038", 10, "19/01/2048"},
    };
    for (const Caso& c : casi) {
        const std::time_t prima = std::time(nullptr);
        const std::time_t risultato = aggiungiAnni(stringaInData(c.data), c.anni);
        const std::time_t dopo = std::time(nullptr);
        EXPECT_EQ(dataInStringa(risultato, false, true), c.attesa) << c.data << " + " << c.anni;
        verificaOraCorrente(risultato, prima, dopo);
    }
    EXPECT_EQ(aggiungiAnni(-1, 1), -1);
    EXPECT_EQ(aggiungiAnni(stringaInData("15/06/1975"), -10), -1);
    EXPECT_EQ(aggiungiAnni(stringaInData("15/06/1975"), -100), -1);
    for (const int anni : {8000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(aggiungiAnni(stringaInData("15/06/2021"), anni), -1) << anni;
}

}  // namespace
