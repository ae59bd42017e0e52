#include "reports/tabellaPdf.h"

#include "core/utilitaTesto.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"

#include <hpdf.h>

#include <algorithm>
#include <cmath>

namespace {

// Rows stay above this line, clear of the footer.
const float FONDO = 55;

}  // namespace

tabellaPdf::tabellaPdf(documentoPdf* documento) : documento(documento) {}

// ---------------------------------------------------------------------------
// Texts from the records

// Taken by value: a text made for the cell moves in and out uncopied.
std::string tabellaPdf::letterale(std::string testo) {
    for (char& c : testo) {
        if (c == SEZIONE_LETTERALE || c == DOLLARO_LETTERALE) c = '?';
        else if (c == '\xA7') c = SEZIONE_LETTERALE;
        else if (c == '$') c = DOLLARO_LETTERALE;
    }
    return testo;
}

std::string tabellaPdf::letteraleSuUnaRiga(const std::string& testo) { return letterale(suUnaRiga(testo)); }

bool tabellaPdf::haSostituti(std::string_view testo) {
    return testo.find(SEZIONE_LETTERALE) != std::string_view::npos ||
           testo.find(DOLLARO_LETTERALE) != std::string_view::npos;
}

std::string tabellaPdf::stampabile(std::string testo) {
    if (!haSostituti(testo)) return testo;
    for (char& c : testo) {
        if (c == SEZIONE_LETTERALE) c = '\xA7';
        else if (c == DOLLARO_LETTERALE) c = '$';
    }
    return testo;
}

// ---------------------------------------------------------------------------
// Columns and rows

void tabellaPdf::impostaColonne(std::vector<float> larghezze, std::vector<std::string> titoli) {
    const std::size_t colonne = larghezze.size();
    impostaColonneUnite(std::move(larghezze), std::move(titoli), std::vector<bool>(colonne, false));
}

void tabellaPdf::impostaColonneUnite(std::vector<float> larghezze, std::vector<std::string> titoli,
                                     std::vector<bool> unite) {
    unite.resize(larghezze.size(), false);
    uniteIntestazione = std::move(unite);
    this->larghezze = std::move(larghezze);
    intestazione = std::move(titoli);
    intestazioneDivisa = dividiCelle(-1);
    bordiVerticali.insert(bordiVerticali.end(), this->larghezze.size() + 1, true);
    lineeOrizzontali = true;
}

void tabellaPdf::aggiungiRiga(std::vector<std::string> celle, std::vector<char> allineamenti) {
    const std::size_t numero = celle.size();
    aggiungiRigaUnita(std::move(celle), std::move(allineamenti), std::vector<bool>(numero, false));
}

void tabellaPdf::aggiungiRigaUnita(std::vector<std::string> celle, std::vector<char> allineamenti,
                                   std::vector<bool> unite) {
    unite.resize(celle.size(), false);
    allineamenti.resize(celle.size(), 'l');
    uniteRighe.push_back(std::move(unite));
    this->allineamenti.push_back(std::move(allineamenti));
    righe.push_back(std::move(celle));
    righeDivise.push_back(dividiCelle(static_cast<int>(righe.size()) - 1));
}

void tabellaPdf::mostraIntestazione(bool visibile) { intestazioneVisibile = visibile; }

void tabellaPdf::mostraLineeOrizzontali(bool visibili) { lineeOrizzontali = visibili; }

void tabellaPdf::impostaBordiVerticali(std::vector<bool> bordi) { bordiVerticali = std::move(bordi); }

unsigned int tabellaPdf::numeroRighe() const { return static_cast<unsigned int>(righe.size()); }

// ---------------------------------------------------------------------------
// Row -1 is the header

const std::vector<std::string>& tabellaPdf::celle(int riga) const {
    return riga < 0 ? intestazione : righe[riga];
}

const std::vector<bool>& tabellaPdf::unite(int riga) const {
    return riga < 0 ? uniteIntestazione : uniteRighe[riga];
}

const std::vector<std::vector<std::string>>& tabellaPdf::divise(int riga) const {
    return riga < 0 ? intestazioneDivisa : righeDivise[riga];
}

// Columns past a short row's last cell are empty cells of their own.
bool tabellaPdf::unita(int riga, int colonna) const {
    const std::vector<bool>& flag = unite(riga);
    return colonna >= 0 && static_cast<std::size_t>(colonna) < flag.size() && flag[colonna];
}

bool tabellaPdf::bordo(std::size_t lato) const {
    return lato >= bordiVerticali.size() || bordiVerticali[lato];
}

// ---------------------------------------------------------------------------
// Geometry

