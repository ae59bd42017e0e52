#pragma once
// Paths and what they name: the file system's own form of a path, and the
// tests, identities, sizes and times read through it. Nothing here changes
// the file system.
//
// Every path given to or answered by this layer is a Windows-1252 text with
// '/' separators, as the rest of the program keeps it; the conversion to
// the file system's UTF-8 happens here and nowhere else.

#include "platform/os/Errori.h"

#include <ctime>
#include <string>

namespace os {

// The file system's own form of a path (UTF-8), for code that must open a
// file with the standard library (streams, fopen). A path holding a NUL
// names no file: its form is "", so every call of this layer fails on it
// (missing file) and nothing is written.
std::string percorsoNativo(const std::string& percorso);

// ---- Tests (false when the path cannot be examined) ----
bool eFile(const std::string& percorso);       // exists and is not a folder
bool eCartella(const std::string& percorso);   // exists and is a folder
// A regular file (through links): not a folder, a FIFO, a device or a socket.
bool eFileOrdinario(const std::string& percorso);
// A file or folder with no write permission for anyone: the program treats
// it as read-only even where the system would let it be written (as root).
bool eSolaLettura(const std::string& percorso);

// True when both paths name one and the same file (a link or another
// spelling of the path included).
bool stessoFile(const std::string& a, const std::string& b);
// True when something bears that name, a symbolic link whose target is
// missing included (eFile and eCartella look through links and say no).
bool esisteNome(const std::string& percorso);
// True when the folder can be entered and listed to its end: it is there,
// it is a folder (through links), and this user may read it and open what
// is in it. False, with the reason, otherwise: a folder that cannot be read
// must never be taken for an empty one.
bool cartellaLeggibile(const std::string& percorso);
// The permission half of cartellaLeggibile, in one look at the file system:
// true when this user may list the folder and open what is in it. For the
// many folders of a folder already known to hold them, where a full
// listing of each would cost several calls.
bool cartellaAccessibile(const std::string& percorso);
// True when this user may make, replace and remove files in the folder: it
// may write it and open what is in it, on a disk mounted for writing.
// False, with the reason (5 for the rights, 19 for a read-only disk),
// otherwise.
bool cartellaScrivibile(const std::string& percorso);
// True when the path names, byte for byte, the file or folder the user
// meant: it holds no control character (a tab or a newline would not
// survive the location files and the save journal), and each part holding
// '?' is the only entry of its folder that reads so, and reads so byte for
// byte. A '?' is what a name turns into for each character Windows-1252
// lacks (Ł, ź, ...), so such a name and a sibling really called with '?'
// cannot be told apart and both are refused. False with 123, or with the
// reason a folder on the way could not be listed.
bool percorsoFedele(const std::string& percorso);
// True when the name itself is a symbolic link.
bool eCollegamento(const std::string& percorso);
// True when the folder `percorso` is the folder `cartella` or lies anywhere
// below it, however either is spelled: the device and inode of `percorso`
// and of each of its parents are compared with those of `cartella`, so ".."
// and links cannot hide it. False when either cannot be examined.
bool eDentro(const std::string& percorso, const std::string& cartella);
// The path with every link, "." and ".." resolved; "" when it does not exist.
std::string percorsoRisolto(const std::string& percorso);
// What the path names (through links), as the file system knows it: one
// file or folder has one identity however it is reached.
struct Identita {
    unsigned long long dispositivo = 0;
    unsigned long long inode = 0;
    bool operator==(const Identita& altra) const {
        return dispositivo == altra.dispositivo && inode == altra.inode;
    }
};
bool identita(const std::string& percorso, Identita& risultato);

// Size in bytes, -1 when the path is not a readable file.
long long dimensioneFile(const std::string& percorso);

// Last modification time, -1 when it cannot be read.
std::time_t dataModifica(const std::string& percorso);
// The same in nanoseconds since 1970, so two times of the same second
// still compare as the file system keeps them; -1 when it cannot be read.
long long dataModificaNs(const std::string& percorso);

}  // namespace os
