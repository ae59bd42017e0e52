/*
 * Keeps the form on the job window's cover page and the open job in step. The job is asked of
 * commessaGUI at each use and not held here, so a handler that finds none returns at once. A
 * handler writes its field into the job; aggiorna then refills the whole form and runs the checks
 * again, which feed both the icons and the words of pannelloStato. Titles, labels, icons and words
 * share one numbering by column and row, that of vociColonne. The constructor runs init before
 * anything else can be called, since the other methods use the widgets without testing them.
 */
#include "gui/commesse/CopertinaCommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/StatoCommessaGUI.h"
#include "gui/commesse/decisioniCopertina.h"
#include "jobs/Commessa.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"

// commessaGUI must already have its finestraTotale when this runs: the icon folder, the fonts and
// the translations all come through it. The two column tables are read before init, which builds a
// title, a label or an icon for each of their entries.
CopertinaCommessaGUI::CopertinaCommessaGUI(CommessaGUI* commessaGUI_)
    : ui::Finestra(commessaGUI_), commessaGUI(commessaGUI_) {
    ui::Widget::onMovimentoMouse([this](ui::Punto p) { onMovimentoMouse(p); });
    titoliColonne = titoliColonneCopertina();
    vociColonne = vociColonneCopertina();

    const classTotale& totale = *commessaGUI->finestraTotale->getTotale();
    // The icons sit in one folder per Windows version: were versioneWindows to give 10, the ok
    // icon would be read from percorsoProgramma + "/img/10/Copertina_ok.bmp".
    const std::string cartella =
        totale.percorsoProgramma + "/img/" + interoInStringa(classTotale::versioneWindows());
    bitmapOk = ui::Bitmap::daFile(cartella + "/Copertina_ok.bmp");
    bitmapProblema = ui::Bitmap::daFile(cartella + "/Copertina_problema.bmp");
    bitmapVuoto = ui::Bitmap::daFile(cartella + "/Copertina_vuoto.bmp");
    init();
}

CopertinaCommessaGUI::~CopertinaCommessaGUI() = default;

// The three lists are emptied first because creaControlli appends to them. The hover panel takes
// vociColonne, so that table has to be filled by now.
void CopertinaCommessaGUI::init() {
    etichetteTitoli.clear();
    etichetteVoci.clear();
    icone.clear();
    creaControlli();
    pannelloStato = new StatoCommessaGUI(this, vociColonne, commessaGUI->finestraTotale->fontNormale);
}

