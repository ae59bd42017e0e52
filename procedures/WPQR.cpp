/*
 * Keeps one WPQR record in memory and moves it to and from its XML element, together with the
 * attachment folders that belong to it. The folders derive from Id, so the code that sets Id runs
 * impostaCartella right after it, before an attachment is looked up or filed. Reading rebuilds the
 * passes and derives their heat input afresh, while writing brings an element up to date in place.
 * A duplicate owns its welding range but shares the pass objects with its source.
 */
#include "procedures/WPQR.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/cartelleAllegati.h"
#include "procedures/Passata.h"
#include "welding/ParametriSaldatura.h"

namespace {

// Handed to cartelleAllegati as the folder name for a record whose Id is still empty.
const char* const nomeSenzaId = "NuovaWPQR";

// Returns a shared pointer because duplica puts the same pass object into another record.
std::shared_ptr<Passata> leggiPassata(const XMLNode& nodo) {
    auto passata = std::make_shared<Passata>();
    nodo.getChildText("nome", passata->nome);
    nodo.getChildText("tecnologia287", passata->tecnologia287);
    nodo.getChildText("tipo", passata->tipo);
    nodo.getChildText("id_matApp", passata->id_matApp);
    nodo.getChildText("id_gas", passata->id_gas);
    nodo.getChildText("tipoCorrente", passata->tipoCorrente);
    nodo.getChildText("amperRange", passata->amperRange);
    nodo.getChildText("voltRange", passata->voltRange);
    nodo.getChildText("speedRange", passata->speedRange);
    // Must stay after the reads above, since it works from the process, current, voltage and speed
    // texts. With 150 A, 20 V and 300 mm/min the result is k * 20 * 150 * 60 / (1000 * 300), that
    // is 0.6 * k kJ/mm.
    passata->aggiornaAppTermico();
    return passata;
}

// The heat input is left out on purpose of the format: leggiPassata derives it again from the
// texts written here.
void scriviPassata(XMLNode nodo, const Passata& passata) {
    nodo.updateChildText("nome", passata.nome);
    nodo.updateChildText("tecnologia287", passata.tecnologia287);
    nodo.updateChildText("tipo", passata.tipo);
    nodo.updateChildText("id_matApp", passata.id_matApp);
    nodo.updateChildText("id_gas", passata.id_gas);
    nodo.updateChildText("tipoCorrente", passata.tipoCorrente);
    nodo.updateChildText("amperRange", passata.amperRange);
    nodo.updateChildText("voltRange", passata.voltRange);
    nodo.updateChildText("speedRange", passata.speedRange);
}

}  // namespace

// The order matters: impostaDefault empties both Id and cartelle, and impostaCartella then builds
// the folders from that empty Id.
WPQR::WPQR(ListaWpqr* lista) : lista(lista) {
    impostaDefault();
    impostaCartella();
}

// A pass shared with duplicates goes with the last WPQR that holds it.
WPQR::~WPQR() = default;

void WPQR::impostaDefault() {
    nome = "NUOVA WPQR";
    // Gives the record its own range object, which duplica, salvaXML and caricaXML use without a
    // null test. Calling this again frees the former object, so a pointer kept to it would dangle.
    parametri = std::make_unique<ParametriSaldatura>();
    perTuttePosizioni = false;
    id_MB_mediatore_1.clear();
    id_MB_mediatore_2.clear();
    portataGas.clear();
    preparazioni.clear();
    diametroUgello.clear();
    cordone.clear();
    stickOut.clear();
    preriscaldo.clear();
    interpass.clear();
    file.clear();
    singolaMultipla.clear();
    passate.clear();
    Id.clear();
    dataRilascio = -1;
    cartelle = CartelleRecord();
}

void WPQR::impostaCartella() {
    // An identifier that is no plain name gives no folder at all.
    cartelle = cartelleAllegati(totale, "WPQR", Id, nomeSenzaId);
}

// The test comes before the assignment, so a refused value leaves Id and folders agreeing with
// each other.
bool WPQR::setId(const std::string& valore) {
    if (!eNomeSemplice(valore)) return false;
    Id = valore;
    impostaCartella();
    return true;
}

bool WPQR::esisteFile(const std::string& nomeFile) const {
    return esisteAllegato(cartella(), cartellaTmp(), nomeFile);
}

// The certificate and the drawing are the two attachments the record names, so both names go along
// with the folders.
std::vector<std::string> WPQR::salvaFile() {
    return confermaAllegati(totale, cartella(), cartellaTmp(), {file, disegno});
}

