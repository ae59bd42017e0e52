/*
 * Builds the widgets for entering one welding pass and the grid of passes below them, and moves
 * data both ways between those widgets and Passata objects. riempi() turns a pass into texts and
 * item indexes through statoRigaPassata(), while componi() reads the widgets back into a new
 * Passata. The filler and gas lists run parallel to the Ids in fili_ and gas_, so items and Ids
 * have to be renewed together, which riempiMateriali() does. Nothing is stored in a record here:
 * the button and the grid keys only call the handlers the page has bound.
 */
#include "gui/procedure/RigaPassate.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "procedures/Passata.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "welding/tabelleSaldatura.h"

namespace {

// One order serves two uses: the ten texts label the entry row (0 to 4, then 5 to 9) and head the
// grid's columns. widget() picks the labels by these positions, so moving a key moves a label
// under another role.
const char* const chiaviColonne[] = {"Npass",    "Processo", "tipo",          "MatApp",
                                     "Gas",      "tipoCorr", "A(range)",      "V(range)",
                                     "Speed(mm/min)", "appTermico(kJ/mm)"};

// Falls back to the key itself when there is no totale or no language manager, so the row can be
// built without them.
std::string traduci(const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

// Hands the widget back with its own type, so creation, font and assignment to a typed member fit
// in one expression.
template <typename W>
W* conFont(W* widget, const ui::Font& font) {
    widget->impostaFont(font);
    return widget;
}

void seleziona(ui::ElencoDiscesa* elenco, int voce) { elenco->seleziona(voce); }

}  // namespace

// The order of the statements matters: widgets are created in tab order, and the labels are pushed
// in two loops around the first five fields so that etichette ends up in the order of
// chiaviColonne.
RigaPassate::RigaPassate(ui::Finestra* pagina, const ui::Font& font, bool gasSoloSeUsato)
    : gasSoloSeUsato_(gasSoloSeUsato) {
    titolo = conFont(new ui::Etichetta(pagina, traduci("DATI_PASSATE")), font);
    for (int c = 0; c < 5; ++c)
        etichette.push_back(conFont(new ui::Etichetta(pagina, traduci(chiaviColonne[c])), font));

    numero = conFont(new ui::CasellaTesto(pagina), font);
    processo = conFont(new ui::ElencoDiscesa(pagina), font);
    // The process items are the bare codes, not translations, because the item's text is later
    // handed as it stands to gasPerProcesso() and calcolaAppTermico().
    for (const std::string& codice : tabelleCorrenti().processi.codici()) processo->aggiungi(codice);
    modo = conFont(new ui::ElencoDiscesa(pagina), font);
    for (int i = 0; i < numeroVociModo; ++i) modo->aggiungi(traduci(chiaveVoceModo(i)));
    filo = conFont(new ui::ElencoDiscesa(pagina), font);
    gas = conFont(new ui::ElencoDiscesa(pagina), font);
    // Can run this early because it touches only filo and gas, which both exist by now.
    riempiMateriali();

    for (int c = 5; c < 10; ++c)
        etichette.push_back(conFont(new ui::Etichetta(pagina, traduci(chiaviColonne[c])), font));
    corrente = conFont(new ui::ElencoDiscesa(pagina), font);
    for (int i = 0; i < numeroVociCorrente; ++i) corrente->aggiungi(traduci(chiaveVoceCorrente(i)));
    amper = conFont(new ui::CasellaTesto(pagina), font);
    volt = conFont(new ui::CasellaTesto(pagina), font);
    speed = conFont(new ui::CasellaTesto(pagina), font);
    apporto = conFont(new ui::CasellaTesto(pagina), font);
    // Closed to typing: its text is written by riempi() and verificaRange() only.
    apporto->abilita(false);
    aggiungi = conFont(new ui::Pulsante(pagina, traduci("Agg Passata")), font);

    griglia = conFont(new ui::Griglia(pagina), font);
    // Delete and V act on a whole pass, so the selection is a row and not a cell.
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    // The width of 100 is only a start; disponi() sets the widths of larghezzeColonnePassate().
    for (const char* chiave : chiaviColonne) griglia->aggiungiColonna(traduci(chiave), 100);
    suggerimento = conFont(new ui::Etichetta(pagina, traduci("_*_CANC-cancellare,v-modificare")), font);

    // Choosing a process opens or closes the gas, where it goes with the
    // process.
    if (gasSoloSeUsato_)
        processo->onSelezione([this] {
            const bool conGas = gasPerProcesso(processo->testo());
            // Clearing the choice before closing the list keeps the gas of the former process from
            // reappearing when a process with gas is chosen later.
            if (!conGas) gas->seleziona(-1);
            gas->abilita(conGas);
        });
    for (ui::CasellaTesto* casella : {amper, volt, speed})
        casella->onPerditaFuoco([this] { verificaRange(); });
    // onAggiungi is looked up at the click, not now, so the page may bind it after construction;
    // while it is empty the click does nothing.
    aggiungi->onClic([this] {
        if (onAggiungi) onAggiungi();
    });
    griglia->onTasto([this](int codice) { return tasto(codice); });
    // Without totale there is no registry to listen to, and the items stay as the constructor
    // filled them.
    if (totale != nullptr)
        ascoltoMateriali_ = totale->avvisiRegistri.ascolta({TipoRegistro::materialiApporto, TipoRegistro::gas},
                                                           [this](TipoRegistro) { riempiMateriali(); });
}

// A warehouse list that does not exist counts as an empty one: rinnovaConId() then receives a
// VociConId without items.
void RigaPassate::riempiMateriali() {
    rinnovaConId(filo, fili_, totale && totale->listaMatApp ? vociConId(totale->listaMatApp->materiali) : VociConId());
    rinnovaConId(gas, gas_, totale && totale->listaGas ? vociConId(totale->listaGas->gas) : VociConId());
}

// Maps a role to its widget; the labels are found by position, for example R_ETICHETTA_APPORTO
// gives etichette[9]. Every number from 0 up to R_NUMERO - 1 needs a case, since disponi() uses
// the result without a null check.
ui::Widget* RigaPassate::widget(int n) const {
    switch (n) {
    case R_TITOLO: return titolo;
    case R_ETICHETTA_NUMERO: return etichette[0];
    case R_ETICHETTA_PROCESSO: return etichette[1];
    case R_ETICHETTA_MODO: return etichette[2];
    case R_ETICHETTA_FILO: return etichette[3];
    case R_ETICHETTA_GAS: return etichette[4];
    case R_NUMERO_PASSATA: return numero;
    case R_PROCESSO: return processo;
    case R_MODO: return modo;
    case R_FILO: return filo;
    case R_GAS: return gas;
    case R_ETICHETTA_CORRENTE: return etichette[5];
    case R_ETICHETTA_AMPER: return etichette[6];
    case R_ETICHETTA_VOLT: return etichette[7];
    case R_ETICHETTA_SPEED: return etichette[8];
    case R_ETICHETTA_APPORTO: return etichette[9];
    case R_CORRENTE: return corrente;
    case R_AMPER: return amper;
    case R_VOLT: return volt;
    case R_SPEED: return speed;
    case R_APPORTO: return apporto;
    case R_AGGIUNGI: return aggiungi;
    case R_GRIGLIA: return griglia;
    case R_SUGGERIMENTO: return suggerimento;
    default: return nullptr;
    }
}

void RigaPassate::disponi(const std::vector<ui::Rettangolo>& rettangoli, int primo) {
    // A column's width is set before the grid's rectangle.
    const std::vector<int>& larghezze = larghezzeColonnePassate();
    for (std::size_t c = 0; c < larghezze.size(); ++c)
        griglia->impostaLarghezzaColonna(static_cast<int>(c), larghezze[c]);
    for (int n = 0; n < R_NUMERO; ++n) {
        // With primo 10, widget 3 takes rettangoli[13]. If the page passes fewer rectangles, the
        // widgets beyond the end keep their place.
        const std::size_t i = static_cast<std::size_t>(primo + n);
        if (i < rettangoli.size()) widget(n)->posiziona(rettangoli[i]);
    }
}

// Reads the items back from the widget, so that position i in the result is item i of the list and
// an index found in it can go straight to seleziona().
std::vector<std::string> RigaPassate::voci(const ui::ElencoDiscesa* elenco) const {
    std::vector<std::string> testi;
    for (int i = 0; i < elenco->numeroVoci(); ++i) testi.push_back(elenco->testoVoce(i));
    return testi;
}

void RigaPassate::riempi(const std::vector<const Passata*>& passate, const Passata* inModifica) {
    // Process, mode and current type are looked up among the item texts, filler and gas among the
    // Ids kept beside their items.
    const StatoRigaPassata s = statoRigaPassata(inModifica, voci(processo), voci(modo), fili_.id, gas_.id,
                                                voci(corrente), gasSoloSeUsato_);
    numero->impostaTesto(s.nome);
    seleziona(processo, s.processo);
    seleziona(modo, s.modo);
    seleziona(filo, s.filo);
    seleziona(gas, s.gas);
    // An optional value: when it is not set, the gas list stays open or closed as it was.
    if (s.gasAbilitato) gas->abilita(*s.gasAbilitato);
    seleziona(corrente, s.corrente);
    amper->impostaTesto(s.amper);
    volt->impostaTesto(s.volt);
    speed->impostaTesto(s.speed);
    apporto->impostaTesto(s.apporto);
    apporto->abilita(false);

    const ListaMatApp* fili = totale ? totale->listaMatApp : nullptr;
    const ListaGas* elencoGas = totale ? totale->listaGas : nullptr;
    // Emptied first, then one row per pass in the order of passate, so a grid row's index is also
    // the index in that vector. onElimina and onModifica hand this index back to the page.
    griglia->svuota();
    for (const Passata* p : passate) griglia->aggiungiRiga(cellePassata(*p, fili, elencoGas, gasSoloSeUsato_));
}

// Only reads the widgets; it checks no range and changes nothing, so a caller that needs valid
// ranges runs verificaRange() as well.
Passata RigaPassate::componi() const {
    auto scelta = [](const ui::ElencoDiscesa* elenco) { return elenco->testo(); };
    VociPassata v;
    v.nome = numero->testo();
    v.processo = scelta(processo);
    v.modo = scelta(modo);
    v.idFilo = idScelto(filo, fili_);
    // A closed gas list gives an empty Id, whatever item it may still show.
    v.idGas = gas->abilitato() ? idScelto(gas, gas_) : std::string();
    v.corrente = scelta(corrente);
    v.amper = amper->testo();
    v.volt = volt->testo();
    v.speed = speed->testo();
    return componiPassata(v);
}

bool RigaPassate::verificaRange() {
    // primoRangeErrato() gives the position of the first wrong box, so 0 already means an error
    // and only a negative result means that all three pass.
    if (primoRangeErrato(amper->testo(), volt->testo(), speed->testo()) >= 0) {
        if (totale && totale->gestoreMessaggi)
            totale->gestoreMessaggi->aggiungiMessaggio(
                traduci("wps_passata_DATO_INSER_ERRATO_ESEMPIO_a_v_s_RANGE"), "Errore",
                gestoreMessaggi::ERRORE);
        // Without a main window the message stays in the queue and is not shown.
        if (finestraPrincipale) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
        return false;
    }
    // The texts go through virgolaInPunto() for the calculation only; the boxes keep what the user
    // typed.
    apporto->impostaTesto(calcolaAppTermico(processo->testo(), virgolaInPunto(amper->testo()),
                                            virgolaInPunto(volt->testo()),
                                            virgolaInPunto(speed->testo())));
    return true;
}

// Returns true for Delete and V even when no row is selected or no handler is bound, and false for
// other keys.
bool RigaPassate::tasto(int codice) {
    if (codice != ui::tasto::Canc && codice != 'V') return false;
    const int riga = griglia->rigaSelezionata();
    if (riga < 0) return true;
    if (codice == ui::tasto::Canc) {
        if (onElimina) onElimina(riga);
    } else if (onModifica) {
        onModifica(riga);
    }
    return true;
}
