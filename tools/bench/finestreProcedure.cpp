// The WPS windows on the welding-procedure data set (1,000 WPSs, 100 WPQRs):
// the refresh of the WPS list window, and one edit of the technique page
// with the refresh it ends with (the WPQRs that cover the WPS included).
// The windows run offscreen, on the program's main window.

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Finestra.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPS.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace banco {
namespace {

classTotale* avviato = nullptr;
ListaWPSGUI* listaWPSGUI = nullptr;
WPS* modificata = nullptr;
int spessore = 0;

// The program started on the data set, with its main window and pages.
void apriFinestre(const std::string& cartella) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    ui::inizializza();
    avviato = new classTotale();  // never freed, as in the program
    totale = avviato;
    if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    auto* finestra = new FinestraTotale(avviato);  // lives to the end of the run
    finestraPrincipale = finestra;
    finestra->creaMenu();
    finestra->creaPagine();
    finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
    ui::elaboraEventi();
    avviato->gestoreMessaggi->svuota();
    listaWPSGUI = finestra->wpsWpqrGUI->listaWPSGUI;
    if (avviato->listaWPS->getNumeroWPS() == 0) throw std::runtime_error("no WPS in the data set");
}

std::string dimensione(const Ambiente&, const std::string&) {
    return std::to_string(avviato->listaWPS->getNumeroWPS()) + " WPS, " +
           std::to_string(avviato->listaWpqr->getNumeroWpqr()) + " WPQR";
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(finestreProcedure) {
    using namespace banco;

    Misura lista;
    lista.nome = "procedures: refresh of the WPS list window (ListaWPSGUI::aggiorna)";
    lista.insieme = "procedure";
    lista.prepara = [](const Ambiente&, const std::string& cartella) {
        apriFinestre(cartella);
        // The editor is rebuilt and filled for the WPS shown.
        listaWPSGUI->seleziona(avviato->listaWPS->getNumeroWPS() / 2);
    };
    lista.dimensione = dimensione;
    lista.prova = [](const Ambiente&, const std::string&) {
        listaWPSGUI->aggiorna();
        ui::elaboraEventi();
    };
    lista.descrizioneRiferimento = "a bare tree in a panel filled with the same names";
    lista.riferimento = [](const Ambiente&, const std::string&) {
        auto* pannello = new ui::Finestra(listaWPSGUI);
        auto* albero = new ui::Albero(pannello);
        const int radice = albero->aggiungi(0, "Lista WPS", -1);
        for (int i = 0; i < avviato->listaWPS->getNumeroWPS(); ++i)
            albero->aggiungi(radice, avviato->listaWPS->getWPS(i)->getNome(), i);
        pannello->chiudi();
        ui::elaboraEventi();
    };
    lista.millisecondiMassimi = 500;
    aggiungi(lista);

    Misura modifica;
    modifica.nome = "procedures: one technique edit of the WPS editor (handler and refresh)";
    modifica.insieme = "procedure";
    modifica.prepara = [](const Ambiente&, const std::string& cartella) {
        if (!avviato) apriFinestre(cartella);
        listaWPSGUI->seleziona(avviato->listaWPS->getNumeroWPS() / 2);
        modificata = listaWPSGUI->wpsCorrente();
        if (!modificata) throw std::runtime_error("no WPS shown");
        modificata->aggiornaWpqrCompatibili();
        if (modificata->wpqrCompatibili.empty()) throw std::runtime_error("no WPQR covers the WPS");
    };
    modifica.dimensione = dimensione;
    modifica.prova = [](const Ambiente&, const std::string&) {
        // A thickness typed and the box left, between two values the WPQRs
        // cover alike.
        WPSGUI* editor = listaWPSGUI->editorWps;
        spessore = 1 - spessore;
        editor->widget<ui::CasellaTesto>(editor->tecnica, T_SPESSORE1_MIN)->impostaTesto(spessore ? "6" : "5");
        editor->onNumeroTecnica(T_SPESSORE1_MIN);
        avviato->gestoreMessaggi->svuota();
    };
    modifica.descrizioneRiferimento = "the WPS's covering WPQRs worked out alone";
    modifica.riferimento = [](const Ambiente&, const std::string&) { modificata->aggiornaWpqrCompatibili(); };
    modifica.millisecondiMassimi = 50;
    aggiungi(modifica);
}
