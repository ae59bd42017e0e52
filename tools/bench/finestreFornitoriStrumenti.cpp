// Supplier and instrument register windows, on the data set of
// fornitoriStrumenti.cpp (1,000 live suppliers, 500 instruments of 20
// calibrations and 20 maintenances each, 300 employees): the supplier tab as
// every visit rebuilds it, the instrument tab's refresh, and choosing an
// instrument in the tree (its record read, the editor rebuilt with both
// operator lists). The program runs with its real main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "gui/strumenti/decisioniStrumenti.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "suppliers/ListaFornitori.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// All three measurements name the same data set, so the counts they check below (1000, 500, 20,
// 300) hold for this set only.
const char* const insieme = "fornitori-strumenti";

// The three measurements share one running program through this object, and the position of the
// next instrument carries on from run to run.
struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    RegistrazioneSistemaGUI* registri = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    int prossimo = 0;  // the instrument chosen next
} stato;

// The program started on the set with its main window on the registers
// page. Never freed, as in the program.
void prepara(const std::string& cartella) {
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        // The registers page is selected once, at the start; the measurements then change only the
        // tabs inside it.
        stato.finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        stato.registri = stato.finestra->registrazioneSistemaGUI;
        ui::elaboraEventi();
    }
    // Set at every call, not just at the start, since another measurement's start makes these
    // globals name its own program.
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    stato.t->gestoreMessaggi->svuota();
    stato.t->emergenze.clear();
}

std::string dimensioni(const banco::Ambiente&, const std::string&) {
    return std::to_string(stato.t->listaFornitori->getNumeroFornitori()) + " suppliers, " +
           std::to_string(stato.t->listaStrumenti->getNumeroStrumenti()) + " instruments, " +
           std::to_string(stato.t->listaDipendenti->getNumero()) + " employees";
}

}  // namespace

BANCO_REGISTRA(finestreFornitoriStrumenti) {
    banco::Misura fornitori;
    fornitori.nome = "suppliers: a visit of the supplier tab (tree rebuilt)";
    fornitori.insieme = insieme;
    fornitori.prepara = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };
    fornitori.dimensione = dimensioni;
    fornitori.prova = [](const banco::Ambiente&, const std::string&) {
        // Selecting the tab is itself the visit being measured, so it belongs here and not in the
        // preparation. The count afterwards stops a tree filled only in part from passing as a
        // fast one.
        stato.registri->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
        ui::elaboraEventi();
        if (stato.registri->listaFornitoriGUI->elementi.size() != 1000u)
            throw std::runtime_error("the suppliers were not all listed");
    };
    fornitori.descrizioneRiferimento = "a bare tree of 1000 rows";
    fornitori.riferimento = [](const banco::Ambiente&, const std::string&) {
        banco::alberoDiRiferimento(stato.registri, 1000, "Voce");
    };
    fornitori.millisecondiMassimi = 300;
    banco::aggiungi(fornitori);

    banco::Misura strumenti;
    strumenti.nome = "instruments: refresh of the instrument tab";
    strumenti.insieme = insieme;
    strumenti.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        // The tab is opened beforehand, so the measured part is the refresh alone, without the
        // change of tab.
        stato.registri->selezionaScheda(RegistrazioneSistemaGUI::STRUMENTI);
    };
    strumenti.dimensione = dimensioni;
    strumenti.prova = [](const banco::Ambiente&, const std::string&) {
        stato.registri->listaStrumentiGUI->aggiorna();
        ui::elaboraEventi();
        if (stato.registri->listaStrumentiGUI->elementi.size() != 500u)
            throw std::runtime_error("the instruments were not all listed");
    };
    strumenti.descrizioneRiferimento = "a bare tree of 500 rows";
    strumenti.riferimento = [](const banco::Ambiente&, const std::string&) {
        banco::alberoDiRiferimento(stato.registri, 500, "Voce");
    };
    strumenti.millisecondiMassimi = 300;
    banco::aggiungi(strumenti);

    banco::Misura sceltaStrumento;
    sceltaStrumento.nome = "instruments: choose one of 40 records (300 employees to operate)";
    sceltaStrumento.insieme = insieme;
    // Choosing an instrument needs the same start, with the instrument tab already open.
    sceltaStrumento.prepara = strumenti.prepara;
    sceltaStrumento.dimensione = dimensioni;
    // Another instrument each time, so each is read and shown anew; none has
    // unsaved changes, so nothing is asked.
    sceltaStrumento.prova = [](const banco::Ambiente&, const std::string&) {
        ListaStrumentiGUI* lista = stato.registri->listaStrumentiGUI;
        // The remainder keeps the position within the 500 instruments: 0, 1, up to 499, and then
        // 500 gives 0 again.
        lista->seleziona(stato.prossimo++ % 500);
        ui::elaboraEventi();
        const StrumentoGUI* editor = lista->editorStrumento;
        // The missing record is tested first, before the grid and the list are looked at. The 20
        // rows show that the calibrations were read, and the 300 entries that the operator list
        // was filled with every employee.
        if (editor->getStrumento() == nullptr || editor->tarature.griglia->numeroRighe() != 20 ||
            editor->manutenzioni.elencoOperatore->numeroVoci() != 300)
            throw std::runtime_error("the instrument was not shown");
    };
    sceltaStrumento.descrizioneRiferimento = "the register reading the instrument and its grid rows, no window";
    sceltaStrumento.riferimento = [](const banco::Ambiente&, const std::string&) {
        // The position is read but not moved on, so the baseline takes the instrument the next
        // choice would show: after choices 0, 1 and 2 it reads 3, and repeated baseline runs read
        // 3 again.
        std::unique_ptr<Strumento> s = stato.t->listaStrumenti->caricaStrumento(stato.prossimo % 500);
        // The null test comes first, as the rows are taken from the record; a short count means
        // the reading was incomplete.
        if (!s || righeRegistrazioni(s->registrazioniTarature).size() != 20u)
            throw std::runtime_error("the instrument was not read");
        // The maintenance rows are built and dropped, so that the baseline covers the rows of both
        // registers and not just the calibrations counted above.
        righeRegistrazioni(s->registrazioniManutenzioni);
    };
    sceltaStrumento.millisecondiMassimi = 200;
    banco::aggiungi(sceltaStrumento);
}
