#include "gui/personale/ListaEventiFormativiGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"

#include <algorithm>

using namespace decisioniEventiFormativi;

namespace {

// The band the toolbar sits in, above the tree and the editor.
const int FASCIA_BARRA = 50;

}  // namespace

ListaEventiFormativiGUI::ListaEventiFormativiGUI(RegistrazioneSistemaGUI* genitore)
    : ui::Finestra(genitore, ui::Finestra::Tipo::Pannello),
      genitore_(genitore),
      finestraTotale_(genitore->finestraTotale),
      registro_(finestraTotale_->getTotale()->listaEventiFormativi) {
    pannelloAlbero_ = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannelloAlbero_->mostra();
    editor_ = new EventoFormativoGUI(this);

    barra_ = new ui::BarraStrumenti(this, finestraTotale_->bitmapToolbar);
    barra_->impostaFont(finestraTotale_->fontPiccolo);
    barra_->aggiungiPulsante(HOME, 0, "Evento", "Home", [this] { onHome(); });
    barra_->aggiungiPulsante(SALVA_EVENTO, 1, "Evento", "Salva evento", [this] { onSalvaEvento(); });
    barra_->aggiungiPulsante(AGGIUNGI_EVENTO, 2, "Evento", "Aggiungi evento", [this] { onAggiungiEvento(); });
    barra_->aggiungiPulsante(ELIMINA_EVENTO, 4, "Evento", "Elimina evento", [this] { onEliminaEvento(); });
    barra_->abilitaPulsante(ELIMINA_EVENTO, false);
    // The quality registers place this window when they refresh; its panes
    // follow whenever its client area changes size.
    onDimensione([this] { disponi(); });
}

ListaEventiFormativiGUI::~ListaEventiFormativiGUI() = default;

void ListaEventiFormativiGUI::mostraMessaggi() { finestraTotale_->getGestoreMessaggi()->mostraMessaggi(); }

// ------------------------------------------------------------ layout

int ListaEventiFormativiGUI::inizioRiquadri() const {
    // A toolbar taller than its band (a larger font) would hide the top of
    // the panes: they start below it then.
    return std::max(FASCIA_BARRA, barra_->rettangolo().altezza);
}

ui::Rettangolo ListaEventiFormativiGUI::rettangoloAlbero() const {
    const ui::Rettangolo c = rettangoloClient();
    const int y = inizioRiquadri();
    return {0, y, static_cast<int>(0.29 * c.larghezza), c.altezza - y};
}

ui::Rettangolo ListaEventiFormativiGUI::rettangoloEditor() const {
    const ui::Rettangolo c = rettangoloClient();
    const int y = inizioRiquadri();
    return {static_cast<int>((1 - 0.7) * c.larghezza), y, static_cast<int>(0.7 * c.larghezza), c.altezza - y};
}

void ListaEventiFormativiGUI::disponi() {
    barra_->adatta();
    pannelloAlbero_->posiziona(rettangoloAlbero());
    if (albero_) {
        const ui::Rettangolo pane = pannelloAlbero_->rettangoloClient();
        albero_->posiziona(0, 0, pane.larghezza, pane.altezza);
    }
    editor_->posiziona(rettangoloEditor());
}

// ------------------------------------------------------------ refreshing

void ListaEventiFormativiGUI::aggiorna() {
    ricostruisciAlbero();
    disponi();
    editor_->mostra();
    editor_->nascondi();
}

void ListaEventiFormativiGUI::ricostruisciAlbero() {
    // Also from inside the tree's own handler: the old pane goes once the
    // handler has returned.
    pannelloAlbero_->chiudi();
    albero_ = nullptr;
    pannelloAlbero_ = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannelloAlbero_->mostra();
    creaAlbero();
    disponi();
    aggiornaPulsanti();
}

void ListaEventiFormativiGUI::creaAlbero() {
    albero_ = new ui::Albero(pannelloAlbero_);
    albero_->impostaFont(finestraTotale_->fontNormale);
    albero_->onSelezione([this] { onSelezioneAlbero(); });

    nodiAnni.clear();
    nodiEventi.clear();
    const gestoreLingua& lingua = *finestraTotale_->getTotale()->gestoreLingua;
    std::vector<int> nodi;
    if (registro_ == nullptr) {
        nodoRadice = albero_->aggiungi(0, lingua.traduci("EventiFormativi"), NUMERO_RADICE);
        return;
    }
    for (const VoceAlbero& voce : vociAlbero(*registro_, lingua.traduci("EventiFormativi"), lingua.traduci("ANNO"))) {
        const int genitore = voce.genitore < 0 ? 0 : nodi[static_cast<std::size_t>(voce.genitore)];
        const int nodo = albero_->aggiungi(genitore, voce.testo, voce.numero);
        nodi.push_back(nodo);
        if (voce.genitore < 0) {
            nodoRadice = nodo;
        } else if (voce.numero < NUMERO_RADICE) {
            nodiAnni.push_back(nodo);
            nodiEventi.emplace_back();
        } else {
            nodiEventi.back().push_back(nodo);
        }
    }
    // Every year with events shows them.
    if (!nodiAnni.empty()) albero_->rendiVisibile(nodiAnni.front());
    for (const std::vector<int>& eventi : nodiEventi)
        if (!eventi.empty()) albero_->rendiVisibile(eventi.front());
}

