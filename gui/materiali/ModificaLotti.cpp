/*
 * Holds the state of one batch under edit and moves its certificate files between the disk and the
 * batch's list of names. mostra sets the record; modificaLotto or iniziaCertificati then gives
 * lottoCorrente a batch to answer, and the certificate methods work on that batch. A file is
 * attached in two steps: scegliFile checks and remembers the path, allegaCertificato copies it.
 * confermaLotto ends the edit. Files are looked up in the item folder first, then in the staging
 * folder, and refusals are queued as messages through errore.
 */
#include "gui/materiali/ModificaLotti.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreFile.h"
#include "materials/Lotto.h"
#include "platform/os/Sistema.h"

#include <algorithm>

ModificaLotti::ModificaLotti(classTotale* totale) : totale_(totale) {}

// A pending batch never added is part of no record: it goes with the editor.
ModificaLotti::~ModificaLotti() = default;

bool ModificaLotti::mostra(const MaterialeConLotti& materiale) {
    const bool altro = materiale.record != materiale_.record;
    // The descriptor is copied even for the same record, so its list and folder pointers are
    // renewed while an edit in progress goes on. Records are told apart by address alone.
    materiale_ = materiale;
    if (altro) {
        inModifica_ = nullptr;
        nuovo_.reset();
        percorsoScelto_.clear();
    }
    return altro;
}

Lotto* ModificaLotti::lottoCorrente() const {
    // A batch in edit hides a pending one, which stays held in nuovo_ meanwhile. The pointer
    // answered owns nothing.
    return inModifica_ != nullptr ? inModifica_ : nuovo_.get();
}

Lotto* ModificaLotti::modificaLotto(int riga) {
    // With three batches rows 0 to 2 pass; -1 and 3 answer null and leave the batch already in
    // edit as it is.
    if (materiale_.lotti == nullptr || riga < 0 ||
        riga >= static_cast<int>(materiale_.lotti->size()))
        return nullptr;
    inModifica_ = (*materiale_.lotti)[static_cast<std::size_t>(riga)];
    return inModifica_;
}

std::vector<std::string> ModificaLotti::apriLotto(int riga) {
    std::vector<std::string> percorsi;
    const Lotto* lotto = modificaLotto(riga);
    if (lotto == nullptr) return percorsi;
    for (const std::string& nome : lotto->certColata) {
        // percorsoDaAprire queues the error itself, so a missing file is only left out: with the
        // second of three certificates missing, the first and third paths come back.
        const std::string percorso = percorsoDaAprire(nome);
        if (!percorso.empty()) percorsi.push_back(percorso);
    }
    return percorsi;
}

void ModificaLotti::iniziaCertificati() {
    // A batch in edit already takes the certificates, so no second one is begun beside it.
    if (inModifica_ != nullptr) return;
    nuovo_ = std::make_unique<Lotto>();
}

bool ModificaLotti::confermaLotto(const std::string& ddt, const std::string& codice,
                                  bool esaurito) {
    Lotto* lotto = lottoCorrente();
    // Everything is tested before the first field is written, so a refusal leaves no half-changed
    // batch. The list is tested too, because a pending batch is inserted into it below.
    if (lotto == nullptr || ddt.empty() || codice.empty() || lotto->certColata.empty() ||
        materiale_.lotti == nullptr) {
        errore("QUESTO_LOTTO_FORM_ERRATTO");
        return false;
    }
    lotto->ddt = ddt;
    lotto->codice = codice;
    lotto->esaurito = esaurito;
    // Ownership passes here: release empties nuovo_ and the record's list keeps the raw pointer,
    // so the reset below deletes nothing. When a batch in edit was confirmed instead, that reset
    // drops any pending one.
    if (lotto == nuovo_.get()) materiale_.lotti->insert(materiale_.lotti->begin(), nuovo_.release());
    inModifica_ = nullptr;
    nuovo_.reset();
    return true;
}

std::string ModificaLotti::scegliFile(const std::string& percorso, const std::string& etichetta) {
    if (lottoCorrente() == nullptr) return etichetta;
    percorsoScelto_ = percorso;
    if (percorso.empty()) return etichetta;
    const std::string nome = nomeNudo(percorso);
    if (!eNomeSemplice(nome)) {
        errore("FILE_NON_COPIA_CORRET");
        return "";
    }
    // The bare name is all that ties a batch to its file, so it must be free in both folders; two
    // files of one name could not be told apart later.
    if (esisteAllegato(materiale_.cartella(), materiale_.cartellaTmp(), nome)) {
        errore("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA");
        return "";
    }
    return nome;
}

bool ModificaLotti::allegaCertificato(const std::string& nome) {
    Lotto* lotto = lottoCorrente();
    if (lotto == nullptr || nome.empty()) return false;
    // Moved to a local and cleared at once, so each way out below forgets the choice and another
    // attachment needs a new scegliFile.
    const std::string sorgente = percorsoScelto_;
    percorsoScelto_.clear();
    gestoreFile* gf = totale_ != nullptr ? totale_->gestoreFile : nullptr;
    const std::string tmp = materiale_.cartellaTmp();
    const std::string destinazione = tmp + nome;
    // Only a regular file is taken (a FIFO would stall the copy), and what is
    // taken in can never run when opened.
    const bool daCopiare = gf != nullptr && !sorgente.empty() && eNomeSemplice(nome) && !tmp.empty() &&
                           os::eFileOrdinario(sorgente);
    // The material's folders come with its first file.
    if (daCopiare && materiale_.cartelle != nullptr) materiale_.cartelle->crea();
    bool copiato = daCopiare && gf->copiaFile(sorgente, destinazione, false, true);
    // A copy that cannot lose its execute permission is deleted again and counts as failed. The
    // name joins the batch only after both steps, so a failure adds no name without a file.
    if (copiato && !os::togliEsecuzione(destinazione)) {
        gf->eliminaFile(destinazione, true, true);
        copiato = false;
    }
    if (copiato)
        lotto->certColata.push_back(nome);
    else
        errore("FILE_NON_COPIA_CORRET");
    return true;
}

