#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/PaginaVuota.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/ListaWPS.h"
#include "quality/NC.h"

namespace {

const char* const chiaviPagine[NUMERO_PAGINE_COMMESSA] = {
    "HOME_COPERT",  "HOME_DOC_MOD",      "HOME_PIANO_SALD",    "HOME_REG_POSIZ",
    "HOME_REG_GS",  "HOME_CONTROLLI_VT", "HOME_CONTROLLI_CND", "HOME_REG_MARCHE"};

// The toolbar, left to right; texts are the same in every language.
struct VocePulsante {
    int id;  // -n: a run of n separators
    int immagine;
    const char* testo;
    const char* suggerimento;
    void (CommessaGUI::*gestore)();
};
const VocePulsante pulsanti[] = {
    {0, 3, "Commessa", "Apri commessa", &CommessaGUI::onApri},
    {1, 1, "Commessa", "Salva commmessa", &CommessaGUI::onSalva},
    {2, 2, "Commessa", "Nuova commessa", &CommessaGUI::onNuova},
    {3, 4, "Commessa", "Elimina commessa", &CommessaGUI::onElimina},
    {-15, 0, nullptr, nullptr, nullptr},
    {4, 2, "Marca", "Aggiungi marca", &CommessaGUI::onAggiungiMarca},
    {5, 4, "Marca", "Elimina marca", &CommessaGUI::onEliminaMarca},
    {6, 5, "Marca", "Duplica marca", &CommessaGUI::onDuplicaMarca},
    {-3, 0, nullptr, nullptr, nullptr},
    {7, 2, "Posizione", "Aggiungi posizione", &CommessaGUI::onAggiungiPosizione},
    {8, 4, "Posizione", "Elimina posizione", &CommessaGUI::onEliminaPosizione},
    {9, 5, "Posizione", "Duplica posizione", &CommessaGUI::onDuplicaPosizione},
    {-3, 0, nullptr, nullptr, nullptr},
    {10, 2, "Giunto", "Aggiungi giunto", &CommessaGUI::onAggiungiGiunto},
    {11, 4, "Giunto", "Elimina giunto", &CommessaGUI::onEliminaGiunto},
    {12, 5, "Giunto", "Duplica giunto", &CommessaGUI::onDuplicaGiunto},
    {-15, 0, nullptr, nullptr, nullptr},
    {13, 2, "Non conf.", "Aggiungi non conformita", &CommessaGUI::onAggiungiNC},
};

}  // namespace

CommessaGUI::CommessaGUI(FinestraTotale* finestraTotale_)
    : ui::Finestra(finestraTotale_), finestraTotale(finestraTotale_) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;

    selettorePagine = new ui::SchedaTab(this);
    selettorePagine->impostaFont(finestraTotale->fontNormale);
    for (const char* chiave : chiaviPagine) selettorePagine->aggiungiScheda(lingua.traduci(chiave));
    selettorePagine->onCambioInCorso([this](int nuova) { return paginaInCambio(nuova); });
    selettorePagine->onCambiata([this] { cambioPagina(); });
    selettorePagine->inFondo();

    piano = new PaginaVuota(this, lingua.traduci("HOME_PIANO_SALD"));
    piano->nascondi();

    creaPannelli();

    copertina = new CopertinaCommessaGUI(this);
    copertina->nascondi();
    riesame = new PaginaVuota(this, lingua.traduci("Riesame_REQUISITI"));
    riesame->nascondi();

    barraStrumenti = new ui::BarraStrumenti(this, finestraTotale->bitmapToolbar);
    for (const VocePulsante& p : pulsanti) {
        if (p.id < 0) {
            for (int i = 0; i < -p.id; ++i) barraStrumenti->aggiungiSeparatore();
            continue;
        }
        auto gestore = p.gestore;
        barraStrumenti->aggiungiPulsante(p.id, p.immagine, p.testo, p.suggerimento,
                                         [this, gestore] { (this->*gestore)(); });
    }
    barraStrumenti->impostaFont(finestraTotale->fontPiccolo);
    for (int id = 0; id < numeroPulsantiCommessa; ++id)
        barraStrumenti->abilitaPulsante(id, id == 0 || id == 2);
}

CommessaGUI::~CommessaGUI() = default;

// ---------------------------------------------------------------- panes

