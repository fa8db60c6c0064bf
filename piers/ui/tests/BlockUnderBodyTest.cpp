// The elevation and the side view of a pier on its cap or footing: the block stands under the body,
// its top at the body's foot, each of its layers as wide as the calculation takes it about the pier's
// centre, and the piles start at its underside; on the body page's sketch as in the preview, for
// the rectangular and the irregular cap and the irregular footing.
#include <cmath>
#include <string>

#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "sketch/Pictal.h"
#include "testsupport/DrawnCapPlan.h"
#include "testsupport/DrawnUprightBlock.h"

using piertest::HollowPierViewTest;
using piertest::MURpierViewTest;
using piertest::PierViewTest;
using testsupport::ExpectBlockUnderTheBody;
using testsupport::RecordedCalls;
using testsupport::TUprightBlockCase;
using testsupport::UprightBlockCases;

namespace {

template <class TViewTest>
class BlockUnderBodyTest : public TViewTest {
protected:
    // Each block saved under code 0, 1 or 2 in turn and opened: the body page's elevation and side
    // view (at 1 a metre, about the pier's centre at 0) and the preview's side view (at 100, about the
    // body's centre) stand the block under the body.
    template <class TSupport>
    void CheckBodyPageAndPreview()
    {
        int code = 0;
        for (const TUprightBlockCase& c : UprightBlockCases()) {
            SCOPED_TRACE(testing::Message() << c.name << ", code " << code);
            const std::string path = this->m_files.File(std::string(c.name) + "." + TSupport::kExtension);
            {
                CCalculationCodeScope scope(code);
                TSupport support = testsupport::OnUprightBlock<TSupport>(c);
                support.m_ProjectInfo.SetCodeIndex(code);
                ASSERT_TRUE(support.SaveToFile(path));
            }
            code = (code + 1) % 3;
            this->OpenFile(path);
            ASSERT_EQ(this->m_view->m_strPath, path);
            {
                SCOPED_TRACE("墩身页立面");
                ExpectBlockUnderTheBody(RecordedCalls([&](CPictal* p) { this->Body().DrawElevationSketch(p); }), c,
                    {true, 1, 0, true, false});
            }
            {
                SCOPED_TRACE("墩身页侧面");
                ExpectBlockUnderTheBody(RecordedCalls([&](CPictal* p) { this->Body().DrawSideSketch(p); }), c,
                    {false, 1, 0, true, false});
            }
            SCOPED_TRACE("预览侧面图");
            const std::vector<TPictalCall> preview =
                RecordedCalls([&](CPictal* p) { this->m_view->DrawPreview(p, 1, 3); });
            ExpectBlockUnderTheBody(preview, c, {false, 100, testsupport::BodyCentre(preview, c, 100), true, false});
        }
    }
};

using ColumnsOnBlockTest = BlockUnderBodyTest<PierViewTest>;
using WallOnBlockTest = BlockUnderBodyTest<MURpierViewTest>;
using HollowBodyOnBlockTest = BlockUnderBodyTest<HollowPierViewTest>;

}  // namespace

TEST_F(ColumnsOnBlockTest, TheBlockStandsUnderTheColumnsOnTheBodyPageAndInThePreview)
{
    CheckBodyPageAndPreview<CPLLpier>();
}

TEST_F(WallOnBlockTest, TheBlockStandsUnderTheWallOnTheBodyPageAndInThePreview)
{
    CheckBodyPageAndPreview<CMURpier>();
}

TEST_F(HollowBodyOnBlockTest, TheBlockStandsUnderTheBodyOnTheBodyPageAndInThePreview)
{
    CheckBodyPageAndPreview<CHLWpier>();
}
