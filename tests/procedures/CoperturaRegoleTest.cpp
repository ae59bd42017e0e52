// The single tests of the welder-qualification coverage, each on a table of
// cases: process, filler type, filler-metal group, joint type, thickness,
// diameter, product form, base material, position, inclined pipe, weld detail.

#include "welding/tabelleSaldatura.h"

#include "procedures/ConCatalogoFili.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "welding/Qualifica.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// Exercises the coverage rules of tabelleSaldatura one at a time, mostly by walking a table of
// cases. Each case builds a qualification holding little more than the fields its rule reads, sets
// up a WPS or a bare parameter range, and compares the yes or no answer. The edition text in norma
// selects the rule set, so the same pair of values can pass under one edition and fail under
// another. Rules about fillers also need the fixture's stock and catalogue, because a pass stores
// only the Id of a filler in stock, which leads to the catalogue entry holding type and group.
const char* const E2004 = "287-1:2004";
const char* const E2011 = "287-1:2011";
const char* const E2013 = "9606-1:2013";

// The nearest representable floats above and below x. A case at the limit paired with one a single
// step beyond it shows that the limit itself is included and that no tolerance is applied, as with
// 3.0f and sopra(3.0f).
float sopra(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }
float sotto(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

// The core object with the tables, a filler catalogue and the fillers in stock.
// Every filler in stock has the Id of its catalogue entry's type or group, so
// a pass names its filler by what it should read back.
class ConMagazzino : public prova::ConCatalogoFili {
protected:
    // The base SetUp has to run first: it creates the catalogue and the stock list that voce and
    // filo write into.
    void SetUp() override {
        ConCatalogoFili::SetUp();
        // These entries vary the type and keep the group at FM1. The C_ prefix keeps the catalogue
        // id different from the stock Id, so the type is found only by following id_MA_mediatore
        // from one to the other.
        for (const char* tipo : {"nm", "A", "B", "C", "M", "P", "R", "RA", "RB", "RC", "RR", "S",
                                 "V", "W", "Y", "Z"}) {
            voce(std::string("C_") + tipo, tipo, "FM1");
            filo(tipo, std::string("C_") + tipo);
        }
        // Here the group varies and the type stays S. FMX and FM9 lie outside FM1 to FM6 and serve
        // the cases about groups without a rank.
        for (const char* gruppo : {"FM1", "FM2", "FM3", "FM4", "FM5", "FM6", "FMX", "FM9"}) {
            voce(std::string("C_") + gruppo, "S", gruppo);
            filo(gruppo, std::string("C_") + gruppo);
        }
        // Two fillers in stock with one Id: the later one decides.
        filo("doppio", "C_R");
        filo("doppio", "C_B");
        // In stock, but its catalogue entry is missing.
        filo("orfano", "C_inesistente");
    }
    // A WPS of one pass.
    std::unique_ptr<WPS> wpsConPassata(const std::string& processo, const std::string& idFilo) {
        // The WPS gets a null core pointer; the core object with the stock and catalogue is the
        // one the base fixture publishes through totale. The single pass sits at index 0, the
        // index the tests hand to copreQualifica.
        auto w = std::make_unique<WPS>(nullptr);
        auto p = std::make_unique<Passata>();
        p->tecnologia287 = processo;
        p->id_matApp = idFilo;
        w->passate.push_back(std::move(p));
        return w;
    }
};

// A welder qualification with just its kind and edition set. Each test then fills in the
// parameters its rule reads, so an unrelated field does not decide the result.
Qualifica qualifica(const std::string& norma) {
    Qualifica q;
    q.tipoQualifica = Qualifica::SALDATORE;
    q.norma = norma;
    return q;
}

// ---- Process ----

struct CasoProcesso {
    const char* norma;
    const char* qualifica;
    const char* passata;
    bool copre;
};

// Coverage changes with the edition and need not be mutual. 135 and 136 cover each other under
// E2004, while under E2011 and E2013 it is 135 and 138. Under E2011 141 covers 142, but 142 does
// not cover 141. An edition without a year still accepts the identical process, and ' 135' fails
// because the text is not trimmed.
TEST_F(ConMagazzino, ProcessoDellaPassata) {
    const CasoProcesso casi[] = {
        {E2004, "135", "135", true},  {E2004, "135", "136", true},  {E2004, "136", "135", true},
        {E2004, "135", "138", false}, {E2011, "135", "138", true},  {E2011, "138", "135", true},
        {E2011, "135", "136", false}, {E2013, "135", "138", true},  {E2013, "135", "136", false},
        {E2013, "121", "125", true},  {E2013, "125", "121", true},  {E2011, "121", "125", false},
        {E2011, "141", "142", true},  {E2011, "143", "145", true},  {E2013, "145", "141", true},
        {E2004, "141", "142", false}, {E2004, "142", "141", false}, {E2011, "142", "141", false},
        {E2013, "142", "143", false}, {E2013, "142", "142", true},  {"287-1", "135", "136", false},
        {"287-1", "111", "111", true}, {E2013, "111", "114", false}, {E2013, "135", " 135", false},
    };
    for (const CasoProcesso& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.tecnologia = c.qualifica;
        auto w = wpsConPassata(c.passata, "S");
        EXPECT_EQ(tabelle.processi.copreQualifica(q, *w, 0), c.copre)
            << c.norma << ": " << c.qualifica << " -> '" << c.passata << "'";
    }
}

// ---- Filler type ----

struct CasoApporto {
    const char* processo;
    const char* filo;
    const char* idPassata;  // the filler in stock of the pass
    bool copre;
};

// The order of types depends on the process. With 111, B covers RB but RB does not cover B; with
// 135, B covers R, and R covers Z but not B. S and M cover each other with 135 and not with 111.
// An empty qualification type does cover a pass whose filler has no type, since the two are equal.
TEST_F(ConMagazzino, TipoDiApportoDellaPassata) {
    const CasoApporto casi[] = {
        {"135", "S", "S", true},
        {"135", "B", "nm", true},  // without filler: covered by every qualification
        {"111", "R", "nm", true},
        {"135", "nm", "S", false},
        {"135", "nm", "nm", true},
        {"111", "B", "RB", true},
        {"111", "RB", "B", false},
        {"111", "A", "RR", true},
        {"111", "B", "P", false},
        {"135", "B", "R", true},
        {"135", "R", "Z", true},
        {"135", "R", "B", false},
        {"135", "A", "R", false},
        {"135", "RB", "RB", true},
        {"135", "RB", "RC", false},
        {"135", "S", "M", true},
        {"135", "M", "S", true},
        {"111", "S", "M", false},
        {"111", "M", "S", false},
        {"135", "C", "C", true},
        {"135", "C", "A", false},
        // Not in stock, or no catalogue entry: no type, covered only by none.
        {"135", "S", "assente", false},
        {"135", "", "assente", true},
        {"135", "S", "orfano", false},
        // The later of two fillers with one Id decides: "B".
        {"135", "B", "doppio", true},
        {"135", "R", "doppio", false},
    };
    for (const CasoApporto& c : casi) {
        Qualifica q = qualifica(E2013);
        // The process goes into both the qualification and the pass, so the case differs only in
        // filler type.
        q.parametri.tecnologia = c.processo;
        q.parametri.filo = c.filo;
        auto w = wpsConPassata(c.processo, c.idPassata);
        EXPECT_EQ(tabelle.tipiApporto.copreQualifica(q, *w, 0), c.copre)
            << c.processo << ": '" << c.filo << "' -> " << c.idPassata;
    }
}

// ---- Filler-metal group ----

struct CasoGruppoFM {
    const char* norma;
    const char* gruppo;
    const char* idPassata;
    bool copre;
};

// Under E2013 coverage runs downwards: FM3 covers FM1 but not FM4, and FM4 covers FM2. FM1 and FM2
// cover each other. FM5 and FM6 stand apart from the lower groups: FM6 covers FM5, but neither FM5
// covers FM6 nor FM6 covers FM1. Unlike the filler type, an empty group does not cover another
// empty group.
TEST_F(ConMagazzino, GruppoDelMaterialeDApporto) {
    const CasoGruppoFM casi[] = {
        {E2013, "FM1", "FM2", true},  {E2013, "FM2", "FM1", true},  {E2013, "FM4", "FM2", true},
        {E2013, "FM3", "FM4", false}, {E2013, "FM3", "FM1", true},  {E2013, "FM4", "FM4", true},
        {E2013, "FM6", "FM5", true},  {E2013, "FM5", "FM6", false}, {E2013, "FM5", "FM5", true},
        {E2013, "FM1", "FM3", false}, {E2013, "FM2", "FM4", false}, {E2013, "FM6", "FM1", false},
        // Under EN 287-1 the group plays no part, empty or not.
        {E2004, "FM5", "FM6", true},  {E2011, "", "assente", true}, {"287-1", "FM5", "FM6", true},
        // A group without a place in FM1 to FM6 is covered only by the same
        // group: a filler not in stock has none.
        {E2013, "FM4", "assente", false}, {E2013, "FM1", "assente", false},
        {E2013, "", "assente", false},    {E2013, "FM4", "FM9", false},
        {E2013, "FMX", "FMX", true},      {E2013, "FMX", "FM1", false},
        {E2013, "", "FM1", false},
    };
    for (const CasoGruppoFM& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.gruppoMaterialeApporto = c.gruppo;
        auto w = wpsConPassata("135", c.idPassata);
        EXPECT_EQ(tabelle.gruppiFM.copreQualifica(q, *w, 0), c.copre)
            << c.norma << ": '" << c.gruppo << "' -> " << c.idPassata;
    }
}

// ---- Joint type ----

TEST_F(ConMagazzino, TipoDiGiunto) {
    // E2004 alone lets a butt-weld qualification cover a fillet weld, and in no edition here does
    // FW cover BW. An edition text other than the three full ones refuses even equal joint types,
    // whereas the process rule accepts equal processes there.
    struct Caso {
        const char* norma;
        const char* qualifica;
        const char* wps;
        bool copre;
    };
    const Caso casi[] = {
        {E2004, "BW", "FW", true},  {E2011, "BW", "FW", false}, {E2013, "BW", "FW", false},
        {E2004, "FW", "BW", false}, {E2011, "FW", "BW", false}, {E2013, "FW", "BW", false},
        {E2004, "BW", "BW", true},  {E2011, "FW", "FW", true},  {E2013, "BCW", "BCW", true},
        {"287-1", "BW", "BW", false}, {"", "BW", "BW", false},  {"9606-1", "FW", "FW", false},
    };
    for (const Caso& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.tipo = c.qualifica;
        ParametriSaldatura w;
        w.tipo = c.wps;
        EXPECT_EQ(tabelle.tipiGiunto.copreQualifica(q, w), c.copre)
            << c.norma << ": " << c.qualifica << " -> " << c.wps;
    }
}

// ---- Thickness ----

struct CasoSpessore {
    // One thickness case: t is the thickness of the qualification, and tMin to tMax is the range
    // of the WPS, which must lie wholly inside the range that t covers.
    const char* norma;
    const char* tipo;
    const char* processo;  // of the WPS range
    float t;
    float tMin, tMax;
    bool copre;
};

// The limits are chosen so that float arithmetic reaches them exactly: doubling 2.9f gives 5.8f,
// and 1.5 times 10.5f is 15.75f. Just below 12 the limit is still 2t, a little under 24, so an
// upper value of 24.0f fails there but passes at exactly 12. For a fillet weld of 2 mm under E2013
// the range runs from 0 to 2t = 4.
TEST_F(ConMagazzino, SpessoreAiBordiDelleFasce) {
    const CasoSpessore casi[] = {
        // BW, t < 3: up to 2t (EN 287-1), up to max(3, 2t) (EN ISO 9606-1).
        {E2004, "BW", "135", 2.9f, 1.0f, 5.8f, true},
        {E2004, "BW", "135", 2.9f, 1.0f, sopra(5.8f), false},
        {E2004, "BW", "135", 2.9f, 1.0f, 5.9f, false},
        {E2013, "BW", "135", 1.0f, 0.0f, 3.0f, true},
        {E2013, "BW", "135", 1.0f, 0.0f, sopra(3.0f), false},
        {E2011, "BW", "135", 1.0f, 0.0f, 3.0f, false},
        {E2011, "BW", "135", 1.0f, 0.0f, 2.0f, true},
        // BW, 3 to under 12: from 3 to 2t.
        {E2011, "BW", "135", 3.0f, 3.0f, 6.0f, true},
        {E2011, "BW", "135", 3.0f, sotto(3.0f), 6.0f, false},
        {E2011, "BW", "135", 3.0f, 3.0f, sopra(6.0f), false},
        {E2013, "BW", "135", 10.0f, 3.0f, 20.0f, true},
        {E2013, "BW", "135", sotto(12.0f), 3.0f, 2 * sotto(12.0f), true},
        {E2013, "BW", "135", sotto(12.0f), 3.0f, 24.0f, false},
        // BW, exactly 12: 3 to 24 under EN 287-1, 3 and more under 9606-1.
        {E2011, "BW", "135", 12.0f, 3.0f, 24.0f, true},
        {E2004, "BW", "135", 12.0f, 3.0f, 30.0f, false},
        {E2004, "BW", "135", 12.0f, 3.0f, sopra(24.0f), false},
        {E2013, "BW", "135", 12.0f, 3.0f, 100.0f, true},
        // BW, over 12: 5 and more under EN 287-1, 3 and more under 9606-1.
        {E2004, "BW", "135", 20.0f, 5.0f, 100.0f, true},
        {E2004, "BW", "135", 20.0f, 4.0f, 100.0f, false},
        {E2011, "BW", "135", 20.0f, sotto(5.0f), 100.0f, false},
        {E2011, "BW", "135", sopra(12.0f), 5.0f, 100.0f, true},
        {E2013, "BW", "135", 20.0f, 3.0f, 100.0f, true},
        {E2013, "BW", "135", 20.0f, sotto(3.0f), 100.0f, false},
        // BW with process 311: up to 1.5t, from 3 to 1.5t, nothing over 12.
        {E2004, "BW", "311", 12.0f, 3.0f, 18.0f, true},
        {E2004, "BW", "311", 12.0f, 3.0f, sopra(18.0f), false},
        {E2004, "BW", "311", 12.0f, 2.9f, 18.0f, false},
        {E2013, "BW", "311", 10.5f, 3.0f, 15.75f, true},
        {E2013, "BW", "311", 10.5f, 3.0f, sopra(15.75f), false},
        {E2013, "BW", "311", 13.0f, 5.0f, 10.0f, false},
        {E2013, "BW", "311", 2.0f, 0.0f, 3.0f, true},
        {E2013, "BW", "311", 2.0f, 0.0f, 3.1f, false},
        // FW: t to 3 under EN 287-1 below 3, 3 and more from 3.
        {E2004, "FW", "135", 2.0f, 2.0f, 3.0f, true},
        {E2004, "FW", "135", 2.0f, 1.0f, 3.0f, false},
        {E2004, "FW", "135", 2.0f, 2.0f, 3.1f, false},
        {E2013, "FW", "135", 2.0f, 0.0f, 4.0f, true},
        {E2013, "FW", "135", 2.0f, 0.0f, sopra(4.0f), false},
        {E2011, "FW", "135", 3.0f, 3.0f, 1000.0f, true},
        {E2011, "FW", "135", 3.0f, 2.9f, 10.0f, false},
        // BCW and no joint type cover no thickness.
        {E2004, "BCW", "135", 10.0f, 10.0f, 10.0f, false},
        {E2013, "", "135", 10.0f, 10.0f, 10.0f, false},
    };
    for (const CasoSpessore& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.tipo = c.tipo;
        // The qualification keeps its single thickness in the first value of the pair; the WPS
        // uses both, as minimum and maximum.
        q.parametri.spessore1 = {c.t, 0.0f};
        ParametriSaldatura w;
        w.tecnologia = c.processo;
        w.spessore2 = {c.tMin, c.tMax};
        // The last two arguments are the side of the qualification and the side of the WPS. The
        // data sits on side 1 of one and side 2 of the other, so a rule that swapped the sides
        // would read fields this case has not set.
        EXPECT_EQ(tabelle.coperturaSpessore(q, w, 1, 2), c.copre)
            << c.norma << " " << c.tipo << " " << c.processo << " t=" << c.t << ": [" << c.tMin
            << ", " << c.tMax << "]";
    }
}

// ---- Diameter and product form ----

struct CasoDiametro {
    const char* formaQ;
    float d;
    const char* formaW;
    float dMin;
    bool copre;
};

// Up to 25 mm a pipe covers from D to 2D, so 20 covers 20 to 40. Above 25 it covers from D/2, but
// not below 25, with no upper limit: 60 gives 30, while 30 gives 25 because its half, 15, is too
// low. At exactly 25 the first rule still holds, so 50 passes and the next float does not.
TEST_F(ConMagazzino, DiametroAiBordi) {
    const CasoDiametro casi[] = {
        {"T", 20.0f, "T", 20.0f, true},   {"T", 20.0f, "T", 40.0f, true},
        {"T", 20.0f, "T", 19.9f, false},  {"T", 20.0f, "T", 40.1f, false},
        {"T", 20.0f, "T", sopra(40.0f), false}, {"T", 20.0f, "T", sotto(20.0f), false},
        {"T", 25.0f, "T", 50.0f, true},   {"T", 25.0f, "T", sopra(50.0f), false},
        {"T", 60.0f, "T", 30.0f, true},   {"T", 60.0f, "T", 29.9f, false},
        {"T", 30.0f, "T", 25.0f, true},   {"T", 30.0f, "T", 24.9f, false},
        {"T", 60.2f, "T", 30.1f, true},   {"T", 60.2f, "T", sotto(30.1f), false},
        {"T", 25.1f, "T", 25.0f, true},   {"T", 25.1f, "T", 1000.0f, true},
        // Different forms: the diameter does not apply.
        {"P", 0.0f, "T", 10.0f, true},    {"T", 100.0f, "P", 0.0f, true},
        {"P", 0.0f, "P", 0.0f, true},
    };
    for (const CasoDiametro& c : casi) {
        Qualifica q = qualifica(E2013);
        q.parametri.forma2 = c.formaQ;
        q.parametri.diametro2 = {c.d, 0.0f};
        ParametriSaldatura w;
        w.forma1 = c.formaW;
        // The WPS maximum stays 0, below the minimum: the rule compares the minimum with both ends
        // of the covered range.
        w.diametro1 = {c.dMin, 0.0f};
        EXPECT_EQ(tabelle.coperturaDiametro(q, w, 2, 1), c.copre)
            << c.formaQ << " D=" << c.d << " -> " << c.formaW << " " << c.dMin;
    }
}

// One product-form case. The diameter d belongs to the qualification, dMin and the position to the
// WPS; both matter only when one form is a plate and the other a pipe.
struct CasoForma {
    const char* norma;
    const char* formaQ;
    float d;
    const char* formaW;
    float dMin;
    const char* posizione;
    bool copre;
};

// A plate covers a pipe from a diameter that depends on edition and position: 150 under EN 287-1,
// with PA and PC accepted and PD refused, and 75 under E2013, with PD accepted and PE refused.
// From 500 on, PE and PF pass too. The text 287-1:2099 gets the 150 limit although its year is not
// one of the known editions. Going from pipe to plate, exactly 25 is refused. Equal forms pass
// whatever the position, as PF in the first rows shows.
TEST_F(ConMagazzino, FormaDelProdotto) {
    const CasoForma casi[] = {
        {E2004, "P", 0.0f, "P", 0.0f, "PF", true},
        {E2004, "T", 60.0f, "T", 60.0f, "PF", true},
        // Plate qualification, pipe WPS.
        {E2004, "P", 0.0f, "T", 150.0f, "PA", true},
        {E2011, "P", 0.0f, "T", 150.0f, "PC", true},
        {E2004, "P", 0.0f, "T", 149.9f, "PA", false},
        {E2004, "P", 0.0f, "T", sotto(150.0f), "PA", false},
        {E2004, "P", 0.0f, "T", 150.0f, "PD", false},
        {E2013, "P", 0.0f, "T", 75.0f, "PA", true},
        {E2013, "P", 0.0f, "T", 75.0f, "PD", true},
        {E2013, "P", 0.0f, "T", 75.0f, "PE", false},
        {E2013, "P", 0.0f, "T", sotto(75.0f), "PB", false},
        {E2004, "P", 0.0f, "T", 500.0f, "PE", true},
        {E2011, "P", 0.0f, "T", 500.0f, "PF", true},
        {E2013, "P", 0.0f, "T", 500.0f, "PE", true},
        {"287-1:2099", "P", 0.0f, "T", 150.0f, "PA", true},
        {"", "P", 0.0f, "T", 499.9f, "PA", false},
        // Pipe qualification, plate WPS: only over 25 mm.
        {E2004, "T", 25.0f, "P", 0.0f, "PA", false},
        {E2004, "T", 25.1f, "P", 0.0f, "PA", true},
        {E2013, "T", sopra(25.0f), "P", 0.0f, "PA", true},
        // An empty form against a given one.
        {E2013, "", 0.0f, "P", 0.0f, "PA", false},
        {E2013, "P", 0.0f, "", 0.0f, "PA", false},
        {E2013, "", 0.0f, "", 0.0f, "PA", true},
    };
    for (const CasoForma& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.forma1 = c.formaQ;
        q.parametri.diametro1 = {c.d, 0.0f};
        ParametriSaldatura w;
        w.posizione = c.posizione;
        w.forma2 = c.formaW;
        w.diametro2 = {c.dMin, 0.0f};
        EXPECT_EQ(tabelle.forme.coperturaForma(q, w, 1, 2), c.copre)
            << c.norma << " " << c.formaQ << " D=" << c.d << " -> " << c.formaW << " " << c.dMin
            << " " << c.posizione;
    }
}

// ---- Base material ----

TEST_F(ConMagazzino, GruppoDelMaterialeBase) {
    // Coverage follows listed groups, in one direction and by exact text. 9.1 covers 3.3 but not
    // 4, and 8 covers 9.3 but not 9.1. A bare group is not a prefix for its subgroups: 1 does not
    // cover 1.1 and 9 does not cover 9.1, though each covers itself. Equal unknown groups such as
    // 99 pass under E2004, but two empty ones do not, while E2013 accepts an empty WPS group.
    struct Caso {
        const char* norma;
        const char* qualifica;
        const char* wps;
        bool copre;
    };
    const Caso casi[] = {
        {E2004, "1.3", "2.1", true},  {E2004, "1.3", "9.1", true},  {E2004, "1.3", "4", false},
        {E2011, "11", "1.3", true},   {E2011, "1.3", "11", true},   {E2004, "8", "10", true},
        {E2004, "8", "9.3", true},    {E2004, "8", "9.1", false},   {E2004, "1.1", "1.4", true},
        {E2004, "1.2", "1.3", false}, {E2004, "2", "1", true},      {E2004, "3", "11.2", true},
        {E2004, "4", "7.3", true},    {E2004, "5", "1.1", true},    {E2004, "7", "8", false},
        {E2004, "9.1", "3.3", true},  {E2004, "9.1", "4", false},   {E2004, "9.2", "1.4", true},
        {E2004, "9.3", "1.3", false}, {E2004, "10", "8.2", true},   {E2004, "10.2", "9.2", true},
        {E2004, "11", "1", true},     {E2004, "11.1", "2", false},  {E2004, "1", "1.1", false},
        {E2004, "1", "1", true},      {E2004, "9", "9.1", false},   {E2004, "9", "9", true},
        {E2004, "6.4", "11.1", true}, {E2011, "4", "8", false},     {E2011, "8.3", "10.2", true},
        // Under EN ISO 9606-1 every pair of groups passes.
        {E2013, "8", "1.1", true},    {E2013, "1.1", "", true},
        // A group the table does not know, or none, is covered only by the
        // same group.
        {E2004, "1.3", "", false},    {E2004, "4", "99", false},    {E2004, "11", "", false},
        {E2004, "", "", false},       {E2004, "99", "99", true},    {E2004, "99", "1.1", false},
        {"287-1", "1.3", "1.3", true},
    };
    for (const Caso& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.tipoMateriale2 = c.qualifica;
        ParametriSaldatura w;
        w.tipoMateriale1 = c.wps;
        EXPECT_EQ(tabelle.gruppi15608.coperturaMaterialeBase(q, w, 2, 1), c.copre)
            << c.norma << ": '" << c.qualifica << "' -> '" << c.wps << "'";
    }
}

// ---- Dimensions: both sides, straight or crossed ----

Qualifica latiDiversi() {
    // A qualification with unlike sides: a plate of group 1.2 and a pipe of group 8 with diameter
    // 100, both 10 mm thick. Neither side can stand in for the other, so a result shows which
    // pairing of sides was used.
    Qualifica q = qualifica(E2004);
    q.parametri.tipo = "BW";
    q.parametri.forma1 = "P";
    q.parametri.tipoMateriale1 = "1.2";
    q.parametri.spessore1 = {10.0f, 0.0f};
    q.parametri.forma2 = "T";
    q.parametri.tipoMateriale2 = "8";
    q.parametri.spessore2 = {10.0f, 0.0f};
    q.parametri.diametro2 = {100.0f, 0.0f};
    return q;
}

// Both sides get the range 3 to 20, exactly what a 10 mm butt weld covers under E2004 (3 to 2t).
// Thickness therefore passes for each side, and the forms, groups and diameters given by the
// caller decide.
ParametriSaldatura wpsLati(const char* forma1, const char* gruppo1, float d1, const char* forma2,
                           const char* gruppo2, float d2) {
    ParametriSaldatura w;
    w.tipo = "BW";
    w.tecnologia = "135";
    w.forma1 = forma1;
    w.tipoMateriale1 = gruppo1;
    w.spessore1 = {3.0f, 20.0f};
    w.diametro1 = {d1, 0.0f};
    w.forma2 = forma2;
    w.tipoMateriale2 = gruppo2;
    w.spessore2 = {3.0f, 20.0f};
    w.diametro2 = {d2, 0.0f};
    return w;
}

// The two WPS sides must be covered by two different sides of the qualification, either 1 to 1 and
// 2 to 2 or crossed. The second call passes only crossed. In the third, the plate of group 4 finds
// no cover in either order.
TEST_F(ConMagazzino, DimensioniLatoPerLatoDirettiOIncrociati) {
    const Qualifica q = latiDiversi();
    EXPECT_TRUE(tabelle.coperturaDimensioni(q, wpsLati("P", "1.2", 0, "T", "8", 100)));
    EXPECT_TRUE(tabelle.coperturaDimensioni(q, wpsLati("T", "8", 100, "P", "1.2", 0)));
    EXPECT_FALSE(tabelle.coperturaDimensioni(q, wpsLati("T", "8", 100, "P", "4", 0)));
    // The plate side alone would cover both of these sides, but it can be used for only one of
    // them; the other falls to the pipe side of group 8, which does not cover it.
    EXPECT_FALSE(tabelle.coperturaDimensioni(q, wpsLati("P", "1.2", 0, "P", "1.2", 0)));

    // A qualification with equal sides must cover each WPS side.
    Qualifica uguali = qualifica(E2004);
    uguali.parametri.tipo = "BW";
    uguali.parametri.forma1 = uguali.parametri.forma2 = "P";
    uguali.parametri.tipoMateriale1 = uguali.parametri.tipoMateriale2 = "1.2";
    uguali.parametri.spessore1 = uguali.parametri.spessore2 = {10.0f, 0.0f};
    EXPECT_TRUE(tabelle.coperturaDimensioni(uguali, wpsLati("P", "1.2", 0, "P", "1.1", 0)));
    // Only side 2 fails here, since 1.2 does not cover 8. One good side is not enough.
    EXPECT_FALSE(tabelle.coperturaDimensioni(uguali, wpsLati("P", "1.2", 0, "P", "8", 0)));
    ParametriSaldatura spesso = wpsLati("P", "1.2", 0, "P", "1.2", 0);
    // Just side 2 goes past the limit of 2 x 10 = 20, so the check must read the thickness of both
    // sides.
    spesso.spessore2 = {3.0f, 21.0f};
    EXPECT_FALSE(tabelle.coperturaDimensioni(uguali, spesso));
}

// ---- Position ----

struct CasoPosizione {
    // One position case. Besides the edition and the two positions, the result can depend on the
    // forms of both sides of the qualification and of the WPS, and on the joint type of the WPS.
    const char* norma;
    const char* posQ;
    const char* formeQ;  // side 1 and side 2, one character each ("-" empty)
    const char* posW;
    const char* formeW;
    const char* tipoW;
    bool copre;
};

// Turns one character of the two-letter form text into the form of a side, with '-' giving an
// empty form.
std::string formaDa(char c) { return c == '-' ? "" : std::string(1, c); }

// Neighbouring rows change one condition at a time. PA covers PB for butt-welded plates under
// E2004 and E2011 but not E2013. Under E2004, PF covers PD when the qualification is on pipe and
// not when it is on plate. Under E2013, PH on pipe covers PC for a fillet weld and not for a butt
// weld. The rows with '-' leave one side without a form and are refused. Position names are case
// sensitive, and an empty position covers only another empty one.
TEST_F(ConMagazzino, PosizioneSecondoLEdizione) {
    const CasoPosizione casi[] = {
        {E2013, "PA", "PP", "PB", "PP", "BW", false},
        {E2004, "PA", "PP", "PB", "PP", "BW", true},
        {E2011, "PA", "PP", "PB", "PP", "BW", true},
        {E2011, "PE", "PP", "PH", "TT", "BW", true},
        {E2011, "PD", "PP", "PH", "TT", "BW", false},
        {E2004, "PD", "PP", "PF", "PP", "FW", true},
        {E2004, "PD", "PP", "PF", "PT", "FW", false},
        {E2004, "PE", "PP", "PF", "P-", "BW", false},
        {E2004, "PF", "TT", "PD", "PP", "BW", true},
        {E2004, "PF", "PT", "PE", "PP", "BW", true},
        {E2004, "PF", "PP", "PD", "PP", "BW", false},
        {E2004, "PF", "PP", "PA", "PP", "BW", true},
        {E2004, "PG", "TT", "PA", "PP", "BW", true},
        {E2004, "PG", "PP", "PE", "PP", "BW", false},
        {E2004, "PH", "TT", "PF", "TT", "BW", false},
        {E2011, "PF", "PP", "PA", "TT", "BW", true},
        {E2011, "PF", "TT", "PA", "TT", "BW", false},
        {E2011, "PF", "P-", "PB", "PP", "BW", false},
        {E2013, "PF", "PP", "PB", "PP", "BW", true},
        {E2013, "PF", "TT", "PB", "PP", "BW", false},
        {E2013, "PH", "TT", "PC", "TT", "FW", true},
        {E2013, "PH", "TT", "PC", "TT", "BW", false},
        {E2013, "PJ", "TT", "PF", "TT", "FW", true},
        {E2013, "PJ", "TT", "PF", "TT", "BW", false},
        {E2013, "PJ", "TT", "PG", "TT", "BW", true},
        {E2011, "PJ", "TT", "PE", "TT", "BW", true},
        {E2011, "PG", "TT", "PA", "TT", "BW", false},
        {E2004, "H-L045", "TT", "PH", "TT", "BW", true},
        {E2011, "H-L045", "TT", "PH", "TT", "BW", true},
        {E2013, "H-L045", "TT", "PH", "TT", "BW", true},
        {E2013, "H-L045", "TT", "PG", "TT", "BW", false},
        {E2004, "J-L045", "TT", "PG", "TT", "BW", true},
        {E2013, "J-L045", "TT", "PJ", "TT", "BW", true},
        {E2011, "J-L045", "TT", "PF", "TT", "BW", false},
        {E2013, "PC", "PP", "H-L045", "TT", "BW", false},
        // Any other edition covers only the same position.
        {"287-1", "PA", "PP", "PA", "PP", "BW", true},
        {"287-1", "PA", "PP", "PB", "PP", "BW", false},
        {E2013, "", "PP", "", "PP", "BW", true},
        {E2013, "", "PP", "PA", "PP", "BW", false},
        {E2013, "pa", "PP", "PA", "PP", "BW", false},
    };
    for (const CasoPosizione& c : casi) {
        Qualifica q = qualifica(c.norma);
        q.parametri.posizione = c.posQ;
        q.parametri.forma1 = formaDa(c.formeQ[0]);
        q.parametri.forma2 = formaDa(c.formeQ[1]);
        ParametriSaldatura w;
        w.posizione = c.posW;
        w.forma1 = formaDa(c.formeW[0]);
        w.forma2 = formaDa(c.formeW[1]);
        w.tipo = c.tipoW;
        EXPECT_EQ(tabelle.posizioni.copreQualifica(q, w), c.copre)
            << c.norma << ": " << c.posQ << " (" << c.formeQ << ") -> " << c.posW << " ("
            << c.formeW << ", " << c.tipoW << ")";
    }
}

// A pipe qualification under E2013 in the given position. lato picks the side that holds the pipe
// form and diameter; the other side stays unset.
Qualifica tubo(const char* posizione, float d, int lato = 1) {
    Qualifica q = qualifica(E2013);
    q.parametri.posizione = posizione;
    if (lato == 1) {
        q.parametri.forma1 = "T";
        q.parametri.diametro1 = {d, 0.0f};
    } else {
        q.parametri.forma2 = "T";
        q.parametri.diametro2 = {d, 0.0f};
    }
    return q;
}

// An inclined pipe needs two qualifications, one in each requested position, both on pipe with the
// same diameter on the same side. Their order in the list does not matter.
TEST_F(ConMagazzino, TuboInclinatoDaDueQualificheSuTubo) {
    EXPECT_TRUE(tabelle.coperturaTuboInclinato({tubo("PC", 100), tubo("PF", 100)}, "PC", "PF"));
    EXPECT_TRUE(tabelle.coperturaTuboInclinato({tubo("PF", 100), tubo("PC", 100)}, "PC", "PF"));
    // The positions are right but the diameters, 100 and 50, differ, so the two do not form a
    // pair.
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({tubo("PC", 100), tubo("PF", 50)}, "PC", "PF"));
    // The first PF has the wrong diameter and the later one matches, so the search must go on past
    // the first qualification found in a position.
    EXPECT_TRUE(tabelle.coperturaTuboInclinato(
        {tubo("PC", 100), tubo("PF", 50), tubo("PF", 100)}, "PC", "PF"));
    EXPECT_TRUE(tabelle.coperturaTuboInclinato({tubo("PC", 60, 2), tubo("PF", 60, 2)}, "PC", "PF"));
    // Side 1 of one against side 2 of the other is no pair.
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({tubo("PC", 60, 1), tubo("PF", 60, 2)}, "PC", "PF"));
    // The diameter stays 100 and still agrees with the other qualification; the plate form alone
    // breaks the pair.
    Qualifica lamiera = tubo("PC", 100);
    lamiera.parametri.forma1 = "P";
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({lamiera, tubo("PF", 100)}, "PC", "PF"));
    // Two qualifications in the same position leave PF without one, and the next call asks for PH,
    // which neither has.
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({tubo("PC", 100), tubo("PC", 100)}, "PC", "PF"));
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({tubo("PC", 100), tubo("PF", 100)}, "PC", "PH"));
    EXPECT_FALSE(tabelle.coperturaTuboInclinato({}, "PC", "PF"));
}

