/*
 * Shows one welded joint of the current mark as a form and writes each change back into it. mostra
 * drops the old panel and, when giuntoCorrente is set, runs creaWidget, disponi and aggiorna in
 * that order. A handler reads its widget, changes the joint or its ParametriSaldatura and, as a
 * rule, ends in dopoModifica, which refills the form, searches the WPS again and marks the job
 * unsaved. Entry numbers link form and data: they index the welding tables, the mark's positions
 * and the joint's wpsApplicabili, so the lists must be filled in the order of those sources.
 */
#include "gui/commesse/GiuntoGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Riquadro.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// Full and partial penetration for each joint type: BW at 0 and 1, FW at 2 and 3, BCW at 4 and 5.
// The entry number is what voceTipoGiunto returns and tipoDellaVoce takes, so this order cannot
// change on its own.
const char* const vociTipo[] = {"t-t piena p.(BW)",     "t-t parziale p. (BW)", "angolo piena p. (FW)",
                                "angolo parz. p. (FW)", "t.tr. piena p. (BCW)", "t.tr. parz. p. (BCW)"};

const tabelleSaldatura& tabelle() { return tabelleCorrenti(); }

// The text box of the angle and every other single-line box of the form.
ui::CasellaTesto* casella(ui::Finestra* pannello) { return new ui::CasellaTesto(pannello); }

// The welding range's BCW code (the third joint type).
const std::string& codiceBCW() {
    return tabelle().tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione);
}

// The entry whose code is `codice`, selected; no match keeps the selection.
void selezionaCodice(ui::ElencoDiscesa* elenco, const TabellaSaldatura& tabella, const std::string& codice) {
    const int i = tabella.posizione(codice);
    if (i >= 0) elenco->seleziona(i);
}

}  // namespace

GiuntoGUI::GiuntoGUI(MarcaGUI* marcaGUI)
    : ui::Finestra(marcaGUI, ui::Finestra::Tipo::Pannello), marcaGUI(marcaGUI) {
    // Holds no widgets: the first mostra closes it and makes another.
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
}

GiuntoGUI::~GiuntoGUI() = default;

// The job is reached through the mark, plan and job windows at each call and may be null, so the
// callers test it.
Commessa* GiuntoGUI::getCommessa() const {
    return marcaGUI->pianoCommessaGUI->commessaGUI->getCommessa();
}

std::string GiuntoGUI::traduci(const std::string& chiave) const {
    return marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale->getTotale()->gestoreLingua->traduci(chiave);
}

// Rebuilds the form from nothing, so it is the call to make when the joint or the mark changes:
// the position lists are filled from the mark only in creaWidget, not in aggiorna. With no joint
// an empty panel is left.
void GiuntoGUI::mostra() {
    if (pannello != nullptr) pannello->chiudi();
    // titolo doubles as the sign that a form exists: disponi and aggiorna return while it is null.
    // It is cleared here because the old title goes with the panel just closed.
    titolo = nullptr;
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannello->posiziona(0, 0, client.larghezza, client.altezza);
    pannello->ui::Widget::mostra(true);
    if (giuntoCorrente == nullptr) return;
    creaWidget();
    disponi();
    aggiorna();
}

// ---------------------------------------------------------------- form

ui::Etichetta* GiuntoGUI::etichetta(const std::string& chiave) {
    auto* e = new ui::Etichetta(pannello, traduci(chiave) + ": ");
    e->impostaFont(marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale->fontNormale);
    return e;
}

