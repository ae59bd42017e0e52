#include "jobs/FileDaScrivere.h"

#include "core/gestoreXML.h"
#include "files/gestoreFile.h"
#include "jobs/serviziArchivio.h"

bool scriviFileComposti(const std::vector<FileDaScrivere>& file, bool sincronizza) {
    gestoreXML* xml = archivio::xml();
    gestoreFile* gf = archivio::file();
    if (xml == nullptr || gf == nullptr) return false;
    bool scritti = true;
    for (const FileDaScrivere& f : file) {
        const std::size_t barra = f.relativo.rfind('/');
        if (barra != std::string::npos) {
            const std::string cartella = archivio::percorso(f.relativo.substr(0, barra));
            if (!gf->eCartella(cartella)) gf->creaCartella(cartella, true);
        }
        scritti = xml->salvaXML(true, f.relativo, f.radice, sincronizza) && scritti;
    }
    return scritti;
}
