// The replacing writer (CFile::OpenReplacing, WriteFileReplacing) and the leftovers of its temporary
// files (platform/TempFiles.h).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "testsupport/TestSupport.h"

using testsupport::FolderNames;
using testsupport::LooksLikeProgramTemp;
using testsupport::TempDir;

namespace {

std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put(const std::string& file, const std::string& bytes, mode_t mode = 0640)
{
    std::ofstream(file, std::ios::binary) << bytes;
    chmod(file.c_str(), mode);
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t Mode(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> TempsIn(const std::string& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : FolderNames(folder))
        if (LooksLikeProgramTemp(name))
            found.push_back(name);
    return found;
}

// The ways a target is reached: the name the user gives and the file that holds the bytes.
struct TTarget {
    const char* what;
    std::string given;  // the name saved to
    std::string held;   // the file the bytes go to
};

// Targets in `dir`: a plain file, links (absolute, relative, a chain of both, one to a file not there
// yet) and names of the longest lengths a file system takes.
std::vector<TTarget> Targets(const TempDir& dir)
{
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_symlink(dir.File("real.dat"), dir.File("absolute.lnk"));
    std::filesystem::create_symlink("real.dat", dir.File("relative.lnk"));
    std::filesystem::create_symlink("../absolute.lnk", dir.File("sub/chain.lnk"));
    std::filesystem::create_symlink("sub/later.dat", dir.File("dangling.lnk"));
    std::string chinese;
    for (int i = 0; i < 83; ++i)
        chinese += "桥";  // 249 bytes, + ".prp": 253
    return {
        {"a plain file", dir.File("real.dat"), dir.File("real.dat")},
        {"an absolute link", dir.File("absolute.lnk"), dir.File("real.dat")},
        {"a relative link", dir.File("relative.lnk"), dir.File("real.dat")},
        {"a chain of links", dir.File("sub/chain.lnk"), dir.File("real.dat")},
        {"a link to a file not there yet", dir.File("dangling.lnk"), dir.File("sub/later.dat")},
        {"a name of 255 bytes", dir.File(std::string(251, 'n') + ".prp"), dir.File(std::string(251, 'n') + ".prp")},
        {"a name of 250 bytes", dir.File(std::string(246, 'n') + ".prp"), dir.File(std::string(246, 'n') + ".prp")},
        {"a Chinese name of 253 bytes", dir.File(chinese + ".prp"), dir.File(chinese + ".prp")},
    };
}

// Runs `act` in a child process that is then ended by a kill, as a run ended half way.
void KilledAfter(const std::function<void()>& act)
{
    ASSERT_EQ(testsupport::InChildProcess([&] {
        act();
        raise(SIGKILL);
        return std::string("not killed");
    }),
        "ended by signal 9");
}

}  // namespace

// Every way of reaching a file saves into the file it names: a link (or a chain of them) stays a link
// and its file gets the bytes and keeps its permissions; names as long as the file system takes are
// saved; nothing else is left in the folders.
TEST(ReplacingFile, SavesIntoTheFileANameReachesAndLeavesTheLinks)
{
    TempDir dir;
    for (const TTarget& t : Targets(dir)) {
        SCOPED_TRACE(t.what);
        const bool hadFile = std::filesystem::exists(t.held);
        if (t.held == dir.File("real.dat"))
            Put(t.held, "old", 0604);
        const std::vector<std::string> before = FolderNames(dir.Path());
        WriteFileReplacing(t.given, [](CFile& file) { file.Write("new", 3); });
        EXPECT_EQ(Bytes(t.held), "new");
        if (t.given != t.held)
            EXPECT_TRUE(IsLink(t.given));
        if (t.held == dir.File("real.dat"))
            EXPECT_EQ(Mode(t.held), 0604u);
        if (hadFile || t.given != t.held)
            EXPECT_EQ(FolderNames(dir.Path()), before);
        EXPECT_TRUE(TempsIn(dir.Path()).empty());
        EXPECT_TRUE(TempsIn(dir.File("sub")).empty());
    }
}

// A write that cannot be finished, through whatever road it was reached, leaves the old file byte for
// byte (and a link a link), leaves no temporary file, and names the file the user knows and the reason.
TEST(ReplacingFile, AWriteThatCannotFinishLeavesTheOldFileAndTellsWhy)
{
    TempDir dir;
    const std::string big(64 * 1024, 'b');
    std::filesystem::create_symlink(dir.File("loop2.lnk"), dir.File("loop1.lnk"));
    std::filesystem::create_symlink(dir.File("loop1.lnk"), dir.File("loop2.lnk"));
    struct Fault {
        const char* what;
        std::string target;
        uint64_t sizeLimit;  // 0: none
        std::function<void(CFile&)> write;
        std::string message;  // empty: no failure is thrown (the writer was given up)
    };
    const std::string tooLong = dir.File(std::string(252, 'n') + ".prp");
    const std::string real = dir.File("real.dat"), link = dir.File("link.lnk");
    std::filesystem::create_symlink("real.dat", link);
    std::vector<Fault> faults;
    for (const std::string& target : {real, link}) {
        faults.push_back({"a disk that fills part way", target, 4096, [&](CFile& f) { f.Write(big.data(), big.size()); },
            "文件超出了允许的大小，无法写入“" + target + "”。"});
        faults.push_back({"a full disk", target, 0,
            [](CFile& f) { throw CFileException::Writing(f.FileName(), ENOSPC); },
            "磁盘已满，无法写入“" + target + "”。"});
        faults.push_back({"an archive that fails", target, 0,
            [](CFile& f) {
                CArchive ar(f, CArchive::store);
                ar << 1;
                throw CArchiveException(CArchiveException::genericException, f.FileName());
            },
            "读写“" + target + "”时出现错误。"});
    }
    faults.push_back({"a name longer than the file system takes", tooLong, 0, [](CFile& f) { f.Write("x", 1); },
        "文件名过长，无法写入“" + tooLong + "”。"});
    faults.push_back({"a loop of links", dir.File("loop1.lnk"), 0, [](CFile& f) { f.Write("x", 1); },
        "符号链接的层数过多，无法写入“" + dir.File("loop1.lnk") + "”。"});
    // A name that reaches no regular file is never renamed over (a device behind a link would be
    // replaced by a plain file): a named pipe, a link to one, a folder.
    const std::string pipe = dir.File("pipe.prp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(pipe, dir.File("pipe.lnk"));
    std::filesystem::create_directory(dir.File("folder.prp"));
    for (const std::string& target : {pipe, dir.File("pipe.lnk"), dir.File("folder.prp")})
        faults.push_back({"no regular file", target, 0, [](CFile& f) { f.Write("x", 1); },
            "无法写入“" + target + "”：它不是普通文件。"});
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.what) + " (" + fault.target + ")");
        Put(real, "old");
        const std::vector<std::string> before = FolderNames(dir.Path());
        std::string told;
        try {
            std::optional<testsupport::FileSizeLimit> limit;
            if (fault.sizeLimit)
                limit.emplace(fault.sizeLimit);
            WriteFileReplacing(fault.target, fault.write);
            ADD_FAILURE() << "written";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_strFileName, fault.target);
            told = e.GetErrorMessage();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_strFileName, fault.target);
            told = e.GetErrorMessage();
        }
        EXPECT_EQ(told, fault.message);
        EXPECT_EQ(Bytes(real), "old");
        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(FolderNames(dir.Path()), before);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.prp")));

    // A writer opened again for reading before its Close leaves the old file too.
    {
        Put(real, "old");
        Put(dir.File("other.dat"), "other");
        const std::vector<std::string> before = FolderNames(dir.Path());
        CFile file;
        file.OpenReplacing(real);
        file.Write(big.data(), big.size());
        file.Open(dir.File("other.dat"), CFile::modeRead);
        file.Close();
        EXPECT_EQ(Bytes(real), "old");
        EXPECT_EQ(FolderNames(dir.Path()), before);
        std::filesystem::remove(dir.File("other.dat"));
    }

    // A writer given up before it was closed (as a book whose writing threw) leaves the old file too.
    for (const std::string& target : {real, link, dir.File("new.dat")}) {
        SCOPED_TRACE("given up: " + target);
        Put(real, "old");
        const std::vector<std::string> before = FolderNames(dir.Path());
        {
            CFile file;
            file.OpenReplacing(target);
            file.Write(big.data(), big.size());
            EXPECT_EQ(TempsIn(dir.Path()).size(), 1u);
        }
        EXPECT_EQ(Bytes(real), "old");
        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(FolderNames(dir.Path()), before);
    }
}

