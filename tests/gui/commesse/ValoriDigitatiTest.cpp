// Numbers and dates a person could mean, over a saved job open in the job
// window: what is typed into the real boxes offscreen and what the job's
// files hold after a save, and what the job reads back from files that hold
// values no one could mean.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/PosizioneGUI.h"
#include "gui/commesse/decisioniCommessa.h"

#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "welding/ParametriSaldatura.h"

#include <functional>

namespace {

namespace sim = ui::prova;

class ValoriDigitatiTest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        // Mark A with tube positions P1..P3 and joint 1 between P1 and P2, a
        // branch joint with an angle of 30 to 60 degrees.
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Tettoia");
        c->setDataInizio(stringaInData("10/03/2014"));
        c->setStato(1);
        auto* marca = new Marca(c->marche.get());
        marca->setNome("A");
        c->marche->aggiungi(marca);
        for (const char* nome : {"P1", "P2", "P3"}) {
            auto* p = new Posizione(marca->posizioni.get());
            p->setNome(nome);
            p->parametri->forma1 = "T";
            p->parametri->spessore1[0] = 8.0f;
            p->parametri->diametro1[0] = 48.3f;
            marca->posizioni->aggiungi(p);
        }
        auto* giunto = new Giunto(marca->giunti.get());
        giunto->setNome("1");
        giunto->posizione1 = marca->posizioni->elemento(0);
        giunto->posizione2 = marca->posizioni->elemento(1);
        giunto->parametri->tipo = "BCW";
        giunto->parametri->angoloBCW = {30.0f, 60.0f};
        marca->giunti->aggiungi(giunto);
        ASSERT_TRUE(c->salva());
        id = c->getId();
        riapri();
    }

    // The job read again from its files into the window; what the reading
    // told the user is forgotten unless asked for.
    void riapri(bool dimenticaMessaggi = true) {
        ASSERT_TRUE(cg->setCommessa(rileggi(id)));
        ASSERT_NE(cg->getCommessa(), nullptr);
        if (!dimenticaMessaggi) return;
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }
    Marca& marcaA() { return *job().marche->elemento(0); }
    std::string cartellaMarca() const {
        return core->gestoreCartellaDati->percorsoCartella + "/Archivio/" + id.substr(0, 4) + "/" + id +
               "/Marche/1";
    }
    // The file of the mark's joints that holds its joint (one per year of
    // weld; the current year's is written even when empty).
    std::string fileGiunti() const {
        for (const std::string& f : fileSotto(cartellaMarca() + "/Giunti/"))
            if (XMLNode::openFileHelper(f, "Giunti").nChildNode("giunto") > 0) return f;
        return "";
    }
    // The text of a field of the parameters of each "posizione" or "giunto"
    // element of the file, in order.
    static std::vector<std::string> campi(const std::string& percorso, const char* radice,
                                          const char* elemento, const char* campo) {
        std::vector<std::string> testi;
        const XMLNode r = XMLNode::openFileHelper(percorso, radice);
        for (const XMLNode& e : r.getChildNodes(elemento)) {
            std::string testo;
            e.getChildNode("parametri").getChildText(campo, testo);
            testi.push_back(testo);
        }
        return testi;
    }
    // Puts each text in place of the field's in the order of the elements.
    static void sostituisciCampi(const std::string& percorso, const char* radice, const char* elemento,
                                 const char* campo, const std::vector<std::string>& testi) {
        XMLNode r = XMLNode::openFileHelper(percorso, radice);
        const std::vector<XMLNode> elementi = r.getChildNodes(elemento);
        ASSERT_EQ(elementi.size(), testi.size());
        for (std::size_t i = 0; i < testi.size(); ++i)
            elementi[i].getChildNode("parametri").updateChildText(campo, testi[i]);
        ASSERT_TRUE(r.writeToFile(percorso));
    }
    // The messages shown, as title | text; the list is emptied.
    std::vector<std::string> mostrati() {
        std::vector<std::string> testi;
        for (const auto& d : dialoghi->domande) testi.push_back(d.titolo + " | " + d.testo);
        dialoghi->domande.clear();
        return testi;
    }

    std::string id;
};

