// Non-conformities and actions: their generator (part of the standard data
// set), and on that set the construction of both registers, the opening of
// one non-conformity, its save and the non-conformities of a supplier, each
// against pugixml handling the files the operation reads and writes.

#include "tools/bench/qualita.h"

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"
#include "quality/relazioni.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <algorithm>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {

// Fills the archive with made-up non-conformities and actions, then times four operations on them.
// generaQualita goes year by year: it builds records through the program's own NC and Azione
// classes, collects their links as pairs and writes the year's files; the supplier links span the
// years and go last, followed by a reload of both lists. In the measurements, prepara starts the
// program and fills the file-scope variables that dimensione, prova and riferimento read, so it
// has to run first. The counts and record numbers checked there follow from the generator's
// arithmetic, so the two must change together.
const char* const firmaGeneratoreQualita = FIRMA_SORGENTE;

// The last year is cut from the front of today's compact date, so the standard sizes move on with
// the clock: a set made in one year no longer matches them in the next.
DimensioniQualita DimensioniQualita::standard() {
    DimensioniQualita d;
    d.ultimoAnno = std::atoi(dataCompatta(std::time(nullptr)).substr(0, 4).c_str());
    return d;
}

// Names all five sizes, so two sets of different sizes cannot give the same text. A new field has
// to be added here too.
std::string DimensioniQualita::testo() const {
    return "nc=" + std::to_string(nc) + " azioni=" + std::to_string(azioni) + " anni=" +
           std::to_string(anni) + " ultimoAnno=" + std::to_string(ultimoAnno) +
           " ncFornitore=" + std::to_string(ncFornitore);
}

namespace {

// Turns a running number into a date of the given year. Days stay within 1 to 28, so the date
// exists in every month: 130 gives day 130 % 28 + 1 = 19 and month 130 % 12 + 1 = 11, hence 19/11.
std::time_t giorno(int anno, int progressivo) {
    return stringaInData(std::to_string(progressivo % 28 + 1) + "/" + std::to_string(progressivo % 12 + 1) +
                         "/" + std::to_string(anno));
}

// Records are numbered from 1 without gaps, so the count of a year's records is also its last
// number, and callers pass that count as `ultimo`.
void scriviAnno(classTotale& t, const std::string& file, XMLNode radice, int ultimo) {
    radice.updateAttribute("ultimoNumero", std::to_string(ultimo));
    richiedi(t.gestoreXML->salvaXML(true, file, radice), file + " was not written");
}

// Takes the pairs of a whole file at once, so a relation file costs one write however many records
// it links.
void scriviRelazioni(classTotale& t, const std::string& file, const char* elemento,
                     const std::vector<Relazione>& coppie) {
    richiedi(sostituisciRelazioni(&t, file, elemento, {}, coppie), file + " was not written");
}

}  // namespace

