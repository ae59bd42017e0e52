// The settings window: pending copy, field checks, image working copies and
// the data-folder buttons, driven as a user would, offscreen.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/FinestraImpostazioniRegole.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using regoleImpostazioni::misuraFirmaAccettabile;
using regoleImpostazioni::numeroAccettabile;

// ---------------------------------------------------------------- rules

TEST(RegoleImpostazioni, NumbersThatWouldDestroyDataAreRefused) {
    struct Caso {
        const char* chiave;
        const char* testo;
        bool accettato;
    };
    // The refused texts cover the ways a number can go wrong: nothing typed, a lone sign, trailing
    // letters, a fraction, a negative, and 99999999999, which is above the 2147483647 a 32-bit int
    // can hold. Leading zeros are fine, so "007" is accepted.
    const Caso casi[] = {
        {"periodoEmergenze", "0", true},   {"periodoEmergenze", "12", true},
        {"periodoEmergenze", "", false},   {"periodoEmergenze", "-3", false},
        {"periodoEmergenze", "-", false},  {"periodoEmergenze", "12a", false},
        {"periodoEmergenze", "3.5", false}, {"versioniCommesse", "1", true},
        {"versioniCommesse", "007", true}, {"versioniCommesse", "0", false},
        {"versioniCommesse", "", false},   {"versioniCommesse", "-1", false},
        {"versioniCommesse", "99999999999", false},
    };
    // All rows go through the same check, so the key and the text are streamed into the failure
    // message to tell which row broke.
    for (const Caso& c : casi)
        EXPECT_EQ(numeroAccettabile(c.chiave, c.testo), c.accettato) << c.chiave << " " << c.testo;

    // The signature size has a check of its own, without a key. Zero is refused here as it is for
    // versioniCommesse, and the smallest size accepted is 1.
    for (const char* t : {"0", "-5", "", "-", "4x"}) EXPECT_FALSE(misuraFirmaAccettabile(t)) << t;
    for (const char* t : {"007", "40", "1"}) EXPECT_TRUE(misuraFirmaAccettabile(t)) << t;
}

TEST(RegoleImpostazioni, PendingCopyReadsFirstWritesAllAndShowsDefaults) {
    using namespace regoleImpostazioni;
    // The same name is stored twice, with different parameters, to pin how duplicates behave: a
    // read takes the first entry ("A"), while a write changes both, so no later entry keeps an old
    // value.
    std::vector<Impostazione> v = {{"Certificazione", "p", "A", "q"},
                                   {"lingua", "", "IT", ""},
                                   {"Certificazione", "", "B", ""}};
    EXPECT_EQ(testoCampo(v, "Certificazione"), "A");
    impostaValore(v, "Certificazione", "C");
    // Writing an existing name must not append: three entries stay three, and the parameter name
    // "p" next to the changed value survives.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].valore, "C");
    EXPECT_EQ(v[0].nomeParametro, "p");
    EXPECT_EQ(v[2].valore, "C");
    // Names are compared with their case, so "certificazione" does not find "Certificazione".
    EXPECT_FALSE(haValore(v, "certificazione"));
    // A name not in the list yet is appended at the end, with both parameter parts empty.
    impostaValore(v, "misuraFirma", "30");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].nome, "misuraFirma");
    EXPECT_EQ(v[3].nomeParametro, "");
    EXPECT_EQ(v[3].valoreParametro, "");

    // With nothing stored the number fields show a default (7, 5 and 40), while a plain text field
    // such as Intestazione2 shows an empty string.
    const std::vector<Impostazione> vuota;
    EXPECT_EQ(testoCampo(vuota, "periodoEmergenze"), "7");
    EXPECT_EQ(testoCampo(vuota, "versioniCommesse"), "5");
    EXPECT_EQ(testoCampo(vuota, "misuraFirma"), "40");
    EXPECT_EQ(testoCampo(vuota, "Intestazione2"), "");
    EXPECT_EQ(testoDopoRifiuto(vuota, "periodoEmergenze"), "7");
    // After a refusal the stored text is shown as a plain number, so a stored "007" comes back as
    // "7". A stored value that fails the check itself gives way to the default instead.
    EXPECT_EQ(testoDopoRifiuto({{"versioniCommesse", "", "007", ""}}, "versioniCommesse"), "7");
    // A stored value the program cannot live with is not offered again.
    EXPECT_EQ(testoDopoRifiuto({{"versioniCommesse", "", "0", ""}}, "versioniCommesse"), "5");

    struct Caso {
        const char* valore;
        int scelta;
    };
    // A text that is not a number counts as the first choice, 0, the same as no setting at all. A
    // number outside the choices, such as 5 or -1, gives -1, which means nothing selected.
    for (const Caso& c : {Caso{"2", 2}, Caso{"abc", 0}, Caso{"5", -1}, Caso{"-1", -1}})
        EXPECT_EQ(sceltaComposizione({{"composizioneEtichettaCE", "", c.valore, ""}}), c.scelta)
            << c.valore;
    EXPECT_EQ(sceltaComposizione(vuota), 0);
    // A tick is on for the stored text "1". The word "true" does not count, so whatever writes
    // these settings has to use "1".
    EXPECT_FALSE(spuntata({{"usaDataFirmaDC", "", "true", ""}}, "usaDataFirmaDC"));
    EXPECT_TRUE(spuntata({{"usaDataFirmaDC", "", "1", ""}}, "usaDataFirmaDC"));
}

// The third argument of confermaImmagine tells whether the user deleted the image. The steps below
// go through the states of the working copy with that flag off and on, and the committed file may
// end up empty in one case: a readable, empty working copy with the flag on. True is returned also
// when there was nothing to commit.
TEST(RegoleImpostazioni, OnlyAnExplicitDeleteEmptiesTheCommittedImage) {
    using namespace regoleImpostazioni;
    prova::CartellaTemporanea tmp;
    const std::string reale = tmp.sotto("logo.jpg");
    const std::string lavoro = tmp.sotto("logo_tmp.jpg");
    prova::scriviFile(reale, "VECCHIO");

    // Missing working copy, even after a delete.
    EXPECT_TRUE(confermaImmagine(lavoro, reale, false));
    EXPECT_TRUE(confermaImmagine(lavoro, reale, true));
    EXPECT_EQ(prova::leggiFile(reale), "VECCHIO");
    // A working copy that cannot be read (here a folder).
    ASSERT_TRUE(os::creaCartella(lavoro));
    EXPECT_TRUE(confermaImmagine(lavoro, reale, true));
    EXPECT_EQ(prova::leggiFile(reale), "VECCHIO");
    // The folder has to go before the next step, which writes a plain file at the same path.
    ASSERT_TRUE(os::rimuoviCartella(lavoro));
    // Empty without a delete: left alone; after a delete: emptied.
    prova::scriviFile(lavoro, "");
    EXPECT_TRUE(confermaImmagine(lavoro, reale, false));
    EXPECT_EQ(prova::leggiFile(reale), "VECCHIO");
    EXPECT_TRUE(confermaImmagine(lavoro, reale, true));
    // Emptied means a file of zero bytes, not a removed file, so both its presence and its content
    // are checked.
    EXPECT_TRUE(prova::esiste(reale));
    EXPECT_EQ(prova::leggiFile(reale), "");
    // A present working copy replaces it.
    prova::scriviFile(lavoro, "NUOVO");
    EXPECT_TRUE(confermaImmagine(lavoro, reale, false));
    EXPECT_EQ(prova::leggiFile(reale), "NUOVO");

    // A source that cannot be read never touches the target.
    EXPECT_FALSE(copiaImmagine(tmp.sotto("manca.jpg"), lavoro));
    EXPECT_EQ(prova::leggiFile(lavoro), "NUOVO");
    // The rebuild's working copy: equal to the image, or empty without one.
    EXPECT_TRUE(preparaCopiaLavoro(reale, lavoro));
    EXPECT_EQ(prova::leggiFile(lavoro), "NUOVO");
    // Unlike copiaImmagine, a failed preparation does change the working copy: it is emptied, so a
    // picture from an earlier edit cannot linger when there is no committed image.
    EXPECT_FALSE(preparaCopiaLavoro(tmp.sotto("manca.jpg"), lavoro));
    EXPECT_EQ(prova::leggiFile(lavoro), "");
    // An empty file counts as no image, which is why emptying is enough to delete one.
    EXPECT_FALSE(immaginePresente(lavoro));
}

