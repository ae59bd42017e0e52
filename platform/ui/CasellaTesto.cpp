/*
 * Wraps a QLineEdit as a text box whose typing runs modifica_, while its key and focus events go
 * to the handlers held by CampoTesto. Text set by the program becomes the new reference for
 * modificato().
 */
#include "platform/ui/CasellaTesto.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QLineEdit>

namespace ui {

namespace {
QLineEdit* nat(const Widget* w) { return static_cast<QLineEdit*>(interno::nativo(w)); }
}  // namespace

CasellaTesto::CasellaTesto(Finestra* genitore, bool solaLettura) : CampoTesto(genitore) {
    auto* e = new QLineEdit(interno::area(genitore));
    e->setReadOnly(solaLettura);
    // Record texts can be long: no limit of the toolkit's own.
    e->setMaxLength(1 << 24);
    interno::aggancia(this, e);
    // The addresses of the handlers are passed, as they are still empty now and are set after
    // construction.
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
    // Taken after setText, because the reference is read back from the box itself.
    testoDiRiferimento();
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
    // Unlike setText, insert() emits textEdited, so modifica_ runs as it does for typing; the
    // selection made above is replaced.
    e->insert(interno::qs(testo));
}

}  // namespace ui
