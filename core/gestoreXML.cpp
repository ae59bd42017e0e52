#include "core/gestoreXML.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/motivoErrore.h"
#include "core/utilitaFile.h"
#include "core/utilitaFili.h"
#include "core/utilitaNumeri.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

const char* const testoBlocco =
    "I dati sono stati ripristinati o spostati: riavviare il programma. "
    "Fino al riavvio le modifiche non vengono salvate.";

// Anything by that name, a link whose target is missing included: such a
// name is never created over.
bool esisteVoce(const std::string& percorso) { return os::esisteNome(percorso); }

// Reads only: no report, no record kept, nothing written. What it calls
// keeps its state per thread (the last error of the os layer) or in the tree
// it makes, so files may be read so on many threads at once.
FileXMLLetto leggiUno(const std::string& percorso, const std::string& radice) {
    FileXMLLetto letto;
    try {
        letto.radice = XMLNode::openFileHelper(percorso, radice);
        letto.letto = true;
    } catch (...) {
        // A file whose bytes were read leaves no error: it did not parse.
        letto.errore = os::ultimoErrore();
    }
    return letto;
}

std::string traduciCon(const classTotale* totale, const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

// Why the system refused to read a file, in the user's words.
std::string motivo(const classTotale* totale, FileNonLetto come, int errore) {
    switch (come) {
    case FileNonLetto::cartella: return traduciCon(totale, "MOTIVO_CARTELLA");
    case FileNonLetto::speciale: return traduciCon(totale, "MOTIVO_FILE_SPECIALE");
    default: break;
    }
    if (errore == os::ERRORE_ACCESSO_NEGATO) return traduciCon(totale, "MOTIVO_PERMESSO_NEGATO");
    if (errore == os::ERRORE_LETTURA) return traduciCon(totale, "MOTIVO_ERRORE_LETTURA");
    const std::string detto = motivoErrore(totale, errore);
    return detto.empty() ? traduciCon(totale, "MOTIVO_ERRORE_SISTEMA") : detto;
}

// The class of a file that could not be read, and in `errore` the reason
// the system gave (that of the read for a regular file, else that of the
// look at the path).
FileNonLetto comeNonLettoConMotivo(const std::string& percorso, int& errore) {
    if (os::eCartella(percorso)) return FileNonLetto::cartella;
    // One too large to be the program's (a huge or sparse file) is
    // damaged: never read, and kept beside by the save that replaces it.
    if (os::eFileOrdinario(percorso))
        return errore == os::ERRORE_NESSUNO || errore == os::ERRORE_FILE_TROPPO_GRANDE ? FileNonLetto::danneggiato
                                                                                       : FileNonLetto::illeggibile;
    // Neither: something that is not a regular file, or a look that failed.
    if (os::eFile(percorso)) return FileNonLetto::speciale;
    errore = os::ultimoErrore();
    return os::eMancante(errore) ? FileNonLetto::mancante : FileNonLetto::illeggibile;
}

}  // namespace

FileNonLetto comeNonLetto(const std::string& percorso, int errore) {
    return comeNonLettoConMotivo(percorso, errore);
}

std::string testoFileNonLetto(const classTotale* totale, const std::string& percorso, int errore) {
    const FileNonLetto come = comeNonLettoConMotivo(percorso, errore);
    switch (come) {
    case FileNonLetto::mancante: return "File " + percorso + " non trovato";
    case FileNonLetto::danneggiato:
        if (errore == os::ERRORE_FILE_TROPPO_GRANDE)
            return "File " + percorso + " \xE8 danneggiato: " + traduciCon(totale, "MOTIVO_FILE_TROPPO_GRANDE");
        return "File " + percorso + " \xE8 danneggiato";
    case FileNonLetto::cartella: return "File " + percorso + " non \xE8 un file: al suo posto c'\xE8 una cartella";
    case FileNonLetto::speciale:
        return "File " + percorso + " " + traduciCon(totale, "NON_E_UN_FILE") + ": " + motivo(totale, come, errore);
    case FileNonLetto::illeggibile: break;
    }
    return "File " + percorso + " " + traduciCon(totale, "FILE_NON_LEGGIBILE") + ": " + motivo(totale, come, errore);
}

std::string nomeDanneggiato(const std::string& percorso) {
    std::string copia = percorso + ".danneggiato";
    for (int n = 2; esisteVoce(copia); ++n)
        copia = percorso + ".danneggiato" + interoInStringa(n);
    return copia;
}

