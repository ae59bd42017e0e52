#include "platform/os/DiarioRighe.h"

#include "platform/os/Elenco.h"
#include "platform/os/Errori.h"
#include "platform/os/Impronta.h"
#include "platform/os/Percorsi.h"
#include "platform/os/Temporanei.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace os {
namespace righeDiario {

namespace {

// The file system as the put-back will find it at each line, without
// touching it: what the lines put back so far (`fatti`), and the folders
// they moved back, over what is on disk now. The put-back walks the lines
// last first, and each line acts only where it finds what it expects, so a
// put-back cut short and run again finds its own work done: the dry run
// follows the same rules, so that it looks for each file where the put-back
// will act on it.
class ProvaDelRipristino {
public:
    enum class Tipo { assente, file, cartella, altro };
    struct Vista {
        Tipo tipo = Tipo::assente;
        bool proprio = false;  // left so by the put-back itself
        std::string reale;     // where it is on disk now
    };

    Vista guarda(const std::string& percorso) const {
        // The put-back's own work first: the nearest of the path and the
        // folders holding it that a line acted on.
        for (std::string p = percorso; !p.empty();) {
            const auto fatto = fatti_.find(p);
            if (fatto != fatti_.end()) {
                Vista v;
                v.proprio = true;
                // A file or nothing holds nothing; a folder the put-back
                // made holds only what the lines put in it.
                if (p == percorso) v.tipo = fatto->second;
                return v;
            }
            const std::size_t barra = p.find_last_of('/');
            if (barra == std::string::npos || barra == 0) break;
            p.resize(barra);
        }
        // Then the moves, the last first: a path in a folder moved back was,
        // on disk, in the folder it was moved from; the place it left holds
        // nothing.
        std::string reale = percorso;
        for (auto m = spostamenti_.rbegin(); m != spostamenti_.rend(); ++m) {
            if (dentro(reale, m->first)) {
                reale = m->second + reale.substr(m->first.size());
            } else if (dentro(reale, m->second)) {
                return Vista();
            }
        }
        Vista v;
        v.reale = reale;
        struct stat st;
        if (lstat(percorsoNativo(reale).c_str(), &st) != 0) return v;
        v.tipo = S_ISREG(st.st_mode) ? Tipo::file : S_ISDIR(st.st_mode) ? Tipo::cartella : Tipo::altro;
        return v;
    }

    bool cartella(const std::string& percorso) const { return guarda(percorso).tipo == Tipo::cartella; }

    void poni(const std::string& percorso, Tipo tipo) {
        // What the put-back put in a folder goes with it.
        togliSotto(percorso + "/");
        fatti_[percorso] = tipo;
    }

    // The folder at `da` goes back to `a`, which holds nothing.
    void sposta(const std::string& da, const std::string& a) {
        togliSotto(a + "/");
        fatti_.erase(a);
        std::map<std::string, Tipo> spostati;
        for (auto f = fatti_.begin(); f != fatti_.end();) {
            if (dentro(f->first, da)) {
                spostati[a + f->first.substr(da.size())] = f->second;
                f = fatti_.erase(f);
            } else {
                ++f;
            }
        }
        fatti_.insert(spostati.begin(), spostati.end());
        spostamenti_.emplace_back(a, da);
    }

