// The WPS editor's technique page: joint type, weld detail, angles,
// position, the two sides' forms, base materials, thickness and diameter
// ranges, and the technique values; with the base-material pop-up.

#include "gui/procedure/WPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraTotale.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"
#include "procedures/WPS.h"
#include "welding/tabelleSaldatura.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

// The catalogue stays owned by the registry manager. The result is null when there is no manager
// or no catalogue, and callers pass it on untested.
const AnagraficaMatBase* catalogoMatBase() {
    return totale->gestoreAnagrafiche ? totale->gestoreAnagrafiche->anagraficaMatBase.get() : nullptr;
}

// The value a range or angle box edits; null for another widget.
float* campoNumero(ParametriSaldatura& p, int widget) {
    // Element 0 of each pair is the lower bound and element 1 the upper: T_SPESSORE1_MAX gives the
    // address of spessore1[1]. The pointer leads into the WPS's own parameters, so writing through
    // it changes the WPS.
    switch (widget) {
    case T_ANGOLO_MIN: return &p.angoloBCW[0];
    case T_ANGOLO_MAX: return &p.angoloBCW[1];
    case T_SPESSORE1_MIN: return &p.spessore1[0];
    case T_SPESSORE1_MAX: return &p.spessore1[1];
    case T_SPESSORE2_MIN: return &p.spessore2[0];
    case T_SPESSORE2_MAX: return &p.spessore2[1];
    case T_DIAMETRO1_MIN: return &p.diametro1[0];
    case T_DIAMETRO1_MAX: return &p.diametro1[1];
    case T_DIAMETRO2_MIN: return &p.diametro2[0];
    case T_DIAMETRO2_MAX: return &p.diametro2[1];
    default: return nullptr;
    }
}

// The technique text a box edits, and whether it takes numbers only.
std::string* campoTesto(WPS& w, int widget, bool& numerico) {
    // The flag is set before the switch, so it is defined even when the widget has no text field
    // and null comes back.
    numerico = widget == T_INTERPASS || widget == T_PRERISCALDO || widget == T_UGELLO;
    // As with the numbers, the caller receives the address of the WPS's own string and edits it in
    // place.
    switch (widget) {
    case T_INTERPASS: return &w.interpass;
    case T_PRERISCALDO: return &w.preriscaldo;
    case T_UGELLO: return &w.diametroUgello;
    case T_MODO_TRASFER: return &w.modoTrasfer;
    case T_PORTATA_GAS: return &w.portataGas;
    case T_STICK_OUT: return &w.stickOut;
    case T_CORDONE: return &w.cordone;
    case T_PREPARAZIONE: return &w.preparazioni;
    default: return nullptr;
    }
}

// The cast is unchecked: w must be a text box, so callers may pass only slots filled by the numero
// or testo helpers of creaTecnica.
void mostraCasella(ui::Widget* w, const StatoCasella& stato) {
    static_cast<ui::CasellaTesto*>(w)->impostaTesto(stato.testo);
    w->abilita(stato.abilitata);
}

}  // namespace

