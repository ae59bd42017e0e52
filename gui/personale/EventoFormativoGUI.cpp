/*
 * Edits one training event: shows its fields, writes changes back and adds or removes
 * participants. impostaEvento takes ownership of an event once the one before it is settled, and
 * mostra rebuilds the panel and fills it. The field handlers write a change into evento_, mark it
 * unsaved and show the queued messages. riempi copies the event into the widgets and decides from
 * its type and qualification which of them show. The designation boxes are not stored as they
 * change; aggiungiPartecipante reads them when a participant is added.
 */
#include "gui/personale/EventoFormativoGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"
#include "welding/Qualifica.h"
#include "welding/tabelleSaldatura.h"
#include "welding/tipiControllo.h"

using namespace decisioniEventiFormativi;

namespace {

const int ALTEZZA_RIGA = 20;

// Only appends: whoever fills a list again must empty it first.
void riempiElenco(ui::ElencoDiscesa* elenco, const std::vector<std::string>& voci) {
    for (const std::string& voce : voci) elenco->aggiungi(voce);
}

}  // namespace

EventoFormativoGUI::EventoFormativoGUI(ListaEventiFormativiGUI* finestraRegistro)
    : ui::Finestra(finestraRegistro, ui::Finestra::Tipo::Pannello),
      finestraRegistro_(finestraRegistro),
      totale_(finestraRegistro->getFinestraTotale()->getTotale()) {
    // mostra closes the current panel without a null test, so one has to exist from the start.
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // The inner panel covers the editor, and its rows follow its width.
    onDimensione([this] {
        const ui::Rettangolo client = rettangoloClient();
        pannello->posiziona(0, 0, client.larghezza, client.altezza);
        // Null until creaWidget has run, and again while mostra changes panels; disponi needs
        // every widget.
        if (intestazione) disponi();
    });
}

EventoFormativoGUI::~EventoFormativoGUI() = default;

std::string EventoFormativoGUI::traduci(const std::string& chiave) const {
    return totale_->gestoreLingua->traduci(chiave);
}

void EventoFormativoGUI::mostraMessaggi() {
    finestraRegistro_->getFinestraTotale()->getGestoreMessaggi()->mostraMessaggi();
}

void EventoFormativoGUI::erroreAccodato(const std::string& chiave) {
    // Only queued here. The text appears when a caller reaches mostraMessaggi, as
    // onAggiungiPartecipante does at its end.
    totale_->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), "Errore", gestoreMessaggi::ERRORE);
}

void EventoFormativoGUI::segnaNonSalvato() {
    if (evento_) evento_->salvato = false;
}

// ------------------------------------------------------------ changing event

bool EventoFormativoGUI::impostaEvento(std::unique_ptr<EventoFormativo>& evento) {
    // The new event comes by reference and is moved from only at the end: on false the caller
    // still owns it and the old one stays in the editor.
    if (evento_) {
        // No is the starting value, so an event already saved skips the question and leaves the
        // same way as one whose changes are declined.
        ui::Risposta risposta = ui::Risposta::No;
        if (!evento_->salvato)
            risposta = ui::messaggio(this, traduci("EF_SALV_AN_SERR"),
                                     testoDomandaSalvataggio(*totale_->gestoreLingua, evento_->getNome()),
                                     ui::Pulsanti::SiNoAnnulla, ui::Icona::Domanda);
        if (risposta == ui::Risposta::Annulla) return false;
        if (risposta == ui::Risposta::Si) {
            // A failed save keeps the event here, unsaved, with its error queued.
            if (!evento_->salva()) return false;
            // The name may have been edited before the save, so the tree is built again.
            finestraRegistro_->ricostruisciAlbero();
        } else {
            lasciaSenzaSalvare();
        }
    }
    // The event held before is destroyed here, which is why its save or rollback has to come
    // first.
    evento_ = std::move(evento);
    return true;
}

