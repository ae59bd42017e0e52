#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "files/ListaRecord.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreFile.h"
#include "files/verificaCartelle.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

const char* const titoloMessaggi = "GESTORE_CARTELLE_MESS";

// While it lives, each file the managers' copies take is a step of the
// phase: how far a move, a backup or a restore got.
class CopieContate {
public:
    CopieContate(const std::vector<gestoreCartella*>& gestori, os::Fase& fase) : gestori(gestori) {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = &fase;
    }
    ~CopieContate() {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = nullptr;
    }
    CopieContate(const CopieContate&) = delete;
    CopieContate& operator=(const CopieContate&) = delete;

private:
    std::vector<gestoreCartella*> gestori;
};

// The folders an operation reads from and writes into, held while it lives
// (os::CartellaTenuta): each path is opened once, and whatever is swapped
// in below it meanwhile is never read, written or removed through.
class CartelleTenute {
public:
    void tieni(const std::string& percorso) { tenute.push_back(std::make_unique<os::CartellaTenuta>(percorso)); }
    // Whether each still lies where its path leads; each that does not is
    // told, naming it. Asked before the operation's work becomes the user's.
    bool alPosto() const {
        bool ok = true;
        for (const std::unique_ptr<os::CartellaTenuta>& t : tenute) ok = t->alSuoPosto() && ok;
        return ok;
    }

private:
    std::vector<std::unique_ptr<os::CartellaTenuta>> tenute;
};

// What the marker of unfinished work says to whoever opens it.
const char* const testoMarca =
    "Cartella di lavoro di Ferrolan: lo spostamento o il backup che la stava "
    "creando non \xE8 terminato. Non \xE8 un backup valido; il programma la "
    "cancella al prossimo tentativo.\r\n";

// The manager's own files: they describe where and what the folder is, so a
// whole-folder entry of the manifest neither carries nor removes them. A
// damaged location file kept aside (percorsoCartella.itsl.danneggiato) stays
// beside the location file too.
bool eFileDelGestore(const std::string& nome) {
    return nome.rfind("percorsoCartella.itsl", 0) == 0 || nome == "logBackup.txt" ||
           nome == "GestoreCartellaDati.itsl";
}

bool eVoceCartella(const std::string& voce) { return !voce.empty() && voce.back() == '/'; }

// Manifests written for the Windows installation separate with '\'.
std::string conBarre(std::string voce) {
    for (char& c : voce)
        if (c == '\\') c = '/';
    return voce;
}

// An item must lie inside the managed folder: the move deletes the listed
// items from the old place, so an entry reaching above the folder would
// delete what the folder does not own.
// Each part is a plain name (eNomeSemplice); only a trailing '/', which
// marks a folder, leaves an empty last part.
bool voceInterna(const std::string& voce) {
    if (voce.empty() || voce[0] == '/') return false;
    std::size_t inizio = 0;
    while (inizio < voce.size()) {
        std::size_t fine = voce.find('/', inizio);
        if (fine == std::string::npos) fine = voce.size();
        if (!eNomeSemplice(voce.substr(inizio, fine - inizio))) return false;
        inizio = fine + 1;
    }
    return true;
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
    return os::eTemporaneoLasciato(nome) || nome == marcaIncompleta || nome == bloccoCartelle::nomeFile ||
           nome == listaRecord::nomeDiario || nome == fileUltimoUso || nome == cartellaRipristino;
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
        if (!aggiorna && (filePercorsoPresente || percorsoCartella == cartellaPredefinita())) {
            mancante = primaRichiestaMancante();
            if (!mancante.empty()) return;
        }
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
    // A move that was killed after it had written the location file but
    // before it took its marker away: the folder is complete.
    if (eIncompleta(percorsoCartella)) togliMarca(percorsoCartella);
}

namespace {

// The folders a prepared folder holds, which the lists read from: the
// records' archive, the catalogues and the document boards of `dati`.
std::vector<std::string> cartelleRichieste(const std::string& nome) {
    if (nome == "dati") return {"Archivio", "anagrafiche", "docs"};
    return {};
}

}  // namespace

std::string gestoreCartella::primaRichiestaMancante() const {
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
bool gestoreCartella::vociEffettive(const std::string& base, std::vector<std::string>& voci,
                                    std::string& illeggibile, std::string* nonCopiabile) const {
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
        const std::string cartella = base + "/" + prefisso;
        std::vector<os::VoceCartella> elenco;
        bool aperta = false;
        const int codice = os::elencaCartella(
            cartella, elenco, soloCartelle ? os::QualiVoci::soloCartelle : os::QualiVoci::soloFile,
            &aperta);
        // Nothing there is nothing to copy; something there that cannot be
        // read must never pass for an empty folder.
        if (codice != os::ERRORE_NESSUNO && (aperta || !os::eMancante(codice))) {
            illeggibile = prefisso.empty() ? base : base + "/" + prefisso.substr(0, prefisso.size() - 1);
            return false;
        }
        for (const os::VoceCartella& v : elenco) {
            if (v.nome.empty() || eFileDiLavoro(v.nome)) continue;
            if (prefisso.empty() && eFileDelGestore(v.nome)) continue;
            // A name with a letter the program's texts lack is listed with
            // '?' in its place: it names no file, and the copy would pass
            // over the real one.
            if (nonCopiabile != nullptr && !os::esisteNome(cartella + v.nome)) {
                *nonCopiabile = cartella + v.nome;
                return false;
            }
            voci.push_back(prefisso + v.nome + (soloCartelle ? "/" : ""));
        }
    }
    return true;
}

