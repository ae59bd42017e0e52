/*
 * Starts the desktop's program on a document and polls for its answer, turning a failure into a
 * queued warning. apriDocumentoOSpiega reports a failed start at once through spiega; otherwise a
 * background check does so once the opening has concluded. testoDocumentoNonAperto builds the text
 * without touching any window.
 */
#include "gui/comune/aperturaDocumenti.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"

#include <memory>

namespace {

// "PDF" for "report.pdf"; "" when the name has no extension.
std::string tipoFile(const std::string& percorso) {
    const std::string nome = nomeNudo(percorso);
    const std::string::size_type punto = nome.find_last_of('.');
    // A leading or closing dot makes no type: ".profile" and "report." both give "", while
    // "dati.tar.gz" gives "GZ".
    if (punto == std::string::npos || punto == 0 || punto + 1 == nome.size()) return "";
    std::string tipo = nome.substr(punto + 1);
    return maiuscolo(tipo);
}

}  // namespace

std::string testoDocumentoNonAperto(const gestoreLingua& lingua, const std::string& percorso, bool creato,
                                    int errore) {
    std::string testo = lingua.traduci(creato ? "DOCUMENTO_CREATO" : "DOCUMENTO_QUI") + "\n" + percorso + "\n";
    if (errore != os::ERRORE_NESSUN_PROGRAMMA) return testo + lingua.traduci("DOCUMENTO_PROGRAMMA_FALLITO");
    const std::string tipo = tipoFile(percorso);
    return testo + lingua.traduci(tipo.empty() ? "NESSUN_PROGRAMMA_APRE_QUESTI" : "NESSUN_PROGRAMMA_APRE") +
           (tipo.empty() ? "" : " " + tipo) + ": " + lingua.traduci("NESSUN_PROGRAMMA_COSA_FARE");
}

namespace {

// How often the windows ask whether xdg-open has answered.
const int INTERVALLO_RISPOSTA = 100;  // ms

// Raised once an opening has started and lowered by its own poll when it concludes; an opening
// that fails to start is not counted.
int inAttesa = 0;

void spiega(const std::string& percorso, bool creato, int errore) {
    // Without the translations or the message queue there is nothing to compose or queue, so the
    // failure goes untold.
    if (totale == nullptr || totale->gestoreLingua == nullptr || totale->gestoreMessaggi == nullptr) return;
    const gestoreLingua& lingua = *totale->gestoreLingua;
    totale->gestoreMessaggi->aggiungiMessaggio(testoDocumentoNonAperto(lingua, percorso, creato, errore),
                                               lingua.traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
    if (finestraPrincipale != nullptr && finestraPrincipale->getGestoreMessaggi() != nullptr)
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

}  // namespace

void apriDocumentoOSpiega(const std::string& percorso, bool creato) {
    // Shared, because the background check captures a copy and must keep the opening alive after
    // this function has returned.
    auto apertura = std::make_shared<os::AperturaDocumento>();
    if (!apertura->avvia(percorso)) {
        spiega(percorso, creato, apertura->errore());
        return;
    }
    ++inAttesa;
    ui::inSottofondo(INTERVALLO_RISPOSTA, [apertura, percorso, creato] {
        if (!apertura->conclusa()) return true;
        --inAttesa;
        if (apertura->errore() != os::ERRORE_NESSUNO) spiega(percorso, creato, apertura->errore());
        return false;
    });
}

int apertureInAttesa() { return inAttesa; }