void WPQR::duplica(const WPQR& sorgente) {
    nome = sorgente.nome + "_duplicato";
    // Copies into the duplicate's own range object, so later edits of one range do not reach the
    // other.
    parametri->copiaDa(*sorgente.parametri);
    perTuttePosizioni = sorgente.perTuttePosizioni;
    id_MB_mediatore_1 = sorgente.id_MB_mediatore_1;
    id_MB_mediatore_2 = sorgente.id_MB_mediatore_2;
    portataGas = sorgente.portataGas;
    preparazioni = sorgente.preparazioni;
    diametroUgello = sorgente.diametroUgello;
    cordone = sorgente.cordone;
    stickOut = sorgente.stickOut;
    preriscaldo = sorgente.preriscaldo;
    interpass = sorgente.interpass;
    singolaMultipla = sorgente.singolaMultipla;
    // Copies pointers, not passes, and appends them, so the target should hold no passes yet.
    // Replacing a pointer in one record leaves the other record's pass as it was.
    passate.insert(passate.end(), sorgente.passate.begin(), sorgente.passate.end());
}

void WPQR::salvaXML(XMLNode elemento) const {
    elemento.updateChildText("Id", Id);
    elemento.updateChildText("nome", nome);
    elemento.updateChildText("dataRilascio", dataInStringa(dataRilascio, false, true));
    elemento.updateChildText("file", file);
    elemento.updateChildText("disegno", disegno);
    parametri->salvaXML(elemento.getChildNodeOrAdd("parametri"), true, true);
    // The flag is stored as the presence of an empty child. An old child is removed first, or a
    // flag since switched off would be read back as true.
    elemento.deleteChildNodes("perTuttePosizioni");
    if (perTuttePosizioni) elemento.addChild("perTuttePosizioni");
    elemento.updateChildText("id_MB_mediatore_1", id_MB_mediatore_1);
    elemento.updateChildText("id_MB_mediatore_2", id_MB_mediatore_2);
    elemento.updateChildText("preparazioni", preparazioni);
    elemento.updateChildText("portataGas", portataGas);
    elemento.updateChildText("diametroUgello", diametroUgello);
    elemento.updateChildText("cordone", cordone);
    elemento.updateChildText("stickOut", stickOut);
    elemento.updateChildText("preriscaldo", preriscaldo);
    elemento.updateChildText("interpass", interpass);
    elemento.updateChildText("modoTrasfer", modoTrasfer);
    elemento.updateChildText("singolaMultipla", singolaMultipla);
    // The passes already in the element go before the current ones are added; otherwise each save
    // would append the whole set again.
    elemento.deleteChildNodes("passata");
    for (const auto& passata : passate) scriviPassata(elemento.addChild("passata"), *passata);
}

void WPQR::caricaXML(const XMLNode& elemento) {
    std::string testo;
    // Kept as the file holds it, whatever it holds (idNominaCartella): the
    // WPSs find it by it, and the next save writes it back unchanged.
    elemento.getChildText("Id", Id);
    // Needed because Id was filled directly and not through setId, which would have refused a name
    // unfit for a folder.
    impostaCartella();

    elemento.getChildText("nome", nome);
    dataRilascio = leggiDataDaFile(elemento, "dataRilascio", dataRilascio);
    elemento.getChildText("file", file);
    elemento.getChildText("disegno", disegno);
    const XMLNode nodoParametri = elemento.getChildNode("parametri");
    if (!nodoParametri.isEmpty()) parametri->caricaXML(nodoParametri, true, true);
    // Only presence counts, and absence leaves the flag alone: the false comes from the defaults
    // of a new record.
    if (!elemento.getChildNode("perTuttePosizioni").isEmpty()) perTuttePosizioni = true;
    elemento.getChildText("id_MB_mediatore_1", id_MB_mediatore_1);
    elemento.getChildText("id_MB_mediatore_2", id_MB_mediatore_2);
    elemento.getChildText("preparazioni", preparazioni);
    elemento.getChildText("portataGas", portataGas);
    elemento.getChildText("diametroUgello", diametroUgello);
    elemento.getChildText("cordone", cordone);
    elemento.getChildText("stickOut", stickOut);
    elemento.getChildText("preriscaldo", preriscaldo);
    elemento.getChildText("interpass", interpass);
    elemento.getChildText("modoTrasfer", modoTrasfer);
    elemento.getChildText("singolaMultipla", singolaMultipla);
    const int numero = elemento.nChildNode("passata");
    // Appends in file order, so reading twice into the same record would double its passes.
    for (int i = 0; i < numero; ++i) passate.push_back(leggiPassata(elemento.getChildNode("passata", i)));
}
