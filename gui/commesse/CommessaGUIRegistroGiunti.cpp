// Page 4, the welded-joint register: who welded each joint, when, with which
// filler lot, and a note. Delete on the grid prepares the selected joints
// and presets the edit row from a single one; "+" writes the edit row into
// every prepared joint and keeps the WPS joint counters in step. What the
// page decides lives in jobs/registriSaldatura.h. This file also holds what
// the three register pages (4 to 6) share.

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/comune/CasellaData.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "materials/Lotto.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

#include <algorithm>

namespace {

constexpr int tastoCanc = 46;

// Selects the item with that text, appending it first when it is not there
// and not empty; none for an empty text.
void selezionaTesto(ui::ElencoDiscesa* scelta, const std::string& testo) {
    // Returning here keeps a blank item from being searched for or appended.
    if (testo.empty()) return scelta->seleziona(-1);
    for (int i = 0; i < scelta->numeroVoci(); ++i)
        if (scelta->testoVoce(i) == testo) return scelta->seleziona(i);
    // The position returned by the append is selected at once, so a text missing from the list
    // ends up both offered and chosen.
    scelta->seleziona(scelta->aggiungi(testo));
}

}  // namespace

// ---------------------------------------------------------------- shared by pages 4 to 6

void CommessaGUI::dimenticaWidgetRegistri() {
    // The pointers are only set to null; no widget is destroyed here. The page functions test
    // their grid for null and return early, so a fill or a key handled after this call does not
    // reach widgets that are gone.
    for (ui::CasellaTesto** c : {&casellaGiuntoGS, &casellaDataGS, &casellaNotaGS, &casellaGiuntoVT, &casellaWpsVT,
                                 &casellaTipoVT, &casellaDataVT, &casellaNotaVT, &casellaDataRipVT, &casellaWpsCND,
                                 &casellaDataCND, &casellaNotaCND, &casellaDataRipCND})
        *c = nullptr;
    for (ui::ElencoDiscesa** e :
         {&sceltaSaldatoreGS, &sceltaLottoGS, &sceltaControlloreVT, &sceltaEsitoVT, &sceltaEsitoRipVT,
          &sceltaMarcaCND, &sceltaGiuntoCND, &sceltaMetodoCND, &sceltaControlloreCND, &sceltaEsitoCND,
          &sceltaVerbaleCND, &sceltaEsitoRipCND, &sceltaVerbaleRipCND})
        *e = nullptr;
    for (ui::Pulsante** p : {&pulsanteRegistraGS, &pulsanteCaricaRegGS, &pulsanteVediRegGS, &pulsanteRegistraVT,
                             &pulsanteCaricaRegCND, &pulsanteVediRegCND, &pulsanteAggiungiVerbaleCND,
                             &pulsanteRegistraCND})
        *p = nullptr;
    grigliaGiunti = grigliaControlliVT = grigliaVerbaliCND = grigliaControlliCND = nullptr;
    // These vectors run parallel to grid rows or list items, so they are emptied together with the
    // widgets whose positions they explain.
    giuntiRigheGS.clear();
    giuntiRigheVT.clear();
    saldatoriSceltaGS.clear();
    controlloriSceltaVT.clear();
    controlloriSceltaCND.clear();
    marcheSceltaCND.clear();
    giuntiSceltaCND.clear();
    righeCND.clear();
}

// The error is only queued here. The caller shows it with mostraMessaggi, as onRegistraGiunti does
// before each early return.
void CommessaGUI::accodaErroreRegistro(const std::string& testo) {
    finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(testo, "Errore", gestoreMessaggi::ERRORE);
}

// The job must be open, since it is dereferenced without a test; the key handlers of the registers
// check that first. States 0 and 3 are refused and announced through rifiutaPerStato, and any
// other state may be edited.
bool CommessaGUI::registroModificabile() {
    const int stato = commessa->getStato();
    if (stato != 0 && stato != 3) return true;
    rifiutaPerStato({1, 2});
    return false;
}

// Refills a list of people together with the vector behind it. Item i of the list is voci[i],
// which is what lets personaScelta turn a selected position back into a person, so the two must
// not be changed separately.
void CommessaGUI::riempiSceltaPersone(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci,
                                      std::vector<Dipendente*> persone) {
    scelta->svuota();
    voci = std::move(persone);
    for (const Dipendente* d : voci) scelta->aggiungi(d->getNomeVisualizzato());
}

// Renews the offered people without losing the current choice. The person is read before the
// refill, because afterwards the old position may name someone else: a person at position 1 may
// come back at position 3, and the search by pointer still finds them. Someone no longer offered
// is appended and stays chosen.
void CommessaGUI::rinnovaPersone(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci,
                                 std::vector<Dipendente*> persone) {
    Dipendente* scelto = personaScelta(scelta, voci);
    riempiSceltaPersone(scelta, voci, std::move(persone));
    selezionaPersona(scelta, voci, scelto, true);
}

