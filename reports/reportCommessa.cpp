/*
 * Writes the PDF documents of one job: the pre-processing form, the welding plan, the job summary
 * and the requirements review. A create method picks a frame (file type, title key, form codes,
 * page format) and hands genera a body; genera runs the checks, sets up the page, lets the body
 * draw and saves where percorsoReport says. The folder worked out by the constructor governs the
 * rest: while it is empty genera stops before the body, so the bodies use the job pointer without
 * a null test. A failure reaches the user as a message and the caller as false.
 */
#include "reports/reportCommessa.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"
#include "reports/tabellaPdf.h"
#include "welding/ParametriSaldatura.h"

#include <cmath>
#include <memory>

namespace {

using serviziReport::A_CAPO;
using serviziReport::CASELLA;
using serviziReport::PEZZO;
using serviziReport::T;
using serviziReport::accoda;
using serviziReport::erroreStampa;

// Every text followed by ", " and a line break, the last break and its comma
// cut off: one entry per line, every line but the last ending with a comma.
std::string unaPerRiga(const std::vector<std::string>& voci) {
    // With no entries size() - 5 wraps round to a huge count, which substr cuts back to the
    // length, so the result is an empty string without a special case. The 5 must equal the length
    // of ", " plus that of A_CAPO, and has to change if either does.
    std::string testo;
    for (const std::string& v : voci) testo += v + ", " + A_CAPO;
    return testo.substr(0, testo.size() - 5);
}

std::vector<char> allineateASinistra(std::size_t colonne) { return std::vector<char>(colonne, 'l'); }

// A text from the records, to print whole in a cell: a name, a code or a
// value on one line; a text of lines (a note, a place, the penalties) as
// typed.
std::string cella(const std::string& testo) { return tabellaPdf::letteraleSuUnaRiga(testo); }
std::string cellaSuPiuRighe(const std::string& testo) { return tabellaPdf::letterale(testo); }

std::vector<std::string> celle(const std::vector<std::string>& testi) {
    std::vector<std::string> esito;
    for (const std::string& t : testi) esito.push_back(cella(t));
    return esito;
}

std::vector<std::string> tradotti(const std::vector<const char*>& chiavi) {
    std::vector<std::string> testi;
    for (const char* c : chiavi) testi.push_back(T(c));
    return testi;
}

// The texts the job summary repeats for every mark, position and joint,
// each looked up once: a lookup walks the whole translation table.
struct TestiRiassunto {
    // The lookups run when an object is built, so it holds the texts as T gives them at that
    // moment. corpoRiassunto makes one for each document it draws.
    std::string contenente = T("contenente_POSIZ_GIUNTI"), posizione = T("POSIZ"), diTipo = T("DI_tipo"),
                caratteristiche = T("CARACT_TECNICHE"), spessore = T("POSIZ_spess"), diametro = T("POSIZ_diam"),
                qualita = T("POSIZ_Qualita"), giunto = T("GIUNTO_SALD"), dellePosizioni = T("DELLE_POSIZ"),
                esecuzione = T("GIUNTO_data_esecuz"), luogo = T("GIUNTO_luogo"), wps = T("con_wps"),
                livello = T("GIUNTO_livello"), addetto = T("da_ADDETTO"), richieste = T("GIUNTO_richieste"),
                nonDefiniti = T("non_definiti"), nonDefinita = T("non_definita"), nonDefinito = T("non_definito");

    // A position's measurement and the comma after it; one never given (0)
    // is said to be so, as the summary says of every value it lacks.
    std::string misura(float millimetri) const {
        return (millimetri == 0 ? nonDefinito : numeroStampato(millimetri) + " mm") + ", ";
    }
};

// Reads the page width and margins genera has already set, so columns sized from it follow the
// frame in use.
float larghezzaUtile(const documentoPdf& d) {
    return d.larghezzaPagina - d.margineSinistro - d.margineDestro;
}

}  // namespace

// Works out the job's folder, and leaves cartella empty when there is no job, its id will not do
// as a folder name, or the reports folder is not known. Nothing is reported here: genera later
// calls cartellaValida, which tells the user. With base "rep" and id "12" the folder is "rep/12";
// percorsoReport creates it when a document is about to be saved.
reportCommessa::reportCommessa(Commessa* commessa) : commessa(commessa) {
    if (commessa == nullptr || !eNomeSemplice(commessa->getId())) return;
    if (totale == nullptr || totale->gestoreCartellaReportCommesse == nullptr) return;
    const std::string base = totale->gestoreCartellaReportCommesse->percorsoCartella;
    if (!base.empty()) cartella = base + "/" + commessa->getId();
}

