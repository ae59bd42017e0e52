#pragma once
// Flushing to disk: whole trees and file systems at once, and the flushes
// of single writes put off while a tree of many files is written.

#include "platform/os/Errori.h"

#include <string>

namespace os {

// Flushes to disk every regular file and every folder of the tree; links
// are not followed. Needed before the originals of a copy may go, so that
// a power cut cannot leave neither. The tree's own file system is flushed
// in one go (with whatever else was written on it), what of the tree lies
// on another one file by file: only when the mount table shows another file
// system mounted inside the tree (or cannot be read) is the tree walked.
bool sincronizzaAlbero(const std::string& cartella);
// Flushes to disk everything written so far on the file system that holds
// the path, in one step: a folder of many files written without flushing
// each costs one flush instead of one per file.
bool sincronizzaFileSystem(const std::string& percorso);

// While an object of this class lives, the calls of this layer made by the
// same thread that write or rename files (scriviFile, rinomina, copiaFile)
// leave out their own flushes to disk: a tree of many files is written at
// the speed of the page cache and then flushed once with sincronizzaAlbero,
// before anything that depends on it (a rename that makes it visible, the
// removal of an older copy). What is written meanwhile is exactly as safe
// against a crash of the program; only a power cut before that flush may
// lose it. Objects may nest.
class RinvioSincronizzazione {
public:
    RinvioSincronizzazione();
    ~RinvioSincronizzazione();
    RinvioSincronizzazione(const RinvioSincronizzazione&) = delete;
    RinvioSincronizzazione& operator=(const RinvioSincronizzazione&) = delete;
};

}  // namespace os
