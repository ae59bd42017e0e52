// Marks and positions as records: the names of new and duplicated marks,
// positions and joints, which identifiers stand, the "Marca" and "posizione"
// elements with their older forms, the joints of a position and the grouping
// of a mark's joints by WPS and execution class.

#include "jobs/ConCommessa.h"
#include "support/NomiNonValidi.h"

#include <algorithm>
#include <functional>

namespace {

using prova::nomiFigli;

// Builds marks, positions and joints against the job in `commessa`, which comes from the fixture,
// and checks their names, identifiers, XML and links to each other. A record constructed with a
// list as parent sees its siblings but does not join them until it is added, so temporaries on the
// stack can ask for a name and leave the job unchanged. Records to be read from XML are
// constructed with `DaFile{}` and then filled by `caricaXML`. Some tests replace `commessa`
// halfway, so lists and records must be fetched again from the current job after that.
class MarcaTest : public prova::ConCommessa {};

// Each kind of record, as the duplicate commands and the new-record
// constructors name it among its siblings.
struct Genere {
    const char* nome;
    // Translation key whose text is the prefix of a new record's name; the number is appended to
    // the translated text, not to the key.
    const char* chiaveNuovo;
    // Siblings with these names, then a duplicate of the one named `sorgente`.
    std::function<std::string(const std::vector<std::string>&, const std::string&)> copia;
    // Siblings with these names, then a new record.
    std::function<std::string(const std::vector<std::string>&)> nuovo;
};

// Runs one table of names through all three kinds of record, so that marks, positions and joints
// are held to the same numbering rules.
TEST_F(MarcaTest, NomiDiRecordNuoviEDuplicati) {
    const std::vector<Genere> generi = {
        {"marca", "NUOVA_MARCA_",
         [this](const std::vector<std::string>& nomi, const std::string& sorgente) {
             // Stays null unless `sorgente` is among `nomi`, so each row of the table must list
             // its own source.
             Marca* origine = nullptr;
             for (const auto& n : nomi) {
                 Marca* m = nuovaMarca(n);
                 if (n == sorgente) origine = m;
             }
             // The copy is never added to the list: its name is worked out from the siblings
             // present, the source included.
             Marca copia(commessa->marche.get());
             copia.copiaDa(*origine);
             return copia.getNome();
         },
         [this](const std::vector<std::string>& nomi) {
             for (const auto& n : nomi) nuovaMarca(n);
             return Marca(commessa->marche.get()).getNome();
         }},
        {"posizione", "NUOVO_POSIZ_",
         [this](const std::vector<std::string>& nomi, const std::string& sorgente) {
             Marca* m = nuovaMarca();
             Posizione* origine = nullptr;
             for (const auto& n : nomi) {
                 Posizione* p = nuovaPosizione(m, n);
                 if (n == sorgente) origine = p;
             }
             Posizione copia(m->posizioni.get());
             // A position duplicated by itself gets a new name beside its source, whereas the
             // positions inside a duplicated mark keep theirs, as the test of the whole copy
             // shows.
             copia.copiaDa(*origine, true);
             return copia.getNome();
         },
         [this](const std::vector<std::string>& nomi) {
             // Positions are numbered within their own mark, so the siblings go into one mark and
             // a decoy goes into another. With 1 and 3 taken here, the decoy named 2 must not push
             // the answer to 4.
             Marca* m = nuovaMarca();
             for (const auto& n : nomi) nuovaPosizione(m, n);
             // Positions of other marks do not count.
             nuovaPosizione(nuovaMarca(), traduci("NUOVO_POSIZ_") + "2");
             return Posizione(m->posizioni.get()).getNome();
         }},
        {"giunto", "NUOVO_GIUNTO_SALDATO_",
         [this](const std::vector<std::string>& nomi, const std::string& sorgente) {
             Marca* m = nuovaMarca();
             Giunto* origine = nullptr;
             for (const auto& n : nomi) {
                 Giunto* g = nuovoGiunto(m, n);
                 if (n == sorgente) origine = g;
             }
             Giunto copia(m->giunti.get());
             copia.copiaDa(*origine, true);
             return copia.getNome();
         },
         [this](const std::vector<std::string>& nomi) {
             Marca* m = nuovaMarca();
             for (const auto& n : nomi) nuovoGiunto(m, n);
             return Giunto(m->giunti.get()).getNome();
         }},
    };
    // The search starts at the source's own trailing number and goes up to the first name not
    // borne. From "Trave 12", 12 and 13 are taken, so 14 results. A name without a number starts
    // at 0. "Trave 007" gives "Trave 7", because names are compared as text and that one is free.
    // The hyphen counts as a minus sign, so -5 is followed by -4. The last row needs a number
    // wider than 32 bits.
    const struct {
        std::vector<std::string> presenti;
        const char* sorgente;
        const char* atteso;
    } copie[] = {
        {{"Trave 12", "Trave 13"}, "Trave 12", "Trave 14"},
        {{"Trave"}, "Trave", "Trave0"},
        {{"Trave 007"}, "Trave 007", "Trave 7"},
        {{"Trave-5"}, "Trave-5", "Trave-4"},
        {{"Trave 99999999999"}, "Trave 99999999999", "Trave 100000000000"},
    };
    for (const Genere& g : generi) {
        SCOPED_TRACE(g.nome);
        const std::string prefisso = traduci(g.chiaveNuovo);
        // A prefix equal to its key would mean that no translation was found, and the names below
        // would then be checked against the bare key.
        EXPECT_NE(prefisso, g.chiaveNuovo);
        for (const auto& c : copie) {
            SCOPED_TRACE(c.sorgente);
            // Marks hang directly on the job, so without a fresh one the names of earlier rows
            // would still count as taken and shift the expected numbers.
            commessa = apriCommessa("2014_3", "10/03/2014");
            EXPECT_EQ(g.copia(c.presenti, c.sorgente), c.atteso);
        }
        commessa = apriCommessa("2014_3", "10/03/2014");
        EXPECT_EQ(g.nuovo({}), prefisso + "1");
        commessa = apriCommessa("2014_3", "10/03/2014");
        // A gap is filled before the sequence is extended: with 1 and 3 taken the new record gets
        // 2, and only with 1, 2 and 3 taken does it get 4.
        EXPECT_EQ(g.nuovo({prefisso + "1", prefisso + "3"}), prefisso + "2");
        commessa = apriCommessa("2014_3", "10/03/2014");
        EXPECT_EQ(g.nuovo({prefisso + "1", prefisso + "2", prefisso + "3"}), prefisso + "4");
    }
}

// However marks are added, renamed, duplicated and removed, a new mark is
// called by the first number no mark of the job bears, and a duplicate by
// the first free number from its source's, as if the names were gathered
// afresh each time; marks read from disk count as well.
TEST_F(MarcaTest, NomiDelleMarcheNuoveSeguonoOgniCambio) {
    const std::string prefisso = traduci("NUOVA_MARCA_");
    // Looks the list up through `commessa` at each call, because step 200 replaces the job and a
    // stored reference would still mean the old one's list.
    const auto marche = [this]() -> ListaMarche& { return *commessa->marche; };
    // Gathers the occupied names from the list's present contents alone, so the expected name
    // cannot inherit anything from earlier steps.
    const auto nomiOra = [&marche] {
        NomiOccupati nomi;
        for (unsigned i = 0; i < marche().dimensione(); ++i)
            nomi.aggiungi(marche().elemento(static_cast<int>(i))->getNome());
        return nomi;
    };
    // Picks a mark by wrapping the number into the list's range; with 3 marks, 15 gives index 0.
    // The list must not be empty, or the remainder would divide by zero. Steps 0 to 2 each add a
    // mark before step 3 makes the first call.
    const auto una = [&marche](int passo) {
        return marche().elemento(passo % static_cast<int>(marche().dimensione()));
    };
    for (int passo = 0; passo < 400; ++passo) {
        SCOPED_TRACE("step " + std::to_string(passo));
        // The second half repeats the same mix of changes on marks that came from disk rather than
        // from the constructors used here.
        if (passo == 200) {
            // The marks saved and read back into a new job.
            ASSERT_TRUE(salva());
            commessa = rileggi();
        }
        Marca* nuova = nullptr;
        std::string atteso;
        // Each round of eight steps adds five marks, at remainders 0, 1, 2, 6 and 7, and removes
        // one, so the list grows by four.
        switch (passo % 8) {
        case 3: una(passo * 5)->setNome("Trave " + std::to_string(passo)); break;
        // Numbers run from 1 to 11 (step 4 gives 4 % 11 + 1 = 5) and may fall on a name another
        // mark already bears. Renaming or removing one of two equal names must not make that name
        // free while the other mark still has it.
        case 4: una(passo * 3)->setNome(prefisso + std::to_string(passo % 11 + 1)); break;
        case 5: marche().rimuovi(una(passo * 7)); break;
        case 6: {
            const Marca* sorgente = una(passo);
            // The expected name is taken before the new mark is constructed, from the same list
            // that the constructor and `copiaDa` will see.
            atteso = nomiOra().copia(sorgente->getNome());
            nuova = new Marca(&marche());
            nuova->copiaDa(*sorgente);
            break;
        }
        default:
            atteso = nomiOra().nuovo(prefisso);
            nuova = new Marca(&marche());
        }
        // Steps that rename or remove produce no new mark; their effect shows in the names
        // expected at the following steps.
        if (nuova == nullptr) continue;
        // Checked before the mark joins the list, so its name was chosen without counting the mark
        // itself.
        EXPECT_EQ(nuova->getNome(), atteso);
        marche().aggiungi(nuova);
    }
    // The 200 steps after the reload add exactly 100 marks net, so a count above 100 also proves
    // that the reload brought some marks back.
    EXPECT_GT(marche().dimensione(), 100u);
}

TEST_F(MarcaTest, IdentificativiValidi) {
    // An underscore alone does not rule an Id out: "2014_" and "a_b_c" stand, while a year and
    // number such as "2014_3" do not. Texts that would act as a path rather than a single folder
    // name are refused.
    const struct {
        const char* id;
        bool valido;
    } marche[] = {{"", false},     {"2014_3", false}, {"7", true},   {"2014_", true},
                  {"a_b_c", true}, {"../x", false},   {"..", false}, {"a/b", false}};
    for (const auto& c : marche) {
        Marca m(commessa->marche.get());
        m.setId(c.id);
        EXPECT_EQ(m.haIdValido(), c.valido) << "marca '" << c.id << "'";
    }
    // The Id names the mark's folder: one that cannot is numbered anew.
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        Marca m(commessa->marche.get());
        m.setId(c.testo);
        EXPECT_FALSE(m.haIdValido()) << c.descrizione;
    }
    Marca accentata(commessa->marche.get());
    accentata.setId(prova::nomeNonUtf8);
    EXPECT_TRUE(accentata.haIdValido());

