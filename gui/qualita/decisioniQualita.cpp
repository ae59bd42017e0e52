/*
 * Turns NC and action data into what the quality windows show, as plain strings, flags and
 * rectangles, without touching a widget. Nothing is remembered between calls, so a caller passes
 * the present data in and asks again after a change. For a planned date the steps build on each
 * other: the history gives the current date, the date gives the box's text, and typed text is
 * judged against that text. The two editor layouts feed their cells to a row placer in reading
 * order, so each placement moves those that follow.
 */
#include "gui/qualita/decisioniQualita.h"

#include "core/gestoreLingua.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/decisioniRegistri.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"

#include <algorithm>

// A row's third field is the index of its parent row. Two years with 2 and 1 records give the
// values -1, -2, 0, 1, -3, 2 and the parents -1, 0, 1, 1, 0, 4. Records are the only rows with a
// value of 0 or more.
std::vector<RigaAlbero> righeAnni(const std::string& radice, const std::string& parolaAnno,
                                  const std::vector<AnnoRegistro>& anni) {
    std::vector<RigaAlbero> righe;
    righe.push_back({radice, -1, -1});
    int progressivo = 0;
    for (std::size_t j = 0; j < anni.size(); ++j) {
        // Taken before the push, so it is the index the year's own row is about to get.
        const int rigaAnno = static_cast<int>(righe.size());
        righe.push_back({parolaAnno + " " + anni[j].anno, -2 - static_cast<int>(j), 0});
        for (const std::string& numero : anni[j].numeri) righe.push_back({numero, progressivo++, rigaAnno});
    }
    return righe;
}

StatoPulsantiNC statoPulsantiNC(bool conNC, bool conCommessa) {
    StatoPulsantiNC s;
    // home and aggiungi keep the defaults of the struct.
    s.salva = s.elimina = s.aggiungiAzione = conNC;
    // Without a current NC the button stays off, whatever conCommessa says.
    s.tornaCommessa = conNC && conCommessa;
    return s;
}

StatoPulsantiAzione statoPulsantiAzione(bool conAzione, bool conNC) {
    StatoPulsantiAzione s;
    // salva is left at its default, so unlike in the NC toolbar it stays on with no current
    // record.
    s.elimina = conAzione;
    s.tornaNC = conAzione && conNC;
    return s;
}

// The position is the type number: entries 4 and 5 must stay the supplier types. The extern
// declaration in the header gives this const array external linkage.
const char* const chiaviTipiNC[7] = {"TIPO_NC_prodotto_reclamo",   "TIPO_NC_servizio_reclamo",
                                     "TIPO_NC_prodotto_interno",   "TIPO_NC_servizio_interno",
                                     "TIPO_NC_prodotto_fornitore", "TIPO_NC_servizio_fornitore",
                                     "TIPO_NC_sistema"};

const char* const chiaviCauseNC[5] = {"interna-progettazione", "interna-produzione", "interna-amministrazione",
                                      "esterna-commitenti", "esterna-professionisti/enti"};

std::vector<std::string> vociCause(int tipo, const std::vector<std::string>& fornitori,
                                   const gestoreLingua& lingua) {
    // Supplier names go out as they are; only the fixed causes pass through the translation.
    if (NC::tipoFornitore(tipo)) return fornitori;
    std::vector<std::string> voci;
    for (const char* chiave : chiaviCauseNC) voci.push_back(lingua.traduci(chiave));
    return voci;
}

// From type 0 to 3 or from 4 to 5 the cause stays; from 3 to 4 or back it goes.
bool causaDaAzzerare(int tipoPrima, int tipoDopo) {
    return NC::tipoFornitore(tipoPrima) != NC::tipoFornitore(tipoDopo);
}

std::time_t dataPianificata(const StoricoRipianificazione& storico) {
    // An empty history is caught first, so dataCorrente is asked only when there is an entry.
    return storico.numeroVoci() == 0 ? -1 : storico.dataCorrente();
}

std::string testoDataPianificata(const StoricoRipianificazione& storico) {
    return testoCasellaData(dataPianificata(storico));
}

EsitoDataPianificata esitoDataPianificata(const StoricoRipianificazione& storico, const std::string& testo) {
    // The count matters for an empty history, whose text is "" too: a box left empty there is
    // NUOVA, not INVARIATA. Once the last entry has cleared the date, an empty box is INVARIATA.
    // The comparison is of text, not of dates.
    if (storico.numeroVoci() > 0 && testo == testoDataPianificata(storico)) return EsitoDataPianificata::INVARIATA;
    return dataAccettabile(testo) ? EsitoDataPianificata::NUOVA : EsitoDataPianificata::RIFIUTATA;
}

