#include "platform/xml/XMLNode.h"

#include "platform/os/Attivita.h"
#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The tree a node lives in. Every handle into the tree shares it, so the tree
// lives as long as any handle does.
struct XMLNode::Albero {
    // The bytes of a parsed document: the parser works inside them, and the
    // names and texts of the tree point into them.
    std::unique_ptr<char[]> testo;
    // The file they were read from, "" for a tree of the memory.
    std::string file;
    pugi::xml_document documento;
    // Where the last walks through a list of children by name and position
    // stand. The readers walk a list of records as getChildNode(name, 0),
    // (name, 1), ..., often reading lists inside each record on the way:
    // each step goes on from where the walk of its parent and name stood
    // instead of starting again from the first child, so a walk costs the
    // length of the list, not its square. Only positions past the first are
    // kept (a lookup of the first child is short already), the least
    // recently used walk giving way. Any change to the tree's elements
    // forgets them all.
    struct Ricerca {
        void* genitore = nullptr;
        std::string nome;
        int posizione = -1;
        void* trovato = nullptr;
        unsigned long uso = 0;
    };
    static constexpr int ricercheTenute = 16;
    Ricerca ricerche[ricercheTenute];
    unsigned long usi = 0;
    // Whether any walk is kept: a tree being built adds a child per field
    // and has nothing to forget.
    bool conRicerche = false;
    void dimenticaRicerche() {
        if (!conRicerche) return;
        for (Ricerca& r : ricerche) r = Ricerca();
        conRicerche = false;
    }

    // The names of the children of the elements being built. A record is
    // written field by field, each field looked for among the children
    // already there and added when missing: without this, a record of n
    // fields costs n*n/2 comparisons of names. For the last few elements
    // whose missing child was added, a set of bits keeps every name among
    // their children (a bit or two per name, ASCII case folded): a name
    // whose bits are not all set is surely not there. Only addChild keeps
    // them up to date; any other change to the elements forgets them.
    struct Nomi {
        void* genitore = nullptr;
        std::uint64_t bit[4] = {};
    };
    static constexpr int nomiTenuti = 4;
    Nomi nomi[nomiTenuti];
    int prossimiNomi = 0;
    Nomi* nomiDi(void* genitore) {
        for (Nomi& n : nomi)
            if (n.genitore == genitore) return &n;
        return nullptr;
    }
    void dimenticaNomi() {
        for (Nomi& n : nomi) n = Nomi();
    }
    // A place for the names of an element's children, filled with those it
    // has (the least recently started element giving way).
    Nomi& nomiNuovi(void* genitore);
};

namespace {

using pugi::xml_node;

xml_node nodoDi(void* p) { return xml_node(static_cast<pugi::xml_node_struct*>(p)); }

char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are compared with ASCII case folding only: bytes above 0x7F are
// compared as they are, whatever the locale. The walks by name compare the
// name before asking the type: text nodes have no name and most children
// differ in name, which saves a call into the library per child.
bool stessoNome(const char* a, const char* b, std::size_t lunghezza) {
    size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= lunghezza) return false;
        if (a[i] != b[i] && minuscola(a[i]) != minuscola(b[i])) return false;
    }
    return i == lunghezza;
}

bool stessoNome(const char* a, const std::string& b) { return stessoNome(a, b.data(), b.size()); }

