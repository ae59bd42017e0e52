#include "platform/ui/ElencoDiscesa.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace ui {

namespace {

QComboBox* nat(const Widget* w) { return static_cast<QComboBox*>(interno::nativo(w)); }

int altezzaChiusa(QComboBox* c) {
    return std::max(20, c->fontMetrics().height() + 6);
}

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

void prova::simulaScelta(ElencoDiscesa* e, int indice) {
    QComboBox* c = nat(e);
    if (!c->isEnabled() || indice < 0 || indice >= c->count())
        return;
    simulaFuoco(e);
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

}  // namespace ui
