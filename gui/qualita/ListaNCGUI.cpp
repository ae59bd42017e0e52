/*
 * Joins the register of non-conformities to its tree and its editor. The overrides take one
 * running index over all the years, and posizione() turns it into the year and the place in it
 * that ListaNC works with. The editor owns the NC on show; another one reaches it through
 * impostaNC(), which refuses when the user keeps the current one. The two commands that lead to
 * other windows pass through salvataPer() first. Button states come from the editor's NC, so
 * aggiornaPulsanti() has to run after that NC changes.
 */
#include "gui/qualita/ListaNCGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/NCGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "platform/ui/BarraStrumenti.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

ListaNCGUI::ListaNCGUI(RegistrazioneSistemaGUI* registri)
    : ListaRegistroGUI(registri), registri(registri), listaNC(totale->listaNC) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("Non Conformita"));
    impostaDomanda(lingua.traduci("CANC_NC"));
    impostaStileAlbero({true, true, true});
    ncGUI = new NCGUI(this);
    impostaEditorRegistro(ncGUI);
    // Captions as they stand, in every language.
    creaToolbar();
    aggiungiPulsante(HOME, "Non Conform.", "Home NC");
    aggiungiPulsante(SALVA, "Non Conform.", "Salva NC");
    aggiungiPulsante(AGGIUNGI, "Non Conform.", "Aggiungi NC");
    aggiungiPulsante(ELIMINA, "Non Conform.", "Elimina NC");
    aggiungiSeparatori(5);
    aggiungiPulsante(TORNA_COMMESSA, 6, "Commessa", "Torna alla commessa", [this] { onTornaCommessa(); }, false);
    aggiungiSeparatori(5);
    aggiungiPulsante(AGGIUNGI_AZIONE, 2, "Azione", "Aggiungi azione", [this] { onAggiungiAzione(); }, false);
    aggiornaPulsanti();
}

// ---------------------------------------------------------------- the register

std::pair<int, int> ListaNCGUI::posizione(int indice) const {
    if (listaNC == nullptr || indice < 0) return {-1, -1};
    for (int a = 0; a < listaNC->getNumeroAnni(); ++a) {
        // With years of 3 and 5 NCs, index 4 is not below 3, becomes 1 and gives {1, 1}; index 8
        // becomes 5, then 0, and leaves the loop as {-1, -1}.
        const int n = listaNC->contaNC(a);
        if (indice < n) return {a, indice};
        indice -= n;
    }
    return {-1, -1};
}

int ListaNCGUI::numeroRecord() const {
    int n = 0;
    if (listaNC != nullptr)
        for (int a = 0; a < listaNC->getNumeroAnni(); ++a) n += listaNC->contaNC(a);
    return n;
}

std::string ListaNCGUI::nomeRecord(int indice) const {
    const auto p = posizione(indice);
    return listaNC != nullptr ? listaNC->getNumero(p.first, p.second) : "";
}

std::string ListaNCGUI::idRecord(int indice) const {
    const auto p = posizione(indice);
    return listaNC != nullptr ? listaNC->getId(p.first, p.second) : "";
}

// Years and numbers go out in the order posizione() counts them, so that a row and a running index
// name the same NC; sorting here alone would break that.
std::vector<RigaAlbero> ListaNCGUI::righeLista() const {
    std::vector<AnnoRegistro> anni;
    if (listaNC != nullptr)
        for (int a = 0; a < listaNC->getNumeroAnni(); ++a) {
            AnnoRegistro anno{listaNC->getAnno(a), {}};
            for (int i = 0; i < listaNC->contaNC(a); ++i) anno.numeri.push_back(listaNC->getNumero(a, i));
            anni.push_back(std::move(anno));
        }
    const gestoreLingua& lingua = *totale->gestoreLingua;
    return righeAnni(lingua.traduci("Non Conformita"), lingua.traduci("ANNO"), anni);
}

// Only a saved NC has an Id: the index lists the new one with none.
bool ListaNCGUI::scrittoInArchivio(const std::string& id) const { return !id.empty(); }

void ListaNCGUI::apriRecord(int indice) {
    const auto p = posizione(indice);
    if (listaNC == nullptr || p.first < 0) return;
    std::unique_ptr<NC> nc = listaNC->caricaNC(p.first, p.second);
    // A failed load leaves the editor as it is, where a null passed on would empty it. If the user
    // keeps the current NC, the one just loaded stays in the local pointer and is destroyed on
    // return.
    if (nc) ncGUI->impostaNC(nc);
}

