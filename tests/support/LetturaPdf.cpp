/*
 * Runs command-line PDF tools as child processes and turns what they print into records of pages,
 * words, images and drawn shapes. Each reader goes through eseguiProgramma and parses its output
 * line by line, except disegnoPdf, which has qpdf write an expanded copy and interprets the
 * content streams in it with Contenuto. The layout checks run no tool: they take those words and
 * shapes, pair them by page number and compare their boxes in PDF coordinates, with y growing
 * upwards. Readers give an empty result when a tool prints nothing usable, so a check on it
 * reports no fault either.
 */
#include "LetturaPdf.h"

#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program; the child receives the same environment through
// it.
extern char** environ;

namespace prova {

namespace {

// For paths given to an external tool; the os:: functions below take the path unconverted.
std::string nativo(const std::string& percorso) { return os::percorsoNativo(percorso); }

// The entities pdftotext -bbox writes inside a word.
std::string senzaEntita(const std::string& testo) {
    std::string risultato;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] != '&') {
            risultato += testo[i];
            continue;
        }
        const std::size_t fine = testo.find(';', i);
        if (fine == std::string::npos) {
            risultato += testo.substr(i);
            break;
        }
        const std::string nome = testo.substr(i + 1, fine - i - 1);
        // Each entity is decoded once and its result is not scanned again: "&amp;lt;" gives
        // "&lt;", not "<". An unknown entity is copied whole, and so is the rest of the text after
        // an ampersand with no semicolon.
        if (nome == "amp") risultato += '&';
        else if (nome == "lt") risultato += '<';
        else if (nome == "gt") risultato += '>';
        else if (nome == "quot") risultato += '"';
        else if (nome == "apos") risultato += '\'';
        else risultato += testo.substr(i, fine - i + 1);
        // Leaves i on the semicolon, which the loop's own increment then passes.
        i = fine;
    }
    return risultato;
}

// Finds name=" in the line and lets strtod stop at the closing quote. A missing attribute reads as
// 0, the same as a real zero.
double attributo(const std::string& riga, const std::string& nome) {
    const std::string chiave = nome + "=\"";
    const std::size_t inizio = riga.find(chiave);
    if (inizio == std::string::npos) return 0;
    return std::strtod(riga.c_str() + inizio + chiave.size(), nullptr);
}

}  // namespace

// The child is started through the PATH, its output is read to the end and only then is it waited
// for. *esito is -1 when it could not be started or did not exit normally.
std::string eseguiProgramma(const std::vector<std::string>& argomenti, int* esito) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // Standard output and standard error share one pipe, so messages and results arrive in the one
    // answered string.
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], 2);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    std::vector<char*> argv;
    // argv only points into the strings of argomenti, which outlive the call; the cast is there
    // because posix_spawnp wants char* and does not write to them.
    for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int errore = posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    // The parent must give up its writing end before reading: read answers 0 only when no writer
    // is left, so the loop below would otherwise wait forever.
    close(tubo[1]);
    std::string uscita;
    char buffer[65536];
    // Reading comes before waitpid because a child that fills the pipe blocks until someone
    // empties it, and waiting first would then never end.
    for (ssize_t letti; (letti = read(tubo[0], buffer, sizeof buffer)) > 0;)
        uscita.append(buffer, static_cast<std::size_t>(letti));
    close(tubo[0]);
    int stato = 0;
    // pid means something only when the start succeeded.
    if (errore == 0) waitpid(pid, &stato, 0);
    if (esito != nullptr)
        *esito = errore != 0 ? -1 : (WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
    return uscita;
}

bool pdfValido(const std::string& percorso, std::string* rapporto) {
    int esito = -1;
    const std::string uscita = eseguiProgramma({"qpdf", "--check", nativo(percorso)}, &esito);
    if (rapporto != nullptr) *rapporto = uscita;
    // Both conditions count: qpdf leaves a nonzero exit code for warnings as well as errors, and
    // the sentence shows that the check ran to its end.
    return esito == 0 && uscita.find("No syntax or stream encoding errors") != std::string::npos;
}