std::uint64_t parola(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t mezzaParola(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bits of a name among the 256 of XMLNode::Albero::Nomi, from its bytes
// with bit 0x20 of each set: names that match as stessoNome matches them
// (ASCII case folded) get the same bits, as do a few that do not, which
// only costs the walk the bits would have saved. Every field a record
// writes asks for them: the bytes go in eight at a time, the last ones in
// words that overlap the earlier.
std::uint64_t impronta(const char* nome, std::size_t lunghezza) {
    constexpr std::uint64_t minuscole = 0x2020202020202020ULL;
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = (lunghezza + 1) * k;
    const auto mescola = [&h](std::uint64_t w) {
        h = (h ^ (w | minuscole)) * k;
        h ^= h >> 29;
    };
    if (lunghezza >= 8) {
        for (std::size_t i = 0; i + 8 < lunghezza; i += 8) mescola(parola(nome + i));
        mescola(parola(nome + lunghezza - 8));
    } else if (lunghezza >= 4) {
        mescola(mezzaParola(nome) | mezzaParola(nome + lunghezza - 4) << 32);
    } else if (lunghezza > 0) {
        const auto byte = [nome](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(nome[i])}; };
        mescola(byte(0) | byte(lunghezza / 2) << 8 | byte(lunghezza - 1) << 16);
    }
    h *= k;
    return h ^ (h >> 32);
}

void segna(std::uint64_t (&bit)[4], std::uint64_t h) {
    bit[(h >> 6) & 3] |= std::uint64_t{1} << (h & 63);
    bit[(h >> 14) & 3] |= std::uint64_t{1} << ((h >> 8) & 63);
}

bool forseSegnato(const std::uint64_t (&bit)[4], std::uint64_t h) {
    return (bit[(h >> 6) & 3] & (std::uint64_t{1} << (h & 63))) != 0 &&
           (bit[(h >> 14) & 3] & (std::uint64_t{1} << ((h >> 8) & 63))) != 0;
}

// True when the element is known to have no child of that name.
bool mancaDiSicuro(XMLNode::Albero& albero, void* elemento, const char* nome, std::size_t lunghezza) {
    const XMLNode::Albero::Nomi* nomi = albero.nomiDi(elemento);
    return nomi != nullptr && !forseSegnato(nomi->bit, impronta(nome, lunghezza));
}

bool mancaDiSicuro(XMLNode::Albero& albero, void* elemento, const std::string& nome) {
    return mancaDiSicuro(albero, elemento, nome.data(), nome.size());
}

bool eTesto(const xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

xml_node testoNumero(const xml_node& elemento, int i) {
    if (i < 0) return xml_node();
    for (xml_node n = elemento.first_child(); n; n = n.next_sibling()) {
        if (eTesto(n) && i-- == 0) return n;
    }
    return xml_node();
}

pugi::xml_attribute attributoDi(const xml_node& elemento, const std::string& nome) {
    for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute()) {
        if (stessoNome(a.name(), nome)) return a;
    }
    return pugi::xml_attribute();
}

// ---- reading ---------------------------------------------------------------

// Decodes the references of a text as the file holds it. Numeric references
// give the Windows-1252 byte of their code point ('?' when the code page has
// none); unknown named references are kept as they are.
std::string decodifica(const char* grezzo) {
    std::string out;
    const char* s = grezzo;
    while (*s) {
        if (*s != '&') {
            out += *s++;
            continue;
        }
        const char* fine = std::strchr(s, ';');
        if (!fine || fine - s > 12) {
            out += *s++;
            continue;
        }
        std::string nome(s + 1, fine);
        int byte = -2;
        if (nome == "amp") byte = '&';
        else if (nome == "lt") byte = '<';
        else if (nome == "gt") byte = '>';
        else if (nome == "quot") byte = '"';
        else if (nome == "apos") byte = '\'';
        else if (nome.size() >= 2 && nome[0] == '#') {
            const bool esadecimale = nome[1] == 'x';
            const std::string cifre = nome.substr(esadecimale ? 2 : 1);
            unsigned long punto = 0;
            bool valido = !cifre.empty();
            for (char c : cifre) {
                int v;
                if (c >= '0' && c <= '9') v = c - '0';
                else if (esadecimale && c >= 'a' && c <= 'f') v = c - 'a' + 10;
                else if (esadecimale && c >= 'A' && c <= 'F') v = c - 'A' + 10;
                else { valido = false; break; }
                punto = punto * (esadecimale ? 16 : 10) + static_cast<unsigned long>(v);
                if (punto > 0x10FFFF) { valido = false; break; }
            }
            if (valido) {
                const int b = punto == 0 ? -1 : codifica::byteDaCodicePunto(static_cast<unsigned int>(punto));
                byte = b < 0 ? '?' : b;
            }
        }
        if (byte == -2) {
            out += *s++;
            continue;
        }
        out += static_cast<char>(byte);
        s = fine + 1;
    }
    return out;
}

// Removes from a text of mixed content the line break and indentation the
// formatted layout put around it: "\n" and depth+1 TABs before it, "\n" and
// depth+1 (or depth, before the end tag) TABs after it.
std::string togliImpaginazione(std::string t, int profondita) {
    const std::string rientro(static_cast<size_t>(profondita) + 1, '\t');
    const std::string davanti = "\n" + rientro;
    if (t.compare(0, davanti.size(), davanti) == 0) t.erase(0, davanti.size());
    const size_t ultimo = t.rfind('\n');
    if (ultimo != std::string::npos) {
        const std::string coda = t.substr(ultimo + 1);
        if (coda == rientro || coda == rientro.substr(1)) t.erase(ultimo);
    }
    return t;
}

// A text without '&' decodes to itself: most texts of a record file are left
// as the parser made them.
bool daDecodificare(const char* testo) { return std::strchr(testo, '&') != nullptr; }

// The element's attributes and texts (not its child elements).
void decodificaElemento(xml_node elemento, int profondita) {
    for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute()) {
        if (daDecodificare(a.value())) a.set_value(decodifica(a.value()).c_str());
    }
    const bool misto = elemento.first_child() && elemento.first_child().next_sibling();
    for (xml_node n = elemento.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata) {
            if (!misto && !daDecodificare(n.value())) continue;
            std::string t = n.value();
            if (misto) t = togliImpaginazione(t, profondita);
            n.set_value(decodifica(t.c_str()).c_str());
        } else if (n.type() == pugi::node_cdata && misto) {
            n.set_value(togliImpaginazione(n.value(), profondita).c_str());
        }
    }
}

xml_node elementoDa(xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Decodes the whole tree in document order, with the parent links of the
// tree in place of recursion, so a damaged file nested thousands of levels
// deep costs no stack. False when it is nested deeper than the limit.
bool decodificaAlbero(xml_node radice) {
    xml_node e = radice;
    int profondita = 0;  // of e below the root
    for (;;) {
        decodificaElemento(e, profondita);
        if (xml_node figlio = elementoDa(e.first_child())) {
            if (++profondita >= XMLNode::maxDepth()) return false;
            e = figlio;
            continue;
        }
        for (;;) {
            if (e == radice) return true;
            if (xml_node fratello = elementoDa(e.next_sibling())) {
                e = fratello;
                break;
            }
            e = e.parent();
            --profondita;
        }
    }
}

bool spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The scan below jumps over runs of blanks and through tags sixteen bytes at
// a time where the buffer holds sixteen more (its '\0' included), byte by
// byte near its end: each answer is the first byte the plain loop would stop
// at.
#if defined(__SSE2__)
inline __m128i sedici(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline unsigned primoBit(unsigned maschera) { return static_cast<unsigned>(__builtin_ctz(maschera)); }
#endif

// The first byte from `p` that is not blank (' ', TAB, LF, CR).
inline const char* dopoGliSpazi(const char* p, const char* fine) {
#if defined(__SSE2__)
    const __m128i sp = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'),
                  cr = _mm_set1_epi8('\r');
    while (fine + 1 - p >= 16) {
        const __m128i b = sedici(p);
        const __m128i bianchi = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, sp), _mm_cmpeq_epi8(b, tab)),
                                             _mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr)));
        const unsigned altri = static_cast<unsigned>(_mm_movemask_epi8(bianchi)) ^ 0xFFFFu;
        if (altri != 0) return p + primoBit(altri);
        p += 16;
    }
#else
    (void)fine;
#endif
    while (spazio(*p)) ++p;
    return p;
}

// The first `c` in [p, fine), or `fine` when there is none. The runs it
// looks through (texts, quoted values) are short: inline, this costs less
// than a call to memchr.
inline const char* primo(const char* p, const char* fine, char c) {
#if defined(__SSE2__)
    const __m128i cercato = _mm_set1_epi8(c);
    while (fine - p >= 16) {
        const unsigned dove = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sedici(p), cercato)));
        if (dove != 0) return p + primoBit(dove);
        p += 16;
    }
#endif
    while (p < fine && *p != c) ++p;
    return p;
}

