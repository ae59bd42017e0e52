#pragma once
// What the WPQR list window and the WPQR editor decide, without a window:
// the editor's areas and the layout tables of its general page and of its
// two tabbed pages, the fill (what every widget shows and whether it takes
// input), the joint-type, form and base-material changes, the single or
// multiple choice, the two attachments and the report path. The windows
// (ListaWpqrGUI, WPQRGUI) call these; the tests call them directly.
//
// A WPQR records the test piece as welded, so each range of its welding
// range holds the test value in its minimum: the editor shows and writes
// the minimum alone.

#include "gui/TabellaRighe.h"
#include "gui/procedure/decisioniProcedure.h"

#include <string>
#include <vector>

class AnagraficaMatBase;
class gestoreFile;
class ParametriSaldatura;
class reportGenerale;
class tabelleSaldatura;
class WPQR;

// ---- Layout of the editor ----

// The widgets of the general page, in the order they are made.
enum WidgetGeneraleWpqr {
    QG_ETICHETTA_NOME, QG_NOME, QG_ETICHETTA_DATA_RILASCIO, QG_DATA_RILASCIO,
    QG_ETICHETTA_CERTIFICATO, QG_CERTIFICATO, QG_CARICA_CERTIFICATO, QG_VEDI_CERTIFICATO,
    QG_ETICHETTA_DISEGNO, QG_CARICA_DISEGNO, QG_VEDI_DISEGNO,
    QG_NUMERO
};

// The widgets of the joint and technique page, in the order they are made
// (their tab order).
enum WidgetTecnicaWpqr {
    QT_ETICHETTA_TIPO_GIUNTO, QT_TIPO_GIUNTO, QT_ETICHETTA_GOLA, QT_GOLA,
    QT_ETICHETTA_DETTAGLIO, QT_DETTAGLIO, QT_ETICHETTA_POSIZIONE, QT_POSIZIONE,
    QT_ETICHETTA_ANGOLO, QT_ANGOLO, QT_TUTTE_POSIZIONI,
    QT_ETICHETTA_PREPARAZIONE, QT_PREPARAZIONE, QT_ETICHETTA_MAT_BASE, QT_ETICHETTA_MAT_SALDATO,
    QT_ETICHETTA_FORMA1, QT_FORMA1, QT_ETICHETTA_FORMA2, QT_FORMA2,
    QT_ETICHETTA_MATERIALE1, QT_MATERIALE1, QT_ETICHETTA_MATERIALE2, QT_MATERIALE2,
    QT_ETICHETTA_SPESSORE1, QT_SPESSORE1, QT_ETICHETTA_SPESSORE2, QT_SPESSORE2,
    QT_ETICHETTA_DIAMETRO1, QT_DIAMETRO1, QT_ETICHETTA_DIAMETRO2, QT_DIAMETRO2,
    QT_ETICHETTA_UGELLO, QT_UGELLO, QT_ETICHETTA_CORDONE, QT_CORDONE,
    QT_ETICHETTA_STICK_OUT, QT_STICK_OUT, QT_ETICHETTA_PORTATA_GAS, QT_PORTATA_GAS,
    QT_ETICHETTA_MODO_TRASFER, QT_MODO_TRASFER, QT_ETICHETTA_PRERISCALDO, QT_PRERISCALDO,
    QT_ETICHETTA_INTERPASS, QT_INTERPASS,
    QT_NUMERO
};

// The passes page's own widgets; the pass entry row with its grid follows
// them, its numbers (WidgetRigaPassate) counted from QP_RIGA.
enum WidgetPassateWpqr { QP_ETICHETTA_SING_MULT, QP_SING_MULT, QP_RIGA };
constexpr int numeroWidgetPassateWpqr() { return QP_RIGA + R_NUMERO; }

// Border (and gap) of each page: 5, but 2 on the passes page.
constexpr int bordoGeneraleWpqr = 5;
constexpr int bordoTecnicaWpqr = 5;
constexpr int bordoPassateWpqr = 2;

TabellaRighe righeGeneraleWpqr();
TabellaRighe righeTecnicaWpqr();
// The passes page's rows, the entry row's rows included.
TabellaRighe righePassateWpqr();

