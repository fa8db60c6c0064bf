// Only regular files are read: a named pipe, a folder or a device in a data file's, a list's or a
// settings file's place is refused at once on every reading road (a support's and the whole
// bridge's Open, the command line, the support-data assistant's import, the pile length's borehole
// import, "option.ini" and the grade files), with the no-data-file message where the user chose the
// file. A road that waits on a pipe is set free after a few seconds by a writer, and fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/tests/AppFrameFixture.h"
#include "bridge/ENTbridge.h"
#include "bridge/ui/DlgAPDataAssist.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "shell/Messages.h"

namespace {

using namespace std::chrono_literals;

// Runs `road`; false when it did not return within a few seconds (then whatever waits on a named
// pipe at `path` is set free by a writer that opens and closes it, until the road returns).
bool ReturnsAtOnce(const std::string& path, const std::function<void()>& road)
{
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool freed = false;
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (returned.wait_for(lock, 5s, [&] { return done; }))
            return;
        freed = true;
        while (!returned.wait_for(lock, 100ms, [&] { return done; })) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    road();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    returned.notify_all();
    guard.join();
    return !freed;
}

enum class EFault { NamedPipe, Folder, Device };

struct TFaultCase {
    const char* name;
    EFault fault;
};

const TFaultCase kFaults[] = {
    {"named pipe", EFault::NamedPipe},
    {"folder", EFault::Folder},
    {"device", EFault::Device},
};

// Puts the fault at `path` (whatever was there goes).
void MakeFault(const std::string& path, EFault fault)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (fault) {
    case EFault::NamedPipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case EFault::Folder: ASSERT_TRUE(std::filesystem::create_directory(path)); break;
    case EFault::Device: std::filesystem::create_symlink("/dev/null", path); break;
    }
}

class ReadingFaultsTest : public AppFrameFixture<> {
public:
    // For the roads of the table.
    using AppFrameFixture::m_fileAnswers;
    using AppFrameFixture::m_files;
    using AppFrameFixture::m_frame;
    using AppFrameFixture::m_prompt;
    CGeneralView* Select(int node)
    {
        m_frame->SelectStructure(*m_frame->FindNode(node));
        return dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
    }
};

// A reading road: where the fault goes, what runs it, and what the user is told (empty: nothing
// need be told, only nothing may be read).
struct TRoad {
    const char* name;
    std::function<std::string(ReadingFaultsTest&)> place;
    std::function<void(ReadingFaultsTest&, const std::string& path)> run;
    std::function<std::string(const std::string& path)> message;
};

}  // namespace

TEST_F(ReadingFaultsTest, AnythingButARegularFileIsRefusedAtOnceOnEveryReadingRoad)
{
    const auto noDataFile = [](const std::string& path) { return NoDataFileText(path); };
    const auto openInView = [](int node) {
        return [node](ReadingFaultsTest& t, const std::string& path) {
            CGeneralView* view = t.Select(node);
            ASSERT_NE(view, nullptr);
            t.m_fileAnswers = {path};
            t.m_frame->Action(32771)->trigger();  // 打开
            QApplication::processEvents();
            EXPECT_NE(view->m_strPath, path);
        };
    };
    const TRoad roads[] = {
        {"柱式桥墩: 打开", [](ReadingFaultsTest& t) { return t.m_files.File("墩.prp"); }, openInView(206), noDataFile},
        {"柱式桥墩: command line", [](ReadingFaultsTest& t) { return t.m_files.File("命令行.prp"); },
            [](ReadingFaultsTest& t, const std::string& path) {
                t.m_frame->OpenDataFileFromCommandLine(path);
                ASSERT_NE(t.m_frame->GetWorkView(), nullptr);
                EXPECT_NE(t.m_frame->GetWorkView()->m_strPath, path);
            },
            noDataFile},
        {"全桥计算: 打开", [](ReadingFaultsTest& t) { return t.m_files.File("桥.brg"); }, openInView(103), noDataFile},
        {"全桥计算: the support-data assistant's import",
            [](ReadingFaultsTest& t) { return t.m_files.File("支反力.brg"); },
            [](ReadingFaultsTest& t, const std::string& path) {
                CENTbridge bridge;
                TReactionDialogOwner owner;
                owner.bridge = &bridge;
                owner.dataFilePath = t.m_files.File("大桥.brg");
                owner.reloadPages = [] {};
                owner.setModified = [] {};
                ui::CForm::SetModalRunner([&](ui::CForm& f) {
                    f.show();
                    t.m_prompt.answers = {IDNO};  // no export first
                    t.m_fileAnswers = {path};
                    QTest::mouseClick(f.GetDlgItem(1502), Qt::LeftButton);
                    f.hide();
                    return f.GetEndResult();
                });
                CDlgAPDataAssist dlg(owner);
                dlg.DoModal();
                ui::CForm::SetModalRunner(nullptr);
            },
            noDataFile},
        {"桩长计算: the borehole import", [](ReadingFaultsTest& t) { return t.m_files.File("钻孔.txt"); },
            [](ReadingFaultsTest& t, const std::string& path) {
                CGeneralView* view = t.Select(252);
                ASSERT_NE(view, nullptr);
                t.m_prompt.answers = {IDNO};  // no export first
                t.m_fileAnswers = {path};
                view->OnButtonClicked(1501);
            },
            noDataFile},
        {"option.ini at start", [](ReadingFaultsTest&) { return OptionsFilePath(); },
            [](ReadingFaultsTest& t, const std::string&) { t.m_frame->LoadOptions(); },
            [](const std::string& path) { return "选项文件“" + path + "”"; }},
        {"the grade file at start", [](ReadingFaultsTest&) { return GetCodeContent(0)->GetGradeFilePath(); },
            [](ReadingFaultsTest&, const std::string&) {
                InitializeCodeContents();
                EXPECT_EQ(GetCodeContent(0)->GetValueList(3).size(), size_t(GetCodeContent(0)->GetFixedGradeCount()));
            },
            [](const std::string&) { return std::string(); }},
    };
    for (const TRoad& road : roads)
        for (const TFaultCase& fault : kFaults) {
            SCOPED_TRACE(std::string(road.name) + ", " + fault.name);
            const std::string path = road.place(*this);
            MakeFault(path, fault.fault);
            m_prompt.Clear();
            EXPECT_TRUE(ReturnsAtOnce(path, [&] { road.run(*this, path); }));
            if (const std::string told = road.message(path); !told.empty())
                EXPECT_TRUE(m_prompt.Contains(told)) << testing::PrintToString(m_prompt.Texts());
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
            GetActiveDocument()->SetModifiedFlag(false);
        }
}
