/*
 * Shows one gas in a form and writes each edit into it at once. `aggiorna` replaces the whole
 * panel, then creates, places and fills the widgets in that order. Every edit handler follows the
 * same path: store the value in `gas`, refill the form from it, mark the gas list unsaved and show
 * the messages. With no gas the form stays unfilled and the handlers do nothing.
 */
#include "gui/materiali/GasGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/campiMagazzino.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/PosizionatoreRighe.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

void mostraMessaggi() {
    if (finestraPrincipale != nullptr) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

}  // namespace

GasGUI::GasGUI(ListaGasGUI* finestraLista)
    : ui::Finestra(finestraLista, ui::Finestra::Tipo::Pannello),
      finestraLista(finestraLista),
      sceltaFornitore([this] { return gas != nullptr ? gas->getFornitoreId() : std::string(); }) {
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // The inner panel does not follow the pane by itself, so it is fitted to the client area at
    // each resize.
    onDimensione([this] {
        if (pannello != nullptr) pannello->posiziona(rettangoloClient());
    });
}

void GasGUI::aggiorna() {
    if (pannello != nullptr) pannello->chiudi();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Sized before `disponi`, which takes the row width from the panel's client area.
    pannello->posiziona(rettangoloClient());
    creaWidget();
    disponi();
    riempi();
}

void GasGUI::creaWidget() {
    etichettaNome = new ui::Etichetta(pannello, traduci("Nome") + ":");
    casellaNome = new ui::CasellaTesto(pannello);
    etichettaFornitore = new ui::Etichetta(pannello, traduci("Fornitore") + ":");
    elencoFornitore = sceltaFornitore.crea(pannello);
    etichettaTipo = new ui::Etichetta(pannello, traduci("Tipo") + ":");
    elencoTipo = new ui::ElencoDiscesa(pannello);
    etichettaClassificazione = new ui::Etichetta(pannello, traduci("CLASS_14175") + ":");
    elencoClassificazione = new ui::ElencoDiscesa(pannello);

    // The order matters: the type is read and set by position through `tipoGasDellaVoce` and
    // `voceTipoGas`, so an item moved or inserted here must be matched there.
    elencoTipo->aggiungi(traduci("inerte"));
    elencoTipo->aggiungi(traduci("attivo"));
    // Added in the list's own order, because `riempi` selects by an index into that same vector.
    for (const std::string& classe : finestraLista->lista->classificazioni) elencoClassificazione->aggiungi(classe);

    if (finestraPrincipale != nullptr) {
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{
                 etichettaNome, casellaNome, etichettaFornitore, elencoFornitore, etichettaTipo, elencoTipo,
                 etichettaClassificazione, elencoClassificazione})
            w->impostaFont(finestraPrincipale->fontNormale);
    }
    casellaNome->onCambioConfermato([this] { onNome(); });
    // A pick of the item already chosen changes nothing.
    elencoFornitore->onSelezione([this] { onFornitore(); });
    elencoTipo->onSelezione([this] { onTipo(); });
    elencoClassificazione->onSelezione([this] { onClassificazione(); });
}

void GasGUI::disponi() {
    ui::PosizionatoreRighe righe(pannello->rettangoloClient(), 5);
    // `discesa` is the extra height argument for drop-down fields; the plain text box passes 0.
    auto riga = [&](ui::Widget* etichetta, ui::Widget* campo, int discesa) {
        righe.piazza(5, 20);
        righe.piazza(etichetta, 100, 20);
        righe.piazza(campo, 250, 20, discesa);
        righe.nuovaRiga();
    };
    riga(etichettaNome, casellaNome, 0);
    riga(etichettaFornitore, elencoFornitore, 200);
    righe.piazza(20, 20);
    righe.nuovaRiga();
    riga(etichettaTipo, elencoTipo, 200);
    riga(etichettaClassificazione, elencoClassificazione, 500);
}

void GasGUI::riempi() {
    if (gas == nullptr) return;
    casellaNome->impostaTesto(gas->getNome());
    sceltaFornitore.seleziona();
    elencoTipo->seleziona(voceTipoGas(gas->getTipo()));
    const std::vector<std::string>& classi = finestraLista->lista->classificazioni;
    // Stays -1 when the gas has a classification that the list lacks; if the same text occurs
    // twice, the later position wins.
    int classe = -1;
    for (std::size_t i = 0; i < classi.size(); ++i)
        if (classi[i] == gas->getClassificazione14175()) classe = static_cast<int>(i);
    elencoClassificazione->seleziona(classe);
}

// The unsaved flag belongs to the whole list, not to the single gas.
void GasGUI::modificato() { finestraLista->lista->salvata = false; }

void GasGUI::onNome() {
    if (gas == nullptr) return;
    gas->setNome(casellaNome->testo());
    // Reading the name back shows what the gas actually holds after `setNome`, which may differ
    // from the typed text.
    riempi();
    modificato();
    // Only a change of name rebuilds the list; the other handlers leave it alone.
    finestraLista->ricreaLista();
    mostraMessaggi();
    elencoFornitore->fuoco();
}

void GasGUI::onFornitore() {
    if (gas == nullptr) return;
    gas->setFornitoreId(sceltaFornitore.idScelto());
    riempi();
    modificato();
    mostraMessaggi();
}

void GasGUI::onTipo() {
    if (gas == nullptr) return;
    gas->setTipo(tipoGasDellaVoce(elencoTipo->selezionato()));
    riempi();
    modificato();
    mostraMessaggi();
}

void GasGUI::onClassificazione() {
    if (gas == nullptr) return;
    // Stored as the item's text, not its position, which is why `riempi` has to search for it.
    gas->setClassificazione14175(elencoClassificazione->testo());
    riempi();
    modificato();
    mostraMessaggi();
}
