// Grid, tree, toolbar, labels and drawing, driven as a user would.
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Font.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pittore.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;
using namespace ui::prova;

namespace {

// A 24-bit BMP of w x h whose columns are coloured by colore(x).
std::string bmp(int w, int h, const std::function<Colore(int)>& colore) {
    int riga = (w * 3 + 3) & ~3;
    int dati = riga * h;
    std::string b;
    auto u16 = [&](int v) { b += char(v & 255); b += char((v >> 8) & 255); };
    auto u32 = [&](int v) { u16(v & 0xffff); u16((v >> 16) & 0xffff); };
    b += "BM";
    u32(54 + dati); u32(0); u32(54);
    u32(40); u32(w); u32(h); u16(1); u16(24); u32(0); u32(dati); u32(2835); u32(2835); u32(0); u32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Colore c = colore(x);
            b += char(c.b); b += char(c.g); b += char(c.r);
        }
        b.append(riga - w * 3, '\0');
    }
    return b;
}

// The rows of a label that hold ink (dark pixels), inside its border.
struct Inchiostro {
    int alto = -1;
    int basso = -1;
};
Inchiostro inchiostro(Widget* w, int larghezza, int altezza) {
    Inchiostro r;
    for (int y = 1; y < altezza - 1; ++y) {
        for (int x = 2; x < larghezza; ++x) {
            const Colore c = pixel(w, {x, y});
            if (c.r + c.g + c.b < 3 * 110) {
                if (r.alto < 0)
                    r.alto = y;
                r.basso = y;
                break;
            }
        }
    }
    return r;
}

class Controlli : public ::testing::Test {
protected:
    void SetUp() override {
        finestra = new Finestra(nullptr, Finestra::Tipo::Principale);
        finestra->posiziona(0, 0, 800, 600);
        elaboraEventi();
    }
    void TearDown() override {
        delete finestra;
        elaboraEventi();
    }
    Finestra* finestra = nullptr;
    std::vector<std::string> registro;
};

}  // namespace

TEST_F(Controlli, GrigliaRigheSelezioneETasti) {
    auto* g = new Griglia(finestra);
    g->posiziona(0, 0, 400, 200);
    EXPECT_EQ(g->aggiungiColonna("Nome", 150), 0);
    EXPECT_EQ(g->aggiungiColonna("Data", 100), 1);
    g->aggiungiRiga({"Rossi", "01/02/2026"});
    g->aggiungiRiga({"Bianchi"});
    g->aggiungiRiga({"Verdi", "03/04/2026", "in piu"});
    g->onSelezione([&] { registro.push_back("selezione " + std::to_string(g->rigaSelezionata())); });
    g->onClic([&] { registro.push_back("clic"); });
    g->onTasto([&](int codice) {
        registro.push_back("tasto " + std::to_string(codice));
        return codice == tasto::Canc;
    });

    EXPECT_EQ(g->numeroRighe(), 3);
    EXPECT_EQ(g->cella(1, 1), "");
    EXPECT_EQ(g->cella(2, 1), "03/04/2026");
    EXPECT_EQ(g->titoloColonna(1), "Data");
    EXPECT_EQ(g->larghezzaColonna(0), 150);
    EXPECT_EQ(g->rigaSelezionata(), -1);

    g->selezionaRiga(2);  // from code: nothing fires
    EXPECT_EQ(g->rigaSelezionata(), 2);
    g->impostaCella(2, 0, "Neri");
    EXPECT_TRUE(registro.empty());

    simulaSelezione(g, 1);
    simulaTasto(g, tasto::Canc);
    simulaTasto(g, 'V', true);
    const std::vector<std::string> atteso = {"selezione 1", "clic", "tasto 46", "tasto 86"};
    EXPECT_EQ(registro, atteso);

    g->svuota();
    EXPECT_EQ(g->numeroRighe(), 0);
    EXPECT_EQ(g->numeroColonne(), 2);
    EXPECT_EQ(g->rigaSelezionata(), -1);
    EXPECT_EQ(registro.size(), atteso.size());
}

TEST_F(Controlli, GrigliaSelezioneMultiplaESpunte) {
    auto* g = new Griglia(finestra);
    g->aggiungiColonna("Giunto", 100);
    g->impostaCaselleSpunta(true);
    g->impostaSelezioneMultipla(true);
    for (const char* t : {"G1", "G2", "G3"})
        g->aggiungiRiga({t});
    std::vector<int> spuntate;
    g->onSpunta([&](int riga) { spuntate.push_back(riga); });

    g->spunta(0, true);  // from code
    EXPECT_TRUE(g->spuntata(0));
    simulaSpunta(g, 2);
    simulaSpunta(g, 0);
    EXPECT_EQ(spuntate, (std::vector<int>{2, 0}));
    EXPECT_FALSE(g->spuntata(0));
    EXPECT_TRUE(g->spuntata(2));
    EXPECT_EQ(g->cella(2, 0), "G3");
}

TEST_F(Controlli, GrigliaCtrlClicAggiungeEToglieRighe) {
    auto* g = new Griglia(finestra);
    g->aggiungiColonna("Giunto", 100);
    for (const char* t : {"G1", "G2", "G3", "G4"})
        g->aggiungiRiga({t});
    int selezioni = 0;
    g->onSelezione([&] { ++selezioni; });

    g->impostaSelezioneMultipla(true);
    simulaSelezione(g, 3);
    simulaSelezioneAggiunta(g, 1);
    simulaSelezioneAggiunta(g, 0);
    EXPECT_EQ(g->righeSelezionate(), (std::vector<int>{0, 1, 3}));
    simulaSelezioneAggiunta(g, 1);  // a second Ctrl-click takes it out
    EXPECT_EQ(g->righeSelezionate(), (std::vector<int>{0, 3}));
    simulaSelezione(g, 2);  // a plain click starts over
    EXPECT_EQ(g->righeSelezionate(), (std::vector<int>{2}));
    EXPECT_EQ(selezioni, 5);

    g->impostaSelezioneMultipla(false);
    simulaSelezioneAggiunta(g, 0);
    EXPECT_EQ(g->righeSelezionate(), (std::vector<int>{0}));
    simulaSelezioneAggiunta(g, 0);
    EXPECT_TRUE(g->righeSelezionate().empty());
}

