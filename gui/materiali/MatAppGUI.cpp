/*
 * Fills, reads and rebuilds the form for one filler material. The list window sets `matApp` and
 * calls aggiorna(), which replaces the whole panel and then creates, places and fills the widgets
 * in that order. From then on each handler stores one field in the record, calls riempi() so that
 * the form shows what the record really holds, and marks the list unsaved. The catalogue may be
 * absent, in which case the type list stays empty and a type choice does nothing.
 */
#include "gui/materiali/MatAppGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/campiMagazzino.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/PosizionatoreRighe.h"

#include <initializer_list>

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

void mostraMessaggi() {
    if (finestraPrincipale != nullptr) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// Null when the catalogue manager does not exist or holds no filler catalogue, so callers test the
// result each time.
const AnagraficaMatApp* catalogo() {
    return totale->gestoreAnagrafiche != nullptr ? totale->gestoreAnagrafiche->anagraficaMatApp.get()
                                                 : nullptr;
}

}  // namespace

// The lambdas given to the batch area and to the supplier list read the members when they are
// called, not now. The supplier Id therefore follows `matApp` as the list window changes it, and
// is empty while there is no record.
MatAppGUI::MatAppGUI(ListaMatAppGUI* finestraLista)
    : ui::Finestra(finestraLista, ui::Finestra::Tipo::Pannello),
      lotti(totale, this, [this] { modificato(); }, [this] { riempi(); }),
      finestraLista(finestraLista),
      sceltaFornitore([this] { return matApp != nullptr ? matApp->getFornitoreId() : std::string(); }) {
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Looks `pannello` up at each resize, since aggiorna() replaces the panel and a pointer
    // captured here would go on naming the first one.
    onDimensione([this] {
        if (pannello != nullptr) pannello->posiziona(rettangoloClient());
    });
}

// The form's widgets are children of `pannello`, so a new panel means a new form. creaWidget() has
// to come before disponi() and riempi(), which use the widget pointers it assigns. The batch area
// learns its record first, before its own widgets are created and filled.
void MatAppGUI::aggiorna() {
    lotti.mostra(materialeConLotti(matApp));
    if (pannello != nullptr) pannello->chiudi();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannello->posiziona(rettangoloClient());
    creaWidget();
    disponi();
    riempi();
}

void MatAppGUI::creaWidget() {
    etichettaNome = new ui::Etichetta(pannello, traduci("nome"));
    casellaNome = new ui::CasellaTesto(pannello);
    etichettaFornitore = new ui::Etichetta(pannello, traduci("Fornitore") + ":");
    elencoFornitore = sceltaFornitore.crea(pannello);
    etichettaTipo = new ui::Etichetta(pannello, traduci("Tipo") + ": ");
    elencoTipo = new ui::ElencoDiscesa(pannello);
    etichettaDiametro = new ui::Etichetta(pannello, traduci("Diametro") + " (mm): ");
    casellaDiametro = new ui::CasellaTesto(pannello);
    intestazioneLotti = new ui::Etichetta(pannello, traduci("INSERISCI_LOTTI_MAT_BASE"));
    etichettaFabbricante = new ui::Etichetta(pannello, traduci("fabbricante") + ":");
    casellaFabbricante = new ui::CasellaTesto(pannello);
    lotti.creaWidget(pannello);

    // Items must stay in catalogue order: riempi() uses the index from indiceDi() directly as an
    // item position, so sorting or filtering the items would select the wrong type.
    if (const AnagraficaMatApp* c = catalogo())
        for (const std::string& nome : vociTipoMatApp(*c)) elencoTipo->aggiungi(nome);
    if (finestraPrincipale != nullptr)
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{
                 etichettaNome, casellaNome, etichettaFornitore, elencoFornitore, etichettaTipo, elencoTipo,
                 etichettaDiametro, casellaDiametro, intestazioneLotti, etichettaFabbricante,
                 casellaFabbricante})
            w->impostaFont(finestraPrincipale->fontNormale);

    casellaNome->onCambioConfermato([this] { onNome(); });
    elencoFornitore->onSelezione([this] { onFornitore(); });
    elencoTipo->onSelezione([this] { onTipo(); });
    casellaDiametro->onCambioConfermato([this] { onDiametro(); });
    casellaFabbricante->onCambioConfermato([this] { onFabbricante(); });
}

