// The job documents on the large job of the standard data set (300 marks,
// 1,500 positions, 3,000 joints) with a 100 KB company logo: the filled
// welding plan, the job summary, the filled factory production control
// register (every joint with one VT and one PT control) and the CE labels,
// the two declarations signed with an image, each against libharu alone
// writing the same texts on as many pages with the logo (the CE mark, the
// signature) on each; then the size of each file and the image
// stored once for all its pages.
//
// The logo, tools/bench/logo_azienda.jpg, was drawn with ImageMagick:
//   convert -seed 7 -size 900x450 plasma:'#1f4e8c'-'#c0c8d0' -blur 0x0.5 -fill white
//     -stroke '#0d2a4f' -strokewidth 3 -font DejaVu-Sans-Bold -pointsize 110
//     -gravity center -annotate +0+0 'ROSSI' -quality 93 -sampling-factor 4:2:0 logo_azienda.jpg

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/report.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/Controllo.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/reportCommessa.h"

#include <hpdf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef FERROLAN_SORGENTI_BANCO
// The fallback is a relative path, so the logo copies below find their source when the working
// directory is the one that holds tools/bench. A build that defines the macro itself replaces it.
#define FERROLAN_SORGENTI_BANCO "tools/bench"
#endif

namespace fs = std::filesystem;

namespace {

using banco::Ambiente;

// The program object and the open job live as long as the process and are shared by all the
// measures here, whose lambdas capture neither. Whatever one preparation changes in them, such as
// the signature settings, is still there for the measures run after it.
classTotale* avviato = nullptr;
// Owns the job; reportCommessa gets a plain pointer to it, so it must outlive every report built
// on it.
std::unique_ptr<Commessa> grande;

// Every joint of the large job with exactly one VT and one PT control,
// recorded with inspector, date and result (in memory only).
void preparaControlli() {
    // Stays null when the set has no employees; the controls are then recorded without an
    // inspector.
    Dipendente* ispettore = nullptr;
    if (avviato->listaDipendenti != nullptr && avviato->listaDipendenti->getNumero() > 0)
        ispettore = avviato->listaDipendenti->getDipendente(0);
    const ListaMarche& marche = *grande->marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const ListaGiunti& giunti = *marche.elemento(static_cast<int>(i))->giunti;
        for (unsigned k = 0; k < giunti.dimensione(); ++k) {
            Giunto& g = *giunti.elemento(static_cast<int>(k));
            // Emptied first so that the count per joint is exact whatever the data set stored:
            // 3,000 joints give 6,000 controls, hence 6,000 rows in the register and in its
            // baseline.
            g.controlli.clear();
            for (int tipo : {0, 1}) {
                auto c = std::make_unique<Controllo>();
                c->tipoControllo = tipo;
                c->controllore = ispettore;
                c->dataControllo = stringaInData("12/03/2024");
                c->esito = "Positivo";
                c->note = "Nessuna indicazione";
                g.controlli.push_back(std::move(c));
            }
        }
    }
}

}  // namespace

namespace banco {

void preparaLogoEDatiCE(classTotale* t) {
    // The overwrite option matters because copy_file fails on an existing target, and a logo may
    // already be there from an earlier run on the same folder.
    fs::copy_file(fs::path(FERROLAN_SORGENTI_BANCO) / "logo_azienda.jpg", reportCommessa::percorsoLogoAzienda(),
                  fs::copy_options::overwrite_existing);
    // Values already in the set are kept. An empty one gets a recognisable text, for example
    // "Banco Certificazione", so that the CE documents have something to print in each of these
    // fields.
    for (const char* nome : {"Certificazione", "NomeEnteNotificato", "EnteNotificato", "Intestazione2"})
        if (reportCommessa::valoreImpostazione(nome).empty()) t->setImpostazione(nome, std::string("Banco ") + nome);
}

// Needs a started program, since both the settings and the data folder come from `t`. The settings
// are not put back afterwards.
void preparaFirma(classTotale* t) {
    t->setImpostazione("usaDataFirmaDC", "1");
    t->setImpostazione("misuraFirma", "40");
    t->setImpostazione("nomeLegaleRappresentante", "Mario Rossi");
    t->setImpostazione("ComuneAzienda", "Brescia");
    // The signature is the same 900 x 450 picture as the company logo. As leggi() recognises
    // images by pixel size, it would count both together in a signed document; the measures below
    // use it on unsigned ones.
    fs::copy_file(fs::path(FERROLAN_SORGENTI_BANCO) / "logo_azienda.jpg",
                  t->gestoreCartellaDati->percorsoCartella + "/firma.jpg", fs::copy_options::overwrite_existing);
}

}  // namespace banco

