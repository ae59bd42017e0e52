/*
 * Manages a training event and the marks it leaves on employees: qualifications conferred,
 * renewals and eye tests. The event's element holds no participants; they are found by searching
 * the company's employees for the event's Id, or for a provisional reference until it has one.
 * Each edit first takes a snapshot of the employee, so that annullaModifiche can put him back.
 * Saving writes the event and then the employees as one joint change, and a failure restores the
 * Id, the references and the index. A successful save makes the present state the new starting
 * point for undoing.
 */
#include "personnel/EventoFormativo.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/riferimentiEvento.h"

#include <algorithm>

namespace {

void leggiIntero(const XMLNode& evento, const char* nome, int& valore) {
    std::string testo;
    // A missing child leaves `valore` alone, so the caller's earlier assignment acts as the
    // default.
    if (evento.getChildText(nome, testo)) valore = stringaInIntero(testo);
}

// Every reference of any kind equal to `vecchio` becomes `nuovo`.
void rinominaRiferimenti(Dipendente& d, const std::string& vecchio, const std::string& nuovo) {
    // Only the Ids change; the dates stay at the same positions and so remain paired with them.
    for (Qualifica& q : d.qualifiche) {
        if (q.idEvento == vecchio) q.idEvento = nuovo;
        for (std::string& id : q.idRinnovi)
            if (id == vecchio) id = nuovo;
    }
    for (std::string& id : d.idVisitaOculistica)
        if (id == vecchio) id = nuovo;
}

}  // namespace

EventoFormativo::EventoFormativo(ListaEventiFormativi* lista)
    : lista(lista), idProvvisorio(nuovoRiferimentoProvvisorio()) {
    inizializza();
    // A new event has no release date yet, so getAnno answers the current year and that year's
    // folder is prepared.
    if (lista != nullptr) lista->preparaCartellaAnno(getAnno());
}

EventoFormativo::~EventoFormativo() = default;

classTotale* EventoFormativo::nucleo() const { return lista != nullptr ? lista->totale : nullptr; }

ListaDipendenti* EventoFormativo::listaAziendale() const {
    classTotale* totale = nucleo();
    return totale != nullptr ? totale->listaDipendenti : nullptr;
}

void EventoFormativo::inizializza() {
    nome = "NUOVO_EVENTO";
    tipo = -1;
    ente.clear();
    dataRilascio = -1;
    Id.clear();
    tipoQualifica = -1;
    livello = -1;
    tipoControllo = -1;
    nomeAltraQualifica.clear();
    // The list must be replaced before dimenticaStati below, which takes the participants to
    // return to from it. The provisional reference is not renewed here, so it survives a reload.
    partecipanti = std::make_unique<ListaDipendenti>(nucleo(), false);
    salvato = true;
    dimenticaStati();
}

// ------------------------------------------------------------ the element

void EventoFormativo::salvaXML(XMLNode evento) const {
    // Participants are not written here: their link to the event is in the employees' own records,
    // which salva writes after this one.
    evento.updateChildText("Id", Id);
    evento.updateChildText("nome", nome);
    evento.updateChildText("tipo", interoInStringa(tipo));
    evento.updateChildText("ente", ente);
    evento.updateChildText("dataRilascio", dataInStringa(dataRilascio));
    evento.updateChildText("tipoQualifica", interoInStringa(tipoQualifica));
    evento.updateChildText("tipoControllo", interoInStringa(tipoControllo));
    evento.updateChildText("livello", interoInStringa(livello));
    evento.updateChildText("nomeAltraQualifica", nomeAltraQualifica);
}

void EventoFormativo::caricaXML(const XMLNode& evento) {
    // Starts from a clean event, so a child missing from the element cannot leave a value of an
    // earlier load behind.
    inizializza();
    evento.getChildText("Id", Id);
    evento.getChildText("nome", nome);
    // An element without "tipo" loads as 0, unlike a new event, which keeps -1.
    tipo = 0;
    leggiIntero(evento, "tipo", tipo);
    evento.getChildText("ente", ente);
    // Older files kept the date in dataFine.
    const char* campoData = evento.getChildNode("dataRilascio").getText().empty() ? "dataFine" : "dataRilascio";
    dataRilascio = leggiDataDaFile(evento, campoData, dataRilascio);
    leggiIntero(evento, "tipoQualifica", tipoQualifica);
    leggiIntero(evento, "tipoControllo", tipoControllo);
    leggiIntero(evento, "livello", livello);
    evento.getChildText("nomeAltraQualifica", nomeAltraQualifica);

    // The company's employees must already be loaded, since the participants are recognised by the
    // references these carry. Id and kind must be read by now too: one is the reference searched
    // for, the other selects the list to search.
    ListaDipendenti* aziendale = listaAziendale();
    if (aziendale == nullptr) return;
    const std::string id = idRiferimenti();
    for (unsigned i = 0; i < aziendale->getNumero(); ++i) {
        Dipendente* d = aziendale->getDipendente(static_cast<int>(i));
        if (haRiferimenti(*d, tipo, id)) partecipanti->aggiungi(d);
    }
    // inizializza recorded an empty list of participants; without this line, dropping the edits
    // would remove everyone found above.
    partecipantiPrecedenti = partecipanti->dipendenti;
}

