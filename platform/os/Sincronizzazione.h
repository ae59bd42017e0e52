#pragma once
// How a change becomes durable: on disk, so that a power cut cannot take it
// back.
//
// Alone. Every call of this layer that changes the file system (File.h:
// scriviFile, copiaFile, rinomina, secondoNome, creaCartella,
// rimuoviCartella, eliminaFile, creaFileInPosto, the times and permissions
// it sets) is durable when it answers true: the file it wrote or changed,
// and every folder whose entries it changed (a name made, renamed, removed
// or linked), are flushed before it answers, a file's bytes before its
// name; a flush that fails, a folder's as a file's, fails the call.
//
// Together. sincronizzaInsieme(lavoro) runs `lavoro` with those flushes put
// off: the calls it makes on its thread start each file's write-back as
// they write it and answer at once, and when it returns every file and
// folder they changed is flushed, each once, several at a time. The group
// answers true only when `lavoro` did and all of that reached the disk.
// Nothing put off is ever dropped: what a `lavoro` that fails changed is
// flushed too. A group inside another flushes its own at its end as well,
// so that the step after a group may rely on it whoever called it. Within
// a group changes reach the disk in no set order: one that must reach it
// after the others (an operation's commit point, the removal of a copy's
// originals) is made after the group. sincronizzaInsiemeAlbero is the same
// for work that builds a tree of many files, flushed at the end with the
// file system it lies on.
//
// Guarded. A journal (ModificaCongiunta, Diario.h) puts its own records
// (its folder, its index lines, the kept copies of files) on disk before
// the change they guard, inside a group as outside; so is a file written in
// place of another, or under a journal, before it takes its name (any
// flush of the file system may carry the name to the disk). The journal's
// closing flushes every file and folder changed under it that still waits
// (a group not at its end yet), then its closed name: the operation's
// commit point.
//
// Each flush is counted, and may be acted on, by os::guasti (Guasti.h).

#include "platform/os/Errori.h"

#include <functional>
#include <string>

namespace os {

// Runs `lavoro` as a group of changes (above): true when it succeeded and
// every file and folder it changed reached the disk. False otherwise, with
// the error of `lavoro`, or of the flush when `lavoro` succeeded;
// `sulDisco`, where given, tells whether the flush did. The flush counts as
// a change for os::guasti.
bool sincronizzaInsieme(const std::function<bool()>& lavoro, bool* sulDisco = nullptr);
// The same for work that builds the tree `albero`: at the end the tree is
// flushed with its file system (sincronizzaAlbero), which takes in one go
// all the work changed inside it; what it changed outside is flushed file
// by file, folder by folder.
bool sincronizzaInsiemeAlbero(const std::string& albero, const std::function<bool()>& lavoro,
                              bool* sulDisco = nullptr);

// Flushes to disk every regular file and every folder of the tree; links
// are not followed. The tree's own file system is flushed in one go (with
// whatever else was written on it: on a busy disk, other programs'
// gigabytes too), what of the tree lies on another one file by file: only
// when the mount table shows another file system mounted inside the tree
// (or cannot be read) is the tree walked.
bool sincronizzaAlbero(const std::string& cartella);
// Flushes to disk everything written so far on the file system that holds
// the path, in one step.
bool sincronizzaFileSystem(const std::string& percorso);

}  // namespace os
