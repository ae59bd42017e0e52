// Every message of the program takes the title of its kind. The queue
// (gestoreMessaggi) holds three kinds, and the display shows each with its
// icon: an error with one of the error titles ("Errore"...), a warning with
// one of the warning titles ("Attenzione"...), an information (a record
// saved, an operation done) with one of the information titles ("OK",
// "INFO"...). A title of one kind on a message of another shows, say,
// "Attenzione" over the information icon. A box shown at once
// (ui::messaggio) takes the icon of its title's kind likewise.
//
// The check reads every .h and .cpp of the program (as the include check,
// tests/, tools/, cmake/, install/ and build folders left out) for the calls
// that queue or show a message, the queue's own and the helpers that pass a
// title on; where the call writes its title (a key, or a text, in quotes)
// and its kind, the title must be one of that kind; a title that is of no
// kind yet must be given one below. It runs on the source tree and, to show
// that it catches what it must, on small sources made by the test.

#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Tipo { errore, avviso, informazione, nessuno };

// The titles of each kind, as keys or as texts.
const std::map<std::string, Tipo>& titoli() {
    static const std::map<std::string, Tipo> t = {
        {"Errore", Tipo::errore},
        {"ERRORE", Tipo::errore},
        {"Error", Tipo::errore},
        {"", Tipo::errore},  // the file manager's lines
        {"GESTORE_CARTELLE_MESS", Tipo::errore},
        {"CF_ERR", Tipo::errore},
        {"Attenzione", Tipo::avviso},
        {"ATTENZIONE", Tipo::avviso},
        {"CF_ATTENZIONE", Tipo::avviso},
        {"Firma del coord. sald. necessaria", Tipo::avviso},
        {"OK", Tipo::informazione},
        {"INFO", Tipo::informazione},
        {"CF_INFO", Tipo::informazione},
        {"SALVAT_COMMESSA", Tipo::informazione},
        {"Credits", Tipo::informazione},
    };
    return t;
}

// A function that queues or shows a message: where its title is among its
// arguments, and its kind (an argument, or the one it always queues).
struct Chiamata {
    const char* nome;
    std::size_t argomenti;
    std::size_t titolo;
    int tipo;               // the argument, or -1 for `fisso`
    Tipo fisso = Tipo::nessuno;
};
const std::vector<Chiamata>& chiamate() {
    static const std::vector<Chiamata> c = {
        {"aggiungiMessaggio", 3, 1, 2},
        {"accodaMessaggio", 4, 2, 3},
        {"aggiungiAlGruppo", 5, 3, 4},
        {"messaggio", 5, 1, 4},  // ui::messaggio: the icon
        // The areas' helpers: (text, title, kind) ...
        {"accoda", 3, 1, 2},
        {"segnala", 3, 1, 2},
        // ... and (text or key, title) for an error.
        {"accodaErrore", 2, 1, -1, Tipo::errore},
        {"errore", 2, 1, -1, Tipo::errore},
    };
    return c;
}

struct Trovata {
    std::string file;
    int riga = 0;
    std::string problema;
};

// The source without its comments; string and character literals stay.
std::string senzaCommenti(const std::string& s) {
    std::string fuori;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            fuori += s.substr(i, j + 1 - i);
            i = j + 1;
        } else if (s.compare(i, 2, "//") == 0) {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t fine = std::min(s.find("*/", i), s.size());
            fuori += std::string(static_cast<std::size_t>(std::count(s.begin() + static_cast<long>(i),
                                                                     s.begin() + static_cast<long>(fine), '\n')),
                                 '\n');
            i = fine + 2;
        } else {
            fuori += c;
            ++i;
        }
    }
    return fuori;
}

// The arguments of the call whose '(' is at `aperta`, split at the commas
// outside brackets and literals.
std::vector<std::string> argomenti(const std::string& s, std::size_t aperta) {
    std::vector<std::string> elenco;
    std::string corrente;
    int livello = 0;
    for (std::size_t i = aperta; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            corrente += s.substr(i, j + 1 - i);
            i = j;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (livello++ > 0) corrente += c;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--livello == 0) {
                elenco.push_back(corrente);
                return elenco;
            }
            corrente += c;
        } else if (c == ',' && livello == 1) {
            elenco.push_back(corrente);
            corrente.clear();
        } else {
            corrente += c;
        }
    }
    return {};
}

std::string spazzato(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") + 1 - a);
}

