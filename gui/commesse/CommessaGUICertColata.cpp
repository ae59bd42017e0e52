// Page 3, the job's heat certificates and the positions register: where
// the base material of every position came from, bought for the job or
// taken from a warehouse lot. What the page decides lives in
// gui/commesse/registriCommessa.h; the certificate and register files go
// through the job's file operations (CommessaGUIFile.cpp).

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "jobs/Commessa.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatBase.h"
#include "materials/MatBase.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

namespace {

// Key code that onTastoPosizioni waits for: it brings the selected rows into the edit row, while
// another key only shows the queued messages.
constexpr int tastoCanc = 46;

// Read-only, because the register changes through the edit row and "+", not in the cells. With
// multipla set, one key press can take several rows at once.
ui::Griglia* nuovaGriglia(ui::Finestra* pannello, bool multipla) {
    auto* griglia = new ui::Griglia(pannello);
    griglia->impostaSelezioneMultipla(multipla);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    return griglia;
}

// The lots not used up of the material with that Id, as the warehouse
// holds it now; a lot is named and known by its code.
VociConId lottiDelMateriale(const ListaMatBase* materiali, const std::string& id) {
    // A null list, an empty Id and an Id the warehouse does not find all end in a null material,
    // so the caller gets an empty list and the lot drop-down is emptied rather than left with old
    // lots.
    const MatBase* materiale = materiali && !id.empty() ? materiali->trovaPerId(id) : nullptr;
    if (materiale == nullptr) return {};
    std::vector<std::string> codici = codiciLottiDisponibili(*materiale);
    // The codes serve both as Ids and as shown texts, so idScelto on the lot drop-down gives back
    // the lot's code.
    return {codici, codici};
}

}  // namespace

// Builds the widgets and ties their handlers, but leaves the kind, material and lot lists empty:
// they depend on the positions being edited and are filled by riempiSceltePosizioni.
void CommessaGUI::creaPaginaCertColata() {
    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_CERT_COLATA);
    // The key is how the rest of the window finds a widget: onRegistraPosizioni asks
    // consentitoDalloStato about "registro:+", so a key changed here must change there too. The
    // ":2" suffix gives a second widget its own key where two serve one column, as the supplier
    // and the material do.
    auto metti = [&](const std::string& chiave, ui::Widget* w) {
        w->impostaFont(finestraTotale->fontNormale);
        registra(PANNELLO_CERT_COLATA, chiave, w);
    };

    const RigaFile certificati = creaRigaFile(PANNELLO_CERT_COLATA, "CERT_COLATA_DISPON", "certCOLATA", 735,
                                              &CommessaGUI::onCaricaCertificatoColata,
                                              &CommessaGUI::onAggiungiCertificatoColata,
                                              &CommessaGUI::onTastoCertificatiColata);
    pulsanteCaricaCertColata = certificati.carica;
    etichettaCertColata = certificati.file;
    pulsanteAggiungiCertColata = certificati.aggiungi;
    grigliaCertColata = certificati.griglia;

    metti("REG_POSIZIONI", new ui::Etichetta(pannello, lingua.traduci("REG_POSIZIONI")));
    casellaPosizioniScelte = new ui::CasellaTesto(pannello);
    metti("NOME_POS", casellaPosizioniScelte);
    sceltaTipoFornitura = new ui::ElencoDiscesa(pannello);
    sceltaTipoFornitura->onSelezione([this] { onSceltaTipoFornitura(); });
    metti("tipo fornitura", sceltaTipoFornitura);
    // Each item keeps the Id of the supplier it names.
    sceltaFornitorePosizioni = new ui::ElencoDiscesa(pannello);
    // fornitoriPosizioni runs parallel to the items of the drop-down. The two must be filled
    // together, or idScelto would return the Id of another supplier.
    rinnovaFornitori(sceltaFornitorePosizioni, fornitoriPosizioni);
    metti("FORNITORE/mater", sceltaFornitorePosizioni);
    sceltaMaterialeBase = new ui::ElencoDiscesa(pannello);
    sceltaMaterialeBase->onSelezione([this] { onSceltaMaterialeBase(); });
    metti("FORNITORE/mater:2", sceltaMaterialeBase);
    casellaDdt = new ui::CasellaTesto(pannello);
    metti("DDT/codicelotto", casellaDdt);
    sceltaLotto = new ui::ElencoDiscesa(pannello);
    metti("DDT/codicelotto:2", sceltaLotto);
    sceltaCertColata = new ui::ElencoDiscesa(pannello);
    metti("certCOLATA", sceltaCertColata);
    pulsanteRegistraPosizioni = new ui::Pulsante(pannello, "+");
    pulsanteRegistraPosizioni->onClic([this] { onRegistraPosizioni(); });
    metti("registro:+", pulsanteRegistraPosizioni);

    // Multiple selection lets the same origin be recorded for several positions in one go.
    grigliaPosizioni = nuovaGriglia(pannello, true);
    for (const auto& [chiave, larghezza] : std::initializer_list<std::pair<const char*, int>>{
             {"NOME_POS", 220}, {"tipo fornitura", 155}, {"FORNITORE/mater", 165}, {"DDT/codicelotto", 165},
             {"certCOLATA", 85}})
        grigliaPosizioni->aggiungiColonna(lingua.traduci(chiave), larghezza);
    grigliaPosizioni->onTasto([this](int codice) { return onTastoPosizioni(codice); });
    metti("registro:griglia", grigliaPosizioni);
    metti("_*_CANC-modificare piu righe", new ui::Etichetta(pannello, lingua.traduci("_*_CANC-modificare piu righe")));

    const RigaRegistro registro = creaRigaRegistro(PANNELLO_CERT_COLATA, "CARICA_QUI_REG_PRELAV_POS_COMPILATO",
                                                   &CommessaGUI::onCaricaRegistroPos, &CommessaGUI::onVediRegistroPos);
    pulsanteCaricaRegPos = registro.carica;
    etichettaRegPos = registro.file;
    pulsanteVediRegPos = registro.vedi;
}

