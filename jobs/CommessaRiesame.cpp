/*
 * Keeps the answers and notes given to a built-in check-list and moves them to and from XML. Four
 * parallel vectors hold the state: categorie gives the keys, while voci, risposte and note are
 * indexed by category and then by item, so they must keep the same shape. The constructor and
 * caricaXML both start from inizializza, which rebuilds that shape from listaPredefinita. Reading
 * then hands the items of a recognised category to leggiVoce, which places an answer by the item's
 * text and not by its position in the file.
 */
#include "jobs/CommessaRiesame.h"

#include "core/utilitaNumeri.h"

namespace {

// One category as written in the source: its key and its item texts, which inizializza copies into
// strings.
struct CategoriaPredefinita {
    const char* chiave;
    std::vector<const char*> voci;
};

// The check-list of the review of requirements and technical review. The
// texts are stored in the job files and matched byte for byte when read back:
// they must never change (the sixth "VERIF_VARIE" item has two blanks before
// "doc").
const std::vector<CategoriaPredefinita>& listaPredefinita() {
    // Built at the first call and then shared by every review. Accented letters are written as the
    // single byte E0 and not as the two bytes of UTF-8, so the encoding of this source cannot
    // change them. A hex escape takes in all the hex digits after it; here a blank, a comma or the
    // closing quote ends each one. A new text with a letter from a to f right after the accent
    // would have to be split into two literals.
    static const std::vector<CategoriaPredefinita> lista = {
        {"VERIF_CONTR",
         {
             "Completezza delle informazioni riportate nei doc. di progetto",
             "Ente terzo di ispezione",
             "Idoneit\xE0 strutture, macchinari, attrezzature",
             "Lavorazioni particolari",
             "Controlli particolari",
             "Collaudo supplementare",
         }},
        {"VERIF_TECNICHE",
         {
             "qualit\xE0 dei materiali base e di apporto",
             "tipologia e caratteristiche prestazionali dei giunti saldati",
             "dimensioni e grado di finitura dei giunti saldati",
             "posizione, accessibilit\xE0, sequenza di esecuzione dei giunti saldati",
             "necessit\xE0 di supporto e/o protezione al rovescio",
             "tipologia di preparazione dei lembi",
             "criteri di accettabilit\xE0 dei giunti saldati",
             "metodi, estensioni e criteri di accettabilit\xE0 CND giunti saldati",
             "modalit\xE0 di qualificazione delle procedure di saldatura",
             "modalit\xE0 di qualificazione saldatori e operatori di saldatura",
             "modalit\xE0 di qualificazione operatori dei controlli non distruttivi",
             "modalit\xE0 di esecuzione dei trattamenti termici",
         }},
        {"VERIF_VARIE",
         {
             "modalit\xE0 di identificazione materiali, giunti, personale, controlli",
             "modalit\xE0 di rintracciabilit\xE0 materiali, giunti, personale, controlli",
             "modalit\xE0 acquisizione forniture esterne -controlli, lavorazioni",
             "verifica condizioni ambientali particolari-fabbricazione/controllo",
             "modalit\xE0 particolari gestione delle non conformit\xE0",
             "identificazione (n. di copie, lingua, ecc.)  doc qualit\xE0",
             "requisiti particolari diversi",
         }},
    };
    return lista;
}

}  // namespace

CommessaRiesame::CommessaRiesame(Commessa* commessa) : commessa(commessa) { inizializza(); }

void CommessaRiesame::inizializza() {
    // Cleared first because this also runs on an object already filled, when caricaXML is called.
    categorie.clear();
    voci.clear();
    risposte.clear();
    note.clear();
    for (const CategoriaPredefinita& c : listaPredefinita()) {
        categorie.emplace_back(c.chiave);
        voci.emplace_back(c.voci.begin(), c.voci.end());
        // One answer per item: VERIF_CONTR has 6 texts, so it gets 6 answers at -1 here and 6
        // empty notes below.
        risposte.emplace_back(c.voci.size(), NESSUNA_RISPOSTA);
        note.emplace_back(c.voci.size());
    }
}

int CommessaRiesame::numeroCategorie() const { return static_cast<int>(categorie.size()); }

int CommessaRiesame::numeroVoci(int categoria) const {
    if (categoria < 0 || categoria >= numeroCategorie()) return 0;
    return static_cast<int>(voci[categoria].size());
}

// Covers a bad category too, because numeroVoci gives 0 for it: with category 3 the test for item
// 0 becomes 0 < 0 and fails. The accessors that take an item index call this before they touch the
// vectors.
bool CommessaRiesame::inIntervallo(int categoria, int voce) const {
    return voce >= 0 && voce < numeroVoci(categoria);
}

std::string CommessaRiesame::getCategoria(int categoria) const {
    if (categoria < 0 || categoria >= numeroCategorie()) return "";
    return categorie[categoria];
}

