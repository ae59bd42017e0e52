#pragma once
// The started program with its main window shown on the page "WPS_WPQR":
// the WPS list window and its editor, the dialogs answered by script and the
// document opener replaced by a recorder.

#include "gui/ConFinestraTotale.h"

#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/RigaPassate.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Griglia.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <string>
#include <vector>

namespace prova {

class ConFinestraWPS : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        finestra->ui::Widget::mostra(true);
        finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
        pagina = finestra->wpsWpqrGUI;
        lista = pagina->listaWPSGUI;
        editor = lista->editorWps;
        lista->apriFile = [this](const std::string& percorso) { aperti.push_back(percorso); };
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }

    void comando(int pulsante) {
        ui::prova::simulaComando(lista->toolbar, pulsante);
        ui::elaboraEventi();
    }
    // A new WPS through the toolbar, shown in the editor.
    WPS* aggiungi() {
        comando(ListaWPSGUI::AGGIUNGI);
        return editor->getWps();
    }
    // A WPS with a pass, so that the list can be saved.
    WPS* aggiungiConPassata(const std::string& processo = "135") {
        WPS* w = aggiungi();
        auto p = std::make_unique<Passata>();
        p->nome = "1";
        p->tecnologia287 = processo;
        p->amperRange = "150-200";
        p->voltRange = "25";
        p->speedRange = "300";
        p->aggiornaAppTermico();
        w->passate.push_back(std::move(p));
        editor->aggiorna();
        return w;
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

    WpsWpqrGUI* pagina = nullptr;
    ListaWPSGUI* lista = nullptr;
    WPSGUI* editor = nullptr;
    std::vector<std::string> aperti;
};

}  // namespace prova
