// Page 5, the visual-control register: every joint with its visual control.
// Delete on the grid prepares the selected welded joints (the others are
// named and left out) and presets the edit row from a single one; "+"
// writes one visual-control record into each prepared joint. The page also
// carries the row of the compiled control register.

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "procedures/Controllo.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

#include <algorithm>

namespace {

// Key code the grid hands to onTastoControlliVT for the Delete key; any other code is left to the
// grid.
constexpr int tastoCanc = 46;
// The same type number fills the inspector choice, gives the text of the type box and marks the
// record written by "+", so all three stay in step.
constexpr int tipoVisivo = 0;

// The item whose text is the stored result; the choice stays as it is for a
// text of another language.
void selezionaEsito(ui::ElencoDiscesa* scelta, const std::string& esito) {
    // The first equal text wins and ends the search. With two items and a stored text equal to the
    // second, i = 1 is selected; an empty or unknown text matches nothing.
    for (int i = 0; i < scelta->numeroVoci(); ++i)
        if (scelta->testoVoce(i) == esito) return scelta->seleziona(i);
}

}  // namespace

// Builds the widgets once and keeps them in members that the other methods of the page read and
// write. Nothing here touches the job; riempiPaginaControlliVT puts the contents in.
void CommessaGUI::creaPaginaControlliVT() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_CONTROLLI_VT);

    auto* titolo = new ui::Etichetta(pannello, lingua.traduci("Reg_VT_OBL_100%"));
    casellaGiuntoVT = new ui::CasellaTesto(pannello);
    casellaWpsVT = new ui::CasellaTesto(pannello);
    casellaTipoVT = new ui::CasellaTesto(pannello);
    sceltaControlloreVT = new ui::ElencoDiscesa(pannello);
    // The list and controlloriSceltaVT are filled together and must stay paired: personaScelta
    // later finds the inspector through both when "+" is pressed.
    riempiControllori(sceltaControlloreVT, controlloriSceltaVT, tipoVisivo);
    casellaDataVT = new ui::CasellaTesto(pannello);
    sceltaEsitoVT = new ui::ElencoDiscesa(pannello);
    // The order of these two items matters: onSceltaEsitoVT takes index 0 as the positive outcome.
    sceltaEsitoVT->aggiungi(lingua.traduci("ESITO_POS_VT"));
    sceltaEsitoVT->aggiungi(lingua.traduci("ESITO_NEG_VT"));
    sceltaEsitoVT->onSelezione([this] { onSceltaEsitoVT(); });
    casellaNotaVT = new ui::CasellaTesto(pannello);
    casellaDataRipVT = new ui::CasellaTesto(pannello);
    sceltaEsitoRipVT = new ui::ElencoDiscesa(pannello);
    sceltaEsitoRipVT->aggiungi(lingua.traduci("ESITO_r_POS_VT"));
    sceltaEsitoRipVT->aggiungi(lingua.traduci("ESITO_r_NEG_VT"));
    pulsanteRegistraVT = new ui::Pulsante(pannello, "+");
    pulsanteRegistraVT->onClic([this] { onRegistraControlliVT(); });

    grigliaControlliVT = new ui::Griglia(pannello);
    grigliaControlliVT->impostaRigaIntera(true);
    grigliaControlliVT->impostaLineeGriglia(true);
    grigliaControlliVT->impostaSolaLettura(true);
    // Several rows may be marked, so that one Delete prepares many joints and one "+" writes them
    // all.
    grigliaControlliVT->impostaSelezioneMultipla(true);
    // The nine headings follow the order of the edit row and use the same keys under which its
    // widgets are registered below.
    for (const char* colonna : {"NOME*", "wps_exc", "VT", "add_contrVT", "dataVT", "esitoVT", "noteVT", "dataR",
                                "esitoR"})
        grigliaControlliVT->aggiungiColonna(lingua.traduci(colonna), 80);
    ui::Griglia* griglia = grigliaControlliVT;
    grigliaControlliVT->onTasto([this, griglia](int codice) { return onTastoControlliVT(griglia, codice); });
    auto* suggerimento = new ui::Etichetta(pannello, lingua.traduci("_*_CANC-modificare piu righe"));

    // The keys are more than labels: onRegistraControlliVT asks the state check about
    // "registro:+", so a key renamed here has to be renamed there too.
    registra(PANNELLO_CONTROLLI_VT, {
        {"Reg_VT_OBL_100%", titolo},
        {"NOME*", casellaGiuntoVT},
        {"wps_exc", casellaWpsVT},
        {"VT", casellaTipoVT},
        {"add_contrVT", sceltaControlloreVT},
        {"dataVT", casellaDataVT},
        {"esitoVT", sceltaEsitoVT},
        {"noteVT", casellaNotaVT},
        {"dataR", casellaDataRipVT},
        {"esitoR", sceltaEsitoRipVT},
        {"registro:+", pulsanteRegistraVT},
        {"registro:griglia", grigliaControlliVT},
        {"_*_CANC-modificare piu righe", suggerimento},
    });

    // The two handlers work on the NDT register described by registroCND. The row registers its
    // own widgets, so only the pointers are kept here; riempiRigheControlliVT writes the file name
    // into the label.
    const RigaRegistro registro = creaRigaRegistro(PANNELLO_CONTROLLI_VT, "CARICA_QUI_REG_CND_COMPILATO",
                                                   &CommessaGUI::onCaricaRegistroCND, &CommessaGUI::onVediRegistroCND);
    pulsanteCaricaRegCND = registro.carica;
    etichettaRegCND = registro.file;
    pulsanteVediRegCND = registro.vedi;
}

