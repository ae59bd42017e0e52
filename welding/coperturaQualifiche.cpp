// Whether a welder's qualification covers a welding range under EN 287-1
// (2004, 2011) or EN ISO 9606-1 (2013): joint type, thickness, diameter,
// product form, base material and position. These rules read the range and
// the qualification only; those that read a WPS, its passes and the fillers
// of the warehouse are in procedures/coperturaQualificheWps.cpp.
//
// Numbers are the single-precision values of the ranges; the bounds derived
// from them (2·t, 1.5·t, 0.5·D) are formed in double precision, where they are
// exact, so a value typed equal to a bound is covered and the next one is not.

#include "welding/tabelleSaldatura.h"

#include "welding/ParametriSaldatura.h"
#include "welding/Qualifica.h"
#include "welding/edizioniQualifica.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace edizioniQualifica {

namespace {

// A text shorter than the prefix compares unequal rather than failing, so an empty norm belongs to
// no family.
bool iniziaCon(const std::string& testo, const std::string& inizio) {
    return testo.compare(0, inizio.size(), inizio) == 0;
}

}  // namespace

// The family tests look only at the start of the norm, so "287-1:2004" and "287-1:2011" both pass.
// The rules for joint type and position compare the whole edition instead, because they differ
// from one edition to the next.
bool famigliaEN287(const Qualifica& q) { return iniziaCon(q.norma, "287-1"); }
bool famiglia9606(const Qualifica& q) { return iniziaCon(q.norma, "9606-1"); }

}  // namespace edizioniQualifica

using namespace edizioniQualifica;

namespace {

// Side 1 or side 2 of a range.
const std::string& forma(const ParametriSaldatura& p, int lato) {
    // Any side number other than 1 reads side 2. The four helpers return references into p, so p
    // must outlive the result.
    return lato == 1 ? p.forma1 : p.forma2;
}
const std::string& gruppo(const ParametriSaldatura& p, int lato) {
    return lato == 1 ? p.tipoMateriale1 : p.tipoMateriale2;
}
const ParametriSaldatura::Intervallo& spessore(const ParametriSaldatura& p, int lato) {
    return lato == 1 ? p.spessore1 : p.spessore2;
}
const ParametriSaldatura::Intervallo& diametro(const ParametriSaldatura& p, int lato) {
    return lato == 1 ? p.diametro1 : p.diametro2;
}

}  // namespace

// ---- Joint type, dimensions and material (the WPS range) ----

bool TabellaTipiGiunto::copreQualifica(const Qualifica& q, const ParametriSaldatura& wps) const {
    // Under the 2004 edition a butt weld qualification also covers a fillet weld, but not the
    // other way round. The two later editions ask for the same joint type.
    if (q.norma == ed2004) {
        return q.parametri.tipo == wps.tipo ||
               (q.parametri.tipo == codice(PosTestaTesta) && wps.tipo == codice(PosAngolo));
    }
    if (q.norma == ed2011 || q.norma == ed2013) return q.parametri.tipo == wps.tipo;
    return false;
}

bool tabelleSaldatura::coperturaDimensioni(const Qualifica& q, const ParametriSaldatura& wps) const {
    // The tests only read the qualification and the range, so the first
    // that fails decides; the cheap comparisons of numbers come first.
    auto lati = [&](int a, int b) {
        // a is a side of the qualification and b the side of the range set against it. Thickness,
        // diameter, form and material must hold for the same pair of sides.
        return coperturaSpessore(q, wps, a, b) && coperturaDiametro(q, wps, a, b) &&
               forme.coperturaForma(q, wps, a, b) &&
               gruppi15608.coperturaMaterialeBase(q, wps, a, b);
    };
    // Both sides of the range must be covered, either straight or crossed, so a range with its
    // sides entered in the opposite order is still covered. One good side is not enough. When the
    // two sides of the qualification are alike, as daCodice sets them, both pairings give the same
    // result.
    return (lati(1, 1) && lati(2, 2)) || (lati(1, 2) && lati(2, 1));
}

