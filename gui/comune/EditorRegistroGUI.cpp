/*
 * Handles how an editor pane lets go of its record, and gives derived editors small helpers for
 * translation and the message queue. lasciaRecord asks, saves or discards through the derived
 * hooks, and then has the list window rebuild what changed. dimenticaRecord skips both the
 * question and the list, so its caller must refresh the rows.
 */
#include "gui/comune/EditorRegistroGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/ListaRegistroGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "platform/ui/Dialoghi.h"

EditorRegistroGUI::EditorRegistroGUI(ListaRegistroGUI* finestraLista, ChiaviDomanda chiavi)
    : ui::Finestra(finestraLista, ui::Finestra::Tipo::Pannello),
      finestraLista_(finestraLista),
      chiavi_(std::move(chiavi)) {}

EditorRegistroGUI::~EditorRegistroGUI() = default;

std::string EditorRegistroGUI::traduci(const std::string& chiave) const {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->traduci(chiave)
                                                                 : chiave;
}

void EditorRegistroGUI::accodaErrore(const std::string& testo, const std::string& titolo) const {
    if (totale != nullptr && totale->gestoreMessaggi != nullptr)
        totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, gestoreMessaggi::ERRORE);
}

void EditorRegistroGUI::mostraMessaggi() const {
    if (finestraPrincipale != nullptr && finestraPrincipale->getGestoreMessaggi() != nullptr)
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

bool EditorRegistroGUI::lasciaRecord() {
    if (!haRecord()) return true;
    // Starting from No sends a record without changes down the discard path, so a new record left
    // untouched still reaches togliSeMaiScritto.
    ui::Risposta risposta = ui::Risposta::No;
    if (nonSalvato()) {
        const std::string testo =
            testoDomandaNonSalvato(*totale->gestoreLingua, chiavi_.parola, nomeRecord(), chiavi_.nonSalvato,
                                   chiavi_.vuoiSalvare);
        risposta = ui::messaggio(this, traduci(chiavi_.titolo), testo, ui::Pulsanti::SiNoAnnulla,
                                 ui::Icona::Domanda);
    }
    if (risposta == ui::Risposta::Annulla) return false;
    // Copied now because idRecord() reads the held record, which is gone by the time
    // togliSeMaiScritto needs the Id.
    const std::string id = idRecord();
    if (risposta == ui::Risposta::Si) {
        if (!salvaRecord()) return false;
        scartaModifiche();  // whatever the save did not file waits for nothing
        rilasciaRecord();
        finestraLista_->dopoSalvataggioNellEditor();
        return true;
    }
    // The record is released before the list is told: the rebuild there sets the buttons from
    // haRecord(), which must already be false.
    scartaModifiche();
    rilasciaRecord();
    finestraLista_->togliSeMaiScritto(id);
    return true;
}

void EditorRegistroGUI::dimenticaRecord() {
    if (!haRecord()) return;
    scartaModifiche();
    rilasciaRecord();
}