TEST_F(Controlli, GrigliaModificabile) {
    auto* g = new Griglia(finestra);
    g->aggiungiColonna("A", 100);
    g->aggiungiRiga({"x"});
    int modifiche = 0;
    g->onModificaCella([&](int, int) { ++modifiche; });
    g->impostaSolaLettura(false);
    g->impostaCella(0, 0, "y");  // from code
    EXPECT_EQ(modifiche, 0);
}

TEST_F(Controlli, GrigliaDoppioClicSuUnaRiga) {
    auto* g = new Griglia(finestra);
    g->posiziona(0, 0, 300, 200);
    g->aggiungiColonna("Azione", 100);
    g->aggiungiRiga({"A1"});
    g->aggiungiRiga({"A2"});
    g->onSelezione([&] { registro.push_back("selezione " + std::to_string(g->rigaSelezionata())); });
    g->onDoppioClic([&] { registro.push_back("doppio " + std::to_string(g->rigaSelezionata())); });

    simulaDoppioClic(g, 1);
    simulaDoppioClic(g, 2);  // below the rows: nothing is opened
    EXPECT_EQ(registro, (std::vector<std::string>{"selezione 1", "doppio 1"}));
}

// Grids are read-only as created: an edit in place never reaches the
// cell or the program; a writable grid takes it and says which cell.
TEST_F(Controlli, GrigliaModificaInLuogo) {
    for (bool solaLettura : {true, false}) {
        auto* g = new Griglia(finestra);
        g->aggiungiColonna("Controllo", 100);
        g->aggiungiColonna("%", 50);
        g->aggiungiRiga({"RT", "10"});
        if (!solaLettura)
            g->impostaSolaLettura(false);
        std::vector<std::string> modifiche;
        g->onModificaCella([&](int r, int c) { modifiche.push_back(std::to_string(r) + "," + std::to_string(c)); });

        simulaModificaCella(g, 0, 1, "20");
        EXPECT_EQ(g->cella(0, 1), solaLettura ? "10" : "20") << solaLettura;
        EXPECT_EQ(modifiche, solaLettura ? std::vector<std::string>{} : std::vector<std::string>{"0,1"})
            << solaLettura;
        g->chiudi();
    }
}

TEST_F(Controlli, AlberoValoriESelezione) {
    auto* a = new Albero(finestra);
    int radice = a->aggiungi(0, "Commessa 1", -1);
    int marca = a->aggiungi(radice, "Marca A", 0);
    int giunto = a->aggiungi(marca, "Giunto 1", 7);
    a->onSelezione([&] { registro.push_back("selezione " + std::to_string(a->valore(a->selezionato()))); });

    EXPECT_EQ(a->numeroNodi(), 3);
    EXPECT_EQ(a->valore(giunto), 7);
    EXPECT_EQ(a->genitoreDi(giunto), marca);
    EXPECT_EQ(a->testoNodo(marca), "Marca A");
    a->rendiVisibile(giunto);
    a->seleziona(giunto);  // from code
    EXPECT_EQ(a->selezionato(), giunto);
    EXPECT_TRUE(registro.empty());

    simulaSelezione(a, radice);
    EXPECT_EQ(registro, (std::vector<std::string>{"selezione -1"}));
    a->svuota();
    EXPECT_EQ(a->selezionato(), 0);
    EXPECT_EQ(registro.size(), 1u);
}

// The focus reaching a tree or a grid with nothing chosen (from code, or by Tab)
// chooses nothing: only a user's pick runs the selection handler.
TEST_F(Controlli, IlFuocoSuAlberoEGrigliaNonSceglieNulla) {
    auto* a = new Albero(finestra);
    a->posiziona(0, 0, 200, 200);
    int radice = a->aggiungi(0, "Lista WPS", -1);
    a->aggiungi(radice, "WPS 1", 0);
    auto* casella = new CasellaTesto(finestra);
    casella->posiziona(0, 220, 100, 20);
    a->onSelezione([&] { registro.push_back("selezione"); });

    simulaFuoco(casella);
    a->fuoco();
    elaboraEventi();
    simulaFuoco(casella);
    simulaTasto(casella, tasto::Tab);
    elaboraEventi();
    EXPECT_TRUE(registro.empty());
    EXPECT_EQ(a->selezionato(), 0);

    auto* g = new Griglia(finestra);
    g->posiziona(220, 0, 200, 200);
    g->aggiungiColonna("Dipendente", 100);
    g->aggiungiRiga({"Rossi"});
    g->onSelezione([&] { registro.push_back("riga"); });
    g->fuoco();
    elaboraEventi();
    EXPECT_TRUE(registro.empty());
    EXPECT_EQ(g->rigaSelezionata(), -1);
}