void generaQualita(classTotale& t, const DimensioniQualita& d, const std::vector<std::string>& commesse) {
    // Employees are picked below with a remainder by their number, so an empty staff list would
    // mean a division by zero.
    richiedi(t.listaNC != nullptr && t.listaAzioni != nullptr && t.listaFornitori != nullptr &&
                 t.listaDipendenti != nullptr && t.listaDipendenti->getNumero() > 0,
             "the core object is not started, or has no employees");
    // The supplier generator writes the file without the list.
    t.listaFornitori->caricaXML();
    const ListaDipendenti& persone = *t.listaDipendenti;
    const int numeroPersone = static_cast<int>(persone.getNumero());
    const int fornitori = t.listaFornitori->getNumeroFornitori();
    // Two suppliers are the minimum: the first takes the fixed quota, and the others are chosen
    // with a remainder by `fornitori - 1`, which must not be zero.
    richiedi(fornitori > 1, "no suppliers to blame");
    int perFornitoreZero = 0;
    int turnoFornitori = 1;

    // Declared outside the year loop because these links share one file at the root of the
    // archive, while the other relations have one file per year.
    std::vector<Relazione> fornitoriNC;
    for (int a = 0; a < d.anni; ++a) {
        // Counts up to `ultimoAnno` inclusive: with 8 years ending in 2024, a = 0 gives 2017 and a
        // = 7 gives 2024.
        const int anno = d.ultimoAnno - d.anni + 1 + a;
        const std::string testoAnno = std::to_string(anno);
        t.listaNC->preparaCartellaAnno(testoAnno);
        std::vector<std::string> commesseAnno;
        // Job Ids start with their year, so the first four characters pick this year's jobs. The
        // list stays empty for a year without jobs, and its non-conformities then get no job link.
        for (const std::string& id : commesse)
            if (id.compare(0, 4, testoAnno) == 0) commesseAnno.push_back(id);

        XMLNode radiceNC = XMLNode::createXMLTopNode("NC");
        std::vector<Relazione> ncCommesse, ncDipendenti;
        // The first years take one more each until the remainder is used up: 10 over 4 years gives
        // 3, 3, 2, 2, and the default 2000 over 8 gives 250 in each.
        const int ncAnno = d.nc / d.anni + (a < d.nc % d.anni ? 1 : 0);
        for (int k = 1; k <= ncAnno; ++k) {
            NC nc(t.listaNC);
            const std::string id = testoAnno + "_" + std::to_string(k);
            nc.setId(id);
            nc.setNumero("NC " + std::to_string(k) + "/" + testoAnno.substr(2));
            nc.setTipo(k % 7);
            // \xE0 is the single byte for an accented a in Latin-1. A hex escape swallows any hex
            // digits that follow it, so the space after it is needed to end it.
            nc.setDescrizione("Difformit\xE0 rilevata al controllo " + std::to_string(k) +
                              ": cordone incompleto sul giunto di testa");
            nc.setAnalisi("Parametri di saldatura fuori dal campo della WPS");
            nc.setFirma("Responsabile qualit\xE0");
            nc.setDataApertura(giorno(anno, k));
            nc.setRisoluzioneCosa("Ripresa della saldatura e nuovo controllo visivo");
            nc.storico->aggiungi(giorno(anno, k), giorno(anno, k + 10));
            // The second entry, with its reason, is what makes the resolution date a rescheduled
            // one.
            nc.storico->aggiungi(giorno(anno, k + 5), giorno(anno, k + 20), "Materiale in ritardo");
            if (k % 2 == 0) {
                nc.setRisoluzioneChiusura("Chiusa con esito positivo");
                nc.setDataRisoluzione(giorno(anno, k + 20));
            }
            if (NC::tipoFornitore(nc.getTipo())) {
                // The quota is counted across years, not per year. With 250 a year, types 4 and 5
                // come up 72 times, so supplier 0 takes 72, 72 and 56 in the first three years to
                // reach 200. After that the remainder plus one cycles through positions 1 to
                // fornitori - 1 and never returns to 0.
                const bool zero = perFornitoreZero < d.ncFornitore;
                const int posizione = zero ? 0 : turnoFornitori++ % (fornitori - 1) + 1;
                if (zero) ++perFornitoreZero;
                // The record keeps the supplier's position in the list, whereas the relation pair
                // keeps its Id.
                nc.setCausa(posizione);
                fornitoriNC.push_back({"nc", id, "fornitore", t.listaFornitori->getIdFornitore(posizione)});
            } else {
                nc.setCausa(k % 5);
            }
            if (!commesseAnno.empty())
                ncCommesse.push_back({"nc", id, "commessa", commesseAnno[static_cast<std::size_t>(k) %
                                                                        commesseAnno.size()]});
            // Three consecutive employees, wrapping at the end of the list: with 300 of them,
            // number 130 starts at 390 % 300 = 90 and names those at 90, 91 and 92. They are
            // distinct only when there are at least three employees.
            for (int j = 0; j < 3; ++j)
                ncDipendenti.push_back(
                    {"nc", id, "dipendente", persone.getDipendente((k * 3 + j) % numeroPersone)->getId()});
            XMLNode elemento = radiceNC.addChild("nc");
            nc.salvaXML(elemento);
            nc.salvaXML(elemento);  // as the register stores it
        }
        scriviAnno(t, testoAnno + "/NC.xml", radiceNC, ncAnno);
        scriviRelazioni(t, testoAnno + "/ZRelNCComm.xml", "nc", ncCommesse);
        scriviRelazioni(t, testoAnno + "/ZRelNCDipendenti.xml", "nc", ncDipendenti);

        XMLNode radiceAzioni = XMLNode::createXMLTopNode("ListaAzioni");
        std::vector<Relazione> azioniNC, azioniDipendenti;
        const int azioniAnno = d.azioni / d.anni + (a < d.azioni % d.anni ? 1 : 0);
        for (int j = 1; j <= azioniAnno; ++j) {
            Azione azione(t.listaAzioni);
            const std::string id = testoAnno + "_" + std::to_string(j);
            azione.setId(id);
            azione.setNumero("AC " + std::to_string(j) + "/" + testoAnno.substr(2));
            azione.setTipo(j % 2);
            azione.setDescrizione("Formazione dei saldatori sui parametri della WPS");
            azione.setFirma("Responsabile qualit\xE0");
            azione.setAnalisi("Istruzioni operative non aggiornate");
            azione.setDataApertura(giorno(anno, j + 1));
            azione.setRisoluzioneCosa("Aggiornamento delle istruzioni e verifica in officina");
            azione.setEfficaciaCosa("Controlli visivi dei tre mesi successivi");
            azione.risoluzione_quando->aggiungi(giorno(anno, j + 1), giorno(anno, j + 15));
            azione.efficacia_quando->aggiungi(giorno(anno, j + 1), giorno(anno, j + 90));
            azione.setEsitoEfficacia(j % 3 != 0);
            // Integer division pairs the actions: 1 and 2 go to non-conformity 1, 21 and 22 to
            // number 11. With 125 actions, number 63 gets only the last one and those after it get
            // none.
            const int nc = (j + 1) / 2;
            // Keeps links from naming a non-conformity that does not exist: with 3 in the year,
            // actions 7 and 8 would point to number 4 and stay unlinked.
            if (nc <= ncAnno) azioniNC.push_back({"azione", id, "nc", testoAnno + "_" + std::to_string(nc)});
            for (int p = 0; p < 2; ++p)
                azioniDipendenti.push_back(
                    {"azione", id, "dipendente", persone.getDipendente((j * 2 + p) % numeroPersone)->getId()});
            XMLNode elemento = radiceAzioni.addChild("azione");
            azione.salvaXML(elemento);
            // Written twice into the same element, like the non-conformities above.
            azione.salvaXML(elemento);
        }
        scriviAnno(t, testoAnno + "/ListaAzioni.xml", radiceAzioni, azioniAnno);
        scriviRelazioni(t, testoAnno + "/ZRelAzioniNC.xml", "azione", azioniNC);
        scriviRelazioni(t, testoAnno + "/ZRelAzioniDipendenti.xml", "azione", azioniDipendenti);
    }
    scriviRelazioni(t, "ZRelFornitoriNC.xml", "nc", fornitoriNC);
    // Catches sizes too small for the quota. With 80 non-conformities over 8 years, each year has
    // 10 and only numbers 4 and 5 are a supplier's, 16 in all against the 200 wanted.
    richiedi(perFornitoreZero == d.ncFornitore, "too few supplier non-conformities for supplier 0");
    // The records went straight to the files without being added to the lists, so both lists are
    // read again once everything is written.
    t.listaNC->caricaXML();
    t.listaAzioni->caricaXML();
}

}  // namespace banco

