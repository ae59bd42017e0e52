#include "files/cartelleAllegati.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "core/utilitaFili.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "files/ListaRecord.h"
#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <ctime>
#include <unordered_set>
#include <vector>

namespace {

bool contieneNome(const std::string& cartella, const std::string& nome) {
    for (const std::string& percorso : fileSotto(cartella))
        if (nomeNudo(percorso) == nome) return true;
    return false;
}

// The waiting files of the staging folder, by bare name: every file but
// those set aside. A name the record lists is the user's file whatever it
// looks like ("offerta_deleted.pdf"): the set-aside mark is read only from
// a name the record does not list.
std::vector<std::string> fileInAttesa(const std::string& cartellaTmp,
                                      const std::vector<std::string>& nominati) {
    std::vector<std::string> nomi;
    for (const std::string& percorso : fileSotto(cartellaTmp)) {
        const std::string nome = nomeNudo(percorso);
        if (!gestoreFile::eMessoDaParte(nome) || contieneStringa(nome, nominati)) nomi.push_back(nome);
    }
    return nomi;
}

gestoreFile* fileManager(classTotale* totale) {
    return totale == nullptr ? nullptr : totale->gestoreFile;
}

// A file of that plain name, one the record lists, waits directly in the
// staging folder.
bool inAttesa(const gestoreFile& gf, const std::string& cartellaTmp, const std::string& nome) {
    return eNomeSemplice(nome) && gf.eFile(cartellaTmp + nome);
}

// The names of `nomi` that wait directly in the staging folder, in their
// order. A list of many names (the documents of every supplier, at each
// start) is matched against one listing of the folder, each name found
// then looked at as inAttesa does; a look per name costs two for a name
// that is not there, a listing about as much as two. A staging folder that
// is not there holds no name: none is looked at.
std::vector<std::string> nominatiInAttesa(const gestoreFile& gf, const std::string& cartellaTmp,
                                          const std::vector<std::string>& nomi) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (nomi.size() > 2) {
        const int errore = os::elencaCartella(cartellaTmp, voci, os::QualiVoci::tutte, &aperta);
        if (!aperta && os::eMancante(errore)) return {};
    }
    std::unordered_set<std::string> presenti;
    for (const os::VoceCartella& voce : voci)
        if (!voce.cartella) presenti.insert(voce.nome);
    std::vector<std::string> attesa;
    for (const std::string& nome : nomi)
        if ((!aperta || presenti.count(nome) > 0) && inAttesa(gf, cartellaTmp, nome)) attesa.push_back(nome);
    return attesa;
}

// A verified copy into the item folder, then the staged file removed: the
// copy is the record's file now, and the staging folder keeps nothing of
// it. A failed copy leaves it waiting for the next save.
bool archivia(gestoreFile& gf, const std::string& cartella, const std::string& cartellaTmp,
              const std::string& nome) {
    if (!gf.copiaFile(cartellaTmp + nome, cartella + nome, false, true)) return false;
    gf.eliminaFile(cartellaTmp + nome, true, true);
    return true;
}

// True when nothing bears the staging folder's name: nothing waits there
// and nothing is left to clean. One look, which a save of a list pays for
// every record.
bool mancaCartellaTmp(const std::string& cartellaTmp) {
    return cartellaTmp.empty() || !os::esisteNome(senzaBarraFinale(cartellaTmp));
}

// A staging folder of one record, once a save or a discard is through with
// it: what an older version set aside there ("_deleted", never a file the
// record names) goes, and the folder too when nothing is left in it; the
// next file put in makes it again. A folder that cannot be listed is left
// as it is.
void pulisciCartellaTmp(gestoreFile& gf, const std::string& cartellaTmp,
                        const std::vector<std::string>& nominati) {
    if (cartellaTmp.empty()) return;
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    os::elencaCartella(senzaBarraFinale(cartellaTmp), voci, os::QualiVoci::tutte, &aperta);
    if (!aperta) return;
    bool resta = false;
    for (const os::VoceCartella& voce : voci) {
        const bool scarto = !voce.cartella && !voce.collegamento && !voce.speciale &&
                            gestoreFile::eMessoDaParte(voce.nome) && !contieneStringa(voce.nome, nominati);
        if (!scarto || !gf.eliminaFile(cartellaTmp + voce.nome, true, true)) resta = true;
    }
    if (!resta) gf.eliminaCartellaVuota(senzaBarraFinale(cartellaTmp), true);
}