std::vector<std::vector<std::string>> righeStorico(const StoricoRipianificazione& storico) {
    std::vector<std::vector<std::string>> righe;
    // The three arrays run in parallel: index i must be the same entry in each.
    for (std::size_t i = 0; i < storico.numeroVoci(); ++i)
        righe.push_back({testoCasellaData(storico.dataRegistrazione[i]), testoCasellaData(storico.dataInserita[i]),
                         storico.nota[i]});
    return righe;
}

std::vector<std::string> righeDipendenti(const ListaDipendenti* coinvolti) {
    std::vector<std::string> righe;
    if (coinvolti == nullptr) return righe;
    for (int i = 0; i < static_cast<int>(coinvolti->getNumero()); ++i) {
        const Dipendente* d = coinvolti->getDipendente(i);
        // A missing employee still takes a row, so row i stays employee i of the list.
        righe.push_back(d != nullptr ? d->getNomeVisualizzato() : "");
    }
    return righe;
}

// Skipped employees leave no gap, so an index into the result is not an index into `tutti`. With
// no `coinvolti` every live employee is offered.
std::vector<std::string> dipendentiDaAggiungere(const ListaDipendenti* tutti, const ListaDipendenti* coinvolti) {
    std::vector<std::string> nomi;
    if (tutti == nullptr) return nomi;
    std::vector<const Dipendente*> presi;
    if (coinvolti != nullptr)
        for (int i = 0; i < static_cast<int>(coinvolti->getNumero()); ++i) presi.push_back(coinvolti->getDipendente(i));
    for (int i = 0; i < static_cast<int>(tutti->getNumero()); ++i) {
        const Dipendente* d = tutti->getDipendente(i);
        // Pointers are compared, so a namesake of someone involved is still offered. Null entries
        // in `presi` never match, as d is tested first.
        if (d != nullptr && std::find(presi.begin(), presi.end(), d) == presi.end())
            nomi.push_back(d->getNomeVisualizzato());
    }
    return nomi;
}

// ---------------------------------------------------------------- layouts

namespace {

// A cell placed with one height and drawn with another.
ui::Rettangolo alto(ui::Rettangolo r, int altezza) {
    // The rectangle is a copy: the placer has already counted the cell at its placed height, so
    // the rows below do not move.
    r.altezza = altezza;
    return r;
}

}  // namespace

// A row is as high as its tallest cell: the one at y 155 holds boxes 80 high, so the next starts
// at 155 + 80 + 5 = 240. Placements whose result is dropped are spacers.
DisposizioneNC disposizioneNC(int larghezza) {
    DisposizioneNC d;
    ui::PosizionatoreRighe p({0, 0, larghezza, 0}, 5);
    d.titolo = p.piazza(500, 20);
    p.nuovaRiga();
    d.etiNumero = p.piazza(100, 20);
    d.txtNumero = p.piazza(200, 20);
    d.etiDataApertura = p.piazza(100, 20);
    d.txtDataApertura = p.piazza(200, 20);
    p.nuovaRiga();
    d.etiTipo = p.piazza(100, 20);
    d.cmbTipo = alto(p.piazza(200, 20), 200);
    d.etiCausa = p.piazza(100, 20);
    d.cmbCausa = alto(p.piazza(200, 20), 200);
    p.nuovaRiga();
    // Counted as 20 but drawn 60 high, from y 80 to 140, so the frame encloses the row at 105.
    d.gruppoCommessa = alto(p.piazza(650, 20), 60);
    p.nuovaRiga();
    // Spacer 10, gap 5 and label 85 add up to the 100 of an unindented label, which keeps the
    // fields in one column.
    p.piazza(10, 10);
    d.etiAnnoCommessa = p.piazza(85, 20);
    d.cmbAnnoCommessa = alto(p.piazza(200, 20), 200);
    d.etiNumeroCommessa = p.piazza(100, 20);
    d.cmbNumeroCommessa = alto(p.piazza(200, 20), 200);
    p.nuovaRiga();
    p.piazza(100, 20);
    p.nuovaRiga();
    d.etiDescrizione = p.piazza(100, 20);
    d.rtfDescrizione = p.piazza(200, 80);
    d.etiAnalisi = p.piazza(100, 20);
    d.rtfAnalisi = p.piazza(200, 80);
    p.nuovaRiga();
    // Drawn from y 240 to 385, round the three rows at 265, 290 and 355.
    d.gruppoRisoluzione = alto(p.piazza(650, 20), 145);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiQuando = p.piazza(85, 20);
    d.txtQuando = p.piazza(100, 20);
    d.btnStorico = p.piazza(95, 20);
    // Brings the employee list to x 350, where the employee grid starts in the next row; 245 + 5 +
    // 20 matches the grid's 270.
    p.piazza(30, 20);
    d.cmbDipendenti = alto(p.piazza(245, 20), 200);
    d.btnAggiungiDipendente = p.piazza(20, 20);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiCosa = p.piazza(85, 20);
    d.rtfCosa = p.piazza(200, 60);
    p.piazza(30, 20);
    d.grigliaDipendenti = alto(p.piazza(270, 20), 60);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiChiusura = p.piazza(85, 20);
    d.rtfChiusura = p.piazza(510, 20);
    p.nuovaRiga();
    // A blank row that carries the signature row past the frame's lower edge.
    p.piazza(10, 20);
    p.nuovaRiga();
    d.etiFirma = p.piazza(100, 25);
    d.cmbFirma = alto(p.piazza(200, 20), 200);
    d.etiDataRisoluzione = p.piazza(100, 20);
    d.txtDataRisoluzione = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(100, 20);
    p.nuovaRiga();
    d.etiAzioni = p.piazza(200, 20);
    p.nuovaRiga();
    d.grigliaAzioni = p.piazza(400, 60);
    return d;
}

