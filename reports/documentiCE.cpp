// The EN 1090 documents of a job: the declaration of conformity, the CE
// labels and the declaration of performance. Each refuses to start without
// the company's CE data, writes one file through the frame and answers
// whether it did.

#include "reports/reportCommessa.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/os/Sistema.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"
#include "reports/tabellaPdf.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

using serviziReport::T;

bool esiste(const std::string& impostazione) {
    return totale != nullptr && totale->esisteImpostazione(impostazione);
}

// Date, name and signature are printed only when the company asked for them.
bool conDataEFirma() {
    return esiste("usaDataFirmaDC") && reportCommessa::valoreImpostazione("usaDataFirmaDC") == "1";
}

std::string percorsoFirma() {
    if (totale == nullptr || totale->gestoreCartellaDati == nullptr) return "";
    return totale->gestoreCartellaDati->percorsoCartella + "/firma.jpg";
}

// The most the signature may be high: "misuraFirma" as a number (its leading
// numeric part, 0 without one), 40 without the setting.
float altezzaFirma() {
    if (!esiste("misuraFirma")) return 40;
    return static_cast<float>(stringaInDoppio(reportCommessa::valoreImpostazione("misuraFirma")));
}

// Whether the signature file is there to be read (a missing one is left
// out without a word).
bool firmaLeggibile(const std::string& percorso) {
    std::string dati;
    return !percorso.empty() && !os::eCartella(percorso) && os::leggiFile(percorso, dati);
}

// " a, b, c": each element after a blank, a comma after every one but the last.
std::string elenco(const std::vector<std::string>& voci) {
    std::string testo;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        testo += " " + voci[i];
        if (i + 1 < voci.size()) testo += ",";
    }
    return testo;
}

bool haTrattamento(const Marca& marca, int tipo) {
    return std::any_of(marca.trattamenti.begin(), marca.trattamenti.end(),
                       [tipo](const Trattamento& t) { return t.tipo == tipo; });
}
const int ZINCATURA = 2;
const int VERNICIATURA = 3;

// Label type: the top lines at 10 points, the performances at 8. No label
// text is set smaller than 6 points: below that it wraps, and what the
// label still cannot hold is cut, with a warning.
const int DIMENSIONE_ETICHETTA = 10;
const int DIMENSIONE_PRESTAZIONI = 8;
const int DIMENSIONE_MINIMA_ETICHETTA = 6;
// Line steps: the top lines one point apart, the performances three.
const int INTERLINEA_ETICHETTA = 1;
const int INTERLINEA_PRESTAZIONI = 3;

// Where a line of a label's top stands, in points below the label's top
// edge: one line in the rectangle whose top is `alto`; a text that needs
// more lines has them from `sopra` down to `sotto`, the room between the
// lines around it.
struct PostoEtichetta {
    float alto, sopra, sotto;
};

// Centred lines of the label's top: the largest size from 10 points down
// to 6 at which the text fits its place, wrapped when one line is not
// enough. Answers how far its last line lies below the line of 10 points
// the place always held (0 when it is not lower).
float rigaEtichetta(documentoPdf& d, const std::string& testo, bool grassetto, float sinistra,
                    float destra, float T0, const PostoEtichetta& posto) {
    if (grassetto) d.grassetto(true);
    // The first baseline lies the font box's height below the top, where
    // the library's text rectangle put it.
    const float ascesa = HPDF_Font_GetBBox(d.carattere).top / 1000;
    const float discesa = -static_cast<float>(HPDF_Font_GetDescent(d.carattere)) / 1000;
    const auto righe = [&](int n) {
        const float spazio = posto.sotto - posto.sopra - (ascesa + discesa) * static_cast<float>(n);
        const float passo = static_cast<float>(n + INTERLINEA_ETICHETTA);
        return static_cast<std::size_t>(1 + std::max(0.0f, std::floor(spazio / passo)));
    };
    const documentoPdf::TestoAdattato adattato = d.adattaTesto(
        testo, destra - sinistra, DIMENSIONE_ETICHETTA, DIMENSIONE_MINIMA_ETICHETTA, righe);
    const float n = static_cast<float>(adattato.dimensione);
    if (adattato.dimensione != DIMENSIONE_ETICHETTA) d.impostaDimensioneCarattere(adattato.dimensione);
    // One line keeps the place it always had; the top is a whole point.
    const float alto = adattato.righe.size() == 1 ? posto.alto : posto.sopra;
    float base = std::trunc(T0 - alto) - ascesa * n;
    for (std::size_t i = 0; i < adattato.righe.size(); ++i) {
        if (i > 0) base -= n + INTERLINEA_ETICHETTA;
        d.testoCentratoSu(adattato.righe[i], sinistra, destra, base);
    }
    if (adattato.dimensione != DIMENSIONE_ETICHETTA) d.impostaDimensioneCarattere(DIMENSIONE_ETICHETTA);
    if (grassetto) d.grassetto(false);
    const float solita = std::trunc(T0 - posto.alto) - ascesa * DIMENSIONE_ETICHETTA;
    return std::max(solita - base, 0.0f);
}

