// The documents of a job: the frame every one is written in (folder, file
// names, header, footer, refusals and failures), the job summary, the
// requirements review, the welding plan and the material pre-processing
// form, each read back from the written PDF.

#include "reports/reportCommessa.h"

#include "jobs/ConCommessa.h"
#include "support/LetturaPdf.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "jobs/CommessaRiesame.h"
#include "platform/os/Sistema.h"
#include "reports/documentoPdf.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// A check box as the page writer draws it: a square of the font size, with
// its two diagonals when crossed.
struct Casella {
    // Coordinates and side are in PDF points with y growing upwards, so of two boxes the one with
    // the larger y stands higher on the page. The review test relies on this to check the order of
    // the answers.
    double x = 0, y = 0, lato = 0;
    bool crociata = false;
};

// Every square of that side in the (uncompressed) content of a PDF, in the
// order drawn.
std::vector<Casella> casellePdf(const std::string& percorso, double lato) {
    // The search runs over the raw bytes of the file, so it depends on the page content being
    // written without compression. With compressed content no operator would match and the result
    // would be an empty list.
    const std::string pdf = prova::leggiFile(percorso);
    // The first four groups are x, y, width and height of a rectangle operator. The fifth takes
    // the whole line after it, which is the only place where a crossed box differs from an empty
    // one.
    static const std::regex quadrato(R"(([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+) re\n([^\n]*)\n)");
    std::vector<Casella> caselle;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), quadrato); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const double w = std::atof(m[3].str().c_str()), h = std::atof(m[4].str().c_str());
        // The exact comparison of doubles works because callers ask for whole sides, 8 or 12,
        // which atof reads without rounding. Rectangles of another size are passed over.
        if (w != lato || h != lato) continue;
        Casella c;
        c.x = std::atof(m[1].str().c_str());
        c.y = std::atof(m[2].str().c_str());
        c.lato = w;
        // A crossed box goes on with the move-to of its first diagonal, so the next line ends in "
        // m". The length test comes first because size() - 2 on a shorter line would wrap round
        // and make compare throw.
        c.crociata = m[5].str().size() > 2 && m[5].str().compare(m[5].str().size() - 2, 2, " m") == 0;
        caselle.push_back(c);
    }
    return caselle;
}

std::size_t conta(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping occurrences count too: "aa"
    // is found twice in "aaa". Callers pass non-empty parts; an empty one would match at each
    // position, the end included.
    for (std::size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
    return n;
}

// Whitespace runs as one blank: a paragraph as pdftotext gives it back,
// wherever its lines were broken.
std::string normalizzato(const std::string& testo) {
    std::string esito;
    for (char c : testo) {
        // The texts hold bytes above 0x7F, such as "\xE0", which are negative where char is
        // signed. isspace is undefined for negative values other than EOF, hence the cast.
        const bool spazio = std::isspace(static_cast<unsigned char>(c)) != 0;
        // A blank is dropped at the start of the text or after another blank, so "  a \n b "
        // becomes "a b ". One trailing blank survives, which is why expected texts are normalized
        // in the same way before they are compared.
        if (spazio && (esito.empty() || esito.back() == ' ')) continue;
        esito += spazio ? ' ' : c;
    }
    return esito;
}

// A vertical rule at x (to 0.01) whose two ends lie below y = 700: a table
// border, not the page header's.
bool regolaVerticaleSotto700(const std::string& percorso, double x) {
    const std::string pdf = prova::leggiFile(percorso);
    // Matches a move-to followed directly by a line-to, that is a path's first straight segment.
    // As with the boxes, the content must be uncompressed.
    static const std::regex segmento(R"(([-0-9.]+) ([-0-9.]+) m\n([-0-9.]+) ([-0-9.]+) l\n)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), segmento); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const double x1 = std::atof(m[1].str().c_str()), y1 = std::atof(m[2].str().c_str());
        const double x2 = std::atof(m[3].str().c_str()), y2 = std::atof(m[4].str().c_str());
        // Both ends must have the wanted x, which makes the segment vertical, and both must lie
        // under 700. A rule that starts in the header and runs down past 700 therefore does not
        // count.
        if (std::abs(x1 - x) < 0.01 && std::abs(x2 - x) < 0.01 && y1 < 700 && y2 < 700) return true;
    }
    return false;
}

// A text as it stands in a page's content: the bytes the PDF string syntax
// reserves, and those outside printable ASCII, as three-digit octal escapes.
std::string grezzo(const std::string& testo) {
    static const std::string riservati = "\\%#/()<>[]{}";
    std::string esito;
    for (char c : testo) {
        const unsigned char b = static_cast<unsigned char>(c);
        // The comparison is made on the unsigned byte, otherwise "\xE0" would be negative and fall
        // under the control characters. For example "05/03/2013" becomes "05\05703\0572013", since
        // the slash is octal 057.
        if (b < 0x20 || b > 0x7E || riservati.find(c) != std::string::npos) {
            // Exactly enough for a backslash, three octal digits and the terminator: the largest
            // byte, 255, gives "\377".
            char ottale[5];
            std::snprintf(ottale, sizeof ottale, "\\%03o", b);
            esito += ottale;
        } else {
            esito += c;
        }
    }
    return esito;
}
// Whether the content holds the text drawn as one piece.
bool disegnato(const std::string& pdf, const std::string& testo) {
    // The parentheses and the Tj operator pin the match to a complete string, so "P1" is not found
    // inside "P12". Text that was broken over two lines is two strings and must be looked up piece
    // by piece.
    return pdf.find("(" + grezzo(testo) + ") Tj") != std::string::npos;
}

bool soloCifre(const std::string& testo) {
    // An empty word is refused explicitly, because all_of is true on an empty range. The callers
    // can then hand the word to atoi knowing that it holds digits and nothing else.
    return !testo.empty() && std::all_of(testo.begin(), testo.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
}

// Gives each test a job named "Capannone" and a company name in the settings. The tests generate a
// document, then read the written file back in up to three ways: raw bytes for exact cells and
// boxes, extracted text for sentences, and word positions for the layout.
class ReportCommessaTest : public prova::ConCommessa {
protected:
    void SetUp() override {
        // The base SetUp runs first because the next lines already use the job and the core
        // object.
        ConCommessa::SetUp();
        commessa->setNome("Capannone");
        core.setImpostazione("Intestazione2", "Carpenteria Rossi");
    }

    // The expected folder is built here from the folder manager and the job's Id, apart from the
    // report's own cartella member, so that the tests can compare the two.
    std::string cartella() const { return cartellaReport->percorsoCartella + "/" + commessa->getId(); }
    std::string percorso(const std::string& nome) const { return cartella() + "/" + nome; }
    // The file, checked by qpdf.
    std::string valido(const std::string& nome) const {
        // The path comes back even when validation fails: the expectation records the failure with
        // the validator's report and the test goes on. An ASSERT could not be used in a function
        // that returns a value.
        const std::string p = percorso(nome);
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(p, &rapporto)) << rapporto;
        return p;
    }
    // Removes the setting altogether, which the tests keep apart from a setting with an empty
    // value. Each entry of that name goes, and a name that is not there changes nothing.
    void togliImpostazione(const std::string& nome) {
        auto& v = core.impostazioni;
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const Impostazione& i) { return i.nome == nome; }),
                v.end());
    }
    std::vector<std::string> titoliMessaggi() const {
        std::vector<std::string> titoli;
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i) titoli.push_back(messaggi.getTitolo(i));
        return titoli;
    }
    // Everything under the report folder manager's folder.
    std::vector<std::string> contenutoReport() const {
        std::vector<std::string> voci;
        for (const auto& v : std::filesystem::recursive_directory_iterator(cartellaReport->percorsoCartella))
            voci.push_back(v.path().string());
        // The directory iterator gives no guaranteed order, so the paths are sorted to let two
        // snapshots be compared as vectors.
        std::sort(voci.begin(), voci.end());
        return voci;
    }

    // A mark with that Id, its positions and joints numbered from 1.
    Marca* marca(const std::string& id, const std::string& nome, int posizioni, int giunti) {
        Marca* m = nuovaMarca(nome);
        // The Id is set by hand because it appears in printed codes: mark "7" of job 2014_3 prints
        // as M2014_3_7, whatever its place in the list.
        m->setId(id);
        for (int p = 1; p <= posizioni; ++p) nuovaPosizione(m, "P" + std::to_string(p));
        for (int g = 1; g <= giunti; ++g) {
            Giunto* giunto = nuovoGiunto(m, "G" + std::to_string(g));
            // Joints start without a WPS, and a test that needs one assigns it. The welding plan
            // prints much less for a joint without a WPS, so this starting point matters there.
            giunto->wpsUsata = nullptr;
        }
        return m;
    }
    Dipendente* saldatore(const std::string& cognome, const std::string& nome) {
        Dipendente* d = nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }
};

