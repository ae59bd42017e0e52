/*
 * Connects the action register, grouped by year, to the list window's tree, its toolbar and the
 * card that edits one action. The base list addresses records by one flat index, which posizione
 * turns into a year and a place within it. Actions reach the card through impostaAzione, which may
 * refuse when the user keeps the current one. Since that call does not rebuild the widgets, jumps
 * from other windows finish with mostraCard.
 */
#include "gui/qualita/ListaAzioniGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/qualita/AzioneGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "platform/ui/BarraStrumenti.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"

// totale and its language manager must exist by now, as both are used unchecked; the action list
// may be null, and the methods below test for it.
ListaAzioniGUI::ListaAzioniGUI(RegistrazioneSistemaGUI* registri)
    : ListaRegistroGUI(registri), registri(registri), lista(totale->listaAzioni) {
    const gestoreLingua& lingua = *totale->gestoreLingua;
    impostaRadice(lingua.traduci("Azioni Correttive e Preventive"));
    impostaDomanda(lingua.traduci("CANC_Az"));
    impostaStileAlbero({true, true, true});
    // The card has to exist before it is registered as the editor and before aggiornaPulsanti asks
    // it for its action.
    azioneGUI = new AzioneGUI(this);
    impostaEditorRegistro(azioneGUI);
    // Captions as they stand, in every language.
    creaToolbar();
    aggiungiPulsante(HOME, "Azione", "Home Azione");
    aggiungiPulsante(SALVA, "Azione", "Salva Azione");
    aggiungiPulsante(AGGIUNGI, "Azione", "Aggiungi Azione");
    aggiungiPulsante(ELIMINA, "Azione", "Elimina Azione");
    aggiungiSeparatori(5);
    aggiungiPulsante(TORNA_NC, 6, "Non Conf.", "Torna NC", [this] { onTornaNC(); }, false);
    aggiornaPulsanti();
}

// ---------------------------------------------------------------- the register

std::pair<int, int> ListaAzioniGUI::posizione(int indice) const {
    // Walks the years, subtracting each one's count until the index fits. With years of 3 and 5
    // actions, index 4 becomes 4 - 3 = 1, giving {1, 1}; index 8 runs past the end and gives {-1,
    // -1}.
    if (lista == nullptr || indice < 0) return {-1, -1};
    for (int a = 0; a < lista->getNumeroAnni(); ++a) {
        const int n = lista->contaAzioni(a);
        if (indice < n) return {a, indice};
        indice -= n;
    }
    return {-1, -1};
}

int ListaAzioniGUI::numeroRecord() const {
    int n = 0;
    if (lista != nullptr)
        for (int a = 0; a < lista->getNumeroAnni(); ++a) n += lista->contaAzioni(a);
    return n;
}

std::string ListaAzioniGUI::nomeRecord(int indice) const {
    const auto p = posizione(indice);
    return lista != nullptr ? lista->getNumero(p.first, p.second) : "";
}

std::string ListaAzioniGUI::idRecord(int indice) const {
    const auto p = posizione(indice);
    return lista != nullptr ? lista->getId(p.first, p.second) : "";
}

std::vector<RigaAlbero> ListaAzioniGUI::righeLista() const {
    std::vector<AnnoRegistro> anni;
    if (lista != nullptr)
        for (int a = 0; a < lista->getNumeroAnni(); ++a) {
            // Years and numbers are added in the same order posizione counts them, so flat indexes
            // and listed actions agree.
            AnnoRegistro anno{lista->getAnno(a), {}};
            for (int i = 0; i < lista->contaAzioni(a); ++i) anno.numeri.push_back(lista->getNumero(a, i));
            anni.push_back(std::move(anno));
        }
    const gestoreLingua& lingua = *totale->gestoreLingua;
    return righeAnni(lingua.traduci("Azioni Correttive e Preventive"), lingua.traduci("ANNO"), anni);
}

// Only a saved action has an Id: the index lists the new one with none.
bool ListaAzioniGUI::scrittoInArchivio(const std::string& id) const { return !id.empty(); }

void ListaAzioniGUI::apriRecord(int indice) {
    const auto p = posizione(indice);
    if (lista == nullptr || p.first < 0) return;
    std::unique_ptr<Azione> azione = lista->caricaAzione(p.first, p.second);
    // A failed load leaves the card as it was. If the user keeps the current action, the loaded
    // one stays in the local pointer and is freed on return.
    if (azione) azioneGUI->impostaAzione(azione);
}

