// The main window and the settings window on a real desktop: an X server
// (Xvfb) with a window manager (openbox) that frames each window only once
// it is on the screen. Their layouts hold for the client area the window
// manager leaves, the settings and urgent-deadlines windows stand where
// their rules put them over the main window, and the focus comes back
// after a real dialog.
#include "support/ConDesktop.h"
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraCopertina.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/materiali/MatAppGUI.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "gui/procedure/decisioniWPS.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"

#include <string>

namespace ui {
void PrintTo(const Rettangolo& r, std::ostream* os) {
    *os << '{' << r.x << ", " << r.y << ", " << r.larghezza << ", " << r.altezza << '}';
}
}  // namespace ui

namespace {

using prova::asciuga;
using prova::desktop;
using ui::Rettangolo;

class FinestreSulDesktop : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        if (!desktop().pronto) GTEST_SKIP() << desktop().motivo;
        ConFinestraTotale::SetUp();
    }
    ui::Pulsante* pulsanteCopertina(const std::string& chiave) { return finestra->copertina->pulsante(chiave); }
    // A click of the X server's own pointer in the middle of the widget,
    // handled by the program's event loop.
    static void clicVero(const ui::Widget* w) {
        const Rettangolo r = w->rettangoloSchermo();
        ASSERT_TRUE(prova::clicVero(r.x + r.larghezza / 2, r.y + r.altezza / 2));
    }
};

}  // namespace

TEST_F(FinestreSulDesktop, LeFinestreStannoNellAreaCheLaCorniceLascia) {
    apri();
    asciuga();
    const Rettangolo desktop = ui::rettangoloDesktop();
    const Rettangolo esterno = finestra->rettangoloSchermo();
    const Rettangolo client = finestra->rettangoloClient();
    const int w = client.larghezza;
    const int h = client.altezza;

    // The main window: 1024 x 768 centred, framed by the window manager.
    EXPECT_EQ(esterno, (Rettangolo{(desktop.larghezza - 1024) / 2, (desktop.altezza - 768) / 2, 1024, 768}));
    EXPECT_LT(w, 1024) << "no frame from the window manager";
    EXPECT_LT(h, 768 - 20);
    EXPECT_EQ(finestra->getSchede()->rettangolo(), (Rettangolo{0, 0, w, h - 20}));
    for (int n = 0; n < FinestraTotale::NUMERO_PAGINE; ++n)
        EXPECT_EQ(finestra->pagina(n)->rettangolo(), (Rettangolo{5, 35, w - 10, h - 60})) << "page " << n;

    // The settings window over the main window, its buttons inside the
    // client area its own frame leaves, on both pages.
    ui::prova::simulaClic(pulsanteCopertina("btn_Impostazioni"));
    asciuga();
    FinestraImpostazioni& impostazioni = *finestra->finestraImpostazioni;
    ASSERT_TRUE(impostazioni.visibile());
    EXPECT_EQ(impostazioni.rettangoloSchermo(), (Rettangolo{esterno.x + (esterno.larghezza - w) / 2,
                                                             esterno.y + (esterno.altezza - h) / 2, w, h}));
    EXPECT_GE(impostazioni.rettangoloSchermo().y, esterno.y);
    for (int pagina : {1, 0}) {
        SCOPED_TRACE(pagina);
        impostazioni.selezionaScheda(pagina);
        asciuga(100);
        const Rettangolo ci = impostazioni.rettangoloClient();
        EXPECT_LT(ci.altezza, h) << "no frame from the window manager";
        EXPECT_EQ(impostazioni.btnSalva->rettangolo(), (Rettangolo{ci.larghezza - 115, ci.altezza - 35, 100, 25}));
        EXPECT_EQ(impostazioni.btnAnnulla->rettangolo(), (Rettangolo{ci.larghezza - 230, ci.altezza - 35, 100, 25}));
        EXPECT_EQ(impostazioni.paginaGenerale->rettangolo(), (Rettangolo{5, 35, ci.larghezza - 10, ci.altezza - 100}));
    }
    // Closed and opened again from the menu, it keeps its place.
    const Rettangolo postoImpostazioni = impostazioni.rettangoloSchermo();
    ui::prova::simulaChiusura(&impostazioni);
    asciuga(100);
    ui::prova::simulaVoce(finestra->menu->sottomenu(0), 0);
    asciuga();
    EXPECT_EQ(impostazioni.rettangoloSchermo(), postoImpostazioni);
    ui::prova::simulaChiusura(&impostazioni);

    // The urgent deadlines: half the main window's client size, centred
    // on it.
    ui::prova::simulaClic(pulsanteCopertina("btn_Emergenze"));
    asciuga();
    ASSERT_TRUE(finestra->finestraEmergenze->visibile());
    EXPECT_EQ(finestra->finestraEmergenze->rettangoloSchermo(),
              (Rettangolo{esterno.x + (esterno.larghezza - w / 2) / 2, esterno.y + (esterno.altezza - h / 2) / 2,
                          w / 2, h / 2}));
}

