// The factory production control document of a job, as a blank plan with
// the inspectors' boxes and the controls still due, or as the register of
// the controls recorded: the visual test of every joint, then for each group
// of joints of one WPS and class the minimum NDT controls of its plan.

#include "reports/reportCommessa.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/controlliDovuti.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/Controllo.h"
#include "procedures/WPS.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"
#include "reports/tabellaPdf.h"
#include "welding/tipiControllo.h"

#include <algorithm>

namespace {

using serviziReport::A_CAPO;
using serviziReport::CASELLA;
using serviziReport::PEZZO;
using serviziReport::T;

const int VT = 0;

// Every employee qualified for the method, one to a line after an empty box.
std::string controllori(int metodo) {
    std::string testo;
    if (totale == nullptr || totale->listaDipendenti == nullptr) return testo;
    for (const Dipendente* d : totale->listaDipendenti->getControlloriPerMetodo(metodo))
        testo += PEZZO + CASELLA + PEZZO + tabellaPdf::letteraleSuUnaRiga(d->getNomeVisualizzato()) + A_CAPO;
    return testo;
}

// On one line: it names a group in a heading as well as in a cell.
std::string wpsEClasse(const Giunto& g) {
    return g.getWps() != nullptr ? suUnaRiga(g.getWps()->getNome()) + g.getTestoClasseEsecuzione() : "";
}

std::string tipoECodice(const std::string& nomeTipo, int tipo) {
    return nomeTipo + "(" + codiceTipoControllo(tipo) + ")";
}

// Columns 5 to 10 of a recorded control.
void datiControllo(std::vector<std::string>& riga, const Controllo& k) {
    riga[4] = k.controllore != nullptr ? tabellaPdf::letteraleSuUnaRiga(k.controllore->getNomeVisualizzato()) : "";
    riga[5] = dataInStringa(k.dataControllo);
    riga[6] = tabellaPdf::letteraleSuUnaRiga(k.esito);
    // The notes are a text of lines.
    riga[7] = tabellaPdf::letterale(k.note);
    riga[8] = dataInStringa(k.dataRiparazione);
    riga[9] = tabellaPdf::letteraleSuUnaRiga(k.esitoRiparazione);
}

const Controllo* ultimoVisivo(const Giunto& g) {
    for (auto k = g.controlli.rbegin(); k != g.controlli.rend(); ++k)
        if ((*k)->tipoControllo == VT) return k->get();
    return nullptr;
}

// The entries of a WPS's plan for a class; none outside 1 to 4.
std::vector<Controllo*> vociPiano(const std::vector<std::unique_ptr<Controllo>>* piano) {
    std::vector<Controllo*> voci;
    if (piano != nullptr)
        for (const auto& k : *piano) voci.push_back(k.get());
    return voci;
}

}  // namespace

bool reportCommessa::creaPianoControlliFabbricazione(bool bianco) {
    const Cornice c = corniceA3(bianco ? "pianoContrFabbrBlanc" : "pianoContrFabbr",
                                bianco ? "Comm_PianoContrFabbric" : "REGISTROContrFabbric",
                                {bianco ? "MOD_PCF_COM_BLANC" : "MOD_PCF_COM", "Rev. 1.2",
                                 "del 05/09/2012"});
    return genera(c, [this, bianco](documentoPdf& d) { corpoPianoControlli(d, bianco); });
}

void reportCommessa::corpoPianoControlli(documentoPdf& d, bool bianco) const {
    const float note = d.larghezzaPagina - d.margineSinistro - d.margineDestro - 900;
    const std::vector<float> larghezze = {30, 140, 100, 110, 120, 100, 100, note, 100, 100};
    std::vector<std::string> titoli;
    for (const char* chiave : {"NUM", "NOME_GIUNTO", "wps_exc", "CONTROLLO", "CONTROLLORE",
                               "DATA CONTR.", "ESITO", "NOTE", "data_EV.RIPAR.", "ESITO RIPAR."})
        titoli.push_back(T(chiave));
    const std::vector<char> allineamenti(titoli.size(), 'l');

    if (!pianoControlliPerMarca()) {
        tabellaRegistroControlli(d, larghezze, titoli, allineamenti, nullptr, bianco);
        tabellaPianoControlli(d, larghezze, titoli, allineamenti, commessa->gruppiGiuntiPerWpsEClasse(), bianco);
        return;
    }
    // The controls a WPS and class owe are placed among the marks, so the
    // sections together ask for what the whole job does.
    RipartizioneControlli ripartizione(*commessa);
    const ListaMarche& marche = *commessa->marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        // Each mark's section starts a page; the pages it goes on to name it.
        const std::string sezione = T(bianco ? "PIAN_CORR_MARCA" : "REG_CONTR_MARCA") + suUnaRiga(marca.getNome());
        d.scrivi(sezione);
        d.nuovaRiga();
        tabellaRegistroControlli(d, larghezze, titoli, allineamenti, &marca, bianco,
                                 sezione + " " + T("SEGUE"));
        tabellaPianoControlli(d, larghezze, titoli, allineamenti, marca.giuntiPerWpsEClasse(), bianco,
                              &ripartizione, sezione);
        if (i + 1 < marche.dimensione()) d.nuovaPagina();
    }
}

