// Every date box of the program that a record's field stands behind, in one
// table, driven as the user drives it over the started program: a date no
// calendar has is refused with the error box, the box shows again the date
// the record holds, the record keeps it, and the window's Save then writes
// what the box shows. Without a window: what a date box takes.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "gui/ControlloChiusura.h"
#include "gui/ModuliGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "gui/comune/CasellaData.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "gui/procedure/WPQRGUI.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/decisioniWPQR.h"
#include "gui/procedure/decisioniWPS.h"
#include "gui/qualita/AzioneGUI.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"
#include "welding/Qualifica.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace sim = ui::prova;
using ui::prova::DomandaRegistrata;

// Each row gives esitoCasellaData a stored date and a typed text, then checks the verdict and,
// through testoCasellaData, the date left to store. A stored date of -1 means no date and shows as
// an empty box.
TEST(CasellaData, WhatADateBoxTakes) {
    const std::time_t febbraio = stringaInData("01/02/2020");
    struct Caso {
        std::time_t memorizzata;
        const char* testo;
        EsitoData esito;
        const char* nuova;  // the date to store, as a box shows it
    };
    // The verdict follows the text, not just the day: "01/02/2020" over the same stored date is
    // invariata, while "1/2/2020" names the same day and is still accettata. An empty text over a
    // stored date is accepted and clears it, but over no date it changes nothing.
    const Caso casi[] = {
        {-1, "", EsitoData::invariata, ""},
        {febbraio, "01/02/2020", EsitoData::invariata, "01/02/2020"},
        {febbraio, "1/2/2020", EsitoData::accettata, "01/02/2020"},  // stored again, shown padded
        {febbraio, "", EsitoData::accettata, ""},
        {-1, "29/2/2024", EsitoData::accettata, "29/02/2024"},
        {febbraio, "31/02/2024", EsitoData::rifiutata, "01/02/2020"},
        {febbraio, "1/1/99", EsitoData::rifiutata, "01/02/2020"},
        {febbraio, "2020-02-01", EsitoData::rifiutata, "01/02/2020"},
        {-1, "32/01/2021", EsitoData::rifiutata, ""},
        {-1, "1/2", EsitoData::rifiutata, ""},
    };
    for (const Caso& c : casi) {
        // Starts from the stored date, as a refusal must leave that date to be shown. For
        // "31/02/2024" over 1 February 2020, nuova must still read "01/02/2020" after the call;
        // for "32/01/2021" over no date it must still read as empty.
        std::time_t nuova = c.memorizzata;
        EXPECT_EQ(esitoCasellaData(c.memorizzata, c.testo, nuova), c.esito) << c.testo;
        EXPECT_EQ(testoCasellaData(nuova), c.nuova) << c.testo;
    }
}

// Which refused texts are written as a date should be, and only name a day
// the calendar lacks: those are told that the day does not exist, the
// others how to write a date.
TEST(CasellaData, ADayTheCalendarLacksIsToldApartFromAWrongForm) {
    // Day and month may have one digit or two, so "31/4/2024" counts as well written and April
    // lacks that day. "1/1/1899" is false because that day did exist: it is refused for another
    // reason. A trailing space, a doubled slash or a year of two or five digits makes the form
    // wrong, even where the day is impossible too.
    const struct {
        const char* testo;
        bool inesistente;
    } casi[] = {
        {"31/02/2024", true}, {"29/02/2023", true}, {"31/4/2024", true},   {"00/01/2024", true},
        {"12/13/2024", true}, {"32/01/2021", true}, {"29/02/2024", false}, {"1/2/2020", false},
        {"1/1/99", false},    {"1/1/1899", false},  {"2020-02-01", false}, {"1/2", false},
        {"", false},          {"a/1/2024", false},  {"1/1/20245", false},  {"123/1/2024", false},
        {"1//2024", false},   {"31/02/2024 ", false},
    };
    for (const auto& c : casi) EXPECT_EQ(giornoInesistente(c.testo), c.inesistente) << c.testo;
}

// A box of the table: the box, where the focus goes when the user leaves
// it, the date its record holds now, the window's Save, and the date the
// files hold after it.
struct CasellaDaProvare {
    // Left null by the default constructor, which is how a failed lookup is returned; the tests
    // assert on it before they use the box.
    ui::CasellaTesto* casella = nullptr;
    // Any other widget of the same window will do. It is given the focus because a date typed in
    // the box is judged when the user leaves it.
    ui::Widget* altrove = nullptr;
    // Reads the record in memory at the moment of the call, so it can be asked again after each
    // refusal. Compare nelFile, which goes back to the archive.
    std::function<std::time_t()> registrata;
    std::function<void()> salva;
    // Means something for the test only after salva has run; -1 is a field with no date.
    std::function<std::time_t()> nelFile;
};

