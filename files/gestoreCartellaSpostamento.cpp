// A move of the folder to a place the user chose, and what the start does
// about a move that was cut.

#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <memory>

using namespace gestoreCartellaInterno;

bool gestoreCartella::spostaCartella(const std::string& nuovoPercorso) {
    gestoreFile->errori.clear();
    const std::string nuova = nuovoPercorso + "/" + nome;
    const std::string vecchia = percorsoCartella;
    // A drive that is not mounted: switching to an empty new folder would
    // hide every record.
    if (!gestoreFile->eCartella(vecchia)) {
        rifiuta("CARTELLA_DATI_MANCANTE", vecchia);
        return false;
    }
    // Already there: a retry after a move that was done.
    if (gestoreFile->eCartella(nuova) && os::stessoFile(nuova, vecchia)) return true;
    if (gestoreFile->eCartella(nuova) && !eIncompleta(nuova)) {
        segnala(traduci("Esiste gia la cartella") + "\n" + nuova, traduci(titoloMessaggi),
                gestoreMessaggi::ERRORE);
        return false;
    }
    // A target inside the folder itself would be copied into itself and
    // then deleted together with the old items; whatever the spelling.
    if (os::eDentro(nuovoPercorso, vecchia)) {
        rifiuta("CARTELLA_DENTRO_SE_STESSA", nuova);
        return false;
    }
    // One managed folder inside another would be carried away by the next
    // move of the outer one, leaving its location file pointing nowhere.
    for (const gestoreCartella* altro : altriGestori()) {
        if (os::eDentro(nuovoPercorso, altro->percorsoCartella)) {
            rifiuta("CARTELLA_DENTRO_ALTRA", altro->percorsoCartella);
            return false;
        }
        if (os::eDentro(altro->percorsoCartella, vecchia)) {
            rifiuta("CARTELLA_CONTIENE_ALTRA", altro->percorsoCartella);
            return false;
        }
    }
    // The old place and the new one are held until the move is done.
    CartelleTenute tenute;
    tenute.tieni(vecchia);
    tenute.tieni(nuovoPercorso);
    // Every file is looked at before anything is copied: the phase starts
    // with that walk, and knows its steps after it.
    os::Fase fase(traduci("FASE_SPOSTAMENTO_CARTELLA") + " " + nome);
    const CopieContate contate({this}, fase);
    long file = 0;
    if (!verificaVoci(vecchia, nuova + suffissoIncompleto, &file)) return false;
    fase.impostaTotale(file);

    // The copy of an earlier attempt that was renamed into place but never
    // became the folder's location.
    if (gestoreFile->eCartella(nuova) && !rimuoviCartellaLavoro(nuova)) {
        segnalaCopiaFallita();
        return false;
    }
    const std::string lavoro = nuova + suffissoIncompleto;
    if (!preparaCartellaLavoro(lavoro)) return false;
    bool ok = copiaFileDaSpostare(vecchia, lavoro, false, false);
    bool alPosto = false;
    if (ok) {
        // The copy must be on disk before the originals may go.
        alPosto = gestoreFile->sincronizzaCartella(lavoro, true) &&
                  gestoreFile->rinomina(lavoro, nuova, true);
        ok = alPosto;
        if (!ok) segnalaCopiaFallita();
    }
    // Both places still where their paths lead, before the new one takes
    // the folder's lock and becomes its place.
    if (ok) ok = tenute.alPosto();
    // The lock goes with the folder: held at the new place before the
    // location file names it.
    std::unique_ptr<os::BloccoFile> nuovoBlocco;
    if (ok) ok = bloccoCartelle::prendi(totale, nuova, nuovoBlocco);
    if (ok) {
        percorsoCartella = nuova;
        ok = salvaPercorso();
        // Without its location file the next start would not find the
        // folder: the move is undone, and the user told why.
        if (!ok) rifiuta("POSIZIONE_NON_REGISTRATA", percorsoFilePercorso());
    }
    if (!ok) {
        percorsoCartella = vecchia;
        if (nuovoBlocco) nuovoBlocco->rimuoviFile();
        nuovoBlocco.reset();
        if (!rimuoviCartellaLavoro(alPosto ? nuova : lavoro))
            rifiuta("COPIA_PARZIALE_RIMASTA", alPosto ? nuova : lavoro);
        segnalaErrori();
        return false;
    }
    togliMarca(nuova);
    // The old place's lock is let go; its file stays there, unlocked.
    blocco = std::move(nuovoBlocco);
    registraUltimoUso();
    cancellaFileDaSpostare(vecchia);
    registraOperazione("Modifica Percorso", nuovoPercorso);
    // Services built at start keep writing to the old place: nothing may
    // be saved until the program starts again from the new one.
    if (nome == "dati") totale->bloccaSalvataggi();
    gestoreFile->errori.clear();
    return true;
}

// A move that was killed after it had written the location file but
// before it took its marker away: the folder is complete.
void gestoreCartella::concludiSpostamentoInterrotto() {
    if (eIncompleta(percorsoCartella)) togliMarca(percorsoCartella);
}