// Brings the edit row back to its unprepared state and reloads the grid. It runs after each
// successful "+" and after a new compiled register is loaded, but it leaves selezioneControlliVT
// alone: the caller has to empty that.
void CommessaGUI::riempiPaginaControlliVT() {
    if (!commessa || !grigliaControlliVT) return;
    // These three only show what belongs to the prepared joints, so they stay disabled and are
    // written by code alone.
    for (ui::CasellaTesto* casella : {casellaGiuntoVT, casellaWpsVT, casellaTipoVT}) {
        casella->abilita(false);
        casella->impostaTesto("");
    }
    casellaDataVT->impostaTesto("");
    sceltaControlloreVT->seleziona(-1);
    sceltaEsitoVT->seleziona(-1);
    // A positive outcome chosen earlier may have disabled the repair fields; with no outcome
    // selected they have to be open again.
    casellaDataRipVT->abilita(true);
    sceltaEsitoRipVT->abilita(true);
    riempiRigheControlliVT();
}

// Rebuilds giuntiRigheVT and the grid rows from the same list, in the same order, so that row n is
// joint n. Delete turns selected rows into joints through that match, so neither may be refreshed
// alone. The callers have already checked that a job is open.
void CommessaGUI::riempiRigheControlliVT() {
    giuntiRigheVT = giuntiDellaCommessa(*commessa);
    std::vector<std::vector<std::string>> righe;
    righe.reserve(giuntiRigheVT.size());
    for (const Giunto* giunto : giuntiRigheVT) righe.push_back(rigaControlloVT(*giunto));
    mostraRighe(grigliaControlliVT, std::move(righe));

    if (etichettaRegCND) etichettaRegCND->impostaTesto(commessa->percorsoRegCND);
}

