#include "files/gestoreFile.h"

#include "core/motivoErrore.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/md5.h"
#include "platform/os/Attivita.h"
#include "platform/os/Diario.h"
#include "platform/os/Sistema.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

const long long limiteLog = 1048576;

std::string vero(bool valore) { return valore ? "true" : "false"; }

}  // namespace

std::string gestoreFile::nomeMessoDaParte(const std::string& percorso) {
    const std::size_t barra = percorso.rfind('/');
    const std::size_t inizioNome = barra == std::string::npos ? 0 : barra + 1;
    const std::size_t punto = percorso.rfind('.');
    if (punto == std::string::npos || punto < inizioNome)
        return percorso + "_deleted";
    return percorso.substr(0, punto) + "_deleted" + percorso.substr(punto);
}

void gestoreFile::impostaFileLog(const std::string& base) {
    baseLog = base;
    scegliLog();
}

void gestoreFile::scegliLog() const {
    const std::string& base = baseLog;
    const std::string radice = base.size() >= 4 ? base.substr(0, base.size() - 4) : base;
    const std::string estensione = base.size() >= 4 ? base.substr(base.size() - 4) : "";
    for (int n = 1;; ++n) {
        percorsoLog = radice + interoInStringa(n) + estensione;
        // A log is appended to in place: one that is not a plain file of
        // this folder's own (a link, or a file with another name, as a copy
        // of the data folder made with hard links leaves it) is passed over.
        // One that cannot be looked at is taken: its lines fail as before.
        struct stat st;
        if (lstat(os::percorsoNativo(percorsoLog).c_str(), &st) != 0) return;
        if (S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size <= limiteLog) return;
    }
}

gestoreFile::FlussoLog& gestoreFile::FlussoLog::operator=(const FlussoLog&) {
    chiudi();
    return *this;
}

gestoreFile::FlussoLog::~FlussoLog() { chiudi(); }

void gestoreFile::FlussoLog::chiudi() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    nativo_.clear();
}

gestoreFile::FlussoLog::Esito gestoreFile::FlussoLog::aggiungi(const std::string& nativo, const std::string& byte) {
    // A file removed, or replaced by a rename, has no name left: its lines
    // would reach no one, so the name is opened again.
    struct stat st;
    if (fd_ >= 0 && (nativo != nativo_ || fstat(fd_, &st) != 0 || st.st_nlink == 0)) chiudi();
    if (fd_ < 0) {
        // Never through a link, nor waiting on a FIFO.
        fd_ = ::open(nativo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ < 0) return errno == ELOOP || errno == ENXIO ? Esito::nonProprio : Esito::fallito;
        nativo_ = nativo;
        if (fstat(fd_, &st) != 0) {
            chiudi();
            return Esito::fallito;
        }
    }
    // Given another name since (a copy made with hard links): the other
    // folder's file would grow with every line.
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1) {
        chiudi();
        return Esito::nonProprio;
    }
    // One write per line: appended whole, and on the file at once.
    std::size_t scritti = 0;
    while (scritti < byte.size()) {
        const ssize_t n = ::write(fd_, byte.data() + scritti, byte.size() - scritti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Esito::fallito;
        scritti += static_cast<std::size_t>(n);
    }
    return Esito::scritto;
}

void gestoreFile::scriviLog(const std::string& riga) const {
    if (percorsoLog.empty()) return;
    const std::string byte = dataInStringa(std::time(nullptr), true, true) + riga + "\r\n";
    if (flussoLog.aggiungi(os::percorsoNativo(percorsoLog), byte) != FlussoLog::Esito::nonProprio ||
        baseLog.empty())
        return;
    // A new log is started in the next free file, as for a full one.
    scegliLog();
    flussoLog.aggiungi(os::percorsoNativo(percorsoLog), byte);
}

void gestoreFile::registraOperazione(bool log, const std::string& testo) const {
    if (log) scriviLog(testo);
}

bool gestoreFile::fallimento(const std::string& messaggio) {
    errori.push_back(messaggio);
    scriviLog(" " + messaggio);
    return false;
}

bool gestoreFile::registraFallimento(const std::string& testo, int errore) {
    const std::string messaggio = lingua != nullptr ? conMotivo(lingua, testo, errore) : conMotivo(testo, errore);
    errori.push_back(messaggio);
    scriviLog(" " + messaggio + (errore != os::ERRORE_NESSUNO ? " (error " + interoInStringa(errore) + ")" : ""));
    return false;
}

