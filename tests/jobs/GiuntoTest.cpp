// The welded joint: its defaults and texts, the "giunto" element with its
// older forms and its links to deleted records, which WPS fit it and which
// WPQRs would cover a new one, and how its weld date, its control dates, its
// class and its removal move its WPS's NDT counters.

#include "jobs/ConCommessa.h"

namespace {

using prova::nomiFigli;
using P = ParametriSaldatura;

// Fixture for the joint tests: on top of the job that ConCommessa prepares, it gives each test a
// new mark named M1, whose list holds the joints a test makes. Since the fixture is rebuilt for
// each test, counters and joint lists do not carry over.
class GiuntoTest : public prova::ConCommessa {
protected:
    // The base set-up has to come first: nuovaMarca belongs to the base and works on what that
    // set-up has prepared.
    void SetUp() override {
        ConCommessa::SetUp();
        marca = nuovaMarca("M1");
    }
    // A plain pointer: the fixture neither deletes the mark nor clears it, so it must not be used
    // once the base has been torn down.
    Marca* marca = nullptr;
};

// Checks the values of a joint nobody has filled in, first one inside a mark and then one with no
// list at all, and ends with what setWps copies into the joint's parameters.
TEST_F(GiuntoTest, ValoriDiUnGiuntoNuovoETesti) {
    Giunto* g = nuovoGiunto(marca, "G7");
    EXPECT_EQ(g->getId(), "");
    // -1 is the value for no date, both here and in the controls; a joint without a date starts as
    // not welded.
    EXPECT_EQ(g->getData(), -1);
    EXPECT_FALSE(g->saldato);
    // Class 2 comes with a joint made in the mark's list. The joint built below on a null list
    // starts at -1, the value for no class.
    EXPECT_EQ(g->getClasseEsecuzione(), 2);
    // The text brings its own leading space, and class -1 gives an empty text instead, so a caller
    // can append it without testing the class.
    EXPECT_EQ(g->getTestoClasseEsecuzione(), " EXC2");
    EXPECT_EQ(g->getNomeCompleto(), "G7_M1");
    // With no weld date the joint's year is the current one; the first four characters of
    // dataCompatta are that year.
    EXPECT_EQ(g->getAnno(), dataCompatta(std::time(nullptr)).substr(0, 4));
    g->setClasseEsecuzione(-1);
    EXPECT_EQ(g->getTestoClasseEsecuzione(), "");
    EXPECT_EQ(g->getSaldatoriDisponibili()->getNumero(), 0u);
    // The joint has no controls yet, so index 0 is out of range: the call must answer false and
    // not touch the list.
    EXPECT_FALSE(g->setDataControllo(0, "01/02/2014"));

    // Without a list there is no mark to name, so the full name is the bare "X", with no
    // underscore, where the joint above gave "G7_M1".
    Giunto solo(nullptr);
    solo.setNome("X");
    EXPECT_EQ(solo.getNomeCompleto(), "X");
    EXPECT_EQ(solo.getClasseEsecuzione(), -1);

    // The WPS fills in only what the joint's range leaves empty.
    WPS* w = nuovaWps("4", "141");
    w->parametri.tipo = "FW";
    w->parametri.posizione = "PB";
    // The process does not come from the WPS's parameters, where the test sets just type and
    // position: it is the "141" given to nuovaWps.
    g->setWps(w);
    EXPECT_EQ(g->parametri->tecnologia, "141");
    EXPECT_EQ(g->parametri->tipo, "FW");
    EXPECT_EQ(g->parametri->posizione, "PB");
    // This joint has all three values set, and all three differ from the WPS's. The link is still
    // made: setWps does not refuse a WPS that does not fit, and leaves 135, BW and PA as they are.
    Giunto* pieno = nuovoGiunto(marca);
    pieno->parametri->tecnologia = "135";
    pieno->parametri->tipo = "BW";
    pieno->parametri->posizione = "PA";
    pieno->setWps(w);
    EXPECT_EQ(pieno->getWps(), w);
    EXPECT_EQ(pieno->parametri->tecnologia, "135");
    EXPECT_EQ(pieno->parametri->tipo, "BW");
    EXPECT_EQ(pieno->parametri->posizione, "PA");
}

// Round trip of the element: a filled joint is saved over a node that already has children, saved
// again into an empty node for comparison, then read into a second joint. Links are checked as
// pointers, so an Id must lead back to the very same record.
TEST_F(GiuntoTest, ElementoGiuntoNellOrdineDelFileEIndietro) {
    WPS* w = nuovaWps("12");
    Dipendente* saldatore = nuovoDipendente();
    Dipendente* controllore = nuovoDipendente();
    Posizione* a = nuovaPosizione(marca);
    Posizione* b = nuovaPosizione(marca);
    // The positions get known, distinct Ids because the file holds the links as Ids: were the two
    // equal, posizione1 and posizione2 could not be told apart on reading.
    a->setId("2014_1");
    b->setId("2014_2");
    Giunto* g = giuntoCompleto(marca, a, b, w);
    g->setId("2013_4");
    g->setNome("G <1>");
    g->setData(stringaInData("05/03/2013"));
    g->setLuogoSaldatura("Officina");
    g->setRichieste("100% VT");
    g->setNotaEsecuzione("Nota");
    g->setClasseEsecuzione(3);
    g->setCodiceLotto("L7");
    g->setAddetto(saldatore);
    g->parametri->tecnologia = "135";
    g->parametri->spessoreGola = {4.0f, 5.0f};
    // Set to show that it is not saved for this joint, which has two positions: the "parametri"
    // element must have no forma1, and the joint read back has it empty.
    g->parametri->forma1 = "P";
    auto c = std::make_unique<Controllo>();
    c->tipoControllo = 2;
    c->controllore = controllore;
    c->dataControllo = stringaInData("07/03/2013");
    c->esito = "Conforme";
    c->note = "Nota RT";
    c->dataRiparazione = stringaInData("09/03/2013");
    c->esitoRiparazione = "Riparato";
    c->indiceVerbale = 1;
    c->indiceVerbaleRiparazione = 0;
    // The joint takes ownership and c is null from here on. The second control keeps its defaults,
    // to show what an empty one writes and reads back as.
    g->controlli.push_back(std::move(c));
    g->controlli.push_back(std::make_unique<Controllo>());

    // The node starts with leftovers: an empty "controlli" and the two older elements "livello"
    // and "id_lotto". The save must take them out, so the list below has neither old name and two
    // "controlli", not three.
    XMLNode nodo = XMLNode::createXMLTopNode("giunto");
    nodo.addChild("controlli");
    nodo.addChild("livello").addText("1");
    nodo.addChild("id_lotto").addText("3");
    g->salvaXML(nodo);
    EXPECT_EQ(nomiFigli(nodo),
              (std::vector<std::string>{"Id", "data", "nome", "luogoSald", "richieste",
                                        "notaEsecuzione", "clasEXC", "wpsUsata", "parametri",
                                        "posizione1", "posizione2", "codicelotto", "addetto",
                                        "controlli", "controlli"}));
    EXPECT_EQ(nomiFigli(nodo.getChildNode("controlli", 0)),
              (std::vector<std::string>{"tipoControllo", "controllore", "dataControllo", "esito",
                                        "note", "dataRiparazione", "esitoRiparazione",
                                        "indiceVerbale", "indiceVerbaleRiparazione"}));
    // Composed afresh, as a save composes it, the element comes out the same.
    XMLNode nuovo = XMLNode::createXMLTopNode("giunto");
    g->salvaXML(nuovo);
    EXPECT_EQ(nuovo.createXMLString(), nodo.createXMLString());
    const XMLNode vuoto = nodo.getChildNode("controlli", 1);
    EXPECT_EQ(vuoto.nChildNode("controllore"), 0);
    std::string testo;
    // A missing date or inspector leaves no element at all, while a missing report index is
    // written as the text -1. A reader has to cope with both forms of "none".
    EXPECT_FALSE(vuoto.getChildText("dataControllo", testo));
    EXPECT_TRUE(vuoto.getChildText("indiceVerbale", testo));
    EXPECT_EQ(testo, "-1");
    EXPECT_TRUE(nodo.getChildText("data", testo));
    EXPECT_EQ(testo, "05/03/2013");
    EXPECT_EQ(nodo.getChildNode("parametri").nChildNode("forma1"), 0);
    EXPECT_EQ(nodo.getChildNode("parametri").nChildNode("tecnologia"), 1);

    // A second object on the same mark's list: whatever it holds after caricaXML can have come
    // from the element alone, not from g.
    Giunto letto(marca->giunti.get(), DaFile{});
    letto.caricaXML(nodo);
    EXPECT_EQ(letto.getId(), "2013_4");
    EXPECT_EQ(letto.getNome(), "G <1>");
    // Dates read back carry the time of day of the reading: days compare.
    EXPECT_EQ(dataInStringa(letto.getData()), "05/03/2013");
    // The file has no element for this flag: reading sets it because there is a weld date. A
    // control's eseguito follows its own date in the same way, true for the first control below
    // and false for the undated second one.
    EXPECT_TRUE(letto.saldato);
    EXPECT_EQ(letto.getLuogoSaldatura(), "Officina");
    EXPECT_EQ(letto.getRichieste(), "100% VT");
    EXPECT_EQ(letto.getNotaEsecuzione(), "Nota");
    EXPECT_EQ(letto.getClasseEsecuzione(), 3);
    EXPECT_EQ(letto.getCodiceLotto(), "L7");
    EXPECT_EQ(letto.getAddetto(), saldatore);
    EXPECT_EQ(letto.getWps(), w);
    EXPECT_EQ(letto.posizione1, a);
    EXPECT_EQ(letto.posizione2, b);
    EXPECT_EQ(letto.parametri->tecnologia, "135");
    EXPECT_EQ(letto.parametri->spessoreGola[1], 5.0f);
    EXPECT_EQ(letto.parametri->forma1, "");
    // Read without its WPS search: the windows run it before they show it.
    EXPECT_TRUE(letto.wpsApplicabili.empty());
    ASSERT_EQ(letto.controlli.size(), 2u);
    const Controllo& rt = *letto.controlli[0];
    EXPECT_EQ(rt.tipoControllo, 2);
    EXPECT_EQ(rt.controllore, controllore);
    EXPECT_EQ(dataInStringa(rt.dataControllo), "07/03/2013");
    EXPECT_TRUE(rt.eseguito);
    EXPECT_EQ(rt.esito, "Conforme");
    EXPECT_EQ(rt.note, "Nota RT");
    EXPECT_EQ(dataInStringa(rt.dataRiparazione), "09/03/2013");
    EXPECT_EQ(rt.esitoRiparazione, "Riparato");
    EXPECT_EQ(rt.indiceVerbale, 1);
    EXPECT_EQ(rt.indiceVerbaleRiparazione, 0);
    EXPECT_FALSE(letto.controlli[1]->eseguito);
    EXPECT_EQ(letto.controlli[1]->tipoControllo, -1);
}

// Reads an element in the older form whose WPS, welder and inspector have all been deleted, once
// with a weld date and once without. The date alone decides whether the links to the deleted
// records are kept.
TEST_F(GiuntoTest, FormeVecchieERecordEliminati) {
    WPS* w = nuovaWps("5");
    Dipendente* saldatore = nuovoDipendente();
    Dipendente* ispettore = nuovoDipendente();
    // The Ids are taken before the deletions, to be put in the XML. The deleted records are still
    // compared by pointer further down, so deleting must leave the objects alive and findable by
    // Id.
    const std::string idW = w->getId(), idS = saldatore->getId(), idI = ispettore->getId();
    listaWps->elimina(w);
    dipendenti->rimuoviDipendente(saldatore);
    dipendenti->rimuoviDipendente(ispettore);
    MatApp* filo = new MatApp(nullptr);
    Lotto* lotto = new Lotto();
    lotto->codice = "LOTTO-5";
    // This is the number the older "id_lotto" element refers to. Reading looks for the lot with
    // index 5 and keeps its code, so the joint ends up with "LOTTO-5" and not with "5".
    lotto->indiceLegacy = 5;
    filo->lotti.push_back(lotto);
    std::unique_ptr<ListaMatApp> fili = std::make_unique<ListaMatApp>(&core);
    fili->materiali.push_back(filo);
    core.listaMatApp = fili.get();

    // Builds the same element for each call except for the date. It has no "nome", and its first
    // control is dated while the second is not.
    const auto leggi = [&](const std::string& data) {
        const std::string corpo =
            "<giunto><data>" + data + "</data><livello>4</livello><id_lotto>5</id_lotto>"
            "<wpsUsata>" + idW + "</wpsUsata><addetto>" + idS + "</addetto>"
            "<controlli><tipoControllo>0</tipoControllo><controllore>" + idI +
            "</controllore><dataControllo>01/02/2014</dataControllo></controlli>"
            "<controlli><tipoControllo>1</tipoControllo><controllore>" + idI +
            "</controllore></controlli></giunto>";
        auto g = std::make_unique<Giunto>(marca->giunti.get(), DaFile{});
        g->caricaXML(XMLNode::parseString(corpo, "giunto"));
        return g;
    };
    // Welded: it keeps the WPS and the welder it was welded with.
    const auto saldato = leggi("31/01/2014");
    EXPECT_EQ(saldato->getClasseEsecuzione(), 4);
    EXPECT_EQ(saldato->getCodiceLotto(), "LOTTO-5");
    EXPECT_EQ(saldato->getWps(), w);
    EXPECT_EQ(saldato->getAddetto(), saldatore);
    // The element has no name, so the reading of a welded joint composes one from the translated
    // text and a number.
    EXPECT_EQ(saldato->getNome(), traduci("NUOVO_GIUNTO_SALDATO_") + "1");
    // A dated control keeps its deleted inspector, an undated one does not.
    EXPECT_EQ(saldato->controlli[0]->controllore, ispettore);
    EXPECT_EQ(saldato->controlli[1]->controllore, nullptr);
    // Not welded: free to take others.
    const auto libero = leggi("");
    EXPECT_FALSE(libero->saldato);
    EXPECT_EQ(libero->getWps(), nullptr);
    EXPECT_EQ(libero->getAddetto(), nullptr);

    // The next save writes the current elements only.
    XMLNode nodo = XMLNode::parseString("<giunto><livello>4</livello><id_lotto>5</id_lotto></giunto>",
                                        "giunto");
    saldato->salvaXML(nodo);
    EXPECT_EQ(nodo.nChildNode("livello"), 0);
    EXPECT_EQ(nodo.nChildNode("id_lotto"), 0);
    std::string testo;
    EXPECT_TRUE(nodo.getChildText("clasEXC", testo));
    EXPECT_EQ(testo, "4");
    EXPECT_TRUE(nodo.getChildText("codicelotto", testo));
    EXPECT_EQ(testo, "LOTTO-5");
    // Saved over the node that the welded joint has just filled: the "wpsUsata" written there must
    // disappear. The two links differ when empty: no WPS leaves no element, no welder is written
    // as the text "NULL".
    libero->salvaXML(nodo);
    EXPECT_EQ(nodo.nChildNode("wpsUsata"), 0);
    EXPECT_TRUE(nodo.getChildText("addetto", testo));
    EXPECT_EQ(testo, "NULL");
    // The list of materials is local to this test, so the core must let go of it before it is
    // destroyed.
    core.listaMatApp = nullptr;
}

// ---- Which WPS fit a joint ----

struct LatoProva {
    // One side of a joint in the table. A side given as {} has null texts and zero sizes, which
    // stand for a side left unspecified.
    const char* forma;
    const char* materiale;
    float spessore;
    float diametro;
};

struct CasoWps {
    const char* descrizione;
    // The joint: process, type, position and its two sides (through
    // positions when `conPosizioni`).
    const char* processo;
    const char* tipo;
    const char* posizione;
    LatoProva lato1, lato2;
    bool conPosizioni;
    bool applicabile;
};

// Runs the table against two WPSs, one with full ranges and one without passes. The expected
// result is compared whole, so a hit on the one without passes would fail a case too.
TEST_F(GiuntoTest, WpsApplicabili) {
    // The WPS: process 135, BW in PA; side 1 plate 1.1 5-20 mm, side 2 tube
    // 1.2 10-30 mm with outside diameter 100-200.
    WPS* w = nuovaWps("1", "135");
    P& r = w->parametri;
    r.tipo = "BW";
    r.posizione = "PA";
    r.forma1 = "P";
    r.tipoMateriale1 = "1.1";
    r.spessore1 = {5.0f, 20.0f};
    r.forma2 = "T";
    r.tipoMateriale2 = "1.2";
    r.spessore2 = {10.0f, 30.0f};
    r.diametro2 = {100.0f, 200.0f};
    // A WPS without passes never applies.
    WPS* senzaPassate = nuovaWps("2");
    senzaPassate->passate.clear();

    // An empty value in the joint sets no condition, so the empty joint fits. Sides match in
    // either order: the tube 1.2 of 12 mm and diameter 150 fits side 2 even when it is the joint's
    // first side. The ends of a range belong to it: 20 mm fits 5-20, 10 mm fits 10-30. A diameter
    // counts on a tube and not on a plate, where 999 is ignored.
    const std::vector<CasoWps> casi = {
        {"giunto vuoto", "", "", "", {}, {}, false, true},
        {"processo della passata", "135", "", "", {}, {}, false, true},
        {"altro processo", "141", "", "", {}, {}, false, false},
        {"tipo diverso", "", "FW", "", {}, {}, false, false},
        {"posizione diversa", "", "", "PF", {}, {}, false, false},
        {"lati diritti", "", "BW", "PA", {"P", "1.1", 8, 0}, {"T", "1.2", 12, 150}, false, true},
        {"lati incrociati", "", "", "", {"T", "1.2", 12, 150}, {"P", "1.1", 8, 0}, false, true},
        {"incrociati dalle posizioni", "", "", "", {"T", "1.2", 12, 150}, {"P", "1.1", 8, 0}, true, true},
        {"spessore fuori", "", "", "", {"P", "1.1", 25, 0}, {}, false, false},
        {"estremi compresi", "", "", "", {"P", "1.1", 20, 0}, {"T", "", 10, 200}, false, true},
        {"diametro fuori su un tubo", "", "", "", {}, {"T", "1.2", 12, 300}, false, false},
        {"diametro fuori su una piastra", "", "", "", {"P", "1.1", 8, 999}, {}, false, true},
        {"materiale diverso", "", "", "", {"P", "1.3", 0, 0}, {"T", "1.3", 0, 0}, false, false},
    };
    for (const CasoWps& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // A new mark and joint for each case, so nothing filled in or found by an earlier case can
        // affect the next.
        Marca* m = nuovaMarca();
        Giunto* g = nuovoGiunto(m);
        g->parametri->tecnologia = c.processo;
        g->parametri->tipo = c.tipo;
        g->parametri->posizione = c.posizione;
        // Sizes become ranges one unit wide, and the lower end is what is matched: 20 mm is set as
        // 20-21 and must still fit 5-20. An unspecified side becomes 0-1, whose 0 sets no
        // condition. Null texts turn into empty strings here, since a std::string cannot be
        // assigned from a null pointer.
        const auto imposta = [](P& p, const LatoProva& l, int lato) {
            (lato == 1 ? p.forma1 : p.forma2) = l.forma ? l.forma : "";
            (lato == 1 ? p.tipoMateriale1 : p.tipoMateriale2) = l.materiale ? l.materiale : "";
            (lato == 1 ? p.spessore1 : p.spessore2) = {l.spessore, l.spessore + 1};
            (lato == 1 ? p.diametro1 : p.diametro2) = {l.diametro, l.diametro + 1};
        };
        // A position describes one piece, so both sides go into the first-side fields of their own
        // position, and the joint's own side fields stay empty. The search has to take the sides
        // from the positions.
        if (c.conPosizioni) {
            g->posizione1 = nuovaPosizione(m);
            g->posizione2 = nuovaPosizione(m);
            imposta(*g->posizione1->parametri, c.lato1, 1);
            imposta(*g->posizione2->parametri, c.lato2, 1);
        } else {
            imposta(*g->parametri, c.lato1, 1);
            imposta(*g->parametri, c.lato2, 2);
        }
        g->cercaWpsApplicabili();
        EXPECT_EQ(g->wpsApplicabili, c.applicabile ? std::vector<WPS*>{w} : std::vector<WPS*>{});
    }

    // A range left at 0 to 0 admits no side of thickness 5.
    WPS* zero = nuovaWps("3");
    // The joint's 5 mm is exactly the lower end of the first WPS's 5-20, so that one fits, while
    // 0-0 does not reach it. With the thickness back at 0 both fit, in the order of the WPS list.
    Giunto* g = nuovoGiunto(nuovaMarca());
    g->parametri->spessore1 = {5.0f, 5.0f};
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->wpsApplicabili, std::vector<WPS*>{w});
    g->parametri->spessore1 = {0.0f, 0.0f};
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->wpsApplicabili, (std::vector<WPS*>{w, zero}));
}

