/*
 * Checks TFoundationBlock's sums, plan geometry, record bytes and report text against worked
 * figures. `Block` builds a block of a given kind from its leading sizes and a layer count, and
 * `StoreShape` gives the bytes of an outline, so an expected record can be built one field at a
 * time. Geometry tests read areas and volumes per kind, plan loops, widths and layer bounds.
 * Stream tests compare stored bytes and load older and malformed records. Text tests need the code
 * content's option lists filled from a temporary grade folder before `WriteText` runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/codes/CodeContent.h"
#include "model/records/FoundationBlock.h"
#include "model/tests/DataTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using datatest::Bytes;
using datatest::Load;
using datatest::Store;

// Writes the shape through an in-memory archive so the expected record can end with the outline's
// bytes exactly as `Store(b)` appends them.
std::vector<uint8_t> StoreShape(const CSectionShape& s)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    ar << s;
    return file.Data();
}

TFoundationBlock Block(int kind, std::initializer_list<double> sizes, int layers = 1)
{
    TFoundationBlock b;
    b.SetKind(kind);
    std::vector<double> s(sizes);
    // Padding with zeros lets callers give only the leading sizes, so `Block(7, {2.0, 8.0, 6.0},
    // 2)` yields sizes 2, 8, 6, 0, 0, 0, 0 and two layers; a list longer than seven would be cut.
    s.resize(7, 0.0);
    b.SetSizes(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    b.SetLayerCount(layers);
    return b;
}

TEST(FoundationBlockGeometry, AreasAndVolumesByKind)
{
    // `count`, `spacing`, `angle` and `diameter` go unchanged to both `GetLayerPlanArea` and
    // `GetVolume`; most cases pass a diameter of -1.
    struct Case {
        const char* name;
        TFoundationBlock block;
        int count;
        double spacing, angle, diameter;
        double area, volume;
    };
    const double d = 1.2, t = 0.8;
    // Three columns at 4.0 leave two gaps; each gap's strip 4 × t loses the column area inside it,
    // half a column at each end, which is the circle-and-strip overlap (d² asin(t/d) + t√(d² −
    // t²)) / 2 for d 1.2 and t 0.8.
    const double tieArea = (4 * t - (d * d * std::asin(t / d) + t * std::sqrt(d * d - t * t)) / 2) * 2;
    TFoundationBlock skewCap = Block(0, {2.0, -6.0, 5.0});
    skewCap.m_nParallel = 1;
    TFoundationBlock irregularCap = Block(3, {1.5});
    irregularCap.m_Outline.SetLines({TLine(0, 4, 0), TLine(2, 4, 0), TLine(3, 2, 0)}, 0, 0);
    TFoundationBlock steps = Block(7, {2.0, 8.0, 6.0}, 2);
    // Ledges of 0.5 across on each side and 0.5 front with 0.25 back leave the second layer 8 − 1
    // = 7 by 6 − 0.75 = 5.25.
    steps.SetLayer(0, 0.5, 0.25, 0.5, 0, 0);
    // With no layers the plan area is still 8 × 6 = 48 but the volume is 0.
    TFoundationBlock noLayers = Block(7, {2.0, 8.0, 6.0}, 0);
    TFoundationBlock irregularFooting = Block(10, {2.0}, 2);
    irregularFooting.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    irregularFooting.SetLayer(0, 0.5, 0.5, 1.0, 0, 0);
    // Worked figures: cap beam 10 × 2 × 2 = 40, tapered ends of height 1 over 2 m cut two wedges
    // of 2 each, leaving 36; a beam of 1.5 over two gaps of 4 gives 12; the U footing is 30 less a
    // notch of 3 × 3.8 = 18.6, the L footing 30 less 4.5 × 3.8 = 12.9; the stepped volumes match
    // each layer taking half the height of 2.0.
    const Case cases[] = {
        {"rectangular cap", Block(0, {1.6, 8.5, 6.0}), 0, 0, 90, -1, 51.0, 81.6},
        {"cap along the skew", skewCap, 0, 0, 60, -1, 30.0 / std::sin(M_PI / 3), 60.0 / std::sin(M_PI / 3)},
        {"tie beams", Block(1, {1.2, 0, 0, 0, 0, t}), 3, 4.0, 90, d, tieArea, 1.2 * tieArea},
        {"tie beam wider than the column", Block(1, {1.0, 0, 0, 0, 0, 1.5}), 3, 4.0, 90, d, 12.0, 12.0},
        {"tie beam of one column", Block(1, {1.2, 0, 0, 0, 0, t}), 1, 4.0, 90, d, 0.0, 0.0},
        {"dumbbell", Block(2, {2.0, 8.5, 6.0, 0, 2.0, 1.5}), 2, 0, 90, -1, 30.75, 61.5},
        {"dumbbell without teeth", Block(2, {2.0, 8.5, 6.0, 0, 2.0, 1.5}), 0, 0, 90, -1, 51.0, 102.0},
        {"irregular cap", irregularCap, 0, 0, 90, -1, 11.0, 16.5},
        {"no cap", Block(4, {1.6, 8.5, 6.0}), 0, 0, 90, -1, 0.0, 0.0},
        {"cap beam", Block(6, {2.0, 10.0, 2.0}), 0, 0, 90, -1, 0.0, 40.0},
        {"tapered cap beam", Block(6, {2.0, 10.0, 2.0, 1.0, 2.0}), 0, 0, 90, -1, 0.0, 36.0},
        {"footing of two steps", steps, 0, 0, 90, -1, 48.0, (48.0 + 7.0 * 5.25)},
        {"footing without layers", noLayers, 0, 0, 90, -1, 48.0, 0.0},
        {"U footing", Block(8, {1.0, 6.0, 5.0, 0, 1.5, 1.2}), 0, 0, 90, -1, 18.6, 18.6},
        {"L footing", Block(9, {1.0, 6.0, 5.0, 0, 1.5, 1.2}), 0, 0, 90, -1, 12.9, 12.9},
        {"irregular footing", irregularFooting, 0, 0, 90, -1, 24.0, (24.0 + 4.0 * 3.0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.block.GetLayerPlanArea(c.count, c.spacing, c.angle, c.diameter, 0), c.area, 1e-9) << c.name;
        const double v = c.block.GetVolume(c.count, c.spacing, c.angle, c.diameter);
        EXPECT_FALSE(std::isnan(v)) << c.name;
        EXPECT_NEAR(v, c.volume, 1e-9) << c.name;
    }
    // The second layer of the stepped footings.
    EXPECT_NEAR(steps.GetLayerPlanArea(0, 0, 90, -1, 1), 7.0 * 5.25, 1e-12);
    EXPECT_NEAR(steps.GetLayerPlanArea(0, 0, 90, -1, 5), 7.0 * 5.25, 1e-12);  // limited to the last layer
    EXPECT_NEAR(irregularFooting.GetLayerPlanArea(0, 0, 90, -1, 1), 4.0 * 3.0, 1e-12);
}

TEST(FoundationBlockGeometry, PlanOutlineAndExtents)
{
    // A negative width comes back raw from `GetPlanWidth`, while `GetSkewWidth` gives its size,
    // 8.5; a rectangular cap has no plan loops.
    TFoundationBlock cap = Block(0, {1.6, -8.5, 6.0});
    EXPECT_EQ(cap.GetPlanWidth(60), -8.5);
    EXPECT_EQ(cap.GetPlanLength(60), 6.0);
    EXPECT_TRUE(cap.GetPlanLoops(90).empty());
    EXPECT_EQ(cap.GetSkewWidth(60), 8.5);
    cap.m_nParallel = 1;
    cap.SetSizes(1.6, 8.5, 6, 0, 0, 0, 0);
    // With the flag the width is taken along the skew: 8.5 × sin 30° = 4.25.
    EXPECT_NEAR(cap.GetSkewWidth(30), 4.25, 1e-12);

    TFoundationBlock u = Block(8, {1.0, 6.0, 5.0, 0, 1.5, 1.2});
    const std::vector<TLoop> loops = u.GetPlanLoops(90);
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_EQ(loops[0].size(), 8u);
    EXPECT_NEAR(loops[0][1].y, 4.4, 1e-12);
    EXPECT_NEAR(u.GetPlanWidth(45), 6.0, 1e-12);
    EXPECT_NEAR(u.GetPlanLength(45), 5.0, 1e-12);

    // With the flag the plan is sheared by the skew; the extents stay those at 90 degrees.
    TFoundationBlock r = Block(7, {1.0, 6.0, 4.0});
    r.m_nParallel = 1;
    // The shear moves each corner by half the length times cot 45°, 2 × 1 = 2, so the half width 3
    // becomes 5 on one side and −5 on the other.
    const TLoop sheared = r.GetPlanLoops(45)[0];
    EXPECT_NEAR(sheared[0].x, 3.0 + 2.0, 1e-12);
    EXPECT_NEAR(sheared[2].x, -3.0 - 2.0, 1e-12);
    EXPECT_NEAR(r.GetPlanWidth(45), 6.0, 1e-12);
}

TEST(FoundationBlockLayers, SetAndGetStayWithinTheLayers)
{
    TFoundationBlock b;
    b.SetLayerCount(2);
    b.SetLayer(1, 1, 2, 3, 4, 5);
    // Indices 2 and −1 lie outside two layers and must change nothing.
    b.SetLayer(2, 9, 9, 9, 9, 9);
    b.SetLayer(-1, 9, 9, 9, 9, 9);
    // Seeded with 7 so an output left untouched would show.
    double o[5] = {7, 7, 7, 7, 7};
    b.GetLayer(1, o[0], o[1], o[2], o[3], o[4]);
    EXPECT_EQ(o[4], 5.0);
    // Index 3 reads the last layer, whose first offset was set to 1.
    b.GetLayer(3, o[0], o[1], o[2], o[3], o[4]);
    EXPECT_EQ(o[0], 1.0);
    // Five offsets per layer for two layers.
    EXPECT_EQ(b.m_Offsets.size(), 10u);
}

TEST(FoundationBlockStream, DefaultRecordBytesAndOlderForms)
{
    TFoundationBlock b;
    Bytes expected;
    // The twelve doubles that follow are the seven sizes and one layer's five offsets; after them
    // come kind, parallel flag and layer count.
    expected.I32(12).I32(3).I32(0);
    for (double v : {1.6, 8.5, 6.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
        expected.F64(v);
    expected.I32(0).I32(0).I32(1);
    expected.Append(Store(b.m_Material)).Append(StoreShape(b.m_Outline));
    EXPECT_EQ(Store(b), expected.Get()) << testsupport::Hex(Store(b));

    const std::vector<uint8_t> tail = Bytes().Append(Store(b.m_Material)).Append(StoreShape(b.m_Outline)).Get();
    // The older one-int form: flag 0, no layers, the seven sizes.
    Bytes old;
    // The one-int form has only the kind after its doubles; loading it must clear a set parallel
    // flag and leave no layers, so the volume is 0.
    old.I32(7).I32(1).I32(0);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0})
        old.F64(v);
    old.I32(9).Append(tail);
    TFoundationBlock o;
    o.m_nParallel = 1;
    Load(old.Get(), o);
    EXPECT_EQ(o.m_nKind, 9);
    EXPECT_EQ(o.m_nParallel, 0);
    EXPECT_EQ(o.m_nLayers, 0);
    EXPECT_EQ(o.m_dSize[6], 7.0);
    EXPECT_EQ(o.GetVolume(0, 0, 90, -1), 0.0);

    // 7 + 5n + 1 doubles: the sizes and offsets stay as they were.
    Bytes extra;
    extra.I32(13).I32(3).I32(0);
    for (int k = 0; k < 13; ++k)
        extra.F64(9.0);
    extra.I32(7).I32(0).I32(1).Append(tail);
    TFoundationBlock e;
    // The thirteen nines are skipped, yet the kind after them is still read.
    Load(extra.Get(), e);
    EXPECT_EQ(e.m_nKind, 7);
    EXPECT_EQ(e.m_dSize[0], 1.6);
    EXPECT_EQ(e.Offset(0, 0), 0.0);

    // A stored footing reads back whole; a negative layer count is refused.
    TFoundationBlock f = Block(7, {2.0, 8.0, 6.0}, 2);
    f.SetLayer(1, 0.1, 0.2, 0.3, 0.4, 0.5);
    TFoundationBlock back;
    Load(Store(f), back);
    EXPECT_EQ(back.m_nLayers, 2);
    EXPECT_EQ(back.Offset(1, 4), 0.5);
    Bytes negative;
    // Two doubles, then kind 7, flag 0 and a layer count of −1.
    negative.I32(2).I32(3).I32(0).F64(1).F64(1).I32(7).I32(0).I32(-1).Append(tail);
    TFoundationBlock n;
    EXPECT_THROW(Load(negative.Get(), n), CArchiveException);
}

TEST(FoundationBlockText, BookLines)
{
    testsupport::TempDir dir;
    // Filling the option lists from a temporary folder lets the material write its text without a
    // real grade folder.
    GetCodeContent(0)->SetGradeFolder(dir.Path());
    GetCodeContent(0)->FillOptionLists(0);
    std::string material;
    TFoundationBlock cap;
    cap.m_Material.WriteText(material, nullptr);
    std::string text;
    cap.m_nParallel = 1;
    // With the parallel flag set, the shape line carries the parallel wording.
    cap.WriteText(text, nullptr, 12, 90);
    // Each size is named as the foundation page names its field: 承台长度 the second size, 承台宽度 the third.
    EXPECT_EQ(text, "\r\n<承台>\r\n" + material +
            "\r\n承台形状：矩形承台轴线与桥梁轴线平行\r\n承台宽度：6.000m\r\n承台长度：8.500m\r\n承台高度：1.600m");

    // A dumbbell's tooth and web and a tie beam's width as the page labels them (铃齿宽度, 系梁宽度).
    TFoundationBlock dumbbell = Block(2, {1.5, 8.4, 5.7, 0, 2.0, 1.25});
    dumbbell.m_Material = cap.m_Material;
    dumbbell.WriteText(text, nullptr, 12, 90);
    EXPECT_NE(text.find("\r\n承台宽度：5.700m\r\n承台长度：8.400m\r\n承台高度：1.500m\r\n铃齿宽度：2.000m"
                        "\r\n系梁宽度：1.250m"),
        std::string::npos)
        << text;
    TFoundationBlock tie = Block(1, {1.4, 8.4, 5.0, 0, 2.0, 1.2});
    tie.m_Material = cap.m_Material;
    // Each call replaces `text`, so the exact comparison sees the tie beam's lines only.
    tie.WriteText(text, nullptr, 12, 90);
    EXPECT_EQ(text, "\r\n<系梁>\r\n" + material + "\r\n系梁宽度：1.200m\r\n系梁高度：1.400m");

    TFoundationBlock beam = Block(6, {2.0, 10.0, 2.0, 1.0, 2.0, 0.0, 0.25});
    beam.m_Material = cap.m_Material;
    beam.WriteText(text, nullptr, 12, 90);
    EXPECT_EQ(text, "\r\n<盖梁>\r\n" + material +
            "\r\n盖梁长度：10.000m\r\n盖梁高度：2.000m\r\n盖梁宽度：2.000m\r\n盖梁端部高度：1.000m"
            "\r\n盖梁变高段长度：2.000m\r\n桥梁轴线对盖梁中线的偏心矩：0.250m");

    TFoundationBlock footing = Block(7, {2.0, 8.0, 6.0}, 2);
    footing.m_Material = cap.m_Material;
    footing.SetLayer(0, 0.5, 0.25, 0.5, 0, 0);
    // With 13 the footing writes a two-column ledge table; the U footing drops it with 13 and
    // writes five columns with 12.
    footing.WriteText(text, nullptr, 13, 90);
    EXPECT_EQ(text, "\r\n<扩大基础>\r\n" + material +
            "\r\n基础形状：矩形\r\n基础宽度：6.000m\r\n基础长度：8.000m\r\n基础高度：2.000m\r\n基础层数：2"
            "\r\n各层襟边尺寸如下：\r\n层号│顺桥向│横桥向\r\n──┼───┼───\r\n  1 │  0.50│  0.50\r\n  2 │  0.00│  0.00");
    footing.SetKind(8);
    footing.WriteText(text, nullptr, 13, 90);
    EXPECT_EQ(text.find("层号"), std::string::npos);
    footing.WriteText(text, nullptr, 12, 90);
    EXPECT_NE(text.find("\r\n层号│顺河心│顺河岸│横外侧│横内侧│顺台内"), std::string::npos);
    EXPECT_NE(text.find("U型"), std::string::npos);

    TFoundationBlock none = Block(4, {1.0});
    // Kind 4 writes nothing and returns an empty string.
    EXPECT_EQ(none.WriteText(text, nullptr, 12, 90), "");
}

}  // namespace
