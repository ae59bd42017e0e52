// Saving a job and checking it, on the large job of the standard data set
// (300 marks, 1,500 positions, 3,000 joints), with three marks changed
// before each save: the job's own save and the job window's whole save road
// (a verified copy of the job folder, the save, the copy kept as the newest
// version, the versions trimmed): the save against a plain copy of the job
// folder; the road, durable, against the durable limit of the same work, a
// plain copy of the job folder with each file and folder flushed (at most
// three times as long: it copies the job twice, as its road lays out, and
// writes what changed), the plain copy alone shown beside it, not judged;
// and the thirteen checks of the cover page with both problem
// texts, which every refresh of the cover page runs, against a time.
//
// The saves change the data, so they run on a working copy of the set made
// before the timings: everything but the job folders of the earlier years,
// which neither the save nor the checks read. There the large job has the
// old versions of a job saved often, so that every save of the road trims
// the oldest.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/durevole.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/RimozioneDifferita.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace banco {
namespace {

classTotale* avviato = nullptr;
std::unique_ptr<Commessa> commessa;
std::string cartellaCommessa;
std::string cartellaCopie;
int copie = 0;

// Started on a working copy of the set, with the large job read and ready
// to be saved again.
void prepara(const Ambiente& ambiente, const std::string& insieme) {
    const std::string lavoro = ambiente.cartellaDati + "/salvataggio-commessa";
    copiaDiLavoro(insieme, lavoro, true);
    setenv("XDG_DATA_HOME", lavoro.c_str(), 1);
    avviato = new classTotale();  // never freed, as in the program
    totale = avviato;
    richiedi(avviato->inizializza(), "the start-up handed over to the launcher");
    avviato->gestoreMessaggi->svuota();
    const ListaCommessa& lista = *avviato->listaCommessa;
    commessa.reset();
    for (int y = 0; y < lista.numeroAnni() && !commessa; ++y)
        for (int k = 0; k < lista.numeroId(y) && !commessa; ++k)
            if (lista.getNomeCommessa(y, k) == nomeCommessaGrande)
                commessa = avviato->listaCommessa->caricaCommessa(y, k);
    richiedi(commessa != nullptr && commessa->numeroGiunti() >= 3000, "the large job was not read");
    cartellaCommessa = archivio::percorso(commessa->getCartellaRelativa());
    richiedi(cartellaCommessa.compare(0, lavoro.size(), lavoro) == 0, "the job is not in the working copy");
    // A job saved often keeps as many old versions as the setting allows
    // (5 by default): each save of the road then trims one, as it does day
    // by day.
    const std::string anno = fs::path(cartellaCommessa).parent_path().string() + "/";
    for (int v = 1; v <= 5; ++v)
        fs::copy(cartellaCommessa, anno + commessa->getId() + "_old" + std::to_string(v),
                 fs::copy_options::recursive);
    cartellaCopie = lavoro + "/copie";
    fs::create_directories(cartellaCopie);
    avviato->gestoreMessaggi->svuota();
}

std::string dimensioneCommessa(const Ambiente&, const std::string&) {
    std::uintmax_t byte = 0;
    int file = 0;
    for (const auto& v : fs::recursive_directory_iterator(cartellaCommessa))
        if (v.is_regular_file()) {
            byte += v.file_size();
            ++file;
        }
    return std::to_string(commessa->numeroMarche()) + " marks, " + std::to_string(commessa->numeroPosizioni()) +
           " positions, " + std::to_string(commessa->numeroGiunti()) + " joints; job folder " +
           std::to_string(file) + " files, " + std::to_string(byte / 1024) + " KiB";
}

// What a user does between two saves, roughly: three marks changed.
int modifiche = 0;
void modifica() {
    for (int i = 0; i < 3; ++i) {
        Marca* m = commessa->marche->elemento((modifiche * 3 + i) % commessa->numeroMarche());
        m->setNome("M" + std::to_string(modifiche) + "." + std::to_string(i));
    }
    ++modifiche;
    commessa->salvata = false;
}

// The baseline: the job folder copied as it is, file by file.
void copiaSemplice(const Ambiente&, const std::string&) {
    fs::copy(cartellaCommessa, cartellaCopie + "/" + std::to_string(++copie), fs::copy_options::recursive);
}

// The same copy made durable, each file and folder flushed.
void copiaDellaCommessaDurevole(const Ambiente&, const std::string&) {
    banco::copiaDurevole(cartellaCommessa, cartellaCopie + "/" + std::to_string(++copie));
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(salvataggioCommessa) {
    using namespace banco;

    Misura salva;
    salva.nome = "jobs: save the large job (Commessa::salva)";
    salva.insieme = insiemeStandard;
    salva.prepara = prepara;
    salva.dimensione = dimensioneCommessa;
    salva.prova = [](const Ambiente&, const std::string&) {
        modifica();
        richiedi(commessa->salva(), "the job was not saved");
        avviato->gestoreMessaggi->svuota();
    };
    salva.descrizioneRiferimento = "a plain copy of the job folder";
    salva.riferimento = copiaSemplice;
    salva.rapportoMassimo = 2;
    aggiungi(salva);

    Misura strada;
    strada.nome = "jobs: the job window's save road (Commessa::salvaConVersioni)";
    strada.insieme = insiemeStandard;
    strada.prepara = prepara;
    strada.dimensione = dimensioneCommessa;
    strada.prova = [](const Ambiente&, const std::string&) {
        modifica();
        const auto esito = commessa->salvaConVersioni([](const std::string&) { return true; });
        richiedi(esito == EsitoSalvataggio::salvata, "the job was not saved");
        avviato->gestoreMessaggi->svuota();
    };
    strada.descrizioneRiferimento = "a plain copy of the job folder, each file and folder flushed";
    strada.riferimento = copiaDellaCommessaDurevole;
    strada.descrizioneRiferimentoMostrato = "a plain copy of the job folder";
    strada.riferimentoMostrato = copiaSemplice;
    // The trimmed version's files are removed off the road, by a thread: a
    // user saves minutes apart, not back to back, so neither the baseline
    // nor the next save is timed while they go.
    strada.quiete = [] { os::attendiRimozioni(); };
    strada.rapportoMassimo = 3;
    aggiungi(strada);

    Misura controlli;
    controlli.nome = "jobs: the 13 cover-page checks and both problem texts";
    controlli.insieme = insiemeStandard;
    controlli.prepara = prepara;
    controlli.dimensione = dimensioneCommessa;
    controlli.prova = [](const Ambiente&, const std::string&) {
        using Verifica = int (Commessa::*)(std::string&) const;
        static const Verifica verifiche[] = {
            &Commessa::controllaDatiCommessa,        &Commessa::controllaNormeCoinvolte,
            &Commessa::controllaRiesame,             &Commessa::controllaOfferta,
            &Commessa::controllaSpecificheComponente, &Commessa::controllaPianificazioneGiunti,
            &Commessa::controllaAltriCND,            &Commessa::controllaGiuntiRegistrati,
            &Commessa::controllaControlliVTeCND,     &Commessa::controllaPosizioniRegistrate,
            &Commessa::controllaRegistroPosizioni,   &Commessa::controllaTrattamenti,
            &Commessa::controllaNC};
        std::string testo;
        int somma = 0;
        for (Verifica v : verifiche) somma += ((*commessa).*v)(testo);
        somma += static_cast<int>(commessa->problemiStatoPianificazione().size() +
                                  commessa->problemiStatoRegistrazione().size());
        richiedi(somma >= 0, "");
    };
    controlli.descrizioneRiferimento = "a walk over every joint and its controls";
    controlli.riferimento = [](const Ambiente&, const std::string&) {
        int n = 0;
        for (unsigned m = 0; m < commessa->marche->dimensione(); ++m) {
            const ListaGiunti& giunti = *commessa->marche->elemento(static_cast<int>(m))->giunti;
            for (unsigned k = 0; k < giunti.dimensione(); ++k)
                n += static_cast<int>(giunti.elemento(static_cast<int>(k))->controlli.size());
        }
        richiedi(n > 0, "no controls");
    };
    controlli.millisecondiMassimi = 50;
    aggiungi(controlli);
}

