/*
 * Shows the urgent deadlines as self-drawn labels inside a scrolling panel. The constructor copies
 * the texts, makes one label for each, then sizes the scrolled content from the measured widths.
 * Resizing the window resizes the panel, whose own handler then widens the lines.
 */
#include "gui/FinestraEmergenze.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pittore.h"

#include <algorithm>

namespace {

const ui::Colore grigio{102, 102, 102};
const ui::Colore bianco{255, 255, 255};

}  // namespace

FinestraEmergenze::FinestraEmergenze(FinestraTotale* finestraTotale)
    : ui::Finestra(finestraTotale, ui::Finestra::Tipo::Strumento), finestraTotale_(finestraTotale) {
    // Closing only hides the window until consentiChiusura() turns this off.
    nascondiAllaChiusura(true);
    impostaColoreSfondo(grigio);
    onDisegno([this](ui::Pittore& p) { disegnaSfondo(p); });

    const ui::Rettangolo client = finestraTotale_->rettangoloClient();
    const ui::Rettangolo esterno = finestraTotale_->rettangoloSchermo();
    const int larghezza = client.larghezza / 2;
    const int altezza = client.altezza / 2;
    // A main window 1016 x 740 at (100, 50) with a 1000 x 700 client gives a 500 x 350 window at
    // (358, 245).
    posiziona(esterno.x + (esterno.larghezza - larghezza) / 2,
              esterno.y + (esterno.altezza - altezza) / 2, larghezza, altezza);

    const classTotale& totale = *finestraTotale_->getTotale();
    impostaTesto(totale.gestoreLingua->traduci("Scadenze_urgente"));
    nascondi();

    elenco_ = new ui::Finestra(this, ui::Finestra::Tipo::PannelloScorrevole);
    elenco_->impostaColoreSfondo(grigio);
    const std::vector<std::string> righe = totale.emergenze;
    // This line also keeps both vectors from being empty, which max_element and back() below rely
    // on.
    if (righe.empty())
        aggiungiEtichetta(totale.gestoreLingua->traduci("NO_SCAD_EMERG"), 30);
    for (std::size_t k = 0; k < righe.size(); ++k)
        aggiungiEtichetta(righe[k], 30 + 30 * static_cast<int>(k));
    // Room for the longest text and the last line, with the margins the
    // lines keep from the edges.
    const int larghezzaMassima = *std::max_element(larghezzeTesti_.begin(), larghezzeTesti_.end());
    // With three lines the last lies at y 90 and is 20 high, so the content is 120 high.
    elenco_->impostaDimensioneContenuto({larghezzaMassima + 10, etichette_.back()->rettangolo().basso() + 10});
    elenco_->posiziona(rettangoloClient());
    allargaRighe();
    elenco_->onDimensione([this] { allargaRighe(); });
    onDimensione([this] { elenco_->posiziona(rettangoloClient()); });
}

void FinestraEmergenze::aggiungiEtichetta(const std::string& testo, int y) {
    auto* e = new ui::Etichetta(elenco_, testo);
    e->impostaFont(finestraTotale_->fontNormale);
    // Drawn here: the lines hold names and codes, so an '&' is a character
    // like any other and shows as it stands.
    e->onDisegno([this, testo](ui::Pittore& p) { disegnaEtichetta(p, testo); });
    // The width stays 0 until allargaRighe() sets it.
    e->posiziona(5, y, 0, 20);
    etichette_.push_back(e);
    // Kept in step with etichette_: allargaRighe() reads both with the same index.
    larghezzeTesti_.push_back(finestraTotale_->fontNormale.misuraBlocco(testo).larghezza);
}

void FinestraEmergenze::allargaRighe() {
    const int larghezza = elenco_->rettangoloClient().larghezza - 10;
    for (std::size_t k = 0; k < etichette_.size(); ++k) {
        ui::Rettangolo r = etichette_[k]->rettangolo();
        // With a panel 400 wide, a text of 200 gets 390 and one of 520 keeps 520, reached by
        // scrolling.
        r.larghezza = std::max(larghezza, larghezzeTesti_[k]);
        etichette_[k]->posiziona(r);
    }
}

void FinestraEmergenze::consentiChiusura() { nascondiAllaChiusura(false); }

void FinestraEmergenze::disegnaSfondo(ui::Pittore& p) { p.riempi(p.area(), grigio); }

void FinestraEmergenze::disegnaEtichetta(ui::Pittore& p, const std::string& testo) {
    p.riempi(p.area(), grigio);
    p.impostaFont(finestraTotale_->fontNormale);
    p.impostaColoreTesto(bianco);
    // Left and top aligned, broken only at the text's own line breaks,
    // clipped at the label's edge.
    p.testo(p.area(), testo, ui::formato::Sinistra | ui::formato::Alto);
}