namespace {

// Starts the program without windows on the set, opens the large job with
// its controls, and puts the 100 KB logo and the CE data in place.
void apriCommessaGrande(const std::string& insieme) {
    // Later preparations reuse the open job, so starting the program and reading the job are paid
    // once. `insieme` is then ignored: the first folder stays in use for the whole process.
    if (avviato != nullptr && grande) return;
    // Set before the program object exists, so that a lookup of the XDG data directory during
    // start-up lands in the set's folder. The last argument replaces a value inherited from the
    // shell.
    setenv("XDG_DATA_HOME", insieme.c_str(), 1);
    avviato = new classTotale();  // never freed, as in the program
    // The global must point to the object before inizializza() runs, since program code may reach
    // it through `totale`.
    totale = avviato;
    if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    avviato->gestoreMessaggi->svuota();
    const ListaCommessa& lista = *avviato->listaCommessa;
    // Both loops also test `grande`, so the search ends at the first job with the wanted name and
    // no second one is loaded over it.
    for (int y = 0; y < lista.numeroAnni() && !grande; ++y)
        for (int k = 0; k < lista.numeroId(y) && !grande; ++k)
            if (lista.getNomeCommessa(y, k) == banco::nomeCommessaGrande)
                grande = avviato->listaCommessa->caricaCommessa(y, k);
    // A missing or smaller job stops the measure here, since its times could not be compared with
    // the limits set for 3,000 joints.
    if (!grande || grande->numeroGiunti() < 3000) throw std::runtime_error("the large job was not read");
    // Has to come before preparaRighe(), which builds the register rows from the controls recorded
    // here.
    preparaControlli();
    banco::preparaLogoEDatiCE(avviato);
}

// Builds a new report object for every run, so its construction is part of the measured time. The
// messages are emptied before the result is tested, so a failed document leaves none behind for
// the next run. A false result becomes an exception rather than a misleadingly short time.
void scrivi(const std::function<bool(reportCommessa&)>& genera) {
    reportCommessa r(grande.get());
    const bool scritto = genera(r);
    avviato->gestoreMessaggi->svuota();
    if (!scritto) throw std::runtime_error("the document was not written");
}

// ---- Baseline: libharu alone, the same texts line by line ----

// The rows' texts of a document, one vector of pieces per printed line.
using Righe = std::vector<std::vector<std::string>>;
// The tables are filled during preparation and read by the baselines, so the baseline time covers
// libharu's work and not the collecting of texts from the job.
Righe righePiano;
Righe righeRiassunto;
Righe righeRegistro;
Righe righeEtichette;
Righe righeDichiarazioni;

// Walks the job once and fills the five tables together. It runs again for every measure that
// prepares, so without the clearing the rows would double each time and the baselines would write
// more pages than the documents they are compared with.
void preparaRighe() {
    righePiano.clear();
    righeRiassunto.clear();
    righeRegistro.clear();
    righeEtichette.clear();
    righeDichiarazioni.clear();
    // Declared outside the loop over the marks, so the numbering runs on through the whole job
    // instead of restarting at each mark.
    int numero = 1;
    const ListaMarche& marche = *grande->marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& m = *marche.elemento(static_cast<int>(i));
        // The summary gets one row per mark, one per position and two per joint: 300 + 1,500 +
        // 6,000 = 7,800 rows, which at 45 per page make 174 pages.
        righeRiassunto.push_back({m.getNome(), grande->getId(), m.getId()});
        // A label: its seven top lines and some twelve of performances.
        for (int r = 0; r < 19; ++r)
            righeEtichette.push_back({m.getNome(), "M" + grande->getId() + "_" + m.getId()});
        // A declaration of performance: some forty lines and its table.
        for (int r = 0; r < 40; ++r)
            righeDichiarazioni.push_back({m.getNome(), "M" + grande->getId() + "_" + m.getId()});
        // The index starts from zero while the printed label starts from one, so the first
        // position is "p1".
        for (int p = 0; p < m.posizioni->dimensione(); ++p)
            righeRiassunto.push_back({"p" + interoInStringa(p + 1), m.posizioni->elemento(p)->getNome(),
                                      m.posizioni->elemento(p)->getNomeCompleto()});
        for (unsigned k = 0; k < m.giunti->dimensione(); ++k) {
            const Giunto& g = *m.giunti->elemento(static_cast<int>(k));
            // The WPS, its WPQR and the welder may all be missing. A joint without a WPS gives an
            // empty name here and "N.D." for the WPQR; the WPQR is reached after the WPS has been
            // tested, so a null one is not followed.
            const std::string wps = g.getWps() ? g.getWps()->getNome() : "";
            const std::string wpqr = g.getWps() && g.getWps()->getWpqr() ? g.getWps()->getWpqr()->getNome() : "N.D.";
            const std::string addetto = g.getAddetto() ? g.getAddetto()->getNomeVisualizzato() : "";
            // One row per joint with eight pieces: 3,000 rows, or 86 baseline pages at 35 rows
            // each.
            righePiano.push_back({interoInStringa(numero++), g.getNomeCompleto(), wps, wpqr, addetto,
                                  dataInStringa(g.getData()), g.getCodiceLotto(), g.getNotaEsecuzione()});
            righeRiassunto.push_back({"g" + interoInStringa(static_cast<int>(k) + 1), g.getNome()});
            // One row per control, not per joint, so the two controls recorded by
            // preparaControlli() make this table twice as long as the plan's.
            for (const auto& c : g.controlli)
                righeRegistro.push_back({interoInStringa(numero), g.getNomeCompleto(), wps,
                                         c->getNomeTipo(), addetto, dataInStringa(c->dataControllo),
                                         c->esito, c->note});
            // Second summary row of the same joint, after its name, so that the baseline has as
            // many text lines as pieces of information to place.
            righeRiassunto.push_back({dataInStringa(g.getData()), g.getLuogoSaldatura(), wps,
                                      g.getTestoClasseEsecuzione(), addetto});
        }
    }
}

