#pragma once
// What tells one state of a file on disk from another: device and file number, size, the time of
// its last modification and the time of its last change (which no program can put back, as cp -p,
// rsync -t or an unpacker put the modification time back), each to the nanosecond the file system
// keeps; and, where these cannot tell (the same size and times, which a change in place within the
// granularity of the time stamps leaves, a whole second on some file systems), a digest of the
// bytes. A view keeps the state of its data file from when it opened or last wrote it, so that a
// file another program changed since is not overwritten unasked.
#include <cstdint>
#include <functional>
#include <string>

struct TFileIdentity {
    bool exists = false;  // false: nothing (or nothing that can be looked at) at the path
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;
    int64_t ctimeSeconds = 0;
    int64_t ctimeNanoseconds = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file at `path` now (links followed); never opens it.
TFileIdentity FileIdentityOf(const std::string& path);

// The digest of bytes (64-bit FNV-1a).
uint64_t DigestOf(const void* bytes, size_t size);
// The digest of the bytes of the file at `path`, read as CFile::Open reads (only a regular file,
// never waited on); false when they cannot be read.
bool DigestOfFile(const std::string& path, uint64_t& digest);

// A file's identity and the digest of its bytes, taken together (the bytes read after the identity
// was, so that a change between the two is seen at the next comparison), and when.
struct TFileState {
    TFileIdentity identity;
    bool hasDigest = false;  // false: the bytes could not be read
    uint64_t digest = 0;
    int64_t takenAt = 0;  // seconds since the epoch
};

// The state of the file at `path` now.
TFileState FileStateOf(const std::string& path);

// Whether the file whose identity is `now` is still as `then` took it. A file that is gone, another
// file, or one of another size or modification time is not. Where size and times cannot tell, its
// bytes do (`digestNow` digests them; where it cannot read them, or `then` holds no digest, the
// identity tells): where the change time moved without the modification time (put back, as cp -p
// or an unpacker leave it, or a mere rename or change of mode), and where it lies within two seconds
// before the state was taken, as a later change within the granularity of the stamps (a whole
// second on some file systems) would leave it.
bool StillAsTaken(const TFileState& then, const TFileIdentity& now, const std::function<bool(uint64_t&)>& digestNow);
