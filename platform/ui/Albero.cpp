#include "platform/ui/Albero.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include <vector>

namespace ui {

struct Albero::Dati {
    std::vector<QTreeWidgetItem*> nodi;  // node n at n - 1
};

namespace {

constexpr int kRuoloNodo = Qt::UserRole;
constexpr int kRuoloValore = Qt::UserRole + 1;

// The toolkit makes the first node current when the focus reaches a tree
// with none (by Tab or from code). That is no user's choice: it must not
// run the selection handler, nor leave a node chosen.
class NativoAlbero : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    bool entraFuoco = false;
    // Set once a window gives the tree a style: the branches are then drawn
    // here, the classic way, whatever the toolkit's style would draw.
    bool stileProprio = false;
    StileAlbero stile;

protected:
    void drawBranches(QPainter* p, const QRect& rect, const QModelIndex& index) const override {
        if (!stileProprio) {
            QTreeWidget::drawBranches(p, rect, index);
            return;
        }
        const int passo = indentation();
        QTreeWidgetItem* item = itemFromIndex(index);
        if (passo <= 0 || rect.width() < passo || !item)
            return;
        p->save();
        p->setPen(QPen(palette().color(QPalette::Dark), 1));
        // The cells from right to left: the node's own, then one per
        // ancestor, as far as the rectangle reaches.
        const int cy = rect.y() + rect.height() / 2;
        int x = rect.x() + rect.width() - passo;
        const bool inCima = item->parent() == nullptr;
        const bool decorato = !inCima || stile.lineeRadice;
        if (decorato && stile.linee) {
            const int cx = x + passo / 2;
            const bool sopra = !inCima || indexOfTopLevelItem(item) > 0;
            p->drawLine(cx, sopra ? rect.top() : cy, cx, successivo(item) ? rect.bottom() : cy);
            p->drawLine(cx, cy, x + passo - 1, cy);
        }
        if (stile.linee) {
            int xa = x - passo;
            for (QTreeWidgetItem* a = item->parent(); a && xa >= rect.x(); a = a->parent(), xa -= passo) {
                if (a->parent() == nullptr && !stile.lineeRadice)
                    break;
                if (successivo(a))
                    p->drawLine(xa + passo / 2, rect.top(), xa + passo / 2, rect.bottom());
            }
        }
        if (decorato && stile.pulsanti && item->childCount() > 0) {
            const int cx = x + passo / 2;
            const QRect box(cx - 4, cy - 4, 8, 8);
            p->fillRect(box, palette().color(QPalette::Base));
            p->drawRect(box);
            p->setPen(QPen(palette().color(QPalette::Text), 1));
            p->drawLine(cx - 2, cy, cx + 2, cy);
            if (!item->isExpanded())
                p->drawLine(cx, cy - 2, cx, cy + 2);
        }
        p->restore();
    }

    // Whether a sibling follows the node.
    bool successivo(QTreeWidgetItem* item) const {
        QTreeWidgetItem* padre = item->parent();
        if (padre)
            return padre->indexOfChild(item) < padre->childCount() - 1;
        return indexOfTopLevelItem(item) < topLevelItemCount() - 1;
    }

    void focusInEvent(QFocusEvent* e) override {
        bool senzaCorrente = currentItem() == nullptr;
        entraFuoco = true;
        QTreeWidget::focusInEvent(e);
        if (senzaCorrente && currentItem())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        entraFuoco = false;
    }
};

NativoAlbero* nat(const Widget* w) { return static_cast<NativoAlbero*>(interno::nativo(w)); }

}  // namespace

Albero::Albero(Finestra* genitore) : Widget(genitore), d_(std::make_unique<Dati>()) {
    auto* t = new NativoAlbero(interno::area(genitore));
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    interno::aggancia(this, t);
    QObject::connect(t, &QTreeWidget::currentItemChanged, interno::contesto(this), [this, t] {
        if (!t->entraFuoco)
            interno::esegui(this, selezione_);
    });
    t->show();
}

