#include "gui/personale/NodoOrganigrammaGUI.h"

#include "gui/personale/DipendenteGUI.h"
#include "gui/personale/FunzioneGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"

NodoOrganigrammaGUI::NodoOrganigrammaGUI(OrganigrammaGUI* organigrammaGUI)
    : ui::Finestra(organigrammaGUI, ui::Finestra::Tipo::Pannello), organigrammaGUI(organigrammaGUI) {
    schedaFunzione = new FunzioneGUI(this);
    schedaDipendente = new DipendenteGUI(this);
    setNodo(organigrammaGUI->organigramma->getRadice());
    onDimensione([this] {
        schedaFunzione->posiziona(rettangoloClient());
        schedaDipendente->posiziona(rettangoloClient());
    });
}

void NodoOrganigrammaGUI::setNodo(NodoOrganigramma* nuovo) {
    nodo = nuovo;
    // The root stands for the whole chart: no function of its own to edit.
    schedaFunzione->funzione = nodo != nullptr && !nodo->eRadice() ? nodo->getFunzione() : nullptr;
}

void NodoOrganigrammaGUI::mostra() {
    const ui::Rettangolo client = rettangoloClient();
    // Placed first, so each card lays itself out for the size it shows at.
    schedaFunzione->posiziona(client);
    schedaDipendente->posiziona(client);
    schedaFunzione->mostra();
    schedaDipendente->mostra();
    impostaVisibile(schedaFunzione, true);
    impostaVisibile(schedaDipendente, false);
}
