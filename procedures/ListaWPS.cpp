#include "procedures/ListaWPS.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "files/cartelleAllegati.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFili.h"
#include "core/utilitaNumeri.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"
#include "procedures/IndiceCopertura.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPS.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <exception>
#include <thread>
#include <unordered_map>

namespace {

const char* const fileVivi = "WPS.xml";
const char* const fileEliminate = "WPSEliminate.xml";
const char* const fileStorico = "storicoControlliWPS.xml";
const char* const chiaveSalvata = "WPS_SALVATe_CORRETTO";
const char* const chiaveErrore = "SALVA_WPS_FALLITO";
// The layout this program writes, when the core object names none.
const char* const versioneCorrente = "1.1";

DescrizioneLista descrizioneWPS() {
    DescrizioneLista d;
    d.fileVivi = fileVivi;
    d.radiceVivi = "WPS";
    d.fileEliminati = fileEliminate;
    d.radiceEliminati = "WPSEliminate";
    d.elemento = "wps";
    d.chiaveSalvata = chiaveSalvata;
    d.chiaveErrore = chiaveErrore;
    return d;
}

}  // namespace

// The index of the employees and WPQRs as they stand, for as long as the
// list works through all its WPSs, which change neither.
class ListaWPS::ConIndice {
public:
    explicit ConIndice(ListaWPS& lista) : lista(lista) {
        const ListaDipendenti* personale = ::totale != nullptr ? ::totale->listaDipendenti : nullptr;
        const ListaWpqr* elenco = ::totale != nullptr ? ::totale->listaWpqr : nullptr;
        lista.indice = std::make_unique<IndiceCopertura>(personale, elenco, std::time(nullptr));
    }
    ~ConIndice() { lista.indice.reset(); }
    ConIndice(const ConIndice&) = delete;
    ConIndice& operator=(const ConIndice&) = delete;

private:
    ListaWPS& lista;
};

namespace {

void aggiungiFiglio(XMLNode& elemento, const char* nome, const std::string& testo) {
    XMLNode figlio = elemento.addChild(nome);
    if (!testo.empty()) figlio.addText(testo);
}

}  // namespace

ListaWPS::ListaWPS(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneWPS(), wps, wpsEliminate) {}

ListaWPS::~ListaWPS() = default;

WPS* ListaWPS::crea() {
    posseduti.push_back(std::make_unique<WPS>(this));
    return posseduti.back().get();
}

std::string ListaWPS::nuovoId() const { return elenco.prossimoId(); }

WPS* ListaWPS::getWPS(int i) const { return elenco.vivo(i); }

WPS* ListaWPS::getWPSEliminata(int i) const {
    if (i < 0 || i >= getNumeroWPSEliminate()) return nullptr;
    return wpsEliminate[static_cast<std::size_t>(i)];
}

WPS* ListaWPS::trovaWPS(const std::string& id) const { return elenco.trovaPerId(id); }

WPS* ListaWPS::trovaWPSEliminata(const std::string& id) const {
    for (WPS* w : wpsEliminate)
        if (w->getId() == id) return w;
    return nullptr;
}

// ---------------------------------------------------------------- load

void ListaWPS::caricaXML() {
    wps.clear();
    wpsEliminate.clear();
    // The readers clear it when what they read cannot stay as it is on disk.
    salvata = true;
    {
        const ConIndice indice(*this);
        leggiFile(fileVivi, "WPS", false);
        leggiFile(fileEliminate, "WPSEliminate", true);
    }
    // Only now are the deleted identifiers known, which a new one must stay
    // above.
    if (elenco.numeraSenzaId([](WPS& w, const std::string& id) { w.setId(id); })) salvata = false;
    rinumeraIdRipetuti();
    leggiStoricoControlli();
}

void ListaWPS::leggiFile(const std::string& file, const std::string& nomeRadice, bool eliminate) {
    const XMLNode radice = listaRecord::caricaArchivio(totale, file, nomeRadice);
    // Deleted WPSs are read in the layout of WPS.xml.
    if (!eliminate)
        versione = radice.isAttributeSet("versione") ? radice.getAttribute("versione") : "1.0";
    std::vector<WPS*>& destinazione = eliminate ? wpsEliminate : wps;
    std::vector<WPS*> lette;
    {
        struct Rinvio {
            bool& attivo;
            explicit Rinvio(bool& attivo) : attivo(attivo) { attivo = true; }
            ~Rinvio() { attivo = false; }
        } rinvio(rinviata);
        for (const XMLNode& elemento : radice.getChildNodes("wps")) {
            WPS* w = crea();
            w->caricaXML(elemento, eliminate);
            idNominaCartella(totale, file, w->getNome(), w->getId());
            destinazione.push_back(w);
            lette.push_back(w);
        }
    }
    calcolaCoperture(lette);
    std::vector<std::string> cartelleTmp;
    cartelleTmp.reserve(lette.size());
    for (const WPS* w : lette) cartelleTmp.push_back(w->cartellaTmp());
    const std::vector<Attesa> attese = statiAttesa(cartelleTmp);
    // Warnings and the staging folders, WPS by WPS in file order.
    for (std::size_t i = 0; i < lette.size(); ++i) lette[i]->concludiLettura(eliminate, attese[i]);
}

