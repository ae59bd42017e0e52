#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaTesto.h"
#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

#include <ctime>

namespace {

const char* const titoloMessaggi = "GESTORE_CARTELLE_MESS";

// The manager's own files: they describe where and what the folder is, so a
// whole-folder entry of the manifest neither carries nor removes them.
bool eFileDelGestore(const std::string& nome) {
    return nome == "percorsoCartella.itsl" || nome == "logBackup.txt" ||
           nome == "GestoreCartellaDati.itsl";
}

bool eVoceCartella(const std::string& voce) { return !voce.empty() && voce.back() == '/'; }

// True when `percorso` is `cartella` itself or lies below it.
bool dentro(const std::string& percorso, const std::string& cartella) {
    if (percorso == cartella) return true;
    return percorso.size() > cartella.size() &&
           percorso.compare(0, cartella.size(), cartella) == 0 &&
           percorso[cartella.size()] == '/';
}

// Manifests written for the Windows installation separate with '\'.
std::string conBarre(std::string voce) {
    for (char& c : voce)
        if (c == '\\') c = '/';
    return voce;
}

// An item must lie inside the managed folder: the move deletes the listed
// items from the old place, so an entry reaching above the folder would
// delete what the folder does not own.
bool voceInterna(const std::string& voce) {
    if (voce.empty() || voce[0] == '/') return false;
    std::size_t inizio = 0;
    while (inizio < voce.size()) {
        std::size_t fine = voce.find('/', inizio);
        if (fine == std::string::npos) fine = voce.size();
        const std::string parte = voce.substr(inizio, fine - inizio);
        if (parte == "." || parte == "..") return false;
        inizio = fine + 1;
    }
    return true;
}

}  // namespace

gestoreCartella::gestoreCartella(classTotale* totale, const std::string& nome)
    : nome(nome), totale(totale) {
    percorsoCartella = cartellaPredefinita();
    gestoreFile = new ::gestoreFile();
    gestoreFile->impostaFileLog(totale->percorsoDati + "/gestoreFile.log");
    caricaPercorso();
    if (classTotale::versioneWindows() < 6 && percorsoCartella == cartellaPredefinita()) return;
    aggiornaDaCartellaProgramma();
}

std::string gestoreCartella::cartellaPredefinita() const {
    return totale->percorsoDati + "/" + nome;
}

std::string gestoreCartella::percorsoFilePercorso() const {
    return cartellaPredefinita() + "/percorsoCartella.itsl";
}

std::string gestoreCartella::traduci(const std::string& chiave) const {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

void gestoreCartella::segnala(const std::string& testo, const std::string& titolo, int tipo) {
    if (totale && totale->gestoreMessaggi)
        totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, tipo);
}

// Every message the file manager collected, in order, then the list is emptied.
void gestoreCartella::segnalaErrori() {
    for (const std::string& errore : gestoreFile->errori)
        segnala(errore, "", gestoreMessaggi::ERRORE);
    gestoreFile->errori.clear();
}

// ------------------------------------------------ location and manifest

void gestoreCartella::caricaPercorso() {
    fileDaSpostare.clear();
    if (!gestoreFile->eCartella(cartellaPredefinita()))
        gestoreFile->creaCartella(cartellaPredefinita(), true);

    const bool esisteFilePercorso = gestoreFile->eFile(percorsoFilePercorso());
    if (esisteFilePercorso) {
        try {
            const XMLNode radice = XMLNode::openFileHelper(percorsoFilePercorso(), "Impostazioni");
            radice.getChildText("percorsoCartella", percorsoCartella);
        } catch (const XMLError&) {
        }
    }

    XMLNode manifesto;
    try {
        manifesto = XMLNode::openFileHelper(
            totale->percorsoProgramma + "/" + nome + "/GestoreCartellaDati.itsl", "Impostazioni");
    } catch (const XMLError&) {
        manifesto = XMLNode();
    }
    if (!esisteFilePercorso) manifesto.getChildText("percorsoCartella", percorsoCartella);
    // The first start records where the folder is, so a later change of the
    // manifest never moves the user's data by surprise.
    if (!esisteFilePercorso) salvaPercorso();
    if (manifesto.isEmpty()) return;
    const int n = manifesto.nChildNode("fileDaSpostare");
    for (int i = 0; i < n; ++i) {
        const XMLNode voce = manifesto.getChildNode("fileDaSpostare", i);
        if (voce.nText() == 0) continue;
        const std::string relativo = conBarre(voce.getText(0));
        if (voceInterna(relativo)) fileDaSpostare.push_back(relativo);
    }
}

bool gestoreCartella::salvaPercorso() {
    XMLNode radice = XMLNode::createXMLTopNode("Impostazioni");
    radice.addChild("percorsoCartella").addText(percorsoCartella);
    return radice.writeToFile(percorsoFilePercorso());
}

// ------------------------------------------------------------ journal

std::string gestoreCartella::percorsoLogBackup() const {
    return percorsoCartella + "/logBackup.txt";
}