// The widgets become children of pannello, so mostra must have made the panel first. Lists get
// their entries here and their selection in aggiorna.
void GiuntoGUI::creaWidget() {
    FinestraTotale& principale = *marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale;
    const ui::Font& testo = principale.fontNormale;
    auto elenco = [&](std::function<void()> gestore) {
        auto* e = new ui::ElencoDiscesa(pannello);
        e->impostaFont(testo);
        // The item already chosen, picked again, changes nothing.
        e->onSelezione(std::move(gestore));
        return e;
    };

    titolo = new ui::Etichetta(pannello);
    titolo->impostaFont(principale.fontGrande);
    riquadro = new ui::Riquadro(pannello, traduci("SCHEDA_GIUNTO_SALDATO"));
    riquadro->impostaFont(principale.fontGrande);

    etichettaNome = etichetta("nome");
    nome = casella(pannello);
    nome->impostaFont(testo);
    nome->onCambioConfermato([this] { onNome(); });

    etichettaLuogo = etichetta("LUOGO_SALD");
    luogo = elenco([this] { onLuogo(); });
    // onLuogo stores the entry's translated text in the joint, not its number, so aggiorna has to
    // compare with the same translation.
    luogo->aggiungi(traduci("LUOGO_officina"));
    luogo->aggiungi(traduci("LUOGO_cantiere"));

    etichettaTipo = etichetta("TIPO_GS");
    tipo = elenco([this] { onTipo(); });
    for (const char* voce : vociTipo) tipo->aggiungi(traduci(voce));
    etichettaAngolo = etichetta("angolo_BCW");
    angolo = casella(pannello);
    angolo->impostaFont(testo);
    angolo->onCambioConfermato([this] { onAngoloBCW(); });

    Marca* marca = marcaGUI->marcaCorrente;
    etichettaPosizione1 = etichetta("POS_1");
    posizione1 = elenco([this] { onPosizione1(); });
    etichettaPosizione2 = etichetta("POS_2");
    posizione2 = elenco([this] { onPosizione2(); });
    // Both lists follow the order of marca->posizioni, so entry i can be read back as elemento(i).
    // Without a mark they stay empty.
    if (marca != nullptr)
        for (int i = 0; i < marca->posizioni->dimensione(); ++i) {
            posizione1->aggiungi(marca->posizioni->elemento(i)->getNome());
            posizione2->aggiungi(marca->posizioni->elemento(i)->getNome());
        }

    etichettaTecnologia = etichetta("Tecnologia");
    tecnologia = elenco([this] { onTecnologia(); });
    // The table's own order is kept, so that onTecnologia can turn the entry number back into a
    // code with codice(i). The welding positions below work the same way.
    const TabellaProcessi& processi = tabelle().processi;
    for (int i = 0; i < processi.numero(); ++i)
        tecnologia->aggiungi(processi.codice(i) + "-" + processi.descrizione(i));

    etichettaPosizionamento = etichetta("POSIZIONAMENTO");
    posizionamento = elenco([this] { onPosizionamento(); });
    const TabellaPosizioni& posizioni = tabelle().posizioni;
    for (int i = 0; i < posizioni.numero(); ++i)
        posizionamento->aggiungi(posizioni.codice(i) + "-" + posizioni.descrizione(i));

    etichettaClasse = etichetta("CLAS.ESEC.");
    classe = elenco([this] { onClasseEsecuzione(); });
    for (const char* c : {"EXC1", "EXC2", "EXC3", "EXC4"}) classe->aggiungi(traduci(c));

    etichettaRichieste = etichetta("Richieste particolari");
    richieste = new ui::CasellaTestoMultiriga(pannello);
    richieste->impostaFont(testo);
    richieste->onCambioConfermato([this] { onRichieste(); });

    etichettaWps = new ui::Etichetta(pannello);
    etichettaWps->impostaFont(testo);
    etichettaWps->impostaBordo(true);
    grigliaWps = new ui::Griglia(pannello);
    grigliaWps->impostaFont(testo);
    grigliaWps->impostaLineeGriglia(true);
    grigliaWps->impostaRigaIntera(true);
    grigliaWps->impostaSelezioneMultipla(false);
    grigliaWps->impostaSolaLettura(true);
    // The columns add up to 250 + 250 + 90 = 590, the grid's width in disponi, which sets the same
    // widths again; a change to one of these numbers needs the others changed too.
    grigliaWps->aggiungiColonna(traduci("nome wps"), 250);
    grigliaWps->aggiungiColonna(traduci("copert wpqr"), 250);
    grigliaWps->aggiungiColonna(traduci("N_addetti"), 90);
    grigliaWps->onSelezione([this] { onWps(); });
}

