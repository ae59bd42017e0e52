/*
 * Works out what the organisation chart window and its cards show and where their parts lie,
 * without touching any widget. The tree rows and the node lookup rely on one shared numbering:
 * righeAlberoOrganigramma values the nodes in pre-order, and trovaNodo counts them again in that
 * order to get from a value back to its node. A change to one walk must be made to the other. The
 * layout functions turn a client size into rectangles, the two cards through a row placer whose
 * calls must keep their order.
 */
#include "gui/personale/decisioniOrganigramma.h"

#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/ui/PosizionatoreRighe.h"

#include <algorithm>

namespace {

void aggiungiRighe(const NodoOrganigramma& nodo, int rigaGenitore,
                   std::vector<RigaAlberoOrganigramma>& righe) {
    for (int i = 0; i < nodo.getNumeroFigli(); ++i) {
        const NodoOrganigramma& figlio = *nodo.getFiglio(i);
        RigaAlberoOrganigramma riga;
        riga.genitore = rigaGenitore;
        riga.testo = figlio.getFunzione() != nullptr ? figlio.getFunzione()->getNome() : std::string();
        // Pre-order: the rows below the root, counted from 0.
        riga.valore = static_cast<int>(righe.size()) - 1;
        righe.push_back(riga);
        // The child's row has just been added, so its position is the list's last index, and its
        // own children hang from it. A first child lies at position 1 with value 0; its first
        // child at position 2 with value 1 and parent 1.
        aggiungiRighe(figlio, static_cast<int>(righe.size()) - 1, righe);
    }
}

// The counter is passed by reference so that the whole recursion shares one count; a copy for each
// branch would number siblings' subtrees alike.
NodoOrganigramma* cerca(NodoOrganigramma* nodo, int indice, int& contatore) {
    // The root is not counted, so it keeps the starting -1 and is found by that index. The first
    // node below it becomes 0.
    if (!nodo->eRadice()) ++contatore;
    if (contatore == indice) return nodo;
    for (int i = 0; i < nodo->getNumeroFigli(); ++i)
        if (NodoOrganigramma* trovato = cerca(nodo->getFiglio(i), indice, contatore)) return trovato;
    return nullptr;
}

}  // namespace

std::vector<RigaAlberoOrganigramma> righeAlberoOrganigramma(const Organigramma& organigramma) {
    std::vector<RigaAlberoOrganigramma> righe;
    // Must be the first row: aggiungiRighe is given 0 as the parent's position, and its values are
    // the list's size less one.
    righe.push_back({-1, "organigramma", -1});
    aggiungiRighe(*organigramma.getRadice(), 0, righe);
    return righe;
}

NodoOrganigramma* trovaNodo(const Organigramma& organigramma, int indice) {
    int contatore = -1;
    return cerca(organigramma.getRadice(), indice, contatore);
}

std::array<bool, NUMERO_PULSANTI_ORGANIGRAMMA> statoPulsantiOrganigramma(bool conFunzione,
                                                                         bool conDipendente) {
    // The braces start every button as disabled, so one added to the enum stays off until it is
    // set here.
    std::array<bool, NUMERO_PULSANTI_ORGANIGRAMMA> stato{};
    stato[PULSANTE_HOME] = true;
    stato[PULSANTE_SALVA] = true;
    stato[PULSANTE_AGGIUNGI_FUNZIONE] = true;
    stato[PULSANTE_ELIMINA_FUNZIONE] = conFunzione;
    stato[PULSANTE_AGGIUNGI_ADDETTO] = conFunzione;
    stato[PULSANTE_TORNA_ALLA_FUNZIONE] = conDipendente;
    stato[PULSANTE_ELIMINA_ADDETTO] = conDipendente;
    return stato;
}

GriglieQualifiche griglieQualifiche(const Dipendente& dipendente, std::time_t adesso) {
    GriglieQualifiche griglie;
    for (const Qualifica& q : dipendente.qualifiche) {
        const std::time_t scadenza = q.scadenzaEffettiva();
        // The order of the cells is the order of the grid's columns: designation, then expiry.
        std::vector<std::string> riga = {q.codice(false), dataInStringa(scadenza, false, true)};
        // The second it expires it is still valid; "no date" is expired.
        (scadenza < adesso ? griglie.scadute : griglie.valide).push_back(std::move(riga));
    }
    return griglie;
}

