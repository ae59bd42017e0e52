#include "jobs/BackupCommessa.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"

#include <algorithm>

namespace {

const char* const codaBackup = "_backup";
const char* const codaRicevuta = "_backup.xml";
const char* const codaScartata = "_scartata";
// Between the Id and the rest of a trimmed version's name ("_old<n>").
const char* const segnoEliminata = "_eliminata";
const char* const radiceRicevuta = "Backup";
// An unreadable job folder whose backup took its place, followed by nothing
// or by a number when the name was taken.
const char* const segnoDanneggiata = "_danneggiata";

bool finisceCon(const std::string& testo, const std::string& coda) {
    return testo.size() >= coda.size() &&
           testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0;
}

// The Id a name of the net belongs to ("" for any other name).
std::string idDi(const std::string& nome, const std::string& coda, const std::string& anno) {
    if (!finisceCon(nome, coda)) return "";
    const std::string id = nome.substr(0, nome.size() - coda.size());
    return eIdCommessa(id) && annoDaIdCommessa(id) == anno ? id : std::string();
}

// The folder of the job's next old version: above the newest one.
std::string nuovaVersione(const std::string& id) {
    const auto versioni = versioniDi(id);
    const long long n = versioni.empty() ? 0 : versioni.back().first;
    return archivio::percorso(cartellaRelativaDi(id) + "_old" + std::to_string(n + 1));
}

// What the file manager reported since `inizio`, or `altrimenti`.
void raccogli(const gestoreFile& gf, std::size_t inizio, const std::string& altrimenti,
              std::vector<std::string>& errori) {
    if (gf.numeroErrori() <= inizio) {
        errori.push_back(altrimenti);
        return;
    }
    for (std::size_t i = inizio; i < gf.numeroErrori(); ++i) errori.push_back(gf.getErrore(i));
}

// Notes what the start will tell, on disk before the change it tells of.
bool annota(const char* prefisso, const std::string& id, const std::vector<std::string>& righe) {
    return totale == nullptr || totale->avvisi.annota(prefisso + id, righe);
}

}  // namespace

const char* const BackupCommessa::notaNonTenuta = "commessa.nonTenuta.";
const char* const BackupCommessa::notaRifiutataRimessa = "commessa.rifiutataRimessa.";
const char* const BackupCommessa::notaEliminata = "commessa.eliminata.";
const char* const BackupCommessa::notaRipresa = "commessa.ripresa.";

BackupCommessa::BackupCommessa(const std::string& id, const std::string& nome) : id(id), nome(nome) {}

std::string BackupCommessa::relativo(const std::string& coda) const {
    return annoDaIdCommessa(id) + "/" + id + coda;
}

std::string BackupCommessa::percorso(const std::string& coda) const {
    return archivio::percorso(relativo(coda));
}

// The Id of a trimmed version's name <Id>_eliminata_old..., "" for any other.
std::string idEliminata(const std::string& nome) {
    const std::string segno = std::string(segnoEliminata) + "_old";
    const std::size_t dove = nome.find(segno);
    if (dove == std::string::npos) return "";
    const std::string id = nome.substr(0, dove);
    return eIdCommessa(id) ? id : std::string();
}

// The Id of a deleted job's folder, <Id>_eliminata<n> (no number, or one
// when the name was taken); "" for any other name.
std::string idCommessaEliminata(const std::string& nome) {
    const std::size_t dove = nome.rfind(segnoEliminata);
    if (dove == std::string::npos) return "";
    for (std::size_t i = dove + std::string(segnoEliminata).size(); i < nome.size(); ++i)
        if (nome[i] < '0' || nome[i] > '9') return "";
    const std::string id = nome.substr(0, dove);
    return eIdCommessa(id) ? id : std::string();
}

