#pragma once
// Page 5 of the main window: the quality system's registers behind six
// tabs (organisation chart, training events, non-conformities, actions,
// suppliers, instruments), one register view shown at a time.

#include "platform/ui/Finestra.h"

class FinestraTotale;
class ListaEventiFormativiGUI;
class ListaFornitoriGUI;
class ListaStrumentiGUI;
class OrganigrammaGUI;
class PaginaVuota;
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

    // The register views; the ones whose subsystem is not built yet are
    // stand-ins with the tab's caption.
    FinestraTotale* finestraTotale;
    OrganigrammaGUI* organigrammaGUI = nullptr;
    PaginaVuota* listaNCGUI = nullptr;
    ListaEventiFormativiGUI* listaEventiFormativiGUI = nullptr;
    PaginaVuota* listaAzioniGUI = nullptr;
    ListaFornitoriGUI* listaFornitoriGUI = nullptr;
    ListaStrumentiGUI* listaStrumentiGUI = nullptr;

private:
    bool schedaInCambio(int n);
    void schedaCambiata();

    ui::SchedaTab* schede = nullptr;
};
