// The documents as an auditor reads them on paper, printed from realistic
// data: a job name of about a hundred characters, a 2:1 company logo, a
// signature image, a mark painted and zinc-coated, a note citing "§ 7.3",
// fourteen marks, five non-conformities with their actions, a WPS and a
// WPQR with long names and long technique values side by side, a pWPS.
// Each PDF is read back (word boxes, drawn lines, filled rectangles,
// images): no text is crossed by a line or a frame edge, overprinted,
// hidden under an image or past the right rule; each declaration keeps its
// signature on its own page.
//
// Every rule runs over every document it reads (verifica): besides the
// above, no text below 6 points, no form header's line in the column of
// the form code, no page that holds only its header and footer, no page
// that ends with a heading or a table's header row apart from what it
// heads, no column caption broken inside a word, and in a list of items
// (materials, instruments, people) every page goes on with its item named.
// The documents: the fixture's job, its procedures and every general
// report (every kind of document the program prints); every document of a
// job of three marks and of one of sixty, each with non-conformities,
// whole and one section per mark; the same for a job name of 175 and of 700
// characters (each CE label keeps its code whole); a job of 300 marks (two
// declarations of conformity to each of 150 pages); the general reports
// with many items, the welders' report with their joints of the last
// months. The requirements review keeps its signature with the check-list
// it signs, every page a declaration of performance goes on to names it,
// and a note that reads like a box code prints as typed. The first page of
// every document is kept as a picture in <build>/impaginazione/ for a
// person to look at, beside the document.

#include "support/ConNucleoAvviato.h"
#include "support/LetturaPdf.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/RegistrazioneStrumento.h"
#include "instruments/Strumento.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "reports/reportCommessa.h"
#include "reports/reportGenerale.h"
#include "welding/ParametriSaldatura.h"
#include "welding/Qualifica.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

// A document to read back: its file, the right rule no text may pass, and
// how it is written; the band of the page its body fills (between the
// footer's rule and the header's), and which of its text lines are
// headings (none when not set).
struct Documento {
    std::string nome;  // kept under impaginazione/ by this name
    double destra = 0;
    std::function<bool()> genera;
    std::string percorso;
    double corpoBasso = 0, corpoAlto = 1e9;
    std::function<bool(const std::string&)> titolo;
    // A list of items (materials, instruments, people): the lines that begin
    // an item. Every page after the first begins with one of them, or names
    // the item it goes on with ("... (segue)").
    std::function<bool(const std::string&)> inizioVoce;
    // The form header, whose lines stop before the column of the form code.
    bool modulo = false;
};

const double A4 = 595.276, A3 = 1190.552, ALTEZZA = 841.89;

// The joints of the three marks of the small job: the last table its blank
// control plan prints ends near the foot of a page.
const int GIUNTI_PICCOLA[] = {4, 5, 6};

// The settings that print the job's plans one section per mark.
const char* const PER_MARCA[] = {"gestionePianoControlliFabbricazione", "gestionePianoSaldature",
                                 "gestionePrelavorazioneMateriali"};

// A word as the program's texts hold it: without the punctuation around it.
std::string senzaPunteggiatura(std::string parola) {
    const std::string segni = ".,:;()[]\"'";
    while (!parola.empty() && segni.find(parola.back()) != std::string::npos) parola.pop_back();
    std::size_t inizio = 0;
    while (inizio < parola.size() && segni.find(parola[inizio]) != std::string::npos) ++inizio;
    return parola.substr(inizio);
}

