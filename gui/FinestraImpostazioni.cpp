/*
 * Lets the user edit a working copy of the settings and of the logo and signature images, and
 * makes it final only on Salva. aggiorna() takes fresh copies and rebuilds the pages; confirmed
 * edits then go into the copy through impostaValore(), while image actions change the _tmp files
 * and raise immaginiCambiate. salva() writes images and settings as one step that can be undone,
 * and annulla() drops the edits by running aggiorna() again. Folder moves, backup and restore
 * stand apart: they act at once, without waiting for Salva.
 */
#include "gui/FinestraImpostazioni.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraImpostazioniRegole.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/scegliCartella.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"

namespace {

enum class Carattere { Normale, Grande, Medio };

// Sets one of the main window's fonts and hands back the same pointer with its own type, so that a
// new widget can be wrapped in the call. Without a main window the widget keeps its default font
// and the window can still be built.
template <typename W>
W* conFont(W* widget, Carattere carattere = Carattere::Normale) {
    if (!finestraPrincipale) return widget;
    switch (carattere) {
        case Carattere::Normale: widget->impostaFont(finestraPrincipale->fontNormale); break;
        case Carattere::Grande: widget->impostaFont(finestraPrincipale->fontGrande); break;
        case Carattere::Medio: widget->impostaFont(finestraPrincipale->fontMedio); break;
    }
    return widget;
}

// Only queues: nothing appears until mostraMessaggi() runs. Without a core object or a queue the
// message is dropped.
void accoda(const std::string& testo, const std::string& titolo, int tipo) {
    if (totale && totale->gestoreMessaggi) totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, tipo);
}

// Read anew at each call, so the image paths built on it follow the data folder as soon as it has
// been moved.
std::string cartellaDati() {
    return totale && totale->gestoreCartellaDati ? totale->gestoreCartellaDati->percorsoCartella
                                                 : std::string();
}

std::string percorsoDi(const gestoreCartella* gestore) {
    return gestore ? gestore->percorsoCartella : std::string();
}

}  // namespace

// ------------------------------------------------------------ construction

FinestraImpostazioni::FinestraImpostazioni(ui::Finestra* genitore)
    : ui::Finestra(genitore, ui::Finestra::Tipo::Strumento) {
    // Kept in a replaceable function: the actions that open a file test that it is set, then call
    // it instead of opening the file themselves.
    apriFile = [](const std::string& percorso) { apriDocumentoOSpiega(percorso, false); };
    // The answer decides whether the close goes on: false keeps the window alive.
    onChiusura([this] { return controllaChiusura(); });

    if (genitore) {
        const ui::Rettangolo esterno = genitore->rettangoloSchermo();
        const ui::Rettangolo client = genitore->rettangoloClient();
        // The window takes the size of the parent's client area, centred on its outer frame. A
        // frame 1016 x 738 at (0, 0) with a client of 1000 x 700 puts it at (8, 19).
        posiziona(esterno.x + (esterno.larghezza - client.larghezza) / 2,
                  esterno.y + (esterno.altezza - client.altezza) / 2, client.larghezza,
                  client.altezza);
    }
    impostaTesto("Impostazioni");

    // These first pages do not last: aggiorna(), called below, closes them and makes its own.
    paginaGenerale = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    paginaCommesse = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    paginaCommesse->nascondi();

    // Must exist before aggiorna() is called, since the layout and the tab selection use it.
    // Unlike the pages and the two buttons it is made once and survives each rebuild.
    schede = conFont(new ui::SchedaTab(this));
    schede->aggiungiScheda(traduci("Generale"));
    schede->aggiungiScheda(traduci("Commesse"));
    schede->onCambioInCorso([this](int nuova) { return schedaInCambio(nuova); });
    schede->onCambiata([this] { schedaCambiata(); });
    // The pages are siblings laid over the sheet.
    schede->inFondo();

    aggiorna();
    // Laid out again for the client area it really has: the window
    // manager's frame, or the user, can change it after the first layout,
    // and "Salva" and "Annulla" must stay inside.
    onDimensione([this] { disponi(); });
}