void CommessaGUI::creaPannelli() {
    for (ui::Finestra** pannello : {&finestraModuli, &finestraDocumenti, &finestraNC, &finestraRegPosizioni,
                                    &finestraRegGiunti, &finestraControlliVT, &finestraControlliCND,
                                    &finestraRegMarche})
        *pannello = new ui::Finestra(this);
}

void CommessaGUI::chiudiPannelli() {
    registrati_.clear();
    for (ui::Finestra** pannello : {&finestraModuli, &finestraDocumenti, &finestraNC, &finestraRegPosizioni,
                                    &finestraRegGiunti, &finestraControlliVT, &finestraControlliCND,
                                    &finestraRegMarche}) {
        if (*pannello) (*pannello)->chiudi();
        *pannello = nullptr;
    }
}

ui::Finestra* CommessaGUI::finestraPannello(PannelloCommessa pannello) const {
    switch (pannello) {
    case PANNELLO_DOCUMENTI: return finestraDocumenti;
    case PANNELLO_MODULI: return finestraModuli;
    case PANNELLO_NC: return finestraNC;
    case PANNELLO_CERT_COLATA: return finestraRegPosizioni;
    case PANNELLO_REGISTRO_GIUNTI: return finestraRegGiunti;
    case PANNELLO_CONTROLLI_VT: return finestraControlliVT;
    case PANNELLO_CONTROLLI_CND: return finestraControlliCND;
    case PANNELLO_TRATTAMENTI: return finestraRegMarche;
    default: return nullptr;
    }
}

void CommessaGUI::registra(PannelloCommessa pannello, const std::string& chiave, ui::Widget* widget) {
    if (widget) registrati_.emplace(std::make_pair(static_cast<int>(pannello), chiave), widget);
}

std::vector<ui::Widget*> CommessaGUI::widgetRegistrati(PannelloCommessa pannello,
                                                       const std::string& chiave) const {
    std::vector<ui::Widget*> widget;
    const auto [da, a] = registrati_.equal_range({static_cast<int>(pannello), chiave});
    for (auto i = da; i != a; ++i) widget.push_back(i->second);
    return widget;
}

// ---------------------------------------------------------------- rebuild

void CommessaGUI::ricostruisci() {
    percorsoDocumento.clear();
    percorsoCertColata.clear();
    percorsoCertTrattamento.clear();
    percorsoVerbaleCND.clear();
    selezioneControlliVT.clear();
    selezionePosizioni.clear();
    selezioneGiunti.clear();
    selezioneTrattamenti.clear();

    const int n = paginaCorrente();
    piano->nascondi();

    chiudiPannelli();
    creaPannelli();
    mostraPagina(n);

    const ui::Rettangolo client = rettangoloClient();
    const GeometriaCommessa g = geometriaCommessa(client.larghezza, client.altezza);
    selettorePagine->posiziona(g.selettore);
    for (int p = 0; p < NUMERO_PANNELLI; ++p) {
        const auto pannello = static_cast<PannelloCommessa>(p);
        finestraPannello(pannello)->posiziona(rettangoloPannello(g, pannello));
    }
    piano->posiziona(g.pagina);
    dimensionaToolbar();

    copertina->mostra(commessa != nullptr);
    if (commessa) {
        creaPagine();
        disponiPagine();
        riempiPagine();
        copertina->ridimensiona();
    }
    ridisegna();
    aggiornaToolbar();
    mostraPagina(n);
}

// ---------------------------------------------------------------- pages

bool CommessaGUI::paginaInCambio(int) { return true; }

int CommessaGUI::paginaCorrente() const { return selettorePagine->selezionata(); }

void CommessaGUI::mostraPagina(int n) {
    if (!paginaInCambio(n)) return;
    selettorePagine->seleziona(n);
    cambioPagina();
}

void CommessaGUI::cambioPagina() {
    const int n = paginaCorrente();
    if (n >= 0 && n < NUMERO_PAGINE_COMMESSA) {
        for (int p = 0; p < NUMERO_PANNELLI; ++p) {
            const auto pannello = static_cast<PannelloCommessa>(p);
            if (ui::Finestra* f = finestraPannello(pannello)) f->mostra(paginaDelPannello(pannello) == n);
        }
        piano->mostra(n == PAGINA_PIANO);
        copertina->mostra(n == PAGINA_COPERTINA && commessa);
        if (n == PAGINA_COPERTINA && commessa) {
            copertina->ridimensiona();
            copertina->inCima();
        }
    }
    aggiornaToolbar();
}

