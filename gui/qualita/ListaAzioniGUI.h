#pragma once
// The register page of corrective and preventive actions (tab "ListaAzioni
// Preventive e Corretive" of the quality registers): the actions by year in
// a tree (root, years, numbers) beside the action card, under a toolbar of
// five commands: Home, Save, Add and Delete, then "Torna NC" (the
// non-conformity the action follows, in the NC editor). Captions and
// tooltips stand as written. The register window frame and its commands are
// ListaRegistroGUI's; a tab visit rebuilds nothing.
//
// "Torna NC" wants the action saved (an unsaved one is refused with a
// warning) and opens the NC by its Id. The NC editor, which lists the NC's
// actions, hears of a save or a delete from the register.

#include "gui/comune/ListaRegistroGUI.h"

#include <string>
#include <utility>

class AzioneGUI;
class ListaAzioni;
class RegistrazioneSistemaGUI;

class ListaAzioniGUI : public ListaRegistroGUI {
public:
    enum ComandoAzione { TORNA_NC = 4 };

    // The list panel, the card (no action), the toolbar; fills nothing.
    explicit ListaAzioniGUI(RegistrazioneSistemaGUI* registri);

    // The states of statoPulsantiAzione.
    void aggiornaPulsanti() override;
    // A new action linked to the NC of that Id, on the actions tab, in the
    // card (which asks first about its own unsaved action).
    void nuovaPerNC(const std::string& idNC);
    // The action of that Id in the card, on the actions tab of the quality
    // registers page; an Id the register does not hold leaves the card
    // empty.
    void apriAzioneId(const std::string& id);

    void onTornaNC();

    RegistrazioneSistemaGUI* registri = nullptr;
    ListaAzioni* lista = nullptr;  // the core object's
    AzioneGUI* azioneGUI = nullptr;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    std::vector<RigaAlbero> righeLista() const override;
    std::string idRecord(int indice) const override;
    bool scrittoInArchivio(const std::string& id) const override;
    void apriRecord(int indice) override;
    bool nuovoRecord() override;
    bool eliminaRecord(const std::string& id) override;

private:
    std::pair<int, int> posizione(int indice) const;
    // Offers a new action to the card; a new action it does not take
    // leaves the register again.
    void offri(std::unique_ptr<class Azione>& nuova);
    void mostraCard();
};
