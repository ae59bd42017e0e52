/*
 * Reads a WPQR into the state its editor shows, and writes list choices and chosen files back into
 * it. statoWpqr gathers the record, the welding tables and the material catalogue into one
 * StatoWpqr without changing the record. The applica functions go the other way: each writes one
 * choice and, for joint type and form, clears the values that choice rules out, so the state has
 * to be read again before the boxes agree with the record. The two load functions describe source
 * and destination to caricaAllegato and store the new name only when it succeeds. The layout
 * functions just return tables and rectangles.
 */
#include "gui/procedure/decisioniWPQR.h"

#include "core/utilitaNumeri.h"
#include "files/gestoreFile.h"
#include "materials/AnagraficaMatBase.h"
#include "procedures/WPQR.h"
#include "reports/reportGenerale.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

namespace {

// A percentage of a pixel size, rounded down.
int percento(int valore, int percentuale) { return valore * percentuale / 100; }

StatoCasella casellaNumero(float valore, bool abilitata = true) { return {realeInStringa(valore), abilitata}; }

// The diameter box of a side whose form list shows the plate: empty and
// closed; otherwise the value.
StatoCasella casellaDiametro(float valore, bool lamiera) {
    // A plate has no diameter, so the box shows nothing rather than a 0 that could pass for a
    // value.
    if (lamiera) return {"", false};
    return casellaNumero(valore);
}

// Keeps a list's present choice when the record's value matches no item: oppure(-1, 3) gives 3,
// while oppure(0, 3) gives 0, because 0 is a real item.
int oppure(int trovato, int attuale) { return trovato >= 0 ? trovato : attuale; }

// A missing catalogue gives -1, which oppure then turns into the present choice.
int voceMateriale(const AnagraficaMatBase* catalogo, const std::string& id) {
    return catalogo ? catalogo->indiceDi(id) : -1;
}

}  // namespace

// ---------------------------------------------------------------- layout

TabellaRighe righeGeneraleWpqr() {
    // The first two rows have four cells each and both add up to 610 (100 + 335 + 100 + 75 and 100
    // + 75 + 75 + 360), so their right edges line up. Width given to one cell must be taken from
    // another in its row.
    return {
        {{QG_ETICHETTA_NOME, 100, 20},
         {QG_NOME, 335, 20},
         {QG_ETICHETTA_DATA_RILASCIO, 100, 20},
         {QG_DATA_RILASCIO, 75, 20}},
        {{QG_ETICHETTA_CERTIFICATO, 100, 20},
         {QG_CARICA_CERTIFICATO, 75, 20},
         {QG_VEDI_CERTIFICATO, 75, 20},
         {QG_CERTIFICATO, 360, 20}},
        {{QG_ETICHETTA_DISEGNO, 100, 20}, {QG_CARICA_DISEGNO, 75, 20}, {QG_VEDI_DISEGNO, 75, 20}},
    };
}

