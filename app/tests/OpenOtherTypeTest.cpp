// Open with the name of a file that is no data file of the open view typed into the dialog: the user
// is told why nothing opened (the file is another view's, of no type of the program by its
// extension or by its first bytes, or not there) and the open project stays as it was, in every
// view of the table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/ViewTable.h"
#include "model/ProgramOptions.h"
#include "platform/Archive.h"
#include "shell/GeneralView.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/TalvorDoc.h"
#include "app/tests/AppFrameFixture.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/TestSupport.h"

namespace {

struct TViewCase {
    int node;
    const char* name;  // the node's name in the tree
    const char* extension;
};

const TViewCase kViews[] = {
    {103, "全桥计算", "brg"},
    {201, "肋式桥台", "rba"},
    {202, "柱式桥台", "pla"},
    {203, "墙式桥台", "rwa"},
    {206, "柱式桥墩", "prp"},
    {207, "墙式桥墩", "mrp"},
    {208, "薄壁空心墩", "hrp"},
    {252, "桩长计算", "pln"},
    {253, "桩基内力计算", "pgf"},
    {254, "承台计算", "cap"},
    {256, "钢筋混凝土计算", "rcc"},
};

using OpenOtherTypeTest = AppFrameFixture<>;

TEST_F(OpenOtherTypeTest, AFileThatIsNoDataFileOfTheViewIsNotOpenedAndTheUserIsToldWhy)
{
    const size_t count = std::size(kViews);
    for (size_t i = 0; i < count; ++i) {
        const TViewCase& v = kViews[i];
        const TViewCase& other = kViews[(i + 1) % count];
        SCOPED_TRACE(std::string(v.name) + " view");
        m_frame->SelectStructure(*m_frame->FindNode(v.node));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        // A project with edits not saved, as the user may have it when choosing Open.
        view->SetModified(true);
        const std::string path = view->m_strPath;
        const std::string title = m_frame->windowTitle().toStdString();

        const std::string otherFile = m_files.File(std::string("其他.") + other.extension);
        testsupport::WriteFileBytes(otherFile, {1, 2, 3});
        const std::string textFile = m_files.File("说明.txt");
        testsupport::WriteFileBytes(textFile, {'x'});
        // A borehole or reaction list under this view's own extension: its first bytes show it.
        const std::string ownText = m_files.File(std::string("列表.") + v.extension);
        const std::string list = "序号 层厚h(m) 性质\r\n1 3.00 土层\r\n";
        testsupport::WriteFileBytes(ownText, std::vector<uint8_t>(list.begin(), list.end()));
        const std::string gone = m_files.File(std::string("没有.") + other.extension);
        const struct {
            std::string chosen, message;
        } choices[] = {
            {otherFile, "无法打开文件" + otherFile + "：它是“" + other.name + "”的数据文件，不是" + view->m_strTypeName +
                            "数据文件。请选择“" + other.name + "”后再打开它。"},
            {textFile, "无法打开文件" + textFile + "：不是本程序的数据文件类型。"},
            {ownText, "无法打开文件" + ownText + "：不是本程序的数据文件类型。"},
            {gone, CFileException(CFileException::fileNotFound, gone).GetErrorMessage()},
        };
        for (const auto& c : choices) {
            SCOPED_TRACE(c.chosen);
            m_prompt.Clear();
            m_prompt.answers = {IDNO};  // the save question: no
            m_fileAnswers = {c.chosen};
            m_frame->Action(32771)->trigger();  // 打开
            QApplication::processEvents();
            EXPECT_EQ(m_prompt.Texts(), (std::vector<std::string>{"当前数据已修改，是否保存？", c.message}));
            EXPECT_EQ(m_frame->GetWorkForm(), view);
            EXPECT_EQ(view->m_strPath, path);
            EXPECT_EQ(m_frame->windowTitle().toStdString(), title);
            EXPECT_TRUE(GetActiveDocument()->IsModified());
        }
        GetActiveDocument()->SetModifiedFlag(false);
    }
}

}  // namespace

// The pile length's borehole import given the data file of another structure names it as such, as
// Open does, and leaves the layers: under that structure's extension and under a borehole list's
// (".txt"), since the import reads a file by its content. A pile length's own file under ".txt" is
// read as such.
TEST_F(OpenOtherTypeTest, TheBoreholeImportNamesADataFileOfAnotherStructure)
{
    const int kPileLength = 252;
    for (const TViewCase& other : kViews) {
        SCOPED_TRACE(other.name);
        // The other structure's file, saved by its own view under switches other than the defaults
        // (which its project record holds).
        m_frame->SelectStructure(*m_frame->FindNode(other.node));
        auto* otherView = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(otherView, nullptr);
        const std::string file = m_files.File(std::string("其他结构.") + other.extension);
        otherView->SetModified(true);
        m_fileAnswers = {file};
        g_Options.options[0] = 0;
        g_Options.options[9] = 1;
        otherView->OnAppCommand(VC_SAVE);
        g_Options = TProgramOptions();
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string asList = m_files.File(std::string("其他结构_") + other.extension + ".txt");
        std::filesystem::copy_file(file, asList, std::filesystem::copy_options::overwrite_existing);

        m_frame->SelectStructure(*m_frame->FindNode(kPileLength));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        for (const std::string& chosen : {file, asList}) {
            SCOPED_TRACE(chosen);
            m_prompt.Clear();
            m_fileAnswers = {chosen};
            view->OnButtonClicked(1501);  // 导入钻孔信息 (no export first)
            std::vector<std::string> told;  // besides the question whether to export first
            if (other.node != kPileLength)
                told.push_back("无法打开文件" + chosen + "：它是“" + other.name + "”的数据文件，不是" + view->m_strTypeName +
                               "数据文件。请选择“" + other.name + "”后再打开它。");
            std::vector<std::string> texts = m_prompt.Texts();
            std::erase(texts, std::string("导入钻孔信息前，是否导出当前钻孔信息？"));
            EXPECT_EQ(texts, told) << testing::PrintToString(texts);
            EXPECT_EQ(GetActiveDocument()->IsModified(), other.node == kPileLength);
            GetActiveDocument()->SetModifiedFlag(false);
        }
    }
}