// Builds the widgets as children of the cover, without a place or any data of the job:
// disponiControlli gives the first and aggiorna the second. The helpers casella, multiriga and
// elenco bind a widget to its handler through a pointer to member, so these handlers take no
// arguments and read their own widget.
void CopertinaCommessaGUI::creaControlli() {
    const FinestraTotale& ft = *commessaGUI->finestraTotale;
    const gestoreLingua& lingua = *ft.getTotale()->gestoreLingua;
    const auto etichetta = [&](const std::string& testo, bool destra = false) {
        auto* e = new ui::Etichetta(this, testo);
        e->impostaFont(ft.fontNormale);
        if (destra) e->impostaAllineamento(ui::Etichetta::Allineamento::Destra);
        return e;
    };
    const auto casella = [&](void (CopertinaCommessaGUI::*gestore)()) {
        auto* c = new ui::CasellaTesto(this);
        c->impostaFont(ft.fontNormale);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        return c;
    };
    const auto multiriga = [&](void (CopertinaCommessaGUI::*gestore)()) {
        auto* c = new ui::CasellaTestoMultiriga(this);
        c->impostaFont(ft.fontNormale);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        return c;
    };
    // Entries are added in the order of the keys, and the rest of the class relies on it: the
    // entry number is the state itself in sceltaStato and the class less one in sceltaClasse.
    // Reordering the keys would change what a choice writes into the job.
    const auto elenco = [&](const std::vector<std::string>& chiavi, void (CopertinaCommessaGUI::*gestore)()) {
        auto* e = new ui::ElencoDiscesa(this);
        e->impostaFont(ft.fontNormale);
        for (const std::string& chiave : chiavi) e->aggiungi(lingua.traduci(chiave));
        e->onConferma([this, gestore] { (this->*gestore)(); });
        return e;
    };

    etichettaNome = etichetta(lingua.traduci("COMMESSA") + " nr.");
    testoNome = casella(&CopertinaCommessaGUI::onNome);
    etichettaCommittente = etichetta(lingua.traduci("committente") + ":");
    testoCommittente = casella(&CopertinaCommessaGUI::onCommittente);
    etichettaStato = etichetta(lingua.traduci("Stato_comm") + ":");
    sceltaStato = elenco(chiaviStatiCommessa(), &CopertinaCommessaGUI::onStato);
    casellaUso1090 = new ui::CasellaSpunta(this, lingua.traduci("COMM_USO_1090"));
    casellaUso1090->impostaFont(ft.fontNormale);
    casellaUso1090->onClic([this] { onUso1090(); });
    etichettaClasse = etichetta(lingua.traduci("CLAS_ESECUZ_EXC") + ":");
    sceltaClasse = elenco({"EXC1", "EXC2", "EXC3", "EXC4"}, &CopertinaCommessaGUI::onClasseEsecuzione);
    etichettaDataInizio = etichetta(lingua.traduci("inizio lavori") + ":");
    testoDataInizio = casella(&CopertinaCommessaGUI::onDataInizio);
    etichettaDataFinePrevista = etichetta(lingua.traduci("fine lavori_prev") + ":", true);
    testoDataFinePrevista = casella(&CopertinaCommessaGUI::onDataFinePrevista);
    etichettaDataFineEffettiva = etichetta(lingua.traduci("fine lavori_effet") + ":", true);
    testoDataFineEffettiva = casella(&CopertinaCommessaGUI::onDataFineEffettiva);
    etichettaLuogo = etichetta(lingua.traduci("IDENTIF_CANTIERE") + ":");
    testoLuogo = multiriga(&CopertinaCommessaGUI::onLuogo);
    testoLuogo->onTasto([this](int codice) { return onTabLuogo(codice); });
    etichettaPenali = etichetta(lingua.traduci("VINC_CONTR") + ":", true);
    testoPenali = multiriga(&CopertinaCommessaGUI::onPenali);
    testoPenali->onTasto([this](int codice) { return onTabPenali(codice); });
    etichettaNote = etichetta(lingua.traduci("note") + ":", true);
    testoNote = multiriga(&CopertinaCommessaGUI::onNote);

    // Each column appends its empty inner lists before filling them, so icone[h][r] and
    // etichetteVoci[h][r] belong to vociColonne[h][r]. The icons start without a picture; aggiorna
    // sets it.
    for (size_t h = 0; h < titoliColonne.size(); ++h) {
        auto* titolo = new ui::Etichetta(this, lingua.traduci(titoliColonne[h]));
        titolo->impostaFont(ft.fontGrande);
        etichetteTitoli.push_back(titolo);
        etichetteVoci.emplace_back();
        icone.emplace_back();
        for (const std::string& voce : vociColonne[h]) {
            etichetteVoci[h].push_back(etichetta(lingua.traduci(voce)));
            icone[h].push_back(new ui::Etichetta(this));
        }
    }
}

// ---------------------------------------------------------------- refresh

void CopertinaCommessaGUI::ridimensiona() {
    // The order matters: disponiControlli measures the client area that posiziona has just set.
    posiziona(commessaGUI->rettangoloPagina());
    disponiControlli();
    aggiorna();
}

void CopertinaCommessaGUI::disponiControlli() {
    const ui::Rettangolo client = rettangoloClient();
    const DisposizioneCopertina d = disponiCopertina(client.larghezza, client.altezza);
    // Pairs each widget with its rectangle in d; the pointers stay good because d lives until the
    // method returns. A new control of the form needs its pair here to be placed.
    const std::pair<ui::Widget*, const ui::Rettangolo*> posti[] = {
        {etichettaNome, &d.etichettaNome},
        {testoNome, &d.testoNome},
        {etichettaCommittente, &d.etichettaCommittente},
        {testoCommittente, &d.testoCommittente},
        {etichettaStato, &d.etichettaStato},
        {sceltaStato, &d.sceltaStato},
        {casellaUso1090, &d.casellaUso1090},
        {etichettaClasse, &d.etichettaClasse},
        {sceltaClasse, &d.sceltaClasse},
        {etichettaDataInizio, &d.etichettaDataInizio},
        {testoDataInizio, &d.testoDataInizio},
        {etichettaDataFinePrevista, &d.etichettaDataFinePrevista},
        {testoDataFinePrevista, &d.testoDataFinePrevista},
        {etichettaDataFineEffettiva, &d.etichettaDataFineEffettiva},
        {testoDataFineEffettiva, &d.testoDataFineEffettiva},
        {etichettaLuogo, &d.etichettaLuogo},
        {testoLuogo, &d.testoLuogo},
        {etichettaPenali, &d.etichettaPenali},
        {testoPenali, &d.testoPenali},
        {etichettaNote, &d.etichettaNote},
        {testoNote, &d.testoNote}};
    for (const auto& [widget, rettangolo] : posti) widget->posiziona(*rettangolo);
    // Titles, icons and labels are placed by the same column and row, so disponiCopertina has to
    // return at least as many of each as creaControlli has built.
    for (size_t c = 0; c < etichetteTitoli.size(); ++c) {
        etichetteTitoli[c]->posiziona(d.titoli[c]);
        for (size_t r = 0; r < icone[c].size(); ++r) {
            icone[c][r]->posiziona(d.icone[c][r]);
            etichetteVoci[c][r]->posiziona(d.etichette[c][r]);
        }
    }
}

