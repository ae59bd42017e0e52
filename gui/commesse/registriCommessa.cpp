/*
 * Fills the tables of a job's positions and treatments, leads picked rows back to their records,
 * presets the entry forms and writes what was entered. A row has no key but its number, counted
 * mark by mark, so the functions that fill rows and those that resolve them must walk the job in
 * the same order. A position's supply type is not stored: tipoFornitura infers it from which
 * fields are filled, and registraPosizioni keeps that readable by clearing the fields of the other
 * type. Certificates are kept as indexes into the job's lists and checked against the list length
 * before being shown.
 */
#include "gui/commesse/registriCommessa.h"

#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"

#include <algorithm>

namespace {

// The rows sorted and without repeats, so that one walk over the records
// meets them in order.
std::vector<int> righeOrdinate(std::vector<int> righe) {
    std::sort(righe.begin(), righe.end());
    // unique drops only neighbouring repeats, which is why the sort comes first: 4, 1, 4 becomes
    // 1, 4.
    righe.erase(std::unique(righe.begin(), righe.end()), righe.end());
    return righe;
}

// The welding ranges of the positions, as the warehouse compares them.
std::vector<const ParametriSaldatura*> intervalli(const std::vector<Posizione*>& posizioni) {
    // The pointers are borrowed from the positions and hold only as long as these do.
    std::vector<const ParametriSaldatura*> r;
    r.reserve(posizioni.size());
    for (const Posizione* p : posizioni) r.push_back(p->parametri.get());
    return r;
}

// The empty result doubles as the "no such certificate" answer the two preset functions test for.
// With 3 certificates, index 2 gives "Num. 3" and index 3 gives nothing.
std::string certificatoNellaLista(int indice, int numeroCertificati) {
    return indice >= 0 && indice < numeroCertificati ? numeroCertificato(indice) : std::string();
}

}  // namespace

std::string numeroCertificato(int indice) { return "Num. " + std::to_string(indice + 1); }

NomiFornitori::NomiFornitori(const ListaFornitori* fornitori) {
    // Without a list both maps stay empty, and nome() then answers every Id with an empty name.
    if (fornitori == nullptr) return;
    // The first of two lines with one Id is the one shown.
    for (int i = 0; i < fornitori->getNumeroFornitori(); ++i)
        vivi_.emplace(fornitori->getIdFornitore(i), fornitori->getNomeFornitore(i));
    for (int i = 0; i < fornitori->getNumeroEliminati(); ++i)
        eliminati_.emplace(fornitori->getIdEliminato(i), fornitori->getNomeEliminato(i));
}

std::string NomiFornitori::nome(const std::string& id) const {
    if (id.empty()) return "";
    // The live suppliers come first, so an Id in both maps shows its live name; the deleted ones
    // are a fallback that keeps older records readable.
    if (auto v = vivi_.find(id); v != vivi_.end()) return v->second;
    if (auto e = eliminati_.find(id); e != eliminati_.end()) return e->second;
    return "";
}

int indiceDi(const std::vector<std::string>& voci, const std::string& voce) {
    // An empty text means nothing chosen, even if the list holds an empty item.
    if (voce.empty()) return -1;
    const auto i = std::find(voci.begin(), voci.end(), voce);
    return i == voci.end() ? -1 : static_cast<int>(i - voci.begin());
}

// ---------------------------------------------------------------- positions

TipoFornitura tipoFornitura(const Posizione& p) {
    // Exactly one of the two must be filled: a position with both a ddt and a lot code counts as
    // unsupplied, like one with neither.
    const bool ddt = !p.getDdt().empty();
    const bool lotto = !p.getCodiceLotto().empty();
    if (ddt && !lotto) return TipoFornitura::commessa;
    if (lotto && !ddt) return TipoFornitura::magazzino;
    return TipoFornitura::nessuna;
}

