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
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Blocchi.h"
#include "platform/os/Sistema.h"

#include <memory>

using namespace gestoreCartellaInterno;

namespace {

// Two spellings of one place: the same text, or the same folder.
bool stesso(const std::string& a, const std::string& b) { return a == b || os::stessoFile(a, b); }

// The folder a path lies in: the text before its last '/'.
std::string cartellaDi(const std::string& percorso) { return percorso.substr(0, percorso.rfind('/')); }

std::string senzaBarra(const std::string& voce) {
    return eVoceCartella(voce) ? voce.substr(0, voce.size() - 1) : voce;
}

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
    // Back to its default place, which a move away left holding its
    // location file and what the move set aside.
    const bool ritorno = gestoreFile->eCartella(nuova) && stesso(nuova, cartellaPredefinita());
    if (gestoreFile->eCartella(nuova) && (ritorno ? !soloRestiDiUnoSpostamento(vecchia) : !eIncompleta(nuova))) {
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
    // Back home the items go straight into the folder, each where no item
    // of the folder stands; elsewhere the copy is built beside the target
    // and renamed into place whole.
    const std::string lavoro = ritorno ? nuova : nuova + suffissoIncompleto;
    if (!verificaVoci(vecchia, lavoro, &file)) return false;
    fase.impostaTotale(file);

    // The journal before the first change: from here on a kill is undone
    // or finished by the next start.
    const std::string destinazione = ritorno ? cartellaPredefinita() : nuova;
    if (!os::scriviFile(percorsoDiarioSpostamento(), vecchia + "\r\n" + destinazione + "\r\n")) {
        rifiuta("SPOSTAMENTO_NON_REGISTRATO", percorsoDiarioSpostamento());
        return false;
    }
    // The copy of an earlier attempt that was renamed into place but never
    // became the folder's location.
    bool ok = true;
    if (!ritorno && gestoreFile->eCartella(nuova) && !rimuoviCartellaLavoro(nuova)) {
        segnalaCopiaFallita();
        ok = false;
    }
    if (ok && !ritorno) ok = preparaCartellaLavoro(lavoro);
    if (ok) ok = copiaFileDaSpostare(vecchia, lavoro, false, false);
    if (ok) {
        // The copy must be on disk before the originals may go.
        ok = gestoreFile->sincronizzaCartella(lavoro, true) && (ritorno || gestoreFile->rinomina(lavoro, nuova, true));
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
        percorsoCartella = destinazione;
        ok = salvaPercorso();
        // Without its location file the next start would not find the
        // folder: the move is undone, and the user told why.
        if (!ok) rifiuta("POSIZIONE_NON_REGISTRATA", percorsoFilePercorso());
    }
    if (!ok) {
        percorsoCartella = vecchia;
        // Back home the lock file is the folder's own, left from before.
        if (nuovoBlocco && !ritorno) nuovoBlocco->rimuoviFile();
        nuovoBlocco.reset();
        std::string rimasta;
        if (!togliCopiaSpostamento(vecchia, destinazione, rimasta)) rifiuta("COPIA_PARZIALE_RIMASTA", rimasta);
        gestoreFile->eliminaFile(percorsoDiarioSpostamento(), true, true);
        segnalaErrori();
        return false;
    }
    if (!ritorno) togliMarca(nuova);
    // The old place stays locked until nothing of the move is left there:
    // a copy of the data folder whose location file names it must not start
    // on it while its files go.
    std::unique_ptr<os::BloccoFile> vecchioBlocco = std::move(blocco);
    blocco = std::move(nuovoBlocco);
    registraUltimoUso();
    registraOperazione("Modifica Percorso", cartellaDi(destinazione));
    const bool tolti = togliOriginali(vecchia);
    gestoreFile->eliminaFile(percorsoDiarioSpostamento(), true, true);
    // Its file stays there, unlocked.
    vecchioBlocco.reset();
    gestoreFile->errori.clear();
    // A folder on a disk that cannot be written (a read-only medium) was
    // copied whole, and is used at its new place from now on; its
    // originals are still all there, which the user must know.
    if (!tolti)
        segnala(traduci("SPOSTAMENTO_ORIGINALI_RIMASTI") + "\n" + destinazione + "\n" + vecchia, traduci("ATTENZIONE"),
                gestoreMessaggi::AVVISO);
    // Services built at start keep writing to the old place: nothing may
    // be saved until the program starts again from the new one.
    if (nome == "dati") totale->bloccaSalvataggi();
    return true;
}

bool gestoreCartella::soloRestiDiUnoSpostamento(const std::string& vecchia) const {
    const std::string casa = cartellaPredefinita();
    std::vector<std::string> voci;
    std::string illeggibile;
    if (!vociEffettive(casa, voci, illeggibile)) return false;
    for (const std::string& voce : voci) {
        const std::string percorso = casa + "/" + senzaBarra(voce);
        if (!os::esisteNome(percorso)) continue;
        // A file a move set aside is no item of the folder.
        if (!eVoceCartella(voce) && os::eFile(percorso) && ::gestoreFile::eMessoDaParte(nomeNudo(percorso)))
            continue;
        return false;
    }
    // Nor may an item of the folder come where one of those stands.
    voci.clear();
    if (!vociEffettive(vecchia, voci, illeggibile)) return true;  // refused, naming it, by the checks that follow
    for (const std::string& voce : voci)
        if (os::esisteNome(casa + "/" + senzaBarra(voce))) return false;
    return true;
}

bool gestoreCartella::togliOriginali(const std::string& vecchia) {
    CartelleTenute tenute;
    tenute.tieni(vecchia);
    return cancellaFileDaSpostare(vecchia);
}

bool gestoreCartella::togliCopiaSpostamento(const std::string& vecchia, const std::string& nuova,
                                            std::string& rimasta) {
    if (stesso(nuova, cartellaPredefinita())) {
        // Back home: the items the move brought in go, one by one; what the
        // folder held there before (its location file, what a move away set
        // aside) stays. No item stood there when the move began.
        std::vector<std::string> voci;
        std::string illeggibile;
        bool ok = vociEffettive(vecchia, voci, illeggibile);
        for (const std::string& voce : voci) {
            const std::string percorso = nuova + "/" + senzaBarra(voce);
            if (!os::esisteNome(percorso)) continue;
            const bool tolta = eVoceCartella(voce) ? gestoreFile->cancellaCartella(percorso, true)
                                                   : gestoreFile->eliminaFile(percorso, true, true);
            if (!tolta && ok) rimasta = percorso;
            ok = tolta && ok;
        }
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
    const bool leggibile = lettura == os::FilePiccolo::letto && os::righeStampabili(testo, righe) &&
                           righe.size() == 2 && !righe[0].empty() && righe[0][0] == '/' && !righe[1].empty() &&
                           righe[1][0] == '/';
    // Held from before the first original goes until the journal is closed.
    std::unique_ptr<os::BloccoFile> bloccoVecchio;
    if (leggibile && stesso(percorsoCartella, righe[1]))
        finisciSpostamento(righe[0], righe[1], bloccoVecchio);
    else if (leggibile && stesso(percorsoCartella, righe[0]))
        annullaSpostamento(righe[0], righe[1]);
    else {
        // Not the program's journal, or of a move that is neither where
        // the folder is now nor where it was: nothing of it is done.
        rifiutaDiarioSpostamento();
        return;
    }
    gestoreFile->eliminaFile(diario, true, true);
    gestoreFile->errori.clear();
    // Only now does the old place's lock go, with bloccoVecchio.
}

void gestoreCartella::finisciSpostamento(const std::string& vecchia, const std::string& nuova,
                                         std::unique_ptr<os::BloccoFile>& bloccoVecchio) {
    if (eIncompleta(nuova)) togliMarca(nuova);
    // The move's line in the folder's journal of operations, unless the
    // move wrote it before it was cut.
    const std::vector<std::string> righe = leggiLogBackup();
    const std::string riga = "eseguito Modifica Percorso su percorso \"" + nuova + "\"";
    if (righe.empty() || righe.back().size() < riga.size() ||
        righe.back().compare(righe.back().size() - riga.size(), riga.size(), riga) != 0)
        registraOperazione("Modifica Percorso", cartellaDi(nuova));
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
    if (tolti) tolti = togliOriginali(vecchia);
    segnala(traduci(tolti ? "SPOSTAMENTO_INTERROTTO_CONCLUSO" : "SPOSTAMENTO_INTERROTTO_RESTI") + "\n" + nuova +
                "\n" + vecchia,
            traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

void gestoreCartella::annullaSpostamento(const std::string& vecchia, const std::string& nuova) {
    segnala(traduci("SPOSTAMENTO_INTERROTTO_ANNULLATO") + "\n" + vecchia, traduci("ATTENZIONE"),
            gestoreMessaggi::AVVISO);
    std::string rimasta;
    if (!togliCopiaSpostamento(vecchia, nuova, rimasta)) rifiuta("COPIA_PARZIALE_RIMASTA", rimasta);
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
