/*
 * Holds the parts of the core object that need little beyond memory: it composes the credits and
 * parameter texts, works out the program and data folders, looks up and changes settings, loads
 * add-on modules and blocks saves. The settings methods share the list impostazioni and change it
 * in memory only; writing it to disk is a separate step. The folder methods return paths without
 * storing them, while the module loader and the path of the new settings read percorsoProgramma
 * and percorsoDati, which must be set before.
 */
#include "core/classTotale.h"

#include "core/gestoreXML.h"
#include "core/moduloAggiuntivo.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

classTotale* totale = nullptr;

namespace {

// The wording of the acknowledgement block is ours: the tools this build of
// the program is made with.
const char* const ringraziamenti =
    "\n\nRealizzato con GCC, CMake e Boost.\n"
    "Documenti PDF: libharu (Haru Free PDF Library).\n"
    "Interfaccia grafica: Qt.\n";

}  // namespace

std::string classTotale::componiCredits(const std::string& versione,
                                        const std::vector<std::string>& nomiMatBase,
                                        const std::vector<std::string>& versioniMatBase,
                                        const std::vector<std::string>& nomiMatApp,
                                        const std::vector<std::string>& versioniMatApp) {
    std::string testo = "Ferrolan.\nUNI EN ISO 3834\nUNI EN ISO 1090\nversione " + versione;
    testo += ringraziamenti;
    testo += "\n\nAnagrafiche materiali base:";
    // Names and versions are paired by index, and the names decide the count: with names A, B and
    // the single version 1, B is still listed, its version blank. Versions beyond the last name
    // are ignored.
    for (std::size_t i = 0; i < nomiMatBase.size(); ++i)
        testo += "\n- " + nomiMatBase[i] + " ( versione " +
                 (i < versioniMatBase.size() ? versioniMatBase[i] : std::string()) + " )";
    testo += "\n\nAnagrafiche materiali d'apporto:";
    for (std::size_t i = 0; i < nomiMatApp.size(); ++i)
        testo += "\n- " + nomiMatApp[i] + " ( versione " +
                 (i < versioniMatApp.size() ? versioniMatApp[i] : std::string()) + " )";
    testo += ringraziamenti;
    return testo;
}

// One line of key=value pairs, each opened by a space so they can simply be appended: a catalogue
// X at version 3 adds " versioneAnagrafica_X=3". Base and filler catalogues share the same key
// prefix.
std::string classTotale::componiParametri(const std::string& versione,
                                          const std::vector<std::string>& nomiMatBase,
                                          const std::vector<std::string>& versioniMatBase,
                                          const std::vector<std::string>& nomiMatApp,
                                          const std::vector<std::string>& versioniMatApp) {
    std::string testo = " cod_programma=Ferrolan.exe versione=" + versione;
    for (std::size_t i = 0; i < nomiMatBase.size(); ++i)
        testo += " versioneAnagrafica_" + nomiMatBase[i] + "=" +
                 (i < versioniMatBase.size() ? versioniMatBase[i] : std::string());
    for (std::size_t i = 0; i < nomiMatApp.size(); ++i)
        testo += " versioneAnagrafica_" + nomiMatApp[i] + "=" +
                 (i < versioniMatApp.size() ? versioniMatApp[i] : std::string());
    return testo;
}

// ------------------------------------------------ program and data folders

std::string classTotale::cartellaProgramma() const {
    const std::string eseguibile = os::percorsoEseguibile();
    // Keeps what stands before the last slash, without the slash: /opt/prova/app gives /opt/prova.
    const std::size_t barra = eseguibile.rfind('/');
    return barra == std::string::npos ? eseguibile : eseguibile.substr(0, barra);
}

std::string classTotale::cartellaDati(bool& nomeUsabile) const {
    nomeUsabile = true;
    std::string cartella;
    if (versioneWindows() > 5) {
        if (os::cartellaDatiUtente(cartella)) return cartella + "/Ferrolan";
        // A folder whose path the program cannot hold is named as it is, for
        // the start to refuse; never swapped for the program folder.
        if (os::ultimoErrore() == os::ERRORE_NOME_NON_VALIDO) {
            nomeUsabile = false;
            return cartella + "/Ferrolan";
        }
    }
    return cartellaProgramma();
}

