#pragma once
// Drop-down list to choose from (no typing). -1 is "no item chosen".
//
// posiziona() takes the rectangle the program gives, whose height includes
// the open list (as the windows give it, e.g. 200): the closed box keeps the
// height of one line and the rest becomes the open list's height.
//
// onSelezione runs when the user picks an item other than the current one;
// onConferma runs on every pick, also of the item already chosen.
// onPerditaFuoco runs each time the list loses the focus (opening its own
// drop-down is no loss), and before any menu, toolbar or button command
// while the list holds the focus, as a text box commits its edit.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class ElencoDiscesa : public Widget {
public:
    explicit ElencoDiscesa(Finestra* genitore);

    void altezzaDiscesa(int altezza);  // of the box plus its open list

    int aggiungi(const std::string& testo);  // answers the new index
    void svuota();
    int numeroVoci() const;
    std::string testoVoce(int indice) const;

    int selezionato() const;
    void seleziona(int indice);  // -1 clears; fires nothing
    std::string testo() const;  // of the chosen item, "" when none

    void onSelezione(std::function<void()> gestore);
    void onConferma(std::function<void()> gestore);
    void onPerditaFuoco(std::function<void()> gestore);

protected:
    void posizionaNativo(const Rettangolo& r) override;
    void confermaPerComando() override;

private:
    std::function<void()> selezione_;
    std::function<void()> conferma_;
    std::function<void()> perdita_;
    int ultimo_ = -1;
};

}  // namespace ui