// Selects a person by pointer, so two people with the same displayed name are not confused. A null
// person clears the choice, while a person missing from the list leaves the choice as it was
// unless aggiungi is true.
void CommessaGUI::selezionaPersona(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci, Dipendente* persona,
                                   bool aggiungi) {
    if (persona == nullptr) return scelta->seleziona(-1);
    const auto trovata = std::find(voci.begin(), voci.end(), persona);
    if (trovata != voci.end()) return scelta->seleziona(static_cast<int>(trovata - voci.begin()));
    if (!aggiungi) return;
    // The person goes to the end of both the vector and the list, which keeps their positions
    // equal.
    voci.push_back(persona);
    scelta->seleziona(scelta->aggiungi(persona->getNomeVisualizzato()));
}

std::vector<Dipendente*> CommessaGUI::controlloriPerMetodo(int metodo) const {
    const ListaDipendenti* dipendenti = finestraTotale->getTotale()->listaDipendenti;
    // Without an employee list the result is empty, which callers handle like a method nobody may
    // inspect.
    return dipendenti != nullptr ? dipendenti->getControlloriPerMetodo(metodo) : std::vector<Dipendente*>();
}

// Returns false when nobody can inspect with this method, so that the caller can react, for
// instance with avvisaSenzaControllori.
bool CommessaGUI::riempiControllori(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci, int metodo) {
    riempiSceltaPersone(scelta, voci, controlloriPerMetodo(metodo));
    return !voci.empty();
}

void CommessaGUI::avvisaSenzaControllori(int metodo) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(motivoSenzaControllori(lingua, metodo),
                                                                   lingua.traduci("ATTENZIONE"),
                                                                   gestoreMessaggi::AVVISO);
}

Dipendente* CommessaGUI::personaScelta(const ui::ElencoDiscesa* scelta, const std::vector<Dipendente*>& voci) {
    // The position is negative when nothing is chosen. The upper bound covers an item that has no
    // entry in the vector; both cases give null.
    const int i = scelta->selezionato();
    return i >= 0 && i < static_cast<int>(voci.size()) ? voci[static_cast<std::size_t>(i)] : nullptr;
}

// ---------------------------------------------------------------- page 4

void CommessaGUI::creaPaginaRegistroGiunti() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_REGISTRO_GIUNTI);

    auto* titolo = new ui::Etichetta(pannello, lingua.traduci("registro_giunti_commessa"));
    casellaGiuntoGS = new ui::CasellaTesto(pannello);
    sceltaSaldatoreGS = new ui::ElencoDiscesa(pannello);
    casellaDataGS = new ui::CasellaTesto(pannello);
    sceltaLottoGS = new ui::ElencoDiscesa(pannello);
    casellaNotaGS = new ui::CasellaTesto(pannello);
    pulsanteRegistraGS = new ui::Pulsante(pannello, "+");
    pulsanteRegistraGS->onClic([this] { onRegistraGiunti(); });

    grigliaGiunti = new ui::Griglia(pannello);
    grigliaGiunti->impostaRigaIntera(true);
    grigliaGiunti->impostaLineeGriglia(true);
    grigliaGiunti->impostaSolaLettura(true);
    // Several rows may be selected because one edit row can be applied to many joints at once.
    grigliaGiunti->impostaSelezioneMultipla(true);
    for (const char* colonna : {"giunto", "addetto", "data_esecuzione", "lottoMatDapp", "note"})
        grigliaGiunti->aggiungiColonna(lingua.traduci(colonna), 100);
    ui::Griglia* griglia = grigliaGiunti;
    grigliaGiunti->onTasto([this, griglia](int codice) { return onTastoGiunti(griglia, codice); });
    auto* suggerimento = new ui::Etichetta(pannello, lingua.traduci("_*_CANC-modificare piu righe"));

    // The keys are the names the rest of the class uses for these widgets: onRegistraGiunti asks
    // consentitoDalloStato about "registro:+", so that string must match here and there.
    registra(PANNELLO_REGISTRO_GIUNTI, {
        {"registro_giunti_commessa", titolo},
        {"giunto", casellaGiuntoGS},
        {"addetto", sceltaSaldatoreGS},
        {"data_esecuzione", casellaDataGS},
        {"lottoMatDapp", sceltaLottoGS},
        {"note", casellaNotaGS},
        {"registro:+", pulsanteRegistraGS},
        {"registro:griglia", grigliaGiunti},
        {"_*_CANC-modificare piu righe", suggerimento},
    });

    const RigaRegistro registro = creaRigaRegistro(PANNELLO_REGISTRO_GIUNTI, "CARICA_QUI_REG_GS_COMPILATO",
                                                   &CommessaGUI::onCaricaRegistroGS, &CommessaGUI::onVediRegistroGS);
    pulsanteCaricaRegGS = registro.carica;
    etichettaRegGS = registro.file;
    pulsanteVediRegGS = registro.vedi;
}