// Every word of every Italian text of the installation.
std::set<std::string> paroleDeiTesti() {
    std::set<std::string> parole;
    std::vector<os::VoceCartella> voci;
    const std::string cartella = prova::cartellaEseguibile() + "/lingue/IT";
    os::elencaCartella(cartella, voci);
    static const std::regex voce(R"(<voce codice="[^"]*">([^<]*)</voce>)");
    for (const os::VoceCartella& v : voci) {
        const std::string file = prova::leggiFile(cartella + "/" + v.nome);
        for (std::sregex_iterator it(file.begin(), file.end(), voce), fine; it != fine; ++it) {
            std::string testo = (*it)[1];
            for (const char* entita : {"&apos;", "&quot;", "&amp;", "&lt;", "&gt;"})
                for (std::size_t p = testo.find(entita); p != std::string::npos; p = testo.find(entita))
                    testo.replace(p, std::string(entita).size(), " ");
            std::istringstream flusso(testo);
            for (std::string parola; flusso >> parola;) parole.insert(senzaPunteggiatura(parola));
        }
    }
    return parole;
}

std::string elenco(const std::vector<std::string>& difetti) {
    std::string testo;
    for (std::size_t i = 0; i < difetti.size() && i < 20; ++i) testo += "\n  " + difetti[i];
    if (difetti.size() > 20) testo += "\n  ... " + std::to_string(difetti.size() - 20) + " more";
    return testo;
}

std::string pagina(int numero) { return "page " + std::to_string(numero); }

// Pages whose body holds no word: only the header and the footer. A
// document of one page may have nothing to list.
std::vector<std::string> pagineVuote(const Documento& d, const std::vector<prova::RigaPdf>& righe,
                                     std::size_t pagine) {
    std::vector<std::string> difetti;
    std::set<int> piene;
    for (const prova::RigaPdf& r : righe)
        for (const prova::ParolaPdf& p : r.parole)
            if (p.basso() > d.corpoBasso && p.alto() < d.corpoAlto) piene.insert(r.pagina);
    for (std::size_t i = 1; pagine > 1 && i <= pagine; ++i)
        if (piene.count(static_cast<int>(i)) == 0) difetti.push_back(pagina(static_cast<int>(i)) + " is empty");
    return difetti;
}

// Pages (all but the last) whose body ends with a heading, or with a
// table's header row whose table goes on, its header repeated, on the next.
std::vector<std::string> titoliAPiePagina(const Documento& d, const std::vector<prova::RigaPdf>& righe,
                                          const std::vector<prova::ParolaPdf>& intestazioni, std::size_t pagine) {
    std::map<int, const prova::RigaPdf*> prima, ultima;
    for (const prova::RigaPdf& r : righe) {
        if (r.parole.front().basso() <= d.corpoBasso || r.parole.front().alto() >= d.corpoAlto) continue;
        if (prima.count(r.pagina) == 0) prima[r.pagina] = &r;
        ultima[r.pagina] = &r;
    }
    // A line all of whose words lie on a header row's ground.
    const auto testata = [&intestazioni](const prova::RigaPdf* riga) {
        if (riga == nullptr) return false;
        for (const prova::ParolaPdf& p : riga->parole) {
            const auto stessa = [&p](const prova::ParolaPdf& q) {
                return q.pagina == p.pagina && q.xMin == p.xMin && q.yMin == p.yMin;
            };
            if (std::none_of(intestazioni.begin(), intestazioni.end(), stessa)) return false;
        }
        return true;
    };
    std::vector<std::string> difetti;
    for (const auto& [numero, riga] : ultima) {
        if (static_cast<std::size_t>(numero) >= pagine) continue;
        const auto seguente = prima.find(numero + 1);
        const bool tabellaSegue = testata(riga) && seguente != prima.end() && testata(seguente->second);
        if (tabellaSegue || (d.titolo && d.titolo(riga->testo)))
            difetti.push_back(pagina(numero) + " ends with \"" + riga->testo + "\"");
    }
    return difetti;
}

// Column captions printed with a piece of a word: every word of a header
// row is a word of the program's texts.
std::vector<std::string> didascalieSpezzate(const std::vector<prova::ParolaPdf>& intestazioni,
                                            const std::set<std::string>& parole) {
    std::vector<std::string> difetti;
    for (const prova::ParolaPdf& p : intestazioni) {
        const std::string parola = senzaPunteggiatura(p.testo);
        if (!parola.empty() && parole.count(parola) == 0)
            difetti.push_back(pagina(p.pagina) + " caption word \"" + p.testo + "\"");
    }
    return difetti;
}

// Texts set below 6 points.
std::vector<std::string> testiPiccoli(const prova::DisegnoPdf& disegno) {
    std::vector<std::string> difetti;
    for (const prova::TestoDisegnatoPdf& t : disegno.testi)
        if (t.dimensione < 6 - 0.01 && !t.testo.empty())
            difetti.push_back(pagina(t.pagina) + " \"" + t.testo + "\" at " + std::to_string(t.dimensione) + " pt");
    return difetti;
}

// Words of a form header's lines that run into the column of the form code
// (which starts 150 points left of the right rule).
std::vector<std::string> intestazioneNelCodice(const Documento& d, const std::vector<prova::ParolaPdf>& parole) {
    std::vector<std::string> difetti;
    const double colonna = d.destra - 150;
    for (const prova::ParolaPdf& p : parole)
        if (p.basso() > ALTEZZA - 95 && p.alto() < ALTEZZA - 25 && p.xMin < colonna && p.xMax > colonna - 4.9)
            difetti.push_back(pagina(p.pagina) + " header word \"" + p.testo + "\" reaches the form code");
    return difetti;
}

// Pages after the first of a list of items that begin with the rest of an
// item (a table going on) without naming it.
std::vector<std::string> seguitiSenzaNome(const Documento& d, const std::vector<prova::RigaPdf>& righe,
                                          const std::string& segue) {
    std::vector<std::string> difetti;
    std::set<int> viste;
    for (const prova::RigaPdf& r : righe) {
        if (r.pagina == 1 || viste.count(r.pagina) != 0) continue;
        if (r.parole.front().basso() <= d.corpoBasso || r.parole.front().alto() >= d.corpoAlto) continue;
        viste.insert(r.pagina);
        const bool nomina = r.testo.size() >= segue.size() &&
                            r.testo.compare(r.testo.size() - segue.size(), segue.size(), segue) == 0;
        if (!nomina && !d.inizioVoce(r.testo))
            difetti.push_back(pagina(r.pagina) + " begins with \"" + r.testo + "\"");
    }
    return difetti;
}

class ImpaginazioneDocumenti : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        impostazioni();
        const std::string dati = t->gestoreCartellaDati->percorsoCartella;
        const std::string logo = prova::leggiFile(immagine("logo_300x150.jpg"));
        prova::scriviFile(dati + "/logo.jpg", logo);
        prova::scriviFile(dati + "/firma.jpg", logo);
        procedure();
        personale();
        magazzinoEStrumenti();
        commessa = lavoro();
        nonConformita(*commessa, 5);
        t->gestoreMessaggi->svuota();
    }
    void TearDown() override {
        commessa.reset();
        altre.clear();
        ConNucleoAvviato::TearDown();
    }

    static std::string immagine(const std::string& nome) {
        return prova::cartellaFixture() + "/immagini/" + nome;
    }
    std::string T(const std::string& chiave) const { return t->gestoreLingua->traduci(chiave); }

    void impostazioni() {
        const std::pair<const char*, const char*> valori[] = {
            {"Intestazione2", "Carpenteria Metallica Rossi & Figli S.r.l."},
            {"Certificazione", "1234-CPR-0567"},
            {"EnteNotificato", "1234"},
            {"NomeEnteNotificato", "Istituto di Certificazione Industriale"},
            {"IndirizzoAzienda", "Via dell'Industria 12, 25100 Brescia (BS)"},
            {"AltriDatiAzienda", "P.IVA 01234567890 - Tel. 030 1234567"},
            {"ComuneAzienda", "Brescia"},
            {"nomeLegaleRappresentante", "Mario Rossi"},
            {"usaDataFirmaDC", "1"},
            {"misuraFirma", "40"},
            {"composizioneEtichettaCE", "2"},
        };
        for (const auto& v : valori) t->setImpostazione(v.first, v.second);
    }

    // The technique values of a WPS as a workshop writes them: the longest
    // run past half the page.
    static void valoriLunghi(WPS& w) {
        w.preparazioni = "V 60\xB0, spalla 1,5 mm, luce 2 mm; molatura al rovescio fino a metallo sano";
        w.diametroUgello = "16";
        w.cordone = "a passate multiple, oscillazione massima tre volte il diametro dell'elettrodo";
        w.stickOut = "15-20";
        w.portataGas = "14-18";
        w.modoTrasfer = "spray arc su riempimento e finitura, short arc sulla prima passata";
        w.preriscaldo = "100 minimo per spessori oltre 30 mm, misurato a 75 mm dal cianfrino";
        w.interpass = "250 massimo";
    }

    // A WPQR and the WPS it supports, named as a workshop names them, with
    // its control plans: visual test and penetrant test in class 2, and a
    // third test in class 3. A second WPS plans the visual test alone, and a
    // pWPS comes before them.
    void procedure() {
        wpqr = t->listaWpqr->nuovaWpqr();
        wpqr->setNome("WPQR-2019-135-BW-P-FW-S355J2-t10-40-ML-T");
        wpqr->setDataRilascio(stringaInData("12/01/2020"));
        wpqr->singolaMultipla = "ml";
        wpqr->setDisegno("disegno.jpg");
        prova::scriviFile(wpqr->cartella() + "disegno.jpg", prova::leggiFile(immagine("disegno_400x100.jpg")));

        wps = t->listaWPS->nuovaWPS();
        wps->setNome("WPS-135-BW-FW-S355J2-t10-40-PA-PB-PF-R3");
        wps->setDataRilascio(stringaInData("20/01/2020"));
        wps->setNumRevisione("3");
        wps->setDataRevisione(stringaInData("03/02/2020"));
        wps->setDescrizione("Giunti testa a testa e d'angolo di travi e colonne in S355J2, con "
                            "ripresa al rovescio e controllo visivo al cento per cento");
        wps->wpqr = wpqr;
        for (const char* nome : {"1", "2", "3"}) {
            auto p = std::make_unique<Passata>();
            p->nome = nome;
            p->tecnologia287 = "135";
            p->tipo = nome[0] == '1' ? "R" : "F";
            p->tipoCorrente = "DC+";
            p->amperRange = "150-220";
            p->voltRange = "22-28";
            p->speedRange = "250-350";
            p->aggiornaAppTermico();
            wps->passate.push_back(std::move(p));
        }
        ParametriSaldatura& p = wps->parametri;
        p.tipo = "BW";
        p.posizione = "PA";
        p.spessore1 = {10, 40};
        p.spessore2 = {10, 40};
        p.spessoreGola = {3, 12};
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        if (!catalogo.id.empty()) {
            wps->id_MB_mediatore_1 = {catalogo.id.front()};
            wps->id_MB_mediatore_2 = {catalogo.id.back()};
        }
        valoriLunghi(*wps);
        wps->setDisegno("disegno.jpg");
        prova::scriviFile(wps->cartella() + "disegno.jpg", prova::leggiFile(immagine("disegno_120x120.jpg")));
        piano(*wps, 2, {{0, 100}, {1, 10}});
        piano(*wps, 3, {{0, 100}, {1, 20}, {3, 10}});

        wpsVisivo = t->listaWPS->nuovaWPS();
        wpsVisivo->setNome("WPS-111-FW-S275JR-t4-20-PB");
        wpsVisivo->setDataRilascio(stringaInData("22/01/2020"));
        piano(*wpsVisivo, 2, {{0, 100}});

        pwps = t->listaWPS->nuovaWPS();
        pwps->setNome("pWPS-141-BW-P-S235JR-t3-8-PA-PF");
        pwps->setDataRilascio(stringaInData("25/01/2020"));
        pwps->preliminare = true;
        valoriLunghi(*pwps);
    }
    // The plan of the class: the control types with their percentages, in
    // place of the visual test every new WPS plans.
    static void piano(WPS& w, int classe, const std::vector<std::pair<int, int>>& voci) {
        w.piano(classe)->clear();
        for (const auto& [tipo, percentuale] : voci) {
            auto voce = std::make_unique<Controllo>();
            voce->tipoControllo = tipo;
            voce->percentuale = percentuale;
            w.piano(classe)->push_back(std::move(voce));
        }
    }

    // A welder in the chart's welding function, and the inspectors of the
    // visual, penetrant and ultrasonic tests.
    void personale() {
        saldatore = t->listaDipendenti->nuovoDipendente();
        saldatore->setCognome("Bianchi");
        saldatore->setNome("Luca");
        Qualifica patentino;
        patentino.tipoQualifica = Qualifica::SALDATORE;
        patentino.scadenza = std::time(nullptr) + 200 * 86400;
        patentino.parametri.tecnologia = "135";
        saldatore->qualifiche.push_back(patentino);
        NodoOrganigramma* nodo = t->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setNome("Saldatura");
        nodo->getFunzione()->setCategoria(3);
        nodo->getFunzione()->dipendenti->aggiungi(saldatore);
        const std::pair<const char*, std::vector<int>> ispettori[] = {
            {"Verdi", {0, 1}}, {"Neri", {0, 3}}, {"Gialli", {1}}};
        for (const auto& [cognome, metodi] : ispettori) {
            Dipendente* d = t->listaDipendenti->nuovoDipendente();
            d->setCognome(cognome);
            d->setNome("Anna");
            for (int metodo : metodi) {
                Qualifica q;
                q.tipoQualifica = Qualifica::CONTROLLORE;
                q.tipoControllo = metodo;
                q.scadenza = std::time(nullptr) + 300 * 86400;
                d->qualifiche.push_back(q);
            }
        }
    }

    // What the general reports list beside the staff: a gas, a filler and a
    // base material with their batches, an instrument with a calibration.
    void magazzinoEStrumenti() {
        Gas* gas = t->listaGas->nuovoGas();
        gas->setNome("Ar 82% CO2 18%");
        gas->setTipo("attivo");
        MatApp* filo = t->listaMatApp->nuovoMatApp();
        filo->setNome("Filo SG2 1,2");
        Lotto* lotto = new Lotto();
        lotto->codice = "L1";
        lotto->ddt = "DDT 10";
        lotto->certColata = {"colata 1.pdf"};
        filo->lotti = {lotto};
        MatBase* lamiera = t->listaMatBase->nuovoMatBase();
        lamiera->setNome("Lamiera 10 mm");
        Lotto* colata = new Lotto();
        colata->codice = "C1";
        colata->ddt = "DDT 1";
        lamiera->lotti = {colata};
        std::unique_ptr<Strumento> s = t->listaStrumenti->nuovoStrumento();
        ASSERT_NE(s, nullptr);
        s->setNome("Calibro a corsoio digitale 0-300 mm");
        s->setTaraturaNecessaria(true);
        s->setFrequenzaTaratura(12);
        auto taratura = std::make_unique<RegistrazioneStrumento>();
        taratura->data = std::time(nullptr) - 100 * 86400;
        taratura->esito = true;
        taratura->operatore = saldatore;
        s->aggiungiTaratura(std::move(taratura));
        ASSERT_TRUE(t->listaStrumenti->salvaStrumento(*s));
    }

    // Fourteen marks of positions and welded joints with their controls;
    // the third painted and zinc-coated.
    std::unique_ptr<Commessa> lavoro() {
        auto c = nuovaCommessa("2020_7");
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        for (int m = 1; m <= 14; ++m) {
            Marca* marca = nuovaMarca(*c, m);
            if (m == 3) {
                marca->setGrado(2);
                for (int tipo : {3, 2}) {
                    Trattamento trattamento;
                    trattamento.tipo = tipo;
                    marca->trattamenti.push_back(trattamento);
                }
            }
            std::vector<Posizione*> posizioni;
            for (int p = 1; p <= 3; ++p) {
                Posizione* posizione = new Posizione(marca->posizioni.get());
                posizione->setNome("P" + std::to_string(p));
                if (!catalogo.id.empty())
                    posizione->id_MB_mediatore = catalogo.id[(p - 1) % catalogo.id.size()];
                posizione->setResistenzaImpatto("27J a -20 \xB0" "C");
                marca->posizioni->aggiungi(posizione);
                posizioni.push_back(posizione);
            }
            for (int g = 1; g <= 2; ++g) giunto(*marca, g, posizioni[0], posizioni[g], wps, 2);
        }
        return c;
    }

    std::unique_ptr<Commessa> nuovaCommessa(const std::string& id) {
        auto c = std::make_unique<Commessa>(nullptr);
        c->setId(id);
        c->setNome("Ampliamento capannone industriale con soppalco, scala di emergenza e "
                   "pensilina di carico - lotto 2");
        c->setDataInizio(stringaInData("13/01/2020"));
        c->setDataFinePrevista(stringaInData("30/06/2020"));
        c->setDataFineEffettiva(stringaInData("26/06/2020"));
        c->setClasseEsecuzione(2);
        return c;
    }
    static Marca* nuovaMarca(Commessa& c, int m) {
        Marca* marca = new Marca(c.marche.get());
        marca->setId(std::to_string(m));
        marca->setNome("Trave principale di copertura TR" + std::to_string(m));
        marca->setCondizioniUtilizzo("Uso strutturale in ambiente interno, classe C2");
        marca->setSpecificheComponente("SC-" + std::to_string(m));
        c.marche->aggiungi(marca);
        return marca;
    }
    // A joint welded, with its visual test: a note citing a section of the
    // procedure.
    Giunto* giunto(Marca& marca, int g, Posizione* p1, Posizione* p2, WPS* w, int classe) {
        Giunto* giunto = new Giunto(marca.giunti.get());
        giunto->setNome("G" + std::to_string(g));
        giunto->posizione1 = p1;
        giunto->posizione2 = p2;
        giunto->setWps(w);
        giunto->setClasseEsecuzione(classe);
        giunto->setAddetto(saldatore);
        giunto->setData(stringaInData("10/02/2020"));
        marca.giunti->aggiungi(giunto);
        controllo(*giunto, 0, "Difetto di allineamento entro i limiti, vedi \xA7 7.3 della procedura PQ-05");
        return giunto;
    }
    Controllo* controllo(Giunto& g, int tipo, const std::string& nota) {
        auto k = std::make_unique<Controllo>();
        k->tipoControllo = tipo;
        k->controllore = saldatore;
        k->dataControllo = stringaInData("11/02/2020");
        k->esito = "Positivo";
        k->note = nota;
        g.controlli.push_back(std::move(k));
        return g.controlli.back().get();
    }

    // Non-conformities of the job as a workshop records them, each with a
    // corrective and a preventive action. The fifth is told at length: the
    // report of the fixture's five then ends on its last page's last line,
    // as the auditor's did, where the line step after it once started a
    // page of header and footer alone.
    void nonConformita(const Commessa& c, int quante) {
        for (int n = 1; n <= quante; ++n) {
            std::unique_ptr<NC> nc = t->listaNC->nuovaNC();
            ASSERT_NE(nc, nullptr);
            nc->setTipo(n % 3);
            std::string descrizione = "Cordone d'angolo del giunto G" + std::to_string(n) +
                                      " con sottosquadro oltre il limite della classe C della EN ISO 5817, "
                                      "rilevato al controllo visivo dopo la saldatura";
            if (n == 5)
                descrizione += ". Il difetto interessa il cordone lato anima per circa 1200 mm, con un sottosquadro "
                               "profondo tra 0,6 e 0,9 mm in pi\xF9 punti; il tratto \xE8 stato segnato sul pezzo e "
                               "fotografato, e la trave \xE8 stata posta nell'area dei pezzi non conformi in attesa "
                               "della riparazione e di un nuovo controllo visivo esteso all'intero cordone e ai due "
                               "giunti vicini della stessa trave, prima della verniciatura.";
            nc->setDescrizione(descrizione);
            nc->setAnalisi("Velocit\xE0 di avanzamento troppo alta per lo spessore; parametri della "
                           "passata di finitura fuori dalla WPS");
            nc->setFirma("Anna Verdi");
            nc->setDataApertura(stringaInData("1" + std::to_string(n) + "/02/2020"));
            nc->setIdCommessa(c.getId());
            ASSERT_TRUE(nc->salva());
            for (const bool correttiva : {true, false}) {
                std::unique_ptr<Azione> a = t->listaAzioni->nuovaAzione();
                ASSERT_NE(a, nullptr);
                a->setTipo(correttiva ? 0 : 1);
                a->setDescrizione(correttiva ? "Molatura e ripresa del cordone, nuovo controllo visivo"
                                             : "Addestramento del saldatore sui parametri della WPS");
                a->setFirma("Mario Rossi");
                a->setEsitoEfficacia(correttiva);
                a->setDataApertura(stringaInData("2" + std::to_string(n) + "/02/2020"));
                a->setIdNC(nc->getId());
                ASSERT_TRUE(a->salva());
            }
        }
    }

    // A job of `numero` marks for the page checks. Mark m has three
    // positions and giunti(m) joints, welded by turns to the WPS in class 2,
    // the WPS in class 3 and the WPS of the visual test alone, every fifth
    // mark to that one alone; every other joint of the first WPS has a
    // penetrant test as well.
    Commessa* commessaDi(const std::string& id, int numero, const std::function<int(int)>& giunti) {
        altre.push_back(nuovaCommessa(id));
        Commessa& c = *altre.back();
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        for (int m = 1; m <= numero; ++m) {
            Marca* marca = nuovaMarca(c, m);
            std::vector<Posizione*> posizioni;
            for (int p = 1; p <= 3; ++p) {
                Posizione* posizione = new Posizione(marca->posizioni.get());
                posizione->setNome("P" + std::to_string(p) + "-" + std::to_string(m));
                if (!catalogo.id.empty()) posizione->id_MB_mediatore = catalogo.id[(p + m) % catalogo.id.size()];
                posizione->setResistenzaImpatto("27J a -20 \xB0" "C");
                marca->posizioni->aggiungi(posizione);
                posizioni.push_back(posizione);
            }
            for (int g = 1; g <= giunti(m); ++g) {
                const bool visivo = m % 5 == 0 || g % 3 == 0;
                Giunto* nuovo = giunto(*marca, g, posizioni[0], posizioni[1 + g % 2], visivo ? wpsVisivo : wps,
                                       !visivo && g % 3 == 2 ? 3 : 2);
                if (!visivo && g % 2 == 1) controllo(*nuovo, 1, "Nessuna indicazione");
            }
        }
        return &c;
    }

    // A job of three marks for the page checks: its review answers every
    // item, eight of them with a long note and two with a note that reads
    // like a box code; its second mark declares materials of thirty
    // positions and long conditions of use, more than a page.
    Commessa* commessaPiccola() {
        Commessa* c = commessaDi("2020_8", 3, [](int m) { return GIUNTI_PICCOLA[m - 1]; });
        CommessaRiesame& riesame = *c->riesame;
        int note = 0;
        for (int k = 0; k < riesame.numeroCategorie(); ++k) {
            for (int v = 0; v < riesame.numeroVoci(k); ++v) {
                riesame.setRisposta(k, v, CommessaRiesame::FATTIBILE);
                if (note < 8)
                    riesame.setNota(k, v, "Verificato con il committente nella riunione del 15/01/2020, "
                                          "verbale n. " + std::to_string(++note) +
                                          " allegato al fascicolo della commessa");
            }
        }
        const int ultima = riesame.numeroCategorie() - 1;
        riesame.setNota(ultima, 0, "$c");
        riesame.setNota(ultima, 1, "$cx");
        Marca& lunga = *c->marche->elemento(1);
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        for (int p = 1; p <= 30; ++p) {
            Posizione* posizione = new Posizione(lunga.posizioni.get());
            posizione->setNome("Q" + std::to_string(p));
            if (!catalogo.id.empty()) posizione->id_MB_mediatore = catalogo.id[p % catalogo.id.size()];
            posizione->setResistenzaImpatto("27J a -" + std::to_string(p) + " \xB0" "C");
            lunga.posizioni->aggiungi(posizione);
        }
        lunga.setCondizioniUtilizzo("Uso strutturale in ambiente esterno, classe di corrosivita C4, con "
                                    "manutenzione del rivestimento ogni cinque anni secondo il piano allegato");
        return c;
    }

    // A text of that length made of the words given, repeated and numbered.
    static std::string testoLungo(const std::string& parole, std::size_t lunghezza) {
        std::string testo;
        for (int k = 1; testo.size() < lunghezza; ++k) testo += (testo.empty() ? "" : " ") + parole + " " + std::to_string(k);
        testo.resize(lunghezza);
        while (!testo.empty() && testo.back() == ' ') testo.back() = 'x';
        return testo;
    }

    // A job of five marks whose name has that length, its marks named at a
    // fifth of it.
    Commessa* commessaDalNomeLungo(const std::string& id, std::size_t lunghezza) {
        Commessa* c = commessaDi(id, 5, [](int m) { return 1 + m % 3; });
        c->setNome(testoLungo("Ampliamento del capannone industriale con soppalco e pensilina, lotto", lunghezza - 5) +
                   " CODA");
        for (unsigned i = 0; i < c->marche->dimensione(); ++i)
            c->marche->elemento(static_cast<int>(i))
                ->setNome(testoLungo("Trave reticolare di copertura campata " + std::to_string(i + 1), lunghezza / 5));
        return c;
    }

    // Batches of a stock item, each with up to three certificates.
    static std::vector<Lotto*> lotti(const std::string& prefisso, int numero) {
        std::vector<Lotto*> elenco;
        for (int l = 1; l <= numero; ++l) {
            Lotto* lotto = new Lotto();
            lotto->codice = prefisso + "-" + std::to_string(l);
            lotto->ddt = "DDT " + std::to_string(100 + l) + "/2020 del " + std::to_string(1 + l % 28) + "/03/2020";
            for (int k = 0; k < l % 4; ++k)
                lotto->certColata.push_back("certificato_3.1_colata_" + prefisso + "_" + std::to_string(l) + "_" +
                                            std::to_string(k) + ".pdf");
            elenco.push_back(lotto);
        }
        return elenco;
    }

    // Many items in every register: gases; fillers and base materials with
    // up to thirty batches; instruments with up to forty calibrations, some
    // overdue; people with many qualifications under a chart of nested
    // functions; WPSs and WPQRs.
    void molteVoci() {
        const AnagraficaMatApp& fili = *t->gestoreAnagrafiche->anagraficaMatApp;
        const AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
        for (int k = 1; k <= 40; ++k) {
            const std::string n = std::to_string(k);
            Gas* gas = t->listaGas->nuovoGas();
            gas->setNome("Miscela argon e anidride carbonica " + n);
            gas->setTipo(k % 2 == 0 ? "attivo" : "inerte");
            MatApp* filo = t->listaMatApp->nuovoMatApp();
            filo->setNome("Filo pieno SG2 diametro 1,2 mm in bobina da 15 kg, fornitura " + n);
            if (!fili.id.empty()) filo->id_MA_mediatore = fili.id[static_cast<std::size_t>(k) % fili.id.size()];
            filo->lotti = lotti("F" + n, (k * 7) % 31);
            MatBase* lamiera = t->listaMatBase->nuovoMatBase();
            lamiera->setNome("Lamiera da treno di laminazione, spessore " + std::to_string(4 + k) + " mm");
            if (!basi.id.empty()) lamiera->id_MB_mediatore = basi.id[static_cast<std::size_t>(k) % basi.id.size()];
            lamiera->lotti = lotti("B" + n, (k * 11) % 31);
        }
        const std::time_t oggi = std::time(nullptr);
        for (int k = 1; k <= 50; ++k) {
            std::unique_ptr<Strumento> s = t->listaStrumenti->nuovoStrumento();
            ASSERT_NE(s, nullptr);
            s->setNome("Strumento di misura " + std::to_string(k) + (k % 3 == 0 ? " con campo esteso 0-1000 mm" : ""));
            s->setTaraturaNecessaria(k % 5 != 0);
            s->setFrequenzaTaratura(k % 4 == 0 ? 1 : 12);
            s->setFrequenzaManutenzione(6);
            s->setToleranzaTaratura("0,02 mm");
            for (int r = (k * 13) % 41; r > 0; --r) {
                auto taratura = std::make_unique<RegistrazioneStrumento>();
                // The newest a year and more back for some: overdue.
                taratura->data = oggi - static_cast<std::time_t>((k % 4 == 0 ? 60 : 20) + 30 * r) * 86400;
                taratura->esito = r % 7 != 0;
                taratura->operatore = saldatore;
                taratura->note = r % 3 == 0 ? "Verificato con blocchetti di riscontro, scostamento entro tolleranza" : "";
                s->aggiungiTaratura(std::move(taratura));
            }
            ASSERT_TRUE(t->listaStrumenti->salvaStrumento(*s));
        }
        NodoOrganigramma* radice = t->organigramma->getRadice();
        for (int f = 1; f <= 12; ++f) {
            NodoOrganigramma* nodo = radice->nuovoFiglio();
            nodo->getFunzione()->setNome("Funzione " + std::to_string(f));
            nodo->getFunzione()->setCategoria(f % 2 == 0 ? 3 : 1);
            for (int g = 1; g <= f % 4; ++g) {
                NodoOrganigramma* figlio = nodo->nuovoFiglio();
                figlio->getFunzione()->setNome("Reparto " + std::to_string(f) + "." + std::to_string(g));
                figlio->getFunzione()->setCategoria(3);
            }
            for (int p = 1; p <= 1 + (f * 5) % 9; ++p) {
                Dipendente* d = t->listaDipendenti->nuovoDipendente();
                d->setCognome("Cognome" + std::to_string(f) + "_" + std::to_string(p));
                d->setNome("Nome");
                for (int q = 0; q < (f + p) % 17; ++q) {
                    Qualifica patentino;
                    patentino.tipoQualifica = Qualifica::SALDATORE;
                    patentino.scadenza = oggi + (30 + 20 * q) * 86400;
                    patentino.parametri.tecnologia = q % 2 == 0 ? "135" : "141";
                    if (q % 3 == 0) patentino.scadenzeRinnovi = {oggi + 400 * 86400};
                    d->qualifiche.push_back(patentino);
                }
                d->dataScadenzaOculistica = {oggi + 100 * 86400};
                NodoOrganigramma* dove = nodo->getNumeroFigli() > 0 && p % 2 == 0 ? nodo->getFiglio(0) : nodo;
                dove->getFunzione()->dipendenti->aggiungi(d);
            }
        }
        // A crew of welders of one qualification each: the table of that one
        // row ends with the start of the joints' table below it.
        NodoOrganigramma* squadra = radice->nuovoFiglio();
        squadra->getFunzione()->setNome("Squadra di manutenzione");
        squadra->getFunzione()->setCategoria(3);
        for (int p = 1; p <= 24; ++p) {
            Dipendente* d = t->listaDipendenti->nuovoDipendente();
            d->setCognome("Manutentore" + std::to_string(p));
            d->setNome("Nome");
            Qualifica patentino;
            patentino.tipoQualifica = Qualifica::SALDATORE;
            patentino.scadenza = oggi + (60 + p) * 86400;
            patentino.parametri.tecnologia = "135";
            d->qualifiche.push_back(patentino);
            squadra->getFunzione()->dipendenti->aggiungi(d);
        }
        giuntiDeiSaldatori();
        for (int k = 1; k <= 40; ++k) {
            WPQR* q = t->listaWpqr->nuovaWpqr();
            q->setNome("WPQR-" + std::to_string(2000 + k) + "-135-BW-P-FW-S355J2");
            q->setDataRilascio(stringaInData("12/01/2020"));
            WPS* w = t->listaWPS->nuovaWPS();
            w->setNome("WPS-" + std::to_string(2000 + k) + "-135-BW-FW-S355J2-t10-40");
            w->setDataRilascio(stringaInData("20/01/2020"));
            w->setDescrizione(k % 2 == 0 ? "Giunti testa a testa di travi e colonne con ripresa al rovescio" : "");
            w->wpqr = q;
        }
    }

    // The joints each welder of the chart welded over the last months, from
    // none to a dozen, in a job of the archive's current year, where the
    // report of their two years reads them.
    void giuntiDeiSaldatori() {
        const std::time_t adesso = std::time(nullptr);
        const auto giorno = [](std::time_t quando) {
            std::tm tm{};
            localtime_r(&quando, &tm);
            char testo[16];
            std::strftime(testo, sizeof testo, "%d/%m/%Y", &tm);
            return std::string(testo);
        };
        const std::string anno = giorno(adesso).substr(6);
        const std::string id = anno + "_900";
        const std::string cartella = t->gestoreCartellaDati->percorsoCartella + "/Archivio/" + anno + "/" + id;
        prova::scriviFile(cartella + "/Commessa.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Commessa><Id>" +
                                                         id + "</Id><nome>Manutenzioni</nome></Commessa>");
        std::map<std::string, std::string> perAnno;
        std::set<std::string> visti;
        int k = 0;
        for (const Dipendente* d : t->organigramma->getSaldatori()) {
            if (!visti.insert(d->getId()).second) continue;
            for (int g = 1; g <= k % 13; ++g) {
                const std::string data = giorno(adesso - static_cast<std::time_t>(9 * g) * 86400);
                perAnno[data.substr(6)] += "<giunto><nome>G" + std::to_string(k) + "." + std::to_string(g) +
                                           "</nome><data>" + data + "</data><addetto>" + d->getId() +
                                           "</addetto><wpsUsata>" + wps->getId() + "</wpsUsata></giunto>";
            }
            ++k;
        }
        for (const auto& [annoGiunti, giunti] : perAnno)
            prova::scriviFile(cartella + "/Marche/1/Giunti/" + annoGiunti + ".xml",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Giunti>" + giunti + "</Giunti>");
        t->listaCommessa->carica();
    }

    // Every document of the job, whole, and its plans once more one section
    // per mark.
    std::vector<Documento> documentiPerMarca(Commessa* c, const std::string& prefisso) {
        std::vector<Documento> elenco = documentiDi(c, prefisso);
        for (Documento& d : documentiDi(c, prefisso + "perMarca_", true)) {
            // Only the plans are printed by marks.
            const bool piano = d.nome.find("PCF") != std::string::npos ||
                               d.nome.find("pianoContr") != std::string::npos ||
                               d.nome.find("PSald") != std::string::npos || d.nome.find("Prelav") != std::string::npos ||
                               d.nome.find("prelav") != std::string::npos;
            if (piano) elenco.push_back(std::move(d));
        }
        return elenco;
    }

    // Every document of the job, under names that begin with `prefisso`;
    // the plans whole or, `perMarca`, one section per mark.
    std::vector<Documento> documentiDi(Commessa* c, const std::string& prefisso, bool perMarca = false) {
        const std::string cartella = t->gestoreCartellaReportCommesse->percorsoCartella + "/" + c->getId() + "/";
        std::vector<Documento> elenco;
        const auto titoloRiassunto = [this](const std::string& riga) {
            static const std::regex inizio(R"(^([0-9]+\)|g[0-9]+\.) )");
            const std::string fine = T("contenente_POSIZ_GIUNTI") + ":";
            return std::regex_search(riga, inizio) ||
                   (riga.size() >= fine.size() && riga.compare(riga.size() - fine.size(), fine.size(), fine) == 0);
        };
        const auto titoloControlli = [this](const std::string& riga) {
            for (const char* chiave : {"MINIMI_SU_GRUPPO", "REG_CONTR_MARCA", "PIAN_CORR_MARCA"})
                if (riga.rfind(T(chiave), 0) == 0) return true;
            return false;
        };
        classTotale* nucleo = t;
        const auto diCommessa = [&](const std::string& nome, bool a3, std::function<bool(reportCommessa&)> crea,
                                    std::function<bool(const std::string&)> titolo = nullptr) {
            Documento d;
            d.nome = prefisso + nome;
            d.destra = a3 ? A3 - 35 : A4 - 40;
            d.genera = [c, crea, nucleo, perMarca] {
                for (const char* impostazione : PER_MARCA) nucleo->setImpostazione(impostazione, perMarca ? "1" : "0");
                reportCommessa r(c);
                return crea(r);
            };
            d.percorso = cartella + nome;
            d.corpoBasso = 50;
            d.corpoAlto = ALTEZZA - (a3 ? 95 : 75);
            d.modulo = a3;
            // The sections of the control documents begin their pages.
            if (perMarca && titolo) d.inizioVoce = titolo;
            d.titolo = std::move(titolo);
            elenco.push_back(std::move(d));
        };
        diCommessa("report_Riass.pdf", false, [](reportCommessa& r) { return r.creaRiassunto(); },
                   titoloRiassunto);
        diCommessa("report_Riesame.pdf", false, [](reportCommessa& r) { return r.creaRiesame(); });
        const auto titoloNC = [this](const std::string& riga) {
            return riga == T("LA_COMMESSA_HA_RILEV_SEG_NC") + ":" || riga == T("LA_NC_HA_PRODOTTO_SEG_AZ_CORR_PREV") + ":";
        };
        diCommessa("report_NC.pdf", false, [](reportCommessa& r) { return r.creaReportNC(); }, titoloNC);
        diCommessa("report_PSald.pdf", true, [](reportCommessa& r) { return r.creaPianoSaldatura(false); });
        diCommessa("report_PSaldBlanc.pdf", true, [](reportCommessa& r) { return r.creaPianoSaldatura(true); });
        diCommessa("report_PrelavBlanc.pdf", true, [](reportCommessa& r) { return r.creaPrelavorazioni(true); });
        diCommessa("report_prelav.pdf", true, [](reportCommessa& r) { return r.creaPrelavorazioni(false); });
        diCommessa("report_PCF.pdf", true,
                   [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); }, titoloControlli);
        diCommessa("report_pianoContrFabbrBlanc.pdf", true,
                   [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(true); }, titoloControlli);
        diCommessa("report_DichConf.pdf", false, [](reportCommessa& r) { return r.creaDichiarazioneConformita(); });
        elenco.back().destra = A4 - 40;
        diCommessa("report_DichPrest.pdf", false,
                   [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); });
        elenco.back().destra = A4 - 50;
        diCommessa("report_marcCE.pdf", false, [](reportCommessa& r) { return r.creaMarcaturaCE(); });
        elenco.back().destra = A4 - 30;
        // The declaration of performance and the labels have no header or footer.
        for (Documento& d : elenco) {
            if (d.nome != prefisso + "report_DichPrest.pdf" && d.nome != prefisso + "report_marcCE.pdf") continue;
            d.corpoBasso = 0;
            d.corpoAlto = ALTEZZA;
        }
        return elenco;
    }

    // The documents of the fixture's job, of its procedures and every
    // general report.
    std::vector<Documento> documenti() {
        std::vector<Documento> elenco = documentiDi(commessa.get(), "");
        for (Documento& d : procedureERegistri()) elenco.push_back(d);
        return elenco;
    }

    // Whether the line begins with the text of one of the keys and ": ".
    std::function<bool(const std::string&)> iniziaCon(const std::vector<const char*>& chiavi) const {
        std::vector<std::string> inizi;
        for (const char* chiave : chiavi) inizi.push_back(T(chiave) + ":");
        return [inizi](const std::string& riga) {
            return std::any_of(inizi.begin(), inizi.end(),
                               [&riga](const std::string& inizio) { return riga.rfind(inizio, 0) == 0; });
        };
    }
    // Whether the line is the display name of an employee.
    std::function<bool(const std::string&)> unaPersona() const {
        std::set<std::string> nomi;
        for (unsigned i = 0; i < t->listaDipendenti->getNumero(); ++i)
            nomi.insert(t->listaDipendenti->getDipendente(static_cast<int>(i))->getNomeVisualizzato());
        return [nomi](const std::string& riga) { return nomi.count(riga) != 0; };
    }

    // The WPS, pWPS and WPQR documents and every general report, with the
    // headings of each and the lines that begin an item of a list.
    std::vector<Documento> procedureERegistri() {
        std::vector<Documento> elenco;
        classTotale* nucleo = t;
        const auto generale = [&](const std::string& nome, double destra, std::function<bool(reportGenerale&)> crea,
                                  const std::string& percorso) {
            Documento d;
            d.nome = nome;
            d.destra = destra;
            d.genera = [nucleo, crea] {
                reportGenerale r(nucleo);
                return crea(r);
            };
            d.percorso = percorso;
            d.corpoBasso = 50;
            d.corpoAlto = ALTEZZA - 75;
            elenco.push_back(std::move(d));
        };
        const auto titoli = [this](const std::vector<const char*>& chiavi) {
            std::set<std::string> testi;
            for (const char* chiave : chiavi) testi.insert(T(chiave));
            return [testi](const std::string& riga) { return testi.count(riga) != 0; };
        };
        const auto nodo = [](const std::string& riga) {
            static const std::regex numero(R"(^[0-9]+(\.[0-9]+)* .* - )");
            return std::regex_search(riga, numero);
        };
        const std::map<std::string, std::pair<std::function<bool(const std::string&)>,
                                              std::function<bool(const std::string&)>>>
            voci = {
                {"ReportWPS.pdf",
                 {titoli({"DETTAGLI_E_SEQUENZA_DELLA_SALDATURA", "DESCRIZ_PASSATE", "DESCRIZ_MAT_BASE",
                          "COORD_SALDATURA"}),
                  nullptr}},
                {"ReportpWPS.pdf",
                 {titoli({"DETTAGLI_E_SEQUENZA_DELLA_SALDATURA", "DESCRIZ_PASSATE", "DESCRIZ_MAT_BASE",
                          "COORD_SALDATURA"}),
                  nullptr}},
                {"Organigramma.pdf", {nodo, nullptr}},
                {"organicoQualifiche.pdf", {unaPersona(), unaPersona()}},
                {"QualificheBiennale.pdf", {unaPersona(), unaPersona()}},
                {"magazzinoMatApp.pdf", {iniziaCon({"Nome", "fornitore", "qualita"}), iniziaCon({"Nome"})}},
                {"magazzinoMatBase.pdf", {iniziaCon({"Nome", "fornitore", "qualita"}), iniziaCon({"Nome"})}},
                {"listaTarature.pdf",
                 {iniziaCon({"Denominazione strumento", "Frequenza (mesi)", "Toleranza", "Data prossima Taratura"}),
                  iniziaCon({"Denominazione strumento"})}},
                {"listaInfoWPS.pdf", {nullptr, iniziaCon({"nome"})}},
                {"listaInfoWPQR.pdf", {nullptr, iniziaCon({"nome"})}},
            };
        WPS* w = wps;
        WPS* p = pwps;
        WPQR* q = wpqr;
        generale("ReportWPS.pdf", A4 - 20, [w](reportGenerale& r) { return r.creaReportWPS(w); },
                 w->cartella() + "ReportWPS.pdf");
        generale("ReportpWPS.pdf", A4 - 20, [p](reportGenerale& r) { return r.creaReportWPS(p); },
                 p->cartella() + "ReportpWPS.pdf");
        generale("ReportWPQR.pdf", A4 - 40, [q](reportGenerale& r) { return r.creaReportWPQR(q); },
                 q->cartella() + "ReportWPQR.pdf");
        const std::string cartella = t->gestoreCartellaZuvidiVA->percorsoCartella + "/";
        const std::pair<const char*, std::function<bool(reportGenerale&)>> registri[] = {
            {"listaInfoWPS.pdf", [](reportGenerale& r) { return r.creaListaInfoWPS(); }},
            {"listaInfoWPQR.pdf", [](reportGenerale& r) { return r.creaListaInfoWPQR(); }},
            {"organicoQualifiche.pdf", [](reportGenerale& r) { return r.creaOrganicoQualifiche(); }},
            {"Organigramma.pdf", [](reportGenerale& r) { return r.creaOrganigramma(); }},
            {"magazzinoGas.pdf", [](reportGenerale& r) { return r.creaMagazzinoGas(); }},
            {"magazzinoMatApp.pdf", [](reportGenerale& r) { return r.creaMagazzinoMatApp(); }},
            {"magazzinoMatBase.pdf", [](reportGenerale& r) { return r.creaMagazzinoMatBase(); }},
            {"listaStrumenti.pdf", [](reportGenerale& r) { return r.creaListaStrumenti(); }},
            {"listaTarature.pdf", [](reportGenerale& r) { return r.creaListaTarature(); }},
            {"ScadenzeTaraturePeriodo.pdf", [](reportGenerale& r) { return r.creaScadenzeTaraturePeriodo("12 mesi"); }},
            {"ScadenzeQualifichePeriodo.pdf",
             [](reportGenerale& r) { return r.creaScadenzeQualifichePeriodo("12 mesi"); }},
            {"QualificheBiennale.pdf", [](reportGenerale& r) { return r.creaQualificheBiennio(""); }},
        };
        for (const auto& [nome, crea] : registri) generale(nome, A4 - 40, crea, cartella + nome);
        for (Documento& d : elenco) {
            const auto v = voci.find(d.nome);
            if (v == voci.end()) continue;
            d.titolo = v->second.first;
            d.inizioVoce = v->second.second;
        }
        return elenco;
    }

    // Writes the document and keeps it, with its first page as a picture.
    std::string scrivi(Documento& d) {
        EXPECT_TRUE(d.genera()) << d.nome;
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(d.percorso, &rapporto)) << d.nome << "\n" << rapporto;
        const std::string schermate = prova::cartellaEseguibile() + "/../impaginazione";
        os::creaCartella(schermate);
        prova::scriviFile(schermate + "/" + d.nome, prova::leggiFile(d.percorso));
        EXPECT_TRUE(prova::schermataPrimaPagina(d.percorso, schermate + "/" + d.nome + ".png")) << d.nome;
        return d.percorso;
    }
    Documento documento(const std::string& nome) {
        for (Documento& d : documenti())
            if (d.nome == nome) return d;
        ADD_FAILURE() << nome;
        return {};
    }

    // A written document read back once, for every check and for the
    // assertions of a test.
    struct Letto {
        std::string percorso;
        std::vector<prova::ParolaPdf> parole;
        prova::DisegnoPdf disegno;
        std::vector<prova::RigaPdf> righe;
        std::size_t pagine = 0;
    };

    // Writes the document and checks every page by each rule: no text
    // crossed by a line, over another, under an image, past the right rule
    // or below 6 points; no form header's line in the form code's column; no
    // empty page, no heading or header row at a page's foot, no caption
    // broken inside a word; every page of a list goes on with an item named.
    Letto verifica(Documento& d, const std::set<std::string>& dizionario) {
        SCOPED_TRACE(d.nome);
        Letto l;
        l.percorso = scrivi(d);
        l.parole = prova::paroleImpaginate(l.percorso);
        l.disegno = prova::disegnoPdf(l.percorso);
        l.righe = prova::righePdf(l.parole);
        l.pagine = prova::paginePdf(l.percorso).size();
        EXPECT_FALSE(l.parole.empty());
        EXPECT_FALSE(l.disegno.linee.empty());
        const auto intestazioni = prova::paroleSuFondo(l.parole, l.disegno, 0.8);
        const std::vector<std::pair<const char*, std::vector<std::string>>> difetti = {
            {"crossed", prova::paroleAttraversate(l.parole, l.disegno)},
            {"overlapping", prova::paroleSovrapposte(l.parole)},
            {"under an image", prova::copertiDaImmagini(l.parole, l.disegno)},
            {"past the right rule", prova::paroleOltre(l.parole, d.destra)},
            {"below 6 points", testiPiccoli(l.disegno)},
            {"in the form code", d.modulo ? intestazioneNelCodice(d, l.parole) : std::vector<std::string>()},
            {"empty pages", pagineVuote(d, l.righe, l.pagine)},
            {"at a page's foot", titoliAPiePagina(d, l.righe, intestazioni, l.pagine)},
            {"broken captions", didascalieSpezzate(intestazioni, dizionario)},
            {"unnamed", d.inizioVoce ? seguitiSenzaNome(d, l.righe, T("SEGUE")) : std::vector<std::string>()},
        };
        for (const auto& [cosa, elencati] : difetti) EXPECT_TRUE(elencati.empty()) << cosa << elenco(elencati);
        return l;
    }
    void verificaTutti(std::vector<Documento> documenti, const std::set<std::string>& dizionario) {
        for (Documento& d : documenti) verifica(d, dizionario);
    }

    std::unique_ptr<Commessa> commessa;
    std::vector<std::unique_ptr<Commessa>> altre;
    WPS* wps = nullptr;
    WPS* wpsVisivo = nullptr;
    WPS* pwps = nullptr;
    WPQR* wpqr = nullptr;
    Dipendente* saldatore = nullptr;
};