// This order, marks first and then the positions within each, defines the row numbers of the
// position table; righePosizioni and posizioniAlleRighe both go through here so that they agree.
std::vector<Posizione*> posizioniDellaCommessa(const Commessa& commessa) {
    std::vector<Posizione*> tutte;
    const ListaMarche& marche = *commessa.marche;
    for (int m = 0; m < static_cast<int>(marche.dimensione()); ++m) {
        const ListaPosizioni& posizioni = *marche.elemento(m)->posizioni;
        for (int p = 0; p < posizioni.dimensione(); ++p) tutte.push_back(posizioni.elemento(p));
    }
    return tutte;
}

std::vector<Posizione*> posizioniAlleRighe(const Commessa& commessa, std::vector<int> righe) {
    const std::vector<Posizione*> tutte = posizioniDellaCommessa(commessa);
    std::vector<Posizione*> scelte;
    // The result is in table order, not in the order picked, and can be shorter than the request:
    // rows 5, 1, 1, -1 of a job with four positions give just position 1.
    for (int riga : righeOrdinate(std::move(righe)))
        if (riga >= 0 && riga < static_cast<int>(tutte.size())) scelte.push_back(tutte[static_cast<std::size_t>(riga)]);
    return scelte;
}

std::vector<std::vector<std::string>> righePosizioni(const Commessa& commessa, const NomiFornitori& fornitori,
                                                     const ListaMatBase* materiali, const gestoreLingua& lingua) {
    const std::string aCommessa = lingua.traduci("a commessa");
    const std::string dalMagazzino = lingua.traduci("dal magazzino");
    // Built once so that each row needs a lookup instead of a walk over the materials. Without a
    // material list it stays empty and the material names are left blank.
    std::unordered_map<std::string, std::string> nomiMateriali;
    if (materiali)
        for (const MatBase* m : materiali->materiali) nomiMateriali.emplace(m->getId(), m->getNome());
    const int certificati = static_cast<int>(commessa.certificatiColata.size());

    std::vector<std::vector<std::string>> righe;
    for (const Posizione* p : posizioniDellaCommessa(commessa)) {
        // The columns are name, supply, supplier or material, ddt or lot code, certificate; the
        // third and fourth change meaning with the supply type.
        std::vector<std::string> riga{p->getNomeCompleto(), "", "", "", ""};
        switch (tipoFornitura(*p)) {
        case TipoFornitura::commessa:
            riga[1] = aCommessa;
            riga[2] = fornitori.nome(p->getIdFornitore());
            riga[3] = p->getDdt();
            break;
        case TipoFornitura::magazzino: {
            riga[1] = dalMagazzino;
            const auto m = nomiMateriali.find(p->getIdMaterialeMagazzino());
            if (m != nomiMateriali.end()) riga[2] = m->second;
            riga[3] = p->getCodiceLotto();
            break;
        }
        case TipoFornitura::nessuna: break;
        }
        // An index past the list names no certificate any more.
        riga[4] = certificatoNellaLista(p->getIndiceCertColata(), certificati);
        // Added for unsupplied positions too: leaving one out would shift the row numbers after it
        // against posizioniAlleRighe.
        righe.push_back(std::move(riga));
    }
    return righe;
}

std::vector<MatBase*> materialiPerPosizioni(const ListaMatBase* materiali,
                                            const std::vector<Posizione*>& posizioni) {
    std::vector<MatBase*> adatti;
    // With no positions there are no ranges to compare, so no material is offered.
    if (materiali == nullptr || posizioni.empty()) return adatti;
    // A material without any lot cannot supply a position.
    for (MatBase* m : materiali->trovaCompatibiliDisponibili(intervalli(posizioni)))
        if (!m->getLottiDisponibili().empty()) adatti.push_back(m);
    return adatti;
}

std::vector<std::string> codiciLottiDisponibili(const MatBase& materiale) {
    std::vector<std::string> codici;
    // Codes keep the order of the available lots and nothing is filtered out, so a line of the
    // list is also an index into getLottiDisponibili(), as lottoMostrato expects.
    for (const Lotto* lotto : materiale.getLottiDisponibili()) codici.push_back(lotto->codice);
    return codici;
}

