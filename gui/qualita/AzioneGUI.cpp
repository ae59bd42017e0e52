/*
 * Shows one Azione in an editor panel and writes each confirmed edit straight into it, so the
 * record and not the widgets holds the current state. mostra() throws the panel away and builds it
 * again in three steps: creaWidget, disponi, riempi. A typical handler checks that an action is
 * held, changes it, marks it unsaved and shows pending messages; those whose change affects other
 * widgets also refill the panel. The two history windows point into the held action, so they must
 * be closed before it is released.
 */
#include "gui/qualita/AzioneGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/qualita/FinestraStorico.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "gui/strumenti/decisioniStrumenti.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "quality/Azione.h"
#include "quality/ListaNC.h"
#include "quality/StoricoRipianificazione.h"

#include <utility>

AzioneGUI::AzioneGUI(ListaAzioniGUI* finestraLista)
    : EditorRegistroGUI(finestraLista, {"AZ_SALV_AN_SERR", "AZIONE", "NON_SALVATA", "VUOI_SALVARLA"}),
      finestraAzioni_(finestraLista) {
    // An empty panel is made at once because mostra() begins by closing the present one and does
    // not test for null.
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Rebuilt from the action held, whose edits live in the record.
    ascoltoRegistri_ =
        totale->avvisiRegistri.ascolta({TipoRegistro::nonConformita}, [this](TipoRegistro) { mostra(); });
}

AzioneGUI::~AzioneGUI() = default;

// ------------------------------------------------------------ the record

bool AzioneGUI::nonSalvato() const { return azione_ && !azione_->salvato; }

std::string AzioneGUI::nomeRecord() const { return azione_ ? azione_->getNumero() : ""; }

std::string AzioneGUI::idRecord() const { return azione_ ? azione_->getId() : ""; }

// With no action held there is nothing to save and the answer is false, the same as for a failed
// save.
bool AzioneGUI::salvaRecord() { return azione_ && azione_->salva(); }

void AzioneGUI::rilasciaRecord() {
    // The history windows hold plain pointers to histories owned by the action, so they have to go
    // first; with the two steps swapped they would be left pointing at freed data.
    chiudiStorici();
    azione_.reset();
}

bool AzioneGUI::impostaAzione(std::unique_ptr<Azione>& azione) {
    // If the present record cannot be left, the caller's pointer is not touched and the caller
    // still owns the new action. On success ownership moves here; the panel is not rebuilt, so
    // mostra() has to follow.
    if (!lasciaRecord()) return false;
    azione_ = std::move(azione);
    return true;
}

void AzioneGUI::segnaNonSalvato() {
    if (azione_) azione_->salvato = false;
}

void AzioneGUI::chiudiStorici() {
    // The loop runs over the addresses of the two members, so that each can be set to null after
    // its window is closed.
    for (FinestraStorico** f : {&storicoRisoluzione, &storicoEfficacia}) {
        if (*f == nullptr) continue;
        (*f)->chiudi();
        *f = nullptr;
    }
}

// ------------------------------------------------------------ building

void AzioneGUI::mostra() {
    // The widgets belong to the panel and are replaced with it, so their pointers must not be kept
    // across this call. History windows are children of the editor instead and stay open through a
    // rebuild.
    pannello->chiudi();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    // The panel needs its size before disponi(), which computes the layout from the panel's own
    // client width.
    pannello->posiziona(0, 0, client.larghezza, client.altezza);
    pannello->mostra();
    creaWidget();
    disponi();
    riempi();
}

