/*
 * Decides whether a welding test record (WPQR) covers a WPS or a joint, and words the ranges that
 * test gives for the documents. The coverage methods compare a candidate's values with those of
 * the test, and a candidate value left empty usually passes as not yet decided. The text methods
 * print ranges from the test alone, so a changed limit usually has to be changed in both.
 * Thickness goes through small Banda ranges that the checks and the texts share, and it asks for
 * joint type coverage first. Nothing is kept between calls: codes come from the current welding
 * tables, values from the arguments.
 */
#include "procedures/regole15614.h"

#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"
#include "welding/testiSaldatura.h"

#include <algorithm>

namespace {

const tabelleSaldatura& tabelle() { return tabelleCorrenti(); }

// Numbers in the range texts: single precision, at most six significant
// digits, no trailing zeros, and the decimal comma of the WPQR and WPS
// documents that print them.
std::string numero(double valore) { return numeroStampato(valore); }

// Only an interval with both bounds at exactly 0 counts as not given: [0, 50] is a real range and
// is checked.
bool nonDato(const ParametriSaldatura::Intervallo& intervallo) {
    return intervallo[0] == 0.0f && intervallo[1] == 0.0f;
}

// A candidate side with neither product form nor value leaves a two-sided
// check open.
bool latoNonDato(const std::string& forma, const ParametriSaldatura::Intervallo& intervallo) {
    // Both must be missing. A side with a product form but no value, or a value but no form, is
    // still checked.
    return forma.empty() && nonDato(intervallo);
}

// A detail as stored: its code, or the selector form "code-description".
bool corrispondeDettaglio(const std::string& valore, int posizione) {
    const TabellaDettagli& dettagli = tabelle().dettagli;
    return valore == dettagli.codice(posizione) ||
           valore == dettagli.codice(posizione) + "-" + dettagli.descrizione(posizione);
}

// Places of the codes in TabellaDettagli, handed to corrispondeDettaglio as positions: they must
// follow any change in the order of that table.
enum { DettaglioBs = 0, DettaglioSsNb = 3, DettaglioSsMb = 4 };

// The WPS value may not exceed the test's: interpass temperature, gas flow.
bool nonSuperaProva(const std::string& valoreWps, const std::string& valoreWpqr) {
    // Equal texts pass before any conversion, so two identical entries agree even when they are
    // not numbers.
    if (valoreWps.empty() || valoreWps == valoreWpqr) return true;
    // With 250 in the test, a WPS value of 200 passes and 260 does not.
    return stringaInReale(valoreWpqr) >= stringaInReale(valoreWps);
}

// ---- Joint type ----

const std::string& codiceTipo(int posizione) { return tabelle().tipiGiunto.codice(posizione); }
const std::string& codiceForma(int posizione) { return tabelle().forme.codice(posizione); }

// Both sides must be pipes; a pipe against a plate does not count. The rule and the text for
// branch joints covered by a butt test both ask this.
bool dueTubi(const ParametriSaldatura& p) {
    const std::string& tubo = codiceForma(TabellaForme::PosTubo);
    return p.forma1 == tubo && p.forma2 == tubo;
}

// The candidate's branch angle is [angoloMin, angoloMax]; 0 means not given.
bool tipoGiuntoCoperto(const ParametriSaldatura& candidato, float angoloMin, float angoloMax,
                       const ParametriSaldatura& prova) {
    const std::string& bw = codiceTipo(TabellaTipiGiunto::PosTestaTesta);
    const std::string& fw = codiceTipo(TabellaTipiGiunto::PosAngolo);
    const std::string& bcw = codiceTipo(TabellaTipiGiunto::PosDiramazione);
    const std::string& c = candidato.tipo;
    const std::string& q = prova.tipo;
    // One bound at 0 is enough to skip the angle limits, so [75, 0] is treated as no angle at all.
    const bool angoloNonDato = angoloMin == 0.0f || angoloMax == 0.0f;

    if (c.empty()) return true;
    // A butt test also covers fillet welds; the reverse does not hold, since a fillet test reaches
    // only the fillet case below.
    if (q == bw && (c == bw || c == fw)) return true;
    // A butt test reaches branch joints only if it was made on two pipes, and then from 60 degrees
    // up: [60, 90] passes, [50, 90] does not.
    if (q == bw && dueTubi(prova) && c == bcw &&
        ((angoloMin >= 60.0f && angoloMax >= 60.0f) || angoloNonDato))
        return true;
    if (q == fw && c == fw) return true;
    const float angoloProva = prova.angoloBCW[0];
    // A branch test without an angle of its own covers no branch joint, not even a candidate that
    // gives no angle.
    if (q == bcw && c == bcw && angoloProva > 0.0f) {
        // The range runs from the test angle to 90 degrees and must hold both bounds. A test at 70
        // covers [75, 90] but not [60, 90].
        const bool entro = angoloProva <= angoloMin && angoloMin <= 90.0f &&
                           angoloProva <= angoloMax && angoloMax <= 90.0f;
        if (entro || angoloNonDato) return true;
    }
    return false;
}

// ---- Outside diameter ----

struct LatoDiametro {
    // The two product forms are borrowed from the test and the candidate, so a LatoDiametro must
    // not outlive them; the candidate's interval is a copy.
    const std::string* formaProva;
    float diametroProva;
    const std::string* formaCandidato;
    ParametriSaldatura::Intervallo diametroCandidato;
};

// Checks one side of the test against the candidate side paired with it. The cases are tried in
// turn and the first that fits accepts; the position matters only for a plate test used on a pipe.
bool diametroCoperto(const LatoDiametro& lato, const std::string& posizioneCandidato) {
    const std::string& lamiera = codiceForma(TabellaForme::PosLamiera);
    const std::string& tubo = codiceForma(TabellaForme::PosTubo);
    const TabellaPosizioni& posizioni = tabelle().posizioni;
    const double d = lato.diametroProva;
    const double lo = lato.diametroCandidato[0];
    const double hi = lato.diametroCandidato[1];
    const bool lamieraSuTubo = *lato.formaProva == lamiera && *lato.formaCandidato == tubo;
    const bool inPianoOFrontale = posizioneCandidato == posizioni.codice(TabellaPosizioni::PosPA) ||
                                  posizioneCandidato == posizioni.codice(TabellaPosizioni::PosPC);

    if (d == 0.0 && lo == 0.0 && hi == 0.0) return true;
    // A plate test has its own limits for pipes: above 500 mm in whatever position, above 150 mm
    // in PA or PC. Both bounds must exceed the limit, so exactly 500 is not enough here.
    if (lamieraSuTubo && lo > 500.0 && hi > 500.0) return true;
    if (lamieraSuTubo && lo > 150.0 && hi > 150.0 && inPianoOFrontale) return true;
    // Small pipes: half to twice the test diameter, bounds included. A 20 mm test covers 10 to 40
    // mm; a maximum of 0 leaves the candidate open upwards.
    if (d <= 25.0) {
        const double minimo = 0.5 * d;
        const double massimo = 2.0 * d;
        if (minimo <= lo && lo <= massimo && ((minimo <= hi && hi <= massimo) || hi == 0.0))
            return true;
    }
    if (d > 25.0) {
        // Above 25 mm there is no upper limit, and the lower one never falls below 25: a 40 mm
        // test covers from 25 mm, a 60 mm test from 30 mm.
        const double minimo = std::max(25.0, 0.5 * d);
        if (lo >= minimo && (hi >= minimo || hi == 0.0)) return true;
    }
    return false;
}

// ---- Thickness ----

// A range of qualification for one thickness, bounds included; no upper
// bound when `illimitata`.
struct Banda {
    // False when the test thickness gives no range at all; contiene then refuses every value,
    // whatever the bounds hold.
    bool esiste = true;
    double minimo = 0.0;
    double massimo = 0.0;
    bool illimitata = false;

