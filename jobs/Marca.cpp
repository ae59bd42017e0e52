/*
 * Builds, names, duplicates, reads and writes one mark together with the positions and joints it
 * owns. Both constructors go through impostaDefault, so the two lists exist before anything uses
 * them; a new mark then takes a free name, while one made for reading waits for caricaXML to fill
 * it. The name changes through setNome, which keeps the mark's list informed. Positions are
 * handled before joints, in a copy as in a full read, because joints refer to positions. The Id
 * decides which files belong to the mark, so it must be settled before the two lists are read.
 */
#include "jobs/Marca.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "jobs/Commessa.h"
#include "jobs/ContestoLettura.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"

namespace {

const char* const chiaveNuovaMarca = "NUOVA_MARCA_";
// The key is the Italian sentence itself; 0x92 is the typographic
// apostrophe of Windows-1252.
const char* const chiaveCondizioni =
    "Non sussistono condizioni particolari all\x92utilizzo del prodotto.";

// The index is the treatment type stored in the files: changing the order would rename the
// treatments of marks already saved.
const char* const chiaviTrattamento[] = {"TRAT_TERM", "TRAT_sabb", "TRAT_zinc", "TRAT_vern",
                                         "TRAT_MECC"};

Trattamento leggiTrattamento(const XMLNode& nodo, ContestoLettura& contesto) {
    Trattamento t;
    // A missing attribute becomes -1, so that it is not taken for type 0, which is a real
    // treatment; indiceCert below follows the same rule, since 0 is a valid index.
    t.tipo = nodo.isAttributeSet("tipo") ? stringaInIntero(nodo.getAttribute("tipo")) : -1;
    t.data = contesto.data(nodo, "data", nodo.getAttribute("data"));
    t.esito = nodo.getAttribute("esito");
    t.indiceCert =
        nodo.isAttributeSet("indiceCert") ? stringaInIntero(nodo.getAttribute("indiceCert")) : -1;
    t.id_fornitore = nodo.getAttribute("id_fornitore");
    return t;
}

}  // namespace

std::string nomeTrattamento(int tipo) {
    // The bounds match the five entries of chiaviTrattamento. The -1 of a treatment read without a
    // type gives an empty name instead of an access before the table.
    if (tipo < 0 || tipo > 4) return "";
    return archivio::traduci(chiaviTrattamento[tipo]);
}

Marca::Marca(ListaMarche* listaMarche) : listaMarche(listaMarche) { inizializza(); }

Marca::Marca(ListaMarche* listaMarche, DaFile) : listaMarche(listaMarche) { impostaDefault(); }

Marca::~Marca() = default;

void Marca::inizializza() {
    impostaDefault();
    const std::string prefisso = archivio::traduci(chiaveNuovaMarca);
    // Without a list there are no sibling names to avoid, so the name is chosen against an empty
    // set.
    setNome(listaMarche != nullptr ? listaMarche->nomeNuovo(prefisso) : NomiOccupati().nuovo(prefisso));
}

void Marca::setNome(const std::string& valore) {
    if (valore == nome) return;
    // The comparison above also covers a valore that refers to nome itself, so this move cannot
    // empty the text about to be assigned. The old name is kept because the list is told of the
    // change only after it, and needs both names.
    const std::string vecchio = std::move(nome);
    nome = valore;
    if (listaMarche != nullptr) listaMarche->nomeCambiato(*this, vecchio);
}

// Replaces both list objects, so pointers to the earlier lists do not survive a reset.
// cartellaOrigine, fileIllegibili and fileMancanti are left as they are: caricaXML resets the mark
// first and still needs the folder name afterwards.
void Marca::impostaDefault() {
    setNome("");
    grado = 0;
    Id.clear();
    specificheComponente.clear();
    condizioniUtilizzo = archivio::traduci(chiaveCondizioni);
    posizioni = std::make_unique<ListaPosizioni>(this);
    giunti = std::make_unique<ListaGiunti>(this);
    trattamenti.clear();
}

std::string Marca::getAnnoCommessa() const {
    if (listaMarche != nullptr && listaMarche->getCommessa() != nullptr)
        return listaMarche->getCommessa()->getAnno();
    return archivio::annoCorrente();
}

std::string nomeConMarca(const std::string& nome, const Marca* marca) {
    std::string completo;
    accodaSuUnaRiga(completo, nome);
    if (marca == nullptr) return completo;
    completo += '_';
    accodaSuUnaRiga(completo, marca->nome);
    return completo;
}

bool eIdMarca(const std::string& id) {
    if (id.empty()) return false;
    std::vector<std::string> parti;
    // Exactly two parts are refused: "2015_3" fails, while "12" passes when it is also a plain
    // name.
    dividiStringa(id, parti, "_", true);
    // The mark's Id names its folder: one that cannot is numbered anew.
    return parti.size() != 2 && eNomeSemplice(id);
}

bool Marca::haIdValido() const { return eIdMarca(Id); }

std::string Marca::getCartellaRelativa() const {
    // The path is only as good as the Id: with an empty one it ends in "/" and names the folder of
    // all the marks.
    const std::string marche = listaMarche != nullptr ? listaMarche->getCartellaRelativa() : "";
    return marche + "/" + Id;
}