// The Id of an unreadable job folder set aside, <Id>_danneggiata<n>; "" for
// any other name.
std::string idDanneggiata(const std::string& nome) {
    const std::size_t dove = nome.rfind(segnoDanneggiata);
    if (dove == std::string::npos) return "";
    const std::size_t numero = dove + std::string(segnoDanneggiata).size();
    for (std::size_t i = numero; i < nome.size(); ++i)
        if (nome[i] < '0' || nome[i] > '9') return "";
    const std::string id = nome.substr(0, dove);
    return eIdCommessa(id) ? id : std::string();
}

bool BackupCommessa::eCartellaDiServizio(const std::string& nome) {
    return finisceCon(nome, codaBackup) || finisceCon(nome, codaScartata) || !idEliminata(nome).empty() ||
           !idCommessaEliminata(nome).empty() || !idDanneggiata(nome).empty();
}

bool BackupCommessa::mettiDaParteCommessa(const std::string& id, std::string& inDisparte) {
    inDisparte.clear();
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || !eIdCommessa(id)) return true;
    const std::string cartella = archivio::percorso(cartellaRelativaDi(id));
    if (!gf->eCartella(cartella)) return true;
    // A name still taken by an earlier deletion not yet removed is passed.
    const std::string base = cartella + segnoEliminata;
    std::string nome = base;
    for (int k = 2; os::esisteNome(nome) && k < 1000; ++k) nome = base + std::to_string(k);
    if (!gf->rinomina(cartella, nome, true)) return false;
    inDisparte = nome;
    return true;
}

bool BackupCommessa::togliVersione(const std::string& id, const std::string& versione) {
    gestoreFile& gf = *archivio::file();
    const std::string nome = nomeNudo(versione);
    const std::string cartellaAnno = versione.substr(0, versione.size() - nome.size());
    // Never under the versions' prefix <Id>_old, which would count it as
    // one; a name still taken by an earlier one not yet removed is passed.
    const std::string base = cartellaAnno + id + segnoEliminata + nome.substr(std::min(id.size(), nome.size()));
    std::string inDisparte = base;
    for (int k = 2; os::esisteNome(inDisparte) && k < 1000; ++k) inDisparte = base + "_" + std::to_string(k);
    if (!gf.rinomina(versione, inDisparte, true)) return false;
    os::rimuoviInDisparte(inDisparte);
    return true;
}

// ---------------------------------------------------------------- receipt

BackupCommessa::Stato BackupCommessa::stato() const {
    Stato s = Stato::nessuno;
    PianoSalvataggio piano;
    leggiRicevuta(s, piano);
    return s;
}

namespace {

const char* testoStato(BackupCommessa::Stato stato) {
    switch (stato) {
    case BackupCommessa::Stato::incompleto: return "incompleto";
    case BackupCommessa::Stato::completo: return "completo";
    case BackupCommessa::Stato::nuova: return "nuova";
    default: return nullptr;
    }
}

}  // namespace

bool BackupCommessa::leggiRicevuta(Stato& stato, PianoSalvataggio& piano, std::string* nomeLetto,
                                   bool* rifiutatoLetto, bool* annoFattoLetto) const {
    stato = Stato::nessuno;
    gestoreFile* gf = archivio::file();
    gestoreXML* xml = archivio::xml();
    if (gf == nullptr || xml == nullptr || !eIdCommessa(id)) return true;
    // Read only when it is there: the XML service would make a missing one.
    if (!gf->eFile(percorso(codaRicevuta))) return true;
    const XMLNode radice = xml->caricaXML(true, relativo(codaRicevuta), radiceRicevuta);
    const std::string testo = radice.isEmpty() ? std::string() : radice.getAttribute("stato");
    if (testo == "incompleto") stato = Stato::incompleto;
    else if (testo == "completo") stato = Stato::completo;
    else if (testo == "nuova") stato = Stato::nuova;
    else {
        stato = Stato::illeggibile;
        return false;
    }
    piano.caricaXML(radice.getChildNode("salvataggio"));
    // A plan this program never wrote (names leading outside the archive,
    // versions of other jobs) is not followed: the receipt stays, reported.
    if (!piano.valido()) {
        stato = Stato::illeggibile;
        return false;
    }
    if (nomeLetto != nullptr) *nomeLetto = radice.getAttribute("nome");
    if (rifiutatoLetto != nullptr) *rifiutatoLetto = radice.getAttribute("rifiutato") == "1";
    if (annoFattoLetto != nullptr) *annoFattoLetto = radice.getAttribute("annoNuovo") == "1";
    return true;
}

