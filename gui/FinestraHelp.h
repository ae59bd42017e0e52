#pragma once
// The help window: a heading, the help text of the installation's help
// folder, a button that starts the maker's remote-support program and one
// that recounts the welded joints and controls of every WPS.

#include "platform/ui/Finestra.h"
#include "platform/ui/Font.h"

#include <string>

class FinestraTotale;
namespace ui {
class CasellaTestoMultiriga;
class Etichetta;
class Pulsante;
}  // namespace ui

class FinestraHelp : public ui::Finestra {
public:
    // A tool window at the main window's top-left corner, 800 x 600, shown.
    explicit FinestraHelp(FinestraTotale* finestraTotale);

    // Puts a topic file's text into the text box; an empty path changes
    // nothing, a file that cannot be read shows the warning instead.
    void caricaVoce(const std::string& percorso);
    // Lays the widgets out for the present client size.
    void disponi();
    // The same for a client area of that size.
    void disponi(int larghezza, int altezza);

    ui::CasellaTestoMultiriga* casellaTesto() const { return testo_; }
    ui::Etichetta* titolo() const { return titolo_; }
    ui::Pulsante* pulsanteAssistenza() const { return assistenza_; }
    ui::Pulsante* pulsanteRiconta() const { return riconta_; }

private:
    void inizializza();
    void creaWidget();
    void avviaAssistenza();
    void ricontaControlli();

    FinestraTotale* finestraTotale_;
    std::string testoTitolo_;
    std::string voceIniziale_;
    ui::Font font_;
    ui::CasellaTestoMultiriga* testo_ = nullptr;
    ui::Etichetta* titolo_ = nullptr;
    ui::Pulsante* assistenza_ = nullptr;
    ui::Pulsante* riconta_ = nullptr;
};