// The first byte from `p` that ends a run through a tag: its end '>', a
// quote opening a value, or a '\0'.
inline const char* fermataInEtichetta(const char* p, const char* fine) {
#if defined(__SSE2__)
    const __m128i chiusa = _mm_set1_epi8('>'), doppie = _mm_set1_epi8('"'), semplici = _mm_set1_epi8('\''),
                  zero = _mm_setzero_si128();
    while (fine + 1 - p >= 16) {
        const __m128i b = sedici(p);
        const __m128i ferma = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, chiusa), _mm_cmpeq_epi8(b, doppie)),
                                           _mm_or_si128(_mm_cmpeq_epi8(b, semplici), _mm_cmpeq_epi8(b, zero)));
        const unsigned dove = static_cast<unsigned>(_mm_movemask_epi8(ferma));
        if (dove != 0) return p + primoBit(dove);
        p += 16;
    }
#else
    (void)fine;
#endif
    while (*p != '>' && *p != '"' && *p != '\'' && *p != '\0') ++p;
    return p;
}

// Where the elements holding references stand: for each, its position among
// the element children of each of its ancestors, from the root down.
using Percorsi = std::vector<std::vector<int>>;

// True when the bytes of a document need no walk of the whole tree once the
// parser has accepted them (the answer counts only then; it is worked out
// before the parser changes the bytes): no comment, CDATA section, type
// declaration or instruction inside the root, every text that is not blank
// the only content of its element (between its start and end tags), and no
// element deeper than the limit.
// The elements whose texts or attributes hold a reference ('&') go to
// `percorsi`, in document order, each once: decoding those alone does what
// decodificaAlbero would. Most record files are so, and this one scan of the
// bytes costs far less than a walk of the tree. Anything else takes the
// walk, which decodes, trims and refuses exactly as before. `dati` must be
// followed by a '\0', which stops every run.
// `riferimenti` false: the caller found no '&' in the bytes, and no place is
// kept.
template <bool riferimenti>
bool senzaVisita(const char* dati, size_t lunghezza, Percorsi& percorsi) {
    const char* const fine = dati + lunghezza;
    const char* p = dati;
    int profondita = 0;
    bool dopoApertura = false;  // the last tag opened an element
    // figli[d]: element children seen so far at depth d + 1 (of the open
    // element at depth d; figli[0] counts the top level).
    std::vector<int> figli;
    if (riferimenti) figli.assign(1, 0);
    const auto segna = [&percorsi, &figli](int livelli) {
        std::vector<int> percorso(figli.begin(), figli.begin() + livelli);
        for (int& i : percorso) --i;
        if (percorsi.empty() || percorsi.back() != percorso) percorsi.push_back(std::move(percorso));
    };
    // The first '&' at or after the start of the last run asked about (the
    // runs come in order): a run [da, a) holds one when it stands before `a`. References are few, so
    // this asks memchr about each once instead of every run.
    const char* riferimentoDopo = dati;
    if (riferimenti) riferimentoDopo = primo(dati, fine, '&');
    const auto conRiferimento = [&riferimentoDopo, fine](const char* da, const char* a) {
        if (riferimentoDopo < da) {
            const void* r = std::memchr(da, '&', static_cast<size_t>(fine - da));
            riferimentoDopo = r != nullptr ? static_cast<const char*>(r) : fine;
        }
        return riferimentoDopo < a;
    };
    for (;;) {
        p = dopoGliSpazi(p, fine);
        if (*p != '<') {
            if (p == fine) return true;
            if (*p == '\0') return false;
            // A text that is not blank: at the top it is the caller's to
            // judge; inside, it must be all its element holds.
            const char* testo = p;
            p = primo(p, fine, '<');
            if (p == fine) return profondita == 0;
            if (profondita > 0 && (!dopoApertura || p[1] != '/')) return false;
            if (riferimenti && conRiferimento(testo, p)) {
                if (profondita == 0) return false;
                segna(profondita);
            }
        }
        ++p;  // past '<'
        if (*p == '!') return false;
        if (*p == '?') {
            if (profondita > 0) return false;
            const void* f = memmem(p, static_cast<size_t>(fine - p), "?>", 2);
            if (f == nullptr) return false;
            p = static_cast<const char*>(f) + 2;
            dopoApertura = false;
            continue;
        }
        const bool chiusura = *p == '/';
        bool riferimento = false;  // in a quoted value of this tag
        for (;;) {
            p = fermataInEtichetta(p, fine);
            if (*p == '>') break;
            if (*p == '\0') return false;
            const char* valore = p + 1;
            p = primo(valore, fine, *p);
            if (p == fine) return false;
            if (riferimenti && conRiferimento(valore, p)) riferimento = true;
            ++p;
        }
        if (chiusura) {
            if (--profondita < 0) return false;
            if (riferimenti) figli.pop_back();
            dopoApertura = false;
        } else {
            if (profondita + 1 > XMLNode::maxDepth()) return false;
            if (riferimenti) {
                ++figli.back();
                if (riferimento) segna(profondita + 1);
            }
            if (p[-1] == '/') {
                dopoApertura = false;
            } else {
                ++profondita;
                if (riferimenti) figli.push_back(0);
                dopoApertura = true;
            }
        }
        ++p;  // past '>'
    }
}

// The element at the end of a path from `radice` (whose own place is the
// path's first number), or the empty node.
xml_node elementoAlPercorso(xml_node radice, const std::vector<int>& percorso) {
    xml_node e = radice;
    for (std::size_t k = 1; k < percorso.size() && e; ++k) {
        int resto = percorso[k];
        xml_node c = e.first_child();
        for (; c; c = c.next_sibling())
            if (c.type() == pugi::node_element && resto-- == 0) break;
        e = c;
    }
    return e;
}

// The texts are parsed as raw bytes: no encoding conversion, and references
// are decoded by decodifica() so that they give Windows-1252 bytes, not UTF-8.
// Parsed as a fragment so that text outside the root element is kept and can
// be refused below (a document parse would drop it silently).
const unsigned int kOpzioni =
    pugi::parse_cdata | pugi::parse_eol | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

