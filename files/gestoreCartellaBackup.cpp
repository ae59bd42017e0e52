// A backup of the folders into a dated folder the user chose; a backup
// that was cut is cleared by the next one.

#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <ctime>

using namespace gestoreCartellaInterno;

std::string gestoreCartella::cartellaBackup(const std::string& destinazione) {
    return destinazione + "/" + dataCompatta(std::time(nullptr)) + "_backupFerrolan";
}

bool gestoreCartella::esportaDati(const std::string& destinazione) {
    return esporta({this}, destinazione);
}

bool gestoreCartella::esporta(const std::vector<gestoreCartella*>& gestori,
                              const std::string& destinazione) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    for (gestoreCartella* g : gestori) g->gestoreFile->errori.clear();
    const std::string backup = cartellaBackup(destinazione);
    const std::string lavoro = backup + suffissoIncompleto;
    // The destination and the folders copied are held until the backup is
    // done: its own leftovers are cleared from the handle too.
    CartelleTenute tenute;
    tenute.tieni(destinazione);
    for (gestoreCartella* g : gestori) tenute.tieni(g->percorsoCartella);

    // A backup killed after it took its dated name but before it lost its
    // mark: what this run makes again is cleared.
    if (capo->gestoreFile->eCartella(backup) && capo->eIncompleta(backup)) {
        bool pulito = true;
        for (gestoreCartella* g : gestori)
            if (g->gestoreFile->eCartella(backup + "/" + g->nome))
                pulito = capo->gestoreFile->cancellaCartella(backup + "/" + g->nome, true) && pulito;
        pulito = pulito && capo->togliMarca(backup);
        if (!pulito) {
            capo->rifiuta("COPIA_PARZIALE_RIMASTA", backup);
            capo->segnalaErrori();
            return false;
        }
    }
    for (gestoreCartella* g : gestori) {
        if (!g->gestoreFile->eCartella(backup + "/" + g->nome)) continue;
        g->segnala(g->traduci("Impossibile esportare i dati:") + "\n" +
                       g->traduci("esiste gia la cartella") + " " + backup + "/" + g->nome,
                   g->traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    for (gestoreCartella* g : gestori) {
        if (!g->gestoreFile->eCartella(g->percorsoCartella)) {
            g->rifiuta("CARTELLA_DATI_MANCANTE", g->percorsoCartella);
            return false;
        }
        // A backup inside a managed folder would be copied into itself.
        if (os::eDentro(destinazione, g->percorsoCartella)) {
            g->rifiuta("CARTELLA_DENTRO_SE_STESSA", backup + "/" + g->nome);
            return false;
        }
        for (const gestoreCartella* altro : g->altriGestori()) {
            if (!os::eDentro(destinazione, altro->percorsoCartella)) continue;
            g->rifiuta("CARTELLA_DENTRO_ALTRA", altro->percorsoCartella);
            return false;
        }
    }
    os::Fase fase(capo->traduci("FASE_BACKUP"));
    const CopieContate contate(gestori, fase);
    long file = 0;
    for (gestoreCartella* g : gestori)
        if (!g->verificaVoci(g->percorsoCartella, lavoro + "/" + g->nome, &file)) return false;
    fase.impostaTotale(file);

    if (!capo->preparaCartellaLavoro(lavoro)) return false;
    bool ok = true;
    for (gestoreCartella* g : gestori) {
        const std::string obiettivo = lavoro + "/" + g->nome;
        if (!g->gestoreFile->creaCartella(obiettivo, true)) {
            g->segnalaCopiaFallita();
            ok = false;
        }
        ok = ok && g->copiaFileDaSpostare(g->percorsoCartella, obiettivo, false, false);
        if (!ok) break;
    }
    // Complete only once it is on disk, with its dated name, where the
    // user chose it.
    if (ok) {
        ::gestoreFile* gf = capo->gestoreFile;
        ok = gf->sincronizzaCartella(lavoro, true) && tenute.alPosto();
        if (ok && !os::esisteNome(backup)) {
            ok = gf->rinomina(lavoro, backup, true);
        } else if (ok) {
            // A dated folder made earlier today by another backup: this one's
            // folders join it, marked incomplete until all are in.
            ok = os::scriviFile(backup + "/" + marcaIncompleta, testoMarca);
            for (gestoreCartella* g : gestori)
                ok = ok && gf->rinomina(lavoro + "/" + g->nome, backup + "/" + g->nome, true);
            ok = ok && capo->rimuoviCartellaLavoro(lavoro);
        }
        ok = ok && capo->togliMarca(backup);
        if (!ok) capo->segnalaCopiaFallita();
    }
    if (!ok) {
        // What is left is removed, or named when it cannot be; a dated
        // folder that kept its mark is never restored and the next backup
        // clears it.
        if (!os::esisteNome(lavoro)) capo->rifiuta("COPIA_PARZIALE_RIMASTA", backup);
        else if (!capo->rimuoviCartellaLavoro(lavoro)) capo->rifiuta("COPIA_PARZIALE_RIMASTA", lavoro);
        for (gestoreCartella* g : gestori) g->segnalaErrori();
        return false;
    }
    for (gestoreCartella* g : gestori) {
        g->registraOperazione("Backup", backup);
        g->gestoreFile->errori.clear();
    }
    return true;
}

bool gestoreCartella::esportaTutti(classTotale* totale, const std::string& destinazione) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    return esporta(gestori, destinazione);
}