void gestoreCartella::registraOperazione(const std::string& operazione,
                                         const std::string& percorso) {
    const std::string riga = "In data " + dataInStringa(std::time(nullptr), true, true) +
                             " eseguito " + operazione + " su percorso \"" + percorso + "/" +
                             nome + "\"\r\n";
    std::string contenuto;
    if (!os::leggiFile(percorsoLogBackup(), contenuto)) contenuto.clear();
    os::scriviFile(percorsoLogBackup(), contenuto + riga);
}

std::vector<std::string> gestoreCartella::leggiLogBackup() const {
    std::vector<std::string> righe;
    std::string contenuto;
    if (!os::leggiFile(percorsoLogBackup(), contenuto)) return righe;
    std::size_t inizio = 0;
    while (inizio < contenuto.size()) {
        std::size_t fine = contenuto.find('\n', inizio);
        if (fine == std::string::npos) fine = contenuto.size();
        std::string riga = contenuto.substr(inizio, fine - inizio);
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        righe.push_back(riga);
        inizio = fine + 1;
    }
    return righe;
}

// ------------------------------------------------------ listed items

// The entries to work on in `base`. An entry whose last part is "*" stands
// for every file of its folder, "*/" for every subfolder: folders such as
// the job reports hold items whose names no manifest can know.
std::vector<std::string> gestoreCartella::vociEffettive(const std::string& base) const {
    std::vector<std::string> voci;
    for (const std::string& voce : fileDaSpostare) {
        const bool soloCartelle = voce == "*/" || (voce.size() > 2 &&
                                                   voce.compare(voce.size() - 3, 3, "/*/") == 0);
        const bool soloFile =
            voce == "*" || (voce.size() > 1 && voce.compare(voce.size() - 2, 2, "/*") == 0);
        if (!soloCartelle && !soloFile) {
            voci.push_back(voce);
            continue;
        }
        const std::string prefisso = voce.substr(0, voce.rfind('*'));
        std::vector<os::VoceCartella> elenco;
        os::elencaCartella(base + "/" + prefisso, elenco,
                           soloCartelle ? os::QualiVoci::soloCartelle : os::QualiVoci::soloFile);
        for (const os::VoceCartella& v : elenco) {
            if (v.nome.empty() || v.nome[0] == '.') continue;
            if (prefisso.empty() && eFileDelGestore(v.nome)) continue;
            voci.push_back(prefisso + v.nome + (soloCartelle ? "/" : ""));
        }
    }
    return voci;
}

bool gestoreCartella::copiaFileDaSpostare(const std::string& sorgente,
                                          const std::string& destinazione, bool soloPiuNuovi,
                                          bool aggiornaData) {
    gestoreFile->errori.clear();
    bool ok = true;
    for (const std::string& voce : vociEffettive(sorgente)) {
        const bool cartella = eVoceCartella(voce);
        const std::string relativo = cartella ? voce.substr(0, voce.size() - 1) : voce;
        const std::string da = sorgente + "/" + relativo;
        if (cartella ? !gestoreFile->eCartella(da) : !gestoreFile->eFile(da)) continue;

        std::vector<std::string> parti;
        dividiStringa(relativo, parti, "/", true);
        std::string genitore = destinazione;
        for (std::size_t i = 0; i + 1 < parti.size(); ++i) {
            genitore += "/" + parti[i];
            if (!gestoreFile->eCartella(genitore)) gestoreFile->creaCartella(genitore, true);
        }
        if (!ok) continue;

        const std::string a = destinazione + "/" + relativo;
        if (cartella)
            ok = soloPiuNuovi ? gestoreFile->copiaCartellaSePiuNuova(da, a, false, aggiornaData, true)
                              : gestoreFile->copiaCartella(da, a, false, aggiornaData);
        else
            ok = soloPiuNuovi ? gestoreFile->copiaFileSePiuNuovo(da, a, aggiornaData, true)
                              : gestoreFile->copiaFile(da, a, aggiornaData, true);
    }
    if (!ok) segnalaCopiaFallita();
    return ok;
}

void gestoreCartella::segnalaCopiaFallita() {
    segnala(traduci("Impossibile copiare la cartella dati"), traduci(titoloMessaggi),
            gestoreMessaggi::ERRORE);
    segnalaErrori();
}

// A target folder that could not be made would let an empty list of items
// "succeed" into nowhere.
bool gestoreCartella::creaDestinazione(const std::string& cartella) {
    if (gestoreFile->creaCartella(cartella, true) || gestoreFile->eCartella(cartella)) return true;
    segnalaCopiaFallita();
    return false;
}

void gestoreCartella::cancellaFileDaSpostare(const std::string& base) {
    for (const std::string& voce : vociEffettive(base)) {
        if (eVoceCartella(voce))
            gestoreFile->cancellaCartella(base + "/" + voce.substr(0, voce.size() - 1), true);
        else
            gestoreFile->eliminaFile(base + "/" + voce, false, true);
    }
}

void gestoreCartella::aggiornaDaCartellaProgramma() {
    copiaFileDaSpostare(totale->percorsoProgramma + "/" + nome, percorsoCartella, true, false);
    if (totale->percorsoProgramma != totale->percorsoDati)
        gestoreFile->copiaCartellaSePiuNuova(totale->percorsoProgramma + "/img",
                                             totale->percorsoDati + "/img", false, false, true);
}

