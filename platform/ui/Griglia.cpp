/*
 * Shows rows of texts in a table view whose model keeps them as plain strings and answers cell by
 * cell. Calls that change rows or cells go to the model under a Silenzio guard, and the model
 * signals the view. User edits and ticks come back through setData, which stores the value and
 * then calls the model's callbacks; these reach the program's handlers through interno::esegui.
 * Each column also carries a header font, fitted again when its width or the header's own font
 * changes. The prova functions send simulated user actions down the same paths.
 */
#include "platform/ui/Griglia.h"

#include "platform/os/Attivita.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QAbstractTableModel>
#include <QTableView>

#include <algorithm>
#include <set>

namespace ui {

namespace {

// The grid's texts as the program gave them. The view asks only for the
// cells it draws, so filling or emptying a grid of tens of thousands of rows
// costs little more than keeping their texts.
struct Riga {
    // May hold fewer texts than there are columns: testo answers an empty string for the missing
    // ones, and impostaTesto lengthens the list when one of them is written.
    std::vector<std::string> celle;
    bool spuntata = false;
};

class ModelloGriglia : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // conFont tells a fitted font from the default-constructed one. Until it is set, headerData
    // gives no font and the header draws the title in its own.
    struct Colonna {
        QString titolo;
        QFont font;
        bool conFont = false;
    };
    std::vector<Colonna> colonne;
    std::vector<Riga> righe;
    bool solaLettura = true;
    bool caselle = false;
    // The user changed a cell's text, or a row's tick box.
    std::function<void(int riga, int colonna)> modificata;
    std::function<void(int riga)> spuntata;