// ------------------------------------------------------------ year and Id

std::string EventoFormativo::getAnno() const {
    // An undated event counts as one of the current year, so its answer changes at New Year.
    const std::time_t data = dataRilascio != -1 ? dataRilascio : std::time(nullptr);
    return dataCompatta(data).substr(0, 4);
}

bool EventoFormativo::idNellAnno() const {
    // An Id beginning with "2024" fits an event dated in 2024; once the date moves to 2025 the
    // answer is false. An Id shorter than four characters never fits.
    return Id.size() > 3 && Id.compare(0, 4, getAnno()) == 0;
}

// Employees are always marked with this value, so it must be asked for again after the Id changes.
std::string EventoFormativo::idRiferimenti() const { return Id.empty() ? idProvvisorio : Id; }

void EventoFormativo::rinominaId(const std::string& nuovoId) {
    // The old reference comes from the current Id, so this must run before Id is assigned; the
    // assignment is left to the caller. An employee in both lists is visited twice, and the second
    // visit finds nothing left to rename unless both names are equal.
    const std::string vecchio = idRiferimenti();
    for (Dipendente* d : partecipanti->dipendenti) rinominaRiferimenti(*d, vecchio, nuovoId);
    // Ids are never given twice, so whatever else carries this one is this
    // event's too (a reference of another kind, left by a change of kind).
    if (ListaDipendenti* aziendale = listaAziendale())
        for (Dipendente* d : aziendale->dipendenti) rinominaRiferimenti(*d, vecchio, nuovoId);
}

// ------------------------------------------------------------ saving

bool EventoFormativo::salva() {
    classTotale* totale = nucleo();
    // A refusal leaves at once, before anything is changed or written, and `salvato` keeps its
    // value.
    if (listaRecord::salvataggioRifiutatoDalBlocco(totale)) return false;
    std::vector<std::string> nonScritti;
    // These copies are taken before salvaEvento, which can change the Id, the year and the index;
    // the failure path below needs the values from before.
    const std::string idPrima = Id;
    const std::string riferimentiPrima = idRiferimenti();
    const std::string annoLettoPrima = annoLetto;
    const ListaEventiFormativi::Indice indicePrima =
        lista != nullptr ? lista->indice() : ListaEventiFormativi::Indice();
    // The event and the qualifications it gives the employees are written
    // together: a write that fails, or a process that dies, between the
    // files leaves all as before.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    bool riuscito = lista != nullptr && lista->salvaEvento(this, &nonScritti);
    // Employees are written only beside a written event, so the two files
    // never disagree about it.
    if (riuscito) {
        ListaDipendenti* aziendale = listaAziendale();
        if (aziendale != nullptr && !aziendale->salva(&nonScritti)) riuscito = false;
    }
    // The joint change is concluded only when both writes went well; a failed write goes straight
    // on to the undo steps.
    if (riuscito &&
        listaRecord::concludiSalvataggio(totale, insieme, "EF_SALV_CORETTAMENTE", "EF_SALVATAGGIO_FALLITO")) {
        // From here on, dropping the edits leads back to the state just saved, not to the one
        // before it.
        dimenticaStati();
        salvato = true;
        return true;
    }
    // Nothing of it stays: not on disk, nor the Id the save gave, nor the
    // index; the employees keep the user's edits, unsaved.
    if (!riuscito) listaRecord::annullaSalvataggio(totale, insieme);
    if (Id != idPrima) {
        // Renaming must come before the Id is put back, because rinominaId takes the name to
        // replace from the current Id. For an event never saved before, the employees return to
        // the provisional reference, which their own save leaves out.
        rinominaId(riferimentiPrima);
        Id = idPrima;
    }
    annoLetto = annoLettoPrima;
    if (lista != nullptr) lista->rimettiIndice(indicePrima);
    // The snapshots are not cleared on this path, so the user can still retry the save or drop the
    // edits.
    salvato = false;
    // A journal that could not be closed was told already.
    if (!riuscito) listaRecord::segnalaNonScritti(totale, "EF_SALVATAGGIO_FALLITO", nonScritti);
    return false;
}

// ------------------------------------------------------------ participants

