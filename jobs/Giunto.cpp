/*
 * Holds the behaviour of a welded joint: its defaults, the WPS it takes, its copy into another
 * mark and its XML form. A new joint gets a name and a year folder, while one built with DaFile
 * has just the defaults and waits for caricaXML. The weld date steers much of the reading: it sets
 * saldato, which decides whether deleted records may be taken, and it names the year folder where
 * the older position relations are sought. Lookups go through a ContestoLettura, shared by the
 * caller or made for the single call. Positions, welder and WPS are plain pointers to records kept
 * in other lists.
 */
#include "jobs/Giunto.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/ContestoLettura.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"

namespace {

const char* const chiaveNuovoGiunto = "NUOVO_GIUNTO_SALDATO_";
const int tipoVisivo = 0;  // VT

// Gathers the names anew at every call, going through the whole list; a null list gives an empty
// set.
NomiOccupati nomiDeiGiunti(const ListaGiunti* lista) {
    NomiOccupati nomi;
    if (lista != nullptr)
        for (unsigned i = 0; i < lista->dimensione(); ++i)
            nomi.aggiungi(lista->elemento(static_cast<int>(i))->getNome());
    return nomi;
}

// Null when the joint has no mark or the mark stands in no list, so callers must test the result.
Commessa* commessaDi(const Marca* marca) {
    if (marca == nullptr || marca->listaMarche == nullptr) return nullptr;
    return marca->listaMarche->getCommessa();
}

// The lot code of a joint written when lots were numbered in one global
// list: every live filler's lot that carries that old number; the last wins.
std::string codiceLottoVecchio(int indice) {
    std::string codice;
    if (totale == nullptr || totale->listaMatApp == nullptr) return codice;
    const ListaMatApp& fili = *totale->listaMatApp;
    for (int i = 0; i < fili.getNumero(); ++i)
        for (const Lotto* lotto : fili.getMatApp(i)->lotti)
            if (lotto->indiceLegacy == indice) codice = lotto->codice;
    return codice;
}

// Whether the control was carried out is not written: leggiControllo derives it from the date. A
// control without an inspector simply has no such element.
void scriviControllo(const Controllo& c, XMLNode nodo) {
    nodo.updateChildText("tipoControllo", interoInStringa(c.tipoControllo));
    if (c.controllore != nullptr) nodo.updateChildText("controllore", c.controllore->getId());
    nodo.updateChildText("dataControllo", dataInStringa(c.dataControllo));
    nodo.updateChildText("esito", c.esito);
    nodo.updateChildText("note", c.note);
    nodo.updateChildText("dataRiparazione", dataInStringa(c.dataRiparazione));
    nodo.updateChildText("esitoRiparazione", c.esitoRiparazione);
    nodo.updateChildText("indiceVerbale", interoInStringa(c.indiceVerbale));
    nodo.updateChildText("indiceVerbaleRiparazione", interoInStringa(c.indiceVerbaleRiparazione));
}

std::unique_ptr<Controllo> leggiControllo(const XMLNode& nodo, ContestoLettura& contesto) {
    const FigliXML figli(nodo);
    auto c = std::make_unique<Controllo>();
    std::string testo, controllore;
    if (figli.getChildText("tipoControllo", testo)) c->tipoControllo = stringaInIntero(testo);
    figli.getChildText("controllore", controllore);
    // The date must be read before the inspector is looked up, because it decides whether deleted
    // employees are searched too.
    if (figli.getChildText("dataControllo", testo)) c->dataControllo = contesto.data(nodo, "dataControllo", testo);
    // A dated control keeps its inspector even after he was deleted.
    if (!controllore.empty()) c->controllore = contesto.dipendente(controllore, c->dataControllo != -1);
    figli.getChildText("esito", c->esito);
    figli.getChildText("note", c->note);
    if (figli.getChildText("dataRiparazione", testo))
        c->dataRiparazione = contesto.data(nodo, "dataRiparazione", testo);
    figli.getChildText("esitoRiparazione", c->esitoRiparazione);
    if (figli.getChildText("indiceVerbale", testo)) c->indiceVerbale = stringaInIntero(testo);
    if (figli.getChildText("indiceVerbaleRiparazione", testo))
        c->indiceVerbaleRiparazione = stringaInIntero(testo);
    c->eseguito = c->dataControllo != -1;
    return c;
}

}  // namespace