// Many nodes added at once make the tree one by one would: the same nodes,
// parents, texts and values, drawn in the same order; added to a tree that
// has nodes, what is open and chosen there stays so.
TEST_F(Controlli, AlberoMoltiNodiInUnaVolta) {
    const std::vector<Albero::NuovoNodo> nodi = {
        {0, "Commessa", -1}, {-1, "Marca A", -2}, {-2, "Giunto 1", 0}, {-2, "Giunto 2", 1}, {-1, "Marca B", -3},
        {-5, "Giunto 3", 2}, {0, "Altra", -4}};
    auto* uno = new Albero(finestra);
    uno->posiziona(0, 0, 200, 300);
    auto* tutti = new Albero(finestra);
    tutti->posiziona(220, 0, 200, 300);
    std::vector<int> idUno;
    for (const Albero::NuovoNodo& n : nodi)
        idUno.push_back(uno->aggiungi(n.genitore < 0 ? idUno[static_cast<std::size_t>(-(n.genitore + 1))] : n.genitore,
                                      n.testo, n.valore));
    const std::vector<int> idTutti = tutti->aggiungi(nodi);
    ASSERT_EQ(idTutti, idUno);
    for (Albero* a : {uno, tutti}) {
        a->rendiVisibile(idUno[5]);
        elaboraEventi();
    }
    ASSERT_EQ(tutti->numeroNodi(), uno->numeroNodi());
    for (int n = 1; n <= uno->numeroNodi(); ++n) {
        EXPECT_EQ(tutti->testoNodo(n), uno->testoNodo(n)) << n;
        EXPECT_EQ(tutti->valore(n), uno->valore(n)) << n;
        EXPECT_EQ(tutti->genitoreDi(n), uno->genitoreDi(n)) << n;
        EXPECT_EQ(tutti->espanso(n), uno->espanso(n)) << n;
        EXPECT_EQ(tutti->rettangoloNodo(n).y, uno->rettangoloNodo(n).y) << n;
    }

    // Into a tree with nodes: its open branch and its chosen node stay.
    tutti->seleziona(idUno[2]);
    const std::vector<int> altri = tutti->aggiungi({{idUno[1], "Giunto 4", 3}, {-1, "sotto", 4}});
    ASSERT_EQ(altri.size(), 2u);
    EXPECT_EQ(tutti->genitoreDi(altri[0]), idUno[1]);
    EXPECT_EQ(tutti->genitoreDi(altri[1]), altri[0]);
    EXPECT_EQ(tutti->selezionato(), idUno[2]);
    EXPECT_TRUE(tutti->espanso(idUno[4]));
    EXPECT_GT(tutti->rettangoloNodo(altri[0]).altezza, 0);
}

// Where each row is drawn and which nodes are open: a row under a closed
// node is not drawn; opened, the rows run down in the order added, each level
// indented further than its parent.
TEST_F(Controlli, AlberoNodiEspansiERigheDisegnate) {
    auto* a = new Albero(finestra);
    a->posiziona(0, 0, 300, 300);
    const int radice = a->aggiungi(0, "organigramma", -1);
    const int direzione = a->aggiungi(radice, "Direzione", 0);
    const int qualita = a->aggiungi(direzione, "Qualit\xE0", 1);
    const int saldatura = a->aggiungi(qualita, "Saldatura", 2);
    const int officina = a->aggiungi(radice, "Officina", 3);
    elaboraEventi();

    EXPECT_FALSE(a->espanso(radice));
    EXPECT_EQ(a->rettangoloNodo(direzione), Rettangolo{});
    EXPECT_FALSE(a->espanso(99));
    EXPECT_EQ(a->rettangoloNodo(99), Rettangolo{});
    EXPECT_EQ(a->rettangoloNodo(0), Rettangolo{});

    a->rendiVisibile(saldatura);
    a->rendiVisibile(officina);
    for (int n : {radice, direzione, qualita}) EXPECT_TRUE(a->espanso(n)) << n;
    EXPECT_FALSE(a->espanso(saldatura));

    const int ordine[] = {radice, direzione, qualita, saldatura, officina};
    const int livello[] = {0, 1, 2, 3, 1};
    for (int i = 0; i < 5; ++i) {
        const Rettangolo r = a->rettangoloNodo(ordine[i]);
        EXPECT_GT(r.altezza, 0) << i;
        if (i == 0) continue;
        const Rettangolo sopra = a->rettangoloNodo(ordine[i - 1]);
        EXPECT_GE(r.y, sopra.basso()) << i;
        const Rettangolo padre = a->rettangoloNodo(a->genitoreDi(ordine[i]));
        EXPECT_GT(r.x, padre.x) << i;
        EXPECT_EQ(r.x - a->rettangoloNodo(radice).x,
                  livello[i] * (a->rettangoloNodo(direzione).x - a->rettangoloNodo(radice).x)) << i;
    }

    a->espandi(direzione, false);
    EXPECT_FALSE(a->espanso(direzione));
    EXPECT_EQ(a->rettangoloNodo(saldatura), Rettangolo{});
    EXPECT_GT(a->rettangoloNodo(officina).altezza, 0);
}

