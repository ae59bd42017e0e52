/*
 * Holds one WPS, reads and writes its XML element, and works out which WPQRs cover it and which
 * welders hold qualifications for it. A WPS read on its own goes from caricaXML through
 * calcolaCopertura to concludiLettura; when its list defers coverage, caricaXML stops after the
 * plans and the later steps are left to the list. The coverage must be fresh before the cited WPQR
 * is judged, because a WPQR missing from wpqrCompatibili is dropped with a notice. Passes and
 * inspection plans are owned by the WPS, while wpqr and wpqrCompatibili only point to records of
 * the WPQR list.
 */
#include "procedures/WPS.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaIdentificativi.h"
#include "core/utilitaNumeri.h"
#include "files/cartelleAllegati.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/IndiceCopertura.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "welding/Qualifica.h"
#include "procedures/regole15614.h"
#include "welding/tabelleSaldatura.h"
#include "welding/testiSaldatura.h"

#include <algorithm>

namespace {

// Folder name for a WPS without an Id; new WPSs share it, which is why an Id read from a file may
// not lead there.
const char* const cartellaNuova = "NuovaWPS";

// Each Controllo has a single owner, so a duplicate needs new objects. The fields are copied one
// by one: a field added to Controllo must be added here too, or duplicates lose it. giuntiFatti
// and controlliFatti are carried over although salvaXML does not write them.
std::vector<std::unique_ptr<Controllo>> copiaPiano(
    const std::vector<std::unique_ptr<Controllo>>& piano) {
    std::vector<std::unique_ptr<Controllo>> copia;
    for (const auto& c : piano) {
        auto nuovo = std::make_unique<Controllo>();
        nuovo->tipoControllo = c->tipoControllo;
        nuovo->percentuale = c->percentuale;
        nuovo->giuntiFatti = c->giuntiFatti;
        nuovo->controlliFatti = c->controlliFatti;
        copia.push_back(std::move(nuovo));
    }
    return copia;
}

// Indexed by class minus one and kept in step with piano(): class 3 uses entry 2, "controlliEXC3".
// The texts are element names of the file, used for both writing and reading.
const char* const nomiPiani[] = {"controlliEXC1", "controlliEXC2", "controlliEXC3",
                                 "controlliEXC4"};

// A child with its text; an empty text gives an empty element.
void aggiungiFiglio(XMLNode& elemento, const char* nome, const std::string& testo) {
    XMLNode figlio = elemento.addChild(nome);
    if (!testo.empty()) figlio.addText(testo);
}

// Expects a newly added node, since aggiungiFiglio appends and does not look for an existing
// child. The heat input is not written; leggiPassata derives it.
void scriviPassata(XMLNode nodo, const Passata& p) {
    aggiungiFiglio(nodo, "nome", p.nome);
    aggiungiFiglio(nodo, "tecnologia287", p.tecnologia287);
    aggiungiFiglio(nodo, "tipo", p.tipo);
    aggiungiFiglio(nodo, "id_matApp", p.id_matApp);
    aggiungiFiglio(nodo, "id_gas", p.id_gas);
    aggiungiFiglio(nodo, "tipoCorrente", p.tipoCorrente);
    aggiungiFiglio(nodo, "amperRange", p.amperRange);
    aggiungiFiglio(nodo, "voltRange", p.voltRange);
    aggiungiFiglio(nodo, "speedRange", p.speedRange);
}

// Returns sole ownership, unlike the shared passes of a WPQR, so a pass of a WPS can be changed
// without touching another record.
std::unique_ptr<Passata> leggiPassata(const XMLNode& elemento) {
    auto p = std::make_unique<Passata>();
    const FigliXML nodo(elemento);
    nodo.getChildText("nome", p->nome);
    nodo.getChildText("tecnologia287", p->tecnologia287);
    nodo.getChildText("tipo", p->tipo);
    nodo.getChildText("id_matApp", p->id_matApp);
    nodo.getChildText("id_gas", p->id_gas);
    nodo.getChildText("tipoCorrente", p->tipoCorrente);
    nodo.getChildText("amperRange", p->amperRange);
    nodo.getChildText("voltRange", p->voltRange);
    nodo.getChildText("speedRange", p->speedRange);
    // Runs last because the heat input is derived from the texts read above.
    p->aggiornaAppTermico();
    return p;
}

// The default stands when the child is not found. caricaXML passes the field's current value, so a
// missing date leaves the field as it was; a date that is found goes to dataDaFile with the
// element and the field name.
std::time_t leggiData(const FigliXML& elemento, const char* nome, std::time_t predefinita) {
    std::string testo;
    if (!elemento.getChildText(nome, testo)) return predefinita;
    return dataDaFile(elemento.getElement(), nome, testo);
}

// May be null at three levels: no core object, no gestoreAnagrafiche, or no catalogue in it.
// Callers must test the result.
const AnagraficaMatBase* catalogoMatBase() {
    if (totale == nullptr || totale->gestoreAnagrafiche == nullptr) return nullptr;
    return totale->gestoreAnagrafiche->anagraficaMatBase.get();
}

std::string traduci(const std::string& chiave) { return traduciChiave(chiave); }

// The title is a key translated here, while the text must arrive already translated. Without the
// core or its message manager the message is dropped, so a WPS can be used before they exist.
void accoda(const std::string& testo, const std::string& chiaveTitolo, int tipo) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    totale->gestoreMessaggi->aggiungiMessaggio(testo, traduci(chiaveTitolo), tipo);
}

}  // namespace

