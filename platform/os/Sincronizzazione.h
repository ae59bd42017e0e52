#pragma once
// Flushing to disk: whole trees and file systems at once, and the flushes
// of single writes put off while many files are written, then made for
// those files alone.

#include "platform/os/Errori.h"

#include <memory>
#include <string>

namespace os {

// Flushes to disk every regular file and every folder of the tree; links
// are not followed. Needed before the originals of a copy may go, so that
// a power cut cannot leave neither. The tree's own file system is flushed
// in one go (with whatever else was written on it: on a busy disk, other
// programs' gigabytes too), what of the tree lies on another one file by
// file: only when the mount table shows another file
// system mounted inside the tree (or cannot be read) is the tree walked.
bool sincronizzaAlbero(const std::string& cartella);
// Flushes to disk everything written so far on the file system that holds
// the path, in one step: a folder of many files written without flushing
// each costs one flush instead of one per file.
bool sincronizzaFileSystem(const std::string& percorso);

// Outside an object of this class every call of this layer that changes the
// file system (scriviFile, copiaFile, rinomina, secondoNome, creaCartella,
// rimuoviCartella, eliminaFile, creaFileInPosto, the times and permissions
// it sets) is durable when it answers true: the file it wrote or changed
// and every folder whose entries it changed (a name made, renamed, removed
// or linked) are flushed to disk first, and a flush that fails, a folder's
// as a file's, fails the call.
//
// While an object lives, the same calls made by the same thread leave out
// their own flushes and leave them to the object instead: each file's
// write-back to disk is started as the file is written, and the object keeps
// the file, and the folder where a name was given, taken or changed, until
// sincronizza flushes them all at once, before anything that depends on
// them (a rename that makes a tree visible, the removal of an older copy,
// the report of success). Only those files and folders are flushed: never
// what other programs wrote on the same file system, which a busy disk may
// hold by the gigabyte. What is written meanwhile is exactly as safe against
// a crash of the program; only a power cut before that flush may lose it,
// and what the object is never asked to flush stays as the system's cache
// holds it.
//
// A journal (ModificaCongiunta) is the exception: its own records (its
// index lines, its folder, the kept copies of files) reach the disk before
// the change they guard whatever the object, and its closing flushes every
// file and folder changed under it before it closes, even where the object
// went unasked (Diario.h).
//
// Objects may nest: what a nested object is asked to flush (and what it
// still holds when it goes) passes to the one around it, and the outermost
// object flushes it all when it is asked to. A file or folder renamed by
// this layer before the flush (or the folder it lies in) is flushed where
// it went.
class RinvioSincronizzazione {
public:
    RinvioSincronizzazione();
    ~RinvioSincronizzazione();
    RinvioSincronizzazione(const RinvioSincronizzazione&) = delete;
    RinvioSincronizzazione& operator=(const RinvioSincronizzazione&) = delete;

    // Flushes to disk every file and folder this object holds, several at
    // a time, and forgets them: true when all reached the disk (a file gone
    // since has nothing to flush). A nested object hands them over to the
    // one around it and answers true. Counts as a change for os::guasti.
    bool sincronizza();

    struct Registro;

private:
    std::unique_ptr<Registro> registro_;
};

}  // namespace os
