// Every view's commands on a project of each design code: calculate to its books, the data check,
// the preview (the calculators' graphs among them) and the Word documents of output form 2. Nothing
// may be thrown, every failure must be one the program states, and every book must read. No type's
// Word calculation books hold content of their own, so output form 2 asks for none and writes none;
// the Word documents that get content (the data-check listing, the whole bridge's pile-top summary
// and the Algerian tables) are still written.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "app/ViewTable.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "shell/GeneralView.h"
#include "shell/MainFrame.h"
#include "shell/TabsView.h"
#include "shell/TalvorDoc.h"
#include "shell/Tabs.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "app/tests/AppFrameFixture.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/SupportViewFixture.h"
#include "tools/Tpilelength.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"
#include "tools/Trccalc.h"

namespace {

// A data file of the view's class: a default object of the design code and output form.
using FileMaker = std::function<void(const std::string& path, int code, int outputForm)>;

template <class TData>
FileMaker MakerOf()
{
    return [](const std::string& path, int code, int outputForm) {
        CCalculationCodeScope scope(code);
        TData data;
        data.m_ProjectInfo.SetCodeIndex(code);
        data.m_ProjectInfo.m_nOutputForm = outputForm;
        ASSERT_TRUE(data.SaveToFile(path));
    };
}

struct TViewCase {
    int node;
    const char* extension;
    FileMaker make;
    std::vector<int> calculatedPages = {-1};  // the pages 计算 is clicked on (-1: as opened)
    const char* told = nullptr;  // the one message the view gives (the preview refused, with why)
};

const TViewCase kViews[] = {
    {103, "brg", MakerOf<CENTbridge>()},
    {201, "rba", MakerOf<CRIBabutment>()},
    {202, "pla", MakerOf<CPLLabutment>()},
    {203, "rwa", MakerOf<CRTWabutment>()},
    {206, "prp", MakerOf<CPLLpier>()},
    {207, "mrp", MakerOf<CMURpier>()},
    {208, "hrp", MakerOf<CHLWpier>()},
    {252, "pln", MakerOf<CTpilelength>()},
    {253, "pgf", MakerOf<CTpiles>()},
    {254, "cap", MakerOf<CTpilescap>()},
    // The default section is under axial compression: its N-M curve is not drawn, and the user is told.
    {256, "rcc", MakerOf<CTrccalc>(), {1, 2}, "N-M曲线只对偏心受弯构件绘制"},
};

struct TCodeCase {
    int code;
    int outputForm;
};

class EveryCodeTest : public AppFrameFixture<::testing::TestWithParam<TCodeCase>> {
protected:
    void SetUp() override
    {
        AppFrameFixture::SetUp();
        g_Options.editorPath = "/bin/true";
    }
    void TearDown() override
    {
        AppFrameFixture::TearDown();
        SetPreviewDialogRunner(nullptr);
    }

    // Every drawing of the view's preview, into a recording control; the number of calls drawn.
    size_t DrawEveryPreview(CGeneralView& view)
    {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        SetPreviewDialogRunner([&](CGeneralView& v) {
            for (size_t i = 0; i < std::max<size_t>(v.m_viewNames.size(), 1); ++i)
                v.DrawPreview(&pictal, 1, static_cast<int>(i));
        });
        view.OnButtonClicked(1596);
        return recorder->Calls().size();
    }
};

TEST_P(EveryCodeTest, EveryViewCalculatesChecksAndDrawsItsProject)
{
    const TCodeCase c = GetParam();
    for (const TViewCase& v : kViews) {
        SCOPED_TRACE(std::string("view ") + std::to_string(v.node) + ", design code " + std::to_string(c.code) +
                     ", output form " + std::to_string(c.outputForm));
        // Arrange: the project's file, opened through the view.
        const std::string dir = m_files.File(std::to_string(v.node));
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/项目." + v.extension;
        v.make(path, c.code, c.outputForm);
        m_frame->SelectStructure(*m_frame->FindNode(v.node));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        m_fileAnswers = {path};
        view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(view->m_strPath, path) << testing::PrintToString(m_prompt.Texts());
        if (v.node == 252) {
            // A pile-length file carries no project record: the project of another code is the view's.
            view->GetProjectInfo().m_nCodeIndex = c.code;
            view->GetProjectInfo().m_nOutputForm = c.outputForm;
            view->OnCodeChanged();
        }
        ASSERT_EQ(view->GetProjectInfo().m_nCodeIndex, c.code);
        // A Word question, if one came, would be answered Yes.
        m_prompt.answers = std::vector<int>(8, IDYES);
        m_prompt.Clear();

        // Act: 计算 (the RC section on its design and its check page), 数据检查 and every drawing of
        // 预览.
        auto* tabs = dynamic_cast<CTabsView*>(view);
        for (int page : v.calculatedPages) {
            if (page >= 0 && tabs)
                tabs->GetTabs()->SelectPage(page);
            view->OnButtonClicked(1597);
            view->WaitForWorker();
            QApplication::processEvents();
        }
        view->OnButtonClicked(1593);
        DrawEveryPreview(*view);

        // Assert: no message at all but the view's own notice (every default project calculates, and
        // no Word calculation book is offered), every book reads and every Word document is one that
        // gets content.
        if (v.told) {
            ASSERT_EQ(m_prompt.Texts().size(), 1u) << testing::PrintToString(m_prompt.Texts());
            EXPECT_NE(m_prompt.Texts()[0].find(v.told), std::string::npos) << m_prompt.Texts()[0];
        } else {
            EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
        }
        int books = 0;
        bool pileTopSummary = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().string();
            SCOPED_TRACE(name);
            const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(name);
            if (entry.path().extension() == ".txt") {
                ++books;
                ASSERT_GE(bytes.size(), 2u);
                EXPECT_EQ(bytes[0], 0xFF);
                EXPECT_EQ(bytes[1], 0xFE);
                const std::string text = supporttest::BookText(bytes);
                // A single support's data-check listing holds only its frame.
                // The whole bridge's pile-top summary of the 2013 series holds no table.
                if (name.find("_复核数据") == std::string::npos && name.find("_桩顶力") == std::string::npos)
                    EXPECT_GT(text.size(), 200u) << text;
                EXPECT_EQ(text.find("计算失败"), std::string::npos) << text.substr(0, 2000);
                EXPECT_EQ(text.find("不完整"), std::string::npos) << text.substr(0, 2000);
            } else if (entry.path().extension() == ".docx" || entry.path().extension() == ".doc") {
                EXPECT_EQ(name.find("_桥梁下部计算书"), std::string::npos);
                EXPECT_EQ(name.find("calcul de l'infrastructure"), std::string::npos);
                pileTopSummary = pileTopSummary || name.find("_桩顶力.docx") != std::string::npos;
                ASSERT_GE(bytes.size(), 2u);
                EXPECT_EQ(bytes[0], 'P');
                EXPECT_EQ(bytes[1], 'K');
            }
        }
        EXPECT_GE(books, 1);
        // The whole bridge's pile-top summary is a Word document under output form 2.
        EXPECT_EQ(pileTopSummary, v.node == 103 && c.outputForm == 2);
        GetActiveDocument()->SetModifiedFlag(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryCodeTest,
    ::testing::Values(TCodeCase{0, 0}, TCodeCase{1, 0}, TCodeCase{2, 0}, TCodeCase{0, 2}, TCodeCase{1, 2},
                      TCodeCase{2, 2}),
    [](const ::testing::TestParamInfo<TCodeCase>& info) {
        return "Code" + std::to_string(info.param.code) + "Form" + std::to_string(info.param.outputForm);
    });

}  // namespace