// ---------------------------------------------------------------------------
// Paths, checks, marks

std::string reportCommessa::percorsoReport(const std::string& tipo) const {
    if (cartella.empty()) return "";
    if (!os::eCartella(cartella)) {
        // A folder that cannot be made shows up as a failed save.
        if (totale != nullptr && totale->gestoreFile != nullptr)
            totale->gestoreFile->creaCartella(cartella, true);
        else
            os::creaCartella(cartella);
    }
    // Types with a file name of their own. The match is exact, capitals included, and a type not
    // listed falls through to the general pattern: "prelavBlanc" is found here and gives
    // report_PrelavBlanc.pdf, while "prelav" is not and gives report_prelav.pdf.
    static const char* const nomi[][2] = {
        {"riass", "report_Riass.pdf"},
        {"riesame", "report_Riesame.pdf"},
        {"nonConf", "report_NC.pdf"},
        {"dichConf", "report_DichConf.pdf"},
        {"dichPrest", "report_DichPrest.pdf"},
        {"pianoContrFabbr", "report_PCF.pdf"},
        {"pianoSald", "report_PSald.pdf"},
        {"prelavBlanc", "report_PrelavBlanc.pdf"},
        {"pianoSaldBlanc", "report_PSaldBlanc.pdf"},
        {"marcCE", "report_marcCE.pdf"},
    };
    for (const auto& n : nomi)
        if (tipo == n[0]) return cartella + "/" + n[1];
    return cartella + "/report_" + tipo + ".pdf";
}

// Answers other than the two tested here get the same CASELLA, NON_FATTIBILE included, so on the
// review form it is the note beside it that sets a "not feasible" apart.
std::string reportCommessa::segnoRisposta(int risposta) {
    if (risposta == CommessaRiesame::FATTIBILE) return "$cx";
    if (risposta == CommessaRiesame::NON_APPLICABILE) return "N.A.";
    return CASELLA;
}

// Finds again why the constructor left cartella empty and picks the message: a warning for a job
// without id, an error quoting an id unfit for a folder name, the general print error for the rest
// (no job, or no reports folder). The empty id is tested before eNomeSemplice, so an unsaved job
// gets the request to save it and not a complaint about its id.
bool reportCommessa::cartellaValida() const {
    if (!cartella.empty()) return true;
    const std::string id = commessa != nullptr ? commessa->getId() : std::string();
    // A job never saved is no fault: the user is asked to save it first.
    if (commessa != nullptr && id.empty())
        accoda(T("NON_POSSO_STAMPARE_COMMESSA_MAI_SALVATA"), T("Attenzione"), gestoreMessaggi::AVVISO);
    else if (commessa != nullptr && !eNomeSemplice(id))
        accoda(T("ID_COMMESSA_NON_VALIDO_PER_REPORT") + "\n" + id, T("Errore"),
               gestoreMessaggi::ERRORE);
    else
        erroreStampa();
    return false;
}

bool reportCommessa::datiCEPresenti() const {
    // Stops at the first setting found empty, so there is one message however many are lacking. A
    // setting that does not exist counts as empty too, because valoreImpostazione gives "" in both
    // cases.
    for (const char* nome : {"Certificazione", "NomeEnteNotificato", "EnteNotificato", "Intestazione2"}) {
        if (valoreImpostazione(nome).empty()) {
            accoda(T("NO_MARC_CE_DATI_IMPOSTAZIONI"), T("Errore"), gestoreMessaggi::ERRORE);
            return false;
        }
    }
    return true;
}

std::string reportCommessa::valoreImpostazione(const std::string& nome) {
    if (totale == nullptr || !totale->esisteImpostazione(nome)) return "";
    return totale->getImpostazione(nome).valore;
}

bool reportCommessa::divisoPerMarche(const std::string& impostazione) {
    // Only the exact value "1" splits a document by mark; a missing or empty setting keeps it
    // whole.
    return valoreImpostazione(impostazione) == "1";
}