// ---------------------------------------------------------------- window

class FinestraImpostazioniTest : public prova::ConNucleoAvviato {
protected:
    // The order matters. The ui library is started before the core, and a fatal failure in the
    // base SetUp ends this one before t is used. The messages of the start are dropped so that the
    // counts in the tests begin at zero.
    void SetUp() override {
        ui::inizializza();
        prova::ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        t->gestoreMessaggi->svuota();
        dati = t->gestoreCartellaDati->percorsoCartella;
    }
    // The window is deleted before the core is torn down, with its remaining events run in
    // between. Deleting a null f does nothing, so a test that stopped before apri ends cleanly
    // too.
    void TearDown() override {
        delete f;
        ui::elaboraEventi();
        prova::ConNucleoAvviato::TearDown();
    }
    // Called by each test itself, after it has put its settings and image files in place, because
    // the window fills its fields and prepares its working copies from what it finds then. Call it
    // once per test: a second call would overwrite f and lose the first window.
    void apri() {
        f = new FinestraImpostazioni(nullptr);
        f->posiziona(0, 0, 1014, 700);
        f->aggiorna();
        f->mostra();
        // The hook records the path in place of opening a viewer, so the tests can check which
        // file would have been shown.
        f->apriFile = [this](const std::string& p) { aperti.push_back(p); };
        ui::elaboraEventi();
    }
    // Types into the box and moves the focus away, so the box commits.
    void scrivi(ui::CasellaTesto* casella, const std::string& testo, ui::Widget* altrove) {
        ui::prova::simulaTesto(casella, testo);
        // The box commits when it loses the focus, so altrove has to be a different widget from
        // the box typed into.
        ui::prova::simulaFuoco(altrove);
        ui::elaboraEventi();
    }
    // Reads the window's pending copy, to be set against t->getImpostazione, which reads what the
    // program holds. The marker "<assente>" keeps a key that is not there apart from one stored
    // with an empty value.
    std::string pendente(const std::string& chiave) {
        return f->haValore(chiave) ? f->valore(chiave).valore : "<assente>";
    }
    // Collects the texts held by the message manager, in the order they were added. Dialogs are
    // recorded elsewhere, in DialoghiRegistrati, so a test on both has to look in both places.
    std::vector<std::string> testi() {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            v.push_back(t->gestoreMessaggi->getTesto(i));
        return v;
    }
    std::string traduci(const std::string& chiave) { return t->gestoreLingua->traduci(chiave); }

    FinestraImpostazioni* f = nullptr;
    // A copy of the dati path taken in SetUp. It does not follow the folder when a test moves it,
    // and the test of the move relies on that to inspect the old place.
    std::string dati;
    // Paths passed to the apriFile hook, oldest first.
    std::vector<std::string> aperti;
};

TEST_F(FinestraImpostazioniTest, EditsStayPendingUntilSalvaAndUneditedKeysPassThrough) {
    t->impostazioni = {{"lingua", "", "IT", ""},
                       {"Intestazione3", "x", "Terza riga", "y"},
                       {"Intestazione2", "", "Vecchia Srl", ""}};
    apri();
    // The company name box shows Intestazione2. The three numbers are missing from the settings
    // above, so their boxes show the defaults.
    EXPECT_EQ(f->txtRagioneSociale->testo(), "Vecchia Srl");
    EXPECT_EQ(f->txtPeriodoEmergenze->testo(), "7");
    EXPECT_EQ(f->txtVersioniCommesse->testo(), "5");
    EXPECT_EQ(f->txtMisuraFirma->testo(), "40");

    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    // Leaving the box changes the pending copy and nothing else: the program's own settings still
    // hold the old name until a save.
    EXPECT_EQ(pendente("Intestazione2"), "Nuova Srl");
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Vecchia Srl");

    ui::prova::simulaClic(f->btnAnnulla);
    ui::elaboraEventi();
    // "Annulla" hides the window without destroying it and rebuilds the pending copy and the
    // fields from the settings, so f can still be read here.
    EXPECT_FALSE(f->visibile());
    EXPECT_EQ(pendente("Intestazione2"), "Vecchia Srl");
    EXPECT_EQ(f->txtRagioneSociale->testo(), "Vecchia Srl");

}

// The close box of a window with edits not saved asks, as "Salva" and
// "Annulla" make plain what is kept: Yes saves, No drops the edits,
// Cancel keeps the window open with them. A window opened again shows
// the saved values; with nothing edited the close box asks nothing.
TEST_F(FinestraImpostazioniTest, TheCloseBoxAsksAboutEditsNotSavedAndNothingElse) {
    t->impostazioni = {{"Intestazione2", "", "Vecchia Srl", ""}};
    prova::scriviFile(tmp.sotto("scelto.jpg"), "NUOVO");
    apri();
    // From here on dialogs are answered by the test: answers come from risposte, chosen paths from
    // percorsi, and what was asked is kept in domande.
    ui::prova::DialoghiRegistrati dialoghi;
    auto chiudi = [&] {
        ui::prova::simulaChiusura(f);
        ui::elaboraEventi();
    };

    // Boxes only visited, a tick ticked twice: nothing to ask.
    ui::prova::simulaFuoco(f->txtRagioneSociale);
    ui::prova::simulaFuoco(f->txtComune);
    // The tick's key is missing from the settings at the start. Ticking on and then off must still
    // count as unedited, so an edit is judged by where the value ends up and not by the clicks.
    ui::prova::simulaClic(f->chkAggiornamenti);
    ui::prova::simulaClic(f->chkAggiornamenti);
    EXPECT_FALSE(f->nonSalvate());
    chiudi();
    EXPECT_TRUE(dialoghi.domande.empty());
    EXPECT_FALSE(f->visibile());

    // The order of the two answers matters. Cancel keeps the edit, which leaves something to ask
    // about on the second pass; No then drops it. The second member is the text the box must show
    // after each answer.
    const std::vector<std::pair<ui::Risposta, const char*>> casi = {
        {ui::Risposta::Annulla, "Nuova Srl"}, {ui::Risposta::No, "Vecchia Srl"}};
    f->mostra();
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    EXPECT_TRUE(f->nonSalvate());
    for (const auto& [risposta, mostrato] : casi) {
        dialoghi.domande.clear();
        dialoghi.risposte = {risposta};
        chiudi();
        ASSERT_EQ(dialoghi.domande.size(), 1u);
        EXPECT_EQ(dialoghi.domande[0].titolo, traduci("CF_ATTENZIONE"));
        EXPECT_EQ(dialoghi.domande[0].testo, traduci("SALVARE_IMPOSTAZIONI"));
        // The comparison above would hold for whatever traduci returns, so this makes sure the key
        // really has a text.
        EXPECT_NE(traduci("SALVARE_IMPOSTAZIONI"), "SALVARE_IMPOSTAZIONI");
        EXPECT_EQ(dialoghi.domande[0].pulsanti, ui::Pulsanti::SiNoAnnulla);
        // The window stays visible after Cancel and is hidden after No.
        EXPECT_EQ(f->visibile(), risposta == ui::Risposta::Annulla);
        // After Cancel the window is already visible, and showing it again must not reset the
        // edit. After No it was hidden, and showing it must give the saved value.
        f->mostra();
        EXPECT_EQ(f->txtRagioneSociale->testo(), mostrato);
    }
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Vecchia Srl");
    EXPECT_FALSE(f->nonSalvate());

    // Yes saves; a logo loaded counts as an edit too.
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    dialoghi.percorsi = {tmp.sotto("scelto.jpg")};
    ui::prova::simulaClic(f->btnCaricaLogo);
    dialoghi.domande.clear();
    dialoghi.risposte = {ui::Risposta::Si};
    chiudi();
    EXPECT_FALSE(f->visibile());
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Nuova Srl");
    // The answer Yes commits the image along with the settings: the chosen file's content is now
    // in the real logo, not just in the working copy.
    EXPECT_EQ(prova::leggiFile(f->percorsoLogo()), "NUOVO");
    EXPECT_FALSE(f->nonSalvate());

    dialoghi.percorsi = {tmp.sotto("scelto.jpg")};
    f->mostra();
    // Deleting the logo empties the working copy while no setting changes, so nonSalvate has to
    // take the images into account as well as the pending values.
    ui::prova::simulaClic(f->btnEliminaLogo);
    EXPECT_TRUE(f->nonSalvate()) << "a logo deleted";
}