void CopertinaCommessaGUI::rinvia() { ++rinvii; }

void CopertinaCommessaGUI::riprendi() {
    // After two rinvia and some calls of aggiorna, the first riprendi takes rinvii from 2 to 1 and
    // returns; the second takes it to 0 and refreshes once. The test on rinvii > 0 keeps a
    // riprendi without its rinvia from driving the count below zero.
    if (rinvii > 0 && --rinvii > 0) return;
    if (!dovuta) return;
    // Cleared before the refresh, so that a later riprendi does not repeat it.
    dovuta = false;
    aggiorna();
}

// Copies the job into the widgets, then sets the icons from the checks. While a rinvia is open no
// widget is touched, so the form may show older values until the last riprendi.
void CopertinaCommessaGUI::aggiorna() {
    if (rinvii > 0) {
        dovuta = true;
        return;
    }
    const Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    testoNome->impostaTesto(commessa->getNome());
    // The class is shown just for a job under EN 1090. Class 3 selects entry 2; without 1090 the
    // entry passed is -1, no choice.
    const bool uso1090 = commessa->getUso1090();
    casellaUso1090->spunta(uso1090);
    etichettaClasse->mostra(uso1090);
    sceltaClasse->mostra(uso1090);
    sceltaClasse->seleziona(uso1090 ? commessa->getClasseEsecuzione() - 1 : -1);
    sceltaStato->seleziona(commessa->getStato());
    testoDataInizio->impostaTesto(testoCasellaData(commessa->getDataInizio()));
    testoDataFinePrevista->impostaTesto(testoCasellaData(commessa->getDataFinePrevista()));
    testoDataFineEffettiva->impostaTesto(testoCasellaData(commessa->getDataFineEffettiva()));
    testoCommittente->impostaTesto(commessa->getCommittente());
    testoLuogo->impostaTesto(commessa->getLuogo());
    testoPenali->impostaTesto(commessa->getPenali());
    testoNote->impostaTesto(commessa->getNote());

    // The results come in the same columns and rows as the icons; both sizes are tested, so
    // neither list is read past its end should they differ. Each result sets the picture and the
    // words of the hover panel in one pass, which keeps the two in agreement.
    const auto esiti = controlliCopertina(*commessa);
    for (size_t c = 0; c < esiti.size() && c < icone.size(); ++c)
        for (size_t r = 0; r < esiti[c].size() && r < icone[c].size(); ++r) {
            switch (iconaPerEsito(esiti[c][r].esito)) {
            case IconaCopertina::ok: icone[c][r]->impostaBitmap(bitmapOk); break;
            case IconaCopertina::vuoto: icone[c][r]->impostaBitmap(bitmapVuoto); break;
            case IconaCopertina::problema: icone[c][r]->impostaBitmap(bitmapProblema); break;
            }
            pannelloStato->setTesto(static_cast<int>(c), static_cast<int>(r), esiti[c][r].testo);
        }
}

void CopertinaCommessaGUI::abilitaPerStato() {
    const Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    const bool modificabile = commessa->getStato() != 3;
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{
             sceltaClasse, casellaUso1090, testoCommittente, testoNome, testoDataInizio, testoDataFinePrevista,
             testoDataFineEffettiva, testoLuogo, testoNote, testoPenali})
        w->abilita(modificabile);
    // Stays enabled in state 3 too, since it is the control through which the user asks for
    // another state.
    sceltaStato->abilita(true);
}

