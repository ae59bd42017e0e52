#include "core/AvvisiDaMostrare.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The most a note may hold: the files a save of a large job names, with
// room; one larger is none of the program's.
constexpr std::size_t massimoNota = std::size_t{16} << 20;

// A key is the note's file name: letters, digits and ". _ -" only, never
// beginning with a dot (which would hide it among the program's temporary
// files).
std::string chiaveSicura(const std::string& chiave) {
    std::string sicura = chiave;
    for (char& c : sicura)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
    if (sicura.empty() || sicura[0] == '.') sicura.insert(0, "_");
    return sicura;
}

bool chiaveValida(const std::string& nome) { return !nome.empty() && chiaveSicura(nome) == nome; }

// A line as a note keeps it: a control character would make the note
// unreadable, and no message shows one.
std::string rigaStampabile(std::string riga) {
    for (char& c : riga)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return riga;
}

bool eDiMessaggio(const std::string& chiave) {
    return chiave.compare(0, std::char_traits<char>::length(AvvisiDaMostrare::prefissoMessaggi),
                          AvvisiDaMostrare::prefissoMessaggi) == 0;
}

// A note of whole message: its kind, its title, and a text of one line at
// least.
bool messaggioValido(const std::vector<std::string>& righe) {
    return righe.size() >= 3 && righe[0].size() == 1 && righe[0][0] >= '0' && righe[0][0] <= '2';
}

}  // namespace

const char* const AvvisiDaMostrare::prefissoMessaggi = "messaggio.";

std::string AvvisiDaMostrare::cartellaDi(const std::string& percorsoDati) {
    return percorsoDati + "/.ferrolan.avvisi";
}

void AvvisiDaMostrare::imposta(const std::string& cartella) { cartella_ = cartella; }

std::vector<AvvisiDaMostrare::NonLetta> AvvisiDaMostrare::leggi() {
    std::vector<NonLetta> nonLette;
    if (cartella_.empty() || !os::esisteNome(cartella_)) return nonLette;
    if (os::eCollegamento(cartella_) || !os::eCartella(cartella_)) {
        nonLette.push_back({cartella_, os::eCollegamento(cartella_) ? os::FilePiccolo::collegamento
                                                                   : os::FilePiccolo::nonOrdinario,
                            ""});
        return nonLette;
    }
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella_, voci, os::QualiVoci::tutte, &aperta) != os::ERRORE_NESSUNO || !aperta) {
        nonLette.push_back({cartella_, os::FilePiccolo::illeggibile, ""});
        return nonLette;
    }
    bool temporanei = false;
    for (const os::VoceCartella& v : voci) {
        const std::string file = percorso(v.nome);
        // What a write of a note killed half-way left goes below.
        if (os::haNomeTemporaneo(v.nome) && !v.collegamento && os::eTemporaneoProprio(file)) {
            temporanei = true;
            continue;
        }
        std::string testo;
        const os::FilePiccolo esito = os::leggiFilePiccolo(file, testo, massimoNota);
        // Only a regular file is the program's own to remove once named.
        const bool proprio = esito == os::FilePiccolo::letto || esito == os::FilePiccolo::troppoGrande ||
                             esito == os::FilePiccolo::illeggibile;
        std::vector<std::string> righe;
        if (esito == os::FilePiccolo::letto && chiaveValida(v.nome) && os::righeStampabili(testo, righe) &&
            !righe.empty() && (!eDiMessaggio(v.nome) || messaggioValido(righe))) {
            note_[v.nome] = std::move(righe);
            suDisco_.insert(v.nome);
            continue;
        }
        nonLette.push_back({file, esito, proprio ? v.nome : std::string()});
    }
    if (temporanei) os::togliTemporaneiLasciati(cartella_, voci);
    // A removal of the last note cut before its folder went: the folder goes.
    if (voci.empty()) os::rimuoviCartella(cartella_);
    return nonLette;
}

bool AvvisiDaMostrare::scrivi(const std::string& chiave) {
    if (cartella_.empty()) return true;
    std::string testo;
    for (const std::string& riga : note_[chiave]) testo += riga + "\n";
    suDisco_.erase(chiave);
    // Never through a link standing for the notes' folder: the note is then
    // held in memory only, as on a full disk.
    if (os::eCollegamento(cartella_)) return false;
    if (!os::eCartella(cartella_) && !os::creaCartella(cartella_)) return false;
    if (!os::scriviFile(percorso(chiave), testo)) return false;
    suDisco_.insert(chiave);
    return true;
}

