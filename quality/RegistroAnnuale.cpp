/*
 * Keeps an in-memory index of the yearly record files and writes or removes single records in
 * them. The index is three parallel vectors that carica rebuilds and the lookups read by position;
 * elemento goes from a position to an Id, and from the Id to the XML element. scrivi loads the
 * year's root, settles the number, fills the elements and saves, then takes a moved record out of
 * its former year through togliElemento and rebuilds the index. togliElemento alone leaves the
 * index as it was, so its caller must follow with togliVoce or carica.
 */
#include "quality/RegistroAnnuale.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaIdentificativi.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "personnel/ListaEventiFormativi.h"
#include "quality/LetturaArchivio.h"

#include <algorithm>

namespace {

const char* const attributoUltimo = "ultimoNumero";

// Compares characters directly, so the locale has no say and a negative char is simply not a
// digit.
bool eCifra(char c) { return c >= '0' && c <= '9'; }

std::string idDi(const XMLNode& elemento) {
    std::string id;
    elemento.getChildText("Id", id);
    return id;
}

// The first match wins, so among equal texts only the earliest position is ever returned.
int posizione(const std::vector<std::string>& testi, const std::string& testo) {
    const auto trovato = std::find(testi.begin(), testi.end(), testo);
    return trovato == testi.end() ? -1 : static_cast<int>(trovato - testi.begin());
}

}  // namespace

// The size test comes first because it makes reading id[4] valid. "2024_7" passes, "2024_" is too
// short, and "2024_3 " fails on its trailing space.
bool eIdAnnuale(const std::string& id) {
    if (id.size() < 6 || id[4] != '_') return false;
    for (std::size_t i = 0; i < id.size(); ++i)
        if (i != 4 && !eCifra(id[i])) return false;
    return true;
}

RegistroAnnuale::RegistroAnnuale(classTotale* totale, DescrizioneRegistro descrizione)
    : totale(totale), descrizione_(std::move(descrizione)) {}

std::string RegistroAnnuale::fileAnno(const std::string& anno) const {
    return anno + "/" + descrizione_.file;
}

// Without the XML manager the relative path is returned, so an error report still has a file to
// name.
std::string RegistroAnnuale::percorsoAnno(const std::string& anno) const {
    if (totale == nullptr || totale->gestoreXML == nullptr) return fileAnno(anno);
    return totale->gestoreXML->percorsoCompleto(true, fileAnno(anno));
}

void RegistroAnnuale::preparaCartellaAnno(const std::string& anno) const {
    if (!eAnnoValido(anno) || totale == nullptr || totale->gestoreFile == nullptr ||
        totale->gestoreXML == nullptr)
        return;
    // The year is appended with no separator, so this relies on the archive path ending in a
    // slash.
    const std::string cartella = totale->gestoreXML->getCartellaArchivio() + anno;
    if (!totale->gestoreFile->eCartella(cartella)) totale->gestoreFile->creaCartella(cartella, true);
}

// ------------------------------------------------------------ the index

void RegistroAnnuale::rimettiIndice(const Indice& indice) {
    // The set of reported Ids is not part of the snapshot: an Id already reported stays reported
    // after the index is put back.
    anni = indice.anni;
    ids = indice.ids;
    numeri = indice.numeri;
}

