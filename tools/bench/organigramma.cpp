// The organisation chart window on the staff data set (100 functions over
// five levels, 300 employees): its refresh, and choosing a function of 50
// employees (the picker and both cards rebuilt), each against the toolkit
// doing the bare part of the same work, offscreen.

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// prepara fills the chosen function up to this number and refuses any other count. The benchmark's
// name and descriptions state 50 in words, so they change with it.
constexpr std::size_t addettiScelti = 50;

// Filled once by prepara and shared by both benchmarks and their baselines, which therefore work
// on the same window and data.
struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    OrganigrammaGUI* og = nullptr;
    // Held here so that it outlives prepara and still covers the timed runs.
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    int indiceScelto = -1;  // tree value of the function of 50 employees
    std::vector<std::string> nomiScelti;
    ui::Finestra* pannello = nullptr;  // the baselines' own panel
} stato;

// Counts the levels below the root, which does not count itself. For a root with function A and B
// under A, B gives 1, A gives 2 and the root returns 2; a root alone gives 0.
int profondita(const NodoOrganigramma* nodo) {
    int massima = 0;
    for (int i = 0; i < nodo->getNumeroFigli(); ++i) massima = std::max(massima, profondita(nodo->getFiglio(i)));
    return nodo->eRadice() ? massima : massima + 1;
}

// The program started on the set with its main window on the registers
// page; the first function of the chart made to hold 50 employees (links
// in memory only, nothing saved).
void prepara(const std::string& insieme) {
    // Both benchmarks call this with the same set; the second call finds the program running and
    // keeps it.
    if (stato.t != nullptr) return;
    setenv("XDG_DATA_HOME", insieme.c_str(), 1);
    // The final 0 keeps a platform already chosen in the environment, so the windows can be
    // watched on a screen; the data folder above is always replaced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    stato.t = new classTotale();
    totale = stato.t;
    if (!stato.t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    // The toolkit has to be running before the first window is built below.
    ui::inizializza();
    // Nothing may wait for a user.
    stato.dialoghi = std::make_unique<ui::prova::DialoghiRegistrati>();

    stato.finestra = new FinestraTotale(stato.t);
    finestraPrincipale = stato.finestra;
    stato.finestra->creaMenu();
    stato.finestra->creaPagine();
    stato.finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    stato.finestra->mostra();
    if (stato.finestra->finestraEmergenze) stato.finestra->finestraEmergenze->nascondi();
    // Read only after creaPagine, which builds the pages this pointer is reached through.
    stato.og = stato.finestra->registrazioneSistemaGUI->organigrammaGUI;

    Organigramma* o = stato.t->organigramma;
    // Tree value 0 is the first function, the same value later kept in `indiceScelto` for the
    // selection.
    NodoOrganigramma* nodo = trovaNodo(*o, 0);
    if (nodo == nullptr || nodo->getFunzione() == nullptr) throw std::runtime_error("the chart has no functions");
    ListaDipendenti* addetti = nodo->getFunzione()->dipendenti.get();
    // Adds employees in list order until the function holds 50, passing over those it already has
    // so that none is linked twice.
    for (Dipendente* d : stato.t->listaDipendenti->dipendenti) {
        if (addetti->dipendenti.size() >= addettiScelti) break;
        if (std::find(addetti->dipendenti.begin(), addetti->dipendenti.end(), d) == addetti->dipendenti.end())
            addetti->aggiungi(d);
    }
    // The count must be exact: a function that started with more than 50 is refused as well.
    if (addetti->dipendenti.size() != addettiScelti) throw std::runtime_error("too few employees in the set");
    stato.indiceScelto = 0;
    stato.nomiScelti.clear();
    for (const Dipendente* d : addetti->dipendenti) stato.nomiScelti.push_back(d->getNomeVisualizzato());

    // Refreshed after the links were added, so that the window starts from the chart being
    // measured.
    stato.og->aggiorna();
    // Both baselines begin by closing the previous panel, so a first one must exist before either
    // runs.
    stato.pannello = new ui::Finestra(stato.og, ui::Finestra::Tipo::Pannello);
    stato.pannello->posiziona(0, 0, 300, 400);
    // Handles the events left by the start-up now, so that the first timed run does not pay for
    // them.
    ui::elaboraEventi();
}

std::string dimensioneAlbero(const banco::Ambiente&, const std::string&) {
    const Organigramma& o = *stato.t->organigramma;
    std::size_t collegamenti = 0;
    int funzioni = 0;
    // Tree values run from 0 without gaps, and the first one not found ends the count. An employee
    // with two functions counts as two links.
    for (int i = 0; const NodoOrganigramma* n = trovaNodo(o, i); ++i, ++funzioni)
        if (n->getFunzione() != nullptr) collegamenti += n->getFunzione()->dipendenti->dipendenti.size();
    return std::to_string(funzioni) + " functions over " + std::to_string(profondita(o.getRadice())) +
           " levels, " + std::to_string(collegamenti) + " employee links";
}

// The bare tree: a new panel and tree with the same rows, every row shown.
void alberoNudo() {
    // Closing the last panel is part of the baseline's time, and keeps open panels from piling up
    // over the runs.
    stato.pannello->chiudi();
    stato.pannello = new ui::Finestra(stato.og, ui::Finestra::Tipo::Pannello);
    stato.pannello->posiziona(0, 0, 300, 400);
    stato.pannello->mostra();
    auto* albero = new ui::Albero(stato.pannello);
    albero->posiziona(0, 0, 300, 400);
    // Holds the tree's node for each row, by row number, so that a child can find its parent. It
    // relies on parents coming before their children: a row with `genitore` 0 goes under nodi[0],
    // and a negative one goes at the top.
    std::vector<int> nodi;
    for (const RigaAlberoOrganigramma& r : righeAlberoOrganigramma(*stato.t->organigramma))
        nodi.push_back(albero->aggiungi(r.genitore < 0 ? 0 : nodi[static_cast<std::size_t>(r.genitore)], r.testo,
                                        r.valore));
    for (int n : nodi) albero->rendiVisibile(n);
    // The pending events are handled inside the run, as in the measured refresh, so both times
    // include the work the toolkit has put off.
    ui::elaboraEventi();
}

// The bare picker: a new panel and grid with the same 50 names.
void grigliaNuda() {
    stato.pannello->chiudi();
    stato.pannello = new ui::Finestra(stato.og, ui::Finestra::Tipo::Pannello);
    stato.pannello->posiziona(0, 0, 300, 400);
    stato.pannello->mostra();
    auto* griglia = new ui::Griglia(stato.pannello);
    griglia->posiziona(0, 0, 300, 400);
    griglia->aggiungiColonna("Dipendente", 290);
    // The grid has one column, so each row is a list of a single text.
    for (const std::string& nome : stato.nomiScelti) griglia->aggiungiRiga({nome});
    ui::elaboraEventi();
}

}  // namespace

