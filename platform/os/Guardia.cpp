#include "platform/os/Guardia.h"

#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace os {

using namespace interno;

struct CartelleProprie::Voce {
    std::function<std::vector<CartellaPropria>()> elenco;
    std::function<void(const Rifiuto&)> segnala;
};

namespace {

std::mutex g_mutexCartelle;
// The objects alive, the one in force last.
std::vector<CartelleProprie::Voce*> g_cartelle;

// The folders of the object in force, each without a trailing '/'; false
// when none is.
bool cartelleInVigore(std::vector<CartellaPropria>& cartelle) {
    std::function<std::vector<CartellaPropria>()> elenco;
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        if (g_cartelle.empty()) return false;
        elenco = g_cartelle.back()->elenco;
    }
    cartelle = elenco ? elenco() : std::vector<CartellaPropria>();
    for (CartellaPropria& c : cartelle)
        while (c.percorso.size() > 1 && c.percorso.back() == '/') c.percorso.pop_back();
    return true;
}

// The folder `percorso` lies in, the innermost of them (a managed folder at
// its place inside the data folder before the data folder), and the rest of
// the path below it ("" for the folder itself); null for none.
const CartellaPropria* cartellaCheContiene(const std::vector<CartellaPropria>& cartelle, const std::string& percorso,
                                  std::string& sotto) {
    const CartellaPropria* trovata = nullptr;
    for (const CartellaPropria& c : cartelle) {
        if (c.percorso.empty() || (trovata && trovata->percorso.size() >= c.percorso.size())) continue;
        const bool radice = c.percorso == "/";
        if (percorso == c.percorso) {
            trovata = &c;
            sotto.clear();
        } else if (percorso.compare(0, c.percorso.size(), c.percorso) == 0 &&
                   (radice || percorso[c.percorso.size()] == '/')) {
            trovata = &c;
            sotto = percorso.substr(c.percorso.size() + (radice ? 0 : 1));
        }
    }
    return trovata;
}

// The parts of a path below a folder; false when one is "..". Empty and "."
// parts name nothing and are passed over, as the system does.
bool parti(const std::string& sotto, std::vector<std::string>& risultato) {
    for (std::size_t inizio = 0; inizio <= sotto.size();) {
        std::size_t fine = sotto.find('/', inizio);
        if (fine == std::string::npos) fine = sotto.size();
        const std::string parte = sotto.substr(inizio, fine - inizio);
        if (parte == "..") return false;
        if (!parte.empty() && parte != ".") risultato.push_back(parte);
        inizio = fine + 1;
    }
    return true;
}

// The folders the guard found plain while an UnoSguardoPerCartella lives
// on this thread, as the guard names them.
struct Sguardo {
    int oggetti = 0;
    std::set<std::string> cartelle;
};
thread_local Sguardo g_sguardo;

}  // namespace

UnoSguardoPerCartella::UnoSguardoPerCartella() { ++g_sguardo.oggetti; }

UnoSguardoPerCartella::~UnoSguardoPerCartella() {
    if (--g_sguardo.oggetti == 0) g_sguardo.cartelle.clear();
}

CartelleProprie::CartelleProprie(std::function<std::vector<CartellaPropria>()> elenco,
                                 std::function<void(const Rifiuto&)> segnala)
    : voce_(new Voce{std::move(elenco), std::move(segnala)}) {
    std::lock_guard<std::mutex> guardia(g_mutexCartelle);
    g_cartelle.push_back(voce_);
}

CartelleProprie::~CartelleProprie() {
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        g_cartelle.erase(std::remove(g_cartelle.begin(), g_cartelle.end(), voce_), g_cartelle.end());
    }
    delete voce_;
}

std::string nomeNelleCartelle(const std::string& percorso) {
    std::vector<CartellaPropria> cartelle;
    if (!cartelleInVigore(cartelle)) return "";
    std::string sotto;
    const CartellaPropria* cartella = cartellaCheContiene(cartelle, percorso, sotto);
    std::vector<std::string> nomi;
    if (cartella == nullptr || !parti(sotto, nomi) || nomi.empty()) return "";
    std::string nome;
    for (const std::string& parte : nomi) nome += (nome.empty() ? "" : "/") + parte;
    if (!cartella->nome.empty()) return cartella->nome + "/" + nome;
    // In the data folder itself: its first part must not read as a managed
    // folder, which the name would then stand for.
    for (const CartellaPropria& c : cartelle)
        if (!c.nome.empty() && c.nome == nomi.front()) return "";
    return nome;
}