// ---------------------------------------------------------------- hover

bool CopertinaCommessaGUI::puntoSuIcona(int colonna, int riga, ui::Punto p) const {
    // The :: is needed: without it the name would be looked up in the class, find this method and
    // never reach the free function. colonna and riga must name an existing icon, as they index
    // icone directly.
    return ::puntoSuIcona(icone[colonna][riga]->rettangolo(), p);
}

// The rectangles are read from the icons at each call, so they follow the latest layout. The cell
// goes to the panel even when no icon lies under the point, which replaces the cell of the
// previous movement.
CellaCopertina CopertinaCommessaGUI::trovaCella(ui::Punto p) {
    std::vector<std::vector<ui::Rettangolo>> rettangoli(icone.size());
    for (size_t c = 0; c < icone.size(); ++c)
        for (const ui::Etichetta* icona : icone[c]) rettangoli[c].push_back(icona->rettangolo());
    const CellaCopertina cella = ::trovaCella(rettangoli, p);
    pannelloStato->setCella(cella.colonna, cella.riga);
    return cella;
}

void CopertinaCommessaGUI::onMovimentoMouse(ui::Punto p) {
    // trovaCella must come first: it sets the panel's cell, on which cellaValida then answers.
    // Only after that test does the cell index icone, because a point off the icons gives no icon
    // to place the panel by.
    const CellaCopertina cella = trovaCella(p);
    if (pannelloStato->cellaValida()) {
        const ui::Punto angolo = posizionePannelloStato(icone[cella.colonna][cella.riga]->rettangolo());
        pannelloStato->setPosizione(angolo.x, angolo.y);
    }
    pannelloStato->mostra();
}

// ---------------------------------------------------------------- form

void CopertinaCommessaGUI::mostraMessaggi() { commessaGUI->finestraTotale->getGestoreMessaggi()->mostraMessaggi(); }

// Shared by the five text handlers, whose lambdas capture nothing and so convert to a plain
// function pointer. After the write the whole form is refilled: the box shows the text as the job
// now returns it, and the checks see the new value. Messages come last, once the form and the
// unsaved mark are settled.
void CopertinaCommessaGUI::testoLasciato(void (*imposta)(Commessa&, const std::string&), const std::string& testo) {
    Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    imposta(*commessa, testo);
    aggiorna();
    commessa->salvata = false;
    mostraMessaggi();
}

void CopertinaCommessaGUI::onNome() {
    testoLasciato([](Commessa& c, const std::string& t) { c.setNome(t); }, testoNome->testo());
}

void CopertinaCommessaGUI::onCommittente() {
    testoLasciato([](Commessa& c, const std::string& t) { c.setCommittente(t); }, testoCommittente->testo());
}

void CopertinaCommessaGUI::onLuogo() {
    testoLasciato([](Commessa& c, const std::string& t) { c.setLuogo(t); }, testoLuogo->testo());
}

void CopertinaCommessaGUI::onPenali() {
    testoLasciato([](Commessa& c, const std::string& t) { c.setPenali(t); }, testoPenali->testo());
}

void CopertinaCommessaGUI::onNote() {
    testoLasciato([](Commessa& c, const std::string& t) { c.setNote(t); }, testoNote->testo());
}

// An unchanged date ends here without a trace, an accepted one is written and the form refilled,
// and any other outcome leaves the job alone and goes straight to the messages. leggi supplies the
// date the job holds now. abilitaPagine makes the job window work out again what is enabled; of
// the three dates, the planned end alone asks for it.
void CopertinaCommessaGUI::dataLasciata(ui::CasellaTesto* casella, std::time_t (*leggi)(const Commessa&),
                                        void (*imposta)(Commessa&, std::time_t), bool abilitaPagine) {
    Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    const DataLetta letta = leggiCasellaData(*casella, leggi(*commessa), *commessaGUI->finestraTotale->getTotale());
    if (letta.esito == EsitoData::invariata) return;
    if (letta.esito == EsitoData::accettata) {
        imposta(*commessa, letta.data);
        aggiorna();
        if (abilitaPagine) commessaGUI->abilitaPerStato();
        commessa->salvata = false;
    }
    mostraMessaggi();
}

void CopertinaCommessaGUI::onDataInizio() {
    dataLasciata(
        testoDataInizio, [](const Commessa& c) { return c.getDataInizio(); },
        [](Commessa& c, std::time_t d) { c.setDataInizio(d); }, false);
}