// The fixture's job, the procedures' documents and every general report.
// The report of the job's five NCs ends on its last page's last line (the
// fixture is written so): no page of header and footer alone follows it.
TEST_F(ImpaginazioneDocumenti, OgniRegolaDellaPaginaNeiDocumentiDiCommessaEProcedure) {
    const std::set<std::string> dizionario = paroleDeiTesti();
    for (Documento& d : documenti()) {
        const Letto l = verifica(d, dizionario);
        if (d.nome != "report_NC.pdf") continue;
        // The lowest line of the last page's body: within the page's last
        // line step, so that no step fits below it.
        double fondo = ALTEZZA;
        for (const prova::ParolaPdf& p : l.parole)
            if (p.pagina == static_cast<int>(l.pagine) && p.basso() > d.corpoBasso && p.alto() < d.corpoAlto)
                fondo = std::min(fondo, p.basso());
        EXPECT_LT(fondo, 89);
    }
}

// Every document of a job of three marks and of one of sixty, whole and one
// section per mark.
TEST_F(ImpaginazioneDocumenti, PagineSaneInOgniDocumento) {
    const std::set<std::string> parole = paroleDeiTesti();
    ASSERT_GT(parole.size(), 1000u);
    const std::pair<std::string, Commessa*> commesse[] = {
        {"piccola_", commessaPiccola()},
        {"grande_", commessaDi("2020_9", 60, [](int m) { return 1 + (m * 7) % 9; })},
    };
    nonConformita(*commesse[0].second, 2);
    nonConformita(*commesse[1].second, 12);
    for (const auto& [prefisso, c] : commesse) verificaTutti(documentiPerMarca(c, prefisso), parole);
}

