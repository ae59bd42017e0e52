/*
 * Shows a small yellow panel with the text of one grid cell near a given point of the cover. The
 * caller stores texts with setTesto(), then gives the cell and the point, and mostra() reads them,
 * so it has to come last. An empty text or a cell outside the grid hides the panel.
 */
#include "gui/commesse/StatoCommessaGUI.h"

#include "gui/commesse/CopertinaCommessaGUI.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pittore.h"

StatoCommessaGUI::StatoCommessaGUI(CopertinaCommessaGUI* copertina_,
                                   const std::vector<std::vector<std::string>>& voci, const ui::Font& font_)
    : ui::Finestra(copertina_), copertina(copertina_), font(font_) {
    // Just the column lengths of voci are used: columns of 3 and 2 entries give 3 and 2 empty
    // texts.
    for (const auto& colonnaVoci : voci) testi.emplace_back(colonnaVoci.size());
    ui::Finestra::onDisegno([this](ui::Pittore& p) { onDisegno(p); });
    nascondi();
    etichetta = new ui::Etichetta(this);
    etichetta->impostaFont(font);
    etichetta->impostaColoreSfondo(giallo);
    cellaCambiata = true;
}

bool StatoCommessaGUI::setTesto(int c, int r, const std::string& testo) {
    if (c < 0 || r < 0 || c >= static_cast<int>(testi.size()) || r >= static_cast<int>(testi[c].size()))
        return false;
    testi[c][r] = testo;
    return true;
}

const std::string& StatoCommessaGUI::getTesto(int c, int r) const {
    static const std::string nessuno;
    if (c < 0 || r < 0 || c >= static_cast<int>(testi.size()) || r >= static_cast<int>(testi[c].size()))
        return nessuno;
    return testi[c][r];
}

void StatoCommessaGUI::setCella(int c, int r) {
    // The flag is raised here and lowered in mostra(), so a change is not lost if several calls
    // come before the next display.
    if (c != colonna || r != riga) cellaCambiata = true;
    colonna = c;
    riga = r;
}

void StatoCommessaGUI::setPosizione(int x, int y) {
    posizioneX = x;
    posizioneY = y;
}

bool StatoCommessaGUI::cellaValida() const {
    return colonna >= 0 && colonna < static_cast<int>(testi.size()) && riga >= 0 &&
           riga < static_cast<int>(testi[colonna].size());
}

void StatoCommessaGUI::mostra() {
    // Leaves before the flag is lowered, so a cell change seen while hidden still counts later.
    if (!cellaValida() || testi[colonna][riga].empty()) {
        nascondi();
        return;
    }
    ui::Widget::mostra(true);
    // The label's text changes only with the cell: a text stored meanwhile
    // for the cell under the pointer shows once the pointer comes back.
    if (!cellaCambiata) return;
    cellaCambiata = false;
    const std::string& testo = testi[colonna][riga];
    etichetta->posiziona(2, 2, 230, 20);
    const ui::Dimensione misura = font.misuraBlocco(testo);
    // The point is read just here, so moving within one cell does not shift the panel.
    posiziona(rettangoloPannelloStato({posizioneX, posizioneY}, misura, copertina->rettangoloClient().larghezza));
    // The offset of 2 keeps the label off the border, 1 wide, drawn by onDisegno().
    etichetta->posiziona(2, 2, misura.larghezza, misura.altezza);
    etichetta->impostaTesto(testo);
    inCima();
}

void StatoCommessaGUI::onDisegno(ui::Pittore& pittore) {
    const ui::Rettangolo area = rettangoloClient();
    pittore.impostaPenna(bordo, 1);
    pittore.impostaPennello(giallo);
    pittore.rettangolo({0, 0, area.larghezza, area.altezza});
}
