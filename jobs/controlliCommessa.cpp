// The checks a job's cover page runs at every refresh, the problems listed
// before a job leaves planning or recording, and the queries they share.
// Nothing here changes the job.

#include "jobs/Commessa.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaNumeri.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/controlliDovuti.h"
#include "jobs/serviziArchivio.h"
#include "personnel/ListaDipendenti.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Results of the cover page checks. VUOTA means there is nothing to judge yet (no marks, joints,
// positions or non-conformities, depending on the check), so it is neither a pass nor a problem.
const int OK = 0;
const int VUOTA = 1;
const int PROBLEMA = 2;

// These three are compared with the entries of tipiDocumento, while tipoVisivo is compared with a
// control's tipoControllo. Both sets start at 0, so a value of one must not be used for the other.
const int tipoOfferta = 0;
const int tipoSpecifiche = 1;
const int tipoRiesame = 2;
const int tipoVisivo = 0;

std::string tr(const std::string& chiave) { return archivio::traduci(chiave); }

// A count line followed by a comma and a line break, when the count is not 0.
void aggiungiSeNonZero(std::string& testo, int n, const char* chiave) {
    // A count of 0 leaves the text untouched, so controllaPianificazioneGiunti can take an empty
    // text to mean that nothing is lacking.
    if (n > 0) testo += archivio::conteggio(n, chiave) + ",\n";
}

// What a planned joint may still lack.
struct MancanzeGiunti {
    // The counts overlap in part: a joint can lack its positions and also its WPS or its welders,
    // but it is never in both senzaWps and senzaSaldatori.
    int senzaPosizioni = 0;
    int senzaWps = 0;
    int senzaSaldatori = 0;
};

// Visits every joint of every mark once. A joint with neither positions nor WPS adds one to
// senzaPosizioni and one to senzaWps, so the three figures do not add up to a number of joints.
MancanzeGiunti contaMancanze(const ListaMarche& marche) {
    MancanzeGiunti m;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const ListaGiunti& giunti = *marche.elemento(static_cast<int>(i))->giunti;
        for (unsigned k = 0; k < giunti.dimensione(); ++k) {
            const Giunto& g = *giunti.elemento(static_cast<int>(k));
            if (!g.haPosizioni()) ++m.senzaPosizioni;
            // Welders are looked at only once a WPS is assigned. Without one the joint is reported
            // for the missing WPS alone.
            if (g.getWps() == nullptr) ++m.senzaWps;
            else if (g.getSaldatoriDisponibili()->getNumero() == 0) ++m.senzaSaldatori;
        }
    }
    return m;
}

// Positions that no joint of their own mark joins.
int posizioniNonSaldate(const ListaMarche& marche) {
    // Works by pointer, not by name or Id: a position counts as joined only if a joint points to
    // that very object.
    int n = 0;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        // Built anew for each mark, so a joint of another mark cannot make a position count as
        // joined.
        std::unordered_set<const Posizione*> unite;
        for (unsigned k = 0; k < marca.giunti->dimensione(); ++k) {
            const Giunto& g = *marca.giunti->elemento(static_cast<int>(k));
            unite.insert(g.posizione1);
            unite.insert(g.posizione2);
        }
        for (int p = 0; p < marca.posizioni->dimensione(); ++p)
            if (unite.count(marca.posizioni->elemento(p)) == 0) ++n;
    }
    return n;
}

bool contieneTipo(const std::vector<int>& tipi, int tipo) {
    return std::find(tipi.begin(), tipi.end(), tipo) != tipi.end();
}

}  // namespace

// ---------------------------------------------------------------- requirements

int Commessa::controllaDatiCommessa(std::string& testo) const {
    testo.clear();
    // All four fields are needed, and -1 is a date that is not set. A single gap gives the same
    // general message, without saying which field it is.
    if (dataInizio != -1 && dataFinePrevista != -1 && !committente.empty() && !luogo.empty())
        return OK;
    testo = tr("DATI_COMMESSA_MANCANTI_CONTROLLARE");
    return PROBLEMA;
}

int Commessa::controllaNormeCoinvolte(std::string& testo) const {
    testo.clear();
    return OK;
}

namespace {

// One document of the type is enough, and further ones change nothing. The text stays empty on OK,
// and the three checks that call this differ only in the type they look for.
int controllaDocumento(const std::vector<int>& tipi, int tipo, std::string& testo) {
    testo.clear();
    if (contieneTipo(tipi, tipo)) return OK;
    testo = tr("NESSUN_FILE_IN_DOCUMENTI_E_MODULI");
    return PROBLEMA;
}

}  // namespace