// Each WPS of the file is tested against every employee and every WPQR: the
// greater part of the start-up, spread over a few threads. Each thread
// writes only the WPSs it takes; they all read the employees, the WPQRs,
// the warehouse, the catalogues, the tables and the index, which nobody
// changes meanwhile, and queue no message.
void ListaWPS::calcolaCoperture(const std::vector<WPS*>& lette) {
    // The catalogues index their entries at the first look-up: done here,
    // before any thread looks one up.
    if (totale != nullptr && totale->gestoreAnagrafiche != nullptr) {
        if (const AnagraficaMatBase* base = totale->gestoreAnagrafiche->anagraficaMatBase.get())
            base->indiceDi("");
        if (const AnagraficaMatApp* fili = totale->gestoreAnagrafiche->anagraficaMatApp.get())
            fili->indiceDi("");
    }
    const unsigned macchina = std::max(1u, std::thread::hardware_concurrency());
    const unsigned fili = filiCopertura != 0 ? filiCopertura : std::min(4u, macchina);
    std::vector<std::exception_ptr> errori(lette.size());
    // A thread is worth starting for a few WPSs at least.
    perOgniInParallelo(lette.size(), fili, 4, [&](std::size_t i) {
        try {
            lette[i]->calcolaCopertura();
        } catch (...) {
            errori[i] = std::current_exception();
        }
    });
    // What one thread alone would have met first.
    for (const std::exception_ptr& e : errori)
        if (e) std::rethrow_exception(e);
}

void ListaWPS::rinumeraIdRipetuti() {
    // Each repeat goes with the first WPS of its identifier; they are
    // renumbered group by group in the order of those first WPSs, and within
    // a group in file order. A new identifier lies above every other, so it
    // repeats none.
    std::unordered_map<std::string, std::size_t> primo;
    std::vector<std::pair<std::size_t, std::size_t>> ripetute;  // (first, repeat)
    for (std::size_t j = 0; j < wps.size(); ++j) {
        const auto [trovato, nuovo] = primo.emplace(wps[j]->getId(), j);
        if (!nuovo) ripetute.emplace_back(trovato->second, j);
    }
    std::stable_sort(ripetute.begin(), ripetute.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& coppia : ripetute) {
        WPS* doppia = wps[coppia.second];
        const std::string vecchio = doppia->getId();
        std::string nuovo;
        if (!elenco.nuovoId(nuovo)) return;
        doppia->setId(nuovo);
        listaRecord::accodaMessaggio(totale,
                                     listaRecord::traduci(totale, "WPS_ID_RIPETUTO") + "\n" +
                                         doppia->getNome() + ": " + vecchio + " -> " + nuovo,
                                     "Attenzione", gestoreMessaggi::AVVISO);
        salvata = false;
    }
}

// ---------------------------------------------------------------- save

WPS* ListaWPS::primaSenzaPassate() const {
    for (WPS* w : wps)
        if (w->passate.empty()) return w;
    return nullptr;
}

bool ListaWPS::salvaXML() {
    if (primaSenzaPassate() != nullptr) return false;
    const std::string versioneDati =
        totale != nullptr && !totale->versioneWPS.empty() ? totale->versioneWPS : versioneCorrente;
    // Staged files move only once both files name them, and the save stands
    // only once they moved.
    if (!elenco.salva([](const WPS& w, XMLNode nodo) { w.salvaXML(nodo); },
                      [](WPS& w) { return w.salvaFile(); }, {{"versione", versioneDati}}))
        return false;
    const ConIndice indice(*this);
    for (const std::vector<WPS*>* elenco : {&wps, &wpsEliminate})
        for (WPS* w : *elenco) w->aggiornaSaldatoriQualificati();
    salvata = true;
    avvisaRegistro(totale, TipoRegistro::wps);
    return true;
}

void ListaWPS::scartaNonSalvate() {
    elenco.perOgniNonSalvato([this](const WPS& w) { scartaCartellaMaiSalvata(totale, w.cartella()); });
}

// ---------------------------------------------------------------- editing

void ListaWPS::eliminaWPS(int i) {
    // One no save ever wrote is dropped whole: what was put in its folder
    // (a drawing goes straight there) is no record's.
    const WPS* w = getWPS(i);
    if (elenco.maiSalvato(*w)) scartaCartellaMaiSalvata(totale, w->cartella());
    elenco.spostaInEliminati(i);
}

void ListaWPS::elimina(const WPS* daEliminare) {
    const int i = elenco.posizioneDi(daEliminare);
    if (i >= 0) eliminaWPS(i);
}

bool ListaWPS::aggiungiWPS(WPS* nuova) {
    std::string id;
    if (!elenco.nuovoId(id)) return false;
    nuova->setId(id);
    for (int classe = 1; classe <= 4; ++classe) {
        auto vt = std::make_unique<Controllo>();
        vt->tipoControllo = 0;
        vt->percentuale = 100;
        nuova->piano(classe)->push_back(std::move(vt));
    }
    wps.push_back(nuova);
    return true;
}