bool reportCommessa::pianoControlliPerMarca() {
    const std::string nome = "gestionePianoControlliFabbricazione";
    // The default leans the other way from divisoPerMarche: an existing setting means yes unless
    // it is "0", even when its value is empty. The existence test has to stay, because
    // valoreImpostazione returns "" for a missing setting, which differs from "0" and would turn a
    // missing setting into a yes.
    return totale != nullptr && totale->esisteImpostazione(nome) && valoreImpostazione(nome) != "0";
}

std::string reportCommessa::percorsoLogoAzienda() {
    if (totale == nullptr || totale->gestoreCartellaDati == nullptr) return "";
    // Only puts the path together; whether the image exists is not checked here.
    return totale->gestoreCartellaDati->percorsoCartella + "/logo.jpg";
}

std::string reportCommessa::percorsoMarchioCE() {
    if (totale == nullptr || totale->percorsoProgramma.empty()) return "";
    return totale->percorsoProgramma + "/img/ce.jpg";
}

std::string reportCommessa::percorsoLogoProgramma() {
    if (totale == nullptr || totale->percorsoProgramma.empty()) return "";
    return totale->percorsoProgramma + "/dati/logo_programma.jpg";
}

// ---------------------------------------------------------------------------
// The frame

reportCommessa::Cornice reportCommessa::corniceA4(const std::string& tipo,
                                                  const std::string& chiaveTitolo,
                                                  const std::vector<std::string>& codici) {
    // What is not set here keeps the defaults of Cornice. The title stays a key, which genera
    // translates when it prepares the header.
    Cornice c;
    c.tipo = tipo;
    c.chiaveTitolo = chiaveTitolo;
    c.codici = codici;
    c.logo = percorsoLogoAzienda();
    return c;
}

reportCommessa::Cornice reportCommessa::corniceA3(const std::string& tipo,
                                                  const std::string& chiaveTitolo,
                                                  const std::vector<std::string>& codici) {
    // Starts from the A4 frame and overrides what differs, so a change to the common parts belongs
    // in corniceA4. With both margins at 35, larghezzaUtile on the A3 page is 1190.552 - 70 =
    // 1120.552, the width the two A3 forms share out among their columns.
    Cornice c = corniceA4(tipo, chiaveTitolo, codici);
    c.orizzontale = true;
    c.a3 = true;
    c.tipoIntestazione = 2;
    c.margineSinistro = 35;
    c.margineDestro = 35;
    return c;
}

// Takes a frame and a body to a saved file. The checks come before the document is made, and each
// gives its own message. From there on, whatever the setup, the body or the save throws is caught
// and becomes a print error and false, so a body needs no error handling of its own. True means
// that salva returned without throwing.
bool reportCommessa::genera(const Cornice& cornice,
                            const std::function<void(documentoPdf&)>& corpo) {
    if (cornice.controlloDatiCE && !datiCEPresenti()) return false;
    if (!cartellaValida()) return false;
    try {
        documentoPdf d(cornice.orizzontale);
        d.margineSinistro = cornice.margineSinistro;
        d.margineDestro = cornice.margineDestro;
        d.margineInferiore = cornice.margineInferiore;
        if (cornice.a3) {
            // Set over the size the document was constructed with. The page is wider than it is
            // high, so a3 belongs with orizzontale, as corniceA3 sets them.
            d.larghezzaPagina = 1190.552f;
            d.altezzaPagina = 841.89f;
        }
        // Type 0 leaves the document without a header. The company logo comes from the frame, the
        // program's own is looked up here.
        if (cornice.tipoIntestazione != 0) {
            const std::string nome = commessa != nullptr ? commessa->getNome() : std::string();
            d.impostaIntestazione(cornice.tipoIntestazione, cornice.logo, percorsoLogoProgramma(),
                                  {T(cornice.chiaveTitolo), valoreImpostazione("Intestazione2"),
                                   T("COMMESSA") + " nr. " + nome},
                                  cornice.codici);
        }
        if (cornice.piePagina)
            d.impostaPiePagina(T("CF_INT") + " " + valoreImpostazione("Intestazione2"));
        d.inizia();
        if (corpo) corpo(d);
        // The path is asked for after the body has drawn, because percorsoReport may create the
        // folder: a body that throws leaves no new folder behind. An empty path is thrown so that
        // it ends in the handler below like a failed save.
        const std::string percorso = percorsoReport(cornice.tipo);
        if (percorso.empty()) throw erroreDocumentoPdf();
        d.salva(percorso);
        return true;
    } catch (const erroreDocumentoPdf& e) {
        erroreStampa(e.percorso, e.errore);
        return false;
    } catch (...) {
        erroreStampa();
        return false;
    }
}

