// The welding procedures: the WPQR's range of qualification, the WPS
// document, and the registers of WPSs and WPQRs.

#include "reports/reportGenerale.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "procedures/regole15614.h"
#include "reports/documentoPdf.h"
#include "reports/orologioReport.h"
#include "reports/tabellaPdf.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string A_CAPO = "\xA7lb";

std::string data(std::time_t t) { return dataInStringa(t, false, true); }

// How far right of the margin the WPS's approval stands.
const int RIENTRO_APPROVAZIONE = 300;

std::string senzaUltimi(std::string testo, std::size_t n) {
    testo.erase(testo.size() - std::min(n, testo.size()));
    return testo;
}

// The drawing of a WPS or WPQR: a regular file in the record's folder. Any
// other path (no drawing named, so the folder itself; a file gone) counts as
// missing, and the writer draws its placeholder in its place.
std::string percorsoDisegno(const std::string& cartella, const std::string& disegno) {
    const std::string percorso = cartella + disegno;
    return !disegno.empty() && os::eFileOrdinario(percorso) ? percorso : "";
}

// ---- Grouping the passes of a WPS for its welding details ----

// Passes that share a key, in the order of their first pass: the names as
// "1), 2), " (nomi), shown without the last two characters.
struct Gruppo {
    std::string chiave, chiave2;
    std::string nomi;
    std::string elenco() const { return senzaUltimi(nomi, 2); }
};

void unisci(std::vector<Gruppo>& gruppi, const std::string& chiave, const std::string& chiave2,
            const std::string& digitato) {
    const std::string nome = suUnaRiga(digitato);
    for (Gruppo& g : gruppi) {
        if (g.chiave == chiave && g.chiave2 == chiave2) {
            g.nomi += nome + "), ";
            return;
        }
    }
    gruppi.push_back({chiave, chiave2, nome + "), "});
}

struct GruppiPassate {
    std::vector<Gruppo> processi, fili, gas;
};

GruppiPassate raggruppa(const WPS& wps) {
    GruppiPassate g;
    for (const auto& p : wps.passate) {
        // A process and a mode print on one line, and group as they print.
        unisci(g.processi, suUnaRiga(p->tecnologia287), suUnaRiga(p->tipo), p->nome);
        if (!p->id_matApp.empty()) unisci(g.fili, p->id_matApp, "", p->nome);
        if (p->usaGas() && !p->id_gas.empty()) unisci(g.gas, p->id_gas, "", p->nome);
    }
    return g;
}

// The name of the live filler or gas with that Id: the last one that has it.
std::string nomeFilo(const classTotale& totale, const std::string& id) {
    std::string nome;
    for (int i = 0; totale.listaMatApp && i < totale.listaMatApp->getNumero(); ++i) {
        const MatApp* m = totale.listaMatApp->getMatApp(i);
        if (m->getId() == id) nome = m->getNome();
    }
    return nome;
}

std::string nomeGas(const classTotale& totale, const std::string& id) {
    std::string nome;
    for (int i = 0; totale.listaGas && i < totale.listaGas->getNumero(); ++i) {
        const Gas* g = totale.listaGas->getGas(i);
        if (g->getId() == id) nome = g->getNome();
    }
    return nome;
}

}  // namespace

// ---------------------------------------------------------------- the WPQR