    Marca* marca = nuovaMarca();
    // A position's Id must begin with the four digits of the job's year, here 2014. The part after
    // them is not required, since "2014" alone stands, but "201" is too short.
    const struct {
        const char* id;
        bool valido;
    } posizioni[] = {{"2014_3", true}, {"2014", true}, {"2013_3", false}, {"201", false}, {"", false}};
    for (const auto& c : posizioni) {
        Posizione p(marca->posizioni.get());
        p.setId(c.id);
        EXPECT_EQ(p.haIdValido(), c.valido) << "posizione '" << c.id << "'";
    }
    // The job's year follows its start date.
    commessa->setDataInizio(stringaInData("02/01/2015"));
    // The same Id that was accepted above now fails, because the job's year has become 2015.
    Posizione p(marca->posizioni.get());
    p.setId("2014_3");
    EXPECT_FALSE(p.haIdValido());

    // A joint without a date is judged by the current year, so the expected Ids are built from the
    // clock instead of being written out.
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    const std::string annoPrima = std::to_string(std::stoi(anno) - 1);
    // A joint's own date takes precedence over today: with a date in 2013, "2013_5" stands and the
    // current year's Id does not. The job's year, 2015 by now, plays no part.
    const struct {
        std::string id;
        const char* data;
        bool valido;
    } giunti[] = {
        {anno + "_1", "", true},         {annoPrima + "_1", "", false}, {anno.substr(0, 3), "", false},
        {"2013_5", "05/06/2013", true},  {anno + "_5", "05/06/2013", false}, {"", "", false},
    };
    for (const auto& c : giunti) {
        Giunto g(marca->giunti.get());
        g.setId(c.id);
        g.setData(stringaInData(c.data));
        EXPECT_EQ(g.haIdValido(), c.valido) << "giunto '" << c.id << "' " << c.data;
    }
}

