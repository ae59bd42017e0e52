#include "reports/documentoPdf.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "reports/tabellaPdf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

const char* const A_CAPO = "\xA7lb";
const float A4_CORTO = 595.276f;
const float A4_LUNGO = 841.89f;
// A table row, and anything kept clear of the footer, stays above this.
const float FONDO_TABELLE = 55;
// How far the portrait header's lines stay from the program logo (or the rule).
const float MARGINE_INTESTAZIONE = 5;
// The smallest size the first header line is set at to fit two lines.
const float MINIMO_PRIMA_RIGA = 10;
// The smallest sizes the lines of a header are set at to fit before they
// are cut: the form header's title, and the second and third lines.
const float MINIMO_TITOLO_MODULO = 12;
const float MINIMO_RIGHE_INTESTAZIONE = 7;
// The room left between centred lines and the text or table after them.
const float DISTACCO_DA_CENTRATA = 3;
// The room between the two texts of a line written side by side.
const float DISTACCO_AFFIANCATI = 10;

// A control byte the page must not show; the cell substitutes for a typed
// section or dollar sign are the tables' own and stay.
bool controllo(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b < 0x20 || b == 0x7F) && c != tabellaPdf::SEZIONE_LETTERALE && c != tabellaPdf::DOLLARO_LETTERALE;
}

// Drops the empty or blank lines at the end of a text: a line end typed
// last adds no empty line.
void togliRigheVuoteInCoda(std::string& testo) {
    const std::string::size_type ultimo = testo.find_last_not_of(" \n");
    const std::string::size_type aCapo = testo.find('\n', ultimo == std::string::npos ? 0 : ultimo);
    if (aCapo != std::string::npos) testo.erase(aCapo);
}

// A text typed in a multi-line box as the page sets it: each line end (CR
// LF as the box stores it, LF or CR alone) one '\n', a tab a blank, no
// other control byte, no empty line at its end or before a forced break.
std::string righeDigitate(const std::string& testo) {
    std::string esito;
    esito.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '\r' || c == '\n') {
            esito += '\n';
            if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            esito += ' ';
        } else if (!controllo(c)) {
            if (testo.compare(i, 3, A_CAPO) == 0) togliRigheVuoteInCoda(esito);
            esito += c;
        }
    }
    togliRigheVuoteInCoda(esito);
    return esito;
}

// A typed text for a place that holds one line, as the page shows it: its
// lines joined (suUnaRiga), no control byte.
std::string rigaDaMostrare(const std::string& testo) { return righeDigitate(suUnaRiga(testo)); }

unsigned int dueByte(const std::string& dati, std::size_t i) {
    return (static_cast<unsigned char>(dati[i]) << 8) | static_cast<unsigned char>(dati[i + 1]);
}

// True when the bytes are a JPEG the PDF library can embed as it is: the
// start-of-image marker, then marker segments up to a baseline, extended or
// progressive frame header with a size and 1, 3 or 4 colour components. The
// library reads the header the same strict way; checking first keeps a file
// it would refuse from leaving an error, or half an image, in the document.
bool eJpegUsabile(const std::string& dati) {
    if (dati.size() < 4 || dueByte(dati, 0) != 0xFFD8) return false;
    std::size_t i = 2;
    while (i + 4 <= dati.size()) {
        const unsigned int segno = dueByte(dati, i);
        if ((segno & 0xFF00) != 0xFF00) return false;
        const unsigned int lunghezza = dueByte(dati, i + 2);
        if (segno == 0xFFC0 || segno == 0xFFC1 || segno == 0xFFC2 || segno == 0xFFC9) {
            if (i + 10 > dati.size() || lunghezza < 8) return false;
            const unsigned int altezza = dueByte(dati, i + 5);
            const unsigned int larghezza = dueByte(dati, i + 7);
            const int componenti = static_cast<unsigned char>(dati[i + 9]);
            return altezza > 0 && larghezza > 0 &&
                   (componenti == 1 || componenti == 3 || componenti == 4);
        }
        if (segno == 0xFFDA || segno == 0xFFD9 || lunghezza < 2) return false;
        i += 2 + lunghezza;
    }
    return false;
}

std::string traduci(const std::string& chiave) {
    if (totale == nullptr || totale->gestoreLingua == nullptr) return chiave;
    return totale->gestoreLingua->traduci(chiave);
}

// Windows-1252 horizontal ellipsis: the mark of a text that goes on beyond
// what is printed.
const char* const ELLISSI = "\x85";

// A warning lists this many cuts; the others are counted.
const std::size_t TAGLI_ELENCATI = 10;
// Of each cut the warning quotes the start, this many bytes at most.
const std::size_t CITAZIONE_MASSIMA = 80;

