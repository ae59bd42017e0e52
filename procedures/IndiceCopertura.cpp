/*
 * Each list is walked once to build ordered maps, and both queries then read only those maps.
 * Welders are narrowed by asking the process rule once per distinct edition and process, WPQRs by
 * one exact lookup per pass. The stored qualification pointers refer to elements inside each
 * employee's own qualifiche.
 */
#include "procedures/IndiceCopertura.h"

#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/Qualifica.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>

IndiceCopertura::IndiceCopertura(const ListaDipendenti* personale, const ListaWpqr* elenco,
                                 std::time_t adesso)
    : adesso(adesso) {
    for (int i = 0; personale != nullptr && i < static_cast<int>(personale->getNumero()); ++i) {
        Dipendente* d = personale->getDipendente(i);
        const std::size_t posizione = dipendenti.size();
        dipendenti.push_back(d);
        // Added even when nothing turns out valid, so valide[i] and dipendenti[i] stay the same
        // employee.
        std::vector<const Qualifica*>& sue = valide.emplace_back();
        // Renewals count; a qualification without expiry never does.
        for (const Qualifica& q : d->qualifiche) {
            if (q.tipoQualifica != Qualifica::SALDATORE || !(adesso < q.scadenzaEffettiva()))
                continue;
            sue.push_back(&q);
            std::vector<std::size_t>& chi = perProcesso[{q.norma, q.parametri.tecnologia}];
            // One employee's qualifications arrive together, so checking the last position is
            // enough to prevent duplicates.
            if (chi.empty() || chi.back() != posizione) chi.push_back(posizione);
        }
    }
    if (elenco == nullptr) return;
    tutteWpqr = elenco->wpqr;
    for (WPQR* w : tutteWpqr) {
        for (const auto& p : w->passate) {
            std::vector<WPQR*>& quali = wpqrPerPassata[{p->tecnologia287, p->tipo}];
            if (quali.empty() || quali.back() != w) quali.push_back(w);
        }
    }
}

std::vector<std::size_t> IndiceCopertura::saldatoriCandidati(const WPS& wps) const {
    std::vector<std::size_t> candidati;
    if (wps.passate.empty()) return candidati;
    const std::string& primoProcesso = wps.passate.front()->tecnologia287;
    // Marks merge employees found under several keys and restore ascending order: {1, 2} and {0,
    // 2} give 0, 1, 2.
    std::vector<char> segnati(dipendenti.size(), 0);
    for (const auto& [chiave, chi] : perProcesso) {
        if (!CoperturaWps::copreProcesso(chiave.first, chiave.second, primoProcesso)) continue;
        for (std::size_t i : chi) segnati[i] = 1;
    }
    for (std::size_t i = 0; i < segnati.size(); ++i)
        if (segnati[i]) candidati.push_back(i);
    return candidati;
}

std::vector<WPQR*> IndiceCopertura::wpqrCandidate(const WPS& wps) const {
    if (wps.passate.empty()) return tutteWpqr;
    // Any pass will do: the one that leaves the fewest.
    const std::vector<WPQR*>* minime = nullptr;
    for (const auto& p : wps.passate) {
        const auto trovate = wpqrPerPassata.find({p->tecnologia287, p->tipo});
        // A pass that no WPQR has rules them all out.
        if (trovate == wpqrPerPassata.end()) return {};
        // The lists are not intersected: with 5 and 2 entries, the 2 are returned, still untested
        // against the other pass.
        if (minime == nullptr || trovate->second.size() < minime->size()) minime = &trovate->second;
    }
    return *minime;
}