// Local helpers create one kind of widget each, put it in its slot of tecnica and connect its
// handler. The calls that follow fill the slots, and disponiTecnica later expects all of them to
// be filled.
void WPSGUI::creaTecnica() {
    ui::Finestra* pagina = paginaTecnica;
    const ui::Font& font = finestraPrincipale->fontNormale;
    tecnica.assign(T_NUMERO, nullptr);
    const tabelleSaldatura& tabelle = tabelleCorrenti();

    auto etichetta = [&](int n, const std::string& testo) {
        tecnica[n] = new ui::Etichetta(pagina, testo);
        tecnica[n]->impostaFont(font);
    };
    // The handler arrives as a pointer to a member function. The inner lambda copies it, because
    // it outlives both this helper and creaTecnica.
    auto elenco = [&](int n, const std::vector<std::string>& voci, void (WPSGUI::*gestore)()) {
        auto* e = new ui::ElencoDiscesa(pagina);
        e->impostaFont(font);
        for (const std::string& voce : voci) e->aggiungi(voce);
        e->onSelezione([this, gestore] { (this->*gestore)(); });
        tecnica[n] = e;
    };
    // The box passes its own slot number to onNumeroTecnica, which finds the field through
    // campoNumero. A new numeric box therefore also needs a case there, or its input is ignored.
    auto numero = [&](int n) {
        auto* c = new ui::CasellaTesto(pagina);
        c->impostaFont(font);
        c->onCambioConfermato([this, n] { onNumeroTecnica(n); });
        tecnica[n] = c;
    };
    // Same scheme as numero, but the field is found through campoTesto, which also decides whether
    // only numbers are accepted.
    auto testo = [&](int n) {
        auto* c = new ui::CasellaTesto(pagina);
        c->impostaFont(font);
        c->onCambioConfermato([this, n] { onTestoTecnica(n); });
        tecnica[n] = c;
    };
    // Both sides share one handler; the side captured here tells it which list to read and which
    // form to set.
    auto forme = [&](int n, int lato) {
        auto* e = new ui::ElencoDiscesa(pagina);
        e->impostaFont(font);
        for (const std::string& voce : vociForma(tabelle)) e->aggiungi(voce);
        e->onSelezione([this, lato] { onForma(lato); });
        tecnica[n] = e;
    };
    auto piu = [&](int n, int lato) {
        auto* p = new ui::Pulsante(pagina, "+");
        p->impostaFont(font);
        p->onClic([this, lato] { onMateriali(lato); });
        tecnica[n] = p;
    };

    etichetta(T_ETICHETTA_TIPO_GIUNTO, traduci("Tipo giunto") + ": ");
    std::vector<std::string> tipi;
    // Entries are added in index order, since onTipoGiunto passes on the selected position rather
    // than the text.
    for (int i = 0; i < numeroVociTipoGiunto; ++i) tipi.push_back(traduci(chiaveVoceTipoGiunto(i)));
    elenco(T_TIPO_GIUNTO, tipi, &WPSGUI::onTipoGiunto);
    etichetta(T_ETICHETTA_DETTAGLIO, traduci("dettaglio"));
    // Unlike the other lists, this one is read back by its text: onDettaglio turns the chosen
    // entry into a code.
    elenco(T_DETTAGLIO, vociDettaglio(tabelle), &WPSGUI::onDettaglio);
    etichetta(T_ETICHETTA_ANGOLO, traduci("angolo_BCW_range") + ": ");
    numero(T_ANGOLO_MIN);
    numero(T_ANGOLO_MAX);
    etichetta(T_ETICHETTA_POSIZIONE, traduci("Posizione") + ": ");
    elenco(T_POSIZIONE, vociPosizione(tabelle), &WPSGUI::onPosizione);
    etichetta(T_ETICHETTA_PREPARAZIONE, traduci("preparazione: "));
    testo(T_PREPARAZIONE);
    etichetta(T_ETICHETTA_MAT_BASE, traduci("QUAL_MAT_BASE") + ": ");
    // The helper has already set the normal font; this second call replaces it with the medium one
    // for the heading.
    tecnica[T_ETICHETTA_MAT_BASE]->impostaFont(finestraPrincipale->fontMedio);
    etichetta(T_ETICHETTA_MAT_SALDATO, traduci("QUAL_MAT_SALDATO") + ": ");
    tecnica[T_ETICHETTA_MAT_SALDATO]->impostaFont(finestraPrincipale->fontMedio);
    etichetta(T_ETICHETTA_FORMA1, traduci("Tipo") + ": ");
    forme(T_FORMA1, 1);
    etichetta(T_ETICHETTA_FORMA2, traduci("Tipo") + ": ");
    forme(T_FORMA2, 2);
    etichetta(T_ETICHETTA_MATERIALI1, traduci("Qualita") + ": ");
    // Placeholder text until a refresh writes the side's materials into this label.
    etichetta(T_MATERIALI1, traduci("Nessun materiale selezionato"));
    piu(T_PIU_MATERIALI1, 1);
    etichetta(T_ETICHETTA_MATERIALI2, traduci("Qualita") + ": ");
    etichetta(T_MATERIALI2, traduci("Nessun materiale selezionato"));
    piu(T_PIU_MATERIALI2, 2);
    etichetta(T_ETICHETTA_SPESSORE1, traduci("SPES_RANGE") + " (mm): ");
    numero(T_SPESSORE1_MIN);
    numero(T_SPESSORE1_MAX);
    etichetta(T_ETICHETTA_SPESSORE2, traduci("SPES_RANGE") + " (mm): ");
    numero(T_SPESSORE2_MIN);
    numero(T_SPESSORE2_MAX);
    etichetta(T_ETICHETTA_DIAMETRO1, traduci("DIAM_RANGE") + " (mm): ");
    numero(T_DIAMETRO1_MIN);
    numero(T_DIAMETRO1_MAX);
    etichetta(T_ETICHETTA_DIAMETRO2, traduci("DIAM_RANGE") + " (mm): ");
    numero(T_DIAMETRO2_MIN);
    numero(T_DIAMETRO2_MAX);
    etichetta(T_ETICHETTA_UGELLO, traduci("DIAM_UGELLO") + ": ");
    testo(T_UGELLO);
    etichetta(T_ETICHETTA_CORDONE, traduci("CORDONE") + ": ");
    testo(T_CORDONE);
    etichetta(T_ETICHETTA_STICK_OUT, traduci("ST_OUT_RANGE") + ": ");
    testo(T_STICK_OUT);
    etichetta(T_ETICHETTA_PORTATA_GAS, traduci("portataGas(l/min)") + ": ");
    testo(T_PORTATA_GAS);
    etichetta(T_ETICHETTA_MODO_TRASFER, traduci("modo_trasfer") + ": ");
    testo(T_MODO_TRASFER);
    etichetta(T_ETICHETTA_PRERISCALDO, traduci("TEMP_PRERISC") + ": ");
    testo(T_PRERISCALDO);
    etichetta(T_ETICHETTA_INTERPASS, traduci("TEMP_INTERPASS") + ": ");
    testo(T_INTERPASS);
}

