// The instrument register, its calibrations and the deadlines of a period on
// the standard data set's 500 instruments (20 calibrations and 20
// maintenances each), against the page writer alone writing the same rows as
// plain lines; and the biennial use of welder qualifications on its
// ten-year archive, for every welder of the chart and for one, against
// pugixml parsing the joint files that report reads. Every file must hold
// each logo once.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "jobs/ListaCommessa.h"
#include "personnel/Dipendente.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "reports/documentoPdf.h"
#include "reports/reportGenerale.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws with the given text when a step fails, which ends the preparation or the run that called
// it.
void verifica(bool riuscito, const std::string& cosa) {
    if (!riuscito) throw std::runtime_error(cosa);
}

// The environment variable must be set before the object is built and started, and the global must
// point to the new object before inizializza runs, for code that reaches the program through it.
classTotale* avvia(const std::string& cartella) {
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    classTotale* t = new classTotale();  // never freed, as in the program
    totale = t;
    verifica(t->inizializza(), "the start-up handed over to the launcher");
    t->gestoreMessaggi->svuota();
    return t;
}

struct Stato {
    classTotale* t = nullptr;
    std::vector<std::string> righe;          // the baseline's texts
    // Listed during the preparation, so the reference run spends its time on parsing and not on
    // searching the folders.
    std::vector<std::string> fileGiunti;     // the joint files the biennial report reads
    // Chosen in the one-welder preparation; the report's callback reads it when called, not when
    // it is registered.
    std::string saldatore;                   // the one welder's display name
} stato;

// Puts the program's own logo in the company logo's place. The two images of a page then have the
// same bytes, and verificaLoghi still expects two objects, one for each.
void preparaLogo() {
    const std::string logo = stato.t->gestoreCartellaDati->percorsoCartella + "/logo.jpg";
    verifica(os::copiaFile(stato.t->percorsoProgramma + "/dati/logo_programma.jpg", logo, false), "no logo");
}

// Counts image objects in the raw bytes of the file. An image stored again for each page would
// raise the number above two, and a missing logo would lower it.
void verificaLoghi(const std::string& percorso) {
    std::string pdf;
    verifica(os::leggiFile(percorso, pdf), "cannot read " + percorso);
    std::size_t immagini = 0;
    for (std::size_t i = pdf.find("/Subtype /Image"); i != std::string::npos; i = pdf.find("/Subtype /Image", i + 1))
        ++immagini;
    verifica(immagini == 2, percorso + " holds " + std::to_string(immagini) + " images, not 2");
}

void righeSemplici(const std::string& cartella) {
    documentoPdf d(false);
    d.margineSinistro = d.margineDestro = 40;
    d.impostaIntestazione(1, stato.t->gestoreCartellaDati->percorsoCartella + "/logo.jpg",
                          stato.t->percorsoProgramma + "/dati/logo_programma.jpg", {"Riferimento", "", ""}, {});
    d.inizia();
    d.impostaDimensioneCarattere(8);
    for (const std::string& r : stato.righe) {
        d.scrivi(r);
        d.nuovaRiga();
    }
    d.salva(cartella + "/riferimento.pdf");
}

// Each instrument's texts, as the register rows hold them.
void righeStrumenti(bool conTarature) {
    // The state outlives each measurement, so the rows of the one before must go first.
    stato.righe.clear();
    ListaStrumenti& lista = *stato.t->listaStrumenti;
    for (int i = 0; i < lista.getNumeroStrumenti(); ++i) {
        // Held by a unique_ptr that ends with the iteration, so one loaded instrument at a time is
        // kept in memory.
        const std::unique_ptr<Strumento> s = lista.caricaStrumento(i);
        verifica(s != nullptr, "an instrument cannot be read");
        stato.righe.push_back(s->getNome() + " " + dataInStringa(s->getDataAcquisto()) + " " + s->getUbicazione());
        // With 500 instruments of 20 calibrations each, the rows go from 500 to 500 + 500 * 20 =
        // 10,500. The word "positivo" is fixed text and does not depend on the calibration's
        // result.
        if (conTarature)
            for (const auto& r : s->registrazioniTarature)
                stato.righe.push_back(dataInStringa(r->data) + " positivo " + r->note + " " + r->verbale);
    }
}

// The joint files of the year and the two before, as the report walks them.
void elencaFileGiunti() {
    stato.fileGiunti.clear();
    // The first four characters of the compact date are used as the year. In 2024 the list below
    // holds 2024, 2023 and 2022.
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    const int a = std::atoi(anno.c_str());
    const std::string anni[3] = {anno, std::to_string(a - 1), std::to_string(a - 2)};
    const std::string archivio = stato.t->gestoreXML->getCartellaArchivio();
    const ListaCommessa& commesse = *stato.t->listaCommessa;
    for (int y = 0; y < commesse.numeroAnni(); ++y)
        for (int k = 0; k < commesse.numeroId(y); ++k) {
            // Made anew for each job, so the folders of one job are not listed again under the
            // next.
            std::vector<std::string> marche;
            // No slash is added between the archive folder and the year, so the archive path must
            // already end with one.
            stato.t->gestoreFile->elencaCartelle(marche, archivio + commesse.getAnno(y) + "/" +
                                                             commesse.getIdCommessa(y, k) + "/Marche");
            // A mark gives at most three files, one per year; years for which it has no file are
            // skipped, so the parsing below does not fail on them.
            for (const std::string& m : marche)
                for (const std::string& annoFile : anni)
                    if (os::eFile(m + "/Giunti/" + annoFile + ".xml"))
                        stato.fileGiunti.push_back(m + "/Giunti/" + annoFile + ".xml");
        }
}