void EventoFormativoGUI::lasciaSenzaSalvare() {
    evento_->annullaModifiche();
    ListaEventiFormativi* registro = finestraRegistro_->getRegistro();
    // An event with an Id stays in the register once its changes are undone. One without an Id is
    // taken out as well, found by that empty Id, and the tree is rebuilt without it.
    if (!evento_->getId().empty() || registro == nullptr) return;
    registro->eliminaEventoPerId("");
    finestraRegistro_->ricostruisciAlbero();
}

// Drops the event with no question and no rollback, unlike impostaEvento. The handlers then stop
// at their test of evento_.
void EventoFormativoGUI::dimenticaEvento() { evento_.reset(); }

// ------------------------------------------------------------ building

void EventoFormativoGUI::mostra() {
    pannello->chiudi();
    intestazione = nullptr;  // went with the panel
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannello->posiziona(0, 0, client.larghezza, client.altezza);
    // The new panel must already be in pannello, as it becomes the parent of every widget; placing
    // and filling need the widgets made here.
    creaWidget();
    disponi();
    riempi();
}

void EventoFormativoGUI::creaWidget() {
    ui::Finestra* p = pannello;
    const ui::Font& font = finestraRegistro_->getFinestraTotale()->fontNormale;
    const tabelleSaldatura& tabelle = *totale_->tabelleSaldatura;
    auto etichetta = [&](const std::string& testo) {
        auto* e = new ui::Etichetta(p, testo);
        e->impostaFont(font);
        return e;
    };
    auto casella = [&] {
        auto* c = new ui::CasellaTesto(p);
        c->impostaFont(font);
        return c;
    };
    auto elenco = [&](const std::vector<std::string>& voci) {
        auto* e = new ui::ElencoDiscesa(p);
        e->impostaFont(font);
        riempiElenco(e, voci);
        return e;
    };

    intestazione = etichetta(traduci("SCHEDA_EVENTO_VAL"));
    etichettaNome = etichetta(traduci("nome_evento") + ": ");
    casellaNome = casella();
    etichettaTipoEvento = etichetta(traduci("tipo_evento") + ": ");
    // The item number is the stored type: riempi selects item getTipo() and onTipoEvento stores
    // the selection unshifted, so the order of these three texts must not change.
    elencoTipoEvento =
        elenco({traduci("TIPO_EV_FORMATIVO"), traduci("TIPO_EV_RINNOVO"), traduci("TIPO_EV_MEDICO")});
    etichettaEnte = etichetta(traduci("ente") + ": ");
    casellaEnte = casella();
    etichettaDataRilascio = etichetta(traduci("dataRilascio") + ": ");
    casellaDataRilascio = casella();
    etichettaTipoQualifica = etichetta(traduci("Tipo qualifica") + ": ");
    // Stored kinds run one ahead of the items: the first item is kind 1 and the fifth kind 5.
    // riempi subtracts one and onTipoQualifica adds it back.
    elencoTipoQualifica = elenco({traduci("Q_COORDINATORE 1"), traduci("Q_CONTROLLORE 2"),
                                  traduci("Q_SALD_WPS 3"), traduci("Q_AUDIT 4"), traduci("Q_ALTRO 5")});
    etichettaAltraQualifica = etichetta(traduci("Nome altra qualifica") + ": ");
    casellaAltraQualifica = casella();
    etichettaLivello = etichetta(traduci("Livello qualifica") + ": ");
    // The level is also the item plus one, so choosing "2", which is item 1, stores 2.
    elencoLivello = elenco({"1", "2", "3"});
    etichettaTipoControllo = etichetta(traduci("Tipo controllo") + ": ");
    std::vector<std::string> controlli;
    // Item i is control kind i, with no shift, so the loop must start at 0 and leave none out.
    for (int i = 0; i < TIPI_CONTROLLO; ++i) controlli.push_back(nomeTipoControllo(i));
    elencoTipoControllo = elenco(controlli);
    suggerimentoSpessore = etichetta(" t15 ");
    suggerimentoDiametro = etichetta(" D150 ");
    etichettaDesignazione = etichetta(traduci("COD_PATENT") + " EN ");
    // These texts are passed on as they stand, to gruppiOfferti and into the designation, so
    // rewording one changes what both receive.
    elencoNorma = elenco({"287-1:2004", "287-1:2011", "9606-1:2013"});
    elencoProcesso = elenco(tabelle.processi.codici());
    elencoForma = elenco(tabelle.forme.codici());
    elencoTipoGiunto = elenco(tabelle.tipiGiunto.codici());
    // Starts empty because its items depend on the standard; riempiDesignazione fills it. The
    // participant and renewal lists below start empty too, filled by riempiPartecipanti and
    // onPartecipante.
    elencoGruppo = elenco({});
    elencoTipoApporto = elenco(tabelle.tipiApporto.codici());
    casellaSpessore = casella();
    casellaDiametro = casella();
    elencoPosizione = elenco(tabelle.posizioni.codici());
    elencoDettaglio = elenco(tabelle.dettagli.codici());
    elencoPartecipante = elenco({});
    casellaIdoneita = new ui::CasellaSpunta(p);
    casellaIdoneita->impostaFont(font);
    elencoRinnovo = elenco({});
    casellaScadenza = casella();
    pulsanteAggiungi = new ui::Pulsante(p, "+");
    pulsanteAggiungi->impostaFont(font);
    griglia = new ui::Griglia(p);
    griglia->impostaFont(font);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSelezioneMultipla(false);
    griglia->aggiungiColonna(traduci("Partecipante"), COLONNA_PARTECIPANTE);
    griglia->aggiungiColonna(traduci("Qualificazione"), COLONNA_QUALIFICAZIONE);
    griglia->aggiungiColonna(traduci("DataScad"), COLONNA_SCADENZA);
    suggerimentoCancella = etichetta(traduci("_*_CANC per cancellare partecipante"));

    // Wired only once every widget exists, because most handlers end in riempi, which touches
    // nearly all of them. The text boxes and the event type commit when they lose the focus, the
    // other lists at each selection.
    casellaNome->onPerditaFuoco([this] { onNome(); });
    elencoTipoEvento->onPerditaFuoco([this] { onTipoEvento(); });
    casellaEnte->onPerditaFuoco([this] { onEnte(); });
    casellaDataRilascio->onPerditaFuoco([this] { onDataRilascio(); });
    elencoTipoQualifica->onSelezione([this] { onTipoQualifica(); });
    casellaAltraQualifica->onPerditaFuoco([this] { onNomeAltraQualifica(); });
    elencoLivello->onSelezione([this] { onLivello(); });
    elencoTipoControllo->onSelezione([this] { onTipoControllo(); });
    elencoNorma->onSelezione([this] { onNorma(); });
    elencoForma->onSelezione([this] { onForma(); });
    elencoPartecipante->onSelezione([this] { onPartecipante(); });
    pulsanteAggiungi->onClic([this] { onAggiungiPartecipante(); });
    griglia->onTasto([this](int codice) { return onTastoGriglia(codice); });
}