// The index is emptied before the services are checked, so without them it ends up empty rather
// than stale. Positions obtained earlier must not be used after this call.
void RegistroAnnuale::carica() {
    anni.clear();
    ids.clear();
    numeri.clear();
    if (totale == nullptr || totale->gestoreFile == nullptr || totale->gestoreXML == nullptr) return;

    std::string archivio = totale->gestoreXML->getCartellaArchivio();
    if (!archivio.empty() && archivio.back() == '/') archivio.pop_back();
    std::vector<std::string> cartelle;
    totale->gestoreFile->elencaCartelle(cartelle, archivio);
    for (const std::string& cartella : cartelle) {
        // With no slash in the path, rfind gives npos, npos + 1 wraps to 0 and the whole name is
        // taken.
        const std::string anno = cartella.substr(cartella.rfind('/') + 1);
        // "docs", "2024 - copia" and the like are no years; a year that holds
        // only jobs has no file, and the scan does not give it one.
        if (!eAnnoValido(anno) || !totale->gestoreFile->eFile(percorsoAnno(anno))) continue;
        const XMLNode radice =
            totale->gestoreXML->caricaXML(true, fileAnno(anno), descrizione_.radice);
        std::vector<std::string> idAnno, numeriAnno, nonValidi;
        for (XMLNode e = radice.getChildNode(descrizione_.elemento); !e.isEmpty();
             e = e.getNextSibling(descrizione_.elemento)) {
            const std::string id = idDi(e);
            // An element without an Id is skipped silently; only a malformed, non-empty Id is
            // collected for the warning.
            if (id.empty()) continue;
            if (!eIdAnnuale(id)) {
                nonValidi.push_back(id);
                continue;
            }
            // Preset before the read, so an element lacking the child is listed with the default
            // number.
            std::string numero = descrizione_.numeroNuovo;
            e.getChildText("numero", numero);
            idAnno.push_back(id);
            numeriAnno.push_back(numero);
        }
        segnalaIdNonValidi(percorsoAnno(anno), nonValidi);
        if (idAnno.empty()) continue;
        // The three vectors grow together, and only for a year with at least one valid record, so
        // one position names the same year in each.
        anni.push_back(anno);
        ids.push_back(std::move(idAnno));
        numeri.push_back(std::move(numeriAnno));
    }
}

void RegistroAnnuale::segnalaIdNonValidi(const std::string& file,
                                         const std::vector<std::string>& nonValidi) {
    std::string elenco;
    for (const std::string& id : nonValidi) {
        // insert reports whether the pair is new, which drops repeats both within this scan and
        // from earlier ones. The first new Id is preceded by a space and the others by a comma,
        // giving for example: file: 'x', '2024_3 '. If nothing is new, no message is queued.
        if (!segnalati.insert(file + '\n' + id).second) continue;
        elenco += (elenco.empty() ? " '" : ", '") + id + "'";
    }
    if (elenco.empty()) return;
    listaRecord::accodaMessaggio(
        totale, listaRecord::traduci(totale, descrizione_.chiaveIdNonValidi) + " " + file + ":" + elenco,
        "Attenzione", gestoreMessaggi::AVVISO);
}

bool RegistroAnnuale::indiceValido(int anno, int i) const {
    // The year is checked before ids is subscripted with it, so this order of conditions must
    // stay.
    return anno >= 0 && anno < getNumeroAnni() && i >= 0 &&
           i < static_cast<int>(ids[static_cast<std::size_t>(anno)].size());
}

std::string RegistroAnnuale::getAnno(int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return "";
    return anni[static_cast<std::size_t>(anno)];
}

int RegistroAnnuale::trovaAnno(const std::string& anno) const { return posizione(anni, anno); }

int RegistroAnnuale::conta(int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return 0;
    return static_cast<int>(ids[static_cast<std::size_t>(anno)].size());
}

std::string RegistroAnnuale::getId(int anno, int i) const {
    if (!indiceValido(anno, i)) return "";
    return ids[static_cast<std::size_t>(anno)][static_cast<std::size_t>(i)];
}

std::string RegistroAnnuale::getNumero(int anno, int i) const {
    if (!indiceValido(anno, i)) return "";
    return numeri[static_cast<std::size_t>(anno)][static_cast<std::size_t>(i)];
}

// Searching for an empty Id finds the year's first record that was never saved, since
// aggiungiNuovo stores such entries with an empty Id.
int RegistroAnnuale::trovaId(const std::string& id, int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return -1;
    return posizione(ids[static_cast<std::size_t>(anno)], id);
}