// ---------------------------------------------------------------------------
// Material pre-processing form

bool reportCommessa::creaPrelavorazioni(bool bianco) {
    // The blank form differs in file name and form code alone: corpoPrelavorazioni is not told
    // which of the two it draws, and the operation cells are left for completing by hand in both.
    const Cornice c = corniceA3(bianco ? "prelavBlanc" : "prelav", "Comm_PrelavMat",
                                {bianco ? "MOD_PREL_COM_BLANC" : "MOD_PREL_COM", "Rev. 1.1",
                                 "del 21/06/2012"});
    return genera(c, [this](documentoPdf& d) { corpoPrelavorazioni(d); });
}

void reportCommessa::corpoPrelavorazioni(documentoPdf& d) const {
    // The fixed columns take 30 + 4 x 225 = 930 and the name column gets what remains, 1120.552 -
    // 930 = 190.552 on the A3 frame. A change to a fixed width has to be made in the 930 as well,
    // or the table no longer fills the printable width.
    const std::vector<float> larghezze = {30, larghezzaUtile(d) - 930, 225, 225, 225, 225};
    const std::vector<std::string> titoli =
        tradotti({"NUM", "NOME_MAT_COMPL", "TAGLIO_OPER_DATA_FIRMA", "PIEGA_OPER_DATA_FIRMA",
                  "FORAT_OPER_DATA_FIRMA", "CHIANF_OPER_DATA_FIRMA"});
    const auto nuovaTabella = [&] {
        std::unique_ptr<tabellaPdf> t = d.creaTabella();
        t->impostaColonne(larghezze, titoli);
        return t;
    };
    // An empty box with the operation's name, then the lines for the
    // operator and the date, completed by hand.
    const auto operazione = [](const char* chiave) {
        return PEZZO + CASELLA + PEZZO + T(chiave) + A_CAPO + T("OPER") + A_CAPO + T("DATA");
    };
    // Built once, ahead of the loops: these four cells are the same in every row, and building
    // them per row would repeat the translation lookups.
    const std::vector<std::string> operazioni = {operazione("TAGLIO"), operazione("PIEGA"),
                                                 operazione("FORAT"), operazione("CIANFR")};

    // One loop serves two layouts: a single table for the whole job, drawn after the loop, or a
    // table per mark, drawn as soon as the mark is done. The job table is made in both cases but
    // filled and drawn only in the first.
    const bool perMarca = divisoPerMarche("gestionePrelavorazioneMateriali");
    std::unique_ptr<tabellaPdf> tabellaCommessa = nuovaTabella();
    const ListaMarche& marche = *commessa->marche;
    // Counts through the whole job and does not restart with a mark, even when the tables are
    // split: after a mark with 3 positions the next one begins at 4.
    int numero = 1;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca* marca = marche.elemento(static_cast<int>(i));
        std::unique_ptr<tabellaPdf> tabellaMarca = perMarca ? nuovaTabella() : nullptr;
        // tabellaMarca is null in the single-table layout, so it may be dereferenced only when
        // perMarca holds.
        tabellaPdf& tabella = perMarca ? *tabellaMarca : *tabellaCommessa;
        for (int p = 0; p < marca->posizioni->dimensione(); ++p) {
            std::vector<std::string> riga = {interoInStringa(numero++),
                                             cella(marca->posizioni->elemento(p)->getNomeCompleto())};
            riga.insert(riga.end(), operazioni.begin(), operazioni.end());
            tabella.aggiungiRiga(riga, allineateASinistra(riga.size()));
        }
        if (perMarca) {
            tabellaMarca->disegna();
            // Breaks the page between marks and not after the last, which would leave an empty
            // page at the end. A mark without positions still has its table drawn and takes its
            // page.
            if (i + 1 < marche.dimensione()) d.nuovaPagina();
        }
    }
    if (!perMarca) tabellaCommessa->disegna();
}

// ---------------------------------------------------------------------------
// Welding plan