// The records of temporary files: the sweep removes what a process that is gone listed and only that
// (a file of the program's own naming, a plain file), never a file the user made, a file the record
// took back (renamed into its place), or what a running process lists.
TEST(ReplacingFile, TheSweepRemovesOnlyTheListedTempsOfProcessesThatAreGone)
{
    TempDir records, work;
    auto temp = [&](const char* random) {
        const std::string path = work.File(std::string(".~Talvor-S-") + random + ".tmp");
        Put(path, "half");
        return path;
    };
    const std::string leftover = temp("dead01"), copy = work.File("Talvor-S-copy-dead02.docx");
    Put(copy, "copy");
    const std::string userFile = work.File("notes.txt"), userTemp = temp("user01"), committed = temp("done01");
    const std::string linkLikeTemp = work.File(".~Talvor-S-link01.tmp");
    std::filesystem::create_symlink(userFile, linkLikeTemp);
    Put(userFile, "mine");
    const std::string running = temp("live01");
    {
        CTempRecord gone(records.Path(), 111);
        ASSERT_TRUE(gone.IsOpen());
        for (const std::string& p : {leftover, copy, userFile, committed, linkLikeTemp})
            gone.Add(p);
        gone.Remove(committed);
    }  // let go while it still lists files, as by a process that was ended
    std::optional<CTempRecord> live;
    live.emplace(records.Path(), 222);
    live->Add(running);
    ASSERT_TRUE(std::filesystem::exists(records.File("111.rec")));

    EXPECT_EQ(SweepLeftoverTemps(records.Path()), 2);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_FALSE(std::filesystem::exists(copy));
    for (const std::string& kept : {userFile, userTemp, committed, running})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    EXPECT_TRUE(IsLink(linkLikeTemp));
    EXPECT_EQ(FolderNames(records.Path()), std::vector<std::string>{"222.rec"});

    // A record that lists nothing more is emptied, and goes with its process.
    live->Remove(running);
    EXPECT_EQ(Bytes(records.File("222.rec")), "");
    live.reset();
    EXPECT_TRUE(FolderNames(records.Path()).empty());
}

// The program ended during a save: the file before stays, and the next start removes the temporary file
// the save had begun, from the record the ended process kept in the user's private folder.
TEST(ReplacingFile, ASaveEndedByAKillIsSweptAtTheNextStart)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    Put(target, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CFile file;
        file.OpenReplacing(target);
        file.Write("half", 4);
        (void)!write(ready[1], "x", 1);
        raise(SIGKILL);
    }
    close(ready[1]);
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Bytes(target), "old");
    ASSERT_EQ(TempsIn(dir.Path()).size(), 1u);

    EXPECT_EQ(SweepLeftoverTemps(), 1);
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"p.prp"});
    EXPECT_EQ(Bytes(target), "old");
}

// A save ended by a kill while it wrote a file over in place (a file with hard links, in a folder the
// user may not write...): the next start finds the file whole, as it was or as it was to be, never
// torn, and removes the copy of its old bytes only once the file is whole; a copy it cannot put back
// stays, and the user is told where.
TEST(ReplacingFile, AWriteInPlaceEndedByAKillLeavesTheFileWholeAtTheNextStart)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old(3000, 'o'), incoming(5000, 'n');
    struct Case {
        const char* what;
        std::function<void()> beforeTheKill;  // in the child, on `target`
        std::function<void()> afterTheKill;   // in the test, before the next start
        std::string then;                     // the file's bytes after the next start
        bool told;                            // the user is told
        bool copyStays;
    };
    const auto writeOver = [&](size_t upTo) {
        const int fd = open(target.c_str(), O_WRONLY);
        (void)!pwrite(fd, incoming.data(), upTo, 0);
        if (upTo == incoming.size())
            (void)!ftruncate(fd, static_cast<off_t>(upTo));
        close(fd);
    };
    const auto keepCopy = [&] {
        const int fd = open(target.c_str(), O_RDWR);
        KeepCopyBeforeWritingOver(target, fd, old, incoming);
        close(fd);
    };
    const Case cases[] = {
        {"while the copy was made", [&] { NewPrivateCopy(".old"); }, [] {}, old, false, false},
        {"before a byte was written", keepCopy, [] {}, old, false, false},
        {"half way through the new bytes",
            [&] {
                keepCopy();
                writeOver(2000);
            },
            [] {}, old, true, false},
        {"once the new bytes were whole",
            [&] {
                keepCopy();
                writeOver(incoming.size());
            },
            [] {}, incoming, false, false},
        {"half way, the file then gone",
            [&] {
                keepCopy();
                writeOver(2000);
            },
            [&] { std::filesystem::remove(target); }, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(target, old);
        const std::set<std::string> before = [] {
            const std::vector<std::string> names = FolderNames(PrivateTempFolder());
            return std::set<std::string>(names.begin(), names.end());
        }();
        KilledAfter(c.beforeTheKill);
        c.afterTheKill();

        std::vector<std::string> told;
        SweepLeftoverTemps(&told);
        EXPECT_EQ(Bytes(target), c.then);
        EXPECT_EQ(told.size(), c.told ? 1u : 0u) << testing::PrintToString(told);
        std::vector<std::string> copies;
        for (const std::string& name : FolderNames(PrivateTempFolder()))
            if (!before.count(name) && LooksLikeProgramTemp(name) && name.ends_with(".old"))
                copies.push_back(PrivateTempFolder() + "/" + name);
        EXPECT_EQ(copies.size(), c.copyStays ? 1u : 0u);
        if (c.copyStays && copies.size() == 1) {
            EXPECT_EQ(Bytes(copies[0]), old);
            EXPECT_NE(told[0].find("写入之前的内容保存在“" + copies[0] + "”"), std::string::npos) << told[0];
            // The user takes the copy away: the next start forgets it, and what went with it.
            std::filesystem::remove(copies[0]);
            told.clear();
            SweepLeftoverTemps(&told);
            EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
        } else if (c.told && !told.empty()) {
            EXPECT_EQ(told[0], "上次运行在写入“" + target + "”时被中断，该文件已恢复为写入之前的内容。");
        }
        const std::vector<std::string> names = FolderNames(PrivateTempFolder());
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), before);
    }
}