// A page per `perPagina` lines, each with the logo and its lines' pieces
// side by side; written into memory.
void soloLibharu(const Righe& righe, float larghezza, float altezza, std::size_t perPagina,
                 const std::string& immagine = reportCommessa::percorsoLogoAzienda()) {
    // No error handler is given, so libharu reports failures through return values. The null test
    // here and the status of the save are what turn them into exceptions.
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    if (doc == nullptr) throw std::runtime_error("libharu");
    HPDF_Font font = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
    // Loaded once per document and drawn through the same handle on every page, so the picture is
    // embedded once, as the documents under test are expected to do. If it cannot be loaded, the
    // pages are written without it.
    HPDF_Image logo = HPDF_LoadJpegImageFromFile(doc, immagine.c_str());
    HPDF_Page pagina = nullptr;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        // True for row 0 as well, which opens the first page; `pagina` is still null then, so
        // there is no text block to close. With no rows no page is added.
        if (i % perPagina == 0) {
            if (pagina != nullptr) HPDF_Page_EndText(pagina);
            pagina = HPDF_AddPage(doc);
            HPDF_Page_SetWidth(pagina, larghezza);
            HPDF_Page_SetHeight(pagina, altezza);
            // Must stay before HPDF_Page_BeginText, because libharu refuses to draw an image
            // inside a text block. The origin is the bottom left corner, so the picture covers the
            // band from 90 to 30 points below the top edge.
            if (logo != nullptr) HPDF_Page_DrawImage(pagina, logo, 35, altezza - 90, 120, 60);
            HPDF_Page_BeginText(pagina);
            HPDF_Page_SetFontAndSize(pagina, font, 10);
        }
        // The first row lies 150 points below the top, clear of the picture, and the next ones 14
        // points apart. On a page 841.89 high, row 0 is at 691.89 and row 34, the last of 35, at
        // 215.89.
        const float y = altezza - 150 - 14 * static_cast<float>(i % perPagina);
        float x = 37;
        for (const std::string& pezzo : righe[i]) {
            HPDF_Page_TextOut(pagina, x, y, pezzo.c_str());
            // Fixed columns, whatever the width of the text: eight pieces start at 37, 167 and so
            // on up to 947, within the 1,190 points of an A3 page.
            x += 130;
        }
    }
    // Closes the text block of the last page, which the loop leaves open; the pointer is null when
    // there were no rows.
    if (pagina != nullptr) HPDF_Page_EndText(pagina);
    // Saving to libharu's memory stream keeps the disk out of the baseline. The result is kept in
    // a variable so that the document is freed before the exception is thrown.
    const bool salvato = HPDF_SaveToStream(doc) == HPDF_OK;
    HPDF_Free(doc);
    if (!salvato) throw std::runtime_error("libharu save");
}

