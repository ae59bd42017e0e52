/*
 * Fills eight lookup tables from literal entries in their constructors and answers queries on them
 * by linear search. Codes, descriptions and, where a table has them, flags or factors sit in
 * parallel vectors, so one index reads a whole entry. A lookup by code turns it into that index
 * through posizione, then reads the vector it needs. The container class owns the tables and picks
 * between two of them by standard edition, while tabelleCorrenti decides which instance callers
 * get.
 */
#include "welding/tabelleSaldatura.h"

#include "welding/testiSaldatura.h"

#include "core/classTotale.h"

// A plain scan is enough, as the longest table has 43 entries. If a code were added twice, the
// later entry could be reached by index but not by code.
int TabellaSaldatura::posizione(const std::string& codice) const {
    for (int i = 0; i < numero(); ++i) {
        if (codici_[i] == codice) return i;
    }
    return -1;
}

// Returns by value because the fallback text is a temporary. Only that fallback goes through the
// translation; the descriptions come back as stored.
std::string TabellaSaldatura::descrizioneDi(const std::string& codice) const {
    const int i = posizione(codice);
    if (i < 0) return traduciChiave("non_definito");
    return descrizioni_[i];
}

// Both vectors grow together here, which is what lets the index found in codici_ be used unchecked
// on descrizioni_.
void TabellaSaldatura::aggiungi(const std::string& codice, const std::string& descrizione) {
    codici_.push_back(codice);
    descrizioni_.push_back(descrizione);
}

// This overload hides the two-argument one, so a flagged table cannot add an entry without its
// flag: such a call does not compile. For the same reason the base version has to be called by its
// qualified name.
void TabellaConSelezione::aggiungi(const std::string& codice, const std::string& descrizione,
                                   bool selezionabile) {
    TabellaSaldatura::aggiungi(codice, descrizione);
    selezionabili_.push_back(selezionabile);
}

std::vector<std::string> TabellaConSelezione::codiciSelezionabili() const {
    std::vector<std::string> risultato;
    for (int i = 0; i < numero(); ++i) {
        if (selezionabili_[i]) risultato.push_back(codice(i));
    }
    return risultato;
}

