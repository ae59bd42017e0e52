/*
 * Supplies the cover page with its contents and positions as plain values. The status list is a
 * table of columns and rows whose indices run through everything: the entry names, the check
 * results, the icon and label rectangles, and the cell found under the pointer. An entry added,
 * removed or moved must therefore change in the names and in the checks alike. Apart from that, it
 * words the question asked on leaving a job state and fits the hover panel into the cover's width.
 */
#include "gui/commesse/decisioniCopertina.h"

#include "core/gestoreLingua.h"
#include "jobs/Commessa.h"
#include "platform/ui/PosizionatoreRighe.h"

#include <algorithm>
#include <functional>

// ---------------------------------------------------------------- status list

const std::vector<std::string>& titoliColonneCopertina() {
    // One title per column of vociColonneCopertina. The layout counts its columns from the
    // entries, not from this list, so the two must have the same length.
    static const std::vector<std::string> titoli = {"REQUISITI", "PIANIFICAZIONE", "REGISTRAZIONI"};
    return titoli;
}

const std::vector<std::vector<std::string>>& vociColonneCopertina() {
    // Five, two and six entries. disponiCopertina makes one icon and one label for each, and
    // controlliCopertina has its checks in the same places.
    static const std::vector<std::vector<std::string>> voci = {
        {"dati di commessa", "norme coinvolte", "riesame requisiti", "offerta", "specifiche di componente"},
        {"piano di saldatura", "piano dei controlli"},
        {"giunti saldati", "CND", "materiali base", "prelavorazioni", "trattamenti post saldatura",
         "non conformita"}};
    return voci;
}

// Whatever is neither 0 nor 1, negative values included, is shown as a problem.
IconaCopertina iconaPerEsito(int esito) {
    if (esito == 0) return IconaCopertina::ok;
    if (esito == 1) return IconaCopertina::vuoto;
    return IconaCopertina::problema;
}

// Runs every check once and returns the results in the shape of the entry table, so result [c][r]
// belongs to entry [c][r].
std::vector<std::vector<EsitoVoceCopertina>> controlliCopertina(const Commessa& commessa) {
    // The NDT controls still owed, which two checks show, are worked out once.
    const int cndRichiesti = commessa.numeroControlliCNDRichiesti();
    using Controllo = std::function<int(std::string&)>;
    // Wraps a check of the job as a callable taking only the text. The member pointer is captured
    // by value because the parameter is gone once the wrapper returns; the job is captured by
    // reference, which is enough as the callables do not outlive this function.
    const auto di = [&commessa](int (Commessa::*controllo)(std::string&) const) {
        return Controllo([&commessa, controllo](std::string& testo) { return (commessa.*controllo)(testo); });
    };
    // Position alone ties a check to its entry: the third check of the last column answers for
    // "materiali base", the fourth for "prelavorazioni". The two lambdas stand where a check also
    // needs the shared NDT count.
    const std::vector<std::vector<Controllo>> controlli = {
        {di(&Commessa::controllaDatiCommessa), di(&Commessa::controllaNormeCoinvolte), di(&Commessa::controllaRiesame),
         di(&Commessa::controllaOfferta), di(&Commessa::controllaSpecificheComponente)},
        {di(&Commessa::controllaPianificazioneGiunti),
         [&](std::string& testo) { return commessa.controllaAltriCND(testo, cndRichiesti); }},
        {di(&Commessa::controllaGiuntiRegistrati),
         [&](std::string& testo) { return commessa.controllaControlliVTeCND(testo, cndRichiesti); },
         di(&Commessa::controllaPosizioniRegistrate), di(&Commessa::controllaRegistroPosizioni),
         di(&Commessa::controllaTrattamenti), di(&Commessa::controllaNC)}};
    std::vector<std::vector<EsitoVoceCopertina>> esiti(controlli.size());
    for (size_t c = 0; c < controlli.size(); ++c)
        for (const Controllo& controllo : controlli[c]) {
            EsitoVoceCopertina e;
            // The check returns the outcome and writes its words into e.testo, so the call must
            // come before the element is moved into the list.
            e.esito = controllo(e.testo);
            esiti[c].push_back(std::move(e));
        }
    return esiti;
}