bool EventoFormativo::haRiferimenti(const Dipendente& d, int tipoRiferimento,
                                    const std::string& id) const {
    // Each kind of event leaves its mark in a different list, so the kind decides where to look; a
    // kind outside the three has no marks and gives false.
    switch (tipoRiferimento) {
        case FORMATIVO:
            for (const Qualifica& q : d.qualifiche)
                if (q.idEvento == id) return true;
            return false;
        case RINNOVO:
            for (const Qualifica& q : d.qualifiche)
                if (std::find(q.idRinnovi.begin(), q.idRinnovi.end(), id) != q.idRinnovi.end())
                    return true;
            return false;
        case MEDICO:
            return std::find(d.idVisitaOculistica.begin(), d.idVisitaOculistica.end(), id) !=
                   d.idVisitaOculistica.end();
        default:
            return false;
    }
}

Dipendente* EventoFormativo::trovaPartecipante(const std::string& nomePartecipante) {
    const std::vector<Dipendente*>& attuali = partecipanti->dipendenti;
    // Searches from the end, so among participants with the same displayed name the one added last
    // is chosen. They come before the company list, which could answer with another employee of
    // that name.
    for (auto it = attuali.rbegin(); it != attuali.rend(); ++it)
        if ((*it)->getNomeVisualizzato() == nomePartecipante) return *it;
    ListaDipendenti* aziendale = listaAziendale();
    Dipendente* d = aziendale != nullptr ? aziendale->trovaPerNome(nomePartecipante) : nullptr;
    // Finding someone in the company list also makes him a participant, before the caller has
    // added any mark to him.
    if (d != nullptr) partecipanti->aggiungi(d);
    return d;
}

bool EventoFormativo::aggiungiQualifica(const std::string& nomePartecipante,
                                        const std::string& designazione,
                                        const std::string& scadenza) {
    Dipendente* d = trovaPartecipante(nomePartecipante);
    if (d == nullptr) return false;
    Qualifica q;
    q.idEvento = idRiferimenti();
    // If either text is empty, the qualification is added with the event reference and otherwise
    // its default values.
    if (!designazione.empty() && !scadenza.empty()) {
        q.daCodice(designazione, false);
        q.scadenza = stringaInData(scadenza);
    }
    // The snapshot must be taken before the first change, otherwise dropping the edits would keep
    // the new qualification.
    ricordaStato(d);
    d->qualifiche.push_back(q);
    return true;
}

bool EventoFormativo::aggiungiRinnovo(const std::string& nomePartecipante,
                                      const std::string& designazione,
                                      const std::string& scadenza) {
    Dipendente* d = trovaPartecipante(nomePartecipante);
    if (d == nullptr) return false;
    ricordaStato(d);
    const std::string id = idRiferimenti();
    const std::time_t data = stringaInData(scadenza);
    // Every qualification with this designation is renewed, not just the first. The true at the
    // end says that the employee was found, not that a qualification matched.
    for (Qualifica& q : d->qualifiche) {
        if (q.codice(false) != designazione) continue;
        bool rinnovata = false;
        for (std::size_t i = 0; i < q.idRinnovi.size(); ++i) {
            if (q.idRinnovi[i] != id) continue;
            // The date list may be shorter than the Ids: with 3 Ids and 1 date it grows to 3,
            // filled with -1, so that index i exists.
            q.scadenzeRinnovi.resize(std::max(q.scadenzeRinnovi.size(), q.idRinnovi.size()), -1);
            q.scadenzeRinnovi[i] = data;
            rinnovata = true;
        }
        // An event renews a qualification once: adding it again has only changed the date, and no
        // second entry follows.
        if (rinnovata) continue;
        q.idRinnovi.push_back(id);
        // Brings the dates to one fewer than the Ids, so that the date added next lands beside its
        // Id. With 3 Ids after the insertion, the dates are cut or filled to 2 and the new one
        // takes index 2.
        q.scadenzeRinnovi.resize(q.idRinnovi.size() - 1, -1);
        q.scadenzeRinnovi.push_back(data);
    }
    return true;
}

bool EventoFormativo::aggiungiVisitaOculistica(const std::string& nomePartecipante,
                                               const std::string& scadenza) {
    Dipendente* d = trovaPartecipante(nomePartecipante);
    if (d == nullptr) return false;
    ricordaStato(d);
    d->idVisitaOculistica.push_back(idRiferimenti());
    // Same alignment as for renewals: the new date must take the same index as the Id just added.
    d->dataScadenzaOculistica.resize(d->idVisitaOculistica.size() - 1, -1);
    d->dataScadenzaOculistica.push_back(stringaInData(scadenza));
    return true;
}

