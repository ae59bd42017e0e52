#include "platform/ui/Griglia.h"

#include "platform/os/Attivita.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <set>

namespace ui {

namespace {

// Remembers the tick of each row's first cell, to tell a toggled tick box
// from an edited text in itemChanged.
constexpr int kRuoloSpunta = Qt::UserRole + 7;

QTableWidget* nat(const Widget* w) { return static_cast<QTableWidget*>(interno::nativo(w)); }

Qt::ItemFlags flagsCella(bool solaLettura, bool spuntabile) {
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!solaLettura)
        f |= Qt::ItemIsEditable;
    if (spuntabile)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QTableWidgetItem* cellaOCrea(QTableWidget* t, int riga, int colonna) {
    QTableWidgetItem* i = t->item(riga, colonna);
    if (!i) {
        i = new QTableWidgetItem;
        t->setItem(riga, colonna, i);
    }
    return i;
}

// A column's header in the header's font, narrowed as far as its title
// needs to show whole in the column's width. Each column is fitted when it
// is added or resized, alone: adding columns costs no fit of the others.
void adattaIntestazione(QTableWidget* t, int c) {
    QTableWidgetItem* h = t->horizontalHeaderItem(c);
    if (!h)
        return;
    const QFont f = interno::fontCheEntra(t->horizontalHeader()->font(),
                                          [t, c](const QFont& f) { return interno::intestazioneEntra(t, c, f); });
    if (!(f == h->font()))
        h->setFont(f);
}

void adattaIntestazioni(QTableWidget* t) {
    for (int c = 0; c < t->columnCount(); ++c)
        adattaIntestazione(t, c);
}

// The header's font as the program sets it (through the grid's): the
// titles are fitted to it again.
class OsservatoreIntestazione : public QObject {
public:
    explicit OsservatoreIntestazione(QTableWidget* t) : QObject(t), t_(t) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FontChange)
            adattaIntestazioni(t_);
        return false;
    }

private:
    QTableWidget* t_;
};

}  // namespace

bool interno::intestazioneEntra(const QWidget* w, int colonna, const QFont& font) {
    auto* t = static_cast<const QTableWidget*>(w);
    const QHeaderView* h = t->horizontalHeader();
    const QTableWidgetItem* item = t->horizontalHeaderItem(colonna);
    if (!item || h->isSectionHidden(colonna) || h->sectionSize(colonna) == 0)
        return true;
    const int margine = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    return QFontMetrics(font).horizontalAdvance(item->text()) + margine <= h->sectionSize(colonna);
}

QFont interno::fontIntestazione(const QWidget* w, int colonna) {
    auto* t = static_cast<const QTableWidget*>(w);
    const QTableWidgetItem* item = t->horizontalHeaderItem(colonna);
    const QVariant f = item ? item->data(Qt::FontRole) : QVariant();
    return f.isValid() ? f.value<QFont>() : t->horizontalHeader()->font();
}

Griglia::Griglia(Finestra* genitore) : Widget(genitore) {
    auto* t = new QTableWidget(interno::area(genitore));
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionsClickable(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    interno::aggancia(this, t);
    t->horizontalHeader()->installEventFilter(new OsservatoreIntestazione(t));
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, t,
                     [t](int colonna) { adattaIntestazione(t, colonna); });
    interno::osservaInput(this, t, {&tasto_, nullptr, nullptr});

    QObject* ctx = interno::contesto(this);
    QObject::connect(t, &QTableWidget::itemSelectionChanged, ctx, [this] { interno::esegui(this, selezione_); });
    QObject::connect(t, &QTableWidget::cellClicked, ctx, [this] { interno::esegui(this, clic_); });
    QObject::connect(t, &QTableWidget::cellDoubleClicked, ctx, [this] { interno::esegui(this, doppioClic_); });
    QObject::connect(t, &QTableWidget::itemChanged, ctx, [this](QTableWidgetItem* i) {
        if (interno::nativo(this) == nullptr)
            return;
        int riga = i->row();
        int colonna = i->column();
        if (caselle_ && colonna == 0) {
            bool ora = i->checkState() == Qt::Checked;
            bool prima = i->data(kRuoloSpunta).toBool();
            if (ora != prima) {
                {
                    interno::Silenzio s(this);
                    i->setData(kRuoloSpunta, ora);
                }
                auto g = spunta_;
                if (g)
                    interno::esegui(this, [g, riga] { g(riga); });
                return;
            }
        }
        auto g = modifica_;
        if (g)
            interno::esegui(this, [g, riga, colonna] { g(riga, colonna); });
    });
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
    QTableWidget* t = nat(this);
    t->setEditTriggers(solaLettura ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::SelectedClicked);
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            cellaOCrea(t, r, c)->setFlags(flagsCella(solaLettura_, caselle_ && c == 0));
}

