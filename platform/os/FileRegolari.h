#pragma once
// What a path names before the program hands it to another program or
// copies it in: a regular file, or something else (a folder, a symbolic
// link, a FIFO, a device, a socket), and the execute permissions of a file
// taken in from outside.

#include <string>

namespace os {

// True when the path itself is a regular file: a symbolic link is not one,
// whatever it points to.
bool eFileRegolareProprio(const std::string& percorso);
// True when the path leads, through links, to a regular file.
bool eFileRegolare(const std::string& percorso);
// Takes every execute permission off the regular file at the path (a link is
// not followed: false). True when none is left.
bool togliEsecuzione(const std::string& percorso);

}  // namespace os
