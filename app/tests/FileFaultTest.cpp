// The files that a calculation, a data check or a save writes, under the faults of a disk and a file
// system, through the program's views as the user drives them: a support's calculation book, the whole
// bridge's book, pile-top summary (text and Word) and support data files, a calculator's book, the
// data-check listings (text and Word) and a data file. A file that cannot be written whole leaves the
// file before it byte for byte, leaves no temporary file, is told with its name and the reason, and is
// never opened as a result; a file reached through symbolic links is written where they lead and the
// links stay.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "app/tests/AppFrameFixture.h"
#include "bridge/BridgeCalcWorker.h"
#include "bridge/ENTbridge.h"
#include "bridge/ui/DlgAPDataAssist.h"
#include "model/ProgramOptions.h"
#include "output/MSWord.h"
#include "piers/PLLpier.h"
#include "platform/TempFiles.h"
#include "platform/ui/MessageBox.h"
#include "shell/Messages.h"
#include "testsupport/SupportTestSupport.h"
#include "tools/Tpiles.h"

namespace {

using testsupport::FolderNames;
using testsupport::LooksLikeProgramTemp;
using testsupport::ReadFileBytes;

using FileMaker = std::function<void(const std::string& path, int outputForm)>;

template <class TData>
FileMaker MakerOf()
{
    return [](const std::string& path, int outputForm) {
        TData data;
        data.m_ProjectInfo.m_nOutputForm = outputForm;
        ASSERT_TRUE(data.SaveToFile(path));
    };
}

enum class Command { Calculate = 1597, DataCheck = 1593, Save = VC_SAVE };

struct TRoad {
    const char* what;
    int node;
    const char* extension;
    FileMaker make;
    Command command;
    int outputForm = 0;
    bool supportFiles = false;  // the option that saves the bridge's supports as data files
    bool showsText = false;     // the road opens a text book in the editor
};

const TRoad kRoads[] = {
    {"the column pier's book", 206, "prp", MakerOf<CPLLpier>(), Command::Calculate, 0, false, true},
    {"the whole bridge's book, pile-top summary and support files", 103, "brg", MakerOf<CENTbridge>(),
        Command::Calculate, 0, true, true},
    {"the whole bridge's Word pile-top summary", 103, "brg", MakerOf<CENTbridge>(), Command::Calculate, 2, false,
        true},
    {"the pile calculator's book", 253, "pgf", MakerOf<CTpiles>(), Command::Calculate, 0, false, true},
    {"the data-check listings", 206, "prp", MakerOf<CPLLpier>(), Command::DataCheck},
    {"the whole bridge's data-check listings", 103, "brg", MakerOf<CENTbridge>(), Command::DataCheck},
    {"a data file", 206, "prp", MakerOf<CPLLpier>(), Command::Save},
};

enum class Fault {
    DiskFillsPartWay,  // no file may grow past kSizeLimit bytes
    NamesTooLong,      // a data file of a name the file system takes, whose outputs' names it does not
    ThroughLinks,      // every file written is a link (absolute, or a chain through a relative one)
    HardLinked,        // every file written has a second name (a hard link) in another folder
};
constexpr uint64_t kSizeLimit = 512;

std::string FaultName(Fault f)
{
    switch (f) {
    case Fault::DiskFillsPartWay: return "a disk that fills part way";
    case Fault::NamesTooLong: return "names too long for the outputs";
    case Fault::ThroughLinks: return "files reached through links";
    case Fault::HardLinked: return "files with a second name";
    }
    return {};
}

ino_t Inode(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Does `act` with message boxes shown as the user sees them, each question answered with Enter as it
// shows; the text of the last one.
std::string AnsweredWithEnter(const std::function<void()>& act)
{
    std::string asked;
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            asked = box->text().remove(QChar(0x200B)).toStdString();  // the box's break points in paths
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    ui::CMessageBoxPrompt shown;
    ui::CScopedPrompt real(&shown);
    enter.start(10);
    act();
    enter.stop();
    return asked;
}

class FileFaultTest : public AppFrameFixture<::testing::Test> {
protected:
    void SetUp() override
    {
        AppFrameFixture::SetUp();
        m_opened = m_files.File("opened");
        m_editor = testsupport::WriteRecordingEditor(m_files, m_opened);
    }
    void TearDown() override
    {
        g_Options.options[kSaveSupportFilesOption] = 0;
        g_Options.editorPath.clear();
        AppFrameFixture::TearDown();
    }

    // Opens the data file in its view and gives the command, waiting for the worker.
    CGeneralView* Open(const TRoad& road, const std::string& path)
    {
        m_frame->SelectStructure(*m_frame->FindNode(road.node));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        if (!view)
            return nullptr;
        m_fileAnswers = {path};
        view->OnAppCommand(VC_OPEN);
        return view->m_strPath == path ? view : nullptr;
    }
    // A new project of the road's structure ("项目.<extension>", output form `outputForm`) in the folder
    // `folder` of the test's files, opened in its view with books shown in the recording editor and
    // the bridge's supports saved as files where `supportFiles`; its data file's path in *data.
    CGeneralView* OpenNewProject(
        const TRoad& road, const std::string& folder, std::string* data, int outputForm = 0, bool supportFiles = false)
    {
        const std::string dir = m_files.File(folder);
        std::filesystem::create_directories(dir);
        *data = dir + "/项目." + road.extension;
        road.make(*data, outputForm);
        g_Options.options[kSaveSupportFilesOption] = supportFiles ? 1 : 0;
        g_Options.editorPath = m_editor;
        return Open(road, *data);
    }
    void Give(CGeneralView& view, Command command)
    {
        if (command == Command::Save) {
            GetActiveDocument()->SetModifiedFlag(true);
            view.OnAppCommand(VC_SAVE);
        } else {
            view.OnButtonClicked(static_cast<int>(command));
        }
        view.WaitForWorker();
        QApplication::processEvents();
        GetActiveDocument()->SetModifiedFlag(false);
    }
    // The path the editor was given, waiting a little for an editor that was started.
    std::string OpenedInEditor(bool expected)
    {
        for (int i = 0; i < (expected ? 100 : 5); ++i) {
            if (std::filesystem::exists(m_opened))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const std::vector<uint8_t> bytes = ReadFileBytes(m_opened);
        std::filesystem::remove(m_opened);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string m_opened, m_editor;
};

std::vector<std::string> TempsIn(const std::vector<std::string>& folders)
{
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        for (const std::string& name : FolderNames(folder))
            if (LooksLikeProgramTemp(name))
                found.push_back(folder + "/" + name);
    return found;
}

TEST_F(FileFaultTest, EveryWriterRoadKeepsTheFileBeforeTellsWhyAndWritesThroughLinks)
{
    const Fault faults[] = {Fault::DiskFillsPartWay, Fault::NamesTooLong, Fault::ThroughLinks, Fault::HardLinked};
    int serial = 0;
    for (const TRoad& road : kRoads) {
        for (const Fault fault : faults) {
            SCOPED_TRACE(std::string(road.what) + ", " + FaultName(fault));
            // Arrange: the project's file and, but for names too long, what the road wrote before.
            const std::string dir = m_files.File("case" + std::to_string(++serial));
            const std::string elsewhere = dir + "/elsewhere", hop = dir + "/hop";
            std::filesystem::create_directories(elsewhere);
            std::filesystem::create_directories(hop);
            std::string title = "项目";
            if (fault == Fault::NamesTooLong)
                for (title.clear(); title.size() < 249;)
                    title += "桥";  // 83 characters, 249 bytes: the data file's name 253 bytes
            const std::string data = dir + "/" + title + "." + road.extension;
            road.make(data, road.outputForm);
            g_Options.options[kSaveSupportFilesOption] = road.supportFiles ? 1 : 0;
            g_Options.editorPath = m_editor;
            CGeneralView* view = Open(road, data);
            ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
            m_prompt.Clear();
            if (fault != Fault::NamesTooLong) {
                Give(*view, road.command);
                ASSERT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
                OpenedInEditor(road.showsText);
            }
            std::vector<std::string> written;  // the names the road writes (with the data file it saves)
            for (const std::string& name : FolderNames(dir))
                if (std::filesystem::is_regular_file(dir + "/" + name) &&
                    (name != title + "." + road.extension || road.command == Command::Save))
                    written.push_back(name);
            if (fault != Fault::NamesTooLong)
                ASSERT_FALSE(written.empty());
            if (fault == Fault::ThroughLinks) {
                // Every file written is moved away and reached through a link: an absolute one, or a
                // relative one to an absolute one; its content made stale.
                for (size_t i = 0; i < written.size(); ++i) {
                    const std::string name = written[i], link = dir + "/" + name;
                    std::filesystem::rename(link, elsewhere + "/" + name);
                    if (link != data)
                        testsupport::WriteFileBytes(elsewhere + "/" + name, {'s', 't', 'a', 'l', 'e'});
                    if (i % 2 == 0) {
                        std::filesystem::create_symlink(elsewhere + "/" + name, link);
                    } else {
                        std::filesystem::create_symlink(elsewhere + "/" + name, hop + "/" + name);
                        std::filesystem::create_symlink("hop/" + name, link);
                    }
                }
            }
            std::map<std::string, ino_t> inodes;  // of the files written, for a fault that keeps them
            if (fault == Fault::HardLinked) {
                // Every file written gets a second name; its content made stale.
                for (const std::string& name : written) {
                    if (dir + "/" + name != data)
                        testsupport::WriteFileBytes(dir + "/" + name, {'s', 't', 'a', 'l', 'e'});
                    std::filesystem::create_hard_link(dir + "/" + name, elsewhere + "/" + name);
                    inodes[name] = Inode(dir + "/" + name);
                }
                // (Opened again: a second name is a change of the file that the view would ask about.)
                view = Open(road, data);
                ASSERT_NE(view, nullptr);
            }
            const ino_t dataInode = Inode(data);
            std::map<std::string, std::vector<uint8_t>> before;
            for (const std::string& name : FolderNames(dir))
                if (std::filesystem::is_regular_file(dir + "/" + name))
                    before[name] = ReadFileBytes(dir + "/" + name);
            m_prompt.Clear();

            // Act: the road again, under the fault; what lies in the folders while a message tells that a
            // book or listing could not be written (the only file under way then).
            std::vector<std::string> whileTold;
            m_prompt.onShow = [&](const std::string& text) {
                if (text.find(".txt”") != std::string::npos)
                    for (std::string& temp : TempsIn({dir, elsewhere, hop}))
                        whileTold.push_back(std::move(temp));
            };
            {
                std::optional<testsupport::FileSizeLimit> limit;
                if (fault == Fault::DiskFillsPartWay)
                    limit.emplace(kSizeLimit);
                Give(*view, road.command);
            }
            m_prompt.onShow = nullptr;

            // Assert.
            const std::vector<std::string> told = m_prompt.Texts();
            // (Waiting for a book's editor to start, so that it does not write into the next case.)
            const std::string shown =
                OpenedInEditor((fault == Fault::ThroughLinks || fault == Fault::HardLinked) && road.showsText);
            // (A Word document whose save failed is shown from a copy of the program's, which goes
            // when the program ends.)
            CMS_Word::RemoveShownCopies();
            EXPECT_TRUE(TempsIn({dir, elsewhere, hop, PrivateTempFolder()}).empty())
                << testing::PrintToString(TempsIn({dir, elsewhere, hop, PrivateTempFolder()}));
            // A file that failed on the way took its temporary file along before it was told, so that
            // the user can free room while the message is up.
            EXPECT_TRUE(whileTold.empty()) << testing::PrintToString(whileTold);
            switch (fault) {
            case Fault::DiskFillsPartWay: {
                // What was larger than the limit is byte for byte as before; the failures name a file
                // of the project's folder and the reason; no book is opened.
                for (const auto& [name, bytes] : before)
                    if (bytes.size() > kSizeLimit)
                        EXPECT_EQ(ReadFileBytes(dir + "/" + name), bytes) << name;
                EXPECT_FALSE(told.empty());
                for (const std::string& text : told) {
                    EXPECT_NE(text.find("文件超出了允许的大小，无法写入“" + dir + "/"), std::string::npos) << text;
                }
                EXPECT_EQ(shown, "");
                break;
            }
            case Fault::NamesTooLong: {
                // The data file of a name the file system takes is saved; the outputs whose names it
                // does not take are told as such, none is written or opened.
                if (road.command == Command::Save) {
                    EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
                    EXPECT_NE(Inode(data), dataInode);  // written anew
                } else {
                    EXPECT_FALSE(told.empty());
                    for (const std::string& text : told)
                        EXPECT_NE(text.find("文件名过长，无法写入“" + dir + "/" + title), std::string::npos) << text;
                }
                EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"elsewhere", "hop", title + "." + road.extension}));
                EXPECT_EQ(shown, "");
                break;
            }
            case Fault::HardLinked: {
                // Written over in place: the same files, both names holding the new outputs.
                EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
                for (const std::string& name : written) {
                    SCOPED_TRACE(name);
                    EXPECT_EQ(Inode(dir + "/" + name), inodes[name]);
                    EXPECT_EQ(std::filesystem::hard_link_count(dir + "/" + name), 2u);
                    const std::vector<uint8_t> bytes = ReadFileBytes(dir + "/" + name);
                    EXPECT_EQ(ReadFileBytes(elsewhere + "/" + name), bytes);
                    EXPECT_NE(bytes, (std::vector<uint8_t>{'s', 't', 'a', 'l', 'e'}));
                    ASSERT_GE(bytes.size(), 2u);
                }
                break;
            }
            case Fault::ThroughLinks: {
                // The links stay and the files they lead to hold the new outputs.
                EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
                for (const std::string& name : written) {
                    SCOPED_TRACE(name);
                    EXPECT_TRUE(IsLink(dir + "/" + name));
                    const std::vector<uint8_t> bytes = ReadFileBytes(elsewhere + "/" + name);
                    ASSERT_GE(bytes.size(), 2u);
                    EXPECT_NE(bytes, (std::vector<uint8_t>{'s', 't', 'a', 'l', 'e'}));
                    if (dir + "/" + name == data)
                        EXPECT_NE(Inode(data), dataInode);  // the saved data file, written anew
                    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt")
                        EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xFE);
                    if (name.size() > 5 && name.substr(name.size() - 5) == ".docx")
                        EXPECT_TRUE(bytes[0] == 'P' && bytes[1] == 'K');
                }
                if (road.showsText) {
                    EXPECT_NE(shown, "");
                    EXPECT_TRUE(IsLink(shown)) << shown;
                }
                break;
            }
            }
            GetActiveDocument()->SetModifiedFlag(false);
        }
    }
}

