#include "jobs/ListaMarche.h"

#include "core/LettureAnticipate.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaTesto.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/ContestoLettura.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/MancanzeSalvataggio.h"
#include "jobs/Marca.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <unordered_set>

namespace {

const char* const fileMarca = "Marca.xml";
const char* const segnoDanneggiato = ".danneggiato";

// A free name for a file kept aside: <percorso>.danneggiato, or with 2, 3...
// appended while taken.
std::string nomeDanneggiatoLibero(gestoreFile& gf, const std::string& percorso) {
    std::string nome = percorso + segnoDanneggiato;
    for (int n = 2; gf.eFile(nome) || gf.eCartella(nome); ++n)
        nome = percorso + segnoDanneggiato + std::to_string(n);
    return nome;
}

// True when the files under the folder, hidden names aside and links
// followed, are exactly these (paths relative to it, '/' between folders).
// Each folder is listed once; a folder none of them lies in may be there
// only when it holds no file.
bool soloQuestiFile(const std::string& cartella, const std::vector<std::string>& attesi) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella, voci, os::QualiVoci::tutte, &aperta) != 0 || !aperta) return false;
    std::size_t trovati = 0;
    for (const os::VoceCartella& voce : voci) {
        if (voce.nome.empty() || voce.nome[0] == '.') continue;
        if (!voce.cartella) {
            if (std::find(attesi.begin(), attesi.end(), voce.nome) == attesi.end()) return false;
            ++trovati;
            continue;
        }
        const std::string prefisso = voce.nome + "/";
        std::vector<std::string> dentro;
        for (const std::string& a : attesi)
            if (a.compare(0, prefisso.size(), prefisso) == 0) dentro.push_back(a.substr(prefisso.size()));
        const std::string sotto = cartella + "/" + voce.nome;
        if (dentro.empty() ? !fileSotto(sotto).empty() : !soloQuestiFile(sotto, dentro)) return false;
        trovati += dentro.size();
    }
    return trovati == attesi.size();
}

std::string testoFallito(const Marca& marca) {
    return archivio::traduci("SALVA_MARCA") + " " + marca.getNome() + " " +
           archivio::traduci("FALLITO");
}

}  // namespace

struct ListaMarche::IndiceNomi {
    NomiOccupati nomi;
    std::unordered_set<const Marca*> marche;  // those whose names are in
};

ListaMarche::ListaMarche(Commessa* commessa) : commessa(commessa) {}

ListaMarche::~ListaMarche() = default;

ListaMarche::IndiceNomi& ListaMarche::indiceNomi() {
    if (!nomiMarche) {
        nomiMarche = std::make_unique<IndiceNomi>();
        for (const auto& m : marche) {
            nomiMarche->nomi.aggiungi(m->getNome());
            nomiMarche->marche.insert(m.get());
        }
    }
    return *nomiMarche;
}

// The marks a read appends are gathered again at the next question.
void ListaMarche::dimenticaNomi() { nomiMarche.reset(); }

std::string ListaMarche::nomeNuovo(const std::string& prefisso) { return indiceNomi().nomi.nuovo(prefisso); }

std::string ListaMarche::nomeCopia(const std::string& sorgente) { return indiceNomi().nomi.copia(sorgente); }

void ListaMarche::nomeCambiato(const Marca& marca, const std::string& vecchio) {
    if (!nomiMarche || nomiMarche->marche.count(&marca) == 0) return;
    nomiMarche->nomi.togli(vecchio);
    nomiMarche->nomi.aggiungi(marca.getNome());
}

Marca* ListaMarche::elemento(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= marche.size()) return nullptr;
    return marche[static_cast<std::size_t>(i)].get();
}

Marca* ListaMarche::trovaPerId(const std::string& id) const {
    for (const auto& m : marche)
        if (m->getId() == id) return m.get();
    return nullptr;
}

std::string ListaMarche::getCartellaRelativa() const {
    return commessa != nullptr ? commessa->getCartellaRelativa() + "/Marche" : std::string();
}

std::string ListaMarche::cartellaNuova() const { return getCartellaRelativa() + ".nuove"; }