// A file whose write a run left cut, and whose old bytes no start could put back (the copy of the new
// bytes was not kept), stays known as cut once the user has taken its copy away: every later start
// (each its own process) says nothing more of it, but the file is named as cut when it is opened, until
// it holds other bytes: a complete write by the program, or another program's. Then its record goes.
TEST(ReplacingFile, AFileLeftCutStaysKnownAsCutOnceItsCopyIsGone)
{
    TempDir dir;
    const std::string target = dir.File("book.txt");
    const std::string old(3000, 'o'), incoming(5000, 'n'), whole(4000, 'w');
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string cutNotice = "“" + target + "”的上一次写入没有完成，该文件可能不完整。";
    // What the folder holds but this process's own record.
    const auto Others = [](const std::string& in) {
        std::set<std::string> names;
        for (const std::string& name : FolderNames(in))
            if (name != std::to_string(getpid()) + ".rec")
                names.insert(name);
        return names;
    };
    // A start in a process of its own: what it says, then the notice of the file.
    const auto start = [&] {
        return testsupport::InChildProcess([&] {
            std::vector<std::string> told;
            SweepLeftoverTemps(&told);
            std::string said;
            for (const std::string& t : told)
                said += t + "\n";
            return said + "notice: " + InterruptedWriteNotice(target);
        });
    };
    const struct {
        const char* what;
        std::function<void()> rewrite;
    } ends[] = {
        {"written whole by the program", [&] { WriteFileReplacing(target, [&](CFile& f) { f.Write(whole.data(), whole.size()); }); }},
        {"rewritten by another program", [&] { Put(target, whole); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.what);
        Put(target, old);
        std::filesystem::remove(dir.File("second"));
        std::filesystem::create_hard_link(target, dir.File("second"));  // written over in place
        const std::set<std::string> before = Others(folder);
        KilledAfter([&] {
            const int fd = open(target.c_str(), O_RDWR);
            KeepCopyBeforeWritingOver(target, fd, old, incoming);
            for (const std::string& name : FolderNames(folder))  // the copy of the new bytes: none
                if (name.ends_with(".new") && !before.count(name))
                    std::filesystem::remove(folder + "/" + name);
            (void)!pwrite(fd, incoming.data(), 2000, 0);
        });
        const std::string cut = Bytes(target);
        ASSERT_EQ(cut, incoming.substr(0, 2000) + old.substr(2000));
        std::string copy;
        for (const std::string& name : FolderNames(folder))
            if (!before.count(name) && name.ends_with(".old"))
                copy = folder + "/" + name;
        ASSERT_FALSE(copy.empty());
        const std::string keptNotice = "“" + target + "”的上一次写入没有完成，该文件可能不完整；写入之前的内容保存在“" + copy + "”。";
        EXPECT_EQ(start(), "上次运行在写入“" + target + "”时被中断，该文件可能不完整；写入之前的内容保存在“" + copy +
                               "”。不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。\nnotice: " + keptNotice);

        // The user takes the copy away: the starts are silent, the file is still named as cut.
        std::filesystem::remove(copy);
        for (int later = 0; later < 2; ++later)
            EXPECT_EQ(start(), "notice: " + cutNotice);
        EXPECT_EQ(Bytes(target), cut);

        // Other bytes in it: no longer cut, and nothing of it is left in the private folder.
        e.rewrite();
        EXPECT_EQ(InterruptedWriteNotice(target), "");
        EXPECT_EQ(start(), "notice: ");
        EXPECT_EQ(Others(folder), before);
    }
}

// What the next start does with the copy kept while a file was written over in place and the run was
// ended half way: the old bytes go back, with the file's times, only into the very file that was
// being written, and only while it holds what that write can leave. Whatever was done to the name
// since (a link to another file, another file, the file rewritten by another program) stays as it
// is; the copy is kept, named at this start and the next, and named when the file is opened.
TEST(ReplacingFile, TheSweepPutsBytesBackOnlyIntoTheFileItWasWriting)
{
    TempDir dir;
    const std::string target = dir.File("shared.brg"), mine = dir.File("mine.prp");
    const std::string old(3000, 'o'), incoming(5000, 'n'), colleague(4000, 'c'), myBytes = "my own work";
    const timespec oldTimes[2] = {{1500000000, 123456789}, {1600000000, 987654321}};
    struct Case {
        const char* what;
        std::function<void()> afterTheKill;
        bool putBack;      // the old bytes and times are back in the file
        bool copyStays;    // kept, and told at every start
        std::string then;  // the bytes under the name after the next start
    };
    const auto rewrite = [&](const std::string& bytes) {
        const int fd = open(target.c_str(), O_WRONLY);
        ASSERT_TRUE(PutWholeFile(fd, bytes.data(), bytes.size()));
        close(fd);
    };
    const Case cases[] = {
        {"torn by that write", [] {}, true, false, old},
        {"old again", [&] { rewrite(old); }, false, false, old},
        {"new, as it was to be", [&] { rewrite(incoming); }, false, false, incoming},
        {"a symbolic link to another file of the user",
            [&] {
                std::filesystem::rename(target, dir.File("moved away"));
                std::filesystem::create_symlink(mine, target);
            },
            false, true, myBytes},
        {"a new file under the name",
            [&] {
                std::filesystem::rename(target, dir.File("moved away"));
                Put(target, colleague);
            },
            false, true, colleague},
        {"the same file rewritten whole by another program", [&] { rewrite(colleague); }, false, true, colleague},
        {"the same file rewritten as the new bytes up to where the old ones begin to differ",
            [&] { rewrite(incoming.substr(0, 1000) + std::string(2000, 'x')); }, false, true,
            incoming.substr(0, 1000) + std::string(2000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target);
        std::filesystem::remove(dir.File("moved away"));
        Put(target, old);
        Put(mine, myBytes, 0600);
        ASSERT_EQ(utimensat(AT_FDCWD, target.c_str(), oldTimes, 0), 0);
        KilledAfter([&] {
            const int fd = open(target.c_str(), O_RDWR);
            KeepCopyBeforeWritingOver(target, fd, old, incoming);
            (void)!pwrite(fd, incoming.data(), 2000, 0);
        });
        c.afterTheKill();

        std::vector<std::string> told;
        SweepLeftoverTemps(&told);
        EXPECT_EQ(Bytes(target), c.then);
        EXPECT_EQ(Bytes(mine), myBytes);
        std::vector<std::string> copies;
        for (const std::string& name : FolderNames(PrivateTempFolder()))
            if (name.ends_with(".old"))
                copies.push_back(PrivateTempFolder() + "/" + name);
        ASSERT_EQ(copies.size(), c.copyStays ? 1u : 0u);
        if (c.putBack) {
            EXPECT_EQ(told, std::vector<std::string>{"上次运行在写入“" + target + "”时被中断，该文件已恢复为写入之前的内容。"});
            struct stat st {};
            ASSERT_EQ(stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mtim.tv_sec, oldTimes[1].tv_sec);
            EXPECT_EQ(st.st_mtim.tv_nsec, oldTimes[1].tv_nsec);
        } else if (!c.copyStays) {
            EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
        }
        if (!c.copyStays)
            continue;
        const std::string copy = copies[0];
        EXPECT_EQ(Bytes(copy), old);
        const std::string kept = "上次运行在写入“" + target + "”时被中断，此后该文件已被替换或改写，因此没有改动它；写入之前的内容保存在“" +
                                 copy + "”。不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。";
        EXPECT_EQ(told, std::vector<std::string>{kept});
        // Opened, the file that was being written is named as cut; another file under the name is not.
        const bool sameFile = !IsLink(target) && std::string(c.what).starts_with("the same file");
        EXPECT_EQ(InterruptedWriteNotice(target),
            sameFile ? "“" + target + "”的上一次写入没有完成，该文件可能不完整；写入之前的内容保存在“" + copy + "”。" : "");
        // The next start tells it again and changes nothing; once the copy is taken away, nothing more.
        told.clear();
        SweepLeftoverTemps(&told);
        EXPECT_EQ(told, std::vector<std::string>{kept});
        EXPECT_EQ(Bytes(target), c.then);
        EXPECT_EQ(Bytes(mine), myBytes);
        std::filesystem::remove(copy);
        told.clear();
        SweepLeftoverTemps(&told);
        EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
        for (const std::string& name : FolderNames(PrivateTempFolder()))
            EXPECT_FALSE(LooksLikeProgramTemp(name) || (name.ends_with(".rec") && name != std::to_string(getpid()) + ".rec"))
                << name;
    }
}

// Which bytes a write over a file, cut short, can leave, with a put-back of the old bytes after it
// cut short too (in its run or at a start), or a power cut that kept some pages of either: every byte
// one of the old or of the new ones in its place, and a length between theirs; nothing else.
TEST(ReplacingFile, OnlyWhatTheProgramsOwnWritesCanLeaveCountsAsTorn)
{
    const std::string old = "0123456789", longer = "abcdefghijklmnop", shorter = "abcd";
    const struct {
        std::string now, incoming;
        bool left;
    } cases[] = {
        {old, longer, true},
        {longer, longer, true},
        {"abc3456789", longer, true},     // the write cut
        {"abcdefghij", longer, true},
        {"abcdefghijkl", longer, true},
        {"abcd456789", shorter, true},
        {shorter, shorter, true},
        {"0bcdefghijklmnop", longer, true},  // the put-back cut after its first bytes
        {"012defghijklmnop", longer, true},
        {"0123456789klm", longer, true},   // the put-back's length still to come
        {"0bc3456789", longer, true},      // a put-back of the write cut, itself cut
        {"0123efgh89", longer, true},      // pages of either, after a power cut
        {"0123456", shorter, true},        // the put-back lengthening what the write shortened
        {"abcd", longer, false},          // shorter than both
        {"012", shorter, false},
        {"abXdefghij", longer, false},    // a byte of neither
        {"0123456789x", longer, false},
        {"abcdefghijklmnopq", longer, false},  // longer than both
        {"", longer, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeftByWriteOver(c.now, old, c.incoming), c.left) << c.now << " over " << old << " by " << c.incoming;
}

// A private folder removed while the program runs (a cleaner of temporary files) is made again when
// it is next needed, with the same checks: a write over a file in place then keeps its copy and
// record there, and a kill half way is put right at the next start.
TEST(ReplacingFile, APrivateFolderRemovedWhileRunningIsMadeAgain)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old(3000, 'o'), incoming(5000, 'n');
    Put(target, old);
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    KilledAfter([&] {
        // The run has its record, then loses the folder with it.
        NewPrivateCopy(".docx");
        std::filesystem::remove_all(folder);
        const int fd = open(target.c_str(), O_RDWR);
        const std::string copy = KeepCopyBeforeWritingOver(target, fd, old, incoming);
        if (copy.empty() || copy.rfind(folder + "/", 0) != 0)
            _exit(3);  // no copy kept in the folder made again
        (void)!pwrite(fd, incoming.data(), 2000, 0);
    });
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    EXPECT_EQ(told, std::vector<std::string>{"上次运行在写入“" + target + "”时被中断，该文件已恢复为写入之前的内容。"});
    EXPECT_EQ(Bytes(target), old);
    EXPECT_TRUE(FolderNames(folder).empty()) << testing::PrintToString(FolderNames(folder));
}

// A temporary file is recorded whatever bytes its path holds (a newline, a tab, a backslash), so that
// the sweep after a kill finds it.
TEST(ReplacingFile, ATemporaryFileIsRecordedWhateverItsPathHolds)
{
    TempDir dir;
    for (const std::string& folder : {dir.File("new\nline"), dir.File("a\tb\\c\n")}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CFile file;
            file.OpenReplacing(folder + "/p.prp");
            file.Write("half", 4);
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(TempsIn(folder).size(), 1u);
        EXPECT_GE(SweepLeftoverTemps(), 1);
        EXPECT_TRUE(FolderNames(folder).empty());
    }
}

// The private folder is the user's alone: made 0700, narrowed to 0700, and refused where it is a link,
// not a folder, or another user's.
TEST(ReplacingFile, ThePrivateFolderIsTheUsersAlone)
{
    TempDir base, other;
    const std::string own = base.File("Talvor-S-" + std::to_string(geteuid()));
    // Each arranges what lies there and says whether it must be refused.
    struct Case {
        const char* what;
        std::function<bool()> arrange;
    };
    const Case cases[] = {
        {"none yet", [] { return false; }},
        {"one open to all", [&] { std::filesystem::create_directory(own); return chmod(own.c_str(), 0777) != 0; }},
        {"a link to a folder", [&] { std::filesystem::create_directory_symlink(other.Path(), own); return true; }},
        {"a file", [&] { Put(own, "x"); return true; }},
        // (Only where the tests may give a folder away.)
        {"another user's",
            [&] {
                std::filesystem::create_directory(own);
                return chown(own.c_str(), geteuid() + 1, getegid()) == 0;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(own);
        const bool usable = !c.arrange();
        const std::string folder = PrivateFolderUnder(base.Path());
        if (!usable) {
            EXPECT_EQ(folder, "");
            continue;
        }
        EXPECT_EQ(folder, own);
        struct stat st {};
        ASSERT_EQ(lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EXPECT_EQ(PrivateFolderUnder("relative/folder"), "");
}

// The copies and records lie where a restart of the machine keeps them: "Talvor-S" in the user's state
// folder, $XDG_STATE_HOME where that is an absolute path, else ~/.local/state, made with what is
// missing of it, the user's alone. A record that a run whose state folder did not serve left in the
// runtime folder is settled by a start whose state folder serves.
TEST(ReplacingFile, TheCopiesLieWhereARestartKeepsThem)
{
    // (The test environment's state folder comes back at the end.)
    const char* own = std::getenv("XDG_STATE_HOME");
    testsupport::ScopedEnv ownState("XDG_STATE_HOME", own ? own : "");
    TempDir home, state, runtime;
    const struct {
        const char* what;
        std::string stateHome;  // empty: not set
        std::string folder;
    } places[] = {
        {"$XDG_STATE_HOME", state.Path(), state.File("Talvor-S")},
        {"$XDG_STATE_HOME not there yet", state.File("new/state"), state.File("new/state/Talvor-S")},
        {"$XDG_STATE_HOME not set", "", home.File(".local/state/Talvor-S")},
        {"$XDG_STATE_HOME relative", "relative/state", home.File(".local/state/Talvor-S")},
    };
    testsupport::ScopedEnv homeFolder("HOME", home.Path());
    for (const auto& p : places) {
        SCOPED_TRACE(p.what);
        std::optional<testsupport::ScopedEnv> stateHome;
        if (!p.stateHome.empty())
            stateHome.emplace("XDG_STATE_HOME", p.stateHome);
        else
            unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(PrivateTempFolder(), p.folder);
        EXPECT_EQ(Mode(p.folder), 0700u);
        EXPECT_EQ(PrivateFoldersInUse().front(), p.folder);
    }

    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old(3000, 'o'), incoming(5000, 'n');
    Put(target, old);
    testsupport::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
    testsupport::ScopedEnv stateHome("XDG_STATE_HOME", state.File("a file"));
    Put(state.File("a file"), "x");
    const std::string fallback = PrivateTempFolder();
    ASSERT_EQ(fallback, runtime.File("Talvor-S-" + std::to_string(geteuid())));
    KilledAfter([&] {
        const int fd = open(target.c_str(), O_RDWR);
        if (KeepCopyBeforeWritingOver(target, fd, old, incoming).rfind(fallback + "/", 0) != 0)
            _exit(3);
        (void)!pwrite(fd, incoming.data(), 2000, 0);
    });
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    EXPECT_EQ(told, std::vector<std::string>{"上次运行在写入“" + target + "”时被中断，该文件已恢复为写入之前的内容。"});
    EXPECT_EQ(Bytes(target), old);
    EXPECT_TRUE(FolderNames(fallback).empty()) << testing::PrintToString(FolderNames(fallback));
}

// A write that fails on the way (a full disk, a limit on file sizes) gives the file up at once: the
// temporary file beside the target is gone when the failure is thrown, before anyone tells it, so that
// the user can free room while the message is up; the writer's Close tells the same failure again.
TEST(ReplacingFile, AWriteThatFailsOnTheWayLeavesNoTemporaryFileWhileItIsTold)
{
    TempDir dir;
    const std::string target = dir.File("book.txt");
    Put(target, "old");
    const std::string big(64 * 1024, 'b');
    CFile file;
    file.OpenReplacing(target);
    std::string told;
    {
        testsupport::FileSizeLimit limit(16 * 1024);
        try {
            for (int i = 0; i < 4; ++i)
                file.Write(big.data(), big.size());
        } catch (const CFileException& e) {
            told = e.GetErrorMessage();
            EXPECT_TRUE(TempsIn(dir.Path()).empty()) << testing::PrintToString(TempsIn(dir.Path()));
        }
    }
    EXPECT_EQ(told, "文件超出了允许的大小，无法写入“" + target + "”。");
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "written after the failure";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetErrorMessage(), told);
    }
    try {
        file.Close();
        ADD_FAILURE() << "closed as written";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetErrorMessage(), told);
    }
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"book.txt"});
}

namespace {

// Answers every prompt with one answer and keeps what was asked.
class CAnswering : public IMessagePrompt {
public:
    explicit CAnswering(int answer) : m_answer(answer) { m_previous = SetMessagePrompt(this); }
    ~CAnswering() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        asked.push_back(text);
        this->flags.push_back(flags);
        captions.push_back(caption);
        return m_answer;
    }
    std::vector<std::string> asked;
    std::vector<unsigned> flags;
    std::vector<std::string> captions;

private:
    int m_answer;
    IMessagePrompt* m_previous;
};

timespec ModifiedAt(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtim;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Writes `bytes` to `target` through the writer under a limit on file sizes (0: none); the failure, if
// any.
std::optional<CFileException> WriteUnderLimit(const std::string& target, const std::string& bytes, uint64_t sizeLimit)
{
    std::optional<testsupport::FileSizeLimit> limit;
    if (sizeLimit)
        limit.emplace(sizeLimit);
    try {
        WriteFileReplacing(target, [&](CFile& f) { f.Write(bytes.data(), bytes.size()); });
    } catch (const CFileException& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

// A file written over in place (here: one with a second name) whose old bytes cannot be kept first is
// written only when the user agrees: the question names the file and why (the private folders that
// cannot serve, by their names, or each place they were looked for; the copy that cannot be written),
// and its default is 否; without a yes nothing is written and the user is told so as a notice. A start
// tells of private folders that cannot serve, and of a state folder that cannot, naming where the
// copies go instead and that a restart does not keep them.
TEST(ReplacingFile, AFileIsNotWrittenOverWithoutItsCopyUnlessTheUserAgrees)
{
    TempDir dir, base;
    const std::string target = dir.File("p.prp");
    const std::string state = base.File("Talvor-S"), own = base.File("Talvor-S-" + std::to_string(geteuid()));
    const std::string stateFile = base.File("state"), runtimeFile = base.File("runtime"), tmpFile = base.File("tmp");
    const std::string old(64 * 1024, 'o'), incoming(2000, 'n');
    struct Case {
        const char* what;
        std::function<bool()> arrange;       // false: cannot be arranged here
        std::string stateHome, runtime, tmp;  // $XDG_STATE_HOME, $XDG_RUNTIME_DIR and $TMPDIR
        std::string reason;                   // what the question says of why
        uint64_t sizeLimit;                   // 0: none
    };
    const Case cases[] = {
        {"files in the private folders' places",
            [&] {
                Put(state, "x");
                Put(own, "x");
                return true;
            },
            base.Path(), base.Path(), base.Path(), "恢复文件夹“" + state + "”不是文件夹；临时文件夹“" + own + "”不是文件夹", 0},
        {"the private folders another user's",
            [&] {
                std::filesystem::create_directory(state);
                std::filesystem::create_directory(own);
                return chown(state.c_str(), geteuid() + 1, getegid()) == 0 && chown(own.c_str(), geteuid() + 1, getegid()) == 0;
            },
            base.Path(), base.Path(), base.Path(), "恢复文件夹“" + state + "”属于其他用户；临时文件夹“" + own + "”属于其他用户", 0},
        {"$XDG_STATE_HOME, $XDG_RUNTIME_DIR and $TMPDIR naming plain files",
            [&] {
                Put(stateFile, "x");
                Put(runtimeFile, "x");
                Put(tmpFile, "x");
                return true;
            },
            stateFile, runtimeFile, tmpFile,
            "存放恢复文件的位置“" + stateFile + "”（环境变量XDG_STATE_HOME所指）不是文件夹；存放临时文件的位置“" + runtimeFile +
                "”（环境变量XDG_RUNTIME_DIR所指）不是文件夹；存放临时文件的位置“" + tmpFile + "”（环境变量TMPDIR所指）不是文件夹",
            0},
        {"a copy that cannot be written", [] { return true; }, base.Path(), base.Path(), base.Path(),
            "无法在恢复文件夹“" + state + "”中保存副本：文件超出了允许的大小", 16 * 1024},
    };
    for (const Case& c : cases) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? ", answered yes" : ", answered no"));
            std::filesystem::remove_all(state);
            std::filesystem::remove_all(own);
            if (!c.arrange())
                continue;
            testsupport::ScopedEnv stateHome("XDG_STATE_HOME", c.stateHome);
            testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
            testsupport::ScopedEnv tmp("TMPDIR", c.tmp);
            std::filesystem::remove(dir.File("other name"));
            Put(target, old);
            std::filesystem::create_hard_link(target, dir.File("other name"));
            const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
            utimensat(AT_FDCWD, target.c_str(), times, 0);
            if (!c.sizeLimit) {
                const std::vector<std::string> told = SweepAtStart();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0], c.reason +
                                       "。本次运行中覆盖写入文件之前无法先保存它原有的内容，每次这样写入之前都会先询问；"
                                       "写入时被中断留下的临时文件也不会在下次启动时清除。");
            }
            CAnswering prompt(answer);
            const std::optional<CFileException> failed = WriteUnderLimit(target, incoming, c.sizeLimit);
            const std::string failure = failed ? failed->GetErrorMessage() : std::string();
            const bool declined = failed && IsDeclinedWrite(*failed);
            if (failed) {
                // Told as a notice in its own words, whatever the writer says of a failure.
                TellWriteFailure(*failed, "输出失败：" + failure, MB_OK | MB_ICONERROR, "错误");
                ASSERT_EQ(prompt.asked.size(), 2u);
                EXPECT_EQ(prompt.asked[1], failure);
                EXPECT_EQ(prompt.flags[1], unsigned(MB_OK | MB_ICONINFORMATION));
                EXPECT_EQ(prompt.captions[1], "提醒");
            }
            ASSERT_GE(prompt.asked.size(), 1u);
            EXPECT_EQ(prompt.asked[0], "写入“" + target + "”之前无法先保存它原有的内容（" + c.reason +
                                           "）。如果写入没有完成，该文件将无法恢复。是否仍要写入？");
            EXPECT_EQ(prompt.flags[0], unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
            if (answer == IDYES) {
                EXPECT_EQ(failure, "");
                EXPECT_EQ(Bytes(target), incoming);
            } else {
                EXPECT_EQ(failure, "没有写入“" + target + "”，它保持原样：写入之前无法先保存它原有的内容。");
                EXPECT_TRUE(declined);
                EXPECT_EQ(Bytes(target), old);
                EXPECT_TRUE(SameTime(ModifiedAt(target), times[1]));
            }
            EXPECT_TRUE(TempsIn(dir.Path()).empty());
        }
    }
    // A state folder that serves is not told, whatever the other places are, and a file written over
    // with its copy kept there asks nothing. One that cannot serve is told, with where the copies go
    // instead (the next place that serves) and that a restart does not keep them; the write asks
    // nothing either.
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(own);
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeFile);
    testsupport::ScopedEnv tmp("TMPDIR", base.Path());
    for (const bool stateServes : {true, false}) {
        SCOPED_TRACE(stateServes ? "the state folder serves" : "the state folder does not serve");
        testsupport::ScopedEnv stateHome("XDG_STATE_HOME", stateServes ? base.Path() : stateFile);
        const std::vector<std::string> told = SweepAtStart();
        if (stateServes)
            EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
        else
            EXPECT_EQ(told, std::vector<std::string>{"存放恢复文件的位置“" + stateFile + "”（环境变量XDG_STATE_HOME所指）不是文件夹。"
                                                     "本次运行中覆盖写入文件之前保存的原有内容及其记录改放在临时文件夹“" + own +
                                                     "”中，注销或重新启动计算机后不再保留。"});
        CAnswering prompt(IDNO);
        Put(target, old);
        WriteFileReplacing(target, [&](CFile& f) { f.Write(incoming.data(), incoming.size()); });
        EXPECT_EQ(Bytes(target), incoming);
        EXPECT_TRUE(prompt.asked.empty()) << testing::PrintToString(prompt.asked);
    }
}

