#include "jobs/ListaCommessa.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaTesto.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/salvataggiNonTenuti.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sincronizzazione.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace {

const char* const fileCommessa = "Commessa.xml";
const char* const fileAnnuale = "Commesse.xml";
const char* const nomePredefinito = "COMMESSA";
// The largest number given in a year, kept in the year's folder as an
// attribute of this file's root: a job deleted, or moved into another
// year, takes its folders with it, and its number must still never be given
// again.
const char* const fileNumeri = "NumeriCommesse.xml";
const char* const radiceNumeri = "NumeriCommesse";
const char* const attributoUltimoNumero = "ultimoNumero";

bool iniziaCon(const std::string& testo, const std::string& testa) {
    return testo.compare(0, testa.size(), testa) == 0;
}

// Whether a year folder holds what a job's save or deletion cut short may
// leave: a save's receipt, or a folder of its safety net.
bool conSalvataggiInterrotti(const std::vector<os::VoceCartella>& voci) {
    const std::string ricevuta = "_backup.xml";
    for (const os::VoceCartella& voce : voci) {
        const std::string& nome = voce.nome;
        if (nome.empty() || nome[0] == '.') continue;
        if (voce.cartella ? BackupCommessa::eCartellaDiServizio(nome)
                          : nome.size() > ricevuta.size() &&
                                nome.compare(nome.size() - ricevuta.size(), ricevuta.size(), ricevuta) == 0)
            return true;
    }
    return false;
}

// Only a folder of four digits is a year of the archive; "docs" and the
// folders of other records are not.
bool eAnno(const std::string& nome) {
    if (nome.size() != 4) return false;
    return std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number a folder of the year carries: the digits after "<year>_" of a
// job, version or backup folder ("2015_7_backup" carries 7); "" for any other
// name.
std::string numeroDiCartella(const std::string& nome, const std::string& anno) {
    const std::string prefisso = anno + "_";
    if (!iniziaCon(nome, prefisso) || nome.size() == prefisso.size()) return "";
    const char c = nome[prefisso.size()];
    return c >= '0' && c <= '9' ? nome.substr(prefisso.size()) : std::string();
}

// A number as the program writes one: digits, at least one, nothing else.
bool soloCifreDecimali(const std::string& testo) {
    return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text read from a file, for a message: as it is when it is a short line
// of printable characters, else only how long it is.
std::string mostrabile(const std::string& testo) {
    std::vector<std::string> righe;
    if (testo.size() <= 40 && os::righeStampabili(testo, righe) && righe.size() <= 1) return testo;
    return "... (" + std::to_string(testo.size()) + " byte)";
}

// One line each, for a message that names them.
std::string righe(const std::vector<std::string>& voci) {
    std::string elenco;
    unisci(elenco, voci, '\n');
    return elenco;
}

std::string ultimoErrore(const gestoreFile& gf) {
    return gf.numeroErrori() == 0 ? std::string() : gf.getErrore(gf.numeroErrori() - 1);
}

}  // namespace

ListaCommessa::ListaCommessa(classTotale* totale) : totale(totale) {}

// ---------------------------------------------------------------- reading

int ListaCommessa::numeroAnni() const { return static_cast<int>(anni.size()); }

std::string ListaCommessa::getAnno(int anno) const {
    return anno >= 0 && anno < numeroAnni() ? anni[anno] : std::string();
}

int ListaCommessa::trovaAnno(const std::string& anno) const {
    const auto it = std::find(anni.begin(), anni.end(), anno);
    return it == anni.end() ? -1 : static_cast<int>(it - anni.begin());
}

int ListaCommessa::numeroId(int anno) const {
    return anno >= 0 && anno < static_cast<int>(idCommesse.size())
               ? static_cast<int>(idCommesse[anno].size())
               : 0;
}

std::string ListaCommessa::getIdCommessa(int anno, int commessa) const {
    return commessa >= 0 && commessa < numeroId(anno) ? idCommesse[anno][commessa] : std::string();
}

int ListaCommessa::trovaId(const std::string& id, int anno) const {
    for (int k = 0; k < numeroId(anno); ++k)
        if (idCommesse[anno][k] == id) return k;
    return -1;
}

int ListaCommessa::numeroNomi(int anno) const {
    return anno >= 0 && anno < static_cast<int>(nomiCommesse.size())
               ? static_cast<int>(nomiCommesse[anno].size())
               : 0;
}

std::string ListaCommessa::getNomeCommessa(int anno, int commessa) const {
    return commessa >= 0 && commessa < numeroNomi(anno) ? nomiCommesse[anno][commessa]
                                                        : std::string();
}

int ListaCommessa::trovaNome(const std::string& nome, int anno) const {
    for (int k = 0; k < numeroNomi(anno); ++k)
        if (nomiCommesse[anno][k] == nome) return k;
    return -1;
}

int ListaCommessa::numeroCommesse() const {
    int n = 0;
    for (int y = 0; y < numeroAnni(); ++y) n += numeroId(y);
    return n;
}

std::string ListaCommessa::cartellaAnno(const std::string& anno) const {
    return archivio::percorso(anno);
}

void ListaCommessa::avvisa(const std::string& chiave, const std::string& dettaglio, int tipo) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    const std::string titolo = tipo == gestoreMessaggi::ERRORE ? "ERRORE" : "ATTENZIONE";
    std::string testo = archivio::traduci(chiave);
    if (!dettaglio.empty()) testo += "\n" + dettaglio;
    totale->gestoreMessaggi->aggiungiMessaggio(testo, archivio::traduci(titolo), tipo);
}

