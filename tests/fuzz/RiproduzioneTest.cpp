// Replays every kept input of every fuzz target through the same entry
// points the fuzzers run, in the normal build: the seeds and everything
// that once crashed must read without a crash (the sanitizer build of
// `make check` also sees what they touch).

#include "Bersagli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

std::vector<fs::path> inputConservati(const std::string& nome) {
    std::vector<fs::path> file;
    for (const char* cartella : {"corpus", "regressioni"}) {
        const fs::path percorso = fs::path(FERROLAN_CARTELLA_FUZZ) / cartella / nome;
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
    for (const fs::path& percorso : file) {
        SCOPED_TRACE(percorso.string());
        std::ifstream f(percorso, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        const std::string dati = s.str();
        fuzz::esegui(*bersaglio, reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Bersagli, Riproduzione, ::testing::ValuesIn(nomiBersagli()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