float tabellaPdf::larghezzaTotale() const {
    float totale = 0;
    for (float larghezza : larghezze) totale += larghezza;
    return totale;
}

float tabellaPdf::larghezzaCella(int riga, int colonna) const {
    if (colonna < 0 || static_cast<std::size_t>(colonna) >= larghezze.size()) return 0;
    float larghezza = larghezze[colonna];
    for (std::size_t j = colonna + 1; j < larghezze.size() && unita(riga, static_cast<int>(j)); ++j)
        larghezza += larghezze[j];
    return larghezza;
}

std::size_t tabellaPdf::numeroLinee(int riga) const {
    std::size_t linee = 1;
    for (const std::vector<std::string>& cella : divise(riga)) linee = std::max(linee, cella.size());
    return linee;
}

float tabellaPdf::altezzaLinee(std::size_t linee) const {
    return altezzaLinee(linee, documento->dimensioneCarattere);
}

float tabellaPdf::altezzaLinee(std::size_t linee, float dimensione) const {
    return (dimensione + 2) * static_cast<float>(linee) + 4;
}

float tabellaPdf::altezzaRiga(int riga) const { return altezzaLinee(numeroLinee(riga)); }

tabellaPdf::AltezzeInizio tabellaPdf::altezzeInizio() const {
    return altezzeInizio(documento->dimensioneCarattere);
}

tabellaPdf::AltezzeInizio tabellaPdf::altezzeInizio(float dimensione) const {
    return {intestazioneVisibile ? altezzaLinee(numeroLinee(-1), dimensione) : 0,
            righe.empty() ? 0 : altezzaLinee(numeroLinee(0), dimensione)};
}

float tabellaPdf::altezzaInizio() const { return altezzaInizio(documento->dimensioneCarattere); }

// The table's top lies a line's height above its line's baseline (disegna).
float tabellaPdf::altezzaInizio(float dimensioneRighe) const {
    const documentoPdf& d = *documento;
    const AltezzeInizio inizio = altezzeInizio(dimensioneRighe);
    const float sottoLaBase = inizio.intestazione + inizio.primaRiga - (dimensioneRighe + 2);
    const float tabella = d.passoRiga() + std::max(sottoLaBase + FONDO - d.basePiuBassa(), 0.0f);
    // A table of one row (or none) ends where it starts: what it keeps below
    // its last row comes too, above the lowest baseline of the size its rows
    // are drawn at, as disegna counts it.
    if (righe.size() > 1 || seguito <= 0) return tabella;
    const float basePiuBassaRighe = d.margineInferiore - 2 * std::trunc(dimensioneRighe + d.interlinea);
    return std::max(tabella, d.passoRiga() + sottoLaBase + seguito + basePiuBassaRighe - d.basePiuBassa());
}

std::vector<std::vector<std::string>> tabellaPdf::dividiCelle(int riga) {
    std::vector<std::vector<std::string>> risultato;
    const std::vector<std::string>& testi = celle(riga);
    for (std::size_t j = 0; j < testi.size() && j < larghezze.size(); ++j)
        risultato.push_back(documento->dividiInRighe(
            testi[j], larghezzaCella(riga, static_cast<int>(j)) - 4, 0));
    return risultato;
}

// ---------------------------------------------------------------------------
// Drawing

void tabellaPdf::disegna() {
    documentoPdf& d = *documento;
    // After room that filled the page the table starts the next one.
    if (d.paginaPiena) d.nuovaPagina();
    // The table's top edge at the top of the cursor's text line, below any
    // centred title just above it.
    d.scendiSottoCentrate(d.dimensioneCarattere + 2);
    const bool testoSopra = d.y < d.yInizioPagina;
    d.y += d.dimensioneCarattere + 2;
    if (intestazioneVisibile) registraTestiNonDisegnati(-1);
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) registraTestiNonDisegnati(r);
    // A table that cannot start here starts on the next page, where its
    // header row and first row stand together.
    const AltezzeInizio inizio = altezzeInizio();
    if (testoSopra && !entraQui(0, inizio.intestazione) && entraInPaginaNuova(inizio.primaRiga)) {
        paginaSeguente();
    } else {
        disegnaIntestazione();
    }
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const float h = altezzaRiga(r);
        // A row too tall for any page starts where it is when a line fits.
        if (!entraQui(r, 0) &&
            (entraInPaginaNuova(h) || !d.spazioSufficiente(altezzaLinee(1))))
            paginaSeguente();
        if (d.spazioSufficiente(h))
            disegnaRiga(r);
        else
            disegnaRigaSpezzata(r);
    }
}