std::vector<PaginaPdf> paginePdf(const std::string& percorso) {
    // The page range makes pdfinfo print one size line per page instead of a single one for the
    // document; the high upper bound stands for the last page.
    const std::string uscita =
        eseguiProgramma({"pdfinfo", "-f", "1", "-l", "100000", nativo(percorso)});
    std::vector<PaginaPdf> pagine;
    std::istringstream righe(uscita);
    for (std::string riga; std::getline(righe, riga);) {
        // Keeps lines such as "Page    1 size: 595.28 x 841.89 pts" and drops "Pages:" and the
        // rotation lines, which lack one of the two marks.
        if (riga.rfind("Page ", 0) != 0 || riga.find(" size: ") == std::string::npos) continue;
        PaginaPdf pagina;
        // 7 is the length of " size: " and, below, 3 that of " x "; the line above gives 595.28
        // and 841.89.
        std::istringstream(riga.substr(riga.find(" size: ") + 7)) >> pagina.larghezza;
        const std::size_t per = riga.find(" x ");
        if (per != std::string::npos) pagina.altezza = std::strtod(riga.c_str() + per + 3, nullptr);
        pagine.push_back(pagina);
    }
    return pagine;
}

std::vector<std::string> testoPagine(const std::string& percorso) {
    const std::string uscita =
        eseguiProgramma({"pdftotext", "-enc", "UTF-8", nativo(percorso), "-"});
    std::vector<std::string> pagine;
    std::size_t inizio = 0;
    // pdftotext ends each page with a form feed. A page without text still gives an empty string,
    // so page n stays at index n - 1.
    for (std::size_t salto; (salto = uscita.find('\f', inizio)) != std::string::npos;
         inizio = salto + 1)
        pagine.push_back(codifica::inWindows1252(uscita.substr(inizio, salto - inizio)));
    return pagine;
}

std::string testoPdf(const std::string& percorso) {
    std::string testo;
    for (const std::string& pagina : testoPagine(percorso)) testo += pagina;
    return testo;
}

namespace {

// Serves both modes. Plain -bbox output has no line elements, so there riga stays 0; with
// -bbox-layout it counts from 1 again on each page.
std::vector<ParolaPdf> leggiParole(const std::string& percorso, const char* modo) {
    const std::string uscita =
        eseguiProgramma({"pdftotext", modo, "-enc", "UTF-8", nativo(percorso), "-"});
    std::vector<ParolaPdf> parole;
    int pagina = 0;
    int rigaTesto = 0;
    double altezza = 0;
    std::istringstream righe(uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.find("<page ") != std::string::npos) {
            ++pagina;
            rigaTesto = 0;
            // Kept for the words that follow: basso() and alto() need the page height to turn y
            // measured from the top into y from the bottom.
            altezza = attributo(riga, "height");
            continue;
        }
        if (riga.find("<line ") != std::string::npos) ++rigaTesto;
        const std::size_t inizio = riga.find("<word ");
        if (inizio == std::string::npos) continue;
        ParolaPdf parola;
        parola.pagina = pagina;
        parola.altezzaPagina = altezza;
        parola.xMin = attributo(riga, "xMin");
        parola.yMin = attributo(riga, "yMin");
        parola.xMax = attributo(riga, "xMax");
        parola.yMax = attributo(riga, "yMax");
        // The word's text lies between the end of its opening tag and the closing one; a line
        // lacking either is passed over.
        const std::size_t apertura = riga.find('>', inizio);
        const std::size_t chiusura = riga.find("</word>", apertura);
        if (apertura == std::string::npos || chiusura == std::string::npos) continue;
        parola.testo =
            codifica::inWindows1252(senzaEntita(riga.substr(apertura + 1, chiusura - apertura - 1)));
        parola.riga = rigaTesto;
        parole.push_back(parola);
    }
    return parole;
}

}  // namespace

std::vector<ParolaPdf> parolePdf(const std::string& percorso) { return leggiParole(percorso, "-bbox"); }

std::vector<ParolaPdf> paroleImpaginate(const std::string& percorso) {
    return leggiParole(percorso, "-bbox-layout");
}

ParolaPdf trovaParola(const std::vector<ParolaPdf>& parole, const std::string& testo) {
    for (const ParolaPdf& parola : parole)
        if (parola.testo == testo) return parola;
    // The default word has pagina 0, which no word found on a page has, since pages count from 1.
    return ParolaPdf();
}