// 查看结果 opens a book that is not the open data's only when the user asks, saying so (否 the
// question's default): after a calculation whose book could not be written whole (the book left is an
// earlier calculation's), after the data were saved since the book was written, and while they are
// edited; a support, the whole bridge and a calculator alike. A book the calculation just wrote opens
// without a word.
TEST_F(FileFaultTest, ABookOfOtherDataIsOpenedOnlyWhenTheUserAsksForIt)
{
    for (const TRoad* road : {&kRoads[0], &kRoads[1], &kRoads[3]}) {
        SCOPED_TRACE(road->what);
        std::string data;
        CGeneralView* view = OpenNewProject(*road, std::string("stale-") + road->extension, &data);
        ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
        const std::string book = view->GetResultFileName(0);
        // Calculated (the modified data saved first), then 查看结果: the book opens without a word.
        const auto calculateAndView = [&] {
            m_prompt.Clear();
            if (GetActiveDocument()->IsModified())
                m_prompt.answers = {IDYES};
            Give(*view, Command::Calculate);
            EXPECT_EQ(OpenedInEditor(true), book);
            m_prompt.Clear();
            view->OnAppCommand(VC_VIEWRESULT);
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(OpenedInEditor(true), book);
        };
        calculateAndView();
        const struct {
            const char* name;
            std::function<void()> act;
        } cases[] = {
            {"its last writing failed",
                [&] {
                    testsupport::FileSizeLimit limit(kSizeLimit);
                    Give(*view, Command::Calculate);
                    ASSERT_FALSE(m_prompt.Texts().empty());
                }},
            {"the data saved since it was written",
                [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock's step
                    Give(*view, Command::Save);
                }},
            {"the data edited since", [&] { GetActiveDocument()->SetModifiedFlag(true); }},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::vector<uint8_t> before = ReadFileBytes(book);
            m_prompt.Clear();
            c.act();
            EXPECT_EQ(ReadFileBytes(book), before);
            EXPECT_EQ(OpenedInEditor(false), "");
            for (const int answer : {IDNO, IDYES}) {
                m_prompt.Clear();
                m_prompt.answers = {answer};
                view->OnAppCommand(VC_VIEWRESULT);
                ASSERT_EQ(m_prompt.Texts(), std::vector<std::string>{StaleBookQuestion(book)});
                EXPECT_EQ(m_prompt.Shown()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
                EXPECT_EQ(OpenedInEditor(answer == IDYES), answer == IDYES ? book : "");
            }
            // Enter on the box as it shows answers 否.
            EXPECT_EQ(AnsweredWithEnter([&] { view->OnAppCommand(VC_VIEWRESULT); }), StaleBookQuestion(book));
            EXPECT_EQ(OpenedInEditor(false), "");
            calculateAndView();
        }
    }
}

// What the view does itself, or what changes no byte of the data file, never makes it ask: a save over
// the data file in place that failed (and put the file back) is followed by a save that asks nothing
// about a file changed by another program, and a book calculated from the data, also a second time
// seconds later, opens without a word after the data file's mode or links changed; a support, the
// whole bridge and a calculator alike.
TEST_F(FileFaultTest, NeitherTheViewsOwnFailedSaveNorAChangeOfModeMakesItAsk)
{
    for (const TRoad* road : {&kRoads[0], &kRoads[1], &kRoads[3]}) {
        SCOPED_TRACE(road->what);
        const std::string dir = m_files.File(std::string("own-") + road->extension);
        std::filesystem::create_directories(dir);
        const std::string data = dir + "/项目." + road->extension;
        road->make(data, 0);
        std::filesystem::create_hard_link(data, dir + "/second name");  // saved in place
        g_Options.editorPath = m_editor;
        CGeneralView* view = Open(*road, data);
        ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
        const std::string book = view->GetResultFileName(0);
        for (int run = 0; run < 2; ++run) {
            if (run)
                std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // another second's stamp
            m_prompt.Clear();
            Give(*view, Command::Calculate);
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(OpenedInEditor(true), book);
        }

        for (const auto& change : std::vector<std::function<void()>>{
                 [&] { ASSERT_EQ(chmod(data.c_str(), 0600), 0); },
                 [&] { std::filesystem::create_hard_link(data, dir + "/third name"); }}) {
            change();
            m_prompt.Clear();
            view->OnAppCommand(VC_VIEWRESULT);
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(OpenedInEditor(true), book);
        }

        // The limit leaves no room for the copy of the old bytes either: the save asks first, and
        // goes ahead when told to.
        const std::vector<uint8_t> before = ReadFileBytes(data);
        m_prompt.Clear();
        m_prompt.answers = {IDYES};
        {
            testsupport::FileSizeLimit limit(kSizeLimit);
            Give(*view, Command::Save);
        }
        ASSERT_EQ(m_prompt.Texts().size(), 2u);
        EXPECT_NE(m_prompt.Texts()[0].find("之前无法先保存它原有的内容"), std::string::npos) << m_prompt.Texts()[0];
        EXPECT_EQ(m_prompt.Texts()[1], "文件超出了允许的大小，无法写入“" + data + "”。");
        EXPECT_EQ(ReadFileBytes(data), before);
        m_prompt.Clear();
        m_prompt.answers = {IDNO};
        Give(*view, Command::Save);
        EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
        EXPECT_EQ(ReadFileBytes(dir + "/second name"), ReadFileBytes(data));
    }
}

namespace {

// The bytes of a data file of `TData` whose project notes are `notes`.
template <class TData>
std::string DataBytesWithNotes(const std::string& notes)
{
    TData data;
    data.m_ProjectInfo.m_strNotes = notes;
    CMemFile stream;
    {
        CArchive ar(stream, CArchive::store);
        data.Serialize(ar);
    }
    return std::string(stream.Data().begin(), stream.Data().end());
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A support, the whole bridge and a calculator, each with the bytes of its data file of given notes.
const struct TRoadWithNotes {
    const TRoad* road;
    std::function<std::string(const std::string& notes)> bytes;
} kRoadsWithNotes[] = {
    {&kRoads[0], DataBytesWithNotes<CPLLpier>},
    {&kRoads[1], DataBytesWithNotes<CENTbridge>},
    {&kRoads[3], DataBytesWithNotes<CTpiles>},
};

constexpr char kHowToBeRid[] = "不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。";

// A write of `incoming` over `old`, the bytes of the file `path`, in place, cut by the end of its run
// once `cut` has done its part on the file (open as `fd`), with the copy of its new bytes lost (a
// full private folder), so that the next start cannot tell what the write left. Then, after
// `beforeStart`, the next start: returns the copy of the old bytes it kept, and what it told in *told.
std::string CutWriteOver(const std::string& path, const std::string& old, const std::string& incoming,
    const std::function<void(int fd)>& cut, std::vector<std::string>* told, const std::function<void()>& beforeStart = {})
{
    const std::string folder = PrivateTempFolder();
    const std::vector<std::string> before = FolderNames(folder);
    testsupport::WriteFileBytes(path, std::vector<uint8_t>(old.begin(), old.end()));
    const std::string ended = testsupport::InChildProcess([&] {
        const int fd = open(path.c_str(), O_RDWR);
        if (KeepCopyBeforeWritingOver(path, fd, old, incoming).empty())
            return std::string("no copy kept");
        for (const std::string& name : FolderNames(folder))  // the copy of the new bytes: none
            if (name.ends_with(".new"))
                std::filesystem::remove(folder + "/" + name);
        cut(fd);
        raise(SIGKILL);
        return std::string("not killed");
    });
    EXPECT_EQ(ended, "ended by signal 9");
    if (beforeStart)
        beforeStart();
    SweepLeftoverTemps(told);  // the next start
    for (const std::string& name : FolderNames(folder))
        if (name.ends_with(".old") && std::find(before.begin(), before.end(), name) == before.end())
            return folder + "/" + name;
    return {};
}

std::string IncompleteAtStart(const std::string& path, const std::string& copy)
{
    return "上次运行在写入“" + path + "”时被中断，该文件可能不完整；写入之前的内容保存在“" + copy + "”。" + kHowToBeRid;
}
std::string CutWriteNotice(const std::string& path, const std::string& copy)
{
    return "“" + path + "”的上一次写入没有完成，该文件可能不完整；写入之前的内容保存在“" + copy + "”。";
}

}  // namespace

// A data file whose write was cut by the end of its run, and whose copy of the new bytes could not be
// kept (a full private folder), so that the next start cannot tell what the write left and keeps the
// copy of its old bytes: the file, which reads cleanly, is named as cut, with the copy, each time it
// is opened until a complete save; that save asks whether the copy goes (否 its default: it stays,
// and the starts after say that the file was saved whole since); a support, the whole bridge and a
// calculator alike.
TEST_F(FileFaultTest, AFileWhoseWriteWasCutIsNamedWhenOpenedAndItsCopyGoesOnlyWhenTheUserSays)
{
    const auto& roads = kRoadsWithNotes;
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    for (const auto& r : roads)
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(r.road->what) + (answer == IDYES ? ", the copy deleted" : ", the copy kept"));
            // Arrange: the old and the new bytes differ only in notes of one length, so that the new
            // ones up to their middle and the old ones after make a file that reads cleanly.
            const std::string dir = m_files.File(std::string("cut-") + r.road->extension + std::to_string(answer));
            std::filesystem::create_directories(dir);
            const std::string data = dir + "/项目." + r.road->extension;
            const std::string old = r.bytes("备注AAAAAAAA"), incoming = r.bytes("备注BBBBBBBB");
            ASSERT_EQ(old.size(), incoming.size());
            size_t differs = 0;
            while (old[differs] == incoming[differs])
                ++differs;
            std::vector<std::string> told;
            const std::string copy = CutWriteOver(data, old, incoming,
                [&](int fd) { (void)!pwrite(fd, incoming.data(), differs + 4, 0); }, &told);
            const std::string torn = Text(ReadFileBytes(data));
            ASSERT_NE(torn, old);
            ASSERT_NE(torn, incoming);
            ASSERT_FALSE(copy.empty());
            EXPECT_EQ(told, std::vector<std::string>{IncompleteAtStart(data, copy)});

            // Act and assert: opened, the file is named as cut, without an error: it reads cleanly.
            const std::string notice = CutWriteNotice(data, copy);
            m_prompt.Clear();
            CGeneralView* view = Open(*r.road, data);
            ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{notice});
            // Saved: the user is asked whether the copy goes.
            m_prompt.Clear();
            m_prompt.answers = {answer};
            Give(*view, Command::Save);
            const auto shown = m_prompt.Shown();
            ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(shown[0].text, "“" + data + "”已完整保存。此前一次写入该文件没有完成，写入之前的内容保存在“" + copy +
                                         "”。是否删除这份副本？选“否”则保留它，以后每次启动时都会提到它。");
            EXPECT_EQ(shown[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
            const std::string saved = Text(ReadFileBytes(data));
            EXPECT_EQ(std::filesystem::exists(copy), answer == IDNO);
            if (std::filesystem::exists(copy))
                EXPECT_EQ(Text(ReadFileBytes(copy)), old);
            // Opened again, the file saved whole is no longer named as cut.
            m_prompt.Clear();
            view = Open(*r.road, data);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            // A later start says what became of the file, or nothing once the copy is gone.
            told.clear();
            SweepLeftoverTemps(&told);
            if (answer == IDNO)
                EXPECT_EQ(told, std::vector<std::string>{"上次运行在写入“" + data + "”时被中断，此后本程序已完整保存了该文件，因此没有改动它；写入之前的内容保存在“" +
                                                         copy + "”。" + kHowToBeRid});
            else
                EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
            EXPECT_EQ(Text(ReadFileBytes(data)), saved);
            std::filesystem::remove(copy);
            told.clear();
            SweepLeftoverTemps(&told);
            EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
            GetActiveDocument()->SetModifiedFlag(false);
        }
}

// A data file whose cut write left it unreadable (cut inside a record) is refused, saying why, that it
// was not opened and where its older bytes lie; the view keeps what it showed; a support, the whole
// bridge and a calculator alike.
TEST_F(FileFaultTest, ACutFileThatNoLongerReadsIsRefusedSayingWhyAndWhereItsOldBytesAre)
{
    const auto& roads = kRoadsWithNotes;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road->what);
        const std::string dir = m_files.File(std::string("unreadable-") + r.road->extension);
        std::filesystem::create_directories(dir);
        const std::string shown = dir + "/shown." + r.road->extension, data = dir + "/项目." + r.road->extension;
        r.road->make(shown, 0);
        const std::string old = r.bytes("备注AAAAAAAA"), incoming = r.bytes("备注BBBBBBBB");
        std::vector<std::string> told;
        const std::string copy =
            CutWriteOver(data, old, incoming, [&](int fd) { (void)!ftruncate(fd, 40); }, &told);
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(told, std::vector<std::string>{IncompleteAtStart(data, copy)});
        CGeneralView* view = Open(*r.road, shown);
        ASSERT_NE(view, nullptr);
        m_prompt.Clear();
        m_fileAnswers = {data};
        view->OnAppCommand(VC_OPEN);
        const auto said = m_prompt.Shown();
        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(m_prompt.Texts());
        const std::string& text = said[0].text;
        const std::string tail = "该文件没有打开。\r\n" + CutWriteNotice(data, copy);
        ASSERT_GT(text.size(), tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        EXPECT_NE(text.substr(0, text.size() - tail.size()).find("“" + data + "”"), std::string::npos) << text;  // why
        EXPECT_EQ(said[0].flags, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_EQ(view->m_strPath, shown);
        EXPECT_FALSE(GetActiveDocument()->IsModified());
        std::filesystem::remove(copy);
    }
}

// 查看结果 never opens a book whose last write a start told as cut as the calculation's: it names the
// cut write and the copy and asks, 否 its default (Enter on the shown box opens nothing); once the
// user has taken the copy away the book is still named as cut, at this run and after the next start,
// until a calculation writes it whole. That calculation asks whether a copy still there goes, and the
// book opens without a word again; a support, the whole bridge and a calculator alike. What names the
// cut write outlives a restart of the machine between the kill and the next start, which empties the
// runtime and the temporary folders.
TEST_F(FileFaultTest, ABookWhoseWriteWasCutIsNamedBeforeItOpens)
{
    // What a restart of the machine empties: the runtime folder, and the program's folder among the
    // temporary files.
    const auto restart = [] {
        for (const std::string& name : FolderNames(std::getenv("XDG_RUNTIME_DIR")))
            std::filesystem::remove_all(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name);
        std::filesystem::remove_all(std::string(std::getenv("TMPDIR")) + "/Talvor-S-" + std::to_string(geteuid()));
    };
    // 查看结果 as the user asks for it on the shown window, back in it after the calculation: its
    // key, Ctrl+R.
    const auto viewResult = [this] {
        supporttest::ShowFrameActive(*m_frame);
        QTest::keyClick(m_frame.get(), Qt::Key_R, Qt::ControlModifier);
        QApplication::processEvents();
    };
    // The same, the question shown in a real box and answered with Enter: the box's text.
    const auto viewResultPressingEnter = [&] { return AnsweredWithEnter(viewResult); };
    for (const TRoad* road : {&kRoads[0], &kRoads[1], &kRoads[3]}) {
        for (const bool copyTakenAway : {false, true}) {
            SCOPED_TRACE(std::string(road->what) +
                         (copyTakenAway ? ", the copy taken away" : ", the copy kept, the machine restarted before the start"));
            std::string data;
            CGeneralView* view =
                OpenNewProject(*road, std::string("cutbook-") + road->extension + (copyTakenAway ? "-gone" : ""), &data);
            ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
            const std::string book = view->GetResultFileName(0);
            Give(*view, Command::Calculate);
            ASSERT_EQ(OpenedInEditor(true), book);
            // Another calculation's book written over it in place, cut half way by the end of its run.
            const std::string old = Text(ReadFileBytes(book));
            std::string incoming = old;
            for (size_t i = 2; i + 1 < incoming.size(); i += 2)
                if (incoming[i] == '.')
                    incoming[i] = '9';
            ASSERT_NE(incoming, old);
            std::vector<std::string> told;
            const std::string copy = CutWriteOver(book, old, incoming,
                [&](int fd) { (void)!pwrite(fd, incoming.data(), incoming.size() / 2, 0); }, &told,
                copyTakenAway ? std::function<void()>() : restart);
            ASSERT_FALSE(copy.empty());
            EXPECT_EQ(told, std::vector<std::string>{IncompleteAtStart(book, copy)});
            const std::vector<uint8_t> cut = ReadFileBytes(book);

            for (const int answer : {IDNO, IDYES}) {
                m_prompt.Clear();
                m_prompt.answers = {answer};
                viewResult();
                ASSERT_EQ(m_prompt.Texts(), std::vector<std::string>{CutBookQuestion(book, CutWriteNotice(book, copy))});
                EXPECT_EQ(m_prompt.Shown()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
                EXPECT_EQ(OpenedInEditor(answer == IDYES), answer == IDYES ? book : "");
            }
            EXPECT_EQ(viewResultPressingEnter(), CutBookQuestion(book, CutWriteNotice(book, copy)));
            EXPECT_EQ(OpenedInEditor(false), "");
            EXPECT_EQ(ReadFileBytes(book), cut);
            EXPECT_FALSE(BookIsOfDataFile(book, data));

            if (copyTakenAway) {
                // The user removes the copy, as the start said; the book is still no calculation's,
                // in this run and after the next start, which says nothing more of it.
                std::filesystem::remove(copy);
                for (int start = 0; start < 2; ++start) {
                    if (start == 1) {
                        told.clear();
                        SweepLeftoverTemps(&told);
                        EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
                    }
                    EXPECT_EQ(viewResultPressingEnter(),
                        CutBookQuestion(book, "“" + book + "”的上一次写入没有完成，该文件可能不完整。"));
                    EXPECT_EQ(OpenedInEditor(false), "");
                    EXPECT_FALSE(BookIsOfDataFile(book, data));
                }
            }

            // Calculated again, whole: a copy still there goes when the user says so, and the book is
            // the data's.
            m_prompt.Clear();
            m_prompt.answers = {IDYES};
            Give(*view, Command::Calculate);
            if (copyTakenAway) {
                EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            } else {
                ASSERT_EQ(m_prompt.Texts().size(), 1u) << testing::PrintToString(m_prompt.Texts());
                EXPECT_NE(m_prompt.Texts()[0].find("是否删除这份副本"), std::string::npos) << m_prompt.Texts()[0];
            }
            EXPECT_EQ(OpenedInEditor(true), book);
            EXPECT_FALSE(std::filesystem::exists(copy));
            m_prompt.Clear();
            viewResult();
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
            EXPECT_EQ(OpenedInEditor(true), book);
        }
    }
}

// A book whose write over it in place failed in this run (all its new bytes in, their flush to the
// disk failed, and the old bytes could not be put back, as the calculation told) is named by 查看结果
// for what happened and what it holds, not as a write cut short.
TEST_F(FileFaultTest, ABookWhoseWriteFailedInThisRunIsNamedForWhatHappened)
{
    for (const TRoad* road : {&kRoads[0], &kRoads[1], &kRoads[3]}) {
        SCOPED_TRACE(road->what);
        std::string data;
        CGeneralView* view = OpenNewProject(*road, std::string("failedbook-") + road->extension, &data);
        ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
        const std::string book = view->GetResultFileName(0);
        Give(*view, Command::Calculate);
        ASSERT_EQ(OpenedInEditor(true), book);
        std::filesystem::create_hard_link(book, book + ".link");  // written over in place
        std::vector<uint8_t> older = ReadFileBytes(book);         // an older calculation's
        older.insert(older.end(), {'x', 0});
        testsupport::WriteFileBytes(book, older);
        SetWriteOverFaultForTests({.error = EIO, .newWrites = 1, .atFlush = true, .putBacks = 1});
        m_prompt.Clear();
        Give(*view, Command::Calculate);
        SetWriteOverFaultForTests({});
        EXPECT_EQ(OpenedInEditor(false), "");
        const std::string before = "文件原有的内容未能写回，已保存在“";
        std::string copy;
        for (const std::string& text : m_prompt.Texts())
            if (const size_t at = text.find(before); at != std::string::npos)
                copy = text.substr(at + before.size(), text.find("”", at + before.size()) - at - before.size());
        ASSERT_FALSE(copy.empty()) << testing::PrintToString(m_prompt.Texts());

        m_prompt.Clear();
        m_prompt.answers = {IDNO};
        supporttest::ShowFrameActive(*m_frame);
        QTest::keyClick(m_frame.get(), Qt::Key_R, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{CutBookQuestion(book, "本次运行写入“" + book +
                                                                                    "”没有成功，未能写回它原有的内容；该文件现在是那次写入的内容；写入之前的内容保存在“" +
                                                                                    copy + "”。")});
        EXPECT_EQ(OpenedInEditor(false), "");
        std::filesystem::remove(book + ".link");
        RemoveTemp(copy);
    }
}

// A message a calculation gives, here that its book cannot be written (an append-only book, where
// the file system keeps that flag, or a folder in the book's place), stands over the main window
// wherever the user put it: not over the calculation's progress window, nor at the screen's corner;
// a support's and the whole bridge's worker and a calculator on the window's own thread alike.
TEST_F(FileFaultTest, ACalculationsMessageStandsOverTheMainWindow)
{
    const struct {
        const char* what;
        std::function<bool(const std::string& book)> make;  // false where it cannot be made here
        const char* reason;                                  // as the message gives it
    } books[] = {
        {"an append-only book",
            [](const std::string& book) {
                testsupport::WriteFileBytes(book, {0xFF, 0xFE});
                return testsupport::SetFileFlags(book, FS_APPEND_FL);
            },
            "它被设为只允许在末尾添加内容"},
        {"a folder in the book's place",
            [](const std::string& book) { return std::filesystem::create_directories(book); }, "它不是普通文件"},
    };
    g_Options.editorPath = m_editor;
    int serial = 0;
    for (const TRoad* road : {&kRoads[0], &kRoads[1], &kRoads[3]}) {
        for (const auto& b : books) {
            SCOPED_TRACE(std::string(road->what) + ", " + b.what);
            const std::string dir = m_files.File("box" + std::to_string(++serial));
            std::filesystem::create_directories(dir);
            const std::string data = dir + "/项目." + road->extension;
            road->make(data, 0);
            CGeneralView* view = Open(*road, data);
            ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
            const std::string book = view->GetResultFileName(0);
            if (!b.make(book))
                continue;  // the file system here keeps no such flag
            // The main window shown, active, smaller than the screen and away from its corner.
            m_frame->show();
            m_frame->setGeometry(160, 120, 560, 420);
            m_frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
            auto* calculate = view->Item<QAbstractButton>(static_cast<int>(Command::Calculate));
            ASSERT_NE(calculate, nullptr);

            // Every box the calculation raises, answered as it shows.
            std::vector<QRect> boxes;
            std::string texts;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    box && box->isVisible()) {
                    boxes.push_back(box->geometry());
                    texts += box->text().toStdString() + "\n";
                    box->buttons().front()->click();
                }
            });
            {
                ui::CMessageBoxPrompt shown;
                ui::CScopedPrompt real(&shown);
                answer.start(10);
                QTest::mouseClick(calculate, Qt::LeftButton);
                view->WaitForWorker();
                QApplication::processEvents();
                answer.stop();
            }
            testsupport::SetFileFlags(book, 0);  // (so that the folder can be removed)
            OpenedInEditor(false);

            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(texts.find(b.reason), std::string::npos) << texts;
            const QPoint middle = m_frame->geometry().center();
            for (const QRect& box : boxes) {
                EXPECT_TRUE(m_frame->geometry().contains(box))
                    << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
                EXPECT_LE((box.center() - middle).manhattanLength(), 4)
                    << box.center().x() << "," << box.center().y() << " for " << middle.x() << "," << middle.y();
            }
            GetActiveDocument()->SetModifiedFlag(false);
        }
    }
}

