/*
 * Builds the employee card in a container window that mostra throws away and makes again, then
 * places the widgets and fills them from dipendente. intestazione doubles as the sign that the
 * card is built: while it is null the other widget pointers must not be used. A confirmed edit in
 * either name box ends in modificaNome, which lets esitoModificaNome judge the typed names, then
 * renames the employee or puts another in his place, refills the card and marks the chart
 * modified.
 */
#include "gui/personale/DipendenteGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/personale/FunzioneGUI.h"
#include "gui/personale/NodoOrganigrammaGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Riquadro.h"

#include <ctime>

namespace {

ui::Griglia* nuovaGrigliaQualifiche(ui::Finestra* contenitore, const ui::Font& font) {
    auto* g = new ui::Griglia(contenitore);
    g->impostaFont(font);
    g->impostaRigaIntera(true);
    g->impostaLineeGriglia(true);
    g->impostaSolaLettura(true);
    g->impostaSelezioneMultipla(false);
    g->aggiungiColonna("nome_qualifica", 300);
    g->aggiungiColonna("scadenza", 200);
    return g;
}

void riempiGriglia(ui::Griglia* griglia, const std::vector<std::vector<std::string>>& righe) {
    // Emptied first, so a refill replaces the rows instead of adding to them.
    griglia->svuota();
    for (const std::vector<std::string>& riga : righe) griglia->aggiungiRiga(riga);
}

}  // namespace

DipendenteGUI::DipendenteGUI(NodoOrganigrammaGUI* nodoGUI)
    : ui::Finestra(nodoGUI, ui::Finestra::Tipo::Pannello), nodoGUI(nodoGUI) {
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // Once built, the card follows its size.
    onDimensione([this] {
        // A resize can come while only the container exists; disponi would then go through null
        // widget pointers.
        if (intestazione == nullptr) return;
        const ui::Rettangolo client = rettangoloClient();
        contenitore->posiziona(0, 0, client.larghezza, client.altezza);
        disponi();
    });
}

void DipendenteGUI::mostra() {
    if (contenitore) contenitore->chiudi();
    intestazione = nullptr;  // the widgets went with their container
    // The new container must be in place before creaWidget, which makes every widget its child;
    // disponi and riempi then use the pointers creaWidget sets.
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    contenitore->posiziona(0, 0, client.larghezza, client.altezza);
    contenitore->mostra();
    creaWidget();
    disponi();
    riempi();
}

void DipendenteGUI::creaWidget() {
    FinestraTotale* principale = nodoGUI->organigrammaGUI->getFinestraTotale();
    const gestoreLingua& lingua = *principale->getTotale()->gestoreLingua;
    auto etichetta = [&](const char* chiave) {
        auto* e = new ui::Etichetta(contenitore, lingua.traduci(chiave));
        e->impostaFont(principale->fontNormale);
        return e;
    };
    auto casella = [&](void (DipendenteGUI::*gestore)()) {
        auto* c = new ui::CasellaTesto(contenitore);
        c->impostaFont(principale->fontNormale);
        // The handler is captured by value because the callback outlives this call; a reference to
        // the parameter would dangle by the time a name is confirmed.
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        return c;
    };

    intestazione = new ui::Etichetta(contenitore, lingua.traduci("ORGAN_AZIENDA"));
    intestazione->impostaFont(principale->fontMedio);
    riquadro = new ui::Riquadro(contenitore, lingua.traduci("SCHEDA_ADDETTO"));
    riquadro->impostaFont(principale->fontMedio);
    etichettaNome = etichetta("nome");
    testoNome = casella(&DipendenteGUI::onNome);
    etichettaCognome = etichetta("cognome");
    testoCognome = casella(&DipendenteGUI::onCognome);
    etichettaValide = etichetta("QUALIFICHE VALIDE");
    grigliaValide = nuovaGrigliaQualifiche(contenitore, principale->fontNormale);
    etichettaScadute = etichetta("QUALIFICHE SCADUTE");
    grigliaScadute = nuovaGrigliaQualifiche(contenitore, principale->fontNormale);
}

void DipendenteGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    // The geometry is worked out in one plain call from the client size, so the same code serves
    // the first layout and each resize.
    const DisposizioneSchedaDipendente d = disposizioneSchedaDipendente(client.larghezza, client.altezza);
    intestazione->posiziona(d.intestazione);
    riquadro->posiziona(d.riquadro);
    etichettaNome->posiziona(d.etichettaNome);
    testoNome->posiziona(d.testoNome);
    etichettaCognome->posiziona(d.etichettaCognome);
    testoCognome->posiziona(d.testoCognome);
    etichettaValide->posiziona(d.etichettaValide);
    grigliaValide->posiziona(d.grigliaValide);
    etichettaScadute->posiziona(d.etichettaScadute);
    grigliaScadute->posiziona(d.grigliaScadute);
}

void DipendenteGUI::riempi() {
    if (dipendente == nullptr || intestazione == nullptr) return;
    testoNome->impostaTesto(dipendente->getNome());
    testoCognome->impostaTesto(dipendente->getCognome());
    // One reading of the clock serves both grids, so valid and expired are judged at the same
    // instant. It is read anew at each fill.
    const GriglieQualifiche griglie = griglieQualifiche(*dipendente, std::time(nullptr));
    riempiGriglia(grigliaValide, griglie.valide);
    riempiGriglia(grigliaScadute, griglie.scadute);
}

void DipendenteGUI::onNome() { modificaNome(false); }

void DipendenteGUI::onCognome() { modificaNome(true); }

void DipendenteGUI::modificaNome(bool casellaCognome) {
    // The function comes from the neighbouring function card of the same node, since this card
    // keeps only the employee.
    Funzione* funzione = nodoGUI->schedaFunzione->funzione;
    OrganigrammaGUI* organigrammaGUI = nodoGUI->organigrammaGUI;
    ListaDipendenti* aziendale = organigrammaGUI->getFinestraTotale()->getTotale()->listaDipendenti;
    // Only while the card shows an employee of a function.
    if (dipendente == nullptr || funzione == nullptr || aziendale == nullptr) return;

    // Both boxes are read whichever was confirmed, because the outcome depends on the pair and the
    // company's list. On a rename only the confirmed one is written.
    const std::string nome = testoNome->testo();
    const std::string cognome = testoCognome->testo();
    const EsitoModificaNome esito = esitoModificaNome(*dipendente, casellaCognome, nome, cognome, *aziendale);
    switch (esito.tipo) {
    case EsitoModificaNome::NESSUNO:
        // Leaves before modificato, so confirming a box without effect does not mark the chart.
        return;
    case EsitoModificaNome::COLLEGA:
        // The employee left behind keeps whatever names he had.
        funzione->dipendenti->sostituisci(dipendente, esito.trovato);
        // The card must follow the function's list: from here on it shows, and later edits change,
        // the employee just linked and not the one replaced.
        dipendente = esito.trovato;
        break;
    case EsitoModificaNome::RINOMINA:
        if (casellaCognome)
            dipendente->setCognome(cognome);
        else
            dipendente->setNome(nome);
        break;
    }
    // Refilled after either change, since a link brings another employee's names and
    // qualifications into the card.
    riempi();
    organigrammaGUI->modificato();
    organigrammaGUI->mostraMessaggi();
}
