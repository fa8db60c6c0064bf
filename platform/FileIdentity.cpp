/*
 * Takes snapshots of files and judges whether a file changed since one was taken. FileIdentityOf
 * reads metadata with stat, DigestOfFile hashes the whole contents, and FileStateOf stores both
 * together with the current wall-clock second. StillAsTaken compares a later identity against such
 * a snapshot and reads the bytes again only when the metadata cannot rule out a change.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/Archive.h"

TFileIdentity FileIdentityOf(const std::string& path)
{
    TFileIdentity id;
    struct stat st {};
    // A failed stat leaves exists false and every other field zero.
    if (stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.mtimeSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    id.mtimeNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    id.ctimeSeconds = static_cast<int64_t>(st.st_ctim.tv_sec);
    id.ctimeNanoseconds = static_cast<int64_t>(st.st_ctim.tv_nsec);
    return id;
}

uint64_t DigestOf(const void* bytes, size_t size)
{
    // Each byte is XORed in and then multiplied by the prime. Empty input returns this starting
    // value unchanged.
    uint64_t h = 0xcbf29ce484222325ULL;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool DigestOfFile(const std::string& path, uint64_t& digest)
{
    try {
        const std::string bytes = ReadWholeFile(path);
        digest = DigestOf(bytes.data(), bytes.size());
        return true;
    } catch (const CFileException&) {
        // A read failure returns false and leaves digest as it was.
        return false;
    }
}

TFileState FileStateOf(const std::string& path)
{
    TFileState state;
    state.takenAt = static_cast<int64_t>(std::time(nullptr));
    state.identity = FileIdentityOf(path);
    if (state.identity.exists)
        state.hasDigest = DigestOfFile(path, state.digest);
    return state;
}

bool StillAsTaken(const TFileState& then, const TFileIdentity& now, const std::function<bool(uint64_t&)>& digestNow)
{
    const TFileIdentity& was = then.identity;
    if (!now.exists || now.device != was.device || now.inode != was.inode || now.size != was.size ||
        now.mtimeSeconds != was.mtimeSeconds || now.mtimeNanoseconds != was.mtimeNanoseconds)
        return false;
    // The same change time, well before the state was taken: any later change would stamp a later one.
    constexpr int64_t kStampGranularity = 2;
    // Equality here also compares the change time to the nanosecond. With takenAt 1000, a ctime of
    // 998 passes (998+2 ≤ 1000) without reading the file. A ctime of 999 falls through to the
    // digest.
    if (now == was && was.ctimeSeconds + kStampGranularity <= then.takenAt)
        return true;
    uint64_t digest = 0;
    if (!then.hasDigest || !digestNow(digest))
        return now == was;
    return digest == then.digest;
}
