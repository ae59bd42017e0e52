// The warehouse: the refresh of the warehouse page, the showing of a base
// material with 200 batches in its editor, and the save of the base-material
// list, on 500 base materials with 5,000 batches and 10,000 certificate
// names, 300 fillers with 3,000 batches and 50 gases.

#include "tools/bench/magazzino.h"

#include "tools/bench/Banco.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/materiali/MatBaseGUI.h"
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
#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "welding/ParametriSaldatura.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

// An ordinary function, so its argument is evaluated in every build: the saves passed to it as
// conditions are always carried out.
void verifica(bool riuscito, const std::string& cosa) {
    if (!riuscito) throw std::runtime_error(cosa);
}

classTotale* avvia(const std::string& cartella) {
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    classTotale* t = new classTotale();  // never freed, as in the program
    totale = t;
    verifica(t->inizializza(), "the start-up handed over to the launcher");
    return t;
}

// `n` batches numbered from `primo`, each with its certificate names.
void aggiungiLotti(std::vector<Lotto*>& lotti, int n, int primo, int certificati) {
    // Appends to whatever the vector already holds. The numbers come from the caller, which has to
    // advance its counter by `n` to keep codes and certificate names unique across materials.
    for (int i = 0; i < n; ++i) {
        const std::string numero = std::to_string(primo + i);
        // Allocated here and never freed here: the record that owns the vector takes the batch
        // over.
        auto* lotto = new Lotto();
        lotto->ddt = "DDT " + numero;
        lotto->codice = "L" + numero;
        // Counted from each material's own first batch, so every material with batches has at
        // least one used up: 50 of 200, 3 of 10.
        lotto->esaurito = i % 4 == 0;
        for (int c = 0; c < certificati; ++c)
            lotto->certColata.push_back("colata_" + numero + "_" + std::to_string(c) + ".pdf");
        lotti.push_back(lotto);
    }
}

// `totale` batches spread over `materiali` records, the first taking `primo`.
int lottiDi(int indice, int materiali, int totale, int primo) {
    // Answering for the first record here also keeps the division below from being reached when
    // there is only one material, where `altri` would be 0.
    if (indice == 0) return primo;
    const int altri = materiali - 1;
    const int resto = totale - primo;
    // The remainder goes one batch each to the first of the other records, so the sum is exact.
    // For 5000 batches over 500 materials with 200 on the first, 4800 are left for 499: 9 each and
    // 309 over, so records 1 to 309 get 10 and records 310 to 499 get 9.
    return resto / altri + (indice - 1 < resto % altri ? 1 : 0);
}

}  // namespace

// Every dimension that shapes the set is written out, as this text becomes the generator's
// parameters; a new field that changes the data belongs here too.
std::string descrizione(const DimensioniMagazzino& d) {
    return "base=" + std::to_string(d.materialiBase) + " lottiBase=" + std::to_string(d.lottiBase) +
           " primo=" + std::to_string(d.lottiPrimo) +
           " certificati=" + std::to_string(d.certificatiPerLotto) +
           " apporto=" + std::to_string(d.materialiApporto) +
           " lottiApporto=" + std::to_string(d.lottiApporto) + " gas=" + std::to_string(d.gas);
}

