/*
 * Finds, adds and withdraws the documents of a job, reads the entries that point to warehouse
 * certificates, and keeps certificate indexes right after a removal. A document lives in the
 * report folder or in the temporary one: new files are copied into the temporary folder, and
 * lookups try the report folder first. Withdrawal depends on the place found: a temporary file is
 * deleted at once, a report file is only queued in the job. The renumbering functions share one
 * index rule and walk all the marks.
 */
#include "jobs/documentiCommessa.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/serviziArchivio.h"
#include "platform/os/Sistema.h"
#include "procedures/Controllo.h"

#include <functional>

namespace {

const std::string prefissoMagazzino = "Magazzino->";

// The regular file `nome` directly inside `cartella` (ending with '/'), its
// real place inside that folder too (a link cannot lead out of it); "" else.
std::string fileNellaCartella(const std::string& cartella, const std::string& nome) {
    if (cartella.empty() || !eNomeSemplice(nome)) return "";
    const std::string percorso = cartella + nome;
    if (!os::eFileOrdinario(percorso)) return "";
    const std::string reale = os::percorsoRisolto(percorso);
    const std::string::size_type barra = reale.rfind('/');
    if (barra == std::string::npos) return "";
    // A file directly under the root has its only slash at position 0, where the substring would
    // be empty instead of "/".
    const std::string cartellaReale = barra == 0 ? "/" : reale.substr(0, barra);
    // Returns the path as it was joined, not the resolved one; ritiraDocumento relies on this when
    // it compares the result with the report folder's path.
    return os::eDentro(cartellaReale, senzaBarraFinale(cartella)) ? percorso : "";
}

void perOgniMarca(Commessa& commessa, const std::function<void(Marca&)>& azione) {
    if (!commessa.marche) return;
    for (unsigned m = 0; m < commessa.marche->dimensione(); ++m)
        if (Marca* marca = commessa.marche->elemento(static_cast<int>(m))) azione(*marca);
}

}  // namespace

std::string nomeFileScelto(const std::string& percorso) { return nomeNudo(percorso); }

std::string localizzaDocumento(const Commessa& commessa, const std::string& nome) {
    const std::string nelReport = fileNellaCartella(commessa.cartellaReport(), nome);
    if (!nelReport.empty()) return nelReport;
    return fileNellaCartella(commessa.cartellaTmp(), nome);
}

EsitoCopia copiaNelTmp(const Commessa& commessa, const std::string& sorgente, const std::string& nome) {
    const std::string tmp = commessa.cartellaTmp();
    if (sorgente.empty() || !eNomeSemplice(nome) || tmp.empty()) return EsitoCopia::nonCopiato;
    const std::string destinazione = tmp + nome;
    // The name must be free both among the job's documents and on disk, so an existing file is not
    // overwritten.
    if (commessa.esisteDocumento(nome) || os::esisteNome(destinazione)) return EsitoCopia::nomeEsistente;
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || !os::eFileOrdinario(sorgente)) return EsitoCopia::nonCopiato;
    // Comes after all the refusals, so a rejected request creates no folders.
    commessa.cartelle.crea();
    // The file manager compares the copy with its source; a copy that
    // differs is no document of the job and does not stay.
    if (!gf->copiaFile(sorgente, destinazione, false, true)) {
        // The copy may have failed before any file was made, hence the test before deleting.
        if (os::eFile(destinazione)) gf->eliminaFile(destinazione, true, true);
        return EsitoCopia::nonCopiato;
    }
    return EsitoCopia::copiato;
}

bool ritiraDocumento(Commessa& commessa, const std::string& nome) {
    const std::string percorso = localizzaDocumento(commessa, nome);
    if (percorso.empty()) return false;
    // A report file stays on disk here; only its name is queued in fileDaRitirare. True therefore
    // means accepted, not necessarily deleted.
    if (percorso == commessa.cartellaReport() + nome) {
        commessa.fileDaRitirare.push_back(nome);
        return true;
    }
    gestoreFile* gf = archivio::file();
    if (gf == nullptr || !gf->eliminaFile(percorso, true, true)) return false;
    togliCartellaVuota(totale, commessa.cartellaTmp());
    return true;
}