bool gestoreCartella::copiaFileDaSpostare(const std::string& sorgente,
                                          const std::string& destinazione, bool soloPiuNuovi,
                                          bool aggiornaData) {
    gestoreFile->errori.clear();
    std::vector<std::string> voci;
    std::string illeggibile;
    bool ok = vociEffettive(sorgente, voci, illeggibile);
    if (!ok) gestoreFile->errori.push_back("impossibile elencare la cartella " + illeggibile);
    for (const std::string& voce : voci) {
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

void gestoreCartella::rifiuta(const std::string& chiave, const std::string& percorso) {
    segnala(traduci(chiave) + "\n" + percorso, traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
}

bool gestoreCartella::verificaVoci(const std::string& base, const std::string& destinazione, long* file) {
    std::vector<std::string> voci;
    std::string dove;
    std::string nonCopiabile;
    if (!vociEffettive(base, voci, dove, &nonCopiabile)) {
        if (!nonCopiabile.empty()) rifiuta("NOME_NON_COPIABILE", nonCopiabile);
        else rifiuta("CARTELLA_NON_LEGGIBILE", dove);
        return false;
    }
    for (const std::string& voce : voci) {
        const std::string relativo = eVoceCartella(voce) ? voce.substr(0, voce.size() - 1) : voce;
        ::gestoreFile::Ostacolo ostacolo = ::gestoreFile::Ostacolo::nessuno;
        if (gestoreFile->verificaCopia(base + "/" + relativo, base, ostacolo, dove,
                                       destinazione + "/" + relativo, file))
            continue;
        gestoreFile->errori.clear();
        switch (ostacolo) {
        case ::gestoreFile::Ostacolo::illeggibile: rifiuta("CARTELLA_NON_LEGGIBILE", dove); break;
        case ::gestoreFile::Ostacolo::collegamentoEsterno: rifiuta("COLLEGAMENTO_ESTERNO", dove); break;
        case ::gestoreFile::Ostacolo::collegamentoCircolare:
            rifiuta("COLLEGAMENTO_CIRCOLARE", dove);
            break;
        case ::gestoreFile::Ostacolo::nomeNonCopiabile: rifiuta("NOME_NON_COPIABILE", dove); break;
        case ::gestoreFile::Ostacolo::percorsoTroppoLungo: rifiuta("PERCORSO_TROPPO_LUNGO", dove); break;
        default: rifiuta("FILE_NON_ORDINARIO", dove); break;
        }
        return false;
    }
    return true;
}

void gestoreCartella::cancellaFileDaSpostare(const std::string& base) {
    std::vector<std::string> voci;
    std::string illeggibile;
    vociEffettive(base, voci, illeggibile);
    for (const std::string& voce : voci) {
        if (eVoceCartella(voce))
            gestoreFile->cancellaCartella(base + "/" + voce.substr(0, voce.size() - 1), true);
        else
            gestoreFile->eliminaFile(base + "/" + voce, false, true);
    }
}

// ------------------------------------------- unfinished work of a move or backup

bool gestoreCartella::eIncompleta(const std::string& cartella) {
    return os::esisteNome(cartella + "/" + marcaIncompleta);
}

bool gestoreCartella::scriviMarca(::gestoreFile& gf, const std::string& cartella, const char* testo) {
    const std::string marca = cartella + "/" + marcaIncompleta;
    if (os::scriviFile(marca, testo)) return true;
    gf.errori.push_back("impossibile creare il file " + marca + " (error " + std::to_string(os::ultimoErrore()) +
                        ")");
    return false;
}

bool gestoreCartella::togliMarca(const std::string& cartella) {
    return gestoreFile->eliminaFile(cartella + "/" + marcaIncompleta, true, true);
}

bool gestoreCartella::rimuoviCartellaLavoro(const std::string& cartella) {
    if (eIncompleta(cartella) && !togliMarca(cartella)) return false;
    if (!bloccoCartelle::rimuoviLasciato(cartella)) return false;
    return gestoreFile->cancellaCartella(cartella, true);
}

namespace {

// What a move or a backup killed while it wrote its marker leaves in the
// folder it had just made: the marker's temporary file, and nothing else.
bool soloMarcaInterrotta(const std::vector<os::VoceCartella>& contenuto) {
    const std::string inizio = std::string(".") + gestoreCartella::marcaIncompleta + "~";
    for (const os::VoceCartella& v : contenuto)
        if (v.cartella || v.nome.compare(0, inizio.size(), inizio) != 0 || !os::eTemporaneoLasciato(v.nome))
            return false;
    return true;
}

}  // namespace

bool gestoreCartella::preparaCartellaLavoro(const std::string& cartella) {
    if (os::esisteNome(cartella)) {
        std::vector<os::VoceCartella> contenuto;
        bool aperta = false;
        os::elencaCartella(cartella, contenuto, os::QualiVoci::tutte, &aperta);
        // Only our own leftover may go: a folder of the user's with that
        // name is named and left alone.
        if (!eIncompleta(cartella) && !(aperta && soloMarcaInterrotta(contenuto))) {
            rifiuta("Esiste gia la cartella", cartella);
            return false;
        }
        if (!rimuoviCartellaLavoro(cartella)) {
            segnalaCopiaFallita();
            return false;
        }
    }
    if (!gestoreFile->creaCartella(cartella, true)) {
        segnalaCopiaFallita();
        return false;
    }
    if (scriviMarca(*gestoreFile, cartella, testoMarca)) return true;
    gestoreFile->cancellaCartella(cartella, true);
    segnalaCopiaFallita();
    return false;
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

// ------------------------------------------------ move, backup, restore

bool gestoreCartella::spostaCartella(const std::string& nuovoPercorso) {
    gestoreFile->errori.clear();
    const std::string nuova = nuovoPercorso + "/" + nome;
    const std::string vecchia = percorsoCartella;
    // A drive that is not mounted: switching to an empty new folder would
    // hide every record.
    if (!gestoreFile->eCartella(vecchia)) {
        rifiuta("CARTELLA_DATI_MANCANTE", vecchia);
        return false;
    }
    // Already there: a retry after a move that was done.
    if (gestoreFile->eCartella(nuova) && os::stessoFile(nuova, vecchia)) return true;
    if (gestoreFile->eCartella(nuova) && !eIncompleta(nuova)) {
        segnala(traduci("Esiste gia la cartella") + "\n" + nuova, traduci(titoloMessaggi),
                gestoreMessaggi::ERRORE);
        return false;
    }
    // A target inside the folder itself would be copied into itself and
    // then deleted together with the old items; whatever the spelling.
    if (os::eDentro(nuovoPercorso, vecchia)) {
        rifiuta("CARTELLA_DENTRO_SE_STESSA", nuova);
        return false;
    }
    // One managed folder inside another would be carried away by the next
    // move of the outer one, leaving its location file pointing nowhere.
    for (const gestoreCartella* altro : altriGestori()) {
        if (os::eDentro(nuovoPercorso, altro->percorsoCartella)) {
            rifiuta("CARTELLA_DENTRO_ALTRA", altro->percorsoCartella);
            return false;
        }
        if (os::eDentro(altro->percorsoCartella, vecchia)) {
            rifiuta("CARTELLA_CONTIENE_ALTRA", altro->percorsoCartella);
            return false;
        }
    }
    // The old place and the new one are held until the move is done.
    CartelleTenute tenute;
    tenute.tieni(vecchia);
    tenute.tieni(nuovoPercorso);
    // Every file is looked at before anything is copied: the phase starts
    // with that walk, and knows its steps after it.
    os::Fase fase(traduci("FASE_SPOSTAMENTO_CARTELLA") + " " + nome);
    const CopieContate contate({this}, fase);
    long file = 0;
    if (!verificaVoci(vecchia, nuova + suffissoIncompleto, &file)) return false;
    fase.impostaTotale(file);

    // The copy of an earlier attempt that was renamed into place but never
    // became the folder's location.
    if (gestoreFile->eCartella(nuova) && !rimuoviCartellaLavoro(nuova)) {
        segnalaCopiaFallita();
        return false;
    }
    const std::string lavoro = nuova + suffissoIncompleto;
    if (!preparaCartellaLavoro(lavoro)) return false;
    bool ok = copiaFileDaSpostare(vecchia, lavoro, false, false);
    bool alPosto = false;
    if (ok) {
        // The copy must be on disk before the originals may go.
        alPosto = gestoreFile->sincronizzaCartella(lavoro, true) &&
                  gestoreFile->rinomina(lavoro, nuova, true);
        ok = alPosto;
        if (!ok) segnalaCopiaFallita();
    }
    // Both places still where their paths lead, before the new one takes
    // the folder's lock and becomes its place.
    if (ok) ok = tenute.alPosto();
    // The lock goes with the folder: held at the new place before the
    // location file names it.
    std::unique_ptr<os::BloccoFile> nuovoBlocco;
    if (ok) ok = bloccoCartelle::prendi(totale, nuova, nuovoBlocco);
    if (ok) {
        percorsoCartella = nuova;
        ok = salvaPercorso();
        // Without its location file the next start would not find the
        // folder: the move is undone, and the user told why.
        if (!ok) rifiuta("POSIZIONE_NON_REGISTRATA", percorsoFilePercorso());
    }
    if (!ok) {
        percorsoCartella = vecchia;
        if (nuovoBlocco) nuovoBlocco->rimuoviFile();
        nuovoBlocco.reset();
        if (!rimuoviCartellaLavoro(alPosto ? nuova : lavoro))
            rifiuta("COPIA_PARZIALE_RIMASTA", alPosto ? nuova : lavoro);
        segnalaErrori();
        return false;
    }
    togliMarca(nuova);
    // The old place's lock is let go; its file stays there, unlocked.
    blocco = std::move(nuovoBlocco);
    registraUltimoUso();
    cancellaFileDaSpostare(vecchia);
    registraOperazione("Modifica Percorso", nuovoPercorso);
    // Services built at start keep writing to the old place: nothing may
    // be saved until the program starts again from the new one.
    if (nome == "dati") totale->bloccaSalvataggi();
    gestoreFile->errori.clear();
    return true;
}

std::string gestoreCartella::cartellaBackup(const std::string& destinazione) {
    return destinazione + "/" + dataCompatta(std::time(nullptr)) + "_backupFerrolan";
}

bool gestoreCartella::esportaDati(const std::string& destinazione) {
    return esporta({this}, destinazione);
}

bool gestoreCartella::esporta(const std::vector<gestoreCartella*>& gestori,
                              const std::string& destinazione) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    for (gestoreCartella* g : gestori) g->gestoreFile->errori.clear();
    const std::string backup = cartellaBackup(destinazione);
    const std::string lavoro = backup + suffissoIncompleto;
    // The destination and the folders copied are held until the backup is
    // done: its own leftovers are cleared from the handle too.
    CartelleTenute tenute;
    tenute.tieni(destinazione);
    for (gestoreCartella* g : gestori) tenute.tieni(g->percorsoCartella);

    // A backup killed after it took its dated name but before it lost its
    // mark: what this run makes again is cleared.
    if (capo->gestoreFile->eCartella(backup) && capo->eIncompleta(backup)) {
        bool pulito = true;
        for (gestoreCartella* g : gestori)
            if (g->gestoreFile->eCartella(backup + "/" + g->nome))
                pulito = capo->gestoreFile->cancellaCartella(backup + "/" + g->nome, true) && pulito;
        pulito = pulito && capo->togliMarca(backup);
        if (!pulito) {
            capo->rifiuta("COPIA_PARZIALE_RIMASTA", backup);
            capo->segnalaErrori();
            return false;
        }
    }
    for (gestoreCartella* g : gestori) {
        if (!g->gestoreFile->eCartella(backup + "/" + g->nome)) continue;
        g->segnala(g->traduci("Impossibile esportare i dati:") + "\n" +
                       g->traduci("esiste gia la cartella") + " " + backup + "/" + g->nome,
                   g->traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    for (gestoreCartella* g : gestori) {
        if (!g->gestoreFile->eCartella(g->percorsoCartella)) {
            g->rifiuta("CARTELLA_DATI_MANCANTE", g->percorsoCartella);
            return false;
        }
        // A backup inside a managed folder would be copied into itself.
        if (os::eDentro(destinazione, g->percorsoCartella)) {
            g->rifiuta("CARTELLA_DENTRO_SE_STESSA", backup + "/" + g->nome);
            return false;
        }
        for (const gestoreCartella* altro : g->altriGestori()) {
            if (!os::eDentro(destinazione, altro->percorsoCartella)) continue;
            g->rifiuta("CARTELLA_DENTRO_ALTRA", altro->percorsoCartella);
            return false;
        }
    }
    os::Fase fase(capo->traduci("FASE_BACKUP"));
    const CopieContate contate(gestori, fase);
    long file = 0;
    for (gestoreCartella* g : gestori)
        if (!g->verificaVoci(g->percorsoCartella, lavoro + "/" + g->nome, &file)) return false;
    fase.impostaTotale(file);

    if (!capo->preparaCartellaLavoro(lavoro)) return false;
    bool ok = true;
    for (gestoreCartella* g : gestori) {
        const std::string obiettivo = lavoro + "/" + g->nome;
        if (!g->gestoreFile->creaCartella(obiettivo, true)) {
            g->segnalaCopiaFallita();
            ok = false;
        }
        ok = ok && g->copiaFileDaSpostare(g->percorsoCartella, obiettivo, false, false);
        if (!ok) break;
    }
    // Complete only once it is on disk, with its dated name, where the
    // user chose it.
    if (ok) {
        ::gestoreFile* gf = capo->gestoreFile;
        ok = gf->sincronizzaCartella(lavoro, true) && tenute.alPosto();
        if (ok && !os::esisteNome(backup)) {
            ok = gf->rinomina(lavoro, backup, true);
        } else if (ok) {
            // A dated folder made earlier today by another backup: this one's
            // folders join it, marked incomplete until all are in.
            ok = os::scriviFile(backup + "/" + marcaIncompleta, testoMarca);
            for (gestoreCartella* g : gestori)
                ok = ok && gf->rinomina(lavoro + "/" + g->nome, backup + "/" + g->nome, true);
            ok = ok && capo->rimuoviCartellaLavoro(lavoro);
        }
        ok = ok && capo->togliMarca(backup);
        if (!ok) capo->segnalaCopiaFallita();
    }
    if (!ok) {
        // What is left is removed, or named when it cannot be; a dated
        // folder that kept its mark is never restored and the next backup
        // clears it.
        if (!os::esisteNome(lavoro)) capo->rifiuta("COPIA_PARZIALE_RIMASTA", backup);
        else if (!capo->rimuoviCartellaLavoro(lavoro)) capo->rifiuta("COPIA_PARZIALE_RIMASTA", lavoro);
        for (gestoreCartella* g : gestori) g->segnalaErrori();
        return false;
    }
    for (gestoreCartella* g : gestori) {
        g->registraOperazione("Backup", backup);
        g->gestoreFile->errori.clear();
    }
    return true;
}

// ------------------------------------------------------------ restore
//
// A restore builds each folder's items from the backup in a work folder of
// its own inside that folder (cartellaRipristino: "nuovi"), beside the data,
// carrying into them what the data hold and the backup does not (a restore
// merges the backup into the data and deletes nothing of them). Then, under
// the restore's journal, each item the backup holds takes its place by one
// rename, the current one set aside whole ("vecchi") by another: the
// journal records those renames, not a copy of each file, and puts them
// back if the restore fails or is cut. Once the journal is closed what was
// set aside is removed, as steps of the restore the user sees. A marker in
// the data folder (statoRipristino) says that the work folders are this
// data folder's, and whether the restore stood: the next start, once the
// journal is put right, removes them and says so.

namespace {

const char* const sottoNuovi = "nuovi";
const char* const sottoVecchi = "vecchi";
// What the marker says: the work folders are being built, or the restore
// stood and only their removal is left.
const char* const statoInCorso = "in corso\r\n";
const char* const statoConcluso = "concluso\r\n";

// The marker's text; "" when there is none, or it is not a small plain file
// (which is then not trusted to say anything).
std::string statoLetto(const std::string& marca) {
    std::string testo;
    if (os::leggiFilePiccolo(marca, testo, 64) != os::FilePiccolo::letto) return "";
    return testo;
}

}  // namespace

std::string gestoreCartella::lavoroRipristino() const { return percorsoCartella + "/" + cartellaRipristino; }

std::string gestoreCartella::statoRipristino(classTotale* totale) { return totale->percorsoDati + "/.ripristinoLavori"; }

bool gestoreCartella::importaDati(const std::string& sorgente) { return ripristina({this}, sorgente); }

bool gestoreCartella::importaTutti(classTotale* totale, const std::string& sorgente) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    return ripristina(gestori, sorgente);
}

bool gestoreCartella::ripristina(const std::vector<gestoreCartella*>& gestori, const std::string& sorgente) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    classTotale* totale = capo->totale;
    os::Fase fase(capo->traduci("FASE_RIPRISTINO"));
    const CopieContate contate(gestori, fase);
    CartelleTenute tenute;
    tenute.tieni(sorgente);
    for (gestoreCartella* g : gestori) tenute.tieni(g->percorsoCartella);
    // A backup missing one of the folders, or one that never finished,
    // would leave a mix of restored and current data; so would an item that
    // cannot be copied. All is checked before anything is copied. The steps
    // are the files copied in and the files of the data set aside, which go
    // at the end.
    long passi = 0;
    for (gestoreCartella* g : gestori)
        if (!g->verificaRipristino(sorgente, passi)) return false;
    // A restore that could not be put back waits for the next start.
    if (os::esisteNome(diarioRipristino(totale))) {
        capo->rifiuta("RIPRISTINO_NON_ANNULLATO", diarioRipristino(totale));
        return false;
    }
    if (!sistemaLavoriRipristino(totale, true)) return false;
    fase.impostaTotale(passi);
    // From here the files on disk may differ from what the program holds in
    // memory: a later save would write the old data back over them.
    totale->bloccaSalvataggi();

    bool ok = os::scriviFile(statoRipristino(totale), statoInCorso);
    if (!ok) capo->gestoreFile->errori.push_back("impossibile scrivere il file " + statoRipristino(totale));
    for (gestoreCartella* g : gestori) ok = ok && g->preparaRipristino(sorgente + "/" + g->nome);
    // Nothing of the data was touched yet: a failure drops what was built.
    ok = ok && tenute.alPosto();
    if (!ok) {
        for (gestoreCartella* g : gestori) g->segnalaErrori();
        togliLavoriRipristino(gestori, nullptr);
        capo->segnala(capo->traduci("RIPRISTINO_ANNULLATO"), capo->traduci(titoloMessaggi), gestoreMessaggi::AVVISO);
        return false;
    }
    {
        os::ModificaCongiunta ripristino(diarioRipristino(totale));
        for (gestoreCartella* g : gestori) ok = ok && g->scambiaRipristino();
        if (ok)
            for (gestoreCartella* g : gestori) g->registraOperazione("Restore", sorgente);
        else
            for (gestoreCartella* g : gestori) g->segnalaErrori();
        if (!capo->concludiRipristino(ripristino, ok)) {
            // Put back: what was built goes too. Otherwise the next start
            // puts the journal back first.
            if (!os::esisteNome(diarioRipristino(totale))) togliLavoriRipristino(gestori, nullptr);
            return false;
        }
    }
    // The restore stands: what it set aside goes, as its last steps.
    os::scriviFile(statoRipristino(totale), statoConcluso);
    togliLavoriRipristino(gestori, &fase);
    for (gestoreCartella* g : gestori) g->gestoreFile->errori.clear();
    return true;
}

bool gestoreCartella::verificaRipristino(const std::string& sorgente, long& passi) {
    gestoreFile->errori.clear();
    vociRipristino.clear();
    const std::string origine = sorgente + "/" + nome;
    if (!gestoreFile->eCartella(origine)) {
        segnala(traduci("Impossibile importare i dati:") + "\n" + traduci("la cartella") + " " + origine +
                    traduci(" non esiste!"),
                traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    if (eIncompleta(sorgente)) {
        rifiuta("BACKUP_INCOMPLETO", sorgente);
        return false;
    }
    if (!gestoreFile->eCartella(percorsoCartella)) {
        rifiuta("CARTELLA_DATI_MANCANTE", percorsoCartella);
        return false;
    }
    if (!verificaVoci(origine, lavoroRipristino() + "/" + sottoNuovi, &passi)) return false;
    std::vector<std::string> voci;
    std::string illeggibile;
    vociEffettive(origine, voci, illeggibile);
    // The items the backup holds: each takes the place of the current one,
    // whose files are removed at the end.
    const std::vector<std::string> riservati = totale->fileDiLavoro();
    for (const std::string& voce : voci) {
        const bool cartella = eVoceCartella(voce);
        const std::string relativo = cartella ? voce.substr(0, voce.size() - 1) : voce;
        if (cartella ? !gestoreFile->eCartella(origine + "/" + relativo) : !gestoreFile->eFile(origine + "/" + relativo))
            continue;
        aggiungiVoceRipristino(origine, relativo, riservati);
    }
    // A folder is set aside whole and removed at the end; a file the
    // journal keeps by a second name.
    for (const std::string& relativo : vociRipristino)
        if (os::eCartella(origine + "/" + relativo)) passi += contaVoci(percorsoCartella + "/" + relativo);
    return true;
}

void gestoreCartella::aggiungiVoceRipristino(const std::string& origine, const std::string& relativo,
                                             const std::vector<std::string>& riservati) {
    const std::string posto = percorsoCartella + "/" + relativo + "/";
    const bool conRiservati = std::any_of(riservati.begin(), riservati.end(), [&](const std::string& r) {
        return r.compare(0, posto.size(), posto) == 0;
    });
    std::vector<os::VoceCartella> voci;
    if (!conRiservati || !os::eCartella(origine + "/" + relativo) ||
        os::elencaCartella(origine + "/" + relativo, voci) != os::ERRORE_NESSUNO) {
        vociRipristino.push_back(relativo);
        return;
    }
    // Renaming it would move a work file of the program (the save journal's
    // place in the archive), which no journal may: its entries take their
    // places one by one, and those of the data the backup lacks stay.
    for (const os::VoceCartella& v : voci)
        if (v.nome.empty() || v.nome[0] != '.' || !eFileDiLavoro(v.nome))
            aggiungiVoceRipristino(origine, relativo + "/" + v.nome, riservati);
}

long gestoreCartella::contaVoci(const std::string& percorso) {
    if (!os::esisteNome(percorso)) return 0;
    if (os::eCollegamento(percorso) || !os::eCartella(percorso)) return 1;
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(percorso, voci);
    long n = 0;
    for (const os::VoceCartella& v : voci)
        n += v.cartella && !v.collegamento ? contaVoci(percorso + "/" + v.nome) : 1;
    return n;
}

bool gestoreCartella::preparaRipristino(const std::string& origine) {
    const std::string nuovi = lavoroRipristino() + "/" + sottoNuovi;
    if (!gestoreFile->creaCartella(lavoroRipristino(), true) || !gestoreFile->creaCartella(nuovi, true)) return false;
    if (!copiaFileDaSpostare(origine, nuovi, false, true)) return false;
    for (const std::string& relativo : vociRipristino) {
        const std::string corrente = percorsoCartella + "/" + relativo;
        if (!os::esisteNome(corrente)) continue;
        const bool cartella = os::eCartella(corrente) && !os::eCollegamento(corrente);
        // A folder of the backup never takes the place of a file of the
        // data, nor the other way round: nothing of the data goes.
        if (cartella != os::eCartella(nuovi + "/" + relativo)) {
            gestoreFile->errori.push_back("impossibile ripristinare " + corrente + ": nel backup " +
                                          (cartella ? "non \xE8 una cartella" : "\xE8 una cartella"));
            return false;
        }
        if (cartella && !portaVecchi(corrente, nuovi + "/" + relativo)) return false;
    }
    // On disk before any of it takes the place of the data.
    return gestoreFile->sincronizzaCartella(nuovi, true);
}

bool gestoreCartella::portaVecchi(const std::string& vecchia, const std::string& nuova) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    const int codice = os::elencaCartella(vecchia, voci, os::QualiVoci::tutte, &aperta);
    if (codice != os::ERRORE_NESSUNO || !aperta) {
        gestoreFile->errori.push_back("impossibile elencare la cartella " + vecchia + " (error " +
                                      std::to_string(codice) + ")");
        return false;
    }
    for (const os::VoceCartella& v : voci) {
        const std::string da = vecchia + "/" + v.nome;
        const std::string a = nuova + "/" + v.nome;
        const bool cartella = v.cartella && !v.collegamento;
        bool ok = true;
        if (!os::esisteNome(a)) {
            if (cartella)
                ok = gestoreFile->creaCartella(a, false) && portaVecchi(da, a);
            else if (!os::secondoNome(da, a))
                // Where a file cannot have a second name, its bytes are copied.
                ok = os::ultimoErrore() == os::ERRORE_NON_SUPPORTATO && !v.collegamento && !v.speciale &&
                     os::copiaFile(da, a, true);
        } else if (cartella) {
            ok = os::eCartella(a) && !os::eCollegamento(a) && portaVecchi(da, a);
        } else {
            // The backup's file stands where both hold one.
            ok = !v.collegamento && !v.speciale && os::eFileOrdinario(a);
        }
        if (ok) continue;
        if (gestoreFile->errori.empty())
            gestoreFile->errori.push_back("impossibile ripristinare " + a + " accanto a " + da + " (error " +
                                          std::to_string(os::ultimoErrore()) + ")");
        return false;
    }
    return true;
}

bool gestoreCartella::scambiaRipristino() {
    const std::string nuovi = lavoroRipristino() + "/" + sottoNuovi;
    const std::string vecchi = lavoroRipristino() + "/" + sottoVecchi;
    if (!gestoreFile->creaCartella(vecchi, true)) return false;
    for (const std::string& relativo : vociRipristino) {
        // The folders an item lies in, where they are missing.
        for (std::size_t barra = relativo.find('/'); barra != std::string::npos; barra = relativo.find('/', barra + 1))
            for (const std::string& base : {vecchi, percorsoCartella}) {
                const std::string cartella = base + "/" + relativo.substr(0, barra);
                if (!os::esisteNome(cartella) && !gestoreFile->creaCartella(cartella, true)) return false;
            }
        const std::string posto = percorsoCartella + "/" + relativo;
        const std::string nuovo = nuovi + "/" + relativo;
        os::lavoroInCorso();
        if (os::eCartella(nuovo)) {
            if (os::esisteNome(posto) && !gestoreFile->rinomina(posto, vecchi + "/" + relativo, true)) return false;
            if (!gestoreFile->rinomina(nuovo, posto, true)) return false;
        } else if (!os::rinomina(nuovo, posto, true)) {
            // The file it replaces stays in the journal, by a second name.
            gestoreFile->errori.push_back("impossibile rinominare " + nuovo + " in " + posto + " (error " +
                                          std::to_string(os::ultimoErrore()) + ")");
            return false;
        }
    }
    return true;
}

bool gestoreCartella::rimuoviTutto(const std::string& cartella, os::Fase* fase) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella, voci, os::QualiVoci::tutte, &aperta) != os::ERRORE_NESSUNO && aperta) {
        gestoreFile->errori.push_back("impossibile elencare la cartella " + cartella);
        return false;
    }
    bool ok = true;
    for (const os::VoceCartella& v : voci) {
        const std::string percorso = cartella + "/" + v.nome;
        if (v.cartella && !v.collegamento) {
            ok = rimuoviTutto(percorso, fase) && ok;
            continue;
        }
        // Through a link, the permission would change on the target.
        if (!v.collegamento && !v.speciale && os::eSolaLettura(percorso)) os::impostaSolaLettura(percorso, false);
        if (!gestoreFile->eliminaFile(percorso, true, false)) {
            ok = false;
        } else if (fase != nullptr) {
            fase->passo();
        }
    }
    return ok && (!aperta || gestoreFile->eliminaCartellaVuota(cartella, false));
}

bool gestoreCartella::togliLavoriRipristino(const std::vector<gestoreCartella*>& gestori, os::Fase* fase) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    const std::string marca = statoRipristino(capo->totale);
    bool ok = true;
    for (gestoreCartella* g : gestori) {
        const std::string lavoro = g->lavoroRipristino();
        // What could not go at once is tried again (a file held a moment).
        for (int prova = 0; prova < 2 && os::esisteNome(lavoro); ++prova)
            if (g->rimuoviTutto(lavoro, fase)) g->gestoreFile->errori.clear();
        if (!os::esisteNome(lavoro)) continue;
        ok = false;
        g->rifiuta("LAVORO_RIPRISTINO_RIMASTO", lavoro);
        g->segnalaErrori();
    }
    // The marker stays while anything it vouches for does.
    for (int prova = 0; prova < 2 && ok && os::esisteNome(marca); ++prova)
        if (!capo->gestoreFile->eliminaFile(marca, true, false)) capo->gestoreFile->errori.clear();
    return ok && !os::esisteNome(marca);
}

