#include "gui/FinestraEmergenze.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pittore.h"

namespace {

const ui::Colore grigio{102, 102, 102};
const ui::Colore bianco{255, 255, 255};

}  // namespace

FinestraEmergenze::FinestraEmergenze(FinestraTotale* finestraTotale)
    : ui::Finestra(finestraTotale, ui::Finestra::Tipo::Strumento), finestraTotale_(finestraTotale) {
    nascondiAllaChiusura(true);
    impostaColoreSfondo(grigio);
    onDisegno([this](ui::Pittore& p) { disegnaSfondo(p); });

    const ui::Rettangolo client = finestraTotale_->rettangoloClient();
    const ui::Rettangolo esterno = finestraTotale_->rettangoloSchermo();
    const int larghezza = client.larghezza / 2;
    const int altezza = client.altezza / 2;
    posiziona(esterno.x + (esterno.larghezza - larghezza) / 2,
              esterno.y + (esterno.altezza - altezza) / 2, larghezza, altezza);

    const classTotale& totale = *finestraTotale_->getTotale();
    impostaTesto(totale.gestoreLingua->traduci("Scadenze_urgente"));
    nascondi();

    const int larghezzaClient = rettangoloClient().larghezza;
    const std::vector<std::string> righe = totale.emergenze;
    if (righe.empty()) {
        aggiungiEtichetta(totale.gestoreLingua->traduci("NO_SCAD_EMERG"), 30, larghezzaClient - 10);
        return;
    }
    for (std::size_t k = 0; k < righe.size(); ++k)
        aggiungiEtichetta(righe[k], 30 + 30 * static_cast<int>(k), larghezzaClient - 10);
}

void FinestraEmergenze::aggiungiEtichetta(const std::string& testo, int y, int larghezza) {
    auto* e = new ui::Etichetta(this, testo);
    e->impostaFont(finestraTotale_->fontNormale);
    // Drawn here: the lines hold names and codes, so an '&' is a character
    // like any other and shows as it stands.
    e->onDisegno([this, testo](ui::Pittore& p) { disegnaEtichetta(p, testo); });
    e->posiziona(5, y, larghezza, 20);
    etichette_.push_back(e);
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
