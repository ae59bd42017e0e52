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

#include <algorithm>
#include <ctime>
#include <iterator>

using namespace gestoreCartellaInterno;

namespace {

const char* const suffissoBackup = "_backupFerrolan";

// A byte a line of a journal cannot hold as part of a name: a tab, a line
// feed, a carriage return, any other control character.
bool carattereDiControllo(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool conCaratteriDiControllo(const std::string& nome) {
    return std::any_of(nome.begin(), nome.end(), [](char c) { return carattereDiControllo(static_cast<unsigned char>(c)); });
}

// The name as a message can show it: '?' for each control character.
std::string mostrabile(std::string nome) {
    for (char& c : nome)
        if (carattereDiControllo(static_cast<unsigned char>(c))) c = '?';
    return nome;
}

// Whether `nome` is the name of a backup folder of any day, with `coda`
// after the date ("" for the dated folder, suffissoIncompleto for its work
// folder).
bool eNomeDiBackup(const std::string& nome, const std::string& coda) {
    const std::string resto = std::string(suffissoBackup) + coda;
    return nome.size() == 8 + resto.size() && nome.compare(8, std::string::npos, resto) == 0 &&
           std::all_of(nome.begin(), nome.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string gestoreCartella::cartellaBackup(const std::string& destinazione) {
    return destinazione + "/" + dataCompatta(std::time(nullptr)) + suffissoBackup;
}

bool gestoreCartella::verificaNomiPerIlRipristino() {
    // The names the restore takes one by one, in its journal.
    std::vector<std::string> nomi;
    vociPerNome(percorsoCartella, nomi);
    for (const std::string& nome : nomi) {
        if (!conCaratteriDiControllo(nome)) continue;
        rifiuta("NOME_NON_RIPRISTINABILE", mostrabile(percorsoCartella + "/" + nome));
        return false;
    }
    return true;
}

void gestoreCartella::pulisciBackupInterrotti(const std::string& destinazione, const std::string& backup) {
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(destinazione, voci, os::QualiVoci::soloCartelle);
    const std::string oggi = backup.substr(backup.rfind('/') + 1);
    for (const os::VoceCartella& v : voci) {
        if (v.collegamento || v.nome == oggi || v.nome == oggi + suffissoIncompleto) continue;
        const std::string cartella = destinazione + "/" + v.nome;
        bool pulita = true;
        if (eNomeDiBackup(v.nome, suffissoIncompleto)) {
            // A work folder of a backup of another day, ours when marked (or
            // killed before its marker was made, or as its clearing ended,
            // and empty).
            if (!eLavoroLasciato(cartella)) continue;
            pulita = rimuoviCartellaLavoro(cartella);
        } else if (eNomeDiBackup(v.nome, "") && eIncompleta(cartella)) {
            // A dated backup of another day still marked incomplete: the
            // folders' copies it took, its marker, and itself once empty.
            pulita = togliBackupIncompleto(cartella, {std::begin(nomiCartelle), std::end(nomiCartelle)}, true);
        } else {
            continue;
        }
        // What cannot go is named; this backup goes on beside it.
        if (!pulita) rifiuta("COPIA_PARZIALE_RIMASTA", cartella);
        gestoreFile->errori.clear();
    }
}

bool gestoreCartella::togliBackupIncompleto(const std::string& backup, const std::vector<std::string>& nomi,
                                            bool anchePosto) {
    return suDisco(*gestoreFile, backup, [&] {
        bool ok = true;
        for (const std::string& n : nomi)
            if (gestoreFile->eCartella(backup + "/" + n))
                ok = gestoreFile->cancellaCartella(backup + "/" + n, true) && ok;
        ok = ok && togliMarca(backup);
        if (!ok || !anchePosto) return ok;
        std::vector<os::VoceCartella> resto;
        bool aperta = false;
        os::elencaCartella(backup, resto, os::QualiVoci::tutte, &aperta);
        return !aperta || !resto.empty() || gestoreFile->eliminaCartellaVuota(backup, true);
    });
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
        std::vector<std::string> nomi;
        for (const gestoreCartella* g : gestori) nomi.push_back(g->nome);
        if (!capo->togliBackupIncompleto(backup, nomi, false)) {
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
        if (!g->verificaVoci(g->percorsoCartella, lavoro + "/" + g->nome, &file) || !g->verificaNomiPerIlRipristino())
            return false;
    fase.impostaTotale(file);

    // A backup killed on another day left its work under that day's name:
    // no backup of today would otherwise meet it.
    capo->pulisciBackupInterrotti(destinazione, backup);
    const std::string testa = capo->traduci("Impossibile esportare i dati:") + "\n" + backup;
    if (!capo->preparaCartellaLavoro(lavoro, testa)) return false;
    ::gestoreFile* gf = capo->gestoreFile;
    // Many files, none of them needed on disk one by one: the flush of their
    // tree at the end takes them all.
    bool copiati = false;
    bool ok = gf->sincronizzaInsiemeAlbero(lavoro, true, [&] {
        for (gestoreCartella* g : gestori) {
            const std::string obiettivo = lavoro + "/" + g->nome;
            if (!g->gestoreFile->creaCartella(obiettivo, true)) {
                g->segnalaCopiaFallita(g->percorsoCartella, obiettivo);
                return false;
            }
            if (!g->copiaFileDaSpostare(g->percorsoCartella, obiettivo, false, false)) return false;
        }
        copiati = true;
        return true;
    });
    // Complete only once it is on disk, with its dated name, where the
    // user chose it. A copy that failed has said so.
    if (copiati) {
        ok = ok && tenute.alPosto();
        // Its dated name, and its marker's removal last, reach the disk
        // before the backup is told done: a power cut then never brings the
        // marker back.
        if (ok)
            ok = suDisco(*gf, backup, [&] {
                bool fatto = true;
                if (!os::esisteNome(backup)) {
                    fatto = gf->rinomina(lavoro, backup, true);
                } else {
                    // A dated folder made earlier today by another backup:
                    // this one's folders join it, marked incomplete until
                    // all are in.
                    fatto = scriviMarca(*gf, backup, testoMarca);
                    for (gestoreCartella* g : gestori)
                        fatto = fatto && gf->rinomina(lavoro + "/" + g->nome, backup + "/" + g->nome, true);
                    fatto = fatto && capo->rimuoviCartellaLavoro(lavoro);
                }
                return fatto && capo->togliMarca(backup);
            });
        // One whose last changes may not be on disk is marked again: never
        // restored, and cleared by the next backup.
        if (!ok && !os::esisteNome(lavoro) && os::eCartella(backup)) scriviMarca(*gf, backup, testoMarca);
        if (!ok) capo->segnalaFallimento(testa);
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