void AzioneGUI::creaWidget() {
    ui::Finestra* c = pannello;
    const ui::Font& font = finestraPrincipale->fontNormale;
    // Sets the font and hands back the same pointer with its own type, so creation and assignment
    // fit on one line.
    auto conFont = [&font](auto* w) {
        w->impostaFont(font);
        return w;
    };
    auto etichetta = [&](const std::string& chiave) { return conFont(new ui::Etichetta(c, traduci(chiave) + ":")); };
    auto casella = [&] { return conFont(new ui::CasellaTesto(c)); };
    auto ricca = [&] { return conFont(new ui::CasellaTestoMultiriga(c)); };
    auto elenco = [&] { return conFont(new ui::ElencoDiscesa(c)); };
    auto testoLibero = [this](ui::CasellaTestoMultiriga* box, void (Azione::*imposta)(const std::string&)) {
        // The handler runs long after this function has returned, so it copies the box pointer and
        // the setter; only the helpers used during construction may capture locals by reference.
        box->onCambioConfermato([this, box, imposta] { onTesto(imposta, box->testo()); });
    };

    titolo = new ui::Etichetta(c, traduci("SCHEDA_Azione"));
    titolo->impostaFont(finestraPrincipale->fontMedio);
    etiNumero = etichetta("num_NC");
    txtNumero = casella();
    txtNumero->onCambioConfermato([this] { onTesto(&Azione::setNumero, txtNumero->testo()); });
    etiDataApertura = etichetta("Data apertura");
    txtDataApertura = casella();
    txtDataApertura->onCambioConfermato([this] { onData(txtDataApertura, true); });
    etiTipo = etichetta("Tipo azione");
    cmbTipo = elenco();
    // The item index is what onTipo stores as the action's type, so the order of these two lines
    // is part of the data: 0 is the corrective action, 1 the preventive one.
    cmbTipo->aggiungi(traduci("azione_corr"));
    cmbTipo->aggiungi(traduci("azione_prev"));
    cmbTipo->onSelezione([this] { onTipo(); });
    gruppoNC = conFont(new ui::Riquadro(c, traduci("Riferimento_alla_non_conf")));
    etiAnnoNC = etichetta("rel_Anno_NC");
    cmbAnnoNC = elenco();
    // The action stores the year as a position in this list, so items must be added in the order
    // of ListaNC, without sorting or skipping.
    if (const ListaNC* nc = totale->listaNC)
        for (int a = 0; a < nc->getNumeroAnni(); ++a) cmbAnnoNC->aggiungi(nc->getAnno(a));
    cmbAnnoNC->onSelezione([this] { onAnnoNC(); });
    etiNumeroNC = etichetta("rel_Num_NC");
    cmbNumeroNC = elenco();
    cmbNumeroNC->onSelezione([this] { onNumeroNC(); });
    etiDescrizione = etichetta("Descrizione_Azione");
    rtfDescrizione = ricca();
    testoLibero(rtfDescrizione, &Azione::setDescrizione);
    etiAnalisi = etichetta("Analisi");
    rtfAnalisi = ricca();
    testoLibero(rtfAnalisi, &Azione::setAnalisi);
    gruppoRisoluzione = conFont(new ui::Riquadro(c, traduci("RISOL_AZIONE")));
    etiQuandoRisoluzione = etichetta("Quando");
    txtQuandoRisoluzione = casella();
    // The planned dates are handled when the box loses focus, which also happens without an edit;
    // onQuando therefore first checks whether anything changed. The history is reached through the
    // action, so one must be held. The window pointer is read at that moment and may be null.
    txtQuandoRisoluzione->onPerditaFuoco([this] {
        if (azione_) onQuando(txtQuandoRisoluzione, *azione_->risoluzione_quando, storicoRisoluzione);
    });
    btnStoricoRisoluzione = conFont(new ui::Pulsante(c, traduci("Storico")));
    btnStoricoRisoluzione->onClic([this] { apriStorico(true); });
    etiCosaRisoluzione = etichetta("Cosa");
    rtfCosaRisoluzione = ricca();
    testoLibero(rtfCosaRisoluzione, &Azione::setRisoluzioneCosa);
    cmbDipendenti = elenco();
    btnAggiungiDipendente = conFont(new ui::Pulsante(c, "+"));
    btnAggiungiDipendente->onClic([this] { onAggiungiDipendente(); });
    grigliaDipendenti = conFont(new ui::Griglia(c));
    grigliaDipendenti->impostaRigaIntera(true);
    grigliaDipendenti->impostaLineeGriglia(true);
    grigliaDipendenti->impostaSolaLettura(true);
    grigliaDipendenti->aggiungiColonna(traduci("Chi"), 270);
    // The cells are read-only, so the key handler is how a row gets removed.
    grigliaDipendenti->onTasto([this](int codice) { return onTastoDipendenti(codice); });
    etiChiusura = etichetta("Chiusura");
    rtfChiusura = ricca();
    testoLibero(rtfChiusura, &Azione::setRisoluzioneChiusura);
    etiFirma = etichetta("Firma responsabile");
    cmbFirma = elenco();
    // Only names go into the list, and the signature is later stored and found again by name, not
    // by position.
    if (const ListaDipendenti* dipendenti = totale->listaDipendenti)
        for (int i = 0; i < static_cast<int>(dipendenti->getNumero()); ++i)
            cmbFirma->aggiungi(dipendenti->getDipendente(i)->getNomeVisualizzato());
    cmbFirma->onSelezione([this] { onFirma(); });
    etiDataChiusura = etichetta("Data chiusura");
    txtDataChiusura = casella();
    txtDataChiusura->onCambioConfermato([this] { onData(txtDataChiusura, false); });
    gruppoEfficacia = conFont(new ui::Riquadro(c, traduci("Misura efficacia")));
    etiQuandoEfficacia = etichetta("Quando");
    txtQuandoEfficacia = casella();
    txtQuandoEfficacia->onPerditaFuoco([this] {
        if (azione_) onQuando(txtQuandoEfficacia, *azione_->efficacia_quando, storicoEfficacia);
    });
    btnStoricoEfficacia = conFont(new ui::Pulsante(c, traduci("Storico")));
    btnStoricoEfficacia->onClic([this] { apriStorico(false); });
    chkEsito = conFont(new ui::CasellaSpunta(c, traduci("Esito_azione_positivo")));
    chkEsito->onClic([this] { onEsito(); });
    etiCosaEfficacia = etichetta("Cosa");
    rtfCosaEfficacia = ricca();
    testoLibero(rtfCosaEfficacia, &Azione::setEfficaciaCosa);
    etiNote = etichetta("Note");
    rtfNote = ricca();
    testoLibero(rtfNote, &Azione::setEfficaciaDettaglio);

    // Tab in the rich text boxes moves on, as in a form.
    rtfDescrizione->onTasto([this](int codice) { return tabVerso(codice, rtfAnalisi); });
    rtfAnalisi->onTasto([this](int codice) { return tabVerso(codice, txtQuandoRisoluzione); });
    rtfCosaRisoluzione->onTasto([this](int codice) { return tabVerso(codice, cmbDipendenti); });
    rtfChiusura->onTasto([this](int codice) { return tabVerso(codice, cmbFirma); });
    rtfCosaEfficacia->onTasto([this](int codice) { return tabVerso(codice, chkEsito); });
    // The last box leads back to the first field, closing the circle.
    rtfNote->onTasto([this](int codice) { return tabVerso(codice, txtNumero); });
}