// Fills the lists of a started core object in memory and saves each of them once, base materials
// first, then fillers, then gases. A failure throws at once, leaving the lists saved before it on
// disk.
void generaMagazzino(const std::string& cartella, const DimensioniMagazzino& d) {
    classTotale* t = avvia(cartella);
    const AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
    const AnagraficaMatApp& apporti = *t->gestoreAnagrafiche->anagraficaMatApp;
    // Both counts are used as divisors below, when the catalogue entries are taken in turn.
    verifica(basi.numeroMateriali() > 0 && apporti.numeroMateriali() > 0, "no shipped catalogue");

    // Runs on from the base materials to the fillers, so no batch number is used twice: 0 to 4999,
    // then 5000 to 7999 in the registered set.
    int lotto = 0;
    for (int i = 0; i < d.materialiBase; ++i) {
        MatBase* m = t->listaMatBase->nuovoMatBase();
        verifica(m != nullptr, "no base material made");
        const int voce = i % basi.numeroMateriali();
        // The thickness in the name is the one stored below: 4 to 33, starting again every 30
        // records, so record 31 has 5.
        m->setNome("Lamiera " + basi.getNomeMateriale(voce) + " sp. " + std::to_string(4 + i % 30));
        m->id_MB_mediatore = basi.getId(voce);
        m->parametri->tipoMateriale1 = basi.getRelazioneCodice287(voce);
        m->parametri->forma1 = i % 3 == 0 ? "T" : "P";
        m->parametri->spessore1[ParametriSaldatura::MIN] = static_cast<float>(4 + i % 30);
        // Goes with the shape above: only the T records, every third one, have a diameter, and the
        // P ones keep 0.
        m->parametri->diametro1[ParametriSaldatura::MIN] = i % 3 == 0 ? 60.3f : 0.0f;
        const int n = lottiDi(i, d.materialiBase, d.lottiBase, d.lottiPrimo);
        aggiungiLotti(m->lotti, n, lotto, d.certificatiPerLotto);
        lotto += n;
    }
    verifica(t->listaMatBase->salva(), "base materials not saved");

    for (int i = 0; i < d.materialiApporto; ++i) {
        MatApp* m = t->listaMatApp->nuovoMatApp();
        verifica(m != nullptr, "no filler made");
        const int voce = i % apporti.numeroMateriali();
        m->setNome("Filo " + apporti.getNomeFilo(voce));
        m->id_MA_mediatore = apporti.getId(voce);
        m->setDiametro(i % 2 == 0 ? 1.0f : 1.2f);
        m->setFabbricante("Trafileria " + std::to_string(i % 7));
        // Equal shares, 10 each for 3000 over 300. Unlike the base materials, a remainder is not
        // handed out, so the total should be a multiple of the number of fillers.
        const int n = d.lottiApporto / d.materialiApporto;
        aggiungiLotti(m->lotti, n, lotto, 1);
        lotto += n;
    }
    verifica(t->listaMatApp->salva(), "fillers not saved");

    for (int i = 0; i < d.gas; ++i) {
        Gas* g = t->listaGas->nuovoGas();
        verifica(g != nullptr, "no gas made");
        g->setNome("Miscela " + std::to_string(i));
        g->setTipo(i % 3 == 0 ? "inerte" : "attivo");
        // The classifications are taken in turn from the program's own list, so each gas gets one
        // that the program knows.
        g->setClassificazione14175(t->listaGas->classificazioni[static_cast<std::size_t>(i) %
                                                                t->listaGas->classificazioni.size()]);
    }
    verifica(t->listaGas->salva(), "gases not saved");
}

}  // namespace banco

namespace {

// The struct's default values. The generator and the 850-row reference follow them, while the size
// text and the 200-batch check state their figures as literals.
const banco::DimensioniMagazzino dimensioni;

std::string archivio(const std::string& cartella) { return cartella + "/Ferrolan/dati/Archivio/"; }

std::string dimensione(const banco::Ambiente&, const std::string& cartella) {
    // Only the three live files are counted; the deleted base materials, which the reference of
    // the save also parses, are not included.
    std::uintmax_t byte = 0;
    for (const char* f : {"MaterialiBase.itsl", "MaterialiDApporto.itsl", "Gas.itsl"})
        byte += fs::file_size(archivio(cartella) + f);
    return "500 base (5000 batches, 10000 certificates), 300 fillers (3000 batches), 50 gases, " +
           std::to_string(byte / 1024) + " KB";
}

classTotale* avviato = nullptr;
// Set only by avviaConFinestre. The save measurement replaces the core object without building a
// window, so its rounds must not use this pointer.
FinestraTotale* finestra = nullptr;

// The program started on the set, with its main window built as at start-up,
// offscreen.
void avviaConFinestre(const std::string& cartella) {
    // The 0 leaves a platform already chosen in the environment in force, while the data folder
    // below is always replaced. Both are set before the toolkit starts, since Qt reads its
    // platform when the application is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    ui::inizializza();
    // Each call builds a new core object and window and moves the globals to them; the earlier
    // ones are not freed.
    avviato = new classTotale();
    totale = avviato;
    if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    finestra = new FinestraTotale(avviato);
    finestraPrincipale = finestra;
    finestra->creaMenu();
    finestra->creaPagine();
    // The events of the start-up are handled and its messages dropped here, so that the first
    // round does not pay for them.
    ui::elaboraEventi();
    avviato->gestoreMessaggi->svuota();
}

// The toolkit's own cost of what is shown: a grid of `righe` rows of four
// cells in a fresh panel.
void grigliaDiRiferimento(int righe) {
    auto* pannello = new ui::Finestra(finestra->magazzinoGUI, ui::Finestra::Tipo::Pannello);
    auto* griglia = new ui::Griglia(pannello);
    for (const char* c : {"DDT", "LOTTO", "Q.ta_CC", "stato"}) griglia->aggiungiColonna(c, 100);
    for (int i = 0; i < righe; ++i) griglia->aggiungiRiga({"DDT " + std::to_string(i), "L", "2", ""});
    // Closed and its events run within the round, so that panels do not pile up on the page from
    // one round to the next.
    pannello->chiudi();
    ui::elaboraEventi();
}

}  // namespace