// A copy of a file's old bytes counts only once the record of the run names it: where the record
// cannot be opened (a folder stands in its place) or cannot take the copy's entry (a limit on file
// sizes that the record reaches, as a nearly full folder), the copy goes and the write is one without
// its copy: the user is asked first, and 否 writes nothing. No copy is left that no record names.
TEST(ReplacingFile, ACopyCountsOnlyOnceTheRecordNamesIt)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old = "old bytes", incoming = "the new bytes, whole";
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    struct Case {
        const char* what;
        std::function<void()> arrange;  // in the run, before its first temporary file
        uint64_t sizeLimit;              // 0: none
        std::string reason;
    };
    const Case cases[] = {
        {"a record that cannot be opened",
            [&] { std::filesystem::create_directory(folder + "/" + std::to_string(getpid()) + ".rec"); }, 0,
            "它是一个文件夹"},
        {"a record that cannot take the entry", [] {}, 100, "文件超出了允许的大小"},
    };
    for (const Case& c : cases) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? ", answered yes" : ", answered no"));
            std::filesystem::remove(dir.File("other name"));
            Put(target, old);
            std::filesystem::create_hard_link(target, dir.File("other name"));  // written in place
            const std::string said = testsupport::InChildProcess([&] {
                c.arrange();
                CAnswering prompt(answer);
                const std::optional<CFileException> failed = WriteUnderLimit(target, incoming, c.sizeLimit);
                const std::string failure = failed ? failed->GetErrorMessage() : std::string();
                std::filesystem::remove(folder + "/" + std::to_string(getpid()) + ".rec");
                if (prompt.asked.size() != 1)
                    return "asked " + std::to_string(prompt.asked.size()) + " questions";
                const std::string question = "写入“" + target + "”之前无法先保存它原有的内容（无法在恢复文件夹“" + folder +
                                             "”中记下副本的位置：" + c.reason + "）。如果写入没有完成，该文件将无法恢复。是否仍要写入？";
                if (prompt.asked[0] != question)
                    return "asked: " + prompt.asked[0];
                return failure.empty() ? std::string("written") : failure;
            });
            EXPECT_EQ(said, answer == IDYES ? "written" : "没有写入“" + target + "”，它保持原样：写入之前无法先保存它原有的内容。");
            EXPECT_EQ(Bytes(target), answer == IDYES ? incoming : old);
            for (const std::string& name : FolderNames(folder))
                EXPECT_FALSE(LooksLikeProgramTemp(name)) << name;
        }
    }
}

