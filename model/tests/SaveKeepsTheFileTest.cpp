// A save changes a file's bytes and nothing else about it: its number, mode, owner, group and links
// stay; a file the user protected is refused; a folder the user may not write is named as such; a
// limit on the size of files fails the write, never ends the program. Each writer (a data file, a
// book, the options file) in each situation, in a child process (as an ordinary user where the tests
// run as root), with SIGXFSZ at its default.
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <filesystem>
#include <functional>
#include <cstring>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "model/GeneralData.h"
#include "model/ProgramOptions.h"
#include "model/support/SupportFile.h"
#include "model/tests/DataTestSupport.h"
#include "platform/TempFiles.h"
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
    timespec modified {};
    int flags = 0;        // of the file system (chattr)
    std::string access;   // the access list (empty: none)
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
    s = {Bytes(path), st.st_ino, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid, st.st_nlink,
        st.st_mtim, 0, {}};
    if (const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK); fd >= 0) {
        ioctl(fd, FS_IOC_GETFLAGS, &s.flags);
        close(fd);
    }
    char acl[1024];
    const ssize_t n = getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl);
    if (n > 0)
        s.access.assign(acl, static_cast<size_t>(n));
    return s;
}

// An access list in the file system's own form: (tag, permissions, id) entries.
std::string AccessList(std::initializer_list<std::tuple<uint16_t, uint16_t, uint32_t>> entries)
{
    std::string bytes(4, '\0');
    bytes[0] = 2;  // version
    for (const auto& [tag, perm, id] : entries) {
        char e[8];
        std::memcpy(e, &tag, 2);
        std::memcpy(e + 2, &perm, 2);
        std::memcpy(e + 4, &id, 4);
        bytes.append(e, 8);
    }
    return bytes;
}
constexpr uint16_t kOwnerEntry = 1, kUserEntry = 2, kGroupEntry = 4, kMaskEntry = 0x10, kOtherEntry = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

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
            if (l.fileMode) {
                Put(f + "/p", kOld, l.fileMode, l.owner, l.group);
                // A time well past, which a file put back must keep.
                const timespec past[2] = {{1500000000, 0}, {1500000000, 250000000}};
                utimensat(AT_FDCWD, (f + "/p").c_str(), past, 0);
            }
            if (l.secondName)
                std::filesystem::create_hard_link(f + "/p", f + "/other name");
            if (l.folderModeAfter)
                chmod(f.c_str(), l.folderModeAfter);
            return f + "/p";
        };
    };
    const std::string tooLarge = "文件超出了允许的大小，无法写入“%s”。";
    // A file of the user with flags of the file system (empty where they cannot be set here).
    const auto flagged = [&](int flags) {
        return [=](const std::string& f) {
            const std::string path = layout({user, userGroup, 0640})(f);
            return testsupport::SetFileFlags(path, flags) ? path : std::string();
        };
    };
    // A file of the user in a folder whose default access list grants the colleague rw, the file
    // without an access list of its own or with one (empty where the file system takes none).
    const auto inSharedFolder = [&](bool ownList) {
        return [=](const std::string& f) {
            const std::string path = layout({user, userGroup, 0640})(f);
            const std::string folderDefault = AccessList({{kOwnerEntry, 7, kNoId}, {kUserEntry, 6, colleague},
                {kGroupEntry, 5, kNoId}, {kMaskEntry, 7, kNoId}, {kOtherEntry, 5, kNoId}});
            if (setxattr(f.c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)
                return std::string();
            const std::string own = AccessList({{kOwnerEntry, 6, kNoId}, {kUserEntry, 6, colleague},
                {kGroupEntry, 4, kNoId}, {kMaskEntry, 6, kNoId}, {kOtherEntry, 0, kNoId}});
            if (ownList && setxattr(path.c_str(), "system.posix_acl_access", own.data(), own.size(), 0) != 0)
                return std::string();
            return path;
        };
    };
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
        {"an append-only file", true, flagged(FS_APPEND_FL), Expect::Refused, 64, 0,
            "无法写入“%s”：它被设为只允许在末尾添加内容。"},
        {"a file not to be dumped", true, flagged(FS_NODUMP_FL), Expect::WrittenAnew},
        {"a file without an access list in a folder with a default one", true, inSharedFolder(false),
            Expect::WrittenAnew},
        {"a file with an access list of its own", true, inSharedFolder(true), Expect::WrittenInPlace},
    };
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    int serial = 0;
    for (const TWriter& writer : kWriters) {
        for (const TSituation& s : situations) {
            SCOPED_TRACE(std::string(writer.what) + ", " + s.what);
            const std::string folder = dir.File("case" + std::to_string(++serial));
            const std::string path = s.arrange(folder);
            if (path.empty())
                continue;  // the file system here keeps no such flags or lists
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
                // Put back or never touched, it keeps its times too.
                EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
                EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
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
            EXPECT_EQ(after.flags, before.flags);
            EXPECT_EQ(testsupport::Hex({after.access.begin(), after.access.end()}),
                testsupport::Hex({before.access.begin(), before.access.end()}));
            testsupport::SetFileFlags(path, 0);
            if (std::filesystem::exists(folder + "/other name"))
                EXPECT_EQ(Bytes(folder + "/other name"), after.bytes);
            // Nothing else is left in the folder.
            for (const std::string& name : testsupport::FolderNames(folder))
                EXPECT_FALSE(testsupport::LooksLikeProgramTemp(name)) << name;
            chmod(folder.c_str(), 0755);
        }
    }
}

