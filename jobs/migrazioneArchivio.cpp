// The conversion of an archive of the older layout, in which all the jobs of
// a year lay in one file, <year>/Commesse.xml, with their marks, positions
// and joints in further yearly files: each job is saved into a folder of its
// own, and a year converted whole has its yearly files set aside.

#include "jobs/ListaCommessa.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"

#include <algorithm>
#include <map>

namespace {

const char* const fileAnnuale = "Commesse.xml";
// Which jobs of the yearly file were saved in the current layout, and under
// which Id: a conversion cut short goes on where it stopped, and never
// leaves a job twice in the archive.
const char* const fileConvertite = "CommesseConvertite.xml";
// A yearly file of the older layout and the root element it holds.
struct FileVecchio {
    const char* nome;
    const char* radice;
};
// The yearly files of the older layout, the jobs' file last.
const FileVecchio fileAnnuali[] = {{"Marche.xml", "Marche"},          {"Posizioni.xml", "Posizioni"},
                                   {"ZRelComComp.xml", "Relazioni"},  {"ZRelCompMat.xml", "Relazioni"},
                                   {"ZRelCompSald.xml", "Relazioni"}, {fileAnnuale, "Commesse"}};
// The joints' files, which the rebuild after the conversion sets aside: a
// joint is read from those of the year of its Id, and its positions from
// the relation file of the year it was welded in.
const FileVecchio fileGiunti[] = {{"Giunti.xml", "Giunti"}, {"ZRelSaldMat.xml", "Relazioni"}};

bool eAnno(const std::string& nome) {
    if (nome.size() != 4) return false;
    for (char c : nome)
        if (c < '0' || c > '9') return false;
    return true;
}

// The record of a year's conversion: one element per job of the yearly
// file whose save began, with the plan of that save (PianoSalvataggio) and
// whether it finished. Written before each save begins; that a save stood
// is written with the start of the next one, or on its own when no other
// follows: until then the record says the save began, and the next start
// takes back what it made and converts the job again, as after a kill
// between the save and its record.
class Registro {
public:
    explicit Registro(const std::string& anno) : relativo(anno + "/" + fileConvertite) {}

    // False when the file is there but cannot be read.
    bool leggi() {
        if (!archivio::file()->eFile(archivio::percorso(relativo))) {
            radice = XMLNode::createXMLTopNode("CommesseConvertite");
            return true;
        }
        radice = archivio::xml()->caricaXML(true, relativo, "CommesseConvertite");
        return !radice.isEmpty();
    }
    XMLNode voce(const std::string& vecchioId) const {
        for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa"))
            if (c.getAttribute("vecchioId") == vecchioId) return c;
        return XMLNode();
    }
    bool inizia(const std::string& vecchioId, const PianoSalvataggio& piano) {
        XMLNode v = voce(vecchioId);
        if (v.isEmpty()) {
            v = radice.addChild("commessa");
            v.addAttribute("vecchioId", vecchioId);
        }
        v.deleteChildNodes("salvataggio");
        v.updateAttribute("stato", "iniziata");
        piano.salvaXML(v.addChild("salvataggio"));
        return scrivi();
    }
    // The save of `vecchioId` stood: written at the next write.
    void concludi(const std::string& vecchioId) {
        voce(vecchioId).updateAttribute("stato", "fatta");
        daScrivere = true;
    }
    // What concludi left unwritten.
    bool scriviConclusa() { return !daScrivere || scrivi(); }
    std::string percorso() const { return archivio::percorso(relativo); }

private:
    bool scrivi() {
        daScrivere = !archivio::xml()->salvaXML(true, relativo, radice);
        return !daScrivere;
    }

    std::string relativo;
    XMLNode radice;
    bool daScrivere = false;
};

}  // namespace

// What a conversion did: the jobs converted in each year, and every warning
// once, with the jobs it came from or the times it was given.
struct ListaCommessa::EsitoConversione {
    struct Anno {
        std::string anno;
        int commesse = 0;     // in the yearly file
        int convertite = 0;   // by this conversion
        bool intero = false;  // the year is in the current layout now
    };
    struct Avviso {
        std::string testo;
        std::vector<std::string> commesse;
        int volte = 0;
    };
    std::vector<Anno> anni;
    std::vector<Avviso> avvisi;  // in the order first given
    std::map<std::string, std::size_t> posizioni;  // of each text in avvisi

    // A job's warnings come together, job after job.
    void avviso(const std::string& testo, const std::string& commessa) {
        const auto trovato = posizioni.emplace(testo, avvisi.size());
        if (trovato.second) avvisi.push_back({testo, {}, 0});
        Avviso& a = avvisi[trovato.first->second];
        ++a.volte;
        if (!commessa.empty() && (a.commesse.empty() || a.commesse.back() != commessa)) a.commesse.push_back(commessa);
    }
    // "<summary>\n- 2013: 20 commesse convertite\n...", then the warnings,
    // each once: "- <warning> (commesse 2013_1, 2013_2)", or "(3 volte)" for
    // one that names no job.
    std::string riepilogo() const;
};

