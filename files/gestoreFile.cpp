#include "files/gestoreFile.h"

#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/md5.h"
#include "platform/os/Sistema.h"

#include <ctime>
#include <fstream>

namespace {

const long long limiteLog = 1048576;

std::string vero(bool valore) { return valore ? "true" : "false"; }

// The name a file is put aside under: "_deleted" before the extension of the
// file's own name, or after the name when it has none. The dot is looked for
// only in the name, never in the folders above it.
std::string nomeScartato(const std::string& percorso) {
    const std::size_t barra = percorso.rfind('/');
    const std::size_t inizioNome = barra == std::string::npos ? 0 : barra + 1;
    const std::size_t punto = percorso.rfind('.');
    if (punto == std::string::npos || punto < inizioNome)
        return percorso + "_deleted";
    return percorso.substr(0, punto) + "_deleted" + percorso.substr(punto);
}

}  // namespace

void gestoreFile::impostaFileLog(const std::string& base) {
    const std::string radice = base.size() >= 4 ? base.substr(0, base.size() - 4) : base;
    const std::string estensione = base.size() >= 4 ? base.substr(base.size() - 4) : "";
    for (int n = 1;; ++n) {
        percorsoLog = radice + interoInStringa(n) + estensione;
        const long long dimensione = os::dimensioneFile(percorsoLog);
        if (dimensione < 0 || dimensione <= limiteLog) return;
    }
}

void gestoreFile::scriviLog(const std::string& riga) const {
    if (percorsoLog.empty()) return;
    std::ofstream file(os::percorsoNativo(percorsoLog), std::ios::binary | std::ios::app);
    if (!file) return;
    file << dataInStringa(std::time(nullptr), true, true) << riga << "\r\n";
}

void gestoreFile::registraOperazione(bool log, const std::string& testo) const {
    if (log) scriviLog(testo);
}

bool gestoreFile::fallimento(const std::string& messaggio) {
    errori.push_back(messaggio);
    scriviLog(" " + messaggio);
    return false;
}

bool gestoreFile::eCartella(const std::string& percorso) const { return os::eCartella(percorso); }

bool gestoreFile::eFile(const std::string& percorso) const { return os::eFile(percorso); }

bool gestoreFile::eSolaLettura(const std::string& percorso) const {
    return os::eSolaLettura(percorso);
}

bool gestoreFile::confrontaFile(const std::string& a, const std::string& b) const {
    // "-1" means the file could not be read: two unreadable files are not
    // a verified copy.
    gestoreMD5 md5;
    const std::string digestA = md5.digestFile(a);
    if (digestA == "-1") return false;
    const std::string digestB = md5.digestFile(b);
    return digestB != "-1" && digestA == digestB;
}

bool gestoreFile::creaCartella(const std::string& percorso, bool log) {
    registraOperazione(log, " creaCartella(" + percorso + ")");
    if (os::creaCartella(percorso)) return true;
    return fallimento("impossibile creare la cartella " + percorso);
}

bool gestoreFile::eliminaCartellaVuota(const std::string& percorso, bool log) {
    registraOperazione(log, " eliminaCartellaVuota(" + percorso + ")");
    if (os::rimuoviCartella(percorso)) return true;
    return fallimento("impossibile cancellare la cartella " + percorso);
}

bool gestoreFile::eliminaFile(const std::string& percorso, bool definitivo, bool log) {
    registraOperazione(log, " eliminaFile(" + percorso + "," + vero(definitivo) + ")");
    bool riuscito;
    if (definitivo) {
        riuscito = os::eliminaFile(percorso);
    } else {
        std::string nuovo = percorso;
        while (os::eFile(nuovo)) nuovo = nomeScartato(nuovo);
        riuscito = os::rinomina(percorso, nuovo, false);
    }
    if (riuscito) return true;
    return fallimento("impossibile cancellare il file " + percorso + " (error " +
                      interoInStringa(os::ultimoErrore()) + ")");
}

bool gestoreFile::rinomina(const std::string& da, const std::string& a, bool log) {
    registraOperazione(log, " rinomina(" + da + "," + a + ")");
    if (os::rinomina(da, a, false)) return true;
    return fallimento("impossibile rinominare " + da + " in " + a + " (error " +
                      interoInStringa(os::ultimoErrore()) + ")");
}

bool gestoreFile::sincronizza(const std::string& percorso, bool log) {
    registraOperazione(log, " sincronizza(" + percorso + ")");
    if (os::sincronizzaFileSystem(percorso)) return true;
    return fallimento("impossibile scrivere su disco " + percorso + " (error " +
                      interoInStringa(os::ultimoErrore()) + ")");
}

bool gestoreFile::eMessoDaParte(const std::string& nome) {
    const std::size_t punto = nome.rfind('.');
    const std::string base = punto == std::string::npos ? nome : nome.substr(0, punto);
    const std::string marca = "_deleted";
    return base.size() >= marca.size() &&
           base.compare(base.size() - marca.size(), marca.size(), marca) == 0;
}

