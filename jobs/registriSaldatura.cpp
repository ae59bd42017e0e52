/*
 * Turns the joints of a job into the text rows of the weld and control registers, and carries the
 * entries made there back into the joints. Joints are gathered mark by mark, narrowed to the
 * chosen rows, and then either formatted into cells or handed to the checking and recording
 * functions. The checks on dates change nothing and the recording functions repeat none of them,
 * so a caller has to check first. Throughout, a time of -1 means "no date", and the joint pointers
 * passed around are borrowed from the job's lists.
 */
#include "jobs/registriSaldatura.h"

#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/Controllo.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

// Divides the two control registers: the VT row looks for this type, the CND rows take all the
// others.
constexpr int tipoVisivo = 0;

// The calendar day of a time, as "yyyymmdd": days compare as texts.
std::string giorno(std::time_t data) { return dataCompatta(data); }

}  // namespace

// ---------------------------------------------------------------- rows

std::vector<Giunto*> giuntiDellaCommessa(const Commessa& commessa) {
    // The order is mark by mark, then joint by joint within the mark. Row numbers given to
    // giuntiDelleRighe are positions in the vector it receives, so both must come from the same
    // ordering.
    std::vector<Giunto*> giunti;
    const ListaMarche& marche = *commessa.marche;
    for (unsigned m = 0; m < marche.dimensione(); ++m) {
        const Marca* marca = marche.elemento(static_cast<int>(m));
        for (unsigned g = 0; g < marca->giunti->dimensione(); ++g)
            giunti.push_back(marca->giunti->elemento(static_cast<int>(g)));
    }
    return giunti;
}

std::vector<Giunto*> giuntiDelleRighe(const std::vector<Giunto*>& giunti, std::vector<int> righe) {
    // Sorting comes first because std::unique drops only neighbouring repeats: rows {4, 1, 4}
    // become {1, 4}. The vector is a copy, so the caller's selection keeps its order.
    std::sort(righe.begin(), righe.end());
    righe.erase(std::unique(righe.begin(), righe.end()), righe.end());
    std::vector<Giunto*> scelti;
    scelti.reserve(righe.size());
    for (int riga : righe)
        if (riga >= 0 && riga < static_cast<int>(giunti.size())) scelti.push_back(giunti[riga]);
    return scelti;
}

// Without a WPS the execution class is left out too, and the cell stays empty.
std::string testoWpsClasse(const Giunto& giunto) {
    const WPS* wps = giunto.getWps();
    return wps != nullptr ? wps->getNome() + giunto.getTestoClasseEsecuzione() : std::string();
}

std::string testoDataRegistro(std::time_t data) { return data == -1 ? std::string() : dataInStringa(data); }

std::string testoPersona(const Dipendente* persona) {
    return persona != nullptr ? persona->getNomeVisualizzato() : std::string();
}

// Indices count from 0 and the text from 1: with 3 reports, index 2 gives "Num. 3", while -1 and 3
// give an empty text.
std::string testoVerbale(int indice, std::size_t numeroVerbali) {
    if (indice < 0 || static_cast<std::size_t>(indice) >= numeroVerbali) return {};
    return "Num. " + std::to_string(indice + 1);
}

std::vector<std::string> rigaRegistroGiunti(const Giunto& giunto) {
    // Built in place: a list in braces would copy every text once more.
    std::vector<std::string> celle;
    celle.reserve(5);
    celle.push_back(giunto.getNomeCompleto());
    celle.push_back(testoPersona(giunto.getAddetto()));
    celle.push_back(testoDataRegistro(giunto.getData()));
    celle.push_back(giunto.getCodiceLotto());
    celle.push_back(giunto.getNotaEsecuzione());
    return celle;
}

// Returns the first control of the visual type, or null. The joint keeps ownership, so the pointer
// lasts only until that control is removed.
Controllo* controlloVisivo(const Giunto& giunto) {
    for (const auto& c : giunto.controlli)
        if (c->tipoControllo == tipoVisivo) return c.get();
    return nullptr;
}

