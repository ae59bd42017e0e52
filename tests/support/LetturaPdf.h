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
    double basso() const { return altezzaPagina - yMax; }
    double alto() const { return altezzaPagina - yMin; }
};
std::vector<ParolaPdf> parolePdf(const std::string& percorso);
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

// Folder of the test fixtures in the source tree (tests/fixtures).
std::string cartellaFixture();

}  // namespace prova
