#pragma once
// A welded joint of a mark: the weld that joins two positions of the mark,
// with its name and Id, weld date, place, execution class, the WPS used and
// the welder, the filler lot, special requirements and an execution note,
// its own welding range and its visual and non-destructive controls.
//
// A joint also knows which WPS of the company fit it (and, when none fits and
// none is chosen, which WPQRs would cover a new one), and whether it counts
// as welded in its WPS's NDT counters: welding it, dating its controls and
// removing it keep those counters right (giuntoWps.cpp).
//
// Its Id is the year of its weld (the current year while it is not welded),
// "_" and a number within that year among the joints of its mark.

#include "procedures/Controllo.h"
#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ContestoLettura;
class FigliXML;
class Dipendente;
class ListaDipendenti;
class ListaGiunti;
class Marca;
class NomiOccupati;
class ParametriSaldatura;
class Posizione;
class WPQR;
class WPS;
struct DaFile;

class Giunto {
public:
    // A new joint of the list, named "NUOVO_GIUNTO_SALDATO_<n>" (translated)
    // with the first n no joint of the list bears, of the job's execution
    // class when the job is made under EN 1090, with the WPS that fit it.
    // Makes sure the archive folder of the current year exists. The caller
    // adds it to the list.
    explicit Giunto(ListaGiunti* lista);
    // A joint about to be read from a file: the reader sets every field, so
    // neither a free name nor the fitting WPS are sought here.
    Giunto(ListaGiunti* lista, DaFile);
    ~Giunto();
    Giunto(const Giunto&) = delete;
    Giunto& operator=(const Giunto&) = delete;

    // The values of a new joint, then the fitting WPS.
    void inizializza();

    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    std::time_t getData() const { return data; }
    // Changes no counter: the caller follows it with aggiornaContatoriSaldatura.
    void setData(std::time_t valore) { data = valore; }
    int getClasseEsecuzione() const { return clasEXC; }
    // On a joint counted as welded, its share of the counters (the joint and
    // its counted controls) moves from the old class's plan of its WPS to the
    // new class's.
    void setClasseEsecuzione(int valore);
    std::string getLuogoSaldatura() const { return luogoSald; }
    void setLuogoSaldatura(const std::string& valore) { luogoSald = valore; }
    std::string getRichieste() const { return richieste; }
    void setRichieste(const std::string& valore) { richieste = valore; }
    std::string getNotaEsecuzione() const { return notaEsecuzione; }
    void setNotaEsecuzione(const std::string& valore) { notaEsecuzione = valore; }
    std::string getCodiceLotto() const { return codiceLotto; }
    void setCodiceLotto(const std::string& valore) { codiceLotto = valore; }
    Dipendente* getAddetto() const { return addetto; }
    void setAddetto(Dipendente* valore) { addetto = valore; }
    WPS* getWps() const { return wpsUsata; }
    // Sets the WPS and fills in the process (of its first pass), the joint
    // type and the welding position where the joint's range has none.
    void setWps(WPS* w);
    bool haPosizioni() const { return posizione1 != nullptr && posizione2 != nullptr; }

    // The mark of the owner list, null when there is none.
    Marca* getMarca() const;
    // " EXC<n>", empty for -1.
    std::string getTestoClasseEsecuzione() const;
    // "<name>_<mark name>", the name alone without a mark; each name on one
    // line (suUnaRiga), as a list or a document shows a name.
    std::string getNomeCompleto() const;
    // The year of the weld date, the current year while not welded.
    std::string getAnno() const;
    // True when the Id is longer than three characters and begins with
    // getAnno(); the save numbers every other joint.
    bool haIdValido() const;
    // The same, getAnno() given by a caller that has it already.
    bool haIdValido(const std::string& anno) const;
    // The welders qualified for the WPS, an empty list without a WPS. Not
    // owned by the caller.
    const ListaDipendenti* getSaldatoriDisponibili() const;
    // True when some visual control has a date.
    bool controlloVisivoEseguito() const;
    // On a joint counted as welded, sets the date of every control of the
    // type ("" clears it) and answers true; otherwise changes nothing.
    bool setDataControllo(int tipo, const std::string& data);