bool BackupCommessa::scriviRicevuta(const char* stato, const PianoSalvataggio& piano) {
    XMLNode radice = XMLNode::createXMLTopNode(radiceRicevuta);
    radice.addAttribute("stato", stato);
    if (!nome.empty()) radice.addAttribute("nome", nome);
    if (rifiutato) radice.addAttribute("rifiutato", "1");
    if (annoFatto) radice.addAttribute("annoNuovo", "1");
    piano.salvaXML(radice.addChild("salvataggio"));
    return archivio::xml()->salvaXML(true, relativo(codaRicevuta), radice);
}

bool BackupCommessa::rimuoviRicevuta(std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    const std::string ricevuta = percorso(codaRicevuta);
    if (!gf.eFile(ricevuta)) return true;
    const std::size_t inizio = gf.numeroErrori();
    if (gf.eliminaFile(ricevuta, true, true)) return true;
    raccogli(gf, inizio, ricevuta, errori);
    return false;
}

bool BackupCommessa::rimuoviCartella(const std::string& coda, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    const std::string cartella = percorso(coda);
    if (!gf.eCartella(cartella)) return true;
    const std::size_t inizio = gf.numeroErrori();
    if (archivio::rimuoviAlbero(cartella)) return true;
    raccogli(gf, inizio, cartella, errori);
    return false;
}

// ---------------------------------------------------------------- before

bool BackupCommessa::prepara(const PianoSalvataggio& piano, std::vector<std::string>& errori,
                             std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::xml() == nullptr || !eIdCommessa(id)) return false;
    // What an earlier save left is settled first: a complete copy of it
    // goes back before a new one is taken.
    if (!ripristina(errori)) return false;
    const std::string cartella = percorso("");
    if (!gf->eCartella(cartella)) {
        // A first save may be the first job of its year: the year's folder
        // and the receipt are one change, so that a kill between them
        // leaves no empty year that tells nothing of the save.
        const std::string cartellaAnno = archivio::percorso(annoDaIdCommessa(id));
        const bool annoNuovo = !gf->eCartella(cartellaAnno);
        os::ModificaCongiunta insieme(annoNuovo ? listaRecord::cartellaDiario(totale) : std::string());
        if (annoNuovo) annoFatto = gf->creaCartella(cartellaAnno, true);
        if (scriviRicevuta("nuova", piano) && insieme.concludi()) return true;
        annoFatto = false;
        insieme.annulla();
        errori.push_back(archivio::xml()->nonScritto(percorso(codaRicevuta)));
        return false;
    }
    // A backup nobody vouches for is replaced, never written over, and a
    // discarded folder a save cut short left goes: what of them cannot go
    // is set aside, named, never in this save's way.
    for (const char* coda : {codaBackup, codaScartata}) {
        const std::size_t inizio = gf->numeroErrori();
        if (!archivio::sgombraCartellaDiLavoro(percorso(coda), avvisi)) {
            raccogli(*gf, inizio, percorso(coda), errori);
            return false;
        }
    }
    if (!scriviRicevuta("incompleto", piano)) {
        errori.push_back(archivio::xml()->nonScritto(percorso(codaRicevuta)));
        return false;
    }
    const std::size_t inizio = gf->numeroErrori();
    const std::string backup = percorso(codaBackup);
    // The copy's files and folders, and nothing else of the disk, are
    // flushed before it answers, and so before the receipt vouches for them.
    const bool copiata = gf->copiaCartella(cartella, backup, false, false);
    if (copiata && scriviRicevuta("completo", piano)) return true;
    if (copiata) errori.push_back(archivio::xml()->nonScritto(percorso(codaRicevuta)));
    else raccogli(*gf, inizio, backup, errori);
    // The job folder was never touched: the partial copy goes. One that
    // stays is a refused save's, for the next start as for this one.
    std::vector<std::string> ignorati;
    if (rimuoviCartella(codaBackup, ignorati)) rimuoviRicevuta(ignorati);
    if (gf->eFile(percorso(codaRicevuta))) segnaRifiutato();
    return false;
}