// ---------------------------------------------------------------- state change

const std::vector<std::string>& chiaviStatiCommessa() {
    // The index is the state number; motivoRifiutoPerStato relies on this order to name states.
    static const std::vector<std::string> chiavi = {"STATO_PIANIF", "STATO_REGIS_LAV", "STATO_EMIS_DOC",
                                                    "STATO_ARCHIV"};
    return chiavi;
}

namespace {

// A problem text ends its last counted line with "," and a line break,
// which the question leaves out.
std::string senzaUltimiDue(const std::string& testo) {
    // The length test is needed because size() is unsigned and size() - 2 would wrap for shorter
    // texts. The last two characters go whatever they are: "2 x,\n" becomes "2 x".
    return testo.size() < 2 ? std::string() : testo.substr(0, testo.size() - 2);
}

}  // namespace

// The state being left picks the question; the chosen state matters only when leaving state 2. The
// two are not compared, so asking only on a real change is up to the caller.
std::optional<std::string> domandaCambioStato(const gestoreLingua& lingua, int lasciato, int scelto,
                                              const std::string& problemiPianificazione,
                                              const std::string& problemiRegistrazione) {
    const std::string sicuro = lingua.traduci("SICURO_PROS") + "?\n ";
    switch (lasciato) {
    case 0:
        return lingua.traduci("ABBANDONO_STATO_COMM_0") + "\n" + senzaUltimiDue(problemiPianificazione) + "\n" +
               sicuro;
    case 1:
        return lingua.traduci("ABBANDONO_STATO_COMM_1") + "\n" + senzaUltimiDue(problemiRegistrazione) + "\n" +
               sicuro;
    case 2:
        // Going on to the archive (3) gets one warning, any other destination the one about
        // printed documents losing validity.
        return lingua.traduci("ABBANDONO_STATO_COMM_2") + " " +
               lingua.traduci(scelto == 3 ? "ATENZ_ABBAND_NON_ULT_MODIF"
                                          : "ATENZ_ABBAND_EMISS_DOC_in_caso_ult_modifche_STAMPE_NON_VALIDE") +
               "\n" + sicuro;
    case 3:
        return lingua.traduci("ABBANDONO_STATO_COMM_3") + " \n" +
               lingua.traduci("ATENZ_ABBAND_ARCHIV_PERDITA_DATI_EMMESSI_CLIENTE") + " \n" + sicuro;
    // A state outside 0 to 3 has no question, which differs from an empty one.
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- layout

DisposizioneCopertina disponiCopertina(int larghezza, int altezza) {
    DisposizioneCopertina d;

    // The form takes the left half, rounded down: 500 for a width of 1001.
    ui::PosizionatoreRighe modulo({0, 0, static_cast<int>(larghezza * 0.5), altezza}, 5, 10);
    // Places a label, then its box, and ends the row. The order of the calls is the order from
    // left to right.
    const auto rigaEtichetta = [&](ui::Rettangolo& etichetta, ui::Rettangolo& casella, int w, int h) {
        etichetta = modulo.piazza(100, 20);
        casella = modulo.piazza(w, h);
        modulo.nuovaRiga();
    };
    rigaEtichetta(d.etichettaNome, d.testoNome, 370, 20);
    rigaEtichetta(d.etichettaCommittente, d.testoCommittente, 370, 20);
    rigaEtichetta(d.etichettaStato, d.sceltaStato, 200, 20);
    // The height is raised after placing, so the open list gets 200 while the rows below are still
    // spaced for 20.
    d.sceltaStato.altezza = 200;
    // Three cells share this row: 200 + 130 + 135 with two gaps of 5 make 475, the same as a label
    // and a 370 box (100 + 5 + 370).
    d.casellaUso1090 = modulo.piazza(200, 20);
    d.etichettaClasse = modulo.piazza(130, 20);
    d.sceltaClasse = modulo.piazza(135, 20);
    d.sceltaClasse.altezza = 200;
    modulo.nuovaRiga();
    rigaEtichetta(d.etichettaDataInizio, d.testoDataInizio, 200, 20);
    // Placed without ending the row, so that the actual end date follows on the same line; the
    // helper then closes it.
    d.etichettaDataFinePrevista = modulo.piazza(100, 20);
    d.testoDataFinePrevista = modulo.piazza(130, 20);
    rigaEtichetta(d.etichettaDataFineEffettiva, d.testoDataFineEffettiva, 130, 20);
    rigaEtichetta(d.etichettaLuogo, d.testoLuogo, 370, 60);
    rigaEtichetta(d.etichettaPenali, d.testoPenali, 370, 60);
    rigaEtichetta(d.etichettaNote, d.testoNote, 370, 60);

    // The status list takes the right 45 percent: with a width of 1001 it starts at 550 and is 450
    // wide, clear of the form's half.
    const int x0 = static_cast<int>((1 - 0.45) * larghezza);
    ui::PosizionatoreRighe stato({x0, 0, static_cast<int>(0.45 * larghezza), altezza}, 12, 3);
    const auto& voci = vociColonneCopertina();
    d.icone.resize(voci.size());
    d.etichette.resize(voci.size());
    for (size_t c = 0; c < voci.size(); ++c) {
        d.titoli.push_back(stato.piazza(250, 32));
        stato.nuovaRiga();
        for (size_t r = 0; r < voci[c].size(); ++r) {
            // An unused cell that indents the icons under their column title.
            stato.piazza(8, 32);
            d.icone[c].push_back(stato.piazza(32, 32));
            ui::Rettangolo etichetta = stato.piazza(250, 32);
            // Lowers the label by 8 against its icon after placing, which leaves the position of
            // the next row unchanged.
            etichetta.y += 8;
            d.etichette[c].push_back(etichetta);
            stato.nuovaRiga();
        }
    }
    return d;
}

// ---------------------------------------------------------------- hover panel

bool puntoSuIcona(const ui::Rettangolo& icona, ui::Punto p) {
    // The comparisons are strict, so the edges do not count: an icon at x = 100, 32 wide, answers
    // from 101 to 131. A point between two touching icons thus belongs to neither.
    return icona.x < p.x && p.x < icona.x + icona.larghezza && icona.y < p.y && p.y < icona.y + icona.altezza;
}

// Looks at the icons only, column by column, and the first hit wins. A point on no icon gives a
// default-made cell.
CellaCopertina trovaCella(const std::vector<std::vector<ui::Rettangolo>>& icone, ui::Punto p) {
    for (size_t c = 0; c < icone.size(); ++c)
        for (size_t r = 0; r < icone[c].size(); ++r)
            if (puntoSuIcona(icone[c][r], p)) return {static_cast<int>(c), static_cast<int>(r)};
    return {};
}

ui::Punto posizionePannelloStato(const ui::Rettangolo& icona) { return {icona.x + 20, icona.y + 20}; }

// The panel is the text plus 4 each way, shifted left when it would pass the cover's right edge:
// at x = 900 with a text 196 wide in a cover of 1000, w is 200 and x becomes 800. The outer max
// comes last, so a panel wider than the cover starts at 0 and shows the beginning of its text. The
// vertical position is taken as given.
ui::Rettangolo rettangoloPannelloStato(ui::Punto posizione, ui::Dimensione testo, int larghezza) {
    const int w = testo.larghezza + 4;
    return {std::max(0, std::min(posizione.x, larghezza - w)), posizione.y, w, testo.altezza + 4};
}