void ListaCommessa::avvisaDalleNote(const std::string& chiave, const std::string& prefisso) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    std::vector<std::string> chiavi;
    std::vector<std::string> voci;
    for (const AvvisiDaMostrare::Nota& nota : totale->avvisi.daDire(prefisso)) {
        chiavi.push_back(nota.chiave);
        voci.insert(voci.end(), nota.righe.begin(), nota.righe.end());
    }
    if (chiavi.empty()) return;
    totale->gestoreMessaggi->aggiungiMessaggio(archivio::traduci(chiave) + "\n" + righe(voci),
                                               archivio::traduci("ATTENZIONE"), gestoreMessaggi::AVVISO, chiavi);
}

std::unique_ptr<Commessa> ListaCommessa::caricaCommessa(int anno, int commessa, ContestoLettura* contesto) {
    gestoreXML* xml = archivio::xml();
    if (xml == nullptr || commessa < 0 || commessa >= numeroId(anno) || anno >= numeroAnni())
        return nullptr;
    const std::string id = idCommesse[anno][commessa];
    if (!eAnno(anni[anno]) || !eIdCommessa(id)) return nullptr;
    const std::string relativo = anni[anno] + "/" + id + "/" + fileCommessa;
    const XMLNode radice = xml->caricaXML(true, relativo, "Commessa", gestoreXML::Mancante::lascia);
    if (radice.isEmpty()) {
        // Damaged: the XML service has said so. Gone since the list was
        // built: named here, and never made again empty.
        if (!os::esisteNome(archivio::percorso(relativo)))
            avvisa("COMMESSE_SENZA_FILE", archivio::percorso(relativo), gestoreMessaggi::ERRORE);
        return nullptr;
    }
    // The archive may have changed since the list was built.
    std::string idFile;
    if (!radice.getChildText("Id", idFile) || idFile != id) {
        avvisa("COMMESSA_NON_LETTA", archivio::percorso(relativo), gestoreMessaggi::ERRORE);
        return nullptr;
    }
    auto letta = std::make_unique<Commessa>(this);
    letta->caricaXML(radice, contesto);
    // A folder that could not be listed never passes for an empty one: the
    // job read without its marks would lose them at its next save.
    if (!letta->cartelleIlleggibili.empty()) {
        avvisa("CARTELLA_COMMESSA_NON_LEGGIBILE", righe(letta->cartelleIlleggibili), gestoreMessaggi::ERRORE);
        return nullptr;
    }
    return letta;
}

// ---------------------------------------------------------------- rebuild

