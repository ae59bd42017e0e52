#include "procedures/WPQR.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/cartelleAllegati.h"
#include "procedures/Passata.h"
#include "welding/ParametriSaldatura.h"

namespace {

const char* const nomeSenzaId = "NuovaWPQR";

// Reuses the child of that name, or appends one.
XMLNode figlio(XMLNode elemento, const std::string& nome) {
    XMLNode trovato = elemento.getChildNode(nome);
    return trovato.isEmpty() ? elemento.addChild(nome) : trovato;
}

void scriviTesto(XMLNode elemento, const std::string& nome, const std::string& testo) {
    figlio(elemento, nome).updateText(testo);
}

void aggiungiTesto(XMLNode elemento, const std::string& nome, const std::string& testo) {
    elemento.addChild(nome).updateText(testo);
}

// A field changes only when its child is present and has text.
void leggiTesto(const XMLNode& elemento, const std::string& nome, std::string& campo) {
    const XMLNode trovato = elemento.getChildNode(nome);
    if (trovato.nText() > 0 && !trovato.getText().empty()) campo = trovato.getText();
}

void rimuoviTutti(XMLNode elemento, const std::string& nome) {
    for (XMLNode trovato = elemento.getChildNode(nome); !trovato.isEmpty();
         trovato = elemento.getChildNode(nome))
        trovato.deleteNodeContent();
}

Passata* leggiPassata(const XMLNode& nodo) {
    auto* passata = new Passata();
    leggiTesto(nodo, "nome", passata->nome);
    leggiTesto(nodo, "tecnologia287", passata->tecnologia287);
    leggiTesto(nodo, "tipo", passata->tipo);
    leggiTesto(nodo, "id_matApp", passata->id_matApp);
    leggiTesto(nodo, "id_gas", passata->id_gas);
    leggiTesto(nodo, "tipoCorrente", passata->tipoCorrente);
    leggiTesto(nodo, "amperRange", passata->amperRange);
    leggiTesto(nodo, "voltRange", passata->voltRange);
    leggiTesto(nodo, "speedRange", passata->speedRange);
    passata->aggiornaAppTermico();
    return passata;
}

void scriviPassata(XMLNode nodo, const Passata& passata) {
    aggiungiTesto(nodo, "nome", passata.nome);
    aggiungiTesto(nodo, "tecnologia287", passata.tecnologia287);
    aggiungiTesto(nodo, "tipo", passata.tipo);
    aggiungiTesto(nodo, "id_matApp", passata.id_matApp);
    aggiungiTesto(nodo, "id_gas", passata.id_gas);
    aggiungiTesto(nodo, "tipoCorrente", passata.tipoCorrente);
    aggiungiTesto(nodo, "amperRange", passata.amperRange);
    aggiungiTesto(nodo, "voltRange", passata.voltRange);
    aggiungiTesto(nodo, "speedRange", passata.speedRange);
}

}  // namespace

WPQR::WPQR(ListaWpqr* lista) : lista(lista) {
    impostaDefault();
    impostaCartella();
}

// The passes are shared with duplicates and live as long as the program.
WPQR::~WPQR() = default;

void WPQR::impostaDefault() {
    nome = "NUOVA WPQR";
    parametri = std::make_unique<ParametriSaldatura>();
    perTuttePosizioni = false;
    id_MB_mediatore_1.clear();
    id_MB_mediatore_2.clear();
    portataGas.clear();
    preparazioni.clear();
    diametroUgello.clear();
    cordone.clear();
    stickOut.clear();
    preriscaldo.clear();
    interpass.clear();
    file.clear();
    singolaMultipla.clear();
    passate.clear();
    Id.clear();
    dataRilascio = -1;
    cartella.clear();
    cartellaTmp.clear();
}

void WPQR::impostaCartella() {
    // setId refuses unusable identifiers; the store's own check keeps a field
    // written directly from ever leaving the WPQR folder.
    impostaCartelleAllegati(totale, "WPQR", Id, nomeSenzaId, cartella, cartellaTmp);
}

bool WPQR::setId(const std::string& valore) {
    if (!eNomeSemplice(valore)) return false;
    Id = valore;
    impostaCartella();
    return true;
}

bool WPQR::esisteFile(const std::string& nomeFile) const {
    return esisteAllegato(cartella, cartellaTmp, nomeFile);
}

