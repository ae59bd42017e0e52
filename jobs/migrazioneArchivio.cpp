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
#include "jobs/MancanzeSalvataggio.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"
#include "platform/os/Codifica.h"
#include "platform/os/File.h"
#include "platform/os/Percorsi.h"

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

// What a conversion did: the jobs converted in each year; what the saves
// found lacking in the records they wrote, grouped by kind; and every other
// message met on the way once, with its kind, the jobs it came from or the
// times it was given.
struct ListaCommessa::EsitoConversione {
    struct Anno {
        std::string anno;
        int commesse = 0;     // in the yearly file
        int convertite = 0;   // by this conversion
        bool intero = false;  // the year is in the current layout now
    };
    struct Avviso {
        std::string testo;
        int tipo = gestoreMessaggi::AVVISO;
        std::vector<std::string> commesse;
        int volte = 0;
    };
    // A record a save found lacking: its job and its full name.
    struct Mancante {
        std::string commessa;
        std::string nome;
    };
    std::vector<Anno> anni;
    std::vector<Avviso> avvisi;  // in the order first given
    std::map<std::string, std::size_t> posizioni;  // of each text in avvisi
    std::vector<Mancante> mancanti[MancanzeSalvataggio::numeroTipi];

    // A job's messages come together, job after job. The same text given
    // with two kinds keeps the graver.
    void avviso(const std::string& testo, const std::string& commessa, int tipo) {
        const auto trovato = posizioni.emplace(testo, avvisi.size());
        if (trovato.second) avvisi.push_back({testo, tipo, {}, 0});
        Avviso& a = avvisi[trovato.first->second];
        a.tipo = std::min(a.tipo, tipo);
        ++a.volte;
        if (!commessa.empty() && (a.commesse.empty() || a.commesse.back() != commessa)) a.commesse.push_back(commessa);
    }
    void aggiungi(const MancanzeSalvataggio& trovate, const std::string& commessa) {
        for (int k = 0; k < MancanzeSalvataggio::numeroTipi; ++k)
            for (const std::string& nome : trovate.nomi[k]) mancanti[k].push_back({commessa, nome});
    }
    bool vuoto() const {
        if (!avvisi.empty()) return false;
        for (const auto& m : mancanti)
            if (!m.empty()) return false;
        return true;
    }
    // The gravest kind of what it tells (gestoreMessaggi::ERRORE first).
    int tipo() const {
        int t = vuoto() ? gestoreMessaggi::INFORMAZIONE : gestoreMessaggi::AVVISO;
        for (const Avviso& a : avvisi) t = std::min(t, a.tipo);
        return t;
    }
    // The summary shown in one box: the jobs converted in each year, then
    // the errors, the warnings and the notes met, each kind a few lines at
    // most (the records lacking the same thing in one line, with their
    // count and the first few names), then the file with the whole list: ""
    // when none was needed, `nonScritto` when it could not be written.
    std::string riepilogo(const std::string& fileElenco, bool nonScritto) const;
    // The whole list, for that file: every message with every job, every
    // record lacking something with its job.
    std::string elencoCompleto() const;
};

