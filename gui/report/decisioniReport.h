#pragma once
// What the report page decides, as plain functions a test calls without a
// window: the items of its three drop-down lists, where each widget lies for
// the size of its two panels, and which report each of its twelve buttons
// runs with which text.

#include "gui/report/stampaReportGenerale.h"
#include "platform/ui/Geometria.h"

#include <array>
#include <string>
#include <vector>

class classTotale;

// The twelve buttons in the order the page creates them: the print buttons
// of the three left groups (biennial use, qualification deadlines,
// instrument deadlines), then the nine of the right group.
constexpr int numeroPulsantiReport = 12;
constexpr int numeroGruppiScelta = 3;

struct PulsanteReport {
    const char* chiave;  // the caption's key
    const char* tipo;    // the report kind of its file
};
const PulsanteReport& pulsanteReport(int indice);

// The report a button runs. For the three left buttons `scelta` is the text
// of the group's list (a person, a period item); the others take none. An
// index out of range gives no generator.
GeneratoreReportGenerale generatorePulsanteReport(int indice, const std::string& scelta);

// The person list: the text of "TUTTI", then the display name of every
// welder of the chart in chart order, one who holds two welder functions
// twice.
std::vector<std::string> elencoPersoneReport(classTotale* totale);
// A period list: "1  mese", "2  mesi", "6  mesi", "12 mesi", translated.
std::vector<std::string> elencoPeriodiReport(classTotale* totale);

// Where the widgets lie in their panels for panels of these widths, by the
// page's flow rule (a narrow panel wraps its rows).
struct DisposizioneReport {
    // Per left group: frame, label, list (with its open height), button.
    struct Gruppo {
        ui::Rettangolo riquadro, etichetta, elenco, pulsante;
    };
    std::array<Gruppo, numeroGruppiScelta> gruppi;
    ui::Rettangolo riquadroDestro;
    std::array<ui::Rettangolo, numeroPulsantiReport - numeroGruppiScelta> pulsantiDestri;
};
DisposizioneReport disponiReport(const ui::Rettangolo& sinistro, const ui::Rettangolo& destro);

// The two panels of a page of that client size: the left 55 % and the right
// 45 % of the width, the products truncated.
ui::Rettangolo pannelloSinistroReport(int larghezza, int altezza);
ui::Rettangolo pannelloDestroReport(int larghezza, int altezza);
