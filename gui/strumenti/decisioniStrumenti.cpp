/*
 * Turns the instrument editor's size into rectangles, and converts records to grid rows and entry
 * fields to records, without touching a window. The layout functions ask a row placer for fixed
 * sizes in reading order, so the sequence of calls is the layout. Records and text share one cell
 * order, which righeRegistrazioni writes and vociDaRiga reads; registrazioneDaVoci makes a new
 * record from such entries or refuses them.
 */
#include "gui/strumenti/decisioniStrumenti.h"

#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "instruments/RegistrazioneStrumento.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/PosizionatoreRighe.h"

// The widths add up to 635, the width disposizionePannelloStrumento gives the grid; change them
// together.
const int larghezzeColonneRegistrazioni[5] = {85, 105, 85, 155, 205};

// Each product is truncated on its own, so the parts can end short of the whole: at height 610 the
// data area is 115 high, the sheet starts at 115 and is 494 high, ending at 609, and the panels
// start at 150 and are 454 high.
GeometriaEditorStrumento geometriaEditorStrumento(int larghezza, int altezza) {
    GeometriaEditorStrumento g;
    g.areaDati = {0, 0, larghezza, static_cast<int>(altezza * 0.19)};
    g.schede = {0, static_cast<int>((1 - 0.81) * altezza), larghezza, static_cast<int>(altezza * 0.81)};
    g.pannelli = {g.schede.x + 5, g.schede.y + 35, g.schede.larghezza - 10, g.schede.altezza - 40};
    return g;
}

DisposizioneAreaDatiStrumento disposizioneAreaDatiStrumento(int larghezza) {
    DisposizioneAreaDatiStrumento d;
    ui::PosizionatoreRighe p({0, 0, larghezza, 0}, 5);
    d.titolo = p.piazza(500, 30);
    p.nuovaRiga();
    d.etichettaNome = p.piazza(80, 20);
    d.casellaNome = p.piazza(540, 20);
    p.nuovaRiga();
    d.etichettaAcquisto = p.piazza(80, 20);
    d.casellaAcquisto = p.piazza(100, 20);
    d.etichettaUbicazione = p.piazza(80, 20);
    d.casellaUbicazione = p.piazza(160, 20);
    d.etichettaEliminazione = p.piazza(80, 20);
    d.casellaEliminazione = p.piazza(100, 20);
    return d;
}

DisposizionePannelloStrumento disposizionePannelloStrumento(int larghezza, bool taratura) {
    DisposizionePannelloStrumento d;
    ui::PosizionatoreRighe p({0, 0, larghezza, 0}, 5);
    // The placed rectangle is dropped: it only gives the row a height, so a blank row moves the
    // next one down by 25 pixels, 20 plus the gap.
    auto rigaVuota = [&p] {
        p.piazza(20, 20);
        p.nuovaRiga();
    };
    d.necessaria = p.piazza(400, 20);
    p.nuovaRiga();
    d.interna = p.piazza(165, 20);
    d.etichettaFrequenza = p.piazza(150, 20);
    d.casellaFrequenza = p.piazza(50, 20);
    if (taratura) {
        d.etichettaToleranza = p.piazza(150, 20);
        d.casellaToleranza = p.piazza(100, 20);
    }
    p.nuovaRiga();
    rigaVuota();
    d.etichettaData = p.piazza(80, 20);
    d.casellaData = p.piazza(100, 20);
    d.etichettaOperatore = p.piazza(80, 20);
    d.elencoOperatore = p.piazza(340, 20);
    d.elencoOperatore.altezza = 200;
    p.nuovaRiga();
    d.etichettaEsito = p.piazza(80, 20);
    d.elencoEsito = p.piazza(100, 20);
    d.elencoEsito.altezza = 50;
    d.etichettaNote = p.piazza(80, 20);
    d.casellaNote = p.piazza(340, 20);
    p.nuovaRiga();
    d.etichettaVerbale = p.piazza(80, 20);
    d.carica = p.piazza(100, 20);
    d.etichettaDocumento = p.piazza(425, 20);
    p.nuovaRiga();
    d.registra = p.piazza(150, 20);
    p.nuovaRiga();
    rigaVuota();
    d.griglia = p.piazza(635, 180);
    p.nuovaRiga();
    d.suggerimento = p.piazza(635, 20);
    return d;
}

std::vector<std::vector<std::string>> righeRegistrazioni(const Strumento::Registrazioni& registrazioni) {
    std::vector<std::vector<std::string>> righe;
    righe.reserve(registrazioni.size());
    for (const auto& r : registrazioni) {
        const std::string operatore = r->operatore != nullptr ? r->operatore->getNomeVisualizzato() : "";
        // vociDaRiga reads the cells by these positions and compares the result with this exact
        // "positivo", so both must change together.
        righe.push_back({dataInStringa(r->data, false, true), operatore, r->esito ? "positivo" : "negativo",
                         r->note, r->verbale});
    }
    return righe;
}

std::unique_ptr<RegistrazioneStrumento> registrazioneDaVoci(const VociRegistrazione& voci,
                                                            const ListaDipendenti* dipendenti) {
    // The result is a list index, so -1 is refused and 0 means positive. Empty notes are accepted.
    if (!eDataValida(voci.data) || voci.operatore.empty() || voci.esito < 0 || voci.verbale.empty())
        return nullptr;
    Dipendente* operatore = dipendenti != nullptr ? dipendenti->trovaPerNome(voci.operatore) : nullptr;
    if (operatore == nullptr) return nullptr;
    auto registrazione = std::make_unique<RegistrazioneStrumento>();
    registrazione->data = stringaInData(voci.data);
    registrazione->operatore = operatore;
    registrazione->esito = voci.esito == 0;
    registrazione->note = voci.note;
    registrazione->verbale = voci.verbale;
    return registrazione;
}

VociRegistrazione vociDaRiga(const std::vector<std::string>& celle) {
    VociRegistrazione voci;
    auto cella = [&celle](std::size_t i) { return i < celle.size() ? celle[i] : std::string(); };
    voci.data = cella(0);
    voci.operatore = cella(1);
    // A missing cell or any other text counts as negative, never as no choice (-1).
    voci.esito = cella(2) == "positivo" ? 0 : 1;
    voci.note = cella(3);
    voci.verbale = cella(4);
    return voci;
}

int voceOperatore(const std::vector<std::string>& voci, const std::string& testo) {
    // The counter stays one above the index because an unsigned value cannot go below zero.
    // Searching {"A", "B", "A"} for "A" gives 2.
    for (std::size_t i = voci.size(); i > 0; --i)
        if (voci[i - 1] == testo) return static_cast<int>(i - 1);
    return -1;
}

bool frequenzaAccettabile(const std::string& testo) {
    int valore = 0;
    // The number read is dropped; only whether the text could be read matters.
    return leggiNumeroCasella(testo, valore);
}
