#pragma once
// What a paint handler draws with. The layer hands one to the handler of
// Finestra::onDisegno or Etichetta::onDisegno; it lives for that call only.
// Coordinates are the client coordinates of the widget being painted.

#include "platform/ui/Bitmap.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometria.h"

#include <string>

namespace ui {

// Text layout flags for testo(Rettangolo, ...), combined with '|'.
namespace formato {
constexpr int Sinistra = 0;
constexpr int Centro = 1;
constexpr int Destra = 2;
constexpr int Alto = 0;
constexpr int MezzoVerticale = 4;
constexpr int Basso = 8;
constexpr int ACapo = 16;  // break lines at word boundaries inside the width
}  // namespace formato

class Pittore {
public:
    struct Dati;
    explicit Pittore(Dati& dati) : d_(dati) {}
    Pittore(const Pittore&) = delete;
    Pittore& operator=(const Pittore&) = delete;

    Rettangolo area() const;

    void impostaPenna(Colore colore, int spessore = 1);
    void nessunaPenna();
    void impostaPennello(Colore colore);
    void nessunPennello();

    // Framed with the pen and filled with the brush.
    void rettangolo(const Rettangolo& r);
    void riempi(const Rettangolo& r, Colore colore);
    void cornice(const Rettangolo& r, Colore colore);
    void linea(Punto da, Punto a);

    // Text on a transparent background, as it stands ('&' is a character).
    void impostaFont(const Font& font);
    void impostaColoreTesto(Colore colore);
    void testo(Punto origine, const std::string& testo);  // top-left corner
    void testo(const Rettangolo& r, const std::string& testo, int formato = 0);
    Dimensione misura(const std::string& testo) const;
    // Height the text takes inside `larghezza` with the given flags.
    Dimensione misura(int larghezza, const std::string& testo, int formato) const;

    void bitmap(Punto origine, const Bitmap& bitmap);

private:
    Dati& d_;
};

}  // namespace ui
