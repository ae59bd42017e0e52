/*
 * Holds one job in memory and moves it to and from its XML element, with its marks and
 * requirements review as owned objects. The constructor and caricaXML both start from inizializza,
 * which sets the defaults and builds an empty mark list and review, and end with impostaCartelle,
 * which turns the Id into folder names. The Id and the start date steer the paths: getAnno picks
 * the year, and eIdCommessa decides whether the Id may be used in a path. Counts and the execution
 * class reach joints and positions through two small visitors over the marks. svuotaTmp clears
 * staged documents afterwards, going by the document names that caricaXML has read.
 */
#include "jobs/Commessa.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/serviziArchivio.h"

#include <algorithm>

namespace {

const char* const cartellaNuovaCommessa = "NuovaCommessa";
// The largest mark number the job ever gave, an attribute of the job file's
// root that older readers ignore.
const char* const attributoUltimaMarca = "ultimaMarca";

// Looks at the first four characters and leaves the rest to the caller: "2014_3" passes, "201"
// fails on its length before any character is read.
bool quattroCifre(const std::string& testo) {
    if (testo.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (testo[i] < '0' || testo[i] > '9') return false;
    return true;
}

// Also the last index of the names in getNomeTipoDocumento, and the type given to a document whose
// own type is not known.
const int tipoAltroDocumento = 3;

// Each joint of every mark of the job.
template <typename Azione>
void perOgniGiunto(const ListaMarche& marche, Azione azione) {
    for (unsigned m = 0; m < marche.dimensione(); ++m) {
        // The const covers the mark, not the joints its list points to: setUso1090 changes them
        // through this same visitor.
        const Marca* marca = marche.elemento(static_cast<int>(m));
        for (unsigned g = 0; g < marca->giunti->dimensione(); ++g)
            azione(*marca->giunti->elemento(static_cast<int>(g)));
    }
}

template <typename Azione>
void perOgniPosizione(const ListaMarche& marche, Azione azione) {
    for (unsigned m = 0; m < marche.dimensione(); ++m) {
        const Marca* marca = marche.elemento(static_cast<int>(m));
        for (int p = 0; p < marca->posizioni->dimensione(); ++p) azione(*marca->posizioni->elemento(p));
    }
}

// The first text of the first child of that name, when it has one.
void leggiTesto(const XMLNode& nodo, const char* nome, std::string& campo) {
    nodo.getChildText(nome, campo);
}

using listaRecord::leggiData;

// The texts of every child of that name that has one, in file order.
std::vector<std::string> leggiElenco(const XMLNode& nodo, const char* nome) {
    // A child without text is skipped, so the result can be shorter than the number of children.
    std::vector<std::string> elenco;
    const int n = nodo.nChildNode(nome);
    for (int i = 0; i < n; ++i) {
        const std::string testo = nodo.getChildNode(nome, i).getText();
        if (!testo.empty()) elenco.push_back(testo);
    }
    return elenco;
}

void scriviElenco(XMLNode nodo, const char* nome, const std::vector<std::string>& elenco) {
    // The old children go first; without this each save would add the whole list once more.
    nodo.deleteChildNodes(nome);
    for (const std::string& voce : elenco) nodo.addChild(nome).addText(voce);
}

std::string testoData(std::time_t data) { return dataInStringa(data, false, true); }

}  // namespace

std::string annoDaIdCommessa(const std::string& id) {
    // Six characters are the shortest Id: four digits, the underscore and one digit. The size test
    // comes first so that id[4] exists. "2014_3" goes on to the digit loop, while "2014_" stops
    // here.
    if (id.size() < 6 || !quattroCifre(id) || id[4] != '_' || !eNomeSemplice(id)) return "";
    for (std::size_t i = 5; i < id.size(); ++i)
        if (id[i] < '0' || id[i] > '9') return "";
    return id.substr(0, 4);
}

bool eIdCommessa(const std::string& id) { return !annoDaIdCommessa(id).empty(); }

// The order matters: inizializza empties the Id and the folders, and impostaCartelle then names
// them from that empty Id, which gives the folders of a new job.
Commessa::Commessa(ListaCommessa* listaCommesse) : listaCommesse(listaCommesse) {
    inizializza();
    impostaCartelle();
}

// Defined here and not in the header, where ListaMarche and CommessaRiesame are only declared: the
// unique_ptr members need the complete types to delete them.
Commessa::~Commessa() = default;

// Pointers into the previous marks or review are dangling after this call, since both objects are
// replaced. daFileAnnuale keeps its value, so what was set before caricaXML still holds when
// leggiMarche reads it.
void Commessa::inizializza() {
    dataInizio = -1;
    dataFinePrevista = -1;
    dataFineEffettiva = -1;
    committente.clear();
    luogo.clear();
    note.clear();
    Id.clear();
    nome = "COMMESSA";
    uso1090 = true;
    penali.clear();
    clasEXC = 2;
    statoCommessa = 0;
    cartelle = CartelleRecord();
    tipiDocumento.clear();
    documentiScansionati.clear();
    certificatiTrattamenti.clear();
    certificatiColata.clear();
    verbaliCND.clear();
    percorsoRegGS.clear();
    percorsoRegPos.clear();
    percorsoRegCND.clear();
    marche = std::make_unique<ListaMarche>(this);
    riesame = std::make_unique<CommessaRiesame>(this);
    salvata = true;
}

void Commessa::impostaCartelle() {
    // Without a report folder manager, cartelle stays as it was, which after inizializza means the
    // empty default.
    if (totale == nullptr || totale->gestoreCartellaReportCommesse == nullptr) return;
    // The Id names a folder: one read from a damaged file must not lead
    // outside the report folder, nor into another job's.
    const std::string nomeCartella = eIdCommessa(Id) ? Id : std::string(cartellaNuovaCommessa);
    // Made when a first file goes in: a job read or made in memory leaves
    // the report folder as it found it.
    cartelle = CartelleRecord(totale, &classTotale::gestoreCartellaReportCommesse, nomeCartella);
}

std::string Commessa::getAnno() const {
    // The start date outranks the Id, -1 meaning no date. Id "2014_3" with a start date in 2015
    // gives "2015", so haIdValido turns false; without a date the same job gives "2014".
    if (dataInizio != -1) return archivio::annoDi(dataInizio);
    const std::string anno = annoDaIdCommessa(Id);
    return anno.empty() ? archivio::annoCorrente() : anno;
}

std::string Commessa::getCartellaRelativa() const { return getAnno() + "/" + Id; }

// The form is tested first, so the comparison always has four digits to work on. For a job without
// a start date getAnno takes the year from this same Id, and the second test holds by itself.
bool Commessa::haIdValido() const { return eIdCommessa(Id) && Id.compare(0, 4, getAnno()) == 0; }

// Overwrites whatever class the job and its joints had, even when the value does not change.
// Reading a file sets the field directly, so the class found there is not replaced.
void Commessa::setUso1090(bool valore) {
    uso1090 = valore;
    clasEXC = valore ? 2 : -1;
    perOgniGiunto(*marche, [this](Giunto& g) { g.setClasseEsecuzione(clasEXC); });
}

std::string Commessa::getTestoClasseEsecuzione() const {
    return clasEXC == -1 ? std::string() : " EXC" + interoInStringa(clasEXC);
}

std::string Commessa::getNomeTipoDocumento(int tipo) const {
    static const char* const nomi[] = {"Offerta", "Progetto/sp. di componente",
                                       "Riesame dei requisiti", "Altro documento"};
    // The bound must follow the array: a type added to nomi needs tipoAltroDocumento, or this
    // test, adjusted with it.
    if (tipo < 0 || tipo > tipoAltroDocumento) return "";
    return archivio::traduci(nomi[tipo]);
}

bool Commessa::riesameCompleto() const { return riesame->completo(); }

int Commessa::numeroMarche() const { return static_cast<int>(marche->dimensione()); }

int Commessa::numeroPosizioni() const {
    int n = 0;
    perOgniPosizione(*marche, [&n](const Posizione&) { ++n; });
    return n;
}

int Commessa::numeroGiunti() const {
    int n = 0;
    perOgniGiunto(*marche, [&n](const Giunto&) { ++n; });
    return n;
}

int Commessa::numeroGiuntiNonSaldati() const {
    int n = 0;
    perOgniGiunto(*marche, [&n](const Giunto& g) { n += g.saldato ? 0 : 1; });
    return n;
}

int Commessa::numeroGiuntiSenzaVT() const {
    int n = 0;
    perOgniGiunto(*marche, [&n](const Giunto& g) { n += g.controlloVisivoEseguito() ? 0 : 1; });
    return n;
}

int Commessa::numeroPosizioniSenzaCertColata() const {
    int n = 0;
    // An index of -1 means that the position refers to no entry of certificatiColata.
    perOgniPosizione(*marche, [&n](const Posizione& p) { n += p.getIndiceCertColata() == -1 ? 1 : 0; });
    return n;
}

// Takes the first mark until none is left, because every removal shifts the ones behind it; a
// rising index would skip every other mark.
void Commessa::rimuoviMarche() {
    while (marche->dimensione() > 0) marche->rimuoviIndice(0);
}

bool Commessa::eliminaCartella(std::string& inDisparte) {
    // Cleared before the early return, so the caller never takes a folder name left from an
    // earlier call for one set aside now.
    inDisparte.clear();
    if (!eIdCommessa(Id) || archivio::file() == nullptr || archivio::cartella().empty()) return true;
    return BackupCommessa::mettiDaParteCommessa(Id, inDisparte);
}

void Commessa::salvaXML(XMLNode commessa) const {
    const std::string ultimaMarca = marche->ultimoNumeroDato();
    // When there is no number to give, an attribute already on the element keeps its value.
    if (!ultimaMarca.empty()) commessa.updateAttribute(attributoUltimaMarca, ultimaMarca);
    commessa.updateChildText("Id", Id);
    commessa.updateChildText("nome", nome);
    // The presence of the element is the value, so it is removed first: a job no longer under EN
    // 1090 must lose it, and one that still is must not gain a second.
    commessa.deleteChildNode("uso1090");
    if (uso1090) commessa.addChild("uso1090");
    commessa.updateChildText("committente", committente);
    commessa.updateChildText("dataInizio", testoData(dataInizio));
    // caricaXML prefers this older element to dataFinePrevista; left in place, it would bring the
    // old date back at the next reading.
    commessa.deleteChildNode("dataFine");
    commessa.updateChildText("dataFinePrevista", testoData(dataFinePrevista));
    commessa.updateChildText("dataFineEffettiva", testoData(dataFineEffettiva));
    commessa.updateChildText("luogo", luogo);
    commessa.updateChildText("note", note);
    commessa.updateChildText("statoCommessa", interoInStringa(statoCommessa));
    commessa.deleteChildNode("clasSis");
    commessa.updateChildText("clasEXC", interoInStringa(clasEXC));
    commessa.updateChildText("penali", penali);
    commessa.updateChildText("percorsoRegGS", percorsoRegGS);
    commessa.updateChildText("percorsoRegPos", percorsoRegPos);
    commessa.updateChildText("percorsoRegCND", percorsoRegCND);

    commessa.deleteChildNodes("documentiScansionati");
    for (std::size_t i = 0; i < documentiScansionati.size(); ++i) {
        XMLNode documento = commessa.addChild("documentiScansionati");
        // A name without a matching type is written as 3: with three names and two types, the
        // third document gets that value.
        const int tipo = i < tipiDocumento.size() ? tipiDocumento[i] : tipoAltroDocumento;
        documento.addAttribute("tipo", interoInStringa(tipo));
        documento.addText(documentiScansionati[i]);
    }
    scriviElenco(commessa, "certificatiTrattamenti", certificatiTrattamenti);
    scriviElenco(commessa, "certificatiColata", certificatiColata);
    scriviElenco(commessa, "verbaliCND", verbaliCND);

    commessa.deleteChildNodes("Riesame");
    riesame->salvaXML(commessa.addChild("Riesame"));
}

void Commessa::caricaXML(const XMLNode& commessa, ContestoLettura* contesto) {
    // Resets everything first, so an element absent from the file leaves a default and not a value
    // of the job read before.
    inizializza();
    leggiTesto(commessa, "Id", Id);
    leggiTesto(commessa, "nome", nome);
    leggiTesto(commessa, "committente", committente);
    leggiTesto(commessa, "luogo", luogo);
    leggiTesto(commessa, "note", note);
    leggiTesto(commessa, "penali", penali);
    leggiTesto(commessa, "percorsoRegGS", percorsoRegGS);
    leggiTesto(commessa, "percorsoRegPos", percorsoRegPos);
    leggiTesto(commessa, "percorsoRegCND", percorsoRegCND);
    // Present or not: an older file without the element was not made under
    // EN 1090, whatever a new job's default.
    uso1090 = !commessa.getChildNode("uso1090").isEmpty();
    leggiData(commessa, "dataInizio", dataInizio);
    // The older name of the planned end date wins where both are present.
    std::string testo;
    if (commessa.getChildText("dataFine", testo)) dataFinePrevista = dataDaFile(commessa, "dataFine", testo);
    else leggiData(commessa, "dataFinePrevista", dataFinePrevista);
    leggiData(commessa, "dataFineEffettiva", dataFineEffettiva);

    if (commessa.getChildText("clasEXC", testo)) clasEXC = stringaInIntero(testo);
    else if (uso1090 && commessa.getChildText("clasSis", testo)) clasEXC = stringaInIntero(testo);

    if (commessa.getChildText("statoCommessa", testo)) {
        statoCommessa = stringaInIntero(testo);
    } else {
        // A file without a state counts as already in the recording phase, not as 0 like a new
        // job, and the user is warned because the value was assumed.
        statoCommessa = 1;
        if (totale != nullptr && totale->gestoreMessaggi != nullptr)
            totale->gestoreMessaggi->aggiungiMessaggio(archivio::traduci("NUOVO_DATO_COMM_STATO"),
                                                       archivio::traduci("ATTENZIONE"),
                                                       gestoreMessaggi::AVVISO);
    }

    const int nDocumenti = commessa.nChildNode("documentiScansionati");
    for (int i = 0; i < nDocumenti; ++i) {
        const XMLNode documento = commessa.getChildNode("documentiScansionati", i);
        const std::string nomeFile = documento.getText();
        // Skips the name and its type together, so documentiScansionati and tipiDocumento stay the
        // same length and an index fits both.
        if (nomeFile.empty()) continue;
        documentiScansionati.push_back(nomeFile);
        tipiDocumento.push_back(documento.isAttributeSet("tipo")
                                    ? stringaInIntero(documento.getAttribute("tipo"))
                                    : tipoAltroDocumento);
    }
    certificatiTrattamenti = leggiElenco(commessa, "certificatiTrattamenti");
    certificatiColata = leggiElenco(commessa, "certificatiColata");
    verbaliCND = leggiElenco(commessa, "verbaliCND");

    const XMLNode nodoRiesame = commessa.getChildNode("Riesame");
    if (!nodoRiesame.isEmpty()) riesame->caricaXML(nodoRiesame);

    marche->ricordaNumeroDato(commessa.getAttribute(attributoUltimaMarca), commessa.file());
    // Has to follow the reading of Id and dataInizio, from which the year and the marks folder are
    // worked out. The folders below need the Id too.
    leggiMarche(contesto);
    impostaCartelle();
}

// The year comes from the start date just read. An archive of the older
// layout keeps the marks of all jobs of a year in yearly files, linked to
// their job by the relation file of the year. A job that has a marks folder
// of its own reads it, whatever yearly files an unfinished conversion left;
// one read from a yearly file never reads a folder, which is not its own.
void Commessa::leggiMarche(ContestoLettura* contesto) {
    gestoreFile* gf = archivio::file();
    gestoreXML* xml = archivio::xml();
    if (gf == nullptr || xml == nullptr || archivio::cartella().empty()) return;
    // For a job of 2014 this is "2014/ZRelComComp.xml", relative to the archive folder.
    const std::string relazioni = getAnno() + "/ZRelComComp.xml";
    const bool vecchie = gf->eFile(archivio::percorso(relazioni));
    const bool proprie =
        !daFileAnnuale && eIdCommessa(Id) && gf->eCartella(archivio::percorso(getCartellaRelativa() + "/Marche"));
    // With daFileAnnuale set, proprie is false, so the yearly files are used if the relation file
    // exists; if it does not, no marks are read at all.
    if (vecchie && !proprie)
        marche->caricaXMLVecchio(xml->leggiRelazioni(true, relazioni, "commessa", Id, "marca"), contesto);
    else if (!daFileAnnuale)
        marche->caricaXML(contesto);
}

// Names are compared exactly, case included, against the four lists and the three registers.
bool Commessa::nominaDocumento(const std::string& nomeFile) const {
    const auto nomina = [&nomeFile](const std::vector<std::string>& elenco) {
        return std::find(elenco.begin(), elenco.end(), nomeFile) != elenco.end();
    };
    return nomina(documentiScansionati) || nomina(certificatiTrattamenti) ||
           nomina(certificatiColata) || nomina(verbaliCND) || nomeFile == percorsoRegGS ||
           nomeFile == percorsoRegPos || nomeFile == percorsoRegCND;
}

void Commessa::svuotaTmp() {
    gestoreFile* gf = archivio::file();
    const std::string report = cartellaReport();
    const std::string tmp = cartellaTmp();
    // Stops before any deletion when there is no staging folder to work in.
    if (gf == nullptr || tmp.empty()) return;
    // A job never saved owns nothing yet: whatever an abandoned new job left
    // in the provisional folder must not reach this one.
    const bool maiSalvata = !eIdCommessa(Id);
    // A saved job offers just its tmp folder, so documents already filed are not touched; for one
    // never saved, the whole provisional report folder is cleared, tmp included.
    const std::vector<std::string> files = fileSotto(maiSalvata ? report : tmp);
    for (const std::string& file : files) {
        const std::string nomeFile = nomeNudo(file);
        // True for a file lying immediately in tmp: "tmp/a.pdf" matches, "tmp/x/a.pdf" does not,
        // and is deleted even if the job names "a.pdf".
        const bool direttoInTmp = file == tmp + nomeFile;
        if (!maiSalvata && direttoInTmp && nominaDocumento(nomeFile) &&
            !gf->eFile(report + nomeFile)) {
            // The staged file goes once its copy has succeeded. After a failed copy it stays in
            // tmp, and the next run can try again, because the continue skips the deletion below.
            if (gf->copiaFile(file, report + nomeFile, false, true))
                gf->eliminaFile(file, true, true);
            continue;
        }
        gf->eliminaFile(file, true, true);
    }
    // The tmp folder goes first: it lies inside the report folder, which could not be empty while
    // tmp is there.
    togliCartellaVuota(totale, tmp);
    // A job never saved stages its documents in a folder of its own, which
    // keeps nothing else.
    if (maiSalvata) togliCartellaVuota(totale, report);
}