// lista is set before the body runs, as impostaCartella asks it whether coverage is deferred. The
// defaults come first because they empty the Id from which the folders are derived.
WPS::WPS(ListaWPS* lista) : lista(lista) {
    impostaDefault();
    impostaCartella();
}

// Frees the passes and plan entries, so pointers kept to them become invalid; the WPQR is only let
// go of, not deleted. The folders are emptied too and need impostaCartella afterwards.
void WPS::impostaDefault() {
    nome = "NUOVA WPS";
    descrizione.clear();
    disegno.clear();
    Id.clear();
    dataRilascio = -1;
    dataRevisione = -1;
    numRevisione.clear();
    wpqr = nullptr;
    preliminare = false;
    cartelle = CartelleRecord();
    wpqrCompatibili.clear();
    controlliEXC1.clear();
    controlliEXC2.clear();
    controlliEXC3.clear();
    controlliEXC4.clear();
    passate.clear();
    parametri = ParametriSaldatura();
    // An empty list instead of null, so readers find a list even before coverage is worked out.
    // Anyone sharing the former list keeps it.
    saldatoriQualificati = std::make_shared<ListaDipendenti>(totale, false);
    id_MB_mediatore_1.clear();
    id_MB_mediatore_2.clear();
    portataGas.clear();
    modoTrasfer.clear();
    singolaMultipla.clear();
    preparazioni.clear();
    diametroUgello.clear();
    cordone.clear();
    stickOut.clear();
    preriscaldo.clear();
    interpass.clear();
}

// Takes any text, unlike the setter of a WPQR: an Id that cannot name a folder is kept, and
// impostaCartella gives it none.
void WPS::setId(const std::string& valore) {
    Id = valore;
    impostaCartella();
}

void WPS::impostaCartella() {
    // An Id from a damaged file must not lead outside the WPS folder, nor
    // into the one new WPSs share: it gives no folder (the list reading the
    // file tells the user, idNominaCartella). The list reading its files makes the folders it finds missing, after
    // one look at all of them.
    cartelle = lista != nullptr && lista->coperturaRinviata()
                   ? cartelleAllegatiDaLeggere(totale, "WPS", Id, cartellaNuova)
                   : cartelleAllegati(totale, "WPS", Id, cartellaNuova);
}

