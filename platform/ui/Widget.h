#pragma once
// Base of every window and widget of the toolkit layer.
//
// Ownership: a widget belongs to its parent. Destroying a window destroys
// its children (their C++ objects too, parents before children), so the
// program keeps plain pointers to the widgets it creates and never deletes
// them one by one unless it means to remove them.
//
// Handlers (std::function) run on user action only: setting a value, a
// selection or the items from code fires nothing. A handler never runs on
// a widget that is being closed or destroyed, and an exception leaving a
// handler stops in the layer.
//
// All texts are Windows-1252; the layer converts at its edge.
//
// The base has no virtual functions a program window could clash with:
// each widget names its own text accessors (impostaTesto / testo), and a
// window class of the program may declare members of the same names.

#include "platform/ui/Geometria.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Font;

namespace interno {
struct Accesso;
}

class Widget {
public:
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    Widget* genitore() const;

    // Exact pixel bounds in the parent's client coordinates (top-level
    // windows: on the screen, outer rectangle, frame included, the same
    // whether the window is shown or hidden; the client area is what the
    // frame and the menu bar leave). rettangolo() answers in the same terms,
    // so posiziona(rettangolo()) changes nothing.
    void posiziona(const Rettangolo& r);
    void posiziona(int x, int y, int larghezza, int altezza) {
        posiziona(Rettangolo{x, y, larghezza, altezza});
    }
    Rettangolo rettangolo() const;
    // The client area, origin (0, 0): where children are placed.
    Rettangolo rettangoloClient() const;
    // Outer rectangle in screen coordinates.
    Rettangolo rettangoloSchermo() const;

    // Visibility as set on this widget (a shown child of a hidden window
    // still answers true).
    void mostra(bool visibile = true);
    void nascondi() { mostra(false); }
    bool visibile() const;

    void abilita(bool abilitato = true);
    bool abilitato() const;

    // Z-order among siblings, without moving or sizing. A top-level window
    // brought to the top also takes the input; where the platform has no
    // window stacking (offscreen) only that part remains.
    void inCima();
    void inFondo();

    void ridisegna();

    void fuoco();
    bool haFuoco() const;
    // Whether Tab stops on the widget (input widgets and buttons do as
    // created); a click still gives it the focus.
    void impostaFermataTab(bool fermata);
    bool fermataTab() const;

    void impostaFont(const Font& font);
    void impostaSuggerimento(const std::string& suggerimento);

    // Mouse moves over the widget, in its client coordinates: also over its
    // labels and group boxes, which the mouse passes through (a label with
    // a click handler does not), but not over other child widgets.
    void onMovimentoMouse(std::function<void(Punto)> gestore);

    // Hides the widget at once and destroys it with its children. Inside a
    // handler (of this widget or any other) the destruction waits until the
    // handler has returned; outside handlers it happens now. Either way the
    // program must forget its pointer.
    void chiudi();

protected:
    // `genitore` may be null only for top-level windows.
    explicit Widget(Widget* genitore);

    // Text boxes commit their edit here before a command runs.
    virtual void confermaPerComando() {}
    // The focus-loss handler (a commit) has just run on this widget.
    virtual void dopoConferma() {}
    // Applies posiziona() to the native widget (drop-down lists and windows
    // have their own ways).
    virtual void posizionaNativo(const Rettangolo& r);

private:
    friend struct interno::Accesso;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void(Punto)> movimentoMouse_;
};

}  // namespace ui