PresetPosizioni presetPosizioni(const std::vector<Posizione*>& scelte, const std::vector<std::string>& idFornitori,
                                const std::vector<MatBase*>& compatibili, int numeroCertificati,
                                const gestoreLingua& lingua) {
    PresetPosizioni preset;
    preset.magazzino = !compatibili.empty();
    preset.scelte = testoScelti(scelte, lingua.traduci("Pos_SCELTI"));
    // Several positions may differ in their supply, so only the warehouse flag and the selection
    // text are set for them; the other fields keep their defaults.
    if (scelte.size() != 1) return preset;
    const Posizione& p = *scelte.front();
    switch (tipoFornitura(p)) {
    case TipoFornitura::commessa:
        // 0 and 1 are the type numbers registraPosizioni accepts back.
        preset.tipo = 0;
        preset.fornitore = indiceDi(idFornitori, p.getIdFornitore());
        preset.ddt = p.getDdt();
        break;
    case TipoFornitura::magazzino: {
        preset.tipo = 1;
        // A stored material no longer among the compatible ones matches nothing: the type stays on
        // warehouse, but material, lots and lot keep their defaults. The lot is looked up only
        // within the lots of the material found.
        for (std::size_t i = 0; i < compatibili.size(); ++i)
            if (compatibili[i]->getId() == p.getIdMaterialeMagazzino()) {
                preset.materiale = static_cast<int>(i);
                preset.lotti = codiciLottiDisponibili(*compatibili[i]);
                preset.lotto = indiceDi(preset.lotti, p.getCodiceLotto());
                break;
            }
        break;
    }
    case TipoFornitura::nessuna: break;
    }
    preset.certificato = certificatoNellaLista(p.getIndiceCertColata(), numeroCertificati).empty()
                             ? -1
                             : p.getIndiceCertColata();
    return preset;
}

// Id "A1" with certificates "x" and "y" gives "Magazzino->(A1) x, y". registraPosizioni finds
// existing entries by this exact text, so a change of format would make it add new entries beside
// those already stored.
std::string voceMagazzino(const std::string& idMateriale, const std::vector<std::string>& certificati) {
    std::string voce = "Magazzino->(" + idMateriale + ") ";
    for (std::size_t i = 0; i < certificati.size(); ++i) voce += (i ? ", " : "") + certificati[i];
    return voce;
}

namespace {

// The lot the list showed at that line, found again by its code.
const Lotto* lottoMostrato(const MatBase& materiale, const std::string& codice, int indice) {
    const std::vector<Lotto*> disponibili = materiale.getLottiDisponibili();
    // The shown line is tried first because two lots may share a code, and this picks the one the
    // user saw. If the list has moved since, the first lot with the code is taken; none left gives
    // null.
    if (indice >= 0 && indice < static_cast<int>(disponibili.size()) &&
        disponibili[static_cast<std::size_t>(indice)]->codice == codice)
        return disponibili[static_cast<std::size_t>(indice)];
    for (const Lotto* lotto : disponibili)
        if (lotto->codice == codice) return lotto;
    return nullptr;
}

bool adattoATutte(const ListaMatBase& materiali, const MatBase& materiale, const std::vector<Posizione*>& posizioni) {
    // Compared by address, so the material must come from this same list, as the one from
    // trovaPerId does.
    for (const MatBase* m : materiali.trovaCompatibiliDisponibili(intervalli(posizioni)))
        if (m == &materiale) return true;
    return false;
}

}  // namespace

