// Training-event windows: opening a large event in the editor, adding a
// participant with the editor's refill, and the register window's refresh,
// on staff data from the personnel generator (300 employees, 600 events over
// three years) with one training event of 300 participants and 600
// qualifications. The program runs with its real main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/personale.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const char* const NOME_GRANDE = "Corso con 300 partecipanti";
const int PARTECIPANTI = 300;

// The final 1 replaces a value already in the environment, so the folder passed in wins.
void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// Starts the program without windows on the set. Never freed, as in the program.
classTotale* avvia(const std::string& insieme) {
    usaCartellaDati(insieme);
    classTotale* t = new classTotale();
    // The global is set before inizializza runs, so code reached from there already finds the
    // object through it.
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    return t;
}

// Employee 7 becomes "Cognome7 Nome7". Both the generated event and the baseline that adds
// participants pass these names to aggiungiQualifica, and both stop if it refuses one.
std::string nomeVisualizzato(int i) {
    return "Cognome" + std::to_string(i) + " Nome" + std::to_string(i);
}

// Fills the set in two steps: first the general staff data, then the one large event that the
// measurements look for by NOME_GRANDE.
void genera(const std::string& cartella) {
    classTotale* t = avvia(cartella);
    banco::DimensioniPersonale d;
    d.dipendenti = 300;
    d.eventi = 600;
    d.anni = 3;
    banco::generaPersonale(t, d);

    // An auditors' course: every employee twice, a course and its repeat.
    std::unique_ptr<EventoFormativo> grande = t->listaEventiFormativi->nuovoEvento();
    grande->setNome(NOME_GRANDE);
    grande->setTipo(EventoFormativo::FORMATIVO);
    grande->tipoQualifica = 4;
    grande->setDataRilascio(std::time(nullptr));
    // Three years of 365 days, 94,608,000 seconds: with a leap day in between, the date falls one
    // day before the anniversary.
    const std::string scadenza = dataInStringa(std::time(nullptr) + 3 * 365 * 86400LL);
    // The second pass adds the same 300 names with the same qualification and expiry date, which
    // makes 600 records. PARTECIPANTI must not exceed the number of employees generated above, or
    // names would be used that belong to none of them.
    for (int volta = 0; volta < 2; ++volta)
        for (int i = 0; i < PARTECIPANTI; ++i)
            if (!grande->aggiungiQualifica(nomeVisualizzato(i), "Q AUDIT", scadenza))
                throw std::runtime_error("participant not added");
    // Measurements find the event through the register of a program started on this folder, so it
    // has to be saved before the generator ends.
    if (!grande->salva()) throw std::runtime_error("the large event not saved");
}

// The started program with its main window, shared by the measurements.
struct Stato {
    classTotale* t = nullptr;
    // Also the mark that the program is already started: prepara returns at once when this is set.
    FinestraTotale* finestra = nullptr;
    ListaEventiFormativiGUI* lista = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    int numeroGrande = -1;  // running number of the large event in the tree
    // The same event as numeroGrande, by position of the year and position within it. The window
    // takes the running number, while the register's caricaEvento takes this pair.
    int anno = -1, evento = -1;
    // Shared by the timed addition and its baseline, so the two draw successive participants from
    // one sequence.
    int prossimo = 0;  // the next participant to add
} stato;

