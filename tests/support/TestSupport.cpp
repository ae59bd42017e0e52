#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace prova {

CartellaTemporanea::CartellaTemporanea() {
    std::string modello = (fs::temp_directory_path() / "ferrolan-test-XXXXXX").string();
    if (!mkdtemp(modello.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ec;
    fs::permissions(percorso_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(percorso_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(percorso_, ec);
}

std::string CartellaTemporanea::sotto(const std::string& relativo) const {
    return percorso_ + "/" + relativo;
}

void ConDatiTemporanei::SetUp() {
    const char* x = std::getenv("XDG_DATA_HOME");
    avevaXdg = x != nullptr;
    if (x) vecchioXdg = x;
    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
}

void ConDatiTemporanei::TearDown() {
    if (avevaXdg)
        setenv("XDG_DATA_HOME", vecchioXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

std::string leggiFile(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void scriviFile(const std::string& percorso, const std::string& contenuto) {
    fs::create_directories(fs::path(percorso).parent_path());
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << contenuto;
}

bool esiste(const std::string& percorso) {
    std::error_code ec;
    return fs::exists(percorso, ec);
}

std::string cartellaEseguibile() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

void conservaFinoAllUscita(const void* oggetto) {
    static auto* conservati = new std::vector<const void*>();  // never freed, like what it holds
    conservati->push_back(oggetto);
}

}  // namespace prova