void CopertinaCommessaGUI::onDataFinePrevista() {
    dataLasciata(
        testoDataFinePrevista, [](const Commessa& c) { return c.getDataFinePrevista(); },
        [](Commessa& c, std::time_t d) { c.setDataFinePrevista(d); }, true);
}

void CopertinaCommessaGUI::onDataFineEffettiva() {
    dataLasciata(
        testoDataFineEffettiva, [](const Commessa& c) { return c.getDataFineEffettiva(); },
        [](Commessa& c, std::time_t d) { c.setDataFineEffettiva(d); }, false);
}

// Changes the state only when domandaCambioStato gives a question and the user answers Yes. If a
// job in state 1 is sent to 2 and the answer is No, setStato is not called and aggiorna puts the
// list back on 1.
void CopertinaCommessaGUI::onStato() {
    Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    fuoco();
    const gestoreLingua& lingua = *commessaGUI->finestraTotale->getTotale()->gestoreLingua;
    const int lasciato = commessa->getStato();
    const int scelto = sceltaStato->selezionato();
    // The job is asked for its problems according to the state being left: from 0 those of
    // planning, from 1 those of registration, from any other state neither, and empty texts are
    // passed.
    const std::optional<std::string> domanda = domandaCambioStato(
        lingua, lasciato, scelto, lasciato == 0 ? commessa->problemiStatoPianificazione() : std::string(),
        lasciato == 1 ? commessa->problemiStatoRegistrazione() : std::string());
    // Without a question, or with no entry chosen (-1), the && stops before the dialog and the job
    // keeps its state.
    if (domanda && scelto >= 0 &&
        ui::messaggio(this, lingua.traduci("ATTENZIONE"), *domanda, ui::Pulsanti::SiNo, ui::Icona::Domanda) ==
            ui::Risposta::Si) {
        commessa->setStato(scelto);
        commessa->salvata = false;
    }
    // Runs whatever the answer, since the list may show a choice that the job has not taken.
    aggiorna();
    commessaGUI->abilitaPerStato();
    mostraMessaggi();
}

void CopertinaCommessaGUI::onClasseEsecuzione() {
    Commessa* commessa = commessaGUI->getCommessa();
    // The class already chosen, picked again, changes nothing.
    if (!commessa || sceltaClasse->selezionato() + 1 == commessa->getClasseEsecuzione()) return;
    // The list starts at EXC1, so the class is the entry plus one: EXC3 is entry 2 and writes 3.
    commessa->setClasseEsecuzione(sceltaClasse->selezionato() + 1);
    aggiorna();
    commessa->salvata = false;
    mostraMessaggi();
}

// Switching 1090 on asks nothing; switching it off needs a Yes. By then the box has already lost
// its tick, so any other answer calls aggiorna to restore it from the job and returns before the
// job is marked unsaved.
void CopertinaCommessaGUI::onUso1090() {
    Commessa* commessa = commessaGUI->getCommessa();
    if (!commessa) return;
    if (casellaUso1090->spuntata()) {
        commessa->setUso1090(true);
    } else {
        const gestoreLingua& lingua = *commessaGUI->finestraTotale->getTotale()->gestoreLingua;
        const ui::Risposta risposta =
            ui::messaggio(this, lingua.traduci("Conferma modifica"),
                          lingua.traduci("SEI_SICURO_TOGLIERE_1090_CONSEGUENZE") + "'?\n ", ui::Pulsanti::SiNo,
                          ui::Icona::Domanda);
        if (risposta != ui::Risposta::Si) {
            aggiorna();
            return;
        }
        commessa->setUso1090(false);
    }
    // Each joint's class moves with the job's, and with it a welded joint's
    // share of its WPS counters (Giunto::setClasseEsecuzione).
    commessa->salvata = false;
    aggiorna();
    // Unlike the other fields, this one has the job window rebuilt, because the change reaches the
    // joints and not just the cover.
    commessaGUI->ricostruisci();
    mostraMessaggi();
}

// Tab goes from the site to the contract constraints and, through onTabPenali, on to the note,
// which has no such handler. Any other key moves nothing and returns false.
bool CopertinaCommessaGUI::onTabLuogo(int codice) {
    if (codice != ui::tasto::Tab) return false;
    testoPenali->fuoco();
    return true;
}

bool CopertinaCommessaGUI::onTabPenali(int codice) {
    if (codice != ui::tasto::Tab) return false;
    testoNote->fuoco();
    return true;
}