    // Whether the folder holds nothing but what a write killed in it left,
    // once the lines after it are put back (togliCartellaFatta).
    bool soloTemporanei(const std::string& percorso) const {
        std::set<std::string> nomi;
        const Vista v = guarda(percorso);
        if (!v.proprio) {
            std::vector<VoceCartella> voci;
            if (elencaCartella(v.reale, voci) != ERRORE_NESSUNO) return false;
            for (const VoceCartella& voce : voci) nomi.insert(voce.nome);
        }
        const std::string prefisso = percorso + "/";
        for (auto f = fatti_.lower_bound(prefisso); f != fatti_.end() && f->first.compare(0, prefisso.size(), prefisso) == 0; ++f)
            nomi.insert(f->first.substr(prefisso.size(), f->first.find('/', prefisso.size()) - prefisso.size()));
        for (const auto& m : spostamenti_)
            if (m.first.compare(0, prefisso.size(), prefisso) == 0)
                nomi.insert(m.first.substr(prefisso.size(), m.first.find('/', prefisso.size()) - prefisso.size()));
        for (const std::string& nome : nomi) {
            const Vista dentroV = guarda(prefisso + nome);
            if (dentroV.tipo == Tipo::assente) continue;
            if (dentroV.tipo == Tipo::cartella || dentroV.proprio || !eTemporaneoProprio(dentroV.reale)) return false;
        }
        return true;
    }

private:
    static bool dentro(const std::string& percorso, const std::string& cartella) {
        return percorso.compare(0, cartella.size(), cartella) == 0 &&
               (percorso.size() == cartella.size() || percorso[cartella.size()] == '/');
    }
    void togliSotto(const std::string& prefisso) {
        for (auto f = fatti_.lower_bound(prefisso); f != fatti_.end() && f->first.compare(0, prefisso.size(), prefisso) == 0;)
            f = fatti_.erase(f);
    }

    std::map<std::string, Tipo> fatti_;
    // (where a folder is now, where it was on disk), in the order moved back.
    std::vector<std::pair<std::string, std::string>> spostamenti_;
};

// Whether the file at `vista` is in one of the states `ammessi` (what the
// journal's changes may have left there), reading it only where a size
// agrees; `cartella`: the journal, which holds the kept files.
class Confronto {
public:
    explicit Confronto(const std::string& cartella) : cartella_(cartella) {}