std::string conservaFileDanneggiato(const std::string& percorso) {
    const std::string copia = nomeDanneggiato(percorso);
    return os::rinomina(percorso, copia, false) ? copia : std::string();
}

gestoreXML::gestoreXML(classTotale* totale, const std::string& cartellaArchivio)
    : totale(totale), cartellaArchivio(cartellaArchivio) {}

std::string gestoreXML::getCartellaArchivio() const {
    return cartellaDati != nullptr ? *cartellaDati + "/Archivio/" : cartellaArchivio;
}

std::string gestoreXML::percorsoCompleto(bool archivio, const std::string& nome) const {
    return archivio ? getCartellaArchivio() + nome : nome;
}

void gestoreXML::segnala(const std::string& testo, const std::string& titolo, int tipo) {
    if (totale && totale->gestoreMessaggi)
        totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, tipo);
}

void gestoreXML::bloccaSalvataggi() { bloccati = true; }

void gestoreXML::conservaLetture(const std::vector<std::string>& nomi) {
    daConservare.insert(nomi.begin(), nomi.end());
}

void gestoreXML::dimenticaLetture() {
    daConservare.clear();
    conservate.clear();
}

void gestoreXML::leggiConservate(const std::vector<std::pair<std::string, std::string>>& nomiERadici,
                                 unsigned fili) {
    std::vector<std::pair<std::string, std::string>> daLeggere;
    std::vector<std::string> percorsi;
    for (const auto& nomeERadice : nomiERadici) {
        if (daConservare.count(nomeERadice.first) == 0 || conservate.count(nomeERadice.first) != 0) continue;
        daLeggere.push_back(nomeERadice);
        percorsi.push_back(percorsoCompleto(true, nomeERadice.first));
    }
    std::vector<FileXMLLetto> letti(daLeggere.size());
    perOgniInParallelo(daLeggere.size(), fili, 1,
                       [&](std::size_t i) { letti[i] = leggiUno(percorsi[i], daLeggere[i].second); });
    for (std::size_t i = 0; i < daLeggere.size(); ++i) {
        if (!letti[i].letto) continue;
        conservate[daLeggere[i].first].radice =
            caricaXML(true, daLeggere[i].first, daLeggere[i].second, std::move(letti[i]));
    }
}

void gestoreXML::dimentica(bool archivio, const std::string& nome) {
    if (!archivio) return;
    anticipate.erase(nome);
    daConservare.erase(nome);
    conservate.erase(nome);
}

gestoreXML::Conservata* gestoreXML::conservata(bool archivio, const std::string& nome) {
    if (!archivio) return nullptr;
    const auto trovata = conservate.find(nome);
    return trovata != conservate.end() ? &trovata->second : nullptr;
}

namespace {

gestoreXML::ElementiPerId indicizzaPerId(const XMLNode& radice, const std::string& elemento) {
    gestoreXML::ElementiPerId elementi;
    elementi.reserve(static_cast<std::size_t>(radice.nChildNode(elemento)));
    const std::string campoId = "Id";
    std::string id;
    for (XMLNode nodo = radice.getChildNode(elemento); !nodo.isEmpty(); nodo = nodo.getNextSibling(elemento))
        if (nodo.getChildText(campoId, id)) elementi.emplace(id, nodo);
    return elementi;
}

}  // namespace

std::shared_ptr<const gestoreXML::ElementiPerId> gestoreXML::elementiPerId(bool archivio,
                                                                          const std::string& nome,
                                                                          const std::string& radice,
                                                                          const std::string& elemento) {
    const XMLNode letta = caricaXML(archivio, nome, radice);
    Conservata* tenuta = conservata(archivio, nome);
    if (tenuta == nullptr) return std::make_shared<const ElementiPerId>(indicizzaPerId(letta, elemento));
    std::shared_ptr<const ElementiPerId>& indice = tenuta->perId[elemento];
    if (!indice) indice = std::make_shared<const ElementiPerId>(indicizzaPerId(letta, elemento));
    return indice;
}

XMLNode gestoreXML::caricaXML(bool archivio, const std::string& nome,
                              const std::string& radice, Mancante mancante) {
    if (const Conservata* tenuta = conservata(archivio, nome)) return tenuta->radice;
    const bool daTenere = archivio && daConservare.count(nome) != 0;
    FileXMLLetto letto;
    if (!prendiAnticipata(archivio, nome, radice, letto)) letto = leggiUno(percorsoCompleto(archivio, nome), radice);
    const bool riuscito = letto.letto;
    XMLNode risultato = caricaXML(archivio, nome, radice, std::move(letto), mancante);
    if (daTenere && riuscito) conservate[nome].radice = risultato;
    return risultato;
}