bool tabelleSaldatura::coperturaSpessore(const Qualifica& q, const ParametriSaldatura& wps,
                                         int latoQ, int latoWps) const {
    // The minimum of the qualification stands for the thickness of its test piece; the maximum is
    // not read.
    const double t = spessore(q.parametri, latoQ)[ParametriSaldatura::MIN];
    const double tMin = spessore(wps, latoWps)[ParametriSaldatura::MIN];
    const double tMax = spessore(wps, latoWps)[ParametriSaldatura::MAX];
    // Both ends of the range are tested against each limit. An end not given is 0 and fails any
    // positive lower limit: 5 to 0 passes alPiu(10) but not almeno(3).
    auto alPiu = [&](double limite) { return tMin <= limite && tMax <= limite; };
    auto almeno = [&](double limite) { return tMin >= limite && tMax >= limite; };
    auto fra = [&](double basso, double alto) { return almeno(basso) && alPiu(alto); };
    const bool en287 = famigliaEN287(q);
    const bool iso9606 = famiglia9606(q);

    if (q.parametri.tipo == tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta)) {
        // This process has narrower limits and returns from each case, so the wider rules below
        // never apply to it. A t of 2 covers up to 3, a t of 10 covers 3 to 15, and a t above 12
        // covers nothing.
        if (wps.tecnologia == processi.codice(TabellaProcessi::Pos311)) {
            if (t < 3) return alPiu(1.5 * t);
            if (t <= 12) return fra(3, 1.5 * t);
            return false;
        }
        // From here the tests add up: the first that holds covers the range, and a failed one
        // leaves the decision to the next. A t of 2 covers up to 4.
        if (t < 3 && alPiu(2 * t)) return true;
        // This widens the previous test for very thin pieces: a t of 1 gives max(3, 2), so up to 3
        // instead of 2.
        if (iso9606 && t < 3 && alPiu(std::max(3.0, 2 * t))) return true;
        // A t of 10 covers 3 to 20; 12 is left out because the two families part there.
        if (t >= 3 && t < 12 && fra(3, 2 * t)) return true;
        // At exactly 12 the EN 287 family stops at 24, while 9606-1 has no upper limit, by the
        // last test of this group.
        if (en287 && t == 12 && fra(3, 24)) return true;
        // Above 12 there is no upper limit. The range must start at 5 or more, which the next test
        // lowers to 3 for 9606-1.
        if (t > 12 && almeno(5)) return true;
        if (iso9606 && t >= 12 && almeno(3)) return true;
        return false;
    }
    if (q.parametri.tipo == tipiGiunto.codice(TabellaTipiGiunto::PosAngolo)) {
        // For a fillet weld a t of 2 covers 2 to 3. Under 9606-1 the next test drops the lower
        // limit and raises the upper one to 4.
        if (t < 3 && fra(t, 3)) return true;
        if (iso9606 && t < 3 && alPiu(std::max(3.0, 2 * t))) return true;
        if (t >= 3 && almeno(3)) return true;
        return false;
    }
    return false;
}

bool tabelleSaldatura::coperturaDiametro(const Qualifica& q, const ParametriSaldatura& wps,
                                         int latoQ, int latoWps) const {
    // With different forms the diameter does not decide here; coperturaForma applies its own
    // diameter limits to a plate set against a tube.
    if (forma(q.parametri, latoQ) != forma(wps, latoWps)) return true;
    const double d = diametro(q.parametri, latoQ)[ParametriSaldatura::MIN];
    const double dMin = diametro(wps, latoWps)[ParametriSaldatura::MIN];
    // Only the minimum of the range is compared. A d of 20 covers 20 to 40. A d of 0, as on a
    // plate without diameter, covers only a range that gives none either.
    if (d <= 25) return d <= dMin && dMin <= 2 * d;
    // The fixed limit of 25 rules until half of d exceeds it: a d of 40 covers from 25, a d of 100
    // from 50.
    return dMin >= 25 && dMin >= 0.5 * d;
}

