/*
 * Shows the open job as a tree and opens whatever is picked in it in the editors alongside. A
 * selection runs from cambioSelezione() through the item's value to apri(), which stores the
 * current record in the editor concerned, refills the panes and then chooses which are visible. A
 * job change comes in through mostra(), which drops the records of the former job before the tree
 * and the editors are built again. The current records are borrowed pointers spread over MarcaGUI,
 * its two inner editors and ListaPosizioniGUI, so they have to be set and cleared together.
 */
#include "gui/commesse/PianoCommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/ListaPosizioniGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PosizioneGUI.h"
#include "gui/commesse/decisioniPiano.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "platform/ui/Albero.h"

// The editors start hidden because nothing is current yet. MarcaGUI brings its position and joint
// editors with it, and the accessors below count on that without a null check.
PianoCommessaGUI::PianoCommessaGUI(CommessaGUI* commessaGUI)
    : ui::Finestra(commessaGUI, ui::Finestra::Tipo::Pannello), commessaGUI(commessaGUI) {
    pannelloAlbero = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    marcaGUI = new MarcaGUI(this);
    listaPosizioniGUI = new ListaPosizioniGUI(this);
    marcaGUI->nascondi();
    listaPosizioniGUI->nascondi();
}

PianoCommessaGUI::~PianoCommessaGUI() = default;

Commessa* PianoCommessaGUI::getCommessa() const { return commessaGUI->getCommessa(); }
Marca* PianoCommessaGUI::marcaCorrente() const { return marcaGUI->marcaCorrente; }
Posizione* PianoCommessaGUI::posizioneCorrente() const { return marcaGUI->posizioneGUI->posizioneCorrente; }
Giunto* PianoCommessaGUI::giuntoCorrente() const { return marcaGUI->giuntoGUI->giuntoCorrente; }

// Clears the four pointers in one go, since they refer to records of one job and a leftover one
// could outlive it. Nothing is redrawn here: the callers hide or refill the panes afterwards.
void PianoCommessaGUI::dimenticaCorrenti() {
    marcaGUI->marcaCorrente = nullptr;
    marcaGUI->posizioneGUI->posizioneCorrente = nullptr;
    marcaGUI->giuntoGUI->giuntoCorrente = nullptr;
    listaPosizioniGUI->listaCorrente = nullptr;
}

// Calls aggiorna() and not mostra(), so the widgets survive and pane visibility stays as it is.
// PosizioneGUI::aggiorna() returns at once when no position is current, so that case needs no
// check here.
void PianoCommessaGUI::aggiornaEditori() {
    marcaGUI->aggiorna();
    marcaGUI->posizioneGUI->aggiorna();
    marcaGUI->giuntoGUI->aggiorna();
}

// ---------------------------------------------------------------- tree

