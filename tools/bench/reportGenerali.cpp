// General reports: the WPS and WPQR registers on the welding-procedure set
// (1,000 WPSs, 100 WPQRs), the staff report on the staff set (300 employees,
// 3,000 qualifications) and the filler stock on 1,000 fillers of 5 batches
// each, each written with the company logo against the page writer alone
// writing the same texts as plain lines. Every file must hold each logo once.

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/documentoPdf.h"
#include "reports/reportGenerale.h"
#include "welding/Qualifica.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns a failed step into an exception that carries its text, so a measurement ends there instead
// of going on to time a state that was only half built.
void verifica(bool riuscito, const std::string& cosa) {
    if (!riuscito) throw std::runtime_error(cosa);
}

// Starts the program on the given folder. XDG_DATA_HOME is set before the object is built, so the
// start-up reads the new value, and messages queued by the start-up are emptied before any work
// begins. A further call builds another object and moves the global to it; pointers taken from the
// earlier one still refer to the earlier data.
classTotale* avvia(const std::string& cartella) {
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    classTotale* t = new classTotale();  // never freed, as in the program
    totale = t;
    verifica(t->inizializza(), "the start-up handed over to the launcher");
    t->gestoreMessaggi->svuota();
    return t;
}

// ------------------------------------------------------------ the filler set

const int FILI = 1000;
const int LOTTI = 5;

// Builds the whole set in memory through a started program and saves it once at the end. Batches
// 0, 2 and 4 of a filler carry two certificates and batches 1 and 3 carry one, so a filler has 3 *
// 2 + 2 * 1 = 8 and the set 8,000.
void generaMagazzino(const std::string& cartella) {
    classTotale* t = avvia(cartella);
    const AnagraficaMatApp& catalogo = *t->gestoreAnagrafiche->anagraficaMatApp;
    // The catalogue's size is the divisor of the modulo below, so an empty catalogue has to stop
    // here.
    verifica(!catalogo.id.empty(), "no filler catalogue");
    for (int i = 0; i < FILI; ++i) {
        MatApp* m = t->listaMatApp->nuovoMatApp();
        verifica(m != nullptr, "no filler Id");
        m->setNome("Filo " + std::to_string(i) + " diametro 1,2 mm");
        m->setFabbricante("Produttore " + std::to_string(i % 7));
        // Goes round the catalogue: filler 0 takes the first id, and the count starts again from
        // it once i reaches the catalogue's size.
        m->id_MA_mediatore = catalogo.id[static_cast<std::size_t>(i) % catalogo.id.size()];
        for (int l = 0; l < LOTTI; ++l) {
            // Not freed here: the pointer goes into the filler's own list, which must keep it
            // valid until the save below.
            Lotto* lotto = new Lotto();
            lotto->codice = "L" + std::to_string(i) + "-" + std::to_string(l);
            // i * LOTTI + l gives each batch its own number: batch 3 of filler 2 is 1000 + 10 + 3
            // = 1013, and the last of the set is 5999.
            lotto->ddt = "DDT " + std::to_string(1000 + i * LOTTI + l);
            lotto->certColata = {"colata_" + lotto->codice + ".pdf"};
            if (l % 2 == 0) lotto->certColata.push_back("analisi_" + lotto->codice + ".pdf");
            m->lotti.push_back(lotto);
        }
    }
    verifica(t->listaMatApp->salva(), "fillers not saved");
}

// ------------------------------------------------------------ the measurements

struct Stato {
    // Replaced by each preparation and read by the callbacks that follow it, so a measurement's
    // runs must come after its own preparation and before that of another one.
    classTotale* t = nullptr;
    std::vector<std::string> righe;  // the baseline's texts
    std::string percorso;            // the report's file
} stato;

// The 100 KB company logo in place, so that every page draws two images
// (the company's and the program's).
void preparaLogo() {
    const std::string logo = stato.t->gestoreCartellaDati->percorsoCartella + "/logo.jpg";
    verifica(os::copiaFile(std::string(FERROLAN_SORGENTI_BANCO) + "/logo_azienda.jpg", logo, false), "no logo");
}