// Without a language manager the key itself is returned, so captions and messages still have some
// text.
std::string FinestraImpostazioni::traduci(const std::string& chiave) const {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

// The queue is shown by the main window's display; without a main window the messages stay queued.
void FinestraImpostazioni::mostraMessaggi() {
    if (finestraPrincipale && finestraPrincipale->getGestoreMessaggi())
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// Brings the window back to what the program and the disk hold, at construction and after each
// save or cancel. The pages and their widgets are made anew, so a widget pointer taken before this
// call must not be used after it.
void FinestraImpostazioni::aggiorna() {
    impostazioni = totale ? totale->impostazioni : std::vector<Impostazione>();
    // The final image comes first, the working file second. This has to precede riempi(), which
    // looks at the working files to set captions and buttons.
    regoleImpostazioni::preparaCopiaLavoro(percorsoLogo(), percorsoLogoLavoro());
    regoleImpostazioni::preparaCopiaLavoro(percorsoFirma(), percorsoFirmaLavoro());
    // The flags describe the working files just renewed. One left raised would make nonSalvate()
    // report a change, or pass an old deletion on to the next save.
    logoEliminato = false;
    firmaEliminata = false;
    immaginiCambiate = false;

    if (paginaGenerale) paginaGenerale->chiudi();
    if (paginaCommesse) paginaCommesse->chiudi();
    // These two are children of the window, not of a page, so closing the pages does not remove
    // them.
    if (btnSalva) btnSalva->chiudi();
    if (btnAnnulla) btnAnnulla->chiudi();
    paginaGenerale = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    paginaCommesse = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);

    // The order matters: layout and filling need the widgets, and the two new pages cover the same
    // rectangle until the selection at the end hides one of them.
    creaWidget();
    disponi();
    riempi();
    selezionaScheda(0);
}

void FinestraImpostazioni::creaWidget() {
    // The creation below lists the keys again; without clearing, each rebuild would add them once
    // more.
    chiaviTesto_.clear();
    chiaviSpunta_.clear();
    creaPaginaGenerale();
    creaPaginaCommesse();
    btnSalva = conFont(new ui::Pulsante(this, traduci("Salva")));
    btnSalva->onClic([this] { salva(); });
    btnAnnulla = conFont(new ui::Pulsante(this, traduci("Annulla")));
    btnAnnulla->onClic([this] { annulla(); });
}

// Ties a box to a setting: the key is listed for the comparison in nonSalvate(), and a confirmed
// text goes into the working copy. The handler copies the pointer and the key because it runs
// after this call has ended.
void FinestraImpostazioni::collegaTesto(ui::CasellaTesto* casella, const std::string& chiave) {
    chiaviTesto_.push_back(chiave);
    casella->onCambioConfermato([this, casella, chiave] { impostaValore(chiave, casella->testo()); });
}

void FinestraImpostazioni::collegaNumero(ui::CasellaTesto* casella, const std::string& chiave) {
    chiaviTesto_.push_back(chiave);
    casella->onCambioConfermato([this, casella, chiave] {
        const std::string testo = casella->testo();
        // Only an accepted text reaches the working copy, so salva() never has to check these
        // numbers again.
        if (regoleImpostazioni::numeroAccettabile(chiave, testo)) {
            impostaValore(chiave, testo);
        } else {
            // The box is reset before the message is shown, so the refused text is already gone
            // when the user reads why.
            casella->impostaTesto(regoleImpostazioni::testoDopoRifiuto(impostazioni, chiave));
            accoda(traduci("DEVE ESSERE INT") + "\n" + traduci("LIMITI_NUMERI_IMPOSTAZIONI"), "Errore",
                   gestoreMessaggi::ERRORE);
        }
        mostraMessaggi();
    });
}

// A tick is stored as the text "1" and its absence as "0"; the key goes to the list of ticks,
// apart from the text keys.
void FinestraImpostazioni::collegaSpunta(ui::CasellaSpunta* casella, const std::string& chiave) {
    chiaviSpunta_.push_back(chiave);
    casella->onClic([this, casella, chiave] { impostaValore(chiave, casella->spuntata() ? "1" : "0"); });
}

// Makes the widgets and their handlers only: disponiPaginaGenerale() places them and riempi()
// gives them their values. A new widget needs an entry in each.
void FinestraImpostazioni::creaPaginaGenerale() {
    ui::Finestra* p = paginaGenerale;
    auto etichetta = [p](const std::string& testo) { return conFont(new ui::Etichetta(p, testo)); };
    auto casella = [p] { return conFont(new ui::CasellaTesto(p)); };
    auto pulsante = [p](const std::string& testo) { return conFont(new ui::Pulsante(p, testo)); };

    grpDatiAzienda = conFont(new ui::Riquadro(p, traduci("Dati azienda")), Carattere::Grande);
    lblLogo = etichetta(traduci("Logo:"));
    btnCaricaLogo = pulsante(traduci("Carica"));
    btnCaricaLogo->onClic([this] { caricaLogo(); });
    btnVediLogo = pulsante(traduci("Vedi"));
    btnVediLogo->onClic([this] { vediLogo(); });
    btnEliminaLogo = pulsante(traduci("Elimina"));
    btnEliminaLogo->onClic([this] { eliminaLogo(); });

    struct Campo {
        ui::Etichetta** etichetta;
        ui::CasellaTesto** casella;
        const char* didascalia;
        const char* chiave;
    };
    // Each row holds the addresses of two member pointers, which the loop fills. The third column
    // is the translation key of the caption and the fourth the key of the setting, and they
    // differ: the box captioned RAGIONE_SOCIALE edits Intestazione2.
    const Campo campi[] = {
        {&lblRagioneSociale, &txtRagioneSociale, "RAGIONE_SOCIALE", "Intestazione2"},
        {&lblIndirizzo, &txtIndirizzo, "INDIRIZZO_AZIENDA", "IndirizzoAzienda"},
        {&lblComune, &txtComune, "COMUNE_AZIENDA", "ComuneAzienda"},
        {&lblAltriRif, &txtAltriRif, "ALTRI_RIF_AZIENDA", "AltriDatiAzienda"},
        {&lblCertificazione, &txtCertificazione, "N_CERTIF_AZIENDA_1090", "Certificazione"},
        {&lblNomeEnte, &txtNomeEnte, "NomeEnteNotif_1090", "NomeEnteNotificato"},
        {&lblEnte, &txtEnte, "N_IdEnteNotif_1090", "EnteNotificato"},
    };
    for (const Campo& c : campi) {
        *c.etichetta = etichetta(traduci(c.didascalia));
        *c.casella = casella();
        collegaTesto(*c.casella, c.chiave);
    }

    grpCartelle = conFont(new ui::Riquadro(p, traduci("PERCORSO_CARTELLE_ARCHIVIO")), Carattere::Grande);
    // The index ties name, path label and button together: 0 report, 1 data, 2 documents, 3
    // modules. riempi() and disponiPaginaGenerale() use the same order; changing it in one place
    // alone would show a path beside another folder's button.
    const char* nomiCartelle[4] = {"percorsoCartellaReport", "percorsoCartellaDati",
                                   "percorsoCartellaDoc", "percorsoCartellaModuli"};
    ui::Pulsante** pulsantiCartelle[4] = {&btnCartellaReport, &btnCartellaDati, &btnCartellaDoc,
                                          &btnCartellaModuli};
    for (int i = 0; i < 4; ++i) {
        lblNomeCartella[i] = conFont(new ui::Etichetta(p, traduci(nomiCartelle[i]) + ": "), Carattere::Medio);
        lblPercorsoCartella[i] = conFont(new ui::Etichetta(p), Carattere::Medio);
        lblPercorsoCartella[i]->impostaBordo(true);
        *pulsantiCartelle[i] = pulsante(traduci("cambiaPercorso"));
    }
    btnCartellaReport->onClic([this] { spostaCartellaReport(); });
    btnCartellaDati->onClic([this] { spostaCartellaDati(); });
    btnCartellaDoc->onClic([this] { spostaCartellaDoc(); });
    btnCartellaModuli->onClic([this] { spostaCartellaModuli(); });

    btnBackup = pulsante(traduci("backup"));
    btnBackup->onClic([this] { backup(); });
    btnRestore = pulsante(traduci("restore"));
    btnRestore->onClic([this] { restore(); });
    btnAiuto = pulsante("?");
    btnAiuto->onClic([this] { aiutoBackup(); });
    btnStorico = pulsante(traduci("storico"));
    btnStorico->onClic([this] { storicoBackup(); });

    chkAggiornamenti = conFont(new ui::CasellaSpunta(p, traduci("PERMESSO_AGG_AUTOM")));
    collegaSpunta(chkAggiornamenti, "aggiornamentiAutomatici");

    lblPeriodoEmergenze = etichetta(traduci("periodoEmergenza(giorni)") + ":");
    txtPeriodoEmergenze = casella();
    // The two number boxes go through collegaNumero(), which can refuse a text; the company data
    // above take any text.
    collegaNumero(txtPeriodoEmergenze, "periodoEmergenze");
    lblVersioniCommesse = etichetta(traduci("versioni_precedente_di_commesse(numero)") + ":");
    txtVersioniCommesse = casella();
    collegaNumero(txtVersioniCommesse, "versioniCommesse");
}

void FinestraImpostazioni::creaPaginaCommesse() {
    ui::Finestra* p = paginaCommesse;
    // The first argument is the translation key of the caption, the second the key of the setting
    // that the tick changes.
    auto spunta = [this, p](const std::string& didascalia, const std::string& chiave) {
        ui::CasellaSpunta* c = conFont(new ui::CasellaSpunta(p, traduci(didascalia)));
        collegaSpunta(c, chiave);
        return c;
    };
    auto etichetta = [this, p](const std::string& didascalia) {
        return conFont(new ui::Etichetta(p, traduci(didascalia)));
    };

    grpCommesse = conFont(new ui::Riquadro(p, traduci("GEST_SW_COMMESSA")), Carattere::Grande);
    chkAlberiAperti = spunta("TIENI_LISTE_APERTE", "alberiCommessaAperte");
    grpDocumenti = conFont(new ui::Riquadro(p, traduci("GEST_DOCUM")), Carattere::Grande);
    lblComposizioneCE = etichetta("COMPOS_ETICH_CE");
    cmbComposizioneCE = conFont(new ui::ElencoDiscesa(p));
    // The position in this list is what gets stored: choosing nome_marca_e_codice writes "1".
    // Reordering the entries would change the meaning of settings already saved, so a new entry
    // belongs at the end.
    for (const char* voce : {"solo_codice", "nome_marca_e_codice", "commessa_nome_marca_e_codice"})
        cmbComposizioneCE->aggiungi(traduci(voce));
    cmbComposizioneCE->onSelezione([this] {
        impostaValore("composizioneEtichettaCE", interoInStringa(cmbComposizioneCE->selezionato()));
    });
    chkPianoSaldature = spunta("DIV_PS_PER_MARCHE", "gestionePianoSaldature");
    chkPianoControlli = spunta("DIV_PCF_PER_MARCHE", "gestionePianoControlliFabbricazione");
    chkPrelavorazione = spunta("DIV_PM_PER_MARCHE", "gestionePrelavorazioneMateriali");

    lblLegaleRappresentante = etichetta("NOME_LEG_RAPPR");
    txtLegaleRappresentante = conFont(new ui::CasellaTesto(p));
    collegaTesto(txtLegaleRappresentante, "nomeLegaleRappresentante");

    lblFirma = etichetta("FIRMA_LEG_RAPPR");
    btnFirma = conFont(new ui::Pulsante(p, traduci("IMP_VEDI")));
    btnFirma->onClic([this] { caricaFirma(); });
    btnEliminaFirma = conFont(new ui::Pulsante(p, traduci("IMP_ELIMINA")));
    btnEliminaFirma->onClic([this] { eliminaFirma(); });

    lblMisuraFirma = etichetta("MISURA_FIRMA");
    txtMisuraFirma = conFont(new ui::CasellaTesto(p));
    txtMisuraFirma->onCambioConfermato([this] { controllaMisuraFirma(); });
    // This box has its own check instead of collegaTesto(), so its key has to be listed by hand
    // for nonSalvate().
    chiaviTesto_.push_back("misuraFirma");

    chkDataFirma = spunta("DATA_FIRMA_AUTOM_IN_DICHIAR_CONFORM", "usaDataFirmaDC");
}

// An accepted size goes into the working copy; a refused one leaves the copy unchanged.
void FinestraImpostazioni::controllaMisuraFirma() {
    const std::string testo = txtMisuraFirma->testo();
    if (regoleImpostazioni::misuraFirmaAccettabile(testo)) {
        impostaValore("misuraFirma", testo);
        return;
    }
    // The box shows what the settings hold again (the default they stand for
    // when they hold none).
    txtMisuraFirma->impostaTesto(regoleImpostazioni::testoCampo(impostazioni, "misuraFirma"));
    // Shown directly rather than queued, so it appears even when there is no main window to
    // display the queue.
    ui::messaggio(this, traduci("CF_ERR"), traduci("La dimensione deve essere un numero intero!"),
                  ui::Pulsanti::Ok, ui::Icona::Errore);
}

// ------------------------------------------------------------ layout

void FinestraImpostazioni::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    const int w = client.larghezza;
    const int h = client.altezza;
    // With a client of 1000 x 700 the sheet is 640 high and the pages run from y 35 to 635, inside
    // it. Salva then spans x 885 to 985 and Annulla 770 to 870, both at y 665, below the sheet.
    schede->posiziona(0, 0, w, h - 60);
    paginaGenerale->posiziona(5, 35, w - 10, h - 100);
    paginaCommesse->posiziona(5, 35, w - 10, h - 100);
    disponiPaginaGenerale();
    disponiPaginaCommesse();
    btnSalva->posiziona(w - 115, h - 35, 100, 25);
    btnAnnulla->posiziona(w - 230, h - 35, 100, 25);
}