// ---- The frame ----

TEST_F(ReportCommessaTest, NomiDeiFilePerTipo) {
    const reportCommessa r(commessa.get());
    EXPECT_EQ(r.cartella, cartellaReport->percorsoCartella + "/2014_3");
    const std::pair<const char*, const char*> casi[] = {
        {"riass", "report_Riass.pdf"},
        {"riesame", "report_Riesame.pdf"},
        {"nonConf", "report_NC.pdf"},
        {"NonConf", "report_NonConf.pdf"},  // kinds are case-sensitive
        {"dichConf", "report_DichConf.pdf"},
        {"dichPrest", "report_DichPrest.pdf"},
        {"pianoContrFabbr", "report_PCF.pdf"},
        {"pianoContrFabbrBlanc", "report_pianoContrFabbrBlanc.pdf"},
        {"pianoSald", "report_PSald.pdf"},
        {"pianoSaldBlanc", "report_PSaldBlanc.pdf"},
        {"prelavBlanc", "report_PrelavBlanc.pdf"},
        {"prelav", "report_prelav.pdf"},
        {"marcCE", "report_marcCE.pdf"},
        {"", "report_.pdf"},
    };
    // Some kinds have a file name of their own, as "riass" gives report_Riass.pdf. The others are
    // put between "report_" and ".pdf" unchanged, which is why "NonConf" differs from "nonConf"
    // and the empty kind gives "report_.pdf".
    for (const auto& c : casi) EXPECT_EQ(r.percorsoReport(c.first), percorso(c.second)) << c.first;
}

TEST_F(ReportCommessaTest, LaCartellaMancanteVieneCreataUnLivelloERegistrata) {
    // The job's folder must be missing at the start, otherwise finding it later would prove
    // nothing.
    ASSERT_FALSE(os::eCartella(cartella()));
    const reportCommessa r(commessa.get());
    EXPECT_TRUE(os::eCartella(cartellaReport->percorsoCartella));
    // The returned path is not needed: the call is made for its effect, since the job's folder has
    // to exist after it and the log has to name its creation.
    r.percorsoReport("riass");
    EXPECT_TRUE(os::eCartella(cartella()));
    EXPECT_NE(prova::leggiFile(file.percorsoLog).find("creaCartella(" + cartella() + ")"),
              std::string::npos);
}

TEST_F(ReportCommessaTest, UnaCommessaMaiSalvataOSenzaUnNomeDiCartellaVieneRifiutata) {
    struct Caso {
        std::string id;
        const char* chiave;
    };
    // Joined to the report folder, this Id would resolve to that folder's parent. It begins like a
    // valid Id, so looking at the start alone would not be enough to refuse it.
    std::vector<Caso> casi = {{"2014_3/../..", "ID_COMMESSA_NON_VALIDO_PER_REPORT"}};
    // No Id at all is a job never saved.
    for (const prova::NomeNonValido& n : prova::nomiNonValidi())
        casi.push_back({n.testo, n.testo.empty() ? "NON_POSSO_STAMPARE_COMMESSA_MAI_SALVATA"
                                                 : "ID_COMMESSA_NON_VALIDO_PER_REPORT"});
    // Both snapshots are taken before the first refusal. The first is compared again after each Id
    // and the second at the end, to show that a refused job creates nothing inside the report
    // folder or elsewhere in the temporary one.
    const std::vector<std::string> prima = contenutoReport();
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.c_str());
        commessa->setId(c.id);
        marca("1", "Trave", 1, 1);
        // The report is built after the Id is set, one for each case, because its folder depends
        // on the Id. A refused Id leaves both the folder and the paths empty.
        reportCommessa r(commessa.get());
        EXPECT_EQ(r.cartella, "");
        EXPECT_EQ(r.percorsoReport("riass"), "");
        const std::function<bool()> generatori[] = {
            [&] { return r.creaRiassunto(); },
            [&] { return r.creaRiesame(); },
            [&] { return r.creaPianoSaldatura(true); },
            [&] { return r.creaPianoSaldatura(false); },
            [&] { return r.creaPrelavorazioni(true); },
            [&] { return r.creaPrelavorazioni(false); },
        };
        for (const auto& genera : generatori) {
            // Emptying the messages before each generator ties the single message expected below
            // to that call and not to an earlier one.
            messaggi.svuota();
            EXPECT_FALSE(genera());
            ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
            // The expected text is the translated reason, followed by a line break and the Id when
            // there is one. A job never saved has no Id to show, so its message is the reason
            // alone.
            std::string atteso = traduci(c.chiave);
            if (!c.id.empty()) atteso += "\n" + c.id;
            EXPECT_EQ(messaggi.getTesto(0), atteso);
            // A job never saved is asked to be saved first: a warning, no error.
            const bool maiSalvata = c.id.empty();
            EXPECT_EQ(messaggi.getTitolo(0), traduci(maiSalvata ? "Attenzione" : "Errore"));
            EXPECT_EQ(messaggi.getTipo(0), maiSalvata ? gestoreMessaggi::AVVISO : gestoreMessaggi::ERRORE);
        }
        EXPECT_EQ(contenutoReport(), prima);
    }
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(ReportCommessaTest, RigheDIntestazioneEPiePagina) {
    // The order of the two passes matters: the second removes the company setting, and nothing
    // puts it back.
    for (const bool conAzienda : {true, false}) {
        SCOPED_TRACE(conAzienda);
        if (!conAzienda) togliImpostazione("Intestazione2");
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaRiassunto());
        ASSERT_TRUE(r.creaPianoSaldatura(false));
        // A missing company name is no error for these two documents, they just leave its line
        // empty. The CE documents are stricter and refuse to print without the same setting.
        EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
        for (const char* nome : {"report_Riass.pdf", "report_PSald.pdf"}) {
            SCOPED_TRACE(nome);
            const auto parole = prova::parolePdf(valido(nome));
            const bool a3 = std::string(nome) == "report_PSald.pdf";
            // A4 upright and A3 on its side have the same height, 841.89 points, so only the left
            // margin tells them apart here: 35 points for the A3 form and 40 for the A4 page.
            const double H = a3 ? 841.89 : 841.89, L = a3 ? 35 : 40;
            // Line 1 the title; line 2 the company name or nothing; line 3 the job.
            const prova::ParolaPdf titolo = prova::trovaParola(parole, a3 ? "Piano" : "Riassunto");
            ASSERT_EQ(titolo.pagina, 1);
            EXPECT_NEAR(titolo.xMin, L + 10, 0.5);  // no logo in this data folder
            const prova::ParolaPdf nr = prova::trovaParola(parole, "nr.");
            EXPECT_EQ(prova::trovaParola(parole, "Commessa").basso(), nr.basso());
            EXPECT_EQ(prova::trovaParola(parole, "Capannone").basso(), nr.basso());
            EXPECT_LT(nr.basso(), titolo.basso());
            // The job line has to stay inside the header band: above 841.89 - 95 = 746.89 on the
            // form and above 841.89 - 75 = 766.89 on the A4 page.
            EXPECT_GT(nr.basso(), H - (a3 ? 95 : 75));
            // A default word has page 0, which stands for "not found". The limit of 100 points is
            // needed because the footer, under 50, repeats the company name.
            prova::ParolaPdf rossi;  // in the header, not the footer
            for (const prova::ParolaPdf& w : parole)
                if (w.testo == "Rossi" && w.basso() > 100) rossi = w;
            if (conAzienda) {
                EXPECT_LT(rossi.basso(), titolo.basso());
                EXPECT_GT(rossi.basso(), nr.basso());
            }
            // The footer under the bottom rule: "CF_INT", a blank, the company.
            const prova::ParolaPdf interno = prova::trovaParola(parole, "interno");
            EXPECT_LT(interno.alto(), 50);
            // Rebuilds the footer from the words of page 1 whose top is under 50 points, joined by
            // single blanks. Comparing the whole line also shows that nothing follows the fixed
            // text when the company is missing.
            std::string piede;
            for (const prova::ParolaPdf& p : parole)
                if (p.pagina == 1 && p.alto() < 50) piede += (piede.empty() ? "" : " ") + p.testo;
            EXPECT_EQ(piede, traduci("CF_INT") + (conAzienda ? " Carpenteria Rossi" : ""));
            if (!conAzienda) {
                EXPECT_EQ(rossi.pagina, 0);
            }
            // The form code only in the landscape form header.
            EXPECT_EQ(prova::trovaParola(parole, a3 ? "MOD_PS_COM" : "MOD_RIA_COM").pagina, a3 ? 1 : 0);
            EXPECT_EQ(prova::trovaParola(parole, "1.1").pagina, a3 ? 1 : 0);
            EXPECT_EQ(prova::trovaParola(parole, "05/09/2011").pagina, a3 ? 1 : 0);
        }
    }
}

