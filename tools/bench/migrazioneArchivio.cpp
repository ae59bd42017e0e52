// The conversion of a year kept in the older layout (all its jobs in one
// yearly file, their marks, positions and joints in further yearly files
// linked by relation files) into a folder per job, as the start-up does
// when it finds one. The set "archivio-vecchio" holds a prepared data
// folder and, beside it, two such years of 10,000 and 1,000 joints: ten jobs, the first of one mark that holds half
// the joints, the others of ten marks each; every mark with a position for
// each two joints, every joint welded, half of them with a dated visual
// control, each naming two positions in the year's relation file.
//
// Measured: the conversion of the 10,000 joints (the rebuild of the job
// list that finds the year), a durable operation, against the durable limit
// of the same work: pugixml parsing the year's files, then the files the
// conversion makes (the jobs' files, the whole list of what they lack)
// written anew as a plain program writes them, each file and folder flushed (at most twice as long: the conversion also reads its
// jobs into records, records its plans and sets the yearly files aside);
// beside it, shown but not judged, pugixml parsing the year's files, older
// and converted, alone; and its growth, 10,000 joints against 1,000. The
// conversion changes the data: before each run the year is put back as the
// set holds it, untimed.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/durevole.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/gestoreCartella.h"
#include "jobs/ListaCommessa.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using banco::Ambiente;
using banco::richiedi;

const char* const anno = "2013";
const int commesse = 10;
const int marchePerCommessa = 10;

void scrivi(const std::string& percorso, const std::string& radice, const std::string& corpo) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<" << radice << ">\r\n" << corpo << "</" << radice
      << ">\r\n";
    richiedi(static_cast<bool>(f), "cannot write " + percorso);
}

std::string relazione(const char* a, const std::string& idA, const char* b, const std::string& idB) {
    return std::string("\t<relazione>\r\n\t\t<") + a + ">" + idA + "</" + a + ">\r\n\t\t<" + b + ">" + idB + "</" +
           b + ">\r\n\t</relazione>\r\n";
}

// The year's files, in the older layout, into `cartella`.
void scriviAnnoVecchio(const std::string& cartella, int giunti) {
    fs::create_directories(cartella);
    // Half the joints in the first job's one mark, the rest spread over the
    // other jobs' marks.
    const int marcheMinori = (commesse - 1) * marchePerCommessa;
    const int perMarcaMinore = giunti / 2 / marcheMinori;
    const int nellaGrande = giunti - perMarcaMinore * marcheMinori;
    std::string xmlCommesse, xmlMarche, relMarche, xmlPosizioni, relPosizioni, xmlGiunti, relGiunti, relSald;
    int numeroMarca = 0, numeroPosizione = 0, numeroGiunto = 0;
    for (int c = 1; c <= commesse; ++c) {
        const std::string idCommessa = std::string(anno) + "_" + std::to_string(c);
        xmlCommesse += "\t<commessa>\r\n\t\t<Id>" + idCommessa + "</Id>\r\n\t\t<nome>Commessa " + std::to_string(c) +
                       "</nome>\r\n\t\t<dataInizio>10/03/" + anno +
                       "</dataInizio>\r\n\t\t<statoCommessa>1</statoCommessa>\r\n\t</commessa>\r\n";
        const int marche = c == 1 ? 1 : marchePerCommessa;
        for (int m = 0; m < marche; ++m) {
            const std::string idMarca = std::string(anno) + "_" + std::to_string(++numeroMarca);
            xmlMarche += "\t<marca>\r\n\t\t<Id>" + idMarca + "</Id>\r\n\t\t<nome>M" + std::to_string(numeroMarca) +
                         "</nome>\r\n\t</marca>\r\n";
            relMarche += relazione("commessa", idCommessa, "marca", idMarca);
            const int giuntiMarca = c == 1 ? nellaGrande : perMarcaMinore;
            const int primaPosizione = numeroPosizione + 1;
            const int posizioni = giuntiMarca / 2 > 2 ? giuntiMarca / 2 : 2;
            for (int p = 0; p < posizioni; ++p) {
                const std::string idPosizione = std::string(anno) + "_" + std::to_string(++numeroPosizione);
                xmlPosizioni += "\t<posizione>\r\n\t\t<Id>" + idPosizione + "</Id>\r\n\t\t<nome>P" +
                                std::to_string(numeroPosizione) + "</nome>\r\n\t</posizione>\r\n";
                relPosizioni += relazione("marca", idMarca, "posizione", idPosizione);
            }
            for (int g = 0; g < giuntiMarca; ++g) {
                const std::string idGiunto = std::string(anno) + "_" + std::to_string(++numeroGiunto);
                xmlGiunti += "\t<giunto>\r\n\t\t<Id>" + idGiunto + "</Id>\r\n\t\t<nome>G" +
                             std::to_string(numeroGiunto) + "</nome>\r\n\t\t<data>03/04/" + anno +
                             "</data>\r\n\t\t<clasEXC>2</clasEXC>\r\n";
                if (numeroGiunto % 2 == 0)
                    xmlGiunti += "\t\t<controlli>\r\n\t\t\t<tipoControllo>0</tipoControllo>\r\n\t\t\t<dataControllo>"
                                 "05/04/" +
                                 std::string(anno) + "</dataControllo>\r\n\t\t</controlli>\r\n";
                xmlGiunti += "\t</giunto>\r\n";
                relGiunti += relazione("marca", idMarca, "giunto", idGiunto);
                for (int k = 0; k < 2; ++k) {
                    const int posizione = primaPosizione + (g + k) % posizioni;
                    relSald += relazione("giunto", idGiunto, "posizione", std::string(anno) + "_" + std::to_string(posizione));
                }
            }
        }
    }
    scrivi(cartella + "/Commesse.xml", "Commesse", xmlCommesse);
    scrivi(cartella + "/Marche.xml", "Marche", xmlMarche);
    scrivi(cartella + "/ZRelComComp.xml", "Relazioni", relMarche);
    scrivi(cartella + "/Posizioni.xml", "Posizioni", xmlPosizioni);
    scrivi(cartella + "/ZRelCompMat.xml", "Relazioni", relPosizioni);
    scrivi(cartella + "/Giunti.xml", "Giunti", xmlGiunti);
    scrivi(cartella + "/ZRelCompSald.xml", "Relazioni", relGiunti);
    scrivi(cartella + "/ZRelSaldMat.xml", "Relazioni", relSald);
}

