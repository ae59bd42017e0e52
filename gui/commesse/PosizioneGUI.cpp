/*
 * Edits one position of the current mark through a form whose boxes write straight into the
 * position and its parametri. mostra() builds the form, lays it out and fills it; after that
 * aggiorna() refills it in place. A handler stores the new value, refreshes what depends on it and
 * ends in modificata(), which marks the job unsaved and shows pending messages. A non-null titolo
 * stands for a built form, and layout, refill and handlers test it before they touch a widget. The
 * two drop-down lists keep the order of their tables, so a list index serves as a table index.
 */
#include "gui/commesse/PosizioneGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/ListaPosizioniGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/decisioniPiano.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Riquadro.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

namespace {

// Null when the registries or the base material catalogue are missing; callers then leave the
// material list alone. The pointer is borrowed from the registry manager.
const AnagraficaMatBase* catalogo(const classTotale& totale) {
    return totale.gestoreAnagrafiche ? totale.gestoreAnagrafiche->anagraficaMatBase.get() : nullptr;
}

}  // namespace

// This first pane stays empty and titolo stays null until mostra() replaces the pane with a filled
// one.
PosizioneGUI::PosizioneGUI(MarcaGUI* marcaGUI)
    : ui::Finestra(marcaGUI, ui::Finestra::Tipo::Pannello), marcaGUI(marcaGUI) {
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
}

PosizioneGUI::~PosizioneGUI() = default;

Commessa* PosizioneGUI::getCommessa() const { return marcaGUI->getCommessa(); }

// Climbs from the mark editor through the plan and the job window. No link is checked, so the
// whole chain has to be in place before the form is built or a handler runs.
FinestraTotale* PosizioneGUI::finestraTotale() const {
    return marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale;
}

void PosizioneGUI::mostra() {
    if (pannelloScheda != nullptr) pannelloScheda->chiudi();
    // Nulling titolo alone is enough to mark the other widget pointers as stale, because the
    // guards look at nothing else. creaScheda() sets them again.
    titolo = nullptr;  // the widgets went with their pane
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannelloScheda->posiziona(0, 0, client.larghezza, client.altezza);
    creaScheda();
    disponiScheda();
    aggiorna();
}

void PosizioneGUI::creaScheda() {
    FinestraTotale* principale = finestraTotale();
    const classTotale& totale = *principale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    auto etichetta = [&](const char* chiave, const char* coda) {
        auto* e = new ui::Etichetta(pannelloScheda, lingua.traduci(chiave) + coda);
        e->impostaFont(principale->fontNormale);
        return e;
    };
    // The handler comes as a member pointer and is bound to this editor, so the boxes share one
    // way of being made and differ in what they call.
    auto casella = [&](void (PosizioneGUI::*gestore)()) {
        auto* c = new ui::CasellaTesto(pannelloScheda);
        c->impostaFont(principale->fontNormale);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        return c;
    };
    auto elenco = [&](void (PosizioneGUI::*gestore)()) {
        auto* e = new ui::ElencoDiscesa(pannelloScheda);
        e->impostaFont(principale->fontNormale);
        e->onSelezione([this, gestore] { (this->*gestore)(); });
        return e;
    };

    titolo = new ui::Etichetta(pannelloScheda);
    titolo->impostaFont(principale->fontGrande);
    riquadro = new ui::Riquadro(pannelloScheda, lingua.traduci("SCHEDA_POSIZIONE"));
    riquadro->impostaFont(principale->fontGrande);
    etichettaNome = etichetta("nome", ": ");
    casellaNome = casella(&PosizioneGUI::onModificaNome);
    etichettaForma = etichetta("Forma", ": ");
    elencoForma = elenco(&PosizioneGUI::onSceltaForma);
    // Entries go in by table order and without gaps: onSceltaForma() and aggiorna() use the list
    // index directly in forme. Sorting or filtering here would store the wrong code.
    if (totale.tabelleSaldatura != nullptr) {
        const TabellaForme& forme = totale.tabelleSaldatura->forme;
        for (int i = 0; i < forme.numero(); ++i) elencoForma->aggiungi(forme.codice(i) + "-" + forme.descrizione(i));
    }
    etichettaSpessore = etichetta("Spessore", " (mm): ");
    casellaSpessore = casella(&PosizioneGUI::onModificaSpessore);
    etichettaDiametro = etichetta("D-Diametro est.", " (mm): ");
    casellaDiametro = casella(&PosizioneGUI::onModificaDiametro);
    etichettaMateriale = etichetta("Qualita", ": ");
    elencoMateriale = elenco(&PosizioneGUI::onSceltaMateriale);
    // The same rule holds for materials: entry i is catalogue material i, which
    // onSceltaMateriale() relies on.
    if (const AnagraficaMatBase* c = catalogo(totale))
        for (int i = 0; i < c->numeroMateriali(); ++i)
            elencoMateriale->aggiungi(c->getNormaMateriale(i) + " " + c->getNomeMateriale(i));
    etichettaResistenza = etichetta("MCE_RES_ROT", ": ");
    casellaResistenza = casella(&PosizioneGUI::onModificaResistenza);
}