bool gestoreFile::eCartella(const std::string& percorso) const { return os::eCartella(percorso); }

bool gestoreFile::eFile(const std::string& percorso) const { return os::eFile(percorso); }

bool gestoreFile::eSolaLettura(const std::string& percorso) const {
    return os::eSolaLettura(percorso);
}

bool gestoreFile::confrontaFile(const std::string& a, const std::string& b) const {
    // "-1" means the file could not be read: two unreadable files are not
    // a verified copy.
    gestoreMD5 md5;
    const std::string digestA = md5.digestFile(a);
    if (digestA == "-1") return false;
    const std::string digestB = md5.digestFile(b);
    return digestB != "-1" && digestA == digestB;
}

bool gestoreFile::creaCartella(const std::string& percorso, bool log) {
    registraOperazione(log, " creaCartella(" + percorso + ")");
    if (os::creaCartella(percorso)) return true;
    return registraFallimento("impossibile creare la cartella " + percorso, os::ultimoErrore());
}

bool gestoreFile::eliminaCartellaVuota(const std::string& percorso, bool log) {
    registraOperazione(log, " eliminaCartellaVuota(" + percorso + ")");
    if (os::rimuoviCartella(percorso)) return true;
    return registraFallimento("impossibile cancellare la cartella " + percorso, os::ultimoErrore());
}

bool gestoreFile::eliminaFile(const std::string& percorso, bool definitivo, bool log) {
    registraOperazione(log, " eliminaFile(" + percorso + "," + vero(definitivo) + ")");
    bool riuscito;
    if (definitivo) {
        riuscito = os::eliminaFile(percorso);
    } else {
        std::string nuovo = percorso;
        while (os::eFile(nuovo)) nuovo = nomeMessoDaParte(nuovo);
        riuscito = os::rinomina(percorso, nuovo, false);
    }
    if (riuscito) return true;
    return registraFallimento("impossibile cancellare il file " + percorso, os::ultimoErrore());
}

bool gestoreFile::eMessoDaParte(const std::string& nome) {
    const std::size_t punto = nome.rfind('.');
    const std::string base = punto == std::string::npos ? nome : nome.substr(0, punto);
    const std::string marca = "_deleted";
    return base.size() >= marca.size() &&
           base.compare(base.size() - marca.size(), marca.size(), marca) == 0;
}

bool gestoreFile::aggiornaDataFile(const std::string& percorso) {
    if (!os::eFile(percorso)) return false;
    if (os::impostaDataModifica(percorso, std::time(nullptr))) return true;
    return registraFallimento("impossibile modificare la data del file " + percorso, os::ultimoErrore());
}

bool gestoreFile::copiaVerificata(const std::string& sorgente, const std::string& destinazione,
                                  bool aggiornaData) {
    if (!os::copiaFile(sorgente, destinazione, false))
        return registraFallimento("impossibile copiare il file " + sorgente + " in " + destinazione,
                                  os::ultimoErrore());
    if (aggiornaData) aggiornaDataFile(destinazione);
    if (!confrontaFile(sorgente, destinazione))
        return fallimento("file " + sorgente + " non copiato correttamente");
    return true;
}

// A copy of a whole folder (a job's backup before its save) is long work
// even where no phase counts its files.
void gestoreFile::contaCopia() {
    if (faseCopie != nullptr) faseCopie->passo();
    else os::lavoroInCorso();
}

bool gestoreFile::copiaFile(const std::string& sorgente, const std::string& destinazione,
                            bool aggiornaData, bool log) {
    contaCopia();
    registraOperazione(log, " copiaFile(" + sorgente + "," + destinazione + ")");
    return copiaVerificata(sorgente, destinazione, aggiornaData);
}