Albero::~Albero() = default;

int Albero::aggiungi(int genitore, const std::string& testo, int valore) {
    interno::Silenzio s(this);
    QTreeWidgetItem* padre = (genitore >= 1 && genitore <= numeroNodi()) ? d_->nodi[genitore - 1] : nullptr;
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(nat(this));
    item->setText(0, interno::qs(testo));
    int nodo = static_cast<int>(d_->nodi.size()) + 1;
    item->setData(0, kRuoloNodo, nodo);
    item->setData(0, kRuoloValore, valore);
    d_->nodi.push_back(item);
    return nodo;
}

void Albero::svuota() {
    interno::Silenzio s(this);
    nat(this)->clear();
    d_->nodi.clear();
}

int Albero::numeroNodi() const { return static_cast<int>(d_->nodi.size()); }

int Albero::valore(int nodo) const {
    if (nodo < 1 || nodo > numeroNodi())
        return 0;
    return d_->nodi[nodo - 1]->data(0, kRuoloValore).toInt();
}

std::string Albero::testoNodo(int nodo) const {
    if (nodo < 1 || nodo > numeroNodi())
        return {};
    return interno::ds(d_->nodi[nodo - 1]->text(0));
}

int Albero::genitoreDi(int nodo) const {
    if (nodo < 1 || nodo > numeroNodi())
        return 0;
    QTreeWidgetItem* p = d_->nodi[nodo - 1]->parent();
    return p ? p->data(0, kRuoloNodo).toInt() : 0;
}

int Albero::selezionato() const {
    QTreeWidgetItem* c = nat(this)->currentItem();
    return c ? c->data(0, kRuoloNodo).toInt() : 0;
}

void Albero::seleziona(int nodo) {
    interno::Silenzio s(this);
    if (nodo < 1 || nodo > numeroNodi()) {
        nat(this)->setCurrentItem(nullptr);
        nat(this)->clearSelection();
        return;
    }
    nat(this)->setCurrentItem(d_->nodi[nodo - 1]);
}

void Albero::rendiVisibile(int nodo) {
    if (nodo < 1 || nodo > numeroNodi())
        return;
    for (QTreeWidgetItem* p = d_->nodi[nodo - 1]->parent(); p; p = p->parent())
        p->setExpanded(true);
    nat(this)->scrollToItem(d_->nodi[nodo - 1]);
}

void Albero::espandi(int nodo, bool aperto) {
    if (nodo >= 1 && nodo <= numeroNodi())
        d_->nodi[nodo - 1]->setExpanded(aperto);
}

bool Albero::espanso(int nodo) const {
    return nodo >= 1 && nodo <= numeroNodi() && d_->nodi[nodo - 1]->isExpanded();
}

Rettangolo Albero::rettangoloNodo(int nodo) const {
    if (nodo < 1 || nodo > numeroNodi())
        return {};
    NativoAlbero* t = nat(this);
    QRect r = t->visualItemRect(d_->nodi[nodo - 1]);
    if (r.isEmpty())
        return {};
    r.translate(t->viewport()->geometry().topLeft());
    return {r.x(), r.y(), r.width(), r.height()};
}

void Albero::impostaStile(const StileAlbero& stile) {
    NativoAlbero* t = nat(this);
    t->stileProprio = true;
    t->stile = stile;
    t->setRootIsDecorated(stile.lineeRadice);
    t->viewport()->update();
}

StileAlbero Albero::stile() const { return nat(this)->stile; }

void Albero::onSelezione(std::function<void()> gestore) { selezione_ = std::move(gestore); }

void prova::simulaSelezione(Albero* a, int nodo) {
    if (nodo < 1 || nodo > a->numeroNodi() || !a->abilitato())
        return;
    simulaFuoco(a);
    QTreeWidget* t = nat(a);
    // The same node again is no change, as with a real click.
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, kRuoloNodo).toInt() == nodo)
            item = *it;
    t->setCurrentItem(item);
}

}  // namespace ui