void ListaCommessa::carica() {
    anni.clear();
    idCommesse.clear();
    nomiCommesse.clear();
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty()) return;
    std::vector<std::string> cartelle;
    gf->elencaCartelle(cartelle, senzaBarraFinale(archivio::cartella()));
    // While saves are blocked (an operation cut short waits for a start
    // that can undo it, or a restore waits for the restart) the archive is
    // read as it is and nothing of it changes: no save cut short is put
    // right, no year converted, no old file set aside. The next start that
    // may write does it.
    const bool bloccati = listaRecord::salvataggiBloccati(totale);
    ElenchiAnni elenchi;
    if (!bloccati) sistemaSalvataggiInterrotti(cartelle, elenchi);

    const auto inFileAnnuale = [gf](const std::string& cartella) {
        return nomeNudo(cartella) != "docs" && gf->eFile(cartella + "/" + fileAnnuale);
    };
    // A year whose conversion stood, cut before it was finished, is
    // finished by the same first rebuild.
    const auto daConvertire = [&](const std::string& cartella) {
        return inFileAnnuale(cartella) || gf->eFile(cartella + "/" + fileConversioneInCorso);
    };
    if (!bloccati && !migrazioneFatta && std::any_of(cartelle.begin(), cartelle.end(), daConvertire)) {
        migrazioneFatta = true;
        migra(cartelle);
        elenchi.clear();
        anni.clear();
        idCommesse.clear();
        nomiCommesse.clear();
        cartelle.clear();
        gf->elencaCartelle(cartelle, senzaBarraFinale(archivio::cartella()));
    }
    // While a year still keeps its jobs in one yearly file, the old joint
    // files of the years are still needed to read them.
    const bool vecchioFormato = std::any_of(cartelle.begin(), cartelle.end(), inFileAnnuale);

    std::vector<std::string> nonElencate;
    std::vector<std::string> senzaFile;
    if (!vecchioFormato && !bloccati) {
        // Set aside together, each folder flushed once.
        gf->sincronizzaInsieme(archivio::cartella(), true, [&] {
            for (const std::string& cartella : cartelle)
                for (const char* vecchio : {"Giunti.xml", "ZRelSaldMat.xml"})
                    if (gf->eFile(cartella + "/" + vecchio)) gf->eliminaFile(cartella + "/" + vecchio, false, true);
            return true;
        });
    }
    for (const std::string& cartella : cartelle) {
        const std::string nome = nomeNudo(cartella);
        if (!eAnno(nome)) continue;
        if (inFileAnnuale(cartella)) {
            // Not converted whole: its folders are read only once the older
            // yearly files, which its marks would be read from, are gone.
            anni.push_back(nome);
            idCommesse.emplace_back();
            nomiCommesse.emplace_back();
            continue;
        }
        leggiAnno(nome, elenchi, nonElencate, senzaFile);
    }
    if (!nonElencate.empty()) avvisa("CARTELLE_NON_COMMESSE", righe(nonElencate), gestoreMessaggi::AVVISO);
    // A job whose file is gone is not listed, and its folder keeps its
    // number from every new job (prossimoId): its loss is named at every
    // rebuild, never turned into an empty job.
    if (!senzaFile.empty()) avvisa("COMMESSE_SENZA_FILE", righe(senzaFile), gestoreMessaggi::ERRORE);
}

// Saves cut short (a crash, a power cut) are put right before any job is
// read: a job whose folder was being replaced is read as it was before, or
// as it was saved, never half of each.
// Each year folder is listed once here; the listings serve the rebuild too
// unless putting a save right changed the archive (a save that moved a job
// into another year may move folders of another year back).
void ListaCommessa::sistemaSalvataggiInterrotti(const std::vector<std::string>& cartelle,
                                                ElenchiAnni& elenchi) {
    std::vector<std::string> errori;
    BackupCommessa::CopieSenzaRicevuta copie;
    bool cambiato = false;
    // Putting back a cut save of a job of thousands of marks takes long: the
    // progress window shows it (at the start, before any other window).
    std::optional<os::Fase> fase;
    for (const std::string& cartella : cartelle) {
        const std::string anno = nomeNudo(cartella);
        if (!eAnno(anno)) continue;
        std::vector<os::VoceCartella> voci;
        bool aperta = false;
        os::elencaCartella(cartellaAnno(anno), voci, os::QualiVoci::tutte, &aperta);
        if (!fase && conSalvataggiInterrotti(voci)) fase.emplace(archivio::traduci("FASE_SALVATAGGI_INTERROTTI"));
        // What a write killed half-way left (a receipt's temporary file) goes,
        // once a receipt's has told of its save; nothing below reads hidden
        // names, so the listing still serves.
        BackupCommessa::ricevuteLasciate(anno, voci);
        os::togliTemporaneiLasciati(cartellaAnno(anno), voci);
        bool cambiatoAnno = BackupCommessa::sistemaAnno(anno, voci, errori, true);
        if (cambiatoAnno) {
            cambiato = true;
            voci.clear();
            os::elencaCartella(cartellaAnno(anno), voci, os::QualiVoci::tutte, &aperta);
        }
        if (BackupCommessa::sistemaCopieSenzaRicevuta(anno, voci, copie, errori)) cambiatoAnno = true;
        if (!cambiatoAnno && aperta) elenchi.emplace(anno, std::move(voci));
    }
    if (cambiato) elenchi.clear();
    if (!errori.empty()) avvisa("SALVATAGGIO_NON_RIPRISTINATO", righe(errori), gestoreMessaggi::ERRORE);
    // What it put right, from the notes it wrote before (and those a start
    // cut short left unshown), with what the archive's journal put back at
    // the start: one message each.
    salvataggiNonTenuti::segnala(totale);
    salvataggiNonTenuti::segnalaRifiutati(totale);
    avvisaDalleNote("ELIMINAZIONE_COMMESSA_COMPLETATA", BackupCommessa::notaEliminata);
    avvisaDalleNote("COMMESSE_RIPRESE_DA_BACKUP", BackupCommessa::notaRipresa);
    std::vector<std::string> daNominare;
    for (const auto& copia : copie.conservate)
        if (backupNominati.insert(copia.second).second) daNominare.push_back(copia.first + ": " + copia.second);
    if (!daNominare.empty())
        avvisa("BACKUP_SENZA_RICEVUTA_CONSERVATI", righe(daNominare), gestoreMessaggi::AVVISO);
}

