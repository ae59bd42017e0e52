#pragma once
// The folder picker of the data-folder operations.

#include <string>

// Asks the user for a folder through the program's dialogs (modal to the
// whole program, no title). The chosen folder's path, "" when cancelled.
std::string scegliCartella();
