// What stands on what in the foundation page that every support shares (here the wall pier's): piles
// whole on their cap where the calculation lays them out (a regular or quincunx layout with its
// eccentricity), no more piles than the calculation takes, footing steps that leave every layer a
// plan; each broken is listed and refuses the calculation, the first field the user types shown.
#include <filesystem>

#include "piers/MURpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "testsupport/PileOnCapCases.h"
#include "testsupport/SupportTestSupport.h"

using piertest::MURpierViewTest;

namespace {

constexpr char kOffCap[] = "每根桩必须整根位于承台之内：由横桥向桩基列数、顺桥向桩基列数、横桥向桩基间距、顺桥向桩基间距与桩基中心偏心x、"
                           "桩基中心偏心y定出的桩位上，桩身不得超出承台长度和承台宽度所围的承台。";

std::string Listing(const testsupport::TempDir& files, const std::string& name)
{
    return supporttest::BookText(testsupport::ReadFileBytes(files.File(name + "_结果_墙式桥墩_复核数据.txt")));
}

}  // namespace

TEST_F(MURpierViewTest, EveryPileOfARegularOrQuincunxLayoutStandsWholeOnTheCap)
{
    ShowFrameActive();
    for (const testsupport::TPileOnCapCase& c : testsupport::kPileOnCapCases) {
        const std::string path = m_files.File(std::string(c.name) + ".mrp");
        {
            CMURpier pier;
            pier.m_Foundation.SetSizes(1.4, testsupport::kTableCapAcross, testsupport::kTableCapAlong, 0, 0, 0, 0);
            pier.m_PileGroup.SetEccentricity(c.eccX, c.eccY);
            pier.m_PileGroup.Set(TPileGroup::Bored, c.arrangement, c.size, c.nx, c.ny, c.sx, c.sy, 40, 0, 0);
            ASSERT_TRUE(pier.SaveToFile(path));
        }
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        EXPECT_FALSE(GetActiveDocument()->IsModified()) << c.name;
        const std::vector<std::string> broken = m_view->GetPage(3)->BrokenRelations();
        if (c.onCap)
            EXPECT_TRUE(broken.empty()) << c.name << ": " << broken.front();
        else
            EXPECT_EQ(broken, std::vector<std::string>{kOffCap}) << c.name;
    }

    // The last one, off the cap by its eccentricity: listed by the data check, and Calculate shows the
    // foundation page with the eccentricity focused; no book.
    const std::string name = testsupport::kPileOnCapCases[std::size(testsupport::kPileOnCapCases) - 1].name;
    m_prompt.Clear();
    m_view->OnButtonClicked(1593);
    EXPECT_NE(Listing(m_files, name).find(std::string("注意：") + kOffCap), std::string::npos);
    ExpectCalculateRefusedAt(kOffCap, 3, 1119);
    EXPECT_FALSE(std::filesystem::exists(m_files.File(name + "_结果_墙式桥墩.txt")));
}

// A pile group larger than any calculation takes (100 × 100 piles pass every range) is refused
// before the service is asked, its counts named; the largest group accepted is drawn at once.
TEST_F(MURpierViewTest, APileGroupLargerThanTheCalculationTakesIsRefusedWithItsCounts)
{
    ShowFrameActive();
    const std::string path = m_files.File("群桩.mrp");
    {
        CMURpier pier;
        pier.m_Foundation.SetSizes(1.4, 200, 200, 0, 0, 0, 0);
        pier.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 100, 100, 1.5, 1.5, 40, 0, 0);
        ASSERT_TRUE(pier.SaveToFile(path));
    }
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    const std::string message = "由横桥向桩基列数和顺桥向桩基列数排出的桩不得多于170根。";
    EXPECT_EQ(m_view->GetPage(3)->BrokenRelations(), std::vector<std::string>{message});
    ExpectCalculateRefusedAt(message, 3, 1110);

    // 8 × 8 is taken, and its plan drawn.
    m_view->GetPage(3)->SetDlgItemText(1110, "8");
    m_view->GetPage(3)->SetDlgItemText(1111, "8");
    EXPECT_TRUE(m_view->GetPage(3)->BrokenRelations().empty());
}

// A footing's steps, each set back from the one below, leave every layer a plan; steps that eat up
// the footing are listed and refused, the first step field shown.
TEST_F(MURpierViewTest, AFootingsStepsLeaveEveryLayerAPlan)
{
    ShowFrameActive();
    struct Case {
        const char* name;
        double across;  // the first layer's step on each side across
        bool kept;
    } cases[] = {{"台阶内", 4.1, true}, {"台阶过宽", 4.2, false}};
    const std::string message = "扩大基础每层按各层襟边内收后仍须有尺寸：顺桥向、横桥向等襟边之和必须小于基础长度和基础宽度。";
    for (const Case& c : cases) {
        const std::string path = m_files.File(std::string(c.name) + ".mrp");
        {
            CMURpier pier;
            pier.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
            pier.m_Foundation.SetSizes(2.0, 8.4, 5.0, 0, 0, 0, 0);
            pier.m_Foundation.SetLayerCount(2);
            pier.m_Foundation.SetLayer(0, 0.5, 0.5, c.across, 0, 0);
            pier.m_Foundation.SetLayer(1, 0.5, 0.5, 0.5, 0, 0);
            ASSERT_TRUE(pier.SaveToFile(path));
        }
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        const std::vector<std::string> broken = m_view->GetPage(3)->BrokenRelations();
        EXPECT_EQ(broken, c.kept ? std::vector<std::string>{} : std::vector<std::string>{message}) << c.name;
    }
    ExpectCalculateRefusedAt(message, 3, 1110);
}
