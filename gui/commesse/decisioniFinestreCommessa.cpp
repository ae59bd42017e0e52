/*
 * Pure conversions between plain data and what the windows show: name lists become tree nodes,
 * codes and flags become item numbers, a width becomes rectangles. Nothing is kept between calls,
 * so a number handed out by one function can be read back only against the same lists:
 * alberoCommesse pairs with commessaDelValore, voceTipoGiunto with tipoDellaVoce. The review
 * layout comes from one row placer whose cursor moves at each call, so the order of the calls is
 * the order on screen.
 */
#include "gui/commesse/decisioniFinestreCommessa.h"

#include "core/utilitaNumeri.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

#include <algorithm>

// ---------------------------------------------------------------- job list

std::vector<NodoAlberoCommesse> alberoCommesse(const std::string& radice, const std::vector<std::string>& anni,
                                               const std::vector<std::vector<std::string>>& nomi) {
    std::vector<NodoAlberoCommesse> nodi;
    nodi.push_back({-1, radice, VALORE_RADICE_COMMESSE});
    int contatore = 0;
    // With two jobs in the first year and one in the second, the nodes are root (-1), year (-2),
    // jobs 0 and 1 under node 1, year (-3), job 2 under node 4.
    for (size_t j = 0; j < anni.size(); ++j) {
        // Taken before the push, so it is the year's own index, which its jobs then name as
        // parent.
        const int nodoAnno = static_cast<int>(nodi.size());
        nodi.push_back({0, anni[j], valoreAnno(static_cast<int>(j))});
        if (j >= nomi.size()) continue;
        // The counter runs on across the years; restarting it would give two jobs the same value.
        for (const std::string& nome : nomi[j]) nodi.push_back({nodoAnno, nome, contatore++});
    }
    return nodi;
}

bool commessaDelValore(const std::vector<std::vector<std::string>>& nomi, int valore, int& anno, int& commessa) {
    anno = -1;
    commessa = -1;
    if (!valoreDiCommessa(valore)) return false;
    int primo = 0;
    for (size_t j = 0; j < nomi.size(); ++j) {
        const int quanti = static_cast<int>(nomi[j].size());
        // For years of 2, 0 and 3 jobs, value 2 fails 2 < 2 twice and passes 2 < 5, giving year 2,
        // job 0: an empty year can never match.
        if (valore < primo + quanti) {
            anno = static_cast<int>(j);
            commessa = valore - primo;
            return true;
        }
        primo += quanti;
    }
    return false;
}

// ---------------------------------------------------------------- review

namespace {
// Below this the note box would vanish: it takes a row of its own instead.
constexpr int LARGHEZZA_MINIMA_NOTA = 120;
}  // namespace

DisposizioneRiesame disponiRiesame(int larghezza, const std::vector<int>& vociPerCategoria) {
    DisposizioneRiesame d;
    // The right limit is the window's width; the panel starts 10 in.
    ui::PosizionatoreRighe righe(ui::Rettangolo{0, 0, larghezza, 0}, 5, 3);
    // The placer's first cursor is (5, 3), as the form wants.
    d.intestazione = righe.piazza(920, 20);
    righe.nuovaRiga();
    // A width of 800 leaves 290 for the note; at 600 the 90 left over is raised to 120, and from
    // 630 up the subtraction decides.
    const int larghezzaNota = std::max(larghezza - 510, LARGHEZZA_MINIMA_NOTA);
    for (int voci : vociPerCategoria) {
        d.titoli.push_back(righe.piazza(500, 20));
        // Added before the items, so a category without items still has its entry and voci stays
        // parallel to titoli.
        d.voci.emplace_back();
        for (int v = 0; v < voci; ++v) {
            righe.nuovaRiga();
            righe.piazza(20, 20);  // the indent
            std::array<ui::Rettangolo, 3> celle;
            celle[0] = righe.piazza(330, 20);
            celle[1] = righe.piazza(120, 20);
            celle[2] = righe.piazza(larghezzaNota, 20);
            d.voci.back().push_back(celle);
        }
        righe.nuovaRiga();
    }
    d.pulsante = righe.piazza(150, 30);
    // Only x is replaced: the row comes from the flow, while a button 150 wide ends 20 short of
    // the right edge.
    d.pulsante.x = larghezza - 170;
    return d;
}

const char* const NOTA_VUOTA = "nessuna nota";

std::string testoNota(const std::string& nota) { return nota.empty() ? NOTA_VUOTA : nota; }

// ---------------------------------------------------------------- joint editor

int voceTipoGiunto(const std::vector<std::string>& codici, const std::string& tipo, bool pienaPenetrazione) {
    // The code at index 2 gives item 4 with full penetration and 5 without.
    for (size_t i = 0; i < codici.size(); ++i)
        if (codici[i] == tipo) return static_cast<int>(2 * i) + (pienaPenetrazione ? 0 : 1);
    return -1;
}

bool tipoDellaVoce(const std::vector<std::string>& codici, int voce, std::string& tipo, bool& pienaPenetrazione) {
    // The sign is tested first because -1 / 2 is 0 in C++: without it, "no selection" would pass
    // as the first code.
    if (voce < 0 || static_cast<size_t>(voce / 2) >= codici.size()) return false;
    tipo = codici[voce / 2];
    pienaPenetrazione = voce % 2 == 0;
    return true;
}

AbilitazioneGiunto abilitazioneGiunto(bool saldato, int statoCommessa, bool uso1090) {
    AbilitazioneGiunto a;
    a.campi = !saldato && statoCommessa != 3;
    a.classe = a.campi && uso1090;
    return a;
}

std::vector<std::vector<std::string>> righeGrigliaWps(const std::vector<WPS*>& wps,
                                                      const std::vector<WPQR*>& wpqr) {
    std::vector<std::vector<std::string>> righe;
    for (const WPS* w : wps) {
        if (!w) continue;
        const WPQR* q = w->getWpqr();
        // A WPS without a welder list counts as 0 welders, and one without a WPQR still gets its
        // row, with an empty name.
        const int saldatori = w->saldatoriQualificati ? static_cast<int>(w->saldatoriQualificati->getNumero()) : 0;
        righe.push_back({w->getNome(), q ? q->getNome() : std::string(), interoInStringa(saldatori)});
    }
    for (const WPQR* q : wpqr)
        if (q) righe.push_back({std::string(), q->getNome(), std::string()});
    return righe;
}
