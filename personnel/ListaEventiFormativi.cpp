/*
 * Keeps a small in-memory index of the events in the yearly XML files and does the reading, saving
 * and deleting of those events. The index is three parallel vectors: position a in `anni` goes
 * with the lists at position a in `idEventi` and `nomiEventi`, so every change must touch all
 * three. A caller's (year, event) position is turned into an Id, the year file is read again and
 * the element is found by that Id, not by its position in the file. Saving writes the file and
 * then rebuilds the index, while deleting trims only the one entry. An entry with an empty Id
 * stands for a new event that no file holds yet.
 */
#include "personnel/ListaEventiFormativi.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"

#include <algorithm>

namespace {

const char* const nomeFile = "EventiFormativi.xml";
const char* const nomeRadice = "EventiFormativi";
const char* const attributoUltimo = "ultimoNumero";

std::string idDi(const XMLNode& evento) {
    std::string id;
    evento.getChildText("Id", id);
    return id;
}

// The number after "yyyy_"; 0 when there is none.
int numeroDi(const std::string& id) { return id.size() > 5 ? stringaInIntero(id.substr(5)) : 0; }

// The highest number ever given in the year: the root's record of it, or a
// higher one among the events the file holds.
int numeroMassimo(const XMLNode& radice) {
    // A negative record counts as 0. With 7 recorded and events 2023_3 and 2023_9 in the file the
    // result is 9; with only 2023_3 left it stays 7.
    int massimo = std::max(0, stringaInIntero(radice.getAttribute(attributoUltimo)));
    const int n = radice.nChildNode("evento");
    for (int i = 0; i < n; ++i) massimo = std::max(massimo, numeroDi(idDi(radice.getChildNode("evento", i))));
    return massimo;
}

// The first event with exactly this Id (never the empty one), or the empty node.
XMLNode trovaEvento(const XMLNode& radice, const std::string& id) {
    if (id.empty()) return XMLNode();
    const int n = radice.nChildNode("evento");
    for (int i = 0; i < n; ++i) {
        XMLNode evento = radice.getChildNode("evento", i);
        // The node returned refers to the caller's tree, not to a copy: togliDaAnno deletes the
        // element through it and then saves the root.
        if (idDi(evento) == id) return evento;
    }
    return XMLNode();
}

// `versione` first, then the highest number given.
void scriviIntestazione(XMLNode radice, const std::string& versione, int ultimo) {
    // Deleted and added again, not updated in place, so that it ends up after `versione` even when
    // the file had it first. `radice` is passed by value, yet the changes reach the caller's tree.
    radice.deleteAttribute(attributoUltimo);
    radice.updateAttribute("versione", versione);
    radice.addAttribute(attributoUltimo, interoInStringa(ultimo));
}

}  // namespace

// Looks at the form alone: "2023" and "0000" pass, "23" and "2023a" do not.
bool eAnnoValido(const std::string& testo) {
    return testo.size() == 4 &&
           std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The index is loaded during construction, so the file and XML managers must already be set in
// `totale`; without them the index starts empty.
ListaEventiFormativi::ListaEventiFormativi(classTotale* totale) : totale(totale) { carica(); }

ListaEventiFormativi::~ListaEventiFormativi() = default;

std::string ListaEventiFormativi::fileAnno(const std::string& anno) const {
    return anno + "/" + nomeFile;
}

void ListaEventiFormativi::preparaCartellaAnno(const std::string& anno) const {
    if (!eAnnoValido(anno) || totale == nullptr || totale->gestoreFile == nullptr ||
        totale->gestoreXML == nullptr)
        return;
    // The year is appended with no separator, so the archive path has to end with one.
    const std::string cartella = totale->gestoreXML->getCartellaArchivio() + anno;
    if (!totale->gestoreFile->eCartella(cartella)) totale->gestoreFile->creaCartella(cartella, true);
}

// ------------------------------------------------------------ the index

void ListaEventiFormativi::carica() {
    // Emptied before the managers are checked: when one is missing the index ends up empty instead
    // of out of date.
    anni.clear();
    idEventi.clear();
    nomiEventi.clear();
    if (totale == nullptr || totale->gestoreFile == nullptr || totale->gestoreXML == nullptr) return;

    std::string archivio = totale->gestoreXML->getCartellaArchivio();
    if (!archivio.empty() && archivio.back() == '/') archivio.pop_back();
    std::vector<std::string> cartelle;
    totale->gestoreFile->elencaCartelle(cartelle, archivio);
    for (const std::string& cartella : cartelle) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        const std::string anno = cartella.substr(cartella.rfind('/') + 1);
        // Anything but four digits ("docs", "x2023", "../") is no year: the
        // name becomes part of every path of the year's events.
        if (!eAnnoValido(anno)) continue;
        // A year that holds only jobs has no file, and the reading makes
        // none: a load writes nothing.
        const XMLNode radice =
            totale->gestoreXML->caricaXML(true, fileAnno(anno), nomeRadice, gestoreXML::Mancante::lascia);
        // Gathered apart and added together below, so the three index vectors never differ in
        // length.
        std::vector<std::string> ids;
        std::vector<std::string> nomi;
        const int n = radice.nChildNode("evento");
        for (int i = 0; i < n; ++i) {
            const XMLNode evento = radice.getChildNode("evento", i);
            const std::string id = idDi(evento);
            // trovaEvento refuses an empty Id, so such an element could not be opened or deleted
            // through the index.
            if (id.empty()) continue;
            std::string nome = "NUOVO_EVENTO_FORMATIVO";
            evento.getChildText("nome", nome);
            ids.push_back(id);
            nomi.push_back(nome);
        }
        // Counts the elements, not the Ids kept: a year whose events all lack an Id is still
        // listed, with no entries.
        if (n == 0) continue;
        anni.push_back(anno);
        idEventi.push_back(std::move(ids));
        nomiEventi.push_back(std::move(nomi));
    }
}