void FinestraImpostazioni::disponiPaginaGenerale() {
    const int w = rettangoloClient().larghezza;
    // w is the width of the whole window, while the page is 10 narrower: a group from x 5, w - 30
    // wide, ends 15 pixels before the page's right edge.
    grpDatiAzienda->posiziona(5, 5, w - 30, 220);
    lblLogo->posiziona(15, 35, 300, 20);
    btnCaricaLogo->posiziona(325, 35, 70, 20);
    btnVediLogo->posiziona(400, 35, 70, 20);
    btnEliminaLogo->posiziona(475, 35, 70, 20);

    // Both arrays must list the fields in the same order, since the loop puts label and box with
    // the same index on one row.
    ui::Etichetta* etichette[] = {lblRagioneSociale, lblIndirizzo, lblComune, lblAltriRif,
                                  lblCertificazione, lblNomeEnte, lblEnte};
    ui::CasellaTesto* caselle[] = {txtRagioneSociale, txtIndirizzo, txtComune, txtAltriRif,
                                   txtCertificazione, txtNomeEnte, txtEnte};
    for (int i = 0; i < 7; ++i) {
        // The seven rows start at y 58 and step by 23: the last is at 196 and ends at 216, inside
        // the group that ends at 225. An eighth would start at 219 and cross that edge.
        etichette[i]->posiziona(15, 58 + 23 * i, 300, 20);
        caselle[i]->posiziona(325, 58 + 23 * i, 250, 20);
    }

    grpCartelle->posiziona(5, 240, w - 30, 160);
    ui::Pulsante* pulsantiCartelle[4] = {btnCartellaReport, btnCartellaDati, btnCartellaDoc,
                                         btnCartellaModuli};
    for (int i = 0; i < 4; ++i) {
        // The rows lie at y 265, 290, 315 and 340. The last ends at 360, just above the backup
        // buttons at 365, so a fifth folder would need those moved and the group made taller.
        const int y = 265 + 25 * i;
        lblNomeCartella[i]->posiziona(10, y, 150, 20);
        lblPercorsoCartella[i]->posiziona(170, y, 600, 20);
        pulsantiCartelle[i]->posiziona(780, y, 100, 20);
    }
    btnBackup->posiziona(10, 365, 100, 20);
    btnRestore->posiziona(120, 365, 100, 20);
    btnAiuto->posiziona(230, 365, 20, 20);
    btnStorico->posiziona(260, 365, 100, 20);

    lblPeriodoEmergenze->posiziona(10, 410, 400, 20);
    txtPeriodoEmergenze->posiziona(425, 410, 100, 20);
    lblVersioniCommesse->posiziona(10, 435, 400, 20);
    txtVersioniCommesse->posiziona(425, 435, 100, 20);
    chkAggiornamenti->posiziona(10, 470, 500, 20);
}

