/*
 * Gives the tests a throwaway folder, an environment that points into it, and helpers that write,
 * read and compare files. The folder object makes its folder when built and removes it when
 * destroyed; the fixture owns one, aims two XDG variables at it and puts their former values back
 * at the end. A picture of a folder is a map from relative path to content, so a test takes one
 * before and one after an operation and has the two compared by name. Failed set-up throws, while
 * clean-up goes on past file errors.
 */
#include "TestSupport.h"
#include "NomiNonValidi.h"

#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // mkdtemp writes the six letters it chose over the X's, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(modello.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    // If mkdtemp failed the constructor has thrown and the destructor does not run, so no removal
    // is tried on an empty path.
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    // Trees the test handed over to be removed go first: removed beside
    // the walk below, they could keep a part of the folder.
    os::attendiRimozioni();
    // The file calls below report to ec instead of throwing: an exception leaving a destructor
    // ends the whole test program.
    std::error_code ec;
    // tools/semiFuzz.sh collects the files the tests wrote as the fuzzers'
    // seeds: each folder is copied there before it goes.
    // Regular files only; links are not followed.
    if (const char* conserva = std::getenv("FERROLAN_CONSERVA_DATI")) {
        // The folder's own name stays as a level: dati/x.xml of ferrolan-test-ab12CD goes to
        // <conserva>/ferrolan-test-ab12CD/dati/x.xml, apart from the files of other tests.
        const fs::path copia = fs::path(conserva) / fs::path(percorso_).filename();
        for (auto it = fs::recursive_directory_iterator(percorso_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // is_regular_file looks through a link at its target, so the second check is what
            // leaves out a link to a file.
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            const fs::path destinazione = copia / fs::relative(it->path(), percorso_, ec);
            fs::create_directories(destinazione.parent_path(), ec);
            fs::copy_file(it->path(), destinazione, fs::copy_options::overwrite_existing, ec);
            ec.clear();
        }
        ec.clear();
    }
    // A test may have taken permissions away. The top folder gets its bits back first, or the walk
    // could not list it.
    fs::permissions(percorso_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(percorso_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The body runs before increment opens the folder just met, so a locked folder can be
        // entered by the next step and emptied by remove_all.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(percorso_, ec);
}

std::string CartellaTemporanea::sotto(const std::string& relativo) const {
    return percorso_ + "/" + relativo;
}

ConDatiTemporanei::ConDatiTemporanei() {
    for (const char* nome : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char* valore = std::getenv(nome);
        // The flag tells an unset variable from one set to an empty text; a std::string cannot be
        // built from a null pointer.
        ambientePrima.emplace_back(nome, std::make_pair(valore != nullptr, valore != nullptr ? valore : ""));
    }
    impostaAmbiente();
}

// After a normal run this is the second TearDown, which writes the same values again. It also
// serves when a derived fixture's constructor throws, and it runs before tmp is removed.
ConDatiTemporanei::~ConDatiTemporanei() { TearDown(); }

void ConDatiTemporanei::impostaAmbiente() const {
    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
    setenv("XDG_CONFIG_HOME", tmp.sotto(".config").c_str(), 1);
}

void ConDatiTemporanei::SetUp() { impostaAmbiente(); }

void ConDatiTemporanei::TearDown() {
    for (const auto& [nome, valore] : ambientePrima) {
        if (valore.first)
            setenv(nome.c_str(), valore.second.c_str(), 1);
        else
            unsetenv(nome.c_str());
    }
}

DatiGiaPreparati::DatiGiaPreparati() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With an empty value the path below would be relative and the folder would appear in the
    // working directory.
    if (xdg == nullptr || *xdg == '\0') throw std::runtime_error("XDG_DATA_HOME is not the test's folder");
    fs::create_directories(fs::path(xdg) / "Ferrolan" / "dati");
}

std::string leggiFile(const std::string& percorso) {
    // A file that cannot be opened gives an empty text, the same as an empty file; use esiste to
    // tell them apart.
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

void scriviTemporaneoLasciato(const std::string& percorso, const std::string& contenuto) {
    scriviFile(percorso, contenuto);
    const std::string nome = fs::path(percorso).filename().string();
    // The mark is an extended attribute holding the bare file name, without folder or closing
    // zero. ADD_FAILURE fails the test but lets it go on.
    if (setxattr(percorso.c_str(), os::attributoTemporaneo, nome.data(), nome.size(), 0) != 0)
        ADD_FAILURE() << "no mark on " << percorso << ": " << std::strerror(errno);
}

namespace {

std::map<std::string, std::string> elencaCartella(const std::string& cartella, bool conLog, bool conData) {
    std::map<std::string, std::string> voci;
    for (const auto& v : fs::recursive_directory_iterator(cartella)) {
        if (!conLog && v.path().filename().string().rfind("gestoreFile", 0) == 0) continue;
        const std::string voce = fs::relative(v.path(), cartella).generic_string();
        if (v.is_directory()) {
            // Folders leave here before the date is added, so a picture with dates does not notice
            // a folder whose own time changed.
            voci[voce] = "<cartella>";
            continue;
        }
        // A FIFO, a socket or a device is named, never opened: a FIFO with
        // no writer would hold the picture for ever.
        const bool leggibile = v.is_regular_file() || (v.is_symlink() && !v.exists());
        // A link whose target is gone counts as readable: opening it fails at once and its entry
        // is an empty text.
        voci[voce] = leggibile ? leggiFile(v.path().string()) : "<speciale>";
        if (conData) voci[voce] += "@" + std::to_string(os::dataModificaNs(v.path().string()));
    }
    return voci;
}

}  // namespace

std::map<std::string, std::string> contenutoCartella(const std::string& cartella, bool conLog) {
    return elencaCartella(cartella, conLog, false);
}

std::map<std::string, std::string> istantaneaCartella(const std::string& cartella, bool conLog) {
    return elencaCartella(cartella, conLog, true);
}

std::vector<std::string> differenze(const std::map<std::string, std::string>& a,
                                    const std::map<std::string, std::string>& b) {
    std::vector<std::string> diverse;
    // With a = {x:1, y:2} and b = {y:3, z:4} the result is "- x", "~ y", "+ z"; additions come
    // after the other two kinds.
    for (const auto& [nome, contenuto] : a) {
        const auto altro = b.find(nome);
        if (altro == b.end()) diverse.push_back("- " + nome);
        else if (altro->second != contenuto) diverse.push_back("~ " + nome);
    }
    for (const auto& voce : b)
        if (a.count(voce.first) == 0) diverse.push_back("+ " + voce.first);
    return diverse;
}

bool esiste(const std::string& percorso) {
    std::error_code ec;
    return fs::exists(percorso, ec);
}

std::string cartellaEseguibile() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

void conservaFinoAllUscita(const void* oggetto) {
    // The pointer outlives static destruction; a plain static vector would be destroyed at exit
    // and take the last references with it.
    static auto* conservati = new std::vector<const void*>();  // never freed, like what it holds
    conservati->push_back(oggetto);
}

}  // namespace prova

namespace prova {

std::vector<std::string> fuoriDa(const std::string& cartella, const std::string& esclusa) {
    std::vector<std::string> elenco;
    std::error_code errore;
    // Paths are compared as text once normalised, so `esclusa` must begin the same way as
    // `cartella` and have no slash at its end.
    const fs::path escluso = fs::path(esclusa).lexically_normal();
    fs::recursive_directory_iterator it(cartella, errore), fine;
    for (; !errore && it != fine; it.increment(errore)) {
        const fs::path voce = it->path().lexically_normal();
        if (voce == escluso) {
            // Must come before the increment, which would otherwise step into the excluded folder
            // and list its contents.
            it.disable_recursion_pending();
            continue;
        }
        elenco.push_back(fs::relative(voce, cartella).string());
    }
    // A folder is listed in no fixed order; sorting lets a test compare the result with a written
    // list.
    std::sort(elenco.begin(), elenco.end());
    return elenco;
}

}  // namespace prova