// The year is tested first, because the last condition reads `idEventi` at that position.
bool ListaEventiFormativi::indiceValido(int anno, int evento) const {
    return anno >= 0 && anno < getNumeroAnni() && evento >= 0 &&
           evento < static_cast<int>(idEventi[static_cast<std::size_t>(anno)].size());
}

std::string ListaEventiFormativi::getAnno(int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return "";
    return anni[static_cast<std::size_t>(anno)];
}

int ListaEventiFormativi::getNumeroEventi(int anno) const {
    if (anno < 0 || anno >= getNumeroAnni()) return 0;
    return static_cast<int>(idEventi[static_cast<std::size_t>(anno)].size());
}

std::string ListaEventiFormativi::getNomeEvento(int anno, int evento) const {
    if (!indiceValido(anno, evento)) return "";
    return nomiEventi[static_cast<std::size_t>(anno)][static_cast<std::size_t>(evento)];
}

std::string ListaEventiFormativi::getIdEvento(int anno, int evento) const {
    if (!indiceValido(anno, evento)) return "";
    return idEventi[static_cast<std::size_t>(anno)][static_cast<std::size_t>(evento)];
}

// ------------------------------------------------------------ events

std::unique_ptr<EventoFormativo> ListaEventiFormativi::caricaEvento(int anno, int evento) {
    if (!indiceValido(anno, evento) || totale == nullptr || totale->gestoreXML == nullptr)
        return nullptr;
    const XMLNode radice =
        totale->gestoreXML->caricaXML(true, fileAnno(getAnno(anno)), nomeRadice);
    // For a new event not yet saved the Id is empty, nothing is found and the result is null.
    const XMLNode elemento = trovaEvento(radice, getIdEvento(anno, evento));
    if (elemento.isEmpty()) return nullptr;
    auto risultato = std::make_unique<EventoFormativo>(this);
    risultato->caricaXML(elemento);
    // Remembers which year file the event came from; salvaEvento needs it when the Id itself does
    // not start with a year.
    risultato->annoLetto = getAnno(anno);
    return risultato;
}

std::unique_ptr<EventoFormativo> ListaEventiFormativi::nuovoEvento() {
    auto evento = std::make_unique<EventoFormativo>(this);
    const std::string anno = evento->getAnno();
    auto posizione = std::find(anni.begin(), anni.end(), anno);
    // Worked out before push_back, which may invalidate the iterator. When the year is not listed,
    // the distance to end() is the position the new year is about to take: with two years listed,
    // a is 2.
    std::size_t a = static_cast<std::size_t>(posizione - anni.begin());
    if (posizione == anni.end()) {
        anni.push_back(anno);
        idEventi.emplace_back();
        nomiEventi.emplace_back();
    }
    idEventi[a].push_back(evento->getId());
    nomiEventi[a].push_back(evento->getNome());
    return evento;
}

