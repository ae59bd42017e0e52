/*
 * Turns the state of a WPS into what its editor displays, and the user's choices back into changes
 * of the record, all in functions that open no window. The layout functions return rows of widget
 * numbers and sizes, and areeEditorWps returns the rectangles those rows go into. statoTecnica
 * only reads the record and builds the complete state of the technique page, while the applica
 * functions write to the record and leave the repainting to their caller. Joint types, forms and
 * positions are stored as codes and shown as list items, so both directions go through the same
 * tabelleSaldatura.
 */
#include "gui/procedure/decisioniWPS.h"

#include "core/gestoreLingua.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreFile.h"
#include "materials/AnagraficaMatBase.h"
#include "platform/os/Sistema.h"
#include "procedures/Controllo.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/reportGenerale.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"
#include "welding/tipiControllo.h"

namespace {

// The cast drops the fraction, so 175.5 becomes 175; two truncated parts can therefore add up to
// one pixel less than the whole.
int troncato(double valore) { return static_cast<int>(valore); }

// A closed box still shows its number; only casellaDiametro and casellaProcesso blank the text as
// well.
StatoCasella casellaNumero(float valore, bool abilitata = true) {
    return {realeInStringa(valore), abilitata};
}

// A diameter box of a side whose form list shows the plate: empty and
// closed; otherwise the value.
StatoCasella casellaDiametro(float valore, bool lamiera) {
    // Only the display is blanked here: the record may still hold a diameter, which shows again
    // once the form is no longer the plate.
    if (lamiera) return {"", false};
    return casellaNumero(valore);
}

// The text is hidden when no process asks for it, but it stays in the WPS and comes back if a pass
// needs it again.
StatoCasella casellaProcesso(const std::string& testo, bool richiesta) {
    if (!richiesta) return {"", false};
    return {testo, true};
}

}  // namespace

// ---------------------------------------------------------------- layout

TabellaRighe righeGenerale() {
    return {
        {{G_ETICHETTA_NOME, 100, 20},
         {G_NOME, 335, 20},
         {G_ETICHETTA_DATA_RILASCIO, 100, 20},
         {G_DATA_RILASCIO, 75, 20}},
        {{G_ETICHETTA_DISEGNO, 100, 20},
         {G_CARICA_DISEGNO, 75, 20},
         {G_VEDI_DISEGNO, 75, 20},
         {G_ETICHETTA_NUM_REVISIONE, 95, 20},
         {G_NUM_REVISIONE, 75, 20},
         {G_ETICHETTA_DATA_REVISIONE, 100, 20},
         {G_DATA_REVISIONE, 75, 20}},
        {{G_PRELIMINARE, 200, 20}, {G_WPQR_SUPPORTO, 440, 20}},
        {{nessunWidget, 200, 20}, {G_GRIGLIA_WPQR, 440, 60}},
    };
}

TabellaRighe righeTecnica() {
    const int lista = 200;
    // Empty cell that separates the two sides. The cells before it are sized so that side 2 starts
    // at the same x in each row: with 5 pixels between cells, 80+5+200, 80+5+175+5+20 and
    // 185+5+45+5+45 all give 285. The heading of side 1 is 330 wide for the same reason, being
    // 285+5+40. A changed width has to be balanced within its own row.
    const CellaRiga colonne{nessunWidget, 40, 20};
    return {
        {{T_ETICHETTA_TIPO_GIUNTO, 80, 20}, {T_TIPO_GIUNTO, 335, 20, lista}},
        {{T_ETICHETTA_DETTAGLIO, 80, 20},
         {T_DETTAGLIO, 200, 20, lista},
         colonne,
         {T_ETICHETTA_ANGOLO, 185, 20},
         {T_ANGOLO_MIN, 45, 20},
         {T_ANGOLO_MAX, 45, 20}},
        {{T_ETICHETTA_POSIZIONE, 80, 20}, {T_POSIZIONE, 335, 20, lista}},
        {{nessunWidget, 10, 20}},
        {{T_ETICHETTA_MAT_BASE, 330, 20}, {T_ETICHETTA_MAT_SALDATO, 280, 20}},
        {{T_ETICHETTA_FORMA1, 80, 20},
         {T_FORMA1, 200, 20, lista},
         colonne,
         {T_ETICHETTA_FORMA2, 80, 20},
         {T_FORMA2, 200, 20, lista}},
        {{T_ETICHETTA_MATERIALI1, 80, 20},
         {T_MATERIALI1, 175, 20},
         {T_PIU_MATERIALI1, 20, 20},
         colonne,
         {T_ETICHETTA_MATERIALI2, 80, 20},
         {T_MATERIALI2, 175, 20},
         {T_PIU_MATERIALI2, 20, 20}},
        {{T_ETICHETTA_SPESSORE1, 185, 20},
         {T_SPESSORE1_MIN, 45, 20},
         {T_SPESSORE1_MAX, 45, 20},
         colonne,
         {T_ETICHETTA_SPESSORE2, 185, 20},
         {T_SPESSORE2_MIN, 45, 20},
         {T_SPESSORE2_MAX, 45, 20}},
        {{T_ETICHETTA_DIAMETRO1, 185, 20},
         {T_DIAMETRO1_MIN, 45, 20},
         {T_DIAMETRO1_MAX, 45, 20},
         colonne,
         {T_ETICHETTA_DIAMETRO2, 185, 20},
         {T_DIAMETRO2_MIN, 45, 20},
         {T_DIAMETRO2_MAX, 45, 20}},
        {{nessunWidget, 10, 40}},
        {{T_ETICHETTA_PREPARAZIONE, 165, 20}, {T_PREPARAZIONE, 450, 20}},
        {{T_ETICHETTA_PORTATA_GAS, 100, 20},
         {T_PORTATA_GAS, 160, 20},
         {nessunWidget, 60, 20},
         {T_ETICHETTA_MODO_TRASFER, 120, 20},
         {T_MODO_TRASFER, 160, 20}},
        {{T_ETICHETTA_PRERISCALDO, 100, 20},
         {T_PRERISCALDO, 160, 20},
         {nessunWidget, 60, 20},
         {T_ETICHETTA_INTERPASS, 120, 20},
         {T_INTERPASS, 160, 20}},
        {{T_ETICHETTA_STICK_OUT, 100, 20},
         {T_STICK_OUT, 80, 20},
         {nessunWidget, 20, 20},
         {T_ETICHETTA_UGELLO, 100, 20},
         {T_UGELLO, 80, 20},
         {nessunWidget, 20, 20},
         {T_ETICHETTA_CORDONE, 100, 20},
         {T_CORDONE, 85, 20}},
    };
}

