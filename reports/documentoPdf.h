#pragma once
// The page writer of every PDF document the program prints.
//
// One writer makes one document: the report sets the margins, the page header
// and the footer, calls inizia() for the first page, writes its body with the
// text, table, image and drawing operations, and ends with salva(). The
// writer keeps its own cursor (x, y: y is the baseline of the current line)
// and indent beside the library's text position, and keeps a text object open
// on the current page between two of its operations; every operation that
// draws graphics closes it first and reopens it at the cursor afterwards.
//
// Lengths are PDF points, origin at the page's bottom-left corner, y upwards.
// Texts are Windows-1252 bytes, shown in Helvetica / Helvetica-Bold with the
// WinAnsi encoding, which holds every Windows-1252 letter.
//
// Text conventions: the three bytes "\xA7lb" force a line break in a
// paragraph or a table cell; the texts "$c" and "$cx" stand for an empty and a
// crossed check box. A text typed on several lines prints those lines where
// it is a text of lines (conditions of use, notes, descriptions); a place
// that holds one line takes it joined (suUnaRiga, utilitaTesto.h): the
// writer joins it in a header, a footer, a heading, a centred or
// right-aligned line and a rectangle, a report where it quotes a typed
// text in a sentence, a "Name: value" line or a cell.
//
// Failures (the document cannot be made, the file cannot be written) are
// thrown as erroreDocumentoPdf; a job report catches them once and queues its
// error. An image that is missing is left out in silence; one that is not a
// JPEG the library can embed (or a folder) is left out with one warning per
// file and document, and the document is still written.
//
// Text shortened to fit (a header line, a centred line, a cell, a label) is
// never lost in silence: every cut is recorded with where it stood and what
// was left out, and salva() turns the record into one warning for the whole
// document once the file is written.

#include <hpdf.h>

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class tabellaPdf;

class erroreDocumentoPdf : public std::exception {
public:
    erroreDocumentoPdf() = default;
    // The file could not be written: the system layer's error.
    erroreDocumentoPdf(std::string percorso, int errore) : percorso(std::move(percorso)), errore(errore) {}
    const char* what() const noexcept override { return "documento PDF non scritto"; }
    std::string percorso;
    int errore = 0;  // os::ultimoErrore of the write; 0 when it was not the write that failed
};

class documentoPdf {
public:
    // A new document without pages (A4, exchanged for landscape). Throws
    // erroreDocumentoPdf when the library cannot make one.
    explicit documentoPdf(bool orizzontale);
    // Frees the document when salva() was never reached.
    ~documentoPdf();
    documentoPdf(const documentoPdf&) = delete;
    documentoPdf& operator=(const documentoPdf&) = delete;

    // ---- Fields: the reports and tabellaPdf read and set them directly ----
    HPDF_Doc documento = nullptr;       // owned until salva()
    HPDF_Page pagina = nullptr;         // the current page, none before inizia()
    float rientro = 0;                  // indent from the left margin
    float x = 0;                        // cursor: where the next text begins
    float y = -10000;                   // cursor: baseline of the current line
    float dimensioneCarattere = 12;     // font size
    float interlinea = 6;               // added to the font size for one line step
    float margineInferiore = 110;       // lowest baseline limit of the text flow
    float margineDestro = 60;
    float margineSinistro = 60;
    float larghezzaPagina;              // A4: 595.276 portrait, 841.89 landscape
    float altezzaPagina;
    bool orizzontale;
    int tipoIntestazione = 0;           // 0 none, 1 portrait header, 2 landscape form header
    int altezzaIntestazione = 30;       // room kept free at the top of each page
    std::string rigaIntestazione1, rigaIntestazione2, rigaIntestazione3;
    std::string codiceModulo, revisioneModulo, dataModulo;
    std::string logo;                   // company logo (JPEG)
    std::string logoProgramma;          // small program logo (JPEG), header 1 only
    std::string piePagina;
    std::string percorso;               // the path given to the last salva()
    HPDF_Font carattere = nullptr;      // the current font, body and header alike
    // Drawn in place of an image that is missing or unusable: the program
    // folder's img/non_disp.jpg (empty when there is no core object).
    std::string immagineNonDisponibile;
    // Width in points of the company logo drawn by the last header, 0 when
    // none was drawn; the header lines start 10 points to its right.
    int larghezzaLogo = 0;
    // Called at the end of every page the writer starts (the cursor at the
    // top of the new page, a text object open): a document that frames its
    // pages draws the frame here and moves the cursor inside it.
    std::function<void()> allaNuovaPagina;

