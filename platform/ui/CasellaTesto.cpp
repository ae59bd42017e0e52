#include "platform/ui/CasellaTesto.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

namespace {

// The toolkit selects a box's whole text when the focus reaches it by
// Tab; it does so as well when the focus moves on its own (the button
// that had it was disabled, a window was activated), and then one
// keystroke would replace the text. Only a key the user pressed selects.
class NativoCasella : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        const Qt::FocusReason motivo = e->reason();
        const bool daTastiera = motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                                motivo == Qt::ShortcutFocusReason;
        if (daTastiera && !interno::tastoUtenteInCorso()) {
            QFocusEvent altro(e->type(), Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&altro);
            return;
        }
        QLineEdit::focusInEvent(e);
    }
};

QLineEdit* nat(const Widget* w) { return static_cast<QLineEdit*>(interno::nativo(w)); }

}  // namespace

CasellaTesto::CasellaTesto(Finestra* genitore, bool solaLettura) : CampoTesto(genitore) {
    auto* e = new NativoCasella(interno::area(genitore));
    e->setReadOnly(solaLettura);
    // Record texts can be long: no limit of the toolkit's own.
    e->setMaxLength(1 << 24);
    interno::aggancia(this, e);
    interno::osservaInput(this, e, {&tasto_, &fuoco_, &perdita_});
    // `textEdited` comes from typing only, never from setText.
    QObject::connect(e, &QLineEdit::textEdited, interno::contesto(this),
                     [this] { interno::esegui(this, modifica_); });
    e->show();
}

void CasellaTesto::impostaTesto(const std::string& testo) {
    interno::Silenzio s(this);
    nat(this)->setText(interno::qs(testo));
    nat(this)->setCursorPosition(0);
}

std::string CasellaTesto::testo() const { return interno::ds(nat(this)->text()); }

void CasellaTesto::impostaSolaLettura(bool solaLettura) { nat(this)->setReadOnly(solaLettura); }
bool CasellaTesto::solaLettura() const { return nat(this)->isReadOnly(); }

void prova::simulaTesto(CasellaTesto* c, const std::string& testo) {
    QLineEdit* e = nat(c);
    if (!e->isEnabled() || e->isReadOnly())
        return;
    simulaFuoco(c);
    e->selectAll();
    e->insert(interno::qs(testo));
}

}  // namespace ui