bool gestoreFile::aggiornaDataFile(const std::string& percorso) {
    if (!os::eFile(percorso)) return false;
    if (os::impostaDataModifica(percorso, std::time(nullptr))) return true;
    return fallimento("Impossibile modificare la data del file " + percorso);
}

bool gestoreFile::copiaVerificata(const std::string& sorgente, const std::string& destinazione,
                                  bool aggiornaData) {
    if (!os::copiaFile(sorgente, destinazione, false))
        return fallimento(sorgente + "->" + destinazione + " - " +
                          interoInStringa(os::ultimoErrore()));
    if (aggiornaData) aggiornaDataFile(destinazione);
    if (!confrontaFile(sorgente, destinazione))
        return fallimento("file " + sorgente + " non copiato correttamente");
    return true;
}

bool gestoreFile::copiaFile(const std::string& sorgente, const std::string& destinazione,
                            bool aggiornaData, bool log) {
    registraOperazione(log, " copiaFile(" + sorgente + "," + destinazione + ")");
    return copiaVerificata(sorgente, destinazione, aggiornaData);
}

bool gestoreFile::copiaFileSePiuNuovo(const std::string& sorgente,
                                      const std::string& destinazione, bool aggiornaData,
                                      bool log) {
    if (nomeNudo(sorgente) == "Thumbs.db") return true;
    if (os::eFile(destinazione)) {
        const long long dataSorgente = os::dataModificaNs(sorgente);
        const long long dataDestinazione = os::dataModificaNs(destinazione);
        // A source whose time cannot be read is copied, so that its failure
        // is reported rather than silently skipped.
        if (dataSorgente >= 0 && dataSorgente <= dataDestinazione) return true;
    }
    registraOperazione(log, " copiaFileSePiuNuovo(" + sorgente + "," + destinazione + ")");
    return copiaVerificata(sorgente, destinazione, aggiornaData);
}

bool gestoreFile::cancellaCartella(const std::string& percorso, bool log) {
    registraOperazione(log, " cancellaCartella(" + percorso + ")");
    std::vector<std::string> cartelle, files;
    elencaCartelle(cartelle, percorso);
    elencaFile(files, percorso, "*", false);
    for (const std::string& cartella : cartelle)
        if (!cancellaCartella(cartella, false)) return false;
    for (const std::string& file : files) {
        if (os::eSolaLettura(file)) os::impostaSolaLettura(file, false);
        if (!eliminaFile(file, true, false)) return false;
    }
    return eliminaCartellaVuota(percorso, false);
}

bool gestoreFile::copiaAlbero(const std::string& sorgente, const std::string& destinazione,
                              bool sostituisci, bool aggiornaData, bool soloPiuNuovi) {
    // Removing a destination that is not there would only record a failure
    // that never happened.
    if (sostituisci && (os::eCartella(destinazione) || os::eFile(destinazione)))
        cancellaCartella(destinazione, false);
    if (!os::eCartella(destinazione)) creaCartella(destinazione, false);

    std::vector<std::string> cartelle, files;
    elencaCartelle(cartelle, sorgente);
    elencaFile(files, sorgente, "*", false);
    for (const std::string& cartella : cartelle)
        if (!copiaAlbero(cartella, destinazione + "/" + nomeNudo(cartella), sostituisci,
                         aggiornaData, soloPiuNuovi))
            return false;
    for (const std::string& file : files) {
        const std::string arrivo = destinazione + "/" + nomeNudo(file);
        const bool riuscito = soloPiuNuovi ? copiaFileSePiuNuovo(file, arrivo, aggiornaData, false)
                                           : copiaFile(file, arrivo, aggiornaData, false);
        if (!riuscito) return false;
    }
    return true;
}

bool gestoreFile::copiaCartella(const std::string& sorgente, const std::string& destinazione,
                                bool sostituisci, bool aggiornaData) {
    return copiaAlbero(sorgente, destinazione, sostituisci, aggiornaData, false);
}

bool gestoreFile::copiaCartellaSePiuNuova(const std::string& sorgente,
                                          const std::string& destinazione, bool sostituisci,
                                          bool aggiornaData, bool log) {
    registraOperazione(log, " copiaCartellaSePiuNuova(" + sorgente + "," + destinazione + ", " +
                                vero(sostituisci) + ")");
    return copiaAlbero(sorgente, destinazione, sostituisci, aggiornaData, true);
}

int gestoreFile::elencaCartelle(std::vector<std::string>& elenco,
                                const std::string& cartella) const {
    std::vector<os::VoceCartella> voci;
    bool aperta = true;
    const int codice = os::elencaCartella(cartella, voci, os::QualiVoci::soloCartelle, &aperta);
    if (!aperta) return 0;
    for (const os::VoceCartella& voce : voci)
        if (!voce.nome.empty() && voce.nome[0] != '.') elenco.push_back(cartella + "/" + voce.nome);
    return codice == os::ERRORE_NESSUN_ALTRO_FILE ? 0 : codice;
}

int gestoreFile::elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
                            const std::string& estensione, bool ricorsivo) const {
    return ::elencaFile(elenco, cartella, estensione, ricorsivo);
}
