// Suppliers and instruments: their generators, and the start-up load of the
// instrument register, the save of one instrument and the load of the
// supplier register, each against pugixml handling the same files.

#include "tools/bench/fornitoriStrumenti.h"

#include "tools/bench/Banco.h"
#include "tools/bench/personale.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/ListaRecord.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "personnel/ListaDipendenti.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {

// Ids run on across both files: with 1000 live and 300 deleted, Ids 0 to 999 go to the live root
// and 1000 to 1299 to the deleted one. Each record is a local object, written into its XML tree
// and then dropped, so the files are the result of this function.
void generaFornitori(classTotale& totale, int vivi, int eliminati) {
    ListaFornitori& lista = *totale.listaFornitori;
    XMLNode radici[] = {XMLNode::createXMLTopNode("ListaFornitori"),
                        XMLNode::createXMLTopNode("ListaFornitoriEliminati")};
    for (int i = 0; i < vivi + eliminati; ++i) {
        Fornitore f(&lista);
        f.setId(std::to_string(i));
        f.setNome("Fornitore " + std::to_string(i));
        f.setDescrizione("Acciai, bulloneria e gas tecnici");
        // The remainder plus one keeps the month within 1 to 12: supplier 11 gets December,
        // supplier 12 January again.
        f.setDataAperturaRapporto(stringaInData("1/" + std::to_string(i % 12 + 1) + "/2010"));
        // Ids 0, 7, 14 and so on are inactive, which makes 143 of the first 1000.
        f.setAttivo(i % 7 != 0);
        f.specifiche = {"Certificati 3.1 EN 10204", "Consegna entro 10 giorni"};
        f.documentiScansionati = {"qualifica_" + std::to_string(i) + ".pdf"};
        f.salvaXML(radici[i < vivi ? 0 : 1].addChild("fornitore"));
    }
    // The live file is written first; if that fails, the deleted one is not tried and the
    // exception ends the generation.
    if (!listaRecord::salvaArchivio(&totale, ListaFornitori::fileVivi, radici[0]) ||
        !listaRecord::salvaArchivio(&totale, ListaFornitori::fileEliminati, radici[1]))
        throw std::runtime_error("the supplier files were not written");
}

void generaStrumenti(classTotale& totale, int numero, int tarature, int manutenzioni) {
    ListaStrumenti& lista = *totale.listaStrumenti;
    const ListaDipendenti& dipendenti = *totale.listaDipendenti;
    // The operator index below is taken modulo the number of employees, so an empty staff would
    // divide by zero.
    if (dipendenti.getNumero() == 0) throw std::runtime_error("no employees to operate");
    const std::time_t inizio = stringaInData("15/01/2015");
    XMLNode radice = XMLNode::createXMLTopNode("ListaStrumenti");
    // Not restarted for each instrument, so the operators carry on where the last one stopped:
    // with 300 employees and 40 records each, instrument 7 starts at employee 280 and wraps to 0
    // after 20 records.
    int turno = 0;
    for (int s = 0; s < numero; ++s) {
        Strumento strumento(&lista);
        strumento.setId(std::to_string(s));
        strumento.setNome("Strumento " + std::to_string(s));
        strumento.setUbicazione("Officina, armadio " + std::to_string(s % 20));
        strumento.setDataAcquisto(inizio);
        strumento.setToleranzaTaratura("0,05 mm");
        // Every tenth instrument, 50 of 500, gets the short intervals. Its last record falls 19
        // months after January 2015 in the registered set, so it is long overdue, while 1200 keeps
        // the others far from their next date.
        const bool scaduto = s % 10 == 0;
        strumento.setFrequenzaTaratura(scaduto ? 12 : 1200);
        strumento.setFrequenzaManutenzione(scaduto ? 6 : 1200);
        for (int k = 0; k < tarature + manutenzioni; ++k) {
            auto r = std::make_unique<RegistrazioneStrumento>();
            // Calibrations and maintenances both start from the first month: with 20 of each, k =
            // 0 to 19 gives months 0 to 19, and k = 20 to 39 gives the same months again for the
            // maintenances. If both counts are zero the loop never runs, so the remainder is never
            // taken by zero.
            r->data = aggiungiMesi(inizio, k % std::max(tarature, manutenzioni));
            // A failed outcome at k = 0, 9, 18, 27 and 36: with 20 and 20 records, three
            // calibrations and two maintenances of each instrument.
            r->esito = k % 9 != 0;
            r->note = "Registrazione " + std::to_string(k);
            r->operatore = dipendenti.getDipendente(turno++ % static_cast<int>(dipendenti.getNumero()));
            r->verbale = "verbale_" + std::to_string(k) + ".pdf";
            // The first `tarature` values of k are calibrations and the rest maintenances. The
            // move hands the record over to the instrument, so r must not be used after it.
            if (k < tarature)
                strumento.aggiungiTaratura(std::move(r));
            else
                strumento.aggiungiManutenzione(std::move(r));
        }
        strumento.salvaXML(radice.addChild("strumento"));
    }
    // The highest Id written, 499 for 500 instruments, since Ids start at 0.
    radice.addAttribute("ultimoId", std::to_string(numero - 1));
    if (!listaRecord::salvaArchivio(&totale, ListaStrumenti::file, radice))
        throw std::runtime_error("the instrument file was not written");
}

}  // namespace banco