// A write whose new bytes and put-back both fail keeps the copy of the old bytes; a later complete
// write of the same file in the same run supersedes it: the copy and its entry go, and the next start
// tells nothing of that file.
TEST(ReplacingFile, ALaterCompleteWriteSupersedesTheCopyAFailedWriteKept)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old(3000, 'o'), first(5000, 'f'), second(4000, 's');
    Put(target, old);
    std::filesystem::create_hard_link(target, dir.File("other name"));  // written in place
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string said = testsupport::InChildProcess([&] {
        std::string told;
        SetWriteOverFaultForTests({.error = EIO, .newWrites = 1, .putBacks = 1});
        try {
            WriteFileReplacing(target, [&](CFile& f) { f.Write(first.data(), first.size()); });
        } catch (const CFileException& e) {
            told = e.GetErrorMessage();
        }
        SetWriteOverFaultForTests({});
        if (told.find("文件原有的内容未能写回，已保存在") == std::string::npos)
            return "the failed write said: " + told;
        if (InterruptedWriteNotice(target).empty())
            return std::string("the torn file is not named");
        WriteFileReplacing(target, [&](CFile& f) { f.Write(second.data(), second.size()); });
        if (!InterruptedWriteNotice(target).empty())
            return std::string("the written file is still named as torn");
        return std::string("written");
    });  // the child leaves by _exit: its record stays as a run ended would leave it
    EXPECT_EQ(said, "written");
    EXPECT_EQ(Bytes(target), second);
    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
    EXPECT_EQ(Bytes(target), second);
    EXPECT_TRUE(FolderNames(folder).empty()) << testing::PrintToString(FolderNames(folder));
}

