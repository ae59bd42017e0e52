#include "core/utilitaDate.h"

#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

const std::time_t nessunaData = -1;

std::string dueCifre(int valore) {
    std::string testo = interoInStringa(valore);
    return valore >= 0 && valore < 10 ? "0" + testo : testo;
}

// Without TZ the C library's mktime reads the zone file again (a stat of
// /etc/localtime) at every call, which a job of thousands of dated joints
// pays thousands of times. Naming the system's own zone once keeps local time
// exactly as it was.
void fissaFusoOrario() {
    static const bool fissato = [] {
        if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
        tzset();
        return true;
    }();
    (void)fissato;
}

// A list of records breaks the same few times down again and again (the
// weld date of every joint of a day, the year of every record it files):
// each breakdown is kept, in a place of its own among 256, with the zone it
// was made in. A change of TZ is taken up at once (the C library's
// localtime_r would go on with the zone of the last tzset).
bool scomponi(std::time_t data, std::tm& scomposta) {
    struct Scomposizioni {
        bool conFuso = false;
        std::string fuso;  // TZ when they were made
        struct Voce {
            bool fatta = false;
            std::time_t data = nessunaData;
            std::tm scomposta{};
        };
        Voce voci[256];
    };
    thread_local Scomposizioni fatte;
    const char* fuso = std::getenv("TZ");
    if ((fuso != nullptr) != fatte.conFuso || (fuso != nullptr && fatte.fuso != fuso)) {
        tzset();
        for (Scomposizioni::Voce& v : fatte.voci) v.fatta = false;
        fatte.conFuso = fuso != nullptr;
        fatte.fuso = fuso != nullptr ? fuso : "";
    }
    const auto posto = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(data) * 0x9E3779B97F4A7C15ULL) >> 56);
    Scomposizioni::Voce& voce = fatte.voci[posto];
    if (voce.fatta && voce.data == data) {
        scomposta = voce.scomposta;
        return true;
    }
    if (localtime_r(&data, &scomposta) == nullptr) return false;
    voce.fatta = true;
    voce.data = data;
    voce.scomposta = scomposta;
    return true;
}

