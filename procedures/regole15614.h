#pragma once
// The EN ISO 15614-1 range-of-qualification rules of a WPQR: whether it
// covers a WPS or a welded joint (coverage operations), and the Italian
// texts of its range that the WPQR and WPS documents print (text
// operations). Stateless: one object lives in the core object for the whole
// run; the rules read the welding tables, the base-material and filler
// catalogues and the filler and gas lists through the core object and change
// nothing. The class lives here, beside the WPQR and WPS records it reads;
// the core object holds it by a forward declaration.
//
// How the callers combine the checks:
// - WPQR against a WPS: base materials, thickness and diameter are tried
//   with both pairings of the two sides (stessoOrdine true, then false); the
//   WPQR covers the WPS when the three hold in the same pairing and position,
//   processes, joint type, details, filler, current, heat input, preheat,
//   interpass and the run kind (equal, or empty on the WPS) all hold.
// - WPQR against a joint: material groups, thickness and diameter in the
//   same pairing, with the joint's process, position and joint type.
//   A joint passes its welding range, with the product forms of its two
//   positions in forma1 and forma2.
//
// Conventions: texts are compared whole and exactly; a text is read as a
// number like atof in single precision (an empty or non-numeric text is 0);
// the codes compared with come from the welding tables by position. Texts
// are Windows-1252: 0xB0 is the degree sign, 0xB2 the superscript two, and
// "\xA7lb" breaks the line inside a report cell.

#include <string>
#include <vector>

class ParametriSaldatura;
class Passata;
class WPQR;
class WPS;

class regole15614 {
public:
    regole15614() = default;

    // ---- Preheat, interpass temperature, gas flow ----
    // A preheat and an interpass temperature as the WPQR, the WPS and the
    // pWPS print them: on one line, with "\xB0" "C" once after a number
    // (valoreConUnita); a word ("nessuno") as typed; "non definito" and
    // "non definita", as their labels ask, when empty or blank.
    static std::string testoPreriscaldo(const std::string& valore);
    static std::string testoInterpass(const std::string& valore);
    // The WPQR's own.
    std::string testoPreriscaldo(const WPQR& wpqr) const;
    std::string testoInterpass(const WPQR& wpqr) const;
    // The WPS may not preheat less than the test (an empty WPS value passes).
    bool coperturaPreriscaldo(const WPS& wps, const WPQR& wpqr) const;
    // The WPS may not exceed the test's interpass temperature.
    bool coperturaInterpass(const WPS& wps, const WPQR& wpqr) const;
    // The WPS may not exceed the test's gas flow.
    bool coperturaPortataGas(const WPS& wps, const WPQR& wpqr) const;

    // ---- Positions and weld details ----
    // The test's position on one line, or every position but PG and J-L045.
    std::string testoPosizioni(const WPQR& wpqr) const;
    // `candidato` is the range of a WPS or of a joint.
    bool coperturaPosizione(const ParametriSaldatura& candidato, const WPQR& wpqr) const;
    bool coperturaDettagli(const WPS& wps, const WPQR& wpqr) const;

    // ---- Base-material groups (ISO/TR 15608, with the R(eH) limits) ----
    // Materials are base-material catalogue Ids.
    std::string testoGruppiMateriale(const WPQR& wpqr) const;
    bool coperturaGruppiMateriale(const std::string& materialeA, const std::string& materialeB,
                                  const WPQR& wpqr, bool stessoOrdine) const;
    // Every pair of the two lists must be covered; true when a list is empty.
    bool coperturaMaterialeBase(const std::vector<std::string>& materialiA,
                                const std::vector<std::string>& materialiB, const WPQR& wpqr,
                                bool stessoOrdine) const;

    // ---- Joint type and branch angle ----
    std::string testoTipiGiunto(const WPQR& wpqr) const;
    bool coperturaTipoGiunto(const WPS& wps, const WPQR& wpqr) const;
    // A joint's range: only the first element of its branch angle is read.
    bool coperturaTipoGiuntoGiunto(const ParametriSaldatura& giunto, const WPQR& wpqr) const;

    // ---- Outside diameter ----
    std::string testoDiametro(const WPQR& wpqr) const;
    bool coperturaDiametro(const ParametriSaldatura& candidato, const WPQR& wpqr,
                           bool stessoOrdine) const;

    // ---- Thickness and throat ----
    // Butt-weld, fillet-weld and throat lines, "N.A" when the WPQR's run kind
    // is neither "sl" nor "ml".
    std::string testoSpessori(const WPQR& wpqr) const;
    // The throat line alone, for the WPS document; "N.A" likewise.
    std::string testoSpessoreGolaWps(const WPQR& wpqr) const;
    bool coperturaSpessori(const WPS& wps, const WPQR& wpqr, bool stessoOrdine) const;
    // A joint's range: the first element of each thickness is the side's
    // thickness.
    bool coperturaSpessoriGiunto(const ParametriSaldatura& giunto, const WPQR& wpqr,
                                 bool stessoOrdine) const;

    // ---- Passes and heat input ----
    bool coperturaTipoCorrente(const WPS& wps, const WPQR& wpqr) const;
    bool coperturaMaterialeApporto(const WPS& wps, const WPQR& wpqr) const;
    bool coperturaProcessi(const WPS& wps, const WPQR& wpqr) const;
    // A joint's range: its process must be welded in one of the WPQR's passes.
    bool coperturaProcessoGiunto(const ParametriSaldatura& giunto, const WPQR& wpqr) const;
    // One line per WPQR pass: 0.75 to 1.25 times its heat input.
    std::string testoApportoTermico(const WPQR& wpqr) const;
    bool coperturaApportoTermico(const WPS& wps, const WPQR& wpqr) const;

    // ---- Lists of what the WPQR's passes qualify ----
    // One numbered item a line; each typed name or code in an item on one
    // line (suUnaRiga), and alike when they are told apart.
    std::string testoProcessi(const WPQR& wpqr) const;
    std::string testoCorrente(const WPQR& wpqr) const;
    std::string testoGas(const WPQR& wpqr) const;
    std::string testoMaterialeApporto(const WPQR& wpqr) const;

private:
    // What the rules read of a WPS; kept here so that the rules do not
    // depend on how the WPS holds its range and its passes.
    static const ParametriSaldatura& parametriDi(const WPS& wps);
    static std::vector<const Passata*> passateDi(const WPS& wps);
    static std::vector<const Passata*> passateDi(const WPQR& wpqr);
};
