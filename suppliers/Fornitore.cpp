/*
 * Keeps one supplier in step with its XML element and with the files its documents name. Two lists
 * carry the state: documentiScansionati is the one being edited, documentiSalvati the one last
 * read or stored, and the difference between them decides which uploads may be set aside at once.
 * caricaXML makes both equal, documentoCaricato and ritiraDocumento change the first alone, and
 * salva hands both to registro::salvaConAllegati. The folders and the ledger path are reached
 * through the owning list.
 */
#include "suppliers/Fornitore.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "platform/xml/XMLNode.h"
#include "suppliers/ListaFornitori.h"

#include <algorithm>

namespace {

const char* const tipoCartella = "Fornitori";
const char* const chiaveCartella = "NuovoFornitore";

std::string testoData(std::time_t data) { return dataInStringa(data, false, true); }

using listaRecord::leggiData;

// The texts of every child of that name, in order; "" for one without text.
std::vector<std::string> testiRipetuti(const XMLNode& elemento, const char* nome) {
    std::vector<std::string> testi;
    const int n = elemento.nChildNode(nome);
    for (int i = 0; i < n; ++i) testi.push_back(elemento.getChildNode(nome, i).getText());
    return testi;
}

// Old elements go first, so the element ends up with exactly the given texts in their order. An
// empty text still gets its element: {"A", "", "B"} writes three, and testiRipetuti reads the same
// three back.
void scriviRipetuti(XMLNode elemento, const char* nome, const std::vector<std::string>& testi) {
    elemento.deleteChildNodes(nome);
    for (const std::string& testo : testi) {
        XMLNode figlio = elemento.addChild(nome);
        if (!testo.empty()) figlio.addText(testo);
    }
}

}  // namespace

CartelleRecord cartelleFornitori(classTotale* totale) {
    return cartelleAllegati(totale, tipoCartella, chiaveCartella, chiaveCartella);
}

std::string registroFornitoriInAttesa(classTotale* totale) {
    // Without a classTotale the path is empty; a supplier built without a list ends up here too,
    // since totale() is then null.
    return totale == nullptr ? std::string() : totale->percorsoDati + "/.ferrolan.fornitoriInAttesa";
}

Fornitore::Fornitore(ListaFornitori* lista) : lista(lista) {
    // The order matters: impostaDefault empties cartelle, so the folders must be set after it.
    // Code that resets an existing supplier has to call impostaCartelle again as well.
    impostaDefault();
    impostaCartelle();
}

classTotale* Fornitore::totale() const { return lista != nullptr ? lista->totale : nullptr; }

void Fornitore::impostaDefault() {
    nome = "NUOVO_FORNITORE";
    Id.clear();
    descrizione.clear();
    dataAperturaRapporto = -1;
    dataChiusuraRapporto = -1;
    attivo = true;
    wpsForniti.clear();
    specifiche.clear();
    documentiScansionati.clear();
    documentiSalvati.clear();
    salvato = true;
    cartelle = CartelleRecord();
}

void Fornitore::impostaCartelle() { cartelle = cartelleFornitori(totale()); }

bool Fornitore::esisteDocumento(const std::string& nomeFile) const {
    return esisteAllegato(cartella(), cartellaTmp(), nomeFile);
}

void Fornitore::salvaXML(XMLNode fornitore) const {
    fornitore.updateChildText("Id", Id);
    fornitore.updateChildText("nome", nome);
    fornitore.updateChildText("attivo", attivo ? "true" : "false");
    fornitore.updateChildText("descrizione", descrizione);
    fornitore.updateChildText("dataAperturaRapporto", testoData(dataAperturaRapporto));
    fornitore.updateChildText("dataChiusuraRapporto", testoData(dataChiusuraRapporto));
    std::vector<std::string> qualifiche;
    // The same true flag goes to daCodice in caricaXML; change both together or stored codes may
    // no longer read back.
    for (const Qualifica& q : wpsForniti) qualifiche.push_back(q.codice(true));
    scriviRipetuti(fornitore, "wpsForniti", qualifiche);
    scriviRipetuti(fornitore, "specifiche", specifiche);
    scriviRipetuti(fornitore, "documentiScansionati", documentiScansionati);
}

