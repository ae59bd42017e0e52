// What a WPS keeps linked: the base materials of its two sides, one group per
// side; the WPQRs whose ranges cover it; the welders qualified for it.

#include "ConArchivioWPS.h"

#include "core/gestoreMessaggi.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "welding/Qualifica.h"

#include <ctime>

#include <memory>
#include <string>
#include <vector>

namespace {

class CoperturaWPSTest : public prova::ConArchivioWPS {
protected:
    void SetUp() override {
        ConArchivioWPS::SetUp();
        materialeBase("S235", "1.1", "EN 10025-2", "S235JR");
        materialeBase("S275", "1.1", "EN 10025-2", "S275JR");
        materialeBase("S355", "1.2", "EN 10025-2", "S355J2");
        materialeBase("X5Cr", "8.1", "EN 10088-2", "1.4301");
        materialeBase("S420", "2.1", "EN 10025-4", "S420M");
    }

    std::string erroreGruppo(const std::string& descrizione) const {
        return traduci("Qualita") + " " + descrizione + " " + traduci("APPARTIENE_GRUPPO_DIVERSO") +
               ". " + traduci("IMPOSSIBILE_AGGIUNGERE");
    }
};

TEST_F(CoperturaWPSTest, MaterialiBaseDiUnSoloGruppoPerLato) {
    WPS w(nullptr);
    EXPECT_EQ(w.gruppoMateriale("S355"), "1.2");
    EXPECT_EQ(w.gruppoMateriale("ignoto"), "");

    w.aggiungiMaterialeBase(1, "S235");
    w.aggiungiMaterialeBase(1, "S235");
    w.aggiungiMaterialeBase(1, "S275");
    EXPECT_EQ(w.id_MB_mediatore_1, (std::vector<std::string>{"S235", "S275"}));
    EXPECT_EQ(w.parametri.tipoMateriale1, "1.1");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    w.aggiungiMaterialeBase(1, "S355");
    EXPECT_EQ(w.id_MB_mediatore_1, (std::vector<std::string>{"S235", "S275"}));
    EXPECT_EQ(w.parametri.tipoMateriale1, "1.1");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), erroreGruppo("EN 10025-2 - S355J2"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    for (const char* chiave : {"Qualita", "APPARTIENE_GRUPPO_DIVERSO", "IMPOSSIBILE_AGGIUNGERE"})
        EXPECT_NE(traduci(chiave), chiave);

    // Side 2 has a group of its own; side 3 does not exist.
    w.aggiungiMaterialeBase(2, "X5Cr");
    w.aggiungiMaterialeBase(3, "S235");
    EXPECT_EQ(w.id_MB_mediatore_2, (std::vector<std::string>{"X5Cr"}));
    EXPECT_EQ(w.parametri.tipoMateriale2, "8.1");

    // Materials the catalogue lacks have the group "": together they agree,
    // beside a known group they do not, and the refused one has no name.
    messaggi.svuota();
    WPS ignoti(nullptr);
    ignoti.aggiungiMaterialeBase(1, "MB_Z1");
    ignoti.aggiungiMaterialeBase(1, "MB_Z2");
    ignoti.aggiungiMaterialeBase(1, "S235");
    EXPECT_EQ(ignoti.id_MB_mediatore_1, (std::vector<std::string>{"MB_Z1", "MB_Z2"}));
    EXPECT_EQ(ignoti.parametri.tipoMateriale1, "");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), erroreGruppo("EN 10025-2 - S235JR"));
    w.aggiungiMaterialeBase(2, "MB_Z1");
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(1), erroreGruppo(""));
}

TEST_F(CoperturaWPSTest, UnaWPQRCopreConILatiDirettiOIncrociatiPresiInteri) {
    // A fillet weld of 20 mm on 4 mm.
    WPS w(lista.get());
    w.parametri.tipo = "FW";
    w.parametri.forma1 = "P";
    w.parametri.forma2 = "P";
    w.singolaMultipla = "ml";
    w.passate.push_back(passata("1", "135"));

    struct Caso {
        const char* descrizione;
        // WPS sides; the WPQR has X5Cr on 1 and S420 on 2, which covers X5Cr
        // with S235 in that order only.
        std::vector<std::string> materiali1;
        std::vector<std::string> materiali2;
        float spessore1;  // WPS sides; the WPQR has 4 on 1, 20 on 2
        float spessore2;
        bool copre;
    };
    const std::vector<Caso> casi = {
        {"tutto diretto", {"X5Cr"}, {"S235"}, 4, 20, true},
        {"tutto incrociato", {"S235"}, {"X5Cr"}, 20, 4, true},
        {"materiali diretti, spessori incrociati", {"X5Cr"}, {"S235"}, 20, 4, false},
        {"materiali incrociati, spessori diretti", {"S235"}, {"X5Cr"}, 4, 20, false},
    };
    bool primo = true;
    WPQR* q = nullptr;
    for (const Caso& c : casi) {
        w.id_MB_mediatore_1 = c.materiali1;
        w.id_MB_mediatore_2 = c.materiali2;
        w.parametri.spessore1 = {c.spessore1, c.spessore1};
        w.parametri.spessore2 = {c.spessore2, c.spessore2};
        if (primo) {
            q = wpqrCheCopre(w);
            q->parametri->spessore1 = {4, 4};
            q->parametri->spessore2 = {20, 20};
            q->id_MB_mediatore_1 = "X5Cr";
            q->id_MB_mediatore_2 = "S420";
            primo = false;
        }
        // Each check alone, so that the cases test what they say.
        const bool materialiDiretti =
            regole.coperturaMaterialeBase(w.id_MB_mediatore_1, w.id_MB_mediatore_2, *q, true);
        const bool spessoriDiretti = regole.coperturaSpessori(w, *q, true);
        EXPECT_NE(materialiDiretti,
                  regole.coperturaMaterialeBase(w.id_MB_mediatore_1, w.id_MB_mediatore_2, *q, false))
            << c.descrizione;
        EXPECT_NE(spessoriDiretti, regole.coperturaSpessori(w, *q, false)) << c.descrizione;

        w.aggiornaWpqrCompatibili();
        EXPECT_EQ(w.wpqrCompatibili, c.copre ? std::vector<WPQR*>{q} : std::vector<WPQR*>{})
            << c.descrizione;
    }
}

