// The WPQR editor's joint and technique page: joint type and penetration,
// throat, weld detail, position, branch angle, the two test pieces' forms,
// base materials, thicknesses and diameters, and the technique values.

#include "gui/procedure/WPQRGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraTotale.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "procedures/WPQR.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

// The catalogue is looked up afresh at each call and may be null; the page's creation and
// onMaterialeBase() both hand the result on as it is.
const AnagraficaMatBase* catalogoMatBase() {
    return totale->gestoreAnagrafiche ? totale->gestoreAnagrafiche->anagraficaMatBase.get() : nullptr;
}

// The minimum a number box edits; null for another widget.
float* campoNumero(ParametriSaldatura& p, int widget) {
    // Each case gives the address of element 0 inside the parameters passed in, so a write through
    // it lands straight in the WPQR. A new number box needs its case here: on null
    // onNumeroTecnica() returns at once and the typed value goes nowhere.
    switch (widget) {
    case QT_GOLA: return &p.spessoreGola[0];
    case QT_ANGOLO: return &p.angoloBCW[0];
    case QT_SPESSORE1: return &p.spessore1[0];
    case QT_SPESSORE2: return &p.spessore2[0];
    case QT_DIAMETRO1: return &p.diametro1[0];
    case QT_DIAMETRO2: return &p.diametro2[0];
    default: return nullptr;
    }
}

// The technique text a box edits, and whether it takes numbers only.
std::string* campoTesto(WPQR& q, int widget, bool& numerico) {
    // Set before the switch, so the flag has a value even when null is returned. The three numeric
    // fields are still kept as strings; only their input is checked.
    numerico = widget == QT_UGELLO || widget == QT_PRERISCALDO || widget == QT_INTERPASS;
    switch (widget) {
    case QT_PREPARAZIONE: return &q.preparazioni;
    case QT_UGELLO: return &q.diametroUgello;
    case QT_CORDONE: return &q.cordone;
    case QT_STICK_OUT: return &q.stickOut;
    case QT_PORTATA_GAS: return &q.portataGas;
    case QT_MODO_TRASFER: return &q.modoTrasfer;
    case QT_PRERISCALDO: return &q.preriscaldo;
    case QT_INTERPASS: return &q.interpass;
    default: return nullptr;
    }
}

// The cast is unchecked, so the widget must be a text box. The text is written even when the box
// ends up disabled, so nothing of an earlier state stays in it.
void mostraCasella(ui::Widget* w, const StatoCasella& stato) {
    static_cast<ui::CasellaTesto*>(w)->impostaTesto(stato.testo);
    w->abilita(stato.abilitata);
}

}  // namespace