// ---- Weld details ----

struct CasoDettaglio {
    const char* dettaglioQ;
    const char* tipoQ;
    const char* dettaglioW;
    const char* tipoW;
    const char* passate;  // the WPS run mode
    bool copre;
};

// The WPS detail may be a bare code or a code followed by its selector text, but this is no plain
// cut at the hyphen: ss nb covers bs and yet refuses 'bs-altro testo'. For ml and sl the run mode
// of the WPS counts: ml covers both modes, sl refuses ml, and an empty mode is refused unless the
// detail itself matches. Equal details pass before the mode is considered, as sl against sl with
// mode ml shows.
TEST_F(ConMagazzino, DettagliDellaSaldatura) {
    const CasoDettaglio casi[] = {
        {"ss nb", "BW", "bs", "BW", "", true},
        {"ss nb", "BW", "ss mb-da un solo lato con supporto", "BW", "", true},
        {"ss nb", "BW", "ss fb", "BW", "", true},
        {"ss nb", "BW", "ci", "BW", "", false},
        {"bs", "BW", "ss mb", "BW", "", true},
        {"bs", "BW", "ss nb", "BW", "", false},
        {"bs", "BW", "ss nb-da un solo lato senza supporto", "BW", "", false},
        {"ss mb", "BW", "bs-da ambedue i lati", "BW", "", true},
        {"ss gb", "BW", "ss gb", "BW", "", true},
        {"ss gb", "BW", "ss nb", "BW", "", false},
        {"ci", "BW", "ss mb", "BW", "", true},
        {"ss fb", "BW", "ss gb", "BW", "", false},
        {"ml", "FW", "bs", "FW", "ml", true},
        {"ml", "FW", "bs", "FW", "sl", true},
        {"ml", "FW", "bs", "FW", "", false},
        {"ml", "FW", "ml", "FW", "", true},
        {"ml", "FW", "", "FW", "ml", true},
        {"sl", "FW", "ss nb", "FW", "sl", true},
        {"sl", "FW", "bs", "FW", "ml", false},
        {"sl", "FW", "sl", "FW", "ml", true},
        // A butt-weld qualification covers any detail of a fillet-weld WPS.
        {"ss mb", "BW", "ss nb", "FW", "", true},
        {"ss mb", "FW", "ss nb", "BW", "", false},
        {"", "FW", "", "FW", "", true},
        {"", "FW", "bs", "FW", "", false},
        // A qualification detail in the selector form covers only its text.
        {"ss mb-da un solo lato con supporto", "BW", "ss mb", "BW", "", false},
        {"ss mb-da un solo lato con supporto", "BW", "ss mb-da un solo lato con supporto", "BW",
         "", true},
        {"ss nb", "BW", "bs-altro testo", "BW", "", false},
    };
    for (const CasoDettaglio& c : casi) {
        Qualifica q = qualifica(E2004);
        q.parametri.dettaglio = c.dettaglioQ;
        q.parametri.tipo = c.tipoQ;
        // A whole WPS is needed instead of bare parameters, because the run mode singolaMultipla
        // is a field of the WPS itself.
        WPS w(nullptr);
        w.parametri.dettaglio = c.dettaglioW;
        w.parametri.tipo = c.tipoW;
        w.singolaMultipla = c.passate;
        EXPECT_EQ(tabelle.dettagli.copreQualifica(q, w), c.copre)
            << "'" << c.dettaglioQ << "' " << c.tipoQ << " -> '" << c.dettaglioW << "' "
            << c.tipoW << " '" << c.passate << "'";
    }
}

}  // namespace