namespace {

// The jobs a warning names at most; the others are counted.
const std::size_t commesseNominate = 10;

}  // namespace

std::unique_ptr<Commessa> ListaCommessa::caricaCommessaVecchia(int anno, int commessa) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr || commessa < 0 || commessa >= numeroId(anno) ||
        anno >= numeroAnni() || !eAnno(anni[anno]))
        return nullptr;
    const std::string relativo = anni[anno] + "/" + fileAnnuale;
    if (!gf->eFile(archivio::percorso(relativo))) return nullptr;
    // Found by its Id: an element without one is no job, and must not shift
    // the later ones.
    const auto elementi = xml->elementiPerId(true, relativo, "Commesse", "commessa");
    const auto trovato = elementi->find(idCommesse[anno][commessa]);
    if (trovato == elementi->end()) return nullptr;
    auto letta = std::make_unique<Commessa>(this);
    letta->daFileAnnuale = true;
    letta->caricaXML(trovato->second);
    return letta;
}

void ListaCommessa::migra(const std::vector<std::string>& cartelle) {
    os::Fase fase(archivio::traduci("FASE_CONVERSIONE_ARCHIVIO"));
    gestoreMessaggi* coda = totale != nullptr ? totale->gestoreMessaggi : nullptr;
    // What the saves and readings of the conversion queue on the way (the
    // same few things for hundreds of jobs) is told in its summary, each
    // thing once.
    const std::size_t primoMessaggio = coda != nullptr ? coda->numeroMessaggi() : 0;
    // The list holds the yearly files' Ids while they are converted; the
    // saves must not add to it.
    seguiSalvataggi = false;
    std::vector<std::string> errori;
    EsitoConversione esito;
    for (const std::string& cartella : cartelle) {
        const std::string anno = nomeNudo(cartella);
        if (!eAnno(anno)) continue;
        anni.push_back(anno);
        idCommesse.emplace_back();
        nomiCommesse.emplace_back();
        if (archivio::file()->eFile(cartella + "/" + fileAnnuale))
            migraAnno(numeroAnni() - 1, errori, esito);
    }
    seguiSalvataggi = true;
    if (coda == nullptr) return;
    for (const gestoreMessaggi::Messaggio& m : coda->togliDa(primoMessaggio)) esito.avviso(m.testo, "");
    if (!errori.empty()) {
        std::string elenco;
        for (const std::string& e : errori) elenco += (elenco.empty() ? "" : "\n") + e;
        avvisa("ARCHIVIO_NON_CONVERTITO", elenco, gestoreMessaggi::ERRORE);
    }
    const bool convertite = std::any_of(esito.anni.begin(), esito.anni.end(),
                                        [](const EsitoConversione::Anno& a) { return a.convertite > 0; });
    if (!convertite && esito.avvisi.empty()) return;
    // The summary is news, not an alarm: it waits for the main window.
    const bool conAvvisi = !esito.avvisi.empty();
    coda->aggiungiDopoAvvio(esito.riepilogo(), archivio::traduci(conAvvisi ? "ATTENZIONE" : "INFO"),
                            conAvvisi ? gestoreMessaggi::AVVISO : gestoreMessaggi::INFORMAZIONE);
}

std::string ListaCommessa::EsitoConversione::riepilogo() const {
    std::string testo = archivio::traduci("CONVERSIONE_RIEPILOGO");
    for (const Anno& a : anni) {
        testo += "\n- " + a.anno + ": " + archivio::conteggio(a.convertite, "CONVERSIONE_COMMESSE_CONVERTITE");
        if (!a.intero)
            testo += " " + archivio::traduci("CONVERSIONE_SU") + " " + std::to_string(a.commesse) + "; " +
                     archivio::traduci("CONVERSIONE_DA_RIPRENDERE");
    }
    if (avvisi.empty()) return testo;
    testo += "\n" + archivio::traduci("CONVERSIONE_AVVISI");
    for (const Avviso& a : avvisi) {
        testo += "\n- " + a.testo;
        if (a.commesse.empty()) {
            if (a.volte > 1)
                testo += " (" + std::to_string(a.volte) + " " + archivio::traduci("CONVERSIONE_VOLTE") + ")";
            continue;
        }
        testo += " (" + archivio::traduci(a.commesse.size() == 1 ? "CONVERSIONE_COMMESSA" : "CONVERSIONE_COMMESSE");
        for (std::size_t i = 0; i < a.commesse.size() && i < commesseNominate; ++i)
            testo += (i == 0 ? " " : ", ") + a.commesse[i];
        if (a.commesse.size() > commesseNominate)
            testo += " " + archivio::traduci("CONVERSIONE_E_ALTRE") + " " +
                     std::to_string(a.commesse.size() - commesseNominate);
        testo += ")";
    }
    return testo;
}

