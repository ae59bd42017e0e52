// Base-material groups (ISO/TR 15608) of a WPQR: which pairs of materials it
// covers, with the yield-strength limits R(eH), and the range text.

#include "procedures/regole15614.h"

#include "core/classTotale.h"
#include "core/utilitaNumeri.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "procedures/WPQR.h"

#include <algorithm>
#include <cstdint>

namespace {

const AnagraficaMatBase* catalogo() {
    if (totale == nullptr || totale->gestoreAnagrafiche == nullptr) return nullptr;
    return totale->gestoreAnagrafiche->anagraficaMatBase.get();
}

// A material as the check sees it: group value (-1 when the Id is not in
// the catalogue) and R(eH) limit read as an integer.
struct Materiale {
    float gruppo = -1.0f;
    std::uint32_t limite = 0;
};

// A material as the text sees it: the limit read as a number.
struct MaterialeTesto {
    float gruppo = -1.0f;
    float limite = -1.0f;
};

// The last catalogue entry with exactly this Id wins.
int voceDi(const std::string& id) {
    const AnagraficaMatBase* anagrafica = catalogo();
    if (anagrafica == nullptr || id.empty()) return -1;
    return anagrafica->indiceDi(id);
}

Materiale materiale(const std::string& id) {
    Materiale m;
    const int i = voceDi(id);
    if (i < 0) return m;
    m.gruppo = stringaInReale(catalogo()->getRelazioneCodice287(i));
    m.limite = static_cast<std::uint32_t>(stringaInIntero(catalogo()->getResilienza(i)));
    return m;
}

MaterialeTesto materialeTesto(const std::string& id) {
    MaterialeTesto m;
    const int i = voceDi(id);
    if (i < 0) return m;
    m.gruppo = stringaInReale(catalogo()->getRelazioneCodice287(i));
    m.limite = stringaInReale(catalogo()->getResilienza(i));
    return m;
}

// The class of a group value: 1 for "1" to "1.4", 11 for "11.2"; 0 (none)
// for an unset group or a value outside 1 to 12.
int classe(float gruppo) {
    if (gruppo >= 1.0f && gruppo < 12.0f) return static_cast<int>(gruppo);
    return 0;
}

bool tra(float valore, float minimo, float massimo) { return minimo <= valore && valore <= massimo; }

bool inClassi(float gruppo, std::initializer_list<int> classi) {
    const int c = classe(gruppo);
    return c != 0 && std::find(classi.begin(), classi.end(), c) != classi.end();
}

bool gruppo61o62(float gruppo) { return gruppo == 6.1f || gruppo == 6.2f; }

// One row of the coverage table. P and Q are the candidate materials held
// against the WPQR's first (W1) and second (W2) material.
struct Coppia {
    float w1, w2;
    std::uint32_t r1, r2;
    float p, q;
    std::uint32_t rp, rq;
};

Coppia scambiata(const Coppia& c) {
    return Coppia{c.w2, c.w1, c.r2, c.r1, c.q, c.p, c.rq, c.rp};
}

// Answers whether the row of classes (a, b) exists; `coperta` is its result.
bool riga(int a, int b, const Coppia& c, bool& coperta) {
    const float m = std::max(c.w1, c.w2);
    const std::uint32_t limiteMassimo = std::max(c.r1, c.r2);
    const bool pEntroLimite = c.rp <= limiteMassimo;
    const bool qEntroR2 = c.rq <= c.r2;
    const bool pUgualeW1 = c.p == c.w1;
    const bool pDa10aW1 = tra(c.p, 10.0f, c.w1);
    auto p = [&](std::initializer_list<int> classi) { return inClassi(c.p, classi); };
    auto q = [&](std::initializer_list<int> classi) { return inClassi(c.q, classi); };

    const int codice = a * 100 + b;
    switch (codice) {
    case 101: coperta = p({1}) && q({1}) && pEntroLimite; return true;
    case 202:
        coperta = (p({1}) && q({1})) || (p({2}) && q({1}) && pEntroLimite) ||
                  (p({2}) && q({2}) && pEntroLimite);
        return true;
    case 303:
        coperta = (p({1}) && q({1})) || (p({2}) && q({1})) || (p({2}) && q({2})) ||
                  (p({3}) && q({1, 2, 3}) && pEntroLimite);
        return true;
    case 404: coperta = tra(c.p, 4.0f, m) && q({1, 2, 4}); return true;
    case 505: coperta = tra(c.p, 5.0f, m) && q({1, 2, 5}); return true;
    case 606: coperta = tra(c.p, 6.0f, m) && q({1, 2, 6}); return true;
    case 707: coperta = (c.p == c.w1 || c.p == c.w2) && q({7}); return true;
    case 703: coperta = pUgualeW1 && q({1, 2, 3}); return true;
    case 702: coperta = pUgualeW1 && (q({1}) || (q({2}) && qEntroR2)); return true;
    case 808: coperta = tra(c.p, 8.0f, m) && q({8}); return true;
    case 806: coperta = pUgualeW1 && (q({1, 2, 4}) || tra(c.q, 6.0f, c.w2)); return true;
    case 805:
        coperta = pUgualeW1 && (q({1, 2, 4}) || tra(c.q, 5.0f, c.w2) || gruppo61o62(c.q));
        return true;
    case 803: coperta = pUgualeW1 && (q({1, 2}) || (q({3}) && qEntroR2)); return true;
    case 802: coperta = pUgualeW1 && (q({1}) || (q({2}) && qEntroR2)); return true;
    case 909: coperta = tra(c.p, 9.0f, m) && q({9}); return true;
    case 1010: coperta = tra(c.p, 10.0f, m) && q({10}); return true;
    case 1008: coperta = pDa10aW1 && c.q == c.w2; return true;
    case 1006: coperta = pDa10aW1 && (q({1, 2, 4}) || tra(c.q, 6.0f, c.w2)); return true;
    case 1005:
        coperta = pDa10aW1 && (q({1, 2, 4}) || tra(c.q, 5.0f, c.w2) || gruppo61o62(c.q));
        return true;
    case 1003: coperta = pDa10aW1 && (q({1, 2}) || (q({3}) && qEntroR2)); return true;
    case 1002: coperta = pDa10aW1 && (q({1}) || (q({2}) && qEntroR2)); return true;
    case 1111: coperta = tra(c.p, 11.0f, m) && q({1, 11}); return true;
    default: return false;
    }
}

const char* const sottogruppo = "(solo dello stesso o minore sottogruppo)";

}  // namespace