std::vector<ImmaginePdf> immaginiPdf(const std::string& percorso) {
    const std::string uscita = eseguiProgramma({"pdfimages", "-list", nativo(percorso)});
    std::vector<ImmaginePdf> immagini;
    std::istringstream righe(uscita);
    bool dati = false;
    for (std::string riga; std::getline(righe, riga);) {
        // The row of dashes ends the table's heading; nothing before it is read as data.
        if (riga.rfind("----", 0) == 0) {
            dati = true;
            continue;
        }
        if (!dati) continue;
        // page num type width height color comp bpc enc interp object ID ...
        std::istringstream campi(riga);
        ImmaginePdf immagine;
        std::string numero, tipo, colore, componenti, bit, interpolata;
        // Columns are taken by position, so "1 0 image 640 480 rgb 3 8 jpeg no 12 0" gives page 1,
        // 640 x 480, jpeg, object 12. A row where a numeric column holds something else is left
        // out.
        if (campi >> immagine.pagina >> numero >> tipo >> immagine.larghezza >> immagine.altezza >>
            colore >> componenti >> bit >> immagine.codifica >> interpolata >> immagine.oggetto)
            immagini.push_back(immagine);
    }
    return immagini;
}

// ---- The pages' content ----

namespace {

// An affine matrix [a b c d e f], as PDF writes them.
struct Matrice {
    // The defaults are the identity, which leaves points where they are.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This matrix applied after `prima`: prima x this.
    Matrice per(const Matrice& m) const {
        // The product is this x m: a point goes through this matrix first and through m second. A
        // move by (10, 20) per a scaling by 2 gives e = 20 and f = 40; the other way round it
        // would stay 10 and 20.
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c,
                c * m.b + d * m.d, e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
    }
    void applica(double x, double y, double& xo, double& yo) const {
        xo = a * x + c * y + e;
        yo = b * x + d * y + f;
    }
};

// A content stream read token by token: operands pile up until an
// operator takes them.
class Contenuto {
public:
    Contenuto(const std::string& flusso, int pagina, DisegnoPdf& disegno)
        : s(flusso), pagina(pagina), disegno(disegno) {}

    // The first character of a token decides how it is read. Each branch must move i forward, or
    // the loop would not end.
    void leggi() {
        while (i < s.size()) {
            const char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '%') {
                while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
            } else if (c == '(') {
                operandi.push_back(stringaLetterale());
            } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
                // Dictionaries are passed over without leaving an operand; none of the operators
                // handled in esegui takes one.
                saltaDizionario();
            } else if (c == '<') {
                operandi.push_back(stringaEsadecimale());
            } else if (c == '[') {
                ++i;
                // Between the brackets the strings are also gathered in vettore, and the closing
                // bracket pushes the joined text as the last operand. Thus [(Fe) -20 (rro)] TJ
                // shows "Ferro", the spacing number being dropped.
                inVettore = true;
                vettore.clear();
            } else if (c == ']') {
                ++i;
                inVettore = false;
                operandi.push_back(vettore);
            } else if (c == '/') {
                // The slash is itself a delimiter, so it is stepped over before looking for the
                // end of the name; it stays part of the operand.
                const std::size_t inizio = i++;
                while (i < s.size() && !delimitatore(s[i])) ++i;
                operandi.push_back(s.substr(inizio, i - inizio));
            } else {
                const std::size_t inizio = i;
                while (i < s.size() && !delimitatore(s[i])) ++i;
                // A stray delimiter, such as a lone closing parenthesis or a brace, gives an empty
                // token and has to be skipped by hand to keep the loop moving.
                if (i == inizio) {
                    ++i;
                    continue;
                }
                const std::string parola = s.substr(inizio, i - inizio);
                if (std::isdigit(static_cast<unsigned char>(parola[0])) || parola[0] == '-' ||
                    parola[0] == '.' || parola[0] == '+') {
                    if (!inVettore) operandi.push_back(parola);
                } else {
                    esegui(parola);
                    // Cleared after unknown operators too, so that their operands are not taken
                    // for those of the next one.
                    operandi.clear();
                }
            }
        }
    }

