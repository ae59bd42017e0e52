// What the two yearly registers share, run over both: which folders are
// years, which elements are listed, numbers never given twice, and the
// start-up that creates them.

#include "quality/ConRegistriQualita.h"
#include "support/ConNucleoAvviato.h"

#include "core/gestoreMessaggi.h"
#include "jobs/ListaCommessa.h"
#include "quality/Azione.h"
#include "quality/NC.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

using prova::Testi;

// One register as the tests see it: its file, root and record element names, the text listed for a
// record without a number, and the flag that picks which register class the helpers call.
struct Registro {
    const char* file;
    const char* radice;
    const char* elemento;
    const char* numeroNuovo;
    bool nc;
};

// googletest finds this by argument lookup and prints the file name for a failing parameter
// instead of the struct's raw bytes.
void PrintTo(const Registro& r, std::ostream* os) { *os << r.file; }

// In each row the nc flag must agree with the element names: the helpers write files by the names
// but call the register by the flag.
const Registro registri[] = {
    {"NC.xml", "NC", "nc", "NUOVA_NC", true},
    {"ListaAzioni.xml", "ListaAzioni", "azione", "NUOVA_AZIONE", false},
};

// Lets one test body run over both registers. The two classes name their methods differently, so
// each helper branches on nc and the tests stay free of that choice except where they probe
// class-specific calls.
class RegistriAnnualiTest : public prova::ConRegistriQualita,
                            public ::testing::WithParamInterface<Registro> {
protected:
    Testi indiceDi(const Registro& r) { return r.nc ? indiceNC() : indiceAzioni(); }
    void ricaricaDi(const Registro& r) {
        if (r.nc)
            registroNC().caricaXML();
        else
            registroAzioni().caricaXML();
    }
    static std::string file(const Registro& r, const std::string& anno) { return anno + "/" + r.file; }
    // The attributes go straight after the root name, so they must bring their own leading space:
    // " ultimoNumero=\"12\"" gives <NC ultimoNumero="12">.
    void scriviAnno(const Registro& r, const std::string& anno, const std::string& elementi,
                    const std::string& attributi = "") {
        scrivi(file(r, anno), std::string("<") + r.radice + attributi + ">" + elementi + "</" +
                                  r.radice + ">");
    }
    // An empty Id or number leaves its child element out altogether rather than writing an empty
    // one, so "2012_2" alone gives <nc><Id>2012_2</Id></nc>.
    static std::string elemento(const Registro& r, const std::string& id, const std::string& numero = "") {
        return std::string("<") + r.elemento + ">" + (id.empty() ? "" : "<Id>" + id + "</Id>") +
               (numero.empty() ? "" : "<numero>" + numero + "</numero>") + "</" + r.elemento + ">";
    }
    Testi idNelFileDi(const Registro& r, const std::string& anno) {
        return idNelFile(file(r, anno), r.radice, r.elemento);
    }

    // A new record opened on `data` and saved: its Id, "" when not saved.
    std::string nuovo(const Registro& r, const std::string& data) {
        // The Id is read only after the save, and its year follows the opening date: "10/6/2024"
        // gives a 2024 Id.
        if (r.nc) {
            auto n = registroNC().nuovaNC();
            n->setDataApertura(stringaInData(data));
            return n->salva() ? n->getId() : "";
        }
        auto a = registroAzioni().nuovaAzione();
        a->setDataApertura(stringaInData(data));
        return a->salva() ? a->getId() : "";
    }
    // The stored record re-dated and saved: its Id afterwards.
    std::string ridata(const Registro& r, const std::string& id, const std::string& data) {
        if (r.nc) {
            ListaNC& l = registroNC();
            // Records load by position, not by Id, so the Id's first four characters find the
            // year's index and the whole Id then finds the place within that year.
            const int anno = l.trovaAnno(id.substr(0, 4));
            auto n = l.caricaNC(anno, l.trovaId(id, anno));
            // This text matches no Id, so a record that was not found fails the caller's
            // comparison visibly.
            if (!n) return "not found";
            n->setDataApertura(stringaInData(data));
            // The result of the save is not looked at here; the Id returned shows whether the
            // record moved, as when "2012_3" becomes "2013_1".
            n->salva();
            return n->getId();
        }
        ListaAzioni& l = registroAzioni();
        const int anno = l.trovaAnno(id.substr(0, 4));
        auto a = l.caricaAzione(anno, l.trovaId(id, anno));
        if (!a) return "not found";
        a->setDataApertura(stringaInData(data));
        a->salva();
        return a->getId();
    }
    bool elimina(const Registro& r, const std::string& id) {
        return r.nc ? registroNC().eliminaNCId(id) : registroAzioni().eliminaAzioneId(id);
    }
};

