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
#include "jobs/serviziArchivio.h"

#include <map>

namespace {

const char* const fileAnnuale = "Commesse.xml";
// Which jobs of the yearly file were saved in the current layout, and under
// which Id: a conversion cut short goes on where it stopped, and never
// saves a job twice.
const char* const fileConvertite = "CommesseConvertite.xml";

bool eAnno(const std::string& nome) {
    if (nome.size() != 4) return false;
    for (char c : nome)
        if (c < '0' || c > '9') return false;
    return true;
}

using Convertite = std::map<std::string, std::string>;

bool leggiConvertite(const std::string& anno, Convertite& convertite) {
    const std::string relativo = anno + "/" + fileConvertite;
    if (!archivio::file()->eFile(archivio::percorso(relativo))) return true;
    const XMLNode radice = archivio::xml()->caricaXML(true, relativo, "CommesseConvertite");
    if (radice.isEmpty()) return false;
    for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa"))
        convertite[c.getAttribute("vecchioId")] = c.getAttribute("nuovoId");
    return true;
}

bool scriviConvertita(const std::string& anno, const std::string& vecchioId,
                      const std::string& nuovoId) {
    const std::string relativo = anno + "/" + fileConvertite;
    XMLNode radice = archivio::file()->eFile(archivio::percorso(relativo))
                         ? archivio::xml()->caricaXML(true, relativo, "CommesseConvertite")
                         : XMLNode::createXMLTopNode("CommesseConvertite");
    if (radice.isEmpty()) return false;
    XMLNode voce = radice.addChild("commessa");
    voce.addAttribute("vecchioId", vecchioId);
    voce.addAttribute("nuovoId", nuovoId);
    return archivio::xml()->salvaXML(true, relativo, radice);
}

}  // namespace

std::unique_ptr<Commessa> ListaCommessa::caricaCommessaVecchia(int anno, int commessa) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr || commessa < 0 || commessa >= numeroId(anno) ||
        anno >= numeroAnni() || !eAnno(anni[anno]))
        return nullptr;
    const std::string relativo = anni[anno] + "/" + fileAnnuale;
    if (!gf->eFile(archivio::percorso(relativo))) return nullptr;
    const std::string id = idCommesse[anno][commessa];
    const XMLNode radice = xml->caricaXML(true, relativo, "Commesse");
    // Found by its Id: an element without one is no job, and must not shift
    // the later ones.
    for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa")) {
        std::string proprio;
        if (!c.getChildText("Id", proprio) || proprio != id) continue;
        auto letta = std::make_unique<Commessa>(this);
        letta->daFileAnnuale = true;
        letta->caricaXML(c);
        return letta;
    }
    return nullptr;
}

void ListaCommessa::migra(const std::vector<std::string>& cartelle) {
    // The list holds the yearly files' Ids while they are converted; the
    // saves must not add to it.
    seguiSalvataggi = false;
    std::vector<std::string> errori;
    for (const std::string& cartella : cartelle) {
        const std::string anno = nomeNudo(cartella);
        if (!eAnno(anno)) continue;
        anni.push_back(anno);
        idCommesse.emplace_back();
        nomiCommesse.emplace_back();
        if (archivio::file()->eFile(cartella + "/" + fileAnnuale))
            migraAnno(numeroAnni() - 1, errori);
    }
    seguiSalvataggi = true;
    if (!errori.empty()) {
        std::string elenco;
        for (const std::string& e : errori) elenco += (elenco.empty() ? "" : "\n") + e;
        avvisa("ARCHIVIO_NON_CONVERTITO", elenco, gestoreMessaggi::ERRORE);
    }
}

bool ListaCommessa::migraAnno(int y, std::vector<std::string>& errori) {
    gestoreFile& gf = *archivio::file();
    const std::string anno = anni[y];
    const std::string annuale = archivio::percorso(anno + "/" + fileAnnuale);
    const XMLNode radice = archivio::xml()->caricaXML(true, anno + "/" + fileAnnuale, "Commesse");
    Convertite convertite;
    if (radice.isEmpty() || !leggiConvertite(anno, convertite)) {
        errori.push_back(annuale);
        return false;
    }
    for (XMLNode c = radice.getChildNode("commessa"); !c.isEmpty(); c = c.getNextSibling("commessa")) {
        std::string id;
        if (c.getChildText("Id", id)) idCommesse[y].push_back(id);
    }
    for (int k = 0; k < numeroId(y); ++k) {
        const std::string id = idCommesse[y][k];
        if (convertite.count(id) != 0) continue;
        std::unique_ptr<Commessa> commessa = caricaCommessaVecchia(y, k);
        // Once one job could not be converted, the year's others wait for
        // the next start.
        if (!commessa || !commessa->salva()) {
            errori.push_back(annuale + ": " + id);
            return false;
        }
        convertite[id] = commessa->getId();
        if (!scriviConvertita(anno, id, commessa->getId())) {
            errori.push_back(archivio::percorso(anno + "/" + fileConvertite));
            return false;
        }
    }
    // Every job stands in its own folder: the yearly files are set aside,
    // the jobs' file last, so that while any of them is left the year still
    // counts as waiting (its jobs are not read while their marks could be
    // read from the yearly files); the next start tries again and converts
    // nothing twice.
    for (const char* vecchio : {"Marche.xml", "Posizioni.xml", "ZRelComComp.xml", "ZRelCompMat.xml",
                                "ZRelCompSald.xml", "Commesse.xml"}) {
        const std::string file = archivio::percorso(anno + "/" + vecchio);
        if (gf.eFile(file) && !gf.eliminaFile(file, false, true)) {
            errori.push_back(file);
            return false;
        }
    }
    return true;
}