TEST_F(FinestraImpostazioniTest, SalvaWritesEverythingAndKeepsKeysNoFieldEdits) {
    // Of these keys the test edits just Intestazione2. The other two have to reach the file
    // untouched, including both parameter parts of Intestazione3.
    t->impostazioni = {{"lingua", "", "IT", ""},
                       {"Intestazione3", "x", "Terza riga", "y"},
                       {"Intestazione2", "", "Vecchia Srl", ""}};
    apri();
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    ui::prova::simulaClic(f->chkAggiornamenti);
    ui::prova::simulaClic(f->btnSalva);
    ui::elaboraEventi();
    EXPECT_FALSE(f->visibile());
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Nuova Srl");
    EXPECT_EQ(t->getImpostazione("aggiornamentiAutomatici").valore, "1");

    // What the file holds, read back as the program reads it at start.
    t->impostazioni.clear();
    t->caricaImpostazioni();
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Nuova Srl");
    EXPECT_EQ(t->getImpostazione("lingua").valore, "IT");
    const Impostazione terza = t->getImpostazione("Intestazione3");
    EXPECT_EQ(terza.nomeParametro, "x");
    EXPECT_EQ(terza.valore, "Terza riga");
    EXPECT_EQ(terza.valoreParametro, "y");
}

TEST_F(FinestraImpostazioniTest, SalvaThatCannotWriteKeepsTheWindowOpenWithItsEdits) {
    t->impostazioni = {{"Intestazione2", "", "Vecchia Srl", ""}};
    apri();
    // A folder where the settings file should be: the write must fail.
    std::remove(t->percorsoImpostazioni().c_str());
    ASSERT_TRUE(os::creaCartella(t->percorsoImpostazioni()));
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);

    // Called directly rather than through the button, to see the returned value: false means
    // nothing was saved.
    EXPECT_FALSE(f->salva());
    EXPECT_TRUE(f->visibile());
    EXPECT_EQ(pendente("Intestazione2"), "Nuova Srl");
    EXPECT_EQ(f->txtRagioneSociale->testo(), "Nuova Srl");
    // The program keeps what the file holds.
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Vecchia Srl");
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_EQ(t->gestoreMessaggi->getTesto(0), traduci("IMPOSTAZIONI_NON_SALVATE") + "\n" + t->percorsoImpostazioni());
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);
}

// In a dati folder the user cannot write in, the save of a window showing
// a logo names the file it could not write.
TEST_F(FinestraImpostazioniTest, SalvaInADatiFolderThatCannotBeWrittenNamesTheFile) {
    prova::scriviFile(dati + "/logo.jpg", "LOGO");
    apri();
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    // The permission bits do not stop root, so the save below runs with privileges dropped.
    ASSERT_EQ(chmod(dati.c_str(), 0555), 0);
    // Starts as true so that, when the privileges cannot be dropped, the value stays true and the
    // test is skipped further down, after the folder's mode has been put back.
    bool salvata = true;
    {
        prova::SenzaPrivilegi senzaPrivilegi;
        if (senzaPrivilegi.riuscito()) salvata = f->salva();
    }
    // The mode goes back before any check on the result, because a failed assert or a skip would
    // leave the function with the folder still closed to writing.
    ASSERT_EQ(chmod(dati.c_str(), 0755), 0);
    if (salvata) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    EXPECT_TRUE(f->visibile());
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("IMMAGINI_NON_SALVATE") + "\n" + dati + "/logo.jpg"});
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "LOGO");
    // No setting was stored at the start, and the failed image keeps the new company name out of
    // the program's settings too.
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "");
}

// "Carica" of the logo or the signature that cannot load the image says
// why, naming the file: a chosen file that cannot be read, a dati folder the
// user cannot write in. The working copy stays as it was, and nothing
// counts as an edit.
TEST_F(FinestraImpostazioniTest, LoadingAnImageThatCannotBeDoneSaysWhyNamingTheFile) {
    prova::scriviFile(dati + "/logo.jpg", "LOGO");
    prova::scriviFile(tmp.sotto("scelto.jpg"), "NUOVO");
    // A folder with an image's name stands for a file that cannot be read. It fails for any user,
    // so that case needs no dropped privileges.
    ASSERT_TRUE(os::creaCartella(tmp.sotto("cartella.jpg")));
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    // A case pairs a button with the file chosen, the state of the dati folder, the message
    // expected and the working copy that must not change. The button is a pointer to member,
    // applied to f in the loop.
    struct Caso {
        const char* nome;
        ui::Pulsante* FinestraImpostazioni::*pulsante;
        std::string scelto;
        bool datiChiusa;
        std::string detto;
        std::string lavoro;
        int scheda;  // the page of the button
    };
    // Built after apri because the expected messages use the working copy paths the window gives.
    // An unreadable source names the chosen file; a target that cannot be written names the
    // working copy.
    const Caso casi[] = {
        {"the logo, a file that cannot be read", &FinestraImpostazioni::btnCaricaLogo, tmp.sotto("cartella.jpg"),
         false, traduci("IMMAGINE_NON_LETTA") + "\n" + tmp.sotto("cartella.jpg"), f->percorsoLogoLavoro(), 0},
        {"the logo, a dati folder that cannot be written", &FinestraImpostazioni::btnCaricaLogo,
         tmp.sotto("scelto.jpg"), true, traduci("IMMAGINE_NON_CARICATA") + "\n" + f->percorsoLogoLavoro(),
         f->percorsoLogoLavoro(), 0},
        {"the signature, a dati folder that cannot be written", &FinestraImpostazioni::btnFirma,
         tmp.sotto("scelto.jpg"), true, traduci("IMMAGINE_NON_CARICATA") + "\n" + f->percorsoFirmaLavoro(),
         f->percorsoFirmaLavoro(), 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string prima = prova::leggiFile(c.lavoro);
        t->gestoreMessaggi->svuota();
        dialoghi.percorsi = {c.scelto};
        // The signature button sits on the second page, so its page is brought up before the
        // click.
        f->selezionaScheda(c.scheda);
        {
            prova::SenzaPrivilegi senza;
            // The skip applies just to cases that close the folder: the first case needs no
            // dropped privileges and has already run by then.
            if (c.datiChiusa && !senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
            if (c.datiChiusa) {
                ASSERT_EQ(chmod(dati.c_str(), 0555), 0);
            }
            ui::prova::simulaClic(f->*c.pulsante);
            ui::elaboraEventi();
            // Opened again before the asserts, since one that fails leaves the function at once.
            // For a case that did not close the folder this changes nothing that matters.
            chmod(dati.c_str(), 0755);
        }
        ASSERT_EQ(testi(), std::vector<std::string>{c.detto});
        EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("CF_ERR"));
        EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);
        // The content is compared with what was read before the click, so a copy emptied or half
        // written by the failed load would show.
        EXPECT_EQ(prova::leggiFile(c.lavoro), prima);
        EXPECT_FALSE(f->nonSalvate());
    }
}

TEST_F(FinestraImpostazioniTest, SalvaThatCannotWriteAnImageSaysSoAndKeepsTheWindowOpen) {
    t->impostazioni = {{"Intestazione2", "", "Vecchia Srl", ""}};
    prova::scriviFile(tmp.sotto("scelto.jpg"), "NUOVO");
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    dialoghi.percorsi.push_back(tmp.sotto("scelto.jpg"));
    ui::prova::simulaClic(f->btnCaricaLogo);
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);
    // A folder where the logo should be: the commit must fail.
    std::remove((dati + "/logo.jpg").c_str());
    ASSERT_TRUE(os::creaCartella(dati + "/logo.jpg"));

    EXPECT_FALSE(f->salva());
    EXPECT_TRUE(f->visibile());
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("IMMAGINI_NON_SALVATE") + "\n" + dati + "/logo.jpg"});
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);
    // The working copy must outlive the failed save, because it is what the second try further
    // down commits.
    EXPECT_EQ(prova::leggiFile(dati + "/logo_tmp.jpg"), "NUOVO");
    EXPECT_EQ(pendente("Intestazione2"), "Nuova Srl");
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Vecchia Srl");

    // Once the place is free again the same window saves everything.
    ASSERT_TRUE(os::rimuoviCartella(dati + "/logo.jpg"));
    t->gestoreMessaggi->svuota();
    EXPECT_TRUE(f->salva());
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "NUOVO");
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Nuova Srl");
}