// Makes the widgets and ties them to their handlers, but writes no WPQR value: that is left to
// aggiornaTecnica(). Each widget goes into the slot of its QT_ number, by which layout, refill and
// handlers find it again, so the order of creation here need not follow the numbers.
void WPQRGUI::creaPaginaTecnica() {
    ui::Finestra* pagina = paginaTecnica;
    const ui::Font& font = finestraPrincipale->fontNormale;
    // Any slot left null would be dereferenced by disponiPaginaTecnica(), which goes through all
    // QT_NUMERO of them; a new number therefore needs its widget below.
    tecnica.assign(QT_NUMERO, nullptr);
    const tabelleSaldatura& tabelle = tabelleCorrenti();

    auto etichetta = [&](int n, const std::string& testo) {
        tecnica[n] = new ui::Etichetta(pagina, testo);
        tecnica[n]->impostaFont(font);
    };
    auto elenco = [&](int n, const std::vector<std::string>& voci, std::function<void()> gestore) {
        auto* e = new ui::ElencoDiscesa(pagina);
        e->impostaFont(font);
        for (const std::string& voce : voci) e->aggiungi(voce);
        e->onSelezione(std::move(gestore));
        tecnica[n] = e;
    };
    auto numero = [&](int n) {
        auto* c = new ui::CasellaTesto(pagina);
        c->impostaFont(font);
        // The number is captured by value because the handler runs long after this lambda has
        // returned. Leaving the box QT_SPESSORE1 thus calls onNumeroTecnica(QT_SPESSORE1), which
        // campoNumero() turns into spessore1[0].
        c->onCambioConfermato([this, n] { onNumeroTecnica(n); });
        tecnica[n] = c;
    };
    auto testo = [&](int n) {
        auto* c = new ui::CasellaTesto(pagina);
        c->impostaFont(font);
        c->onCambioConfermato([this, n] { onTestoTecnica(n); });
        tecnica[n] = c;
    };

    // The place in the list is the joint type's index: onTipoGiunto() passes on the selected place
    // and not the text. Sorting these items or putting one in front would make a choice apply
    // another type.
    std::vector<std::string> tipi;
    for (int i = 0; i < numeroVociTipoGiunto; ++i) tipi.push_back(traduci(chiaveVoceTipoGiunto(i)));
    // Both sides share these items, and onMaterialeBase() hands the chosen place to
    // applicaMaterialeBaseWpqr() with the catalogue, so the order given by vociMaterialeBase()
    // must be kept.
    const std::vector<std::string> materiali = vociMaterialeBase(catalogoMatBase());

    etichetta(QT_ETICHETTA_TIPO_GIUNTO, traduci("Tipo giunto") + ": ");
    elenco(QT_TIPO_GIUNTO, tipi, [this] { onTipoGiunto(); });
    etichetta(QT_ETICHETTA_GOLA, traduci("spess.gola") + " (mm):");
    numero(QT_GOLA);
    etichetta(QT_ETICHETTA_DETTAGLIO, traduci("dettaglio") + ": ");
    // Unlike the other lists, this one is read back by its text, which onDettaglio() turns into a
    // code; the text shown must therefore be one that codiceDettaglio() can find.
    elenco(QT_DETTAGLIO, vociDettaglio(tabelle), [this] { onDettaglio(); });
    etichetta(QT_ETICHETTA_POSIZIONE, traduci("Posizione") + ": ");
    // The selected place is used as an index into the positions table by onPosizione(), so these
    // items must stand in the table's order.
    elenco(QT_POSIZIONE, vociPosizione(tabelle), [this] { onPosizione(); });
    etichetta(QT_ETICHETTA_ANGOLO, traduci("angolo_BCW") + ": ");
    numero(QT_ANGOLO);
    auto* tutte = new ui::CasellaSpunta(pagina, traduci("ESEG_PROVA_TUTTI_POSIZIONI"));
    tutte->impostaFont(font);
    tutte->onClic([this] { onPerTuttePosizioni(); });
    tecnica[QT_TUTTE_POSIZIONI] = tutte;
    etichetta(QT_ETICHETTA_PREPARAZIONE, traduci("preparazione: "));
    testo(QT_PREPARAZIONE);
    etichetta(QT_ETICHETTA_MAT_BASE, traduci("QUAL_MAT_BASE") + ": ");
    etichetta(QT_ETICHETTA_MAT_SALDATO, traduci("QUAL_MAT_SALDATO") + ": ");
    etichetta(QT_ETICHETTA_FORMA1, traduci("Tipo") + ": ");
    elenco(QT_FORMA1, vociForma(tabelle), [this] { onForma(1); });
    etichetta(QT_ETICHETTA_FORMA2, traduci("Tipo") + ": ");
    elenco(QT_FORMA2, vociForma(tabelle), [this] { onForma(2); });
    etichetta(QT_ETICHETTA_MATERIALE1, traduci("Qualita") + ": ");
    elenco(QT_MATERIALE1, materiali, [this] { onMaterialeBase(1); });
    etichetta(QT_ETICHETTA_MATERIALE2, traduci("Qualita") + ": ");
    elenco(QT_MATERIALE2, materiali, [this] { onMaterialeBase(2); });
    etichetta(QT_ETICHETTA_SPESSORE1, traduci("SPES") + " (mm): ");
    numero(QT_SPESSORE1);
    etichetta(QT_ETICHETTA_SPESSORE2, traduci("SPES") + " (mm): ");
    numero(QT_SPESSORE2);
    etichetta(QT_ETICHETTA_DIAMETRO1, traduci("DIAM") + " (mm): ");
    numero(QT_DIAMETRO1);
    etichetta(QT_ETICHETTA_DIAMETRO2, traduci("DIAM") + " (mm): ");
    numero(QT_DIAMETRO2);
    etichetta(QT_ETICHETTA_UGELLO, traduci("DIAM_UGELLO") + ": ");
    testo(QT_UGELLO);
    etichetta(QT_ETICHETTA_CORDONE, traduci("CORDONE") + ": ");
    testo(QT_CORDONE);
    etichetta(QT_ETICHETTA_STICK_OUT, traduci("ST_OUT_RANGE") + ": ");
    testo(QT_STICK_OUT);
    etichetta(QT_ETICHETTA_PORTATA_GAS, traduci("portataGas(l/min)") + ": ");
    testo(QT_PORTATA_GAS);
    etichetta(QT_ETICHETTA_MODO_TRASFER, traduci("modo_trasfer") + ": ");
    testo(QT_MODO_TRASFER);
    etichetta(QT_ETICHETTA_PRERISCALDO, traduci("TEMP_PRERISC") + ": ");
    testo(QT_PRERISCALDO);
    etichetta(QT_ETICHETTA_INTERPASS, traduci("TEMP_INTERPASS") + ": ");
    testo(QT_INTERPASS);
}

