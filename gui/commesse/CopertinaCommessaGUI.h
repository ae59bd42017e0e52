#pragma once
// The cover page of the job window (page 0, shown while a job is open): on
// the left the job's own data to edit (name, client, state, EN 1090 and
// execution class, three dates, site, contract constraints, note), on the
// right thirteen status icons in three groups, each saying whether that
// part of the job is in order, empty or has a problem; the hover panel
// shows the words of the check behind the icon under the pointer.
//
// Made once with the job window and never rebuilt: ridimensiona() fits it
// to the page, lays it out and fills it from the open job. Each field acts
// when it loses the focus (lists on a confirmed choice, the check box on a
// click), writes into the open job and marks it unsaved.

#include "gui/commesse/decisioniCopertina.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Finestra.h"

#include <ctime>
#include <string>
#include <vector>

class Commessa;
class CommessaGUI;
class StatoCommessaGUI;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
}  // namespace ui

class CopertinaCommessaGUI : public ui::Finestra {
public:
    // Loads the three icons once (a missing file leaves its icons empty,
    // unreported), builds the form, the status list and the hover panel.
    explicit CopertinaCommessaGUI(CommessaGUI* commessaGUI);
    ~CopertinaCommessaGUI() override;

    // Fits the cover to the job window's page rectangle, lays it out and
    // fills it.
    void ridimensiona();
    void disponiControlli();
    // Fills the form and runs the thirteen checks; nothing without a job.
    void aggiorna();
    // From rinvia to its riprendi (they nest), aggiorna only notes that it
    // is due, and the last riprendi does it once: the job window's rebuild
    // shows the cover several times on the way to its end.
    void rinvia();
    void riprendi();
    // The form is read-only in state 3 (archived), but for the state list.
    void abilitaPerStato();

    // The icon under a point of the cover becomes the panel's cell, which
    // is answered.
    CellaCopertina trovaCella(ui::Punto p);
    bool puntoSuIcona(int colonna, int riga, ui::Punto p) const;
    void onMovimentoMouse(ui::Punto p);

    // Handlers of the form.
    void onNome();
    void onCommittente();
    void onLuogo();
    void onPenali();
    void onNote();
    void onDataInizio();
    void onDataFinePrevista();
    void onDataFineEffettiva();
    void onStato();
    void onClasseEsecuzione();
    void onUso1090();
    bool onTabLuogo(int codice);
    bool onTabPenali(int codice);

    ui::CasellaTestoMultiriga* testoLuogo = nullptr;
    ui::CasellaTestoMultiriga* testoNote = nullptr;
    ui::CasellaTestoMultiriga* testoPenali = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::Etichetta* etichettaDataInizio = nullptr;
    ui::Etichetta* etichettaDataFinePrevista = nullptr;
    ui::Etichetta* etichettaDataFineEffettiva = nullptr;
    ui::Etichetta* etichettaCommittente = nullptr;
    ui::Etichetta* etichettaLuogo = nullptr;
    ui::Etichetta* etichettaNote = nullptr;
    ui::Etichetta* etichettaPenali = nullptr;
    ui::Etichetta* etichettaClasse = nullptr;
    ui::Etichetta* etichettaStato = nullptr;
    ui::ElencoDiscesa* sceltaClasse = nullptr;
    ui::ElencoDiscesa* sceltaStato = nullptr;
    ui::CasellaSpunta* casellaUso1090 = nullptr;
    ui::CasellaTesto* testoCommittente = nullptr;
    ui::CasellaTesto* testoNome = nullptr;
    ui::CasellaTesto* testoDataInizio = nullptr;
    ui::CasellaTesto* testoDataFineEffettiva = nullptr;
    ui::CasellaTesto* testoDataFinePrevista = nullptr;
    std::vector<std::string> titoliColonne;
    std::vector<ui::Etichetta*> etichetteTitoli;
    std::vector<std::vector<ui::Etichetta*>> etichetteVoci;
    std::vector<std::vector<ui::Etichetta*>> icone;
    ui::Bitmap bitmapOk;
    ui::Bitmap bitmapProblema;
    ui::Bitmap bitmapVuoto;
    CommessaGUI* commessaGUI;
    StatoCommessaGUI* pannelloStato = nullptr;
    std::vector<std::vector<std::string>> vociColonne;

private:
    int rinvii = 0;
    bool dovuta = false;
    void init();
    void creaControlli();
    // A text box left: its text into the job.
    void testoLasciato(void (*imposta)(Commessa&, const std::string&), const std::string& testo);
    // A date box left: the date into the job, when it is one.
    void dataLasciata(ui::CasellaTesto* casella, std::time_t (*leggi)(const Commessa&),
                      void (*imposta)(Commessa&, std::time_t), bool abilitaPagine);
    void mostraMessaggi();
};
