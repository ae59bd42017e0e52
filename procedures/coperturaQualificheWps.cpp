// Whether a welder's qualifications cover a WPS: the rules of the welding
// tables that read a WPS, its passes and the fillers of the warehouse with
// their catalogue entries. They are members of the welding tables (see
// welding/tabelleSaldatura.h) but live here, with the records they read; the
// rules on a range alone are in welding/coperturaQualifiche.cpp.

#include "welding/tabelleSaldatura.h"

#include "core/classTotale.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "welding/Qualifica.h"
#include "welding/edizioniQualifica.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

using namespace edizioniQualifica;

namespace {

// What the warehouse says of the filler of a pass: the EN 287-1 filler type
// and the EN ISO 9606-1 filler-metal group of its catalogue entry. A filler
// not in stock, or without catalogue entry, gives empty texts. Every match is
// visited, so the last one decides.
struct DatiApporto {
    std::string tipo;
    std::string gruppoFM;
};

DatiApporto apportoDellaPassata(const Passata& passata) {
    DatiApporto dati;
    if (totale == nullptr || totale->listaMatApp == nullptr) return dati;
    const AnagraficaMatApp* catalogo = totale->gestoreAnagrafiche != nullptr
                                           ? totale->gestoreAnagrafiche->anagraficaMatApp.get()
                                           : nullptr;
    if (catalogo == nullptr) return dati;
    // Compared in place: every welder of every WPS passes through here.
    for (const MatApp* filo : totale->listaMatApp->materiali) {
        if (filo == nullptr || filo->Id != passata.id_matApp) continue;
        const int j = catalogo->indiceDi(filo->id_MA_mediatore);
        if (j < 0) continue;
        dati.tipo = catalogo->getRelazioneCodice287(j);
        dati.gruppoFM = catalogo->getGruppoFM(j);
    }
    return dati;
}

const Passata& passataDi(const WPS& wps, int i) {
    return *wps.passate.at(static_cast<std::size_t>(i));
}

// The WPS detail as a bare code: the selectors store code, "-" and the
// description of the detail.
std::string dettaglioNudo(const TabellaDettagli& dettagli, const std::string& dettaglio) {
    for (int i = 0; i < dettagli.numero(); ++i) {
        // Compared in place: this runs for every welder of every WPS.
        const std::string& codice = dettagli.codice(i);
        const std::string& descrizione = dettagli.descrizione(i);
        if (dettaglio.size() == codice.size() + 1 + descrizione.size() &&
            dettaglio.compare(0, codice.size(), codice) == 0 && dettaglio[codice.size()] == '-' &&
            dettaglio.compare(codice.size() + 1, std::string::npos, descrizione) == 0)
            return codice;
    }
    return dettaglio;
}

}  // namespace

// ---- Process and filler (one pass) ----

bool TabellaProcessi::copreQualifica(const Qualifica& q, const WPS& wps, int i) const {
    // Views: the codes are compared with literals in place.
    const std::string_view qualifica = q.parametri.tecnologia;
    const std::string_view passata = passataDi(wps, i).tecnologia287;
    if (qualifica == passata) return true;
    // Asked for every qualification of every welder against every WPS: the
    // TIG test only where an edition's rule reads it.
    const auto tig = [&passata] { return tra(passata, {"141", "142", "143", "145"}); };
    if (q.norma == ed2004) {
        return (qualifica == "135" && passata == "136") || (qualifica == "136" && passata == "135");
    }
    if (q.norma == ed2011) {
        return (qualifica == "135" && passata == "138") || (qualifica == "138" && passata == "135") ||
               (tra(qualifica, {"141", "143", "145"}) && tig());
    }
    if (q.norma == ed2013) {
        return (qualifica == "121" && passata == "125") || (qualifica == "125" && passata == "121") ||
               (qualifica == "135" && passata == "138") || (qualifica == "138" && passata == "135") ||
               (tra(qualifica, {"141", "143", "145"}) && tig());
    }
    return false;
}

bool TabellaTipiApporto::copreQualifica(const Qualifica& q, const WPS& wps, int i) const {
    return copreTipo(q, apportoDellaPassata(passataDi(wps, i)).tipo);
}

bool TabellaTipiApporto::copreTipo(const Qualifica& q, const std::string& t) const {
    const std::string& f = q.parametri.filo;
    if (f == t) return true;
    if (t == codice(PosSenzaApporto)) return true;
    const std::string& elettrodi = tabelle_->processi.codice(TabellaProcessi::Pos111);
    if (q.parametri.tecnologia == elettrodi) {
        const std::initializer_list<std::string_view> rutiliAcidi = {"A", "R", "RA", "RB", "RC", "RR"};
        if (tra(t, rutiliAcidi)) return tra(f, rutiliAcidi) || f == "B";
        return false;
    }
    const std::initializer_list<std::string_view> animati = {"P", "R", "V", "W", "Y", "Z"};
    if (tra(t, animati)) return tra(f, animati) || f == "B";
    return tra(f, {"M", "S"}) && tra(t, {"M", "S"});
}

bool TabellaGruppiFM::copreQualifica(const Qualifica& q, const WPS& wps, int i) const {
    if (famigliaEN287(q)) return true;
    return copreGruppo(q, apportoDellaPassata(passataDi(wps, i)).gruppoFM);
}