void WPSGUI::disponiTecnica() {
    // The rectangles are matched to widgets by slot number, so the layout must yield them in the
    // order of the T_ indices.
    const std::vector<ui::Rettangolo> r =
        disponiRighe(righeTecnica(), paginaTecnica->rettangoloClient().larghezza, bordoTecnica, T_NUMERO);
    for (int n = 0; n < T_NUMERO; ++n) tecnica[n]->posiziona(r[n]);
}

// The page is refreshed in two stages: statoTecnica works out the whole state from the WPS, the
// tables and the current selections, then the widgets are set from it. Decisions on what is shown
// or enabled therefore belong in statoTecnica. A current WPS and a built page are required.
void WPSGUI::aggiornaTecnica() {
    auto elenco = [this](int n) { return widget<ui::ElencoDiscesa>(tecnica, n); };
    SelezioniTecnica attuali;
    // The selections are read before anything is written, because the calls to seleziona further
    // down overwrite them.
    attuali.forma1 = elenco(T_FORMA1)->selezionato();
    attuali.forma2 = elenco(T_FORMA2)->selezionato();
    attuali.tipoGiunto = elenco(T_TIPO_GIUNTO)->selezionato();
    attuali.posizione = elenco(T_POSIZIONE)->selezionato();
    // This is the same list that creaTecnica put in the drop-down, so the detail index in the
    // state fits the entries on screen.
    const std::vector<std::string> dettagli = vociDettaglio(tabelleCorrenti());
    const StatoTecnica s =
        statoTecnica(*wps, tabelleCorrenti(), dettagli, catalogoMatBase(), *totale->gestoreLingua, attuali);

    elenco(T_FORMA1)->seleziona(s.forma1);
    elenco(T_FORMA2)->seleziona(s.forma2);
    elenco(T_TIPO_GIUNTO)->seleziona(s.tipoGiunto);
    elenco(T_DETTAGLIO)->seleziona(s.dettaglio);
    // The detail list can be disabled as well as set; the other drop-down lists only have their
    // selection changed.
    elenco(T_DETTAGLIO)->abilita(s.dettaglioAbilitato);
    // Text and enabled state are set together, so a box that does not apply to the current choices
    // can be locked while still showing what the state gives it.
    mostraCasella(tecnica[T_ANGOLO_MIN], s.angoloMin);
    mostraCasella(tecnica[T_ANGOLO_MAX], s.angoloMax);
    widget<ui::Etichetta>(tecnica, T_MATERIALI1)->impostaTesto(s.materiali1);
    widget<ui::Etichetta>(tecnica, T_MATERIALI2)->impostaTesto(s.materiali2);
    elenco(T_POSIZIONE)->seleziona(s.posizione);
    mostraCasella(tecnica[T_SPESSORE1_MIN], s.spessore1Min);
    mostraCasella(tecnica[T_SPESSORE1_MAX], s.spessore1Max);
    mostraCasella(tecnica[T_DIAMETRO1_MIN], s.diametro1Min);
    mostraCasella(tecnica[T_DIAMETRO1_MAX], s.diametro1Max);
    mostraCasella(tecnica[T_SPESSORE2_MIN], s.spessore2Min);
    mostraCasella(tecnica[T_SPESSORE2_MAX], s.spessore2Max);
    mostraCasella(tecnica[T_DIAMETRO2_MIN], s.diametro2Min);
    mostraCasella(tecnica[T_DIAMETRO2_MAX], s.diametro2Max);
    mostraCasella(tecnica[T_MODO_TRASFER], s.modoTrasfer);
    mostraCasella(tecnica[T_PORTATA_GAS], s.portataGas);
    mostraCasella(tecnica[T_UGELLO], s.diametroUgello);
    mostraCasella(tecnica[T_STICK_OUT], s.stickOut);
    // These last four boxes receive only their text; their enabled state is not touched by the
    // refresh.
    widget<ui::CasellaTesto>(tecnica, T_PREPARAZIONE)->impostaTesto(s.preparazioni);
    widget<ui::CasellaTesto>(tecnica, T_CORDONE)->impostaTesto(s.cordone);
    widget<ui::CasellaTesto>(tecnica, T_PRERISCALDO)->impostaTesto(s.preriscaldo);
    widget<ui::CasellaTesto>(tecnica, T_INTERPASS)->impostaTesto(s.interpass);
}

