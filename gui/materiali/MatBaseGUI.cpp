/*
 * Runs the form for one base material. aggiorna() discards the old panel and builds a new one for
 * the record in `matBase`; after that the widgets' handlers carry each edit into the record,
 * refill the form from it and mark the list unsaved. Name, supplier and quality belong to the
 * record itself, while shape, thickness and diameter are shown from its welding parameters. The
 * two numeric boxes share leggiNumero(), which deals with refused text so that their handlers can
 * simply stop.
 */
#include "gui/materiali/MatBaseGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/campiMagazzino.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaMatBase.h"
#include "materials/MatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <initializer_list>

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

void mostraMessaggi() {
    if (finestraPrincipale != nullptr) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// Null without a catalogue manager or a base-material catalogue; the quality list then stays empty
// and onQualita() does nothing.
const AnagraficaMatBase* catalogo() {
    return totale->gestoreAnagrafiche != nullptr ? totale->gestoreAnagrafiche->anagraficaMatBase.get()
                                                 : nullptr;
}

// Has no null case, unlike catalogo(): the welding tables must be in place before creaWidget()
// runs.
const TabellaForme& forme() { return totale->tabelleSaldatura->forme; }

}  // namespace

// The batch area gets two callbacks, one to mark the list unsaved and one to refill this form.
// They and the supplier lookup go through `this` when called, so they act on whichever record is
// current at that moment; without a record the supplier Id is empty.
MatBaseGUI::MatBaseGUI(ListaMatBaseGUI* finestraLista)
    : ui::Finestra(finestraLista, ui::Finestra::Tipo::Pannello),
      lotti(totale, this, [this] { modificato(); }, [this] { riempi(); }),
      finestraLista(finestraLista),
      sceltaFornitore([this] { return matBase != nullptr ? matBase->getFornitoreId() : std::string(); }) {
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // The panel is replaced at each aggiorna(), so the handler reads the member afresh instead of
    // keeping the pointer it had at construction.
    onDimensione([this] {
        if (pannello != nullptr) pannello->posiziona(rettangoloClient());
    });
}

// Replacing the panel replaces all the form's widgets, which are its children. The order matters:
// the batch area is given the record before its widgets are made, and placing or filling needs the
// pointers that creaWidget() has just renewed.
void MatBaseGUI::aggiorna() {
    lotti.mostra(materialeConLotti(matBase));
    if (pannello != nullptr) pannello->chiudi();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannello->posiziona(rettangoloClient());
    creaWidget();
    disponi();
    riempi();
}

void MatBaseGUI::creaWidget() {
    etichettaNome = new ui::Etichetta(pannello, traduci("Nome") + ":");
    casellaNome = new ui::CasellaTesto(pannello);
    etichettaFornitore = new ui::Etichetta(pannello, traduci("Fornitore") + ":");
    elencoFornitore = sceltaFornitore.crea(pannello);
    etichettaForma = new ui::Etichetta(pannello, traduci("Forma") + ": ");
    elencoForma = new ui::ElencoDiscesa(pannello);
    etichettaSpessore = new ui::Etichetta(pannello, traduci("Spessore") + " (mm): ");
    casellaSpessore = new ui::CasellaTesto(pannello);
    etichettaDiametro = new ui::Etichetta(pannello, traduci("D-Diametro est.") + " (mm): ");
    casellaDiametro = new ui::CasellaTesto(pannello);
    etichettaQualita = new ui::Etichetta(pannello, traduci("Qualita") + ": ");
    elencoQualita = new ui::ElencoDiscesa(pannello);
    intestazioneLotti = new ui::Etichetta(pannello, traduci("INSERISCI_LOTTI_MAT_BASE"));
    lotti.creaWidget(pannello);

    // The item position serves as the index into the table of shapes, and below as the index into
    // the quality catalogue. riempi() selects by those indexes, so the items must keep the order
    // of their source.
    for (const std::string& voce : vociForme(forme())) elencoForma->aggiungi(voce);
    if (const AnagraficaMatBase* c = catalogo())
        for (const std::string& voce : vociQualita(*c)) elencoQualita->aggiungi(voce);
    if (finestraPrincipale != nullptr)
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{
                 etichettaNome, casellaNome, etichettaFornitore, elencoFornitore, etichettaForma, elencoForma,
                 etichettaSpessore, casellaSpessore, etichettaDiametro, casellaDiametro, etichettaQualita,
                 elencoQualita, intestazioneLotti})
            w->impostaFont(finestraPrincipale->fontNormale);

    casellaNome->onCambioConfermato([this] { onNome(); });
    elencoFornitore->onSelezione([this] { onFornitore(); });
    elencoForma->onSelezione([this] { onForma(); });
    casellaSpessore->onCambioConfermato([this] { onSpessore(); });
    casellaDiametro->onCambioConfermato([this] { onDiametro(); });
    elencoQualita->onSelezione([this] { onQualita(); });
}