// Needs a non-null w, which is read at once. The technique values of the WPS are overwritten even
// where the WPQR's text is empty. wpqrCompatibili is not recomputed here, though singolaMultipla
// and the position take part in the coverage test, so a caller wanting a current list runs
// aggiornaWpqrCompatibili afterwards.
void WPS::setWpqr(WPQR* w) {
    wpqr = w;
    diametroUgello = w->diametroUgello;
    preparazioni = w->preparazioni;
    portataGas = w->portataGas;
    cordone = w->cordone;
    stickOut = w->stickOut;
    interpass = w->interpass;
    preriscaldo = w->preriscaldo;
    modoTrasfer = w->modoTrasfer;
    singolaMultipla = w->singolaMultipla;
    // A WPQR welded in all positions says nothing about the WPS's own.
    if (!w->perTuttePosizioni && w->parametri) parametri.posizione = w->parametri->posizione;
}

// Leaves the Id, drawing, dates and revision number of the target alone, so the duplicate keeps
// its own folder. The compatible WPQRs and the qualified welders are not copied either: they stay
// as they were until calcolaCopertura runs on the duplicate.
void WPS::duplica(const WPS& s) {
    nome = s.nome + "_duplicato";
    descrizione = s.descrizione;
    wpqr = s.wpqr;
    parametri.copiaDa(s.parametri);
    // The lists are taken over whole, without the group check of aggiungiMaterialeBase; the
    // matching group codes belong to the range copied just above.
    id_MB_mediatore_1 = s.id_MB_mediatore_1;
    id_MB_mediatore_2 = s.id_MB_mediatore_2;
    portataGas = s.portataGas;
    preparazioni = s.preparazioni;
    diametroUgello = s.diametroUgello;
    cordone = s.cordone;
    stickOut = s.stickOut;
    preriscaldo = s.preriscaldo;
    interpass = s.interpass;
    singolaMultipla = s.singolaMultipla;
    controlliEXC1 = copiaPiano(s.controlliEXC1);
    controlliEXC2 = copiaPiano(s.controlliEXC2);
    controlliEXC3 = copiaPiano(s.controlliEXC3);
    controlliEXC4 = copiaPiano(s.controlliEXC4);
    passate.clear();
    // Copies each pass by value, heat input included, so nothing has to be derived again and the
    // two WPSs can be edited apart.
    for (const auto& p : s.passate) passate.push_back(std::make_unique<Passata>(*p));
}

bool WPS::esisteFile(const std::string& nomeCercato) const {
    return esisteAllegato(cartella(), cartellaTmp(), nomeCercato);
}

// Does nothing for a side other than 1 or 2 or for an id not in the list, and removes the first
// match only. The side's group in parametri stays even when the list becomes empty; the next
// material added to the empty side sets it anew.
void WPS::rimuoviMaterialeBase(int lato, const std::string& id) {
    std::vector<std::string>* lista = lato == 1 ? &id_MB_mediatore_1
                                      : lato == 2 ? &id_MB_mediatore_2
                                                  : nullptr;
    if (lista == nullptr) return;
    const auto trovato = std::find(lista->begin(), lista->end(), id);
    if (trovato != lista->end()) lista->erase(trovato);
}

std::vector<std::string> WPS::salvaFile() { return confermaAllegati(totale, cartella(), cartellaTmp(), {disegno}); }

// The plan for execution class 1 to 4, null for any other number. The pointer leads into this
// object and is valid as long as the WPS lives.
std::vector<std::unique_ptr<Controllo>>* WPS::piano(int classe) {
    switch (classe) {
    case 1: return &controlliEXC1;
    case 2: return &controlliEXC2;
    case 3: return &controlliEXC3;
    case 4: return &controlliEXC4;
    default: return nullptr;
    }
}

// The cast is only there to reuse the switch: the other overload takes an address and changes
// nothing, and the result goes out as a pointer to const.
const std::vector<std::unique_ptr<Controllo>>* WPS::piano(int classe) const {
    return const_cast<WPS*>(this)->piano(classe);
}

// ---------------------------------------------------------------- element

