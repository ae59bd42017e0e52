#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "jobs/Commessa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

// Page 1, the job's non-conformities: listed here, opened in the NC editor.
void CommessaGUI::creaPaginaNC() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_NC);
    const ui::Font& font = finestraTotale->fontNormale;

    auto* titolo = new ui::Etichetta(pannello, lingua.traduci("nonConformita"));
    grigliaNC = new ui::Griglia(pannello);
    grigliaNC->impostaRigaIntera(true);
    grigliaNC->impostaLineeGriglia(true);
    grigliaNC->impostaSolaLettura(true);
    grigliaNC->aggiungiColonna(lingua.traduci("numero_nc"), 100);
    grigliaNC->aggiungiColonna(lingua.traduci("causale_nc"), 100);
    ui::Griglia* griglia = grigliaNC;
    grigliaNC->onTasto([this, griglia](int codice) { return onTastoNC(griglia, codice); });
    auto* suggerimento = new ui::Etichetta(pannello, lingua.traduci("_*_V_per_visualiz"));
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{titolo, grigliaNC, suggerimento}) w->impostaFont(font);

    registra(PANNELLO_NC, "nonConformita", titolo);
    registra(PANNELLO_NC, "griglia", grigliaNC);
    registra(PANNELLO_NC, "_*_V_per_visualiz", suggerimento);
}

void CommessaGUI::riempiPaginaNC() {
    if (!commessa || !grigliaNC) return;
    grigliaNC->svuota();
    idNCRighe.clear();
    for (const auto& nc : commessa->getNC()) {
        grigliaNC->aggiungiRiga({nc->getNumero(), nc->getTipoTesto()});
        idNCRighe.push_back(nc->getId());
    }
    if (pulsanteReportNC) pulsanteReportNC->abilita(!idNCRighe.empty());
}

bool CommessaGUI::onTastoNC(ui::Griglia* griglia, int codice) {
    if (codice != 86) {
        mostraMessaggi();
        return false;
    }
    const int riga = griglia ? griglia->rigaSelezionata() : -1;
    if (riga < 0 || riga >= static_cast<int>(idNCRighe.size())) return true;
    // The row's NC by its Id: the job's list may have changed since the fill.
    const std::string id = idNCRighe[static_cast<std::size_t>(riga)];
    classTotale& totale = *finestraTotale->getTotale();
    std::unique_ptr<NC> nc;
    if (totale.listaNC) {
        const int anno = totale.listaNC->trovaAnno(id.substr(0, 4));
        const int i = anno >= 0 ? totale.listaNC->trovaId(id, anno) : -1;
        if (i >= 0) nc = totale.listaNC->caricaNC(anno, i);
    }
    if (!nc) {
        totale.gestoreMessaggi->aggiungiMessaggio(totale.gestoreLingua->traduci("NC_NON_TROVATA") + " " + id,
                                                  totale.gestoreLingua->traduci("ERRORE"), gestoreMessaggi::ERRORE);
        mostraMessaggi();
        return true;
    }
    finestraTotale->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    if (RegistrazioneSistemaGUI* registri = finestraTotale->registrazioneSistemaGUI) {
        registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
        if (registri->listaNCGUI) registri->listaNCGUI->apriNCId(id);
    }
    return true;
}