// A job name of 175 characters and one of 700, with marks named at a fifth
// of that: every document of the job, whole and one section per mark, by
// every rule. The form headers keep the name before the form code (whole
// at 175 characters; at 700 cut with an ellipsis and the warning that
// names the header), and each CE label prints its code whole, after the
// text of "COD", as the traceability reads it: the names give way.
class NomiLunghi : public ImpaginazioneDocumenti {
protected:
    void verificaNomeLungo(std::size_t lunghezza) {
        const std::string id = "2021_" + std::to_string(lunghezza);
        Commessa* c = commessaDalNomeLungo(id, lunghezza);
        const std::set<std::string> dizionario = paroleDeiTesti();
        for (Documento& d : documentiPerMarca(c, "nome" + std::to_string(lunghezza) + "_")) {
            SCOPED_TRACE(d.nome);
            t->gestoreMessaggi->svuota();
            const Letto l = verifica(d, dizionario);
            std::string avvisi;
            for (unsigned k = 0; k < t->gestoreMessaggi->numeroMessaggi(); ++k) avvisi += t->gestoreMessaggi->getTesto(k);
            if (d.modulo) {
                const bool intera = std::any_of(l.parole.begin(), l.parole.end(), [&](const prova::ParolaPdf& p) {
                    return p.pagina == 1 && p.testo == "CODA" && p.basso() > ALTEZZA - 95;
                });
                EXPECT_EQ(intera, lunghezza < 300);
                EXPECT_EQ(avvisi.find("\n" + T("TAGLIO_INTESTAZIONE") + ": \"") != std::string::npos, lunghezza >= 300)
                    << avvisi;
            }
            if (d.nome.find("marcCE") == std::string::npos) continue;
            // The code a word of its own, the word before it on its label
            // (on its line or at the end of the line above) ending in "Cod.".
            const std::string cod = T("COD");
            for (unsigned i = 0; i < c->marche->dimensione(); ++i) {
                const std::string codice = reportCommessa::codiceEtichettaCE(id, c->marche->elemento(static_cast<int>(i))->getId());
                const prova::ParolaPdf parola = prova::trovaParola(l.parole, codice);
                ASSERT_NE(parola.pagina, 0) << codice;
                const bool preceduta = std::any_of(l.parole.begin(), l.parole.end(), [&](const prova::ParolaPdf& p) {
                    const bool stessaEtichetta = p.pagina == parola.pagina && (p.xMax < A4 / 2) == (parola.xMax < A4 / 2);
                    const bool prima = (std::fabs(p.yMax - parola.yMax) < 1 && p.xMax < parola.xMin) ||
                                       (parola.yMin - p.yMax > 0 && parola.yMin - p.yMax < 6);
                    return stessaEtichetta && prima && p.testo.size() >= cod.size() &&
                           p.testo.compare(p.testo.size() - cod.size(), cod.size(), cod) == 0;
                });
                EXPECT_TRUE(preceduta) << codice;
            }
        }
    }
};

