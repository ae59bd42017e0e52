/*
 * Names, copies, reads and writes one position of a mark, and finds the joints that use it. The
 * position knows only its list; the mark, the job and the year are reached through it, and each
 * lookup allows for a missing link on the way. Reading fills in a position that already has its
 * default values and does not reset it first, so it expects one just built. Two older forms of the
 * data are converted while reading and their elements are removed by the next save.
 */
#include "jobs/Posizione.h"

#include "core/utilitaIdentificativi.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/nomiNuovi.h"
#include "jobs/serviziArchivio.h"
#include "welding/ParametriSaldatura.h"

namespace {

const char* const chiaveNuovaPosizione = "NUOVO_POSIZ_";

// Collects the names afresh from the whole list at each call. A reader of many positions passes
// its own set to caricaXML instead, which spares this walk for each unnamed one.
NomiOccupati nomiDellePosizioni(const ListaPosizioni* lista) {
    NomiOccupati nomi;
    if (lista != nullptr)
        for (int i = 0; i < lista->dimensione(); ++i) nomi.aggiungi(lista->elemento(i)->getNome());
    return nomi;
}

Commessa* commessaDi(const Marca* marca) {
    if (marca == nullptr || marca->listaMarche == nullptr) return nullptr;
    return marca->listaMarche->getCommessa();
}

}  // namespace

Posizione::Posizione(ListaPosizioni* listaPosizioni) : listaPosizioni(listaPosizioni) {
    inizializza();
}

Posizione::Posizione(ListaPosizioni* listaPosizioni, DaFile) : listaPosizioni(listaPosizioni) {
    impostaDefault();
}

Posizione::~Posizione() = default;

void Posizione::inizializza() {
    impostaDefault();
    nome = nomiDellePosizioni(listaPosizioni).nuovo(archivio::traduci(chiaveNuovaPosizione));
}

// Makes a new ParametriSaldatura, so pointers to the earlier one do not survive a reset. The -1
// means no heat certificate, since 0 is the first entry of the job's list.
void Posizione::impostaDefault() {
    nome.clear();
    Id.clear();
    ddt.clear();
    resistenzaImpatto.clear();
    id_fornitore.clear();
    id_MB_mediatore.clear();
    id_materialeMagazzino.clear();
    codicelotto.clear();
    indiceCertColata = -1;
    parametri = std::make_unique<ParametriSaldatura>();
}

Marca* Posizione::getMarca() const {
    return listaPosizioni != nullptr ? listaPosizioni->getMarca() : nullptr;
}

std::string Posizione::getAnnoCommessa() const {
    const Marca* marca = getMarca();
    return marca != nullptr ? marca->getAnnoCommessa() : archivio::annoCorrente();
}

std::string Posizione::getNomeCompleto() const { return nomeConMarca(nome, getMarca()); }

// The Id must begin with the year of the job: with 2015, "2015_7" is valid and "2014_7" is not. An
// Id that was valid stops being so when the job passes to another year.
bool Posizione::haIdValido() const {
    return Id.size() >= 4 && Id.compare(0, 4, getAnnoCommessa()) == 0;
}

std::unique_ptr<ListaGiunti> Posizione::getGiuntiCollegati() const {
    Marca* marca = getMarca();
    std::unique_ptr<ListaGiunti> collegati = ListaGiunti::selezione(marca);
    if (marca == nullptr) return collegati;
    for (unsigned i = 0; i < marca->giunti->dimensione(); ++i) {
        Giunto* g = marca->giunti->elemento(static_cast<int>(i));
        // One condition covers both sides, so a joint that has this position on both is added
        // once. The list refers to joints the mark goes on owning.
        if (g->posizione1 == this || g->posizione2 == this) collegati->aggiungi(g);
    }
    return collegati;
}