// Shows that the search also revises the choice already made: it clears a WPS that no longer fits
// a joint still to be welded, and leaves a welded joint's WPS alone.
TEST_F(GiuntoTest, SceltaPersaQuandoNonPiuAdattaTranneSeSaldato) {
    WPS* w = nuovaWps("1");
    w->parametri.forma1 = "P";
    w->parametri.forma2 = "P";
    w->parametri.tipo = "FW";
    w->parametri.posizione = "PB";
    Posizione* a = nuovaPosizione(marca);
    Posizione* b = nuovaPosizione(marca);
    a->parametri->forma1 = "P";
    b->parametri->forma1 = "P";
    Giunto* g = giuntoCompleto(marca, a, b, w);
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->getWps(), w);

    // Not welded: a change of position drops the WPS, not what it filled in.
    b->parametri->forma1 = "T";
    // The WPS asks for P on both sides and the joint now has P and T, which matches in neither
    // order. The link and the list of candidates are both emptied.
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->getWps(), nullptr);
    EXPECT_TRUE(g->wpsApplicabili.empty());
    EXPECT_EQ(g->parametri->tecnologia, "135");
    EXPECT_EQ(g->parametri->tipo, "FW");
    EXPECT_EQ(g->parametri->posizione, "PB");

    // Welded: its own WPS, fitting or not, and no other.
    WPS* altra = nuovaWps("2");
    g->setWps(w);
    g->setData(stringaInData("01/02/2014"));
    // Called after the date is set, as this is the step after which the joint counts as welded and
    // its WPS is fixed.
    g->aggiornaContatoriSaldatura();
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->getWps(), w);
    EXPECT_EQ(g->wpsApplicabili, std::vector<WPS*>{w});
    // The sides fit again, yet the result stays the joint's own WPS: the second one, made above,
    // must not be offered.
    b->parametri->forma1 = "P";
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->wpsApplicabili, std::vector<WPS*>{w});
    EXPECT_NE(altra, nullptr);

    // A joint welded without a WPS is offered none, although the list holds two.
    Giunto* senza = nuovoGiunto(marca);
    senza->setData(stringaInData("01/02/2014"));
    senza->aggiornaContatoriSaldatura();
    senza->cercaWpsApplicabili();
    EXPECT_TRUE(senza->wpsApplicabili.empty());
}

