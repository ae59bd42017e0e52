// The items a move, a backup and a restore carry (the manifest's entries,
// wildcards expanded), their checks and copies, and the marked work
// folders a move and a backup build their copies in.

#include "files/gestoreCartella.h"

#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

using namespace gestoreCartellaInterno;

const char* const gestoreCartella::fileMessiDaParte = ".ferrolan.messiDaParte";

namespace gestoreCartellaInterno {

bool leggiLungo(const std::string& testo, long long& valore) {
    if (testo.empty() || testo.size() > 20) return false;
    const std::size_t inizio = testo[0] == '-' ? 1 : 0;
    if (inizio == testo.size() || testo.find_first_not_of("0123456789", inizio) != std::string::npos) return false;
    errno = 0;
    valore = std::strtoll(testo.c_str(), nullptr, 10);
    return errno == 0;
}

// ------------------------------------------------------ what the moves set aside

bool rilevaMessoDaParte(const std::string& percorso, FileMessoDaParte& rilevato) {
    if (!os::esisteNome(percorso)) return false;
    rilevato.dimensione = os::dimensioneFile(percorso);
    rilevato.data = os::dataModificaNs(percorso);
    return true;
}

// The record holds a line a file: its size, its time and its path relative
// to the place, separated by spaces (the path last, spaces and all).
MessiDaParte leggiMessiDaParte(const std::string& base) {
    MessiDaParte messi;
    std::string testo;
    std::vector<std::string> righe;
    // One that cannot be read, or holds what the program never wrote there,
    // vouches for nothing: what it named is taken as any file is.
    if (!os::leggiFile(base + "/" + gestoreCartella::fileMessiDaParte, testo, massimoFileDelGestore) ||
        !os::righeStampabili(testo, righe))
        return messi;
    for (const std::string& riga : righe) {
        const std::size_t primo = riga.find(' ');
        const std::size_t secondo = primo == std::string::npos ? primo : riga.find(' ', primo + 1);
        if (secondo == std::string::npos) continue;
        FileMessoDaParte atteso;
        const std::string relativo = riga.substr(secondo + 1);
        if (!leggiLungo(riga.substr(0, primo), atteso.dimensione) ||
            !leggiLungo(riga.substr(primo + 1, secondo - primo - 1), atteso.data) || !voceInterna(relativo))
            continue;
        FileMessoDaParte trovato;
        if (rilevaMessoDaParte(base + "/" + relativo, trovato) && trovato == atteso) messi[relativo] = atteso;
    }
    return messi;
}

bool scriviMessiDaParte(const std::string& base, const MessiDaParte& messi) {
    std::string testo;
    // A name with a control character (which no line of the record may
    // hold) is left out: taken as any file is, it is known by its name.
    for (const auto& [relativo, file] : messi)
        if (std::none_of(relativo.begin(), relativo.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            testo += std::to_string(file.dimensione) + " " + std::to_string(file.data) + " " + relativo + "\r\n";
    return os::scriviFile(base + "/" + gestoreCartella::fileMessiDaParte, testo);
}

std::string nomeLiberoDaParte(const std::string& base, const std::string& relativo, const MessiDaParte& presi) {
    std::string nome = ::gestoreFile::nomeMessoDaParte(relativo);
    while (os::esisteNome(base + "/" + nome) || presi.count(nome) != 0) nome = ::gestoreFile::nomeMessoDaParte(nome);
    return nome;
}

}  // namespace gestoreCartellaInterno

// ------------------------------------------------------ listed items

// The entries to work on in `base`. An entry whose last part is "*" stands
// for every file of its folder, "*/" for every subfolder: folders such as
// the job reports hold items whose names no manifest can know.
bool gestoreCartella::vociEffettive(const std::string& base, std::vector<std::string>& voci,
                                    std::string& illeggibile, std::string* nonCopiabile) const {
    // What a move set aside here is no item of the folder.
    const MessiDaParte messi = leggiMessiDaParte(base);
    for (const std::string& voce : fileDaSpostare) {
        const bool soloCartelle = voce == "*/" || (voce.size() > 2 &&
                                                   voce.compare(voce.size() - 3, 3, "/*/") == 0);
        const bool soloFile =
            voce == "*" || (voce.size() > 1 && voce.compare(voce.size() - 2, 2, "/*") == 0);
        if (!soloCartelle && !soloFile) {
            if (messi.count(senzaBarra(voce)) == 0) voci.push_back(voce);
            continue;
        }
        const std::string prefisso = voce.substr(0, voce.rfind('*'));
        const std::string cartella = base + "/" + prefisso;
        std::vector<os::VoceCartella> elenco;
        bool aperta = false;
        const int codice = os::elencaCartella(
            cartella, elenco, soloCartelle ? os::QualiVoci::soloCartelle : os::QualiVoci::soloFile,
            &aperta);
        // Nothing there is nothing to copy; something there that cannot be
        // read must never pass for an empty folder.
        if (codice != os::ERRORE_NESSUNO && (aperta || !os::eMancante(codice))) {
            illeggibile = prefisso.empty() ? base : base + "/" + prefisso.substr(0, prefisso.size() - 1);
            return false;
        }
        for (const os::VoceCartella& v : elenco) {
            if (v.nome.empty() || eFileDiLavoro(v.nome) ||
                ::gestoreFile::proprioTemporaneo(cartella.substr(0, cartella.size() - 1), v.nome))
                continue;
            if ((prefisso.empty() && eFileDelGestore(v.nome)) || messi.count(prefisso + v.nome) != 0) continue;
            // A name with a letter the program's texts lack is listed with
            // '?' in its place: it names no file, and the copy would pass
            // over the real one.
            if (nonCopiabile != nullptr && !os::esisteNome(cartella + v.nome)) {
                *nonCopiabile = cartella + v.nome;
                return false;
            }
            voci.push_back(prefisso + v.nome + (soloCartelle ? "/" : ""));
        }
    }
    return true;
}

bool gestoreCartella::copiaFileDaSpostare(const std::string& sorgente,
                                          const std::string& destinazione, bool soloPiuNuovi,
                                          bool aggiornaData) {
    gestoreFile->errori.clear();
    std::vector<std::string> voci;
    std::string illeggibile;
    bool ok = vociEffettive(sorgente, voci, illeggibile);
    if (!ok) gestoreFile->registraFallimento("impossibile elencare la cartella " + illeggibile, os::ultimoErrore());
    for (const std::string& voce : voci) {
        const bool cartella = eVoceCartella(voce);
        const std::string relativo = cartella ? voce.substr(0, voce.size() - 1) : voce;
        const std::string da = sorgente + "/" + relativo;
        if (cartella ? !gestoreFile->eCartella(da) : !gestoreFile->eFile(da)) continue;

        std::vector<std::string> parti;
        dividiStringa(relativo, parti, "/", true);
        std::string genitore = destinazione;
        for (std::size_t i = 0; i + 1 < parti.size(); ++i) {
            genitore += "/" + parti[i];
            if (!gestoreFile->eCartella(genitore)) gestoreFile->creaCartella(genitore, true);
        }
        if (!ok) continue;

        const std::string a = destinazione + "/" + relativo;
        if (cartella)
            ok = soloPiuNuovi ? gestoreFile->copiaCartellaSePiuNuova(da, a, false, aggiornaData, true)
                              : gestoreFile->copiaCartella(da, a, false, aggiornaData);
        else
            ok = soloPiuNuovi ? gestoreFile->copiaFileSePiuNuovo(da, a, aggiornaData, true)
                              : gestoreFile->copiaFile(da, a, aggiornaData, true);
    }
    if (!ok) segnalaCopiaFallita(sorgente, destinazione);
    return ok;
}

bool gestoreCartella::verificaVoci(const std::string& base, const std::string& destinazione, long* file) {
    std::vector<std::string> voci;
    std::string dove;
    std::string nonCopiabile;
    if (!vociEffettive(base, voci, dove, &nonCopiabile)) {
        if (!nonCopiabile.empty()) rifiuta("NOME_NON_COPIABILE", nonCopiabile);
        else rifiuta("CARTELLA_NON_LEGGIBILE", dove, os::ultimoErrore());
        return false;
    }
    for (const std::string& voce : voci) {
        const std::string relativo = eVoceCartella(voce) ? voce.substr(0, voce.size() - 1) : voce;
        ::gestoreFile::Ostacolo ostacolo = ::gestoreFile::Ostacolo::nessuno;
        if (gestoreFile->verificaCopia(base + "/" + relativo, base, ostacolo, dove,
                                       destinazione + "/" + relativo, file))
            continue;
        // The listing that failed left its error: no call of the system
        // layer came after it.
        const int errore = os::ultimoErrore();
        gestoreFile->errori.clear();
        switch (ostacolo) {
        case ::gestoreFile::Ostacolo::illeggibile: rifiuta("CARTELLA_NON_LEGGIBILE", dove, errore); break;
        case ::gestoreFile::Ostacolo::collegamentoEsterno: rifiuta("COLLEGAMENTO_ESTERNO", dove); break;
        case ::gestoreFile::Ostacolo::collegamentoCircolare:
            rifiuta("COLLEGAMENTO_CIRCOLARE", dove);
            break;
        case ::gestoreFile::Ostacolo::nomeNonCopiabile: rifiuta("NOME_NON_COPIABILE", dove); break;
        case ::gestoreFile::Ostacolo::percorsoTroppoLungo: rifiuta("PERCORSO_TROPPO_LUNGO", dove); break;
        default: rifiuta("FILE_NON_ORDINARIO", dove); break;
        }
        return false;
    }
    return true;
}

bool gestoreCartella::cancellaFileDaSpostare(const std::string& base) {
    std::vector<std::string> voci;
    std::string illeggibile;
    // Done again after a kill, the removal passes over what went aside: it
    // is no item any more.
    bool ok = vociEffettive(base, voci, illeggibile);
    // Each file takes the name it goes aside under, chosen before any goes
    // and recorded first: cut at any step, what went aside is known for a
    // set-aside, and what did not is still an item of the folder.
    MessiDaParte messi = leggiMessiDaParte(base);
    std::map<std::string, std::string> daParte;
    for (const std::string& voce : voci) {
        FileMessoDaParte rilevato;
        if (eVoceCartella(voce) || !rilevaMessoDaParte(base + "/" + voce, rilevato)) continue;
        const std::string nome = nomeLiberoDaParte(base, voce, messi);
        messi[nome] = rilevato;
        daParte[voce] = nome;
    }
    // A record that cannot be written (a full disk) keeps no file from going
    // aside, only renamed: named as set-asides, where the folder no longer
    // lives, they are known for them when it comes back
    // (restiDiUnoSpostamento).
    if (!daParte.empty()) scriviMessiDaParte(base, messi);
    for (const std::string& voce : voci) {
        const std::string percorso = base + "/" + senzaBarra(voce);
        if (eVoceCartella(voce)) {
            if (os::esisteNome(percorso)) ok = gestoreFile->cancellaCartella(percorso, true) && ok;
            continue;
        }
        const auto nome = daParte.find(voce);
        if (nome != daParte.end()) ok = gestoreFile->rinomina(percorso, base + "/" + nome->second, true) && ok;
    }
    return ok;
}

// ------------------------------------------- unfinished work of a move or backup

bool gestoreCartella::eIncompleta(const std::string& cartella) {
    return os::esisteNome(cartella + "/" + marcaIncompleta);
}

bool gestoreCartella::scriviMarca(::gestoreFile& gf, const std::string& cartella, const char* testo) {
    const std::string marca = cartella + "/" + marcaIncompleta;
    // Written in place: a marker cut short marks the folder all the same,
    // and no temporary file of it is ever left beside the work.
    if (eIncompleta(cartella) || os::creaFileInPosto(marca, testo)) return true;
    gf.registraFallimento("impossibile creare il file " + marca, os::ultimoErrore());
    return false;
}

bool gestoreCartella::togliMarca(const std::string& cartella) {
    return gestoreFile->eliminaFile(cartella + "/" + marcaIncompleta, true, true);
}

bool gestoreCartella::rimuoviCartellaLavoro(const std::string& cartella) {
    // The lock first: a copy another program holds stays marked as work.
    if (!bloccoCartelle::rimuoviLasciato(cartella)) return false;
    // Then all it holds, its marker last, and the folder: cut at any step it
    // is still marked, or empty, and the next try or start knows it for work
    // of its own and finishes clearing it.
    return suDisco(*gestoreFile, cartella, [&] { return rimuoviTutto(cartella, nullptr, marcaIncompleta); });
}

bool gestoreCartella::rimuoviTutto(const std::string& cartella, os::Fase* fase, const char* ultimo) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    const int codice = os::elencaCartella(cartella, voci, os::QualiVoci::tutte, &aperta);
    if (codice != os::ERRORE_NESSUNO && aperta) return gestoreFile->registraFallimento("impossibile elencare la cartella " + cartella, codice);
    bool ok = true;
    bool conUltimo = false;
    const auto togliFile = [&](const std::string& percorso) {
        // A read-only file goes as it is: its rights are never changed, since
        // it may be a second name of a file the data keep (one a restore's
        // backup lacks, carried in so), or of another data folder's (a copy
        // made with hard links), which would change with it.
        if (os::eliminaFile(percorso, true)) {
            if (fase != nullptr) fase->passo();
            return true;
        }
        gestoreFile->registraFallimento("impossibile cancellare il file " + percorso, os::ultimoErrore());
        return false;
    };
    for (const os::VoceCartella& v : voci) {
        const std::string percorso = cartella + "/" + v.nome;
        if (ultimo != nullptr && v.nome == ultimo) conUltimo = true;
        else if (v.cartella && !v.collegamento) ok = rimuoviTutto(percorso, fase) && ok;
        else ok = togliFile(percorso) && ok;
    }
    if (conUltimo && ok) ok = togliFile(cartella + "/" + ultimo);
    return ok && (!aperta || gestoreFile->eliminaCartellaVuota(cartella, false));
}

bool gestoreCartella::eLavoroLasciato(const std::string& cartella) {
    if (eIncompleta(cartella)) return true;
    // Killed before its marker was made (which is written in place): the
    // folder it had just made is empty.
    std::vector<os::VoceCartella> contenuto;
    bool aperta = false;
    os::elencaCartella(cartella, contenuto, os::QualiVoci::tutte, &aperta);
    return aperta && contenuto.empty();
}

bool gestoreCartella::preparaCartellaLavoro(const std::string& cartella, const std::string& testa) {
    if (os::esisteNome(cartella)) {
        // Only our own leftover may go: a folder of the user's with that
        // name is named and left alone.
        if (!eLavoroLasciato(cartella)) {
            rifiuta("Esiste gia la cartella", cartella);
            return false;
        }
        if (!rimuoviCartellaLavoro(cartella)) {
            segnalaFallimento(testa);
            return false;
        }
    }
    if (!gestoreFile->creaCartella(cartella, true)) {
        segnalaFallimento(testa);
        return false;
    }
    if (scriviMarca(*gestoreFile, cartella, testoMarca)) return true;
    gestoreFile->cancellaCartella(cartella, true);
    segnalaFallimento(testa);
    return false;
}