// ------------------------------------------------------------ scans

TEST_P(RegistriAnnualiTest, ScansListFourDigitYearsThatHoldRecordsAndCreateNothing) {
    const Registro& r = GetParam();
    scriviAnno(r, "2012", elemento(r, "2012_1", "Prima") + elemento(r, "2012_2"));
    scriviAnno(r, "2010", elemento(r, "2010_4", "Vecchia"));
    // A file with a root and no records: the year must stay out of the list, and trovaAnno("2011")
    // must give -1.
    scriviAnno(r, "2011", "");
    // This folder and the next two hold records but are not four-digit years: letters, a capital
    // letter O in place of a zero, and five digits.
    scriviAnno(r, "docs", elemento(r, "docs_1", "Documento"));
    scriviAnno(r, "2O14", elemento(r, "2014_1"));
    scriviAnno(r, "12345", elemento(r, "2345_1"));
    // The elements are never closed, so the file cannot be parsed. Its bytes are kept to show that
    // the scan leaves a damaged file as it was.
    scrivi("2009/" + std::string(r.file), std::string("<") + r.radice + "><" + r.elemento);
    const std::string danneggiato = leggi(file(r, "2009"));
    creaCartelle(percorso("2013/2013_1"));  // a year of jobs only
    // Emptied here so that the single message counted below cannot come from the preparation.
    messaggi.svuota();

    // Years come in ascending order although 2012 was written first, and 2012_2, which has no
    // number, shows the new-record text.
    EXPECT_EQ(indiceDi(r), (Testi{"2010: 2010_4 Vecchia",
                                  std::string("2012: 2012_1 Prima, 2012_2 ") + r.numeroNuovo}));
    EXPECT_FALSE(prova::esiste(percorso(file(r, "2013"))));
    EXPECT_EQ(leggi(file(r, "2009")), danneggiato);
    for (const char* relazioni : {"ZRelNCComm.xml", "ZRelNCDipendenti.xml", "ZRelAzioniNC.xml",
                                  "ZRelAzioniDipendenti.xml"})
        EXPECT_FALSE(prova::esiste(percorso(std::string("2012/") + relazioni))) << relazioni;
    // The damaged year is reported by name and not listed.
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find(percorso(file(r, "2009"))), std::string::npos);

    if (r.nc) {
        // Year index 0 is 2010 with one record and index 1 is 2012 with two. Indexes below zero or
        // past the end must give an empty string, 0, -1 or a null pointer.
        ListaNC& l = registroNC();
        EXPECT_EQ(l.getAnno(-1), "");
        EXPECT_EQ(l.getAnno(2), "");
        EXPECT_EQ(l.contaNC(5), 0);
        EXPECT_EQ(l.getId(1, 2), "");
        EXPECT_EQ(l.getNumero(-1, 0), "");
        EXPECT_EQ(l.trovaId("2012_2", 1), 1);
        // The search stays within the year given: 2012_2 is at place 1 of year 1 but absent from
        // year 0.
        EXPECT_EQ(l.trovaId("2012_2", 0), -1);
        EXPECT_EQ(l.trovaNumero("Prima", 1), 0);
        EXPECT_EQ(l.trovaNumero("Prima", 7), -1);
        EXPECT_EQ(l.trovaAnno("2011"), -1);
        EXPECT_EQ(l.caricaNC(0, 1), nullptr);
    } else {
        ListaAzioni& l = registroAzioni();
        EXPECT_EQ(l.getAnno(2), "");
        EXPECT_EQ(l.contaId(1), 2);
        EXPECT_EQ(l.contaAzioni(-1), 0);
        EXPECT_EQ(l.trovaId("2012_2", -1), -1);
        // Places in 2012 are 0 and 1, so 2 is the first one past the end.
        EXPECT_EQ(l.caricaAzione(1, 2), nullptr);
    }
}