void WPS::salvaXML(XMLNode elemento) const {
    // From here on children are only appended, so the element must be new and empty. Writing twice
    // into the same one would repeat every field, unlike the WPQR's writer, which updates in
    // place.
    aggiungiFiglio(elemento, "Id", Id);
    aggiungiFiglio(elemento, "nome", nome);
    aggiungiFiglio(elemento, "descrizione", descrizione);
    aggiungiFiglio(elemento, "dataRilascio", dataInStringa(dataRilascio, false, true));
    aggiungiFiglio(elemento, "disegno", disegno);
    aggiungiFiglio(elemento, "dataRevisione", dataInStringa(dataRevisione, false, true));
    aggiungiFiglio(elemento, "numRevisione", numRevisione);
    // The link is stored as the WPQR's Id and turned back into a pointer by caricaXML; without a
    // WPQR the child is absent.
    if (wpqr != nullptr) aggiungiFiglio(elemento, "wpqr", wpqr->getId());
    if (preliminare) aggiungiFiglio(elemento, "preliminare", "1");
    parametri.salvaXML(elemento.addChild("parametri"), true, true);
    for (const std::string& id : id_MB_mediatore_1) aggiungiFiglio(elemento, "id_MB_mediatore_1", id);
    for (const std::string& id : id_MB_mediatore_2) aggiungiFiglio(elemento, "id_MB_mediatore_2", id);
    aggiungiFiglio(elemento, "preparazioni", preparazioni);
    aggiungiFiglio(elemento, "portataGas", portataGas);
    aggiungiFiglio(elemento, "diametroUgello", diametroUgello);
    aggiungiFiglio(elemento, "cordone", cordone);
    aggiungiFiglio(elemento, "stickOut", stickOut);
    aggiungiFiglio(elemento, "preriscaldo", preriscaldo);
    aggiungiFiglio(elemento, "interpass", interpass);
    aggiungiFiglio(elemento, "modoTrasfer", modoTrasfer);
    aggiungiFiglio(elemento, "singolaMultipla", singolaMultipla);
    for (const auto& p : passate) scriviPassata(elemento.addChild("passata"), *p);
    // Each check becomes one child named after its class, so a plan of three checks gives three
    // siblings with the same name and an empty plan gives none. piano() is not null for these four
    // numbers.
    for (int classe = 1; classe <= 4; ++classe) {
        for (const auto& c : *piano(classe)) {
            XMLNode voce = elemento.addChild(nomiPiani[classe - 1]);
            aggiungiFiglio(voce, "tipoControllo", interoInStringa(c->tipoControllo));
            aggiungiFiglio(voce, "percentuale", interoInStringa(c->percentuale));
        }
    }
}