// Every number box refuses a number its field cannot hold (41 nines pass
// single precision, 400 pass double) with the box's own message: nothing is
// stored, the box shows the stored value again, and the files the save
// writes hold that value, never "inf". A file that holds "inf", "nan" or a
// number past the field's range reads as no number.
TEST_F(ValoriDigitatiTest, NumeriCheIlCampoNonTieneRifiutatiELettiComeNessunNumero) {
    cg->mostraPagina(PAGINA_PIANO);
    PianoCommessaGUI* piano = cg->piano;
    PosizioneGUI* pg = piano->marcaGUI->posizioneGUI;
    GiuntoGUI* gg = piano->marcaGUI->giuntoGUI;
    const std::string nove41(41, '9');
    const std::string nove400(400, '9');
    const std::string numero = "Errore | " + traduci("QUESTO_DATO_UN NUMERO");
    const std::string angolo = "Errore | " + traduci("DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO");
    enum Casella { SPESSORE, DIAMETRO, ANGOLO };
    const struct {
        Casella casella;
        std::string testo;
        float memorizzato;  // what the record holds afterwards
        const char* mostrato;
        std::string messaggio;  // "" when the value was taken
    } casi[] = {
        {SPESSORE, nove41, 8.0f, "8", numero},
        {SPESSORE, "-" + nove41, 8.0f, "8", numero},
        {SPESSORE, nove41 + ",5", 8.0f, "8", numero},
        {SPESSORE, nove400, 8.0f, "8", numero},
        {SPESSORE, "12,5", 12.5f, "12.5", ""},
        {DIAMETRO, nove41, 48.3f, "48.3", numero},
        {DIAMETRO, "340282346638528859811704183484516925440", 3.40282347e38f, "3.40282e+38", ""},
        {DIAMETRO, "350000000000000000000000000000000000000", 3.40282347e38f, "3.40282e+38", numero},
        {DIAMETRO, "60,3", 60.3f, "60.3", ""},
        {ANGOLO, nove41, 30.0f, "30", angolo},
        {ANGOLO, "-" + nove400, 30.0f, "30", angolo},
        {ANGOLO, "45", 45.0f, "45", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.substr(0, 50));
        piano->apri(0, 0);
        ui::CasellaTesto* casella = nullptr;
        std::function<float()> memorizzato;
        if (c.casella == ANGOLO) {
            piano->apri(0, 2);
            casella = gg->angolo;
            memorizzato = [this] { return marcaA().giunti->elemento(0)->parametri->angoloBCW[0]; };
        } else {
            piano->apri(0, 1);
            casella = c.casella == SPESSORE ? pg->casellaSpessore : pg->casellaDiametro;
            memorizzato = [this, &c] {
                const ParametriSaldatura& p = *marcaA().posizioni->elemento(0)->parametri;
                return c.casella == SPESSORE ? p.spessore1[0] : p.diametro1[0];
            };
        }
        ASSERT_TRUE(casella->visibile());
        ASSERT_TRUE(casella->abilitato());
        dialoghi->domande.clear();
        job().salvata = true;
        sim::simulaTesto(casella, c.testo);
        sim::simulaFuoco(c.casella == ANGOLO ? static_cast<ui::Widget*>(gg->posizione2) : pg->elencoForma);
        EXPECT_FLOAT_EQ(memorizzato(), c.memorizzato);
        EXPECT_EQ(casella->testo(), c.mostrato);
        EXPECT_EQ(job().salvata, !c.messaggio.empty());
        EXPECT_EQ(mostrati(), c.messaggio.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.messaggio});
    }

    ASSERT_TRUE(job().salva());
    const std::string posizioni = cartellaMarca() + "/Posizioni.xml";
    EXPECT_EQ(campi(posizioni, "Posizioni", "posizione", "spessore1_min"),
              (std::vector<std::string>{"12.5", "8", "8"}));
    EXPECT_EQ(campi(posizioni, "Posizioni", "posizione", "diametro1_min"),
              (std::vector<std::string>{"60.3", "48.3", "48.3"}));
    ASSERT_FALSE(fileGiunti().empty());
    EXPECT_EQ(campi(fileGiunti(), "Giunti", "giunto", "angoloBCW_min"), std::vector<std::string>{"45"});

    // Read from files: whatever is no finite number the field holds is none.
    const struct {
        const char* nelFile;
        float letto;
    } letture[] = {{"inf", 0.0f}, {"-inf", 0.0f}, {"nan", 0.0f}, {"1e39", 0.0f}, {"1e400", 0.0f}};
    for (const auto& l : letture) {
        SCOPED_TRACE(l.nelFile);
        sostituisciCampi(posizioni, "Posizioni", "posizione", "spessore1_min", {l.nelFile, "8", "7.5"});
        sostituisciCampi(fileGiunti(), "Giunti", "giunto", "angoloBCW_min", {l.nelFile});
        riapri();
        EXPECT_FLOAT_EQ(marcaA().posizioni->elemento(0)->parametri->spessore1[0], l.letto);
        EXPECT_FLOAT_EQ(marcaA().posizioni->elemento(2)->parametri->spessore1[0], 7.5f);
        EXPECT_FLOAT_EQ(marcaA().giunti->elemento(0)->parametri->angoloBCW[0], l.letto);
        // Saved again, the field holds the number it was read as.
        job().salvata = false;
        ASSERT_TRUE(job().salva());
        EXPECT_EQ(campi(posizioni, "Posizioni", "posizione", "spessore1_min"),
                  (std::vector<std::string>{"0", "8", "7.5"}));
        EXPECT_EQ(campi(fileGiunti(), "Giunti", "giunto", "angoloBCW_min"), std::vector<std::string>{"0"});
    }
}