unsigned ListaCommessa::filiPerLeggere() const { return filiPerLeggere(filiLettura); }

unsigned ListaCommessa::filiPerLeggere(unsigned fili) {
    const unsigned nuclei = std::max(1u, std::thread::hardware_concurrency());
    return std::min(std::max(fili, 1u), nuclei);
}

void ListaCommessa::leggiAnno(const std::string& anno, const ElenchiAnni& elenchi,
                             std::vector<std::string>& nonElencate, std::vector<std::string>& senzaFile) {
    gestoreXML* xml = archivio::xml();
    anni.push_back(anno);
    idCommesse.emplace_back();
    nomiCommesse.emplace_back();
    const auto elencata = elenchi.find(anno);
    std::vector<os::VoceCartella> listate;
    if (elencata == elenchi.end())
        os::elencaCartella(cartellaAnno(anno), listate, os::QualiVoci::soloCartelle);
    const std::vector<os::VoceCartella>& voci =
        elencata == elenchi.end() ? listate : elencata->second;
    // First the folders to read, in listing order; their job files are read
    // and parsed together, a batch at a time, and then taken in that order.
    struct Passo {
        std::string nome;
        bool daLeggere = false;  // a job folder; otherwise one not listed
    };
    std::vector<Passo> passi;
    for (const os::VoceCartella& voce : voci) {
        // Folders only, hidden ones left out.
        if (!voce.cartella || voce.nome.empty() || voce.nome[0] == '.') continue;
        const std::string& nome = voce.nome;
        // Versions and the folders of a save's safety net are not jobs.
        if (nome.find("old") != std::string::npos || BackupCommessa::eCartellaDiServizio(nome)) continue;
        // A job's folder bears its Id, in the folder of the Id's year. Any
        // other folder (a copy such as "2015_3 - Copia") is not opened, and
        // so never deleted, in the Id's name.
        passi.push_back({nome, eIdCommessa(nome) && nome.compare(0, 4, anno) == 0});
    }
    const unsigned fili = filiPerLeggere();
    // A batch bounds the trees held at once.
    const std::size_t perLotto = 512;
    std::vector<std::string> relativi, percorsi;
    for (std::size_t inizio = 0; inizio < passi.size();) {
        std::size_t fine = inizio;
        relativi.clear();
        percorsi.clear();
        for (; fine < passi.size() && relativi.size() < perLotto; ++fine) {
            if (!passi[fine].daLeggere) continue;
            relativi.push_back(anno + "/" + passi[fine].nome + "/" + fileCommessa);
            percorsi.push_back(xml->percorsoCompleto(true, relativi.back()));
        }
        std::vector<FileXMLLetto> letti = gestoreXML::leggiFileXML(percorsi, "Commessa", fili);
        for (std::size_t k = 0; inizio < fine; ++inizio) {
            const std::string& nome = passi[inizio].nome;
            if (!passi[inizio].daLeggere) {
                nonElencate.push_back(anno + "/" + nome);
                continue;
            }
            const XMLNode radice =
                xml->caricaXML(true, relativi[k], "Commessa", std::move(letti[k]), gestoreXML::Mancante::lascia);
            if (radice.isEmpty() && !os::esisteNome(percorsi[k])) senzaFile.push_back(percorsi[k]);
            ++k;
            std::string id;
            if (!radice.getChildText("Id", id)) continue;
            if (id != nome) {
                nonElencate.push_back(anno + "/" + nome);
                continue;
            }
            std::string nomeCommessa = nomePredefinito;
            radice.getChildText("nome", nomeCommessa);
            idCommesse.back().push_back(id);
            nomiCommesse.back().push_back(nomeCommessa);
        }
    }
}