// The logo, the signature and the settings file are saved all or nothing:
// failing at any write (a full disk), every one of them is byte for byte as
// it was, and the window keeps its edits for another try.
TEST_F(FinestraImpostazioniTest, SalvaFailingAtAnyWriteLeavesImagesAndSettingsAsTheyWere) {
    t->impostazioni = {{"Intestazione2", "", "Vecchia Srl", ""}};
    // Writes the settings file once so that there are real bytes to compare after each failed
    // save.
    ASSERT_TRUE(t->salvaImpostazioni());
    prova::scriviFile(dati + "/logo.jpg", "LOGO VECCHIO");
    prova::scriviFile(dati + "/firma.jpg", "FIRMA VECCHIA");
    prova::scriviFile(tmp.sotto("logo.jpg"), "LOGO NUOVO");
    const std::string impostazioni = prova::leggiFile(t->percorsoImpostazioni());
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    dialoghi.percorsi = {tmp.sotto("logo.jpg")};
    ui::prova::simulaClic(f->btnCaricaLogo);
    // A new signature in the working copy, as one loaded after deleting the
    // old one.
    prova::scriviFile(dati + "/firma_tmp.jpg", "FIRMA NUOVA");
    scrivi(f->txtRagioneSociale, "Nuova Srl", f->txtComune);

    // The first function is the save to try, the second holds the checks for a try that failed,
    // and the third empties the messages, so that the error looked at with index 0 belongs to the
    // current try.
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return f->salva(); },
        [&] {
            EXPECT_TRUE(f->visibile());
            EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "LOGO VECCHIO");
            EXPECT_EQ(prova::leggiFile(dati + "/firma.jpg"), "FIRMA VECCHIA");
            // The image writes and the settings write form one unit: if the last of them fails,
            // the ones already done have to be taken back, and this comparison and the two above
            // would show it.
            EXPECT_EQ(prova::leggiFile(t->percorsoImpostazioni()), impostazioni);
            EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Vecchia Srl");
            EXPECT_EQ(pendente("Intestazione2"), "Nuova Srl");
            EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);
        },
        [&] { t->gestoreMessaggi->svuota(); });
    // At least four separate writes must have been made to fail, otherwise the checks above would
    // have covered less of the save than intended. The checks that follow look at the try that
    // went through.
    EXPECT_GE(falliti, 4);
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "LOGO NUOVO");
    EXPECT_EQ(prova::leggiFile(dati + "/firma.jpg"), "FIRMA NUOVA");
    EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Nuova Srl");
}

TEST_F(FinestraImpostazioniTest, NumberBoxesRefuseWhatWouldDestroyDataAndShowTheLastGoodValue) {
    apri();
    // mostrato and pendente are kept apart because a default can be on show while the pending copy
    // has no such key.
    struct Caso {
        ui::CasellaTesto* casella;
        const char* chiave;
        const char* testo;
        const char* mostrato;  // after leaving the box
        const char* pendente;
    };
    // The rows share one window and run in order. For versioniCommesse, "0" and "" are refused
    // with nothing stored, so the box shows the default 5 and the key stays absent. Then "3" is
    // accepted, and the refusals of "x" and "-2" go back to 3. An accepted "0" for
    // periodoEmergenze does the same for the empty text after it.
    const Caso casi[] = {
        {f->txtVersioniCommesse, "versioniCommesse", "0", "5", "<assente>"},
        {f->txtVersioniCommesse, "versioniCommesse", "", "5", "<assente>"},
        {f->txtVersioniCommesse, "versioniCommesse", "3", "3", "3"},
        {f->txtVersioniCommesse, "versioniCommesse", "x", "3", "3"},
        {f->txtVersioniCommesse, "versioniCommesse", "-2", "3", "3"},
        {f->txtPeriodoEmergenze, "periodoEmergenze", "-3", "7", "<assente>"},
        {f->txtPeriodoEmergenze, "periodoEmergenze", "12a", "7", "<assente>"},
        {f->txtPeriodoEmergenze, "periodoEmergenze", "0", "0", "0"},
        {f->txtPeriodoEmergenze, "periodoEmergenze", "", "0", "0"},
    };
    for (const Caso& c : casi) {
        t->gestoreMessaggi->svuota();
        scrivi(c.casella, c.testo, f->txtRagioneSociale);
        EXPECT_EQ(c.casella->testo(), c.mostrato) << c.chiave << " " << c.testo;
        EXPECT_EQ(pendente(c.chiave), c.pendente) << c.chiave << " " << c.testo;
        // A refusal is told by the box showing something else than was typed: "0" turned into "5"
        // is one, "3" left as "3" is not. This holds as long as no row types a refused text equal
        // to the value shown afterwards.
        const bool rifiutato = std::string(c.testo) != c.mostrato;
        ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), rifiutato ? 1u : 0u) << c.testo;
        if (rifiutato) {
            EXPECT_EQ(t->gestoreMessaggi->getTesto(0),
                      traduci("DEVE ESSERE INT") + "\n" + traduci("LIMITI_NUMERI_IMPOSTAZIONI"));
            EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), "Errore");
        }
    }
}

TEST_F(FinestraImpostazioniTest, SignatureSizeRefusalAsksAtOnceAndKeepsTheStoredValue) {
    t->impostazioni = {{"misuraFirma", "", "25", ""}};
    apri();
    f->selezionaScheda(1);
    ui::prova::DialoghiRegistrati dialoghi;
    // Unlike the other number boxes, this one reports through a dialog, so the refusal is looked
    // for in dialoghi and not in the message manager. The stored 25 comes back, not the default
    // 40.
    scrivi(f->txtMisuraFirma, "0", f->txtLegaleRappresentante);
    EXPECT_EQ(f->txtMisuraFirma->testo(), "25");
    EXPECT_EQ(pendente("misuraFirma"), "25");
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].titolo, traduci("CF_ERR"));
    EXPECT_EQ(dialoghi.domande[0].testo, traduci("La dimensione deve essere un numero intero!"));

    // An accepted size is stored as typed, leading zeros included, and asks nothing more: the
    // count of questions stays at one.
    scrivi(f->txtMisuraFirma, "007", f->txtLegaleRappresentante);
    EXPECT_EQ(pendente("misuraFirma"), "007");
    EXPECT_EQ(dialoghi.domande.size(), 1u);
}

TEST_F(FinestraImpostazioniTest, CompositionIsStoredAsItsIndexAndTicksAsOneOrZero) {
    t->impostazioni = {{"composizioneEtichettaCE", "", "2", ""}, {"usaDataFirmaDC", "", "1", ""}};
    apri();
    f->selezionaScheda(1);
    EXPECT_EQ(f->cmbComposizioneCE->selezionato(), 2);
    // The stored text is the position in the list, so the order of the choices is part of the
    // saved format: reordering them would change the meaning of settings already stored.
    ui::prova::simulaScelta(f->cmbComposizioneCE, 0);
    EXPECT_EQ(pendente("composizioneEtichettaCE"), "0");
    ui::prova::simulaScelta(f->cmbComposizioneCE, 1);
    EXPECT_EQ(pendente("composizioneEtichettaCE"), "1");

    EXPECT_TRUE(f->chkDataFirma->spuntata());
    ui::prova::simulaClic(f->chkDataFirma);
    EXPECT_EQ(pendente("usaDataFirmaDC"), "0");
    // This tick has no stored key at the start, which reads as off, so one click stores "1". The
    // tick above started on and went to "0".
    ui::prova::simulaClic(f->chkPianoSaldature);
    EXPECT_EQ(pendente("gestionePianoSaldature"), "1");
}