bool reportGenerale::creaReportWPQR(const WPQR* wpqr) {
    if (wpqr == nullptr) return false;
    Cornice c;
    c.tipo = "report_wpqr";
    wpqr->cartelle.crea();
    c.cartella = wpqr->cartella();
    c.riga1 = traduci("WPQR_N") + " " + wpqr->getNome() + " del " + data(wpqr->getDataRilascio());
    c.riga3 = traduci("REPORT_RANGE_SECONDO_15614_1");
    c.codici = {"WPQR_MOD", "Rev. 1.0", "del 08/11/2012"};
    return scriviReport(c, [this, wpqr](documentoPdf& d) {
        const regole15614& regole = *totale->regole15614;
        const WPQR& q = *wpqr;
        d.impostaDimensioneCarattere(12);
        d.scriviCentrato(traduci("CAMPO_DI_QUALIFICA"));
        d.nuovaRiga();
        d.nuovaRiga();
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        tabella->impostaColonne({200, d.larghezzaPagina - d.margineSinistro - d.margineDestro - 200},
                                {"", ""});
        tabella->mostraIntestazione(false);
        const auto riga = [&](const char* chiave, const std::string& valore) {
            tabella->aggiungiRiga({traduci(chiave) + ": ", valore}, {'l', 'l'});
        };
        riga("PROCESSI_QUALIF", regole.testoProcessi(q));
        riga("TIPI_GIUNZ_QUALIF", regole.testoTipiGiunto(q));
        riga("QUALITA_MATER_BASE_GRUPPO_CR_ISO_15608", regole.testoGruppiMateriale(q));
        riga("SPESSORI_MATER_BASE_E_GOLA_mm", regole.testoSpessori(q));
        riga("PASSATA_UNICA_MULTIPLA", tabellaPdf::letteraleSuUnaRiga(q.singolaMultipla));
        riga("DIAM_MATER_BASE_mm", regole.testoDiametro(q));
        riga("MAT_D_APPORTO", regole.testoMaterialeApporto(q));
        riga("GAS", regole.testoGas(q));
        riga("TIPO_CORR_POLAR", regole.testoCorrente(q));
        riga("APP_TERMICO", regole.testoApportoTermico(q));
        riga("POSIZ_SALD", regole.testoPosizioni(q));
        riga("PRERISCALDO", regole.testoPreriscaldo(q));
        riga("INTERPASS", regole.testoInterpass(q));
        tabella->disegna();

        // The drawing starts a little below the table: its white ground
        // would otherwise hide the last rule and the letters above it.
        std::string disegno = percorsoDisegno(q.cartella(), q.getDisegno());
        float altezza = 0;
        d.immagine(disegno, 150, altezza, 400, d.margineSinistro + 20, d.y - 10, {});
    });
}

// ---------------------------------------------------------------- the WPS

