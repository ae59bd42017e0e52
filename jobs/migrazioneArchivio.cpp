// The conversion of an archive of the older layout, in which all the jobs of
// a year lay in one file, <year>/Commesse.xml, with their marks, positions
// and joints in further yearly files: each job is saved into a folder of its
// own, and a year converted whole has its yearly files set aside.

#include "jobs/ListaCommessa.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/MancanzeSalvataggio.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Attivita.h"
#include "platform/os/Codifica.h"
#include "platform/os/Elenco.h"
#include "platform/os/File.h"
#include "platform/os/Percorsi.h"
#include "platform/os/Sincronizzazione.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>

namespace {

const char* const fileAnnuale = "Commesse.xml";
// The record an earlier version kept of a year's conversion, one job's save
// at a time: which jobs of the yearly file it had saved, and how.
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

}  // namespace

// The record of a year's conversion (ListaCommessa::fileConversioneInCorso):
// one element per job of the yearly file, with the plan of its save
// (PianoSalvataggio) and whether that save makes the job's report folder,
// all written, and flushed, before the first save begins. Until the jobs'
// file is set aside, which makes the conversion stand, a record found means
// a conversion cut short: what its saves may have made is taken back, and
// the year converted again. Once that file is gone, it means the numbers
// the saves gave may still wait to be kept, and the year's other yearly
// files to go aside. The record an earlier version kept (fileConvertite)
// holds the same elements, those of the saves it had begun: found beside
// the jobs' file, it is taken back the same way.
struct ListaCommessa::RegistroConversione {
    struct Voce {
        PianoSalvataggio piano;
        bool reportFatto = false;  // the save makes <ReportCommesse>/<nuovoId>
        bool fatta = false;        // an earlier version's record: the save stood
    };

    RegistroConversione(const std::string& anno, const char* nome, const char* radice)
        : relativo(anno + "/" + nome), nomeRadice(radice) {}

    bool presente() const { return archivio::file()->eFile(percorso()); }
    // False when the file cannot be read, or names a plan no conversion
    // makes: a plan read from a file is followed only when it has the shape
    // of a conversion's (a new job folder, nothing of another job moved).
    bool leggi() {
        const XMLNode radice = archivio::xml()->caricaXML(true, relativo, nomeRadice);
        if (radice.isEmpty()) return false;
        voci.clear();
        for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa")) {
            Voce v;
            v.piano.caricaXML(c.getChildNode("salvataggio"));
            v.reportFatto = c.getAttribute("reportFatto") == "true";
            v.fatta = c.getAttribute("stato") == "fatta";
            if (!v.piano.valido() || v.piano.spostaCartella || !v.piano.versioni.empty()) return false;
            voci.push_back(v);
        }
        return true;
    }
    bool scrivi() const {
        XMLNode radice = XMLNode::createXMLTopNode(nomeRadice);
        for (const Voce& v : voci) {
            XMLNode voce = radice.addChild("commessa");
            voce.addAttribute("vecchioId", v.piano.vecchioId);
            if (v.reportFatto) voce.addAttribute("reportFatto", "true");
            v.piano.salvaXML(voce.addChild("salvataggio"));
        }
        return archivio::xml()->salvaXML(true, relativo, radice);
    }
    bool elimina() const { return archivio::file()->eliminaFile(percorso(), true, true); }
    std::string percorso() const { return archivio::percorso(relativo); }

    // Whether the record names the save of every one of `id` as stood.
    bool tutteFatte(const std::vector<std::string>& id) const {
        return std::all_of(id.begin(), id.end(), [this](const std::string& i) {
            return std::any_of(voci.begin(), voci.end(),
                               [&i](const Voce& v) { return v.fatta && v.piano.vecchioId == i; });
        });
    }

    std::vector<Voce> voci;
    std::string relativo;
    const char* nomeRadice;
};

