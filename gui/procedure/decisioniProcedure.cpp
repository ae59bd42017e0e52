/*
 * Converts between what an editor shows (item numbers, typed text, chosen paths) and what a
 * procedure record stores (codes, Ids, numbers, file names). The functions share no changing
 * state: tables, catalogues and the file manager come in as arguments, and no answer is told by an
 * empty optional, an empty string or -1. For a pass, primoRangeErrato checks the typed ranges,
 * componiPassata builds it, cellePassata turns it into grid cells and statoRigaPassata brings it
 * back into the entry row. Only the attachment functions reach the disk, and of these only
 * caricaAllegato changes it.
 */
#include "gui/procedure/decisioniProcedure.h"

#include "core/gestoreLingua.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "files/gestoreFile.h"
#include "materials/MatApp.h"
#include "platform/os/Sistema.h"
#include "procedures/Passata.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

namespace {

// The order carries meaning: keys 2k and 2k + 1 are the full and partial penetration of entry k of
// the joint-type table, the pairing voceTipoGiunto and codiceVoceTipoGiunto count on. Being
// message keys, they keep their uneven spelling.
const char* const chiaviTipoGiunto[numeroVociTipoGiunto] = {
    "t-t piena p.(BW)",     "t-t parziale p. (BW)", "angolo piena p. (FW)",
    "angolo parz. p. (FW)", "t.tr. piena p. (BCW)", "t.tr. parz. p. (BCW)"};

const char* const chiaviModo[numeroVociModo] = {"manual", "parz_mecan", "mecaniz", "semi_autom",
                                                "autom"};
const char* const chiaviCorrente[numeroVociCorrente] = {"DC_EP", "DC_EN", "AC_EP", "AC_EN", "PC"};

// Item i is table entry i, with nothing skipped or sorted, so the item number of a position or
// form list serves directly as a table index.
std::vector<std::string> vociTabella(const TabellaSaldatura& tabella) {
    std::vector<std::string> voci;
    for (int i = 0; i < tabella.numero(); ++i)
        voci.push_back(tabella.codice(i) + "-" + tabella.descrizione(i));
    return voci;
}

// The text after the last '/' or '\' of a chosen path.
std::string nomeScelto(const std::string& percorso) {
    // Both separators count, whatever the platform: "a\b/c.pdf" gives "c.pdf", and a path that
    // ends in a separator gives "".
    const std::size_t separatore = percorso.find_last_of("/\\");
    return separatore == std::string::npos ? percorso : percorso.substr(separatore + 1);
}

}  // namespace

// ---------------------------------------------------------------- attachments

std::string allegatoDaAprire(const std::string& cartella, const std::string& nome) {
    // Folder and name are joined as they stand, so the folder must end with its separator. An
    // empty folder is refused because the bare name would be looked up in the working directory.
    if (cartella.empty() || !eNomeSemplice(nome)) return {};
    const std::string percorso = cartella + nome;
    // A link is refused even when it leads to a regular file.
    if (os::eCollegamento(percorso) || !os::eFileOrdinario(percorso)) return {};
    if (os::dimensioneFile(percorso) <= 0) return {};
    return percorso;
}

