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

// DejaVu Sans, standing in for Tahoma and Arial, is wider than they are: it
// is narrowed to their average character width (the width asked, or the
// face's own), so the captions fit the boxes made for the missing faces.
TEST(Font, IlSostitutoStaNellaLarghezzaDellaFacciaMancante) {
    if (ui::Font("Tahoma", 16, 6, 5).mappato().famiglia != "DejaVu Sans")
        GTEST_SKIP() << "Tahoma is installed here: no stand-in to narrow";
    // Text with the letters in their usual proportion (the classic
    // definition of the average character width).
    const char lettere[] = "abcdefghijklmnopqrstuvwxyz ";
    const int frequenze[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                             56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2, 166};
    std::string campione;
    for (int i = 0; i < 27; ++i)
        campione.append(frequenze[i], lettere[i]);
    auto media = [&](const ui::Font& f) { return f.misura(campione).larghezza / 1000.0; };

    struct Caso {
        ui::FontLogico logico;
        double attesa;
    };
    const std::vector<Caso> casi = {
        // The main window's four fonts and the help window's: the width asked.
        {{"Tahoma", 13, 5, 1}, 5}, {{"Tahoma", 18, 8, 2}, 8}, {{"Tahoma", 16, 6, 5}, 6},
        {{"Tahoma", 11, 4, 1}, 4}, {{"Arial", 16, 6, 1}, 6},
        // No width: the missing face's own at that size.
        {{"Tahoma", 13, 0, 1}, 13 * 0.443}, {{"Arial", 20, 0, 700}, 20 * 0.441},
    };
    for (const Caso& c : casi) {
        const ui::Font f(c.logico);
        SCOPED_TRACE(c.logico.faccia + " " + std::to_string(c.logico.altezza));
        EXPECT_LE(media(f), c.attesa + 0.1);
        EXPECT_GE(media(f), c.attesa - 0.6);
    }
    // Asked by name, DejaVu Sans keeps its own width.
    EXPECT_GT(media(ui::Font("DejaVu Sans", 13, 0, 1)), media(ui::Font("Tahoma", 13, 0, 1)) * 1.08);

    // The home page's settings button is 80 px wide, 2 px of it frame on
    // each side.
    EXPECT_LE(ui::Font("Tahoma", 16, 6, 5).misura("Impostazioni").larghezza, 76);
}