void GiuntoGUI::disponi() {
    if (!titolo) return;
    const ui::Rettangolo client = rettangoloClient();
    titolo->posiziona(5, 5, 500, 30);
    // The frame starts at 40 and is 60 lower than the client area: in one 700 high it ends at 680,
    // leaving 20 free below. The rows start at 80, inside it.
    riquadro->posiziona(5, 40, client.larghezza - 20, client.altezza - 60);

    // The rows inside the frame: each begins with a 5-pixel indent.
    ui::PosizionatoreRighe righe(ui::Rettangolo{0, 80, client.larghezza, client.altezza - 80}, 5);
    // Each cell gives a widget, then the width, height and widget height handed to piazza. The
    // drop-down lists are the cells whose last number is not 0.
    auto riga = [&](std::initializer_list<std::tuple<ui::Widget*, int, int, int>> celle) {
        righe.piazza(5, 0);
        for (const auto& [w, larghezza, altezza, altezzaWidget] : celle)
            righe.piazza(w, larghezza, altezza, altezzaWidget);
        righe.nuovaRiga();
    };
    riga({{etichettaNome, 100, 20, 0}, {nome, 350, 20, 0}});
    riga({{etichettaLuogo, 100, 20, 0}, {luogo, 350, 20, 300}});
    riga({{etichettaTipo, 100, 20, 0}, {tipo, 200, 20, 300}, {etichettaAngolo, 70, 20, 0}, {angolo, 70, 20, 0}});
    riga({{etichettaPosizione1, 100, 20, 0},
          {posizione1, 200, 20, 200},
          {etichettaPosizione2, 70, 20, 0},
          {posizione2, 200, 20, 200}});
    riga({{etichettaTecnologia, 100, 20, 0}, {tecnologia, 350, 20, 300}});
    riga({{etichettaPosizionamento, 100, 20, 0}, {posizionamento, 350, 20, 300}});
    riga({{etichettaClasse, 100, 20, 0}, {classe, 350, 20, 300}});
    riga({{etichettaRichieste, 100, 20, 0}, {richieste, 485, 50, 0}});
    righe.piazza(5, 10);  // an empty row
    righe.nuovaRiga();
    riga({{etichettaWps, 590, 20, 0}});
    riga({{grigliaWps, 590, 180, 0}});
    for (int c = 0; c < 3; ++c) grigliaWps->impostaLarghezzaColonna(c, c < 2 ? 250 : 90);
}