TabellaRighe righePassateWps() {
    TabellaRighe righe = {
        {{P_ETICHETTA_DESCRIZIONE, 100, 20}, {P_DESCRIZIONE, 555, 40}},
        {{P_ETICHETTA_SING_MULT, 100, 20}, {P_SING_MULT, 200, 20, 202}},
        {{nessunWidget, 10, 20}},
    };
    // The entry row numbers its widgets from P_RIGA, which is 4, so they follow the page's own
    // numbers 0 to 3 without overlapping them. The rows are moved out of the returned table, which
    // nobody else uses.
    for (RigaDisposizione& riga : righeRigaPassate(P_RIGA)) righe.push_back(std::move(riga));
    return righe;
}

TabellaRighe righePianiCND() {
    // Classes count from 1 and label 0 comes before them: the grid of class 2 is 1 + 4 * 1 + 3 =
    // 8, and that of class 4 is 16, the last number below N_NUMERO.
    auto classe = [](int c, PartePianoCND parte) { return widgetPianoCND(c, parte); };
    auto aggiunta = [&](int c) {
        return RigaDisposizione{{classe(c, N_TIPO), 150, 20, 200},
                                {classe(c, N_PERCENTUALE), 50, 20},
                                {classe(c, N_AGGIUNGI), 20, 20}};
    };
    // Joins the rows of two classes into one, side by side. Both rows arrive by value, so the left
    // one can be extended and returned. With 5 pixels between cells the entry row measures
    // 150+5+50+5+20 = 230, the width of the grid below it, which keeps the right-hand class
    // aligned in both rows.
    auto coppia = [](RigaDisposizione sinistra, RigaDisposizione destra) {
        sinistra.push_back({nessunWidget, 50, 20});
        sinistra.insert(sinistra.end(), destra.begin(), destra.end());
        return sinistra;
    };
    auto griglia = [&](int c) { return RigaDisposizione{{classe(c, N_GRIGLIA), 230, 100}}; };
    return {
        {{N_ETICHETTA, 500, 20}},
        coppia(aggiunta(1), aggiunta(2)),
        coppia(griglia(1), griglia(2)),
        {{nessunWidget, 50, 20}},
        coppia(aggiunta(3), aggiunta(4)),
        coppia(griglia(3), griglia(4)),
    };
}

AreeEditor areeEditorWps(int larghezza, int altezza) {
    // For a height of 600 the general area takes 150 and the tab sheet 450 from y 150; the pages
    // start at 185 and are 410 high, ending at 595, 5 above the bottom. At 601 the parts are still
    // 150 and 450, and one pixel row stays unused.
    const int quarto = troncato(0.25 * altezza);
    const int resto = troncato(0.75 * altezza);
    return {{0, 0, larghezza, quarto},
            {0, quarto, larghezza, resto},
            {5, quarto + 35, larghezza - 10, resto - 40}};
}

// ---------------------------------------------------------------- general area