TEST_F(FinestraImpostazioniTest, LogoWorkingCopyIsCommittedBySalvaAndDiscardedByAnnulla) {
    prova::scriviFile(dati + "/logo.jpg", "VECCHIO");
    prova::scriviFile(tmp.sotto("scelto.jpg"), "NUOVO");
    apri();
    // Opening the window copies the committed logo to logo_tmp.jpg. From then on the buttons work
    // on that copy, and logo.jpg changes when the save commits it.
    EXPECT_EQ(prova::leggiFile(dati + "/logo_tmp.jpg"), "VECCHIO");
    EXPECT_EQ(f->btnCaricaLogo->testo(), traduci("Sostituisci"));
    EXPECT_TRUE(f->btnVediLogo->abilitato());

    ui::prova::DialoghiRegistrati dialoghi;
    dialoghi.percorsi.push_back(tmp.sotto("scelto.jpg"));
    ui::prova::simulaClic(f->btnCaricaLogo);
    // The file picker is recorded as a question too, which matters for the counts further down.
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].filtro.descrizione, "immagini (*.jpg)");
    EXPECT_EQ(dialoghi.domande[0].filtro.modello, "*.jpg");
    EXPECT_EQ(prova::leggiFile(dati + "/logo_tmp.jpg"), "NUOVO");
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "VECCHIO");

    ui::prova::simulaClic(f->btnVediLogo);
    ASSERT_EQ(aperti.size(), 1u);
    // Viewing opens the working copy, so the user sees the picture just chosen and not the one
    // still committed.
    EXPECT_EQ(aperti[0], dati + "/logo_tmp.jpg");

    f->annulla();
    EXPECT_EQ(prova::leggiFile(dati + "/logo_tmp.jpg"), "VECCHIO");

    // The first path was used up by the first picker, so another is queued for the second load.
    dialoghi.percorsi.push_back(tmp.sotto("scelto.jpg"));
    f->mostra();
    ui::prova::simulaClic(f->btnCaricaLogo);
    ASSERT_TRUE(f->salva());
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "NUOVO");

    // The working copy vanished behind the window's back: the logo stays.
    f->mostra();
    std::remove((dati + "/logo_tmp.jpg").c_str());
    ASSERT_TRUE(f->salva());
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "NUOVO");

    // Only "Elimina" empties it.
    f->mostra();
    ui::prova::simulaClic(f->btnEliminaLogo);
    EXPECT_EQ(f->btnCaricaLogo->testo(), traduci("Carica"));
    EXPECT_FALSE(f->btnVediLogo->abilitato());
    EXPECT_FALSE(f->btnEliminaLogo->abilitato());
    // Deleting touches the working copy alone: the committed logo keeps its content until the
    // save, and "Annulla" could still bring it back.
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "NUOVO");
    ASSERT_TRUE(f->salva());
    EXPECT_TRUE(prova::esiste(dati + "/logo.jpg"));
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "");

    // Viewing an absent logo says so.
    f->vediLogo();
    // Two file pickers and this message make three. The delete in between asked nothing.
    ASSERT_EQ(dialoghi.domande.size(), 3u);
    EXPECT_EQ(dialoghi.domande[2].titolo, "Errore");
    // The byte E8 is the accented e in Windows-1252, the encoding the program's texts use here,
    // not UTF-8.
    EXPECT_EQ(dialoghi.domande[2].testo, "Il file non esiste o \xE8 danneggiato");
}

TEST_F(FinestraImpostazioniTest, SignatureAsksAnHonestYesOrNoAndAnnullaDiscardsIt) {
    prova::scriviFile(dati + "/firma.jpg", "FIRMA");
    prova::scriviFile(tmp.sotto("nuova.jpg"), "NUOVA");
    apri();
    f->selezionaScheda(1);
    // One button does two jobs: it shows the signature when there is one and loads one when there
    // is none, with its label telling which. It therefore stays enabled after a delete, unlike the
    // delete button.
    EXPECT_EQ(f->btnFirma->testo(), traduci("IMP_VEDI"));
    EXPECT_TRUE(f->btnEliminaFirma->abilitato());

    ui::prova::DialoghiRegistrati dialoghi;
    // Present: the button only shows it.
    ui::prova::simulaClic(f->btnFirma);
    EXPECT_TRUE(dialoghi.domande.empty());
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0], dati + "/firma_tmp.jpg");

    // "No" cancels the delete.
    dialoghi.risposte.push_back(ui::Risposta::No);
    ui::prova::simulaClic(f->btnEliminaFirma);
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(dialoghi.domande[0].titolo, traduci("CF_ATTENZIONE"));
    EXPECT_EQ(dialoghi.domande[0].testo.find("AUTORIZZAZIONE"), std::string::npos);
    EXPECT_EQ(prova::leggiFile(dati + "/firma_tmp.jpg"), "FIRMA");

    dialoghi.risposte.push_back(ui::Risposta::Si);
    ui::prova::simulaClic(f->btnEliminaFirma);
    EXPECT_EQ(prova::leggiFile(dati + "/firma_tmp.jpg"), "");
    EXPECT_EQ(f->btnFirma->testo(), traduci("IMP_CARICA"));
    EXPECT_TRUE(f->btnFirma->abilitato());
    EXPECT_FALSE(f->btnEliminaFirma->abilitato());

    // "No" before loading: no file dialog at all.
    dialoghi.risposte.push_back(ui::Risposta::No);
    ui::prova::simulaClic(f->btnFirma);
    // The three questions so far are the delete refused, the delete accepted and the load refused.
    // The third being a message and not a file picker shows that "No" stopped before the picker.
    ASSERT_EQ(dialoghi.domande.size(), 3u);
    EXPECT_EQ(dialoghi.domande[2].tipo, ui::prova::DomandaRegistrata::Tipo::Messaggio);

    dialoghi.risposte.push_back(ui::Risposta::Si);
    dialoghi.percorsi.push_back(tmp.sotto("nuova.jpg"));
    ui::prova::simulaClic(f->btnFirma);
    EXPECT_EQ(prova::leggiFile(dati + "/firma_tmp.jpg"), "NUOVA");
    EXPECT_EQ(f->btnFirma->testo(), traduci("IMP_VEDI"));

    // "Annulla" goes back to the committed signature.
    f->annulla();
    // The committed signature was never touched by the delete and the load above, so the rebuild
    // can copy it back.
    EXPECT_EQ(prova::leggiFile(dati + "/firma_tmp.jpg"), "FIRMA");
    EXPECT_EQ(prova::leggiFile(dati + "/firma.jpg"), "FIRMA");
}

