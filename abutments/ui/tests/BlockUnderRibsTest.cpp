// The elevation and the side view of the rib abutment on its cap or footing: the block stands under
// the ribs, each of its layers as wide as the calculation takes it, the piles from its underside; on
// the body page's sketch, in the preview and in the whole bridge's elevation, which draws the last
// support seen from behind.
#include <cmath>
#include <string>

#include "abutments/RIBabutment.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "sketch/Pictal.h"
#include "testsupport/DrawnCapPlan.h"
#include "testsupport/DrawnUprightBlock.h"

using ribtest::RibViewTest;
using testsupport::ExpectBlockUnderTheBody;
using testsupport::RecordedCalls;
using testsupport::TDrawnBox;
using testsupport::TUprightBlockCase;
using testsupport::UprightBlockCases;

// Each block saved under code 0, 1 or 2 in turn and opened. The body page's elevation (at 1 a metre)
// stands it under the ribs about the abutment's centre at 0; its side view and the preview's (at 100)
// stand its layers one on the other over the piles. Seen from behind, the side view is the one seen
// from the front turned round about its reference point: the block and its layers too.
TEST_F(RibViewTest, TheBlockStandsUnderTheRibsOnTheBodyPageInThePreviewAndSeenFromBehind)
{
    int code = 0;
    for (const TUprightBlockCase& c : UprightBlockCases()) {
        SCOPED_TRACE(testing::Message() << c.name << ", code " << code);
        const std::string path = m_files.File(std::string(c.name) + ".rba");
        CRIBabutment abutment = testsupport::OnUprightBlock<CRIBabutment>(c);
        {
            CCalculationCodeScope scope(code);
            abutment.m_ProjectInfo.SetCodeIndex(code);
            ASSERT_TRUE(abutment.SaveToFile(path));
        }
        code = (code + 1) % 3;
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        {
            SCOPED_TRACE("台身页立面");
            ExpectBlockUnderTheBody(RecordedCalls([&](CPictal* p) { Body().DrawElevationSketch(p); }), c,
                {true, 1, 0, true, false});
        }
        {
            SCOPED_TRACE("台身页侧面");
            ExpectBlockUnderTheBody(RecordedCalls([&](CPictal* p) { Body().DrawSideSketch(p); }), c,
                {false, 1, NAN, false, false});
        }
        {
            SCOPED_TRACE("预览侧面图");
            ExpectBlockUnderTheBody(RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, 1, 3); }), c,
                {false, 100, NAN, false, false});
        }
        SCOPED_TRACE("全桥立面（反向）");
        constexpr double x = 5000, y = 3000;
        const auto side = [&](bool mirror) {
            return RecordedCalls([&](CPictal* p) { abutment.DrawSide(p, x, y, false, false, 100, false, mirror); });
        };
        const std::vector<TPictalCall> behind = side(true);
        ExpectBlockUnderTheBody(behind, c, {false, 100, NAN, false, true});
        const std::vector<TDrawnBox> front = testsupport::ReadDrawnUpright(side(false), c, 100).layers;
        const std::vector<TDrawnBox> back = testsupport::ReadDrawnUpright(behind, c, 100).layers;
        ASSERT_EQ(back.size(), front.size());
        for (size_t i = 0; i < front.size(); ++i) {
            EXPECT_NEAR(back[i].left, 2 * x - front[i].Right(), 1e-6) << i;
            EXPECT_NEAR(back[i].bottom, front[i].bottom, 1e-9) << i;
        }
    }
}
