#pragma once
// The job's production registers decided without a window: where the
// material of each position came from (bought for the job, or taken from a
// warehouse lot whose heat certificates become an entry of the job's list)
// and the surface treatments of the marks. The rows the grids show, the
// records behind the selected rows, what a preparation presets in the edit
// row and what "+" writes. The job window's pages 3 and 7 call these; the
// tests call them directly.
//
// Both registers address their records by flat index: marks in the job's
// order, then each mark's positions (or treatments) in list order, from 0.
// Every choice list keeps the identity of what it shows (supplier Id,
// material Id, lot code), so "+" writes the record the user saw even when
// a list changed elsewhere in between.

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Commessa;
class gestoreLingua;
class ListaFornitori;
class ListaMatBase;
class Lotto;
class MatBase;
class Posizione;
struct Trattamento;

// "Num. " and the one-based number of the certificate at that index.
std::string numeroCertificato(int indice);

// Supplier names by Id: a live supplier's, else a deleted one's, else "".
class NomiFornitori {
public:
    explicit NomiFornitori(const ListaFornitori* fornitori);
    std::string nome(const std::string& id) const;

private:
    std::unordered_map<std::string, std::string> vivi_;
    std::unordered_map<std::string, std::string> eliminati_;
};

// The index of `voce` in `voci`, -1 when absent (or empty).
int indiceDi(const std::vector<std::string>& voci, const std::string& voce);

// The records prepared on a register page (positions, joints) that the job
// still holds, in their order: a page filled again when it is shown keeps
// what the user prepared, but never a record the plan took away meanwhile.
template <class Record>
std::vector<Record*> ancoraNellaCommessa(const std::vector<Record*>& preparati,
                                         const std::vector<Record*>& dellaCommessa) {
    std::vector<Record*> rimasti;
    for (Record* r : preparati)
        if (std::find(dellaCommessa.begin(), dellaCommessa.end(), r) != dellaCommessa.end()) rimasti.push_back(r);
    return rimasti;
}

// What the edit row's box shows of the records prepared: the full name of
// one, "<how many> <parola>" of several ("3 GS scelti"), "" of none.
template <class Record>
std::string testoScelti(const std::vector<Record*>& scelti, const std::string& parola) {
    if (scelti.empty()) return std::string();
    if (scelti.size() == 1) return scelti.front()->getNomeCompleto();
    return std::to_string(scelti.size()) + " " + parola;
}

// ---------------------------------------------------------------- positions

enum class TipoFornitura {
    nessuna,    // both the delivery note and the lot code empty, or both set
    commessa,   // a delivery note alone: bought for the job
    magazzino,  // a lot code alone: taken from the warehouse
};
TipoFornitura tipoFornitura(const Posizione& posizione);

// Every position of the job in flat order.
std::vector<Posizione*> posizioniDellaCommessa(const Commessa& commessa);
// The positions at these grid rows, in flat order, each once; rows outside
// the job are ignored.
std::vector<Posizione*> posizioniAlleRighe(const Commessa& commessa, std::vector<int> righe);

// The position grid's rows: full name, supply kind, supplier or material
// name, delivery note or lot code, "Num. n" of the certificate.
std::vector<std::vector<std::string>> righePosizioni(const Commessa& commessa, const NomiFornitori& fornitori,
                                                     const ListaMatBase* materiali, const gestoreLingua& lingua);

// The live base materials that fit the welding range of every position and
// have at least one lot not used up, in list order. None for no positions.
std::vector<MatBase*> materialiPerPosizioni(const ListaMatBase* materiali,
                                            const std::vector<Posizione*>& posizioni);
// The codes of the material's lots not used up, in lot order.
std::vector<std::string> codiciLottiDisponibili(const MatBase& materiale);