// Needs creaPaginaTecnica() to have run, since each slot is dereferenced. The rectangles are
// worked out from the page's present width and come back indexed by QT_ number, so r[n] belongs to
// tecnica[n].
void WPQRGUI::disponiPaginaTecnica() {
    const std::vector<ui::Rettangolo> r = disponiRighe(
        righeTecnicaWpqr(), paginaTecnica->rettangoloClient().larghezza, bordoTecnicaWpqr, QT_NUMERO);
    for (int n = 0; n < QT_NUMERO; ++n) tecnica[n]->posiziona(r[n]);
}

// Copies a state already worked out into the widgets and decides nothing itself: which item is
// selected and which box is enabled both come with the state. The page's widgets must exist.
void WPQRGUI::aggiornaTecnica(const StatoWpqr& s) {
    auto elenco = [this](int n) { return widget<ui::ElencoDiscesa>(tecnica, n); };
    auto casella = [this](int n) { return widget<ui::CasellaTesto>(tecnica, n); };
    elenco(QT_FORMA1)->seleziona(s.forma1);
    elenco(QT_FORMA2)->seleziona(s.forma2);
    elenco(QT_TIPO_GIUNTO)->seleziona(s.tipoGiunto);
    elenco(QT_MATERIALE1)->seleziona(s.materiale1);
    elenco(QT_MATERIALE2)->seleziona(s.materiale2);
    mostraCasella(tecnica[QT_GOLA], s.gola);
    elenco(QT_DETTAGLIO)->seleziona(s.dettaglio);
    elenco(QT_DETTAGLIO)->abilita(s.dettaglioAbilitato);
    mostraCasella(tecnica[QT_ANGOLO], s.angolo);
    elenco(QT_POSIZIONE)->seleziona(s.posizione);
    widget<ui::CasellaSpunta>(tecnica, QT_TUTTE_POSIZIONI)->spunta(s.tutteLePosizioni);
    mostraCasella(tecnica[QT_SPESSORE1], s.spessore1);
    mostraCasella(tecnica[QT_DIAMETRO1], s.diametro1);
    mostraCasella(tecnica[QT_SPESSORE2], s.spessore2);
    mostraCasella(tecnica[QT_DIAMETRO2], s.diametro2);
    // These boxes get their text only; no enabled flag comes with them, so this refill leaves
    // their enabled state alone.
    casella(QT_PREPARAZIONE)->impostaTesto(s.preparazioni);
    casella(QT_UGELLO)->impostaTesto(s.diametroUgello);
    casella(QT_CORDONE)->impostaTesto(s.cordone);
    casella(QT_STICK_OUT)->impostaTesto(s.stickOut);
    casella(QT_MODO_TRASFER)->impostaTesto(s.modoTrasfer);
    casella(QT_PRERISCALDO)->impostaTesto(s.preriscaldo);
    casella(QT_INTERPASS)->impostaTesto(s.interpass);
    casella(QT_PORTATA_GAS)->impostaTesto(s.portataGas);
}

// ---------------------------------------------------------------- handlers

