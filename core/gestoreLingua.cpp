/*
 * Looks up translated texts by key and writes counts, amounts and numbers in the conventions of
 * the loaded language. Choosing a language loads its files into two lists matched by position,
 * chiavi and traduzioni, and sets the separators, the decimals and the currency text. Lookups scan
 * those lists, while formatting turns a value into bare decimal digits, splits them at the implied
 * decimals, groups the integer part and puts the sign on last. Recorded keys live apart, in an XML
 * log that is read again from disk at each query.
 */
#include "core/gestoreLingua.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "platform/xml/XMLNode.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Fixed text, because a failed load can leave no table to translate it.
const char* const erroreCaricamento = "Cannot open the translation file";

// Decimal digits, with zeros in front until there are more than
// `decimali` of them (added at once: the padding costs what it adds), split
// into integer digits and fraction.
void cifreDivise(std::string cifre, int decimali, std::string& intero, std::string& frazione) {
    // One digit more than the decimals must remain, so that the integer part has at least a zero:
    // "5" with 2 decimals is padded to "005" and splits into "0" and "05".
    const std::size_t n = decimali > 0 ? static_cast<std::size_t>(decimali) : 0;
    if (cifre.size() <= n) cifre.insert(0, n + 1 - cifre.size(), '0');
    intero = cifre.substr(0, cifre.size() - n);
    frazione = cifre.substr(cifre.size() - n);
}

// The digits of |valore|; the smallest long long has no positive twin.
std::string cifreAssolute(long long valore) {
    // Unsigned arithmetic wraps modulo 2^64 and so gives the magnitude, 9223372036854775808 for
    // the smallest value, where negating the signed number would overflow.
    const unsigned long long assoluto = valore < 0 ? 0ULL - static_cast<unsigned long long>(valore)
                                                   : static_cast<unsigned long long>(valore);
    return std::to_string(assoluto);
}

// The digits of a whole, finite double, however large.
std::string cifreIntere(double valore) {
    // The largest double has 309 integer digits (max_exponent10 is 308), so the buffer has room
    // for any finite value.
    std::string testo(static_cast<std::size_t>(std::numeric_limits<double>::max_exponent10) + 8, '\0');
    const auto esito = std::to_chars(testo.data(), testo.data() + testo.size(), std::fabs(valore),
                                     std::chars_format::fixed, 0);
    testo.resize(static_cast<std::size_t>(esito.ptr - testo.data()));
    return testo;
}

}  // namespace