bool TabellaGruppiFM::copreGruppo(const Qualifica& q, const std::string& h) const {
    if (famigliaEN287(q)) return true;
    const std::string& g = q.parametri.gruppoMaterialeApporto;
    // A group the table does not know (or none, for a filler not in stock)
    // is covered only by the same group: it has no place among FM1 to FM6.
    if (g == h) return !h.empty();
    const int posG = posizione(g);
    const int posH = posizione(h);
    if (posG < 0 || posH < 0) return false;
    const std::initializer_list<std::string_view> fm12 = {"FM1", "FM2"};
    if (tra(g, fm12) && tra(h, fm12)) return true;
    if (tra(g, {"FM3", "FM4"})) return posH <= posG;
    return g == "FM6" && h == "FM5";
}

// ---- Weld details ----

bool TabellaDettagli::copreQualifica(const Qualifica& q, const WPS& wps) const {
    const std::string& dq = q.parametri.dettaglio;
    if (dq == wps.parametri.dettaglio) return true;
    const TabellaTipiGiunto& giunti = tabelle_->tipiGiunto;
    if (q.parametri.tipo == giunti.codice(TabellaTipiGiunto::PosTestaTesta) &&
        wps.parametri.tipo == giunti.codice(TabellaTipiGiunto::PosAngolo)) {
        return true;
    }
    const std::string dw = dettaglioNudo(*this, wps.parametri.dettaglio);
    if (dq == "ss nb") return tra(dw, {"bs", "ss nb", "ss mb", "ss gb", "ss fb"});
    if (dq == "bs" || dq == "ss mb") return tra(dw, {"bs", "ss mb"});
    if (dq == "ss gb") return tra(dw, {"bs", "ss mb", "ss gb"});
    if (dq == "ci") return tra(dw, {"bs", "ss mb", "ci"});
    if (dq == "ss fb") return tra(dw, {"bs", "ss mb", "ss fb"});
    if (dq == "ml") return wps.singolaMultipla == "sl" || wps.singolaMultipla == "ml";
    if (dq == "sl") return wps.singolaMultipla == "sl";
    return false;
}

// ---- The whole WPS ----

bool tabelleSaldatura::copreWps(const std::vector<Qualifica>& qualifiche, const WPS& wps) const {
    std::vector<const Qualifica*> indirizzi;
    indirizzi.reserve(qualifiche.size());
    for (const Qualifica& q : qualifiche) indirizzi.push_back(&q);
    return copreWpsIndiretta(indirizzi, wps);
}

bool tabelleSaldatura::copreWpsIndiretta(const std::vector<const Qualifica*>& qualifiche,
                                         const WPS& wps) const {
    // With nothing to weld there is nothing a qualification could prove: an
    // empty WPS must not list every employee as its welder.
    if (wps.passate.empty() || qualifiche.empty()) return false;

    const ParametriSaldatura& range = wps.parametri;
    const std::string& pc = posizioni.codice(TabellaPosizioni::PosPC);
    auto inclinato = [&](int posizione) {
        return coperturaTuboInclinatoIndiretta(qualifiche, pc, posizioni.codice(posizione));
    };
    bool tuboInclinato = false;
    if (range.posizione == posizioni.codice(TabellaPosizioni::PosHL045))
        tuboInclinato = inclinato(TabellaPosizioni::PosPF) || inclinato(TabellaPosizioni::PosPH);
    else if (range.posizione == posizioni.codice(TabellaPosizioni::PosJL045))
        tuboInclinato = inclinato(TabellaPosizioni::PosPG) || inclinato(TabellaPosizioni::PosPJ);

    // Every rule is a plain test of the qualification against the WPS, so
    // they are asked cheapest first and a pass stops at the first
    // qualification that covers it. Joint type, position, detail and
    // dimensions do not depend on the pass: each qualification answers them
    // once. The warehouse is searched once per pass, not once per
    // qualification and rule.
    // A welder holds a few qualifications: their answers are kept on the
    // stack, the refresh asking this of every employee for every WPS.
    signed char vicino[8];
    std::vector<signed char> lontano;
    signed char* generale = vicino;
    if (qualifiche.size() > sizeof vicino) {
        lontano.resize(qualifiche.size());
        generale = lontano.data();
    }
    std::fill(generale, generale + qualifiche.size(), static_cast<signed char>(-1));
    for (int i = 0; i < static_cast<int>(wps.passate.size()); ++i) {
        std::optional<DatiApporto> apporto;
        bool coperta = false;
        for (std::size_t k = 0; k < qualifiche.size(); ++k) {
            const Qualifica* q = qualifiche[k];
            if (!processi.copreQualifica(*q, wps, i)) continue;
            if (generale[k] < 0)
                generale[k] = tipiGiunto.copreQualifica(*q, range) &&
                              (tuboInclinato || posizioni.copreQualifica(*q, range)) &&
                              dettagli.copreQualifica(*q, wps) && coperturaDimensioni(*q, range);
            if (!generale[k]) continue;
            if (!apporto) apporto = apportoDellaPassata(passataDi(wps, i));
            if (!tipiApporto.copreTipo(*q, apporto->tipo) ||
                !gruppiFM.copreGruppo(*q, apporto->gruppoFM))
                continue;
            coperta = true;
            break;
        }
        if (!coperta) return false;
    }
    return true;
}