bool reportGenerale::creaReportWPS(const WPS* wps) {
    if (wps == nullptr) return false;
    const bool preliminare = wps->preliminare;
    Cornice c;
    c.tipo = tipoReportWPS(*wps);
    wps->cartelle.crea();
    c.cartella = wps->cartella();
    c.riga1 = traduci(preliminare ? "pWPS_N" : "WPS_N") + " " + wps->getNome() + " del " +
              data(wps->getDataRilascio());
    c.riga3 = traduci(preliminare ? "SPEC_PROC_SALD_PRELIM_EN_ISO_15609_1"
                                  : "SPEC_PROC_SALD_EN_ISO_15609_1");
    c.codici = {"WPS_MOD", "Rev. 1.0", "del 24/10/2012"};
    // This document keeps the writer's wider left margin.
    c.margineSinistro = 60;
    c.margineDestro = 20;
    return scriviReport(c, [this, wps](documentoPdf& d) {
        const WPS& w = *wps;
        d.impostaDimensioneCarattere(12);
        scriviTestaWPS(d, w);

        // Each table under its centred heading at 12 points, an empty line
        // between them; the table's rows at 8. The heading stands on the
        // page where its table starts.
        using Tabella = std::unique_ptr<tabellaPdf> (reportGenerale::*)(documentoPdf&, const WPS&);
        const auto sezione = [&](const char* titolo, Tabella tabella, int distacco) {
            d.impostaDimensioneCarattere(8);
            const std::unique_ptr<tabellaPdf> t = (this->*tabella)(d, w);
            d.impostaDimensioneCarattere(12);
            d.spostaGiu(distacco);
            d.scriviCentratoTitolo(traduci(titolo), d.passoRiga() + t->altezzaInizio(8));
            d.nuovaRiga();
            d.impostaDimensioneCarattere(8);
            t->disegna();
        };
        sezione("DETTAGLI_E_SEQUENZA_DELLA_SALDATURA", &reportGenerale::tabellaDettagliWPS, 0);
        sezione("DESCRIZ_PASSATE", &reportGenerale::tabellaPassateWPS, 5);
        sezione("DESCRIZ_MAT_BASE", &reportGenerale::tabellaMaterialiWPS, 5);

        if (const WPQR* q = w.getWpqr()) {
            d.nuovaRiga();
            d.scrivi(totale->regole15614->testoSpessoreGolaWps(*q));
        }
        // The approval: the coordinator's title with the name under it, to
        // the right, two empty lines below the WPS's last line. It is never
        // on a page of its own: the empty lines give way at a page's foot,
        // and when even then it cannot share the page of the WPS's last
        // line, that line goes over with it.
        const std::vector<Dipendente*> coordinatori =
            totale->organigramma ? totale->organigramma->getCoordinatori() : std::vector<Dipendente*>();
        const std::string titolo = traduci("COORD_SALDATURA");
        const float passo = d.passoRiga();
        const float rigaApprovazione = d.larghezzaPagina - d.margineSinistro - RIENTRO_APPROVAZIONE - d.margineDestro;
        const std::size_t righeTitolo = std::max<std::size_t>(d.dividiInRighe(titolo, rigaApprovazione, 0).size(), 1);
        // How far the approval reaches below its first line.
        const float approvazione =
            static_cast<float>(righeTitolo - 1) * passo + (coordinatori.empty() ? 0 : passo);
        scriviParametriWPS(d, w, passo + approvazione);

        d.distaccoCedevole(2, approvazione);
        d.spostaDestra(RIENTRO_APPROVAZIONE);
        d.scriviTitolo(titolo, coordinatori.empty() ? 0 : passo);
        d.nuovaRiga();
        if (!coordinatori.empty()) d.scrivi(suUnaRiga(coordinatori.front()->getNomeVisualizzato()));
    });
}

void reportGenerale::scriviTestaWPS(documentoPdf& d, const WPS& w) {
    // The drawing at the top right, 150 points wide at most; the
    // placeholder stands in, at the same size, for one that is missing or
    // cannot be used.
    std::string disegno = percorsoDisegno(w.cartella(), w.getDisegno());
    float h = 0;
    float larghezza = 150;
    d.dimensioniImmagineFile(h, 150, larghezza, disegno);
    if (h == 0) {
        disegno = d.immagineNonDisponibile;
        larghezza = 150;
        d.dimensioniImmagineFile(h, 150, larghezza, disegno);
    }
    float altezza = 0;
    d.immagine(disegno, h, altezza, larghezza, d.larghezzaPagina - larghezza - d.margineDestro,
               d.y + d.dimensioneCarattere + d.interlinea, {});
    const float y0 = d.y;
    d.spostaGiu(-static_cast<int>(h));

    if (!w.preliminare) {
        // The identification lines wrap before the drawing, not at the margin.
        const float margine = d.margineDestro;
        d.margineDestro = margine + larghezza + 10;
        const WPQR* q = w.getWpqr();
        const std::string righe[] = {
            traduci("WPQR_SUPPORTO") + ": " + (q ? suUnaRiga(q->getNome()) : ""),
            traduci("n_revisione") + ": " + suUnaRiga(w.getNumRevisione()),
            traduci("data_rev") + ": " + data(w.getDataRevisione()),
            traduci("descrizione") + ": " + w.getDescrizione(),
        };
        for (const std::string& riga : righe) {
            d.scrivi(riga);
            d.nuovaRiga();
        }
        d.margineDestro = margine;
    }
    if (d.y > y0) d.spostaGiu(static_cast<int>(d.y - y0));
}

