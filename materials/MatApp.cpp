/*
 * Holds one filler material together with its batches and the folders of its certificates. The
 * folders depend on the Id, so they are worked out again whenever setId runs. Reading converts
 * older records, then settles the files still waiting in the staging folder; after a save,
 * confermaFile moves the newly named ones into the item folder. The batches are owned through
 * plain pointers and deleted with the record.
 */
#include "materials/MatApp.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/cartelleMateriale.h"
#include "materials/gestoreAnagrafiche.h"

using namespace magazzino;
using listaRecord::traduci;

namespace {

const char* const tipoCartella = "MaterialiDApporto";
const char* const chiaveFissa = "NuovoMatDApp";

}  // namespace

// The defaults come first because they clear the Id from which the folders are then computed.
MatApp::MatApp(ListaMatApp* lista) : lista(lista) {
    impostaDefault();
    impostaCartelle();
}

MatApp::~MatApp() {
    for (Lotto* lotto : lotti) delete lotto;
}

classTotale* MatApp::totale() const { return lista != nullptr ? lista->totale : nullptr; }

void MatApp::impostaDefault() {
    nome = traduci(totale(), "NUOVO_MATERIALE_D_APPORTO");
    Id.clear();
    fornitoreId.clear();
    fabbricante.clear();
    diametro = 0.0f;
    lotti.clear();
    id_MA_mediatore.clear();
}

void MatApp::setId(const std::string& valore) {
    Id = valore;
    impostaCartelle();
}

// The batches are left out on purpose of ownership: sharing the pointers would make both records
// delete them.
void MatApp::copiaDa(const MatApp& altro) {
    nome = altro.nome + "_duplicato";
    id_MA_mediatore = altro.id_MA_mediatore;
    diametro = altro.diametro;
    fornitoreId = altro.fornitoreId;
    fabbricante = altro.fabbricante;
}

void MatApp::salvaXML(XMLNode materiale) const {
    materiale.updateChildText("Id", Id);
    materiale.updateChildText("nome", nome);
    // A leftover "tipo" would be converted again at the next reading and could give a catalogue
    // entry to a record that has none.
    materiale.deleteChildNode("tipo");
    materiale.updateChildText("id_MA_mediatore", id_MA_mediatore);
    materiale.deleteChildNode("fornitore");
    materiale.updateChildText("fornitoreId", fornitoreId);
    materiale.updateChildText("fabbricante", fabbricante);
    materiale.updateChildText("diametro", realeInStringa(diametro));
    scriviLotti(materiale, lotti);
}

void MatApp::caricaXML(const XMLNode& materiale, std::vector<std::string>* rifiutati) {
    // The Id is read before anything else because the certificate steps at the end work in the
    // folders that setId computes.
    std::string testo;
    // Kept as the file holds it, whatever it holds (idNominaCartella).
    if (materiale.getChildText("Id", testo)) setId(testo);
    materiale.getChildText("nome", nome);

    // Files of the older form name the kind in "tipo", by index or by filler
    // name. Only such files are converted: a record saved with no catalogue
    // entry has no "tipo" and must stay without one.
    const XMLNode tipo = materiale.getChildNode("tipo");
    if (!tipo.isEmpty()) {
        const std::string vecchio = tipo.getText();
        if (eIntero(vecchio)) {
            // An index needs no catalogue: the identifier is built directly from the number. A
            // filler name has to be looked up instead.
            id_MA_mediatore = "MA1_" + numeroPiuUno(vecchio);
        } else {
            classTotale* t = totale();
            if (t != nullptr && t->gestoreAnagrafiche != nullptr &&
                t->gestoreAnagrafiche->anagraficaMatApp != nullptr) {
                const AnagraficaMatApp& catalogo = *t->gestoreAnagrafiche->anagraficaMatApp;
                const int i = catalogo.indiceDiNomeFilo(vecchio);
                // A name the catalogue does not know gives a negative index, and id_MA_mediatore
                // stays as it was.
                if (i >= 0) id_MA_mediatore = catalogo.getId(i);
            }
        }
    }
    // Read after the conversion, so an identifier stored in the file replaces one derived from
    // "tipo".
    materiale.getChildText("id_MA_mediatore", id_MA_mediatore);
    materiale.getChildText("fabbricante", fabbricante);
    if (materiale.getChildText("diametro", testo)) diametro = stringaInReale(testo);
    if (!materiale.getChildText("fornitore", fornitoreId))
        materiale.getChildText("fornitoreId", fornitoreId);
    // The batches must be in place before the next step, which uses their certificate names to
    // tell saved files from abandoned ones.
    leggiLotti(materiale, lotti, rifiutati);
    // A saved certificate still waiting was not moved at its save: it is
    // filed now. What remains was attached in a session never saved.
    recuperaAllegatiSalvati(totale(), cartella(), cartellaTmp(), nomiCertificati(lotti));
    // Has to follow the recovery: discarding first would take the saved certificates that are
    // still waiting.
    scartaAllegati(totale(), cartellaTmp());
}

std::vector<Lotto*> MatApp::getLottiDisponibili() const { return lottiDisponibili(lotti); }

void MatApp::impostaCartelle() {
    // Uses the current Id, so assigning the Id field directly would leave the folders pointing to
    // the previous key.
    cartelle = cartelleAllegati(totale(), tipoCartella, Id, chiaveFissa);
}

bool MatApp::esisteFile(const std::string& nome) const {
    return esisteAllegato(cartella(), cartellaTmp(), nome);
}

std::string MatApp::percorsoFile(const std::string& nome) const {
    return percorsoAllegato(totale(), cartella(), cartellaTmp(), nome);
}

std::vector<std::string> MatApp::confermaFile() {
    const std::vector<std::string> nominati = nomiCertificati(lotti);
    // If one staged file out of three cannot be filed, its name comes back here and the
    // certificates taken off are left untouched.
    std::vector<std::string> nonArchiviati = confermaAllegati(totale(), cartella(), cartellaTmp(), nominati);
    // The certificates taken off go only with a save that stands.
    if (nonArchiviati.empty()) scartaAllegatiTolti(totale(), cartella(), certificatiTolti, nominati);
    return nonArchiviati;
}