bool gestoreCartella::sistemaLavoriRipristino(classTotale* totale, bool perUnRipristino, bool* concluso) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    const std::string stato = statoLetto(statoRipristino(totale));
    bool presenti = os::esisteNome(statoRipristino(totale));
    for (gestoreCartella* g : gestori) {
        if (!os::esisteNome(g->lavoroRipristino())) continue;
        presenti = true;
        // Another data folder's, or one this one cannot vouch for: it may
        // hold the data a restore set aside, and is not this one's to drop.
        if (stato.empty()) {
            if (perUnRipristino) g->rifiuta("RIPRISTINO_ALTRUI_DA_CONTROLLARE", g->lavoroRipristino());
            return false;
        }
        if (concluso && os::esisteNome(g->lavoroRipristino() + "/" + sottoVecchi)) *concluso = true;
    }
    if (concluso && stato == statoConcluso) *concluso = true;
    if (!presenti) return true;
    const bool tolti = togliLavoriRipristino(gestori, nullptr);
    if (!tolti && perUnRipristino) capo->segnalaErrori();
    return tolti;
}

bool gestoreCartella::concludiRipristino(os::ModificaCongiunta& ripristino, bool copiati) {
    // A journal that cannot be closed would undo the restore at the next
    // start: it is no success either.
    if (copiati && ripristino.concludi()) return true;
    if (ripristino.annulla())
        segnala(traduci("RIPRISTINO_ANNULLATO"), traduci(titoloMessaggi), gestoreMessaggi::AVVISO);
    else
        rifiuta("RIPRISTINO_NON_ANNULLATO", diarioRipristino(totale));
    return false;
}

