#pragma once
// Report grid: columns with a header and a width, rows of texts.
//
// As created: single selection of whole rows, no grid lines, read-only,
// no tick boxes; the selection stays shown when the grid loses the focus.
// Rows and columns count from 0; -1 is "no row".
//
// Handlers run on user action only: selection (any change of the selected
// rows), click and double click on a row, a tick box toggled, a cell edited
// (when not read-only), and keys (Windows key codes: Delete 46, 'V' 86...;
// answer true when handled, and the grid does nothing more with the key).
//
// The grid keeps its texts as plain data and the view asks only for the
// cells it draws: a grid of tens of thousands of rows is filled, and
// emptied, at about the cost of its texts.

#include "platform/ui/Widget.h"

#include <vector>

namespace ui {

class Finestra;

class Griglia : public Widget {
public:
    explicit Griglia(Finestra* genitore);

    void impostaSelezioneMultipla(bool multipla);
    void impostaRigaIntera(bool rigaIntera);
    void impostaLineeGriglia(bool linee);
    void impostaSolaLettura(bool solaLettura);
    void impostaCaselleSpunta(bool caselle);  // in the first column of each row

    int aggiungiColonna(const std::string& titolo, int larghezza);
    void impostaLarghezzaColonna(int colonna, int larghezza);
    int larghezzaColonna(int colonna) const;
    int numeroColonne() const;
    std::string titoloColonna(int colonna) const;

    // A row of texts; missing cells stay empty, extra ones are dropped.
    int aggiungiRiga(const std::vector<std::string>& testi);
    // Every row anew, as svuota and aggiungiRiga for each row, in one step.
    void impostaRighe(const std::vector<std::vector<std::string>>& righe);
    // The same, the texts moved in.
    void impostaRighe(std::vector<std::vector<std::string>>&& righe);
    void impostaCella(int riga, int colonna, const std::string& testo);
    std::string cella(int riga, int colonna) const;
    int numeroRighe() const;
    void rimuoviRiga(int riga);
    void svuota();  // every row; the columns stay

    int rigaSelezionata() const;  // the first selected, -1 when none
    std::vector<int> righeSelezionate() const;
    // Selects only this row (-1 clears) and scrolls it into view; fires
    // nothing.
    void selezionaRiga(int riga);

    bool spuntata(int riga) const;
    void spunta(int riga, bool spuntata);

    void onSelezione(std::function<void()> gestore);
    void onClic(std::function<void()> gestore);
    void onDoppioClic(std::function<void()> gestore);
    void onSpunta(std::function<void(int riga)> gestore);
    void onModificaCella(std::function<void(int riga, int colonna)> gestore);
    void onTasto(std::function<bool(int codice)> gestore);

private:
    std::function<void()> selezione_;
    std::function<void()> clic_;
    std::function<void()> doppioClic_;
    std::function<void(int)> spunta_;
    std::function<void(int, int)> modifica_;
    std::function<bool(int)> tasto_;
    bool caselle_ = false;
    bool solaLettura_ = true;
};

}  // namespace ui
