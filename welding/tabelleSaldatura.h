#pragma once
// The fixed vocabulary of the welding standards: product forms, joint types,
// ISO 4063 processes with their thermal efficiency, welding positions,
// ISO/TR 15608 material groups, EN ISO 9606-1 filler-metal groups, weld details
// and filler types. Built once at start-up and never changed afterwards.
//
// The order of the entries is part of the contract: the qualification rules
// address entries by position (see the Pos... constants), so an entry is never
// inserted or moved. Codes are compared whole, exactly and case-sensitively.
// Codes and descriptions are Windows-1252 texts.
//
// Where the operations live: the tables here and in tabelleSaldatura.cpp;
// the welder-qualification rules that read a range alone in
// coperturaQualifiche.cpp; those that read a WPS, its passes and the fillers
// of the warehouse (copreWps and the copreQualifica taking a WPS) in
// procedures/coperturaQualificheWps.cpp, beside the records they read, so
// that this folder needs nothing above it. A program or test that calls
// them links the procedures library.

#include <optional>
#include <string>
#include <vector>

class tabelleSaldatura;
// ---- Welder-qualification coverage ----
class ParametriSaldatura;
class Qualifica;
class WPS;
// ---- end of welder-qualification coverage ----

// What every table has: the owning container, the codes and the parallel
// descriptions.
class TabellaSaldatura {
public:
    TabellaSaldatura(const TabellaSaldatura&) = delete;
    TabellaSaldatura& operator=(const TabellaSaldatura&) = delete;

    int numero() const { return static_cast<int>(codici_.size()); }
    // i must be below numero() (std::out_of_range otherwise).
    const std::string& codice(int i) const { return codici_.at(i); }
    const std::string& descrizione(int i) const { return descrizioni_.at(i); }
    const std::vector<std::string>& codici() const { return codici_; }
    const std::vector<std::string>& descrizioni() const { return descrizioni_; }

    // Position of the first entry with exactly this code, -1 when none.
    int posizione(const std::string& codice) const;
    bool contiene(const std::string& codice) const { return posizione(codice) >= 0; }
    // The description of the code, or the translated "non_definito" for a code
    // the table does not hold.
    std::string descrizioneDi(const std::string& codice) const;

protected:
    explicit TabellaSaldatura(const tabelleSaldatura* tabelle) : tabelle_(tabelle) {}
    ~TabellaSaldatura() = default;

    void aggiungi(const std::string& codice, const std::string& descrizione);

    // The container, so that a table's rules can read the other tables.
    const tabelleSaldatura* tabelle_;

private:
    std::vector<std::string> codici_;
    std::vector<std::string> descrizioni_;
};

// Tables whose entries carry a selection flag: the entries offered in the
// selectors of the editors.
class TabellaConSelezione : public TabellaSaldatura {
public:
    bool selezionabile(int i) const { return selezionabili_.at(i); }
    // The codes whose flag is set, in table order.
    std::vector<std::string> codiciSelezionabili() const;

protected:
    explicit TabellaConSelezione(const tabelleSaldatura* tabelle) : TabellaSaldatura(tabelle) {}
    ~TabellaConSelezione() = default;
    void aggiungi(const std::string& codice, const std::string& descrizione, bool selezionabile);

private:
    std::vector<bool> selezionabili_;
};

class TabellaForme : public TabellaSaldatura {
public:
    enum { PosLamiera = 0, PosTubo = 1 };
    explicit TabellaForme(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (coperturaQualifiche.cpp).
    bool coperturaForma(const Qualifica& q, const ParametriSaldatura& wps, int latoQ,
                        int latoWps) const;
};

class TabellaTipiGiunto : public TabellaSaldatura {
public:
    enum { PosTestaTesta = 0, PosAngolo = 1, PosDiramazione = 2 };
    explicit TabellaTipiGiunto(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (coperturaQualifiche.cpp).
    bool copreQualifica(const Qualifica& q, const ParametriSaldatura& wps) const;
};

// ISO 4063 processes with the thermal efficiency k of the heat-input formula.
class TabellaProcessi : public TabellaSaldatura {
public:
    enum { Pos111 = 0, Pos121 = 2, Pos145 = 11, Pos311 = 13 };
    explicit TabellaProcessi(const tabelleSaldatura* tabelle);

    float fattore(int i) const { return fattori_.at(i); }
    // The factor of the process, nothing for a process the table does not
    // hold (no heat input can be computed for it).
    std::optional<float> fattoreDi(const std::string& processo) const;
    // Welder-qualification coverage (procedures/coperturaQualificheWps.cpp).
    bool copreQualifica(const Qualifica& q, const WPS& wps, int passata) const;

private:
    std::vector<float> fattori_;
};

// Welding positions; "PH" stands before "PG".
class TabellaPosizioni : public TabellaSaldatura {
public:
    enum {
        PosPA = 0, PosPB = 1, PosPC = 2, PosPD = 3, PosPE = 4, PosPF = 5,
        PosPH = 6, PosPG = 7, PosPJ = 8, PosHL045 = 9, PosJL045 = 10
    };
    explicit TabellaPosizioni(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (coperturaQualifiche.cpp).
    bool copreQualifica(const Qualifica& q, const ParametriSaldatura& wps) const;
};

// ISO/TR 15608 groups; the flag marks the groups offered for welder
// qualifications under EN 287-1.
class TabellaGruppi15608 : public TabellaConSelezione {
public:
    explicit TabellaGruppi15608(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (coperturaQualifiche.cpp).
    bool coperturaMaterialeBase(const Qualifica& q, const ParametriSaldatura& wps, int latoQ,
                                int latoWps) const;
};

// EN ISO 9606-1 filler-metal groups FM1 to FM6.
class TabellaGruppiFM : public TabellaSaldatura {
public:
    explicit TabellaGruppiFM(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (procedures/coperturaQualificheWps.cpp).
    bool copreQualifica(const Qualifica& q, const WPS& wps, int passata) const;
    // The same, with the filler-metal group of the pass's filler already
    // looked up in the warehouse ("" for a filler not in stock).
    bool copreGruppo(const Qualifica& q, const std::string& gruppoApporto) const;
};

// Weld details; the flag marks those offered on the joint pages of WPS and
// WPQR.
class TabellaDettagli : public TabellaConSelezione {
public:
    explicit TabellaDettagli(const tabelleSaldatura* tabelle);