std::string citazione(const std::string& parte) {
    if (parte.size() <= CITAZIONE_MASSIMA) return "\"" + parte + "\"";
    return "\"" + parte.substr(0, CITAZIONE_MASSIMA) + ELLISSI + "\" (" +
           interoInStringa(static_cast<int>(parte.size())) + " " + traduci("CARATTERI") + ")";
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction, header, pages, saving

documentoPdf::documentoPdf(bool orizzontale)
    : larghezzaPagina(orizzontale ? A4_LUNGO : A4_CORTO),
      altezzaPagina(orizzontale ? A4_CORTO : A4_LUNGO),
      orizzontale(orizzontale) {
    documento = HPDF_New(nullptr, nullptr);
    if (documento == nullptr) throw erroreDocumentoPdf();
    carattere = HPDF_GetFont(documento, "Helvetica", "WinAnsiEncoding");
    if (totale != nullptr && !totale->percorsoProgramma.empty())
        immagineNonDisponibile = totale->percorsoProgramma + "/img/non_disp.jpg";
}

documentoPdf::~documentoPdf() { liberaDocumento(); }

void documentoPdf::liberaDocumento() {
    if (documento != nullptr) HPDF_Free(documento);
    documento = nullptr;
    pagina = nullptr;
    immagini.clear();
}

void documentoPdf::impostaIntestazione(int tipo, const std::string& logo,
                                       const std::string& logoProgramma,
                                       const std::vector<std::string>& righe,
                                       const std::vector<std::string>& codici) {
    tipoIntestazione = tipo;
    if (tipo == 0) altezzaIntestazione = 30;
    if (tipo == 1) altezzaIntestazione = 100;
    if (tipo == 2) altezzaIntestazione = 130;
    this->logo = logo;
    this->logoProgramma = logoProgramma;
    std::string* const testi[] = {&rigaIntestazione1, &rigaIntestazione2, &rigaIntestazione3};
    for (std::size_t i = 0; i < 3 && i < righe.size(); ++i) *testi[i] = rigaDaMostrare(righe[i]);
    std::string* const codiciModulo[] = {&codiceModulo, &revisioneModulo, &dataModulo};
    for (std::size_t i = 0; i < 3 && i < codici.size(); ++i) *codiciModulo[i] = codici[i];
}

void documentoPdf::impostaPiePagina(const std::string& testo) { piePagina = rigaDaMostrare(testo); }

void documentoPdf::inizia() {
    try {
        dimensioneCarattere = 12;
        interlinea = 6;
        nuovaPagina();
        nuovaRiga();
        yInizioPagina = y;
        applicaCarattere(12);
    } catch (...) {
        throw erroreDocumentoPdf();
    }
}

void documentoPdf::nuovaPagina() { aggiungiPagina(true); }

void documentoPdf::aggiungiPagina(bool intestazione) {
    if (documento == nullptr) throw erroreDocumentoPdf();
    os::lavoroInCorso();
    if (pagina != nullptr) chiudiTesto();
    pagina = HPDF_AddPage(documento);
    if (pagina == nullptr) throw erroreDocumentoPdf();
    ++numeroPagine;
    paginaPiena = false;
    HPDF_Page_SetWidth(pagina, larghezzaPagina);
    HPDF_Page_SetHeight(pagina, altezzaPagina);
    if (intestazione) disegnaIntestazione();
    applicaCarattere(dimensioneCarattere);
    x = margineSinistro + rientro;
    y = altezzaPagina - altezzaIntestazione;
    fondoCentrate = altezzaPagina;
    apriTesto();
    if (allaNuovaPagina) allaNuovaPagina();
    yInizioPagina = y;
}

void documentoPdf::nuovaRiga() {
    const int passo = -static_cast<int>(passoRiga());
    if (!paginaPiena && y > margineInferiore + passo) {
        HPDF_Page_MoveTextPos(pagina, 0, static_cast<float>(passo));
        x = margineSinistro + rientro;
        y += passo;
    } else {
        // The step after a page's last line waits at its foot: what is
        // written next starts the page, so a document whose last line ends
        // a page has no page of header and footer alone after it.
        paginaPiena = true;
    }
}

void documentoPdf::rigaSeguente() {
    nuovaRiga();
    if (paginaPiena) nuovaPagina();
}

void documentoPdf::distacco(int righe) {
    for (int k = 0; k < righe && !paginaPiena; ++k) {
        if (entra(passoRiga()))
            nuovaRiga();
        else
            paginaPiena = true;
    }
}

void documentoPdf::distaccoCedevole(int righe, float seguito) {
    for (int k = 0; k < righe && !paginaPiena && entra(passoRiga() + seguito); ++k) nuovaRiga();
}

float documentoPdf::apriPaginaInAttesa() {
    if (!paginaPiena) return 0;
    const float prima = y;
    nuovaPagina();
    return y - prima;
}

void documentoPdf::disegnaIntestazione() {
    if (tipoIntestazione == 1) disegnaIntestazioneVerticale();
    if (tipoIntestazione == 2) disegnaIntestazioneOrizzontale();
}

int documentoPdf::disegnaLogo(float sinistra, float basso) {
    larghezzaLogo = 0;
    HPDF_Image immagine = caricaImmagine(logo);
    if (immagine == nullptr) return 0;
    const unsigned int larghezza = HPDF_Image_GetWidth(immagine);
    const unsigned int altezza = HPDF_Image_GetHeight(immagine);
    if (larghezza == 0 || altezza == 0) return 0;
    // Whole points, as the header always drew them: 100 x 70 px is 85 wide.
    larghezzaLogo = static_cast<int>((60u * larghezza) / altezza);
    HPDF_Page_DrawImage(pagina, immagine, sinistra, basso, static_cast<float>(larghezzaLogo), 60);
    return larghezzaLogo;
}

void documentoPdf::disegnaIntestazioneVerticale() {
    const float L = margineSinistro, W = larghezzaPagina, H = altezzaPagina;
    const float destra = W - margineDestro;
    HPDF_Page_SetLineWidth(pagina, 1);
    const float e = static_cast<float>(disegnaLogo(L, H - 70) + 10);
    HPDF_Image programma = caricaImmagine(logoProgramma);
    if (programma != nullptr) HPDF_Page_DrawImage(pagina, programma, destra - 38, H - 72, 35, 35);

    HPDF_Page_SetRGBStroke(pagina, 0.4f, 0, 0);
    HPDF_Page_MoveTo(pagina, L, H - 75);
    HPDF_Page_LineTo(pagina, destra, H - 75);
    HPDF_Page_LineTo(pagina, destra, H - 5);
    HPDF_Page_MoveTo(pagina, L, 50);
    HPDF_Page_LineTo(pagina, destra, 50);
    HPDF_Page_Stroke(pagina);

    // The lines run from where they start (right of the company logo) to
    // a little before the program logo, or before the rule without it: the
    // room is measured from the line's own start, so a wide logo leaves
    // less of it and no text reaches the logo or crosses the rule.
    const float fine = (programma != nullptr ? destra - 38 : destra) - MARGINE_INTESTAZIONE;
    const float spazio = fine - (L + e);
    // The first line names the document (a WPS or WPQR with its number and
    // date): one that does not fit goes on over a second line, the lines
    // below moving down, and is set smaller when two lines are not enough,
    // rather than losing its end.
    std::vector<std::string> prima;
    float dimensionePrima = 16;
    for (;; --dimensionePrima) {
        HPDF_Page_SetFontAndSize(pagina, carattere, dimensionePrima);
        prima.clear();
        dividiPezzo(rigaIntestazione1, spazio, 0, prima);
        if (prima.size() <= 2 || dimensionePrima <= MINIMO_PRIMA_RIGA) break;
    }
    const bool divisa = prima.size() > 1;
    if (prima.size() > 2) {
        std::string resto = prima[2];
        for (std::size_t i = 3; i < prima.size(); ++i) resto += " " + prima[i];
        registraTaglio(traduci("TAGLIO_INTESTAZIONE"), resto);
    }
    prima.resize(divisa ? 2 : 1);
    // Each line at its own baseline, from the top down; the footer below.
    float base = H - (divisa ? 24 : 32);
    const auto riga = [&](const std::string& testo, float massima, float minima, float giu) {
        base -= giu;
        float dimensione = massima;
        const std::string visibile = rigaIntestazione(testo, spazio, massima, minima, dimensione);
        HPDF_Page_SetFontAndSize(pagina, carattere, dimensione);
        HPDF_Page_TextOut(pagina, L + e, base, visibile.c_str());
    };
    HPDF_Page_BeginText(pagina);
    riga(prima[0], dimensionePrima, dimensionePrima, 0);
    if (divisa) riga(prima[1], dimensionePrima, dimensionePrima, 16);
    riga(rigaIntestazione2, 10, MINIMO_RIGHE_INTESTAZIONE, 13);
    riga(rigaIntestazione3, 8, MINIMO_RIGHE_INTESTAZIONE, 10);
    HPDF_Page_SetFontAndSize(pagina, carattere, 6);
    HPDF_Page_TextOut(pagina, L, 30, piePagina.c_str());
    HPDF_Page_EndText(pagina);
}

void documentoPdf::disegnaIntestazioneOrizzontale() {
    const float L = margineSinistro, W = larghezzaPagina, H = altezzaPagina;
    const float destra = W - margineDestro;
    HPDF_Page_SetLineWidth(pagina, 1);
    // The logo stands just inside the frame, whose left edge it would hide.
    const float e = static_cast<float>(disegnaLogo(L + 3, H - 90) + 10);

    HPDF_Page_SetRGBStroke(pagina, 0, 0, 0);
    HPDF_Page_MoveTo(pagina, L, H - 95);
    HPDF_Page_LineTo(pagina, destra, H - 95);
    HPDF_Page_LineTo(pagina, destra, H - 25);
    HPDF_Page_LineTo(pagina, L, H - 25);
    HPDF_Page_LineTo(pagina, L, H - 95);
    HPDF_Page_MoveTo(pagina, destra - 150, H - 95);
    HPDF_Page_LineTo(pagina, destra - 150, H - 25);
    HPDF_Page_MoveTo(pagina, destra - 150, H - 55);
    HPDF_Page_LineTo(pagina, destra, H - 55);
    HPDF_Page_MoveTo(pagina, destra - 100, H - 95);
    HPDF_Page_LineTo(pagina, destra - 100, H - 55);
    HPDF_Page_MoveTo(pagina, L, 50);
    HPDF_Page_LineTo(pagina, destra, 50);
    HPDF_Page_Stroke(pagina);

    const auto testo = [&](const std::string& t, float dimensione, float tx, float ty) {
        HPDF_Page_SetFontAndSize(pagina, carattere, dimensione);
        HPDF_Page_TextOut(pagina, tx, ty, t.c_str());
    };
    // The three lines stop before the column of the form code.
    const float spazio = destra - 150 - MARGINE_INTESTAZIONE - (L + e);
    const auto riga = [&](const std::string& t, float massima, float minima, float ty) {
        float dimensione = massima;
        const std::string visibile = rigaIntestazione(t, spazio, massima, minima, dimensione);
        testo(visibile, dimensione, L + e, ty);
    };
    HPDF_Page_BeginText(pagina);
    riga(rigaIntestazione1, 24, MINIMO_TITOLO_MODULO, H - 52);
    riga(rigaIntestazione2, 11, MINIMO_RIGHE_INTESTAZIONE, H - 72);
    riga(rigaIntestazione3, 11, MINIMO_RIGHE_INTESTAZIONE, H - 88);
    testo(codiceModulo, 11, destra - 145, H - 45);
    testo(revisioneModulo, 11, destra - 145, H - 80);
    testo(dataModulo, 11, destra - 95, H - 80);
    testo(piePagina, 6, L, 32);
    HPDF_Page_EndText(pagina);
}

void documentoPdf::salva(const std::string& percorso) {
    this->percorso = percorso;
    if (documento == nullptr) throw erroreDocumentoPdf();
    if (pagina != nullptr) chiudiTesto();
    std::string contenuto;
    bool scritto = HPDF_SaveToStream(documento) == HPDF_OK;
    if (scritto) {
        HPDF_ResetStream(documento);
        HPDF_UINT32 dimensione = HPDF_GetStreamSize(documento);
        contenuto.resize(dimensione);
        const HPDF_STATUS stato = HPDF_ReadFromStream(
            documento, reinterpret_cast<HPDF_BYTE*>(&contenuto[0]), &dimensione);
        scritto = (stato == HPDF_OK || stato == HPDF_STREAM_EOF) && dimensione == contenuto.size();
    }
    liberaDocumento();
    if (!scritto) throw erroreDocumentoPdf();
    if (!os::scriviFile(percorso, contenuto)) throw erroreDocumentoPdf(percorso, os::ultimoErrore());
    segnalaTagli();
}

// ---------------------------------------------------------------------------
// What the document had to leave out

void documentoPdf::registraTaglio(const std::string& dove, const std::string& parte) {
    if (parte.empty()) return;
    std::string luogo = dove;
    if (luogo.empty() && !luogoTagli.empty())
        luogo = (chiaveLuogoTagli.empty() ? "" : traduci(chiaveLuogoTagli) + " ") + luogoTagli;
    if (luogo.empty()) luogo = traduci("TAGLIO_PAGINA") + " " + interoInStringa(numeroPagine);
    for (const Taglio& t : tagli)
        if (t.dove == luogo && t.parte == parte) return;
    tagli.push_back({luogo, parte});
}

std::string documentoPdf::parteCheEntra(const std::string& testo, float larghezza,
                                        const std::string& dove) {
    const std::size_t entrano = quantiEntrano(testo, larghezza);
    if (entrano >= testo.size()) return testo;
    registraTaglio(dove, testo.substr(entrano));
    return testo.substr(0, entrano);
}

std::string documentoPdf::parteCheEntraConEllissi(const std::string& testo, float larghezza,
                                                  const std::string& dove) {
    if (quantiEntrano(testo, larghezza) >= testo.size()) return testo;
    std::size_t entrano = quantiEntrano(testo, larghezza - larghezzaTesto(ELLISSI));
    while (entrano > 0 && testo[entrano - 1] == ' ') --entrano;
    const std::size_t tolta = testo.find_first_not_of(' ', entrano);
    registraTaglio(dove, tolta == std::string::npos ? "" : testo.substr(tolta));
    return testo.substr(0, entrano) + ELLISSI;
}

std::string documentoPdf::rigaIntestazione(const std::string& testo, float larghezza, float massima,
                                           float minima, float& dimensione) {
    HPDF_Page_SetFontAndSize(pagina, carattere, massima);
    dimensione = std::max(static_cast<float>(adattaCarattere(testo, larghezza)), minima);
    HPDF_Page_SetFontAndSize(pagina, carattere, dimensione);
    return parteCheEntraConEllissi(testo, larghezza, traduci("TAGLIO_INTESTAZIONE"));
}

void documentoPdf::segnalaTagli() const {
    if (tagli.empty() || totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    std::string testo = traduci("TESTI_TAGLIATI");
    const std::size_t elencati = std::min(tagli.size(), TAGLI_ELENCATI);
    for (std::size_t i = 0; i < elencati; ++i)
        testo += "\n" + tagli[i].dove + ": " + citazione(tagli[i].parte);
    if (tagli.size() > elencati)
        testo += "\n" + traduci("ALTRI_TAGLI") + " " + interoInStringa(static_cast<int>(tagli.size() - elencati));
    totale->gestoreMessaggi->aggiungiMessaggio(testo, traduci("Attenzione"), gestoreMessaggi::AVVISO);
}

// ---------------------------------------------------------------------------
// Text object, cursor and indent

void documentoPdf::chiudiTesto() {
    if (HPDF_Page_GetGMode(pagina) == HPDF_GMODE_TEXT_OBJECT) HPDF_Page_EndText(pagina);
}

void documentoPdf::apriTesto() {
    if (HPDF_Page_GetGMode(pagina) != HPDF_GMODE_PAGE_DESCRIPTION) return;
    HPDF_Page_BeginText(pagina);
    HPDF_Page_MoveTextPos(pagina, x, y);
}

void documentoPdf::posiziona(float x, float y) {
    paginaPiena = false;
    chiudiTesto();
    this->x = x;
    this->y = y;
    apriTesto();
}

void documentoPdf::spostaDestra(int n) {
    rientro += n;
    HPDF_Page_MoveTextPos(pagina, static_cast<float>(n), 0);
    x += n;
}

void documentoPdf::spostaSinistra(int n) { spostaDestra(-n); }

void documentoPdf::tornaAMargine() { spostaSinistra(static_cast<int>(rientro)); }

void documentoPdf::spostaGiu(int n) {
    apriPaginaInAttesa();
    HPDF_Page_MoveTextPos(pagina, 0, static_cast<float>(-n));
    y -= n;
}

bool documentoPdf::spazioSufficiente(float h) const { return y > h + FONDO_TABELLE; }

bool documentoPdf::tieniInsieme(float altezza) {
    if (paginaPiena) {
        nuovaPagina();
        return true;
    }
    if (entra(altezza) || y >= yInizioPagina || yInizioPagina - altezza <= basePiuBassa()) return false;
    nuovaPagina();
    return true;
}

// ---------------------------------------------------------------------------
// Font

// The library refuses a size below 1 and then refuses to save the document;
// such a size is drawn at 1 point instead.
void documentoPdf::applicaCarattere(float dimensione) {
    HPDF_Page_SetFontAndSize(pagina, carattere, std::max(dimensione, 1.0f));
}

void documentoPdf::impostaDimensioneCarattere(int n) {
    dimensioneCarattere = static_cast<float>(n);
    applicaCarattere(dimensioneCarattere);
}

void documentoPdf::impostaInterlinea(int n) { interlinea = static_cast<float>(n); }

void documentoPdf::grassetto(bool attivo) {
    carattere = HPDF_GetFont(documento, attivo ? "Helvetica-Bold" : "Helvetica", "WinAnsiEncoding");
    applicaCarattere(dimensioneCarattere);
}

// ---------------------------------------------------------------------------
// Measuring and splitting

float documentoPdf::larghezzaTesto(const std::string& testo) const {
    return HPDF_Page_TextWidth(pagina, testo.c_str());
}

void documentoPdf::spostaDestraDiTesto(const std::string& testo) {
    spostaDestra(static_cast<int>(std::ceil(larghezzaTesto(testo))));
}

void documentoPdf::spostaSinistraDiTesto(const std::string& testo) {
    spostaSinistra(static_cast<int>(std::ceil(larghezzaTesto(testo))));
}

std::string documentoPdf::spaziEquivalenti(const std::string& testo) const {
    const float larghezza = larghezzaTesto(testo);
    std::string spazi;
    if (larghezzaTesto(" ") <= 0) return spazi;
    while (larghezzaTesto(spazi) < larghezza) spazi += ' ';
    return spazi;
}

std::size_t documentoPdf::quantiEntrano(const std::string& testo, float larghezza) const {
    if (pagina == nullptr || larghezza <= 0) return 0;
    const std::size_t n = HPDF_Page_MeasureText(pagina, testo.c_str(), larghezza, HPDF_FALSE, nullptr);
    // A cell's substitute byte for a typed sign takes the sign's room:
    // measured again as the sign when one lies within what was measured. It is one
    // byte for one, so the count holds for the text as given.
    if (!tabellaPdf::haSostituti(std::string_view(testo).substr(0, n + 1))) return n;
    return HPDF_Page_MeasureText(pagina, tabellaPdf::stampabile(testo).c_str(), larghezza, HPDF_FALSE,
                                 nullptr);
}

int documentoPdf::adattaCarattere(const std::string& testo, float larghezza) {
    HPDF_Font font = HPDF_Page_GetCurrentFont(pagina);
    const float attuale = HPDF_Page_GetCurrentFontSize(pagina);
    const int iniziale = static_cast<int>(attuale);
    if (iniziale <= 1 || quantiEntrano(testo, larghezza) >= testo.size()) return std::max(iniziale, 1);
    const auto entraA = [&](int n) {
        HPDF_Page_SetFontAndSize(pagina, font, static_cast<float>(n));
        return quantiEntrano(testo, larghezza) >= testo.size();
    };
    // The width grows with the size: start at the size the width allows
    // and settle it with the library's own measure.
    const float ampiezza = larghezzaTesto(testo);
    int n = 1;
    if (ampiezza > 0)
        n = std::max(1, std::min(iniziale - 1, static_cast<int>(attuale * larghezza / ampiezza)));
    while (n < iniziale - 1 && entraA(n + 1)) ++n;
    while (n > 1 && !entraA(n)) --n;
    HPDF_Page_SetFontAndSize(pagina, font, static_cast<float>(iniziale));
    return n;
}

std::vector<std::string> documentoPdf::dividiInRighe(const std::string& testo, float larghezza,
                                                     float scostamento) {
    const std::string digitato = righeDigitate(testo);
    // The program's forced breaks drop the empty pieces between them; the
    // user's line ends keep every line typed, an empty one included.
    std::vector<std::string> pezzi;
    if (digitato.find(A_CAPO) == std::string::npos) pezzi.push_back(digitato);
    else dividiStringa(digitato, pezzi, A_CAPO, true);
    std::vector<std::string> righe, digitate;
    for (std::size_t i = 0; i < pezzi.size(); ++i) {
        dividi(pezzi[i], digitate, '\n', false);
        for (std::size_t k = 0; k < digitate.size(); ++k)
            dividiPezzo(digitate[k], larghezza, i == 0 && k == 0 ? scostamento : 0, righe);
    }
    return righe;
}

// One piece without forced breaks: N bytes fit the first line's room, V a
// whole line's. Break at the last blank within N; when the first word only
// fits a whole line, leave the first line empty; otherwise cut the word.
void documentoPdf::dividiPezzo(std::string testo, float larghezza, float scostamento,
                               std::vector<std::string>& righe) const {
    for (;;) {
        const std::size_t n = quantiEntrano(testo, larghezza - scostamento);
        if (n >= testo.size()) {
            righe.push_back(testo);
            return;
        }
        const std::size_t v = quantiEntrano(testo, larghezza);
        const std::size_t spazio = testo.rfind(' ', n);
        if (spazio != std::string::npos) {
            righe.push_back(testo.substr(0, spazio));
            testo.erase(0, spazio + 1);
        } else if (testo.find(' ') <= v && scostamento > 0) {
            righe.push_back(std::string());
        } else {
            // Not even one byte fits a whole line: one byte per line, so
            // the split still comes to an end.
            const std::size_t taglio = (n == 0 && scostamento <= 0) ? 1 : n;
            righe.push_back(testo.substr(0, taglio));
            testo.erase(0, taglio);
            if (testo.empty()) return;
        }
        scostamento = 0;
    }
}

// ---------------------------------------------------------------------------
// Writing

std::vector<std::string> documentoPdf::righeDaQui(const std::string& testo) {
    const float spazio = HPDF_Page_GetWidth(pagina) - margineSinistro - rientro - margineDestro;
    return dividiInRighe(testo, spazio, x - margineSinistro - rientro);
}

void documentoPdf::scrivi(const std::string& testo) { scriviConUltimaRiga(testo, 0); }

void documentoPdf::scriviConUltimaRiga(const std::string& testo, float seguito) {
    // Nothing written starts no page.
    if (testo.empty()) return;
    if (paginaPiena) nuovaPagina();
    const std::vector<std::string> righe = righeDaQui(testo);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i + 1 == righe.size() && seguito > 0) tieniInsieme(seguito);
        HPDF_Page_ShowText(pagina, righe[i].c_str());
        x += std::ceil(larghezzaTesto(righe[i]));
        if (i + 1 < righe.size()) rigaSeguente();
    }
}