// All checks come before the first write, so any result other than registrate leaves the job and
// its positions as they were.
EsitoPosizioni registraPosizioni(Commessa& commessa, const std::vector<Posizione*>& posizioni,
                                 const DatiPosizioni& dati, const ListaMatBase* materiali) {
    if (posizioni.empty()) return EsitoPosizioni::niente;
    const int certificati = static_cast<int>(commessa.certificatiColata.size());
    if (dati.tipo == 0) {
        // An empty ddt is refused also because, with the lot code cleared below, tipoFornitura
        // would read the position as unsupplied.
        if (dati.idFornitore.empty() || dati.certificato < 0 || dati.certificato >= certificati || dati.ddt.empty())
            return EsitoPosizioni::incompleti;
        for (Posizione* p : posizioni) {
            p->setDdt(dati.ddt);
            p->setIdFornitore(dati.idFornitore);
            p->setIndiceCertColata(dati.certificato);
            // The warehouse fields are cleared because a lot code left beside the ddt would make
            // the supply type unreadable.
            p->setIdMaterialeMagazzino("");
            p->setCodiceLotto("");
        }
        return EsitoPosizioni::registrate;
    }
    if (dati.tipo != 1) return EsitoPosizioni::niente;
    if (dati.idMateriale.empty() || dati.indiceLotto < 0) return EsitoPosizioni::incompleti;

    // The material and lot the lists showed, as they are now.
    const MatBase* materiale = materiali ? materiali->trovaPerId(dati.idMateriale) : nullptr;
    const Lotto* lotto = materiale ? lottoMostrato(*materiale, dati.codiceLotto, dati.indiceLotto) : nullptr;
    // The order matters: a lot that is not null implies that both the list and the material exist,
    // so they can be dereferenced in the last test. That test runs again here because the stock or
    // the positions may have changed since the lists were filled.
    if (lotto == nullptr || lotto->codice.empty() || lotto->certColata.empty() ||
        !adattoATutte(*materiali, *materiale, posizioni))
        return EsitoPosizioni::lottoNonValido;

    const std::string voce = voceMagazzino(materiale->getId(), lotto->certColata);
    std::vector<std::string>& lista = commessa.certificatiColata;
    // When the text is not found, find stops at the end and the index equals the old size: in a
    // list of 4 that is 4, exactly where push_back then puts the entry. A text found is reused, so
    // positions on the same material and certificates share one entry.
    int indice = static_cast<int>(std::find(lista.begin(), lista.end(), voce) - lista.begin());
    if (indice == static_cast<int>(lista.size())) lista.push_back(voce);
    for (Posizione* p : posizioni) {
        p->setDdt("");
        // The material's own supplier is not the job's.
        p->setIdFornitore("");
        p->setIdMaterialeMagazzino(materiale->getId());
        p->setCodiceLotto(lotto->codice);
        p->setIndiceCertColata(indice);
    }
    return EsitoPosizioni::registrate;
}

// ---------------------------------------------------------------- treatments

std::vector<std::vector<std::string>> righeTrattamenti(const Commessa& commessa, const NomiFornitori& fornitori) {
    const int certificati = static_cast<int>(commessa.certificatiTrattamenti.size());
    std::vector<std::vector<std::string>> righe;
    const ListaMarche& marche = *commessa.marche;
    for (int m = 0; m < static_cast<int>(marche.dimensione()); ++m) {
        const Marca& marca = *marche.elemento(m);
        // One row per treatment and none for a mark without any; trattamentiAlleRighe counts the
        // rows in the same way, so a row skipped here would shift its results.
        for (const Trattamento& t : marca.trattamenti)
            righe.push_back({marca.getNome(), nomeTrattamento(t.tipo), dataInStringa(t.data), t.esito,
                             fornitori.nome(t.id_fornitore), certificatoNellaLista(t.indiceCert, certificati)});
    }
    return righe;
}

std::vector<SelezioneTrattamento> trattamentiAlleRighe(const Commessa& commessa, std::vector<int> righe) {
    std::vector<SelezioneTrattamento> scelti;
    const std::vector<int> ordinate = righeOrdinate(std::move(righe));
    // Skips negative rows, which belong to no treatment.
    auto prossima = std::lower_bound(ordinate.begin(), ordinate.end(), 0);
    const ListaMarche& marche = *commessa.marche;
    int piatto = 0;
    for (int m = 0; m < static_cast<int>(marche.dimensione()) && prossima != ordinate.end(); ++m) {
        const Marca& marca = *marche.elemento(m);
        const int n = static_cast<int>(marca.trattamenti.size());
        // piatto is the first row of the current mark. With 2, 0 and 3 treatments, rows 1 and 3
        // give treatment 1 of mark 0 and, as mark 2 starts at row 2, treatment 3 - 2 = 1 of mark
        // 2. Rows past the last treatment are dropped.
        for (; prossima != ordinate.end() && *prossima < piatto + n; ++prossima) {
            const int t = *prossima - piatto;
            // The names are stored beside the indexes so that trattamentoScelto can later tell
            // whether the indexes still point at the same records.
            scelti.push_back({{{m, marca.getNome()},
                               {t, nomeTrattamento(marca.trattamenti[static_cast<std::size_t>(t)].tipo)},
                               {*prossima, ""}}});
        }
        piatto += n;
    }
    return scelti;
}

