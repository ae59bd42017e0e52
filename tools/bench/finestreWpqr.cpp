// The WPQR windows on a catalogue of 500 WPQRs (the welding-procedure data
// set with a larger WPQR catalogue): the refresh of the WPQR list window,
// and one edit of the joint and technique page with the fill it ends with.
// The windows run offscreen, on the program's main window.

#include "tools/bench/Banco.h"
#include "tools/bench/procedure.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "gui/procedure/WPQRGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "welding/tabelleSaldatura.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace banco {
namespace {

DimensioniProcedure dimensioniWpqr() {
    DimensioniProcedure d;
    d.wps = 100;
    d.wpqr = 500;
    d.dipendenti = 50;
    return d;
}

classTotale* avviato = nullptr;
FinestraTotale* finestra = nullptr;
ListaWpqrGUI* listaWpqrGUI = nullptr;
int spessore = 0;

// The program started on the data set, with its main window and pages, on
// the WPQR catalogue.
void apriFinestre(const std::string& cartella) {
    if (!avviato) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("XDG_DATA_HOME", cartella.c_str(), 1);
        ui::inizializza();
        avviato = new classTotale();  // never freed, as in the program
        totale = avviato;
        if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
        finestra = new FinestraTotale(avviato);  // lives to the end of the run
        finestraPrincipale = finestra;
        finestra->creaMenu();
        finestra->creaPagine();
    }
    // Another area's measurements may have started a program of their own.
    totale = avviato;
    finestraPrincipale = finestra;
    finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
    finestra->wpsWpqrGUI->schede->seleziona(1);
    finestra->wpsWpqrGUI->schedaCambiata();
    ui::elaboraEventi();
    avviato->gestoreMessaggi->svuota();
    listaWpqrGUI = finestra->wpsWpqrGUI->listaWpqrGUI;
    if (avviato->listaWpqr->getNumeroWpqr() == 0) throw std::runtime_error("no WPQR in the data set");
}

std::string dimensione(const Ambiente&, const std::string&) {
    return std::to_string(avviato->listaWpqr->getNumeroWpqr()) + " WPQR";
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(finestreWpqr) {
    using namespace banco;

    Generatore g;
    g.nome = "procedure-wpqr500";
    g.parametri = descrizione(dimensioniWpqr());
    g.genera = [](const Ambiente&, const std::string& cartella) { generaProcedure(cartella, dimensioniWpqr()); };
    aggiungi(g);

    Misura lista;
    lista.nome = "procedures: refresh of the WPQR list window (ListaWpqrGUI::aggiorna)";
    lista.insieme = "procedure-wpqr500";
    lista.prepara = [](const Ambiente&, const std::string& cartella) {
        apriFinestre(cartella);
        // The editor is rebuilt and filled for the WPQR shown.
        listaWpqrGUI->seleziona(avviato->listaWpqr->getNumeroWpqr() / 2);
    };
    lista.dimensione = dimensione;
    lista.prova = [](const Ambiente&, const std::string&) {
        listaWpqrGUI->aggiorna();
        ui::elaboraEventi();
    };
    lista.descrizioneRiferimento = "a bare tree in a panel filled with the same names";
    lista.riferimento = [](const Ambiente&, const std::string&) {
        auto* pannello = new ui::Finestra(listaWpqrGUI);
        auto* albero = new ui::Albero(pannello);
        const int radice = albero->aggiungi(0, "Lista WPQR", -1);
        for (int i = 0; i < avviato->listaWpqr->getNumeroWpqr(); ++i)
            albero->aggiungi(radice, avviato->listaWpqr->getWpqr(i)->getNome(), i);
        pannello->chiudi();
        ui::elaboraEventi();
    };
    lista.millisecondiMassimi = 500;
    aggiungi(lista);

    Misura modifica;
    modifica.nome = "procedures: one technique edit of the WPQR editor (handler and fill)";
    modifica.insieme = "procedure-wpqr500";
    modifica.prepara = [](const Ambiente&, const std::string& cartella) {
        apriFinestre(cartella);
        listaWpqrGUI->seleziona(avviato->listaWpqr->getNumeroWpqr() / 2);
        if (!listaWpqrGUI->wpqrCorrente()) throw std::runtime_error("no WPQR shown");
    };
    modifica.dimensione = dimensione;
    modifica.prova = [](const Ambiente&, const std::string&) {
        // A thickness typed and the box left: stored, list unsaved, every
        // widget of the three pages filled again.
        WPQRGUI* editor = listaWpqrGUI->editorWpqr;
        spessore = 1 - spessore;
        editor->widget<ui::CasellaTesto>(editor->tecnica, QT_SPESSORE1)->impostaTesto(spessore ? "6" : "5");
        editor->onNumeroTecnica(QT_SPESSORE1);
        avviato->gestoreMessaggi->svuota();
    };
    modifica.descrizioneRiferimento = "what the fill shows worked out alone (statoWpqr)";
    modifica.riferimento = [](const Ambiente&, const std::string&) {
        const tabelleSaldatura& tabelle = tabelleCorrenti();
        const StatoWpqr s = statoWpqr(*listaWpqrGUI->wpqrCorrente(), tabelle, vociDettaglio(tabelle),
                                      avviato->gestoreAnagrafiche->anagraficaMatBase.get(), {});
        if (s.nome.empty()) throw std::runtime_error("no name");
    };
    modifica.millisecondiMassimi = 20;
    aggiungi(modifica);
}
