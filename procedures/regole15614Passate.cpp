// The passes of a WPQR against those of a WPS (current, process, filler, heat
// input), the process of a joint, and the lists of what the passes qualify.

#include "procedures/regole15614.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"

#include <algorithm>
#include <utility>

namespace {

using Passate = std::vector<const Passata*>;

// Every pass of the WPS must find an equal pass among the WPQR's; true when
// the WPS has none. The records' own lists are walked and the test called
// directly: the compatible WPQRs of every WPS are worked out at start-up, and
// a copy of both lists and a type-erased test for each pair cost more than
// the comparisons themselves.
template <typename Uguali>
bool ogniPassataTrova(const WPS& wps, const WPQR& wpqr, const Uguali& uguali) {
    for (const auto& c : wps.passate) {
        const bool trovata = std::any_of(wpqr.passate.begin(), wpqr.passate.end(),
                                         [&](const auto& q) { return uguali(*c, *q); });
        if (!trovata) return false;
    }
    return true;
}

// The stock filler of the pass: two stock fillers of the same catalogue
// entry count as the same filler. Null when the pass has none, or names a
// filler that is no longer in stock (then the entry counts as empty).
const MatApp* apportoDi(const Passata& passata) {
    if (passata.id_matApp.empty() || totale == nullptr || totale->listaMatApp == nullptr)
        return nullptr;
    return totale->listaMatApp->trovaPerId(passata.id_matApp);
}

// A heat-input text as (a, b): one number, two joined by "-", or (0, 0).
std::pair<float, float> apportoTermico(const std::string& testo) {
    if (eNumero(testo)) {
        const float valore = stringaInReale(testo);
        return {valore, valore};
    }
    const std::size_t trattino = testo.find('-');
    if (trattino != std::string::npos) {
        const std::string prima = testo.substr(0, trattino);
        const std::string dopo = testo.substr(trattino + 1);
        if (eNumero(prima) && eNumero(dopo)) return {stringaInReale(prima), stringaInReale(dopo)};
    }
    return {0.0f, 0.0f};
}

// Two decimals at most, with the decimal comma of the WPQR document.
std::string arrotondato(double valore) {
    // Rounding 0 can give -0, which would print as "-0"; adding 0 makes it 0.
    return numeroStampato(arrotondaDecimali(valore, 2) + 0.0);
}

bool nonDato(const std::pair<float, float>& apporto) {
    return apporto.first == 0.0f && apporto.second == 0.0f;
}

// The WPS pass may lie within 0.75 and 1.25 times the test's heat input.
bool apportoCoperto(const std::pair<float, float>& wps, const std::pair<float, float>& prova) {
    if (nonDato(wps) || nonDato(prova)) return true;
    const double minimoProva = 0.75 * std::min(prova.first, prova.second);
    const double massimoProva = 1.25 * std::max(prova.first, prova.second);
    return minimoProva <= std::min(wps.first, wps.second) &&
           std::max(wps.first, wps.second) <= massimoProva;
}

// Report cells break at "\xA7lb"; the finished lists drop the last two
// characters of their last separator.
void togliUltimiDue(std::string& testo) {
    if (testo.size() >= 2) testo.erase(testo.size() - 2);
}

template <class T>
void aggiungiSeNuovo(std::vector<T>& elenco, const T& valore) {
    if (std::find(elenco.begin(), elenco.end(), valore) == elenco.end()) elenco.push_back(valore);
}

std::string traduci(const std::string& chiave) {
    if (totale == nullptr || totale->gestoreLingua == nullptr) return chiave;
    return totale->gestoreLingua->traduci(chiave);
}

}  // namespace

bool regole15614::coperturaTipoCorrente(const WPS& wps, const WPQR& wpqr) const {
    return ogniPassataTrova(wps, wpqr, [](const Passata& c, const Passata& q) {
        return c.tipoCorrente == q.tipoCorrente;
    });
}

bool regole15614::coperturaProcessi(const WPS& wps, const WPQR& wpqr) const {
    return ogniPassataTrova(wps, wpqr, [](const Passata& c, const Passata& q) {
        return c.tecnologia287 == q.tecnologia287 && c.tipo == q.tipo;
    });
}

bool regole15614::coperturaMaterialeApporto(const WPS& wps, const WPQR& wpqr) const {
    // As ogniPassataTrova with "same process and same filler", but each
    // pass's filler is looked up in the warehouse at most once per call, when
    // a pass of the same process first asks for it, not once per pair.
    static const std::string nessuna;
    auto chiave = [](const Passata& passata) -> const std::string* {
        const MatApp* materiale = apportoDi(passata);
        return materiale == nullptr ? &nessuna : &materiale->id_MA_mediatore;
    };
    std::vector<const std::string*> chiaviProva(wpqr.passate.size(), nullptr);
    for (const auto& c : wps.passate) {
        bool trovata = false;
        const std::string* chiaveWps = nullptr;
        for (std::size_t j = 0; j < wpqr.passate.size() && !trovata; ++j) {
            const Passata& q = *wpqr.passate[j];
            if (c->tecnologia287 != q.tecnologia287) continue;
            if (chiaveWps == nullptr) chiaveWps = chiave(*c);
            if (chiaviProva[j] == nullptr) chiaviProva[j] = chiave(q);
            trovata = *chiaveWps == *chiaviProva[j];
        }
        if (!trovata) return false;
    }
    return true;
}