StatoToolbarCommessa CommessaGUI::statoToolbar() const {
    StatoToolbarCommessa stato;
    stato.commessaAperta = commessa != nullptr;
    stato.pagina = paginaCorrente();
    // The plan's current mark, position and joint come with the plan window.
    return stato;
}

void CommessaGUI::aggiornaToolbar() {
    const auto abilitati = pulsantiAbilitati(statoToolbar());
    for (int id = 0; id < numeroPulsantiCommessa; ++id) barraStrumenti->abilitaPulsante(id, abilitati[id]);
}

ui::Rettangolo CommessaGUI::rettangoloPagina() const {
    const ui::Rettangolo client = rettangoloClient();
    return geometriaCommessa(client.larghezza, client.altezza).pagina;
}

void CommessaGUI::dimensionaToolbar() { barraStrumenti->adatta(); }

void CommessaGUI::creaPagine() {
    creaPaginaDocumenti();
    creaPaginaModuli();
    creaPaginaNC();
    creaPaginaCertColata();
    creaPaginaRegistroGiunti();
    creaPaginaControlliVT();
    creaPaginaControlliCND();
    creaPaginaTrattamenti();
}

void CommessaGUI::disponiPagine() {
    for (PannelloCommessa p : {PANNELLO_MODULI, PANNELLO_DOCUMENTI, PANNELLO_NC, PANNELLO_CERT_COLATA,
                               PANNELLO_REGISTRO_GIUNTI, PANNELLO_TRATTAMENTI, PANNELLO_CONTROLLI_VT,
                               PANNELLO_CONTROLLI_CND})
        disponiPannello(p);
}

void CommessaGUI::disponiPannello(PannelloCommessa pannello) {
    const ui::Rettangolo client = finestraPannello(pannello)->rettangoloClient();
    for (const PostoWidget& posto : ::disponiPannello(pannello, {client.larghezza, client.altezza})) {
        for (const std::string& chiave : posto.chiavi) {
            for (ui::Widget* w : widgetRegistrati(pannello, chiave)) {
                ui::Rettangolo r = posto.cella;
                const bool alto = dynamic_cast<ui::ElencoDiscesa*>(w) || dynamic_cast<ui::Riquadro*>(w);
                if (alto && posto.altezzaWidget > 0) r.altezza = posto.altezzaWidget;
                w->posiziona(r);
                if (auto* griglia = dynamic_cast<ui::Griglia*>(w)) {
                    const int colonne = std::min<int>(griglia->numeroColonne(), posto.colonne.size());
                    for (int c = 0; c < colonne; ++c) griglia->impostaLarghezzaColonna(c, posto.colonne[c]);
                }
            }
        }
    }
}

void CommessaGUI::riempiPagine() {
    impostaTestoDichiarazione();
    riempiPaginaDocumenti();
    riempiPaginaNC();
    riempiPaginaCertColata();
    riempiPaginaRegistroGiunti();
    riempiPaginaTrattamenti();
    riempiPaginaControlliVT();
    riempiPaginaControlliCND();
    abilitaPerStato();
}

void CommessaGUI::abilitaPerStato() {
    if (!commessa) return;
    const int stato = commessa->getStato();
    const bool uso1090 = commessa->getUso1090();
    for (const auto& [chiave, widget] : registrati_) {
        const auto abilitato =
            abilitatoPerStato(static_cast<PannelloCommessa>(chiave.first), chiave.second, stato, uso1090);
        if (abilitato) widget->abilita(*abilitato);
    }
    copertina->abilitaPerStato();
}

// ---------------------------------------------------------------- switching

bool CommessaGUI::setCommessa(std::unique_ptr<Commessa> nuova) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Risposta risposta = ui::Risposta::No;
    if (commessa && !commessa->salvata)
        risposta = ui::messaggio(this, lingua.traduci("COMM_SALV_AN_SERR"),
                                 domandaCambioCommessa(lingua, commessa->getNome()), ui::Pulsanti::SiNoAnnulla,
                                 ui::Icona::Domanda);
    switch (risposta) {
    case ui::Risposta::Si:
        if (!commessa->salva()) return false;
        break;
    case ui::Risposta::No: scartaModifiche(); break;
    default: return false;
    }
    apri(std::move(nuova));
    return true;
}