const char* const insieme = "archivio-vecchio";

// The set: a data folder prepared by a first start, and the two years of
// the older layout kept beside it ("anno-vecchio-<joints>"), for each run
// to put in the archive, one at a time: the program converts what it finds.
banco::Generatore generatore() {
    banco::Generatore g;
    g.nome = insieme;
    g.parametri = "giunti=10000 e 1000 commesse=" + std::to_string(commesse) +
                  " marche=" + std::to_string(marchePerCommessa);
    g.genera = [](const Ambiente&, const std::string& cartella) {
        setenv("XDG_DATA_HOME", cartella.c_str(), 1);
        auto* t = new classTotale();  // never freed, as in the program
        totale = t;
        richiedi(t->inizializza(), "the start-up handed over to the launcher");
        for (int giunti : {10000, 1000})
            scriviAnnoVecchio(cartella + "/anno-vecchio-" + std::to_string(giunti), giunti);
    };
    return g;
}

// The program started once on a working copy of the set, and the files of
// each year.
struct Lavoro {
    classTotale* t = nullptr;
    std::string copia;
    std::string archivio;
    std::string report;
    banco::InsiemeFile file[2];  // 10,000 and 1,000 joints
    banco::InsiemeFile convertiti;  // the jobs' files the 10,000 joints become
    banco::FileInMemoria fatti;     // the same, as the conversion wrote them
    int riferimenti = 0;            // the folders the baseline wrote them into
} lavoro;

const int giuntiAnno[2] = {10000, 1000};

std::string annoVecchio(int i) { return lavoro.copia + "/anno-vecchio-" + std::to_string(giuntiAnno[i]); }

// What an earlier conversion made is moved aside, not removed: on a file
// system without a journal, ext4 skips the inodes freed in the last minutes
// when it makes new ones, and thousands freed just before each run would
// slow down the files and folders the run makes, which a user's one
// conversion never meets. The working copy, and all that was moved aside
// with it, goes when the next runner starts.
void mettiDaParte(const fs::path& cosa) {
    static int scarti = 0;
    const fs::path parte = fs::path(lavoro.copia) / "scarti" / std::to_string(++scarti);
    fs::create_directories(parte);
    fs::rename(cosa, parte / cosa.filename());
}

// The year of `i` as the set holds it, and nothing of an earlier conversion.
void rimetti(int i) {
    if (fs::exists(lavoro.archivio + anno)) mettiDaParte(lavoro.archivio + anno);
    std::vector<fs::path> fatte;
    for (const auto& v : fs::directory_iterator(lavoro.report))
        if (v.path().filename().string().rfind(std::string(anno) + "_", 0) == 0) fatte.push_back(v.path());
    for (const fs::path& f : fatte) mettiDaParte(f);
    fs::copy(annoVecchio(i), lavoro.archivio + anno, fs::copy_options::recursive);
}