// The classic branches: lines joining siblings and parents, a box on each
// node with children (+ closed, - open), and lines at the root, which indent
// the top level by one step.
TEST_F(Controlli, AlberoStileLineePulsantiELineeAllaRadice) {
    auto crea = [&](const StileAlbero& stile) {
        auto* a = new Albero(finestra);
        a->posiziona(0, 0, 300, 300);
        a->impostaStile(stile);
        const int radice = a->aggiungi(0, "organigramma", -1);
        const int primo = a->aggiungi(radice, "Direzione", 0);
        a->aggiungi(primo, "Qualit\xE0", 1);
        a->aggiungi(radice, "Officina", 2);
        a->aggiungi(radice, "Collaudo", 3);
        for (int n = 1; n <= a->numeroNodi(); ++n) a->rendiVisibile(n);
        elaboraEventi();
        return a;
    };
    auto scuro = [](Colore c) { return c.r + c.g + c.b < 3 * 200; };

    Albero* nudo = crea({});
    EXPECT_FALSE(nudo->stile().linee);
    const int passo = nudo->rettangoloNodo(2).x - nudo->rettangoloNodo(1).x;
    ASSERT_GT(passo, 8);
    // Without lines at the root the top level starts at the left edge; with
    // them one step further in.
    const int xSenza = nudo->rettangoloNodo(1).x;

    Albero* pieno = crea({true, true, true});
    const StileAlbero letto = pieno->stile();
    EXPECT_TRUE(letto.pulsanti && letto.linee && letto.lineeRadice);
    EXPECT_EQ(pieno->rettangoloNodo(1).x, xSenza + passo);

    // "Officina" (node 4), a middle child of the root: the vertical line
    // through its cell, top and bottom, and the stroke to its label.
    for (Albero* a : {nudo, pieno}) {
        const Rettangolo r = a->rettangoloNodo(4);
        const int cx = r.x - passo + passo / 2;
        const bool atteso = a == pieno;
        EXPECT_EQ(scuro(pixel(a, {cx, r.y + 1})), atteso);
        EXPECT_EQ(scuro(pixel(a, {cx, r.basso() - 1})), atteso);
        EXPECT_EQ(scuro(pixel(a, {r.x - 2, r.y + r.altezza / 2})), atteso);
        // Nothing right of the label's start is a line.
        EXPECT_FALSE(scuro(pixel(a, {r.destra() - 3, r.y + 1})));
    }

    // The box on "Direzione" (node 2): open shows "-", closed "+".
    const Rettangolo r = pieno->rettangoloNodo(2);
    const int cx = r.x - passo + passo / 2;
    const int cy = r.y + r.altezza / 2;
    EXPECT_TRUE(scuro(pixel(pieno, {cx - 4, cy})));  // the box's left side
    EXPECT_TRUE(scuro(pixel(pieno, {cx, cy})));
    EXPECT_FALSE(scuro(pixel(pieno, {cx, cy - 2})));
    pieno->espandi(2, false);
    elaboraEventi();
    EXPECT_TRUE(scuro(pixel(pieno, {cx, cy - 2})));

    // Lines but no lines at the root: the top level has no cell and no line.
    Albero* senzaRadice = crea({true, true, false});
    EXPECT_EQ(senzaRadice->rettangoloNodo(1).x, xSenza);
    const Rettangolo figlio = senzaRadice->rettangoloNodo(3);  // "Qualità", below "Direzione"
    EXPECT_TRUE(scuro(pixel(senzaRadice, {figlio.x - 2, figlio.y + figlio.altezza / 2})));
}

// Tab passes over a widget taken out of the tab order; a click still reaches it.
TEST_F(Controlli, FermataTabTolta) {
    auto* primo = new CasellaTesto(finestra);
    primo->posiziona(0, 0, 100, 20);
    auto* pulsante = new Pulsante(finestra, "Aggiungi");
    pulsante->posiziona(0, 0, 0, 0);
    auto* ultimo = new CasellaTesto(finestra);
    ultimo->posiziona(0, 30, 100, 20);
    EXPECT_TRUE(pulsante->fermataTab());

    simulaFuoco(primo);
    simulaTasto(primo, tasto::Tab);
    elaboraEventi();
    EXPECT_TRUE(pulsante->haFuoco());

    pulsante->impostaFermataTab(false);
    EXPECT_FALSE(pulsante->fermataTab());
    simulaFuoco(primo);
    simulaTasto(primo, tasto::Tab);
    elaboraEventi();
    EXPECT_TRUE(ultimo->haFuoco());
    int clic = 0;
    pulsante->onClic([&] { ++clic; });
    simulaClic(pulsante);
    EXPECT_EQ(clic, 1);
    pulsante->impostaFermataTab(true);
    EXPECT_TRUE(pulsante->fermataTab());
}

TEST_F(Controlli, BarraStrumentiComandiEAbilitazione) {
    ::prova::CartellaTemporanea tmp;
    std::string percorso = tmp.sotto("toolbar.bmp");
    ::prova::scriviFile(percorso, bmp(48, 24, [](int x) { return x < 24 ? Colore{255, 0, 0} : Colore{0, 0, 255}; }));
    Bitmap striscia = Bitmap::daFile(percorso);
    ASSERT_TRUE(striscia.valida());
    EXPECT_EQ(striscia.dimensione().larghezza, 48);

    auto* casella = new CasellaTesto(finestra);
    casella->posiziona(0, 100, 100, 20);
    casella->onPerditaFuoco([&] { registro.push_back("conferma"); });
    auto* barra = new BarraStrumenti(finestra, striscia);
    barra->aggiungiPulsante(0, 0, "Commessa", "Apri commessa", [&] { registro.push_back("apri"); });
    barra->aggiungiSeparatore();
    barra->aggiungiPulsante(1, 1, "Commessa", "Salva commessa", [&] { registro.push_back("salva"); });
    barra->impostaFont(Font("Tahoma", 11, 4, 1));
    int altezza = barra->adatta();
    EXPECT_GT(altezza, 24);
    // Image and text fit the band the windows keep for a toolbar.
    EXPECT_LE(altezza, 50);
    EXPECT_EQ(barra->rettangolo(), (Rettangolo{0, 0, finestra->rettangoloClient().larghezza, altezza}));

    barra->abilitaPulsante(1, false);
    EXPECT_FALSE(barra->pulsanteAbilitato(1));
    EXPECT_TRUE(barra->pulsanteAbilitato(0));
    simulaTesto(casella, "abc");
    simulaComando(barra, 1);  // disabled: nothing, not even the commit
    simulaComando(barra, 0);
    EXPECT_EQ(registro, (std::vector<std::string>{"conferma", "apri"}));
    EXPECT_EQ(barra->numeroPulsanti(), 2);

    // What each button shows, as given, and the items in their order.
    EXPECT_EQ(barra->testoPulsante(1), "Commessa");
    EXPECT_EQ(barra->suggerimentoPulsante(1), "Salva commessa");
    EXPECT_EQ(barra->immaginePulsante(0), 0);
    EXPECT_EQ(barra->immaginePulsante(1), 1);
    EXPECT_EQ(barra->testoPulsante(7), "");
    EXPECT_EQ(barra->suggerimentoPulsante(7), "");
    EXPECT_EQ(barra->immaginePulsante(7), -1);
    EXPECT_EQ(barra->elementi(), (std::vector<int>{0, -1, 1}));
}