// The editor's client area of that size: the general page over the top
// 18 %, the tab sheet over the lower 80 % (from 20 %), the pages 5 pixels
// inside the tab sheet at the sides and the bottom and 35 below its top.
AreeEditor areeEditorWpqr(int larghezza, int altezza);

// ---- The fill ----

// The selections the fill keeps when the record's value matches no item.
struct SelezioniWpqr {
    int forma1 = -1;
    int forma2 = -1;
    int tipoGiunto = -1;
    int materiale1 = -1;
    int materiale2 = -1;
    int posizione = -1;
};

// What every widget of the three pages shows for a WPQR (the pass entry row
// and grid apart: RigaPassate).
struct StatoWpqr {
    // General page.
    std::string nome;
    std::string dataRilascio;
    std::string certificato;
    bool vediCertificato = false;
    bool vediDisegno = false;
    // Joint and technique page: list selections (-1 none) and boxes.
    int forma1 = -1;
    int forma2 = -1;
    int tipoGiunto = -1;
    int materiale1 = -1;
    int materiale2 = -1;
    StatoCasella gola;
    int dettaglio = -1;
    bool dettaglioAbilitato = false;
    StatoCasella angolo;
    int posizione = -1;
    bool tutteLePosizioni = false;
    StatoCasella spessore1, diametro1, spessore2, diametro2;
    std::string preparazioni, diametroUgello, cordone, stickOut, modoTrasfer, preriscaldo, interpass,
        portataGas;
    // Passes page: 0 single, 1 multiple, -1 neither.
    int singolaMultipla = -1;
};
// A list whose value matches no item keeps the selection in `attuali`;
// the weld detail alone is cleared first. The detail is offered only for a
// butt weld (which has no throat), the angle only for a branch connection;
// a side shown as plate has no diameter (its box empty and closed, the
// record keeping its value).
StatoWpqr statoWpqr(const WPQR& wpqr, const tabelleSaldatura& tabelle,
                    const std::vector<std::string>& vociDettaglio, const AnagraficaMatBase* catalogo,
                    const SelezioniWpqr& attuali);

// ---- Joint and technique page ----

// The joint-type item i chosen: the type of item i / 2, full penetration for
// an even i. A butt weld loses its throat, any other type its weld detail,
// and a type other than the branch connection its angle (minima only).
void applicaTipoGiuntoWpqr(ParametriSaldatura& parametri, int voce, const tabelleSaldatura& tabelle);
// The form item chosen for side 1 or 2: its code, and for the plate (item
// 0) the side's diameter minimum set to 0.
void applicaFormaWpqr(ParametriSaldatura& parametri, int lato, int voce, const tabelleSaldatura& tabelle);
// The items of a base-material list: the catalogue's entries in its order,
// standard, blank, name.
std::vector<std::string> vociMaterialeBase(const AnagraficaMatBase* catalogo);
// Base-material item i chosen for side 1 or 2: the entry's id and group
// code become the side's; false, with nothing changed, for an item outside
// the catalogue.
bool applicaMaterialeBaseWpqr(WPQR& wpqr, int lato, int voce, const AnagraficaMatBase* catalogo);

// ---- Passes page ----

// The item of the single/multiple list for the stored text ("sl" 0, "ml"
// 1, anything else -1), and the text an item stores.
int voceSingolaMultipla(const std::string& singolaMultipla);
std::string codiceSingolaMultipla(int voce);

// ---- Attachments ----

// The certificate: staged in the WPQR's "tmp" folder until the list is
// saved; the present one is set aside from the WPQR's folder, or from "tmp"
// while it still waits there. Any other file of the WPQR's folders with the
// chosen name refuses it ("ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA").
EsitoAllegato caricaCertificato(WPQR& wpqr, const std::string& percorsoScelto, gestoreFile& file);
// The drawing: copied straight into the WPQR's folder, the present one set
// aside from there; another file with the name refuses it
// ("ESISTE_GIA_IMG_RINOMINA_RIPROVA").
EsitoAllegato caricaDisegnoWpqr(WPQR& wpqr, const std::string& percorsoScelto, gestoreFile& file);

// ---- Report ----

// Where the range of qualification of the WPQR is written:
// "ReportWPQR.pdf" in its folder.
std::string percorsoReportWpqr(const WPQR& wpqr, const reportGenerale& report);
