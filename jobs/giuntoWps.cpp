// The joint against the WPS and WPQR catalogues and the NDT counters of its
// WPS: which WPS fit it, which WPQRs would cover a new one, and how welding
// it, dating its controls, changing its class and removing it move the
// counters of its WPS's plan.

#include "jobs/Giunto.h"

#include "core/classTotale.h"
#include "jobs/Posizione.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "procedures/regole15614.h"

#include <algorithm>

namespace {

using P = ParametriSaldatura;

// One side of a joint: product form, material type, thickness and outside
// diameter. An empty text or a zero number is not given and passes every test.
struct Lato {
    std::string forma;
    std::string materiale;
    float spessore = 0.0f;
    float diametro = 0.0f;
};

// A side comes from its position when one is set (a position describes its
// part in the side-1 fields of its range), otherwise from the joint's own
// range.
Lato latoDi(const Posizione* posizione, const P& giunto, int numero) {
    Lato l;
    if (posizione != nullptr) {
        const P& p = *posizione->parametri;
        l.forma = p.forma1;
        l.materiale = p.tipoMateriale1;
        l.spessore = p.spessore1[P::MIN];
        l.diametro = p.diametro1[P::MIN];
    } else if (numero == 1) {
        l.forma = giunto.forma1;
        l.materiale = giunto.tipoMateriale1;
        l.spessore = giunto.spessore1[P::MIN];
        l.diametro = giunto.diametro1[P::MIN];
    } else {
        l.forma = giunto.forma2;
        l.materiale = giunto.tipoMateriale2;
        l.spessore = giunto.spessore2[P::MIN];
        l.diametro = giunto.diametro2[P::MIN];
    }
    return l;
}

bool entro(float valore, const P::Intervallo& intervallo) {
    return valore >= intervallo[P::MIN] && valore <= intervallo[P::MAX];
}

// A WPS bound of 0 is a bound like any other: a range left at 0 to 0 admits
// only a side whose value is not given.
bool latoAdatto(const Lato& l, const WPS& w, int lato) {
    const P& r = w.parametri;
    const std::string& forma = lato == 1 ? r.forma1 : r.forma2;
    const std::string& materiale = lato == 1 ? r.tipoMateriale1 : r.tipoMateriale2;
    if (!l.forma.empty() && l.forma != forma) return false;
    if (!l.materiale.empty() && l.materiale != materiale) return false;
    if (l.spessore != 0.0f && !entro(l.spessore, lato == 1 ? r.spessore1 : r.spessore2))
        return false;
    // The outside diameter counts only for a tube.
    if (l.diametro != 0.0f && l.forma == "T" && !entro(l.diametro, lato == 1 ? r.diametro1 : r.diametro2))
        return false;
    return true;
}

bool wpsAdatta(const WPS& w, const P& giunto, const Lato& lato1, const Lato& lato2) {
    if (w.passate.empty()) return false;
    if (!giunto.tecnologia.empty() &&
        std::none_of(w.passate.begin(), w.passate.end(),
                     [&](const auto& p) { return p->tecnologia287 == giunto.tecnologia; }))
        return false;
    if (!giunto.tipo.empty() && giunto.tipo != w.parametri.tipo) return false;
    const bool diritto = latoAdatto(lato1, w, 1) && latoAdatto(lato2, w, 2);
    if (!diritto && !(latoAdatto(lato2, w, 1) && latoAdatto(lato1, w, 2))) return false;
    return giunto.posizione.empty() || giunto.posizione == w.parametri.posizione;
}

// The plan's first record of the type, which counts the controls of that
// type; null when the plan has none.
Controllo* primoDelTipo(const std::vector<Controllo*>& contatori, int tipo) {
    for (Controllo* k : contatori)
        if (k->tipoControllo == tipo) return k;
    return nullptr;
}

}  // namespace

void Giunto::cercaWpsApplicabili() {
    wpsApplicabili.clear();
    // A welded joint keeps the WPS it was welded with, fitting or not.
    if (saldato) {
        if (wpsUsata != nullptr) wpsApplicabili.push_back(wpsUsata);
        return;
    }
    if (totale != nullptr && totale->listaWPS != nullptr) {
        const Lato lato1 = latoDi(posizione1, *parametri, 1);
        const Lato lato2 = latoDi(posizione2, *parametri, 2);
        const ListaWPS& elenco = *totale->listaWPS;
        for (int i = 0; i < elenco.getNumeroWPS(); ++i) {
            WPS* w = elenco.getWPS(i);
            if (wpsAdatta(*w, *parametri, lato1, lato2)) wpsApplicabili.push_back(w);
        }
    }
    if (std::find(wpsApplicabili.begin(), wpsApplicabili.end(), wpsUsata) == wpsApplicabili.end())
        wpsUsata = nullptr;
    if (wpsUsata == nullptr && wpsApplicabili.empty()) {
        cercaWpqrCoprenti();
    } else {
        wpqrCoprenti.clear();
    }
}