bool reportCommessa::creaPianoSaldatura(bool bianco) {
    const Cornice c = corniceA3(bianco ? "pianoSaldBlanc" : "pianoSald", "Comm_PianoSaldatura",
                                {bianco ? "MOD_PS_COM_BLANC" : "MOD_PS_COM", "Rev. 1.1",
                                 "del 05/09/2011"});
    return genera(c, [this, bianco](documentoPdf& d) { corpoPianoSaldatura(d, bianco); });
}

void reportCommessa::corpoPianoSaldatura(documentoPdf& d, bool bianco) const {
    const float utile = larghezzaUtile(d);
    // The last column, the notes, gets what the fixed ones leave. The blank plan has nine columns,
    // the fixed eight adding up to 1000, so 120.552 is left on the A3 frame; the filled plan drops
    // the assembly column of 150, so its fixed ones make 850 and 270.552 is left. Widths, titles
    // and the cells of rigaGiunto must keep the same order.
    const std::vector<float> larghezze =
        bianco ? std::vector<float>{30, 150, 125, 125, 150, 170, 125, 125, utile - 1000}
               : std::vector<float>{30, 150, 125, 125, 170, 125, 125, utile - 850};
    const std::vector<std::string> titoli =
        bianco ? tradotti({"NUM", "NOME_GIUNTO", "WPS", "WPQR", "ASSEMBL.", "ADDETTI.POSS.",
                           "DATA ESEC.", "LOTTO_UTIL.", "NOTE"})
               : tradotti({"NUM", "NOME_GIUNTO", "WPS", "WPQR", "ADDETTI.POSS.", "DATA ESEC.",
                           "LOTTO_UTIL.", "NOTE"});
    const auto nuovaTabella = [&] {
        std::unique_ptr<tabellaPdf> t = d.creaTabella();
        t->impostaColonne(larghezze, titoli);
        return t;
    };
    const std::string assemblaggio = T("OPER") + A_CAPO + T("DATA");

    // Fills a row from the left and lets the resize at the end supply the missing cells. A joint
    // with a WPS gives eight cells in the filled plan, the full row, and six in the blank one,
    // where date, lot and notes stay empty for writing in by hand. A joint without a WPS gives
    // two.
    const auto rigaGiunto = [&](const Giunto& g, int numero) {
        std::vector<std::string> riga = {interoInStringa(numero), cella(g.getNomeCompleto())};
        // A joint without WPS shows its number and name only, whatever else
        // it records.
        if (const WPS* w = g.getWps()) {
            riga.push_back(cella(w->getNome()));
            riga.push_back(w->getWpqr() != nullptr ? cella(w->getWpqr()->getNome()) : "N.D.");
            if (bianco) {
                riga.push_back(assemblaggio);
                // The blank plan offers the welders qualified for the WPS, one per line with a
                // box, and does not look at the one recorded on the joint. A missing list or a
                // null entry is passed over, so the cell may come out empty.
                std::string saldatori;
                if (const ListaDipendenti* lista = w->saldatoriQualificati.get())
                    for (unsigned k = 0; k < lista->getNumero(); ++k)
                        if (const Dipendente* s = lista->getDipendente(static_cast<int>(k)))
                            saldatori += PEZZO + CASELLA + PEZZO + cella(s->getNomeVisualizzato()) + A_CAPO;
                riga.push_back(saldatori);
            } else {
                riga.push_back(g.getAddetto() != nullptr ? cella(g.getAddetto()->getNomeVisualizzato()) : "");
                riga.push_back(dataInStringa(g.getData()));
                riga.push_back(cella(g.getCodiceLotto()));
                riga.push_back(cellaSuPiuRighe(g.getNotaEsecuzione()));
            }
        }
        // Pads a short row with empty strings up to the number of columns, nine or eight, so that
        // the alignments made from riga.size() cover the full row too.
        riga.resize(larghezze.size());
        return riga;
    };

    // Same two layouts as in corpoPrelavorazioni, chosen by a setting of its own, with the page
    // break between marks and none after the last.
    const bool perMarca = divisoPerMarche("gestionePianoSaldature");
    std::unique_ptr<tabellaPdf> tabellaCommessa = nuovaTabella();
    const ListaMarche& marche = *commessa->marche;
    int numero = 1;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca* marca = marche.elemento(static_cast<int>(i));
        std::unique_ptr<tabellaPdf> tabellaMarca = perMarca ? nuovaTabella() : nullptr;
        tabellaPdf& tabella = perMarca ? *tabellaMarca : *tabellaCommessa;
        for (unsigned k = 0; k < marca->giunti->dimensione(); ++k) {
            // The number goes up for every joint, with or without a WPS, and runs on from mark to
            // mark.
            const std::vector<std::string> riga =
                rigaGiunto(*marca->giunti->elemento(static_cast<int>(k)), numero++);
            tabella.aggiungiRiga(riga, allineateASinistra(riga.size()));
        }
        if (perMarca) {
            tabellaMarca->disegna();
            if (i + 1 < marche.dimensione()) d.nuovaPagina();
        }
    }
    if (!perMarca) tabellaCommessa->disegna();
}