bool ListaEventiFormativi::salvaEvento(EventoFormativo* evento, std::vector<std::string>* nonScritti) {
    std::vector<std::string> propri;
    // Bound to the caller's list or to the local one, so the code below can append without testing
    // for null.
    std::vector<std::string>& mancanti = nonScritti != nullptr ? *nonScritti : propri;
    if (evento == nullptr || totale == nullptr || totale->gestoreXML == nullptr) return false;
    gestoreXML& xml = *totale->gestoreXML;

    const std::string anno = evento->getAnno();
    const std::string file = fileAnno(anno);
    if (!eAnnoValido(anno)) {
        mancanti.push_back(xml.percorsoCompleto(true, file));
        return false;
    }
    preparaCartellaAnno(anno);
    XMLNode radice = xml.caricaXML(true, file, nomeRadice);
    // A year file that cannot be read has been reported; writing over it
    // would lose the other events of the year.
    if (radice.isEmpty()) {
        mancanti.push_back(xml.percorsoCompleto(true, file));
        return false;
    }

    // Taken from the file as it stands, before this event's element is added or rewritten.
    int ultimo = numeroMassimo(radice);
    const std::string idPrecedente = evento->getId();
    // True for an event never saved and for one whose date has moved to another year. An event
    // 2022_4 moved to 2023, where the highest number is 7, becomes 2023_8.
    const bool nuovoNellAnno = !evento->idNellAnno();
    std::string id = idPrecedente;
    if (nuovoNellAnno) {
        // The increment also raises `ultimo`, so the root records the number just given.
        id = anno + "_" + interoInStringa(++ultimo);
        // The event carries the new Id only while its element is written. The old one is put back
        // at once, so that a failed save leaves the event as it was and the old Id can still be
        // used to remove the old element.
        evento->setId(id);
        evento->salvaXML(radice.addChild("evento"));
        evento->setId(idPrecedente);
    } else {
        // There is no break: if the file holds the Id more than once, each of those elements is
        // overwritten with the same content.
        bool scritto = false;
        const int n = radice.nChildNode("evento");
        for (int i = 0; i < n; ++i) {
            XMLNode elemento = radice.getChildNode("evento", i);
            if (idDi(elemento) != id) continue;
            evento->salvaXML(elemento);
            scritto = true;
        }
        // Its element vanished from the file (removed by hand): written again.
        if (!scritto) evento->salvaXML(radice.addChild("evento"));
        // Matters when the element had vanished from the file: 2023_9 written back where the
        // highest was 7 makes 9 the recorded number.
        ultimo = std::max(ultimo, numeroDi(id));
    }
    scriviIntestazione(radice, totale->versioneEventiFormativi, ultimo);
    // Until this call only the tree in memory has changed. On failure the method returns with the
    // index, the references and the event's Id untouched.
    if (!xml.salvaXML(true, file, radice)) {
        mancanti.push_back(xml.percorsoCompleto(true, file));
        return false;
    }

    bool riuscito = true;
    if (nuovoNellAnno) {
        // Written at its new place first, so that a failure here leaves the
        // event twice, never nowhere.
        // An Id of no year (a damaged file) leaves its element in the file
        // the event was read from: taken out there, or the event is twice.
        std::string annoPrecedente = idPrecedente.substr(0, 4);
        // Normally the old year is the start of the old Id, "2022" for 2022_4. An Id such as "abc"
        // has none, and the year the event was read from is used.
        if (idPrecedente.size() <= 3 || !eAnnoValido(annoPrecedente)) annoPrecedente = evento->annoLetto;
        // An event never saved has an empty Id and no old element to remove.
        if (!idPrecedente.empty() && eAnnoValido(annoPrecedente))
            riuscito = togliDaAnno(annoPrecedente, idPrecedente, mancanti);
        // Done even if the old element could not be removed, since the event is already in its new
        // file under this Id. The references are renamed while the event still carries the old Id.
        evento->rinominaId(id);
        evento->setId(id);
    }
    evento->annoLetto = anno;
    // Runs after a failed removal too, because the new file has been written. The rebuild keeps
    // only what the files hold: entries of other new events disappear, and positions a caller has
    // kept may now mean something else.
    carica();
    if (riuscito) avvisaRegistro(totale, TipoRegistro::eventiFormativi);
    return riuscito;
}