std::string ListaMarche::cartellaVecchia() const { return getCartellaRelativa() + ".vecchie"; }

void ListaMarche::aggiungi(Marca* marca) {
    marche.emplace_back(marca);
    if (nomiMarche && nomiMarche->marche.insert(marca).second) nomiMarche->nomi.aggiungi(marca->getNome());
}

void ListaMarche::rimuovi(Marca* marca) {
    const auto it = std::find_if(marche.begin(), marche.end(),
                                 [marca](const auto& m) { return m.get() == marca; });
    if (it == marche.end()) return;
    if (nomiMarche && nomiMarche->marche.erase(marca) > 0) nomiMarche->nomi.togli(marca->getNome());
    marca->svuota();
    rimosse.push_back(std::move(*it));
    marche.erase(it);
}

void ListaMarche::rimuoviIndice(int i) { rimuovi(elemento(i)); }

std::unique_ptr<LettureAnticipate> ListaMarche::leggiInAnticipo(const std::vector<os::VoceCartella>& voci,
                                                                const std::string& relativa,
                                                                ContestoLettura& contesto) const {
    const unsigned fili = commessa->listaCommesse != nullptr
                              ? commessa->listaCommesse->filiPerLeggere()
                              : ListaCommessa::filiPerLeggere(ListaCommessa::filiLetturaPredefiniti);
    // A read for the counters builds next to nothing of each mark: the
    // marks would wait on the threads one by one, each wait costing more
    // than the read it waits for.
    if (fili < 2 || voci.size() < 2 || contesto.soloContatori()) return nullptr;
    // A year of the older layout keeps positions and joints in its yearly
    // files, read once for the whole job.
    const std::string anno = commessa->getAnno();
    const bool conPosizioni = !contesto.esisteInArchivio(anno + "/ZRelCompMat.xml");
    const bool conGiunti = !contesto.esisteInArchivio(anno + "/ZRelCompSald.xml");
    const std::string base = archivio::cartella();
    // The threads read from copies: the calling thread may change anything
    // of its own meanwhile.
    std::vector<std::string> cartelle;
    cartelle.reserve(voci.size());
    for (const os::VoceCartella& voce : voci)
        cartelle.push_back(voce.collegamento ? std::string() : relativa + "/" + voce.nome);
    const auto leggi = [base, cartelle = std::move(cartelle), conPosizioni, conGiunti](std::size_t i) {
        LettureAnticipate::Letture letti;
        // Nothing is read through a link.
        const std::string& cartella = cartelle[i];
        if (cartella.empty()) return letti;
        const std::string nome = cartella + "/" + fileMarca;
        letti.file.push_back({nome, "Marca", gestoreXML::leggiFileXML(base + nome, "Marca")});
        if (conPosizioni) ListaPosizioni::leggiPrima(base, cartella, letti);
        if (conGiunti) ListaGiunti::leggiPrima(base, cartella, letti);
        return letti;
    };
    // A few marks ahead is enough to keep the building thread fed.
    constexpr std::size_t finestra = 32;
    return std::make_unique<LettureAnticipate>(voci.size(), fili - 1, finestra, leggi);
}

