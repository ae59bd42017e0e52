#include "materials/ListaMatBase.h"

#include "core/classTotale.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "materials/listeMateriale.h"
#include "welding/ParametriSaldatura.h"

using namespace magazzino;

namespace {

const char* const fileVivi = "MaterialiBase.itsl";
const char* const fileEliminati = "MaterialiBaseEliminati.itsl";

bool stessoMateriale(const ParametriSaldatura& a, const ParametriSaldatura& b) {
    // Exact on purpose: a position names the stock it was cut from.
    return a.tipoMateriale1 == b.tipoMateriale1 &&
           a.spessore1[ParametriSaldatura::MIN] == b.spessore1[ParametriSaldatura::MIN] &&
           a.diametro1[ParametriSaldatura::MIN] == b.diametro1[ParametriSaldatura::MIN] &&
           a.forma1 == b.forma1;
}

bool haScorta(const MatBase& m) {
    if (m.lotti.empty()) return true;
    for (const Lotto* lotto : m.lotti)
        if (!lotto->esaurito) return true;
    return false;
}

}  // namespace

ListaMatBase::ListaMatBase(classTotale* totale) : totale(totale) { carica(); }

ListaMatBase::~ListaMatBase() {
    for (MatBase* m : materiali) delete m;
    for (MatBase* m : materialiEliminati) delete m;
}

void ListaMatBase::carica() {
    materiali.clear();
    materialiEliminati.clear();
    const struct {
        const char* file;
        const char* radice;
        std::vector<MatBase*>* destinazione;
    } files[] = {{fileVivi, "MaterialiBase", &materiali},
                 {fileEliminati, "MaterialiBaseEliminati", &materialiEliminati}};
    for (const auto& f : files) {
        const XMLNode radice = caricaArchivio(totale, f.file, f.radice);
        const int n = radice.nChildNode("materiale");
        for (int i = 0; i < n; ++i) {
            MatBase* m = new MatBase(this);
            std::vector<std::string> rifiutati;
            m->caricaXML(radice.getChildNode("materiale", i), &rifiutati);
            segnalaNomiRifiutati(totale, f.file, m->getNome(), rifiutati);
            f.destinazione->push_back(m);
        }
    }
    salvata = true;
}

bool ListaMatBase::salva() {
    const struct {
        const char* file;
        const char* radice;
        const std::vector<MatBase*>* origine;
    } files[] = {{fileVivi, "MaterialiBase", &materiali},
                 {fileEliminati, "MaterialiBaseEliminati", &materialiEliminati}};
    std::vector<std::string> nonScritti;
    for (const auto& f : files) {
        XMLNode radice = XMLNode::createXMLTopNode(f.radice);
        for (const MatBase* m : *f.origine) m->salvaXML(radice.addChild("materiale"));
        if (!salvaArchivio(totale, f.file, radice)) {
            nonScritti.push_back(f.file);
            continue;
        }
        // Certificates are filed only once their names are on disk.
        for (MatBase* m : *f.origine) m->confermaFile();
    }
    return esitoSalvataggio(totale, nonScritti, "matBase_salvati_CORRETTO",
                            "SALVA_MAT_BASE_FALLITO");
}

std::string ListaMatBase::prossimoId() const { return prossimoIdDi(materiali, materialiEliminati); }

MatBase* ListaMatBase::getMatBase(int i) const {
    if (i < 0 || i >= getNumero()) return nullptr;
    return materiali[static_cast<std::size_t>(i)];
}

MatBase* ListaMatBase::trovaPerId(const std::string& id) const { return trovaIdIn(materiali, id); }

MatBase* ListaMatBase::nuovoMatBase() {
    MatBase* m = new MatBase(this);
    m->setId(prossimoId());
    materiali.push_back(m);
    return m;
}

MatBase* ListaMatBase::duplicaMatBase(const MatBase* sorgente) {
    MatBase* m = new MatBase(this);
    m->setId(prossimoId());
    if (sorgente != nullptr) m->copiaDa(*sorgente);
    materiali.push_back(m);
    return m;
}

void ListaMatBase::aggiungi(MatBase* nuovo) { materiali.push_back(nuovo); }

void ListaMatBase::rimuoviIndice(int i) { spostaInEliminati(materiali, materialiEliminati, i); }

void ListaMatBase::rimuovi(const MatBase* daRimuovere) {
    const int i = posizioneDi(materiali, daRimuovere);
    if (i >= 0) rimuoviIndice(i);
}

void ListaMatBase::rimuoviPerId(const std::string& id) {
    const int i = posizioneDiId(materiali, id);
    if (i >= 0) rimuoviIndice(i);
}

std::vector<MatBase*> ListaMatBase::trovaCompatibiliDisponibili(
    const std::vector<const ParametriSaldatura*>& intervalli) const {
    std::vector<MatBase*> risultato;
    for (MatBase* m : materiali) {
        bool adatto = true;
        for (const ParametriSaldatura* p : intervalli)
            if (p == nullptr || !stessoMateriale(*m->parametri, *p)) adatto = false;
        if (adatto && haScorta(*m)) risultato.push_back(m);
    }
    return risultato;
}
