/*
 * Keeps one measuring instrument in memory and moves it to and from its XML element. caricaXML
 * fills the fields and the two record lists, then notes the report names it found; salvaXML writes
 * the same state back, and salva runs the write through the owning list together with the handling
 * of the attached reports. The noted names, verbaliSalvati, are the baseline that tells a newly
 * added upload from a report the file already names. The folders follow the Id, so after
 * construction the Id has to change through setId, or impostaCartelle has to be called.
 */
#include "instruments/Strumento.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "instruments/ListaStrumenti.h"
#include "platform/xml/XMLNode.h"

#include <algorithm>

namespace {

const char* const tipoCartella = "Strumenti";
const char* const chiaveFissa = "NuovoStrumento";

std::string testoData(std::time_t data) { return dataInStringa(data, false, true); }

// The child is added even for an empty text, so a blank field still leaves its element in the
// record.
void aggiungiFiglio(XMLNode elemento, const char* nome, const std::string& testo) {
    XMLNode figlio = elemento.addChild(nome);
    if (!testo.empty()) figlio.addText(testo);
}

void scriviFlag(XMLNode strumento, const char* nome, bool valore) {
    // Deleting first makes the call repeatable: a true flag is never doubled by a second save, and
    // a false one loses the element an earlier save left.
    strumento.deleteChildNodes(nome);
    if (valore) strumento.addChild(nome);
}

// The last date of an activity: its records' dates and, when the activity is
// required, the purchase date.
std::time_t ultimaData(std::time_t acquisto, bool necessaria,
                       const Strumento::Registrazioni& registrazioni) {
    // -1 stands for no date and loses to any later one. With a purchase at 100 and records at 50
    // and 200 the result is 200; with no records it is 100 when the activity is required and -1
    // when it is not. The whole list is scanned, so the result does not depend on its order.
    std::time_t ultima = necessaria ? acquisto : -1;
    for (const auto& r : registrazioni)
        if (r->data > ultima) ultima = r->data;
    return ultima;
}

void inserisciInOrdine(Strumento::Registrazioni& registrazioni,
                       std::unique_ptr<RegistrazioneStrumento> nuova) {
    const std::time_t d = nuova->data;
    // An empty list is handled here too, so the code below can rely on at least one element.
    if (registrazioni.empty() || d < registrazioni.front()->data) {
        registrazioni.insert(registrazioni.begin(), std::move(nuova));
        return;
    }
    // After the last of equal dates, so records of one day keep the order
    // they were entered in.
    for (std::size_t i = 0; i + 1 < registrazioni.size(); ++i) {
        // The new record goes into the first gap whose left date is not later and whose right date
        // is strictly later. Inserting 20 into 10, 20, 20, 30 skips the gap between the two 20s
        // and lands at index 3, before 30.
        if (registrazioni[i]->data <= d && d < registrazioni[i + 1]->data) {
            registrazioni.insert(registrazioni.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 std::move(nuova));
            return;
        }
    }
    // Reached when the date equals or follows the last one.
    registrazioni.push_back(std::move(nuova));
}

void scriviRegistrazione(XMLNode elemento, const RegistrazioneStrumento& r, bool manutenzione) {
    aggiungiFiglio(elemento, "data", testoData(r.data));
    // A maintenance's outcome is written by presence, a calibration's as text.
    if (!manutenzione)
        aggiungiFiglio(elemento, "esito", r.esito ? "true" : "false");
    else if (r.esito)
        elemento.addChild("esito");
    aggiungiFiglio(elemento, "note", r.note);
    aggiungiFiglio(elemento, "operatore", r.getIdOperatore());
    aggiungiFiglio(elemento, "verbale", r.verbale);
}

// Leaves the value as it was when getChildText returns false, so a missing date keeps the default
// set before reading.
void leggiData(const FigliXML& figli, const char* nome, std::time_t& valore) {
    std::string testo;
    if (figli.getChildText(nome, testo)) valore = dataDaFile(figli.getElement(), nome, testo);
}

// A record's fields are read from one pass over its children.
std::unique_ptr<RegistrazioneStrumento> leggiRegistrazione(classTotale* totale,
                                                           const IndiceOperatori* operatori,
                                                           const XMLNode& elemento,
                                                           bool manutenzione,
                                                           std::vector<std::string>* rifiutati) {
    auto r = std::make_unique<RegistrazioneStrumento>();
    const FigliXML figli(elemento);
    leggiData(figli, "data", r->data);
    std::string testo;
    // Mirrors scriviRegistrazione. A maintenance is positive whenever the element is there,
    // whatever its text. A calibration is negative without the element, positive when the element
    // yields no text, and otherwise positive only for exactly "true".
    if (manutenzione)
        r->esito = figli.hasChild("esito");
    else if (!figli.hasChild("esito"))
        r->esito = false;
    else
        r->esito = !figli.getChildText("esito", testo) || testo == "true";
    figli.getChildText("note", r->note);
    if (figli.getChildText("operatore", r->idOperatore))
        r->operatore = operatori != nullptr ? operatori->trova(r->idOperatore)
                                            : trovaOperatore(totale, r->idOperatore);
    // A refused name leaves the record's report empty, so verbali() does not list it and no file
    // is looked for under it.
    if (figli.getChildText("verbale", testo)) {
        // The report name is joined to the instrument's folders.
        if (eNomeSemplice(testo))
            r->verbale = testo;
        else if (rifiutati != nullptr)
            rifiutati->push_back(testo);
    }
    return r;
}

}  // namespace