int RegistroAnnuale::trovaNumero(const std::string& numero, int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return -1;
    return posizione(numeri[static_cast<std::size_t>(anno)], numero);
}

// Goes by Id and not by position, because the index omits elements with a missing or malformed Id,
// so positions in the index and in the file can differ. The empty Id stops both an invalid
// position and an unsaved record.
XMLNode RegistroAnnuale::elemento(int anno, int i, LetturaArchivio& lettura) const {
    const std::string id = getId(anno, i);
    if (id.empty()) return XMLNode();
    const XMLNode radice = lettura.radice(fileAnno(getAnno(anno)), descrizione_.radice);
    for (XMLNode e = radice.getChildNode(descrizione_.elemento); !e.isEmpty();
         e = e.getNextSibling(descrizione_.elemento))
        if (idDi(e) == id) return e;
    return XMLNode();
}

// The entry lasts only until the next carica, which lists just what the files hold; a successful
// scrivi therefore replaces it with the stored record.
void RegistroAnnuale::aggiungiNuovo(const std::string& anno, const std::string& numero) {
    int a = trovaAnno(anno);
    if (a < 0) {
        anni.push_back(anno);
        ids.emplace_back();
        numeri.emplace_back();
        a = getNumeroAnni() - 1;
    }
    ids[static_cast<std::size_t>(a)].push_back("");
    numeri[static_cast<std::size_t>(a)].push_back(numero);
}

void RegistroAnnuale::togliVoce(int anno, int i) {
    if (!indiceValido(anno, i)) return;
    const auto a = static_cast<std::size_t>(anno);
    // Both vectors lose the same position to stay parallel, and later entries of the year move
    // down by one.
    ids[a].erase(ids[a].begin() + i);
    numeri[a].erase(numeri[a].begin() + i);
}

// ------------------------------------------------------------ writing

namespace {

// Every number the year has given: the kept largest and those of its
// elements (the digits after "yyyy_", also of an Id spoilt after them, as
// "2024_3 "); at least 0, so the first is 1.
ProssimoNumero numeriDati(const XMLNode& radice, const std::string& elemento,
                          const std::string& percorso) {
    ProssimoNumero numeri;
    numeri.considera("0");
    if (radice.isAttributeSet(attributoUltimo))
        numeri.considera(radice.getAttribute(attributoUltimo), percorso);
    for (XMLNode e = radice.getChildNode(elemento); !e.isEmpty(); e = e.getNextSibling(elemento)) {
        const std::string id = idDi(e);
        // Only the first five characters are tested, by completing them with a digit: "2024_3 "
        // becomes "2024_0", which is valid, so "3 " still counts as a number given.
        if (id.size() > 5 && eIdAnnuale(id.substr(0, 5) + "0")) numeri.considera(id.substr(5), percorso);
    }
    return numeri;
}

}  // namespace

