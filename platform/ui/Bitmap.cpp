/*
 * Loads images through QImage and hands them out as handles on shared, constant data, so copying a
 * Bitmap copies no pixels, while ritaglio makes new data of its own.
 */
#include "platform/ui/Bitmap.h"

#include "platform/os/Codifica.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/WidgetInterno.h"

#include <QImage>

namespace ui {

struct Bitmap::Dati {
    QImage immagine;
};

Bitmap::Bitmap() = default;

Bitmap Bitmap::daFile(const std::string& percorso) {
    inizializza();
    Bitmap b;
    QImage img(QString::fromStdString(codifica::daWindows1252(percorso)));
    if (!img.isNull())
        b.dati_ = std::make_shared<Dati>(Dati{img});
    return b;
}

bool Bitmap::valida() const { return dati_ && !dati_->immagine.isNull(); }

Dimensione Bitmap::dimensione() const {
    if (!valida())
        return {};
    return {dati_->immagine.width(), dati_->immagine.height()};
}

Bitmap Bitmap::ritaglio(const Rettangolo& parte) const {
    Bitmap b;
    if (!valida())
        return b;
    // The part is clipped to the image, since copy() would pad what lies outside: 24 pixels asked
    // at x = 90 of a 100-pixel image give a bitmap 10 wide.
    QRect r = QRect(parte.x, parte.y, parte.larghezza, parte.altezza) & dati_->immagine.rect();
    if (r.isEmpty())
        return b;
    b.dati_ = std::make_shared<Dati>(Dati{dati_->immagine.copy(r)});
    return b;
}

}  // namespace ui

namespace ui::interno {

QImage immagineQt(const Bitmap& bitmap) {
    return bitmap.dati() ? bitmap.dati()->immagine : QImage();
}

}  // namespace ui::interno
