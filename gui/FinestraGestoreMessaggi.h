#pragma once
// The display of the queue of user messages: at the end of a user's action
// every queued message is shown as a box, in the order queued, and the
// queue is emptied.

#include "platform/ui/Dialoghi.h"

class FinestraTotale;
class gestoreMessaggi;

// The icon of a queued message's box: an error (gestoreMessaggi::ERRORE,
// the boxes titled "Errore") the error icon, a warning the warning icon,
// anything else the information icon.
ui::Icona iconaMessaggio(int tipo);

class FinestraGestoreMessaggi {
public:
    // Takes the queue of the main window's core object.
    explicit FinestraGestoreMessaggi(FinestraTotale* genitore);
    FinestraGestoreMessaggi(const FinestraGestoreMessaggi&) = delete;
    FinestraGestoreMessaggi& operator=(const FinestraGestoreMessaggi&) = delete;

    // One OK box per message, with the icon of its kind (iconaMessaggio),
    // each waiting for the user; then the queue is empty, and the notes the
    // messages told are removed from disk (gestoreMessaggi::mostrati).
    void mostraMessaggi();
    void svuotaMessaggi();

private:
    FinestraTotale* genitore_;
    gestoreMessaggi* coda_;
    // The boxes are modal to the whole program, so nothing should call in
    // while one is open; if something does (code run by the box itself), the
    // outer call goes on to show what it queued, once and in order.
    bool inMostra_ = false;
};

// The messages of a start that was refused (classTotale::avvioRifiutato),
// which opens no main window: one OK box each, in the order queued, then the
// queue is empty.
void mostraMessaggiAvvioRifiutato(gestoreMessaggi* coda);