// The steps run from harmless to final: check the names, make the folders, copy under a hidden
// name, set the present file aside, rename. Each failure after the copy has begun clears the
// hidden copy, and `nuovo` is written only on success.
EsitoAllegato caricaAllegato(const CaricamentoAllegato& c, const std::string& percorsoScelto,
                             gestoreFile& file, std::string& nuovo) {
    if (percorsoScelto.empty()) return EsitoAllegato::annullato;
    const std::string nome = nomeScelto(percorsoScelto);
    // A name that cannot be used gets the same answer as a failed copy, so the caller shows one
    // message for both.
    if (!eNomeSemplice(nome) || c.destinazione.empty()) return EsitoAllegato::copiaFallita;
    // The present file would itself make its name count as taken, so a replacement of the same
    // name skips that check. An unset nomeOccupato skips it too, as calling an empty std::function
    // throws.
    const bool sostituisce = nome == c.attuale;
    if (!sostituisce && c.nomeOccupato && c.nomeOccupato(nome)) return EsitoAllegato::nomeEsistente;

    // The record's folders come with its first file.
    if (os::eFileOrdinario(percorsoScelto)) c.cartelle.crea();
    // The copy lands beside its place under a hidden name, so that the file
    // in use stays whole until the new one is there.
    const std::string destinazione = c.destinazione + nome;
    // For "a.pdf" this is ".a.pdf.caricamento". It lies in the destination folder itself, so the
    // last step is a rename within one folder and not a second copy.
    const std::string provvisorio = c.destinazione + "." + nome + ".caricamento";
    auto togliProvvisorio = [&] {
        if (file.eFile(provvisorio)) file.eliminaFile(provvisorio, true, false);
    };
    // A load that was cut short can leave a file of this very name, so it is cleared before
    // copying.
    togliProvvisorio();
    if (!file.copiaFile(percorsoScelto, provvisorio, false, true)) {
        togliProvvisorio();
        return EsitoAllegato::copiaFallita;
    }
    // A stored name that is not a plain one is left alone, so no path to delete is ever built from
    // it.
    if (!c.attuale.empty() && eNomeSemplice(c.attuale)) {
        for (const std::string& cartella : c.cartelleAttuale) {
            if (cartella.empty() || !file.eFile(cartella + c.attuale)) continue;
            // When cartellaTmp is empty this is false for every folder, since empty folders were
            // skipped just above; the present file is then set aside, not removed for good.
            const bool soloInAttesa = cartella == c.cartellaTmp;
            if (!file.eliminaFile(cartella + c.attuale, soloInAttesa, true)) {
                togliProvvisorio();
                return EsitoAllegato::copiaFallita;
            }
            // Only the first folder that holds the file is touched, so the order of
            // cartelleAttuale decides which copy goes.
            break;
        }
    }
    if (!file.rinomina(provvisorio, destinazione, true)) {
        togliProvvisorio();
        return EsitoAllegato::copiaFallita;
    }
    nuovo = nome;
    return EsitoAllegato::caricato;
}

// ---------------------------------------------------------------- numbers

std::optional<float> numeroCasella(const std::string& testo) {
    float valore = 0.0f;
    if (!leggiNumeroCasella(testo, valore)) return std::nullopt;
    return valore;
}

// The number is read only as a check and then dropped: "1,50" is stored as "1.50", with the digits
// as typed.
std::optional<std::string> testoNumericoCasella(const std::string& testo) {
    float valore = 0.0f;
    if (!leggiNumeroCasella(testo, valore)) return std::nullopt;
    return virgolaInPunto(testo);
}

// The type of `valore` picks the whole-number reading, where numeroCasella asks for a real.
std::optional<int> interoCasella(const std::string& testo) {
    int valore = 0;
    if (!leggiNumeroCasella(testo, valore)) return std::nullopt;
    return valore;
}

// ---------------------------------------------------------------- lists

const char* chiaveVoceTipoGiunto(int voce) {
    return voce >= 0 && voce < numeroVociTipoGiunto ? chiaviTipoGiunto[voce] : "";
}

// Entry k gives item 2k with full penetration and 2k + 1 without: k = 1 with partial penetration
// gives 3. The loop runs to the end, so the last entry wins if a code is repeated.
int voceTipoGiunto(const ParametriSaldatura& parametri, const tabelleSaldatura& tabelle) {
    int voce = -1;
    for (int k = 0; k < tabelle.tipiGiunto.numero(); ++k)
        if (tabelle.tipiGiunto.codice(k) == parametri.tipo) voce = parametri.piena_pen ? 2 * k : 2 * k + 1;
    return voce;
}

// The integer division undoes the pairing: items 2 and 3 both give entry 1. The penetration is
// lost here, and a caller that needs it reads it from the item's parity. A table with too few
// entries gives "" as well.
std::string codiceVoceTipoGiunto(int voce, const tabelleSaldatura& tabelle) {
    if (voce < 0 || voce >= numeroVociTipoGiunto || voce / 2 >= tabelle.tipiGiunto.numero()) return {};
    return tabelle.tipiGiunto.codice(voce / 2);
}

// This list may leave table entries out, so its item numbers are not table indexes;
// codiceDettaglio therefore finds the entry by its text.
std::vector<std::string> vociDettaglio(const tabelleSaldatura& tabelle) {
    return tabelle.dettagli.vociSelezionabili();
}

std::vector<std::string> vociPosizione(const tabelleSaldatura& tabelle) {
    return vociTabella(tabelle.posizioni);
}

std::vector<std::string> vociForma(const tabelleSaldatura& tabelle) { return vociTabella(tabelle.forme); }