void documentoPdf::scriviTitolo(const std::string& testo, float seguito) {
    scriviTitolo(std::vector<std::string>{testo}, seguito);
}

// What follows a centred line is moved clear of its letters: its depth is
// counted whole, a little more than that move.
void documentoPdf::scriviCentratoTitolo(const std::string& testo, float seguito) {
    tieniInsieme(misuraCentrata(testo).profondita + seguito);
    scriviCentrato(testo);
}

void documentoPdf::scriviTitolo(const std::vector<std::string>& digitati, float seguito) {
    // A heading is one line of its own, whatever line ends its names were typed with.
    std::vector<std::string> paragrafi;
    for (const std::string& p : digitati) paragrafi.push_back(suUnaRiga(p));
    const float riga = larghezzaPagina - margineSinistro - rientro - margineDestro;
    std::size_t righe = 0;
    for (std::size_t i = 0; i < paragrafi.size(); ++i)
        righe += std::max<std::size_t>((i == 0 ? righeDaQui(paragrafi[i]) : dividiInRighe(paragrafi[i], riga, 0)).size(), 1);
    tieniInsieme(static_cast<float>(std::max<std::size_t>(righe, 1) - 1) * passoRiga() + seguito);
    for (std::size_t i = 0; i < paragrafi.size(); ++i) {
        if (i > 0) nuovaRiga();
        scrivi(paragrafi[i]);
    }
}

