// The side view of a pier on a pile cap: the cap stands under the body, its top at the body's foot,
// and the piles start at its underside, on the body page's sketch as in the preview, for the
// rectangular and the irregular cap.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/DrawnCapPlan.h"

using piertest::HollowPierViewTest;
using piertest::MURpierViewTest;
using piertest::PierViewTest;
using testsupport::RecordedCalls;

namespace {

constexpr double kCapHeight = 1.4;
constexpr int kBlack = 0, kMagenta = 0xFF00FF;

// The bottom of an unturned rectangle as the control places it by its anchor.
double RectangleBottom(const TPictalCall& c)
{
    const double y = c.args[1].ToDouble(), h = c.args[2].ToDouble();
    switch (c.args[5].ToInt()) {
    case 2: case 3: case 6: return y - h;
    case 5: case 7: case 8: return y - h / 2;
    default: return y;
    }
}

// Reads a side view drawn at `scale`: the cap (the lowest black rectangle as high as the cap), the
// foot of what stands on it (the lowest of the other shown black rectangles but a cushion a tenth of
// a metre high) and the top of the piles (the highest of the pile group's magenta strokes).
void ExpectCapUnderTheBody(const std::vector<TPictalCall>& calls, double scale)
{
    double capBottom = HUGE_VAL, capHeight = 0, foot = HUGE_VAL, pileTop = -HUGE_VAL;
    bool piles = false;
    for (const TPictalCall& c : calls) {
        if (c.id == DISPID_PICTAL_ADDLAYER)
            piles = c.args[0].ToString() == "桩基础";
        else if (c.id == DISPID_PICTAL_XUPDATE)
            piles = false;
        else if (piles && c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == kMagenta)
            pileTop = std::max({pileTop, c.args[1].ToDouble(), c.args[3].ToDouble()});
        else if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == kBlack && c.args[4].ToDouble() == 0 &&
                 c.args.back().ToInt() != 0) {
            const double h = c.args[2].ToDouble(), bottom = RectangleBottom(c);
            if (std::fabs(h - scale * kCapHeight) < 1e-9) {
                if (bottom < capBottom) {
                    capBottom = bottom;
                    capHeight = h;
                }
            } else if (std::fabs(h - 0.1 * scale) > 1e-9) {
                foot = std::min(foot, bottom);
            }
        }
    }
    ASSERT_LT(capBottom, HUGE_VAL);
    ASSERT_LT(foot, HUGE_VAL);
    ASSERT_GT(pileTop, -HUGE_VAL);
    EXPECT_NEAR(capBottom + capHeight, foot, 1e-9);
    EXPECT_NEAR(pileTop, capBottom, 1e-9);
}

// A support of its type on a cap 1.4 m high: rectangular 8.4 m × 5 m, or the irregular one of 6 m
// × 4 m, with 2 × 2 piles at 4 m × 2 m that stand on both.
template <class TSupport>
TSupport OnCap(int kind)
{
    TSupport support;
    support.m_Foundation.SetKind(kind);
    support.m_Foundation.SetSizes(kCapHeight, 8.4, 5.0, 0, 0, 0, 0);
    support.m_Foundation.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    support.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 4.0, 2.0, 40, 0, 0);
    return support;
}

constexpr int kCaps[] = {TFoundationBlock::RectangularCap, TFoundationBlock::IrregularCap};

template <class TViewTest>
class CapUnderBodyTest : public TViewTest {
protected:
    // Each cap saved and opened: the body page's side view (at 1 a metre) stands the cap under the
    // body.
    template <class TSupport>
    void CheckBodyPageSideViews()
    {
        for (int kind : kCaps) {
            SCOPED_TRACE(kind);
            ASSERT_NO_FATAL_FAILURE(
                this->OpenSaved(OnCap<TSupport>(kind), "承台" + std::to_string(kind) + "." + TSupport::kExtension));
            ExpectCapUnderTheBody(RecordedCalls([&](CPictal* p) { this->Body().DrawSideSketch(p); }), 1);
        }
    }
};

using ColumnsOnCapTest = CapUnderBodyTest<PierViewTest>;
using WallOnCapTest = CapUnderBodyTest<MURpierViewTest>;
using HollowBodyOnCapTest = CapUnderBodyTest<HollowPierViewTest>;

}  // namespace

// The columns' foot on the cap's top on the body page, as in the preview (at 100 a metre).
TEST_F(ColumnsOnCapTest, TheCapStandsUnderTheColumnsOnTheBodyPageAsInThePreview)
{
    CheckBodyPageSideViews<CPLLpier>();
    for (int kind : kCaps) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(OpenSaved(OnCap<CPLLpier>(kind), "预览" + std::to_string(kind) + ".prp"));
        ExpectCapUnderTheBody(RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, 1, 3); }), 100);
    }
}

TEST_F(WallOnCapTest, TheCapStandsUnderTheWallOnTheBodyPage)
{
    CheckBodyPageSideViews<CMURpier>();
}

TEST_F(HollowBodyOnCapTest, TheCapStandsUnderTheBodyOnTheBodyPage)
{
    CheckBodyPageSideViews<CHLWpier>();
}
