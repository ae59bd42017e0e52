// The WPS editor's NDT plan page: per execution class EXC1 to EXC4, the
// controls that the joints welded under the WPS must receive, each a type
// with a percentage of the joints.

#include "gui/procedure/WPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "procedures/Controllo.h"
#include "procedures/WPS.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

}  // namespace

// Each class from 1 to 4 gets a type list, a percentage box, an add button and a grid. Their slots
// come from widgetPianoCND, so the other methods find them by class and role.
void WPSGUI::creaPianiCND() {
    ui::Finestra* pagina = paginaPianiCND;
    const ui::Font& font = finestraPrincipale->fontNormale;
    pianiCND.assign(N_NUMERO, nullptr);
    pianiCND[N_ETICHETTA] = new ui::Etichetta(pagina, traduci("perc_contr_livelli_exc2,exc3,exc4"));
    pianiCND[N_ETICHETTA]->impostaFont(font);
    // The position of an entry in this list is what onAggiungiControllo stores as the control's
    // type, so the order of the entries carries meaning.
    const std::vector<std::string> tipi = vociTipoControllo();
    for (int classe = 1; classe <= 4; ++classe) {
        auto* tipo = new ui::ElencoDiscesa(pagina);
        tipo->impostaFont(font);
        for (const std::string& voce : tipi) tipo->aggiungi(voce);
        pianiCND[widgetPianoCND(classe, N_TIPO)] = tipo;

        auto* percentuale = new ui::CasellaTesto(pagina);
        percentuale->impostaFont(finestraPrincipale->fontMedio);
        pianiCND[widgetPianoCND(classe, N_PERCENTUALE)] = percentuale;

        auto* aggiungi = new ui::Pulsante(pagina, "+");
        aggiungi->impostaFont(font);
        // The class is captured by value, because the handler runs long after the loop variable
        // has gone.
        aggiungi->onClic([this, classe] { onAggiungiControllo(classe); });
        pianiCND[widgetPianoCND(classe, N_AGGIUNGI)] = aggiungi;

        auto* griglia = new ui::Griglia(pagina);
        griglia->impostaFont(font);
        griglia->impostaRigaIntera(true);
        griglia->impostaLineeGriglia(true);
        griglia->impostaSolaLettura(true);
        griglia->aggiungiColonna(traduci("contr_per_EXC" + interoInStringa(classe)), 100);
        griglia->aggiungiColonna("%", 100);
        // The grid is read-only; its key handler is how a control gets deleted on this page.
        griglia->onTasto([this, classe](int codice) { return onEliminaControllo(classe, codice); });
        pianiCND[widgetPianoCND(classe, N_GRIGLIA)] = griglia;
    }
}

void WPSGUI::disponiPianiCND() {
    const std::vector<ui::Rettangolo> r =
        disponiRighe(righePianiCND(), paginaPianiCND->rettangoloClient().larghezza, bordoPianiCND, N_NUMERO);
    for (int classe = 1; classe <= 4; ++classe) {
        auto* griglia = widget<ui::Griglia>(pianiCND, widgetPianoCND(classe, N_GRIGLIA));
        // These widths replace the 100 given to both columns at creation, leaving more room for
        // the type than for the percentage.
        griglia->impostaLarghezzaColonna(0, 155);
        griglia->impostaLarghezzaColonna(1, 75);
    }
    // Each slot up to N_NUMERO must hold a widget by now, since none is tested for null.
    for (int n = 0; n < N_NUMERO; ++n) pianiCND[n]->posiziona(r[n]);
}

// Needs a current WPS and a built page: it reads wps and the widgets without testing them.
void WPSGUI::aggiornaPianiCND() {
    for (int classe = 1; classe <= 4; ++classe) {
        auto* griglia = widget<ui::Griglia>(pianiCND, widgetPianoCND(classe, N_GRIGLIA));
        griglia->svuota();
        // Grid rows must match the class's controls one for one and in order, because deletion
        // uses the selected row as the index into the same vector.
        for (const std::vector<std::string>& riga : righePianoCND(*wps->piano(classe)))
            griglia->aggiungiRiga(riga);
    }
    // Every refresh empties the four add rows.
    for (int classe = 1; classe <= 4; ++classe) {
        widget<ui::ElencoDiscesa>(pianiCND, widgetPianoCND(classe, N_TIPO))->seleziona(-1);
        widget<ui::CasellaTesto>(pianiCND, widgetPianoCND(classe, N_PERCENTUALE))->impostaTesto("");
    }
}

// ---------------------------------------------------------------- handlers

void WPSGUI::onAggiungiControllo(int classe) {
    if (!wps) return;
    // An empty result means the text could not be read as a whole number. The test below asks
    // whether there is a value, not whether it is non-zero, so a parsed 0 goes on to be added.
    const std::optional<int> percentuale =
        interoCasella(widget<ui::CasellaTesto>(pianiCND, widgetPianoCND(classe, N_PERCENTUALE))->testo());
    if (!percentuale) {
        // The add row keeps what was typed, for the user to mend.
        errore("QUESTO_DATO_UN NUMERO", "Errore");
        mostraMessaggi();
        return;
    }
    auto controllo = std::make_unique<Controllo>();
    // The type is kept as its position in the drop-down list, not as its text.
    controllo->tipoControllo = widget<ui::ElencoDiscesa>(pianiCND, widgetPianoCND(classe, N_TIPO))->selezionato();
    controllo->percentuale = *percentuale;
    // The class's list takes ownership of the new control, which goes last and so becomes the last
    // row.
    wps->piano(classe)->push_back(std::move(controllo));
    fineModifica();
}

// Returns true for Canc in every case, even when nothing is deleted, and false for other keys.
// Deleting takes a valid selected row and a confirmation.
bool WPSGUI::onEliminaControllo(int classe, int codice) {
    if (codice != ui::tasto::Canc) return false;
    if (!wps) return true;
    const int riga = widget<ui::Griglia>(pianiCND, widgetPianoCND(classe, N_GRIGLIA))->rigaSelezionata();
    std::vector<std::unique_ptr<Controllo>>& piano = *wps->piano(classe);
    // A negative row or one past the end, as with an empty plan, ends here without a question.
    if (riga < 0 || static_cast<std::size_t>(riga) >= piano.size()) return true;
    const Domanda domanda = domandaEliminaControllo(*totale->gestoreLingua);
    if (ui::messaggio(this, domanda.titolo, domanda.testo, ui::Pulsanti::SiNo, ui::Icona::Domanda) !=
        ui::Risposta::Si)
        return true;
    // The entry's counters go with it; the history file keeps its lines.
    piano.erase(piano.begin() + riga);
    fineModifica();
    return true;
}