void documentoPdf::scriviAffiancati(const std::string& sinistra, const std::string& destra, float xDestra,
                                    float seguito) {
    const float margine = margineSinistro + rientro;
    const float primaLarghezza = xDestra - DISTACCO_AFFIANCATI - margine;
    std::vector<std::string> primo = dividiInRighe(sinistra, primaLarghezza, x - margine);
    const std::vector<std::string> secondo =
        dividiInRighe(destra, larghezzaPagina - margineDestro - xDestra, 0);
    std::size_t righe = std::max<std::size_t>(std::max(primo.size(), secondo.size()), 1);
    if (tieniInsieme(static_cast<float>(righe - 1) * passoRiga() + seguito)) {
        primo = dividiInRighe(sinistra, primaLarghezza, 0);
        righe = std::max<std::size_t>(std::max(primo.size(), secondo.size()), 1);
    }
    // The first line of the first text goes on from the cursor, the others
    // start at the margin.
    const float inizio = x, base = y;
    chiudiTesto();
    HPDF_Page_BeginText(pagina);
    for (std::size_t i = 0; i < righe; ++i) {
        const float riga = base - static_cast<float>(i) * passoRiga();
        if (i < primo.size()) HPDF_Page_TextOut(pagina, i == 0 ? inizio : margine, riga, primo[i].c_str());
        if (i < secondo.size()) HPDF_Page_TextOut(pagina, xDestra, riga, secondo[i].c_str());
    }
    HPDF_Page_EndText(pagina);
    x = margine;
    y = base - static_cast<float>(righe - 1) * passoRiga();
    apriTesto();
}

