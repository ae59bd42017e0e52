#pragma once
// The table writer: ruled tables drawn on the pages of a documentoPdf.
//
// A report asks the page writer for a table (documentoPdf::creaTabella), sets
// the column widths and header texts, adds the rows as lists of cell texts and
// draws the whole table once at the writer's cursor. Drawing breaks pages by
// itself, repeating the header row (or, with the header hidden, a top rule) on
// every new page; a row taller than a whole page goes on over as many pages as
// it needs, its lines continuing after the header.
//
// Cell texts: "\xA7lb" breaks a line; inside a line "\xA7" alone separates
// pieces laid side by side; the pieces "$c" and "$cx" are an empty and a
// crossed check box. Those marks are the program's own: a text taken from
// the records (a name, a note, a description) goes into a cell through
// letterale(), so that every byte of it prints as typed, "\xA7" included.
// Texts are split into lines when they are given, at the writer's font and
// size of that moment; rows are drawn at the size in force when the table is
// drawn.
//
// The header row never ends a page apart from the first row, and the last
// row stays with what the report keeps with it (tieniConSeguito): a table
// that cannot start, or end, where it stands moves on to the next page. A
// table of one item of a list (a material's batches, an instrument's
// calibrations, a person's qualifications) names the item at the top of
// every page it goes on to (nominaSeguito).
//
// A cell never shrinks or cuts its text: it wraps, and a row goes on over
// the pages. The only text a table does not print is a text given to a
// joined column or past the last column; it is recorded as cut on the
// writer, which warns of it.
//
// Merge flags: a set flag at position j joins column j to the cell on its
// left. Row index -1 stands for the header row.

#include <string>
#include <string_view>
#include <vector>

class documentoPdf;

class tabellaPdf {
public:
    // An empty table on that writer (not owned): no columns, no rows, header
    // shown, row rules on.
    explicit tabellaPdf(documentoPdf* documento);

    // ---- Texts from the records ----
    // Substitutes, in a cell, for a section sign and a dollar sign typed by
    // the user: control bytes no record text can hold (XML files cannot carry
    // them), so a typed text never reads as a mark ("\xA7", "$c").
    static const char SEZIONE_LETTERALE = '\x1A';
    static const char DOLLARO_LETTERALE = '\x1B';
    // The text as a cell prints it whole: each "\xA7" and "$" becomes its
    // substitute, and a substitute byte found in the text (which would print
    // nothing) a '?'. Its typed lines stay: for a text of lines (a note).
    static std::string letterale(std::string testo);
    // The same for a cell that holds one line (a name, a code, a value):
    // its typed lines joined (suUnaRiga), wrapped only at the cell's width.
    static std::string letteraleSuUnaRiga(const std::string& testo);
    // The substitutes back to the signs they print; the rest as it is.
    static std::string stampabile(std::string testo);
    // Whether the text holds a substitute byte.
    static bool haSostituti(std::string_view testo);

    // ---- Fields, in the order the table keeps them ----
    // One flag per vertical edge: 0 the left edge, j the right edge of the
    // cell that starts at column j - 1.
    std::vector<bool> bordiVerticali;
    bool lineeOrizzontali = true;                             // rule under each row
    std::vector<std::vector<std::string>> righe;              // cell texts per row
    std::vector<std::vector<std::vector<std::string>>> righeDivise;  // per row, per cell, lines
    std::vector<std::vector<char>> allineamenti;              // 'l', 'r' or 'c' per cell
    std::vector<bool> uniteIntestazione;
    std::vector<std::vector<bool>> uniteRighe;
    std::vector<std::string> intestazione;
    std::vector<std::vector<std::string>> intestazioneDivisa;
    std::vector<float> larghezze;                             // one per column
    documentoPdf* documento;
    bool intestazioneVisibile = true;
    float seguito = 0;                                        // see tieniConSeguito
    std::string nomeSeguito;                                  // see nominaSeguito