void analizzaFileGiunti() {
    for (const std::string& f : stato.fileGiunti) {
        // A new document for each file, so a parsed tree is freed before the next file is read.
        pugi::xml_document documento;
        verifica(documento.load_file(f.c_str()), "cannot parse " + f);
    }
}

// Builds one measurement on the standard set. prepara fills the shared state that the reference,
// the size text and, for one welder, the report itself read later. The callbacks are captured by
// value because they run after this function has returned.
banco::Misura misura(const std::string& nome, const std::string& tipo, std::function<bool(reportGenerale&)> crea,
                     std::function<void()> prepara, std::function<std::string()> dimensione,
                     std::string descrizioneRiferimento, std::function<void(const std::string&)> riferimento,
                     double millisecondi) {
    banco::Misura m;
    m.nome = nome;
    m.insieme = banco::insiemeStandard;
    m.prepara = [tipo, crea, prepara](const banco::Ambiente&, const std::string& cartella) {
        stato.t = avvia(cartella);
        preparaLogo();
        // Must come after the start, whose lists it reads, and before the first report, which may
        // need the welder's name it stores.
        prepara();
        reportGenerale report(stato.t);
        verifica(crea(report), tipo + " not written");
        // The path is derived from tipo, so tipo must match the name under which crea writes. The
        // images are counted only here, not in the runs.
        verificaLoghi(report.percorsoReport(tipo, ""));
    };
    m.dimensione = [dimensione](const banco::Ambiente&, const std::string&) { return dimensione(); };
    m.prova = [crea](const banco::Ambiente&, const std::string&) {
        reportGenerale report(stato.t);
        verifica(crea(report), "the report was not written");
    };
    m.descrizioneRiferimento = std::move(descrizioneRiferimento);
    m.riferimento = [riferimento](const banco::Ambiente&, const std::string& cartella) { riferimento(cartella); };
    m.millisecondiMassimi = millisecondi;
    return m;
}

std::string dimensioneStrumenti() {
    // Only the number of instruments is read from the program; the 20 and 20 are fixed text and
    // must be changed by hand if the set changes.
    return std::to_string(stato.t->listaStrumenti->getNumeroStrumenti()) +
           " instruments, 20 calibrations and 20 maintenances each";
}

std::string dimensioneGiunti() {
    // Needs the preparation to have run, since the number of joint files is the length of the list
    // it fills.
    return std::to_string(stato.t->listaCommessa->numeroCommesse()) + " jobs, " +
           std::to_string(stato.fileGiunti.size()) + " joint files of the last three years, " +
           std::to_string(stato.t->organigramma->getSaldatori().size()) + " welders in the chart";
}

}  // namespace

// Registers three reports on instruments, which share the plain-line baseline, and two on
// qualifications, which share the parsing one.
BANCO_REGISTRA(reportScadenze) {
    const std::string righe = "the page writer alone, the same rows as plain lines";
    banco::aggiungi(misura(
        "general reports, instruments and welders: instrument register (creaListaStrumenti)", "listaStrumenti",
        [](reportGenerale& r) { return r.creaListaStrumenti(); }, [] { righeStrumenti(false); },
        dimensioneStrumenti, righe, righeSemplici, 1000));
    banco::aggiungi(misura(
        "general reports, instruments and welders: calibration list (creaListaTarature)", "listaTarature",
        [](reportGenerale& r) { return r.creaListaTarature(); }, [] { righeStrumenti(true); },
        dimensioneStrumenti, righe, righeSemplici, 1000));
    // The baseline is the register's, one row per instrument, whatever number of deadlines falls
    // within the 12 months.
    banco::aggiungi(misura(
        "general reports, instruments and welders: instrument deadlines of 12 months (creaScadenzeTaraturePeriodo)",
        "scadenzeTaraturePeriodo", [](reportGenerale& r) { return r.creaScadenzeTaraturePeriodo("12 mesi"); },
        [] { righeStrumenti(false); }, dimensioneStrumenti, righe, righeSemplici, 1000));

    const std::string analisi = "pugixml parsing the joint files the report reads";
    banco::aggiungi(misura(
        "general reports, instruments and welders: biennial use of qualifications, every welder (creaQualificheBiennio)",
        "qualificheBiennio", [](reportGenerale& r) { return r.creaQualificheBiennio("TUTTI"); },
        [] { elencaFileGiunti(); }, dimensioneGiunti, analisi,
        [](const std::string&) { analizzaFileGiunti(); }, 5000));
    // The report covers one welder but the reference parses the same files as for all of them; the
    // time allowed is 2,000 ms instead of 5,000.
    banco::aggiungi(misura(
        "general reports, instruments and welders: biennial use of qualifications, one welder (creaQualificheBiennio)",
        "qualificheBiennio", [](reportGenerale& r) { return r.creaQualificheBiennio(stato.saldatore); },
        [] {
            elencaFileGiunti();
            const std::vector<Dipendente*> saldatori = stato.t->organigramma->getSaldatori();
            // Calling front() on an empty vector is undefined, so an empty chart has to stop here.
            verifica(!saldatori.empty(), "no welder in the chart");
            stato.saldatore = saldatori.front()->getNomeVisualizzato();
        },
        dimensioneGiunti, analisi, [](const std::string&) { analizzaFileGiunti(); }, 2000));
}