std::unique_ptr<tabellaPdf> reportGenerale::tabellaDettagliWPS(documentoPdf& d, const WPS& w) {
    const GruppiPassate gruppi = raggruppa(w);
    std::string processi;
    for (const Gruppo& g : gruppi.processi)
        processi += g.elenco() + " " + g.chiave + "( " + g.chiave2 + " );" + A_CAPO;

    const AnagraficaMatApp& catalogoFili = *totale->gestoreAnagrafiche->anagraficaMatApp;
    std::string fili;
    for (const Gruppo& g : gruppi.fili) {
        const MatApp* m = totale->listaMatApp ? totale->listaMatApp->trovaPerId(g.chiave) : nullptr;
        if (m == nullptr) continue;
        fili += g.elenco() + " " + tabellaPdf::letteraleSuUnaRiga(m->getNome()) + "; " + "fabbricato da " +
                tabellaPdf::letterale(valoreConUnita(m->getFabbricante(), "", traduci("NON_DEFINITO"))) + "; ";
        for (std::size_t k = 0; k < catalogoFili.id.size(); ++k)
            if (catalogoFili.id[k] == m->id_MA_mediatore)
                fili += traduci("CLASSIF") + " " + catalogoFili.nomeFilo[k] + ";" + A_CAPO;
    }
    std::string gas;
    for (const Gruppo& g : gruppi.gas) {
        const Gas* trovato = totale->listaGas ? totale->listaGas->trovaPerId(g.chiave) : nullptr;
        if (trovato == nullptr) continue;
        gas += g.elenco() + " " + tabellaPdf::letteraleSuUnaRiga(trovato->getNome()) + "; " + traduci("CLASSIF") + " " +
               tabellaPdf::letterale(valoreConUnita(trovato->getClassificazione14175(), "", traduci("NON_DEFINITA"))) +
               ";" + A_CAPO;
    }

    const ParametriSaldatura& p = w.parametri;
    std::string altri;
    if (p.spessoreGola[0] > 0 && p.spessoreGola[1] > 0)
        altri += "Spessore gola: " + numeroStampato(p.spessoreGola[0]) + "-" +
                 numeroStampato(p.spessoreGola[1]) + "mm;" + A_CAPO;
    if (p.angoloBCW[0] > 0 && p.angoloBCW[1] > 0)
        altri += "Angolo branch: " + numeroStampato(p.angoloBCW[0]) + "\xB0 - " +
                 numeroStampato(p.angoloBCW[1]) + "\xB0";

    std::string giunto = p.tipo;
    if (!p.dettaglio.empty()) giunto += ": " + p.dettaglio + " - " + p.descrizioneDettaglio();

    std::string posizione;
    const TabellaPosizioni& posizioni = totale->tabelleSaldatura->posizioni;
    for (int i = 0; i < posizioni.numero(); ++i)
        if (posizioni.codice(i) == p.posizione) posizione = p.posizione + " - " + posizioni.descrizione(i);

    std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
    tabella->impostaColonne({140, d.larghezzaPagina - d.margineSinistro - d.margineDestro - 140},
                            {"", ""});
    tabella->mostraIntestazione(false);
    const auto riga = [&](const char* chiave, const std::string& valore) {
        tabella->aggiungiRiga({traduci(chiave) + ": ", valore}, {'l', 'l'});
    };
    if (!processi.empty()) riga("PROCESSO_DI_SALDATURA", senzaUltimi(processi, 2));
    riga("TIPO_GIUNTO_DETTAGLIO", giunto);
    if (!altri.empty()) riga("ALTRI_DATI", altri);
    if (!fili.empty()) riga("mater_d'app", senzaUltimi(fili, 2));
    if (!gas.empty()) riga("gas", senzaUltimi(gas, 2));
    riga("POSIZ_SALDATURA", posizione);
    return tabella;
}

