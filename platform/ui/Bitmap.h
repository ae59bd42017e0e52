#pragma once
// A bitmap loaded from a file (BMP, PNG, JPEG), shared by handle like Font.
// A file that is missing or unreadable gives an empty bitmap; whoever shows
// it then shows nothing, and no error is raised.

#include "platform/ui/Geometria.h"

#include <memory>
#include <string>

namespace ui {

class Bitmap {
public:
    Bitmap();
    // Path in Windows-1252, as the program keeps it.
    static Bitmap daFile(const std::string& percorso);

    bool valida() const;
    Dimensione dimensione() const;

    // The part (x, y, w, h) as a bitmap of its own (strips of images).
    Bitmap ritaglio(const Rettangolo& parte) const;

    struct Dati;
    const Dati* dati() const { return dati_.get(); }

private:
    std::shared_ptr<const Dati> dati_;
};

}  // namespace ui