// ---------------------------------------------------------------- storing

// The root of the year's file of numbers; the empty node when there is
// none. False when it is there but cannot be read (named to the user): the
// number it keeps may lie above every folder.
bool ListaCommessa::leggiNumeri(const std::string& anno, XMLNode& radice) {
    gestoreXML* xml = archivio::xml();
    const std::string relativo = anno + "/" + fileNumeri;
    const std::string percorso = archivio::percorso(relativo);
    radice = XMLNode();
    // A link is not the year's file: the number read through it would be
    // another's.
    if (os::eCollegamento(percorso)) {
        avvisa("NUMERI_COMMESSE_NON_VALIDI", percorso, gestoreMessaggi::ERRORE);
        return false;
    }
    radice = xml == nullptr ? XMLNode() : xml->caricaXML(true, relativo, radiceNumeri, gestoreXML::Mancante::lascia);
    if (radice.isEmpty()) {
        if (!os::esisteNome(percorso)) return true;
        avvisa("NUMERI_COMMESSE_NON_LETTI", percorso, gestoreMessaggi::ERRORE);
        return false;
    }
    // The number kept is digits written once. Any other text may stand for
    // a number given, which must never be given again: it blocks numbering
    // in the year, as a file that cannot be read does, until it is mended.
    std::vector<std::string> tenuti;
    for (int i = 0; i < radice.nAttribute(); ++i) {
        std::string nome = radice.getAttributeName(i);
        std::string atteso = attributoUltimoNumero;
        if (maiuscolo(nome) == maiuscolo(atteso)) tenuti.push_back(radice.getAttributeValue(i));
    }
    if (tenuti.empty() || (tenuti.size() == 1 && soloCifreDecimali(tenuti[0]))) return true;
    std::string dettaglio = percorso;
    for (const std::string& valore : tenuti)
        dettaglio += "\n" + std::string(attributoUltimoNumero) + "=\"" + mostrabile(valore) + "\"";
    avvisa("NUMERI_COMMESSE_NON_VALIDI", dettaglio, gestoreMessaggi::ERRORE);
    radice = XMLNode();
    return false;
}

bool ListaCommessa::tieniNumero(const std::string& id) {
    gestoreXML* xml = archivio::xml();
    if (xml == nullptr || !eIdCommessa(id)) return true;
    const std::string anno = annoDaIdCommessa(id);
    XMLNode radice;
    if (!leggiNumeri(anno, radice)) return false;
    const bool nuovo = radice.isEmpty();
    if (nuovo) radice = XMLNode::createXMLTopNode(radiceNumeri);
    const std::string tenuto = radice.getAttribute(attributoUltimoNumero);
    ProssimoNumero numeri;
    numeri.considera(id.substr(anno.size() + 1));
    if (!tenuto.empty()) numeri.considera(tenuto);
    if (!nuovo && numeri.massimo() == tenuto) return true;
    radice.updateAttribute(attributoUltimoNumero, numeri.massimo());
    if (xml->salvaXML(true, anno + "/" + fileNumeri, radice)) return true;
    avvisa("NUMERI_COMMESSE_NON_SCRITTI", archivio::percorso(anno + "/" + fileNumeri), gestoreMessaggi::ERRORE);
    return false;
}

std::string ListaCommessa::prossimoId(const std::string& anno) {
    gestoreFile* gf = archivio::file();
    ProssimoNumero numero;
    numero.considera("0");
    XMLNode numeri;
    if (!leggiNumeri(anno, numeri)) return "";
    if (numeri.isAttributeSet(attributoUltimoNumero))
        numero.considera(numeri.getAttribute(attributoUltimoNumero), archivio::percorso(anno + "/" + fileNumeri));
    std::vector<std::string> cartelle;
    if (gf != nullptr) {
        gf->elencaCartelle(cartelle, cartellaAnno(anno));
        // A deleted job leaves its versions and its report folder behind: a
        // new job must not take its number and inherit them.
        if (totale != nullptr && totale->gestoreCartellaReportCommesse != nullptr)
            gf->elencaCartelle(cartelle, totale->gestoreCartellaReportCommesse->percorsoCartella);
    }
    for (const std::string& cartella : cartelle) {
        const std::string numeroCartella = numeroDiCartella(nomeNudo(cartella), anno);
        if (!numeroCartella.empty()) numero.considera(numeroCartella, cartella);
    }
    for (const std::string& id : idPianificati)
        if (annoDaIdCommessa(id) == anno) numero.considera(id.substr(anno.size() + 1));
    if (numero.troppoGrande()) {
        avvisa("NUMERO_COMMESSA_TROPPO_GRANDE", numero.origineTroppoGrande(),
               gestoreMessaggi::ERRORE);
        return "";
    }
    return anno + "_" + numero.risultato();
}