std::vector<std::string> rigaControlloVT(const Giunto& giunto) {
    std::vector<std::string> celle;
    celle.reserve(9);
    celle.push_back(giunto.getNomeCompleto());
    celle.push_back(testoWpsClasse(giunto));
    celle.push_back(codiceTipoControllo(tipoVisivo));
    if (const Controllo* c = controlloVisivo(giunto)) {
        celle.push_back(testoPersona(c->controllore));
        celle.push_back(testoDataRegistro(c->dataControllo));
        celle.push_back(c->esito);
        celle.push_back(c->note);
        celle.push_back(testoDataRegistro(c->dataRiparazione));
        celle.push_back(c->esitoRiparazione);
    } else {
        // Pads the three cells already filled with six empty ones, so a joint without a visual
        // control still has a row of nine.
        celle.resize(9);
    }
    return celle;
}

// One row per control, so a joint with three such controls appears three times and one with none
// is absent. The control pointers survive growth of the joint's vector, which holds them through
// owning pointers, but not their removal.
std::vector<RigaControlloCND> righeControlliCND(const Commessa& commessa) {
    std::vector<RigaControlloCND> righe;
    for (Giunto* giunto : giuntiDellaCommessa(commessa))
        for (const auto& c : giunto->controlli)
            if (c->tipoControllo != tipoVisivo) righe.push_back({giunto, c.get()});
    return righe;
}

std::vector<std::string> celleControlloCND(const RigaControlloCND& riga, std::size_t numeroVerbali) {
    const Controllo& c = *riga.controllo;
    const int tipo = c.tipoControllo;
    return {riga.giunto->getNomeCompleto(),
            testoWpsClasse(*riga.giunto),
            tipo >= 1 && tipo <= 5 ? codiceTipoControllo(tipo) : std::string(),
            testoPersona(c.controllore),
            testoDataRegistro(c.dataControllo),
            c.esito,
            c.note,
            testoVerbale(c.indiceVerbale, numeroVerbali),
            testoDataRegistro(c.dataRiparazione),
            c.esitoRiparazione,
            testoVerbale(c.indiceVerbaleRiparazione, numeroVerbali)};
}

// ---------------------------------------------------------------- choices

std::vector<Dipendente*> saldatoriComuni(const std::vector<Giunto*>& giunti) {
    if (giunti.empty()) return {};
    const std::vector<Dipendente*>& primi = giunti.front()->getSaldatoriDisponibili()->dipendenti;
    // Starting from the first joint's list keeps its order in the result, since later steps only
    // remove entries.
    std::vector<Dipendente*> comuni(primi.begin(), primi.end());
    // Joints of one WPS share one list: each list is intersected once.
    std::unordered_set<const ListaDipendenti*> viste;
    for (const Giunto* giunto : giunti) {
        const ListaDipendenti* lista = giunto->getSaldatoriDisponibili();
        if (!viste.insert(lista).second) continue;
        const std::unordered_set<const Dipendente*> qualificati(lista->dipendenti.begin(), lista->dipendenti.end());
        comuni.erase(std::remove_if(comuni.begin(), comuni.end(),
                                    [&](const Dipendente* d) { return qualificati.count(d) == 0; }),
                     comuni.end());
        if (comuni.empty()) break;
    }
    return comuni;
}

bool haPassate(const Giunto& giunto) { return giunto.getWps() != nullptr && !giunto.getWps()->passate.empty(); }

std::vector<Lotto*> lottiUtilizzabili(const Giunto& giunto, const ListaMatApp* filler) {
    // haPassate guarantees both a WPS and a first pass, which the next line relies on. Only the
    // material of that first pass decides the lots.
    if (!haPassate(giunto) || filler == nullptr) return {};
    const MatApp* materiale = filler->trovaPerId(giunto.getWps()->passate.front()->id_matApp);
    return materiale != nullptr ? materiale->getLottiDisponibili() : std::vector<Lotto*>();
}

// ---------------------------------------------------------------- dates

bool dataVuotaOValida(const std::string& testo) { return testo.empty() || eDataValida(testo); }

// Whole days are compared, so a control on the day of the weld is not before it, whatever the
// hour. An undated weld gives false; an undated control on a dated weld gives true.
bool controlloPrimaDellaSaldatura(std::time_t dataControllo, const Giunto& giunto) {
    if (giunto.getData() == -1) return false;
    if (dataControllo == -1) return true;
    return giorno(dataControllo) < giorno(giunto.getData());
}

std::vector<Giunto*> giuntiSaldatiDopo(std::time_t dataControllo, const std::vector<Giunto*>& giunti) {
    std::vector<Giunto*> dopo;
    for (Giunto* g : giunti)
        if (controlloPrimaDellaSaldatura(dataControllo, *g)) dopo.push_back(g);
    return dopo;
}

