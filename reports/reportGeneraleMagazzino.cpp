// The stock of the warehouse: the gases, and the fillers and base materials
// with their batches not used up.

#include "reports/reportGenerale.h"

#include "core/classTotale.h"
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
#include "reports/documentoPdf.h"
#include "reports/orologioReport.h"
#include "reports/tabellaPdf.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string A_CAPO = "\xA7lb";

// Each certificate on a line of its own, all but the last followed by a comma.
std::string certificati(const Lotto& lotto) {
    std::string testo;
    for (const std::string& nome : lotto.certColata) testo += tabellaPdf::letteraleSuUnaRiga(nome) + ", " + A_CAPO;
    if (!testo.empty()) testo.erase(testo.size() - 2 - A_CAPO.size());
    return testo;
}

// What one stock report of materials reads of its items.
struct Articolo {
    std::string nome;
    std::string fornitoreId;
    std::string qualita;
    std::vector<Lotto*> lotti;
};

// The quality of a filler: the wire name of its catalogue entry (the last
// one with that Id), "" when there is none.
std::string qualitaFilo(const classTotale& totale, const std::string& id) {
    std::string qualita;
    const AnagraficaMatApp& catalogo = *totale.gestoreAnagrafiche->anagraficaMatApp;
    for (std::size_t k = 0; k < catalogo.id.size(); ++k)
        if (catalogo.id[k] == id) qualita = catalogo.nomeFilo[k];
    return qualita;
}

// The quality of a base material: standard and name of its catalogue entry.
std::string qualitaMateriale(const classTotale& totale, const std::string& id) {
    std::string qualita;
    const AnagraficaMatBase& catalogo = *totale.gestoreAnagrafiche->anagraficaMatBase;
    for (std::size_t k = 0; k < catalogo.id.size(); ++k)
        if (catalogo.id[k] == id) qualita = catalogo.normaMateriale[k] + " " + catalogo.nomeMateriale[k];
    return qualita;
}

std::vector<Articolo> articoli(const classTotale& totale, bool base) {
    std::vector<Articolo> elenco;
    if (base) {
        for (int i = 0; totale.listaMatBase && i < totale.listaMatBase->getNumero(); ++i) {
            const MatBase& m = *totale.listaMatBase->getMatBase(i);
            elenco.push_back({m.getNome(), m.getFornitoreId(),
                              qualitaMateriale(totale, m.id_MB_mediatore), m.getLottiDisponibili()});
        }
    } else {
        for (int i = 0; totale.listaMatApp && i < totale.listaMatApp->getNumero(); ++i) {
            const MatApp& m = *totale.listaMatApp->getMatApp(i);
            elenco.push_back({m.getNome(), m.getFornitoreId(), qualitaFilo(totale, m.id_MA_mediatore),
                              m.getLottiDisponibili()});
        }
    }
    return elenco;
}

}  // namespace

bool reportGenerale::creaMagazzinoGas() {
    Cornice c;
    c.tipo = "magazzinoGas";
    c.riga1 = traduci("LISTA_MatApp_MAGAZZINO");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {"MOD_MAG_MA", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this](documentoPdf& d) {
        d.impostaDimensioneCarattere(8);
        const float resto = d.larghezzaPagina - d.margineSinistro - d.margineDestro - 300;
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        // The headers are printed as they stand, in every language.
        tabella->impostaColonne({resto, 150, 150}, {"Nome", "Tipo", "Fornitore"});
        for (int i = 0; totale->listaGas && i < totale->listaGas->getNumero(); ++i) {
            const Gas& gas = *totale->listaGas->getGas(i);
            tabella->aggiungiRiga({tabellaPdf::letteraleSuUnaRiga(gas.getNome()),
                                   tabellaPdf::letteraleSuUnaRiga(gas.getTipo()),
                                   tabellaPdf::letteraleSuUnaRiga(nomeFornitore(gas.getFornitoreId()))},
                                  {});
        }
        tabella->disegna();
        d.distacco(1);
    });
}

bool reportGenerale::creaMagazzinoMatApp() { return creaMagazzinoMateriali(false); }

bool reportGenerale::creaMagazzinoMatBase() { return creaMagazzinoMateriali(true); }

bool reportGenerale::creaMagazzinoMateriali(bool base) {
    Cornice c;
    c.tipo = base ? "magazzinoMatBase" : "magazzinoMatApp";
    c.riga1 = traduci(base ? "LISTA_MatBase_MAGAZZINO" : "LISTA_MatApp_MAGAZZINO");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {base ? "MOD_MAG_MB" : "MOD_MAG_MA", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this, base](documentoPdf& d) {
        d.impostaDimensioneCarattere(8);
        const float resto = d.larghezzaPagina - d.margineSinistro - d.margineDestro - 300;
        const std::vector<float> larghezze = {150, 150, resto};
        const std::vector<std::string> titoli = {traduci("Codice_lotto"), traduci("DDT_lotto"),
                                                 traduci("CER_COLATA")};
        const std::string etichettaNome = traduci("Nome") + ": ";
        const std::string etichettaFornitore = traduci("fornitore") + ": ";
        const std::string etichettaQualita = traduci("qualita") + ": ";
        const std::string segue = " " + traduci("SEGUE");
        for (const Articolo& a : articoli(*totale, base)) {
            d.impostaDimensioneCarattere(8);
            std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
            tabella->impostaColonne(larghezze, titoli);
            for (const Lotto* lotto : a.lotti)
                tabella->aggiungiRiga(
                    {tabellaPdf::letteraleSuUnaRiga(lotto->codice), tabellaPdf::letteraleSuUnaRiga(lotto->ddt),
                     certificati(*lotto)},
                    {});
            // The item's three lines stand on the page where its batches
            // start, and a page its batches go on to names it.
            const std::string nome = etichettaNome + a.nome;
            d.scriviTitolo({nome, etichettaFornitore + nomeFornitore(a.fornitoreId), etichettaQualita + a.qualita},
                           tabella->altezzaInizio());
            d.nuovaRiga();
            tabella->nominaSeguito(nome + segue);
            tabella->disegna();
            d.distacco(2);
        }
    });
}