bool TabellaForme::coperturaForma(const Qualifica& q, const ParametriSaldatura& wps, int latoQ,
                                  int latoWps) const {
    const std::string& f = forma(q.parametri, latoQ);
    const std::string& g = forma(wps, latoWps);
    // Equal forms need no more here, since coperturaDiametro has the say on their diameters.
    if (f == g) return true;
    const std::string& lamiera = codice(PosLamiera);
    const std::string& tubo = codice(PosTubo);
    const double d = diametro(q.parametri, latoQ)[ParametriSaldatura::MIN];
    const double dMin = diametro(wps, latoWps)[ParametriSaldatura::MIN];
    if (f == lamiera && g == tubo) {
        // From 500 up a plate covers a tube in any position and under any norm, so this comes
        // before the family tests.
        if (dMin >= 500) return true;
        const TabellaPosizioni& pos = tabelle_->posizioni;
        const std::string& p = wps.posizione;
        const bool piano = p == pos.codice(TabellaPosizioni::PosPA) ||
                           p == pos.codice(TabellaPosizioni::PosPB) ||
                           p == pos.codice(TabellaPosizioni::PosPC);
        // Below 500 the position counts too: a tube of 160 is covered in PA, PB or PC but not in
        // PF. The 9606-1 rule starts at 75 and adds PD.
        if (famigliaEN287(q)) return dMin >= 150 && piano;
        if (famiglia9606(q)) {
            return dMin >= 75 && (piano || p == pos.codice(TabellaPosizioni::PosPD));
        }
        return false;
    }
    // The limit is strict: a tube of exactly 25 does not cover plate.
    if (f == tubo && g == lamiera) return d > 25;
    return false;
}

bool TabellaGruppi15608::coperturaMaterialeBase(const Qualifica& q, const ParametriSaldatura& wps,
                                                int latoQ, int latoWps) const {
    // A 9606-1 designation carries the filler group instead of the base material (see
    // Qualifica::codice), so the base material sets no limit here.
    if (famiglia9606(q)) return true;
    const std::string& x = gruppo(q.parametri, latoQ);
    const std::string& y = gruppo(wps, latoWps);
    // A group the table does not know, or none (a WPS side without base
    // material), is covered only by the same group.
    if (x == y) return !y.empty();
    const int posX = posizione(x);
    const int posY = posizione(y);
    if (posX < 0 || posY < 0) return false;
    // Spans are compared by row number, so they rely on the table listing the groups in ascending
    // order and on both bounds being in it. fra tests the group of the range, entro that of the
    // qualification.
    auto fra = [&](const char* da, const char* a) {
        return posY >= posizione(da) && posY <= posizione(a);
    };
    auto entro = [&](const char* da, const char* a) {
        return posX >= posizione(da) && posX <= posizione(a);
    };
    // 9.1 and the groups of 11 are listed by code because they lie outside the spans they are
    // added to below.
    const std::initializer_list<std::string_view> gruppo11 = {"9.1", "11", "11.1", "11.2"};
    if (tra(x, {"1.1", "1.2", "1.4"})) return tra(y, {"1.1", "1.2", "1.4"});
    if (x == "1.3" || entro("2", "3.3") || x == "9.1") return fra("1", "3.3") || tra(y, gruppo11);
    if (entro("4", "7.3")) return fra("1", "7.3") || tra(y, gruppo11);
    // Groups 8 and 10 cover each other. The list leaves out 9 and 9.1, which a single span from 8
    // to 10.2 would take in.
    if (entro("8", "8.3") || entro("10", "10.2")) {
        return fra("8", "8.3") || tra(y, {"9.2", "9.3", "10", "10.1", "10.2"});
    }
    // Coverage is not mutual: 8 covers 9.2, but 9.2 does not cover 8.
    if (tra(x, {"9.2", "9.3"})) return tra(y, {"1.1", "1.2", "1.4", "9.2", "9.3"});
    if (entro("11", "11.2")) return tra(y, {"1", "1.1", "1.2", "1.3", "1.4", "11", "11.1", "11.2"});
    return false;  // "1" and "9" cover only themselves
}

// ---- Position ----

