// The start-up sequence: the one place that creates every service, table,
// catalogue and list of the program, in the order they depend on each
// other. It sits above every area, so that the core object can hold them
// all (declared in core/classTotale.h) without core/ knowing any of them.

#include "core/classTotale.h"

#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreAggiornamenti.h"
#include "files/gestoreCartella.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "files/verificaCartelle.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "instruments/ListaStrumenti.h"
#include "jobs/ListaCommessa.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/regole15614.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaDocumenti.h"
#include "quality/ListaNC.h"
#include "suppliers/ListaFornitori.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "welding/tabelleSaldatura.h"

namespace {

// The notes on disk the start could not trust, each named with what it is:
// one the program wrote and that is damaged goes once this was shown, any
// other thing there stays, and is named at each start.
void segnalaAvvisiNonLetti(classTotale* t, const std::vector<AvvisiDaMostrare::NonLetta>& nonLette) {
    for (const AvvisiDaMostrare::NonLetta& n : nonLette) {
        const char* motivo = n.esito == os::FilePiccolo::troppoGrande   ? "FILE_PICCOLO_TROPPO_GRANDE"
                             : n.esito == os::FilePiccolo::collegamento ? "FILE_PICCOLO_COLLEGAMENTO"
                             : n.esito == os::FilePiccolo::nonOrdinario ? "FILE_PICCOLO_NON_ORDINARIO"
                             : n.esito == os::FilePiccolo::illeggibile  ? "FILE_PICCOLO_ILLEGGIBILE"
                                                                        : "FILE_PICCOLO_TESTO_NON_VALIDO";
        t->gestoreMessaggi->aggiungiMessaggio(listaRecord::traduci(t, "AVVISO_NON_LETTO") + "\n" + n.percorso + "\n" +
                                                  listaRecord::traduci(t, motivo),
                                              listaRecord::traduci(t, "ATTENZIONE"), ::gestoreMessaggi::AVVISO,
                                              n.chiave.empty() ? std::vector<std::string>()
                                                               : std::vector<std::string>{n.chiave});
    }
}

}  // namespace

bool classTotale::rifiutaAvvio(const std::string& testo) {
    gestoreMessaggi->aggiungiMessaggio(testo, listaRecord::traduci(this, "ERRORE"), ::gestoreMessaggi::ERRORE);
    avvioRifiutato = true;
    return false;
}

// The one place where the start puts right what operations cut short left
// (each operation that changes several files keeps a journal from before
// its first change that cannot be taken back): after the locks, and before
// any check that may refuse the start or anything reads the folders. A
// first start cut short has no journal of its own: the data folder is
// still marked unprepared (or holds only its lock), and the constructor has
// prepared it again before this runs (impostaPercorsi); the start marks it
// prepared only once it made every register file (concludiPreparazione).
// An undo that cannot finish (a full disk) leaves its journal for the next
// start, tells the user what to do, and blocks every save meanwhile: the
// data are a mix. False then.
//
// What the start tells of an operation it put right is a note on disk
// (core/AvvisiDaMostrare.h) written before the change it tells of stands,
// and removed once the user was shown it: the notes an earlier start left
// unshown (cut right after it put things right) are read before anything
// acts, and told with this start's own.
bool classTotale::sistemaOperazioniInterrotte() {
    segnalaAvvisiNonLetti(this, avvisi.leggi());
    bool sistemate = true;
    // Operations on whole items of the folders, which may have set aside a
    // folder the lists read: a restore.
    sistemate = gestoreCartella::sistemaRipristinoInterrotto(this) && sistemate;
    // A move: what it left at the old place goes, or the old place is told.
    gestoreCartella::sistemaSpostamentiInterrotti(this);
    // What an earlier start left to tell, where neither did.
    avvisi.accodaMessaggi(*gestoreMessaggi);
    // A save of several files (records, settings, a job with its marks)
    // within the folders, undone before anything reads them. Its journal
    // acts only where every folder the lists read is there (a file it names
    // in a folder gone would look changed, and the journal be set aside):
    // otherwise the start stops on that folder and the journal waits.
    // Putting back the files of a large job takes long: the progress window
    // shows it, before any other window of the program.
    bool cartelleRichieste = true;
    for (gestoreCartella* gestore : gestoreCartella::gestoriInOrdine(this))
        cartelleRichieste = cartelleRichieste && gestore->richiestaMancante().empty();
    if (cartelleRichieste) {
        gestoreFile = new ::gestoreFile();
        gestoreFile->impostaFileLog(percorsoDati + "/gestoreFile.log");
        gestoreXML = new ::gestoreXML(this);
        const os::Fase fase(listaRecord::traduci(this, "FASE_SALVATAGGI_INTERROTTI"));
        sistemate = listaRecord::sistemaSalvataggioInterrotto(this) && sistemate;
    }
    if (!sistemate) bloccaSalvataggi(listaRecord::traduci(this, "SALVATAGGI_BLOCCATI_NON_ANNULLATO"));
    return sistemate;
}