void documentoPdf::scrivi(const char* testo) { scrivi(std::string(testo != nullptr ? testo : "")); }
// A number on paper has the decimal comma.
void documentoPdf::scrivi(double valore) { scrivi(numeroStampato(valore)); }
void documentoPdf::scrivi(float valore) { scrivi(numeroStampato(valore)); }
void documentoPdf::scrivi(int valore) { scrivi(interoInStringa(valore)); }
void documentoPdf::scrivi(char carattere) { scrivi(std::string(1, carattere)); }

void documentoPdf::scriviPiccolo(const std::string& testo) {
    const float dimensione = dimensioneCarattere;
    const float yPrima = y;
    dimensioneCarattere -= 3;
    applicaCarattere(dimensioneCarattere);
    scrivi(testo);
    dimensioneCarattere = dimensione;
    y = yPrima;
    applicaCarattere(dimensioneCarattere);
}

void documentoPdf::scriviAllineatoDestra(const std::string& digitato, float xFine) {
    const std::string testo = rigaDaMostrare(digitato);
    const float larghezza = larghezzaTesto(testo);
    const float rientroPrima = rientro;
    tornaAMargine();
    // The text starts on this line at the margin plus f, whatever was
    // written before it on the line: so it is measured, and never wrapped.
    x = margineSinistro + rientro;
    const int f = static_cast<int>(xFine - margineSinistro - larghezza - 1);
    spostaDestra(f);
    scrivi(testo);
    spostaSinistra(f);
    spostaDestra(static_cast<int>(rientroPrima));
}