// Meant for a WPS with no passes or plan entries yet, as both are appended. A deleted WPS
// (eliminata) keeps the WPQR it cites even when that no longer covers it.
void WPS::caricaXML(const XMLNode& nodo, bool eliminata) {
    // Every field, plan and pass is looked up in one pass over the children.
    const FigliXML elemento(nodo);
    std::string testo;
    // Goes through setId so that the folders exist before the staged files are dealt with at the
    // end of the reading.
    if (elemento.getChildText("Id", testo)) setId(testo);
    elemento.getChildText("nome", nome);
    elemento.getChildText("descrizione", descrizione);
    dataRilascio = leggiData(elemento, "dataRilascio", dataRilascio);
    dataRevisione = leggiData(elemento, "dataRevisione", dataRevisione);
    elemento.getChildText("numRevisione", numRevisione);
    elemento.getChildText("disegno", disegno);
    // testo serves several lookups and is emptied between them, so that an earlier value cannot
    // pass for the text of this field.
    testo.clear();
    preliminare = elemento.getChildText("preliminare", testo) && testo == "1";

    testo.clear();
    if (elemento.getChildText("wpqr", testo) && totale != nullptr && totale->listaWpqr != nullptr) {
        // The WPQR list must be read before the WPSs for this to find anything. A deleted WPQR is
        // looked up too, so a deleted WPS can go on citing it and the notice to a live WPS can
        // name it. An Id in neither list leaves wpqr null.
        wpqr = totale->listaWpqr->trovaWpqr(testo);
        if (wpqr == nullptr) wpqr = totale->listaWpqr->trovaWpqrEliminata(testo);
    }

    // Read before the materials and the passes: aggiungiMaterialeBase then sets the material
    // groups from the catalogue over those of the file, and convertiVersione10 takes the process
    // from parametri.
    const XMLNode nodoParametri = elemento.getChildNode("parametri");
    if (!nodoParametri.isEmpty()) parametri.caricaXML(nodoParametri, true, true);

    // Only the exact text "1.0" selects the old layout. A WPS without a list is read in the
    // current one.
    const bool versione10 = lista != nullptr && lista->versione == "1.0";
    if (!versione10) leggiMaterialiBase(elemento);

    elemento.getChildText("preparazioni", preparazioni);
    elemento.getChildText("portataGas", portataGas);
    elemento.getChildText("diametroUgello", diametroUgello);
    elemento.getChildText("cordone", cordone);
    elemento.getChildText("stickOut", stickOut);
    elemento.getChildText("preriscaldo", preriscaldo);
    elemento.getChildText("interpass", interpass);
    elemento.getChildText("modoTrasfer", modoTrasfer);
    elemento.getChildText("singolaMultipla", singolaMultipla);

    if (versione10)
        convertiVersione10(nodo);
    else
        leggiPassate(elemento);
    leggiPiani(elemento);

    // The list that reads its files works out the coverage of all its WPSs
    // at once, then concludes each in file order.
    if (lista != nullptr && lista->coperturaRinviata()) return;
    // Coverage first: concludiLettura compares the cited WPQR with the list this fills.
    calcolaCopertura();
    concludiLettura(eliminata, Attesa::daVedere);
}

// Fills the two coverage results and does nothing else: no message, no change to wpqr or to files.
// That lets a list compute all its WPSs first and leave the visible effects to concludiLettura.
void WPS::calcolaCopertura() {
    ricalcolaWpqrCompatibili();
    aggiornaSaldatoriQualificati();
}

// calcolaCopertura must have run, or wpqrCompatibili is empty and any cited WPQR would be dropped.
// Then attesa decides about the folders: missing ones are created, ones still to be looked at have
// their staged files dealt with, and any other value leaves them alone.
void WPS::concludiLettura(bool eliminata, Attesa attesa) {
    if (!eliminata) lasciaWpqrCheNonCopre();
    if (attesa == Attesa::mancante)
        cartelle.crea();
    else if (attesa == Attesa::daVedere)
        scartaFileInAttesa();
}

// Adds each material as an editor would, so a repeated id is skipped and one of another group is
// refused with a message. The first material of a side in the file therefore decides the side's
// group.
void WPS::leggiMaterialiBase(const FigliXML& elemento) {
    const struct {
        const char* nome;
        int lato;
    } lati[] = {{"id_MB_mediatore_1", 1}, {"id_MB_mediatore_2", 2}};
    for (const auto& l : lati) {
        for (const XMLNode& materiale : elemento.getChildNodes(l.nome)) {
            const std::string id = materiale.getText();
            if (!id.empty()) aggiungiMaterialeBase(l.lato, id);
        }
    }
}

void WPS::leggiPassate(const FigliXML& elemento) {
    for (const XMLNode& passata : elemento.getChildNodes("passata"))
        passate.push_back(leggiPassata(passata));
}

