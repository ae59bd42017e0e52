#pragma once
// The queue of user messages. Nothing in the program shows a message at the
// moment it finds something to say: it queues it here, and the display shows
// and empties the queue at the end of the user's action.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class gestoreMessaggi {
public:
    // Kinds of message. The display shows them all alike; the title tells
    // them apart.
    enum Tipo { ERRORE = 0, AVVISO = 1, INFORMAZIONE = 2 };

    gestoreMessaggi() = default;

    // Appends a copy of the text and title; the same message queued twice is
    // shown twice. `avvisi`: the keys of the notes on disk the message tells
    // (core/AvvisiDaMostrare.h), which go once it was shown (mostrati).
    void aggiungiMessaggio(const std::string& testo, const std::string& titolo, int tipo,
                           const std::vector<std::string>& avvisi = {});
    // One message for many findings of one kind about one thing (the faults
    // of one file): while a message of `gruppo` waits in the queue, `riga`
    // is appended to it as a line of its own; otherwise a message "testo",
    // a line end and `riga` is queued.
    void aggiungiAlGruppo(const std::string& gruppo, const std::string& testo, const std::string& riga,
                          const std::string& titolo, int tipo);
    // Empties the queue. What waits for the main window is not in it and
    // stays: the start shows and empties the queue before the window is
    // whole, and a conversion's summary must still come after. The notes a
    // message dropped so told stay on disk, for the next start to tell.
    void svuota();
    // Every message of the queue was shown to the user: the keys of the
    // notes they told go to `avvisiMostrati`, then the queue is emptied.
    void mostrati();
    // Called by mostrati with the keys of the notes shown (none: nothing).
    std::function<void(const std::vector<std::string>&)> avvisiMostrati;

    // News of the start that can wait for the main window (the summary of
    // a conversion): until finestraPronta it waits apart, out of the queue,
    // so that it is shown over the main window once that has its menu and
    // pages, not before; afterwards it is queued at once.
    void aggiungiDopoAvvio(const std::string& testo, const std::string& titolo, int tipo);
    // The main window is up: what waited for it joins the queue, in the
    // order it came.
    void finestraPronta();

    // A message as queued.
    struct Messaggio {
        std::string testo;
        std::string titolo;
        int tipo = ERRORE;
        std::vector<std::string> avvisi;
    };
    // Takes out of the queue the messages from position `da` on (those
    // queued since the queue held `da`), in order, for a caller that tells
    // them otherwise (gathered into one message).
    std::vector<Messaggio> togliDa(std::size_t da);

    std::size_t numeroMessaggi() const { return testi.size(); }
    // i must be below numeroMessaggi() (std::out_of_range otherwise).
    std::string getTesto(std::size_t i) const { return testi.at(i); }
    std::string getTitolo(std::size_t i) const { return titoli.at(i); }
    int getTipo(std::size_t i) const { return tipi.at(i); }

private:
    // Parallel lists, always of equal length.
    std::vector<std::string> testi;
    std::vector<std::string> titoli;
    std::vector<int> tipi;
    std::vector<std::string> gruppi;  // "" for a message of no group
    std::vector<std::vector<std::string>> avvisi;
    // What waits for the main window, while it is not up.
    std::vector<Messaggio> dopoAvvio;
    bool finestraSu = false;
};