bool gestoreFile::copiaFileSePiuNuovo(const std::string& sorgente,
                                      const std::string& destinazione, bool aggiornaData,
                                      bool log) {
    contaCopia();
    if (nomeNudo(sorgente) == "Thumbs.db") return true;
    if (os::eFile(destinazione)) {
        const long long dataSorgente = os::dataModificaNs(sorgente);
        const long long dataDestinazione = os::dataModificaNs(destinazione);
        // A source whose time cannot be read is copied, so that its failure
        // is reported rather than silently skipped. A copy keeps its
        // source's time, so one of the same time but another size is a copy
        // a power cut left short (its name on disk, not all of its data):
        // it is made again.
        const bool stessaData = dataSorgente == dataDestinazione;
        if (dataSorgente >= 0 && dataSorgente <= dataDestinazione &&
            (!stessaData || os::dimensioneFile(sorgente) == os::dimensioneFile(destinazione)))
            return true;
    }
    registraOperazione(log, " copiaFileSePiuNuovo(" + sorgente + "," + destinazione + ")");
    return copiaVerificata(sorgente, destinazione, aggiornaData);
}

namespace {

// A link in `cartella` to a folder that holds it, or to a folder the walk
// came through: following it would never end.
bool circolare(const std::string& collegamento, const std::string& cartella,
               const std::vector<os::Identita>& antenati) {
    if (os::eDentro(cartella, collegamento)) return true;
    os::Identita id;
    if (!os::identita(collegamento, id)) return false;
    for (const os::Identita& antenato : antenati)
        if (antenato == id) return true;
    return false;
}

}  // namespace

bool gestoreFile::lasciato(const std::string& cartella, const std::string& nome) const {
    return nome[0] == '.' && (!nascostiTranne || nascostiTranne(nome) || proprioTemporaneo(cartella, nome));
}

bool gestoreFile::proprioTemporaneo(const std::string& cartella, const std::string& nome) {
    return os::haNomeTemporaneo(nome) && os::eTemporaneoProprio(cartella + "/" + nome);
}

bool gestoreFile::elencaAlbero(const std::string& cartella, std::vector<os::VoceCartella>& voci,
                               bool& mancante) {
    bool aperta = false;
    const int codice = os::elencaCartella(cartella, voci, os::QualiVoci::tutte, &aperta);
    mancante = !aperta && os::eMancante(codice);
    if (codice == os::ERRORE_NESSUNO || mancante) return true;
    voci.clear();
    return registraFallimento("impossibile elencare la cartella " + cartella, codice);
}

bool gestoreFile::cancellaCartella(const std::string& percorso, bool log) {
    registraOperazione(log, " cancellaCartella(" + percorso + ")");
    // A link in place of the folder goes itself; its target is not ours.
    if (os::eCollegamento(percorso)) return eliminaFile(percorso, true, false);
    // What goes, in the order it goes: a folder's folders (each with what
    // it holds), its files, then the folder. The whole tree is listed before
    // anything goes, so that a journal open records it all at once; the
    // folders emptied are flushed once each, at the end, several at a time,
    // rather than once per file removed.
    std::vector<os::DaRimuovere> ordine;
    std::vector<bool> collegamenti;
    std::function<bool(const std::string&)> elenca = [&](const std::string& cartella) {
        std::vector<os::VoceCartella> voci;
        bool mancante = false;
        if (!elencaAlbero(cartella, voci, mancante)) return false;
        for (const os::VoceCartella& voce : voci) {
            if (lasciato(cartella, voce.nome) || !voce.cartella || voce.collegamento) continue;
            if (!elenca(cartella + "/" + voce.nome)) return false;
        }
        for (const os::VoceCartella& voce : voci) {
            // What a write killed half-way left is ours to remove; other
            // hidden names are not, unless they are taken like any other.
            if (lasciato(cartella, voce.nome) && !proprioTemporaneo(cartella, voce.nome)) continue;
            if (voce.cartella && !voce.collegamento) continue;
            ordine.push_back({cartella + "/" + voce.nome, false});
            collegamenti.push_back(voce.collegamento);
        }
        ordine.push_back({cartella, true});
        collegamenti.push_back(false);
        return true;
    };
    return sincronizzaInsieme(percorso, false, [&] {
        if (!elenca(percorso)) return false;
        if (!os::annunciaRimozioni(ordine))
            return registraFallimento("impossibile cancellare la cartella " + percorso, os::ultimoErrore());
        for (std::size_t i = 0; i < ordine.size(); ++i) {
            const std::string& voce = ordine[i].percorso;
            if (ordine[i].cartella) {
                if (!eliminaCartellaVuota(voce, false)) return false;
                continue;
            }
            // Through a link, the permission would change on the target.
            if (!collegamenti[i] && os::eSolaLettura(voce)) os::impostaSolaLettura(voce, false);
            if (!eliminaFile(voce, true, false)) return false;
        }
        return true;
    });
}

