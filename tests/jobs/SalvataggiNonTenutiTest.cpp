// What a start says of the saves a dead process left half done that it put
// back: the journal's names (relative to the data folder) and the jobs of
// the jobs' own backups become the records the user knows, one line each,
// in one warning. The kills themselves are in
// tests/affidabilita/SalvataggiInterrottiTest.cpp.

#include "support/ConNucleoFile.h"

#include "files/ListaRecord.h"
#include "jobs/BackupCommessa.h"
#include "jobs/salvataggiNonTenuti.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Testi = std::vector<std::string>;

// Two tests over an archive of two jobs: one calls righe, which turns raw names and job Ids into
// lines, the other calls segnala, which gathers the noted names and Ids into one queued warning.
// Expected texts go through traduci, so the tests don't depend on the wording of a language.
class SalvataggiNonTenutiTest : public prova::ConNucleoFile {
protected:
    // The base comes first, since the lines after it use its core and archive. One job is written
    // with a name and one without, because a line quotes the name only when there is one.
    void SetUp() override {
        ConNucleoFile::SetUp();
        report = std::make_unique<gestoreCartella>(&core, "ReportCommesse");
        // The core gets a bare pointer while the fixture keeps ownership, so report has to outlive
        // every call that goes through the core.
        core.gestoreCartellaReportCommesse = report.get();
        scriviArchivio("2024/2024_3/Commessa.xml", "<Commessa><Id>2024_3</Id><nome>Commessa di 3000 marche</nome></Commessa>");
        scriviArchivio("2024/2024_4/Commessa.xml", "<Commessa><Id>2024_4</Id></Commessa>");
    }
    // The expected line of a job: the translated word, a space, then the Id, followed by the
    // quoted name when the job has one.
    std::string commessa(const std::string& resto) const { return traduci("NON_TENUTO_COMMESSA") + " " + resto; }

    std::unique_ptr<gestoreCartella> report;
};