namespace {

// The jobs a message names at most in the summary; the others are counted.
const std::size_t commesseNominate = 10;
// The messages of each kind the summary shows (beside the records lacking
// something, grouped); the others are counted.
const std::size_t messaggiPerTipo = 6;
// The names a group of records lacking the same thing shows; one more is
// named rather than counted.
const std::size_t nomiPerGruppo = 3;

// Per kind of record lacking something: the count's key (as "3 giunti
// saldati non hanno una WPS assegnata", "_SINGOLARE" for one), and the
// words for the ones not named ("e altri", "e altre").
struct Gruppo {
    const char* chiave;
    const char* altri;
};
const Gruppo gruppi[MancanzeSalvataggio::numeroTipi] = {
    {"CONVERSIONE_GIUNTI_SENZA_POSIZIONI", "CONVERSIONE_E_ALTRI"},
    {"CONVERSIONE_GIUNTI_SENZA_WPS", "CONVERSIONE_E_ALTRI"},
    {"CONVERSIONE_GIUNTI_SENZA_SALDATORI", "CONVERSIONE_E_ALTRI"},
    {"CONVERSIONE_POSIZIONI_NON_SALDATE", "CONVERSIONE_E_ALTRE"},
};

// Per kind of message, in the order told: the heading, and the count's key
// of those left out of the summary.
struct Sezione {
    int tipo;
    const char* titolo;
    const char* altri;
};
const Sezione sezioni[] = {
    {gestoreMessaggi::ERRORE, "CONVERSIONE_ERRORI", "CONVERSIONE_ALTRI_ERRORI"},
    {gestoreMessaggi::AVVISO, "CONVERSIONE_AVVISI", "CONVERSIONE_ALTRI_AVVISI"},
    {gestoreMessaggi::INFORMAZIONE, "CONVERSIONE_NOTE", "CONVERSIONE_ALTRE_NOTE"},
};

// The kind a message is told under: what is neither an error nor a
// warning is a note.
int sezioneDi(int tipo) {
    return tipo == gestoreMessaggi::ERRORE || tipo == gestoreMessaggi::AVVISO ? tipo : gestoreMessaggi::INFORMAZIONE;
}

// " (commessa 2013_1)", " (commesse 2013_1, 2013_2 e altre 3)" naming at
// most `nominate`, " (3 volte)" for a message that names no job.
std::string provenienza(const std::vector<std::string>& commesse, int volte, std::size_t nominate) {
    if (commesse.empty())
        return volte > 1 ? " (" + std::to_string(volte) + " " + archivio::traduci("CONVERSIONE_VOLTE") + ")" : "";
    std::string testo =
        " (" + archivio::traduci(commesse.size() == 1 ? "CONVERSIONE_COMMESSA" : "CONVERSIONE_COMMESSE");
    for (std::size_t i = 0; i < commesse.size() && i < nominate; ++i) testo += (i == 0 ? " " : ", ") + commesse[i];
    if (commesse.size() > nominate)
        testo += " " + archivio::traduci("CONVERSIONE_E_ALTRE") + " " +
                 archivio::numero(static_cast<long long>(commesse.size() - nominate));
    return testo + ")";
}

// A message of several lines (a list of files) in the summary: its first
// few lines, the rest left to the whole list.
std::string primeRighe(const std::string& testo) {
    const std::size_t righeMostrate = 3;
    std::size_t dopo = 0;  // where the next line begins
    for (std::size_t n = 0; n < righeMostrate; ++n) {
        const std::size_t fine = testo.find('\n', dopo);
        if (fine == std::string::npos) return testo;
        dopo = fine + 1;
    }
    return testo.substr(0, dopo) + "  ...";
}

// The file beside the archive that takes the whole list of a conversion:
// a name nothing bears yet, with the day and time.
std::string nomeFileElenco() {
    const std::string cartellaArchivio = senzaBarraFinale(archivio::cartella());
    return nomeFileResoconto(cartellaArchivio.substr(0, cartellaArchivio.rfind('/')), "ConversioneArchivio_");
}

}  // namespace

std::string ListaCommessa::EsitoConversione::riepilogo(const std::string& fileElenco, bool nonScritto) const {
    std::string testo = archivio::traduci("CONVERSIONE_RIEPILOGO");
    for (const Anno& a : anni) {
        testo += "\n- " + a.anno + ": " + archivio::conteggio(a.convertite, "CONVERSIONE_COMMESSE_CONVERTITE");
        if (!a.intero)
            testo += " " + archivio::traduci("CONVERSIONE_SU") + " " + std::to_string(a.commesse) + "; " +
                     archivio::traduci("CONVERSIONE_DA_RIPRENDERE");
    }
    for (const Sezione& sezione : sezioni) {
        std::vector<std::string> righe;
        if (sezione.tipo == gestoreMessaggi::AVVISO) {
            for (int k = 0; k < MancanzeSalvataggio::numeroTipi; ++k) {
                const std::vector<Mancante>& m = mancanti[k];
                if (m.empty()) continue;
                std::string riga =
                    archivio::conteggioRaggruppato(static_cast<long long>(m.size()), gruppi[k].chiave) + ":";
                const std::size_t nominati = m.size() <= nomiPerGruppo + 1 ? m.size() : nomiPerGruppo;
                for (std::size_t i = 0; i < nominati; ++i) riga += (i == 0 ? " " : ", ") + m[i].nome;
                if (nominati < m.size())
                    riga += " " + archivio::traduci(gruppi[k].altri) + " " +
                            archivio::numero(static_cast<long long>(m.size() - nominati));
                righe.push_back(riga);
            }
        }
        std::size_t mostrati = 0;
        std::size_t altri = 0;
        for (const Avviso& a : avvisi) {
            if (sezioneDi(a.tipo) != sezione.tipo) continue;
            if (mostrati++ < messaggiPerTipo)
                righe.push_back(primeRighe(a.testo) + provenienza(a.commesse, a.volte, commesseNominate));
            else
                ++altri;
        }
        if (righe.empty()) continue;
        testo += "\n" + archivio::traduci(sezione.titolo);
        for (const std::string& riga : righe) testo += "\n- " + riga;
        if (altri > 0) testo += "\n- " + archivio::conteggioRaggruppato(static_cast<long long>(altri), sezione.altri);
    }
    if (!fileElenco.empty())
        testo += "\n\n" + archivio::traduci(nonScritto ? "CONVERSIONE_ELENCO_NON_SCRITTO" : "CONVERSIONE_ELENCO") +
                 "\n" + fileElenco;
    return testo;
}

