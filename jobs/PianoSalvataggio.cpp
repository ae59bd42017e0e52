/*
 * Stores the plan of a save as XML, checks a plan read back, and undoes on disk what the plan
 * records. The undo goes from the links of the non-conformities to the report folder, the versions
 * and lastly the job folder; each step looks at the disk first, and a failed one is noted in
 * errori while the next ones still run. Folder moves share spostaCartella, which refuses an
 * existing target, and link changes share cambiaLegamiNC, which walks the years of the archive. A
 * plan read from a file must pass valido before annullaPiano, which does not check it as a whole.
 */
#include "jobs/PianoSalvataggio.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Sistema.h"

#include <algorithm>

namespace {

const char* const fileLegamiNC = "ZRelNCComm.xml";

// The empty result for a missing or unsuitable name matters to riporta, which takes an empty path
// as nothing to move.
std::string cartellaReport(const std::string& nome) {
    if (nome.empty() || !eNomeSemplice(nome) || totale == nullptr ||
        totale->gestoreCartellaReportCommesse == nullptr)
        return "";
    return totale->gestoreCartellaReportCommesse->percorsoCartella + "/" + nome;
}

// Keeps the walk over the archive to its year folders: "2015" passes, "2015b" and "15" do not.
bool eAnno(const std::string& nome) {
    return nome.size() == 4 &&
           std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ultimoErrore(const gestoreFile& gf) {
    return gf.numeroErrori() == 0 ? std::string() : gf.getErrore(gf.numeroErrori() - 1);
}

// Moves `da` back to `a` when it is still to be done.
bool riporta(const std::string& da, const std::string& a, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    // Nothing left to do counts as success: the source is gone when an earlier run already moved
    // it, and an existing target is left alone.
    if (da.empty() || a.empty() || !gf.eCartella(da) || gf.eCartella(a)) return true;
    if (spostaCartella(da, a)) return true;
    errori.push_back(ultimoErrore(gf));
    return false;
}

}  // namespace

std::string cartellaRelativaDi(const std::string& id) { return annoDaIdCommessa(id) + "/" + id; }

std::vector<std::pair<long long, std::string>> versioniDi(const std::string& id) {
    std::vector<std::pair<long long, std::string>> versioni;
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || !eIdCommessa(id) || archivio::cartella().empty()) return versioni;
    std::vector<std::string> cartelle;
    gf->elencaCartelle(cartelle, archivio::percorso(annoDaIdCommessa(id)));
    const std::string prefisso = id + "_old";
    for (const std::string& c : cartelle) {
        const std::string nome = nomeNudo(c);
        // The prefix includes "_old", so the job folder itself and the folders of a longer Id that
        // begins with the same characters are passed over.
        if (nome.compare(0, prefisso.size(), prefisso) != 0) continue;
        const NumeroIniziale n = leggiNumeroIniziale(nome.substr(prefisso.size()));
        // A number that does not fit or is negative has no place in the order, so its folder is
        // left out.
        if (n.fuoriScala || n.negativo) continue;
        versioni.emplace_back(n.valore, c);
    }
    // Equal numbers keep the listing's order.
    std::stable_sort(versioni.begin(), versioni.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return versioni;
}

// Expects a fresh element: the versions are added to whatever it already holds. They are written
// in the plan's order, which annullaPiano later follows backwards.
void PianoSalvataggio::salvaXML(XMLNode nodo) const {
    nodo.addAttribute("vecchioId", vecchioId);
    nodo.addAttribute("nuovoId", nuovoId);
    nodo.addAttribute("spostaCartella", spostaCartella ? "true" : "false");
    nodo.addAttribute("cartellaNuova", cartellaNuova ? "true" : "false");
    nodo.addAttribute("reportDa", reportDa);
    nodo.addAttribute("reportA", reportA);
    for (const auto& v : versioni) {
        XMLNode versione = nodo.addChild("versione");
        versione.addAttribute("da", v.first);
        versione.addAttribute("a", v.second);
    }
}

// Takes the texts as they stand, without judging them; that is the task of valido. A flag counts
// as set only when its text is exactly "true", so a missing attribute reads as false.
void PianoSalvataggio::caricaXML(const XMLNode& nodo) {
    vecchioId = nodo.getAttribute("vecchioId");
    nuovoId = nodo.getAttribute("nuovoId");
    spostaCartella = nodo.getAttribute("spostaCartella") == "true";
    cartellaNuova = nodo.getAttribute("cartellaNuova") == "true";
    reportDa = nodo.getAttribute("reportDa");
    reportA = nodo.getAttribute("reportA");
    versioni.clear();
    for (XMLNode v = nodo.getChildNode("versione"); !v.isEmpty(); v = v.getNextSibling("versione"))
        versioni.emplace_back(v.getAttribute("da"), v.getAttribute("a"));
}

namespace {

// An empty Id is allowed because a job never saved has no old one. versioneDi does not allow it,
// so a plan that lists versions needs both Ids.
bool idAccettabile(const std::string& id) { return id.empty() || eIdCommessa(id); }

// "<year of id>/<id>_old<digits>".
bool versioneDi(const std::string& relativo, const std::string& id) {
    if (!eIdCommessa(id)) return false;
    const std::string prefisso = cartellaRelativaDi(id) + "_old";
    // At least one character must follow "_old", and the check below wants digits alone:
    // "<year>/<Id>_old3" passes, "<year>/<Id>_old3/x" does not.
    if (relativo.size() <= prefisso.size() || relativo.compare(0, prefisso.size(), prefisso) != 0)
        return false;
    const std::string numero = relativo.substr(prefisso.size());
    return std::all_of(numero.begin(), numero.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; }) &&
           archivio::percorsoSicuro(relativo);
}

}  // namespace