bool ModificaLotti::eliminaCertificato(int riga) {
    Lotto* lotto = lottoCorrente();
    if (lotto == nullptr || riga < 0 || riga >= static_cast<int>(lotto->certColata.size()))
        return false;
    const std::string nome = lotto->certColata[static_cast<std::size_t>(riga)];
    // The name must leave before nominatoAncora looks, or this entry itself would count as a
    // remaining use and the file would never be touched.
    lotto->certColata.erase(lotto->certColata.begin() + riga);
    // A file another batch still names stays where it is.
    if (nominatoAncora(nome) || !eNomeSemplice(nome)) return true;
    gestoreFile* gf = totale_ != nullptr ? totale_->gestoreFile : nullptr;
    if (gf == nullptr) return true;
    const std::string cartella = materiale_.cartella();
    const std::string tmp = materiale_.cartellaTmp();
    // A file in the item folder is only noted, once per name, and stays on disk here; the staging
    // folder is tried only when the item folder lacks it.
    if (!cartella.empty() && gf->eFile(cartella + nome)) {
        std::vector<std::string>* tolti = materiale_.certificatiTolti;
        if (tolti != nullptr && std::find(tolti->begin(), tolti->end(), nome) == tolti->end())
            tolti->push_back(nome);
    } else if (!tmp.empty() && gf->eFile(tmp + nome)) {
        // Never saved, it is no record's: nothing of it stays to be filed.
        gf->eliminaFile(tmp + nome, true, true);
        togliCartellaVuota(totale_, tmp);
    }
    return true;
}

std::string ModificaLotti::apriCertificato(int riga) {
    const Lotto* lotto = lottoCorrente();
    if (lotto == nullptr || riga < 0 || riga >= static_cast<int>(lotto->certColata.size()))
        return "";
    return percorsoDaAprire(lotto->certColata[static_cast<std::size_t>(riga)]);
}

std::string ModificaLotti::percorsoDaAprire(const std::string& nome) {
    std::string percorso;
    // A name refused here leaves the path empty and ends in the same error as a missing file. Each
    // folder is tested for emptiness first, since "" plus the name would be looked up in the
    // working directory.
    if (eNomeSemplice(nome)) {
        const std::string cartella = materiale_.cartella();
        const std::string tmp = materiale_.cartellaTmp();
        if (!cartella.empty() && os::eFile(cartella + nome))
            percorso = cartella + nome;
        else if (!tmp.empty() && os::eFile(tmp + nome))
            percorso = tmp + nome;
    }
    // Only the record's own regular file goes to another program: not a link
    // that leads elsewhere, nor a device or a FIFO.
    if (percorso.empty() || !os::eFileOrdinario(percorso) || os::eCollegamento(percorso)) {
        errore("CERTIFICATO_NON_ESISTE_O_DANEGGIATO", nome);
        return "";
    }
    return percorso;
}

bool ModificaLotti::nominatoAncora(const std::string& nome) const {
    auto nomina = [&nome](const Lotto* lotto) {
        return lotto != nullptr && std::find(lotto->certColata.begin(), lotto->certColata.end(),
                                             nome) != lotto->certColata.end();
    };
    // The pending batch is not in the record's list until it is confirmed, so it is asked
    // separately.
    if (nomina(nuovo_.get())) return true;
    if (materiale_.lotti == nullptr) return false;
    return std::any_of(materiale_.lotti->begin(), materiale_.lotti->end(), nomina);
}

void ModificaLotti::errore(const std::string& chiave, const std::string& dettaglio) {
    if (totale_ == nullptr || totale_->gestoreMessaggi == nullptr) return;
    // Without a language manager the key itself is shown. The detail, such as a file name, follows
    // untranslated on a second line.
    auto traduci = [this](const std::string& k) {
        return totale_->gestoreLingua != nullptr ? totale_->gestoreLingua->traduci(k) : k;
    };
    std::string testo = traduci(chiave);
    if (!dettaglio.empty()) testo += "\n" + dettaglio;
    totale_->gestoreMessaggi->aggiungiMessaggio(testo, traduci("ERRORE"), gestoreMessaggi::ERRORE);
}

std::vector<std::vector<std::string>> ModificaLotti::righeLotti(const std::vector<Lotto*>& lotti) {
    std::vector<std::vector<std::string>> righe;
    righe.reserve(lotti.size());
    // Each pointer is read directly, so the list must hold no null. A batch in use with two
    // certificates gives its DDT, its code, "2" and an empty cell.
    for (const Lotto* lotto : lotti)
        righe.push_back({lotto->ddt, lotto->codice,
                         interoInStringa(static_cast<int>(lotto->certColata.size())),
                         lotto->esaurito ? "esaurito" : ""});
    return righe;
}

std::string ModificaLotti::domandaEliminaCertificato(const gestoreLingua& lingua) {
    return lingua.traduci("CANC_CERT_COLATA") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
}