TEST_F(ReportCommessaTest, PagineA4VerticaliEA3Orizzontali) {
    reportCommessa r(commessa.get());
    struct Caso {
        std::function<bool()> genera;
        const char* nome;
        double larghezza, altezza;
    };
    const Caso casi[] = {
        {[&] { return r.creaRiassunto(); }, "report_Riass.pdf", 595.276, 841.89},
        {[&] { return r.creaRiesame(); }, "report_Riesame.pdf", 595.276, 841.89},
        {[&] { return r.creaPianoSaldatura(true); }, "report_PSaldBlanc.pdf", 1190.552, 841.89},
        {[&] { return r.creaPianoSaldatura(false); }, "report_PSald.pdf", 1190.552, 841.89},
        {[&] { return r.creaPrelavorazioni(true); }, "report_PrelavBlanc.pdf", 1190.552, 841.89},
        {[&] { return r.creaPrelavorazioni(false); }, "report_prelav.pdf", 1190.552, 841.89},
    };
    // With a job that has no marks each document still comes out as exactly one page, so an empty
    // job is valid input and not a reason to refuse.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.genera());
        const auto pagine = prova::paginePdf(valido(c.nome));
        ASSERT_EQ(pagine.size(), 1u);
        EXPECT_NEAR(pagine[0].larghezza, c.larghezza, 0.01);
        EXPECT_NEAR(pagine[0].altezza, c.altezza, 0.01);
    }
    const std::string codici[][2] = {{"report_PSaldBlanc.pdf", "MOD_PS_COM_BLANC"},
                                     {"report_PSald.pdf", "MOD_PS_COM"},
                                     {"report_PrelavBlanc.pdf", "MOD_PREL_COM_BLANC"},
                                     {"report_prelav.pdf", "MOD_PREL_COM"}};
    for (const auto& c : codici)
        EXPECT_EQ(prova::trovaParola(prova::parolePdf(percorso(c[0])), c[1]).pagina, 1) << c[0];
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// Makes the job's folder read-only between two generations of the same document. The second must
// fail with one error that names the file and the reason, and the first file must stay byte for
// byte as it was.
TEST_F(ReportCommessaTest, UnSalvataggioFallitoDiceFileEMotivoETieneIlFilePrecedente) {
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaRiassunto());
    const std::string vecchio = prova::leggiFile(percorso("report_Riass.pdf"));
    // The client is changed so that a second successful write would give different bytes. Without
    // this the final comparison would hold even if the file had been replaced.
    commessa->setCommittente("Nuovo cliente");
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // although the existing document itself may still be writable.
    ASSERT_EQ(chmod(cartella().c_str(), 0555), 0);
    {
        // Permission bits do not stop a superuser, so the attempt is made inside this scope. Where
        // the privileges cannot be dropped the test is skipped, after the folder's mode has been
        // restored.
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) {
            chmod(cartella().c_str(), 0755);
            GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
        }
        // An expectation and not an ASSERT, which would leave the test at once and skip the chmod
        // below, with the folder still read-only.
        EXPECT_FALSE(r.creaRiassunto());
    }
    chmod(cartella().c_str(), 0755);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("DE_IMP_PDF_FILE") + "\n" + percorso("report_Riass.pdf") + ": " + traduci("MOTIVO_PERMESSO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    EXPECT_EQ(prova::leggiFile(percorso("report_Riass.pdf")), vecchio);
}

// Calls the common generator directly with a body that throws. The exception must not reach the
// caller: it becomes a false result and one error message, and no file is left under the name
// built from the kind "prova".
TEST_F(ReportCommessaTest, UnErroreNelCorpoNonScriveNulla) {
    reportCommessa r(commessa.get());
    EXPECT_FALSE(r.genera(reportCommessa::corniceA4("prova", "Comm_Riass", {}),
                          [](documentoPdf&) { throw erroreDocumentoPdf(); }));
    EXPECT_EQ(titoliMessaggi(), std::vector<std::string>{traduci("Errore")});
    EXPECT_FALSE(prova::esiste(percorso("report_prova.pdf")));
}