void MatBaseGUI::disponi() {
    ui::PosizionatoreRighe righe(pannello->rettangoloClient(), 5);
    // The common row: a blank of 5, a label of 100, a field of 250; `discesa` is nonzero for the
    // drop-down lists alone.
    auto riga = [&](ui::Widget* etichetta, ui::Widget* campo, int discesa) {
        righe.piazza(5, 20);
        righe.piazza(etichetta, 100, 20);
        righe.piazza(campo, 250, 20, discesa);
        righe.nuovaRiga();
    };
    auto vuota = [&] {
        righe.piazza(5, 20);
        righe.nuovaRiga();
    };
    riga(etichettaNome, casellaNome, 0);
    riga(etichettaFornitore, elencoFornitore, 200);
    vuota();
    riga(etichettaForma, elencoForma, 300);
    // Thickness and diameter share a row, so it is placed by hand: 5 + 100 + 50 + 140 + 50 makes
    // 345, close to the 355 of a common row.
    righe.piazza(5, 20);
    righe.piazza(etichettaSpessore, 100, 20);
    righe.piazza(casellaSpessore, 50, 20);
    righe.piazza(etichettaDiametro, 140, 20);
    righe.piazza(casellaDiametro, 50, 20);
    righe.nuovaRiga();
    riga(etichettaQualita, elencoQualita, 300);
    vuota();
    righe.piazza(5, 20);
    righe.piazza(intestazioneLotti, 500, 20);
    righe.nuovaRiga();
    lotti.disponi(righe);
}

// Restores the whole form from the record, which is why the handlers call it both after storing a
// value and after refusing one.
void MatBaseGUI::riempi() {
    if (matBase == nullptr) return;
    const ParametriSaldatura& p = *matBase->parametri;
    casellaNome->impostaTesto(matBase->getNome());
    sceltaFornitore.seleziona();
    // A code or an entry no longer known leaves the choice as it is.
    const int forma = forme().posizione(p.forma1);
    if (forma >= 0) elencoForma->seleziona(forma);
    if (const AnagraficaMatBase* c = catalogo()) {
        const int qualita = c->indiceDi(matBase->id_MB_mediatore);
        if (qualita >= 0) elencoQualita->seleziona(qualita);
    }
    // The MIN entry of the thickness and diameter arrays is the one this form shows, and the one
    // onSpessore() and onDiametro() write.
    casellaSpessore->impostaTesto(realeInStringa(p.spessore1[ParametriSaldatura::MIN]));
    // Both the text and the enabled state depend on the shape, so they are set together at each
    // refill; a box disabled for one shape is enabled again when the next one allows it.
    const StatoCasella diametro =
        casellaDiametroMatBase(elencoForma->selezionato(), p.diametro1[ParametriSaldatura::MIN]);
    casellaDiametro->impostaTesto(diametro.testo);
    casellaDiametro->abilita(diametro.abilitata);
    lotti.riempi();
}

// Clears the flag on the list shared with the list window; segnaSalvata() there writes the same
// flag.
void MatBaseGUI::modificato() { finestraLista->lista->salvata = false; }

void MatBaseGUI::onNome() {
    if (matBase == nullptr) return;
    matBase->setNome(casellaNome->testo());
    riempi();
    modificato();
    // Comes after setNome(), so that the rebuilt rows read the new name.
    finestraLista->ricreaLista();
    mostraMessaggi();
    elencoFornitore->fuoco();
}

void MatBaseGUI::onFornitore() {
    if (matBase == nullptr) return;
    matBase->setFornitoreId(sceltaFornitore.idScelto());
    riempi();
    modificato();
    mostraMessaggi();
}

void MatBaseGUI::onForma() {
    // Nothing is refilled or marked when scegliForma() returns false. After an accepted choice,
    // riempi() also brings the diameter box into line with the new shape.
    if (matBase == nullptr || !scegliForma(*matBase, forme(), elencoForma->selezionato())) return;
    riempi();
    modificato();
    mostraMessaggi();
}

// On true, `valore` holds the number and the caller stores it. On false the form has already been
// refilled from the record, so the caller just returns and the list is not marked unsaved.
bool MatBaseGUI::leggiNumero(ui::CasellaTesto* casella, const char* chiaveErrore, float& valore) {
    if (leggiMisura(casella->testo(), valore)) return true;
    // The record keeps what it holds, and the box shows it again.
    totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiaveErrore), "Errore", gestoreMessaggi::ERRORE);
    riempi();
    mostraMessaggi();
    return false;
}

void MatBaseGUI::onSpessore() {
    float spessore = 0.0f;
    // The record is tested first: without one the text is not even read, so no error message
    // appears. With 10 stored, a refused text leaves 10 in the record, while an accepted 12
    // replaces it and marks the list unsaved.
    if (matBase == nullptr || !leggiNumero(casellaSpessore, "SPESS_DEVE_ESSERE_UN_NUMERO", spessore)) return;
    matBase->parametri->spessore1[ParametriSaldatura::MIN] = spessore;
    riempi();
    modificato();
}

void MatBaseGUI::onDiametro() {
    float diametro = 0.0f;
    // The same order as for the thickness: record, then text, then storing.
    if (matBase == nullptr || !leggiNumero(casellaDiametro, "DIAM_DEVE_ESSERE_UN_NUMERO", diametro)) return;
    matBase->parametri->diametro1[ParametriSaldatura::MIN] = diametro;
    riempi();
    modificato();
}

void MatBaseGUI::onQualita() {
    const AnagraficaMatBase* c = catalogo();
    // scegliQualita() takes references, so the record and the catalogue must both exist before it
    // is called; a false result leaves the saved flag alone.
    if (matBase == nullptr || c == nullptr || !scegliQualita(*matBase, *c, elencoQualita->selezionato()))
        return;
    riempi();
    modificato();
    mostraMessaggi();
}