// Files of version "1.0" named the base materials and the filler by their
// position in the catalogues, and kept process and filler in the range: the
// materials become catalogue ids, and process and filler move into a pass.
void WPS::convertiVersione10(const XMLNode& elemento) {
    const struct {
        const char* nome;
        std::vector<std::string>* lato;
    } lati[] = {{"tipoAcciaio1", &id_MB_mediatore_1}, {"tipoAcciaio2", &id_MB_mediatore_2}};
    for (const auto& l : lati) {
        const int n = elemento.nChildNode(l.nome);
        for (int i = 0; i < n; ++i) {
            const std::string indice = elemento.getChildNode(l.nome, i).getText();
            // Position "4" becomes "MB1_5", numeroPiuUno raising the number by one. The id is
            // pushed directly, without the group check, so the groups stay those read into
            // parametri.
            if (!indice.empty()) l.lato->push_back("MB1_" + numeroPiuUno(indice));
        }
    }

    std::string filo;
    std::string testo;
    // The position, when present, wins over the catalogue id that the file may hold instead.
    // Either way filo is now a catalogue id, not yet that of a filler in the warehouse.
    if (elemento.getChildText("tipoFilo", testo))
        filo = "MA1_" + numeroPiuUno(testo);
    else
        elemento.getChildText("id_MA_mediatore", filo);
    const ListaMatApp* fili = totale != nullptr ? totale->listaMatApp : nullptr;
    // Replaces the catalogue id with that of the first warehouse filler made from it. With no
    // match, or no warehouse list, the catalogue id stays in the pass.
    for (int i = 0; fili != nullptr && i < fili->getNumero(); ++i) {
        const MatApp* m = fili->getMatApp(i);
        if (m->id_MA_mediatore == filo) {
            filo = m->getId();
            // Needed beyond speed: filo now holds a warehouse id, and going on would compare the
            // remaining fillers with that.
            break;
        }
    }

    // The old layout described the whole weld with one process and one filler, so a single pass
    // named "1" takes them.
    auto unica = std::make_unique<Passata>();
    unica->nome = "1";
    unica->tecnologia287 = parametri.tecnologia;
    unica->id_matApp = filo;
    passate.clear();
    passate.push_back(std::move(unica));
    // Cleared only after the process was moved into the pass above; from now on process and filler
    // live in the pass alone, and a save writes them there.
    parametri.tecnologia.clear();
    parametri.filo.clear();
}

// The reverse of the plan loop in salvaXML. A child missing from an entry leaves that field at the
// starting value of Controllo, and entries are added in file order.
void WPS::leggiPiani(const FigliXML& elemento) {
    for (int classe = 1; classe <= 4; ++classe) {
        for (const XMLNode& voce : elemento.getChildNodes(nomiPiani[classe - 1])) {
            auto c = std::make_unique<Controllo>();
            std::string testo;
            if (voce.getChildText("tipoControllo", testo)) c->tipoControllo = stringaInIntero(testo);
            testo.clear();
            if (voce.getChildText("percentuale", testo)) c->percentuale = stringaInIntero(testo);
            piano(classe)->push_back(std::move(c));
        }
    }
}

// Files staged in a session that was never saved do not survive a reload. A
// drawing the saved record names, whose move failed at that save, is filed
// instead of being set aside.
void WPS::scartaFileInAttesa() {
    // Must come before the next call, which clears the staging folder: the drawing still waiting
    // there would otherwise be set aside although the saved record names it.
    if (!disegno.empty()) recuperaAllegatiSalvati(totale, cartella(), cartellaTmp(), {disegno});
    scartaAllegati(totale, cartellaTmp());
}

// ---------------------------------------------------------------- coverage

std::string WPS::gruppoMateriale(const std::string& id) const {
    // Without a catalogue every material has the group "", so aggiungiMaterialeBase finds them all
    // equal and refuses none for its group.
    const AnagraficaMatBase* catalogo = catalogoMatBase();
    if (catalogo == nullptr) return "";
    return catalogo->getRelazioneCodice287(catalogo->indiceDi(id));
}