TEST_F(ReportCommessaTest, IDatiCEMancantiOVuotiFermanoIDocumentiCE) {
    const char* const nomi[] = {"Certificazione", "NomeEnteNotificato", "EnteNotificato",
                                "Intestazione2"};
    reportCommessa::Cornice cornice = reportCommessa::corniceA4("dichConf", "DICH_CONF", {});
    // The check on the CE data is off unless the frame asks for it. Setting the flag on a
    // hand-made frame tests the check without needing a complete CE document.
    cornice.controlloDatiCE = true;
    for (const char* manca : nomi) {
        for (const bool vuota : {true, false}) {
            SCOPED_TRACE(std::string(manca) + (vuota ? " vuota" : " assente"));
            // All four settings are filled again on each pass before one is emptied or removed, so
            // exactly one is at fault and a refusal can only come from that one.
            for (const char* n : nomi) core.setImpostazione(n, "valore");
            if (vuota)
                core.setImpostazione(manca, "");
            else
                togliImpostazione(manca);
            messaggi.svuota();
            reportCommessa r(commessa.get());
            bool corpoScritto = false;
            EXPECT_FALSE(r.genera(cornice, [&](documentoPdf&) { corpoScritto = true; }));
            // The data are checked before the body is called, so a refused document never starts
            // to be written.
            EXPECT_FALSE(corpoScritto);
            ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
            EXPECT_EQ(messaggi.getTesto(0), traduci("NO_MARC_CE_DATI_IMPOSTAZIONI"));
            EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
            EXPECT_FALSE(prova::esiste(percorso("report_DichConf.pdf")));
        }
    }
    // The counter-proof: with the four settings filled the same frame is accepted, the body runs
    // and the file is written without messages.
    for (const char* n : nomi) core.setImpostazione(n, "valore");
    messaggi.svuota();
    reportCommessa r(commessa.get());
    EXPECT_TRUE(r.genera(cornice, [](documentoPdf& d) { d.scrivi("Dichiarazione"); }));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_NE(prova::testoPdf(valido("report_DichConf.pdf")).find("Dichiarazione"), std::string::npos);
}

TEST_F(ReportCommessaTest, SegniDelleRisposte) {
    // Answer 0 gives the code of a crossed box, 1 that of an empty box and 2 a plain text. Any
    // other value, here -1 and 7, falls back to the empty box, so an unanswered item looks like a
    // negative one.
    const std::pair<int, const char*> casi[] = {{0, "$cx"}, {1, "$c"}, {2, "N.A."}, {-1, "$c"}, {7, "$c"}};
    for (const auto& c : casi) EXPECT_EQ(reportCommessa::segnoRisposta(c.first), c.second) << c.first;
}

TEST_F(ReportCommessaTest, DividerePerMarcheSoloConUno) {
    // The value must be exactly "1": it is neither trimmed nor read as a number, so " 1" counts as
    // no. The factory control plan reads its own setting the other way round and divides for any
    // value except "0" or a missing one.
    const std::pair<const char*, bool> casi[] = {{"1", true}, {"0", false}, {"", false},
                                                 {"2", false}, {" 1", false}, {"si", false}};
    for (const auto& c : casi) {
        core.setImpostazione("gestionePianoSaldature", c.first);
        EXPECT_EQ(reportCommessa::divisoPerMarche("gestionePianoSaldature"), c.second) << c.first;
    }
    togliImpostazione("gestionePianoSaldature");
    EXPECT_FALSE(reportCommessa::divisoPerMarche("gestionePianoSaldature"));
}

// ---- Job summary ----

TEST_F(ReportCommessaTest, RiassuntoRigaDApertura) {
    for (const char* cliente : {"Societ\xE0 Acciai", ""}) {
        SCOPED_TRACE(cliente);
        commessa->setCommittente(cliente);
        commessa->setPenali("\x80 1.500 per ritardo");
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaRiassunto());
        const std::string testo = prova::testoPdf(valido("report_Riass.pdf"));
        // With a client the heading ends in a colon and the name. Without one a different text is
        // used, and the line break right after it shows that no colon or blank is left hanging.
        const std::string apertura =
            *cliente ? traduci("RIEPILOGO_COMMESSA_del_COMMIT") + ": " + cliente
                     : traduci("RIEPILOGO_COMMESSA") + "\n";
        EXPECT_NE(testo.find(apertura), std::string::npos) << testo;
        EXPECT_NE(testo.find(traduci("COMM_PENALI") + ": \x80 1.500 per ritardo"), std::string::npos)
            << testo;
    }
}

TEST_F(ReportCommessaTest, RiassuntoTabellaDeiDatiDellaCommessa) {
    struct Caso {
        int classe;
        const char* inizio;
        const char* luogo;
    };
    const Caso casi[] = {{2, "10/03/2014", "Cantiere di Brescia"}, {-1, "", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.classe);
        commessa->setClasseEsecuzione(c.classe);
        commessa->setDataInizio(stringaInData(c.inizio));
        // An end date of -1 is no date: the label prints with its colon and nothing after it, as
        // the empty start date of the second case does.
        commessa->setDataFinePrevista(-1);
        commessa->setLuogo(c.luogo);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaRiassunto());
        const std::string pdf = prova::leggiFile(valido("report_Riass.pdf"));
        // Cells as drawn: the class text begins with its own blank.
        EXPECT_TRUE(disegnato(pdf, traduci("COMM_CLAS_ESEC") + (c.classe == 2 ? ":  EXC2" : ": ")));
        EXPECT_TRUE(disegnato(pdf, traduci("COMM_dataInizio") + ": " + c.inizio));
        EXPECT_TRUE(disegnato(pdf, traduci("COMM_dataFine") + ": "));
        // Unlike the dates, the place has no empty form: its label prints only when there is a
        // place. Comparing two booleans checks both directions, present in the first case and
        // absent in the second.
        EXPECT_EQ(pdf.find("(" + grezzo(traduci("COMM_luogo") + ":")) != std::string::npos, *c.luogo != 0);
    }
}