bool tabellaPdf::entraInPaginaNuova(float altezza) const {
    const documentoPdf& d = *documento;
    return d.altezzaPagina - d.altezzaIntestazione - altezzaNomeSeguito() - altezzeInizio().intestazione >
           altezza + FONDO;
}

void tabellaPdf::nominaSeguito(const std::string& testo) { nomeSeguito = suUnaRiga(testo); }

float tabellaPdf::altezzaNomeSeguito() const {
    if (nomeSeguito.empty()) return 0;
    documentoPdf& d = *documento;
    const float larghezza = d.larghezzaPagina - d.margineSinistro - d.rientro - d.margineDestro;
    const std::size_t righe = d.dividiInRighe(nomeSeguito, larghezza, 0).size();
    return d.passoRiga() * static_cast<float>(std::max<std::size_t>(righe, 1));
}

// The name hangs from the page's top by its letters' height, and the table
// starts a line step below the top of its last line.
void tabellaPdf::paginaSeguente() {
    documentoPdf& d = *documento;
    d.nuovaPagina();
    if (!nomeSeguito.empty()) {
        const int ascesa = static_cast<int>(std::ceil(d.ascesa()));
        d.spostaGiu(ascesa);
        d.scrivi(nomeSeguito);
        d.posiziona(d.margineSinistro + d.rientro, d.y + static_cast<float>(ascesa) - d.passoRiga());
    }
    disegnaIntestazione();
}

// A table without rows ends with its header row, which keeps what follows.
bool tabellaPdf::entraQui(int riga, float sopra) const {
    const documentoPdf& d = *documento;
    const bool vuota = riga >= static_cast<int>(righe.size());
    const float h = sopra + (vuota ? 0 : altezzaRiga(riga));
    const bool ultima = riga + 1 >= static_cast<int>(righe.size());
    return d.spazioSufficiente(h) && (!ultima || seguito <= 0 || d.y - h - seguito > d.basePiuBassa());
}

// As many of the row's lines as the page holds, then the rest on the next
// pages, each part after the header row.
void tabellaPdf::disegnaRigaSpezzata(int riga) {
    documentoPdf& d = *documento;
    const std::size_t linee = numeroLinee(riga);
    const auto quanteEntrano = [&](std::size_t da) {
        std::size_t k = 0;
        while (da + k < linee && d.spazioSufficiente(altezzaLinee(k + 1))) ++k;
        return k;
    };
    for (std::size_t prima = 0; prima < linee;) {
        std::size_t k = quanteEntrano(prima);
        if (k == 0) {
            paginaSeguente();
            k = std::max<std::size_t>(quanteEntrano(prima), 1);
        }
        disegnaParte(riga, prima, k);
        prima += k;
        if (prima < linee) paginaSeguente();
    }
}

void tabellaPdf::disegnaRiga(int riga) { disegnaParte(riga, 0, numeroLinee(riga)); }

void tabellaPdf::disegnaParte(int riga, std::size_t primaLinea, std::size_t linee) {
    documentoPdf& d = *documento;
    HPDF_Page pagina = d.pagina;
    const float L = d.margineSinistro;
    const float s = d.dimensioneCarattere;
    const float T = larghezzaTotale();
    const float y = d.y;
    const float h = altezzaLinee(linee);

    d.chiudiTesto();
    if (riga < 0) {
        HPDF_Page_SetRGBStroke(pagina, 0, 0, 0);
        HPDF_Page_GSave(pagina);
        HPDF_Page_SetRGBFill(pagina, 0.8f, 0.8f, 0.8f);
        HPDF_Page_Rectangle(pagina, L, y - h, T, h);
        HPDF_Page_FillStroke(pagina);
        HPDF_Page_GRestore(pagina);
    }
    // The grid: left edge, the rule under the row, each cell's right edge.
    HPDF_Page_SetRGBStroke(pagina, 0, 0, 0);
    HPDF_Page_MoveTo(pagina, L, y);
    if (bordo(0))
        HPDF_Page_LineTo(pagina, L, y - h);
    else
        HPDF_Page_MoveTo(pagina, L, y - h);
    if (lineeOrizzontali)
        HPDF_Page_LineTo(pagina, L + T, y - h);
    else
        HPDF_Page_MoveTo(pagina, L + T, y - h);
    float bordoX = L;
    for (std::size_t i = 0; i < larghezze.size(); ++i) {
        if (unita(riga, static_cast<int>(i))) continue;
        bordoX += larghezzaCella(riga, static_cast<int>(i));
        HPDF_Page_MoveTo(pagina, bordoX, y - h);
        if (bordo(i + 1))
            HPDF_Page_LineTo(pagina, bordoX, y);
        else
            HPDF_Page_MoveTo(pagina, bordoX, y);
    }
    HPDF_Page_Stroke(pagina);

    HPDF_Page_BeginText(pagina);
    const std::vector<std::vector<std::string>>& lineeCelle = divise(riga);
    float sinistra = L;
    for (std::size_t i = 0; i < lineeCelle.size() && i < larghezze.size();
         sinistra += larghezze[i], ++i) {
        if (unita(riga, static_cast<int>(i))) continue;
        const float larghezza = larghezzaCella(riga, static_cast<int>(i));
        const char allineamento =
            riga < 0 || i >= allineamenti[riga].size() ? 'l' : allineamenti[riga][i];
        const std::vector<std::string>& cella = lineeCelle[i];
        for (std::size_t k = primaLinea; k < cella.size() && k < primaLinea + linee; ++k) {
            const float base = y - 1 - static_cast<float>(k - primaLinea + 1) * (s + 2);
            disegnaLinea(cella[k], allineamento, sinistra, larghezza, base);
        }
    }

    d.x = d.rientro + L;
    d.y = y - h;
    d.chiudiTesto();
    d.apriTesto();
}