TEST_F(MarcaTest, UnaMarcaNuovaEUnaCopiaIntera) {
    Marca* m = nuovaMarca("Trave");
    EXPECT_EQ(m->getId(), "");
    EXPECT_EQ(m->getGrado(), 0);
    EXPECT_EQ(m->getSpecificheComponente(), "");
    EXPECT_EQ(m->getCondizioniUtilizzo(),
              traduci("Non sussistono condizioni particolari all\x92utilizzo del prodotto."));
    // The apostrophe is the single byte 0x92, as in Windows-1252. A translation converted to UTF-8
    // on its way here would lose that byte and fail this check.
    EXPECT_NE(m->getCondizioniUtilizzo().find('\x92'), std::string::npos);

    m->setId("4");
    m->setGrado(2);
    m->setSpecificheComponente("Spec");
    // The fields follow the order type, date, outcome, certificate index, supplier Id, which is
    // also the order of the attributes in the XML element.
    m->trattamenti.push_back({2, stringaInData("05/03/2014"), "ok", 1, "7"});
    Posizione* a = nuovaPosizione(m, "Piastra");
    Posizione* b = nuovaPosizione(m, "Tubo");
    a->setId("2014_1");
    a->setDdt("DDT 9");
    // Index 0 is a real certificate, so the -1 expected in the copy shows that the index was reset
    // and not merely left at zero.
    a->setIndiceCertColata(0);
    a->setResistenzaImpatto("27J");
    a->id_MB_mediatore = "MB1_3";
    a->parametri->spessore1 = {8.0f, 8.0f};
    Giunto* g = nuovoGiunto(m, "G1");
    // Linked crosswise, the second position first, so that a copy linking positions simply in list
    // order would be caught.
    g->posizione1 = b;
    g->posizione2 = a;
    g->setRichieste("Nessuna");

    Marca copia(commessa->marche.get());
    copia.copiaDa(*m);
    EXPECT_EQ(copia.getNome(), "Trave0");
    EXPECT_EQ(copia.getId(), "");
    EXPECT_EQ(copia.getGrado(), 2);
    EXPECT_EQ(copia.getSpecificheComponente(), "Spec");
    ASSERT_EQ(copia.trattamenti.size(), 1u);
    EXPECT_EQ(copia.trattamenti[0].esito, "ok");
    ASSERT_EQ(copia.posizioni->dimensione(), 2);
    const Posizione* a2 = copia.posizioni->elemento(0);
    const Posizione* b2 = copia.posizioni->elemento(1);
    EXPECT_EQ(a2->getNome(), "Piastra");
    EXPECT_EQ(b2->getNome(), "Tubo");
    // A copy is a new part: no Id, no delivery note, no certificate.
    EXPECT_EQ(a2->getId(), "");
    EXPECT_EQ(a2->getDdt(), "");
    EXPECT_EQ(a2->getIndiceCertColata(), -1);
    EXPECT_EQ(a2->getResistenzaImpatto(), "27J");
    EXPECT_EQ(a2->id_MB_mediatore, "MB1_3");
    EXPECT_EQ(a2->parametri->spessore1[1], 8.0f);
    ASSERT_EQ(copia.giunti->dimensione(), 1u);
    const Giunto* g2 = copia.giunti->elemento(0);
    EXPECT_EQ(g2->getNome(), "G1");
    EXPECT_EQ(g2->getRichieste(), "Nessuna");
    // The copied joint must point to the copy's own positions. Pointers to `b` and `a` would tie
    // the new mark to the records of its source.
    EXPECT_EQ(g2->posizione1, b2);
    EXPECT_EQ(g2->posizione2, a2);
}

