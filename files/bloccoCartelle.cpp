/*
 * Takes and removes the lock file that keeps a folder to one running program. Each outcome of an
 * attempt becomes a yes or no for the caller, with a queued message where the user has to know; a
 * lock that was taken is handed over in `blocco`.
 */
#include "files/bloccoCartelle.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/motivoErrore.h"
#include "files/ListaRecord.h"
#include "platform/os/Sistema.h"

namespace bloccoCartelle {

const char* const nomeFile = ".ferrolan.lock";

bool prendi(classTotale* totale, const std::string& cartella, std::unique_ptr<os::BloccoFile>& blocco,
            bool avvisaSenzaBlocchi) {
    os::Occupante occupante;
    const os::EsitoBlocco esito = os::BloccoFile::prendi(cartella + "/" + nomeFile, blocco, occupante);
    if (esito == os::EsitoBlocco::preso) return true;
    if (esito == os::EsitoBlocco::occupato) {
        std::string testo = listaRecord::traduci(totale, "CARTELLA_IN_USO") + "\n" + cartella;
        // One of the two is enough to add the line; the other then shows as blank, as in " (412)"
        // when only the process is known.
        if (!occupante.computer.empty() || !occupante.processo.empty())
            testo += "\n" + listaRecord::traduci(totale, "CARTELLA_IN_USO_DA") + " " + occupante.computer +
                     " (" + occupante.processo + ")";
        listaRecord::accodaMessaggio(totale, testo, "ERRORE", gestoreMessaggi::ERRORE);
        return false;
    }
    // Read before anything else is called, since translating and queuing a message could replace
    // the last error.
    const int errore = os::ultimoErrore();
    if (errore == os::ERRORE_NON_SUPPORTATO) {
        if (avvisaSenzaBlocchi)
            listaRecord::accodaMessaggio(totale,
                                         listaRecord::traduci(totale, "BLOCCO_NON_SUPPORTATO") + "\n" + cartella,
                                         "ATTENZIONE", gestoreMessaggi::AVVISO);
        return true;
    }
    // A link or a folder in its place would let a second program run
    // beside this one, each saving over the other.
    listaRecord::accodaMessaggio(totale,
                                 listaRecord::traduci(totale, "BLOCCO_NON_PRESO") + "\n" +
                                     conMotivo(totale, cartella + "/" + nomeFile, errore),
                                 "ERRORE", gestoreMessaggi::ERRORE);
    return false;
}

bool rimuoviLasciato(const std::string& cartella) {
    const std::string percorso = cartella + "/" + nomeFile;
    // Looked at first because taking a lock can make the file, and a folder without one needs
    // nothing done.
    if (!os::esisteNome(percorso)) return true;
    std::unique_ptr<os::BloccoFile> blocco;
    os::Occupante occupante;
    // Only a lock really taken proves the file is free; on a file system without locks the answer
    // is therefore false and the file stays.
    if (os::BloccoFile::prendi(percorso, blocco, occupante) != os::EsitoBlocco::preso) return false;
    // Removed through the lock while it is still held, so no other program can take it in between.
    return blocco->rimuoviFile();
}

}  // namespace bloccoCartelle
