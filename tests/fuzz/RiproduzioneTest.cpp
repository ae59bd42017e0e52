// Replays every kept input of every fuzz target through the same entry
// points the fuzzers run, in the normal build: the seeds and everything
// that once crashed must read without a crash (the sanitizer build of
// `make check` also sees what they touch), and the seeds of a record reader
// must reach its records.

#include "Bersagli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> nomiBersagli() {
    std::vector<std::string> nomi;
    for (const fuzz::Bersaglio& b : fuzz::bersagli()) nomi.push_back(b.nome);
    return nomi;
}

const fs::path cartellaFuzz = FERROLAN_CARTELLA_FUZZ;

std::string leggi(const fs::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<fs::path> inputConservati(const std::string& nome) {
    std::vector<fs::path> file;
    for (const char* cartella : {"corpus", "regressioni"}) {
        const fs::path percorso = cartellaFuzz / cartella / nome;
        std::error_code ec;
        if (!fs::is_directory(percorso, ec)) continue;
        for (const auto& voce : fs::directory_iterator(percorso))
            if (voce.is_regular_file()) file.push_back(voce.path());
    }
    std::sort(file.begin(), file.end());
    return file;
}

class Riproduzione : public ::testing::TestWithParam<std::string> {};

TEST_P(Riproduzione, OgniInputConservatoSiLeggeSenzaGuasti) {
    const fuzz::Bersaglio* bersaglio = fuzz::trova(GetParam());
    ASSERT_NE(bersaglio, nullptr);
    const std::vector<fs::path> file = inputConservati(GetParam());
    // Every target keeps seeds: a target without any would prove nothing.
    ASSERT_FALSE(file.empty()) << "no kept inputs for " << GetParam();
    // The most records one seed gave, for a target that tells them.
    std::optional<std::size_t> massimo;
    for (const fs::path& percorso : file) {
        SCOPED_TRACE(percorso.string());
        const std::string dati = leggi(percorso);
        fuzz::esegui(*bersaglio, reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size());
        if (const auto letti = fuzz::letti(); letti && percorso.parent_path().parent_path().filename() == "corpus")
            massimo = std::max(massimo.value_or(0), *letti);
    }
    // A fuzzer that starts from seeds without records never enters the
    // reader of a record: the kept seeds hold one with two records at least
    // (records within records counted), so that replaying them alone does.
    if (massimo) {
        EXPECT_GE(*massimo, 2u) << "no seed of " << GetParam() << " gives two records";
    }
}

// A name libFuzzer gives a kept input: the SHA-1 of its bytes.
bool nomeDaFuzzer(const std::string& nome) {
    return nome.size() == 40 &&
           std::all_of(nome.begin(), nome.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The tokens of the dictionary ("..." entries, one a line, \-escapes read).
std::set<std::string> vociDizionario() {
    std::set<std::string> voci;
    std::istringstream righe(leggi(cartellaFuzz / "xml.dict"));
    std::string riga;
    while (std::getline(righe, riga)) {
        if (riga.empty() || riga.front() != '"' || riga.size() < 2 || riga.back() != '"') continue;
        std::string voce;
        for (std::size_t i = 1; i + 1 < riga.size(); ++i) {
            if (riga[i] != '\\' || i + 2 >= riga.size()) {
                voce += riga[i];
            } else if (riga[i + 1] == 'x' && i + 3 < riga.size()) {
                voce += static_cast<char>(std::stoi(riga.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                voce += riga[++i];
            }
        }
        voci.insert(voce);
    }
    return voci;
}

// The fuzzers' dictionary holds the element and attribute names of every
// file kind: every name in the seeds named for what they hold (samples of
// each file as the program writes it, records of every kind in them). The
// seeds named by their SHA-1 were collected from the tests or kept from the
// fuzzers, and may hold any name.
TEST(DizionarioFuzz, NominaOgniElementoEAttributoDeiSemi) {
    const std::set<std::string> voci = vociDizionario();
    const std::regex elemento("<([A-Za-z_][A-Za-z0-9_.-]*)");
    const std::regex attributo("([A-Za-z_][A-Za-z0-9_.-]*)=\"");
    std::set<std::string> mancanti;
    std::size_t semi = 0;
    for (const auto& cartella : fs::directory_iterator(cartellaFuzz / "corpus"))
        for (const auto& voce : fs::directory_iterator(cartella.path())) {
            if (nomeDaFuzzer(voce.path().filename().string())) continue;
            ++semi;
            const std::string testo = leggi(voce.path());
            for (const std::regex* r : {&elemento, &attributo})
                for (auto it = std::sregex_iterator(testo.begin(), testo.end(), *r); it != std::sregex_iterator(); ++it)
                    if (voci.count((*it)[1].str()) == 0) mancanti.insert((*it)[1].str());
        }
    EXPECT_GT(semi, 0u);
    std::string elenco;
    for (const std::string& nome : mancanti) elenco += " " + nome;
    EXPECT_TRUE(mancanti.empty()) << "names missing from xml.dict:" << elenco;
}

INSTANTIATE_TEST_SUITE_P(Bersagli, Riproduzione, ::testing::ValuesIn(nomiBersagli()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
