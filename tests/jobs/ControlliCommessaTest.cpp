// The checks of a job's cover page, the problems listed before a job leaves
// planning or recording, the job's non-conformities, the grouping of its
// joints by WPS and class, and the NDT controls its plans still ask for.

#include "jobs/CommessaDiMolteWps.h"
#include "jobs/ConCommessa.h"

#include "jobs/controlliDovuti.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <array>
#include <functional>
#include <map>

namespace {

using Verifica = int (Commessa::*)(std::string&) const;

// The thirteen cells of the cover page, in their order.
enum Cella { DATI, NORME, RIESAME, OFFERTA, SPECIFICHE, PIANO_GS, PIANO_CND, GS, CND, MATERIALI,
             PRELAVORAZIONI, TRATTAMENTI, NONCONF };
// A std::array, not a plain array: GCC 12's bounds check misreads the index into
// a plain array of member-function pointers and reports a false error.
const std::array<Verifica, 13> verifiche = {
    &Commessa::controllaDatiCommessa,     &Commessa::controllaNormeCoinvolte,
    &Commessa::controllaRiesame,          &Commessa::controllaOfferta,
    &Commessa::controllaSpecificheComponente, &Commessa::controllaPianificazioneGiunti,
    &Commessa::controllaAltriCND,         &Commessa::controllaGiuntiRegistrati,
    &Commessa::controllaControlliVTeCND,  &Commessa::controllaPosizioniRegistrate,
    &Commessa::controllaRegistroPosizioni, &Commessa::controllaTrattamenti,
    &Commessa::controllaNC};

struct Esito {
    int codice;
    std::string testo;
    bool operator==(const Esito& altro) const { return codice == altro.codice && testo == altro.testo; }
};

std::ostream& operator<<(std::ostream& os, const Esito& e) {
    return os << e.codice << " \"" << e.testo << "\"";
}

class ControlliCommessaTest : public prova::ConCommessa {
protected:
    void TearDown() override {
        core.listaNC = nullptr;
        ConCommessa::TearDown();
    }

    static Esito esito(const Commessa& c, Cella cella) {
        std::string testo = "prima";
        const int codice = (c.*verifiche[cella])(testo);
        return {codice, testo};
    }
    // "<n> <translation>".
    // "<n> <text>": the singular text ("<key>_SINGOLARE") for one, the plural for any other count.
    std::string conta(int n, const char* chiave) const {
        return std::to_string(n) + " " + traduci(n == 1 ? std::string(chiave) + "_SINGOLARE" : std::string(chiave));
    }

    // A WPS whose welder list holds one welder, with a VT 100% plan for EXC2.
    WPS* wpsConSaldatore(const std::string& id) {
        WPS* w = nuovaWps(id);
        w->saldatoriQualificati->aggiungi(nuovoDipendente());
        contatore(w, 2, 0)->percentuale = 100;
        return w;
    }
    void salda(Giunto* g, bool conVisivo) {
        g->setData(stringaInData("02/04/2014"));
        g->aggiornaContatoriSaldatura();
        if (!conVisivo) return;
        auto vt = std::make_unique<Controllo>();
        vt->tipoControllo = 0;
        g->controlli.push_back(std::move(vt));
        g->setDataControllo(0, "03/04/2014");
        g->aggiornaContatoriControllo(0);
    }
    // Every field, document, register and certificate filled in; one mark of
    // two positions (with their certificate) joined by a welded joint with
    // its visual control, and a registered treatment.
    void commessaCompleta() {
        Commessa& c = *commessa;
        c.setDataFinePrevista(stringaInData("30/06/2014"));
        c.setCommittente("Acciaierie Rossi");
        c.setLuogo("Bergamo");
        c.documentiScansionati = {"Offerta.pdf", "Disegni.pdf", "Verbale RRE.pdf"};
        c.tipiDocumento = {0, 1, 2};
        c.percorsoRegGS = c.percorsoRegPos = c.percorsoRegCND = "registro.pdf";
        c.certificatiColata = {"colata.pdf"};
        c.certificatiTrattamenti = {"zincatura.pdf"};
        Marca* m = nuovaMarca("Trave");
        Posizione* a = nuovaPosizione(m, "Ala");
        Posizione* b = nuovaPosizione(m, "Anima");
        a->setIndiceCertColata(0);
        b->setIndiceCertColata(0);
        salda(giuntoCompleto(m, a, b, wpsConSaldatore("1")), true);
        m->trattamenti.push_back({1, stringaInData("05/04/2014"), "ok", 0, ""});
    }

