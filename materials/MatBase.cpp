/*
 * Keeps one base-material record in step with its XML element and its certificate files. A new
 * record starts with defaults and the folders of the fixed key; loading takes the stored Id, and
 * with it the record's own folders, before it reads the batches and sorts the staged files. Saving
 * writes the element alone, so confermaFile has to follow once the file is on disk. The record
 * owns its batches and its welding range and frees both.
 */
#include "materials/MatBase.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/cartelleMateriale.h"
#include "welding/ParametriSaldatura.h"

using namespace magazzino;
using listaRecord::traduci;

namespace {

const char* const tipoCartella = "MaterialiBase";
const char* const chiaveFissa = "NuovoMatBase";

}  // namespace

MatBase::MatBase(ListaMatBase* lista) : lista(lista) {
    // The defaults empty the Id, and the folders are computed from the Id, so this order must
    // stay.
    impostaDefault();
    impostaCartelle();
}

MatBase::~MatBase() {
    for (Lotto* lotto : lotti) delete lotto;
    delete parametri;
}

classTotale* MatBase::totale() const { return lista != nullptr ? lista->totale : nullptr; }

void MatBase::impostaDefault() {
    nome = traduci(totale(), "NUOVO_MATERIALE_BASE");
    Id.clear();
    fornitoreId.clear();
    lotti.clear();
    delete parametri;
    // Copying, saving and loading use the range without a null check, so a record must have one
    // from its construction on.
    parametri = new ParametriSaldatura();
    id_MB_mediatore.clear();
}

void MatBase::setId(const std::string& valore) {
    Id = valore;
    impostaCartelle();
}

void MatBase::copiaDa(const MatBase& altro) {
    nome = altro.nome + "_duplicato";
    // Copies the values into this record's own range; sharing the pointer would make both
    // destructors free the same object.
    parametri->copiaDa(*altro.parametri);
    fornitoreId = altro.fornitoreId;
    id_MB_mediatore = altro.id_MB_mediatore;
}

void MatBase::salvaXML(XMLNode materiale) const {
    materiale.updateChildText("Id", Id);
    materiale.updateChildText("nome", nome);
    materiale.updateChildText("fornitoreId", fornitoreId);
    // caricaXML prefers this older child when it is there, so one left behind would override the
    // id_MB_mediatore written next.
    materiale.deleteChildNode("baseMateriale");
    materiale.updateChildText("id_MB_mediatore", id_MB_mediatore);
    parametri->salvaXML(materiale.getChildNodeOrAdd("parametri"), true, false);
    scriviLotti(materiale, lotti);
}

void MatBase::caricaXML(const XMLNode& materiale, std::vector<std::string>* rifiutati) {
    std::string testo;
    // Kept as the file holds it, whatever it holds (idNominaCartella).
    if (materiale.getChildText("Id", testo)) setId(testo);
    materiale.getChildText("nome", nome);
    materiale.getChildText("fornitoreId", fornitoreId);
    // The older form named the material by its index in the first catalogue.
    if (materiale.getChildText("baseMateriale", testo))
        id_MB_mediatore = "MB1_" + numeroPiuUno(testo);
    else
        materiale.getChildText("id_MB_mediatore", id_MB_mediatore);
    const XMLNode intervallo = materiale.getChildNode("parametri");
    // An element without "parametri" leaves the range as it was before the load.
    if (!intervallo.isEmpty()) parametri->caricaXML(intervallo, true, false);
    for (Lotto* lotto : lotti) delete lotto;
    lotti.clear();
    leggiLotti(materiale, lotti, rifiutati);
    // A saved certificate still waiting was not moved at its save: it is
    // filed now. What remains was attached in a session never saved.
    recuperaAllegatiSalvati(totale(), cartella(), cartellaTmp(), nomiCertificati(lotti));
    scartaAllegati(totale(), cartellaTmp());
}

std::vector<Lotto*> MatBase::getLottiDisponibili() const { return lottiDisponibili(lotti); }

void MatBase::impostaCartelle() {
    cartelle = cartelleAllegati(totale(), tipoCartella, Id, chiaveFissa);
}

bool MatBase::esisteFile(const std::string& nome) const {
    return esisteAllegato(cartella(), cartellaTmp(), nome);
}

std::string MatBase::percorsoFile(const std::string& nome) const {
    return percorsoAllegato(totale(), cartella(), cartellaTmp(), nome);
}

std::vector<std::string> MatBase::confermaFile() {
    // One list of names serves both steps: it picks the staged files to keep and tells the second
    // step which certificates the batches still name.
    const std::vector<std::string> nominati = nomiCertificati(lotti);
    std::vector<std::string> nonArchiviati = confermaAllegati(totale(), cartella(), cartellaTmp(), nominati);
    // The certificates taken off go only with a save that stands.
    if (nonArchiviati.empty()) scartaAllegatiTolti(totale(), cartella(), certificatiTolti, nominati);
    return nonArchiviati;
}