    // The selector texts: code, "-" and description of each offered detail.
    std::vector<std::string> vociSelezionabili() const;
    // Welder-qualification coverage (procedures/coperturaQualificheWps.cpp).
    bool copreQualifica(const Qualifica& q, const WPS& wps) const;
    // The same, with the WPS detail already reduced to its bare code.
    bool copreDettaglio(const Qualifica& q, const WPS& wps, const std::string& dettaglioWps) const;
};

// Filler and covering types.
class TabellaTipiApporto : public TabellaSaldatura {
public:
    enum { PosSenzaApporto = 0 };
    explicit TabellaTipiApporto(const tabelleSaldatura* tabelle);
    // Welder-qualification coverage (procedures/coperturaQualificheWps.cpp).
    bool copreQualifica(const Qualifica& q, const WPS& wps, int passata) const;
    // The same, with the filler type of the pass's filler already looked up
    // in the warehouse ("" for a filler not in stock).
    bool copreTipo(const Qualifica& q, const std::string& tipoApporto) const;
};

class tabelleSaldatura {
public:
    tabelleSaldatura();
    tabelleSaldatura(const tabelleSaldatura&) = delete;
    tabelleSaldatura& operator=(const tabelleSaldatura&) = delete;

    // The base-material groups a welder qualification may name under a
    // standard edition: the flagged ISO/TR 15608 groups for the EN 287-1
    // editions, FM1 to FM6 for EN ISO 9606-1:2013, none for any other text.
    std::vector<std::string> gruppiPerNorma(const std::string& norma) const;

    // ---- Welder-qualification coverage (coperturaQualifiche.cpp) ----
    // Whether one welder's valid qualifications cover every pass of the WPS.
    // A WPS without passes is covered by none.
    // (procedures/coperturaQualificheWps.cpp)
    bool copreWps(const std::vector<Qualifica>& qualifiche, const WPS& wps) const;
    // The same over qualifications held elsewhere (an employee's), which a
    // refresh of every WPS would otherwise copy once per WPS.
    bool copreWpsIndiretta(const std::vector<const Qualifica*>& qualifiche, const WPS& wps) const;
    // Two pipe qualifications of equal diameter, one in `prima` and one in
    // `seconda`, together cover an inclined-pipe position.
    bool coperturaTuboInclinato(const std::vector<Qualifica>& qualifiche,
                                const std::string& prima, const std::string& seconda) const;
    bool coperturaTuboInclinatoIndiretta(const std::vector<const Qualifica*>& qualifiche,
                                         const std::string& prima,
                                         const std::string& seconda) const;
    // Thickness, diameter, form and base material, side against side, either
    // straight or crossed.
    bool coperturaDimensioni(const Qualifica& q, const ParametriSaldatura& wps) const;
    bool coperturaSpessore(const Qualifica& q, const ParametriSaldatura& wps, int latoQ,
                           int latoWps) const;
    bool coperturaDiametro(const Qualifica& q, const ParametriSaldatura& wps, int latoQ,
                           int latoWps) const;
    // ---- end of welder-qualification coverage ----

    // The tables never change after construction; they are reached directly.
    TabellaForme forme;
    TabellaTipiGiunto tipiGiunto;
    TabellaProcessi processi;
    TabellaPosizioni posizioni;
    TabellaGruppi15608 gruppi15608;
    TabellaGruppiFM gruppiFM;
    TabellaDettagli dettagli;
    TabellaTipiApporto tipiApporto;
};

// ---- Welder-qualification coverage (procedures/coperturaQualificheWps.cpp) ----
// One WPS made ready for the coverage of many welders: what depends on the
// WPS alone (the process of each pass, the bare detail, the inclined-pipe
// position, the warehouse's data of each pass's filler) is worked out once,
// not once per welder. Answers as tabelleSaldatura::copreWpsIndiretta. The
// WPS, the tables and the warehouse must not change while it is in use.
class CoperturaWps {
public:
    CoperturaWps(const tabelleSaldatura& tabelle, const WPS& wps);
    bool copre(const std::vector<const Qualifica*>& qualifiche) const;

private:
    struct Apporto {
        bool letto = false;
        std::string tipo;
        std::string gruppoFM;
    };
    const Apporto& apporto(int passata) const;

    const tabelleSaldatura& tabelle_;
    const WPS& wps_;
    // Per pass: its process as a number (-1 when not three digits).
    std::vector<int> processi_;
    std::string dettaglio_;
    // The inclined-pipe position of the WPS: 0 none, 1 HL045, 2 JL045.
    int inclinato_ = 0;
    // Read from the warehouse at the first welder that needs it.
    mutable std::vector<Apporto> apporti_;
};

// The program's tables (those of the core object). Before the core object has
// built them, a private copy stands in: the tables are fixed, so every copy
// is identical.
const tabelleSaldatura& tabelleCorrenti();