namespace {

using Registro = ListaCommessa::RegistroConversione;

Registro registroDellAnno(const std::string& anno) {
    return Registro(anno, ListaCommessa::fileConversioneInCorso, "ConversioneInCorso");
}

// The report folder of a job's Id ("" without the folder's manager).
std::string cartellaReportDi(const std::string& id) {
    if (totale == nullptr || totale->gestoreCartellaReportCommesse == nullptr || !eNomeSemplice(id)) return "";
    return totale->gestoreCartellaReportCommesse->percorsoCartella + "/" + id;
}

// Takes back what the saves of the record may have made, the last first,
// each step only where it is still to be done (annullaPiano): a job folder
// the save made goes, a report folder or the links of non-conformities that
// followed a new Id go back, and a report folder the save made goes while
// nothing was put in it. False, the reasons in `errori`, when a step could
// not be done.
bool annullaVoci(const std::vector<Registro::Voce>& voci, std::vector<std::string>& errori) {
    bool annullati = true;
    for (auto v = voci.rbegin(); v != voci.rend(); ++v) {
        annullati = annullaPiano(v->piano, false, errori) && annullati;
        const std::string report = v->reportFatto ? cartellaReportDi(v->piano.nuovoId) : std::string();
        std::vector<os::VoceCartella> dentro;
        if (!report.empty() && os::eCartella(report) && os::elencaCartella(report, dentro) == os::ERRORE_NESSUNO &&
            dentro.empty() && !os::rimuoviCartella(report)) {
            errori.push_back(report);
            annullati = false;
        }
    }
    return annullati;
}

// The yearly files of `anno` set aside, its jobs' file last and only with
// `ancheCommesse`. False, the file that could not go in `errori`.
bool mettiDaParteAnnuali(const std::string& anno, bool ancheCommesse, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    for (const FileVecchio& vecchio : fileAnnuali) {
        const std::string file = archivio::percorso(anno + "/" + vecchio.nome);
        if (!ancheCommesse && std::string(vecchio.nome) == fileAnnuale) continue;
        if (gf.eFile(file) && !gf.eliminaFile(file, false, true)) {
            errori.push_back(file);
            return false;
        }
    }
    return true;
}

// What is left of a year's conversion once it stood, each step on disk
// before the next: the numbers its saves gave kept as given (`tieni`,
// ListaCommessa::tieniNumero), the yearly files but the jobs' file set
// aside, then the record removed; until then the record stays for the next
// start to finish. False, what could not be done in `errori`.
bool finisciAnno(const std::string& anno, const std::vector<Registro::Voce>& voci,
                 const std::function<bool(const std::string&)>& tieni, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    bool messi = false;
    const bool suDisco = gf.sincronizzaInsieme(archivio::percorso(anno), true, [&] {
        for (const Registro::Voce& v : voci)
            if (v.piano.cambiaId() && !tieni(v.piano.nuovoId)) {
                errori.push_back(archivio::percorso(anno) + ": " + v.piano.nuovoId);
                return false;
            }
        messi = mettiDaParteAnnuali(anno, false, errori);
        return messi;
    });
    if (!messi) return false;
    const Registro registro = registroDellAnno(anno);
    const bool fatto = suDisco && registro.elimina();
    if (!fatto) errori.push_back(registro.percorso());
    return fatto;
}

}  // namespace