// Being fixed at 6, it makes cartellaDati try the user's data folder first every time.
int classTotale::versioneWindows() { return 6; }

bool classTotale::finisceConDebug(const std::string& percorso) {
    const std::string suffisso = "/bin/Debug";
    // The length test comes first: on a shorter path the subtraction would wrap and compare would
    // throw. The match is exact, so a trailing slash or a lower-case "debug" gives false.
    return percorso.size() >= suffisso.size() &&
           percorso.compare(percorso.size() - suffisso.size(), suffisso.size(), suffisso) == 0;
}

// ---------------------------------------------------------------- settings

bool classTotale::esisteImpostazione(const std::string& nome) const {
    for (const Impostazione& i : impostazioni)
        if (i.nome == nome) return true;
    return false;
}

Impostazione classTotale::getImpostazione(const std::string& nome) const {
    for (const Impostazione& i : impostazioni)
        if (i.nome == nome) return i;
    // The empty record looks the same as a setting stored with empty texts; esisteImpostazione
    // tells the two apart.
    return Impostazione();
}

bool classTotale::setImpostazione(const std::string& nome, const std::string& valore) {
    bool trovata = false;
    // The loop goes on past the first match, so duplicates of a name end up with the same value.
    // Their parameter name and value are kept. The value is not checked here:
    // valoreImpostazioneAccettabile is a separate call for the caller to make.
    for (Impostazione& i : impostazioni) {
        if (i.nome != nome) continue;
        i.valore = valore;
        trovata = true;
    }
    if (!trovata) impostazioni.push_back(Impostazione{nome, "", valore, ""});
    return true;
}

std::string classTotale::percorsoNuoveImpostazioni() const {
    return percorsoDati + "/dati/nuoveImpostazioni.itsl";
}

bool classTotale::svuotaNuoveImpostazioni() {
    // The file is not removed but written again with its top element alone, so it holds no
    // settings to merge.
    return XMLNode::createXMLTopNode("Impostazioni").writeToFile(percorsoNuoveImpostazioni());
}

bool classTotale::valoreImpostazioneAccettabile(const std::string& nome,
                                                const std::string& valore) {
    int minimo;
    if (nome == "versioniCommesse")
        minimo = 1;
    else if (nome == "periodoEmergenze")
        minimo = 0;
    else
        return true;
    // Nine digits at most, so the value fits an int.
    if (valore.empty() || valore.size() > 9 || !eIntero(valore) || valore[0] == '-')
        return false;
    return stringaInIntero(valore) >= minimo;
}

// ------------------------------------------------------------ add-on modules

void classTotale::caricaModuli() {
    std::vector<std::string> librerie;
    if (elencaFile(librerie, percorsoProgramma + "/dll/moduliAggiuntivi", "so", true) != 0) return;
    for (const std::string& percorso : librerie) {
        void* libreria = os::caricaLibreria(percorso);
        // A library that does not load, or lacks the factory, is skipped and the others are still
        // tried.
        if (!libreria) continue;
        auto crea = reinterpret_cast<CreateModuloAggiuntivoFn>(
            os::trovaSimbolo(libreria, "CreateModuloAggiuntivo"));
        if (!crea) continue;
        // A factory that gives nothing back adds nothing to the list.
        if (moduloAggiuntivo* modulo = crea(this)) moduli.push_back(modulo);
    }
}

// ------------------------------------------------------------- saves

void classTotale::bloccaSalvataggi(const std::string& motivo) {
    bloccoSalvataggi = true;
    // An empty reason leaves the earlier one standing, so a general block does not erase a more
    // precise notice.
    if (!motivo.empty()) motivoBlocco = motivo;
    // The XML service may not exist yet early in the start; the flag above is set all the same.
    if (gestoreXML) gestoreXML->bloccaSalvataggi();
}
