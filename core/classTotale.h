#pragma once
// The core object: folders, settings, version texts, the urgent-deadline
// lines, every service object and every data list of the program. One
// instance exists for the whole run; every window and record reaches it
// through the global `totale`.
//
// It holds the services and lists of every area through forward
// declarations only, so core/ includes nothing above it. Where its
// operations live:
// - core/classTotale.cpp: settings in memory, folders of the program,
//   credits, add-on modules, blocking saves;
// - files/classTotaleFile.cpp: construction (finding and preparing the data
//   folder) and the settings file, which need the file layer;
// - app/avvio.cpp: the start-up sequence `inizializza`, which creates every
//   service and list of every area.

#include "core/AvvisiDaMostrare.h"
#include "core/AvvisiRegistri.h"
#include "core/Impostazione.h"

#include <memory>
#include <string>
#include <vector>

namespace os {
class BloccoFile;
class CartelleProprie;
class FileDiLavoro;
struct CartellaPropria;
struct Rifiuto;
}

class gestoreAggiornamenti;
class gestoreCartella;
class gestoreLingua;
class tabelleSaldatura;
class regole15614;
class gestoreAnagrafiche;
class gestoreFile;
class gestoreXML;
class gestoreMessaggi;
class ListaDocumenti;
class ListaCommessa;
class ListaWPS;
class ListaWpqr;
class ListaMatApp;
class ListaMatBase;
class ListaGas;
class ListaNC;
class ListaAzioni;
class ListaFornitori;
class ListaStrumenti;
class Organigramma;
class ListaDipendenti;
class ListaEventiFormativi;
class moduloAggiuntivo;

class classTotale {
public:
    // Program-wide: created once by the main function and never freed, like
    // every object its pointers own.
    classTotale();
    // Frees only the update manager its constructor made: the services and
    // lists of the start-up sequence live as long as the process. A core
    // object built by hand around services of its own (as tests do) thus
    // leaves nothing behind.
    ~classTotale();
    classTotale(const classTotale&) = delete;
    classTotale& operator=(const classTotale&) = delete;

    std::string percorsoProgramma;
    std::string percorsoDati;
    std::string credits;
    std::vector<std::string> emergenze;
    std::string versione;
    std::string versioneEventiFormativi;
    std::string versioneWPS;

    ::gestoreAggiornamenti* gestoreAggiornamenti = nullptr;
    gestoreCartella* gestoreCartellaDati = nullptr;
    gestoreCartella* gestoreCartellaReportCommesse = nullptr;
    gestoreCartella* gestoreCartellaZuvidiVA = nullptr;
    gestoreCartella* gestoreCartellaModuli = nullptr;
    ::gestoreLingua* gestoreLingua = nullptr;
    ::tabelleSaldatura* tabelleSaldatura = nullptr;
    ::regole15614* regole15614 = nullptr;
    ::gestoreAnagrafiche* gestoreAnagrafiche = nullptr;
    ::gestoreFile* gestoreFile = nullptr;
    ::gestoreXML* gestoreXML = nullptr;
    ListaDocumenti* documentiSistema = nullptr;
    ListaDocumenti* procedure = nullptr;
    ListaCommessa* listaCommessa = nullptr;
    ListaWPS* listaWPS = nullptr;
    ListaWpqr* listaWpqr = nullptr;
    ListaMatApp* listaMatApp = nullptr;
    ListaMatBase* listaMatBase = nullptr;
    ListaGas* listaGas = nullptr;
    ListaNC* listaNC = nullptr;
    ListaAzioni* listaAzioni = nullptr;
    ListaFornitori* listaFornitori = nullptr;
    ListaStrumenti* listaStrumenti = nullptr;
    Organigramma* organigramma = nullptr;
    ListaDipendenti* listaDipendenti = nullptr;
    ListaEventiFormativi* listaEventiFormativi = nullptr;
    ::gestoreMessaggi* gestoreMessaggi = nullptr;
    std::vector<Impostazione> impostazioni;
    std::vector<moduloAggiuntivo*> moduli;
    // The registers tell here that their saved records changed; the windows
    // that show them listen (core/AvvisiRegistri.h).
    AvvisiRegistri avvisiRegistri;