// Refreshes the rows without losing a preparation in progress. The rows come first because the
// prepared joints are then checked against the new giuntiRigheVT.
void CommessaGUI::paginaControlliVTMostrata() {
    if (!commessa || !grigliaControlliVT) return;
    // The plan may have renamed joints or changed their WPS meanwhile, and
    // the welded-joint register their dates.
    riempiRigheControlliVT();
    // Noted before the filter, to tell a preparation that has just become empty from one that
    // never existed. With three joints prepared and none left the whole page is reset; with none
    // before, the edit row is not touched.
    const bool preparati = !selezioneControlliVT.empty();
    selezioneControlliVT = separaSaldati(ancoraNellaCommessa(selezioneControlliVT, giuntiRigheVT)).saldati;
    if (preparati && selezioneControlliVT.empty()) return riempiPaginaControlliVT();
    if (!preparati) return;
    // What the user chose and typed in the edit row stays for "+"; what it
    // shows of the joint follows the joint.
    casellaGiuntoVT->impostaTesto(
        testoScelti(selezioneControlliVT, finestraTotale->getTotale()->gestoreLingua->traduci("GS_SCELTI")));
    // A single WPS can be shown only for a single joint. If two were prepared and one has dropped
    // out, the box now takes the WPS of the one left.
    if (selezioneControlliVT.size() == 1) casellaWpsVT->impostaTesto(testoWpsClasse(*selezioneControlliVT.front()));
}

// Opens or closes the repair fields according to the outcome: index 0 closes them, while 1
// (negative) and -1 (none chosen) leave them open.
void CommessaGUI::onSceltaEsitoVT() {
    if (!sceltaEsitoVT) return;
    const bool positivo = sceltaEsitoVT->selezionato() == 0;
    // The fields are emptied as well as disabled, because "+" reads them whether they are enabled
    // or not and would otherwise store a repair next to a positive outcome.
    if (positivo) {
        casellaDataRipVT->impostaTesto("");
        sceltaEsitoRipVT->seleziona(-1);
    }
    casellaDataRipVT->abilita(!positivo);
    sceltaEsitoRipVT->abilita(!positivo);
}

// Answers true when Delete was taken and false when the key is not for this page. The register
// must be modifiable before the key is even looked at.
bool CommessaGUI::onTastoControlliVT(ui::Griglia* griglia, int codice) {
    if (!commessa || griglia == nullptr) return false;
    if (!registroModificabile()) return false;
    if (codice != tastoCanc) return false;

    // The new choice replaces the old preparation, even when no row is selected; "+" then finds
    // nothing to write. With five rows chosen and two not welded, three joints are prepared and
    // two are named in the message.
    const SceltaSaldati scelta = separaSaldati(giuntiDelleRighe(giuntiRigheVT, griglia->righeSelezionate()));
    selezioneControlliVT = scelta.saldati;
    if (scelta.saldati.empty() && scelta.nonSaldati.empty()) return true;

    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    // None prepared (every joint chosen was refused) shows the count 0.
    casellaGiuntoVT->impostaTesto(selezioneControlliVT.empty() ? "0 " + lingua.traduci("GS_SCELTI")
                                                               : testoScelti(selezioneControlliVT, lingua.traduci("GS_SCELTI")));
    // What counts is the joints prepared, not the rows selected: two rows with one welded joint
    // still preset the edit row. A joint without a visual control gets only its WPS and type.
    if (selezioneControlliVT.size() == 1) {
        const Giunto& giunto = *selezioneControlliVT.front();
        casellaWpsVT->impostaTesto(testoWpsClasse(giunto));
        casellaTipoVT->impostaTesto(codiceTipoControllo(tipoVisivo));
        if (const Controllo* c = controlloVisivo(giunto)) {
            // An inspector no longer listed joins the choice for this joint,
            // so that an apply keeps him.
            if (c->controllore != nullptr)
                selezionaPersona(sceltaControlloreVT, controlloriSceltaVT, c->controllore, true);
            selezionaEsito(sceltaEsitoVT, c->esito);
            casellaDataVT->impostaTesto(testoDataRegistro(c->dataControllo));
            casellaNotaVT->impostaTesto(c->note);
            selezionaEsito(sceltaEsitoRipVT, c->esitoRiparazione);
            casellaDataRipVT->impostaTesto(testoDataRegistro(c->dataRiparazione));
        }
    }
    // This message is only queued. It comes up together with a possible warning about missing
    // inspectors when mostraMessaggi is called below.
    if (!scelta.nonSaldati.empty())
        accodaErroreRegistro(lingua.traduci("SEG_GS_NON_REGISTR_NON_POS_MODIF") + ": \n" +
                       elencoNomi(scelta.nonSaldati) + ",");
    // The inspector is chosen next: when nobody can be, the user is told why.
    if (!selezioneControlliVT.empty() && controlloriPerMetodo(tipoVisivo).empty())
        avvisaSenzaControllori(tipoVisivo);
    mostraMessaggi();
    sceltaControlloreVT->fuoco();
    return true;
}

