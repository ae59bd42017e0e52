// Page 6: the job's NDT reports (upload, view and delete are the shared
// file operations of CommessaGUIFile.cpp) and the NDT register, one row per
// control other than the visual one. The edit row records one control on
// one chosen welded joint; the same method again replaces that joint's
// record, another is added. Delete removes the control of the selected row.

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "procedures/Controllo.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

namespace {

// The one key onTastoControlliCND acts on: it removes the selected control.
constexpr int tastoCanc = 46;

// Items keep the order of voci, and callers rely on it: the outcome lists are read by index.
ui::ElencoDiscesa* nuovaScelta(ui::Finestra* pannello, const std::vector<std::string>& voci) {
    auto* scelta = new ui::ElencoDiscesa(pannello);
    for (const std::string& voce : voci) scelta->aggiungi(voce);
    return scelta;
}

}  // namespace

// Needs a job already set, because the marks are read from commessa here without a test. The
// inspector list stays empty until a method is chosen, and the report lists until
// riempiPaginaControlliCND runs.
void CommessaGUI::creaPaginaControlliCND() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_CONTROLLI_CND);

    const RigaFile verbali =
        creaRigaFile(PANNELLO_CONTROLLI_CND, "VERB_CND", "verbCND", 860, &CommessaGUI::onCaricaVerbaleCND,
                     &CommessaGUI::onAggiungiVerbaleCND, &CommessaGUI::onTastoVerbaliCND);
    pulsanteCaricaVerbaleCND = verbali.carica;
    etichettaVerbaleCND = verbali.file;
    pulsanteAggiungiVerbaleCND = verbali.aggiungi;
    grigliaVerbaliCND = verbali.griglia;

    auto* titoloRegistro = new ui::Etichetta(pannello, lingua.traduci("Reg_CND_RICH_WPS"));
    // The marks are listed as the page is built: a mark added or renamed
    // later shows after the next rebuild.
    marcheSceltaCND.clear();
    // marcheSceltaCND and the drop-down are filled in the same order, so the selected index leads
    // straight to the mark, even when two marks share a name.
    std::vector<std::string> nomiMarche;
    for (unsigned m = 0; m < commessa->marche->dimensione(); ++m) {
        marcheSceltaCND.push_back(commessa->marche->elemento(static_cast<int>(m)));
        nomiMarche.push_back(marcheSceltaCND.back()->getNome());
    }
    sceltaMarcaCND = nuovaScelta(pannello, nomiMarche);
    sceltaMarcaCND->onSelezione([this] { onSceltaMarcaCND(); });
    sceltaGiuntoCND = new ui::ElencoDiscesa(pannello);
    sceltaGiuntoCND->onSelezione([this] { onSceltaGiuntoCND(); });
    casellaWpsCND = new ui::CasellaTesto(pannello);
    std::vector<std::string> metodi;
    // Types 1 to 5 are the range onRegistraControlloCND accepts. The list shows their codes, and
    // tipoControlloDaCodice turns the chosen text back into the number.
    for (int tipo = 1; tipo <= 5; ++tipo) metodi.push_back(codiceTipoControllo(tipo));
    sceltaMetodoCND = nuovaScelta(pannello, metodi);
    sceltaMetodoCND->onSelezione([this] { onSceltaMetodoCND(); });
    sceltaControlloreCND = new ui::ElencoDiscesa(pannello);
    casellaDataCND = new ui::CasellaTesto(pannello);
    // The positive outcome must stay first: onSceltaEsitoCND takes index 0 as positive and closes
    // the repair boxes.
    sceltaEsitoCND = nuovaScelta(pannello, {lingua.traduci("ESITO_POS_CND"), lingua.traduci("ESITO_NEG_CND")});
    sceltaEsitoCND->onSelezione([this] { onSceltaEsitoCND(); });
    casellaNotaCND = new ui::CasellaTesto(pannello);
    sceltaVerbaleCND = new ui::ElencoDiscesa(pannello);
    casellaDataRipCND = new ui::CasellaTesto(pannello);
    sceltaEsitoRipCND = nuovaScelta(pannello, {lingua.traduci("ESITO_r_POS_CND"), lingua.traduci("ESITO_r_NEG_CND")});
    sceltaVerbaleRipCND = new ui::ElencoDiscesa(pannello);
    pulsanteRegistraCND = new ui::Pulsante(pannello, "+");
    pulsanteRegistraCND->onClic([this] { onRegistraControlloCND(); });

    grigliaControlliCND = new ui::Griglia(pannello);
    grigliaControlliCND->impostaRigaIntera(true);
    grigliaControlliCND->impostaLineeGriglia(true);
    grigliaControlliCND->impostaSolaLettura(true);
    for (const char* colonna : {"NOME*", "wps_exc", "CND", "add_contrCND", "dataCND", "esitoCND", "noteCND",
                                "verbCND", "dataR", "esitoR", "verbRipCND"})
        grigliaControlliCND->aggiungiColonna(lingua.traduci(colonna), 75);
    // The handler gets the grid it was tied to as a parameter, so it does not depend on what the
    // member points to when a key arrives.
    ui::Griglia* controlli = grigliaControlliCND;
    grigliaControlliCND->onTasto([this, controlli](int codice) { return onTastoControlliCND(controlli, codice); });
    auto* suggerimentoRegistro = new ui::Etichetta(pannello, lingua.traduci("_*_CANC-eliminare"));

    // Mark and joint both serve the "NOME*" column, hence the suffixes that keep their keys apart.
    // "registro:+" is the key onRegistraControlloCND checks against the job's state.
    registra(PANNELLO_CONTROLLI_CND, {
        {"Reg_CND_RICH_WPS", titoloRegistro},
        {"NOME*:1", sceltaMarcaCND},
        {"NOME*:2", sceltaGiuntoCND},
        {"wps_exc", casellaWpsCND},
        {"CND", sceltaMetodoCND},
        {"add_contrCND", sceltaControlloreCND},
        {"dataCND", casellaDataCND},
        {"esitoCND", sceltaEsitoCND},
        {"noteCND", casellaNotaCND},
        {"verbCND", sceltaVerbaleCND},
        {"dataR", casellaDataRipCND},
        {"esitoR", sceltaEsitoRipCND},
        {"verbRipCND", sceltaVerbaleRipCND},
        {"registro:+", pulsanteRegistraCND},
        {"registro:griglia", grigliaControlliCND},
        {"_*_CANC-eliminare", suggerimentoRegistro},
    });
}