    // Compares with the number of columns, not with the row's own texts: a cell past the end of a
    // short row exists, reads as empty and can be written.
    bool esiste(int riga, int colonna) const {
        return riga >= 0 && riga < static_cast<int>(righe.size()) && colonna >= 0 &&
               colonna < static_cast<int>(colonne.size());
    }
    std::string testo(int riga, int colonna) const {
        if (!esiste(riga, colonna)) return {};
        const std::vector<std::string>& celle = righe[static_cast<std::size_t>(riga)].celle;
        return static_cast<std::size_t>(colonna) < celle.size() ? celle[static_cast<std::size_t>(colonna)]
                                                                 : std::string();
    }
    // From code: no handler runs.
    void impostaTesto(int riga, int colonna, const std::string& t) {
        // Row and column must exist; the callers check with esiste first. setData stores through
        // here too, and calls the handler itself afterwards.
        std::vector<std::string>& celle = righe[static_cast<std::size_t>(riga)].celle;
        // A row of 1 text written at column 3 grows to 4, and the cells between stay empty.
        if (celle.size() <= static_cast<std::size_t>(colonna)) celle.resize(static_cast<std::size_t>(colonna) + 1);
        celle[static_cast<std::size_t>(colonna)] = t;
        const QModelIndex i = index(riga, colonna);
        emit dataChanged(i, i);
    }
    // Stores the tick and has it redrawn without calling spuntata, so it serves both the program's
    // calls and setData. The row must exist.
    void impostaSpunta(int riga, bool s) {
        righe[static_cast<std::size_t>(riga)].spuntata = s;
        const QModelIndex i = index(riga, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }
    void caselleMostrate(bool si) {
        caselle = si;
        // The rows' ticks are not touched, so boxes hidden and shown again come back as they were.
        // With no row or no column there is no valid index to announce.
        if (!righe.empty() && !colonne.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    }
    // A reset is one notification however many rows come in. The view's selection model is reset
    // with it, so the selection and the current cell are lost, without a selectionChanged.
    void sostituisciRighe(std::vector<Riga> nuove) {
        beginResetModel();
        righe = std::move(nuove);
        endResetModel();
    }

    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& p = QModelIndex()) const override {
        return p.isValid() ? 0 : static_cast<int>(righe.size());
    }
    int columnCount(const QModelIndex& p = QModelIndex()) const override {
        return p.isValid() ? 0 : static_cast<int>(colonne.size());
    }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        if (!esiste(i.row(), i.column())) return {};
        switch (ruolo) {
        case Qt::DisplayRole:
        case Qt::EditRole: return interno::qs(testo(i.row(), i.column()));
        case Qt::CheckStateRole:
            // Qt draws a box wherever this role has a valid value, so the other columns, and the
            // first one with the boxes off, answer an empty QVariant rather than Unchecked.
            if (caselle && i.column() == 0)
                return righe[static_cast<std::size_t>(i.row())].spuntata ? Qt::Checked : Qt::Unchecked;
            return {};
        default: return {};
        }
    }
    // What reaches the model here comes from the view: the user's edit or
    // tick.
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override {
        if (!esiste(i.row(), i.column())) return false;
        const int riga = i.row();
        const int colonna = i.column();
        if (ruolo == Qt::CheckStateRole) {
            if (!caselle || colonna != 0) return false;
            const bool ora = valore.toInt() == Qt::Checked;
            // A tick that changes nothing is accepted but runs no handler; the same holds for a
            // text below.
            if (ora == righe[static_cast<std::size_t>(riga)].spuntata) return true;
            impostaSpunta(riga, ora);
            // Called once the tick is stored, so the handler already reads the new state.
            if (spuntata) spuntata(riga);
            return true;
        }
        if (ruolo != Qt::EditRole && ruolo != Qt::DisplayRole) return false;
        // Compared in the form in which the cells are kept, so an edit confirmed without a change
        // is not reported.
        const std::string nuovo = interno::ds(valore.toString());
        if (nuovo == testo(riga, colonna)) return true;
        impostaTesto(riga, colonna, nuovo);
        if (modificata) modificata(riga, colonna);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!solaLettura) f |= Qt::ItemIsEditable;
        if (caselle && i.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || sezione < 0 || sezione >= static_cast<int>(colonne.size())) return {};
        const Colonna& c = colonne[static_cast<std::size_t>(sezione)];
        if (ruolo == Qt::DisplayRole) return c.titolo;
        if (ruolo == Qt::FontRole && c.conFont) return c.font;
        return {};
    }
    void impostaFontColonna(int c, const QFont& f) {
        Colonna& colonna = colonne[static_cast<std::size_t>(c)];
        // A fit that ends in the font the column already has raises no signal, which spares a
        // redraw of the header on many small width changes.
        if (colonna.conFont && colonna.font == f) return;
        colonna.font = f;
        colonna.conFont = true;
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
    // The list must change between the begin and end calls, which keep the view's sections and
    // indexes in step. Rows already present are not lengthened: their new cell reads as empty.
    void aggiungiColonna(const QString& titolo) {
        const int c = static_cast<int>(colonne.size());
        beginInsertColumns(QModelIndex(), c, c);
        colonne.push_back({titolo, QFont(), false});
        endInsertColumns();
    }
    void aggiungiRiga(Riga riga) {
        const int r = static_cast<int>(righe.size());
        beginInsertRows(QModelIndex(), r, r);
        righe.push_back(std::move(riga));
        endInsertRows();
    }
    // The row must exist, as erase does not check. The begin and end calls let the view shift what
    // follows: with row 2 removed, a selected row 5 stays selected as row 4.
    void rimuoviRiga(int r) {
        beginRemoveRows(QModelIndex(), r, r);
        righe.erase(righe.begin() + r);
        endRemoveRows();
    }
};

class NativoGriglia : public QTableView {
public:
    // The model is a child of the view and is deleted with it.
    explicit NativoGriglia(QWidget* genitore) : QTableView(genitore), modello(new ModelloGriglia(this)) {
        setModel(modello);
    }
    ModelloGriglia* modello;
};

// The cast holds because the Griglia constructor attaches a NativoGriglia. Use it only on a grid
// whose native is still there.
NativoGriglia* nat(const Widget* w) { return static_cast<NativoGriglia*>(interno::nativo(w)); }
ModelloGriglia& modello(const Widget* w) { return *nat(w)->modello; }

// A column's header in the header's font, narrowed as far as its title
// needs to show whole in the column's width. Each column is fitted when it
// is added or resized, alone: adding columns costs no fit of the others.
void adattaIntestazione(NativoGriglia* t, int c) {
    if (c < 0 || c >= t->modello->columnCount())
        return;
    // Starts from the header's own font, not from the column's last fitted one, so a column made
    // wider is not held to an earlier narrowing.
    const QFont f = interno::fontCheEntra(t->horizontalHeader()->font(),
                                          [t, c](const QFont& f) { return interno::intestazioneEntra(t, c, f); });
    t->modello->impostaFontColonna(c, f);
}

void adattaIntestazioni(NativoGriglia* t) {
    for (int c = 0; c < t->modello->columnCount(); ++c)
        adattaIntestazione(t, c);
}

// The header's font as the program sets it (through the grid's): the
// titles are fitted to it again.
class OsservatoreIntestazione : public QObject {
public:
    explicit OsservatoreIntestazione(NativoGriglia* t) : QObject(t), t_(t) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The fitted fonts go to the model and not to the header, so fitting does not raise
        // another FontChange. Answering false lets the header handle the event as well.
        if (e->type() == QEvent::FontChange)
            adattaIntestazioni(t_);
        return false;
    }

private:
    NativoGriglia* t_;
};

}  // namespace