// A file of the ledger of annotaInAttesa: as it was staged.
struct Annotato {
    std::string nome;
    long long dimensione = -1;
    std::time_t data = -1;
};

// A line of the ledger: "<size> <time> <name>", the name last, as it is.
std::string rigaAnnotata(const Annotato& a) {
    return std::to_string(a.dimensione) + " " + std::to_string(static_cast<long long>(a.data)) + " " + a.nome + "\r\n";
}

// The ledger, the most it may grow to: a line for each of some thousands of
// uploads never saved.
const std::size_t massimoRegistro = 1 << 20;

// What the ledger notes, into `annotati`; nothing when it is missing. False
// when it is there but cannot be read or trusted (not a small regular file
// of lines of printable text, each as written here): it is then neither
// rewritten nor removed, so that what it notes is never lost.
bool leggiAnnotati(const std::string& registro, std::vector<Annotato>& annotati) {
    annotati.clear();
    std::string testo;
    std::vector<std::string> righe;
    const os::FilePiccolo letto = os::leggiFilePiccolo(registro, testo, massimoRegistro);
    if (letto == os::FilePiccolo::mancante) return true;
    if (letto != os::FilePiccolo::letto || !os::righeStampabili(testo, righe)) return false;
    for (const std::string& riga : righe) {
        const std::size_t primo = riga.find(' ');
        const std::size_t secondo = primo == std::string::npos ? primo : riga.find(' ', primo + 1);
        if (secondo == std::string::npos) return false;
        Annotato a;
        a.nome = riga.substr(secondo + 1);
        const std::string dimensione = riga.substr(0, primo);
        const std::string data = riga.substr(primo + 1, secondo - primo - 1);
        if (!eNomeSemplice(a.nome) || dimensione.empty() || data.empty() || !eIntero(dimensione) || !eIntero(data))
            return false;
        a.dimensione = std::stoll(dimensione);
        a.data = static_cast<std::time_t>(std::stoll(data));
        annotati.push_back(a);
    }
    return true;
}

// The file at `percorso` is still the one staged: a regular file (not a
// link) of the size and time noted.
bool comeAnnotato(const std::string& percorso, const Annotato& a) {
    return !os::eCollegamento(percorso) && os::eFileOrdinario(percorso) &&
           os::dimensioneFile(percorso) == a.dimensione && os::dataModifica(percorso) == a.data;
}

}  // namespace

void annotaInAttesa(const std::string& registro, const std::string& cartellaTmp, const std::string& nome) {
    std::vector<std::string> righe;
    if (registro.empty() || cartellaTmp.empty() || !eNomeSemplice(nome) || !os::righeStampabili(nome, righe) ||
        righe.size() != 1)
        return;
    Annotato nuovo;
    nuovo.nome = nome;
    nuovo.dimensione = os::dimensioneFile(cartellaTmp + nome);
    nuovo.data = os::dataModifica(cartellaTmp + nome);
    if (nuovo.dimensione < 0 || nuovo.data == -1) return;
    // A ledger that cannot be read is left as it is (the start names it):
    // not noted, the file is only left at the start, as another's is.
    std::vector<Annotato> annotati;
    if (!leggiAnnotati(registro, annotati)) return;
    std::string testo;
    for (const Annotato& a : annotati)
        if (a.nome != nome) testo += rigaAnnotata(a);
    os::scriviFile(registro, testo + rigaAnnotata(nuovo));
}

