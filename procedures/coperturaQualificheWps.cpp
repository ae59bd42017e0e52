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
#include <cstring>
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

// A process code of three digits as its number; -1 for any other text. Two
// such codes are the same text exactly when their numbers are equal.
int numeroProcesso(std::string_view codice) {
    if (codice.size() != 3) return -1;
    int n = 0;
    for (char c : codice) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

enum class Edizione { Altra, Ed2004, Ed2011, Ed2013 };

// Lengths first, then bytes of a fixed count, which the compiler compares
// in place: asked for every qualification of every welder against every WPS.
Edizione edizioneDi(const std::string& norma) {
    static_assert(ed2004.size() == 10 && ed2011.size() == 10 && ed2013.size() == 11);
    const char* t = norma.data();
    if (norma.size() == 10) {
        if (std::memcmp(t, ed2004.data(), 10) == 0) return Edizione::Ed2004;
        if (std::memcmp(t, ed2011.data(), 10) == 0) return Edizione::Ed2011;
    } else if (norma.size() == 11 && std::memcmp(t, ed2013.data(), 11) == 0) {
        return Edizione::Ed2013;
    }
    return Edizione::Altra;
}

// The process of a qualification against that of a pass, given as texts and
// as numbers (numeroProcesso).
bool copreProcesso(Edizione edizione, std::string_view qualifica, int q, std::string_view passata,
                   int p) {
    if (q >= 0 && p >= 0 ? q == p : qualifica == passata) return true;
    // Every pair the editions accept is of three-digit codes.
    if (q < 0 || p < 0) return false;
    const auto coppia = [q, p](int a, int b) { return (q == a && p == b) || (q == b && p == a); };
    const auto tig = [q, p] {
        return (q == 141 || q == 143 || q == 145) && (p == 141 || p == 142 || p == 143 || p == 145);
    };
    switch (edizione) {
    case Edizione::Ed2004: return coppia(135, 136);
    case Edizione::Ed2011: return coppia(135, 138) || tig();
    case Edizione::Ed2013: return coppia(121, 125) || coppia(135, 138) || tig();
    case Edizione::Altra: break;
    }
    return false;
}

}  // namespace

// ---- Process and filler (one pass) ----

bool TabellaProcessi::copreQualifica(const Qualifica& q, const WPS& wps, int i) const {
    const std::string_view qualifica = q.parametri.tecnologia;
    const std::string_view passata = passataDi(wps, i).tecnologia287;
    return copreProcesso(edizioneDi(q.norma), qualifica, numeroProcesso(qualifica), passata,
                         numeroProcesso(passata));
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
    return copreDettaglio(q, wps, dettaglioNudo(*this, wps.parametri.dettaglio));
}

bool TabellaDettagli::copreDettaglio(const Qualifica& q, const WPS& wps,
                                     const std::string& dw) const {
    const std::string& dq = q.parametri.dettaglio;
    if (dq == wps.parametri.dettaglio) return true;
    const TabellaTipiGiunto& giunti = tabelle_->tipiGiunto;
    if (q.parametri.tipo == giunti.codice(TabellaTipiGiunto::PosTestaTesta) &&
        wps.parametri.tipo == giunti.codice(TabellaTipiGiunto::PosAngolo)) {
        return true;
    }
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
    return CoperturaWps(*this, wps).copre(qualifiche);
}

CoperturaWps::CoperturaWps(const tabelleSaldatura& tabelle, const WPS& wps)
    : tabelle_(tabelle), wps_(wps), apporti_(wps.passate.size()) {
    processi_.reserve(wps.passate.size());
    for (const auto& passata : wps.passate)
        processi_.push_back(numeroProcesso(passata->tecnologia287));
    dettaglio_ = dettaglioNudo(tabelle.dettagli, wps.parametri.dettaglio);
    const TabellaPosizioni& posizioni = tabelle.posizioni;
    if (wps.parametri.posizione == posizioni.codice(TabellaPosizioni::PosHL045))
        inclinato_ = 1;
    else if (wps.parametri.posizione == posizioni.codice(TabellaPosizioni::PosJL045))
        inclinato_ = 2;
}

const CoperturaWps::Apporto& CoperturaWps::apporto(int i) const {
    Apporto& a = apporti_[static_cast<std::size_t>(i)];
    if (!a.letto) {
        DatiApporto dati = apportoDellaPassata(passataDi(wps_, i));
        a.tipo = std::move(dati.tipo);
        a.gruppoFM = std::move(dati.gruppoFM);
        a.letto = true;
    }
    return a;
}

bool CoperturaWps::copre(const std::vector<const Qualifica*>& qualifiche) const {
    // With nothing to weld there is nothing a qualification could prove: an
    // empty WPS must not list every employee as its welder.
    if (wps_.passate.empty() || qualifiche.empty()) return false;

    const tabelleSaldatura& t = tabelle_;
    const ParametriSaldatura& range = wps_.parametri;
    const std::string& pc = t.posizioni.codice(TabellaPosizioni::PosPC);
    auto inclinato = [&](int posizione) {
        return t.coperturaTuboInclinatoIndiretta(qualifiche, pc, t.posizioni.codice(posizione));
    };
    bool tuboInclinato = false;
    if (inclinato_ == 1)
        tuboInclinato = inclinato(TabellaPosizioni::PosPF) || inclinato(TabellaPosizioni::PosPH);
    else if (inclinato_ == 2)
        tuboInclinato = inclinato(TabellaPosizioni::PosPG) || inclinato(TabellaPosizioni::PosPJ);

    // Every rule is a plain test of the qualification against the WPS, so
    // they are asked cheapest first and a pass stops at the first
    // qualification that covers it. Joint type, position, detail and
    // dimensions do not depend on the pass: each qualification answers them
    // once. Process and edition of each qualification are read once too.
    // A welder holds a few qualifications: what is kept of them stays on
    // the stack, the refresh asking this of every employee for every WPS.
    struct Voce {
        Edizione edizione;
        int processo;
        signed char generale;
    };
    Voce vicino[8];
    std::vector<Voce> lontano;
    Voce* voci = vicino;
    if (qualifiche.size() > sizeof vicino / sizeof vicino[0]) {
        lontano.resize(qualifiche.size());
        voci = lontano.data();
    }
    for (std::size_t k = 0; k < qualifiche.size(); ++k) {
        const Qualifica& q = *qualifiche[k];
        voci[k] = {edizioneDi(q.norma), numeroProcesso(q.parametri.tecnologia), -1};
    }
    for (int i = 0; i < static_cast<int>(processi_.size()); ++i) {
        const std::string_view processoPassata = passataDi(wps_, i).tecnologia287;
        bool coperta = false;
        for (std::size_t k = 0; k < qualifiche.size(); ++k) {
            const Qualifica& q = *qualifiche[k];
            Voce& v = voci[k];
            if (!copreProcesso(v.edizione, q.parametri.tecnologia, v.processo, processoPassata,
                               processi_[static_cast<std::size_t>(i)]))
                continue;
            if (v.generale < 0)
                v.generale = t.tipiGiunto.copreQualifica(q, range) &&
                             (tuboInclinato || t.posizioni.copreQualifica(q, range)) &&
                             t.dettagli.copreDettaglio(q, wps_, dettaglio_) &&
                             t.coperturaDimensioni(q, range);
            if (!v.generale) continue;
            const Apporto& a = apporto(i);
            if (!t.tipiApporto.copreTipo(q, a.tipo) || !t.gruppiFM.copreGruppo(q, a.gruppoFM))
                continue;
            coperta = true;
            break;
        }
        if (!coperta) return false;
    }
    return true;
}
