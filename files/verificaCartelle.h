#pragma once
// Checks of a data folder before the program takes what it holds: a folder
// that is not there, that cannot be read, or whose path would not name it
// again, must never be taken for an empty one (the lists would load empty
// and their next saves would replace the user's files).

#include <string>
#include <vector>

namespace verificaCartelle {

// "" when `cartella` is a folder whose path names it byte for byte
// (os::percorsoFedele) and that, with every folder directly in it, can be
// entered and listed to its end; otherwise the first path that cannot.
std::string primaNonUsabile(const std::string& cartella);

// The entries of the archive folder whose name is a year (four digits) but
// that are no folder (a file in its place): the jobs, NCs and training
// events of that year cannot be read from them, and must not vanish
// unnamed. Full paths, in listing order.
std::vector<std::string> anniNonCartelle(const std::string& archivio);

}  // namespace verificaCartelle