// Keeps each side within one material group. With A and C in group 1.2 and B in 8.1, adding A, B,
// C to an empty side accepts A, refuses B with an error message and accepts C. An unknown side or
// an id already there is passed over silently.
void WPS::aggiungiMaterialeBase(int lato, const std::string& id) {
    std::vector<std::string>* materiali = lato == 1 ? &id_MB_mediatore_1
                                          : lato == 2 ? &id_MB_mediatore_2
                                                      : nullptr;
    if (materiali == nullptr || contieneStringa(id, *materiali)) return;
    const std::string gruppo = gruppoMateriale(id);
    // Comparing with the first entry is enough, as the later ones were themselves compared with it
    // when added here.
    if (materiali->empty() || gruppo == gruppoMateriale(materiali->front())) {
        materiali->push_back(id);
        (lato == 1 ? parametri.tipoMateriale1 : parametri.tipoMateriale2) = gruppo;
        return;
    }
    // Stays empty when the catalogue does not know the id; the message is shown all the same, only
    // without standard and name.
    std::string descrizioneMateriale;
    if (const AnagraficaMatBase* catalogo = catalogoMatBase()) {
        const int i = catalogo->indiceDi(id);
        if (i >= 0)
            descrizioneMateriale = catalogo->getNormaMateriale(i) + " - " + catalogo->getNomeMateriale(i);
    }
    accoda(traduci("Qualita") + " " + descrizioneMateriale + " " +
               traduci("APPARTIENE_GRUPPO_DIVERSO") + ". " + traduci("IMPOSSIBILE_AGGIUNGERE"),
           "Errore", gestoreMessaggi::ERRORE);
}

namespace {

// Base materials, thicknesses and diameter with one pairing of the sides.
bool copreAccoppiamento(const regole15614& r, const WPS& wps, const WPQR& w, bool stessoOrdine) {
    // The three checks must hold with the same pairing: materials that fit only side by side and
    // thicknesses that fit only crossed do not make a coverage.
    return r.coperturaMaterialeBase(wps.id_MB_mediatore_1, wps.id_MB_mediatore_2, w, stessoOrdine) &&
           r.coperturaSpessori(wps, w, stessoOrdine) &&
           r.coperturaDiametro(wps.parametri, w, stessoOrdine);
}

// The checks have no effect, so the first that fails decides; the cheap
// ones come first.
bool copre(const regole15614& r, const WPS& wps, const WPQR& w) {
    // An empty singolaMultipla in the WPS accepts any WPQR, otherwise the texts must be equal. The
    // crossed pairing is tried only when the straight one fails.
    return (wps.singolaMultipla.empty() || wps.singolaMultipla == w.singolaMultipla) &&
           r.coperturaPosizione(wps.parametri, w) && r.coperturaProcessi(wps, w) &&
           r.coperturaTipoGiunto(wps, w) && r.coperturaDettagli(wps, w) &&
           r.coperturaMaterialeApporto(wps, w) && r.coperturaTipoCorrente(wps, w) &&
           r.coperturaApportoTermico(wps, w) && r.coperturaPreriscaldo(wps, w) &&
           r.coperturaInterpass(wps, w) &&
           (copreAccoppiamento(r, wps, w, true) || copreAccoppiamento(r, wps, w, false));
}

}  // namespace

// Rebuilds the list from nothing, so without a WPQR list it ends up empty. The result keeps the
// order in which the WPQRs are visited. The pointers stay usable because WPQR records are not
// destroyed while the program runs.
void WPS::ricalcolaWpqrCompatibili() {
    wpqrCompatibili.clear();
    const ListaWpqr* elenco = totale != nullptr ? totale->listaWpqr : nullptr;
    if (elenco == nullptr) return;
    // The rules keep no state: without the core's object a local one serves.
    const regole15614 locali;
    const regole15614& r = totale->regole15614 != nullptr ? *totale->regole15614 : locali;
    // While the list reads its files, only the WPQRs its index leaves are
    // tested: the others cannot pass the process test.
    const IndiceCopertura* indice = lista != nullptr ? lista->indiceCopertura() : nullptr;
    if (indice != nullptr) {
        // The index only narrows the choice: each candidate still goes through the full test.
        for (WPQR* w : indice->wpqrCandidate(*this))
            if (copre(r, *this, *w)) wpqrCompatibili.push_back(w);
        return;
    }
    for (WPQR* w : elenco->wpqr)
        if (copre(r, *this, *w)) wpqrCompatibili.push_back(w);
}