void ListaMarche::caricaXML(ContestoLettura* dato) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr || commessa == nullptr) return;
    const std::string relativa = getCartellaRelativa();
    if (!archivio::percorsoSicuro(relativa)) return;
    lasciate.clear();
    std::vector<os::VoceCartella> voci;
    if (gf->elencaCartelle(voci, archivio::percorso(relativa)) != 0)
        commessa->cartelleIlleggibili.push_back(archivio::percorso(relativa));
    // Equal numbers (names without digits) keep the listing's order.
    std::stable_sort(voci.begin(), voci.end(), [](const os::VoceCartella& a, const os::VoceCartella& b) {
        return confrontaPercorsiNumerici(a.nome, b.nome);
    });
    dimenticaNomi();
    ContestoLettura proprio(true);
    ContestoLettura& contesto = dato != nullptr ? *dato : proprio;
    NomiOccupati nomi;
    for (const auto& m : marche) nomi.aggiungi(m->getNome());
    // A job of thousands of marks takes seconds to read: the user sees how
    // far it got.
    os::Fase fase(archivio::traduci("FASE_LEGGI_MARCHE"), static_cast<long>(voci.size()));
    std::vector<std::string> nonLette;
    const auto lascia = [&](const std::string& nome, bool collegamento) {
        lasciate.push_back({nome, collegamento});
        numeriDati.considera(nome, archivio::percorso(relativa + "/" + nome));
    };
    std::unique_ptr<LettureAnticipate> anticipo = leggiInAnticipo(voci, relativa, contesto);
    // What the threads read for a mark goes to the XML service and the
    // context before the mark is read; the trees of the mark before go back.
    struct Consegna {
        gestoreXML* xml;
        ContestoLettura& contesto;
        void operator()(LettureAnticipate& anticipo, std::size_t i) {
            LettureAnticipate::Letture letti = anticipo.prendi(i);
            anticipo.lascia(xml->consegnaAnticipate(std::move(letti.file)));
            contesto.consegnaElenchi(std::move(letti.elenchi));
        }
        ~Consegna() {
            xml->dimenticaAnticipate();
            contesto.consegnaElenchi({});
        }
    } consegna{xml, contesto};
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const os::VoceCartella& voce = voci[i];
        fase.passo();
        if (anticipo) consegna(*anticipo, i);
        const std::string& nome = voce.nome;
        const std::string cartella = archivio::percorso(relativa + "/" + nome);
        // Nothing is read or written through a link.
        if (voce.collegamento) {
            lascia(nome, true);
            nonLette.push_back(cartella);
            continue;
        }
        const std::string relativo = relativa + "/" + nome + "/" + fileMarca;
        // The counters need nothing of the mark's own file but that it is there.
        const XMLNode radice = contesto.soloContatori()
                                   ? XMLNode()
                                   : xml->caricaXML(true, relativo, "Marca", gestoreXML::Mancante::lascia);
        // Without its file the mark's name and conditions are gone: shown
        // as a new mark, its next save would record the loss.
        if (radice.isEmpty() && !os::esisteNome(archivio::percorso(relativo))) {
            lascia(nome, false);
            nonLette.push_back(archivio::percorso(relativo));
            continue;
        }
        auto marca = std::make_unique<Marca>(this, DaFile{});
        // The folder holds the mark's positions and joints: its name is the
        // mark's Id even when the mark's own file is damaged.
        marca->cartellaOrigine = nome;
        if (radice.isEmpty() && !contesto.soloContatori()) marca->fileIllegibili.push_back(fileMarca);
        marca->caricaXML(radice, &contesto, &nomi);
        if (!marca->fileMancanti.empty()) {
            lascia(nome, false);
            for (const std::string& mancante : marca->fileMancanti) nonLette.push_back(cartella + "/" + mancante);
            continue;
        }
        nomi.aggiungi(marca->getNome());
        if (marca->haIdValido()) numeriDati.considera(nome, cartella);
        marche.push_back(std::move(marca));
    }
    if (!nonLette.empty()) {
        std::string elenco;
        unisci(elenco, nonLette, '\n');
        listaRecord::accodaMessaggio(totale, archivio::traduci("MARCHE_NON_LETTE") + "\n" + elenco, "ERRORE",
                                     gestoreMessaggi::ERRORE);
    }
}

void ListaMarche::caricaXMLVecchio(const std::vector<std::string>& ids, ContestoLettura* dato) {
    gestoreXML* xml = archivio::xml();
    if (xml == nullptr) return;
    dimenticaNomi();
    ContestoLettura proprio(true);
    ContestoLettura& contesto = dato != nullptr ? *dato : proprio;
    NomiOccupati nomi;
    for (const auto& m : marche) nomi.aggiungi(m->getNome());
    std::string annoCorrente;
    std::shared_ptr<const gestoreXML::ElementiPerId> elementi;
    for (const std::string& id : ids) {
        if (id.size() <= 4) continue;
        const std::string anno = id.substr(0, 4);
        if (anno != annoCorrente) {
            annoCorrente = anno;
            elementi = archivio::percorsoSicuro(anno)
                           ? xml->elementiPerId(true, anno + "/Marche.xml", "Marche", "marca")
                           : std::make_shared<const gestoreXML::ElementiPerId>();
        }
        const auto nodo = elementi->find(id);
        if (nodo == elementi->end()) continue;
        auto marca = std::make_unique<Marca>(this, DaFile{});
        marca->caricaXML(nodo->second, &contesto, &nomi);
        nomi.aggiungi(marca->getNome());
        marche.push_back(std::move(marca));
    }
}