XMLNode gestoreXML::caricaXML(bool archivio, const std::string& nome, const std::string& radice,
                              FileXMLLetto letto, Mancante mancante) {
    const std::string percorso = percorsoCompleto(archivio, nome);
    if (!letto.letto) return dopoLetturaFallita(percorso, radice, mancante, letto.errore);
    // Mended meanwhile (by hand, or by a restore): nothing to keep aside.
    danneggiati.erase(percorso);
    return std::move(letto.radice);
}

std::vector<FileXMLLetto> gestoreXML::leggiFileXML(const std::vector<std::string>& percorsi,
                                                   const std::string& radice, unsigned fili) {
    std::vector<FileXMLLetto> letti(percorsi.size());
    // A thread is worth starting for a good few files only.
    perOgniInParallelo(percorsi.size(), fili, 8,
                       [&](std::size_t i) { letti[i] = leggiUno(percorsi[i], radice); });
    return letti;
}

FileXMLLetto gestoreXML::leggiFileXML(const std::string& percorso, const std::string& radice) {
    return leggiUno(percorso, radice);
}

std::vector<XMLNode> gestoreXML::consegnaAnticipate(std::vector<Anticipata> letti) {
    std::vector<XMLNode> lasciati;
    lasciati.swap(alberiAnticipati);
    anticipate.clear();
    for (Anticipata& letto : letti) {
        if (letto.letto.letto) alberiAnticipati.push_back(letto.letto.radice);
        std::string nome = letto.nome;
        anticipate.emplace(std::move(nome), std::move(letto));
    }
    return lasciati;
}

void gestoreXML::dimenticaAnticipate() {
    anticipate.clear();
    alberiAnticipati.clear();
}

bool gestoreXML::prendiAnticipata(bool archivio, const std::string& nome, const std::string& radice,
                                  FileXMLLetto& letto) {
    if (!archivio || anticipate.empty()) return false;
    const auto trovata = anticipate.find(nome);
    if (trovata == anticipate.end()) return false;
    Anticipata anticipata = std::move(trovata->second);
    anticipate.erase(trovata);
    // Read for a question with another root: this one reads it itself.
    if (anticipata.radice != radice) return false;
    letto = std::move(anticipata.letto);
    return true;
}

XMLNode gestoreXML::dopoLetturaFallita(const std::string& percorso, const std::string& radice,
                                       Mancante mancante, int errore) {
    // Only a file that is really not there may be created: anything else,
    // a file in a folder that cannot be read included, is reported and left
    // exactly as it is, and a later save keeps it aside before replacing it
    // (or, while it cannot be read, refuses).
    if (comeNonLetto(percorso, errore) != FileNonLetto::mancante || esisteVoce(percorso)) {
        danneggiati.insert(percorso);
        segnala(testoFileNonLetto(totale, percorso, errore), "Errore", gestoreMessaggi::ERRORE);
        return XMLNode();
    }

    // Gone since it failed to load: there is nothing left to keep aside.
    danneggiati.erase(percorso);
    if (mancante == Mancante::lascia) return XMLNode();
    XMLNode nuovo = XMLNode::createXMLTopNode(radice);
    // The data folder is stale until the restart: hand out the empty tree
    // without writing into it.
    if (salvataggiBloccati() || (totale && totale->salvataggiBloccati())) return nuovo;
    // Named by the start, never made again empty by a read.
    if (tenuti.count(percorso) != 0) return nuovo;
    if (tieni) {
        aggiungiMancante(percorso);
        return nuovo;
    }
    if (!nuovo.writeToFile(percorso)) {
        segnala("File " + percorso + " non trovato", "Errore", gestoreMessaggi::ERRORE);
        return XMLNode();
    }
    try {
        return XMLNode::openFileHelper(percorso, radice);
    } catch (...) {
        segnala("File " + percorso + " non trovato", "Errore", gestoreMessaggi::ERRORE);
        return XMLNode();
    }
}

void gestoreXML::tieniMancanti(bool attivo) { tieni = attivo; }

void gestoreXML::aggiungiMancante(const std::string& percorso) {
    if (tenuti.insert(percorso).second) mancanti.push_back(percorso);
}