void AzioneGUI::disponi() {
    // The layout depends on the width alone; the panel's height is not passed on.
    const DisposizioneAzione d = disposizioneAzione(pannello->rettangoloClient().larghezza);
    // Each widget is paired with its place in the computed layout. A new widget needs a line here
    // as well as a rectangle in DisposizioneAzione, otherwise it is created but never positioned.
    const std::pair<ui::Widget*, ui::Rettangolo> posti[] = {
        {titolo, d.titolo},
        {etiNumero, d.etiNumero},
        {txtNumero, d.txtNumero},
        {etiDataApertura, d.etiDataApertura},
        {txtDataApertura, d.txtDataApertura},
        {etiTipo, d.etiTipo},
        {cmbTipo, d.cmbTipo},
        {gruppoNC, d.gruppoNC},
        {etiAnnoNC, d.etiAnnoNC},
        {cmbAnnoNC, d.cmbAnnoNC},
        {etiNumeroNC, d.etiNumeroNC},
        {cmbNumeroNC, d.cmbNumeroNC},
        {etiDescrizione, d.etiDescrizione},
        {rtfDescrizione, d.rtfDescrizione},
        {etiAnalisi, d.etiAnalisi},
        {rtfAnalisi, d.rtfAnalisi},
        {gruppoRisoluzione, d.gruppoRisoluzione},
        {etiQuandoRisoluzione, d.etiQuandoRisoluzione},
        {txtQuandoRisoluzione, d.txtQuandoRisoluzione},
        {btnStoricoRisoluzione, d.btnStoricoRisoluzione},
        {cmbDipendenti, d.cmbDipendenti},
        {btnAggiungiDipendente, d.btnAggiungiDipendente},
        {etiCosaRisoluzione, d.etiCosaRisoluzione},
        {rtfCosaRisoluzione, d.rtfCosaRisoluzione},
        {grigliaDipendenti, d.grigliaDipendenti},
        {etiChiusura, d.etiChiusura},
        {rtfChiusura, d.rtfChiusura},
        {etiFirma, d.etiFirma},
        {cmbFirma, d.cmbFirma},
        {etiDataChiusura, d.etiDataChiusura},
        {txtDataChiusura, d.txtDataChiusura},
        {gruppoEfficacia, d.gruppoEfficacia},
        {etiQuandoEfficacia, d.etiQuandoEfficacia},
        {txtQuandoEfficacia, d.txtQuandoEfficacia},
        {btnStoricoEfficacia, d.btnStoricoEfficacia},
        {chkEsito, d.chkEsito},
        {etiCosaEfficacia, d.etiCosaEfficacia},
        {rtfCosaEfficacia, d.rtfCosaEfficacia},
        {etiNote, d.etiNote},
        {rtfNote, d.rtfNote},
    };
    for (const auto& posto : posti) posto.first->posiziona(posto.second);
    // The frames lie behind the rows they frame.
    for (ui::Riquadro* r : {gruppoNC, gruppoRisoluzione, gruppoEfficacia}) r->inFondo();
}