// Counts the places where the text occurs. The search resumes one character after each hit, not
// after the whole match, so overlapping occurrences count too: "aa" is found twice in "aaa".
std::size_t conta(const std::string& testo, const std::string& cosa) {
    std::size_t n = 0;
    for (std::size_t i = testo.find(cosa); i != std::string::npos; i = testo.find(cosa, i + 1)) ++n;
    return n;
}

// What a written file holds: its size, its pages and its image objects (the
// dictionaries are never compressed, so they can be counted as text).
struct Lettura {
    long long byte = 0;
    std::size_t pagine = 0;
    std::size_t immagini = 0;
};

// Reads the whole file into memory and counts markers in its raw bytes, without parsing the PDF. A
// file that cannot be read throws, so zero counts mean that the markers are absent.
Lettura leggi(const std::string& percorso) {
    std::string pdf;
    verifica(os::leggiFile(percorso, pdf), "cannot read " + percorso);
    Lettura l;
    l.byte = static_cast<long long>(pdf.size());
    // The page marker is also the beginning of the page tree's "/Type /Pages", so those hits are
    // taken off: 12 pages under one tree node give 13 - 1 = 12. Each hit of the longer text is
    // also one of the shorter, so the unsigned difference cannot wrap.
    l.pagine = conta(pdf, "/Type /Page") - conta(pdf, "/Type /Pages");
    // Counts objects stored, not times drawn: a logo shown on 50 pages from one object counts
    // once. A soft mask is an image object in PDF as well, and would add to the count.
    l.immagini = conta(pdf, "/Subtype /Image");
    return l;
}

// Each image (company logo, program logo) is one object of the file.
void verificaLoghi(const std::string& percorso) {
    const Lettura l = leggi(percorso);
    // The count must be exact: fewer than two means a logo is missing, more means that an image
    // was stored again.
    verifica(l.immagini == 2, percorso + " holds " + std::to_string(l.immagini) + " images, not 2");
}

// The baseline: the same texts as plain lines, in the same frame.
void righeSemplici(const std::string& cartella) {
    documentoPdf d(false);
    d.margineSinistro = d.margineDestro = 40;
    // Takes the company logo from the data folder, where preparaLogo must already have put it.
    d.impostaIntestazione(1, stato.t->gestoreCartellaDati->percorsoCartella + "/logo.jpg",
                          stato.t->percorsoProgramma + "/dati/logo_programma.jpg",
                          {"Riferimento", "", ""}, {});
    d.inizia();
    d.impostaDimensioneCarattere(8);
    // The texts were collected during the preparation, so the reference run pays for writing them
    // and not for walking the program's lists.
    for (const std::string& r : stato.righe) {
        d.scrivi(r);
        d.nuovaRiga();
    }
    d.salva(cartella + "/riferimento.pdf");
}

// Builds one measurement out of three callbacks: crea writes the report, righe collects the
// baseline's texts and dimensione describes the data. The lambdas capture them by value because
// they run after this function has returned. tipo has to be the name under which crea writes its
// file, since the path checked for logos is derived from it.
banco::Misura misura(const std::string& nome, const std::string& insieme, const std::string& tipo,
                     std::function<bool(reportGenerale&)> crea,
                     std::function<void(std::vector<std::string>&)> righe,
                     std::function<std::string()> dimensione) {
    banco::Misura m;
    m.nome = nome;
    m.insieme = insieme;
    m.prepara = [tipo, crea, righe](const banco::Ambiente&, const std::string& cartella) {
        // The order matters: the logo's path and the collected texts both come from the program
        // just started, and the report needs the logo in place.
        stato.t = avvia(cartella);
        preparaLogo();
        stato.righe.clear();
        righe(stato.righe);
        reportGenerale report(stato.t);
        stato.percorso = report.percorsoReport(tipo, "");
        // One report is written and its images counted here, during the preparation; the runs in
        // prova check only that writing succeeded.
        verifica(crea(report), tipo + " not written");
        verificaLoghi(stato.percorso);
    };
    m.dimensione = [dimensione](const banco::Ambiente&, const std::string&) { return dimensione(); };
    m.prova = [crea](const banco::Ambiente&, const std::string&) {
        // A new report object for each run, so nothing held in one is carried over to the next.
        reportGenerale report(stato.t);
        verifica(crea(report), "the report was not written");
    };
    m.descrizioneRiferimento = "the page writer alone, the same texts as plain lines";
    m.riferimento = [](const banco::Ambiente&, const std::string& cartella) { righeSemplici(cartella); };
    m.millisecondiMassimi = 1000;
    return m;
}

}  // namespace