std::string CommessaRiesame::getVoce(int categoria, int voce) const {
    return inIntervallo(categoria, voce) ? voci[categoria][voce] : "";
}

int CommessaRiesame::getRisposta(int categoria, int voce) const {
    return inIntervallo(categoria, voce) ? risposte[categoria][voce] : NESSUNA_RISPOSTA;
}

bool CommessaRiesame::setRisposta(int categoria, int voce, int valore) {
    if (!inIntervallo(categoria, voce)) return false;
    // This check holds for the setter alone; leggiVoce writes into risposte directly.
    if (valore != FATTIBILE && valore != NON_FATTIBILE && valore != NON_APPLICABILE) return false;
    risposte[categoria][voce] = valore;
    return true;
}

std::string CommessaRiesame::getNota(int categoria, int voce) const {
    return inIntervallo(categoria, voce) ? note[categoria][voce] : "";
}

bool CommessaRiesame::setNota(int categoria, int voce, const std::string& testo) {
    if (!inIntervallo(categoria, voce)) return false;
    note[categoria][voce] = testo;
    return true;
}

bool CommessaRiesame::trovaCategoria(const std::string& chiave, int& categoria) const {
    for (int c = 0; c < numeroCategorie(); ++c) {
        if (categorie[c] == chiave) {
            categoria = c;
            return true;
        }
    }
    categoria = -1;
    return false;
}

// Goes through the categories in order and stops at the first equal text, so a text put into the
// list twice would always lead to its first place.
bool CommessaRiesame::trovaVoce(const std::string& testo, int& categoria, int& voce) const {
    for (int c = 0; c < numeroCategorie(); ++c) {
        for (int v = 0; v < numeroVoci(c); ++v) {
            if (voci[c][v] == testo) {
                categoria = c;
                voce = v;
                return true;
            }
        }
    }
    categoria = -1;
    voce = -1;
    return false;
}

// Asks for every item and stops at the first one without an answer; notes play no part.
bool CommessaRiesame::completo() const {
    for (int c = 0; c < numeroCategorie(); ++c)
        for (int v = 0; v < numeroVoci(c); ++v)
            if (getRisposta(c, v) == NESSUNA_RISPOSTA) return false;
    return true;
}

// addChild appends, so a second save into the same element would list every category twice.
void CommessaRiesame::salvaXML(XMLNode riesame) const {
    for (int c = 0; c < numeroCategorie(); ++c) {
        XMLNode categoria = riesame.addChild("categoria");
        categoria.addChild("nome").addText(categorie[c]);
        for (int v = 0; v < numeroVoci(c); ++v) {
            XMLNode voce = categoria.addChild("voce");
            voce.addChild("nome").addText(voci[c][v]);
            // An item without an answer is written too, as -1.
            voce.addChild("spunta").addText(interoInStringa(risposte[c][v]));
            // Added even when the note is empty, because leggiVoce drops the whole item, answer
            // included, when it finds no such element.
            XMLNode nota = voce.addChild("note");
            if (!note[c][v].empty()) nota.addText(note[c][v]);
        }
    }
}

void CommessaRiesame::caricaXML(const XMLNode& riesame) {
    // Back to the defaults first, so that an item missing from the file does not keep the answer
    // of an earlier reading.
    inizializza();
    const int nCategorie = riesame.nChildNode("categoria");
    for (int i = 0; i < nCategorie; ++i) {
        const XMLNode categoria = riesame.getChildNode("categoria", i);
        std::string chiave;
        // Receives the position found, which is not used further: leggiVoce looks up the place of
        // each item itself.
        int indice = -1;
        // Keys compare byte for byte: a category named otherwise, even only in
        // case, is skipped with every item under it.
        if (!categoria.getChildText("nome", chiave) || !trovaCategoria(chiave, indice)) continue;
        const int nVoci = categoria.nChildNode("voce");
        for (int j = 0; j < nVoci; ++j) leggiVoce(categoria.getChildNode("voce", j));
    }
}

void CommessaRiesame::leggiVoce(const XMLNode& voce) {
    std::string testo;
    std::string spunta;
    // Name, answer and note element must all be there, or the item keeps its default.
    if (!voce.getChildText("nome", testo) || !voce.getChildText("spunta", spunta)) return;
    const XMLNode nota = voce.getChildNode("note");
    if (nota.isEmpty()) return;
    // The item is found over the whole list, not only under the category that
    // holds it in the file.
    int c = -1;
    int v = -1;
    // A text that equals no built-in one is skipped. When two stored items carry the same text,
    // the later one overwrites the earlier.
    if (!trovaVoce(testo, c, v)) return;
    // Stored as read: a value outside 0..2 still counts as an answer.
    risposte[c][v] = stringaInIntero(spunta);
    note[c][v] = nota.getText();
}
