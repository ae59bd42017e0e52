/*
 * Keeps the joints of a mark in memory, reads them from one XML file per year under the mark's
 * folder, and turns them back into those files for a save. A list either owns its joints and
 * deletes them, or is a selection that only points at joints held elsewhere, as the groups by WPS
 * and execution class are. Loading passes through a ContestoLettura, which can supply folder
 * listings read ahead by leggiPrima. Saving has two stages: componi gives missing Ids and builds
 * every file in memory, then scriviFileComposti writes them, so a failure while composing writes
 * nothing.
 */
#include "jobs/ListaGiunti.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/ContestoLettura.h"
#include "jobs/Giunto.h"
#include "jobs/ListaMarche.h"
#include "jobs/MancanzeSalvataggio.h"
#include "jobs/Marca.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"
#include "personnel/ListaDipendenti.h"

#include <algorithm>
#include <limits>

namespace {

// The folder of a mark that holds its joints' files.
const char* const cartellaGiunti = "Giunti";
// Compared with the size of the caller's whole warning list, so messages put there earlier,
// whatever their subject, use up the same allowance.
const std::size_t massimoAvvisi = 50;
const int nominatiPerTipo = 5;

// The number of a joint Id: the text after its first "_", or the whole Id.
std::string parteNumerica(const std::string& id) {
    // "2024_17" gives "17". Only the first "_" counts, so "2024_17_2" gives "17_2".
    const std::size_t trattino = id.find('_');
    return trattino == std::string::npos ? id : id.substr(trattino + 1);
}

// The joints of one year being written into their file, <cartella>/<anno>.xml.
struct FileAnno {
    std::string anno;
    std::string relativo;
    XMLNode radice;
    ProssimoNumero numeri;
};

// Finds the year's file among those open, or opens an empty one. The reference points into the
// vector: a later call that opens another year may move the elements, so use it before calling
// again.
FileAnno& fileDellAnno(std::vector<FileAnno>& aperti, const std::string& cartella, const std::string& anno) {
    for (FileAnno& f : aperti)
        if (f.anno == anno) return f;
    aperti.push_back({anno, cartella + "/" + anno + ".xml", XMLNode::createXMLTopNode("Giunti"), ProssimoNumero()});
    aperti.back().numeri.considera("0");
    return aperti.back();
}

// One kind of missing data among the joints of the mark: the first five are
// named, the rest counted; or, where the save's caller gathers them
// (`raccolti`), every joint named there and nothing said.
struct Mancanza {
    const char* chiaveNominato;
    const char* chiaveRiepilogo;
    // Not owned. Null means the warnings go to the user's list instead.
    std::vector<std::string>* raccolti;
    int conteggio = 0;

    // With 7 joints lacking the same thing, five are named here and riepiloga adds one line for
    // the other 2; with 6, that line takes the singular form.
    void segnala(const Giunto& g, std::vector<std::string>& avvisi) {
        if (raccolti != nullptr) {
            raccolti->push_back(g.getNomeCompleto());
            return;
        }
        // Counted even when the warning list is full, since riepiloga works out the remainder from
        // this total and not from the lines really added.
        ++conteggio;
        if (conteggio <= nominatiPerTipo && avvisi.size() < massimoAvvisi)
            avvisi.push_back(archivio::traduci("GIUNTO_SALDATO") + " " + g.getNomeCompleto() + " " +
                             archivio::traduci(chiaveNominato));
    }
    void riepiloga(std::vector<std::string>& avvisi) const {
        if (conteggio <= nominatiPerTipo || avvisi.size() >= massimoAvvisi) return;
        const int altri = conteggio - nominatiPerTipo;
        // One more reads "Un altro giunto saldato ... non ha ...", without a number.
        if (altri == 1) {
            avvisi.push_back(archivio::traduci("ALTRI_SINGOLARE") + " " +
                             archivio::traduci("GIUNTI_SALDATI_QUESTA_MARCA_SINGOLARE") +
                             " " + archivio::traduci(chiaveNominato));
            return;
        }
        avvisi.push_back(archivio::traduci("ALTRI") + " " + std::to_string(altri) + " " +
                         archivio::traduci("GIUNTI_SALDATI_QUESTA_MARCA") + " " +
                         archivio::traduci(chiaveRiepilogo));
    }
};

}  // namespace

ListaGiunti::ListaGiunti(Marca* marca) : marca(marca), possiede(true) {}

ListaGiunti::ListaGiunti(Marca* marca, bool possiede) : marca(marca), possiede(possiede) {}

