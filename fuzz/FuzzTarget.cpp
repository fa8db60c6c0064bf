// The libFuzzer program of one reader (TALVOR_FUZZ_READER names it): every input goes through the
// reader's invariant check; a broken invariant is a crash with its reason on standard error.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzReaders.h"

namespace {
const fuzz::TFuzzReader* g_reader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::PrepareFuzzEnvironment();
    g_reader = fuzz::FindFuzzReader(TALVOR_FUZZ_READER);
    if (!g_reader) {
        std::fprintf(stderr, "no reader %s\n", TALVOR_FUZZ_READER);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        g_reader->check(data, size);
    } catch (const fuzz::TInvariantFailure& e) {
        std::fprintf(stderr, "\n==invariant== %s: %s\n", TALVOR_FUZZ_READER, e.what());
        std::abort();
    }
    return 0;
}