void Griglia::impostaCaselleSpunta(bool caselle) {
    interno::Silenzio s(this);
    caselle_ = caselle;
    QTableWidget* t = nat(this);
    if (t->columnCount() == 0)
        return;
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* i = cellaOCrea(t, r, 0);
        i->setFlags(flagsCella(solaLettura_, caselle_));
        if (caselle_) {
            i->setCheckState(i->data(kRuoloSpunta).toBool() ? Qt::Checked : Qt::Unchecked);
        } else {
            i->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

int Griglia::aggiungiColonna(const std::string& titolo, int larghezza) {
    interno::Silenzio s(this);
    QTableWidget* t = nat(this);
    int c = t->columnCount();
    t->insertColumn(c);
    t->setHorizontalHeaderItem(c, new QTableWidgetItem(interno::qs(titolo)));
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
int Griglia::numeroColonne() const { return nat(this)->columnCount(); }

std::string Griglia::titoloColonna(int colonna) const {
    QTableWidgetItem* h = nat(this)->horizontalHeaderItem(colonna);
    return h ? interno::ds(h->text()) : std::string();
}

int Griglia::aggiungiRiga(const std::vector<std::string>& testi) {
    os::lavoroInCorso();
    interno::Silenzio s(this);
    QTableWidget* t = nat(this);
    int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < t->columnCount(); ++c) {
        auto* i = new QTableWidgetItem(c < static_cast<int>(testi.size()) ? interno::qs(testi[c]) : QString());
        i->setFlags(flagsCella(solaLettura_, caselle_ && c == 0));
        if (caselle_ && c == 0) {
            i->setCheckState(Qt::Unchecked);
            i->setData(kRuoloSpunta, false);
        }
        t->setItem(r, c, i);
    }
    return r;
}

void Griglia::impostaCella(int riga, int colonna, const std::string& testo) {
    interno::Silenzio s(this);
    QTableWidget* t = nat(this);
    if (riga < 0 || riga >= t->rowCount() || colonna < 0 || colonna >= t->columnCount())
        return;
    cellaOCrea(t, riga, colonna)->setText(interno::qs(testo));
}

std::string Griglia::cella(int riga, int colonna) const {
    QTableWidgetItem* i = nat(this)->item(riga, colonna);
    return i ? interno::ds(i->text()) : std::string();
}

int Griglia::numeroRighe() const { return nat(this)->rowCount(); }

void Griglia::rimuoviRiga(int riga) {
    interno::Silenzio s(this);
    if (riga >= 0 && riga < numeroRighe())
        nat(this)->removeRow(riga);
}

void Griglia::svuota() {
    interno::Silenzio s(this);
    nat(this)->setRowCount(0);
}

int Griglia::rigaSelezionata() const {
    auto righe = righeSelezionate();
    return righe.empty() ? -1 : righe.front();
}

std::vector<int> Griglia::righeSelezionate() const {
    std::set<int> righe;
    for (const QModelIndex& i : nat(this)->selectionModel()->selectedIndexes())
        righe.insert(i.row());
    return {righe.begin(), righe.end()};
}

void Griglia::selezionaRiga(int riga) {
    interno::Silenzio s(this);
    QTableWidget* t = nat(this);
    t->clearSelection();
    if (riga < 0 || riga >= t->rowCount())
        return;
    t->setCurrentCell(riga, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    t->scrollToItem(t->item(riga, 0));
}

bool Griglia::spuntata(int riga) const {
    QTableWidgetItem* i = nat(this)->item(riga, 0);
    return caselle_ && i && i->checkState() == Qt::Checked;
}

void Griglia::spunta(int riga, bool spuntata) {
    interno::Silenzio s(this);
    QTableWidget* t = nat(this);
    if (!caselle_ || riga < 0 || riga >= t->rowCount() || t->columnCount() == 0)
        return;
    QTableWidgetItem* i = cellaOCrea(t, riga, 0);
    i->setData(kRuoloSpunta, spuntata);
    i->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
}

void Griglia::onSelezione(std::function<void()> g) { selezione_ = std::move(g); }
void Griglia::onClic(std::function<void()> g) { clic_ = std::move(g); }
void Griglia::onDoppioClic(std::function<void()> g) { doppioClic_ = std::move(g); }
void Griglia::onSpunta(std::function<void(int)> g) { spunta_ = std::move(g); }
void Griglia::onModificaCella(std::function<void(int, int)> g) { modifica_ = std::move(g); }
void Griglia::onTasto(std::function<bool(int)> g) { tasto_ = std::move(g); }

void prova::simulaSelezione(Griglia* g, int riga) {
    QTableWidget* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->rowCount())
        return;
    simulaFuoco(g);
    t->setCurrentCell(riga, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (interno::attivo(g))
        emit t->cellClicked(riga, 0);
}

void prova::simulaSelezioneAggiunta(Griglia* g, int riga) {
    QTableWidget* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->rowCount())
        return;
    simulaFuoco(g);
    const bool selezionata = t->selectionModel()->isRowSelected(riga, QModelIndex());
    QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
    if (t->selectionMode() != QAbstractItemView::ExtendedSelection && !selezionata)
        modo = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    t->selectionModel()->setCurrentIndex(t->model()->index(riga, 0), modo);
    if (interno::attivo(g))
        emit t->cellClicked(riga, 0);
}

void prova::simulaSpunta(Griglia* g, int riga) {
    QTableWidget* t = nat(g);
    QTableWidgetItem* i = t->item(riga, 0);
    if (!t->isEnabled() || !i || !(i->flags() & Qt::ItemIsUserCheckable))
        return;
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void prova::simulaDoppioClic(Griglia* g, int riga) {
    QTableWidget* t = nat(g);
    if (!t->isEnabled() || riga < 0 || riga >= t->rowCount())
        return;
    // The first click of the two selects the row, as any click does.
    simulaSelezione(g, riga);
    if (interno::attivo(g))
        emit nat(g)->cellDoubleClicked(riga, 0);
}

void prova::simulaModificaCella(Griglia* g, int riga, int colonna, const std::string& testo) {
    QTableWidget* t = nat(g);
    QTableWidgetItem* i = t->item(riga, colonna);
    if (!t->isEnabled() || !i || !(i->flags() & Qt::ItemIsEditable))
        return;
    simulaFuoco(g);
    i->setText(interno::qs(testo));
}

}  // namespace ui
