// The items a move, a backup and a restore carry (the manifest's entries,
// wildcards expanded), their checks and copies, and the marked work
// folders a move and a backup build their copies in.

#include "files/gestoreCartella.h"

#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartellaInterno.h"
#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"

using namespace gestoreCartellaInterno;

namespace {

// The manager's own files: they describe where and what the folder is, so a
// whole-folder entry of the manifest neither carries nor removes them. A
// damaged location file kept aside (percorsoCartella.itsl.danneggiato) stays
// beside the location file too.
bool eFileDelGestore(const std::string& nome) {
    return nome.rfind("percorsoCartella.itsl", 0) == 0 || nome == "logBackup.txt" ||
           nome == "GestoreCartellaDati.itsl";
}

}  // namespace

// ------------------------------------------------------ listed items

// The entries to work on in `base`. An entry whose last part is "*" stands
// for every file of its folder, "*/" for every subfolder: folders such as
// the job reports hold items whose names no manifest can know.
bool gestoreCartella::vociEffettive(const std::string& base, std::vector<std::string>& voci,
                                    std::string& illeggibile, std::string* nonCopiabile) const {
    for (const std::string& voce : fileDaSpostare) {
        const bool soloCartelle = voce == "*/" || (voce.size() > 2 &&
                                                   voce.compare(voce.size() - 3, 3, "/*/") == 0);
        const bool soloFile =
            voce == "*" || (voce.size() > 1 && voce.compare(voce.size() - 2, 2, "/*") == 0);
        if (!soloCartelle && !soloFile) {
            voci.push_back(voce);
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
            if (prefisso.empty() && eFileDelGestore(v.nome)) continue;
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
    if (!ok) gestoreFile->errori.push_back("impossibile elencare la cartella " + illeggibile);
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
    if (!ok) segnalaCopiaFallita();
    return ok;
}

bool gestoreCartella::verificaVoci(const std::string& base, const std::string& destinazione, long* file) {
    std::vector<std::string> voci;
    std::string dove;
    std::string nonCopiabile;
    if (!vociEffettive(base, voci, dove, &nonCopiabile)) {
        if (!nonCopiabile.empty()) rifiuta("NOME_NON_COPIABILE", nonCopiabile);
        else rifiuta("CARTELLA_NON_LEGGIBILE", dove);
        return false;
    }
    for (const std::string& voce : voci) {
        const std::string relativo = eVoceCartella(voce) ? voce.substr(0, voce.size() - 1) : voce;
        ::gestoreFile::Ostacolo ostacolo = ::gestoreFile::Ostacolo::nessuno;
        if (gestoreFile->verificaCopia(base + "/" + relativo, base, ostacolo, dove,
                                       destinazione + "/" + relativo, file))
            continue;
        gestoreFile->errori.clear();
        switch (ostacolo) {
        case ::gestoreFile::Ostacolo::illeggibile: rifiuta("CARTELLA_NON_LEGGIBILE", dove); break;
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
    bool ok = vociEffettive(base, voci, illeggibile);
    for (const std::string& voce : voci) {
        const bool cartella = eVoceCartella(voce);
        const std::string percorso = base + "/" + (cartella ? voce.substr(0, voce.size() - 1) : voce);
        // Done again after a kill, the removal passes over what went.
        if (!os::esisteNome(percorso) || (!cartella && ::gestoreFile::eMessoDaParte(nomeNudo(percorso)))) continue;
        const bool tolta = cartella ? gestoreFile->cancellaCartella(percorso, true)
                                    : gestoreFile->eliminaFile(percorso, false, true);
        ok = tolta && ok;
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
    gf.errori.push_back("impossibile creare il file " + marca + " (error " + std::to_string(os::ultimoErrore()) +
                        ")");
    return false;
}

bool gestoreCartella::togliMarca(const std::string& cartella) {
    return gestoreFile->eliminaFile(cartella + "/" + marcaIncompleta, true, true);
}

bool gestoreCartella::rimuoviCartellaLavoro(const std::string& cartella) {
    // The lock first: a copy another program holds stays marked as work.
    if (!bloccoCartelle::rimuoviLasciato(cartella)) return false;
    if (eIncompleta(cartella) && !togliMarca(cartella)) return false;
    return gestoreFile->cancellaCartella(cartella, true);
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

bool gestoreCartella::preparaCartellaLavoro(const std::string& cartella) {
    if (os::esisteNome(cartella)) {
        // Only our own leftover may go: a folder of the user's with that
        // name is named and left alone.
        if (!eLavoroLasciato(cartella)) {
            rifiuta("Esiste gia la cartella", cartella);
            return false;
        }
        if (!rimuoviCartellaLavoro(cartella)) {
            segnalaCopiaFallita();
            return false;
        }
    }
    if (!gestoreFile->creaCartella(cartella, true)) {
        segnalaCopiaFallita();
        return false;
    }
    if (scriviMarca(*gestoreFile, cartella, testoMarca)) return true;
    gestoreFile->cancellaCartella(cartella, true);
    segnalaCopiaFallita();
    return false;
}