bool eVoceMagazzino(const std::string& voce) { return voce.compare(0, prefissoMagazzino.size(), prefissoMagazzino) == 0; }

VoceMagazzino leggiVoceMagazzino(const std::string& voce) {
    VoceMagazzino letta;
    if (!eVoceMagazzino(voce)) return letta;
    const std::string::size_type aperta = voce.find('(');
    const std::string::size_type chiusa = voce.find(')');
    // An entry with the prefix but without a proper pair of brackets gives an empty Id and no
    // names.
    if (aperta == std::string::npos || chiusa == std::string::npos || chiusa < aperta) return letta;
    letta.id = voce.substr(aperta + 1, chiusa - aperta - 1);
    // Skips the bracket and the character after it: "Magazzino->(12) a.pdf, b.pdf" gives Id "12"
    // and the names "a.pdf" and "b.pdf". The length test keeps substr from throwing when the
    // bracket is the last character.
    if (chiusa + 2 <= voce.size()) dividiStringa(voce.substr(chiusa + 2), letta.nomi, ", ", true);
    return letta;
}

std::vector<std::string> fileVoceMagazzino(const std::string& cartellaZuvidiVA, const std::string& voce,
                                           std::vector<std::string>& mancanti) {
    std::vector<std::string> file;
    const VoceMagazzino letta = leggiVoceMagazzino(voce);
    const bool idValido = eNomeSemplice(letta.id) && !cartellaZuvidiVA.empty();
    const std::string cartella = senzaBarraFinale(cartellaZuvidiVA) + "/MaterialiBase/" + letta.id + "/";
    for (const std::string& nome : letta.nomi) {
        // With an unusable Id or no archive folder, every name is reported in mancanti and the
        // disk is not touched.
        const std::string percorso = idValido ? fileNellaCartella(cartella, nome) : std::string();
        if (percorso.empty())
            mancanti.push_back(nome);
        else
            file.push_back(percorso);
    }
    return file;
}

int indiceDopoRimozione(int indice, int rimosso) {
    // Removing 2 turns 2 into -1, 3 into 2 and leaves 1 alone. An index already at -1 stays there,
    // since it is below any valid position.
    if (indice == rimosso) return -1;
    return indice > rimosso ? indice - 1 : indice;
}

// Must run exactly once for each certificate removed, with the index it had before removal; a
// second run would shift the later indexes again.
void rinumeraCertificatiColata(Commessa& commessa, int i) {
    perOgniMarca(commessa, [i](Marca& marca) {
        if (!marca.posizioni) return;
        for (int p = 0; p < marca.posizioni->dimensione(); ++p)
            if (Posizione* posizione = marca.posizioni->elemento(p))
                posizione->setIndiceCertColata(indiceDopoRimozione(posizione->getIndiceCertColata(), i));
    });
}

void rinumeraCertificatiTrattamento(Commessa& commessa, int i) {
    perOgniMarca(commessa, [i](Marca& marca) {
        for (Trattamento& trattamento : marca.trattamenti)
            trattamento.indiceCert = indiceDopoRimozione(trattamento.indiceCert, i);
    });
}

void rinumeraVerbaliCND(Commessa& commessa, int i) {
    perOgniMarca(commessa, [i](Marca& marca) {
        if (!marca.giunti) return;
        for (unsigned g = 0; g < marca.giunti->dimensione(); ++g) {
            Giunto* giunto = marca.giunti->elemento(static_cast<int>(g));
            if (giunto == nullptr) continue;
            for (const auto& controllo : giunto->controlli) {
                if (!controllo) continue;
                // The two report indexes of a control are independent, so each is adjusted by
                // itself and one may become -1 while the other stays valid.
                controllo->indiceVerbale = indiceDopoRimozione(controllo->indiceVerbale, i);
                controllo->indiceVerbaleRiparazione = indiceDopoRimozione(controllo->indiceVerbaleRiparazione, i);
            }
        }
    });
}