bool ListaCommessa::migraAnno(int y, std::vector<std::string>& errori, EsitoConversione& esito) {
    gestoreFile& gf = *archivio::file();
    const std::string anno = anni[y];
    const std::string annuale = archivio::percorso(anno + "/" + fileAnnuale);
    // Every job of the year is read from the same yearly files, which the
    // conversion does not change: each is parsed, and indexed, once for the
    // year, not once per job or per joint; the year's own are parsed side
    // by side before the first job. A mark's records may come from the
    // files of other years still in the older layout.
    std::vector<std::string> annuali;
    std::vector<std::pair<std::string, std::string>> propri;
    for (const FileVecchio& f : fileAnnuali) propri.emplace_back(anno + "/" + f.nome, f.radice);
    for (const FileVecchio& f : fileGiunti) propri.emplace_back(anno + "/" + f.nome, f.radice);
    for (const auto& proprio : propri) annuali.push_back(proprio.first);
    std::vector<std::string> cartelle;
    gf.elencaCartelle(cartelle, senzaBarraFinale(archivio::cartella()));
    for (const std::string& cartella : cartelle) {
        if (!eAnno(nomeNudo(cartella))) continue;
        for (const FileVecchio& f : fileAnnuali) annuali.push_back(nomeNudo(cartella) + "/" + f.nome);
        for (const FileVecchio& f : fileGiunti) annuali.push_back(nomeNudo(cartella) + "/" + f.nome);
    }
    LettureConservate letture(*archivio::xml(), annuali);
    archivio::xml()->leggiConservate(propri, filiPerLeggere());
    const XMLNode radice = archivio::xml()->caricaXML(true, anno + "/" + fileAnnuale, "Commesse");
    Registro registro(anno);
    if (radice.isEmpty() || !registro.leggi()) {
        errori.push_back(radice.isEmpty() ? annuale : registro.percorso());
        return false;
    }
    for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa")) {
        std::string id;
        if (c.getChildText("Id", id)) idCommesse[y].push_back(id);
    }
    esito.anni.push_back({anno, numeroId(y), 0, false});
    os::Fase fase(archivio::traduci("FASE_CONVERSIONE_ANNO") + " " + anno, numeroId(y));
    const auto convertiCommesse = [&]() {
        for (int k = 0; k < numeroId(y); ++k, fase.passo()) {
            const std::string id = idCommesse[y][k];
            const XMLNode voce = registro.voce(id);
            if (voce.getAttribute("stato") == "fatta") continue;
            // A save that began and never stood: what it made goes first.
            if (!voce.isEmpty()) {
                PianoSalvataggio interrotto;
                interrotto.caricaXML(voce.getChildNode("salvataggio"));
                std::vector<std::string> nonAnnullati;
                if (!annullaPiano(interrotto, false, nonAnnullati)) {
                    errori.push_back(annuale + ": " + id);
                    return false;
                }
            }
            // Once one job could not be converted, the year's others wait for
            // the next start.
            std::unique_ptr<Commessa> commessa = caricaCommessaVecchia(y, k);
            if (!commessa) {
                errori.push_back(annuale + ": " + id);
                return false;
            }
            const PianoSalvataggio piano = pianoSalvataggio(*commessa);
            if (piano.nuovoId.empty() || !registro.inizia(id, piano)) {
                errori.push_back(registro.percorso());
                return false;
            }
            std::vector<std::string> avvisi;
            if (!commessa->salva(piano, &avvisi)) {
                errori.push_back(annuale + ": " + id);
                errori.insert(errori.end(), avvisi.begin(), avvisi.end());
                return false;
            }
            registro.concludi(id);
            ++esito.anni.back().convertite;
            for (const std::string& avviso : avvisi) esito.avviso(avviso, commessa->getId());
        }
        return true;
    };
    const bool convertite = convertiCommesse();
    // The saves that stood are recorded even when a later one failed: the
    // next start does not make them again.
    const bool registrate = registro.scriviConclusa();
    if (!registrate && (errori.empty() || errori.back() != registro.percorso()))
        errori.push_back(registro.percorso());
    if (!convertite || !registrate) return false;
    // Every job stands in its own folder: the yearly files are set aside,
    // the jobs' file last, so that while any of them is left the year still
    // counts as waiting (its jobs are not read while their marks could be
    // read from the yearly files); the next start tries again and converts
    // nothing twice.
    archivio::xml()->dimenticaLetture();
    for (const FileVecchio& vecchio : fileAnnuali) {
        const std::string file = archivio::percorso(anno + "/" + vecchio.nome);
        if (gf.eFile(file) && !gf.eliminaFile(file, false, true)) {
            errori.push_back(file);
            return false;
        }
    }
    esito.anni.back().intero = true;
    return true;
}