// The list windows leave a 50-pixel band for their toolbar: 24-pixel images
// with their text beneath, in the bar's small font set after the buttons.
TEST_F(Controlli, BarraStrumentiCompattaNelCarattereDellaBarra) {
    ::prova::CartellaTemporanea tmp;
    const std::string percorso = tmp.sotto("toolbar.bmp");
    ::prova::scriviFile(percorso, bmp(24 * 5, 24, [](int) { return Colore{0, 128, 0}; }));
    auto* barra = new BarraStrumenti(finestra, Bitmap::daFile(percorso));
    for (int id = 0; id < 5; ++id)
        barra->aggiungiPulsante(id, id, "Aggiungi materiale", "Aggiungi materiale", [] {});
    barra->impostaFont(Font("Tahoma", 11, 4, 1));
    const int altezza = barra->adatta();
    EXPECT_GT(altezza, 24 + 11);
    EXPECT_LE(altezza, 50);
}

TEST_F(Controlli, BitmapMancanteEtichettaVuota) {
    auto* e = new Etichetta(finestra);
    EXPECT_FALSE(e->caricaBitmap("/percorso/che/non/esiste.bmp"));
    EXPECT_FALSE(Bitmap::daFile("").valida());
    EXPECT_FALSE(Bitmap().ritaglio({0, 0, 24, 24}).valida());
}

TEST_F(Controlli, DisegnoConPennelloTestoEMisure) {
    auto* pannello = new Finestra(finestra, Finestra::Tipo::Pannello);
    pannello->posiziona(10, 10, 200, 100);
    Font font("Tahoma", 13, 0, 700);
    Dimensione misurato;
    int disegni = 0;
    pannello->onDisegno([&](Pittore& p) {
        ++disegni;
        p.riempi(p.area(), Colore{255, 255, 255});
        p.impostaPenna(Colore{0, 0, 0});
        p.impostaPennello(Colore{0, 128, 0});
        p.rettangolo({10, 10, 20, 20});
        p.impostaFont(font);
        p.impostaColoreTesto(Colore{200, 0, 0});
        p.testo(Rettangolo{40, 0, 150, 100}, "A & B", formato::ACapo);
        misurato = p.misura("A & B");
    });
    Colore dentro = pixel(pannello, {20, 20});
    Colore bordo = pixel(pannello, {10, 15});
    Colore fuori = pixel(pannello, {35, 90});

    EXPECT_GT(disegni, 0);
    EXPECT_EQ(dentro, (Colore{0, 128, 0}));
    EXPECT_EQ(bordo, (Colore{0, 0, 0}));
    EXPECT_EQ(fuori, (Colore{255, 255, 255}));
    EXPECT_EQ(misurato.larghezza, font.misura("A & B").larghezza);
    EXPECT_GT(misurato.altezza, 0);
}

// A label that showed a line of text shows a picture set on it afterwards.
TEST_F(Controlli, UnEtichettaConTestoMostraPoiLaBitmap) {
    ::prova::CartellaTemporanea tmp;
    const std::string percorso = tmp.sotto("rosso.bmp");
    ::prova::scriviFile(percorso, bmp(40, 20, [](int) { return Colore{200, 0, 0}; }));
    auto* e = new Etichetta(finestra, "testo");
    e->posiziona(0, 0, 50, 20);
    ASSERT_TRUE(e->caricaBitmap(percorso));
    EXPECT_EQ(pixel(e, {5, 5}), (Colore{200, 0, 0}));
}

TEST_F(Controlli, EtichettaDisegnataDalProgramma) {
    auto* e = new Etichetta(finestra, "testo");
    e->posiziona(0, 0, 50, 20);
    e->onDisegno([](Pittore& p) { p.riempi(p.area(), Colore{1, 2, 3}); });
    EXPECT_EQ(pixel(e, {25, 10}), (Colore{1, 2, 3}));

    auto* sfondo = new Etichetta(finestra, "");
    sfondo->posiziona(0, 30, 50, 20);
    sfondo->impostaColoreSfondo(Colore{10, 200, 30});
    EXPECT_EQ(pixel(sfondo, {25, 10}), (Colore{10, 200, 30}));
}

TEST_F(Controlli, DimensioneNotificataAncheDalCodice) {
    auto* pannello = new Finestra(finestra, Finestra::Tipo::PannelloBordato);
    int volte = 0;
    pannello->onDimensione([&] { ++volte; });
    pannello->posiziona(0, 0, 300, 200);
    pannello->posiziona(10, 10, 300, 200);  // moved only
    pannello->posiziona(10, 10, 310, 200);
    EXPECT_EQ(volte, 2);
    Rettangolo c = pannello->rettangoloClient();
    EXPECT_LT(c.larghezza, 310);  // the border takes its part
}

TEST_F(Controlli, OrdineZInCimaEInFondo) {
    auto* sotto = new Finestra(finestra);
    auto* sopra = new Finestra(finestra);
    sotto->posiziona(0, 0, 100, 100);
    sopra->posiziona(0, 0, 100, 100);
    sotto->impostaColoreSfondo(Colore{255, 0, 0});
    sopra->impostaColoreSfondo(Colore{0, 0, 255});
    EXPECT_EQ(pixel(finestra, {50, 50}), (Colore{0, 0, 255}));
    sotto->inCima();
    EXPECT_EQ(pixel(finestra, {50, 50}), (Colore{255, 0, 0}));
    sotto->inFondo();
    EXPECT_EQ(pixel(finestra, {50, 50}), (Colore{0, 0, 255}));
    EXPECT_EQ(sotto->rettangolo(), (Rettangolo{0, 0, 100, 100}));
}

TEST_F(Controlli, MovimentiDelMouse) {
    auto* pannello = new Finestra(finestra);
    pannello->posiziona(50, 50, 200, 200);
    std::vector<int> xs;
    pannello->onMovimentoMouse([&](Punto p) { xs.push_back(p.x * 1000 + p.y); });
    simulaMovimentoMouse(pannello, {10, 20});
    simulaMovimentoMouse(pannello, {30, 40});
    EXPECT_EQ(xs, (std::vector<int>{10020, 30040}));
}