void CommessaGUI::riempiPaginaCertColata() {
    // A null grid means the page is not built: dimenticaWidgetRegistriPosizioniTrattamenti resets
    // it, and the other handlers make the same test before they touch a widget.
    if (!commessa || !grigliaPosizioni) return;
    etichettaCertColata->impostaTesto("");
    grigliaCertColata->svuota();
    sceltaCertColata->svuota();
    // Item i of the drop-down is certificate i of the job, so the selected index can be stored as
    // the certificate's index. Grid and drop-down are filled in one loop to keep that order.
    for (std::size_t i = 0; i < commessa->certificatiColata.size(); ++i) {
        const std::string numero = numeroCertificato(static_cast<int>(i));
        grigliaCertColata->aggiungiRiga({numero, commessa->certificatiColata[i]});
        sceltaCertColata->aggiungi(numero);
    }
    // The box only shows which positions are being edited; the real choice is selezionePosizioni,
    // set from the grid.
    casellaPosizioniScelte->abilita(false);
    casellaPosizioniScelte->impostaTesto("");
    casellaDdt->impostaTesto("");
    for (ui::ElencoDiscesa* elenco : {sceltaCertColata, sceltaMaterialeBase, sceltaTipoFornitura, sceltaLotto})
        elenco->seleziona(-1);
    // With no kind chosen, neither the purchase boxes nor the warehouse ones apply.
    // onSceltaTipoFornitura shows one group again.
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{sceltaCertColata, sceltaFornitorePosizioni, casellaDdt,
                                                             sceltaMaterialeBase, sceltaLotto})
        w->nascondi();

    riempiRighePosizioni();
}

// Redraws the register rows and the register file's label without touching the edit row, so that
// paginaCertColataMostrata can call it while the user is halfway through an entry.
void CommessaGUI::riempiRighePosizioni() {
    classTotale& totale = *finestraTotale->getTotale();
    mostraRighe(grigliaPosizioni, righePosizioni(*commessa, NomiFornitori(totale.listaFornitori), totale.listaMatBase,
                                                 *totale.gestoreLingua));

    etichettaRegPos->impostaTesto(commessa->percorsoRegPos);
    pulsanteVediRegPos->abilita(!commessa->percorsoRegPos.empty());
}

// The drop-down and its Id list are passed as a pair, so the same refresh serves each supplier
// list of the window.
void CommessaGUI::rinnovaFornitori(ui::ElencoDiscesa* scelta, VociConId& voci) {
    rinnovaConId(scelta, voci, vociFornitori(finestraTotale->getTotale()->listaFornitori));
}

void CommessaGUI::paginaCertColataMostrata() {
    if (!commessa || !grigliaPosizioni) return;
    // The plan may have renamed, added or removed positions meanwhile.
    riempiRighePosizioni();
    // Noted before the filter below, to tell "nothing was being edited" from "all the chosen
    // positions have gone". Only the second resets the edit row: with three chosen and one
    // removed, the entry goes on with two and the box text is made again.
    const bool preparate = !selezionePosizioni.empty();
    selezionePosizioni = ancoraNellaCommessa(selezionePosizioni, posizioniDellaCommessa(*commessa));
    if (preparate && selezionePosizioni.empty()) return riempiPaginaCertColata();
    // What the user chose in the edit row stays for "+".
    if (preparate)
        casellaPosizioniScelte->impostaTesto(
            testoScelti(selezionePosizioni, finestraTotale->getTotale()->gestoreLingua->traduci("Pos_SCELTI")));
}