namespace {

// The generator and the checks of the rounds read these constants, but the generator's parameter
// text and the size texts repeat the same figures as literals, so they must be changed together.
const int numeroStrumenti = 500;
// Used for both kinds of record, hence 40 records an instrument and 20,000 in the file.
const int registrazioni = 20;
// The operators: the staff of the personnel measurements.
banco::DimensioniPersonale personale() {
    banco::DimensioniPersonale d;
    d.dipendenti = 300;
    return d;
}
const int fornitoriVivi = 1000;
const int fornitoriEliminati = 300;

// The data folder lives in <set>/Ferrolan, as under $XDG_DATA_HOME.
void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// Starts the program without windows. The core object is never freed, as in
// the program.
classTotale* avvia() {
    classTotale* t = new classTotale();
    // Set before the start-up runs, so that code reached from it through the global finds this
    // object. A later call moves the global to its own new object.
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    return t;
}

std::string archivio(const std::string& insieme) { return insieme + "/Ferrolan/dati/Archivio/"; }

// The bytes are summed before the division, so two files of 1000 bytes give 1 KB and not 0. A
// missing file makes file_size throw.
std::string kilobyte(const std::vector<std::string>& file) {
    std::uintmax_t byte = 0;
    for (const std::string& f : file) byte += fs::file_size(f);
    return std::to_string(byte / 1024) + " KB";
}

// The tree is local, so each call parses from nothing and frees the result before returning.
void analizza(const std::string& file) {
    pugi::xml_document documento;
    if (!documento.load_file(file.c_str())) throw std::runtime_error("cannot parse " + file);
}

// Queued messages and urgent lines would otherwise grow with every round.
void svuota(classTotale& t) {
    t.emergenze.clear();
    t.gestoreMessaggi->svuota();
}

// The measurement lambdas capture nothing, so what a prepare step sets up reaches the rounds
// through these two variables. Each prepare step replaces the core object with a newly started
// one.
classTotale* avviato = nullptr;
std::unique_ptr<Strumento> daSalvare;

}  // namespace