// Places the widgets row by row in the order of the calls, unlike the general page with its fixed
// coordinates. A new row is added by a call at the right point, without recomputing the rows
// below.
void FinestraImpostazioni::disponiPaginaCommesse() {
    const ui::Rettangolo pagina = paginaCommesse->rettangoloClient();
    const int larghezza = pagina.larghezza;
    ui::PosizionatoreRighe righe(pagina, 5);
    auto spazioVerticale = [&righe] {
        righe.piazza(10, 10);
        righe.nuovaRiga();
    };
    // An empty cell at the start of a row, which sets the widgets in from the edge of their group.
    auto rientro = [&righe] { righe.piazza(10, 20); };

    spazioVerticale();
    righe.piazza(grpCommesse, larghezza - 30, 30, 70);
    righe.nuovaRiga();
    rientro();
    righe.piazza(chkAlberiAperti, 700, 20);
    righe.nuovaRiga();

    spazioVerticale();
    righe.piazza(grpDocumenti, larghezza - 30, 30, 260);
    righe.nuovaRiga();
    rientro();
    righe.piazza(lblComposizioneCE, 250, 20);
    righe.piazza(cmbComposizioneCE, 300, 20, 200);
    // The order here, not that of creation, decides the place: chkDataFirma is made last but
    // stands above the representative's name.
    for (ui::CasellaSpunta* c : {chkPianoSaldature, chkPianoControlli, chkPrelavorazione, chkDataFirma}) {
        righe.nuovaRiga();
        rientro();
        righe.piazza(c, 700, 20);
    }
    righe.nuovaRiga();
    rientro();
    righe.piazza(lblLegaleRappresentante, 250, 20);
    righe.piazza(txtLegaleRappresentante, 300, 20);
    righe.nuovaRiga();
    rientro();
    righe.piazza(lblFirma, 250, 20);
    righe.piazza(btnFirma, 100, 20);
    righe.piazza(btnEliminaFirma, 100, 20);
    righe.nuovaRiga();
    rientro();
    righe.piazza(lblMisuraFirma, 250, 20);
    righe.piazza(txtMisuraFirma, 100, 20);
}

