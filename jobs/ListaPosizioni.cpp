/*
 * Keeps a mark's positions in memory and carries them to and from XML. Saving goes through
 * componi, which gives the missing Ids and builds the document, and salva then writes what it
 * composed. Loading appends to whatever the list already holds, either from the mark's own file or
 * from the yearly files, passing along the names already taken. Positions taken out move to a
 * second vector, so raw pointers handed out earlier stay valid until the list is destroyed.
 */
#include "jobs/ListaPosizioni.h"

#include "core/gestoreXML.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaFile.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Sistema.h"

namespace {

const char* const nomeFile = "Posizioni.xml";

// The number of a position Id: the text after its first "_", or the whole Id.
std::string parteNumerica(const std::string& id) {
    // Only the first "_" splits: "2024_12" gives "12", and "12" stays "12".
    const std::size_t trattino = id.find('_');
    return trattino == std::string::npos ? id : id.substr(trattino + 1);
}

}  // namespace

ListaPosizioni::ListaPosizioni(Marca* marca) : marca(marca) {}

// Defined here because destroying the unique_ptr elements needs the complete Posizione, which the
// header only declares.
ListaPosizioni::~ListaPosizioni() = default;

Posizione* ListaPosizioni::elemento(int i) const {
    if (i < 0 || i >= dimensione()) return nullptr;
    return elementi[static_cast<std::size_t>(i)].get();
}

Posizione* ListaPosizioni::trovaPerId(const std::string& id) const {
    for (const auto& p : elementi)
        if (p->getId() == id) return p.get();
    return nullptr;
}

// The pointer must be non-null and owned by nobody else: the list will delete it, and its loops
// dereference every element unchecked.
void ListaPosizioni::aggiungi(Posizione* posizione) { elementi.emplace_back(posizione); }

// Matches by address, not by Id. A pointer the list does not hold changes nothing.
void ListaPosizioni::rimuovi(Posizione* posizione) {
    for (auto it = elementi.begin(); it != elementi.end(); ++it) {
        if (it->get() != posizione) continue;
        rimosse.push_back(std::move(*it));
        elementi.erase(it);
        // The erase invalidated the iterator, so the loop must not go on.
        return;
    }
}

void ListaPosizioni::rimuoviIndice(int i) { rimuovi(elemento(i)); }

bool ListaPosizioni::salva(std::vector<std::string>& avvisi) {
    std::vector<FileDaScrivere> file;
    return componi(avvisi, marca != nullptr ? marca->getCartellaRelativa() : std::string(), file) &&
           scriviFileComposti(file);
}

bool ListaPosizioni::componi(std::vector<std::string>&, const std::string& cartellaMarca,
                             std::vector<FileDaScrivere>& file) {
    XMLNode radice = XMLNode::createXMLTopNode("Posizioni");
    ProssimoNumero numeri;
    // The starting point for a mark with no valid Id yet, whose first position then gets number 1.
    numeri.considera("0");
    // Numbered once every position that has a number is in.
    std::vector<Posizione*> daNumerare;
    for (const auto& p : elementi) {
        if (!p->haIdValido()) {
            daNumerare.push_back(p.get());
            continue;
        }
        numeri.considera(parteNumerica(p->getId()));
        p->salvaXML(radice.addChild("posizione"));
    }
    for (Posizione* p : daNumerare) {
        // A number too large to follow leaves the position without an Id
        // rather than giving one twice.
        const std::string numero = numeri.risultato();
        // Ids given earlier in this loop stay on their positions, but no file is handed back, so
        // salva writes nothing.
        if (numero.empty()) return false;
        p->setId(p->getAnnoCommessa() + "_" + numero);
        // Counted at once so that the next position gets a different number: with 2024_3 and
        // 2024_7 present, two new positions get 8 and then 9.
        numeri.considera(numero);
        // New positions end up last in the file, so one that stood mid-list in memory comes after
        // the others when the file is next loaded.
        p->salvaXML(radice.addChild("posizione"));
    }
    file.push_back({cartellaMarca + "/" + nomeFile, radice});
    return true;
}

void ListaPosizioni::verificaPresenza() {
    if (marca == nullptr) return;
    const std::string cartella = marca->getCartellaRelativa();
    if (archivio::percorsoSicuro(cartella) && !os::esisteNome(archivio::percorso(cartella + "/" + nomeFile)))
        marca->fileMancanti.push_back(nomeFile);
}

void ListaPosizioni::leggiPrima(const std::string& cartellaArchivio, const std::string& cartellaMarca,
                                LettureAnticipate::Letture& letti) {
    const std::string nome = cartellaMarca + "/" + nomeFile;
    // The two parts are joined without a separator, so cartellaArchivio must already end with one.
    letti.file.push_back({nome, "Posizioni", gestoreXML::leggiFileXML(cartellaArchivio + nome, "Posizioni")});
}

void ListaPosizioni::caricaXML() {
    gestoreXML* xml = archivio::xml();
    if (xml == nullptr || marca == nullptr) return;
    const std::string cartella = marca->getCartellaRelativa();
    // Ids read from files become parts of this path.
    if (!archivio::percorsoSicuro(cartella)) return;
    const XMLNode radice =
        xml->caricaXML(true, cartella + "/" + nomeFile, "Posizioni", gestoreXML::Mancante::lascia);
    // An empty root means either no file or an unreadable one; looking for the name on disk tells
    // the two apart.
    if (radice.isEmpty()) {
        if (os::esisteNome(archivio::percorso(cartella + "/" + nomeFile))) marca->fileIllegibili.push_back(nomeFile);
        else marca->fileMancanti.push_back(nomeFile);
        return;
    }
    NomiOccupati nomi;
    for (const auto& p : elementi) nomi.aggiungi(p->getNome());
    for (const XMLNode& elemento : radice.getChildNodes("posizione")) {
        auto p = std::make_unique<Posizione>(this, DaFile{});
        p->caricaXML(elemento, &nomi);
        nomi.aggiungi(p->getNome());
        elementi.push_back(std::move(p));
    }
}

void ListaPosizioni::caricaXMLVecchio(const std::vector<std::string>& ids) {
    gestoreXML* xml = archivio::xml();
    if (xml == nullptr) return;
    std::string annoCorrente;
    std::shared_ptr<const gestoreXML::ElementiPerId> nodiAnno;
    NomiOccupati nomi;
    for (const auto& p : elementi) nomi.aggiungi(p->getNome());
    for (const std::string& id : ids) {
        if (id.size() <= 4) continue;
        const std::string anno = id.substr(0, 4);
        // annoCorrente starts empty and anno has four characters, so the first usable Id always
        // sets nodiAnno before it is dereferenced below.
        if (anno != annoCorrente) {
            annoCorrente = anno;
            // A year that cannot safely form a path gets an empty map, so its Ids are simply not
            // found.
            nodiAnno = archivio::percorsoSicuro(anno)
                           ? xml->elementiPerId(true, anno + "/" + nomeFile, "Posizioni", "posizione")
                           : std::make_shared<const gestoreXML::ElementiPerId>();
        }
        const auto nodo = nodiAnno->find(id);
        if (nodo == nodiAnno->end()) continue;
        auto p = std::make_unique<Posizione>(this, DaFile{});
        p->caricaXML(nodo->second, &nomi);
        nomi.aggiungi(p->getNome());
        elementi.push_back(std::move(p));
    }
}
