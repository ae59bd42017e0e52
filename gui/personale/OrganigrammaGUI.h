#pragma once
// The organisation chart page, tab 0 of the quality registers: a toolbar,
// the chart as a tree of functions always fully open, the node view with the
// function or the employee card, and under the tree the employees of the
// function on show. From here functions and employees are added and
// deleted, and the chart is saved with the company's employees. The card
// on show is filled again whenever employees or training events are saved
// elsewhere.

#include "core/AvvisiRegistri.h"
#include "platform/ui/Finestra.h"

#include <string>
#include <vector>

class Dipendente;
class FinestraTotale;
class Funzione;
class ListaDipendentiGUI;
class NodoOrganigramma;
class NodoOrganigrammaGUI;
class Organigramma;
class RegistrazioneSistemaGUI;

namespace ui {
class Albero;
class BarraStrumenti;
}  // namespace ui

class OrganigrammaGUI : public ui::Finestra {
public:
    // What mostraSelezione puts on show.
    enum TipoSelezione { SELEZIONE_FUNZIONE = 1, SELEZIONE_DIPENDENTE = 2 };

    explicit OrganigrammaGUI(RegistrazioneSistemaGUI* registrazioneSistemaGUI);

    // Rebuilds the tree, lays out and refreshes the node view and the
    // employee picker, and hides both: no card is on show afterwards, so
    // the buttons that act on one are disabled and a new function goes
    // below the root.
    void aggiorna();
    // A new tree in a new container, every row shown.
    void ridisegnaAlbero();
    // Kind 1: the node of tree value i (-1 the root: nothing on show); kind
    // 2: employee i of the function on show, on the employee card.
    void mostraSelezione(int indice, int tipo);
    NodoOrganigramma* trovaNodo(int indice) const;
    void aggiornaPulsanti();

    void onHome();
    void onSalva();
    void onAggiungiFunzione();
    void onEliminaFunzione();
    void onTornaAllaFunzione();
    void onAggiungiAddetto();
    void onEliminaAddetto();
    void onSelezione();

    FinestraTotale* getFinestraTotale() const;
    // Marks the chart as holding changes not saved.
    void modificato();
    // Shows the queued messages.
    void mostraMessaggi();

    ui::BarraStrumenti* barra = nullptr;
    ui::Finestra* contenitoreAlbero = nullptr;
    ui::Albero* albero = nullptr;
    // The tree's nodes in the order added: the root first, then pre-order.
    std::vector<int> nodiAlbero;
    RegistrazioneSistemaGUI* registrazioneSistemaGUI = nullptr;
    Organigramma* organigramma = nullptr;
    NodoOrganigrammaGUI* nodoGUI = nullptr;
    ListaDipendentiGUI* listaDipendentiGUI = nullptr;

private:
    void creaBarra();
    // aggiorna() but for the hiding: the tree, the node view and the picker
    // anew for what is on show.
    void ricostruisci();
    // The function and the employee whose card the user sees, null when
    // none is on show.
    Funzione* funzioneMostrata() const;
    Dipendente* dipendenteMostrato() const;
    void riempiAlbero();
    void disponiPannelli();
    // The toolbar, the tree and the panels over the present client area.
    void disponi();
    // The questions before a deletion: true on Yes.
    bool conferma(const std::string& testo);

    // The employee card shows the qualifications as training events and
    // employee saves leave them.
    AvvisiRegistri::Ascolto ascoltoRegistri_;
};
