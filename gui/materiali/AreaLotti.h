#pragma once
// The batch area the filler and the base-material editors share: the batch
// row (DDT, code, used-up box, "CERT_COL", "+"), the batch grid with its
// legend, and the certificate window of one batch. The rules are
// ModificaLotti's; this class only builds, fills and wires the widgets.
//
// The editor owns one, builds its widgets into every new form panel
// (creaWidget, then disponi in its own row placement), and tells it which
// record it shows (mostra) at every rebuild. The certificate window is one
// per editor: opened by "CERT_COL", reused by the next press, forgotten when
// the user closes it, and closed when the editor shows another record.
// Certificates open through `apriFile` (the desktop's program, xdg-open).

#include "gui/materiali/ModificaLotti.h"

#include <functional>
#include <string>

class classTotale;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class Etichetta;
class Finestra;
class Griglia;
class PosizionatoreRighe;
class Pulsante;
}  // namespace ui

// The heat-certificate window of one batch: a pop-up tool window of the
// editor at screen (400, 300), 550 x 200.
struct FinestraCertificati {
    ui::Finestra* finestra = nullptr;
    ui::Etichetta* intestazione = nullptr;
    ui::Pulsante* pulsanteCarica = nullptr;
    ui::Etichetta* etichettaFile = nullptr;
    ui::Pulsante* pulsanteAggiungi = nullptr;
    ui::Griglia* griglia = nullptr;
    ui::Etichetta* legenda = nullptr;
};

class AreaLotti {
public:
    // `editor` owns the certificate window; `modificato` marks the list
    // unsaved; `riempiEditor` refills the whole form (after a batch is
    // added or changed).
    AreaLotti(classTotale* totale, ui::Finestra* editor, std::function<void()> modificato,
              std::function<void()> riempiEditor);
    ~AreaLotti();
    AreaLotti(const AreaLotti&) = delete;
    AreaLotti& operator=(const AreaLotti&) = delete;

    // The record the editor shows now; another one (none included) drops the
    // batches begun and closes the certificate window.
    void mostra(const MaterialeConLotti& materiale);

    // Widgets of the batch row, the grid and its legend, in the form's tab
    // order, inside the editor's new panel.
    void creaWidget(ui::Finestra* pannello);
    // The batch row, the grid (550 x 280) and the legend (500), each a row
    // that begins with a 5-pixel cell.
    void disponi(ui::PosizionatoreRighe& righe);
    // The grid from the record's batches; the batch row emptied.
    void riempi();

    bool onTastoLotti(int codice);
    void onAggiungiLotto();
    void onCertificati();
    void creaFinestraCertificati();
    void disponiCertificati();
    void riempiCertificati();
    void onCaricaCertificato();
    void onAggiungiCertificato();
    bool onTastoCertificati(int codice);

    ModificaLotti modifica;
    // Hands a certificate to the desktop; tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

    ui::CasellaTesto* casellaDDT = nullptr;
    ui::CasellaTesto* casellaCodice = nullptr;
    ui::CasellaSpunta* casellaEsaurito = nullptr;
    ui::Pulsante* pulsanteCertificati = nullptr;
    ui::Pulsante* pulsanteLotto = nullptr;
    ui::Griglia* grigliaLotti = nullptr;
    ui::Etichetta* legendaLotti = nullptr;
    // Null while no certificate window is open.
    FinestraCertificati* certificati() { return certificati_.finestra != nullptr ? &certificati_ : nullptr; }

private:
    void chiudiCertificati();
    std::string traduci(const std::string& chiave) const;
    static void mostraMessaggi();

    classTotale* totale_;
    ui::Finestra* editor_;
    std::function<void()> modificato_;
    std::function<void()> riempiEditor_;
    FinestraCertificati certificati_;
};