    bool contiene(double valore) const {
        return esiste && valore >= minimo && (illimitata || valore <= massimo);
    }
    // A candidate side [lo, hi]; a maximum of 0 is an open maximum.
    bool copre(const ParametriSaldatura::Intervallo& lato) const {
        // The minimum must lie in the range even when the maximum is open. For a range of 3 to 20,
        // [5, 0] passes and [2, 0] does not.
        return contiene(lato[0]) && (contiene(lato[1]) || lato[1] == 0.0f);
    }
    // Meant for closed ranges: an unlimited one keeps massimo at 0 and would print as "5-0mm",
    // which is why rigaAngolo tests illimitata first.
    std::string testo() const { return numero(minimo) + "-" + numero(massimo) + "mm"; }
};

Banda banda(double minimo, double massimo) { return Banda{true, minimo, massimo, false}; }

// Single-run butt welds. A 2 mm test gives 1.4 to 2.6 mm, 4 mm gives 3 to 5.2 (the floor of 3
// replaces 2), 10 mm gives 5 to 13, 50 mm gives 25 to 55.
Banda testaTestaSingola(float spessore) {
    const double t = spessore;
    if (t <= 3.0) return banda(0.7 * t, 1.3 * t);
    if (t <= 12.0) return banda(std::max(3.0, 0.5 * t), 1.3 * t);
    if (t <= 100.0) return banda(0.5 * t, 1.1 * t);
    // Above 100 mm a single-run test yields no range: the checks fail and rigaTestaTesta leaves
    // that side out of its text.
    Banda nessuna;
    nessuna.esiste = false;
    return nessuna;
}

// Multi-run butt welds. A 10 mm test gives 3 to 20 mm, 50 mm gives 25 to 100; above 100 mm the
// minimum stays at 50, so 120 mm gives 50 to 240.
Banda testaTestaMultipla(float spessore) {
    const double t = spessore;
    if (t <= 3.0) return banda(0.7 * t, 2.0 * t);
    if (t <= 12.0) return banda(3.0, 2.0 * t);
    if (t <= 100.0) return banda(0.5 * t, 2.0 * t);
    return banda(50.0, 2.0 * t);
}

// Fillet welds, whatever the run kind. A 5 mm test gives 3 to 10 mm and 10 mm gives 5 to 20. The
// comparison with 30 is strict, so a test of exactly 30 mm already has the open range.
Banda angolo(float spessore) {
    const double t = spessore;
    if (t <= 3.0) return banda(0.7 * t, 2.0 * t);
    if (t < 30.0) return banda(std::max(3.0, 0.5 * t), 2.0 * t);
    // rigaAngolo writes this limit of 5 mm out as fixed text, so the two must change together.
    return Banda{true, 5.0, 0.0, true};
}

const std::string& singola() {
    static const std::string sl = "sl";
    return sl;
}
const std::string& multipla() {
    static const std::string ml = "ml";
    return ml;
}

// Joins the rows of the thickness text into one string; whoever splits that string depends on this
// exact sequence.
const char* const separatoreRiga = "\xA7lb";
const char* const nonApplicabile = "N.A";

// The throat piece of the texts.
std::string testoGola(const ParametriSaldatura& prova) {
    // A single side under 30 mm is enough for the range: a 4 mm throat gives "3-6mm". With both
    // sides at 30 mm or more the throat is stated as equal to the test's.
    const double a = prova.spessoreGola[0];
    if (a == 0.0) return "N.A.";
    if (prova.spessore1[0] < 30.0f || prova.spessore2[0] < 30.0f)
        return numero(0.75 * a) + "-" + numero(1.5 * a) + "mm";
    return "uguale a " + numero(a) + "mm";
}

// The caller passes the single-run or multi-run function, so one routine words both rows from the
// same ranges that the checks use.
std::string rigaTestaTesta(const ParametriSaldatura& prova, Banda (*bandaDi)(float)) {
    const std::string& lamiera = codiceForma(TabellaForme::PosLamiera);
    const std::string prefisso =
        (prova.forma1 == lamiera && prova.forma2 == lamiera)
            ? codiceTipo(TabellaTipiGiunto::PosTestaTesta) + " e BCW(angolo>=60\xB0): "
            : codiceTipo(TabellaTipiGiunto::PosTestaTesta) + ": ";
    std::string riga;
    const Banda lato1 = bandaDi(prova.spessore1[0]);
    const Banda lato2 = bandaDi(prova.spessore2[0]);
    if (lato1.esiste) riga += prefisso + "con t1 " + lato1.testo();
    if (lato2.esiste) riga += " e t2 " + lato2.testo();
    return riga;
}

std::string rigaAngolo(const ParametriSaldatura& prova) {
    const Banda lato1 = angolo(prova.spessore1[0]);
    const Banda lato2 = angolo(prova.spessore2[0]);
    // For sides of 10 and 40 mm the row reads "FW: con t1 5-20mm e t2>=5mm".
    std::string riga = lato1.illimitata ? "FW: con t1>=5mm" : "FW: con t1 " + lato1.testo();
    riga += lato2.illimitata ? " e t2>=5mm" : " e t2 " + lato2.testo();
    return riga;
}

}  // namespace