TabellaForme::TabellaForme(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {
    aggiungi("P", "piastra");
    aggiungi("T", "tubo");
}

// Positions 0, 1 and 2 are PosTestaTesta, PosAngolo and PosDiramazione.
TabellaTipiGiunto::TabellaTipiGiunto(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {
    aggiungi("BW", "testa-testa");
    aggiungi("FW", "ad angolo");
    aggiungi("BCW", "branch connection");
}

// Each row keeps a process next to its factor, and the loop spreads the rows over the base vectors
// and fattori_. An entry added by aggiungi alone would leave fattori_ shorter than the codes and
// shift the factors of the entries after it.
TabellaProcessi::TabellaProcessi(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {
    struct Voce {
        const char* codice;
        const char* descrizione;
        float fattore;
    };
    // Row order fixes the Pos constants: counting from 0, "121" is row 2, "145" row 11 and "311"
    // row 13.
    static const Voce voci[] = {
        {"111", "saldatura ad arco con elettrodi rivestiti", 0.8f},
        {"114", "saldatura ad arco con filo elettrodo animato", 0.8f},
        {"121", "saldatura ad arco sommerso con un solo filo elettrodo", 1.0f},
        {"125", "saldatura ad arco sommerso con filo elettrodo animato", 1.0f},
        {"131", "MIG con filo elettrodo fusibile", 0.8f},
        {"135", "MAG con filo elettrodo fusibile", 0.8f},
        {"136", "MAG con filo elettrodo animato", 0.8f},
        {"138", "MAG con filo elettrodo rivestito", 0.8f},
        {"141", "TIG saldatura con elettrodo di tungsteno", 0.6f},
        {"142", "TIG autogeno", 0.6f},
        {"143", "TIG con filo elettrodo animato", 0.6f},
        {"145", "TIG con riduzione del gas e materiale di riempimento solido", 0.6f},
        {"15", "saldatura al plasma", 0.6f},
        {"311", "saldatura ossiacetilenica", 0.6f},
    };
    for (const Voce& v : voci) {
        aggiungi(v.codice, v.descrizione);
        fattori_.push_back(v.fattore);
    }
}

// An empty optional keeps an unknown process distinct from a numeric factor. For example "135" is
// found at position 5 and gives 0.8, while "13" matches nothing, since codes are compared whole.
std::optional<float> TabellaProcessi::fattoreDi(const std::string& processo) const {
    const int i = posizione(processo);
    if (i < 0) return std::nullopt;
    return fattori_[i];
}

TabellaPosizioni::TabellaPosizioni(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {
    aggiungi("PA", "testa-testa/angolo piano");
    aggiungi("PB", "angolo piano-frontale");
    aggiungi("PC", "testa-testa in frontale");
    aggiungi("PD", "angolo sopratesta");
    aggiungi("PE", "testa-testa in sopratesta");
    aggiungi("PF", "piano testa-testa/angolo in verticale ascendente");
    aggiungi("PH", "tubolare testa-testa/angolo in verticale ascendente");
    aggiungi("PG", "piano testa-testa/angolo in verticale discendente");
    aggiungi("PJ", "tubolare testa-testa/angolo in verticale discendente");
    // 0xB0 is the degree sign.
    aggiungi("H-L045", "tubo testa-testa asse inclinato 45\xB0 ascendente");
    // The space after the escape is needed: a hex escape takes in every hex digit that follows, so
    // without it the "d" of "discendente" would become part of the character code.
    aggiungi("J-L045", "tubo testa-testa asse inclinata 45\xB0 discendente");
}

TabellaGruppi15608::TabellaGruppi15608(const tabelleSaldatura* tabelle)
    : TabellaConSelezione(tabelle) {
    // 0xB2 is the superscript two. Groups "1" and "9" are not offered to
    // welder qualifications, only their subgroups.
    aggiungi("1", "R(eH) fino 460 N/mm\xB2", false);
    aggiungi("1.1", "R(eH) fino 275 N/mm\xB2", true);
    aggiungi("1.2", "R(eH) tra 275 e 360 N/mm\xB2", true);
    aggiungi("1.3", "Norm.grano fine R(eH) piu 360 N/mm\xB2", true);
    aggiungi("1.4", "Res.corrosione atmosf.(CORTEN)", true);
    // From here on the group itself is flagged and its subgroups are not, the reverse of group 1;
    // only group 9 follows the pattern of group 1 again. Unflagged entries can still be found by
    // code and described.
    aggiungi("2", "Termom.grano fine R(eH) piu 360 N/mm\xB2", true);
    aggiungi("2.1", "Termom.grano fine R(eH) fino 460 N/mm\xB2", false);
    aggiungi("2.2", "Termom.grano fine R(eH) piu 460 N/mm\xB2", false);
    aggiungi("3", "Bonificati R(eH) piu 360 N/mm\xB2", true);
    aggiungi("3.1", "Bonificati R(eH) fino 690 N/mm\xB2", false);
    aggiungi("3.2", "Bonificati R(eH) piu 690 N/mm\xB2", false);
    aggiungi("3.3", "Bonificati R(eH) piu 360 N/mm\xB2", false);
    aggiungi("4", "Cr-Mo-(Ni)con Mo fino 0,7% e V fino 0,1%", true);
    aggiungi("4.1", "Cr-Mo-(Ni)con Cr fino 0,3% e Ni fino 0,7%", false);
    aggiungi("4.2", "Cr-Mo-(Ni)con Cr fino 0,7% e Ni fino 1,5%", false);
    aggiungi("5", "Cr-Mo con C fino 0,35% no vanadio", true);
    aggiungi("5.1", "Cr-Mo con Cr tra 0,75% e 1,5% e Mo fino 0,7% no vanadio", false);
    aggiungi("5.2", "Cr-Mo con Cr tra 1,5% e 3,5% e Mo tra 0,7% e 1,2% no vanadio", false);
    aggiungi("5.3", "Cr-Mo con Cr tra 3,5% e 7,0% e Mo tra 0,4% e 0,7% no vanadio", false);
    aggiungi("5.4", "Cr-Mo con Cr tra 7,0% e 10,0% e Mo tra 0,7% e 1,2% no vanadio", false);
    aggiungi("6", "Cr-Mo-(Ni)con C fino 0,35% alto vanadio", true);
    aggiungi("6.1", "Cr-Mo-(Ni)con Cr tra 0,3% e 0,75% e Mo fino 0,7% e V fino 0,35%", false);
    aggiungi("6.2", "Cr-Mo-(Ni)con Cr tra 0,75% e 3,5% e Mo tra 0,7% e 1,2% e V fino 0,35%",
             false);
    aggiungi("6.3", "Cr-Mo-(Ni)con Cr tra 3,5% e 7,0% e Mo fino 0,7% e V tra 0,45% e 0,55%",
             false);
    aggiungi("6.4", "Cr-Mo-(Ni)con Cr tra 7,0% e 12,5% e Mo tra 0,7% e 1,2% e V fino 0,35%",
             false);
    aggiungi("7", "Inox ferritici/martensitici", true);
    // The three subgroups share the description of group 7, so only the code tells these entries
    // apart.
    aggiungi("7.1", "Inox ferritici/martensitici", false);
    aggiungi("7.2", "Inox ferritici/martensitici", false);
    aggiungi("7.3", "Inox ferritici/martensitici", false);
    aggiungi("8", "Inox austenitici", true);
    aggiungi("8.1", "Inox austenitici con Cr fino 19%", false);
    aggiungi("8.2", "Inox austenitici con Cr piu 19%", false);
    aggiungi("8.3", "Inox austenitici con Mn tra 4% e 12%", false);
    aggiungi("9", "al nichel con Ni fino 10%", false);
    aggiungi("9.1", "al nichel con Ni fino 3%", true);
    aggiungi("9.2", "al nichel con Ni tra 3 e 8%", true);
    aggiungi("9.3", "al nichel con Ni tra 8 e 10%", true);
    aggiungi("10", "Austeno-ferritici (duplex)", true);
    aggiungi("10.1", "Austeno-ferritici (duplex) con Cr fino 24%", false);
    aggiungi("10.2", "Austeno-ferritici (duplex) con Cr piu 24%", false);
    aggiungi("11", "come gruppo 1 ma con C tra 0,25 e 0,5%", true);
    aggiungi("11.1", "sottogruppo 11 con C tra 0,25 e 0,35%", false);
    aggiungi("11.2", "sottogruppo 11 con C tra 0,35 e 0,5%", false);
}

// There is no selection flag here: gruppiPerNorma hands out the whole list.
TabellaGruppiFM::TabellaGruppiFM(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {
    aggiungi("FM1", "Acciai non legati e a grano file");
    aggiungi("FM2", "Acciai ad alta resistenza");
    aggiungi("FM3", "Acciai resistenti allo scorrimento Cr minore di 3,75%");
    aggiungi("FM4", "Acciai resistenti allo scorrimento con Cr da 3,75% a 12%");
    aggiungi("FM5", "Acciai inossidabili e resistenti al calore");
    aggiungi("FM6", "Nichel o leghe di nichel");
}

// Some codes contain a space, such as "ss nb", and it counts in the comparison.
TabellaDettagli::TabellaDettagli(const tabelleSaldatura* tabelle) : TabellaConSelezione(tabelle) {
    aggiungi("bs", "da ambedue i lati", true);
    aggiungi("ml", "strati multipli", false);
    aggiungi("sl", "strato unico", false);
    aggiungi("ss nb", "da un solo lato senza supporto", true);
    aggiungi("ss mb", "da un solo lato con supporto", true);
    aggiungi("ss gb", "protezione di gas al rovescio", false);
    aggiungi("ci", "inserto fusibile", false);
    aggiungi("ss fb", "sostegno di flusso", false);
}

// Gives three texts, for instance "ss nb-da un solo lato senza supporto". No code in this table
// contains a hyphen, so the first one in a text marks the end of the code.
std::vector<std::string> TabellaDettagli::vociSelezionabili() const {
    std::vector<std::string> voci;
    for (int i = 0; i < numero(); ++i) {
        if (selezionabile(i)) voci.push_back(codice(i) + "-" + descrizione(i));
    }
    return voci;
}

// "nm" must stay first, as PosSenzaApporto is 0. A code has meaning only within its table: "P" is
// a covering here and a plate in TabellaForme.
TabellaTipiApporto::TabellaTipiApporto(const tabelleSaldatura* tabelle)
    : TabellaSaldatura(tabelle) {
    aggiungi("nm", "senza materiale d'apporto");
    aggiungi("A", "Acido");
    aggiungi("B", "Basico");
    aggiungi("C", "Cellulosico");
    aggiungi("M", "Riempimento metallico");
    aggiungi("P", "Rutilica-scoria lenta");
    aggiungi("R", "Rutilo");
    aggiungi("RA", "Rutilacido");
    aggiungi("RB", "Rutilbasico");
    aggiungi("RC", "Rutilcellulosico");
    aggiungi("RR", "Rutile grosso spessore");
    aggiungi("S", "Filo solido");
    aggiungi("V", "Fluoruro-Basica");
    aggiungi("W", "Fluoruro-Basica lenta");
    aggiungi("Y", "Fluoruro-Basica veloce");
    aggiungi("Z", "Altri tipi");
}

// The tables receive this while the container is still being built, so their constructors may only
// store the pointer. One that read another table through it could reach a member not yet
// constructed.
tabelleSaldatura::tabelleSaldatura()
    : forme(this),
      tipiGiunto(this),
      processi(this),
      posizioni(this),
      gruppi15608(this),
      gruppiFM(this),
      dettagli(this),
      tipiApporto(this) {}

// The edition texts are the same as the constants in edizioniQualifica and must change together
// with them. The match is exact: "EN 287-1:2011" would give an empty list. For the EN 287-1
// editions the result has 16 codes, starting with "1.1" because "1" is unflagged.
std::vector<std::string> tabelleSaldatura::gruppiPerNorma(const std::string& norma) const {
    if (norma == "287-1:2004" || norma == "287-1:2011") return gruppi15608.codiciSelezionabili();
    if (norma == "9606-1:2013") return gruppiFM.codici();
    return {};
}

// The choice is made anew at each call, so a reference taken early may point to the fallback while
// later ones point to the core object's tables. Compare contents or positions, not addresses.
const tabelleSaldatura& tabelleCorrenti() {
    if (totale != nullptr && totale->tabelleSaldatura != nullptr) return *totale->tabelleSaldatura;
    // Built only if a call gets this far, then kept until the program ends, so references to it
    // stay valid.
    static const tabelleSaldatura riserva;
    return riserva;
}