gestoreLingua::gestoreLingua(const std::string& percorsoProgramma,
                             const std::string& percorsoDati, gestoreMessaggi* messaggi,
                             const std::string& lingua)
    : percorsoProgramma(percorsoProgramma), percorsoDati(percorsoDati), messaggi(messaggi) {
    // The code comes from the settings file and names a folder under lingue/:
    // a code that is a path of its own would read files from anywhere.
    const bool accettabile = lingua.empty() || eNomeSemplice(lingua);
    impostaLingua(accettabile && !lingua.empty() ? lingua : "IT");
    // Queued after the load, so that the warning can be translated in the fallback language. An
    // empty code becomes "IT" without a warning.
    if (!accettabile && messaggi)
        messaggi->aggiungiMessaggio(traduci("LINGUA_NON_VALIDA") + "\n" + lingua,
                                    traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

void gestoreLingua::impostaLingua(const std::string& nuova) {
    if (!eNomeSemplice(nuova)) return;
    const std::string precedente = lingua;
    // The new code goes in before the load because caricaTraduzioni builds the folder path from
    // this member. A single file that fails to open does not bring the old code back.
    lingua = nuova;
    if (!caricaTraduzioni()) lingua = precedente;
}

bool gestoreLingua::caricaTraduzioni() {
    // Emptied before the folder is listed, so texts of the previous language do not survive a
    // failed listing; the separators and decimals stay as they were in that case.
    chiavi.clear();
    traduzioni.clear();
    std::vector<std::string> decimaliRifiutati;
    std::vector<std::string> files;
    if (elencaFile(files, percorsoProgramma + "/lingue/" + lingua, "ltsl", true) != 0) {
        if (messaggi) messaggi->aggiungiMessaggio(erroreCaricamento, "Error", 0);
        return false;
    }
    for (const std::string& percorso : files) {
        XMLNode radice;
        try {
            radice = XMLNode::openFileHelper(percorso, "Traduzione");
        } catch (...) {
            // One unreadable file costs only its own texts: the others are still loaded and the
            // result stays true.
            if (messaggi) messaggi->aggiungiMessaggio(erroreCaricamento, "Error", 0);
            continue;
        }
        // Each file states its own conventions; what it leaves out goes back
        // to the defaults.
        moneta = radice.isAttributeSet("moneta") ? radice.getAttribute("moneta") : "\x80";
        // With several files the last one opened decides the conventions: decimali="3" in one,
        // followed by a file without the attribute, ends at 2.
        decimali = 2;
        if (radice.isAttributeSet("decimali")) {
            // A hand-edited count would overflow the amounts or pad them
            // with a million zeros: refused, and the default kept.
            const int letti = stringaInIntero(radice.getAttribute("decimali"));
            if (decimaliAccettabili(letti)) decimali = letti;
            else decimaliRifiutati.push_back(percorso + ": decimali=\"" + radice.getAttribute("decimali") + "\"");
        }
        migliaia = radice.isAttributeSet("migliaia") ? radice.getAttribute("migliaia") : ".";
        virgola = radice.isAttributeSet("virgola") ? radice.getAttribute("virgola") : ",";

        const int voci = radice.nChildNode("voce");
        for (int j = 0; j < voci; ++j) {
            const XMLNode voce = radice.getChildNode("voce", j);
            if (!voce.isAttributeSet("codice")) continue;
            // Both lists grow together, and an entry without text adds an empty string, so one
            // index keeps serving for a key and its text.
            chiavi.push_back(voce.getAttribute("codice"));
            traduzioni.push_back(voce.nText() > 0 ? voce.getText(0) : std::string());
        }
    }
    // Told once the table can translate the message.
    if (messaggi)
        for (const std::string& rifiuto : decimaliRifiutati)
            messaggi->aggiungiMessaggio(traduci("DECIMALI_NON_VALIDI") + "\n" + rifiuto,
                                        traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
    return true;
}

// The scan stops at the first match, so for a key listed twice the entry loaded first wins.
std::string gestoreLingua::traduci(const std::string& chiave) const {
    for (std::size_t i = 0; i < chiavi.size(); ++i) {
        if (chiavi[i] != chiave) continue;
        const std::string& testo = traduzioni[i].empty() ? chiave : traduzioni[i];
        return sostituisciTutto("\n", "\\n", testo);
    }
    return chiave;
}

std::string gestoreLingua::conteggio(long long n, const std::string& chiave) const {
    return std::to_string(n) + " " + testoConteggio(n, chiave);
}

std::string gestoreLingua::conteggioRaggruppato(long long n, const std::string& chiave) const {
    return interoRaggruppato(n) + " " + testoConteggio(n, chiave);
}

std::string gestoreLingua::interoRaggruppato(long long n) const {
    const std::string cifre = std::to_string(n);
    // The sign is taken off before grouping, or it would count as a digit: "-123" would come out
    // as "-.123".
    return n < 0 ? "-" + raggruppaMigliaia(cifre.substr(1)) : raggruppaMigliaia(cifre);
}

std::string gestoreLingua::testoConteggio(long long n, const std::string& chiave) const {
    if (n == 1) {
        const std::string singolare = chiave + "_SINGOLARE";
        // traduci gives the key back when it has no text, so an unchanged result means there is no
        // singular form and the general text is used.
        const std::string tradotto = traduci(singolare);
        if (tradotto != singolare) return tradotto;
    }
    return traduci(chiave);
}

long long gestoreLingua::stringaInImporto(const std::string& testo) const {
    return stringaInUnitaMinori(testo, decimali);
}

// With 2 decimals -5 gives the digits "5", split into "0" and "05", hence "-0.05". An amount
// carries no scale of its own: 1234 reads "12.34" with 2 decimals and "1.234" with 3.
std::string gestoreLingua::importoInStringa(long long importo) const {
    std::string intero, frazione;
    cifreDivise(cifreAssolute(importo), decimali, intero, frazione);
    std::string testo = decimali > 0 ? intero + "." + frazione : intero;
    if (importo < 0) testo.insert(0, "-");
    return testo;
}

// Expects bare digits, without sign or decimals. A separator goes before a digit when the count of
// digits from it to the end is a multiple of three: "1234567" gets one with 6 and with 3 left,
// giving "1.234.567". The test on i keeps a separator from leading "123".
std::string gestoreLingua::raggruppaMigliaia(const std::string& cifre) const {
    std::string testo;
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        const std::size_t dopo = cifre.size() - i;
        if (i > 0 && dopo % 3 == 0) testo += migliaia;
        testo += cifre[i];
    }
    return testo;
}

std::string gestoreLingua::numeroRaggruppato(const std::string& cifre, bool negativo, int n) const {
    std::string intero, frazione;
    cifreDivise(cifre, n, intero, frazione);
    std::string testo = raggruppaMigliaia(intero);
    if (n > 0) testo += virgola + frazione;
    if (negativo) testo.insert(0, "-");
    correggiMenoZero(testo, n);
    return testo;
}

std::string gestoreLingua::importoInValuta(long long importo) const {
    return numeroRaggruppato(cifreAssolute(importo), importo < 0, decimali) + " " + moneta;
}

std::string gestoreLingua::numeroInStringa(float valore, int n) const {
    if (n < 0) n = 0;
    // Neither NaN nor infinity has digits to group, so they leave before the scaling.
    if (std::isnan(valore)) return "nan";
    if (std::isinf(valore)) return valore > 0 ? "inf" : "-inf";
    // Halves are rounded away from zero: 0.125 with 2 decimals scales to 12.5 and becomes 13,
    // shown as "0,13", and -0.125 gives "-0,13".
    const double scala = std::pow(10.0, n);
    // Kept in double precision: narrowed to single precision again, a scaled
    // value past 2^24 (167.772,16 with 2 decimals) would show wrong digits.
    const double arrotondato =
        valore > 0 ? std::floor(valore * scala + 0.5) : std::ceil(valore * scala - 0.5);
    // Zero comes here too once the scale is infinite, as zero times infinity is not a number.
    if (!std::isfinite(arrotondato)) {
        // So many decimals that the scale overflows: the value's own exact
        // decimal expansion, padded with zeros.
        std::string testo(static_cast<std::size_t>(n) + 400, '\0');
        const auto esito = std::to_chars(testo.data(), testo.data() + testo.size(),
                                         std::fabs(static_cast<double>(valore)),
                                         std::chars_format::fixed, n);
        testo.resize(static_cast<std::size_t>(esito.ptr - testo.data()));
        // Only a large n leads here, so the point is present; without it the text is the digit
        // string with n implied decimals that numeroRaggruppato expects.
        testo.erase(testo.find('.'), 1);
        return numeroRaggruppato(testo, valore < 0, n);
    }
    // -0.001 with 2 decimals rounds to -0.0, which is not below zero, so it is shown as "0,00"
    // without a sign.
    return numeroRaggruppato(cifreIntere(arrotondato), arrotondato < 0, n);
}

std::string gestoreLingua::numeroInStringa(float valore) const { return numeroInStringa(valore, 0); }

std::string gestoreLingua::numeroInStringa(int valore, int n) const {
    return numeroInStringa(static_cast<float>(valore), n);
}

std::string gestoreLingua::numeroInStringa(int valore) const {
    return numeroInStringa(static_cast<float>(valore), 0);
}

void gestoreLingua::correggiMenoZero(std::string& testo, int n) const {
    const std::string zeri(n > 0 ? static_cast<std::size_t>(n) : 0, '0');
    // The whole text is compared, so "-0,01" keeps its sign.
    if (testo == "-0" + virgola + zeri) testo = "0" + virgola + zeri;
}

std::string gestoreLingua::percorsoLogVoci() const {
    return percorsoDati + "/dati/languageLog.itsl";
}

bool gestoreLingua::voceRegistrata(const std::string& chiave) const {
    XMLNode radice;
    try {
        radice = XMLNode::openFileHelper(percorsoLogVoci(), "log");
    } catch (...) {
        // A log that cannot be opened counts as not holding the key; registraVoce therefore opens
        // it itself before asking.
        return false;
    }
    const int n = radice.nChildNode("code");
    for (int i = 0; i < n; ++i) {
        const XMLNode voce = radice.getChildNode("code", i);
        if (voce.nText() > 0 && voce.getText(0) == chiave) return true;
    }
    return false;
}

void gestoreLingua::registraVoce(const std::string& chiave) {
    XMLNode radice;
    try {
        radice = XMLNode::openFileHelper(percorsoLogVoci(), "log");
    } catch (...) {
        return;
    }
    // Keys are compared by text alone, so one recorded under a language is not added again under
    // another.
    if (voceRegistrata(chiave)) return;
    XMLNode voce = radice.addChild("code");
    voce.addText(chiave);
    voce.addAttribute("lingua", lingua);
    radice.writeToFile(percorsoLogVoci());
}