// Refills the page from the job and clears most of the edit row. It runs after each control
// recorded or removed, so that lists, rows and boxes agree again.
void CommessaGUI::riempiPaginaControlliCND() {
    if (!commessa || !grigliaControlliCND) return;
    const std::vector<std::string>& verbali = commessa->verbaliCND;
    sceltaVerbaleCND->svuota();
    sceltaVerbaleRipCND->svuota();
    if (etichettaVerbaleCND) etichettaVerbaleCND->impostaTesto("");
    grigliaVerbaliCND->svuota();
    // Grid and both drop-downs list the reports in the job's order, so a selected index is the
    // report's index in verbaliCND, and -1 stands for no report.
    for (std::size_t k = 0; k < verbali.size(); ++k) {
        const std::string numero = testoVerbale(static_cast<int>(k), verbali.size());
        grigliaVerbaliCND->aggiungiRiga({numero, verbali[k]});
        sceltaVerbaleRipCND->aggiungi(numero);
        sceltaVerbaleCND->aggiungi(numero);
    }

    // giuntoScelto needs both a mark and a joint, so after this nothing can be recorded until both
    // are chosen again.
    sceltaMarcaCND->seleziona(-1);
    sceltaGiuntoCND->seleziona(-1);
    casellaWpsCND->abilita(false);
    casellaWpsCND->impostaTesto("");
    sceltaMetodoCND->seleziona(-1);
    casellaDataCND->impostaTesto("");
    sceltaControlloreCND->seleziona(-1);
    sceltaEsitoCND->seleziona(-1);
    // A positive outcome chosen before may have closed these boxes; they are opened again for the
    // next control, and the call at the end then closes what the state forbids.
    casellaDataRipCND->abilita(true);
    sceltaEsitoRipCND->abilita(true);
    sceltaVerbaleCND->seleziona(-1);
    sceltaVerbaleRipCND->seleziona(-1);

    riempiRigheControlliCND();
    // Refilled after a report was added in any state: the edit row stays as
    // the state allows (the repair boxes closed on an archived job).
    abilitaPerStato(PANNELLO_CONTROLLI_CND);
}