void scartaInAttesaPropri(classTotale* totale, const std::string& registro, const std::string& cartellaTmp,
                          const std::vector<std::string>& nominati) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || registro.empty() || cartellaTmp.empty()) return;
    std::vector<Annotato> annotati;
    if (!leggiAnnotati(registro, annotati)) {
        // What it noted stays where it waits until the ledger can be read.
        listaRecord::accodaMessaggio(totale,
                                     listaRecord::traduci(totale, "REGISTRO_IN_ATTESA_ILLEGGIBILE") + "\n" + registro,
                                     "ATTENZIONE", gestoreMessaggi::AVVISO);
        return;
    }
    std::string resto;
    for (const Annotato& a : annotati) {
        const std::string percorso = cartellaTmp + a.nome;
        if (!comeAnnotato(percorso, a)) continue;
        if (contieneStringa(a.nome, nominati) || !gf->eliminaFile(percorso, true, true)) resto += rigaAnnotata(a);
    }
    if (!resto.empty())
        os::scriviFile(registro, resto);
    else if (os::eFileOrdinario(registro) && !os::eCollegamento(registro))
        os::eliminaFile(registro);
    togliCartellaVuota(totale, cartellaTmp);
}

void scartaCartellaMaiSalvata(classTotale* totale, const std::string& cartella) {
    gestoreFile* gf = fileManager(totale);
    // After a restore the folder of that number may be a restored record's.
    if (gf == nullptr || cartella.empty() || listaRecord::salvataggiBloccati(totale) || !gf->eCartella(cartella))
        return;
    gf->cancellaCartella(senzaBarraFinale(cartella), true);
}

void togliCartellaVuota(classTotale* totale, const std::string& cartella) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartella.empty()) return;
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    os::elencaCartella(senzaBarraFinale(cartella), voci, os::QualiVoci::tutte, &aperta);
    if (aperta && voci.empty()) gf->eliminaCartellaVuota(senzaBarraFinale(cartella), true);
}

bool haAllegatiInAttesa(const std::string& cartellaTmp, const std::vector<std::string>& nominati) {
    return !fileInAttesa(cartellaTmp, nominati).empty();
}

bool idNominaCartella(classTotale* totale, const std::string& file, const std::string& record,
                      const std::string& id) {
    if (id.empty() || eNomeSemplice(id)) return true;
    listaRecord::accodaMessaggio(totale,
                                 listaRecord::traduci(totale, "ID_SENZA_CARTELLA") + " " + file + " (" + record +
                                     "): '" + id + "'",
                                 "Attenzione", gestoreMessaggi::AVVISO);
    return false;
}

CartelleRecord cartelleAllegati(classTotale* totale, const std::string& tipo, const std::string& chiave,
                                const std::string& chiaveFissa) {
    if (!chiave.empty() && !eNomeSemplice(chiave)) return CartelleRecord();
    return CartelleRecord(totale, &classTotale::gestoreCartellaZuvidiVA,
                          tipo + "/" + (chiave.empty() ? chiaveFissa : chiave));
}

std::vector<Attesa> statiAttesa(const std::vector<std::string>& cartelleTmp) {
    std::vector<Attesa> stati(cartelleTmp.size(), Attesa::daVedere);
    perOgniInParallelo(cartelleTmp.size(), 4, 64, [&](std::size_t i) {
        if (cartelleTmp[i].empty()) return;
        std::vector<os::VoceCartella> voci;
        bool aperta = false;
        const int errore = os::elencaCartella(senzaBarraFinale(cartelleTmp[i]), voci, os::QualiVoci::tutte, &aperta);
        if (!aperta)
            stati[i] = os::eMancante(errore) ? Attesa::mancante : Attesa::daVedere;
        else if (errore == 0 && voci.empty())
            stati[i] = Attesa::vuota;
    });
    return stati;
}