// ---- What the rules read of a WPS ----

const ParametriSaldatura& regole15614::parametriDi(const WPS& wps) { return wps.parametri; }

// The pointers are borrowed, in pass order: they hold only while the record lives and its passes
// are not replaced or removed.
std::vector<const Passata*> regole15614::passateDi(const WPS& wps) {
    std::vector<const Passata*> passate;
    for (const auto& passata : wps.passate) passate.push_back(passata.get());
    return passate;
}

std::vector<const Passata*> regole15614::passateDi(const WPQR& wpqr) {
    std::vector<const Passata*> passate;
    for (const auto& passata : wpqr.passate) passate.push_back(passata.get());
    return passate;
}

// ---- Preheat, interpass temperature, gas flow ----

std::string regole15614::testoPreriscaldo(const std::string& valore) {
    // The literal is split because C is a hexadecimal digit: written together, it would be read as
    // part of the escape.
    return valoreConUnita(valore, "\xB0" "C", traduciChiave("NON_DEFINITO"));
}

std::string regole15614::testoInterpass(const std::string& valore) {
    return valoreConUnita(valore, "\xB0" "C", traduciChiave("NON_DEFINITA"));
}

std::string regole15614::testoPreriscaldo(const WPQR& wpqr) const { return testoPreriscaldo(wpqr.preriscaldo); }