// Adds to the lists without emptying them, so it expects a mark that has just been made.
void Marca::copiaDa(const Marca& sorgente) {
    setNome(listaMarche != nullptr ? listaMarche->nomeCopia(sorgente.nome) : NomiOccupati().copia(sorgente.nome));
    condizioniUtilizzo = sorgente.condizioniUtilizzo;
    specificheComponente = sorgente.specificheComponente;
    grado = sorgente.grado;
    // Each treatment keeps its indiceCert, an index into the job's own list, which is why the
    // source must belong to the same job.
    trattamenti = sorgente.trattamenti;
    for (int i = 0; i < sorgente.posizioni->dimensione(); ++i) {
        auto copia = std::make_unique<Posizione>(posizioni.get());
        // With false the position keeps its source's name: names need to differ only within a
        // mark, and this one starts empty.
        copia->copiaDa(*sorgente.posizioni->elemento(i), false);
        posizioni->aggiungi(copia.release());
    }
    // After the positions: each joint finds the copied positions by index.
    for (unsigned i = 0; i < sorgente.giunti->dimensione(); ++i) {
        auto copia = std::make_unique<Giunto>(giunti.get());
        copia->copiaDa(*sorgente.giunti->elemento(static_cast<int>(i)), false);
        giunti->aggiungi(copia.release());
    }
}

void Marca::svuota() {
    while (posizioni->dimensione() > 0) posizioni->rimuoviIndice(0);
    while (giunti->dimensione() > 0) giunti->rimuoviIndice(0);
}

void Marca::salvaXML(XMLNode nodo) const {
    nodo.updateChildText("Id", Id);
    nodo.updateChildText("nome", nome);
    nodo.updateChildText("condizioniUtilizzo", condizioniUtilizzo);
    nodo.updateChildText("specificheComponente", specificheComponente);
    nodo.updateChildText("grado", interoInStringa(grado));
    // Treatments are repeated elements that are added, not updated in place; without this removal
    // a second save into the same element would double them.
    nodo.deleteChildNodes("trattamento");
    for (const Trattamento& t : trattamenti) {
        XMLNode elemento = nodo.addChild("trattamento");
        elemento.addAttribute("tipo", interoInStringa(t.tipo));
        elemento.addAttribute("data", dataInStringa(t.data));
        elemento.addAttribute("esito", t.esito);
        elemento.addAttribute("indiceCert", interoInStringa(t.indiceCert));
        elemento.addAttribute("id_fornitore", t.id_fornitore);
    }
}

void Marca::caricaXML(const XMLNode& nodo, ContestoLettura* contesto,
                      NomiOccupati* nomiFratelli) {
    ContestoLettura locale;
    // A mark read by itself gets a context that lasts for this call, so the code below never has
    // to test for null.
    ContestoLettura& c = contesto != nullptr ? *contesto : locale;
    impostaDefault();
    const FigliXML figli(nodo);
    figli.getChildText("Id", Id);
    std::string letto;
    if (figli.getChildText("nome", letto)) {
        setNome(letto);
    } else if (!c.soloContatori()) {
        const std::string prefisso = archivio::traduci(chiaveNuovaMarca);
        // The caller's set of names comes first, then the mark's list, and an empty set serves a
        // mark that has neither.
        setNome(nomiFratelli != nullptr ? nomiFratelli->nuovo(prefisso)
                                        : listaMarche != nullptr ? listaMarche->nomeNuovo(prefisso)
                                                                 : NomiOccupati().nuovo(prefisso));
    }
    figli.getChildText("condizioniUtilizzo", condizioniUtilizzo);
    figli.getChildText("specificheComponente", specificheComponente);
    std::string testo;
    if (figli.getChildText("grado", testo)) grado = stringaInIntero(testo);
    for (const XMLNode& trattamento : figli.getChildNodes("trattamento"))
        trattamenti.push_back(leggiTrattamento(trattamento, c));
    // The folder name wins over the Id written in the file. This must come before the lists are
    // read, because the relation files are searched by Id.
    if (!cartellaOrigine.empty()) Id = cartellaOrigine;

    // The old layout kept a whole year in one file per kind, with relation
    // files naming each mark's records; while they are there, they hold the
    // mark's positions and joints.
    const std::string relazioniPosizioni = getAnnoCommessa() + "/ZRelCompMat.xml";
    // The relation file is looked for in the year of the mark's job, or in the current year when
    // there is no job.
    if (c.soloContatori()) {
        // The counters count joints alone; a mark whose positions' file is
        // gone is left out all the same.
        if (!c.esisteInArchivio(relazioniPosizioni)) posizioni->verificaPresenza();
    } else if (c.esisteInArchivio(relazioniPosizioni)) {
        posizioni->caricaXMLVecchio(archivio::xml()->leggiRelazioni(
            true, relazioniPosizioni, "marca", Id, "posizione"));
    } else {
        posizioni->caricaXML();
    }
    // Positions and joints are tested separately, so one kind may come from the yearly files and
    // the other from the mark's folder.
    const std::string relazioniGiunti = getAnnoCommessa() + "/ZRelCompSald.xml";
    if (c.esisteInArchivio(relazioniGiunti)) {
        giunti->caricaXMLVecchio(
            archivio::xml()->leggiRelazioni(true, relazioniGiunti, "marca", Id, "giunto"), &c);
    } else {
        giunti->caricaXML(&c);
    }
}

std::vector<std::unique_ptr<ListaGiunti>> Marca::giuntiPerWpsEClasse() const {
    GruppiPerWpsEClasse gruppi;
    gruppi.aggiungi(*giunti);
    return gruppi.risultato();
}