    // The non-conformity register over NC.xml files written beforehand.
    void registroNC() {
        nc = std::make_unique<ListaNC>(&core);
        core.listaNC = nc.get();
    }

    std::unique_ptr<ListaNC> nc;
};

TEST_F(ControlliCommessaTest, TabellaDeiControlliDellaCopertina) {
    const std::string vuota = traduci("commessa_vuota");
    const std::string nessunDocumento = traduci("NESSUN_FILE_IN_DOCUMENTI_E_MODULI");
    const std::string nessunaNC = conta(0, "NC_registrate") + ";\n" + conta(0, "NC_NON_chiuse");
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::vector<std::pair<Cella, Esito>> attesi;
    } casi[] = {
        {"a new job",
         [&] { commessa = std::make_unique<Commessa>(nullptr); },
         {{DATI, {2, traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE")}},
          {NORME, {0, ""}},
          {RIESAME, {2, nessunDocumento}},
          {OFFERTA, {2, nessunDocumento}},
          {SPECIFICHE, {2, nessunDocumento}},
          {PIANO_GS, {1, vuota}},
          {PIANO_CND, {1, vuota}},
          {GS, {1, vuota}},
          {CND, {1, vuota}},
          {MATERIALI, {1, vuota}},
          {PRELAVORAZIONI, {1, vuota}},
          {TRATTAMENTI, {1, vuota}},
          {NONCONF, {1, nessunaNC}}}},
        {"the data and documents filed, but the place",
         [&] {
             commessaCompleta();
             commessa->setLuogo("");
             commessa->tipiDocumento = {3, 1, 3};
         },
         {{DATI, {2, traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE")}},
          {RIESAME, {2, nessunDocumento}},
          {OFFERTA, {2, nessunDocumento}},
          {SPECIFICHE, {0, ""}}}},
        {"marks without positions or joints",
         [&] {
             nuovaMarca("Trave");
             nuovaMarca("Colonna");
         },
         {{PIANO_GS, {2, ""}},
          {PIANO_CND, {0, "0 VT; 0 " + traduci("altri CND")}},
          {GS, {1, vuota}},
          {CND, {1, vuota}},
          {MATERIALI, {1, vuota}},
          {PRELAVORAZIONI, {1, vuota}},
          {TRATTAMENTI, {0, conta(0, "TRAT_NON_registr")}}}},
        {"a complete job",
         [&] { commessaCompleta(); },
         {{DATI, {0, ""}},
          {NORME, {0, ""}},
          {RIESAME, {0, ""}},
          {OFFERTA, {0, ""}},
          {SPECIFICHE, {0, ""}},
          {PIANO_GS, {0, conta(1, "marche") + "; " + conta(2, "posizioni") + "; " + conta(1, "giunti")}},
          {PIANO_CND, {0, "1 VT; 0 " + traduci("altri CND")}},
          {GS, {0, conta(0, "GS_NON_REGISTR")}},
          {CND, {0, conta(0, "VT_NON_REGISTR") + "\n0 " + traduci("CND_REGISTR") + " " + traduci("SU") + " 0"}},
          {MATERIALI, {0, conta(0, "POSIZ_NON_registr")}},
          {PRELAVORAZIONI, {0, ""}},
          {TRATTAMENTI, {0, conta(0, "TRAT_NON_registr")}},
          {NONCONF, {1, nessunaNC}}}},
        {"what is still to be planned and recorded",
         [&] {
             Marca* m = nuovaMarca("Trave");
             Posizione* a = nuovaPosizione(m);
             Posizione* b = nuovaPosizione(m);
             nuovaPosizione(m);                                     // joined by nothing
             giuntoCompleto(m, a, b, wpsConSaldatore("1"));         // in order, not welded
             giuntoCompleto(m, a, nullptr, wpsConSaldatore("2"));   // one position
             giuntoCompleto(m, a, b, nuovaWps("3"));                // nobody can weld it
             salda(giuntoCompleto(m, a, b, nullptr), false);        // no WPS, no VT
             m->trattamenti.push_back({1, -1, "", 0, ""});
             m->trattamenti.push_back({2, stringaInData("01/04/2014"), "", -1, ""});
         },
         {{PIANO_GS,
           {2, conta(1, "GS_NON_POS_ASSEGNATI") + ",\n" + conta(1, "GS_NON_WPS_ASSEGNATA") + ",\n" +
                   conta(1, "GS_NON_SALDATORI_DISPON") + ",\n"}},
          {PIANO_CND, {0, "4 VT; 0 " + traduci("altri CND")}},
          {GS, {2, conta(3, "GS_NON_REGISTR") + "\n" + traduci("NON_TROV_REG_GS_CARICATO") + "; "}},
          {CND,
           {2, conta(4, "VT_NON_REGISTR") + "\n0 " + traduci("CND_REGISTR") + " " + traduci("SU") + " 0\n" +
                   traduci("NON_TROV_REG_CND_CARICATO") + "; "}},
          {MATERIALI, {2, conta(3, "POSIZ_NON_registr")}},
          {PRELAVORAZIONI, {2, traduci("NON_TROV_REG_POS_CARICATO")}},
          {TRATTAMENTI, {2, conta(2, "TRAT_NON_registr")}}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        commessa = apriCommessa("2014_3", "10/03/2014");
        caso.prepara();
        for (const auto& atteso : caso.attesi)
            EXPECT_EQ(esito(*commessa, atteso.first), atteso.second) << "cell " << atteso.first;
    }
}

TEST_F(ControlliCommessaTest, NonConformitaDellaCommessaInDueAnni) {
    scriviArchivio("2023/NC.xml", "<NC><nc><Id>2023_4</Id><dataRisoluzione>01/02/2024</dataRisoluzione>"
                                  "</nc></NC>");
    scriviArchivio("2024/NC.xml", "<NC><nc><Id>2024_2</Id></nc><nc><Id>2024_3</Id></nc></NC>");
    scriviArchivio("2023/ZRelNCComm.xml",
                   "<Relazioni><relazione><nc>2023_4</nc><commessa>2014_3</commessa></relazione>"
                   "<relazione><nc>2023_4</nc><commessa>2014_9</commessa></relazione></Relazioni>");
    // A link to a record the register does not hold is passed over.
    scriviArchivio("2024/ZRelNCComm.xml",
                   "<Relazioni><relazione><commessa>2014_3</commessa><nc>2024_2</nc></relazione>"
                   "<relazione><commessa>2014_3</commessa><nc>2024_99</nc></relazione></Relazioni>");
    registroNC();
    ASSERT_EQ(nc->getNumeroAnni(), 2);

    const auto collegate = commessa->getNC();
    ASSERT_EQ(collegate.size(), 2u);
    EXPECT_EQ(collegate[0]->getId(), "2023_4");
    EXPECT_EQ(collegate[1]->getId(), "2024_2");
    EXPECT_EQ(commessa->numeroNC(), 2);
    EXPECT_EQ(commessa->numeroNCAperte(), 1);
    EXPECT_EQ(esito(*commessa, NONCONF), (Esito{2, conta(2, "NC_registrate") + ";\n" + conta(1, "NC_NON_chiuse")}));

    // All closed: in order.
    scriviArchivio("2024/NC.xml", "<NC><nc><Id>2024_2</Id><dataRisoluzione>03/03/2024</dataRisoluzione>"
                                  "</nc></NC>");
    EXPECT_EQ(esito(*commessa, NONCONF), (Esito{0, conta(2, "NC_registrate") + ";\n" + conta(0, "NC_NON_chiuse")}));
    // Another job's links are not this one's.
    EXPECT_EQ(apriCommessa("2014_4", "")->numeroNC(), 0);
}

// A pair job-NC linked more than once (another copy of the program wrote it
// again, the job first) is one non-conformity of the job: listed once and
// counted once on the cover, wherever the extra links lie.
TEST_F(ControlliCommessaTest, UnaNCCollegataPiuVolteContaUnaVolta) {
    scriviArchivio("2023/NC.xml", "<NC><nc><Id>2023_4</Id><dataRisoluzione>01/02/2024</dataRisoluzione>"
                                  "</nc></NC>");
    scriviArchivio("2024/NC.xml", "<NC><nc><Id>2024_2</Id></nc><nc><Id>2024_3</Id></nc></NC>");
    const auto legame = [](const char* id, bool commessaPrima) {
        return commessaPrima ? "<relazione><commessa>2014_3</commessa><nc>" + std::string(id) + "</nc></relazione>"
                             : "<relazione><nc>" + std::string(id) + "</nc><commessa>2014_3</commessa></relazione>";
    };
    const struct {
        const char* caso;
        std::string legami2023, legami2024;
        std::vector<std::string> nc;  // the job's NCs, in order
        int aperte;
    } casi[] = {
        {"each once", legame("2023_4", false), legame("2024_2", false), {"2023_4", "2024_2"}, 1},
        {"the same pair again, the job first", legame("2023_4", false),
         legame("2024_2", false) + legame("2024_2", true), {"2023_4", "2024_2"}, 1},
        {"three times, between others", legame("2023_4", true),
         legame("2024_2", false) + legame("2024_3", false) + legame("2024_2", true) + legame("2024_2", false),
         {"2023_4", "2024_2", "2024_3"}, 2},
        {"again in the other year's file, first", legame("2024_2", true) + legame("2023_4", false),
         legame("2024_2", false), {"2024_2", "2023_4"}, 1},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        scriviArchivio("2023/ZRelNCComm.xml", "<Relazioni>" + k.legami2023 + "</Relazioni>");
        scriviArchivio("2024/ZRelNCComm.xml", "<Relazioni>" + k.legami2024 + "</Relazioni>");
        registroNC();
        std::vector<std::string> ids;
        for (const auto& r : commessa->getNC()) ids.push_back(r->getId());
        EXPECT_EQ(ids, k.nc);
        const int n = static_cast<int>(k.nc.size());
        EXPECT_EQ(commessa->numeroNC(), n);
        EXPECT_EQ(commessa->numeroNCAperte(), k.aperte);
        EXPECT_EQ(esito(*commessa, NONCONF),
                  (Esito{2, conta(n, "NC_registrate") + ";\n" + conta(k.aperte, "NC_NON_chiuse")}));
    }
}

TEST_F(ControlliCommessaTest, ProblemiPrimaDiLasciareUnoStato) {
    commessaCompleta();
    // Leaving planning: the review is filed when a document's name holds
    // "riesame", "Riesame", "RRE" or "rre"; "RIESAME" alone is not it.
    EXPECT_EQ(commessa->problemiStatoPianificazione(), "");
    commessa->documentiScansionati = {"Offerta.pdf", "RIESAME.pdf"};
    const std::string manca = traduci("NON_TROV_RRE_IN_DOC_SCANS") + "\n\n";
    EXPECT_EQ(commessa->problemiStatoPianificazione(), manca);
    for (const char* nome : {"riesame firmato.pdf", "Riesame.pdf", "Verbale RRE.pdf", "verbale_rre.doc"}) {
        commessa->documentiScansionati = {"Offerta.pdf", nome};
        EXPECT_EQ(commessa->problemiStatoPianificazione(), "") << nome;
    }
    Marca* m = commessa->marche->elemento(0);
    nuovaPosizione(m, "Piastra");
    Giunto* g = nuovoGiunto(m);
    g->posizione1 = m->posizioni->elemento(0);
    EXPECT_EQ(commessa->problemiStatoPianificazione(),
              conta(1, "POSIZ_NON_SALDATE") + ",\n" + conta(1, "GS_NON_POS_ASSEGNATI") + ",\n" +
                  conta(1, "GS_NON_WPS_ASSEGNATA") + ",\n");
    commessa->documentiScansionati.clear();
    EXPECT_EQ(commessa->problemiStatoPianificazione(),
              manca + conta(1, "POSIZ_NON_SALDATE") + ",\n" + conta(1, "GS_NON_POS_ASSEGNATI") + ",\n" +
                  conta(1, "GS_NON_WPS_ASSEGNATA") + ",\n");

    // Leaving the recording of the work.
    commessa = apriCommessa("2014_3", "10/03/2014");
    commessaCompleta();
    EXPECT_EQ(commessa->problemiStatoRegistrazione(), "");
    commessa->percorsoRegGS.clear();
    EXPECT_EQ(commessa->problemiStatoRegistrazione(), traduci("NON_TROV_REG_GS_CARICATO") + "; \n");
    commessa->percorsoRegPos.clear();
    commessa->certificatiColata.clear();
    commessa->documentiScansionati.clear();
    Marca* trave = commessa->marche->elemento(0);
    nuovaPosizione(trave);
    nuovoGiunto(trave);
    EXPECT_EQ(commessa->problemiStatoRegistrazione(),
              traduci("NON_TROV_REG_POS_CARICATO") + "; " + traduci("NON_TROV_REG_GS_CARICATO") + "; " +
                  traduci("NON_TROV_CERT_COL_CARICATI") + "; " + traduci("NON_TROV_DOC_COMM_CARICATI") +
                  "; \n" + conta(1, "POSIZ_NON_registr") + ",\n" + conta(1, "GS_NON_REGISTR") + ",\n" +
                  conta(1, "GS_NON_REG_CONTR_VT") + ",\n");
}

TEST_F(ControlliCommessaTest, GruppiPerWpsEClasse) {
    WPS* a = nuovaWps("1");
    WPS* b = nuovaWps("2");
    Marca* m1 = nuovaMarca("Trave");
    Marca* m2 = nuovaMarca("Colonna");
    Giunto* a1 = giuntoCompleto(m1, nullptr, nullptr, a);
    Giunto* senza = nuovoGiunto(m1);
    Giunto* b3 = giuntoCompleto(m1, nullptr, nullptr, b);
    b3->setClasseEsecuzione(3);
    Giunto* a2 = giuntoCompleto(m2, nullptr, nullptr, a);
    Giunto* nessunaClasse = giuntoCompleto(m2, nullptr, nullptr, a);
    nessunaClasse->setClasseEsecuzione(-1);
    Giunto* b2 = giuntoCompleto(m2, nullptr, nullptr, b);

    const auto gruppi = commessa->gruppiGiuntiPerWpsEClasse();
    const auto giunti = [](const ListaGiunti& l) {
        std::vector<Giunto*> v;
        for (unsigned i = 0; i < l.dimensione(); ++i) v.push_back(l.elemento(static_cast<int>(i)));
        return v;
    };
    ASSERT_EQ(gruppi.size(), 4u);
    EXPECT_EQ(giunti(*gruppi[0]), (std::vector<Giunto*>{a1, a2}));  // two marks, one group
    EXPECT_EQ(giunti(*gruppi[1]), (std::vector<Giunto*>{b3}));
    EXPECT_EQ(giunti(*gruppi[2]), (std::vector<Giunto*>{b2}));
    EXPECT_EQ(giunti(*gruppi[3]), (std::vector<Giunto*>{senza, nessunaClasse}));
    EXPECT_EQ(gruppi[0]->getMarca(), m1);
    EXPECT_EQ(gruppi[3]->getMarca(), nullptr);

    // Only the plans of groups with a WPS and a class of 1 to 4 ask for
    // NDT controls, and only their entries other than VT.
    contatore(a, 2, 0)->percentuale = 100;
    contatore(a, 2, 2);                        // RT 10%: 2 joints -> 1
    contatore(b, 3, 3)->percentuale = 50;      // UT 50%: 1 joint -> 1
    contatore(b, 2, 1)->percentuale = 0;       // PT 0%
    EXPECT_EQ(commessa->numeroControlliCNDRichiesti(), 2);
    nessunaClasse->setClasseEsecuzione(5);     // no plan of class 5
    EXPECT_EQ(commessa->gruppiGiuntiPerWpsEClasse().size(), 5u);
    EXPECT_EQ(commessa->numeroControlliCNDRichiesti(), 2);
}

// However many pairs of WPS and class a job holds, its groups are the pairs
// in the order they first occur, each with its joints in job order and the
// mark of its first joint, and the joints without WPS or class last; a
// mark's own groups likewise. Both checks that show the NDT controls still
// owed show the sum over those groups, whether each works it out or is
// given it.
TEST_F(ControlliCommessaTest, GruppiEControlliDiUnaCommessaDiMolteWpsEClassi) {
    std::vector<WPS*> wps;
    for (int i = 0; i < 13; ++i) wps.push_back(nuovaWps(std::to_string(10 + i)));
    prova::riempiDiMolteWpsEClassi(*commessa, wps, 40);
    std::vector<Giunto*> tutti;
    for (unsigned m = 0; m < commessa->marche->dimensione(); ++m) {
        const Marca& marca = *commessa->marche->elemento(static_cast<int>(m));
        const auto propri = prova::giuntiDi(*marca.giunti);
        tutti.insert(tutti.end(), propri.begin(), propri.end());
        SCOPED_TRACE(marca.getNome());
        const auto attesiMarca = prova::gruppiAttesi(propri);
        const auto gruppiMarca = marca.giuntiPerWpsEClasse();
        ASSERT_EQ(gruppiMarca.size(), attesiMarca.size());
        for (std::size_t i = 0; i < attesiMarca.size(); ++i)
            EXPECT_EQ(prova::giuntiDi(*gruppiMarca[i]), attesiMarca[i]) << "group " << i;
    }
    const auto attesi = prova::gruppiAttesi(tutti);
    const auto gruppi = commessa->gruppiGiuntiPerWpsEClasse();
    ASSERT_GT(attesi.size(), 50u);
    ASSERT_EQ(gruppi.size(), attesi.size());
    int dovuti = 0;
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(prova::giuntiDi(*gruppi[i]), attesi[i]);
        const Giunto* primo = attesi[i].front();
        const bool resto = primo->getWps() == nullptr || primo->getClasseEsecuzione() < 0;
        EXPECT_EQ(gruppi[i]->getMarca(), resto ? nullptr : primo->getMarca());
        dovuti += controlliCNDRichiesti(*gruppi[i]);
    }
    EXPECT_GT(dovuti, 0);
    EXPECT_EQ(commessa->numeroControlliCNDRichiesti(), dovuti);

    int senzaVT = 0, eseguiti = 0;
    for (const Giunto* g : tutti) {
        senzaVT += g->controlloVisivoEseguito() ? 0 : 1;
        for (const auto& c : g->controlli) eseguiti += c->tipoControllo != 0 ? 1 : 0;
    }
    const Esito pianoCND{0, std::to_string(tutti.size()) + " VT; " + conta(dovuti, "altri CND")};
    const Esito registroCND{2, conta(senzaVT, "VT_NON_REGISTR") + "\n" + conta(eseguiti, "CND_REGISTR") + " " +
                                   traduci("SU") + " " + std::to_string(dovuti) + "\n" +
                                   traduci("NON_TROV_REG_CND_CARICATO") + "; "};
    EXPECT_EQ(esito(*commessa, PIANO_CND), pianoCND);
    EXPECT_EQ(esito(*commessa, CND), registroCND);
    std::string testo;
    EXPECT_EQ((Esito{commessa->controllaAltriCND(testo, dovuti), testo}), pianoCND);
    EXPECT_EQ((Esito{commessa->controllaControlliVTeCND(testo, dovuti), testo}), registroCND);
}

// Each joint counts once against a plan entry: the welded joints of the
// group are already among the entry's giuntiFatti.
TEST_F(ControlliCommessaTest, ControlliAncoraDovutiContanoOgniGiuntoUnaVolta) {
    commessaCompleta();
    WPS* w = nuovaWps("9");
    w->saldatoriQualificati->aggiungi(nuovoDipendente());
    contatore(w, 2, 0)->percentuale = 100;
    Controllo* rt = contatore(w, 2, 2);  // RT 10%
    Marca* m = commessa->marche->elemento(0);
    std::vector<Giunto*> giunti;
    for (int i = 0; i < 10; ++i) {
        giunti.push_back(giuntoCompleto(m, m->posizioni->elemento(0), m->posizioni->elemento(1), w));
        salda(giunti.back(), true);
    }
    ASSERT_EQ(rt->giuntiFatti, 10);
    const auto gruppi = commessa->gruppiGiuntiPerWpsEClasse();
    ASSERT_EQ(gruppi.size(), 2u);
    const ListaGiunti& gruppo = *gruppi[1];
    ASSERT_EQ(gruppo.dimensione(), 10u);

    const struct {
        int giuntiFatti;
        int controlliFatti;
        int saldati;
        int attesi;
    } casi[] = {
        {10, 0, 10, 1},   // not 2: the ten welded joints are the ten counted
        {10, 1, 10, 0},
        {30, 0, 10, 3},   // other jobs' joints count as well
        {0, 0, 10, 1},    // a deleted WPS, its counters at 0: every joint still counts
        {4, 0, 10, 1},    // never less than once each
        {40, 2, 10, 2},   // 2 done of 4 due
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE("giuntiFatti " + std::to_string(caso.giuntiFatti) + ", controlliFatti " +
                     std::to_string(caso.controlliFatti));
        rt->giuntiFatti = caso.giuntiFatti;
        rt->controlliFatti = caso.controlliFatti;
        EXPECT_EQ(controlliRichiestiPerVoce(*rt, gruppo), caso.attesi);
        EXPECT_EQ(controlliCNDRichiesti(gruppo), caso.attesi);
        EXPECT_EQ(commessa->numeroControlliCNDRichiesti(), caso.attesi);
        // The NDT cell is in order once nothing is owed, not once the
        // controls done reach the figure still owed.
        EXPECT_EQ(esito(*commessa, CND).codice, caso.attesi <= 0 ? 0 : 2);
    }
    // Unwelded joints are all still to come.
    rt->giuntiFatti = 0;
    rt->controlliFatti = 0;
    for (Giunto* g : giunti) g->saldato = false;
    EXPECT_EQ(controlliRichiestiPerVoce(*rt, gruppo), 1);
    rt->giuntiFatti = 10;  // welded in other jobs
    EXPECT_EQ(controlliRichiestiPerVoce(*rt, gruppo), 2);
}

// Printed one mark at a time, the controls a WPS and class owe over the
// whole job are spread over the marks by their joints, in mark order, and
// add up to the whole job's figure.
TEST_F(ControlliCommessaTest, ControlliDovutiRipartitiTraLeMarche) {
    const struct {
        const char* caso;
        std::vector<int> giunti;  // per mark
        bool saldati;
        int percentuale, giuntiFatti, controlliFatti;
        std::vector<int> attesi;  // per mark
    } casi[] = {
        // Each mark alone would owe 2 (10% of 2 + 10 counted): 18 in all,
        // where the job owes 3, one every third mark.
        {"nove marche", {2, 2, 2, 2, 2, 2, 2, 2, 2}, false, 10, 10, 0, {1, 0, 0, 1, 0, 0, 1, 0, 0}},
        {"marche diverse", {1, 6, 3}, false, 20, 0, 0, {1, 1, 0}},
        // Welded joints are already in the counter: still spread by joints.
        {"saldati", {4, 4, 4}, true, 25, 12, 0, {1, 1, 1}},
        {"fatti piu del dovuto", {2, 2, 2}, false, 10, 10, 5, {0, 0, 0}},
        {"tutti", {2, 3}, false, 100, 0, 1, {2, 2}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        commessa->rimuoviMarche();
        WPS* w = nuovaWps("7");
        contatore(w, 2, 0)->percentuale = 100;
        Controllo* pt = contatore(w, 2, 1);
        pt->percentuale = c.percentuale;
        pt->giuntiFatti = c.giuntiFatti;
        pt->controlliFatti = c.controlliFatti;
        for (std::size_t m = 0; m < c.giunti.size(); ++m) {
            Marca* marca = nuovaMarca("M" + std::to_string(m));
            // A joint of another WPS in between changes nothing.
            giuntoCompleto(marca, nullptr, nullptr, nuovaWps("8"));
            for (int k = 0; k < c.giunti[m]; ++k) giuntoCompleto(marca, nullptr, nullptr, w)->saldato = c.saldati;
        }
        int commessaIntera = -1;
        for (const auto& gruppo : commessa->gruppiGiuntiPerWpsEClasse())
            if (gruppo->elemento(0)->getWps() == w)
                commessaIntera = std::max(controlliRichiestiPerVoce(*pt, *gruppo), 0);

        RipartizioneControlli ripartizione(*commessa);
        std::vector<int> quote;
        int somma = 0;
        for (unsigned m = 0; m < commessa->marche->dimensione(); ++m) {
            for (const auto& gruppo : commessa->marche->elemento(static_cast<int>(m))->giuntiPerWpsEClasse()) {
                if (gruppo->elemento(0)->getWps() != w) continue;
                quote.push_back(ripartizione.dovutiDellaMarca(*pt, *gruppo));
                somma += quote.back();
                ripartizione.conta(*gruppo);
            }
        }
        EXPECT_EQ(quote, c.attesi);
        EXPECT_EQ(somma, commessaIntera);
    }
}

// Printed a mark at a time over many WPSs and classes, each group's
// controls owed, entry by entry, fall on its marks in proportion to their
// joints: once the marks so far are counted, they owe together the whole
// job's figure times their share of the group's joints, rounded up; so the
// marks add up to what the whole job owes.
TEST_F(ControlliCommessaTest, ControlliDovutiRipartitiSuMolteWpsEClassi) {
    std::vector<WPS*> wps;
    for (int i = 0; i < 13; ++i) wps.push_back(nuovaWps(std::to_string(10 + i)));
    prova::riempiDiMolteWpsEClassi(*commessa, wps, 40);
    const auto gruppi = commessa->gruppiGiuntiPerWpsEClasse();
    std::map<std::pair<const WPS*, int>, const ListaGiunti*> dellaCommessa;
    for (const auto& g : gruppi)
        dellaCommessa[{g->elemento(0)->getWps(), g->elemento(0)->getClasseEsecuzione()}] = g.get();
    struct Somma {
        int giunti = 0;
        long long quote = 0;
    };
    std::map<std::pair<const ListaGiunti*, const Controllo*>, Somma> somme;

    RipartizioneControlli ripartizione(*commessa);
    for (unsigned m = 0; m < commessa->marche->dimensione(); ++m) {
        for (const auto& gruppo : commessa->marche->elemento(static_cast<int>(m))->giuntiPerWpsEClasse()) {
            const auto* piano = pianoDelGruppo(*gruppo);
            if (piano == nullptr) continue;
            const ListaGiunti* intero =
                dellaCommessa.at({gruppo->elemento(0)->getWps(), gruppo->elemento(0)->getClasseEsecuzione()});
            for (const auto& voce : *piano) {
                if (voce->tipoControllo == 0) continue;
                Somma& s = somme[{intero, voce.get()}];
                s.giunti += static_cast<int>(gruppo->dimensione());
                s.quote += ripartizione.dovutiDellaMarca(*voce, *gruppo);
                const long long tutti = std::max(controlliRichiestiPerVoce(*voce, *intero), 0);
                const long long n = intero->dimensione();
                EXPECT_EQ(s.quote, (tutti * s.giunti + n - 1) / n) << "mark " << m;
            }
            ripartizione.conta(*gruppo);
        }
    }
    ASSERT_GT(somme.size(), 50u);
    long long quote = 0;
    for (const auto& s : somme) {
        EXPECT_EQ(s.second.giunti, static_cast<int>(s.first.first->dimensione()));
        EXPECT_EQ(s.second.quote, std::max(controlliRichiestiPerVoce(*s.first.second, *s.first.first), 0));
        quote += s.second.quote;
    }
    EXPECT_GT(quote, 0);
}

}  // namespace
