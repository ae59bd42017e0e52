/*
 * Puts command buttons on a QToolBar and keeps, by the program's id, their actions, handlers and
 * image indexes, with a separate list for the order from left to right. A click travels from the
 * action's triggered signal through interno::eseguiComando to the stored handler, and the test
 * helper enters that same path by triggering the action. The bar's geometry is worked out only
 * when adatta is called, so a new parent width or font needs another call.
 */
#include "platform/ui/BarraStrumenti.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>

#include <map>

namespace ui {

struct BarraStrumenti::Dati {
    Bitmap striscia;
    std::map<int, QAction*> azioni;
    std::map<int, std::function<void()>> gestori;
    std::map<int, int> immagini;
    // A separator is stored as -1, so a button with that id would read as one.
    std::vector<int> elementi;
};

namespace {
constexpr int kLato = 24;
QToolBar* nat(const Widget* w) { return static_cast<QToolBar*>(interno::nativo(w)); }

// The buttons take the bar's font, whenever it was set: the toolkit gives
// tool buttons a font of their own otherwise.
void fontAiPulsanti(QToolBar* t) {
    for (QAction* a : t->actions())
        if (QWidget* b = t->widgetForAction(a))
            b->setFont(t->font());
}
}  // namespace

BarraStrumenti::BarraStrumenti(Finestra* genitore, const Bitmap& striscia)
    : Widget(genitore), d_(std::make_unique<Dati>()) {
    d_->striscia = striscia;
    auto* t = new QToolBar(interno::area(genitore));
    t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    t->setIconSize(QSize(kLato, kLato));
    t->setMovable(false);
    t->setFloatable(false);
    t->setFocusPolicy(Qt::NoFocus);
    // A thin edge, as the classic toolbar has: buttons with their text under
    // the image then fit the 50-pixel band the windows keep above their
    // contents.
    t->layout()->setContentsMargins(1, 1, 1, 1);
    interno::aggancia(this, t);
    t->show();
}

BarraStrumenti::~BarraStrumenti() = default;

void BarraStrumenti::aggiungiPulsante(int id, int immagine, const std::string& testo,
                                      const std::string& suggerimento, std::function<void()> gestore) {
    QIcon icona;
    // In a strip 96 pixels wide, image 3 is cut at x = 72, while image 4 would start at 96,
    // outside it: the cut is then empty and the button gets no image, only its text.
    Bitmap parte = d_->striscia.ritaglio({immagine * kLato, 0, kLato, kLato});
    if (parte.valida())
        icona = QIcon(QPixmap::fromImage(interno::immagineQt(parte)));
    QAction* a = nat(this)->addAction(icona, interno::qs(testo));
    if (QWidget* b = nat(this)->widgetForAction(a))
        b->setFont(nat(this)->font());
    a->setToolTip(interno::qs(suggerimento));
    d_->azioni[id] = a;
    d_->gestori[id] = std::move(gestore);
    d_->immagini[id] = immagine;
    d_->elementi.push_back(id);
    // The handler is looked up by id at the click, not copied into the connection.
    Dati* dati = d_.get();
    QObject::connect(a, &QAction::triggered, interno::contesto(this),
                     [this, dati, id] { interno::eseguiComando(this, dati->gestori[id]); });
}

void BarraStrumenti::aggiungiSeparatore() {
    nat(this)->addSeparator();
    d_->elementi.push_back(-1);
}

void BarraStrumenti::abilitaPulsante(int id, bool abilitato) {
    auto it = d_->azioni.find(id);
    if (it != d_->azioni.end())
        it->second->setEnabled(abilitato);
}

bool BarraStrumenti::pulsanteAbilitato(int id) const {
    auto it = d_->azioni.find(id);
    return it != d_->azioni.end() && it->second->isEnabled();
}

// Separators are not counted: two buttons with one between them give 2 here, while elementi()
// holds three items.
int BarraStrumenti::numeroPulsanti() const { return static_cast<int>(d_->azioni.size()); }

std::string BarraStrumenti::testoPulsante(int id) const {
    auto it = d_->azioni.find(id);
    return it != d_->azioni.end() ? interno::ds(it->second->text()) : std::string();
}

std::string BarraStrumenti::suggerimentoPulsante(int id) const {
    auto it = d_->azioni.find(id);
    return it != d_->azioni.end() ? interno::ds(it->second->toolTip()) : std::string();
}

int BarraStrumenti::immaginePulsante(int id) const {
    auto it = d_->immagini.find(id);
    return it != d_->immagini.end() ? it->second : -1;
}

std::vector<int> BarraStrumenti::elementi() const { return d_->elementi; }

int BarraStrumenti::adatta() {
    QToolBar* t = nat(this);
    QWidget* padre = t->parentWidget();
    // The fonts come first because the height asked for next depends on them.
    fontAiPulsanti(t);
    int h = t->sizeHint().height();
    t->setGeometry(0, 0, padre ? padre->width() : t->width(), h);
    return h;
}

void prova::simulaComando(BarraStrumenti* b, int id) {
    // trigger() heeds the action's own state but not the bar's, so both are checked. An unknown id
    // stops here too, before operator[] below could add a null action.
    if (!b->pulsanteAbilitato(id) || !b->abilitato())
        return;
    b->d_->azioni[id]->trigger();
}

}  // namespace ui
