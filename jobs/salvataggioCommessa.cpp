// Saving a job: the road of the job window's save (the question, the
// backup, the save, the versions) and the save itself.

#include "jobs/Commessa.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/motivoErrore.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreFile.h"
#include "jobs/BackupCommessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/PianoSalvataggio.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <algorithm>

namespace {

const long long versioniPredefinite = 5;

std::string tr(const std::string& chiave) { return archivio::traduci(chiave); }

// How many old versions a save keeps: the setting "versioniCommesse". A
// value that is missing, empty, 0 or not a whole number keeps 5 (none of
// them may cost the versions, least of all the one just made); a negative
// one keeps them all (-1).
long long versioniDaTenere() {
    if (totale == nullptr || !totale->esisteImpostazione("versioniCommesse"))
        return versioniPredefinite;
    const std::string testo = totale->getImpostazione("versioniCommesse").valore;
    const std::size_t inizioCifre = !testo.empty() && testo[0] == '-' ? 1 : 0;
    const bool intero = testo.size() > inizioCifre &&
                        std::all_of(testo.begin() + static_cast<long>(inizioCifre), testo.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
    if (!intero) return versioniPredefinite;
    const NumeroIniziale n = leggiNumeroIniziale(testo);
    if (n.negativo) return -1;
    if (n.fuoriScala) return -1;  // more than anyone keeps: all of them
    return n.valore == 0 ? versioniPredefinite : n.valore;
}

// The oldest versions beyond the number kept go: each is renamed out of the
// versions at once, its files removed off the save's path.
void tagliaVersioni(const std::string& id, std::vector<std::string>& avvisi) {
    const long long daTenere = versioniDaTenere();
    if (daTenere < 0) return;
    const auto versioni = versioniDi(id);
    if (static_cast<long long>(versioni.size()) <= daTenere) return;
    const std::size_t daTogliere = versioni.size() - static_cast<std::size_t>(daTenere);
    for (std::size_t i = 0; i < daTogliere; ++i)
        if (!BackupCommessa::togliVersione(id, versioni[i].second))
            avvisi.push_back(tr("VERSIONE_NON_ELIMINATA") + " " + versioni[i].second);
}

// The job list as it stood before a save, put back when the save fails.
struct VociLista {
    explicit VociLista(const ListaCommessa& lista)
        : anni(lista.anni), id(lista.idCommesse), nomi(lista.nomiCommesse) {}
    void rimetti(ListaCommessa& lista) const {
        lista.anni = anni;
        lista.idCommesse = id;
        lista.nomiCommesse = nomi;
    }
    std::vector<std::string> anni;
    std::vector<std::vector<std::string>> id;
    std::vector<std::vector<std::string>> nomi;
};

void accoda(std::vector<std::string>& testi, const std::vector<std::string>& altri) {
    testi.insert(testi.end(), altri.begin(), altri.end());
}


}  // namespace

ListaCommessa* Commessa::lista() const {
    if (listaCommesse != nullptr) return listaCommesse;
    return totale != nullptr ? totale->listaCommessa : nullptr;
}

std::string Commessa::cartellaDiario() const {
    const ListaCommessa* l = lista();
    return l != nullptr ? l->diarioSalvataggi() : listaRecord::cartellaDiario(totale);
}

// ---------------------------------------------------------------- the road

EsitoSalvataggio Commessa::salvaConVersioni(const std::function<bool(const std::string&)>& conferma) {
    // After a restore or a move of the data folder nothing may be written:
    // the notice alone, and the job stays as saved or unsaved as it was.
    if (listaRecord::salvataggioRifiutatoDalBlocco(totale)) return EsitoSalvataggio::fallita;
    ListaCommessa* l = lista();
    if (l == nullptr || archivio::file() == nullptr || archivio::xml() == nullptr) {
        salvata = false;
        segnalaSalvataggio(false, {});
        return EsitoSalvataggio::fallita;
    }
    // Asked before anything is written: No leaves the disk as it is.
    const std::string domanda = confrontaConVersionePrecedente();
    if (!domanda.empty() && !(conferma && conferma(domanda))) return EsitoSalvataggio::rifiutata;

    // A folder the save would write in and cannot (rights taken away, a
    // disk mounted read-only) stops it before anything is written: one
    // message says so, naming the job and the folder.
    int motivo = 0;
    const std::string chiusa = cartellaNonScrivibile(motivo);
    if (!chiusa.empty()) {
        salvata = false;
        segnalaCartellaNonScrivibile(chiusa, motivo);
        return EsitoSalvataggio::fallita;
    }
    gestoreMessaggi* coda = totale != nullptr ? totale->gestoreMessaggi : nullptr;
    const std::size_t primoMessaggio = coda != nullptr ? coda->numeroMessaggi() : 0;
    marche->nonScrivibile = ListaMarche::CartellaNonScrivibile();

    std::vector<std::string> avvisi;
    std::vector<std::string> errori;
    // Before the plan, which lists the versions that follow a new Id.
    BackupCommessa::conservaCopiaSenzaRicevuta(Id, avvisi);
    const PianoSalvataggio piano = l->pianoSalvataggio(*this);
    if (piano.nuovoId.empty()) {
        salvata = false;
        segnalaSalvataggio(false, {});
        return EsitoSalvataggio::fallita;
    }
    BackupCommessa rete(piano.cartellaNuova ? piano.nuovoId : piano.vecchioId, nome);
    if (!rete.prepara(piano, errori, avvisi)) {
        errori.insert(errori.begin(), tr("BACKUP_NON_RIUSCITO"));
        salvata = false;
        segnalaSalvataggio(false, errori);
        listaRecord::bloccaSeDiarioInAttesa(totale);
        return EsitoSalvataggio::fallita;
    }

    const VociLista prima(*l);
    // `rimesso`: the save's journal put back every change it made, so the
    // job folder is as before and its copy is no longer needed; otherwise
    // the copy takes the folder's place.
    const auto fallita = [&](bool rimesso) {
        // The folder that refused the save, if one did, as the save left it:
        // putting the backup back may replace it.
        const std::string rifiutata = cartellaCheHaRifiutato(motivo);
        std::vector<std::string> ripristino;
        const bool sistemata = rimesso && annullaPiano(piano, false, ripristino) ? rete.scarta(ripristino)
                                                                                 : rete.ripristina(ripristino);
        if (!sistemata) {
            errori.push_back(tr("BACKUP_NON_RIMESSO"));
            accoda(errori, ripristino);
            rete.segnaRifiutato();
        }
        annullaInMemoria(piano);
        prima.rimetti(*l);
        // Refused by a folder it may not write in: said as before it starts,
        // once, in place of what the file layer said on the way; but what
        // the save could not undo (its journal left for the next start, its
        // backup not put back) is told with it.
        if (!rifiutata.empty() && coda != nullptr) {
            coda->togliDa(primoMessaggio);
            segnalaCartellaNonScrivibile(rifiutata, motivo, errori);
        } else {
            accoda(avvisi, errori);
            segnalaSalvataggio(false, avvisi);
        }
        // A journal that could not be put back waits for the next start:
        // nothing more is saved until then.
        listaRecord::bloccaSeDiarioInAttesa(totale);
        return EsitoSalvataggio::fallita;
    };
    bool rimesso = false;
    if (!scrivi(piano, avvisi, errori, &rimesso)) return fallita(rimesso);
    // A backup that stays with its receipt would be put back by the next
    // start: the save stands only once it is settled, its receipt's removal
    // on disk.
    if (!rete.conferma(Id, avvisi)) return fallita(false);
    daFileAnnuale = false;
    tagliaVersioni(Id, avvisi);
    archiviaDocumenti(avvisi);
    ritiraFileTolti(avvisi);
    salvata = true;
    segnalaSalvataggio(true, avvisi);
    avvisaRegistro(totale, TipoRegistro::commesse);
    return EsitoSalvataggio::salvata;
}

bool Commessa::salva() {
    ListaCommessa* l = lista();
    // As the job window's save: a folder it may not write in stops it
    // before anything is written, said once.
    int motivo = 0;
    const std::string chiusa =
        l == nullptr || listaRecord::salvataggiBloccati(totale) ? std::string() : cartellaNonScrivibile(motivo);
    if (!chiusa.empty()) {
        salvata = false;
        segnalaCartellaNonScrivibile(chiusa, motivo);
        return false;
    }
    return salva(l != nullptr ? l->pianoSalvataggio(*this) : PianoSalvataggio());
}

bool Commessa::salva(const PianoSalvataggio& piano, std::vector<std::string>* esito) {
    if (listaRecord::salvataggioRifiutatoDalBlocco(totale)) return false;
    const auto segnala = [&](bool riuscito, const std::vector<std::string>& testi) {
        if (esito == nullptr) segnalaSalvataggio(riuscito, testi);
        else accoda(*esito, testi);
    };
    ListaCommessa* l = lista();
    if (l == nullptr || archivio::file() == nullptr || archivio::xml() == nullptr) {
        salvata = false;
        segnala(false, {});
        return false;
    }
    std::vector<std::string> avvisi;
    std::vector<std::string> errori;
    gestoreMessaggi* coda = totale != nullptr ? totale->gestoreMessaggi : nullptr;
    const std::size_t primoMessaggio = coda != nullptr ? coda->numeroMessaggi() : 0;
    const VociLista prima(*l);
    marche->nonScrivibile = ListaMarche::CartellaNonScrivibile();
    if (piano.nuovoId.empty() || !scrivi(piano, avvisi, errori)) {
        // The folder that refused the save, if one did, as the save left it.
        int motivo = 0;
        const std::string rifiutata = piano.nuovoId.empty() ? std::string() : cartellaCheHaRifiutato(motivo);
        if (!piano.nuovoId.empty()) annullaPiano(piano, false, errori);
        annullaInMemoria(piano);
        prima.rimetti(*l);
        // Said in the words of a save refused before it starts, once, in
        // place of what the file layer said on the way; with what it could
        // not undo.
        if (!rifiutata.empty()) {
            if (esito == nullptr && coda != nullptr) coda->togliDa(primoMessaggio);
            segnalaCartellaNonScrivibile(rifiutata, motivo, errori, esito);
        } else {
            accoda(avvisi, errori);
            segnala(false, avvisi);
        }
        listaRecord::bloccaSeDiarioInAttesa(totale);
        return false;
    }
    daFileAnnuale = false;
    archiviaDocumenti(avvisi);
    ritiraFileTolti(avvisi);
    salvata = true;
    segnala(true, avvisi);
    avvisaRegistro(totale, TipoRegistro::commesse);
    return true;
}

// ---------------------------------------------------------------- steps

bool Commessa::scrivi(const PianoSalvataggio& piano, std::vector<std::string>& avvisi,
                      std::vector<std::string>& errori, bool* rimesso) {
    // The job's file, its marks, the links of its non-conformities and the
    // control history are one change: when one of them cannot be written,
    // every file and folder already changed is put back, before the caller
    // undoes what is left of the plan; the old mark folders the marks' save
    // set aside go under the same journal.
    os::ModificaCongiunta insieme(cartellaDiario());
    if (rimesso != nullptr) *rimesso = false;
    const auto fallita = [&] {
        if (!insieme.annulla())
            errori.push_back(tr("SALVATAGGIO_NON_ANNULLATO") + " " + listaRecord::cartellaDiario(totale));
        else if (rimesso != nullptr)
            *rimesso = true;
        return false;
    };
    // New marks take their numbers first: the job file records the largest.
    if (!marche->numera()) {
        if (rimesso != nullptr) *rimesso = true;
        return false;  // reported, and nothing written yet
    }
    if (!lista()->salvaCommessa(this, piano)) return fallita();  // the list has said why
    if (!marche->salva(avvisi)) return fallita();
    if (!piano.vecchioId.empty() && piano.cambiaId()) {
        std::vector<std::string> file;
        if (!spostaLegamiNC(piano.vecchioId, Id, file)) {
            errori.push_back(tr("LEGAMI_NC_NON_SALVATI"));
            accoda(errori, file);
            return fallita();
        }
    }
    // The counters moved by the joints reach the disk with the job.
    if (totale != nullptr && totale->listaWPS != nullptr && !totale->listaWPS->salvaStoricoControlli()) {
        errori.push_back(tr("STORICO_CONTROLLI_NON_SALVATO") + " " + totale->listaWPS->percorsoStorico());
        return fallita();
    }
    // Links to records the register cannot read are kept, and named.
    ListaNC* nc = totale != nullptr ? totale->listaNC : nullptr;
    const std::vector<std::string> collegate = idNCCollegate();
    if (nc != nullptr && !collegate.empty()) {
        std::vector<std::string> lette;
        for (const auto& r : nc->caricaNCPerId(collegate)) lette.push_back(r->getId());
        for (const std::string& id : collegate)
            if (std::find(lette.begin(), lette.end(), id) == lette.end())
                avvisi.push_back(tr("NC_COLLEGATA_NON_LETTA") + " " + id);
    }
    // The save stands only once its journal is closed: one that cannot be
    // closed would be undone at the next start, so it is a failure now.
    std::string rimasto;
    if (!insieme.concludi(&rimasto)) {
        errori.push_back(listaRecord::cartellaDiario(totale));
        return fallita();
    }
    if (!rimasto.empty()) avvisi.push_back(tr("DIARIO_RIMASTO") + "\n" + rimasto);
    return true;
}

void Commessa::annullaInMemoria(const PianoSalvataggio& piano) {
    salvata = false;
    if (!piano.cambiaId()) return;
    Id = piano.vecchioId;
    impostaCartelle();
}

void Commessa::archiviaDocumenti(std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    const std::string report = cartellaReport();
    const std::string tmp = cartellaTmp();
    if (gf == nullptr || tmp.empty() || report.empty()) return;
    for (const std::string& file : fileSotto(tmp)) {
        // Deleted only once its copy was compared with it; one that stays
        // is filed when the job is next opened.
        if (gf->copiaFile(file, report + nomeNudo(file), false, true))
            gf->eliminaFile(file, true, true);
        else
            avvisi.push_back(tr("DOCUMENTO_NON_ARCHIVIATO") + " " + file);
    }
    togliCartellaVuota(totale, tmp);
}

void Commessa::ritiraFileTolti(std::vector<std::string>& avvisi) {
    gestoreFile* gf = archivio::file();
    const std::string report = cartellaReport();
    if (gf == nullptr || report.empty()) return;
    for (const std::string& nomeFile : fileDaRitirare) {
        // A plain name only, and never one the job names again.
        if (!eNomeSemplice(nomeFile) || nominaDocumento(nomeFile)) continue;
        const std::string file = report + nomeFile;
        if (!os::eFileOrdinario(file)) continue;
        if (!gf->eliminaFile(file, false, true)) avvisi.push_back(tr("DOCUMENTO_NON_RITIRATO") + " " + file);
    }
    fileDaRitirare.clear();
}

void Commessa::segnalaSalvataggio(bool riuscito, const std::vector<std::string>& testi) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    // Refused until the restart: the notice saying so is all the user needs.
    if (!riuscito && listaRecord::salvataggiBloccati(totale)) return;
    std::string testo =
        riuscito ? tr("COMM_SALVATA.") + ". " + tr("COMM_COMP_DA_TOT_MARCHE") + " " +
                       interoInStringa(numeroMarche()) + " " + tr("TOT_GIUNTI") + " " +
                       interoInStringa(numeroGiunti())
                 : tr("COMMESSA_NON_SALVATA");
    for (const std::string& t : testi) testo += "\n" + t;
    if (riuscito)
        totale->gestoreMessaggi->aggiungiMessaggio(testo, tr("SALVAT_COMMESSA"), gestoreMessaggi::INFORMAZIONE);
    else
        totale->gestoreMessaggi->aggiungiMessaggio(testo, tr("ERRORE"), gestoreMessaggi::ERRORE);
}

