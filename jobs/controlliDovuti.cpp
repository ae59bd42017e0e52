/*
 * Compares each group of joints with its WPS's plan to find the controls still owed, then shares
 * that figure among the marks. The constructor of the sharing class totals the joints per WPS and
 * class. For each mark, dovutiDellaMarca must be asked for all plan entries before conta is
 * called, because conta moves the starting point of the next mark's share.
 */
#include "jobs/controlliDovuti.h"

#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "procedures/Controllo.h"
#include "procedures/WPS.h"

#include <algorithm>

namespace {

const int tipoVisivo = 0;

int saldatiDi(const ListaGiunti& gruppo) {
    return static_cast<int>(gruppo.dimensione()) - static_cast<int>(gruppo.contaNonSaldati());
}

// Of `giunti` joints, `saldati` welded, those the entry's giuntiFatti does
// not already hold.
int daContare(const Controllo& voce, int giunti, int saldati) {
    // With 10 joints, 6 of them welded and giuntiFatti at 4, the result is 10 - 4 = 6.
    return giunti - std::max(0, std::min(saldati, voce.giuntiFatti));
}

}  // namespace

const std::vector<std::unique_ptr<Controllo>>* pianoDelGruppo(const ListaGiunti& gruppo) {
    const Giunto* primo = gruppo.elemento(0);
    if (primo == nullptr || primo->getWps() == nullptr) return nullptr;
    return primo->getWps()->piano(primo->getClasseEsecuzione());
}

int giuntiDaContare(const Controllo& voce, const ListaGiunti& gruppo) {
    return daContare(voce, static_cast<int>(gruppo.dimensione()), saldatiDi(gruppo));
}

int controlliRichiestiPerVoce(const Controllo& voce, const ListaGiunti& gruppo) {
    return voce.controlliRichiesti(giuntiDaContare(voce, gruppo));
}

int controlliCNDRichiesti(const ListaGiunti& gruppo) {
    const auto* piano = pianoDelGruppo(gruppo);
    if (piano == nullptr) return 0;
    int dovuti = 0;
    for (const auto& voce : *piano)
        if (voce->tipoControllo != tipoVisivo) dovuti += controlliRichiestiPerVoce(*voce, gruppo);
    return dovuti;
}

RipartizioneControlli::RipartizioneControlli(const Commessa& commessa) {
    for (const auto& gruppo : commessa.gruppiGiuntiPerWpsEClasse()) {
        Gruppo& g = gruppi[chiave(*gruppo)];
        g.giunti += static_cast<int>(gruppo->dimensione());
        g.saldati += saldatiDi(*gruppo);
    }
}

int RipartizioneControlli::dovutiDellaMarca(const Controllo& voce, const ListaGiunti& gruppo) const {
    const int giunti = static_cast<int>(gruppo.dimensione());
    const auto trovato = gruppi.find(chiave(gruppo));
    // A group the job does not hold owes what it owes alone.
    Gruppo g{giunti, saldatiDi(gruppo), 0};
    // The job's totals apply only while they have room for these joints; otherwise the group is
    // measured by itself.
    if (trovato != gruppi.end() && trovato->second.giunti >= trovato->second.contati + giunti)
        g = trovato->second;
    if (g.giunti == 0) return 0;
    // Excess controls count as zero here, so no share is negative.
    const long long dovuti = std::max(voce.controlliRichiesti(daContare(voce, g.giunti, g.saldati)), 0);
    // The marks up to this one owe ceil(dovuti * joints so far / joints).
    const auto finoA = [&](int contati) {
        // With 5 controls owed on 10 joints, marks of 3, 3 and 4 joints reach 2, 3 and 5, so they
        // owe 2, 1 and 2.
        return static_cast<int>((dovuti * contati + g.giunti - 1) / g.giunti);
    };
    return finoA(g.contati + giunti) - finoA(g.contati);
}

void RipartizioneControlli::conta(const ListaGiunti& gruppo) {
    const auto trovato = gruppi.find(chiave(gruppo));
    if (trovato != gruppi.end()) trovato->second.contati += static_cast<int>(gruppo.dimensione());
}

RipartizioneControlli::Chiave RipartizioneControlli::chiave(const ListaGiunti& gruppo) {
    const Giunto* primo = gruppo.elemento(0);
    // An empty group gets a key of its own.
    if (primo == nullptr) return {nullptr, -1};
    return {primo->getWps(), primo->getClasseEsecuzione()};
}