TEST_P(RegistriAnnualiTest, IdsThatCannotNameFoldersAreLeftOutAndReportedOnce) {
    const Registro& r = GetParam();
    // Of seven elements only 2012_1 and 2012_5 are kept. The others have no Id, a path out of the
    // folder, a non-numeric ending, a trailing space or a two-digit year.
    scriviAnno(r, "2012", elemento(r, "2012_1", "A") + elemento(r, "", "senza Id") +
                              elemento(r, "../2012_2", "B") + elemento(r, "2012_x", "C") +
                              elemento(r, "2012_3 ", "D") + elemento(r, "12_4", "E") +
                              elemento(r, "2012_5", "F"));
    messaggi.svuota();
    ricaricaDi(r);
    EXPECT_EQ(indiceDi(r), Testi{"2012: 2012_1 A, 2012_5 F"});
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
    // One message quotes all four bad Ids in file order; the element without an Id is left out of
    // the list but has nothing to quote.
    EXPECT_EQ(messaggi.getTesto(0),
              traduci(r.nc ? "NC_ID_NON_VALIDI" : "AZIONE_ID_NON_VALIDI") + " " +
                  percorso(file(r, "2012")) + ": '../2012_2', '2012_x', '2012_3 ', '12_4'");
    // Scans after a save, and later loads, say nothing more.
    messaggi.svuota();
    const std::string id = nuovo(r, "5/5/2012");
    // The largest number among the valid Ids is 5, so the next is 6.
    EXPECT_EQ(id, "2012_6");
    ricaricaDi(r);
    // The save may still announce its success, so messages titled OK are allowed and any other
    // title fails.
    for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
        EXPECT_EQ(messaggi.getTitolo(i), traduci("OK")) << messaggi.getTesto(i);

    // The record after the elements left out is found by its Id.
    if (r.nc) {
        // Place 1 in the list is 2012_5, written as the seventh element. Using the place to count
        // elements in that file would reach "senza Id" instead.
        auto n = registroNC().caricaNC(0, 1);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->getNumero(), "F");
    } else {
        auto a = registroAzioni().caricaAzione(0, 1);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->getNumero(), "F");
    }
}

// ------------------------------------------------------------ numbers

TEST_P(RegistriAnnualiTest, NumbersAreNeverGivenTwiceInAYear) {
    const Registro& r = GetParam();
    // The gap between 1 and 7 must not be filled: the next number is 8, not 2.
    scriviAnno(r, "2024", elemento(r, "2024_1") + elemento(r, "2024_7"));
    scriviAnno(r, "2012", elemento(r, "2012_1") + elemento(r, "2012_3"));
    // The stored largest, 12, is above the only record present, 2, which tells the two sources
    // apart: the next must be 13.
    scriviAnno(r, "2020", elemento(r, "2020_2"), " ultimoNumero=\"12\"");
    ricaricaDi(r);

    // 1 + the largest present.
    EXPECT_EQ(nuovo(r, "10/6/2024"), "2024_8");
    EXPECT_EQ(idNelFileDi(r, "2024"), (Testi{"2024_1", "2024_7", "2024_8"}));
    // The number given is also stored on the root, which is what can still tell, once 2024_8 is
    // deleted, that 8 was used.
    EXPECT_NE(leggi(file(r, "2024")).find(std::string("<") + r.radice + " ultimoNumero=\"8\">"),
              std::string::npos);
    // A deleted record's number stays taken...
    EXPECT_TRUE(elimina(r, "2024_8"));
    EXPECT_EQ(idNelFileDi(r, "2024"), (Testi{"2024_1", "2024_7"}));
    EXPECT_EQ(nuovo(r, "11/6/2024"), "2024_9");
    // ...and so does a moved one's, in the year it left.
    EXPECT_EQ(ridata(r, "2012_3", "1/2/2013"), "2013_1");
    EXPECT_EQ(idNelFileDi(r, "2012"), Testi{"2012_1"});
    EXPECT_EQ(idNelFileDi(r, "2013"), Testi{"2013_1"});
    // Only 2012_1 remains in the file, yet the answer is 4: the move had to leave a trace of 3 in
    // 2012, whose file began without a stored largest.
    EXPECT_EQ(nuovo(r, "3/3/2012"), "2012_4");
    // The kept largest counts as much as the present ones.
    EXPECT_EQ(nuovo(r, "3/3/2020"), "2020_13");
    // A year without a file starts at 1, its folder made.
    EXPECT_EQ(nuovo(r, "1/1/2030"), "2030_1");
    // The new year is the last one listed because years are in ascending order.
    EXPECT_EQ(indiceDi(r).back(), std::string("2030: 2030_1 ") + r.numeroNuovo);
}