std::string testoWpqrSupporto(const WPS& wps, const gestoreLingua& lingua) {
    std::string testo = lingua.traduci("WPQR_supporto") + ":  ";
    if (const WPQR* q = wps.getWpqr()) testo += q->getNome();
    return testo;
}

std::string disegnoDaAprire(const std::string& cartella, const std::string& disegno) {
    return allegatoDaAprire(cartella, disegno);
}

EsitoDisegno caricaDisegno(WPS& wps, const std::string& percorsoScelto, gestoreFile& file) {
    // Without a folder there is nowhere to copy to, so the outcome is settled before
    // caricaAllegato is called: no file chosen counts as cancelled, a chosen one as a failed copy.
    if (wps.cartella().empty()) return percorsoScelto.empty() ? EsitoDisegno::annullato : EsitoDisegno::copiaFallita;
    CaricamentoAllegato c;
    c.destinazione = wps.cartella();
    c.attuale = wps.getDisegno();
    c.cartelleAttuale = {wps.cartella()};
    // The test captures the WPS by reference, so this request must not outlive the call it is
    // built for.
    c.nomeOccupato = [&wps](const std::string& nome) { return wps.esisteFile(nome); };
    c.cartelle = wps.cartelle;
    std::string nuovo;
    const EsitoDisegno esito = caricaAllegato(c, percorsoScelto, file, nuovo);
    // The record takes the new name only after a successful load; with any other outcome it keeps
    // naming the drawing it had.
    if (esito == EsitoDisegno::caricato) wps.setDisegno(nuovo);
    return esito;
}

// ---------------------------------------------------------------- technique page

void applicaTipoGiunto(ParametriSaldatura& p, int voce, const tabelleSaldatura& tabelle) {
    // An item without a type code leaves the record untouched, penetration included.
    const std::string tipo = codiceVoceTipoGiunto(voce, tabelle);
    if (tipo.empty()) return;
    p.tipo = tipo;
    // The code was just stored, so these tests look at the new type: what belonged only to the old
    // one is dropped from the record, not merely hidden.
    if (tipo != tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta)) p.dettaglio.clear();
    if (tipo != tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione)) p.angoloBCW = {0.0f, 0.0f};
    // Each type takes two neighbouring items: 4 and 5 both stand for type 2, with full penetration
    // for 4 and not for 5.
    p.piena_pen = voce % 2 == 0;
}

void applicaForma(ParametriSaldatura& p, int lato, int voce, const tabelleSaldatura& tabelle) {
    // The range is checked before the table is read, and a side other than 1 or 2 is refused
    // rather than treated as side 2.
    if (voce < 0 || voce >= tabelle.forme.numero() || (lato != 1 && lato != 2)) return;
    (lato == 1 ? p.forma1 : p.forma2) = tabelle.forme.codice(voce);
    // Minimum and maximum are both cleared in the record itself, so going back to another form
    // does not bring the old diameters back.
    if (voce == TabellaForme::PosLamiera) (lato == 1 ? p.diametro1 : p.diametro2) = {0.0f, 0.0f};
}

std::string testoMaterialiLato(const std::vector<std::string>& ids, const AnagraficaMatBase* catalogo,
                               const gestoreLingua& lingua) {
    if (ids.empty()) return lingua.traduci("Nessun materiale selezionato");
    // Only the first id is looked up. The unknown text stands if the catalogue is null or lacks
    // that id, and the count is added all the same: three ids give the first description followed
    // by " +2".
    std::string testo = lingua.traduci("Materiale sconosciuto");
    if (catalogo) {
        const int i = catalogo->indiceDi(ids.front());
        if (i >= 0) testo = catalogo->descrizione(i);
    }
    if (ids.size() >= 2) testo += " +" + interoInStringa(static_cast<int>(ids.size()) - 1);
    return testo;
}