bool ListaCommessa::spostaCartella(const std::string& da, const std::string& a) {
    gestoreFile* gf = archivio::file();
    if (::spostaCartella(da, a)) return true;
    avvisa("CARTELLA_NON_SPOSTATA", da + " -> " + a + "\n" + ultimoErrore(*gf), gestoreMessaggi::ERRORE);
    return false;
}

// The job folder of the old Id and its versions follow the new Id. False
// when the job folder itself stayed where it was.
bool ListaCommessa::spostaCartelleCommessa(Commessa& commessa, const PianoSalvataggio& piano) {
    gestoreFile* gf = archivio::file();
    const std::string vecchia = archivio::percorso(cartellaRelativaDi(piano.vecchioId));
    const std::string nuova = cartellaAnno(commessa.getAnno()) + "/" + commessa.getId();
    if (gf->eCartella(vecchia) && !spostaCartella(vecchia, nuova)) return false;
    for (const auto& v : piano.versioni)
        if (gf->eCartella(archivio::percorso(v.first)))
            spostaCartella(archivio::percorso(v.first), archivio::percorso(v.second));
    return true;
}

PianoSalvataggio ListaCommessa::pianoSalvataggio(const Commessa& commessa) {
    PianoSalvataggio piano;
    gestoreFile* gf = archivio::file();
    piano.vecchioId = piano.nuovoId = commessa.getId();
    if (gf == nullptr || archivio::cartella().empty()) return piano;
    const std::string anno = commessa.getAnno();
    // A year whose folder was replaced by a file takes no job: said as the
    // start says it, before any backup of the job is tried in it.
    if (os::eFile(cartellaAnno(anno))) {
        avvisa("ANNI_NON_CARTELLE", cartellaAnno(anno), gestoreMessaggi::ERRORE);
        piano.nuovoId.clear();
        return piano;
    }
    const auto esiste = [this, gf](const std::string& id) {
        return eIdCommessa(id) &&
               (idPianificati.count(id) != 0 || gf->eCartella(archivio::percorso(cartellaRelativaDi(id))));
    };
    // The folder of an Id read from an older yearly file is not the job's
    // own: when another job has it, the job takes a number of its own.
    const bool idLibero = !commessa.daFileAnnuale || !esiste(commessa.getId());
    if (!commessa.haIdValido() || !idLibero) piano.nuovoId = prossimoId(anno);
    if (piano.nuovoId.empty()) return piano;

    piano.spostaCartella = piano.cambiaId() && eIdCommessa(piano.vecchioId) && !commessa.daFileAnnuale;
    piano.cartellaNuova = !(piano.spostaCartella ? esiste(piano.vecchioId) : esiste(piano.nuovoId));
    if (piano.spostaCartella) {
        int k = 0;
        for (const auto& v : versioniDi(piano.vecchioId))
            piano.versioni.emplace_back(annoDaIdCommessa(piano.vecchioId) + "/" + nomeNudo(v.second),
                                        cartellaRelativaDi(piano.nuovoId) + "_old" + std::to_string(++k));
    }
    if (piano.cambiaId()) {
        // The report folder of a job read from a yearly file is the one of
        // its Id, unless a job of the current layout has that Id.
        const std::string report = commessa.daFileAnnuale
                                       ? (eIdCommessa(piano.vecchioId) && !esiste(piano.vecchioId)
                                              ? piano.vecchioId
                                              : std::string())
                                       : nomeNudo(senzaBarraFinale(commessa.cartellaReport()));
        if (!report.empty()) {
            piano.reportDa = report;
            piano.reportA = piano.nuovoId;
        }
    }
    return piano;
}

std::string ListaCommessa::diarioSalvataggi() const {
    return salvataggiDellaConversione ? std::string() : listaRecord::cartellaDiario(totale);
}