WPS* ListaWPS::nuovaWPS() {
    WPS* w = crea();
    return aggiungiWPS(w) ? w : nullptr;
}

WPS* ListaWPS::duplicaWPS(const WPS* sorgente) {
    std::string id;
    if (sorgente == nullptr || !elenco.nuovoId(id)) return nullptr;
    WPS* w = crea();
    w->setId(id);
    w->duplica(*sorgente);
    wps.push_back(w);
    return w;
}

// ---------------------------------------------------------------- history

bool ListaWPS::salvaStoricoControlli() {
    XMLNode radice = XMLNode::createXMLTopNode("ControlliWPS");
    for (const WPS* w : wps) {
        XMLNode voce = radice.addChild("wps");
        aggiungiFiglio(voce, "Id", w->getId());
        for (int classe = 1; classe <= 4; ++classe) {
            const std::string nome = "controlliEXC" + interoInStringa(classe);
            for (const auto& c : *w->piano(classe)) {
                XMLNode conteggio = voce.addChild(nome);
                aggiungiFiglio(conteggio, "tipoControllo", interoInStringa(c->tipoControllo));
                aggiungiFiglio(conteggio, "giuntiFatti", interoInStringa(c->giuntiFatti));
                aggiungiFiglio(conteggio, "controlliFatti", interoInStringa(c->controlliFatti));
            }
        }
    }
    // The history changes only when joints are welded or controlled, yet
    // every job save writes it: when the file already holds the very bytes,
    // the write (and its flush) is left out. A blocked save, or a file the
    // write would refuse (read-only), still fails as before.
    if (totale != nullptr && totale->gestoreXML != nullptr && !listaRecord::salvataggiBloccati(totale)) {
        const std::string percorso = percorsoStorico();
        std::string nuovo;
        std::string attuale;
        if (radice.fileContent(nuovo) && os::leggiFile(percorso, attuale) && attuale == nuovo &&
            !os::eSolaLettura(percorso))
            return true;
    }
    return listaRecord::salvaArchivio(totale, fileStorico, radice);
}

namespace {

// Every entry of the class counts for each plan record of its type, so a
// record takes the values of the last entry of its type.
void applicaStorico(const FigliXML& voce, WPS& w) {
    for (int classe = 1; classe <= 4; ++classe) {
        const std::string nome = "controlliEXC" + interoInStringa(classe);
        for (const XMLNode& conteggio : voce.getChildNodes(nome.c_str())) {
            std::string tipo;
            if (!conteggio.getChildText("tipoControllo", tipo)) continue;
            std::string giunti;
            std::string controlli;
            const bool conGiunti = conteggio.getChildText("giuntiFatti", giunti);
            const bool conControlli = conteggio.getChildText("controlliFatti", controlli);
            for (const auto& c : *w.piano(classe)) {
                if (c->tipoControllo != stringaInIntero(tipo)) continue;
                if (conGiunti) c->giuntiFatti = stringaInIntero(giunti);
                if (conControlli) c->controlliFatti = stringaInIntero(controlli);
            }
        }
    }
}

}  // namespace

ListaWPS::Contatori ListaWPS::contatori() const {
    Contatori c;
    for (const WPS* w : wps)
        for (int classe = 1; classe <= 4; ++classe)
            for (const auto& k : *w->piano(classe))
                c.voci.push_back({k.get(), k->giuntiFatti, k->controlliFatti});
    return c;
}

void ListaWPS::rimettiContatori(const Contatori& prima) {
    // The list frees no record while it lives: every plan entry is still
    // there to take its values back.
    for (const Contatori::Voce& v : prima.voci) {
        v.controllo->giuntiFatti = v.giuntiFatti;
        v.controllo->controlliFatti = v.controlliFatti;
    }
}

std::string ListaWPS::percorsoStorico() const {
    if (totale == nullptr || totale->gestoreXML == nullptr) return fileStorico;
    return totale->gestoreXML->percorsoCompleto(true, fileStorico);
}

void ListaWPS::leggiStoricoControlli() {
    std::unordered_map<std::string, std::vector<WPS*>> perId;
    for (WPS* w : wps) {
        for (int classe = 1; classe <= 4; ++classe)
            for (const auto& c : *w->piano(classe)) c->giuntiFatti = c->controlliFatti = 0;
        perId[w->getId()].push_back(w);
    }
    const XMLNode radice = listaRecord::caricaArchivio(totale, fileStorico, "ControlliWPS");
    for (const XMLNode& elemento : radice.getChildNodes("wps")) {
        const FigliXML voce(elemento);
        std::string id;
        if (!voce.getChildText("Id", id)) continue;
        const auto trovate = perId.find(id);
        if (trovate == perId.end()) continue;
        for (WPS* w : trovate->second) applicaStorico(voce, *w);
    }
}

void ListaWPS::aggiornaSaldatoriQualificati() {
    const ConIndice indice(*this);
    for (WPS* w : wps) w->aggiornaSaldatoriQualificati();
}