std::string elencoNomi(const std::vector<Giunto*>& giunti) {
    std::string elenco;
    for (const Giunto* g : giunti) {
        if (!elenco.empty()) elenco += ", \n";
        elenco += g->getNomeCompleto();
    }
    return elenco;
}

// ---------------------------------------------------------------- weld apply

VerificaSaldatura verificaDataSaldatura(const std::string& testo, const std::vector<Giunto*>& giunti) {
    VerificaSaldatura v;
    if (!dataVuotaOValida(testo)) return v;
    v.data = testo.empty() ? -1 : stringaInData(testo);
    // A text that passes the check but converts to -1 must stop here, or it would be treated below
    // as a request to clear the date.
    if (!testo.empty() && v.data == -1) return v;
    for (Giunto* g : giunti) {
        // datato serves the clearing of a date, precede the setting of one. With a weld date of
        // the 10th, a control of the 9th refuses the joint and one of the 10th does not.
        bool datato = false;
        bool precede = false;
        for (const auto& c : g->controlli) {
            if (c->dataControllo == -1) continue;
            datato = true;
            if (v.data != -1 && giorno(c->dataControllo) < giorno(v.data)) precede = true;
        }
        // A weld whose control already stands on record keeps its date.
        if (v.data == -1 ? datato && g->getData() != -1 : precede) v.rifiutati.push_back(g);
        if (g->getData() != -1) ++v.conData;
    }
    // A single refused joint decides the outcome for the whole selection. Otherwise a given date
    // is valid, and an empty one needs confirming only if some joint would lose its date.
    if (!v.rifiutati.empty())
        v.esito = v.data == -1 ? VerificaSaldatura::controlliDatati : VerificaSaldatura::controlliPrecedenti;
    else if (v.data != -1)
        v.esito = VerificaSaldatura::valida;
    else
        v.esito = v.conData > 0 ? VerificaSaldatura::daConfermare : VerificaSaldatura::vuota;
    return v;
}

// Overwrites all four fields on every joint, so an empty value in dati clears what was there. The
// counters are updated after the fields are set.
void registraSaldatura(const std::vector<Giunto*>& giunti, const DatiSaldatura& dati) {
    for (Giunto* g : giunti) {
        g->setAddetto(dati.saldatore);
        g->setData(dati.data);
        g->setCodiceLotto(dati.lotto);
        g->setNotaEsecuzione(dati.nota);
        g->aggiornaContatoriSaldatura();
    }
}

// ---------------------------------------------------------------- controls

void registraControllo(Giunto& giunto, const Controllo& controllo) {
    const int tipo = controllo.tipoControllo;
    auto esistente = std::find_if(giunto.controlli.begin(), giunto.controlli.end(),
                                  [&](const auto& c) { return c->tipoControllo == tipo; });
    if (esistente != giunto.controlli.end()) {
        // The counted flag says what the plan already holds of this record.
        const bool contato = (*esistente)->eseguito;
        **esistente = controllo;
        (*esistente)->eseguito = contato;
    } else {
        // A new record starts as not counted, even when the control passed in was copied from a
        // counted one. The counter update below runs for both branches, once the joint holds the
        // record.
        auto nuovo = std::make_unique<Controllo>(controllo);
        nuovo->eseguito = false;
        giunto.controlli.push_back(std::move(nuovo));
    }
    giunto.aggiornaContatoriControllo(tipo);
}

// The control is matched by address, so an equal copy is not found. After a true result the
// pointer passed in no longer points to a live object.
bool rimuoviControllo(Giunto& giunto, const Controllo* controllo) {
    auto it = std::find_if(giunto.controlli.begin(), giunto.controlli.end(),
                           [&](const auto& c) { return c.get() == controllo; });
    if (it == giunto.controlli.end()) return false;
    // A counted control has its date cleared and the counters updated while the joint still holds
    // it; after the erase the update could no longer find it.
    if ((*it)->eseguito) {
        (*it)->dataControllo = -1;
        giunto.aggiornaContatoriControllo((*it)->tipoControllo);
    }
    giunto.controlli.erase(it);
    return true;
}

// Splits by the saldato flag, not by the weld date; both lists keep the order of the input.
SceltaSaldati separaSaldati(const std::vector<Giunto*>& giunti) {
    SceltaSaldati s;
    for (Giunto* g : giunti) (g->saldato ? s.saldati : s.nonSaldati).push_back(g);
    return s;
}