namespace {

// The test of coperturaGruppiMateriale on materials already looked up.
bool copreGruppi(const Materiale& w1, const Materiale& w2, const Materiale& primo,
                 const Materiale& secondo) {
    const Coppia coppia{w1.gruppo, w2.gruppo, w1.limite, w2.limite,
                        primo.gruppo, secondo.gruppo, primo.limite, secondo.limite};
    const int a = classe(w1.gruppo);
    const int b = classe(w2.gruppo);
    if (a == 0 || b == 0) return false;

    bool coperta = false;
    if (riga(a, b, coppia, coperta)) return coperta;
    // A dissimilar test recorded in the other order: same row, roles swapped.
    if (a != b && riga(b, a, scambiata(coppia), coperta)) return coperta;
    return false;
}

}  // namespace

bool regole15614::coperturaGruppiMateriale(const std::string& materialeA,
                                           const std::string& materialeB, const WPQR& wpqr,
                                           bool stessoOrdine) const {
    return copreGruppi(materiale(wpqr.id_MB_mediatore_1), materiale(wpqr.id_MB_mediatore_2),
                       materiale(stessoOrdine ? materialeA : materialeB),
                       materiale(stessoOrdine ? materialeB : materialeA));
}

bool regole15614::coperturaMaterialeBase(const std::vector<std::string>& materialiA,
                                         const std::vector<std::string>& materialiB,
                                         const WPQR& wpqr, bool stessoOrdine) const {
    // Every pairing must be covered. The test reads the catalogue only, so
    // each material is looked up once and the first pairing not covered
    // decides; the compatible WPQRs of every WPS are worked out at start-up.
    if (materialiA.empty() || materialiB.empty()) return true;
    const Materiale w1 = materiale(wpqr.id_MB_mediatore_1);
    const Materiale w2 = materiale(wpqr.id_MB_mediatore_2);
    std::vector<Materiale> lettiB;
    lettiB.reserve(materialiB.size());
    for (const std::string& b : materialiB) lettiB.push_back(materiale(b));
    for (const std::string& a : materialiA) {
        const Materiale letto = materiale(a);
        for (const Materiale& b : lettiB) {
            const bool coperta = stessoOrdine ? copreGruppi(w1, w2, letto, b)
                                              : copreGruppi(w1, w2, b, letto);
            if (!coperta) return false;
        }
    }
    return true;
}

