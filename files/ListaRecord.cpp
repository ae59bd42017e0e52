/*
 * Gives the record lists their shared steps for archive files: loading and saving through the XML
 * service, undoing or closing a save that spans several files, and queueing translated messages. A
 * joint save ends either in concludiSalvataggio or, after a failed write, in annullaSalvataggio;
 * what an interrupted run left is handled by sistemaSalvataggioInterrotto at start-up. Nothing is
 * remembered here between calls: the state that carries over is the journal folder on disk and the
 * block on saves held by the core object. That block also silences segnalaNonScritti, so undoing
 * comes before reporting the error.
 */
#include "files/ListaRecord.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"

#include <algorithm>

namespace listaRecord {

XMLNode caricaArchivio(classTotale* totale, const std::string& nome, const std::string& radice) {
    // An empty node has no children, so a list loading without the service simply finds no
    // records.
    if (totale == nullptr || totale->gestoreXML == nullptr) return XMLNode();
    return totale->gestoreXML->caricaXML(true, nome, radice);
}

bool salvaArchivio(classTotale* totale, const std::string& nome, XMLNode radice) {
    // Answering false makes the caller count the file as not written, so a save without the
    // service cannot pass for a success.
    if (totale == nullptr || totale->gestoreXML == nullptr) return false;
    return totale->gestoreXML->salvaXML(true, nome, radice);
}

const char* const nomeDiario = ".salvataggioInCorso";

std::string cartellaDiario(classTotale* totale) {
    if (totale == nullptr || totale->gestoreXML == nullptr) return std::string();
    // The same path serves the save that writes the journal, the check for a waiting one and the
    // put-back at start-up, so the three must keep taking it from here.
    return totale->gestoreXML->percorsoCompleto(true, nomeDiario);
}

const char* const chiaveAllegatiNonArchiviati = "ALLEGATI_NON_ARCHIVIATI";

const char* const notaSalvataggiNonTenuti = "salvataggio.nonTenuto";

namespace {

// The names a journal gave, one a line; a long list ends with how many more.
std::string righeNomi(classTotale* totale, const std::vector<std::string>& nomi) {
    // Keeps the message box readable: 23 names give 20 lines and then a last one ending in 3,
    // while exactly 20 names give no such line. Each line starts with its own line feed, so an
    // empty list adds nothing to the text before it.
    const std::size_t mostrati = 20;
    std::string testo;
    for (std::size_t i = 0; i < nomi.size() && i < mostrati; ++i) testo += "\n" + nomi[i];
    if (nomi.size() > mostrati)
        testo += "\n... " + traduci(totale, "E_ALTRI") + " " + std::to_string(nomi.size() - mostrati);
    return testo;
}

}  // namespace

void annullaSalvataggio(classTotale* totale, os::ModificaCongiunta& insieme) {
    std::vector<std::string> dietroCollegamenti;
    // A complete undo says nothing here; the caller still reports the failed save itself.
    if (insieme.annulla(&dietroCollegamenti)) return;
    // Names collected here mean the undo left those files out, so they are listed one by one;
    // otherwise the message can only point to the journal.
    if (!dietroCollegamenti.empty()) {
        accodaMessaggio(totale,
                        traduci(totale, "SALVATAGGIO_ANNULLATO_TRANNE_COLLEGAMENTI") +
                            righeNomi(totale, dietroCollegamenti) + "\n" +
                            traduci(totale, "SALVATAGGIO_ANNULLATO_TRANNE_REGISTRO") + "\n" + cartellaDiario(totale),
                        "Errore", gestoreMessaggi::ERRORE);
    } else {
        accodaMessaggio(totale, traduci(totale, "SALVATAGGIO_NON_ANNULLATO") + "\n" + cartellaDiario(totale),
                        "Errore", gestoreMessaggi::ERRORE);
    }
    // Done after either message, and it looks at the disk instead of at the result above: saves
    // are blocked only if the journal folder is really still there.
    bloccaSeDiarioInAttesa(totale);
}

void bloccaSeDiarioInAttesa(classTotale* totale) {
    const std::string diario = cartellaDiario(totale);
    // An empty path means there is no XML service, hence no journal to wait for.
    if (totale == nullptr || diario.empty() || !os::esisteNome(diario)) return;
    totale->bloccaSalvataggi(traduci(totale, "SALVATAGGI_BLOCCATI_NON_ANNULLATO"));
}

bool concludiSalvataggio(classTotale* totale, os::ModificaCongiunta& insieme, const std::string& chiaveOk,
                         const std::string& chiaveErrore) {
    std::string rimasto;
    if (!insieme.concludi(&rimasto)) {
        // Undo first, report second: if the undo leaves the journal behind, saves become blocked
        // and the next call stays silent, since the messages of the undo and of the block already
        // tell the user.
        annullaSalvataggio(totale, insieme);
        segnalaNonScritti(totale, chiaveErrore, {cartellaDiario(totale)});
        return false;
    }
    // With no failed files esitoSalvataggio always takes its success branch, so the second
    // chiaveOk only fills the error parameter and is never shown.
    if (rimasto.empty()) return chiaveOk.empty() || esitoSalvataggio(totale, {}, chiaveOk, chiaveOk);
    // One message: the save stands, and only the journal's folder is left.
    const std::string esito = chiaveOk.empty() ? std::string() : traduci(totale, chiaveOk) + "\n";
    accodaMessaggio(totale, esito + traduci(totale, "DIARIO_RIMASTO") + "\n" + rimasto, "Attenzione",
                    gestoreMessaggi::AVVISO);
    return true;
}


std::string testoDiarioSuperato(classTotale* totale, const std::string& chiave, const std::string& diario,
                                const os::ModificaCongiunta::Ripristino& esito) {
    // Overtaken by another data folder's use of a folder it names: the text
    // of the operation's key of that name, "..._ALTRA_CARTELLA_DATI".
    const bool altrui = !esito.cartelleAltrui.empty();
    // For example "SALVATAGGIO_INTERROTTO_SUPERATO" becomes
    // "SALVATAGGIO_INTERROTTO_ALTRA_CARTELLA_DATI". A key without this ending is used unchanged.
    // The length test must stay ahead of compare, whose start position would otherwise wrap round
    // for a shorter key.
    const std::string coda = "_SUPERATO";
    std::string chiaveDetta = chiave;
    if (altrui && chiave.size() > coda.size() && chiave.compare(chiave.size() - coda.size(), coda.size(), coda) == 0)
        chiaveDetta = chiave.substr(0, chiave.size() - coda.size()) + "_ALTRA_CARTELLA_DATI";
    // A restore's journal also names what it built in its hidden work
    // folders: the user is shown the data it would have changed.
    std::vector<std::string> cambiati;
    const std::string lavoro = std::string("/") + gestoreCartella::cartellaRipristino;
    for (const std::string& nome : esito.cambiati) {
        const std::size_t dove = nome.find(lavoro);
        // The match must end the name or be followed by '/', so a folder whose name merely begins
        // with the same text is still shown to the user.
        const bool diLavoro = dove != std::string::npos &&
                              (dove + lavoro.size() == nome.size() || nome[dove + lavoro.size()] == '/');
        if (!diLavoro) cambiati.push_back(nome);
    }
    std::string testo = traduci(totale, chiaveDetta) + righeNomi(totale, cambiati);
    if (altrui && totale != nullptr) {
        testo += "\n" + traduci(totale, "CARTELLE_USATE_DA_ALTRE_CARTELLE_DATI");
        // Going through the managers, not through cartelleAltrui, gives the lines the managers'
        // own order and lets each one describe its use; a name that no manager bears adds no line.
        for (const gestoreCartella* g : gestoreCartella::gestoriInOrdine(totale))
            if (g != nullptr && std::find(esito.cartelleAltrui.begin(), esito.cartelleAltrui.end(), g->nome) !=
                                    esito.cartelleAltrui.end())
                testo += "\n" + g->descrizioneUsoAltrui();
    }
    // messoDaParte is empty when the journal could not be set aside, and then the path shown is
    // the one where it still stands.
    return testo + "\n" +
           (esito.messoDaParte.empty() ? traduci(totale, "REGISTRO_NON_MESSO_DA_PARTE") + "\n" + diario
                                       : traduci(totale, "REGISTRO_MESSO_DA_PARTE") + "\n" + esito.messoDaParte);
}

bool sistemaSalvataggioInterrotto(classTotale* totale) {
    if (totale != nullptr) {
        // What writes killed half-way left, as the program recorded it: in
        // the data folder's record, and marked on the files themselves.
        os::sistemaTemporaneiRegistrati(gestoreCartella::cartelleUsateDaAltri(totale));
        for (const os::CartellaPropria& c : totale->cartelleProprie()) os::togliTemporaneiLasciati(c.percorso);
        if (totale->gestoreXML != nullptr)
            os::togliTemporaneiLasciati(senzaBarraFinale(totale->gestoreXML->getCartellaArchivio()));
    }
    const std::string diario = cartellaDiario(totale);
    os::ModificaCongiunta::Ripristino esito;
    const std::vector<std::string> altrui =
        totale != nullptr ? gestoreCartella::cartelleUsateDaAltri(totale) : std::vector<std::string>();
    // Told with the jobs' own saves put back, once the job list has found
    // them: one message names each record by what the user knows. What it
    // will name is noted on disk before the put-back stands.
    const auto annota = [totale](const os::ModificaCongiunta::Ripristino& rimesso) {
        // The answer tells ripristina whether the note was written. Without a core object there is
        // nowhere to note anything, and true lets the put-back go on.
        return totale == nullptr || totale->avvisi.aggiungi(notaSalvataggiNonTenuti, rimesso.nomi);
    };
    // A stale journal also ends in true: the user is told, but the caller has no reason to block
    // saves.
    if (os::ModificaCongiunta::ripristina(diario, &esito, altrui, annota)) {
        if (esito.trovato == os::ModificaCongiunta::Trovato::superato)
            accodaMessaggio(totale, testoDiarioSuperato(totale, "SALVATAGGIO_INTERROTTO_SUPERATO", diario, esito),
                            "Errore", gestoreMessaggi::ERRORE);
        return true;
    }
    // Not put back whole (a full disk): the journal waits where it is for a
    // start that can finish it, and the caller blocks every save meanwhile.
    accodaMessaggio(totale,
                    traduci(totale, "SALVATAGGIO_INTERROTTO") + righeNomi(totale, esito.nomi) + "\n" +
                        traduci(totale, "SALVATAGGIO_INTERROTTO_RIMASTO") + "\n" + diario,
                    "Errore", gestoreMessaggi::ERRORE);
    return false;
}

std::string traduci(classTotale* totale, const std::string& chiave) {
    // Falling back to the key keeps a message recognisable when no language service exists.
    if (totale == nullptr || totale->gestoreLingua == nullptr) return chiave;
    return totale->gestoreLingua->traduci(chiave);
}

void accodaMessaggio(classTotale* totale, const std::string& testo, const std::string& chiaveTitolo,
                     int tipo) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    // Only the title is translated here; testo must arrive already translated, because callers
    // join it with names and paths.
    totale->gestoreMessaggi->aggiungiMessaggio(testo, traduci(totale, chiaveTitolo), tipo);
}

