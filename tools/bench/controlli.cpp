// The toolkit layer's own lists: a drop-down list filled with 1,000 items
// and a grid with 1,000 rows, each in a fresh panel of a window offscreen,
// against a bare tree of as many rows made the same way. Their captions are
// fitted to their boxes (the items as long as employees' names, the last
// one, chosen, and the column titles longer than their room), so that
// fitting that costs more for each item or row added grows with the square
// of the list and shows as a miss.
//
// The tree of the baseline is open and laid out down to its last row, and
// each panel is drawn once, at once, before it closes (ui::prova::disegnaOra):
// lists that build only what they show would otherwise cost a paint, or the
// rows under an open node, in the runs where the events happened to bring
// them and nothing in the others, and the baseline, cheap without them,
// would swing the ratios.

#include "tools/bench/Banco.h"

#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Font.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const int VOCI = 1000;

ui::Finestra* finestra = nullptr;

void prepara() {
    if (finestra != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::inizializza();
    finestra = new ui::Finestra(nullptr, ui::Finestra::Tipo::Principale);
    finestra->posiziona(0, 0, 800, 600);
    finestra->mostra();
    ui::elaboraEventi();
}

// Texts of several lengths, as employees' names are.
std::string voce(int i) {
    static const char* const nomi[] = {"Rossi Mario", "Bianchi Giovanni Battista", "Esposito Anna",
                                       "Colombo Maria Grazia"};
    return std::string(nomi[i % 4]) + " " + std::to_string(i);
}

// Longer than the drop-down's box: shown narrowed once chosen.
const char* const VOCE_LUNGA = "Saldatura ad arco sommerso con filo animato";

// Made, filled and closed in a panel of its own, as a window's editor
// makes its lists; `riempi` fills what the panel holds.
template <typename Riempi>
void inUnPannello(Riempi riempi) {
    auto* pannello = new ui::Finestra(finestra, ui::Finestra::Tipo::Pannello);
    pannello->posiziona(0, 0, 800, 600);
    pannello->impostaFont(ui::Font("Tahoma", 13, 5, 1));
    riempi(pannello);
    ui::prova::disegnaOra(pannello);
    ui::elaboraEventi();
    pannello->chiudi();
    ui::elaboraEventi();
}

void alberoDiRiferimento() {
    inUnPannello([](ui::Finestra* p) {
        auto* albero = new ui::Albero(p);
        albero->posiziona(5, 5, 300, 400);
        const int radice = albero->aggiungi(0, "Lista", -1);
        int ultimo = radice;
        for (int i = 0; i < VOCI; ++i) ultimo = albero->aggiungi(radice, voce(i), i);
        // Open, and laid out down to its last row: the rows it builds are
        // the same in every run, whatever the events bring.
        albero->espandi(radice);
        albero->rettangoloNodo(ultimo);
    });
}

}  // namespace

BANCO_REGISTRA(controlli) {
    banco::Misura elenco;
    elenco.nome = "toolkit: fill a drop-down list with 1000 items, one chosen";
    elenco.prepara = [](const banco::Ambiente&, const std::string&) { prepara(); };
    elenco.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(VOCI) + " items in a box of 200 pixels, the last one longer";
    };
    elenco.prova = [](const banco::Ambiente&, const std::string&) {
        inUnPannello([](ui::Finestra* p) {
            auto* e = new ui::ElencoDiscesa(p);
            e->posiziona(5, 5, 200, 200);
            for (int i = 0; i + 1 < VOCI; ++i) e->aggiungi(voce(i));
            e->seleziona(e->aggiungi(VOCE_LUNGA));
            if (e->numeroVoci() != VOCI || e->testo() != VOCE_LUNGA)
                throw std::runtime_error("the list was not filled");
        });
    };
    elenco.descrizioneRiferimento = "a bare tree of 1000 rows, open, laid out and drawn";
    elenco.riferimento = [](const banco::Ambiente&, const std::string&) { alberoDiRiferimento(); };
    elenco.rapportoMassimo = 1.5;
    banco::aggiungi(elenco);

    banco::Misura griglia;
    griglia.nome = "toolkit: fill a grid with 1000 rows of 4 columns";
    griglia.prepara = elenco.prepara;
    griglia.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(VOCI) + " rows, 4 columns, titles wider than their columns";
    };
    griglia.prova = [](const banco::Ambiente&, const std::string&) {
        inUnPannello([](ui::Finestra* p) {
            auto* g = new ui::Griglia(p);
            g->posiziona(5, 5, 500, 400);
            for (const char* titolo : {"Partecipante", "Qualificazione ottenuta", "Data di scadenza", "Note"})
                g->aggiungiColonna(titolo, 70);
            for (int i = 0; i < VOCI; ++i) g->aggiungiRiga({voce(i), voce(i + 1), "31/12/2030", voce(i + 2)});
            if (g->numeroRighe() != VOCI) throw std::runtime_error("the grid was not filled");
        });
    };
    griglia.descrizioneRiferimento = "a bare tree of 1000 rows, open, laid out and drawn";
    griglia.riferimento = [](const banco::Ambiente&, const std::string&) { alberoDiRiferimento(); };
    griglia.rapportoMassimo = 3;
    banco::aggiungi(griglia);
}