private:
    static bool delimitatore(char c) {
        // The cast matters: isspace is undefined for the negative values that bytes above 127 have
        // where char is signed.
        return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '<' ||
               c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' || c == '%';
    }

    // Starts with i on the opening parenthesis and leaves it just past the matching closing one.
    std::string stringaLetterale() {
        std::string testo;
        int livello = 0;
        for (++i; i < s.size(); ++i) {
            char c = s[i];
            if (c == '\\' && i + 1 < s.size()) {
                c = s[++i];
                if (c >= '0' && c <= '7') {
                    int valore = 0;
                    // An octal escape has one to three digits: \101 is 65, the letter A. The loop
                    // ends past the last digit, so i goes back one for the outer increment.
                    for (int k = 0; k < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k, ++i)
                        valore = valore * 8 + (s[i] - '0');
                    --i;
                    testo += static_cast<char>(valore);
                } else if (c == 'n') testo += '\n';
                else if (c == 'r') testo += '\r';
                else if (c == 't') testo += '\t';
                else if (c == 'b') testo += '\b';
                else if (c == 'f') testo += '\f';
                else if (c != '\n' && c != '\r') testo += c;
                continue;
            }
            if (c == '(') ++livello;
            // A closing parenthesis ends the string only at depth 0; otherwise it lowers the depth
            // and belongs to the text. "(a(b)c)" gives "a(b)c".
            if (c == ')' && livello-- == 0) {
                ++i;
                break;
            }
            testo += c;
        }
        if (inVettore) vettore += testo;
        return testo;
    }

    std::string stringaEsadecimale() {
        std::string cifre;
        for (++i; i < s.size() && s[i] != '>'; ++i)
            if (std::isxdigit(static_cast<unsigned char>(s[i]))) cifre += s[i];
        ++i;
        // PDF takes a missing last digit as 0, so <901> is the bytes 90 and 10. Characters that
        // are not hex digits were already left out.
        if (cifre.size() % 2 != 0) cifre += '0';
        std::string testo;
        for (std::size_t k = 0; k < cifre.size(); k += 2)
            testo += static_cast<char>(std::stoi(cifre.substr(k, 2), nullptr, 16));
        if (inVettore) vettore += testo;
        return testo;
    }

    // Counts nested dictionaries and stops just past the outermost closing mark; an unclosed one
    // uses up the rest of the stream.
    void saltaDizionario() {
        int livello = 0;
        for (; i + 1 < s.size(); ++i) {
            if (s[i] == '<' && s[i + 1] == '<') {
                ++livello;
                ++i;
            } else if (s[i] == '>' && s[i + 1] == '>') {
                ++i;
                if (--livello == 0) {
                    ++i;
                    return;
                }
            }
        }
        i = s.size();
    }

    // Counts back from the last operand, which is 1: in "10 20 m", numero(2) is 10 and numero(1)
    // is 20. A missing operand reads as 0.
    double numero(std::size_t dallaFine) const {
        if (operandi.size() < dallaFine) return 0;
        return std::strtod(operandi[operandi.size() - dallaFine].c_str(), nullptr);
    }

    void punto(double x, double y, double& xo, double& yo) const { ctm.applica(x, y, xo, yo); }
    // Points go through the matrix in force as the path is built, so a later cm or Q does not move
    // segments already recorded.
    void linea(double x1, double y1, double x2, double y2) {
        SegmentoPdf segmento;
        segmento.pagina = pagina;
        punto(x1, y1, segmento.x1, segmento.y1);
        punto(x2, y2, segmento.x2, segmento.y2);
        percorso.push_back(segmento);
    }

    // The rectangles of the path, filled in the current colour.
    void riempi() {
        // The colour is the one in force when the path is painted, not when the rectangle was
        // added; hence the copies.
        for (RiempimentoPdf r : rettangoli) {
            r.rosso = colore[0];
            r.verde = colore[1];
            r.blu = colore[2];
            disegno.riempimenti.push_back(r);
        }
    }

    void mostra(const std::string& testo) {
        TestoDisegnatoPdf t;
        t.pagina = pagina;
        // The line matrix applies first and the page matrix second. Showing text does not advance
        // the position, so several texts on one line report the same starting point.
        const Matrice m = riga.per(ctm);
        t.x = m.e;
        t.y = m.f;
        // The root of the determinant is the mean scale of the matrix: size 12 under a scaling by
        // 0.5 has determinant 0.25 and comes out as 6.
        t.dimensione = dimensione * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        t.testo = testo;
        disegno.testi.push_back(t);
    }
    void spostaRiga(double tx, double ty) {
        Matrice passo;
        passo.e = tx;
        passo.f = ty;
        // The step is taken in the line's own units: with a line matrix that doubles, a move of 10
        // shifts the text by 20.
        riga = passo.per(riga);
    }

    // Operators not listed here have no effect. The operands are still in place during the call;
    // leggi clears them afterwards.
    void esegui(const std::string& op) {
        if (op == "q") {
            pila.push_back({ctm, {colore[0], colore[1], colore[2]}});
        } else if (op == "Q") {
            // A Q without its q changes nothing.
            if (!pila.empty()) {
                ctm = pila.back().ctm;
                for (int k = 0; k < 3; ++k) colore[k] = pila.back().colore[k];
                pila.pop_back();
            }
        } else if (op == "rg") {
            colore[0] = numero(3);
            colore[1] = numero(2);
            colore[2] = numero(1);
        } else if (op == "g") {
            colore[0] = colore[1] = colore[2] = numero(1);
        } else if (op == "cm") {
            const Matrice m{numero(6), numero(5), numero(4), numero(3), numero(2), numero(1)};
            // The new matrix goes in front of the current one, so that later coordinates pass
            // through the newest first.
            ctm = m.per(ctm);
        } else if (op == "m") {
            inizioX = correnteX = numero(2);
            inizioY = correnteY = numero(1);
        } else if (op == "l" || op == "c" || op == "v" || op == "y") {
            // A curve is recorded as the straight chord to its end point, which is the last pair
            // of operands for c, v and y alike.
            linea(correnteX, correnteY, numero(2), numero(1));
            correnteX = numero(2);
            correnteY = numero(1);
        } else if (op == "h") {
            linea(correnteX, correnteY, inizioX, inizioY);
            correnteX = inizioX;
            correnteY = inizioY;
        } else if (op == "re") {
            const double x = numero(4), y = numero(3), w = numero(2), h = numero(1);
            linea(x, y, x + w, y);
            linea(x + w, y, x + w, y + h);
            linea(x + w, y + h, x, y + h);
            linea(x, y + h, x, y);
            RiempimentoPdf r;
            r.pagina = pagina;
            punto(x, y, r.x, r.y);
            double x1 = 0, y1 = 0;
            punto(x + w, y + h, x1, y1);
            // Taken from the transformed corners, so width or height is negative under a mirroring
            // matrix; paroleSuFondo sorts the edges for that reason.
            r.larghezza = x1 - r.x;
            r.altezza = y1 - r.y;
            rettangoli.push_back(r);
            inizioX = correnteX = x;
            inizioY = correnteY = y;
        } else if (op == "S" || op == "s" || op == "B" || op == "B*" || op == "b" || op == "b*") {
            // The closing edge must join the path before it is copied to the drawing below.
            if (op == "s" || op == "b" || op == "b*") linea(correnteX, correnteY, inizioX, inizioY);
            disegno.linee.insert(disegno.linee.end(), percorso.begin(), percorso.end());
            percorso.clear();
            if (op != "S" && op != "s") riempi();
            rettangoli.clear();
        } else if (op == "f" || op == "F" || op == "f*" || op == "n") {
            // A path that is not stroked leaves no lines. It is emptied even for n, which paints
            // nothing, or its segments would turn up with the next stroke.
            percorso.clear();
            if (op != "n") riempi();
            rettangoli.clear();
        } else if (op == "Do") {
            RiquadroPdf r;
            r.pagina = pagina;
            // An image fills the unit square of its coordinates, so the matrix alone places it:
            // corner at e, f and, when unrotated, sides a and d.
            r.x = ctm.e;
            r.y = ctm.f;
            r.larghezza = ctm.a;
            r.altezza = ctm.d;
            disegno.immagini.push_back(r);
        } else if (op == "BT") {
            // Only the line position starts afresh; font size and leading carry over from earlier
            // text.
            riga = Matrice();
        } else if (op == "Tf") {
            dimensione = numero(1);
        } else if (op == "TL") {
            interlinea = numero(1);
        } else if (op == "Td" || op == "TD") {
            // "0 -14 TD" sets the leading to 14, so that a following T* goes down by another 14.
            if (op == "TD") interlinea = -numero(1);
            spostaRiga(numero(2), numero(1));
        } else if (op == "Tm") {
            riga = {numero(6), numero(5), numero(4), numero(3), numero(2), numero(1)};
        } else if (op == "T*") {
            spostaRiga(0, -interlinea);
        } else if (op == "Tj" || op == "TJ") {
            // The text is the last operand in both cases: for TJ it is the joined text of the
            // array.
            if (!operandi.empty()) mostra(operandi.back());
        } else if (op == "'" || op == "\"") {
            // Both operators go to the next line before showing; the double quote has two spacing
            // numbers first, but its text is still last.
            spostaRiga(0, -interlinea);
            if (!operandi.empty()) mostra(operandi.back());
        }
    }

    // Held by reference, so the stream's text must outlive this object.
    const std::string& s;
    const int pagina;
    DisegnoPdf& disegno;
    std::size_t i = 0;
    std::vector<std::string> operandi;
    bool inVettore = false;
    std::string vettore;
    struct Stato {
        Matrice ctm;
        double colore[3];
    };
    // ctm takes the current coordinates to the page's; riga takes those of the text line to the
    // current ones.
    Matrice ctm, riga;
    double colore[3] = {0, 0, 0};  // the fill colour
    std::vector<Stato> pila;
    std::vector<SegmentoPdf> percorso;
    std::vector<RiempimentoPdf> rettangoli;  // the path's rectangles
    // Kept as written in the stream; linea transforms them when a segment is made.
    double inizioX = 0, inizioY = 0, correnteX = 0, correnteY = 0;
    double dimensione = 0, interlinea = 0;
};