void documentoPdf::scriviAMargineDestro(const std::string& testo) {
    const float larghezza = larghezzaTesto(testo);
    const int f = static_cast<int>(larghezzaPagina - margineDestro - larghezza - margineSinistro -
                                   rientro);
    spostaDestra(f);
    scrivi(testo);
    spostaSinistra(f);
    nuovaRiga();
}

void documentoPdf::testoInRettangolo(const std::string& digitato, int sinistra, int alto, int destra,
                                     int basso) {
    const std::string testo = rigaDaMostrare(digitato);
    const float su = apriPaginaInAttesa();
    const float prima = HPDF_Page_GetCurrentFontSize(pagina);
    HPDF_Font font = HPDF_Page_GetCurrentFont(pagina);
    const float larghezza = static_cast<float>(destra - sinistra);
    const int n = adattaCarattere(testo, larghezza);
    HPDF_Page_SetFontAndSize(pagina, font, static_cast<float>(n));
    // A text too wide even at 1 point is cut where the rectangle ends.
    const std::string visibile = parteCheEntra(testo, larghezza);
    HPDF_Page_TextRect(pagina, static_cast<float>(sinistra), static_cast<float>(alto) + su,
                       static_cast<float>(destra), static_cast<float>(basso) + su, visibile.c_str(),
                       HPDF_TALIGN_CENTER, nullptr);
    fondoCentrate = static_cast<float>(alto) + su - profondita(font, static_cast<float>(n));
    HPDF_Page_SetFontAndSize(pagina, font, std::max(std::trunc(prima), 1.0f));
    // The rectangle left the library's line start after its text: the next
    // text goes on from the cursor.
    chiudiTesto();
    apriTesto();
}

// Shown in the open text object, whose line start then goes back to the
// cursor.
void documentoPdf::testoCentratoSu(const std::string& digitato, float sinistra, float destra,
                                   float base) {
    const std::string testo = rigaDaMostrare(digitato);
    base += apriPaginaInAttesa();
    const float inizio = sinistra + (destra - sinistra - larghezzaTesto(testo)) / 2;
    HPDF_Page_TextOut(pagina, inizio, base, testo.c_str());
    HPDF_Page_MoveTextPos(pagina, x - inizio, y - base);
}

documentoPdf::TestoAdattato documentoPdf::adattaTesto(
    const std::string& testo, float larghezza, int massima, int minima,
    const std::function<std::size_t(int)>& righeMassime, const Accorcia& accorcia) {
    const float prima = HPDF_Page_GetCurrentFontSize(pagina);
    TestoAdattato esito;
    for (int n = massima;; --n) {
        // Each size set once on the page, and only when it changes.
        if (static_cast<float>(n) != HPDF_Page_GetCurrentFontSize(pagina)) applicaCarattere(static_cast<float>(n));
        esito.dimensione = n;
        esito.righe = dividiInRighe(testo, larghezza, 0);
        const std::size_t posto = std::max<std::size_t>(righeMassime(n), 1);
        if (esito.righe.size() <= posto) break;
        if (n <= minima) {
            esito.righe = accorcia ? righeTagliate(accorcia(larghezza, posto), larghezza, posto)
                                   : righeTagliate(testo, larghezza, posto);
            break;
        }
    }
    if (HPDF_Page_GetCurrentFontSize(pagina) != prima) applicaCarattere(prima);
    return esito;
}

