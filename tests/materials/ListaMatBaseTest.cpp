/*
 * Checks base material records and their list: reading, writing, duplicating, deleting, saving,
 * and finding materials that fit a welding position and still have stock. The persistence tests
 * write archives, build a list that loads them, change it, save it and load a second list to
 * compare. The search test instead builds its records in memory and queries them with welding
 * ranges. Unlike a filler record, a base record owns a welding range, of which only the first side
 * is stored.
 */
#include "support/ConNucleo.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "welding/ParametriSaldatura.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

class ListaMatBaseTest : public prova::ConNucleo {
protected:
    std::unique_ptr<ListaMatBase> carica() { return std::make_unique<ListaMatBase>(&core); }

    // Adds a record to the list, which owns it, with one batch for each flag given; no flags means
    // no batches at all.
    MatBase* materiale(ListaMatBase& lista, const std::string& forma, const std::string& gruppo,
                       float spessore, float diametro, std::vector<bool> lottiEsauriti = {}) {
        MatBase* m = lista.nuovoMatBase();
        m->parametri->forma1 = forma;
        m->parametri->tipoMateriale1 = gruppo;
        // The second value differs from the 0 used by posizione, so a match shows that only the
        // first thickness value is compared.
        m->parametri->spessore1 = {spessore, 99.0f};
        m->parametri->diametro1 = {diametro, 0.0f};
        for (bool esaurito : lottiEsauriti) {
            m->lotti.push_back(new Lotto());
            m->lotti.back()->esaurito = esaurito;
        }
        return m;
    }

    // Builds the welding range a query is made with, filling in just the four fields the search is
    // tested on.
    static ParametriSaldatura posizione(const std::string& forma, const std::string& gruppo,
                                        float spessore, float diametro) {
        ParametriSaldatura p;
        p.forma1 = forma;
        p.tipoMateriale1 = gruppo;
        p.spessore1 = {spessore, 0.0f};
        p.diametro1 = {diametro, 0.0f};
        return p;
    }
};

// A position of a mark as the job windows hand it over: the list reads only
// its welding range.
struct PosizioneProva {
    // Borrowed, not owned: the range must outlive the query that is given this position.
    ParametriSaldatura* parametri;
};

