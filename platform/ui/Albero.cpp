#include "platform/ui/Albero.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QTreeView>

#include <vector>

namespace ui {

namespace {

// The nodes as the program added them. The view asks only for what it lays
// out and draws: the rows under open nodes, and the text of the rows in
// sight, so a tree of tens of thousands of nodes costs its first paint
// little more than the rows that fit its window.
struct Nodo {
    int genitore;  // 0: the top level
    int riga;      // among its parent's children
    std::string testo;
    int valore;
    std::vector<int> figli;
};

class ModelloAlbero : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    std::vector<Nodo> nodi;  // node n at n - 1
    std::vector<int> radici;

    bool esiste(int nodo) const { return nodo >= 1 && nodo <= static_cast<int>(nodi.size()); }
    const Nodo& nodo(int n) const { return nodi[static_cast<std::size_t>(n - 1)]; }
    const std::vector<int>& figliDi(int n) const { return n == 0 ? radici : nodo(n).figli; }
    static int nodoDi(const QModelIndex& i) { return i.isValid() ? static_cast<int>(i.internalId()) : 0; }
    QModelIndex indice(int n) const { return esiste(n) ? createIndex(nodo(n).riga, 0, quintptr(n)) : QModelIndex(); }

    int aggiungi(int genitore, const std::string& testo, int valore) {
        if (!esiste(genitore)) genitore = 0;
        const int riga = static_cast<int>(figliDi(genitore).size());
        beginInsertRows(indice(genitore), riga, riga);
        const int n = aggiungiInSilenzio(genitore, testo, valore);
        endInsertRows();
        return n;
    }

    // Without telling the view: the caller wraps a run of these in a
    // reset of its own.
    int aggiungiInSilenzio(int genitore, const std::string& testo, int valore) {
        if (!esiste(genitore)) genitore = 0;
        const int riga = static_cast<int>(figliDi(genitore).size());
        const int n = static_cast<int>(nodi.size()) + 1;
        nodi.push_back({genitore, riga, testo, valore, {}});
        (genitore == 0 ? radici : nodi[static_cast<std::size_t>(genitore - 1)].figli).push_back(n);
        return n;
    }

    // Runs `aggiunte` (aggiungiInSilenzio) behind one reset.
    template <class Aggiunte>
    void riempi(Aggiunte aggiunte) {
        beginResetModel();
        aggiunte();
        endResetModel();
    }

    void svuota() {
        beginResetModel();
        nodi.clear();
        radici.clear();
        endResetModel();
    }

    QModelIndex index(int riga, int colonna, const QModelIndex& padre) const override {
        if (colonna != 0 || riga < 0 || padre.column() > 0) return {};
        const std::vector<int>& figli = figliDi(nodoDi(padre));
        if (riga >= static_cast<int>(figli.size())) return {};
        return createIndex(riga, 0, quintptr(figli[static_cast<std::size_t>(riga)]));
    }
    QModelIndex parent(const QModelIndex& i) const override {
        const int n = nodoDi(i);
        return esiste(n) ? indice(nodo(n).genitore) : QModelIndex();
    }
    int rowCount(const QModelIndex& padre) const override {
        if (padre.column() > 0) return 0;
        return static_cast<int>(figliDi(nodoDi(padre)).size());
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        const int n = nodoDi(i);
        if (!esiste(n) || ruolo != Qt::DisplayRole) return {};
        return interno::qs(nodo(n).testo);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
};

// The toolkit makes the first node current when the focus reaches a tree
// with none (by Tab or from code). That is no user's choice: it must not
// run the selection handler, nor leave a node chosen.
class NativoAlbero : public QTreeView {
public:
    explicit NativoAlbero(QWidget* genitore) : QTreeView(genitore), modello(new ModelloAlbero(this)) {
        // Rows of one height: the view need not measure every row to lay
        // the tree out, only those it draws.
        setUniformRowHeights(true);
        setModel(modello);
    }

    ModelloAlbero* modello;
    bool entraFuoco = false;
    // Set once a window gives the tree a style: the branches are then drawn
    // here, the classic way, whatever the toolkit's style would draw.
    bool stileProprio = false;
    StileAlbero stile;