// Things of a document grouped by their page, for checks that compare what
// lies on one page.
template <typename T>
std::map<int, std::vector<const T*>> perPagina(const std::vector<T>& cose) {
    // The map holds pointers into the vector given, which must outlive it and not grow meanwhile.
    std::map<int, std::vector<const T*>> pagine;
    for (const T& cosa : cose) pagine[cosa.pagina].push_back(&cosa);
    return pagine;
}

template <typename T>
const std::vector<const T*>& diPagina(const std::map<int, std::vector<const T*>>& pagine, int pagina) {
    // One shared empty list stands in for pages with nothing on them, so the answer can be a
    // reference in both cases.
    static const std::vector<const T*> nessuna;
    const auto trovata = pagine.find(pagina);
    return trovata == pagine.end() ? nessuna : trovata->second;
}

std::string descrizione(const ParolaPdf& p) {
    char testo[160];
    // snprintf cuts a very long word to the buffer; the description then ends early.
    std::snprintf(testo, sizeof testo, "page %d \"%s\" [%.1f, %.1f]-[%.1f, %.1f]", p.pagina,
                  p.testo.c_str(), p.xMin, p.basso(), p.xMax, p.alto());
    return testo;
}

// Whether the segment passes through the box shrunk by the tolerance
// (Liang-Barsky clipping).
bool attraversa(const SegmentoPdf& s, double x0, double y0, double x1, double y1) {
    // A box narrower or lower than twice the tolerance has nothing left once shrunk and counts as
    // not crossed.
    if (x0 >= x1 || y0 >= y1) return false;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double t0 = 0, t1 = 1;
    // One entry per side: left, right, bottom, top. A negative p means the segment enters across
    // that side and raises t0, a positive one that it leaves and lowers t1. For (0, 5)-(10, 5) and
    // a box from x 2 to 4, y 0 to 10, t0 is 0.2 and t1 is 0.4, so it crosses.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.x1 - x0, x1 - s.x1, s.y1 - y0, y1 - s.y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            // Parallel to this side: it must lie strictly within, so a line running along the edge
            // does not count.
            if (q[k] <= 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 >= t1) return false;
    }
    return true;
}

}  // namespace