int Commessa::controllaRiesame(std::string& testo) const {
    return controllaDocumento(tipiDocumento, tipoRiesame, testo);
}

int Commessa::controllaOfferta(std::string& testo) const {
    return controllaDocumento(tipiDocumento, tipoOfferta, testo);
}

int Commessa::controllaSpecificheComponente(std::string& testo) const {
    return controllaDocumento(tipiDocumento, tipoSpecifiche, testo);
}

// ---------------------------------------------------------------- planning

int Commessa::controllaPianificazioneGiunti(std::string& testo) const {
    const MancanzeGiunti m = contaMancanze(*marche);
    const int nMarche = numeroMarche();
    const int nPosizioni = numeroPosizioni();
    const int nGiunti = numeroGiunti();
    // This summary survives only when the result is OK. The other two outcomes overwrite it, with
    // the empty job message or with the list of gaps.
    testo = archivio::conteggio(nMarche, "marche") + "; " + archivio::conteggio(nPosizioni, "posizioni") + "; " +
            archivio::conteggio(nGiunti, "giunti");
    std::string problemi;
    aggiungiSeNonZero(problemi, m.senzaPosizioni, "GS_NON_POS_ASSEGNATI");
    aggiungiSeNonZero(problemi, m.senzaWps, "GS_NON_WPS_ASSEGNATA");
    aggiungiSeNonZero(problemi, m.senzaSaldatori, "GS_NON_SALDATORI_DISPON");
    if (nMarche == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    // For example, 2 marks, 5 positions and 4 joints, one of them without a WPS, give PROBLEMA and
    // a text holding just the missing WPS line.
    if (nPosizioni != 0 && nGiunti != 0 && problemi.empty()) return OK;
    testo = problemi;
    return PROBLEMA;
}

int Commessa::controllaAltriCND(std::string& testo) const {
    // A job without marks passes 0 and so skips grouping the joints. The overload returns VUOTA
    // before it reads the figure.
    return controllaAltriCND(testo, numeroMarche() == 0 ? 0 : numeroControlliCNDRichiesti());
}

// Takes the owed figure from a caller that has already worked it out, since computing it regroups
// all the joints of the job.
int Commessa::controllaAltriCND(std::string& testo, int cndRichiesti) const {
    if (numeroMarche() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    // One visual test is counted for each joint, so the VT figure is simply the number of joints.
    // This check informs and has no PROBLEMA outcome.
    testo = interoInStringa(numeroGiunti()) + " VT; " + archivio::conteggio(cndRichiesti, "altri CND");
    return OK;
}

// ---------------------------------------------------------------- records

int Commessa::controllaGiuntiRegistrati(std::string& testo) const {
    // Serves twice: as the end of the message and, when not empty, as the sign that the register
    // path is missing, which alone is enough for PROBLEMA.
    const std::string extra =
        percorsoRegGS.empty() ? "\n" + tr("NON_TROV_REG_GS_CARICATO") + "; " : std::string();
    const int nonSaldati = numeroGiuntiNonSaldati();
    testo = archivio::conteggio(nonSaldati, "GS_NON_REGISTR") + extra;
    // Comes after the text is built and replaces it, so a job without joints is not reported for a
    // missing register.
    if (numeroGiunti() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    return nonSaldati == 0 && extra.empty() ? OK : PROBLEMA;
}

int Commessa::controllaControlliVTeCND(std::string& testo) const {
    return controllaControlliVTeCND(testo, numeroControlliCNDRichiesti());
}

// OK needs three things together: no joint without its visual test, an owed figure of zero or
// less, and a register path. With senzaVT at 0, a path and richiesti at 2, the result is still
// PROBLEMA.
int Commessa::controllaControlliVTeCND(std::string& testo, int richiesti) const {
    const std::string extra =
        percorsoRegCND.empty() ? "\n" + tr("NON_TROV_REG_CND_CARICATO") + "; " : std::string();
    const int senzaVT = numeroGiuntiSenzaVT();
    const int eseguiti = numeroControlliCNDEseguiti();
    testo = archivio::conteggio(senzaVT, "VT_NON_REGISTR") + "\n" + archivio::conteggio(eseguiti, "CND_REGISTR") + " " +
            tr("SU") + " " + interoInStringa(richiesti) + extra;
    if (numeroGiunti() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    // The figure still owed already counts the controls done.
    return senzaVT == 0 && richiesti <= 0 && extra.empty() ? OK : PROBLEMA;
}

int Commessa::controllaPosizioniRegistrate(std::string& testo) const {
    const int senzaCertificato = numeroPosizioniSenzaCertColata();
    testo = archivio::conteggio(senzaCertificato, "POSIZ_NON_registr");
    // Without positions the count above is 0 and would pass as OK, so this case has to be told
    // apart before the result is chosen.
    if (numeroPosizioni() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    return senzaCertificato == 0 ? OK : PROBLEMA;
}

int Commessa::controllaRegistroPosizioni(std::string& testo) const {
    testo.clear();
    // The text doubles as the result: if nothing is written here, the last line returns OK. The
    // VUOTA branch must therefore return by itself, as its own message would otherwise read as a
    // problem.
    if (percorsoRegPos.empty()) testo = tr("NON_TROV_REG_POS_CARICATO");
    if (numeroPosizioni() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    return testo.empty() ? OK : PROBLEMA;
}

int Commessa::controllaTrattamenti(std::string& testo) const {
    const int nonRegistrati = numeroTrattamentiNonRegistrati();
    testo = archivio::conteggio(nonRegistrati, "TRAT_NON_registr");
    // Asks for marks, not for treatments: a job that has marks but no treatments has nothing
    // unregistered and gives OK.
    if (numeroMarche() == 0) {
        testo = tr("commessa_vuota");
        return VUOTA;
    }
    return nonRegistrati == 0 ? OK : PROBLEMA;
}

int Commessa::controllaNC(std::string& testo) const {
    // One reading of the links serves both counts.
    const std::vector<std::unique_ptr<NC>> nc = getNC();
    const int totali = static_cast<int>(nc.size());
    // A resolution date of -1 marks a non-conformity that is still open. With three records, one
    // of them at -1, the text shows 3 and 1 and the result is PROBLEMA.
    const int aperte = static_cast<int>(std::count_if(
        nc.begin(), nc.end(), [](const auto& r) { return r->getDataRisoluzione() == -1; }));
    testo = archivio::conteggio(totali, "NC_registrate") + ";\n" + archivio::conteggio(aperte, "NC_NON_chiuse");
    // Unlike the other checks, this one keeps its text on VUOTA, which then shows both counts at
    // zero.
    if (totali == 0) return VUOTA;
    return aperte == 0 ? OK : PROBLEMA;
}

// ---------------------------------------------------------------- leaving a state

std::string Commessa::problemiStatoPianificazione() const {
    // Collects text only and returns no code: an empty result means that nothing was found
    // lacking.
    std::string testo;
    // The search is case-sensitive and matches anywhere in the document's entry, so each accepted
    // spelling needs its own item here.
    static const char* const segni[] = {"riesame", "Riesame", "RRE", "rre"};
    const bool riesameArchiviato =
        std::any_of(documentiScansionati.begin(), documentiScansionati.end(), [](const std::string& d) {
            return std::any_of(std::begin(segni), std::end(segni),
                               [&d](const char* s) { return d.find(s) != std::string::npos; });
        });
    if (!riesameArchiviato) testo += tr("NON_TROV_RRE_IN_DOC_SCANS") + "\n";
    const MancanzeGiunti m = contaMancanze(*marche);
    // The line above already ends with a break, so this second one leaves a blank line before the
    // counts.
    if (!testo.empty()) testo += "\n";
    aggiungiSeNonZero(testo, posizioniNonSaldate(*marche), "POSIZ_NON_SALDATE");
    aggiungiSeNonZero(testo, m.senzaPosizioni, "GS_NON_POS_ASSEGNATI");
    aggiungiSeNonZero(testo, m.senzaWps, "GS_NON_WPS_ASSEGNATA");
    aggiungiSeNonZero(testo, m.senzaSaldatori, "GS_NON_SALDATORI_DISPON");
    return testo;
}

std::string Commessa::problemiStatoRegistrazione() const {
    std::string testo;
    // The order of the rows is the order of the messages. The flags are evaluated when the table
    // is built, so it must not be made static: it would keep the state of the first job asked.
    const struct {
        bool manca;
        const char* chiave;
    } voci[] = {
        {percorsoRegPos.empty(), "NON_TROV_REG_POS_CARICATO"},
        {percorsoRegGS.empty(), "NON_TROV_REG_GS_CARICATO"},
        {percorsoRegCND.empty(), "NON_TROV_REG_CND_CARICATO"},
        {certificatiColata.empty(), "NON_TROV_CERT_COL_CARICATI"},
        {certificatiTrattamenti.empty(), "NON_TROV_CERT_TRAT_CARICATI"},
        {documentiScansionati.empty(), "NON_TROV_DOC_COMM_CARICATI"},
    };
    for (const auto& voce : voci)
        if (voce.manca) testo += tr(voce.chiave) + "; ";
    // The missing files share one line, separated by semicolons. This ends that line before the
    // counts, and adds nothing when no file is missing.
    if (!testo.empty()) testo += "\n";
    aggiungiSeNonZero(testo, numeroPosizioniSenzaCertColata(), "POSIZ_NON_registr");
    aggiungiSeNonZero(testo, numeroGiuntiNonSaldati(), "GS_NON_REGISTR");
    aggiungiSeNonZero(testo, numeroGiuntiSenzaVT(), "GS_NON_REG_CONTR_VT");
    return testo;
}

// ---------------------------------------------------------------- queries

std::vector<std::string> Commessa::idNCCollegate() const {
    std::vector<std::string> ids;
    ListaNC* lista = totale != nullptr ? totale->listaNC : nullptr;
    gestoreXML* xml = archivio::xml();
    // Without the register, the XML manager or a job Id there is nothing to search by, and the
    // caller gets an empty list rather than an error.
    if (lista == nullptr || xml == nullptr || Id.empty()) return ids;
    // A pair linked twice (another copy of the program may have written it
    // again, the other way round) is still one non-conformity of the job.
    std::unordered_set<std::string> viste;
    // Links are kept in one file for each year of the register, so all its years are read, not
    // just the job's own.
    for (int y = 0; y < lista->getNumeroAnni(); ++y) {
        const std::string anno = lista->getAnno(y);
        // The year becomes part of a file path, so one that percorsoSicuro refuses is skipped
        // before the path is built.
        if (!archivio::percorsoSicuro(anno)) continue;
        // insert reports whether the Id is new. Only the first sighting is added, which keeps the
        // Ids in the order they were found.
        for (const std::string& id : xml->leggiRelazioni(true, anno + "/ZRelNCComm.xml", "commessa", Id, "nc"))
            if (viste.insert(id).second) ids.push_back(id);
    }
    return ids;
}

// Loads the records at each call and hands them to the caller, who owns them. There may be fewer
// than the linked Ids.
std::vector<std::unique_ptr<NC>> Commessa::getNC() const {
    ListaNC* lista = totale != nullptr ? totale->listaNC : nullptr;
    if (lista == nullptr) return {};
    // A link to a record the register cannot read is passed over: every
    // entry is a record the callers can use.
    return lista->caricaNCPerId(idNCCollegate());
}

// Counts loaded records, not links, so the figure agrees with getNC. It costs a full reading, so a
// caller that needs both counts does better to call getNC once, as controllaNC does.
int Commessa::numeroNC() const { return static_cast<int>(getNC().size()); }

int Commessa::numeroNCAperte() const {
    const auto nc = getNC();
    return static_cast<int>(std::count_if(nc.begin(), nc.end(), [](const auto& r) {
        return r->getDataRisoluzione() == -1;
    }));
}

int Commessa::numeroControlliCNDEseguiti() const {
    // Counts recorded controls, not joints: a joint with one visual test and two other controls
    // adds 2.
    int n = 0;
    for (unsigned i = 0; i < marche->dimensione(); ++i) {
        const ListaGiunti& giunti = *marche->elemento(static_cast<int>(i))->giunti;
        for (unsigned k = 0; k < giunti.dimensione(); ++k)
            for (const auto& c : giunti.elemento(static_cast<int>(k))->controlli)
                if (c->tipoControllo != tipoVisivo) ++n;
    }
    return n;
}

// A treatment is registered only when it has both a certificate and a date, and one lacking both
// counts once. Removing its certificate sets the index to -1 (rinumeraCertificatiTrattamento),
// which brings it back into this count.
int Commessa::numeroTrattamentiNonRegistrati() const {
    int n = 0;
    for (unsigned i = 0; i < marche->dimensione(); ++i)
        for (const Trattamento& t : marche->elemento(static_cast<int>(i))->trattamenti)
            if (t.indiceCert == -1 || t.data == -1) ++n;
    return n;
}

std::vector<std::unique_ptr<ListaGiunti>> Commessa::gruppiGiuntiPerWpsEClasse() const {
    // A single collector takes the joints of all the marks, so joints of different marks can end
    // up in the same group. The owed controls depend on this, as the plan is measured on the whole
    // group and not mark by mark.
    GruppiPerWpsEClasse gruppi;
    for (unsigned i = 0; i < marche->dimensione(); ++i) gruppi.aggiungi(*marche->elemento(static_cast<int>(i))->giunti);
    return gruppi.risultato();
}

int Commessa::numeroControlliCNDRichiesti() const {
    int dovuti = 0;
    // Each group is measured against the plan of its own WPS and class; a group without a plan
    // adds 0.
    for (const auto& gruppo : gruppiGiuntiPerWpsEClasse()) dovuti += controlliCNDRichiesti(*gruppo);
    return dovuti;
}
