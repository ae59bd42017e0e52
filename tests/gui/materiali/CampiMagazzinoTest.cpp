// What the warehouse editors decide without a window: the gas kind by
// position, the supplier shown, the base material's form, diameter and
// quality, the filler type, and the numbers typed in the measure boxes.

#include "support/ConNucleoAvviato.h"

#include "core/classTotale.h"
#include "platform/xml/XMLNode.h"
#include "gui/comune/VociConId.h"
#include "gui/materiali/campiMagazzino.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <string>
#include <vector>

namespace {

// Calls the free functions behind the warehouse editors directly and checks what they return or
// store, with no window built. The plain tests work on literals or on a translation file, while
// the fixture tests take lists, catalogues and the data folder from the started core. The list
// functions turn a table or register into items, and the choosing functions take the position of
// such an item, write to the record and tell whether the position was accepted. A refused position
// must leave the record as the last accepted choice left it.
class CampiMagazzinoTest : public prova::ConNucleoAvviato {};

// The two functions are inverses over positions 0 and 1. A position outside that range gives the
// empty word, so a list with nothing selected (-1) yields no kind.
TEST(CampiMagazzino, GasKindIsStoredAsTheUntranslatedWordOfItsPosition) {
    EXPECT_EQ(tipoGasDellaVoce(0), "inerte");
    EXPECT_EQ(tipoGasDellaVoce(1), "attivo");
    EXPECT_EQ(tipoGasDellaVoce(-1), "");
    EXPECT_EQ(tipoGasDellaVoce(2), "");
    EXPECT_EQ(voceTipoGas("inerte"), 0);
    EXPECT_EQ(voceTipoGas("attivo"), 1);
    // The match is exact: a capital, a trailing space, the position written as text or a longer
    // phrase gives -1 instead of the nearest kind.
    for (const char* altro : {"", "Inerte", "inerte ", "0", "gas inerte"}) EXPECT_EQ(voceTipoGas(altro), -1) << altro;
}

// The form arrives as its position in the list. Position 0 empties and closes the box even when a
// diameter of 60.3 is passed, while 1 and -1 (no form chosen) leave it open with the number shown.
TEST(CampiMagazzino, TheDiameterBoxOfAPlateIsEmptyAndDisabled) {
    struct Caso {
        int forma;
        float diametro;
        const char* testo;
        bool abilitata;
    };
    // The text is the short form of the float: 60.3f must read "60.3" with no trailing digits, and
    // zero reads "0", not an empty box.
    const Caso casi[] = {
        {0, 60.3f, "", false}, {1, 60.3f, "60.3", true}, {-1, 0.0f, "0", true}, {1, 2.5f, "2.5", true},
    };
    for (const Caso& c : casi) {
        const StatoCasella s = casellaDiametroMatBase(c.forma, c.diametro);
        EXPECT_EQ(s.testo, c.testo) << c.forma;
        EXPECT_EQ(s.abilitata, c.abilitata) << c.forma;
    }
}

TEST(CampiMagazzino, MeasuresReadTheItalianCommaAndRefuseWhatIsNoNumber) {
    struct Caso {
        const char* testo;
        bool accettata;
        float valore;
    };
    // The whole text has to be a number, so a unit after it or a second point refuses it. A minus
    // sign is accepted: no range is checked at this level.
    const Caso casi[] = {
        {"2,5", true, 2.5f}, {"2.50", true, 2.5f}, {"-3", true, -3.0f}, {"0", true, 0.0f},
        {"", false, 7.0f},   {"abc", false, 7.0f}, {"1.2.3", false, 7.0f}, {"2,5 mm", false, 7.0f},
        // 41 nines: the single-precision field would hold infinity.
        {"99999999999999999999999999999999999999999", false, 7.0f},
        {"-99999999999999999999999999999999999999999", false, 7.0f},
    };
    for (const Caso& c : casi) {
        // Starting from 7, a value that no accepted row yields, shows up a refused text that
        // writes to the field all the same.
        float valore = 7.0f;
        EXPECT_EQ(leggiMisura(c.testo, valore), c.accettata) << c.testo;
        EXPECT_FLOAT_EQ(valore, c.valore) << c.testo;
    }
}

TEST_F(CampiMagazzinoTest, TheSupplierShownIsTheLastWithTheId) {
    // Two suppliers with one Id, as a hand-edited file may hold.
    prova::scriviFile(t->gestoreCartellaDati->percorsoCartella + "/Archivio/ListaFornitori.xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ListaFornitori>"
                      "<fornitore><Id>0</Id><nome>Acciaierie</nome></fornitore>"
                      "<fornitore><Id>1</Id><nome>Gas tecnici</nome></fornitore>"
                      "<fornitore><Id>0</Id><nome>Doppione</nome></fornitore></ListaFornitori>");
    ListaFornitori& fornitori = *t->listaFornitori;
    // The load has to follow the writing of the file, since it is what brings the three suppliers
    // into the list.
    fornitori.caricaXML();
    const VociConId voci = vociFornitori(&fornitori);
    // The duplicate is kept and the file order holds, so names and Ids run in parallel and one
    // position serves both.
    ASSERT_EQ(voci.nomi, (std::vector<std::string>{"Acciaierie", "Gas tecnici", "Doppione"}));
    ASSERT_EQ(voci.id, (std::vector<std::string>{"0", "1", "0"}));
    // Id "0" sits at positions 0 and 2, and the search must give 2. An Id that is empty or unknown
    // gives -1.
    EXPECT_EQ(voceDiId(voci, "0"), 2);
    EXPECT_EQ(voceDiId(voci, "1"), 1);
    EXPECT_EQ(voceDiId(voci, ""), -1);
    EXPECT_EQ(voceDiId(voci, "9"), -1);
    EXPECT_EQ(idDellaVoce(voci, 1), "1");
    EXPECT_EQ(idDellaVoce(voci, 5), "");
    EXPECT_EQ(idDellaVoce(voci, -1), "");
    // A null register counts as an empty one: it gives no items, and a search among them finds
    // nothing.
    EXPECT_TRUE(vociFornitori(nullptr).nomi.empty());
    EXPECT_EQ(voceDiId(vociFornitori(nullptr), "0"), -1);
}

TEST_F(CampiMagazzinoTest, FormAndQualityOfABaseMaterial) {
    const TabellaForme& forme = t->tabelleSaldatura->forme;
    EXPECT_EQ(vociForme(forme), (std::vector<std::string>{"P-piastra", "T-tubo"}));
    MatBase* m = t->listaMatBase->nuovoMatBase();
    // Element 0 is the minimum and element 1 the maximum. Both start above zero so that a reset of
    // either can be seen.
    m->parametri->diametro1 = {60.3f, 80.0f};

    // Going to the tube keeps 60.3, because only the plate has no diameter; the later step to
    // position 0 is the one that zeroes the minimum.
    ASSERT_TRUE(scegliForma(*m, forme, 1));
    EXPECT_EQ(m->parametri->forma1, "T");
    EXPECT_FLOAT_EQ(m->parametri->diametro1[0], 60.3f);
    ASSERT_TRUE(scegliForma(*m, forme, 0));
    EXPECT_EQ(m->parametri->forma1, "P");
    EXPECT_FLOAT_EQ(m->parametri->diametro1[0], 0.0f);
    EXPECT_FLOAT_EQ(m->parametri->diametro1[1], 80.0f);  // the maximum is never touched
    // With two forms in the table, 2 is the first position past the end. The form must stay "P"
    // after both refusals.
    EXPECT_FALSE(scegliForma(*m, forme, 2));
    EXPECT_FALSE(scegliForma(*m, forme, -1));
    EXPECT_EQ(m->parametri->forma1, "P");

    const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
    // Position 1 is read below, so the catalogue needs at least two materials for the test to mean
    // anything.
    ASSERT_GT(catalogo.numeroMateriali(), 1);
    const std::vector<std::string> qualita = vociQualita(catalogo);
    ASSERT_EQ(static_cast<int>(qualita.size()), catalogo.numeroMateriali());
    EXPECT_EQ(qualita[1], catalogo.getNormaMateriale(1) + " " + catalogo.getNomeMateriale(1));
    ASSERT_TRUE(scegliQualita(*m, catalogo, 1));
    // One choice writes two fields from the same catalogue row, the Id and the material type. They
    // must move together, or the record would describe two materials.
    EXPECT_EQ(m->id_MB_mediatore, catalogo.getId(1));
    EXPECT_EQ(m->parametri->tipoMateriale1, catalogo.getRelazioneCodice287(1));
    EXPECT_FALSE(scegliQualita(*m, catalogo, catalogo.numeroMateriali()));
    EXPECT_FALSE(scegliQualita(*m, catalogo, -1));
    EXPECT_EQ(m->id_MB_mediatore, catalogo.getId(1));
}

TEST_F(CampiMagazzinoTest, TypeOfAFillerMaterial) {
    const AnagraficaMatApp& catalogo = *t->gestoreAnagrafiche->anagraficaMatApp;
    // Position 2 is chosen below, so at least three types are required. The number of types itself
    // is then used as the first refused position.
    ASSERT_GT(catalogo.numeroMateriali(), 2);
    EXPECT_EQ(vociTipoMatApp(catalogo), catalogo.nomeFilo);
    MatApp* m = t->listaMatApp->nuovoMatApp();
    ASSERT_TRUE(scegliTipoMatApp(*m, catalogo, 2));
    EXPECT_EQ(m->id_MA_mediatore, catalogo.getId(2));
    EXPECT_FALSE(scegliTipoMatApp(*m, catalogo, catalogo.numeroMateriali()));
    EXPECT_FALSE(scegliTipoMatApp(*m, catalogo, -1));
    EXPECT_EQ(m->id_MA_mediatore, catalogo.getId(2));
}

// The area's translation file holds the Italian text of every key its
// windows pass to the translation table (the first text of a key wins across
// the files, so the area relies on no other file).
TEST(CampiMagazzino, EveryKeyOfTheWarehouseWindowsHasItsItalianText) {
    // The file is looked up beside the test executable, so the translations have to be in place
    // there before the test runs.
    const XMLNode file = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/lingue/IT/materiali.ltsl", "Traduzione");
    const char* const chiavi[] = {
        "ListaMatBase", "ListaMatApp", "ListaGas", "Lista matBase", "Lista matApp", "Home",
        "Salva gas", "Aggiungi gas", "Elimina gas", "Duplica gas", "Salva matApp", "Aggiungi matApp",
        "Elimina matApp", "Duplica matApp", "Salva matBase", "Aggiungi matBase", "Elimina matBase",
        "Duplica matBase", "Conferma eliminazione", "OPERAZIONE_IRREVERS", "CANC_Gas", "CANC_MatApp",
        "CANC_MatBase", "Nome", "nome", "Fornitore", "Tipo", "inerte", "attivo", "CLASS_14175", "Diametro",
        "fabbricante", "Forma", "Spessore", "D-Diametro est.", "Qualita", "INSERISCI_LOTTI_MAT_BASE",
        "Esaurito", "CERT_COL", "DDT", "LOTTO", "Q.ta_CC", "stato", "_*_CANC-modifiche,v-visualizza",
        "_*_CANC-elimina,v-visualizza", "CERT_COLATA", "CERT_DEL_LOTTO_SELEZ", "CARICA", "certColataLotto",
        "ERRORE", "QUESTO_LOTTO_FORM_ERRATTO", "ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA",
        "FILE_NON_COPIA_CORRET", "CANC_CERT_COLATA", "CERTIFICATO_NON_ESISTE_O_DANEGGIATO",
        "DIAM_DEVE_ESSERE_UN_NUMERO", "SPESS_DEVE_ESSERE_UN_NUMERO", "NUOVO_GAS",
        "NUOVO_MATERIALE_D_APPORTO", "NUOVO_MATERIALE_BASE", "gas_salvati_CORRETTO",
        "matAPP_salvati_CORRETTO", "matBase_salvati_CORRETTO", "SALVA_GAS_FALLITO",
        "SALVA_MAT_APP_FALLITO", "SALVA_MAT_BASE_FALLITO"};
    for (const char* chiave : chiavi) {
        bool trovata = false;
        for (int i = 0; i < file.nChildNode("voce"); ++i) {
            const XMLNode voce = file.getChildNode("voce", i);
            // An entry counts only with a text in it: a key that is present but empty is reported
            // as missing. The key is streamed on failure, so one run names every key that lacks
            // its text.
            if (voce.getAttribute("codice") == chiave && !voce.getText().empty()) trovata = true;
        }
        EXPECT_TRUE(trovata) << chiave;
    }
}

}  // namespace