// The window manager activates some window when a dialog closes, or none;
// the control that opened the dialog has the focus back in its window, and
// deleting the logo leaves the company's name unselected and unfocused.
TEST_F(FinestreSulDesktop, IlFuocoTornaDopoIlDialogoEIlNomeNonVieneSelezionato) {
    apri();
    dialoghi.reset();  // the real dialogs
    ui::prova::simulaClic(pulsanteCopertina("btn_Impostazioni"));
    asciuga();
    FinestraImpostazioni& impostazioni = *finestra->finestraImpostazioni;
    ui::prova::simulaTesto(impostazioni.txtRagioneSociale, "Acciaierie Rossi & Figli");
    const std::string logo = tmp.sotto("logo.jpg");
    prova::scriviFile(logo, "jpg");

    ui::prova::quandoSiApreUnDialogo([&] { ui::prova::accettaDialogo(logo); });
    ui::prova::simulaClic(impostazioni.btnCaricaLogo);
    asciuga();
    EXPECT_TRUE(impostazioni.btnCaricaLogo->haFuoco());
    EXPECT_EQ(impostazioni.btnCaricaLogo->testo(), traduci("Sostituisci"));

    ui::prova::simulaFuoco(impostazioni.btnEliminaLogo);
    ui::prova::simulaClic(impostazioni.btnEliminaLogo);
    asciuga();
    EXPECT_FALSE(impostazioni.btnEliminaLogo->abilitato());
    EXPECT_FALSE(impostazioni.txtRagioneSociale->haFuoco());
    EXPECT_EQ(ui::prova::selezione(impostazioni.txtRagioneSociale), "");
    EXPECT_EQ(impostazioni.valore("Intestazione2").valore, "Acciaierie Rossi & Figli");
}

// The small tool windows open at the size they are given, every time, on
// a desktop whose window manager may handle the window before the program
// has sized it: the heat certificates of a filler and the base materials
// of a WPS side, many times over.
TEST_F(FinestreSulDesktop, LeFinestrePiccoleSiApronoSempreAllaLoroMisura) {
    apri();
    finestra->ui::Widget::mostra(true);
    asciuga();

    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    finestra->magazzinoGUI->selezionaScheda(MagazzinoGUI::MAT_APP);
    ListaMatAppGUI* filler = finestra->magazzinoGUI->listaMatAppGUI;
    ui::prova::simulaComando(filler->toolbar, ListaRecordGUI::AGGIUNGI);
    asciuga(100);
    AreaLotti& lotti = filler->editorMatApp->lotti;

    finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
    ListaWPSGUI* listaWps = finestra->wpsWpqrGUI->listaWPSGUI;
    ui::prova::simulaComando(listaWps->toolbar, ListaRecordGUI::AGGIUNGI);
    asciuga(100);
    WPSGUI* wps = listaWps->editorWps;

    for (int volta = 0; volta < 15; ++volta) {
        SCOPED_TRACE(volta);
        finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
        asciuga(50);
        clicVero(lotti.pulsanteCertificati);
        asciuga(150);
        ASSERT_NE(lotti.certificati(), nullptr);
        ui::Finestra* certificati = lotti.certificati()->finestra;
        EXPECT_EQ(certificati->rettangoloSchermo(), (Rettangolo{400, 300, 550, 200}));
        // On the screen at that size from the first moment: the window
        // manager never saw the toolkit's default.
        const ui::Dimensione prima = ui::prova::dimensioneAllaPrimaMostra(certificati);
        EXPECT_GT(prima.larghezza, 500);
        EXPECT_GT(prima.altezza, 150);
        EXPECT_GT(certificati->rettangoloClient().larghezza, 500);
        EXPECT_GT(certificati->rettangoloClient().altezza, 150);
        ui::prova::simulaChiusura(certificati);
        asciuga(50);

        finestra->selezionaScheda(FinestraTotale::WPS_WPQR);
        asciuga(50);
        clicVero(wps->tecnica[T_PIU_MATERIALI1]);
        asciuga(150);
        ASSERT_NE(wps->finestraMateriali, nullptr);
        EXPECT_EQ(wps->finestraMateriali->rettangoloSchermo(), (Rettangolo{400, 300, 550, 260}));
        EXPECT_GT(ui::prova::dimensioneAllaPrimaMostra(wps->finestraMateriali).larghezza, 500);
        EXPECT_GT(ui::prova::dimensioneAllaPrimaMostra(wps->finestraMateriali).altezza, 200);
        EXPECT_GT(wps->finestraMateriali->rettangoloClient().larghezza, 500);
        EXPECT_GT(wps->finestraMateriali->rettangoloClient().altezza, 200);
        ui::prova::simulaChiusura(wps->finestraMateriali);
        asciuga(50);
    }
}