BANCO_REGISTRA(magazzino) {
    banco::Generatore g;
    g.nome = "magazzino";
    g.parametri = banco::descrizione(dimensioni);
    g.genera = [](const banco::Ambiente&, const std::string& cartella) {
        banco::generaMagazzino(cartella, dimensioni);
    };
    banco::aggiungi(g);

    banco::Misura pagina;
    pagina.nome = "warehouse: refresh of the warehouse page (three lists)";
    pagina.insieme = "magazzino";
    pagina.prepara = [](const banco::Ambiente&, const std::string& cartella) { avviaConFinestre(cartella); };
    pagina.dimensione = dimensione;
    pagina.prova = [](const banco::Ambiente&, const std::string&) {
        finestra->magazzinoGUI->aggiorna();
        // Running the events inside the round counts the work that the refresh leaves to the event
        // loop.
        ui::elaboraEventi();
    };
    pagina.descrizioneRiferimento = "a toolkit tree of the 850 names alone";
    pagina.riferimento = [](const banco::Ambiente&, const std::string&) {
        const int righe = dimensioni.materialiBase + dimensioni.materialiApporto + dimensioni.gas;
        banco::alberoDiRiferimento(finestra->magazzinoGUI, righe, "Materiale");
    };
    pagina.millisecondiMassimi = 300;
    banco::aggiungi(pagina);

    banco::Misura mostra;
    mostra.nome = "warehouse: showing a base material of 200 batches";
    mostra.insieme = "magazzino";
    mostra.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        avviaConFinestre(cartella);
        // Fills the page from the newly started lists before the rounds choose a record by its
        // index.
        finestra->magazzinoGUI->aggiorna();
        // The reference draws exactly 200 rows, so the comparison holds only if the first material
        // has that many batches.
        if (avviato->listaMatBase->getMatBase(0)->lotti.size() != 200u)
            throw std::runtime_error("the first base material has not 200 batches");
    };
    mostra.dimensione = dimensione;
    mostra.prova = [](const banco::Ambiente&, const std::string&) {
        ListaMatBaseGUI* lista = finestra->magazzinoGUI->listaMatBaseGUI;
        // Takes the selection off first, so that choosing record 0 is a change in every round and
        // not just in the first.
        lista->seleziona(-1);
        lista->seleziona(0);
        ui::elaboraEventi();
    };
    mostra.descrizioneRiferimento = "a toolkit grid of 200 rows alone";
    mostra.riferimento = [](const banco::Ambiente&, const std::string&) { grigliaDiRiferimento(200); };
    mostra.millisecondiMassimi = 50;
    banco::aggiungi(mostra);

    banco::Misura salva;
    salva.nome = "warehouse: save of the base-material list";
    salva.insieme = "magazzino";
    salva.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        // No window is needed here: the save works on the core object's list alone.
        setenv("XDG_DATA_HOME", cartella.c_str(), 1);
        avviato = new classTotale();
        totale = avviato;
        if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    };
    salva.dimensione = dimensione;
    salva.prova = [](const banco::Ambiente&, const std::string&) {
        avviato->gestoreMessaggi->svuota();
        // Writes the whole list from memory, unchanged from round to round, so each save handles
        // the same amount of data.
        if (!avviato->listaMatBase->salva()) throw std::runtime_error("the base materials were not saved");
    };
    salva.descrizioneRiferimento = "pugixml parsing and writing the two files";
    salva.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        // The live and the deleted list, each parsed into a tree of its own. Both copies go to the
        // same file outside the archive, the second over the first, so the set itself stays as
        // generated.
        for (const char* f : {"MaterialiBase.itsl", "MaterialiBaseEliminati.itsl"}) {
            pugi::xml_document documento;
            const std::string file = archivio(cartella) + f;
            if (!documento.load_file(file.c_str()) ||
                !documento.save_file((cartella + "/copia.xml").c_str()))
                throw std::runtime_error("cannot parse or write " + file);
        }
    };
    salva.millisecondiMassimi = 1000;
    banco::aggiungi(salva);
}
