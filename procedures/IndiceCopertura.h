#pragma once
// Which employees and which WPQRs may cover a WPS, worked out once for many
// WPSs: reading the WPS files asks both questions of every WPS, and the full
// tests of every employee and every WPQR against each cost most of the
// start-up.
//
// The index answers with candidates only, never with a verdict: each
// candidate still takes the full test, in list order. What it leaves out
// fails a test the full one asks first and cannot pass:
// - a welder must cover every pass, so a qualification of his must cover the
//   process of the first pass under the process rule of its edition;
// - a WPQR must hold, for every pass of the WPS, a pass of the same process
//   and process type.
//
// It is a picture of the employees and WPQRs when it was made: whoever makes
// it must drop it before either list, an employee's qualifications or the
// date change.

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Dipendente;
class ListaDipendenti;
class ListaWpqr;
class Qualifica;
class WPQR;
class WPS;

class IndiceCopertura {
public:
    // From the live employees and their welder qualifications valid at
    // `adesso` (renewals included), and from the live WPQRs. Either list may
    // be null.
    IndiceCopertura(const ListaDipendenti* personale, const ListaWpqr* wpqr, std::time_t adesso);

    std::time_t getAdesso() const { return adesso; }
    std::size_t numeroDipendenti() const { return dipendenti.size(); }
    Dipendente* dipendente(std::size_t i) const { return dipendenti[i]; }
    // The welder qualifications of employee i valid at getAdesso().
    const std::vector<const Qualifica*>& qualificheValide(std::size_t i) const {
        return valide[i];
    }
    // Positions, ascending, of the employees whose qualifications may cover
    // the WPS; none for a WPS without passes.
    std::vector<std::size_t> saldatoriCandidati(const WPS& wps) const;
    // The live WPQRs that may cover the WPS, in list order.
    std::vector<WPQR*> wpqrCandidate(const WPS& wps) const;

private:
    std::time_t adesso;
    std::vector<Dipendente*> dipendenti;
    std::vector<std::vector<const Qualifica*>> valide;
    // Edition and process of a valid qualification -> positions, ascending,
    // of the employees holding one.
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> perProcesso;
    std::vector<WPQR*> tutteWpqr;
    // Process and process type of a WPQR pass -> the WPQRs having one, in
    // list order.
    std::map<std::pair<std::string, std::string>, std::vector<WPQR*>> wpqrPerPassata;
};