bool gestoreXML::rifiutaSeIlleggibile(const std::string& percorso) {
    std::string contenuto;
    if (os::leggiFile(percorso, contenuto, os::massimoFileIntero)) return false;
    int errore = os::ultimoErrore();
    const FileNonLetto come = comeNonLettoConMotivo(percorso, errore);
    if (come == FileNonLetto::mancante || come == FileNonLetto::danneggiato) return false;
    segnala("Il file " + percorso + " " + traduciCon(totale, "FILE_NON_LEGGIBILE") + " (" +
                motivo(totale, come, errore) + "): " + traduciCon(totale, "MODIFICHE_NON_SALVATE_FILE_INTATTO"),
            "Errore", gestoreMessaggi::ERRORE);
    return true;
}

bool gestoreXML::salvaXML(bool archivio, const std::string& nome, XMLNode elemento) {
    dimentica(archivio, nome);
    if (salvataggiBloccati() || (totale && totale->salvataggiBloccati())) {
        // One notice per user action is enough: why saves are blocked, and
        // what to do.
        const std::string avviso = totale && totale->salvataggiBloccati() && !totale->motivoSalvataggiBloccati().empty()
                                       ? totale->motivoSalvataggiBloccati()
                                       : std::string(testoBlocco);
        gestoreMessaggi* messaggi = totale ? totale->gestoreMessaggi : nullptr;
        bool giaInCoda = false;
        if (messaggi)
            for (std::size_t i = 0; i < messaggi->numeroMessaggi(); ++i)
                if (messaggi->getTesto(i) == avviso) giaInCoda = true;
        if (!giaInCoda) segnala(avviso, "Attenzione", gestoreMessaggi::AVVISO);
        return false;
    }
    const std::string percorso = percorsoCompleto(archivio, nome);
    nonScritti.erase(percorso);
    const auto conservato = conservati.find(percorso);
    if (conservato != conservati.end() && !os::esisteNome(conservato->second)) {
        danneggiati.insert(percorso);
        conservati.erase(conservato);
    }
    // What the program could not read may hold records it never saw, or be
    // no file at all: it is never replaced while that lasts.
    const bool fallito = danneggiati.count(percorso) != 0;
    if (fallito && rifiutaSeIlleggibile(percorso)) return false;
    if (!fallito || !os::eFile(percorso)) {
        if (!elemento.writeToFile(percorso)) {
            nonScritti[percorso] = os::ultimoErrore();
            return false;
        }
        // Written: no longer missing.
        tenuti.erase(percorso);
        return true;
    }
    // A file that failed to load in this run is kept beside, under a name of
    // its own, in the same step as the new file replaces it: until the new
    // file is safely written the damaged one keeps its name.
    const std::string copia = nomeDanneggiato(percorso);
    if (!elemento.writeToFile(percorso, copia)) {
        nonScritti[percorso] = os::ultimoErrore();
        segnala("Il file " + percorso +
                    " \xE8 danneggiato ed \xE8 rimasto com'era: " +
                    conMotivo(totale, "le modifiche non sono state salvate", nonScritti[percorso]) + ".",
                "Errore", gestoreMessaggi::ERRORE);
        return false;
    }
    danneggiati.erase(percorso);
    conservati[percorso] = copia;
    segnala("Il file " + percorso + " era danneggiato: \xE8 stato conservato come " + copia +
                " e sostituito con i dati salvati ora.",
            "Attenzione", gestoreMessaggi::AVVISO);
    return true;
}

int gestoreXML::erroreScrittura(const std::string& percorso) const {
    const auto trovato = nonScritti.find(percorso);
    return trovato == nonScritti.end() ? 0 : trovato->second;
}

std::string gestoreXML::nonScritto(const std::string& percorso) const {
    return conMotivo(totale, percorso, erroreScrittura(percorso));
}

bool gestoreXML::aggiungiRelazione(bool archivio, const std::string& nome,
                                   const std::string& elemento1, const std::string& id1,
                                   const std::string& elemento2, const std::string& id2) {
    dimentica(archivio, nome);
    XMLNode radice = caricaXML(archivio, nome, "Relazioni");
    if (radice.isEmpty()) return false;
    XMLNode relazione = radice.addChild("relazione");
    relazione.addChild(elemento1).addText(id1);
    relazione.addChild(elemento2).addText(id2);
    return salvaXML(archivio, nome, radice);
}