bool gestoreFile::copiaAlbero(const std::string& sorgente, const std::string& destinazione,
                              bool sostituisci, bool aggiornaData, bool soloPiuNuovi,
                              std::vector<os::Identita>& antenati) {
    // Removing a destination that is not there would only record a failure
    // that never happened.
    if (sostituisci && os::esisteNome(destinazione)) cancellaCartella(destinazione, false);
    // A folder that could not be made is a folder missing from the copy,
    // empty or not.
    if (!os::eCartella(destinazione) && !creaCartella(destinazione, false)) return false;

    std::vector<os::VoceCartella> voci;
    bool mancante = false;
    if (!elencaAlbero(sorgente, voci, mancante)) return false;
    os::Identita questa;
    const bool conAntenato = !mancante && os::identita(sorgente, questa);
    if (conAntenato) antenati.push_back(questa);

    for (const os::VoceCartella& voce : voci) {
        if (lasciato(sorgente, voce.nome) || !voce.speciale) continue;
        return fallimento("impossibile copiare " + sorgente + "/" + voce.nome +
                          ": non \xE8 un file n\xE9 una cartella");
    }
    for (const os::VoceCartella& voce : voci) {
        if (lasciato(sorgente, voce.nome) || !voce.cartella) continue;
        const std::string cartella = sorgente + "/" + voce.nome;
        if (voce.collegamento && circolare(cartella, sorgente, antenati))
            return fallimento("impossibile copiare il collegamento " + cartella +
                              ": porta a una cartella che lo contiene");
        if (!copiaAlbero(cartella, destinazione + "/" + voce.nome, sostituisci, aggiornaData,
                         soloPiuNuovi, antenati))
            return false;
    }
    for (const os::VoceCartella& voce : voci) {
        if (lasciato(sorgente, voce.nome) || voce.cartella) continue;
        const std::string file = sorgente + "/" + voce.nome;
        const std::string arrivo = destinazione + "/" + voce.nome;
        const bool riuscito = soloPiuNuovi ? copiaFileSePiuNuovo(file, arrivo, aggiornaData, false)
                                           : copiaFile(file, arrivo, aggiornaData, false);
        if (!riuscito) return false;
    }
    if (conAntenato) antenati.pop_back();
    return true;
}

// The copy's files and folders are flushed once each, at the end, several
// at a time, rather than one by one as they are written.
bool gestoreFile::copiaCartella(const std::string& sorgente, const std::string& destinazione,
                                bool sostituisci, bool aggiornaData) {
    std::vector<os::Identita> antenati;
    return sincronizzaInsieme(destinazione, false, [&] {
        return copiaAlbero(sorgente, destinazione, sostituisci, aggiornaData, false, antenati);
    });
}

bool gestoreFile::copiaCartellaSePiuNuova(const std::string& sorgente,
                                          const std::string& destinazione, bool sostituisci,
                                          bool aggiornaData, bool log) {
    registraOperazione(log, " copiaCartellaSePiuNuova(" + sorgente + "," + destinazione + ", " +
                                vero(sostituisci) + ")");
    std::vector<os::Identita> antenati;
    return sincronizzaInsieme(destinazione, false, [&] {
        return copiaAlbero(sorgente, destinazione, sostituisci, aggiornaData, true, antenati);
    });
}

bool gestoreFile::rinomina(const std::string& da, const std::string& a, bool log) {
    registraOperazione(log, " rinomina(" + da + "," + a + ")");
    if (os::rinomina(da, a, false)) return true;
    return registraFallimento("impossibile rinominare " + da + " in " + a, os::ultimoErrore());
}

bool gestoreFile::sincronizzaFileSystem(const std::string& percorso, bool log) {
    registraOperazione(log, " sincronizzaFileSystem(" + percorso + ")");
    if (os::sincronizzaFileSystem(percorso)) return true;
    return registraFallimento("impossibile scrivere su disco " + percorso, os::ultimoErrore());
}