void EventoFormativo::rimuoviPartecipante(Dipendente* d, const std::string& designazione) {
    if (d == nullptr) return;
    const std::string id = idRiferimenti();
    switch (tipo) {
        case FORMATIVO:
            // Walks backwards, so of several equal qualifications from this event the one added
            // last is removed, and only that one.
            for (auto it = d->qualifiche.rbegin(); it != d->qualifiche.rend(); ++it) {
                if (it->idEvento != id || it->codice(false) != designazione) continue;
                ricordaStato(d);
                // ricordaStato copies, it does not move: `it` is still valid.
                d->qualifiche.erase(std::next(it).base());
                // Erasing invalidates the iterator, so the loop must end here.
                break;
            }
            break;
        case RINNOVO:
            for (Qualifica& q : d->qualifiche) {
                if (q.codice(false) != designazione) continue;
                for (std::size_t i = 0; i < q.idRinnovi.size(); ++i) {
                    if (q.idRinnovi[i] != id) continue;
                    ricordaStato(d);
                    // The entry is blanked, not erased, so the other renewals and their dates keep
                    // their positions while the loop runs on. The blank Id no longer matches this
                    // event.
                    q.idRinnovi[i].clear();
                    if (i < q.scadenzeRinnovi.size()) q.scadenzeRinnovi[i] = -1;
                }
            }
            break;
        case MEDICO:
            // Going down means an erased entry shifts only those already visited. The decrement
            // inside the test makes 2 entries visit indexes 1 and 0 and then stop, without the
            // unsigned index wrapping within the body. The designation plays no part here: all eye
            // tests of this event go.
            for (std::size_t i = d->idVisitaOculistica.size(); i-- > 0;) {
                if (d->idVisitaOculistica[i] != id) continue;
                ricordaStato(d);
                d->idVisitaOculistica.erase(d->idVisitaOculistica.begin() + static_cast<long>(i));
                if (i < d->dataScadenzaOculistica.size())
                    d->dataScadenzaOculistica.erase(d->dataScadenzaOculistica.begin() +
                                                    static_cast<long>(i));
            }
            break;
        default:
            break;
    }
    // He stays a participant while any mark of this event remains: with two qualifications from
    // it, removing one keeps him in the list.
    if (!haRiferimenti(*d, tipo, id)) partecipanti->rimuoviDipendente(d);
}

std::vector<EventoFormativo::RigaPartecipante> EventoFormativo::righePartecipanti() const {
    // Builds a row for each mark, not for each person: two qualifications from this event give two
    // rows, and a participant without marks of the current kind gives none. Missing renewal and
    // eye-test dates show as -1.
    std::vector<RigaPartecipante> righe;
    const std::string id = idRiferimenti();
    for (Dipendente* d : partecipanti->dipendenti) {
        switch (tipo) {
            case FORMATIVO:
                for (const Qualifica& q : d->qualifiche)
                    if (q.idEvento == id) righe.push_back({d, q.codice(false), q.scadenza});
                break;
            case RINNOVO:
                for (const Qualifica& q : d->qualifiche)
                    for (std::size_t i = 0; i < q.idRinnovi.size(); ++i)
                        if (q.idRinnovi[i] == id)
                            righe.push_back({d, q.codice(false),
                                             i < q.scadenzeRinnovi.size() ? q.scadenzeRinnovi[i] : -1});
                break;
            case MEDICO:
                for (std::size_t i = 0; i < d->idVisitaOculistica.size(); ++i)
                    if (d->idVisitaOculistica[i] == id)
                        righe.push_back({d, "",
                                         i < d->dataScadenzaOculistica.size()
                                             ? d->dataScadenzaOculistica[i]
                                             : -1});
                break;
            default:
                break;
        }
    }
    return righe;
}

// ------------------------------------------------------------ taking back

void EventoFormativo::ricordaStato(Dipendente* d) {
    // Only the first snapshot counts. A later one would already contain edits, and undoing would
    // stop halfway.
    for (const StatoQualifiche& s : statiPrecedenti)
        if (s.dipendente == d) return;
    statiPrecedenti.push_back(StatoQualifiche::di(d));
}

void EventoFormativo::dimenticaStati() {
    statiPrecedenti.clear();
    // Holds plain pointers to the employees, not copies; their contents are covered by the
    // snapshots.
    partecipantiPrecedenti = partecipanti ? partecipanti->dipendenti : std::vector<Dipendente*>();
}

void EventoFormativo::annullaModifiche() {
    // Puts back the employees and the participants only; the event's own fields, such as name,
    // kind and date, are not touched.
    for (const StatoQualifiche& s : statiPrecedenti) s.rimetti();
    // The former list object is destroyed here, so a pointer to it taken earlier must be fetched
    // again.
    partecipanti = std::make_unique<ListaDipendenti>(nucleo(), false);
    for (Dipendente* d : partecipantiPrecedenti) partecipanti->aggiungi(d);
    statiPrecedenti.clear();
}
