#pragma once
// The settings window: company data, logo, data folders with backup and
// restore, warning period and job versions (page Generale); job options,
// legal representative and signature (page Commesse).
//
// The window edits a pending copy of the settings and working copies of
// the two images (logo_tmp.jpg, firma_tmp.jpg in the dati folder); only
// "Salva" writes them back, "Annulla" and every rebuild throw them away.
// Folder moves, backup and restore act at once.

#include "core/Impostazione.h"
#include "platform/ui/Finestra.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class SchedaTab;
class Pulsante;
class Etichetta;
class CasellaTesto;
class CasellaSpunta;
class ElencoDiscesa;
class Riquadro;
}  // namespace ui

class gestoreCartella;

class FinestraImpostazioni : public ui::Finestra {
public:
    // Built once by the main window, which hides it at once.
    explicit FinestraImpostazioni(ui::Finestra* genitore);

    // Pending copy := stored settings, working images := committed images,
    // both pages rebuilt, page Generale shown.
    void aggiorna();
    // 0 Generale, 1 Commesse; the caller makes the window visible first.
    void selezionaScheda(int indice);

    // ---- Pending settings ----
    bool haValore(const std::string& chiave) const;
    Impostazione valore(const std::string& chiave) const;
    bool impostaValore(const std::string& chiave, const std::string& valore);
    const std::vector<Impostazione>& impostazioniInSospeso() const { return impostazioni; }

    // ---- Building, layout, filling ----
    void creaWidget();
    void creaPaginaGenerale();
    void creaPaginaCommesse();
    void disponi();
    void disponiPaginaGenerale();
    void disponiPaginaCommesse();
    void riempi();

    // ---- Window events ----
    bool schedaInCambio(int nuova);
    void schedaCambiata();
    // Closing by the close box with edits not saved asks, as the buttons
    // make clear: Yes saves (a failed save keeps the window open), No drops
    // them, Cancel keeps the window open. Either way the window is hidden,
    // never destroyed, and shows the saved values when opened again.
    bool controllaChiusura();
    // Edits of this window (values, logo, signature) not yet saved.
    bool nonSalvate() const;
    // From now on the close box really closes (the program is ending).
    void consentiChiusura();

    // ---- Buttons ----
    // False when the images or the settings could not be written: the
    // window then stays open with its edits and an error is shown.
    bool salva();
    void annulla();

    // A chosen image that cannot be read, or a working copy that cannot be
    // written, is told, naming the file; the working copy stays as it was.
    void caricaLogo();
    void vediLogo();
    void eliminaLogo();
    void caricaFirma();
    void eliminaFirma();
    // Commit the working images. Only a readable working copy is copied
    // (through a temporary file); an empty one empties the committed file
    // only after an explicit delete in this window.
    bool salvaLogo();
    bool salvaFirma();
    bool esisteLogo() const;
    bool esisteFirma() const;

    void spostaCartellaReport();
    void spostaCartellaDati();
    void spostaCartellaDoc();
    void spostaCartellaModuli();
    void backup();
    void restore();
    void aiutoBackup();
    void storicoBackup();

    // Paths of the images in the dati folder.
    std::string percorsoLogo() const;
    std::string percorsoLogoLavoro() const;
    std::string percorsoFirma() const;
    std::string percorsoFirmaLavoro() const;

    // Hands a file to the desktop; tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

    // ---- Widgets (owned by the toolkit) ----
    ui::SchedaTab* schede = nullptr;
    ui::Finestra* paginaGenerale = nullptr;
    ui::Finestra* paginaCommesse = nullptr;

    ui::Pulsante* btnCaricaLogo = nullptr;
    ui::Pulsante* btnVediLogo = nullptr;
    ui::Pulsante* btnEliminaLogo = nullptr;
    ui::Pulsante* btnSalva = nullptr;
    ui::Pulsante* btnAnnulla = nullptr;
    ui::Pulsante* btnCartellaReport = nullptr;
    ui::Pulsante* btnCartellaDati = nullptr;
    ui::Pulsante* btnCartellaDoc = nullptr;
    ui::Pulsante* btnCartellaModuli = nullptr;
    ui::Pulsante* btnBackup = nullptr;
    ui::Pulsante* btnRestore = nullptr;
    ui::Pulsante* btnAiuto = nullptr;
    ui::Pulsante* btnStorico = nullptr;
    ui::Pulsante* btnFirma = nullptr;
    ui::Pulsante* btnEliminaFirma = nullptr;