    // ---- Start-up ----
    // The whole start-up sequence. False when the update launcher was started
    // and the program must end at once, or when the start was refused
    // (avvioRifiutato).
    bool inizializza();
    // The start's one place for what operations cut short left (a restore, a
    // save of several files; a first start is prepared again by the
    // constructor): each is finished or undone, after the folders' locks and
    // before any check that may refuse the start or anything reads the
    // folders. False when an undo could not finish: it waits for the next
    // start, the user was told what to do, and every save is blocked.
    bool sistemaOperazioniInterrotte();
    // True when inizializza refused to start, before any list was loaded:
    // another program holds the data folder or a folder of it, or the data
    // folder cannot be used or prepared. Why waits in the message queue, to
    // be shown before the program ends.
    bool avvioRifiutato = false;
    // What a start will tell of the operations it put right, and a restore
    // of what it did, kept on disk from before the change it tells of until
    // the user was shown it (core/AvvisiDaMostrare.h): in the data folder,
    // read by the start before anything is put right.
    AvvisiDaMostrare avvisi;

    // ---- Program and data folders ----
    // Sets percorsoProgramma and percorsoDati; prepares a missing data folder.
    void impostaPercorsi();
    // The executable's folder (before the "/bin/Debug" rule).
    std::string cartellaProgramma() const;
    // $XDG_DATA_HOME/Ferrolan (default ~/.local/share/Ferrolan); the program
    // folder when there is no user data folder. `nomeUsabile` false when the
    // path holds characters the program's texts cannot.
    std::string cartellaDati(bool& nomeUsabile) const;
    // 6 on this system: images live under img/6/.
    static int versioneWindows();
    // True when the path ends with "/bin/Debug": an executable of a build
    // tree, whose program folder is the project folder.
    static bool finisceConDebug(const std::string& percorso);
    // First-run copy of the installation's dati and img (what a preparation
    // cut short copied already is not copied again); true when every copy
    // succeeded. The data folder is marked unprepared from before its first
    // copy until the start that follows has made every register file
    // (concludiPreparazione), so a first start cut short at any step is done
    // again by the next one.
    bool preparaDati(::gestoreFile* gf);
    // The end of the first start: the data folder's unprepared mark goes.
    void concludiPreparazione();
    // True when a data folder is still to be prepared: not there, marked
    // unprepared, or holding nothing but what a preparation cut before its
    // mark leaves (the lock file, the file manager's log, temporary files).
    static bool daPreparare(const std::string& cartellaDati);
    // True when this object's constructor prepared the data folder: only the
    // start that follows creates the register and settings files it finds
    // missing, as a new data folder needs them. The start of a data folder
    // prepared before names them and makes none (gestoreXML::tieniMancanti).
    bool datiPreparatiOra = false;
    // The lock that keeps a second program off the data folder, held from
    // the first-run preparation or the start-up sequence until the end.
    std::unique_ptr<os::BloccoFile> bloccoDati;
    // The program's own folders as the guard of the system layer sees them
    // (platform/os/Guardia.h), from the constructor on: the data folder and
    // the four managed folders where their managers put them now (at their
    // default places until the managers exist). Each refusal of the guard,
    // and each journal it refused, is queued as a message naming the path.
    std::vector<os::CartellaPropria> cartelleProprie() const;
    void segnalaRifiuto(const os::Rifiuto& rifiuto);
    std::unique_ptr<os::CartelleProprie> guardiaCartelle;
    // The program's work files no journal may name (platform/os/Diario.h):
    // the lock files of the data folder and of the four managed folders,
    // the save journal and the restore journal, where they are now.
    std::vector<std::string> fileDiLavoro();
    std::unique_ptr<os::FileDiLavoro> guardiaFileDiLavoro;