const char* const ListaCommessa::fileConversioneInCorso = "ConversioneInCorso.xml";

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
        // A conversion of the year cut short was found: taken back and done
        // again (ripresa), or, cut once it stood, finished (conclusa).
        bool ripresa = false;
        bool conclusa = false;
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
        Avviso& a = voce(testo, tipo);
        ++a.volte;
        nomina(a, commessa);
    }
    void aggiungi(const MancanzeSalvataggio& trovate, const std::string& commessa) {
        for (int k = 0; k < MancanzeSalvataggio::numeroTipi; ++k)
            for (const std::string& nome : trovate.nomi[k]) mancanti[k].push_back({commessa, nome});
    }
    // What the saves of a year told (`altro`'s messages and records lacking
    // something), after what this one holds, as if told here.
    void unisci(const EsitoConversione& altro) {
        for (const Avviso& a : altro.avvisi) {
            Avviso& qui = voce(a.testo, a.tipo);
            qui.volte += a.volte;
            for (const std::string& commessa : a.commesse) nomina(qui, commessa);
        }
        for (int k = 0; k < MancanzeSalvataggio::numeroTipi; ++k)
            mancanti[k].insert(mancanti[k].end(), altro.mancanti[k].begin(), altro.mancanti[k].end());
    }
    // The message of this text, the graver kind kept.
    Avviso& voce(const std::string& testo, int tipo) {
        const auto trovato = posizioni.emplace(testo, avvisi.size());
        if (trovato.second) avvisi.push_back({testo, tipo, {}, 0});
        Avviso& a = avvisi[trovato.first->second];
        a.tipo = std::min(a.tipo, tipo);
        return a;
    }
    // The job named once more, unless it was the last named.
    static void nomina(Avviso& a, const std::string& commessa) {
        if (!commessa.empty() && (a.commesse.empty() || a.commesse.back() != commessa)) a.commesse.push_back(commessa);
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
    // "2013: 10 commesse convertite", with what is left to do of a year not
    // converted, and what became of a conversion cut short.
    static std::string rigaAnno(const Anno& a);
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

std::string ListaCommessa::EsitoConversione::rigaAnno(const Anno& a) {
    std::string riga = a.anno + ": " + archivio::conteggio(a.convertite, "CONVERSIONE_COMMESSE_CONVERTITE");
    if (!a.intero)
        riga += " " + archivio::traduci("CONVERSIONE_SU") + " " + std::to_string(a.commesse) + "; " +
                archivio::traduci("CONVERSIONE_DA_RIPRENDERE");
    if (a.ripresa || a.conclusa)
        riga += " (" + archivio::traduci(a.conclusa ? "CONVERSIONE_INTERROTTA_CONCLUSA" : "CONVERSIONE_INTERROTTA_RIFATTA") +
                ")";
    return riga;
}

std::string ListaCommessa::EsitoConversione::riepilogo(const std::string& fileElenco, bool nonScritto) const {
    std::string testo = archivio::traduci("CONVERSIONE_RIEPILOGO");
    for (const Anno& a : anni) testo += "\n- " + rigaAnno(a);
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
    for (const Anno& a : anni) testo += "- " + rigaAnno(a) + "\n";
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
        else if (archivio::file()->eFile(cartella + "/" + fileConversioneInCorso))
            concludiAnno(numeroAnni() - 1, errori, esito);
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
        // On disk, with its folder's entry, when it answers.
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

// A year is converted as one operation. Its record is written first, with
// the plan of every job's save, and reaches the disk before anything it
// guards; the jobs are saved without a journal of their own (the record
// takes back whatever they made), their files and folders flushed together,
// several at a time, once; then setting the jobs' file aside, on disk,
// makes the year stand; its other yearly files follow, and the record goes.
// A failure before that point takes the year back whole: it stays in the
// older layout, for the next start.
bool ListaCommessa::migraAnno(int y, std::vector<std::string>& errori, EsitoConversione& esito) {
    gestoreFile& gf = *archivio::file();
    gestoreXML& xml = *archivio::xml();
    const std::string anno = anni[y];
    const std::string relativo = anno + "/" + fileAnnuale;
    const std::string annuale = archivio::percorso(relativo);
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
    LettureConservate letture(xml, annuali);
    xml.leggiConservate(propri, filiPerLeggere());
    const XMLNode radice = xml.caricaXML(true, relativo, "Commesse");
    if (radice.isEmpty()) {
        errori.push_back(annuale);
        return false;
    }
    for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa")) {
        std::string id;
        if (c.getChildText("Id", id)) idCommesse[y].push_back(id);
    }
    esito.anni.push_back({anno, numeroId(y), 0, false});

    bool finito = false;
    Registro registro = registroDellAnno(anno);
    if (!riprendiAnno(y, errori, esito, finito) || finito) return finito;
    if (!pianificaAnno(y, registro, errori)) return false;
    // Written and on disk before anything it guards.
    if (!registro.scrivi()) {
        errori.push_back(registro.percorso());
        return false;
    }
    // Whatever fails before the year stands takes it back whole, on disk;
    // what cannot be taken back waits, with the record, for the next start.
    const auto annullata = [&] {
        std::vector<std::string> nonAnnullati;
        if (!gf.sincronizzaInsieme(archivio::percorso(anno), true,
                                   [&] { return annullaVoci(registro.voci, nonAnnullati); }) ||
            !registro.elimina()) {
            errori.push_back(registro.percorso());
            errori.insert(errori.end(), nonAnnullati.begin(), nonAnnullati.end());
        }
        return false;
    };
    EsitoConversione salvate;
    bool salvato = false;
    // The record guards the saves: the groups inside them (a job's marks
    // written, then renamed into place) leave their flushes to this one.
    const bool salvatoSuDisco = gf.sincronizzaInsiemeProtetto(archivio::percorso(anno), true, [&] {
        salvato = salvaAnno(y, registro, errori, salvate);
        return salvato;
    });
    if (!salvato) return annullata();
    // Every job on disk, then the jobs' file set aside, on disk: the year
    // stands.
    xml.dimenticaLetture();
    bool tolto = false;
    const bool toltoSuDisco = salvatoSuDisco && gf.sincronizzaInsieme(archivio::percorso(anno), true, [&] {
        tolto = gf.eliminaFile(annuale, false, true);
        return tolto;
    });
    if (!tolto) {
        errori.push_back(annuale);
        return annullata();
    }
    // Set aside but maybe not on disk: the record stays, and the next start
    // finds the year as it finds it, before or after.
    if (!toltoSuDisco) {
        errori.push_back(annuale);
        return false;
    }
    EsitoConversione::Anno& fatto = esito.anni.back();
    fatto.convertite = numeroId(y);
    fatto.intero = true;
    esito.unisci(salvate);
    return finisciAnno(anno, registro.voci, [this](const std::string& id) { return tieniNumero(id); }, errori);
}

bool ListaCommessa::riprendiAnno(int y, std::vector<std::string>& errori, EsitoConversione& esito, bool& finito) {
    gestoreFile& gf = *archivio::file();
    const std::string anno = anni[y];
    // An earlier version converted a job at a time, and set the yearly files
    // aside only once every job was saved: cut after that, the year stood,
    // and what is left is to set its files aside, the jobs' file last (its
    // record stays, as that version left it).
    Registro precedente(anno, fileConvertite, "CommesseConvertite");
    if (!gf.eFile(registroDellAnno(anno).percorso()) && precedente.presente() && precedente.leggi() &&
        precedente.tutteFatte(idCommesse[y])) {
        bool messi = false;
        const bool suDisco = gf.sincronizzaInsieme(archivio::percorso(anno), true, [&] {
            messi = mettiDaParteAnnuali(anno, true, errori);
            return messi;
        });
        if (!messi) return false;
        if (!suDisco) {
            errori.push_back(archivio::percorso(anno));
            return false;
        }
        EsitoConversione::Anno& fatto = esito.anni.back();
        fatto.convertite = numeroId(y);
        fatto.intero = true;
        fatto.conclusa = true;
        finito = true;
        return true;
    }
    // A conversion of the year cut short before it stood is taken back, on
    // disk, with its record: by this version, or by the earlier one.
    for (Registro trovato : {registroDellAnno(anno), precedente}) {
        if (!trovato.presente()) continue;
        std::vector<std::string> nonAnnullati;
        if (!trovato.leggi() ||
            !gf.sincronizzaInsieme(archivio::percorso(anno), true,
                                   [&] { return annullaVoci(trovato.voci, nonAnnullati); }) ||
            !trovato.elimina()) {
            errori.push_back(trovato.percorso());
            errori.insert(errori.end(), nonAnnullati.begin(), nonAnnullati.end());
            return false;
        }
        esito.anni.back().ripresa = true;
    }
    return true;
}

// Each job's plan as its save would decide it, the Ids the jobs before it
// take counted as taken. A start date that cannot be read is told when the
// job itself is read, by its save.
bool ListaCommessa::pianificaAnno(int y, RegistroConversione& registro, std::vector<std::string>& errori) {
    gestoreMessaggi* coda = totale != nullptr ? totale->gestoreMessaggi : nullptr;
    const std::string relativo = anni[y] + "/" + fileAnnuale;
    const auto elementi = archivio::xml()->elementiPerId(true, relativo, "Commesse", "commessa");
    idPianificati.clear();
    for (const std::string& id : idCommesse[static_cast<std::size_t>(y)]) {
        const auto trovato = elementi->find(id);
        Commessa testa(this);
        testa.daFileAnnuale = true;
        testa.setId(id);
        const std::size_t messaggi = coda != nullptr ? coda->numeroMessaggi() : 0;
        std::time_t inizio = -1;
        if (trovato != elementi->end()) listaRecord::leggiData(trovato->second, "dataInizio", inizio);
        if (coda != nullptr) coda->togliDa(messaggi);
        testa.setDataInizio(inizio);
        const PianoSalvataggio piano = pianoSalvataggio(testa);
        if (trovato == elementi->end() || piano.nuovoId.empty()) {
            idPianificati.clear();
            errori.push_back(archivio::percorso(relativo) + ": " + id);
            return false;
        }
        idPianificati.insert(piano.nuovoId);
        const std::string report = cartellaReportDi(piano.nuovoId);
        registro.voci.push_back({piano, !report.empty() && !archivio::file()->eCartella(report)});
    }
    idPianificati.clear();
    return true;
}

// The saves keep no journal each, and give their numbers without keeping
// them: the record takes back, or keeps, what they did. What they tell
// goes to `esito`, for the summary once the year stands.
bool ListaCommessa::salvaAnno(int y, const RegistroConversione& registro, std::vector<std::string>& errori,
                              EsitoConversione& esito) {
    const std::string annuale = archivio::percorso(anni[y] + "/" + fileAnnuale);
    os::Fase fase(archivio::traduci("FASE_CONVERSIONE_ANNO") + " " + anni[y], numeroId(y));
    salvataggiDellaConversione = true;
    bool salvate = true;
    for (int k = 0; k < numeroId(y) && salvate; ++k, fase.passo()) {
        std::unique_ptr<Commessa> commessa = caricaCommessaVecchia(y, k);
        std::vector<std::string> avvisi;
        MancanzeSalvataggio mancanze;
        if (commessa) commessa->mancanzeRaccolte = &mancanze;
        salvate = commessa && commessa->salva(registro.voci[static_cast<std::size_t>(k)].piano, &avvisi);
        if (!salvate) {
            errori.push_back(annuale + ": " + idCommesse[static_cast<std::size_t>(y)][static_cast<std::size_t>(k)]);
            errori.insert(errori.end(), avvisi.begin(), avvisi.end());
            break;
        }
        for (const std::string& avviso : avvisi) esito.avviso(avviso, commessa->getId(), gestoreMessaggi::AVVISO);
        esito.aggiungi(mancanze, commessa->getId());
    }
    salvataggiDellaConversione = false;
    return salvate;
}

bool ListaCommessa::concludiAnno(int y, std::vector<std::string>& errori, EsitoConversione& esito) {
    const std::string anno = anni[y];
    Registro registro = registroDellAnno(anno);
    if (!registro.leggi()) {
        errori.push_back(registro.percorso());
        return false;
    }
    const int commesse = static_cast<int>(registro.voci.size());
    EsitoConversione::Anno fatto{anno, commesse, commesse, true};
    fatto.conclusa = true;
    esito.anni.push_back(fatto);
    return finisciAnno(anno, registro.voci, [this](const std::string& id) { return tieniNumero(id); }, errori);
}
