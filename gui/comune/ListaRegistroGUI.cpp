#include "gui/comune/ListaRegistroGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/comune/EditorRegistroGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"

#include <utility>

namespace {

std::string traduci(const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->traduci(chiave)
                                                                 : chiave;
}

}  // namespace

ListaRegistroGUI::ListaRegistroGUI(ui::Finestra* genitore) : ListaRecordGUI(genitore) {}

ListaRegistroGUI::~ListaRegistroGUI() = default;

void ListaRegistroGUI::impostaEditorRegistro(EditorRegistroGUI* editorCreato) {
    editorRegistro = editorCreato;
    impostaEditor(editorCreato);
}

int ListaRegistroGUI::indiceDiId(const std::string& id) const {
    const int n = numeroRecord();
    for (int i = 0; i < n; ++i)
        if (idRecord(i) == id) return i;
    return -1;
}

// ---------------------------------------------------------------- the frame's hooks

bool ListaRegistroGUI::haCorrente() const { return editorRegistro != nullptr && editorRegistro->haRecord(); }

std::string ListaRegistroGUI::nomeCorrente() const { return haCorrente() ? editorRegistro->nomeRecord() : ""; }

void ListaRegistroGUI::impostaCorrente(int indice) {
    if (editorRegistro == nullptr || !editorRegistro->lasciaRecord()) return;
    if (indice >= 0) apriRecord(indice);
}

void ListaRegistroGUI::aggiornaEditor() {
    if (editorRegistro != nullptr) editorRegistro->mostra();
}

bool ListaRegistroGUI::salvaLista() { return haCorrente() && editorRegistro->salvaRecord(); }

bool ListaRegistroGUI::creaRecord() { return nuovoRecord(); }

bool ListaRegistroGUI::duplicaCorrente() { return false; }

void ListaRegistroGUI::eliminaCorrente() {
    if (haCorrente() && eliminaRecord(editorRegistro->idRecord())) editorRegistro->dimenticaRecord();
}

void ListaRegistroGUI::segnaSalvata(bool) {}

// ---------------------------------------------------------------- rebuilding

void ListaRegistroGUI::aggiornaLista() {
    ricreaLista();
    aggiornaPulsanti();
}

void ListaRegistroGUI::aggiornaPulsanti() {
    ListaRecordGUI::aggiornaPulsanti();
    if (toolbar == nullptr) return;
    const StatoPulsantiRegistro stato = statoPulsantiRegistro(haCorrente());
    const std::pair<Comando, bool> stati[] = {
        {HOME, stato.home}, {SALVA, stato.salva}, {AGGIUNGI, stato.aggiungi}, {ELIMINA, stato.elimina}};
    for (const auto& s : stati) toolbar->abilitaPulsante(s.first, s.second);
}

void ListaRegistroGUI::mostraEditor() {
    if (editorRegistro == nullptr) return;
    editorRegistro->mostra();
    editorRegistro->mostra(haCorrente());
}

void ListaRegistroGUI::dopoSalvataggioNellEditor() { aggiornaLista(); }

void ListaRegistroGUI::togliSeMaiScritto(const std::string& id) {
    // A register that gives the Id at the first save lists a new record
    // with an empty one.
    if (scrittoInArchivio(id) || indiceDiId(id) < 0) return;
    eliminaRecord(id);
    aggiornaLista();
}

// ---------------------------------------------------------------- commands

void ListaRegistroGUI::seleziona(int indice) {
    const std::string id = idRecord(indice);
    // The row of the record held (also a new one, whose Id may be empty).
    const bool giaAperto =
        haCorrente() && indice >= 0 && indice < numeroRecord() && id == editorRegistro->idRecord();
    if (!giaAperto && editorRegistro != nullptr && editorRegistro->lasciaRecord() && !id.empty()) {
        // Found again by Id: leaving a record never written takes its row
        // out, and the rows after it move up.
        const int dove = indiceDiId(id);
        if (dove >= 0) apriRecord(dove);
    }
    mostraEditor();
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaRegistroGUI::onHome() { seleziona(-1); }

void ListaRegistroGUI::onSalva() {
    if (!haCorrente()) return;
    if (editorRegistro->salvaRecord()) {
        editorRegistro->lasciaRecord();  // saved: nothing to ask
        aggiorna();
    } else {
        // The record stays in the editor, unsaved; the list shows the
        // register as the failed save left it.
        aggiornaLista();
        mostraEditor();
    }
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaRegistroGUI::onAggiungi() {
    // Kept by the user (Cancel), the record stays; the editor asks again
    // when it is offered the new one.
    if (editorRegistro != nullptr) editorRegistro->lasciaRecord();
    nuovoRecord();
    aggiorna();
    if (editorRegistro != nullptr) editorRegistro->mostra(haCorrente());
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaRegistroGUI::onElimina() {
    if (!haCorrente()) return;
    const std::string testo =
        domandaEliminazione(domanda(), editorRegistro->nomeRecord(), traduci("OPERAZIONE_IRREVERS"));
    const ui::Risposta risposta = ui::messaggio(this, traduci("Conferma eliminazione"), testo,
                                                ui::Pulsanti::SiNo, ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si) {
        if (eliminaRecord(editorRegistro->idRecord())) {
            editorRegistro->dimenticaRecord();
            aggiorna();
        } else {
            aggiornaLista();
        }
        aggiornaPulsanti();
    }
    mostraMessaggi();
}