void MatAppGUI::disponi() {
    ui::PosizionatoreRighe righe(pannello->rettangoloClient(), 5);
    // One form row: a blank of 5, the label in 100 and the field in 250. `discesa` is 0 for the
    // text boxes and 200 or 300 for the drop-down lists.
    auto riga = [&](ui::Widget* etichetta, ui::Widget* campo, int discesa) {
        righe.piazza(5, 20);
        righe.piazza(etichetta, 100, 20);
        righe.piazza(campo, 250, 20, discesa);
        righe.nuovaRiga();
    };
    // A row with nothing but the blank separates two groups of fields.
    auto vuota = [&] {
        righe.piazza(5, 20);
        righe.nuovaRiga();
    };
    riga(etichettaNome, casellaNome, 0);
    riga(etichettaFornitore, elencoFornitore, 200);
    vuota();
    riga(etichettaTipo, elencoTipo, 300);
    riga(etichettaDiametro, casellaDiametro, 0);
    riga(etichettaFabbricante, casellaFabbricante, 0);
    vuota();
    righe.piazza(5, 20);
    righe.piazza(intestazioneLotti, 500, 20);
    righe.nuovaRiga();
    lotti.disponi(righe);
}

// Copies from the record to the form and never the other way, so it can also undo a refused entry.
// It needs the widgets of creaWidget() once a record is set.
void MatAppGUI::riempi() {
    if (matApp == nullptr) return;
    casellaNome->impostaTesto(matApp->getNome());
    casellaFabbricante->impostaTesto(matApp->getFabbricante());
    sceltaFornitore.seleziona();
    // A type no longer in the catalogue leaves the choice as it is.
    if (const AnagraficaMatApp* c = catalogo()) {
        const int voce = c->indiceDi(matApp->id_MA_mediatore);
        if (voce >= 0) elencoTipo->seleziona(voce);
    }
    casellaDiametro->impostaTesto(realeInStringa(matApp->getDiametro()));
    lotti.riempi();
}

// The flag belongs to the list as a whole, so one edited record makes the entire list count as
// unsaved.
void MatAppGUI::modificato() { finestraLista->lista->salvata = false; }

void MatAppGUI::onNome() {
    if (matApp == nullptr) return;
    matApp->setNome(casellaNome->testo());
    riempi();
    modificato();
    // The list window shows records by name, so its rows are rebuilt once the new name is in the
    // record; the other handlers do not need this.
    finestraLista->ricreaLista();
    mostraMessaggi();
    elencoFornitore->fuoco();
}

void MatAppGUI::onFornitore() {
    if (matApp == nullptr) return;
    matApp->setFornitoreId(sceltaFornitore.idScelto());
    riempi();
    modificato();
    mostraMessaggi();
}

void MatAppGUI::onTipo() {
    const AnagraficaMatApp* c = catalogo();
    // The null tests come first because scegliTipoMatApp() takes both objects by reference. When
    // it returns false, the handler ends without marking the list unsaved.
    if (matApp == nullptr || c == nullptr || !scegliTipoMatApp(*matApp, *c, elencoTipo->selezionato()))
        return;
    riempi();
    modificato();
    mostraMessaggi();
}

void MatAppGUI::onDiametro() {
    if (matApp == nullptr) return;
    float diametro = 0.0f;
    // With 1.2 stored and a text that leggiMisura() refuses, setDiametro() is not reached:
    // riempi() brings the stored value back, and the saved flag keeps its state.
    if (!leggiMisura(casellaDiametro->testo(), diametro)) {
        // The record keeps what it holds, and the box shows it again.
        totale->gestoreMessaggi->aggiungiMessaggio(traduci("DIAM_DEVE_ESSERE_UN_NUMERO"), "Errore",
                                                   gestoreMessaggi::ERRORE);
        riempi();
        mostraMessaggi();
        return;
    }
    matApp->setDiametro(diametro);
    riempi();
    modificato();
}

void MatAppGUI::onFabbricante() {
    if (matApp == nullptr) return;
    matApp->setFabbricante(casellaFabbricante->testo());
    riempi();
    modificato();
    mostraMessaggi();
}
