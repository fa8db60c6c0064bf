// The calculators' books and boxes through the shown window: 查看结果 before any calculation says
// why and opens nothing; a book that cannot be written is told and never handed to the editor; a
// book that was written is opened once; every box is titled by its kind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/CalcServiceLink.h"
#include "model/ProjectInfo.h"
#include "model/ProgramOptions.h"
#include "platform/Prompt.h"
#include "platform/ui/MessageBox.h"
#include "shell/MainFrame.h"
#include "shell/TabsView.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilelengthView.h"
#include "tools/ui/TpilesView.h"
#include "tools/ui/TpilescapView.h"
#include "tools/ui/TrccalcView.h"

namespace {

constexpr int kSaveAsCommand = 32773;      // 文件 / 另存为
constexpr int kViewResultCommand = 32779;  // 项目 / 查看结果

struct TCalculator {
    int node;
    const char* extension;
    const char* typeName;
    int page;  // the page that calculates (-1: the form itself)
};
const TCalculator kCalculators[] = {
    {252, "pln", "桩长计算", -1},
    {253, "pgf", "桩基内力计算", -1},
    {254, "cap", "承台计算", -1},
    {256, "rcc", "钢筋混凝土计算", 1},
};

class CalculatorBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViewClass(252, [] { return new CTpilelengthView; }, "pln");
        RegisterViewClass(253, [] { return new CTpilesView; }, "pgf");
        RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
        RegisterViewClass(256, [] { return new CTrccalcView; }, "rcc");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        m_frame->show();
        // An editor that adds every path it is given to a list.
        const std::string editor = m_files.File("editor.sh");
        std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_opened << "'\n";
        std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
        m_prevEditor = g_Options.editorPath;
        g_Options.editorPath = editor;
    }
    void TearDown() override
    {
        g_Options.editorPath = m_prevEditor;
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
    }

    CGeneralView* Open(const TCalculator& c)
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame->SelectStructure(*m_frame->FindNode(c.node));
        QApplication::processEvents();
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        if (view && c.page >= 0)
            dynamic_cast<CTabsView*>(view)->GetTabs()->SelectPage(c.page);
        return view;
    }
    static void Click(CGeneralView& view, int button)
    {
        auto* b = view.Item<QAbstractButton>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void ViewResult() { m_frame->Action(kViewResultCommand)->trigger(); }
    // The paths the editor was given, once `count` have come (or after about three seconds).
    std::vector<std::string> Opened(size_t count)
    {
        std::vector<std::string> lines;
        for (int wait = 0; wait < 300; ++wait) {
            lines.clear();
            std::ifstream in(m_opened);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (lines.size() >= count)
                break;
            QTest::qWait(10);
        }
        return lines;
    }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    const std::string m_opened = m_files.File("opened.txt");
    std::string m_prevEditor;
    ui::CRecordingPrompt m_prompt;
    ui::CScopedPrompt m_promptScope {&m_prompt};
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::string> m_fileAnswers;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CalculatorBookTest, ABookThatIsNotThereOrCannotBeWrittenIsToldAndNeverOpened)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    for (const TCalculator& c : kCalculators) {
        SCOPED_TRACE(c.typeName);
        std::filesystem::remove(m_opened);
        CGeneralView* view = Open(c);
        ASSERT_NE(view, nullptr);
        const std::string title = std::string("书-") + c.extension;
        const std::string book = m_files.File(title + "_结果_" + c.typeName + ".txt");

        // 查看结果 on a new project, then on a saved one never calculated.
        m_prompt.prompts.clear();
        ViewResult();
        m_fileAnswers = {m_files.File(title + "." + c.extension)};
        Click(*view, 1595);
        ASSERT_EQ(view->m_strPath, m_files.File(title + "." + c.extension));
        ViewResult();
        ASSERT_EQ(m_prompt.prompts.size(), 2u);
        EXPECT_EQ(m_prompt.prompts[0].text, "当前项目没有计算书，请先计算。");
        EXPECT_EQ(m_prompt.prompts[1].text, "计算书“" + book + "”不存在，请先计算。");
        EXPECT_EQ(m_prompt.prompts[1].caption, "提醒");

        // A book that cannot be written (a folder holds its name): its error, and nothing opened.
        std::filesystem::create_directory(book);
        m_prompt.prompts.clear();
        Click(*view, 1597);
        std::string said;
        bool told = false;
        for (const auto& p : m_prompt.prompts) {
            said += p.caption + ": " + p.text + "\n";
            told = told || (p.text.find(book) != std::string::npos && p.caption == "错误" && (p.flags & 0xF0) == MB_ICONERROR);
        }
        EXPECT_TRUE(told) << said;

        // The project under another name calculates: its book is written and is the first the
        // editor is given (an opening of the unwritten one would have come before it).
        const std::string other = m_files.File(title + "-2." + c.extension);
        const std::string written = m_files.File(title + "-2_结果_" + c.typeName + ".txt");
        m_fileAnswers = {other};
        m_frame->Action(kSaveAsCommand)->trigger();
        ASSERT_EQ(view->m_strPath, other);
        Click(*view, 1597);
        ASSERT_TRUE(std::filesystem::is_regular_file(written));
        EXPECT_EQ(Opened(1), std::vector<std::string>{written});
        // 查看结果 opens it again.
        ViewResult();
        EXPECT_EQ(Opened(2), (std::vector<std::string>{written, written}));
    }
}