    // Makes this new joint of a mark a duplicate of `sorgente`: with
    // `rinomina` a free name from the source's, otherwise the source's name;
    // requests, place, class, WPS, positions at the same indexes of this
    // joint's mark, the welding range; then the fitting WPS.
    void copiaDa(const Giunto& sorgente, bool rinomina);

    // Writes the joint into a "giunto" element.
    void salvaXML(XMLNode nodo) const;
    // Reads a "giunto" element written by any version. A welded joint keeps
    // a WPS, welder or inspector that was deleted since. `contesto` (may be
    // null) serves a whole job being read (one for the counters reads only
    // the weld date, class, WPS and the controls' types and dates);
    // `nomiFratelli` (may be null) holds the names of the joints read
    // before this one.
    void caricaXML(const XMLNode& nodo, ContestoLettura* contesto = nullptr,
                   NomiOccupati* nomiFratelli = nullptr);

    // ---- Fitting WPS and covering WPQRs ----
    // Rebuilds wpsApplicabili from the live WPS whose range fits the joint's
    // process, joint type, two sides and welding position; drops a chosen WPS
    // that no longer fits; seeks the covering WPQRs when none fits and none
    // is chosen. A welded joint keeps its own WPS, fitting or not.
    void cercaWpsApplicabili();
    // Rebuilds wpqrCoprenti: the live WPQRs that cover the joint under
    // EN ISO 15614-1. The positions' form, minimum thickness and outside
    // diameter are copied into the joint's range first (in memory only).
    void cercaWpqrCoprenti();

    // ---- The NDT counters of the WPS ----
    // The plan records of the WPS for the joint's class (owned by the WPS);
    // empty without a WPS or a class of 1 to 4.
    std::vector<Controllo*> getContatoriWps() const;
    // Counts the joint as welded once it has a weld date, uncounts it once
    // the date is cleared.
    void aggiornaContatoriSaldatura();
    // Counts each control of the type once it has a date, uncounts it once
    // the date is cleared (in the plan's first record of that type).
    void aggiornaContatoriControllo(int tipo);
    // Rolls back the joint's share of the counters before it leaves its
    // list: its controls' dates are cleared and uncounted, then its weld date.
    void annulla();

    Dipendente* addetto = nullptr;  // the welder; not owned
    std::string Id;
    std::time_t data = -1;  // weld date; -1 not welded
    std::string nome;
    int clasEXC = -1;  // 1-4 for EXC1-EXC4; -1 none
    std::string luogoSald;
    std::string notaEsecuzione;
    std::string richieste;
    WPS* wpsUsata = nullptr;  // not owned
    std::string codiceLotto;
    // Both of the joint's mark; not owned.
    Posizione* posizione1 = nullptr;
    Posizione* posizione2 = nullptr;
    // Owned, never null. Only the common fields are stored; the side fields
    // stand in for a missing position.
    std::unique_ptr<ParametriSaldatura> parametri;
    std::vector<WPS*> wpsApplicabili;
    std::vector<WPQR*> wpqrCoprenti;
    std::vector<std::unique_ptr<Controllo>> controlli;
    // Counted as welded in the giuntiFatti of its WPS's plan.
    bool saldato = false;
    ListaGiunti* lista = nullptr;  // the owner list; not owned

private:
    void impostaDefault();
    // Positions named by the old relation file of the joint's year while it
    // exists, by the "posizione1" and "posizione2" elements otherwise.
    void leggiPosizioni(const FigliXML& figli, ContestoLettura& contesto);
    void leggiPerContatori(const FigliXML& figli, ContestoLettura& contesto);
    // The joint's counted share (the joint and its counted controls) taken
    // out of, or put into, the plan of its current WPS and class.
    void togliQuota();
    void aggiungiQuota();

    // The empty list getSaldatoriDisponibili answers without a WPS, made at
    // the first need.
    mutable std::unique_ptr<ListaDipendenti> nessunSaldatore;
};
