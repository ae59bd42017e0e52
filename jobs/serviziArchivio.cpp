/*
 * These functions reach the services of the core object through the global `totale`, testing it,
 * and mostly the service wanted as well, on each call, so they hold no state and may run before it
 * exists. Without a service, the text functions fall back to the bare key or plain digits, and the
 * path functions to an empty string. The two removal functions build on each other and share the
 * file manager's `errori` list, which tells a caller why a removal failed.
 */
#include "jobs/serviziArchivio.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"

namespace archivio {

std::string cartella() {
    return totale != nullptr && totale->gestoreXML != nullptr
               ? totale->gestoreXML->getCartellaArchivio()
               : std::string();
}

std::string percorso(const std::string& relativo) {
    const std::string base = cartella();
    return base.empty() ? std::string() : base + relativo;
}

gestoreXML* xml() { return totale != nullptr ? totale->gestoreXML : nullptr; }

gestoreFile* file() { return totale != nullptr ? totale->gestoreFile : nullptr; }

std::string traduci(const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr
               ? totale->gestoreLingua->traduci(chiave)
               : chiave;
}

std::string conteggio(long long n, const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->conteggio(n, chiave)
                                                                 : std::to_string(n) + " " + chiave;
}

std::string conteggioRaggruppato(long long n, const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr
               ? totale->gestoreLingua->conteggioRaggruppato(n, chiave)
               : std::to_string(n) + " " + chiave;
}

std::string numero(long long n) {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->interoRaggruppato(n)
                                                                 : std::to_string(n);
}

std::string annoCorrente() { return annoDi(-1); }

std::string annoDi(std::time_t data) {
    // -1 stands for "now"; it is also what std::time returns on failure, so passing on a failed
    // clock reading gives the current year.
    return dataCompatta(data == -1 ? std::time(nullptr) : data).substr(0, 4);
}

// Cuts the path at each '/' and stops at the first part refused. "a/b" is tested as "a" then "b";
// an empty path, a doubled '/' or one at either end gives an empty part, which is tested like the
// others.
bool percorsoSicuro(const std::string& relativo) {
    std::size_t inizio = 0;
    for (;;) {
        const std::size_t fine = relativo.find('/', inizio);
        const std::string parte =
            relativo.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
        if (!eNomeSemplice(parte)) return false;
        if (fine == std::string::npos) return true;
        // After a final '/' this equals the path's length, which substr accepts, returning an
        // empty part.
        inizio = fine + 1;
    }
}

bool rimuoviAlbero(const std::string& cartella) {
    gestoreFile* gf = file();
    if (gf == nullptr) return false;
    if (!os::esisteNome(cartella)) return true;
    return gf->cancellaCartella(cartella, true);
}

bool sgombraCartellaDiLavoro(const std::string& cartella, std::vector<std::string>& avvisi) {
    gestoreFile* gf = file();
    if (gf == nullptr) return false;
    // Only a folder of its own: anything else by that name (a file, a link)
    // is no save's work, and the step that needs the name meets it.
    if (os::eCollegamento(cartella) || !os::eCartella(cartella)) return true;
    // The count is taken before the removal, so that only the messages added from here on are
    // dropped when the folder is set aside.
    const std::size_t errori = gf->errori.size();
    if (rimuoviAlbero(cartella)) return true;
    std::string aParte = cartella + ".lasciata";
    // With both X.lasciata and X.lasciata2 taken, the loop ends on X.lasciata3.
    for (int n = 2; os::esisteNome(aParte); ++n) aParte = cartella + ".lasciata" + std::to_string(n);
    // Returning here leaves the removal's messages in `errori`, since the folder still stands in
    // the way.
    if (!gf->rinomina(cartella, aParte, true)) return false;
    // What the removal met is said by the warning alone.
    gf->errori.resize(errori);
    avvisi.push_back(traduci("CARTELLA_DI_LAVORO_MESSA_DA_PARTE") + "\n" + aParte);
    return true;
}

}  // namespace archivio
