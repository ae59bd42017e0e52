// The manager itself: where the folder is (its location file), what makes
// it up (the manifest), its lock, the record of the data folder that used
// it last, and what the start does with it. The operations are in files of
// their own (see gestoreCartella.h).

#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/motivoErrore.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/ListaRecord.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "files/verificaCartelle.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

#include <ctime>

using namespace gestoreCartellaInterno;

namespace {

// Manifests written for the Windows installation separate with '\'.
std::string conBarre(std::string voce) {
    for (char& c : voce)
        if (c == '\\') c = '/';
    return voce;
}

// The place a location file's text records, into `luogo` (left as it is
// where the file names none); false for a text that is not its XML. A place
// the program could not find again (a control character in it) is checked
// with the folder, and stops the start.
bool posizioneDi(const std::string& testo, std::string& luogo) {
    try {
        XMLNode::parseString(testo, "Impostazioni").getChildText("percorsoCartella", luogo);
        return true;
    } catch (const XMLError&) {
        return false;
    }
}

}  // namespace

const char* const gestoreCartella::nomiCartelle[4] = {"dati", "ReportCommesse", "ZuvidiVA", "Moduli"};
const char* const gestoreCartella::marcaIncompleta = ".ferrolan_incompleto";
const char* const gestoreCartella::fileUltimoUso = ".ferrolan.ultimoUso";
const char* const gestoreCartella::suffissoIncompleto = "_incompleto";
const char* const gestoreCartella::cartellaRipristino = ".ferrolan.ripristino";

bool gestoreCartella::eFileDiLavoro(const std::string& nome) {
    return nome == marcaIncompleta || nome == bloccoCartelle::nomeFile || nome == listaRecord::nomeDiario ||
           nome == fileUltimoUso || nome == cartellaRipristino || nome == os::cartellaTemporanei ||
           nome == fileMessiDaParte || nome.rfind(diarioSpostamento, 0) == 0;
}

gestoreCartella::gestoreCartella(classTotale* totale, const std::string& nome, bool aggiorna)
    : nome(nome), totale(totale) {
    percorsoCartella = cartellaPredefinita();
    gestoreFile = new ::gestoreFile();
    gestoreFile->impostaFileLog(totale->percorsoDati + "/gestoreFile.log");
    // A hidden file of the user's is a file like any other: left behind, a
    // move or a backup would call itself done without it.
    gestoreFile->nascostiTranne = &eFileDiLavoro;
    // A data folder the start finds prepared holds the folder at its default
    // place (with the location file, when it was moved): one that is gone
    // was moved, renamed or deleted by hand, and is never made again empty.
    if (!aggiorna && !os::eCartella(cartellaPredefinita())) {
        mancante = cartellaPredefinita();
        return;
    }
    caricaPercorso();
    // A folder the location file names but that is not there (a drive not
    // plugged in, a share not mounted) or that cannot be read would look
    // empty: nothing is made or copied in its place, and the start stops on
    // it. Only a folder never prepared may be made, by aggiornaAllAvvio.
    if (filePercorsoPresente || os::esisteNome(percorsoCartella)) {
        nonUsabile = verificaCartelle::primaNonUsabile(percorsoCartella);
        if (!nonUsabile.empty()) return;
    }
    // Nothing is read from, or copied into, a folder another program holds.
    if (os::eCartella(percorsoCartella) && !prendiBlocco()) return;
    if (aggiorna) aggiornaAllAvvio();
}

bool gestoreCartella::prendiBlocco() {
    if (bloccoProvato) return !inUso;
    bloccoProvato = true;
    // On a disk without locks the data folder's warning says it for every
    // folder inside it.
    const bool giaDetto = totale->bloccoDati == nullptr && os::eDentro(percorsoCartella, totale->percorsoDati);
    inUso = !bloccoCartelle::prendi(totale, percorsoCartella, blocco, !giaDetto);
    return !inUso;
}

bool gestoreCartella::aggiornaAllAvvio() {
    scriviAllAvvio();
    // A folder never prepared is locked once it is made.
    if (!prendiBlocco()) return false;
    registraUltimoUso();
    if (classTotale::versioneWindows() < 6 && percorsoCartella == cartellaPredefinita()) return true;
    // While an operation cut short is not undone the data stay as they are,
    // for the next start to put back: nothing of the installation is copied
    // in among them.
    if (totale->salvataggiBloccati()) return true;
    aggiornaDaCartellaProgramma();
    return true;
}

gestoreCartella::~gestoreCartella() { delete gestoreFile; }

std::string gestoreCartella::cartellaPredefinita() const {
    return totale->percorsoDati + "/" + nome;
}

