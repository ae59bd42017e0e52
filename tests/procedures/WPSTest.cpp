// The WPS record: defaults, folders, WPQR link, duplicate, attached files.

#include "procedures/WPS.h"

#include "core/gestoreMessaggi.h"
#include "procedures/WPQR.h"
#include "support/ConNucleo.h"
#include "support/NomiNonValidi.h"
#include "welding/ParametriSaldatura.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Adds the expected WPS paths to ConNucleo. The tests reach into the record's fields directly,
// where the WPQR tests go through setters for the name, the files and the date.
class WPSConCartelle : public prova::ConNucleo {
protected:
    std::string wps(const std::string& relativo) const { return zuvidiVA() + "/WPS/" + relativo; }
};

TEST_F(WPSConCartelle, NuovaWPSHaIValoriPredefinitiELaCartellaNuovaWPS) {
    WPS w(nullptr);
    EXPECT_EQ(w.getNome(), "NUOVA WPS");
    EXPECT_EQ(w.getId(), "");
    EXPECT_EQ(w.getDataRilascio(), -1);
    EXPECT_EQ(w.getDataRevisione(), -1);
    EXPECT_EQ(w.getWpqr(), nullptr);
    EXPECT_FALSE(w.preliminare);
    EXPECT_TRUE(w.passate.empty());
    EXPECT_TRUE(w.controlliEXC1.empty());
    // The parameters are a member of the WPS itself, not a separately held object as in WPQR, so
    // there is no pointer to check first.
    EXPECT_EQ(w.parametri.posizione, "");
    EXPECT_EQ(w.cartella(), wps("NuovaWPS/"));
    EXPECT_EQ(w.cartellaTmp(), wps("NuovaWPS/tmp/"));
    // The folders come with the first file.
    EXPECT_FALSE(prova::esiste(wps("NuovaWPS")));
}

TEST_F(WPSConCartelle, UnNuovoIdDaLeSueCartelleELasciaLeVecchie) {
    WPS w(nullptr);
    // Makes the NuovaWPS folders on disk first, so that the last check can show that the new
    // identifier neither moves nor removes them.
    w.cartelle.crea();
    w.setId("12");
    EXPECT_EQ(w.cartella(), wps("12/"));
    EXPECT_EQ(w.cartellaTmp(), wps("12/tmp/"));
    EXPECT_FALSE(prova::esiste(wps("12")));
    w.cartelle.crea();
    EXPECT_TRUE(file.eCartella(wps("12/tmp")));
    EXPECT_TRUE(file.eCartella(wps("NuovaWPS/tmp")));
}

// An identifier that cannot name a folder stays the WPS's, and gives it no
// folder at all: never one outside, nor the one new WPSs share (the list
// reading the file tells the user: ListaWPSTest).
TEST_F(WPSConCartelle, UnIdCheNonPuoEssereUnaCartellaNonDaCartellaENonEsceDallaCartella) {
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"../fuori", "sale di una cartella"});
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // A new record for each name, because setId keeps even an unusable identifier. WPQR
        // instead refuses it and holds on to the previous one.
        WPS w(nullptr);
        w.setId(c.testo);
        EXPECT_EQ(w.getId(), c.testo);
        // No identifier yet is a new WPS, whose files wait in NuovaWPS.
        EXPECT_EQ(w.cartella(), c.testo.empty() ? wps("NuovaWPS/") : "");
        EXPECT_EQ(w.cartellaTmp(), c.testo.empty() ? wps("NuovaWPS/tmp/") : "");
    }
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/fuori"));
    EXPECT_FALSE(prova::esiste(wps("x")));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(WPSConCartelle, SenzaCartellaZuvidiVANonCreaNulla) {
    // Cleared before the WPS is built, so the record has no data folder to work from at any moment
    // of its life.
    core.gestoreCartellaZuvidiVA = nullptr;
    WPS w(nullptr);
    w.setId("3");
    EXPECT_EQ(w.cartella(), "");
    EXPECT_EQ(w.cartellaTmp(), "");
    EXPECT_FALSE(w.esisteFile("x"));
    // There is no result to compare: the test asks that a save with no folders returns without
    // failing.
    w.salvaFile();
}