TEST_F(CoperturaWPSTest, LaCorsaUnicaOMultiplaDeveCoincidereSeLaWPSLaDice) {
    WPS w(lista.get());
    w.passate.push_back(passata("1", "141"));
    WPQR* singola = wpqrCheCopre(w, "singola");
    singola->singolaMultipla = "sl";
    WPQR* multipla = wpqrCheCopre(w, "multipla");
    multipla->singolaMultipla = "ml";
    const std::vector<std::pair<const char*, std::vector<WPQR*>>> casi = {
        {"", {singola, multipla}}, {"ml", {multipla}}, {"sl", {singola}}, {"x", {}}};
    for (const auto& [corsa, attese] : casi) {
        w.singolaMultipla = corsa;
        w.aggiornaWpqrCompatibili();
        EXPECT_EQ(w.wpqrCompatibili, attese) << corsa;
    }
    // A deleted WPQR is never among them.
    w.singolaMultipla = "";
    listaWpqr->elimina(singola);
    w.aggiornaWpqrCompatibili();
    EXPECT_EQ(w.wpqrCompatibili, std::vector<WPQR*>{multipla});
}

TEST_F(CoperturaWPSTest, UnaCitazioneCheNonCopreSiTogliendoloDicendoloELasciandoLaListaDaSalvare) {
    WPS* w = lista->nuovaWPS();
    w->setNome("WPS travi");
    w->passate.push_back(passata("1", "135"));
    WPQR* q = wpqrCheCopre(*w, "Q 135");
    w->setWpqr(q);
    lista->salvata = true;

    // Still covering: nothing changes.
    w->aggiornaWpqrCompatibili();
    EXPECT_EQ(w->getWpqr(), q);
    EXPECT_TRUE(lista->salvata);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    // The WPQR is deleted: the citation goes, and the user is told.
    listaWpqr->elimina(q);
    w->aggiornaWpqrCompatibili();
    EXPECT_TRUE(w->wpqrCompatibili.empty());
    EXPECT_EQ(w->getWpqr(), nullptr);
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
    EXPECT_EQ(messaggi.getTesto(0), traduci("WPQR_CITATA_NON_COPRE") + "\nWPS: WPS travi (Id 0)" +
                                        "\nWPQR: Q 135 (Id " + q->getId() + ")");
    EXPECT_NE(traduci("WPQR_CITATA_NON_COPRE"), "WPQR_CITATA_NON_COPRE");

    // Nothing cited, nothing to say.
    messaggi.svuota();
    w->aggiornaWpqrCompatibili();
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// ---- Qualified welders ----

class SaldatoriWPSTest : public prova::ConArchivioWPS {
protected:
    void SetUp() override {
        ConArchivioWPS::SetUp();
        personale = std::make_unique<ListaDipendenti>(&core, true);
        core.listaDipendenti = personale.get();
        voceFilo("MA1_1", "S", "FM1");
        filo("7", "MA1_1");
        // A multi-run butt weld of two plates of group 1.2, 3 to 20 mm, in PA.
        ParametriSaldatura& p = w.parametri;
        p.tipo = "BW";
        p.forma1 = p.forma2 = "P";
        p.tipoMateriale1 = p.tipoMateriale2 = "1.2";
        p.spessore1 = p.spessore2 = {3.0f, 20.0f};
        p.posizione = "PA";
        p.dettaglio = "ss nb";
        w.singolaMultipla = "ml";
        w.passate.push_back(passata("1", "135"));
        w.passate[0]->id_matApp = "7";
    }

    // An EN ISO 9606-1 welder qualification that covers the WPS above, of
    // the kind given, expiring at `scadenza`.
    static Qualifica qualifica(std::time_t scadenza, int tipo = Qualifica::SALDATORE,
                               const std::string& processo = "135") {
        Qualifica q;
        q.tipoQualifica = tipo;
        q.norma = "9606-1:2013";
        q.scadenza = scadenza;
        ParametriSaldatura& p = q.parametri;
        p.tecnologia = processo;
        p.forma1 = p.forma2 = "P";
        p.tipo = "BW";
        p.tipoMateriale1 = p.tipoMateriale2 = "FM1";
        p.gruppoMaterialeApporto = "FM1";
        p.filo = "S";
        p.spessore1 = p.spessore2 = {10.0f, 0.0f};
        p.posizione = "PA";
        p.dettaglio = "ss nb";
        return q;
    }

    Dipendente* dipendente(const std::string& cognome, std::vector<Qualifica> qualifiche) {
        Dipendente* d = personale->nuovoDipendente();
        d->setCognome(cognome);
        d->qualifiche = std::move(qualifiche);
        return d;
    }

    std::vector<std::string> saldatori() const {
        std::vector<std::string> nomi;
        for (const Dipendente* d : w.saldatoriQualificati->dipendenti) nomi.push_back(d->getCognome());
        return nomi;
    }

    const std::time_t giorno = 24 * 3600;
    const std::time_t adesso = std::time(nullptr);
    std::unique_ptr<ListaDipendenti> personale;
    WPS w{nullptr};
};

TEST_F(SaldatoriWPSTest, SoloLeQualificheDiSaldatoreAncoraValideCheCopronoLaWPS) {
    ASSERT_NE(w.saldatoriQualificati, nullptr);
    EXPECT_EQ(w.saldatoriQualificati->getNumero(), 0u);

    dipendente("Valido", {qualifica(adesso + giorno)});
    dipendente("Scaduto", {qualifica(adesso - giorno)});
    // Expired yesterday, renewed into next year: the renewal counts.
    Qualifica rinnovata = qualifica(adesso - giorno);
    rinnovata.scadenzeRinnovi = {adesso + 365 * giorno};
    dipendente("Rinnovato", {rinnovata});
    dipendente("SenzaScadenza", {qualifica(-1)});
    dipendente("Coordinatore", {qualifica(adesso + giorno, Qualifica::COORDINATORE)});
    dipendente("AltroProcesso", {qualifica(adesso + giorno, Qualifica::SALDATORE, "111")});
    dipendente("Nessuna", {});
    // One valid qualification among others is enough.
    dipendente("Misto", {qualifica(adesso - giorno), qualifica(adesso + 30 * giorno)});
    Dipendente* uscito = dipendente("Uscito", {qualifica(adesso + giorno)});
    personale->rimuoviDipendente(uscito);

    w.aggiornaSaldatoriQualificati();
    EXPECT_EQ(saldatori(), (std::vector<std::string>{"Valido", "Rinnovato", "Misto"}));
    // A link list: the employees keep their identifiers.
    EXPECT_EQ(w.saldatoriQualificati->dipendenti[0]->getId(), "0");
    EXPECT_FALSE(w.saldatoriQualificati->assegnaId);

    // A WPS without passes has nothing a welder could be qualified for.
    w.passate.clear();
    w.aggiornaSaldatoriQualificati();
    EXPECT_TRUE(saldatori().empty());
}

TEST_F(SaldatoriWPSTest, ChiHaPresoLElencoPrimaLoLeggeAncoraDopo) {
    dipendente("Valido", {qualifica(adesso + giorno)});
    w.aggiornaSaldatoriQualificati();
    const std::shared_ptr<ListaDipendenti> preso = w.saldatoriQualificati;
    dipendente("Nuovo", {qualifica(adesso + giorno)});
    w.aggiornaSaldatoriQualificati();
    EXPECT_NE(w.saldatoriQualificati, preso);
    EXPECT_EQ(saldatori(), (std::vector<std::string>{"Valido", "Nuovo"}));
    ASSERT_EQ(preso->getNumero(), 1u);
    EXPECT_EQ(preso->getDipendente(0)->getCognome(), "Valido");
}

TEST_F(SaldatoriWPSTest, SalvareLeWPSOIDipendentiRifaISaldatori) {
    // The save of the list refreshes every WPS, as the employee save does
    // through the list's refresh of every live WPS.
    WPS* viva = lista->nuovaWPS();
    viva->parametri = w.parametri;
    viva->singolaMultipla = "ml";
    viva->passate.push_back(std::make_unique<Passata>(*w.passate[0]));
    ASSERT_TRUE(lista->salvaXML());
    EXPECT_EQ(viva->saldatoriQualificati->getNumero(), 0u);

    dipendente("Valido", {qualifica(adesso + giorno)});
    lista->aggiornaSaldatoriQualificati();
    ASSERT_EQ(viva->saldatoriQualificati->getNumero(), 1u);

    dipendente("Secondo", {qualifica(adesso + giorno)});
    ASSERT_TRUE(lista->salvaXML());
    EXPECT_EQ(viva->saldatoriQualificati->getNumero(), 2u);

    // Reading a WPS from the file lists its welders at once.
    lista->caricaXML();
    EXPECT_EQ(lista->getWPS(0)->saldatoriQualificati->getNumero(), 2u);
}

}  // namespace
