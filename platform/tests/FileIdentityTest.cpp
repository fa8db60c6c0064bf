// Whether a file is still as the program took it: its identity (size and both times to the
// nanosecond) tells a change, and where it cannot (the same size and times, as a change in place
// within one second leaves them on a file system with one-second stamps), the bytes do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <gtest/gtest.h>

#include "platform/FileIdentity.h"
#include "testsupport/TestSupport.h"

namespace {

using testsupport::WriteFileBytes;

// Writes the bytes over the file's own, in place (same file, no truncation).
void OverwriteInPlace(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Puts the modification time back to the one the identity holds, as cp -p or an unpacker does.
void PutModificationTimeBack(const std::string& path, const TFileIdentity& id)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {id.mtimeSeconds, id.mtimeNanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The identity as a file system with one-second stamps shows it.
TFileIdentity WholeSeconds(TFileIdentity id)
{
    id.mtimeNanoseconds = 0;
    id.ctimeNanoseconds = 0;
    return id;
}

}  // namespace

TEST(FileIdentity, AChangeIsSeenByTheTimesOrTheBytesWhereSizeAndTimesCannotTell)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("数据.prp");
    TFileState taken;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool stillAsTaken;
        bool oneSecondStamps = false;  // both states seen as a file system with one-second stamps shows them
        bool takenLongAfter = false;   // the state taken well after the file's last change: no bytes read
    };
    const Case cases[] = {
        {"nothing done", [] {}, true},
        {"read only", [&] { (void)testsupport::ReadFileBytes(path); }, true},
        {"the same size in place, the modification time put back",
            [&] {
                OverwriteInPlace(path, "bbbb");
                PutModificationTimeBack(path, taken.identity);
            },
            false},
        {"another size", [&] { WriteFileBytes(path, {'a'}); }, false},
        {"replaced by another file",
            [&] {
                WriteFileBytes(dir.File("other"), {'a', 'a', 'a', 'a'});
                std::filesystem::rename(dir.File("other"), path);
            },
            false},
        {"gone", [&] { std::filesystem::remove(path); }, false},
        {"moved away and reached through a link, its bytes as they were",
            [&] {
                std::filesystem::rename(path, dir.File("elsewhere"));
                std::filesystem::create_symlink(dir.File("elsewhere"), path);
            },
            true},
        {"one-second stamps: nothing done", [] {}, true, true},
        {"one-second stamps: the same size in place within the same second", [&] { OverwriteInPlace(path, "bbbb"); },
            false, true},
        {"taken long after its last change, nothing done", [] {}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same second for both states where one-second stamps are shown: tried again across a
        // second's turn.
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::filesystem::remove(path);
            std::filesystem::remove(dir.File("elsewhere"));
            WriteFileBytes(path, {'a', 'a', 'a', 'a'});
            taken = FileStateOf(path);
            ASSERT_TRUE(taken.identity.exists);
            ASSERT_TRUE(taken.hasDigest);
            if (!c.oneSecondStamps)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock's step that stamps changes
            c.change();
            TFileState then = taken;
            TFileIdentity now = FileIdentityOf(path);
            if (c.takenLongAfter)
                then.takenAt = then.identity.ctimeSeconds + 10;
            if (c.oneSecondStamps) {
                then.identity = WholeSeconds(then.identity);
                now = WholeSeconds(now);
                if (now.exists && now.ctimeSeconds != then.identity.ctimeSeconds)
                    continue;
                EXPECT_EQ(now, then.identity) << "size and times cannot tell";
            }
            bool read = false;
            const bool still = StillAsTaken(then, now, [&](uint64_t& digest) {
                read = true;
                return DigestOfFile(path, digest);
            });
            EXPECT_EQ(still, c.stillAsTaken);
            EXPECT_EQ(read, !c.takenLongAfter && now.exists && now.size == then.identity.size &&
                                now.inode == then.identity.inode);
            break;
        }
    }
}
