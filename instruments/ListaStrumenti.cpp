/*
 * Keeps the instrument register in step with its XML file: light lines in memory, whole
 * instruments read on demand. A load turns each accepted element into a line holding its Id, name
 * and position in the file, and that position later leads back to the element. Saving and deleting
 * work on the file's tree first and touch the lines only once the file is written, then notify the
 * other parts of the program. New Ids are drawn from the lines, the Ids deleted in this run, the
 * number kept in the file and the folders on disk.
 */
#include "instruments/ListaStrumenti.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "instruments/Strumento.h"
#include "instruments/scadenzeStrumenti.h"
#include "platform/os/Sistema.h"

#include <cstdint>
#include <ctime>
#include <unordered_map>

const char* const ListaStrumenti::file = "ListaStrumenti.xml";

namespace {

const char* const radice = "ListaStrumenti";
const char* const elemento = "strumento";
const char* const attributoUltimoId = "ultimoId";

DescrizioneLista descrizioneStrumenti() {
    DescrizioneLista d;
    d.fileVivi = ListaStrumenti::file;
    d.radiceVivi = radice;
    d.elemento = elemento;
    d.attributoUltimoId = attributoUltimoId;
    return d;
}

}  // namespace

// elenco is handed voci and nessunEliminato, so both must stay declared before it in the class:
// members are built in declaration order. Deleted instruments are remembered only as Ids in
// idEliminati.
ListaStrumenti::ListaStrumenti(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneStrumenti(), voci, nessunEliminato) {}

ListaStrumenti::~ListaStrumenti() { registro::liberaVoci(voci); }

// The new line belongs to the caller. The position is stored as given, so the caller must count
// refused elements too. Rebuilding after a save passes segnala as false, so names already reported
// by the load are not reported again.
VoceRegistro* ListaStrumenti::voceDi(const XMLNode& nodo, int posizione, bool segnala) const {
    const std::string id = registro::idElemento(nodo);
    if (id.empty()) return nullptr;
    std::string nome = "NUOVO_STRUMENTO";
    nodo.getChildText("nome", nome);
    if (!eIdStrumento(id)) {
        // It would name a folder outside the register's own.
        if (segnala) listaRecord::segnalaNomiRifiutati(totale, file, nome, {id});
        return nullptr;
    }
    return new VoceRegistro{id, nome, posizione};
}

void ListaStrumenti::caricaXML() {
    registro::liberaVoci(voci);
    idEliminati.clear();
    // Read and cleared at once, so that only the first load reaches the staging folders at the
    // end.
    const bool avvio = primoCaricamento;
    primoCaricamento = false;
    const std::time_t adesso = std::time(nullptr);
    const std::int64_t periodo = totale != nullptr ? periodoEmergenze(*totale) : 0;
    std::vector<std::string> idLetti;
    std::vector<std::vector<std::string>> verbaliLetti;
    // Built once for the whole load, so that finding an operator does not search the employee
    // lists again for every record.
    const IndiceOperatori operatori(totale);
    // One record serves every element: made once, with the folders of a new
    // instrument, and brought back to that state before each element, as a
    // fresh one would be, without looking at those folders again.
    std::unique_ptr<Strumento> strumentoLetto;
    CartelleRecord cartelleNuovo;
    std::vector<CartelleRecord> cartelleLette;
    int posizione = 0;
    elenco.carica([&](const XMLNode& nodo, const std::string&, bool) -> VoceRegistro* {
        // The position advances even when the element is refused: if the second of three has a bad
        // Id, the two lines carry 0 and 2, their true places in the file.
        VoceRegistro* voce = voceDi(nodo, posizione++, true);
        if (voce == nullptr) return nullptr;
        if (!strumentoLetto) {
            strumentoLetto = std::make_unique<Strumento>(this);
            cartelleNuovo = strumentoLetto->cartelle;
        } else {
            strumentoLetto->impostaDefault();
            strumentoLetto->cartelle = cartelleNuovo;
        }
        Strumento& strumento = *strumentoLetto;
        std::vector<std::string> rifiutati;
        strumento.caricaXML(nodo, &rifiutati, &operatori);
        listaRecord::segnalaNomiRifiutati(totale, file, voce->nome, rifiutati);
        if (totale != nullptr)
            for (std::string& riga : righeScadenze(strumento, adesso, periodo))
                totale->emergenze.push_back(std::move(riga));
        // These three lists run in parallel, one entry per accepted element;
        // sistemaDocumentiInAttesa pairs Ids with reports by index.
        idLetti.push_back(voce->Id);
        verbaliLetti.push_back(strumento.verbali());
        cartelleLette.push_back(strumento.cartelle);
        return voce;
    });
    // A later load stops here and leaves the staging folders as they are.
    if (!avvio) return;
    // One look at every staging folder read, side by side.
    std::vector<std::string> cartelleTmp;
    cartelleTmp.reserve(cartelleLette.size());
    for (const CartelleRecord& c : cartelleLette) cartelleTmp.push_back(c.cartellaTmp());
    sistemaDocumentiInAttesa(idLetti, verbaliLetti, cartelleTmp, statiAttesa(cartelleTmp));
}