bool regole15614::coperturaProcessoGiunto(const ParametriSaldatura& giunto,
                                          const WPQR& wpqr) const {
    if (giunto.tecnologia.empty()) return true;
    const Passate prova = passateDi(wpqr);
    return std::any_of(prova.begin(), prova.end(),
                       [&](const Passata* q) { return q->tecnologia287 == giunto.tecnologia; });
}

std::string regole15614::testoApportoTermico(const WPQR& wpqr) const {
    std::string testo;
    for (const Passata* passata : passateDi(wpqr)) {
        const auto apporto = apportoTermico(passata->getAppTermico());
        const double minimo = 0.75 * std::min(apporto.first, apporto.second);
        const double massimo = 1.25 * std::max(apporto.first, apporto.second);
        testo += "passata " + suUnaRiga(passata->nome) + " con " + suUnaRiga(passata->tecnologia287) + ": " +
                 arrotondato(minimo) + "-" + arrotondato(massimo) + "kJ/mm;\xA7lb";
    }
    togliUltimiDue(testo);
    return testo;
}

bool regole15614::coperturaApportoTermico(const WPS& wps, const WPQR& wpqr) const {
    return ogniPassataTrova(wps, wpqr, [](const Passata& c, const Passata& q) {
        return c.tecnologia287 == q.tecnologia287 &&
               apportoCoperto(apportoTermico(c.getAppTermico()), apportoTermico(q.getAppTermico()));
    });
}

std::string regole15614::testoProcessi(const WPQR& wpqr) const {
    std::vector<std::pair<std::string, std::string>> coppie;
    for (const Passata* passata : passateDi(wpqr))
        aggiungiSeNuovo(coppie, std::make_pair(suUnaRiga(passata->tecnologia287), suUnaRiga(passata->tipo)));
    std::string testo;
    for (std::size_t i = 0; i < coppie.size(); ++i)
        testo += interoInStringa(static_cast<int>(i) + 1) + ") " + coppie[i].first + "( " +
                 coppie[i].second + " );\xA7lb";
    togliUltimiDue(testo);
    return testo;
}

std::string regole15614::testoCorrente(const WPQR& wpqr) const {
    std::vector<std::string> correnti;
    for (const Passata* passata : passateDi(wpqr)) aggiungiSeNuovo(correnti, suUnaRiga(passata->tipoCorrente));
    std::string testo;
    for (const std::string& corrente : correnti) testo += corrente + ";\xA7lb";
    togliUltimiDue(testo);
    return testo;
}

std::string regole15614::testoGas(const WPQR& wpqr) const {
    std::vector<std::string> idGas;
    for (const Passata* passata : passateDi(wpqr))
        if (!passata->id_gas.empty()) aggiungiSeNuovo(idGas, passata->id_gas);
    std::string testo;
    for (std::size_t i = 0; i < idGas.size(); ++i) {
        // A gas no longer in stock keeps its number: the list shows the gap.
        const Gas* gas = (totale != nullptr && totale->listaGas != nullptr)
                             ? totale->listaGas->trovaPerId(idGas[i])
                             : nullptr;
        if (gas == nullptr) continue;
        testo += interoInStringa(static_cast<int>(i) + 1) + ") " + suUnaRiga(gas->nome) + "; " +
                 traduci("CLASSIF") + " " + valoreConUnita(gas->classificazione14175, "", traduci("NON_DEFINITA")) +
                 ";\xA7lb";
    }
    togliUltimiDue(testo);
    return testo;
}

std::string regole15614::testoMaterialeApporto(const WPQR& wpqr) const {
    std::vector<std::string> voci;
    for (const Passata* passata : passateDi(wpqr)) {
        if (passata->id_matApp.empty() || totale == nullptr || totale->listaMatApp == nullptr)
            continue;
        const MatApp* materiale = totale->listaMatApp->trovaPerId(passata->id_matApp);
        if (materiale != nullptr) aggiungiSeNuovo(voci, materiale->id_MA_mediatore);
    }
    const AnagraficaMatApp* catalogo =
        (totale != nullptr && totale->gestoreAnagrafiche != nullptr)
            ? totale->gestoreAnagrafiche->anagraficaMatApp.get()
            : nullptr;
    std::string testo;
    for (std::size_t i = 0; i < voci.size() && catalogo != nullptr; ++i)
        for (int k = 0; k < catalogo->numeroMateriali(); ++k)
            if (catalogo->getId(k) == voci[i])
                testo += interoInStringa(static_cast<int>(i) + 1) + ") " + suUnaRiga(catalogo->getNomeFilo(k)) +
                         "; ";
    togliUltimiDue(testo);
    return testo;
}
