#pragma once
// The editor of one non-conformity, in the NC register window: number,
// opening date, type and cause (for a supplier's product or service the
// cause is the supplier), the job it belongs to, description and analysis;
// the resolution with its planned date (every change of it recorded in a
// rescheduling history, shown with notes in a window of its own), what is to
// be done, the employees involved and how it was closed; the signature, the
// resolution date and the actions the non-conformity produced (a double
// click opens one in the action register).
//
// Every change goes into the NC at once and marks it unsaved; boxes commit
// whenever they lose the focus, changed or not, and Tab in a rich text box
// moves on to the next field. The list window's Save writes the NC
// (NC::salva), and leaving it unsaved asks first (EditorRegistroGUI.h).

#include "core/AvvisiRegistri.h"
#include "gui/comune/EditorRegistroGUI.h"

#include <ctime>
#include <memory>
#include <string>

class FinestraStorico;
class ListaNCGUI;
class NC;

namespace ui {
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
class Riquadro;
}  // namespace ui

class NCGUI : public EditorRegistroGUI {
public:
    // An empty pane: no NC, no widget until the first mostra().
    explicit NCGUI(ListaNCGUI* finestraLista);
    ~NCGUI() override;

    NC* getNC() const { return nc_.get(); }
    // Takes `nc` (null: none) after leaving the current NC (lasciaRecord);
    // false when the user kept that one, and `nc` is left to the caller. The
    // widgets are not rebuilt.
    bool impostaNC(std::unique_ptr<NC>& nc);

    // A new container over the whole pane, its widgets created, laid out
    // and filled, the lists read again (suppliers, jobs, employees,
    // actions).
    void mostra() override;
    using EditorRegistroGUI::mostra;
    // The NC into the widgets.
    void riempi();
    void riempiCause();
    void riempiNumeriCommessa();
    void riempiDipendentiDaAggiungere();

    // The widgets, rebuilt by each mostra() (null before the first).
    ui::Finestra* contenitore = nullptr;
    ui::Etichetta* titolo = nullptr;
    ui::Etichetta* etiNumero = nullptr;
    ui::CasellaTesto* txtNumero = nullptr;
    ui::Etichetta* etiDataApertura = nullptr;
    ui::CasellaTesto* txtDataApertura = nullptr;
    ui::Etichetta* etiTipo = nullptr;
    ui::ElencoDiscesa* cmbTipo = nullptr;
    ui::Etichetta* etiCausa = nullptr;
    ui::ElencoDiscesa* cmbCausa = nullptr;
    ui::Riquadro* gruppoCommessa = nullptr;
    ui::Etichetta* etiAnnoCommessa = nullptr;
    ui::ElencoDiscesa* cmbAnnoCommessa = nullptr;
    ui::Etichetta* etiNumeroCommessa = nullptr;
    ui::ElencoDiscesa* cmbNumeroCommessa = nullptr;
    ui::Etichetta* etiDescrizione = nullptr;
    ui::CasellaTestoMultiriga* rtfDescrizione = nullptr;
    ui::Etichetta* etiAnalisi = nullptr;
    ui::CasellaTestoMultiriga* rtfAnalisi = nullptr;
    ui::Riquadro* gruppoRisoluzione = nullptr;
    ui::Etichetta* etiQuando = nullptr;
    ui::CasellaTesto* txtQuando = nullptr;
    ui::Pulsante* btnStorico = nullptr;
    ui::Etichetta* etiCosa = nullptr;
    ui::CasellaTestoMultiriga* rtfCosa = nullptr;
    ui::ElencoDiscesa* cmbDipendenti = nullptr;
    ui::Pulsante* btnAggiungiDipendente = nullptr;
    ui::Griglia* grigliaDipendenti = nullptr;
    ui::Etichetta* etiChiusura = nullptr;
    ui::CasellaTestoMultiriga* rtfChiusura = nullptr;
    ui::Etichetta* etiFirma = nullptr;
    ui::ElencoDiscesa* cmbFirma = nullptr;
    ui::Etichetta* etiDataRisoluzione = nullptr;
    ui::CasellaTesto* txtDataRisoluzione = nullptr;
    ui::Etichetta* etiAzioni = nullptr;
    ui::Griglia* grigliaAzioni = nullptr;
    // The rescheduling history of the NC held; null while none is open.
    FinestraStorico* finestraStorico = nullptr;

    // ---- EditorRegistroGUI ----
    bool haRecord() const override { return nc_ != nullptr; }
    bool nonSalvato() const override;
    std::string nomeRecord() const override;
    std::string idRecord() const override;
    bool salvaRecord() override;

protected:
    void scartaModifiche() override {}
    void rilasciaRecord() override;

private:
    void creaControlli();
    void posizionaControlli();

    void onNumero();
    void onDescrizione();
    void onAnalisi();
    void onCosa();
    void onChiusura();
    void onTipo();
    void onCausa();
    void onFirma();
    void onAnnoCommessa();
    void onNumeroCommessa();
    void onData(ui::CasellaTesto* casella, bool apertura);
    void onQuando();
    void onStorico();
    void onAggiungiDipendente();
    bool onTastoDipendenti(int codice);
    void onApriAzione();
    // Tab in a rich text box: the focus goes to `prossimo`.
    bool tabVerso(int codice, ui::Widget* prossimo);

    void chiudiStorico();
    void segnaNonSalvato();

    ListaNCGUI* finestraNC_;
    std::unique_ptr<NC> nc_;
    // Its lists name suppliers, jobs and actions as saved.
    AvvisiRegistri::Ascolto ascoltoRegistri_;
};
