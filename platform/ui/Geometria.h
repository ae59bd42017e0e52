/*
 * Small value structs that start at zero and own nothing, so drawing and measuring code can pass
 * and return them by value.
 */
#pragma once
// Plain geometry and colour values of the toolkit layer, in pixels.

namespace ui {

struct Punto {
    int x = 0;
    int y = 0;
};

struct Dimensione {
    int larghezza = 0;
    int altezza = 0;
};

struct Rettangolo {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;

    int destra() const { return x + larghezza; }
    int basso() const { return y + altezza; }
    // Half-open on both axes: with x 10 and larghezza 5, 10 to 14 are inside and 15 is not. A zero
    // or negative size contains no point.
    bool contiene(Punto p) const {
        return p.x >= x && p.x < destra() && p.y >= y && p.y < basso();
    }
};

inline bool operator==(const Rettangolo& a, const Rettangolo& b) {
    return a.x == b.x && a.y == b.y && a.larghezza == b.larghezza && a.altezza == b.altezza;
}
inline bool operator!=(const Rettangolo& a, const Rettangolo& b) { return !(a == b); }

struct Colore {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};

inline bool operator==(const Colore& a, const Colore& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace ui
