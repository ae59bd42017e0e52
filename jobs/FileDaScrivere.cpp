/*
 * Saves composed XML trees to the archive, creating the folder of each path when it is missing.
 * Without the XML or the file service nothing is written and the answer is false.
 */
#include "jobs/FileDaScrivere.h"

#include "core/gestoreXML.h"
#include "files/gestoreFile.h"
#include "jobs/serviziArchivio.h"

#include <algorithm>

bool scriviFileComposti(const std::vector<FileDaScrivere>& file, const std::string& cartellaFatta) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr) return false;
    // The folders looked at or made so far: a mark's files share two.
    std::vector<std::string> viste;
    if (!cartellaFatta.empty()) viste.push_back(cartellaFatta);
    bool scritti = true;
    for (const FileDaScrivere& f : file) {
        // For "a/b/c.xml" the folder is "a/b"; a path without a slash needs none.
        const std::size_t barra = f.relativo.rfind('/');
        if (barra != std::string::npos) {
            std::string relativa = f.relativo.substr(0, barra);
            if (std::find(viste.begin(), viste.end(), relativa) == viste.end()) {
                const std::string cartella = archivio::percorso(relativa);
                if (!gf->eCartella(cartella)) gf->creaCartella(cartella, true);
                viste.push_back(std::move(relativa));
            }
        }
        // The save stands before the && so that it still runs after an earlier failure: one bad
        // file does not stop the rest.
        scritti = xml->salvaXML(true, f.relativo, f.radice) && scritti;
    }
    return scritti;
}
