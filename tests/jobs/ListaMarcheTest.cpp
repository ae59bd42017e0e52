// A job's marks on disk: one folder per mark, written anew at a save only
// for the marks that changed (a mark that did not change is left where it
// is, untouched), the numbering of
// marks, positions and joints, the save's warnings, the older yearly layout,
// and what a failed or interrupted save, a missing or damaged file or an Id
// that is no plain name leave behind.

#include "jobs/ConCommessa.h"

#include "files/ListaRecord.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/Sistema.h"
#include "support/Limiti.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace {

using prova::esiste;
using prova::leggiFile;

class ListaMarcheTest : public prova::ConCommessa {
protected:
    std::string annoCorrente() const { return dataCompatta(std::time(nullptr)).substr(0, 4); }
    std::string annoPrima() const { return std::to_string(std::stoi(annoCorrente()) - 1); }

    XMLNode leggiXml(const std::string& percorso, const std::string& radice) const {
        return XMLNode::openFileHelper(percorso, radice);
    }
    // The texts of one child of every element of a root, in file order.
    std::vector<std::string> testi(const XMLNode& radice, const std::string& elemento,
                                   const std::string& figlio) const {
        std::vector<std::string> valori;
        for (int i = 0; i < radice.nChildNode(elemento); ++i) {
            std::string testo;
            radice.getChildNode(elemento, i).getChildText(figlio, testo);
            valori.push_back(testo);
        }
        return valori;
    }
    std::vector<std::string> idGiunti(const std::string& marca, const std::string& anno) const {
        return testi(leggiXml(cartellaMarche() + "/" + marca + "/Giunti/" + anno + ".xml", "Giunti"),
                     "giunto", "Id");
    }
    std::vector<std::string> cartelle(const std::string& percorso) const {
        std::vector<std::string> nomi;
        file.elencaCartelle(nomi, percorso);
        for (std::string& n : nomi) n = nomeNudo(n);
        return nomi;
    }
    std::vector<std::string> idMarche(const Commessa& c) const {
        std::vector<std::string> ids;
        for (unsigned i = 0; i < c.marche->dimensione(); ++i)
            ids.push_back(c.marche->elemento(static_cast<int>(i))->getId());
        return ids;
    }
    // A WPS with one qualified welder: its joints raise no welder warning.
    WPS* wpsConSaldatore(const std::string& id) {
        WPS* w = nuovaWps(id);
        w->saldatoriQualificati->aggiungi(nuovoDipendente());
        return w;
    }
};

TEST_F(ListaMarcheTest, UnaCommessaSalvataERilettaRestaUguale) {
    WPS* w = wpsConSaldatore("3");
    Dipendente* saldatore = nuovoDipendente();
    Marca* m = nuovaMarca("Colonna");
    m->setGrado(1);
    m->trattamenti.push_back({1, stringaInData("05/03/2014"), "ok", -1, ""});
    Posizione* a = nuovaPosizione(m, "Piastra");
    Posizione* b = nuovaPosizione(m, "Profilo");
    a->setDdt("DDT 1");
    Giunto* g = giuntoCompleto(m, a, b, w);
    g->setData(stringaInData("06/03/2014"));
    g->setAddetto(saldatore);
    g->aggiornaContatoriSaldatura();
    Giunto* nuovo = giuntoCompleto(m, b, a, w);
    nuovaMarca("Vuota");

    ASSERT_TRUE(salva());
    EXPECT_TRUE(avvisi.empty()) << avvisi.front();
    // A save that went well leaves no failure behind.
    EXPECT_TRUE(file.errori.empty()) << file.errori.front();
    EXPECT_EQ(idMarche(*commessa), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(a->getId(), "2014_1");
    EXPECT_EQ(b->getId(), "2014_2");
    EXPECT_EQ(g->getId(), "2014_1");
    EXPECT_EQ(nuovo->getId(), annoCorrente() + "_1");
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cartelle(cartellaMarche() + "/.."), (std::vector<std::string>{"Marche"}));
    for (const char* f : {"/1/Marca.xml", "/1/Posizioni.xml", "/2/Marca.xml", "/2/Posizioni.xml"})
        EXPECT_TRUE(esiste(cartellaMarche() + f)) << f;
    EXPECT_EQ(idGiunti("1", "2014"), std::vector<std::string>{"2014_1"});
    EXPECT_EQ(idGiunti("1", annoCorrente()), std::vector<std::string>{annoCorrente() + "_1"});
    // A mark without joints: only the current year's file, with an empty root.
    EXPECT_EQ(idGiunti("2", annoCorrente()), std::vector<std::string>{});
    std::vector<std::string> fileGiunti;
    file.elencaFile(fileGiunti, cartellaMarche() + "/2/Giunti", "*", false);
    EXPECT_EQ(fileGiunti.size(), 1u);

    const auto letta = rileggi();
    ASSERT_EQ(letta->marche->dimensione(), 2u);
    const Marca* m2 = letta->marche->elemento(0);
    EXPECT_EQ(m2->getId(), "1");
    EXPECT_EQ(m2->getNome(), "Colonna");
    EXPECT_EQ(m2->getGrado(), 1);
    ASSERT_EQ(m2->trattamenti.size(), 1u);
    EXPECT_EQ(dataInStringa(m2->trattamenti[0].data), "05/03/2014");
    ASSERT_EQ(m2->posizioni->dimensione(), 2);
    EXPECT_EQ(m2->posizioni->elemento(0)->getDdt(), "DDT 1");
    ASSERT_EQ(m2->giunti->dimensione(), 2u);
    const Giunto* g2 = m2->giunti->elemento(0);
    EXPECT_EQ(g2->getId(), "2014_1");
    EXPECT_EQ(g2->getWps(), w);
    EXPECT_EQ(g2->getAddetto(), saldatore);
    EXPECT_TRUE(g2->saldato);
    EXPECT_EQ(g2->posizione1, m2->posizioni->elemento(0));
    EXPECT_EQ(g2->posizione2, m2->posizioni->elemento(1));
    EXPECT_EQ(m2->giunti->elemento(1)->posizione1, m2->posizioni->elemento(1));
    EXPECT_EQ(letta->marche->elemento(1)->getNome(), "Vuota");
    EXPECT_EQ(letta->marche->trovaPerId("2"), letta->marche->elemento(1));
    EXPECT_EQ(letta->marche->trovaPerId("02"), nullptr);
    EXPECT_EQ(letta->marche->elemento(-1), nullptr);
    EXPECT_EQ(letta->marche->elemento(2), nullptr);

    // No marks: the folder is rebuilt empty.
    commessa->marche->rimuoviIndice(1);
    commessa->marche->rimuoviIndice(0);
    ASSERT_TRUE(salva());
    EXPECT_TRUE(cartelle(cartellaMarche()).empty());
}