// A text given to a joined column or past the last column has no cell to
// print in: it is recorded as cut, under the title of its column (or of the
// cell it was joined to).
void tabellaPdf::registraTestiNonDisegnati(int riga) const {
    const std::vector<std::string>& testi = celle(riga);
    const std::vector<bool>& flag = unite(riga);
    if (testi.size() <= larghezze.size() && std::find(flag.begin(), flag.end(), true) == flag.end()) return;
    std::size_t cella = 0;
    for (std::size_t j = 0; j < testi.size(); ++j) {
        const bool fuori = j >= larghezze.size();
        if (!fuori && !unita(riga, static_cast<int>(j))) {
            cella = j;
            continue;
        }
        if (testi[j].empty()) continue;
        const std::string titolo = fuori || cella >= intestazione.size() ? "" : intestazione[cella];
        // The program's own marks become blanks; then a sign the user typed
        // is quoted as typed.
        std::string parte = testi[j];
        for (std::size_t p = parte.find("\xA7lb"); p != std::string::npos; p = parte.find("\xA7lb", p))
            parte.replace(p, 3, " ");
        std::replace(parte.begin(), parte.end(), '\xA7', ' ');
        parte = stampabile(parte);
        std::string dove = serviziReport::T("TAGLIO_TABELLA");
        if (!titolo.empty()) dove += ", " + serviziReport::T("TAGLIO_COLONNA") + " \"" + titolo + "\"";
        documento->registraTaglio(dove, parte);
    }
}

// One line of a cell: its pieces side by side, each aligned from the pen,
// which moves on by each piece's width.
void tabellaPdf::disegnaLinea(const std::string& linea, char allineamento, float sinistra,
                              float larghezza, float base) {
    documentoPdf& d = *documento;
    std::vector<std::string> pezzi;
    dividiStringa(linea, pezzi, "\xA7", true);
    float penna = sinistra;
    for (std::string& segni : pezzi) {
        // Only the program's two marks are boxes; any other text, "$" or
        // not, is text: a record's "$c" came in with its substitute byte and
        // is told apart before it turns back into "$".
        const bool casella = segni == "$c" || segni == "$cx";
        const std::string pezzo = stampabile(std::move(segni));
        const float ampiezza = casella ? d.larghezzaCasella(pezzo) : d.larghezzaTesto(pezzo);
        float px = penna + 2;
        if (allineamento == 'r') px = penna + larghezza - 2 - ampiezza;
        if (allineamento == 'c') px = penna + (larghezza - ampiezza) / 2;
        const bool allineato = allineamento == 'l' || allineamento == 'r' || allineamento == 'c';
        if (allineato && casella) d.disegnaCasella(pezzo, px, base);
        if (allineato && !casella) HPDF_Page_TextOut(d.pagina, px, base, pezzo.c_str());
        penna += std::ceil(ampiezza);
    }
}

void tabellaPdf::disegnaIntestazione() {
    if (intestazioneVisibile) {
        disegnaRiga(-1);
        return;
    }
    documentoPdf& d = *documento;
    d.chiudiTesto();
    HPDF_Page_SetRGBStroke(d.pagina, 0, 0, 0);
    HPDF_Page_MoveTo(d.pagina, d.margineSinistro, d.y);
    HPDF_Page_LineTo(d.pagina, d.margineSinistro + larghezzaTotale(), d.y);
    HPDF_Page_Stroke(d.pagina);
    d.apriTesto();
}