EsitoModificaNome esitoModificaNome(const Dipendente& dipendente, bool casellaCognome,
                                    const std::string& testoNome, const std::string& testoCognome,
                                    const ListaDipendenti& aziendale) {
    EsitoModificaNome esito;
    const std::string& testo = casellaCognome ? testoCognome : testoNome;
    const std::string attuale = casellaCognome ? dipendente.getCognome() : dipendente.getNome();
    // Only the box being left decides whether anything happens. The search below uses both texts,
    // so what stands in the other box counts too.
    if (testo == attuale) return esito;
    esito.trovato = aziendale.trovaPerNomeCognome(testoCognome, testoNome);
    // The kind follows from the search, so COLLEGA always comes with an employee and RINOMINA with
    // null.
    esito.tipo = esito.trovato != nullptr ? EsitoModificaNome::COLLEGA : EsitoModificaNome::RINOMINA;
    return esito;
}

DisposizioneOrganigramma disposizioneOrganigramma(int w, int h) {
    // Fractions in whole hundredths, truncated: no rounding error of a
    // binary fraction takes a pixel off an exact product.
    auto parte = [](int centesimi, int misura) { return misura * centesimi / 100; };
    const int alto = 50;
    // A window lower than the toolbar band gets panels of height 0 instead of a negative one.
    const int lavoro = std::max(0, h - alto);
    DisposizioneOrganigramma d;
    // For 1000 x 650 the working height is 600: the tree is {0, 50, 290, 354}, the view {300, 50,
    // 700, 600} and the picker {0, 416, 290, 234}, ending at 650. The gaps between the panels are
    // the hundredths left unassigned.
    d.albero = {0, alto, parte(29, w), parte(59, lavoro)};
    d.vista = {parte(100 - 70, w), alto, parte(70, w), lavoro};
    d.elenco = {0, alto + parte(100 - 39, lavoro), parte(29, w), parte(39, lavoro)};
    return d;
}

namespace {

// The header and the frame every card opens with; the frame covers the card
// but for a margin, and only its 40-pixel spacer counts for the rows.
void testataScheda(ui::PosizionatoreRighe& p, int w, int h, ui::Rettangolo& intestazione,
                   ui::Rettangolo& riquadro) {
    // The placer comes by reference and is left at the start of a fresh row, where each card goes
    // on. This spacer keeps the row for the header, whose own rectangle is fixed.
    p.piazza(5, 30);
    intestazione = {5, 5, 200, 30};
    p.nuovaRiga();
    const ui::Rettangolo cella = p.piazza(5, 40);
    // Clamped, since a card smaller than the margins would otherwise give a negative size.
    riquadro = {cella.x, cella.y, std::max(0, w - 20), std::max(0, h - 60)};
    p.nuovaRiga();
}

}  // namespace

DisposizioneSchedaDipendente disposizioneSchedaDipendente(int w, int h) {
    DisposizioneSchedaDipendente d;
    ui::PosizionatoreRighe p({0, 0, w, h}, 5);
    testataScheda(p, w, h, d.intestazione, d.riquadro);

    // Calls whose result is dropped are spacers: each takes room in the row, so leaving one out
    // moves the widgets after it.
    p.piazza(5, 20);
    d.etichettaNome = p.piazza(200, 20);
    d.testoNome = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(5, 20);
    d.etichettaCognome = p.piazza(200, 20);
    d.testoCognome = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(5, 20);
    d.etichettaValide = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(5, 20);
    // A second spacer sets the grid further in than its label.
    p.piazza(10, 20);
    d.grigliaValide = p.piazza(500, 200);
    p.nuovaRiga();
    p.piazza(5, 20);
    d.etichettaScadute = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(5, 20);
    p.piazza(10, 20);
    d.grigliaScadute = p.piazza(500, 100);
    return d;
}

DisposizioneSchedaFunzione disposizioneSchedaFunzione(int w, int h) {
    DisposizioneSchedaFunzione d;
    ui::PosizionatoreRighe p({0, 0, w, h}, 5);
    testataScheda(p, w, h, d.intestazione, d.riquadro);

    p.piazza(5, 20);
    d.etichettaNome = p.piazza(120, 20);
    d.testoNome = p.piazza(200, 20);
    p.nuovaRiga();
    p.piazza(5, 20);
    d.etichettaCategoria = p.piazza(120, 20);
    d.comboCategoria = p.piazza(200, 20);
    // Changed only after placing, so the row is laid out with a height of 20 while the rectangle
    // has room for the open list.
    d.comboCategoria.altezza = 200;
    p.nuovaRiga();
    p.piazza(5, 20);
    return d;
}
