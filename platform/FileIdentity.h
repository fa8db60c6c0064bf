#pragma once
// What tells one state of a file on disk from another without reading it: device and file number,
// size and the time of its last change to the nanosecond. A view keeps the identity of its data file
// from when it opened or last wrote it, so that a file another program changed since is not
// overwritten unasked.
#include <cstdint>
#include <string>

struct TFileIdentity {
    bool exists = false;  // false: nothing (or nothing that can be looked at) at the path
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file at `path` now (links followed); never opens it.
TFileIdentity FileIdentityOf(const std::string& path);