bool PianoSalvataggio::valido() const {
    if (!idAccettabile(vecchioId) || !idAccettabile(nuovoId)) return false;
    for (const std::string* nome : {&reportDa, &reportA})
        if (!nome->empty() && !eNomeSemplice(*nome)) return false;
    // The first path of a pair must belong to the old Id and the second to the new one; a pair the
    // wrong way round is refused when the Ids differ.
    for (const auto& v : versioni)
        if (!versioneDi(v.first, vecchioId) || !versioneDi(v.second, nuovoId)) return false;
    return true;
}

bool spostaCartella(const std::string& da, const std::string& a) {
    gestoreFile& gf = *archivio::file();
    // This test comes first because the clean-up at the end deletes the target: whatever stands
    // there by then was made by the copy, not found.
    if (gf.eCartella(a)) {
        gf.errori.push_back("impossibile spostare " + da + " in " + a + ": la cartella esiste gi\xE0");
        return false;
    }
    // A rename can fail where a copy still works, for instance between two volumes.
    if (gf.rinomina(da, a, true)) return true;
    // The copy, flushed before it answers, and nothing else of the disk,
    // before its source may go.
    if (gf.copiaCartella(da, a, false, false)) return archivio::rimuoviAlbero(da);
    // Errors raised by the clean-up are cut off again, so that the last one recorded is still the
    // reason the copy failed; riporta reports that last one.
    const std::size_t errori = gf.errori.size();
    if (gf.eCartella(a)) gf.cancellaCartella(a, false);
    gf.errori.resize(errori);
    return false;
}

namespace {

// The job's Id changes where it stands in each pair, in place: the pairs
// keep their order and their children theirs, so that a rename undone (a
// save that failed, or was cut short and put right at the next start)
// gives the file back byte for byte.
bool rinominaLegami(gestoreXML& xml, const std::string& file, const std::string& da, const std::string& a) {
    XMLNode radice = xml.caricaXML(true, file, "Relazioni");
    // A file that gives no content is not written back, so it is not replaced by an empty one.
    if (radice.isEmpty()) return false;
    // Walking by index works because changing the text inside a pair leaves the number of pairs as
    // it was.
    for (int i = 0; i < radice.nChildNode("relazione"); ++i) {
        XMLNode relazione = radice.getChildNode("relazione", i);
        std::string commessa;
        if (relazione.getChildText("commessa", commessa) && commessa == da)
            relazione.updateChildText("commessa", a);
    }
    return xml.salvaXML(true, file, radice);
}

}  // namespace