// ---------------------------------------------------------------- after

bool BackupCommessa::conferma(const std::string& idAttuale, std::vector<std::string>& avvisi) {
    gestoreFile& gf = *archivio::file();
    const std::string backup = percorso(codaBackup);
    // The copy's new name and the receipt's removal, both in the year's
    // folder, reach the disk with one flush of it: whichever of them a cut
    // keeps, the save stands (a receipt without its copy puts nothing back,
    // a copy without its receipt is never put back).
    const bool sulDisco = gf.sincronizzaInsieme(percorso(""), false, [&] {
        if (gf.eCartella(backup)) {
            const std::string versione = nuovaVersione(idAttuale);
            const std::size_t inizio = gf.numeroErrori();
            // Renamed before the receipt goes: a copy under the backup's
            // name with a receipt saying "completo" would be put back.
            if (!gf.rinomina(backup, versione, true)) {
                std::vector<std::string> errori;
                if (!rimuoviCartella(codaScartata, errori) || !gf.rinomina(backup, percorso(codaScartata), true))
                    raccogli(gf, inizio, backup, avvisi);
            }
        }
        rimuoviRicevuta(avvisi);
        return true;
    });
    // A flush the disk refused: the job's new files are on disk already and,
    // whichever of the two changes a cut keeps, the save stands; the warning
    // says what the file manager met.
    if (!sulDisco) avvisi.push_back(gf.getErrore(gf.numeroErrori() - 1));
    // Without its receipt a copy left under the backup's name is never put
    // back; a later save replaces it.
    if (gf.eCartella(backup)) rimuoviCartella(codaBackup, avvisi);
    rimuoviCartella(codaScartata, avvisi);
    // A receipt that stays makes the next start undo the save: a first
    // save's ("nuova") always, a change's while its copy is there.
    if (!gf.eFile(percorso(codaRicevuta))) return true;
    Stato stato = Stato::nessuno;
    PianoSalvataggio piano;
    leggiRicevuta(stato, piano);
    return stato == Stato::completo && !gf.eCartella(backup);
}

bool BackupCommessa::rimettiCopia(const PianoSalvataggio& piano, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    if (!annullaPiano(piano, true, errori)) return false;
    const std::string cartella = percorso("");
    const std::size_t inizio = gf.numeroErrori();
    // The job folder steps aside whole before the copy takes its name: a
    // crash in between leaves the complete copy, which the next start puts
    // in place.
    if (gf.eCartella(cartella)) {
        if (!rimuoviCartella(codaScartata, errori)) return false;
        if (!gf.rinomina(cartella, percorso(codaScartata), true)) {
            raccogli(gf, inizio, cartella, errori);
            return false;
        }
    }
    if (!gf.rinomina(percorso(codaBackup), cartella, true)) {
        raccogli(gf, inizio, percorso(codaBackup), errori);
        return false;
    }
    return true;
}