// Starts the program once per process, though each measurement calls it. Later calls ignore
// `cartella`, so the measurements that share this state must name the same set.
void prepara(const std::string& cartella) {
    if (stato.finestra) return;
    // Has to come before ui::inizializza, because Qt chooses its platform when the application
    // object is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::inizializza();
    stato.t = avvia(cartella);
    // No box of the program may wait for an answer here.
    stato.dialoghi = std::make_unique<ui::prova::DialoghiRegistrati>();
    stato.finestra = new FinestraTotale(stato.t);
    // Set before the menu and the pages are built, so that code run while building them can reach
    // the window through the global.
    finestraPrincipale = stato.finestra;
    stato.finestra->creaMenu();
    stato.finestra->creaPagine();
    stato.finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    stato.finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
    stato.lista = stato.finestra->registrazioneSistemaGUI->listaEventiFormativiGUI;
    ui::elaboraEventi();

    const ListaEventiFormativi& registro = *stato.t->listaEventiFormativi;
    // Goes on counting across the years instead of restarting: if the first year held 200 events,
    // event 5 of the second would have number 205. This relies on the tree numbering its events in
    // the register's order.
    int numero = 0;
    for (int a = 0; a < registro.getNumeroAnni(); ++a)
        for (int e = 0; e < registro.getNumeroEventi(a); ++e, ++numero)
            if (registro.getNomeEvento(a, e) == NOME_GRANDE) {
                stato.numeroGrande = numero;
                stato.anno = a;
                stato.evento = e;
            }
    if (stato.numeroGrande < 0) throw std::runtime_error("the large event is not in the register");
}

// Opens by running number and checks the outcome, since a failed opening would otherwise be timed
// as a very quick one. The limit is a minimum of 600 rows, so more are accepted.
void apriGrande() {
    stato.lista->apriEvento(stato.numeroGrande);
    const EventoFormativoGUI* editor = stato.lista->getEditor();
    if (!editor->getEvento() || editor->griglia->numeroRighe() < 2 * PARTECIPANTI)
        throw std::runtime_error("the large event did not open");
}

// Needs prepara to have run and the large event to be open, because the row count is read from the
// editor's grid at the time of the call.
std::string dimensioneGrande(const banco::Ambiente&, const std::string&) {
    const ListaEventiFormativi& registro = *stato.t->listaEventiFormativi;
    int eventi = 0;
    for (int a = 0; a < registro.getNumeroAnni(); ++a) eventi += registro.getNumeroEventi(a);
    return std::to_string(PARTECIPANTI) + " participants, " +
           std::to_string(stato.lista->getEditor()->griglia->numeroRighe()) + " rows; " +
           std::to_string(stato.t->listaDipendenti->getNumero()) + " employees, " + std::to_string(eventi) +
           " events in " + std::to_string(registro.getNumeroAnni()) + " years";
}

}  // namespace

