#pragma once
// Dialogs: message boxes, the open-file dialog and the folder picker.
//
// Every dialog of the program goes through one replaceable provider. The
// default one shows real dialogs, modal to the whole application (no other
// window takes input and no handler can run again while one is open).
// Tests install a provider that answers by script (ProvaUi.h).
//
// While a dialog is open, focus-loss handlers do not run: a box losing the
// focus to the dialog does not commit or ask again.

#include <string>

namespace ui {

class Finestra;

enum class Pulsanti { Ok, SiNo, SiNoAnnulla };
enum class Icona { Nessuna, Informazione, Avviso, Errore, Domanda };
enum class Risposta { Ok, Si, No, Annulla };

// One named filter of the open-file dialog: descrizione "Documenti PDF",
// modello "*.pdf" (several patterns separated by ';').
struct FiltroFile {
    std::string descrizione;
    std::string modello;
};

class FornitoreDialoghi {
public:
    virtual ~FornitoreDialoghi() = default;
    virtual Risposta messaggio(Finestra* proprietario, const std::string& titolo,
                               const std::string& testo, Pulsanti pulsanti, Icona icona) = 0;
    // The chosen file's path, "" when cancelled.
    virtual std::string apriFile(Finestra* proprietario, const std::string& titolo,
                                 const FiltroFile& filtro, const std::string& cartellaIniziale) = 0;
    // The chosen folder's path, "" when cancelled.
    virtual std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                                       const std::string& cartellaIniziale) = 0;
};

// Installs a provider (not owned; null restores the real dialogs) and
// answers the one it replaces.
FornitoreDialoghi* impostaFornitoreDialoghi(FornitoreDialoghi* fornitore);

// Texts and paths in Windows-1252. `proprietario` may be null. A message
// box never grows past the screen: a text too tall for it scrolls, whole,
// with the buttons in sight.
Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                   Pulsanti pulsanti = Pulsanti::Ok, Icona icona = Icona::Informazione);
std::string apriFile(Finestra* proprietario, const std::string& titolo, const FiltroFile& filtro,
                     const std::string& cartellaIniziale = {});
std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                           const std::string& cartellaIniziale = {});

}  // namespace ui