// A new file in a folder with a default access list (a shared project folder) gets what any new file
// gets there, as an open that creates it with permissions 0666 would: the colleague the list grants rw
// may write it, whatever the umask.
TEST(SaveKeepsTheFile, ANewFileGetsWhatTheFoldersDefaultAccessListGives)
{
    TempDir dir;
    const std::string folderDefault = AccessList({{kOwnerEntry, 7, kNoId}, {kUserEntry, 6, kColleague},
        {kGroupEntry, 5, kNoId}, {kMaskEntry, 7, kNoId}, {kOtherEntry, 5, kNoId}});
    if (setxattr(dir.Path().c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)
        GTEST_SKIP() << "the file system here takes no access lists";
    const mode_t mask = umask(022);
    const int fd = open(dir.File("as touch makes it").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    close(fd);
    const TState made = StateOf(dir.File("as touch makes it"));
    ASSERT_FALSE(made.access.empty());
    for (const TWriter& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        const std::string path = dir.File(std::string("new ") + writer.what);
        EXPECT_EQ(writer.write(path, 64), "");
        const TState saved = StateOf(path);
        EXPECT_EQ(saved.mode, made.mode);
        EXPECT_EQ(testsupport::Hex({saved.access.begin(), saved.access.end()}),
            testsupport::Hex({made.access.begin(), made.access.end()}));
    }
    umask(mask);
}

// A file mounted over its name (a single file handed into a container) cannot be replaced by a
// rename: it is written over where it lies, and the file mounted there gets the bytes.
TEST(SaveKeepsTheFile, AFileMountedOverItsNameIsWrittenInPlace)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    int serial = 0;
    for (const TWriter& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        const std::string handed = dir.File("handed" + std::to_string(++serial)),
                          name = dir.File("name" + std::to_string(serial));
        Put(handed, kOld, 0640, geteuid(), getegid());
        Put(name, "what lies under the mount", 0640, geteuid(), getegid());
        const std::string told = testsupport::InChildProcess([&] {
            // A mount of its own, in a namespace of its own, where the tests may mount.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(handed.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return std::string("no mount here");
            const std::string said = writer.write(name, 64);
            return said.empty() ? Bytes(name) : "told: " + said;
        });
        if (told == "no mount here")
            GTEST_SKIP() << "the tests may not mount here";
        EXPECT_EQ(told.rfind("told: ", 0), std::string::npos) << told;
        EXPECT_NE(told, kOld);
        EXPECT_GE(told.size(), 32u);
        EXPECT_EQ(Bytes(handed), told);
        EXPECT_EQ(Bytes(name), "what lies under the mount");
        for (const std::string& name : testsupport::FolderNames(dir.Path()))
            EXPECT_FALSE(testsupport::LooksLikeProgramTemp(name)) << name;
    }
}

// A data file whose write was cut and whose old bytes the next start could not put back (here a file
// made unchangeable meanwhile): that start names the copy, and opening the file names the cut write,
// whatever its reader finds, never an older file's warning; once the file can be written again, the
// next start puts it right.
TEST(SaveKeepsTheFile, AFileLeftTornIsNamedAsSuchWhenOpened)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file unchangeable";
    TempDir dir;
    const std::string path = dir.File("p.dat");
    CTiny data;
    data.m_text = std::string(3000, 'o');
    ASSERT_TRUE(data.SaveToFile(path, nullptr));
    const std::string old = Bytes(path);
    data.m_text = std::string(5000, 'n');
    CMemFile stream;
    {
        CArchive ar(stream, CArchive::store);
        data.Serialize(ar);
    }
    const std::string incoming(stream.Data().begin(), stream.Data().end());
    const std::string said = testsupport::InChildProcess([&] {
        const int fd = open(path.c_str(), O_RDWR);
        KeepCopyBeforeWritingOver(path, fd, old, incoming);
        (void)!pwrite(fd, incoming.data(), 2000, 0);
        raise(SIGKILL);
        return std::string();
    });
    ASSERT_EQ(said, "ended by signal 9");
    const std::string torn = Bytes(path);
    if (!testsupport::SetFileFlags(path, FS_IMMUTABLE_FL))
        GTEST_SKIP() << "the file system here keeps no such flag";

    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    ASSERT_EQ(told.size(), 1u);
    const std::string before = "写入之前的内容保存在“";
    const size_t at = told[0].find(before);
    ASSERT_NE(at, std::string::npos) << told[0];
    const size_t end = told[0].find("”。", at);
    ASSERT_NE(end, std::string::npos) << told[0];
    const std::string copy = told[0].substr(at + before.size(), end - at - before.size());
    EXPECT_EQ(told[0], "上次运行在写入“" + path + "”时被中断，该文件可能不完整；写入之前的内容保存在“" + copy +
                           "”。不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。");
    EXPECT_EQ(Bytes(path), torn);
    EXPECT_EQ(Bytes(copy), old);
    const std::string notice = "“" + path + "”的上一次写入没有完成，该文件可能不完整；写入之前的内容保存在“" + copy + "”。";
    {
        datatest::CPromptRecorder prompts;
        CTiny opened;
        EXPECT_FALSE(opened.LoadFromFile(path));
        ShowOlderFileWarning(path, CArchiveException::badSchema);
        // Refused: why, that it was not opened, and the cut write; loaded with the older file's
        // warning: the cut write in its place.
        ASSERT_EQ(prompts.texts.size(), 2u);
        const std::string tail = "该文件没有打开。\r\n" + notice;
        EXPECT_GT(prompts.texts[0].size(), tail.size());
        EXPECT_TRUE(prompts.texts[0].ends_with(tail)) << prompts.texts[0];
        EXPECT_EQ(prompts.texts[1], notice);
    }
    testsupport::SetFileFlags(path, 0);
    told.clear();
    SweepLeftoverTemps(&told);
    EXPECT_EQ(told, std::vector<std::string>{"上次运行在写入“" + path + "”时被中断，该文件已恢复为写入之前的内容。"});
    EXPECT_EQ(Bytes(path), old);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(InterruptedWriteNotice(path), "");
}

