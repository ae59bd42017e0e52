// Non-conformity and action register windows, on the standard data set
// (2,000 NCs and 1,000 actions over eight years, 300 employees, the jobs of
// each year): the NC tab and the action tab as their refresh rebuilds them,
// and choosing an NC of the latest year in the tree (its record read, the
// editor rebuilt with its job, employee and supplier lists and its
// actions). The program runs with its real main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "jobs/ListaCommessa.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/ProvaUi.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    RegistrazioneSistemaGUI* registri = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    int prossimo = 0;  // the NC of the latest year chosen next
} stato;

// The program started on the set with its main window on the registers
// page. Never freed, as in the program.
void prepara(const std::string& cartella) {
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        stato.finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        stato.registri = stato.finestra->registrazioneSistemaGUI;
        ui::elaboraEventi();
    }
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    stato.t->gestoreMessaggi->svuota();
}

int contaNC() {
    int n = 0;
    for (int a = 0; a < stato.t->listaNC->getNumeroAnni(); ++a) n += stato.t->listaNC->contaNC(a);
    return n;
}

int contaAzioni() {
    int n = 0;
    for (int a = 0; a < stato.t->listaAzioni->getNumeroAnni(); ++a) n += stato.t->listaAzioni->contaAzioni(a);
    return n;
}

// The latest year of the NC register, its first running index and its
// jobs.
struct UltimoAnno {
    int anno = -1;
    int primo = 0;
    int commesse = 0;
};
UltimoAnno ultimoAnno() {
    UltimoAnno u;
    const ListaNC& l = *stato.t->listaNC;
    u.anno = l.getNumeroAnni() - 1;
    for (int a = 0; a < u.anno; ++a) u.primo += l.contaNC(a);
    const int c = stato.t->listaCommessa->trovaAnno(l.getAnno(u.anno));
    u.commesse = c < 0 ? 0 : stato.t->listaCommessa->numeroNomi(c);
    return u;
}

std::string dimensioni(const banco::Ambiente&, const std::string&) {
    return std::to_string(contaNC()) + " NCs, " + std::to_string(contaAzioni()) + " actions, " +
           std::to_string(stato.t->listaDipendenti->getNumero()) + " employees, " +
           std::to_string(ultimoAnno().commesse) + " jobs in the latest year";
}

}  // namespace

BANCO_REGISTRA(finestreQualita) {
    banco::Misura nc;
    nc.nome = "quality: the NC tab rebuilt (ListaNCGUI::mostra)";
    nc.insieme = banco::insiemeStandard;
    nc.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        stato.registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    };
    nc.dimensione = dimensioni;
    nc.prova = [](const banco::Ambiente&, const std::string&) {
        stato.registri->listaNCGUI->aggiorna();
        ui::elaboraEventi();
        if (static_cast<int>(stato.registri->listaNCGUI->elementi.size()) != contaNC() || contaNC() < 2000)
            throw std::runtime_error("the NCs were not all listed");
    };
    nc.descrizioneRiferimento = "a bare tree of 2000 rows";
    nc.riferimento = [](const banco::Ambiente&, const std::string&) {
        banco::alberoDiRiferimento(stato.registri, 2000, "Voce");
    };
    nc.millisecondiMassimi = 500;
    banco::aggiungi(nc);

    banco::Misura azioni;
    azioni.nome = "quality: the action tab rebuilt (ListaAzioniGUI::mostra)";
    azioni.insieme = banco::insiemeStandard;
    azioni.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        stato.registri->selezionaScheda(RegistrazioneSistemaGUI::AZIONI);
    };
    azioni.dimensione = dimensioni;
    azioni.prova = [](const banco::Ambiente&, const std::string&) {
        stato.registri->listaAzioniGUI->aggiorna();
        ui::elaboraEventi();
        if (static_cast<int>(stato.registri->listaAzioniGUI->elementi.size()) != contaAzioni() ||
            contaAzioni() < 1000)
            throw std::runtime_error("the actions were not all listed");
    };
    azioni.descrizioneRiferimento = "a bare tree of 1000 rows";
    azioni.riferimento = [](const banco::Ambiente&, const std::string&) {
        banco::alberoDiRiferimento(stato.registri, 1000, "Voce");
    };
    azioni.millisecondiMassimi = 500;
    banco::aggiungi(azioni);

    banco::Misura scelta;
    scelta.nome = "quality: choose an NC of the latest year (all employees, the year's jobs)";
    scelta.insieme = banco::insiemeStandard;
    scelta.prepara = nc.prepara;
    scelta.dimensione = dimensioni;
    // Another NC each time, so each is read and shown anew; none has unsaved
    // changes, so nothing is asked.
    scelta.prova = [](const banco::Ambiente&, const std::string&) {
        const UltimoAnno u = ultimoAnno();
        const int n = stato.t->listaNC->contaNC(u.anno);
        ListaNCGUI* lista = stato.registri->listaNCGUI;
        lista->seleziona(u.primo + stato.prossimo++ % n);
        ui::elaboraEventi();
        const NCGUI* editor = lista->ncGUI;
        if (editor->getNC() == nullptr ||
            editor->cmbFirma->numeroVoci() != static_cast<int>(stato.t->listaDipendenti->getNumero()))
            throw std::runtime_error("the NC was not shown");
    };
    scelta.descrizioneRiferimento = "the register reading the NC and its actions' numbers, no window";
    scelta.riferimento = [](const banco::Ambiente&, const std::string&) {
        const UltimoAnno u = ultimoAnno();
        const int n = stato.t->listaNC->contaNC(u.anno);
        std::unique_ptr<NC> letta = stato.t->listaNC->caricaNC(u.anno, stato.prossimo % n);
        if (!letta) throw std::runtime_error("the NC was not read");
        letta->getNumeriAzioni();
    };
    scelta.millisecondiMassimi = 300;
    banco::aggiungi(scelta);
}