// ---------------------------------------------------------------------------
// Job summary

bool reportCommessa::creaRiassunto() {
    const Cornice c = corniceA4("riass", "Comm_Riass", {"MOD_RIA_COM", "Rev. 1.1", "del 05/09/2011"});
    return genera(c, [this](documentoPdf& d) { corpoRiassunto(d); });
}

// Writes the job's data in a small table, then the marks one after another, with their positions
// and joints as indented text. The indents are state kept in the document, so every shift to the
// right in the loops needs its equal shift back, or the marks that follow would start further and
// further in.
void reportCommessa::corpoRiassunto(documentoPdf& d) const {
    const Commessa& c = *commessa;
    d.impostaDimensioneCarattere(12);
    // Put on one line before the test for empty, so that the title is chosen by the text that will
    // be printed.
    const std::string committente = suUnaRiga(c.getCommittente());
    d.scrivi(committente.empty() ? T("RIEPILOGO_COMMESSA")
                                 : T("RIEPILOGO_COMMESSA_del_COMMIT") + ": " + committente);
    d.nuovaRiga();
    d.impostaDimensioneCarattere(8);

    const float terzo = larghezzaUtile(d) / 3;
    std::unique_ptr<tabellaPdf> dati = d.creaTabella();
    dati->impostaColonne({terzo, terzo, terzo}, {"", "", ""});
    // The table serves as a three-column layout, so its empty titles are not shown.
    dati->mostraIntestazione(false);
    // A value not given leaves its cell empty, without a label standing alone. The class and the
    // two dates above the optional values are labelled in any case.
    const auto etichetta = [](const char* chiave, const std::string& valore) {
        return valore.empty() ? std::string() : T(chiave) + ": " + cellaSuPiuRighe(valore);
    };
    dati->aggiungiRiga({T("COMM_CLAS_ESEC") + ": " + c.getTestoClasseEsecuzione(),
                        T("COMM_dataInizio") + ": " + dataInStringa(c.getDataInizio()),
                        T("COMM_dataFine") + ": " + dataInStringa(c.getDataFinePrevista())},
                       allineateASinistra(3));
    dati->aggiungiRiga({etichetta("COMM_luogo", c.getLuogo()), etichetta("COMM_PENALI", c.getPenali()),
                        etichetta("COMM_note", c.getNote())},
                       allineateASinistra(3));
    dati->disegna();

    const TestiRiassunto t;
    // A heading, on one line as the writer sets it (and measures it here).
    const auto titoloGiunto = [&t](const Giunto& g, unsigned k) {
        // k counts from 0 and the printed number from 1, so the first joint is "g1.". The two
        // positions are named only when both are set; with one missing the heading says they are
        // not defined.
        std::string giunto = "g" + interoInStringa(static_cast<int>(k) + 1) + ". " + t.giunto + " " + g.getNome() +
                             " " + t.dellePosizioni;
        if (g.posizione1 != nullptr && g.posizione2 != nullptr)
            return suUnaRiga(giunto + ": " + g.posizione1->getNome() + " e " + g.posizione2->getNome());
        return suUnaRiga(giunto + ": " + t.nonDefiniti);
    };
    // A heading stays on the page of its first line of content: a mark's
    // first position, or its first joint's heading with that joint's first
    // line; a joint's first line of detail.
    const float passo = d.passoRiga();
    const ListaMarche& marche = *c.marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        const std::string n = interoInStringa(static_cast<int>(i) + 1);
        d.nuovaRiga();
        // Room the mark's heading needs below it, worked out before the heading is written. With
        // positions it is one line. With joints alone it is the rows of the first joint's heading
        // plus one line of detail, so a heading that wraps onto 2 rows asks for 3 steps. A mark
        // with neither asks for nothing.
        float seguito = 0;
        if (marca.posizioni->dimensione() > 0) {
            seguito = passo;
        } else if (marca.giunti->dimensione() > 0) {
            // The joint headings will be written after the indent by n + ". ", which is not in
            // force yet. Its width is therefore taken off here, rounded up, so that the rows are
            // counted on the narrower line.
            const float larghezza = larghezzaUtile(d) - d.rientro - std::ceil(d.larghezzaTesto(n + ". "));
            const std::size_t righe =
                d.dividiInRighe(titoloGiunto(*marca.giunti->elemento(0), 0), larghezza, 0).size();
            seguito = passo * static_cast<float>(righe + 1);
        }
        // The CE code joins the job's id and the mark's: job 12 and mark 3 give "M12_3".
        d.scriviTitolo(n + ") " + marca.getNome() + " ( codice CE M" + c.getId() + "_" + marca.getId() + " ) " +
                           t.contenente + ": ",
                       seguito);
        // Undone at the end of the mark with the same text; the two must change together.
        d.spostaDestraDiTesto(n + ". ");

        for (int p = 0; p < marca.posizioni->dimensione(); ++p) {
            const Posizione& posizione = *marca.posizioni->elemento(p);
            const ParametriSaldatura& r = *posizione.parametri;
            std::string testo = "p" + interoInStringa(p + 1) + ". " + t.posizione + " " +
                                suUnaRiga(posizione.getNome()) + " " +
                                t.diTipo + " " + r.descrizioneForma1() + " - " + t.caratteristiche + ": " +
                                t.spessore + " - " + t.misura(r.spessore1[ParametriSaldatura::MIN]);
            // The diameter is added for the shape "T" alone. misura ends with its own comma, so
            // the next item can be appended directly whether or not the diameter is there.
            if (r.forma1 == "T") testo += t.diametro + " - " + t.misura(r.diametro1[ParametriSaldatura::MIN]);
            testo += t.qualita + " - " + r.descrizioneGruppoMateriale1();
            d.nuovaRiga();
            d.scrivi(testo);
        }
        // Positions break the line before their text, not after it, so this ends the last one, or
        // the mark's heading when there are none.
        d.nuovaRiga();

        for (unsigned k = 0; k < marca.giunti->dimensione(); ++k) {
            const Giunto& g = *marca.giunti->elemento(static_cast<int>(k));
            // Asks for one step of room, for the first line of the detail written below.
            d.scriviTitolo(titoloGiunto(g, k), passo);
            d.nuovaRiga();
            d.spostaDestra(10);

            // A value on one line, or the words for one not given.
            const auto oppure = [](const std::string& valore, const std::string& mancante) {
                const std::string riga = suUnaRiga(valore);
                return riga.empty() ? mancante : riga;
            };
            // Names and places on one line; the special requests are a text of lines.
            d.scrivi(t.esecuzione + ": " + oppure(dataInStringa(g.getData()), t.nonDefinita) + "; " + t.luogo +
                     ": " + oppure(g.getLuogoSaldatura(), t.nonDefinito) + "; " + t.wps + ": " +
                     oppure(g.getWps() != nullptr ? g.getWps()->getNome() : "", t.nonDefinita) + " " +
                     t.livello + ": " +
                     (g.getClasseEsecuzione() == -1 ? t.nonDefinito : g.getTestoClasseEsecuzione()) + "; " +
                     t.addetto + ": " +
                     (g.getAddetto() != nullptr ? suUnaRiga(g.getAddetto()->getNomeVisualizzato()) : t.nonDefinito));
            d.nuovaRiga();
            // Without requests both the label and the line are left out.
            if (!g.getRichieste().empty()) {
                d.scrivi(t.richieste + ": " + g.getRichieste());
                d.nuovaRiga();
            }
            d.spostaSinistra(10);
        }
        d.spostaSinistraDiTesto(n + ". ");
    }
}