bool soloSpazi(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

// `testo` holds `lunghezza` bytes followed by a '\0'; the tree takes it and
// is parsed inside it. The scan reads the bytes before the parser changes
// them.
std::shared_ptr<XMLNode::Albero> analizza(std::unique_ptr<char[]> testo, size_t lunghezza,
                                          const std::string& radice, const std::string& origine,
                                          pugi::xml_node& elemento) {
    const char* const dati = testo.get();
    // The elements holding references, found by a scan of the bytes, are
    // decoded alone; when the scan cannot tell (or cannot find one of them
    // in the tree), the whole tree is walked.
    Percorsi percorsi;
    bool senza = std::memchr(dati, '&', lunghezza) != nullptr
                     ? senzaVisita<true>(dati, lunghezza, percorsi)
                     : senzaVisita<false>(dati, lunghezza, percorsi);
    auto albero = std::make_shared<XMLNode::Albero>();
    albero->testo = std::move(testo);
    // With its '\0': the parser overwrites the last byte it is given while it
    // works, and sees the bytes exactly as in a copy of its own.
    pugi::xml_parse_result esito = albero->documento.load_buffer_inplace(
        albero->testo.get(), lunghezza + 1, kOpzioni, pugi::encoding_utf8);
    if (!esito) {
        throw XMLError(origine + ": " + esito.description() + " (offset " +
                       std::to_string(esito.offset) + ")");
    }
    int elementi = 0;
    for (xml_node n = albero->documento.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) ++elementi;
        else if (eTesto(n) && !soloSpazi(n.value())) throw XMLError(origine + ": text outside the root element");
    }
    if (elementi != 1) throw XMLError(origine + ": the document must hold exactly one root element");
    elemento = albero->documento.document_element();
    if (!stessoNome(elemento.name(), radice)) {
        throw XMLError(origine + ": root element <" + elemento.name() + "> instead of <" + radice + ">");
    }
    std::vector<xml_node> daDecodificare;
    for (std::size_t k = 0; senza && k < percorsi.size(); ++k) {
        daDecodificare.push_back(elementoAlPercorso(elemento, percorsi[k]));
        senza = percorsi[k].size() >= 1 && percorsi[k][0] == 0 && daDecodificare.back();
    }
    if (senza) {
        for (std::size_t k = 0; k < percorsi.size(); ++k)
            decodificaElemento(daDecodificare[k], static_cast<int>(percorsi[k].size()) - 1);
    } else if (!decodificaAlbero(elemento))
        throw XMLError(origine + ": elements nested deeper than " +
                       std::to_string(XMLNode::maxDepth()) + " levels");
    return albero;
}

// ---- writing ---------------------------------------------------------------

// The text being written, straight into the string that will hold it. A file
// is written a few bytes at a time (a tag, a name, a value): these appends
// are inlined here rather than each going through the string's own, out of
// line. The string's bytes are written over and it grows only past them, so
// a string used again costs no new storage; chiudi() cuts it to what was
// written. With formatting, every line ends in "\n", or in CR LF for a file:
// a file is so written in one pass, and a line feed inside one of its texts
// or names comes out as CR LF too, as every line feed of a file does.
class Scrittura {
public:
    Scrittura(std::string& testo, bool formato, bool crlf)
        : formato(formato), crlf(crlf), testo_(testo), dati_(&testo[0]), spazio_(testo.size()) {}
    // Nothing to add leaves the text untouched.
    void append(const char* p, std::size_t n) {
        if (n == 0) return;
        if (n > spazio_ - usati_) cresci(n);
        std::memcpy(dati_ + usati_, p, n);
        usati_ += n;
    }
    void append(std::size_t n, char c) {
        if (n == 0) return;
        if (n > spazio_ - usati_) cresci(n);
        std::memset(dati_ + usati_, c, n);
        usati_ += n;
    }
    template <std::size_t n>
    Scrittura& operator+=(const char (&testo)[n]) {
        append(testo, n - 1);
        return *this;
    }
    Scrittura& operator+=(char c) {
        if (usati_ == spazio_) cresci(1);
        dati_[usati_++] = c;
        return *this;
    }
    // The end of a line, when formatting.
    void acapo() {
        if (!formato) return;
        if (crlf) *this += '\r';
        *this += '\n';
    }
    void chiudi() { testo_.resize(usati_); }

    const bool formato;
    const bool crlf;

private:
    // Within the storage the string holds already it grows no further than
    // that: a string used again is never moved to larger storage while its
    // own can take the text.
    void cresci(std::size_t n) {
        std::size_t nuovo = std::max({spazio_ * 2, usati_ + n, std::size_t{4096}});
        if (usati_ + n <= testo_.capacity()) nuovo = std::min(nuovo, testo_.capacity());
        testo_.resize(nuovo);
        dati_ = &testo_[0];
        spazio_ = testo_.size();
    }
    std::string& testo_;
    char* dati_;
    std::size_t usati_ = 0;
    std::size_t spazio_;
};

// The bytes scriviEscape writes otherwise than as they are (the '\0' ends
// the text): in a text, in a text of a file (its line feeds are CR LF), in
// an attribute value, in a name and in a name of a file.
enum Contesto { inTesto, inTestoFile, inAttributo, inNome, inNomeFile, contesti };
struct Sostituiti {
    bool in[contesti][256] = {};
    constexpr Sostituiti() {
        for (int c = 0; c < contesti; ++c) in[c][0] = true;
        for (unsigned char b : {'&', '<', '>', '"', '\'', '\r'})
            in[inTesto][b] = in[inTestoFile][b] = in[inAttributo][b] = true;
        in[inTestoFile]['\n'] = in[inAttributo]['\n'] = in[inAttributo]['\t'] = in[inNomeFile]['\n'] = true;
    }
};
constexpr Sostituiti sostituiti;

void scriviEscape(Scrittura& out, const char* testo, Contesto contesto) {
    const bool* const sostituito = sostituiti.in[contesto];
    for (const char* s = testo;; ++s) {
        // A run of plain bytes goes in whole.
        const char* inizio = s;
        while (!sostituito[static_cast<unsigned char>(*s)]) ++s;
        out.append(inizio, static_cast<size_t>(s - inizio));
        switch (*s) {
            case '\0': return;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            // A reader folds line breaks (and, in attribute values, TABs)
            // away; written as references they come back as they were.
            case '\r': out += "&#13;"; break;
            case '\n':
                if (contesto == inAttributo) out += "&#10;";
                else out += "\r\n";
                break;
            case '\t': out += "&#9;"; break;
        }
    }
}

