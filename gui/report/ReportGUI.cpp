/*
 * Builds the report page's widgets and turns a click into a printed report. A refresh runs in a
 * fixed order: new panels, then the controls on them, then their positions, which need the
 * controls to exist. One button index ties everything together: it picks the caption, the report,
 * the slot in the arrays and, for the left groups, the list whose text is the choice. Between
 * refreshes only the welder list changes, when the employee register gives notice.
 */
#include "gui/report/ReportGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/report/stampaReportGenerale.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"

namespace {

// Without a language manager the key itself is shown, so the page can be built before one exists.
std::string traduci(const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

// The list filled anew with `voci`; the text chosen before stays chosen,
// the first item (every welder) once it is no longer offered.
void rinnovaVoci(ui::ElencoDiscesa* elenco, const std::vector<std::string>& voci) {
    // Read before the list is emptied, as the choice is carried over by its text.
    const std::string scelto = elenco->testo();
    elenco->svuota();
    int voce = 0;
    for (const std::string& testo : voci) {
        const int i = elenco->aggiungi(testo);
        // The first match after item 0 wins, so a welder listed twice is chosen at the earlier
        // place: all, A, B, A with A chosen gives 1. No match leaves 0.
        if (voce == 0 && i > 0 && testo == scelto) voce = i;
    }
    elenco->seleziona(voci.empty() ? -1 : voce);
}

// One title more than there are groups: the last is for the right panel's frame.
const char* const titoliGruppi[numeroGruppiScelta + 1] = {
    "Uso_Patentini_Biennale", "Scadenze Qualifiche del Periodo", "Scadenze Tarature del Periodo", "Report_sw"};
const char* const chiaviEtichette[numeroGruppiScelta] = {"Report_per", "Periodo", "Periodo"};

}  // namespace

ReportGUI::ReportGUI(FinestraTotale* finestra)
    : ui::Finestra(finestra, ui::Finestra::Tipo::Pannello), finestra(finestra) {
    pannelloSinistro = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannelloDestro = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    if (totale == nullptr) return;
    // A chart save writes the employees with it, and their notice comes
    // first: the chart's own notice would fill the list a second time.
    ascoltoSaldatori_ = totale->avvisiRegistri.ascolta({TipoRegistro::dipendenti}, [this](TipoRegistro) {
        // The list is null until the first aggiorna, which reads the welders itself. The callback
        // captures this, so it must not outlive the page.
        if (elenchi[0] != nullptr) rinnovaVoci(elenchi[0], elencoPersoneReport(totale));
    });
}

void ReportGUI::aggiorna() {
    const ui::Rettangolo client = rettangoloClient();
    // Looping over the addresses of the members lets the new panels replace the old ones in place.
    // The widget arrays still point to the old panels' controls until creaControlli overwrites
    // them.
    for (ui::Finestra** pannello : {&pannelloSinistro, &pannelloDestro}) {
        if (*pannello) (*pannello)->chiudi();
        *pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    }
    pannelloSinistro->posiziona(pannelloSinistroReport(client.larghezza, client.altezza));
    pannelloDestro->posiziona(pannelloDestroReport(client.larghezza, client.altezza));
    pannelloSinistro->mostra();
    pannelloDestro->mostra();
    creaControlli();
    disponiControlli();
}

void ReportGUI::creaControlli() {
    const ui::Font* testo = finestra ? &finestra->fontNormale : nullptr;
    const ui::Font* bottoni = finestra ? &finestra->fontMedio : nullptr;
    // The click handler keeps its own copy of the index, since it runs long after the loop
    // variable is gone.
    auto pulsante = [&](ui::Finestra* pannello, int indice) {
        ui::Pulsante* p = new ui::Pulsante(pannello, traduci(pulsanteReport(indice).chiave));
        if (bottoni) p->impostaFont(*bottoni);
        p->onClic([this, indice] { stampa(indice); });
        pulsanti[static_cast<std::size_t>(indice)] = p;
    };

    const std::vector<std::string> persone = elencoPersoneReport(totale);
    const std::vector<std::string> periodi = elencoPeriodiReport(totale);
    for (int g = 0; g < numeroGruppiScelta; ++g) {
        const std::size_t i = static_cast<std::size_t>(g);
        riquadri[i] = new ui::Riquadro(pannelloSinistro, traduci(titoliGruppi[g]));
        etichette[i] = new ui::Etichetta(pannelloSinistro, traduci(chiaviEtichette[g]) + ":");
        ui::ElencoDiscesa* elenco = new ui::ElencoDiscesa(pannelloSinistro);
        // Group 0 chooses a person, the other two a period.
        for (const std::string& voce : g == 0 ? persone : periodi) elenco->aggiungi(voce);
        // A print pressed at once runs for every welder, or for one month,
        // not for an empty choice.
        elenco->seleziona(0);
        elenchi[i] = elenco;
        if (testo) {
            riquadri[i]->impostaFont(*testo);
            etichette[i]->impostaFont(*testo);
            elenco->impostaFont(*testo);
        }
        pulsante(pannelloSinistro, g);
    }

    riquadri[numeroGruppiScelta] = new ui::Riquadro(pannelloDestro, traduci(titoliGruppi[numeroGruppiScelta]));
    if (testo) riquadri[numeroGruppiScelta]->impostaFont(*testo);
    // Indices from 3 up to 11 go to the right panel, after the three left buttons made in the
    // loop.
    for (int indice = numeroGruppiScelta; indice < numeroPulsantiReport; ++indice) pulsante(pannelloDestro, indice);
}

void ReportGUI::disponiControlli() {
    // The layout is reckoned from the panels' client sizes, so they must be positioned before this
    // runs.
    const DisposizioneReport d = disponiReport(pannelloSinistro->rettangoloClient(), pannelloDestro->rettangoloClient());
    for (std::size_t g = 0; g < d.gruppi.size(); ++g) {
        riquadri[g]->posiziona(d.gruppi[g].riquadro);
        etichette[g]->posiziona(d.gruppi[g].etichetta);
        elenchi[g]->posiziona(d.gruppi[g].elenco);
        pulsanti[g]->posiziona(d.gruppi[g].pulsante);
    }
    riquadri[numeroGruppiScelta]->posiziona(d.riquadroDestro);
    // The layout counts the right buttons from 0, the array after the left ones: i = 0 is
    // pulsanti[3].
    for (std::size_t i = 0; i < d.pulsantiDestri.size(); ++i)
        pulsanti[numeroGruppiScelta + i]->posiziona(d.pulsantiDestri[i]);
}

void ReportGUI::stampa(int indice) {
    // Only the left buttons have a list; the bound on the index keeps the others from reading past
    // the end of elenchi.
    const std::string scelta =
        indice < numeroGruppiScelta && elenchi[static_cast<std::size_t>(indice)]
            ? elenchi[static_cast<std::size_t>(indice)]->testo()
            : std::string();
    // The kind and the generator come from the same index, so the file's kind and its content
    // match.
    stampaReportGenerale(pulsanteReport(indice).tipo, "", generatorePulsanteReport(indice, scelta), apriFile);
}