bool ListaCommessa::salvaCommessa(Commessa* commessa) {
    if (commessa == nullptr) return false;
    return salvaCommessa(commessa, pianoSalvataggio(*commessa));
}

bool ListaCommessa::salvaCommessa(Commessa* commessa, const PianoSalvataggio& piano) {
    gestoreFile* gf = archivio::file();
    gestoreXML* xml = archivio::xml();
    if (commessa == nullptr || gf == nullptr || xml == nullptr || archivio::cartella().empty() ||
        piano.nuovoId.empty())
        return false;
    const std::string anno = commessa->getAnno();
    if (!gf->eCartella(cartellaAnno(anno))) gf->creaCartella(cartellaAnno(anno), true);

    // A number given, and the one a job's folder leaves behind as it moves,
    // are never given again, whatever becomes of the folders that bear them;
    // kept before anything moves, a number that cannot be kept stops the
    // save there.
    if (piano.cambiaId() && !salvataggiDellaConversione && !tieniNumero(piano.nuovoId)) return false;
    if (piano.spostaCartella && !tieniNumero(piano.vecchioId)) return false;

    const std::string vecchioId = commessa->getId();
    if (piano.cambiaId()) {
        commessa->setId(piano.nuovoId);
        if (piano.spostaCartella && !spostaCartelleCommessa(*commessa, piano)) {
            commessa->setId(vecchioId);
            return false;
        }
        const std::string radiceReport =
            totale != nullptr && totale->gestoreCartellaReportCommesse != nullptr
                ? totale->gestoreCartellaReportCommesse->percorsoCartella + "/"
                : std::string();
        if (!radiceReport.empty() && !piano.reportDa.empty() && gf->eCartella(radiceReport + piano.reportDa))
            spostaCartella(radiceReport + piano.reportDa, radiceReport + piano.reportA);
        commessa->impostaCartelle();
    }

    const std::string cartella = cartellaAnno(anno) + "/" + commessa->getId();
    if (!gf->eCartella(cartella)) gf->creaCartella(cartella, true);
    commessa->cartelle.creaCartella();
    const std::string relativo = anno + "/" + commessa->getId() + "/" + fileCommessa;
    XMLNode radice = xml->caricaXML(true, relativo, "Commessa", gestoreXML::Mancante::lascia);
    // A damaged file is written anew; the XML service keeps it aside first.
    if (radice.isEmpty()) radice = XMLNode::createXMLTopNode("Commessa");
    commessa->salvaXML(radice);
    if (!xml->salvaXML(true, relativo, radice)) {
        avvisa("COMMESSA_NON_SCRITTA", xml->nonScritto(archivio::percorso(relativo)), gestoreMessaggi::ERRORE);
        return false;
    }
    if (seguiSalvataggi) aggiornaVoce(vecchioId, *commessa);
    return true;
}

// The list follows a save at once: the job stands under its (new) Id and
// name, where a rebuild would put it.
void ListaCommessa::aggiornaVoce(const std::string& vecchioId, const Commessa& commessa) {
    const std::string id = commessa.getId();
    if (vecchioId != id && !vecchioId.empty()) {
        for (int y = 0; y < numeroAnni(); ++y) {
            const int k = trovaId(vecchioId, y);
            if (k >= 0) rimuoviVoce(y, k);
        }
    }
    const std::string anno = annoDaIdCommessa(id);
    int y = trovaAnno(anno);
    if (y < 0) {
        const auto dove = std::find_if(anni.begin(), anni.end(), [&anno](const std::string& a) {
            return os::nomePrima(anno, a);
        });
        y = static_cast<int>(dove - anni.begin());
        anni.insert(dove, anno);
        idCommesse.insert(idCommesse.begin() + y, std::vector<std::string>());
        nomiCommesse.insert(nomiCommesse.begin() + y, std::vector<std::string>());
    }
    const int k = trovaId(id, y);
    if (k >= 0) {
        nomiCommesse[y][k] = commessa.getNome();
        return;
    }
    std::vector<std::string>& ids = idCommesse[y];
    const auto dove = std::find_if(ids.begin(), ids.end(),
                                   [&id](const std::string& altro) { return os::nomePrima(id, altro); });
    const auto posizione = dove - ids.begin();
    ids.insert(dove, id);
    nomiCommesse[y].insert(nomiCommesse[y].begin() + posizione, commessa.getNome());
}

