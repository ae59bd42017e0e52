// The row placer against the placements the program's windows rely on.
#include "platform/ui/PosizionatoreRighe.h"

#include <gtest/gtest.h>

#include <vector>

using ui::PosizionatoreRighe;
using ui::Rettangolo;

namespace {

// One step: a cell of w x h, or a new row when w < 0.
struct Passo {
    int larghezza;
    int altezza;
    Rettangolo atteso;
};

constexpr int kNuovaRiga = -1;

struct Caso {
    const char* nome;
    Rettangolo area;
    int gx;
    int gy;
    std::vector<Passo> passi;
};

void verifica(const Caso& c) {
    PosizionatoreRighe p(c.area, c.gx, c.gy);
    for (std::size_t i = 0; i < c.passi.size(); ++i) {
        const Passo& s = c.passi[i];
        if (s.larghezza == kNuovaRiga) {
            p.nuovaRiga();
            continue;
        }
        EXPECT_EQ(p.piazza(s.larghezza, s.altezza), s.atteso) << c.nome << ", passo " << i;
    }
}

}  // namespace

TEST(PosizionatoreRighe, TabellaDeiCasi) {
    const std::vector<Caso> casi = {
        // The forms page: a frame placed 450 x 25, then rows inside it.
        {"riquadro e righe", {0, 0, 1000, 700}, 5, 5,
         {{450, 25, {5, 5, 450, 25}},
          {kNuovaRiga, 0, {}},
          {10, 20, {5, 35, 10, 20}},
          {120, 20, {20, 35, 120, 20}},
          {170, 20, {145, 35, 170, 20}},
          {100, 20, {320, 35, 100, 20}},
          {kNuovaRiga, 0, {}},
          {10, 20, {5, 60, 10, 20}}}},
        // The row is as tall as its tallest cell.
        {"riga alta", {0, 0, 500, 500}, 5, 5,
         {{100, 20, {5, 5, 100, 20}},
          {100, 60, {110, 5, 100, 60}},
          {kNuovaRiga, 0, {}},
          {50, 20, {5, 70, 50, 20}}}},
        // x + w + gap past the right edge wraps; exactly at it does not.
        {"a capo", {0, 0, 220, 500}, 5, 5,
         {{100, 20, {5, 5, 100, 20}},
          {105, 20, {110, 5, 105, 20}},
          {10, 20, {5, 30, 10, 20}}}},
        // A cell wider than the area never wraps: it stays and overflows.
        {"cella troppo larga", {0, 0, 200, 500}, 5, 5,
         {{100, 20, {5, 5, 100, 20}}, {300, 20, {110, 5, 300, 20}}}},
        // A cell that fits only in an empty row: at a row start it still
        // wraps once (the rule does not look at the row being empty).
        {"a capo a inizio riga", {0, 0, 100, 500}, 5, 5,
         {{95, 20, {5, 10, 95, 20}}}},
        // Separate gaps and an area that does not start at the origin.
        {"area spostata", {550, 0, 450, 800}, 12, 3,
         {{250, 32, {562, 3, 250, 32}},
          {kNuovaRiga, 0, {}},
          {8, 32, {562, 38, 8, 32}},
          {32, 32, {582, 38, 32, 32}},
          {250, 32, {626, 38, 250, 32}}}},
        // A new row on an empty row moves down by the gap only.
        {"riga vuota", {0, 0, 500, 500}, 5, 5,
         {{kNuovaRiga, 0, {}}, {20, 20, {5, 10, 20, 20}}}},
    };
    for (const Caso& c : casi)
        verifica(c);
}

TEST(PosizionatoreRighe, AltezzaDelWidgetNonContaPerLaRiga) {
    PosizionatoreRighe p({0, 0, 800, 600}, 5);
    p.piazza(nullptr, 200, 20, 200);  // a drop-down list and its open list
    p.nuovaRiga();
    EXPECT_EQ(p.cursore().y, 30);
}
