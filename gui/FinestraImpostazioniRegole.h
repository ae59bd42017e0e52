#pragma once
// What the settings window decides, apart from the window: the pending
// copy's reads and writes, the values its fields show and accept, and the
// working copies of the logo and signature images.

#include "core/Impostazione.h"

#include <functional>
#include <string>
#include <vector>

namespace regoleImpostazioni {

// Keys compare byte for byte over their whole length.
bool haValore(const std::vector<Impostazione>& impostazioni, const std::string& chiave);
// The first record of that name; an empty record when there is none.
Impostazione valore(const std::vector<Impostazione>& impostazioni, const std::string& chiave);
// Sets every record of that name, or appends one with empty parameters.
void impostaValore(std::vector<Impostazione>& impostazioni, const std::string& chiave,
                   const std::string& valore);
// Whether the window's fields would show the same for both: the text and
// number fields (testoCampo), the ticks (spuntata) and the CE-label
// composition. A value set and set back, or a tick ticked twice, is the
// same as never touched.
bool stessiCampi(const std::vector<Impostazione>& a, const std::vector<Impostazione>& b,
                 const std::vector<std::string>& chiaviTesto, const std::vector<std::string>& chiaviSpunta);

// What a field shows: the pending value, or the field's default ("7" days
// of warning, "5" job versions, "40" signature size, else empty).
std::string testoCampo(const std::vector<Impostazione>& impostazioni, const std::string& chiave);
// Ticked exactly when the value is "1".
bool spuntata(const std::vector<Impostazione>& impostazioni, const std::string& chiave);
// Index of the CE-label composition: 0 when missing, -1 (no choice) for a
// number other than 0, 1 and 2.
int sceltaComposizione(const std::vector<Impostazione>& impostazioni);

// periodoEmergenze: a whole number of days, 0 or more; versioniCommesse: a
// whole number, 1 or more (0, empty or negative would delete every old job
// version at the next save).
bool numeroAccettabile(const std::string& chiave, const std::string& testo);
// What a refused number box shows again: the pending value as a whole
// number, or the default when the pending value is missing or unusable.
std::string testoDopoRifiuto(const std::vector<Impostazione>& impostazioni,
                             const std::string& chiave);
// A whole number above 0.
bool misuraFirmaAccettabile(const std::string& testo);

// ---- Images ----
// The file opens and holds at least one byte.
bool immaginePresente(const std::string& percorso);
// Copies a source that could be read whole, through a temporary file
// beside the target; false (target untouched) otherwise.
bool copiaImmagine(const std::string& sorgente, const std::string& destinazione);
// "Carica" of the logo or the signature: the chosen image copied over the
// working copy (copiaImmagine). The message that says why it was not, "" when
// it was: the chosen file could not be read ("IMMAGINE_NON_LETTA", with
// it), or the working copy could not be written in the dati folder
// ("IMMAGINE_NON_CARICATA", with it). Keys translated by `traduci`.
std::string caricaImmagine(const std::string& sorgente, const std::string& lavoro,
                           const std::function<std::string(const std::string&)>& traduci);
// Empties the file (it stays, with 0 bytes).
bool svuotaImmagine(const std::string& percorso);
// At a rebuild the working copy starts equal to the committed image, or
// empty when that cannot be read.
bool preparaCopiaLavoro(const std::string& immagine, const std::string& lavoro);
// After a move of the dati folder, whose items do not include the working
// copies: the one left at the old place, pending edits and all, is copied to
// the new place, or, when it cannot be read, one is made from the moved
// image. The old place is not written.
bool seguiCopiaLavoro(const std::string& vecchia, const std::string& nuova, const std::string& immagine);
// "Salva" for one image: a present working copy replaces the committed
// image; an empty one empties it only after an explicit delete; a missing
// or unreadable one leaves it as it is. False when a write failed.
bool confermaImmagine(const std::string& lavoro, const std::string& immagine, bool eliminata);

}  // namespace regoleImpostazioni