// ------------------------------------------------------------ filling

void AzioneGUI::riempi() {
    if (!azione_) return;
    // Everything is read back from the record, so text typed but not yet confirmed in a box is
    // overwritten by a refill.
    const Azione& a = *azione_;
    txtNumero->impostaTesto(a.getNumero());
    txtDataApertura->impostaTesto(testoCasellaData(a.getDataApertura()));
    // Type -1 leaves the list as it is, while a type beyond the list clears it: with two items, 2
    // selects -1.
    if (a.getTipo() != -1) cmbTipo->seleziona(a.getTipo() < cmbTipo->numeroVoci() ? a.getTipo() : -1);
    const int anno = a.getAnnoNC();
    // A stored year beyond the list selects nothing; -1 passes the comparison and also means no
    // selection.
    cmbAnnoNC->seleziona(anno < cmbAnnoNC->numeroVoci() ? anno : -1);
    // The numbers must be filled before one is selected, because filling empties the list and
    // depends on the year.
    riempiNumeriNC();
    const int indice = a.getIndiceNC();
    cmbNumeroNC->seleziona(indice < cmbNumeroNC->numeroVoci() ? indice : -1);
    rtfDescrizione->impostaTesto(a.getDescrizione());
    rtfAnalisi->impostaTesto(a.getAnalisi());
    rtfCosaRisoluzione->impostaTesto(a.getRisoluzioneCosa());
    txtQuandoRisoluzione->impostaTesto(testoDataPianificata(*a.risoluzione_quando));
    rtfChiusura->impostaTesto(a.getRisoluzioneChiusura());
    grigliaDipendenti->svuota();
    // The rows follow the action's employees, and onTastoDipendenti uses the selected row directly
    // as an index into them; sorting the grid would make it remove the wrong person.
    for (const std::string& nome : righeDipendenti(a.dipendenti.get())) grigliaDipendenti->aggiungiRiga({nome});
    riempiDipendentiDisponibili();
    rtfCosaEfficacia->impostaTesto(a.getEfficaciaCosa());
    txtQuandoEfficacia->impostaTesto(testoDataPianificata(*a.efficacia_quando));
    rtfNote->impostaTesto(a.getEfficaciaDettaglio());
    chkEsito->spunta(a.getEsitoEfficacia());
    std::vector<std::string> nomi;
    for (int i = 0; i < cmbFirma->numeroVoci(); ++i) nomi.push_back(cmbFirma->testoVoce(i));
    // The stored signature is a name, so its item is searched among the texts. If it is not found,
    // the selection is left alone and the record keeps its name.
    const int firma = voceOperatore(nomi, a.getFirma());
    if (firma >= 0) cmbFirma->seleziona(firma);
    txtDataChiusura->impostaTesto(testoCasellaData(a.getDataChiusura()));
}

