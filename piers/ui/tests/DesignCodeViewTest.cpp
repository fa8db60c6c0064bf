// The design code of the open project on the pier views: the shared pages follow each opened file's
// code, a view made after a project of another code starts in its own, and files naming a design
// code or an output form no program writes are refused.
#include <QApplication>

#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"

using piertest::HollowPierViewTest;
using piertest::MURpierViewTest;
using piertest::PierViewTest;

TEST_F(PierViewTest, TheSharedPagesFollowTheDesignCodeOfEachOpenedFile)
{
    CheckSharedPagesFollowTheOpenedFiles<CPLLpier>();
}

// The body and foundation pages of a 2013-series project: the lists and inputs of the 2004 series.
TEST_F(PierViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    CheckCodeTwoShowsThePagesOfCodeZero<CPLLpier>();
}
TEST_F(MURpierViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    CheckCodeTwoShowsThePagesOfCodeZero<CMURpier>();
}
TEST_F(HollowPierViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    CheckCodeTwoShowsThePagesOfCodeZero<CHLWpier>();
}

TEST_F(PierViewTest, AViewMadeAfterAProjectOfAnotherCodeStartsInItsOwn)
{
    // Every page of a column pier view made after a project of the 2004 series, values included.
    const std::vector<std::string> afterCode0 = PagesLook(3, true);

    // A hollow pier of the Algerian rules open in its view; then the column pier's view.
    RegisterViewClass(208, [] { return new CHLWpierView; }, "hrp");
    m_frame->SelectStructure(*m_frame->FindNode(208));
    OpenFile(supporttest::SaveProjectOfCode<CHLWpier>(m_files.File("空心墩.hrp"), 1));
    ASSERT_EQ(g_nCurrentCode, 1);
    m_frame->SelectStructure(*m_frame->FindNode(206));
    m_view = dynamic_cast<CPLLpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);

    EXPECT_EQ(m_view->GetProjectInfo().m_nCodeIndex, 0);
    EXPECT_EQ(g_nCurrentCode, 0);
    EXPECT_EQ(PagesLook(3, true), afterCode0);
    ExpectSharedPagesOfCode(0);
    // New in that view shows the same.
    m_frame->Action(32770)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(PagesLook(3, true), afterCode0);
}

TEST_F(PierViewTest, AFileNamingAnUnknownDesignCodeOrOutputFormIsRefused)
{
    m_frame->show();
    Body().SetDlgItemText(1101, "7.25");
    const std::string good = SaveAs("好.prp");
    const std::vector<std::string> before = PagesLook(3, true);
    const std::vector<uint8_t> goodBytes = testsupport::ReadFileBytes(good);
    // The project record comes first: three counts, then its ints (calculation mode, output form,
    // design code, ...).
    constexpr size_t kOutputForm = 16, kCode = 20;
    struct Case {
        const char* name;
        size_t offset;
        int32_t value;
    } cases[] = {{"code 3", kCode, 3}, {"code -1", kCode, -1}, {"output form 5", kOutputForm, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = goodBytes;
        for (size_t i = 0; i < 4; ++i)
            bytes[c.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        const std::string bad = m_files.File(std::string("坏_") + c.name + ".prp");
        testsupport::WriteFileBytes(bad, bytes);
        m_prompt.Clear();

        OpenFile(bad);

        EXPECT_EQ(m_prompt.Texts().size(), 1u);
        EXPECT_EQ(m_view->m_strPath, good);
        EXPECT_EQ(m_view->GetProjectInfo().m_nCodeIndex, 0);
        EXPECT_EQ(m_view->GetProjectInfo().m_nOutputForm, 0);
        EXPECT_EQ(g_nCurrentCode, 0);
        EXPECT_EQ(PagesLook(3, true), before);
    }
}