void ListaAzioniGUI::offri(std::unique_ptr<Azione>& nuova) {
    // Read before the handover, because once the card takes the action `nuova` no longer holds it.
    const std::string anno = nuova->getAnno();
    if (azioneGUI->impostaAzione(nuova)) return;
    // Kept the old action: the new entry, the last of its year, goes.
    const int a = lista->trovaAnno(anno);
    lista->eliminaAzione(a, lista->contaAzioni(a) - 1);
}

bool ListaAzioniGUI::nuovoRecord() {
    if (lista == nullptr) return false;
    std::unique_ptr<Azione> nuova = lista->nuovaAzione();
    if (!nuova) return false;
    offri(nuova);
    // True tells that an entry was created, even if offri has already withdrawn it because the
    // user kept the old action.
    return true;
}

bool ListaAzioniGUI::eliminaRecord(const std::string& id) {
    if (lista == nullptr) return false;
    if (!id.empty()) return lista->eliminaAzioneId(id);
    // Never saved: the oldest such entry is the one left, a newer one may
    // already wait for the card.
    for (int a = 0; a < lista->getNumeroAnni(); ++a)
        for (int i = 0; i < lista->contaAzioni(a); ++i)
            if (lista->getId(a, i).empty()) return lista->eliminaAzione(a, i);
    // No unsaved entry left to remove counts as success.
    return true;
}

// ---------------------------------------------------------------- toolbar

void ListaAzioniGUI::aggiornaPulsanti() {
    ListaRegistroGUI::aggiornaPulsanti();
    if (toolbar == nullptr) return;
    const Azione* azione = azioneGUI != nullptr ? azioneGUI->getAzione() : nullptr;
    // Both the year and the index must differ from -1 for the action to count as linked to a
    // non-conformity.
    const bool conNC = azione != nullptr && azione->getAnnoNC() != -1 && azione->getIndiceNC() != -1;
    const StatoPulsantiAzione s = statoPulsantiAzione(azione != nullptr, conNC);
    toolbar->abilitaPulsante(HOME, s.home);
    toolbar->abilitaPulsante(SALVA, s.salva);
    toolbar->abilitaPulsante(AGGIUNGI, s.aggiungi);
    toolbar->abilitaPulsante(ELIMINA, s.elimina);
    toolbar->abilitaPulsante(TORNA_NC, s.tornaNC);
}

// The widgets are rebuilt first, so they show the action now held; the pane is then shown or
// hidden depending on whether there is one.
void ListaAzioniGUI::mostraCard() {
    azioneGUI->mostra();
    aggiornaPulsanti();
    azioneGUI->mostra(azioneGUI->haRecord());
    mostraMessaggi();
}

void ListaAzioniGUI::nuovaPerNC(const std::string& idNC) {
    if (registri != nullptr) registri->selezionaScheda(3);
    if (lista == nullptr) return;
    std::unique_ptr<Azione> nuova = lista->nuovaAzione();
    if (nuova) {
        // The link is set before the card receives the action, since afterwards `nuova` may be
        // empty.
        nuova->setIdNC(idNC);
        offri(nuova);
    }
    // The tree shows the new action at once.
    aggiornaLista();
    mostraCard();
}

void ListaAzioniGUI::apriAzioneId(const std::string& id) {
    if (finestraPrincipale != nullptr) finestraPrincipale->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    if (registri != nullptr) registri->selezionaScheda(3);
    std::unique_ptr<Azione> azione;
    if (lista != nullptr) {
        // The first four characters of an id are its year: one beginning with 2024 is searched
        // only among the actions of 2024.
        const int anno = lista->trovaAnno(id.substr(0, 4));
        const int i = lista->trovaId(id, anno);
        if (i >= 0) azione = lista->caricaAzione(anno, i);
    }
    // When nothing was found the pointer is null, which empties the card unless the user keeps the
    // current action.
    azioneGUI->impostaAzione(azione);
    mostraCard();
}

void ListaAzioniGUI::onTornaNC() {
    const Azione* azione = azioneGUI->getAzione();
    if (azione == nullptr) return;
    // An unsaved action blocks the jump: the user gets a warning and stays on the card.
    if (!azione->salvato) {
        const gestoreLingua& lingua = *totale->gestoreLingua;
        totale->gestoreMessaggi->aggiungiMessaggio(lingua.traduci("SALVARE_AZIONE_PRIMA_DI_USCIRE"),
                                                   lingua.traduci("Attenzione"), gestoreMessaggi::AVVISO);
        mostraMessaggi();
        return;
    }
    azioneGUI->fuoco();
    if (registri != nullptr && registri->listaNCGUI != nullptr) registri->listaNCGUI->apriNCId(azione->getIdNC());
}
