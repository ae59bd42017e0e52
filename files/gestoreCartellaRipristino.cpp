// A restore of the folders from a backup, and what the start does about a
// restore that was cut.
//
// A restore builds each folder's items from the backup in a work folder of
// its own inside that folder (cartellaRipristino: "nuovi"), beside the data,
// carrying into them what the data hold and the backup does not (a restore
// merges the backup into the data and deletes nothing of them). Then, under
// the restore's journal, each item the backup holds takes its place by one
// rename, the current one set aside whole ("vecchi") by another: the
// journal records those renames, not a copy of each file, and puts them
// back if the restore fails or is cut. Once the journal is closed what was
// set aside is removed, as steps of the restore the user sees. A marker in
// the data folder (statoRipristino) says that the work folders are this
// data folder's, and whether the restore stood: it says so under the
// journal, so that it stands or falls with the restore. The next start,
// once the journal is put right, removes them and says so; one whose undo
// cannot finish leaves saves blocked until a start puts it right.

#include "files/gestoreCartella.h"

#include "core/AvvisiDaMostrare.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <algorithm>

using namespace gestoreCartellaInterno;

namespace {

const char* const sottoNuovi = "nuovi";
const char* const sottoVecchi = "vecchi";
// What the marker says: the work folders are being built (or the restore
// is under way), or the restore stood and only their removal is left, or it
// stood and the user was told what of them could not go.
const char* const statoInCorso = "in corso\r\n";
const char* const statoConcluso = "concluso\r\n";
const char* const statoRimasto = "rimasto\r\n";
// The notes of what a restore did (classTotale::avvisi): it stood, written
// under its journal, so that it stands or falls with it; a start undid it.
const char* const notaRipristino = "ripristino";
const char* const notaRipristinoAnnullato = "ripristinoAnnullato";

// The marker's text; "" when there is none, or it is not a small plain file
// (which is then not trusted to say anything).
std::string statoLetto(const std::string& marca) {
    std::string testo;
    if (os::leggiFilePiccolo(marca, testo, 64) != os::FilePiccolo::letto) return "";
    return testo;
}

}  // namespace

std::string gestoreCartella::lavoroRipristino() const { return percorsoCartella + "/" + cartellaRipristino; }

std::string gestoreCartella::statoRipristino(classTotale* totale) { return totale->percorsoDati + "/.ripristinoLavori"; }

bool gestoreCartella::importaDati(const std::string& sorgente) { return ripristina({this}, sorgente); }

bool gestoreCartella::importaTutti(classTotale* totale, const std::string& sorgente) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    return ripristina(gestori, sorgente);
}