bool BackupCommessa::ripristina(std::vector<std::string>& errori) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::xml() == nullptr || !eIdCommessa(id)) return false;
    Stato s = Stato::nessuno;
    PianoSalvataggio piano;
    bool annoDellaRicevuta = false;
    if (!leggiRicevuta(s, piano, nullptr, nullptr, &annoDellaRicevuta)) {
        errori.push_back(percorso(codaRicevuta));
        return false;
    }
    // A start that undoes a first save takes away the year it made, as the
    // save itself would have.
    annoFatto = annoFatto || annoDellaRicevuta;
    switch (s) {
    case Stato::nessuno:
        return true;
    case Stato::incompleto:
        // The save never began: the job folder is as it was.
        if (!rimuoviCartella(codaBackup, errori)) return false;
        break;
    case Stato::nuova:
        if (!annullaPiano(piano, true, errori)) return false;
        break;
    case Stato::completo:
        // Without its copy the receipt is left over from a step that had
        // finished: a copy already back in place, or already a version.
        if (gf->eCartella(percorso(codaBackup)) && !rimettiCopia(piano, errori)) return false;
        break;
    case Stato::illeggibile:
        return false;
    }
    if (!rimuoviRicevuta(errori)) return false;
    rimuoviCartella(codaScartata, errori);
    togliAnnoFatto();
    return true;
}

bool BackupCommessa::scarta(std::vector<std::string>& errori) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::xml() == nullptr || !eIdCommessa(id)) return false;
    // The copy steps out of the backup's name whole before the receipt
    // goes: a receipt "completo" whose copy is gone puts nothing back, where
    // a copy half removed under the backup's name would be put back.
    if (gf->eCartella(percorso(codaBackup))) {
        const std::size_t inizio = gf->numeroErrori();
        if (!rimuoviCartella(codaScartata, errori)) return false;
        if (!gf->rinomina(percorso(codaBackup), percorso(codaScartata), true)) {
            raccogli(*gf, inizio, percorso(codaBackup), errori);
            return false;
        }
    }
    if (!rimuoviRicevuta(errori)) return false;
    rimuoviCartella(codaScartata, errori);
    togliAnnoFatto();
    return true;
}

void BackupCommessa::togliAnnoFatto() {
    // The year's folder this save made for its receipt goes with the save,
    // once nothing is left in it (the save undone took the rest), rather
    // than standing as a year without jobs.
    if (annoFatto) os::rimuoviCartella(archivio::percorso(annoDaIdCommessa(id)));
    annoFatto = false;
}

void BackupCommessa::segnaRifiutato() {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::xml() == nullptr || !eIdCommessa(id)) return;
    Stato s = Stato::nessuno;
    PianoSalvataggio piano;
    std::string nomeLetto;
    bool annoDellaRicevuta = false;
    if (!leggiRicevuta(s, piano, &nomeLetto, nullptr, &annoDellaRicevuta)) return;
    annoFatto = annoFatto || annoDellaRicevuta;
    const char* testo = testoStato(s);
    if (testo == nullptr) return;
    rifiutato = true;
    if (nome.empty()) nome = nomeLetto;
    scriviRicevuta(testo, piano);
}

// ---------------------------------------------------------------- start-up

void BackupCommessa::sistemaAnno(const std::string& anno, std::vector<std::string>& errori) {
    if (archivio::file() == nullptr || archivio::cartella().empty() ||
        !archivio::percorsoSicuro(anno))
        return;
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(archivio::percorso(anno), voci, os::QualiVoci::tutte);
    sistemaAnno(anno, voci, errori);
}