TEST_F(ListaMatBaseTest, RecordReadWriteAndOlderCatalogueReference) {
    auto lista = carica();
    MatBase m(lista.get());
    // The record carries both catalogue forms and a second side, so the checks below show which
    // one wins and what is ignored.
    m.caricaXML(XMLNode::parseString(
        "<materiale><Id>3</Id><nome>Lamiera</nome><fornitoreId>2</fornitoreId>"
        "<baseMateriale>2</baseMateriale><id_MB_mediatore>X</id_MB_mediatore>"
        "<parametri><forma1>P</forma1><tipoMateriale1>1.2</tipoMateriale1>"
        "<spessore1_min>10</spessore1_min><forma2>T</forma2></parametri>"
        "<lotto codice=\"L\" esaurito=\"1\"/></materiale>",
        "materiale"));
    EXPECT_EQ(m.getId(), "3");
    // The older index wins here, 2 plus 1 giving MB1_3, although a current reference X is present.
    // Filler records resolve the same conflict the other way.
    EXPECT_EQ(m.id_MB_mediatore, "MB1_3");
    EXPECT_EQ(m.parametri->forma1, "P");
    // The second side in the file is not taken over, because a base material describes a single
    // side.
    EXPECT_EQ(m.parametri->forma2, "");
    EXPECT_FLOAT_EQ(m.parametri->spessore1[ParametriSaldatura::MIN], 10.0f);
    ASSERT_EQ(m.lotti.size(), 1u);

    MatBase vuoto(lista.get());
    vuoto.caricaXML(XMLNode::parseString("<materiale><id_MB_mediatore/></materiale>", "materiale"));
    // An empty reference means that no catalogue entry was chosen and must not turn into entry
    // MB1_1.
    EXPECT_EQ(vuoto.id_MB_mediatore, "");
    EXPECT_EQ(vuoto.getNome(), traduci("NUOVO_MATERIALE_BASE"));

    XMLNode elemento = XMLNode::parseString("<materiale><baseMateriale>2</baseMateriale></materiale>",
                                            "materiale");
    m.salvaXML(elemento);
    // The older index has to go when the new reference is written: it wins on reading, so leaving
    // it would override later changes to the reference.
    EXPECT_EQ(elemento.nChildNode("baseMateriale"), 0);
    const std::vector<std::string> ordine = {"Id", "nome", "fornitoreId", "id_MB_mediatore",
                                             "parametri", "lotto"};
    ASSERT_EQ(elemento.nChildNode(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(elemento.getChildNode(i).getName(), ordine[i]);
    const XMLNode intervallo = elemento.getChildNode("parametri");
    EXPECT_EQ(intervallo.nChildNode("forma1"), 1);
    // Second-side fields are not written either, so the T that was read does not come back.
    EXPECT_EQ(intervallo.nChildNode("forma2"), 0);
    EXPECT_EQ(intervallo.nChildNode("spessore2_min"), 0);

    MatBase copia(lista.get());
    copia.copiaDa(m);
    EXPECT_EQ(copia.getNome(), "Lamiera_duplicato");
    EXPECT_EQ(copia.id_MB_mediatore, "MB1_3");
    // The copy has its own range. With a shared pointer, the 20 set on the copy would also replace
    // the original's 10.
    EXPECT_NE(copia.parametri, m.parametri);
    copia.parametri->spessore1[ParametriSaldatura::MIN] = 20.0f;
    EXPECT_FLOAT_EQ(m.parametri->spessore1[ParametriSaldatura::MIN], 10.0f);
    EXPECT_TRUE(copia.lotti.empty());
}

// The older form's catalogue index, plus one, names the catalogue entry.
TEST_F(ListaMatBaseTest, OlderCatalogueIndexPlusOneNeverWraps) {
    auto lista = carica();
    // The last two indices do not fit a 32-bit and a 64-bit integer respectively, so the addition
    // must work beyond both sizes.
    const struct {
        const char* indice;
        const char* atteso;
    } casi[] = {
        {"0", "MB1_1"},
        {"2", "MB1_3"},
        {"2147483647", "MB1_2147483648"},
        {"9999999991", "MB1_9999999992"},
        {"99999999999999999999", "MB1_100000000000000000000"},
    };
    for (const auto& c : casi) {
        MatBase m(lista.get());
        m.caricaXML(XMLNode::parseString(std::string("<materiale><baseMateriale>") + c.indice +
                                             "</baseMateriale></materiale>",
                                         "materiale"));
        EXPECT_EQ(m.id_MB_mediatore, c.atteso) << c.indice;
    }
    scriviArchivio("MaterialiBase.itsl",
                   "<MaterialiBase><materiale><Id>3333333333</Id></materiale></MaterialiBase>");
    // New identifiers follow the same rule: 3333333333 is above the largest signed 32-bit value,
    // and the next is still exactly one more.
    EXPECT_EQ(carica()->nuovoMatBase()->getId(), "3333333334");
}

TEST_F(ListaMatBaseTest, LiveAndDeletedIdentifiersDeleteDuplicateAndSave) {
    auto lista = carica();
    // With no records, live or deleted, numbering starts at 0.
    EXPECT_EQ(lista->prossimoId(), "0");
    scriviArchivio("MaterialiBase.itsl",
                   "<MaterialiBase><materiale><Id>0</Id></materiale>"
                   "<materiale><Id>3</Id><nome>Tubo</nome></materiale></MaterialiBase>");
    scriviArchivio("MaterialiBaseEliminati.itsl",
                   "<MaterialiBaseEliminati><materiale><Id>7</Id></materiale></MaterialiBaseEliminati>");
    lista = carica();
    // The deleted record 7 outranks the live 0 and 3, so the next identifier is 8.
    EXPECT_EQ(lista->prossimoId(), "8");
    EXPECT_EQ(lista->trovaPerId("7"), nullptr);
    EXPECT_EQ(lista->trovaPerId("3")->getNome(), "Tubo");
    MatBase* copia = lista->duplicaMatBase(lista->trovaPerId("3"));
    // The duplicate takes the next free identifier, and its folder follows from that, so it shares
    // no files with record 3.
    EXPECT_EQ(copia->getId(), "8");
    EXPECT_EQ(copia->cartella(), zuvidiVA() + "/MaterialiBase/8/");
    lista->rimuovi(lista->getMatBase(0));
    EXPECT_EQ(lista->getMatBase(0)->getId(), "3");
    ASSERT_TRUE(lista->salva());
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("matBase_salvati_CORRETTO")});

    auto riletta = carica();
    EXPECT_EQ(riletta->getNumero(), 2);
    ASSERT_EQ(riletta->getNumeroEliminati(), 2);
    // Deleted records keep their order: 7 from the archive, then 0 removed in this session.
    EXPECT_EQ(riletta->materialiEliminati[1]->getId(), "0");
    EXPECT_EQ(riletta->prossimoId(), "9");
}