// The search for WPQRs is a fallback: it runs when no WPS fits and none is chosen, and its result
// is emptied as soon as a WPS fits.
TEST_F(GiuntoTest, WpqrCercateSoloSenzaWpsAdatteOScelte) {
    const std::string s275 = materiale("S275", "1.1", "275");
    std::vector<std::unique_ptr<WPQR>> create;
    // Makes a WPQR and adds it to the list. The vector keeps ownership while the list receives a
    // plain pointer. The two made below differ just in name and thickness, so thickness alone can
    // tell them apart.
    const auto nuovaWpqr = [&](const std::string& nome, float spessore) {
        create.push_back(std::make_unique<WPQR>(listaWpqr.get()));
        WPQR* q = create.back().get();
        q->nome = nome;
        q->parametri->tipo = "BW";
        q->parametri->forma1 = "P";
        q->parametri->forma2 = "P";
        q->parametri->spessore1 = {spessore, 0.0f};
        q->parametri->spessore2 = {spessore, 0.0f};
        q->perTuttePosizioni = true;
        auto passata = std::make_shared<Passata>();
        passata->tecnologia287 = "135";
        q->passate.push_back(std::move(passata));
        q->id_MB_mediatore_1 = s275;
        q->id_MB_mediatore_2 = s275;
        listaWpqr->wpqr.push_back(q);
        return q;
    };
    WPQR* dieci = nuovaWpqr("dieci", 10.0f);
    nuovaWpqr("quaranta", 40.0f);

    Posizione* a = nuovaPosizione(marca);
    Posizione* b = nuovaPosizione(marca);
    for (Posizione* p : {a, b}) {
        p->id_MB_mediatore = s275;
        p->parametri->forma1 = "P";
        p->parametri->spessore1 = {10.0f, 12.0f};
    }
    Giunto* g = nuovoGiunto(marca);
    g->posizione1 = a;
    g->posizione2 = b;
    g->parametri->tecnologia = "135";
    g->parametri->tipo = "BW";
    g->parametri->posizione = "PA";
    g->cercaWpsApplicabili();
    EXPECT_TRUE(g->wpsApplicabili.empty());
    // The positions' 10 mm decide: only the 10 mm test covers them.
    EXPECT_EQ(g->wpqrCoprenti, std::vector<WPQR*>{dieci});
    // The test never set these on the joint: the search copies the shape and thickness of the
    // first position into the joint's own parameters.
    EXPECT_EQ(g->parametri->forma1, "P");
    EXPECT_EQ(g->parametri->spessore1[P::MIN], 10.0f);

    // Once a WPS fits, the search is not made.
    WPS* w = nuovaWps("1");
    w->parametri.tipo = "BW";
    w->parametri.posizione = "PA";
    w->parametri.forma1 = "P";
    w->parametri.forma2 = "P";
    w->parametri.spessore1 = {5.0f, 20.0f};
    w->parametri.spessore2 = {5.0f, 20.0f};
    // The second search finds the WPS, since 10 mm lies within 5-20 on both sides. The WPQR found
    // by the first search must not be left behind.
    g->cercaWpsApplicabili();
    EXPECT_EQ(g->wpsApplicabili, std::vector<WPS*>{w});
    EXPECT_TRUE(g->wpqrCoprenti.empty());
}

