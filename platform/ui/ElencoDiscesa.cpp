#include "platform/ui/ElencoDiscesa.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace ui {

namespace {

QComboBox* nat(const Widget* w) { return static_cast<QComboBox*>(interno::nativo(w)); }

int altezzaChiusa(QComboBox* c) {
    return std::max(20, c->fontMetrics().height() + 6);
}

// The list's focus loss. Opening the drop-down moves the focus into it
// twice (once as a pop-up, once to its item view): the list is still in
// use then, so neither counts.
class OsservatorePerdita : public QObject {
public:
    OsservatorePerdita(Widget* w, QComboBox* c, std::function<void()>* gestore)
        : w_(w), c_(c), gestore_(gestore) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut || !*gestore_)
            return false;
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason || c_->view()->isVisible())
            return false;
        interno::eseguiPerditaFuoco(w_, *gestore_);
        return false;
    }

private:
    Widget* w_;
    QComboBox* c_;
    std::function<void()>* gestore_;
};

}  // namespace

ElencoDiscesa::ElencoDiscesa(Finestra* genitore) : Widget(genitore) {
    auto* c = new QComboBox(interno::area(genitore));
    c->setEditable(false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    interno::aggancia(this, c);
    // `activated` comes from the user only, also for the current item.
    QObject::connect(c, qOverload<int>(&QComboBox::activated), interno::contesto(this), [this](int i) {
        bool cambiato = i != ultimo_;
        ultimo_ = i;
        auto conferma = conferma_;
        if (cambiato)
            interno::eseguiComando(this, selezione_);
        // The selection handler may have closed the list.
        if (interno::attivo(this))
            interno::esegui(this, conferma);
    });
    // The closed box shows the chosen item whole, however narrow, fitted
    // again whenever another item shows there: a fill fits nothing per item
    // it adds. The open list, as wide as its widest item, keeps the font as
    // given.
    interno::adattaFont(
        c, [c](const QFont& f) { return interno::elencoEntra(c, f); },
        [c](const QFont& base) {
            if (!(c->view()->font() == base))
                c->view()->setFont(base);
        });
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [c] { interno::riadattaFont(c); });
    auto* osservatore = new OsservatorePerdita(this, c, &perdita_);
    osservatore->setParent(interno::contesto(this));  // goes with the wrapper
    c->installEventFilter(osservatore);
    c->show();
}

void ElencoDiscesa::posizionaNativo(const Rettangolo& r) {
    QComboBox* c = nat(this);
    int chiusa = std::min(r.altezza, altezzaChiusa(c));
    c->setGeometry(r.x, r.y, r.larghezza, chiusa);
    altezzaDiscesa(r.altezza);
}

void ElencoDiscesa::altezzaDiscesa(int altezza) {
    QComboBox* c = nat(this);
    int riga = std::max(1, c->view()->sizeHintForRow(0) > 0 ? c->view()->sizeHintForRow(0)
                                                             : c->fontMetrics().height() + 2);
    c->setMaxVisibleItems(std::max(1, (altezza - altezzaChiusa(c)) / riga));
}

int ElencoDiscesa::aggiungi(const std::string& testo) {
    interno::Silenzio s(this);
    QComboBox* c = nat(this);
    c->addItem(interno::qs(testo));
    // A Windows list starts with nothing chosen; keep it so.
    if (c->count() == 1)
        c->setCurrentIndex(-1);
    ultimo_ = c->currentIndex();
    return c->count() - 1;
}

void ElencoDiscesa::svuota() {
    interno::Silenzio s(this);
    nat(this)->clear();
    ultimo_ = -1;
}

int ElencoDiscesa::numeroVoci() const { return nat(this)->count(); }

std::string ElencoDiscesa::testoVoce(int indice) const {
    QComboBox* c = nat(this);
    if (indice < 0 || indice >= c->count())
        return {};
    return interno::ds(c->itemText(indice));
}

int ElencoDiscesa::selezionato() const { return nat(this)->currentIndex(); }

void ElencoDiscesa::seleziona(int indice) {
    interno::Silenzio s(this);
    QComboBox* c = nat(this);
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
    ultimo_ = c->currentIndex();
}

std::string ElencoDiscesa::testo() const { return testoVoce(selezionato()); }

void ElencoDiscesa::onSelezione(std::function<void()> g) { selezione_ = std::move(g); }
void ElencoDiscesa::onConferma(std::function<void()> g) { conferma_ = std::move(g); }
void ElencoDiscesa::onPerditaFuoco(std::function<void()> g) { perdita_ = std::move(g); }

void ElencoDiscesa::confermaPerComando() { interno::eseguiPerditaFuoco(this, perdita_); }

namespace {

// The width the closed box gives the text of its item.
int spazioVoce(const QComboBox* c) {
    QStyleOptionComboBox opzioni;
    opzioni.initFrom(c);
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opzioni, QStyle::SC_ComboBoxEditField, c).width() - 2;
}

}  // namespace

bool interno::elencoEntra(const QWidget* w, const QFont& font) {
    auto* c = static_cast<const QComboBox*>(w);
    const QString testo = c->currentText();
    return testo.isEmpty() || QFontMetrics(font).horizontalAdvance(testo) <= spazioVoce(c);
}

std::vector<QString> interno::vociCheNonEntrano(const QWidget* w) {
    auto* c = static_cast<const QComboBox*>(w);
    const QFontMetrics m(fontPiuStretto(fontDato(c)));
    const int spazio = spazioVoce(c);
    std::vector<QString> voci;
    for (int i = 0; i < c->count(); ++i)
        if (m.horizontalAdvance(c->itemText(i)) > spazio)
            voci.push_back(c->itemText(i));
    return voci;
}

void prova::simulaScelta(ElencoDiscesa* e, int indice) {
    QComboBox* c = nat(e);
    if (!c->isEnabled() || indice < 0 || indice >= c->count())
        return;
    simulaFuoco(e);
    // As on screen: the drop-down opens, the item is picked, it closes and
    // the input is back in the list's window. On a desktop the window keeps
    // the input throughout; a platform without a window manager takes it
    // away as the drop-down closes, a loss no user causes, so it is given
    // back silently.
    c->showPopup();
    c->setCurrentIndex(indice);
    {
        interno::Silenzio s(e);
        c->hidePopup();
        QApplication::processEvents();
        simulaFuoco(e);
    }
    emit c->activated(indice);
}

}  // namespace ui
