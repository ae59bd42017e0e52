#pragma once
// What the closing check asks: one line per list or open record with
// unsaved changes, in a fixed order, then the warning that they will be
// lost. Kept apart from the window so the order and the texts can be
// checked without one.

#include <string>
#include <vector>

class gestoreLingua;

struct VoceChiusura {
    std::string chiave;  // message key of the line
    bool nonSalvato = false;
};

// The translated line of every unsaved item, each ended by '\n', followed by
// the text of "CHIUS_PR_DATI_PERSI"; "" when everything is saved (nothing to
// ask).
std::string testoDomandaChiusura(const std::vector<VoceChiusura>& voci, const gestoreLingua& lingua);
