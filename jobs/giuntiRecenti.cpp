/*
 * Walks the archive's folders job by job and sorts the saved joints of the last three years into
 * one list per welder. The result map is filled first with an empty list for each requested Id,
 * and its keys then act as the filter twice: on a file's raw text, to avoid needless parsing, and
 * on each parsed joint. WPS lookups go through a cache that lives as long as the walk. The
 * Dipendente methods run the same walk for a single Id.
 */
#include "jobs/giuntiRecenti.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "files/gestoreFile.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/nomiNuovi.h"
#include "personnel/Dipendente.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

namespace {

// Gives the whole text when there is no '/', and "" when the path ends in one.
std::string nomeNudo(const std::string& percorso) {
    const std::size_t barra = percorso.rfind('/');
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

// The live WPS of an Id, each Id looked up once per walk.
class CercaWps {
public:
    explicit CercaWps(const ListaWPS* lista) : lista(lista) {}
    WPS* operator()(const std::string& id) {
        auto trovata = cache.find(id);
        if (trovata != cache.end()) return trovata->second;
        // A null result is cached too, so an unknown Id is not searched for again.
        WPS* wps = lista != nullptr ? lista->trovaWPS(id) : nullptr;
        cache.emplace(id, wps);
        return wps;
    }

private:
    const ListaWPS* lista;
    std::map<std::string, WPS*> cache;
};

// Whether some "addetto" element of the file's text holds one of the Ids
// (the element's name in any case, as the reader matches it). Most files of
// a year name none of the welders asked for: they need no parsing.
bool nominaAddetti(const std::string& testo, const std::map<std::string, std::unique_ptr<ListaGiunti>>& ids) {
    static const char nome[] = "addetto";
    const std::size_t lunghezza = sizeof nome - 1;
    for (std::size_t chiusura = testo.find("</"); chiusura != std::string::npos;
         chiusura = testo.find("</", chiusura + 2)) {
        // The shortest match, "</addetto>", takes 7 + 3 = 10 characters. Only the start of the
        // name is compared, so a longer name beginning the same way can pass too; that costs at
        // most a needless parse, as the exact element is read later.
        if (testo.size() - chiusura < lunghezza + 3 ||
            strncasecmp(testo.c_str() + chiusura + 2, nome, lunghezza) != 0)
            continue;
        // In "<addetto>12</addetto>" the closing tag starts at 11 and the nearest '>' before it is
        // at 8, so the Id is the 2 characters from 9.
        const std::size_t apertura = testo.rfind('>', chiusura);
        if (apertura == std::string::npos) continue;
        if (ids.count(testo.substr(apertura + 1, chiusura - apertura - 1)) != 0) return true;
    }
    return false;
}

}  // namespace

std::map<std::string, std::unique_ptr<ListaGiunti>> giuntiRecenti(classTotale* totale,
                                                                   const std::set<std::string>& addetti,
                                                                   std::time_t adesso) {
    std::map<std::string, std::unique_ptr<ListaGiunti>> risultato;
    for (const std::string& id : addetti) risultato[id] = std::make_unique<ListaGiunti>(nullptr);

    const std::string oggi = dataCompatta(adesso);
    // Returning here still hands back an entry for each requested Id, which callers rely on.
    if (oggi.size() < 5 || totale == nullptr || totale->listaCommessa == nullptr ||
        totale->gestoreXML == nullptr || totale->gestoreFile == nullptr)
        return risultato;
    const int anno = std::atoi(oggi.substr(0, 4).c_str());
    const std::string anni[3] = {oggi.substr(0, 4), std::to_string(anno - 1), std::to_string(anno - 2)};
    // With a current year of 2024, "2022.xml" passes and "2021.xml" does not.
    auto annoRecente = [&anni](const std::string& nome) {
        const std::string inizio = nome.substr(0, 4);
        return inizio == anni[0] || inizio == anni[1] || inizio == anni[2];
    };

    CercaWps cercaWps(totale->listaWPS);
    const std::string archivio = totale->gestoreXML->getCartellaArchivio();
    const ListaCommessa& commesse = *totale->listaCommessa;
    for (int a = 0; a < commesse.numeroAnni(); ++a) {
        const std::string annoCommessa = commesse.getAnno(a);
        for (int c = 0; c < commesse.numeroId(a); ++c) {
            // Kept relative because caricaXML takes a path inside the archive, while the folder
            // listings need the archive's path in front.
            const std::string relativaMarche = annoCommessa + "/" + commesse.getIdCommessa(a, c) + "/Marche";
            std::vector<std::string> marche;
            totale->gestoreFile->elencaCartelle(marche, archivio + relativaMarche);
            for (const std::string& cartellaMarca : marche) {
                const std::string relativaGiunti = relativaMarche + "/" + nomeNudo(cartellaMarca) + "/Giunti/";
                std::vector<std::string> file;
                totale->gestoreFile->elencaFile(file, cartellaMarca + "/Giunti", "xml", false);
                for (const std::string& percorso : file) {
                    const std::string nome = nomeNudo(percorso);
                    // The file's own year decides, not the job's: an old job may hold recent
                    // joints, so the outer loop skips no job year.
                    if (!annoRecente(nome)) continue;
                    // A file that cannot be read is parsed all the same, so
                    // that the XML service reports it.
                    std::string testo;
                    if (os::leggiFile(percorso, testo) && !nominaAddetti(testo, risultato)) continue;
                    const XMLNode radice = totale->gestoreXML->caricaXML(true, relativaGiunti + nome, "Giunti");
                    for (XMLNode nodo = radice.getChildNode("giunto"); !nodo.isEmpty();
                         nodo = nodo.getNextSibling("giunto")) {
                        std::string addetto;
                        if (!nodo.getChildText("addetto", addetto) || addetto == "NULL") continue;
                        auto lista = risultato.find(addetto);
                        // The text scan only showed that some joint in the file matches; the
                        // others may belong to welders not asked for.
                        if (lista == risultato.end()) continue;
                        // No path may leave the loop body between here and aggiungi, which hands
                        // the joint to its list. Moving the unique_ptr out later does not change
                        // the list's address, so the pointer given here stays valid while the list
                        // lives.
                        auto* giunto = new Giunto(lista->second.get(), DaFile{});
                        std::string testo;
                        if (nodo.getChildText("nome", testo)) giunto->nome = testo;
                        testo.clear();
                        if (nodo.getChildText("data", testo)) giunto->data = dataDaFile(nodo, "data", testo);
                        testo.clear();
                        // Joints with the same WPS share one pointer into the live catalogue.
                        if (nodo.getChildText("wpsUsata", testo)) giunto->wpsUsata = cercaWps(testo);
                        lista->second->aggiungi(giunto);
                    }
                }
            }
        }
    }
    return risultato;
}

// Each call repeats the whole archive walk, so for several welders one giuntiRecenti call with all
// their Ids is cheaper. The entry for Id is never null, because the walk creates it before
// anything can fail.
std::unique_ptr<ListaGiunti> Dipendente::getGiuntiRecenti(std::time_t adesso) const {
    auto trovati = giuntiRecenti(nucleo(), {Id}, adesso);
    return std::move(trovati[Id]);
}

std::unique_ptr<ListaGiunti> Dipendente::getGiuntiRecenti() const { return getGiuntiRecenti(std::time(nullptr)); }