TEST_P(RegistriAnnualiTest, ANumberTooLargeToFollowRefusesTheSave) {
    const Registro& r = GetParam();
    // This is the largest signed 64-bit value, 2^63 - 1, so adding one would overflow.
    scriviAnno(r, "2024", elemento(r, "2024_9223372036854775807"));
    const std::string prima = leggi(file(r, "2024"));
    ricaricaDi(r);
    messaggi.svuota();
    // An empty result means that salva returned false.
    EXPECT_EQ(nuovo(r, "1/3/2024"), "");
    EXPECT_EQ(leggi(file(r, "2024")), prima);
    ASSERT_GE(messaggi.numeroMessaggi(), 1u);
    // Position 0 means the first message begins with this text; more may follow it.
    EXPECT_EQ(messaggi.getTesto(0).find(traduci("ID_TROPPO_GRANDE")), 0u);
    for (const std::string& t : testiMessaggi())
        EXPECT_EQ(t.find(traduci(r.nc ? "NC_SALV_CORETTAMENTE" : "AZIONE_SALV_CORETTAMENTE")),
                  std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Registri, RegistriAnnualiTest, ::testing::ValuesIn(registri),
                         [](const ::testing::TestParamInfo<Registro>& info) {
                             // googletest allows no dots in parameter names, so the file names
                             // could not serve here.
                             return std::string(info.param.nc ? "NC" : "Azioni");
                         });

// ------------------------------------------------------------ the program

class AvvioRegistriQualita : public prova::ConNucleoAvviato {};

TEST_F(AvvioRegistriQualita, StartUpCreatesBothRegistersAndHandsTheJobListToTheNonConformities) {
    // These stop the test before the pointers are used below.
    ASSERT_NE(t->listaNC, nullptr);
    ASSERT_NE(t->listaAzioni, nullptr);
    EXPECT_EQ(t->listaNC->getNumeroAnni(), 0);
    EXPECT_EQ(t->listaAzioni->getNumeroAnni(), 0);
    for (const char* id : {"2024_1", "2024_2"})
        prova::scriviFile(tmp.sotto(std::string("Ferrolan/dati/Archivio/2024/") + id + "/Commessa.xml"),
                          std::string("<Commessa><Id>") + id + "</Id><nome>Tettoia</nome></Commessa>");
    // The jobs were written after start-up, so the list has to read the archive again before it
    // can find them.
    t->listaCommessa->carica();

    auto nc = t->listaNC->nuovaNC();
    nc->setDataApertura(stringaInData("4/4/2024"));
    nc->setAnnoCommessa(t->listaCommessa->trovaAnno("2024"));
    // The index counts from 0 within the year, so 1 is the second job, 2024_2. The test never
    // gives the record a job list, so the Id can only be resolved through the one handed over at
    // start-up.
    nc->setIndiceCommessa(1);
    EXPECT_EQ(nc->getIdCommessa(), "2024_2");
    ASSERT_TRUE(nc->salva());
    // A separately loaded copy shows that the job link was stored and turns back into the same
    // year and job indexes.
    auto letta = t->listaNC->caricaNC(0, 0);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->getIdCommessa(), "2024_2");
    EXPECT_EQ(letta->getAnnoCommessa(), 0);
    EXPECT_EQ(letta->getIndiceCommessa(), 1);
    auto azione = t->listaAzioni->nuovaAzione();
    azione->setIdNC(nc->getId());
    ASSERT_TRUE(azione->salva());
    // The record was saved before the action existed and is not reloaded, yet it must report the
    // action that names it.
    EXPECT_EQ(nc->getAzioni(), Testi{azione->getId()});
    // Records and jobs are numbered apart: the first record is 2024_1 although its job is 2024_2.
    EXPECT_EQ(t->listaNC->getId(0, 0), "2024_1");
}

class TestiQualita : public prova::ConRegistriQualita {};

TEST_F(TestiQualita, EveryKeyOfTheAreaHasItsItalianText) {
    const XMLNode file = XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/qualita.ltsl",
                                                 "Traduzione");
    Testi chiavi;
    // Collects every code in the language file, and fails with the code's name when its text is
    // empty.
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    for (const char* chiave :
         {"NC_SALV_CORETTAMENTE", "NC_SALV_FALLITO", "NC_NON_IN_ARCHIVIO", "NC_ELIMINAZIONE_FALLITA",
          "NC_DIPEND_ELIMINATO", "NC_ID_NON_VALIDI", "TIPO_NC_prodotto_reclamo", "TIPO_NC_servizio_reclamo",
          "TIPO_NC_prodotto_interno", "TIPO_NC_servizio_interno", "TIPO_NC_prodotto_fornitore",
          "TIPO_NC_servizio_fornitore", "TIPO_NC_sistema", "AZIONE_SALV_CORETTAMENTE", "AZIONE_SALV_FALLITO",
          "AZIONE_NON_IN_ARCHIVIO", "AZIONE_ELIMINAZIONE_FALLITA", "AZIONE_DIPEND_ELIMINATO",
          "AZIONE_ID_NON_VALIDI", "azione_corr", "azione_prev", "non definito", "INFO", "OK", "Errore",
          "Attenzione"})
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
    // The accented letter is the single byte E0, as in Latin-1, so the text returned must not be
    // UTF-8, where it would take two bytes.
    EXPECT_EQ(traduci("TIPO_NC_sistema"), "Sistema qualit\xE0");
}

}  // namespace