// A write whose new bytes and put-back both failed while its run went on (it told the user then), or
// whose run ended in the put-back: the next start says what became of it, never that a run was cut
// short, and keeps the copy whatever the file holds, until the user removes it, also where the disk
// failed the record's note of the failure (its flush, or the whole line); a file holding a mix of the
// new and the old bytes (the write stopped half way, or the put-back after its first bytes) gets its
// old bytes back, or, without the copy of the new bytes, is told as incomplete, never as changed by
// another program; one holding all the new bytes (their flush failed) or the old ones (the put-back's
// flush unconfirmed), saved whole since by another run of the program (still going at the failed
// write's end), written over in place or through a new file, or rewritten by another program, stays
// as it is, and the start says which and how the user is rid of the copy.
TEST(ReplacingFile, TheStartSaysWhatBecameOfAWriteThatFailed)
{
    TempDir dir;
    const std::string target = dir.File("p.prp"), second = dir.File("other name");
    const std::string old(3000, 'o'), first(5000, 'f'), saved(4000, 's'), colleague(3500, 'c');
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string failed = "此前一次运行写入“" + target + "”没有成功，当时未能写回它原有的内容";
    const std::string howToBeRid = "不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。";
    const std::string holdsOld = "此前一次运行写入“" + target +
                                 "”没有成功；该文件现在是写入之前的内容，但当时未能确认这些内容已写回磁盘，因此保留了副本；写入之前的内容保存在“<copy>”。" +
                                 howToBeRid;
    const std::string holdsNew = failed + "；该文件现在是那次写入的内容；写入之前的内容保存在“<copy>”。" + howToBeRid;
    const std::string putBack = failed + "；现在该文件已恢复为写入之前的内容。写入之前的内容仍保存在“<copy>”。" + howToBeRid;
    const std::string torn = old.substr(0, 1000) + first.substr(1000);  // a put-back cut after its first bytes
    const auto removeCopyOfNewBytes = [&] {
        for (const std::string& name : FolderNames(folder))
            if (name.ends_with(".new"))
                std::filesystem::remove(folder + "/" + name);
    };
    // The faults: the new bytes stop half way, or all go in and their flush fails.
    const TWriteOverFault halfWay {.error = EIO, .newWrites = 1, .putBacks = 1};
    const TWriteOverFault atFlush {.error = EIO, .newWrites = 1, .atFlush = true, .putBacks = 1};
    const auto with = [](TWriteOverFault fault, const std::function<void(TWriteOverFault&)>& change) {
        change(fault);
        return fault;
    };
    struct Case {
        const char* what;
        TWriteOverFault fault;
        std::function<void()> meanwhile;  // by another run, while the one that failed still goes
        std::string then;                 // the file after the next start
        std::string told;                 // what the next start says; "<copy>" stands for the copy
        std::string toldLater = {};       // what every later start says, where it is not `told`
    };
    // The copy of a write told as failed is never dropped unseen, whatever the file holds: a read
    // after a failed flush proves nothing of what reached the disk.
    const Case cases[] = {
        {"a mix, nothing since", halfWay, [] {}, old, putBack, holdsOld},
        {"all the new bytes in, nothing since", atFlush, [] {}, first, holdsNew},
        {"all the new bytes in, the old ones written back by hand", atFlush,
            [&] {
                const int fd = open(target.c_str(), O_WRONLY);
                ASSERT_TRUE(PutWholeFile(fd, old.data(), old.size()));
                close(fd);
            },
            old, holdsOld},
        {"saved whole by another run, in place", halfWay,
            [&] { WriteFileReplacing(target, [&](CFile& f) { f.Write(saved.data(), saved.size()); }); }, saved,
            failed + "；此后本程序已完整保存了该文件，因此没有改动它；写入之前的内容保存在“<copy>”。" + howToBeRid},
        {"saved whole by another run, through a new file", halfWay,
            [&] {
                std::filesystem::remove(second);
                WriteFileReplacing(target, [&](CFile& f) { f.Write(saved.data(), saved.size()); });
            },
            saved, failed + "；此后本程序已完整保存了该文件，因此没有改动它；写入之前的内容保存在“<copy>”。" + howToBeRid},
        {"rewritten by another program", halfWay,
            [&] {
                const int fd = open(target.c_str(), O_WRONLY);
                ASSERT_TRUE(PutWholeFile(fd, colleague.data(), colleague.size()));
                close(fd);
            },
            colleague, failed + "；此后该文件已被替换或改写，因此没有改动它；写入之前的内容保存在“<copy>”。" + howToBeRid},
        // The disk fails the record's note of the failure too: its flush, or the whole line.
        {"all the new bytes in, the record's flushes failing", with(atFlush, [](auto& f) { f.recordFlushes = 100; }),
            [] {}, first, holdsNew},
        {"all the new bytes in, the record taking no line", with(atFlush, [](auto& f) { f.recordLines = 100; }), [] {},
            first, holdsNew},
        {"a mix, the put-back failing after its first bytes", with(halfWay, [](auto& f) { f.putBackBytes = 1000; }),
            [] {}, old, putBack, holdsOld},
        // Ended before the user could be told: the failure was noted before the put-back began.
        {"all the new bytes in, the run ended at the put-back", with(atFlush, [](auto& f) { f.endRun = true; }), [] {},
            first, holdsNew},
        {"a mix, the run ended at the put-back", with(halfWay, [](auto& f) { f.endRun = true; }), [] {}, old, putBack,
            holdsOld},
        {"all the new bytes in, the record's flushes failing, the run ended at the put-back",
            with(atFlush, [](auto& f) { f.recordFlushes = 100, f.endRun = true; }), [] {}, first, holdsNew},
        {"all the new bytes in, the record taking no line, the run ended at the put-back",
            with(atFlush, [](auto& f) { f.recordLines = 100, f.endRun = true; }), [] {}, first, holdsNew},
        {"the put-back torn after its first bytes by the end of the run",
            with(atFlush, [](auto& f) { f.putBackBytes = 1000, f.endRun = true; }), [] {}, old, putBack, holdsOld},
        {"the put-back torn after its first bytes by the end of the run, the copy of the new bytes lost",
            with(atFlush, [](auto& f) { f.putBackBytes = 1000, f.endRun = true; }), removeCopyOfNewBytes, torn,
            failed + "；该文件可能不完整；写入之前的内容保存在“<copy>”。" + howToBeRid},
        {"the run ended at the put-back's flush", with(atFlush, [](auto& f) { f.putBackAtFlush = true, f.endRun = true; }),
            [] {}, old, holdsOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(second);
        Put(target, old);
        std::filesystem::create_hard_link(target, second);  // written over in place
        int failedWrite[2], goOn[2];
        ASSERT_EQ(pipe(failedWrite), 0);
        ASSERT_EQ(pipe(goOn), 0);
        const pid_t run = fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            SetWriteOverFaultForTests(c.fault);
            std::string told;
            try {
                WriteFileReplacing(target, [&](CFile& f) { f.Write(first.data(), first.size()); });
            } catch (const CFileException& e) {
                told = e.GetErrorMessage();
            }
            const char said = told.find("文件原有的内容未能写回，已保存在") != std::string::npos ? 'y' : 'n';
            (void)!write(failedWrite[1], &said, 1);
            char c = 0;
            (void)!read(goOn[0], &c, 1);
            _exit(0);  // a run that ends normally leaves the record of a copy it keeps
        }
        close(failedWrite[1]);
        close(goOn[0]);
        char said = 0;
        ASSERT_EQ(read(failedWrite[0], &said, 1), c.fault.endRun ? 0 : 1);
        EXPECT_EQ(said, c.fault.endRun ? 0 : 'y');
        c.meanwhile();
        if (!c.fault.endRun)
            (void)!write(goOn[1], "x", 1);
        close(failedWrite[0]);
        close(goOn[1]);
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        EXPECT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, c.fault.endRun);

        std::vector<std::string> told;
        SweepLeftoverTemps(&told);
        EXPECT_EQ(Bytes(target), c.then);
        std::vector<std::string> copies;
        for (const std::string& name : FolderNames(folder))
            if (name.ends_with(".old"))
                copies.push_back(folder + "/" + name);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(Bytes(copies[0]), old);
        const auto withCopy = [&](std::string text) { return text.replace(text.find("<copy>"), 6, copies[0]); };
        EXPECT_EQ(told, std::vector<std::string>{withCopy(c.told)});
        // Opened, the file is named as one whose write failed, with what it holds and its copy.
        if (c.then == first)
            EXPECT_EQ(InterruptedWriteNotice(target), failed + "；该文件现在是那次写入的内容；写入之前的内容保存在“" + copies[0] + "”。");
        if (c.then == old) {
            EXPECT_EQ(InterruptedWriteNotice(target),
                "此前一次运行写入“" + target + "”没有成功；该文件现在是写入之前的内容，但当时未能确认这些内容已写回磁盘，因此保留了副本；"
                "写入之前的内容保存在“" + copies[0] + "”。");
        }
        // Told again at every start until the user takes the copy away; then nothing more.
        for (int start = 0; start < 2; ++start) {
            told.clear();
            SweepLeftoverTemps(&told);
            EXPECT_EQ(told, std::vector<std::string>{withCopy(c.toldLater.empty() ? c.told : c.toldLater)});
        }
        std::filesystem::remove(copies[0]);
        told.clear();
        SweepLeftoverTemps(&told);
        EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
        EXPECT_EQ(Bytes(target), c.then);
        // A file left torn stays known as such (its record stays) while it holds those bytes.
        if (c.then == torn) {
            EXPECT_EQ(InterruptedWriteNotice(target), "“" + target + "”的上一次写入没有完成，该文件可能不完整。");
            Put(target, old);
            SweepLeftoverTemps();
        }
        for (const std::string& name : FolderNames(folder))
            EXPECT_FALSE(LooksLikeProgramTemp(name) || (name.ends_with(".rec") && name != std::to_string(getpid()) + ".rec"))
                << name;
    }
}

