// The job archive: a job's file with its requirements review, its marks,
// positions and joints, the numbers a year gave, the receipt of a save cut
// short, and the older one-file-per-year layout that the job list converts.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Conta = std::function<std::size_t(const Commessa&)>;

// Every job of the list, read with its marks (the job's reader reads them);
// answers what `conta` counts in them.
std::size_t leggiTutte(ListaCommessa& lista, const Conta& conta) {
    std::size_t letti = 0;
    for (int anno = 0; anno < lista.numeroAnni(); ++anno)
        for (int i = 0; i < lista.numeroId(anno); ++i) {
            std::unique_ptr<Commessa> commessa = lista.caricaCommessa(anno, i);
            if (commessa == nullptr) continue;
            commessa->numeroGiuntiNonSaldati();
            commessa->numeroGiuntiSenzaVT();
            std::string testo;
            commessa->controllaDatiCommessa(testo);
            commessa->riesameCompleto();
            letti += conta(*commessa);
        }
    return letti;
}

// What each file of a job holds: the job's own file its documents and the
// answers of its review; a mark's file the mark and its treatments; then
// the positions and the joints of the marks.
std::size_t fileCommessa(const Commessa& c) {
    std::size_t n = 1 + c.documentiScansionati.size() + c.certificatiTrattamenti.size() +
                    c.certificatiColata.size() + c.verbaliCND.size();
    const CommessaRiesame& riesame = *c.riesame;
    for (int categoria = 0; categoria < riesame.numeroCategorie(); ++categoria)
        for (int voce = 0; voce < riesame.numeroVoci(categoria); ++voce)
            if (riesame.getRisposta(categoria, voce) != CommessaRiesame::NESSUNA_RISPOSTA) ++n;
    return n;
}
std::size_t fileMarche(const Commessa& c) {
    std::size_t n = 0;
    for (unsigned i = 0; i < c.marche->dimensione(); ++i)
        n += 1 + c.marche->elemento(static_cast<int>(i))->trattamenti.size();
    return n;
}
std::size_t filePosizioni(const Commessa& c) {
    std::size_t n = 0;
    for (unsigned i = 0; i < c.marche->dimensione(); ++i)
        n += static_cast<std::size_t>(c.marche->elemento(static_cast<int>(i))->posizioni->dimensione());
    return n;
}
std::size_t fileGiunti(const Commessa& c) {
    std::size_t n = 0;
    for (unsigned i = 0; i < c.marche->dimensione(); ++i)
        n += c.marche->elemento(static_cast<int>(i))->giunti->dimensione();
    return n;
}

// The input as one file of the fixture's job, then the job read back.
void comeFileDellaCommessa(const std::string& relativo, const std::string& dati, const Conta& conta) {
    fuzz::scrivi(fuzz::cartellaCommessaDiProva() + "/" + relativo, dati);
    fuzz::contaLetti(leggiTutte(*totale->listaCommessa, conta));
}

// The files of a year of the older layout beside its jobs' file, in the
// order the conversion reads them.
const char* const fileAnnuali[] = {"Marche.xml",      "Posizioni.xml",    "Giunti.xml",
                                   "ZRelComComp.xml", "ZRelCompMat.xml",  "ZRelCompSald.xml",
                                   "ZRelSaldMat.xml", "CommesseConvertite.xml", "ConversioneInCorso.xml"};
// Inside an input of the older layout, a line "<!--file:NAME-->" starts the
// text of the year's file NAME (one of fileAnnuali; a part under any other
// name is left out); what comes before the first such line is the jobs' file.
const char* const inizioParte = "<!--file:";
const char* const fineNome = "-->";

struct Parte {
    std::string nome;
    std::string testo;
};