// Clears the edit row and redraws the grid. The prepared joints in selezioneGiunti are not
// touched, so a caller that wants them forgotten clears them itself.
void CommessaGUI::riempiPaginaRegistroGiunti() {
    if (!commessa || !grigliaGiunti) return;
    // The joint box only displays what Delete prepared; typing in it would have no effect on which
    // joints are written.
    casellaGiuntoGS->abilita(false);
    casellaGiuntoGS->impostaTesto("");
    sceltaSaldatoreGS->seleziona(-1);
    sceltaLottoGS->seleziona(-1);
    casellaDataGS->impostaTesto("");
    casellaNotaGS->impostaTesto("");
    riempiRigheRegistroGiunti();
}

void CommessaGUI::riempiRigheRegistroGiunti() {
    // The grid rows are made from this vector in the same order, so row r shows giuntiRigheGS[r].
    // onTastoGiunti depends on that to turn selected rows into joints, so vector and grid are
    // always renewed together here.
    giuntiRigheGS = giuntiDellaCommessa(*commessa);
    std::vector<std::vector<std::string>> righe;
    righe.reserve(giuntiRigheGS.size());
    for (const Giunto* giunto : giuntiRigheGS) righe.push_back(rigaRegistroGiunti(*giunto));
    mostraRighe(grigliaGiunti, std::move(righe));

    if (etichettaRegGS) etichettaRegGS->impostaTesto(commessa->percorsoRegGS);
    // There is nothing to view until a compiled register has been loaded and its path stored in
    // the job.
    if (pulsanteVediRegGS) pulsanteVediRegGS->abilita(!commessa->percorsoRegGS.empty());
}

void CommessaGUI::paginaRegistroGiuntiMostrata() {
    if (!commessa || !grigliaGiunti) return;
    // The plan may have renamed, added or removed joints meanwhile.
    riempiRigheRegistroGiunti();
    // Remembered before the filter below, to tell a page where nothing was prepared from one whose
    // prepared joints have all gone.
    const bool preparati = !selezioneGiunti.empty();
    // Drops prepared joints that the job no longer holds, so "+" cannot write to them. With three
    // prepared and one removed, two remain and the caption is rewritten for them; with all three
    // removed, the edit row is cleared as well.
    selezioneGiunti = ancoraNellaCommessa(selezioneGiunti, giuntiRigheGS);
    if (preparati && selezioneGiunti.empty()) return riempiPaginaRegistroGiunti();
    // What the user chose and typed in the edit row stays for "+".
    if (preparati)
        casellaGiuntoGS->impostaTesto(
            testoScelti(selezioneGiunti, finestraTotale->getTotale()->gestoreLingua->traduci("GS_SCELTI")));
}

void CommessaGUI::riempiScelteGiunti() {
    // When the first prepared joint fails haPassate, both lists keep the items they had.
    if (selezioneGiunti.empty() || !haPassate(*selezioneGiunti.front())) return;
    sceltaLottoGS->svuota();
    // The lots are those usable for the first prepared joint, while the welders below are those
    // common to every prepared joint.
    for (const Lotto* lotto : lottiUtilizzabili(*selezioneGiunti.front(), finestraTotale->getTotale()->listaMatApp))
        sceltaLottoGS->aggiungi(lotto->codice);
    riempiSceltaPersone(sceltaSaldatoreGS, saldatoriSceltaGS, saldatoriComuni(selezioneGiunti));
}

// Prepares the selected joints when Delete is pressed. The result is true once Delete has been
// dealt with, even with no row selected, and false for other keys or when the job's state refuses
// the change.
bool CommessaGUI::onTastoGiunti(ui::Griglia* griglia, int codice) {
    if (!commessa || griglia == nullptr) return false;
    // Checked before the key code, so the refusal applies to whichever key is pressed on the grid.
    if (!registroModificabile()) return false;
    if (codice != tastoCanc) return false;

    // This replaces what was prepared before. Delete with no selected row therefore leaves nothing
    // prepared, and "+" then does nothing.
    selezioneGiunti = giuntiDelleRighe(giuntiRigheGS, griglia->righeSelezionate());
    if (selezioneGiunti.empty()) return true;
    // Must come before the presets below: it empties and refills the lists, which would lose a
    // welder or lot already selected.
    riempiScelteGiunti();

    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    casellaGiuntoGS->impostaTesto(testoScelti(selezioneGiunti, lingua.traduci("GS_SCELTI")));
    // With several joints there is no single set of values to show, so the date and note boxes
    // keep what they held.
    if (selezioneGiunti.size() == 1) {
        const Giunto& giunto = *selezioneGiunti.front();
        // Every value the joint holds is shown, so that an apply that
        // changes one of them keeps the others: a welder or lot no longer
        // offered joins its choice for this joint.
        casellaDataGS->impostaTesto(testoDataRegistro(giunto.getData()));
        selezionaPersona(sceltaSaldatoreGS, saldatoriSceltaGS, giunto.getAddetto(), true);
        selezionaTesto(sceltaLottoGS, giunto.getCodiceLotto());
        casellaNotaGS->impostaTesto(giunto.getNotaEsecuzione());
    }
    sceltaSaldatoreGS->fuoco();
    mostraMessaggi();
    return true;
}

