// The recount of the WPS NDT counters from every saved job. It belongs to the
// WPS list but reads the jobs, which sit above the procedures.

#include "procedures/ListaWPS.h"

#include "core/classTotale.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "procedures/WPS.h"

namespace {

void azzera(const std::vector<WPS*>& elenco) {
    for (WPS* w : elenco) {
        for (int classe = 1; classe <= 4; ++classe) {
            for (auto& contatore : *w->piano(classe)) {
                contatore->giuntiFatti = 0;
                contatore->controlliFatti = 0;
            }
        }
    }
}

// A welded joint of class 1 to 4 under a WPS counts once in every record of
// that class's plan, and each of its done controls in the records of its
// type.
void conta(const Giunto& giunto) {
    if (giunto.getWps() == nullptr || !giunto.saldato) return;
    auto* piano = giunto.getWps()->piano(giunto.getClasseEsecuzione());
    if (piano == nullptr) return;
    for (auto& contatore : *piano) {
        ++contatore->giuntiFatti;
        for (const auto& controllo : giunto.controlli)
            if (controllo->eseguito && controllo->tipoControllo == contatore->tipoControllo)
                ++contatore->controlliFatti;
    }
}

void conta(const Commessa& commessa) {
    for (unsigned m = 0; m < commessa.marche->dimensione(); ++m) {
        const Marca* marca = commessa.marche->elemento(static_cast<int>(m));
        for (unsigned g = 0; g < marca->giunti->dimensione(); ++g)
            conta(*marca->giunti->elemento(static_cast<int>(g)));
    }
}

}  // namespace

bool ListaWPS::ricontaControlli() {
    azzera(wps);
    ListaCommessa* commesse = totale != nullptr ? totale->listaCommessa : nullptr;
    if (commesse != nullptr) {
        // The saved state of each job counts; each is let go once counted.
        for (int anno = 0; anno < commesse->numeroAnni(); ++anno) {
            for (int k = 0; k < commesse->numeroId(anno); ++k) {
                const std::unique_ptr<Commessa> commessa = commesse->caricaCommessa(anno, k);
                if (commessa) conta(*commessa);
            }
        }
    }
    // A deleted WPS keeps no counters on file: it reads 0, as after a load.
    azzera(wpsEliminate);
    if (!salvaStoricoControlli()) return false;
    // The same records read the history back (not a reload of the list), so
    // the joints of the job open in its window keep counting into the live
    // WPSs. When the write failed the new counts stay in memory, and the next
    // job save writes them.
    leggiStoricoControlli();
    return true;
}