void PianoCommessaGUI::costruisciAlbero() {
    Commessa* commessa = getCommessa();
    if (commessa == nullptr) return;
    FinestraTotale* principale = commessaGUI->finestraTotale;
    classTotale& totale = *principale->getTotale();

    albero = new ui::Albero(pannelloAlbero);
    albero->impostaStile({true, true, true});
    albero->impostaFont(principale->fontNormale);
    albero->onSelezione([this] { cambioSelezione(); });

    // The names are copied into plain values, so nodiAlbero() can work out the shape of the tree
    // without the job's records.
    std::vector<MarcaAlbero> marche;
    const ListaMarche& lista = *commessa->marche;
    marche.reserve(lista.dimensione());
    for (int i = 0; i < static_cast<int>(lista.dimensione()); ++i) {
        const Marca* m = lista.elemento(i);
        MarcaAlbero voce{m->getNome(), {}};
        voce.giunti.reserve(m->giunti->dimensione());
        for (int g = 0; g < static_cast<int>(m->giunti->dimensione()); ++g)
            voce.giunti.push_back(m->giunti->elemento(g)->getNome());
        marche.push_back(std::move(voce));
    }
    const bool aperte = marcheAperte(totale.esisteImpostazione("alberiCommessaAperte"),
                                     totale.getImpostazione("alberiCommessaAperte").valore);
    const std::vector<NodoAlbero> nodi = nodiAlbero(totale.gestoreLingua->traduci("Commessa"), marche, aperte);

    // Sized by mark up front, so a mark without joints keeps an empty list and vociGiunti[i] lines
    // up with vociMarche[i].
    vociGiunti.assign(marche.size(), {});
    vociMarche.clear();
    vociMarche.reserve(marche.size());
    std::vector<ui::Albero::NuovoNodo> nuovi;
    nuovi.reserve(nodi.size());
    // A parent has no tree id yet, so it is given by its place in nodi as a negative number: place
    // 0 becomes -1, place 2 becomes -3. The shift by one keeps place 0 apart from the 0 passed for
    // a node without a parent.
    for (const NodoAlbero& nodo : nodi)
        nuovi.push_back({nodo.genitore < 0 ? 0 : -(nodo.genitore + 1), nodo.etichetta, nodo.valore});
    const std::vector<int> id = albero->aggiungi(nuovi);
    std::vector<int> daRendereVisibili;
    // The node's value tells what an id belongs to: -1 is the job, anything lower a mark, the rest
    // joints. A joint is filed under the last mark seen, so nodiAlbero() has to list a mark before
    // its joints. After the second mark vociMarche.size() is 2, and the joints that follow go to
    // vociGiunti[1].
    for (std::size_t n = 0; n < nodi.size(); ++n) {
        const NodoAlbero& nodo = nodi[n];
        if (nodo.valore == -1) voceRadice = id[n];
        else if (nodo.valore < -1) vociMarche.push_back(id[n]);
        else vociGiunti[vociMarche.size() - 1].push_back(id[n]);
        if (nodo.rendiVisibile) daRendereVisibili.push_back(id[n]);
    }
    for (int nodo : daRendereVisibili) albero->rendiVisibile(nodo);
}

void PianoCommessaGUI::adattaAlbero() {
    if (getCommessa() == nullptr || albero == nullptr) return;
    const ui::Rettangolo client = pannelloAlbero->rettangoloClient();
    albero->posiziona(0, 0, client.larghezza, client.altezza);
    albero->ridisegna();
}

void PianoCommessaGUI::aggiorna() {
    const bool visibile = pannelloAlbero->visibile();
    pannelloAlbero->chiudi();
    // Without a job costruisciAlbero() makes no new tree, and cambioSelezione() then relies on
    // this null.
    albero = nullptr;  // it went with its pane
    pannelloAlbero = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    pannelloAlbero->posiziona(geometriaPiano(client.larghezza, client.altezza).albero);
    pannelloAlbero->ui::Widget::mostra(visibile);
    costruisciAlbero();
    adattaAlbero();
}

// ---------------------------------------------------------------- whole plan

void PianoCommessaGUI::mostra() {
    const Commessa* commessa = getCommessa();
    // Only the addresses are compared; the former job is not read, as it may be gone by now.
    if (commessa != commessaMostrata_) {
        // Another job, or none: nothing of the one before may stay current.
        dimenticaCorrenti();
        commessaMostrata_ = commessa;
    }
    aggiorna();
    // aggiorna() keeps the pane's visibility, and an earlier call without a job may have left it
    // hidden.
    pannelloAlbero->ui::Widget::mostra(true);
    const ui::Rettangolo client = rettangoloClient();
    const GeometriaPiano g = geometriaPiano(client.larghezza, client.altezza);
    // Placed before they are rebuilt, so that their forms are laid out for
    // the size they will have.
    marcaGUI->posiziona(g.marca);
    listaPosizioniGUI->posiziona(g.listaPosizioni);
    marcaGUI->mostra();
    marcaGUI->nascondi();
    listaPosizioniGUI->aggiorna();
    listaPosizioniGUI->nascondi();
    if (commessa == nullptr) {
        pannelloAlbero->nascondi();
        return;
    }
    ridisegna();
}

// ---------------------------------------------------------------- opening