TEST_F(NomiLunghi, UnNomeDiCommessaDi175Caratteri) { verificaNomeLungo(175); }

TEST_F(NomiLunghi, UnNomeDiCommessaDi700Caratteri) { verificaNomeLungo(700); }

// A job of 300 marks: every document by every rule, and the declarations of
// conformity two to every page, 150 pages. So too when the names make each
// declaration about as long as two can be on a page (a job name of 560
// characters, its marks' at a fifth of it, composed into each one's
// identification): a mark's number one digit longer parts no pair.
TEST_F(ImpaginazioneDocumenti, UnaCommessaDi300Marche) {
    const std::set<std::string> dizionario = paroleDeiTesti();
    // Two declarations on every page, the second from one line step (the
    // names) or two (one empty line) below the first one's signature line.
    const std::string firma = T("MCE_FIRMA_LEG_RAPPR").substr(0, T("MCE_FIRMA_LEG_RAPPR").find(' '));
    const auto dueOgniPagina = [&firma](const Letto& l, double distaccoMinimo) {
        EXPECT_EQ(l.pagine, 150u);
        std::map<int, std::vector<double>> inizi, firme;
        for (const prova::ParolaPdf& p : l.parole) {
            if (p.testo == "sottoscritto") inizi[p.pagina].push_back(p.basso());
            if (p.testo == firma) firme[p.pagina].push_back(p.basso());
        }
        for (int pagina = 1; pagina <= 150; ++pagina) {
            SCOPED_TRACE(pagina);
            ASSERT_EQ(inizi[pagina].size(), 2u);
            ASSERT_EQ(firme[pagina].size(), 2u);
            const double distacco = firme[pagina][0] - inizi[pagina][1];
            EXPECT_GE(distacco, distaccoMinimo - 0.5);
            EXPECT_LE(distacco, 36.5);
        }
    };
    Commessa* c = commessaDi("2020_300", 300, [](int m) { return 1 + (m * 7) % 9; });
    for (Documento& d : documentiDi(c, "trecento_")) {
        const Letto l = verifica(d, dizionario);
        if (d.nome == "trecento_report_DichConf.pdf") dueOgniPagina(l, 36);
    }

    Commessa* lunga = commessaDi("2021_300", 300, [](int m) { return 1 + m % 3; });
    lunga->setNome(testoLungo("Ampliamento del capannone industriale con soppalco e pensilina, lotto", 555) + " CODA");
    for (unsigned i = 0; i < lunga->marche->dimensione(); ++i)
        lunga->marche->elemento(static_cast<int>(i))
            ->setNome(testoLungo("Trave reticolare di copertura campata " + std::to_string(i + 1), 112));
    for (Documento& d : documentiDi(lunga, "trecentoNomiLunghi_"))
        if (d.nome == "trecentoNomiLunghi_report_DichConf.pdf") dueOgniPagina(verifica(d, dizionario), 18);
}