void EventoFormativoGUI::disponi() {
    const ui::Rettangolo area = pannello->rettangoloClient();
    ui::PosizionatoreRighe righe(area, 5);
    // Lists share one closed height; the last number is the height of the opened list.
    auto elenco = [&](ui::ElencoDiscesa* e, int larghezza, int discesa) {
        righe.piazza(e, larghezza, ALTEZZA_RIGA, discesa);
    };
    righe.piazza(intestazione, 400, 20);
    righe.nuovaRiga();
    righe.piazza(etichettaNome, 100, 20);
    righe.piazza(casellaNome, 510, 20);
    righe.nuovaRiga();
    righe.piazza(etichettaTipoEvento, 100, 20);
    elenco(elencoTipoEvento, 510, 200);
    righe.nuovaRiga();
    righe.piazza(etichettaEnte, 100, 20);
    righe.piazza(casellaEnte, 200, 20);
    righe.nuovaRiga();
    righe.piazza(etichettaDataRilascio, 100, 20);
    righe.piazza(casellaDataRilascio, 200, 20);
    righe.nuovaRiga();
    righe.piazza(etichettaTipoQualifica, 100, 20);
    elenco(elencoTipoQualifica, 200, 200);
    righe.piazza(etichettaAltraQualifica, 100, 20);
    righe.piazza(casellaAltraQualifica, 200, 20);
    righe.nuovaRiga();
    righe.piazza(etichettaLivello, 100, 20);
    elenco(elencoLivello, 200, 200);
    righe.piazza(etichettaTipoControllo, 100, 20);
    elenco(elencoTipoControllo, 200, 200);
    righe.nuovaRiga();
    righe.piazza(440, 15);
    righe.nuovaRiga();
    // This blank stands over the seven widgets from etichettaDesignazione to elencoTipoApporto, 90
    // + 65 + 5 x 50 = 405 plus their gaps, so the two hints fall about above the thickness and
    // diameter boxes. A change to one of those widths has to be made here too.
    righe.piazza(440, 15);
    righe.piazza(suggerimentoSpessore, 45, 15);
    righe.piazza(suggerimentoDiametro, 45, 15);
    righe.nuovaRiga();
    righe.piazza(etichettaDesignazione, 90, 20);
    elenco(elencoNorma, 65, 200);
    elenco(elencoProcesso, 50, 300);
    elenco(elencoForma, 50, 300);
    elenco(elencoTipoGiunto, 50, 300);
    elenco(elencoGruppo, 50, 300);
    elenco(elencoTipoApporto, 50, 300);
    righe.piazza(casellaSpessore, 45, 20);
    righe.piazza(casellaDiametro, 45, 20);
    elenco(elencoPosizione, 50, 300);
    elenco(elencoDettaglio, 50, 300);
    righe.nuovaRiga();
    elenco(elencoPartecipante, 160, 200);
    // The check box and the renewal list share one place; only one shows.
    const ui::Rettangolo posto = righe.piazza(350, 20);
    casellaIdoneita->posiziona(posto);
    elencoRinnovo->posiziona(posto.x, posto.y, posto.larghezza, 200);
    righe.piazza(casellaScadenza, 100, 20);
    righe.piazza(pulsanteAggiungi, 20, 20);
    righe.nuovaRiga();
    righe.piazza(griglia, 645, 230);
    griglia->impostaLarghezzaColonna(0, COLONNA_PARTECIPANTE);
    griglia->impostaLarghezzaColonna(1, COLONNA_QUALIFICAZIONE);
    griglia->impostaLarghezzaColonna(2, COLONNA_SCADENZA);
    righe.nuovaRiga();
    righe.piazza(suggerimentoCancella, 400, 20);
}