void AzioneGUI::riempiNumeriNC() {
    // The list is emptied before the checks, so without an action or a year no numbers of an
    // earlier year remain.
    cmbNumeroNC->svuota();
    if (!azione_) return;
    const int anno = azione_->getAnnoNC();
    const ListaNC* nc = totale->listaNC;
    if (anno < 0 || nc == nullptr) return;
    for (int i = 0; i < nc->contaNC(anno); ++i) cmbNumeroNC->aggiungi(nc->getNumero(anno, i));
}

void AzioneGUI::riempiDipendentiDisponibili() {
    if (!azione_) return;
    // The choice is worked out from the staff list and the employees already on the action, so it
    // has to be filled again whenever one is added or removed.
    cmbDipendenti->svuota();
    for (const std::string& nome : dipendentiDaAggiungere(totale->listaDipendenti, azione_->dipendenti.get()))
        cmbDipendenti->aggiungi(nome);
}

// ------------------------------------------------------------ field edits

void AzioneGUI::onTesto(void (Azione::*imposta)(const std::string&), const std::string& testo) {
    // Common path of the text fields: the caller passes the setter as a member pointer, so a new
    // text field needs only its setter and no handler of its own.
    if (!azione_) return;
    ((*azione_).*imposta)(testo);
    segnaNonSalvato();
    mostraMessaggi();
}

