#pragma once
// Fonts described by Windows logical-font values (face, height, width,
// weight), shared by handle: copies of a Font are the same font, and it
// stays valid while any copy lives.
//
// Mapping: the height's absolute value is the pixel size (0 stands for the
// default 13); weights up to 400 (and 0) are normal, 700 and up bold, the
// ones between medium or semi-bold. A positive width asks for that average
// character width, reached by stretching the face. Where Tahoma or Arial is
// not installed, DejaVu Sans stands in: as tall, but wider, so with no
// width asked it is narrowed to the average width the missing face has at
// that size, and the captions fit the boxes they were made for.
//
// The average character width is the classic one: the advances of the
// lowercase letters and the space, weighted by their frequency in text,
// measured on the face as drawn (stretch and hinting included).

#include "platform/ui/Geometria.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

struct FontLogico {
    std::string faccia;  // Windows-1252
    int altezza = 0;
    int larghezza = 0;
    int peso = 0;
    bool corsivo = false;
    bool sottolineato = false;
};

enum class Spessore { Normale, Medio, SemiGrassetto, Grassetto };

struct FontMappato {
    std::string famiglia;  // UTF-8 family name handed to the toolkit
    int pixel = 13;
    Spessore spessore = Spessore::Normale;
    int larghezzaMedia = 0;  // 0: the face's own
    // A stand-in's target when no width is asked: the missing face's own
    // average width, as a fraction of the pixel size (0: keep the face's).
    double mediaSostituita = 0;
};

// Pure mapping, apart from the question "is this family installed?".
FontMappato mappaFont(const FontLogico& logico,
                      const std::function<bool(const std::string&)>& installata);

class Font {
public:
    Font();  // no font: widgets keep the one they have
    explicit Font(const FontLogico& logico);
    Font(const std::string& faccia, int altezza, int larghezza, int peso);

    bool valido() const { return static_cast<bool>(dati_); }
    const FontLogico& logico() const;
    FontMappato mappato() const;

    // Size of a Windows-1252 text on one line, and the height of a line.
    Dimensione misura(const std::string& testo) const;
    // Size of a text as one block whose lines break only at its own line
    // breaks ("\r\n" or "\n"), never by wrapping: the widest line, all the
    // lines' height. Needs no paint handler.
    Dimensione misuraBlocco(const std::string& testo) const;
    int altezzaRiga() const;

    struct Dati;
    const Dati* dati() const { return dati_.get(); }

private:
    std::shared_ptr<const Dati> dati_;
};

}  // namespace ui