// ------------------------------------------------------------ filling

void EventoFormativoGUI::riempi() {
    // Works in three steps: the fields common to all events, then everything that depends on the
    // kind hidden and reset, then only what visibilita allows shown again. Because all is hidden
    // first, no branch needs to know what was on show before.
    if (!evento_) return;
    EventoFormativo& e = *evento_;
    casellaNome->impostaTesto(e.getNome());
    elencoTipoEvento->seleziona(e.getTipo());
    casellaEnte->impostaTesto(e.getEnte());
    casellaDataRilascio->impostaTesto(testoCasellaData(e.getDataRilascio()));
    elencoTipoQualifica->seleziona(e.tipoQualifica - 1);
    riempiPartecipanti(e.tipoQualifica);

    for (ui::Widget* w : std::initializer_list<ui::Widget*>{
             etichettaDesignazione, elencoNorma, elencoProcesso, elencoForma, elencoTipoGiunto, elencoGruppo,
             elencoTipoApporto, suggerimentoSpessore, suggerimentoDiametro, casellaSpessore, casellaDiametro,
             elencoPosizione, elencoDettaglio, etichettaAltraQualifica, casellaAltraQualifica, etichettaLivello,
             elencoLivello, etichettaTipoControllo, elencoTipoControllo, elencoRinnovo})
        w->nascondi();
    // Cleared even though hidden: aggiungiPartecipante reads these controls whether they show or
    // not, so a value left from another kind would go into the new qualification.
    casellaAltraQualifica->impostaTesto("");
    elencoLivello->seleziona(-1);
    elencoTipoControllo->seleziona(-1);

    const Visibilita v = visibilita(e.getTipo(), e.tipoQualifica);
    // One check box serves more than one kind of event, so its caption is chosen anew at each
    // fill.
    casellaIdoneita->impostaTesto(v.chiaveIdoneita.empty() ? "" : traduci(v.chiaveIdoneita));
    casellaIdoneita->mostra(v.casellaIdoneita);
    elencoRinnovo->mostra(v.elencoRinnovi);
    if (v.rigaDesignazione) riempiDesignazione();
    if (v.controlloELivello) {
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{etichettaTipoControllo, elencoTipoControllo,
                                                                etichettaLivello, elencoLivello})
            w->mostra();
        elencoTipoControllo->seleziona(e.tipoControllo);
        elencoLivello->seleziona(e.livello - 1);
    }
    if (v.altraQualifica) {
        etichettaAltraQualifica->mostra();
        casellaAltraQualifica->mostra();
        casellaAltraQualifica->impostaTesto(e.nomeAltraQualifica);
    }
    if (e.getTipo() >= EventoFormativo::FORMATIVO && e.getTipo() <= EventoFormativo::MEDICO) riempiGriglia();
}