// The fixture starts the whole program with its window and offers two layers: small helpers that
// act as the user (comando, scegli) or look at the result (mostrati, nelArchivio), and caselle(),
// which uses them to build the table the tests walk through.
class CaselleDataTest : public prova::ConFinestraTotale {
protected:
    // The order matters. A fatal failure in the base SetUp only returns from that function, so it
    // has to be looked for here before the window is opened. The pointer to the registers page is
    // taken after apri(), and whatever messages and dialogues the start produced are dropped, so
    // that the tests count only boxes they caused.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        registri = finestra->registrazioneSistemaGUI;
        ui::elaboraEventi();
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }
    // Events are run after the click so that work the window puts off to the event loop is done
    // before the caller looks at the result.
    void comando(ui::BarraStrumenti* barra, int id) {
        sim::simulaComando(barra, id);
        ui::elaboraEventi();
    }
    // The index is a place in lista->elementi, which gives the tree element to select. The at()
    // call makes a wrong index throw: on an empty list scegliUltimo passes -1, which becomes a
    // huge unsigned number and is out of range.
    void scegli(ListaRecordGUI* lista, int indice) {
        sim::simulaSelezione(lista->albero, lista->elementi.at(static_cast<std::size_t>(indice)));
        ui::elaboraEventi();
    }
    // The boxes shown since the last look: title, text and icon.
    struct Mostrato {
        std::string titolo;
        std::string testo;
        ui::Icona icona;
    };
    // What a box refusing `testo` ("31/02/2024" or "1/1/99") says, where
    // the box's own message is `altrimenti`: 31 February is written as a
    // date should be, and named as a day the calendar lacks.
    std::string detto(const std::string& testo, const std::string& altrimenti) const {
        return testo == "31/02/2024" ? traduci("GIORNO_INESISTENTE") + "\n31/02/2024" : altrimenti;
    }
    // Returns only the message boxes with a lone Ok button, in the order shown, but clears every
    // recorded dialogue, questions included. That is why the tests also call it with the result
    // ignored, to start the next step from nothing.
    std::vector<Mostrato> mostrati() {
        std::vector<Mostrato> m;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio && d.pulsanti == ui::Pulsanti::Ok)
                m.push_back({d.titolo, d.testo, d.icona});
        dialoghi->domande.clear();
        return m;
    }
    // The text of a child of the element of that Id in an archive file.
    std::string nelArchivio(const std::string& file, const char* radice, const char* elemento,
                            const std::string& id, const char* campo) const {
        // The file is opened anew at each call, so the answer is what was written to disk and not
        // what the program holds in memory. If no element has that Id the result is an empty text,
        // which dataDa turns into -1.
        const XMLNode r = XMLNode::openFileHelper(core->gestoreXML->getCartellaArchivio() + "/" + file, radice);
        std::string testo;
        for (const XMLNode& e : r.getChildNodes(elemento)) {
            std::string proprio;
            if (e.getChildText("Id", proprio) && proprio == id) e.getChildText(campo, testo);
        }
        return testo;
    }
    // The last record of a list window, as the user picks it.
    void scegliUltimo(ListaRecordGUI* lista) { scegli(lista, static_cast<int>(lista->elementi.size()) - 1); }
    // A record of a yearly register by its Id: its row follows those of
    // the years before.
    template <class Registro>
    void scegliAnnuale(ListaRecordGUI* lista, const Registro& registro, const std::string& id,
                       int (Registro::*conta)(int) const) {
        // The first four characters of the Id are its year. trovaId gives the place within that
        // year, while the list numbers its rows across the years, so the counts of the earlier
        // years are added. With 3 and 2 records in the two years before, the record at place 1 of
        // the third year is row 1 + 3 + 2 = 6. The counting method is passed in because each
        // register names its own.
        const int anno = registro.trovaAnno(id.substr(0, 4));
        int riga = registro.trovaId(id, anno);
        for (int a = 0; a < anno; ++a) riga += (registro.*conta)(a);
        scegli(lista, riga);
    }

    // Every date box a record's field stands behind, by window and field.
    struct CasoData {
        // The name is also a key. The part before the comma stands for the window, which the last
        // test uses to take one box per window, and the entry row test finds cases by their full
        // name, so the wording can't be changed here alone.
        const char* nome;
        // Makes and saves a new record at each call, then opens it; two calls of one case give two
        // records.
        std::function<CasellaDaProvare(std::time_t)> apri;
    };
    // Building the table opens nothing: the work is done when a row's apri is called. The rows
    // hold copies of the lambdas below, and these hold the fixture's this pointer, so the table
    // must not outlive the test it was built in.
    std::vector<CasoData> caselle() {
        // An archive field with no text is a record without that date, so it is mapped to -1 here
        // instead of being handed to the parser.
        auto dataDa = [](const std::string& testo) { return testo.empty() ? std::time_t(-1) : stringaInData(testo); };

        // Each opens a saved record whose field holds `d` (-1: none) in its
        // window, as the user finds it.
        auto fornitore = [this, dataDa](bool fine, std::time_t d) {
            // The page is brought to the front first, since the selection and the Save that follow
            // act on its list and toolbar.
            finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
            registri->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
            auto f = core->listaFornitori->nuovoFornitore();
            f->setNome("Acciai Srl");
            (fine ? f->dataChiusuraRapporto : f->dataAperturaRapporto) = d;
            // EXPECT is used in these lambdas because ASSERT returns without a value and can't be
            // used in a function that returns one. The record has to be saved before the list is
            // refreshed and its last row picked.
            EXPECT_TRUE(f->salva());
            const std::string id = f->getId();
            ListaFornitoriGUI* lista = registri->listaFornitoriGUI;
            lista->aggiorna();
            scegliUltimo(lista);
            FornitoreGUI* scheda = lista->editorFornitore;
            const char* campo = fine ? "dataChiusuraRapporto" : "dataAperturaRapporto";
            return CasellaDaProvare{
                fine ? scheda->casellaDataFine : scheda->casellaDataInizio, scheda->grigliaSpecifiche,
                [scheda, fine] {
                    // The record is asked of the window at each call, so the test reads whichever
                    // record the window holds then and not the object created above.
                    return fine ? scheda->getFornitore()->dataChiusuraRapporto
                                : scheda->getFornitore()->dataAperturaRapporto;
                },
                [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                [this, id, campo, dataDa] {
                    // Looks for the supplier by Id in the file of live suppliers, so other
                    // suppliers in it don't matter.
                    return dataDa(nelArchivio(ListaFornitori::fileVivi, "ListaFornitori", "fornitore", id, campo));
                }};
        };
        // Same steps as for a supplier, for the purchase or the elimination date. The focus goes
        // to the location box, which holds no date and so raises no refusal of its own.
        auto strumento = [this](bool eliminazione, std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
            registri->selezionaScheda(RegistrazioneSistemaGUI::STRUMENTI);
            auto s = core->listaStrumenti->nuovoStrumento();
            s->setNome("Calibro");
            (eliminazione ? s->dataEliminazione : s->dataAcquisto) = d;
            EXPECT_TRUE(s->salva());
            ListaStrumentiGUI* lista = registri->listaStrumentiGUI;
            lista->aggiorna();
            scegliUltimo(lista);
            StrumentoGUI* editor = lista->editorStrumento;
            return CasellaDaProvare{
                eliminazione ? editor->casellaEliminazione : editor->casellaAcquisto, editor->casellaUbicazione,
                [editor, eliminazione] {
                    return eliminazione ? editor->getStrumento()->dataEliminazione : editor->getStrumento()->dataAcquisto;
                },
                [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                [this, eliminazione] {
                    // Loads the last instrument of the register, which is this one as long as no
                    // other is created between opening the case and reading it back.
                    const auto letto = core->listaStrumenti->caricaStrumento(core->listaStrumenti->getNumeroStrumenti() - 1);
                    return eliminazione ? letto->dataEliminazione : letto->dataAcquisto;
                }};
        };
        enum CampoNC { APERTURA, RISOLUZIONE, QUANDO };
        // Opens a non-conformity with the date in the chosen field. When the opening date is not
        // the one under test it is set to 10 January 2024, so that only the tested field varies
        // between the two runs of a case.
        auto nc = [this](CampoNC campo, std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
            registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
            std::unique_ptr<NC> n = core->listaNC->nuovaNC();
            n->setNumero("NC1");
            n->setTipo(2);
            n->setDataApertura(campo == APERTURA ? d : stringaInData("10/01/2024"));
            if (campo == RISOLUZIONE) n->setDataRisoluzione(d);
            // The planned date is not a plain field: it is worked out by dataPianificata from the
            // replanning history. So a date is given by adding an entry to the history, and having
            // none means adding no entry, not adding one with -1.
            if (campo == QUANDO && d != -1) n->storico->aggiungi(stringaInData("10/01/2024"), d);
            EXPECT_TRUE(n->salva());
            const std::string id = n->getId();
            ListaNCGUI* lista = registri->listaNCGUI;
            lista->aggiorna();
            scegliAnnuale(lista, *core->listaNC, id, &ListaNC::contaNC);
            NCGUI* editor = lista->ncGUI;
            // One reader serves both the record in the window and the one loaded from the archive,
            // so the two checks can't drift to different fields.
            auto leggi = [campo](const NC& x) {
                return campo == APERTURA      ? x.getDataApertura()
                       : campo == RISOLUZIONE ? x.getDataRisoluzione()
                                              : dataPianificata(*x.storico);
            };
            return CasellaDaProvare{
                campo == APERTURA ? editor->txtDataApertura : campo == RISOLUZIONE ? editor->txtDataRisoluzione
                                                                                    : editor->txtQuando,
                editor->grigliaAzioni, [editor, leggi] { return leggi(*editor->getNC()); },
                [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                [this, id, leggi] {
                    // Year and place are looked up again from the Id at each reading, as the
                    // position of a record is only known to the register.
                    const int anno = core->listaNC->trovaAnno(id.substr(0, 4));
                    return leggi(*core->listaNC->caricaNC(anno, core->listaNC->trovaId(id, anno)));
                }};
        };
        enum CampoAzione { APERTA, CHIUSA, QUANDO_RISOLUZIONE, QUANDO_EFFICACIA };
        // Works as the non-conformity does, but with two histories: one for planning the
        // resolution and one for the effectiveness check, each fed only when its own box is tested
        // with a date.
        auto azione = [this](CampoAzione campo, std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
            registri->selezionaScheda(RegistrazioneSistemaGUI::AZIONI);
            std::unique_ptr<Azione> a = core->listaAzioni->nuovaAzione();
            a->setNumero("AZ1");
            a->setDataApertura(campo == APERTA ? d : stringaInData("10/01/2024"));
            if (campo == CHIUSA) a->setDataChiusura(d);
            if (campo == QUANDO_RISOLUZIONE && d != -1) a->risoluzione_quando->aggiungi(stringaInData("10/01/2024"), d);
            if (campo == QUANDO_EFFICACIA && d != -1) a->efficacia_quando->aggiungi(stringaInData("10/01/2024"), d);
            EXPECT_TRUE(a->salva());
            const std::string id = a->getId();
            ListaAzioniGUI* lista = registri->listaAzioniGUI;
            lista->aggiorna();
            scegliAnnuale(lista, *core->listaAzioni, id, &ListaAzioni::contaAzioni);
            AzioneGUI* editor = lista->azioneGUI;
            auto leggi = [campo](const Azione& x) {
                switch (campo) {
                case APERTA: return x.getDataApertura();
                case CHIUSA: return x.getDataChiusura();
                case QUANDO_RISOLUZIONE: return dataPianificata(*x.risoluzione_quando);
                case QUANDO_EFFICACIA: return dataPianificata(*x.efficacia_quando);
                }
                // Reached only if campo held none of the four values; it gives the function a
                // result on every path.
                return std::time_t(-1);
            };
            // Indexed by campo, so the boxes must stay in the order of CampoAzione.
            ui::CasellaTesto* caselle[] = {editor->txtDataApertura, editor->txtDataChiusura, editor->txtQuandoRisoluzione,
                                           editor->txtQuandoEfficacia};
            return CasellaDaProvare{
                caselle[campo], editor->grigliaDipendenti, [editor, leggi] { return leggi(*editor->getAzione()); },
                [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                [this, id, leggi] {
                    const int anno = core->listaAzioni->trovaAnno(id.substr(0, 4));
                    return leggi(*core->listaAzioni->caricaAzione(anno, core->listaAzioni->trovaId(id, anno)));
                }};
        };
        // Training events are listed in a tree reached through getAlbero, so the new one is found
        // by its number there and not through scegliUltimo.
        auto evento = [this](std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
            registri->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
            auto e = core->listaEventiFormativi->nuovoEvento();
            e->setNome("Corso");
            e->setDataRilascio(d);
            EXPECT_TRUE(e->salva());
            const std::string id = e->getId();
            ListaEventiFormativiGUI* lista = registri->listaEventiFormativiGUI;
            lista->aggiorna();
            // The tree gives each event its running number: this one is the last.
            ListaEventiFormativi& registro = *core->listaEventiFormativi;
            // Starting from -1 turns the total into the number of the last event counted from 0:
            // years with 2 and 3 events give -1 + 2 + 3 = 4.
            int ultimo = -1;
            for (int a = 0; a < registro.getNumeroAnni(); ++a) ultimo += registro.getNumeroEventi(a);
            ui::Albero* albero = lista->getAlbero();
            // Tree nodes are counted from 1, unlike the events, so the loop runs up to and
            // including numeroNodi.
            for (int n = 1; n <= albero->numeroNodi(); ++n)
                if (albero->valore(n) == ultimo) sim::simulaSelezione(albero, n);
            ui::elaboraEventi();
            EventoFormativoGUI* editor = lista->getEditor();
            return CasellaDaProvare{
                editor->casellaDataRilascio, editor->griglia, [editor] { return editor->getEvento()->getDataRilascio(); },
                [this, lista] { comando(lista->getBarra(), ListaEventiFormativiGUI::SALVA_EVENTO); },
                [this, id] {
                    // Searches all years for the Id, since this register is read by year and
                    // place.
                    ListaEventiFormativi& registro = *core->listaEventiFormativi;
                    for (int a = 0; a < registro.getNumeroAnni(); ++a)
                        for (int e = 0; e < registro.getNumeroEventi(a); ++e)
                            if (registro.getIdEvento(a, e) == id) return registro.caricaEvento(a, e)->getDataRilascio();
                    // Means that the event is not in the register. It differs from -1 so that a
                    // lost event is not taken for one without a date.
                    return std::time_t(-2);
                }};
        };
        enum CampoCommessa { INIZIO, FINE_PREVISTA, FINE_EFFETTIVA };
        // A job has no list to pick from here: it is built, saved and handed straight to the job
        // window.
        auto commessa = [this](CampoCommessa campo, std::time_t d) {
            CommessaGUI* cg = finestra->commessaGUI;
            auto c = std::make_unique<Commessa>(core->listaCommessa);
            c->setNome("Tettoia");
            c->setDataInizio(campo == INIZIO ? d : stringaInData("10/03/2014"));
            if (campo == FINE_PREVISTA) c->setDataFinePrevista(d);
            if (campo == FINE_EFFETTIVA) c->setDataFineEffettiva(d);
            c->setStato(1);
            EXPECT_TRUE(c->salva());
            // The Id is copied before the job is moved into the window, because c is empty
            // afterwards.
            const std::string id = c->getId();
            EXPECT_TRUE(cg->setCommessa(std::move(c)));
            CopertinaCommessaGUI* cop = cg->copertina;
            auto leggi = [campo](const Commessa& x) {
                return campo == INIZIO          ? x.getDataInizio()
                       : campo == FINE_PREVISTA ? x.getDataFinePrevista()
                                                : x.getDataFineEffettiva();
            };
            // Indexed by campo, so the order must match CampoCommessa.
            ui::CasellaTesto* caselle[] = {cop->testoDataInizio, cop->testoDataFinePrevista, cop->testoDataFineEffettiva};
            return CasellaDaProvare{
                caselle[campo], cop->testoNome, [cg, leggi] { return leggi(*cg->getCommessa()); },
                [this, cg] { comando(cg->barraStrumenti, 1); },
                [this, id, leggi] {
                    ListaCommessa& l = *core->listaCommessa;
                    const int anno = l.trovaAnno(id.substr(0, 4));
                    return leggi(*l.caricaCommessa(anno, l.trovaId(id, anno)));
                }};
        };
        // Gives a welding procedure one filled-in pass. Each call returns a new object: the WPQR
        // keeps that shared pointer, while the WPS stores a copy of its own.
        auto passata = [] {
            auto p = std::make_shared<Passata>();
            p->nome = "1";
            p->tecnologia287 = "135";
            p->amperRange = "150-200";
            p->voltRange = "25";
            p->speedRange = "300";
            p->aggiornaAppTermico();
            return p;
        };
        auto wps = [this, dataDa, passata](bool revisione, std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
            // The register hands out a plain pointer and the reader below uses it long after this
            // lambda returns, so the case relies on the register keeping the record alive and in
            // place.
            WPS* w = core->listaWPS->nuovaWPS();
            w->setNome("WPS 1");
            w->passate.push_back(std::make_unique<Passata>(*passata()));
            (w->*(revisione ? &WPS::setDataRevisione : &WPS::setDataRilascio))(d);
            // The whole register is written at once, not the single record as in the windows
            // above.
            EXPECT_TRUE(core->listaWPS->salvaXML());
            const std::string id = w->getId();
            ListaWPSGUI* lista = finestra->wpsWpqrGUI->listaWPSGUI;
            lista->aggiorna();
            scegliUltimo(lista);
            WPSGUI* editor = lista->editorWps;
            return CasellaDaProvare{
                editor->widget<ui::CasellaTesto>(editor->generale, revisione ? G_DATA_REVISIONE : G_DATA_RILASCIO),
                lista->albero,
                [w, revisione] { return revisione ? w->getDataRevisione() : w->getDataRilascio(); },
                [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                [this, id, revisione, dataDa] {
                    return dataDa(nelArchivio("WPS.xml", "WPS", "wps", id, revisione ? "dataRevisione" : "dataRilascio"));
                }};
        };
        auto wpqr = [this, dataDa, passata](std::time_t d) {
            finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
            // The WPQR list is on the second page of this window, index 1, and must be picked
            // before its rows can be used.
            sim::simulaScelta(finestra->wpsWpqrGUI->schede, 1);
            WPQR* q = core->listaWpqr->nuovaWpqr();
            q->setNome("WPQR 1");
            q->passate.push_back(passata());
            q->setDataRilascio(d);
            EXPECT_TRUE(core->listaWpqr->salvaXML());
            const std::string id = q->getId();
            ListaWpqrGUI* lista = finestra->wpsWpqrGUI->listaWpqrGUI;
            lista->aggiorna();
            scegliUltimo(lista);
            WPQRGUI* editor = lista->editorWpqr;
            return CasellaDaProvare{editor->widget<ui::CasellaTesto>(editor->generale, QG_DATA_RILASCIO), lista->albero,
                                    [q] { return q->getDataRilascio(); },
                                    [this, lista] { comando(lista->toolbar, ListaRecordGUI::SALVA); },
                                    [this, id, dataDa] {
                                        return dataDa(nelArchivio("WPQR.xml", "WPQR", "WPQR", id, "dataRilascio"));
                                    }};
        };

        // Eighteen boxes over eight windows. A new date box needs a row here, and a new window
        // also changes the count the last test asserts.
        return {
            {"supplier, Inizio rapporto", [fornitore](std::time_t d) { return fornitore(false, d); }},
            {"supplier, Fine rapporto", [fornitore](std::time_t d) { return fornitore(true, d); }},
            {"instrument, purchase", [strumento](std::time_t d) { return strumento(false, d); }},
            {"instrument, elimination", [strumento](std::time_t d) { return strumento(true, d); }},
            {"NC, opened", [nc](std::time_t d) { return nc(APERTURA, d); }},
            {"NC, resolved", [nc](std::time_t d) { return nc(RISOLUZIONE, d); }},
            {"NC, planned", [nc](std::time_t d) { return nc(QUANDO, d); }},
            {"action, opened", [azione](std::time_t d) { return azione(APERTA, d); }},
            {"action, closed", [azione](std::time_t d) { return azione(CHIUSA, d); }},
            {"action, resolution planned", [azione](std::time_t d) { return azione(QUANDO_RISOLUZIONE, d); }},
            {"action, effectiveness planned", [azione](std::time_t d) { return azione(QUANDO_EFFICACIA, d); }},
            {"training event, issued", [evento](std::time_t d) { return evento(d); }},
            {"job, start", [commessa](std::time_t d) { return commessa(INIZIO, d); }},
            {"job, planned end", [commessa](std::time_t d) { return commessa(FINE_PREVISTA, d); }},
            {"job, actual end", [commessa](std::time_t d) { return commessa(FINE_EFFETTIVA, d); }},
            {"WPS, issued", [wps](std::time_t d) { return wps(false, d); }},
            {"WPS, revised", [wps](std::time_t d) { return wps(true, d); }},
            {"WPQR, issued", [wpqr](std::time_t d) { return wpqr(d); }},
        };
    }

    // Points into the main window, which owns it; null until SetUp has opened the program.
    RegistrazioneSistemaGUI* registri = nullptr;
};

// Runs each box of the table with two records, one holding a date and one holding none, and types
// two refused texts into each: one of good form that names no day, one of wrong form. The refusal
// is checked in the box, in the message and in the record, and then the Save is checked in the
// file.
TEST_F(CaselleDataTest, ARefusedDateGivesWayToTheDateTheRecordHoldsAndTheSaveWritesWhatTheBoxShows) {
    const std::time_t data = stringaInData("01/02/2015");
    const std::string errore = traduci("DATA_NON_ACCETTABILE");
    for (const CasoData& caso : caselle()) {
        // With no date stored the box must go back to empty, which shows that it returns to the
        // record's value and not to some default date.
        for (const std::time_t tenuta : {data, std::time_t(-1)}) {
            const std::string mostrata = testoCasellaData(tenuta);
            SCOPED_TRACE(std::string(caso.nome) + ", the record holding '" + mostrata + "'");
            const CasellaDaProvare c = caso.apri(tenuta);
            ASSERT_NE(c.casella, nullptr);
            core->gestoreMessaggi->svuota();
            mostrati();
            // The starting point has to hold, or finding the same text after the refusal would
            // prove nothing.
            ASSERT_EQ(c.casella->testo(), mostrata);

            for (const char* rifiutata : {"31/02/2024", "1/1/99"}) {
                sim::simulaTesto(c.casella, rifiutata);
                // Typing alone refuses nothing; leaving the box does, and the events are run so
                // that the message and the restored text are there to be read.
                sim::simulaFuoco(c.altrove);
                ui::elaboraEventi();
                const std::vector<Mostrato> visti = mostrati();
                // Fatal, because the lines below read the first element. Exactly one box also
                // means that putting the old date back doesn't set off a second refusal.
                ASSERT_EQ(visti.size(), 1u) << rifiutata;
                EXPECT_EQ(visti[0].titolo, "Errore");
                EXPECT_EQ(visti[0].testo, detto(rifiutata, errore));
                EXPECT_EQ(visti[0].icona, ui::Icona::Errore);
                EXPECT_EQ(c.casella->testo(), mostrata) << rifiutata;
                EXPECT_EQ(testoCasellaData(c.registrata()), mostrata) << rifiutata;
            }

            // The Save the user presses next writes what the box shows.
            c.salva();
            // The Save may show other boxes, but an error would mean that the refused text was
            // still in play.
            for (const Mostrato& m : mostrati()) EXPECT_NE(m.icona, ui::Icona::Errore) << m.testo;
            // For the dated run this expects "01/02/2015" read back from the archive, for the
            // other an empty text.
            EXPECT_EQ(testoCasellaData(c.nelFile()), mostrata);

            // Every record of the case goes, so that the next one is alone.
            finestra->commessaGUI->setCommessa(nullptr);
            // Drops whatever was shown while the job was put away, so it isn't counted for the
            // next case.
            mostrati();
        }
    }
}

// The boxes of an entry row stand for no record yet (a calibration or a
// maintenance to register, the expiry a participant is given, the day a form
// is made for): the row's button refuses a date that is none by the same
// rule, with the row's message; the box is emptied and nothing is entered.
TEST_F(CaselleDataTest, ARefusedDateInAnEntryRowEntersNothingAndEmptiesTheBox) {
    // The participant row needs an employee to offer, and he has to be in the register before the
    // training event window is opened.
    Dipendente* rossi = core->listaDipendenti->nuovoDipendente();
    rossi->setCognome("Rossi");
    rossi->setNome("Mario");
    ASSERT_TRUE(core->listaDipendenti->salva());
    const std::vector<CasoData> tabella = caselle();
    // Opens a case of the table by its exact name. An unknown name records a failure and returns
    // an empty value with a null box, as a fatal assertion is not possible in a lambda that
    // returns something.
    auto apri = [&](const std::string& nome) {
        for (const CasoData& caso : tabella)
            if (caso.nome == nome) return caso.apri(stringaInData("01/02/2015"));
        ADD_FAILURE() << nome;
        return CasellaDaProvare{};
    };
    struct Riga {
        ui::CasellaTesto* casella;
        ui::Pulsante* pulsante;
        const char* chiave;                 // the row's message
        std::function<int()> righeInserite;  // what the row's button enters, as the window lists it
        std::function<void()> prepara;       // the row's other entries, before each try
    };
    // The purchase case is used only to get a saved instrument on screen, so what it returns is
    // ignored. Calibrations and maintenance then differ by panel, page and message key.
    auto strumento = [&](bool taratura) {
        apri("instrument, purchase");
        StrumentoGUI* editor = registri->listaStrumentiGUI->editorStrumento;
        // A reference, not a copy: the row counter returned below captures it and reads the
        // editor's own panel after this lambda has ended.
        StrumentoGUI::Pannello& p = taratura ? editor->tarature : editor->manutenzioni;
        // Its page, as the user picks it.
        sim::simulaScelta(editor->schede, taratura ? StrumentoGUI::TARATURE : StrumentoGUI::MANUTENZIONI);
        return Riga{p.casellaData, p.pulsanteRegistra,
                    taratura ? "POCHI_DATI_REGISTRAZIONE_TARATURA" : "POCHI_DATI_REGISTRAZIONE_MANUT",
                    [&p] { return p.griglia->numeroRighe(); }, [] {}};
    };
    auto partecipante = [&] {
        apri("training event, issued");
        EventoFormativoGUI* editor = registri->listaEventiFormativiGUI->getEditor();
        // A qualification every employee may be given, so that Rossi is offered.
        sim::simulaScelta(editor->elencoTipoQualifica, Qualifica::AUDITOR - 1);
        ui::elaboraEventi();
        // Choosing the qualification fills the participants' list; were it empty, the click would
        // be refused for lack of a participant and the date never put to the test.
        EXPECT_GT(editor->elencoPartecipante->numeroVoci(), 0);
        // The participant is picked again before each try, so that the date is the one thing wrong
        // with the row.
        return Riga{editor->casellaScadenza, editor->pulsanteAggiungi, "DATA_SCAD_NON_ACCETTABILE",
                    [editor] { return editor->griglia->numeroRighe(); },
                    [editor] { sim::simulaScelta(editor->elencoPartecipante, 0); }};
    };
    auto modulo = [&] {
        finestra->selezionaScheda(FinestraTotale::MODULI);
        ModuliGUI* pagina = finestra->moduliGUI;
        // The three arrays run in parallel: index 0 is the date box, the button and the list of
        // the same form.
        return Riga{pagina->caselleData[0], pagina->pulsantiCrea[0], "DATA_NON_ACCETT_modulo_oggi",
                    [pagina] { return pagina->elenchi[0]->numeroRighe(); }, [] {}};
    };
    const struct {
        const char* nome;
        std::function<Riga()> apri;
    } casi[] = {
        {"instrument, calibration entered", [&] { return strumento(true); }},
        {"instrument, maintenance entered", [&] { return strumento(false); }},
        {"training event, a participant's expiry", partecipante},
        {"forms, the day of a new form", modulo},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const Riga r = caso.apri();
        ASSERT_NE(r.casella, nullptr);
        ui::elaboraEventi();
        core->gestoreMessaggi->svuota();
        mostrati();
        // The rows are compared with this count and not with zero, as the list may already hold
        // some.
        const int prima = r.righeInserite();
        for (const char* rifiutata : {"31/02/2024", "1/1/99"}) {
            r.prepara();
            sim::simulaTesto(r.casella, rifiutata);
            // Here the button judges the date, not the loss of focus as in the boxes that stand
            // for a record's field.
            sim::simulaClic(r.pulsante);
            ui::elaboraEventi();
            const std::vector<Mostrato> visti = mostrati();
            ASSERT_EQ(visti.size(), 1u) << rifiutata;
            EXPECT_EQ(visti[0].titolo, "Errore");
            EXPECT_EQ(visti[0].testo, detto(rifiutata, traduci(r.chiave)));
            EXPECT_EQ(visti[0].icona, ui::Icona::Errore);
            // There is no stored date to go back to, so the box ends up empty, unlike in the test
            // above.
            EXPECT_EQ(r.casella->testo(), "") << rifiutata;
            EXPECT_EQ(r.righeInserite(), prima) << rifiutata;
        }
    }
}

// A save refused by the restart notice changes no unsaved flag: with a
// record of each window open as it was saved, the data folder moved, every
// window's Save shows the notice alone and writes nothing, and closing the
// program asks about none of them.
TEST_F(CaselleDataTest, ASaveRefusedByTheRestartNoticeLeavesEveryWindowAsSavedAsItWas) {
    const std::time_t data = stringaInData("01/02/2015");
    // One record per window: the first of its boxes in the table.
    std::vector<std::pair<std::string, CasellaDaProvare>> aperti;
    std::set<std::string> finestre;
    for (const CasoData& caso : caselle()) {
        const std::string nome = caso.nome;
        // insert() reports true only the first time a window's name is seen, so "supplier, Inizio
        // rapporto" is opened and "supplier, Fine rapporto" is passed over. The records stay open
        // together, each in its own window.
        if (finestre.insert(nome.substr(0, nome.find(','))).second) aperti.emplace_back(nome, caso.apri(data));
    }
    // Supplier, instrument, NC, action, training event, job, WPS and WPQR.
    ASSERT_EQ(aperti.size(), 8u);
    core->gestoreMessaggi->svuota();
    mostrati();
    // Nothing is unsaved before the move, so a question that turns up later can only come from
    // what follows.
    ASSERT_TRUE(testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua).empty());

    // Moving the data folder through the settings window is what blocks the saves until a restart;
    // the next assertions make sure that it did, or the Saves below would really write.
    const Spostata spostata = spostaInAltrove(&FinestraImpostazioni::btnCartellaDati, core->gestoreCartellaDati);
    ASSERT_TRUE(spostata.riuscita);
    ASSERT_TRUE(core->salvataggiBloccati());
    mostrati();
    // Taken after the move and before the first Save, so that the files the move itself brought
    // are not counted as differences.
    const auto nuovaPrima = prova::istantaneaCartella(spostata.nuova, false);

    for (const auto& [nome, c] : aperti) {
        SCOPED_TRACE(nome);
        c.salva();
        const std::vector<Mostrato> visti = mostrati();
        // A second box would mean that the window went on with its own save after the notice.
        ASSERT_EQ(visti.size(), 1u) << "the restart notice alone";
        EXPECT_EQ(visti[0].titolo, traduci("Attenzione"));
        EXPECT_NE(visti[0].testo.find("riavviare il programma"), std::string::npos) << visti[0].testo;
        EXPECT_EQ(visti[0].icona, ui::Icona::Avviso);
        // Asked after each Save and not just at the end, so that a flag raised by one window is
        // reported under that window's name.
        EXPECT_EQ(testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua), "");
    }
    // Both folders are compared, the new one here and the old one below, since a blocked Save
    // could write to either.
    EXPECT_EQ(prova::differenze(nuovaPrima, prova::istantaneaCartella(spostata.nuova, false)),
              std::vector<std::string>{});
    EXPECT_EQ(prova::differenze(spostata.vecchiaDopo, prova::istantaneaCartella(spostata.vecchia, true)),
              std::vector<std::string>{});

    // Nothing asks at closing: the program closes at once.
    dialoghi->domande.clear();
    // True means that the program may close. The empty list checked next shows that it got there
    // without asking, and not because a question was answered for it.
    EXPECT_TRUE(finestra->controllaChiusura());
    EXPECT_TRUE(dialoghi->domande.empty());
}

}  // namespace
