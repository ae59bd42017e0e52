// A save refused on a full disk leaves the documents folder as it was: a
// new record's folders come with its first file, not with the record, so a
// record that could not be saved leaves no empty folder behind.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"

#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class SalvataggiRifiutatiTest : public prova::ConAvvioDelProgramma {};

TEST_F(SalvataggiRifiutatiTest, ARefusedSaveOfANewRecordLeavesNoEmptyFolderBehind) {
    struct Caso {
        const char* nome;
        // Makes the new record as its window does; answers its folders.
        std::function<const CartelleRecord*()> nuovo;
        std::function<bool()> salva;
    };
    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    WPS* wps = nullptr;
    WPQR* wpqr = nullptr;
    MatBase* base = nullptr;
    MatApp* app = nullptr;
    std::unique_ptr<Strumento> strumento;
    const std::vector<Caso> casi = {
        {"WPS",
         [&] {
             wps = t->listaWPS->nuovaWPS();
             wps->setNome("WPS 135 FW");
             auto p = std::make_unique<Passata>();
             p->nome = "1";
             p->tecnologia287 = "135";
             p->tipo = "MA";
             wps->passate.push_back(std::move(p));
             return &wps->cartelle;
         },
         [&] { return t->listaWPS->salvaXML(); }},
        {"WPQR",
         [&] {
             wpqr = t->listaWpqr->nuovaWpqr();
             return &wpqr->cartelle;
         },
         [&] { return t->listaWpqr->salvaXML(); }},
        {"base material",
         [&] {
             base = t->listaMatBase->nuovoMatBase();
             return &base->cartelle;
         },
         [&] { return t->listaMatBase->salva(); }},
        {"filler",
         [&] {
             app = t->listaMatApp->nuovoMatApp();
             return &app->cartelle;
         },
         [&] { return t->listaMatApp->salva(); }},
        {"instrument",
         [&] {
             strumento = t->listaStrumenti->nuovoStrumento();
             return &strumento->cartelle;
         },
         [&] { return t->listaStrumenti->salvaStrumento(*strumento); }},
    };
    const std::string zuvidiVA = t->gestoreCartellaZuvidiVA->percorsoCartella;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto prima = prova::contenutoCartella(zuvidiVA, false);
        const CartelleRecord* cartelle = caso.nuovo();
        ASSERT_NE(cartelle, nullptr);
        ASSERT_FALSE(cartelle->cartella().empty());
        {
            prova::DiscoPieno disco(0);
            ASSERT_TRUE(disco.riuscito());
            EXPECT_FALSE(caso.salva());
        }
        EXPECT_EQ(prova::differenze(prima, prova::contenutoCartella(zuvidiVA, false)), std::vector<std::string>{});
        EXPECT_FALSE(prova::esiste(cartelle->cartella()));
        t->gestoreMessaggi->svuota();
        if (HasFailure()) break;
    }
}

}  // namespace