// A narrower refresh than aggiornaTecnica: it rewrites the two material labels and the position,
// and leaves the other boxes as they are.
void WPSGUI::aggiornaMateriali() {
    if (!wps || tecnica.empty()) return;
    const gestoreLingua& lingua = *totale->gestoreLingua;
    widget<ui::Etichetta>(tecnica, T_MATERIALI1)
        ->impostaTesto(testoMaterialiLato(wps->id_MB_mediatore_1, catalogoMatBase(), lingua));
    widget<ui::Etichetta>(tecnica, T_MATERIALI2)
        ->impostaTesto(testoMaterialiLato(wps->id_MB_mediatore_2, catalogoMatBase(), lingua));
    // The position is stored as a code, so its entry has to be looked up. A negative result means
    // the code has no entry, and the present selection then stays.
    const int posizione = voceCodice(tabelleCorrenti().posizioni.codici(), wps->parametri.posizione);
    if (posizione >= 0) widget<ui::ElencoDiscesa>(tecnica, T_POSIZIONE)->seleziona(posizione);
}

// ---------------------------------------------------------------- handlers

void WPSGUI::onTipoGiunto() {
    if (!wps) return;
    // The chosen position goes to applicaTipoGiunto, which updates the parameters with the help of
    // the tables; the handler itself writes no field.
    applicaTipoGiunto(wps->parametri, widget<ui::ElencoDiscesa>(tecnica, T_TIPO_GIUNTO)->selezionato(),
                      tabelleCorrenti());
    fineModifica();
}