namespace {

// What a qualification position covers under one edition: the positions
// always covered, and those covered only when a condition on the forms or
// the joint type holds.
enum class Condizione { nessuna, wpsDuePiastre, qualificaConTubo, qualificaDuePiastre, wpsAngolo };

// The list anche is consulted only for a position missing from copre, and then condizione decides.
// A row with C::nessuna must leave anche empty, as its entries would never be covered.
struct RegolaPosizione {
    const char* qualifica;
    std::initializer_list<std::string_view> copre;
    std::initializer_list<std::string_view> anche;
    Condizione condizione;
};

using C = Condizione;

// Example: PF covers PD only if a side of the qualification is a tube, and PD covers PF only if
// both sides of the range are plates.
const RegolaPosizione regole2004[] = {
    {"PA", {"PA", "PB"}, {}, C::nessuna},
    {"PB", {"PA", "PB"}, {}, C::nessuna},
    {"PC", {"PA", "PB", "PC"}, {}, C::nessuna},
    {"PD", {"PA", "PB", "PC", "PD", "PE"}, {"PF"}, C::wpsDuePiastre},
    {"PE", {"PA", "PB", "PC", "PD", "PE"}, {"PF"}, C::wpsDuePiastre},
    {"PF", {"PA", "PB", "PF"}, {"PD", "PE"}, C::qualificaConTubo},
    {"PH", {"PH"}, {}, C::nessuna},
    {"PG", {"PG"}, {"PA", "PB", "PD", "PE"}, C::qualificaConTubo},
    {"PJ", {"PJ"}, {}, C::nessuna},
    {"H-L045", {"PA", "PB", "PC", "PD", "PE", "PF", "PH", "H-L045"}, {}, C::nessuna},
    {"J-L045", {"PA", "PB", "PC", "PD", "PE", "PG", "PJ", "J-L045"}, {}, C::nessuna},
};

// Here PD covers PF without condition, while PF covers PA and PB only when the qualification was
// made on two plates.
const RegolaPosizione regole2011[] = {
    {"PA", {"PA", "PB"}, {}, C::nessuna},
    {"PB", {"PA", "PB"}, {}, C::nessuna},
    {"PC", {"PA", "PB", "PC"}, {}, C::nessuna},
    {"PD", {"PA", "PB", "PC", "PD", "PE", "PF"}, {}, C::nessuna},
    {"PE", {"PA", "PB", "PC", "PD", "PE", "PF", "PH"}, {}, C::nessuna},
    {"PF", {"PF"}, {"PA", "PB"}, C::qualificaDuePiastre},
    {"PH", {"PA", "PB", "PD", "PE", "PF", "PH"}, {}, C::nessuna},
    {"PG", {"PG"}, {}, C::nessuna},
    {"PJ", {"PA", "PB", "PD", "PE", "PG", "PJ"}, {}, C::nessuna},
    {"H-L045", {"PA", "PB", "PC", "PD", "PE", "PF", "PH", "H-L045"}, {}, C::nessuna},
    {"J-L045", {"PA", "PB", "PC", "PD", "PE", "PG", "PJ", "J-L045"}, {}, C::nessuna},
};

// Here PA covers only itself and PD does not cover PF. PH gains PC, and PJ gains PF, when the
// range is a fillet weld.
const RegolaPosizione regole2013[] = {
    {"PA", {"PA"}, {}, C::nessuna},
    {"PB", {"PA", "PB"}, {}, C::nessuna},
    {"PC", {"PA", "PB", "PC"}, {}, C::nessuna},
    {"PD", {"PA", "PB", "PC", "PD", "PE"}, {}, C::nessuna},
    {"PE", {"PA", "PB", "PC", "PD", "PE"}, {}, C::nessuna},
    {"PF", {"PF"}, {"PA", "PB"}, C::qualificaDuePiastre},
    {"PH", {"PA", "PB", "PD", "PE", "PF", "PH"}, {"PC"}, C::wpsAngolo},
    {"PG", {"PG"}, {}, C::nessuna},
    {"PJ", {"PA", "PB", "PD", "PE", "PG", "PJ"}, {"PF"}, C::wpsAngolo},
    {"H-L045", {"PA", "PB", "PC", "PD", "PE", "PF", "PH", "H-L045"}, {}, C::nessuna},
    {"J-L045", {"PA", "PB", "PC", "PD", "PE", "PG", "PJ", "J-L045"}, {}, C::nessuna},
};

// Taking the array by reference lets the compiler deduce its length, so rows can be added freely.
// The result points into the static table, or is null for a position without a row.
template <std::size_t N>
const RegolaPosizione* regolaPer(const RegolaPosizione (&regole)[N], const std::string& posizione) {
    for (const RegolaPosizione& r : regole) {
        if (posizione == r.qualifica) return &r;
    }
    return nullptr;
}

}  // namespace