// Registers one generator and three measurements that use its set. They share `stato`, so each
// preparation brings the window to the state it needs instead of trusting what ran before.
BANCO_REGISTRA(eventiFormativi) {
    banco::Generatore g;
    g.nome = "eventi-formativi";
    // Plain text that genera does not read: a change to the numbers there or to PARTECIPANTI has
    // to be repeated here. The 600 rows are 2 times 300 participants.
    g.parametri = "dipendenti=300 eventi=600 anni=3 partecipanti=300 righe=600";
    g.genera = [](const banco::Ambiente&, const std::string& cartella) { genera(cartella); };
    banco::aggiungi(g);

    banco::Misura mApri;
    mApri.nome = "training events: open the event of 600 rows in the editor";
    mApri.insieme = "eventi-formativi";
    mApri.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        // Opened once before the runs, so that the first run, like the later ones, starts with an
        // event to leave.
        apriGrande();
    };
    mApri.dimensione = dimensioneGrande;
    // Opening it again leaves the open one (saved: no question) and reads it anew.
    mApri.prova = [](const banco::Ambiente&, const std::string&) { apriGrande(); };
    mApri.descrizioneRiferimento = "the register reading it and listing its rows, no window";
    mApri.riferimento = [](const banco::Ambiente&, const std::string&) {
        auto evento = stato.t->listaEventiFormativi->caricaEvento(stato.anno, stato.evento);
        // The same minimum of 600 rows as in apriGrande, so that the baseline cannot pass by
        // reading less than the window shows.
        if (!evento || decisioniEventiFormativi::righeGriglia(*evento).size() < 2u * PARTECIPANTI)
            throw std::runtime_error("the large event not read");
    };
    mApri.millisecondiMassimi = 200;
    banco::aggiungi(mApri);

    banco::Misura mAggiungi;
    mAggiungi.nome = "training events: add a participant to it, refill included";
    mAggiungi.insieme = "eventi-formativi";
    mAggiungi.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        apriGrande();
        EventoFormativoGUI* editor = stato.lista->getEditor();
        // The date and the tick are entered once, outside the timed part; the runs rely on both
        // staying as they are from one addition to the next.
        ui::prova::simulaTesto(editor->casellaScadenza, "31/12/2030");
        // A click toggles the box, so it is sent only when the box is not yet ticked.
        if (!editor->casellaIdoneita->spuntata()) ui::prova::simulaClic(editor->casellaIdoneita);
    };
    mAggiungi.dimensione = dimensioneGrande;
    mAggiungi.prova = [](const banco::Ambiente&, const std::string&) {
        EventoFormativoGUI* editor = stato.lista->getEditor();
        // Counted anew in each run, because the additions pile up in the open event and the grid
        // keeps growing.
        const int righe = editor->griglia->numeroRighe();
        // Chosen from code (no refill), then the button as the user presses it.
        editor->elencoPartecipante->seleziona(stato.prossimo++ % PARTECIPANTI);
        ui::prova::simulaClic(editor->pulsanteAggiungi);
        // More than one row when the baseline added to the same event meanwhile.
        if (editor->griglia->numeroRighe() <= righe) throw std::runtime_error("participant not added");
    };
    mAggiungi.descrizioneRiferimento = "the event adding the record and listing its rows, no window";
    mAggiungi.riferimento = [](const banco::Ambiente&, const std::string&) {
        // The event held by the editor, not one read apart, so the baseline works on the same
        // growing list of records as the timed addition.
        EventoFormativo* evento = stato.lista->getEditor()->getEvento();
        if (!evento->aggiungiQualifica(nomeVisualizzato(stato.prossimo++ % PARTECIPANTI), "Q AUDIT", "31/12/2030"))
            throw std::runtime_error("participant not added");
        // The rows are built for their cost alone and the result is dropped; the grid is not
        // touched.
        decisioniEventiFormativi::righeGriglia(*evento);
    };
    mAggiungi.millisecondiMassimi = 100;
    banco::aggiungi(mAggiungi);

    banco::Misura mAggiorna;
    mAggiorna.nome = "training events: refresh the register window";
    mAggiorna.insieme = "eventi-formativi";
    mAggiorna.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        // Whatever the measurements before added is left without saving.
        stato.dialoghi->risposte.assign(1, ui::Risposta::No);
        stato.lista->apriEvento(-1);
        stato.t->gestoreMessaggi->svuota();
    };
    // Counts the events without dimensioneGrande, which reads the grid of the editor, while the
    // preparation here has just left the large event.
    mAggiorna.dimensione = [](const banco::Ambiente&, const std::string&) {
        const ListaEventiFormativi& registro = *stato.t->listaEventiFormativi;
        int eventi = 0;
        for (int a = 0; a < registro.getNumeroAnni(); ++a) eventi += registro.getNumeroEventi(a);
        return std::to_string(eventi) + " events in " + std::to_string(registro.getNumeroAnni()) + " years";
    };
    mAggiorna.prova = [](const banco::Ambiente&, const std::string&) { stato.lista->aggiorna(); };
    mAggiorna.descrizioneRiferimento = "the register reading its index again from the year files";
    // Reloads the program's own register, the same object the window was built on, so both sides
    // work on the same years and events.
    mAggiorna.riferimento = [](const banco::Ambiente&, const std::string&) { stato.t->listaEventiFormativi->carica(); };
    mAggiorna.millisecondiMassimi = 100;
    banco::aggiungi(mAggiorna);
}