TabellaRighe righeTecnicaWpqr() {
    const int lista = 200;
    const int materiali = 300;
    // The gap between the left and right halves. The right half starts after 80 + 200 + 40 = 320
    // in three cells; the thickness and diameter rows reach the same 320 with 80 + 45 + 195, and
    // the gas and preheating rows with 100 + 160 + 60. A change to one of these sums shifts its
    // row against the others.
    const CellaRiga colonne{nessunWidget, 40, 20};
    return {
        {{QT_ETICHETTA_TIPO_GIUNTO, 80, 20},
         {QT_TIPO_GIUNTO, 200, 20, lista},
         colonne,
         {QT_ETICHETTA_ANGOLO, 100, 20},
         {QT_ANGOLO, 180, 20}},
        {{QT_ETICHETTA_DETTAGLIO, 80, 20},
         {QT_DETTAGLIO, 200, 20, lista},
         colonne,
         {QT_ETICHETTA_GOLA, 100, 20},
         {QT_GOLA, 180, 20}},
        {{QT_ETICHETTA_POSIZIONE, 80, 20}, {QT_POSIZIONE, 270, 20, lista}, {QT_TUTTE_POSIZIONI, 255, 20}},
        {{nessunWidget, 10, 20}, {QT_ETICHETTA_MAT_BASE, 330, 20}, {QT_ETICHETTA_MAT_SALDATO, 280, 20}},
        {{QT_ETICHETTA_FORMA1, 80, 20},
         {QT_FORMA1, 200, 20, lista},
         colonne,
         {QT_ETICHETTA_FORMA2, 80, 20},
         {QT_FORMA2, 200, 20, lista}},
        {{QT_ETICHETTA_MATERIALE1, 80, 20},
         {QT_MATERIALE1, 200, 20, materiali},
         colonne,
         {QT_ETICHETTA_MATERIALE2, 80, 20},
         {QT_MATERIALE2, 200, 20, materiali}},
        {{QT_ETICHETTA_SPESSORE1, 80, 20},
         {QT_SPESSORE1, 45, 20},
         {nessunWidget, 195, 20},
         {QT_ETICHETTA_SPESSORE2, 80, 20},
         {QT_SPESSORE2, 45, 20}},
        {{QT_ETICHETTA_DIAMETRO1, 80, 20},
         {QT_DIAMETRO1, 45, 20},
         {nessunWidget, 195, 20},
         {QT_ETICHETTA_DIAMETRO2, 80, 20},
         {QT_DIAMETRO2, 45, 20}},
        {{nessunWidget, 30, 20}, {QT_ETICHETTA_PREPARAZIONE, 165, 20}, {QT_PREPARAZIONE, 450, 20}},
        {{QT_ETICHETTA_PORTATA_GAS, 100, 20},
         {QT_PORTATA_GAS, 160, 20},
         {nessunWidget, 60, 20},
         {QT_ETICHETTA_MODO_TRASFER, 120, 20},
         {QT_MODO_TRASFER, 160, 20}},
        {{QT_ETICHETTA_PRERISCALDO, 100, 20},
         {QT_PRERISCALDO, 160, 20},
         {nessunWidget, 60, 20},
         {QT_ETICHETTA_INTERPASS, 120, 20},
         {QT_INTERPASS, 160, 20}},
        {{QT_ETICHETTA_STICK_OUT, 100, 20},
         {QT_STICK_OUT, 80, 20},
         {nessunWidget, 20, 20},
         {QT_ETICHETTA_UGELLO, 100, 20},
         {QT_UGELLO, 80, 20},
         {nessunWidget, 20, 20},
         {QT_ETICHETTA_CORDONE, 100, 20},
         {QT_CORDONE, 85, 20}},
    };
}

TabellaRighe righePassateWpqr() {
    TabellaRighe righe = {
        {{QP_ETICHETTA_SING_MULT, 100, 20}, {QP_SING_MULT, 200, 20, 202}},
        {{nessunWidget, 10, 20}},
    };
    // The returned table lives until the loop ends and nobody else uses it, so its rows can be
    // moved out. Their widgets are numbered from QP_RIGA on, after the page's own.
    for (RigaDisposizione& riga : righeRigaPassate(QP_RIGA)) righe.push_back(std::move(riga));
    return righe;
}

// For 1000 by 700 the general area is 126 high, the tab sheet starts at 140 and is 560 high, and
// the pages start at 175, 990 wide and 520 high. The pages thus lie 35 below the top of the sheet
// and 5 inside its other edges. Each percentage is rounded down on its own, so the sheet can end a
// pixel short: a height of 703 gives 140 + 562 = 702.
AreeEditor areeEditorWpqr(int larghezza, int altezza) {
    const int schedeY = percento(altezza, 20);
    const int schedeAltezza = percento(altezza, 80);
    return {{0, 0, larghezza, percento(altezza, 18)},
            {0, schedeY, larghezza, schedeAltezza},
            {5, schedeY + 35, larghezza - 10, schedeAltezza - 40}};
}

// ---------------------------------------------------------------- fill