void PianoCommessaGUI::apri(int indice, int tipo) {
    Commessa* commessa = getCommessa();
    PosizioneGUI* posizioneGUI = marcaGUI->posizioneGUI;
    GiuntoGUI* giuntoGUI = marcaGUI->giuntoGUI;
    // The calls name ui::Widget because MarcaGUI and PosizioneGUI declare a mostra() without
    // arguments, which hides the base's mostra(bool).
    auto pannelli = [&](bool scheda, bool posizione, bool giunto) {
        pannelloAlbero->ui::Widget::mostra(true);
        listaPosizioniGUI->ui::Widget::mostra(true);
        marcaGUI->pannelloScheda->ui::Widget::mostra(scheda);
        posizioneGUI->ui::Widget::mostra(posizione);
        giuntoGUI->ui::Widget::mostra(giunto);
        marcaGUI->ui::Widget::mostra(true);
    };

    if (tipo == 0 && indice < 0) {
        dimenticaCorrenti();
        pannelloAlbero->ui::Widget::mostra(true);
        marcaGUI->nascondi();
        marcaGUI->pannelloScheda->nascondi();
        giuntoGUI->nascondi();
        posizioneGUI->nascondi();
        listaPosizioniGUI->nascondi();
    } else if (tipo == 0) {
        // The current records are set before the two refills, which read them. Without a job both
        // the mark and the list are null. The mark keeps ownership of its position list;
        // listaCorrente just borrows it.
        Marca* marca = commessa != nullptr ? commessa->marche->elemento(indice) : nullptr;
        marcaGUI->marcaCorrente = marca;
        listaPosizioniGUI->listaCorrente = marca != nullptr ? marca->posizioni.get() : nullptr;
        posizioneGUI->posizioneCorrente = nullptr;
        giuntoGUI->giuntoCorrente = nullptr;
        marcaGUI->mostra();
        listaPosizioniGUI->aggiorna();
        pannelli(true, false, false);
    } else if (tipo == 1) {
        // The joint is dropped even when no mark is current. The mark and the position list stay,
        // since indice counts within that mark.
        giuntoGUI->giuntoCorrente = nullptr;
        Marca* marca = marcaGUI->marcaCorrente;
        if (marca != nullptr) {
            posizioneGUI->posizioneCorrente = marca->posizioni->elemento(indice);
            posizioneGUI->mostra();
            pannelli(false, true, false);
        }
    } else if (tipo == 2 && commessa != nullptr) {
        // The flat index counts joints through the marks in order. With 2, 0 and 3 joints, indice
        // 3 is the second joint of the third mark, so m is 2 and g is 1.
        std::vector<int> giuntiPerMarca;
        const ListaMarche& marche = *commessa->marche;
        giuntiPerMarca.reserve(marche.dimensione());
        for (int i = 0; i < static_cast<int>(marche.dimensione()); ++i)
            giuntiPerMarca.push_back(static_cast<int>(marche.elemento(i)->giunti->dimensione()));
        int m = 0;
        int g = 0;
        // An index that no joint has leaves everything as it was.
        if (giuntoDaIndicePiatto(giuntiPerMarca, indice, m, g)) {
            Marca* marca = marche.elemento(m);
            Giunto* giunto = marca->giunti->elemento(g);
            posizioneGUI->posizioneCorrente = nullptr;
            marcaGUI->marcaCorrente = marca;
            giuntoGUI->giuntoCorrente = giunto;
            listaPosizioniGUI->listaCorrente = marca->posizioni.get();
            // Runs before the editors are rebuilt, so that they show the joint as this call leaves
            // it.
            giunto->cercaWpsApplicabili();
            listaPosizioniGUI->aggiorna();
            marcaGUI->mostra();
            pannelli(false, false, true);
        }
    }
    commessaGUI->aggiornaToolbar();
}

void PianoCommessaGUI::cambioSelezione() {
    if (albero == nullptr || albero->selezionato() == 0) return;
    // The value is taken out before the focus moves, and nothing after this line reads the tree
    // again.
    const int valore = albero->valore(albero->selezionato());
    fuoco();
    // The tree's own pane is not rebuilt by what follows.
    const Apertura a = aperturaDaValore(valore);
    apri(a.indice, a.tipo);
}