void gestoreCartella::aggiornaCartella(const std::string& base) {
    const std::string sorgente = base + "/" + nome;
    if (!copiaFileDaSpostare(sorgente, percorsoCartella, false, false)) {
        segnala(traduci("Aggiornamento cartella dati non \xE8 andato a buon fine"),
                traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return;
    }
    cancellaFileDaSpostare(sorgente);
}

// ------------------------------------------------ move, backup, restore

bool gestoreCartella::spostaCartella(const std::string& nuovoPercorso) {
    gestoreFile->errori.clear();
    const std::string nuova = nuovoPercorso + "/" + nome;
    if (gestoreFile->eCartella(nuova)) {
        segnala(traduci("Esiste gia la cartella") + "\n" + nuova, traduci(titoloMessaggi),
                gestoreMessaggi::ERRORE);
        return false;
    }
    // A target inside the folder itself would be copied into itself and
    // then deleted together with the old items.
    if (dentro(nuova, percorsoCartella)) {
        segnala(traduci("CARTELLA_DENTRO_SE_STESSA") + "\n" + nuova, traduci(titoloMessaggi),
                gestoreMessaggi::ERRORE);
        return false;
    }
    if (!creaDestinazione(nuova)) return false;
    const std::string vecchia = percorsoCartella;
    bool ok = copiaFileDaSpostare(vecchia, nuova, false, false);
    percorsoCartella = nuova;
    if (ok) ok = salvaPercorso();
    if (ok) {
        cancellaFileDaSpostare(vecchia);
        registraOperazione("Modifica Percorso", nuovoPercorso);
        // Services built at start keep writing to the old place: nothing may
        // be saved until the program starts again from the new one.
        if (nome == "dati") totale->bloccaSalvataggi();
        return true;
    }
    gestoreFile->cancellaCartella(nuova, true);
    percorsoCartella = vecchia;
    segnalaErrori();
    return false;
}

std::string gestoreCartella::cartellaBackup(const std::string& destinazione) {
    return destinazione + "/" + dataCompatta(std::time(nullptr)) + "_backupFerrolan";
}

bool gestoreCartella::esportaDati(const std::string& destinazione) {
    gestoreFile->errori.clear();
    const std::string backup = cartellaBackup(destinazione);
    const std::string obiettivo = backup + "/" + nome;
    if (gestoreFile->eCartella(obiettivo)) {
        segnala(traduci("Impossibile esportare i dati:") + "\n" +
                    traduci("esiste gia la cartella") + " " + backup + "/" + nome,
                traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    if (dentro(obiettivo, percorsoCartella)) {
        segnala(traduci("CARTELLA_DENTRO_SE_STESSA") + "\n" + obiettivo, traduci(titoloMessaggi),
                gestoreMessaggi::ERRORE);
        return false;
    }
    gestoreFile->creaCartella(backup, true);
    if (!creaDestinazione(obiettivo)) return false;
    if (!copiaFileDaSpostare(percorsoCartella, obiettivo, false, false)) {
        gestoreFile->cancellaCartella(obiettivo, true);
        segnalaErrori();
        return false;
    }
    registraOperazione("Backup", backup);
    return true;
}

bool gestoreCartella::importaDati(const std::string& sorgente) {
    gestoreFile->errori.clear();
    const std::string origine = sorgente + "/" + nome;
    if (!gestoreFile->eCartella(origine)) {
        segnala(traduci("Impossibile importare i dati:") + "\n" + traduci("la cartella") + " " +
                    sorgente + "/" + nome + traduci(" non esiste!"),
                traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    // From here the files on disk may differ from what the program holds in
    // memory: a later save would write the old data back over them.
    totale->bloccaSalvataggi();
    if (!copiaFileDaSpostare(origine, percorsoCartella, false, true)) {
        segnalaErrori();
        return false;
    }
    registraOperazione("Restore", sorgente);
    return true;
}

std::vector<gestoreCartella*> gestoreCartella::gestoriInOrdine(classTotale* totale) {
    return {totale->gestoreCartellaDati, totale->gestoreCartellaZuvidiVA,
            totale->gestoreCartellaReportCommesse, totale->gestoreCartellaModuli};
}

bool gestoreCartella::esportaTutti(classTotale* totale, const std::string& destinazione) {
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (!g->esportaDati(destinazione)) return false;
    return true;
}

bool gestoreCartella::importaTutti(classTotale* totale, const std::string& sorgente) {
    const std::vector<gestoreCartella*> gestori = gestoriInOrdine(totale);
    // A backup missing one of the folders would leave a mix of restored and
    // current data: it is refused before anything is copied.
    for (gestoreCartella* g : gestori) {
        if (g->gestoreFile->eCartella(sorgente + "/" + g->nome)) continue;
        g->importaDati(sorgente);
        return false;
    }
    for (gestoreCartella* g : gestori)
        if (!g->importaDati(sorgente)) return false;
    return true;
}