void ListaCommessa::rimuoviVoce(int anno, int commessa) {
    idCommesse[anno].erase(idCommesse[anno].begin() + commessa);
    if (commessa < numeroNomi(anno)) nomiCommesse[anno].erase(nomiCommesse[anno].begin() + commessa);
}

// ---------------------------------------------------------------- deleting

bool ListaCommessa::eliminaCommessa(int anno, int commessa) {
    if (anno < 0 || commessa < 0 || anno >= numeroAnni() || commessa >= numeroId(anno) ||
        commessa >= numeroNomi(anno))
        return false;
    std::unique_ptr<Commessa> letta = caricaCommessa(anno, commessa);
    if (!letta) return false;
    gestoreFile* gf = archivio::file();
    ListaWPS* wps = totale != nullptr ? totale->listaWPS : nullptr;
    const std::string id = idCommesse[anno][commessa];
    const std::string cartella = cartellaAnno(anni[anno]) + "/" + id;
    std::string inDisparte;
    {
        // The job goes whole or not at all: one rename takes its folder out
        // of sight, and its number kept for the year, the links of its
        // non-conformities and the control history change with it, under
        // one journal. Killed before the journal closes, the next start puts
        // all back; after, only the removal of the folder set aside is left,
        // which goes on off this path and which the next start finishes if
        // it must. The joints are rolled back only once their folder is out
        // of sight: a job that stays keeps its share of the counters.
        os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
        if (!letta->eliminaCartella(inDisparte) || gf->eCartella(cartella)) {
            avvisa("COMMESSA_NON_ELIMINATA", cartella + "\n" + ultimoErrore(*gf), gestoreMessaggi::ERRORE);
            listaRecord::annullaSalvataggio(totale, insieme);
            return false;
        }
        std::vector<std::string> nonScritti;
        if (!tieniNumero(id)) nonScritti.push_back(archivio::percorso(anni[anno] + "/" + fileNumeri));
        std::vector<std::string> legami;
        if (nonScritti.empty() && !togliLegamiNC(id, legami))
            nonScritti.push_back(archivio::traduci("LEGAMI_NC_NON_SALVATI") + "\n" + righe(legami));
        const ListaWPS::Contatori contatori = wps != nullptr ? wps->contatori() : ListaWPS::Contatori();
        if (nonScritti.empty()) {
            letta->rimuoviMarche();
            if (wps != nullptr && !wps->salvaStoricoControlli())
                nonScritti.push_back(archivio::traduci("STORICO_CONTROLLI_NON_SALVATO") + " " +
                                     wps->percorsoStorico());
        }
        // A deletion that could not write all it changes does not stand: the
        // job stays on disk, in the list and in the counters, as it was.
        if (!nonScritti.empty()) {
            listaRecord::annullaSalvataggio(totale, insieme);
            if (wps != nullptr) wps->rimettiContatori(contatori);
            avvisa("COMMESSA_NON_ELIMINATA_FILE", cartella + "\n" + righe(nonScritti), gestoreMessaggi::ERRORE);
            return false;
        }
        // It stands only once its journal is closed: one that cannot be
        // would bring the job back at the next start.
        std::string rimasto;
        if (!insieme.concludi(&rimasto)) {
            listaRecord::annullaSalvataggio(totale, insieme);
            if (wps != nullptr) wps->rimettiContatori(contatori);
            avvisa("COMMESSA_NON_ELIMINATA_FILE", cartella + "\n" + listaRecord::cartellaDiario(totale),
                   gestoreMessaggi::ERRORE);
            return false;
        }
        if (!rimasto.empty()) avvisa("DIARIO_RIMASTO", rimasto, gestoreMessaggi::AVVISO);
    }
    if (!inDisparte.empty()) os::rimuoviInDisparte(inDisparte);
    rimuoviVoce(anno, commessa);
    avvisaRegistro(totale, TipoRegistro::commesse);
    return true;
}

bool ListaCommessa::eliminaCommessaIndice(int indice) {
    if (indice < 0) return false;
    for (int y = 0; y < numeroAnni(); ++y) {
        if (indice < numeroId(y)) return eliminaCommessa(y, indice);
        indice -= numeroId(y);
    }
    return false;
}

bool ListaCommessa::eliminaCommessaPerId(const std::string& id) {
    bool eliminata = false;
    for (int y = 0; y < numeroAnni(); ++y) {
        const int k = trovaId(id, y);
        if (k >= 0 && eliminaCommessa(y, k)) eliminata = true;
    }
    return eliminata;
}