TEST_F(ReportCommessaTest, RiassuntoMarchePosizioniEGiunti) {
    Marca* trave = marca("1", "Trave", 0, 0);
    Posizione* tubo = nuovaPosizione(trave, "Tubo");
    tubo->parametri->forma1 = "T";
    tubo->parametri->spessore1[0] = 8;
    // 60.3 has no exact float value, so the expected "60,3 mm" also checks that the number is
    // rounded for printing and written with a decimal comma.
    tubo->parametri->diametro1[0] = 60.3f;
    struct Forma {
        const char* nome;
        const char* forma;
    };
    // These three positions have a diameter too, but their forms are not "T". If it were printed
    // for any of them, the lower-case "t" included, the count of diameters further down would be
    // more than one.
    for (const Forma& f : {Forma{"Piatto", "P"}, Forma{"Minuscola", "t"}, Forma{"Vuota", ""}}) {
        Posizione* p = nuovaPosizione(trave, f.nome);
        p->parametri->forma1 = f.forma;
        p->parametri->diametro1[0] = 33;
    }
    WPS* w = nuovaWps("1");
    w->setNome("P12");
    Giunto* completo = nuovoGiunto(trave, "Testa");
    completo->posizione1 = tubo;
    // Indexes start at 0, so element 1 is "Piatto", the second position added. The joint then
    // prints both names, "Tubo e Piatto".
    completo->posizione2 = trave->posizioni->elemento(1);
    completo->setData(stringaInData("05/03/2013"));
    completo->setLuogoSaldatura("Officina");
    completo->wpsUsata = w;
    completo->clasEXC = 3;
    completo->setAddetto(saldatore("Bianchi", "Luca"));
    completo->setRichieste("Molatura a raso");
    Giunto* vuoto = nuovoGiunto(trave, "Nudo");
    vuoto->posizione1 = tubo;
    vuoto->wpsUsata = nullptr;
    vuoto->clasEXC = -1;
    vuoto->setAddetto(nullptr);
    // The Id is 7 though this is the second mark, which keeps the two numbers apart: the list
    // prints "2)" from the order, while the CE code ends in the Id.
    marca("7", "Colonna", 0, 0);

    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaRiassunto());
    const std::string p = valido("report_Riass.pdf");
    const std::string testo = normalizzato(prova::testoPdf(p));
    const std::string pdf = prova::leggiFile(p);
    // The extracted text has been normalized, so the translations must be too: a double blank or a
    // line break in one of them would otherwise never match.
    const auto T = [&](const char* chiave) { return normalizzato(traduci(chiave)); };

    EXPECT_NE(testo.find("1) Trave ( codice CE M2014_3_1 ) " + T("contenente_POSIZ_GIUNTI") + ":"),
              std::string::npos)
        << testo;
    EXPECT_NE(testo.find("2) Colonna ( codice CE M2014_3_7 ) "), std::string::npos);
    // The diameter only for the form "T" exactly.
    const std::string diametro = T("POSIZ_diam") + " - ";
    EXPECT_NE(testo.find(normalizzato("p1. " + traduci("POSIZ") + " Tubo " + traduci("DI_tipo") + " " +
                                      tubo->parametri->descrizioneForma1() + " - " +
                                      traduci("CARACT_TECNICHE") + ": " + traduci("POSIZ_spess") +
                                      " - 8 mm, " + diametro + "60,3 mm, " + traduci("POSIZ_Qualita") +
                                      " - ")),
              std::string::npos)
        << testo;
    EXPECT_EQ(conta(testo, diametro), 1u);
    EXPECT_NE(testo.find("p4. " + T("POSIZ") + " Vuota"), std::string::npos);

    EXPECT_NE(testo.find("g1. " + T("GIUNTO_SALD") + " Testa " + T("DELLE_POSIZ") + ": Tubo e Piatto"),
              std::string::npos)
        << testo;
    // As drawn: the level's class text begins with its own blank.
    EXPECT_TRUE(disegnato(pdf, traduci("GIUNTO_data_esecuz") + ": 05/03/2013; " + traduci("GIUNTO_luogo") +
                                   ": Officina; " + traduci("con_wps") + ": P12 " +
                                   traduci("GIUNTO_livello") + ":  EXC3; " + traduci("da_ADDETTO") +
                                   ": Bianchi Luca"));
    EXPECT_NE(testo.find(T("GIUNTO_richieste") + ": Molatura a raso"), std::string::npos);
    // Only one of the joint's positions: "non_definiti"; every missing value
    // its own word.
    EXPECT_NE(testo.find("g2. " + T("GIUNTO_SALD") + " Nudo " + T("DELLE_POSIZ") + ": " + T("non_definiti")),
              std::string::npos);
    EXPECT_NE(testo.find(T("GIUNTO_data_esecuz") + ": " + T("non_definita") + "; " + T("GIUNTO_luogo") +
                         ": " + T("non_definito") + "; " + T("con_wps") + ": " + T("non_definita") + " " +
                         T("GIUNTO_livello") + ": " + T("non_definito") + "; " + T("da_ADDETTO") + ": " +
                         T("non_definito")),
              std::string::npos)
        << testo;
    // The line of the requests is left out when a joint has none, instead of printing a word for
    // the missing value as the other data do. Only the first joint has requests.
    EXPECT_EQ(conta(testo, T("GIUNTO_richieste")), 1u);

    // Marks at the margin; positions and joints indented by "1. ", details
    // 10 points more; one empty line between two marks.
    const auto parole = prova::parolePdf(p);
    const double L = 40;
    const prova::ParolaPdf m1 = prova::trovaParola(parole, "1)");
    const prova::ParolaPdf p1 = prova::trovaParola(parole, "p1.");
    const prova::ParolaPdf g1 = prova::trovaParola(parole, "g1.");
    const prova::ParolaPdf m2 = prova::trovaParola(parole, "2)");
    EXPECT_NEAR(m1.xMin, L, 0.5);
    EXPECT_NEAR(m2.xMin, L, 0.5);
    EXPECT_NEAR(p1.xMin, g1.xMin, 0.01);
    EXPECT_GT(p1.xMin, L + 5);
    EXPECT_LT(p1.xMin, L + 12);
    EXPECT_NEAR(m1.basso() - p1.basso(), 14, 0.5);  // 8 pt text, 6 pt leading
    const prova::ParolaPdf dettaglio = prova::trovaParola(parole, "05/03/2013;");
    // The detail line may begin with any word, so its start is the smallest x among the words on
    // the date's baseline. The initial 1000 is wider than an A4 page and gives way to the first
    // word found.
    double inizioDettaglio = 1000;
    for (const prova::ParolaPdf& w : parole)
        if (std::abs(w.basso() - dettaglio.basso()) < 0.01) inizioDettaglio = std::min(inizioDettaglio, w.xMin);
    EXPECT_NEAR(inizioDettaglio, p1.xMin + 10, 0.5);
    EXPECT_NEAR(g1.basso() - dettaglio.basso(), 14, 0.5);
    double ultimaDellaPrima = 1000;
    // Looks for the lowest baseline above the second mark, which is the last line of the first
    // one. The limit of 760 keeps out the page header, which starts higher up.
    for (const prova::ParolaPdf& w : parole)
        if (w.basso() > m2.basso() + 0.01 && w.basso() < 60 + 700) ultimaDellaPrima = std::min(ultimaDellaPrima, w.basso());
    // 28 points are two steps of 14, that is one empty line between the marks.
    EXPECT_NEAR(ultimaDellaPrima - m2.basso(), 28, 0.5);
}

// ---- Requirements review ----

TEST_F(ReportCommessaTest, RiesameRisposteCaselleENote) {
    CommessaRiesame& rr = *commessa->riesame;
    // An ASSERT, because the test writes to items 0 to 2 and counts on item 3 staying unanswered:
    // with fewer items the checks below would have no meaning.
    ASSERT_GE(rr.numeroVoci(0), 4);
    rr.setRisposta(0, 0, CommessaRiesame::FATTIBILE);
    rr.setRisposta(0, 1, CommessaRiesame::NON_FATTIBILE);
    rr.setNota(0, 1, "Manca il disegno");
    rr.setRisposta(0, 2, CommessaRiesame::NON_APPLICABILE);
    // Item 3 stays without an answer, like every item of the later categories.
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaRiesame());
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);  // the not-feasible item has its note
    const std::string p = valido("report_Riesame.pdf");
    const std::string testo = prova::testoPdf(p);
    EXPECT_EQ(conta(testo, "N.A."), 1u);
    EXPECT_NE(testo.find("Manca il disegno"), std::string::npos);
    for (int k = 0; k < rr.numeroCategorie(); ++k)
        EXPECT_NE(testo.find(traduci(rr.getCategoria(k))), std::string::npos) << k;

    int voci = 0;
    for (int k = 0; k < rr.numeroCategorie(); ++k) voci += rr.numeroVoci(k);
    const std::vector<Casella> caselle = casellePdf(p, 8);
    // Each item draws one 8-point box, answered or not, except the one marked "N.A.", which prints
    // as text. Hence one box fewer than the items of all the categories together.
    ASSERT_EQ(caselle.size(), static_cast<std::size_t>(voci - 1));  // N.A. is text
    const auto parole = prova::parolePdf(p);
    const prova::ParolaPdf na = prova::trovaParola(parole, "N.A.");
    // In the answer column: 230 points in, 2 more for the box or the text.
    EXPECT_NEAR(na.xMin, 40 + 230 + 2, 0.5);
    for (std::size_t i = 0; i < caselle.size(); ++i) {
        EXPECT_NEAR(caselle[i].x, 40 + 230 + 2, 0.01);
        EXPECT_EQ(caselle[i].crociata, i == 0) << i;  // item 0 feasible, items 1 and 3 empty boxes
    }
    // Larger y is higher, so these three checks give the order on the page: item 0, item 1, the
    // "N.A." of item 2, then item 3. Having no box, item 2 shifts the indexes, and the third box
    // belongs to item 3.
    EXPECT_GT(caselle[0].y, caselle[1].y);
    EXPECT_GT(caselle[1].y, na.basso());
    EXPECT_GT(na.basso(), caselle[2].y);
}