// Copies the joint into the widgets. The WPS search runs here as well, so a change made through
// dopoModifica also renews the grid. Nothing happens without a joint, an open job or a built form.
void GiuntoGUI::aggiorna() {
    Giunto* giunto = giuntoCorrente;
    Commessa* commessa = getCommessa();
    if (!giunto || !commessa || !titolo) return;
    ParametriSaldatura& p = *giunto->parametri;
    Marca* marca = marcaGUI->marcaCorrente;

    titolo->impostaTesto(traduci("COMMESSA") + " " + commessa->getNome() + " -> " + traduci("MARCA") + " " +
                         (marca ? marca->getNome() : std::string()));
    nome->impostaTesto(giunto->getNome());

    const std::string posto = giunto->getLuogoSaldatura();
    // A joint without a place selects nothing, the workshop's text selects entry 0, and any other
    // text selects entry 1.
    luogo->seleziona(posto.empty() ? -1 : posto == traduci("LUOGO_officina") ? 0 : 1);

    selezionaCodice(tecnologia, tabelle().processi, p.tecnologia);
    // The type code and the penetration flag together make one of the six entries; a negative
    // answer leaves the selection as it is.
    const int voce = voceTipoGiunto(tabelle().tipiGiunto.codici(), p.tipo, p.piena_pen);
    if (voce >= 0) tipo->seleziona(voce);

    angolo->impostaTesto(realeInStringa(p.angoloBCW[0]));
    // The angle's label and box are shown for a BCW joint alone; onTipo resets the value when the
    // type changes to another.
    const bool diramazione = p.tipo == codiceBCW();
    etichettaAngolo->mostra(diramazione);
    angolo->mostra(diramazione);

    // Positions are compared by address and not by name, so two with the same name are not
    // confused. A joint's position that is not in this mark's list selects nothing.
    if (marca != nullptr)
        for (int i = 0; i < marca->posizioni->dimensione(); ++i) {
            const Posizione* pos = marca->posizioni->elemento(i);
            if (pos == giunto->posizione1) posizione1->seleziona(i);
            if (pos == giunto->posizione2) posizione2->seleziona(i);
        }

    selezionaCodice(posizionamento, tabelle().posizioni, p.posizione);
    richieste->impostaTesto(giunto->getRichieste());
    // Without 1090 on the job no class is selected, whatever the joint holds.
    classe->seleziona(commessa->getUso1090() ? voceClasse(giunto->getClasseEsecuzione()) : -1);

    // Has to precede the label and the grid, so that both show the joint as the search leaves it.
    giunto->cercaWpsApplicabili();
    // The selected row is read before svuota empties the grid further down. Read after that, the
    // selection would be gone and the label could not say that a WPS might be created.
    std::string testoWps = traduci("WPS/WPQR_usata") + ":  ";
    if (giunto->getWps() != nullptr)
        testoWps += giunto->getWps()->getNome();
    else if (grigliaWps->rigaSelezionata() >= 0)
        testoWps += traduci("possibile creazione wps con copertura");
    etichettaWps->impostaTesto(testoWps);

    grigliaWps->svuota();
    for (const auto& r : righeGrigliaWps(giunto->wpsApplicabili, giunto->wpqrCoprenti)) grigliaWps->aggiungiRiga(r);

    // The grid is not among the widgets switched here: onWps itself turns down a joint already
    // welded.
    const AbilitazioneGiunto a = abilitazioneGiunto(giunto->saldato, commessa->getStato(), commessa->getUso1090());
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{nome, luogo, tipo, posizione1, posizione2, tecnologia,
                                                            posizionamento, richieste})
        w->abilita(a.campi);
    classe->abilita(a.classe);
}

// ---------------------------------------------------------------- handlers

void GiuntoGUI::segnaNonSalvata() {
    if (Commessa* commessa = getCommessa()) commessa->salvata = false;
}

void GiuntoGUI::mostraMessaggi() {
    marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale->getGestoreMessaggi()->mostraMessaggi();
}

// The common end of a change. Messages come last, so those queued during the refresh are shown
// too.
void GiuntoGUI::dopoModifica() {
    aggiorna();
    segnaNonSalvata();
    mostraMessaggi();
}

// Does without dopoModifica because the plan page has to be refreshed as well, before the messages
// appear.
void GiuntoGUI::onNome() {
    if (!giuntoCorrente || !nome) return;
    giuntoCorrente->setNome(nome->testo());
    aggiorna();
    // The tree shows the joint by its name.
    marcaGUI->pianoCommessaGUI->aggiorna();
    segnaNonSalvata();
    mostraMessaggi();
}

void GiuntoGUI::onLuogo() {
    if (!giuntoCorrente || !luogo) return;
    giuntoCorrente->setLuogoSaldatura(luogo->testo());
    dopoModifica();
}

void GiuntoGUI::onTipo() {
    if (!giuntoCorrente || !tipo) return;
    ParametriSaldatura& p = *giuntoCorrente->parametri;
    std::string codice;
    bool piena = false;
    // Yields a type code and a penetration flag: by the labels, entry 5 is BCW with partial
    // penetration. When it fails, the joint stays as it was.
    if (!tipoDellaVoce(tabelle().tipiGiunto.codici(), tipo->selezionato(), codice, piena)) return;
    p.tipo = codice;
    // Leaving BCW resets the angle, so that a value typed earlier does not stay in the parameters
    // behind a hidden box.
    if (codice != codiceBCW()) p.angoloBCW[0] = 0.0f;
    p.piena_pen = piena;
    dopoModifica();
}

