#include "procedures/Passata.h"

#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>

namespace {

struct Coppia {
    float primo = 0.0f;
    float secondo = 0.0f;
    float minimo() const { return std::min(primo, secondo); }
    float massimo() const { return std::max(primo, secondo); }
};

// A single number gives both ends; "a-b" gives a and b; anything else (a
// second dash, letters) reads as zero, which later yields no heat input.
Coppia leggiIntervallo(const std::string& testo) {
    Coppia c;
    if (eNumero(testo)) {
        c.primo = c.secondo = stringaInReale(testo);
        return c;
    }
    const std::size_t trattino = testo.find('-');
    if (trattino == std::string::npos) return c;
    const std::string prima = testo.substr(0, trattino);
    const std::string dopo = testo.substr(trattino + 1);
    if (eNumero(prima) && eNumero(dopo)) {
        c.primo = stringaInReale(prima);
        c.secondo = stringaInReale(dopo);
    }
    return c;
}

std::string arrotondato(float valore) {
    return realeInStringa(static_cast<float>(arrotondaDecimali(valore, 2)));
}

// The products run in extended precision and are stored in single precision,
// so that texts match those of files written before.
float apporto(float corrente, float k, float tensione, float velocita) {
    const long double millesimo = 0.001;  // a double constant
    const long double minuti = 60.0f;
    return static_cast<float>(static_cast<long double>(corrente) * k * tensione * millesimo *
                              minuti / velocita);
}

}  // namespace

bool processoTra(const std::string& processo, std::initializer_list<const char*> codici) {
    for (const char* codice : codici) {
        if (processo == codice) return true;
    }
    return false;
}

void Passata::svuota() {
    nome.clear();
    tecnologia287.clear();
    tipo.clear();
    id_matApp.clear();
    id_gas.clear();
    tipoCorrente.clear();
    amperRange.clear();
    voltRange.clear();
    speedRange.clear();
    appTermico.clear();
}

void Passata::aggiornaAppTermico() {
    appTermico = calcolaAppTermico(tecnologia287, amperRange, voltRange, speedRange);
}

bool Passata::usaGas() const {
    return processoTra(tecnologia287,
                       {"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"});
}

std::string calcolaAppTermico(const std::string& processo, const std::string& corrente,
                              const std::string& tensione, const std::string& velocita) {
    const TabellaProcessi& processi = tabelleCorrenti().processi;
    const int indice = processi.posizione(processo);
    const Coppia i = leggiIntervallo(corrente);
    const Coppia u = leggiIntervallo(tensione);
    const Coppia v = leggiIntervallo(velocita);

    float qMin = 0.0f;
    float qMax = 0.0f;
    if (v.primo != 0.0f && v.secondo != 0.0f && indice != -1) {
        const float k = processi.fattore(indice);
        qMin = apporto(i.minimo(), k, u.minimo(), v.massimo());
        qMax = apporto(i.massimo(), k, u.massimo(), v.minimo());
    }

    if (qMin == 0.0f && qMax == 0.0f) return "";
    if (qMin == qMax) return arrotondato(qMin);
    const float a = static_cast<float>(arrotondaDecimali(qMin, 2));
    const float b = static_cast<float>(arrotondaDecimali(qMax, 2));
    // A zero end (a current range starting at 0) would be no range at all.
    if (qMin == 0.0f || qMax == 0.0f) return realeInStringa(std::max(a, b));
    return realeInStringa(std::min(a, b)) + "-" + realeInStringa(std::max(a, b));
}
