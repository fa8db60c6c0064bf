#pragma once
// What a support's recorded elevation or side view shows of its cap or footing: the block's layers
// one on the other, what stands on its top and the piles under it, held against a table of blocks
// whose layers' extents were worked out by hand (a rectangular cap, an irregular cap, the same cap
// parallel to a skewed bridge axis, an irregular footing of two layers).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "drawctl/PictalAbi.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/sections/PolygonSection.h"
#include "sketch/PictalRecorder.h"

namespace testsupport {

// A block 1.4 m high in its layers; its extents from the base up, in metres about the support's
// centre: across the bridge (the elevation) and along it (the side view), each [from, to].
struct TUprightBlockCase {
    const char* name;
    int kind;
    int layers;
    int parallel;  // to the bridge axis, skewed 60 degrees
    std::vector<std::array<double, 2>> across, along;
};

inline constexpr double kUprightBlockHeight = 1.4;

// An irregular cap 6 m across and 4 m along; parallel to the axis skewed 60 degrees its sides lean by
// cot 60 along, so that it reaches 2 cot 60 further across at either end. The footing of that outline
// sets its top layer back by ledges of 0.6 m at the front and the back (an irregular footing's ledges
// along stand out alike) and 0.5 m on either side.
inline const std::vector<TUprightBlockCase>& UprightBlockCases()
{
    const double lean = 2 / std::tan(60 * M_PI / 180);
    static const std::vector<TUprightBlockCase> cases = {
        {"矩形承台", TFoundationBlock::RectangularCap, 1, 0, {{-4.2, 4.2}}, {{-2.5, 2.5}}},
        {"不规则承台", TFoundationBlock::IrregularCap, 1, 0, {{-3, 3}}, {{-2, 2}}},
        {"不规则承台-斜交平行", TFoundationBlock::IrregularCap, 1, 1, {{-3 - lean, 3 + lean}}, {{-2, 2}}},
        {"不规则扩大基础", TFoundationBlock::IrregularFooting, 2, 0, {{-3, 3}, {-2.5, 2.5}}, {{-2, 2}, {-1.4, 1.4}}},
    };
    return cases;
}

// A support of its type on the block of the case: a rectangular block 8.4 m × 5 m, the irregular
// one of the 6 m × 4 m outline, under 2 × 2 piles of 1.2 m at 4 m × 2 m that stand on every cap.
template <class TSupport>
TSupport OnUprightBlock(const TUprightBlockCase& c)
{
    TSupport support;
    support.m_Superstructure.m_dSkew = c.parallel ? 60 : 90;
    TFoundationBlock& block = support.m_Foundation;
    block.SetKind(c.kind);
    block.SetSizes(kUprightBlockHeight, 8.4, 5.0, 0, 0, 0, 0);
    block.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    block.m_nParallel = c.parallel;
    block.SetLayerCount(c.layers);
    for (int i = 0; i < c.layers; ++i)
        block.SetLayer(i, 0.6, 0.6, 0.5, 0, 0);
    support.m_PileGroup.SetAngle(c.parallel ? 60 : 90);
    support.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 4.0, 2.0, 40, 0, 0);
    return support;
}

// An unturned rectangle as the control places it by its anchor.
struct TDrawnBox {
    double left = 0, bottom = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Top() const { return bottom + height; }
};

inline TDrawnBox PlacedRectangle(const TPictalCall& c)
{
    const double x = c.args[0].ToDouble(), y = c.args[1].ToDouble(), h = c.args[2].ToDouble(),
                 w = c.args[3].ToDouble();
    const int anchor = c.args[5].ToInt();
    const double left = anchor == 1 || anchor == 2 || anchor == 5   ? x - w
                        : anchor == 4 || anchor == 6 || anchor == 8 ? x - w / 2
                                                                    : x;
    const double bottom = anchor == 2 || anchor == 3 || anchor == 6   ? y - h
                          : anchor == 5 || anchor == 7 || anchor == 8 ? y - h / 2
                                                                      : y;
    return {left, bottom, w, h};
}

// An upright view of a support as recorded at `scale`: the layers of the block of the case (the
// lowest shown black unturned rectangles as high as one of its layers, from the base up), the other
// such rectangles but a cushion a tenth of a metre high (what stands on the block and above), and
// the top of the piles (the highest of the pile group's magenta strokes; -HUGE_VAL without piles).
struct TDrawnUpright {
    std::vector<TDrawnBox> layers, others;
    double pileTop = -HUGE_VAL;
};

