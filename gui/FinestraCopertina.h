#pragma once
// The home page (tab 0): the picture, the version, four small buttons
// (credits, help, urgent deadlines, settings) and the area buttons that lead
// to the other pages and straight to a register of the quality registers.

#include "platform/ui/Finestra.h"

#include <functional>
#include <string>
#include <vector>

class FinestraTotale;
namespace ui {
class Etichetta;
class Pulsante;
}  // namespace ui

class FinestraCopertina : public ui::Finestra {
public:
    explicit FinestraCopertina(FinestraTotale* finestraTotale);

    // The button whose caption comes from this key ("Help" for the help
    // button); null when there is none.
    ui::Pulsante* pulsante(const std::string& chiave) const;
    ui::Etichetta* etichettaVersione() const { return versione_; }
    ui::Etichetta* immagine() const { return immagine_; }

private:
    void aggiungiPulsante(const std::string& chiave, const std::string& testo, int x, int y,
                          int larghezza, int altezza, std::function<void()> azione);
    void vaiA(int pagina);
    void vaiARegistro(int scheda);
    void mostraMessaggi();

    FinestraTotale* finestraTotale_;
    ui::Etichetta* immagine_ = nullptr;
    ui::Etichetta* versione_ = nullptr;
    std::vector<std::pair<std::string, ui::Pulsante*>> pulsanti_;
};