bool salvataggiBloccati(const classTotale* totale) {
    if (totale == nullptr) return false;
    // Either the core object or the XML service can hold the block, so both are asked.
    return totale->salvataggiBloccati() || (totale->gestoreXML != nullptr && totale->gestoreXML->salvataggiBloccati());
}

bool salvataggioRifiutatoDalBlocco(classTotale* totale) {
    // This test must come first: the call below passes an empty name and an empty node, and is
    // meant only to be refused.
    if (!salvataggiBloccati(totale)) return false;
    // The XML service refuses every write now, and queues its notice once.
    if (totale->gestoreXML != nullptr) totale->gestoreXML->salvaXML(false, std::string(), XMLNode());
    return true;
}

void segnalaNonScritti(classTotale* totale, const std::string& chiaveErrore,
                       const std::vector<std::string>& nonScritti) {
    if (salvataggiBloccati(totale)) return;
    // The entries are not always archive files: concludiSalvataggio passes the journal's path and
    // a list's save may pass attachment paths, and they all go through nonScritto.
    std::string testo = traduci(totale, chiaveErrore);
    // A file a save could not write comes with the reason, in words.
    for (const std::string& nome : nonScritti)
        testo += "\n" + (totale != nullptr && totale->gestoreXML != nullptr ? totale->gestoreXML->nonScritto(nome) : nome);
    accodaMessaggio(totale, testo, "Errore", gestoreMessaggi::ERRORE);
}