std::vector<Parte> partiAnnuali(const std::string& dati) {
    std::vector<Parte> parti{{"Commesse.xml", ""}};
    std::size_t da = 0;
    for (;;) {
        const std::size_t inizio = dati.find(inizioParte, da);
        parti.back().testo = dati.substr(da, inizio == std::string::npos ? std::string::npos : inizio - da);
        if (inizio == std::string::npos) break;
        const std::size_t nome = inizio + std::char_traits<char>::length(inizioParte);
        const std::size_t fine = dati.find(fineNome, nome);
        if (fine == std::string::npos) break;
        parti.push_back({dati.substr(nome, fine - nome), ""});
        da = fine + std::char_traits<char>::length(fineNome);
        // The line break that ends the marker belongs to no file.
        if (dati.compare(da, 2, "\r\n") == 0) da += 2;
        else if (dati.compare(da, 1, "\n") == 0) da += 1;
    }
    return parti;
}

}  // namespace

BERSAGLIO_FUZZ(commessa) {
    fuzz::scrivi(fuzz::cartellaCommessaDiProva() + "/Commessa.xml", dati);
    totale->listaCommessa->carica();
    fuzz::contaLetti(leggiTutte(*totale->listaCommessa, fileCommessa));
}

BERSAGLIO_FUZZ(numeriCommesse) {
    // The largest number the fixture's year gave, which the next job's
    // number must pass.
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/NumeriCommesse.xml", dati);
    totale->listaCommessa->prossimoId("2014");
}

BERSAGLIO_FUZZ(marca) { comeFileDellaCommessa(fuzz::marcaDiProva() + "/Marca.xml", dati, fileMarche); }

BERSAGLIO_FUZZ(posizioni) {
    comeFileDellaCommessa(fuzz::marcaDiProva() + "/Posizioni.xml", dati, filePosizioni);
}

BERSAGLIO_FUZZ(giunti) { comeFileDellaCommessa(fuzz::marcaDiProva() + "/Giunti/2014.xml", dati, fileGiunti); }

BERSAGLIO_FUZZ(ricevutaSalvataggio) {
    // A year of its own, gone after each input; a receipt may still name the
    // fixture's job, which comes back when it went.
    fuzz::rimuoviDopo(fuzz::cartellaArchivio() + "/2015");
    fuzz::rimuoviNuovi(totale->gestoreCartellaReportCommesse->percorsoCartella);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2015/2015_1_backup.xml", dati);
    std::vector<std::string> errori;
    BackupCommessa::sistemaAnno("2015", errori);
    BackupCommessa("2015_1").stato();
}

BERSAGLIO_FUZZ(archivioAnnuale) {
    // The older layout: the jobs of 2013 in one file, their marks, positions
    // and joints in the year's other files (parts of the same input, see
    // partiAnnuali), converted by the first rebuild of a list into folders of
    // their own (removed after each input). A job goes to the year of its
    // start date, or under a new Id of the current year: the years it adds,
    // and the jobs it adds to the years already there, go too, or every later
    // input would read them all again.
    fuzz::rimuoviDopo(fuzz::cartellaArchivio() + "/2013");
    fuzz::rimuoviNuovi(fuzz::cartellaArchivio());
    std::error_code ec;
    for (auto it = fs::directory_iterator(fuzz::cartellaArchivio(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) fuzz::rimuoviNuovi(it->path().string());
    fuzz::rimuoviNuovi(totale->gestoreCartellaReportCommesse->percorsoCartella);
    for (const Parte& parte : partiAnnuali(dati)) {
        const bool annuale = parte.nome == "Commesse.xml" ||
                             std::any_of(std::begin(fileAnnuali), std::end(fileAnnuali),
                                         [&](const char* nome) { return parte.nome == nome; });
        if (annuale) fuzz::scrivi(fuzz::cartellaArchivio() + "/2013/" + parte.nome, parte.testo);
    }
    ListaCommessa lista(totale);
    lista.carica();
    // The converted jobs with their marks, positions and joints; the
    // fixture's job is not the input's.
    fuzz::contaLetti(leggiTutte(lista, [](const Commessa& c) -> std::size_t {
        if (c.getId() == "2014_1") return 0;
        return fileCommessa(c) + fileMarche(c) + filePosizioni(c) + fileGiunti(c);
    }));
}