// ---------------------------------------------------------------- refused

std::string Commessa::cartellaNonScrivibile(int& motivo) const {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || archivio::cartella().empty()) return "";
    // The journal and the control history lie in the archive folder; the
    // backup and the receipt in the job's year; the job's file and the
    // folders beside its marks folder in the job's folder. A year not made
    // yet is made in the archive folder.
    std::vector<std::string> cartelle = {senzaBarraFinale(archivio::cartella())};
    for (const std::string& anno : {eIdCommessa(Id) ? annoDaIdCommessa(Id) : std::string(), getAnno()})
        if (!anno.empty() && gf->eCartella(archivio::percorso(anno))) cartelle.push_back(archivio::percorso(anno));
    const std::string cartella = eIdCommessa(Id) ? archivio::percorso(cartellaRelativaDi(Id)) : std::string();
    if (!cartella.empty() && gf->eCartella(cartella)) cartelle.push_back(cartella);
    for (const std::string& c : cartelle) {
        if (os::cartellaScrivibile(c)) continue;
        motivo = os::ultimoErrore();
        return c;
    }
    return "";
}

std::string Commessa::cartellaCheHaRifiutato(int& motivo) const {
    if (!marche->nonScrivibile.cartella.empty()) {
        motivo = marche->nonScrivibile.motivo;
        return marche->nonScrivibile.cartella;
    }
    return cartellaNonScrivibile(motivo);
}