// The question that lets a copy a start told of go, at a later complete write of its file, names the
// write as the start did: one that failed "没有成功", one cut short "没有完成"; 否, its default, keeps
// the copy.
TEST(ReplacingFile, TheQuestionThatLetsACopyGoNamesItsWriteAsTheStartDid)
{
    TempDir dir;
    const std::string target = dir.File("p.prp");
    const std::string old(3000, 'o'), incoming(5000, 'n'), whole(4000, 'w');
    const std::string folder = PrivateTempFolder();
    const struct {
        const char* what;
        std::function<void()> run;  // in a run of its own, which then ends
        const char* words;
    } writes[] = {
        {"a write that failed",
            [&] {
                SetWriteOverFaultForTests({.error = EIO, .newWrites = 1, .atFlush = true, .putBacks = 1});
                try {
                    WriteFileReplacing(target, [&](CFile& f) { f.Write(incoming.data(), incoming.size()); });
                } catch (const CFileException&) {
                }
            },
            "没有成功"},
        {"a write cut short",
            [&] {
                const int fd = open(target.c_str(), O_RDWR);
                KeepCopyBeforeWritingOver(target, fd, old, incoming);
                for (const std::string& name : FolderNames(folder))  // the copy of the new bytes: none
                    if (name.ends_with(".new"))
                        std::filesystem::remove(folder + "/" + name);
                (void)!pwrite(fd, incoming.data(), 2000, 0);
                raise(SIGKILL);
            },
            "没有完成"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        std::filesystem::remove(dir.File("other name"));
        Put(target, old);
        std::filesystem::create_hard_link(target, dir.File("other name"));  // written over in place
        testsupport::InChildProcess([&] {
            w.run();
            return std::string();
        });
        std::vector<std::string> told;
        SweepLeftoverTemps(&told);
        ASSERT_EQ(told.size(), 1u);
        std::string copy;
        for (const std::string& name : FolderNames(folder))
            if (name.ends_with(".old"))
                copy = folder + "/" + name;
        ASSERT_FALSE(copy.empty());
        CAnswering prompt(IDNO);
        WriteFileReplacing(target, [&](CFile& f) { f.Write(whole.data(), whole.size()); });
        EXPECT_EQ(prompt.asked, std::vector<std::string>{"“" + target + "”已完整保存。此前一次写入该文件" + w.words +
                                                         "，写入之前的内容保存在“" + copy +
                                                         "”。是否删除这份副本？选“否”则保留它，以后每次启动时都会提到它。"});
        EXPECT_EQ(prompt.flags, std::vector<unsigned>{unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)});
        EXPECT_EQ(Bytes(copy), old);
        std::filesystem::remove(copy);
        SweepLeftoverTemps();
    }
}