bool gestoreCartella::ripristina(const std::vector<gestoreCartella*>& gestori, const std::string& sorgente) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    classTotale* totale = capo->totale;
    os::Fase fase(capo->traduci("FASE_RIPRISTINO"));
    const CopieContate contate(gestori, fase);
    CartelleTenute tenute;
    tenute.tieni(sorgente);
    for (gestoreCartella* g : gestori) tenute.tieni(g->percorsoCartella);
    // A backup missing one of the folders, or one that never finished,
    // would leave a mix of restored and current data; so would an item that
    // cannot be copied. All is checked before anything is copied. The steps
    // are the files copied in and the files of the data set aside, which go
    // at the end.
    long passi = 0;
    for (gestoreCartella* g : gestori)
        if (!g->verificaRipristino(sorgente, passi)) return false;
    // A restore that could not be put back waits for the next start.
    if (os::esisteNome(diarioRipristino(totale))) {
        capo->rifiuta("RIPRISTINO_NON_ANNULLATO", diarioRipristino(totale));
        return false;
    }
    if (!sistemaLavoriRipristino(totale, true)) return false;
    fase.impostaTotale(passi);
    // From here the files on disk may differ from what the program holds in
    // memory: a later save would write the old data back over them. The
    // notice a refused save shows follows what the restore came to.
    totale->bloccaSalvataggi(capo->traduci("SALVATAGGI_BLOCCATI_RIPRISTINO"));

    const std::string marca = statoRipristino(totale);
    bool ok = os::scriviFile(marca, statoInCorso);
    if (!ok) capo->gestoreFile->registraFallimento("impossibile scrivere il file " + marca, os::ultimoErrore());
    for (gestoreCartella* g : gestori) ok = ok && g->preparaRipristino(sorgente + "/" + g->nome);
    // Nothing of the data was touched yet: a failure drops what was built.
    ok = ok && tenute.alPosto();
    if (!ok) {
        for (gestoreCartella* g : gestori) g->segnalaErrori();
        togliLavoriRipristino(gestori, nullptr);
        capo->segnala(capo->traduci("RIPRISTINO_ANNULLATO"), capo->traduci(titoloMessaggi), gestoreMessaggi::AVVISO);
        totale->bloccaSalvataggi(capo->traduci("SALVATAGGI_BLOCCATI_RIPRISTINO_ANNULLATO"));
        return false;
    }
    {
        os::ModificaCongiunta ripristino(diarioRipristino(totale));
        for (gestoreCartella* g : gestori) ok = ok && g->scambiaRipristino();
        if (ok)
            for (gestoreCartella* g : gestori) g->registraOperazione("Restore", sorgente);
        // Under the journal: the marker says the restore stood only once it
        // does, and a restore put back finds it as it was.
        if (ok && !os::scriviFile(marca, statoConcluso)) {
            capo->gestoreFile->registraFallimento("impossibile scrivere il file " + marca, os::ultimoErrore());
            ok = false;
        }
        // So does the note that the data are the backup's, which the next
        // start tells while the user has not seen the restore's success.
        if (ok && !totale->avvisi.annotaMessaggio(notaRipristino, gestoreMessaggi::AVVISO,
                                                  capo->traduci(titoloMessaggi),
                                                  capo->traduci("RIPRISTINO_INTERROTTO_COMPLETO"))) {
            capo->gestoreFile->registraFallimento("impossibile scrivere il file " + totale->avvisi.cartella() + "/" +
                                                      AvvisiDaMostrare::prefissoMessaggi + notaRipristino,
                                                  os::ultimoErrore());
            ok = false;
        }
        if (!ok)
            for (gestoreCartella* g : gestori) g->segnalaErrori();
        if (!capo->concludiRipristino(ripristino, ok)) {
            // Put back: what was built goes too. Otherwise the next start
            // puts the journal back first.
            if (!os::esisteNome(diarioRipristino(totale))) togliLavoriRipristino(gestori, nullptr);
            return false;
        }
    }
    // The restore stands: what it set aside goes, as its last steps. What
    // cannot go is named, and the marker says the user was told, so that
    // the next start removes it without telling of a restore cut short.
    if (!togliLavoriRipristino(gestori, &fase) && os::esisteNome(marca)) os::scriviFile(marca, statoRimasto);
    for (gestoreCartella* g : gestori) g->gestoreFile->errori.clear();
    // Once the user has seen it, the note goes.
    if (totale->gestoreMessaggi != nullptr)
        totale->gestoreMessaggi->aggiungiMessaggio(capo->traduci("RESTORE_SUCCESSO"), capo->traduci("CF_INFO"),
                                                   gestoreMessaggi::INFORMAZIONE,
                                                   {AvvisiDaMostrare::prefissoMessaggi + std::string(notaRipristino)});
    return true;
}

bool gestoreCartella::verificaRipristino(const std::string& sorgente, long& passi) {
    gestoreFile->errori.clear();
    vociRipristino.clear();
    const std::string origine = sorgente + "/" + nome;
    if (!gestoreFile->eCartella(origine)) {
        segnala(traduci("Impossibile importare i dati:") + "\n" + traduci("la cartella") + " " + origine +
                    traduci(" non esiste!"),
                traduci(titoloMessaggi), gestoreMessaggi::ERRORE);
        return false;
    }
    if (eIncompleta(sorgente)) {
        rifiuta("BACKUP_INCOMPLETO", sorgente);
        return false;
    }
    if (!gestoreFile->eCartella(percorsoCartella)) {
        rifiuta("CARTELLA_DATI_MANCANTE", percorsoCartella);
        return false;
    }
    if (!verificaVoci(origine, lavoroRipristino() + "/" + sottoNuovi, &passi)) return false;
    // The items the backup holds: each takes the place of the current one,
    // whose files are removed at the end.
    vociPerNome(origine, vociRipristino);
    // A folder is set aside whole and removed at the end; a file the
    // journal keeps by a second name.
    for (const std::string& relativo : vociRipristino)
        if (os::eCartella(origine + "/" + relativo)) passi += contaVoci(percorsoCartella + "/" + relativo);
    return true;
}

void gestoreCartella::vociPerNome(const std::string& origine, std::vector<std::string>& uscita) {
    std::vector<std::string> voci;
    std::string illeggibile;
    vociEffettive(origine, voci, illeggibile);
    const std::vector<std::string> riservati = totale->fileDiLavoro();
    for (const std::string& voce : voci) {
        const bool cartella = eVoceCartella(voce);
        const std::string relativo = cartella ? voce.substr(0, voce.size() - 1) : voce;
        if (cartella ? !gestoreFile->eCartella(origine + "/" + relativo) : !gestoreFile->eFile(origine + "/" + relativo))
            continue;
        aggiungiVocePerNome(origine, relativo, riservati, uscita);
    }
}