void CommessaGUI::scartaModifiche() {
    // A job never saved has no entry in the job list and nothing on disk
    // but its uploads, which the next new job discards: nothing to delete.
    // Its edits moved the WPS counters in memory: they are read again from
    // their history, and nothing else of the WPS list changes.
    classTotale& totale = *finestraTotale->getTotale();
    if (commessa && !commessa->salvata && totale.listaWPS) totale.listaWPS->leggiStoricoControlli();
}

void CommessaGUI::apri(std::unique_ptr<Commessa> nuova) {
    std::unique_ptr<Commessa> sostituita = std::move(commessa);
    commessa = std::move(nuova);
    if (commessa) commessa->svuotaTmp();
    ricostruisci();
    mostraPagina(PAGINA_COPERTINA);
    finestraTotale->selezionaScheda(FinestraTotale::COMMESSE);
    // Nothing refers to the replaced job any more: the pages were rebuilt.
}

bool CommessaGUI::nuovaCommessa() {
    if (!setCommessa(nullptr)) return false;
    return setCommessa(std::make_unique<Commessa>(finestraTotale->getTotale()->listaCommessa));
}

// ---------------------------------------------------------------- toolbar

void CommessaGUI::mostraMessaggi() { finestraTotale->getGestoreMessaggi()->mostraMessaggi(); }

void CommessaGUI::onApri() {
    fuoco();
    if (finestraTotale->listaCommessaGUI) {
        finestraTotale->listaCommessaGUI->mostra();
        finestraTotale->listaCommessaGUI->inCima();
    }
    mostraMessaggi();
}

void CommessaGUI::onSalva() {
    fuoco();
    if (!commessa) return;
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    const EsitoSalvataggio esito = commessa->salvaConVersioni([&](const std::string& domanda) {
        return ui::messaggio(this, lingua.traduci("Conferma salvataggio"), domanda, ui::Pulsanti::SiNo,
                             ui::Icona::Domanda) == ui::Risposta::Si;
    });
    if (esito == EsitoSalvataggio::salvata) {
        ricostruisci();
        mostraPagina(paginaCorrente());
        if (finestraTotale->listaCommessaGUI) finestraTotale->listaCommessaGUI->aggiorna();
    }
    mostraMessaggi();
}

void CommessaGUI::onNuova() {
    nuovaCommessa();
    aggiornaToolbar();
    mostraMessaggi();
}

void CommessaGUI::onElimina() {
    fuoco();
    if (!commessa) return;
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    const ui::Risposta risposta =
        ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                      domandaEliminaCommessa(lingua, commessa->getNome()), ui::Pulsanti::SiNo, ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si) {
        // The delete rolls the saved joints back from the counters on disk;
        // unsaved edits must not stay in them.
        scartaModifiche();
        const std::string id = commessa->getId();
        // A job never saved has nothing on disk: no Id can name it.
        if (!id.empty()) finestraTotale->getTotale()->listaCommessa->eliminaCommessaPerId(id);
        std::unique_ptr<Commessa> eliminata = std::move(commessa);
        finestraTotale->aggiornaTutto();
        aggiornaToolbar();
    }
    mostraMessaggi();
}

void CommessaGUI::onAggiungiNC() {
    fuoco();
    if (!commessa) return;
    classTotale& totale = *finestraTotale->getTotale();
    finestraTotale->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    if (finestraTotale->registrazioneSistemaGUI)
        finestraTotale->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    if (totale.listaNC && totale.listaCommessa)
        ncNuova = nuovaNCDellaCommessa(*totale.listaNC, *totale.listaCommessa, *commessa);
    // The NC editor takes it (asking first about its own unsaved NC).
    if (ncNuova && finestraTotale->registrazioneSistemaGUI)
        finestraTotale->registrazioneSistemaGUI->listaNCGUI->apriNuova(ncNuova);
    mostraMessaggi();
}

// The plan's editing from the toolbar comes with the plan window; until
// then these buttons are never enabled with a current record.
void CommessaGUI::onAggiungiMarca() {}
void CommessaGUI::onEliminaMarca() {}
void CommessaGUI::onDuplicaMarca() {}
void CommessaGUI::onAggiungiPosizione() {}
void CommessaGUI::onEliminaPosizione() {}
void CommessaGUI::onDuplicaPosizione() {}
void CommessaGUI::onAggiungiGiunto() {}
void CommessaGUI::onEliminaGiunto() {}
void CommessaGUI::onDuplicaGiunto() {}
