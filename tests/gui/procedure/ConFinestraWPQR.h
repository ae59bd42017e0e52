#pragma once
// The started program with its main window shown on the page "WPS_WPQR" and
// its WPQR catalogue tab: the WPQR list window and its editor, the dialogs
// answered by script and the document opener replaced by a recorder.

#include "gui/ConFinestraTotale.h"

#include "gui/procedure/ListaWpqrGUI.h"
#include "gui/procedure/RigaPassate.h"
#include "gui/procedure/WPQRGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"

#include <memory>
#include <string>
#include <vector>

namespace prova {

class ConFinestraWPQR : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        finestra->ui::Widget::mostra(true);
        finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
        pagina = finestra->wpsWpqrGUI;
        ui::prova::simulaScelta(pagina->schede, 1);
        lista = pagina->listaWpqrGUI;
        editor = lista->editorWpqr;
        lista->apriFile = [this](const std::string& percorso) { aperti.push_back(percorso); };
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }

    void comando(int pulsante) {
        ui::prova::simulaComando(lista->toolbar, pulsante);
        ui::elaboraEventi();
    }
    // A new WPQR through the toolbar, shown in the editor.
    WPQR* aggiungi() {
        comando(ListaWpqrGUI::AGGIUNGI);
        return editor->getWpqr();
    }
    static std::shared_ptr<Passata> passata(const std::string& nome,
                                            const std::string& corrente = "150-200") {
        auto p = std::make_shared<Passata>();
        p->nome = nome;
        p->tecnologia287 = "135";
        p->amperRange = corrente;
        p->voltRange = "25";
        p->speedRange = "300";
        p->aggiornaAppTermico();
        return p;
    }
    // A new WPQR with a pass, so that the list can be saved.
    WPQR* aggiungiConPassata() {
        WPQR* q = aggiungi();
        q->passate.push_back(passata("1"));
        editor->aggiorna();
        return q;
    }
    void scegli(int indice) {
        ui::prova::simulaSelezione(lista->albero, lista->elementi.at(static_cast<std::size_t>(indice)));
        ui::elaboraEventi();
    }
    std::vector<std::string> nodiAlbero() const {
        std::vector<std::string> testi;
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n) testi.push_back(lista->albero->testoNodo(n));
        return testi;
    }
    // Types the text into the box and moves the focus away, which commits
    // the edit.
    void scrivi(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        ui::prova::simulaFuoco(lista->albero);
        ui::elaboraEventi();
    }
    // The message boxes shown (questions apart), "title|text" each.
    std::vector<std::string> messaggiMostrati() const {
        std::vector<std::string> mostrati;
        for (const auto& d : dialoghi->domande)
            if (d.tipo == ui::prova::DomandaRegistrata::Tipo::Messaggio && d.pulsanti == ui::Pulsanti::Ok)
                mostrati.push_back(d.titolo + "|" + d.testo);
        return mostrati;
    }
    std::vector<std::string> domandeFatte() const {
        std::vector<std::string> fatte;
        for (const auto& d : dialoghi->domande)
            if (d.tipo == ui::prova::DomandaRegistrata::Tipo::Messaggio && d.pulsanti != ui::Pulsanti::Ok)
                fatte.push_back(d.titolo + "|" + d.testo);
        return fatte;
    }
    bool abilitato(int pulsante) const { return lista->toolbar->pulsanteAbilitato(pulsante); }

    WpsWpqrGUI* pagina = nullptr;
    ListaWpqrGUI* lista = nullptr;
    WPQRGUI* editor = nullptr;
    std::vector<std::string> aperti;
};

}  // namespace prova