void scriviTesto(Scrittura& out, const char* testo, bool valore = false) {
    scriviEscape(out, testo, valore ? inAttributo : out.crlf ? inTestoFile : inTesto);
}

void scriviNome(Scrittura& out, const char* nome) { scriviEscape(out, nome, out.crlf ? inNomeFile : inNome); }

// Indentation of a line at `livello`; past the depth any readable file can
// have it stops growing, so a tree built deeper in memory costs output in
// proportion to its size, not to the square of its depth.
void rientra(Scrittura& out, int livello) {
    if (out.formato) out.append(static_cast<size_t>(std::min(livello, XMLNode::maxDepth())), '\t');
}

// Writes the start of an element. An element with no content, or with one
// text only, is written whole on its line (false); otherwise its start tag
// ends the line and its content follows (true).
bool apriElemento(Scrittura& out, const xml_node& e, int livello) {
    rientra(out, livello);
    out += '<';
    const char* const nomeElemento = e.name();
    scriviNome(out, nomeElemento);
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        scriviNome(out, a.name());
        out += "=\"";
        scriviTesto(out, a.value(), true);
        out += '"';
    }
    const xml_node primo = e.first_child();
    if (!primo) {
        out += "/>";
        out.acapo();
        return false;
    }
    out += '>';
    if (eTesto(primo) && !primo.next_sibling()) {
        scriviTesto(out, primo.value());
        out += "</";
        scriviNome(out, nomeElemento);
        out += '>';
        out.acapo();
        return false;
    }
    out.acapo();
    return true;
}

void chiudiElemento(Scrittura& out, const xml_node& e, int livello) {
    rientra(out, livello);
    out += "</";
    scriviNome(out, e.name());
    out += '>';
    out.acapo();
}

// Writes the texts from `n` on, each on a line of its own at `livello`, up to
// the next element, which it answers (empty at the end of the content).
xml_node scriviTestiFinoAElemento(Scrittura& out, xml_node n, int livello) {
    for (; n; n = n.next_sibling()) {
        const pugi::xml_node_type tipo = n.type();
        if (tipo == pugi::node_element) return n;
        if (tipo != pugi::node_pcdata && tipo != pugi::node_cdata) continue;
        rientra(out, livello);
        scriviTesto(out, n.value());
        out.acapo();
    }
    return xml_node();
}

// The element and its subtree, mixed content on lines of their own, walked
// without recursion. Answers the depth of the deepest element (the element
// itself is level 1).
int scriviElemento(Scrittura& out, const xml_node& radice) {
    xml_node e = radice;
    int livello = 0;
    int massimo = 1;
    for (;;) {
        massimo = std::max(massimo, livello + 1);
        if (apriElemento(out, e, livello)) {
            if (xml_node figlio = scriviTestiFinoAElemento(out, e.first_child(), livello + 1)) {
                e = figlio;
                ++livello;
                continue;
            }
            chiudiElemento(out, e, livello);
        }
        for (;;) {
            if (e == radice) return massimo;
            if (xml_node fratello = scriviTestiFinoAElemento(out, e.next_sibling(), livello)) {
                e = fratello;
                break;
            }
            e = e.parent();
            --livello;
            chiudiElemento(out, e, livello);
        }
    }
}

}  // namespace

// ---- XMLNode -----------------------------------------------------------------

XMLNode::XMLNode() = default;

XMLNode::XMLNode(std::shared_ptr<Albero> albero, void* nodo)
    : albero_(nodo ? std::move(albero) : nullptr), nodo_(nodo) {}

XMLNode XMLNode::openFileHelper(const std::string& path, const std::string& rootName) {
    os::lavoroInCorso();
    std::unique_ptr<char[]> dati;
    std::size_t lunghezza = 0;
    // Whatever stands under a record's name is read with a bound: a huge or
    // sparse file is refused before anything of it is read.
    if (!os::leggiFile(path, dati, lunghezza, os::massimoFileIntero))
        throw XMLError(path + ": cannot be read (error " + std::to_string(os::ultimoErrore()) + ")");
    xml_node elemento;
    try {
        auto albero = analizza(std::move(dati), lunghezza, rootName, path, elemento);
        albero->file = path;
        return XMLNode(albero, elemento.internal_object());
    } catch (const std::bad_alloc&) {
        // Within the bound but still more than this computer can hold as a
        // tree: no file the program writes, so it is damaged.
        throw XMLError(path + ": too large to be read");
    }
}

XMLNode XMLNode::parseString(const std::string& text, const std::string& rootName) {
    std::unique_ptr<char[]> dati(new char[text.size() + 1]);
    std::memcpy(dati.get(), text.c_str(), text.size() + 1);
    xml_node elemento;
    auto albero = analizza(std::move(dati), text.size(), rootName, "XML text", elemento);
    return XMLNode(albero, elemento.internal_object());
}

XMLNode XMLNode::createXMLTopNode(const std::string& name) {
    auto albero = std::make_shared<Albero>();
    xml_node e = albero->documento.append_child(name.c_str());
    return XMLNode(albero, e.internal_object());
}

bool XMLNode::isEmpty() const { return nodo_ == nullptr; }

std::string XMLNode::getName() const { return nodo_ ? nodoDi(nodo_).name() : ""; }

std::string XMLNode::file() const { return albero_ ? albero_->file : std::string(); }

std::string XMLNode::createXMLString(bool format) const {
    std::string testo;
    Scrittura out(testo, format, false);
    if (nodo_) scriviElemento(out, nodoDi(nodo_));
    out.chiudi();
    return testo;
}

const std::string& XMLNode::declaration() {
    static const std::string d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    return d;
}

bool XMLNode::fileContent(std::string& content) const {
    Scrittura out(content, true, true);
    out.append(declaration().data(), declaration().size());
    out.acapo();
    const bool leggibile = !nodo_ || scriviElemento(out, nodoDi(nodo_)) <= maxDepth();
    out.chiudi();
    if (!leggibile) content.clear();
    return leggibile;
}