    // Pages started so far; the first is 1.
    int numeroPagine = 0;
    // The baseline of the current page's first line of text: where the
    // cursor stood once the page was started (and, on the first page, once
    // inizia() stepped to the first line). A cursor below it has text above.
    float yInizioPagina = 0;

    // ---- What the document had to leave out ----
    struct Taglio {
        std::string dove;   // the place: "Intestazione", a label, a table column, a page
        std::string parte;  // the part of the text that is not printed
    };
    // In the order met, each place and part once: a header cut on every
    // page counts once.
    std::vector<Taglio> tagli;
    // The place the writer's own cuts are said to be in while a report
    // draws one thing (a label): the text of the key chiaveLuogoTagli,
    // looked up only when a cut is recorded, and luogoTagli (the label's
    // mark). Empty: the current page.
    std::string chiaveLuogoTagli;
    std::string luogoTagli;
    void registraTaglio(const std::string& dove, const std::string& parte);
    // The head of the text that fits the width at the page's font and size;
    // the rest, when there is any, is recorded as cut at `dove` (empty: the
    // current place, luogoTagli or the page).
    std::string parteCheEntra(const std::string& testo, float larghezza, const std::string& dove = "");
    // The same with an ellipsis in place of what is left out, so the reader
    // sees that the text goes on: the head that fits with it, blanks before
    // it dropped.
    std::string parteCheEntraConEllissi(const std::string& testo, float larghezza,
                                        const std::string& dove = "");

    // No text is set smaller than this: what does not fit at it wraps onto a
    // further line, or is cut (with an ellipsis and a warning) where no
    // further line can stand.
    static constexpr int DIMENSIONE_MINIMA = 6;

    // ---- Page header, footer, pages, saving ----
    // Type 0, 1 or 2 sets the header height to 30, 100 or 130 (another type
    // keeps the height). The first three lines and the first three codes
    // (form code, revision, date) are taken; missing ones keep their texts.
    void impostaIntestazione(int tipo, const std::string& logo, const std::string& logoProgramma,
                             const std::vector<std::string>& righe,
                             const std::vector<std::string>& codici);
    void impostaPiePagina(const std::string& testo);
    // Font size 12, leading 6, the first page, one line step. The first
    // baseline lies at H - altezzaIntestazione - 18.
    void inizia();
    // A new page with the header; the cursor at (L + rientro, H - altezzaIntestazione).
    void nuovaPagina();
    // The same; the header only when asked for.
    void aggiungiPagina(bool intestazione);
    // The next line. When the next baseline would not lie above
    // margineInferiore (or the page is full) no page is started yet: the
    // cursor waits at the foot (paginaPiena) and the next text, heading,
    // centred line, table or image starts the next page. A page is thus
    // opened only when something is written on it.
    void nuovaRiga();
    // The next line of a text being written: nuovaRiga, and the next page
    // at once when the step waits at the foot.
    void rigaSeguente();
    // Empty room between two blocks (one item and the next, a table and
    // what follows it): `righe` line steps, as many as the page holds. Room
    // never starts a page by itself: on a full page the cursor waits where
    // it is (paginaPiena), and the next line, heading, centred line or table
    // starts the next page; a document that ends there has no empty page.
    void distacco(int righe);
    // Room before a block that stays with what stands above it (an
    // approval under the text it approves): up to `righe` line steps, only
    // as many as still leave below the cursor the `seguito` points that the
    // block reaches below its first line, so the room gives way at a page's
    // foot; none when not even the block alone fits.
    void distaccoCedevole(int righe, float seguito);
    // True while the cursor waits at the foot of a full page (nuovaRiga,
    // distacco); an explicit posiziona() or new page ends the wait.
    bool paginaPiena = false;
    // Starts the page a step at a page's foot left waiting (paginaPiena),
    // when there is one, and answers how far up the cursor went with it (0
    // when no page was waiting). Every drawing call starts with it and
    // moves what it draws by that much: a drawing placed from the cursor
    // lands on the new page where the cursor now stands, never on the full
    // page at its last line's height.
    float apriPaginaInAttesa();
    // The whole points nuovaRiga moves the cursor down.
    float passoRiga() const { return std::trunc(dimensioneCarattere + interlinea); }
    // The lowest baseline the text flow reaches on a page: nuovaRiga still
    // steps a line from one step above margineInferiore.
    float basePiuBassa() const { return margineInferiore - 2 * passoRiga(); }
    // Whether what reaches `altezza` points below the cursor's baseline
    // stays above the lowest baseline.
    bool entra(float altezza) const { return y - altezza > basePiuBassa(); }
    // Keeping together what must not be parted by a page break: a new page
    // first when what reaches `altezza` points below the cursor's baseline
    // would go below the lowest baseline (entra), provided that the page has
    // text above the cursor and that a page of its own holds it. True when a
    // new page was started.
    bool tieniInsieme(float altezza);
    void disegnaIntestazione();
    // The portrait header: its lines run from right of the company logo to
    // 5 points before the program logo (or the rule without it). The first
    // line goes on over a second one when it does not fit, set smaller (not
    // below 10 points) when two lines are not enough; what still does not
    // fit is cut. The second and third lines are set smaller (not below 7
    // points) and then cut with an ellipsis.
    void disegnaIntestazioneVerticale();
    // The landscape form header: its lines run from right of the company
    // logo to 5 points before the column of the form code; a line that does
    // not fit is set smaller (the title not below 12 points, the other two
    // not below 7) and then cut with an ellipsis, as the portrait header
    // cuts its second and third lines.
    void disegnaIntestazioneOrizzontale();
    // Writes the file (beside, then renamed over the path, so a failed save
    // keeps an older file whole) and frees the document in either outcome.
    // Throws erroreDocumentoPdf when the file was not written. A written
    // file with cuts queues one warning that lists them.
    void salva(const std::string& percorso);