void converti() {
    totale = lavoro.t;
    ListaCommessa lista(lavoro.t);
    lista.carica();
    const int y = lista.trovaAnno(anno);
    if (y < 0 || lista.numeroId(y) != commesse || fs::exists(lavoro.archivio + anno + "/Commesse.xml")) {
        std::string detto;
        for (std::size_t i = 0; i < lavoro.t->gestoreMessaggi->numeroMessaggi(); ++i)
            detto += "; " + lavoro.t->gestoreMessaggi->getTesto(i);
        throw std::runtime_error("the year was not converted" + detto);
    }
    lavoro.t->gestoreMessaggi->svuota();
    lavoro.t->emergenze.clear();
}

void avvia(const std::string& cartella) {
    if (lavoro.t != nullptr) return;
    lavoro.copia = cartella + "-lavoro";
    banco::copiaDiLavoro(cartella, lavoro.copia, false);
    setenv("XDG_DATA_HOME", lavoro.copia.c_str(), 1);
    lavoro.t = new classTotale();  // never freed, as in the program
    totale = lavoro.t;
    richiedi(lavoro.t->inizializza(), "the start-up handed over to the launcher");
    lavoro.archivio = lavoro.t->gestoreXML->getCartellaArchivio();
    lavoro.report = lavoro.t->gestoreCartellaReportCommesse->percorsoCartella;
    for (int i = 0; i < 2; ++i)
        for (const auto& v : fs::directory_iterator(annoVecchio(i))) lavoro.file[i].aggiungi(v.path().string());
    // What a conversion writes: the jobs' own files, and the whole list of
    // what it found lacking, beside the archive.
    rimetti(0);
    converti();
    for (const auto& v : fs::directory_iterator(lavoro.archivio + anno)) {
        if (!v.is_directory()) continue;
        lavoro.convertiti.aggiungiSotto(v.path().string());
        banco::FileInMemoria commessa;
        commessa.leggiSotto(v.path().string());
        for (auto& [relativo, byte] : commessa.file)
            lavoro.fatti.file.emplace_back(v.path().filename().string() + "/" + relativo, std::move(byte));
    }
    const fs::path dati = fs::path(lavoro.archivio).parent_path().parent_path();
    for (const auto& v : fs::directory_iterator(dati))
        if (v.path().filename().string().rfind("ConversioneArchivio_", 0) == 0) {
            lavoro.fatti.aggiungi(v.path().string(), v.path().filename().string());
            break;
        }
}

// The durable limit of the conversion's work: the year's files parsed, the
// jobs' files written anew into a folder of their own, each file and
// folder flushed. Each run writes a new folder, as each conversion does.
void riferimentoDurevole() {
    lavoro.file[0].analizza();
    lavoro.fatti.scriviDurevoli(lavoro.copia + "/riferimento/" + std::to_string(++lavoro.riferimenti));
}

}  // namespace

BANCO_REGISTRA(migrazioneArchivio) {
    banco::aggiungi(generatore());

    banco::Misura conversione;
    conversione.nome = "jobs: a year of 10,000 joints in the older layout converted (ListaCommessa::carica)";
    conversione.insieme = insieme;
    conversione.prepara = [](const Ambiente&, const std::string& cartella) { avvia(cartella); };
    conversione.dimensione = [](const Ambiente&, const std::string&) {
        return std::to_string(commesse) + " jobs, 10,000 joints; " + lavoro.file[0].descrizione() +
               ", converted into " + lavoro.convertiti.descrizione();
    };
    conversione.primaProva = [] { rimetti(0); };
    conversione.prova = [](const Ambiente&, const std::string&) { converti(); };
    conversione.descrizioneRiferimento =
        "pugixml parsing the year's files, then the files it makes written, each file and folder flushed";
    conversione.riferimento = [](const Ambiente&, const std::string&) { riferimentoDurevole(); };
    conversione.descrizioneRiferimentoMostrato = "pugixml parsing the year's files, older and converted";
    conversione.riferimentoMostrato = [](const Ambiente&, const std::string&) {
        lavoro.file[0].analizza();
        lavoro.convertiti.analizza();
    };
    conversione.rapportoMassimo = 2;
    banco::aggiungi(conversione);

    banco::Misura crescita;
    crescita.nome = "jobs growth: a year in the older layout converted (10,000 joints against 1,000)";
    crescita.insieme = insieme;
    crescita.prepara = conversione.prepara;
    crescita.dimensione = [](const Ambiente&, const std::string&) {
        return lavoro.file[0].descrizione() + " against " + lavoro.file[1].descrizione();
    };
    crescita.primaProva = [] { rimetti(0); };
    crescita.primaRiferimento = [] { rimetti(1); };
    crescita.prova = [](const Ambiente&, const std::string&) { converti(); };
    crescita.descrizioneRiferimento = "the same on the year of 1,000 joints";
    crescita.riferimento = [](const Ambiente&, const std::string&) { converti(); };
    crescita.rapportoMassimo = 12;
    crescita.ripetizioni = 5;
    banco::aggiungi(crescita);
}