namespace {

// `cambia(file)` on the relation file of non-conformities and jobs of every
// year of the archive that links job `id`; false (the files named in
// `errori`) when one could not be written.
template <class Cambia>
bool cambiaLegamiNC(const std::string& id, std::vector<std::string>& errori, Cambia cambia) {
    gestoreFile* gf = archivio::file();
    gestoreXML* xml = archivio::xml();
    // No Id means no links to change, so this is a success and not a failure.
    if (gf == nullptr || xml == nullptr || id.empty()) return true;
    std::vector<std::string> anni;
    gf->elencaCartelle(anni, senzaBarraFinale(archivio::cartella()));
    bool riuscito = true;
    for (const std::string& cartella : anni) {
        const std::string anno = nomeNudo(cartella);
        const std::string file = anno + "/" + fileLegamiNC;
        if (!eAnno(anno) || !gf->eFile(archivio::percorso(file))) continue;
        // A file that does not link the job is not rewritten, so years that have nothing to do
        // with it stay untouched and cannot make the call fail.
        if (xml->leggiRelazioni(true, file, "commessa", id, "nc").empty()) continue;
        if (!cambia(*xml, file)) {
            errori.push_back(archivio::percorso(file));
            riuscito = false;
        }
    }
    return riuscito;
}

}  // namespace

bool spostaLegamiNC(const std::string& da, const std::string& a, std::vector<std::string>& errori) {
    // An empty target would leave links that lead to no job. A repeated call is harmless too:
    // links already moved are no longer found under the old Id.
    if (a.empty() || da == a) return true;
    return cambiaLegamiNC(da, errori, [&](gestoreXML& xml, const std::string& file) {
        return rinominaLegami(xml, file, da, a);
    });
}

bool togliLegamiNC(const std::string& id, std::vector<std::string>& errori) {
    return cambiaLegamiNC(id, errori, [&](gestoreXML& xml, const std::string& file) {
        return xml.rimuoviRelazioni(true, file, "commessa", id);
    });
}

bool annullaPiano(const PianoSalvataggio& piano, bool cartellaDaBackup,
                  std::vector<std::string>& errori) {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty()) return false;
    // With the same Id and a folder that was there before, the plan moved nothing, so there is
    // nothing to undo here.
    if (!piano.cambiaId() && !piano.cartellaNuova) return true;
    bool riuscito = true;

    if (!piano.vecchioId.empty() && piano.cambiaId())
        riuscito = spostaLegamiNC(piano.nuovoId, piano.vecchioId, errori) && riuscito;
    if (!piano.reportDa.empty()) {
        // A first save whose new job had no documents waiting made the
        // report folder itself: still empty, it goes, rather than becoming a
        // staging folder the new job never had.
        const std::string fatta = cartellaReport(piano.reportA);
        // The removal comes last in the chain, so it is tried only for a first save whose report
        // folder exists while the old one does not. If it fails, the folder is moved back as in
        // the other cases.
        const bool tolta = piano.vecchioId.empty() && gf->eCartella(fatta) &&
                           !gf->eCartella(cartellaReport(piano.reportDa)) && os::rimuoviCartella(fatta);
        if (!tolta) riuscito = riporta(fatta, cartellaReport(piano.reportDa), errori) && riuscito;
    }
    // Versions already back, or never moved, are passed over by riporta, so a second run completes
    // one that was cut short.
    for (auto v = piano.versioni.rbegin(); v != piano.versioni.rend(); ++v)
        riuscito = riporta(archivio::percorso(v->second), archivio::percorso(v->first), errori) &&
                   riuscito;

    // The folder below may be deleted with all it holds, so its path is built only from an Id of
    // the right form.
    if (!eIdCommessa(piano.nuovoId)) return riuscito;
    const std::string nuova = archivio::percorso(cartellaRelativaDi(piano.nuovoId));
    if (!gf->eCartella(nuova)) return riuscito;
    // Under an Id the save kept, the folder is the job's own: only a folder
    // the save made is removed here.
    if (!piano.cambiaId() && !piano.cartellaNuova) return riuscito;
    // Three cases remove the folder: the save made it from nothing, a backup will take its place,
    // or the old folder never moved and still stands under its own Id. Only a folder that was
    // moved, with no backup to replace it, goes back: from Id A to Id B, B becomes A again.
    if (piano.cartellaNuova || cartellaDaBackup || !piano.spostaCartella) {
        if (!archivio::rimuoviAlbero(nuova)) {
            errori.push_back(ultimoErrore(*gf));
            return false;
        }
        return riuscito;
    }
    return riporta(nuova, archivio::percorso(cartellaRelativaDi(piano.vecchioId)), errori) && riuscito;
}