    // ---- Cursor and indent ----
    void posiziona(float x, float y);
    void spostaDestra(int n);
    void spostaSinistra(int n);
    void tornaAMargine();
    // Moves the cursor n points down (up for a negative n); after a step
    // waiting at a page's foot, from the top of the next page.
    void spostaGiu(int n);
    // True when y lies above h + 55, the room a table row needs.
    bool spazioSufficiente(float h) const;

    // ---- Font ----
    void impostaDimensioneCarattere(int n);
    void impostaInterlinea(int n);
    void grassetto(bool attivo);

    // ---- Measuring and splitting (at the page's current font and size) ----
    float larghezzaTesto(const std::string& testo) const;
    void spostaDestraDiTesto(const std::string& testo);
    void spostaSinistraDiTesto(const std::string& testo);
    // Blanks at least as wide as the text.
    std::string spaziEquivalenti(const std::string& testo) const;
    // The largest whole size, not above the current one and never below 1,
    // at which the text fits the width; the page's size is left as it was.
    int adattaCarattere(const std::string& testo, float larghezza);
    // The lines of a paragraph for a line width, the first line having
    // `scostamento` points of it already used. "\xA7lb" breaks a line (empty
    // lines between breaks are dropped); so does every line end the user
    // typed (CR LF, LF or CR alone), each typed line kept, an empty one too,
    // but none added by line ends at the text's end; a tab is a blank and
    // no other control byte reaches a line. Lines break at the last blank
    // that fits, or inside a word that does not fit a whole line. At least
    // one byte goes on each line, so the split always ends.
    std::vector<std::string> dividiInRighe(const std::string& testo, float larghezza,
                                           float scostamento);

    // The lines of a paragraph written from the cursor (as scrivi splits it).
    std::vector<std::string> righeDaQui(const std::string& testo);

