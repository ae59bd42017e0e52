#pragma once
// Tree view. Nodes are numbered from 1 in the order they are added; 0 is
// "no node" and, as a parent, the top level. Each node carries one integer
// of the program's own.
//
// As created the tree draws its branches the toolkit's way. A window that
// gives it a style (impostaStile) gets the classic look instead: solid lines
// joining each node to its parent and siblings, a boxed + or - on each node
// with children, and the same for the top-level nodes only with lines at the
// root, which also indents them by one step.
//
// Adding a node costs no more than keeping its text and value: the tree
// lays out only the rows under open nodes, and draws, and so converts the
// text of, only the rows in sight. Making a node visible opens its
// ancestors at once; the scroll to it waits until the rows are needed where
// they lie (the next paint, the user's input, rettangoloNodo), so a window
// may make each of thousands of nodes visible in turn and pay for one
// layout.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

struct StileAlbero {
    bool pulsanti = false;     // a + / - box on each node with children
    bool linee = false;        // lines from each node to its parent and siblings
    bool lineeRadice = false;  // the same for the top-level nodes
};

class Albero : public Widget {
public:
    explicit Albero(Finestra* genitore);
    ~Albero() override;

    int aggiungi(int genitore, const std::string& testo, int valore = 0);
    // Many nodes at once, each as aggiungi would add it, in order: a node's
    // parent is a node of the tree, or one of this call given by its place
    // in `nodi` as -(place + 1). Answers the new nodes. A tree filled so is
    // told of them once, not once per node.
    struct NuovoNodo {
        int genitore;
        std::string testo;
        int valore = 0;
    };
    std::vector<int> aggiungi(const std::vector<NuovoNodo>& nodi);
    void svuota();
    int numeroNodi() const;

    int valore(int nodo) const;  // 0 for an unknown node
    std::string testoNodo(int nodo) const;
    int genitoreDi(int nodo) const;

    int selezionato() const;     // 0 when none
    void seleziona(int nodo);    // fires nothing; 0 clears
    void rendiVisibile(int nodo);  // opens its ancestors and scrolls to it
    void espandi(int nodo, bool aperto = true);
    bool espanso(int nodo) const;  // false for an unknown node

    // Where the node's row is drawn now, from the start of its label (so
    // deeper levels start further right), in the tree's own coordinates;
    // empty while a closed ancestor hides it, or for an unknown node.
    Rettangolo rettangoloNodo(int nodo) const;

    void impostaStile(const StileAlbero& stile);
    StileAlbero stile() const;

    void onSelezione(std::function<void()> gestore);

private:
    std::function<void()> selezione_;
};

}  // namespace ui