TEST_F(FinestraImpostazioniTest, BackupRunsTheFourManagersAndStopsAtTheFirstFailure) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    // Cancelled: nothing at all.
    ui::prova::simulaClic(f->btnBackup);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    dialoghi.percorsi.push_back(destinazione);
    ui::prova::simulaClic(f->btnBackup);
    const std::string cartella = gestoreCartella::cartellaBackup(destinazione);
    for (const char* nome : {"dati", "ZuvidiVA", "ReportCommesse", "Moduli"})
        EXPECT_TRUE(os::eCartella(cartella + "/" + nome)) << nome;
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("BACKUP_SUCCESSO")});

    // Twice on one day: dati refuses, and the three after it are not asked.
    t->gestoreMessaggi->svuota();
    // Moving Moduli out of the way makes the second run tell on itself: if it went on past the
    // refusal of dati, a new Moduli folder would appear under the old name.
    os::rinomina(cartella + "/Moduli", cartella + "/Moduli_vecchio");
    dialoghi.percorsi.push_back(destinazione);
    ui::prova::simulaClic(f->btnBackup);
    EXPECT_FALSE(os::eCartella(cartella + "/Moduli"));
    const std::vector<std::string> dopo = testi();
    ASSERT_FALSE(dopo.empty());
    for (const std::string& testo : dopo) EXPECT_NE(testo, traduci("BACKUP_SUCCESSO"));

    // The journal of dati now exists and opens.
    t->gestoreMessaggi->svuota();
    ui::prova::simulaClic(f->btnStorico);
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0], t->gestoreCartellaDati->percorsoLogBackup());
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(FinestraImpostazioniTest, RestoreAsksFirstThenBlocksSavesAndAsksForARestart) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
    const std::string backup = gestoreCartella::cartellaBackup(destinazione);
    t->gestoreMessaggi->svuota();
    // The two logos are made to differ after the backup, so the content alone tells whether the
    // restore has run.
    prova::scriviFile(dati + "/logo.jpg", "DOPO IL BACKUP");
    prova::scriviFile(backup + "/dati/logo.jpg", "DEL BACKUP");

    // No: nothing restored, nothing blocked.
    dialoghi.percorsi.push_back(backup);
    dialoghi.risposte.push_back(ui::Risposta::No);
    ui::prova::simulaClic(f->btnRestore);
    // The picker and the confirmation make two questions. The confirmation comes after the choice
    // of the folder.
    ASSERT_EQ(dialoghi.domande.size(), 2u);
    EXPECT_EQ(dialoghi.domande[1].testo, traduci("CONFERMA_RESTORE"));
    EXPECT_EQ(dialoghi.domande[1].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "DOPO IL BACKUP");
    EXPECT_FALSE(t->salvataggiBloccati());
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // A backup lacking a folder is refused without asking.
    const std::string monco = tmp.sotto("monco");
    ASSERT_TRUE(os::creaCartella(monco));
    // Just one of the folders a backup needs is there, so the check has to refuse it before the
    // confirmation is asked.
    ASSERT_TRUE(os::creaCartella(monco + "/dati"));
    dialoghi.percorsi.push_back(monco);
    ui::prova::simulaClic(f->btnRestore);
    EXPECT_EQ(dialoghi.domande.size(), 3u);  // the picker only
    EXPECT_FALSE(t->salvataggiBloccati());
    EXPECT_GE(t->gestoreMessaggi->numeroMessaggi(), 1u);
    t->gestoreMessaggi->svuota();

    dialoghi.percorsi.push_back(backup);
    dialoghi.risposte.push_back(ui::Risposta::Si);
    ui::prova::simulaClic(f->btnRestore);
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "DEL BACKUP");
    // After a restore the program's memory is older than its files, so saves are blocked: writing
    // would put the old data back over the restored one.
    EXPECT_TRUE(t->salvataggiBloccati());
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 2u);
    EXPECT_EQ(t->gestoreMessaggi->getTesto(0), traduci("RESTORE_SUCCESSO"));
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::INFORMAZIONE);
    EXPECT_EQ(t->gestoreMessaggi->getTesto(1), traduci("CHIUDERE_APRIRE_PROGRAMMA"));
    EXPECT_EQ(t->gestoreMessaggi->getTipo(1), gestoreMessaggi::AVVISO);

    // The stale window cannot write over the restored files; the refusal
    // asks for the restart and invites no pointless retry.
    t->gestoreMessaggi->svuota();
    EXPECT_FALSE(f->salva());
    EXPECT_TRUE(f->visibile());
    EXPECT_EQ(prova::leggiFile(dati + "/logo.jpg"), "DEL BACKUP");
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    // The usual text about settings not saved must be absent, since trying again cannot succeed
    // until the program is started again.
    EXPECT_EQ(t->gestoreMessaggi->getTesto(0).find(traduci("IMPOSTAZIONI_NON_SALVATE")), std::string::npos);
}

TEST_F(FinestraImpostazioniTest, MovingAFolderShowsItsNewPathAtOnce) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    const std::string vecchio = t->gestoreCartellaModuli->percorsoCartella;
    // The labels are indexed by folder: 3 is Moduli here, and other tests use 1 for dati and 2 for
    // ZuvidiVA.
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), vecchio);
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(altrove));
    dialoghi.percorsi.push_back(altrove);
    ui::prova::simulaClic(f->btnCartellaModuli);
    // The user picks the parent folder, and the move adds the folder's own name to it.
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), altrove + "/Moduli");
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("SPOSTAMENTO_CARTELLA_MODULI")});
    // A move done is told as done.
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("CF_INFO"));
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::INFORMAZIONE);

    // Refused (the target already holds a Moduli folder): no success message.
    t->gestoreMessaggi->svuota();
    const std::string occupato = tmp.sotto("occupato");
    ASSERT_TRUE(os::creaCartella(occupato));
    ASSERT_TRUE(os::creaCartella(occupato + "/Moduli"));
    dialoghi.percorsi.push_back(occupato);
    ui::prova::simulaClic(f->btnCartellaModuli);
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), altrove + "/Moduli");
    for (const std::string& testo : testi()) EXPECT_NE(testo, traduci("SPOSTAMENTO_CARTELLA_MODULI"));

    // "Annulla" does not undo a move.
    f->annulla();
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), altrove + "/Moduli");
}

// The dati folder moved with the logo and the signature: their rows still
// offer to view and delete them, V opens the copy at the new place (with
// the logo loaded but not saved yet), and the message asks for the restart
// that saves wait for. The old place is not written.
TEST_F(FinestraImpostazioniTest, AfterDatiMovesTheLogoAndSignatureRowsShowWhatMovedWithIt) {
    prova::scriviFile(dati + "/logo.jpg", "LOGO");
    prova::scriviFile(dati + "/firma.jpg", "FIRMA");
    prova::scriviFile(tmp.sotto("scelto.jpg"), "NUOVO");
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    dialoghi.percorsi.push_back(tmp.sotto("scelto.jpg"));
    // Loaded without saving, so at the time of the move the working copy ("NUOVO") and the
    // committed logo ("LOGO") differ and each can be followed to the new place.
    ui::prova::simulaClic(f->btnCaricaLogo);
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(altrove));
    dialoghi.percorsi.push_back(altrove);
    ui::prova::simulaClic(f->btnCartellaDati);
    const std::string nuova = altrove + "/dati";
    ASSERT_EQ(t->gestoreCartellaDati->percorsoCartella, nuova);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("SPOSTAMENTO_CARTELLA_DATI")});
    // It asks for the restart saves wait for: a warning.
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("CF_ATTENZIONE"));
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_TRUE(t->salvataggiBloccati());
    // Taken after the move, when the old folder holds just what the move left there. The same
    // snapshot at the end shows whether the window wrote to the old path.
    const auto vecchiaDopo = prova::istantaneaCartella(dati, true);

    EXPECT_EQ(f->lblPercorsoCartella[1]->testo(), nuova);
    EXPECT_EQ(f->btnCaricaLogo->testo(), traduci("Sostituisci"));
    EXPECT_TRUE(f->btnVediLogo->abilitato());
    EXPECT_TRUE(f->btnEliminaLogo->abilitato());
    EXPECT_EQ(f->btnFirma->testo(), traduci("IMP_VEDI"));
    EXPECT_TRUE(f->btnEliminaFirma->abilitato());
    ui::prova::simulaClic(f->btnVediLogo);
    f->selezionaScheda(1);
    ui::prova::simulaClic(f->btnFirma);
    // The logo button was clicked first, then the signature button, and both paths lie under the
    // new folder. A path kept from before the move would show here.
    EXPECT_EQ(aperti, (std::vector<std::string>{nuova + "/logo_tmp.jpg", nuova + "/firma_tmp.jpg"}));
    EXPECT_EQ(prova::leggiFile(nuova + "/logo_tmp.jpg"), "NUOVO");
    EXPECT_EQ(prova::leggiFile(nuova + "/logo.jpg"), "LOGO");
    EXPECT_EQ(prova::leggiFile(nuova + "/firma_tmp.jpg"), "FIRMA");
    // The archive is read where the folder is now.
    EXPECT_EQ(t->gestoreXML->getCartellaArchivio(), nuova + "/Archivio/");

    // A rebuild after the move prepares the copies at the new place too.
    f->annulla();
    // The unsaved logo is dropped and the copy made again from the moved logo.jpg, at the new
    // place.
    EXPECT_EQ(prova::leggiFile(nuova + "/logo_tmp.jpg"), "LOGO");
    EXPECT_EQ(prova::istantaneaCartella(dati, true), vecchiaDopo);
}

