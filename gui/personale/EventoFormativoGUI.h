#pragma once
// The editor pane of one training, renewal or medical event: its own fields
// above, and below them the participants with the qualification, renewal or
// eye test the event gives each. Every edit goes into the event (and, for
// participants, into the employees in memory) at once and marks the event
// unsaved; the register window's Save writes it.
//
// The editor owns the event it holds: it takes it in impostaEvento and
// releases it when it leaves it. Leaving an event with unsaved changes asks
// whether to save it; "No" takes back everything the event did since it was
// read or saved (a new event never saved also leaves the register's index).

#include "platform/ui/Finestra.h"

#include <memory>
#include <string>

class EventoFormativo;
class ListaEventiFormativiGUI;
class classTotale;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
}  // namespace ui

class EventoFormativoGUI : public ui::Finestra {
public:
    // Column widths of the participants grid.
    enum { COLONNA_PARTECIPANTE = 160, COLONNA_QUALIFICAZIONE = 360, COLONNA_SCADENZA = 125 };

    // No event shown; the widgets come with the first mostra().
    explicit EventoFormativoGUI(ListaEventiFormativiGUI* finestraRegistro);
    ~EventoFormativoGUI() override;

    // The event being edited, or null.
    EventoFormativo* getEvento() const { return evento_.get(); }

    // Makes `evento` (null: none) the event being edited, first asking
    // whether to save the one being left when it has unsaved changes. Yes
    // saves it; No takes its changes back; Cancel, or a save that failed,
    // keeps it: then false, and `evento` is left to the caller. The widgets
    // are not rebuilt (mostra() does that).
    bool impostaEvento(std::unique_ptr<EventoFormativo>& evento);
    // Releases the event without asking or taking anything back (it was
    // deleted from the register).
    void dimenticaEvento();

    // Rebuilds the editor: a new inner panel over the whole client area,
    // its widgets created, laid out and filled from the event.
    void mostra();
    // Visibility of the editor pane itself.
    void mostra(bool visibile) { ui::Finestra::mostra(visibile); }

    // Shows the event in the widgets and decides what is visible.
    void riempi();
    // The participant list for a qualification kind.
    void riempiPartecipanti(int tipoQualifica);

    // The widgets, rebuilt by each mostra() (null before the first).
    ui::Finestra* pannello = nullptr;
    ui::Etichetta* intestazione = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaTipoEvento = nullptr;
    ui::ElencoDiscesa* elencoTipoEvento = nullptr;
    ui::Etichetta* etichettaEnte = nullptr;
    ui::CasellaTesto* casellaEnte = nullptr;
    ui::Etichetta* etichettaDataRilascio = nullptr;
    ui::CasellaTesto* casellaDataRilascio = nullptr;
    ui::Etichetta* etichettaTipoQualifica = nullptr;
    ui::ElencoDiscesa* elencoTipoQualifica = nullptr;
    ui::Etichetta* etichettaAltraQualifica = nullptr;
    ui::CasellaTesto* casellaAltraQualifica = nullptr;
    ui::Etichetta* etichettaLivello = nullptr;
    ui::ElencoDiscesa* elencoLivello = nullptr;
    ui::Etichetta* etichettaTipoControllo = nullptr;
    ui::ElencoDiscesa* elencoTipoControllo = nullptr;
    ui::Etichetta* suggerimentoSpessore = nullptr;
    ui::Etichetta* suggerimentoDiametro = nullptr;
    ui::Etichetta* etichettaDesignazione = nullptr;
    ui::ElencoDiscesa* elencoNorma = nullptr;
    ui::ElencoDiscesa* elencoProcesso = nullptr;
    ui::ElencoDiscesa* elencoForma = nullptr;
    ui::ElencoDiscesa* elencoTipoGiunto = nullptr;
    ui::ElencoDiscesa* elencoGruppo = nullptr;
    ui::ElencoDiscesa* elencoTipoApporto = nullptr;
    ui::CasellaTesto* casellaSpessore = nullptr;
    ui::CasellaTesto* casellaDiametro = nullptr;
    ui::ElencoDiscesa* elencoPosizione = nullptr;
    ui::ElencoDiscesa* elencoDettaglio = nullptr;
    ui::ElencoDiscesa* elencoPartecipante = nullptr;
    ui::CasellaSpunta* casellaIdoneita = nullptr;
    ui::ElencoDiscesa* elencoRinnovo = nullptr;
    ui::CasellaTesto* casellaScadenza = nullptr;
    ui::Pulsante* pulsanteAggiungi = nullptr;
    ui::Griglia* griglia = nullptr;
    ui::Etichetta* suggerimentoCancella = nullptr;

private:
    void creaWidget();
    void disponi();
    void riempiDesignazione();
    void riempiGriglia();

    // Field handlers.
    void onNome();
    void onTipoEvento();
    void onEnte();
    void onDataRilascio();
    void onTipoQualifica();
    void onLivello();
    void onTipoControllo();
    void onNomeAltraQualifica();
    // Participants.
    void onPartecipante();
    void onNorma();
    void onForma();
    void onAggiungiPartecipante();
    bool onTastoGriglia(int codice);

    // Adds the chosen participant's record; false with the error queued.
    bool aggiungiPartecipante(const std::string& nome);
    // Takes the event's changes back and drops a never-saved event from
    // the register's index.
    void lasciaSenzaSalvare();
    void segnaNonSalvato();
    void erroreAccodato(const std::string& chiave);
    void mostraMessaggi();
    std::string traduci(const std::string& chiave) const;

    ListaEventiFormativiGUI* finestraRegistro_;
    classTotale* totale_;
    std::unique_ptr<EventoFormativo> evento_;
};
