#pragma once
// The temporary files of this layer's writes, and what a process killed
// half-way through one leaves.
//
// A write is made beside its target and put in its place whole. Where the
// file system allows it, the new file has no name at all until it takes
// the target's (an anonymous file): a kill before then leaves nothing. It
// bears a name of its own, ".<name>~XXXXXX", only for the moment it takes
// a target's place by a rename, or where the file system has no anonymous
// files; and before it bears that name it is recorded as the program's: on
// the file itself (an extended attribute holding that very name), or, where
// the file system keeps no such attribute, in a record of the data folder
// (cartellaTemporanei). A file is taken for a leftover of the program only
// when it is recorded so: never by the look of its name, which anyone may
// give a file of their own (".bozza~abc123"), nor for a temporary file of
// an older version, which recorded nothing.

#include <string>
#include <vector>

namespace os {

struct VoceCartella;

// The extended attribute that marks a file as a temporary file of this
// layer: it holds the file's own temporary name, so that no file that took
// another name (the target it replaced) passes for one.
extern const char* const attributoTemporaneo;

// True for a name of the form of this layer's temporary files
// (".<name>~XXXXXX"). The form alone says nothing of whose the file is.
bool haNomeTemporaneo(const std::string& nome);
// True when the file at the path is a temporary file this program made and
// recorded as its own on the file itself: a regular file (not a link)
// whose name has that form and whose mark holds that very name.
bool eTemporaneoProprio(const std::string& percorso);
// Removes from the folder listed as `voci` the temporary files of the
// program's own (eTemporaneoProprio) that a write killed half-way left
// there; anything else, whatever its name, stays. True when any went: the
// listing no longer holds.
bool togliTemporaneiLasciati(const std::string& cartella, const std::vector<VoceCartella>& voci);
// The same, listing the folder first (nothing when it cannot be listed).
bool togliTemporaneiLasciati(const std::string& cartella);

// The data folder's record of the temporary files that could not be marked
// on themselves: a hidden folder of the data folder, one small file per
// temporary file (its name as a journal names it), made before that file
// and removed once it is gone or in place. A work file of the program,
// which no copy carries.
extern const char* const cartellaTemporanei;
// At the start, once the program's folders are known and before anything is
// written: each temporary file the record names that is still there goes,
// and the record with it. Those in a managed folder named in `escluse` (one
// another data folder used since) stay recorded, untouched, for a start
// after this one has used the folder.
void sistemaTemporaneiRegistrati(const std::vector<std::string>& escluse);

}  // namespace os