bool XMLNode::writeToFile(const std::string& path, const std::string& keepOldAs) const {
    os::lavoroInCorso();
    // The bytes are composed in storage the thread keeps from one file to
    // the next, so a save of many files allocates and clears it once. It is
    // taken out while in use: a write within the write finds none and
    // makes its own.
    thread_local std::string tenuto;
    std::string dati;
    dati.swap(tenuto);
    // Written beside the target and renamed over it; a read-only target is
    // refused, as the program's other saves refuse it.
    const bool scritto = fileContent(dati) && os::scriviFile(path, dati, keepOldAs);
    // Storage only an unusually large file needs goes back.
    constexpr std::size_t tenutoMassimo = 4 * 1024 * 1024;
    if (dati.capacity() <= tenutoMassimo) dati.swap(tenuto);
    return scritto;
}

XMLNode XMLNode::addChild(const std::string& name) { return aggiungiFiglio(name.data(), name.size()); }

XMLNode XMLNode::addChild(const char* name) { return aggiungiFiglio(name, std::strlen(name)); }

XMLNode XMLNode::aggiungiFiglio(const char* nome, std::size_t lunghezza) {
    if (!nodo_) return XMLNode();
    albero_->dimenticaRicerche();
    if (Albero::Nomi* nomi = albero_->nomiDi(nodo_)) segna(nomi->bit, impronta(nome, lunghezza));
    xml_node figlio = nodoDi(nodo_).append_child(nome);
    return XMLNode(albero_, figlio.internal_object());
}

XMLNode XMLNode::addChildCopy(const XMLNode& element) {
    if (!nodo_ || !element.nodo_) return XMLNode();
    albero_->dimenticaRicerche();
    albero_->dimenticaNomi();
    xml_node copia = nodoDi(nodo_).append_copy(nodoDi(element.nodo_));
    return XMLNode(albero_, copia.internal_object());
}

int XMLNode::nChildNode() const {
    int n = 0;
    if (nodo_) {
        for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) ++n;
    }
    return n;
}

int XMLNode::nChildNode(const std::string& name) const {
    int n = 0;
    if (nodo_ && mancaDiSicuro(*albero_, nodo_, name)) return 0;
    if (nodo_) {
        for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling())
            if (stessoNome(c.name(), name) && c.type() == pugi::node_element) ++n;
    }
    return n;
}

XMLNode XMLNode::getChildNode(int i) const {
    if (!nodo_ || i < 0) return XMLNode();
    for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && i-- == 0) return XMLNode(albero_, c.internal_object());
    }
    return XMLNode();
}

XMLNode XMLNode::primoFiglio(const char* nome, std::size_t lunghezza) const {
    if (!nodo_ || mancaDiSicuro(*albero_, nodo_, nome, lunghezza)) return XMLNode();
    for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling())
        if (stessoNome(c.name(), nome, lunghezza) && c.type() == pugi::node_element)
            return XMLNode(albero_, c.internal_object());
    return XMLNode();
}

XMLNode XMLNode::getChildNode(const std::string& name, int i) const {
    if (i == 0) return primoFiglio(name.data(), name.size());
    if (!nodo_ || i < 0 || mancaDiSicuro(*albero_, nodo_, name)) return XMLNode();
    xml_node c = nodoDi(nodo_).first_child();
    int resto = i;
    Albero::Ricerca* tenuta = nullptr;
    if (i > 0) {
        // The walk of this parent and name, or the place of the least
        // recently used one.
        Albero::Ricerca* libera = &albero_->ricerche[0];
        for (Albero::Ricerca& r : albero_->ricerche) {
            if (r.genitore == nodo_ && r.nome == name) {
                tenuta = &r;
                break;
            }
            if (r.uso < libera->uso) libera = &r;
        }
        if (tenuta != nullptr && tenuta->posizione <= i) {
            tenuta->uso = ++albero_->usi;
            if (tenuta->posizione == i) return XMLNode(albero_, tenuta->trovato);
            c = nodoDi(tenuta->trovato).next_sibling();
            resto = i - tenuta->posizione - 1;
        }
        if (tenuta == nullptr) tenuta = libera;
    }
    for (; c; c = c.next_sibling()) {
        if (stessoNome(c.name(), name) && c.type() == pugi::node_element && resto-- == 0) {
            if (tenuta != nullptr) {
                if (tenuta->genitore != nodo_ || tenuta->nome != name) {
                    tenuta->genitore = nodo_;
                    tenuta->nome = name;
                }
                tenuta->posizione = i;
                tenuta->trovato = c.internal_object();
                tenuta->uso = ++albero_->usi;
                albero_->conRicerche = true;
            }
            return XMLNode(albero_, c.internal_object());
        }
    }
    return XMLNode();
}

std::vector<XMLNode> XMLNode::getChildNodes(const std::string& name) const {
    std::vector<XMLNode> figli;
    if (!nodo_) return figli;
    for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling())
        if (stessoNome(c.name(), name) && c.type() == pugi::node_element)
            figli.push_back(XMLNode(albero_, c.internal_object()));
    return figli;
}

XMLNode XMLNode::getParentNode() const {
    if (!nodo_) return XMLNode();
    xml_node genitore = nodoDi(nodo_).parent();
    if (genitore.type() != pugi::node_element) return XMLNode();
    return XMLNode(albero_, genitore.internal_object());
}

XMLNode XMLNode::getNextSibling(const std::string& name) const {
    if (!nodo_) return XMLNode();
    for (xml_node c = nodoDi(nodo_).next_sibling(); c; c = c.next_sibling()) {
        if (stessoNome(c.name(), name) && c.type() == pugi::node_element)
            return XMLNode(albero_, c.internal_object());
    }
    return XMLNode();
}

XMLNode XMLNode::getChildNodeOrAdd(const std::string& name) { return figlioOAggiunto(name.data(), name.size()); }

XMLNode XMLNode::getChildNodeOrAdd(const char* name) { return figlioOAggiunto(name, std::strlen(name)); }

