// The entry of one fuzzer built by `make fuzz`: the target named by
// FERROLAN_BERSAGLIO at compile time, under libFuzzer.

#include "Bersagli.h"

#include <cstdio>
#include <cstdlib>

namespace {
const fuzz::Bersaglio* bersaglio = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bersaglio = fuzz::trova(FERROLAN_BERSAGLIO);
    if (bersaglio == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", FERROLAN_BERSAGLIO);
        std::abort();
    }
    fuzz::avviaProgramma();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    fuzz::esegui(*bersaglio, dati, dimensione);
    return 0;
}