    // ---- Settings ----
    bool esisteImpostazione(const std::string& nome) const;
    // The first setting of that name; an empty record when there is none.
    Impostazione getImpostazione(const std::string& nome) const;
    // Sets the value of every setting of that name, or appends one.
    bool setImpostazione(const std::string& nome, const std::string& valore);
    // Replaces the list with the settings file. A missing file is created
    // empty by the start that prepares the data folder, and otherwise left
    // missing for the start to name (impostazioniMancanti); a damaged one is
    // reported and left in place, and the first save keeps it beside as
    // impostazioni.itsl.danneggiato; one that cannot be read is reported
    // with the reason, and no save replaces it while that lasts.
    void caricaImpostazioni();
    // True when the file was written. Refused while saves are blocked.
    bool salvaImpostazioni();
    // Adds the settings of nuoveImpostazioni.itsl that are not there yet.
    void unisciNuoveImpostazioni();
    bool svuotaNuoveImpostazioni();
    // <dati folder>/impostazioni.itsl and <data folder>/dati/nuoveImpostazioni.itsl.
    std::string percorsoImpostazioni() const;
    std::string percorsoNuoveImpostazioni() const;
    // A value the program can live with: versioniCommesse an integer >= 1,
    // periodoEmergenze an integer >= 0; any other setting is accepted.
    static bool valoreImpostazioneAccettabile(const std::string& nome,
                                              const std::string& valore);
    // True when the settings file existed but could not be read at load.
    bool impostazioniDanneggiate = false;
    // True when the start found the file missing and left it so (a data
    // folder prepared before): nothing writes it but a save of the settings.
    bool impostazioniMancanti = false;
    // Where a save kept the damaged settings file: when a larger save that
    // failed put the file back, that copy went too, and it is damaged again.
    std::string impostazioniConservateCome;

    // ---- Add-on modules ----
    void caricaModuli();

    // ---- Saves blocked until the program starts again ----
    // After a restore or a move of the dati folder the lists and services
    // hold the old data; while an operation cut short could not be undone
    // the data are a mix. Every later save (records and settings) is
    // refused, and the notice a refused save shows says `motivo` (why, and
    // what to do), the latest given; without one, a general notice.
    void bloccaSalvataggi(const std::string& motivo = std::string());
    bool salvataggiBloccati() const { return bloccoSalvataggi; }
    const std::string& motivoSalvataggiBloccati() const { return motivoBlocco; }

    // ---- Texts composed at start ----
    // The Credits text from the version and the loaded catalogues.
    static std::string componiCredits(const std::string& versione,
                                      const std::vector<std::string>& nomiMatBase,
                                      const std::vector<std::string>& versioniMatBase,
                                      const std::vector<std::string>& nomiMatApp,
                                      const std::vector<std::string>& versioniMatApp);
    // The parameter text handed to the launcher and the updater.
    static std::string componiParametri(const std::string& versione,
                                        const std::vector<std::string>& nomiMatBase,
                                        const std::vector<std::string>& versioniMatBase,
                                        const std::vector<std::string>& nomiMatApp,
                                        const std::vector<std::string>& versioniMatApp);

private:
    bool bloccoSalvataggi = false;
    std::string motivoBlocco;
    // What the constructor found about the data folder, for inizializza to
    // refuse the start with: a path the program cannot hold, or a first-run
    // preparation that failed (with the file manager's messages).
    bool nomeDatiNonUsabile = false;
    bool preparazioneFallita = false;
    std::vector<std::string> erroriPreparazione;
    // The start-up stops: `testo` queued as an error, avvioRifiutato set.
    bool rifiutaAvvio(const std::string& testo);
};

// The one core object, set once by the main function.
extern classTotale* totale;
