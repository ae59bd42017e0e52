// Windows logical-font values mapped to the toolkit's fonts.
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <vector>

using ui::FontLogico;
using ui::Spessore;

TEST(Font, MappaturaDeiValoriLogici) {
    struct Caso {
        FontLogico logico;
        bool installata;
        const char* famiglia;
        int pixel;
        Spessore spessore;
    };
    const std::vector<Caso> casi = {
        // The main window's four fonts: weights 1, 2 and 5 are normal.
        {{"Tahoma", 13, 5, 1}, false, "DejaVu Sans", 13, Spessore::Normale},
        {{"Tahoma", 18, 8, 2}, false, "DejaVu Sans", 18, Spessore::Normale},
        {{"Tahoma", 16, 6, 5}, false, "DejaVu Sans", 16, Spessore::Normale},
        {{"Tahoma", 11, 4, 1}, false, "DejaVu Sans", 11, Spessore::Normale},
        {{"Tahoma", 13, 0, 1}, true, "Tahoma", 13, Spessore::Normale},
        {{"Arial", -14, 0, 400}, false, "DejaVu Sans", 14, Spessore::Normale},
        {{"arial", 12, 0, 700}, false, "DejaVu Sans", 12, Spessore::Grassetto},
        {{"Arial", 12, 0, 900}, true, "Arial", 12, Spessore::Grassetto},
        {{"Arial", 12, 0, 500}, true, "Arial", 12, Spessore::Medio},
        {{"Arial", 12, 0, 600}, true, "Arial", 12, Spessore::SemiGrassetto},
        {{"Arial", 12, 0, 401}, true, "Arial", 12, Spessore::Medio},
        {{"Arial", 12, 0, 0}, true, "Arial", 12, Spessore::Normale},
        // Other faces are asked for as they are; height 0 is the default.
        {{"Courier New", 0, 0, 400}, false, "Courier New", 13, Spessore::Normale},
    };
    for (const Caso& c : casi) {
        auto m = ui::mappaFont(c.logico, [&](const std::string&) { return c.installata; });
        EXPECT_EQ(m.famiglia, c.famiglia) << c.logico.faccia;
        EXPECT_EQ(m.pixel, c.pixel) << c.logico.faccia << " " << c.logico.altezza;
        EXPECT_EQ(m.spessore, c.spessore) << c.logico.peso;
    }
}

TEST(Font, LaLarghezzaChiestaRestringeIlTesto) {
    ui::Font largo("Tahoma", 13, 0, 1);
    ui::Font stretto("Tahoma", 13, 5, 1);
    const std::string testo = "Registrazioni di sistema";
    EXPECT_GT(largo.misura(testo).larghezza, stretto.misura(testo).larghezza);
    EXPECT_GT(stretto.misura(testo).larghezza, 0);
    EXPECT_EQ(stretto.logico().larghezza, 5);
}

TEST(Font, CopieCondivise) {
    ui::Font a("Tahoma", 13, 5, 1);
    ui::Font b = a;
    EXPECT_EQ(a.dati(), b.dati());
    EXPECT_FALSE(ui::Font().valido());
}

// A hover text of several lines is sized as one block: as wide as its
// widest line, as tall as its lines, with no wrapping.
TEST(Font, MisuraDiUnBloccoDiRighe) {
    ui::Font f("Tahoma", 13, 5, 1);
    const std::string corta = "3 VT";
    const std::string lunga = "2 CND registrati su 5";
    ui::Dimensione una = f.misuraBlocco(lunga);
    EXPECT_EQ(una.larghezza, f.misura(lunga).larghezza);
    EXPECT_EQ(una.altezza, f.altezzaRiga());

    for (const std::string& a_capo : {std::string("\r\n"), std::string("\n")}) {
        ui::Dimensione due = f.misuraBlocco(corta + a_capo + lunga);
        EXPECT_EQ(due.larghezza, una.larghezza);
        EXPECT_EQ(due.altezza, 2 * f.altezzaRiga());
    }
}