// ---- The NDT counters ----

TEST_F(GiuntoTest, ContatoriDiSaldaturaEControlli) {
    // Follows one joint through its life in the counters: welded, checked, moved between classes
    // and removed. The records come from contatore(WPS, class, control type): two for class 2, of
    // types 0 and 2, and one of type 0 for class 3.
    WPS* w = nuovaWps("1");
    Controllo* vt = contatore(w, 2, 0);
    Controllo* rt = contatore(w, 2, 2);
    Controllo* vt3 = contatore(w, 3, 0);
    Giunto* g = nuovoGiunto(marca);
    g->setWps(w);
    // The joint is in class 2, so it gets the two records of that class, in the order of the plan,
    // and not the one of class 3.
    EXPECT_EQ(g->getContatoriWps(), (std::vector<Controllo*>{vt, rt}));

    g->setData(stringaInData("01/02/2014"));
    g->aggiornaContatoriSaldatura();
    // The repeated call must change nothing: the joint remembers that it was counted, so the
    // counters stay at 1 and do not go to 2.
    g->aggiornaContatoriSaldatura();
    EXPECT_TRUE(g->saldato);
    EXPECT_EQ(vt->giuntiFatti, 1);
    EXPECT_EQ(rt->giuntiFatti, 1);
    EXPECT_EQ(vt3->giuntiFatti, 0);

    auto visivo = std::make_unique<Controllo>();
    visivo->tipoControllo = 0;
    g->controlli.push_back(std::move(visivo));
    EXPECT_FALSE(g->controlloVisivoEseguito());
    EXPECT_TRUE(g->setDataControllo(0, "03/02/2014"));
    EXPECT_TRUE(g->controlloVisivoEseguito());
    g->aggiornaContatoriControllo(0);
    g->aggiornaContatoriControllo(0);
    EXPECT_EQ(vt->controlliFatti, 1);
    EXPECT_EQ(rt->controlliFatti, 0);
    // Clearing the date and updating again takes the control back out, from 1 to 0. The new date
    // then counts it once more, so a corrected date leaves 1 and not 2.
    g->setDataControllo(0, "");
    g->aggiornaContatoriControllo(0);
    EXPECT_EQ(vt->controlliFatti, 0);
    g->setDataControllo(0, "04/02/2014");
    g->aggiornaContatoriControllo(0);
    EXPECT_EQ(vt->controlliFatti, 1);

    // The class changes after the joint was counted: its share moves along.
    g->setClasseEsecuzione(3);
    // No update call is needed: setClasseEsecuzione itself moves both the joint and its done
    // control. The type 0 record goes from 1 and 1 to 0 and 0, and the class 3 record takes them
    // over; type 2 has no record in class 3, so its joint is just subtracted.
    EXPECT_EQ(vt->giuntiFatti, 0);
    EXPECT_EQ(rt->giuntiFatti, 0);
    EXPECT_EQ(vt->controlliFatti, 0);
    EXPECT_EQ(vt3->giuntiFatti, 1);
    EXPECT_EQ(vt3->controlliFatti, 1);
    // A class without plan records holds no share; back in 2 it counts again.
    g->setClasseEsecuzione(-1);
    EXPECT_EQ(vt3->giuntiFatti, 0);
    EXPECT_EQ(vt3->controlliFatti, 0);
    g->setClasseEsecuzione(2);
    EXPECT_EQ(vt->giuntiFatti, 1);
    EXPECT_EQ(rt->giuntiFatti, 1);
    EXPECT_EQ(vt->controlliFatti, 1);

    // Removal rolls the share back and clears the control's date.
    marca->giunti->rimuovi(g);
    EXPECT_EQ(vt->giuntiFatti, 0);
    EXPECT_EQ(rt->giuntiFatti, 0);
    EXPECT_EQ(vt->controlliFatti, 0);
    // The joint is still read after its removal, so leaving the list must not destroy the object.
    EXPECT_EQ(g->controlli[0]->dataControllo, -1);
    EXPECT_FALSE(g->saldato);
    EXPECT_EQ(marca->giunti->dimensione(), 0u);

    // A joint never counted changes nothing and keeps its dates.
    Giunto* mai = nuovoGiunto(marca);
    mai->setWps(w);
    auto c = std::make_unique<Controllo>();
    c->tipoControllo = 0;
    c->dataControllo = stringaInData("05/02/2014");
    mai->controlli.push_back(std::move(c));
    // The list was emptied above, so this joint is at index 0. Its control has a date but was
    // never counted: subtracting it would take the counters to -1.
    marca->giunti->rimuoviIndice(0);
    EXPECT_EQ(vt->giuntiFatti, 0);
    EXPECT_EQ(vt->controlliFatti, 0);
    EXPECT_NE(mai->controlli[0]->dataControllo, -1);
}

