#pragma once
// Windows: the main window, pop-up tool windows and child panels.
//
// Program windows derive from Finestra and build their widgets in their
// constructor, with fixed pixel geometry. A Finestra's children are placed
// in its client area, which lies below the menu bar when there is one.

#include "platform/ui/Bitmap.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Menu;
class Pittore;

class Finestra : public Widget {
public:
    enum class Tipo {
        Principale,       // top-level, caption, system box, resizable
        Strumento,        // pop-up tool window owned by its parent: caption,
                          // close box, sizing border, kept above its owner
        Pannello,         // child window, no border
        PannelloBordato,  // child window with a raised border
        PannelloScorrevole,  // child window, no border, whose client area
                             // scrolls (impostaDimensioneContenuto)
    };

    // `genitore` is null only for Principale (and may be for Strumento).
    explicit Finestra(Finestra* genitore, Tipo tipo = Tipo::Pannello);
    ~Finestra() override;

    Tipo tipo() const;

    // The caption.
    void impostaTesto(const std::string& testo);
    std::string testo() const;

    // Places a top-level window of that size in the middle of the desktop,
    // never at a negative position.
    void centraSulDesktop(int larghezza, int altezza);

    void impostaIcona(const Bitmap& icona);
    void impostaColoreSfondo(Colore colore);

    // Closing by the user (close box, Alt+F4, simulaChiusura): the handler
    // answers false to refuse. A window set to hide on close only hides;
    // otherwise it is destroyed with its children.
    void onChiusura(std::function<bool()> gestore);
    void nascondiAllaChiusura(bool nascondi);

    // The menu bar, created and attached on first use (top-level windows).
    // The client area shrinks by its height at once.
    Menu* barraMenu();

    // A scrolling panel: its client area, where its children lie, is at
    // least this large, and scroll bars show it where it is larger than
    // the panel (the client area fills the panel otherwise). Other windows
    // ignore it.
    void impostaDimensioneContenuto(Dimensione contenuto);

    void onDimensione(std::function<void()> gestore);
    void onDisegno(std::function<void(Pittore&)> gestore);

    struct Dati;

protected:
    // Top-level windows: posiziona() takes the outer rectangle on the
    // screen. Any window: the resize handler runs when the client size
    // changes, also from code.
    void posizionaNativo(const Rettangolo& r) override;

private:
    std::unique_ptr<Dati> f_;
};

// A menu of the menu bar or a sub-menu. Owned by its window.
class Menu {
public:
    struct Dati;
    explicit Menu(std::unique_ptr<Dati> dati);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // '&' marks the mnemonic letter, as in the menu texts the program has.
    Menu* aggiungiSottomenu(const std::string& testo);
    // Answers the item's index in this menu (separators count).
    int aggiungiVoce(const std::string& testo, std::function<void()> gestore);
    void aggiungiSeparatore();
    void abilitaVoce(int indice, bool abilitata);

    int numeroVoci() const;
    std::string testoVoce(int indice) const;
    Menu* sottomenu(int indice) const;  // null when the item is no sub-menu

    Dati& dati() { return *d_; }

private:
    std::unique_ptr<Dati> d_;
};

}  // namespace ui
