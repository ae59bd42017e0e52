#pragma once
// How the process keeps the memory it frees.

namespace os {

// Freed memory stays with the process for the next use instead of going
// back to the system at once. A save builds and drops the trees of
// hundreds of files in a row, each up to a few megabytes: given back after
// each file, every page of the next one was faulted in anew, which made up
// much of a large save's time. Called once, before the start-up.
void tieniMemoriaLiberata();

}  // namespace os
