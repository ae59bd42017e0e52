// The recount of the WPS NDT counters from every saved job. It belongs to the
// WPS list but reads the jobs, which sit above the procedures.

#include "procedures/ListaWPS.h"

#include "core/classTotale.h"
#include "jobs/Commessa.h"
#include "jobs/ContestoLettura.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"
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
// type; `segno` -1 takes the same share away.
void conta(const Giunto& giunto, int segno) {
    if (giunto.getWps() == nullptr || !giunto.saldato) return;
    auto* piano = giunto.getWps()->piano(giunto.getClasseEsecuzione());
    if (piano == nullptr) return;
    for (auto& contatore : *piano) {
        contatore->giuntiFatti += segno;
        for (const auto& controllo : giunto.controlli)
            if (controllo->eseguito && controllo->tipoControllo == contatore->tipoControllo)
                contatore->controlliFatti += segno;
    }
}

void conta(const Commessa& commessa, int segno = 1) {
    for (unsigned m = 0; m < commessa.marche->dimensione(); ++m) {
        const Marca* marca = commessa.marche->elemento(static_cast<int>(m));
        for (unsigned g = 0; g < marca->giunti->dimensione(); ++g)
            conta(*marca->giunti->elemento(static_cast<int>(g)), segno);
    }
}

}  // namespace

bool ListaWPS::ricontaControlli(const Commessa* aperta) {
    azzera(wps);
    // The open job as it was last saved, when it ever was.
    std::unique_ptr<Commessa> apertaSalvata;
    ListaCommessa* commesse = totale != nullptr ? totale->listaCommessa : nullptr;
    if (commesse != nullptr) {
        // The saved state of each job counts; each is let go once counted.
        // Of each only what is counted is read, and the WPS and employees
        // are indexed once for them all.
        ContestoLettura contesto = ContestoLettura::perContatori();
        long numero = 0;
        for (int anno = 0; anno < commesse->numeroAnni(); ++anno) numero += commesse->numeroId(anno);
        os::Fase fase(archivio::traduci("FASE_RICONTA"), numero);
        for (int anno = 0; anno < commesse->numeroAnni(); ++anno) {
            for (int k = 0; k < commesse->numeroId(anno); ++k) {
                fase.passo();
                std::unique_ptr<Commessa> commessa = commesse->caricaCommessa(anno, k, &contesto);
                if (!commessa) continue;
                conta(*commessa);
                if (aperta != nullptr && !aperta->getId().empty() && commessa->getId() == aperta->getId())
                    apertaSalvata = std::move(commessa);
            }
        }
    }
    // A deleted WPS keeps no counters on file: it reads 0, as after a load.
    azzera(wpsEliminate);
    const bool scritto = salvaStoricoControlli();
    // The same records read the history back (not a reload of the list,
    // which would drop unsaved WPS edits), so the joints of the open job keep
    // counting into the live WPSs. When the write failed the new counts stay
    // in memory, and the next job save writes them.
    if (scritto) leggiStoricoControlli();
    // The history holds the saved jobs; memory holds that plus the open
    // job's unsaved edits, as it did before, so a later save of that job, or
    // dropping its edits, leaves the counters right.
    if (apertaSalvata) conta(*apertaSalvata, -1);
    if (aperta != nullptr) conta(*aperta);
    return scritto;
}