// Indexes alone could hit another record after an edit, so the mark's name and the treatment's
// type name must still match those picked; null otherwise. The pointer leads into the mark's
// vector and holds until treatments are added or removed there.
Trattamento* trattamentoScelto(const Commessa& commessa, const SelezioneTrattamento& scelta) {
    Marca* marca = commessa.marche->elemento(scelta[0].first);
    if (marca == nullptr || marca->getNome() != scelta[0].second) return nullptr;
    const int t = scelta[1].first;
    if (t < 0 || t >= static_cast<int>(marca->trattamenti.size())) return nullptr;
    Trattamento& trattamento = marca->trattamenti[static_cast<std::size_t>(t)];
    return nomeTrattamento(trattamento.tipo) == scelta[1].second ? &trattamento : nullptr;
}

PresetTrattamenti presetTrattamenti(const Commessa& commessa, const std::vector<SelezioneTrattamento>& scelti,
                                    const std::vector<std::string>& idFornitori, const gestoreLingua& lingua) {
    PresetTrattamenti preset;
    // Several treatments have no common values to show, so only the two texts are filled, the
    // second starting with the count, and singolo keeps its default.
    if (scelti.size() > 1) {
        preset.marca = lingua.traduci("UNA_PIU_MARCHE");
        preset.trattamento = std::to_string(scelti.size()) + " " + lingua.traduci("TRAT_SCELTI");
        return preset;
    }
    // No selection and one that no longer matches the job end alike, with the default preset.
    const Trattamento* t = scelti.empty() ? nullptr : trattamentoScelto(commessa, scelti.front());
    if (t == nullptr) return preset;
    preset.singolo = true;
    preset.marca = lingua.traduci("MARCA_SELEZ");
    preset.trattamento = nomeTrattamento(t->tipo);
    preset.data = dataInStringa(t->data);
    preset.esito = t->esito;
    preset.fornitore = indiceDi(idFornitori, t->id_fornitore);
    // An index outside the list becomes -1, so the form starts without a certificate instead of on
    // a line that isn't there.
    preset.certificato = certificatoNellaLista(t->indiceCert, static_cast<int>(commessa.certificatiTrattamenti.size()))
                                 .empty()
                             ? -1
                             : t->indiceCert;
    return preset;
}

int trattamentiCheperdonoDati(const std::vector<Trattamento*>& trattamenti, const DatiTrattamenti& dati) {
    int perdono = 0;
    for (const Trattamento* t : trattamenti) {
        // Only an empty entry over a filled field is a loss; replacing one value with another is
        // not counted. A treatment that loses both date and result still counts once.
        const bool perde = (dati.data.empty() && t->data != -1) || (dati.esito.empty() && !t->esito.empty()) ||
                           (dati.idFornitore.empty() && !t->id_fornitore.empty()) ||
                           (dati.certificato < 0 && t->indiceCert >= 0);
        if (perde) ++perdono;
    }
    return perdono;
}

// Every field is written to every treatment, so an empty entry erases what was there;
// trattamentiCheperdonoDati must be asked before this call, while the old values still exist. The
// pointers must not be null, which trattamentoScelto can return.
void scriviTrattamenti(const std::vector<Trattamento*>& trattamenti, const DatiTrattamenti& dati) {
    // An empty date becomes -1, the value the other functions read as no date.
    const std::time_t data = dati.data.empty() ? -1 : stringaInData(dati.data);
    for (Trattamento* t : trattamenti) {
        t->data = data;
        t->esito = dati.esito;
        t->indiceCert = dati.certificato;
        t->id_fornitore = dati.idFornitore;
    }
}