// Four items are not feasible and one of them has a note, so three equal warnings are expected,
// one for each item and not one for the whole document. They do not stop the generation: the file
// is still written.
TEST_F(ReportCommessaTest, RiesameUnAvvisoPerVoceNonFattibileSenzaNota) {
    CommessaRiesame& rr = *commessa->riesame;
    rr.setRisposta(0, 0, CommessaRiesame::NON_FATTIBILE);
    rr.setRisposta(1, 2, CommessaRiesame::NON_FATTIBILE);
    rr.setRisposta(2, 0, CommessaRiesame::NON_FATTIBILE);
    rr.setRisposta(2, 1, CommessaRiesame::NON_FATTIBILE);
    rr.setNota(2, 1, "Lo vedremo");
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaRiesame());
    ASSERT_EQ(messaggi.numeroMessaggi(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(messaggi.getTesto(i), traduci("HAI_UNA_VOCE_NON_FATTIBILE_SENZA_COMMENTI__CONTINUA?"));
        EXPECT_EQ(messaggi.getTitolo(i), traduci("Attenzione"));
        EXPECT_EQ(messaggi.getTipo(i), gestoreMessaggi::AVVISO);
    }
    valido("report_Riesame.pdf");
}

TEST_F(ReportCommessaTest, RiesameDatiDellaCommessa) {
    struct Caso {
        int classeCommessa;
        std::vector<int> classiGiunti;
        bool uso1090;
        std::vector<std::string> documenti;
        std::vector<std::string> righeClassi;  // the class cell's lines
    };
    // The class cell lists the job's class, then the joints' classes without repeats and without
    // values such as 0 and -1. So job 2 with joints 2, 3, 0, -1, 3 gives " EXC2, " and " EXC3". A
    // job without a class leaves its place empty, and the separator opens the cell.
    const Caso casi[] = {
        {2, {2, 2}, true, {}, {" EXC2"}},
        {2, {2, 3, 0, -1, 3}, false, {"offerta.pdf", "disegno.dwg"}, {" EXC2, ", " EXC3"}},
        {-1, {3}, true, {"riesame.pdf"}, {", ", " EXC3"}},
        {-1, {-1, 0}, true, {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.classeCommessa);
        // The flag first: it sets the class of the job and of every joint.
        commessa->setUso1090(c.uso1090);
        // A new list drops the marks of the previous case, whose joints would otherwise add their
        // classes to this one.
        commessa->marche = std::make_unique<ListaMarche>(commessa.get());
        Marca* m = marca("1", "Trave", 0, 0);
        for (int classe : c.classiGiunti) nuovoGiunto(m)->clasEXC = classe;
        commessa->setClasseEsecuzione(c.classeCommessa);
        commessa->documentiScansionati = c.documenti;
        // The document types run parallel to the document names, so both lists must have the same
        // length. The same type serves for all, since only the names are checked.
        commessa->tipiDocumento.assign(c.documenti.size(), 3);
        commessa->setCommittente("Societ\xE0 Acciai");
        commessa->setDataInizio(stringaInData("10/03/2014"));
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaRiesame());
        const std::string p = valido("report_Riesame.pdf");
        const std::string pdf = prova::leggiFile(p);
        const std::string testo = prova::testoPdf(p);
        // Label and value in their two cells.
        EXPECT_TRUE(disegnato(pdf, traduci("COMM_COMMIT") + ": "));
        EXPECT_TRUE(disegnato(pdf, "Societ\xE0 Acciai"));
        EXPECT_NE(testo.find("10/03/2014"), std::string::npos);
        EXPECT_TRUE(disegnato(pdf, traduci(c.uso1090 ? "1090_SI" : "1090_NO") + ", "));
        EXPECT_TRUE(disegnato(pdf, traduci("3834_SI")));
        for (const std::string& riga : c.righeClassi) EXPECT_TRUE(disegnato(pdf, riga)) << riga;
        const auto conClasse = std::count_if(c.righeClassi.begin(), c.righeClassi.end(),
                                             [](const std::string& r) { return r.find("EXC") != std::string::npos; });
        // Counting over the whole file shows that no class is printed twice or anywhere else. The
        // line that is just ", " holds no class and is left out of the expected number.
        EXPECT_EQ(conta(pdf, "EXC"), static_cast<std::size_t>(conClasse));
        // Each name carries its own separator except the last, so a single document prints without
        // a comma.
        for (std::size_t i = 0; i < c.documenti.size(); ++i)
            EXPECT_TRUE(disegnato(pdf, c.documenti[i] + (i + 1 < c.documenti.size() ? ", " : "")));
    }
}

// ---- Welding plan ----

class PianoSaldaturaTest : public ReportCommessaTest {
protected:
    void SetUp() override {
        // Builds five joints in two marks, three and two. Two of them have a WPS: the first with
        // qualification, welders and complete execution data, the second with none of these. The
        // third WPS-less group includes one joint full of data that must not appear.
        ReportCommessaTest::SetUp();
        wps = nuovaWps("1");
        wps->setNome("P12");
        wpsSenzaWpqr = nuovaWps("2");
        wpsSenzaWpqr->setNome("P13");
        WPQR* q = listaWpqr->nuovaWpqr();
        q->setNome("Q7");
        // Only this WPS gets a WPQR. The other has none, and its row prints "N.D." in that column.
        wps->wpqr = q;
        for (const char* nome : {"Rossi", "Verdi", "Neri"})
            wps->saldatoriQualificati->aggiungi(saldatore(nome, "Mario"));
        Marca* a = marca("1", "Trave", 0, 3);
        Marca* b = marca("2", "Colonna", 0, 2);
        Giunto* g = a->giunti->elemento(0);
        g->wpsUsata = wps;
        // The welder who did the joint is not one of the three qualified on the WPS. The tests can
        // then tell the recorded name, printed in the filled form, from the possible ones, printed
        // in the blank form.
        g->setAddetto(saldatore("Bianchi", "Luca"));
        g->setData(stringaInData("05/03/2013"));
        g->setCodiceLotto("L-44");
        g->setNotaEsecuzione("Ripresa al rovescio");
        a->giunti->elemento(1)->wpsUsata = wpsSenzaWpqr;
        // Without WPS: whatever else it records stays out of the plan.
        Giunto* senza = b->giunti->elemento(0);
        senza->setAddetto(saldatore("Gialli", "Ugo"));
        senza->setData(stringaInData("06/03/2013"));
        senza->setCodiceLotto("L-99");
    }
    WPS* wps = nullptr;
    WPS* wpsSenzaWpqr = nullptr;
};