// Recomputes before judging, since the second call trusts the list the first one fills. The
// qualified welders are not refreshed here; calcolaCopertura does both.
void WPS::aggiornaWpqrCompatibili() {
    ricalcolaWpqrCompatibili();
    lasciaWpqrCheNonCopre();
}

// Does nothing without a cited WPQR or when it is among the compatible ones, compared by pointer.
// Otherwise the notice is composed first, as it needs the WPQR's name and Id, and only then is the
// link cut. The technique values taken from the WPQR remain.
void WPS::lasciaWpqrCheNonCopre() {
    if (wpqr == nullptr ||
        std::find(wpqrCompatibili.begin(), wpqrCompatibili.end(), wpqr) != wpqrCompatibili.end())
        return;
    accoda(traduci("WPQR_CITATA_NON_COPRE") + "\nWPS: " + nome + " (Id " + Id + ")\nWPQR: " +
               wpqr->getNome() + " (Id " + wpqr->getId() + ")",
           "Attenzione", gestoreMessaggi::AVVISO);
    wpqr = nullptr;
    // The link is gone in memory but still in the file, so the list has to count as unsaved.
    if (lista != nullptr) lista->salvata = false;
}

// One matching pass is enough: passes 111 and 135 against a list holding "135" give true, 111
// alone gives false. A WPS without passes gives true, so its fields count as required until a
// process is known.
bool WPS::qualchePassataTra(std::initializer_list<const char*> codici) const {
    if (passate.empty()) return true;
    for (const auto& p : passate) {
        if (processoTra(p->tecnologia287, codici)) return true;
    }
    return false;
}

bool WPS::richiedeModoTrasferimento() const {
    return qualchePassataTra({"131", "135", "136", "138"});
}

// Adds 121 and 125 to the codes of the transfer mode: a pass with 121 asks for a stick-out but not
// for a transfer mode.
bool WPS::richiedeStickOut() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138"});
}

// Extends the stick-out codes with 141, 142, 143 and 145. richiedePortataGas holds its own copy of
// this list, so a change here does not reach it.
bool WPS::richiedeDiametroUgello() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"});
}

bool WPS::richiedePortataGas() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"});
}

// A new list takes the place of the old one, which whoever obtained it
// earlier (a joint's choice of welders) keeps reading.
void WPS::aggiornaSaldatoriQualificati() {
    // While the list reads its files its index is shared by all the WPSs; at other times a
    // temporary one is built for this call alone, with the current time. The result thus reflects
    // the moment of the call and does not follow later changes to the staff.
    const IndiceCopertura* indice = lista != nullptr ? lista->indiceCopertura() : nullptr;
    if (indice != nullptr) {
        aggiornaSaldatoriQualificati(*indice);
        return;
    }
    const ListaDipendenti* personale = totale != nullptr ? totale->listaDipendenti : nullptr;
    aggiornaSaldatoriQualificati(IndiceCopertura(personale, nullptr, std::time(nullptr)));
}

// The index proposes welders and CoperturaWps decides on their valid qualifications. It is built
// once, as the WPS does not change during the loop. The number i means the same welder in
// qualificheValide and in dipendente.
void WPS::aggiornaSaldatoriQualificati(const IndiceCopertura& indice) {
    auto saldatori = std::make_shared<ListaDipendenti>(totale, false);
    const CoperturaWps copertura(tabelleCorrenti(), *this);
    for (std::size_t i : indice.saldatoriCandidati(*this))
        if (copertura.copre(indice.qualificheValide(i))) saldatori->aggiungi(indice.dipendente(i));
    // Assigned only when complete, so saldatoriQualificati never shows a half-filled list.
    saldatoriQualificati = std::move(saldatori);
}