void AzioneGUI::onData(ui::CasellaTesto* casella, bool apertura) {
    if (!azione_) return;
    // The date now in the record goes along with the box, so the reading can compare the two. The
    // record is written only when the result is accepted; the refill then shows the date as
    // testoCasellaData writes it.
    const DataLetta letta =
        leggiCasellaData(*casella, apertura ? azione_->getDataApertura() : azione_->getDataChiusura(), *totale);
    if (letta.esito == EsitoData::accettata) {
        if (apertura)
            azione_->setDataApertura(letta.data);
        else
            azione_->setDataChiusura(letta.data);
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
}

void AzioneGUI::onQuando(ui::CasellaTesto* casella, StoricoRipianificazione& storico, FinestraStorico* finestra) {
    const std::string testo = casella->testo();
    // Three outcomes: an unchanged date returns at once, without refill or messages; a new one is
    // added to the history; a refused one goes to rifiutaCasellaData with the date planned so far.
    // After the last two the refill puts the box back in step with the history.
    switch (esitoDataPianificata(storico, testo)) {
    case EsitoDataPianificata::INVARIATA: return;
    case EsitoDataPianificata::NUOVA:
        // The history gets a further entry with the present time and the new date; an emptied box
        // is recorded as -1, meaning no planned date.
        storico.aggiungi(std::time(nullptr), testo.empty() ? -1 : stringaInData(testo));
        // A rescheduling is a change like any other: leaving asks.
        segnaNonSalvato();
        // An open history window lists the same entries and would otherwise miss the one just
        // added.
        if (finestra != nullptr) finestra->riempi();
        break;
    case EsitoDataPianificata::RIFIUTATA: rifiutaCasellaData(*casella, dataPianificata(storico), *totale); break;
    }
    riempi();
    mostraMessaggi();
}

void AzioneGUI::apriStorico(bool risoluzione) {
    if (!azione_) return;
    // A reference to the member, not a copy, so that the assignments below change the editor's own
    // pointer.
    FinestraStorico*& finestra = risoluzione ? storicoRisoluzione : storicoEfficacia;
    // At most one window per history: a second request closes the open one and makes a new one.
    if (finestra != nullptr) {
        finestra->chiudi();
        finestra = nullptr;
    }
    StoricoRipianificazione* storico =
        risoluzione ? azione_->risoluzione_quando.get() : azione_->efficacia_quando.get();
    // The window gets a plain pointer to the history, which the action keeps owning. Its first
    // callback marks the action unsaved; the second clears the member behind the reference, so the
    // editor does not keep a pointer to a closed window. That member lives as long as the editor,
    // so the capture stays valid after this function returns.
    finestra = new FinestraStorico(
        this, traduci(risoluzione ? "Data risoluzione azione" : "Data misura efficacia"), storico,
        [this] { segnaNonSalvato(); }, [&finestra] { finestra = nullptr; });
}

void AzioneGUI::onTipo() {
    if (!azione_) return;
    azione_->setTipo(cmbTipo->selezionato());
    segnaNonSalvato();
    mostraMessaggi();
}

void AzioneGUI::onAnnoNC() {
    if (!azione_) return;
    // A new year names no NC until a number is chosen in it.
    azione_->setAnnoNC(cmbAnnoNC->selezionato());
    // The index is a position within one year: 3 kept from the old year would name an unrelated NC
    // in the new one.
    azione_->setIndiceNC(-1);
    riempiNumeriNC();
    // The list window's buttons are brought up to date whenever the linked NC changes, here and in
    // onNumeroNC.
    finestraAzioni_->aggiornaPulsanti();
    segnaNonSalvato();
    mostraMessaggi();
}

void AzioneGUI::onNumeroNC() {
    if (!azione_) return;
    azione_->setIndiceNC(cmbNumeroNC->selezionato());
    finestraAzioni_->aggiornaPulsanti();
    segnaNonSalvato();
    mostraMessaggi();
}

void AzioneGUI::onFirma() {
    if (!azione_) return;
    // The displayed text is stored rather than the index, so a change in the order of the staff
    // list does not change who signed.
    azione_->setFirma(cmbFirma->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void AzioneGUI::onEsito() {
    if (!azione_) return;
    azione_->setEsitoEfficacia(chkEsito->spuntata());
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

// ------------------------------------------------------------ employees

void AzioneGUI::onAggiungiDipendente() {
    if (!azione_) return;
    // The list holds names only, so the employee is looked up again; a missing staff list is
    // treated like a name that is not found.
    Dipendente* d = totale->listaDipendenti != nullptr ? totale->listaDipendenti->trovaPerNome(cmbDipendenti->testo())
                                                      : nullptr;
    // No one chosen: nothing to add (an empty entry would only be dropped
    // at the save).
    if (d != nullptr) {
        azione_->dipendenti->aggiungi(d);
        segnaNonSalvato();
    }
    riempiDipendentiDisponibili();
    riempi();
    mostraMessaggi();
}

bool AzioneGUI::onTastoDipendenti(int codice) {
    // False leaves any other key to the grid; true at the end reports this one as handled, even
    // when the user answers no.
    if (codice != ui::tasto::Canc) return false;
    const std::string testo = domandaEliminazioneRiga(traduci("CANC_ADDETTO"), traduci("OPERAZIONE_IRREVERS"));
    const ui::Risposta risposta = ui::messaggio(this, traduci("Conferma eliminazione"), testo, ui::Pulsanti::SiNo,
                                                ui::Icona::Domanda);
    // The action is tested after the question, since the record held may have changed while the
    // box was open.
    if (risposta == ui::Risposta::Si && azione_) {
        const int riga = grigliaDipendenti->rigaSelezionata();
        // The row is checked against the employees before it is used: with no row selected it is
        // -1 and nobody is removed.
        if (riga >= 0 && riga < static_cast<int>(azione_->dipendenti->getNumero())) azione_->dipendenti->rimuovi(riga);
        riempiDipendentiDisponibili();
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
    return true;
}

bool AzioneGUI::tabVerso(int codice, ui::Widget* prossimo) {
    // Any other key goes on to the text box. Tab is reported as handled, so it moves the focus and
    // is not typed into the text.
    if (codice != ui::tasto::Tab) return false;
    prossimo->fuoco();
    return true;
}