bool BackupCommessa::sistemaAnno(const std::string& anno, const std::vector<os::VoceCartella>& voci,
                                 std::vector<std::string>& errori, bool annota) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty() || !archivio::percorsoSicuro(anno))
        return false;
    const std::string cartellaAnno = archivio::percorso(anno);
    bool cambiato = false;
    // The receipts (<Id>_backup.xml) first, then the folders; hidden entries
    // are neither.
    for (const os::VoceCartella& voce : voci) {
        if (voce.cartella || voce.nome.empty() || voce.nome[0] == '.') continue;
        const std::string::size_type punto = voce.nome.find_last_of('.');
        const std::string estensione =
            punto == std::string::npos ? voce.nome : voce.nome.substr(punto + 1);
        if (estensione != "xml") continue;
        const std::string id = idDi(voce.nome, codaRicevuta, anno);
        if (id.empty()) continue;
        BackupCommessa net(id);
        // A save that had not stood goes back to before it, whatever stage
        // it was cut at: its backup being made (the job folder untouched),
        // the job being written, or the backup not yet settled. The user's
        // edits it was saving are lost, and told. A receipt whose copy is
        // gone is what a save that stood left as it closed: nothing to say.
        // A save that failed while the program ran was told then: only a
        // copy it left in place of the job is told again, in its own words.
        Stato stato = Stato::nessuno;
        PianoSalvataggio piano;
        std::string nomeRicevuta;
        bool rifiutata = false;
        net.leggiRicevuta(stato, piano, &nomeRicevuta, &rifiutata);
        const bool copiaRimessa = stato == Stato::completo && gf->eCartella(net.percorso(codaBackup));
        const bool perso = stato == Stato::nuova || stato == Stato::incompleto || copiaRimessa;
        // Noted before the receipt goes, which is all that tells of it; a
        // put-back that cannot finish now tells nothing of it yet.
        const char* nota = !annota ? nullptr
                           : rifiutata ? (copiaRimessa ? notaRifiutataRimessa : nullptr)
                           : perso     ? notaNonTenuta
                                       : nullptr;
        if (nota != nullptr)
            ::annota(nota, id, nota == notaNonTenuta ? std::vector<std::string>{id, nomeRicevuta}
                                                     : std::vector<std::string>{id});
        if (!net.ripristina(errori) && nota != nullptr && totale != nullptr) totale->avvisi.togli(nota + id);
        cambiato = true;
    }
    // A save put right has moved folders: they are listed anew.
    std::vector<os::VoceCartella> dopo;
    if (cambiato) os::elencaCartella(cartellaAnno, dopo, os::QualiVoci::soloCartelle);
    for (const os::VoceCartella& voce : cambiato ? dopo : voci) {
        if (!voce.cartella || voce.nome.empty() || voce.nome[0] == '.') continue;
        const std::string& nome = voce.nome;
        // A discarded folder whose save still has a receipt goes with it.
        const std::string scartata = idDi(nome, codaScartata, anno);
        if (!scartata.empty()) {
            BackupCommessa net(scartata);
            if (!gf->eFile(net.percorso(codaRicevuta))) {
                net.rimuoviCartella(codaScartata, errori);
                cambiato = true;
            }
        }
        // A trimmed version that a crash kept from going is no version any
        // more: it goes now, off the start-up's path.
        const std::string eliminata = idEliminata(nome);
        if (!eliminata.empty() && annoDaIdCommessa(eliminata) == anno) {
            os::rimuoviInDisparte(cartellaAnno + "/" + nome);
            cambiato = true;
        }
        // So does a deleted job's folder: the deletion had stood.
        const std::string commessaEliminata = idCommessaEliminata(nome);
        if (!commessaEliminata.empty() && annoDaIdCommessa(commessaEliminata) == anno) {
            if (!os::inRimozione(cartellaAnno + "/" + nome) && annota)
                ::annota(notaEliminata, commessaEliminata, {commessaEliminata});
            os::rimuoviInDisparte(cartellaAnno + "/" + nome);
            cambiato = true;
        }
    }
    return cambiato;
}

void BackupCommessa::ricevuteLasciate(const std::string& anno, const std::vector<os::VoceCartella>& voci) {
    for (const os::VoceCartella& voce : voci) {
        // Only a temporary file the program recorded as its own: a file of
        // anyone else's so named tells of no save.
        if (voce.cartella || voce.collegamento || voce.speciale || !os::haNomeTemporaneo(voce.nome) ||
            !os::eTemporaneoProprio(archivio::percorso(anno) + "/" + voce.nome))
            continue;
        // ".<name>~XXXXXX"
        const std::string id = idDi(voce.nome.substr(1, voce.nome.size() - 8), codaRicevuta, anno);
        // The receipt itself, when there is one, names the job as it was.
        if (!id.empty() && (totale == nullptr || !totale->avvisi.ha(notaNonTenuta + id))) annota(notaNonTenuta, id, {id});
    }
}