// What the edit row shows after a Delete on the position grid. Only a single
// position of a known kind is preset; its lists take the indexes of its own
// supplier, material and lot when these are still offered.
struct PresetPosizioni {
    std::string scelte;      // name, or "<n> <Pos_SCELTI>"
    bool magazzino = false;  // whether "dal magazzino" is offered
    int tipo = -1;           // supply kind to select: 0 bought, 1 warehouse
    int fornitore = -1;
    std::string ddt;
    int materiale = -1;
    std::vector<std::string> lotti;  // the lot list of that material
    int lotto = -1;
    int certificato = -1;
};
PresetPosizioni presetPosizioni(const std::vector<Posizione*>& scelte, const std::vector<std::string>& idFornitori,
                                const std::vector<MatBase*>& compatibili, int numeroCertificati,
                                const gestoreLingua& lingua);

// The text of a warehouse certificate entry:
// "Magazzino->(<Id>) <name>, <name>".
std::string voceMagazzino(const std::string& idMateriale, const std::vector<std::string>& certificati);

// The edit row at "+": what each list showed at the chosen line.
struct DatiPosizioni {
    int tipo = -1;            // 0 bought, 1 warehouse, -1 none chosen
    std::string idFornitore;  // "" none chosen
    std::string ddt;
    int certificato = -1;
    std::string idMateriale;  // "" none chosen
    std::string codiceLotto;
    int indiceLotto = -1;     // its line among the material's lots not used up
};
enum class EsitoPosizioni {
    niente,          // nothing prepared, or no supply kind
    incompleti,      // "Dati non completi per registrazione"
    lottoNonValido,  // "Dati del lotto utilizzato non completi o non validi..."
    registrate,
};
// Writes the supply into every prepared position. A warehouse supply needs
// a live material that still fits every position, and the lot shown, still
// not used up, with a code and at least one certificate; its entry is
// reused when the job's list holds the same text, appended otherwise.
// Anything short of that changes nothing.
EsitoPosizioni registraPosizioni(Commessa& commessa, const std::vector<Posizione*>& posizioni,
                                 const DatiPosizioni& dati, const ListaMatBase* materiali);

// ---------------------------------------------------------------- treatments

// A treatment prepared on the register: (mark index, mark name),
// (treatment index within the mark, treatment name), (flat index, "").
using SelezioneTrattamento = std::array<std::pair<int, std::string>, 3>;

// The treatment grid's rows: mark, treatment, date, result, supplier,
// "Num. n" of a certificate inside the list.
std::vector<std::vector<std::string>> righeTrattamenti(const Commessa& commessa, const NomiFornitori& fornitori);
// The treatments at these grid rows, in flat order, each once.
std::vector<SelezioneTrattamento> trattamentiAlleRighe(const Commessa& commessa, std::vector<int> righe);
// The record a selection names; null when its mark or treatment is no
// longer where it was.
Trattamento* trattamentoScelto(const Commessa& commessa, const SelezioneTrattamento& scelta);

struct PresetTrattamenti {
    bool singolo = false;  // only then are the boxes below set
    std::string marca;      // "MARCA_SELEZ", or "UNA_PIU_MARCHE" for several
    std::string trattamento;  // its name, or "<n> <TRAT_SCELTI>"
    std::string data;
    std::string esito;
    int fornitore = -1;
    int certificato = -1;
};
PresetTrattamenti presetTrattamenti(const Commessa& commessa, const std::vector<SelezioneTrattamento>& scelti,
                                    const std::vector<std::string>& idFornitori, const gestoreLingua& lingua);

struct DatiTrattamenti {
    std::string data;  // day/month/year, "" for none
    std::string esito;
    std::string idFornitore;  // "" none
    int certificato = -1;
};
// How many of the treatments would lose a recorded date, result, supplier
// or certificate to an empty box.
int trattamentiCheperdonoDati(const std::vector<Trattamento*>& trattamenti, const DatiTrattamenti& dati);
// Writes the edit row into each treatment; the date must be acceptable.
void scriviTrattamenti(const std::vector<Trattamento*>& trattamenti, const DatiTrattamenti& dati);