void GiuntoGUI::onAngoloBCW() {
    if (!giuntoCorrente || !angolo) return;
    float valore = 0.0f;
    // A text such as "abc" is reported and the box gets the stored angle back; the joint is not
    // touched and the job is not marked unsaved.
    if (!leggiNumeroCasella(angolo->testo(), valore)) {
        marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(
            traduci("DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO"), "Errore", gestoreMessaggi::ERRORE);
        angolo->impostaTesto(realeInStringa(giuntoCorrente->parametri->angoloBCW[0]));
        mostraMessaggi();
        return;
    }
    giuntoCorrente->parametri->angoloBCW[0] = valore;
    dopoModifica();
}

void GiuntoGUI::onPosizione1() {
    Marca* marca = marcaGUI->marcaCorrente;
    if (!giuntoCorrente || !posizione1 || !marca) return;
    // The entry number indexes the mark's list directly, so after a position is added to or
    // removed from that list the form needs a new mostra before a choice is read.
    giuntoCorrente->posizione1 = marca->posizioni->elemento(posizione1->selezionato());
    dopoModifica();
}

void GiuntoGUI::onPosizione2() {
    Marca* marca = marcaGUI->marcaCorrente;
    if (!giuntoCorrente || !posizione2 || !marca) return;
    giuntoCorrente->posizione2 = marca->posizioni->elemento(posizione2->selezionato());
    dopoModifica();
}

void GiuntoGUI::onTecnologia() {
    if (!giuntoCorrente || !tecnologia) return;
    const int i = tecnologia->selezionato();
    // A number outside the table, such as -1 for no choice, changes nothing.
    if (i < 0 || i >= tabelle().processi.numero()) return;
    giuntoCorrente->parametri->tecnologia = tabelle().processi.codice(i);
    dopoModifica();
}

void GiuntoGUI::onPosizionamento() {
    if (!giuntoCorrente || !posizionamento) return;
    const int i = posizionamento->selezionato();
    if (i < 0 || i >= tabelle().posizioni.numero()) return;
    giuntoCorrente->parametri->posizione = tabelle().posizioni.codice(i);
    dopoModifica();
}

void GiuntoGUI::onClasseEsecuzione() {
    // With nothing selected the method returns here; otherwise -1 plus one would write class 0.
    // Entry 0 is EXC1 and writes 1.
    if (!giuntoCorrente || !classe || classe->selezionato() < 0) return;
    giuntoCorrente->setClasseEsecuzione(classe->selezionato() + 1);
    dopoModifica();
}

void GiuntoGUI::onRichieste() {
    if (!giuntoCorrente || !richieste) return;
    giuntoCorrente->setRichieste(richieste->testo());
    dopoModifica();
}

void GiuntoGUI::onWps() {
    if (!giuntoCorrente || !grigliaWps) return;
    const int riga = grigliaWps->rigaSelezionata();
    // A joint already welded keeps its WPS: the user gets an error and the job is not marked
    // unsaved.
    if (giuntoCorrente->saldato) {
        marcaGUI->pianoCommessaGUI->commessaGUI->finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(
            traduci("GS_GIA_REGISTRATO"), traduci("Errore"), gestoreMessaggi::ERRORE);
        mostraMessaggi();
        return;
    }
    // Row numbers are taken as indexes into wpsApplicabili. With three applicable WPS, rows 0 to 2
    // set the joint's WPS; row 3 sets none, but dopoModifica still runs and, if the joint has no
    // WPS, the label can then say that one might be created.
    if (riga >= 0 && riga < static_cast<int>(giuntoCorrente->wpsApplicabili.size()))
        giuntoCorrente->setWps(giuntoCorrente->wpsApplicabili[riga]);
    dopoModifica();
}