// ---------------------------------------------------------------- no receipt

namespace {

// True when the folder's Commessa.xml reads as the job with this Id. Read
// without the XML service: a missing file is not made, and a damaged one
// is not reported here.
bool leggeLaCommessa(const std::string& cartella, const std::string& id) {
    const std::vector<FileXMLLetto> letti =
        gestoreXML::leggiFileXML({cartella + "/Commessa.xml"}, "Commessa", 1);
    std::string letto;
    return letti[0].letto && letti[0].radice.getChildText("Id", letto) && letto == id;
}

// The first free name for an unreadable job folder set aside.
std::string nomeDanneggiata(const std::string& cartellaJob) {
    std::string nome = cartellaJob + segnoDanneggiata;
    for (int k = 2; os::esisteNome(nome); ++k) nome = cartellaJob + segnoDanneggiata + std::to_string(k);
    return nome;
}

}  // namespace

bool BackupCommessa::sistemaCopieSenzaRicevuta(const std::string& anno,
                                               const std::vector<os::VoceCartella>& voci,
                                               CopieSenzaRicevuta& esito, std::vector<std::string>& errori) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty() || !archivio::percorsoSicuro(anno)) return false;
    bool cambiato = false;
    for (const os::VoceCartella& voce : voci) {
        if (!voce.cartella || voce.nome.empty() || voce.nome[0] == '.') continue;
        const std::string id = idDi(voce.nome, codaBackup, anno);
        if (id.empty()) continue;
        BackupCommessa net(id);
        // A receipt left (one that cannot be read) keeps the folder for
        // the repair of this program's saves.
        if (gf->eFile(net.percorso(codaRicevuta))) continue;
        const std::string backup = net.percorso(codaBackup);
        const std::string cartella = net.percorso("");
        const std::string relBackup = net.relativo(codaBackup);
        const std::string relCartella = net.relativo("");
        const bool cartellaPresente = os::esisteNome(cartella);
        if ((cartellaPresente && leggeLaCommessa(cartella, id)) || !leggeLaCommessa(backup, id)) {
            esito.conservate.emplace_back(id, relBackup);
            continue;
        }
        const std::size_t inizio = gf->numeroErrori();
        std::string messaDaParte = cartellaPresente ? nomeDanneggiata(cartella) : std::string();
        // Noted before the backup takes the job's place.
        std::vector<std::string> ripresa = {relBackup + " -> " + relCartella};
        if (cartellaPresente) ripresa.push_back(relCartella + " -> " + anno + "/" + nomeNudo(messaDaParte));
        if (totale != nullptr) totale->avvisi.aggiungi(notaRipresa + id, ripresa);
        const auto nonRipresa = [&] {
            if (totale != nullptr) totale->avvisi.togli(notaRipresa + id);
            esito.conservate.emplace_back(id, relBackup);
        };
        if (cartellaPresente) {
            if (!gf->rinomina(cartella, messaDaParte, true)) {
                raccogli(*gf, inizio, cartella, errori);
                nonRipresa();
                continue;
            }
            cambiato = true;
        }
        if (!gf->rinomina(backup, cartella, true)) {
            raccogli(*gf, inizio, backup, errori);
            // The job stays where it was found, unreadable as it was.
            if (!messaDaParte.empty()) gf->rinomina(messaDaParte, cartella, true);
            nonRipresa();
            continue;
        }
        cambiato = true;
    }
    return cambiato;
}

void BackupCommessa::conservaCopiaSenzaRicevuta(const std::string& id, std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty() || !eIdCommessa(id)) return;
    BackupCommessa net(id);
    const std::string backup = net.percorso(codaBackup);
    if (!gf->eCartella(backup) || gf->eFile(net.percorso(codaRicevuta))) return;
    const std::size_t inizio = gf->numeroErrori();
    if (!gf->rinomina(backup, nuovaVersione(id), true)) raccogli(*gf, inizio, backup, avvisi);
}