TEST_F(PianoSaldaturaTest, ColonneDelleDueForme) {
    struct Caso {
        bool bianco;
        const char* nome;
        std::vector<const char*> titoli;
        double note;  // where the last column begins
    };
    const Caso casi[] = {
        {true, "report_PSaldBlanc.pdf",
         {"NUM", "NOME_GIUNTO", "WPS", "WPQR", "ASSEMBL.", "ADDETTI.POSS.", "DATA ESEC.", "LOTTO_UTIL.", "NOTE"},
         35 + 1000},
        {false, "report_PSald.pdf",
         {"NUM", "NOME_GIUNTO", "WPS", "WPQR", "ADDETTI.POSS.", "DATA ESEC.", "LOTTO_UTIL.", "NOTE"},
         35 + 850},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoSaldatura(c.bianco));
        const std::string p = valido(c.nome);
        const auto parole = prova::parolePdf(p);
        // Header cells left to right, each text 2 points into its cell.
        double x = 0;
        for (const char* chiave : c.titoli) {
            // A title may be broken over several lines, so only its first word is looked up. For a
            // title without blanks find returns npos and substr keeps it whole.
            const std::string primo = traduci(chiave).substr(0, traduci(chiave).find(' '));
            const prova::ParolaPdf t = prova::trovaParola(parole, primo);
            ASSERT_EQ(t.pagina, 1) << chiave;
            // Each title must start to the right of the one before, which proves the order of the
            // columns. After the loop x holds the start of the last one, used below to check its
            // position.
            EXPECT_GT(t.xMin, x) << chiave;
            x = t.xMin;
        }
        EXPECT_EQ(std::string(c.titoli.back()), "NOTE");
        EXPECT_NEAR(x, c.note + 2, 0.5);
        // The last column reaches the right margin: 120.552 / 270.552 points.
        EXPECT_TRUE(regolaVerticaleSotto700(p, c.note));
        // Both forms end on the same right margin: 35 + 1000 + 120.552 and 35 + 850 + 270.552 both
        // give 1155.552, which is the page width of 1190.552 less 35.
        EXPECT_TRUE(regolaVerticaleSotto700(p, c.note + (c.bianco ? 120.552 : 270.552)));
        EXPECT_EQ(prova::trovaParola(parole, traduci("ASSEMBL.")).pagina, c.bianco ? 1 : 0);
    }
}

TEST_F(PianoSaldaturaTest, RigheDelleDueForme) {
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaPianoSaldatura(false));
    std::string pdf = prova::leggiFile(valido("report_PSald.pdf"));
    for (const char* cella : {"G1_Trave", "P12", "Q7", "Bianchi Luca", "05/03/2013", "L-44",
                              "Ripresa al rovescio", "P13", "N.D.", "G1_Colonna"})
        EXPECT_TRUE(disegnato(pdf, cella)) << cella;
    // The search is made in the raw file, so the slashes of the date are written as their octal
    // escapes. A plain "06/03/2013" would never be found there and the check would pass without
    // proving anything.
    for (const char* assente : {"Gialli", "06\\05703\\0572013", "L-99", "Rossi Mario"})
        EXPECT_EQ(pdf.find(assente), std::string::npos) << assente;
    // "N.D." stands for a WPS that has no WPQR. The three joints without a WPS leave the cell
    // empty, otherwise the count would be four.
    EXPECT_EQ(conta(pdf, "(N.D.) Tj"), 1u);

    ASSERT_TRUE(r.creaPianoSaldatura(true));
    const std::string p = valido("report_PSaldBlanc.pdf");
    pdf = prova::leggiFile(p);
    for (const char* cella : {"P12", "Q7", "N.D.", "Rossi Mario", "Verdi Mario", "Neri Mario"})
        EXPECT_TRUE(disegnato(pdf, cella)) << cella;
    // The blank form is filled in by hand, so it leaves out the execution data already recorded,
    // even for the joint that has them all.
    for (const char* assente : {"Bianchi", "05\\05703\\0572013", "L-44", "Ripresa", "Gialli", "L-99"})
        EXPECT_EQ(pdf.find(assente), std::string::npos) << assente;
    // The assembly cell on the two joints with a WPS; a box before each of
    // the three welders, at the font size of the body.
    EXPECT_EQ(conta(pdf, "(" + traduci("OPER") + ") Tj"), 2u);
    const std::vector<Casella> caselle = casellePdf(p, 12);
    ASSERT_EQ(caselle.size(), 3u);
    const auto parole = prova::parolePdf(p);
    prova::ParolaPdf rossi;
    for (const prova::ParolaPdf& w : parole)
        if (w.testo == "Rossi" && w.basso() < 700) rossi = w;
    EXPECT_NEAR(caselle[0].x, 35 + 580 + 2, 0.01);
    EXPECT_GT(rossi.xMin, caselle[0].x + 12);
    EXPECT_FALSE(caselle[0].crociata);
}

// The row numbers run from 1 to 5 over the whole job even when each mark has its own page. This
// differs from the factory control register, where they start again from 1 for each mark.
TEST_F(PianoSaldaturaTest, NumeriCheContinuanoTraLeMarche) {
    for (const char* valore : {"0", "1", "", "si"}) {
        SCOPED_TRACE(valore);
        core.setImpostazione("gestionePianoSaldature", valore);
        const bool perMarca = std::string(valore) == "1";
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoSaldatura(false));
        const std::string p = valido("report_PSald.pdf");
        const auto pagine = prova::testoPagine(p);
        ASSERT_EQ(pagine.size(), perMarca ? 2u : 1u);
        const auto parole = prova::parolePdf(p);
        for (int n = 1; n <= 5; ++n) {
            bool trovato = false;
            for (const prova::ParolaPdf& w : parole)
                if (w.testo == std::to_string(n) && w.xMin < 35 + 30) {
                    // The first mark has three joints, so in the divided plan numbers 4 and 5 fall
                    // on the second page. In the single table all five stay on the first.
                    EXPECT_EQ(w.pagina, perMarca && n > 3 ? 2 : 1) << n;
                    trovato = true;
                }
            EXPECT_TRUE(trovato) << n;
        }
        // Each page's table under its own header row.
        for (std::size_t i = 0; i < pagine.size(); ++i)
            EXPECT_EQ(conta(pagine[i], traduci("LOTTO_UTIL.")), 1u) << i;
    }
}

// A mark without joints still gets its page with the header row. The same report object is used
// throughout while the marks and the setting change, so both have to be read again at each
// generation.
TEST_F(PianoSaldaturaTest, MarcheSenzaGiuntiESenzaMarche) {
    core.setImpostazione("gestionePianoSaldature", "1");
    marca("3", "Piastra", 0, 0);
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaPianoSaldatura(true));
    auto pagine = prova::testoPagine(valido("report_PSaldBlanc.pdf"));
    ASSERT_EQ(pagine.size(), 3u);  // the last mark's table alone, no page after it
    EXPECT_EQ(conta(pagine[2], traduci("LOTTO_UTIL.")), 1u);

    for (const char* valore : {"1", "0"}) {
        SCOPED_TRACE(valore);
        core.setImpostazione("gestionePianoSaldature", valore);
        commessa->marche = std::make_unique<ListaMarche>(commessa.get());
        ASSERT_TRUE(r.creaPianoSaldatura(true));
        pagine = prova::testoPagine(valido("report_PSaldBlanc.pdf"));
        ASSERT_EQ(pagine.size(), 1u);
        // Per mark with no marks: no table at all; whole job: its header row.
        EXPECT_EQ(conta(pagine[0], traduci("LOTTO_UTIL.")), std::string(valore) == "1" ? 0u : 1u);
    }
}

// ---- Material pre-processing form ----

