// The folder order of the README holds in the sources: a file includes only
// its own folder and the folders below it, only gui/ and main.cpp include the
// toolkit layer, and Qt appears only in the toolkit layer's .cpp files.
//
// The check reads the #include lines of every .h and .cpp of the program
// (tests/, tools/, cmake/, install/ and build folders are not the program).
// It runs on the source tree and, to show that it catches what it must, on
// small trees made by the test.

#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up; the same order as the README's Layout list.
const std::vector<std::string> ordine = {
    "platform/os", "platform/xml", "platform/ui", "core",        "files",   "welding",
    "materials",   "personnel",    "procedures",  "suppliers",   "instruments", "quality",
    "jobs",        "reports",      "app",         "gui",         "main.cpp"};

// Compared with the first part of a path, so a folder called tests deeper in the tree, such as
// core/tests, is still checked.
const std::vector<std::string> nonProgramma = {"tests", "tools", "cmake", "install"};

// A breach of the folder itself, not of one include, has riga 0 and an empty include.
struct Violazione {
    std::string file;  // relative to the root, with '/'
    int riga = 0;
    std::string include;
    std::string motivo;
};

// The planted-breach test compares the start of this text, so the order of file, line and include
// matters. A folder breach reads "marks/Marca.cpp:0: #include : " and then the reason.
std::string testo(const Violazione& v) {
    return v.file + ":" + std::to_string(v.riga) + ": #include " + v.include + ": " + v.motivo;
}

// "platform/os" for platform/os/Sistema.h, "gui" for gui/materiali/X.h,
// "main.cpp" for main.cpp, the first part otherwise.
std::string cartellaDi(const std::string& percorso) {
    const std::size_t barra = percorso.find('/');
    if (barra == std::string::npos) return percorso;
    const std::string prima = percorso.substr(0, barra);
    if (prima != "platform") return prima;
    const std::size_t seconda = percorso.find('/', barra + 1);
    // A file directly in platform/ has no second slash, so its whole path is returned. That is not
    // in ordine, and the file is reported as being in an unknown folder.
    return seconda == std::string::npos ? percorso : percorso.substr(0, seconda);
}

// The rank is the place in ordine, from 0 at the bottom: platform/os is 0, core 3, gui 15,
// main.cpp 16. An unknown folder gives -1, which callers must test before comparing ranks.
int rango(const std::string& cartella) {
    const auto i = std::find(ordine.begin(), ordine.end(), cartella);
    return i == ordine.end() ? -1 : static_cast<int>(i - ordine.begin());
}