StatoTecnica statoTecnica(const WPS& wps, const tabelleSaldatura& tabelle,
                          const std::vector<std::string>& vociDettaglio,
                          const AnagraficaMatBase* catalogo, const gestoreLingua& lingua,
                          const SelezioniTecnica& attuali) {
    const ParametriSaldatura& p = wps.parametri;
    // A search that finds nothing gives -1; the list then keeps the item it already shows.
    auto oppure = [](int trovato, int attuale) { return trovato >= 0 ? trovato : attuale; };
    StatoTecnica s;
    s.forma1 = oppure(voceCodice(tabelle.forme.codici(), p.forma1), attuali.forma1);
    s.forma2 = oppure(voceCodice(tabelle.forme.codici(), p.forma2), attuali.forma2);
    s.tipoGiunto = oppure(voceTipoGiunto(p, tabelle), attuali.tipoGiunto);

    const bool testaTesta = p.tipo == tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta);
    s.dettaglioAbilitato = testaTesta;
    // No fallback here: with an unknown detail, or a type that has none, the list shows no
    // selection.
    s.dettaglio = testaTesta ? voceDettaglio(vociDettaglio, p.dettaglio) : -1;
    const bool diramazione = p.tipo == tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione);
    // The angles stay readable when their boxes are closed, unlike the diameters of a plate.
    s.angoloMin = casellaNumero(p.angoloBCW[0], diramazione);
    s.angoloMax = casellaNumero(p.angoloBCW[1], diramazione);

    s.materiali1 = testoMaterialiLato(wps.id_MB_mediatore_1, catalogo, lingua);
    s.materiali2 = testoMaterialiLato(wps.id_MB_mediatore_2, catalogo, lingua);
    s.posizione = oppure(voceCodice(tabelle.posizioni.codici(), p.posizione), attuali.posizione);

    // The test uses the item the list will show, not the record's code. If the code is unknown and
    // the list stays on the plate, the diameter boxes close too, so the page agrees with itself.
    const bool lamiera1 = s.forma1 == TabellaForme::PosLamiera;
    const bool lamiera2 = s.forma2 == TabellaForme::PosLamiera;
    s.spessore1Min = casellaNumero(p.spessore1[0]);
    s.spessore1Max = casellaNumero(p.spessore1[1]);
    s.diametro1Min = casellaDiametro(p.diametro1[0], lamiera1);
    s.diametro1Max = casellaDiametro(p.diametro1[1], lamiera1);
    s.spessore2Min = casellaNumero(p.spessore2[0]);
    s.spessore2Max = casellaNumero(p.spessore2[1]);
    s.diametro2Min = casellaDiametro(p.diametro2[0], lamiera2);
    s.diametro2Max = casellaDiametro(p.diametro2[1], lamiera2);

    s.modoTrasfer = casellaProcesso(wps.modoTrasfer, wps.richiedeModoTrasferimento());
    s.portataGas = casellaProcesso(wps.portataGas, wps.richiedePortataGas());
    s.diametroUgello = casellaProcesso(wps.diametroUgello, wps.richiedeDiametroUgello());
    s.stickOut = casellaProcesso(wps.stickOut, wps.richiedeStickOut());
    s.preparazioni = wps.preparazioni;
    s.cordone = wps.cordone;
    s.preriscaldo = wps.preriscaldo;
    s.interpass = wps.interpass;
    return s;
}

std::vector<RigaMateriale> righeMateriali(const AnagraficaMatBase* catalogo,
                                          const std::vector<std::string>& ids) {
    std::vector<RigaMateriale> righe;
    // Without a catalogue there are no rows, even if the side holds ids; an id the catalogue lacks
    // gets no row either.
    if (!catalogo) return righe;
    righe.reserve(static_cast<std::size_t>(catalogo->numeroMateriali()));
    for (int i = 0; i < catalogo->numeroMateriali(); ++i) {
        const std::string id = catalogo->getId(i);
        righe.push_back({id, catalogo->descrizione(i), contieneStringa(id, ids)});
    }
    return righe;
}

void applicaMateriali(WPS& wps, int lato, const std::vector<std::string>& idRighe,
                      const std::vector<bool>& spunte) {
    // Ids and ticks are paired by position, and the shorter list ends the loop; rows beyond it
    // change nothing.
    for (std::size_t i = 0; i < idRighe.size() && i < spunte.size(); ++i) {
        if (spunte[i])
            wps.aggiungiMaterialeBase(lato, idRighe[i]);
        else
            wps.rimuoviMaterialeBase(lato, idRighe[i]);
    }
}

// ---------------------------------------------------------------- NDT plan page

std::vector<std::vector<std::string>> righePianoCND(const std::vector<std::unique_ptr<Controllo>>& piano) {
    std::vector<std::vector<std::string>> righe;
    // Rows keep the order of the plan, so a grid row and its control share the same index. Each
    // pointer is followed without a test, so the plan must hold no null entry.
    for (const auto& c : piano) righe.push_back({c->getNomeTipo(), interoInStringa(c->percentuale)});
    return righe;
}

std::vector<std::string> vociTipoControllo() {
    std::vector<std::string> voci;
    for (int tipo = 0; tipo < TIPI_CONTROLLO; ++tipo) voci.push_back(nomeTipoControllo(tipo));
    return voci;
}

// ---------------------------------------------------------------- questions, report

Domanda domandaEliminaControllo(const gestoreLingua& lingua) {
    return {lingua.traduci("Conferma eliminazione"),
            lingua.traduci("CANC_CONTROLLO") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS")};
}

std::string percorsoReportWps(const WPS& wps, const reportGenerale& report) {
    return report.percorsoReport(reportGenerale::tipoReportWPS(wps), wps.cartella());
}
