// The WPS list: its two files, identifiers never given twice (also when a
// repeated one is renumbered), new, duplicated and deleted WPSs, the save
// that refuses a WPS without passes or reports the files it could not write,
// records that outlive a reload, and the control history of the NDT plans.

#include "ConArchivioWPS.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ListaWPSTest : public prova::ConArchivioWPS {
protected:
    // A "wps" element with an identifier, a name and, when asked, one pass.
    static std::string wps(const std::string& id, const std::string& nome, bool conPassata = true,
                           const std::string& altro = "") {
        return "<wps><Id>" + id + "</Id><nome>" + nome + "</nome>" + altro +
               (conPassata ? "<passata><nome>1</nome><tecnologia287>135</tecnologia287></passata>"
                           : "") +
               "</wps>";
    }
    void scriviWps(const std::string& vive, const std::string& eliminate,
                   const std::string& versione = " versione=\"1.1\"") const {
        scriviArchivio("WPS.xml", "<WPS" + versione + ">" + vive + "</WPS>");
        scriviArchivio("WPSEliminate.xml",
                       "<WPSEliminate" + versione + ">" + eliminate + "</WPSEliminate>");
    }
    static std::unique_ptr<Controllo> controllo(int tipo, int percentuale = 10) {
        auto c = std::make_unique<Controllo>();
        c->tipoControllo = tipo;
        c->percentuale = percentuale;
        return c;
    }
    static std::vector<int> contatori(const WPS& w, int classe) {
        std::vector<int> v;
        for (const auto& c : *w.piano(classe)) {
            v.push_back(c->giuntiFatti);
            v.push_back(c->controlliFatti);
        }
        return v;
    }
    std::string storico() const { return archivio() + "/storicoControlliWPS.xml"; }
};

TEST_F(ListaWPSTest, IdentificativiNuoviSopraViveEdEliminate) {
    struct Caso {
        std::vector<std::string> vive;
        std::vector<std::string> eliminate;
        const char* atteso;
    };
    const std::vector<Caso> casi = {
        {{}, {}, "0"},
        {{"2", "7"}, {"9"}, "10"},
        {{"abc"}, {"-3"}, "1"},
        {{"4x"}, {}, "5"},
    };
    for (const Caso& caso : casi) {
        std::string vive;
        std::string eliminate;
        for (const auto& id : caso.vive) vive += wps(id, "v" + id);
        for (const auto& id : caso.eliminate) eliminate += wps(id, "e" + id);
        scriviWps(vive, eliminate);
        lista->caricaXML();
        EXPECT_EQ(lista->nuovoId(), caso.atteso);
    }

    lista->caricaXML();
    WPS* nuova = lista->nuovaWPS();
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(nuova->getId(), "5");
    EXPECT_EQ(nuova->getNome(), "NUOVA WPS");
    EXPECT_EQ(nuova->cartella(), cartellaWps("5/"));
    EXPECT_EQ(lista->getWPS(lista->getNumeroWPS() - 1), nuova);
    // Four plans of one VT 100 % record each, every one its own.
    for (int classe = 1; classe <= 4; ++classe) {
        ASSERT_EQ(nuova->piano(classe)->size(), 1u);
        EXPECT_EQ((*nuova->piano(classe))[0]->tipoControllo, 0);
        EXPECT_EQ((*nuova->piano(classe))[0]->percentuale, 100);
        EXPECT_EQ(contatori(*nuova, classe), (std::vector<int>{0, 0}));
    }
    nuova->controlliEXC2[0]->percentuale = 20;
    nuova->controlliEXC2[0]->giuntiFatti = 3;
    for (int classe : {1, 3, 4}) {
        EXPECT_EQ((*nuova->piano(classe))[0]->percentuale, 100);
        EXPECT_EQ((*nuova->piano(classe))[0]->giuntiFatti, 0);
    }
    EXPECT_EQ(nuova->piano(0), nullptr);
    EXPECT_EQ(nuova->piano(5), nullptr);
}