std::string gestoreCartella::percorsoManifesto() const {
    return totale->percorsoProgramma + "/" + nome + "/GestoreCartellaDati.itsl";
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

void gestoreCartella::segnalaFallimento(const std::string& testa) {
    std::string testo = testa;
    for (const std::string& errore : gestoreFile->errori) testo += "\n" + errore;
    gestoreFile->errori.clear();
    segnala(testo, traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
}

std::string gestoreCartella::testaCopiaFallita(const std::string& sorgente, const std::string& destinazione) const {
    return traduci("COPIA_CARTELLA_FALLITA") + " " + nome + "\n" + traduci("COPIA_DA") + " " + sorgente + "\n" +
           traduci("COPIA_IN") + " " + destinazione;
}

void gestoreCartella::segnalaCopiaFallita(const std::string& sorgente, const std::string& destinazione) {
    segnalaFallimento(testaCopiaFallita(sorgente, destinazione));
}

void gestoreCartella::rifiuta(const std::string& chiave, const std::string& percorso, int errore) {
    segnala(traduci(chiave) + "\n" + conMotivo(percorso, errore), traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
}

// ------------------------------------------------ location and manifest

void gestoreCartella::caricaPercorso() {
    fileDaSpostare.clear();
    // A small file, read as such: a regular file of a few KiB, never through
    // a link. One in a folder that cannot be looked into is not seen: the
    // folder itself stops the start.
    std::string testoPosizione;
    const os::FilePiccolo lettura = os::leggiFilePiccolo(percorsoFilePercorso(), testoPosizione);
    const bool esisteFilePercorso = lettura != os::FilePiccolo::mancante && os::esisteNome(percorsoFilePercorso());
    filePercorsoPresente = esisteFilePercorso;
    filePercorsoDanneggiato = false;
    posizioneDaScrivere = false;
    posizioneDiUnaCopia.clear();
    if (esisteFilePercorso && (lettura != os::FilePiccolo::letto || !posizioneDi(testoPosizione, percorsoCartella))) {
        // The folder may lie elsewhere with every record in it: the user is
        // told which folder is used meanwhile, and the file stays as it is
        // for whoever mends it.
        filePercorsoDanneggiato = true;
        segnala(traduci("FILE_POSIZIONE_DANNEGGIATO") + "\n" + percorsoFilePercorso() + "\n" +
                    traduci("CARTELLA_USATA") + "\n" + percorsoCartella,
                traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
    }
    // A data folder copied whole carries the location files of the one it
    // was copied from: one naming that folder's default place was never a
    // move of this folder's, and following it would work on the other data
    // folder's records. The folder here is used, as one never moved.
    if (filePercorsoPresente && percorsoCartella != cartellaPredefinita() &&
        ePostoPredefinitoAltrui(percorsoCartella)) {
        posizioneDiUnaCopia = percorsoCartella;
        percorsoCartella = cartellaPredefinita();
        filePercorsoPresente = false;
    }

    XMLNode manifesto;
    try {
        manifesto = XMLNode::openFileHelper(percorsoManifesto(), "Impostazioni");
    } catch (const XMLError&) {
        manifesto = XMLNode();
    }
    // The first start records the place the manifest gives, so a later
    // change of the manifest never moves the user's data by surprise; a
    // folder at its default place needs no location file.
    std::string luogo;
    if (!esisteFilePercorso && manifesto.getChildText("percorsoCartella", luogo) && !luogo.empty()) {
        percorsoCartella = luogo;
        posizioneDaScrivere = true;
    }
    if (manifesto.isEmpty()) return;
    const int n = manifesto.nChildNode("fileDaSpostare");
    std::string rifiutate;
    for (int i = 0; i < n; ++i) {
        const XMLNode voce = manifesto.getChildNode("fileDaSpostare", i);
        if (voce.nText() == 0) continue;
        const std::string relativo = conBarre(voce.getText(0));
        if (voceInterna(relativo))
            fileDaSpostare.push_back(relativo);
        else
            rifiutate += "\n" + voce.getText(0);
    }
    // The folder then moves and backs up without those items: the user is
    // told which, so that a damaged installation is noticed.
    if (!rifiutate.empty())
        segnala(traduci("VOCI_MANIFESTO_RIFIUTATE") + "\n" + percorsoManifesto() + rifiutate,
                traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

void gestoreCartella::scriviAllAvvio() {
    if (!gestoreFile->eCartella(cartellaPredefinita())) gestoreFile->creaCartella(cartellaPredefinita(), true);
    if (!gestoreFile->eCartella(percorsoCartella)) gestoreFile->creaCartella(percorsoCartella, true);
    if (posizioneDaScrivere && salvaPercorso()) posizioneDaScrivere = false;
    // The copy's leftover goes, so that the user is told once.
    if (!posizioneDiUnaCopia.empty()) {
        segnala(traduci("FILE_POSIZIONE_DI_UNA_COPIA") + "\n" + percorsoFilePercorso() + "\n" + posizioneDiUnaCopia +
                    "\n" + traduci("CARTELLA_USATA") + "\n" + percorsoCartella,
                traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
        gestoreFile->eliminaFile(percorsoFilePercorso(), true, true);
        posizioneDiUnaCopia.clear();
    }
    concludiSpostamentoInterrotto();
}

namespace {

// The folders a prepared folder holds, which the lists read from: the
// records' archive, the catalogues and the document boards of `dati`.
std::vector<std::string> cartelleRichieste(const std::string& nome) {
    if (nome == "dati") return {"Archivio", "anagrafiche", "docs"};
    return {};
}

}  // namespace

std::string gestoreCartella::richiestaMancante() const {
    // A folder never prepared is made, whole, at its first start.
    if (!filePercorsoPresente && percorsoCartella != cartellaPredefinita()) return "";
    for (const std::string& cartella : cartelleRichieste(nome))
        if (!os::eCartella(percorsoCartella + "/" + cartella)) return percorsoCartella + "/" + cartella;
    return "";
}

std::vector<std::string> gestoreCartella::nonScrivibili() const {
    std::vector<std::string> cartelle;
    if (!os::cartellaScrivibile(percorsoCartella)) cartelle.push_back(percorsoCartella);
    for (const std::string& cartella : cartelleRichieste(nome))
        if (!os::cartellaScrivibile(percorsoCartella + "/" + cartella))
            cartelle.push_back(percorsoCartella + "/" + cartella);
    return cartelle;
}

bool gestoreCartella::ePostoPredefinitoAltrui(const std::string& percorso) const {
    const std::string::size_type barra = percorso.rfind('/');
    if (barra == std::string::npos || barra == 0 || percorso.compare(barra + 1, std::string::npos, nome) != 0)
        return false;
    // A data folder holds its lock file, left by every start, and its
    // `dati` folder; another spelling of this data folder is no other.
    const std::string datiAltrui = percorso.substr(0, barra);
    return os::eFileOrdinario(datiAltrui + "/" + bloccoCartelle::nomeFile) && os::eCartella(datiAltrui + "/dati") &&
           !os::stessoFile(datiAltrui, totale->percorsoDati);
}

bool gestoreCartella::salvaPercorso() {
    XMLNode radice = XMLNode::createXMLTopNode("Impostazioni");
    radice.addChild("percorsoCartella").addText(percorsoCartella);
    const std::string percorso = percorsoFilePercorso();
    if (!filePercorsoDanneggiato || !os::eFile(percorso)) return radice.writeToFile(percorso);
    const std::string copia = nomeDanneggiato(percorso);
    if (!radice.writeToFile(percorso, copia)) return false;
    filePercorsoDanneggiato = false;
    segnala(traduci("FILE_ILLEGGIBILE_CONSERVATO") + " " + percorso + " " + traduci("CONSERVATO_COME") + " " + copia,
            traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
    return true;
}

std::string gestoreCartella::testoUltimoUso() const {
    return totale->percorsoDati + "\r\n" + os::nomeComputer() + "\r\n";
}

void gestoreCartella::leggiUltimoUso() {
    ultimoUsoLettoIn = percorsoCartella;
    ultimoUsoAltrui = ultimoUsoInaffidabile = ultimoUsoDaScrivere = false;
    cartellaDatiPrecedente.clear();
    computerPrecedente.clear();
    if (percorsoCartella == cartellaPredefinita() || os::stessoFile(percorsoCartella, cartellaPredefinita())) return;
    const std::string file = percorsoCartella + "/" + fileUltimoUso;
    std::string letto;
    const os::FilePiccolo lettura = os::leggiFilePiccolo(file, letto);
    if (lettura == os::FilePiccolo::mancante) {
        ultimoUsoDaScrivere = true;
        return;
    }
    std::vector<std::string> righe;
    if (lettura == os::FilePiccolo::letto) {
        if (letto == testoUltimoUso()) return;
        if (os::righeStampabili(letto, righe) && righe.size() == 2 && !righe[0].empty()) {
            cartellaDatiPrecedente = righe[0];
            computerPrecedente = righe[1];
            // Another spelling of this data folder on this computer is no other.
            ultimoUsoAltrui = computerPrecedente != os::nomeComputer() ||
                              !os::stessoFile(cartellaDatiPrecedente, totale->percorsoDati);
            ultimoUsoDaScrivere = true;
            return;
        }
    }
    ultimoUsoInaffidabile = true;
    // Only a regular file is the program's own to replace.
    ultimoUsoDaScrivere = lettura == os::FilePiccolo::letto || lettura == os::FilePiccolo::troppoGrande;
    const char* motivo = lettura == os::FilePiccolo::troppoGrande   ? "FILE_PICCOLO_TROPPO_GRANDE"
                         : lettura == os::FilePiccolo::collegamento ? "FILE_PICCOLO_COLLEGAMENTO"
                         : lettura == os::FilePiccolo::nonOrdinario ? "FILE_PICCOLO_NON_ORDINARIO"
                         : lettura == os::FilePiccolo::illeggibile  ? "FILE_PICCOLO_ILLEGGIBILE"
                                                                    : "FILE_PICCOLO_TESTO_NON_VALIDO";
    segnala(traduci("ULTIMO_USO_NON_AFFIDABILE") + "\n" + file + "\n" + traduci(motivo), traduci("ATTENZIONE"),
            gestoreMessaggi::AVVISO);
}

void gestoreCartella::registraUltimoUso() {
    if (ultimoUsoLettoIn != percorsoCartella) leggiUltimoUso();
    // Once a run: the record is this data folder's from here on.
    if (!ultimoUsoDaScrivere) return;
    ultimoUsoDaScrivere = false;
    if (ultimoUsoAltrui)
        segnala(traduci("CARTELLA_USATA_DA_ALTRA_CARTELLA_DATI") + "\n" + descrizioneUsoAltrui(), traduci("ATTENZIONE"),
                gestoreMessaggi::AVVISO);
    // A folder the user cannot write in was named by the start; the next
    // start tells again.
    os::scriviFile(percorsoCartella + "/" + fileUltimoUso, testoUltimoUso());
}

std::string gestoreCartella::descrizioneUsoAltrui() const {
    if (!ultimoUsoAltrui) return percorsoCartella + "\n" + traduci("ULTIMO_USO_SCONOSCIUTO");
    return percorsoCartella + "\n" + traduci("CARTELLA_DATI_PRECEDENTE") + "\n" + cartellaDatiPrecedente + " (" +
           traduci("SUL_COMPUTER") + " " + computerPrecedente + ")";
}

std::vector<std::string> gestoreCartella::cartelleUsateDaAltri(classTotale* totale) {
    std::vector<std::string> nomi;
    for (const gestoreCartella* g : gestoriInOrdine(totale))
        if (g != nullptr && g->usataDaAltri()) nomi.push_back(g->nome);
    return nomi;
}

// ------------------------------------------------------------ journal

std::string gestoreCartella::percorsoLogBackup() const {
    return logBackupIn(percorsoCartella);
}

void gestoreCartella::registraOperazione(const std::string& operazione,
                                         const std::string& percorso) {
    const std::string riga = "In data " + dataInStringa(std::time(nullptr), true, true) +
                             " eseguito " + operazione + " su percorso \"" + percorso + "/" +
                             nome + "\"\r\n";
    const std::string log = percorsoLogBackup();
    std::string contenuto;
    const bool letto = os::leggiFile(log, contenuto, massimoFileDelGestore);
    const int errore = os::ultimoErrore();
    if (letto || !os::esisteNome(log)) {
        os::scriviFile(log, contenuto + riga);
        return;
    }
    // One too large (a huge or sparse file), or that cannot be read, is never
    // read nor replaced by an empty one: it is named, and a regular file is
    // kept beside as it is while a new journal begins with this line.
    std::string testo = testoFileNonLetto(totale, log, errore);
    if (os::eFileOrdinario(log)) {
        const std::string copia = nomeDanneggiato(log);
        if (os::scriviFile(log, riga, copia))
            testo += "\n" + traduci("FILE_ILLEGGIBILE_CONSERVATO") + " " + log + " " + traduci("CONSERVATO_COME") + " " +
                     copia;
    }
    segnala(testo, traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

std::vector<std::string> gestoreCartella::leggiLogBackup() const {
    std::vector<std::string> righe;
    std::string contenuto;
    if (!os::leggiFile(percorsoLogBackup(), contenuto, massimoFileDelGestore)) return righe;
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

std::vector<gestoreCartella*> gestoreCartella::altriGestori() const {
    std::vector<gestoreCartella*> altri;
    if (!totale) return altri;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g && g != this) altri.push_back(g);
    return altri;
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

std::vector<gestoreCartella*> gestoreCartella::gestoriInOrdine(classTotale* totale) {
    return {totale->gestoreCartellaDati, totale->gestoreCartellaZuvidiVA,
            totale->gestoreCartellaReportCommesse, totale->gestoreCartellaModuli};
}