TEST_F(WPSConCartelle, CollegareUnaWPQRNeCopiaLaTecnicaELaPosizione) {
    WPQR q(nullptr);
    q.diametroUgello = "12";
    q.preparazioni = "V 60";
    q.portataGas = "15";
    // Left empty on purpose, like the preheat and the position, while the WPS has its own values.
    // Linking must overwrite "pendolato" with the empty text rather than keep it.
    q.cordone = "";
    q.stickOut = "15";
    q.interpass = "250";
    q.preriscaldo = "";
    q.modoTrasfer = "spray";
    q.singolaMultipla = "ml";
    q.parametri->posizione = "";

    WPS w(nullptr);
    w.cordone = "pendolato";
    w.preriscaldo = "100";
    w.parametri.posizione = "PF";
    // The WPS stores the address of q and does not copy the record. Declaring q before w makes it
    // outlive the WPS that points to it.
    w.setWpqr(&q);
    EXPECT_EQ(w.getWpqr(), &q);
    EXPECT_EQ(w.diametroUgello, "12");
    EXPECT_EQ(w.preparazioni, "V 60");
    EXPECT_EQ(w.portataGas, "15");
    EXPECT_EQ(w.cordone, "");
    EXPECT_EQ(w.stickOut, "15");
    EXPECT_EQ(w.interpass, "250");
    EXPECT_EQ(w.preriscaldo, "");
    EXPECT_EQ(w.modoTrasfer, "spray");
    EXPECT_EQ(w.singolaMultipla, "ml");
    EXPECT_EQ(w.parametri.posizione, "");

    // With the flag set, the WPQR puts no limit on the position: the WPS keeps "PF" although the
    // WPQR says "PA". Without it, as above, the position of the WPQR replaces the WPS's own.
    q.perTuttePosizioni = true;
    q.parametri->posizione = "PA";
    w.parametri.posizione = "PF";
    w.setWpqr(&q);
    EXPECT_EQ(w.parametri.posizione, "PF");
}

TEST_F(WPSConCartelle, IlDuplicatoCopiaCioCheServeInRecordPropri) {
    WPQR q(nullptr);
    WPS s(nullptr);
    s.setId("1");
    s.nome = "WPS 135";
    s.descrizione = "travi";
    s.disegno = "giunto.jpg";
    s.dataRilascio = 1000;
    s.dataRevisione = 2000;
    s.numRevisione = "2";
    s.preliminare = true;
    // Assigned directly, since setWpqr would also copy the technique fields of q, which are empty
    // here, into the WPS.
    s.wpqr = &q;
    s.parametri.tecnologia = "135";
    s.parametri.spessore1 = {3.0f, 20.0f};
    s.id_MB_mediatore_1 = {"MB1_1", "MB1_2"};
    s.id_MB_mediatore_2 = {"MB1_3"};
    s.portataGas = "15";
    s.modoTrasfer = "spray";
    s.singolaMultipla = "ml";
    s.preparazioni = "V";
    s.diametroUgello = "12";
    s.cordone = "c";
    s.stickOut = "15";
    s.preriscaldo = "20";
    s.interpass = "250";
    // Each WPS owns its passes and checks alone through unique_ptr, so duplica has to build new
    // ones. WPQR duplicates share theirs.
    auto passata = std::make_unique<Passata>();
    passata->nome = "1";
    passata->tecnologia287 = "135";
    passata->amperRange = "200";
    passata->appTermico = "0.8";
    s.passate.push_back(std::move(passata));
    auto controllo = std::make_unique<Controllo>();
    controllo->tipoControllo = 2;
    controllo->percentuale = 10;
    controllo->giuntiFatti = 7;
    controllo->controlliFatti = 1;
    s.controlliEXC3.push_back(std::move(controllo));

    WPS d(nullptr);
    d.setId("2");
    d.duplica(s);
    EXPECT_EQ(d.nome, "WPS 135_duplicato");
    EXPECT_EQ(d.descrizione, "travi");
    // The link is copied as a pointer: both WPSs refer to the same WPQR.
    EXPECT_EQ(d.wpqr, &q);
    EXPECT_EQ(d.parametri.tecnologia, "135");
    EXPECT_EQ(d.parametri.spessore1[1], 20.0f);
    EXPECT_EQ(d.id_MB_mediatore_1, s.id_MB_mediatore_1);
    EXPECT_EQ(d.id_MB_mediatore_2, s.id_MB_mediatore_2);
    // Checks eight fields in one go: "15", "V", "12", "c", "15", "20", "250" and "ml" joined in
    // this order. A field added to the sum must have its text added at the same place in the
    // expected string.
    EXPECT_EQ(d.portataGas + d.preparazioni + d.diametroUgello + d.cordone + d.stickOut +
                  d.preriscaldo + d.interpass + d.singolaMultipla,
              "15V12c1520250ml");
    // Not copied: drawing, dates, revision, preliminary flag, transfer mode.
    EXPECT_EQ(d.disegno, "");
    EXPECT_EQ(d.dataRilascio, -1);
    EXPECT_EQ(d.dataRevisione, -1);
    EXPECT_EQ(d.numRevisione, "");
    EXPECT_FALSE(d.preliminare);
    EXPECT_EQ(d.modoTrasfer, "");
    EXPECT_EQ(d.getId(), "2");
    EXPECT_EQ(d.cartella(), wps("2/"));

    ASSERT_EQ(d.passate.size(), 1u);
    EXPECT_NE(d.passate[0].get(), s.passate[0].get());
    EXPECT_EQ(d.passate[0]->amperRange, "200");
    EXPECT_EQ(d.passate[0]->appTermico, "0.8");
    ASSERT_EQ(d.controlliEXC3.size(), 1u);
    EXPECT_NE(d.controlliEXC3[0].get(), s.controlliEXC3[0].get());
    EXPECT_EQ(d.controlliEXC3[0]->tipoControllo, 2);
    EXPECT_EQ(d.controlliEXC3[0]->percentuale, 10);
    // The counts of work already done come across too, 7 joints and 1 check, not just the kind of
    // check and its percentage.
    EXPECT_EQ(d.controlliEXC3[0]->giuntiFatti, 7);
    EXPECT_EQ(d.controlliEXC3[0]->controlliFatti, 1);

    // Separate records: a later change to one leaves the other as it was.
    d.passate[0]->amperRange = "100";
    d.controlliEXC3[0]->giuntiFatti = 0;
    EXPECT_EQ(s.passate[0]->amperRange, "200");
    EXPECT_EQ(s.controlliEXC3[0]->giuntiFatti, 7);
}