    ui::Etichetta* lblRagioneSociale = nullptr;
    ui::Etichetta* lblIndirizzo = nullptr;
    ui::Etichetta* lblComune = nullptr;
    ui::Etichetta* lblAltriRif = nullptr;
    ui::Etichetta* lblCertificazione = nullptr;
    ui::Etichetta* lblNomeEnte = nullptr;
    ui::Etichetta* lblEnte = nullptr;
    ui::Etichetta* lblPeriodoEmergenze = nullptr;
    ui::Etichetta* lblVersioniCommesse = nullptr;

    ui::CasellaTesto* txtRagioneSociale = nullptr;
    ui::CasellaTesto* txtIndirizzo = nullptr;
    ui::CasellaTesto* txtComune = nullptr;
    ui::CasellaTesto* txtAltriRif = nullptr;
    ui::CasellaTesto* txtPeriodoEmergenze = nullptr;
    ui::CasellaTesto* txtCertificazione = nullptr;
    ui::CasellaTesto* txtEnte = nullptr;
    ui::CasellaTesto* txtNomeEnte = nullptr;
    ui::CasellaTesto* txtLegaleRappresentante = nullptr;
    ui::CasellaTesto* txtMisuraFirma = nullptr;
    ui::CasellaTesto* txtVersioniCommesse = nullptr;

    ui::Riquadro* grpDatiAzienda = nullptr;
    ui::Riquadro* grpCartelle = nullptr;
    ui::Riquadro* grpDocumenti = nullptr;
    ui::Riquadro* grpCommesse = nullptr;

    ui::ElencoDiscesa* cmbComposizioneCE = nullptr;

    ui::Etichetta* lblLogo = nullptr;
    ui::Etichetta* lblNomeCartella[4] = {};     // ReportCommesse, dati, ZuvidiVA, Moduli
    ui::Etichetta* lblPercorsoCartella[4] = {};
    ui::Etichetta* lblComposizioneCE = nullptr;
    ui::Etichetta* lblLegaleRappresentante = nullptr;
    ui::Etichetta* lblFirma = nullptr;
    ui::Etichetta* lblMisuraFirma = nullptr;

    ui::CasellaSpunta* chkAggiornamenti = nullptr;
    ui::CasellaSpunta* chkAlberiAperti = nullptr;
    ui::CasellaSpunta* chkPianoSaldature = nullptr;
    ui::CasellaSpunta* chkPianoControlli = nullptr;
    ui::CasellaSpunta* chkPrelavorazione = nullptr;
    ui::CasellaSpunta* chkDataFirma = nullptr;

private:
    void collegaTesto(ui::CasellaTesto* casella, const std::string& chiave);
    void collegaNumero(ui::CasellaTesto* casella, const std::string& chiave);
    void collegaSpunta(ui::CasellaSpunta* casella, const std::string& chiave);
    void controllaMisuraFirma();
    void spostaCartella(gestoreCartella* gestore, const std::string& chiaveMessaggio);
    // The folder chosen for a move, a backup or a restore; "" when the user
    // cancelled, or when the choice would not name that folder again (a
    // folder whose path holds letters the program cannot use arrives with
    // '?' in their place and names none, or another folder; a tab or a
    // newline would not survive the location file): such a choice is
    // refused naming it, before anything is copied (os::percorsoFedele).
    std::string cartellaScelta();
    bool confermaFirma(const std::string& chiave);
    void mostraMessaggi();
    std::string traduci(const std::string& chiave) const;
    // "Carica" of the logo or the signature into its working copy; false,
    // with the error queued, when it was not loaded.
    bool caricaImmagine(const std::string& scelto, const std::string& lavoro);

    std::vector<Impostazione> impostazioni;  // the pending copy
    // Set by "Elimina" and cleared by a load or a rebuild: only then may an
    // empty working copy empty the committed image.
    bool logoEliminato = false;
    bool firmaEliminata = false;
    // A logo or signature loaded or deleted since the last rebuild.
    bool immaginiCambiate = false;
    // The keys the fields edit, by kind.
    std::vector<std::string> chiaviTesto_;
    std::vector<std::string> chiaviSpunta_;
    bool chiusuraConsentita = false;
};
