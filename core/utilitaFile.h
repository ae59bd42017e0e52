#pragma once
// Folder listing, single-file checks and the path-text helpers shared by the
// loaders and the records that keep files.

#include <cstddef>
#include <string>
#include <vector>

// Appends to `elenco` the full path (cartella + "/" + name) of every file
// under `cartella` whose extension (the text after the last '.' of the name,
// the whole name when it has none) equals `estensione` byte for byte, or of
// every file when `estensione` is "*". Entries whose names begin with '.'
// are neither listed nor entered. With `ricorsivo` the subfolders are
// listed too, each where it falls in the sorted listing. Answers 0 when the
// listing ran to its end, also for a folder that is not there (or is a
// file); a folder that is there but cannot be read answers its error number,
// so it is never taken for an empty one.
int elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
               const std::string& estensione, bool ricorsivo);

// Every file below the folder, subfolders included (the folder may end with
// '/'); none for an empty folder text.
std::vector<std::string> fileSotto(const std::string& cartella);

// The longest file or folder name the file system holds, in bytes of its
// UTF-8 form (a Windows-1252 letter such as 'ò' takes two).
constexpr std::size_t kMassimoByteNome = 255;

// True for a text that can stand as one file or folder name: not empty, no
// '/' and no NUL, neither "." nor "..", at most kMassimoByteNome bytes on
// disk. Identifiers and names read from files or typed by the user pass this
// test before they become part of a path.
bool eNomeSemplice(const std::string& nome);

// The text after the last '/' (the whole text when there is none).
std::string nomeNudo(const std::string& percorso);

// A report the program writes beside its data, named for what it tells
// and when: <cartella>/<prefisso><yyyymmddhhmmss>.txt, or with _2, _3, ...
// before the extension while that name is taken.
std::string nomeFileResoconto(const std::string& cartella, const std::string& prefisso);

// The folder without its trailing '/'s; a lone "/" stays.
std::string senzaBarraFinale(std::string cartella);

// True when the path is a regular file that can be opened for reading; a
// FIFO, a socket or a device is none, and is never waited on.
bool eFileLeggibile(const std::string& percorso);

// Copies the bytes of `sorgente`, a regular file, into `destinazione`
// (created, or emptied when it exists). True only when every byte was read and written and the
// destination was closed without error; a read-only destination gives false.
// A file copied onto itself is left as it is (true).
bool copiaContenutoFile(const std::string& destinazione, const std::string& sorgente);