// Built with new because the constructor taking `possiede` is called from inside the class, where
// std::make_unique could not reach it if it is not public. Joints put in a selection must outlive
// it.
std::unique_ptr<ListaGiunti> ListaGiunti::selezione(Marca* marca) {
    return std::unique_ptr<ListaGiunti>(new ListaGiunti(marca, false));
}

// Removed joints are freed only here, so a pointer to one stays valid as long as the owning list
// does.
ListaGiunti::~ListaGiunti() {
    if (!possiede) return;
    for (Giunto* g : giunti) delete g;
    for (Giunto* g : rimossi) delete g;
}

Giunto* ListaGiunti::elemento(int i) const {
    // The sign is tested before the cast: -1 as std::size_t would be a huge number.
    if (i < 0 || static_cast<std::size_t>(i) >= giunti.size()) return nullptr;
    return giunti[static_cast<std::size_t>(i)];
}

unsigned ListaGiunti::contaNonSaldati() const {
    return static_cast<unsigned>(
        std::count_if(giunti.begin(), giunti.end(), [](const Giunto* g) { return !g->saldato; }));
}

// The pointer is only compared, never followed. Both sides are tested separately, as one joint may
// name the same position twice.
void ListaGiunti::rimuoviPosizione(const Posizione* posizione) {
    for (Giunto* g : giunti) {
        if (g->posizione1 == posizione) g->posizione1 = nullptr;
        if (g->posizione2 == posizione) g->posizione2 = nullptr;
    }
}

// The joint must not be null: the other methods follow every pointer in the list without a test.
// An owning list deletes it from now on, so it must belong to no other owning list.
void ListaGiunti::aggiungi(Giunto* giunto) { giunti.push_back(giunto); }

// A joint not in this list is left untouched, without annulla. One that is found is undone before
// it leaves, from a selection too, but only an owning list keeps it for deletion.
void ListaGiunti::rimuovi(Giunto* giunto) {
    const auto it = std::find(giunti.begin(), giunti.end(), giunto);
    if (it == giunti.end()) return;
    giunto->annulla();
    giunti.erase(it);
    if (possiede) rimossi.push_back(giunto);
}

void ListaGiunti::rimuoviIndice(int i) { rimuovi(elemento(i)); }

// Reads a mark's joint files ahead of caricaXML, touching no joint and no member of the list. The
// folder and file names are built in the same form caricaXML asks for, so that what was read here
// can be matched there.
void ListaGiunti::leggiPrima(const std::string& cartellaArchivio, const std::string& cartellaMarca,
                             LettureAnticipate::Letture& letti) {
    const std::string cartella = cartellaMarca + "/" + cartellaGiunti;
    LettureAnticipate::Elenco elenco;
    elenco.cartella = cartellaArchivio + cartella;
    elenco.codice = elencaFile(elenco.file, elenco.cartella, "xml", false);
    for (const std::string& percorso : elenco.file) {
        const std::string nome = cartella + "/" + nomeNudo(percorso);
        letti.file.push_back({nome, "Giunti", gestoreXML::leggiFileXML(percorso, "Giunti")});
    }
    // Moved only now, because the loop above still walks elenco.file.
    letti.elenchi.push_back(std::move(elenco));
}

void ListaGiunti::caricaXML(ContestoLettura* contesto) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr || marca == nullptr) return;
    const std::string cartella = marca->getCartellaRelativa() + "/" + cartellaGiunti;
    // Ids read from files become parts of this path.
    if (!archivio::percorsoSicuro(cartella)) return;
    ContestoLettura locale;
    ContestoLettura& c = contesto != nullptr ? *contesto : locale;
    std::vector<std::string> file;
    const std::string percorsoCartella = archivio::percorso(cartella);
    int codice = 0;
    // A listing read ahead brings its own result code; without one the folder is listed now.
    // Either way the code is examined below.
    if (!c.elencoAnticipato(percorsoCartella, file, codice))
        codice = gf->elencaFile(file, percorsoCartella, "xml", false);
    // The folder is recorded on the job, and loading goes on with whatever files were listed.
    if (codice != 0 && marca->listaMarche != nullptr && marca->listaMarche->getCommessa() != nullptr)
        marca->listaMarche->getCommessa()->cartelleIlleggibili.push_back(percorsoCartella);
    // Starts from the names already in the list and grows after each joint, so every joint is
    // loaded knowing the names taken before it.
    NomiOccupati nomi;
    for (const Giunto* g : giunti) nomi.aggiungi(g->getNome());
    for (const std::string& percorso : file) {
        const std::string nome = nomeNudo(percorso);
        const XMLNode radice = xml->caricaXML(true, cartella + "/" + nome, "Giunti");
        // One unreadable file doesn't stop the others: its name is kept on the mark and the loop
        // continues.
        if (radice.isEmpty()) {
            marca->fileIllegibili.push_back("Giunti/" + nome);
            continue;
        }
        for (const XMLNode& elemento : radice.getChildNodes("giunto")) {
            auto g = std::make_unique<Giunto>(this, DaFile{});
            g->caricaXML(elemento, &c, &nomi);
            nomi.aggiungi(g->getNome());
            giunti.push_back(g.release());
        }
    }
}