// An element that gets a child it was missing is being built: from now on
// the names of its children are kept.
XMLNode::Albero::Nomi& XMLNode::Albero::nomiNuovi(void* genitore) {
    Nomi& n = nomi[prossimiNomi];
    prossimiNomi = (prossimiNomi + 1) % nomiTenuti;
    n = Nomi();
    for (xml_node c = nodoDi(genitore).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) segna(n.bit, impronta(c.name(), std::strlen(c.name())));
    n.genitore = genitore;
    return n;
}

XMLNode XMLNode::figlioOAggiunto(const char* nome, std::size_t lunghezza) {
    const XMLNode trovato = primoFiglio(nome, lunghezza);
    if (!trovato.isEmpty() || !nodo_) return trovato;
    if (albero_->nomiDi(nodo_) == nullptr) albero_->nomiNuovi(nodo_);
    return aggiungiFiglio(nome, lunghezza);
}

void XMLNode::updateChildText(const std::string& name, const std::string& text) {
    testoDelFiglio(name.data(), name.size(), text);
}

void XMLNode::updateChildText(const char* name, const std::string& text) {
    testoDelFiglio(name, std::strlen(name), text);
}

void XMLNode::testoDelFiglio(const char* nome, std::size_t lunghezza, const std::string& text) {
    if (!nodo_) return;
    Albero::Nomi* nomi = albero_->nomiDi(nodo_);
    // An element with no content yet is being built: its names are kept
    // from its first field on, as getChildNodeOrAdd would keep them.
    if (nomi == nullptr && !nodoDi(nodo_).first_child()) nomi = &albero_->nomiNuovi(nodo_);
    const std::uint64_t h = nomi != nullptr ? impronta(nome, lunghezza) : 0;
    if (nomi != nullptr && !forseSegnato(nomi->bit, h)) {
        // A field of a record being built, surely new: added at once with
        // its text, as getChildNodeOrAdd and updateText would add it.
        albero_->dimenticaRicerche();
        segna(nomi->bit, h);
        xml_node figlio = nodoDi(nodo_).append_child(nome);
        if (!text.empty()) figlio.append_child(pugi::node_pcdata).set_value(text.c_str(), text.size());
        return;
    }
    XMLNode figlio = figlioOAggiunto(nome, lunghezza);
    if (!text.empty()) {
        figlio.updateText(text);
        return;
    }
    while (figlio.nText() > 0) figlio.deleteText(0);
}

bool XMLNode::getChildText(const std::string& name, std::string& text) const {
    // Read in place: the readers call this once per field of every record.
    if (!nodo_) return false;
    for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling()) {
        if (!stessoNome(c.name(), name) || c.type() != pugi::node_element) continue;
        const xml_node t = testoNumero(c, 0);
        if (!t || *t.value() == '\0') return false;
        text = t.value();
        return true;
    }
    return false;
}

void XMLNode::deleteChildNode(const std::string& name) {
    XMLNode figlio = primoFiglio(name.data(), name.size());
    if (!figlio.isEmpty()) figlio.deleteNodeContent();
}

void XMLNode::deleteChildNode(const char* name) {
    XMLNode figlio = primoFiglio(name, std::strlen(name));
    if (!figlio.isEmpty()) figlio.deleteNodeContent();
}

void XMLNode::deleteChildNodes(const std::string& name) {
    for (XMLNode figlio = getChildNode(name); !figlio.isEmpty(); figlio = getChildNode(name))
        figlio.deleteNodeContent();
}

void XMLNode::addText(const std::string& text) {
    if (!nodo_) return;
    albero_->dimenticaRicerche();
    nodoDi(nodo_).append_child(pugi::node_pcdata).set_value(text.c_str());
}

int XMLNode::nText() const {
    int n = 0;
    if (nodo_) {
        for (xml_node c = nodoDi(nodo_).first_child(); c; c = c.next_sibling())
            if (eTesto(c)) ++n;
    }
    return n;
}

std::string XMLNode::getText(int i) const {
    if (!nodo_) return "";
    xml_node t = testoNumero(nodoDi(nodo_), i);
    return t ? t.value() : "";
}

void XMLNode::updateText(const std::string& text, int i) {
    if (!nodo_) return;
    xml_node t = testoNumero(nodoDi(nodo_), i);
    if (t) t.set_value(text.c_str());
    else addText(text);
}

void XMLNode::deleteText(int i) {
    if (!nodo_) return;
    albero_->dimenticaRicerche();
    xml_node t = testoNumero(nodoDi(nodo_), i);
    if (t) nodoDi(nodo_).remove_child(t);
}

// An element cannot hold two attributes of one name (the file would not be
// well-formed), so adding a name already present replaces its value.
void XMLNode::addAttribute(const std::string& name, const std::string& value) {
    updateAttribute(name, value);
}

bool XMLNode::isAttributeSet(const std::string& name) const {
    return nodo_ && attributoDi(nodoDi(nodo_), name);
}

std::string XMLNode::getAttribute(const std::string& name) const {
    if (!nodo_) return "";
    pugi::xml_attribute a = attributoDi(nodoDi(nodo_), name);
    return a ? a.value() : "";
}

void XMLNode::updateAttribute(const std::string& name, const std::string& value) {
    if (!nodo_) return;
    xml_node e = nodoDi(nodo_);
    pugi::xml_attribute a = attributoDi(e, name);
    if (!a) a = e.append_attribute(name.c_str());
    a.set_value(value.c_str());
}

void XMLNode::deleteAttribute(const std::string& name) {
    if (!nodo_) return;
    xml_node e = nodoDi(nodo_);
    pugi::xml_attribute a = attributoDi(e, name);
    if (a) e.remove_attribute(a);
}

int XMLNode::nAttribute() const {
    int n = 0;
    if (nodo_) {
        for (pugi::xml_attribute a = nodoDi(nodo_).first_attribute(); a; a = a.next_attribute()) ++n;
    }
    return n;
}

std::string XMLNode::getAttributeName(int i) const {
    if (!nodo_ || i < 0) return "";
    for (pugi::xml_attribute a = nodoDi(nodo_).first_attribute(); a; a = a.next_attribute())
        if (i-- == 0) return a.name();
    return "";
}