std::string ListaCommessa::EsitoConversione::elencoCompleto() const {
    std::string testo = archivio::traduci("CONVERSIONE_RIEPILOGO") + "\n";
    for (const Anno& a : anni)
        testo += "- " + a.anno + ": " + archivio::conteggio(a.convertite, "CONVERSIONE_COMMESSE_CONVERTITE") + "\n";
    for (const Sezione& sezione : sezioni) {
        std::string righe;
        for (const Avviso& a : avvisi)
            if (sezioneDi(a.tipo) == sezione.tipo)
                righe += "- " + a.testo + provenienza(a.commesse, a.volte, a.commesse.size()) + "\n";
        if (sezione.tipo == gestoreMessaggi::AVVISO) {
            for (int k = 0; k < MancanzeSalvataggio::numeroTipi; ++k) {
                if (mancanti[k].empty()) continue;
                righe += "\n" +
                         archivio::conteggioRaggruppato(static_cast<long long>(mancanti[k].size()), gruppi[k].chiave) +
                         ":\n";
                for (const Mancante& m : mancanti[k])
                    righe += "- " + archivio::traduci("CONVERSIONE_COMMESSA") + " " + m.commessa + ": " + m.nome + "\n";
            }
        }
        if (!righe.empty()) testo += "\n" + archivio::traduci(sezione.titolo) + "\n" + righe;
    }
    return testo;
}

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
    for (const gestoreMessaggi::Messaggio& m : coda->togliDa(primoMessaggio)) esito.avviso(m.testo, "", m.tipo);
    if (!errori.empty()) {
        std::string elenco;
        for (const std::string& e : errori) elenco += (elenco.empty() ? "" : "\n") + e;
        avvisa("ARCHIVIO_NON_CONVERTITO", elenco, gestoreMessaggi::ERRORE);
    }
    const bool convertite = std::any_of(esito.anni.begin(), esito.anni.end(),
                                        [](const EsitoConversione::Anno& a) { return a.convertite > 0; });
    if (!convertite && esito.vuoto()) return;
    // The whole list, which a year of hundreds of jobs makes far longer than
    // a box, goes to a file beside the archive that the summary names.
    std::string fileElenco;
    bool nonScritto = false;
    if (!esito.vuoto()) {
        fileElenco = nomeFileElenco();
        nonScritto = !os::scriviFile(fileElenco, codifica::daWindows1252(esito.elencoCompleto()));
    }
    // The summary waits for the main window, its kind the gravest of what
    // it tells.
    const int tipo = esito.tipo();
    const char* titolo = tipo == gestoreMessaggi::ERRORE ? "ERRORE"
                         : tipo == gestoreMessaggi::AVVISO ? "ATTENZIONE"
                                                           : "INFO";
    coda->aggiungiDopoAvvio(esito.riepilogo(fileElenco, nonScritto), archivio::traduci(titolo), tipo);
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
            MancanzeSalvataggio mancanze;
            commessa->mancanzeRaccolte = &mancanze;
            if (!commessa->salva(piano, &avvisi)) {
                errori.push_back(annuale + ": " + id);
                errori.insert(errori.end(), avvisi.begin(), avvisi.end());
                return false;
            }
            registro.concludi(id);
            ++esito.anni.back().convertite;
            for (const std::string& avviso : avvisi) esito.avviso(avviso, commessa->getId(), gestoreMessaggi::AVVISO);
            esito.aggiungi(mancanze, commessa->getId());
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
