#pragma once
// The forms page: for the management review, the internal audits and the
// customer satisfaction, a dated copy of the area's template made on
// request, and the list of the copies made so far.

#include "platform/ui/Finestra.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class Riquadro;
class Pulsante;
class Etichetta;
class CasellaTesto;
class Griglia;
}  // namespace ui

// One of the three areas, paths relative to the Moduli folder.
struct AreaModuli {
    const char* cartella;       // "RiesameDirezione"
    const char* chiaveCornice;  // "RIESAME DIREZIONE"
    const char* modello;        // "riesameDirezione_modulo.doc"
    const char* prefisso;       // "RiesameDirezione/riesameDirezione_"
};
constexpr int numeroAreeModuli = 3;
const AreaModuli& areaModuli(int area);

// What a click on an area's button comes to: the message key of the refusal
// ("" when the copy may go ahead) and the copy's full path.
struct EsitoModulo {
    std::string chiaveErrore;
    std::string destinazione;
};
// Checks in the order the user hears of them: a date that is no real
// calendar day (31/4/2024 included) or cannot become a calendar time, then
// a missing template. The copy itself may still find the target taken.
EsitoModulo preparaModulo(const std::string& cartellaModuli, int area, const std::string& data);

// The names of the "doc" files directly inside the area's folder, in
// listing order; subfolders are not entered (their forms could not be
// opened from the list).
std::vector<std::string> elencoModuli(const std::string& cartellaModuli, int area);

class ModuliGUI : public ui::Finestra {
public:
    explicit ModuliGUI(ui::Finestra* genitore);

    void aggiorna();
    void creaWidget();
    void dimensiona();
    void aggiornaElenchi();

    void onCreaRiesameDirezione() { creaModulo(0); }
    void onCreaAuditInterno() { creaModulo(1); }
    void onCreaSoddisfazioneCliente() { creaModulo(2); }
    void onApriRiesameDirezione() { apriModulo(0); }
    void onApriAuditInterno() { apriModulo(1); }
    void onApriSoddisfazioneCliente() { apriModulo(2); }

    ui::Finestra* finestreArea[numeroAreeModuli] = {};
    ui::Riquadro* cornici[numeroAreeModuli] = {};
    ui::Pulsante* pulsantiCrea[numeroAreeModuli] = {};
    ui::Etichetta* etichetteData[numeroAreeModuli] = {};
    ui::CasellaTesto* caselleData[numeroAreeModuli] = {};
    ui::Griglia* elenchi[numeroAreeModuli] = {};

    // Hands a document to the desktop; tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

private:
    void creaModulo(int area);
    void apriModulo(int area);
};