// ------------------------------------------------------------ filling

void FinestraImpostazioni::riempi() {
    using namespace regoleImpostazioni;
    // The boxes are rewritten from the working copy, not from the saved settings, so confirmed
    // edits survive when this runs again after an image or folder action.
    txtRagioneSociale->impostaTesto(testoCampo(impostazioni, "Intestazione2"));
    txtIndirizzo->impostaTesto(testoCampo(impostazioni, "IndirizzoAzienda"));
    txtComune->impostaTesto(testoCampo(impostazioni, "ComuneAzienda"));
    txtAltriRif->impostaTesto(testoCampo(impostazioni, "AltriDatiAzienda"));
    txtCertificazione->impostaTesto(testoCampo(impostazioni, "Certificazione"));
    txtNomeEnte->impostaTesto(testoCampo(impostazioni, "NomeEnteNotificato"));
    txtEnte->impostaTesto(testoCampo(impostazioni, "EnteNotificato"));

    // The working file decides, so a logo loaded but not yet saved already turns the caption to
    // Sostituisci and enables the other two buttons.
    const bool logo = esisteLogo();
    btnCaricaLogo->impostaTesto(traduci(logo ? "Sostituisci" : "Carica"));
    btnVediLogo->abilita(logo);
    btnEliminaLogo->abilita(logo);

    if (totale) {
        // Same order as the rows made in creaPaginaGenerale(); a null manager gives an empty path.
        const gestoreCartella* gestori[4] = {totale->gestoreCartellaReportCommesse,
                                             totale->gestoreCartellaDati,
                                             totale->gestoreCartellaZuvidiVA,
                                             totale->gestoreCartellaModuli};
        for (int i = 0; i < 4; ++i) lblPercorsoCartella[i]->impostaTesto(percorsoDi(gestori[i]));
    }

    chkAggiornamenti->spunta(spuntata(impostazioni, "aggiornamentiAutomatici"));
    txtPeriodoEmergenze->impostaTesto(testoCampo(impostazioni, "periodoEmergenze"));
    txtVersioniCommesse->impostaTesto(testoCampo(impostazioni, "versioniCommesse"));

    chkAlberiAperti->spunta(spuntata(impostazioni, "alberiCommessaAperte"));
    cmbComposizioneCE->seleziona(sceltaComposizione(impostazioni));
    chkPianoSaldature->spunta(spuntata(impostazioni, "gestionePianoSaldature"));
    chkPianoControlli->spunta(spuntata(impostazioni, "gestionePianoControlliFabbricazione"));
    chkPrelavorazione->spunta(spuntata(impostazioni, "gestionePrelavorazioneMateriali"));
    chkDataFirma->spunta(spuntata(impostazioni, "usaDataFirmaDC"));
    // With no value stored the box is left as it is.
    if (haValore("nomeLegaleRappresentante"))
        txtLegaleRappresentante->impostaTesto(valore("nomeLegaleRappresentante").valore);
    txtMisuraFirma->impostaTesto(testoCampo(impostazioni, "misuraFirma"));

    const bool firma = esisteFirma();
    // One button serves for viewing and for loading. Its caption rests on the same test that
    // caricaFirma() uses to choose, and it stays enabled because one of the two is always
    // possible.
    btnFirma->impostaTesto(traduci(firma ? "IMP_VEDI" : "IMP_CARICA"));
    btnFirma->abilita(true);
    btnEliminaFirma->abilita(firma);
}

// ------------------------------------------------------------ pages

void FinestraImpostazioni::selezionaScheda(int indice) {
    if (!schedaInCambio(indice)) return;
    schede->seleziona(indice);
    // Called by hand so that the right page shows even when the tab was already selected, as when
    // aggiorna() rebuilds the pages with tab 0 in front.
    schedaCambiata();
}

// Accepts each change. Both the tab control and selezionaScheda() ask it, so answering false here
// would stop a change from either.
bool FinestraImpostazioni::schedaInCambio(int) { return true; }

void FinestraImpostazioni::schedaCambiata() {
    // The two pages lie on the same rectangle, so showing one always goes with hiding the other;
    // any other index leaves both as they are.
    switch (schede->selezionata()) {
        case 0:
            paginaGenerale->mostra();
            paginaCommesse->nascondi();
            break;
        case 1:
            paginaCommesse->mostra();
            paginaGenerale->nascondi();
            break;
        default: break;
    }
}