TEST_F(ListaMatBaseTest, FailedSaveIsReported) {
    auto lista = carica();
    lista->nuovoMatBase();
    // The result is ignored because the archive may not exist yet; what matters is that the name
    // is free for the directory made next.
    std::remove((archivio() + "/MaterialiBase.itsl").c_str());
    mkdir((archivio() + "/MaterialiBase.itsl").c_str(), 0755);
    EXPECT_FALSE(lista->salva());
    // One message in all, so a failed save does not also announce success.
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("MaterialiBase.itsl"), std::string::npos);
}

TEST_F(ListaMatBaseTest, CompatibleMaterialsWithStock) {
    auto lista = carica();
    // No batches at all counts as available, whereas the next record, whose only batch is used up,
    // does not. One usable batch among used-up ones is enough.
    MatBase* senzaLotti = materiale(*lista, "P", "1.2", 10.0f, 0.0f);
    materiale(*lista, "P", "1.2", 10.0f, 0.0f, {true});
    MatBase* misto = materiale(*lista, "P", "1.2", 10.0f, 0.0f, {true, false});
    // The difference is tiny but representable as a float, so this record shows that thickness is
    // not matched with a tolerance that wide.
    materiale(*lista, "P", "1.2", 10.0001f, 0.0f);
    materiale(*lista, "T", "1.2", 10.0f, 0.0f);
    materiale(*lista, "P", "1.2", 10.0f, 5.0f);
    // Joint shapes are compared with case, so "p" is not "P".
    materiale(*lista, "p", "1.2", 10.0f, 0.0f);
    MatBase* eliminato = materiale(*lista, "P", "1.2", 10.0f, 0.0f);
    lista->rimuovi(eliminato);

    ParametriSaldatura a = posizione("P", "1.2", 10.0f, 0.0f);
    ParametriSaldatura b = posizione("P", "1.2", 12.0f, 0.0f);
    ParametriSaldatura nan = posizione("P", "1.2", std::nanf(""), 0.0f);
    EXPECT_EQ(lista->trovaCompatibiliDisponibili({&a}),
              (std::vector<MatBase*>{senzaLotti, misto}));
    // A material must fit all the positions given, and none is both 10 and 12 thick.
    EXPECT_TRUE(lista->trovaCompatibiliDisponibili({&a, &b}).empty());
    // NaN equals nothing, so a position with an unreadable thickness matches no material instead
    // of every one.
    EXPECT_TRUE(lista->trovaCompatibiliDisponibili({&nan}).empty());
    // Without positions only stock decides: of seven live records, one has all its batches used
    // up, which leaves six.
    EXPECT_EQ(lista->trovaCompatibiliDisponibili(std::vector<const ParametriSaldatura*>{}).size(), 6u);

    PosizioneProva p{&a};
    EXPECT_EQ(lista->trovaCompatibiliDisponibili(std::vector<PosizioneProva*>{&p}),
              (std::vector<MatBase*>{senzaLotti, misto}));
}

}  // namespace