// ---------------------------------------------------------------------------
// Requirements review

bool reportCommessa::creaRiesame() {
    const Cornice c =
        corniceA4("riesame", "RIESAME_REQUISITI", {"MOD_REE_COM", "Rev. 1.0", "del 13/09/2012"});
    return genera(c, [this](documentoPdf& d) { corpoRiesame(d); });
}

void reportCommessa::corpoRiesame(documentoPdf& d) const {
    const Commessa& c = *commessa;
    d.impostaDimensioneCarattere(8);
    const float utile = larghezzaUtile(d);

    // Starts from the job's class and adds those of the joints that are not in the list yet, in
    // the order met: a job of class A with joints A, B and B gives A and B. As the job's entry is
    // there from the start, unaPerRiga has at least one entry for this row.
    std::vector<std::string> classi = {c.getTestoClasseEsecuzione()};
    const ListaMarche& marche = *c.marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const ListaGiunti& giunti = *marche.elemento(static_cast<int>(i))->giunti;
        for (unsigned k = 0; k < giunti.dimensione(); ++k) {
            const Giunto& g = *giunti.elemento(static_cast<int>(k));
            // A class of 0 or below, such as the -1 of a joint without one, is left out of the
            // list.
            if (g.getClasseEsecuzione() > 0 && !contieneStringa(g.getTestoClasseEsecuzione(), classi))
                classi.push_back(g.getTestoClasseEsecuzione());
        }
    }

    std::unique_ptr<tabellaPdf> dati = d.creaTabella();
    dati->impostaColonne({230, utile - 230}, {T("PIANIFICAZIONE"), T("DESCRIZ")});
    // The first of each pair is a key, translated when the row is added, and the second is the
    // finished cell. The list of scanned documents may be empty, and unaPerRiga then gives an
    // empty cell.
    const std::pair<const char*, std::string> righe[] = {
        {"COMM_COMMIT", cella(c.getCommittente())},
        {"COMM_dataInizio", dataInStringa(c.getDataInizio())},
        {"COMM_dataFine", dataInStringa(c.getDataFinePrevista())},
        {"COMM_cantiere", cellaSuPiuRighe(c.getLuogo())},
        {"COMM_VINCOLI", cellaSuPiuRighe(c.getPenali())},
        {"COMM_NORME", T(c.getUso1090() ? "1090_SI" : "1090_NO") + ", " + A_CAPO + T("3834_SI")},
        {"COMM_CLAS_ESEC_EXC", unaPerRiga(classi)},
        {"COMM_DOC_PROGETTO", unaPerRiga(celle(c.documentiScansionati))},
    };
    for (const auto& r : righe) dati->aggiungiRiga({T(r.first) + ": ", r.second}, allineateASinistra(2));
    dati->disegna();
    d.nuovaRiga();

    // The signature stays on the page of the check-list it signs: the last
    // category's last row keeps room below it for the signature table.
    std::unique_ptr<tabellaPdf> firma = d.creaTabella();
    // Prepared before the categories because its starting height is needed while the last of them
    // is laid out, but drawn after them all.
    firma->impostaColonne({230, utile - 230}, {T("data"), T("firma")});
    firma->aggiungiRiga({"", ""}, allineateASinistra(2));

    const CommessaRiesame& riesame = *c.riesame;
    for (int k = 0; k < riesame.numeroCategorie(); ++k) {
        std::unique_ptr<tabellaPdf> categoria = d.creaTabella();
        categoria->impostaColonne({230, 30, utile - 260},
                                  {T(riesame.getCategoria(k)), "", T("NOTE")});
        // Has to be set before the table is drawn, and on the last category alone: the others are
        // followed by another category, not by the signature.
        if (k + 1 == riesame.numeroCategorie()) categoria->tieniConSeguito(firma->altezzaInizio());
        for (int v = 0; v < riesame.numeroVoci(k); ++v) {
            const int risposta = riesame.getRisposta(k, v);
            const std::string nota = riesame.getNota(k, v);
            // The warning does not stop the form: the row is added all the same, and three such
            // items give three warnings.
            if (risposta == CommessaRiesame::NON_FATTIBILE && nota.empty())
                accoda(T("HAI_UNA_VOCE_NON_FATTIBILE_SENZA_COMMENTI__CONTINUA?"), T("Attenzione"),
                       gestoreMessaggi::AVVISO);
            categoria->aggiungiRiga({T(riesame.getVoce(k, v)), segnoRisposta(risposta), cellaSuPiuRighe(nota)},
                                    allineateASinistra(3));
        }
        categoria->disegna();
        d.nuovaRiga();
    }
    firma->disegna();
}