    bool comeLasciato(const ProvaDelRipristino::Vista& vista, const std::vector<Stato>& ammessi) {
        if (vista.tipo == ProvaDelRipristino::Tipo::assente)
            return std::any_of(ammessi.begin(), ammessi.end(),
                               [](const Stato& s) { return s.tipo == Stato::Tipo::assente; });
        if (vista.tipo != ProvaDelRipristino::Tipo::file) return false;
        struct stat st;
        if (lstat(percorsoNativo(vista.reale).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        // Read once, and only where a size agrees; a file that cannot be
        // read agrees with no checksum.
        bool letto = false;
        std::unique_ptr<Impronta> adesso;
        const auto improntaAdesso = [&]() -> const Impronta* {
            Impronta i;
            if (!letto && improntaFile(vista.reale, i)) adesso = std::make_unique<Impronta>(i);
            letto = true;
            return adesso.get();
        };
        for (const Stato& s : ammessi) {
            if (s.tipo == Stato::Tipo::impronta) {
                if (static_cast<unsigned long long>(st.st_size) != s.impronta.dimensione) continue;
                const Impronta* i = improntaAdesso();
                if (i != nullptr && *i == s.impronta) return true;
            } else if (s.tipo == Stato::Tipo::copia) {
                const std::string copia = cartella_ + "/" + s.copia;
                struct stat stCopia;
                if (lstat(percorsoNativo(copia).c_str(), &stCopia) != 0) continue;
                // The kept file is the very file still there: never changed.
                if (stCopia.st_dev == st.st_dev && stCopia.st_ino == st.st_ino) return true;
                if (stCopia.st_size != st.st_size) continue;
                const Impronta* i = improntaAdesso();
                const Impronta* k = improntaCopia(copia);
                if (i != nullptr && k != nullptr && *i == *k) return true;
            }
        }
        return false;
    }

private:
    const Impronta* improntaCopia(const std::string& copia) {
        auto trovata = copie_.find(copia);
        if (trovata == copie_.end()) {
            Impronta i;
            trovata = copie_.emplace(copia, improntaFile(copia, i) ? std::make_unique<Impronta>(i) : nullptr).first;
        }
        return trovata->second.get();
    }

    std::string cartella_;
    std::map<std::string, std::unique_ptr<Impronta>> copie_;
};

}  // namespace

CartelleFatte::CartelleFatte(const std::vector<Riga>& righe) : righe_(righe) {
    for (std::size_t j = 0; j < righe.size(); ++j) {
        const Riga& r = righe[j];
        const std::string* cartella = r.tipo == "cartella" ? &r.percorso : r.tipo == "spostata" ? &r.copia : nullptr;
        if (cartella != nullptr && !cartella->empty()) prima_.emplace(*cartella, j);
    }
}

bool CartelleFatte::inCartellaTolta(std::size_t i, const std::function<bool(const std::string&)>& tolta) const {
    if (prima_.empty()) return false;
    // Each folder the place lies in, looked up by name.
    const std::string& percorso = righe_[i].percorso;
    for (std::size_t barra = percorso.find('/', 1); barra != std::string::npos; barra = percorso.find('/', barra + 1)) {
        const auto fatta = prima_.find(percorso.substr(0, barra));
        if (fatta != prima_.end() && fatta->second < i && tolta(fatta->first)) return true;
    }
    return false;
}

// The files a put-back of the journal at `cartella` would find changed
// since by something else than the journal's own changes, each once, as
// the journal names them: none means it may be put back. A file that is
// not there is never one: its put-back makes it again, or it is where its
// own undo left it (see CartelleFatte::inCartellaTolta); a file is named
// only where it is there and differs from every state the changes and
// their undo left. A file is looked at where the put-back will act on it,
// before the put-back itself acts there; a file it finds missing with its
// folder is left to the put-back, which fails there as it always did.
std::vector<std::string> cambiatiDopo(const std::string& cartella, const std::vector<Riga>& righe,
                                      std::size_t daRimettere) {
    std::map<std::string, std::vector<Stato>> ammessi;
    for (const Riga& r : righe) {
        if (r.tipo == "copia") ammessi[r.nome].push_back(statoCopia(r.copia.substr(cartella.size() + 1)));
        if (r.tipo == "assente") ammessi[r.nome].push_back(Stato());
        if (r.tipo == "copia" || r.tipo == "assente" || r.tipo == "poi") ammessi[r.nome].push_back(r.stato);
    }
    using Tipo = ProvaDelRipristino::Tipo;
    ProvaDelRipristino mondo;
    Confronto confronto(cartella);
    std::vector<std::string> cambiati;
    std::set<std::string> detti;
    const auto tolta = [&mondo](const std::string& cartella) { return mondo.guarda(cartella).tipo == Tipo::assente; };
    const CartelleFatte fatte(righe);
    for (std::size_t i = daRimettere; i-- > 0;) {
        const Riga& r = righe[i];
        if (fatte.inCartellaTolta(i, tolta)) continue;
        if (r.tipo == "copia" || r.tipo == "assente") {
            const ProvaDelRipristino::Vista vista = mondo.guarda(r.percorso);
            if (!vista.proprio && vista.tipo != Tipo::assente && !confronto.comeLasciato(vista, ammessi[r.nome]) &&
                detti.insert(r.nome).second)
                cambiati.push_back(r.nome);
            // Neither line acts on a folder.
            if (vista.tipo != Tipo::cartella) mondo.poni(r.percorso, r.tipo == "copia" ? Tipo::file : Tipo::assente);
        } else if (r.tipo == "cartella") {
            if (mondo.cartella(r.percorso) && mondo.soloTemporanei(r.percorso)) mondo.poni(r.percorso, Tipo::assente);
        } else if (r.tipo == "rimossa") {
            const std::string su = r.percorso.substr(0, r.percorso.find_last_of('/'));
            if (mondo.guarda(r.percorso).tipo == Tipo::assente && mondo.cartella(su))
                mondo.poni(r.percorso, Tipo::cartella);
        } else if (r.tipo == "spostata") {
            const std::string su = r.percorso.substr(0, r.percorso.find_last_of('/'));
            if (mondo.cartella(r.copia) && mondo.guarda(r.percorso).tipo == Tipo::assente && mondo.cartella(su))
                mondo.sposta(r.copia, r.percorso);
        }
    }
    // Found last first: told in the order recorded.
    std::reverse(cambiati.begin(), cambiati.end());
    return cambiati;
}

}  // namespace righeDiario
}  // namespace os
