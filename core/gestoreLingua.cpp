#include "core/gestoreLingua.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "platform/xml/XMLNode.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const erroreCaricamento = "Cannot open the translation file";

// Decimal digits of |valore|, with zeros in front until there are more than
// `decimali` of them, split into integer digits and fraction.
void cifreDivise(long long valore, int decimali, std::string& intero, std::string& frazione) {
    std::string cifre = std::to_string(valore < 0 ? -valore : valore);
    const std::size_t n = decimali > 0 ? static_cast<std::size_t>(decimali) : 0;
    while (cifre.size() <= n) cifre.insert(0, "0");
    intero = cifre.substr(0, cifre.size() - n);
    frazione = cifre.substr(cifre.size() - n);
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
    if (!accettabile && messaggi)
        messaggi->aggiungiMessaggio(traduci("LINGUA_NON_VALIDA") + "\n" + lingua,
                                    traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

void gestoreLingua::impostaLingua(const std::string& nuova) {
    if (!eNomeSemplice(nuova)) return;
    const std::string precedente = lingua;
    lingua = nuova;
    if (!caricaTraduzioni()) lingua = precedente;
}

bool gestoreLingua::caricaTraduzioni() {
    chiavi.clear();
    traduzioni.clear();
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
            if (messaggi) messaggi->aggiungiMessaggio(erroreCaricamento, "Error", 0);
            continue;
        }
        // Each file states its own conventions; what it leaves out goes back
        // to the defaults.
        moneta = radice.isAttributeSet("moneta") ? radice.getAttribute("moneta") : "\x80";
        decimali = radice.isAttributeSet("decimali")
                       ? stringaInIntero(radice.getAttribute("decimali"))
                       : 2;
        migliaia = radice.isAttributeSet("migliaia") ? radice.getAttribute("migliaia") : ".";
        virgola = radice.isAttributeSet("virgola") ? radice.getAttribute("virgola") : ",";

        const int voci = radice.nChildNode("voce");
        for (int j = 0; j < voci; ++j) {
            const XMLNode voce = radice.getChildNode("voce", j);
            if (!voce.isAttributeSet("codice")) continue;
            chiavi.push_back(voce.getAttribute("codice"));
            traduzioni.push_back(voce.nText() > 0 ? voce.getText(0) : std::string());
        }
    }
    return true;
}

std::string gestoreLingua::traduci(const std::string& chiave) const {
    for (std::size_t i = 0; i < chiavi.size(); ++i) {
        if (chiavi[i] != chiave) continue;
        const std::string& testo = traduzioni[i].empty() ? chiave : traduzioni[i];
        return sostituisciTutto("\n", "\\n", testo);
    }
    return chiave;
}

int gestoreLingua::stringaInImporto(const std::string& testo) const {
    const double valore = stringaInDoppio(testo) * std::pow(10.0, decimali);
    return arrotonda(static_cast<float>(valore));
}

std::string gestoreLingua::importoInStringa(int importo) const {
    std::string intero, frazione;
    cifreDivise(importo, decimali, intero, frazione);
    std::string testo = decimali > 0 ? intero + "." + frazione : intero;
    if (importo < 0) testo.insert(0, "-");
    return testo;
}

std::string gestoreLingua::raggruppaMigliaia(const std::string& cifre) const {
    std::string testo;
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        const std::size_t dopo = cifre.size() - i;
        if (i > 0 && dopo % 3 == 0) testo += migliaia;
        testo += cifre[i];
    }
    return testo;
}

std::string gestoreLingua::numeroRaggruppato(long long valore, int n) const {
    std::string intero, frazione;
    cifreDivise(valore, n, intero, frazione);
    std::string testo = raggruppaMigliaia(intero);
    if (n > 0) testo += virgola + frazione;
    if (valore < 0) testo.insert(0, "-");
    correggiMenoZero(testo, n);
    return testo;
}

std::string gestoreLingua::importoInValuta(int importo) const {
    return numeroRaggruppato(importo, decimali) + " " + moneta;
}

std::string gestoreLingua::numeroInStringa(float valore, int n) const {
    const double scala = std::pow(10.0, n);
    const double arrotondato = valore > 0 ? std::floor(valore * scala + 0.5)
                                          : std::ceil(valore * scala - 0.5);
    return numeroRaggruppato(arrotonda(static_cast<float>(arrotondato)), n);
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
    if (voceRegistrata(chiave)) return;
    XMLNode voce = radice.addChild("code");
    voce.addText(chiave);
    voce.addAttribute("lingua", lingua);
    radice.writeToFile(percorsoLogVoci());
}