// For a joint created by the user. The year folder is made at once when the archive is available
// and lacks it.
Giunto::Giunto(ListaGiunti* lista) : lista(lista) {
    inizializza();
    gestoreFile* gf = archivio::file();
    const std::string anno = archivio::percorso(getAnno());
    if (gf != nullptr && !anno.empty() && !gf->eCartella(anno)) gf->creaCartella(anno, true);
}

// For a joint about to be read: no name is composed and the disk is not touched.
Giunto::Giunto(ListaGiunti* lista, DaFile) : lista(lista) { impostaDefault(); }

// Defined here, where ParametriSaldatura and ListaDipendenti are complete types, as destroying
// what a unique_ptr owns requires.
Giunto::~Giunto() = default;

// The defaults come first because they empty the name and the list of applicable WPS, which the
// next two steps fill.
void Giunto::inizializza() {
    impostaDefault();
    nome = nomiDeiGiunti(lista).nuovo(archivio::traduci(chiaveNuovoGiunto));
    cercaWpsApplicabili();
}

void Giunto::impostaDefault() {
    nome.clear();
    data = -1;
    addetto = nullptr;
    posizione1 = nullptr;
    posizione2 = nullptr;
    wpsUsata = nullptr;
    luogoSald.clear();
    Id.clear();
    notaEsecuzione.clear();
    richieste.clear();
    controlli.clear();
    saldato = false;
    const Commessa* commessa = commessaDi(getMarca());
    // The class comes from the job only when the job uses 1090; otherwise, or without a job, it is
    // -1, meaning none.
    clasEXC = commessa != nullptr && commessa->getUso1090() ? commessa->getClasseEsecuzione() : -1;
    // An existing object is reset in place, so its address stays the same for whoever holds it.
    if (parametri != nullptr) {
        *parametri = ParametriSaldatura();
    } else {
        parametri = std::make_unique<ParametriSaldatura>();
    }
    wpsApplicabili.clear();
    wpqrCoprenti.clear();
}

Marca* Giunto::getMarca() const { return lista != nullptr ? lista->getMarca() : nullptr; }

// Fills only the parameters still empty, so values already entered win. With tipo set and
// posizione empty, only posizione is taken from the WPS. Values taken from one WPS therefore
// remain when another is set later, and a null WPS leaves the parameters as they are. The
// technology comes from the first pass alone.
void Giunto::setWps(WPS* w) {
    wpsUsata = w;
    if (w == nullptr) return;
    if (parametri->tecnologia.empty() && !w->passate.empty())
        parametri->tecnologia = w->passate.front()->tecnologia287;
    if (parametri->tipo.empty()) parametri->tipo = w->parametri.tipo;
    if (parametri->posizione.empty()) parametri->posizione = w->parametri.posizione;
}

std::string Giunto::getTestoClasseEsecuzione() const {
    // The leading blank lets the text follow a name directly: class 2 gives " EXC2", and -1 gives
    // nothing.
    return clasEXC == -1 ? std::string() : " EXC" + interoInStringa(clasEXC);
}

std::string Giunto::getNomeCompleto() const { return nomeConMarca(nome, getMarca()); }

std::string Giunto::getAnno() const { return archivio::annoDi(data); }

bool Giunto::haIdValido() const { return haIdValido(getAnno()); }

// The Id must begin with the year: with "2024", both "2024" and "2024-7" pass and "2023-7" does
// not. The size test comes first and refuses anything under four characters. As the other overload
// takes the year from the weld date, a change of date can make an Id invalid.
bool Giunto::haIdValido(const std::string& anno) const { return Id.size() > 3 && Id.compare(0, 4, anno) == 0; }

// Never null: without a WPS, or without its list of qualified welders, an empty list is made at
// the first request and reused. The joint or its WPS owns the result, so callers must not delete
// it.
const ListaDipendenti* Giunto::getSaldatoriDisponibili() const {
    if (wpsUsata != nullptr && wpsUsata->saldatoriQualificati != nullptr)
        return wpsUsata->saldatoriQualificati.get();
    if (nessunSaldatore == nullptr) nessunSaldatore = std::make_unique<ListaDipendenti>(totale, false);
    return nessunSaldatore.get();
}

// A visual control merely requested does not count; it must have a date.
bool Giunto::controlloVisivoEseguito() const {
    for (const auto& c : controlli)
        if (c->tipoControllo == tipoVisivo && c->dataControllo != -1) return true;
    return false;
}