StatoWpqr statoWpqr(const WPQR& q, const tabelleSaldatura& tabelle, const std::vector<std::string>& vociDettaglio,
                    const AnagraficaMatBase* catalogo, const SelezioniWpqr& attuali) {
    // The parameters are used without a test, so the record must already have them.
    const ParametriSaldatura& p = *q.parametri;
    StatoWpqr s;
    s.nome = q.getNome();
    s.dataRilascio = testoCasellaData(q.getDataRilascio());
    s.certificato = q.getFile();
    // Both view buttons go by the stored name alone; the file itself is not looked for here.
    s.vediDisegno = !q.getDisegno().empty();
    s.vediCertificato = !q.getFile().empty();

    // Forms, joint type, materials and position fall back on `attuali`, so a code the tables do
    // not know leaves the list where it stands instead of clearing it.
    s.forma1 = oppure(voceCodice(tabelle.forme.codici(), p.forma1), attuali.forma1);
    s.forma2 = oppure(voceCodice(tabelle.forme.codici(), p.forma2), attuali.forma2);
    s.tipoGiunto = oppure(voceTipoGiunto(p, tabelle), attuali.tipoGiunto);
    s.materiale1 = oppure(voceMateriale(catalogo, q.id_MB_mediatore_1), attuali.materiale1);
    s.materiale2 = oppure(voceMateriale(catalogo, q.id_MB_mediatore_2), attuali.materiale2);

    // A butt weld is given its weld detail and no throat; any other type
    // the reverse.
    const bool testaTesta = p.tipo == tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta);
    s.dettaglioAbilitato = testaTesta;
    // The detail has no such fallback: a butt weld without a known detail, like any other joint
    // type, shows no selection.
    s.dettaglio = testaTesta ? voceDettaglio(vociDettaglio, p.dettaglio) : -1;
    s.gola = casellaNumero(p.spessoreGola[0], !testaTesta);
    const bool diramazione = p.tipo == tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione);
    // The angle is shown for every joint type, but the box opens only for the PosDiramazione type.
    s.angolo = casellaNumero(p.angoloBCW[0], diramazione);
    s.posizione = oppure(voceCodice(tabelle.posizioni.codici(), p.posizione), attuali.posizione);
    s.tutteLePosizioni = q.perTuttePosizioni;

    // The plate is decided by the list as it shows now.
    s.spessore1 = casellaNumero(p.spessore1[0]);
    // Reads s.forma1, not p.forma1, so the forms must be filled in before this. If the record's
    // form is unknown and the list still stands on the plate, the box is empty and closed even
    // when the record holds a diameter.
    s.diametro1 = casellaDiametro(p.diametro1[0], s.forma1 == TabellaForme::PosLamiera);
    s.spessore2 = casellaNumero(p.spessore2[0]);
    s.diametro2 = casellaDiametro(p.diametro2[0], s.forma2 == TabellaForme::PosLamiera);

    s.preparazioni = q.preparazioni;
    s.diametroUgello = q.diametroUgello;
    s.cordone = q.cordone;
    s.stickOut = q.stickOut;
    s.modoTrasfer = q.modoTrasfer;
    s.preriscaldo = q.preriscaldo;
    s.interpass = q.interpass;
    s.portataGas = q.portataGas;
    s.singolaMultipla = voceSingolaMultipla(q.singolaMultipla);
    return s;
}

// ---------------------------------------------------------------- joint and technique page

void applicaTipoGiuntoWpqr(ParametriSaldatura& p, int voce, const tabelleSaldatura& tabelle) {
    // An item outside the list, such as -1 for no choice, gives an empty code and leaves the
    // parameters untouched.
    const std::string tipo = codiceVoceTipoGiunto(voce, tabelle);
    if (tipo.empty()) return;
    p.tipo = tipo;
    // Only the value that belongs to the new type survives. Item 3 is entry 1 of the table with
    // partial penetration: the detail is cleared, the throat kept, the angle set to 0 and
    // piena_pen becomes false, as 3 is odd. A butt weld loses both throat and angle.
    if (tipo == tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosTestaTesta))
        p.spessoreGola[0] = 0.0f;
    else
        p.dettaglio.clear();
    if (tipo != tabelle.tipiGiunto.codice(TabellaTipiGiunto::PosDiramazione)) p.angoloBCW[0] = 0.0f;
    p.piena_pen = voce % 2 == 0;
}