// ---- Reading a written file back ----

std::string esegui(const std::vector<std::string>& argomenti) {
    // Runs a program found through PATH, without a shell, so paths with spaces need no quoting.
    // Its standard output comes back through this pipe, while its error output goes where the
    // bench's own goes.
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(argomenti[0] + " did not start");
    if (pid == 0) {
        // In the child, standard output becomes the write end of the pipe; the two original
        // descriptors are then no longer needed.
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        std::vector<char*> argv;
        // execvp wants non-const pointers and a null one at the end. The pointers refer to the
        // strings in `argomenti`, which stay alive until the program image is replaced.
        for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached when execvp fails, for example because the tool is not installed. _exit leaves
        // without running the exit handlers or flushing the buffers copied from the parent; the
        // parent sees 127, the shell's code for a command not found, and throws.
        _exit(127);
    }
    // The parent must close its own write end, or read() would never see the end of the output and
    // the loop would wait forever.
    close(tubo[1]);
    std::string uscita;
    std::array<char, 4096> blocco;
    ssize_t letti;
    // The output is drained before waitpid(): a child with more to write than the pipe holds would
    // block, and waiting for it first would block both.
    while ((letti = read(tubo[0], blocco.data(), blocco.size())) > 0)
        uscita.append(blocco.data(), static_cast<std::size_t>(letti));
    close(tubo[0]);
    int stato = 0;
    waitpid(pid, &stato, 0);
    // A tool ended by a signal counts as failed too, so partial output is not taken for a reading.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) throw std::runtime_error(argomenti[0] + " failed");
    return uscita;
}

// The company logo's size in pixels, which tells it from the program logo.
const int larghezzaLogo = 900, altezzaLogo = 450;

// What leggi() finds in one PDF. Comparing `disegni` with the size of `oggetti` tells an image
// reused from one stored again: 86 draws from one object mean a single copy, 86 objects a copy per
// page.
struct Lettura {
    std::uintmax_t byte = 0;
    int pagine = 0;
    int disegni = 0;        // the company logo drawn, over all pages
    std::set<int> oggetti;  // the PDF objects holding it
};

