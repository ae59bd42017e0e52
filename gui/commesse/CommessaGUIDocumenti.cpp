#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "jobs/Commessa.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

// Page 1, the job's documents: the file to attach, its type, the list.
void CommessaGUI::creaPaginaDocumenti() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_DOCUMENTI);
    const ui::Font& font = finestraTotale->fontNormale;

    pulsanteCaricaDocumento = new ui::Pulsante(pannello, lingua.traduci("CARICA"));
    pulsanteCaricaDocumento->onClic([this] { onCaricaDocumento(); });
    etichettaDocumento = new ui::Etichetta(pannello);
    etichettaDocumento->impostaBordo(true);
    sceltaTipoDocumento = new ui::ElencoDiscesa(pannello);
    for (int tipo = 0; tipo <= 3; ++tipo) sceltaTipoDocumento->aggiungi(commessa->getNomeTipoDocumento(tipo));
    pulsanteAggiungiDocumento = new ui::Pulsante(pannello, "+");
    pulsanteAggiungiDocumento->onClic([this] { onAggiungiDocumento(); });

    grigliaDocumenti = new ui::Griglia(pannello);
    grigliaDocumenti->impostaRigaIntera(true);
    grigliaDocumenti->impostaLineeGriglia(true);
    grigliaDocumenti->impostaSolaLettura(true);
    grigliaDocumenti->aggiungiColonna(lingua.traduci("DOCUMENTI"), 265);
    grigliaDocumenti->aggiungiColonna(lingua.traduci("TIPO"), 165);
    ui::Griglia* griglia = grigliaDocumenti;
    grigliaDocumenti->onTasto([this, griglia](int codice) { return onTastoDocumenti(griglia, codice); });
    auto* suggerimento = new ui::Etichetta(pannello, lingua.traduci("_*_CANC-canc,v-vediDOC"));

    registra(PANNELLO_DOCUMENTI, "CARICA", pulsanteCaricaDocumento);
    registra(PANNELLO_DOCUMENTI, "file", etichettaDocumento);
    registra(PANNELLO_DOCUMENTI, "TIPO", sceltaTipoDocumento);
    registra(PANNELLO_DOCUMENTI, "+", pulsanteAggiungiDocumento);
    registra(PANNELLO_DOCUMENTI, "griglia", grigliaDocumenti);
    registra(PANNELLO_DOCUMENTI, "_*_CANC-canc,v-vediDOC", suggerimento);
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{pulsanteCaricaDocumento, etichettaDocumento,
                                                            sceltaTipoDocumento, pulsanteAggiungiDocumento,
                                                            grigliaDocumenti, suggerimento})
        w->impostaFont(font);
}

void CommessaGUI::riempiPaginaDocumenti() {
    if (!commessa || !grigliaDocumenti) return;
    etichettaDocumento->impostaTesto("");
    grigliaDocumenti->svuota();
    const std::vector<std::string>& nomi = commessa->documentiScansionati;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        const int tipo = i < commessa->tipiDocumento.size() ? commessa->tipiDocumento[i] : -1;
        grigliaDocumenti->aggiungiRiga({nomi[i], commessa->getNomeTipoDocumento(tipo)});
    }
}