// Dates every control of that type, not just the first. True means that the joint is welded, even
// when it has no control of the type.
bool Giunto::setDataControllo(int tipo, const std::string& testo) {
    if (!saldato) return false;
    const std::time_t quando = stringaInData(testo);
    for (auto& c : controlli)
        if (c->tipoControllo == tipo) c->dataControllo = quando;
    return true;
}

// Id, weld date, welder, execution note and controls are not copied; they stay as they are in the
// target.
void Giunto::copiaDa(const Giunto& sorgente, bool rinomina) {
    nome = rinomina ? nomiDeiGiunti(lista).copia(sorgente.nome) : sorgente.nome;
    richieste = sorgente.richieste;
    luogoSald = sorgente.luogoSald;
    clasEXC = sorgente.clasEXC;
    // Goes before the copy of the parameters below, since it may fill empty ones from the WPS; the
    // source's own values are then applied last.
    setWps(sorgente.wpsUsata);
    // Positions go by their place in the list, so a copied mark's joints
    // join the copied positions.
    const Marca* daMarca = sorgente.getMarca();
    const Marca* aMarca = getMarca();
    if (daMarca != nullptr && aMarca != nullptr) {
        for (int i = 0; i < daMarca->posizioni->dimensione(); ++i) {
            const Posizione* p = daMarca->posizioni->elemento(i);
            // The source's position number i becomes the target's number i, so the target mark
            // must already hold its positions in the same order. A position the source lacks
            // leaves the target's pointer unchanged.
            if (sorgente.posizione1 == p) posizione1 = aMarca->posizioni->elemento(i);
            if (sorgente.posizione2 == p) posizione2 = aMarca->posizioni->elemento(i);
        }
    }
    parametri->copiaDa(*sorgente.parametri);
    // Comes last, so that the search runs on the joint with all its copied data.
    cercaWpsApplicabili();
}

// Updates the children in place, so the node may come from an earlier save. That is why a missing
// WPS or position deletes its element: otherwise the old Id would be read back.
void Giunto::salvaXML(XMLNode nodo) const {
    nodo.updateChildText("Id", Id);
    nodo.updateChildText("data", dataInStringa(data));
    nodo.updateChildText("nome", nome);
    nodo.updateChildText("luogoSald", luogoSald);
    nodo.updateChildText("richieste", richieste);
    nodo.updateChildText("notaEsecuzione", notaEsecuzione);
    // Older name of the class, which caricaXML still accepts; "clasEXC" below takes its place.
    nodo.deleteChildNode("livello");
    nodo.updateChildText("clasEXC", interoInStringa(clasEXC));
    if (wpsUsata != nullptr) {
        nodo.updateChildText("wpsUsata", wpsUsata->getId());
    } else {
        nodo.deleteChildNode("wpsUsata");
    }
    parametri->salvaXML(nodo.getChildNodeOrAdd("parametri"), false, false);
    if (posizione1 != nullptr) {
        nodo.updateChildText("posizione1", posizione1->getId());
    } else {
        nodo.deleteChildNode("posizione1");
    }
    if (posizione2 != nullptr) {
        nodo.updateChildText("posizione2", posizione2->getId());
    } else {
        nodo.deleteChildNode("posizione2");
    }
    nodo.deleteChildNode("id_lotto");
    nodo.updateChildText("codicelotto", codiceLotto);
    // A joint without a welder gets the text "NULL". Reading has no special case for it and looks
    // it up like any other Id.
    nodo.updateChildText("addetto", addetto != nullptr ? addetto->getId() : std::string("NULL"));
    // All old controls go before the current ones are added, or each save would lengthen the list.
    nodo.deleteChildNodes("controlli");
    for (const auto& c : controlli) scriviControllo(*c, nodo.addChild("controlli"));
}