std::string gestoreCartella::diarioRipristino(classTotale* totale) {
    return totale->percorsoDati + "/.ripristinoInCorso";
}

void gestoreCartella::sistemaRipristinoInterrotto(classTotale* totale) {
    const std::string diario = diarioRipristino(totale);
    using Trovato = os::ModificaCongiunta::Trovato;
    os::ModificaCongiunta::Ripristino esito;
    const bool sistemato = os::ModificaCongiunta::ripristina(diario, &esito, cartelleUsateDaAltri(totale));
    const Trovato trovato = esito.trovato;
    if (trovato == Trovato::superato) {
        listaRecord::accodaMessaggio(
            totale, listaRecord::testoDiarioSuperato(totale, "RIPRISTINO_INTERROTTO_SUPERATO", diario, esito),
            titoloMessaggi, gestoreMessaggi::ERRORE);
        return;
    }
    // A journal refused was told by the guard of the folders; one that
    // stays, or was set aside, may still need what the restore set aside.
    if (trovato == Trovato::rifiutato) return;
    // Once the journal is put right, the work folders the restore left go.
    // Left after the restore stood, they tell that it did.
    bool concluso = false;
    if (sistemato) sistemaLavoriRipristino(totale, false, &concluso);
    // Killed before it changed anything: there is nothing to say.
    if (sistemato && trovato == Trovato::nessuno && !concluso) return;
    const std::string chiave = !sistemato ? "RIPRISTINO_NON_ANNULLATO"
                               : trovato == Trovato::annullate
                                   ? "RIPRISTINO_INTERROTTO_ANNULLATO"
                                   : "RIPRISTINO_INTERROTTO_COMPLETO";
    const std::string testo = listaRecord::traduci(totale, chiave);
    listaRecord::accodaMessaggio(totale, sistemato ? testo : testo + "\n" + diario, titoloMessaggi,
                                 sistemato ? gestoreMessaggi::AVVISO : gestoreMessaggi::ERRORE);
}

std::vector<gestoreCartella*> gestoreCartella::gestoriInOrdine(classTotale* totale) {
    return {totale->gestoreCartellaDati, totale->gestoreCartellaZuvidiVA,
            totale->gestoreCartellaReportCommesse, totale->gestoreCartellaModuli};
}

bool gestoreCartella::esportaTutti(classTotale* totale, const std::string& destinazione) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    return esporta(gestori, destinazione);
}

bool gestoreCartella::backupCompleto(classTotale* totale, const std::string& sorgente) {
    for (const gestoreCartella* g : gestoriInOrdine(totale))
        if (!g || !os::eCartella(sorgente + "/" + g->nome)) return false;
    return !eIncompleta(sorgente);
}