namespace {

banco::DimensioniQualita dimensioni() { return banco::DimensioniQualita::standard(); }

// The data folder lives in <set>/Ferrolan, as under $XDG_DATA_HOME.
void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// Starts the program without windows; never freed, as in the program.
classTotale* avvia(const std::string& insieme) {
    // The data folder is chosen through the environment, so this comes before the core object is
    // built and started.
    usaCartellaDati(insieme);
    classTotale* t = new classTotale();
    // The global is set before the start-up runs, so whatever reads it during inizializza finds
    // this object and not one left by an earlier measurement.
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    return t;
}

std::string archivio(const std::string& insieme) { return insieme + "/Ferrolan/dati/Archivio/"; }

// Rounds down to whole kilobytes: 1535 bytes read as 1 KB. file_size throws when a file is
// missing, so a wrong path stops the measurement instead of shrinking the figure.
std::string kilobyte(const std::vector<std::string>& file) {
    std::uintmax_t byte = 0;
    for (const std::string& f : file) byte += fs::file_size(f);
    return std::to_string(byte / 1024) + " KB";
}

// Parses each file into its own document and drops the tree at once. A missing or malformed file
// throws, so a baseline cannot look fast by reading nothing.
void analizza(const std::vector<std::string>& file) {
    for (const std::string& f : file) {
        pugi::xml_document documento;
        if (!documento.load_file(f.c_str())) throw std::runtime_error("cannot parse " + f);
    }
}

// Shared by the measurements: each prepara puts its own newly started program here, and the
// records below are loaded from that program's lists.
classTotale* avviato = nullptr;
std::unique_ptr<NC> daSalvare;
std::unique_ptr<Fornitore> fornitore;
// The files each measured operation reads, for its baseline.
std::vector<std::string> fileRegistri, fileApertura, fileSalvataggio, fileFornitore;

std::string anno(int indietro) { return std::to_string(dimensioni().ultimoAnno - indietro); }
// A year in the middle of the registers that holds jobs, so that its NCs
// are linked to one (a smaller archive asked for by FERROLAN_BANCO_ARCHIVIO
// may cover only the last years).
std::string annoMedio() {
    // Three years back when the job archive covers at least four years, otherwise its oldest year:
    // with 2 years, min(3, 1) gives last year.
    return anno(std::min(3, banco::DimensioniArchivio::daAmbiente().anni - 1));
}

// The year files of both registers.
std::vector<std::string> fileDeiRegistri(const std::string& cartella) {
    std::vector<std::string> file;
    for (int a = 0; a < dimensioni().anni; ++a) {
        file.push_back(archivio(cartella) + anno(a) + "/NC.xml");
        file.push_back(archivio(cartella) + anno(a) + "/ListaAzioni.xml");
    }
    return file;
}

// Called at the start of each timed run, so messages left by one repetition do not pile up in the
// next.
void svuota(classTotale& t) { t.gestoreMessaggi->svuota(); }

}  // namespace

