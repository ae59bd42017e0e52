/*
 * Shows one NC as a form and writes the accepted edits straight into the object held in nc_,
 * clearing its `salvato` flag. mostra() drops the old container and builds the widgets anew, then
 * riempi() copies the NC into them; the handlers go the other way, and some call riempi() again to
 * show the value as kept. Type, cause, job year and job number are held as positions in their
 * lists, so a list must be filled before its choice is selected. The history window works on the
 * history inside the NC and must close before the NC is released.
 */
#include "gui/qualita/NCGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/qualita/FinestraStorico.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/strumenti/decisioniStrumenti.h"
#include "jobs/ListaCommessa.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "quality/ListaAzioni.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"
#include "suppliers/ListaFornitori.h"

#include <utility>

NCGUI::NCGUI(ListaNCGUI* finestraLista)
    : EditorRegistroGUI(finestraLista, {"NC_SALV_AN_SERR", "NC", "NON_SALVATA", "VUOI_SALVARLA"}), finestraNC_(finestraLista) {
    // An empty panel, so that the first mostra() has a container to close.
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Rebuilt from the NC held, whose edits live in the record. (A chart
    // save, which renames employees, rebuilds every register page itself.)
    ascoltoRegistri_ = totale->avvisiRegistri.ascolta(
        {TipoRegistro::fornitori, TipoRegistro::commesse, TipoRegistro::azioni}, [this](TipoRegistro) { mostra(); });
}

// Defined here, where NC is a complete type: the header only declares it, and the unique_ptr needs
// the full class to delete it.
NCGUI::~NCGUI() = default;

// ------------------------------------------------------------ the record

bool NCGUI::nonSalvato() const { return nc_ && !nc_->salvato; }

std::string NCGUI::nomeRecord() const { return nc_ ? nc_->getNumero() : ""; }

std::string NCGUI::idRecord() const { return nc_ ? nc_->getId() : ""; }

bool NCGUI::salvaRecord() { return nc_ && nc_->salva(); }

void NCGUI::rilasciaRecord() {
    // The history window holds a plain pointer to the NC's history, so it closes before the NC is
    // destroyed; in the other order that pointer would dangle.
    chiudiStorico();
    nc_.reset();
}

bool NCGUI::impostaNC(std::unique_ptr<NC>& nc) {
    if (!lasciaRecord()) return false;
    nc_ = std::move(nc);
    return true;
}

void NCGUI::segnaNonSalvato() {
    if (nc_) nc_->salvato = false;
}

void NCGUI::chiudiStorico() {
    if (finestraStorico == nullptr) return;
    finestraStorico->chiudi();
    finestraStorico = nullptr;
}

// ------------------------------------------------------------ building

void NCGUI::mostra() {
    // The form's widgets are children of the container and creaControlli() replaces their
    // pointers: one saved elsewhere before this call must not be used after it. An open history
    // window is a child of the editor itself and is not touched. Without an NC the form is still
    // built, and riempi() leaves it blank.
    contenitore->chiudi();
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    contenitore->posiziona(0, 0, client.larghezza, client.altezza);
    contenitore->mostra();
    creaControlli();
    posizionaControlli();
    riempi();
}

void NCGUI::creaControlli() {
    ui::Finestra* c = contenitore;
    const ui::Font& font = finestraPrincipale->fontNormale;
    auto conFont = [&font](auto* w) {
        w->impostaFont(font);
        return w;
    };
    auto etichetta = [&](const std::string& chiave) { return conFont(new ui::Etichetta(c, traduci(chiave) + ":")); };
    auto casella = [&] { return conFont(new ui::CasellaTesto(c)); };
    auto ricca = [&] { return conFont(new ui::CasellaTestoMultiriga(c)); };
    auto elenco = [&] { return conFont(new ui::ElencoDiscesa(c)); };
    auto griglia = [&](const std::string& colonna, int larghezza) {
        auto* g = conFont(new ui::Griglia(c));
        // Whole rows and no editing: the handlers work from the index of the selected row, not
        // from the text in its cell.
        g->impostaRigaIntera(true);
        g->impostaLineeGriglia(true);
        g->impostaSolaLettura(true);
        g->aggiungiColonna(colonna, larghezza);
        return g;
    };

    titolo = new ui::Etichetta(c, traduci("SCHEDA_NC"));
    titolo->impostaFont(finestraPrincipale->fontMedio);
    etiNumero = etichetta("num_NC");
    txtNumero = casella();
    txtNumero->onCambioConfermato([this] { onNumero(); });
    etiDataApertura = etichetta("Data apertura");
    txtDataApertura = casella();
    txtDataApertura->onCambioConfermato([this] { onData(txtDataApertura, true); });
    etiTipo = etichetta("Tipo NC");
    cmbTipo = elenco();
    // The position in chiaviTipiNC is the type number the NC keeps: reordering the keys would
    // change the type shown for existing NCs.
    for (const char* chiave : chiaviTipiNC) cmbTipo->aggiungi(traduci(chiave));
    cmbTipo->onSelezione([this] { onTipo(); });
    etiCausa = etichetta("RESPONS_NC");
    cmbCausa = elenco();
    // Needs both boxes to exist, as it reads the type from cmbTipo and fills cmbCausa.
    riempiCause();
    cmbCausa->onSelezione([this] { onCausa(); });
    gruppoCommessa = conFont(new ui::Riquadro(c, traduci("Rifer. commessa")));
    etiAnnoCommessa = etichetta("rel_Anno_Comm");
    cmbAnnoCommessa = elenco();
    if (const ListaCommessa* commesse = totale->listaCommessa)
        for (int a = 0; a < commesse->numeroAnni(); ++a) cmbAnnoCommessa->aggiungi(commesse->getAnno(a));
    cmbAnnoCommessa->onSelezione([this] { onAnnoCommessa(); });
    etiNumeroCommessa = etichetta("rel_Num_Comm");
    cmbNumeroCommessa = elenco();
    cmbNumeroCommessa->onSelezione([this] { onNumeroCommessa(); });
    etiDescrizione = etichetta("Descrizione_NC");
    rtfDescrizione = ricca();
    rtfDescrizione->onCambioConfermato([this] { onDescrizione(); });
    etiAnalisi = etichetta("Analisi_NC");
    rtfAnalisi = ricca();
    rtfAnalisi->onCambioConfermato([this] { onAnalisi(); });
    gruppoRisoluzione = conFont(new ui::Riquadro(c, traduci("RISOL_NC")));
    etiQuando = etichetta("Quando");
    txtQuando = casella();
    txtQuando->onPerditaFuoco([this] { onQuando(); });
    btnStorico = conFont(new ui::Pulsante(c, traduci("Storico")));
    btnStorico->onClic([this] { onStorico(); });
    etiCosa = etichetta("Cosa");
    rtfCosa = ricca();
    rtfCosa->onCambioConfermato([this] { onCosa(); });
    cmbDipendenti = elenco();
    btnAggiungiDipendente = conFont(new ui::Pulsante(c, "+"));
    btnAggiungiDipendente->onClic([this] { onAggiungiDipendente(); });
    grigliaDipendenti = griglia(traduci("Chi"), 270);
    grigliaDipendenti->onTasto([this](int codice) { return onTastoDipendenti(codice); });
    etiChiusura = etichetta("Chiusura");
    rtfChiusura = ricca();
    rtfChiusura->onCambioConfermato([this] { onChiusura(); });
    etiFirma = etichetta("Firma responsabile");
    cmbFirma = elenco();
    if (const ListaDipendenti* dipendenti = totale->listaDipendenti)
        for (int i = 0; i < static_cast<int>(dipendenti->getNumero()); ++i)
            cmbFirma->aggiungi(dipendenti->getDipendente(i)->getNomeVisualizzato());
    cmbFirma->onSelezione([this] { onFirma(); });
    etiDataRisoluzione = etichetta("Data risoluzione");
    txtDataRisoluzione = casella();
    txtDataRisoluzione->onCambioConfermato([this] { onData(txtDataRisoluzione, false); });
    etiAzioni = conFont(new ui::Etichetta(c, traduci("NC_elenco_azioni")));
    grigliaAzioni = griglia("numero", 400);
    grigliaAzioni->onDoppioClic([this] { onApriAzione(); });

    // Tab in the rich text boxes moves on, as in a form.
    rtfDescrizione->onTasto([this](int codice) { return tabVerso(codice, rtfAnalisi); });
    rtfAnalisi->onTasto([this](int codice) { return tabVerso(codice, txtQuando); });
    rtfCosa->onTasto([this](int codice) { return tabVerso(codice, cmbDipendenti); });
    rtfChiusura->onTasto([this](int codice) { return tabVerso(codice, cmbFirma); });
}

void NCGUI::posizionaControlli() {
    // Only the width shapes the layout. A widget needs its row in the table below: one created in
    // creaControlli() and left out here would be given no place.
    const DisposizioneNC d = disposizioneNC(contenitore->rettangoloClient().larghezza);
    const std::pair<ui::Widget*, ui::Rettangolo> posti[] = {
        {titolo, d.titolo},
        {etiNumero, d.etiNumero},
        {txtNumero, d.txtNumero},
        {etiDataApertura, d.etiDataApertura},
        {txtDataApertura, d.txtDataApertura},
        {etiTipo, d.etiTipo},
        {cmbTipo, d.cmbTipo},
        {etiCausa, d.etiCausa},
        {cmbCausa, d.cmbCausa},
        {gruppoCommessa, d.gruppoCommessa},
        {etiAnnoCommessa, d.etiAnnoCommessa},
        {cmbAnnoCommessa, d.cmbAnnoCommessa},
        {etiNumeroCommessa, d.etiNumeroCommessa},
        {cmbNumeroCommessa, d.cmbNumeroCommessa},
        {etiDescrizione, d.etiDescrizione},
        {rtfDescrizione, d.rtfDescrizione},
        {etiAnalisi, d.etiAnalisi},
        {rtfAnalisi, d.rtfAnalisi},
        {gruppoRisoluzione, d.gruppoRisoluzione},
        {etiQuando, d.etiQuando},
        {txtQuando, d.txtQuando},
        {btnStorico, d.btnStorico},
        {etiCosa, d.etiCosa},
        {rtfCosa, d.rtfCosa},
        {cmbDipendenti, d.cmbDipendenti},
        {btnAggiungiDipendente, d.btnAggiungiDipendente},
        {grigliaDipendenti, d.grigliaDipendenti},
        {etiChiusura, d.etiChiusura},
        {rtfChiusura, d.rtfChiusura},
        {etiFirma, d.etiFirma},
        {cmbFirma, d.cmbFirma},
        {etiDataRisoluzione, d.etiDataRisoluzione},
        {txtDataRisoluzione, d.txtDataRisoluzione},
        {etiAzioni, d.etiAzioni},
        {grigliaAzioni, d.grigliaAzioni},
    };
    for (const auto& posto : posti) posto.first->posiziona(posto.second);
    // The frames lie behind the rows they frame.
    gruppoCommessa->inFondo();
    gruppoRisoluzione->inFondo();
}

// ------------------------------------------------------------ filling

void NCGUI::riempi() {
    if (!nc_) return;
    const NC& nc = *nc_;
    txtNumero->impostaTesto(nc.getNumero());
    if (nc.getTipo() != -1) cmbTipo->seleziona(nc.getTipo() < cmbTipo->numeroVoci() ? nc.getTipo() : -1);
    // After the type, since the causes offered depend on it, and before the cause, since refilling
    // the list clears the selection.
    riempiCause();
    const int causa = nc.getCausa();
    if (causa != -1) cmbCausa->seleziona(causa < cmbCausa->numeroVoci() ? causa : -1);
    const int anno = nc.getAnnoCommessa();
    // A position beyond the list selects nothing, while the NC keeps its value: year 7 in a box of
    // 5 entries becomes -1 here. A year of -1, none chosen, passes the test and clears the box as
    // well.
    cmbAnnoCommessa->seleziona(anno < cmbAnnoCommessa->numeroVoci() ? anno : -1);
    riempiNumeriCommessa();
    const int indice = nc.getIndiceCommessa();
    cmbNumeroCommessa->seleziona(indice < cmbNumeroCommessa->numeroVoci() ? indice : -1);
    rtfDescrizione->impostaTesto(nc.getDescrizione());
    rtfAnalisi->impostaTesto(nc.getAnalisi());
    grigliaDipendenti->svuota();
    for (const std::string& nome : righeDipendenti(nc.dipendenti.get())) grigliaDipendenti->aggiungiRiga({nome});
    riempiDipendentiDaAggiungere();
    txtQuando->impostaTesto(testoDataPianificata(*nc.storico));
    rtfCosa->impostaTesto(nc.getRisoluzioneCosa());
    rtfChiusura->impostaTesto(nc.getRisoluzioneChiusura());
    grigliaAzioni->svuota();
    for (const std::string& numero : nc.getNumeriAzioni()) grigliaAzioni->aggiungiRiga({numero});
    std::vector<std::string> nomi;
    for (int i = 0; i < cmbFirma->numeroVoci(); ++i) nomi.push_back(cmbFirma->testoVoce(i));
    // The signature is matched by name against the entries of the box; a negative result selects
    // nothing and the name in the NC stays as it is.
    const int firma = voceOperatore(nomi, nc.getFirma());
    if (firma >= 0) cmbFirma->seleziona(firma);
    txtDataApertura->impostaTesto(testoCasellaData(nc.getDataApertura()));
    txtDataRisoluzione->impostaTesto(testoCasellaData(nc.getDataRisoluzione()));
}

// Leaves no cause selected: a caller that wants one selects it afterwards, as riempi() and
// onTipo() do. The type is read from the box, not from the NC, so the box must be set first.
void NCGUI::riempiCause() {
    cmbCausa->svuota();
    std::vector<std::string> fornitori;
    if (const ListaFornitori* lista = totale->listaFornitori)
        for (int i = 0; i < lista->getNumeroFornitori(); ++i) fornitori.push_back(lista->getNomeFornitore(i));
    for (const std::string& voce : vociCause(cmbTipo->selezionato(), fornitori, *totale->gestoreLingua))
        cmbCausa->aggiungi(voce);
    cmbCausa->seleziona(-1);
}

void NCGUI::riempiNumeriCommessa() {
    // Emptied before the checks, so that an NC without a job year does not show the numbers of an
    // earlier one.
    cmbNumeroCommessa->svuota();
    if (!nc_) return;
    const int anno = nc_->getAnnoCommessa();
    const ListaCommessa* commesse = totale->listaCommessa;
    if (anno < 0 || commesse == nullptr) return;
    for (int i = 0; i < commesse->numeroNomi(anno); ++i) cmbNumeroCommessa->aggiungi(commesse->getNomeCommessa(anno, i));
}

void NCGUI::riempiDipendentiDaAggiungere() {
    if (!nc_) return;
    // The names depend on the employees already in the NC, so this runs again after an addition or
    // a removal.
    cmbDipendenti->svuota();
    for (const std::string& nome : dipendentiDaAggiungere(totale->listaDipendenti, nc_->dipendenti.get()))
        cmbDipendenti->aggiungi(nome);
}

// ------------------------------------------------------------ field edits

void NCGUI::onNumero() {
    // The form is built even with no NC, hence the check. The other text handlers take the same
    // steps: the value into the NC, then the unsaved mark, which makes leaving the NC ask.
    if (!nc_) return;
    nc_->setNumero(txtNumero->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onDescrizione() {
    if (!nc_) return;
    nc_->setDescrizione(rtfDescrizione->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onAnalisi() {
    if (!nc_) return;
    nc_->setAnalisi(rtfAnalisi->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onCosa() {
    if (!nc_) return;
    nc_->setRisoluzioneCosa(rtfCosa->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onChiusura() {
    if (!nc_) return;
    nc_->setRisoluzioneChiusura(rtfChiusura->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onTipo() {
    if (!nc_) return;
    const int prima = nc_->getTipo();
    const int dopo = cmbTipo->selezionato();
    nc_->setTipo(dopo);
    // A supplier where a fixed cause was chosen, or the reverse, would be a
    // cause the user never picked.
    if (causaDaAzzerare(prima, dopo)) nc_->setCausa(-1);
    // The list is rebuilt even when the cause is kept, and loses its selection: a kept cause 2 is
    // selected again if the new list has at least 3 entries.
    riempiCause();
    const int causa = nc_->getCausa();
    if (causa >= 0 && causa < cmbCausa->numeroVoci()) cmbCausa->seleziona(causa);
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onCausa() {
    if (!nc_) return;
    // Kept as a position in the list, so it has a meaning only together with the type the list was
    // built for.
    nc_->setCausa(cmbCausa->selezionato());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onFirma() {
    if (!nc_) return;
    // Kept as text, not as a position: riempi() looks the name up again among the employees then
    // listed.
    nc_->setFirma(cmbFirma->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onAnnoCommessa() {
    if (!nc_) return;
    // A new year names no job until a number is chosen in it.
    nc_->setAnnoCommessa(cmbAnnoCommessa->selezionato());
    nc_->setIndiceCommessa(-1);
    riempiNumeriCommessa();
    finestraNC_->aggiornaPulsanti();
    segnaNonSalvato();
    mostraMessaggi();
}

void NCGUI::onNumeroCommessa() {
    if (!nc_) return;
    nc_->setIndiceCommessa(cmbNumeroCommessa->selezionato());
    // The toolbar reads the job from the NC, not from the box, so it is refreshed after the
    // setter.
    finestraNC_->aggiornaPulsanti();
    segnaNonSalvato();
    mostraMessaggi();
}

// One handler for both dates: `apertura` picks the current date handed to the reader and the
// setter. A reading that is not accepted leaves the NC and its unsaved mark as they were; after an
// accepted one riempi() writes the date back in the form testoCasellaData() gives.
void NCGUI::onData(ui::CasellaTesto* casella, bool apertura) {
    if (!nc_) return;
    const DataLetta letta =
        leggiCasellaData(*casella, apertura ? nc_->getDataApertura() : nc_->getDataRisoluzione(), *totale);
    if (letta.esito == EsitoData::accettata) {
        if (apertura)
            nc_->setDataApertura(letta.data);
        else
            nc_->setDataRisoluzione(letta.data);
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
}

void NCGUI::onQuando() {
    if (!nc_) return;
    const std::string testo = txtQuando->testo();
    // The box calls this whenever it loses the focus, so the text is first compared with the
    // history: without the unchanged case, merely passing through the box would add a
    // rescheduling.
    switch (esitoDataPianificata(*nc_->storico, testo)) {
    case EsitoDataPianificata::INVARIATA: return;
    case EsitoDataPianificata::NUOVA:
        // The entry bears the time of the change and the new planned date, or -1 when the box was
        // emptied.
        nc_->storico->aggiungi(std::time(nullptr), testo.empty() ? -1 : stringaInData(testo));
        // A rescheduling is a change like any other: leaving asks.
        segnaNonSalvato();
        if (finestraStorico != nullptr) finestraStorico->riempi();
        break;
    case EsitoDataPianificata::RIFIUTATA: rifiutaCasellaData(*txtQuando, dataPianificata(*nc_->storico), *totale); break;
    }
    // After a refusal as after a new date, the box is set again from the history.
    riempi();
    mostraMessaggi();
}

void NCGUI::onStorico() {
    if (!nc_) return;
    // One history window at a time: a second would overwrite the pointer to the first, and
    // rilasciaRecord() could no longer close it.
    chiudiStorico();
    finestraStorico = new FinestraStorico(
        this, traduci("Data risoluzione azione"), nc_->storico.get(), [this] { segnaNonSalvato(); },
        [this] { finestraStorico = nullptr; });
}

// ------------------------------------------------------------ employees

void NCGUI::onAggiungiDipendente() {
    if (!nc_) return;
    // The box holds names only, so the employee is looked up by the text shown; when none is
    // found, nothing is added and the NC is not marked.
    Dipendente* d = totale->listaDipendenti != nullptr ? totale->listaDipendenti->trovaPerNome(cmbDipendenti->testo())
                                                      : nullptr;
    if (d != nullptr) {
        nc_->dipendenti->aggiungi(d);
        segnaNonSalvato();
    }
    riempiDipendentiDaAggiungere();
    riempi();
    mostraMessaggi();
}

bool NCGUI::onTastoDipendenti(int codice) {
    if (codice != ui::tasto::Canc) return false;
    const std::string testo = domandaEliminazioneRiga(traduci("CANC_ADDETTO"), traduci("OPERAZIONE_IRREVERS"));
    const ui::Risposta risposta = ui::messaggio(this, traduci("Conferma eliminazione"), testo, ui::Pulsanti::SiNo,
                                                ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si && nc_) {
        const int riga = grigliaDipendenti->rigaSelezionata();
        // The row index serves as the position in the NC's employee list, so righeDipendenti()
        // must give one row for each, in the same order. With 3 employees rows 0 to 2 pass, and
        // -1, no row selected, removes nothing.
        if (riga >= 0 && riga < static_cast<int>(nc_->dipendenti->getNumero())) nc_->dipendenti->rimuovi(riga);
        riempiDipendentiDaAggiungere();
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
    return true;
}

// ------------------------------------------------------------ actions

void NCGUI::onApriAzione() {
    if (!nc_) return;
    // The rows are the actions the register knows, in the order of the links.
    std::vector<std::string> ids;
    if (const ListaAzioni* azioni = totale->listaAzioni)
        for (const std::string& id : nc_->getAzioni())
            if (azioni->trovaId(id, azioni->trovaAnno(id.substr(0, 4))) >= 0) ids.push_back(id);
    // With links A, B and C, of which the register does not hold B, `ids` is A, C and row 1 opens
    // C; indexing the links directly would pick B.
    const int riga = grigliaAzioni->rigaSelezionata();
    if (riga >= 0 && riga < static_cast<int>(ids.size()) && finestraNC_->registri != nullptr)
        finestraNC_->registri->listaAzioniGUI->apriAzioneId(ids[static_cast<std::size_t>(riga)]);
    mostraMessaggi();
}

// ------------------------------------------------------------ keys

bool NCGUI::tabVerso(int codice, ui::Widget* prossimo) {
    // True marks Tab as dealt with once the focus has moved; other keys give false and are left to
    // the box.
    if (codice != ui::tasto::Tab) return false;
    prossimo->fuoco();
    return true;
}
