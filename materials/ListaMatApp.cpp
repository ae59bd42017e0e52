/*
 * Keeps the filler materials, live and deleted, and carries the batches of the older global file
 * into them. Loading reads the old batches first, then builds each record through elenco and
 * appends its own copies of those batches. Saving runs the other way: the material files are
 * written, certificates are filed, and only then is the old batch file removed. The list owns the
 * records in both vectors and the batches in lottiVecchi, while each record owns its copies.
 */
#include "materials/ListaMatApp.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/cartelleMateriale.h"

using listaRecord::segnalaNomiRifiutati;

namespace {

DescrizioneLista descrizioneMateriali() {
    DescrizioneLista d;
    d.fileVivi = "MaterialiDApporto.itsl";
    d.radiceVivi = "Materiali";
    d.fileEliminati = "MaterialiDApportoEliminati.itsl";
    d.radiceEliminati = "MaterialiEliminati";
    d.elemento = "materiale";
    d.chiaveSalvata = "matAPP_salvati_CORRETTO";
    d.chiaveErrore = "SALVA_MAT_APP_FALLITO";
    return d;
}

}  // namespace

// totale is set before the body runs, which matters because every MatApp built by carica() reaches
// it through its list pointer.
ListaMatApp::ListaMatApp(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneMateriali(), materiali, materialiEliminati) {
    carica();
}

ListaMatApp::~ListaMatApp() {
    for (MatApp* m : materiali) delete m;
    for (MatApp* m : materialiEliminati) delete m;
    for (Lotto* l : lottiVecchi) delete l;
}

std::string ListaMatApp::percorsoLottiVecchi() const {
    if (totale == nullptr || totale->gestoreCartellaDati == nullptr) return "";
    return totale->gestoreCartellaDati->percorsoCartella + "/Archivio/Lotti.itsl";
}

void ListaMatApp::caricaLottiVecchi() {
    // Materials hold copies, so freeing these leaves their batches intact. Starting from empty
    // keeps a repeated call from doubling the list.
    for (Lotto* l : lottiVecchi) delete l;
    lottiVecchi.clear();
    // A non-empty path also means that totale is not null, so the test below may use it without
    // checking again.
    const std::string percorso = percorsoLottiVecchi();
    // Only read while it exists: a missing file must not be created empty.
    if (percorso.empty() || totale->gestoreFile == nullptr || !totale->gestoreFile->eFile(percorso))
        return;
    const XMLNode radice = listaRecord::caricaArchivio(totale, "Lotti.itsl", "Lotti");
    const int n = radice.nChildNode("lotto");
    for (int i = 0; i < n; ++i) {
        const XMLNode vecchio = radice.getChildNode("lotto", i);
        Lotto* lotto = new Lotto();
        vecchio.getChildText("ddt", lotto->ddt);
        vecchio.getChildText("codice", lotto->codice);
        lottiVecchi.push_back(lotto);
    }
}

void ListaMatApp::carica() {
    // Must come first: the callback below copies from lottiVecchi while the records are being
    // built.
    caricaLottiVecchi();
    elenco.carica([this](const XMLNode& nodo, const std::string& file, bool eliminato) {
        MatApp* m = new MatApp(this);
        std::vector<std::string> rifiutati;
        m->caricaXML(nodo, &rifiutati);
        segnalaNomiRifiutati(totale, file, m->getNome(), rifiutati);
        idNominaCartella(totale, file, m->getNome(), m->getId());
        // Deleted records take the old batches only when they have none.
        if (!eliminato || m->lotti.empty()) {
            // Every live material gets all the old batches, after its own. With three old batches
            // and two live materials, each receives three new Lotto objects with indiceLegacy 0, 1
            // and 2. They are separate objects because each material deletes its own batches.
            for (std::size_t j = 0; j < lottiVecchi.size(); ++j) {
                Lotto* copia = new Lotto();
                copia->codice = lottiVecchi[j]->codice;
                copia->ddt = lottiVecchi[j]->ddt;
                copia->indiceLegacy = static_cast<std::int32_t>(j);
                m->lotti.push_back(copia);
            }
        }
        return m;
    });
    // When numeraSenzaId answers true the list starts out unsaved. The Id goes through setId so
    // that the record's folders follow it.
    salvata = !elenco.numeraSenzaId([](MatApp& m, const std::string& id) { m.setId(id); });
}

bool ListaMatApp::salva() {
    // Certificates are filed only once their names are on disk; when the
    // write failed they keep waiting, as the list stays unsaved.
    const bool scritti = elenco.salva(
        [](const MatApp& m, XMLNode nodo) { m.salvaXML(nodo); },
        [](MatApp& m) { return m.confermaFile(); });
    if (!scritti) return false;
    // The old batches now live in the material files: retire the old file so
    // the next start does not copy them again.
    const std::string vecchio = percorsoLottiVecchi();
    // Here too a non-empty path vouches for totale.
    if (!vecchio.empty() && totale->gestoreFile != nullptr && totale->gestoreFile->eFile(vecchio))
        totale->gestoreFile->eliminaFile(vecchio, false, true);
    avvisaRegistro(totale, TipoRegistro::materialiApporto);
    return true;
}

std::string ListaMatApp::prossimoId() const { return elenco.prossimoId(); }

MatApp* ListaMatApp::getMatApp(int i) const { return elenco.vivo(i); }

MatApp* ListaMatApp::trovaPerId(const std::string& id) const { return elenco.trovaPerId(id); }

MatApp* ListaMatApp::nuovoMatApp() {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    MatApp* m = new MatApp(this);
    m->setId(id);
    materiali.push_back(m);
    return m;
}

MatApp* ListaMatApp::duplicaMatApp(const MatApp* sorgente) {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    MatApp* m = new MatApp(this);
    m->setId(id);
    // copiaDa leaves the Id alone, so the duplicate keeps the new one set just above.
    if (sorgente != nullptr) m->copiaDa(*sorgente);
    materiali.push_back(m);
    return m;
}

// The list takes ownership: the destructor deletes whatever is in the vector, so the record must
// come from new and be added only once.
void ListaMatApp::aggiungi(MatApp* nuovo) { materiali.push_back(nuovo); }

void ListaMatApp::rimuoviIndice(int i) { elenco.spostaInEliminati(i); }

void ListaMatApp::rimuovi(const MatApp* daRimuovere) {
    const int i = elenco.posizioneDi(daRimuovere);
    // A record not found among the live ones gives a negative position and the call does nothing.
    if (i >= 0) rimuoviIndice(i);
}

void ListaMatApp::rimuoviPerId(const std::string& id) {
    const int i = elenco.posizioneDiId(id);
    if (i >= 0) rimuoviIndice(i);
}