// Preheat is a lower limit, the opposite of interpass temperature and gas flow: with 100 in the
// test, 120 passes and 80 does not.
bool regole15614::coperturaPreriscaldo(const WPS& wps, const WPQR& wpqr) const {
    if (wps.preriscaldo.empty()) return true;
    return stringaInReale(wps.preriscaldo) >= stringaInReale(wpqr.preriscaldo);
}

std::string regole15614::testoInterpass(const WPQR& wpqr) const { return testoInterpass(wpqr.interpass); }

bool regole15614::coperturaInterpass(const WPS& wps, const WPQR& wpqr) const {
    return nonSuperaProva(wps.interpass, wpqr.interpass);
}

bool regole15614::coperturaPortataGas(const WPS& wps, const WPQR& wpqr) const {
    return nonSuperaProva(wps.portataGas, wpqr.portataGas);
}

// ---- Positions and weld details ----

std::string regole15614::testoPosizioni(const WPQR& wpqr) const {
    // The two exceptions named here are the ones coperturaPosizione refuses; keep them in step.
    if (wpqr.perTuttePosizioni) return "tutte le posizioni di saldatura tranne PG e J-L045";
    return suUnaRiga(wpqr.parametri->posizione);
}

bool regole15614::coperturaPosizione(const ParametriSaldatura& candidato, const WPQR& wpqr) const {
    if (candidato.posizione.empty()) return true;
    if (wpqr.perTuttePosizioni) {
        const TabellaPosizioni& posizioni = tabelle().posizioni;
        return candidato.posizione != posizioni.codice(TabellaPosizioni::PosPG) &&
               candidato.posizione != posizioni.codice(TabellaPosizioni::PosJL045);
    }
    // Without the all-positions mark only the very position of the test is covered.
    return candidato.posizione == wpqr.parametri->posizione;
}

