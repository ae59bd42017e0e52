#pragma once
// The production registers of a job, without a window: which joint or
// control each register row shows, the texts of the rows, which welders and
// filler lots a set of joints can take, the tests a weld date or a control
// date must pass, and the writes themselves, which keep the WPS counters in
// step. The job window's register pages call these; the tests call them
// directly.
//
// Every person is kept as the employee record itself, never by display
// name: two employees may share one.

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

class Commessa;
class Controllo;
class Dipendente;
class Giunto;
class ListaMatApp;
class Lotto;

// ---- Rows ----

// Every joint of the job, marks in the order of the job's list and each
// mark's joints in its list's order: row n of the joint registers shows
// joint n.
std::vector<Giunto*> giuntiDellaCommessa(const Commessa& commessa);
// The joints at those rows, in row order; rows outside the list are ignored.
std::vector<Giunto*> giuntiDelleRighe(const std::vector<Giunto*>& giunti, std::vector<int> righe);

// The joint's WPS name followed by its class text ("W12 EXC2"); "" without a
// WPS.
std::string testoWpsClasse(const Giunto& giunto);
// A date as the registers show it (05/03/2014), "" for none.
std::string testoDataRegistro(std::time_t data);
// The display name of the person, "" for none.
std::string testoPersona(const Dipendente* persona);
// "Num. <indice + 1>" when the index names one of the `numeroVerbali`
// reports, "" otherwise.
std::string testoVerbale(int indice, std::size_t numeroVerbali);

// Welded-joint register: joint, welder, weld date, filler lot, note.
std::vector<std::string> rigaRegistroGiunti(const Giunto& giunto);

// The visual control the registers show, preset and replace: the joint's
// first control of type 0; null when it has none.
Controllo* controlloVisivo(const Giunto& giunto);
// Visual-control register: joint, WPS and class, "VT", inspector, date,
// result, note, repair date, repair result (empty for a joint without one).
std::vector<std::string> rigaControlloVT(const Giunto& giunto);

// One row of the NDT register: a control other than the visual one and its
// joint.
struct RigaControlloCND {
    Giunto* giunto;
    Controllo* controllo;
};
// Every non-visual control of the job, joints in register order, each
// joint's controls in list order.
std::vector<RigaControlloCND> righeControlliCND(const Commessa& commessa);
// Its eleven cells; the report cells by testoVerbale.
std::vector<std::string> celleControlloCND(const RigaControlloCND& riga, std::size_t numeroVerbali);

// ---- Choices ----

// The welders qualified for the WPS of every one of the joints, in the
// first joint's order; empty when a joint has no WPS or no joints are given.
std::vector<Dipendente*> saldatoriComuni(const std::vector<Giunto*>& giunti);
// True when the joint has a WPS with at least one pass: only then do its
// welders and filler lots say anything.
bool haPassate(const Giunto& giunto);
// The usable lots (not used up) of the filler of the first pass of the
// joint's WPS, in the filler's order; empty when there is none.
std::vector<Lotto*> lottiUtilizzabili(const Giunto& giunto, const ListaMatApp* filler);

// ---- Dates ----

// True for an empty text or a valid day/month/year date.
bool dataVuotaOValida(const std::string& testo);
// True when the control day comes before the weld day (times of day do not
// count); a joint without a weld date has nothing to precede, a control
// without a date always comes before a weld.
bool controlloPrimaDellaSaldatura(std::time_t dataControllo, const Giunto& giunto);
// The joints whose weld the control date would precede.
std::vector<Giunto*> giuntiSaldatiDopo(std::time_t dataControllo, const std::vector<Giunto*>& giunti);
// "<name>, \n<name>" of the joints' full names.
std::string elencoNomi(const std::vector<Giunto*>& giunti);

// ---- Welded-joint register: the apply ----

// What the weld-date box means for the prepared joints.
struct VerificaSaldatura {
    enum Esito {
        valida,            // a valid date, no control of a joint before it
        daConfermare,      // empty box over joints with a date: ask first
        vuota,             // empty box, no joint loses a date
        nonValida,         // text that is not a date: nothing is written
        controlliDatati,   // empty box over joints with dated controls
        controlliPrecedenti  // the date comes after a joint's dated control
    } esito = nonValida;
    std::time_t data = -1;
    int conData = 0;               // joints that would lose their date
    std::vector<Giunto*> rifiutati;  // the joints behind a refusal
};
VerificaSaldatura verificaDataSaldatura(const std::string& testo, const std::vector<Giunto*>& giunti);

// The edit row of the welded-joint register.
struct DatiSaldatura {
    Dipendente* saldatore = nullptr;
    std::time_t data = -1;
    std::string lotto;
    std::string nota;
};
// Writes welder, date, lot and note into every joint and moves its WPS's
// joint counters: a first date counts it, a cleared one uncounts it.
void registraSaldatura(const std::vector<Giunto*>& giunti, const DatiSaldatura& dati);

// ---- Controls ----

// Puts the control into the joint in place of its first control of that
// type, whose counted flag it keeps, or appends it; then counts or uncounts
// it in the WPS's plan by its date.
void registraControllo(Giunto& giunto, const Controllo& controllo);
// Uncounts the joint's control (when counted) and removes it; false when
// the joint does not hold it.
bool rimuoviControllo(Giunto& giunto, const Controllo* controllo);

// The welded joints among `giunti`, and the others.
struct SceltaSaldati {
    std::vector<Giunto*> saldati;
    std::vector<Giunto*> nonSaldati;
};
SceltaSaldati separaSaldati(const std::vector<Giunto*>& giunti);
