// A move of the folder to a place the user chose, and what the start does
// about a move that was cut.
//
// The move keeps a journal (diarioSpostamento, beside the location file):
// written before anything is made at the new place, it names the old place
// and the new one, and goes only once nothing of the move is left to do.
// The location file is the moment the move stands: while it names the old
// place, the start undoes the move (what it made at the new place goes);
// once it names the new one, the start finishes it (the originals go from
// the old place). Either way the user is told once.

#include "files/gestoreCartella.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Blocchi.h"
#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"

#include <map>
#include <memory>
#include <optional>

using namespace gestoreCartellaInterno;

namespace {

// Two spellings of one place: the same text, or the same folder.
bool stesso(const std::string& a, const std::string& b) { return a == b || os::stessoFile(a, b); }

// The folder a path lies in: the text before its last '/'.
std::string cartellaDi(const std::string& percorso) { return percorso.substr(0, percorso.rfind('/')); }

}  // namespace

const char* const gestoreCartella::diarioSpostamento = ".ferrolan.spostamento";

std::string gestoreCartella::percorsoDiarioSpostamento() const {
    return cartellaPredefinita() + "/" + diarioSpostamento;
}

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
    // What an earlier move left to do is done (or told) first: its journal
    // names the only old place whose leftovers the program knows of.
    if (os::esisteNome(percorsoDiarioSpostamento())) concludiSpostamentoInterrotto();
    // Already there: a retry after a move that was done.
    if (gestoreFile->eCartella(nuova) && os::stessoFile(nuova, vecchia)) return true;
    // Into a place the folder left: its default place, which a move away
    // left holding its location file and what the move set aside, or a place
    // it was moved away from, holding only what that move set aside there
    // and the program's own files. The items go straight into it; elsewhere
    // only the marked work of an earlier attempt may stand at the target.
    const bool ritorno = gestoreFile->eCartella(nuova) && stesso(nuova, cartellaPredefinita());
    const bool diretto = gestoreFile->eCartella(nuova) && (ritorno || !eIncompleta(nuova));
    MessiDaParte resti;
    if (diretto && !restiDiUnoSpostamento(nuova, vecchia, resti)) {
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
    // Into a place it left the items go straight into the folder, each
    // where no item of the folder stands; elsewhere the copy is built
    // beside the target and renamed into place whole.
    const std::string lavoro = diretto ? nuova : nuova + suffissoIncompleto;
    if (!verificaVoci(vecchia, lavoro, &file)) return false;
    fase.impostaTotale(file);
    // What the folder set aside when it left that place and stands where an
    // item comes goes further aside, as the folder's files are set aside: it
    // is the program's own, and this move does not undo it.
    if (diretto && !sgombra(nuova, vecchia, resti)) {
        segnalaCopiaFallita(vecchia, nuova);
        return false;
    }

    // The journal before the first change: from here on a kill is undone
    // or finished by the next start. Straight into a place the folder left
    // it also records the size of the journal of operations there, which
    // may end with the very line this move adds (an earlier move there
    // added it): the start knows by it whether this one did.
    const std::string destinazione = ritorno ? cartellaPredefinita() : nuova;
    const std::string diretta =
        diretto ? std::to_string(os::dimensioneFile(logBackupIn(destinazione))) + "\r\n" : std::string();
    if (!os::scriviFile(percorsoDiarioSpostamento(), vecchia + "\r\n" + destinazione + "\r\n" + diretta)) {
        rifiuta("SPOSTAMENTO_NON_REGISTRATO", percorsoDiarioSpostamento(), os::ultimoErrore());
        return false;
    }
    // The copy of an earlier attempt that was renamed into place but never
    // became the folder's location.
    bool ok = true;
    if (!diretto && gestoreFile->eCartella(nuova) && !rimuoviCartellaLavoro(nuova)) {
        segnalaCopiaFallita(vecchia, nuova);
        ok = false;
    }
    if (ok && !diretto) ok = preparaCartellaLavoro(lavoro, testaCopiaFallita(vecchia, lavoro));
    if (ok) {
        // Many files, none of them needed on disk one by one: the flush of
        // their tree at the end takes them all. The copy must be on disk
        // before the originals may go.
        bool copiati = false;
        ok = gestoreFile->sincronizzaInsiemeAlbero(lavoro, true, [&] {
            copiati = copiaFileDaSpostare(vecchia, lavoro, false, false);
            return copiati;
        });
        ok = ok && (diretto || gestoreFile->rinomina(lavoro, nuova, true));
        // A copy that failed has said so.
        if (!ok && copiati) segnalaCopiaFallita(vecchia, nuova);
    }
    // Both places still where their paths lead, before the new one takes
    // the folder's lock and becomes its place.
    if (ok) ok = tenute.alPosto();
    // The lock goes with the folder: held at the new place before the
    // location file names it. A place the folder left keeps the lock file
    // it had there.
    std::unique_ptr<os::BloccoFile> nuovoBlocco;
    const bool bloccoLasciato = diretto && os::esisteNome(nuova + "/" + bloccoCartelle::nomeFile);
    if (ok) ok = bloccoCartelle::prendi(totale, nuova, nuovoBlocco);
    if (ok) {
        percorsoCartella = destinazione;
        ok = salvaPercorso();
        // Without its location file the next start would not find the
        // folder: the move is undone, and the user told why.
        if (!ok) rifiuta("POSIZIONE_NON_REGISTRATA", percorsoFilePercorso(), os::ultimoErrore());
    }
    if (!ok) {
        percorsoCartella = vecchia;
        if (nuovoBlocco && !bloccoLasciato) nuovoBlocco->rimuoviFile();
        nuovoBlocco.reset();
        std::string rimasta;
        if (!togliCopiaSpostamento(vecchia, destinazione, diretto, rimasta))
            rifiuta("COPIA_PARZIALE_RIMASTA", rimasta);
        chiudiDiarioSpostamento();
        segnalaErrori();
        return false;
    }
    // The old place stays locked until nothing of the move is left there:
    // a copy of the data folder whose location file names it must not start
    // on it while its files go.
    std::unique_ptr<os::BloccoFile> vecchioBlocco = std::move(blocco);
    blocco = std::move(nuovoBlocco);
    bool tolti = false;
    // Everything the move changed from here on reaches the disk before its
    // journal goes; one that does not stays with its journal, which the next
    // start finishes.
    const bool sulDisco = suDisco(*gestoreFile, destinazione, [&] {
        if (!diretto) togliMarca(nuova);
        registraUltimoUso();
        registraOperazione("Modifica Percorso", cartellaDi(destinazione));
        gestoreFile->errori.clear();
        tolti = togliOriginali(vecchia);
        return true;
    });
    // What the removal met, for the user to know why something is left.
    const std::string primoErrore = gestoreFile->errori.empty() ? std::string() : gestoreFile->errori.front();
    if (sulDisco) chiudiDiarioSpostamento();
    // Its file stays there, unlocked.
    vecchioBlocco.reset();
    gestoreFile->errori.clear();
    // The folder was copied whole, and is used at its new place from now on;
    // what of its originals could not go (a read-only medium, a file
    // protected from changes) is still at the old place, and the user is
    // told which, to remove it by hand.
    if (!tolti) segnalaOriginaliRimasti("SPOSTAMENTO_ORIGINALI_RIMASTI", destinazione, vecchia, primoErrore);
    // Services built at start keep writing to the old place: nothing may
    // be saved until the program starts again from the new one.
    if (nome == "dati") totale->bloccaSalvataggi();
    return true;
}