bool TabellaPosizioni::copreQualifica(const Qualifica& q, const ParametriSaldatura& wps) const {
    // The same position is covered before the edition is looked at, even when no table has a row
    // for it.
    if (q.parametri.posizione == wps.posizione) return true;
    const RegolaPosizione* regola = nullptr;
    if (q.norma == ed2004) regola = regolaPer(regole2004, q.parametri.posizione);
    if (q.norma == ed2011) regola = regolaPer(regole2011, q.parametri.posizione);
    if (q.norma == ed2013) regola = regolaPer(regole2013, q.parametri.posizione);
    // Null means an edition without a table or a position without a row; neither covers a
    // different position.
    if (regola == nullptr) return false;
    if (tra(wps.posizione, regola->copre)) return true;
    if (!tra(wps.posizione, regola->anche)) return false;

    const std::string& lamiera = tabelle_->forme.codice(TabellaForme::PosLamiera);
    const std::string& tubo = tabelle_->forme.codice(TabellaForme::PosTubo);
    switch (regola->condizione) {
    case C::wpsDuePiastre: return wps.forma1 == lamiera && wps.forma2 == lamiera;
    case C::qualificaConTubo: return q.parametri.forma1 == tubo || q.parametri.forma2 == tubo;
    case C::qualificaDuePiastre:
        return q.parametri.forma1 == lamiera && q.parametri.forma2 == lamiera;
    case C::wpsAngolo:
        return wps.tipo == tabelle_->tipiGiunto.codice(TabellaTipiGiunto::PosAngolo);
    // Not reached with the present tables, where rows without a condition have an empty second
    // list.
    case C::nessuna: break;
    }
    return false;
}

bool tabelleSaldatura::coperturaTuboInclinato(const std::vector<Qualifica>& qualifiche,
                                              const std::string& prima,
                                              const std::string& seconda) const {
    // The pointers lead into the caller's vector and are used only during this call, so both forms
    // share one search without copying qualifications.
    std::vector<const Qualifica*> indirizzi;
    indirizzi.reserve(qualifiche.size());
    for (const Qualifica& q : qualifiche) indirizzi.push_back(&q);
    return coperturaTuboInclinatoIndiretta(indirizzi, prima, seconda);
}

bool tabelleSaldatura::coperturaTuboInclinatoIndiretta(
    const std::vector<const Qualifica*>& qualifiche, const std::string& prima,
    const std::string& seconda) const {
    const std::string& tubo = forme.codice(TabellaForme::PosTubo);
    // One qualification must hold the first position and the other the second, both on a tube on
    // the same side. The diameters must be exactly equal: 100 and 101 do not pair.
    auto coppia = [&](const Qualifica& r, const Qualifica& l, int lato) {
        return forma(r.parametri, lato) == tubo && r.parametri.posizione == prima &&
               forma(l.parametri, lato) == tubo && l.parametri.posizione == seconda &&
               diametro(r.parametri, lato)[ParametriSaldatura::MIN] ==
                   diametro(l.parametri, lato)[ParametriSaldatura::MIN];
    };
    // Both loops run over the whole list because the roles are not interchangeable and either
    // qualification may come first. The pointers must not be null; an empty list gives false.
    for (const Qualifica* r : qualifiche) {
        for (const Qualifica* l : qualifiche) {
            if (coppia(*r, *l, 1) || coppia(*r, *l, 2)) return true;
        }
    }
    return false;
}