DisegnoPdf disegnoPdf(const std::string& percorso) {
    DisegnoPdf disegno;
    // The expanded copy is written beside the PDF, so its folder must be writable; it is removed
    // as soon as it has been read.
    const std::string qdf = percorso + ".qdf";
    eseguiProgramma({"qpdf", "--qdf", "--object-streams=disable", nativo(percorso), nativo(qdf)});
    std::string pdf;
    if (!os::leggiFile(qdf, pdf)) return disegno;
    os::eliminaFile(qdf);
    // In QDF form qpdf writes this comment ahead of each page's content stream, followed by the
    // page number that atoi reads.
    const std::string segno = "%% Contents for page ";
    for (std::size_t p = pdf.find(segno); p != std::string::npos; p = pdf.find(segno, p + 1)) {
        const int pagina = std::atoi(pdf.c_str() + p + segno.size());
        const std::size_t inizio = pdf.find("stream\n", p);
        const std::size_t fine = pdf.find("endstream", inizio);
        if (inizio == std::string::npos || fine == std::string::npos) break;
        // 7 is the length of "stream" and its line break. Each stream is read by a new Contenuto
        // with fresh state, all adding to the same drawing.
        const std::string flusso = pdf.substr(inizio + 7, fine - inizio - 7);
        Contenuto(flusso, pagina, disegno).leggi();
    }
    return disegno;
}