// pdfimages -list: page num type width height color comp bpc enc interp object ...
Lettura leggi(const std::string& percorso, int larghezzaImmagine = larghezzaLogo,
              int altezzaImmagine = altezzaLogo) {
    // Combines three sources: the file system for the size, pdfimages for the pictures and pdfinfo
    // for the page count. Both tools must be installed, otherwise esegui() throws.
    Lettura l;
    l.byte = fs::file_size(percorso);
    std::istringstream righe(esegui({"pdfimages", "-list", percorso}));
    bool dati = false;
    for (std::string riga; std::getline(righe, riga);) {
        // The dashed line closes the table's heading; the lines up to and including it are
        // skipped, so column titles are not parsed as data.
        if (riga.rfind("----", 0) == 0) {
            dati = true;
            continue;
        }
        if (!dati) continue;
        std::istringstream campi(riga);
        std::string pagina, numero, tipo, colore, componenti, bit, codifica, interpolata;
        int larghezza = 0, altezza = 0, oggetto = 0;
        // The columns are separated by blanks and read in order up to the object number; the rest
        // of the row is left unread. The numbers start from zero, so a row cut short before the
        // sizes fails the comparison below and is skipped.
        campi >> pagina >> numero >> tipo >> larghezza >> altezza >> colore >> componenti >> bit >>
            codifica >> interpolata >> oggetto;
        // Pictures are told apart by pixel size alone, so another image with exactly these
        // dimensions would be counted as well.
        if (larghezza != larghezzaImmagine || altezza != altezzaImmagine) continue;
        ++l.disegni;
        // A set, so an object listed on many pages is counted once.
        l.oggetti.insert(oggetto);
    }
    std::istringstream info(esegui({"pdfinfo", percorso}));
    for (std::string riga; std::getline(info, riga);)
        if (riga.rfind("Pages:", 0) == 0) l.pagine = std::atoi(riga.c_str() + 6);
    // "Pages:" is six characters long and atoi skips the blanks after it. Without such a line
    // `pagine` stays 0.
    return l;
}

// 4,194,304 bytes, in the same unit as Lettura::byte.
const std::uintmax_t byteMassimi = 4u * 1024u * 1024u;

}  // namespace