// A paragraph of the declared performances.
struct Paragrafo {
    std::string testo;
    bool rientrato;  // the last two lines stand 5 points in
    bool elenco;     // one entry per material: the first to give up lines
};

// How many lines each paragraph keeps when together they take more than
// `posto`: the lists of materials give up lines first, the longest one
// line at a time, down to one line each; then lines go from the end.
std::vector<std::size_t> righeTenute(const std::vector<std::size_t>& righe,
                                     const std::vector<Paragrafo>& paragrafi, std::size_t posto) {
    std::vector<std::size_t> tenute = righe;
    std::size_t totale = 0;
    for (std::size_t n : righe) totale += n;
    while (totale > posto) {
        std::size_t piuLungo = tenute.size();
        for (std::size_t i = 0; i < tenute.size(); ++i)
            if (paragrafi[i].elenco && tenute[i] > 1 &&
                (piuLungo == tenute.size() || tenute[i] > tenute[piuLungo]))
                piuLungo = i;
        if (piuLungo == tenute.size()) break;
        --tenute[piuLungo];
        --totale;
    }
    for (std::size_t i = tenute.size(); i-- > 0 && totale > posto;) {
        const std::size_t via = std::min(tenute[i], totale - posto);
        tenute[i] -= via;
        totale -= via;
    }
    return tenute;
}