TEST_F(MarcaTest, ElementoMarcaNellOrdineDelFileEIndietro) {
    Marca* m = nuovaMarca("Trave HEA");
    m->setId("3");
    m->setGrado(3);
    m->setSpecificheComponente("EN 1090-2");
    m->trattamenti.push_back({2, stringaInData("05/03/2014"), "conforme", 1, "12"});
    // A treatment with no date and no certificate: the date -1 is written as an empty text, while
    // the index -1 is written as "-1".
    m->trattamenti.push_back({4, -1, "", -1, ""});

    XMLNode nodo = XMLNode::createXMLTopNode("Marca");
    // A treatment left over from an earlier save. Only the mark's two treatments are expected
    // afterwards, so saving into a used element has to drop the old ones before writing.
    nodo.addChild("trattamento").addAttribute("tipo", "0");
    m->salvaXML(nodo);
    EXPECT_EQ(nomiFigli(nodo),
              (std::vector<std::string>{"Id", "nome", "condizioniUtilizzo", "specificheComponente",
                                        "grado", "trattamento", "trattamento"}));
    const XMLNode primo = nodo.getChildNode("trattamento", 0);
    ASSERT_EQ(primo.nAttribute(), 5);
    const char* attributi[] = {"tipo", "data", "esito", "indiceCert", "id_fornitore"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(primo.getAttributeName(i), attributi[i]);
    EXPECT_EQ(primo.getAttribute("data"), "05/03/2014");
    EXPECT_EQ(nodo.getChildNode("trattamento", 1).getAttribute("data"), "");
    EXPECT_EQ(nodo.getChildNode("trattamento", 1).getAttribute("indiceCert"), "-1");
    // Composed afresh, as a save composes it, the element comes out the same.
    XMLNode nuovo = XMLNode::createXMLTopNode("Marca");
    m->salvaXML(nuovo);
    EXPECT_EQ(nuovo.createXMLString(), nodo.createXMLString());

    Marca letta(commessa->marche.get(), DaFile{});
    letta.caricaXML(nodo);
    EXPECT_EQ(letta.getId(), "3");
    EXPECT_EQ(letta.getNome(), "Trave HEA");
    EXPECT_EQ(letta.getGrado(), 3);
    EXPECT_EQ(letta.getSpecificheComponente(), "EN 1090-2");
    EXPECT_EQ(letta.getCondizioniUtilizzo(), m->getCondizioniUtilizzo());
    ASSERT_EQ(letta.trattamenti.size(), 2u);
    EXPECT_EQ(letta.trattamenti[0].tipo, 2);
    // Read back with the time of day of the reading: the day is what counts.
    EXPECT_EQ(dataInStringa(letta.trattamenti[0].data), "05/03/2014");
    EXPECT_EQ(letta.trattamenti[0].esito, "conforme");
    EXPECT_EQ(letta.trattamenti[0].indiceCert, 1);
    EXPECT_EQ(letta.trattamenti[0].id_fornitore, "12");
    EXPECT_EQ(letta.trattamenti[1].data, -1);
    EXPECT_EQ(letta.trattamenti[1].indiceCert, -1);

    // Emptied texts read back as the defaults of a new mark; a treatment
    // without type keeps none that a file did not give.
    const XMLNode vuoto = XMLNode::parseString(
        "<Marca><Id>8</Id><nome/><condizioniUtilizzo/><grado>x</grado>"
        "<trattamento data=\"31/02/2014\" indiceCert=\"abc\"/></Marca>",
        "Marca");
    // `m` is called "Trave HEA" and `letta` was never added to the list, so number 1 is still free
    // for the default name.
    Marca altra(commessa->marche.get(), DaFile{});
    altra.caricaXML(vuoto);
    EXPECT_EQ(altra.getNome(), traduci("NUOVA_MARCA_") + "1");
    EXPECT_EQ(altra.getCondizioniUtilizzo(), m->getCondizioniUtilizzo());
    EXPECT_EQ(altra.getGrado(), 0);
    ASSERT_EQ(altra.trattamenti.size(), 1u);
    EXPECT_EQ(altra.trattamenti[0].tipo, -1);
    // Text that is not a number reads as 0, for the grade as well, and not as the -1 that stands
    // for no certificate.
    EXPECT_EQ(altra.trattamenti[0].indiceCert, 0);
    // Types run from 0 to 4; a value just outside either end gives an empty name instead of an
    // error.
    EXPECT_EQ(nomeTrattamento(-1), "");
    EXPECT_EQ(nomeTrattamento(0), traduci("TRAT_TERM"));
    EXPECT_EQ(nomeTrattamento(4), traduci("TRAT_MECC"));
    EXPECT_EQ(nomeTrattamento(5), "");
}

TEST_F(MarcaTest, ElementoPosizioneConLeFormeVecchie) {
    commessa->certificatiColata = {"cert A.pdf", "cert B.pdf"};
    Marca* m = nuovaMarca("M3");
    Posizione* p = nuovaPosizione(m, "P1");
    p->setId("2014_2");
    p->setIdFornitore("5");
    p->setDdt("DDT 77");
    p->setResistenzaImpatto("27J a -20");
    p->setIndiceCertColata(1);
    p->id_MB_mediatore = "MB1_9";
    p->setIdMaterialeMagazzino("4");
    p->setCodiceLotto("L-12");
    p->parametri->forma1 = "P";
    p->parametri->tipoMateriale1 = "1.2";
    p->parametri->spessore1 = {10.0f, 12.0f};
    // Set only to see it left out: a position writes the first side of its parameters, so `forma2`
    // is absent from the element and empty when read back.
    p->parametri->forma2 = "T";
    EXPECT_EQ(p->getNomeCompleto(), "P1_M3");

    XMLNode nodo = XMLNode::createXMLTopNode("posizione");
    // Elements of the older form already in the node. Saving must remove them, otherwise the next
    // reading would let them override the current material and certificate.
    nodo.addChild("certColata").addText("vecchio.pdf");
    nodo.addChild("baseMateriale").addText("3");
    p->salvaXML(nodo);
    EXPECT_EQ(nomiFigli(nodo),
              (std::vector<std::string>{"Id", "nome", "id_fornitore", "ddt", "resistenzaImpatto",
                                        "indiceCertColata", "id_MB_mediatore", "parametri",
                                        "id_materialeMagazzino", "codicelotto"}));
    const XMLNode parametri = nodo.getChildNode("parametri");
    EXPECT_EQ(parametri.nChildNode("forma1"), 1);
    EXPECT_EQ(parametri.nChildNode("forma2"), 0);
    // Composed afresh, as a save composes it, the element comes out the same.
    XMLNode nuovo = XMLNode::createXMLTopNode("posizione");
    p->salvaXML(nuovo);
    EXPECT_EQ(nuovo.createXMLString(), nodo.createXMLString());

    Posizione letta(m->posizioni.get(), DaFile{});
    letta.caricaXML(nodo);
    EXPECT_EQ(letta.getId(), "2014_2");
    EXPECT_EQ(letta.getNome(), "P1");
    EXPECT_EQ(letta.getIdFornitore(), "5");
    EXPECT_EQ(letta.getDdt(), "DDT 77");
    EXPECT_EQ(letta.getResistenzaImpatto(), "27J a -20");
    EXPECT_EQ(letta.getIndiceCertColata(), 1);
    EXPECT_EQ(letta.id_MB_mediatore, "MB1_9");
    EXPECT_EQ(letta.getIdMaterialeMagazzino(), "4");
    EXPECT_EQ(letta.getCodiceLotto(), "L-12");
    EXPECT_EQ(letta.parametri->forma1, "P");
    EXPECT_EQ(letta.parametri->tipoMateriale1, "1.2");
    EXPECT_EQ(letta.parametri->spessore1[1], 12.0f);
    EXPECT_EQ(letta.parametri->forma2, "");

    // Older files: a catalogue index counted from 0, a certificate by its text.
    const struct {
        const char* corpo;
        // The old index counts from 0 and the new code from 1, so 4 becomes "MB1_5" and wins over
        // the "MB1_9" beside it. Text that is not a number counts as 0 and gives "MB1_1".
        const char* materiale;
        // A certificate's text wins over an index given with it: "nuovo.pdf" is not in the job's
        // list, so it is appended at index 2 despite the 0. "cert B.pdf" is found at index 1 and
        // nothing is added.
        int indice;
        // Size of the job's certificate list after the reading: 3 where the text was unknown,
        // otherwise still 2.
        std::size_t certificati;
    } vecchie[] = {
        {"<baseMateriale>4</baseMateriale><id_MB_mediatore>MB1_9</id_MB_mediatore>", "MB1_5", -1, 2},
        {"<baseMateriale>x</baseMateriale>", "MB1_1", -1, 2},
        {"<indiceCertColata>0</indiceCertColata><certColata>nuovo.pdf</certColata>", "", 2, 3},
        {"<certColata>cert B.pdf</certColata>", "", 1, 2},
    };
    for (const auto& c : vecchie) {
        SCOPED_TRACE(c.corpo);
        // Reading a position can lengthen the job's list, so each row starts again from the same
        // two certificates.
        commessa->certificatiColata = {"cert A.pdf", "cert B.pdf"};
        Posizione vecchia(m->posizioni.get(), DaFile{});
        vecchia.caricaXML(
            XMLNode::parseString(std::string("<posizione>") + c.corpo + "</posizione>", "posizione"));
        EXPECT_EQ(vecchia.id_MB_mediatore, c.materiale);
        EXPECT_EQ(vecchia.getIndiceCertColata(), c.indice);
        EXPECT_EQ(commessa->certificatiColata.size(), c.certificati);
    }
    // The later of two equal entries.
    commessa->certificatiColata = {"c.pdf", "d.pdf", "c.pdf"};
    Posizione doppia(m->posizioni.get(), DaFile{});
    doppia.caricaXML(XMLNode::parseString("<posizione><certColata>c.pdf</certColata></posizione>",
                                          "posizione"));
    EXPECT_EQ(doppia.getIndiceCertColata(), 2);

    // Without a parent list there is no mark to take a second name from, so the full name is the
    // position's name alone.
    Posizione sola(nullptr);
    sola.setNome("P9");
    EXPECT_EQ(sola.getNomeCompleto(), "P9");
}

TEST_F(MarcaTest, GiuntiDiUnaPosizioneERimozioni) {
    Marca* m = nuovaMarca();
    Posizione* a = nuovaPosizione(m);
    Posizione* b = nuovaPosizione(m);
    Posizione* c = nuovaPosizione(m);
    Giunto* g1 = nuovoGiunto(m);
    Giunto* g2 = nuovoGiunto(m);
    Giunto* g3 = nuovoGiunto(m);
    g1->posizione1 = a;
    g1->posizione2 = b;
    g2->posizione2 = b;
    g3->posizione1 = c;
    g3->posizione2 = c;
    // A joint counts for a position whichever side it is on: `b` is found through the second side
    // of both `g1` and `g2`. `c` sits on both sides of `g3`, yet that joint is listed once.
    EXPECT_EQ(a->getGiuntiCollegati()->dimensione(), 1u);
    const auto diB = b->getGiuntiCollegati();
    ASSERT_EQ(diB->dimensione(), 2u);
    EXPECT_EQ(diB->elemento(0), g1);
    EXPECT_EQ(diB->elemento(1), g2);
    EXPECT_EQ(diB->getMarca(), m);
    EXPECT_EQ(c->getGiuntiCollegati()->dimensione(), 1u);

    // The joints let go of the position before it leaves its list, so that none keeps pointing to
    // a position the mark no longer has. Both sides are cleared, and the joint itself remains.
    m->giunti->rimuoviPosizione(c);
    EXPECT_EQ(g3->posizione1, nullptr);
    EXPECT_EQ(g3->posizione2, nullptr);
    m->posizioni->rimuovi(c);
    EXPECT_EQ(m->posizioni->dimensione(), 2);
    // An index outside the list gives null at either end. The three joints are all still there, so
    // 3 is the first index beyond them.
    EXPECT_EQ(m->posizioni->elemento(-1), nullptr);
    EXPECT_EQ(m->posizioni->elemento(2), nullptr);
    EXPECT_EQ(m->giunti->elemento(-1), nullptr);
    EXPECT_EQ(m->giunti->elemento(3), nullptr);
    // An empty Id matches the first position that has none, so the answer moves from `a` to `b`
    // once `a` is given an Id.
    EXPECT_EQ(m->posizioni->trovaPerId(""), a);
    a->setId("2014_1");
    EXPECT_EQ(m->posizioni->trovaPerId(""), b);
    EXPECT_EQ(m->posizioni->trovaPerId("2014_1"), a);

    m->svuota();
    EXPECT_EQ(m->posizioni->dimensione(), 0);
    EXPECT_EQ(m->giunti->dimensione(), 0u);
    // Records taken out stay readable for whoever still shows them.
    EXPECT_EQ(g1->posizione1, a);
    EXPECT_EQ(a->getNome(), traduci("NUOVO_POSIZ_") + "1");
}

TEST_F(MarcaTest, GiuntiPerWpsEClasse) {
    WPS* w1 = nuovaWps("1");
    WPS* w2 = nuovaWps("2");
    Marca* m = nuovaMarca();
    const struct {
        const char* nome;
        WPS* wps;
        int classe;
    } giunti[] = {{"A", w1, 2}, {"B", w1, 3}, {"C", w1, 2}, {"D", nullptr, 2}, {"E", w2, -1}};
    for (const auto& c : giunti) {
        Giunto* g = nuovoGiunto(m, c.nome);
        g->setWps(c.wps);
        g->setClasseEsecuzione(c.classe);
    }
    // Joins the one-letter names, so that a single comparison checks both which joints a group
    // holds and their order.
    const auto nomi = [](const ListaGiunti& l) {
        std::string testo;
        for (unsigned i = 0; i < l.dimensione(); ++i) testo += l.elemento(static_cast<int>(i))->getNome();
        return testo;
    };
    // A and C share `w1` and class 2, and B has `w1` with class 3. D lacks a WPS and E has class
    // -1, so both go to one rest list, which comes last.
    const auto gruppi = m->giuntiPerWpsEClasse();
    ASSERT_EQ(gruppi.size(), 3u);
    EXPECT_EQ(nomi(*gruppi[0]), "AC");
    EXPECT_EQ(nomi(*gruppi[1]), "B");
    EXPECT_EQ(nomi(*gruppi[2]), "DE");
    EXPECT_EQ(gruppi[0]->getMarca(), m);
    // The rest list belongs to no mark, so whoever walks the groups must expect null here.
    EXPECT_EQ(gruppi[2]->getMarca(), nullptr);

    // Every joint with a WPS and a class: no rest list.
    m->giunti->rimuoviIndice(4);
    m->giunti->rimuoviIndice(3);
    EXPECT_EQ(m->giuntiPerWpsEClasse().size(), 2u);
}

// The area's own translation file holds the Italian text of every key its
// records pass to the translation table.
TEST_F(MarcaTest, OgniChiaveDelleMarcheHaIlSuoTestoItaliano) {
    // Read from beside the executable, so the language folder has to be there when the test runs.
    const XMLNode file =
        XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/marche.ltsl", "Traduzione");
    std::vector<std::string> chiavi;
    for (const XMLNode& voce : file.getChildNodes("voce")) {
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    // Keys are compared byte for byte, including upper and lower case and the 0x92 apostrophe. A
    // key newly used by these records should be added both here and in the file.
    for (const char* chiave :
         {"NUOVA_MARCA_", "NUOVO_POSIZ_", "NUOVO_GIUNTO_SALDATO_",
          "Non sussistono condizioni particolari all\x92utilizzo del prodotto.", "TRAT_TERM",
          "TRAT_sabb", "TRAT_zinc", "TRAT_vern", "TRAT_MECC", "GIUNTO_SALDATO", "NON_POS_ASSEGNATI",
          "NON_WPS_ASSEGNATA", "NON_SALDATORI_DISPON", "ALTRI", "GIUNTI_SALDATI_QUESTA_MARCA",
          "NON_HANNO_POS_ASSEGNATI", "NON_HANNO_WPS_ASSEGNATA", "NON_HANNO_SALDATORI_DISPON",
          "SALVA_MARCA", "FALLITO", "POSIZ", "NON_SALDATA", "DATI_COMM_PERSI.FILE", "DANNEG",
          "CARTELLA_COMMESSA_NON_VALIDA", "FILE_ILLEGGIBILE_CONSERVATO", "CONSERVATO_COME",
          "Errore"}) {
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
        // Asks the translation table as well as the file, since a key present on disk is of use
        // only if the lookup gives it a text.
        EXPECT_FALSE(traduci(chiave).empty()) << chiave;
    }
    EXPECT_EQ(traduci("TRAT_zinc"), "Zincatura");
}

}  // namespace