void Giunto::cercaWpqrCoprenti() {
    wpqrCoprenti.clear();
    // The rules read the sides from the joint's own range: a set position
    // lends it its part's form, minimum thickness and outside diameter, as
    // the WPS search takes them.
    P& r = *parametri;
    if (posizione1 != nullptr) {
        const P& p = *posizione1->parametri;
        r.forma1 = p.forma1;
        r.spessore1[P::MIN] = p.spessore1[P::MIN];
        r.diametro1[P::MIN] = p.diametro1[P::MIN];
    }
    if (posizione2 != nullptr) {
        const P& p = *posizione2->parametri;
        r.forma2 = p.forma1;
        r.spessore2[P::MIN] = p.spessore1[P::MIN];
        r.diametro2[P::MIN] = p.diametro1[P::MIN];
    }
    if (totale == nullptr || totale->listaWpqr == nullptr || totale->regole15614 == nullptr) return;
    const std::string a = posizione1 != nullptr ? posizione1->id_MB_mediatore : r.tipoMateriale1;
    const std::string b = posizione2 != nullptr ? posizione2->id_MB_mediatore : r.tipoMateriale2;
    const regole15614& regole = *totale->regole15614;
    const ListaWpqr& elenco = *totale->listaWpqr;
    for (int i = 0; i < elenco.getNumeroWpqr(); ++i) {
        WPQR* q = elenco.getWpqr(i);
        // Materials, thickness and diameter must hold in the same pairing of
        // the joint's sides with the WPQR's.
        const bool diritto = regole.coperturaGruppiMateriale(a, b, *q, true) &&
                             regole.coperturaSpessoriGiunto(r, *q, true) &&
                             regole.coperturaDiametro(r, *q, true);
        const bool incrociato = regole.coperturaGruppiMateriale(a, b, *q, false) &&
                                regole.coperturaSpessoriGiunto(r, *q, false) &&
                                regole.coperturaDiametro(r, *q, false);
        if ((diritto || incrociato) && regole.coperturaProcessoGiunto(r, *q) &&
            regole.coperturaPosizione(r, *q) && regole.coperturaTipoGiuntoGiunto(r, *q))
            wpqrCoprenti.push_back(q);
    }
}

std::vector<Controllo*> Giunto::getContatoriWps() const {
    std::vector<Controllo*> contatori;
    const auto* piano = wpsUsata != nullptr ? wpsUsata->piano(clasEXC) : nullptr;
    if (piano != nullptr)
        for (const auto& k : *piano) contatori.push_back(k.get());
    return contatori;
}

void Giunto::aggiornaContatoriSaldatura() {
    if (!saldato && data != -1) {
        for (Controllo* k : getContatoriWps()) ++k->giuntiFatti;
        saldato = true;
    } else if (saldato && data == -1) {
        for (Controllo* k : getContatoriWps()) --k->giuntiFatti;
        saldato = false;
    }
}

void Giunto::aggiornaContatoriControllo(int tipo) {
    const std::vector<Controllo*> contatori = getContatoriWps();
    for (auto& c : controlli) {
        if (c->tipoControllo != tipo) continue;
        Controllo* k = primoDelTipo(contatori, tipo);
        if (k == nullptr) continue;
        if (!c->eseguito && c->dataControllo != -1) {
            c->eseguito = true;
            ++k->controlliFatti;
        } else if (c->eseguito && c->dataControllo == -1) {
            c->eseguito = false;
            --k->controlliFatti;
        }
    }
}

void Giunto::annulla() {
    if (saldato) {
        for (std::size_t i = 0; i < controlli.size(); ++i) {
            const int tipo = controlli[i]->tipoControllo;
            setDataControllo(tipo, "");
            aggiornaContatoriControllo(tipo);
        }
    }
    setData(-1);
    aggiornaContatoriSaldatura();
}

void Giunto::setClasseEsecuzione(int valore) {
    if (!saldato || valore == clasEXC) {
        clasEXC = valore;
        return;
    }
    togliQuota();
    clasEXC = valore;
    aggiungiQuota();
}

void Giunto::togliQuota() {
    const std::vector<Controllo*> contatori = getContatoriWps();
    for (Controllo* k : contatori) --k->giuntiFatti;
    for (auto& c : controlli) {
        if (!c->eseguito) continue;
        if (Controllo* k = primoDelTipo(contatori, c->tipoControllo)) --k->controlliFatti;
        c->eseguito = false;
    }
}

void Giunto::aggiungiQuota() {
    const std::vector<Controllo*> contatori = getContatoriWps();
    for (Controllo* k : contatori) ++k->giuntiFatti;
    for (auto& c : controlli) {
        if (c->dataControllo == -1) continue;
        Controllo* k = primoDelTipo(contatori, c->tipoControllo);
        if (k == nullptr) continue;
        ++k->controlliFatti;
        c->eseguito = true;
    }
}