TEST_F(ListaWPSTest, RicerchePosizioniEliminazioneEDuplicato) {
    scriviWps(wps("07", "A") + wps("3", "B") + wps("4", "C"), wps("7", "E"));
    lista->caricaXML();
    EXPECT_EQ(lista->trovaWPS("7"), nullptr);
    EXPECT_EQ(lista->trovaWPS("07")->getNome(), "A");
    EXPECT_EQ(lista->trovaWPSEliminata("7")->getNome(), "E");
    EXPECT_EQ(lista->trovaWPSEliminata("3"), nullptr);
    for (int fuori : {-1, 3}) EXPECT_EQ(lista->getWPS(fuori), nullptr) << fuori;
    EXPECT_EQ(lista->getWPSEliminata(1), nullptr);

    WPS* a = lista->getWPS(0);
    lista->eliminaWPS(0);
    EXPECT_EQ(nomiWps(lista->wps), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(nomiWps(lista->wpsEliminate), (std::vector<std::string>{"E", "A"}));
    WPS estranea(nullptr);
    lista->elimina(&estranea);
    lista->elimina(a);
    EXPECT_EQ(lista->getNumeroWPS(), 2);
    EXPECT_EQ(lista->getNumeroWPSEliminate(), 2);

    WPS* b = lista->getWPS(0);
    b->controlliEXC3.push_back(controllo(2, 10));
    b->controlliEXC3[0]->giuntiFatti = 6;
    WPS* copia = lista->duplicaWPS(b);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->getId(), "8");
    EXPECT_EQ(copia->getNome(), "B_duplicato");
    ASSERT_EQ(copia->controlliEXC3.size(), 1u);
    EXPECT_NE(copia->controlliEXC3[0].get(), b->controlliEXC3[0].get());
    EXPECT_EQ(copia->controlliEXC3[0]->percentuale, 10);
    EXPECT_EQ(copia->controlliEXC3[0]->giuntiFatti, 6);
    EXPECT_TRUE(copia->controlliEXC1.empty());  // no default plan
    EXPECT_EQ(lista->getWPS(2), copia);

    // Saved and read again, the deleted WPS is in WPSEliminate.xml and its
    // identifier is never given again.
    ASSERT_TRUE(lista->salvaXML());
    const XMLNode eliminate = XMLNode::openFileHelper(archivio() + "/WPSEliminate.xml", "WPSEliminate");
    ASSERT_EQ(eliminate.nChildNode("wps"), 2);
    EXPECT_EQ(eliminate.getChildNode("wps", 1).getChildNode("Id").getText(), "07");
    lista->caricaXML();
    EXPECT_EQ(nomiWps(lista->wpsEliminate), (std::vector<std::string>{"E", "A"}));
    EXPECT_EQ(lista->nuovoId(), "9");
}

