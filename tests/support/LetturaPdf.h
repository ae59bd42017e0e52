#pragma once
// Reading PDF files back in tests, with the tools of poppler-utils and qpdf
// (installed by tools/install-deps.sh). Paths and texts are Windows-1252, as
// the program keeps them; the tools' UTF-8 output is converted.

#include <string>
#include <vector>

namespace prova {

// Runs a program with its arguments (no shell) and answers what it wrote on
// standard output and standard error; its exit code goes to *esito.
std::string eseguiProgramma(const std::vector<std::string>& argomenti, int* esito = nullptr);

// qpdf --check finds neither errors nor warnings; its report in *rapporto.
bool pdfValido(const std::string& percorso, std::string* rapporto = nullptr);

// pdfinfo: the size of every page in points.
struct PaginaPdf {
    double larghezza = 0;
    double altezza = 0;
};
std::vector<PaginaPdf> paginePdf(const std::string& percorso);

// pdftotext in reading order, one text per page.
std::vector<std::string> testoPagine(const std::string& percorso);
// Every page's text, pages one after the other.
std::string testoPdf(const std::string& percorso);

// pdftotext -bbox: every word with its box. pdftotext measures y from the
// page's top; basso() and alto() give the PDF's own y (from the bottom).
struct ParolaPdf {
    int pagina = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double altezzaPagina = 0;
    std::string testo;
    int riga = 0;    // paroleImpaginate: the text line it belongs to, from 1 on each page
    double basso() const { return altezzaPagina - yMax; }
    double alto() const { return altezzaPagina - yMin; }
};
std::vector<ParolaPdf> parolePdf(const std::string& percorso);
// pdftotext -bbox-layout: the same words, each with its text line.
std::vector<ParolaPdf> paroleImpaginate(const std::string& percorso);
// The first word equal to the text; a word with pagina 0 when there is none.
ParolaPdf trovaParola(const std::vector<ParolaPdf>& parole, const std::string& testo);

// pdfimages -list: every image drawn, page by page, with the PDF object that
// holds it (one object drawn on many pages is listed once per page).
struct ImmaginePdf {
    int pagina = 0;
    int larghezza = 0, altezza = 0;  // pixels
    std::string codifica;            // "jpeg" for an embedded JPEG
    int oggetto = 0;
};
std::vector<ImmaginePdf> immaginiPdf(const std::string& percorso);

// What the pages' content draws, read from the streams that qpdf --qdf
// writes out plainly, in the PDF's own coordinates (y from the bottom).
struct SegmentoPdf {     // a stroked straight line; a rectangle gives its four edges
    int pagina = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct RiquadroPdf {     // where an image lies
    int pagina = 0;
    double x = 0, y = 0, larghezza = 0, altezza = 0;
};
struct TestoDisegnatoPdf {  // one text shown, with its font size and where its line starts
    int pagina = 0;
    double x = 0, y = 0, dimensione = 0;
    std::string testo;      // Windows-1252
};
struct RiempimentoPdf {     // a filled rectangle and its fill colour
    int pagina = 0;
    double x = 0, y = 0, larghezza = 0, altezza = 0;
    double rosso = 0, verde = 0, blu = 0;
};
struct DisegnoPdf {
    std::vector<SegmentoPdf> linee;
    std::vector<RiquadroPdf> immagini;
    std::vector<TestoDisegnatoPdf> testi;
    std::vector<RiempimentoPdf> riempimenti;
};
DisegnoPdf disegnoPdf(const std::string& percorso);

// Layout checks over the words of paroleImpaginate and the drawing: each
// answers one readable line per fault found (none when the page is sound).
// A word box a drawn line runs through (farther in than `tolleranza`).
std::vector<std::string> paroleAttraversate(const std::vector<ParolaPdf>& parole,
                                            const DisegnoPdf& disegno, double tolleranza = 0.5);
// Two words of different lines (or overprinted on one) whose boxes overlap;
// the words page by page, as the readers give them.
std::vector<std::string> paroleSovrapposte(const std::vector<ParolaPdf>& parole,
                                           double tolleranza = 0.5);
// A word lying over an image, or a line running under one (hidden by it).
std::vector<std::string> copertiDaImmagini(const std::vector<ParolaPdf>& parole,
                                           const DisegnoPdf& disegno, double tolleranza = 0.5);
// A word reaching right of x.
std::vector<std::string> paroleOltre(const std::vector<ParolaPdf>& parole, double x,
                                     double tolleranza = 0.5);

// The words lying inside a rectangle filled in that grey (0 black, 1
// white): the header rows of the tables are filled in 0.8.
std::vector<ParolaPdf> paroleSuFondo(const std::vector<ParolaPdf>& parole, const DisegnoPdf& disegno,
                                     double grigio);

// One line of a page as a reader sees it: the words on one baseline (their
// bottoms within a point), left to right, where the line begins and its
// words' texts joined by blanks.
struct RigaPdf {
    int pagina = 0;
    double x = 0;
    double basso = 0;  // PDF y of the line's bottom
    std::string testo;
    std::vector<ParolaPdf> parole;
};
// The lines of every page, page after page, each page's from the top down.
std::vector<RigaPdf> righePdf(std::vector<ParolaPdf> parole);

// The first page as a PNG picture at 60 dots per inch (pdftoppm), for a
// person to look at; false when it could not be made.
bool schermataPrimaPagina(const std::string& pdf, const std::string& png);

// Folder of the test fixtures in the source tree (tests/fixtures).
std::string cartellaFixture();

}  // namespace prova
