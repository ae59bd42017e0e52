/*
 * Gathers the unsaved lines first, so that the warning is added only when at least one line
 * exists.
 */
#include "gui/ControlloChiusura.h"

#include "core/gestoreLingua.h"

std::string testoDomandaChiusura(const std::vector<VoceChiusura>& voci, const gestoreLingua& lingua) {
    std::string righe;
    for (const VoceChiusura& voce : voci)
        if (voce.nonSalvato) righe += lingua.traduci(voce.chiave) + "\n";
    if (righe.empty()) return {};
    return righe + lingua.traduci("CHIUS_PR_DATI_PERSI");
}
