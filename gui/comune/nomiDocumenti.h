#pragma once
// The names the user knows the printed documents by, for the texts that
// speak of one while it is made ("Preparazione del documento Piano di
// saldatura"): the caption of the button that prints it, or, under a
// button that only says "Stampa", the title of its group.

#include <string>

// The translated name of the document of that kind (a kind of the job's
// documents or of the general reports); the name of its file, the last
// part of `percorso`, for a kind no button prints.
std::string nomeDocumento(const std::string& tipo, const std::string& percorso);