// Timed measures pair a document with a libharu baseline, while the two with a `figura` inspect
// the written files instead. Apart from the declarations, which also need the signature, the later
// measures borrow the preparation of `piano`, so a change there reaches them too.
BANCO_REGISTRA(report) {
    using namespace banco;

    // The counts of marks, positions and joints are fixed text and must be changed by hand if the
    // data set changes. The logo size is read from its copy, which exists once the preparation has
    // run; the division drops the fraction of a KB.
    const auto dimensione = [](const Ambiente&, const std::string&) {
        return "large job: 300 marks, 1500 positions, 3000 joints, logo " +
               std::to_string(fs::file_size(reportCommessa::percorsoLogoAzienda()) / 1024) + " KB";
    };

    Misura piano;
    piano.nome = "reports: filled welding plan of the large job (creaPianoSaldatura)";
    piano.insieme = insiemeStandard;
    piano.prepara = [](const Ambiente&, const std::string& cartella) {
        // The job must be open before its rows can be collected; on later calls this returns at
        // once and the rows are rebuilt.
        apriCommessaGrande(cartella);
        preparaRighe();
    };
    piano.dimensione = dimensione;
    piano.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaPianoSaldatura(false); });
    };
    piano.descrizioneRiferimento = "libharu alone, the same row texts on A3 pages with the logo";
    piano.riferimento = [](const Ambiente&, const std::string&) {
        // A3 landscape in points.
        soloLibharu(righePiano, 1190.552f, 841.89f, 35);
    };
    piano.millisecondiMassimi = 1000;
    aggiungi(piano);

    Misura riassunto;
    riassunto.nome = "reports: job summary of the large job (creaRiassunto)";
    riassunto.insieme = insiemeStandard;
    riassunto.prepara = piano.prepara;
    riassunto.dimensione = dimensione;
    riassunto.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaRiassunto(); });
    };
    riassunto.descrizioneRiferimento = "libharu alone, the same texts on A4 pages with the logo";
    riassunto.riferimento = [](const Ambiente&, const std::string&) {
        // A4 portrait in points, with 45 rows per page.
        soloLibharu(righeRiassunto, 595.276f, 841.89f, 45);
    };
    riassunto.millisecondiMassimi = 1000;
    aggiungi(riassunto);

    Misura file;
    file.nome = "reports: size of the welding plan and the summary, logo objects";
    file.insieme = insiemeStandard;
    file.prepara = piano.prepara;
    file.dimensione = dimensione;
    file.figura = [](const Ambiente&, const std::string&, bool& raggiunto) {
        reportCommessa r(grande.get());
        // Both documents are written through the same report object, which is asked for their
        // paths below. The second is not attempted if the first fails.
        if (!r.creaPianoSaldatura(false) || !r.creaRiassunto())
            throw std::runtime_error("a document was not written");
        avviato->gestoreMessaggi->svuota();
        // Starts true and is narrowed by each document, so one that misses the target decides the
        // result while the loop still reports the figures of both.
        raggiunto = true;
        std::string testo;
        for (const char* tipo : {"pianoSald", "riass"}) {
            const Lettura l = leggi(r.percorsoReport(tipo));
            // At least one draw per page is required, not exactly one, so a page may show the logo
            // more than once; the single object is what proves that the picture is shared.
            raggiunto = raggiunto && l.byte < byteMassimi && l.oggetti.size() == 1 &&
                        l.disegni >= l.pagine;
            char riga[160];
            // The separator is added when some text is already there, so it comes between the two
            // parts and not before the first.
            std::snprintf(riga, sizeof riga, "%s%s %.2f MB, %d pages, logo drawn %d times from %zu object(s)",
                          testo.empty() ? "" : "; ", tipo, static_cast<double>(l.byte) / (1024.0 * 1024.0),
                          l.pagine, l.disegni, l.oggetti.size());
            testo += riga;
        }
        return testo;
    };
    file.obiettivo = "each < 4 MB, one logo object for all pages";
    aggiungi(file);

    Misura registro;
    registro.nome = "reports: filled factory production control register of the large job "
                    "(creaPianoControlliFabbricazione)";
    registro.insieme = insiemeStandard;
    registro.prepara = piano.prepara;
    // Holds its own copy of the shared lambda, so it does not depend on the local variable after
    // this block ends.
    registro.dimensione = [dimensione](const Ambiente& a, const std::string& c) {
        return dimensione(a, c) + ", one VT and one PT control per joint";
    };
    registro.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); });
    };
    registro.descrizioneRiferimento = "libharu alone, the same row texts on A3 pages with the logo";
    registro.riferimento = [](const Ambiente&, const std::string&) {
        // 6,000 rows, two per joint, at 35 per page: 172 pages, twice those of the welding plan.
        soloLibharu(righeRegistro, 1190.552f, 841.89f, 35);
    };
    registro.millisecondiMassimi = 1500;
    aggiungi(registro);

    Misura etichette;
    etichette.nome = "reports: CE labels of the large job (creaMarcaturaCE)";
    etichette.insieme = insiemeStandard;
    etichette.prepara = piano.prepara;
    etichette.dimensione = dimensione;
    etichette.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaMarcaturaCE(); });
    };
    etichette.descrizioneRiferimento = "libharu alone, the labels' texts on A4 pages with the CE mark";
    etichette.riferimento = [](const Ambiente&, const std::string&) {
        // 76 rows are four labels of 19, so 300 labels fill 75 pages. The baseline draws the CE
        // mark once per page, hence 75 times, while the measured document is expected to draw it
        // once per label.
        soloLibharu(righeEtichette, 595.276f, 841.89f, 76, reportCommessa::percorsoMarchioCE());
    };
    etichette.millisecondiMassimi = 1000;
    aggiungi(etichette);

    Misura conformita;
    conformita.nome = "reports: declaration of conformity of the large job (creaDichiarazioneConformita)";
    conformita.insieme = insiemeStandard;
    conformita.prepara = [](const Ambiente&, const std::string& cartella) {
        apriCommessaGrande(cartella);
        preparaRighe();
        // Comes after the opening, because it needs the started program to store the settings and
        // to find the data folder.
        banco::preparaFirma(avviato);
    };
    conformita.dimensione = [dimensione](const Ambiente& a, const std::string& c) {
        return dimensione(a, c) + ", signed with a 2:1 image";
    };
    conformita.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaDichiarazioneConformita(); });
    };
    conformita.descrizioneRiferimento = "libharu alone, the declarations' texts on A4 pages with the signature";
    conformita.riferimento = [](const Ambiente&, const std::string&) {
        // 40 rows are one whole declaration, so the baseline has one page per mark, 300 in all.
        // The path is built when the baseline runs, by which time the preparation has put the
        // signature there.
        soloLibharu(righeDichiarazioni, 595.276f, 841.89f, 40,
                    avviato->gestoreCartellaDati->percorsoCartella + "/firma.jpg");
    };
    conformita.millisecondiMassimi = 1000;
    aggiungi(conformita);

    // Copied once `conformita` is complete, so it takes over the preparation with the signature,
    // the size text, the baseline and the time limit; the name and the document written are what
    // differ.
    Misura prestazione = conformita;
    prestazione.nome = "reports: declaration of performance of the large job (creaDichiarazionePrestazione)";
    prestazione.prova = [](const Ambiente&, const std::string&) {
        scrivi([](reportCommessa& r) { return r.creaDichiarazionePrestazione(); });
    };
    aggiungi(prestazione);

    Misura fileEN1090;
    fileEN1090.nome = "reports: size of the control register and the CE labels, image objects";
    fileEN1090.insieme = insiemeStandard;
    fileEN1090.prepara = piano.prepara;
    fileEN1090.dimensione = dimensione;
    fileEN1090.figura = [](const Ambiente&, const std::string&, bool& raggiunto) {
        reportCommessa r(grande.get());
        if (!r.creaPianoControlliFabbricazione(false) || !r.creaMarcaturaCE())
            throw std::runtime_error("a document was not written");
        avviato->gestoreMessaggi->svuota();
        // Twice the limit used for the plan and the summary.
        const std::uintmax_t massimi = 8u * 1024u * 1024u;
        const Lettura registro = leggi(r.percorsoReport("pianoContrFabbr"));
        // The CE mark of img/ce.jpg is 300 x 220 pixels.
        const Lettura ce = leggi(r.percorsoReport("marcCE"), 300, 220);
        // The mark must be drawn exactly once per mark of the job, 300 times here, from a single
        // object. The register is judged by its size alone; its logo counts are not part of the
        // target.
        raggiunto = registro.byte < massimi && ce.byte < massimi && ce.oggetti.size() == 1 &&
                    ce.disegni == static_cast<int>(grande->marche->dimensione());
        char testo[240];
        std::snprintf(testo, sizeof testo,
                      "register %.2f MB, %d pages; CE labels %.2f MB, %d pages, CE mark drawn %d times "
                      "from %zu object(s)",
                      static_cast<double>(registro.byte) / (1024.0 * 1024.0), registro.pagine,
                      static_cast<double>(ce.byte) / (1024.0 * 1024.0), ce.pagine, ce.disegni,
                      ce.oggetti.size());
        return std::string(testo);
    };
    fileEN1090.obiettivo = "each < 8 MB, the CE mark stored once";
    aggiungi(fileEN1090);
}