void reportCommessa::tabellaRegistroControlli(documentoPdf& d, const std::vector<float>& larghezze,
                                              const std::vector<std::string>& titoli,
                                              const std::vector<char>& allineamenti,
                                              const Marca* marca, bool bianco,
                                              const std::string& seguito) const {
    std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
    tabella->impostaColonne(larghezze, titoli);
    const std::string ispettori = bianco ? controllori(VT) : std::string();
    const std::string visivo = tipoECodice(nomeTipoControllo(VT), VT);
    int numero = 1;
    // One mark's section walks that mark alone.
    std::vector<const Marca*> elencate;
    const ListaMarche& marche = *commessa->marche;
    if (marca != nullptr) elencate.push_back(marca);
    else
        for (unsigned i = 0; i < marche.dimensione(); ++i) elencate.push_back(marche.elemento(static_cast<int>(i)));
    for (const Marca* m : elencate) {
        for (unsigned k = 0; k < m->giunti->dimensione(); ++k) {
            const Giunto& g = *m->giunti->elemento(static_cast<int>(k));
            std::vector<std::string> riga(titoli.size());
            riga[0] = interoInStringa(numero++);
            riga[1] = tabellaPdf::letteraleSuUnaRiga(g.getNomeCompleto());
            riga[2] = tabellaPdf::letteraleSuUnaRiga(wpsEClasse(g));
            riga[3] = visivo;
            if (bianco) riga[4] = ispettori;
            else if (const Controllo* vt = ultimoVisivo(g)) datiControllo(riga, *vt);
            tabella->aggiungiRiga(riga, allineamenti);
        }
    }
    tabella->nominaSeguito(seguito);
    tabella->disegna();
}

void reportCommessa::tabellaPianoControlli(documentoPdf& d, const std::vector<float>& larghezze,
                                           const std::vector<std::string>& titoli,
                                           const std::vector<char>& allineamenti,
                                           const std::vector<std::unique_ptr<ListaGiunti>>& gruppi,
                                           bool bianco, RipartizioneControlli* ripartizione,
                                           const std::string& sezione) const {
    // The room before a group (a line step below the table above, two
    // between groups) is taken only by a group that prints: a group left
    // out leaves neither room nor an empty page behind.
    int distacco = 1;
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        const ListaGiunti& gruppo = *gruppi[i];
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        tabella->impostaColonne(larghezze, titoli);
        const Giunto* primo = gruppo.dimensione() > 0 ? gruppo.elemento(0) : nullptr;
        std::string titolo;
        if (primo != nullptr && primo->getWps() != nullptr) {
            const std::vector<Controllo*> voci = vociPiano(pianoDelGruppo(gruppo));
            // A plan of the visual test alone asks nothing of the group.
            if (voci.size() == 1 && voci[0]->tipoControllo == VT) continue;

            const std::string gruppoTesto = wpsEClasse(*primo);
            const std::string gruppoCella = tabellaPdf::letteraleSuUnaRiga(gruppoTesto);
            std::string testoPiano;
            for (std::size_t v = 0; v < voci.size(); ++v) {
                const Controllo& voce = *voci[v];
                if (voce.tipoControllo == VT) continue;
                // More controls done than the plan asks leaves none due.
                const int dovuti = ripartizione != nullptr
                                       ? ripartizione->dovutiDellaMarca(voce, gruppo)
                                       : std::max(controlliRichiestiPerVoce(voce, gruppo), 0);
                testoPiano += voce.getNomeTipo() + " " + interoInStringa(voce.percentuale) + "% (" +
                              interoInStringa(dovuti) + " " + T("CONTR") + ")";
                if (v + 1 < voci.size()) testoPiano += ", ";
                if (!bianco) continue;
                const std::string ispettori = controllori(voce.tipoControllo);
                const std::string controllo = tipoECodice(voce.getNomeTipo(), voce.tipoControllo);
                for (int n = 1; n <= dovuti; ++n) {
                    std::vector<std::string> riga(titoli.size());
                    riga[0] = interoInStringa(n);
                    riga[2] = gruppoCella;
                    riga[3] = controllo;
                    riga[4] = ispettori;
                    tabella->aggiungiRiga(riga, allineamenti);
                }
            }
            if (ripartizione != nullptr) ripartizione->conta(gruppo);
            if (testoPiano.empty()) testoPiano = "non definito";
            titolo = T("MINIMI_SU_GRUPPO") + " " + gruppoTesto + ": " + testoPiano;
            tabella->nominaSeguito((sezione.empty() ? "" : sezione + ", ") + T("MINIMI_SU_GRUPPO") + " " +
                                   gruppoTesto + " " + T("SEGUE"));

            if (!bianco) {
                for (unsigned k = 0; k < gruppo.dimensione(); ++k) {
                    const Giunto& g = *gruppo.elemento(static_cast<int>(k));
                    int numero = 1;
                    for (const auto& controllo : g.controlli) {
                        if (controllo->tipoControllo == VT) continue;
                        std::vector<std::string> riga(titoli.size());
                        riga[0] = interoInStringa(numero++);
                        riga[1] = tabellaPdf::letteraleSuUnaRiga(g.getNomeCompleto());
                        riga[2] = tabellaPdf::letteraleSuUnaRiga(wpsEClasse(g));
                        riga[3] = tipoECodice(controllo->getNomeTipo(), controllo->tipoControllo);
                        datiControllo(riga, *controllo);
                        tabella->aggiungiRiga(riga, allineamenti);
                    }
                }
            }
        }
        for (int k = 0; k < distacco; ++k) d.nuovaRiga();
        distacco = 2;
        // The heading stands on the page where its table starts.
        if (!titolo.empty()) {
            d.scriviTitolo(titolo, tabella->altezzaInizio());
            d.nuovaRiga();
        }
        tabella->disegna();
    }
}
