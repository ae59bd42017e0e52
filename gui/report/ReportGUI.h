#pragma once
// The report page of the main window: the menu of the general reports. On
// the left three groups print the reports that need a choice (the biennial
// use of welder qualifications for one welder or all, the welder
// qualifications and the instrument calibrations and maintenances falling
// due within a period); on the right nine buttons print the registers.
//
// Every widget lies on one of two panels, which each aggiorna replaces, so a
// refresh reads the welders of the chart again and starts every list on its
// first item. The chart or the employees saved elsewhere refill the welder
// list at once, the welder chosen staying chosen. What the page decides
// lives in decisioniReport.h.

#include "core/AvvisiRegistri.h"
#include "gui/report/decisioniReport.h"
#include "platform/ui/Finestra.h"

#include <array>
#include <functional>
#include <string>

class FinestraTotale;

namespace ui {
class ElencoDiscesa;
class Etichetta;
class Pulsante;
class Riquadro;
}  // namespace ui

class ReportGUI : public ui::Finestra {
public:
    // The page and its two empty panels; the first aggiorna makes the rest.
    explicit ReportGUI(FinestraTotale* finestra);

    // Rebuilds both panels for the page's present size.
    void aggiorna();
    void creaControlli();
    void disponiControlli();

    // The twelve buttons' handlers: each writes its report into the report
    // folder, shows the queued messages and opens the file only when it was
    // written now.
    void stampaQualificheBiennio() { stampa(0); }
    void stampaScadenzeQualifiche() { stampa(1); }
    void stampaScadenzeTarature() { stampa(2); }
    void stampaOrganigramma() { stampa(3); }
    void stampaOrganicoQualifiche() { stampa(4); }
    void stampaListaStrumenti() { stampa(5); }
    void stampaListaTarature() { stampa(6); }
    void stampaListaInfoWPS() { stampa(7); }
    void stampaListaInfoWPQR() { stampa(8); }
    void stampaMagazzinoMatBase() { stampa(9); }
    void stampaMagazzinoMatApp() { stampa(10); }
    void stampaMagazzinoGas() { stampa(11); }

    ui::Finestra* pannelloSinistro = nullptr;
    ui::Finestra* pannelloDestro = nullptr;
    // The three left groups' frames, then "Report_sw".
    std::array<ui::Riquadro*, numeroGruppiScelta + 1> riquadri{};
    // In creation order: the three left print buttons, then the nine.
    std::array<ui::Pulsante*, numeroPulsantiReport> pulsanti{};
    // The person list, then the two period lists, and their labels.
    std::array<ui::ElencoDiscesa*, numeroGruppiScelta> elenchi{};
    std::array<ui::Etichetta*, numeroGruppiScelta> etichette{};

    // Hands a written report to the viewer; empty: the desktop's viewer.
    // Tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

private:
    void stampa(int indice);

    FinestraTotale* finestra;
    AvvisiRegistri::Ascolto ascoltoSaldatori_;
};