TEST_F(WPSConCartelle, RimuoviMaterialeBaseToglieLaPrimaVoceDelLato) {
    WPS w(nullptr);
    w.id_MB_mediatore_1 = {"A", "B", "A"};
    w.id_MB_mediatore_2 = {"A"};
    // Takes out one entry per call, the first match: {"A", "B", "A"} becomes {"B", "A"}, with the
    // later "A" and the order kept.
    w.rimuoviMaterialeBase(1, "A");
    EXPECT_EQ(w.id_MB_mediatore_1, (std::vector<std::string>{"B", "A"}));
    // A side other than 1 or 2 and a code that is not in the list are both ignored, leaving the
    // two lists as they were.
    w.rimuoviMaterialeBase(3, "A");
    w.rimuoviMaterialeBase(1, "Z");
    EXPECT_EQ(w.id_MB_mediatore_1, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(w.id_MB_mediatore_2, (std::vector<std::string>{"A"}));
    w.rimuoviMaterialeBase(2, "A");
    EXPECT_TRUE(w.id_MB_mediatore_2.empty());
}

TEST_F(WPSConCartelle, EsisteFileCercaNellaCartellaENellaTmpConNomeEsatto) {
    WPS w(nullptr);
    w.setId("5");
    prova::scriviFile(wps("5/disegno.jpg"), "a");
    file.creaCartella(wps("5/tmp/sotto"), false);
    // Two levels below the WPS folder, inside staging, to show that the search goes down through
    // subfolders.
    prova::scriviFile(wps("5/tmp/sotto/allegato.pdf"), "b");
    EXPECT_TRUE(w.esisteFile("disegno.jpg"));
    EXPECT_TRUE(w.esisteFile("allegato.pdf"));
    EXPECT_FALSE(w.esisteFile("Disegno.jpg"));
    EXPECT_FALSE(w.esisteFile("disegno"));
}

TEST_F(WPSConCartelle, SalvaFileSpostaIFileInAttesaENonLasciaCopieInTmp) {
    WPS w(nullptr);
    w.setId("8");
    prova::scriviFile(wps("8/tmp/disegno.jpg"), "immagine");
    // A leftover with the _deleted suffix is discarded by the save: it must be gone from staging
    // and must not turn up among the filed documents.
    prova::scriviFile(wps("8/tmp/vecchio_deleted.jpg"), "messo da parte da una versione precedente");
    file.creaCartella(wps("8/tmp/sotto"), false);
    prova::scriviFile(wps("8/tmp/sotto/nascosto.pdf"), "x");
    w.salvaFile();
    EXPECT_EQ(prova::leggiFile(wps("8/disegno.jpg")), "immagine");
    EXPECT_FALSE(prova::esiste(wps("8/tmp/disegno.jpg")));
    EXPECT_FALSE(prova::esiste(wps("8/tmp/disegno_deleted.jpg")));
    EXPECT_FALSE(prova::esiste(wps("8/tmp/vecchio_deleted.jpg")));
    EXPECT_FALSE(prova::esiste(wps("8/vecchio_deleted.jpg")));
    // Only files lying directly in the staging folder move; one below it
    // keeps the folder.
    EXPECT_FALSE(prova::esiste(wps("8/nascosto.pdf")));
    EXPECT_TRUE(prova::esiste(wps("8/tmp/sotto/nascosto.pdf")));

    // Once nothing is left in it, a save takes the staging folder away.
    fs::remove_all(wps("8/tmp/sotto"));
    w.salvaFile();
    EXPECT_FALSE(prova::esiste(wps("8/tmp")));
    EXPECT_EQ(prova::leggiFile(wps("8/disegno.jpg")), "immagine");
}

}  // namespace