TEST_F(ListaMarcheTest, NumerazioneDelleMarche) {
    Marca* primaNuova = nuovaMarca();
    nuovaMarca()->setId("5");
    Marca* secondaNuova = nuovaMarca();
    nuovaMarca()->setId("1");
    ASSERT_TRUE(salva());
    EXPECT_EQ(primaNuova->getId(), "6");
    EXPECT_EQ(secondaNuova->getId(), "7");

    // Reread in the numeric order of the folders, 5 before 10.
    nuovaMarca()->setId("10");
    ASSERT_TRUE(salva());
    EXPECT_EQ(idMarche(*rileggi()), (std::vector<std::string>{"1", "5", "6", "7", "10"}));

    // Marks of the old layout (year_number) take numbers of their own.
    commessa = apriCommessa("2014_4", "10/03/2014");
    for (const char* id : {"2014_9", "2014_2", "2014_5"}) nuovaMarca()->setId(id);
    ASSERT_TRUE(salva());
    EXPECT_EQ(idMarche(*commessa), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ListaMarcheTest, NumerazioneDellePosizioniEAnnoNuovoDellaCommessa) {
    WPS* w = wpsConSaldatore("1");
    Marca* m = nuovaMarca();
    Posizione* primaNuova = nuovaPosizione(m, "A");
    Posizione* p4 = nuovaPosizione(m, "B");
    Posizione* p1 = nuovaPosizione(m, "C");
    Posizione* secondaNuova = nuovaPosizione(m, "D");
    p4->setId("2014_4");
    p1->setId("2014_1");
    giuntoCompleto(m, primaNuova, p4, w);
    giuntoCompleto(m, p1, secondaNuova, w);
    ASSERT_TRUE(salva());
    EXPECT_EQ(primaNuova->getId(), "2014_5");
    EXPECT_EQ(secondaNuova->getId(), "2014_6");
    const XMLNode posizioni = leggiXml(cartellaMarche() + "/1/Posizioni.xml", "Posizioni");
    EXPECT_EQ(testi(posizioni, "posizione", "Id"),
              (std::vector<std::string>{"2014_4", "2014_1", "2014_5", "2014_6"}));
    EXPECT_EQ(testi(leggiXml(cartellaMarche() + "/1/Giunti/" + annoCorrente() + ".xml", "Giunti"),
                    "giunto", "posizione1"),
              (std::vector<std::string>{"2014_5", "2014_1"}));
    // The file's order becomes the list's at the next reading.
    const auto letta = rileggi();
    EXPECT_EQ(letta->marche->elemento(0)->posizioni->elemento(2)->getNome(), "A");

    // The job moves into 2015: every position is numbered anew, in list
    // order, and the joints write the new Ids.
    commessa->setDataInizio(stringaInData("15/01/2015"));
    ASSERT_TRUE(salva());
    EXPECT_EQ(primaNuova->getId(), "2015_1");
    EXPECT_EQ(p4->getId(), "2015_2");
    EXPECT_EQ(p1->getId(), "2015_3");
    EXPECT_EQ(secondaNuova->getId(), "2015_4");
    const XMLNode giunti =
        leggiXml(cartellaMarche() + "/1/Giunti/" + annoCorrente() + ".xml", "Giunti");
    EXPECT_EQ(testi(giunti, "giunto", "posizione1"), (std::vector<std::string>{"2015_1", "2015_3"}));
    EXPECT_EQ(testi(giunti, "giunto", "posizione2"), (std::vector<std::string>{"2015_2", "2015_4"}));

    // A mark with no valid Id at all numbers from 1.
    Marca* altra = nuovaMarca();
    nuovaPosizione(altra)->setId("2013_8");
    nuovaPosizione(altra);
    ASSERT_TRUE(salva());
    EXPECT_EQ(altra->posizioni->elemento(0)->getId(), "2015_1");
    EXPECT_EQ(altra->posizioni->elemento(1)->getId(), "2015_2");
}

TEST_F(ListaMarcheTest, NumerazioneDeiGiuntiPerAnno) {
    const std::string y = annoCorrente();
    const std::string y1 = annoPrima();
    WPS* w = wpsConSaldatore("1");
    Marca* m = nuovaMarca();
    Posizione* a = nuovaPosizione(m);
    Posizione* b = nuovaPosizione(m);
    const auto giunto = [&](const std::string& id, const std::string& data) {
        Giunto* g = giuntoCompleto(m, a, b, w);
        g->setId(id);
        g->setData(stringaInData(data));
        return g;
    };
    // The example of the numbering, in the current year.
    giunto(y + "_3", "");
    giunto(y + "_7", "");
    giunto(y1 + "_12", "05/06/" + y1);
    Giunto* nuovo1 = giunto("", "");
    Giunto* nuovo2 = giunto("", "");
    // Welded last year, saved now: numbered within its own year, never as a
    // repeat of last year's numbers.
    Giunto* tardivo = giunto("", "20/12/" + y1);
    // Not welded, numbered last year: the current year numbers it anew.
    Giunto* rimasto = giunto(y1 + "_2", "");
    ASSERT_TRUE(salva());
    EXPECT_EQ(nuovo1->getId(), y + "_8");
    EXPECT_EQ(nuovo2->getId(), y + "_9");
    EXPECT_EQ(tardivo->getId(), y1 + "_13");
    EXPECT_EQ(rimasto->getId(), y + "_10");
    EXPECT_EQ(idGiunti("1", y1), (std::vector<std::string>{y1 + "_12", y1 + "_13"}));
    EXPECT_EQ(idGiunti("1", y),
              (std::vector<std::string>{y + "_3", y + "_7", y + "_8", y + "_9", y + "_10"}));

    // A number after "_" that is not one counts 0; an Id without "_" counts
    // whole.
    Marca* altra = nuovaMarca();
    Giunto* x = nuovoGiunto(altra);
    x->setId(y + "_x");
    Giunto* dopoX = nuovoGiunto(altra);
    ASSERT_TRUE(salva());
    EXPECT_EQ(dopoX->getId(), y + "_1");
    x->setId(y);
    Giunto* dopoAnno = nuovoGiunto(altra);
    ASSERT_TRUE(salva());
    EXPECT_EQ(dopoAnno->getId(), y + "_" + std::to_string(std::stoi(y) + 1));
}

TEST_F(ListaMarcheTest, AvvisiDelSalvataggio) {
    WPS* conSaldatore = wpsConSaldatore("1");
    WPS* senzaSaldatori = nuovaWps("2");
    const std::string giunto = traduci("GIUNTO_SALDATO") + " ";
    const std::string altri = traduci("ALTRI") + " ";

    // Seven joints without positions: five by name, then the other two.
    Marca* sette = nuovaMarca("M7");
    for (int i = 1; i <= 7; ++i) {
        Giunto* g = nuovoGiunto(sette, "G" + std::to_string(i));
        g->setWps(conSaldatore);
    }
    // Exactly five: no summary. One lacking both positions and WPS, one whose
    // WPS has nobody qualified.
    Marca* cinque = nuovaMarca("M5");
    for (int i = 1; i <= 5; ++i) nuovoGiunto(cinque, "H" + std::to_string(i))->setWps(conSaldatore);
    Marca* altre = nuovaMarca("MX");
    Posizione* a = nuovaPosizione(altre, "PA");
    Posizione* b = nuovaPosizione(altre, "PB");
    Posizione* libera = nuovaPosizione(altre, "PC");
    nuovoGiunto(altre, "K1");
    giuntoCompleto(altre, a, b, senzaSaldatori)->setNome("K2");
    ASSERT_TRUE(salva());
    const std::vector<std::string> attesi = {
        giunto + "G1_M7 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "G2_M7 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "G3_M7 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "G4_M7 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "G5_M7 " + traduci("NON_POS_ASSEGNATI"),
        altri + "2 " + traduci("GIUNTI_SALDATI_QUESTA_MARCA") + " " +
            traduci("NON_HANNO_POS_ASSEGNATI"),
        giunto + "H1_M5 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "H2_M5 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "H3_M5 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "H4_M5 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "H5_M5 " + traduci("NON_POS_ASSEGNATI"),
        giunto + "K1_MX " + traduci("NON_POS_ASSEGNATI"),
        giunto + "K1_MX " + traduci("NON_WPS_ASSEGNATA"),
        giunto + "K2_MX " + traduci("NON_SALDATORI_DISPON"),
        traduci("POSIZ") + " PC_MX " + traduci("NON_SALDATA"),
    };
    EXPECT_EQ(avvisi, attesi);
    EXPECT_NE(libera, nullptr);

    // The cap of 50 holds over the whole save: once earlier marks filled it,
    // the joints add nothing, named or summed; unwelded positions have no cap.
    commessa = apriCommessa("2014_5", "10/03/2014");
    for (int m = 0; m < 10; ++m) {
        Marca* marca = nuovaMarca();
        for (int i = 0; i < 5; ++i) nuovoGiunto(marca)->setWps(conSaldatore);
    }
    Marca* oltre = nuovaMarca();
    for (int i = 0; i < 7; ++i) nuovoGiunto(oltre)->setWps(conSaldatore);
    nuovaPosizione(oltre, "Sola");
    ASSERT_TRUE(salva());
    ASSERT_EQ(avvisi.size(), 51u);
    EXPECT_EQ(avvisi.back().find(traduci("POSIZ") + " Sola_"), 0u);
}

TEST_F(ListaMarcheTest, LayoutVecchioDaiFileAnnuali) {
    creaCartelle(archivio() + "/2014");
    scriviArchivio("2014/Marche.xml",
                   "<Marche><marca><Id>2014_1</Id><nome>Vecchia</nome></marca>"
                   "<marca><Id>2014_2</Id><nome>Altra</nome></marca></Marche>");
    scriviArchivio("2014/ZRelCompMat.xml",
                   "<Relazioni><relazione><marca>2014_1</marca><posizione>2014_11</posizione>"
                   "</relazione><relazione><marca>2014_1</marca><posizione>2014_12</posizione>"
                   "</relazione></Relazioni>");
    scriviArchivio("2014/Posizioni.xml",
                   "<Posizioni><posizione><Id>2014_12</Id><nome>P12</nome></posizione>"
                   "<posizione><Id>2014_11</Id><nome>P11</nome></posizione></Posizioni>");
    scriviArchivio("2014/ZRelCompSald.xml",
                   "<Relazioni><relazione><marca>2014_1</marca><giunto>2014_21</giunto></relazione>"
                   "<relazione><marca>2014_1</marca><giunto>2011_4</giunto></relazione>"
                   "<relazione><marca>2014_1</marca><giunto>2011_5</giunto></relazione>"
                   "</Relazioni>");
    scriviArchivio("2014/Giunti.xml",
                   "<Giunti><giunto><Id>2014_21</Id><nome>Vecchio</nome><data>03/04/2014</data>"
                   "<posizione1>2014_12</posizione1></giunto></Giunti>");
    scriviArchivio("2014/ZRelSaldMat.xml",
                   "<Relazioni><relazione><giunto>2014_21</giunto><posizione>2014_11</posizione>"
                   "</relazione><relazione><giunto>2014_21</giunto><posizione>2014_12</posizione>"
                   "</relazione></Relazioni>");
    // A folder of the current layout for the same mark, which must not count.
    creaCartelle(cartellaMarche() + "/2014_1");
    prova::scriviFile(cartellaMarche() + "/2014_1/Posizioni.xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<Posizioni><posizione><Id>2014_1</Id><nome>Nuova</nome></posizione>"
                      "</Posizioni>");

    commessa->marche->caricaXMLVecchio({"2014_1", "201", "2014_9", "2014_2"});
    ASSERT_EQ(commessa->marche->dimensione(), 2u);
    const Marca* vecchia = commessa->marche->elemento(0);
    EXPECT_EQ(vecchia->getNome(), "Vecchia");
    ASSERT_EQ(vecchia->posizioni->dimensione(), 2);
    EXPECT_EQ(vecchia->posizioni->elemento(0)->getNome(), "P11");
    EXPECT_EQ(vecchia->posizioni->elemento(1)->getNome(), "P12");
    ASSERT_EQ(vecchia->giunti->dimensione(), 1u);
    const Giunto* g = vecchia->giunti->elemento(0);
    // The relation file alone names the positions of a joint.
    EXPECT_EQ(g->posizione1, vecchia->posizioni->elemento(0));
    EXPECT_EQ(g->posizione2, vecchia->posizioni->elemento(1));
    // The missing year of two joints is reported once.
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("DATI_COMM_PERSI.FILE") + " 2011/Giunti.xml " + traduci("DANNEG"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);

    // The first save writes the current layout and numbers the old marks.
    ASSERT_TRUE(salva());
    EXPECT_EQ(idMarche(*commessa), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(testi(leggiXml(cartellaMarche() + "/1/Posizioni.xml", "Posizioni"), "posizione", "Id"),
              (std::vector<std::string>{"2014_11", "2014_12"}));
    EXPECT_EQ(idGiunti("1", "2014"), std::vector<std::string>{"2014_21"});
}

TEST_F(ListaMarcheTest, UnSalvataggioFallitoLasciaLaCartellaVecchiaIntera) {
    nuovaMarca("Uno");
    nuovaPosizione(nuovaMarca("Due"));
    ASSERT_TRUE(salva());
    const std::string marcaUno = leggiFile(cartellaMarche() + "/1/Marca.xml");

    // Two marks with the same valid Id: the second's folder cannot be made.
    commessa->marche->elemento(0)->setNome("Cambiato");
    nuovaMarca("Doppia A")->setId("7");
    nuovaMarca("Doppia B")->setId("7");
    EXPECT_FALSE(salva());
    const auto errore = std::find_if(avvisi.begin(), avvisi.end(), [](const std::string& a) {
        return a.find("impossibile creare la cartella ") == 0 && a.find("/7") != std::string::npos;
    });
    EXPECT_NE(errore, avvisi.end());
    EXPECT_EQ(file.numeroErrori(), 0u);
    EXPECT_EQ(leggiFile(cartellaMarche() + "/1/Marca.xml"), marcaUno);
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cartelle(cartellaMarche() + "/.."), (std::vector<std::string>{"Marche"}));
    EXPECT_EQ(idMarche(*rileggi()), (std::vector<std::string>{"1", "2"}));

    // The changed mark's old folder cannot be set aside (a file holds the
    // name of the folder it goes into): the same, and the new one goes.
    commessa->marche->rimuoviIndice(3);
    prova::scriviFile(cartellaMarche() + ".vecchie", "x");
    EXPECT_FALSE(salva());
    EXPECT_TRUE(std::any_of(avvisi.begin(), avvisi.end(), [&](const std::string& a) {
        return a.find("impossibile") == 0 && a.find(cartellaMarche() + ".vecchie") != std::string::npos;
    }));
    EXPECT_EQ(leggiFile(cartellaMarche() + "/1/Marca.xml"), marcaUno);
    EXPECT_FALSE(esiste(cartellaMarche() + ".nuove"));
    EXPECT_FALSE(esiste(cartellaMarche() + ".scambio.xml"));
    std::remove((cartellaMarche() + ".vecchie").c_str());
    ASSERT_TRUE(salva());
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"1", "2", "7"}));
}