std::string testoClasse(const Marca& marca) {
    const int c = reportCommessa::classeMassima(marca);
    return c == -1 ? "NPD" : "EXC" + interoInStringa(c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared by the three documents

std::string reportCommessa::tipoDichiarazione(const Commessa& commessa) {
    const std::time_t fine = commessa.getDataFinePrevista();
    if (fine == -1) return "dichConf";
    std::tm giorno{};
    if (localtime_r(&fine, &giorno) == nullptr) return "dichConf";
    const int data = (giorno.tm_year + 1900) * 10000 + (giorno.tm_mon + 1) * 100 + giorno.tm_mday;
    return data >= 20130701 ? "dichPrest" : "dichConf";
}

std::string reportCommessa::codiceEtichettaCE(const std::string& idCommessa,
                                              const std::string& idMarca) {
    return "M" + idCommessa + "_" + idMarca;
}

std::string reportCommessa::testoEtichettaCE(const std::string& nomeCommessa,
                                             const std::string& nomeMarca,
                                             const std::string& codice) {
    const std::string composizione = valoreImpostazione("composizioneEtichettaCE");
    if (composizione == "2") return nomeCommessa + "-" + nomeMarca + "-" + T("COD") + " " + codice;
    if (composizione == "1") return nomeMarca + "-" + T("COD") + " " + codice;
    return codice;
}

reportCommessa::MaterialiMarca reportCommessa::materialiMarca(const Marca& marca) {
    MaterialiMarca m;
    const AnagraficaMatBase* catalogo =
        totale != nullptr && totale->gestoreAnagrafiche != nullptr
            ? totale->gestoreAnagrafiche->anagraficaMatBase.get()
            : nullptr;
    if (catalogo == nullptr) return m;
    std::vector<std::string> chiavi;
    for (int p = 0; p < marca.posizioni->dimensione(); ++p) {
        const Posizione& posizione = *marca.posizioni->elemento(p);
        for (std::size_t k = 0; k < catalogo->id.size(); ++k) {
            if (catalogo->id[k] != posizione.id_MB_mediatore) continue;
            const std::string nome = k < catalogo->nomeMateriale.size() ? catalogo->nomeMateriale[k] : "";
            const std::string norma = k < catalogo->normaMateriale.size() ? catalogo->normaMateriale[k] : "";
            const std::string chiave = nome + norma + posizione.getResistenzaImpatto();
            if (contieneStringa(chiave, chiavi)) continue;
            chiavi.push_back(chiave);
            m.nomi.push_back(nome);
            m.norme.push_back(norma);
            m.impatti.push_back(posizione.getResistenzaImpatto() + "(" + nome + ")");
        }
    }
    return m;
}

int reportCommessa::classeMassima(const Marca& marca) {
    int massima = -1;
    for (unsigned k = 0; k < marca.giunti->dimensione(); ++k)
        massima = std::max(massima, marca.giunti->elemento(static_cast<int>(k))->getClasseEsecuzione());
    return massima;
}

// ---------------------------------------------------------------------------
// Declaration of conformity

bool reportCommessa::creaDichiarazioneConformita() {
    Cornice c = corniceA4("dichConf", "DICH_CONF", {});
    c.logo = percorsoMarchioCE();
    c.controlloDatiCE = true;
    return genera(c, [this](documentoPdf& d) { corpoDichiarazioneConformita(d); });
}

void reportCommessa::corpoDichiarazioneConformita(documentoPdf& d) const {
    const Commessa& c = *commessa;
    const ListaMarche& marche = *c.marche;
    const bool firmato = conDataEFirma();
    const std::string puntoElenco = "\x95 ";
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        // Two declarations to a page.
        if (i != 0 && i % 2 == 0) d.nuovaPagina();

        d.scrivi(T("MCE_SOTTOSCR"));
        d.nuovaRiga();
        d.grassetto(true);
        if (esiste("Intestazione2")) d.scriviCentrato(valoreImpostazione("Intestazione2"));
        if (esiste("Certificazione"))
            d.scriviCentrato(T("CERT_CPD") + ": " + valoreImpostazione("Certificazione"));
        d.grassetto(false);
        d.scrivi(T("MCE_DICH_PROD"));
        d.nuovaRiga();
        d.grassetto(true);
        d.scriviCentrato(T("COMPON_saldato_EDILI"));
        d.scriviCentrato(testoEtichettaCE(c.getNome(), marca.getNome(),
                                          codiceEtichettaCE(c.getId(), marca.getId())));
        d.grassetto(false);
        d.scrivi(T("CONF_DIRETTIVA_89_106_CEE") + ".");
        d.nuovaRiga();
        d.scrivi(T("DICHIARA_RISPET_SEG_NORME"));
        d.nuovaRiga();

        d.scrivi(puntoElenco);
        d.spostaDestra(12);
        d.scrivi(T("EN_1090-1_Esecuzione_di_strutture_di_acciaio_e_di_alluminio"));
        d.tornaAMargine();
        d.nuovaRiga();

        // The part of EN ISO 3834 the mark's highest class asks for; the
        // job's class for a mark without classed joints.
        int classe = std::max(classeMassima(marca), 0);
        if (classe == 0) classe = c.getClasseEsecuzione();
        d.scrivi(puntoElenco);
        d.spostaDestra(12);
        if (classe == 1) d.scrivi(T("UNI_EN_ISO_3834-4_Requisiti_di_qualita"));
        else if (classe == 2) d.scrivi(T("UNI_EN_ISO_3834-3_Requisiti_di_qualita"));
        else if (classe == 3 || classe == 4) d.scrivi(T("UNI_EN_ISO_3834-2_Requisiti_di_qualita"));
        d.tornaAMargine();
        d.nuovaRiga();

        d.scrivi(marca.getCondizioniUtilizzo());
        d.nuovaRiga();

        d.scrivi(T("CF_DATA"));
        if (firmato) d.scriviAllineatoDestra(dataInStringa(c.getDataFineEffettiva()), 350);
        d.nuovaRiga();
        d.scrivi(T("DE_NOME_LEG_RAPPR"));
        if (firmato && esiste("nomeLegaleRappresentante"))
            d.scriviAllineatoDestra(valoreImpostazione("nomeLegaleRappresentante"), 350);
        d.nuovaRiga();

        const std::string etichettaFirma = T("MCE_FIRMA_LEG_RAPPR");
        std::string firma = percorsoFirma();
        // A signature that is not a usable JPEG is left out with the
        // writer's warning naming it; the declaration is still written.
        if (firmato && firmaLeggibile(firma) && d.caricaImmagine(firma) != nullptr) {
            const float massima = altezzaFirma();
            if (massima > 0) {
                float altezza = 0;
                d.immagine(firma, massima, altezza, 1000,
                           d.x + 60 + d.larghezzaTesto(etichettaFirma), d.y, {});
            }
        }
        d.scrivi(etichettaFirma);

        if (i % 2 == 0)
            for (int k = 0; k < 3; ++k) d.nuovaRiga();
    }
}

// ---------------------------------------------------------------------------
// CE marking: four labels to an A4 page

bool reportCommessa::creaMarcaturaCE() {
    Cornice c = corniceA4("marcCE", "", {});
    c.tipoIntestazione = 0;
    c.margineSinistro = 30;
    c.margineDestro = 30;
    c.margineInferiore = 30;
    c.piePagina = false;
    c.logo.clear();
    c.controlloDatiCE = true;
    return genera(c, [this](documentoPdf& d) { corpoMarcaturaCE(d); });
}

void reportCommessa::corpoMarcaturaCE(documentoPdf& d) const {
    d.impostaDimensioneCarattere(10);
    int contatore = 0;
    bool primaEtichetta = true;
    const Commessa& c = *commessa;
    const ListaMarche& marche = *c.marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        disegnaEtichettaCE(d, c.getNome(), c.getId(), marca.getNome(), marca.getId(), contatore,
                           primaEtichetta);
    }
}