// A date box takes a year of four digits only: "1/1/10000" or the slip
// "1/1/20145" is refused with the box's message and stores nothing; the
// job's files keep the date it had. A date of a five-digit year in a file
// is no date, and the user is told which file and field hold it.
TEST_F(ValoriDigitatiTest, DateConLAnnoDiQuattroCifre) {
    CopertinaCommessaGUI* cop = cg->copertina;
    const std::string dataErrata = "Errore | " + traduci("DATA_NON_ACCETTABILE");
    enum Casella { SALDATURA, FINE_PREVISTA };
    const struct {
        Casella casella;
        const char* testo;
        const char* memorizzata;  // the date the record holds afterwards
        bool accettata;
    } casi[] = {
        {SALDATURA, "05/03/2014", "05/03/2014", true},
        {SALDATURA, "1/1/10000", "05/03/2014", false},
        {SALDATURA, "1/1/20145", "05/03/2014", false},
        {SALDATURA, "06/03/99999", "05/03/2014", false},
        {SALDATURA, "31/12/9999", "31/12/9999", true},
        {SALDATURA, "06/03/2014", "06/03/2014", true},
        {FINE_PREVISTA, "30/06/2014", "30/06/2014", true},
        {FINE_PREVISTA, "30/06/20145", "30/06/2014", false},
        {FINE_PREVISTA, "1/1/10000", "30/06/2014", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        dialoghi->domande.clear();
        job().salvata = true;
        if (c.casella == SALDATURA) {
            cg->mostraPagina(PAGINA_REG_GIUNTI);
            sim::simulaSelezione(cg->grigliaGiunti, 0);
            sim::simulaTasto(cg->grigliaGiunti, 46);  // Delete prepares the joint
            sim::simulaTesto(cg->casellaDataGS, c.testo);
            sim::simulaClic(cg->pulsanteRegistraGS);
            EXPECT_EQ(dataInStringa(marcaA().giunti->elemento(0)->getData()), c.memorizzata);
        } else {
            cg->mostraPagina(PAGINA_COPERTINA);
            sim::simulaTesto(cop->testoDataFinePrevista, c.testo);
            sim::simulaFuoco(cop->sceltaStato);
            EXPECT_EQ(dataInStringa(job().getDataFinePrevista()), c.memorizzata);
        }
        EXPECT_EQ(job().salvata, !c.accettata);
        EXPECT_EQ(mostrati(), c.accettata ? std::vector<std::string>{} : std::vector<std::string>{dataErrata});
    }

    // The weld's year names the joints' file and the joint's Id.
    ASSERT_TRUE(job().salva());
    EXPECT_EQ(nomeNudo(fileGiunti()), "2014.xml");
    const XMLNode giunto = XMLNode::openFileHelper(fileGiunti(), "Giunti").getChildNode("giunto");
    std::string testo;
    EXPECT_TRUE(giunto.getChildText("data", testo));
    EXPECT_EQ(testo, "06/03/2014");
    EXPECT_EQ(marcaA().giunti->elemento(0)->getId().substr(0, 5), "2014_");
    const std::string fileCommessa =
        core->gestoreCartellaDati->percorsoCartella + "/Archivio/" + id.substr(0, 4) + "/" + id + "/Commessa.xml";
    EXPECT_TRUE(XMLNode::openFileHelper(fileCommessa, "Commessa").getChildText("dataFinePrevista", testo));
    EXPECT_EQ(testo, "30/06/2014");

    // Read from the file, a year past 9999 is no date, and said so.
    XMLNode radice = XMLNode::openFileHelper(fileCommessa, "Commessa");
    radice.updateChildText("dataFinePrevista", "30/06/20145");
    ASSERT_TRUE(radice.writeToFile(fileCommessa));
    core->gestoreMessaggi->svuota();
    dialoghi->domande.clear();
    riapri(false);
    EXPECT_EQ(job().getDataFinePrevista(), -1);
    std::string detto;
    for (std::size_t i = 0; i < core->gestoreMessaggi->numeroMessaggi(); ++i)
        detto += core->gestoreMessaggi->getTesto(i) + "\n";
    for (const std::string& m : mostrati()) detto += m + "\n";
    EXPECT_NE(detto.find(traduci("DATA_NON_VALIDA_NEL_FILE")), std::string::npos) << detto;
    EXPECT_NE(detto.find("dataFinePrevista (Id " + id + "): 30/06/20145"), std::string::npos) << detto;
}

}  // namespace
