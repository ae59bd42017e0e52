#pragma once
// Page 5 of the main window: the quality system's registers behind six
// tabs (organisation chart, training events, non-conformities, actions,
// suppliers, instruments), one register view shown at a time.

#include "platform/ui/Finestra.h"

class FinestraTotale;
class ListaAzioniGUI;
class ListaEventiFormativiGUI;
class ListaFornitoriGUI;
class ListaNCGUI;
class ListaStrumentiGUI;
class OrganigrammaGUI;
namespace ui {
class SchedaTab;
}

class RegistrazioneSistemaGUI : public ui::Finestra {
public:
    enum Scheda {
        ORGANIGRAMMA = 0,
        EVENTI_FORMATIVI,
        NON_CONFORMITA,
        AZIONI,
        FORNITORI,
        STRUMENTI,
        NUMERO_SCHEDE
    };

    explicit RegistrazioneSistemaGUI(FinestraTotale* finestraTotale);

    // Selects tab n and shows its view (the callers pass 0 to 5).
    void selezionaScheda(int n);
    // Lays the tabs and the views out for the present size and refreshes
    // every view; the organisation chart is the one shown afterwards.
    void aggiorna();

    ui::SchedaTab* getSchede() const { return schede; }
    // The view of tab n (null outside 0 to 5).
    ui::Finestra* vista(int n) const;

    // The register views. The supplier card opens its NCs in the NC view:
    // this window connects the two.
    FinestraTotale* finestraTotale;
    OrganigrammaGUI* organigrammaGUI = nullptr;
    ListaNCGUI* listaNCGUI = nullptr;
    ListaEventiFormativiGUI* listaEventiFormativiGUI = nullptr;
    ListaAzioniGUI* listaAzioniGUI = nullptr;
    ListaFornitoriGUI* listaFornitoriGUI = nullptr;
    ListaStrumentiGUI* listaStrumentiGUI = nullptr;

private:
    bool schedaInCambio(int n);
    void schedaCambiata();

    ui::SchedaTab* schede = nullptr;
};