bool esitoSalvataggio(classTotale* totale, const std::vector<std::string>& nonScritti,
                      const std::string& chiaveOk, const std::string& chiaveErrore) {
    if (nonScritti.empty()) {
        accodaMessaggio(totale, traduci(totale, chiaveOk), "OK", gestoreMessaggi::INFORMAZIONE);
        return true;
    }
    segnalaNonScritti(totale, chiaveErrore, nonScritti);
    return false;
}

void segnalaNomiRifiutati(classTotale* totale, const std::string& file,
                          const std::string& record, const std::vector<std::string>& rifiutati) {
    if (rifiutati.empty()) return;
    std::string testo = traduci(totale, "NOMI_NON_VALIDI_IN_FILE") + " " + file + " (" + record + "):";
    // The quotes make an empty name, or blanks at its ends, visible in the message.
    for (const std::string& nome : rifiutati) testo += "\n'" + nome + "'";
    accodaMessaggio(totale, testo, "Attenzione", gestoreMessaggi::AVVISO);
}

void segnalaIdTroppoGrande(classTotale* totale, const ProssimoNumero& numeri) {
    std::string testo = traduci(totale, "ID_TROPPO_GRANDE");
    // The origin can be empty, since a list may add number sources without naming where they were
    // found; the message then goes straight to the number.
    if (!numeri.origineTroppoGrande().empty()) testo += " " + numeri.origineTroppoGrande();
    testo += ": '" + numeri.testoTroppoGrande() + "'";
    accodaMessaggio(totale, testo, "Errore", gestoreMessaggi::ERRORE);
}

void segnalaIdAssegnato(classTotale* totale, const std::string& file, const std::string& record,
                        const std::string& id) {
    accodaMessaggio(totale, traduci(totale, "ID_ASSENTE_NUOVO_NUMERO") + " " + file + " (" + record + "): " + id,
                    "Attenzione", gestoreMessaggi::AVVISO);
}

void leggiData(const XMLNode& elemento, const std::string& nome, std::time_t& valore) {
    // The current value is handed over as the fallback, which is how a missing child leaves the
    // date unchanged.
    valore = leggiDataDaFile(elemento, nome, valore);
}

}  // namespace listaRecord