// A stored "ab" finds the item "ab-text" by its first two characters, but it also fits an item
// that begins "ab cd", and the later one wins. substr accepts items shorter than the prefix, and
// an empty `dettaglio` selects no item that has text.
int voceDettaglio(const std::vector<std::string>& voci, const std::string& dettaglio) {
    int scelta = -1;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const std::string& voce = voci[i];
        if (voce == dettaglio || voce.substr(0, 2) == dettaglio || voce.substr(0, 5) == dettaglio)
            scelta = static_cast<int>(i);
    }
    return scelta;
}

std::optional<std::string> codiceDettaglio(const std::string& voce, const tabelleSaldatura& tabelle) {
    std::optional<std::string> codice;
    const TabellaDettagli& dettagli = tabelle.dettagli;
    for (int i = 0; i < dettagli.numero(); ++i)
        if (dettagli.codice(i) + "-" + dettagli.descrizione(i) == voce) codice = dettagli.codice(i);
    return codice;
}

// Takes the bare codes, not the "code-description" items shown in the list, which would not equal
// a code.
int voceCodice(const std::vector<std::string>& codici, const std::string& codice) {
    return indiceStringa(codice, codici);
}

// ---------------------------------------------------------------- passes

const char* chiaveVoceModo(int voce) { return voce >= 0 && voce < numeroVociModo ? chiaviModo[voce] : ""; }

const char* chiaveVoceCorrente(int voce) {
    return voce >= 0 && voce < numeroVociCorrente ? chiaviCorrente[voce] : "";
}

// "180-220" is no number as a whole, so it is split at the first dash and tried as "180" and
// "220". A dash at either end leaves an empty part, which passes as a number. `valore` is scratch:
// only the yes or no of each reading counts.
bool rangeAccettabile(const std::string& testo) {
    float valore = 0.0f;
    if (leggiNumeroCasella(testo, valore)) return true;
    const std::size_t trattino = testo.find('-');
    if (trattino == std::string::npos) return false;
    const std::string parti[] = {testo.substr(0, trattino), testo.substr(trattino + 1)};
    // A number the field cannot hold is a slip, whatever the other part.
    for (const std::string& parte : parti) {
        // The part is read twice, as a double and as a float. If only the first succeeds, it is a
        // number too large for the field: 41 nines are about 1e41, while a float ends near 3.4e38.
        // A part that is no number at all is left to the last line.
        double numero = 0;
        if (leggiNumeroDigitato(parte, numero) && !leggiRealeDigitato(parte, valore)) return false;
    }
    return leggiNumeroCasella(parti[0], valore) || leggiNumeroCasella(parti[1], valore);
}

int primoRangeErrato(const std::string& corrente, const std::string& tensione,
                     const std::string& velocita) {
    if (!rangeAccettabile(corrente)) return 0;
    if (!rangeAccettabile(tensione)) return 1;
    if (!rangeAccettabile(velocita)) return 2;
    return -1;
}

// A throwaway pass holding just the process puts the question to Passata::usaGas, so the rule
// about gas stays in one place.
bool gasPerProcesso(const std::string& processo) {
    Passata p;
    p.tecnologia287 = processo;
    return processo.empty() || p.usaGas();
}

// Stores the texts without checking them, so the range check has to come before this call.
Passata componiPassata(const VociPassata& voci) {
    Passata p;
    p.nome = voci.nome;
    p.tecnologia287 = voci.processo;
    p.tipo = voci.modo;
    p.id_matApp = voci.idFilo;
    p.id_gas = voci.idGas;
    p.tipoCorrente = voci.corrente;
    p.amperRange = virgolaInPunto(voci.amper);
    p.voltRange = virgolaInPunto(voci.volt);
    p.speedRange = virgolaInPunto(voci.speed);
    // This takes no arguments and works from what the pass holds, so it must stay after the ranges
    // are set.
    p.aggiornaAppTermico();
    return p;
}

// The cells follow the column order of larghezzeColonnePassate; a new column needs both changed. A
// null catalogue leaves its name cell empty, just as an Id that is not found does.
std::vector<std::string> cellePassata(const Passata& passata, const ListaMatApp* fili,
                                      const ListaGas* gas, bool gasSoloSeUsato) {
    std::string filo;
    if (const MatApp* m = fili ? fili->trovaPerId(passata.id_matApp) : nullptr) filo = m->getNome();
    std::string nomeGas;
    if (!gasSoloSeUsato || passata.usaGas())
        if (const Gas* g = gas ? gas->trovaPerId(passata.id_gas) : nullptr) nomeGas = g->getNome();
    return {passata.nome,     passata.tecnologia287, passata.tipo,       filo,
            nomeGas,          passata.tipoCorrente,  passata.amperRange, passata.voltRange,
            passata.speedRange, passata.getAppTermico()};
}