void Giunto::caricaXML(const XMLNode& nodo, ContestoLettura* contesto,
                       NomiOccupati* nomiFratelli) {
    // Used when the caller gives no context: it builds no Id index and searches the lists
    // directly.
    ContestoLettura locale;
    ContestoLettura& c = contesto != nullptr ? *contesto : locale;
    impostaDefault();
    // The fields in the order the file holds them, so that each lookup finds
    // its child at once.
    const FigliXML figli(nodo);
    std::string testo;
    // A context for the counters stops here, leaving Id, name, positions, welder and parameters at
    // their defaults.
    if (c.soloContatori()) {
        leggiPerContatori(figli, c);
        return;
    }
    figli.getChildText("Id", Id);
    if (figli.getChildText("data", testo)) data = c.data(nodo, "data", testo);
    // Must be set before the WPS and the welder are looked up, as both lookups depend on it.
    saldato = data != -1;
    if (!figli.getChildText("nome", nome)) {
        // The caller's set of names spares going through the whole list again for each joint
        // without a name.
        const std::string& prefisso = c.traduci(chiaveNuovoGiunto);
        nome = nomiFratelli != nullptr ? nomiFratelli->nuovo(prefisso)
                                       : nomiDeiGiunti(lista).nuovo(prefisso);
    }
    figli.getChildText("luogoSald", luogoSald);
    figli.getChildText("richieste", richieste);
    figli.getChildText("notaEsecuzione", notaEsecuzione);
    // "livello" is tried only when "clasEXC" is absent; with neither, the class taken from the job
    // by impostaDefault stays.
    if (figli.getChildText("clasEXC", testo) || figli.getChildText("livello", testo))
        clasEXC = stringaInIntero(testo);
    // A welded joint keeps the welder and the WPS it was welded with, even
    // once they were deleted; an unwelded one is free to take others.
    if (figli.getChildText("wpsUsata", testo)) wpsUsata = c.wps(testo, saldato);
    if (figli.hasChild("parametri"))
        parametri->caricaXML(figli.getChildNode("parametri"), false, false);
    // Needs Id and data already read: the older relation file is chosen by year and searched by
    // joint Id.
    leggiPosizioni(figli, c);
    if (!figli.getChildText("codiceLotto", codiceLotto) && figli.getChildText("id_lotto", testo))
        codiceLotto = codiceLottoVecchio(stringaInIntero(testo));
    if (figli.getChildText("addetto", testo)) addetto = c.dipendente(testo, saldato);
    for (const XMLNode& controllo : figli.getChildNodes("controlli"))
        controlli.push_back(leggiControllo(controllo, c));
}

// The weld date, class and WPS, as caricaXML reads them, and of each
// control its type and whether it is dated.
void Giunto::leggiPerContatori(const FigliXML& figli, ContestoLettura& c) {
    // The element itself is needed only so that a bad date can be reported with its place.
    const XMLNode& nodo = figli.getElement();
    std::string testo;
    if (figli.getChildText("data", testo)) data = c.data(nodo, "data", testo);
    saldato = data != -1;
    if (figli.getChildText("clasEXC", testo) || figli.getChildText("livello", testo))
        clasEXC = stringaInIntero(testo);
    // Follows the same rule on deleted records as the full reading; the two must change together,
    // or the counters would differ from the joints as loaded.
    if (figli.getChildText("wpsUsata", testo)) wpsUsata = c.wps(testo, saldato);
    for (const XMLNode& elemento : figli.getChildNodes("controlli")) {
        const FigliXML campi(elemento);
        auto controllo = std::make_unique<Controllo>();
        if (campi.getChildText("tipoControllo", testo)) controllo->tipoControllo = stringaInIntero(testo);
        if (campi.getChildText("dataControllo", testo))
            controllo->dataControllo = c.data(elemento, "dataControllo", testo);
        controllo->eseguito = controllo->dataControllo != -1;
        controlli.push_back(std::move(controllo));
    }
}

void Giunto::leggiPosizioni(const FigliXML& figli, ContestoLettura& contesto) {
    const Marca* marca = getMarca();
    // Without a mark there is no list to resolve the Ids against, so both positions stay null.
    if (marca == nullptr) return;
    const ListaPosizioni& posizioni = *marca->posizioni;
    // While the joint's year folder still holds the old relation file, that
    // file alone names its positions.
    const std::string relazioni = contesto.annoDi(data) + "/ZRelSaldMat.xml";
    if (contesto.esisteInArchivio(relazioni)) {
        const std::vector<std::string> ids =
            archivio::xml()->leggiRelazioni(true, relazioni, "giunto", Id, "posizione");
        // The first Id goes to posizione1 and the second to posizione2; any further ones are
        // ignored. An Id not found leaves its own place null and does not move the other one up.
        for (std::size_t k = 0; k < ids.size() && k < 2; ++k) {
            Posizione* trovata = contesto.posizione(posizioni, ids[k]);
            if (trovata != nullptr) (k == 0 ? posizione1 : posizione2) = trovata;
        }
        return;
    }
    std::string id;
    // In the newer layout the joint's own element names the positions, and they are sought
    // directly in the mark's list.
    if (figli.getChildText("posizione1", id)) posizione1 = posizioni.trovaPerId(id);
    if (figli.getChildText("posizione2", id)) posizione2 = posizioni.trovaPerId(id);
}