// The outcome starts as NON_SCRITTO, so each early return reports failure unless it sets something
// else. The callback must write the Id it receives into the element, because the elements are then
// searched by that Id.
ScritturaRegistro RegistroAnnuale::scrivi(const std::string& anno, const std::string& id,
                                          const std::function<void(XMLNode, const std::string&)>& scriviRecord) {
    ScritturaRegistro esito;
    const std::string percorso = percorsoAnno(anno);
    esito.file = percorso;
    if (totale == nullptr || totale->gestoreXML == nullptr || !eAnnoValido(anno)) {
        esito.nonScritti.push_back(percorso);
        return esito;
    }
    gestoreXML& xml = *totale->gestoreXML;
    preparaCartellaAnno(anno);
    XMLNode radice = xml.caricaXML(true, fileAnno(anno), descrizione_.radice);
    // A year file that cannot be read has been reported; writing over it
    // would lose the other records of the year.
    if (radice.isEmpty()) {
        esito.nonScritti.push_back(percorso);
        return esito;
    }

    const ProssimoNumero numeri = numeriDati(radice, descrizione_.elemento, percorso);
    // Only the first four characters decide. For year 2024, "2024_3" stays where it is, while
    // "2023_7" and an empty Id both count as new.
    const bool nuovoNellAnno = !(id.size() > 3 && id.compare(0, 4, anno) == 0);
    std::string idScritto = id;
    std::string ultimo = numeri.massimo();
    if (nuovoNellAnno) {
        // Stops before the tree is changed or saved. No path is added to nonScritti, since the
        // file itself did not fail.
        if (numeri.troppoGrande()) {
            listaRecord::segnalaIdTroppoGrande(totale, numeri);
            return esito;
        }
        // If the kept largest is 5 and the highest element present is 2024_3, the new record
        // becomes 2024_6 and 6 becomes the kept largest.
        ultimo = numeri.risultato();
        idScritto = anno + "_" + ultimo;
        scriviRecord(radice.addChild(descrizione_.elemento), idScritto);
    }
    // Every element with the Id takes the record; a new one is written once
    // more, as a stored element is.
    bool trovato = false;
    for (XMLNode e = radice.getChildNode(descrizione_.elemento); !e.isEmpty();
         e = e.getNextSibling(descrizione_.elemento)) {
        if (idDi(e) != idScritto) continue;
        scriviRecord(e, idScritto);
        trovato = true;
    }
    // An existing record whose element has disappeared ends here: it is not added again, and the
    // file is left untouched.
    if (!trovato) {
        esito.esito = ScritturaRegistro::MANCANTE;
        return esito;
    }
    // The largest number goes out in the same save as the record, so the two cannot disagree.
    // Rewriting an existing record also gives the attribute to a file that had none.
    radice.updateAttribute(attributoUltimo, ultimo);
    // A failure here returns before the old year is touched and before the index is rebuilt, so a
    // moved record keeps its former element.
    if (!xml.salvaXML(true, fileAnno(anno), radice)) {
        esito.nonScritti.push_back(percorso);
        return esito;
    }
    esito.esito = ScritturaRegistro::SCRITTO;
    // The new Id is set before the removal below. If that removal fails, the outcome stays
    // SCRITTO, the old file's path is in nonScritti and the record is present in both years.
    esito.id = idScritto;
    // Only now, with the record safe in its new year, does it leave the old.
    if (nuovoNellAnno && eIdAnnuale(id)) togliElemento(id.substr(0, 4), id, esito.nonScritti);
    carica();
    return esito;
}

bool RegistroAnnuale::togliElemento(const std::string& anno, const std::string& id,
                                    std::vector<std::string>& nonScritti) {
    if (totale == nullptr || totale->gestoreXML == nullptr || totale->gestoreFile == nullptr)
        return false;
    const std::string percorso = percorsoAnno(anno);
    // An empty Id, an invalid year or an absent file means there is nothing to remove, which
    // counts as success.
    if (id.empty() || !eAnnoValido(anno) || !totale->gestoreFile->eFile(percorso)) return true;
    gestoreXML& xml = *totale->gestoreXML;
    XMLNode radice = xml.caricaXML(true, fileAnno(anno), descrizione_.radice);
    if (radice.isEmpty()) {
        nonScritti.push_back(percorso);
        return false;
    }
    XMLNode trovato;
    for (XMLNode e = radice.getChildNode(descrizione_.elemento); !e.isEmpty();
         e = e.getNextSibling(descrizione_.elemento))
        if (idDi(e) == id) {
            trovato = e;
            break;
        }
    if (trovato.isEmpty()) return true;
    // Must be read before the deletion. If 2024_5 is the highest element and the attribute is
    // absent, reading it afterwards could yield 3, and numbers 4 and 5 would be given again.
    const std::string ultimo = numeriDati(radice, descrizione_.elemento, percorso).massimo();
    trovato.deleteNodeContent();
    radice.updateAttribute(attributoUltimo, ultimo);
    if (xml.salvaXML(true, fileAnno(anno), radice)) return true;
    nonScritti.push_back(percorso);
    return false;
}