// A window that follows the mouse over its icons (labels showing bitmaps)
// inside a group box: labels and group boxes let the moves through, input
// widgets, clickable labels and child windows keep them.
TEST_F(Controlli, IlMouseAttraversaEtichetteERiquadri) {
    auto* copertina = new Finestra(finestra);
    copertina->posiziona(0, 0, 400, 300);
    auto* gruppo = new Riquadro(copertina, "REQUISITI");
    gruppo->posiziona(0, 0, 300, 200);
    auto* icona = new Etichetta(copertina, "");
    icona->posiziona(10, 20, 32, 32);
    auto* voce = new Etichetta(copertina, "dati di commessa");
    voce->posiziona(50, 20, 150, 32);
    auto* casella = new CasellaTesto(copertina);
    casella->posiziona(10, 100, 100, 20);
    auto* cliccabile = new Etichetta(copertina, "apri");
    cliccabile->posiziona(10, 130, 100, 20);
    cliccabile->onClic([] {});
    auto* pannello = new Finestra(copertina);
    pannello->posiziona(200, 220, 100, 50);
    std::vector<std::string> punti;
    copertina->onMovimentoMouse([&](Punto p) { punti.push_back(std::to_string(p.x) + "," + std::to_string(p.y)); });

    struct Caso {
        Punto punto;
        bool arriva;
    };
    const std::vector<Caso> casi = {
        {{20, 30}, true},    // on the icon
        {{60, 25}, true},    // on the item's label
        {{250, 150}, true},  // on the group box's empty part
        {{350, 250}, true},  // on the window itself
        {{20, 105}, false},  // on the text box
        {{20, 135}, false},  // on a label that takes clicks
        {{210, 230}, false}, // on a child window
    };
    for (const auto& c : casi) {
        punti.clear();
        simulaMovimentoMouse(copertina, c.punto);
        auto atteso = c.arriva ? std::vector<std::string>{std::to_string(c.punto.x) + "," + std::to_string(c.punto.y)}
                               : std::vector<std::string>{};
        EXPECT_EQ(punti, atteso) << c.punto.x << "," << c.punto.y;
    }
}

TEST_F(Controlli, ElencoConListaApertaNelRettangolo) {
    auto* elenco = new ElencoDiscesa(finestra);
    for (int i = 0; i < 30; ++i)
        elenco->aggiungi("voce " + std::to_string(i));
    elenco->posiziona(5, 5, 200, 200);  // the windows' size: box and open list
    Rettangolo r = elenco->rettangolo();
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.larghezza, 200);
    EXPECT_LE(r.altezza, 30);  // the closed box keeps one line
    EXPECT_EQ(elenco->selezionato(), -1);
    EXPECT_EQ(elenco->testo(), "");
    elenco->seleziona(29);
    EXPECT_EQ(elenco->testo(), "voce 29");
    elenco->seleziona(30);  // out of range: nothing chosen
    EXPECT_EQ(elenco->selezionato(), -1);
}

// A board named "Politica & obiettivi" reads so wherever the layer shows a
// caption: the '&' is a character, never the mark of an underlined letter.
TEST_F(Controlli, DidascalieDaiDatiMostrateComeSono) {
    const std::string nome = "Politica & obiettivi";
    auto* pulsante = new Pulsante(finestra, nome);
    auto* spunta = new CasellaSpunta(finestra, nome);
    auto* riquadro = new Riquadro(finestra, nome);
    auto* etichetta = new Etichetta(finestra, nome);
    auto* schede = new SchedaTab(finestra);
    schede->aggiungiScheda("Generale");
    schede->aggiungiScheda(nome);
    auto* griglia = new Griglia(finestra);
    griglia->aggiungiColonna(nome, 150);
    griglia->aggiungiRiga({nome});
    auto* albero = new Albero(finestra);
    albero->aggiungi(0, nome, 7);

    for (Widget* w : std::vector<Widget*>{pulsante, spunta, riquadro, etichetta}) {
        EXPECT_EQ(testoNativo(w), nome);
        EXPECT_EQ(mnemonico(w), 0) << testoNativo(w);
    }
    EXPECT_EQ(testoNativo(schede, 1), nome);
    EXPECT_EQ(mnemonico(schede, 1), 0);
    EXPECT_EQ(pulsante->testo(), nome);
    EXPECT_EQ(spunta->testo(), nome);
    EXPECT_EQ(riquadro->testo(), nome);
    EXPECT_EQ(schede->testoScheda(1), nome);
    EXPECT_EQ(griglia->titoloColonna(0), nome);
    EXPECT_EQ(griglia->cella(0, 0), nome);
    EXPECT_EQ(albero->testoNodo(1), nome);

    // Set again, doubled marks included, the text reads back as given.
    for (const std::string& t : {std::string("A && B"), std::string("&Salva"), std::string("fine &")}) {
        pulsante->impostaTesto(t);
        spunta->impostaTesto(t);
        riquadro->impostaTesto(t);
        EXPECT_EQ(pulsante->testo(), t);
        EXPECT_EQ(spunta->testo(), t);
        EXPECT_EQ(riquadro->testo(), t);
        EXPECT_EQ(testoNativo(pulsante), t);
        EXPECT_EQ(mnemonico(pulsante), 0) << t;
    }
}