void PosizioneGUI::disponiScheda() {
    if (titolo == nullptr) return;
    const ui::Rettangolo client = pannelloScheda->rettangoloClient();
    const std::vector<ui::Rettangolo> r = disposizionePosizione(client.larghezza, client.altezza);
    // The order must match the rectangles of disposizionePosizione(), which has to return at least
    // 14. The two drop-down lists are picked out again below by their places, 5 and 11, so
    // inserting a widget before them shifts those numbers too.
    ui::Widget* widget[14] = {titolo,          riquadro,          etichettaNome,      casellaNome,
                              etichettaForma,  elencoForma,       etichettaSpessore,  casellaSpessore,
                              etichettaDiametro, casellaDiametro, etichettaMateriale, elencoMateriale,
                              etichettaResistenza, casellaResistenza};
    for (int i = 0; i < 14; ++i) widget[i]->posiziona(r[i]);
    elencoForma->altezzaDiscesa(r[5].altezza);
    elencoMateriale->altezzaDiscesa(r[11].altezza);
    // The frame shares its area with the form's widgets and would otherwise lie over them.
    riquadro->inFondo();
}

void PosizioneGUI::aggiorna() {
    Commessa* commessa = getCommessa();
    // Without a position, a job or a built form the boxes keep what they show.
    if (posizioneCorrente == nullptr || commessa == nullptr || titolo == nullptr) return;
    const classTotale& totale = *finestraTotale()->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    Posizione& p = *posizioneCorrente;
    const ParametriSaldatura& parametri = *p.parametri;
    const std::string nomeMarca = marcaGUI->marcaCorrente != nullptr ? marcaGUI->marcaCorrente->getNome() : "";
    titolo->impostaTesto(lingua.traduci("COMMESSA") + " " + commessa->getNome() + " -> " +
                         lingua.traduci("MARCA") + " " + nomeMarca);
    casellaResistenza->impostaTesto(p.getResistenzaImpatto());
    casellaNome->impostaTesto(p.getNome());
    if (totale.tabelleSaldatura != nullptr) {
        // A negative result means the table does not know the code; the list then keeps its
        // selection.
        const int forma = totale.tabelleSaldatura->forme.posizione(parametri.forma1);
        if (forma >= 0) elencoForma->seleziona(forma);
    }
    if (const AnagraficaMatBase* c = catalogo(totale)) {
        // Stops at the first material with the stored id. If none matches, the selection stays as
        // it was.
        for (int i = 0; i < c->numeroMateriali(); ++i)
            if (c->getId(i) == p.id_MB_mediatore) {
                elencoMateriale->seleziona(i);
                break;
            }
    }
    casellaSpessore->impostaTesto(realeInStringa(parametri.spessore1[0]));
    // Taken from the list and not from forma1, so it follows what the user sees. A plate has no
    // outside diameter: its box is emptied and disabled.
    const bool piastra = elencoForma->selezionato() == TabellaForme::PosLamiera;
    casellaDiametro->impostaTesto(piastra ? std::string() : realeInStringa(parametri.diametro1[0]));
    casellaDiametro->abilita(!piastra);
    // A former position may have left these locked, so they are enabled first and the lock below
    // has the last word. The diameter box is left out because the product form has just decided
    // its state.
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{casellaNome, casellaResistenza, elencoForma,
                                                            elencoMateriale, casellaSpessore})
        w->abilita(true);

    // Locked by a welded joint that uses it, and in an archived job, which
    // changes nothing.
    bool bloccata = commessa->getStato() == statoArchiviata;
    // The list returned belongs to this function. The loop stops at the first welded joint and
    // does not start when the archived state has already locked the form.
    const std::unique_ptr<ListaGiunti> collegati = p.getGiuntiCollegati();
    for (int i = 0; i < static_cast<int>(collegati->dimensione()) && !bloccata; ++i)
        bloccata = collegati->elemento(i)->saldato;
    if (bloccata)
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{casellaNome, casellaResistenza, elencoForma,
                                                                elencoMateriale, casellaSpessore, casellaDiametro})
            w->abilita(false);
}