std::string percorsoDaNome(const std::string& nome) {
    std::vector<CartellaPropria> cartelle;
    if (nome.empty() || nome[0] == '/' || !cartelleInVigore(cartelle)) return "";
    for (std::size_t inizio = 0; inizio <= nome.size();) {
        std::size_t fine = nome.find('/', inizio);
        if (fine == std::string::npos) fine = nome.size();
        const std::string parte = nome.substr(inizio, fine - inizio);
        if (parte.empty() || parte == "." || parte == "..") return "";
        inizio = fine + 1;
    }
    const std::string primo = nome.substr(0, nome.find('/'));
    const CartellaPropria* dati = nullptr;
    const CartellaPropria* gestita = nullptr;
    for (const CartellaPropria& c : cartelle) {
        if (c.nome.empty()) dati = &c;
        else if (c.nome == primo) gestita = &c;
    }
    if (gestita != nullptr) {
        // A managed folder itself is never a journal's to act on.
        if (primo.size() == nome.size() || gestita->percorso.empty()) return "";
        return gestita->percorso + nome.substr(primo.size());
    }
    if (dati == nullptr || dati->percorso.empty()) return "";
    return (dati->percorso == "/" ? "" : dati->percorso) + "/" + nome;
}

namespace interno {

bool esamina(const std::string& percorso, bool attraverso, bool soloDentro, Rifiuto& rifiuto) {
    std::vector<CartellaPropria> cartelle;
    if (!cartelleInVigore(cartelle)) {
        rifiuto = Rifiuto{Rifiuto::Tipo::fuori, percorso, ""};
        return !soloDentro;
    }
    std::string sotto;
    const CartellaPropria* cartella = cartellaCheContiene(cartelle, percorso, sotto);
    if (cartella == nullptr) {
        rifiuto = Rifiuto{Rifiuto::Tipo::fuori, percorso, ""};
        return !soloDentro;
    }
    std::vector<std::string> nomi;
    if (!parti(sotto, nomi)) {
        rifiuto = Rifiuto{Rifiuto::Tipo::fuori, percorso, ""};
        return false;
    }
    // Each part below the folder as it stands: a link at any of them (the
    // last only when the call would act through it) is refused; a part
    // missing ends the look, the call fails on its own there.
    // A folder found plain already in this operation is not looked at again.
    const bool ricorda = g_sguardo.oggetti > 0;
    std::string corrente = cartella->percorso == "/" ? "" : cartella->percorso;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        corrente += "/" + nomi[i];
        if (i + 1 == nomi.size() && !attraverso) break;
        if (ricorda && g_sguardo.cartelle.count(corrente) != 0) continue;
        struct stat st;
        if (lstat(percorsoNativo(corrente).c_str(), &st) != 0) break;
        if (S_ISLNK(st.st_mode)) {
            rifiuto = Rifiuto{Rifiuto::Tipo::collegamento, corrente, ""};
            return false;
        }
        if (ricorda && S_ISDIR(st.st_mode)) g_sguardo.cartelle.insert(corrente);
    }
    return true;
}

void dimenticaCartella(const std::string& percorso) {
    std::set<std::string>& viste = g_sguardo.cartelle;
    if (viste.empty()) return;
    // The path as esamina names its parts; one it cannot name so may stand
    // for any folder seen: all are looked at again.
    std::vector<CartellaPropria> cartelle;
    std::string sotto;
    std::vector<std::string> nomi;
    const CartellaPropria* cartella =
        cartelleInVigore(cartelle) ? cartellaCheContiene(cartelle, percorso, sotto) : nullptr;
    if (cartella == nullptr || !parti(sotto, nomi)) {
        viste.clear();
        return;
    }
    std::string nome = cartella->percorso == "/" ? "" : cartella->percorso;
    for (const std::string& parte : nomi) nome += "/" + parte;
    viste.erase(nome);
    nome += '/';
    for (auto voce = viste.lower_bound(nome); voce != viste.end() && voce->compare(0, nome.size(), nome) == 0;)
        voce = viste.erase(voce);
}

void segnalaRifiuto(const Rifiuto& rifiuto) {
    std::function<void(const Rifiuto&)> segnala;
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        if (g_cartelle.empty()) return;
        segnala = g_cartelle.back()->segnala;
    }
    if (segnala) segnala(rifiuto);
}

bool ammesso(const std::string& percorso, bool attraverso) {
    Rifiuto rifiuto;
    // Under a journal every change must be one it can undo: not even a link
    // itself is removed or renamed.
    const bool diario = diarioAperto();
    if (esamina(percorso, attraverso || diario, diario, rifiuto)) return true;
    segnalaRifiuto(rifiuto);
    return fallito(rifiuto.tipo == Rifiuto::Tipo::collegamento ? ERRORE_COLLEGAMENTO
                                                                : ERRORE_FUORI_DALLE_CARTELLE);
}

}  // namespace interno

}  // namespace os