// When the plan has two records of one type for the same class, a joint counts in both while its
// controls go to the first. Cancelling has to follow the same split, or a counter would not return
// to 0.
TEST_F(GiuntoTest, UnRecordDelTipoContaSoloIlPrimo) {
    WPS* w = nuovaWps("1");
    Controllo* primo = contatore(w, 2, 0);
    Controllo* secondo = contatore(w, 2, 0);
    Giunto* g = nuovoGiunto(marca);
    g->setWps(w);
    g->setData(stringaInData("01/02/2014"));
    g->aggiornaContatoriSaldatura();
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<Controllo>();
        c->tipoControllo = 0;
        c->dataControllo = stringaInData("02/02/2014");
        g->controlli.push_back(std::move(c));
    }
    // A single call takes in both dated controls of the joint, so the first record gets 2.
    g->aggiornaContatoriControllo(0);
    EXPECT_EQ(primo->controlliFatti, 2);
    EXPECT_EQ(secondo->controlliFatti, 0);
    EXPECT_EQ(primo->giuntiFatti, 1);
    EXPECT_EQ(secondo->giuntiFatti, 1);
    // Cancels the joint without taking it off its list: what it had added is subtracted, 2
    // controls and 1 joint from the first record, 1 joint from the second.
    g->annulla();
    EXPECT_EQ(primo->controlliFatti, 0);
    EXPECT_EQ(primo->giuntiFatti, 0);
    EXPECT_EQ(secondo->giuntiFatti, 0);
}

}  // namespace
