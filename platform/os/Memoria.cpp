#include "platform/os/Memoria.h"

#include <malloc.h>

namespace os {

namespace {

// Blocks below this size come from the heap and are reused once freed; the
// largest a file of the program reaches is well below it.
const int sogliaMappatura = 32 * 1024 * 1024;
// Free memory at the top of the heap is given back only above this size.
const int sogliaRestituzione = 64 * 1024 * 1024;

}  // namespace

void tieniMemoriaLiberata() {
    mallopt(M_MMAP_THRESHOLD, sogliaMappatura);
    mallopt(M_TRIM_THRESHOLD, sogliaRestituzione);
}

}  // namespace os