std::vector<std::string> paroleAttraversate(const std::vector<ParolaPdf>& parole,
                                            const DisegnoPdf& disegno, double tolleranza) {
    std::vector<std::string> difetti;
    // One entry is made per crossing segment, so a word may be listed more than once. Shrinking
    // the box by the tolerance lets a line touch its border.
    const auto linee = perPagina(disegno.linee);
    for (const ParolaPdf& p : parole)
        for (const SegmentoPdf* s : diPagina(linee, p.pagina))
            if (attraversa(*s, p.xMin + tolleranza, p.basso() + tolleranza, p.xMax - tolleranza,
                           p.alto() - tolleranza)) {
                char linea[120];
                std::snprintf(linea, sizeof linea, " crossed by the line (%.1f, %.1f)-(%.1f, %.1f)",
                              s->x1, s->y1, s->x2, s->y2);
                difetti.push_back(descrizione(p) + linea);
            }
    return difetti;
}

std::vector<std::string> paroleSovrapposte(const std::vector<ParolaPdf>& parole, double tolleranza) {
    std::vector<std::string> difetti;
    // The words come page by page: each is compared with those of its page.
    for (std::size_t a = 0; a < parole.size(); ++a) {
        // Starting after a takes each pair once. The loop stops at the first word of another page,
        // so the words must come grouped by page.
        for (std::size_t b = a + 1; b < parole.size() && parole[b].pagina == parole[a].pagina; ++b) {
            const ParolaPdf& p = parole[a];
            const ParolaPdf& q = parole[b];
            // The common stretch is the smaller right edge less the larger left one: 10 to 50 and
            // 45 to 80 share 5. It is negative when the boxes are apart, and both directions must
            // exceed the tolerance.
            const double larghezza = std::min(p.xMax, q.xMax) - std::max(p.xMin, q.xMin);
            const double altezza = std::min(p.alto(), q.alto()) - std::max(p.basso(), q.basso());
            if (larghezza > tolleranza && altezza > tolleranza)
                difetti.push_back(descrizione(p) + " overlaps " + descrizione(q));
        }
    }
    return difetti;
}

std::vector<std::string> copertiDaImmagini(const std::vector<ParolaPdf>& parole,
                                           const DisegnoPdf& disegno, double tolleranza) {
    std::vector<std::string> difetti;
    const auto paroleDi = perPagina(parole);
    const auto linee = perPagina(disegno.linee);
    for (const RiquadroPdf& r : disegno.immagini) {
        char dove[120];
        std::snprintf(dove, sizeof dove, " under the image [%.1f, %.1f]-[%.1f, %.1f]", r.x, r.y,
                      r.x + r.larghezza, r.y + r.altezza);
        const double x0 = r.x + tolleranza, y0 = r.y + tolleranza;
        const double x1 = r.x + r.larghezza - tolleranza, y1 = r.y + r.altezza - tolleranza;
        for (const ParolaPdf* p : diPagina(paroleDi, r.pagina))
            if (p->xMax > x0 && p->xMin < x1 && p->alto() > y0 && p->basso() < y1)
                difetti.push_back(descrizione(*p) + dove);
        // A line of the usual width 1 along the image's edge is half hidden.
        const double meta = 0.6;
        // The box is grown here, not shrunk: attraversa ignores a line exactly on the edge, but
        // with the image's side at x 100 the box begins at 99.4 and such a line is caught.
        for (const SegmentoPdf* s : diPagina(linee, r.pagina))
            if (attraversa(*s, r.x - meta, r.y - meta, r.x + r.larghezza + meta, r.y + r.altezza + meta)) {
                char linea[100];
                std::snprintf(linea, sizeof linea, "page %d line (%.1f, %.1f)-(%.1f, %.1f)", s->pagina,
                              s->x1, s->y1, s->x2, s->y2);
                difetti.push_back(linea + std::string(dove));
            }
    }
    return difetti;
}