BANCO_REGISTRA(fornitoriStrumenti) {
    banco::Generatore g;
    g.nome = "fornitori-strumenti";
    g.parametri = "strumenti=500 tarature=20 manutenzioni=20 fornitori=1000 eliminati=300 " +
                  personale().testo();
    g.genera = [](const banco::Ambiente&, const std::string& cartella) {
        // Must come before the start, because the core object's archive lies under this folder.
        usaCartellaDati(cartella);
        classTotale* t = avvia();
        // The staff comes before the instruments, whose generator throws when there are no
        // employees to take as operators.
        banco::generaPersonale(t, personale());
        banco::generaFornitori(*t, fornitoriVivi, fornitoriEliminati);
        banco::generaStrumenti(*t, numeroStrumenti, registrazioni, registrazioni);
    };
    banco::aggiungi(g);

    banco::Misura carica;
    carica.nome = "instruments: start-up load with urgent lines";
    carica.insieme = "fornitori-strumenti";
    carica.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        usaCartellaDati(cartella);
        avviato = avvia();
    };
    carica.dimensione = [](const banco::Ambiente&, const std::string& cartella) {
        return "500 instruments x (20 + 20) records, 300 employees, " +
               kilobyte({archivio(cartella) + ListaStrumenti::file});
    };
    carica.prova = [](const banco::Ambiente&, const std::string&) {
        // Also needed by the check below: urgent lines left by the start-up or by an earlier round
        // would make it pass without this load having raised any.
        svuota(*avviato);
        // A separate list for each round, so the count below is that of this load alone and the
        // core object's own register is left as it is.
        ListaStrumenti lista(avviato);
        lista.caricaXML();
        // The set holds 50 overdue instruments, so a load that raises no urgent line has not
        // worked out their due dates.
        if (lista.getNumeroStrumenti() != numeroStrumenti || avviato->emergenze.empty())
            throw std::runtime_error("the instruments were not all read");
    };
    carica.descrizioneRiferimento = "pugixml parsing the file";
    carica.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        analizza(archivio(cartella) + ListaStrumenti::file);
    };
    carica.millisecondiMassimi = 500;
    banco::aggiungi(carica);

    banco::Misura salva;
    salva.nome = "instruments: save one instrument of 500";
    salva.insieme = "fornitori-strumenti";
    salva.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        usaCartellaDati(cartella);
        avviato = avvia();
        // Record 250, in the middle of the file. It is read once here, so the rounds time the save
        // without this read.
        daSalvare = avviato->listaStrumenti->caricaStrumento(numeroStrumenti / 2);
        if (!daSalvare) throw std::runtime_error("no instrument to save");
    };
    salva.dimensione = carica.dimensione;
    salva.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        // The same unchanged record is saved in each round, so the file keeps its 500 instruments
        // and the rounds stay comparable.
        if (!daSalvare->salva()) throw std::runtime_error("the instrument was not saved");
    };
    salva.descrizioneRiferimento = "pugixml parsing and writing the file";
    salva.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        pugi::xml_document documento;
        const std::string file = archivio(cartella) + ListaStrumenti::file;
        // The copy goes to the set's own folder, outside the archive, so the register that the
        // other rounds read is not touched.
        if (!documento.load_file(file.c_str()) ||
            !documento.save_file((cartella + "/copia.xml").c_str()))
            throw std::runtime_error("cannot parse or write " + file);
    };
    salva.millisecondiMassimi = 300;
    banco::aggiungi(salva);

    banco::Misura fornitori;
    fornitori.nome = "suppliers: load the register";
    fornitori.insieme = "fornitori-strumenti";
    fornitori.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        usaCartellaDati(cartella);
        avviato = avvia();
    };
    fornitori.dimensione = [](const banco::Ambiente&, const std::string& cartella) {
        return "1000 live + 300 deleted suppliers, " +
               kilobyte({archivio(cartella) + ListaFornitori::fileVivi,
                         archivio(cartella) + ListaFornitori::fileEliminati});
    };
    fornitori.prova = [](const banco::Ambiente&, const std::string&) {
        svuota(*avviato);
        // Constructing the list is enough to read both files: unlike the instruments, no separate
        // load call follows before the counts are checked.
        ListaFornitori lista(avviato);
        if (lista.getNumeroFornitori() != fornitoriVivi ||
            lista.getNumeroEliminati() != fornitoriEliminati)
            throw std::runtime_error("the suppliers were not all listed");
    };
    fornitori.descrizioneRiferimento = "pugixml parsing both files";
    fornitori.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        analizza(archivio(cartella) + ListaFornitori::fileVivi);
        analizza(archivio(cartella) + ListaFornitori::fileEliminati);
    };
    fornitori.millisecondiMassimi = 100;
    banco::aggiungi(fornitori);
}