bool interno::intestazioneEntra(const QWidget* w, int colonna, const QFont& font) {
    auto* t = static_cast<const QTableView*>(w);
    const QHeaderView* h = t->horizontalHeader();
    // A column that is missing, hidden or of zero width counts as fitting: no font would make its
    // title visible, so none is narrowed for it.
    if (colonna < 0 || colonna >= t->model()->columnCount() || h->isSectionHidden(colonna) ||
        h->sectionSize(colonna) == 0)
        return true;
    // The margin is counted on both sides: with a margin of 4, a title 52 wide needs a section of
    // at least 60.
    const int margine = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QString titolo = t->model()->headerData(colonna, Qt::Horizontal).toString();
    return QFontMetrics(font).horizontalAdvance(titolo) + margine <= h->sectionSize(colonna);
}

// Gives the font the title is drawn in, with the same fallback as the view: the column's fitted
// font, or the header's when it has none.
QFont interno::fontIntestazione(const QWidget* w, int colonna) {
    auto* t = static_cast<const QTableView*>(w);
    const QVariant f = t->model()->headerData(colonna, Qt::Horizontal, Qt::FontRole);
    return f.isValid() ? f.value<QFont>() : t->horizontalHeader()->font();
}

Griglia::Griglia(Finestra* genitore) : Widget(genitore) {
    auto* t = new NativoGriglia(interno::area(genitore));
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionsClickable(false);
    // The row height comes from the font the view has at this moment: a font 15 high gives rows of
    // 19.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the grid for the next control instead of moving from cell to cell.
    t->setTabKeyNavigation(false);
    interno::aggancia(this, t);
    t->horizontalHeader()->installEventFilter(new OsservatoreIntestazione(t));
    // The header sends this for widths set from code as well as for dragged ones, so
    // impostaLarghezzaColonna needs no fit of its own.
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, t,
                     [t](int colonna) { adattaIntestazione(t, colonna); });
    // Takes the address of the member, not its value, so a handler given later to onTasto needs no
    // new registration.
    interno::osservaInput(this, t, {&tasto_, nullptr, nullptr});

    QObject* ctx = interno::contesto(this);
    // The selection model was made by setModel in the view's constructor. Giving the view another
    // model would replace it and leave this connection on the old one.
    QObject::connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, ctx,
                     [this] { interno::esegui(this, selezione_); });
    QObject::connect(t, &QAbstractItemView::clicked, ctx, [this] { interno::esegui(this, clic_); });
    QObject::connect(t, &QAbstractItemView::doubleClicked, ctx, [this] { interno::esegui(this, doppioClic_); });
    // The model outlives the wrapper while the toolkit deletes the native
    // later: it asks for the wrapper each time.
    const Widget* self = this;
    t->modello->spuntata = [self, t](int riga) {
        auto* g = static_cast<Griglia*>(interno::wrapperDi(t));
        // The comparison also stops a null wrapper, before nativo is asked about it.
        if (g != self || interno::nativo(g) == nullptr) return;
        // Works on a copy, so a handler that replaces itself or destroys the grid does not destroy
        // the function while it runs.
        auto gestore = g->spunta_;
        if (gestore) interno::esegui(g, [gestore, riga] { gestore(riga); });
    };
    t->modello->modificata = [self, t](int riga, int colonna) {
        auto* g = static_cast<Griglia*>(interno::wrapperDi(t));
        if (g != self || interno::nativo(g) == nullptr) return;
        auto gestore = g->modifica_;
        if (gestore) interno::esegui(g, [gestore, riga, colonna] { gestore(riga, colonna); });
    };
    t->show();
}

