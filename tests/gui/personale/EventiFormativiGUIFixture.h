#pragma once
// The started program with its main window on the training-event tab of the
// quality registers, a few employees and a chart that names them, and
// helpers that act on the editor as a user would.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

#include <memory>
#include <string>
#include <vector>

namespace prova {

using Testi = std::vector<std::string>;

class ConEventiFormativi : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        rossi = assumi("Rossi", "Mario");
        verdi = assumi("Verdi", "Ada");
        neri = assumi("Neri", "Ugo");
        bianchi = assumi("Bianchi", "Eva");
        funzione(Funzione::COORDINATORE, {rossi});
        funzione(Funzione::COLLAUDATORE, {verdi, rossi});
        funzione(Funzione::SALDATORE, {neri, rossi});
        ASSERT_TRUE(core->listaDipendenti->salva());
        apri();
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
        lista = finestra->registrazioneSistemaGUI->listaEventiFormativiGUI;
        editor = lista->getEditor();
        ui::elaboraEventi();
    }

    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = core->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }
    void funzione(int categoria, std::vector<Dipendente*> persone) {
        NodoOrganigramma* nodo = core->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setCategoria(categoria);
        for (Dipendente* d : persone) nodo->getFunzione()->dipendenti->aggiungi(d);
    }

    std::string archivio() const { return core->gestoreXML->getCartellaArchivio(); }
    ListaEventiFormativi& registro() const { return *core->listaEventiFormativi; }
    EventoFormativo* evento() const { return editor->getEvento(); }

    // A saved event of the register, made without the windows.
    std::string eventoSalvato(int tipo, const std::string& nome, const std::string& data, int tipoQualifica = -1) {
        auto e = registro().nuovoEvento();
        e->setTipo(tipo);
        e->setNome(nome);
        e->setDataRilascio(stringaInData(data));
        e->tipoQualifica = tipoQualifica;
        EXPECT_TRUE(e->salva());
        core->gestoreMessaggi->svuota();
        // The window's tree follows the register only through its refresh.
        if (lista) lista->aggiorna();
        return e->getId();
    }

    // The tree node of the item with that number (0 when none).
    int nodo(int numero) const {
        ui::Albero* a = lista->getAlbero();
        for (int n = 1; n <= a->numeroNodi(); ++n)
            if (a->valore(n) == numero) return n;
        return 0;
    }
    // A user's click on the item with that number.
    void scegliNelAlbero(int numero) {
        ui::prova::simulaSelezione(lista->getAlbero(), nodo(numero));
        ui::elaboraEventi();
    }
    // The running number of the event with this Id.
    int numeroDi(const std::string& id) const {
        int numero = 0;
        for (int a = 0; a < registro().getNumeroAnni(); ++a)
            for (int e = 0; e < registro().getNumeroEventi(a); ++e, ++numero)
                if (registro().getIdEvento(a, e) == id) return numero;
        return -1;
    }
    void apriEvento(const std::string& id) {
        scegliNelAlbero(numeroDi(id));
        ASSERT_NE(evento(), nullptr) << id;
        ASSERT_EQ(evento()->getId(), id);
    }
    void comando(int id) {
        ui::prova::simulaComando(lista->getBarra(), id);
        ui::elaboraEventi();
    }

    // The focus moves to the participants grid, so the box or list that
    // held it commits.
    void lasciaFuoco() {
        ui::prova::simulaFuoco(editor->griglia);
        ui::elaboraEventi();
    }
    void scrivi(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        lasciaFuoco();
    }
    // Picks the item with that text; fails when the list has none.
    void scegli(ui::ElencoDiscesa* elenco, const std::string& testo) {
        for (int i = 0; i < elenco->numeroVoci(); ++i) {
            if (elenco->testoVoce(i) != testo) continue;
            ui::prova::simulaScelta(elenco, i);
            ui::elaboraEventi();
            return;
        }
        ADD_FAILURE() << "no item '" << testo << "'";
    }
    // The event type, committed as the list loses the focus.
    void tipoEvento(int tipo) {
        ui::prova::simulaScelta(editor->elencoTipoEvento, tipo);
        lasciaFuoco();
    }
    void tipoQualifica(int tipo) {
        ui::prova::simulaScelta(editor->elencoTipoQualifica, tipo - 1);
        ui::elaboraEventi();
    }
    std::vector<Testi> righe() const {
        std::vector<Testi> r;
        for (int i = 0; i < editor->griglia->numeroRighe(); ++i)
            r.push_back({editor->griglia->cella(i, 0), editor->griglia->cella(i, 1), editor->griglia->cella(i, 2)});
        return r;
    }
    // Adds the participant as the user does: the person last, then "+".
    void aggiungi(const std::string& partecipante, const std::string& scadenza, bool idoneo = true) {
        ui::prova::simulaTesto(editor->casellaScadenza, scadenza);
        if (editor->casellaIdoneita->spuntata() != idoneo) ui::prova::simulaClic(editor->casellaIdoneita);
        scegli(editor->elencoPartecipante, partecipante);
        ui::prova::simulaClic(editor->pulsanteAggiungi);
        ui::elaboraEventi();
    }
    // The messages shown since the last call, as "title: text".
    Testi mostrati() {
        Testi t;
        for (std::size_t i = letti; i < dialoghi->domande.size(); ++i)
            t.push_back(dialoghi->domande[i].titolo + ": " + dialoghi->domande[i].testo);
        letti = dialoghi->domande.size();
        return t;
    }
    std::string errore(const std::string& chiave) const { return "Errore: " + traduci(chiave); }

    ListaEventiFormativiGUI* lista = nullptr;
    EventoFormativoGUI* editor = nullptr;
    Dipendente* rossi = nullptr;
    Dipendente* verdi = nullptr;
    Dipendente* neri = nullptr;
    Dipendente* bianchi = nullptr;
    std::size_t letti = 0;
};

}  // namespace prova
