#pragma once
// Whole folder trees removed off the caller's path, on a thread of this
// layer's own.
//
// Removing a tree of many files costs the file system far more than
// writing it (seconds for a thousand files on some disks). A caller that
// must not wait first takes the tree out of every reader's sight with one
// rename, under a name its readers pass over, and then hands it here. The
// tree is gone for the program from that rename on: a crash before it is
// removed leaves it whole or in part under that name, and the caller's
// start-up hands it over again.
//
// The thread starts with the first tree handed over and ends with the
// process: before exit() the process waits for every tree handed over. A
// child process made by fork() starts with none handed over and no thread
// (it has only the thread that forked); its own trees get a thread of their
// own. The removals are not counted by os::guasti, which counts the
// caller's own changes: nothing the removals do changes what a reader sees.
// Nor are they flushed to disk, one by one or at the end: what a crash
// brings back of a tree is still out of sight under the name its caller
// gave it (by a rename the caller made durable), and is handed over again
// at the start.

#include <string>

namespace os {

// Hands the tree at `cartella` over to be removed (a symbolic link in its
// place is removed itself, never what it leads to). A tree already handed
// over and not yet removed is not taken twice.
void rimuoviInDisparte(const std::string& cartella);

// Waits until every tree handed over so far is removed, or given up (a file
// that cannot be removed leaves the rest of its tree where it is: the next
// hand-over tries again).
void attendiRimozioni();

// True while the tree at `cartella` waits or is being removed.
bool inRimozione(const std::string& cartella);

}  // namespace os