// Looks up each Id in the yearly file its first four characters name. The elements are kept while
// consecutive Ids share a year: "2019_3", "2019_7" fetch them once, but a "2020_1" between them
// would cause a second fetch, and a second message if the 2019 folder is missing.
void ListaGiunti::caricaXMLVecchio(const std::vector<std::string>& ids, ContestoLettura* contesto) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr) return;
    ContestoLettura locale;
    ContestoLettura& c = contesto != nullptr ? *contesto : locale;
    NomiOccupati nomi;
    for (const Giunto* g : giunti) nomi.aggiungi(g->getNome());
    std::string annoCorrente;
    bool annoMancante = false;
    std::shared_ptr<const gestoreXML::ElementiPerId> elementi;
    for (const std::string& id : ids) {
        // The year alone, or less, cannot name a joint, and this also guarantees the four
        // characters taken next.
        if (id.size() <= 4) continue;
        const std::string anno = id.substr(0, 4);
        if (anno != annoCorrente) {
            annoCorrente = anno;
            const std::string nomeFile = anno + "/Giunti.xml";
            annoMancante = !archivio::percorsoSicuro(anno) || !gf->eCartella(archivio::percorso(anno));
            if (annoMancante) {
                listaRecord::accodaMessaggio(totale,
                                             archivio::traduci("DATI_COMM_PERSI.FILE") + " " +
                                                 nomeFile + " " + archivio::traduci("DANNEG"),
                                             "Errore", gestoreMessaggi::ERRORE);
                continue;
            }
            elementi = xml->elementiPerId(true, nomeFile, "Giunti", "giunto");
        }
        // Needed because `elementi` may still hold the previous year's elements, or nothing at
        // all, when this year's folder is missing.
        if (annoMancante) continue;
        const auto nodo = elementi->find(id);
        if (nodo == elementi->end()) continue;
        auto g = std::make_unique<Giunto>(this, DaFile{});
        g->caricaXML(nodo->second, &c, &nomi);
        nomi.aggiungi(g->getNome());
        giunti.push_back(g.release());
    }
}

bool ListaGiunti::salva(std::vector<std::string>& avvisi) {
    std::vector<FileDaScrivere> file;
    return componi(avvisi, marca != nullptr ? marca->getCartellaRelativa() : std::string(), file) &&
           scriviFileComposti(file);
}