void Griglia::impostaSelezioneMultipla(bool multipla) {
    nat(this)->setSelectionMode(multipla ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

void Griglia::impostaRigaIntera(bool rigaIntera) {
    nat(this)->setSelectionBehavior(rigaIntera ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Griglia::impostaLineeGriglia(bool linee) { nat(this)->setShowGrid(linee); }

void Griglia::impostaSolaLettura(bool solaLettura) {
    interno::Silenzio s(this);
    solaLettura_ = solaLettura;
    NativoGriglia* t = nat(this);
    // Two settings have to agree: the model's flag decides whether a cell may be edited, the
    // view's triggers decide which user action starts the edit.
    t->modello->solaLettura = solaLettura;
    t->setEditTriggers(solaLettura ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::SelectedClicked);
}

void Griglia::impostaCaselleSpunta(bool caselle) {
    interno::Silenzio s(this);
    // The wrapper's copy is read by spuntata and spunta, the model's by the view and setData; both
    // change here together.
    caselle_ = caselle;
    modello(this).caselleMostrate(caselle);
}

int Griglia::aggiungiColonna(const std::string& titolo, int larghezza) {
    interno::Silenzio s(this);
    NativoGriglia* t = nat(this);
    const int c = t->modello->columnCount();
    t->modello->aggiungiColonna(interno::qs(titolo));
    // A new width fits the title through sectionResized; the same width
    // raises no signal.
    const bool stessa = t->columnWidth(c) == larghezza;
    t->setColumnWidth(c, larghezza);
    if (stessa)
        adattaIntestazione(t, c);
    return c;
}

void Griglia::impostaLarghezzaColonna(int colonna, int larghezza) { nat(this)->setColumnWidth(colonna, larghezza); }
int Griglia::larghezzaColonna(int colonna) const { return nat(this)->columnWidth(colonna); }
int Griglia::numeroColonne() const { return modello(this).columnCount(); }

std::string Griglia::titoloColonna(int colonna) const {
    const ModelloGriglia& m = modello(this);
    if (colonna < 0 || colonna >= m.columnCount())
        return {};
    return interno::ds(m.colonne[static_cast<std::size_t>(colonna)].titolo);
}

int Griglia::aggiungiRiga(const std::vector<std::string>& testi) {
    os::lavoroInCorso();
    interno::Silenzio s(this);
    ModelloGriglia& m = modello(this);
    Riga riga;
    // Stops at the shorter of the two: with 3 columns, 5 texts give the first 3, and 2 texts give
    // a row of 2. Columns therefore come first, as with none the row is empty.
    riga.celle.assign(testi.begin(), testi.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(testi.size(), m.colonne.size())));
    m.aggiungiRiga(std::move(riga));
    return m.rowCount() - 1;
}

void Griglia::impostaRighe(const std::vector<std::vector<std::string>>& righe) {
    // The temporary copy selects the overload that moves, so the caller's texts stay intact and
    // this does not call itself.
    impostaRighe(std::vector<std::vector<std::string>>(righe));
}

void Griglia::impostaRighe(std::vector<std::vector<std::string>>&& righe) {
    interno::Silenzio s(this);
    ModelloGriglia& m = modello(this);
    std::vector<Riga> nuove(righe.size());
    for (std::size_t r = 0; r < righe.size(); ++r) {
        // Called at rows 0, 1024, 2048 and so on: 3000 rows make 3 calls.
        if (r % 1024 == 0) os::lavoroInCorso();
        std::vector<std::string>& testi = nuove[r].celle;
        testi = std::move(righe[r]);
        if (testi.size() > m.colonne.size()) testi.resize(m.colonne.size());
    }
    // Moving the texts out leaves the caller's list with its old number of rows; clearing it
    // leaves a definite empty state.
    righe.clear();
    // The new rows are all unticked, whatever the old ones were.
    m.sostituisciRighe(std::move(nuove));
}

void Griglia::impostaCella(int riga, int colonna, const std::string& testo) {
    interno::Silenzio s(this);
    ModelloGriglia& m = modello(this);
    if (m.esiste(riga, colonna))
        m.impostaTesto(riga, colonna, testo);
}

std::string Griglia::cella(int riga, int colonna) const { return modello(this).testo(riga, colonna); }

int Griglia::numeroRighe() const { return modello(this).rowCount(); }

void Griglia::rimuoviRiga(int riga) {
    interno::Silenzio s(this);
    if (riga >= 0 && riga < numeroRighe())
        modello(this).rimuoviRiga(riga);
}

void Griglia::svuota() {
    interno::Silenzio s(this);
    modello(this).sostituisciRighe({});
}

int Griglia::rigaSelezionata() const {
    auto righe = righeSelezionate();
    // The rows come in ascending order, so this is the topmost selected row, not the one selected
    // first.
    return righe.empty() ? -1 : righe.front();
}

std::vector<int> Griglia::righeSelezionate() const {
    std::set<int> righe;
    // The view lists cells: a whole row across 4 columns comes up 4 times. The set keeps each row
    // once and sorts them.
    for (const QModelIndex& i : nat(this)->selectionModel()->selectedIndexes())
        righe.insert(i.row());
    return {righe.begin(), righe.end()};
}

void Griglia::selezionaRiga(int riga) {
    interno::Silenzio s(this);
    NativoGriglia* t = nat(this);
    // Cleared before the range check, so -1 or a row past the end leaves nothing selected.
    t->clearSelection();
    if (riga < 0 || riga >= t->modello->rowCount())
        return;
    const QModelIndex i = t->modello->index(riga, 0);
    // Makes the row current as well as selected, so the arrow keys go on from it. The Rows flag
    // widens the selection from the first cell to the whole row.
    t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    t->scrollTo(i);
}

bool Griglia::spuntata(int riga) const {
    const ModelloGriglia& m = modello(this);
    // Answers false while the boxes are off, even for a row that keeps its tick, and false for a
    // row that does not exist.
    return caselle_ && m.esiste(riga, 0) && m.righe[static_cast<std::size_t>(riga)].spuntata;
}

void Griglia::spunta(int riga, bool spuntata) {
    interno::Silenzio s(this);
    ModelloGriglia& m = modello(this);
    if (!caselle_ || !m.esiste(riga, 0))
        return;
    m.impostaSpunta(riga, spuntata);
}

// The connections made in the constructor read these members when a signal comes, so a handler can
// be set or replaced at any time.
void Griglia::onSelezione(std::function<void()> g) { selezione_ = std::move(g); }
void Griglia::onClic(std::function<void()> g) { clic_ = std::move(g); }
void Griglia::onDoppioClic(std::function<void()> g) { doppioClic_ = std::move(g); }
void Griglia::onSpunta(std::function<void(int)> g) { spunta_ = std::move(g); }
void Griglia::onModificaCella(std::function<void(int, int)> g) { modifica_ = std::move(g); }
void Griglia::onTasto(std::function<bool(int)> g) { tasto_ = std::move(g); }

void prova::simulaSelezione(Griglia* g, int riga) {
    NativoGriglia* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->modello->rowCount())
        return;
    simulaFuoco(g);
    const QModelIndex i = t->modello->index(riga, 0);
    // A row that is already the whole selection raises no selectionChanged, but the click below
    // still follows.
    t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Asked again here because the focus and selection steps may have run handlers that changed
    // the grid.
    if (interno::attivo(g))
        emit t->clicked(i);
}

void prova::simulaSelezioneAggiunta(Griglia* g, int riga) {
    NativoGriglia* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->modello->rowCount())
        return;
    simulaFuoco(g);
    const bool selezionata = t->selectionModel()->isRowSelected(riga, QModelIndex());
    // Toggle adds an unselected row and takes off a selected one: with 1 and 3 selected, 5 gives
    // 1, 3 and 5, while 3 leaves 1. Without multiple selection a new row replaces the old one, but
    // the selected row can still be taken off.
    QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
    if (t->selectionMode() != QAbstractItemView::ExtendedSelection && !selezionata)
        modo = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    const QModelIndex i = t->modello->index(riga, 0);
    t->selectionModel()->setCurrentIndex(i, modo);
    if (interno::attivo(g))
        emit t->clicked(i);
}

void prova::simulaSpunta(Griglia* g, int riga) {
    NativoGriglia* t = nat(g);
    const QModelIndex i = t->modello->index(riga, 0);
    // An index out of range comes back invalid, which stands in for a range check. The flag is
    // missing while the boxes are off.
    if (!t->isEnabled() || !i.isValid() || !(t->modello->flags(i) & Qt::ItemIsUserCheckable))
        return;
    // Goes through setData rather than spunta, so the tick handler runs as it does for the user.
    t->modello->setData(i, g->spuntata(riga) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void prova::simulaDoppioClic(Griglia* g, int riga) {
    NativoGriglia* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->modello->rowCount())
        return;
    // The first click of the two selects the row, as any click does.
    simulaSelezione(g, riga);
    // By now the selection and click handlers have run, so the state is asked again before the
    // double click is raised.
    if (interno::attivo(g))
        emit nat(g)->doubleClicked(t->modello->index(riga, 0));
}

void prova::simulaModificaCella(Griglia* g, int riga, int colonna, const std::string& testo) {
    NativoGriglia* t = nat(g);
    const QModelIndex i = t->modello->index(riga, colonna);
    if (!t->isEnabled() || !i.isValid() || !(t->modello->flags(i) & Qt::ItemIsEditable))
        return;
    simulaFuoco(g);
    // A text equal to the cell's present one runs no edit handler, as setData returns before the
    // call.
    t->modello->setData(i, interno::qs(testo), Qt::EditRole);
}

}  // namespace ui