bool ListaMarche::salva(std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    if (archivio::xml() == nullptr || gf == nullptr || commessa == nullptr) return false;
    gf->errori.clear();
    nonScrivibile = CartellaNonScrivibile();
    if (!archivio::percorsoSicuro(getCartellaRelativa())) {
        avvisi.push_back(archivio::traduci("CARTELLA_COMMESSA_NON_VALIDA") + " " +
                         commessa->getId());
        return false;
    }
    // Nothing is written through a link, nor is one carried over.
    for (const Lasciata& lasciata : lasciate) {
        if (!lasciata.collegamento) continue;
        avvisi.push_back(archivio::traduci("CARTELLA_MARCA_COLLEGAMENTO") + " " +
                         archivio::percorso(getCartellaRelativa() + "/" + lasciata.nome));
        return false;
    }
    // Every change below is recorded in the save's journal: the job's, when
    // the marks are saved with their job, else one of their own. A failure
    // puts it all back, and so does the next start after a kill.
    os::ModificaCongiunta insieme(commessa->cartellaDiario());
    // The old folders go before the save stands, under its journal too: a
    // kill or a failure at any step is put back whole, and once the save
    // stands nothing of its own work is left.
    if (!scrivi(avvisi) || !togliVecchia(avvisi)) {
        if (insieme.esterna()) listaRecord::annullaSalvataggio(totale, insieme);
        return fallimento(avvisi);
    }
    if (insieme.esterna() && !insieme.concludi()) {
        listaRecord::annullaSalvataggio(totale, insieme);
        return fallimento(avvisi);
    }
    for (const auto& marca : marche) {
        marca->cartellaOrigine = marca->getId();
        marca->fileIllegibili.clear();
    }
    return true;
}

bool ListaMarche::scrivi(std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    // The job's save writes the job's folder first; marks saved on their own
    // make it, and its year's, when missing.
    for (const std::string& cartella : {commessa->getAnno(), commessa->getCartellaRelativa()}) {
        const std::string percorso = archivio::percorso(cartella);
        if (!gf->eCartella(percorso) && !gf->creaCartella(percorso, true)) return false;
    }

    // What a save cut short left (its journal already put back at the
    // start) goes, or is set aside, named: never in this save's way.
    const std::string nuova = archivio::percorso(cartellaNuova());
    const std::string vecchia = archivio::percorso(cartellaVecchia());
    if (!archivio::sgombraCartellaDiLavoro(nuova, avvisi) || !archivio::sgombraCartellaDiLavoro(vecchia, avvisi))
        return false;
    // The records of the exchange that earlier versions kept beside the
    // marks folder are never read (the journal recorded the same, and put
    // it back at the start): one left over goes, and never stops the save.
    for (const char* coda : {".scambio.xml", ".spostate.xml"}) {
        const std::string record = archivio::percorso(getCartellaRelativa() + coda);
        if (os::eFileOrdinario(record) && !gf->eliminaFile(record, true, true)) gf->errori.clear();
    }

    if (!gf->creaCartella(nuova, true)) return false;
    if (!numera()) return false;
    // The marks written anew, by Id, and the folders of the marks folder
    // that stay as they are.
    std::vector<std::string> scritte;
    std::vector<std::string> tenute;
    // Nothing sees the new folder's marks before they take their places:
    // their files are flushed to disk together, once, before that.
    const bool scritto = gf->sincronizzaInsieme(nuova, true, [&] {
        os::Fase fase(archivio::traduci("FASE_SALVA_MARCHE"), static_cast<long>(marche.size()));
        for (const auto& marca : marche) {
            std::vector<FileDaScrivere> file;
            if (!componiMarca(*marca, avvisi, file)) {
                avvisi.push_back(testoFallito(*marca));
                return false;
            }
            if (restaUguale(*marca, file)) {
                tenute.push_back(marca->cartellaOrigine);
            } else {
                if (!scriviMarca(*marca, file, avvisi)) return false;
                scritte.push_back(marca->getId());
            }
            segnalaPosizioniNonSaldate(*marca, avvisi);
            fase.passo();
        }
        return true;
    });
    if (!scritto) return false;
    // What is left of a mark left out at the reading stays as it is.
    const std::string cartella = archivio::percorso(getCartellaRelativa());
    for (const Lasciata& lasciata : lasciate)
        if (os::esisteNome(cartella + "/" + lasciata.nome)) tenute.push_back(lasciata.nome);
    return scambia(scritte, tenute);
}