// Whether a book on disk is the book of the data file as it stands, as 查看结果 asks it in a run of
// its own (nothing noted by an earlier run): the data written after the book make it an earlier
// calculation's, and so does a book put back by a failed write (which keeps the time it had); a
// change of the data file's mode, access list or links alone does not, but other data copied over
// it with its times put back do.
TEST(SaveKeepsTheFile, ABookIsTheDatasUntilTheDataChange)
{
    TempDir dir;
    const std::string data = dir.File("p.dat"), book = dir.File("p_结果.txt");
    const auto save = [&](const std::string& text) {
        CTiny d;
        d.m_text = text;
        d.m_ProjectInfo.StampModified();
        EXPECT_TRUE(d.SaveToFile(data, nullptr));
        return d.m_ProjectInfo.CalculationTimeText();
    };
    const auto writeBook = [&](const std::string& calculationTime) {
        CUnicodeTextFile file;
        CFileException error(CFileException::none, book);
        ASSERT_TRUE(file.Open(book, &error));
        file.WriteString("\r\n项目名称：\r\n计算时间：" + calculationTime + "\r\n" + std::string(2000, 'x'));
        file.Close();
    };
    const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    // The data saved again, then a book written over in place (it has a second name) in a run of its
    // own under a limit on file sizes, any question answered yes: how many were asked and the failure.
    const auto failedBookWrite = [&](std::string& time, uint64_t sizeLimit) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        time = save("changed");
        std::filesystem::create_hard_link(book, dir.File("book's other name"));
        return testsupport::InChildProcess([&] {
            testsupport::FileSizeLimit limit(sizeLimit);
            datatest::CPromptRecorder agree(IDYES);
            CUnicodeTextFile file;
            CFileException error(CFileException::none, book);
            if (!file.Open(book, &error))
                return error.GetErrorMessage();
            try {
                file.WriteString(std::string(3000, 'y'));
                file.Close();
            } catch (const CFileException& e) {
                return std::to_string(agree.texts.size()) + " " + e.GetErrorMessage();
            }
            return std::string("written");
        });
    };
    const struct {
        const char* what;
        std::function<void(std::string& time)> act;  // after the data were saved and the book written
        bool ofTheData;
    } cases[] = {
        {"as written", [](std::string&) {}, true},
        {"the data file's mode changed", [&](std::string&) { chmod(data.c_str(), 0600); }, true},
        {"a second name for the data file",
            [&](std::string&) { std::filesystem::create_hard_link(data, dir.File("other name")); }, true},
        {"an access list given to the data file",
            [&](std::string&) {
                const std::string list = AccessList({{kOwnerEntry, 6, kNoId}, {kUserEntry, 6, kColleague},
                    {kGroupEntry, 4, kNoId}, {kMaskEntry, 6, kNoId}, {kOtherEntry, 4, kNoId}});
                setxattr(data.c_str(), "system.posix_acl_access", list.data(), list.size(), 0);
            },
            true},
        {"the data saved again", [&](std::string& time) { time = save("changed"); }, false},
        {"other data copied over the file with their times put back",
            [&](std::string& time) {
                struct stat st {};
                stat(data.c_str(), &st);
                later();
                std::this_thread::sleep_for(std::chrono::seconds(1));  // another stamp
                time = save("other data");
                const timespec back[2] = {st.st_atim, st.st_mtim};
                utimensat(AT_FDCWD, data.c_str(), back, 0);
            },
            false},
        {"the book put back by a failed write in a run of its own after the data were saved",
            [&](std::string& time) {
                // Room for the book as it was (about 4 kB), not for the new one.
                EXPECT_EQ(failedBookWrite(time, 5000), "0 文件超出了允许的大小，无法写入“" + book + "”。");
            },
            false},
        {"the book put back under a file-size limit below its old size, its write agreed without a copy",
            [&](std::string& time) {
                // No room for the copy of the old book, which is asked about, nor for the new one: the
                // write and the put-back stop at the limit, past which the old bytes were never touched.
                struct stat before {}, after {};
                stat(book.c_str(), &before);
                EXPECT_EQ(failedBookWrite(time, 1500), "1 文件超出了允许的大小，无法写入“" + book + "”。");
                stat(book.c_str(), &after);
                EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
                EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : testsupport::FolderNames(dir.Path()))
            std::filesystem::remove(dir.File(name));
        std::string time = save("data");
        later();
        writeBook(time);
        const std::string written = Bytes(book);
        later();
        c.act(time);
        EXPECT_EQ(Bytes(book), written);
        EXPECT_EQ(BookIsOfDataFile(book, data, time), c.ofTheData);
        // Where the time the data give their book is not known, only the book's own time decides.
        if (std::string(c.what) != "as written")
            EXPECT_FALSE(BookIsOfDataFile(book, data));
    }
}