void Fornitore::caricaXML(const XMLNode& fornitore, std::vector<std::string>* rifiutati) {
    fornitore.getChildText("Id", Id);
    fornitore.getChildText("nome", nome);
    fornitore.getChildText("descrizione", descrizione);
    std::string testo;
    // A missing element keeps the current value, while a text other than exactly "true", such as
    // "TRUE" or "1", reads as inactive.
    if (fornitore.getChildText("attivo", testo)) attivo = testo == "true";
    leggiData(fornitore, "dataAperturaRapporto", dataAperturaRapporto);
    leggiData(fornitore, "dataChiusuraRapporto", dataChiusuraRapporto);

    wpsForniti.clear();
    for (const std::string& codice : testiRipetuti(fornitore, "wpsForniti")) {
        Qualifica q;
        // An element without text still adds a default Qualifica, so positions in wpsForniti match
        // those of the elements.
        if (!codice.empty()) q.daCodice(codice, true);
        wpsForniti.push_back(q);
    }
    specifiche = testiRipetuti(fornitore, "specifiche");

    // A document name is joined to the shared folders: one that could leave
    // them is not taken. An element without text names nothing.
    documentiScansionati.clear();
    for (const std::string& documento : testiRipetuti(fornitore, "documentiScansionati")) {
        if (documento.empty()) continue;
        if (eNomeSemplice(documento))
            documentiScansionati.push_back(documento);
        else if (rifiutati != nullptr)
            rifiutati->push_back(documento);
    }
    // Copied after the filter, so a refused name is in neither list and later comparisons never
    // see it.
    documentiSalvati = documentiScansionati;
}

void Fornitore::documentoCaricato(const std::string& nome) {
    documentiScansionati.push_back(nome);
    annotaInAttesa(registroFornitoriInAttesa(totale()), cartellaTmp(), nome);
}

void Fornitore::ritiraDocumento(int posizione) {
    if (posizione < 0 || static_cast<std::size_t>(posizione) >= documentiScansionati.size()) return;
    // A copy, not a reference: the erase below shifts or destroys the entry.
    const std::string nome = documentiScansionati[static_cast<std::size_t>(posizione)];
    documentiScansionati.erase(documentiScansionati.begin() + posizione);
    auto nomina = [&nome](const std::vector<std::string>& nomi) {
        return std::find(nomi.begin(), nomi.end(), nome) != nomi.end();
    };
    // With a.pdf saved and the list {a.pdf, b.pdf, b.pdf}, taking off position 0 leaves the file
    // alone, since it is saved. Taking off one b.pdf leaves it too, as the other still names it;
    // taking off the second sets the file aside.
    if (nomina(documentiScansionati) || nomina(documentiSalvati)) return;
    scartaAllegatiNominati(totale(), cartellaTmp(), {nome});
}

bool Fornitore::salva() {
    // Taken before anything is written, so that rimettiVoci can put the list's rows back as they
    // were. The lambda holds it by reference, so it must not be called after salva returns.
    const std::vector<VoceRegistro> righePrima = lista != nullptr ? lista->righe() : std::vector<VoceRegistro>();
    registro::SalvataggioRegistro s;
    // Without a list the write reports failure.
    s.scrivi = [this] { return lista != nullptr && lista->salvaFornitore(*this); };
    s.rimettiVoci = [this, &righePrima] {
        if (lista != nullptr) lista->rimettiRighe(righePrima);
    };
    s.file = ListaFornitori::fileVivi;
    s.cartella = cartella();
    s.cartellaTmp = cartellaTmp();
    s.nominati = documentiScansionati;
    s.chiaveSalvato = "Fornitore_SALV_CORETTAMENTE";
    s.chiaveErrore = "Fornitore_SALV_FALLITO";
    if (!registro::salvaConAllegati(totale(), s, documentiSalvati)) return false;
    salvato = true;
    return true;
}

void Fornitore::scartaDocumentiAggiunti() {
    std::vector<std::string> aggiunti;
    for (const std::string& documento : documentiScansionati)
        if (std::find(documentiSalvati.begin(), documentiSalvati.end(), documento) ==
            documentiSalvati.end())
            aggiunti.push_back(documento);
    // With a.pdf saved and {a.pdf, b.pdf} listed, b.pdf alone is passed on. Neither list is
    // changed here.
    scartaAllegatiNominati(totale(), cartellaTmp(), aggiunti);
}
