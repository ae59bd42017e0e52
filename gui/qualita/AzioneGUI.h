#pragma once
// The card of one corrective or preventive action, in the action register
// window: number, opening date and type; the non-conformity it follows
// (year, then number); description and analysis; the resolution (planned
// date with its rescheduling history, what is done, the employees involved,
// how it was closed); the signature and closing date; the effectiveness
// check (planned date with its history, whether it was positive, what was
// checked, notes).
//
// Every change goes into the action at once and marks it unsaved; boxes
// commit whenever they lose the focus, changed or not, and Tab in a rich
// text box moves on to the next field. The list window's Save writes the
// action (Azione::salva), and leaving it unsaved asks first
// (EditorRegistroGUI.h).

#include "core/AvvisiRegistri.h"
#include "gui/comune/EditorRegistroGUI.h"

#include <ctime>
#include <memory>
#include <string>

class Azione;
class FinestraStorico;
class ListaAzioniGUI;
class StoricoRipianificazione;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
class Riquadro;
}  // namespace ui

class AzioneGUI : public EditorRegistroGUI {
public:
    // An empty pane: no action, no widget until the first mostra().
    explicit AzioneGUI(ListaAzioniGUI* finestraLista);
    ~AzioneGUI() override;

    Azione* getAzione() const { return azione_.get(); }
    // Takes `azione` (null: none) after leaving the current action
    // (lasciaRecord); false when the user kept that one, and `azione` is
    // left to the caller. The widgets are not rebuilt.
    bool impostaAzione(std::unique_ptr<Azione>& azione);

    // A new panel over the whole pane, its widgets created, laid out and
    // filled, the lists read again (NC years and numbers, employees).
    void mostra() override;
    using EditorRegistroGUI::mostra;
    // The action into the widgets.
    void riempi();
    void riempiNumeriNC();
    void riempiDipendentiDisponibili();

    // The widgets, rebuilt by each mostra() (null before the first).
    ui::Finestra* pannello = nullptr;
    ui::Etichetta* titolo = nullptr;
    ui::Etichetta* etiNumero = nullptr;
    ui::CasellaTesto* txtNumero = nullptr;
    ui::Etichetta* etiDataApertura = nullptr;
    ui::CasellaTesto* txtDataApertura = nullptr;
    ui::Etichetta* etiTipo = nullptr;
    ui::ElencoDiscesa* cmbTipo = nullptr;
    ui::Riquadro* gruppoNC = nullptr;
    ui::Etichetta* etiAnnoNC = nullptr;
    ui::ElencoDiscesa* cmbAnnoNC = nullptr;
    ui::Etichetta* etiNumeroNC = nullptr;
    ui::ElencoDiscesa* cmbNumeroNC = nullptr;
    ui::Etichetta* etiDescrizione = nullptr;
    ui::CasellaTestoMultiriga* rtfDescrizione = nullptr;
    ui::Etichetta* etiAnalisi = nullptr;
    ui::CasellaTestoMultiriga* rtfAnalisi = nullptr;
    ui::Riquadro* gruppoRisoluzione = nullptr;
    ui::Etichetta* etiQuandoRisoluzione = nullptr;
    ui::CasellaTesto* txtQuandoRisoluzione = nullptr;
    ui::Pulsante* btnStoricoRisoluzione = nullptr;
    ui::Etichetta* etiCosaRisoluzione = nullptr;
    ui::CasellaTestoMultiriga* rtfCosaRisoluzione = nullptr;
    ui::ElencoDiscesa* cmbDipendenti = nullptr;
    ui::Pulsante* btnAggiungiDipendente = nullptr;
    ui::Griglia* grigliaDipendenti = nullptr;
    ui::Etichetta* etiChiusura = nullptr;
    ui::CasellaTestoMultiriga* rtfChiusura = nullptr;
    ui::Etichetta* etiFirma = nullptr;
    ui::ElencoDiscesa* cmbFirma = nullptr;
    ui::Etichetta* etiDataChiusura = nullptr;
    ui::CasellaTesto* txtDataChiusura = nullptr;
    ui::Riquadro* gruppoEfficacia = nullptr;
    ui::Etichetta* etiQuandoEfficacia = nullptr;
    ui::CasellaTesto* txtQuandoEfficacia = nullptr;
    ui::Pulsante* btnStoricoEfficacia = nullptr;
    ui::CasellaSpunta* chkEsito = nullptr;
    ui::Etichetta* etiCosaEfficacia = nullptr;
    ui::CasellaTestoMultiriga* rtfCosaEfficacia = nullptr;
    ui::Etichetta* etiNote = nullptr;
    ui::CasellaTestoMultiriga* rtfNote = nullptr;
    // The two rescheduling histories of the action held; null while closed.
    FinestraStorico* storicoRisoluzione = nullptr;
    FinestraStorico* storicoEfficacia = nullptr;

    // ---- EditorRegistroGUI ----
    bool haRecord() const override { return azione_ != nullptr; }
    bool nonSalvato() const override;
    std::string nomeRecord() const override;
    std::string idRecord() const override;
    bool salvaRecord() override;

protected:
    void scartaModifiche() override {}
    void rilasciaRecord() override;

private:
    void creaWidget();
    void disponi();

    // A free text left: stored as it stands.
    void onTesto(void (Azione::*imposta)(const std::string&), const std::string& testo);
    void onData(ui::CasellaTesto* casella, bool apertura);
    void onQuando(ui::CasellaTesto* casella, StoricoRipianificazione& storico, FinestraStorico* finestra);
    void apriStorico(bool risoluzione);
    void onTipo();
    void onAnnoNC();
    void onNumeroNC();
    void onFirma();
    void onEsito();
    void onAggiungiDipendente();
    bool onTastoDipendenti(int codice);
    bool tabVerso(int codice, ui::Widget* prossimo);

    void chiudiStorici();
    void segnaNonSalvato();

    ListaAzioniGUI* finestraAzioni_;
    std::unique_ptr<Azione> azione_;
    // Its lists name the NCs as saved.
    AvvisiRegistri::Ascolto ascoltoRegistri_;
};