inline TDrawnUpright ReadDrawnUpright(const std::vector<TPictalCall>& calls, const TUprightBlockCase& c, double scale)
{
    constexpr int kBlack = 0, kMagenta = 0xFF00FF;
    const double layerHeight = scale * kUprightBlockHeight / c.layers;
    TDrawnUpright drawn;
    std::vector<TDrawnBox> layers;
    bool piles = false;
    for (const TPictalCall& call : calls) {
        if (call.id == DISPID_PICTAL_ADDLAYER) {
            piles = call.args[0].ToString() == "桩基础";
        } else if (call.id == DISPID_PICTAL_XUPDATE) {
            piles = false;
        } else if (piles && call.id == DISPID_PICTAL_XLINE && call.args[4].ToInt() == kMagenta) {
            drawn.pileTop = std::max({drawn.pileTop, call.args[1].ToDouble(), call.args[3].ToDouble()});
        } else if (call.id == DISPID_PICTAL_XRECTANGLE && call.args[6].ToInt() == kBlack &&
                   call.args[4].ToDouble() == 0 && call.args.back().ToInt() != 0) {
            const TDrawnBox box = PlacedRectangle(call);
            if (std::fabs(box.height - layerHeight) < 1e-9)
                layers.push_back(box);
            else if (std::fabs(box.height - 0.1 * scale) > 1e-9)
                drawn.others.push_back(box);
        }
    }
    std::sort(layers.begin(), layers.end(), [](const TDrawnBox& a, const TDrawnBox& b) { return a.bottom < b.bottom; });
    layers.resize(std::min(layers.size(), size_t(c.layers)));
    drawn.layers = layers;
    return drawn;
}

// How an upright view is held against its block.
struct TUprightView {
    bool across;     // the elevation, looking along the bridge; else the side view, looking across it
    double scale;    // drawing units a metre
    double centre;   // the support's centre line in drawing units; NAN where the view does not show it
    bool body;       // what stands on the block is drawn with rectangles, its foot on the block's top
    bool mirrored;   // the side view turned round, the bridge's far end on the left
};

// The block of the case stands in the view `v` drawn by `calls`: its layers one on the other from its
// underside, each as wide as the case gives it, about the support's centre (or, where the view does
// not show it, each where it lies from the base); what stands on it on its top; the piles under a cap
// from its underside, none under a footing.
inline void ExpectBlockUnderTheBody(const std::vector<TPictalCall>& calls, const TUprightBlockCase& c, TUprightView v)
{
    const TDrawnUpright drawn = ReadDrawnUpright(calls, c, v.scale);
    ASSERT_EQ(drawn.layers.size(), size_t(c.layers));
    const std::vector<std::array<double, 2>>& spans = v.across ? c.across : c.along;
    auto from = [&](size_t i) { return v.mirrored ? -spans[i][1] : spans[i][0]; };
    for (size_t i = 0; i < drawn.layers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        const TDrawnBox& layer = drawn.layers[i];
        if (i > 0) {
            EXPECT_NEAR(layer.bottom, drawn.layers[i - 1].Top(), 1e-9);
        }
        EXPECT_NEAR(layer.width, v.scale * (spans[i][1] - spans[i][0]), 1e-6);
        if (std::isnan(v.centre)) {
            EXPECT_NEAR(layer.left - drawn.layers[0].left, v.scale * (from(i) - from(0)), 1e-6);
        } else {
            EXPECT_NEAR(layer.left, v.centre + v.scale * from(i), 1e-6);
        }
    }
    if (v.body) {
        double foot = HUGE_VAL;
        for (const TDrawnBox& b : drawn.others)
            foot = std::min(foot, b.bottom);
        EXPECT_NEAR(foot, drawn.layers.back().Top(), 1e-9);
    }
    if (c.kind == TFoundationBlock::IrregularFooting) {
        EXPECT_EQ(drawn.pileTop, -HUGE_VAL);
    } else {
        EXPECT_NEAR(drawn.pileTop, drawn.layers.front().bottom, 1e-9);
    }
}

// The centre of the lowest of what stands on the block in a recorded view (a pier's body, drawn
// about the pier's centre).
inline double BodyCentre(const std::vector<TPictalCall>& calls, const TUprightBlockCase& c, double scale)
{
    const TDrawnUpright drawn = ReadDrawnUpright(calls, c, scale);
    const TDrawnBox* lowest = nullptr;
    for (const TDrawnBox& b : drawn.others)
        if (!lowest || b.bottom < lowest->bottom)
            lowest = &b;
    return lowest ? lowest->left + lowest->width / 2 : NAN;
}

}  // namespace testsupport
