/*
 * Works out what the settings window's fields show and accept, and moves the logo and signature
 * between committed file and working copy. The settings functions keep no state: they work on the
 * list they are given, and only impostaValore changes it. Lookups go through haValore first, so a
 * missing key can get a default while a stored empty value stays empty. Image functions report
 * failure through their result, and an empty file stands for no image.
 */
#include "gui/FinestraImpostazioniRegole.h"

#include "core/classTotale.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "platform/os/Sistema.h"

namespace regoleImpostazioni {

namespace {

std::string predefinito(const std::string& chiave) {
    // A missing periodoEmergenze is read as 7 days everywhere else too.
    if (chiave == "periodoEmergenze") return "7";
    if (chiave == "versioniCommesse") return "5";
    if (chiave == "misuraFirma") return "40";
    return {};
}

}  // namespace

bool haValore(const std::vector<Impostazione>& impostazioni, const std::string& chiave) {
    for (const Impostazione& i : impostazioni)
        if (i.nome == chiave) return true;
    return false;
}

// With duplicate names the first entry wins; an unknown key gives a default-built Impostazione,
// which callers tell apart through haValore.
Impostazione valore(const std::vector<Impostazione>& impostazioni, const std::string& chiave) {
    for (const Impostazione& i : impostazioni)
        if (i.nome == chiave) return i;
    return {};
}

void impostaValore(std::vector<Impostazione>& impostazioni, const std::string& chiave,
                   const std::string& nuovo) {
    bool trovato = false;
    // No early exit: each entry with this name gets the new value, so duplicates cannot disagree.
    for (Impostazione& i : impostazioni) {
        if (i.nome != chiave) continue;
        i.valore = nuovo;
        trovato = true;
    }
    if (!trovato) impostazioni.push_back({chiave, "", nuovo, ""});
}


std::string testoCampo(const std::vector<Impostazione>& impostazioni, const std::string& chiave) {
    return haValore(impostazioni, chiave) ? valore(impostazioni, chiave).valore : predefinito(chiave);
}

bool spuntata(const std::vector<Impostazione>& impostazioni, const std::string& chiave) {
    return haValore(impostazioni, chiave) && valore(impostazioni, chiave).valore == "1";
}

int sceltaComposizione(const std::vector<Impostazione>& impostazioni) {
    // A missing key selects the first choice, 0, while a stored number outside 0 to 2, such as 3,
    // gives -1.
    if (!haValore(impostazioni, "composizioneEtichettaCE")) return 0;
    const int indice = stringaInIntero(valore(impostazioni, "composizioneEtichettaCE").valore);
    return indice >= 0 && indice <= 2 ? indice : -1;
}

// Compares what the fields would show, not the raw entries: a missing versioniCommesse equals a
// stored "5", and a missing checkbox key equals "0".
bool stessiCampi(const std::vector<Impostazione>& a, const std::vector<Impostazione>& b,
                 const std::vector<std::string>& chiaviTesto, const std::vector<std::string>& chiaviSpunta) {
    for (const std::string& chiave : chiaviTesto)
        if (testoCampo(a, chiave) != testoCampo(b, chiave)) return false;
    for (const std::string& chiave : chiaviSpunta)
        if (spuntata(a, chiave) != spuntata(b, chiave)) return false;
    return sceltaComposizione(a) == sceltaComposizione(b);
}

bool numeroAccettabile(const std::string& chiave, const std::string& testo) {
    return classTotale::valoreImpostazioneAccettabile(chiave, testo);
}

std::string testoDopoRifiuto(const std::vector<Impostazione>& impostazioni,
                             const std::string& chiave) {
    if (!haValore(impostazioni, chiave)) return predefinito(chiave);
    // The stored value passes through an integer and back, then is checked again, because it may
    // itself be unacceptable; the default is the last resort.
    const std::string testo = interoInStringa(stringaInIntero(valore(impostazioni, chiave).valore));
    return numeroAccettabile(chiave, testo) ? testo : predefinito(chiave);
}

bool misuraFirmaAccettabile(const std::string& testo) {
    int valore = 0;
    return leggiInteroDigitato(testo, valore) && valore > 0;
}

bool immaginePresente(const std::string& percorso) { return os::dimensioneFile(percorso) > 0; }

bool copiaImmagine(const std::string& sorgente, const std::string& destinazione) {
    // The identity function replaces translation since only emptiness matters: an error text
    // contains at least a newline, so it is never empty.
    return caricaImmagine(sorgente, destinazione, [](const std::string& chiave) { return chiave; }).empty();
}

std::string caricaImmagine(const std::string& sorgente, const std::string& lavoro,
                           const std::function<std::string(const std::string&)>& traduci) {
    std::string contenuto;
    // Reading comes before writing, so an unreadable source leaves the working copy untouched.
    if (!os::leggiFile(sorgente, contenuto)) return traduci("IMMAGINE_NON_LETTA") + "\n" + sorgente;
    if (!os::scriviFile(lavoro, contenuto)) return traduci("IMMAGINE_NON_CARICATA") + "\n" + lavoro;
    return "";
}

bool svuotaImmagine(const std::string& percorso) { return os::scriviFile(percorso, ""); }

bool preparaCopiaLavoro(const std::string& immagine, const std::string& lavoro) {
    if (copiaImmagine(immagine, lavoro)) return true;
    // Emptying drops any earlier picture, which confermaImmagine would otherwise commit.
    svuotaImmagine(lavoro);
    return false;
}

bool seguiCopiaLavoro(const std::string& vecchia, const std::string& nuova, const std::string& immagine) {
    if (vecchia == nuova) return true;
    // The old working copy goes first because it may hold unsaved edits; the committed image is
    // the fallback.
    return copiaImmagine(vecchia, nuova) || preparaCopiaLavoro(immagine, nuova);
}

bool confermaImmagine(const std::string& lavoro, const std::string& immagine, bool eliminata) {
    if (immaginePresente(lavoro)) return copiaImmagine(lavoro, immagine);
    // Without an explicit delete an empty working copy leaves the committed image alone, and that
    // counts as success.
    if (eliminata && os::dimensioneFile(lavoro) == 0) return svuotaImmagine(immagine);
    return true;
}

}  // namespace regoleImpostazioni
