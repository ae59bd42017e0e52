// The runner of `make bench`: makes the data sets that are missing or stale,
// then times each measurement and prints one line for it.
//
//     ferrolan_banco [--dati <folder>] [--ripetizioni <n>] [--facoltativi] [text]
//
// Only the measurements whose name contains `text` run; those of the
// optional data sets only with --facoltativi. A measurement that throws is
// printed as failed and the others still run; the exit status is then 1. The runner starts
// itself as `ferrolan_banco --figlio <name> <folder>` for the work a
// measurement wants done in a fresh process.

#include "tools/bench/Banco.h"

#include "platform/os/Sistema.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

struct Registro {
    std::vector<Generatore> generatori;
    std::vector<Misura> misure;
    std::vector<Figlio> figli;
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

// How far a figure may lie from its target, either side, for its line to be
// near it: such a line runs more rounds, and says so.
const double vicinanza = 0.10;

bool vicino(double valore, double obiettivo) {
    return obiettivo > 0 && valore > 0 && valore >= obiettivo * (1 - vicinanza) &&
           valore <= obiettivo * (1 + vicinanza);
}

// The timings of a line's rounds: each round times the operation and its
// baselines once, in turns.
struct Giri {
    std::vector<double> tempi;
    std::vector<double> riferimenti;
    std::vector<double> mostrati;

    // The median of the rounds' ratios to a baseline (0 without one).
    static double rapporto(const std::vector<double>& tempi, const std::vector<double>& base) {
        std::vector<double> rapporti;
        for (std::size_t i = 0; i < tempi.size() && i < base.size(); ++i)
            if (base[i] > 0) rapporti.push_back(tempi[i] / base[i]);
        return rapporti.empty() ? 0 : mediana(rapporti);
    }
};

// One line: what | size | median | baseline | ratio | [shown baseline,
// ratio] | target | met, and whether it lies near its target. True when met.
bool esegui(const Ambiente& ambiente, const Misura& m, int ripetizioni) {
    const std::string cartella =
        m.insieme.empty() ? std::string() : (fs::path(ambiente.cartellaDati) / m.insieme).string();
    if (m.prepara) m.prepara(ambiente, cartella);
    const std::string dimensione = m.dimensione ? m.dimensione(ambiente, cartella) : "-";
    if (m.figura) {
        bool raggiuntaFigura = false;
        const std::string valore = m.figura(ambiente, cartella, raggiuntaFigura);
        std::printf("%s | %s | %s | target %s | %s\n", m.nome.c_str(), dimensione.c_str(),
                    valore.c_str(), m.obiettivo.c_str(), raggiuntaFigura ? "met" : "NOT MET");
        std::fflush(stdout);
        return raggiuntaFigura;
    }
    const auto prova = [&] {
        if (m.primaProva) m.primaProva();
        const double t = millisecondi(m.prova, ambiente, cartella);
        if (m.quiete) m.quiete();
        return t;
    };
    const auto riferimento = [&] {
        if (m.primaRiferimento) m.primaRiferimento();
        const double t = millisecondi(m.riferimento, ambiente, cartella);
        if (m.quieteRiferimento) m.quieteRiferimento();
        return t;
    };
    const auto mostrato = [&] {
        if (m.primaRiferimentoMostrato) m.primaRiferimentoMostrato();
        return millisecondi(m.riferimentoMostrato, ambiente, cartella);
    };
    // One untimed round: caches and lazy set-ups of the first call.
    prova();
    if (m.riferimento) riferimento();
    if (m.riferimentoMostrato) mostrato();
    Giri giri;
    // A round, the baselines first every other one.
    const auto giro = [&] {
        const bool primaLaBase = giri.tempi.size() % 2 == 1;
        if (primaLaBase && m.riferimento) giri.riferimenti.push_back(riferimento());
        giri.tempi.push_back(prova());
        if (!primaLaBase && m.riferimento) giri.riferimenti.push_back(riferimento());
        if (m.riferimentoMostrato) giri.mostrati.push_back(mostrato());
    };
    if (m.ripetizioni > 0) ripetizioni = std::min(ripetizioni, m.ripetizioni);

    double t = 0;
    double r = 0;
    double rapporto = 0;
    bool vicinoAlloScopo = false;
    // A line near its target runs as many rounds again, twice at most, so
    // that its median says on which side it lies.
    for (int serie = 0; serie < 3; ++serie) {
        for (int i = 0; i < ripetizioni; ++i) giro();
        t = mediana(giri.tempi);
        r = giri.riferimenti.empty() ? 0 : mediana(giri.riferimenti);
        rapporto = Giri::rapporto(giri.tempi, giri.riferimenti);
        vicinoAlloScopo = (m.rapportoMassimo > 0 && vicino(rapporto, m.rapportoMassimo)) ||
                          (m.millisecondiMassimi > 0 && vicino(t, m.millisecondiMassimi));
        if (!vicinoAlloScopo) break;
    }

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

    std::string mostra;
    if (!giri.mostrati.empty())
        mostra = " | shown, not judged: (" + m.descrizioneRiferimentoMostrato + ") " +
                 formato("%.2f ms", mediana(giri.mostrati)) + ", ratio " +
                 formato("%.2f", Giri::rapporto(giri.tempi, giri.mostrati));
    std::printf("%s | %s | median %s | baseline (%s) %s | ratio %s%s | target %s | %s%s (%zu rounds)\n",
                m.nome.c_str(), dimensione.c_str(), formato("%.2f ms", t).c_str(),
                m.descrizioneRiferimento.empty() ? "none" : m.descrizioneRiferimento.c_str(),
                r > 0 ? formato("%.2f ms", r).c_str() : "-", r > 0 ? formato("%.2f", rapporto).c_str() : "-",
                mostra.c_str(), obiettivo.c_str(), raggiunto ? "met" : "NOT MET",
                vicinoAlloScopo ? ", near its target" : "", giri.tempi.size());
    std::fflush(stdout);
    return raggiunto;
}

}  // namespace

