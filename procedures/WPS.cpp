#include "procedures/WPS.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "files/cartelleAllegati.h"
#include "procedures/WPQR.h"
#include "welding/testiSaldatura.h"

#include <algorithm>

namespace {

const char* const cartellaNuova = "NuovaWPS";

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

}  // namespace

WPS::WPS(ListaWPS* lista) : lista(lista) {
    impostaDefault();
    impostaCartella();
}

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
    cartella.clear();
    cartellaTmp.clear();
    wpqrCompatibili.clear();
    controlliEXC1.clear();
    controlliEXC2.clear();
    controlliEXC3.clear();
    controlliEXC4.clear();
    passate.clear();
    parametri = ParametriSaldatura();
    saldatoriQualificati.reset();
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

void WPS::setId(const std::string& valore) {
    Id = valore;
    impostaCartella();
}

void WPS::impostaCartella() {
    // An Id from a damaged file must not lead outside the WPS folder: the
    // "NuovaWPS" folders stand in, and the user is told.
    if (!Id.empty() && !eNomeSemplice(Id) && totale != nullptr &&
        totale->gestoreMessaggi != nullptr) {
        totale->gestoreMessaggi->aggiungiMessaggio(
            traduciChiave("ID_WPS_NON_VALIDO") + " '" + Id + "'", traduciChiave("Errore"),
            gestoreMessaggi::ERRORE);
    }
    impostaCartelleAllegati(totale, "WPS", Id, cartellaNuova, cartella, cartellaTmp);
}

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

void WPS::duplica(const WPS& s) {
    nome = s.nome + "_duplicato";
    descrizione = s.descrizione;
    wpqr = s.wpqr;
    parametri.copiaDa(s.parametri);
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
    for (const auto& p : s.passate) passate.push_back(std::make_unique<Passata>(*p));
}

bool WPS::esisteFile(const std::string& nomeCercato) const {
    return esisteAllegato(cartella, cartellaTmp, nomeCercato);
}

void WPS::rimuoviMaterialeBase(int lato, const std::string& id) {
    std::vector<std::string>* lista = lato == 1 ? &id_MB_mediatore_1
                                      : lato == 2 ? &id_MB_mediatore_2
                                                  : nullptr;
    if (lista == nullptr) return;
    const auto trovato = std::find(lista->begin(), lista->end(), id);
    if (trovato != lista->end()) lista->erase(trovato);
}

void WPS::salvaFile() { confermaAllegati(totale, cartella, cartellaTmp); }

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

bool WPS::richiedeStickOut() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138"});
}

bool WPS::richiedeDiametroUgello() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"});
}

bool WPS::richiedePortataGas() const {
    return qualchePassataTra({"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"});
}