std::string regole15614::testoGruppiMateriale(const WPQR& wpqr) const {
    const MaterialeTesto m1 = materialeTesto(wpqr.id_MB_mediatore_1);
    const MaterialeTesto m2 = materialeTesto(wpqr.id_MB_mediatore_2);
    const std::string x = realeInStringa(std::max(m1.gruppo, m2.gruppo));
    const std::string n = realeInStringa(std::min(m1.gruppo, m2.gruppo));
    const std::string lim =
        "(solo con R(eH) fino " + realeInStringa(std::max(m1.limite, m2.limite)) + " N/mm\xB2)";
    const std::string sub = sottogruppo;
    const int c1 = classe(m1.gruppo);
    const int c2 = classe(m2.gruppo);
    if (c1 == 0 || c2 == 0) return "N.A";

    switch (std::max(c1, c2) * 100 + std::min(c1, c2)) {
    case 101: return "1" + lim + " - 1";
    case 202: return "2" + lim + " - 2; 1 - 1; 2" + lim + " - 1;";
    case 303:
        return "3" + lim + " - 3; 1 - 1; 2 - 1; 2 - 2; 3" + lim + " - 1; 3" + lim + " - 2;";
    case 404: return x + sub + " - 4; " + x + sub + " - 1; " + x + sub + " - 2;";
    case 505: return x + sub + " - 5; " + x + sub + " - 1; " + x + sub + " - 2;";
    case 606: return x + sub + " - 6; " + x + sub + " - 1; " + x + sub + " - 2;";
    case 707: return x + " - 7; ";
    case 703: return x + " - 3; " + x + " - 1; " + x + " - 2; ";
    case 702: return x + " - 2" + lim + "; " + x + " - 1; ";
    case 808: return x + sub + " - 8; ";
    case 806: return x + " - " + n + sub + "; " + x + " - 1; " + x + " - 2; " + x + " - 4; ";
    case 805:
        return x + " - " + n + sub + "; " + x + " - 1; " + x + " - 2; " + x + " - 4; " + x +
               " - 6.1; " + x + " - 6.2; ";
    case 803: return x + " - 3" + lim + "; " + x + " - 1; " + x + " - 2; ";
    case 802: return x + " - 2" + lim + "; " + x + " - 1; ";
    case 909: return x + sub + " - 9; ";
    case 1010: return x + sub + " - 10; ";
    case 1008: return x + sub + " - " + n + "; ";
    case 1006:
        return x + sub + " - " + n + sub + "; " + x + " - 1; " + x + " - 2; " + x + " - 4; ";
    case 1005:
        return x + sub + " - " + n + sub + "; " + x + " - 1; " + x + " - 2; " + x + " - 4; " + x +
               " - 6.1; " + x + " - 6.2; ";
    case 1003: return x + sub + " - 3" + lim + "; " + x + " - 1; " + x + " - 2; ";
    case 1002: return x + sub + " - 2" + lim + "; " + x + " - 1; ";
    case 1111: return x + sub + " - 11; " + x + sub + " - 1; ";
    default: return "N.A";
    }
}