    // The node the program last made visible: opening its ancestors costs
    // nothing while the tree waits for its layout, so the scroll to it,
    // which needs the layout, waits until something needs the rows where
    // they are drawn (a paint, the user's input, the program asking where a
    // row lies). A tree that makes each of thousands of nodes visible in
    // turn is then laid out once, not once each.
    int daMostrare = 0;

    void chiediScorrimento(int nodo) {
        if (daMostrare == 0) QTimer::singleShot(0, this, [this] { scorri(); });
        daMostrare = nodo;
    }
    void scorri() {
        const int nodo = daMostrare;
        daMostrare = 0;
        if (modello->esiste(nodo)) scrollTo(modello->indice(nodo));
    }

protected:
    bool viewportEvent(QEvent* e) override {
        if (daMostrare != 0) {
            switch (e->type()) {
            case QEvent::Paint:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                scorri();
                break;
            default:
                break;
            }
        }
        return QTreeView::viewportEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (daMostrare != 0) scorri();
        QTreeView::keyPressEvent(e);
    }

    void drawBranches(QPainter* p, const QRect& rect, const QModelIndex& index) const override {
        if (!stileProprio) {
            QTreeView::drawBranches(p, rect, index);
            return;
        }
        const int passo = indentation();
        const int n = ModelloAlbero::nodoDi(index);
        if (passo <= 0 || rect.width() < passo || !modello->esiste(n))
            return;
        const Nodo& nodo = modello->nodo(n);
        p->save();
        p->setPen(QPen(palette().color(QPalette::Dark), 1));
        // The cells from right to left: the node's own, then one per
        // ancestor, as far as the rectangle reaches.
        const int cy = rect.y() + rect.height() / 2;
        int x = rect.x() + rect.width() - passo;
        const bool inCima = nodo.genitore == 0;
        const bool decorato = !inCima || stile.lineeRadice;
        if (decorato && stile.linee) {
            const int cx = x + passo / 2;
            const bool sopra = !inCima || nodo.riga > 0;
            p->drawLine(cx, sopra ? rect.top() : cy, cx, successivo(n) ? rect.bottom() : cy);
            p->drawLine(cx, cy, x + passo - 1, cy);
        }
        if (stile.linee) {
            int xa = x - passo;
            for (int a = nodo.genitore; a != 0 && xa >= rect.x(); a = modello->nodo(a).genitore, xa -= passo) {
                if (modello->nodo(a).genitore == 0 && !stile.lineeRadice)
                    break;
                if (successivo(a))
                    p->drawLine(xa + passo / 2, rect.top(), xa + passo / 2, rect.bottom());
            }
        }
        if (decorato && stile.pulsanti && !nodo.figli.empty()) {
            const int cx = x + passo / 2;
            const QRect box(cx - 4, cy - 4, 8, 8);
            p->fillRect(box, palette().color(QPalette::Base));
            p->drawRect(box);
            p->setPen(QPen(palette().color(QPalette::Text), 1));
            p->drawLine(cx - 2, cy, cx + 2, cy);
            if (!isExpanded(index))
                p->drawLine(cx, cy - 2, cx, cy + 2);
        }
        p->restore();
    }

    // Whether a sibling follows the node.
    bool successivo(int n) const {
        const Nodo& nodo = modello->nodo(n);
        return nodo.riga < static_cast<int>(modello->figliDi(nodo.genitore).size()) - 1;
    }