namespace {

// A file named as a move sets one aside, where the folder no longer lives:
// set aside by a version that kept no record of it. What tells it goes into
// `resti`, by its path relative to `posto`.
bool messoDaParteSenzaRegistro(const std::string& posto, const std::string& relativo, MessiDaParte& resti) {
    const std::string percorso = posto + "/" + relativo;
    FileMessoDaParte rilevato;
    if (!os::eFile(percorso) || !::gestoreFile::eMessoDaParte(nomeNudo(percorso)) ||
        !rilevaMessoDaParte(percorso, rilevato))
        return false;
    resti[relativo] = rilevato;
    return true;
}

// Whether the folder `relativo` of `posto` ("" for the place itself) holds
// nothing but what a move set aside (`resti`, those found named so without a
// record joining them), folders on the way to what the record vouches for,
// and at the top the program's own files (a lock, the record of the last
// user, of what was set aside, a journal of operations), which no move
// carries or removes.
bool soloResti(const std::string& posto, const std::string& relativo, MessiDaParte& resti) {
    const std::string cartella = relativo.empty() ? posto : posto + "/" + relativo;
    std::vector<os::VoceCartella> elenco;
    bool aperta = false;
    if (os::elencaCartella(cartella, elenco, os::QualiVoci::tutte, &aperta) != os::ERRORE_NESSUNO) return false;
    for (const os::VoceCartella& v : elenco) {
        const std::string percorso = relativo.empty() ? v.nome : relativo + "/" + v.nome;
        const bool file = !v.cartella && !v.collegamento && !v.speciale;
        if (file && relativo.empty() && (gestoreCartella::eFileDiLavoro(v.nome) || eFileDelGestore(v.nome))) continue;
        if (file && (resti.count(percorso) != 0 || ::gestoreFile::proprioTemporaneo(cartella, v.nome))) continue;
        if (!v.cartella && messoDaParteSenzaRegistro(posto, percorso, resti)) continue;
        if (v.cartella && !v.collegamento) {
            const auto dopo = resti.lower_bound(percorso + "/");
            if (dopo != resti.end() && dopo->first.compare(0, percorso.size() + 1, percorso + "/") == 0 &&
                soloResti(posto, percorso, resti))
                continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool gestoreCartella::restiDiUnoSpostamento(const std::string& posto, const std::string& vecchia,
                                            MessiDaParte& resti) const {
    resti = leggiMessiDaParte(posto);
    if (!stesso(posto, cartellaPredefinita())) {
        // A place the folder left: this data folder's, as its record of the
        // last user tells (as a place a move cut short would have its items
        // removed from), a folder of its own and no link, and nothing there
        // but what the moves left.
        return !os::eCollegamento(posto) && vecchioPostoDiQuesta(posto, vecchia) && soloResti(posto, "", resti);
    }
    std::vector<std::string> voci;
    std::string illeggibile;
    // The items it lists are not what the record vouches for.
    if (!vociEffettive(posto, voci, illeggibile)) return false;
    for (const std::string& voce : voci) {
        const std::string percorso = posto + "/" + senzaBarra(voce);
        if (!os::esisteNome(percorso)) continue;
        if (!eVoceCartella(voce) && messoDaParteSenzaRegistro(posto, senzaBarra(voce), resti)) continue;
        return false;
    }
    return true;
}

bool gestoreCartella::sgombra(const std::string& posto, const std::string& vecchia, const MessiDaParte& resti) {
    std::vector<std::string> voci;
    std::string illeggibile;
    vociEffettive(vecchia, voci, illeggibile);
    MessiDaParte registro = resti;
    std::map<std::string, std::string> daSpostare;
    for (const std::string& voce : voci) {
        const auto resto = resti.find(senzaBarra(voce));
        if (resto == resti.end()) continue;
        const std::string nome = nomeLiberoDaParte(posto, resto->first, registro);
        registro[nome] = resto->second;
        daSpostare[resto->first] = nome;
    }
    // Recorded before any goes (those found without a record too), under
    // its name and the next: cut at any step, each is known where it lies.
    if (registro != leggiMessiDaParte(posto) && !scriviMessiDaParte(posto, registro)) {
        gestoreFile->registraFallimento("impossibile scrivere il file " + posto + "/" + fileMessiDaParte,
                                        os::ultimoErrore());
        return false;
    }
    bool ok = true;
    for (const auto& [relativo, nome] : daSpostare)
        ok = ok && gestoreFile->rinomina(posto + "/" + relativo, posto + "/" + nome, true);
    return ok;
}

bool gestoreCartella::togliOriginali(const std::string& vecchia) {
    CartelleTenute tenute;
    tenute.tieni(vecchia);
    return suDisco(*gestoreFile, vecchia, [&] {
        const bool tolti = cancellaFileDaSpostare(vecchia);
        // What a removal cut short left there half-written (its record of
        // what went aside), where no start clears it once the folder is
        // gone.
        os::togliTemporaneiLasciati(vecchia);
        return tolti;
    });
}

void gestoreCartella::chiudiDiarioSpostamento() {
    suDisco(*gestoreFile, percorsoDiarioSpostamento(),
            [&] { return gestoreFile->eliminaFile(percorsoDiarioSpostamento(), true, true); });
}

bool gestoreCartella::togliCopiaSpostamento(const std::string& vecchia, const std::string& nuova, bool diretto,
                                            std::string& rimasta) {
    if (diretto) {
        // Into a place the folder left (its default place, or one it was
        // moved away from): the items the move brought in go, one by one;
        // what the place held before (the location file, what a move away
        // set aside, the program's own files) stays. No item stood there
        // when the move began. Elsewhere than home, only while the place is
        // still this data folder's, as the move found it.
        if (!stesso(nuova, cartellaPredefinita()) && !vecchioPostoDiQuesta(nuova, vecchia)) {
            rimasta = nuova;
            return false;
        }
        std::vector<std::string> voci;
        std::string illeggibile;
        bool ok = vociEffettive(vecchia, voci, illeggibile);
        // Nor do the files it set aside there when it left.
        const MessiDaParte resti = leggiMessiDaParte(nuova);
        ok = suDisco(*gestoreFile, nuova, [&] {
            for (const std::string& voce : voci) {
                const std::string percorso = nuova + "/" + senzaBarra(voce);
                if (!os::esisteNome(percorso) || resti.count(senzaBarra(voce)) != 0) continue;
                const bool tolta = eVoceCartella(voce) ? gestoreFile->cancellaCartella(percorso, true)
                                                       : gestoreFile->eliminaFile(percorso, true, true);
                if (!tolta && ok) rimasta = percorso;
                ok = tolta && ok;
            }
            return ok;
        }) && ok;
        if (!ok && rimasta.empty()) rimasta = nuova;
        return ok;
    }
    // Elsewhere only the program's own work goes: a folder it marked, never
    // one of the user's that bears the name.
    for (const std::string& cartella : {nuova + suffissoIncompleto, nuova}) {
        if (!os::esisteNome(cartella) || !eLavoroLasciato(cartella)) continue;
        if (!rimuoviCartellaLavoro(cartella)) {
            rimasta = cartella;
            return false;
        }
    }
    return true;
}

bool gestoreCartella::vecchioPostoDiQuesta(const std::string& vecchia, const std::string& nuova) const {
    // Never a place that holds the data folder, the folder itself or
    // another of the four, nor one inside them: their items are not this
    // move's to remove.
    if (os::eDentro(totale->percorsoDati, vecchia) || os::eDentro(nuova, vecchia) || os::eDentro(vecchia, nuova))
        return false;
    for (const gestoreCartella* altro : altriGestori())
        if (os::eDentro(altro->percorsoCartella, vecchia) || os::eDentro(vecchia, altro->percorsoCartella))
            return false;
    if (stesso(vecchia, cartellaPredefinita())) return true;
    std::string letto;
    std::vector<std::string> righe;
    if (os::leggiFilePiccolo(vecchia + "/" + fileUltimoUso, letto) != os::FilePiccolo::letto ||
        !os::righeStampabili(letto, righe) || righe.size() != 2)
        return false;
    return righe[1] == os::nomeComputer() && stesso(righe[0], totale->percorsoDati);
}

void gestoreCartella::sistemaSpostamentiInterrotti(classTotale* totale) {
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g != nullptr) g->concludiSpostamentoInterrotto();
}

void gestoreCartella::concludiSpostamentoInterrotto() {
    // A folder that cannot be used stops the start: its journal waits.
    if (inUso || !nonUsabile.empty() || !mancante.empty()) return;
    const std::string diario = percorsoDiarioSpostamento();
    std::string testo;
    const os::FilePiccolo lettura = os::leggiFilePiccolo(diario, testo);
    if (lettura == os::FilePiccolo::mancante) {
        // A move of an earlier version, killed once it had written the
        // location file: the folder is complete but marked.
        if (eIncompleta(percorsoCartella)) togliMarca(percorsoCartella);
        return;
    }
    std::vector<std::string> righe;
    // A move straight into a place the folder left has a third line.
    long long registroPrima = 0;
    const bool leggibile = lettura == os::FilePiccolo::letto && os::righeStampabili(testo, righe) &&
                           (righe.size() == 2 || (righe.size() == 3 && leggiLungo(righe[2], registroPrima))) &&
                           !righe[0].empty() && righe[0][0] == '/' && !righe[1].empty() && righe[1][0] == '/';
    // Back home a journal of an earlier version, which wrote two lines
    // only, also went straight in.
    const bool diretto = righe.size() == 3 || (leggibile && stesso(righe[1], cartellaPredefinita()));
    const std::optional<long long> registro =
        righe.size() == 3 ? std::optional<long long>(registroPrima) : std::nullopt;
    // Held from before the first original goes until the journal is closed.
    std::unique_ptr<os::BloccoFile> bloccoVecchio;
    if (!leggibile || (!stesso(percorsoCartella, righe[1]) && !stesso(percorsoCartella, righe[0]))) {
        // Not the program's journal, or of a move that is neither where
        // the folder is now nor where it was: nothing of it is done.
        rifiutaDiarioSpostamento();
        return;
    }
    // What it changes reaches the disk before the journal goes, and so
    // does what the user will be told of it. Undoing or finishing a move
    // only removes and renames, so it stands even on a full disk; a note
    // that finds no room then is told from memory, now, and the journal
    // goes all the same: kept, it would have the next start tell it again.
    std::string detto;
    std::string rimasta;
    const bool sulDisco = suDisco(*gestoreFile, percorsoCartella, [&] {
        detto = stesso(percorsoCartella, righe[1]) ? finisciSpostamento(righe[0], righe[1], registro, bloccoVecchio)
                                                  : annullaSpostamento(righe[0], righe[1], diretto, rimasta);
        return true;
    });
    // Nothing to tell when every original went and only the flush of their
    // removal failed: the journal stays, and the next start tells it.
    if (!detto.empty())
        totale->avvisi.annotaMessaggio("spostamento." + nome, gestoreMessaggi::AVVISO, traduci("ATTENZIONE"), detto);
    if (sulDisco) chiudiDiarioSpostamento();
    if (totale->gestoreMessaggi != nullptr) totale->avvisi.accodaMessaggi(*totale->gestoreMessaggi);
    // What of the copy could not go, after what the move came to.
    if (!rimasta.empty()) rifiuta("COPIA_PARZIALE_RIMASTA", rimasta);
    gestoreFile->errori.clear();
    // Only now does the old place's lock go, with bloccoVecchio.
}

std::string gestoreCartella::finisciSpostamento(const std::string& vecchia, const std::string& nuova,
                                                const std::optional<long long>& registroPrima,
                                                std::unique_ptr<os::BloccoFile>& bloccoVecchio) {
    if (eIncompleta(nuova)) togliMarca(nuova);
    // The move's line in the folder's journal of operations, unless the
    // move wrote it before it was cut: that journal changed since the move
    // began, where the move recorded its size, else it ends with the line
    // (a move to a new place found none there).
    bool scritta = false;
    if (registroPrima) {
        scritta = os::dimensioneFile(percorsoLogBackup()) != *registroPrima;
    } else {
        const std::vector<std::string> righe = leggiLogBackup();
        const std::string riga = "eseguito Modifica Percorso su percorso \"" + nuova + "\"";
        scritta = !righe.empty() && righe.back().size() >= riga.size() &&
                  righe.back().compare(righe.back().size() - riga.size(), riga.size(), riga) == 0;
    }
    if (!scritta) registraOperazione("Modifica Percorso", cartellaDi(nuova));
    // The old place is cleared only while it is this data folder's (its
    // default place, or a place this data folder used last) and no other
    // program holds it; else what is left there is named, untouched.
    bool tolti = vecchioPostoDiQuesta(vecchia, nuova);
    if (tolti) {
        os::Occupante chi;
        const os::EsitoBlocco esito =
            os::BloccoFile::prendi(vecchia + "/" + bloccoCartelle::nomeFile, bloccoVecchio, chi);
        tolti = esito == os::EsitoBlocco::preso ||
                (esito == os::EsitoBlocco::nonDisponibile && os::ultimoErrore() == os::ERRORE_NON_SUPPORTATO);
    }
    // Not this data folder's to clear, or held by another program:
    // nothing of it was touched.
    if (!tolti) return traduci("SPOSTAMENTO_INTERROTTO_RESTI") + "\n" + nuova + "\n" + vecchia;
    gestoreFile->errori.clear();
    if (togliOriginali(vecchia)) return traduci("SPOSTAMENTO_INTERROTTO_CONCLUSO") + "\n" + nuova + "\n" + vecchia;
    return testoOriginaliRimasti("SPOSTAMENTO_INTERROTTO_ORIGINALI_RIMASTI", nuova, vecchia,
                                 gestoreFile->errori.empty() ? std::string() : gestoreFile->errori.front());
}

// ------------------------------------------------ what is left at the old place

void gestoreCartella::aggiungiRimasti(const std::string& base, const std::string& relativo,
                                      std::vector<std::string>& rimasti) const {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    const int codice = os::elencaCartella(base + "/" + relativo, voci, os::QualiVoci::tutte, &aperta);
    if (!aperta && os::eMancante(codice)) return;
    // A folder that cannot be listed is left whole; one left empty, itself.
    if (codice != os::ERRORE_NESSUNO || voci.empty()) {
        rimasti.push_back(relativo + "/");
        return;
    }
    for (const os::VoceCartella& v : voci) {
        const std::string percorso = relativo + "/" + v.nome;
        if (v.cartella && !v.collegamento) aggiungiRimasti(base, percorso, rimasti);
        else rimasti.push_back(percorso);
    }
}

std::vector<std::string> gestoreCartella::originaliRimasti(const std::string& vecchia) const {
    std::vector<std::string> rimasti;
    std::vector<std::string> voci;
    std::string illeggibile;
    // What a removal set aside there is no item any more.
    if (!vociEffettive(vecchia, voci, illeggibile)) {
        rimasti.push_back(illeggibile == vecchia ? std::string("./") : illeggibile.substr(vecchia.size() + 1) + "/");
        return rimasti;
    }
    for (const std::string& voce : voci) {
        const std::string relativo = senzaBarra(voce);
        if (!os::esisteNome(vecchia + "/" + relativo)) continue;
        if (eVoceCartella(voce) && os::eCartella(vecchia + "/" + relativo) && !os::eCollegamento(vecchia + "/" + relativo))
            aggiungiRimasti(vecchia, relativo, rimasti);
        else
            rimasti.push_back(relativo);
    }
    return rimasti;
}

std::string gestoreCartella::testoOriginaliRimasti(const std::string& chiave, const std::string& nuova,
                                                   const std::string& vecchia, const std::string& primoErrore) {
    const std::vector<std::string> rimasti = originaliRimasti(vecchia);
    // Every original went, and only a flush of their removal failed:
    // nothing is left to name. The removal reaches the disk with a later
    // flush, or the move's journal stays and the next start finishes it.
    if (rimasti.empty()) return std::string();
    std::string testo = traduci(chiave) + "\n" + nuova + "\n" + vecchia;
    if (rimasti.size() <= massimoRimastiNominati) {
        testo += "\n" + traduci("ORIGINALI_RIMASTI");
        for (const std::string& r : rimasti) testo += "\n" + r;
    } else {
        // A long list goes to a file beside the data, which the message names.
        const std::string cartellaDati =
            totale->gestoreCartellaDati != nullptr ? totale->gestoreCartellaDati->percorsoCartella : totale->percorsoDati;
        const std::string file = nomeFileResoconto(cartellaDati, "OriginaliRimasti_" + nome + "_");
        std::string elenco = traduci(chiave) + "\n" + nuova + "\n" + vecchia + "\n" + traduci("ORIGINALI_RIMASTI") + "\n";
        for (const std::string& r : rimasti) elenco += r + "\n";
        const bool scritto = os::scriviFile(file, codifica::daWindows1252(elenco));
        testo += "\n" + (totale->gestoreLingua != nullptr
                             ? totale->gestoreLingua->conteggio(static_cast<long long>(rimasti.size()),
                                                                "ORIGINALI_RIMASTI_CONTATI")
                             : std::to_string(rimasti.size())) +
                 "\n" + traduci(scritto ? "ELENCO_COMPLETO_NEL_FILE" : "ELENCO_COMPLETO_NON_SCRITTO") + "\n" + file;
    }
    if (!primoErrore.empty()) testo += "\n" + traduci("ORIGINALI_PRIMO_ERRORE") + "\n" + primoErrore;
    return testo;
}

void gestoreCartella::segnalaOriginaliRimasti(const std::string& chiave, const std::string& nuova,
                                              const std::string& vecchia, const std::string& primoErrore) {
    const std::string testo = testoOriginaliRimasti(chiave, nuova, vecchia, primoErrore);
    if (!testo.empty()) segnala(testo, traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

std::string gestoreCartella::annullaSpostamento(const std::string& vecchia, const std::string& nuova, bool diretto,
                                                std::string& rimasta) {
    rimasta.clear();
    if (togliCopiaSpostamento(vecchia, nuova, diretto, rimasta)) rimasta.clear();
    return traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" + vecchia;
}

void gestoreCartella::rifiutaDiarioSpostamento() {
    const std::string diario = percorsoDiarioSpostamento();
    std::string daParte = diario + ".rifiutato";
    for (int n = 2; os::esisteNome(daParte) && n < 100; ++n) daParte = diario + ".rifiutato" + std::to_string(n);
    // One that cannot be moved aside is named again at the next start.
    if (!gestoreFile->rinomina(diario, daParte, true)) daParte = diario;
    gestoreFile->errori.clear();
    segnala(traduci("SPOSTAMENTO_DIARIO_RIFIUTATO") + "\n" + daParte, traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}