bool regole15614::coperturaDettagli(const WPS& wps, const WPQR& wpqr) const {
    const std::string& w = parametriDi(wps).dettaglio;
    const std::string& q = wpqr.parametri->dettaglio;
    // An undecided detail passes at once, before the run kinds are compared.
    if (w.empty()) return true;
    // One side without backing covers both sides and backed welds; a backed
    // test covers welds from both sides.
    const bool dettaglio =
        q == w ||
        (corrispondeDettaglio(q, DettaglioSsNb) &&
         (corrispondeDettaglio(w, DettaglioBs) || corrispondeDettaglio(w, DettaglioSsMb))) ||
        (corrispondeDettaglio(q, DettaglioSsMb) && corrispondeDettaglio(w, DettaglioBs));
    // The run kind must match exactly, so a multi-run test does not cover a single-run WPS here.
    return dettaglio && wps.singolaMultipla == wpqr.singolaMultipla;
}

// ---- Joint type ----

std::string regole15614::testoTipiGiunto(const WPQR& wpqr) const {
    const ParametriSaldatura& p = *wpqr.parametri;
    const std::string& bw = codiceTipo(TabellaTipiGiunto::PosTestaTesta);
    const std::string& fw = codiceTipo(TabellaTipiGiunto::PosAngolo);
    const std::string& bcw = codiceTipo(TabellaTipiGiunto::PosDiramazione);
    if (p.tipo == bw) {
        std::string testo = "BW: ";
        // These lists mirror coperturaDettagli. A detail other than these three adds no list,
        // although the check still accepts it for an identical WPS detail.
        if (corrispondeDettaglio(p.dettaglio, DettaglioSsNb)) testo += "bs, ss mb, ss nb; ";
        else if (corrispondeDettaglio(p.dettaglio, DettaglioSsMb)) testo += "bs, ss mb; ";
        else if (corrispondeDettaglio(p.dettaglio, DettaglioBs)) testo += "bs; ";
        const std::string& lamiera = codiceForma(TabellaForme::PosLamiera);
        testo += (p.forma1 == lamiera || p.forma2 == lamiera) ? "FW: piastre e tubi; " : "FW: tubi; ";
        if (dueTubi(p)) testo += "BCW: angolo maggiore di 60\xB0 ";
        return testo;
    }
    if (p.tipo == fw) return "FW";
    if (p.tipo == bcw) return "BCW: angolo tra " + numero(p.angoloBCW[0]) + "\xB0 e 90\xB0";
    return "";
}

bool regole15614::coperturaTipoGiunto(const WPS& wps, const WPQR& wpqr) const {
    const ParametriSaldatura& w = parametriDi(wps);
    return tipoGiuntoCoperto(w, w.angoloBCW[0], w.angoloBCW[1], *wpqr.parametri);
}

bool regole15614::coperturaTipoGiuntoGiunto(const ParametriSaldatura& giunto,
                                            const WPQR& wpqr) const {
    // A joint has one real angle rather than a range, so it stands for both bounds; 0 still means
    // not given.
    return tipoGiuntoCoperto(giunto, giunto.angoloBCW[0], giunto.angoloBCW[0], *wpqr.parametri);
}

// ---- Outside diameter ----

