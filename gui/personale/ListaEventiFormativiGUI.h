#pragma once
// The page of the training-event register (tab 1 of the quality registers):
// a tree of years and events on the left, the event editor on the right and
// a toolbar of four commands above both. The window reads and writes no
// file itself: it asks the register for years, names and events, hands the
// chosen event to the editor, and asks the event and the register to save
// and delete.
//
// Every tree item carries a number: -1 the root, -2 - j the year at register
// position j, an event its position in one count over all the years in
// register order (decisioniEventiFormativi.h). Every change of the register
// made here is followed by a rebuild of the tree, so the numbers always
// match the register when the user picks an item.

#include "platform/ui/Finestra.h"

#include <memory>
#include <vector>

class EventoFormativoGUI;
class FinestraTotale;
class ListaEventiFormativi;
class RegistrazioneSistemaGUI;

namespace ui {
class Albero;
class BarraStrumenti;
}  // namespace ui

class ListaEventiFormativiGUI : public ui::Finestra {
public:
    // Toolbar command ids.
    enum Comando { HOME = 0, SALVA_EVENTO = 1, AGGIUNGI_EVENTO = 2, ELIMINA_EVENTO = 3 };

    explicit ListaEventiFormativiGUI(RegistrazioneSistemaGUI* genitore);
    ~ListaEventiFormativiGUI() override;

    // Full refresh: the tree rebuilt, the editor placed and rebuilt, then
    // hidden (it keeps its event).
    void aggiorna();
    // A new tree pane and tree from the register.
    void ricostruisciAlbero();
    // "Elimina evento" is enabled exactly while the editor holds an event.
    void aggiornaPulsanti();
    // Shows the event at that running position, or none for a negative one;
    // a position past the last event changes nothing.
    void apriEvento(int numero);

    // Toolbar commands and the tree's selection.
    void onHome();
    void onSalvaEvento();
    void onAggiungiEvento();
    void onEliminaEvento();
    void onSelezioneAlbero();

    ListaEventiFormativi* getRegistro() const { return registro_; }
    FinestraTotale* getFinestraTotale() const { return finestraTotale_; }
    EventoFormativoGUI* getEditor() const { return editor_; }
    ui::Albero* getAlbero() const { return albero_; }
    ui::BarraStrumenti* getBarra() const { return barra_; }

    // The tree items of the last rebuild: the root, the years and each
    // year's events, in register order.
    int nodoRadice = 0;
    std::vector<int> nodiAnni;
    std::vector<std::vector<int>> nodiEventi;

private:
    void creaAlbero();
    // The toolbar, the tree pane with its tree and the editor placed for the
    // present client size.
    void disponi();
    // Where the tree pane and the editor lie for the present client size,
    // below the toolbar's band.
    int inizioRiquadri() const;
    ui::Rettangolo rettangoloAlbero() const;
    ui::Rettangolo rettangoloEditor() const;
    // The editor leaves its event (asking when unsaved); false when it kept it.
    bool lasciaEvento();
    void mostraMessaggi();

    RegistrazioneSistemaGUI* genitore_;
    FinestraTotale* finestraTotale_;
    ListaEventiFormativi* registro_;
    ui::Finestra* pannelloAlbero_ = nullptr;
    ui::Albero* albero_ = nullptr;
    ui::BarraStrumenti* barra_ = nullptr;
    EventoFormativoGUI* editor_ = nullptr;
};
