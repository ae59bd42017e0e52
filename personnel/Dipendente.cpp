/*
 * Reads and writes an employee's XML element and works out which of his deadlines are near.
 * Loading fills the qualifications and eye tests, then appends a line to the core object's urgent
 * list for each date inside the warning window. Saving leaves out references that are still
 * provisional, so an employee can be written while an event is unsaved. Ids and expiry dates sit
 * in parallel lists, which reading fills pairwise and writing tolerates when the dates are fewer.
 * StatoQualifiche copies these lists so that a training event can put them back.
 */
#include "personnel/Dipendente.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/riferimentiEvento.h"

namespace {

const long long giorniPredefiniti = 7;

// Days since 1 January 1970 of the local calendar day of a time.
long long giornoCivile(std::time_t data) {
    std::tm t{};
    if (localtime_r(&data, &t) == nullptr) return 0;
    long long anno = t.tm_year + 1900LL;
    const long long mese = t.tm_mon + 1;
    // Counts years from March, so that the leap day is the last day of its year: January and
    // February belong to the year before.
    anno -= mese <= 2;
    // Integer division rounds towards zero; taking off 399 first makes negative years round down
    // instead.
    const long long era = (anno >= 0 ? anno : anno - 399) / 400;
    const long long annoEra = anno - era * 400;
    // Days since 1 March. The factor 153 / 5 follows the 31 and 30 day months: 1 January counts as
    // month 10, and (153 * 10 + 2) / 5 + 1 - 1 gives 306.
    const long long giornoAnno = (153 * (mese + (mese > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
    const long long giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
    // A block of 400 years has 146097 days, and 719468 shifts day 0 to 1 January 1970. For that
    // date the year is 1969, era 4, year 369 of the era: 369 * 365 + 92 - 3 + 306 = 135080, plus
    // 584388 is 719468, so the result is 0.
    return era * 146097 + giornoEra - 719468;
}

// Compared by calendar day: a date read from text carries the time of day of
// its reading, so comparing seconds would make today and the window's last
// day depend on the clock ticking while the file is read, and on a change of
// daylight-saving time inside the window. An unset date (-1) never falls due.
bool inScadenza(std::time_t data, std::time_t adesso, long long giorni) {
    if (data == -1) return false;
    const long long distanza = giornoCivile(data) - giornoCivile(adesso);
    // With a window of 7, distances 0 and 7 are due, while -1 (yesterday) and 8 are not.
    return distanza >= 0 && distanza <= giorni;
}

// Both attributes must be there; an entry lacking one is dropped.
bool leggiCoppia(const XMLNode& nodo, const char* nomeId, const char* nomeData, std::string& id,
                 std::time_t& data) {
    if (!nodo.isAttributeSet(nomeId) || !nodo.isAttributeSet(nomeData)) return false;
    id = nodo.getAttribute(nomeId);
    data = dataDaFile(nodo, nomeData, nodo.getAttribute(nomeData));
    return true;
}

void scriviQualifica(XMLNode qualifica, const Qualifica& q) {
    qualifica.updateChildText("qualifica_id_evento", q.idEvento);
    qualifica.updateChildText("qualifica_codice", q.codice(true));
    qualifica.updateChildText("qualifica_scadenza", dataInStringa(q.scadenza));
    for (std::size_t i = 0; i < q.idRinnovi.size(); ++i) {
        // Skipping by index, without removing anything, keeps each remaining renewal paired with
        // its own date.
        if (eRiferimentoProvvisorio(q.idRinnovi[i])) continue;
        XMLNode rinnovo = qualifica.addChild("qualifica_rinnovo");
        rinnovo.addAttribute("idRinnovo", q.idRinnovi[i]);
        // A renewal beyond the end of the date list is written with the unset date.
        rinnovo.addAttribute("scadenzaRinnovo",
                             dataInStringa(i < q.scadenzeRinnovi.size() ? q.scadenzeRinnovi[i] : -1));
    }
}

Qualifica leggiQualifica(const XMLNode& qualifica) {
    Qualifica q;
    qualifica.getChildText("qualifica_id_evento", q.idEvento);
    std::string testo;
    if (qualifica.getChildText("qualifica_codice", testo)) q.daCodice(testo, true);
    q.scadenza = leggiDataDaFile(qualifica, "qualifica_scadenza", q.scadenza);
    const int n = qualifica.nChildNode("qualifica_rinnovo");
    for (int i = 0; i < n; ++i) {
        std::string id;
        std::time_t data = -1;
        if (!leggiCoppia(qualifica.getChildNode("qualifica_rinnovo", i), "idRinnovo",
                         "scadenzaRinnovo", id, data))
            continue;
        // Id and date are added together, and only for a complete pair, so the two lists stay
        // equally long.
        q.idRinnovi.push_back(id);
        q.scadenzeRinnovi.push_back(data);
    }
    return q;
}

}  // namespace

long long giorniEmergenze(const classTotale* totale) {
    if (totale == nullptr || !totale->esisteImpostazione("periodoEmergenze"))
        return giorniPredefiniti;
    return stringaInIntero(totale->getImpostazione("periodoEmergenze").valore);
}

StatoQualifiche StatoQualifiche::di(Dipendente* d) {
    // The lists are copied, so later edits of the employee do not reach the snapshot. `d` must not
    // be null.
    return {d, d->qualifiche, d->idVisitaOculistica, d->dataScadenzaOculistica};
}

void StatoQualifiche::rimetti() const {
    // Whole lists are replaced: whatever was changed since the snapshot goes, and references or
    // iterators into the old qualifications must not be used afterwards.
    dipendente->qualifiche = qualifiche;
    dipendente->idVisitaOculistica = idVisitaOculistica;
    dipendente->dataScadenzaOculistica = dataScadenzaOculistica;
}

Dipendente::Dipendente(ListaDipendenti* lista) : lista(lista) {}

classTotale* Dipendente::nucleo() const { return lista != nullptr ? lista->totale : nullptr; }

std::time_t Dipendente::scadenzaVisitaOculistica() const {
    // Starting from -1 gives the right answer for an empty list and lets any real date win over an
    // unset one.
    std::time_t ultima = -1;
    for (std::time_t data : dataScadenzaOculistica)
        if (ultima < data) ultima = data;
    return ultima;
}

void Dipendente::salvaXML(XMLNode dipendente) const {
    // Children are appended, never updated, so the element must arrive without them; a second call
    // on the same element would double every entry.
    dipendente.addChild("Id").addText(Id);
    dipendente.addChild("nome").addText(nome);
    dipendente.addChild("cognome").addText(cognome);
    dipendente.addChild("nIscrizioneAlbo").addText(nIscrizioneAlbo);
    for (const Qualifica& q : qualifiche) {
        // The whole qualification is left out, its renewals included, when the event that
        // conferred it has only a provisional reference.
        if (eRiferimentoProvvisorio(q.idEvento)) continue;
        scriviQualifica(dipendente.addChild("qualifica"), q);
    }
    for (std::size_t i = 0; i < idVisitaOculistica.size(); ++i) {
        if (eRiferimentoProvvisorio(idVisitaOculistica[i])) continue;
        XMLNode visita = dipendente.addChild("visitaOculistica");
        visita.addAttribute("idVisitaOculistica", idVisitaOculistica[i]);
        visita.addAttribute("dataScadenzaOculistica",
                            dataInStringa(i < dataScadenzaOculistica.size() ? dataScadenzaOculistica[i] : -1));
    }
}

void Dipendente::caricaXML(const XMLNode& dipendente) {
    const std::time_t adesso = std::time(nullptr);
    dipendente.getChildText("Id", Id);
    dipendente.getChildText("nome", nome);
    dipendente.getChildText("cognome", cognome);
    dipendente.getChildText("nIscrizioneAlbo", nIscrizioneAlbo);

    // The lists are emptied before reading, so loading again replaces the entries rather than
    // adding to them.
    qualifiche.clear();
    const int n = dipendente.nChildNode("qualifica");
    qualifiche.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) qualifiche.push_back(leggiQualifica(dipendente.getChildNode("qualifica", i)));

    idVisitaOculistica.clear();
    dataScadenzaOculistica.clear();
    const int v = dipendente.nChildNode("visitaOculistica");
    for (int i = 0; i < v; ++i) {
        std::string id;
        std::time_t data = -1;
        if (!leggiCoppia(dipendente.getChildNode("visitaOculistica", i), "idVisitaOculistica",
                         "dataScadenzaOculistica", id, data))
            continue;
        idVisitaOculistica.push_back(id);
        dataScadenzaOculistica.push_back(data);
    }

    classTotale* totale = nucleo();
    // An employee without a core object is still fully loaded; he only adds no lines to the urgent
    // list.
    if (totale == nullptr) return;
    // Lines are added to what the list already holds, so a second load of the same employee
    // repeats his lines.
    for (std::string& riga : righeScadenze(adesso, giorniEmergenze(totale)))
        totale->emergenze.push_back(std::move(riga));
}

std::vector<std::string> Dipendente::righeScadenze(std::time_t adesso, long long giorni) const {
    classTotale* totale = nucleo();
    const auto traduci = listaRecord::traduci;
    std::vector<std::string> righe;
    for (const Qualifica& q : qualifiche) {
        // The date tested and shown is the one scadenzaEffettiva answers, not the plain `scadenza`
        // field.
        const std::time_t scadenza = q.scadenzaEffettiva();
        if (!inScadenza(scadenza, adesso, giorni)) continue;
        righe.push_back(dataInStringa(scadenza) + " - " + traduci(totale, "SCADE_QUAL") + " \"" +
                        q.codice(false) + "\" " + traduci(totale, "DI") + " " + cognome + " " +
                        nome);
    }
    // Only the latest eye test counts: if one expires in 3 days and another in 300, no line
    // appears with a window of 7.
    const std::time_t visita = scadenzaVisitaOculistica();
    if (inScadenza(visita, adesso, giorni))
        righe.push_back(dataInStringa(visita) + " - " + traduci(totale, "SCADE_VIS_OCUL_DI") + " " +
                        cognome + " " + nome);
    return righe;
}
