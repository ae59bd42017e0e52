// The EN 1090 documents of a job: the declaration of conformity, the CE
// labels and the declaration of performance. Each refuses to start without
// the company's CE data, writes one file through the frame and answers
// whether it did.

#include "reports/reportCommessa.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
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
#include <cctype>
#include <cmath>
#include <ctime>
#include <functional>
#include <set>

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
// to 6 at which the text fits its place, wrapped at the width when one
// line is not enough. Answers how far its last line lies below the line of 10 points
// the place always held (0 when it is not lower).
float rigaEtichetta(documentoPdf& d, const std::string& digitato, bool grassetto, float sinistra,
                    float destra, float T0, const PostoEtichetta& posto,
                    const documentoPdf::Accorcia& accorcia = nullptr) {
    // A line of the label is one line, whatever line ends were typed in it;
    // the program's own break (the manufacturer's address) stays.
    const std::string testo = suUnaRiga(digitato);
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
        testo, destra - sinistra, DIMENSIONE_ETICHETTA, DIMENSIONE_MINIMA_ETICHETTA, righe, accorcia);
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

// The label text (testoEtichettaCE) in at most `righe` lines of the width,
// for a label that cannot hold it whole at its smallest size: the names are
// cut, the job's first and then the mark's, each to the longest head that
// lets the text fit, ending in an ellipsis; the label code the traceability
// reads back, at the text's end, is never cut. What goes is recorded on the
// writer, under the label.
std::string testoEtichettaAccorciato(documentoPdf& d, const std::string& nomeCommessa,
                                     const std::string& nomeMarca, const std::string& codice,
                                     float larghezza, std::size_t righe) {
    const auto testo = [&](const std::string& commessa, const std::string& marca) {
        return reportCommessa::testoEtichettaCE(commessa, marca, codice);
    };
    const auto entra = [&](const std::string& commessa, const std::string& marca) {
        return d.dividiInRighe(testo(commessa, marca), larghezza, 0).size() <= righe;
    };
    const std::string ellissi = "\x85";
    // The head of n bytes, blanks before the ellipsis dropped.
    const auto testa = [&](const std::string& nome, std::size_t n) {
        std::string corto = nome.substr(0, n);
        while (!corto.empty() && corto.back() == ' ') corto.pop_back();
        return corto + ellissi;
    };
    // The name cut to its longest head with which `entraCon` holds, after
    // a whole word when one fits (none but the ellipsis when no head does);
    // the rest recorded as cut. A name the text does not hold, by the
    // setting, is left alone.
    const auto accorcia = [&](const std::string& nome, const std::function<bool(const std::string&)>& entraCon,
                              const std::function<std::string(const std::string&)>& conNome) {
        if (nome.empty() || conNome(nome) == conNome(ellissi)) return nome;
        // The longest of the cuts (in rising order) that fits, 0 for none.
        const auto piuLungo = [&](const std::vector<std::size_t>& tagli) {
            std::size_t dentro = 0, fuori = tagli.size();
            while (dentro < fuori) {
                const std::size_t mezzo = (dentro + fuori) / 2;
                if (entraCon(testa(nome, tagli[mezzo]))) dentro = mezzo + 1;
                else fuori = mezzo;
            }
            return dentro == 0 ? std::size_t{0} : tagli[dentro - 1];
        };
        std::vector<std::size_t> traParole, traByte;
        for (std::size_t i = 1; i < nome.size(); ++i) {
            traByte.push_back(i);
            if (nome[i] == ' ') traParole.push_back(i);
        }
        std::size_t dentro = piuLungo(traParole);
        if (dentro == 0) dentro = piuLungo(traByte);
        const std::size_t resto = nome.find_first_not_of(' ', dentro);
        d.registraTaglio("", resto == std::string::npos ? "" : nome.substr(resto));
        return testa(nome, dentro);
    };
    std::string commessa = nomeCommessa, marca = nomeMarca;
    if (entra(commessa, marca)) return testo(commessa, marca);
    commessa = accorcia(nomeCommessa, [&](const std::string& c) { return entra(c, marca); },
                        [&](const std::string& c) { return testo(c, marca); });
    if (!entra(commessa, marca))
        marca = accorcia(nomeMarca, [&](const std::string& m) { return entra(commessa, m); },
                         [&](const std::string& m) { return testo(commessa, m); });
    return testo(commessa, marca);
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

// A job without its actual end date prints the year of its labels, or the
// date of its declarations, blank, as the documents are laid out; a signed
// paper with a blank date is not handed over in silence: one warning names
// the job, once its document is written with at least one mark.
void avvisaDataFineMancante(const Commessa& c) {
    if (c.getDataFineEffettiva() != -1 || c.marche->dimensione() == 0) return;
    serviziReport::accoda(T("DATA_FINE_EFFETTIVA_MANCANTE") + "\n" + c.getId() + " - " + c.getNome(),
                          T("Attenzione"), gestoreMessaggi::AVVISO);
}

// Whether a setting leaves its place on the paper blank: missing, empty or
// blanks only.
bool inBianco(const std::string& impostazione) {
    return reportCommessa::valoreImpostazione(impostazione).find_first_not_of(" \t") == std::string::npos;
}

// A signed declaration prints its signer's name and, in the declaration of
// performance (`conLuogo`), the company's place before the date. A setting
// left blank keeps its gap on the paper, as the document is laid out, and
// is not handed over in silence: once the document is written with at least
// one declaration, one warning names the job and each setting to fill in,
// as the settings window names it.
void avvisaFirmaIncompleta(const Commessa& c, bool conLuogo) {
    if (!conDataEFirma() || c.marche->dimensione() == 0) return;
    const auto nella = [](const char* casella, const char* scheda) {
        return "\n" + T(casella) + " (" + T("SCHEDA_IMPOSTAZIONI") + " " + T(scheda) + ")";
    };
    std::string mancanti;
    if (conLuogo && inBianco("ComuneAzienda")) mancanti += nella("COMUNE_AZIENDA", "Generale");
    if (inBianco("nomeLegaleRappresentante")) mancanti += nella("NOME_LEG_RAPPR", "Commesse");
    if (mancanti.empty()) return;
    serviziReport::accoda(T("DATI_FIRMA_MANCANTI") + mancanti + "\n" + T("COMMESSA") + ": " + c.getId() + " - " +
                              c.getNome(),
                          T("Attenzione"), gestoreMessaggi::AVVISO);
}

std::string testoClasse(const Marca& marca) {
    const int c = reportCommessa::classeMassima(marca);
    return c == -1 ? "NPD" : "EXC" + interoInStringa(c);
}

// The sentence of the production's performance, on the label and in the
// declaration: it quotes the component's technical sheet, typed in a box of
// several lines, on one line.
std::string frasePrestazione(const Marca& marca) {
    return T("PRODUZIONE1") + " " + suUnaRiga(marca.getSpecificheComponente()) + " " + T("PRODUZIONE2") + " " +
           testoClasse(marca) + ".";
}

// The signature image the declarations draw: its path when the company
// asked for date and signature and the file is a usable image of some
// height, empty otherwise. One that is not a usable JPEG is left out with
// the writer's warning naming it.
std::string immagineFirma(documentoPdf& d) {
    const std::string firma = percorsoFirma();
    if (!conDataEFirma() || !firmaLeggibile(firma) || d.caricaImmagine(firma) == nullptr) return "";
    return altezzaFirma() > 0 ? firma : "";
}

// A signature image with its top at y. Its block was measured and kept on
// the page, so it may come down as low as the text does, below the bottom
// limit the writer keeps for images.
void disegnaFirma(documentoPdf& d, std::string percorso, float altezzaMassima, float x, float y) {
    const float limite = d.margineInferiore;
    d.margineInferiore = d.basePiuBassa();
    float altezza = 0;
    d.immagine(percorso, altezzaMassima, altezza, 1000, x, y, {});
    d.margineInferiore = limite;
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
    if (composizione == "2")
        return suUnaRiga(nomeCommessa) + "-" + suUnaRiga(nomeMarca) + "-" + T("COD") + " " + codice;
    if (composizione == "1") return suUnaRiga(nomeMarca) + "-" + T("COD") + " " + codice;
    return codice;
}

namespace {

// The text without blanks around it, in lower case, for comparing words.
std::string parolaMinuscola(std::string testo) {
    rimuoviSpazi(testo);
    for (char& c : testo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return testo;
}

}  // namespace

std::string reportCommessa::tenacitaDichiarata(const std::string& testo) {
    const std::string parola = parolaMinuscola(testo);
    if (parola.empty() || parola == "npd" || parola == "non definito" || parola == "non definita") return "npd";
    return testo;
}

namespace {

// The digits of a number, with at most one decimal mark, from `i` on;
// false when there is none there.
bool saltaNumero(const std::string& testo, std::size_t& i) {
    const auto cifre = [&] {
        const std::size_t inizio = i;
        while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9') ++i;
        return i > inizio;
    };
    if (!cifre()) return false;
    if (i + 1 < testo.size() && (testo[i] == ',' || testo[i] == '.') && testo[i + 1] >= '0' && testo[i + 1] <= '9') {
        ++i;
        cifre();
    }
    return true;
}

void saltaSpazi(const std::string& testo, std::size_t& i) {
    while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
}

}  // namespace

bool reportCommessa::eIntervalloDiResistenza(const std::string& testo) {
    std::size_t i = 0;
    saltaSpazi(testo, i);
    if (!saltaNumero(testo, i)) return false;
    saltaSpazi(testo, i);
    // A hyphen or a dash between the two strengths.
    if (i == testo.size() || (testo[i] != '-' && testo[i] != '\x96' && testo[i] != '\x97')) return false;
    ++i;
    saltaSpazi(testo, i);
    if (!saltaNumero(testo, i)) return false;
    saltaSpazi(testo, i);
    const std::string unita = parolaMinuscola(testo.substr(i));
    return unita.empty() || unita == "n/mm2" || unita == "n/mm\xB2" || unita == "mpa";
}

namespace {

const AnagraficaMatBase* catalogoMateriali() {
    return totale != nullptr && totale->gestoreAnagrafiche != nullptr
               ? totale->gestoreAnagrafiche->anagraficaMatBase.get()
               : nullptr;
}

// Every position of the mark, in order, with each catalogue entry whose id
// is the position's (k, in catalogue order).
void perOgniMateriale(const Marca& marca, const std::function<void(const Posizione&, std::size_t)>& azione) {
    const AnagraficaMatBase* catalogo = catalogoMateriali();
    if (catalogo == nullptr) return;
    for (int p = 0; p < marca.posizioni->dimensione(); ++p) {
        const Posizione& posizione = *marca.posizioni->elemento(p);
        for (std::size_t k = 0; k < catalogo->id.size(); ++k)
            if (catalogo->id[k] == posizione.id_MB_mediatore) azione(posizione, k);
    }
}

std::string voceCatalogo(const std::vector<std::string>& valori, std::size_t k) {
    return k < valori.size() ? valori[k] : "";
}

// The toughness the catalogue gives a grade, to put in a position's place:
// its impact energy, or "npd" when it declares none (nor an older
// catalogue's tensile range, which is none either).
std::string tenacitaDelCatalogo(std::size_t k) {
    const std::string valore = voceCatalogo(catalogoMateriali()->resRottura, k);
    if (reportCommessa::eIntervalloDiResistenza(valore)) return "npd";
    return reportCommessa::tenacitaDichiarata(valore);
}

// How many marks and grades the warning about toughness texts names one by one.
const std::size_t TENACITA_ELENCATE = 10;

// A declaration of performance or a CE label prints each position's
// toughness as the position holds it: the user's text is never changed in
// silence. A text that is a bare range of strengths (a tensile strength an
// older catalogue gave, copied when the material was chosen) is no impact
// energy: one warning names the job and, for each mark and grade, the text
// and the catalogue's value to put in its place.
void avvisaTenacitaNonEnergia(const Commessa& c) {
    std::vector<std::string> voci;
    std::set<std::string> viste;
    const ListaMarche& marche = *c.marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        perOgniMateriale(marca, [&](const Posizione& posizione, std::size_t k) {
            const std::string testo = posizione.getResistenzaImpatto();
            if (!reportCommessa::eIntervalloDiResistenza(testo)) return;
            const std::string voce =
                T("MARCA") + " " + marca.getNome() + " (" + reportCommessa::codiceEtichettaCE(c.getId(), marca.getId()) +
                "), " + voceCatalogo(catalogoMateriali()->nomeMateriale, k) + ": \"" + testo + "\"; " +
                T("VALORE_DEL_CATALOGO") + ": " + tenacitaDelCatalogo(k);
            if (viste.insert(voce).second) voci.push_back(voce);
        });
    }
    if (voci.empty()) return;
    std::string testo = T("TENACITA_SENZA_ENERGIA") + "\n" + T("COMMESSA") + ": " + c.getId() + " - " + c.getNome();
    for (std::size_t k = 0; k < voci.size() && k < TENACITA_ELENCATE; ++k) testo += "\n" + voci[k];
    if (voci.size() > TENACITA_ELENCATE)
        testo += "\n" + T("ALTRE_TENACITA_SENZA_ENERGIA") + " " +
                 interoInStringa(static_cast<int>(voci.size() - TENACITA_ELENCATE));
    serviziReport::accoda(testo, T("Attenzione"), gestoreMessaggi::AVVISO);
}

}  // namespace

reportCommessa::MaterialiMarca reportCommessa::materialiMarca(const Marca& marca) {
    MaterialiMarca m;
    std::vector<std::string> chiavi;
    perOgniMateriale(marca, [&](const Posizione& posizione, std::size_t k) {
        const AnagraficaMatBase& catalogo = *catalogoMateriali();
        // Quoted in a sentence and in a cell: each on one line.
        const std::string nome = suUnaRiga(voceCatalogo(catalogo.nomeMateriale, k));
        const std::string norma = suUnaRiga(voceCatalogo(catalogo.normaMateriale, k));
        const std::string tenacita = suUnaRiga(tenacitaDichiarata(posizione.getResistenzaImpatto()));
        const std::string chiave = nome + norma + tenacita;
        if (contieneStringa(chiave, chiavi)) return;
        chiavi.push_back(chiave);
        m.nomi.push_back(nome);
        m.norme.push_back(norma);
        m.impatti.push_back(tenacita + "(" + nome + ")");
    });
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

namespace {

// Lays a declaration out on the writer or, measuring, only follows how far
// down it would go: one sequence of steps serves both, so a page takes a
// declaration only when the very lines that will be written fit on it.
class Stesura {
public:
    // Writes at the writer's cursor.
    explicit Stesura(documentoPdf& d) : Stesura(d, true, d.y) {}
    // Measures from the start of a line whose baseline lies at `base`, in
    // the page's own coordinates, so that every rounding falls as it will.
    Stesura(documentoPdf& d, float base) : Stesura(d, false, base) {}

    // Measuring: how far below the first baseline the current one lies.
    float altezza() const { return inizio - y; }

    // The lines a paragraph written from here would take.
    std::vector<std::string> righe(const std::string& testo) {
        const float daQui = disegna ? d.x : x;
        const float margine = d.margineSinistro + (disegna ? d.rientro : rientro);
        return d.dividiInRighe(testo, d.larghezzaPagina - margine - d.margineDestro, daQui - margine);
    }
    void scrivi(const std::string& testo) {
        if (disegna) return d.scrivi(testo);
        const std::vector<std::string> righe = this->righe(testo);
        if (righe.empty()) return;
        y -= passo() * static_cast<float>(righe.size() - 1);
        x = (righe.size() > 1 ? d.margineSinistro + rientro : x) + std::ceil(d.larghezzaTesto(righe.back()));
    }
    void nuovaRiga() {
        if (disegna) return d.nuovaRiga();
        y -= passo();
        x = d.margineSinistro + rientro;
    }
    void scriviCentrato(const std::string& testo) {
        if (disegna) return d.scriviCentrato(testo);
        const documentoPdf::Centrata centrata = d.misuraCentrata(testo);
        fondoCentrate = std::trunc(y) - centrata.profondita;
        y -= static_cast<float>(centrata.discesa);
        x = d.margineSinistro + rientro;
        nuovaRiga();
    }
    void scendiSottoCentrate() {
        if (disegna) return d.scendiSottoCentrate();
        y -= static_cast<float>(documentoPdf::discesa(y, d.ascesa(), fondoCentrate));
    }
    void spostaDestra(int n) {
        if (disegna) return d.spostaDestra(n);
        rientro += n;
        x += n;
    }
    void tornaAMargine() {
        if (disegna) return d.tornaAMargine();
        spostaDestra(-static_cast<int>(rientro));
    }
    void grassetto(bool attivo) { d.grassetto(attivo); }
    // How far below the current baseline the steps would take the cursor.
    float misura(const std::function<void(Stesura&)>& passi) {
        Stesura prova(d, disegna ? d.y : y);
        prova.x = disegna ? d.x : x;
        passi(prova);
        return prova.altezza();
    }
    float passo() const { return d.passoRiga(); }
    // Writing, that much below the cursor kept on one page (the writer's
    // tieniInsieme).
    void tieniInsieme(float altezza) {
        if (disegna) d.tieniInsieme(altezza);
    }
    void scriviAllineatoDestra(const std::string& testo, float xFine) {
        if (disegna) d.scriviAllineatoDestra(testo, xFine);
    }
    // The signature image to the right of its label, hanging from just below
    // the line above, the label on its lower edge.
    void firma(std::string percorso, float altezzaMassima, const std::string& etichetta) {
        const float larghezzaEtichetta = d.larghezzaTesto(etichetta);
        const float alto = (disegna ? d.y : y) + passo() - SOTTO_RIGA_FIRMA;
        float altezza = 0, larghezza = 1000;
        d.dimensioniImmagineFile(altezza, altezzaMassima, larghezza, percorso);
        if (disegna) {
            disegnaFirma(d, percorso, altezzaMassima, d.x + 60 + larghezzaEtichetta, alto);
        } else {
            y = alto - altezza;
            x = d.margineSinistro + rientro;
        }
        scrivi(etichetta);
    }

private:
    Stesura(documentoPdf& d, bool disegna, float base)
        : d(d), disegna(disegna), x(d.margineSinistro + d.rientro), rientro(d.rientro), inizio(base),
          y(base) {}

    // Room left under the line above the signature for its letters' tails.
    static constexpr float SOTTO_RIGA_FIRMA = 6;

    documentoPdf& d;
    bool disegna;
    float x, rientro;
    float inizio, y;
    float fondoCentrate = 0;
};

// The room between two declarations on a page, from the line of the first
// one's signature to the first line of the second: one empty line when the
// page holds it, and down to a bare line step when that lets the second
// share the page. Ordinary declarations thus pair with a line step to
// spare, so that a point more or less (a mark's number one digit longer)
// never decides; one declaration to a page is left for those that cannot
// share it even so.
const int RIGHE_TRA_DICHIARAZIONI = 2;
const int RIGHE_TRA_DICHIARAZIONI_MINIME = 1;

// What every declaration of conformity of a document repeats: its texts,
// the company's settings and the signature, read once for all of them.
struct TestiConformita {
    std::string sottoscritto, intestazione, certificato, dichiara, componente, conforme, norme,
        en1090, parte3834[5], data, nome, firma;
    bool conIntestazione = false, conCertificato = false, conNome = false;
    std::string dataFine;  // empty unless the date is printed
    std::string immagine;  // the signature image, empty when none is drawn
    float altezzaImmagine = 0;
};

TestiConformita testiConformita(documentoPdf& d, const Commessa& c) {
    TestiConformita t;
    t.sottoscritto = T("MCE_SOTTOSCR");
    t.conIntestazione = esiste("Intestazione2");
    t.intestazione = reportCommessa::valoreImpostazione("Intestazione2");
    t.conCertificato = esiste("Certificazione");
    t.certificato = T("CERT_CPD") + ": " + reportCommessa::valoreImpostazione("Certificazione");
    t.dichiara = T("MCE_DICH_PROD");
    t.componente = T("COMPON_saldato_EDILI");
    t.conforme = T("CONF_DIRETTIVA_89_106_CEE") + ".";
    t.norme = T("DICHIARA_RISPET_SEG_NORME");
    t.en1090 = T("EN_1090-1_Esecuzione_di_strutture_di_acciaio_e_di_alluminio");
    // The part of EN ISO 3834 each execution class asks for.
    t.parte3834[1] = T("UNI_EN_ISO_3834-4_Requisiti_di_qualita");
    t.parte3834[2] = T("UNI_EN_ISO_3834-3_Requisiti_di_qualita");
    t.parte3834[3] = t.parte3834[4] = T("UNI_EN_ISO_3834-2_Requisiti_di_qualita");
    t.data = T("CF_DATA");
    t.nome = T("DE_NOME_LEG_RAPPR");
    t.firma = T("MCE_FIRMA_LEG_RAPPR");
    if (!conDataEFirma()) return t;
    t.dataFine = dataInStringa(c.getDataFineEffettiva());
    t.conNome = esiste("nomeLegaleRappresentante");
    t.immagine = immagineFirma(d);
    t.altezzaImmagine = altezzaFirma();
    return t;
}

// A declaration of conformity down to its list of standards.
void testaConformita(Stesura& s, const TestiConformita& t, const Commessa& c, const Marca& marca) {
    const std::string puntoElenco = "\x95 ";
    s.scrivi(t.sottoscritto);
    s.nuovaRiga();
    s.grassetto(true);
    if (t.conIntestazione) s.scriviCentrato(t.intestazione);
    if (t.conCertificato) s.scriviCentrato(t.certificato);
    s.grassetto(false);
    s.scendiSottoCentrate();
    s.scrivi(t.dichiara);
    s.nuovaRiga();
    s.grassetto(true);
    s.scriviCentrato(t.componente);
    s.scriviCentrato(reportCommessa::testoEtichettaCE(
        c.getNome(), marca.getNome(), reportCommessa::codiceEtichettaCE(c.getId(), marca.getId())));
    s.grassetto(false);
    s.scendiSottoCentrate();
    s.scrivi(t.conforme);
    s.nuovaRiga();
    s.scrivi(t.norme);
    s.nuovaRiga();

    s.scrivi(puntoElenco);
    s.spostaDestra(12);
    s.scrivi(t.en1090);
    s.tornaAMargine();
    s.nuovaRiga();

    // The mark's highest class; the job's for a mark without classed joints.
    int classe = std::max(reportCommessa::classeMassima(marca), 0);
    if (classe == 0) classe = c.getClasseEsecuzione();
    s.scrivi(puntoElenco);
    s.spostaDestra(12);
    if (classe >= 1 && classe <= 4) s.scrivi(t.parte3834[classe]);
    s.tornaAMargine();
    s.nuovaRiga();
}

// The date, the name and the signature.
void dataNomeFirma(Stesura& s, const TestiConformita& t) {
    s.scrivi(t.data);
    if (!t.dataFine.empty()) s.scriviAllineatoDestra(t.dataFine, 350);
    s.nuovaRiga();
    s.scrivi(t.nome);
    if (t.conNome) s.scriviAllineatoDestra(reportCommessa::valoreImpostazione("nomeLegaleRappresentante"), 350);
    s.nuovaRiga();
    if (!t.immagine.empty())
        s.firma(t.immagine, t.altezzaImmagine, t.firma);
    else
        s.scrivi(t.firma);
}

// The declaration's end: the conditions of use, then date, name and
// signature, which always have at least the conditions' last line with them.
void firmaConformita(Stesura& s, const TestiConformita& t, const std::vector<std::string>& condizioni) {
    const float coda = s.misura([&](Stesura& m) { dataNomeFirma(m, t); });
    for (std::size_t k = 0; k < condizioni.size(); ++k) {
        if (k + 1 == condizioni.size()) s.tieniInsieme(coda + s.passo());
        s.scrivi(condizioni[k]);
        s.nuovaRiga();
    }
    dataNomeFirma(s, t);
}

// The room, in whole points from `massimo` down to `minimo`, that lets a
// declaration written that far below the cursor end above the page's
// lowest line: the largest there is; -1 when not even `minimo` does. Each
// room is measured as it will be written (a centred line's place depends on
// where its line falls).
int distaccoCheEntra(documentoPdf& d, const TestiConformita& t, const Commessa& c, const Marca& marca,
                     const std::vector<std::string>& condizioni, int massimo, int minimo) {
    const auto altezza = [&](int distacco) {
        Stesura tutta(d, d.y - static_cast<float>(distacco));
        testaConformita(tutta, t, c, marca);
        firmaConformita(tutta, t, condizioni);
        return tutta.altezza();
    };
    const auto entra = [&](int distacco, float alta) { return d.entra(static_cast<float>(distacco) + alta); };
    if (entra(massimo, altezza(massimo))) return massimo;
    const float alta = altezza(minimo);
    if (!entra(minimo, alta)) return -1;
    // The room the page leaves over the shortest one, then down a point at a
    // time while the rounding of the lines says otherwise.
    const float avanzo = d.y - static_cast<float>(minimo) - alta - d.basePiuBassa();
    int distacco = std::min(massimo - 1, minimo + static_cast<int>(std::ceil(avanzo)) - 1);
    while (distacco > minimo && !entra(distacco, altezza(distacco))) --distacco;
    return distacco;
}

}  // namespace

bool reportCommessa::creaDichiarazioneConformita() {
    Cornice c = corniceA4("dichConf", "DICH_CONF", {});
    c.logo = percorsoMarchioCE();
    c.controlloDatiCE = true;
    if (!genera(c, [this](documentoPdf& d) { corpoDichiarazioneConformita(d); })) return false;
    if (conDataEFirma()) avvisaDataFineMancante(*commessa);
    avvisaFirmaIncompleta(*commessa, false);
    return true;
}

// Two declarations to a page when both fit whole (the room between them
// giving way first), otherwise one; a declaration longer than a page goes
// on over the next, and its closing lines with the signature are never
// parted.
void reportCommessa::corpoDichiarazioneConformita(documentoPdf& d) const {
    const Commessa& c = *commessa;
    const ListaMarche& marche = *c.marche;
    const TestiConformita testi = testiConformita(d, c);
    const float passo = d.passoRiga();
    // The first page begins where the pages after it do.
    d.spostaGiu(-static_cast<int>(passo));
    d.yInizioPagina = d.y;
    int suQuestaPagina = 0;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        // Its conditions of use, split once, from the start of a line.
        std::vector<std::string> condizioni = Stesura(d, d.y).righe(marca.getCondizioniUtilizzo());
        if (condizioni.empty()) condizioni.emplace_back();
        const float passoCondizioni = passo * static_cast<float>(condizioni.size());
        if (suQuestaPagina > 0) {
            const int passoIntero = static_cast<int>(passo);
            const int distacco = suQuestaPagina == 2 ? -1
                                                     : distaccoCheEntra(d, testi, c, marca, condizioni,
                                                                        passoIntero * RIGHE_TRA_DICHIARAZIONI,
                                                                        passoIntero * RIGHE_TRA_DICHIARAZIONI_MINIME);
            if (distacco < 0) {
                d.nuovaPagina();
                suQuestaPagina = 0;
            } else {
                d.nuovaRiga();
                d.spostaGiu(distacco - passoIntero);
            }
        }
        HPDF_Page inizio = d.pagina;
        Stesura stesura(d);
        testaConformita(stesura, testi, c, marca);
        // The conditions with the date, name and signature together, when
        // they fit a page at all.
        d.tieniInsieme(passoCondizioni + stesura.misura([&](Stesura& m) { dataNomeFirma(m, testi); }));
        firmaConformita(stesura, testi, condizioni);
        suQuestaPagina = d.pagina == inizio ? suQuestaPagina + 1 : 1;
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
    if (!genera(c, [this](documentoPdf& d) { corpoMarcaturaCE(d); })) return false;
    avvisaDataFineMancante(*commessa);
    avvisaTenacitaNonEnergia(*commessa);
    return true;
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

void reportCommessa::disegnaEtichettaCE(documentoPdf& d, const std::string& commessaDigitata,
                                        const std::string& idCommessa,
                                        const std::string& marcaDigitata, const std::string& idMarca,
                                        int& contatore, bool& primaEtichetta) const {
    // The names on one line, before the label text is cut to fit.
    const std::string nomeCommessa = suUnaRiga(commessaDigitata);
    const std::string nomeMarca = suUnaRiga(marcaDigitata);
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
    const auto riga = [&](const std::string& testo, bool grassetto, const PostoEtichetta& posto, float dx,
                          const documentoPdf::Accorcia& accorcia = nullptr) {
        return rigaEtichetta(d, testo, grassetto, sinistra, dx, T0, posto, accorcia);
    };
    if (esiste("EnteNotificato")) riga(valoreImpostazione("EnteNotificato"), false, {50, 50, 69}, destra);
    // The manufacturer: its name and, when the settings hold one, its
    // registered address on the line below, together in the name's room.
    if (esiste("Intestazione2")) {
        std::string fabbricante = valoreImpostazione("Intestazione2");
        if (!inBianco("IndirizzoAzienda")) fabbricante += serviziReport::A_CAPO + valoreImpostazione("IndirizzoAzienda");
        riga(fabbricante, false, {80, 71, 94}, destra);
    }
    const std::string fine = dataInStringa(commessa->getDataFineEffettiva());
    riga(fine.size() >= 2 ? fine.substr(fine.size() - 2) : "", true, {95, 95, 104}, destra);
    if (esiste("Certificazione")) riga(valoreImpostazione("Certificazione"), false, {115, 106, 134}, destra);
    riga("EN 1090-1", true, {140, 140, 149}, std::trunc(x0 + w));
    riga(T("COMPON_saldato_EDILI"), false, {155, 150, 168}, destra);
    const float sporgenza =
        riga(testoEtichettaCE(nomeCommessa, nomeMarca, codice), false, {170, 170, 206}, destra,
             [&](float larghezza, std::size_t righe) {
                 return testoEtichettaAccorciato(d, nomeCommessa, nomeMarca, codice, larghezza, righe);
             });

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
        {frasePrestazione(marca), true, false},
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

// The frame of every page of the declaration of performance, and the
// lowest its text comes, 10 points above the frame's bottom edge (the
// writer's bottom limit lies two line steps above that).
const float CORNICE_PRESTAZIONE = 40;
const float FONDO_PRESTAZIONE = 50;
const float PASSO_PRESTAZIONE = 15;

bool reportCommessa::creaDichiarazionePrestazione() {
    Cornice c = corniceA4("dichPrest", "", {});
    c.tipoIntestazione = 0;
    c.margineSinistro = 50;
    c.margineDestro = 50;
    c.margineInferiore = FONDO_PRESTAZIONE + 2 * PASSO_PRESTAZIONE;
    c.piePagina = false;
    c.logo.clear();
    c.controlloDatiCE = true;
    if (!genera(c, [this](documentoPdf& d) { corpoDichiarazionePrestazione(d); })) return false;
    if (conDataEFirma()) avvisaDataFineMancante(*commessa);
    avvisaFirmaIncompleta(*commessa, true);
    avvisaTenacitaNonEnergia(*commessa);
    return true;
}

namespace {

// Where the title hangs from: a little below the frame's top.
float inizioDichiarazionePrestazione(const documentoPdf& d) {
    return d.altezzaPagina - CORNICE_PRESTAZIONE - 8;
}

// The frame, drawn first on each page; the cursor below its top, where a
// running line stands clear of it. A page a declaration goes on to names it
// first, centred where its title stood: `segue`, empty on a first page.
void corniceDichiarazionePrestazione(documentoPdf& d, const std::string& segue) {
    const float W = d.larghezzaPagina, H = d.altezzaPagina;
    d.rettangoloPieno(0, 0, 0, 1, 1, 1, d.margineSinistro - 10, CORNICE_PRESTAZIONE,
                      W - d.margineSinistro - d.margineDestro + 20, H - 2 * CORNICE_PRESTAZIONE);
    if (segue.empty()) {
        d.posiziona(d.margineSinistro + d.rientro, inizioDichiarazionePrestazione(d) - std::ceil(d.ascesa()));
        return;
    }
    d.posiziona(d.margineSinistro + d.rientro, inizioDichiarazionePrestazione(d));
    d.scriviCentrato(segue);
    d.scendiSottoCentrate();
}

}  // namespace

void reportCommessa::corpoDichiarazionePrestazione(documentoPdf& d) const {
    d.impostaDimensioneCarattere(10);
    d.impostaInterlinea(5);
    // A declaration that runs over keeps its frame on every page, and every
    // page after its first names it: a signed page is always tied to its
    // declaration.
    std::string segue;
    d.allaNuovaPagina = [&d, &segue] { corniceDichiarazionePrestazione(d, segue); };
    const std::string firma = immagineFirma(d);
    const ListaMarche& marche = *commessa->marche;
    for (unsigned i = 0; i < marche.dimensione(); ++i) {
        const Marca& marca = *marche.elemento(static_cast<int>(i));
        segue.clear();
        if (i == 0) corniceDichiarazionePrestazione(d, segue);
        else d.nuovaPagina();
        segue = T("N.") + " " + codiceEtichettaCE(commessa->getId(), marca.getId()) + " " + T("SEGUE");
        paginaPrestazione(d, marca, firma);
    }
    d.allaNuovaPagina = nullptr;
}

void reportCommessa::paginaPrestazione(documentoPdf& d, const Marca& marca,
                                       const std::string& firma) const {
    const Commessa& c = *commessa;
    const float W = d.larghezzaPagina;
    // A rule across the frame in the gap below the line above; the next
    // line goes below it: a centred one hangs from the cursor, running text
    // stands on its baseline and so needs its letters' height more.
    const auto separatore = [&](int sopra, bool testoCorrente) {
        // After a step that waits at a page's foot the rule heads the next page.
        if (d.paginaPiena) d.nuovaPagina();
        d.posiziona(d.margineSinistro + d.rientro, d.y - static_cast<float>(sopra));
        d.linea(0, 0, 0, d.margineSinistro - 10, d.y, W - d.margineDestro + 10, d.y);
        d.spostaGiu(4 + (testoCorrente ? static_cast<int>(std::ceil(d.ascesa())) + 1 : 0));
    };

    d.posiziona(d.margineSinistro, inizioDichiarazionePrestazione(d));
    const int dimensione = static_cast<int>(d.dimensioneCarattere);
    d.impostaDimensioneCarattere(dimensione + 4);
    d.scriviCentrato(T("DICHIARAZIONE_DI_PRESTAZIONE"));
    d.impostaDimensioneCarattere(dimensione);
    d.scriviCentrato(T("N.") + " " + codiceEtichettaCE(c.getId(), marca.getId()));
    separatore(4, false);
    d.scriviCentrato(T("Codice di identificazione unico del prodotto") + ": " + T("COMMESSA") + ": " +
                     c.getNome());
    d.scriviCentrato(T("MARCA") + ": " + marca.getNome());
    d.scriviCentrato(T("USI_PREVISTI") + ": " + T("COMPON_saldato_EDILI"));
    separatore(4, false);
    d.scriviCentrato(T("FABBRICANTE") + ": " + valoreImpostazione("Intestazione2"));
    if (esiste("IndirizzoAzienda")) d.scriviCentrato(valoreImpostazione("IndirizzoAzienda"));
    if (esiste("AltriDatiAzienda")) d.scriviCentrato(valoreImpostazione("AltriDatiAzienda"));
    separatore(4, false);
    d.scriviCentrato(T("NORMA_ARMONIZZATA") + ": " + T("MCE_1090_SHORT"));
    separatore(4, true);
    d.scrivi(T("MCE_SIST_VERIFICA_COSTANZA_PREST") + ": ");
    d.nuovaRiga();
    d.scriviCentrato(T("MCE_SISTEMA_2+"));
    separatore(4, true);
    d.scrivi(suUnaRiga(valoreImpostazione("NomeEnteNotificato")) + " (" + T("MCE_ORGANISMO_NR") + " " +
             suUnaRiga(valoreImpostazione("EnteNotificato")) + " ) " + T("MCE_HA_RILASCIATO_CERT_NR") + " " +
             suUnaRiga(valoreImpostazione("Certificazione")));
    separatore(8, true);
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
    // The last line of what the page declares (the conditions of use, or
    // the production line when there are none, an empty line under it)
    // shares its page with the closing block: a signature never stands on
    // a page with nothing it signs.
    const std::string produzione = frasePrestazione(marca);
    const std::string condizioni = marca.getCondizioniUtilizzo();
    const bool senzaCondizioni = condizioni.find_first_not_of(" \t\r\n") == std::string::npos;
    const float chiusura = altezzaFirmaPrestazione(d, firma);
    const float passo = d.passoRiga();
    d.scriviConUltimaRiga(produzione, senzaCondizioni ? 2 * passo + chiusura : 0);
    d.nuovaRiga();
    d.scriviConUltimaRiga(condizioni, senzaCondizioni ? 0 : passo + chiusura);
    d.nuovaRiga();
    firmaPrestazione(d, c, firma);
    d.tornaAMargine();
}

namespace {

std::string chiusuraPrestazione() {
    return T("MCE_PRESTAZIONE_PR") + " " + T("SOPRA_IDENTIFICATO") + " " + T("MCE_CONFORME") + " " +
           T("MCE_SI_RILASCIA_IN_BASE_REG_305");
}

}  // namespace

float reportCommessa::altezzaFirmaPrestazione(documentoPdf& d, const std::string& firma) const {
    float altezzaImmagine = 0, larghezzaImmagine = 1000;
    if (!firma.empty()) d.dimensioniImmagineFile(altezzaImmagine, altezzaFirma(), larghezzaImmagine, firma);
    const float spazio = d.larghezzaPagina - d.margineSinistro - d.rientro - d.margineDestro;
    const float righe = static_cast<float>(d.dividiInRighe(chiusuraPrestazione(), spazio, 0).size());
    return 4 + (righe - 1) * PASSO_PRESTAZIONE + 12 + 4 + 3 * PASSO_PRESTAZIONE + altezzaImmagine;
}

// The closing statement, place and date, the name and the signature: one
// block that goes over to a new page whole when the page cannot hold it.
void reportCommessa::firmaPrestazione(documentoPdf& d, const Commessa& c, const std::string& firma) const {
    const bool firmato = conDataEFirma();
    const std::string chiusura = chiusuraPrestazione();
    float altezzaImmagine = 0, larghezzaImmagine = 1000;
    if (!firma.empty()) d.dimensioniImmagineFile(altezzaImmagine, altezzaFirma(), larghezzaImmagine, firma);
    if (!d.tieniInsieme(altezzaFirmaPrestazione(d, firma))) d.spostaGiu(4);

    d.scrivi(chiusura);
    d.posiziona(d.margineSinistro + d.rientro, d.y - 12);
    d.linea(0, 0, 0, d.margineSinistro - 10, d.y, d.larghezzaPagina - d.margineDestro + 10, d.y);
    d.nuovaRiga();
    d.spostaGiu(4);

    d.scrivi(T("CF_DATA"));
    if (firmato)
        d.scriviAllineatoDestra(
            valoreImpostazione("ComuneAzienda") + ", " + dataInStringa(c.getDataFineEffettiva()), 500);
    d.nuovaRiga();
    d.scrivi(T("Firmato a nome e per conto del fabbricante da"));
    if (firmato && esiste("nomeLegaleRappresentante"))
        d.scriviAllineatoDestra(valoreImpostazione("nomeLegaleRappresentante"), 500);
    d.nuovaRiga();

    // The signature, its right edge at x = 500.
    if (altezzaImmagine > 0) disegnaFirma(d, firma, altezzaFirma(), 500 - larghezzaImmagine, d.y);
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
    const std::string norme = tabellaPdf::letterale(elenco(materiali.norme));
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
    t->aggiungiRiga({T("MCE_SALD"), tabellaPdf::letterale(elenco(materiali.nomi)), norme}, sinistra);
    t->aggiungiRiga({T("MCE_RES_ROT"), tabellaPdf::letterale(elenco(materiali.impatti)), norme}, sinistra);
    t->aggiungiRiga({T("MCE_REAZIONE_FUOCO"), T("MCE_REAZIONE_FUOCO_VALORE"), T("MCE_1090_1_5_8_SHORT")},
                    sinistra);
    t->aggiungiRiga({T("MCE_RILASCIO_CADMIO"), "npd", T("MCE_1090_SHORT")}, sinistra);
    t->aggiungiRiga({T("MCE_EMIS_RADIOATT"), "npd", T("MCE_1090_SHORT")}, sinistra);
    t->aggiungiRiga({T("MCE_DURABIL"), durabilita, T("MCE_1090_2_SHORT")}, sinistra);
    if (verniciata) t->aggiungiRiga({T("LAV_SUCC_TRAT_SUPERF"), T("SODDISF"), T("secondo_VERN")}, sinistra);
    if (zincata) t->aggiungiRiga({T("LAV_SUCC_TRAT_SUPERF"), T("SODDISF"), T("secondo_ZINC")}, sinistra);
    t->disegna();
}
