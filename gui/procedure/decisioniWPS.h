#pragma once
// What the WPS list window and the WPS editor decide, without a window: the
// layout tables of the editor's general area and of its three pages, the
// fill of the technique page, the joint-type and form changes, the base
// materials of the two sides and their pop-up, the NDT plan grids, the
// drawing of a WPS, the questions and the report path. The windows
// (ListaWPSGUI, WPSGUI) call these; the tests call them directly.

#include "gui/TabellaRighe.h"
#include "gui/procedure/decisioniProcedure.h"

#include <memory>
#include <string>
#include <vector>

class AnagraficaMatBase;
class Controllo;
class gestoreFile;
class gestoreLingua;
class ParametriSaldatura;
class reportGenerale;
class tabelleSaldatura;
class WPS;

// ---- Layout of the editor ----

// The widgets of the general area, in the order they are made.
enum WidgetGenerale {
    G_ETICHETTA_NOME, G_NOME, G_ETICHETTA_DATA_RILASCIO, G_DATA_RILASCIO,
    G_ETICHETTA_NUM_REVISIONE, G_NUM_REVISIONE, G_ETICHETTA_DATA_REVISIONE, G_DATA_REVISIONE,
    G_ETICHETTA_DISEGNO, G_CARICA_DISEGNO, G_VEDI_DISEGNO, G_PRELIMINARE, G_WPQR_SUPPORTO,
    G_GRIGLIA_WPQR,
    G_NUMERO
};

// The widgets of the technique page, in the order they are made.
enum WidgetTecnica {
    T_ETICHETTA_TIPO_GIUNTO, T_TIPO_GIUNTO, T_ETICHETTA_DETTAGLIO, T_DETTAGLIO,
    T_ETICHETTA_ANGOLO, T_ANGOLO_MIN, T_ANGOLO_MAX, T_ETICHETTA_POSIZIONE, T_POSIZIONE,
    T_ETICHETTA_PREPARAZIONE, T_PREPARAZIONE, T_ETICHETTA_MAT_BASE, T_ETICHETTA_MAT_SALDATO,
    T_ETICHETTA_FORMA1, T_FORMA1, T_ETICHETTA_FORMA2, T_FORMA2,
    T_ETICHETTA_MATERIALI1, T_MATERIALI1, T_PIU_MATERIALI1,
    T_ETICHETTA_MATERIALI2, T_MATERIALI2, T_PIU_MATERIALI2,
    T_ETICHETTA_SPESSORE1, T_SPESSORE1_MIN, T_SPESSORE1_MAX,
    T_ETICHETTA_SPESSORE2, T_SPESSORE2_MIN, T_SPESSORE2_MAX,
    T_ETICHETTA_DIAMETRO1, T_DIAMETRO1_MIN, T_DIAMETRO1_MAX,
    T_ETICHETTA_DIAMETRO2, T_DIAMETRO2_MIN, T_DIAMETRO2_MAX,
    T_ETICHETTA_UGELLO, T_UGELLO, T_ETICHETTA_CORDONE, T_CORDONE,
    T_ETICHETTA_STICK_OUT, T_STICK_OUT, T_ETICHETTA_PORTATA_GAS, T_PORTATA_GAS,
    T_ETICHETTA_MODO_TRASFER, T_MODO_TRASFER, T_ETICHETTA_PRERISCALDO, T_PRERISCALDO,
    T_ETICHETTA_INTERPASS, T_INTERPASS,
    T_NUMERO
};

// The widgets of the passes page of its own; the pass entry row with its
// grid follows them, its numbers (WidgetRigaPassate) counted from P_RIGA.
enum WidgetPassate { P_ETICHETTA_DESCRIZIONE, P_DESCRIZIONE, P_ETICHETTA_SING_MULT, P_SING_MULT, P_RIGA };

// The NDT plan page: its label, then four widgets per execution class.
enum WidgetPianiCND { N_ETICHETTA, N_NUMERO = 17 };
enum PartePianoCND { N_TIPO, N_PERCENTUALE, N_AGGIUNGI, N_GRIGLIA };
// The number of a class's widget (classe 1 to 4).
constexpr int widgetPianoCND(int classe, PartePianoCND parte) { return 1 + 4 * (classe - 1) + parte; }

// Border of each area: 5, but 2 on the passes page.
constexpr int bordoGenerale = 5;
constexpr int bordoTecnica = 5;
constexpr int bordoPassate = 2;
constexpr int bordoPianiCND = 5;