TEST_F(ReportCommessaTest, PrelavorazioniColonneERighe) {
    marca("1", "Trave", 2, 0);
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaPrelavorazioni(false));
    const std::string p = valido("report_prelav.pdf");
    const auto parole = prova::parolePdf(p);
    // Column 2 is 1190.552 - 70 - 930 = 190.552 wide; the four operations 225.
    const auto inizio = [&](const char* chiave) {
        // Only the first word of the title is used, because the rest may stand on another line.
        // The data rows repeat some of these words, so the lookup counts on the header being met
        // first.
        const std::string t = traduci(chiave);
        return prova::trovaParola(parole, t.substr(0, t.find(' '))).xMin;
    };
    EXPECT_NEAR(inizio("NOME_MAT_COMPL"), 35 + 30 + 2, 0.5);
    EXPECT_NEAR(inizio("TAGLIO_OPER_DATA_FIRMA"), 35 + 30 + 190.552 + 2, 0.5);
    EXPECT_NEAR(inizio("PIEGA_OPER_DATA_FIRMA"), 35 + 30 + 190.552 + 225 + 2, 0.5);
    EXPECT_NEAR(inizio("CHIANF_OPER_DATA_FIRMA"), 35 + 30 + 190.552 + 3 * 225 + 2, 0.5);
    const std::string testo = prova::testoPdf(p);
    EXPECT_NE(testo.find("P1_Trave"), std::string::npos);
    EXPECT_NE(testo.find("P2_Trave"), std::string::npos);
    // Each operation cell: an empty box and the name, then operator and date.
    const std::vector<Casella> caselle = casellePdf(p, 12);
    // Two positions with four operations each give eight boxes, which are drawn empty in this form
    // as well.
    ASSERT_EQ(caselle.size(), 8u);
    for (const Casella& c : caselle) EXPECT_FALSE(c.crociata);
    std::vector<prova::ParolaPdf> tagli;
    for (const prova::ParolaPdf& w : parole)
        if (w.testo == traduci("TAGLIO")) tagli.push_back(w);
    ASSERT_EQ(tagli.size(), 3u);  // the header's first word, then one per row
    EXPECT_NEAR(caselle[0].x, 35 + 30 + 190.552 + 2, 0.01);
    EXPECT_GT(tagli[1].xMin, caselle[0].x + 12);
    EXPECT_EQ(conta(testo, traduci("OPER")), 8u);
    EXPECT_EQ(conta(testo, traduci("DATA")), 8u);
}

TEST_F(ReportCommessaTest, PrelavorazioniPerMarcaOPerCommessa) {
    marca("1", "Trave", 2, 0);
    marca("2", "Vuota", 0, 0);
    marca("3", "Colonna", 3, 0);
    struct Caso {
        const char* valore;  // nullptr: no setting
        // Row numbers expected on each page, one inner list per page. The empty list is the mark
        // without positions, which takes a page but no number, so the next mark goes on from 3.
        std::vector<std::vector<int>> numeriPerPagina;
    };
    const Caso casi[] = {
        {"0", {{1, 2, 3, 4, 5}}},
        {nullptr, {{1, 2, 3, 4, 5}}},
        {"2", {{1, 2, 3, 4, 5}}},  // any value but "1": the whole job
        {"1", {{1, 2}, {}, {3, 4, 5}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore ? c.valore : "none");
        if (c.valore)
            core.setImpostazione("gestionePrelavorazioneMateriali", c.valore);
        else
            togliImpostazione("gestionePrelavorazioneMateriali");
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPrelavorazioni(true));
        const std::string p = valido("report_PrelavBlanc.pdf");
        const auto pagine = prova::testoPagine(p);
        ASSERT_EQ(pagine.size(), c.numeriPerPagina.size());
        const auto parole = prova::parolePdf(p);
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            // Every page's table has its header row, the empty mark's too.
            EXPECT_EQ(conta(pagine[i], traduci("NOME_MAT_COMPL")), 1u) << i;
            std::vector<int> numeri;
            // Numbers also occur elsewhere on the page, so a word counts as a row number only if
            // it starts in the first column, holds digits alone and lies between the footer and
            // the form header.
            for (const prova::ParolaPdf& w : parole)
                if (w.pagina == static_cast<int>(i) + 1 && w.xMin < 35 + 30 && soloCifre(w.testo) &&
                    w.alto() < 740 && w.alto() > 55)
                    numeri.push_back(std::atoi(w.testo.c_str()));
            EXPECT_EQ(numeri, c.numeriPerPagina[i]) << i;
        }
    }
    // No marks, one table per mark: the form header alone.
    core.setImpostazione("gestionePrelavorazioneMateriali", "1");
    // Replacing the list leaves the job without marks. Divided by mark there is then no table to
    // draw, but the document is still written as one page with its title.
    commessa->marche = std::make_unique<ListaMarche>(commessa.get());
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaPrelavorazioni(true));
    const auto pagine = prova::testoPagine(valido("report_PrelavBlanc.pdf"));
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(conta(pagine[0], traduci("NOME_MAT_COMPL")), 0u);
    EXPECT_NE(pagine[0].find(traduci("Comm_PrelavMat")), std::string::npos);
}

// Every key the job documents pass to the translation table has its
// Italian text.
TEST_F(ReportCommessaTest, OgniChiaveHaIlSuoTestoItaliano) {
    for (const char* chiave :
         {"DE_IMP_PDF", "NON_POSSO_STAMPARE_COMMESSA_MAI_SALVATA", "ID_COMMESSA_NON_VALIDO_PER_REPORT",
          "NO_MARC_CE_DATI_IMPOSTAZIONI", "NON_POSSO_STAMPARE_RRE_MANCANO_RISPOSTE",
          "HAI_UNA_VOCE_NON_FATTIBILE_SENZA_COMMENTI__CONTINUA?", "Errore", "ERRORE", "Attenzione",
          "COMMESSA", "CF_INT", "Comm_PrelavMat", "Comm_PianoSaldatura", "Comm_Riass",
          "RIESAME_REQUISITI", "NUM", "NOME_MAT_COMPL", "TAGLIO_OPER_DATA_FIRMA",
          "PIEGA_OPER_DATA_FIRMA", "FORAT_OPER_DATA_FIRMA", "CHIANF_OPER_DATA_FIRMA", "TAGLIO", "PIEGA",
          "FORAT", "CIANFR", "OPER", "DATA", "NOME_GIUNTO", "WPS", "WPQR", "ASSEMBL.", "ADDETTI.POSS.",
          "DATA ESEC.", "LOTTO_UTIL.", "NOTE", "RIEPILOGO_COMMESSA_del_COMMIT", "RIEPILOGO_COMMESSA",
          "COMM_CLAS_ESEC", "COMM_dataInizio", "COMM_dataFine", "COMM_luogo", "COMM_PENALI",
          "COMM_note", "contenente_POSIZ_GIUNTI", "POSIZ", "DI_tipo", "CARACT_TECNICHE",
          "POSIZ_spess", "POSIZ_diam", "POSIZ_Qualita", "GIUNTO_SALD", "DELLE_POSIZ", "non_definiti",
          "non_definita", "non_definito", "GIUNTO_data_esecuz", "GIUNTO_luogo", "con_wps",
          "GIUNTO_livello", "da_ADDETTO", "GIUNTO_richieste", "PIANIFICAZIONE", "DESCRIZ",
          "COMM_COMMIT", "COMM_cantiere", "COMM_VINCOLI", "COMM_NORME", "1090_SI", "1090_NO",
          "3834_SI", "COMM_CLAS_ESEC_EXC", "COMM_DOC_PROGETTO", "data", "firma", "VERIF_CONTR",
          "VERIF_TECNICHE", "VERIF_VARIE", "DATA_FINE_EFFETTIVA_MANCANTE"}) {
        const std::string testo = traduci(chiave);
        EXPECT_FALSE(testo.empty()) << chiave;
        // A key without a text comes back unchanged; these few are their own text.
        const std::vector<std::string> stesse = {"WPS", "WPQR", "Errore", "Attenzione"};
        // A translation equal to its key normally means that the table has no entry for it. The
        // keys listed above would look the same either way, so for them only the check against an
        // empty text applies.
        if (!contieneStringa(chiave, stesse)) {
            EXPECT_NE(testo, chiave) << chiave;
        }
    }
}

}  // namespace