std::unique_ptr<tabellaPdf> reportGenerale::tabellaPassateWPS(documentoPdf& d, const WPS& w) {
    const float x = (d.larghezzaPagina - d.margineSinistro - d.margineDestro - 360) * 0.5f;
    std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
    std::vector<std::string> titoli;
    for (const char* chiave : {"Npass", "Processo", "tipo", "MatApp", "Gas", "tipoCorr", "A(range)",
                               "V(range)", "Speed(mm/min)", "appTermico(kJ/mm)"})
        titoli.push_back(traduci(chiave));
    tabella->impostaColonne({30, 30, 60, x, x, 40, 50, 50, 50, 50}, titoli);
    for (const auto& p : w.passate) {
        std::vector<std::string> celle = {p->nome, p->tecnologia287, p->tipo, nomeFilo(*totale, p->id_matApp),
                                          p->usaGas() ? nomeGas(*totale, p->id_gas) : "", p->tipoCorrente,
                                          p->amperRange, p->voltRange, p->speedRange,
                                          numeriStampati(p->getAppTermico())};
        for (std::string& cella : celle) cella = tabellaPdf::letteraleSuUnaRiga(cella);
        tabella->aggiungiRiga(celle, std::vector<char>(10, 'l'));
    }
    return tabella;
}

std::unique_ptr<tabellaPdf> reportGenerale::tabellaMaterialiWPS(documentoPdf& d, const WPS& w) {
    std::string gruppo[2] = {traduci("NON_DEFINITO"), traduci("NON_DEFINITO")};
    std::string snervamento[2] = {gruppo[0], gruppo[1]};
    const AnagraficaMatBase& catalogo = *totale->gestoreAnagrafiche->anagraficaMatBase;
    const std::vector<std::string>* lati[2] = {&w.id_MB_mediatore_1, &w.id_MB_mediatore_2};
    for (std::size_t k = 0; k < catalogo.id.size(); ++k) {
        for (int l = 0; l < 2; ++l) {
            if (lati[l]->empty() || catalogo.id[k] != lati[l]->front()) continue;
            gruppo[l] = catalogo.relazioneCodice287[k];
            snervamento[l] = catalogo.resilienza[k];
        }
    }

    // A side's yield strength and thickness range as measurements only when
    // they are set: a side without them reads not defined, with no unit.
    const std::string nd = traduci("NON_DEFINITO");
    const auto intervallo = [&nd](const ParametriSaldatura::Intervallo& s) {
        if (s[0] == 0 && s[1] == 0) return nd;
        return numeroStampato(s[0]) + "-" + numeroStampato(s[1]) + " mm";
    };
    const ParametriSaldatura& p = w.parametri;
    const std::string forma[2] = {p.forma1 + " - " + p.descrizioneForma1(),
                                  p.forma2 + " - " + p.descrizioneForma2()};
    const ParametriSaldatura::Intervallo* spessore[2] = {&p.spessore1, &p.spessore2};
    const ParametriSaldatura::Intervallo* diametro[2] = {&p.diametro1, &p.diametro2};
    std::vector<std::string> righe[5];
    for (int l = 0; l < 2; ++l) {
        const auto& s = *spessore[l];
        const auto& dm = *diametro[l];
        righe[0].push_back(traduci("FORMA") + ": " + forma[l]);
        righe[1].push_back(traduci("GRUPPO_CR_ISO_15608") + ": " + gruppo[l]);
        righe[2].push_back(traduci("SNERVAMENTO") + ": " + valoreConUnita(snervamento[l], "N/mm\xB2", nd));
        righe[3].push_back(traduci("SPESSORE_range") + ": " + intervallo(s));
        // A range with only its upper end set starts from 0, never from a
        // bare dash that reads as a negative diameter.
        righe[4].push_back(traduci("DIAM_range") + ": " +
                           (dm[0] != 0 || dm[1] != 0 ? numeroStampato(dm[0]) : " ") +
                           (dm[1] != 0 ? "-" + numeroStampato(dm[1]) + " mm" : " "));
    }

    const float meta = (d.larghezzaPagina - d.margineSinistro - d.margineDestro) * 0.5f;
    std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
    tabella->impostaColonne({meta, meta},
                            {traduci("MAT_BASE_1") + ": ", traduci("MAT_BASE_2") + ": "});
    for (const std::vector<std::string>& riga : righe) tabella->aggiungiRiga(riga, {'l', 'l'});
    return tabella;
}

