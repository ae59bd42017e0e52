#pragma once
// What the non-conformity and action windows decide apart from any window:
// the rows of their trees by year, the states of their toolbars, the causes
// an NC offers for its type, whether a new type drops the cause, what a
// planned date typed in does to its history, the rows of the history and
// employee grids, and where the editors' widgets lie.

#include "gui/comune/ListaRecordGUI.h"
#include "platform/ui/Geometria.h"

#include <ctime>
#include <string>
#include <vector>

class ListaDipendenti;
class StoricoRipianificazione;
class gestoreLingua;

// One year of a register: its text and the numbers of its records, in order.
struct AnnoRegistro {
    std::string anno;
    std::vector<std::string> numeri;
};
// The root (value -1), then each year (value -2 - its index, text
// "<parolaAnno> <year>") with its records under it, valued by their running
// index over all the years.
std::vector<RigaAlbero> righeAnni(const std::string& radice, const std::string& parolaAnno,
                                  const std::vector<AnnoRegistro>& anni);

// The NC list window's toolbar: Home and Add always; Save, Delete and "Add
// action" with a current NC; "Back to the job" only when it names a job.
struct StatoPulsantiNC {
    bool home = true;
    bool salva = false;
    bool aggiungi = true;
    bool elimina = false;
    bool tornaCommessa = false;
    bool aggiungiAzione = false;
};
StatoPulsantiNC statoPulsantiNC(bool conNC, bool conCommessa);

// The action list window's toolbar: Home, Save and Add always; Delete with a
// current action; "Back to the NC" only when the action names one.
struct StatoPulsantiAzione {
    bool home = true;
    bool salva = true;
    bool aggiungi = true;
    bool elimina = false;
    bool tornaNC = false;
};
StatoPulsantiAzione statoPulsantiAzione(bool conAzione, bool conNC);

// The keys of the seven NC types, in type order, and of the five causes of
// the types not raised against a supplier.
extern const char* const chiaviTipiNC[7];
extern const char* const chiaviCauseNC[5];
// The cause list of an NC of that type: the live suppliers' names for a
// supplier type (4, 5), the five causes translated otherwise (also for no
// type).
std::vector<std::string> vociCause(int tipo, const std::vector<std::string>& fornitori,
                                   const gestoreLingua& lingua);
// A new type drops the cause when it moves between the supplier types and
// the others: the old cause would name something of the other kind.
bool causaDaAzzerare(int tipoPrima, int tipoDopo);

// What a planned-date box left with `testo` does to its history: nothing
// when the text is the date shown now (the last entry's), a new entry for an
// empty text or a real date, else a refusal.
enum class EsitoDataPianificata { INVARIATA, NUOVA, RIFIUTATA };
EsitoDataPianificata esitoDataPianificata(const StoricoRipianificazione& storico, const std::string& testo);
// The date a planned-date box stands for: the last entry's, -1 when there is
// none or it cleared the date; and the box's text, "" for -1.
std::time_t dataPianificata(const StoricoRipianificazione& storico);
std::string testoDataPianificata(const StoricoRipianificazione& storico);
// One row per entry: recorded on, date entered (dd/mm/yyyy, "" unset), note.
std::vector<std::vector<std::string>> righeStorico(const StoricoRipianificazione& storico);

// The display names of the employees involved, in their order ("" for an
// entry without one).
std::vector<std::string> righeDipendenti(const ListaDipendenti* coinvolti);
// The display names of the live employees of `tutti`, in its order, that
// are not among `coinvolti` (the same employee, not an equal name).
std::vector<std::string> dipendentiDaAggiungere(const ListaDipendenti* tutti, const ListaDipendenti* coinvolti);

// The NC editor laid out by the row placer over a client area `larghezza`
// wide (5-pixel gaps, from (5, 5)). At 660 pixels and more nothing wraps:
// the rows start at y 5, 30, 55, 80, 105, (blank) 130, 155, 240, 265, 290,
// 355, (blank) 380, 405, (blank) 435, 460 and 485. Drop-down lists get
// their open height (200), the group boxes 60 and 145, the employee grid 60.
struct DisposizioneNC {
    ui::Rettangolo titolo;
    ui::Rettangolo etiNumero, txtNumero, etiDataApertura, txtDataApertura;
    ui::Rettangolo etiTipo, cmbTipo, etiCausa, cmbCausa;
    ui::Rettangolo gruppoCommessa;
    ui::Rettangolo etiAnnoCommessa, cmbAnnoCommessa, etiNumeroCommessa, cmbNumeroCommessa;
    ui::Rettangolo etiDescrizione, rtfDescrizione, etiAnalisi, rtfAnalisi;
    ui::Rettangolo gruppoRisoluzione;
    ui::Rettangolo etiQuando, txtQuando, btnStorico, cmbDipendenti, btnAggiungiDipendente;
    ui::Rettangolo etiCosa, rtfCosa, grigliaDipendenti;
    ui::Rettangolo etiChiusura, rtfChiusura;
    ui::Rettangolo etiFirma, cmbFirma, etiDataRisoluzione, txtDataRisoluzione;
    ui::Rettangolo etiAzioni, grigliaAzioni;
};
DisposizioneNC disposizioneNC(int larghezza);

// The action editor likewise: at 660 pixels and more the rows start at y 5,
// 30, 55, 80, 105, (blank) 130, 155, 220, 245, 270, 335, (blank) 360, 385,
// (blank) 415, 430, 455 and 480.
struct DisposizioneAzione {
    ui::Rettangolo titolo;
    ui::Rettangolo etiNumero, txtNumero, etiDataApertura, txtDataApertura;
    ui::Rettangolo etiTipo, cmbTipo;
    ui::Rettangolo gruppoNC;
    ui::Rettangolo etiAnnoNC, cmbAnnoNC, etiNumeroNC, cmbNumeroNC;
    ui::Rettangolo etiDescrizione, rtfDescrizione, etiAnalisi, rtfAnalisi;
    ui::Rettangolo gruppoRisoluzione;
    ui::Rettangolo etiQuandoRisoluzione, txtQuandoRisoluzione, btnStoricoRisoluzione, cmbDipendenti,
        btnAggiungiDipendente;
    ui::Rettangolo etiCosaRisoluzione, rtfCosaRisoluzione, grigliaDipendenti;
    ui::Rettangolo etiChiusura, rtfChiusura;
    ui::Rettangolo etiFirma, cmbFirma, etiDataChiusura, txtDataChiusura;
    ui::Rettangolo gruppoEfficacia;
    ui::Rettangolo etiQuandoEfficacia, txtQuandoEfficacia, btnStoricoEfficacia, chkEsito;
    ui::Rettangolo etiCosaEfficacia, rtfCosaEfficacia, etiNote, rtfNote;
};
DisposizioneAzione disposizioneAzione(int larghezza);