    // ---- Columns and rows ----
    void impostaColonne(std::vector<float> larghezze, std::vector<std::string> titoli);
    void impostaColonneUnite(std::vector<float> larghezze, std::vector<std::string> titoli,
                             std::vector<bool> unite);
    // Missing alignments are 'l'; cells past the last column are kept but
    // never drawn. A row with fewer cells than columns has empty cells.
    void aggiungiRiga(std::vector<std::string> celle, std::vector<char> allineamenti);
    void aggiungiRigaUnita(std::vector<std::string> celle, std::vector<char> allineamenti,
                           std::vector<bool> unite);
    // False draws a top rule in place of the header row.
    void mostraIntestazione(bool visibile);
    // Takes effect when called after the columns are set.
    void mostraLineeOrizzontali(bool visibili);
    // One flag per edge: the column count + 1.
    void impostaBordiVerticali(std::vector<bool> bordi);
    unsigned int numeroRighe() const;

    // ---- Keeping together ----
    // What follows the table stays on the page of its last row (of its
    // header row, when it has none): `altezza` points below that row's
    // bottom edge, counted against the writer's lowest baseline (a line
    // step and another table's start: that table's altezzaInizio).
    void tieniConSeguito(float altezza) { seguito = altezza; }
    // The room a heading written just above the table keeps below its last
    // baseline so that the table starts on its page: the line step down to
    // the table's line, then the header row and the first row above the
    // tables' bottom limit, counted against the writer's lowest baseline
    // (documentoPdf::scriviTitolo); for a table of one row or none, what it
    // keeps with its last row as well. At the writer's font size of the
    // call; the second form for rows drawn at another size than the
    // heading's.
    float altezzaInizio() const;
    float altezzaInizio(float dimensioneRighe) const;
    // The text (an item's name and "(segue)") that every page the table goes
    // on to, or moves to, shows on its first line, above the header row: on
    // one line (suUnaRiga), wrapped at the width.
    void nominaSeguito(const std::string& testo);

    // ---- Geometry ----
    float larghezzaTotale() const;
    // The column's width plus those of the following columns joined to it.
    float larghezzaCella(int riga, int colonna) const;
    // (s + 2) x lines + 4, s the writer's font size, at least one line.
    float altezzaRiga(int riga) const;
    // The row's cells split into lines at their widths less 4 points.
    std::vector<std::vector<std::string>> dividiCelle(int riga);

    // ---- Drawing ----
    // The whole table from the writer's cursor down (below a centred title
    // just above it); afterwards the cursor is at the left margin (plus
    // indent) on the last row's bottom edge.
    void disegna();
    // One row at the cursor; the cursor moves below it.
    void disegnaRiga(int riga);
    // The header row, or the top rule when it is hidden.
    void disegnaIntestazione();

private:
    const std::vector<std::string>& celle(int riga) const;
    const std::vector<bool>& unite(int riga) const;
    const std::vector<std::vector<std::string>>& divise(int riga) const;
    bool unita(int riga, int colonna) const;
    bool bordo(std::size_t lato) const;
    std::size_t numeroLinee(int riga) const;
    float altezzaLinee(std::size_t linee) const;
    float altezzaLinee(std::size_t linee, float dimensione) const;
    // The header row (0 when hidden) and the first row (0 for none), which
    // start the table together on one page.
    struct AltezzeInizio {
        float intestazione;
        float primaRiga;
    };
    AltezzeInizio altezzeInizio() const;
    AltezzeInizio altezzeInizio(float dimensione) const;
    // A new page for the rest of the table: the item's name first when the
    // table names it, then the header row.
    void paginaSeguente();
    // The room the name takes at the top of a page the table goes on to.
    float altezzaNomeSeguito() const;
    bool entraInPaginaNuova(float altezza) const;
    // Whether the row fits below the cursor under `sopra` points (the header
    // row still to draw), the last row with what follows it.
    bool entraQui(int riga, float sopra) const;
    void disegnaParte(int riga, std::size_t primaLinea, std::size_t linee);
    void disegnaRigaSpezzata(int riga);
    void disegnaLinea(const std::string& linea, char allineamento, float sinistra,
                      float larghezza, float base);
    void registraTestiNonDisegnati(int riga) const;
};
