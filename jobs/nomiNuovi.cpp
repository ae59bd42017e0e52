#include "jobs/nomiNuovi.h"

#include "core/utilitaIdentificativi.h"

namespace {

bool cifraOMeno(char c) { return (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

void dividiNomeNumero(const std::string& nome, std::string& base, std::string& numero) {
    std::size_t fine = nome.size();
    while (fine > 0 && cifraOMeno(nome[fine - 1])) --fine;
    base = nome.substr(0, fine);
    numero = nome.substr(fine);
}

void NomiOccupati::togli(const std::string& nome) {
    const auto trovato = nomi.find(nome);
    if (trovato == nomi.end()) return;
    if (--trovato->second > 0) return;
    nomi.erase(trovato);
    // Every number below the resume point was taken: a freed one is where
    // the next new name starts looking.
    if (prefissoRipresa.empty() || nome.compare(0, prefissoRipresa.size(), prefissoRipresa) != 0) return;
    const std::string numero = nome.substr(prefissoRipresa.size());
    const NumeroIniziale letto = leggiNumeroIniziale(numero);
    if (!letto.fuoriScala && letto.valore >= 1 && letto.valore < ripresa && std::to_string(letto.valore) == numero)
        ripresa = letto.valore;
}

std::string NomiOccupati::nuovo(const std::string& prefisso) {
    if (prefisso != prefissoRipresa) {
        prefissoRipresa = prefisso;
        ripresa = 1;
    }
    while (occupato(prefisso + std::to_string(ripresa))) ++ripresa;
    return prefisso + std::to_string(ripresa);
}

std::string NomiOccupati::copia(const std::string& sorgente) const {
    std::string base, numero;
    dividiNomeNumero(sorgente, base, numero);
    // Read as the leading number of the run ("12-3" reads 12), in 64 bits so
    // that a long run neither wraps nor saturates; a run beyond that counts
    // as no number.
    const NumeroIniziale letto = leggiNumeroIniziale(numero);
    std::int64_t k = letto.fuoriScala ? 0 : letto.valore;
    while (occupato(base + std::to_string(k))) ++k;
    return base + std::to_string(k);
}