// Putting old bytes back writes only what the failed write changed, then the length and the times:
// under a limit on file sizes below the old size (which stopped the new bytes there) the file gets
// its old bytes and modification time back.
TEST(ReplacingFile, PuttingBackWritesOnlyWhatTheFailedWriteChanged)
{
    TempDir dir;
    const std::string target = dir.File("p.txt");
    std::string old;
    for (int i = 0; old.size() < 200 * 1024; ++i)
        old += std::to_string(i) + ",";
    const struct {
        const char* what;
        std::string now;  // what the failed write left
    } cases[] = {
        {"the new bytes up to the limit", std::string(8192, 'n') + old.substr(8192)},
        {"new bytes here and there", "x" + old.substr(1, 5000) + "yy" + old.substr(5003)},
        {"longer than the old bytes", old + std::string(100, 'z')},
        {"as it was", old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(target, c.now);
        const timespec times[2] = {{1000000000, 0}, {1000000100, 500}};
        const int fd = open(target.c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        bool restored = false;
        {
            testsupport::FileSizeLimit limit(8192);
            restored = PutBackWholeFile(fd, old, times);
        }
        close(fd);
        EXPECT_TRUE(restored);
        EXPECT_TRUE(Bytes(target) == old);
        EXPECT_TRUE(SameTime(ModifiedAt(target), times[1]));
    }
}

// Every reason the system gives is told in Chinese words, also one the program's table does not know;
// a full disk and an exceeded quota each by its own, in the writer's messages as in the table.
TEST(ReplacingFile, EveryReasonIsToldInWords)
{
    const struct {
        int error;
        const char* words;
    } full[] = {{ENOSPC, "磁盘已满"}, {EDQUOT, "超出了磁盘配额"}};
    for (const auto& f : full) {
        SCOPED_TRACE(f.words);
        EXPECT_EQ(SystemErrorText(f.error), f.words);
        EXPECT_EQ(CFileException::Writing("/d/p.prp", f.error).GetErrorMessage(), std::string(f.words) + "，无法写入“/d/p.prp”。");
        EXPECT_EQ(CFileException(CFileException::diskFull, "/d/p.prp", f.error).GetErrorMessage(),
            std::string(f.words) + "，无法写入“/d/p.prp”。");
    }
    for (int e = 1; e < 140; ++e) {
        const std::string text = SystemErrorText(e);
        EXPECT_FALSE(text.empty()) << e;
        EXPECT_EQ(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos)
            << e << ": " << text;
    }
}