// Says yes only after consentiChiusura(). In the other cases the window is at most hidden, by
// salva() or annulla(), and the same object serves for the next opening.
bool FinestraImpostazioni::controllaChiusura() {
    if (chiusuraConsentita) return true;
    if (!nonSalvate()) {
        // With nothing to lose no question is asked: the window is hidden and refreshed.
        annulla();
        return false;
    }
    switch (ui::messaggio(this, traduci("CF_ATTENZIONE"), traduci("SALVARE_IMPOSTAZIONI"),
                          ui::Pulsanti::SiNoAnnulla, ui::Icona::Domanda)) {
    case ui::Risposta::Si: salva(); break;  // a failed save stays open, with its error
    case ui::Risposta::No: annulla(); break;
    // Any other answer leaves the window open with its edits.
    default: break;
    }
    return false;
}

bool FinestraImpostazioni::nonSalvate() const {
    const std::vector<Impostazione> salvate = totale ? totale->impostazioni : std::vector<Impostazione>();
    // Fields are compared with the saved settings, but images go by the flag alone: once raised it
    // stays up until aggiorna(), even if the same picture is loaded again.
    return immaginiCambiate || !regoleImpostazioni::stessiCampi(impostazioni, salvate, chiaviTesto_, chiaviSpunta_);
}

// From here on closes pass without a question, so unsaved edits have to be dealt with before this
// call.
void FinestraImpostazioni::consentiChiusura() { chiusuraConsentita = true; }

// ------------------------------------------------------------ pending settings

bool FinestraImpostazioni::haValore(const std::string& chiave) const {
    return regoleImpostazioni::haValore(impostazioni, chiave);
}

Impostazione FinestraImpostazioni::valore(const std::string& chiave) const {
    return regoleImpostazioni::valore(impostazioni, chiave);
}

// Changes the working copy only: the program goes on with its own settings until salva() hands
// this copy over. The result is always true.
bool FinestraImpostazioni::impostaValore(const std::string& chiave, const std::string& nuovo) {
    regoleImpostazioni::impostaValore(impostazioni, chiave, nuovo);
    return true;
}

// ------------------------------------------------------------ Salva, Annulla

bool FinestraImpostazioni::salva() {
    // Without a core object there is nowhere to save, and the window stays open with its edits.
    if (!totale) return false;
    // The logo, the signature and the settings file change together: when
    // one cannot be written, those already written are put back.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    // After a restore or a move of the dati folder the images on disk are
    // the restored ones: nothing of this window may overwrite them.
    const std::string nonScritta = totale->salvataggiBloccati() ? std::string()
                                   : !salvaLogo()                ? percorsoLogo()
                                   : !salvaFirma()               ? percorsoFirma()
                                                                 : std::string();
    // The chain above stops at the first failure: when the logo cannot be written the signature is
    // not tried, and the path names the logo. An empty path means that both went through or that
    // saves are blocked.
    if (!nonScritta.empty()) {
        listaRecord::annullaSalvataggio(totale, insieme);
        // The reports would go on printing the old image unnoticed.
        accoda(traduci("IMMAGINI_NON_SALVATE") + "\n" + nonScritta, "Errore", gestoreMessaggi::ERRORE);
        mostraMessaggi();
        return false;
    }
    // salvaImpostazioni() takes no argument, so the new values must be in the core object before
    // it is called. This copy is what the two failure branches below put back.
    const std::vector<Impostazione> precedenti = totale->impostazioni;
    totale->impostazioni = impostazioni;
    if (!totale->salvaImpostazioni()) {
        listaRecord::annullaSalvataggio(totale, insieme);
        // What the program holds stays what the file holds; the edits stay
        // here for another try. While saves wait for a restart the refusal
        // has already said so, and another try would not help.
        totale->impostazioni = precedenti;
        if (!totale->salvataggiBloccati())
            accoda(traduci("IMPOSTAZIONI_NON_SALVATE") + "\n" + totale->percorsoImpostazioni(), "Errore",
                   gestoreMessaggi::ERRORE);
        mostraMessaggi();
        return false;
    }
    // The files stand only once their journal is closed; one that cannot
    // be would be undone at the next start.
    if (!listaRecord::concludiSalvataggio(totale, insieme, "", "IMPOSTAZIONI_NON_SALVATE")) {
        // The program's own settings go back to the old values here too; the working copy keeps
        // the edits and the window stays open.
        totale->impostazioni = precedenti;
        mostraMessaggi();
        return false;
    }
    // Reached only once the save is concluded, so the other windows are refreshed with values that
    // will stand.
    if (finestraPrincipale) finestraPrincipale->aggiornaTutto();
    nascondi();
    // Has to follow the save: it takes new working copies from the images and settings just
    // written and lowers the flags, so the next opening starts with nothing unsaved.
    aggiorna();
    mostraMessaggi();
    return true;
}

// Nothing final has been changed by the edits, so dropping them is just a matter of taking fresh
// copies. Hiding comes first, so the rebuild is not seen.
void FinestraImpostazioni::annulla() {
    nascondi();
    aggiorna();
}

// ------------------------------------------------------------ images

