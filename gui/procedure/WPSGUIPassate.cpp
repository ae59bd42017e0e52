// The WPS editor's passes page: the description, single or multiple layer,
// and the passes with their entry row.

#include "gui/procedure/WPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/RigaPassate.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <algorithm>

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

}  // namespace

// Only the widgets with indices below P_RIGA live in passate; the entry row and the list of passes
// belong to rigaPassate, which reports back through three callbacks.
void WPSGUI::creaPassate() {
    ui::Finestra* pagina = paginaPassate;
    const ui::Font& font = finestraPrincipale->fontNormale;
    passate.assign(P_RIGA, nullptr);

    passate[P_ETICHETTA_DESCRIZIONE] = new ui::Etichetta(pagina, traduci("descrizione") + ": ");
    auto* descrizione = new ui::CasellaTestoMultiriga(pagina);
    descrizione->onCambioConfermato([this] { onDescrizione(); });
    descrizione->onTasto([this](int codice) { return onTastoDescrizione(codice); });
    passate[P_DESCRIZIONE] = descrizione;
    passate[P_ETICHETTA_SING_MULT] = new ui::Etichetta(pagina, traduci("PASS_SING_MULT") + ": ");
    auto* singolaMultipla = new ui::ElencoDiscesa(pagina);
    singolaMultipla->aggiungi(traduci("UNICA"));
    singolaMultipla->aggiungi(traduci("MULTIPLA"));
    singolaMultipla->onSelezione([this] { onSingolaMultipla(); });
    passate[P_SING_MULT] = singolaMultipla;
    // Every slot is dereferenced here, so each index below P_RIGA must have been given its widget
    // above.
    for (ui::Widget* w : passate) w->impostaFont(font);

    rigaPassate = std::make_unique<RigaPassate>(pagina, font, true);
    rigaPassate->onAggiungi = [this] { onAggiungiPassata(); };
    rigaPassate->onElimina = [this](int riga) { onEliminaPassata(riga); };
    rigaPassate->onModifica = [this](int riga) { onModificaPassata(riga); };
}

void WPSGUI::disponiPassate() {
    // One layout covers both groups: the first P_RIGA rectangles go to the page's own widgets, and
    // the entry row takes its own from index P_RIGA on.
    const std::vector<ui::Rettangolo> r = disponiRighe(
        righePassateWps(), paginaPassate->rettangoloClient().larghezza, bordoPassate, numeroWidgetPassateWps());
    for (int n = 0; n < P_RIGA; ++n) passate[n]->posiziona(r[n]);
    rigaPassate->disponi(r, P_RIGA);
}

void WPSGUI::aggiornaPassate() {
    // With no WPS, or before the page has been built, there is nothing to show.
    if (!wps || passate.empty()) return;
    widget<ui::CasellaTestoMultiriga>(passate, P_DESCRIZIONE)->impostaTesto(wps->getDescrizione());
    auto* singolaMultipla = widget<ui::ElencoDiscesa>(passate, P_SING_MULT);
    // The choice is cleared first, so a stored value other than "sl" or "ml" leaves neither entry
    // selected.
    singolaMultipla->seleziona(-1);
    if (wps->singolaMultipla == "sl") singolaMultipla->seleziona(0);
    if (wps->singolaMultipla == "ml") singolaMultipla->seleziona(1);

    std::vector<const Passata*> elenco;
    bool correnteTrovata = false;
    // The pass under edit is looked up by address alone and never dereferenced here, so a pointer
    // left from another WPS is simply dropped.
    for (const auto& p : wps->passate) {
        elenco.push_back(p.get());
        if (p.get() == passataCorrente) correnteTrovata = true;
    }
    // A pass under edit is always one of this WPS's.
    if (!correnteTrovata) passataCorrente = nullptr;
    // The list follows the order of wps->passate; the delete and edit handlers use a row number
    // directly as an index into that vector.
    rigaPassate->riempi(elenco, passataCorrente);
}

// ---------------------------------------------------------------- handlers

void WPSGUI::onDescrizione() {
    if (!wps) return;
    wps->setDescrizione(widget<ui::CasellaTestoMultiriga>(passate, P_DESCRIZIONE)->testo());
    fineModifica();
}

// Tab jumps from the description to the number box of the entry row and returns true; other keys
// return false.
bool WPSGUI::onTastoDescrizione(int codice) {
    if (codice != ui::tasto::Tab) return false;
    rigaPassate->numero->fuoco();
    return true;
}

void WPSGUI::onSingolaMultipla() {
    if (!wps) return;
    // Entry 0 stores "sl"; whatever else the list reports stores "ml".
    wps->singolaMultipla = widget<ui::ElencoDiscesa>(passate, P_SING_MULT)->selezionato() == 0 ? "sl" : "ml";
    fineModifica();
}

// The same command adds and replaces. With passes A, B, C and B under edit, the result is A, new,
// C; with none under edit it is A, B, C, new.
void WPSGUI::onAggiungiPassata() {
    if (!wps) return;
    auto nuova = std::make_unique<Passata>(rigaPassate->componi());
    auto posto = std::find_if(wps->passate.begin(), wps->passate.end(),
                              [this](const std::unique_ptr<Passata>& p) { return p.get() == passataCorrente; });
    if (passataCorrente && posto != wps->passate.end())
        *posto = std::move(nuova);
    else
        wps->passate.push_back(std::move(nuova));
    // A replaced pass has just been destroyed by the assignment, so the pointer must be cleared
    // before anything refreshes from it.
    passataCorrente = nullptr;
    fineModifica();
}

void WPSGUI::onEliminaPassata(int riga) {
    // The row is checked before the question is asked, so the user is not asked about a pass that
    // does not exist.
    if (!wps || riga < 0 || static_cast<std::size_t>(riga) >= wps->passate.size()) return;
    const Domanda domanda = domandaEliminaPassata(*totale->gestoreLingua);
    if (ui::messaggio(this, domanda.titolo, domanda.testo, ui::Pulsanti::SiNo, ui::Icona::Domanda) !=
        ui::Risposta::Si)
        return;
    const auto posto = wps->passate.begin() + riga;
    // The pass leaves the WPS: its editing ends with it.
    if (posto->get() == passataCorrente) passataCorrente = nullptr;
    wps->passate.erase(posto);
    fineModifica();
}

// Editing changes no data yet: it marks the pass and refreshes, which hands it to the entry row.
// The next add then replaces it.
void WPSGUI::onModificaPassata(int riga) {
    if (!wps || riga < 0 || static_cast<std::size_t>(riga) >= wps->passate.size()) return;
    passataCorrente = wps->passate[static_cast<std::size_t>(riga)].get();
    aggiorna();
    mostraMessaggi();
}