void CommessaGUI::onRegistraGiunti() {
    if (!commessa || !grigliaGiunti) return;
    // Read before the page is refilled, because the refill renews the grid. These rows serve only
    // to restore the highlight at the end; the joints written are the prepared ones, whatever is
    // selected now.
    const std::vector<int> righe = grigliaGiunti->righeSelezionate();
    if (selezioneGiunti.empty() || !consentitoDalloStato(PANNELLO_REGISTRO_GIUNTI, "registro:+")) return;

    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    // A refused date shows again the date of the one joint prepared, or none.
    const std::time_t registrata = selezioneGiunti.size() == 1 ? selezioneGiunti.front()->getData() : -1;
    // The date box is checked first and its text is read again below, so the welding rules work on
    // what the box holds after this check.
    if (leggiCasellaData(*casellaDataGS, registrata, totale).esito == EsitoData::rifiutata) return mostraMessaggi();
    // The date is checked against every prepared joint before anything is written, so a refusal
    // leaves no joint half changed. The prepared joints are kept on these early returns, and the
    // user can correct the date and press "+" again.
    const VerificaSaldatura verifica = verificaDataSaldatura(casellaDataGS->testo(), selezioneGiunti);
    switch (verifica.esito) {
    case VerificaSaldatura::nonValida:
        accodaErroreRegistro(lingua.traduci("DATA_NON_ACCETTABILE"));
        return mostraMessaggi();
    case VerificaSaldatura::controlliDatati:
        accodaErroreRegistro(lingua.traduci("GS_CON_CONTROLLI_DATA_NON_CANC") + ": \n" + elencoNomi(verifica.rifiutati));
        return mostraMessaggi();
    case VerificaSaldatura::controlliPrecedenti:
        accodaErroreRegistro(lingua.traduci("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO") + ": \n" +
                       elencoNomi(verifica.rifiutati));
        return mostraMessaggi();
    // Applying would cancel the execution date of verifica.conData joints, so that number goes
    // into the question. Any answer other than yes returns with nothing written.
    case VerificaSaldatura::daConfermare: {
        const std::string domanda = lingua.conteggio(verifica.conData, "CANC_DATA_ESEC_GS") + "?\n " +
                                    lingua.traduci("OPERAZIONE_IRREVERS");
        if (ui::messaggio(this, lingua.traduci("Conferma eliminazione"), domanda, ui::Pulsanti::SiNo,
                          ui::Icona::Domanda) != ui::Risposta::Si)
            return mostraMessaggi();
        break;
    }
    case VerificaSaldatura::valida:
    case VerificaSaldatura::vuota: break;
    }

    // One set of values is collected for all prepared joints. With nothing chosen the welder is a
    // null pointer, and the lot and note are passed on as the text shown, empty or not.
    DatiSaldatura dati;
    dati.saldatore = personaScelta(sceltaSaldatoreGS, saldatoriSceltaGS);
    dati.data = verifica.data;
    dati.lotto = sceltaLottoGS->testo();
    dati.nota = casellaNotaGS->testo();
    registraSaldatura(selezioneGiunti, dati);

    // Only now may the edit row be cleared: the values were read from its widgets just above.
    riempiPaginaRegistroGiunti();
    // A welded joint locks its editors on the plan, and its positions'.
    piano->aggiornaEditori();
    if (!righe.empty()) {
        // The refill drops the highlight, so the lowest of the rows selected before gets it back:
        // rows 2, 5 and 3 give row 5. The maximum is searched for because the order of the
        // selected rows is not relied on.
        grigliaGiunti->selezionaRiga(*std::max_element(righe.begin(), righe.end()));
        grigliaGiunti->fuoco();
    }
    // Each "+" uses up its preparation. Pressing it again stops at the empty test until Delete
    // prepares joints anew.
    selezioneGiunti.clear();
    // Marks the job as having changes still to be saved.
    commessa->salvata = false;
    mostraMessaggi();
}
