// A save changes a file's bytes and nothing else about it: its number, mode, owner, group and links
// stay; a file the user protected is refused; a folder the user may not write is named as such; a
// limit on the size of files fails the write, never ends the program. Each writer (a data file, a
// book, the options file) in each situation, in a child process (as an ordinary user where the tests
// run as root), with SIGXFSZ at its default.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/GeneralData.h"
#include "model/ProgramOptions.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/TestSupport.h"

namespace {

using testsupport::TempDir;
using testsupport::TUser;

class CTiny : public CGeneralData {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_ProjectInfo;
            ar << m_text;
        } else {
            ar >> m_ProjectInfo;
            ar >> m_text;
        }
    }
    std::string GetTypeName() const override { return "样例"; }
    std::string m_text;
};

// A writer of one kind of file: writes about `size` bytes to `path`; returns what it told, empty when
// the file was written.
struct TWriter {
    const char* what;
    std::function<std::string(const std::string& path, size_t size)> write;
    bool tells;  // whether a failure is told (the options file fails quietly, at exit)
};

const TWriter kWriters[] = {
    {"a data file",
        [](const std::string& path, size_t size) {
            CTiny data;
            data.m_text = std::string(size, 'd');
            std::string error;
            return data.SaveToFile(path, &error) ? std::string() : error;
        },
        true},
    {"a book",
        [](const std::string& path, size_t size) {
            CUnicodeTextFile book;
            CFileException error(CFileException::none, path);
            if (!book.Open(path, &error))
                return error.GetErrorMessage();
            try {
                book.WriteString(std::string(size / 2, 'b'));
                book.Close();
            } catch (const CFileException& e) {
                return e.GetErrorMessage();
            }
            return std::string();
        },
        true},
    {"the options file",
        [](const std::string& path, size_t size) {
            TProgramOptions options;
            options.editorPath = std::string(size, 'e');
            return SaveProgramOptions(options, path) ? std::string() : std::string("not saved");
        },
        false},
};

struct TState {
    std::string bytes;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
};