void gestoreCartella::aggiungiVocePerNome(const std::string& origine, const std::string& relativo,
                                          const std::vector<std::string>& riservati,
                                          std::vector<std::string>& uscita) {
    const std::string posto = percorsoCartella + "/" + relativo + "/";
    const bool conRiservati = std::any_of(riservati.begin(), riservati.end(), [&](const std::string& r) {
        return r.compare(0, posto.size(), posto) == 0;
    });
    std::vector<os::VoceCartella> voci;
    if (!conRiservati || !os::eCartella(origine + "/" + relativo) ||
        os::elencaCartella(origine + "/" + relativo, voci) != os::ERRORE_NESSUNO) {
        uscita.push_back(relativo);
        return;
    }
    // Renaming it would move a work file of the program (the save journal's
    // place in the archive), which no journal may: its entries take their
    // places one by one, and those of the data the backup lacks stay.
    for (const os::VoceCartella& v : voci)
        if (v.nome.empty() || v.nome[0] != '.' || !eFileDiLavoro(v.nome))
            aggiungiVocePerNome(origine, relativo + "/" + v.nome, riservati, uscita);
}

long gestoreCartella::contaVoci(const std::string& percorso) {
    if (!os::esisteNome(percorso)) return 0;
    if (os::eCollegamento(percorso) || !os::eCartella(percorso)) return 1;
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(percorso, voci);
    long n = 0;
    for (const os::VoceCartella& v : voci)
        n += v.cartella && !v.collegamento ? contaVoci(percorso + "/" + v.nome) : 1;
    return n;
}

bool gestoreCartella::preparaRipristino(const std::string& origine) {
    const std::string nuovi = lavoroRipristino() + "/" + sottoNuovi;
    // Many files, none of them needed on disk one by one: the flush of their
    // tree at the end takes them all, before any of it takes the place of
    // the data.
    return gestoreFile->sincronizzaInsiemeAlbero(nuovi, true, [&] {
        if (!gestoreFile->creaCartella(lavoroRipristino(), true) || !gestoreFile->creaCartella(nuovi, true))
            return false;
        if (!copiaFileDaSpostare(origine, nuovi, false, true)) return false;
        for (const std::string& relativo : vociRipristino) {
            const std::string corrente = percorsoCartella + "/" + relativo;
            if (!os::esisteNome(corrente)) continue;
            const bool cartella = os::eCartella(corrente) && !os::eCollegamento(corrente);
            // A folder of the backup never takes the place of a file of the
            // data, nor the other way round: nothing of the data goes.
            if (cartella != os::eCartella(nuovi + "/" + relativo)) {
                gestoreFile->errori.push_back("impossibile ripristinare " + corrente + ": nel backup " +
                                              (cartella ? "non \xE8 una cartella" : "\xE8 una cartella"));
                return false;
            }
            if (cartella && !portaVecchi(corrente, nuovi + "/" + relativo)) return false;
        }
        return true;
    });
}

bool gestoreCartella::portaVecchi(const std::string& vecchia, const std::string& nuova) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    const int codice = os::elencaCartella(vecchia, voci, os::QualiVoci::tutte, &aperta);
    if (codice != os::ERRORE_NESSUNO || !aperta) {
        gestoreFile->registraFallimento("impossibile elencare la cartella " + vecchia, codice);
        return false;
    }
    for (const os::VoceCartella& v : voci) {
        const std::string da = vecchia + "/" + v.nome;
        const std::string a = nuova + "/" + v.nome;
        const bool cartella = v.cartella && !v.collegamento;
        bool ok = true;
        if (!os::esisteNome(a)) {
            if (cartella)
                ok = gestoreFile->creaCartella(a, false) && portaVecchi(da, a);
            else if (!os::secondoNome(da, a))
                // Where a file cannot have a second name, its bytes are copied.
                ok = os::ultimoErrore() == os::ERRORE_NON_SUPPORTATO && !v.collegamento && !v.speciale &&
                     os::copiaFile(da, a, true);
        } else if (cartella) {
            ok = os::eCartella(a) && !os::eCollegamento(a) && portaVecchi(da, a);
        } else {
            // The backup's file stands where both hold one.
            ok = !v.collegamento && !v.speciale && os::eFileOrdinario(a);
        }
        if (ok) continue;
        if (gestoreFile->errori.empty())
            gestoreFile->registraFallimento("impossibile ripristinare " + a + " accanto a " + da, os::ultimoErrore());
        return false;
    }
    return true;
}