void ListaEventiFormativiGUI::aggiornaPulsanti() {
    barra_->abilitaPulsante(HOME, true);
    barra_->abilitaPulsante(SALVA_EVENTO, true);
    barra_->abilitaPulsante(AGGIUNGI_EVENTO, true);
    barra_->abilitaPulsante(ELIMINA_EVENTO, editor_->getEvento() != nullptr);
}

// ------------------------------------------------------------ opening

bool ListaEventiFormativiGUI::lasciaEvento() {
    std::unique_ptr<EventoFormativo> nessuno;
    return editor_->impostaEvento(nessuno);
}

void ListaEventiFormativiGUI::apriEvento(int numero) {
    std::string id;
    if (numero >= 0) {
        if (registro_ == nullptr) return;
        const PosizioneEvento p = posizioneEvento(*registro_, numero);
        if (p.anno < 0) return;
        id = registro_->getIdEvento(p.anno, p.evento);
    }
    // The event being left is saved or dropped before the chosen one is read,
    // so that the chosen one is read as that leaves the register: never a
    // copy of the same event older than its save.
    if (lasciaEvento() && numero >= 0 && !id.empty()) {
        std::unique_ptr<EventoFormativo> evento;
        for (int a = 0; a < registro_->getNumeroAnni() && !evento; ++a)
            for (int e = 0; e < registro_->getNumeroEventi(a) && !evento; ++e)
                if (registro_->getIdEvento(a, e) == id) evento = registro_->caricaEvento(a, e);
        editor_->impostaEvento(evento);
    }
    editor_->mostra();
    editor_->mostra(editor_->getEvento() != nullptr);
    aggiornaPulsanti();
    mostraMessaggi();
}

// ------------------------------------------------------------ handlers

void ListaEventiFormativiGUI::onSelezioneAlbero() {
    // Read now: the tree may be rebuilt while the event is opened.
    const int numero = albero_->valore(albero_->selezionato());
    apriEvento(numero);
}

void ListaEventiFormativiGUI::onHome() { apriEvento(NUMERO_RADICE); }

void ListaEventiFormativiGUI::onSalvaEvento() {
    EventoFormativo* evento = editor_->getEvento();
    if (evento == nullptr) return;
    if (evento->salva()) {
        lasciaEvento();
        aggiorna();
    } else {
        // The event stays in the editor, unsaved; the tree shows the register
        // as the failed save left it.
        ricostruisciAlbero();
        editor_->mostra();
        editor_->mostra(true);
    }
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaEventiFormativiGUI::onAggiungiEvento() {
    // An event kept by the user (or whose save failed) stays in the editor,
    // and no new one is entered in the register.
    if (lasciaEvento() && registro_ != nullptr) {
        std::unique_ptr<EventoFormativo> nuovo = registro_->nuovoEvento();
        editor_->impostaEvento(nuovo);
    }
    aggiorna();
    editor_->mostra(editor_->getEvento() != nullptr);
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaEventiFormativiGUI::onEliminaEvento() {
    EventoFormativo* evento = editor_->getEvento();
    if (evento == nullptr) return;
    const gestoreLingua& lingua = *finestraTotale_->getTotale()->gestoreLingua;
    const ui::Risposta risposta =
        ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                      testoDomandaEliminazione(lingua, evento->getNome()), ui::Pulsanti::SiNo, ui::Icona::Domanda);
    if (risposta != ui::Risposta::Si) return;
    // What the event did and never saved goes first, so the deletion takes
    // exactly what the files hold (for a new event, nothing but its entry).
    evento->annullaModifiche();
    if (registro_ == nullptr || registro_->eliminaEventoPerId(evento->getId())) {
        editor_->dimenticaEvento();
        aggiorna();
    } else {
        ricostruisciAlbero();
    }
    aggiornaPulsanti();
    mostraMessaggi();
}