// Text in a fixed one-line box sits in the middle of the room inside its
// border; where the font's line is taller than that room (a 16 px face in
// a 20 px bordered label), the letters keep their bottom: a "g" must not
// read as an "a".
TEST_F(Controlli, IlTestoNelleCaselleFisseStaAlCentroENonPerdeIlFondo) {
    const std::string testo = "gyp/Hq";
    struct Caso {
        const char* nome;
        Font font;
        bool bordo;
    };
    const Caso casi[] = {
        {"percorso, carattere medio con bordo", Font("Tahoma", 16, 6, 5), true},
        {"didascalia, carattere normale", Font("Tahoma", 13, 5, 1), false},
    };
    int y = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The same text with room to spare, drawn from the top.
        auto* libera = new Etichetta(finestra, testo);
        libera->impostaFont(caso.font);
        libera->posiziona(0, y, 80, 60);
        // And on a 20 px button, whose edges leave less.
        auto* pulsante = new Pulsante(finestra, testo);
        pulsante->impostaFont(caso.font);
        pulsante->posiziona(100, y + 70, 80, 20);
        auto* fissa = new Etichetta(finestra, testo);
        fissa->impostaFont(caso.font);
        fissa->impostaBordo(caso.bordo);
        fissa->posiziona(0, y + 70, 80, 20);
        y += 100;

        const Inchiostro intera = inchiostro(libera, 60, 60);
        const Inchiostro nellaCasella = inchiostro(fissa, 60, 20);
        ASSERT_GE(intera.alto, 0);
        ASSERT_GE(nellaCasella.alto, 0);
        EXPECT_EQ(nellaCasella.basso - nellaCasella.alto, intera.basso - intera.alto) << "letters cut";
        const Inchiostro sulPulsante = inchiostro(pulsante, 60, 20);
        ASSERT_GE(sulPulsante.alto, 0);
        EXPECT_EQ(sulPulsante.basso - sulPulsante.alto, intera.basso - intera.alto) << "letters cut on the button";
        const int riga = caso.font.altezzaRiga();
        const int dentro = caso.bordo ? 18 : 20;
        if (riga <= dentro) {
            const int scostamento = nellaCasella.alto - intera.alto - (caso.bordo ? 1 : 0);
            EXPECT_NEAR(scostamento, (dentro - riga) / 2, 1) << "not in the middle";
        }
    }
}

// A wrapped label breaks its text at blanks only, as the program's texts
// expect: a date format or a path is never split at a '/' or a '-'.
TEST_F(Controlli, UnEtichettaVaACapoSoloAgliSpazi) {
    auto* e = new Etichetta(finestra, "Scrivere la data nella forma gg/mm/aaaa, per esempio 05/03/2024, nel "
                                      "modulo riesame-direzione/audit-interno.");
    e->posiziona(0, 0, 150, 200);
    const std::vector<std::string> righe = righeMostrate(e);
    ASSERT_GT(righe.size(), 2u);
    std::string riunito;
    for (const std::string& riga : righe) {
        EXPECT_NE(riga.back(), '/') << riga;
        EXPECT_NE(riga.back(), '-') << riga;
        riunito += (riunito.empty() ? "" : " ") + riga;
    }
    EXPECT_NE(riunito.find("gg/mm/aaaa,"), std::string::npos) << riunito;
    EXPECT_EQ(e->testo().find('\xE2'), std::string::npos);
}

// A group box's frame runs through the middle of its caption, so the first
// row placed under the caption does not sit on the frame line.
TEST_F(Controlli, IlRiquadroHaLaCorniceAMetaDelTitolo) {
    Font grande("Tahoma", 18, 8, 2);
    auto* r = new Riquadro(finestra, "Cartelle di archivio");
    r->impostaFont(grande);
    r->posiziona(5, 240, 600, 160);
    int linea = -1;
    for (int y = 0; y < 40 && linea < 0; ++y) {
        const Colore c = pixel(r, {590, y});
        if (c.r + c.g + c.b < 3 * 200)
            linea = y;
    }
    EXPECT_NEAR(linea, grande.altezzaRiga() / 2, 1);
    EXPECT_LT(240 + linea, 265 - 5) << "the first row at 265 would touch the frame";
}

// The help text's scroll bar shows where the text is: at the top of a long
// text its thumb is a darker block at the top of a lighter track.
TEST_F(Controlli, LaBarraDiScorrimentoSegueIlTesto) {
    auto* testo = new CasellaTestoMultiriga(finestra);
    std::string lungo;
    for (int i = 0; i < 200; ++i)
        lungo += "riga " + std::to_string(i) + "\r\n";
    testo->impostaTesto(lungo);
    testo->posiziona(0, 0, 400, 300);
    elaboraEventi();
    auto luminosita = [&](int y) {
        const Colore c = pixel(testo, {400 - 8, y});
        return c.r + c.g + c.b;
    };
    // Below the arrow at the top, and above the one at the bottom.
    EXPECT_LT(luminosita(30), luminosita(300 - 40)) << "the thumb is not darker than its track";
}