// ---------------------------------------------------------------- handlers

void PosizioneGUI::modificata() {
    // Without an open job there is nothing to mark, but queued messages are still shown.
    if (Commessa* commessa = getCommessa()) commessa->salvata = false;
    finestraTotale()->getGestoreMessaggi()->mostraMessaggi();
}

bool PosizioneGUI::numero(ui::CasellaTesto* casella, float& valore) {
    if (leggiNumeroCasella(casella->testo(), valore)) return true;
    classTotale& totale = *finestraTotale()->getTotale();
    // The error is only queued here. A handler that gets false has to call mostraMessaggi()
    // itself, since it does not go through modificata().
    totale.gestoreMessaggi->aggiungiMessaggio(totale.gestoreLingua->traduci("QUESTO_DATO_UN NUMERO"), "Errore",
                                              gestoreMessaggi::ERRORE);
    return false;
}

void PosizioneGUI::onModificaNome() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    posizioneCorrente->setNome(casellaNome->testo());
    aggiorna();
    // The tree lists marks and joints but no positions, so a new name needs just the position list
    // refreshed.
    marcaGUI->pianoCommessaGUI->listaPosizioniGUI->aggiorna();
    modificata();
}

void PosizioneGUI::onSceltaForma() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    const tabelleSaldatura* tabelle = finestraTotale()->getTotale()->tabelleSaldatura;
    const int i = elencoForma->selezionato();
    if (tabelle == nullptr || i < 0 || i >= tabelle->forme.numero()) return;
    ParametriSaldatura& parametri = *posizioneCorrente->parametri;
    parametri.forma1 = tabelle->forme.codice(i);
    // The old diameter is lost here: a tube of 60 turned into a plate and back into a tube has a
    // stored diameter of 0 until a new one is typed.
    if (i == TabellaForme::PosLamiera) parametri.diametro1[0] = 0.0f;
    aggiorna();
    modificata();
}

void PosizioneGUI::onModificaSpessore() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    float valore = 0.0f;
    ParametriSaldatura& parametri = *posizioneCorrente->parametri;
    // A rejected text is replaced by the stored thickness, and the job is not marked as changed.
    if (!numero(casellaSpessore, valore)) {
        casellaSpessore->impostaTesto(realeInStringa(parametri.spessore1[0]));
        finestraTotale()->getGestoreMessaggi()->mostraMessaggi();
        return;
    }
    parametri.spessore1[0] = valore;
    aggiorna();
    modificata();
}

void PosizioneGUI::onModificaDiametro() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    float valore = 0.0f;
    ParametriSaldatura& parametri = *posizioneCorrente->parametri;
    // The result is kept because the box is rewritten in both cases, before the choice between
    // marking the job and just showing the error.
    const bool letto = numero(casellaDiametro, valore);
    if (letto) parametri.diametro1[0] = valore;
    // The box shows what is stored, never a text read otherwise.
    casellaDiametro->impostaTesto(realeInStringa(parametri.diametro1[0]));
    if (letto) modificata();
    else finestraTotale()->getGestoreMessaggi()->mostraMessaggi();
}

void PosizioneGUI::onSceltaMateriale() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    const AnagraficaMatBase* c = catalogo(*finestraTotale()->getTotale());
    const int i = elencoMateriale->selezionato();
    if (c == nullptr || i < 0 || i >= c->numeroMateriali()) return;
    // The id, the material type and the tensile strength are taken from the same catalogue row so
    // that they agree. A strength typed by hand is overwritten by this choice.
    posizioneCorrente->id_MB_mediatore = c->getId(i);
    posizioneCorrente->parametri->tipoMateriale1 = c->getRelazioneCodice287(i);
    posizioneCorrente->setResistenzaImpatto(c->getResRottura(i));
    aggiorna();
    modificata();
}

void PosizioneGUI::onModificaResistenza() {
    if (posizioneCorrente == nullptr || titolo == nullptr) return;
    // Stored as text without the number check used for thickness and diameter. It replaces the
    // catalogue's value until another material is chosen.
    posizioneCorrente->setResistenzaImpatto(casellaResistenza->testo());
    modificata();
}