std::string regole15614::testoDiametro(const WPQR& wpqr) const {
    const ParametriSaldatura& p = *wpqr.parametri;
    const std::string& lamiera = codiceForma(TabellaForme::PosLamiera);
    if (p.forma1 == lamiera && p.forma2 == lamiera)
        return "pi\xF9 di 500 mm oppure se saldato in posizione PA o PC pi\xF9 di 150 mm";
    const double d1 = p.diametro1[0];
    const double d2 = p.diametro2[0];
    // The span runs from the smaller pipe's minimum to the larger one's maximum: 20 and 25 mm read
    // "da 10 mm a 50 mm".
    if (d1 <= 25.0 && d2 <= 25.0)
        return "da " + numero(0.5 * std::min(d1, d2)) + " mm a " + numero(2.0 * std::max(d1, d2)) +
               " mm";
    if (d1 > 25.0 && d2 > 25.0) return "da " + numero(std::max(25.0, 0.5 * std::min(d1, d2))) + " mm";
    // Mixed: the text names the small pipe D1 whichever side it is on.
    if ((d1 <= 25.0 && d2 > 25.0) || (d2 <= 25.0 && d1 > 25.0)) {
        // For 20 and 100 mm the text gives D1 between 10 and 40 mm, with D2 above 50 mm.
        const double piccolo = std::min(d1, d2);
        const double grande = std::max(d1, d2);
        return "D1 tra " + numero(0.5 * piccolo) + " mm e " + numero(2.0 * piccolo) +
               "mm con D2 pi\xF9 di " + numero(std::max(25.0, 0.5 * grande)) + " mm";
    }
    return nonApplicabile;
}

// With stessoOrdine false the candidate's sides are swapped against the test's, so a caller can
// try both pairings.
bool regole15614::coperturaDiametro(const ParametriSaldatura& candidato, const WPQR& wpqr,
                                    bool stessoOrdine) const {
    // One side not given is enough to accept the whole check: the other side is not examined.
    if (latoNonDato(candidato.forma1, candidato.diametro1)) return true;
    if (latoNonDato(candidato.forma2, candidato.diametro2)) return true;
    const ParametriSaldatura& q = *wpqr.parametri;
    const LatoDiametro primo{&q.forma1, q.diametro1[0],
                             stessoOrdine ? &candidato.forma1 : &candidato.forma2,
                             stessoOrdine ? candidato.diametro1 : candidato.diametro2};
    const LatoDiametro secondo{&q.forma2, q.diametro2[0],
                               stessoOrdine ? &candidato.forma2 : &candidato.forma1,
                               stessoOrdine ? candidato.diametro2 : candidato.diametro1};
    return diametroCoperto(primo, candidato.posizione) &&
           diametroCoperto(secondo, candidato.posizione);
}

// ---- Thickness and throat ----

std::string regole15614::testoSpessori(const WPQR& wpqr) const {
    const ParametriSaldatura& p = *wpqr.parametri;
    const bool testaTesta = p.tipo == codiceTipo(TabellaTipiGiunto::PosTestaTesta);
    // The run kind of the test picks the ranges here, whereas coperturaSpessori goes by that of
    // the WPS.
    if (wpqr.singolaMultipla == singola()) {
        // For a test that is not a butt weld this row stays empty, but its separator is still
        // written, so the fillet and throat rows keep their places.
        const std::string s = testaTesta ? rigaTestaTesta(p, testaTestaSingola) : "";
        return s + separatoreRiga + rigaAngolo(p) + separatoreRiga + "Spessore gola: " + testoGola(p);
    }
    if (wpqr.singolaMultipla == multipla()) {
        const std::string m = testaTesta ? rigaTestaTesta(p, testaTestaMultipla) : "";
        return m + separatoreRiga + rigaAngolo(p) + separatoreRiga +
               "Spessore gola: nessuna restrizione";
    }
    // A test whose run kind was never chosen qualifies no range we can state.
    return nonApplicabile;
}