bool esisteAllegato(const std::string& cartella, const std::string& cartellaTmp,
                    const std::string& nome) {
    return contieneNome(cartella, nome) || contieneNome(cartellaTmp, nome);
}

std::string percorsoAllegato(classTotale* totale, const std::string& cartella,
                             const std::string& cartellaTmp, const std::string& nome) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || !eNomeSemplice(nome)) return "";
    if (!cartella.empty() && gf->eFile(cartella + nome)) return cartella + nome;
    if (!cartellaTmp.empty() && gf->eFile(cartellaTmp + nome)) return cartellaTmp + nome;
    return "";
}

std::vector<std::string> confermaAllegati(classTotale* totale, const std::string& cartella,
                                          const std::string& cartellaTmp,
                                          const std::vector<std::string>& nominati) {
    std::vector<std::string> nonArchiviati;
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartella.empty() || mancaCartellaTmp(cartellaTmp)) return nonArchiviati;
    for (const std::string& nome : fileInAttesa(cartellaTmp, nominati))
        if (!archivia(*gf, cartella, cartellaTmp, nome)) nonArchiviati.push_back(cartellaTmp + nome);
    pulisciCartellaTmp(*gf, cartellaTmp, nominati);
    return nonArchiviati;
}

void scartaAllegati(classTotale* totale, const std::string& cartellaTmp,
                    const std::vector<std::string>* nominati) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || mancaCartellaTmp(cartellaTmp)) return;
    for (const std::string& nome : fileInAttesa(cartellaTmp, {}))
        gf->eliminaFile(cartellaTmp + nome, true, true);
    // What looks set aside may still be a name a saved record lists, whose
    // filing failed: only who knows the names takes it away.
    if (nominati != nullptr)
        pulisciCartellaTmp(*gf, cartellaTmp, *nominati);
    else
        togliCartellaVuota(totale, cartellaTmp);
}

std::vector<std::string> confermaAllegatiNominati(classTotale* totale, const std::string& cartella,
                                                  const std::string& cartellaTmp,
                                                  const std::vector<std::string>& nomi) {
    std::vector<std::string> nonArchiviati;
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartella.empty() || cartellaTmp.empty()) return nonArchiviati;
    for (const std::string& nome : nomi)
        if (inAttesa(*gf, cartellaTmp, nome) && !archivia(*gf, cartella, cartellaTmp, nome))
            nonArchiviati.push_back(cartellaTmp + nome);
    togliCartellaVuota(totale, cartellaTmp);
    return nonArchiviati;
}

void scartaAllegatiNominati(classTotale* totale, const std::string& cartellaTmp,
                            const std::vector<std::string>& nomi) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartellaTmp.empty()) return;
    for (const std::string& nome : nomi)
        if (inAttesa(*gf, cartellaTmp, nome)) gf->eliminaFile(cartellaTmp + nome, true, true);
    togliCartellaVuota(totale, cartellaTmp);
}

void scartaAllegatiTolti(classTotale* totale, const std::string& cartella,
                         std::vector<std::string>& tolti,
                         const std::vector<std::string>& nominati) {
    gestoreFile* gf = fileManager(totale);
    if (gf != nullptr && !cartella.empty()) {
        for (const std::string& nome : tolti) {
            if (contieneStringa(nome, nominati)) continue;
            if (eNomeSemplice(nome) && gf->eFile(cartella + nome))
                gf->eliminaFile(cartella + nome, false, true);
        }
    }
    tolti.clear();
}

void recuperaAllegatiSalvati(classTotale* totale, const std::string& cartella,
                             const std::string& cartellaTmp,
                             const std::vector<std::string>& nomiSalvati) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartella.empty() || cartellaTmp.empty()) return;
    for (const std::string& nome : nominatiInAttesa(*gf, cartellaTmp, nomiSalvati))
        if (!gf->eFile(cartella + nome)) archivia(*gf, cartella, cartellaTmp, nome);
}