bool classTotale::inizializza() {
    gestoreMessaggi = new ::gestoreMessaggi();
    // The notes of what the start tells go once the user has seen them.
    avvisi.imposta(AvvisiDaMostrare::cartellaDi(percorsoDati));
    gestoreMessaggi->avvisiMostrati = [this](const std::vector<std::string>& chiavi) { avvisi.mostrate(chiavi); };

    std::string lingua = esisteImpostazione("lingua") ? getImpostazione("lingua").valore : "IT";
    gestoreLingua = new ::gestoreLingua(percorsoProgramma, percorsoDati, gestoreMessaggi, lingua);

    // A data folder the program cannot use, or could not prepare, or that
    // another program holds: the start stops here, before anything is read
    // or written, and the messages say why.
    if (nomeDatiNonUsabile)
        return rifiutaAvvio(listaRecord::traduci(this, "CARTELLA_DATI_NOME_NON_VALIDO") + "\n" + percorsoDati);
    if (preparazioneFallita) {
        rifiutaAvvio(listaRecord::traduci(this, "PREPARAZIONE_DATI_FALLITA") + "\n" + percorsoDati);
        for (const std::string& errore : erroriPreparazione)
            gestoreMessaggi->aggiungiMessaggio(errore, "", ::gestoreMessaggi::ERRORE);
        return false;
    }
    if (!os::cartellaLeggibile(percorsoDati))
        return rifiutaAvvio(listaRecord::traduci(this, "CARTELLA_DATI_NON_LEGGIBILE") + "\n" + percorsoDati);
    if (!bloccoDati && !bloccoCartelle::prendi(this, percorsoDati, bloccoDati)) {
        avvioRifiutato = true;
        return false;
    }

    versione = "1.0sp1";
    versioneEventiFormativi = "1.1";
    versioneWPS = "1.1";

    // Each manager finds its folder and takes its lock before it reads it;
    // one held by another program stops the start there, before anything
    // acts, as does a folder that is not there or cannot be read: no
    // operation cut short can be put right in it (its journal would take
    // the folder's absence for a change of its files), and it waits,
    // untouched, for the start that finds the folder.
    const auto crea = [this](gestoreCartella*& gestore, const char* nome) {
        gestore = new gestoreCartella(this, nome, false);
        if (!gestore->mancante.empty())
            return rifiutaAvvio(listaRecord::traduci(this, "CARTELLA_RICHIESTA_MANCANTE") + "\n" + gestore->mancante);
        if (!gestore->nonUsabile.empty())
            return rifiutaAvvio(listaRecord::traduci(this, "CARTELLA_NON_USABILE_AVVIO") + "\n" +
                                gestore->nonUsabile + "\n" + listaRecord::traduci(this, "FILE_POSIZIONE") + "\n" +
                                gestore->percorsoFilePercorso());
        return !gestore->inUso;
    };
    if (!crea(gestoreCartellaDati, "dati") || !crea(gestoreCartellaReportCommesse, "ReportCommesse") ||
        !crea(gestoreCartellaZuvidiVA, "ZuvidiVA") || !crea(gestoreCartellaModuli, "Moduli")) {
        avvioRifiutato = true;
        return false;
    }
    // Which data folder used each moved folder last is read before any
    // journal acts: a journal is never put back over a folder another data
    // folder used since.
    for (gestoreCartella* gestore : gestoreCartella::gestoriInOrdine(this)) gestore->leggiUltimoUso();
    // Every operation cut short is finished or undone here, before any
    // check that may refuse the start and before anything reads or writes
    // the folders.
    const bool sistemate = sistemaOperazioniInterrotte();
    // A folder the lists read, gone: the lists would load empty from it,
    // and their saves would replace the user's files when it came back.
    // Where an undo could not finish, that is the reason, already told with
    // what to do.
    for (gestoreCartella* gestore : gestoreCartella::gestoriInOrdine(this)) {
        const std::string richiesta = gestore->richiestaMancante();
        if (richiesta.empty()) continue;
        if (!sistemate) {
            avvioRifiutato = true;
            return false;
        }
        return rifiutaAvvio(listaRecord::traduci(this, "CARTELLA_RICHIESTA_MANCANTE") + "\n" + richiesta);
    }
    // All four are there: only now is anything of the installation copied in.
    for (gestoreCartella* gestore :
         {gestoreCartellaDati, gestoreCartellaReportCommesse, gestoreCartellaZuvidiVA, gestoreCartellaModuli})
        if (!gestore->aggiornaAllAvvio()) {
            avvioRifiutato = true;
            return false;
        }
    // A folder the user cannot write in: the records can be read, but every
    // save into it will fail, and the user learns it now, not at the first
    // refused save.
    std::string nonScrivibili;
    if (!os::cartellaScrivibile(percorsoDati)) nonScrivibili += "\n" + percorsoDati;
    for (gestoreCartella* gestore :
         {gestoreCartellaDati, gestoreCartellaReportCommesse, gestoreCartellaZuvidiVA, gestoreCartellaModuli})
        for (const std::string& cartella : gestore->nonScrivibili()) nonScrivibili += "\n" + cartella;
    if (!nonScrivibili.empty())
        listaRecord::accodaMessaggio(this, listaRecord::traduci(this, "CARTELLE_NON_SCRIVIBILI") + nonScrivibili,
                                     "ATTENZIONE", ::gestoreMessaggi::AVVISO);

    // A register or settings file missing from a data folder prepared
    // before is named below and not made again empty: a sync tool that has
    // not delivered it yet would otherwise receive the empty one.
    if (!datiPreparatiOra) gestoreXML->tieniMancanti(true);

    caricaImpostazioni();

    // The table of the language the settings name replaces the first one,
    // which nothing holds on to. The language already read is not read
    // again (nor its files' warnings queued twice).
    lingua = esisteImpostazione("lingua") ? getImpostazione("lingua").valore : "IT";
    if (lingua != gestoreLingua->getLingua()) {
        ::gestoreLingua* primaTabella = gestoreLingua;
        gestoreLingua = new ::gestoreLingua(percorsoProgramma, percorsoDati, gestoreMessaggi, lingua);
        delete primaTabella;
    }

    tabelleSaldatura = new ::tabelleSaldatura();
    regole15614 = new ::regole15614();
    gestoreAnagrafiche = new ::gestoreAnagrafiche(this);

    caricaModuli();

    // A year whose folder was replaced by a file would drop its jobs, NCs
    // and training events from every list without a word.
    const std::vector<std::string> anni =
        verificaCartelle::anniNonCartelle(gestoreCartellaDati->percorsoCartella + "/Archivio");
    if (!anni.empty()) {
        std::string elenco;
        for (const std::string& anno : anni) elenco += "\n" + anno;
        listaRecord::accodaMessaggio(this, listaRecord::traduci(this, "ANNI_NON_CARTELLE") + elenco, "ERRORE",
                                     ::gestoreMessaggi::ERRORE);
    }

    emergenze.clear();
    // The data lists, in this order; the employee and instrument loaders
    // append to `emergenze`.
    listaDipendenti = new ListaDipendenti(this, true);
    listaDipendenti->carica();
    listaMatBase = new ListaMatBase(this);
    listaGas = new ListaGas(this);
    listaMatApp = new ListaMatApp(this);
    // The WPS reader finds the WPQRs, fillers, employees and catalogue
    // entries a WPS names, so the WPSs come after them.
    listaWpqr = new ListaWpqr(this);
    listaWpqr->caricaXML();
    listaWPS = new ListaWPS(this);
    listaWPS->caricaXML();
    // Saving the employees or a training event changes who may weld under
    // each WPS; personnel cannot see the WPS list, so it is handed the
    // refresh here.
    listaDipendenti->aggiornaSaldatori = [this] { listaWPS->aggiornaSaldatoriQualificati(); };
    listaNC = new ListaNC(this);
    listaAzioni = new ListaAzioni(this);
    listaFornitori = new ListaFornitori(this);
    listaStrumenti = new ListaStrumenti(this);
    listaStrumenti->caricaXML();
    listaEventiFormativi = new ListaEventiFormativi(this);
    organigramma = new Organigramma(this);
    organigramma->carica();
    documentiSistema = new ListaDocumenti(this, "DocumentiSistema");
    procedure = new ListaDocumenti(this, "Procedure");
    listaCommessa = new ListaCommessa(this);
    listaCommessa->carica();
    // The non-conformities name their job; quality/ cannot see the job list,
    // so it is handed these lookups here.
    listaNC->commesse.trovaAnno = [this](const std::string& anno) {
        return listaCommessa->trovaAnno(anno);
    };
    listaNC->commesse.trovaId = [this](const std::string& id, int anno) {
        return listaCommessa->trovaId(id, anno);
    };
    listaNC->commesse.getIdCommessa = [this](int anno, int indice) {
        return listaCommessa->getIdCommessa(anno, indice);
    };

    gestoreXML->tieniMancanti(false);
    if (!gestoreXML->mancantiTenuti().empty()) {
        std::string elenco;
        for (const std::string& file : gestoreXML->mancantiTenuti()) elenco += "\n" + file;
        listaRecord::accodaMessaggio(this, listaRecord::traduci(this, "FILE_REGISTRI_MANCANTI") + elenco, "ERRORE",
                                     ::gestoreMessaggi::ERRORE);
    }

    // While saves are blocked the new settings wait for a start that can
    // write them.
    if (!salvataggiBloccati()) unisciNuoveImpostazioni();
    // The first start ends once every register file it makes is there: a
    // start cut before prepares the folder again and makes them.
    if (datiPreparatiOra) concludiPreparazione();

    const ::gestoreAnagrafiche& a = *gestoreAnagrafiche;
    credits = componiCredits(versione, a.nomiAnagraficheMatBase, a.versioniAnagraficheMatBase,
                             a.nomiAnagraficheMatApp, a.versioniAnagraficheMatApp);
    gestoreAggiornamenti->parametri =
        componiParametri(versione, a.nomiAnagraficheMatBase, a.versioniAnagraficheMatBase,
                         a.nomiAnagraficheMatApp, a.versioniAnagraficheMatApp);

    if (finisceConDebug(cartellaProgramma())) return true;
    if (!esisteImpostazione("aggiornamentiAutomatici") ||
        getImpostazione("aggiornamentiAutomatici").valore != "1")
        return true;
    if (gestoreAggiornamenti->avviaAggiornamento()) return false;
    return true;
}