std::string regole15614::testoSpessoreGolaWps(const WPQR& wpqr) const {
    if (wpqr.singolaMultipla == singola()) return "Spessore gola: " + testoGola(*wpqr.parametri);
    if (wpqr.singolaMultipla == multipla()) return "Spessore gola: nessuna restrizione";
    return nonApplicabile;
}

bool regole15614::coperturaSpessori(const WPS& wps, const WPQR& wpqr, bool stessoOrdine) const {
    const ParametriSaldatura& w = parametriDi(wps);
    if (latoNonDato(w.forma1, w.spessore1)) return true;
    if (latoNonDato(w.forma2, w.spessore2)) return true;
    const ParametriSaldatura::Intervallo& latoA = stessoOrdine ? w.spessore1 : w.spessore2;
    const ParametriSaldatura::Intervallo& latoB = stessoOrdine ? w.spessore2 : w.spessore1;
    // Must come before the ranges: they are chosen by the test's joint type alone and would
    // otherwise accept a thickness for a joint the test does not cover.
    if (!coperturaTipoGiunto(wps, wpqr)) return false;

    const ParametriSaldatura& q = *wpqr.parametri;
    // A butt test applies its butt ranges to fillet candidates too. A WPS whose run kind is
    // neither "sl" nor "ml" has no range to be measured against and is refused.
    if (q.tipo == codiceTipo(TabellaTipiGiunto::PosTestaTesta)) {
        Banda (*bandaDi)(float) = nullptr;
        if (wps.singolaMultipla == singola()) bandaDi = testaTestaSingola;
        else if (wps.singolaMultipla == multipla()) bandaDi = testaTestaMultipla;
        else return false;
        // With 10 mm on both test sides and a multi-run WPS the range is 3 to 20 mm: sides of [5,
        // 15] and [4, 0] pass, [5, 25] fails.
        return bandaDi(q.spessore1[0]).copre(latoA) && bandaDi(q.spessore2[0]).copre(latoB);
    }

    if (!angolo(q.spessore1[0]).copre(latoA) || !angolo(q.spessore2[0]).copre(latoB)) return false;
    const double golaWps = w.spessoreGola[0];
    const double golaProva = q.spessoreGola[0];
    // The throat limits only single-run welds, and only when both sides state it: a 4 mm test
    // throat covers 3 to 6 mm.
    if (wps.singolaMultipla == singola() && golaWps != 0.0 && golaProva != 0.0)
        return 0.75 * golaProva <= golaWps && golaWps <= 1.5 * golaProva;
    return true;
}

bool regole15614::coperturaSpessoriGiunto(const ParametriSaldatura& giunto, const WPQR& wpqr,
                                          bool stessoOrdine) const {
    if (latoNonDato(giunto.forma1, giunto.spessore1)) return true;
    if (latoNonDato(giunto.forma2, giunto.spessore2)) return true;
    // A joint has actual thicknesses, so only the first value of each interval counts and the open
    // maximum of a WPS plays no part.
    const double jA = stessoOrdine ? giunto.spessore1[0] : giunto.spessore2[0];
    const double jB = stessoOrdine ? giunto.spessore2[0] : giunto.spessore1[0];
    if (!coperturaTipoGiuntoGiunto(giunto, wpqr)) return false;

    const ParametriSaldatura& q = *wpqr.parametri;
    const float t1 = q.spessore1[0];
    const float t2 = q.spessore2[0];
    // Both sides must fit within the same set. With a 10 mm test, a joint of 15 and 4 mm fails the
    // single-run range of 5 to 13 but passes the multi-run one of 3 to 20.
    if (q.tipo == codiceTipo(TabellaTipiGiunto::PosTestaTesta)) {
        // A joint has no run kind: either set of ranges qualifies it.
        return (testaTestaSingola(t1).contiene(jA) && testaTestaSingola(t2).contiene(jB)) ||
               (testaTestaMultipla(t1).contiene(jA) && testaTestaMultipla(t2).contiene(jB));
    }
    return angolo(t1).contiene(jA) && angolo(t2).contiene(jB);
}