// Each refusal of the folder buttons is an Italian message naming the folder
// or file, and no success message follows it.
TEST_F(FinestraImpostazioniTest, FolderRefusalsNameWhatStoppedThem) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    const std::string chiavetta = tmp.sotto("chiavetta");
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(os::creaCartella(altrove));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    // The marker file is what makes a backup count as unfinished, so adding it to a complete one
    // is enough for the restore to refuse it.
    prova::scriviFile(backup + "/" + gestoreCartella::marcaIncompleta, "");
    // Opening a FIFO for reading waits until something writes to it, so a copy that opened this
    // one like a normal file would hang. It has to be recognised and refused before it is opened.
    const std::string fifo = dati + "/Archivio/tubo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // This path is never created, which is how a folder on a drive no longer attached looks to the
    // program.
    const std::string smontato = tmp.sotto("smontato/Moduli");
    t->gestoreMessaggi->svuota();

    struct Caso {
        const char* nome;
        ui::Pulsante* pulsante;
        std::string scelta;
        const char* chiave;
        std::string nominato;
    };
    const Caso casi[] = {
        {"restore of an unfinished backup", f->btnRestore, backup, "BACKUP_INCOMPLETO", backup},
        {"backup of a folder holding a FIFO", f->btnBackup, altrove, "FILE_NON_ORDINARIO", fifo},
        {"move into another data folder", f->btnCartellaDoc, dati + "/docs", "CARTELLA_DENTRO_ALTRA", dati},
        {"move of a folder on a missing drive", f->btnCartellaModuli, altrove, "CARTELLA_DATI_MANCANTE",
         smontato},
    };
    // Should an operation block on the FIFO, the alarm signal ends the process after 30 seconds
    // instead of leaving the tests hanging.
    alarm(30);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The drive of the forms folder goes away last.
        if (c.pulsante == f->btnCartellaModuli) {
            // The path is changed in memory alone, and riempi then refreshes the labels. It is
            // done in the last case because from here on the forms folder no longer exists for the
            // other operations.
            t->gestoreCartellaModuli->percorsoCartella = smontato;
            f->riempi();
        }
        const std::size_t domande = dialoghi.domande.size();
        dialoghi.percorsi.push_back(c.scelta);
        ui::prova::simulaClic(c.pulsante);
        EXPECT_EQ(dialoghi.domande.size(), domande + 1);  // the folder picker only
        EXPECT_EQ(testi(), std::vector<std::string>{traduci(c.chiave) + "\n" + c.nominato});
        EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));
        t->gestoreMessaggi->svuota();
    }
    alarm(0);
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), smontato);
    EXPECT_FALSE(t->salvataggiBloccati());
    EXPECT_FALSE(prova::esiste(altrove + "/Moduli"));
    // A refused backup must not leave even the start of its folder at the destination.
    EXPECT_FALSE(prova::esiste(gestoreCartella::cartellaBackup(altrove)));

    // Every refusal of the folder operations has its Italian text.
    for (const char* chiave :
         {"CARTELLA_DATI_MANCANTE", "CARTELLA_NON_LEGGIBILE", "FILE_NON_ORDINARIO", "COLLEGAMENTO_ESTERNO",
          "COLLEGAMENTO_CIRCOLARE", "CARTELLA_DENTRO_SE_STESSA", "CARTELLA_DENTRO_ALTRA",
          "CARTELLA_CONTIENE_ALTRA", "BACKUP_INCOMPLETO", "COPIA_PARZIALE_RIMASTA",
          "POSIZIONE_NON_REGISTRATA"})
        EXPECT_NE(traduci(chiave), chiave);
}

// Windows-1252 has no byte for Ł, ź or 用: the picker hands such a folder
// back with '?' in their place, a path that names no folder. Every folder
// button refuses it, naming it, before anything is asked or copied.
TEST_F(FinestraImpostazioniTest, AFolderThePathsCannotHoldIsRefusedByEveryPicker) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    // The literal is split because "d" is also a hexadecimal digit: joined to the escape before
    // it, it would be read as part of that byte.
    ASSERT_TRUE(fs::create_directory(tmp.sotto("\xC5\x81\xC3\xB3" "d\xC5\xBA_\xE7\x94\xA8\xE6\x88\xB7")));
    // What the picker would return for the folder above: F3 is the accented o in Windows-1252, and
    // the letters without a byte there have each become a question mark.
    const std::string scelta = tmp.sotto("?\xF3" "d?_?" "?");
    const std::vector<std::string> percorsi = {
        t->gestoreCartellaReportCommesse->percorsoCartella, dati,
        t->gestoreCartellaZuvidiVA->percorsoCartella, t->gestoreCartellaModuli->percorsoCartella};
    // A listing of the whole temporary folder, compared at the end, so that a copy started
    // anywhere under it by any of the six buttons would show.
    const auto prima = prova::contenutoCartella(tmp.percorso(), false);
    const std::string rifiuto = traduci("CARTELLA_SCELTA_NON_USABILE");
    EXPECT_NE(rifiuto, "CARTELLA_SCELTA_NON_USABILE");

    const std::vector<std::pair<const char*, ui::Pulsante*>> pulsanti = {
        {"move of the job reports", f->btnCartellaReport}, {"move of dati", f->btnCartellaDati},
        {"move of ZuvidiVA", f->btnCartellaDoc},           {"move of the forms", f->btnCartellaModuli},
        {"backup", f->btnBackup},                          {"restore", f->btnRestore}};
    for (const auto& [nome, pulsante] : pulsanti) {
        SCOPED_TRACE(nome);
        const std::size_t domande = dialoghi.domande.size();
        dialoghi.percorsi.push_back(scelta);
        ui::prova::simulaClic(pulsante);
        // One question per click: the refusal comes before the confirmation of a restore, too.
        EXPECT_EQ(dialoghi.domande.size(), domande + 1);  // the picker only
        EXPECT_EQ(testi(), std::vector<std::string>{rifiuto + "\n" + scelta});
        EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));
        t->gestoreMessaggi->svuota();
    }
    EXPECT_EQ(prova::contenutoCartella(tmp.percorso(), false), prima);
    EXPECT_EQ((std::vector<std::string>{t->gestoreCartellaReportCommesse->percorsoCartella, dati,
                                        t->gestoreCartellaZuvidiVA->percorsoCartella,
                                        t->gestoreCartellaModuli->percorsoCartella}),
              percorsi);
    EXPECT_FALSE(t->salvataggiBloccati());
}

// A choice that would not name the same folder again is refused by name
// before anything is copied: a '?' that may stand for a letter the program
// cannot hold when a sibling really named so exists (the picker hands back
// the same text for both), a tab, a newline. A '?' that is really in the
// name reads back byte for byte and is taken.
TEST_F(FinestraImpostazioniTest, APathThatWouldNotReadBackIsRefusedAndALiteralQuestionMarkIsNot) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    // This folder and the next one read the same once put in the program's encoding, because the
    // letters without a byte become question marks. The program cannot tell which was meant, so
    // the choice has to be refused while both exist.
    ASSERT_TRUE(fs::create_directory(tmp.sotto("\xC5\x81\xC3\xB3" "d\xC5\xBA")));
    ASSERT_TRUE(fs::create_directory(tmp.sotto("?\xC3\xB3" "d?")));
    ASSERT_TRUE(fs::create_directory(tmp.sotto("a\tb")));
    ASSERT_TRUE(fs::create_directory(tmp.sotto("a\nb")));
    const std::string percorsoReport = t->gestoreCartellaReportCommesse->percorsoCartella;
    const auto prima = prova::contenutoCartella(tmp.percorso(), false);
    for (const std::string& scelta : {tmp.sotto("?\xF3" "d?"), tmp.sotto("a\tb"), tmp.sotto("a\nb")}) {
        SCOPED_TRACE(scelta);
        dialoghi.percorsi.push_back(scelta);
        ui::prova::simulaClic(f->btnCartellaReport);
        EXPECT_EQ(testi(), std::vector<std::string>{traduci("CARTELLA_SCELTA_NON_USABILE") + "\n" + scelta});
        t->gestoreMessaggi->svuota();
    }
    EXPECT_EQ(prova::contenutoCartella(tmp.percorso(), false), prima);
    EXPECT_EQ(t->gestoreCartellaReportCommesse->percorsoCartella, percorsoReport);

    // Alone, the folder really named with '?' is the user's to choose.
    fs::remove(tmp.sotto("\xC5\x81\xC3\xB3" "d\xC5\xBA"));
    dialoghi.percorsi.push_back(tmp.sotto("?\xF3" "d?"));
    ui::prova::simulaClic(f->btnCartellaReport);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("SPOSTAMENTO_CARTELLA_REPORT")});
    // The program keeps the path in its own encoding, with the single byte F3, while the folder on
    // disk has the two UTF-8 bytes C3 B3. The two checks together show that the path is converted
    // correctly on its way to the disk.
    EXPECT_EQ(t->gestoreCartellaReportCommesse->percorsoCartella, tmp.sotto("?\xF3" "d?/ReportCommesse"));
    EXPECT_TRUE(fs::is_directory(tmp.sotto("?\xC3\xB3" "d?/ReportCommesse")));
}