// The general reports with many items, by every rule: the items' headings
// stay with their tables, and a page an item's table goes on to names it.
TEST_F(ImpaginazioneDocumenti, IRegistriConMolteVoci) {
    molteVoci();
    if (HasFatalFailure()) return;
    const std::set<std::string> dizionario = paroleDeiTesti();
    for (Documento& d : procedureERegistri()) {
        const Letto l = verifica(d, dizionario);
        // The lists of items do go on over pages: the rule has work to do.
        if (d.inizioVoce && d.nome.rfind("listaInfo", 0) != 0) {
            std::size_t seguiti = 0;
            for (const prova::RigaPdf& r : l.righe)
                if (r.testo.size() > T("SEGUE").size() &&
                    r.testo.compare(r.testo.size() - T("SEGUE").size(), std::string::npos, T("SEGUE")) == 0)
                    ++seguiti;
            EXPECT_GT(l.pagine, 3u) << d.nome;
            EXPECT_GE(seguiti, 1u) << d.nome;
        }
    }
}

// The pages of each word equal to the text, in reading order.
std::vector<int> pagine(const std::vector<prova::ParolaPdf>& parole, const std::string& testo) {
    std::vector<int> trovate;
    for (const prova::ParolaPdf& p : parole)
        if (p.testo == testo) trovate.push_back(p.pagina);
    return trovate;
}