// Every box is titled by its kind: a notice 提醒, a file error 错误 with the error icon (the RC
// section's notice on its general page, a borehole list that cannot be written).
TEST_F(CalculatorBookTest, EveryBoxIsTitledByItsKind)
{
    const TCalculator rcGeneral = {256, "rcc", "钢筋混凝土计算", 0};
    CGeneralView* rc = Open(rcGeneral);
    ASSERT_NE(rc, nullptr);
    Click(*rc, 1597);
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text, "请切换到 配筋 或 复核 页面后再执行计算功能!");
    EXPECT_EQ(m_prompt.prompts[0].caption, "提醒");

    CGeneralView* length = Open(kCalculators[0]);
    ASSERT_NE(length, nullptr);
    const std::string blocked = m_files.File("钻孔.txt");
    std::filesystem::create_directory(blocked);  // a folder holds the list's name
    m_prompt.prompts.clear();
    m_fileAnswers = {blocked};
    Click(*length, 1502);
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_NE(m_prompt.prompts[0].text.find(blocked), std::string::npos) << m_prompt.prompts[0].text;
    EXPECT_EQ(m_prompt.prompts[0].caption, "错误");
    EXPECT_EQ(m_prompt.prompts[0].flags & 0xF0, unsigned(MB_ICONERROR));
}

// A book says as its 计算时间 the time of the data it was calculated from: the last of several saves,
// not the time the project was first saved (long before) nor the time of the calculation.
TEST_F(CalculatorBookTest, TheBookIsTimedByTheLastSaveOfTheDataItCalculated)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    for (const TCalculator& c : kCalculators) {
        SCOPED_TRACE(c.typeName);
        CGeneralView* view = Open(c);
        ASSERT_NE(view, nullptr);
        const std::string title = std::string("时-") + c.extension;
        // A project first saved long ago, saved again three times today.
        TProjectInfo& info = view->GetProjectInfo();
        info.m_tCreated = info.m_tModified = CTime(2020, 1, 2, 3, 4, 5);
        m_fileAnswers = {m_files.File(title + "." + c.extension)};
        Click(*view, 1595);
        ASSERT_EQ(view->m_strPath, m_files.File(title + "." + c.extension));
        CTime before, after;
        for (int save = 0; save < 2; ++save) {
            view->SetModified(true);
            before = CTime::GetCurrentTime();
            Click(*view, 1595);
            after = CTime::GetCurrentTime();
        }
        // Calculated a second later than the last save.
        for (int wait = 0; wait < 150 && CTime::GetCurrentTime() <= after; ++wait)
            QTest::qWait(10);

        Click(*view, 1597);

        const std::string book =
            supporttest::BookText(testsupport::ReadFileBytes(m_files.File(title + "_结果_" + c.typeName + ".txt")));
        const size_t at = book.find("计算时间：");
        ASSERT_NE(at, std::string::npos) << book;
        const std::string stamped = book.substr(at, book.find("\r\n", at) - at);
        std::vector<std::string> saved;
        for (int64_t t = before.GetTime(); t <= after.GetTime(); ++t)
            saved.push_back("计算时间：" + CTime(t).Format("%Y年%m月%d日 %H:%M:%S"));
        EXPECT_NE(std::find(saved.begin(), saved.end(), stamped), saved.end())
            << stamped << " is none of " << testing::PrintToString(saved);
    }
}

}  // namespace