// The kind an argument names: a constant of the queue, its number, or an
// icon; nessuno for anything else (a variable, a question's icon).
Tipo tipoDi(const std::string& argomento) {
    static const std::regex tipo(
        R"(^(?:::)?(?:gestoreMessaggi::|ui::Icona::|Icona::)?(ERRORE|AVVISO|INFORMAZIONE|Errore|Avviso|Informazione|[012])$)");
    std::smatch m;
    const std::string a = spazzato(argomento);
    if (!std::regex_match(a, m, tipo)) return Tipo::nessuno;
    const std::string n = m[1];
    if (n == "ERRORE" || n == "Errore" || n == "0") return Tipo::errore;
    if (n == "AVVISO" || n == "Avviso" || n == "1") return Tipo::avviso;
    return Tipo::informazione;
}

const char* nomeTipo(Tipo t) {
    switch (t) {
    case Tipo::errore: return "an error";
    case Tipo::avviso: return "a warning";
    case Tipo::informazione: return "an information";
    case Tipo::nessuno: break;
    }
    return "no kind";
}

std::vector<std::string> letterali(const std::string& s) {
    std::vector<std::string> elenco;
    static const std::regex letterale(R"x("((?:[^"\\]|\\.)*)")x");
    for (std::sregex_iterator i(s.begin(), s.end(), letterale), fine; i != fine; ++i) elenco.push_back((*i)[1]);
    return elenco;
}

bool carattereDiNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void verificaSorgente(const std::string& file, const std::string& testo, std::vector<Trovata>& trovate) {
    const std::string s = senzaCommenti(testo);
    for (const Chiamata& c : chiamate()) {
        const std::string nome = c.nome;
        for (std::size_t p = s.find(nome); p != std::string::npos; p = s.find(nome, p + 1)) {
            if (p > 0 && carattereDiNome(s[p - 1])) continue;
            std::size_t aperta = p + nome.size();
            while (aperta < s.size() && std::isspace(static_cast<unsigned char>(s[aperta]))) ++aperta;
            if (aperta >= s.size() || s[aperta] != '(') continue;
            const std::vector<std::string> a = argomenti(s, aperta);
            if (a.size() != c.argomenti) continue;
            const std::vector<std::string> scritti = letterali(a[c.titolo]);
            // A title passed on (a variable, a key chosen by the caller).
            if (scritti.empty()) continue;
            const std::string argomentoTipo = c.tipo < 0 ? "" : spazzato(a[static_cast<std::size_t>(c.tipo)]);
            const Tipo tipo = c.tipo < 0 ? c.fisso : tipoDi(argomentoTipo);
            // A question, or a box with no icon: no kind of message.
            if (tipo == Tipo::nessuno && argomentoTipo.find("Icona::") != std::string::npos) continue;
            const int riga = static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(p), '\n')) + 1;
            for (const std::string& titolo : scritti) {
                const auto t = titoli().find(titolo);
                if (t == titoli().end())
                    trovate.push_back({file, riga, "the title \"" + titolo + "\" is of no kind: give it one"});
                else if (tipo != Tipo::nessuno && t->second != tipo)
                    trovate.push_back({file, riga,
                                       "the title \"" + titolo + "\" is " + nomeTipo(t->second) + "'s, on " +
                                           nomeTipo(tipo)});
            }
        }
    }
    std::stable_sort(trovate.begin(), trovate.end(),
              [](const Trovata& x, const Trovata& y) { return std::tie(x.file, x.riga) < std::tie(y.file, y.riga); });
}

bool eProgramma(const std::string& relativo) {
    static const std::vector<std::string> nonProgramma = {"tests", "tools", "cmake", "install"};
    const std::string prima = relativo.substr(0, relativo.find('/'));
    if (prima.empty() || prima[0] == '.' || prima.rfind("build", 0) == 0) return false;
    return std::find(nonProgramma.begin(), nonProgramma.end(), prima) == nonProgramma.end();
}

std::vector<Trovata> verificaAlbero(const fs::path& radice, std::size_t* letti = nullptr) {
    std::vector<Trovata> trovate;
    std::size_t n = 0;
    for (auto i = fs::recursive_directory_iterator(radice); i != fs::recursive_directory_iterator(); ++i) {
        const std::string relativo = fs::relative(i->path(), radice).generic_string();
        if (i->is_directory() && !eProgramma(relativo)) {
            i.disable_recursion_pending();
            continue;
        }
        const fs::path estensione = i->path().extension();
        if (!i->is_regular_file() || (estensione != ".h" && estensione != ".cpp") || !eProgramma(relativo))
            continue;
        std::ifstream in(i->path(), std::ios::binary);
        std::ostringstream contenuto;
        contenuto << in.rdbuf();
        verificaSorgente(relativo, contenuto.str(), trovate);
        ++n;
    }
    if (letti != nullptr) *letti = n;
    return trovate;
}

std::string elenco(const std::vector<Trovata>& trovate) {
    std::string t;
    for (const Trovata& x : trovate) t += "\n  " + x.file + ":" + std::to_string(x.riga) + ": " + x.problema;
    return t;
}

TEST(TitoliMessaggi, EveryMessageOfTheProgramTakesTheTitleOfItsKind) {
    std::size_t letti = 0;
    const std::vector<Trovata> trovate = verificaAlbero(FERROLAN_SORGENTI, &letti);
    EXPECT_GT(letti, 100u);
    EXPECT_TRUE(trovate.empty()) << trovate.size() << " messages:" << elenco(trovate);
}

TEST(TitoliMessaggi, EveryTitleOfAnotherKindIsNamedWithItsFileAndLine) {
    const struct {
        const char* descrizione;
        const char* sorgente;
        std::vector<std::string> attese;  // "<line>: <problem>"
    } casi[] = {
        {"each kind with a title of its own",
         "void f() {\n"
         "    totale->gestoreMessaggi->aggiungiMessaggio(traduci(\"X\"), traduci(\"ERRORE\"), gestoreMessaggi::ERRORE);\n"
         "    listaRecord::accodaMessaggio(totale, traduci(totale, \"Y\") + \"\\n\" + file, \"Attenzione\",\n"
         "                                 gestoreMessaggi::AVVISO);\n"
         "    accoda(traduci(\"SALVATA\"), traduci(\"CF_INFO\"), gestoreMessaggi::INFORMAZIONE);\n"
         "    ui::messaggio(this, \"Errore\", \"Il file non esiste\", ui::Pulsanti::Ok, ui::Icona::Errore);\n"
         "    accodaErrore(traduci(\"Z\"), traduci(\"ERRORE\"));\n"
         "    messaggi->aggiungiMessaggio(testo, \"Error\", 0);\n"
         "}\n",
         {}},
        {"titles passed on, questions, commented-out calls",
         "void accoda(const std::string& testo, const std::string& titolo, int tipo) {\n"
         "    totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, tipo);\n"
         "    ui::messaggio(this, traduci(\"CF_ATTENZIONE\"), traduci(\"D\"), ui::Pulsanti::SiNo, ui::Icona::Domanda);\n"
         "    // aggiungiMessaggio(\"x\", \"OK\", gestoreMessaggi::ERRORE);\n"
         "    /* accoda(\"x\", \"OK\", gestoreMessaggi::AVVISO); */\n"
         "}\n",
         {}},
        {"a success shown as a warning, a request as an error, an error as an information",
         "void f() {\n"
         "    accoda(traduci(\"SPOSTATA\"), traduci(\"CF_ATTENZIONE\"), gestoreMessaggi::INFORMAZIONE);\n"
         "    t->gestoreMessaggi->aggiungiMessaggio(traduci(\"SALVARE_PRIMA\"), \"Attenzione\",\n"
         "                                          gestoreMessaggi::ERRORE);\n"
         "    ui::messaggio(this, \"Errore\", \"testo\", ui::Pulsanti::Ok, ui::Icona::Informazione);\n"
         "    accodaErrore(traduci(\"Z\"), traduci(\"OK\"));\n"
         "}\n",
         {"2: the title \"CF_ATTENZIONE\" is a warning's, on an information",
          "3: the title \"Attenzione\" is a warning's, on an error",
          "5: the title \"Errore\" is an error's, on an information",
          "6: the title \"OK\" is an information's, on an error"}},
        {"a title of no kind",
         "void f() { listaRecord::accodaMessaggio(totale, testo, \"AVVERTENZA\", gestoreMessaggi::AVVISO); }\n",
         {"1: the title \"AVVERTENZA\" is of no kind: give it one"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        std::vector<Trovata> trovate;
        verificaSorgente("gui/prova.cpp", c.sorgente, trovate);
        std::vector<std::string> dette;
        for (const Trovata& t : trovate) {
            EXPECT_EQ(t.file, "gui/prova.cpp");
            dette.push_back(std::to_string(t.riga) + ": " + t.problema);
        }
        EXPECT_EQ(dette, c.attese);
    }
}

}  // namespace