// Takes the selected rows into the edit row and presets it with what is already recorded. Nothing
// in the job changes until "+" is pressed. Returns true when the key was handled, even with no row
// selected.
bool CommessaGUI::onTastoPosizioni(int codice) {
    if (!commessa || !grigliaPosizioni) return false;
    if (!registroModificabile()) return false;
    if (codice != tastoCanc) {
        mostraMessaggi();
        return false;
    }
    // The rows are turned into positions at once, so moving the selection in the grid afterwards
    // does not change what "+" will record.
    selezionePosizioni = posizioniAlleRighe(*commessa, grigliaPosizioni->righeSelezionate());
    if (selezionePosizioni.empty()) return true;
    // Must come before the presets: the indices set below point into the lists filled here.
    riempiSceltePosizioni();

    classTotale& totale = *finestraTotale->getTotale();
    // The materials come from the same call that riempiSceltePosizioni uses, so preset.materiale
    // counts in the same order as the items of the drop-down.
    const PresetPosizioni preset =
        presetPosizioni(selezionePosizioni, fornitoriPosizioni.id,
                        materialiPerPosizioni(totale.listaMatBase, selezionePosizioni),
                        static_cast<int>(commessa->certificatiColata.size()), *totale.gestoreLingua);
    casellaPosizioniScelte->impostaTesto(preset.scelte);
    // A negative kind means there is nothing to preset. For kind 1 when only "a commessa" is
    // offered, numeroVoci is 1, the test 1 < 1 fails and -1 is selected.
    if (preset.tipo >= 0) {
        // A kind no longer offered leaves the kind unchosen.
        sceltaTipoFornitura->seleziona(preset.tipo < sceltaTipoFornitura->numeroVoci() ? preset.tipo : -1);
        onSceltaTipoFornitura();
        if (preset.tipo == 0) {
            sceltaFornitorePosizioni->seleziona(preset.fornitore);
            casellaDdt->impostaTesto(preset.ddt);
        } else {
            sceltaMaterialeBase->seleziona(preset.materiale);
            // The lot list depends on the material, so it is filled here before the lot is
            // selected in it.
            onSceltaMaterialeBase();
            sceltaLotto->seleziona(preset.lotto);
        }
    }
    // Several positions may hold different certificates, so one is proposed only for a single
    // position.
    if (selezionePosizioni.size() == 1) sceltaCertColata->seleziona(preset.certificato);
    sceltaTipoFornitura->fuoco();
    return true;
}

// Rebuilds the edit row's lists for the positions in selezionePosizioni, which must be set first.
// Lots start empty until a material is chosen.
void CommessaGUI::riempiSceltePosizioni() {
    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    const std::vector<MatBase*> compatibili = materialiPerPosizioni(totale.listaMatBase, selezionePosizioni);
    sceltaTipoFornitura->svuota();
    riempiConId(sceltaMaterialeBase, materialiScelta, vociConId(compatibili));
    riempiConId(sceltaLotto, lottiScelta, VociConId());
    // The order of these items is a rule: index 0 is tested as the purchase for the job, and the
    // index is passed on as dati.tipo. The warehouse comes second and only if some material suits
    // the chosen positions.
    sceltaTipoFornitura->aggiungi(lingua.traduci("a commessa"));
    if (!compatibili.empty()) sceltaTipoFornitura->aggiungi(lingua.traduci("dal magazzino"));
}

// Brings the material and lot lists up to date during an entry. The material is renewed first and
// its Id read back afterwards, because the lots follow from it; if no material is chosen any more,
// the Id is empty and the lots are emptied too.
void CommessaGUI::rinnovaMaterialiPosizioni() {
    if (selezionePosizioni.empty()) return;
    const ListaMatBase* materiali = finestraTotale->getTotale()->listaMatBase;
    rinnovaConId(sceltaMaterialeBase, materialiScelta, vociConId(materialiPerPosizioni(materiali, selezionePosizioni)));
    const std::string materiale = idScelto(sceltaMaterialeBase, materialiScelta);
    rinnovaConId(sceltaLotto, lottiScelta, lottiDelMateriale(materiali, materiale));
}

// Swaps the two groups of boxes. Whatever is not index 0, an unchosen kind (-1) included, shows
// the material and the lot.
void CommessaGUI::onSceltaTipoFornitura() {
    const bool aCommessa = sceltaTipoFornitura->selezionato() == 0;
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{sceltaFornitorePosizioni, casellaDdt, sceltaCertColata})
        w->mostra(aCommessa);
    sceltaMaterialeBase->mostra(!aCommessa);
    sceltaLotto->mostra(!aCommessa);
}