// The pages of the signatures: the 2:1 image drawn 40 points high.
std::vector<int> pagineFirme(const prova::DisegnoPdf& disegno) {
    std::vector<int> trovate;
    for (const prova::RiquadroPdf& r : disegno.immagini)
        if (std::fabs(r.altezza - 40) < 0.01 && std::fabs(r.larghezza - 80) < 0.01) trovate.push_back(r.pagina);
    return trovate;
}

// Each declaration whole on one page with its signature: its code, its
// first words, the signature image and the signer's line together; one
// declaration of performance to a page, the painted and zinc-coated mark's
// too, and two declarations of conformity to every page.
TEST_F(ImpaginazioneDocumenti, OgniDichiarazioneSullaPaginaDellaSuaFirma) {
    struct Caso {
        std::string nome;
        std::size_t pagine;
        std::string inizio, firmatario;  // a word at the start, the signer's line
        int perPagina;
    };
    const Caso casi[] = {
        {"report_DichPrest.pdf", 14, "Codice", "Firmato", 1},
        {"report_DichConf.pdf", 7, "sottoscritto", "Firma", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Documento d = documento(c.nome);
        const std::string percorso = scrivi(d);
        const auto parole = prova::paroleImpaginate(percorso);
        EXPECT_EQ(prova::paginePdf(percorso).size(), c.pagine);
        const std::vector<int> firme = pagineFirme(prova::disegnoPdf(percorso));
        const std::vector<int> inizi = pagine(parole, c.inizio);
        const std::vector<int> firmatari = pagine(parole, c.firmatario);
        ASSERT_EQ(firme.size(), 14u);
        ASSERT_EQ(inizi.size(), 14u);
        ASSERT_EQ(firmatari.size(), 14u);
        for (int m = 1; m <= 14; ++m) {
            SCOPED_TRACE(m);
            const int pagina = (m + c.perPagina - 1) / c.perPagina;
            EXPECT_EQ(prova::trovaParola(parole, "M2020_7_" + std::to_string(m)).pagina, pagina);
            EXPECT_EQ(inizi[m - 1], pagina);
            EXPECT_EQ(firme[m - 1], pagina);
            EXPECT_EQ(firmatari[m - 1], pagina);
        }
    }
    // The painted and zinc-coated mark declares both treatments.
    Documento d = documento("report_DichPrest.pdf");
    const auto parole = prova::paroleImpaginate(scrivi(d));
    for (const char* chiave : {"secondo_VERN", "secondo_ZINC"}) {
        const std::string testo = T(chiave);
        EXPECT_EQ(pagine(parole, testo.substr(0, testo.find(' '))), std::vector<int>{3}) << chiave;
    }
}

// A declaration of performance longer than a page names itself at the top
// of every page it goes on to, so that its closing statement and signature
// stay tied to it.
TEST_F(ImpaginazioneDocumenti, OgniPaginaDiUnaDichiarazioneLungaLaNomina) {
    Commessa* c = commessaPiccola();
    std::vector<Documento> elenco = documentiDi(c, "piccola_");
    Documento& d = *std::find_if(elenco.begin(), elenco.end(),
                                 [](const Documento& e) { return e.nome == "piccola_report_DichPrest.pdf"; });
    const auto righe = prova::righePdf(prova::paroleImpaginate(scrivi(d)));
    const std::string titolo = T("DICHIARAZIONE_DI_PRESTAZIONE");
    std::map<int, std::vector<std::string>> perPagina;
    for (const prova::RigaPdf& r : righe) perPagina[r.pagina].push_back(r.testo);
    std::string codice;
    int seguiti = 0;
    for (const auto& [numero, testi] : perPagina) {
        SCOPED_TRACE(numero);
        const auto inizio = std::find(testi.begin(), testi.end(), titolo);
        if (inizio != testi.end()) {
            ASSERT_NE(inizio + 1, testi.end());
            codice = inizio[1];
            EXPECT_EQ(codice.rfind(T("N.") + " M2020_8_", 0), 0u) << codice;
            continue;
        }
        ++seguiti;
        ASSERT_FALSE(codice.empty());
        EXPECT_EQ(testi.front(), codice + " " + T("SEGUE"));
    }
    EXPECT_GE(seguiti, 1) << "the long declaration goes on to a second page";
}

// The requirements review keeps its signature table on the page of the
// check-list it signs, and a note that reads like a box code is printed
// as typed.
TEST_F(ImpaginazioneDocumenti, IlRiesameFirmaLaSuaListaDiControlloENotePerEsteso) {
    Commessa* c = commessaPiccola();
    std::vector<Documento> elenco = documentiDi(c, "piccola_");
    Documento& d = *std::find_if(elenco.begin(), elenco.end(),
                                 [](const Documento& e) { return e.nome == "piccola_report_Riesame.pdf"; });
    const std::string percorso = scrivi(d);
    const auto righe = prova::righePdf(prova::paroleImpaginate(percorso));
    const CommessaRiesame& riesame = *c->riesame;
    const int ultimaCategoria = riesame.numeroCategorie() - 1;
    const std::string ultimaVoce = T(riesame.getVoce(ultimaCategoria, riesame.numeroVoci(ultimaCategoria) - 1));
    int firma = 0, ultima = 0;
    for (const prova::RigaPdf& r : righe) {
        if (r.testo == T("data") + " " + T("firma")) firma = r.pagina;
        if (r.testo.rfind(ultimaVoce.substr(0, ultimaVoce.find(' ')), 0) == 0) ultima = r.pagina;
    }
    EXPECT_GE(prova::paginePdf(percorso).size(), 2u) << "the check-list reaches a second page";
    EXPECT_NE(firma, 0);
    EXPECT_EQ(firma, ultima);
    // The notes "$c" and "$cx" are words on the page, not boxes.
    const std::string testo = prova::testoPdf(percorso);
    EXPECT_NE(testo.find("$c\n"), std::string::npos) << testo;
    EXPECT_NE(testo.find("$cx"), std::string::npos) << testo;
}

}  // namespace

