#include "materials/ListaMatApp.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/cartelleMateriale.h"
#include "materials/listeMateriale.h"

using namespace magazzino;

namespace {

const char* const fileVivi = "MaterialiDApporto.itsl";
const char* const fileEliminati = "MaterialiDApportoEliminati.itsl";

}  // namespace

ListaMatApp::ListaMatApp(classTotale* totale) : totale(totale) { carica(); }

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
    for (Lotto* l : lottiVecchi) delete l;
    lottiVecchi.clear();
    const std::string percorso = percorsoLottiVecchi();
    // Only read while it exists: a missing file must not be created empty.
    if (percorso.empty() || totale->gestoreFile == nullptr || !totale->gestoreFile->eFile(percorso))
        return;
    const XMLNode radice = caricaArchivio(totale, "Lotti.itsl", "Lotti");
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
    caricaLottiVecchi();
    materiali.clear();
    materialiEliminati.clear();
    const struct {
        const char* file;
        const char* radice;
        std::vector<MatApp*>* destinazione;
        bool soloSenzaLotti;  // deleted records take the old batches only when they have none
    } files[] = {{fileVivi, "Materiali", &materiali, false},
                 {fileEliminati, "MaterialiEliminati", &materialiEliminati, true}};
    for (const auto& f : files) {
        const XMLNode radice = caricaArchivio(totale, f.file, f.radice);
        const int n = radice.nChildNode("materiale");
        for (int i = 0; i < n; ++i) {
            MatApp* m = new MatApp(this);
            std::vector<std::string> rifiutati;
            m->caricaXML(radice.getChildNode("materiale", i), &rifiutati);
            segnalaNomiRifiutati(totale, f.file, m->getNome(), rifiutati);
            if (!f.soloSenzaLotti || m->lotti.empty()) {
                for (std::size_t j = 0; j < lottiVecchi.size(); ++j) {
                    Lotto* copia = new Lotto();
                    copia->codice = lottiVecchi[j]->codice;
                    copia->ddt = lottiVecchi[j]->ddt;
                    copia->indiceLegacy = static_cast<std::int32_t>(j);
                    m->lotti.push_back(copia);
                }
            }
            f.destinazione->push_back(m);
        }
    }
    salvata = true;
}

bool ListaMatApp::salva() {
    const struct {
        const char* file;
        const char* radice;
        const std::vector<MatApp*>* origine;
    } files[] = {{fileVivi, "Materiali", &materiali},
                 {fileEliminati, "MaterialiEliminati", &materialiEliminati}};
    std::vector<std::string> nonScritti;
    for (const auto& f : files) {
        XMLNode radice = XMLNode::createXMLTopNode(f.radice);
        for (const MatApp* m : *f.origine) m->salvaXML(radice.addChild("materiale"));
        if (!salvaArchivio(totale, f.file, radice)) {
            nonScritti.push_back(f.file);
            continue;
        }
        // Certificates are filed only once their names are on disk; when the
        // write failed they keep waiting, as the list stays unsaved.
        for (MatApp* m : *f.origine) m->confermaFile();
    }
    if (!esitoSalvataggio(totale, nonScritti, "matAPP_salvati_CORRETTO", "SALVA_MAT_APP_FALLITO"))
        return false;
    // The old batches now live in the material files: retire the old file so
    // the next start does not copy them again.
    const std::string vecchio = percorsoLottiVecchi();
    if (!vecchio.empty() && totale->gestoreFile != nullptr && totale->gestoreFile->eFile(vecchio))
        totale->gestoreFile->eliminaFile(vecchio, false, true);
    return true;
}

std::string ListaMatApp::prossimoId() const { return prossimoIdDi(materiali, materialiEliminati); }

MatApp* ListaMatApp::getMatApp(int i) const {
    if (i < 0 || i >= getNumero()) return nullptr;
    return materiali[static_cast<std::size_t>(i)];
}

MatApp* ListaMatApp::trovaPerId(const std::string& id) const { return trovaIdIn(materiali, id); }

MatApp* ListaMatApp::nuovoMatApp() {
    MatApp* m = new MatApp(this);
    m->setId(prossimoId());
    materiali.push_back(m);
    return m;
}

MatApp* ListaMatApp::duplicaMatApp(const MatApp* sorgente) {
    MatApp* m = new MatApp(this);
    m->setId(prossimoId());
    if (sorgente != nullptr) m->copiaDa(*sorgente);
    materiali.push_back(m);
    return m;
}

void ListaMatApp::aggiungi(MatApp* nuovo) { materiali.push_back(nuovo); }

void ListaMatApp::rimuoviIndice(int i) { spostaInEliminati(materiali, materialiEliminati, i); }

void ListaMatApp::rimuovi(const MatApp* daRimuovere) {
    const int i = posizioneDi(materiali, daRimuovere);
    if (i >= 0) rimuoviIndice(i);
}

void ListaMatApp::rimuoviPerId(const std::string& id) {
    const int i = posizioneDiId(materiali, id);
    if (i >= 0) rimuoviIndice(i);
}