// The one place where the register rows are drawn. righeCND must match the grid row for row,
// because the removal finds its control by the selected row's number.
void CommessaGUI::riempiRigheControlliCND() {
    righeCND = righeControlliCND(*commessa);
    std::vector<std::vector<std::string>> righe;
    righe.reserve(righeCND.size());
    for (const RigaControlloCND& riga : righeCND) righe.push_back(celleControlloCND(riga, commessa->verbaliCND.size()));
    mostraRighe(grigliaControlliCND, std::move(righe));
}

void CommessaGUI::onSceltaMarcaCND() {
    if (!sceltaMarcaCND) return;
    // Joints and WPS text are cleared before the index is tested, so a joint of the previous mark
    // cannot stay on offer when no valid mark is selected.
    sceltaGiuntoCND->svuota();
    giuntiSceltaCND.clear();
    casellaWpsCND->impostaTesto("");
    const int indice = sceltaMarcaCND->selezionato();
    if (indice < 0 || indice >= static_cast<int>(marcheSceltaCND.size())) return;
    const ListaGiunti& giunti = *marcheSceltaCND[static_cast<std::size_t>(indice)]->giunti;
    for (unsigned g = 0; g < giunti.dimensione(); ++g) {
        // Pointer and name are added together: item g of the drop-down is joint g of the mark.
        giuntiSceltaCND.push_back(giunti.elemento(static_cast<int>(g)));
        sceltaGiuntoCND->aggiungi(giuntiSceltaCND.back()->getNome());
    }
}

// The joint of the edit row: a mark chosen and one of its joints; null
// otherwise.
static Giunto* giuntoScelto(const ui::ElencoDiscesa* marca, const ui::ElencoDiscesa* giunto,
                            const std::vector<Giunto*>& giunti) {
    // The mark is tested too, because the joint list may still hold items after the mark has been
    // deselected. The upper bound guards against an index beyond the pointers held.
    const int indice = giunto->selezionato();
    if (marca->selezionato() < 0 || indice < 0 || indice >= static_cast<int>(giunti.size())) return nullptr;
    return giunti[static_cast<std::size_t>(indice)];
}

// Shows the WPS text of the chosen joint for reading only: the box is disabled and its text is not
// stored in the control.
void CommessaGUI::onSceltaGiuntoCND() {
    if (!sceltaGiuntoCND) return;
    if (const Giunto* giunto = giuntoScelto(sceltaMarcaCND, sceltaGiuntoCND, giuntiSceltaCND))
        casellaWpsCND->impostaTesto(testoWpsClasse(*giunto));
}

// The method decides which inspectors can be chosen, so the list is filled again at each choice.
// If the fill reports none, the user is warned at once rather than at "+".
void CommessaGUI::onSceltaMetodoCND() {
    if (!sceltaMetodoCND) return;
    // Read now: an inspector qualified since the page was built is offered.
    const int tipo = tipoControlloDaCodice(sceltaMetodoCND->testo());
    if (riempiControllori(sceltaControlloreCND, controlloriSceltaCND, tipo)) return;
    avvisaSenzaControllori(tipo);
    mostraMessaggi();
}

// A positive control has no repair, so the repair data are emptied as well as closed; otherwise
// values typed earlier would still be read and recorded by "+". An outcome not chosen (-1) leaves
// the boxes open.
void CommessaGUI::onSceltaEsitoCND() {
    if (!sceltaEsitoCND) return;
    const bool positivo = sceltaEsitoCND->selezionato() == 0;
    if (positivo) {
        sceltaEsitoRipCND->seleziona(-1);
        sceltaVerbaleRipCND->seleziona(-1);
        casellaDataRipCND->impostaTesto("");
    }
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{sceltaEsitoRipCND, casellaDataRipCND, sceltaVerbaleRipCND})
        w->abilita(!positivo);
}