TEST_F(ListaWPSTest, SalvaEntrambiIFileConLaVersioneERilegge) {
    lista->caricaXML();
    EXPECT_TRUE(lista->salvata);
    EXPECT_EQ(lista->versione, "1.0");  // the file was just created, without version
    WPS* w = lista->nuovaWPS();
    w->setNome("WPS 1");
    w->passate.push_back(passata("1", "135"));
    w->disegno = "giunto.jpg";
    prova::scriviFile(w->cartellaTmp() + "giunto.jpg", "disegno");
    WPS* senzaPassate = lista->nuovaWPS();
    senzaPassate->setNome("vuota");
    lista->elimina(senzaPassate);
    lista->salvata = false;

    ASSERT_TRUE(lista->salvaXML());
    EXPECT_TRUE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("WPS_SALVATe_CORRETTO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("OK"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::INFORMAZIONE);
    EXPECT_NE(traduci("WPS_SALVATe_CORRETTO"), "WPS_SALVATe_CORRETTO");
    EXPECT_EQ(prova::leggiFile(cartellaWps("0/giunto.jpg")), "disegno");
    EXPECT_FALSE(prova::esiste(cartellaWps("0/tmp/giunto.jpg")));
    for (const auto& [file, radice] : std::vector<std::pair<std::string, std::string>>{
             {"WPS.xml", "WPS"}, {"WPSEliminate.xml", "WPSEliminate"}}) {
        const XMLNode letta = XMLNode::openFileHelper(archivio() + "/" + file, radice);
        EXPECT_EQ(letta.getAttribute("versione"), "1.1") << file;
        EXPECT_EQ(letta.nChildNode("wps"), 1) << file;
    }

    lista->caricaXML();
    EXPECT_EQ(lista->versione, "1.1");
    EXPECT_EQ(nomiWps(lista->wps), (std::vector<std::string>{"WPS 1"}));
    EXPECT_EQ(nomiWps(lista->wpsEliminate), (std::vector<std::string>{"vuota"}));
    EXPECT_EQ(lista->getWPS(0)->getDisegno(), "giunto.jpg");
}

// A WPS no save ever wrote leaves nothing in its folder, its drawing and
// staged files included, once it is deleted or the list's edits are
// dropped; a WPS the files hold keeps all of its own, deleted too. After a
// save there is nothing never saved left to drop.
TEST_F(ListaWPSTest, UnaWPSMaiSalvataScartataNonLasciaFile) {
    scriviWps(wps("0", "Salvata"), "");
    lista->caricaXML();
    WPS* salvata = lista->getWPS(0);
    prova::scriviFile(salvata->cartella() + "pianta.jpg", "salvata");
    WPS* nuova = lista->nuovaWPS();
    WPS* tolta = lista->duplicaWPS(salvata);
    ASSERT_EQ(nuova->getId(), "1");
    ASSERT_EQ(tolta->getId(), "2");
    prova::scriviFile(nuova->cartella() + "pianta.jpg", "nuova");
    prova::scriviFile(nuova->cartella() + "vecchia_deleted.jpg", "sostituita");
    prova::scriviFile(nuova->cartellaTmp() + "sezione.jpg", "in attesa");
    prova::scriviFile(tolta->cartella() + "ReportWPS.pdf", "stampata");
    lista->elimina(tolta);
    EXPECT_FALSE(prova::esiste(cartellaWps("2")));
    EXPECT_EQ(prova::leggiFile(cartellaWps("1/pianta.jpg")), "nuova");

    lista->scartaNonSalvate();
    EXPECT_FALSE(prova::esiste(cartellaWps("1")));
    EXPECT_FALSE(prova::esiste(cartellaWps("2")));
    EXPECT_EQ(prova::leggiFile(cartellaWps("0/pianta.jpg")), "salvata");

    // Saved, they are the list's own.
    lista->elimina(nuova);
    WPS* altra = lista->nuovaWPS();
    altra->passate.push_back(passata("1", "135"));
    prova::scriviFile(altra->cartella() + "pianta.jpg", "salvata anche lei");
    ASSERT_TRUE(lista->salvaXML());
    lista->scartaNonSalvate();
    EXPECT_EQ(prova::leggiFile(altra->cartella() + "pianta.jpg"), "salvata anche lei");
    lista->elimina(altra);
    lista->elimina(salvata);
    EXPECT_EQ(prova::leggiFile(altra->cartella() + "pianta.jpg"), "salvata anche lei");
    EXPECT_EQ(prova::leggiFile(cartellaWps("0/pianta.jpg")), "salvata");
}

TEST_F(ListaWPSTest, LeWPSEliminateSiLeggonoConLaVersioneDiWPSxml) {
    filo("F1", "MA1_1");
    scriviArchivio("WPS.xml", "<WPS>" + wps("1", "A", false, "<tipoFilo>0</tipoFilo>") + "</WPS>");
    scriviArchivio("WPSEliminate.xml", "<WPSEliminate versione=\"1.1\">" +
                                           wps("2", "E", false, "<tipoFilo>0</tipoFilo>") +
                                           "</WPSEliminate>");
    lista->caricaXML();
    EXPECT_EQ(lista->versione, "1.0");
    for (const WPS* w : {lista->getWPS(0), lista->getWPSEliminata(0)}) {
        ASSERT_EQ(w->passate.size(), 1u) << w->getNome();
        EXPECT_EQ(w->passate[0]->id_matApp, "F1") << w->getNome();
    }
}

// A WPS read from the files takes the folders of its identifier; neither
// the reading, nor a save, nor a new WPS makes them: they come with the first
// file.
TEST_F(ListaWPSTest, LeWPSLetteHannoLeCartelleDelLoroIdentificativo) {
    // One read without an identifier (a file that lost it) takes a new
    // number, and the folders of it, never those new WPSs share; the user is
    // told and the list stays unsaved until a save writes the number.
    scriviWps(wps("4", "A") + wps("", "Senza"), wps("6", "E"));
    lista->caricaXML();
    ASSERT_EQ(lista->getNumeroWPS(), 2);
    EXPECT_EQ(lista->getWPS(0)->cartellaTmp(), cartellaWps("4/tmp/"));
    EXPECT_EQ(lista->getWPS(1)->getId(), "7");
    EXPECT_EQ(lista->getWPS(1)->cartellaTmp(), cartellaWps("7/tmp/"));
    EXPECT_EQ(lista->getWPSEliminata(0)->cartellaTmp(), cartellaWps("6/tmp/"));
    for (const char* cartella : {"4", "7", "6", "NuovaWPS"})
        EXPECT_FALSE(prova::esiste(cartellaWps(cartella))) << cartella;
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_EQ(messaggi.getTesto(0), traduci("ID_ASSENTE_NUOVO_NUMERO") + " WPS.xml (Senza): 7");
    EXPECT_NE(traduci("ID_ASSENTE_NUOVO_NUMERO"), "ID_ASSENTE_NUOVO_NUMERO");
    ASSERT_TRUE(lista->salvaXML());
    EXPECT_NE(prova::leggiFile(archivio() + "/WPS.xml").find("<Id>7</Id>"), std::string::npos);
    EXPECT_FALSE(prova::esiste(cartellaWps("NuovaWPS")));
    messaggi.svuota();

    scriviWps(wps("4", "A"), wps("6", "E"));
    lista->caricaXML();
    EXPECT_FALSE(prova::esiste(cartellaWps("NuovaWPS")));
    ASSERT_NE(lista->nuovaWPS(), nullptr);
    EXPECT_FALSE(prova::esiste(cartellaWps("NuovaWPS")));
}

// An identifier refused as a folder name ("a/b", "..") is kept: the WPQR
// keeps its identity, the WPS that cites it still finds it, before and after
// both lists are saved and read again, and the files hold the identifiers as
// they did. The record has no folder (its documents cannot be attached), never
// the folder new records share, and nothing is made outside; the user is told.
TEST_F(ListaWPSTest, UnIdentificativoRifiutatoComeCartellaResta) {
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    const std::string passata = "<passata><nome>1</nome><tecnologia287>135</tecnologia287></passata>";
    scriviArchivio("WPQR.xml", "<WPQR><WPQR><Id>a/b</Id><nome>Q barra</nome>" + passata +
                                   "</WPQR><WPQR><Id>..</Id><nome>Q punti</nome>" + passata + "</WPQR></WPQR>");
    scriviArchivio("WPQREliminate.xml", "<WPQREliminate/>");
    scriviWps(wps("4", "A", true, "<wpqr>a/b</wpqr>") + wps("../x", "B", true, "<wpqr>..</wpqr>"), "");
    listaWpqr->caricaXML();
    lista->caricaXML();

    ASSERT_EQ(listaWpqr->getNumeroWpqr(), 2);
    const WPQR* barra = listaWpqr->getWpqr(0);
    EXPECT_EQ(barra->getId(), "a/b");
    EXPECT_EQ(listaWpqr->getWpqr(1)->getId(), "..");
    ASSERT_EQ(lista->getNumeroWPS(), 2);
    EXPECT_EQ(lista->getWPS(0)->getWpqr(), barra);
    EXPECT_EQ(lista->getWPS(1)->getId(), "../x");
    EXPECT_EQ(lista->getWPS(1)->getWpqr(), listaWpqr->getWpqr(1));
    for (const std::string& cartella : {barra->cartella(), barra->cartellaTmp(), listaWpqr->getWpqr(1)->cartella(),
                                        lista->getWPS(1)->cartella(), lista->getWPS(1)->cartellaTmp()})
        EXPECT_EQ(cartella, "");
    const std::vector<std::string> attesi = {
        traduci("ID_SENZA_CARTELLA") + " WPQR.xml (Q barra): 'a/b'",
        traduci("ID_SENZA_CARTELLA") + " WPQR.xml (Q punti): '..'",
        traduci("ID_SENZA_CARTELLA") + " WPS.xml (B): '../x'",
    };
    ASSERT_EQ(messaggi.numeroMessaggi(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(messaggi.getTesto(i), attesi[i]);
        EXPECT_EQ(messaggi.getTipo(i), gestoreMessaggi::AVVISO);
    }
    EXPECT_NE(traduci("ID_SENZA_CARTELLA"), "ID_SENZA_CARTELLA");
    EXPECT_TRUE(listaWpqr->salvata);
    EXPECT_TRUE(lista->salvata);

    ASSERT_TRUE(listaWpqr->salvaXML());
    ASSERT_TRUE(lista->salvaXML());
    const std::string fileWpqr = prova::leggiFile(archivio() + "/WPQR.xml");
    for (const char* id : {"<Id>a/b</Id>", "<Id>..</Id>"}) EXPECT_NE(fileWpqr.find(id), std::string::npos) << id;
    EXPECT_EQ(fileWpqr.find("<Id/>"), std::string::npos);
    const std::string fileWps = prova::leggiFile(archivio() + "/WPS.xml");
    for (const char* testo : {"<wpqr>a/b</wpqr>", "<wpqr>..</wpqr>", "<Id>../x</Id>"})
        EXPECT_NE(fileWps.find(testo), std::string::npos) << testo;

    listaWpqr->caricaXML();
    lista->caricaXML();
    EXPECT_EQ(lista->getWPS(0)->getWpqr(), listaWpqr->getWpqr(0));
    EXPECT_EQ(lista->getWPS(0)->getWpqr()->getId(), "a/b");
    // No folder was made for them, inside or outside.
    for (const std::string& cartella : {zuvidiVA() + "/WPQR/a", zuvidiVA() + "/WPS/x", zuvidiVA() + "/x"})
        EXPECT_FALSE(prova::esiste(cartella)) << cartella;
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(ListaWPSTest, UnIdentificativoRipetutoPassaSopraViveEdEliminateEVieneDetto) {
    scriviWps(wps("3", "A") + wps("3", "B") + wps("5", "C") + wps("3", "D"), wps("9", "E"));
    lista->caricaXML();
    EXPECT_EQ(lista->getWPS(0)->getId(), "3");
    EXPECT_EQ(lista->getWPS(1)->getId(), "10");
    EXPECT_EQ(lista->getWPS(2)->getId(), "5");
    EXPECT_EQ(lista->getWPS(3)->getId(), "11");
    EXPECT_EQ(lista->getWPS(1)->cartella(), cartellaWps("10/"));
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
    EXPECT_EQ(messaggi.getTesto(0), traduci("WPS_ID_RIPETUTO") + "\nB: 3 -> 10");
    EXPECT_EQ(messaggi.getTesto(1), traduci("WPS_ID_RIPETUTO") + "\nD: 3 -> 11");
    EXPECT_NE(traduci("WPS_ID_RIPETUTO"), "WPS_ID_RIPETUTO");
    EXPECT_EQ(lista->nuovoId(), "12");
}

TEST_F(ListaWPSTest, IRipetutiSiRinumeranoPerPrimaWPSDelloStessoIdentificativo) {
    // Two identifiers repeated in turn: all the repeats of the first WPS's
    // identifier come before those of the second's, each group in file order.
    scriviWps(wps("4", "A") + wps("7", "B") + wps("7", "C") + wps("4", "D") + wps("7", "E") +
                  wps("2", "F") + wps("4", "G"),
              wps("8", "H"));
    lista->caricaXML();
    const std::vector<std::string> attesi = {"4", "7", "11", "9", "12", "2", "10"};
    for (std::size_t i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(lista->getWPS(static_cast<int>(i))->getId(), attesi[i]) << i;
    const std::vector<std::string> detti = {"D: 4 -> 9", "G: 4 -> 10", "C: 7 -> 11",
                                            "E: 7 -> 12"};
    ASSERT_EQ(messaggi.numeroMessaggi(), detti.size());
    for (std::size_t i = 0; i < detti.size(); ++i)
        EXPECT_EQ(messaggi.getTesto(i),
                  traduci("WPS_ID_RIPETUTO") + "\n" + detti[i]);
    EXPECT_EQ(lista->nuovoId(), "13");
}

TEST_F(ListaWPSTest, UnaWPSVivaSenzaPassateRifiutaIlSalvataggioSenzaToccareNulla) {
    scriviWps(wps("0", "A") + wps("1", "B", false) + wps("2", "C"), wps("5", "E", false));
    lista->caricaXML();
    const std::string prima = prova::leggiFile(archivio() + "/WPS.xml");
    const std::string primaEliminate = prova::leggiFile(archivio() + "/WPSEliminate.xml");
    prova::scriviFile(lista->getWPS(0)->cartellaTmp() + "a.pdf", "a");
    prova::scriviFile(lista->getWPS(2)->cartellaTmp() + "c.pdf", "c");
    lista->getWPS(0)->setNome("A cambiata");
    lista->salvata = false;

    EXPECT_FALSE(lista->salvaXML());
    EXPECT_EQ(lista->primaSenzaPassate(), lista->getWPS(1));
    EXPECT_FALSE(lista->salvata);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_EQ(prova::leggiFile(archivio() + "/WPS.xml"), prima);
    EXPECT_EQ(prova::leggiFile(archivio() + "/WPSEliminate.xml"), primaEliminate);
    // Not even the WPS before the refused one has its files moved.
    EXPECT_TRUE(prova::esiste(cartellaWps("0/tmp/a.pdf")));
    EXPECT_FALSE(prova::esiste(cartellaWps("0/a.pdf")));
    EXPECT_TRUE(prova::esiste(cartellaWps("2/tmp/c.pdf")));

    // With the pass added, the deleted WPS without one does not hold it up.
    lista->getWPS(1)->passate.push_back(passata("1", "111"));
    EXPECT_EQ(lista->primaSenzaPassate(), nullptr);
    EXPECT_TRUE(lista->salvaXML());
    EXPECT_TRUE(lista->salvata);
    EXPECT_TRUE(prova::esiste(cartellaWps("0/a.pdf")));
    EXPECT_TRUE(prova::esiste(cartellaWps("2/c.pdf")));
}

TEST_F(ListaWPSTest, UnaScritturaFallitaESegnalataENonSpostaGliAllegati) {
    lista->caricaXML();
    WPS* w = lista->nuovaWPS();
    w->passate.push_back(passata("1", "135"));
    prova::scriviFile(w->cartellaTmp() + "a.pdf", "a");
    lista->salvata = false;
    std::remove((archivio() + "/WPS.xml").c_str());
    mkdir((archivio() + "/WPS.xml").c_str(), 0755);

    EXPECT_FALSE(lista->salvaXML());
    EXPECT_EQ(lista->primaSenzaPassate(), nullptr);  // not a refusal
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_EQ(messaggi.getTesto(0), traduci("SALVA_WPS_FALLITO") + "\nWPS.xml");
    EXPECT_NE(traduci("SALVA_WPS_FALLITO"), "SALVA_WPS_FALLITO");
    EXPECT_TRUE(prova::esiste(cartellaWps("0/tmp/a.pdf")));
    EXPECT_FALSE(prova::esiste(cartellaWps("0/a.pdf")));
}

// A save that fails at any write (a full disk, a drawing that cannot be
// filed) leaves both files byte for byte as they were, the drawing waiting
// in the staging folder, the list unsaved: the deleted WPS is neither live
// and deleted at once nor lost, and the error says what failed.
TEST_F(ListaWPSTest, UnSalvataggioCheFallisceOvunqueLasciaIFileComeErano) {
    scriviWps(wps("0", "A") + wps("1", "B"), wps("5", "E"));
    const std::string vive = prova::leggiFile(archivio() + "/WPS.xml");
    const std::string eliminate = prova::leggiFile(archivio() + "/WPSEliminate.xml");
    bool allegatoNonArchiviato = false;
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return lista->salvaXML(); },
        [&] {
            EXPECT_FALSE(lista->salvata);
            EXPECT_EQ(prova::leggiFile(archivio() + "/WPS.xml"), vive);
            EXPECT_EQ(prova::leggiFile(archivio() + "/WPSEliminate.xml"), eliminate);
            EXPECT_EQ(prova::leggiFile(cartellaWps("1/tmp/disegno.pdf")), "disegno");
            EXPECT_FALSE(prova::esiste(cartellaWps("1/disegno.pdf")));
            EXPECT_FALSE(prova::esiste(cartellaWps("1/tmp/disegno_deleted.pdf")));
            ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
            const std::string testo = messaggi.getTesto(0);
            if (testo == traduci("ALLEGATI_NON_ARCHIVIATI") + "\n" + cartellaWps("1/tmp/disegno.pdf"))
                allegatoNonArchiviato = true;
            else
                EXPECT_EQ(testo.find(traduci("SALVA_WPS_FALLITO")), 0u) << testo;
        },
        [&] {
            // A file left waiting is set aside when the list is read again.
            std::filesystem::remove_all(cartellaWps("1/tmp"));
            lista->caricaXML();
            WPS* b = lista->getWPS(1);
            b->setDisegno("disegno.pdf");
            prova::scriviFile(b->cartellaTmp() + "disegno.pdf", "disegno");
            lista->eliminaWPS(0);
            lista->salvata = false;
            messaggi.svuota();
        });
    EXPECT_GE(falliti, 4);
    EXPECT_TRUE(allegatoNonArchiviato);
    EXPECT_TRUE(lista->salvata);
    EXPECT_EQ(prova::leggiFile(cartellaWps("1/disegno.pdf")), "disegno");
    lista->caricaXML();
    ASSERT_EQ(lista->getNumeroWPS(), 1);
    EXPECT_EQ(lista->getWPS(0)->getId(), "1");
    EXPECT_EQ(lista->getNumeroWPSEliminate(), 2);
}

// A drawing whose name is as long as the file system allows is filed like
// any other.
TEST_F(ListaWPSTest, UnDisegnoDalNomeLunghissimoVieneArchiviato) {
    lista->caricaXML();
    WPS* w = lista->nuovaWPS();
    w->passate.push_back(passata("1", "135"));
    const std::string nome = std::string(251, 'd') + ".pdf";
    w->setDisegno(nome);
    prova::scriviFile(w->cartellaTmp() + nome, "disegno");
    EXPECT_TRUE(lista->salvaXML());
    EXPECT_EQ(prova::leggiFile(cartellaWps("0/" + nome)), "disegno");
    EXPECT_EQ(messaggi.getTesto(messaggi.numeroMessaggi() - 1), traduci("WPS_SALVATe_CORRETTO"));
}

TEST_F(ListaWPSTest, UnaWPSPresaPrimaDiRicaricareRestaLeggibile) {
    scriviWps(wps("1", "A"), wps("2", "E"));
    lista->caricaXML();
    WPS* viva = lista->getWPS(0);
    WPS* eliminata = lista->getWPSEliminata(0);
    viva->setNome("cambiata");
    lista->caricaXML();
    EXPECT_NE(lista->getWPS(0), viva);
    EXPECT_EQ(lista->getWPS(0)->getNome(), "A");
    // The detached records are whole, passes included.
    EXPECT_EQ(viva->getNome(), "cambiata");
    EXPECT_EQ(viva->passate.at(0)->tecnologia287, "135");
    EXPECT_EQ(eliminata->getNome(), "E");
    EXPECT_EQ(viva->lista, lista.get());
}

TEST_F(ListaWPSTest, AlCaricamentoUnaCitazioneCheNonCopreSiToglieSoloDalleVive) {
    listaWpqr->nuovaWpqr()->setNome("Q");  // Id 0, no pass: covers nothing
    scriviWps(wps("1", "A", true, "<wpqr>0</wpqr>"), wps("2", "E", true, "<wpqr>0</wpqr>"));
    lista->caricaXML();
    EXPECT_EQ(lista->getWPS(0)->getWpqr(), nullptr);
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("WPQR_CITATA_NON_COPRE") + "\nWPS: A (Id 1)\nWPQR: Q (Id 0)");
    // A deleted WPS keeps the record of the WPQR it cited.
    EXPECT_EQ(lista->getWPSEliminata(0)->getWpqr(), listaWpqr->getWpqr(0));
}

// ---- Control history ----

TEST_F(ListaWPSTest, LoStoricoScrittoERilettoRestituisceOgniContatore) {
    scriviWps(wps("1", "A") + wps("2", "B"), wps("3", "E"));
    lista->caricaXML();
    EXPECT_TRUE(prova::esiste(storico()));  // created empty
    WPS* a = lista->getWPS(0);
    a->controlliEXC1.push_back(controllo(0));
    a->controlliEXC2.push_back(controllo(0));
    a->controlliEXC2.push_back(controllo(2));
    a->controlliEXC2.push_back(controllo(2));
    a->controlliEXC4.push_back(controllo(5));
    a->controlliEXC1[0]->giuntiFatti = 4;
    a->controlliEXC1[0]->controlliFatti = 4;
    a->controlliEXC2[0]->giuntiFatti = 3;
    a->controlliEXC2[0]->controlliFatti = 1;
    a->controlliEXC2[1]->giuntiFatti = 3;
    a->controlliEXC2[1]->controlliFatti = 2;
    a->controlliEXC2[2]->giuntiFatti = 3;
    a->controlliEXC2[2]->controlliFatti = 2;
    a->controlliEXC4[0]->giuntiFatti = 12;
    a->controlliEXC4[0]->controlliFatti = 7;
    ASSERT_TRUE(lista->salvaXML());
    ASSERT_TRUE(lista->salvaStoricoControlli());

    const XMLNode radice = XMLNode::openFileHelper(storico(), "ControlliWPS");
    ASSERT_EQ(radice.nChildNode("wps"), 2);  // live WPSs only
    EXPECT_EQ(nomiFigli(radice.getChildNode("wps", 0)),
              (std::vector<std::string>{"Id", "controlliEXC1", "controlliEXC2", "controlliEXC2",
                                        "controlliEXC2", "controlliEXC4"}));
    EXPECT_EQ(nomiFigli(radice.getChildNode("wps", 0).getChildNode("controlliEXC4")),
              (std::vector<std::string>{"tipoControllo", "giuntiFatti", "controlliFatti"}));

    lista->caricaXML();
    const WPS& letta = *lista->getWPS(0);
    EXPECT_EQ(contatori(letta, 1), (std::vector<int>{4, 4}));
    EXPECT_EQ(contatori(letta, 2), (std::vector<int>{3, 1, 3, 2, 3, 2}));
    EXPECT_EQ(contatori(letta, 3), (std::vector<int>{}));
    EXPECT_EQ(contatori(letta, 4), (std::vector<int>{12, 7}));
    EXPECT_TRUE(lista->salvata);
}

TEST_F(ListaWPSTest, LeVociDelloStoricoSiAbbinanoPerIdClasseETipo) {
    scriviWps(wps("1", "A", true,
                  "<controlliEXC2><tipoControllo>2</tipoControllo></controlliEXC2>"
                  "<controlliEXC2><tipoControllo>0</tipoControllo></controlliEXC2>"
                  "<controlliEXC3><tipoControllo>3</tipoControllo></controlliEXC3>"),
              wps("3", "E", true, "<controlliEXC2><tipoControllo>0</tipoControllo></controlliEXC2>"));
    scriviArchivio("storicoControlliWPS.xml",
                   "<ControlliWPS>"
                   // Another WPS, and the deleted one: ignored.
                   "<wps><Id>9</Id><controlliEXC2><tipoControllo>0</tipoControllo>"
                   "<giuntiFatti>99</giuntiFatti><controlliFatti>99</controlliFatti></controlliEXC2></wps>"
                   "<wps><Id>3</Id><controlliEXC2><tipoControllo>0</tipoControllo>"
                   "<giuntiFatti>50</giuntiFatti><controlliFatti>50</controlliFatti></controlliEXC2></wps>"
                   "<wps><Id>1</Id>"
                   // In the other order than the plan, and a type it lacks.
                   "<controlliEXC2><tipoControllo>0</tipoControllo><giuntiFatti>8</giuntiFatti>"
                   "<controlliFatti>8</controlliFatti></controlliEXC2>"
                   "<controlliEXC2><tipoControllo>2</tipoControllo><giuntiFatti>8</giuntiFatti>"
                   "<controlliFatti>1</controlliFatti></controlliEXC2>"
                   "<controlliEXC2><tipoControllo>4</tipoControllo><giuntiFatti>8</giuntiFatti>"
                   "<controlliFatti>5</controlliFatti></controlliEXC2>"
                   // The same type in another class counts only there.
                   "<controlliEXC1><tipoControllo>3</tipoControllo><giuntiFatti>6</giuntiFatti>"
                   "<controlliFatti>6</controlliFatti></controlliEXC1>"
                   // Missing counters leave what was there; later entries win.
                   "<controlliEXC3><tipoControllo>3</tipoControllo><giuntiFatti>2</giuntiFatti>"
                   "<controlliFatti>1</controlliFatti></controlliEXC3>"
                   "<controlliEXC3><tipoControllo>3</tipoControllo><giuntiFatti>5</giuntiFatti>"
                   "<controlliFatti/></controlliEXC3>"
                   "<controlliEXC3><giuntiFatti>70</giuntiFatti></controlliEXC3>"
                   "</wps></ControlliWPS>");
    lista->caricaXML();
    const WPS& a = *lista->getWPS(0);
    EXPECT_EQ(contatori(a, 2), (std::vector<int>{8, 1, 8, 8}));
    EXPECT_EQ(contatori(a, 3), (std::vector<int>{5, 1}));
    EXPECT_EQ(contatori(*lista->getWPSEliminata(0), 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    // Read alone, the history replaces what the joints changed in memory.
    lista->getWPS(0)->controlliEXC2[0]->giuntiFatti = 40;
    lista->getWPS(0)->controlliEXC3[0]->controlliFatti = 40;
    lista->leggiStoricoControlli();
    EXPECT_EQ(contatori(a, 2), (std::vector<int>{8, 1, 8, 8}));
    EXPECT_EQ(contatori(a, 3), (std::vector<int>{5, 1}));

    // Without a file every counter is 0, and the file exists afterwards.
    std::remove(storico().c_str());
    lista->leggiStoricoControlli();
    EXPECT_EQ(contatori(a, 2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(XMLNode::openFileHelper(storico(), "ControlliWPS").nChildNode(), 0);
}

TEST_F(ListaWPSTest, LoStoricoSiRiscriveSoloQuandoCambia) {
    scriviWps(wps("1", "A") + wps("2", "B"), "");
    lista->caricaXML();
    lista->getWPS(0)->controlliEXC2.push_back(controllo(2));
    ASSERT_TRUE(lista->salvaStoricoControlli());
    const auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(stat(storico().c_str(), &st), 0);
        return st.st_ino;
    };
    struct Caso {
        const char* nome;
        std::function<void()> prima;
        bool riscritto;  // a new file took the name (the write goes through a temporary file)
    };
    const std::vector<Caso> casi = {
        {"nothing changed", [] {}, false},
        {"a counter changed", [&] { lista->getWPS(0)->controlliEXC2.back()->controlliFatti = 3; }, true},
        {"the same again", [] {}, false},
        {"a WPS added", [&] { ASSERT_NE(lista->nuovaWPS(), nullptr); }, true},
        {"the same data in other bytes",
         [&] {
             std::string testo = prova::leggiFile(storico());
             testo.insert(testo.rfind("</ControlliWPS>"), "\n");
             prova::scriviFile(storico(), testo);
         },
         true},
        {"the file removed", [&] { std::remove(storico().c_str()); }, true},
        {"the file emptied", [&] { prova::scriviFile(storico(), ""); }, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prima();
        const bool cera = prova::esiste(storico());
        const auto prima = cera ? inode() : 0;
        ASSERT_TRUE(lista->salvaStoricoControlli());
        if (cera) {
            EXPECT_EQ(inode() != prima, c.riscritto);
        }
        // Whatever was done, the file holds what the list has now, and reads back.
        const std::vector<int> contatori2 = contatori(*lista->getWPS(0), 2);
        lista->leggiStoricoControlli();
        EXPECT_EQ(contatori(*lista->getWPS(0), 2), contatori2);
        EXPECT_EQ(XMLNode::openFileHelper(storico(), "ControlliWPS").nChildNode("wps"),
                  lista->getNumeroWPS());
    }

    // A read-only file, or a blocked save, fails as a write would, equal
    // bytes or not, and leaves the file alone.
    const auto prima = inode();
    chmod(storico().c_str(), 0444);
    EXPECT_FALSE(lista->salvaStoricoControlli());
    EXPECT_EQ(inode(), prima);
    chmod(storico().c_str(), 0644);
    ASSERT_TRUE(lista->salvaStoricoControlli());
    EXPECT_EQ(inode(), prima);
    core.bloccaSalvataggi();
    EXPECT_FALSE(lista->salvaStoricoControlli());
    EXPECT_EQ(inode(), prima);
}

TEST_F(ListaWPSTest, LoStoricoNonScrittoLoDice) {
    scriviWps(wps("1", "A"), "");
    lista->caricaXML();
    std::remove(storico().c_str());
    mkdir(storico().c_str(), 0755);
    EXPECT_FALSE(lista->salvaStoricoControlli());
}

}  // namespace