bool gestoreCartella::scambiaRipristino() {
    const std::string nuovi = lavoroRipristino() + "/" + sottoNuovi;
    const std::string vecchi = lavoroRipristino() + "/" + sottoVecchi;
    if (!gestoreFile->creaCartella(vecchi, true)) return false;
    for (const std::string& relativo : vociRipristino) {
        // The folders an item lies in, where they are missing.
        for (std::size_t barra = relativo.find('/'); barra != std::string::npos; barra = relativo.find('/', barra + 1))
            for (const std::string& base : {vecchi, percorsoCartella}) {
                const std::string cartella = base + "/" + relativo.substr(0, barra);
                if (!os::esisteNome(cartella) && !gestoreFile->creaCartella(cartella, true)) return false;
            }
        const std::string posto = percorsoCartella + "/" + relativo;
        const std::string nuovo = nuovi + "/" + relativo;
        os::lavoroInCorso();
        if (os::eCartella(nuovo)) {
            if (os::esisteNome(posto) && !gestoreFile->rinomina(posto, vecchi + "/" + relativo, true)) return false;
            if (!gestoreFile->rinomina(nuovo, posto, true)) return false;
        } else if (!os::rinomina(nuovo, posto, true)) {
            // The file it replaces stays in the journal, by a second name.
            gestoreFile->registraFallimento("impossibile rinominare " + nuovo + " in " + posto, os::ultimoErrore());
            return false;
        }
    }
    return true;
}

bool gestoreCartella::togliLavoriRipristino(const std::vector<gestoreCartella*>& gestori, os::Fase* fase) {
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    const std::string marca = statoRipristino(capo->totale);
    bool ok = true;
    for (gestoreCartella* g : gestori) {
        const std::string lavoro = g->lavoroRipristino();
        // On disk gone before the marker goes: after a power cut it never
        // lies about work folders that are back.
        const bool sulDisco = suDisco(*g->gestoreFile, lavoro, [&] {
            // What could not go at once is tried again (a file held a moment).
            for (int prova = 0; prova < 2 && os::esisteNome(lavoro); ++prova)
                if (g->rimuoviTutto(lavoro, fase)) g->gestoreFile->errori.clear();
            return !os::esisteNome(lavoro);
        });
        if (sulDisco) continue;
        ok = false;
        if (os::esisteNome(lavoro)) g->rifiuta("LAVORO_RIPRISTINO_RIMASTO", lavoro);
        g->segnalaErrori();
    }
    // The marker stays while anything it vouches for does, and its removal
    // is on disk before the restore says it is done.
    if (!ok) return false;
    return suDisco(*capo->gestoreFile, marca, [&] {
        for (int prova = 0; prova < 2 && os::esisteNome(marca); ++prova)
            if (!capo->gestoreFile->eliminaFile(marca, true, false)) capo->gestoreFile->errori.clear();
        return !os::esisteNome(marca);
    });
}

bool gestoreCartella::sistemaLavoriRipristino(classTotale* totale, bool perUnRipristino) {
    std::vector<gestoreCartella*> gestori;
    for (gestoreCartella* g : gestoriInOrdine(totale))
        if (g) gestori.push_back(g);
    if (gestori.empty()) return true;
    gestoreCartella* capo = gestori.front();
    const std::string stato = statoLetto(statoRipristino(totale));
    bool presenti = os::esisteNome(statoRipristino(totale));
    for (gestoreCartella* g : gestori) {
        if (!os::esisteNome(g->lavoroRipristino())) continue;
        presenti = true;
        // Another data folder's, or one this one cannot vouch for: it may
        // hold the data a restore set aside, and is not this one's to drop.
        if (stato.empty()) {
            if (perUnRipristino) g->rifiuta("RIPRISTINO_ALTRUI_DA_CONTROLLARE", g->lavoroRipristino());
            return false;
        }
        // What a restore that never stood set aside, with no journal left
        // to put it back (one set aside as stale or refused, or lost): it
        // holds the data as they were before that restore, for the user.
        if (stato == statoInCorso && os::esisteNome(g->lavoroRipristino() + "/" + sottoVecchi)) {
            if (perUnRipristino) g->rifiuta("LAVORO_RIPRISTINO_DA_CONTROLLARE", g->lavoroRipristino());
            return false;
        }
    }
    if (!presenti) return true;
    const bool tolti = togliLavoriRipristino(gestori, nullptr);
    if (!tolti && perUnRipristino) capo->segnalaErrori();
    return tolti;
}