// impostaNC() empties `nuova` only when it takes the NC, so after a refusal the caller still owns
// it. The entry is removed by place, as a new NC has no Id: nothing else may be added to that year
// before this call.
void ListaNCGUI::offri(std::unique_ptr<NC>& nuova) {
    const std::string anno = nuova->getAnno();
    if (ncGUI->impostaNC(nuova)) return;
    // Kept the old NC: the new entry, the last of its year, goes.
    const int a = listaNC->trovaAnno(anno);
    listaNC->eliminaNC(a, listaNC->contaNC(a) - 1);
}

bool ListaNCGUI::nuovoRecord() {
    if (listaNC == nullptr) return false;
    std::unique_ptr<NC> nuova = listaNC->nuovaNC();
    if (!nuova) return false;
    offri(nuova);
    return true;
}

void ListaNCGUI::apriNuova(std::unique_ptr<NC>& nuova) {
    if (nuova && listaNC != nullptr) offri(nuova);
    aggiornaLista();
    ncGUI->mostra();
    aggiornaPulsanti();
    ncGUI->mostra(ncGUI->haRecord());
    mostraMessaggi();
}

bool ListaNCGUI::eliminaRecord(const std::string& id) {
    if (listaNC == nullptr) return false;
    if (!id.empty()) return listaNC->eliminaNCId(id);
    // Never saved: the oldest such entry is the one left, a newer one may
    // already wait for the editor.
    for (int a = 0; a < listaNC->getNumeroAnni(); ++a)
        for (int i = 0; i < listaNC->contaNC(a); ++i)
            if (listaNC->getId(a, i).empty()) return listaNC->eliminaNC(a, i);
    // No entry without an Id is left, and nothing to remove counts as done.
    return true;
}

// ---------------------------------------------------------------- toolbar

void ListaNCGUI::aggiornaPulsanti() {
    ListaRegistroGUI::aggiornaPulsanti();
    if (toolbar == nullptr) return;
    const NC* nc = ncGUI != nullptr ? ncGUI->getNC() : nullptr;
    // -1 marks a part not chosen, so 0 is a valid position. Choosing a year in the editor sets the
    // number to -1, and the NC counts as having no job until a number is chosen too.
    const bool conCommessa = nc != nullptr && nc->getAnnoCommessa() != -1 && nc->getIndiceCommessa() != -1;
    const StatoPulsantiNC s = statoPulsantiNC(nc != nullptr, conCommessa);
    toolbar->abilitaPulsante(HOME, s.home);
    toolbar->abilitaPulsante(SALVA, s.salva);
    toolbar->abilitaPulsante(AGGIUNGI, s.aggiungi);
    toolbar->abilitaPulsante(ELIMINA, s.elimina);
    toolbar->abilitaPulsante(TORNA_COMMESSA, s.tornaCommessa);
    toolbar->abilitaPulsante(AGGIUNGI_AZIONE, s.aggiungiAzione);
}

// Also true when the editor holds no NC, since nothing is then unsaved; the callers test for null
// first.
bool ListaNCGUI::salvataPer(const char* chiaveAvviso) {
    if (!ncGUI->nonSalvato()) return true;
    const gestoreLingua& lingua = *totale->gestoreLingua;
    totale->gestoreMessaggi->aggiungiMessaggio(lingua.traduci(chiaveAvviso),
                                               lingua.traduci("Attenzione"), gestoreMessaggi::AVVISO);
    mostraMessaggi();
    return false;
}

void ListaNCGUI::onTornaCommessa() {
    const NC* nc = ncGUI->getNC();
    if (nc == nullptr || !salvataPer("SALVARE_NC_PRIMA_DI_USCIRE")) return;
    ncGUI->fuoco();
    if (finestraPrincipale != nullptr) finestraPrincipale->apriCommessa(nc->getIdCommessa());
    mostraMessaggi();
}

void ListaNCGUI::onAggiungiAzione() {
    const NC* nc = ncGUI->getNC();
    // The new action is linked to the NC as it is saved.
    if (nc == nullptr || !salvataPer("SALVARE_NC_PRIMA_DI_AGGIUNGERE_AZIONE")) return;
    ncGUI->fuoco();
    const std::string id = nc->getId();
    if (registri != nullptr) registri->listaAzioniGUI->nuovaPerNC(id);
    mostraMessaggi();
}

void ListaNCGUI::apriNCId(const std::string& id) {
    if (registri != nullptr) registri->selezionaScheda(2);
    std::unique_ptr<NC> nc;
    if (listaNC != nullptr) {
        const int anno = listaNC->trovaAnno(id.substr(0, 4));
        const int i = listaNC->trovaId(id, anno);
        if (i >= 0) nc = listaNC->caricaNC(anno, i);
    }
    // Null when the Id was not found, which empties the editor. The result can be ignored: if the
    // user keeps the current NC, mostra() rebuilds the page from that one.
    ncGUI->impostaNC(nc);
    ncGUI->mostra();
    aggiornaPulsanti();
    ncGUI->mostra(true);
    mostraMessaggi();
}