void EventoFormativoGUI::riempiDesignazione() {
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{
             etichettaDesignazione, elencoNorma, elencoProcesso, elencoForma, elencoTipoGiunto, elencoGruppo,
             elencoTipoApporto, suggerimentoSpessore, casellaSpessore, casellaDiametro, elencoPosizione,
             elencoDettaglio})
        w->mostra();
    // Read from the list on screen, since the event keeps no form. For a plate the diameter is
    // emptied and disabled, so no earlier figure can enter the designation.
    const bool lamiera = elencoForma->selezionato() == TabellaForme::PosLamiera;
    if (lamiera) casellaDiametro->impostaTesto("");
    casellaDiametro->abilita(!lamiera);
    suggerimentoDiametro->mostra(!lamiera);
    // The groups follow the standard: the group is chosen after it.
    elencoGruppo->svuota();
    // Each riempi that shows this row empties the chosen group, so the form as well as the
    // standard has to be chosen before it.
    riempiElenco(elencoGruppo, gruppiOfferti(*totale_->tabelleSaldatura, elencoNorma->testo()));
}

void EventoFormativoGUI::riempiGriglia() {
    griglia->svuota();
    // The first two cells are more than display: onTastoGriglia reads the name and the
    // qualification back from them to find what to remove.
    for (const RigaGriglia& r : righeGriglia(*evento_))
        griglia->aggiungiRiga({r.partecipante, r.qualificazione, r.scadenza});
}

void EventoFormativoGUI::riempiPartecipanti(int tipoQualifica) {
    elencoPartecipante->svuota();
    riempiElenco(elencoPartecipante,
                 partecipantiOfferti(tipoQualifica, totale_->organigramma, totale_->listaDipendenti));
}

// ------------------------------------------------------------ the event's fields