// Every line is made anew from the tree, so pointers to old lines are no longer valid, and an
// instrument never saved loses its line because it has no element. Skipped elements still count in
// the positions.
void ListaStrumenti::ricostruisciVoci(const XMLNode& radiceFile) {
    registro::liberaVoci(voci);
    const int n = radiceFile.nChildNode(elemento);
    for (int i = 0; i < n; ++i)
        if (VoceRegistro* voce = voceDi(radiceFile.getChildNode(elemento, i), i, false))
            voci.push_back(voce);
}

// An empty result means the folder cannot be told; altriNumeri and sistemaDocumentiInAttesa then
// leave the disk alone.
std::string ListaStrumenti::cartellaStrumenti() const {
    if (totale == nullptr || totale->gestoreCartellaZuvidiVA == nullptr) return "";
    return totale->gestoreCartellaZuvidiVA->percorsoCartella + "/Strumenti";
}

// Each instrument folder's waiting room at once, so that two elements of one
// Id (a file edited by hand) both keep their reports.
void ListaStrumenti::sistemaDocumentiInAttesa(
    const std::vector<std::string>& idLetti,
    const std::vector<std::vector<std::string>>& verbaliLetti,
    const std::vector<std::string>& cartelleTmpLette,
    const std::vector<Attesa>& atteseLette) {
    // A path that is not empty also proves that totale is set, which the next test relies on.
    const std::string radiceCartelle = cartellaStrumenti();
    if (radiceCartelle.empty() || totale->gestoreFile == nullptr) return;
    // The reports each Id names, its elements in file order.
    std::unordered_map<std::string, std::vector<std::string>> nominatiPerId;
    // Merges the reports of elements sharing an Id: if two elements with Id 7 name a.pdf and
    // b.pdf, folder 7 is settled once with both names. Taken one by one, the first pass would set
    // aside the other's file.
    for (std::size_t k = 0; k < idLetti.size(); ++k) {
        std::vector<std::string>& nominati = nominatiPerId[idLetti[k]];
        nominati.insert(nominati.end(), verbaliLetti[k].begin(), verbaliLetti[k].end());
    }
    const std::vector<std::string> nessuno;
    std::vector<std::string> cartelle;
    totale->gestoreFile->elencaCartelle(cartelle, radiceCartelle);
    // Most waiting rooms are empty: what the reading found in those of the
    // instruments read stands, the others are looked at all at once.
    std::unordered_map<std::string, Attesa> viste;
    // The path text is the key, so it must match the folder path plus "/tmp/" built below; a path
    // spelled differently is just looked at again.
    for (std::size_t i = 0; i < cartelleTmpLette.size() && i < atteseLette.size(); ++i)
        viste.emplace(cartelleTmpLette[i], atteseLette[i]);
    std::vector<std::string> daGuardare;
    for (const std::string& percorso : cartelle)
        if (viste.count(percorso + "/tmp/") == 0) daGuardare.push_back(percorso + "/tmp/");
    const std::vector<Attesa> altre = statiAttesa(daGuardare);
    for (std::size_t i = 0; i < daGuardare.size(); ++i) viste.emplace(daGuardare[i], altre[i]);
    // Goes through the folders on disk, not the lines, so the folder of an instrument no longer
    // listed is settled too; it has no named reports, and its waiting files are only set aside.
    for (const std::string& percorso : cartelle) {
        const std::string cartella = percorso + "/";
        const std::string cartellaTmp = cartella + "tmp/";
        if (viste[cartellaTmp] != Attesa::daVedere) continue;
        const auto trovati = nominatiPerId.find(nomeNudo(percorso));
        const std::vector<std::string>& nominati =
            trovati != nominatiPerId.end() ? trovati->second : nessuno;
        if (!haAllegatiInAttesa(cartellaTmp, nominati)) continue;
        // Recovery must come first, since the next call sets aside what is still waiting.
        if (!nominati.empty()) recuperaAllegatiSalvati(totale, cartella, cartellaTmp, nominati);
        scartaAllegati(totale, cartellaTmp);
    }
}

