/*
 * Shows one function of the organisation chart as a card with its name and category, and writes
 * each edit straight back into it. mostra() replaces the inner container, then creates, places and
 * fills the widgets in that order, since placing and filling use what creation made. The two edit
 * handlers store the value, refill the card from the function and report the change to the chart
 * window. With no function set, filling and editing do nothing.
 */
#include "gui/personale/FunzioneGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/personale/NodoOrganigrammaGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Funzione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Riquadro.h"

namespace {

// The list's items by category: item i is category i.
const char* const chiaviCategorie[] = {"Altro", "Direttore stabilimento", "Coordinatore giunto", "Saldatore",
                                       "Collaudatore giunti"};
// Upper bound for riempi(): five entries make 0 to 4 valid. The position in the list is the value
// stored in the function, so reordering or inserting entries changes what stored categories mean.
const int numeroCategorie = sizeof(chiaviCategorie) / sizeof(chiaviCategorie[0]);

}  // namespace

FunzioneGUI::FunzioneGUI(NodoOrganigrammaGUI* nodoGUI)
    : ui::Finestra(nodoGUI, ui::Finestra::Tipo::Pannello), nodoGUI(nodoGUI) {
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Once built, the card follows its size.
    onDimensione([this] {
        // Before the first mostra() there are no widgets, and disponi() would dereference null
        // pointers.
        if (intestazione == nullptr) return;
        const ui::Rettangolo client = rettangoloClient();
        contenitore->posiziona(0, 0, client.larghezza, client.altezza);
        disponi();
    });
}

void FunzioneGUI::mostra() {
    if (contenitore) contenitore->chiudi();
    // This is also the flag the resize handler tests. The other widget pointers are not reset, so
    // none of them may be used until creaWidget() has run.
    intestazione = nullptr;  // the widgets went with their container
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    contenitore->posiziona(0, 0, client.larghezza, client.altezza);
    contenitore->mostra();
    creaWidget();
    disponi();
    riempi();
}

void FunzioneGUI::creaWidget() {
    FinestraTotale* principale = nodoGUI->organigrammaGUI->getFinestraTotale();
    const gestoreLingua& lingua = *principale->getTotale()->gestoreLingua;

    intestazione = new ui::Etichetta(contenitore, lingua.traduci("ORGAN_AZIENDA"));
    intestazione->impostaFont(principale->fontMedio);
    riquadro = new ui::Riquadro(contenitore, lingua.traduci("SCHEDA_FUNZIONE"));
    riquadro->impostaFont(principale->fontMedio);

    etichettaNome = new ui::Etichetta(contenitore, lingua.traduci("nome"));
    etichettaNome->impostaFont(principale->fontNormale);
    testoNome = new ui::CasellaTesto(contenitore);
    testoNome->impostaFont(principale->fontNormale);
    testoNome->onCambioConfermato([this] { onNome(); });

    etichettaCategoria = new ui::Etichetta(contenitore, lingua.traduci("categoria"));
    etichettaCategoria->impostaFont(principale->fontNormale);
    comboCategoria = new ui::ElencoDiscesa(contenitore);
    comboCategoria->impostaFont(principale->fontNormale);
    for (const char* chiave : chiaviCategorie) comboCategoria->aggiungi(lingua.traduci(chiave));
    comboCategoria->onSelezione([this] { onCategoria(); });
}

void FunzioneGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    const DisposizioneSchedaFunzione d = disposizioneSchedaFunzione(client.larghezza, client.altezza);
    intestazione->posiziona(d.intestazione);
    riquadro->posiziona(d.riquadro);
    etichettaNome->posiziona(d.etichettaNome);
    testoNome->posiziona(d.testoNome);
    etichettaCategoria->posiziona(d.etichettaCategoria);
    comboCategoria->posiziona(d.comboCategoria);
}

void FunzioneGUI::riempi() {
    if (funzione == nullptr) return;
    testoNome->impostaTesto(funzione->getNome());
    const int categoria = funzione->getCategoria();
    // A stored 3 selects the fourth item, "Saldatore"; a stored 5 or -1 lies outside the list, so
    // -1 is passed instead.
    comboCategoria->seleziona(categoria >= 0 && categoria < numeroCategorie ? categoria : -1);
}

void FunzioneGUI::onNome() {
    if (funzione == nullptr) return;
    funzione->setNome(testoNome->testo());
    // Reads the name back, so the box shows what the function holds after setNome().
    riempi();
    OrganigrammaGUI* organigrammaGUI = nodoGUI->organigrammaGUI;
    organigrammaGUI->modificato();
    organigrammaGUI->ridisegnaAlbero();
    organigrammaGUI->mostraMessaggi();
    comboCategoria->fuoco();
}

void FunzioneGUI::onCategoria() {
    if (funzione == nullptr) return;
    // The item's index is the category itself, so no conversion is needed.
    funzione->setCategoria(comboCategoria->selezionato());
    riempi();
    nodoGUI->organigrammaGUI->modificato();
    nodoGUI->organigrammaGUI->mostraMessaggi();
}