bool ListaEventiFormativi::togliDaAnno(const std::string& anno, const std::string& id,
                                       std::vector<std::string>& nonScritti) {
    // `totale` and its XML manager are not tested here; both callers have done so.
    gestoreXML& xml = *totale->gestoreXML;
    const std::string file = fileAnno(anno);
    const std::string percorso = xml.percorsoCompleto(true, file);
    // No file means no element to remove, which counts as success.
    if (totale->gestoreFile != nullptr && !totale->gestoreFile->eFile(percorso)) return true;
    XMLNode radice = xml.caricaXML(true, file, nomeRadice);
    if (radice.isEmpty()) {
        nonScritti.push_back(percorso);
        return false;
    }
    XMLNode elemento = trovaEvento(radice, id);
    if (elemento.isEmpty()) return true;
    // Must come before the deletion. If the root has no record and the file holds 2023_1 and
    // 2023_5, deleting 2023_5 still records 5, and the next event gets 6.
    const int ultimo = numeroMassimo(radice);
    elemento.deleteNodeContent();
    scriviIntestazione(radice, totale->versioneEventiFormativi, ultimo);
    if (xml.salvaXML(true, file, radice)) return true;
    nonScritti.push_back(percorso);
    return false;
}

bool ListaEventiFormativi::eliminaEvento(int anno, int evento) {
    if (!indiceValido(anno, evento) || totale == nullptr || totale->gestoreXML == nullptr)
        return false;
    const std::string id = getIdEvento(anno, evento);
    std::vector<std::string> nonScritti;
    // The entry of a new event never saved names no file and no reference.
    if (!id.empty()) {
        ListaDipendenti* aziendale = totale->listaDipendenti;
        std::vector<StatoQualifiche> stati;
        // Taken before anything changes, so that the employees in memory can be put back if a
        // later step fails.
        if (aziendale != nullptr)
            for (Dipendente* d : aziendale->dipendenti) stati.push_back(StatoQualifiche::di(d));
        // The event leaves its year and the employees together, or neither.
        os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
        // The employees are touched only once the year file has been dealt with; a failure there
        // skips them.
        const bool riuscito = togliDaAnno(getAnno(anno), id, nonScritti) &&
                              (aziendale == nullptr || aziendale->rimuoviQualificheEvento(id, &nonScritti));
        // concludiSalvataggio runs only if both steps succeeded. If a step failed, the files are
        // put back explicitly; in either case the employees are restored and the index keeps its
        // entry.
        if (!riuscito || !listaRecord::concludiSalvataggio(totale, insieme, "", "EF_ELIMINAZIONE_FALLITA")) {
            if (!riuscito) listaRecord::annullaSalvataggio(totale, insieme);
            for (const StatoQualifiche& s : stati) s.rimetti();
            if (!riuscito && !nonScritti.empty())
                listaRecord::segnalaNonScritti(totale, "EF_ELIMINAZIONE_FALLITA", nonScritti);
            return false;
        }
    }
    // Only this entry goes, so new events not yet saved stay listed. Later entries of the year
    // move down by one, and a year left without events remains until the next carica.
    const auto a = static_cast<std::size_t>(anno);
    idEventi[a].erase(idEventi[a].begin() + evento);
    nomiEventi[a].erase(nomiEventi[a].begin() + evento);
    avvisaRegistro(totale, TipoRegistro::eventiFormativi);
    return true;
}

void ListaEventiFormativi::rimettiIndice(const Indice& indice) {
    anni = indice.anni;
    idEventi = indice.id;
    nomiEventi = indice.nomi;
}

// True also when no entry has the Id.
bool ListaEventiFormativi::eliminaEventoPerId(const std::string& id) {
    bool riuscito = true;
    for (int a = 0; a < getNumeroAnni(); ++a) {
        for (int e = 0; e < getNumeroEventi(a);) {
            if (getIdEvento(a, e) != id) {
                ++e;
                continue;
            }
            // After a deletion the next entry slides into position e, so e must not advance. An
            // unchanged count means the entry is still there, and without stepping over it the
            // loop would try it forever.
            const int prima = getNumeroEventi(a);
            if (!eliminaEvento(a, e)) riuscito = false;
            // An entry whose file could not be written stays in the index.
            if (getNumeroEventi(a) == prima) ++e;
        }
    }
    return riuscito;
}