void WPSGUI::onDettaglio() {
    if (!wps) return;
    const std::optional<std::string> codice =
        codiceDettaglio(widget<ui::ElencoDiscesa>(tecnica, T_DETTAGLIO)->testo(), tabelleCorrenti());
    // Text that matches no code leaves the stored detail as it was.
    if (codice) wps->parametri.dettaglio = *codice;
    fineModifica();
}

void WPSGUI::onPosizione() {
    if (!wps) return;
    const int voce = widget<ui::ElencoDiscesa>(tecnica, T_POSIZIONE)->selezionato();
    const TabellaPosizioni& posizioni = tabelleCorrenti().posizioni;
    // The range test keeps an empty selection from being used as an index, and the stored code
    // then stays unchanged.
    if (voce >= 0 && voce < posizioni.numero()) wps->parametri.posizione = posizioni.codice(voce);
    fineModifica();
}

void WPSGUI::onForma(int lato) {
    if (!wps) return;
    // Side 1 reads the first list and any other value the second, so callers should pass only 1 or
    // 2.
    const int voce = widget<ui::ElencoDiscesa>(tecnica, lato == 1 ? T_FORMA1 : T_FORMA2)->selezionato();
    applicaForma(wps->parametri, lato, voce, tabelleCorrenti());
    fineModifica();
}

// One handler serves all the range and angle boxes. It finds the field by slot number, parses the
// text, and either stores the number or puts the old one back.
void WPSGUI::onNumeroTecnica(int n) {
    if (!wps) return;
    float* campo = campoNumero(wps->parametri, n);
    if (!campo) return;
    auto* casella = widget<ui::CasellaTesto>(tecnica, n);
    const std::optional<float> valore = numeroCasella(casella->testo());
    if (!valore) {
        // The two angle boxes have an error message of their own; the thickness and diameter boxes
        // share the general one.
        const bool angolo = n == T_ANGOLO_MIN || n == T_ANGOLO_MAX;
        // Rejected input is overwritten with the stored value. If the field holds 5 and the user
        // types "abc", the box goes back to 5 and the WPS is unchanged.
        casella->impostaTesto(realeInStringa(*campo));
        errore(angolo ? "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO" : "QUESTO_DATO_UN NUMERO", "Errore");
        mostraMessaggi();
        return;
    }
    *campo = *valore;
    fineModifica();
}

// Handles the boxes whose values are kept as strings, including the numeric ones: interpass,
// preheat and nozzle diameter are checked as numbers but still stored as text.
void WPSGUI::onTestoTecnica(int n) {
    if (!wps) return;
    bool numerico = false;
    std::string* campo = campoTesto(*wps, n, numerico);
    if (!campo) return;
    auto* casella = widget<ui::CasellaTesto>(tecnica, n);
    // Free text is stored exactly as typed, an empty box included.
    if (!numerico) {
        *campo = casella->testo();
        fineModifica();
        return;
    }
    const std::optional<std::string> testo = testoNumericoCasella(casella->testo());
    if (!testo) {
        // As for the numbers, a refused entry brings back the stored text, so box and WPS agree
        // again.
        casella->impostaTesto(*campo);
        errore("QUESTO_DATO_UN NUMERO", "Errore");
        mostraMessaggi();
        return;
    }
    *campo = *testo;
    fineModifica();
}

// ---------------------------------------------------------------- base-material pop-up

void WPSGUI::onMateriali(int lato) {
    if (!wps) return;
    // One pop-up at a time: a new "+" replaces the open one.
    chiudiFinestraMateriali();
    // The order matters: creation sets the window, list and button pointers that the layout and
    // the filling then use.
    creaFinestraMateriali(lato);
    impaginaFinestraMateriali();
    riempiFinestraMateriali(lato);
}