    // ---- Writing ----
    // A paragraph from the cursor, wrapped between the margins; the cursor
    // stays after its last byte, so a following scrivi continues the line.
    // An empty text writes nothing and starts no page.
    void scrivi(const std::string& testo);
    // The same for a paragraph that begins a line, its last line kept on
    // one page (tieniInsieme) with the `seguito` points below its baseline
    // of what closes it (a signature under the text it signs), so that
    // what follows never stands on a page without it; 0 keeps nothing.
    void scriviConUltimaRiga(const std::string& testo, float seguito);
    void scrivi(const char* testo);
    void scrivi(double valore);   // six significant digits, decimal comma
    void scrivi(float valore);
    void scrivi(int valore);
    void scrivi(char carattere);
    // A heading paragraph, never the last thing on a page, on one line
    // (suUnaRiga) wrapped at the width: written as scrivi writes it, on a
    // new page (tieniInsieme) when this one cannot hold its lines and,
    // below its last line, the `seguito` points of what it heads (the line
    // step to its first line of text, or what a table's start needs:
    // tabellaPdf::altezzaInizio).
    void scriviTitolo(const std::string& testo, float seguito);
    // A centred heading (scriviCentrato), on a new page first when this one
    // cannot hold its lines and, below its first line, the `seguito` points
    // of what it heads (counted from its line as for scriviTitolo).
    void scriviCentratoTitolo(const std::string& testo, float seguito);
    // Several paragraphs heading one thing (an item's name, supplier and
    // quality), each from the start of a line, kept together as one heading.
    void scriviTitolo(const std::vector<std::string>& paragrafi, float seguito);
    // Two texts side by side from the cursor's line: the first from the
    // cursor, wrapped before `xDestra` less a gap, the second from `xDestra`,
    // wrapped at the right margin; the pair kept on one page (tieniInsieme)
    // with the `seguito` points below its last line of what must not be
    // parted from it, the cursor afterwards at the start of the lower one's
    // last line.
    void scriviAffiancati(const std::string& sinistra, const std::string& destra, float xDestra,
                          float seguito = 0);
    // Three points smaller; afterwards size and y are back (x is not).
    void scriviPiccolo(const std::string& testo);
    // The text ending about one point before xFine; the indent is kept.
    void scriviAllineatoDestra(const std::string& testo, float xFine);
    // The text against the right margin, then a new line.
    void scriviAMargineDestro(const std::string& testo);
    // One text centred in the rectangle at the largest size that fits its
    // width (cut to what fits at 1 point), hanging from the rectangle's top
    // by the font's height above its baseline; the cursor does not move.
    void testoInRettangolo(const std::string& testo, int sinistra, int alto, int destra, int basso);
    // One line centred between two x on a baseline, at the page's font and
    // size as it stands; the cursor does not move.
    void testoCentratoSu(const std::string& testo, float sinistra, float destra, float base);
    // A text fitted to the lines a place holds: the largest whole size from
    // `massima` down to `minima` at which it takes no more lines of the
    // width than righeMassime(size) (at least one). At `minima` the lines
    // that fit are kept and the rest is cut (righeTagliate), or, with
    // `accorcia`, the text it makes for that many lines of the width is set
    // (a text that says what it leaves out, and records it). The page's
    // size is left as it was.
    struct TestoAdattato {
        int dimensione = 0;
        std::vector<std::string> righe;
    };
    using Accorcia = std::function<std::string(float larghezza, std::size_t righe)>;
    TestoAdattato adattaTesto(const std::string& testo, float larghezza, int massima, int minima,
                              const std::function<std::size_t(int)>& righeMassime,
                              const Accorcia& accorcia = nullptr);
    // The first `quante` lines of the text at the width (dividiInRighe), the
    // last of them ending in an ellipsis when any line goes, cut after the
    // last `separatore` (the end of a list's entry) when it holds one; the
    // rest of the text is recorded as cut. At the page's font and size.
    std::vector<std::string> righeTagliate(const std::string& testo, float larghezza, std::size_t quante,
                                           const std::string& separatore = "");
    // One line centred between the margins in the rectangle whose top is the
    // cursor's y, at the largest whole size that fits, then a new line that
    // starts at the margin. A text that does not fit one line at
    // DIMENSIONE_MINIMA is set at that size over as many centred lines as it
    // needs, PASSO_CENTRATE_MINIME apart (misuraCentrata). The text hangs
    // below y, so consecutive centred lines lie one line step apart; running
    // text or a table after them first calls scendiSottoCentrate().
    void scriviCentrato(const std::string& testo);
    // How scriviCentrato sets a text at the page's font and size: the size
    // and the lines; `profondita` is how far below the first line's top the
    // letters of the last one reach, and `discesa` the whole points its
    // lines after the first take (before the line step that ends it).
    struct Centrata {
        int dimensione = 0;
        std::vector<std::string> righe;
        float profondita = 0;
        int discesa = 0;
    };
    Centrata misuraCentrata(const std::string& testo);
    static constexpr int PASSO_CENTRATE_MINIME = DIMENSIONE_MINIMA + 2;
    // Moves the cursor down, when needed, until a line of text at the
    // current font and size written there stays clear of the last centred
    // text of the page; the second form for anything that reaches
    // `sopraLaBase` points above the cursor's baseline (a table's top).
    void scendiSottoCentrate();
    void scendiSottoCentrate(float sopraLaBase);
    // The whole points to move a baseline at y down so that what reaches
    // `sopraLaBase` above it stays clear of text reaching down to `fondo`.
    static int discesa(float y, float sopraLaBase, float fondo);
    // How far the current font's letters reach above the baseline.
    float ascesa() const;

