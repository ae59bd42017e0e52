/*
 * Wraps a QTextEdit holding plain text and converts line breaks at its border: senzaCR on the way
 * in, conCRLF on the way out. The reference for modificato() is read through testo(), so both
 * sides of that comparison have the same line breaks.
 */
#include "platform/ui/CasellaTestoMultiriga.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QTextCursor>
#include <QTextEdit>

namespace ui {

namespace {

QTextEdit* nat(const Widget* w) { return static_cast<QTextEdit*>(interno::nativo(w)); }

// Drops a '\r' only when '\n' follows: "a\r\nb" becomes "a\nb", while a lone '\r' stays.
std::string senzaCR(const std::string& t) {
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n'))
            r += t[i];
    return r;
}

// Expects breaks of '\n' alone, as toPlainText gives them; a "\r\n" passed in would come out as
// "\r\r\n".
std::string conCRLF(const std::string& t) {
    std::string r;
    r.reserve(t.size() + t.size() / 16);
    for (char c : t) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

}  // namespace

CasellaTestoMultiriga::CasellaTestoMultiriga(Finestra* genitore, bool solaLettura) : CampoTesto(genitore) {
    auto* e = new QTextEdit(interno::area(genitore));
    e->setAcceptRichText(false);
    e->setReadOnly(solaLettura);
    e->setTabChangesFocus(false);
    interno::aggancia(this, e);
    interno::osservaInput(this, e, {&tasto_, &fuoco_, &perdita_});
    QObject::connect(e, &QTextEdit::textChanged, interno::contesto(this),
                     [this] { interno::esegui(this, modifica_); });
    e->show();
}

void CasellaTestoMultiriga::impostaTesto(const std::string& testo) {
    // textChanged is emitted by setPlainText too, unlike a line edit's textEdited, so the Silenzio
    // has to stand before the text is set.
    interno::Silenzio s(this);
    nat(this)->setPlainText(interno::qs(senzaCR(testo)));
    testoDiRiferimento();
}

std::string CasellaTestoMultiriga::testo() const {
    return conCRLF(interno::ds(nat(this)->toPlainText()));
}

void CasellaTestoMultiriga::impostaSolaLettura(bool s) { nat(this)->setReadOnly(s); }
bool CasellaTestoMultiriga::solaLettura() const { return nat(this)->isReadOnly(); }

void prova::simulaTesto(CasellaTestoMultiriga* c, const std::string& testo) {
    QTextEdit* e = nat(c);
    if (!e->isEnabled() || e->isReadOnly())
        return;
    simulaFuoco(c);
    e->selectAll();
    // No Silenzio here: the change has to reach modifica_ as typing does.
    e->textCursor().insertText(interno::qs(senzaCR(testo)));
}

}  // namespace ui