std::vector<std::string> paroleOltre(const std::vector<ParolaPdf>& parole, double x,
                                     double tolleranza) {
    std::vector<std::string> difetti;
    for (const ParolaPdf& p : parole)
        if (p.xMax > x + tolleranza) difetti.push_back(descrizione(p) + " beyond x " + std::to_string(x));
    return difetti;
}

std::vector<ParolaPdf> paroleSuFondo(const std::vector<ParolaPdf>& parole, const DisegnoPdf& disegno,
                                     double grigio) {
    std::vector<ParolaPdf> sopra;
    std::vector<RiempimentoPdf> grigi;
    // The components come from decimal text, so they are compared with a margin; all three must
    // match, which leaves out coloured fills.
    for (const RiempimentoPdf& r : disegno.riempimenti)
        if (std::fabs(r.rosso - grigio) < 0.01 && std::fabs(r.verde - grigio) < 0.01 && std::fabs(r.blu - grigio) < 0.01)
            grigi.push_back(r);
    // Built only once grigi is complete, since the map points into it.
    const auto fondi = perPagina(grigi);
    for (const ParolaPdf& p : parole) {
        // The centre of the word decides, so a word that sticks out of the fill a little still
        // counts.
        const double cx = (p.xMin + p.xMax) / 2, cy = (p.basso() + p.alto()) / 2;
        for (const RiempimentoPdf* fondo : diPagina(fondi, p.pagina)) {
            const RiempimentoPdf& r = *fondo;
            const double x0 = std::min(r.x, r.x + r.larghezza), x1 = std::max(r.x, r.x + r.larghezza);
            const double y0 = std::min(r.y, r.y + r.altezza), y1 = std::max(r.y, r.y + r.altezza);
            if (cx > x0 && cx < x1 && cy > y0 && cy < y1) {
                sopra.push_back(p);
                // A word over several matching fills is listed once.
                break;
            }
        }
    }
    return sopra;
}

std::vector<RigaPdf> righePdf(std::vector<ParolaPdf> parole) {
    // Sorting by page and bottom edge puts the words of one line next to each other, as the
    // grouping below requires. The parameter is a copy, so the caller's order is untouched.
    std::stable_sort(parole.begin(), parole.end(), [](const ParolaPdf& a, const ParolaPdf& b) {
        if (a.pagina != b.pagina) return a.pagina < b.pagina;
        return a.yMax < b.yMax;
    });
    std::vector<RigaPdf> righe;
    // Each word is compared with the first of the current line, not the previous one, so small
    // differences cannot add up: bottoms at 100, 100.8 and 101.6 give two lines, the last being
    // 1.6 from the first.
    for (const ParolaPdf& p : parole) {
        if (righe.empty() || righe.back().parole.front().pagina != p.pagina ||
            std::fabs(righe.back().parole.front().yMax - p.yMax) > 1.0)
            righe.emplace_back();
        righe.back().parole.push_back(p);
    }
    for (RigaPdf& r : righe) {
        // Left to right only now: while grouping, front() had to remain the word that opened the
        // line. Each line holds at least one word, so front() is valid.
        std::sort(r.parole.begin(), r.parole.end(),
                  [](const ParolaPdf& a, const ParolaPdf& b) { return a.xMin < b.xMin; });
        r.pagina = r.parole.front().pagina;
        r.x = r.parole.front().xMin;
        r.basso = r.parole.front().basso();
        for (const ParolaPdf& p : r.parole) r.testo += (r.testo.empty() ? "" : " ") + p.testo;
    }
    return righe;
}

bool schermataPrimaPagina(const std::string& pdf, const std::string& png) {
    // pdftoppm adds ".png" to the name it is given, so a suffix already there is taken off:
    // "a.png" is passed as "a". A name without it gets it on disk.
    const std::string radice = png.size() > 4 && png.compare(png.size() - 4, 4, ".png") == 0
                                   ? png.substr(0, png.size() - 4)
                                   : png;
    int esito = -1;
    eseguiProgramma({"pdftoppm", "-r", "60", "-f", "1", "-l", "1", "-png", "-singlefile",
                     nativo(pdf), nativo(radice)},
                    &esito);
    // Requires the file as well as a zero exit code.
    return esito == 0 && os::esisteNome(radice + ".png");
}

// The folder is fixed at compile time by the macro.
std::string cartellaFixture() { return FERROLAN_CARTELLA_FIXTURE; }

}  // namespace prova