    // ---- Marks, shapes, tables ----
    // dimensioneCarattere + 4 for "$c" and "$cx", NaN for any other text.
    float larghezzaCasella(const std::string& testo) const;
    // A square of side dimensioneCarattere with its lower-left corner at
    // (x, y), crossed for "$cx"; any other text draws nothing.
    void disegnaCasella(const std::string& segno, float x, float y);
    // Outline and fill; the outline colour stays set on the page.
    void rettangoloPieno(float rossoBordo, float verdeBordo, float bluBordo, float rossoRiempimento,
                         float verdeRiempimento, float bluRiempimento, float x, float y,
                         float larghezza, float altezza);
    // A line in that colour; the page's stroke colour is kept.
    void linea(float rosso, float verde, float blu, float x1, float y1, float x2, float y2);
    // A new table bound to this writer.
    std::unique_ptr<tabellaPdf> creaTabella();

    // ---- Images (JPEG, each file loaded once per document) ----
    // The drawn size for a wanted width, capped by a maximum height.
    void dimensioniImmagine(float& altezza, float altezzaMax, float& larghezza, HPDF_Image immagine);
    // The same for a file; altezza 0 and larghezza unchanged when it cannot be used.
    void dimensioniImmagineFile(float& altezza, float altezzaMax, float& larghezza,
                                const std::string& percorso);
    // Draws the image with its top-left corner at (x, y), scaled into the
    // width and the maximum height, captions to its right; a new page first
    // when it would reach below margineInferiore. A missing or unusable file
    // is replaced by immagineNonDisponibile (and `percorso` with it); with
    // neither, nothing is drawn and altezza is 0. Afterwards the cursor is at
    // the left margin on the image's bottom edge and rientro is 0.
    void immagine(std::string& percorso, float altezzaMax, float& altezza, float larghezza, float x,
                  float y, const std::vector<std::string>& didascalie);
    // The image of a file, loaded into the document the first time it is
    // asked for; nullptr when it is missing or not a usable JPEG.
    HPDF_Image caricaImmagine(const std::string& percorso);

    // ---- Text object (for tabellaPdf and reports that draw on their own) ----
    // Ends the page's text object when one is open.
    void chiudiTesto();
    // Opens a text object with its line start at the cursor.
    void apriTesto();

private:
    void applicaCarattere(float dimensione);
    static float profondita(HPDF_Font font, float dimensione);
    // A header line at the largest whole size from `massima` down to
    // `minima` at which it fits the width, cut with an ellipsis at `minima`
    // (the cut recorded under the header); the size goes to `dimensione`.
    std::string rigaIntestazione(const std::string& testo, float larghezza, float massima, float minima,
                                 float& dimensione);
    std::size_t quantiEntrano(const std::string& testo, float larghezza) const;
    void dividiPezzo(std::string testo, float larghezza, float scostamento,
                     std::vector<std::string>& righe) const;
    int disegnaLogo(float sinistra, float basso);
    void segnalaImmagineNonValida(const std::string& percorso) const;
    // One warning naming every cut, when there was any.
    void segnalaTagli() const;
    void liberaDocumento();

    // Every image asked for, by path: loaded once, also when it failed
    // (nullptr), so a bad file is reported once.
    std::map<std::string, HPDF_Image> immagini;
    // How low the last centred text of the page reaches (the page's top
    // while it has none).
    float fondoCentrate = 0;
};