void CommessaGUI::onSceltaMaterialeBase() {
    if (sceltaMaterialeBase->selezionato() < 0) return;
    // The material the item names, as the warehouse holds it now.
    riempiConId(sceltaLotto, lottiScelta,
                lottiDelMateriale(finestraTotale->getTotale()->listaMatBase,
                                  idScelto(sceltaMaterialeBase, materialiScelta)));
}

// Records the edit row on the positions in selezionePosizioni, not on the rows selected at this
// moment. Without a previous onTastoPosizioni there are none, and nothing happens.
void CommessaGUI::onRegistraPosizioni() {
    if (!commessa || !grigliaPosizioni) return;
    if (!consentitoDalloStato(PANNELLO_CERT_COLATA, "registro:+")) return;
    // Read before the grid is redrawn, to put the selection back on the last of these rows at the
    // end.
    const std::vector<int> righe = grigliaPosizioni->righeSelezionate();
    if (selezionePosizioni.empty()) return;

    // Both groups of boxes are read whatever the kind, hidden ones included; dati.tipo tells
    // registraPosizioni which kind was chosen.
    DatiPosizioni dati;
    dati.tipo = sceltaTipoFornitura->selezionato();
    dati.idFornitore = idScelto(sceltaFornitorePosizioni, fornitoriPosizioni);
    dati.ddt = casellaDdt->testo();
    dati.certificato = sceltaCertColata->selezionato();
    dati.idMateriale = idScelto(sceltaMaterialeBase, materialiScelta);
    dati.codiceLotto = idScelto(sceltaLotto, lottiScelta);
    // This index counts in the drop-down, which leaves out used-up lots, so it can differ from the
    // lot's place in the material: if the first lot is used up, the second may be item 0.
    dati.indiceLotto = sceltaLotto->selezionato();
    // The failing outcomes return before the edit row is cleared, so the user can complete the
    // data and press "+" again.
    switch (registraPosizioni(*commessa, selezionePosizioni, dati, finestraTotale->getTotale()->listaMatBase)) {
    case EsitoPosizioni::niente: return;
    case EsitoPosizioni::incompleti: return erroreRegistro("Dati non completi per registrazione");
    case EsitoPosizioni::lottoNonValido:
        return erroreRegistro("Dati del lotto utilizzato non completi o non validi per registrazione");
    case EsitoPosizioni::registrate: break;
    }
    riempiPaginaCertColata();
    if (!righe.empty()) grigliaPosizioni->selezionaRiga(righe.back());
    // Ends the entry: a second "+" does nothing until rows are taken from the grid again.
    selezionePosizioni.clear();
    commessa->salvata = false;
    mostraMessaggi();
}

// Queues the translated error and shows it at once. The edit row is left as the user filled it.
void CommessaGUI::erroreRegistro(const std::string& chiave) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(lingua.traduci(chiave), lingua.traduci("ERRORE"),
                                                                   gestoreMessaggi::ERRORE);
    mostraMessaggi();
}

// Only forgets the pointers of this page and of the treatments page; it deletes no widget. The Id
// lists are emptied with them, since they describe the items of drop-downs that are no longer
// reachable.
void CommessaGUI::dimenticaWidgetRegistriPosizioniTrattamenti() {
    for (ui::Griglia** g : {&grigliaCertColata, &grigliaPosizioni, &grigliaCertTrattamenti, &grigliaTrattamenti})
        *g = nullptr;
    for (ui::Pulsante** p : {&pulsanteAggiungiCertColata, &pulsanteRegistraPosizioni, &pulsanteCaricaRegPos,
                             &pulsanteVediRegPos, &pulsanteAggiungiCertTrattamento, &pulsanteRegistraTrattamenti})
        *p = nullptr;
    for (ui::CasellaTesto** c : {&casellaPosizioniScelte, &casellaDdt, &casellaMarcaTrattamento,
                                 &casellaNomeTrattamento, &casellaDataTrattamento, &casellaEsitoTrattamento})
        *c = nullptr;
    for (ui::ElencoDiscesa** e : {&sceltaTipoFornitura, &sceltaFornitorePosizioni, &sceltaMaterialeBase, &sceltaLotto,
                                  &sceltaCertColata, &sceltaFornitoreTrattamento, &sceltaCertTrattamento})
        *e = nullptr;
    for (VociConId* voci : {&fornitoriPosizioni, &materialiScelta, &lottiScelta, &fornitoriTrattamenti})
        *voci = VociConId();
}