// Id, ddt and indiceCertColata are not taken over: a new position keeps them empty and at -1.
// Without rinomina the caller must see that the name is free, as Marca::copiaDa does by filling an
// empty mark.
void Posizione::copiaDa(const Posizione& sorgente, bool rinomina) {
    nome = rinomina ? nomiDellePosizioni(listaPosizioni).copia(sorgente.nome) : sorgente.nome;
    id_fornitore = sorgente.id_fornitore;
    resistenzaImpatto = sorgente.resistenzaImpatto;
    id_MB_mediatore = sorgente.id_MB_mediatore;
    parametri->copiaDa(*sorgente.parametri);
    id_materialeMagazzino = sorgente.id_materialeMagazzino;
    codicelotto = sorgente.codicelotto;
}

void Posizione::salvaXML(XMLNode nodo) const {
    nodo.updateChildText("Id", Id);
    nodo.updateChildText("nome", nome);
    nodo.updateChildText("id_fornitore", id_fornitore);
    nodo.updateChildText("ddt", ddt);
    nodo.updateChildText("resistenzaImpatto", resistenzaImpatto);
    // caricaXML lets the older elements win over the newer ones, so a certColata left here would
    // replace the index just saved at the next reading. The same holds for baseMateriale and
    // id_MB_mediatore.
    nodo.deleteChildNode("certColata");
    nodo.updateChildText("indiceCertColata", interoInStringa(indiceCertColata));
    nodo.deleteChildNode("baseMateriale");
    nodo.updateChildText("id_MB_mediatore", id_MB_mediatore);
    parametri->salvaXML(nodo.getChildNodeOrAdd("parametri"), true, false);
    nodo.updateChildText("id_materialeMagazzino", id_materialeMagazzino);
    nodo.updateChildText("codicelotto", codicelotto);
}

void Posizione::caricaXML(const XMLNode& nodo, NomiOccupati* nomiFratelli) {
    // The fields in the order the file holds them, so that each lookup finds
    // its child at once.
    const FigliXML figli(nodo);
    std::string testo;
    figli.getChildText("Id", Id);
    if (!figli.getChildText("nome", nome)) {
        const std::string prefisso = archivio::traduci(chiaveNuovaPosizione);
        // The names gathered by the caller come first; the list is searched only when there are
        // none.
        nome = nomiFratelli != nullptr ? nomiFratelli->nuovo(prefisso)
                                       : nomiDellePosizioni(listaPosizioni).nuovo(prefisso);
    }
    figli.getChildText("id_fornitore", id_fornitore);
    figli.getChildText("ddt", ddt);
    figli.getChildText("resistenzaImpatto", resistenzaImpatto);
    if (figli.getChildText("indiceCertColata", testo)) indiceCertColata = stringaInIntero(testo);
    // Older files named the heat certificate itself: it becomes an entry of
    // the job's list, found again when the job holds it already.
    Commessa* commessa = commessaDi(getMarca());
    // Reading can therefore add to the job's own list. Without a job there is no list to refer to,
    // and the older element is ignored.
    if (commessa != nullptr && figli.getChildText("certColata", testo)) {
        // With "A" and "B" in the list, "B" gives 1, while "C" is not found, is added at the end
        // and gives 2.
        indiceCertColata = indiceStringa(testo, commessa->certificatiColata);
        if (indiceCertColata < 0) {
            commessa->certificatiColata.push_back(testo);
            indiceCertColata = static_cast<int>(commessa->certificatiColata.size()) - 1;
        }
    }
    // Older files gave the catalogue material as its index in the
    // catalogue; the entries are numbered from 1.
    if (figli.getChildText("baseMateriale", testo)) {
        // The index "0" becomes "MB1_1", and "4" becomes "MB1_5".
        id_MB_mediatore = "MB1_" + numeroPiuUno(testo);
    } else {
        figli.getChildText("id_MB_mediatore", id_MB_mediatore);
    }
    // Without this element the parameters keep the values they had before the reading.
    if (figli.hasChild("parametri"))
        parametri->caricaXML(figli.getChildNode("parametri"), true, false);
    figli.getChildText("id_materialeMagazzino", id_materialeMagazzino);
    figli.getChildText("codicelotto", codicelotto);
}