BANCO_REGISTRA(qualita) {
    using banco::insiemeStandard;

    banco::Misura registri;
    registri.nome = "quality: construct the NC and action registers";
    registri.insieme = insiemeStandard;
    registri.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        fileRegistri = fileDeiRegistri(cartella);
    };
    registri.dimensione = [](const banco::Ambiente&, const std::string&) {
        return "2000 NCs and 1000 actions over 8 years, " + kilobyte(fileRegistri);
    };
    registri.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        // Both registers are local, so every run builds them from the files again and also pays
        // for their destruction.
        ListaNC nc(avviato);
        ListaAzioni azioni(avviato);
        // Index 7 is the last of 8 years; 2000 / 8 = 250 and 1000 / 8 = 125. These figures and the
        // texts of the measurements are fixed, so other default sizes need them changed.
        if (nc.getNumeroAnni() != 8 || nc.contaNC(7) != 250 || azioni.contaAzioni(7) != 125)
            throw std::runtime_error("the registers were not all listed");
    };
    registri.descrizioneRiferimento = "pugixml parsing the 16 year files";
    registri.riferimento = [](const banco::Ambiente&, const std::string&) { analizza(fileRegistri); };
    registri.millisecondiMassimi = 500;
    banco::aggiungi(registri);

    banco::Misura apertura;
    apertura.nome = "quality: ListaNC::caricaNC with its relation reads";
    apertura.insieme = insiemeStandard;
    apertura.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        const std::string a = archivio(cartella) + annoMedio();
        fileApertura = {a + "/NC.xml", a + "/ZRelNCComm.xml", a + "/ZRelNCDipendenti.xml",
                        archivio(cartella) + "ZRelFornitoriNC.xml"};
    };
    apertura.dimensione = [](const banco::Ambiente&, const std::string&) {
        return "a supplier NC of 250 in its year, " + kilobyte(fileApertura);
    };
    apertura.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        ListaNC& l = *avviato->listaNC;
        const int y = l.trovaAnno(annoMedio());
        // Non-conformity 130 of the year: type 4, a supplier's.
        auto nc = l.caricaNC(y, l.trovaId(annoMedio() + "_130", y));
        // Each test covers a different relation file: the supplier, the three employees and the
        // job. A record read without one of them would make the timing meaningless.
        if (!nc || nc->getIdFornitore().empty() || nc->dipendenti->getNumero() != 3 ||
            nc->getIdCommessa().empty())
            throw std::runtime_error("the non-conformity was not read whole");
    };
    apertura.descrizioneRiferimento = "pugixml parsing the year file and the three relation files";
    apertura.riferimento = [](const banco::Ambiente&, const std::string&) { analizza(fileApertura); };
    apertura.millisecondiMassimi = 50;
    banco::aggiungi(apertura);

    banco::Misura salva;
    salva.nome = "quality: NC::salva with 3 employees and 2 actions";
    salva.insieme = insiemeStandard;
    salva.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        ListaNC& l = *avviato->listaNC;
        const int y = l.trovaAnno(annoMedio());
        // Number 11 owns actions 21 and 22, well within the year's 125, and 11 % 7 = 4 makes it a
        // supplier's too, so its save involves every kind of link.
        daSalvare = l.caricaNC(y, l.trovaId(annoMedio() + "_11", y));
        if (!daSalvare || daSalvare->getAzioni().size() != 2 || daSalvare->dipendenti->getNumero() != 3)
            throw std::runtime_error("no non-conformity with 3 employees and 2 actions");
        const std::string a = archivio(cartella) + annoMedio();
        fileSalvataggio = fileDeiRegistri(cartella);
        for (const char* f : {"/ZRelNCComm.xml", "/ZRelNCDipendenti.xml", "/ZRelAzioniNC.xml"})
            fileSalvataggio.push_back(a + f);
        fileSalvataggio.push_back(archivio(cartella) + "ZRelFornitoriNC.xml");
    };
    salva.dimensione = [](const banco::Ambiente&, const std::string&) {
        return "one of 2000 NCs, " + kilobyte(fileSalvataggio) + " read";
    };
    salva.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        // The same loaded record is saved on each repetition without changes, so the set keeps its
        // contents for the runs that follow.
        if (!daSalvare->salva()) throw std::runtime_error("the non-conformity was not saved");
    };
    salva.descrizioneRiferimento = "pugixml parsing the files it reads and writing its year file";
    salva.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        analizza(fileSalvataggio);
        pugi::xml_document documento;
        const std::string file = archivio(cartella) + annoMedio() + "/NC.xml";
        // The copy goes to the top of the set, outside the Ferrolan data folder, so the baseline
        // never writes over the archive it is compared on.
        if (!documento.load_file(file.c_str()) || !documento.save_file((cartella + "/copia.xml").c_str()))
            throw std::runtime_error("cannot parse or write " + file);
    };
    salva.millisecondiMassimi = 300;
    banco::aggiungi(salva);

    banco::Misura delFornitore;
    delFornitore.nome = "quality: the NCs of a supplier linked to 200";
    delFornitore.insieme = insiemeStandard;
    delFornitore.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        avviato = avvia(cartella);
        fornitore = avviato->listaFornitori->caricaFornitore(0);
        // The supplier is loaded by position, while the quota is described by Id; this makes sure
        // that the first in the list is also the one with Id "0".
        if (!fornitore || fornitore->getId() != "0") throw std::runtime_error("no supplier 0");
        fileFornitore = {archivio(cartella) + "ZRelFornitoriNC.xml"};
        for (int a = 0; a < dimensioni().anni; ++a)
            for (const char* f : {"/NC.xml", "/ZRelNCComm.xml", "/ZRelNCDipendenti.xml"})
                fileFornitore.push_back(archivio(cartella) + anno(a) + f);
    };
    delFornitore.dimensione = [](const banco::Ambiente&, const std::string&) {
        return "200 of 2000 NCs, " + kilobyte(fileFornitore);
    };
    delFornitore.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        // 200 is the default `ncFornitore`, which the generator gave to the supplier at position
        // 0.
        if (fornitore->getNC().size() != 200) throw std::runtime_error("not every NC of the supplier was read");
    };
    delFornitore.descrizioneRiferimento = "pugixml parsing the files they are read from";
    delFornitore.riferimento = [](const banco::Ambiente&, const std::string&) { analizza(fileFornitore); };
    delFornitore.millisecondiMassimi = 500;
    banco::aggiungi(delFornitore);
}