// The item number is used as the table index, so the list must hold every form in table order, as
// vociForma builds it.
void applicaFormaWpqr(ParametriSaldatura& p, int lato, int voce, const tabelleSaldatura& tabelle) {
    if (voce < 0 || voce >= tabelle.forme.numero() || (lato != 1 && lato != 2)) return;
    (lato == 1 ? p.forma1 : p.forma2) = tabelle.forme.codice(voce);
    // Matches the empty, closed box statoWpqr gives a plate. The old diameter is gone: choosing
    // another form afterwards does not bring it back.
    if (voce == TabellaForme::PosLamiera) (lato == 1 ? p.diametro1 : p.diametro2)[0] = 0.0f;
}

// Item i is catalogue entry i, which lets applicaMaterialeBaseWpqr take the item number as an
// index and tell apart materials with equal descriptions.
std::vector<std::string> vociMaterialeBase(const AnagraficaMatBase* catalogo) {
    std::vector<std::string> voci;
    if (!catalogo) return voci;
    voci.reserve(static_cast<std::size_t>(catalogo->numeroMateriali()));
    for (int i = 0; i < catalogo->numeroMateriali(); ++i) voci.push_back(catalogo->descrizione(i));
    return voci;
}

// Writes the Id and the material type of the same entry together, so that the two cannot disagree.
// On false nothing has been changed.
bool applicaMaterialeBaseWpqr(WPQR& q, int lato, int voce, const AnagraficaMatBase* catalogo) {
    if (!catalogo || voce < 0 || voce >= catalogo->numeroMateriali() || (lato != 1 && lato != 2)) return false;
    (lato == 1 ? q.id_MB_mediatore_1 : q.id_MB_mediatore_2) = catalogo->getId(voce);
    (lato == 1 ? q.parametri->tipoMateriale1 : q.parametri->tipoMateriale2) =
        catalogo->getRelazioneCodice287(voce);
    return true;
}

// ---------------------------------------------------------------- passes page

int voceSingolaMultipla(const std::string& singolaMultipla) {
    // Any other text, the empty one included, selects nothing.
    if (singolaMultipla == "sl") return 0;
    if (singolaMultipla == "ml") return 1;
    return -1;
}

// Every item but 0 gives "ml", and so does -1, so call it only when an item is chosen.
std::string codiceSingolaMultipla(int voce) { return voce == 0 ? "sl" : "ml"; }

// ---------------------------------------------------------------- attachments

EsitoAllegato caricaCertificato(WPQR& q, const std::string& percorsoScelto, gestoreFile& file) {
    if (percorsoScelto.empty()) return EsitoAllegato::annullato;
    CaricamentoAllegato c;
    // A new certificate waits in the staging folder, not in the record's own.
    c.destinazione = q.cartellaTmp();
    c.attuale = q.getFile();
    // The record's folder is searched first: a certificate found there is set aside, while one
    // found only in the staging folder was never saved and is removed.
    c.cartelleAttuale = {q.cartella(), q.cartellaTmp()};
    c.cartellaTmp = q.cartellaTmp();
    c.nomeOccupato = [&q](const std::string& nome) { return q.esisteFile(nome); };
    c.cartelle = q.cartelle;
    std::string nuovo;
    const EsitoAllegato esito = caricaAllegato(c, percorsoScelto, file, nuovo);
    if (esito == EsitoAllegato::caricato) q.setFile(nuovo);
    return esito;
}

EsitoAllegato caricaDisegnoWpqr(WPQR& q, const std::string& percorsoScelto, gestoreFile& file) {
    if (percorsoScelto.empty()) return EsitoAllegato::annullato;
    CaricamentoAllegato c;
    // Unlike a certificate, a drawing goes straight into the record's folder. With no cartellaTmp
    // set, the drawing it replaces is set aside and never removed for good.
    c.destinazione = q.cartella();
    c.attuale = q.getDisegno();
    c.cartelleAttuale = {q.cartella()};
    c.nomeOccupato = [&q](const std::string& nome) { return q.esisteFile(nome); };
    c.cartelle = q.cartelle;
    std::string nuovo;
    const EsitoAllegato esito = caricaAllegato(c, percorsoScelto, file, nuovo);
    if (esito == EsitoAllegato::caricato) q.setDisegno(nuovo);
    return esito;
}

// ---------------------------------------------------------------- report

std::string percorsoReportWpqr(const WPQR& q, const reportGenerale& report) {
    // The report belongs to the record's own folder, the same one its drawings are loaded into.
    return report.percorsoReport("report_wpqr", q.cartella());
}