// Widgets are numbered relative to `primo`: with primo 10, R_PROCESSO becomes 10 + R_PROCESSO. The
// page must therefore keep R_NUMERO consecutive numbers free from there on.
TabellaRighe righeRigaPassate(int primo) {
    auto w = [primo](int widget) { return primo + widget; };
    const int lista = 250;
    return {
        {{w(R_TITOLO), 500, 20}},
        {{nessunWidget, 5, 20},
         {w(R_ETICHETTA_NUMERO), 50, 20},
         {w(R_ETICHETTA_PROCESSO), 80, 20},
         {w(R_ETICHETTA_MODO), 120, 20},
         {w(R_ETICHETTA_FILO), 200, 20},
         {w(R_ETICHETTA_GAS), 200, 20}},
        {{w(R_NUMERO_PASSATA), 50, 20},
         {w(R_PROCESSO), 80, 20, lista},
         {w(R_MODO), 120, 20, lista},
         {w(R_FILO), 200, 20, lista},
         {w(R_GAS), 200, 20, lista}},
        {{nessunWidget, 55, 20},
         {w(R_ETICHETTA_CORRENTE), 80, 20},
         {w(R_ETICHETTA_AMPER), 105, 20},
         {w(R_ETICHETTA_VOLT), 105, 20},
         {w(R_ETICHETTA_SPEED), 105, 20},
         {w(R_ETICHETTA_APPORTO), 105, 20}},
        {{nessunWidget, 50, 20},
         {w(R_CORRENTE), 80, 20, lista},
         {w(R_AMPER), 105, 20},
         {w(R_VOLT), 105, 20},
         {w(R_SPEED), 105, 20},
         {w(R_APPORTO), 105, 20},
         {w(R_AGGIUNGI), 95, 20}},
        {{w(R_GRIGLIA), 658, 140}},
        {{w(R_SUGGERIMENTO), 400, 20}},
    };
}

// Each column is 2 wider than the entry box of the same value: 50 gives 52, 120 gives 122, 105
// gives 107. The vector is built once and lives as long as the program, so the reference stays
// valid.
const std::vector<int>& larghezzeColonnePassate() {
    static const std::vector<int> larghezze = {52, 82, 122, 202, 202, 82, 107, 107, 107, 107};
    return larghezze;
}

StatoRigaPassata statoRigaPassata(const Passata* p, const std::vector<std::string>& vociProcesso,
                                  const std::vector<std::string>& vociModo,
                                  const std::vector<std::string>& idFili,
                                  const std::vector<std::string>& idGas,
                                  const std::vector<std::string>& vociCorrente, bool gasSoloSeUsato) {
    StatoRigaPassata stato;
    if (!p) {
        // A new pass may be of any process: its gas can be chosen.
        if (gasSoloSeUsato) stato.gasAbilitato = true;
        return stato;
    }
    stato.nome = p->nome;
    stato.processo = indiceStringa(p->tecnologia287, vociProcesso);
    stato.modo = indiceStringa(p->tipo, vociModo);
    stato.filo = indiceStringa(p->id_matApp, idFili);
    // With gasSoloSeUsato, a pass whose process works without gas gets a closed list with nothing
    // selected, even if it still holds a gas Id. Without it the Id is looked up for any process
    // and gasAbilitato stays unset.
    const bool gas = !gasSoloSeUsato || p->usaGas();
    if (gasSoloSeUsato) stato.gasAbilitato = gas;
    if (gas) stato.gas = indiceStringa(p->id_gas, idGas);
    stato.corrente = indiceStringa(p->tipoCorrente, vociCorrente);
    stato.amper = p->amperRange;
    stato.volt = p->voltRange;
    stato.speed = p->speedRange;
    stato.apporto = p->getAppTermico();
    return stato;
}

// ---------------------------------------------------------------- questions

Domanda domandaEliminaPassata(const gestoreLingua& lingua) {
    return {lingua.traduci("Conferma eliminazione"),
            lingua.traduci("CANC_PASSATA") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS")};
}