    void focusInEvent(QFocusEvent* e) override {
        bool senzaCorrente = !currentIndex().isValid();
        entraFuoco = true;
        QTreeView::focusInEvent(e);
        if (senzaCorrente && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        entraFuoco = false;
    }
};

NativoAlbero* nat(const Widget* w) { return static_cast<NativoAlbero*>(interno::nativo(w)); }
ModelloAlbero& modello(const Widget* w) { return *nat(w)->modello; }

}  // namespace

Albero::Albero(Finestra* genitore) : Widget(genitore) {
    auto* t = new NativoAlbero(interno::area(genitore));
    t->setHeaderHidden(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    interno::aggancia(this, t);
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, interno::contesto(this),
                     [this, t] {
                         if (!t->entraFuoco)
                             interno::esegui(this, selezione_);
                     });
    t->show();
}

Albero::~Albero() = default;

int Albero::aggiungi(int genitore, const std::string& testo, int valore) {
    interno::Silenzio s(this);
    return modello(this).aggiungi(genitore, testo, valore);
}

std::vector<int> Albero::aggiungi(const std::vector<NuovoNodo>& nodi) {
    interno::Silenzio s(this);
    ModelloAlbero& m = modello(this);
    std::vector<int> nuovi;
    nuovi.reserve(nodi.size());
    const auto genitoreDi = [&nuovi](int genitore) {
        if (genitore >= 0) return genitore;
        const std::size_t posto = static_cast<std::size_t>(-(genitore + 1));
        return posto < nuovi.size() ? nuovi[posto] : 0;
    };
    // An empty tree is filled behind a reset, told once; one with nodes
    // (whose opened branches and current node a reset would lose) takes
    // them one by one.
    if (!m.nodi.empty()) {
        for (const NuovoNodo& nodo : nodi)
            nuovi.push_back(m.aggiungi(genitoreDi(nodo.genitore), nodo.testo, nodo.valore));
        return nuovi;
    }
    m.riempi([&] {
        for (const NuovoNodo& nodo : nodi)
            nuovi.push_back(m.aggiungiInSilenzio(genitoreDi(nodo.genitore), nodo.testo, nodo.valore));
    });
    return nuovi;
}

void Albero::svuota() {
    interno::Silenzio s(this);
    nat(this)->daMostrare = 0;
    modello(this).svuota();
}

int Albero::numeroNodi() const { return static_cast<int>(modello(this).nodi.size()); }

int Albero::valore(int nodo) const {
    const ModelloAlbero& m = modello(this);
    return m.esiste(nodo) ? m.nodo(nodo).valore : 0;
}

std::string Albero::testoNodo(int nodo) const {
    const ModelloAlbero& m = modello(this);
    return m.esiste(nodo) ? m.nodo(nodo).testo : std::string();
}

int Albero::genitoreDi(int nodo) const {
    const ModelloAlbero& m = modello(this);
    return m.esiste(nodo) ? m.nodo(nodo).genitore : 0;
}

int Albero::selezionato() const { return ModelloAlbero::nodoDi(nat(this)->currentIndex()); }

void Albero::seleziona(int nodo) {
    interno::Silenzio s(this);
    NativoAlbero* t = nat(this);
    if (!t->modello->esiste(nodo)) {
        t->setCurrentIndex(QModelIndex());
        t->clearSelection();
        return;
    }
    t->setCurrentIndex(t->modello->indice(nodo));
}

void Albero::rendiVisibile(int nodo) {
    NativoAlbero* t = nat(this);
    const ModelloAlbero& m = *t->modello;
    if (!m.esiste(nodo))
        return;
    for (int p = m.nodo(nodo).genitore; p != 0; p = m.nodo(p).genitore)
        t->setExpanded(m.indice(p), true);
    t->chiediScorrimento(nodo);
}

void Albero::espandi(int nodo, bool aperto) {
    NativoAlbero* t = nat(this);
    if (t->modello->esiste(nodo))
        t->setExpanded(t->modello->indice(nodo), aperto);
}

bool Albero::espanso(int nodo) const {
    NativoAlbero* t = nat(this);
    return t->modello->esiste(nodo) && t->isExpanded(t->modello->indice(nodo));
}

Rettangolo Albero::rettangoloNodo(int nodo) const {
    NativoAlbero* t = nat(this);
    if (!t->modello->esiste(nodo))
        return {};
    if (t->daMostrare != 0)
        t->scorri();
    QRect r = t->visualRect(t->modello->indice(nodo));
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
    NativoAlbero* t = nat(a);
    if (!t->modello->esiste(nodo) || !a->abilitato())
        return;
    simulaFuoco(a);
    // The same node again is no change, as with a real click.
    t->setCurrentIndex(t->modello->indice(nodo));
}

}  // namespace ui