std::string FinestraImpostazioni::percorsoLogo() const { return cartellaDati() + "/logo.jpg"; }
// Loading, viewing and deleting work on this file; logo.jpg changes only when salvaLogo() confirms
// it. The signature has the same pair of files.
std::string FinestraImpostazioni::percorsoLogoLavoro() const { return cartellaDati() + "/logo_tmp.jpg"; }
std::string FinestraImpostazioni::percorsoFirma() const { return cartellaDati() + "/firma.jpg"; }
std::string FinestraImpostazioni::percorsoFirmaLavoro() const { return cartellaDati() + "/firma_tmp.jpg"; }

// Tells whether the window holds a logo at this moment, which can differ from what is saved until
// Salva or Annulla.
bool FinestraImpostazioni::esisteLogo() const {
    return regoleImpostazioni::immaginePresente(percorsoLogoLavoro());
}

bool FinestraImpostazioni::esisteFirma() const {
    return regoleImpostazioni::immaginePresente(percorsoFirmaLavoro());
}

// The flag goes along with the paths: it is true only when the logo was deleted in this window and
// no other was loaded since. False stops salva(), which then names this image in its error.
bool FinestraImpostazioni::salvaLogo() {
    return regoleImpostazioni::confermaImmagine(percorsoLogoLavoro(), percorsoLogo(), logoEliminato);
}

bool FinestraImpostazioni::salvaFirma() {
    return regoleImpostazioni::confermaImmagine(percorsoFirmaLavoro(), percorsoFirma(), firmaEliminata);
}

namespace {
// Limited to .jpg because the images are kept under fixed .jpg names.
const ui::FiltroFile filtroImmagini{"immagini (*.jpg)", "*.jpg"};
}

void FinestraImpostazioni::caricaLogo() {
    const std::string scelto = ui::apriFile(this, "", filtroImmagini);
    if (scelto.empty()) return;
    if (caricaImmagine(scelto, percorsoLogoLavoro())) {
        // A new picture cancels an earlier deletion; left raised, the flag would tell salvaLogo()
        // that the logo is to go. After a failed load both flags stay as they were.
        logoEliminato = false;
        immaginiCambiate = true;
    }
    // Runs after a failure too, so caption and buttons match whatever the working file now holds.
    riempi();
    mostraMessaggi();
}

// An empty reason means success; otherwise the reason is queued for the caller to show. The
// translation is passed in as a function because the rules have no access to this window.
bool FinestraImpostazioni::caricaImmagine(const std::string& scelto, const std::string& lavoro) {
    const std::string motivo =
        regoleImpostazioni::caricaImmagine(scelto, lavoro, [this](const std::string& chiave) { return traduci(chiave); });
    if (motivo.empty()) return true;
    accoda(motivo, traduci("CF_ERR"), gestoreMessaggi::ERRORE);
    return false;
}

void FinestraImpostazioni::vediLogo() {
    if (esisteLogo()) {
        // Opens the working file, so the user sees the logo that Salva would keep, not the one
        // saved before.
        if (apriFile) apriFile(percorsoLogoLavoro());
        return;
    }
    ui::messaggio(this, "Errore", "Il file non esiste o \xE8 danneggiato", ui::Pulsanti::Ok, ui::Icona::Errore);
}

// Empties only the working file. The saved logo stays until Salva, and Annulla brings it back,
// which is why no question is asked here.
void FinestraImpostazioni::eliminaLogo() {
    if (regoleImpostazioni::svuotaImmagine(percorsoLogoLavoro())) {
        logoEliminato = true;
        immaginiCambiate = true;
    }
    riempi();
}

// Only a Yes counts: closing the box in any other way is taken as a refusal.
bool FinestraImpostazioni::confermaFirma(const std::string& chiave) {
    return ui::messaggio(this, traduci("CF_ATTENZIONE"), traduci(chiave), ui::Pulsanti::SiNo,
                         ui::Icona::Domanda) == ui::Risposta::Si;
}

// With a signature present this only opens it for viewing; to replace it the user has to delete it
// first. Without one it asks for consent, then for the file.
void FinestraImpostazioni::caricaFirma() {
    if (esisteFirma()) {
        if (apriFile) apriFile(percorsoFirmaLavoro());
        return;
    }
    if (!confermaFirma("CONFERMA_CARICA_FIRMA")) return;
    const std::string scelto = ui::apriFile(this, "", filtroImmagini);
    if (scelto.empty()) return;
    if (caricaImmagine(scelto, percorsoFirmaLavoro())) {
        firmaEliminata = false;
        immaginiCambiate = true;
    }
    riempi();
    mostraMessaggi();
}

void FinestraImpostazioni::eliminaFirma() {
    if (!confermaFirma("CONFERMA_ELIMINA_FIRMA")) return;
    // Like the logo, the signature leaves only the working file here, even after the question; its
    // final file waits for Salva.
    if (regoleImpostazioni::svuotaImmagine(percorsoFirmaLavoro())) {
        firmaEliminata = true;
        immaginiCambiate = true;
    }
    riempi();
}

// ------------------------------------------------------------ data folders

std::string FinestraImpostazioni::cartellaScelta() {
    // An empty result stands for a cancel as well as a refused folder. Only the refusal queues a
    // message, so callers can stop on empty and show the queue in either case.
    const std::string scelta = scegliCartella();
    // The path is kept as text and read back at every start: one that would
    // not name this very folder again is refused before anything is copied.
    if (scelta.empty() || (os::eCartella(scelta) && os::percorsoFedele(scelta))) return scelta;
    accoda(traduci("CARTELLA_SCELTA_NON_USABILE") + "\n" + scelta, traduci("GESTORE_CARTELLE_MESS"),
           gestoreMessaggi::ERRORE);
    return std::string();
}

