#pragma once
// Tree view. Nodes are numbered from 1 in the order they are added; 0 is
// "no node" and, as a parent, the top level. Each node carries one integer
// of the program's own.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class Albero : public Widget {
public:
    explicit Albero(Finestra* genitore);
    ~Albero() override;

    int aggiungi(int genitore, const std::string& testo, int valore = 0);
    void svuota();
    int numeroNodi() const;

    int valore(int nodo) const;  // 0 for an unknown node
    std::string testoNodo(int nodo) const;
    int genitoreDi(int nodo) const;

    int selezionato() const;     // 0 when none
    void seleziona(int nodo);    // fires nothing; 0 clears
    void rendiVisibile(int nodo);  // opens its ancestors and scrolls to it
    void espandi(int nodo, bool aperto = true);

    void onSelezione(std::function<void()> gestore);

    struct Dati;

private:
    std::unique_ptr<Dati> d_;
    std::function<void()> selezione_;
};

}  // namespace ui