std::string XMLNode::getAttributeValue(int i) const {
    if (!nodo_ || i < 0) return "";
    for (pugi::xml_attribute a = nodoDi(nodo_).first_attribute(); a; a = a.next_attribute())
        if (i-- == 0) return a.value();
    return "";
}

void XMLNode::deleteNodeContent() {
    if (!nodo_) return;
    // The element is moved out of its parent to the top of its own tree rather
    // than freed at once, so a forgotten copy of the handle still points at a
    // valid (detached) element; the memory goes with the tree.
    albero_->dimenticaRicerche();
    albero_->dimenticaNomi();
    xml_node e = nodoDi(nodo_);
    if (e.parent().type() == pugi::node_element) albero_->documento.append_move(e);
    nodo_ = nullptr;
    albero_.reset();
}

bool XMLNode::operator==(const XMLNode& other) const { return nodo_ == other.nodo_; }

// ---- FigliXML --------------------------------------------------------------

inline bool FigliXML::stessoNomeDi(const Figlio& f, const char* name, std::size_t lunghezza) {
    if (f.lunghezza != lunghezza || f.iniziale != minuscola(name[0])) return false;
    // Files written by the program spell the names as the readers ask.
    if (std::memcmp(f.nome, name, lunghezza) == 0) return true;
    for (std::size_t i = 1; i < lunghezza; ++i)
        if (minuscola(f.nome[i]) != minuscola(name[i])) return false;
    return true;
}

std::vector<std::vector<FigliXML::Figlio>>& FigliXML::riserva() {
    thread_local std::vector<std::vector<Figlio>> liste;
    return liste;
}

FigliXML::FigliXML(const XMLNode& elemento) : elemento(elemento) {
    if (!elemento.nodo_) return;
    // A list given back by an earlier reader, grown to the records read so
    // far: reading a list of records allocates once, not once per record.
    std::vector<std::vector<Figlio>>& liste = riserva();
    if (!liste.empty()) {
        figli.swap(liste.back());
        liste.pop_back();
    } else {
        figli.reserve(32);
    }
    // Names seen so far, by length and first letter: only a name whose pair
    // was seen is compared with the earlier ones.
    std::uint64_t viste[4] = {0, 0, 0, 0};
    for (xml_node c = nodoDi(elemento.nodo_).first_child(); c; c = c.next_sibling()) {
        // A tree of this layer holds elements and texts only (the parser
        // keeps no declaration, instruction or comment, and nothing adds
        // one): a child with a name is an element. An element named ""
        // is found by no name, so it is left out like a text.
        const char* nome = c.name();
        if (nome[0] == '\0') continue;
        Figlio f;
        f.nodo = c.internal_object();
        f.nome = nome;
        f.lunghezza = std::strlen(nome);
        f.iniziale = minuscola(f.nome[0]);
        const unsigned chiave =
            (static_cast<unsigned>(f.lunghezza) * 31u + static_cast<unsigned char>(f.iniziale)) & 255u;
        const std::uint64_t bit = std::uint64_t{1} << (chiave & 63u);
        if (viste[chiave >> 6] & bit) {
            // Backwards: a name that repeats mostly follows its last use.
            for (auto prima = figli.rbegin(); prima != figli.rend() && !f.ripetuto; ++prima)
                f.ripetuto = stessoNomeDi(*prima, f.nome, f.lunghezza);
        }
        viste[chiave >> 6] |= bit;
        figli.push_back(f);
    }
}

FigliXML::~FigliXML() {
    // A few lists are kept, none of a size only a whole archive's root needs.
    constexpr std::size_t tenute = 8;
    constexpr std::size_t capienzaMassima = 1024;
    if (figli.capacity() == 0 || figli.capacity() > capienzaMassima) return;
    std::vector<std::vector<Figlio>>& liste = riserva();
    if (liste.size() >= tenute) return;
    figli.clear();
    liste.push_back(std::move(figli));
}

// The first child of the name, as getChildNode finds it. Records ask for
// their fields in the order they write them, so the search starts after the
// child found last; a name that repeats is sought from the first child.
const FigliXML::Figlio* FigliXML::trova(const char* name) const {
    const std::size_t lunghezza = std::strlen(name);
    const std::size_t n = figli.size();
    if (lunghezza == 0) return nullptr;
    for (std::size_t k = 0, i = prossimo; k < n; ++k, i = i + 1 < n ? i + 1 : 0) {
        if (!stessoNomeDi(figli[i], name, lunghezza)) continue;
        if (figli[i].ripetuto) {
            for (std::size_t j = 0; j < i; ++j)
                if (stessoNomeDi(figli[j], name, lunghezza)) return &figli[j];
        }
        prossimo = i + 1 < n ? i + 1 : 0;
        return &figli[i];
    }
    return nullptr;
}

bool FigliXML::getChildText(const char* name, std::string& text) const {
    const Figlio* f = trova(name);
    if (f == nullptr) return false;
    // The text is looked up only for the fields asked for.
    const char* testo = nodoDi(f->nodo).child_value();
    if (testo[0] == '\0') return false;
    text = testo;
    return true;
}

bool FigliXML::getChildText(const std::string& name, std::string& text) const {
    // A name holding '\0' names no element.
    return name.find('\0') == std::string::npos && getChildText(name.c_str(), text);
}

bool FigliXML::hasChild(const char* name) const { return trova(name) != nullptr; }

XMLNode FigliXML::getChildNode(const char* name) const {
    const Figlio* f = trova(name);
    return f != nullptr ? XMLNode(elemento.albero_, f->nodo) : XMLNode();
}

std::vector<XMLNode> FigliXML::getChildNodes(const char* name) const {
    std::vector<XMLNode> trovati;
    const std::size_t lunghezza = std::strlen(name);
    if (lunghezza == 0) return trovati;
    for (const Figlio& f : figli)
        if (stessoNomeDi(f, name, lunghezza)) trovati.push_back(XMLNode(elemento.albero_, f.nodo));
    return trovati;
}

bool FigliXML::hasChild(const std::string& name) const {
    return name.find('\0') == std::string::npos && hasChild(name.c_str());
}
