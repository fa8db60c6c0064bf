#pragma once
// Every reader of outside bytes with the invariant its fuzz target checks, in one table that the
// libFuzzer targets (fuzz/FuzzTarget.cpp, built with TALVOR_FUZZ) and the replay test of the normal
// test suite (fuzz/tests) share:
//   - a load that succeeds gives an object that saves, and the saved bytes load again, silently, to
//     an object that saves the same bytes;
//   - a load that fails leaves the object as it was (its saved bytes do not change) and changes no
//     settings file;
//   - a data file that loads without a word was read to its end;
//   - a data file that loads with the older-file warning keeps every record it holds: when the
//     warning is for bytes after its last record, the records before them are a whole file that
//     loads without a word to the same object (no record lost, none made of the bytes after them);
//   - random bytes are no data file of any type (the replay test tries a fixed series of them);
//   - nothing crashes, hangs or allocates without bound (the sanitizers and libFuzzer's limits).
// A broken invariant throws TInvariantFailure; a fuzz target turns it into a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

struct TInvariantFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A named input that the program made itself (a seed of the corpus).
using TSeed = std::pair<std::string, std::vector<uint8_t>>;

struct TFuzzReader {
    // The target "fuzz_<name>" and its corpus folders fuzz/corpus/<name> and fuzz/crashes/<name>.
    const char* name;
    // Checks the invariant on one input; throws TInvariantFailure when it does not hold.
    void (*check)(const uint8_t* data, size_t size);
    // The seeds: what the program writes (default objects, an older version, replies of the stand-in
    // service when g_CalcService is connected).
    std::vector<TSeed> (*seeds)();
    // For a data file type: whether the bytes load as a file of that type (null for other readers).
    bool (*loads)(const uint8_t* data, size_t size);
};

// Every reader, in a fixed order.
const std::vector<TFuzzReader>& FuzzReaders();
// The reader of a name; null when there is none.
const TFuzzReader* FindFuzzReader(const std::string& name);

// Once per process before the first check: a configuration folder of its own (so that no settings
// file of the user is touched), the design codes prepared, prompts answered with their defaults and
// counted.
void PrepareFuzzEnvironment();
// The number of prompts shown since the process started.
int PromptCount();

// Helpers for the checks of new readers (see FuzzReaders.cpp for how the table uses them).
void Require(bool condition, const std::string& what);

}  // namespace fuzz