void reportCommessa::disegnaEtichettaCE(documentoPdf& d, const std::string& nomeCommessa,
                                        const std::string& idCommessa,
                                        const std::string& nomeMarca, const std::string& idMarca,
                                        int& contatore, bool& primaEtichetta) const {
    const Marca* trovata = commessa->marche->trovaPerId(idMarca);
    if (trovata == nullptr) return;
    const Marca& marca = *trovata;

    const int posto = contatore % 4;
    if (posto == 0) {
        if (primaEtichetta) primaEtichetta = false;
        else d.aggiungiPagina(false);
    }
    const float W = d.larghezzaPagina, H = d.altezzaPagina;
    const float w = (W - 100) / 2, h = (H - 60) / 2;
    const float x0 = posto % 2 == 0 ? 25 : W / 2 + 25;
    const float y0 = posto < 2 ? H / 2 + 15 : 15;
    const float T0 = y0 + h;
    d.margineSinistro = x0 + 5;
    d.margineDestro = W - x0 - w + 5;
    ++contatore;
    d.posiziona(x0 + 5, T0 - 216);

    d.rettangoloPieno(0, 0, 0, 1, 1, 1, x0, y0, w, h);
    d.rettangoloPieno(0, 0, 0, 1, 1, 1, x0, T0 - 135, w, 65);
    std::string marchio = percorsoMarchioCE();
    float altezzaMarchio = 0;
    d.immagine(marchio, 50, altezzaMarchio, 40, x0 + (w - 40) / 2, T0 - 10, {});

    // What this label cannot hold is reported under its mark.
    const std::string codice = codiceEtichettaCE(idCommessa, idMarca);
    d.chiaveLuogoTagli = "ETICHETTA_CE_MARCA";
    d.luogoTagli = nomeMarca + " (" + codice + ")";

    // The seven centred lines of the top, each in the room between its
    // neighbours and the band's edges; the company settings were checked
    // before the document started, a missing one is only left out.
    const float sinistra = std::trunc(x0 + 5);
    const float destra = std::trunc(x0 + w - 5);
    const auto riga = [&](const std::string& testo, bool grassetto, const PostoEtichetta& posto,
                          float dx) { return rigaEtichetta(d, testo, grassetto, sinistra, dx, T0, posto); };
    if (esiste("EnteNotificato")) riga(valoreImpostazione("EnteNotificato"), false, {50, 50, 69}, destra);
    if (esiste("Intestazione2")) riga(valoreImpostazione("Intestazione2"), false, {80, 71, 94}, destra);
    const std::string fine = dataInStringa(commessa->getDataFineEffettiva());
    riga(fine.size() >= 2 ? fine.substr(fine.size() - 2) : "", true, {95, 95, 104}, destra);
    if (esiste("Certificazione")) riga(valoreImpostazione("Certificazione"), false, {115, 106, 134}, destra);
    riga("EN 1090-1", true, {140, 140, 149}, std::trunc(x0 + w));
    riga(T("COMPON_saldato_EDILI"), false, {155, 150, 168}, destra);
    const float sporgenza =
        riga(testoEtichettaCE(nomeCommessa, nomeMarca, codice), false, {170, 170, 206}, destra);

    // The declared performances.
    const MaterialiMarca materiali = materialiMarca(marca);
    const bool verniciata = haTrattamento(marca, VERNICIATURA);
    const bool zincata = haTrattamento(marca, ZINCATURA);
    std::string durabilita = T("DURABILITA");
    if (verniciata || zincata) {
        const std::string preparazione =
            marca.getGrado() > 0 ? " P" + interoInStringa(marca.getGrado()) + ". " : " NPD. ";
        durabilita += " " + T("PREP_SUPERF") + preparazione + " " + T("TRAT_SUPERF");
        if (verniciata) durabilita += " " + T("secondo_VERN");
        if (verniciata && zincata) durabilita += ",";
        if (zincata) durabilita += " " + T("secondo_ZINC");
    } else {
        durabilita += " npd, " + T("NON_RIVESTITO");
    }
    std::vector<std::string> saldabilita;
    for (std::size_t k = 0; k < materiali.nomi.size(); ++k)
        saldabilita.push_back(materiali.norme[k] + " " + materiali.nomi[k]);
    const std::vector<Paragrafo> paragrafi = {
        {T("TOLER_GEOM_1090_2"), false, false},
        {T("SALD_10025_2_in") + elenco(saldabilita), false, true},
        {T("RES_ROT_in") + elenco(materiali.impatti) + " " + T("RES_ROT_fin"), false, true},
        {T("REAZIONE_FUOCO"), false, false},
        {T("RILASCIO_CADMIO"), false, false},
        {T("EMIS_RADIOATT"), false, false},
        {durabilita, false, false},
        {T("CARATT_STRUTTURALI."), false, false},
        {T("PROGETTAZIONE") + " npd", true, false},
        {T("PRODUZIONE1") + " " + marca.getSpecificheComponente() + " " + T("PRODUZIONE2") + " " +
             testoClasse(marca) + ".",
         true, false},
    };

    // The block runs from two line steps below the label text (lower by
    // the lines the label text took more) down to the frame: it never
    // leaves its label. A block too long for the label is set smaller,
    // down to 6 points; then the lists of materials are cut first, so the
    // lines after them (durability, execution class) stay.
    const float larghezza = w - 10;
    const float primaBase = T0 - 200 - sporgenza;
    const float ultimaBase = y0 + 4;
    d.impostaInterlinea(INTERLINEA_PRESTAZIONI);
    std::vector<std::vector<std::string>> righe(paragrafi.size());
    int dimensione = DIMENSIONE_PRESTAZIONI;
    for (;; --dimensione) {
        d.impostaDimensioneCarattere(dimensione);
        std::vector<std::size_t> quante;
        for (std::size_t i = 0; i < paragrafi.size(); ++i) {
            righe[i] = d.dividiInRighe(paragrafi[i].testo, larghezza - (paragrafi[i].rientrato ? 5 : 0), 0);
            quante.push_back(righe[i].size());
        }
        const float passo = static_cast<float>(dimensione + INTERLINEA_PRESTAZIONI);
        const std::size_t posto = static_cast<std::size_t>(std::floor((primaBase - ultimaBase) / passo)) + 1;
        const std::vector<std::size_t> tenute = righeTenute(quante, paragrafi, posto);
        if (tenute == quante) break;
        if (dimensione <= DIMENSIONE_MINIMA_ETICHETTA) {
            for (std::size_t i = 0; i < paragrafi.size(); ++i)
                righe[i] = d.righeTagliate(paragrafi[i].testo, larghezza - (paragrafi[i].rientrato ? 5 : 0),
                                           tenute[i], paragrafi[i].elenco ? ", " : "");
            break;
        }
    }
    const float passo = static_cast<float>(dimensione + INTERLINEA_PRESTAZIONI);
    float base = primaBase;
    for (std::size_t i = 0; i < paragrafi.size(); ++i) {
        for (const std::string& l : righe[i]) {
            d.posiziona(x0 + 5 + (paragrafi[i].rientrato ? 5 : 0), base);
            d.scrivi(l);
            base -= passo;
        }
    }
    d.impostaDimensioneCarattere(DIMENSIONE_ETICHETTA);
    d.chiaveLuogoTagli.clear();
    d.luogoTagli.clear();
}