std::string ListaStrumenti::getNomeStrumento(int i) const {
    const VoceRegistro* v = elenco.vivo(i);
    return v != nullptr ? v->nome : "";
}

std::string ListaStrumenti::getIdStrumento(int i) const {
    const VoceRegistro* v = elenco.vivo(i);
    return v != nullptr ? v->Id : "";
}

int ListaStrumenti::trovaId(const std::string& id) const { return elenco.posizioneDiId(id); }

int ListaStrumenti::trovaNome(const std::string& nome) const {
    for (std::size_t i = 0; i < voci.size(); ++i)
        if (voci[i]->nome == nome) return static_cast<int>(i);
    return -1;
}

XMLNode ListaStrumenti::alberoPerLettura() {
    if (totale == nullptr || totale->gestoreXML == nullptr) return XMLNode();
    // Taken before the file is read: a change made while it is read shows
    // as a file that differs at the next read.
    const std::string percorso = totale->gestoreXML->percorsoCompleto(true, file);
    os::Identita identita;
    const bool conIdentita = os::identita(percorso, identita);
    const long long dimensione = os::dimensioneFile(percorso);
    const long long modifica = os::dataModificaNs(percorso);
    // If the identity, size or time cannot be had, the tree is returned but not kept, because a
    // later call could not tell whether the file had changed.
    const bool noto = conIdentita && dimensione >= 0 && modifica >= 0;
    // All four values must match: a file replaced by another of the same size and time still
    // differs in device or inode. An empty tree is never reused.
    if (noto && !alberoLetto.isEmpty() && identita.dispositivo == dispositivoLetto &&
        identita.inode == inodeLetto && dimensione == dimensioneLetta && modifica == modificaLetta)
        return alberoLetto;
    XMLNode letto = listaRecord::caricaArchivio(totale, file, radice);
    alberoLetto = noto ? letto : XMLNode();
    dispositivoLetto = identita.dispositivo;
    inodeLetto = identita.inode;
    dimensioneLetta = dimensione;
    modificaLetta = modifica;
    return letto;
}

std::unique_ptr<Strumento> ListaStrumenti::caricaStrumento(int i) {
    const VoceRegistro* voce = elenco.vivo(i);
    // A negative position marks a line added by nuovoStrumento and not yet written, so there is no
    // element to read.
    if (voce == nullptr || voce->elemento < 0) return nullptr;
    const XMLNode nodo = registro::elementoDellaVoce(alberoPerLettura(), elemento, *voce);
    if (nodo.isEmpty()) return nullptr;
    auto strumento = std::make_unique<Strumento>(this);
    std::vector<std::string> rifiutati;
    strumento->caricaXML(nodo, &rifiutati);
    listaRecord::segnalaNomiRifiutati(totale, file, strumento->getNome(), rifiutati);
    return strumento;
}

std::vector<std::string> ListaStrumenti::altriNumeri() const {
    std::vector<std::string> numeri = idEliminati;
    const std::string radiceCartelle = cartellaStrumenti();
    if (radiceCartelle.empty() || totale->gestoreFile == nullptr) return numeri;
    // A folder keeps the reports of an instrument that may be gone.
    std::vector<std::string> cartelle;
    totale->gestoreFile->elencaCartelle(cartelle, radiceCartelle);
    for (const std::string& percorso : cartelle) {
        const std::string nome = nomeNudo(percorso);
        // Folders whose name is not a valid Id carry no number and are left out.
        if (eIdStrumento(nome)) numeri.push_back(nome);
    }
    return numeri;
}

