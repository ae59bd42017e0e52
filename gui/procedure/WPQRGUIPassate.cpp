// The WPQR editor's passes page: single or multiple pass, and the passes
// welded with their entry row. A change of the passes refills this page
// alone.

#include "gui/procedure/WPQRGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/RigaPassate.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

// Where the pass stands among the WPQR's, or end() when it is not one of them.
std::vector<std::shared_ptr<Passata>>::iterator posizioneDi(WPQR& wpqr, const Passata* passata) {
    return std::find_if(wpqr.passate.begin(), wpqr.passate.end(),
                        [passata](const std::shared_ptr<Passata>& p) { return p.get() == passata; });
}

}  // namespace

void WPQRGUI::creaPaginaPassate() {
    ui::Finestra* pagina = paginaPassate;
    const ui::Font& font = finestraPrincipale->fontNormale;
    passate.assign(QP_RIGA, nullptr);

    passate[QP_ETICHETTA_SING_MULT] = new ui::Etichetta(pagina, traduci("PASS_SING_MULT") + ": ");
    auto* singolaMultipla = new ui::ElencoDiscesa(pagina);
    singolaMultipla->aggiungi(traduci("UNICA"));
    singolaMultipla->aggiungi(traduci("MULTIPLA"));
    // Choosing again what the WPQR already holds changes nothing.
    singolaMultipla->onConferma([this] { onSingolaMultipla(); });
    passate[QP_SING_MULT] = singolaMultipla;
    for (ui::Widget* w : passate) w->impostaFont(font);

    // The gas of a pass is shown and chosen whatever its process.
    rigaPassate = std::make_unique<RigaPassate>(pagina, font, false);
    rigaPassate->onAggiungi = [this] { onAggiungiPassata(); };
    rigaPassate->onElimina = [this](int riga) { onEliminaPassata(riga); };
    rigaPassate->onModifica = [this](int riga) { onModificaPassata(riga); };
}

void WPQRGUI::disponiPaginaPassate() {
    const std::vector<ui::Rettangolo> r = disponiRighe(
        righePassateWpqr(), paginaPassate->rettangoloClient().larghezza, bordoPassateWpqr, numeroWidgetPassateWpqr());
    for (int n = 0; n < QP_RIGA; ++n) passate[n]->posiziona(r[n]);
    rigaPassate->disponi(r, QP_RIGA);
}

void WPQRGUI::riempiPassate() {
    if (!wpqr || passate.empty()) return;
    widget<ui::ElencoDiscesa>(passate, QP_SING_MULT)->seleziona(voceSingolaMultipla(wpqr->singolaMultipla));
    // A pass under edit is always one of this WPQR's.
    if (posizioneDi(*wpqr, passataInModifica) == wpqr->passate.end()) passataInModifica = nullptr;
    std::vector<const Passata*> elenco;
    for (const auto& p : wpqr->passate) elenco.push_back(p.get());
    rigaPassate->riempi(elenco, passataInModifica);
}

// ---------------------------------------------------------------- handlers

void WPQRGUI::onSingolaMultipla() {
    if (!wpqr) return;
    const int voce = widget<ui::ElencoDiscesa>(passate, QP_SING_MULT)->selezionato();
    if (voce < 0 || wpqr->singolaMultipla == codiceSingolaMultipla(voce)) return;
    wpqr->singolaMultipla = codiceSingolaMultipla(voce);
    fineModifica();
}

void WPQRGUI::onAggiungiPassata() {
    if (!wpqr) return;
    // Passes are shared with the WPQR's duplicates and never changed in
    // place: the new pass takes the place of the one under edit.
    auto nuova = std::make_shared<Passata>(rigaPassate->componi());
    const auto posto = posizioneDi(*wpqr, passataInModifica);
    if (passataInModifica && posto != wpqr->passate.end())
        *posto = std::move(nuova);
    else
        wpqr->passate.push_back(std::move(nuova));
    passataInModifica = nullptr;
    riempiPassate();
    segnaNonSalvata();
    mostraMessaggi();
}

void WPQRGUI::onEliminaPassata(int riga) {
    if (!wpqr || riga < 0 || static_cast<std::size_t>(riga) >= wpqr->passate.size()) return;
    const Domanda domanda = domandaEliminaPassata(*totale->gestoreLingua);
    if (ui::messaggio(this, domanda.titolo, domanda.testo, ui::Pulsanti::SiNo, ui::Icona::Domanda) ==
        ui::Risposta::Si) {
        const auto posto = wpqr->passate.begin() + riga;
        // The pass leaves the WPQR: its editing ends with it.
        if (posto->get() == passataInModifica) passataInModifica = nullptr;
        wpqr->passate.erase(posto);
        segnaNonSalvata();
        riempiPassate();
    }
    mostraMessaggi();
}

void WPQRGUI::onModificaPassata(int riga) {
    if (!wpqr || riga < 0 || static_cast<std::size_t>(riga) >= wpqr->passate.size()) return;
    passataInModifica = wpqr->passate[static_cast<std::size_t>(riga)].get();
    riempiPassate();
    mostraMessaggi();
}