std::vector<std::string> documentoPdf::righeTagliate(const std::string& intero, float larghezza,
                                                     std::size_t quante, const std::string& separatore) {
    // The text as the lines are split from it, so the lines map onto it.
    const std::string testo = righeDigitate(intero);
    std::vector<std::string> righe = dividiInRighe(testo, larghezza, 0);
    if (righe.size() <= quante) return righe;
    righe.resize(quante);
    // Where each line kept starts in the text: the split drops the forced
    // breaks, the one line end typed between two lines and the one blank of
    // a break between words.
    std::size_t inizio = 0, fine = 0;
    for (std::size_t i = 0; i < quante; ++i) {
        inizio = fine;
        bool aCapo = false;
        for (; testo.compare(inizio, 3, A_CAPO) == 0; inizio += 3) aCapo = true;
        if (i > 0 && !aCapo && inizio < testo.size() && testo[inizio] == '\n') {
            ++inizio;
            aCapo = true;
        }
        if (i > 0 && !aCapo && inizio < testo.size() && testo[inizio] == ' ') ++inizio;
        fine = inizio + righe[i].size();
    }
    if (!righe.empty()) {
        // The ellipsis tells the reader that the text goes on; room is made
        // for it on the last line kept, after the last whole entry of a list,
        // or else with no comma or blank left before it.
        std::string& ultima = righe.back();
        std::size_t entrano = quantiEntrano(ultima, larghezza - larghezzaTesto(ELLISSI));
        const std::size_t voce = separatore.empty() || entrano < separatore.size()
                                     ? std::string::npos
                                     : ultima.rfind(separatore, entrano - separatore.size());
        if (voce != std::string::npos) entrano = voce + separatore.size();
        while (voce == std::string::npos && entrano > 0 &&
               (ultima[entrano - 1] == ' ' || ultima[entrano - 1] == ','))
            --entrano;
        ultima.erase(std::min(entrano, ultima.size()));
        ultima += ELLISSI;
        fine = inizio + entrano;
    }
    const std::size_t tolta = testo.find_first_not_of(", \n", fine);
    registraTaglio("", tolta == std::string::npos ? "" : rigaDaMostrare(testo.substr(tolta)));
    return righe;
}

documentoPdf::Centrata documentoPdf::misuraCentrata(const std::string& digitato) {
    // A centred line is one line: line ends typed in it (a mark's name) are blanks.
    const std::string testo = rigaDaMostrare(digitato);
    Centrata c;
    const float larghezza = larghezzaPagina - margineDestro - margineSinistro;
    HPDF_Font font = HPDF_Page_GetCurrentFont(pagina);
    const float attuale = HPDF_Page_GetCurrentFontSize(pagina);
    c.dimensione = adattaCarattere(testo, larghezza);
    if (c.dimensione >= DIMENSIONE_MINIMA) {
        c.righe = {testo};
    } else {
        c.dimensione = DIMENSIONE_MINIMA;
        HPDF_Page_SetFontAndSize(pagina, font, static_cast<float>(DIMENSIONE_MINIMA));
        c.righe = dividiInRighe(testo, larghezza, 0);
        HPDF_Page_SetFontAndSize(pagina, font, attuale);
        if (c.righe.empty()) c.righe.emplace_back();
    }
    c.discesa = PASSO_CENTRATE_MINIME * static_cast<int>(c.righe.size() - 1);
    c.profondita = static_cast<float>(c.discesa) + profondita(font, static_cast<float>(c.dimensione));
    return c;
}

void documentoPdf::scriviCentrato(const std::string& testo) {
    if (paginaPiena) nuovaPagina();
    const Centrata c = misuraCentrata(testo);
    const float dimensione = dimensioneCarattere, interlineaPrima = interlinea;
    const bool divisa = c.righe.size() > 1;
    if (divisa) applicaCarattere(static_cast<float>(DIMENSIONE_MINIMA));
    for (std::size_t i = 0; i < c.righe.size(); ++i) {
        if (i > 0) {
            // The wrapped lines follow at their own small step, on a new
            // page when the page holds no more.
            dimensioneCarattere = static_cast<float>(DIMENSIONE_MINIMA);
            interlinea = static_cast<float>(PASSO_CENTRATE_MINIME - DIMENSIONE_MINIMA);
            rigaSeguente();
            dimensioneCarattere = dimensione;
            interlinea = interlineaPrima;
        }
        // Bottom above top: the library sets one line, hanging from the top.
        testoInRettangolo(c.righe[i], static_cast<int>(margineSinistro), static_cast<int>(y),
                          static_cast<int>(larghezzaPagina - margineDestro),
                          static_cast<int>(y + dimensioneCarattere + interlinea));
        // The rectangle left the library's line start at the centred text;
        // the next line starts at the margin again.
        x = margineSinistro + rientro;
        chiudiTesto();
        apriTesto();
    }
    if (divisa) applicaCarattere(dimensioneCarattere);
    nuovaRiga();
}

void documentoPdf::scendiSottoCentrate() { scendiSottoCentrate(ascesa()); }

void documentoPdf::scendiSottoCentrate(float sopraLaBase) {
    // A page still to be started holds no centred text to clear.
    if (paginaPiena) return;
    spostaGiu(discesa(y, sopraLaBase, fondoCentrate));
}

int documentoPdf::discesa(float y, float sopraLaBase, float fondo) {
    const float serve = y + sopraLaBase + DISTACCO_DA_CENTRATA - fondo;
    return serve > 0 ? static_cast<int>(std::ceil(serve)) : 0;
}

// The library hangs the line from the rectangle's top by the font's height
// above the baseline; the letters go down to the font's descent.
float documentoPdf::profondita(HPDF_Font font, float dimensione) {
    return (HPDF_Font_GetBBox(font).top - static_cast<float>(HPDF_Font_GetDescent(font))) / 1000 *
           dimensione;
}

float documentoPdf::ascesa() const {
    return static_cast<float>(HPDF_Font_GetAscent(carattere)) / 1000 * dimensioneCarattere;
}

// ---------------------------------------------------------------------------
// Marks, shapes, tables

float documentoPdf::larghezzaCasella(const std::string& testo) const {
    if (testo == "$c" || testo == "$cx") return dimensioneCarattere + 4;
    return std::numeric_limits<float>::quiet_NaN();
}

