/*
 * Stores the handlers of the text boxes and tells an edit from an untouched text by comparing the
 * current text with the reference taken at the last program change or commit.
 */
#include "platform/ui/CampoTesto.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

namespace ui {

CampoTesto::CampoTesto(Finestra* genitore) : Widget(genitore) {}

void CampoTesto::onFuoco(std::function<void()> g) { fuoco_ = std::move(g); }
void CampoTesto::onPerditaFuoco(std::function<void()> g) { perdita_ = std::move(g); }

void CampoTesto::onCambioConfermato(std::function<void()> g) {
    // This shares perdita_ with onPerditaFuoco, so whichever is called last replaces the other.
    perdita_ = [this, g = std::move(g)] {
        if (g && modificato())
            g();
    };
}
void CampoTesto::onTasto(std::function<bool(int)> g) { tasto_ = std::move(g); }
void CampoTesto::onModifica(std::function<void()> g) { modifica_ = std::move(g); }

void CampoTesto::confermaPerComando() { interno::eseguiPerditaFuoco(this, perdita_); }

void CampoTesto::dopoConferma() { testoDiRiferimento(); }

bool CampoTesto::modificato() const { return testoAttuale() != riferimento_; }

}  // namespace ui