// Registers the filler generator, then the four measurements, then four figures on the same
// reports. A measurement finds its data by the name of the set, so "report-magazzino" must be
// spelled alike in the generator, the filler measurement and the filler figure.
BANCO_REGISTRA(reportGenerali) {
    banco::Generatore g;
    g.nome = "report-magazzino";
    g.parametri = "fili=" + std::to_string(FILI) + " lotti=" + std::to_string(LOTTI);
    g.genera = [](const banco::Ambiente&, const std::string& cartella) { generaMagazzino(cartella); };
    banco::aggiungi(g);

    banco::aggiungi(misura(
        "general reports: WPS register (creaListaInfoWPS)", "procedure", "listaInfoWPS",
        [](reportGenerale& r) { return r.creaListaInfoWPS(); },
        [](std::vector<std::string>& righe) {
            // Four lines for each WPS, so 1,000 of them make 4,000. One without a WPQR still gets
            // its first line, with nothing after the name, and the materials line is the same
            // fixed text for all.
            for (const WPS* w : stato.t->listaWPS->wps) {
                righe.push_back(w->getNome() + " " + (w->getWpqr() ? w->getWpqr()->getNome() : ""));
                righe.push_back(w->getDescrizione());
                righe.push_back(w->getNumRevisione());
                righe.push_back("EN 10025-2 S275JR EN 10025-2 S355JR");
            }
        },
        [] { return std::to_string(stato.t->listaWPS->getNumeroWPS()) + " WPS"; }));

    banco::aggiungi(misura(
        "general reports: WPQR register (creaListaInfoWPQR)", "procedure", "listaInfoWPQR",
        [](reportGenerale& r) { return r.creaListaInfoWPQR(); },
        [](std::vector<std::string>& righe) {
            // Four lines for each WPQR here too: 100 of them give 400 lines.
            for (const WPQR* q : stato.t->listaWpqr->wpqr) {
                righe.push_back(q->getNome());
                righe.push_back(q->singolaMultipla);
                righe.push_back(q->id_MB_mediatore_1 + " " + q->id_MB_mediatore_2);
                righe.push_back(q->preriscaldo);
            }
        },
        [] { return std::to_string(stato.t->listaWpqr->getNumeroWpqr()) + " WPQR"; }));

    banco::aggiungi(misura(
        "general reports: staff qualifications (creaOrganicoQualifiche)", "personale", "organicoQualifiche",
        [](reportGenerale& r) { return r.creaOrganicoQualifiche(); },
        [](std::vector<std::string>& righe) {
            // Renewals and medical visits add one fixed word each, so their number counts and
            // their dates do not. An employee with two qualifications of three renewals each and
            // one visit gives 1 + 2 * (1 + 3) + 1 = 10 lines.
            for (const Dipendente* d : stato.t->listaDipendenti->dipendenti) {
                righe.push_back(d->getNomeVisualizzato());
                for (const Qualifica& q : d->qualifiche) {
                    righe.push_back(q.codice(false));
                    for (std::size_t r = 0; r < q.scadenzeRinnovi.size(); ++r) righe.push_back("Rinnovo");
                }
                for (std::size_t v = 0; v < d->dataScadenzaOculistica.size(); ++v)
                    righe.push_back("Visita medica");
            }
        },
        [] {
            std::size_t qualifiche = 0;
            for (const Dipendente* d : stato.t->listaDipendenti->dipendenti) qualifiche += d->qualifiche.size();
            return std::to_string(stato.t->listaDipendenti->getNumero()) + " employees, " +
                   std::to_string(qualifiche) + " qualifications";
        }));

    banco::aggiungi(misura(
        "general reports: filler stock (creaMagazzinoMatApp)", "report-magazzino", "magazzinoMatApp",
        [](reportGenerale& r) { return r.creaMagazzinoMatApp(); },
        [](std::vector<std::string>& righe) {
            for (const MatApp* m : stato.t->listaMatApp->materiali) {
                righe.push_back(m->getNome());
                righe.push_back(m->getFornitoreId());
                righe.push_back(m->id_MA_mediatore);
                // One line per certificate, not per batch: the 8 certificates of a generated
                // filler and its 3 lines above make 11, or 11,000 for the set. A batch with no
                // certificate would add none.
                for (const Lotto* l : m->lotti)
                    for (const std::string& c : l->certColata) righe.push_back(l->codice + " " + l->ddt + " " + c);
            }
        },
        [] {
            std::size_t lotti = 0;
            for (const MatApp* m : stato.t->listaMatApp->materiali) lotti += m->lotti.size();
            return std::to_string(stato.t->listaMatApp->getNumero()) + " fillers, " + std::to_string(lotti) +
                   " batches";
        }));
    // The files themselves: the four reports written once from the sets they
    // were timed on (one data set per measurement, hence one line each).
    struct Figura {
        const char* nome;
        const char* insieme;
        const char* tipo;
        // A pointer to a member function, so one loop can call four different methods; it fits
        // only methods that take no arguments and return bool.
        bool (reportGenerale::*crea)();
    };
    for (const Figura& f : {Figura{"WPS register", "procedure", "listaInfoWPS", &reportGenerale::creaListaInfoWPS},
                            Figura{"WPQR register", "procedure", "listaInfoWPQR", &reportGenerale::creaListaInfoWPQR},
                            Figura{"staff qualifications", "personale", "organicoQualifiche",
                                   &reportGenerale::creaOrganicoQualifiche},
                            Figura{"filler stock", "report-magazzino", "magazzinoMatApp",
                                   &reportGenerale::creaMagazzinoMatApp}}) {
        banco::Misura m;
        m.nome = std::string("general reports: ") + f.nome + ", size and logo objects";
        m.insieme = f.insieme;
        // Writes no report: the figure below does that itself, on the program started here.
        m.prepara = [](const banco::Ambiente&, const std::string& cartella) {
            stato.t = avvia(cartella);
            preparaLogo();
        };
        m.dimensione = [](const banco::Ambiente&, const std::string&) {
            // The size of the source image in whole KB, since the integer division drops the
            // remainder.
            return "company logo " + std::to_string(os::dimensioneFile(std::string(FERROLAN_SORGENTI_BANCO) +
                                                                       "/logo_azienda.jpg") / 1024) + " KB";
        };
        // f is captured by copy because the list it refers to ends with the loop, while the
        // callback runs later. A wrong number of images does not throw here, unlike in
        // verificaLoghi: it leaves raggiunto false and the line still shows the count. Size and
        // pages are shown without being judged.
        m.figura = [f](const banco::Ambiente&, const std::string&, bool& raggiunto) {
            reportGenerale report(stato.t);
            verifica((report.*f.crea)(), std::string(f.tipo) + " not written");
            const Lettura l = leggi(report.percorsoReport(f.tipo, ""));
            raggiunto = l.immagini == 2;
            char riga[160];
            std::snprintf(riga, sizeof riga, "%.2f MB, %zu pages, %zu image objects (company and program logo)",
                          static_cast<double>(l.byte) / (1024.0 * 1024.0), l.pagine, l.immagini);
            return std::string(riga);
        };
        m.obiettivo = "each logo stored once (2 image objects)";
        banco::aggiungi(m);
    }
}