void documentoPdf::disegnaCasella(const std::string& segno, float x, float y) {
    if (segno != "$c" && segno != "$cx") return;
    y += apriPaginaInAttesa();
    const float lato = dimensioneCarattere;
    chiudiTesto();
    HPDF_Page_Rectangle(pagina, x, y, lato, lato);
    if (segno == "$cx") {
        HPDF_Page_MoveTo(pagina, x, y);
        HPDF_Page_LineTo(pagina, x + lato, y + lato);
        HPDF_Page_MoveTo(pagina, x, y + lato);
        HPDF_Page_LineTo(pagina, x + lato, y);
    }
    HPDF_Page_Stroke(pagina);
    apriTesto();
}

void documentoPdf::rettangoloPieno(float rossoBordo, float verdeBordo, float bluBordo,
                                   float rossoRiempimento, float verdeRiempimento,
                                   float bluRiempimento, float x, float y, float larghezza,
                                   float altezza) {
    const float su = apriPaginaInAttesa();
    chiudiTesto();
    HPDF_Page_SetRGBStroke(pagina, rossoBordo, verdeBordo, bluBordo);
    HPDF_Page_GSave(pagina);
    HPDF_Page_SetRGBFill(pagina, rossoRiempimento, verdeRiempimento, bluRiempimento);
    HPDF_Page_Rectangle(pagina, x, y + su, larghezza, altezza);
    HPDF_Page_FillStroke(pagina);
    HPDF_Page_GRestore(pagina);
    apriTesto();
}

void documentoPdf::linea(float rosso, float verde, float blu, float x1, float y1, float x2,
                         float y2) {
    const float su = apriPaginaInAttesa();
    chiudiTesto();
    HPDF_Page_GSave(pagina);
    HPDF_Page_SetRGBStroke(pagina, rosso, verde, blu);
    HPDF_Page_MoveTo(pagina, x1, y1 + su);
    HPDF_Page_LineTo(pagina, x2, y2 + su);
    HPDF_Page_Stroke(pagina);
    HPDF_Page_GRestore(pagina);
    apriTesto();
}

std::unique_ptr<tabellaPdf> documentoPdf::creaTabella() {
    return std::make_unique<tabellaPdf>(this);
}

// ---------------------------------------------------------------------------
// Images

HPDF_Image documentoPdf::caricaImmagine(const std::string& percorso) {
    if (percorso.empty() || documento == nullptr) return nullptr;
    const auto trovata = immagini.find(percorso);
    if (trovata != immagini.end()) return trovata->second;

    HPDF_Image immagine = nullptr;
    std::string dati;
    if (os::eCartella(percorso)) {
        segnalaImmagineNonValida(percorso);
    } else if (os::leggiFile(percorso, dati)) {
        if (eJpegUsabile(dati))
            immagine = HPDF_LoadJpegImageFromMem(
                documento, reinterpret_cast<const HPDF_BYTE*>(dati.data()),
                static_cast<HPDF_UINT>(dati.size()));
        if (immagine != nullptr &&
            (HPDF_Image_GetWidth(immagine) == 0 || HPDF_Image_GetHeight(immagine) == 0))
            immagine = nullptr;
        if (immagine == nullptr) {
            HPDF_ResetError(documento);
            segnalaImmagineNonValida(percorso);
        }
    }
    // A file that is missing or cannot be read is left out without a word.
    immagini[percorso] = immagine;
    return immagine;
}

void documentoPdf::segnalaImmagineNonValida(const std::string& percorso) const {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    totale->gestoreMessaggi->aggiungiMessaggio(traduci("IMMAGINE_NON_VALIDA") + "\n" + percorso,
                                               traduci("Attenzione"), gestoreMessaggi::AVVISO);
}

void documentoPdf::dimensioniImmagine(float& altezza, float altezzaMax, float& larghezza,
                                      HPDF_Image immagine) {
    const float pixelLarghezza = static_cast<float>(HPDF_Image_GetWidth(immagine));
    const float pixelAltezza = static_cast<float>(HPDF_Image_GetHeight(immagine));
    if (pixelLarghezza == 0 || pixelAltezza == 0) return;
    altezza = larghezza * pixelAltezza / pixelLarghezza;
    if (altezza > altezzaMax) {
        altezza = altezzaMax;
        larghezza = altezzaMax * pixelLarghezza / pixelAltezza;
    }
}

void documentoPdf::dimensioniImmagineFile(float& altezza, float altezzaMax, float& larghezza,
                                          const std::string& percorso) {
    altezza = 0;
    if (HPDF_Image immagine = caricaImmagine(percorso))
        dimensioniImmagine(altezza, altezzaMax, larghezza, immagine);
}

void documentoPdf::immagine(std::string& percorso, float altezzaMax, float& altezza,
                            float larghezza, float xImmagine, float yImmagine,
                            const std::vector<std::string>& didascalie) {
    chiudiTesto();
    altezza = 0;
    HPDF_Image immagine = caricaImmagine(percorso);
    if (immagine == nullptr) {
        immagine = caricaImmagine(immagineNonDisponibile);
        if (immagine != nullptr) percorso = immagineNonDisponibile;
    }
    if (immagine == nullptr) {
        x = margineSinistro + rientro;
        y = yImmagine;
        apriTesto();
        return;
    }
    dimensioniImmagine(altezza, altezzaMax, larghezza, immagine);
    // A page waiting to be started (its step taken at the foot of the last
    // one) is where the image goes, at its top.
    if (paginaPiena || yImmagine < altezza + margineInferiore) {
        apriTesto();
        nuovaPagina();
        yImmagine = y;
        chiudiTesto();
    }
    HPDF_Page_DrawImage(pagina, immagine, xImmagine, yImmagine - altezza, larghezza, altezza);

    // Captions to the right, one per line step from the image's top.
    HPDF_Page_BeginText(pagina);
    applicaCarattere(dimensioneCarattere);
    HPDF_Page_MoveTextPos(pagina, xImmagine + larghezza, yImmagine);
    spostaDestra(18);
    for (const std::string& didascalia : didascalie) {
        rigaSeguente();
        HPDF_Page_ShowText(pagina, didascalia.c_str());
    }
    tornaAMargine();
    chiudiTesto();

    x = margineSinistro + rientro;
    y = yImmagine - altezza;
    apriTesto();
}