bool gestoreCartella::concludiRipristino(os::ModificaCongiunta& ripristino, bool copiati) {
    // A journal that cannot be closed would undo the restore at the next
    // start: it is no success either.
    if (copiati && ripristino.concludi()) return true;
    if (ripristino.annulla()) {
        segnala(traduci("RIPRISTINO_ANNULLATO"), traduci(titoloMessaggi), gestoreMessaggi::AVVISO);
        totale->bloccaSalvataggi(traduci("SALVATAGGI_BLOCCATI_RIPRISTINO_ANNULLATO"));
    } else {
        // The data are a mix until a start puts the journal back.
        rifiuta("RIPRISTINO_NON_ANNULLATO", diarioRipristino(totale));
        totale->bloccaSalvataggi(traduci("SALVATAGGI_BLOCCATI_NON_ANNULLATO"));
    }
    return false;
}

std::string gestoreCartella::diarioRipristino(classTotale* totale) {
    return totale->percorsoDati + "/.ripristinoInCorso";
}

bool gestoreCartella::sistemaRipristinoInterrotto(classTotale* totale) {
    const std::string diario = diarioRipristino(totale);
    using Trovato = os::ModificaCongiunta::Trovato;
    os::ModificaCongiunta::Ripristino esito;
    // A restore put back is noted before the put-back stands.
    const auto annullato = [totale](const os::ModificaCongiunta::Ripristino&) {
        return totale->avvisi.annotaMessaggio(notaRipristinoAnnullato, gestoreMessaggi::AVVISO,
                                              listaRecord::traduci(totale, titoloMessaggi),
                                              listaRecord::traduci(totale, "RIPRISTINO_INTERROTTO_ANNULLATO"));
    };
    const bool sistemato = os::ModificaCongiunta::ripristina(diario, &esito, cartelleUsateDaAltri(totale), annullato);
    const Trovato trovato = esito.trovato;
    // Set aside with nothing touched: what the restore set aside stays for
    // the user (sistemaLavoriRipristino keeps it from now on), and is named.
    if (trovato == Trovato::superato) {
        std::string testo = listaRecord::testoDiarioSuperato(totale, "RIPRISTINO_INTERROTTO_SUPERATO", diario, esito);
        std::string lavori;
        for (const gestoreCartella* g : gestoriInOrdine(totale))
            if (g != nullptr && os::esisteNome(g->lavoroRipristino())) lavori += "\n" + g->lavoroRipristino();
        if (!lavori.empty()) testo += "\n" + listaRecord::traduci(totale, "LAVORO_RIPRISTINO_CONSERVATO") + lavori;
        listaRecord::accodaMessaggio(totale, testo, titoloMessaggi, gestoreMessaggi::ERRORE);
        return true;
    }
    // A journal refused was told by the guard of the folders; what the
    // restore set aside stays with it.
    if (trovato == Trovato::rifiutato) return true;
    // Not put back (a full disk): it stays for the next start, and the data
    // are a mix until then. The caller blocks every save.
    if (!sistemato) {
        listaRecord::accodaMessaggio(totale, listaRecord::traduci(totale, "RIPRISTINO_NON_ANNULLATO") + "\n" + diario,
                                     titoloMessaggi, gestoreMessaggi::ERRORE);
        return false;
    }
    // A journal closed as put back, whose files a kill kept from going (a
    // restore undone while the program ran, whose message never showed):
    // told as one the start undid.
    if (trovato == Trovato::annullate) annullato(esito);
    // Once the journal is put right, the work folders the restore left go;
    // their marker, written under the journal, tells whether the restore
    // stood, and is the note's until the note is on disk. The user is told
    // from the notes (classTotale::sistemaOperazioniInterrotte).
    const bool annotato = statoLetto(statoRipristino(totale)) != statoConcluso ||
                          totale->avvisi.annotaMessaggio(notaRipristino, gestoreMessaggi::AVVISO,
                                                         listaRecord::traduci(totale, titoloMessaggi),
                                                         listaRecord::traduci(totale, "RIPRISTINO_INTERROTTO_COMPLETO"));
    if (annotato) sistemaLavoriRipristino(totale, false);
    if (totale->gestoreMessaggi != nullptr) totale->avvisi.accodaMessaggi(*totale->gestoreMessaggi);
    return true;
}

bool gestoreCartella::backupCompleto(classTotale* totale, const std::string& sorgente) {
    for (const gestoreCartella* g : gestoriInOrdine(totale))
        if (!g || !os::eCartella(sorgente + "/" + g->nome)) return false;
    return !eIncompleta(sorgente);
}