void reportGenerale::scriviParametriWPS(documentoPdf& d, const WPS& w, float seguito) {
    const std::string np = traduci("NON_PERTINENTE");
    const std::string nd = traduci("NON_DEFINITO");
    const std::string nda = traduci("NON_DEFINITA");
    // The value on one line, or the text for a value not given; NP where it
    // does not apply. The unit follows a number once (valoreConUnita); the
    // temperatures read as the WPQR prints them.
    const auto valore = [&](bool pertinente, const std::string& testo, const std::string& mancante,
                            const std::string& unita) {
        if (!pertinente) return np;
        return valoreConUnita(testo, unita, mancante);
    };
    const auto etichetta = [&](const char* chiave, const std::string& testo) {
        return traduci(chiave) + ": " + testo;
    };
    const std::string coppie[4][2] = {
        {etichetta("PREPAR_LEMBI", valore(true, w.preparazioni, nda, "")),
         etichetta("DIAM_UGELLO", valore(w.richiedeDiametroUgello(), w.diametroUgello, nd, "mm"))},
        {etichetta("CORDONE", valore(true, w.cordone, nd, "")),
         etichetta("STICK_OUT", valore(w.richiedeStickOut(), w.stickOut, nd, "mm"))},
        {etichetta("PORTATA_GAS", valore(w.richiedePortataGas(), w.portataGas, nda, "l/min")),
         etichetta("MODO_TRASTER", valore(w.richiedeModoTrasferimento(), w.modoTrasfer, nd, ""))},
        {etichetta("PRERISCALDO", regole15614::testoPreriscaldo(w.preriscaldo)),
         etichetta("INTERPASS", regole15614::testoInterpass(w.interpass))},
    };
    // Side by side, the right one from the middle of the page: a long
    // value wraps in its half, and the next pair starts below the longer.
    d.nuovaRiga();
    for (std::size_t i = 0; i < std::size(coppie); ++i) {
        const bool ultima = i + 1 == std::size(coppie);
        d.scriviAffiancati(coppie[i][0], coppie[i][1], d.larghezzaPagina * 0.5f, ultima ? seguito : 0);
        d.nuovaRiga();
    }
}

// ---------------------------------------------------------------- the registers

namespace {

// A register block: two half-width columns whose titles are never shown.
std::unique_ptr<tabellaPdf> nuovoBlocco(documentoPdf& d) {
    const float meta = (d.larghezzaPagina - d.margineSinistro - d.margineDestro) * 0.5f;
    std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
    tabella->impostaColonne({meta, meta}, {"", ""});
    tabella->mostraIntestazione(false);
    return tabella;
}

// A row joined across both columns.
const std::vector<bool> RIGA_UNITA = {false, true};

// The block drawn; a page it goes on to names its record.
void chiudiBlocco(documentoPdf& d, tabellaPdf& tabella, const std::string& seguito) {
    tabella.nominaSeguito(seguito);
    tabella.disegna();
    d.distacco(2);
}

}  // namespace

