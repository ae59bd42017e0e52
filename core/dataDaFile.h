#pragma once
// Every date a record reads from its file passes here, so that one rule
// holds for all of them: the text of a calendar day ("d/m/yyyy") is that day;
// any other text ("31/02/2024", "domani") is no date (-1) and never another
// day. The user is told, once per file while the message waits to be shown,
// naming the file and each field with its text (and the record's Id when its
// element has one); the same field of the same file with the same text is
// told once per run. The file itself is left as it is.

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <string>

// The date of `testo`, read from the field `campo` of the record element
// `elemento` (a child's name or an attribute's); an empty text is no date
// and says nothing.
std::time_t dataDaFile(const XMLNode& elemento, const std::string& campo, const std::string& testo);
// The date in the first child `campo` of `elemento`; `seManca` when the
// child is missing or has no text.
std::time_t leggiDataDaFile(const XMLNode& elemento, const std::string& campo, std::time_t seManca = -1);