// A caption that needs more room than its fixed box shows whole in a
// narrower face (its stretch lowered as far as needed, to three fifths at
// most), on one line where the box holds one, for labels, buttons, check
// boxes, group boxes, column headers and drop-down lists; with room again
// it is drawn as given. One that cannot fit even so is found out.
TEST_F(Controlli, UnTestoCheNonStaNellaCasellaSiRestringe) {
    const Font normale("Tahoma", 13, 5, 1);
    auto conFont = [&](auto* w) {
        w->impostaFont(normale);
        return w;
    };
    auto* etichetta = conFont(new Etichetta(finestra, "Passata singola o multipla: "));
    etichetta->posiziona(0, 0, 100, 20);
    auto* pulsante = conFont(new Pulsante(finestra, "Aggiungi passata"));
    pulsante->posiziona(0, 30, 60, 20);
    auto* spunta = conFont(new CasellaSpunta(finestra, "Prova eseguita per tutte le posizioni"));
    spunta->posiziona(0, 60, 150, 20);
    auto* riquadro = conFont(new Riquadro(finestra, "Materiale base, lato 1"));
    riquadro->posiziona(0, 90, 100, 40);
    auto* griglia = conFont(new Griglia(finestra));
    griglia->posiziona(0, 140, 300, 80);
    griglia->aggiungiColonna("Apporto termico (kJ/mm)", 80);
    auto* elenco = conFont(new ElencoDiscesa(finestra));
    elenco->posiziona(0, 230, 120, 100);
    for (const char* voce : {"Manuale", "Parzialmente meccanizzata"}) elenco->aggiungi(voce);
    elaboraEventi();

    EXPECT_EQ(testiTagliati(finestra), std::vector<std::string>{});
    EXPECT_EQ(righeMostrate(etichetta), std::vector<std::string>{"Passata singola o multipla:"});
    int destra = -1;
    for (int x = 0; x < 100; ++x)
        for (int y = 2; y < 18; ++y)
            if (pixel(etichetta, {x, y}).r < 110) destra = x;
    EXPECT_GT(destra, 60);
    EXPECT_LT(destra, 100);

    // Given room, the face as given: as wide as the same text in a box
    // that never lacked it.
    auto* libera = conFont(new Etichetta(finestra, "Passata singola o multipla: "));
    libera->posiziona(0, 400, 400, 20);
    etichetta->posiziona(0, 0, 400, 20);
    elaboraEventi();
    auto larghezza = [](Widget* w) {
        int d = -1;
        for (int x = 0; x < 400; ++x)
            for (int y = 2; y < 18; ++y)
                if (pixel(w, {x, y}).r < 110) d = x;
        return d;
    };
    EXPECT_EQ(larghezza(etichetta), larghezza(libera));
    EXPECT_GT(larghezza(libera), destra);

    // Too long for any narrowing: reported, with its text.
    etichetta->posiziona(0, 0, 100, 20);
    etichetta->impostaTesto("Azioni correttive e preventive della non conformit\xE0 (doppio clic per aprire)");
    const std::vector<std::string> tagliati = testiTagliati(finestra);
    ASSERT_EQ(tagliati.size(), 1u);
    EXPECT_NE(tagliati[0].find("label \"Azioni correttive"), std::string::npos) << tagliati[0];
}

// A closed drop-down list shows one item: that item is fitted to the box,
// again whenever another is shown, and the others cost nothing. A short
// item chosen after a long one is drawn in the face as given; an item that
// no narrowing would fit is found out before anyone chooses it.
TEST_F(Controlli, UnElencoChiusoAdattaSoloLaVoceCheMostra) {
    const Font normale("Tahoma", 13, 5, 1);
    auto nuovo = [&](int y, int larghezza) {
        auto* e = new ElencoDiscesa(finestra);
        e->impostaFont(normale);
        e->posiziona(0, y, larghezza, 100);
        return e;
    };
    auto* elenco = nuovo(0, 120);
    for (const char* voce : {"Manuale", "Parzialmente meccanizzata"}) elenco->aggiungi(voce);
    auto* libero = nuovo(40, 400);
    libero->aggiungi("Manuale");
    libero->seleziona(0);
    // The rightmost ink of the shown item, left of the arrow.
    auto destra = [](Widget* w) {
        elaboraEventi();
        int d = -1;
        for (int x = 0; x < 85; ++x)
            for (int y = 3; y < 17; ++y)
                if (pixel(w, {x, y}).r < 110) d = x;
        return d;
    };
    const int manuale = destra(libero);
    ASSERT_GT(manuale, 10);

    elenco->seleziona(0);
    EXPECT_EQ(destra(elenco), manuale);
    elenco->seleziona(1);
    const int lunga = destra(elenco);
    EXPECT_GT(lunga, manuale);
    EXPECT_EQ(testiTagliati(finestra), std::vector<std::string>{});
    // Back to the short item: drawn as given, not in the long one's face.
    simulaScelta(elenco, 0);
    EXPECT_EQ(destra(elenco), manuale);
    // Emptied and filled again, nothing chosen: nothing narrowed either.
    elenco->seleziona(1);
    elenco->svuota();
    elenco->aggiungi("Manuale");
    elenco->seleziona(0);
    EXPECT_EQ(destra(elenco), manuale);

    // Too long for any narrowing: reported while another item shows, and
    // as the item shown once chosen.
    const std::string troppo = "Saldatura completamente meccanizzata con controllo adattivo";
    elenco->aggiungi(troppo);
    std::vector<std::string> tagliati = testiTagliati(finestra);
    ASSERT_EQ(tagliati.size(), 1u);
    EXPECT_NE(tagliati[0].find("once chosen, \"" + troppo), std::string::npos) << tagliati[0];
    elenco->seleziona(1);
    tagliati = testiTagliati(finestra);
    ASSERT_EQ(tagliati.size(), 1u);
    EXPECT_NE(tagliati[0].find("item \"" + troppo), std::string::npos) << tagliati[0];
}

// Column headers are fitted one by one, each when its column is added or
// resized: every title shows whole after columns are added and resized in
// any order, and one that no narrowing fits is found out.
TEST_F(Controlli, OgniIntestazioneSiAdattaAllaSuaColonna) {
    auto* griglia = new Griglia(finestra);
    griglia->impostaFont(Font("Tahoma", 13, 5, 1));
    griglia->posiziona(0, 0, 600, 100);
    griglia->aggiungiColonna("Apporto termico (kJ/mm)", 80);
    griglia->aggiungiColonna("Temperatura di interpass", 300);
    griglia->aggiungiColonna("Corrente", 60);
    griglia->aggiungiColonna("Temperatura di preriscaldo", 100);  // the width a new column has
    elaboraEventi();
    EXPECT_EQ(testiTagliati(finestra), std::vector<std::string>{});
    griglia->impostaLarghezzaColonna(1, 90);
    griglia->impostaLarghezzaColonna(0, 300);
    elaboraEventi();
    EXPECT_EQ(testiTagliati(finestra), std::vector<std::string>{});
    griglia->impostaLarghezzaColonna(0, 20);
    elaboraEventi();
    const std::vector<std::string> tagliati = testiTagliati(finestra);
    ASSERT_EQ(tagliati.size(), 1u);
    EXPECT_NE(tagliati[0].find("column header \"Apporto termico"), std::string::npos) << tagliati[0];
}
