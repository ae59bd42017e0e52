#pragma once
// Internal to the toolkit layer: included only by platform/ui/*.cpp (and
// the layer's own tests, which name no Qt type).
// The native widget type is only named here (forward declaration); the Qt
// headers themselves stay in the .cpp files.

#include "platform/ui/Widget.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QObject;
class QString;
class QFont;
class QImage;
class QPainter;
class QEvent;
class QStyle;
class QSize;

namespace ui {
struct FiltroFile;
class Font;
class Bitmap;
class Pittore;
}  // namespace ui

namespace ui::interno {

// Binds a wrapper to its native widget. `nativo` is the outer widget
// (geometry, visibility, z-order), `area` the client area children are
// created in (the native itself when null).
void aggancia(Widget* w, QWidget* nativo, QWidget* area = nullptr);
QWidget* nativo(const Widget* w);
QWidget* area(const Widget* w);  // null for a null widget
// Receiver of every connection made for a wrapper: it goes first when the
// wrapper goes, so no signal reaches a dead wrapper.
QObject* contesto(const Widget* w);
// The wrapper of a native widget (null if none).
Widget* wrapperDi(const QObject* q);

// Alive and not closing.
bool attivo(const Widget* w);

// A top-level window is put on the screen only once the code that made it
// has placed and filled it (the next turn of the event loop, or an earlier
// mostra): the window manager then never sees it at any other size.
// Meanwhile it counts as shown.
void mostraAlProssimoGiro(Widget* w);
bool mostraInAttesa(const Widget* w);

// While one lives, handlers of the widget do not run: code setters use it.
class Silenzio {
public:
    explicit Silenzio(const Widget* w);
    ~Silenzio();
    Silenzio(const Silenzio&) = delete;
    Silenzio& operator=(const Silenzio&) = delete;

private:
    const Widget* w_;
};

// Runs a user-action handler of w (a copy of it: the handler may destroy
// its own widget). Nothing runs when w is closing or a code setter is busy:
// false then; nor while the event loop turns inside long work, but for the
// handlers that paint a window or lay it out for its new size
// (`ancheNelGiro`).
bool esegui(Widget* w, std::function<void()> gestore, bool ancheNelGiro = false);
// Runs a handler that belongs to no widget (a step of work in the
// background) as esegui runs one: counted as a running handler, its
// exceptions caught.
void eseguiGestore(const std::function<void()>& gestore);
// True between the user's actions: no handler runs, no dialog is open and
// the event loop is not turning inside long work.
bool traLeAzioni();
// The same for a handler that answers; `assente` when it does not run.
bool eseguiBool(Widget* w, std::function<bool()> gestore, bool assente);
// Focus loss: also nothing while a dialog is open, or while w's own
// focus-loss handler is already running.
void eseguiPerditaFuoco(Widget* w, std::function<void()> gestore);
// Commands (menu, toolbar, button): the text box holding the focus commits
// first.
void eseguiComando(Widget* w, std::function<void()> gestore);
void confermaFuoco();

// Number of handlers running now.
int profondita();
// Dialogs open now (set by the dialog layer).
void dialogoAperto(bool aperto);
int dialoghiAperti();
// Long work said it is going (os::lavoroInCorso, on the windows' thread):
// once the user's action has run for the wait threshold, with no dialog
// open, the wait cursor shows until the action ends or opens a dialog.
void lavoroInCorso();
void impostaSogliaAttesa(int millisecondi);
// Whether long work whose phase began at `inizioFase` has gone on for the
// wait threshold: counted from the user's action when one runs (and no
// dialog is open), else from the phase.
bool lavoroOltreSoglia(std::chrono::steady_clock::time_point inizioFase);
// The listener of long work (Avanzamento.cpp): the wait cursor, then the
// progress window and the turns of the event loop inside the work.
void ascoltaLavoro();
// The filter that drops the user's input during those turns, installed on
// the application once.
void installaFiltroLavoro(QObject* applicazione);
// While the event loop turns inside long work.
void inizioGiroLavoro();
void fineGiroLavoro();
// A dialog opened: the progress window steps aside until the work goes on.
void nascondiAvanzamento();

// Windows-1252 <-> the toolkit's strings.
QString qs(const std::string& testo);
std::string ds(const QString& testo);
// For texts drawn on several lines: "\r\n" as the toolkit's line break.
QString qsRighe(const std::string& testo);
// Property holding the caption of a widget that draws its own (read back
// by the tests' testoNativo).
inline const char* const kProprietaDidascalia = "ferrolan.didascalia";
// Property set on a label whose text the program draws itself: no caption
// to measure.
inline const char* const kProprietaDisegnata = "ferrolan.disegnata";
// The name of a message box's text label (the tests' dialogoAperto reads it).
inline const char* const kNomeTestoMessaggio = "ferrolan.testoMessaggio";
// Captions of buttons, check boxes and tabs come from data as often as not
// (a board named "Politica & obiettivi"): an '&' is shown as it stands,
// never taken as the mark of a keyboard mnemonic.
QString qsDidascalia(const std::string& testo);
std::string dsDidascalia(const QString& testo);
// The text as the toolkit shows a caption with mnemonic marks: "&&" is an
// '&', a lone '&' only underlines the next letter.
QString senzaMnemonici(const QString& testo);
// Texts wrapped to a width break only at blanks and at their own line
// breaks, as the program's texts expect ("gg/mm/aaaa" stays whole): the
// toolkit would break after a '/' or a '-' as well.
QString spezzaSoloAgliSpazi(const QString& testo);
QString togliGiunzioni(const QString& testo);

// The toolkit objects behind fonts and bitmaps.
QFont fontQt(const Font& font);

// Captions in boxes of fixed size. `base` narrowed (its stretch lowered, to
// three fifths of it at most) as little as `entra` needs; `base` itself
// when it fits, the narrowest when nothing does.
QFont fontCheEntra(const QFont& base, const std::function<bool(const QFont&)>& entra);
// The narrowest face fontCheEntra may answer for `base`.
QFont fontPiuStretto(const QFont& base);
// Whether a text laid out as the labels lay it out (wrapped at its blanks
// to the width, from the top) fits the room: one line needs only the width
// (its bottom is kept inside a box lower than the line), more lines need
// the height too, to the last line's descenders.
bool testoEntra(const QString& testo, const QFont& font, const QSize& spazio);
// The widget shows its caption in the font the program gave it (set
// through setFont, or inherited), narrowed as `entra` needs; again each
// time its size or that font changes, and at riadattaFont (its caption
// changed). `dopo` runs after each fit with the font as given.
void adattaFont(QWidget* w, std::function<bool(const QFont&)> entra,
                std::function<void(const QFont&)> dopo = nullptr);
void riadattaFont(QWidget* w);
// The font the program gave a widget whose caption is fitted (its own
// otherwise), before any narrowing.
QFont fontDato(const QWidget* w);
// Whether each kind of widget shows its caption whole in that font, at its
// present size: a label's text (a picture or an owner-drawn label has none
// to fit), a push or toolbar button's caption inside a frame of 2 pixels,
// a check box's beside its box, a group box's on the gap in its frame,
// the item a drop-down list shows in its closed box, a grid's column header
// inside its margins.
bool etichettaEntra(const QWidget* etichetta, const QFont& font);
bool pulsanteEntra(const QWidget* pulsante, const QFont& font);
bool spuntaEntra(const QWidget* casella, const QFont& font);
bool riquadroEntra(const QWidget* riquadro, const QFont& font);
bool elencoEntra(const QWidget* elenco, const QFont& font);
// The items of a drop-down list that its closed box could not show whole,
// once chosen, even in the narrowest face fitting may give them.
std::vector<QString> vociCheNonEntrano(const QWidget* elenco);
bool intestazioneEntra(const QWidget* griglia, int colonna, const QFont& font);
// The font a grid's column header is drawn in.
QFont fontIntestazione(const QWidget* griglia, int colonna);
QImage immagineQt(const Bitmap& bitmap);

// Runs a paint handler over a painter already begun on a widget of w.
void dipingi(Widget* w, QPainter& painter, const std::function<void(Pittore&)>& gestore);

// Key codes: toolkit key -> Windows virtual-key code (0 when none), and back.
int codiceWindows(int tastoQt);
int tastoQt(int codiceWindows);
// Key presses, focus gain and focus loss of a native, as handlers of w.
// Focus moving into a pop-up (menu, drop-down list) is no loss.
struct GestoriInput {
    std::function<bool(int)>* tasto = nullptr;  // answers true: key handled, swallowed
    std::function<void()>* fuoco = nullptr;
    std::function<void()>* perditaFuoco = nullptr;
};
void osservaInput(Widget* w, QWidget* n, GestoriInput gestori);

// The frame a top-level window has around its client area, as the
// platform knows it now (also while the window is hidden).
struct Cornice {
    int sinistra = 0;
    int sopra = 0;
    int destra = 0;
    int sotto = 0;
    bool operator==(const Cornice& o) const {
        return sinistra == o.sinistra && sopra == o.sopra && destra == o.destra && sotto == o.sotto;
    }
    bool operator!=(const Cornice& o) const { return !(*this == o); }
};
Cornice cornice(const QWidget* finestra);
// The frame a new top-level window of the program's own is expected to get
// before any window of its owner is known: the last one a window manager
// gave a window of the program; with none seen yet, a caption as tall as
// the application's bold font needs, above thin borders. Nothing where the
// platform has no window manager.
Cornice corniceAttesa();
// The client width a top-level window needs for the window manager to show
// its title whole in the caption of frame `c` (message boxes, the progress
// window).
int larghezzaPerTitolo(const QString& titolo, const Cornice& c);

// True on platforms with no window stacking of their own (offscreen,
// minimal): raising or lowering a top-level window means nothing there.
bool senzaPilaFinestre();

// The window was shown again: if the platform still counts it as holding
// the input (it gave no notice when the window was hidden), it will send
// no activation either, so the window is activated at the next event
// processing, as the platform does for a window shown the first time.
void riattivaDopoMostra(QWidget* finestra);

// The open-file dialog's filter in the toolkit's form, Windows-1252:
// "description (pattern pattern...)", with Windows' meaning of "*.*" (every
// file) and no pattern meaning every file.
std::string filtroNativo(const FiltroFile& filtro);

// Modifiers of the key event being handled (toolkit flags), -1 when none.
void impostaModificatoriTasto(int modificatori);

// The application's style (made once, owned by the application).
QStyle* creaStile();

}  // namespace ui::interno