// A folder this user may not write into: the move and the backup fail with
// their messages, and nothing is left behind or moved.
TEST_F(FinestraImpostazioniTest, AMoveOrBackupIntoAReadOnlyFolderFailsWithItsMessages) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    const std::string sola = tmp.sotto("sola");
    ASSERT_EQ(mkdir(sola.c_str(), 0555), 0);
    const std::string vecchio = t->gestoreCartellaModuli->percorsoCartella;
    // Taken after the read-only folder is made, so that folder belongs to the state expected at
    // the end.
    const auto prima = prova::contenutoCartella(tmp.percorso(), false);
    // Privileges stay dropped until the end of the test, since both the move and the backup have
    // to meet the closed folder.
    prova::SenzaPrivilegi senzaPrivilegi;
    if (!senzaPrivilegi.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();

    dialoghi.percorsi.push_back(sola);
    ui::prova::simulaClic(f->btnCartellaModuli);
    // One message: the folder, both places, what failed and why.
    const std::string perche = ": " + traduci("MOTIVO_PERMESSO");
    // The copy is built under a name ending in _incompleto, so that is the folder whose creation
    // fails and which the message names, both as destination and in the reason.
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("COPIA_CARTELLA_FALLITA") + " Moduli\n" + traduci("COPIA_DA") +
                                                " " + vecchio + "\n" + traduci("COPIA_IN") + " " + sola +
                                                "/Moduli_incompleto\nimpossibile creare la cartella " + sola +
                                                "/Moduli_incompleto" + perche});
    EXPECT_EQ(t->gestoreCartellaModuli->percorsoCartella, vecchio);
    EXPECT_EQ(f->lblPercorsoCartella[3]->testo(), vecchio);
    t->gestoreMessaggi->svuota();

    dialoghi.percorsi.push_back(sola);
    ui::prova::simulaClic(f->btnBackup);
    const std::string backup = gestoreCartella::cartellaBackup(sola);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("Impossibile esportare i dati:") + "\n" + backup +
                                                "\nimpossibile creare la cartella " + backup + "_incompleto" +
                                                perche});
    EXPECT_EQ(prova::contenutoCartella(tmp.percorso(), false), prima);
}

// A folder moved away goes back to its default place, which the move left
// holding its location file and what it set aside, through the same button;
// the window then shows it there.
TEST_F(FinestraImpostazioniTest, AFolderMovedAwayGoesBackToItsDefaultPlaceThroughItsButton) {
    apri();
    ui::prova::DialoghiRegistrati dialoghi;
    gestoreCartella* documenti = t->gestoreCartellaZuvidiVA;
    // Copied by value: documenti->percorsoCartella changes with each move, while casa keeps the
    // default place to compare with.
    const std::string casa = documenti->percorsoCartella;
    prova::scriviFile(casa + "/Fornitori/7/offerta.pdf", "%PDF offerta");
    prova::scriviFile(casa + "/elenco.txt", "in cima");
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    dialoghi.percorsi.push_back(tmp.sotto("altrove"));
    ui::prova::simulaClic(f->btnCartellaDoc);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("SPOSTAMENTO_CARTELLA_DOC")});
    ASSERT_EQ(documenti->percorsoCartella, tmp.sotto("altrove/ZuvidiVA"));
    // The loose file was set aside under a new name rather than deleted, so the default place is
    // not empty when the folder comes back to it.
    ASSERT_TRUE(prova::esiste(casa + "/elenco_deleted.txt"));
    t->gestoreMessaggi->svuota();

    // The parent of the default place is chosen, and the move adds ZuvidiVA to it. The leftovers
    // of the first move must not be taken for another folder in the way, as the occupied Moduli
    // folder is.
    dialoghi.percorsi.push_back(t->percorsoDati);
    ui::prova::simulaClic(f->btnCartellaDoc);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("SPOSTAMENTO_CARTELLA_DOC")});
    EXPECT_EQ(documenti->percorsoCartella, casa);
    EXPECT_EQ(f->lblPercorsoCartella[2]->testo(), casa);
    EXPECT_EQ(prova::leggiFile(casa + "/Fornitori/7/offerta.pdf"), "%PDF offerta");
    // The file has its original name again, with the content it had before the first move.
    EXPECT_EQ(prova::leggiFile(casa + "/elenco.txt"), "in cima");
    EXPECT_FALSE(prova::esiste(tmp.sotto("altrove/ZuvidiVA/Fornitori")));
    // Moving this folder needs no restart, unlike dati, whose move blocks the saves.
    EXPECT_FALSE(t->salvataggiBloccati());
}

TEST_F(FinestraImpostazioniTest, HelpAndEmptyJournalAreInformations) {
    apri();
    ui::prova::simulaClic(f->btnAiuto);
    // No backup has been run in this test, so there is no journal to open: the button gives a
    // message and the apriFile hook is not called.
    ui::prova::simulaClic(f->btnStorico);
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("HELP_BACKUP_RESTORE"), traduci("NESSUN_BACKUP")}));
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), traduci("CF_INFO"));
    EXPECT_EQ(f->btnAiuto->testo(), "?");
}

TEST_F(FinestraImpostazioniTest, LayoutAndPages) {
    apri();
    // Positions are worked out from the client area and not from the outer size given in apri, so
    // a frame around the window does not upset the numbers.
    const ui::Rettangolo client = f->rettangoloClient();
    const int w = client.larghezza;
    const int h = client.altezza;
    // The button ends 15 from the right edge (115 less its width of 100) and 10 from the bottom.
    // "Annulla" ends at w - 130, which leaves 15 between the two.
    EXPECT_EQ(f->btnSalva->rettangolo(), (ui::Rettangolo{w - 115, h - 35, 100, 25}));
    EXPECT_EQ(f->btnAnnulla->rettangolo(), (ui::Rettangolo{w - 230, h - 35, 100, 25}));
    EXPECT_EQ(f->paginaGenerale->rettangolo(), (ui::Rettangolo{5, 35, w - 10, h - 100}));
    EXPECT_EQ(f->grpDatiAzienda->rettangolo(), (ui::Rettangolo{5, 5, w - 30, 220}));
    EXPECT_EQ(f->txtEnte->rettangolo(), (ui::Rettangolo{325, 196, 250, 20}));
    EXPECT_EQ(f->btnCartellaModuli->rettangolo(), (ui::Rettangolo{780, 340, 100, 20}));
    EXPECT_EQ(f->btnStorico->rettangolo(), (ui::Rettangolo{260, 365, 100, 20}));
    EXPECT_EQ(f->chkAggiornamenti->rettangolo(), (ui::Rettangolo{10, 470, 500, 20}));

    const int p = f->paginaCommesse->rettangoloClient().larghezza;
    // The widest ticks start at 20 and are 700 wide, so they reach 720. A narrower page would cut
    // them off.
    ASSERT_GE(p, 725);
    EXPECT_EQ(f->grpCommesse->rettangolo(), (ui::Rettangolo{5, 20, p - 30, 70}));
    EXPECT_EQ(f->chkAlberiAperti->rettangolo(), (ui::Rettangolo{20, 55, 700, 20}));
    // The first group ends at 90 (20 plus 70), so this one starts 5 below it. Both leave 25 free
    // on the right.
    EXPECT_EQ(f->grpDocumenti->rettangolo(), (ui::Rettangolo{5, 95, p - 30, 260}));
    EXPECT_EQ(f->cmbComposizioneCE->rettangolo().x, 275);
    EXPECT_EQ(f->cmbComposizioneCE->rettangolo().y, 130);
    EXPECT_EQ(f->chkDataFirma->rettangolo(), (ui::Rettangolo{20, 230, 700, 20}));
    EXPECT_EQ(f->txtLegaleRappresentante->rettangolo(), (ui::Rettangolo{275, 255, 300, 20}));
    EXPECT_EQ(f->btnEliminaFirma->rettangolo(), (ui::Rettangolo{380, 280, 100, 20}));
    EXPECT_EQ(f->txtMisuraFirma->rettangolo(), (ui::Rettangolo{275, 305, 100, 20}));

    f->selezionaScheda(1);
    EXPECT_TRUE(f->paginaCommesse->visibile());
    EXPECT_FALSE(f->paginaGenerale->visibile());
    // Besides dropping the edits, "Annulla" goes back to the first page, so a window opened again
    // starts there.
    f->annulla();
    EXPECT_EQ(f->schede->selezionata(), 0);
    EXPECT_TRUE(f->paginaGenerale->visibile());
    EXPECT_FALSE(f->paginaCommesse->visibile());
}

}  // namespace
