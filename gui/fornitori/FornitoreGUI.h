#pragma once
// The card of one supplier, the editor of the supplier register window: the
// supplier's name, the dates of the business relationship and a
// description; the specifications agreed (short texts added with "+",
// withdrawn with Delete, which puts the text back in the entry box to be
// corrected); the documents of the relationship (a file chosen with
// "CARICA", copied with "+" into the waiting room, opened with V, withdrawn
// with Delete); whether the supplier is active, the non-conformities raised
// against it and a delivery-note grid that stays empty.
//
// Every change goes into the supplier at once and marks it unsaved; boxes
// commit whenever they lose the focus, changed or not. The list window's
// Save writes the supplier (Fornitore::salva), and leaving it unsaved asks
// first (EditorRegistroGUI.h).

#include "core/AvvisiRegistri.h"
#include "gui/comune/EditorRegistroGUI.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>

class Fornitore;
class ListaFornitoriGUI;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class CasellaTestoMultiriga;
class Etichetta;
class Griglia;
class Pulsante;
class Riquadro;
}  // namespace ui

class FornitoreGUI : public EditorRegistroGUI {
public:
    // An empty pane: no supplier, no widget until the first mostra().
    explicit FornitoreGUI(ListaFornitoriGUI* finestraLista);
    ~FornitoreGUI() override;

    Fornitore* getFornitore() const { return fornitore_.get(); }
    // Takes `fornitore` (null: none) after leaving the current supplier
    // (lasciaRecord); false when the user kept that one, and `fornitore` is
    // left to the caller. The widgets are not rebuilt.
    bool impostaFornitore(std::unique_ptr<Fornitore>& fornitore);

    // A new panel over the whole pane, its widgets created, laid out and
    // filled; the chosen file is forgotten.
    void mostra() override;
    using EditorRegistroGUI::mostra;

    // The supplier's fields, lists and flag into the widgets (not the
    // supply requirements entry, not the chosen file's path).
    void riempi();
    // The non-conformities raised against the supplier: number and type of
    // each, in the order they were raised.
    void riempiNC();
    // The delivery notes: none are kept, the grid stays empty.
    void riempiDDT();

    // Hands a document to the desktop, answering whether the desktop's
    // program started; tests put a recorder here.
    std::function<bool(const std::string&)> apriFile;
    // Opens a non-conformity, by its Id, in the NC register; the quality
    // registers set it (the NC windows lie outside this area). Unset, a
    // click in the NC grid opens nothing.
    std::function<void(const std::string& idNC)> apriNC;

    // The widgets, rebuilt by each mostra() (null before the first).
    ui::Finestra* pannello = nullptr;
    ui::Etichetta* titolo = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaDataInizio = nullptr;
    ui::CasellaTesto* casellaDataInizio = nullptr;
    ui::Etichetta* etichettaDataFine = nullptr;
    ui::CasellaTesto* casellaDataFine = nullptr;
    ui::Etichetta* etichettaDescrizione = nullptr;
    ui::CasellaTestoMultiriga* casellaDescrizione = nullptr;
    ui::Etichetta* etichettaSpecifiche = nullptr;
    ui::Etichetta* etichettaDocumenti = nullptr;
    ui::CasellaTesto* casellaSpecifica = nullptr;
    ui::Pulsante* pulsanteAggiungiSpecifica = nullptr;
    ui::Griglia* grigliaSpecifiche = nullptr;
    ui::Pulsante* pulsanteCarica = nullptr;
    ui::Etichetta* etichettaFile = nullptr;
    ui::Pulsante* pulsanteAggiungiDocumento = nullptr;
    ui::Griglia* grigliaDocumenti = nullptr;
    ui::Etichetta* suggerimento = nullptr;
    ui::Riquadro* riquadroQualifica = nullptr;
    ui::CasellaSpunta* casellaAttivo = nullptr;
    ui::Griglia* grigliaNC = nullptr;
    ui::Griglia* grigliaDdt = nullptr;

    // The full path of the file chosen with "CARICA"; "" when none.
    const std::string& percorsoScelto() const { return percorsoScelto_; }

    // ---- EditorRegistroGUI ----
    bool haRecord() const override { return fornitore_ != nullptr; }
    bool nonSalvato() const override;
    std::string nomeRecord() const override;
    std::string idRecord() const override;
    bool salvaRecord() override;

protected:
    void scartaModifiche() override;
    void rilasciaRecord() override;

private:
    void creaWidget();
    void disponi();

    void onNome();
    void onDataInizio();
    void onDataFine();
    void onDescrizione();
    bool onTastoDescrizione(int codice);
    void onAggiungiSpecifica();
    void onCarica();
    void onAggiungiDocumento();
    void onAttivo();
    bool onTastoSpecifiche(int codice);
    bool onTastoDocumenti(int codice);
    void onClicNC();
    // V on a listed document: opened from where it is, or the user told
    // what is missing (the document, or the documents folder itself) and
    // where, or that the desktop could not open it.
    void apriDocumento(const std::string& nome);
    // Why the chosen file could not be copied to `cartella` (the staging
    // folder): the file gone, or the folder that cannot be written, each
    // named; else both, with the file manager's `dettaglio`.
    std::string motivoCopiaNonRiuscita(const std::string& cartella, const std::string& dettaglio) const;
    // The documents folder where its manager has it now.
    std::string cartellaDocumenti() const;

    // A date box left: an empty text or a date is taken (the box keeps the
    // text as typed), anything else is refused with its error.
    void dataLasciata(ui::CasellaTesto* casella, std::time_t& data);
    // The delete question of a grid row; true for Yes.
    bool confermaEliminazione(const std::string& chiave);
    void segnaNonSalvato();

    ListaFornitoriGUI* finestraFornitori_;
    std::unique_ptr<Fornitore> fornitore_;
    std::string percorsoScelto_;
    // The Id of the NC each row of the NC grid shows.
    std::vector<std::string> idNCRighe_;
    // The NC grid follows the NC register's saves and deletes.
    AvvisiRegistri::Ascolto ascoltoNC_;
};