// Builds the pop-up empty and records which WPS and side it was opened for. The controls are held
// in members so that confirming and closing can reach them.
void WPSGUI::creaFinestraMateriali(int lato) {
    finestraMateriali = new ui::Finestra(this, ui::Finestra::Tipo::Strumento);
    finestraMateriali->impostaTesto(traduci("MATERIALI_POSIZIONE") + " " + interoInStringa(lato));
    finestraMateriali->posiziona(400, 300, 550, 260);
    // Once the user closes the window these pointers must not be used again. Clearing
    // finestraMateriali also makes onConfermaMateriali return at once.
    finestraMateriali->onChiusura([this] {
        // Closed by its frame: nothing changes.
        finestraMateriali = nullptr;
        listaMateriali = nullptr;
        okMateriali = nullptr;
        wpsMateriali = nullptr;
        return true;
    });
    listaMateriali = new ui::Griglia(finestraMateriali);
    listaMateriali->impostaFont(finestraPrincipale->fontNormale);
    listaMateriali->impostaCaselleSpunta(true);
    listaMateriali->impostaRigaIntera(true);
    listaMateriali->impostaLineeGriglia(true);
    listaMateriali->aggiungiColonna(traduci("Qualita"), 450);
    okMateriali = new ui::Pulsante(finestraMateriali, "OK");
    okMateriali->impostaFont(finestraPrincipale->fontNormale);
    okMateriali->onClic([this, lato] { onConfermaMateriali(lato); });
    // Remembered so that confirming can tell whether the editor has moved to another WPS while the
    // pop-up was open.
    wpsMateriali = wps;
    latoMateriali = lato;
    // The qualified name calls the version of mostra declared in ui::Widget, whatever the derived
    // class declares under that name.
    finestraMateriali->ui::Widget::mostra(true);
}

void WPSGUI::impaginaFinestraMateriali() {
    ui::PosizionatoreRighe p(finestraMateriali->rettangoloClient(), 5);
    // Calls without a widget leave blank space: 5 before the list, and 400 in the second row to
    // push the OK button to the right.
    p.piazza(5, 20);
    p.piazza(listaMateriali, 500, 190);
    p.nuovaRiga();
    p.piazza(400, 20);
    p.piazza(okMateriali, 100, 20);
}

void WPSGUI::riempiFinestraMateriali(int lato) {
    const std::vector<RigaMateriale> righe =
        righeMateriali(catalogoMatBase(), lato == 1 ? wps->id_MB_mediatore_1 : wps->id_MB_mediatore_2);
    listaMateriali->svuota();
    // idMateriali runs parallel to the grid, with entry r holding the id of row r. It has to be
    // cleared and refilled together with the rows, or ticks would go to the wrong materials.
    idMateriali.clear();
    for (const RigaMateriale& riga : righe) {
        const int r = listaMateriali->aggiungiRiga({riga.testo});
        listaMateriali->spunta(r, riga.spuntata);
        idMateriali.push_back(riga.id);
    }
}

// Reads the ticks back, applies them to the WPS and closes the pop-up. The side comes from the
// button's lambda and must agree with the one recorded at opening.
void WPSGUI::onConfermaMateriali(int lato) {
    if (!finestraMateriali) return;
    // The pop-up belongs to the WPS it was opened for; that WPS alone takes
    // its ticks.
    if (wps && wpsMateriali == wps && lato == latoMateriali) {
        std::vector<bool> spunte;
        // One flag is collected per row, in row order, to pair with idMateriali. With ids 7, 9, 12
        // and ticks on the first and last rows, the flags are true, false, true, so 7 and 12 count
        // as chosen.
        for (int r = 0; r < listaMateriali->numeroRighe(); ++r) spunte.push_back(listaMateriali->spuntata(r));
        applicaMateriali(*wps, lato, idMateriali, spunte);
        // The refill shows the materials and the WPQRs that cover the WPS
        // with them.
        aggiorna();
        segnaNonSalvata();
        mostraMessaggi();
    }
    // The window closes even when the WPS no longer matches; the ticks are then dropped.
    chiudiFinestraMateriali();
}

// May be called with no pop-up open, as onMateriali does before creating one. The pointers are
// cleared here too, so the result does not depend on the closing callback having run.
void WPSGUI::chiudiFinestraMateriali() {
    if (finestraMateriali) finestraMateriali->chiudi();
    finestraMateriali = nullptr;
    listaMateriali = nullptr;
    okMateriali = nullptr;
    wpsMateriali = nullptr;
    idMateriali.clear();
}