void EventoFormativoGUI::onNome() {
    // Leaving the box with the same text must not mark the event unsaved, or closing it would ask
    // for a save that changes nothing.
    if (!evento_ || casellaNome->testo() == evento_->getNome()) return;
    evento_->setNome(casellaNome->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

void EventoFormativoGUI::onEnte() {
    if (!evento_ || casellaEnte->testo() == evento_->getEnte()) return;
    evento_->setEnte(casellaEnte->testo());
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onDataRilascio() {
    if (!evento_) return;
    // Three outcomes: an unchanged date ends here, a refused one shows its message and leaves the
    // event alone, and an accepted one is stored and written back to the box by riempi.
    const DataLetta letta = leggiCasellaData(*casellaDataRilascio, evento_->getDataRilascio(), *totale_);
    if (letta.esito == EsitoData::invariata) return;
    if (letta.esito == EsitoData::rifiutata) return mostraMessaggi();
    evento_->setDataRilascio(letta.data);
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onTipoEvento() {
    // The list commits each time it is left: the type it had is no change.
    if (!evento_ || elencoTipoEvento->selezionato() == evento_->getTipo()) return;
    evento_->setTipo(elencoTipoEvento->selezionato());
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onTipoQualifica() {
    if (!evento_) return;
    const int scelta = elencoTipoQualifica->selezionato();
    // No selection stays -1 instead of becoming 0: item 2 is stored as 3, item -1 as -1.
    evento_->tipoQualifica = scelta < 0 ? -1 : scelta + 1;
    segnaNonSalvato();
    riempiPartecipanti(evento_->tipoQualifica);
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onLivello() {
    if (!evento_) return;
    const int scelta = elencoLivello->selezionato();
    // Same shift as the qualification kind, with -1 kept for no level.
    evento_->livello = scelta < 0 ? -1 : scelta + 1;
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onTipoControllo() {
    if (!evento_) return;
    // Stored unshifted, unlike the level: item 0 is control 0, and -1 means none chosen.
    evento_->tipoControllo = elencoTipoControllo->selezionato();
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void EventoFormativoGUI::onNomeAltraQualifica() {
    if (!evento_) return;
    // Only an event conferring another qualification keeps a name for it.
    const bool altra = elencoTipoQualifica->selezionato() + 1 == Qualifica::ALTRA;
    const std::string nome = altra ? casellaAltraQualifica->testo() : std::string();
    // Compared before the assignment; afterwards the two would be equal and the change would never
    // be marked.
    if (nome != evento_->nomeAltraQualifica) segnaNonSalvato();
    evento_->nomeAltraQualifica = nome;
    riempi();
    mostraMessaggi();
}

// ------------------------------------------------------------ participants

void EventoFormativoGUI::onPartecipante() {
    if (!evento_) return;
    // Only a renewal needs the second list, which offers what this person can renew of the event's
    // kind. riempi must not be called from here: it refills the participant list and the name just
    // chosen would be lost.
    if (evento_->getTipo() == EventoFormativo::RINNOVO) {
        elencoRinnovo->svuota();
        const Dipendente* d = totale_->listaDipendenti->trovaPerNome(elencoPartecipante->testo());
        riempiElenco(elencoRinnovo, qualificheRinnovabili(d, evento_->tipoQualifica));
    }
    mostraMessaggi();
}

void EventoFormativoGUI::onNorma() {
    if (!evento_) return;
    // The event keeps no standard, so nothing is marked unsaved; the refill is for the list of
    // groups, which depends on it.
    riempi();
}

void EventoFormativoGUI::onForma() {
    if (!evento_) return;
    // Brings the diameter box in line with the form just chosen, by way of riempiDesignazione. As
    // with the standard, the event itself is unchanged.
    riempi();
    mostraMessaggi();
    elencoTipoGiunto->fuoco();
}

void EventoFormativoGUI::onAggiungiPartecipante() {
    if (!evento_ || elencoPartecipante->selezionato() < 0) return;
    // Must run before riempi, which empties the participant and group lists that this call reads.
    if (aggiungiPartecipante(elencoPartecipante->testo())) elencoPartecipante->seleziona(-1);
    // Also after an error: the attempt counts as a change.
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

bool EventoFormativoGUI::aggiungiPartecipante(const std::string& nome) {
    EventoFormativo& e = *evento_;
    // The expiry box stands for no record yet: a date that is none empties it.
    if (leggiCasellaData(*casellaScadenza, -1, *totale_, "DATA_SCAD_NON_ACCETTABILE").esito == EsitoData::rifiutata)
        return false;
    // An empty expiry gets this far. The renewal and medical branches refuse it, while the
    // training branch passes it on.
    const std::string scadenza = casellaScadenza->testo();
    // Stays true when no branch adds anything, that is for another type or a designation not to be
    // written, so those cases end without an error.
    bool trovato = true;
    switch (e.getTipo()) {
        case EventoFormativo::RINNOVO:
            if (scadenza.empty()) {
                erroreAccodato("DATA_SCAD_NON_ACCETTABILE");
                return false;
            }
            // Without a qualification to renew nothing can be renewed.
            if (elencoRinnovo->selezionato() < 0) {
                erroreAccodato("QUALIFICA_RILASC_ERRATTA");
                return false;
            }
            // The qualification to renew is identified by its text in the list, so that text must
            // reach the event unaltered.
            trovato = e.aggiungiRinnovo(nome, elencoRinnovo->testo(), scadenza);
            if (trovato) elencoRinnovo->seleziona(-1);
            break;
        case EventoFormativo::MEDICO:
            if (scadenza.empty()) {
                erroreAccodato("DATA_SCAD_NON_ACCETTABILE");
                return false;
            }
            // When the box is not ticked the visit is recorded with an empty expiry, whatever date
            // was typed.
            trovato = e.aggiungiVisitaOculistica(nome, casellaIdoneita->spuntata() ? scadenza : "");
            break;
        case EventoFormativo::FORMATIVO: {
            DatiQualifica dati;
            const int scelta = elencoTipoQualifica->selezionato();
            // Read from the widgets with the same shift as in the handlers, so that -1 again means
            // nothing chosen.
            dati.tipoQualifica = scelta < 0 ? -1 : scelta + 1;
            dati.tipoControllo = elencoTipoControllo->selezionato();
            dati.livello = elencoLivello->selezionato() < 0 ? -1 : elencoLivello->selezionato() + 1;
            dati.nomeAltraQualifica = casellaAltraQualifica->testo();
            dati.idoneo = casellaIdoneita->spuntata();
            // Filled by position: these ten texts must stay in the order of the fields of
            // dati.saldatore.
            dati.saldatore = {elencoNorma->testo(),     elencoProcesso->testo(), elencoForma->testo(),
                              elencoTipoGiunto->testo(), elencoGruppo->testo(),   elencoTipoApporto->testo(),
                              casellaSpessore->testo(),  casellaDiametro->testo(), elencoPosizione->testo(),
                              elencoDettaglio->testo()};
            const Designazione d = designazioneFormativa(dati, *totale_->tabelleSaldatura);
            // An error here is a message key and stops before anything is added. With no error and
            // scrivere false the call succeeds and adds nothing.
            if (!d.errore.empty()) {
                erroreAccodato(d.errore);
                return false;
            }
            // A participant not marked fit gets the qualification with an empty expiry, as in the
            // medical branch.
            if (d.scrivere) trovato = e.aggiungiQualifica(nome, d.testo, dati.idoneo ? scadenza : "");
            break;
        }
        default:
            break;
    }
    if (!trovato) {
        // A chart's function may still list someone who left the register.
        erroreAccodato("PARTECIP_NON_IN_ELENCO");
        return false;
    }
    return true;
}

bool EventoFormativoGUI::onTastoGriglia(int codice) {
    // Another key, or no event, answers false. Canc answers true even when the question is
    // declined, because the key has been dealt with.
    if (codice != ui::tasto::Canc || !evento_) return false;
    const ui::Risposta risposta =
        ui::messaggio(this, traduci("Conferma eliminazione"),
                      testoDomandaEliminaPartecipante(*totale_->gestoreLingua), ui::Pulsanti::SiNo,
                      ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si) {
        const int riga = griglia->rigaSelezionata();
        // With no row selected the index is negative and there are no cells to read. Otherwise the
        // person is found by the name in cell 0 and the qualification by the text in cell 1, so
        // both must be shown exactly as stored.
        if (riga >= 0)
            evento_->rimuoviPartecipante(totale_->listaDipendenti->trovaPerNome(griglia->cella(riga, 0)),
                                         griglia->cella(riga, 1));
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
    return true;
}