// ---------------------------------------------------------------------------
// Declaration of performance: one page per mark

bool reportCommessa::creaDichiarazionePrestazione() {
    Cornice c = corniceA4("dichPrest", "", {});
    c.tipoIntestazione = 0;
    c.margineSinistro = 50;
    c.margineDestro = 50;
    c.margineInferiore = 50;
    c.piePagina = false;
    c.logo.clear();
    c.controlloDatiCE = true;
    return genera(c, [this](documentoPdf& d) { corpoDichiarazionePrestazione(d); });
}

void reportCommessa::corpoDichiarazionePrestazione(documentoPdf& d) const {
    d.impostaDimensioneCarattere(10);
    d.impostaInterlinea(5);
    const ListaMarche& marche = *commessa->marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        paginaPrestazione(d, *marche.elemento(static_cast<int>(i)));
        if (i + 1 < marche.dimensione()) {
            d.nuovaPagina();
            d.nuovaRiga();
        }
    }
}

void reportCommessa::paginaPrestazione(documentoPdf& d, const Marca& marca) const {
    const Commessa& c = *commessa;
    const float W = d.larghezzaPagina, H = d.altezzaPagina;
    d.rettangoloPieno(0, 0, 0, 1, 1, 1, d.margineSinistro - 10, 40,
                      W - d.margineSinistro - d.margineDestro + 20, H - 80);
    std::vector<float> separatori;
    const auto separatore = [&](bool dopo) {
        d.spostaGiu(4);
        separatori.push_back(d.y);
        if (dopo) d.spostaGiu(4);
    };

    d.spostaGiu(-15);
    d.nuovaRiga();
    const int dimensione = static_cast<int>(d.dimensioneCarattere);
    d.impostaDimensioneCarattere(dimensione + 4);
    d.scriviCentrato(T("DICHIARAZIONE_DI_PRESTAZIONE"));
    d.impostaDimensioneCarattere(dimensione);
    d.scriviCentrato(T("N.") + " " + codiceEtichettaCE(c.getId(), marca.getId()));
    separatore(true);
    d.scriviCentrato(T("Codice di identificazione unico del prodotto") + ": " + T("COMMESSA") + ": " +
                     c.getNome());
    d.scriviCentrato(T("MARCA") + ": " + marca.getNome());
    d.scriviCentrato(T("USI_PREVISTI") + ": " + T("COMPON_saldato_EDILI"));
    separatore(true);
    d.scriviCentrato(T("FABBRICANTE") + ": " + valoreImpostazione("Intestazione2"));
    if (esiste("IndirizzoAzienda")) d.scriviCentrato(valoreImpostazione("IndirizzoAzienda"));
    if (esiste("AltriDatiAzienda")) d.scriviCentrato(valoreImpostazione("AltriDatiAzienda"));
    d.nuovaRiga();
    separatore(true);
    d.scriviCentrato(T("NORMA_ARMONIZZATA") + ": " + T("MCE_1090_SHORT"));
    separatore(true);
    d.scrivi(T("MCE_SIST_VERIFICA_COSTANZA_PREST") + ": ");
    d.nuovaRiga();
    d.scriviCentrato(T("MCE_SISTEMA_2+"));
    separatore(true);
    d.scrivi(valoreImpostazione("NomeEnteNotificato") + " (" + T("MCE_ORGANISMO_NR") + " " +
             valoreImpostazione("EnteNotificato") + " ) " + T("MCE_HA_RILASCIATO_CERT_NR") + " " +
             valoreImpostazione("Certificazione"));
    d.nuovaRiga();
    separatore(false);
    d.scrivi(T("MCE_PRESTAZIONI"));
    d.nuovaRiga();
    d.nuovaRiga();

    tabellaPrestazioni(d, marca);
    d.nuovaRiga();

    d.scrivi(T("CARATT_STRUTTURALI."));
    d.nuovaRiga();
    d.spostaDestra(5);
    d.scrivi(T("PROGETTAZIONE") + " npd");
    d.nuovaRiga();
    d.scrivi(T("PRODUZIONE1") + " " + marca.getSpecificheComponente() + " " + T("PRODUZIONE2") + " " +
             testoClasse(marca) + ".");
    d.nuovaRiga();
    d.scrivi(marca.getCondizioniUtilizzo());
    d.nuovaRiga();
    d.spostaGiu(4);
    d.scrivi(T("MCE_PRESTAZIONE_PR") + " " + T("SOPRA_IDENTIFICATO") + " " + T("MCE_CONFORME") + " " +
             T("MCE_SI_RILASCIA_IN_BASE_REG_305"));
    d.spostaGiu(12);
    separatori.push_back(d.y);
    d.nuovaRiga();
    d.spostaGiu(4);

    const bool firmato = conDataEFirma();
    d.scrivi(T("CF_DATA"));
    if (firmato)
        d.scriviAllineatoDestra(
            valoreImpostazione("ComuneAzienda") + ", " + dataInStringa(c.getDataFineEffettiva()), 500);
    d.nuovaRiga();
    d.scrivi(T("Firmato a nome e per conto del fabbricante da"));
    if (firmato && esiste("nomeLegaleRappresentante"))
        d.scriviAllineatoDestra(valoreImpostazione("nomeLegaleRappresentante"), 500);
    d.nuovaRiga();

    // The signature, its right edge at x = 500. One that is not a usable
    // JPEG is left out with the writer's warning naming it.
    std::string firma = percorsoFirma();
    if (firmato && firmaLeggibile(firma)) {
        const float massima = altezzaFirma();
        float altezza = 0, larghezza = 1000;
        d.dimensioniImmagineFile(altezza, massima, larghezza, firma);
        if (altezza > 0) d.immagine(firma, massima, altezza, 1000, 500 - larghezza, d.y, {});
    }

    for (const float h : separatori)
        d.linea(0, 0, 0, d.margineSinistro - 10, h, W - d.margineDestro + 10, h);
    d.tornaAMargine();
}