std::string Bytes(const std::string& path)
{
    const std::vector<uint8_t> b = testsupport::ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

TState StateOf(const std::string& path)
{
    TState s;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return s;
    s = {Bytes(path), st.st_ino, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid, st.st_nlink};
    return s;
}

constexpr uid_t kColleague = 4242;
constexpr gid_t kProjectGroup = 4243;
constexpr uid_t kUser = 4244;
const TUser kOrdinaryUser{kUser, kUser, {kProjectGroup}};

enum class Expect {
    WrittenAnew,     // new bytes; number, links may change only where a rename keeps the rest
    WrittenInPlace,  // new bytes in the same file (same number)
    Refused,         // the old bytes in the same file, and the message
};

struct TSituation {
    const char* what;
    bool asUser;  // as the ordinary user (only where the tests run as root)
    // Lays out the folder and the file (old bytes written) and returns the path saved to.
    std::function<std::string(const std::string& folder)> arrange;
    Expect expect;
    size_t size = 64;           // how much the writer writes
    uint64_t sizeLimit = 0;     // the file-size limit in the child (0: none)
    std::string message;        // what a refused save says, "%s" standing for the path
};

void Put(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner, gid_t group)
{
    testsupport::WriteFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

void Folder(const std::string& path, mode_t mode, uid_t owner, gid_t group)
{
    std::filesystem::create_directories(path);
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

const std::string kOld(100, 'o');

std::string Filled(const std::string& message, const std::string& path)
{
    std::string out = message;
    for (size_t at; (at = out.find("%s")) != std::string::npos;)
        out.replace(at, 2, path);
    return out;
}

}  // namespace

TEST(SaveKeepsTheFile, EveryWriterChangesTheBytesAndNothingElse)
{
    const bool root = geteuid() == 0;
    const uid_t me = geteuid();
    const gid_t myGroup = getegid();
    const uid_t user = root ? kUser : me;
    const gid_t userGroup = root ? kUser : myGroup;
    const uid_t colleague = root ? kColleague : me;
    const gid_t projectGroup = root ? kProjectGroup : myGroup;
    // A folder and the file in it (no file where its mode is 0), a second name for it in the folder,
    // and the folder's mode once the file is there.
    struct TLayout {
        uid_t owner;
        gid_t group;
        mode_t fileMode;
        bool secondName = false;
        mode_t folderMode = 0755;
        mode_t folderModeAfter = 0;  // 0: as it was
    };
    const auto layout = [](TLayout l) {
        return [l](const std::string& f) {
            Folder(f, l.folderMode, l.owner, l.group);
            if (l.fileMode)
                Put(f + "/p", kOld, l.fileMode, l.owner, l.group);
            if (l.secondName)
                std::filesystem::create_hard_link(f + "/p", f + "/other name");
            if (l.folderModeAfter)
                chmod(f.c_str(), l.folderModeAfter);
            return f + "/p";
        };
    };
    const std::string tooLarge = "文件超出了允许的大小，无法写入“%s”。";
    const std::vector<TSituation> situations = {
        {"a file of the user", true, layout({user, userGroup, 0640}), Expect::WrittenAnew},
        {"a file the user protected (0444)", true, layout({user, userGroup, 0444}), Expect::Refused, 64, 0,
            "无法写入“%s”：它是只读文件。"},
        // Root may write what it protected: the file gets the bytes and stays protected.
        {"a file root protected, saved by root", false, layout({me, myGroup, 0444}),
            root ? Expect::WrittenAnew : Expect::Refused, 64, 0, "无法写入“%s”：它是只读文件。"},
        {"a writable file in a folder the user may not write", true,
            layout({user, userGroup, 0644, false, 0755, 0555}), Expect::WrittenInPlace},
        {"a new file in a folder the user may not write", true, layout({user, userGroup, 0, false, 0555}),
            Expect::Refused, 64, 0, "无法写入“%s”：文件夹“%d”不允许写入。"},
        {"two hard links", true, layout({user, userGroup, 0640, true}), Expect::WrittenInPlace},
        {"a colleague's file in the project group's setgid folder", true,
            layout({colleague, projectGroup, 0664, false, 02775}),
            root ? Expect::WrittenInPlace : Expect::WrittenAnew},
        {"a user's file saved by root", false, layout({colleague, projectGroup, 0640}), Expect::WrittenAnew},
        {"a file-size limit, renamed into place", true, layout({user, userGroup, 0640}), Expect::Refused, 8192,
            1024, tooLarge},
        {"a file-size limit, written in place (as a full disk)", true, layout({user, userGroup, 0640, true}),
            Expect::Refused, 8192, 1024, tooLarge},
    };
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    int serial = 0;
    for (const TWriter& writer : kWriters) {
        for (const TSituation& s : situations) {
            SCOPED_TRACE(std::string(writer.what) + ", " + s.what);
            const std::string folder = dir.File("case" + std::to_string(++serial));
            const std::string path = s.arrange(folder);
            const TState before = StateOf(path);
            const std::string told = testsupport::InChildProcess(
                [&] {
                    if (s.sizeLimit) {
                        rlimit limit {};
                        getrlimit(RLIMIT_FSIZE, &limit);
                        limit.rlim_cur = s.sizeLimit;
                        setrlimit(RLIMIT_FSIZE, &limit);
                    }
                    return writer.write(path, s.size);
                },
                root && s.asUser ? &kOrdinaryUser : nullptr);
            const TState after = StateOf(path);
            switch (s.expect) {
            case Expect::Refused: {
                std::string message = Filled(s.message, path);
                if (const size_t at = message.find("%d"); at != std::string::npos)
                    message.replace(at, 2, folder);
                EXPECT_EQ(told, writer.tells ? message : "not saved");
                EXPECT_EQ(after.bytes, before.bytes);
                EXPECT_EQ(after.inode, before.inode);
                break;
            }
            case Expect::WrittenInPlace:
                EXPECT_EQ(told, "");
                EXPECT_EQ(after.inode, before.inode);
                [[fallthrough]];
            case Expect::WrittenAnew:
                EXPECT_EQ(told, "");
                EXPECT_NE(after.bytes, kOld);
                EXPECT_GE(after.bytes.size(), s.size / 2);
                break;
            }
            // Whatever the road, the file is what it was but for its bytes.
            EXPECT_EQ(after.mode, before.mode);
            EXPECT_EQ(after.owner, before.owner);
            EXPECT_EQ(after.group, before.group);
            EXPECT_EQ(after.links, before.links);
            if (std::filesystem::exists(folder + "/other name"))
                EXPECT_EQ(Bytes(folder + "/other name"), after.bytes);
            // Nothing else is left in the folder.
            for (const std::string& name : testsupport::FolderNames(folder))
                EXPECT_FALSE(testsupport::LooksLikeProgramTemp(name)) << name;
            chmod(folder.c_str(), 0755);
        }
    }
}