void ListaMarche::segnalaPosizioniNonSaldate(const Marca& marca, std::vector<std::string>& avvisi) const {
    // Found in one pass over the mark's joints.
    std::unordered_set<const Posizione*> saldate;
    for (unsigned g = 0; g < marca.giunti->dimensione(); ++g) {
        const Giunto* giunto = marca.giunti->elemento(static_cast<int>(g));
        saldate.insert(giunto->posizione1);
        saldate.insert(giunto->posizione2);
    }
    for (int i = 0; i < marca.posizioni->dimensione(); ++i) {
        const Posizione* p = marca.posizioni->elemento(i);
        if (saldate.count(p) != 0) continue;
        if (commessa->mancanzeRaccolte != nullptr)
            commessa->mancanzeRaccolte->nomi[MancanzeSalvataggio::posizioneNonSaldata].push_back(
                p->getNomeCompleto());
        else
            avvisi.push_back(archivio::traduci("POSIZ") + " " + p->getNomeCompleto() + " " +
                             archivio::traduci("NON_SALDATA"));
    }
}

bool ListaMarche::numera() {
    if (std::all_of(marche.begin(), marche.end(), [](const auto& m) { return m->haIdValido(); })) return true;
    ProssimoNumero numeri = numeriDati;
    numeri.considera("0");
    for (const auto& marca : marche)
        if (marca->haIdValido()) numeri.considera(marca->getId(), getCartellaRelativa());
    consideraCartelleLasciate(numeri);
    for (const auto& marca : marche) {
        if (marca->haIdValido()) continue;
        if (numeri.troppoGrande()) {
            listaRecord::segnalaIdTroppoGrande(totale, numeri);
            return false;
        }
        marca->setId(numeri.risultato());
        numeri.considera(marca->getId());
    }
    numeriDati = numeri;
    return true;
}

void ListaMarche::consideraCartelleLasciate(ProssimoNumero& numeri) const {
    gestoreFile* gf = archivio::file();
    // A job read from a yearly file has no folder: one named by its Id
    // belongs to another job.
    if (gf == nullptr || commessa == nullptr || commessa->daFileAnnuale || !eIdCommessa(commessa->getId()) ||
        archivio::cartella().empty())
        return;
    // Where the job's folder stands before this save moves it: under the
    // year of its Id.
    const std::string id = commessa->getId();
    std::vector<std::string> cartelleMarche = {archivio::percorso(cartellaRelativaDi(id) + "/Marche")};
    for (const auto& versione : versioniDi(id)) cartelleMarche.push_back(versione.second + "/Marche");
    for (const std::string& cartella : cartelleMarche) {
        std::vector<std::string> cartelle;
        gf->elencaCartelle(cartelle, cartella);
        for (const std::string& percorso : cartelle)
            if (eIdMarca(nomeNudo(percorso))) numeri.considera(nomeNudo(percorso), percorso);
    }
}

void ListaMarche::ricordaNumeroDato(const std::string& numero, const std::string& origine) {
    if (!numero.empty()) numeriDati.considera(numero, origine);
}