std::string ListaStrumenti::prossimoId() const {
    return elenco.prossimoId(altriNumeri(), cartellaStrumenti());
}

std::unique_ptr<Strumento> ListaStrumenti::nuovoStrumento() {
    std::string id;
    if (!elenco.nuovoId(id, altriNumeri(), cartellaStrumenti())) return nullptr;
    auto strumento = std::make_unique<Strumento>(this);
    strumento->setId(id);
    // The line makes the Id count for the next instrument at once, though nothing is written; -1
    // says that it has no element yet.
    voci.push_back(new VoceRegistro{id, strumento->getNome(), -1});
    return strumento;
}

bool ListaStrumenti::salvaStrumento(const Strumento& strumento) {
    // Only such an Id names the instrument's folder and finds its element.
    if (!eIdStrumento(strumento.getId())) return false;
    XMLNode radiceFile = registro::radiceDaScrivere(totale, file, radice);
    const std::vector<int> posizioni =
        registro::posizioniConId(radiceFile, elemento, strumento.getId());
    if (posizioni.empty()) strumento.salvaXML(radiceFile.addChild(elemento));
    // With no match this loop does nothing; with duplicates every copy gets the same content, so
    // it does not matter which one is read later.
    for (int p : posizioni) strumento.salvaXML(radiceFile.getChildNode(elemento, p));
    std::vector<std::string> dati = idEliminati;
    // The instrument's own Id is added because it may have no line in the list, and the kept
    // maximum must still cover it.
    dati.push_back(strumento.getId());
    radiceFile.updateAttribute(attributoUltimoId, elenco.numeri(dati).massimo());
    if (!listaRecord::salvaArchivio(totale, file, radiceFile)) return false;
    // The tree just written is the file: the lines come from it.
    ricostruisciVoci(radiceFile);
    avvisaRegistro(totale, TipoRegistro::strumenti);
    return true;
}

bool ListaStrumenti::eliminaStrumento(int i) {
    VoceRegistro* voce = elenco.vivo(i);
    if (voce == nullptr) return false;
    // Found by Id, not by position: only the deleted instrument's own
    // element may leave the file.
    XMLNode radiceFile = listaRecord::caricaArchivio(totale, file, radice);
    const std::vector<int> posizioni = registro::posizioniConId(radiceFile, elemento, voce->Id);
    if (!posizioni.empty()) {
        // Deleted from the last to the first, since each removal shifts the elements after it:
        // with positions 1 and 3, removing 1 first would leave the other at 2.
        for (auto p = posizioni.rbegin(); p != posizioni.rend(); ++p)
            radiceFile.getChildNode(elemento, *p).deleteNodeContent();
        // Counted while the line is still there.
        radiceFile.updateAttribute(attributoUltimoId, elenco.numeri(idEliminati).massimo());
        if (!listaRecord::salvaArchivio(totale, file, radiceFile)) return false;
    }
    // The Id is copied before the line that holds it is freed. It goes on counting for new Ids,
    // even when the instrument was never written.
    idEliminati.push_back(voce->Id);
    delete voce;
    voci.erase(voci.begin() + i);
    // The remaining lines must follow the shortened file, or caricaStrumento would look in the
    // wrong place: with elements 1 and 3 gone, the one at 4 is now at 2.
    registro::scalaPosizioni(voci, posizioni);
    avvisaRegistro(totale, TipoRegistro::strumenti);
    return true;
}

bool ListaStrumenti::scrittoInArchivio(const std::string& id) const {
    const VoceRegistro* voce = elenco.vivo(elenco.posizioneDiId(id));
    return voce != nullptr && voce->elemento >= 0;
}

bool ListaStrumenti::eliminaStrumentoId(const std::string& id) {
    const int i = elenco.posizioneDiId(id);
    return i >= 0 && eliminaStrumento(i);
}