bool eBisestile(long long anno) {
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int giorniDelMese(int mese, long long anno) {
    switch (mese) {
    case 2: return eBisestile(anno) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

struct GiornoMeseAnno {
    int giorno = 0;
    int mese = 0;
    int anno = 0;
};

// A year of four digits, 1900 or later: a fifth digit ("20145") is a slip
// no one means, and folders and identifiers take a date's year as four
// characters.
bool annoValido(long long anno) { return anno >= 1900 && anno <= 9999; }

// Three groups of digits between slashes, each number in range; the day is
// only checked against 31 here.
bool leggiDataNeiLimiti(const std::string& testo, GiornoMeseAnno& data) {
    // The form every record file holds, "d/m/yyyy" with one or two digits
    // for day and month, is read in place; any other text takes the general
    // reading below, which answers the same for this form.
    const std::size_t n = testo.size();
    std::size_t primo = testo.find('/');
    std::size_t secondo = primo == std::string::npos ? primo : testo.find('/', primo + 1);
    const auto cifre = [&testo](std::size_t da, std::size_t a, int& valore) {
        valore = 0;
        for (std::size_t i = da; i < a; ++i) {
            if (testo[i] < '0' || testo[i] > '9') return false;
            valore = valore * 10 + (testo[i] - '0');
        }
        return true;
    };
    if (secondo != std::string::npos && primo >= 1 && primo <= 2 && secondo - primo >= 2 &&
        secondo - primo <= 3 && n - secondo >= 2 && n - secondo <= 5 &&
        cifre(0, primo, data.giorno) && cifre(primo + 1, secondo, data.mese) &&
        cifre(secondo + 1, n, data.anno)) {
        return data.giorno >= 1 && data.giorno <= 31 && data.mese >= 1 && data.mese <= 12 &&
               annoValido(data.anno);
    }
    std::vector<std::string> parti;
    dividi(testo, parti, '/', true);
    if (parti.size() != 3) return false;
    for (const std::string& parte : parti) {
        if (!eIntero(parte)) return false;
    }
    data.giorno = stringaInIntero(parti[0]);
    data.mese = stringaInIntero(parti[1]);
    data.anno = stringaInIntero(parti[2]);
    return data.giorno >= 1 && data.giorno <= 31 && data.mese >= 1 && data.mese <= 12 &&
           annoValido(data.anno);
}

// Days from 1 March of year 0 in the proleptic Gregorian calendar, for a
// month of 1 to 12 (the day may run past the month's end).
long long numeroDelGiorno(int giorno, int mese, long long anno) {
    if (mese <= 2) --anno;
    const long long era = (anno >= 0 ? anno : anno - 399) / 400;
    const long long annoEra = anno - era * 400;
    const long long giornoAnno = (153 * (mese > 2 ? mese - 3 : mese + 9) + 2) / 5 + giorno - 1;
    const long long giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
    return era * 146097 + giornoEra;
}

// Local calendar date of a time, read back from its stored text form.
bool giornoMeseAnno(std::time_t data, GiornoMeseAnno& risultato) {
    return leggiDataNeiLimiti(dataInStringa(data, false, true), risultato);
}

std::string testoData(int giorno, int mese, int anno) {
    return interoInStringa(giorno) + "/" + interoInStringa(mese) + "/" + interoInStringa(anno);
}

}  // namespace

std::string dataInStringa(std::time_t data, bool conOra, bool conZeri) {
    std::tm t{};
    if (data == nessunaData || !scomponi(data, t)) return "";
    auto numero = [conZeri](int valore) { return conZeri ? dueCifre(valore) : interoInStringa(valore); };
    std::string testo = numero(t.tm_mday) + "/" + numero(t.tm_mon + 1) + "/" + interoInStringa(t.tm_year + 1900);
    if (conOra) testo += " " + interoInStringa(t.tm_hour) + ":" + numero(t.tm_min);
    return testo;
}

std::string dataCompatta(std::time_t data, bool conOra) {
    std::tm t{};
    if (data == nessunaData || !scomponi(data, t)) return "";
    std::string testo = interoInStringa(t.tm_year + 1900) + dueCifre(t.tm_mon + 1) + dueCifre(t.tm_mday);
    if (conOra) testo += dueCifre(t.tm_hour) + dueCifre(t.tm_min);
    return testo;
}

bool eDataValida(const std::string& testo) {
    GiornoMeseAnno data;
    if (!leggiDataNeiLimiti(testo, data)) return false;
    // A day the month does not have (31/2) would be stored as a day of the
    // next month.
    return data.giorno <= giorniDelMese(data.mese, data.anno);
}

std::time_t stringaInData(const std::string& testo) {
    // Days beyond the month's end are not refused here: they roll into the
    // next month, which aggiungiAnni relies on for 29 February.
    GiornoMeseAnno data;
    if (!leggiDataNeiLimiti(testo, data)) return nessunaData;
    // The answer depends only on the day, the time of day of this second and
    // the time zone. Reading a list converts thousands of dates, most of them
    // within one second and many the same day: the current time is broken
    // down once a second, and each day converted once in it. The days are
    // kept by their number, so any 2,048 consecutive days have places of
    // their own (a register of monthly calibrations over ten years keeps
    // every one of its days).
    struct Conversioni {
        std::time_t adesso = nessunaData;
        std::string fuso;  // TZ when they were made
        std::tm scomposta{};
        struct Voce {
            long long giorno = -1;
            std::time_t data = nessunaData;
        };
        Voce voci[2048];
    };
    thread_local Conversioni fatte;
    fissaFusoOrario();
    const std::time_t adesso = std::time(nullptr);
    const char* fuso = std::getenv("TZ");
    if (adesso != fatte.adesso || fatte.fuso != (fuso != nullptr ? fuso : "")) {
        fatte.adesso = nessunaData;
        for (Conversioni::Voce& v : fatte.voci) v = Conversioni::Voce();
        if (!scomponi(adesso, fatte.scomposta)) return nessunaData;
        fatte.adesso = adesso;
        fatte.fuso = fuso != nullptr ? fuso : "";
    }
    const long long giorno = static_cast<long long>(data.anno) * 10000 + data.mese * 100 + data.giorno;
    Conversioni::Voce& voce = fatte.voci[numeroDelGiorno(data.giorno, data.mese, data.anno) & 2047];
    if (voce.giorno == giorno) return voce.data;
    std::tm t = fatte.scomposta;
    t.tm_year = data.anno - 1900;
    t.tm_mon = data.mese - 1;
    t.tm_mday = data.giorno;
    t.tm_isdst = -1;
    const std::time_t risultato = std::mktime(&t);
    // Times before 1970 are not dates here: -1 itself would be one of them.
    voce.giorno = giorno;
    voce.data = risultato < 0 ? nessunaData : risultato;
    return voce.data;
}

// The sums are made in 64 bits: a period read from a file may be any int,
// and a year outside the dates the program keeps is no date.
std::time_t aggiungiAnni(std::time_t data, int anni) {
    GiornoMeseAnno gma;
    if (data == nessunaData || !giornoMeseAnno(data, gma)) return nessunaData;
    const long long anno = static_cast<long long>(gma.anno) + anni;
    if (!annoValido(anno)) return nessunaData;
    return stringaInData(testoData(gma.giorno, gma.mese, static_cast<int>(anno)));
}

std::time_t aggiungiMesi(std::time_t data, int mesi) {
    GiornoMeseAnno gma;
    if (data == nessunaData || !giornoMeseAnno(data, gma)) return nessunaData;
    const long long somma = static_cast<long long>(gma.mese) + mesi;
    int mese = static_cast<int>(somma % 12);
    if (mese < 1) mese += 12;
    const long long anno = static_cast<long long>(std::ceil(somma / 12.0)) - 1 + gma.anno;
    if (!annoValido(anno)) return nessunaData;
    const int giorno = std::min(gma.giorno, giorniDelMese(mese, anno));
    return stringaInData(testoData(giorno, mese, static_cast<int>(anno)));
}

namespace {

std::time_t allOra(std::time_t istante, int ore, int minuti, int secondi) {
    std::tm t{};
    if (istante == nessunaData || !scomponi(istante, t)) return nessunaData;
    t.tm_hour = ore;
    t.tm_min = minuti;
    t.tm_sec = secondi;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

std::time_t inizioGiorno(std::time_t istante) { return allOra(istante, 0, 0, 0); }

std::time_t fineGiorno(std::time_t istante) { return allOra(istante, 23, 59, 59); }
