/*
 * Translates between the items of the warehouse choice lists and the fields of a material, by
 * position. The voci functions list a table or catalogue in its own order and the scegli functions
 * read the same position back, so a list must be shown unsorted and from the table later passed
 * in. A scegli function checks the range before it writes and answers whether it wrote; saving is
 * left to the caller.
 */
#include "gui/materiali/campiMagazzino.h"

#include "core/utilitaNumeri.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

namespace {

// The position in this array is the item number in both directions, so the order must match the
// type list on screen.
const char* const tipiGas[] = {"inerte", "attivo"};

}  // namespace

std::string tipoGasDellaVoce(int voce) { return voce == 0 || voce == 1 ? tipiGas[voce] : ""; }

int voceTipoGas(const std::string& tipo) {
    for (int i = 0; i < 2; ++i)
        if (tipo == tipiGas[i]) return i;
    return -1;
}

std::vector<std::string> vociForme(const TabellaForme& forme) {
    std::vector<std::string> voci;
    for (int i = 0; i < forme.numero(); ++i) voci.push_back(forme.codice(i) + "-" + forme.descrizione(i));
    return voci;
}

std::vector<std::string> vociQualita(const AnagraficaMatBase& catalogo) {
    std::vector<std::string> voci;
    for (int i = 0; i < catalogo.numeroMateriali(); ++i) voci.push_back(catalogo.descrizione(i));
    return voci;
}

std::vector<std::string> vociTipoMatApp(const AnagraficaMatApp& catalogo) {
    return catalogo.nomeFilo;
}

StatoCasella casellaDiametroMatBase(int voceForma, float diametroMinimo) {
    if (voceForma == TabellaForme::PosLamiera) return {"", false};
    return {realeInStringa(diametroMinimo), true};
}

bool scegliForma(MatBase& materiale, const TabellaForme& forme, int voce) {
    if (voce < 0 || voce >= forme.numero()) return false;
    materiale.parametri->forma1 = forme.codice(voce);
    // Keeps the record in step with casellaDiametroMatBase, which shows no diameter for this item.
    if (voce == TabellaForme::PosLamiera)
        materiale.parametri->diametro1[ParametriSaldatura::MIN] = 0.0f;
    return true;
}

bool scegliQualita(MatBase& materiale, const AnagraficaMatBase& catalogo, int voce) {
    if (voce < 0 || voce >= catalogo.numeroMateriali()) return false;
    materiale.id_MB_mediatore = catalogo.getId(voce);
    materiale.parametri->tipoMateriale1 = catalogo.getRelazioneCodice287(voce);
    return true;
}

bool scegliTipoMatApp(MatApp& materiale, const AnagraficaMatApp& catalogo, int voce) {
    // The range comes from id while the list on screen comes from nomeFilo, so the two vectors
    // must run in parallel.
    if (voce < 0 || voce >= static_cast<int>(catalogo.id.size())) return false;
    materiale.id_MA_mediatore = catalogo.id[static_cast<std::size_t>(voce)];
    return true;
}

bool leggiMisura(const std::string& testo, float& valore) { return leggiRealeDigitato(testo, valore); }