// With the option that saves the whole bridge's supports as data files, supports whose files cannot be
// written are told in one message that lists them with the reason, however many there are.
TEST_F(FileFaultTest, TheBridgesSupportFilesThatCannotBeSavedAreToldInOneMessage)
{
    const std::string dir = m_files.File("bridge");
    std::filesystem::create_directories(dir);
    const std::string data = dir + "/b.brg";
    MakerOf<CENTbridge>()(data, 0);
    g_Options.options[kSaveSupportFilesOption] = 1;
    g_Options.editorPath = m_editor;
    CGeneralView* view = Open(kRoads[1], data);
    ASSERT_NE(view, nullptr);
    // Every support's file is a folder: none can be written.
    CENTbridge bridge;
    ASSERT_TRUE(bridge.LoadFromFile(data));
    const int n = bridge.GetAPCount();
    ASSERT_GE(n, 2);
    std::vector<std::string> files;
    for (int i = 0; i < n; ++i) {
        files.push_back(SupportFilePath(data, i, n, bridge.GetCodeIndex(), bridge.AP(i).GetFileExtension()));
        std::filesystem::create_directories(files.back());
    }
    m_prompt.Clear();
    Give(*view, Command::Calculate);
    const std::vector<std::string> told = m_prompt.Texts();
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(told[0].rfind("以下" + std::to_string(n) + "个墩台数据文件未能保存：", 0), 0u) << told[0];
    for (const std::string& file : files)
        EXPECT_NE(told[0].find("无法写入“" + file + "”：它不是普通文件。"), std::string::npos) << file;
    // The book was written and shown all the same.
    EXPECT_NE(OpenedInEditor(true), "");

    // Many failures: the first ones by name, then how many more.
    std::vector<std::string> many;
    for (int i = 0; i < 101; ++i)
        many.push_back("“/p/b_" + std::to_string(i) + "#墩.prp”的路径无效。");
    const std::string text = UnsavedSupportFilesText(many);
    EXPECT_EQ(text.rfind("以下101个墩台数据文件未能保存：\r\n" + many[0] + "\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(many[kUnsavedFilesListed - 1]), std::string::npos);
    EXPECT_EQ(text.find(many[kUnsavedFilesListed]), std::string::npos);
    EXPECT_NE(text.find("……另有" + std::to_string(101 - kUnsavedFilesListed) + "个文件未能保存。"), std::string::npos);
}

// What a write the user declined tells: where a file is to be written over in place (it has a second
// name) with no place to keep its old bytes first, each road asks, and after 否 tells that the file
// was not written and stays as it was, as a notice titled 提醒 with the information icon, never as a
// failure; every file is byte for byte as before and no book is opened. Every road of the views, the
// bridge's support files and its reaction export alike.
TEST_F(FileFaultTest, AWriteTheUserDeclinedIsToldAsANoticeOnEveryRoad)
{
    const auto isQuestion = [](const supporttest::CThreadSafePrompt::TShown& m) {
        return m.text.find("之前无法先保存它原有的内容") != std::string::npos &&
               m.flags == unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    };
    const auto isNotice = [](const supporttest::CThreadSafePrompt::TShown& m) {
        return (m.text.rfind("没有写入“", 0) == 0 ||
                   (m.text.rfind("以下", 0) == 0 && m.text.find("个墩台数据文件没有写入：\r\n没有写入“") != std::string::npos)) &&
               m.text.find("失败") == std::string::npos && m.flags == unsigned(MB_OK | MB_ICONINFORMATION) &&
               m.caption == "提醒";
    };
    // Every written file given a second name, and no place for copies: what a road writes next asks.
    const auto declineEverything = [&](const std::string& dir, const std::vector<std::string>& names) {
        const std::string elsewhere = dir + "/elsewhere";
        std::filesystem::create_directories(elsewhere);
        for (const std::string& name : names)
            std::filesystem::create_hard_link(dir + "/" + name, elsewhere + "/" + name);
        m_prompt.Clear();
        m_prompt.answers.assign(200, IDNO);
    };
    int serial = 0;
    for (const TRoad& road : kRoads) {
        SCOPED_TRACE(road.what);
        const std::string dir = m_files.File("declined" + std::to_string(++serial)), title = "项目";
        std::string data;
        CGeneralView* view = OpenNewProject(road, "declined" + std::to_string(serial), &data, road.outputForm, road.supportFiles);
        ASSERT_NE(view, nullptr) << testing::PrintToString(m_prompt.Texts());
        Give(*view, road.command);
        OpenedInEditor(road.showsText);
        std::vector<std::string> written;
        for (const std::string& name : FolderNames(dir))
            if (std::filesystem::is_regular_file(dir + "/" + name) &&
                (name != title + "." + road.extension || road.command == Command::Save))
                written.push_back(name);
        ASSERT_FALSE(written.empty());
        declineEverything(dir, written);
        view = Open(road, data);  // (a second name is a change of the file the view would ask about)
        ASSERT_NE(view, nullptr);
        std::map<std::string, std::vector<uint8_t>> before;
        for (const std::string& name : written)
            before[name] = ReadFileBytes(dir + "/" + name);
        m_prompt.Clear();
        m_prompt.answers.assign(200, IDNO);
        {
            testsupport::NoPrivateFolder noFolder(m_files.File("plain"));
            Give(*view, road.command);
        }
        const auto shown = m_prompt.Shown();
        size_t questions = 0, notices = 0;
        for (const auto& m : shown) {
            if (isQuestion(m))
                ++questions;
            else if (isNotice(m))
                ++notices;
            else
                ADD_FAILURE() << "told otherwise: " << m.caption << " " << m.flags << " " << m.text;
        }
        EXPECT_GE(questions, 1u);
        EXPECT_GE(notices, 1u);
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadFileBytes(dir + "/" + name), bytes) << name;
        EXPECT_EQ(OpenedInEditor(false), "");
        CMS_Word::RemoveShownCopies();
        GetActiveDocument()->SetModifiedFlag(false);
    }

    // The bridge's reaction export over a file of its own.
    SCOPED_TRACE("the reaction export");
    const std::string dir = m_files.File("declined-export");
    std::filesystem::create_directories(dir);
    const std::string exported = dir + "/支反力.txt";
    testsupport::WriteFileBytes(exported, {'o', 'l', 'd'});
    declineEverything(dir, {"支反力.txt"});
    CENTbridge bridge;
    TReactionDialogOwner owner;
    owner.bridge = &bridge;
    owner.dataFilePath = dir + "/大桥.brg";
    owner.reloadPages = [] {};
    owner.setModified = [] {};
    ui::CForm::SetModalRunner([&](ui::CForm& f) {
        f.show();
        m_fileAnswers = {exported};
        testsupport::NoPrivateFolder noFolder(m_files.File("plain"));
        QTest::mouseClick(f.GetDlgItem(1503), Qt::LeftButton);
        f.hide();
        return f.GetEndResult();
    });
    CDlgAPDataAssist dlg(owner);
    dlg.DoModal();
    ui::CForm::SetModalRunner(nullptr);
    const auto shown = m_prompt.Shown();
    ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(m_prompt.Texts());
    EXPECT_TRUE(isQuestion(shown[0])) << shown[0].text;
    EXPECT_TRUE(isNotice(shown[1])) << shown[1].caption << " " << shown[1].text;
    EXPECT_EQ(shown[1].text, "没有写入“" + exported + "”，它保持原样：写入之前无法先保存它原有的内容。");
    EXPECT_EQ(ReadFileBytes(exported), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