bool reportGenerale::creaListaInfoWPS() {
    Cornice c;
    c.tipo = "listaInfoWPS";
    c.riga1 = traduci("LISTA_WPS");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {"MOD_WPS", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this](documentoPdf& d) {
        const ListaWPS* lista = totale->listaWPS;
        const AnagraficaMatBase& catalogo = *totale->gestoreAnagrafiche->anagraficaMatBase;
        // One line per catalogue entry of each Id of the side, in the side's
        // order and then the catalogue's.
        const auto materiali = [&](const std::vector<std::string>& ids) {
            std::string testo;
            for (const std::string& id : ids) {
                for (std::size_t k = 0; k < catalogo.id.size(); ++k) {
                    if (catalogo.id[k] != id) continue;
                    if (!testo.empty()) testo += A_CAPO;
                    testo += tabellaPdf::letteraleSuUnaRiga(catalogo.normaMateriale[k] + " " +
                                                            catalogo.nomeMateriale[k]);
                }
            }
            return testo;
        };
        // "Name: value" on one line; the description keeps its lines.
        const auto voce = [this](const char* chiave, const std::string& valore) {
            return traduci(chiave) + ": " + tabellaPdf::letteraleSuUnaRiga(valore);
        };
        d.impostaDimensioneCarattere(8);
        const std::string segue = " " + traduci("SEGUE");
        for (int i = 0; lista && i < lista->getNumeroWPS(); ++i) {
            const WPS& w = *lista->getWPS(i);
            std::unique_ptr<tabellaPdf> tabella = nuovoBlocco(d);
            tabella->aggiungiRiga(
                {voce("nome", w.getNome()), voce("wpqr", w.getWpqr() ? w.getWpqr()->getNome() : "")}, {});
            tabella->aggiungiRigaUnita(
                {traduci("descrizione") + ": " + tabellaPdf::letterale(w.getDescrizione()), ""}, {}, RIGA_UNITA);
            tabella->aggiungiRiga({voce("data ult.Revisione", data(w.getDataRevisione())),
                                   voce("num ult.Revisione", w.getNumRevisione())},
                                  {});
            tabella->aggiungiRiga({traduci("QUAL_MAT_BASE") + ": " + materiali(w.id_MB_mediatore_1),
                                   traduci("QUAL_MAT_SALDATO") + ": " + materiali(w.id_MB_mediatore_2)},
                                  {});
            chiudiBlocco(d, *tabella, traduci("nome") + ": " + w.getNome() + segue);
        }
    });
}

bool reportGenerale::creaListaInfoWPQR() {
    Cornice c;
    c.tipo = "listaInfoWPQR";
    c.riga1 = traduci("LISTA_WPQR");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {"MOD_WPS", "Rev. 1.0", "del 28/09/2014"};
    return scriviReport(c, [this](documentoPdf& d) {
        const ListaWpqr* lista = totale->listaWpqr;
        // "Name: value" on one line; the description keeps its lines.
        const auto voce = [this](const char* chiave, const std::string& valore) {
            return traduci(chiave) + ": " + tabellaPdf::letteraleSuUnaRiga(valore);
        };
        d.impostaDimensioneCarattere(8);
        const std::string segue = " " + traduci("SEGUE");
        for (int i = 0; lista && i < lista->getNumeroWpqr(); ++i) {
            const WPQR& q = *lista->getWpqr(i);
            std::unique_ptr<tabellaPdf> tabella = nuovoBlocco(d);
            tabella->aggiungiRigaUnita({voce("nome", q.getNome()), ""}, {}, RIGA_UNITA);
            tabella->aggiungiRigaUnita({voce("dataRilascio", data(q.getDataRilascio())), ""}, {},
                                       RIGA_UNITA);
            tabella->aggiungiRiga({voce("Tipo giunto", q.parametri->tipo),
                                   voce("PASSATA_UNICA_MULTIPLA", q.singolaMultipla)},
                                  {});
            tabella->aggiungiRigaUnita({voce("QUALITA_MATER_BASE_GRUPPO_CR_ISO_15608",
                                             totale->regole15614->testoGruppiMateriale(q)),
                                        ""},
                                       {}, RIGA_UNITA);
            chiudiBlocco(d, *tabella, traduci("nome") + ": " + q.getNome() + segue);
        }
    });
}