// Checks the edit row, builds a control from it and records it on the chosen joint. On an error
// nothing is recorded and the boxes keep their content, apart from a refused date.
void CommessaGUI::onRegistraControlloCND() {
    if (!commessa || !grigliaControlliCND || !consentitoDalloStato(PANNELLO_CONTROLLI_CND, "registro:+")) return;
    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    // The row enters a new control: a refused date empties its box.
    const DataLetta data = leggiCasellaData(*casellaDataCND, -1, totale);
    // Both dates are read before either result is tested, so one press deals with two wrong dates.
    const DataLetta riparazione = leggiCasellaData(*casellaDataRipCND, -1, totale);
    if (data.esito == EsitoData::rifiutata || riparazione.esito == EsitoData::rifiutata) return mostraMessaggi();
    Giunto* giunto = giuntoScelto(sceltaMarcaCND, sceltaGiuntoCND, giuntiSceltaCND);
    const std::time_t dataControllo = data.data;
    const int tipo = tipoControlloDaCodice(sceltaMetodoCND->testo());

    // The order matters: the null test comes first because the next two tests read the joint, and
    // the date is compared only for a joint already welded. Only the first failing test queues its
    // error, so a missing joint hides a missing method.
    if (giunto == nullptr)
        accodaErroreRegistro(lingua.traduci("NON_ESISTE_GS"));
    else if (!giunto->saldato)
        accodaErroreRegistro(lingua.traduci("GS_SCELTO_NON_REGISTR_NON_POS_INSER"));
    else if (controlloPrimaDellaSaldatura(dataControllo, *giunto))
        accodaErroreRegistro(lingua.traduci("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO"));
    else if (tipo < 1 || tipo > 5)
        accodaErroreRegistro(lingua.traduci("Dati non completi per registrazione"));
    else {
        Controllo controllo;
        controllo.tipoControllo = tipo;
        controllo.controllore = personaScelta(sceltaControlloreCND, controlloriSceltaCND);
        // The outcome is kept as the text shown in the list, not as an index; the same holds for
        // the repair outcome below.
        controllo.esito = sceltaEsitoCND->testo();
        controllo.dataControllo = dataControllo;
        controllo.note = casellaNotaCND->testo();
        // With no report selected this is -1, and the control is recorded all the same.
        controllo.indiceVerbale = sceltaVerbaleCND->selezionato();
        controllo.esitoRiparazione = sceltaEsitoRipCND->testo();
        controllo.dataRiparazione = riparazione.data;
        controllo.indiceVerbaleRiparazione = sceltaVerbaleRipCND->selezionato();
        // The joint is the job's own object, reached by pointer, so the change is in the job at
        // once and only the saved flag has to follow.
        registraControllo(*giunto, controllo);
        commessa->salvata = false;
        // Only a successful record clears the edit row, which makes it ready for the next control.
        riempiPaginaControlliCND();
    }
    // Reached by success and failure alike, to show whatever was queued above.
    mostraMessaggi();
}

// Removes the control of the selected row without asking first. Returns true whenever the key was
// handled, even if no row was selected.
bool CommessaGUI::onTastoControlliCND(ui::Griglia* griglia, int codice) {
    if (!commessa || griglia == nullptr) return false;
    if (!registroModificabile()) return false;
    if (codice != tastoCanc) return false;
    const int riga = griglia->rigaSelezionata();
    // With no selection the row is -1 and is skipped; the upper bound keeps the index inside
    // righeCND.
    if (riga >= 0 && riga < static_cast<int>(righeCND.size())) {
        // A copy, not a reference: the refill below assigns righeCND anew, and a reference into it
        // would be left dangling.
        const RigaControlloCND scelta = righeCND[static_cast<std::size_t>(riga)];
        // The job is marked unsaved and the page redrawn only if a control was really removed, so
        // a failed removal leaves the edit row alone.
        if (rimuoviControllo(*scelta.giunto, scelta.controllo)) {
            commessa->salvata = false;
            riempiPaginaControlliCND();
        }
    }
    mostraMessaggi();
    return true;
}
