#pragma once
// The editor of one measuring instrument, in the instrument register window:
// above, its name, purchase date, location and disposal date; below, a tab
// sheet with two registration panels of the same build, calibrations and
// maintenances. Each panel says whether the activity is required (when it
// is not, only that box shows, and the records stay), whether it is done
// in-house, its frequency in months (calibrations also the tolerance), the
// records made so far, and the entries to register a new one with its
// operator, result, notes and report document ("Carica" copies the report
// into the instrument's waiting room). On the grid, Delete withdraws a
// record and puts its values back in the entries; V opens its report.
//
// Every change goes into the instrument at once and marks it unsaved; boxes
// commit whenever they lose the focus. The list window's Save writes the
// instrument (Strumento::salva), and leaving it unsaved asks first
// (EditorRegistroGUI.h).

#include "gui/comune/EditorRegistroGUI.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ListaStrumentiGUI;
class Strumento;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
class SchedaTab;
}  // namespace ui

class StrumentoGUI : public EditorRegistroGUI {
public:
    enum Pagina { TARATURE = 0, MANUTENZIONI = 1 };

    // One registration panel's widgets (the maintenance panel has no
    // tolerance: those stay null).
    struct Pannello {
        ui::Finestra* area = nullptr;
        ui::CasellaSpunta* necessaria = nullptr;
        ui::CasellaSpunta* interna = nullptr;
        ui::Etichetta* etichettaFrequenza = nullptr;
        ui::CasellaTesto* casellaFrequenza = nullptr;
        ui::Etichetta* etichettaToleranza = nullptr;
        ui::CasellaTesto* casellaToleranza = nullptr;
        ui::Etichetta* etichettaData = nullptr;
        ui::CasellaTesto* casellaData = nullptr;
        ui::Etichetta* etichettaOperatore = nullptr;
        ui::ElencoDiscesa* elencoOperatore = nullptr;
        ui::Etichetta* etichettaEsito = nullptr;
        ui::ElencoDiscesa* elencoEsito = nullptr;
        ui::Etichetta* etichettaNote = nullptr;
        ui::CasellaTesto* casellaNote = nullptr;
        ui::Etichetta* etichettaVerbale = nullptr;
        ui::Pulsante* pulsanteCarica = nullptr;
        ui::Etichetta* etichettaDocumento = nullptr;
        ui::Pulsante* pulsanteRegistra = nullptr;
        ui::Griglia* griglia = nullptr;
        ui::Etichetta* suggerimento = nullptr;
    };

    // The tab sheet with its two pages; no instrument, no widget until the
    // first mostra().
    explicit StrumentoGUI(ListaStrumentiGUI* finestraLista);
    ~StrumentoGUI() override;

    Strumento* getStrumento() const { return strumento_.get(); }
    // Takes `strumento` (null: none) after leaving the current instrument
    // (lasciaRecord); false when the user kept that one, and `strumento` is
    // left to the caller. The widgets are not rebuilt.
    bool impostaStrumento(std::unique_ptr<Strumento>& strumento);

    // The three areas made anew, their widgets created, laid out and
    // filled; the calibration page selected.
    void mostra() override;
    using EditorRegistroGUI::mostra;
    // The instrument into the widgets; empties every panel's entries.
    void riempi();

    // Hands a report to the desktop; tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

    ui::SchedaTab* schede = nullptr;
    // The data area and its widgets, rebuilt by each mostra().
    ui::Finestra* areaDati = nullptr;
    ui::Etichetta* titolo = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaAcquisto = nullptr;
    ui::CasellaTesto* casellaAcquisto = nullptr;
    ui::Etichetta* etichettaUbicazione = nullptr;
    ui::CasellaTesto* casellaUbicazione = nullptr;
    ui::Etichetta* etichettaEliminazione = nullptr;
    ui::CasellaTesto* casellaEliminazione = nullptr;
    Pannello tarature;
    Pannello manutenzioni;

    // ---- EditorRegistroGUI ----
    bool haRecord() const override { return strumento_ != nullptr; }
    bool nonSalvato() const override;
    std::string nomeRecord() const override;
    std::string idRecord() const override;
    bool salvaRecord() override;

protected:
    void scartaModifiche() override;
    void rilasciaRecord() override;

private:
    void creaWidget();
    void creaPannello(Pannello& p, bool taratura);
    void disponi();
    void disponiPannello(Pannello& p, bool taratura);
    void riempiPannello(Pannello& p, bool taratura);

    bool consentiCambioScheda(int nuova);
    void cambioScheda();

    void onNome();
    void onUbicazione();
    void onData(ui::CasellaTesto* casella, std::time_t& data);
    void onFrequenza(bool taratura);
    void onToleranza();
    void onNecessaria(bool taratura);
    void onInterna(bool taratura);
    void onCarica(bool taratura);
    void onRegistra(bool taratura);
    bool onTastoGriglia(bool taratura, int codice);

    Pannello& pannello(bool taratura) { return taratura ? tarature : manutenzioni; }
    void segnaNonSalvato();

    ListaStrumentiGUI* finestraStrumenti_;
    std::unique_ptr<Strumento> strumento_;
    // Reports copied into the waiting room for the instrument held: the ones
    // no record names when it is left are set aside.
    std::vector<std::string> caricati_;
};