void impostaFirmaSorgente(const std::string& firma) { registro().firmaCorrente = firma; }

void aggiungi(Generatore g) {
    if (g.firmaSorgente.empty()) g.firmaSorgente = registro().firmaCorrente;
    registro().generatori.push_back(std::move(g));
}

void aggiungi(Misura m) { registro().misure.push_back(std::move(m)); }

void aggiungi(Figlio f) { registro().figli.push_back(std::move(f)); }

std::string eseguiFiglio(const std::string& nome, const std::string& cartella) {
    // The runner holds the data sets it started the program on; the child,
    // another program, has them while the runner waits.
    const os::PrestitoBlocchi prestito;
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("no pipe for the process " + nome);
    const std::string eseguibile = (fs::path(cartellaEseguibile()) / "ferrolan_banco").string();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("the process " + nome + " did not start");
    if (pid == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        execl(eseguibile.c_str(), eseguibile.c_str(), "--figlio", nome.c_str(), cartella.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string uscita;
    std::array<char, 4096> blocco;
    ssize_t letti;
    while ((letti = read(tubo[0], blocco.data(), blocco.size())) > 0)
        uscita.append(blocco.data(), static_cast<std::size_t>(letti));
    close(tubo[0]);
    int stato = 0;
    waitpid(pid, &stato, 0);
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        throw std::runtime_error("the process " + nome + " failed: " + uscita);
    return uscita;
}

}  // namespace banco

int main(int argc, char** argv) {
    banco::Ambiente ambiente;
    ambiente.cartellaProgramma = banco::cartellaEseguibile();
    ambiente.cartellaDati = (fs::path(ambiente.cartellaProgramma).parent_path() / "dati").string();
    if (argc == 4 && std::string(argv[1]) == "--figlio") {
        for (const banco::Figlio& f : banco::registro().figli) {
            if (f.nome != argv[2]) continue;
            try {
                f.esegui(ambiente, argv[3]);
            } catch (const std::exception& e) {
                std::printf("%s\n", e.what());
                return 1;
            }
            std::fflush(stdout);
            return 0;
        }
        return 2;
    }
    int ripetizioni = 9;
    bool facoltativi = false;
    std::string filtro;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dati" && i + 1 < argc) {
            ambiente.cartellaDati = fs::absolute(argv[++i]).string();
        } else if (a == "--ripetizioni" && i + 1 < argc) {
            ripetizioni = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--facoltativi") {
            facoltativi = true;
        } else {
            filtro = a;
        }
    }
    fs::create_directories(ambiente.cartellaDati);

    banco::Registro& r = banco::registro();
    std::vector<std::string> falliti;
    std::vector<std::string> tralasciati;
    for (const banco::Generatore& g : r.generatori) {
        if (g.facoltativo && !facoltativi) tralasciati.push_back(g.nome);
        else if (!banco::preparaInsieme(ambiente, g)) falliti.push_back(g.nome);
    }

    std::printf("%d rounds each (more for a line near its target), median; data sets in %s\n", ripetizioni,
                ambiente.cartellaDati.c_str());
    int misureFallite = 0;
    int misurate = 0;
    int raggiunte = 0;
    const auto inizio = std::chrono::steady_clock::now();
    for (const banco::Misura& m : r.misure) {
        if (!filtro.empty() && m.nome.find(filtro) == std::string::npos) continue;
        if (std::find(tralasciati.begin(), tralasciati.end(), m.insieme) != tralasciati.end()) continue;
        if (std::find(falliti.begin(), falliti.end(), m.insieme) != falliti.end()) {
            std::printf("%s | data set %s missing: not measured\n", m.nome.c_str(),
                        m.insieme.c_str());
            continue;
        }
        ++misurate;
        try {
            if (banco::esegui(ambiente, m, ripetizioni)) ++raggiunte;
        } catch (const std::exception& e) {
            ++misureFallite;
            std::printf("%s | FAILED: %s\n", m.nome.c_str(), e.what());
            std::fflush(stdout);
        }
    }
    const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inizio);
    std::printf("%d of %d lines met, measured in %lld s\n", raggiunte, misurate,
                static_cast<long long>(secondi.count()));
    return falliti.empty() && misureFallite == 0 ? 0 : 1;
}
