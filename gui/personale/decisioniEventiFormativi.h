#pragma once
// What the training-event windows decide, apart from the windows: which
// widgets of the editor an event shows, which employees the participant
// list offers, the renewals a participant can take, the grid rows, the
// designation composed from the entry with its checks, the questions asked,
// and the numbering of the register tree.

#include <ctime>
#include <string>
#include <vector>

class Dipendente;
class EventoFormativo;
class ListaDipendenti;
class ListaEventiFormativi;
class Organigramma;
class gestoreLingua;
class tabelleSaldatura;

namespace decisioniEventiFormativi {

// ---- The editor ----

// What depends on the event's kind (0 training, 1 renewal, 2 medical, -1
// none) and on its qualification kind (1 to 5, -1 none).
struct Visibilita {
    bool casellaIdoneita = true;  // the suitability check box
    std::string chiaveIdoneita;   // its text's key; "" for no text
    bool elencoRinnovi = false;   // in the check box's place
    bool rigaDesignazione = false;  // the welder designation row and its hints
    bool controlloELivello = false;  // NDT control type and level
    bool altraQualifica = false;  // the other qualification's name
};
Visibilita visibilita(int tipoEvento, int tipoQualifica);

// The display names the participant list offers for a qualification kind:
// the chart's coordinators (1), inspectors (2) or welders (3), each person
// once, in the chart's order; every live employee of the register for 4 and
// 5; nobody otherwise. Null lists offer nobody.
std::vector<std::string> partecipantiOfferti(int tipoQualifica, const Organigramma* organigramma,
                                             const ListaDipendenti* dipendenti);

// The designations (blanks kept) of the employee's qualifications of that
// kind, in his order: what a renewal event can renew. None for null.
std::vector<std::string> qualificheRinnovabili(const Dipendente* dipendente, int tipoQualifica);

// One row of the participants grid, as shown.
struct RigaGriglia {
    std::string partecipante;
    std::string qualificazione;
    std::string scadenza;  // dd/mm/yyyy, "" when unset
};
std::vector<RigaGriglia> righeGriglia(const EventoFormativo& evento);

// The groups the group list offers under a standard (ISO/TR 15608 groups for
// EN 287-1, FM1 to FM6 for EN ISO 9606-1; none without a standard).
std::vector<std::string> gruppiOfferti(const tabelleSaldatura& tabelle, const std::string& norma);

// ---- The entry of a training event's qualification ----

// The welder designation row as the user left it: list texts ("" when the
// list has no choice) and the two boxes as typed.
struct RigaSaldatore {
    std::string norma, processo, forma, tipoGiunto, gruppo, tipoApporto;
    std::string spessore, diametro;
    std::string posizione, dettaglio;
};

// What the entry holds for a training participant.
struct DatiQualifica {
    int tipoQualifica = -1;  // 1 to 5, -1 when the list has no choice
    int tipoControllo = -1;  // 0 to 5
    int livello = -1;        // 1 to 3
    std::string nomeAltraQualifica;
    bool idoneo = false;     // the suitability box is ticked
    RigaSaldatore saldatore;
};

// The outcome of composing: the designation to record, or the key of the
// error to show (nothing is recorded then). `scrivere` is false, with no
// error, when there is no qualification kind: nothing happens.
struct Designazione {
    bool scrivere = false;
    std::string testo;
    std::string errore;
};
Designazione designazioneFormativa(const DatiQualifica& dati, const tabelleSaldatura& tabelle);

// A thickness ('t') or diameter ('D') as composed: trimmed; one digit takes
// the letter in front ("5" is "t5"); two or more characters need the letter
// (either case) and a number after it that the qualification's field holds
// (leggiRealeDigitato), a decimal comma read as the point ("t2,5" gives
// "t2.5"). False for anything else.
bool misuraDesignazione(std::string testo, char lettera, std::string& risultato);

// The NDT designation: "UNI EN ISO 9712 <code> <level>".
std::string designazioneControllore(int tipoControllo, int livello);

// Whether an other qualification's name reads back as itself: no "_" (the
// stored form's separator) and a first word other than "COOR", "AUDIT" and
// "CONTR" (which read back as another kind).
bool nomeAltraQualificaAccettabile(const std::string& nome);

// ---- Questions ----

// Leaving an unsaved event.
std::string testoDomandaSalvataggio(const gestoreLingua& lingua, const std::string& nomeEvento);
// Deleting an event, deleting a participant.
std::string testoDomandaEliminazione(const gestoreLingua& lingua, const std::string& nomeEvento);
std::string testoDomandaEliminaPartecipante(const gestoreLingua& lingua);

// ---- The register tree ----

// Numbers the tree items carry: the root -1, the year at register position
// j -2 - j, and every event its position in one count over all the years in
// register order (0, 1, ...).
enum { NUMERO_RADICE = -1 };
inline int numeroAnno(int anno) { return -2 - anno; }

struct VoceAlbero {
    int genitore = -1;  // index of the parent item in the list, -1 for the root
    std::string testo;
    int numero = NUMERO_RADICE;
};
// The root, then each year followed by its events.
std::vector<VoceAlbero> vociAlbero(const ListaEventiFormativi& registro, const std::string& testoRadice,
                                   const std::string& testoAnno);

// The register position of the event with that running number; anno and
// evento -1 for a negative number or one past the last event.
struct PosizioneEvento {
    int anno = -1;
    int evento = -1;
};
PosizioneEvento posizioneEvento(const ListaEventiFormativi& registro, int numero);

}  // namespace decisioniEventiFormativi
