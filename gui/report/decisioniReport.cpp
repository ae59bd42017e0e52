/*
 * Holds the report page's choices and geometry apart from its widgets. A button's index leads
 * through one table to its caption and report kind, and through a switch to the function that
 * fills the report. The list items built here come back as the choice text when a left button is
 * pressed, so their wording is part of the data. The layout functions split the page into two
 * panels and then place the widgets inside each.
 */
#include "gui/report/decisioniReport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "personnel/Dipendente.h"
#include "personnel/Organigramma.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "reports/reportGenerale.h"

namespace {

// The order is the button index: the first three must match the cases in generatorePulsanteReport,
// and the page puts the rest on its right panel.
const PulsanteReport pulsanti[numeroPulsantiReport] = {
    {"BTN_STAMPA", "qualificheBiennio"},
    {"BTN_STAMPA", "scadenzeQualifichePeriodo"},
    {"BTN_STAMPA", "scadenzeTaraturePeriodo"},
    {"BTN_ORGAN", "organigramma"},
    {"BTN_ORGAN_QUALIF", "organicoQualifiche"},
    {"BTN_LISTA_STRUM", "listaStrumenti"},
    {"BTN_LISTA_Tarature", "listaTarature"},
    {"BTN_LISTA_WPS", "listaInfoWPS"},
    {"BTN_LISTA_WPQR", "listaInfoWPQR"},
    {"BTN_Magazzino_matBase", "magazzinoMatBase"},
    {"BTN_Magazzino_matApp", "magazzinoMatApp"},
    {"BTN_Magazzino_gas", "magazzinoGas"},
};

std::string traduci(classTotale* totale, const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

}  // namespace

// The index is not checked: it must lie between 0 and 11.
const PulsanteReport& pulsanteReport(int indice) { return pulsanti[indice]; }

GeneratoreReportGenerale generatorePulsanteReport(int indice, const std::string& scelta) {
    switch (indice) {
    // The choice is captured by copy, so the generator can run after the caller's string is gone.
    case 0: return [scelta](reportGenerale& r) { return r.creaQualificheBiennio(scelta); };
    case 1: return [scelta](reportGenerale& r) { return r.creaScadenzeQualifichePeriodo(scelta); };
    case 2: return [scelta](reportGenerale& r) { return r.creaScadenzeTaraturePeriodo(scelta); };
    default:
        // Tested before the table is indexed; the buttons from 3 on are then found by their kind,
        // and scelta is ignored.
        if (indice < 0 || indice >= numeroPulsantiReport) return {};
        return generatoreReportGenerale(pulsanti[indice].tipo);
    }
}

std::vector<std::string> elencoPersoneReport(classTotale* totale) {
    // Without a chart the list still has this item, so selecting the first one works.
    std::vector<std::string> voci = {traduci(totale, "TUTTI")};
    if (totale && totale->organigramma)
        for (const Dipendente* d : totale->organigramma->getSaldatori()) voci.push_back(d->getNomeVisualizzato());
    return voci;
}

std::vector<std::string> elencoPeriodiReport(classTotale* totale) {
    // A translation must keep the number in the first two characters: the
    // reports read the months there.
    return {traduci(totale, "1  mese"), traduci(totale, "2  mesi"), traduci(totale, "6  mesi"),
            traduci(totale, "12 mesi")};
}

DisposizioneReport disponiReport(const ui::Rettangolo& sinistro, const ui::Rettangolo& destro) {
    DisposizioneReport d;
    // Both panels' widgets lie in panel coordinates.
    ui::PosizionatoreRighe righe({0, 0, sinistro.larghezza, sinistro.altezza}, 5, 5);
    for (int g = 0; g < numeroGruppiScelta; ++g) {
        DisposizioneReport::Gruppo& gruppo = d.gruppi[static_cast<std::size_t>(g)];
        // The frame counts one short row and encloses the row below.
        gruppo.riquadro = righe.piazza(450, 30);
        // With no wrapping, a group takes 30 + 5 + 20 + 5 + 40 + 5 = 105 down to the next one; a
        // frame of 100 leaves 5 between them.
        gruppo.riquadro.altezza = 100;
        righe.nuovaRiga();
        righe.piazza(20, 20);
        gruppo.etichetta = righe.piazza(100, 20);
        gruppo.elenco = righe.piazza(150, 20);
        // Set after placing, so the open height does not push the next row down.
        gruppo.elenco.altezza = 200;
        gruppo.pulsante = righe.piazza(120, 20);
        righe.nuovaRiga();
        if (g < numeroGruppiScelta - 1) {
            righe.piazza(450, 40);
            righe.nuovaRiga();
        }
    }

    ui::PosizionatoreRighe colonna({0, 0, destro.larghezza, destro.altezza}, 5, 10);
    d.riquadroDestro = colonna.piazza(400, 25);
    // Moves only the frame; the button rows follow from the cell as placed.
    d.riquadroDestro.y -= 5;
    d.riquadroDestro.altezza = 310;
    colonna.nuovaRiga();
    for (ui::Rettangolo& pulsante : d.pulsantiDestri) {
        // An empty cell that indents the button.
        colonna.piazza(100, 20);
        pulsante = colonna.piazza(200, 20);
        colonna.nuovaRiga();
    }
    return d;
}

ui::Rettangolo pannelloSinistroReport(int larghezza, int altezza) {
    return {0, 0, static_cast<int>(0.55 * larghezza), altezza};
}

ui::Rettangolo pannelloDestroReport(int larghezza, int altezza) {
    // Each product is cut off by itself, so a pixel can stay uncovered: at width 801 the left
    // panel is 440 wide, the right one starts at 440 and is 360 wide.
    return {static_cast<int>((1 - 0.45) * larghezza), 0, static_cast<int>(0.45 * larghezza), altezza};
}