BANCO_REGISTRA(organigramma) {
    // Captures nothing, since all that the runs need is in `stato`; the same function serves both
    // benchmarks.
    const auto preparaInsieme = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };

    banco::Misura aggiorna;
    aggiorna.nome = "chart window: refresh";
    aggiorna.insieme = "personale";
    aggiorna.prepara = preparaInsieme;
    aggiorna.dimensione = dimensioneAlbero;
    aggiorna.prova = [](const banco::Ambiente&, const std::string&) {
        stato.og->aggiorna();
        ui::elaboraEventi();
    };
    aggiorna.descrizioneRiferimento = "a bare toolkit tree of the same rows, all shown";
    aggiorna.riferimento = [](const banco::Ambiente&, const std::string&) { alberoNudo(); };
    // The limit is a time in milliseconds, and no ratio to the bare tree is set.
    aggiorna.millisecondiMassimi = 100;
    banco::aggiungi(aggiorna);

    banco::Misura scegli;
    scegli.nome = "chart window: choose a function of 50 employees";
    scegli.insieme = "personale";
    scegli.prepara = preparaInsieme;
    scegli.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(stato.nomiScelti.size()) + " employees, picker and both cards rebuilt";
    };
    scegli.prova = [](const banco::Ambiente&, const std::string&) {
        // Every run chooses the same function, the one prepara filled, so the runs can be compared
        // with each other.
        stato.og->mostraSelezione(stato.indiceScelto, OrganigrammaGUI::SELEZIONE_FUNZIONE);
        ui::elaboraEventi();
    };
    scegli.descrizioneRiferimento = "a bare toolkit grid of the same 50 names";
    scegli.riferimento = [](const banco::Ambiente&, const std::string&) { grigliaNuda(); };
    scegli.millisecondiMassimi = 30;
    banco::aggiungi(scegli);
}
