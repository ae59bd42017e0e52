// The runner of `make bench`: makes the data sets that are missing or stale,
// then times each measurement and prints one line for it.
//
//     ferrolan_banco [--dati <folder>] [--ripetizioni <n>] [text]
//
// Only the measurements whose name contains `text` run.

#include "tools/bench/Banco.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

struct Registro {
    std::vector<Generatore> generatori;
    std::vector<Misura> misure;
    std::string firmaCorrente;
};

Registro& registro() {
    static Registro r;
    return r;
}

std::string cartellaEseguibile() {
    std::error_code e;
    const fs::path p = fs::read_symlink("/proc/self/exe", e);
    return e ? std::string(".") : p.parent_path().string();
}

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the data set again when its signature changed; false when the
// generator failed.
bool preparaInsieme(const Ambiente& ambiente, const Generatore& g) {
    const fs::path cartella = fs::path(ambiente.cartellaDati) / g.nome;
    const std::string firma = "sorgente " + g.firmaSorgente + "\nparametri " + g.parametri + "\n";
    if (fs::exists(cartella / ".firma") && leggi(cartella / ".firma") == firma) return true;
    std::printf("data set %s: making it (%s)\n", g.nome.c_str(), g.parametri.c_str());
    std::fflush(stdout);
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    try {
        g.genera(ambiente, cartella.string());
    } catch (const std::exception& e) {
        std::printf("data set %s: the generator failed: %s\n", g.nome.c_str(), e.what());
        return false;
    }
    std::ofstream(cartella / ".firma", std::ios::binary) << firma;
    return true;
}

double millisecondi(const std::function<void(const Ambiente&, const std::string&)>& f,
                    const Ambiente& ambiente, const std::string& cartella) {
    const auto inizio = std::chrono::steady_clock::now();
    f(ambiente, cartella);
    const auto fine = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(fine - inizio).count();
}

double mediana(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    return n % 2 == 1 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

std::string formato(const char* modello, double valore) {
    char testo[64];
    std::snprintf(testo, sizeof testo, modello, valore);
    return testo;
}

// One line: what | size | median | baseline | ratio | target | met.
void esegui(const Ambiente& ambiente, const Misura& m, int ripetizioni) {
    const std::string cartella =
        m.insieme.empty() ? std::string() : (fs::path(ambiente.cartellaDati) / m.insieme).string();
    if (m.prepara) m.prepara(ambiente, cartella);
    const std::string dimensione = m.dimensione ? m.dimensione(ambiente, cartella) : "-";
    // One untimed round each: caches and lazy set-ups of the first call.
    m.prova(ambiente, cartella);
    if (m.riferimento) m.riferimento(ambiente, cartella);
    std::vector<double> tempi;
    std::vector<double> riferimenti;
    for (int i = 0; i < ripetizioni; ++i) {
        tempi.push_back(millisecondi(m.prova, ambiente, cartella));
        if (m.riferimento) riferimenti.push_back(millisecondi(m.riferimento, ambiente, cartella));
    }
    const double t = mediana(tempi);
    const double r = riferimenti.empty() ? 0 : mediana(riferimenti);
    const double rapporto = r > 0 ? t / r : 0;

    std::string obiettivo;
    bool raggiunto = true;
    if (m.rapportoMassimo > 0) {
        obiettivo = formato("ratio <= %.1f", m.rapportoMassimo);
        raggiunto = raggiunto && r > 0 && rapporto <= m.rapportoMassimo;
    }
    if (m.millisecondiMassimi > 0) {
        if (!obiettivo.empty()) obiettivo += ", ";
        obiettivo += formato("<= %.0f ms", m.millisecondiMassimi);
        raggiunto = raggiunto && t <= m.millisecondiMassimi;
    }
    if (obiettivo.empty()) obiettivo = "none";

    std::printf("%s | %s | median %s | baseline (%s) %s | ratio %s | target %s | %s\n",
                m.nome.c_str(), dimensione.c_str(), formato("%.2f ms", t).c_str(),
                m.descrizioneRiferimento.empty() ? "none" : m.descrizioneRiferimento.c_str(),
                r > 0 ? formato("%.2f ms", r).c_str() : "-",
                r > 0 ? formato("%.2f", rapporto).c_str() : "-", obiettivo.c_str(),
                raggiunto ? "met" : "NOT MET");
    std::fflush(stdout);
}

}  // namespace

void impostaFirmaSorgente(const std::string& firma) { registro().firmaCorrente = firma; }

void aggiungi(Generatore g) {
    if (g.firmaSorgente.empty()) g.firmaSorgente = registro().firmaCorrente;
    registro().generatori.push_back(std::move(g));
}

void aggiungi(Misura m) { registro().misure.push_back(std::move(m)); }

}  // namespace banco

int main(int argc, char** argv) {
    banco::Ambiente ambiente;
    ambiente.cartellaProgramma = banco::cartellaEseguibile();
    ambiente.cartellaDati = (fs::path(ambiente.cartellaProgramma).parent_path() / "dati").string();
    int ripetizioni = 9;
    std::string filtro;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dati" && i + 1 < argc) {
            ambiente.cartellaDati = fs::absolute(argv[++i]).string();
        } else if (a == "--ripetizioni" && i + 1 < argc) {
            ripetizioni = std::max(1, std::atoi(argv[++i]));
        } else {
            filtro = a;
        }
    }
    fs::create_directories(ambiente.cartellaDati);

    banco::Registro& r = banco::registro();
    std::vector<std::string> falliti;
    for (const banco::Generatore& g : r.generatori)
        if (!banco::preparaInsieme(ambiente, g)) falliti.push_back(g.nome);

    std::printf("%d timings each, median; data sets in %s\n", ripetizioni,
                ambiente.cartellaDati.c_str());
    for (const banco::Misura& m : r.misure) {
        if (!filtro.empty() && m.nome.find(filtro) == std::string::npos) continue;
        if (std::find(falliti.begin(), falliti.end(), m.insieme) != falliti.end()) {
            std::printf("%s | data set %s missing: not measured\n", m.nome.c_str(),
                        m.insieme.c_str());
            continue;
        }
        banco::esegui(ambiente, m, ripetizioni);
    }
    return falliti.empty() ? 0 : 1;
}
