// The job archive: a job's file with its requirements review, its marks,
// positions and joints, the receipt of a save cut short, and the older
// one-file-per-year layout that the job list converts.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Every job of the list, read with its marks (the job's reader reads them).
void leggiTutte(ListaCommessa& lista) {
    for (int anno = 0; anno < lista.numeroAnni(); ++anno)
        for (int i = 0; i < lista.numeroId(anno); ++i) {
            std::unique_ptr<Commessa> commessa = lista.caricaCommessa(anno, i);
            if (commessa == nullptr) continue;
            commessa->numeroGiuntiNonSaldati();
            commessa->numeroGiuntiSenzaVT();
            std::string testo;
            commessa->controllaDatiCommessa(testo);
            commessa->riesameCompleto();
        }
}

// The input as one file of the fixture's job, then the job read back.
void comeFileDellaCommessa(const std::string& relativo, const std::string& dati) {
    fuzz::scrivi(fuzz::cartellaCommessaDiProva() + "/" + relativo, dati);
    leggiTutte(*totale->listaCommessa);
}

}  // namespace

BERSAGLIO_FUZZ(commessa) {
    fuzz::scrivi(fuzz::cartellaCommessaDiProva() + "/Commessa.xml", dati);
    totale->listaCommessa->carica();
    leggiTutte(*totale->listaCommessa);
}

BERSAGLIO_FUZZ(marca) { comeFileDellaCommessa(fuzz::marcaDiProva() + "/Marca.xml", dati); }

BERSAGLIO_FUZZ(posizioni) { comeFileDellaCommessa(fuzz::marcaDiProva() + "/Posizioni.xml", dati); }

BERSAGLIO_FUZZ(giunti) { comeFileDellaCommessa(fuzz::marcaDiProva() + "/Giunti/2014.xml", dati); }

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
    // The older layout: the jobs of 2013 in one file, converted by the first
    // rebuild of a list into folders of their own (removed after each input).
    // A job goes to the year of its start date, or under a new Id of the
    // current year: the years it adds, and the jobs it adds to the years
    // already there, go too, or every later input would read them all again.
    fuzz::rimuoviDopo(fuzz::cartellaArchivio() + "/2013");
    fuzz::rimuoviNuovi(fuzz::cartellaArchivio());
    std::error_code ec;
    for (auto it = fs::directory_iterator(fuzz::cartellaArchivio(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) fuzz::rimuoviNuovi(it->path().string());
    fuzz::rimuoviNuovi(totale->gestoreCartellaReportCommesse->percorsoCartella);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2013/Commesse.xml", dati);
    ListaCommessa lista(totale);
    lista.carica();
    leggiTutte(lista);
}