// Every file and folder under the folder, relative, with the files' bytes.
std::map<std::string, std::string> albero(const std::string& cartella) {
    std::map<std::string, std::string> voci;
    if (!std::filesystem::exists(cartella)) return voci;
    for (const auto& v : std::filesystem::recursive_directory_iterator(cartella))
        voci[std::filesystem::relative(v.path(), cartella).generic_string()] =
            v.is_regular_file() ? leggiFile(v.path().string()) : "<cartella>";
    return voci;
}

ino_t inode(const std::string& percorso) {
    struct stat st {};
    return stat(percorso.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(ListaMarcheTest, UnaMarcaInvariataNonVieneToccata) {
    nuovaPosizione(nuovaMarca("Uno"));
    nuovaPosizione(nuovaMarca("Due"));
    nuovaMarca("Tre");
    ASSERT_TRUE(salva());
    // Read back and saved once, the files come out as the reader reads them.
    commessa = rileggi();
    ASSERT_TRUE(salva());
    const ino_t dueMarca = inode(cartellaMarche() + "/2/Marca.xml");
    const ino_t dueGiunti = inode(cartellaMarche() + "/2/Giunti/" + annoCorrente() + ".xml");
    const ino_t unoMarca = inode(cartellaMarche() + "/1/Marca.xml");
    struct stat cartellaDue {};
    ASSERT_EQ(stat((cartellaMarche() + "/2").c_str(), &cartellaDue), 0);
    commessa->marche->elemento(0)->setNome("Uno cambiato");
    commessa->marche->rimuoviIndice(2);
    nuovaMarca("Quattro");
    ASSERT_TRUE(salva());
    // The unchanged mark kept its files and its folder, not even moved (its
    // folder's own times say nothing was added or taken); the changed one
    // was written anew.
    struct stat dopoDue {};
    ASSERT_EQ(stat((cartellaMarche() + "/2").c_str(), &dopoDue), 0);
    EXPECT_EQ(dopoDue.st_ino, cartellaDue.st_ino);
    EXPECT_EQ(dopoDue.st_ctim.tv_sec, cartellaDue.st_ctim.tv_sec);
    EXPECT_EQ(dopoDue.st_ctim.tv_nsec, cartellaDue.st_ctim.tv_nsec);
    EXPECT_EQ(inode(cartellaMarche() + "/2/Marca.xml"), dueMarca);
    EXPECT_EQ(inode(cartellaMarche() + "/2/Giunti/" + annoCorrente() + ".xml"), dueGiunti);
    EXPECT_NE(inode(cartellaMarche() + "/1/Marca.xml"), unoMarca);
    // The new mark does not take the deleted one's number.
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(cartelle(cartellaMarche() + "/.."), (std::vector<std::string>{"Marche"}));
    EXPECT_FALSE(esiste(cartellaMarche() + ".spostate.xml"));
    EXPECT_FALSE(esiste(cartellaMarche() + ".scambio.xml"));
    const auto dopo = rileggi();
    ASSERT_EQ(dopo->marche->dimensione(), 3u);
    EXPECT_EQ(dopo->marche->elemento(0)->getNome(), "Uno cambiato");
    EXPECT_EQ(dopo->marche->elemento(1)->getNome(), "Due");
    EXPECT_EQ(dopo->marche->elemento(1)->posizioni->dimensione(), 1);
}

// What lies in an unchanged mark's folder decides whether it is kept as it
// is or written anew: only a folder holding exactly the files the save would
// write, byte for byte, is kept (hidden names and folders with no file in
// them aside). Whatever was done to it, the mark reads back as it was.
TEST_F(ListaMarcheTest, CosaCeNellaCartellaDiUnaMarcaInvariata) {
    nuovaPosizione(nuovaMarca("Uno"));
    nuovaPosizione(nuovaMarca("Due"));
    ASSERT_TRUE(salva());
    commessa = rileggi();
    ASSERT_TRUE(salva());
    const std::string cartella = cartellaMarche() + "/2";
    const std::string giunti = "Giunti/" + annoCorrente() + ".xml";
    const std::vector<std::string> propri = {"Marca.xml", "Posizioni.xml", giunti};
    std::map<std::string, std::string> integri;
    for (const std::string& f : propri) integri[f] = leggiFile(cartella + "/" + f);
    namespace fs = std::filesystem;
    // Beside the marks folder, which each save replaces.
    const std::string fuori = fs::absolute(cartellaMarche() + "/../fuori.xml").lexically_normal().string();
    // One byte of the file changed in place, its size kept.
    const auto unByteDiverso = [&](const std::string& f) {
        std::string testo = integri[f];
        testo[testo.size() / 2] = testo[testo.size() / 2] == 'x' ? 'y' : 'x';
        prova::scriviFile(cartella + "/" + f, testo);
    };
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        bool tenuta;
    };
    const std::vector<Caso> casi = {
        {"nothing touched", [] {}, true},
        {"a hidden file", [&] { prova::scriviFile(cartella + "/.nascosto", "x"); }, true},
        {"an empty folder", [&] { fs::create_directories(cartella + "/Vuota/Dentro"); }, true},
        {"a file that is a link to the same bytes",
         [&] {
             prova::scriviFile(fuori, integri["Marca.xml"]);
             fs::remove(cartella + "/Marca.xml");
             fs::create_symlink(fuori, cartella + "/Marca.xml");
         },
         true},
        {"one byte of the mark's file", [&] { unByteDiverso("Marca.xml"); }, false},
        {"one byte of the joints' file", [&] { unByteDiverso(giunti); }, false},
        {"a byte more", [&] { prova::scriviFile(cartella + "/Posizioni.xml", integri["Posizioni.xml"] + " "); },
         false},
        {"a file missing", [&] { fs::remove(cartella + "/" + giunti); }, false},
        {"a file of another name", [&] { prova::scriviFile(cartella + "/nota.txt", "x"); }, false},
        {"another joints' file", [&] { prova::scriviFile(cartella + "/Giunti/1999.xml", "x"); }, false},
        {"a file in another folder", [&] { prova::scriviFile(cartella + "/Altro/nota.txt", "x"); }, false},
        {"a folder in place of a file",
         [&] {
             fs::remove(cartella + "/Posizioni.xml");
             fs::create_directories(cartella + "/Posizioni.xml");
         },
         false},
        {"a file in place of the joints' folder",
         [&] {
             fs::remove_all(cartella + "/Giunti");
             prova::scriviFile(cartella + "/Giunti", "x");
         },
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.cambia();
        const ino_t prima = inode(cartella + "/Marca.xml");
        ASSERT_TRUE(salva());
        EXPECT_EQ(inode(cartella + "/Marca.xml") == prima, c.tenuta);
        for (const std::string& f : propri) EXPECT_EQ(leggiFile(cartella + "/" + f), integri[f]) << f;
        const auto dopo = rileggi();
        ASSERT_EQ(dopo->marche->dimensione(), 2u);
        EXPECT_EQ(dopo->marche->elemento(1)->getNome(), "Due");
        EXPECT_EQ(dopo->marche->elemento(1)->posizioni->dimensione(), 1);
        // The next case starts from a folder holding the mark's files only.
        for (const std::string& extra : {cartella + "/.nascosto", cartella + "/Vuota", fuori})
            fs::remove_all(extra);
        if (fs::is_symlink(cartella + "/Marca.xml")) {
            fs::remove(cartella + "/Marca.xml");
            prova::scriviFile(cartella + "/Marca.xml", integri["Marca.xml"]);
        }
    }
}

// Killed before any step of the save, the marks read back as they were
// before it or as it left them, never a mix, once the start has put the
// save's journal back; the next save succeeds.
TEST_F(ListaMarcheTest, UnSalvataggioInterrottoLasciaLeMarchePrimaODopo) {
    os::guasti::SenzaDisco senzaFlush;  // a flush changes nothing a process sees
    for (const char* nome : {"Uno", "Due", "Tre"}) nuovaPosizione(nuovaMarca(nome));
    ASSERT_TRUE(salva());
    // Read back and saved again, so that the unchanged mark stays as it is.
    commessa = rileggi();
    ASSERT_TRUE(salva());
    const auto prima = albero(cartellaMarche());
    const std::string copia = tmp.sotto("prima");
    std::filesystem::copy(cartellaMarche(), copia, std::filesystem::copy_options::recursive);
    commessa->marche->elemento(0)->setNome("Uno cambiato");
    commessa->marche->rimuoviIndice(2);
    nuovaMarca("Quattro");
    const auto ripristina = [&] {
        std::filesystem::remove_all(cartellaMarche());
        std::filesystem::remove_all(cartellaMarche() + ".nuove");
        std::filesystem::remove_all(cartellaMarche() + ".vecchie");
        std::filesystem::remove_all(listaRecord::cartellaDiario(&core));
        std::filesystem::copy(copia, cartellaMarche(), std::filesystem::copy_options::recursive);
    };
    // The marks folder as the next start finds it, its journal put back
    // first, and as a reader leaves it: the reader changes nothing (the rest
    // of an old folder that could not be removed is not read, and goes at
    // the next save).
    const auto comeLetta = [&] {
        EXPECT_TRUE(listaRecord::sistemaSalvataggioInterrotto(&core));
        const auto trovata = albero(cartellaMarche());
        rileggi();
        EXPECT_EQ(albero(cartellaMarche()), trovata);
        return trovata;
    };
    std::map<std::string, std::string> dopo;
    {
        bool riuscito = false;
        ASSERT_FALSE(prova::eseguitoEUcciso([&] { return salva(); }, &riuscito));
        ASSERT_TRUE(riuscito);
        dopo = comeLetta();
        ASSERT_NE(dopo, prima);
    }
    int passo = 1;
    for (;; ++passo) {
        SCOPED_TRACE("killed at call " + std::to_string(passo));
        ripristina();
        bool riuscito = false;
        const bool ucciso = prova::eseguitoEUcciso(
            [&] {
                os::guasti::interrompiAllaChiamata(passo);
                return salva();
            },
            &riuscito);
        const auto ora = comeLetta();
        EXPECT_TRUE(ora == prima || ora == dopo);
        if (!ucciso) {
            EXPECT_TRUE(riuscito);
            break;
        }
    }
    EXPECT_GT(passo, 15);
    EXPECT_TRUE(salva());
}

// What a save of an earlier version, cut short, may have left beside the
// marks folder once the start has put its journal back (or set it aside):
// the record of its exchange ("Marche.scambio.xml", which that version read
// to undo the exchange, naming marks as if half exchanged), old marks in
// "Marche.vecchie", and in "Marche.nuove" a temporary file that version
// left without marking it as its own. Reading the job takes none of it for
// a mark and changes nothing; the next save is not stopped by any of it:
// the record and the old marks go, and the folder holding the file that is
// not the program's is set aside whole, with that file, and named. The
// save after it finds nothing in its way.
TEST_F(ListaMarcheTest, CioCheUnSalvataggioInterrottoHaLasciatoNonFermaIlProssimo) {
    namespace fs = std::filesystem;
    nuovaMarca("Uno");
    nuovaMarca("Due");
    ASSERT_TRUE(salva());
    const std::string marche = cartellaMarche();
    const std::string commessaDir = fs::path(marche).parent_path().string();
    prova::scriviFile(marche + ".scambio.xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ScambioMarche><tolta>2</tolta>"
                      "<messa>2</messa><messa>3</messa></ScambioMarche>");
    fs::create_directories(marche + ".vecchie");
    fs::copy(marche + "/2", marche + ".vecchie/2", fs::copy_options::recursive);
    fs::create_directories(marche + ".nuove");
    fs::copy(marche + "/1", marche + ".nuove/3", fs::copy_options::recursive);
    prova::scriviFile(marche + ".nuove/2/.Marca.xml~Ab12Cd", "a meta");
    const auto trovata = prova::istantaneaCartella(commessaDir, false);

    const auto letta = rileggi();
    EXPECT_EQ(idMarche(*letta), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_EQ(prova::differenze(trovata, prova::istantaneaCartella(commessaDir, false)),
              std::vector<std::string>{});

    commessa = rileggi();
    commessa->marche->elemento(1)->setNome("Due cambiata");
    ASSERT_TRUE(salva()) << ::testing::PrintToString(avvisi);
    EXPECT_EQ(avvisi, std::vector<std::string>{traduci("CARTELLA_DI_LAVORO_MESSA_DA_PARTE") + "\n" + marche +
                                               ".nuove.lasciata"});
    EXPECT_EQ(cartelle(commessaDir), (std::vector<std::string>{"Marche", "Marche.nuove.lasciata"}));
    EXPECT_FALSE(esiste(marche + ".scambio.xml"));
    EXPECT_EQ(leggiFile(marche + ".nuove.lasciata/2/.Marca.xml~Ab12Cd"), "a meta");
    EXPECT_EQ(cartelle(marche), (std::vector<std::string>{"1", "2"}));
    const auto dopo = rileggi();
    ASSERT_EQ(dopo->marche->dimensione(), 2u);
    EXPECT_EQ(dopo->marche->elemento(0)->getNome(), "Uno");
    EXPECT_EQ(dopo->marche->elemento(1)->getNome(), "Due cambiata");

    commessa->marche->elemento(0)->setNome("Uno cambiata");
    ASSERT_TRUE(salva()) << ::testing::PrintToString(avvisi);
    EXPECT_EQ(avvisi, std::vector<std::string>{});
    EXPECT_EQ(cartelle(commessaDir), (std::vector<std::string>{"Marche", "Marche.nuove.lasciata"}));
}

// A damaged file of a mark is named, and the mark keeps its Id and what
// could be read; a mark whose own file is gone is named and left out, never
// shown as a new mark, and its folder goes over as it is at every save.
TEST_F(ListaMarcheTest, MarcaSenzaFileODanneggiataTieneIlSuoIdEISuoiDati) {
    const std::string y = annoCorrente();
    nuovaMarca("Da perdere");
    Marca* m = nuovaMarca("Quattro");
    m->setId("4");
    nuovoGiunto(m, "G1")->posizione1 = nuovaPosizione(m, "P1");
    ASSERT_TRUE(salva());
    const std::string marche = cartellaMarche();
    ASSERT_EQ(std::remove((marche + "/5/Marca.xml").c_str()), 0);
    const auto cinque = prova::istantaneaCartella(marche + "/5", true);
    prova::scriviFile(marche + "/4/Marca.xml", "<Marca><nome>Quattro");
    prova::scriviFile(marche + "/4/Giunti/2010.xml", "non xml");
    prova::scriviFile(marche + "/4/Posizioni.xml.danneggiato", "vecchio");

    const auto letta = rileggi();
    ASSERT_EQ(idMarche(*letta), (std::vector<std::string>{"4"}));
    EXPECT_EQ(prova::istantaneaCartella(marche + "/5", true), cinque);
    // The damaged files are reported by name, and so is the missing one.
    const std::vector<std::string> messaggiLettura = testiMessaggi();
    ASSERT_EQ(messaggiLettura.size(), 3u);
    EXPECT_NE(messaggiLettura[0].find(marche + "/4/Marca.xml"), std::string::npos);
    EXPECT_NE(messaggiLettura[1].find(marche + "/4/Giunti/2010.xml"), std::string::npos);
    EXPECT_EQ(messaggiLettura[2], traduci("MARCHE_NON_LETTE") + "\n" + marche + "/5/Marca.xml");
    const Marca* quattro = letta->marche->elemento(0);
    EXPECT_EQ(quattro->getNome(), traduci("NUOVA_MARCA_") + "1");
    ASSERT_EQ(quattro->posizioni->dimensione(), 1);
    ASSERT_EQ(quattro->giunti->dimensione(), 1u);
    EXPECT_EQ(quattro->giunti->elemento(0)->posizione1, quattro->posizioni->elemento(0));

    // Saved again, nothing is lost: the marks keep their folders with their
    // positions and joints, and what could not be read is kept aside.
    avvisi.clear();
    ASSERT_TRUE(letta->marche->salva(avvisi));
    EXPECT_EQ(cartelle(marche), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(prova::istantaneaCartella(marche + "/5", true), cinque);
    EXPECT_TRUE(esiste(marche + "/4/Posizioni.xml"));
    EXPECT_EQ(idGiunti("4", y).size(), 1u);
    EXPECT_EQ(leggiFile(marche + "/4/Marca.xml.danneggiato"), "<Marca><nome>Quattro");
    EXPECT_EQ(leggiFile(marche + "/4/Giunti/2010.xml.danneggiato"), "non xml");
    EXPECT_EQ(leggiFile(marche + "/4/Posizioni.xml.danneggiato"), "vecchio");
    EXPECT_FALSE(esiste(marche + "/4/Giunti/2010.xml"));
    const auto conservato = [&](const std::string& f) {
        return std::count_if(avvisi.begin(), avvisi.end(), [&](const std::string& a) {
            return a.find(traduci("FILE_ILLEGGIBILE_CONSERVATO") + " " + marche + "/4/" + f) == 0;
        });
    };
    EXPECT_EQ(conservato("Marca.xml"), 1);
    EXPECT_EQ(conservato("Giunti/2010.xml"), 1);
    // Told once; the kept files stay at every later save.
    avvisi.clear();
    ASSERT_TRUE(letta->marche->salva(avvisi));
    EXPECT_EQ(conservato("Marca.xml"), 0);
    EXPECT_EQ(conservato("Giunti/2010.xml"), 0);
    EXPECT_TRUE(esiste(marche + "/4/Marca.xml.danneggiato"));
    EXPECT_TRUE(esiste(marche + "/4/Giunti/2010.xml.danneggiato"));
}

// The files of a job's marks are read on other threads while the marks are
// built: the job comes out as read on one thread, to the last message,
// whatever its folders hold.
TEST_F(ListaMarcheTest, LettaConLettureAnticipateLaCommessaEQuellaLettaSuUnFilo) {
    const std::string y = annoCorrente();
    for (int n = 1; n <= 70; ++n) {
        Marca* m = nuovaMarca("M" + std::to_string(n));
        Posizione* p = nuovaPosizione(m, "P" + std::to_string(n));
        for (int g = 0; g < n % 4; ++g) nuovoGiunto(m, "G" + std::to_string(g))->posizione1 = p;
    }
    ASSERT_TRUE(salva());
    const std::string marche = cartellaMarche();
    ASSERT_TRUE(esiste(marche + "/20/Giunti/" + y + ".xml"));
    prova::scriviFile(marche + "/3/Marca.xml", "<Marca><nome>Tre");
    ASSERT_EQ(std::remove((marche + "/10/Posizioni.xml").c_str()), 0);
    prova::scriviFile(marche + "/20/Giunti/2013.xml", leggiFile(marche + "/20/Giunti/" + y + ".xml"));
    prova::scriviFile(marche + "/20/Giunti/" + y + ".xml", "non xml");
    prova::scriviFile(marche + "/21/Giunti/note.txt", "non un file di giunti");
    ASSERT_EQ(std::remove((marche + "/50/Marca.xml").c_str()), 0);
    ASSERT_EQ(symlink((marche + "/31").c_str(), (marche + "/71").c_str()), 0);
    ASSERT_EQ(symlink((marche + "/32/Giunti").c_str(), (marche + "/33/Giunti.altrove").c_str()), 0);
    prova::SenzaPrivilegi senza;
    const bool chiusa = senza.riuscito() && chmod((marche + "/40/Giunti").c_str(), 0) == 0;

    const auto leggi = [&](unsigned fili) {
        ListaCommessa lista(&core);
        lista.filiLettura = fili;
        Commessa letta(&lista);
        letta.setId(commessa->getId());
        letta.setDataInizio(commessa->getDataInizio());
        messaggi.svuota();
        letta.marche->caricaXML();
        std::vector<std::string> esito = testiMessaggi();
        for (unsigned i = 0; i < letta.marche->dimensione(); ++i) {
            const Marca* m = letta.marche->elemento(static_cast<int>(i));
            std::string riga = m->getId() + " " + m->getNome() + " p" + std::to_string(m->posizioni->dimensione());
            for (unsigned g = 0; g < m->giunti->dimensione(); ++g) {
                const Giunto* giunto = m->giunti->elemento(g);
                riga += " " + giunto->getId() + "=" + giunto->getNome() + "@" +
                        (giunto->posizione1 != nullptr ? giunto->posizione1->getNome() : "-");
            }
            for (const std::string& f : m->fileIllegibili) riga += " illeggibile:" + f;
            esito.push_back(riga);
        }
        for (const auto& l : letta.marche->getLasciate())
            esito.push_back("lasciata " + l.nome + (l.collegamento ? " (collegamento)" : ""));
        for (const std::string& c : letta.cartelleIlleggibili) esito.push_back("illeggibile " + c);
        return esito;
    };
    const std::vector<std::string> suUnFilo = leggi(1);
    EXPECT_EQ(leggi(4), suUnFilo);
    EXPECT_EQ(leggi(8), suUnFilo);
    if (chiusa) chmod((marche + "/40/Giunti").c_str(), 0755);

    // What one thread reads is the job as it stands.
    const auto con = [&suUnFilo](const std::string& testo) {
        return std::count_if(suUnFilo.begin(), suUnFilo.end(),
                             [&](const std::string& r) { return r.find(testo) != std::string::npos; });
    };
    EXPECT_EQ(con(marche + "/3/Marca.xml"), 1);
    EXPECT_EQ(con(marche + "/20/Giunti/" + y + ".xml"), 1);
    EXPECT_EQ(con("lasciata 10"), 1);
    EXPECT_EQ(con("lasciata 50"), 1);
    EXPECT_EQ(con("lasciata 71 (collegamento)"), 1);
    EXPECT_EQ(con("illeggibile " + marche + "/40/Giunti"), chiusa ? 1 : 0);
    EXPECT_EQ(con("20 M20 p1 "), 1);
    EXPECT_EQ(con("illeggibile:Giunti/" + y + ".xml"), 1);
    EXPECT_EQ(con("67 M67 p1 "), 1);
}

TEST_F(ListaMarcheTest, UnIdCheNonENomeSempliceVieneRinumerato) {
    Marca* m = nuovaMarca("Fuori");
    m->setId("../../../fuori");
    nuovaMarca()->setId("2");
    ASSERT_TRUE(salva());
    EXPECT_EQ(m->getId(), "3");
    EXPECT_EQ(cartelle(cartellaMarche()), (std::vector<std::string>{"2", "3"}));
    EXPECT_FALSE(esiste(archivio() + "/fuori"));
    EXPECT_FALSE(esiste(cartellaMarche() + "/../../../fuori"));

    // A job Id that is no plain name: nothing is written anywhere.
    auto storta = apriCommessa("../x", "10/03/2014");
    nuovaMarca(*storta);
    avvisi.clear();
    EXPECT_FALSE(storta->marche->salva(avvisi));
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0].find(traduci("CARTELLA_COMMESSA_NON_VALIDA")), 0u);
    EXPECT_FALSE(esiste(archivio() + "/x"));
}

}  // namespace