bool AvvisiDaMostrare::ancoraSuDisco(const std::string& chiave) const {
    return cartella_.empty() || (suDisco_.count(chiave) != 0 && os::eFileOrdinario(percorso(chiave)));
}

bool AvvisiDaMostrare::annota(const std::string& chiave, const std::vector<std::string>& righe) {
    const std::string nome = chiaveSicura(chiave);
    std::vector<std::string> stampabili;
    for (const std::string& riga : righe) stampabili.push_back(rigaStampabile(riga));
    if (stampabili.empty()) stampabili.emplace_back();
    const auto gia = note_.find(nome);
    if (gia != note_.end() && gia->second == stampabili && ancoraSuDisco(nome)) return true;
    note_[nome] = std::move(stampabili);
    // Told anew: what changed since it was handed out is told again.
    date_.erase(nome);
    return scrivi(nome);
}

bool AvvisiDaMostrare::annotaMessaggio(const std::string& nome, int tipo, const std::string& titolo,
                                       const std::string& testo) {
    std::vector<std::string> righe = {std::to_string(tipo), titolo};
    for (std::size_t inizio = 0;;) {
        const std::size_t fine = testo.find('\n', inizio);
        righe.push_back(testo.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio));
        if (fine == std::string::npos) break;
        inizio = fine + 1;
    }
    return annota(prefissoMessaggi + nome, righe);
}

bool AvvisiDaMostrare::aggiungi(const std::string& chiave, const std::vector<std::string>& righe) {
    const auto gia = note_.find(chiaveSicura(chiave));
    std::vector<std::string> tutte = gia != note_.end() ? gia->second : std::vector<std::string>();
    for (const std::string& riga : righe)
        if (std::find(tutte.begin(), tutte.end(), rigaStampabile(riga)) == tutte.end())
            tutte.push_back(rigaStampabile(riga));
    return annota(chiave, tutte);
}

void AvvisiDaMostrare::togli(const std::string& chiave) {
    const std::string nome = chiaveSicura(chiave);
    if (note_.erase(nome) == 0) return;
    date_.erase(nome);
    suDisco_.erase(nome);
    if (!cartella_.empty() && !os::eCollegamento(cartella_) && os::esisteNome(percorso(nome)))
        os::eliminaFile(percorso(nome));
}

std::vector<AvvisiDaMostrare::Nota> AvvisiDaMostrare::daDire(const std::string& prefisso) {
    std::vector<Nota> note;
    for (auto nota = note_.begin(); nota != note_.end();) {
        const std::string& chiave = nota->first;
        // A note an operation's journal took back with the operation (a
        // restore put back) tells nothing: it was read, or written, on disk
        // and is gone from there.
        if (suDisco_.count(chiave) != 0 && !ancoraSuDisco(chiave)) {
            suDisco_.erase(chiave);
            nota = note_.erase(nota);
            continue;
        }
        if (chiave.compare(0, prefisso.size(), prefisso) == 0 && date_.insert(chiave).second)
            note.push_back({chiave, nota->second});
        ++nota;
    }
    return note;
}

void AvvisiDaMostrare::accodaMessaggi(gestoreMessaggi& coda) {
    for (const Nota& nota : daDire(prefissoMessaggi)) {
        if (!messaggioValido(nota.righe)) continue;
        std::string testo;
        for (std::size_t i = 2; i < nota.righe.size(); ++i) testo += (i > 2 ? "\n" : "") + nota.righe[i];
        coda.aggiungiMessaggio(testo, nota.righe[1], nota.righe[0][0] - '0', {nota.chiave});
    }
}

void AvvisiDaMostrare::mostrate(const std::vector<std::string>& chiavi) {
    std::vector<std::string> daTogliere;
    for (const std::string& chiave : chiavi) {
        note_.erase(chiave);
        date_.erase(chiave);
        suDisco_.erase(chiave);
        // A damaged note, named, goes too; only ever a regular file of the
        // notes' folder.
        const bool nome = !chiave.empty() && chiave.find('/') == std::string::npos && chiave != "." && chiave != "..";
        if (nome && !cartella_.empty() && !os::eCollegamento(cartella_) && os::eFileOrdinario(percorso(chiave)))
            daTogliere.push_back(percorso(chiave));
    }
    if (daTogliere.empty()) return;
    // One flush of the folder for all of them; the folder goes with its
    // last note, and the data folder looks as it did before any.
    os::sincronizzaInsieme([&] {
        for (const std::string& file : daTogliere) os::eliminaFile(file);
        return true;
    });
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella_, voci, os::QualiVoci::tutte, &aperta) == os::ERRORE_NESSUNO && aperta &&
        voci.empty())
        os::rimuoviCartella(cartella_);
}
