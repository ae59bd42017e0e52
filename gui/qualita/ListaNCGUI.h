#pragma once
// The non-conformity register page (tab "Non Conformita" of the quality
// registers): the NCs by year in a tree (root, years, numbers) beside the
// NC editor, under a toolbar of six commands: Home, Save, Add and Delete,
// then "Torna alla commessa" (the job the NC belongs to, in the job window)
// and "Aggiungi azione" (a new corrective or preventive action linked to the
// NC, on the actions tab). Captions and tooltips stand as written. The
// register window frame and its commands are ListaRegistroGUI's.
//
// The two last commands want an NC already saved: an unsaved one is
// refused with a warning. The action is linked to the NC by its Id, so it
// names that NC even when another NC of the year bears the same number.
// The windows that list NCs (the action editor, the job window, the
// supplier card) hear of a save or a delete from the register.

#include "gui/comune/ListaRegistroGUI.h"

#include <memory>
#include <string>
#include <utility>

class ListaNC;
class NC;
class NCGUI;
class RegistrazioneSistemaGUI;

class ListaNCGUI : public ListaRegistroGUI {
public:
    enum ComandoNC { TORNA_COMMESSA = 4, AGGIUNGI_AZIONE = 5 };

    // The list panel, the editor (no NC), the toolbar; fills nothing.
    explicit ListaNCGUI(RegistrazioneSistemaGUI* registri);

    // The states of statoPulsantiNC.
    void aggiornaPulsanti() override;
    // Shows the NC of that Id in the editor, on the NC tab (the editor asks
    // first about its own unsaved NC); an Id the register does not hold
    // leaves the editor empty.
    void apriNCId(const std::string& id);

    // A new NC made elsewhere (the job window's, linked to its job), entered
    // in the register: offered to the editor (which asks first about its own
    // unsaved NC), listed and shown. When the editor keeps its NC the new one
    // leaves the register and stays with the caller.
    void apriNuova(std::unique_ptr<NC>& nuova);

    void onTornaCommessa();
    void onAggiungiAzione();

    RegistrazioneSistemaGUI* registri = nullptr;
    ListaNC* listaNC = nullptr;  // the core object's
    NCGUI* ncGUI = nullptr;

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
    // The year and the position within it of running index `indice`;
    // (-1, -1) out of range.
    std::pair<int, int> posizione(int indice) const;
    // Offers a new NC to the editor; one it does not take leaves the index.
    void offri(std::unique_ptr<NC>& nuova);
    // The current NC may not be left for another window, nor take an
    // action, while unsaved: false, with the warning of that key shown.
    bool salvataPer(const char* chiaveAvviso);
};