void reportCommessa::tabellaPrestazioni(documentoPdf& d, const Marca& marca) const {
    const float utile = d.larghezzaPagina - d.margineSinistro - d.margineDestro;
    std::unique_ptr<tabellaPdf> t = d.creaTabella();
    t->impostaColonneUnite({174, 160, utile - 174 - 160 - 8},
                           {T("MCE_CARATTERISTICHE_ESSENZIALI") + " " + T("LA_NORMA_ARMONIZZATA") +
                                " " + T("MCE_1090_SHORT"),
                            "", ""},
                           {false, true, true});
    const MaterialiMarca materiali = materialiMarca(marca);
    const std::string norme = elenco(materiali.norme);
    const bool verniciata = haTrattamento(marca, VERNICIATURA);
    const bool zincata = haTrattamento(marca, ZINCATURA);
    std::string durabilita;
    if (!verniciata && !zincata)
        durabilita = " npd, " + T("NON_RIVESTITO");
    else
        durabilita = T("MCE_GRADO_PREP") +
                     (marca.getGrado() > 0 ? " P" + interoInStringa(marca.getGrado()) + ". " : " npd. ");

    const std::vector<char> sinistra = {'l', 'l', 'l'};
    t->aggiungiRiga({T("TOLER_GEOM"), T("SODDISF"), T("MCE_1090_2_SHORT")}, sinistra);
    t->aggiungiRiga({T("MCE_SALD"), elenco(materiali.nomi), norme}, sinistra);
    t->aggiungiRiga({T("MCE_RES_ROT"), elenco(materiali.impatti), norme}, sinistra);
    t->aggiungiRiga({T("MCE_REAZIONE_FUOCO"), T("MCE_REAZIONE_FUOCO_VALORE"), T("MCE_1090_1_5_8_SHORT")},
                    sinistra);
    t->aggiungiRiga({T("MCE_RILASCIO_CADMIO"), "npd", T("MCE_1090_SHORT")}, sinistra);
    t->aggiungiRiga({T("MCE_EMIS_RADIOATT"), "npd", T("MCE_1090_SHORT")}, sinistra);
    t->aggiungiRiga({T("MCE_DURABIL"), durabilita, T("MCE_1090_2_SHORT")}, sinistra);
    if (verniciata) t->aggiungiRiga({T("LAV_SUCC_TRAT_SUPERF"), T("SODDISF"), T("secondo_VERN")}, sinistra);
    if (zincata) t->aggiungiRiga({T("LAV_SUCC_TRAT_SUPERF"), T("SODDISF"), T("secondo_ZINC")}, sinistra);
    t->disegna();
}