void WPQRGUI::onTipoGiunto() {
    if (!wpqr) return;
    // The function gets the whole set of parameters and the tables, not just a field to write, so
    // the effects of a joint type belong there and not in this handler.
    applicaTipoGiuntoWpqr(*wpqr->parametri, widget<ui::ElencoDiscesa>(tecnica, QT_TIPO_GIUNTO)->selezionato(),
                          tabelleCorrenti());
    fineModifica();
}

void WPQRGUI::onDettaglio() {
    if (!wpqr) return;
    const std::optional<std::string> codice =
        codiceDettaglio(widget<ui::ElencoDiscesa>(tecnica, QT_DETTAGLIO)->testo(), tabelleCorrenti());
    // A text without a code leaves the stored detail as it was, yet the tail still runs.
    if (codice) wpqr->parametri->dettaglio = *codice;
    fineModifica();
}

void WPQRGUI::onPosizione() {
    if (!wpqr) return;
    const int voce = widget<ui::ElencoDiscesa>(tecnica, QT_POSIZIONE)->selezionato();
    const TabellaPosizioni& posizioni = tabelleCorrenti().posizioni;
    // With 5 positions in the table, places 0 to 4 are stored; -1 or 5 leaves the old code in
    // place, and the tail runs all the same.
    if (voce >= 0 && voce < posizioni.numero()) wpqr->parametri->posizione = posizioni.codice(voce);
    fineModifica();
}

void WPQRGUI::onPerTuttePosizioni() {
    if (!wpqr) return;
    wpqr->perTuttePosizioni = widget<ui::CasellaSpunta>(tecnica, QT_TUTTE_POSIZIONI)->spuntata();
    fineModifica();
}

void WPQRGUI::onForma(int lato) {
    if (!wpqr) return;
    // Side 1 reads the first list and any other number the second; the page's creation binds only
    // 1 and 2.
    const int voce = widget<ui::ElencoDiscesa>(tecnica, lato == 1 ? QT_FORMA1 : QT_FORMA2)->selezionato();
    applicaFormaWpqr(*wpqr->parametri, lato, voce, tabelleCorrenti());
    fineModifica();
}

void WPQRGUI::onMaterialeBase(int lato) {
    if (!wpqr) return;
    const int voce = widget<ui::ElencoDiscesa>(tecnica, lato == 1 ? QT_MATERIALE1 : QT_MATERIALE2)->selezionato();
    // An item outside the catalogue changes nothing and says nothing.
    if (!applicaMaterialeBaseWpqr(*wpqr, lato, voce, catalogoMatBase())) return;
    fineModifica();
}

void WPQRGUI::onNumeroTecnica(int n) {
    if (!wpqr) return;
    // The pointer leads into the WPQR's own parameters, so it serves both to show the stored value
    // again and to write the new one.
    float* campo = campoNumero(*wpqr->parametri, n);
    if (!campo) return;
    auto* casella = widget<ui::CasellaTesto>(tecnica, n);
    const std::optional<float> valore = numeroCasella(casella->testo());
    // A refused text returns before the tail, so the box is put back here by hand. With 12 stored
    // and "abc" refused, the box shows 12 again, the error is queued and shown, and the parameter
    // is never touched.
    if (!valore) {
        casella->impostaTesto(realeInStringa(*campo));
        errore(n == QT_ANGOLO ? "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO" : "QUESTO_DATO_UN NUMERO", "Errore");
        mostraMessaggi();
        return;
    }
    *campo = *valore;
    fineModifica();
}

void WPQRGUI::onTestoTecnica(int n) {
    if (!wpqr) return;
    bool numerico = false;
    std::string* campo = campoTesto(*wpqr, n, numerico);
    if (!campo) return;
    auto* casella = widget<ui::CasellaTesto>(tecnica, n);
    // Free text is stored exactly as typed, an empty box included, and cannot be refused.
    if (!numerico) {
        *campo = casella->testo();
        fineModifica();
        return;
    }
    // What gets stored is the string testoNumericoCasella() returns, not the raw text of the box.
    // Without one, the box takes back the stored string and the WPQR stays unchanged.
    const std::optional<std::string> testo = testoNumericoCasella(casella->testo());
    if (!testo) {
        casella->impostaTesto(*campo);
        errore("QUESTO_DATO_UN NUMERO", "Errore");
        mostraMessaggi();
        return;
    }
    *campo = *testo;
    fineModifica();
}