// Works in two passes: joints with a valid Id go into their year's file and its counter, then the
// others are numbered. Numbering in a single pass could give a new joint a number that a later one
// already has.
bool ListaGiunti::componi(std::vector<std::string>& avvisi, const std::string& cartellaMarca,
                          std::vector<FileDaScrivere>& file) {
    const std::string cartella = cartellaMarca + "/" + cartellaGiunti;

    const Commessa* commessa =
        marca != nullptr && marca->listaMarche != nullptr ? marca->listaMarche->getCommessa() : nullptr;
    MancanzeSalvataggio* raccolta = commessa != nullptr ? commessa->mancanzeRaccolte : nullptr;
    const auto raccolti = [raccolta](MancanzeSalvataggio::Tipo tipo) {
        return raccolta != nullptr ? &raccolta->nomi[tipo] : nullptr;
    };
    Mancanza senzaPosizioni{"NON_POS_ASSEGNATI", "NON_HANNO_POS_ASSEGNATI",
                            raccolti(MancanzeSalvataggio::giuntoSenzaPosizioni)};
    Mancanza senzaWps{"NON_WPS_ASSEGNATA", "NON_HANNO_WPS_ASSEGNATA", raccolti(MancanzeSalvataggio::giuntoSenzaWps)};
    Mancanza senzaSaldatori{"NON_SALDATORI_DISPON", "NON_HANNO_SALDATORI_DISPON",
                            raccolti(MancanzeSalvataggio::giuntoSenzaSaldatori)};
    std::vector<FileAnno> aperti;
    // Numbered once every joint that has a number is in.
    std::vector<Giunto*> daNumerare;
    for (Giunto* g : giunti) {
        if (!g->haPosizioni()) senzaPosizioni.segnala(*g, avvisi);
        // A joint without a WPS is reported for that alone; its available welders are looked at
        // only when it has one.
        if (g->getWps() == nullptr) {
            senzaWps.segnala(*g, avvisi);
        } else if (g->getSaldatoriDisponibili()->getNumero() == 0) {
            senzaSaldatori.segnala(*g, avvisi);
        }
        const std::string anno = g->getAnno();
        if (!g->haIdValido(anno)) {
            daNumerare.push_back(g);
            continue;
        }
        FileAnno& f = fileDellAnno(aperti, cartella, anno);
        f.numeri.considera(parteNumerica(g->getId()), f.relativo);
        g->salvaXML(f.radice.addChild("giunto"));
    }
    senzaPosizioni.riepiloga(avvisi);
    senzaWps.riepiloga(avvisi);
    senzaSaldatori.riepiloga(avvisi);

    // The current year's file is written even when no joint goes into it.
    fileDellAnno(aperti, cartella, archivio::annoCorrente());
    // A new joint is numbered within the year of its own weld, after every
    // joint of that year, and written into that year's file.
    for (Giunto* g : daNumerare) {
        FileAnno& f = fileDellAnno(aperti, cartella, g->getAnno());
        if (f.numeri.troppoGrande()) {
            listaRecord::segnalaIdTroppoGrande(totale, f.numeri);
            // Leaves before anything is appended to `file`, so salva writes none of the years.
            return false;
        }
        const std::string numero = f.numeri.risultato();
        g->setId(f.anno + "_" + numero);
        // Without this the next new joint of the same year would get the same number.
        f.numeri.considera(numero);
        g->salvaXML(f.radice.addChild("giunto"));
    }
    for (FileAnno& f : aperti) file.push_back({f.relativo, f.radice});
    return true;
}

// The standard library has no hash for a pair. Collisions only cost time, since the map still
// compares the whole key.
std::size_t GruppiPerWpsEClasse::HashChiave::operator()(const std::pair<const WPS*, int>& k) const {
    return std::hash<const WPS*>()(k.first) * 31u + std::hash<int>()(k.second);
}

// Can be called for several lists in a row. Groups come in the order their first joint is met, and
// a group takes its mark from the list that opened it. Joints without a WPS or with a negative
// class go to `resto`.
void GruppiPerWpsEClasse::aggiungi(const ListaGiunti& giunti) {
    for (unsigned i = 0; i < giunti.dimensione(); ++i) {
        Giunto* g = giunti.elemento(static_cast<int>(i));
        const WPS* wps = g->getWps();
        const int classe = g->getClasseEsecuzione();
        if (wps == nullptr || classe < 0) {
            resto->aggiungi(g);
            continue;
        }
        // A key met for the first time gets a null entry, which marks the group as still to be
        // made. The entry is a reference, so assigning it fills the map; the list itself belongs
        // to `gruppi` and doesn't move when that vector grows.
        ListaGiunti*& gruppo = perChiave[{wps, classe}];
        if (gruppo == nullptr) {
            gruppi.push_back(ListaGiunti::selezione(giunti.getMarca()));
            gruppo = gruppi.back().get();
        }
        gruppo->aggiungi(g);
    }
}

// Call it once, after the last aggiungi: it hands the groups, and `resto` as the last one if not
// empty, over to the caller. The map is emptied because its pointers lead to lists no longer held
// here.
std::vector<std::unique_ptr<ListaGiunti>> GruppiPerWpsEClasse::risultato() {
    if (resto->dimensione() > 0) gruppi.push_back(std::move(resto));
    perChiave.clear();
    return std::move(gruppi);
}

// Orders by the number the file name begins with, so "9.xml" comes before "10.xml", which text
// order would reverse. A number out of range counts as the smallest or largest 64-bit value by its
// sign; equal numbers compare as equivalent.
bool confrontaPercorsiNumerici(const std::string& a, const std::string& b) {
    const auto numero = [](const std::string& percorso) {
        const NumeroIniziale n = leggiNumeroIniziale(nomeNudo(percorso));
        return n.fuoriScala ? (n.negativo ? std::numeric_limits<std::int64_t>::min()
                                          : std::numeric_limits<std::int64_t>::max())
                            : n.valore;
    };
    return numero(a) < numero(b);
}
