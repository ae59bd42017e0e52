/*
 * Turns the data of a training event into what its editor shows and records, and numbers the items
 * of the register tree. Each function works from its arguments alone, so no call depends on an
 * earlier one. A typed entry goes through designazioneFormativa, which checks it by qualification
 * kind and hands welder rows to their own composer; a failure comes back as a message key instead
 * of a text. The numbers given out by vociAlbero are turned back into register positions by
 * posizioneEvento, so both must walk the years and events in the same order.
 */
#include "gui/personale/decisioniEventiFormativi.h"

#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "gui/comune/decisioniRegistri.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/Organigramma.h"
#include "welding/Qualifica.h"
#include "welding/tabelleSaldatura.h"
#include "welding/tipiControllo.h"

#include <algorithm>
#include <cctype>

namespace decisioniEventiFormativi {

namespace {

// Shared by the failures that have no message of their own: a welder row with a choice missing, a
// control type or level out of range, an other qualification's name that is empty or not
// acceptable.
const char* const ERRATA = "QUALIFICA_RILASC_ERRATTA";

// A plain range test: it does not depend on the locale and takes negative char values, which
// std::isdigit does not.
bool cifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ------------------------------------------------------------ the editor

Visibilita visibilita(int tipoEvento, int tipoQualifica) {
    // The switch changes only what differs from the struct's defaults. An event of no kind
    // therefore keeps the suitability box, with no text and none of the optional rows.
    Visibilita v;
    switch (tipoEvento) {
        case EventoFormativo::FORMATIVO:
            v.chiaveIdoneita = "IDONEO_QUALIF_CON_DATA_SCAD_IL";
            v.rigaDesignazione = tipoQualifica == Qualifica::SALDATORE;
            v.controlloELivello = tipoQualifica == Qualifica::CONTROLLORE;
            v.altraQualifica = tipoQualifica == Qualifica::ALTRA;
            break;
        case EventoFormativo::RINNOVO:
            v.casellaIdoneita = false;
            v.elencoRinnovi = true;
            break;
        case EventoFormativo::MEDICO:
            v.chiaveIdoneita = "IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL";
            break;
        default:
            break;
    }
    return v;
}

std::vector<std::string> partecipantiOfferti(int tipoQualifica, const Organigramma* organigramma,
                                             const ListaDipendenti* dipendenti) {
    // Stays empty when the list the kind needs is null or the kind is unknown, so the loop below
    // then offers nobody.
    std::vector<Dipendente*> persone;
    switch (tipoQualifica) {
        case Qualifica::COORDINATORE:
            if (organigramma) persone = organigramma->getCoordinatori();
            break;
        case Qualifica::CONTROLLORE:
            if (organigramma) persone = organigramma->getCollaudatori();
            break;
        case Qualifica::SALDATORE:
            if (organigramma) persone = organigramma->getSaldatori();
            break;
        case Qualifica::AUDITOR:
        case Qualifica::ALTRA:
            if (dipendenti) persone = dipendenti->dipendenti;
            break;
        default:
            break;
    }
    // A person linked to two functions of the category is one participant;
    // namesakes are different people and stay.
    std::vector<std::string> nomi;
    // Holds the people already listed, compared by address and not by name. Searching a vector
    // keeps the order of the source list, which a sorted set would lose.
    std::vector<const Dipendente*> visti;
    for (const Dipendente* d : persone) {
        if (d == nullptr || std::find(visti.begin(), visti.end(), d) != visti.end()) continue;
        visti.push_back(d);
        nomi.push_back(d->getNomeVisualizzato());
    }
    return nomi;
}

// Nothing is merged: two qualifications with the same designation give two entries, in the order
// of the employee's list.
std::vector<std::string> qualificheRinnovabili(const Dipendente* dipendente, int tipoQualifica) {
    std::vector<std::string> designazioni;
    if (dipendente == nullptr) return designazioni;
    for (const Qualifica& q : dipendente->qualifiche)
        if (q.tipoQualifica == tipoQualifica) designazioni.push_back(q.codice(false));
    return designazioni;
}

std::vector<RigaGriglia> righeGriglia(const EventoFormativo& evento) {
    std::vector<RigaGriglia> righe;
    for (const EventoFormativo::RigaPartecipante& r : evento.righePartecipanti())
        righe.push_back({r.dipendente->getNomeVisualizzato(), r.qualificazione, dataInStringa(r.scadenza)});
    return righe;
}

std::vector<std::string> gruppiOfferti(const tabelleSaldatura& tabelle, const std::string& norma) {
    return tabelle.gruppiPerNorma(norma);
}

// ------------------------------------------------------------ the entry

bool misuraDesignazione(std::string testo, char lettera, std::string& risultato) {
    // Blanks go first because the branches below choose by length: " 5" has to count as one
    // character.
    rimuoviSpazi(testo);
    // A lone digit has no letter yet, so it takes the expected one: "5" with 't' gives "t5". A
    // lone letter is refused, having no number.
    if (testo.size() == 1) {
        if (!cifra(testo[0])) return false;
        risultato = std::string(1, lettera) + testo;
        return true;
    }
    // Only an empty text can still be this short, and it must be stopped before its first
    // character is read.
    if (testo.size() < 2) return false;
    // The casts matter: std::tolower is undefined for a negative char, which an accented letter
    // can be.
    if (std::tolower(static_cast<unsigned char>(testo[0])) != std::tolower(static_cast<unsigned char>(lettera)))
        return false;
    // A number needs a digit: "t." or "t-" would read back as no thickness;
    // the qualification reads it into a single-precision field.
    float valore = 0.0f;
    // The value itself is dropped; the call only tells whether the text after the letter reads as
    // a number.
    if (!leggiRealeDigitato(testo.substr(1), valore)) return false;
    // The letter stays as typed, unlike in the one-digit case: "T2,5" gives "T2.5", not "t2.5".
    risultato = testo.substr(0, 1) + virgolaInPunto(testo.substr(1));
    return true;
}

std::string designazioneControllore(int tipoControllo, int livello) {
    return "UNI EN ISO 9712 " + codiceTipoControllo(tipoControllo) + " " + interoInStringa(livello);
}

bool nomeAltraQualificaAccettabile(const std::string& nome) {
    if (nome.find('_') != std::string::npos) return false;
    // Without a blank, find returns npos and substr takes the whole name. Whole words are
    // compared, with letter case: "COOR 2" is refused, "COORD" is accepted.
    const std::string primaParola = nome.substr(0, nome.find(' '));
    return primaParola != "COOR" && primaParola != "AUDIT" && primaParola != "CONTR";
}

namespace {

// Leaves scrivere false and the text empty, so an error never carries anything to record.
Designazione errore(const char* chiave) {
    Designazione d;
    d.errore = chiave;
    return d;
}

Designazione designazioneSaldatore(const RigaSaldatore& r, const tabelleSaldatura& tabelle) {
    // The diameter is left out of this list because whether it is needed depends on the form,
    // which is looked at further down.
    for (const std::string* scelta : {&r.norma, &r.processo, &r.forma, &r.tipoGiunto, &r.gruppo,
                                      &r.tipoApporto, &r.spessore, &r.posizione, &r.dettaglio})
        if (scelta->empty()) return errore(ERRATA);
    std::string spessore;
    if (!misuraDesignazione(r.spessore, 't', spessore)) return errore("SPESS_INSER_ERRATTO");
    // A plate has no diameter; for a pipe it may be left empty.
    std::string diametro;
    // The form is compared with the table's own code for a pipe, so the test follows the table if
    // that code changes.
    const bool tubo = r.forma == tabelle.forme.codice(TabellaForme::PosTubo);
    if (tubo) {
        // Works on a trimmed copy, so that a box holding only blanks counts as empty and not as a
        // wrong diameter.
        std::string testo = r.diametro;
        rimuoviSpazi(testo);
        if (!testo.empty() && !misuraDesignazione(testo, 'D', diametro)) return errore("DIAM_INSER_ERRATTO");
    }
    Designazione d;
    d.scrivere = true;
    // The blanks between the parts are fixed. With no diameter, two of them stand between
    // thickness and position, as in "t5  PA", so the empty place still shows in the text.
    d.testo = "EN " + r.norma + " " + r.processo + " " + r.forma + " " + r.tipoGiunto + " " + r.gruppo + " " +
              r.tipoApporto + " " + spessore + " " + diametro + " " + r.posizione + " " + r.dettaglio;
    return d;
}

}  // namespace

Designazione designazioneFormativa(const DatiQualifica& dati, const tabelleSaldatura& tabelle) {
    Designazione d;
    switch (dati.tipoQualifica) {
        case Qualifica::COORDINATORE:
            d.testo = "Q COOR";
            break;
        case Qualifica::CONTROLLORE:
            // Checked before composing, because the list boxes give -1 when nothing is chosen.
            // Types run from 0 to TIPI_CONTROLLO - 1, levels from 1 to 3.
            if (dati.tipoControllo < 0 || dati.tipoControllo >= TIPI_CONTROLLO || dati.livello < 1 ||
                dati.livello > 3)
                return errore(ERRATA);
            d.testo = designazioneControllore(dati.tipoControllo, dati.livello);
            break;
        case Qualifica::SALDATORE:
            // Always composed: the suitability box decides only the expiry.
            return designazioneSaldatore(dati.saldatore, tabelle);
        case Qualifica::AUDITOR:
            d.testo = "Q AUDIT";
            break;
        case Qualifica::ALTRA:
            // The name is checked even when the suitability box is not ticked, since the text is
            // cleared only at the end.
            if (dati.nomeAltraQualifica.empty() || !nomeAltraQualificaAccettabile(dati.nomeAltraQualifica))
                return errore(ERRATA);
            d.testo = "Q " + dati.nomeAltraQualifica;
            break;
        default:
            // Returns before scrivere is set: no error and nothing to record.
            return d;
    }
    d.scrivere = true;
    // Not suitable still means something to record: scrivere stays true with an empty text.
    // Welders never get here, as their case returns earlier.
    if (!dati.idoneo) d.testo.clear();
    return d;
}

// ------------------------------------------------------------ questions

std::string testoDomandaSalvataggio(const gestoreLingua& lingua, const std::string& nomeEvento) {
    return testoDomandaNonSalvato(lingua, "EF", nomeEvento);
}

std::string testoDomandaEliminazione(const gestoreLingua& lingua, const std::string& nomeEvento) {
    return lingua.traduci("CANC_EF") + " '" + nomeEvento + "'?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
}

std::string testoDomandaEliminaPartecipante(const gestoreLingua& lingua) {
    return lingua.traduci("CANC_PARTECIP") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
}

// ------------------------------------------------------------ the tree

std::vector<VoceAlbero> vociAlbero(const ListaEventiFormativi& registro, const std::string& testoRadice,
                                   const std::string& testoAnno) {
    // The root has to be item 0, because each year below names 0 as its parent.
    std::vector<VoceAlbero> voci{{-1, testoRadice, NUMERO_RADICE}};
    // Runs on across the years and is not reset. With 2 events in the first year and 3 in the
    // second, the events get 0, 1 and 2, 3, 4, while the years get -2 and -3.
    int numero = 0;
    for (int a = 0; a < registro.getNumeroAnni(); ++a) {
        // Taken before the push, so it is the index the year is about to get and the parent of its
        // events.
        const int anno = static_cast<int>(voci.size());
        voci.push_back({0, testoAnno + " " + registro.getAnno(a), numeroAnno(a)});
        for (int e = 0; e < registro.getNumeroEventi(a); ++e)
            voci.push_back({anno, registro.getNomeEvento(a, e), numero++});
    }
    return voci;
}

PosizioneEvento posizioneEvento(const ListaEventiFormativi& registro, int numero) {
    // Negative numbers belong to the root and the years, which are not events.
    if (numero < 0) return {};
    for (int a = 0; a < registro.getNumeroAnni(); ++a) {
        const int n = registro.getNumeroEventi(a);
        if (numero < n) return {a, numero};
        // Skips a whole year. With years of 2 and 3 events, number 3 becomes 1 after the first
        // year and gives {1, 1}; a year without events subtracts nothing.
        numero -= n;
    }
    return {};
}

}  // namespace decisioniEventiFormativi