void WPQR::salvaFile() { confermaAllegati(totale, cartella, cartellaTmp); }

void WPQR::duplica(const WPQR& sorgente) {
    nome = sorgente.nome + "_duplicato";
    parametri->copiaDa(*sorgente.parametri);
    perTuttePosizioni = sorgente.perTuttePosizioni;
    id_MB_mediatore_1 = sorgente.id_MB_mediatore_1;
    id_MB_mediatore_2 = sorgente.id_MB_mediatore_2;
    portataGas = sorgente.portataGas;
    preparazioni = sorgente.preparazioni;
    diametroUgello = sorgente.diametroUgello;
    cordone = sorgente.cordone;
    stickOut = sorgente.stickOut;
    preriscaldo = sorgente.preriscaldo;
    interpass = sorgente.interpass;
    singolaMultipla = sorgente.singolaMultipla;
    passate.insert(passate.end(), sorgente.passate.begin(), sorgente.passate.end());
}

void WPQR::salvaXML(XMLNode elemento) const {
    scriviTesto(elemento, "Id", Id);
    scriviTesto(elemento, "nome", nome);
    scriviTesto(elemento, "dataRilascio", dataInStringa(dataRilascio, false, true));
    scriviTesto(elemento, "file", file);
    scriviTesto(elemento, "disegno", disegno);
    parametri->salvaXML(figlio(elemento, "parametri"), true, true);
    rimuoviTutti(elemento, "perTuttePosizioni");
    if (perTuttePosizioni) elemento.addChild("perTuttePosizioni");
    scriviTesto(elemento, "id_MB_mediatore_1", id_MB_mediatore_1);
    scriviTesto(elemento, "id_MB_mediatore_2", id_MB_mediatore_2);
    scriviTesto(elemento, "preparazioni", preparazioni);
    scriviTesto(elemento, "portataGas", portataGas);
    scriviTesto(elemento, "diametroUgello", diametroUgello);
    scriviTesto(elemento, "cordone", cordone);
    scriviTesto(elemento, "stickOut", stickOut);
    scriviTesto(elemento, "preriscaldo", preriscaldo);
    scriviTesto(elemento, "interpass", interpass);
    scriviTesto(elemento, "modoTrasfer", modoTrasfer);
    scriviTesto(elemento, "singolaMultipla", singolaMultipla);
    rimuoviTutti(elemento, "passata");
    for (const Passata* passata : passate) scriviPassata(elemento.addChild("passata"), *passata);
}

void WPQR::caricaXML(const XMLNode& elemento, std::vector<std::string>* rifiutati) {
    std::string testo;
    leggiTesto(elemento, "Id", testo);
    if (!testo.empty() && !setId(testo) && rifiutati != nullptr) rifiutati->push_back(testo);

    leggiTesto(elemento, "nome", nome);
    testo.clear();
    leggiTesto(elemento, "dataRilascio", testo);
    // A day the month lacks would roll into the next month: not a date.
    if (!testo.empty()) dataRilascio = eDataValida(testo) ? stringaInData(testo) : -1;
    leggiTesto(elemento, "file", file);
    leggiTesto(elemento, "disegno", disegno);
    const XMLNode nodoParametri = elemento.getChildNode("parametri");
    if (!nodoParametri.isEmpty()) parametri->caricaXML(nodoParametri, true, true);
    if (!elemento.getChildNode("perTuttePosizioni").isEmpty()) perTuttePosizioni = true;
    leggiTesto(elemento, "id_MB_mediatore_1", id_MB_mediatore_1);
    leggiTesto(elemento, "id_MB_mediatore_2", id_MB_mediatore_2);
    leggiTesto(elemento, "preparazioni", preparazioni);
    leggiTesto(elemento, "portataGas", portataGas);
    leggiTesto(elemento, "diametroUgello", diametroUgello);
    leggiTesto(elemento, "cordone", cordone);
    leggiTesto(elemento, "stickOut", stickOut);
    leggiTesto(elemento, "preriscaldo", preriscaldo);
    leggiTesto(elemento, "interpass", interpass);
    leggiTesto(elemento, "modoTrasfer", modoTrasfer);
    leggiTesto(elemento, "singolaMultipla", singolaMultipla);
    const int numero = elemento.nChildNode("passata");
    for (int i = 0; i < numero; ++i) passate.push_back(leggiPassata(elemento.getChildNode("passata", i)));
}