// Checks everything before writing anything: the state of the job, both dates, then the weld dates
// of all prepared joints. Any refusal leaves joints and preparation as they were, so the user can
// correct the row and press "+" again.
void CommessaGUI::onRegistraControlliVT() {
    if (!commessa || !grigliaControlliVT || selezioneControlliVT.empty()) return;
    // Taken now because the refill further down rebuilds the grid, and the selection is needed
    // after it.
    const std::vector<int> righe = grigliaControlliVT->righeSelezionate();
    if (!consentitoDalloStato(PANNELLO_CONTROLLI_VT, "registro:+")) return;

    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    // A refused date shows again what the row was filled from: the control
    // of the one joint prepared, or nothing.
    const Controllo* preparato =
        selezioneControlliVT.size() == 1 ? controlloVisivo(*selezioneControlliVT.front()) : nullptr;
    // -1 stands for no date. Both dates are read before either result is tested, so that two wrong
    // dates are reported in one go.
    const DataLetta data = leggiCasellaData(*casellaDataVT, preparato ? preparato->dataControllo : -1, totale);
    const DataLetta riparazione =
        leggiCasellaData(*casellaDataRipVT, preparato ? preparato->dataRiparazione : -1, totale);
    if (data.esito == EsitoData::rifiutata || riparazione.esito == EsitoData::rifiutata) return mostraMessaggi();
    // One joint welded later than the control stops the whole batch. With a control on the 10th
    // and joints welded on the 8th and the 12th, the second is named and neither is written.
    const std::time_t dataControllo = data.data;
    const std::vector<Giunto*> prima = giuntiSaldatiDopo(dataControllo, selezioneControlliVT);
    if (!prima.empty()) {
        // Without a control date every joint would be named.
        const std::string testo = lingua.traduci("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO");
        accodaErroreRegistro(dataControllo == -1 ? testo : testo + ": \n" + elencoNomi(prima));
        return mostraMessaggi();
    }

    Controllo controllo;
    controllo.tipoControllo = tipoVisivo;
    controllo.controllore = personaScelta(sceltaControlloreVT, controlloriSceltaVT);
    // The outcome is stored as the text shown, not as an index, which is why selezionaEsito has to
    // look it up by text.
    controllo.esito = sceltaEsitoVT->testo();
    controllo.dataControllo = dataControllo;
    controllo.note = casellaNotaVT->testo();
    controllo.esitoRiparazione = sceltaEsitoRipVT->testo();
    controllo.dataRiparazione = riparazione.data;
    // Every prepared joint receives the same values; nothing in the record depends on the joint.
    for (Giunto* giunto : selezioneControlliVT) registraControllo(*giunto, controllo);

    // Emptied before the refill, so that a second "+" stops at the first check instead of writing
    // the record again.
    selezioneControlliVT.clear();
    commessa->salvata = false;
    riempiPaginaControlliVT();
    // The lowest of the rows selected before is marked again: from 2, 5 and 3 it is row 5. The
    // maximum is searched for, so the order in which the grid returns them does not matter.
    if (!righe.empty()) {
        grigliaControlliVT->selezionaRiga(*std::max_element(righe.begin(), righe.end()));
        grigliaControlliVT->fuoco();
    }
    mostraMessaggi();
}