bool gestoreXML::rimuoviRelazioni(bool archivio, const std::string& nome,
                                  const std::string& elemento, const std::string& id) {
    dimentica(archivio, nome);
    XMLNode radice = caricaXML(archivio, nome, "Relazioni");
    if (radice.isEmpty()) return false;
    int n = radice.nChildNode("relazione");
    for (int i = 0; i < n;) {
        XMLNode relazione = radice.getChildNode("relazione", i);
        std::string proprio;
        if (relazione.getChildText(elemento, proprio) && proprio == id) {
            relazione.deleteNodeContent();
            --n;
        } else {
            ++i;
        }
    }
    return salvaXML(archivio, nome, radice);
}

std::vector<std::string> gestoreXML::leggiRelazioni(bool archivio, const std::string& nome,
                                                    const std::string& elemento,
                                                    const std::string& id,
                                                    const std::string& elementoPartner) {
    const XMLNode radice = caricaXML(archivio, nome, "Relazioni");
    std::vector<std::string> partner;
    if (Conservata* tenuta = conservata(archivio, nome)) {
        const PartnerPerId& indice = relazioniConservate(*tenuta, elemento, elementoPartner);
        const auto trovato = indice.primoEUltimo.find(id);
        if (trovato == indice.primoEUltimo.end()) return partner;
        for (std::size_t i = trovato->second.first; i < indice.partner.size(); i = indice.partner[i].prossimo)
            partner.push_back(indice.partner[i].id);
        return partner;
    }
    const int n = radice.nChildNode("relazione");
    for (int i = 0; i < n; ++i) {
        const XMLNode relazione = radice.getChildNode("relazione", i);
        std::string proprio, altro;
        if (relazione.getChildText(elemento, proprio) &&
            relazione.getChildText(elementoPartner, altro) && proprio == id)
            partner.push_back(altro);
    }
    return partner;
}

const gestoreXML::PartnerPerId& gestoreXML::relazioniConservate(Conservata& tenuta, const std::string& elemento,
                                                                const std::string& elementoPartner) {
    for (const PartnerPerId& indice : tenuta.relazioni)
        if (indice.elemento == elemento && indice.elementoPartner == elementoPartner) return indice;
    tenuta.relazioni.emplace_back();
    PartnerPerId& indice = tenuta.relazioni.back();
    indice.elemento = elemento;
    indice.elementoPartner = elementoPartner;
    const std::string nomeRelazione = "relazione";
    const auto relazioni = static_cast<std::size_t>(tenuta.radice.nChildNode(nomeRelazione));
    indice.partner.reserve(relazioni);
    indice.primoEUltimo.reserve(relazioni);
    std::string proprio, altro;
    for (XMLNode relazione = tenuta.radice.getChildNode(nomeRelazione); !relazione.isEmpty();
         relazione = relazione.getNextSibling(nomeRelazione)) {
        if (!relazione.getChildText(elemento, proprio) || !relazione.getChildText(elementoPartner, altro)) continue;
        const std::size_t questo = indice.partner.size();
        const auto voce = indice.primoEUltimo.emplace(proprio, std::make_pair(questo, questo));
        if (!voce.second) {
            // Linked behind the Id's last partner; the links to the end are
            // set once every pair is in.
            indice.partner[voce.first->second.second].prossimo = questo;
            voce.first->second.second = questo;
        }
        indice.partner.push_back({altro, 0});
    }
    for (const auto& voce : indice.primoEUltimo) indice.partner[voce.second.second].prossimo = indice.partner.size();
    return indice;
}

bool gestoreXML::spostaRelazioni(bool archivio, const std::string& origine,
                                 const std::string& destinazione, const std::string& elemento,
                                 const std::string& idVecchio, const std::string& idNuovo,
                                 const std::string& elementoPartner) {
    if (origine == destinazione && idVecchio == idNuovo) return true;
    const std::vector<std::string> partner =
        leggiRelazioni(archivio, origine, elemento, idVecchio, elementoPartner);
    // The pairs are written at their new place before they leave the old one,
    // so a failure loses none of them.
    bool riuscito = true;
    for (const std::string& p : partner)
        riuscito = aggiungiRelazione(archivio, destinazione, elemento, idNuovo, elementoPartner, p) &&
                   riuscito;
    if (!riuscito) return false;
    return rimuoviRelazioni(archivio, origine, elemento, idVecchio);
}