std::string ListaMarche::ultimoNumeroDato() const {
    ProssimoNumero numeri = numeriDati;
    for (const auto& marca : marche)
        if (marca->haIdValido()) numeri.considera(marca->getId());
    return numeri.massimo();
}

bool ListaMarche::componiMarca(Marca& marca, std::vector<std::string>& avvisi,
                               std::vector<FileDaScrivere>& file) {
    const std::string cartella = cartellaNuova() + "/" + marca.getId();
    XMLNode radice = XMLNode::createXMLTopNode("Marca");
    marca.salvaXML(radice);
    file.push_back({cartella + "/" + fileMarca, radice});
    // The positions before the joints: the joints write the positions' Ids,
    // which this save may give.
    return marca.posizioni->componi(avvisi, cartella, file) && marca.giunti->componi(avvisi, cartella, file);
}

bool ListaMarche::restaUguale(const Marca& marca, const std::vector<FileDaScrivere>& file) const {
    if (marca.cartellaOrigine.empty() || marca.cartellaOrigine != marca.getId() ||
        !marca.fileIllegibili.empty())
        return false;
    const std::string origine = archivio::percorso(getCartellaRelativa() + "/" + marca.cartellaOrigine);
    const std::size_t nuova = (cartellaNuova() + "/" + marca.getId() + "/").size();
    std::vector<std::string> attesi;
    attesi.reserve(file.size());
    for (const FileDaScrivere& f : file) attesi.push_back(f.relativo.substr(nuova));
    if (!soloQuestiFile(origine, attesi)) return false;
    // Each file as the save would write it, against the one on disk: sizes
    // first, bytes only where they agree.
    std::string atteso;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (!file[i].radice.fileContent(atteso) || !os::contenutoUguale(origine + "/" + attesi[i], atteso))
            return false;
    return true;
}

bool ListaMarche::scriviMarca(Marca& marca, const std::vector<FileDaScrivere>& file,
                              std::vector<std::string>& avvisi) {
    gestoreFile& gf = *archivio::file();
    const std::string cartella = cartellaNuova() + "/" + marca.getId();
    if (!gf.creaCartella(archivio::percorso(cartella), true)) return false;
    if (!scriviFileComposti(file, cartella)) {
        // Each file not written, and why.
        std::string testo = testoFallito(marca);
        for (const FileDaScrivere& f : file) {
            const std::string percorso = archivio::percorso(f.relativo);
            if (archivio::xml()->erroreScrittura(percorso) != 0) testo += "\n" + archivio::xml()->nonScritto(percorso);
        }
        avvisi.push_back(testo);
        return false;
    }
    return conservaFileDanneggiati(marca, cartella, avvisi);
}

// The mark's files that could not be read, and those kept aside at earlier
// saves, go into the rebuilt folder: what may still be recovered is never
// dropped with the old folder.
bool ListaMarche::conservaFileDanneggiati(const Marca& marca, const std::string& destinazione,
                                          std::vector<std::string>& avvisi) {
    if (marca.cartellaOrigine.empty()) return true;
    gestoreFile& gf = *archivio::file();
    const std::string origine = archivio::percorso(getCartellaRelativa() + "/" + marca.cartellaOrigine);
    const std::string arrivo = archivio::percorso(destinazione);
    for (const char* sotto : {"", "/Giunti"}) {
        std::vector<std::string> file;
        gf.elencaFile(file, origine + sotto, "*", false);
        for (const std::string& percorso : file) {
            const std::string nome = nomeNudo(percorso);
            if (nome.find(segnoDanneggiato) == std::string::npos) continue;
            if (!gf.eCartella(arrivo + sotto)) gf.creaCartella(arrivo + sotto, true);
            if (!gf.copiaFile(percorso, arrivo + sotto + "/" + nome, false, true)) return false;
        }
    }
    for (const std::string& illeggibile : marca.fileIllegibili) {
        const std::string sorgente = origine + "/" + illeggibile;
        if (!gf.eFile(sorgente)) continue;
        const std::string copia = nomeDanneggiatoLibero(gf, arrivo + "/" + illeggibile);
        if (!gf.copiaFile(sorgente, copia, false, true)) return false;
        avvisi.push_back(archivio::traduci("FILE_ILLEGGIBILE_CONSERVATO") + " " + sorgente + " " +
                         archivio::traduci("CONSERVATO_COME") + " " + copia);
    }
    return true;
}