bool eIdStrumento(const std::string& id) {
    // The empty text needs its own test, because all_of answers true for an empty range.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The list pointer is set before the body runs, as impostaCartelle reads it. The defaults come
// first because they clear the Id and the folders.
Strumento::Strumento(ListaStrumenti* lista) : lista(lista) {
    impostaDefault();
    impostaCartelle();
}

classTotale* Strumento::totale() const { return lista != nullptr ? lista->totale : nullptr; }

void Strumento::impostaDefault() {
    nome = "NUOVO_STRUMENTO";
    Id.clear();
    ubicazione.clear();
    dataAcquisto = -1;
    dataEliminazione = -1;
    frequenzaTaratura = 0;
    frequenzaManutenzione = 0;
    taraturaInterna = true;
    manutenzioneInterna = true;
    taraturaNecessaria = true;
    manutenzioneNecessaria = true;
    toleranzaTaratura.clear();
    registrazioniTarature.clear();
    registrazioniManutenzioni.clear();
    verbaliSalvati.clear();
    // A fresh instrument counts as saved.
    salvato = true;
    // The folders are emptied along with the Id; whoever calls this on its own must call
    // impostaCartelle afterwards to have folders again.
    cartelle = CartelleRecord();
}

void Strumento::impostaCartelle() {
    // Only decimal digits name an instrument's folder; any other identifier
    // gives none (never the folder new instruments share).
    if (!Id.empty() && !eIdStrumento(Id)) {
        // Resetting drops the folders of a previous valid Id, which would otherwise stay attached
        // to the new one.
        cartelle = CartelleRecord();
        return;
    }
    const std::string& chiave = Id;
    // An empty Id comes through here as well, with the fixed key passed beside it. While the list
    // is reading its file, the variant meant for reading is used instead of the ordinary one.
    cartelle = lista != nullptr && lista->leggeIlFile()
                   ? cartelleAllegatiDaLeggere(totale(), tipoCartella, chiave, chiaveFissa)
                   : cartelleAllegati(totale(), tipoCartella, chiave, chiaveFissa);
}

void Strumento::setId(const std::string& valore) {
    // The Id must be assigned first, since impostaCartelle works out the folders from it.
    Id = valore;
    impostaCartelle();
}

std::time_t Strumento::getUltimaTaratura() const {
    return ultimaData(dataAcquisto, taraturaNecessaria, registrazioniTarature);
}

std::time_t Strumento::getUltimaManutenzione() const {
    return ultimaData(dataAcquisto, manutenzioneNecessaria, registrazioniManutenzioni);
}

void Strumento::aggiungiTaratura(std::unique_ptr<RegistrazioneStrumento> registrazione) {
    // A null record is ignored; the insertion reads its date and could not cope with one.
    if (registrazione) inserisciInOrdine(registrazioniTarature, std::move(registrazione));
}

void Strumento::aggiungiManutenzione(std::unique_ptr<RegistrazioneStrumento> registrazione) {
    if (registrazione) inserisciInOrdine(registrazioniManutenzioni, std::move(registrazione));
}

bool Strumento::esisteDocumento(const std::string& nomeFile) const {
    return esisteAllegato(cartella(), cartellaTmp(), nomeFile);
}

// Calibrations come first, then maintenances, each in list order. Records without a report are
// skipped, and a name used by two records appears twice.
std::vector<std::string> Strumento::verbali() const {
    std::vector<std::string> nomi;
    nomi.reserve(registrazioniTarature.size() + registrazioniManutenzioni.size());
    for (const Registrazioni* elenco : {&registrazioniTarature, &registrazioniManutenzioni})
        for (const auto& r : *elenco)
            if (!r->verbale.empty()) nomi.push_back(r->verbale);
    return nomi;
}

void Strumento::salvaXML(XMLNode strumento) const {
    strumento.updateChildText("Id", Id);
    strumento.updateChildText("nome", nome);
    strumento.updateChildText("ubicazione", ubicazione);
    strumento.updateChildText("dataAcquisto", testoData(dataAcquisto));
    strumento.updateChildText("dataEliminazione", testoData(dataEliminazione));
    strumento.updateChildText("frequenzaTaratura", interoInStringa(frequenzaTaratura));
    strumento.updateChildText("frequenzaManutenzione", interoInStringa(frequenzaManutenzione));
    scriviFlag(strumento, "taraturaInterna", taraturaInterna);
    scriviFlag(strumento, "manutenzioneInterna", manutenzioneInterna);
    scriviFlag(strumento, "taraturaNecessaria", taraturaNecessaria);
    scriviFlag(strumento, "manutenzioneNecessaria", manutenzioneNecessaria);
    // The older names give way to the current ones.
    strumento.deleteChildNodes("toleranza");
    strumento.updateChildText("toleranzaTaratura", toleranzaTaratura);
    // All earlier record elements go before the current ones are added; otherwise each save would
    // append a second set. The older name is deleted too, because caricaXML prefers it on a tie.
    strumento.deleteChildNodes("registrazioni");
    strumento.deleteChildNodes("registrazioniTarature");
    strumento.deleteChildNodes("registrazioniManutenzioni");
    // The last argument selects how the outcome is written, and must agree with the one caricaXML
    // passes for the same element name.
    for (const auto& r : registrazioniTarature)
        scriviRegistrazione(strumento.addChild("registrazioniTarature"), *r, false);
    for (const auto& r : registrazioniManutenzioni)
        scriviRegistrazione(strumento.addChild("registrazioniManutenzioni"), *r, true);
}

void Strumento::caricaXML(const XMLNode& strumento, std::vector<std::string>* rifiutati,
                          const IndiceOperatori* operatori) {
    // Its fields and its records are found in one pass over its children.
    const FigliXML figli(strumento);
    std::string testo;
    // Kept as the file holds it; one that is no number gives no folder
    // (the list leaves such an instrument out, and says so).
    if (figli.getChildText("Id", testo)) setId(testo);
    figli.getChildText("nome", nome);
    figli.getChildText("ubicazione", ubicazione);
    leggiData(figli, "dataAcquisto", dataAcquisto);
    leggiData(figli, "dataEliminazione", dataEliminazione);

    // Unlike the text fields, which keep their value when nothing is read, the flags are set in
    // every case: a missing element means false, even though the default is true.
    taraturaNecessaria = figli.hasChild("taraturaNecessaria");
    manutenzioneNecessaria = figli.hasChild("manutenzioneNecessaria");
    manutenzioneInterna = figli.hasChild("manutenzioneInterna");
    if (!figli.hasChild("taraturaInterna"))
        taraturaInterna = false;
    else
        taraturaInterna = !figli.getChildText("taraturaInterna", testo) || testo == "true";

    if (!figli.getChildText("toleranzaTaratura", toleranzaTaratura))
        figli.getChildText("toleranza", toleranzaTaratura);
    // The older name is asked for only when the current one gives nothing, so the current one wins
    // if both are present.
    if (figli.getChildText("frequenzaTaratura", testo) || figli.getChildText("frequenza", testo))
        frequenzaTaratura = stringaInIntero(testo);
    if (figli.getChildText("frequenzaManutenzione", testo))
        frequenzaManutenzione = stringaInIntero(testo);

    // Cleared first, so that loading twice into the same object does not pile up records.
    registrazioniTarature.clear();
    registrazioniManutenzioni.clear();
    // Older files kept the calibrations under another name; the more
    // numerous kind is read, the older one on a tie.
    const std::vector<XMLNode> nuove = figli.getChildNodes("registrazioniTarature");
    const std::vector<XMLNode> vecchie = figli.getChildNodes("registrazioni");
    // With 2 older and 5 current elements the 5 are read; with 3 of each, the older 3. The two
    // kinds are never merged.
    const std::vector<XMLNode>& tarature = vecchie.size() >= nuove.size() ? vecchie : nuove;
    registrazioniTarature.reserve(tarature.size());
    // Records stay in the order of the file; no sorting happens here, while aggiungiTaratura
    // counts on ascending dates.
    for (const XMLNode& elemento : tarature)
        registrazioniTarature.push_back(
            leggiRegistrazione(totale(), operatori, elemento, false, rifiutati));
    // Must follow both the flag's reading and the loop: one recorded calibration makes calibration
    // required, whatever the flag said, and so lets the purchase date count in getUltimaTaratura.
    // Maintenances have no such rule.
    if (!registrazioniTarature.empty()) taraturaNecessaria = true;
    const std::vector<XMLNode> manutenzioni = figli.getChildNodes("registrazioniManutenzioni");
    registrazioniManutenzioni.reserve(manutenzioni.size());
    for (const XMLNode& elemento : manutenzioni)
        registrazioniManutenzioni.push_back(
            leggiRegistrazione(totale(), operatori, elemento, true, rifiutati));
    // Taken once both lists are complete; a name left out here would later pass for a new upload.
    verbaliSalvati = verbali();
}

bool Strumento::salva() {
    // The list's rows are copied before anything is written, so that rimettiVoci can put them
    // back.
    const std::vector<VoceRegistro> righePrima = lista != nullptr ? lista->righe() : std::vector<VoceRegistro>();
    registro::SalvataggioRegistro s;
    // The callbacks hold this object and a reference to the local righePrima, so s must not
    // outlive this call. Without a list the write answers false.
    s.scrivi = [this] { return lista != nullptr && lista->salvaStrumento(*this); };
    s.rimettiVoci = [this, &righePrima] {
        if (lista != nullptr) lista->rimettiRighe(righePrima);
    };
    s.file = ListaStrumenti::file;
    s.cartella = cartella();
    s.cartellaTmp = cartellaTmp();
    s.nominati = verbali();
    s.chiaveSalvato = "Strumento_SALV_CORETTAMENTE";
    s.chiaveErrore = "Strumento_SALV_FALLITO";
    // On failure the method returns before touching salvato.
    if (!registro::salvaConAllegati(totale(), s, verbaliSalvati)) return false;
    salvato = true;
    return true;
}

// Picks the names the records hold now but the baseline does not. With a.pdf saved and records
// naming a.pdf and b.pdf, only b.pdf is set aside. The records themselves are not changed.
void Strumento::scartaDocumentiAggiunti() {
    std::vector<std::string> aggiunti;
    for (const std::string& verbale : verbali())
        if (std::find(verbaliSalvati.begin(), verbaliSalvati.end(), verbale) ==
            verbaliSalvati.end())
            aggiunti.push_back(verbale);
    scartaAllegatiNominati(totale(), cartellaTmp(), aggiunti);
}

// The parameter hides the member of the same name: here it is a file name, not the instrument's.
void Strumento::scartaCaricamento(const std::string& nome) {
    const std::vector<std::string> nominati = verbali();
    // Both lists are checked because they can differ: a report whose record was removed in memory
    // is still named by the saved instrument until the next save.
    if (std::find(nominati.begin(), nominati.end(), nome) != nominati.end() ||
        std::find(verbaliSalvati.begin(), verbaliSalvati.end(), nome) != verbaliSalvati.end())
        return;
    scartaAllegatiNominati(totale(), cartellaTmp(), {nome});
}
