#pragma once
// Test support: user actions driven from code, through the same paths a
// real user's input takes (focus changes, signals, commands), so handlers
// fire exactly as they would on screen. Setting values through the
// widgets' own setters fires nothing; these functions do.
//
// Plus a dialog provider that records every question and answers it by
// script, installed for the lifetime of the object.

#include "platform/ui/Dialoghi.h"
#include "platform/ui/Geometria.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Widget;
class Finestra;
class Menu;
class Pulsante;
class CasellaSpunta;
class Etichetta;
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class SchedaTab;
class BarraStrumenti;
class Griglia;
class Albero;

namespace prova {

// The time a user's action runs before the wait cursor shows (500 ms; 0
// shows it at the first sign of long work).
void sogliaCursoreAttesa(int millisecondi);

// Gives the keyboard focus to the widget as a user would (its window is
// activated first); the box that had it loses it.
void simulaFuoco(Widget* w);
// A key press (Windows key code) on the widget; `ctrl` holds Ctrl down.
void simulaTasto(Widget* w, int codice, bool ctrl = false);
// The mouse moving to a point of the widget's client area. The move goes
// to what lies under the pointer there, as on screen: a child window or an
// input widget keeps it, a label or a group box lets it through to w.
void simulaMovimentoMouse(Widget* w, Punto p);
// A click of the left button at a point of the widget (its own
// coordinates), delivered as the platform delivers a real one: pressed and
// released on whatever lies under the pointer at that moment, moving the
// focus as a click does (the box that had it commits, as on screen), all
// in one run of events. Its window is activated first.
void simulaClicMouse(Widget* w, Punto p);

// Text typed on the keyboard, a key at a time, into whatever holds the
// focus now (nothing when nothing does).
void simulaDigitazione(const std::string& testo);

void simulaClic(Pulsante* p);        // focus moves to the button, then click
void simulaClic(CasellaSpunta* c);   // toggles the tick, then click
void simulaClic(Etichetta* e);
// Focus to the box, the text typed over the old one (the box keeps the
// focus: move it elsewhere to make it commit).
void simulaTesto(CasellaTesto* c, const std::string& testo);
void simulaTesto(CasellaTestoMultiriga* c, const std::string& testo);
void simulaScelta(ElencoDiscesa* e, int indice);
void simulaScelta(SchedaTab* s, int indice);  // a click on the tab
void simulaVoce(Menu* m, int indice);
void simulaComando(BarraStrumenti* b, int id);
void simulaSelezione(Griglia* g, int riga);   // a click on the row
// A Ctrl-click on the row: a grid that takes several rows adds it to the
// selection (or takes it out when it was selected); a one-row grid selects
// it alone, or clears it when it was the selected one.
void simulaSelezioneAggiunta(Griglia* g, int riga);
void simulaDoppioClic(Griglia* g, int riga);  // a double click on the row
// The user edits a cell in place and confirms the edit; a read-only grid
// gives no way to edit, so nothing changes there.
void simulaModificaCella(Griglia* g, int riga, int colonna, const std::string& testo);
void simulaSpunta(Griglia* g, int riga);      // a click on the row's tick box
void simulaSelezione(Albero* a, int nodo);
// The close box: answers whether the window went away or was hidden.
bool simulaChiusura(Finestra* f);

// What the toolkit shows, as UTF-8 (to check the conversion at the edge):
// a caption as the user reads it, mnemonic marks resolved.
std::string testoNativo(const Widget* w);
std::string testoNativo(const SchedaTab* s, int scheda);
// The letter a caption underlines as its keyboard mnemonic (Alt+letter),
// 0 when it has none.
char mnemonico(const Widget* w);
char mnemonico(const SchedaTab* s, int scheda);
// The items of a text box's right-click menu, as shown (UTF-8).
std::vector<std::string> vociMenuContestuale(Widget* casella);
// The text selected in a text box now (UTF-8), "" when none.
std::string selezione(const Widget* casella);
// The lines a label shows its text on, as wrapped at its width (UTF-8).
std::vector<std::string> righeMostrate(const Widget* etichetta);
// Every text shown on the screen inside the window (its own widgets and
// panels, those on show) that needs more room than it has, with the fonts
// installed here: a label's lines beyond its height or a word beyond its
// width, a button's, check box's, group box's or toolbar button's caption,
// a grid's column header, a drop-down list's item in its closed box (the
// one shown, and any other that would not show whole once chosen). One
// line each, UTF-8: what, the text, the room it needs and the room it has.
std::vector<std::string> testiTagliati(const Widget* finestra);

// The part of the widget its window shows now, in screen coordinates: its
// rectangle cut by the visible area of every panel it lies in (a scrolling
// panel's view included); empty when none of it shows.
Rettangolo parteVisibile(const Widget* w);
// The scrolling panels that hold the widget scroll until that part of it
// (its own coordinates) is in view, as far as it fits, as the user moves
// their scroll bars.
void scorriFinoA(const Widget* w, const Rettangolo& parte);

// The client size a top-level window had when it first went on the screen
// (-1, -1 before): the size the window manager first saw.
Dimensione dimensioneAllaPrimaMostra(const Finestra* f);

// A frame arriving from the window manager now, late, as it does a moment
// after a window is shown: the layer keeps the outer rectangle asked for
// and lays the window out again for its smaller client area.
void simulaCornice(Finestra* f, int sinistra, int sopra, int destra, int sotto);

// Real dialogs (the default provider, no DialoghiRegistrati installed):
// `azione` runs once the next dialog is open, inside its modal loop; it
// may look at it with dialogoAperto() and must close it.
void quandoSiApreUnDialogo(std::function<void()> azione);
struct DialogoVisto {
    std::string titolo;  // UTF-8, as all below
    std::vector<std::string> pulsanti;   // visible buttons, as shown
    std::vector<std::string> etichette;  // visible labels
    std::string cartella;                // a file dialog's folder
    std::vector<std::string> righe;      // a message box's text, line by line
    // A file dialog's list, a row a line: its columns joined by " | "
    // (name, size, type, date).
    std::vector<std::string> elenco;
    // Where the dialog is on the screen, frame included as far as the
    // platform knows it; the screen's available area; and the rectangles on
    // the screen of the buttons in `pulsanti`, in that order.
    Rettangolo rettangolo;
    Rettangolo schermo;
    std::vector<Rettangolo> rettangoliPulsanti;
    // Its client area on the screen (inside the frame).
    Rettangolo client;
    // What the screen shows under the centre of each button in `pulsanti`,
    // in that order, as the platform finds it there (windows of other
    // programs and the stacking of the program's own included): the caption
    // of the button found there, "" when something else lies there.
    std::vector<std::string> sottoAlCentro;
    // A message box's text lies in an area that scrolls, whose range reaches
    // the text's last line.
    bool testoScorre = false;
};
// `attendiElenco`: wait (up to 2 s) for a file dialog's list to be read,
// which happens in the background.
DialogoVisto dialogoAperto(bool attendiElenco = false);
void annullaDialogo();  // as its Cancel button or Esc
// A file dialog: the path typed in and confirmed; a message box: its
// default button.
void accettaDialogo(const std::string& percorso = {});
// The colour of one pixel of the widget as it paints now (client
// coordinates), drawing handlers included.
Colore pixel(Widget* w, Punto p);
// Paints the widget and what it holds now, once, as its window would on
// screen, so that nothing of it is left for a paint the events may bring
// later or not: a measurement whose work includes the drawing then does
// the same work at every run.
void disegnaOra(Widget* w);
// A PNG picture of the window as it is on the screen, frame included (on a
// platform with no screen, as it paints); false when it was not written.
bool salvaSchermata(const Finestra* f, const std::string& percorso);
// The screen as it shows now inside the rectangle (screen coordinates), the
// window manager's frames and every window on it included; empty where the
// platform has no screen of its own.
struct Immagine {
    int larghezza = 0;
    int altezza = 0;
    std::vector<Colore> pixel;  // row by row, from the top left
    Colore a(int x, int y) const { return pixel[static_cast<std::size_t>(y * larghezza + x)]; }
};
Immagine schermo(const Rettangolo& r);

struct DomandaRegistrata {
    enum class Tipo { Messaggio, File, Cartella } tipo = Tipo::Messaggio;
    Finestra* proprietario = nullptr;
    std::string titolo;
    std::string testo;  // messages
    Pulsanti pulsanti = Pulsanti::Ok;
    Icona icona = Icona::Nessuna;
    FiltroFile filtro;           // open-file dialogs
    std::string cartellaIniziale;
};

class DialoghiRegistrati : public FornitoreDialoghi {
public:
    DialoghiRegistrati();
    ~DialoghiRegistrati() override;

    // Answers in order; with none queued a message box answers its first
    // button (Ok or Si) and a file or folder dialog is cancelled ("").
    std::deque<Risposta> risposte;
    std::deque<std::string> percorsi;
    std::vector<DomandaRegistrata> domande;
    // Runs while each dialog is "open" (e.g. to move the focus as a real
    // dialog would).
    std::function<void()> mentreAperto;

    Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                       Pulsanti pulsanti, Icona icona) override;
    std::string apriFile(Finestra* proprietario, const std::string& titolo, const FiltroFile& filtro,
                         const std::string& cartellaIniziale) override;
    std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                               const std::string& cartellaIniziale) override;

private:
    FornitoreDialoghi* precedente_;
};

}  // namespace prova
}  // namespace ui