// The same placing rules as in disposizioneNC, with a second framed group for the effectiveness
// check at the bottom.
DisposizioneAzione disposizioneAzione(int larghezza) {
    DisposizioneAzione d;
    ui::PosizionatoreRighe p({0, 0, larghezza, 0}, 5);
    d.titolo = p.piazza(500, 20);
    p.nuovaRiga();
    d.etiNumero = p.piazza(100, 20);
    d.txtNumero = p.piazza(200, 20);
    d.etiDataApertura = p.piazza(100, 20);
    d.txtDataApertura = p.piazza(200, 20);
    p.nuovaRiga();
    d.etiTipo = p.piazza(100, 20);
    d.cmbTipo = alto(p.piazza(200, 20), 200);
    p.nuovaRiga();
    d.gruppoNC = alto(p.piazza(650, 20), 60);
    p.nuovaRiga();
    p.piazza(10, 10);
    d.etiAnnoNC = p.piazza(85, 20);
    d.cmbAnnoNC = alto(p.piazza(200, 20), 200);
    d.etiNumeroNC = p.piazza(100, 20);
    d.cmbNumeroNC = alto(p.piazza(200, 20), 200);
    p.nuovaRiga();
    p.piazza(200, 20);
    p.nuovaRiga();
    d.etiDescrizione = p.piazza(100, 20);
    d.rtfDescrizione = p.piazza(200, 60);
    d.etiAnalisi = p.piazza(100, 20);
    d.rtfAnalisi = p.piazza(200, 60);
    p.nuovaRiga();
    // Spans y 220 to 365; the blank row further down puts the signature row at 385, clear of it.
    d.gruppoRisoluzione = alto(p.piazza(650, 20), 145);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiQuandoRisoluzione = p.piazza(85, 20);
    d.txtQuandoRisoluzione = p.piazza(100, 20);
    d.btnStoricoRisoluzione = p.piazza(95, 20);
    p.piazza(30, 20);
    d.cmbDipendenti = alto(p.piazza(245, 20), 200);
    d.btnAggiungiDipendente = p.piazza(20, 20);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiCosaRisoluzione = p.piazza(85, 20);
    d.rtfCosaRisoluzione = p.piazza(200, 60);
    p.piazza(30, 20);
    d.grigliaDipendenti = alto(p.piazza(270, 20), 60);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiChiusura = p.piazza(85, 20);
    d.rtfChiusura = p.piazza(510, 20);
    p.nuovaRiga();
    p.piazza(10, 20);
    p.nuovaRiga();
    // The 25 of this label sets the row's height, so the next row starts at 415, not 410.
    d.etiFirma = p.piazza(100, 25);
    d.cmbFirma = alto(p.piazza(200, 20), 200);
    d.etiDataChiusura = p.piazza(100, 20);
    d.txtDataChiusura = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(20, 10);
    p.nuovaRiga();
    // Drawn from y 430 to 550, round the rows at 455 and 480, the second of which ends at 540.
    d.gruppoEfficacia = alto(p.piazza(650, 20), 120);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiQuandoEfficacia = p.piazza(85, 20);
    d.txtQuandoEfficacia = p.piazza(100, 20);
    d.btnStoricoEfficacia = p.piazza(95, 20);
    p.piazza(30, 20);
    d.chkEsito = p.piazza(285, 20);
    p.nuovaRiga();
    p.piazza(10, 20);
    d.etiCosaEfficacia = p.piazza(85, 20);
    d.rtfCosaEfficacia = p.piazza(200, 60);
    p.piazza(30, 20);
    // Label 65, gap 5 and box 200 again make 270, starting at x 350 under the check box.
    d.etiNote = p.piazza(65, 20);
    d.rtfNote = p.piazza(200, 60);
    return d;
}