bool eSorgente(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Takes a path relative to the root, of a file or a folder, and judges its first part. Names
// starting with a dot or with "build" are left out, so build-debug needs no entry in nonProgramma.
bool eProgramma(const std::string& relativo) {
    const std::string prima = relativo.substr(0, relativo.find('/'));
    if (prima.empty() || prima[0] == '.' || prima.rfind("build", 0) == 0) return false;
    return std::find(nonProgramma.begin(), nonProgramma.end(), prima) == nonProgramma.end();
}

// The whole name must match: a capital Q, letters or digits, then an optional path. Both QWidget
// and QtWidgets/QLabel qualify.
bool includeQt(const std::string& nome) {
    static const std::regex qt("^Q[A-Za-z0-9]*(/.*)?$");
    return std::regex_match(nome, qt);
}

// Needed beside the ranks: platform/ui has rank 2, below core, so the rank rule alone would let
// core and the folders above it include the toolkit layer.
bool puoUsareToolkit(const std::string& cartella) {
    return cartella == "gui" || cartella == "main.cpp" || cartella == "platform/ui";
}

void verificaFile(const fs::path& radice, const std::string& relativo,
                  std::vector<Violazione>& violazioni) {
    const std::string cartella = cartellaDi(relativo);
    const int mio = rango(cartella);
    // Without a rank no include can be judged, so the file gets one violation and is not read. A
    // stray source at the root ends here too, since cartellaDi returns its own name.
    if (mio < 0) {
        violazioni.push_back({relativo, 0, "", "the folder " + cartella +
                                                   "/ is not in the README's order: place it there"});
        return;
    }
    // Group 1 is the opening sign, group 2 the name. The anchor lets only blanks stand before the
    // #, so an include after // is not matched, while "  #  include" is.
    static const std::regex riga(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(radice / relativo);
    std::string linea;
    int numero = 0;
    while (std::getline(in, linea)) {
        ++numero;
        std::smatch m;
        if (!std::regex_search(linea, m, riga)) continue;
        const bool angolare = m[1] == "<";
        const std::string nome = m[2];
        const std::string scritto = angolare ? "<" + nome + ">" : "\"" + nome + "\"";
        if (angolare) {
            // Both the folder and the extension count: platform/ui/Widget.h may not include Qt,
            // though Finestra.cpp beside it may.
            const bool cppToolkit =
                cartella == "platform/ui" && fs::path(relativo).extension() == ".cpp";
            if (includeQt(nome) && !cppToolkit)
                violazioni.push_back({relativo, numero, scritto,
                                      "Qt is included only by platform/ui/*.cpp"});
            // Angle includes are checked for Qt and nothing else; the folder order below applies
            // to quoted ones.
            continue;
        }
        if (nome.find('/') == std::string::npos) continue;  // beside the file
        const std::string suo = cartellaDi(nome);
        const int rangoSuo = rango(suo);
        if (rangoSuo < 0) continue;  // not one of ours
        // Tested before the rank and ended with continue, so one include gives one violation.
        // platform/os including platform/ui breaks both rules and would otherwise be listed twice.
        if (suo == "platform/ui" && !puoUsareToolkit(cartella)) {
            violazioni.push_back({relativo, numero, scritto,
                                  "only gui/ and main.cpp include the toolkit layer"});
            continue;
        }
        // Equal ranks pass, which allows a folder its own files. welding (5) including procedures
        // (8) is a breach; core (3) including platform/os (0) is not.
        if (rangoSuo > mio)
            violazioni.push_back({relativo, numero, scritto,
                                  cartella + " may include only its own folder and those below it; " +
                                      suo + " is above it"});
    }
}

std::vector<Violazione> verificaAlbero(const fs::path& radice, std::size_t* letti = nullptr) {
    std::vector<std::string> sorgenti;
    for (auto i = fs::recursive_directory_iterator(radice); i != fs::recursive_directory_iterator();
         ++i) {
        const std::string relativo = fs::relative(i->path(), radice).generic_string();
        if (i->is_directory() && !eProgramma(relativo)) {
            // Keeps the iterator from entering the folder; continue alone would skip the entry but
            // still walk its contents.
            i.disable_recursion_pending();
            continue;
        }
        if (i->is_regular_file() && eSorgente(i->path()) && eProgramma(relativo))
            sorgenti.push_back(relativo);
    }
    // Directory iteration has no fixed order. Sorting makes the violations come out by file name,
    // and the planted-breach test compares them by position.
    std::sort(sorgenti.begin(), sorgenti.end());
    // The count lets a caller tell a tree without breaches from a walk that found no sources.
    if (letti != nullptr) *letti = sorgenti.size();
    std::vector<Violazione> violazioni;
    for (const std::string& s : sorgenti) verificaFile(radice, s, violazioni);
    return violazioni;
}

std::string elenco(const std::vector<Violazione>& violazioni) {
    std::string t;
    for (const Violazione& v : violazioni) t += "\n  " + testo(v);
    return t;
}

TEST(OrdineCartelle, TheSourceTreeFollowsTheReadmeOrder) {
    const fs::path radice = FERROLAN_SORGENTI;
    // Stops the test if FERROLAN_SORGENTI does not lead to the program's root, where the rest
    // would mean nothing.
    ASSERT_TRUE(fs::exists(radice / "main.cpp"));
    std::size_t letti = 0;
    const std::vector<Violazione> violazioni = verificaAlbero(radice, &letti);
    // An empty violation list proves something only if many files were read, so a nearly empty
    // walk fails here.
    EXPECT_GT(letti, 100u);
    EXPECT_TRUE(violazioni.empty()) << violazioni.size() << " includes break the folder order:"
                                    << elenco(violazioni);
}

// The README's Layout list names the folders in the order checked here: the
// backticked names before the colon of each numbered item.
TEST(OrdineCartelle, TheReadmeListsTheCheckedOrder) {
    std::ifstream in(fs::path(FERROLAN_SORGENTI) / "README.md");
    std::string linea;
    bool inLayout = false;
    std::vector<std::string> cartelle;
    static const std::regex voce(R"(^\d+\.\s)");
    static const std::regex nome("`([^`]+)`");
    while (std::getline(in, linea)) {
        // Each "## " heading switches the flag, on for Layout and off for the others. A "### "
        // heading does not start with "## " and leaves it as it is.
        if (linea.rfind("## ", 0) == 0) inLayout = linea == "## Layout";
        if (!inLayout || !std::regex_search(linea, voce)) continue;
        // Keeps the text up to and including the backtick before the colon, so backticked words in
        // the description are not taken for folders. With no such colon, npos + 1 wraps to 0 and
        // the line yields no names.
        const std::string testa = linea.substr(0, linea.find("`: ") + 1);
        // The iterator refers to testa, which must therefore be a named string that outlives the
        // loop. The default-made fine marks the end.
        for (std::sregex_iterator i(testa.begin(), testa.end(), nome), fine; i != fine; ++i) {
            std::string c = (*i)[1];
            // A name written `core/` becomes core, the form used in ordine.
            if (!c.empty() && c.back() == '/') c.pop_back();
            cartelle.push_back(c);
        }
    }
    EXPECT_EQ(cartelle, ordine);
}

// Builds small source trees in the folder albero of the temporary directory and runs
// verificaAlbero on them, so the same code that checks the real tree is tested.
class OrdineCartelleSuAlbero : public prova::ConDatiTemporanei {
protected:
    void scrivi(const std::string& relativo, const std::string& contenuto) {
        const fs::path p = fs::path(tmp.percorso()) / "albero" / relativo;
        fs::create_directories(p.parent_path());
        prova::scriviFile(p.string(), contenuto);
    }
    std::vector<Violazione> verifica() {
        // The directory iterator throws on a missing folder, so it is made here even if no file
        // was written.
        fs::create_directories(fs::path(tmp.percorso()) / "albero");
        return verificaAlbero(fs::path(tmp.percorso()) / "albero");
    }
};

TEST_F(OrdineCartelleSuAlbero, EveryPlantedBreachIsNamedWithItsFileAndInclude) {
    // The expected texts stand in sorted file order, not in the order planted: suppliers/f.h comes
    // before welding/copertura.cpp. The first case must give no breach, and its tests/ and tools/
    // files show that those folders are skipped.
    const struct Caso {
        const char* descrizione;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> attese;  // "<file>:<line>: #include <include>" prefixes
    } casi[] = {
        {"allowed includes, down and sideways",
         {{"core/a.h", "#pragma once\n#include \"platform/os/Sistema.h\"\n#include <string>\n"},
          {"files/b.cpp", "#include \"files/b.h\"\n#include \"core/a.h\"\n#include \"md5.h\"\n"},
          {"quality/c.cpp", "#include \"suppliers/s.h\"\n#include \"instruments/i.h\"\n"},
          {"gui/materiali/M.cpp",
           "#include \"gui/FinestraTotale.h\"\n#include \"gui/commesse/C.h\"\n"
           "#include \"platform/ui/Finestra.h\"\n#include \"app/x.h\"\n"},
          {"platform/ui/Finestra.cpp", "#include <QWidget>\n#include <QtWidgets/QLabel>\n"},
          {"main.cpp", "#include \"gui/FinestraTotale.h\"\n#include \"platform/ui/Applicazione.h\"\n"},
          {"tests/core/T.cpp", "#include \"gui/FinestraTotale.h\"\n#include <QWidget>\n"},
          {"tools/bench/B.cpp", "#include \"app/x.h\"\n"},
          {"core/commento.cpp", "// #include \"gui/x.h\" was here once\n"}},
         {}},
        {"an upward include",
         {{"core/classTotale.cpp", "#include \"core/classTotale.h\"\n\n#include \"gui/ListaDocumenti.h\"\n"}},
         {"core/classTotale.cpp:3: #include \"gui/ListaDocumenti.h\""}},
        {"a lower area reading a higher one",
         {{"welding/copertura.cpp", "#include \"procedures/WPS.h\"\n"},
          {"suppliers/f.h", "  #  include \"quality/NC.h\"\n"}},
         {"suppliers/f.h:1: #include \"quality/NC.h\"", "welding/copertura.cpp:1: #include \"procedures/WPS.h\""}},
        {"the toolkit outside the windows",
         {{"materials/ListaGas.cpp", "#include \"platform/ui/Finestra.h\"\n"},
          {"app/avvio.cpp", "#include \"platform/ui/Dialoghi.h\"\n"}},
         {"app/avvio.cpp:1: #include \"platform/ui/Dialoghi.h\"",
          "materials/ListaGas.cpp:1: #include \"platform/ui/Finestra.h\""}},
        {"Qt outside the toolkit's sources",
         {{"gui/X.cpp", "#include <QWidget>\n"}, {"platform/ui/Widget.h", "#include <QtCore/QObject>\n"}},
         {"gui/X.cpp:1: #include <QWidget>", "platform/ui/Widget.h:1: #include <QtCore/QObject>"}},
        {"a folder the order does not know",
         {{"marks/Marca.cpp", "#include \"core/classTotale.h\"\n"}},
         {"marks/Marca.cpp:0: #include "}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Clears the tree of the case before, whose breaches would otherwise be counted again.
        fs::remove_all(fs::path(tmp.percorso()) / "albero");
        for (const auto& [file, contenuto] : c.files) scrivi(file, contenuto);
        const std::vector<Violazione> violazioni = verifica();
        // Asserted, not just expected, because the loop below uses the same index for both lists.
        ASSERT_EQ(violazioni.size(), c.attese.size()) << elenco(violazioni);
        for (std::size_t i = 0; i < violazioni.size(); ++i) {
            // Compares only the beginning, so the wording of the reason may change; the next check
            // asks that there be one.
            EXPECT_EQ(testo(violazioni[i]).rfind(c.attese[i], 0), 0u) << testo(violazioni[i]);
            EXPECT_FALSE(violazioni[i].motivo.empty());
        }
    }
}

}  // namespace
