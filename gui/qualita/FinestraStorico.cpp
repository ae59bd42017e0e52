/*
 * Builds a small tool window over one rescheduling history and lets the user attach a note to a
 * single entry. The constructor creates the widgets, fills them through riempi and shows the
 * window. From then on a row selection copies the entry into the boxes, and the button writes the
 * note back and refills the grid. The link between these steps is scelta_, a row index that also
 * serves as the index into the history.
 */
#include "gui/qualita/FinestraStorico.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/qualita/decisioniQualita.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "quality/StoricoRipianificazione.h"

#include <utility>

namespace {

// Falls back to the key itself while no language manager exists, so the window still gets readable
// captions.
std::string traduci(const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->traduci(chiave)
                                                                 : chiave;
}

}  // namespace

FinestraStorico::FinestraStorico(ui::Finestra* proprietario, const std::string& titolo,
                                 StoricoRipianificazione* storico, std::function<void()> notaData,
                                 std::function<void()> chiusa)
    : ui::Finestra(proprietario, ui::Finestra::Tipo::Strumento), storico_(storico), notaData_(std::move(notaData)) {
    impostaTesto(titolo);
    posiziona(400, 300, 400, 400);
    // The callback is moved into the handler, so it lives as long as the handler does; an empty
    // one is skipped.
    onChiusura([chiusa = std::move(chiusa)] {
        if (chiusa) chiusa();
        return true;
    });
    const ui::Font* font = finestraPrincipale != nullptr ? &finestraPrincipale->fontNormale : nullptr;
    auto conFont = [font](ui::Widget* w) {
        if (font != nullptr) w->impostaFont(*font);
        return w;
    };
    etichetta = new ui::Etichetta(this, traduci("Aggiungi per ogni data inserita il motivo di ripianificazione"));
    conFont(etichetta)->posiziona(10, 10, 300, 60);
    txtDataRegistrazione = new ui::CasellaTesto(this);
    conFont(txtDataRegistrazione)->posiziona(10, 70, 80, 20);
    txtDataInserita = new ui::CasellaTesto(this);
    conFont(txtDataInserita)->posiziona(95, 70, 80, 20);
    txtNota = new ui::CasellaTesto(this);
    conFont(txtNota)->posiziona(180, 70, 150, 20);
    btnNota = new ui::Pulsante(this, "+");
    conFont(btnNota)->posiziona(335, 70, 20, 20);
    btnNota->onClic([this] { onAggiungiNota(); });
    griglia = new ui::Griglia(this);
    conFont(griglia)->posiziona(10, 95, 345, 200);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    griglia->aggiungiColonna(traduci("Data registr."), 85);
    griglia->aggiungiColonna(traduci("Data inserita"), 85);
    griglia->aggiungiColonna(traduci("Note/dettagli"), 155);
    griglia->onSelezione([this] { onSelezione(); });
    riempi();
    mostra();
}

// Also serves as the reset after a note: the selection is dropped, so the user must pick a row
// again before writing another one.
void FinestraStorico::riempi() {
    txtDataRegistrazione->impostaTesto("");
    txtDataInserita->impostaTesto("");
    txtNota->impostaTesto("");
    scelta_ = -1;
    griglia->svuota();
    if (storico_ != nullptr)
        for (const std::vector<std::string>& riga : righeStorico(*storico_)) griglia->aggiungiRiga(riga);
    txtDataRegistrazione->abilita(false);
    txtDataInserita->abilita(false);
}

// With no row selected scelta_ is negative and the boxes are emptied, so an old entry's text never
// stays beside a missing selection.
void FinestraStorico::onSelezione() {
    scelta_ = griglia->rigaSelezionata();
    const bool conRiga = scelta_ >= 0;
    txtDataRegistrazione->impostaTesto(conRiga ? griglia->cella(scelta_, 0) : "");
    txtDataInserita->impostaTesto(conRiga ? griglia->cella(scelta_, 1) : "");
    txtNota->impostaTesto(conRiga ? griglia->cella(scelta_, 2) : "");
}

void FinestraStorico::onAggiungiNota() {
    // The sign is tested before the cast, because -1 as std::size_t would become a huge index.
    if (storico_ == nullptr || scelta_ < 0 || static_cast<std::size_t>(scelta_) >= storico_->numeroVoci()) return;
    // Replaces the whole note, and an empty box clears it. The row number is used directly, so
    // righeStorico has to give one row per entry in the history's order.
    storico_->nota[static_cast<std::size_t>(scelta_)] = txtNota->testo();
    riempi();
    if (notaData_) notaData_();
}
