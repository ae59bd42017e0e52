#pragma once
// The WPS list window: a toolbar along the top, the tree of the WPS names
// on the left and the WPS editor (WPSGUI) on the right. Here the user picks
// a WPS, adds, duplicates, deletes and prints one, and saves the whole list.
// It is the WPS catalogue of the WPS/WPQR page (WpsWpqrGUI), which places
// it and refreshes it.
//
// The WPS the editor shows is the current WPS; only this window chooses it.
// Toolbar commands commit the box being edited first, and end by showing
// the queued messages.
//
// The WPS list can be read again from its files while the window shows one
// of its WPSs (a job's changes dropped, the recount): whoever reloads it
// calls listaRicaricata(), which lets go of the WPS and of the pass under
// edit, so the editor never works on records the list has left.

#include "platform/ui/Finestra.h"

#include <functional>
#include <string>
#include <vector>

class ListaWPS;
class WPS;
class WPSGUI;

namespace ui {
class Albero;
class BarraStrumenti;
}  // namespace ui

class ListaWPSGUI : public ui::Finestra {
public:
    // Toolbar buttons, by their ids.
    enum Pulsante { HOME = 0, SALVA = 1, AGGIUNGI = 2, ELIMINA = 3, DUPLICA = 4, STAMPA = 5 };

    // A child of the page; does not fill the tree (the page's first
    // refresh does).
    explicit ListaWPSGUI(ui::Finestra* padre);

    // Refills the tree, places and rebuilds the editor for the current WPS,
    // and hides it; the current WPS and the toolbar stay as they were.
    void aggiorna();
    // The tree alone, rebuilt; the editor is left as it is.
    void aggiornaLista();
    // The WPS at that position of the live list becomes current and is
    // shown; -1 hides the editor and clears it.
    void selezionaWPS(int indice);
    // Delete, duplicate and print follow whether a WPS is current.
    void aggiornaToolbar();
    void riempiAlbero();
    void dimensionaAlbero();
    void dimensionaToolbar();
    // Places the toolbar, the tree's panel and the editor in the client
    // area as it is now (also when it changes size), rebuilding nothing.
    void disponi();

    // The list was read again from its files: nothing of it is current.
    void listaRicaricata();
    // What every edit of the editor does to the list.
    void segnaNonSalvata();
    WPS* wpsCorrente() const;

    void onHome();
    void onSalva();
    void onAggiungi();
    void onElimina();
    void onDuplica();
    void onStampa();
    void onSelezione();

    // Hands a document (a report, a drawing) to the desktop; tests put a
    // recorder here.
    std::function<void(const std::string&)> apriFile;

    ui::Albero* albero = nullptr;
    std::vector<int> nodiWPS;
    int radice = 0;
    ui::Finestra* pannello = nullptr;
    ui::BarraStrumenti* toolbar = nullptr;
    ui::Finestra* padre = nullptr;
    ListaWPS* listaWPS = nullptr;
    WPSGUI* editor = nullptr;

private:
    void mostraMessaggi();
    void mostraEditor();
};