// Moves the folder at once, whatever becomes of the other edits in this window. A null manager
// does nothing beyond showing the queue; one that is not null also means that the core object
// exists, which the code below relies on.
void FinestraImpostazioni::spostaCartella(gestoreCartella* gestore, const std::string& chiaveMessaggio) {
    const std::string scelta = cartellaScelta();
    if (!scelta.empty() && gestore) {
        // Taken before the move, because percorsoLogoLavoro() is built on the current data folder
        // and afterwards would no longer give the old place.
        const std::string logoPrima = percorsoLogoLavoro();
        const std::string firmaPrima = percorsoFirmaLavoro();
        if (gestore->spostaCartella(scelta)) {
            // The rows of the logo and the signature go on showing what the
            // window holds, now from the new place.
            if (gestore == totale->gestoreCartellaDati) {
                regoleImpostazioni::seguiCopiaLavoro(logoPrima, percorsoLogoLavoro(), percorsoLogo());
                regoleImpostazioni::seguiCopiaLavoro(firmaPrima, percorsoFirmaLavoro(), percorsoFirma());
            }
            // A move done is told as done; the dati folder's also asks for a
            // restart, and saves wait for it: a warning.
            if (gestore == totale->gestoreCartellaDati)
                accoda(traduci(chiaveMessaggio), traduci("CF_ATTENZIONE"), gestoreMessaggi::AVVISO);
            else
                accoda(traduci(chiaveMessaggio), traduci("CF_INFO"), gestoreMessaggi::INFORMAZIONE);
        }
        // Also after a move that failed, so the labels show the paths the managers really hold.
        riempi();
    }
    mostraMessaggi();
}

// Without a core object null is passed, which spostaCartella() accepts.
void FinestraImpostazioni::spostaCartellaReport() {
    spostaCartella(totale ? totale->gestoreCartellaReportCommesse : nullptr, "SPOSTAMENTO_CARTELLA_REPORT");
}

void FinestraImpostazioni::spostaCartellaDati() {
    spostaCartella(totale ? totale->gestoreCartellaDati : nullptr, "SPOSTAMENTO_CARTELLA_DATI");
}

void FinestraImpostazioni::spostaCartellaDoc() {
    spostaCartella(totale ? totale->gestoreCartellaZuvidiVA : nullptr, "SPOSTAMENTO_CARTELLA_DOC");
}

void FinestraImpostazioni::spostaCartellaModuli() {
    spostaCartella(totale ? totale->gestoreCartellaModuli : nullptr, "SPOSTAMENTO_CARTELLA_MODULI");
}

void FinestraImpostazioni::backup() {
    const std::string scelta = cartellaScelta();
    // The tests run from left to right, so nothing is exported after a cancel. Edits still pending
    // in this window are not saved first.
    if (!scelta.empty() && totale && gestoreCartella::esportaTutti(totale, scelta))
        accoda(traduci("BACKUP_SUCCESSO"), traduci("CF_INFO"), gestoreMessaggi::INFORMAZIONE);
    mostraMessaggi();
}

void FinestraImpostazioni::restore() {
    const std::string scelta = cartellaScelta();
    if (scelta.empty() || !totale) {
        mostraMessaggi();
        return;
    }
    // A backup that lacks a folder or never finished is refused (and
    // reported) before anything is asked or touched; a complete one is
    // restored only on a yes.
    const bool completo = gestoreCartella::backupCompleto(totale, scelta);
    // Only a complete backup is worth a question. An incomplete one goes on to importaTutti()
    // without it, so that call must keep refusing it by itself.
    if (completo && ui::messaggio(this, traduci("CF_ATTENZIONE"), traduci("CONFERMA_RESTORE"),
                                  ui::Pulsanti::SiNo, ui::Icona::Domanda) != ui::Risposta::Si) {
        mostraMessaggi();
        return;
    }
    // After a restore the lists in memory are stale: the managers block every
    // save until the program starts again, which the user is asked to do.
    // A restore that stands has said so itself.
    if (gestoreCartella::importaTutti(totale, scelta)) {
        accoda(traduci("CHIUDERE_APRIRE_PROGRAMMA"), traduci("CF_ATTENZIONE"), gestoreMessaggi::AVVISO);
    } else if (totale->salvataggiBloccati()) {
        // Failed once it had begun: put back (or, where the undo could not
        // finish, left for the next start to put back), and saves are
        // blocked until the restart.
        accoda(traduci("CHIUDERE_APRIRE_PROGRAMMA"), traduci("CF_ATTENZIONE"), gestoreMessaggi::AVVISO);
    }
    mostraMessaggi();
}

void FinestraImpostazioni::aiutoBackup() {
    accoda(traduci("HELP_BACKUP_RESTORE"), traduci("CF_INFO"), gestoreMessaggi::INFORMAZIONE);
    mostraMessaggi();
}

void FinestraImpostazioni::storicoBackup() {
    const std::string giornale =
        totale && totale->gestoreCartellaDati ? totale->gestoreCartellaDati->percorsoLogBackup() : "";
    // A path that is not empty proves that the core object exists, so totale can be used in the
    // tests after it. The file itself may not exist yet, and then the user is told that there is
    // no backup.
    if (!giornale.empty() && totale->gestoreFile && totale->gestoreFile->eFile(giornale)) {
        if (apriFile) apriFile(giornale);
    } else {
        accoda(traduci("NESSUN_BACKUP"), traduci("CF_INFO"), gestoreMessaggi::INFORMAZIONE);
    }
    mostraMessaggi();
}