TabellaRighe righeGenerale();
TabellaRighe righeTecnica();
// The passes page's rows, the entry row's rows included.
TabellaRighe righePassateWps();
TabellaRighe righePianiCND();
constexpr int numeroWidgetPassateWps() { return P_RIGA + R_NUMERO; }

// Where the four areas lie in the editor's client area of that size.
AreeEditor areeEditorWps(int larghezza, int altezza);


// ---- General area ----

// "WPQR_supporto", ":  " and the name of the linked WPQR (none: nothing
// after the two blanks).
std::string testoWpqrSupporto(const WPS& wps, const gestoreLingua& lingua);

// The drawing to hand to the opener (allegatoDaAprire of the WPS folder).
std::string disegnoDaAprire(const std::string& cartella, const std::string& disegno);

using EsitoDisegno = EsitoAllegato;
// Loads the chosen image as the WPS's drawing (caricaAllegato): copied
// straight into the WPS's folder; the old drawing is set aside from there.
EsitoDisegno caricaDisegno(WPS& wps, const std::string& percorsoScelto, gestoreFile& file);

// ---- Technique page ----

// The joint-type item i chosen: the type of item i / 2, full penetration
// for an even i; a type other than BW loses its weld detail and one other
// than BCW its angles.
void applicaTipoGiunto(ParametriSaldatura& parametri, int voce, const tabelleSaldatura& tabelle);
// The form item chosen for side 1 or 2: its code, and for the plate (item
// 0) the side's diameters set to 0.
void applicaForma(ParametriSaldatura& parametri, int lato, int voce, const tabelleSaldatura& tabelle);

// What the technique page shows for a WPS. A selection of -1 keeps the
// list's present one, which the caller passes in (`attuale...`), except for
// the weld detail, which is cleared first.
struct StatoTecnica {
    int forma1 = -1;
    int forma2 = -1;
    int tipoGiunto = -1;
    int dettaglio = -1;
    bool dettaglioAbilitato = false;
    int posizione = -1;
    StatoCasella angoloMin, angoloMax;
    std::string materiali1, materiali2;
    StatoCasella spessore1Min, spessore1Max, diametro1Min, diametro1Max;
    StatoCasella spessore2Min, spessore2Max, diametro2Min, diametro2Max;
    // Enabled with the WPS's text only where a process of its passes needs
    // it; otherwise empty (the WPS keeps its text).
    StatoCasella modoTrasfer, portataGas, diametroUgello, stickOut;
    std::string preparazioni, cordone, preriscaldo, interpass;
};
struct SelezioniTecnica {
    int forma1 = -1;
    int forma2 = -1;
    int tipoGiunto = -1;
    int posizione = -1;
};
StatoTecnica statoTecnica(const WPS& wps, const tabelleSaldatura& tabelle,
                          const std::vector<std::string>& vociDettaglio,
                          const AnagraficaMatBase* catalogo, const gestoreLingua& lingua,
                          const SelezioniTecnica& attuali);

// The label of one side's base materials: "Nessun materiale selezionato"
// for none; else the first one's standard and name ("Materiale
// sconosciuto" when the catalogue lacks it), then " +" and the count of the
// others when there are more.
std::string testoMaterialiLato(const std::vector<std::string>& ids, const AnagraficaMatBase* catalogo,
                               const gestoreLingua& lingua);

// One row of the base-material pop-up: a catalogue entry, ticked when the
// side holds it.
struct RigaMateriale {
    std::string id;
    std::string testo;  // standard, blank, name
    bool spuntata = false;
};
std::vector<RigaMateriale> righeMateriali(const AnagraficaMatBase* catalogo,
                                          const std::vector<std::string>& ids);
// OK of the pop-up: in catalogue order, a ticked row adds its material to
// the side (the group test sees the rows before it; a refused one queues
// its message), an unticked one removes it. Ids no row shows stay.
void applicaMateriali(WPS& wps, int lato, const std::vector<std::string>& idRighe,
                      const std::vector<bool>& spunte);

// ---- NDT plan page ----

// The rows of a class's grid: type name, percentage.
std::vector<std::vector<std::string>> righePianoCND(const std::vector<std::unique_ptr<Controllo>>& piano);
// The six items of a type list (the translated type names): an item's
// index is the control type.
std::vector<std::string> vociTipoControllo();

// ---- Questions and report ----

// "CANC_CONTROLLO", "?\n " and "OPERAZIONE_IRREVERS".
Domanda domandaEliminaControllo(const gestoreLingua& lingua);
// Where the document of the WPS is written: "ReportpWPS.pdf" for a
// preliminary WPS, else "ReportWPS.pdf", in its folder.
std::string percorsoReportWps(const WPS& wps, const reportGenerale& report);