bool ListaMarche::scambia(const std::vector<std::string>& scritte, const std::vector<std::string>& tenute) {
    gestoreFile& gf = *archivio::file();
    const std::string cartella = archivio::percorso(getCartellaRelativa());
    const std::string nuova = archivio::percorso(cartellaNuova());
    const std::string vecchia = archivio::percorso(cartellaVecchia());
    // A first save: the new folder takes the name whole.
    if (!gf.eCartella(cartella)) return gf.rinomina(nuova, cartella, true);
    // Every mark folder the save does not keep as it is goes aside: those of
    // the marks written anew, of the marks deleted, of the Ids given up.
    std::vector<os::VoceCartella> voci;
    if (gf.elencaCartelle(voci, cartella) != 0) return false;
    const std::unordered_set<std::string> restano(tenute.begin(), tenute.end());
    std::vector<std::string> tolte;
    for (const os::VoceCartella& voce : voci)
        if (restano.count(voce.nome) == 0) tolte.push_back(voce.nome);
    const bool nienteDaCambiare = tolte.empty() && scritte.empty();
    if (!nienteDaCambiare && !scrivibili(cartella, tolte)) return false;
    // Each rename is recorded in the save's journal before it is made, and
    // the renames are flushed to disk together, once, after the last
    // change, the empty new folder's removal included (one that stays goes
    // at the next save).
    return gf.sincronizzaInsieme(cartella, true, [&] {
        if (nienteDaCambiare) {
            gf.eliminaCartellaVuota(nuova, true);
            return true;
        }
        // Nothing kept: the two folders change places, two renames.
        if (tenute.empty()) return gf.rinomina(cartella, vecchia, true) && gf.rinomina(nuova, cartella, true);
        // Otherwise the marks that change, and they alone, change places one
        // by one, the marks kept never touched.
        if (!tolte.empty() && !gf.creaCartella(vecchia, true)) return false;
        for (const std::string& nome : tolte)
            if (!gf.rinomina(cartella + "/" + nome, vecchia + "/" + nome, true)) return false;
        for (const std::string& nome : scritte)
            if (!gf.rinomina(nuova + "/" + nome, cartella + "/" + nome, true)) return false;
        gf.eliminaCartellaVuota(nuova, true);
        return true;
    });
}

bool ListaMarche::scrivibili(const std::string& cartella, const std::vector<std::string>& tolte) {
    // The folders a folder set aside holds are emptied once the save stands.
    std::vector<std::string> daVedere = {cartella};
    for (const std::string& nome : tolte) daVedere.push_back(cartella + "/" + nome);
    for (std::size_t i = 0; i < daVedere.size(); ++i) {
        if (!os::cartellaScrivibile(daVedere[i])) {
            nonScrivibile = {daVedere[i], os::ultimoErrore()};
            archivio::file()->registraFallimento("impossibile scrivere nella cartella " + daVedere[i],
                                                 nonScrivibile.motivo);
            return false;
        }
        if (i == 0) continue;
        std::vector<os::VoceCartella> dentro;
        os::elencaCartella(daVedere[i], dentro, os::QualiVoci::soloCartelle);
        for (const os::VoceCartella& voce : dentro)
            if (!voce.collegamento) daVedere.push_back(daVedere[i] + "/" + voce.nome);
    }
    return true;
}

bool ListaMarche::togliVecchia(std::vector<std::string>& avvisi) {
    if (archivio::file() == nullptr || commessa == nullptr) return false;
    return archivio::sgombraCartellaDiLavoro(archivio::percorso(cartellaVecchia()), avvisi);
}

bool ListaMarche::fallimento(std::vector<std::string>& avvisi) {
    // What was written is the journal's to put back.
    gestoreFile& gf = *archivio::file();
    for (const std::string& errore : gf.errori) avvisi.push_back(errore);
    gf.errori.clear();
    return false;
}