void Commessa::segnalaCartellaNonScrivibile(const std::string& cartella, int motivo,
                                            const std::vector<std::string>& rimasti,
                                            std::vector<std::string>* esito) {
    std::string testo = tr(Id.empty() ? "LA_NUOVA_COMMESSA" : "LA_COMMESSA");
    if (!Id.empty()) testo += " " + Id;
    if (!nome.empty()) testo += " \"" + nome + "\"";
    const std::string perche = motivo == os::ERRORE_PROTETTO_IN_SCRITTURA ? tr("CARTELLA_SOLA_LETTURA")
                               : motivo == os::ERRORE_ACCESSO_NEGATO
                                   ? tr("CARTELLA_SENZA_PERMESSO")
                                   : tr("MOTIVO") + " " + motivoErrore(totale, motivo) + ".";
    testo += " " + tr("NON_SALVATA_CARTELLA_NON_SCRIVIBILE") + "\n" + cartella + "\n" + perche + " " +
             tr("SALVATAGGIO_RIFIUTATO_COSA_FARE");
    for (const std::string& r : rimasti) testo += "\n" + r;
    if (esito != nullptr) {
        esito->push_back(testo);
        return;
    }
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    totale->gestoreMessaggi->aggiungiMessaggio(testo, tr("ERRORE"), gestoreMessaggi::ERRORE);
}

// ---------------------------------------------------------------- queries

std::string Commessa::confrontaConVersionePrecedente() const {
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || !eIdCommessa(Id) || archivio::cartella().empty()) return "";
    std::vector<std::string> salvate;
    gf->elencaCartelle(salvate, archivio::percorso(cartellaRelativaDi(Id) + "/Marche"));
    const int prima = static_cast<int>(salvate.size());
    const int ora = numeroMarche();
    if (ora + 2 >= prima) return "";
    return "La commessa ha " + interoInStringa(prima - ora) +
           " marche meno della sua versione precedente.\nProseguire?";
}

bool Commessa::esisteDocumento(const std::string& nomeFile) const {
    for (const std::string& cartella : {cartellaReport(), cartellaTmp()})
        for (const std::string& file : fileSotto(cartella))
            if (nomeNudo(file) == nomeFile) return true;
    return false;
}