// Several names can fold into one line, placed where its record is first named: in the registers
// case ten names give six lines, Gas.itsl and GasEliminati.itsl sharing the first. A year gets its
// own line only in the cases that name no job: 2025 alone gives one, but 2025 beside 2024_3 gives
// none. In that same case 2025_1, which has no folder, is left out, while alone it is still named
// by its bare Id. A name such as 2024_x, not a job number, comes back unchanged.
TEST_F(SalvataggiNonTenutiTest, EachNameBecomesTheRecordTheUserKnowsOnceInTheOrderNamed) {
    const std::string gas = traduci("NON_TENUTO_GAS");
    const struct {
        const char* descrizione;
        Testi nomi;
        // Jobs put back from their own backups, passed apart from the journal's names; one found
        // in both, like 2024_3 in the first case, still gives a single line.
        Testi idCommesse;
        Testi righe;
    } casi[] = {
        {"a job's save: its files, its marks, its reports, the backup's job, the counters",
         {"dati/Archivio/2024/NumeriCommesse.xml", "dati/Archivio/2024/2024_3/Commessa.xml",
          "dati/Archivio/2024/2024_3/Marche.nuove/1", "dati/Archivio/2024/2024_3/Marche.nuove/1/Marca.xml",
          "dati/Archivio/2024/2024_3_old2", "ReportCommesse/2024_3/riassunto.pdf",
          "dati/Archivio/storicoControlliWPS.xml"},
         {"2024_3"},
         {commessa("2024_3 \"Commessa di 3000 marche\""), traduci("NON_TENUTO_STORICO_WPS")}},
        {"a job moved to a number (and a year) its save did not keep, and one whose file has no name",
         {"dati/Archivio/2025", "dati/Archivio/2025/2025_1/Commessa.xml", "dati/Archivio/2024/2024_3",
          "dati/Archivio/2024/2024_4/Commessa.xml"},
         {},
         {commessa("2024_3 \"Commessa di 3000 marche\""), commessa("2024_4")}},
        {"a first save: no job is there now", {"dati/Archivio/2025/2025_1/Commessa.xml"}, {"2025_1"},
         {commessa("2025_1")}},
        {"a save cut before it wrote more than a year's folder", {"dati/Archivio/2025"}, {},
         {traduci("NON_TENUTO_ANNO") + " 2025"}},
        {"a save cut right after keeping its number in the year, or after making the year too",
         {"dati/Archivio/2025", "dati/Archivio/2025/NumeriCommesse.xml"}, {}, {traduci("NON_TENUTO_ANNO") + " 2025"}},
        {"registers, yearly registers, attachments, settings",
         {"dati/Archivio/Gas.itsl", "dati/Archivio/GasEliminati.itsl", "dati/Archivio/2024/NC.xml",
          "dati/Archivio/2024/ZRelNCComm.xml", "dati/Archivio/ZRelFornitoriNC.xml", "dati/Archivio/2023/EventiFormativi.xml",
          "ZuvidiVA/Fornitori/NuovoFornitore/visura.pdf", "dati/Archivio/ListaFornitori.xml", "dati/logo.jpg",
          "dati/impostazioni.itsl"},
         {},
         {gas, traduci("NON_TENUTO_NC") + " 2024", traduci("NON_TENUTO_NC_FORNITORI"), traduci("NON_TENUTO_EVENTI") + " 2023",
          traduci("NON_TENUTO_FORNITORI"), traduci("NON_TENUTO_IMPOSTAZIONI")}},
        {"anything else by the journal's own name",
         {"dati/Archivio/cambiato.xml", "dati/Archivio/2024/2024_x/Commessa.xml", "Moduli/modulo.doc"},
         {},
         {"dati/Archivio/cambiato.xml", "dati/Archivio/2024/2024_x/Commessa.xml", "Moduli/modulo.doc"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Whole vectors are compared, so a repeated, extra or misplaced line fails as much as a
        // missing one.
        EXPECT_EQ(salvataggiNonTenuti::righe(&core, c.nomi, c.idCommesse), c.righe);
    }
}

// One warning for everything the start put back, from the notes it wrote
// before (the journal's names, the jobs put back from their backups),
// carrying their keys; the notes once told wait no more; nothing when
// nothing was put back.
TEST_F(SalvataggiNonTenutiTest, OneWarningNamesThemAllFromTheNotesAndCarriesTheirKeys) {
    // With no notes written yet, not even an empty warning may be queued.
    salvataggiNonTenuti::segnala(&core);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    core.avvisi.aggiungi(listaRecord::notaSalvataggiNonTenuti,
                         {"dati/Archivio/2024/2024_3/Marche.nuove/1/Marca.xml", "dati/Archivio/Gas.itsl"});
    // The note's name is empty, yet the warning expected below quotes the name held in the job's
    // Commessa.xml. The journal's mark path above leads to the same job, which must appear once.
    core.avvisi.annota(std::string(BackupCommessa::notaNonTenuta) + "2024_3", {"2024_3", ""});
    // No folder of 2024_9 exists in the archive: the expected text has no line for it, but its key
    // must still be carried with the others.
    core.avvisi.annota(std::string(BackupCommessa::notaNonTenuta) + "2024_9", {"2024_9", "Pensilina"});
    salvataggiNonTenuti::segnala(&core);
    // Stops the test here if the count is wrong, as the checks below read message 0.
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("SALVATAGGI_NON_TENUTI") + "\n- " +
                                        commessa("2024_3 \"Commessa di 3000 marche\"") + "\n- " +
                                        traduci("NON_TENUTO_GAS"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("ATTENZIONE"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);

    std::vector<std::string> mostrate;
    // This callback only records the keys it receives, so the silence checked at the end can't be
    // its doing.
    messaggi.avvisiMostrati = [&mostrate](const std::vector<std::string>& chiavi) { mostrate = chiavi; };
    messaggi.mostrati();
    // The journal's note has one key however many names it holds; each backup note has its own,
    // ending in the job's Id.
    EXPECT_EQ(mostrate, (Testi{listaRecord::notaSalvataggiNonTenuti, std::string(BackupCommessa::notaNonTenuta) + "2024_3",
                               std::string(BackupCommessa::notaNonTenuta) + "2024_9"}));
    // A second call finds no note left to tell, and the count of zero also shows that mostrati
    // emptied the queue of the first warning.
    salvataggiNonTenuti::segnala(&core);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

}  // namespace