// What the user typed into a pass or a WPQR prints whole in the WPS and
// WPQR documents' tables, the section sign and the dollar included, beside
// the program's own line breaks; a text that is exactly a box code too.
TEST_F(ImpaginazioneDocumenti, ITestiDelleProcedureSiStampanoComeScritti) {
    wps->passate.front()->tipoCorrente = "DC+ \xA7 4.2";
    wps->passate.back()->speedRange = "250-350 $c";
    wps->passate[1]->amperRange = "$cx";
    wps->passate[1]->voltRange = "$c";
    wpqr->singolaMultipla = "ml (\xA7 8.4.2)";
    for (Documento& d : documenti()) {
        if (d.nome != "ReportWPS.pdf" && d.nome != "ReportWPQR.pdf") continue;
        SCOPED_TRACE(d.nome);
        const std::string percorso = scrivi(d);
        const std::string testo = prova::testoPdf(percorso);
        if (d.nome == "ReportWPS.pdf") {
            EXPECT_NE(testo.find("DC+ \xA7"), std::string::npos) << testo;  // the narrow column wraps
            EXPECT_NE(testo.find("250-350 $c"), std::string::npos) << testo;
            const auto parole = prova::paroleImpaginate(percorso);
            EXPECT_NE(prova::trovaParola(parole, "$cx").pagina, 0) << testo;
            EXPECT_NE(prova::trovaParola(parole, "$c").pagina, 0) << testo;
        } else {
            EXPECT_NE(testo.find("ml (\xA7 8.4.2)"), std::string::npos) << testo;
        }
    }
}