bool gestoreFile::sincronizzaCartella(const std::string& percorso, bool log) {
    registraOperazione(log, " sincronizzaCartella(" + percorso + ")");
    if (os::sincronizzaAlbero(percorso)) return true;
    return registraFallimento("impossibile scrivere su disco la cartella " + percorso, os::ultimoErrore());
}

bool gestoreFile::sincronizzaInsieme(const std::string& cosa, bool log, const std::function<bool()>& lavoro) {
    return inGruppo(cosa, log, lavoro, false);
}

bool gestoreFile::sincronizzaInsiemeProtetto(const std::string& cosa, bool log,
                                             const std::function<bool()>& lavoro) {
    return inGruppo(cosa, log, lavoro, true);
}

bool gestoreFile::inGruppo(const std::string& cosa, bool log, const std::function<bool()>& lavoro, bool protetto) {
    bool sulDisco = true;
    const bool fatto =
        protetto ? os::sincronizzaInsiemeProtetto(lavoro, &sulDisco) : os::sincronizzaInsieme(lavoro, &sulDisco);
    registraOperazione(log, " sincronizza(" + cosa + ")");
    if (sulDisco) return fatto;
    return registraFallimento("impossibile scrivere su disco " + cosa, os::ultimoErrore());
}

bool gestoreFile::sincronizzaInsiemeAlbero(const std::string& albero, bool log,
                                           const std::function<bool()>& lavoro) {
    bool sulDisco = true;
    const bool fatto = os::sincronizzaInsiemeAlbero(albero, lavoro, &sulDisco);
    registraOperazione(log, " sincronizzaCartella(" + albero + ")");
    if (sulDisco) return fatto;
    return registraFallimento("impossibile scrivere su disco la cartella " + albero, os::ultimoErrore());
}

// ------------------------------------------------------- check before a copy

bool gestoreFile::ostacolo(Ostacolo tipo, const std::string& percorso, const std::string& radice,
                           Ostacolo& risultato, std::string& dove) {
    risultato = tipo;
    dove = percorso;
    switch (tipo) {
    case Ostacolo::nonOrdinario:
        return fallimento("impossibile copiare " + percorso + ": non \xE8 un file n\xE9 una cartella");
    case Ostacolo::collegamentoEsterno:
        return fallimento("impossibile copiare il collegamento " + percorso +
                          ": porta fuori dalla cartella " + radice);
    case Ostacolo::collegamentoCircolare:
        return fallimento("impossibile copiare il collegamento " + percorso +
                          ": porta a una cartella che lo contiene");
    case Ostacolo::nomeNonCopiabile:
        return fallimento("impossibile copiare " + percorso +
                          ": il nome contiene lettere che il programma non pu\xF2 scrivere");
    case Ostacolo::percorsoTroppoLungo:
        return fallimento("impossibile copiare " + percorso + ": il percorso della copia sarebbe troppo lungo");
    default:
        return false;  // the listing has recorded its own failure
    }
}

namespace {

// A link may be copied as what it shows only when that lies inside `radice`.
bool collegamentoInterno(const std::string& collegamento, bool cartella, const std::string& radice) {
    if (cartella) return os::eDentro(collegamento, radice);
    const std::string risolto = os::percorsoRisolto(collegamento);
    const std::size_t barra = risolto.rfind('/');
    if (risolto.empty() || barra == std::string::npos) return false;
    return os::eDentro(barra == 0 ? "/" : risolto.substr(0, barra), radice);
}

}  // namespace

