#pragma once
// A text of two parts as a user types it in a box that takes several lines:
// on one line, or with the line ends a keyboard or a pasted file gives.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace prova {

// One way of typing the two parts.
using Scrittura = std::function<std::string(const std::string&, const std::string&)>;

// The two parts on one line, as a place that holds one line prints them.
inline std::string scrittaSuUnaRiga(const std::string& x, const std::string& y) { return x + " " + y; }

// The same text typed with line ends: CR LF, LF or CR alone between the
// parts, a trailing Enter, an empty line between them; each with its name
// for SCOPED_TRACE.
inline std::vector<std::pair<const char*, Scrittura>> scrittureSuPiuRighe() {
    return {
        {"CR LF inside", [](const std::string& x, const std::string& y) { return x + "\r\n" + y; }},
        {"LF inside", [](const std::string& x, const std::string& y) { return x + "\n" + y; }},
        {"CR inside", [](const std::string& x, const std::string& y) { return x + "\r" + y; }},
        {"CR LF last", [](const std::string& x, const std::string& y) { return x + " " + y + "\r\n"; }},
        {"an empty line inside", [](const std::string& x, const std::string& y) { return x + " \r\n\r\n " + y; }},
    };
}

}  // namespace prova
