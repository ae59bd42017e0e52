#pragma once
// How a change becomes durable: on disk, so that a power cut cannot take it
// back.
//
// Alone. Outside the two below, every call of this layer that changes the
// file system (File.h: scriviFile, copiaFile, rinomina, secondoNome,
// creaCartella, rimuoviCartella, eliminaFile, creaFileInPosto, the times and
// permissions it sets) is durable when it answers true: the file it wrote or
// changed, and every folder whose entries it changed (a name made, renamed,
// removed or linked), are flushed before it answers, a file's bytes before
// its name; a flush that fails, a folder's as a file's, fails the call.
//
// Together. sincronizzaInsieme(lavoro) runs `lavoro` with those flushes put
// off: the calls it makes on its thread start each file's write-back as they
// write it and answer at once (but a file written in place of another, whose
// bytes reach the disk before it takes the name), and when it returns every
// file and folder they changed is flushed, each once, several at a time. The
// group answers true only when `lavoro` did and all of that reached the
// disk. Nothing put off is ever dropped: what a `lavoro` that fails changed
// is flushed too. A group inside another flushes its own at its end as well,
// so that the step after a group may rely on it whoever called it (under a
// journal the closing flushes instead: Guarded, below). Within a
// group changes reach the disk in no set order: one that must reach it after
// the others (an operation's commit point, the removal of a copy's
// originals) is made after the group. sincronizzaInsiemeAlbero is the same
// for work that builds a tree of many files, flushed at the end with the
// file system it lies on.
//
// Guarded by the caller. sincronizzaInsiemeProtetto(lavoro) is a group
// whose changes a record of the caller's own guards: written, and on disk,
// before the group begins, it takes back whatever the group changed after
// a cut, until the caller's commit point, made after the group. The step
// after a group inside it need not rely on that group's changes being on
// disk (a cut takes them all back), so the groups inside hand what they
// hold to it, as under a journal, and it flushes all of it at its end,
// each file and folder once, several at a time. A file written in place of
// another still reaches the disk before it takes the name.
//
// Guarded. While a journal is open on the thread (ModificaCongiunta,
// Diario.h) every file written, copied, renamed or removed and every folder
// made, renamed or removed is recorded before the change, and a cut before
// the journal closes puts them all back. Its own records (its folder, its
// index lines, the kept copies of files) reach the disk before the change
// they guard, and so do the bytes of a file written, before it takes its
// name. The changes themselves wait, in a group or not, for the journal's
// closing (concludi, or the end of the object), which flushes them all
// together, each once, then its closed name: the operation's commit point.
// A group that ends under a journal hands what it holds to the closing,
// which alone says whether the changes stand; a put-back (annulla) flushes
// what waited, then what it put back. Nothing waits past the journal.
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
// The same, for a group the caller's record guards (above): the groups
// inside it leave their flushes to its end.
bool sincronizzaInsiemeProtetto(const std::function<bool()>& lavoro, bool* sulDisco = nullptr);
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