bool gestoreFile::verificaAlbero(const std::string& cartella, const std::string& radice, long long margine,
                                 std::vector<os::Identita>& antenati, Ostacolo& risultato,
                                 std::string& dove, long* file) {
    std::vector<os::VoceCartella> voci;
    bool mancante = false;
    if (!elencaAlbero(cartella, voci, mancante))
        return ostacolo(Ostacolo::illeggibile, cartella, radice, risultato, dove);
    if (mancante) return true;
    os::Identita questa;
    if (!os::identita(cartella, questa))
        return ostacolo(Ostacolo::nonOrdinario, cartella, radice, risultato, dove);
    antenati.push_back(questa);
    for (const os::VoceCartella& voce : voci) {
        if (lasciato(cartella, voce.nome)) continue;
        const std::string percorso = cartella + "/" + voce.nome;
        const Ostacolo delNome = ostacoloDelNome(percorso, margine);
        if (delNome != Ostacolo::nessuno) return ostacolo(delNome, percorso, radice, risultato, dove);
        if (voce.speciale) return ostacolo(Ostacolo::nonOrdinario, percorso, radice, risultato, dove);
        if (voce.collegamento && !collegamentoInterno(percorso, voce.cartella, radice))
            return ostacolo(Ostacolo::collegamentoEsterno, percorso, radice, risultato, dove);
        if (!voce.cartella) {
            if (file != nullptr) ++*file;
            continue;
        }
        if (voce.collegamento && circolare(percorso, cartella, antenati))
            return ostacolo(Ostacolo::collegamentoCircolare, percorso, radice, risultato, dove);
        if (!verificaAlbero(percorso, radice, margine, antenati, risultato, dove, file)) return false;
    }
    antenati.pop_back();
    return true;
}

gestoreFile::Ostacolo gestoreFile::ostacoloDelNome(const std::string& percorso, long long margine) {
    // Listed with '?' for each letter it cannot hold, the name no longer
    // names the file: the copy would look for another.
    if (!os::esisteNome(percorso)) return Ostacolo::nomeNonCopiabile;
    // The copy is written under a temporary name 8 bytes longer, beside it.
    const long long lunghezza = static_cast<long long>(os::percorsoNativo(percorso).size()) + margine + 8;
    return lunghezza >= PATH_MAX ? Ostacolo::percorsoTroppoLungo : Ostacolo::nessuno;
}

bool gestoreFile::verificaCopia(const std::string& percorso, const std::string& radice,
                                Ostacolo& risultato, std::string& dove, const std::string& destinazione,
                                long* file) {
    risultato = Ostacolo::nessuno;
    dove.clear();
    if (!os::esisteNome(percorso)) return true;
    const long long margine = destinazione.empty()
                                  ? 0
                                  : static_cast<long long>(os::percorsoNativo(destinazione).size()) -
                                        static_cast<long long>(os::percorsoNativo(percorso).size());
    const Ostacolo delNome = ostacoloDelNome(percorso, margine);
    if (delNome != Ostacolo::nessuno) return ostacolo(delNome, percorso, radice, risultato, dove);
    const bool cartella = os::eCartella(percorso);
    if (!cartella && !os::eFile(percorso))  // a link whose target is missing
        return ostacolo(Ostacolo::nonOrdinario, percorso, radice, risultato, dove);
    if (os::eCollegamento(percorso) && !collegamentoInterno(percorso, cartella, radice))
        return ostacolo(Ostacolo::collegamentoEsterno, percorso, radice, risultato, dove);
    // eFile says yes to a FIFO or a device too.
    if (!cartella) {
        if (!os::eFileOrdinario(percorso))
            return ostacolo(Ostacolo::nonOrdinario, percorso, radice, risultato, dove);
        if (file != nullptr) ++*file;
        return true;
    }
    std::vector<os::Identita> antenati;
    return verificaAlbero(percorso, radice, margine, antenati, risultato, dove, file);
}

int gestoreFile::elencaCartelle(std::vector<std::string>& elenco,
                                const std::string& cartella) const {
    std::vector<os::VoceCartella> voci;
    const int codice = elencaCartelle(voci, cartella);
    for (const os::VoceCartella& voce : voci) elenco.push_back(cartella + "/" + voce.nome);
    return codice;
}

int gestoreFile::elencaCartelle(std::vector<os::VoceCartella>& voci, const std::string& cartella) const {
    std::vector<os::VoceCartella> tutte;
    bool aperta = true;
    const int codice = os::elencaCartella(cartella, tutte, os::QualiVoci::soloCartelle, &aperta);
    if (!aperta) return os::eMancante(codice) || codice == os::ERRORE_NON_CARTELLA ? 0 : codice;
    for (os::VoceCartella& voce : tutte)
        if (!voce.nome.empty() && voce.nome[0] != '.') voci.push_back(std::move(voce));
    return codice == os::ERRORE_NESSUN_ALTRO_FILE ? 0 : codice;
}

int gestoreFile::elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
                            const std::string& estensione, bool ricorsivo) const {
    return ::elencaFile(elenco, cartella, estensione, ricorsivo);
}
