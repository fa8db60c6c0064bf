// Section shapes: polygon properties, levels and loops, offsets, unit conversion, the two stored
// layouts, the "*.lines" file and the parametric kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/sections/LinesFile.h"
#include "model/sections/ParametricSection.h"
#include "model/sections/PolygonSection.h"
#include "platform/Archive.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/TestSupport.h"

namespace {

// Little-endian byte builder for golden streams.
struct Bytes {
    std::vector<uint8_t> b;
    // Each builder returns itself, so the fields of a golden stream can be chained in order.
    Bytes& i32(int32_t v) {
        uint8_t t[4];
        std::memcpy(t, &v, 4);
        b.insert(b.end(), t, t + 4);
        return *this;
    }
    Bytes& f64(double v) {
        uint8_t t[8];
        std::memcpy(t, &v, 8);
        b.insert(b.end(), t, t + 8);
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> v) {
        b.insert(b.end(), v);
        return *this;
    }
};

// Stores with the archive as constructed, which the golden-bytes test shows to write the record
// layout.
std::vector<uint8_t> Store(const CSectionShape& s) {
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    ar << s;
    return mem.Data();
}

template <class T>
T Load(const std::vector<uint8_t>& bytes, bool newFormat = true) {
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    ar.SetNewFileFormat(newFormat);
    T s;
    ar >> s;
    // Every byte must be consumed, so a reader that stops early or runs past the end fails the
    // test.
    EXPECT_EQ(mem.Remaining(), 0u);
    return s;
}

CSectionLinesShape Levels(const std::vector<TLine>& levels) {
    CSectionLinesShape s;
    s.SetLines(levels, 0, 0);
    return s;
}

void ExpectLevels(const std::vector<TLine>& expected, const std::vector<TLine>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected[i].y, actual[i].y) << "level " << i;
        EXPECT_DOUBLE_EQ(expected[i].outer, actual[i].outer) << "level " << i;
        EXPECT_DOUBLE_EQ(expected[i].inner, actual[i].inner) << "level " << i;
    }
}

// A 2 by 2 outline with a 1-wide hole from height 0.5 to 1.5. Each pair of levels at one height
// marks where the hole starts or ends, and the area is 4 - 1 = 3.
const std::vector<TLine> kSquareWithHole = {{0, 2, 0}, {0.5, 2, 0}, {0.5, 2, 1}, {1.5, 2, 1}, {1.5, 2, 0}, {2, 2, 0}};

}  // namespace

// ---- properties -----------------------------------------------------------------------------

TEST(SectionProperties, RectangleFromTwoLevels) {
    CSectionLinesShape s = Levels({{0, 2, 0}, {1, 2, 0}});
    ASSERT_EQ(s.Loops().size(), 1u);
    // The loop runs counter-clockwise from the bottom right of the rectangle x -1..1, y 0..1.
    const TLoop expected = {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}};
    EXPECT_EQ(s.Loops()[0], expected);
    EXPECT_DOUBLE_EQ(s.m_dArea, 2);
    EXPECT_DOUBLE_EQ(s.m_dPerimeter, 6);
    EXPECT_DOUBLE_EQ(s.m_dWidth, 2);
    EXPECT_DOUBLE_EQ(s.m_dHeight, 1);
    // Sx = area times centroid height = 2 x 0.5. Ix = 2 x 1^3 / 12 = 1/6 and Iy = 1 x 2^3 / 12 =
    // 2/3.
    EXPECT_DOUBLE_EQ(s.m_dSx, 1);
    EXPECT_DOUBLE_EQ(s.m_dSy, 0);
    EXPECT_NEAR(s.m_dIx, 1.0 / 6, 1e-12);
    EXPECT_NEAR(s.m_dIy, 2.0 / 3, 1e-12);
    EXPECT_NEAR(s.m_dix, std::sqrt(1.0 / 12), 1e-12);
    EXPECT_DOUBLE_EQ(s.m_dTop, 0.5);
    EXPECT_DOUBLE_EQ(s.m_dBottom, 0.5);
    EXPECT_DOUBLE_EQ(s.m_dRight, 1);
    EXPECT_DOUBLE_EQ(s.m_dLeft, 1);
    EXPECT_DOUBLE_EQ(s.GetWidth(), 2);
    EXPECT_DOUBLE_EQ(s.GetHeight(), 1);
    // The parameters hold the polygon encoding of the loops.
    const std::vector<double> params = {1, 4, 1, 0, 1, 1, -1, 1, -1, 0};
    EXPECT_EQ(s.m_params, params);
}

// The standard shapes, some with a hole, against their closed forms.
TEST(SectionProperties, StandardShapesTable) {
    struct Case {
        const char* name;
        std::vector<TLine> levels;
        double A, P, Ix, Iy, top, bottom, width, height;
    };
    // Parallel axes for the T: the 0.4 by 1 stem and the 2 by 0.2 flange, each 0.4 in area and 0.3
    // from the centroid at 0.8.
    const double tIx = 0.4 / 12 + 0.4 * 0.09 + 2 * 0.008 / 12 + 0.4 * 0.09;
    // Parallel axes for the I: two 1 by 0.2 flanges 0.5 from the centroid at 0.6, plus the 0.2 by
    // 0.8 web about its own centre.
    const double iIx = 2 * (0.008 / 12 + 0.2 * 0.25) + 0.2 * 0.512 / 12;
    const Case cases[] = {
        {"solid rectangle", {{0, 2, 0}, {1, 2, 0}}, 2, 6, 1.0 / 6, 2.0 / 3, 0.5, 0.5, 2, 1},
        {"square with centred hole", kSquareWithHole, 3, 8, 15.0 / 12, 15.0 / 12, 1, 1, 2, 2},
        {"box with a low hole",
         {{0, 2, 0}, {0.25, 2, 0}, {0.25, 2, 1}, {0.75, 2, 1}, {0.75, 2, 0}, {1.5, 2, 0}},
         2.5, 7,
         // whole: 2 x 1.5 about y = 0.75; hole 1 x 0.5 at y = 0.5; centroid (2.25 - 0.25) / 2.5 = 0.8
         (2 * 3.375 / 12 + 3 * 0.05 * 0.05) - (0.125 / 12 + 0.5 * 0.3 * 0.3), 1.5 * 8 / 12 - 0.5 / 12,
         0.7, 0.8, 2, 1.5},
        {"T", {{0, 0.4, 0}, {0.2, 0.4, 0}, {0.2, 0.4, 0}, {1.0, 0.4, 0}, {1.0, 2, 0}, {1.2, 2, 0}},
         0.8, 2 * 1.2 + 2 + 0.4 + 2 * 0.8, tIx, 0.064 / 12 + 0.2 * 8 / 12, 0.4, 0.8, 2, 1.2},
        {"I", {{0, 1, 0}, {0.2, 1, 0}, {0.2, 0.2, 0}, {1.0, 0.2, 0}, {1.0, 1, 0}, {1.2, 1, 0}},
         0.56, 2 * 1 + 4 * 0.2 + 2 * 0.8 + 2 * 0.8, iIx, 2 * 0.2 / 12 + 0.8 * 0.008 / 12, 0.6, 0.6, 1, 1.2},
        {"hollow T (hole in the web)",
         {{0, 0.8, 0}, {0.2, 0.8, 0}, {0.2, 0.8, 0.4}, {1.0, 0.8, 0.4}, {1.0, 0.8, 0}, {1.2, 0.8, 0}},
         0.96 - 0.32, 4, 0.8 * 1.728 / 12 - 0.4 * 0.512 / 12, 1.2 * 0.512 / 12 - 0.8 * 0.064 / 12, 0.6,
         0.6, 0.8, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSectionLinesShape s = Levels(c.levels);
        EXPECT_NEAR(s.m_dArea, c.A, 1e-12);
        EXPECT_NEAR(s.m_dPerimeter, c.P, 1e-12);
        EXPECT_NEAR(s.m_dIx, c.Ix, 1e-12);
        EXPECT_NEAR(s.m_dIy, c.Iy, 1e-12);
        EXPECT_NEAR(s.m_dTop, c.top, 1e-12);
        EXPECT_NEAR(s.m_dBottom, c.bottom, 1e-12);
        EXPECT_NEAR(s.m_dWidth, c.width, 1e-12);
        EXPECT_NEAR(s.m_dHeight, c.height, 1e-12);
        // The radii of gyration are checked against sqrt(I / A) from the table rather than against
        // stored numbers.
        EXPECT_NEAR(s.m_dix, std::sqrt(c.Ix / c.A), 1e-12);
        EXPECT_NEAR(s.m_diy, std::sqrt(c.Iy / c.A), 1e-12);
    }
}

TEST(SectionProperties, PointsSectionWithOffCentreHole) {
    // 4 x 4 square with a 1 x 1 hole at x 1..2, y 1..2, both counter-clockwise.
    CSectionPointsShape s;
    s.SetLoops({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, 5.0, 0);
    EXPECT_EQ(s.m_nKind, SECTION_POINTS);
    EXPECT_EQ(s.m_strName, "节点型");
    EXPECT_DOUBLE_EQ(s.m_dCalcLength, 5.0);
    // A = 16 - 1. Each first moment is the square's 16 x 2 minus the hole's 1 x 1.5.
    const double A = 15, Sx = 16 * 2 - 1.5, Sy = 16 * 2 - 1.5, yc = Sx / A;
    EXPECT_DOUBLE_EQ(s.m_dArea, A);
    EXPECT_DOUBLE_EQ(s.m_dSx, Sx);  // about the origin
    EXPECT_DOUBLE_EQ(s.m_dSy, Sy);
    // The square and the hole about the centroid yc, by parallel axes. Iy equals Ix because the
    // shape is symmetric about the diagonal.
    const double Ix = (256.0 / 12 + 16 * (2 - yc) * (2 - yc)) - (1.0 / 12 + (1.5 - yc) * (1.5 - yc));
    EXPECT_NEAR(s.m_dIx, Ix, 1e-12);
    EXPECT_NEAR(s.m_dIy, Ix, 1e-12);
    EXPECT_NEAR(s.m_dTop, 4 - yc, 1e-12);
    // The centroid's x equals yc, so the distance to the left edge at x = 0 is yc.
    EXPECT_NEAR(s.m_dLeft, yc, 1e-12);
    EXPECT_DOUBLE_EQ(s.m_dPerimeter, 16);  // outer loop only
}

TEST(SectionProperties, MirrorYTurnsTheShapeUpsideDown) {
    // The bottom is 2 wide and the top 1 wide, so the centroid lies below mid-height and the top
    // and bottom distances differ.
    const std::vector<TLine> trapezoid = {{0, 2, 0}, {1, 1, 0}};
    CSectionLinesShape plain = Levels(trapezoid);
    CSectionLinesShape turned;
    turned.m_bMirrorY = true;
    turned.SetLines(trapezoid, 0, 0);
    EXPECT_NEAR(turned.m_dSx, -plain.m_dSx, 1e-12);
    EXPECT_NEAR(turned.m_dIx, plain.m_dIx, 1e-12);
    EXPECT_NEAR(turned.m_dTop, plain.m_dBottom, 1e-12);
    EXPECT_NEAR(turned.m_dBottom, plain.m_dTop, 1e-12);
    EXPECT_NE(plain.m_dTop, plain.m_dBottom);
    EXPECT_DOUBLE_EQ(turned.m_dArea, plain.m_dArea);

    // Mirror X: Sy changes sign, left and right swap; both mirrors: a half turn.
    CSectionPointsShape offside;
    // A 2 by 1 rectangle at x 1..3: Sy = 2 x 2 = 4 and Sx = 2 x 0.5 = 1 before mirroring.
    offside.SetLoops({{{1, 0}, {3, 0}, {3, 1}, {1, 1}}}, 0, 0);
    const double sy = offside.m_dSy;
    offside.m_bMirrorX = true;
    offside.CalcProperties();
    EXPECT_DOUBLE_EQ(offside.m_dSy, -sy);
    EXPECT_DOUBLE_EQ(offside.m_dArea, 2);
    EXPECT_DOUBLE_EQ(offside.m_dLeft, offside.m_dRight);
    offside.m_bMirrorY = true;
    offside.CalcProperties();
    EXPECT_DOUBLE_EQ(offside.m_dSy, -sy);
    EXPECT_DOUBLE_EQ(offside.m_dSx, -1);
    EXPECT_DOUBLE_EQ(offside.m_dArea, 2);
}

TEST(SectionProperties, DegenerateOutlinesGiveZeroProperties) {
    CSectionLinesShape one = Levels({{0, 2, 0}});
    EXPECT_TRUE(one.Loops().empty());
    // One level forms no loop, and the encoding holds only a loop count of 0.
    EXPECT_EQ(one.m_params, std::vector<double>{0});
    EXPECT_EQ(one.m_dArea, 0);
    EXPECT_EQ(one.m_dIx, 0);

    // A clockwise outer loop has a negative area: all-zero properties.
    CSectionPointsShape cw;
    // The same square traced clockwise has a negative signed area, so every property stays 0.
    cw.SetLoops({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, 0, 0);
    EXPECT_EQ(cw.m_dArea, 0);
    EXPECT_EQ(cw.m_dPerimeter, 0);
    EXPECT_EQ(cw.m_dIx, 0);

    // A triangle has fewer than 4 outer points.
    CSectionPointsShape tri;
    tri.SetLoops({{{0, 0}, {1, 0}, {0, 1}}}, 0, 0);
    EXPECT_EQ(tri.m_dArea, 0);
}

TEST(SectionProperties, ArrayMinAndMax) {
    EXPECT_EQ(ArrayMin({}), 0);
    EXPECT_EQ(MaxOfArray({}), 0);
    // With true, ArrayMin returns the value of smallest magnitude and MaxOfArray the value of
    // largest magnitude, each with its sign. An empty list gives 0.
    EXPECT_EQ(ArrayMin({-7}, true), -7);
    EXPECT_EQ(ArrayMin({3, -5, 1}), -5);
    EXPECT_EQ(ArrayMin({3, -5, 1}, true), 1);
    EXPECT_EQ(MaxOfArray({3, -5, 1}), 3);
    EXPECT_EQ(MaxOfArray({3, -5, 1}, true), -5);
}

// ---- levels and loops -----------------------------------------------------------------------

TEST(SectionLevels, SquareWithHoleBuildsOneHoleLoopAndComesBack) {
    CSectionLinesShape s = Levels(kSquareWithHole);
    ASSERT_EQ(s.Loops().size(), 2u);
    // Six levels give twelve outer points, one per level on each side.
    EXPECT_EQ(s.Loops()[0].size(), 12u);
    const TLoop hole = {{0.5, 0.5}, {0.5, 1.5}, {-0.5, 1.5}, {-0.5, 0.5}};
    EXPECT_EQ(s.Loops()[1], hole);
    EXPECT_DOUBLE_EQ(s.m_dArea, 3);
    // Levels rebuilt from the loops must match the levels given.
    s.BuildLinesFromLoops();
    ExpectLevels(kSquareWithHole, s.Lines());
}

// Holes must come back from the loops wherever their run of levels starts (odd indexes, two
// holes, steps at the same height) and through the stream.
TEST(SectionLevels, HolesSurviveTheRoundTrip) {
    const std::vector<std::vector<TLine>> outlines = {
        kSquareWithHole,
        {{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {3, 2, 0}},                      // hole from level 1
        {{0, 3, 0}, {1, 3, 1}, {2, 3, 1}, {2, 3, 0}, {3, 3, 0}, {3, 3, 1.5}, {4, 3, 1.5}, {5, 3, 0}},
        {{0, 2, 0}, {1, 2, 0}, {1, 1.6, 1}, {2, 1.6, 1}, {2, 1.6, 0.8}, {3, 1.6, 0.8}, {4, 2, 0}},
        {{0, 2, 1}, {1, 2, 1}, {2, 2, 0}},                                  // hole from the bottom
    };
    for (size_t i = 0; i < outlines.size(); ++i) {
        SCOPED_TRACE(i);
        CSectionLinesShape s = Levels(outlines[i]);
        // Each outline must survive storing and loading, copy assignment and copy construction.
        CSectionLinesShape back = Load<CSectionLinesShape>(Store(s));
        ExpectLevels(outlines[i], back.Lines());
        EXPECT_DOUBLE_EQ(back.m_dArea, s.m_dArea);
        CSectionLinesShape copy;
        copy = s;
        ExpectLevels(outlines[i], copy.Lines());
        ExpectLevels(outlines[i], CSectionLinesShape(s).Lines());
    }
}

// A hole whose heights match no run of levels falls back to the first level of its first height
// at every second position; a hole matching no level changes nothing.
TEST(SectionLevels, HoleWithoutAMatchingRun) {
    CSectionLinesShape s;
    // The outer loop covers heights 0..3. The first hole spans 2..2.5, which matches no run of
    // levels; the second spans 7..8, beyond every level.
    s.SetLoops({{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}},
                {{0.5, 2}, {0.5, 2.5}, {-0.5, 2.5}, {-0.5, 2}},
                {{0.2, 7}, {0.2, 8}, {-0.2, 8}, {-0.2, 7}}},
               0, 0);
    s.BuildLinesFromLoops();
    // The first hole's width of 1 goes to levels 2 and 3; the second hole leaves no trace.
    ExpectLevels({{0, 2, 0}, {1, 2, 0}, {2, 2, 1}, {3, 2, 1}}, s.Lines());
}

// ---- offsets --------------------------------------------------------------------------------

TEST(SectionOffset, SquareShrinksAndHolesGrow) {
    CSectionLinesShape square = Levels({{0, 2, 0}, {2, 2, 0}});
    // A 2 by 2 square shrunk by 0.1 on every side is 1.8 wide, with perimeter 4 x 1.8 = 7.2.
    EXPECT_NEAR(square.GetAreaAtOffset(0.1), 1.8 * 1.8, 1e-12);
    EXPECT_NEAR(square.GetPerimeterAtOffset(0.1), 7.2, 1e-12);
    CSectionLinesShape holed = Levels(kSquareWithHole);
    // The hole grows from 1 to 1.2 wide, and the perimeter still counts only the outer loop.
    EXPECT_NEAR(holed.GetAreaAtOffset(0.1), 1.8 * 1.8 - 1.2 * 1.2, 1e-12);
    EXPECT_NEAR(holed.GetPerimeterAtOffset(0.1), 7.2, 1e-12);
    EXPECT_NEAR(holed.GetAreaAtOffset(0), 3, 1e-12);
}

TEST(SectionOffset, BaseAndCircleFormulas) {
    CSectionShape plain;
    plain.m_dArea = 4;
    plain.m_dPerimeter = 8;  // a 2 x 2 square
    EXPECT_DOUBLE_EQ(plain.GetAreaAtOffset(0), 4);
    // d = 1 shrinks the 2 by 2 square to nothing: 4 - 8 + 4.
    EXPECT_DOUBLE_EQ(plain.GetAreaAtOffset(1), 0);
    EXPECT_DOUBLE_EQ(plain.GetPerimeterAtOffset(0.5), 4);

    CSectionCircle c;
    c.SetCircle(0.6, 0, 0);
    // Radius 0.6 shrunk by 0.6 is 0. Shrunk by 0.1 it is radius 0.5: area pi x 0.25 and perimeter
    // pi.
    EXPECT_NEAR(c.GetAreaAtOffset(0.6), 0, 1e-12);
    EXPECT_NEAR(c.GetAreaAtOffset(0.1), M_PI * 0.25, 1e-12);
    EXPECT_NEAR(c.GetPerimeterAtOffset(0.1), 2 * M_PI * 0.5, 1e-12);
}

// ---- unit conversion ------------------------------------------------------------------------

TEST(SectionUnits, LevelsSectionToCentimetres) {
    CSectionLinesShape s;
    s.SetLines(kSquareWithHole, 6.0, 0);
    s.m_dSecondLength = 2.5;
    // Unit 0 to 1 is a factor of 100, so the area goes from 3 to 3 x 100^2.
    s.ConvertUnits(1);
    EXPECT_EQ(s.m_nUnit, 0);  // the caller sets the unit code
    EXPECT_DOUBLE_EQ(s.m_dCalcLength, 600);
    EXPECT_DOUBLE_EQ(s.m_dSecondLength, 250);
    std::vector<TLine> expected;
    for (const TLine& l : kSquareWithHole) expected.emplace_back(l.y * 100, l.outer * 100, l.inner * 100);
    ExpectLevels(expected, s.Lines());
    EXPECT_DOUBLE_EQ(s.m_dArea, 30000);
    // Parameters and loops stay consistent: a rebuild from the parameters gives the same loops.
    std::vector<TLoop> loops = s.Loops();
    ASSERT_TRUE(s.BuildLoopsFromParams());
    EXPECT_EQ(s.Loops(), loops);
    // The hole's first point (0.5, 0.5) becomes (50, 50), so the loops were rebuilt from scaled
    // parameters.
    EXPECT_EQ(s.Loops()[1][0], TPoint(50, 50));
}

TEST(SectionUnits, TwoLoopsOfEqualCountKeepTheirCounts) {
    const std::vector<double> params = {2, 4, 0, 0, 4, 0, 4, 4, 0, 4, 4, 1, 1, 2, 1, 2, 2, 1, 2};
    CSectionShape plain;
    plain.m_params = params;
    plain.m_dCalcLength = 3;
    plain.ConvertUnits(2);
    std::vector<double> expected = params;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Index 0 is the loop count and indexes 1 and 10 are the point counts. Unit 2 scales
        // everything else by 1000.
        if (i != 0 && i != 1 && i != 10) expected[i] *= 1000;
    }
    EXPECT_EQ(plain.m_params, expected);
    EXPECT_DOUBLE_EQ(plain.m_dCalcLength, 3000);

    CSectionPointsShape pts;
    pts.m_params = params;
    ASSERT_TRUE(pts.BuildLoopsFromParams());
    pts.m_nUnit = 1;
    // Unit 1 to 0 multiplies by 0.01: 4 becomes 0.04, 2 becomes 0.02, and the area (16 - 1)
    // becomes 0.0015.
    pts.ConvertUnits(0);
    EXPECT_EQ(pts.m_params[1], 4);
    EXPECT_EQ(pts.m_params[10], 4);
    EXPECT_DOUBLE_EQ(pts.m_params[4], 0.04);
    EXPECT_DOUBLE_EQ(pts.Loops()[1][2].x, 0.02);
    EXPECT_NEAR(pts.m_dArea, 0.0015, 1e-15);
}

TEST(SectionUnits, CircleScalesItsRadius) {
    CSectionCircle c;
    c.SetCircle(0.5, 6, 0);
    c.ConvertUnits(1);
    EXPECT_EQ(c.m_nUnit, 0);
    EXPECT_DOUBLE_EQ(c.GetDiameter(), 100);
    EXPECT_DOUBLE_EQ(c.m_dCalcLength, 600);
    EXPECT_NEAR(c.m_dArea, M_PI * 2500, 1e-9);
}

// ---- stored layouts -------------------------------------------------------------------------

TEST(SectionLayout, RecordLayoutGoldenBytes) {
    CSectionCircle c;
    // Radius 0.5, calculation length 6, unit 1. The golden values are A = pi/4, P = pi, Ix = Iy =
    // pi/64 and i = 0.25, with the radius as the seventeenth double.
    c.SetCircle(0.5, 6, 1);
    c.m_bMirrorX = true;
    Bytes g;
    g.i32(17).i32(5).i32(1);  // 16 + 1 doubles, 5 ints, 1 string
    for (double v : {6.0, 0.0, M_PI * 0.25, M_PI, 1.0, 1.0, 0.0, 0.0, M_PI / 64, M_PI / 64, 0.25, 0.25,
                     0.5, 0.5, 0.5, 0.5, 0.5})
        g.f64(v);
    g.i32(1).i32(1).i32(0).i32(1).i32(1);    // unit, kind, mirror Y, mirror X, nParams
    g.raw({4, 0xD4, 0xB2, 0xD0, 0xCE});      // "圆形" in code page 936
    EXPECT_EQ(testsupport::Hex(Store(c)), testsupport::Hex(g.b));

    // Serialize storing writes the same bytes.
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    // Serialize writes the same bytes as operator<<.
    c.Serialize(ar);
    EXPECT_EQ(mem.Data(), g.b);
}

TEST(SectionLayout, RecordRestoresEveryField) {
    CSectionLinesShape s;
    s.SetLines(kSquareWithHole, 4.5, 1);
    s.m_dSecondLength = 7;
    s.m_bMirrorY = true;
    const std::vector<uint8_t> bytes = Store(s);
    CSectionLinesShape r = Load<CSectionLinesShape>(bytes);
    EXPECT_EQ(r.m_nUnit, 1);
    EXPECT_EQ(r.m_nKind, SECTION_LINES);
    EXPECT_EQ(r.m_strName, "节线型");
    EXPECT_TRUE(r.m_bMirrorY);
    EXPECT_FALSE(r.m_bMirrorX);
    EXPECT_EQ(r.m_params, s.m_params);
    EXPECT_EQ(r.GetValues(), s.GetValues());
    ExpectLevels(kSquareWithHole, r.Lines());

    // Serialize reads the base fields only: no loops or levels.
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    CSectionLinesShape bare;
    // The archive is used as constructed, without setting the flag.
    bare.Serialize(ar);
    EXPECT_EQ(bare.m_params, s.m_params);
    EXPECT_TRUE(bare.Loops().empty());
    EXPECT_TRUE(bare.Lines().empty());
}

TEST(SectionLayout, RawLayoutReadsFlagsXBeforeY) {
    Bytes g;
    g.i32(0).i32(1);  // unit, kind
    // The sixteen values are 0.5 to 15.5: the calculation length is the first, and the distance to
    // the left fibre is the last.
    for (int i = 0; i < 16; ++i) g.f64(i + 0.5);
    // The raw order is mirror X, mirror Y, then the count.
    g.i32(1).i32(0).i32(1).f64(0.75);  // mirror X, mirror Y, nParams, radius
    CSectionCircle c = Load<CSectionCircle>(g.b, false);
    EXPECT_TRUE(c.m_bMirrorX);
    EXPECT_FALSE(c.m_bMirrorY);
    EXPECT_EQ(c.m_nKind, 1);
    EXPECT_EQ(c.m_strName, "圆形");  // not stored: the constructor's
    EXPECT_EQ(c.m_params, std::vector<double>{0.75});
    EXPECT_DOUBLE_EQ(c.m_dCalcLength, 0.5);
    EXPECT_DOUBLE_EQ(c.m_dLeft, 15.5);
}

TEST(SectionLayout, OtherCountsTakeWhatTheyCan) {
    // 4 ints: codes and flags keep their values, the parameters are emptied; 16 doubles are taken.
    Bytes g;
    // The header gives 16 doubles, 4 ints and no string.
    g.i32(16).i32(4).i32(0);
    for (int i = 0; i < 16; ++i) g.f64(i);
    // With only four ints, none is used: the kind stays 9, mirror Y stays false, and the count is
    // taken as 0.
    g.i32(1).i32(5).i32(1).i32(1);
    CSectionShape s;
    s.m_params = {1, 2};
    s.m_nKind = 9;
    CMemFile mem(g.b);
    CArchive ar(mem, CArchive::load);
    ar >> s;
    EXPECT_TRUE(s.m_params.empty());
    EXPECT_EQ(s.m_nKind, 9);
    EXPECT_FALSE(s.m_bMirrorY);
    EXPECT_DOUBLE_EQ(s.m_dLeft, 15);
}

TEST(SectionLayout, DamagedCountsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool newFormat;
    };
    std::vector<Case> cases;
    {
        Bytes g;  // record: nParams far beyond its doubles
        g.i32(16).i32(5).i32(0);
        for (int i = 0; i < 16; ++i) g.f64(0);
        // The record passes its counts, but 0x7FFFFFFF parameters cannot fit in 16 doubles.
        g.i32(0).i32(3).i32(0).i32(0).i32(0x7FFFFFFF);
        cases.push_back({"record nParams", g.b, true});
    }
    {
        Bytes g;  // record: negative nParams
        g.i32(16).i32(5).i32(0);
        for (int i = 0; i < 16; ++i) g.f64(0);
        g.i32(0).i32(3).i32(0).i32(0).i32(-1);
        cases.push_back({"negative nParams", g.b, true});
    }
    {
        Bytes g;  // raw: nParams beyond the stream
        g.i32(0).i32(3);
        for (int i = 0; i < 16; ++i) g.f64(0);
        // The raw reader meets a count of 100000000 with only one double left.
        g.i32(0).i32(0).i32(100000000).f64(1);
        cases.push_back({"raw nParams", g.b, false});
    }
    // Each record is consistent in itself (three parameters, 19 doubles), so these cases reach the
    // rebuild of the outline, which must refuse a loop count that is too large, negative or NaN.
    for (double nLoops : {1e9, -3.0, std::nan("")}) {
        Bytes g;  // the outline's own counts do not fit the parameters
        g.i32(19).i32(5).i32(0);
        for (int i = 0; i < 16; ++i) g.f64(0);
        g.f64(nLoops).f64(4).f64(1);
        g.i32(0).i32(3).i32(0).i32(0).i32(3);
        cases.push_back({"loop count", g.b, true});
    }
    {
        Bytes g;  // a point count beyond the parameters
        g.i32(20).i32(5).i32(0);
        for (int i = 0; i < 16; ++i) g.f64(0);
        // One loop with 1e6 points, but only two coordinates follow.
        g.f64(1).f64(1e6).f64(1).f64(2);
        g.i32(0).i32(3).i32(0).i32(0).i32(4);
        cases.push_back({"point count", g.b, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        ar.SetNewFileFormat(c.newFormat);
        CSectionLinesShape s = Levels(kSquareWithHole);
        // The shape's bytes are saved before the read, so the test can prove afterwards that no
        // field changed.
        const std::vector<uint8_t> before = Store(s);
        try {
            ar >> s;
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
        }
        // Nothing of the damaged record is kept.
        EXPECT_EQ(Store(s), before);
        std::vector<TLine> levels;
        s.GetLines(levels);
        ExpectLevels(kSquareWithHole, levels);
    }
}

// An archive of an older file (its project record's date selects the raw layout) is written in that
// layout too, so that the file reads back as it was saved.
TEST(SectionLayout, AnOlderFileKeepsTheRawLayout) {
    CSectionLinesShape s = Levels(kSquareWithHole);
    s.m_bMirrorX = true;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        // Writing in the raw layout is chosen through the same flag that reading uses.
        ar.SetNewFileFormat(false);
        ar << s;
    }
    // Raw: unit, kind, the sixteen values, the two mirror flags, the parameter count, the parameters.
    EXPECT_EQ(mem.Data().size(), 4 + 4 + 16 * 8 + 3 * 4 + s.m_params.size() * 8);
    CSectionLinesShape back = Load<CSectionLinesShape>(mem.Data(), false);
    EXPECT_TRUE(back.m_bMirrorX);
    EXPECT_EQ(back.m_params, s.m_params);
    std::vector<TLine> levels;
    back.GetLines(levels);
    ExpectLevels(kSquareWithHole, levels);
}

TEST(SectionLayout, ShapesAreRebuiltByKind) {
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {{0, ""},     {1, "圆形"}, {2, "节点型"}, {3, "节线型"}, {4, "T型"},
                          {5, "矩形"}, {6, "I型"},  {7, "箱形"},   {9, ""}};
    for (const Case& c : cases) {
        auto s = CreateSectionShape(c.kind);
        // Code 9 gives the plain kind 0 with an empty name.
        EXPECT_EQ(s->m_nKind, c.kind == 9 ? 0 : c.kind);
        EXPECT_EQ(s->m_strName, c.name);
    }
    // Reading through the base reference uses the kind's reader: the loops come back.
    CSectionRectangle rect;
    rect.SetLines({{0, 1.2, 0}, {0.8, 1.2, 0}}, 0, 0);
    auto made = CreateSectionShape(SECTION_RECTANGLE);
    CMemFile mem(Store(rect));
    CArchive ar(mem, CArchive::load);
    // Reading through the base reference still runs the rectangle's own reader.
    ar >> *made;
    auto* back = dynamic_cast<CSectionRectangle*>(made.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Loops().size(), 1u);
    EXPECT_EQ(back->Lines().size(), 2u);
    EXPECT_NEAR(back->m_dArea, 0.96, 1e-12);
    auto clone = back->Clone();
    EXPECT_EQ(dynamic_cast<CSectionRectangle*>(clone.get())->Lines().size(), 2u);
}

// ---- "*.lines" files ------------------------------------------------------------------------

TEST(LinesFile, RoundTripAndLayout) {
    testsupport::TempDir dir;
    const std::string path = dir.File("cap.lines");
    WriteLinesFile(path, kSquareWithHole);
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    CSectionLinesShape expected;
    expected.SetLines(kSquareWithHole, 0, 0);
    // The file holds the same bytes as storing a levels section at calculation length 0 and unit
    // 0.
    EXPECT_EQ(bytes, Store(expected));
    // 16 + (1 + 1 + 24 + 1 + 8) doubles, 5 ints, 1 string.
    Bytes head;
    // 51 = 16 + 35 parameters: the loop count, the outer count, 24 outer coordinates, the hole
    // count and 8 hole coordinates.
    head.i32(51).i32(5).i32(1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), head.b);

    std::vector<TLine> levels;
    ReadLinesFile(path, levels);
    ExpectLevels(kSquareWithHole, levels);

    // Overwriting keeps no temporary file behind.
    WriteLinesFile(path, {{0, 1, 0}, {1, 1, 0}});
    ReadLinesFile(path, levels);
    EXPECT_EQ(levels.size(), 2u);
    // After the overwrite, the directory holds only the one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The editor takes levels in any order of heights (an outline with a notch in its top, a hole in a
// level that lies lower than the one before): what it exports, the import reads back unchanged.
TEST(LinesFile, LevelsInAnyOrderOfHeightsComeBack) {
    testsupport::TempDir dir;
    const std::vector<std::vector<TLine>> outlines = {
        {{0, 6, 0}, {4, 6, 0}, {2, 5, 0}},
        {{0, 6, 0}, {4, 6, 2}, {2, 6, 2}, {5, 5, 0}, {3, 4, 0}},
    };
    for (const std::vector<TLine>& outline : outlines) {
        const std::string path = dir.File("notch.lines");
        WriteLinesFile(path, outline);
        std::vector<TLine> levels;
        ReadLinesFile(path, levels);
        ExpectLevels(outline, levels);
    }
}

// Holes that the stored outline cannot tell apart: such levels would not come back, and the import
// says why instead of reading other levels.
TEST(LinesFile, LevelsWhoseOutlineCannotBeToldApartAreKnownBeforeSaving) {
    // LinesComeBack tells in advance whether the levels would survive a save.
    const std::vector<TLine> tangled = {{2, 2, 1}, {4, 6, 0}, {4, 6, 4}, {3, 2, 0}};
    EXPECT_TRUE(LinesComeBack({{0, 6, 0}, {4, 6, 0}, {2, 5, 0}}));
    EXPECT_FALSE(LinesComeBack(tangled));
    testsupport::TempDir dir;
    const std::string path = dir.File("tangled.lines");
    WriteLinesFile(path, tangled);
    std::vector<TLine> levels = {{0, 1, 0}, {1, 1, 0}};
    try {
        ReadLinesFile(path, levels);
        ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
        EXPECT_NE(e.GetErrorMessage().find("其中的截面轮廓不能由节线构成"), std::string::npos) << e.GetErrorMessage();
    }
    // The failed import leaves the caller's two levels as they were.
    EXPECT_EQ(levels.size(), 2u);
}

TEST(LinesFile, TruncatedFileLeavesTheLevels) {
    testsupport::TempDir dir;
    const std::string path = dir.File("cut.lines");
    WriteLinesFile(path, kSquareWithHole);
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    // Cutting 20 bytes from the end must throw and leave the caller's levels unchanged.
    bytes.erase(bytes.end() - 20, bytes.end());
    testsupport::WriteFileBytes(path, bytes);
    std::vector<TLine> levels = {{1, 2, 3}};
    EXPECT_THROW(ReadLinesFile(path, levels), CArchiveException);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].inner, 3);
    // A missing file throws the file exception, not the archive one.
    EXPECT_THROW(ReadLinesFile(dir.File("missing.lines"), levels), CFileException);
}

// ---- parametric kinds -----------------------------------------------------------------------

TEST(ParametricSections, CircleWorkedValuesAndText) {
    CSectionCircle c;
    c.SetCircle(0.5, 6, 0);
    // Radius 0.5: A = pi/4, P = pi, Ix = pi/64 and i = r/2 = 0.25.
    EXPECT_NEAR(c.m_dArea, 0.785398, 1e-6);
    EXPECT_NEAR(c.m_dPerimeter, 3.141592, 1e-6);
    EXPECT_NEAR(c.m_dIx, 0.049087, 1e-6);
    EXPECT_DOUBLE_EQ(c.m_dix, 0.25);
    EXPECT_DOUBLE_EQ(c.m_dSx, 0);
    EXPECT_DOUBLE_EQ(c.m_dTop, 0.5);
    EXPECT_EQ(c.WriteText(nullptr), "截面类型：圆形\r\n直    径：1.000 m\r\n计算长度：6.000 m\r\n");
    // A calculation length of 0 drops its line from the text.
    c.SetCalcLength(0);
    EXPECT_EQ(c.WriteText(nullptr), "截面类型：圆形\r\n直    径：1.000 m\r\n");

    // A circle without its parameter has zero properties instead of failing.
    CSectionCircle empty;
    empty.m_params.clear();
    empty.CalcProperties();
    EXPECT_EQ(empty.m_dArea, 0);
    EXPECT_EQ(empty.GetDiameter(), 0);
}

TEST(ParametricSections, Texts) {
    CSectionRectangle rect;
    // Unit 1 prints the lengths in cm.
    rect.SetLines({{0, 0.8, 0}, {1.2, 0.8, 0}}, 5, 1);
    EXPECT_EQ(rect.m_nKind, SECTION_RECTANGLE);
    EXPECT_EQ(rect.WriteText(nullptr),
              "截面类型：矩形\r\n截面高度：1.200 cm\t截面宽度：0.800 cm\r\n计算长度：5.000 cm\r\n");

    CSectionTeeShape tee;
    tee.SetLines({{0, 0.4, 0}, {0.2, 0.4, 0}, {0.2, 0.4, 0}, {1.0, 0.4, 0}, {1.0, 2, 0}, {1.2, 2, 0}}, 0, 0);
    EXPECT_EQ(tee.m_nKind, SECTION_TEE);
    EXPECT_EQ(tee.m_strName, "T型");
    EXPECT_EQ(tee.WriteText(nullptr),
              "\r\n截面类型：T型\r\n截面高度：1.200 m\t腹板厚度：0.400 m\r\n顶板宽度：2.000 m\t顶板厚度：0.200 m\r\n"
              "底板宽度：0.400 m\t底板厚度：0.200 m\r\n");

    CSectionHeeShape hee;
    hee.SetLines({{0, 1, 0}, {0.2, 1, 0}, {0.2, 0.2, 0}, {1.0, 0.2, 0}, {1.0, 1, 0}, {1.3, 1, 0}}, 8, 0);
    EXPECT_EQ(hee.m_nKind, SECTION_HEE);  // InitKind of the T keeps the kind
    EXPECT_EQ(hee.WriteText(nullptr),
              "\r\n截面类型：I型\r\n截面高度：1.300 m\t腹板厚度：0.200 m\r\n顶板宽度：1.000 m\t顶板厚度：0.300 m\r\n"
              "底板宽度：1.000 m\t底板厚度：0.200 m\r\n计算长度：8.000 m\r\n");

    CSectionTeeShape shortTee;
    shortTee.SetLines({{0, 1, 0}, {1, 1, 0}}, 0, 0);
    // A T with only two levels cannot name its flanges, so WriteText throws.
    EXPECT_THROW(shortTee.WriteText(nullptr), std::invalid_argument);

    CSectionBoxShape box;
    box.SetLines(kSquareWithHole, 3, 0);
    EXPECT_EQ(box.m_nKind, SECTION_BOX);
    // The box writes no text, but it still computes its properties from the levels.
    EXPECT_EQ(box.WriteText(nullptr), "");
    EXPECT_DOUBLE_EQ(box.m_dArea, 3);
}

TEST(ParametricSections, ConstructorsAndStreams) {
    CSectionHeeShape hee;
    EXPECT_EQ(hee.m_params.size(), 18u);
    EXPECT_EQ(hee.Lines().size(), 6u);
    CSectionTeeShape tee;
    EXPECT_TRUE(tee.m_params.empty());
    EXPECT_EQ(tee.Lines().size(), 6u);

    const std::vector<TLine> t = {{0, 0.4, 0}, {0.2, 0.4, 0}, {0.2, 0.4, 0}, {1.0, 0.4, 0}, {1.0, 2, 0}, {1.2, 2, 0}};
    tee.SetLines(t, 3, 0);
    CSectionTeeShape back = Load<CSectionTeeShape>(Store(tee));
    ExpectLevels(t, back.Lines());
    EXPECT_EQ(back.WriteText(nullptr), tee.WriteText(nullptr));
}

TEST(ParametricSections, TextsAreAppendedToTheBook) {
    testsupport::TempDir dir;
    const std::string path = dir.File("book.txt");
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path));
    file.WriteString("A");
    CSectionCircle c;
    c.SetCircle(0.5, 0, 0);
    const std::string text = c.WriteText(&file);
    CSectionBoxShape box;
    // An empty text appends nothing to the file.
    EXPECT_EQ(box.WriteText(&file), "");
    file.Close();
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    // FF FE, "A", then the circle's text in UTF-16 ("截" is U+622A).
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), (std::vector<uint8_t>{0xFF, 0xFE, 'A', 0, 0x2A, 0x62}));
    EXPECT_EQ(bytes[bytes.size() - 2], '\n');
    EXPECT_EQ(text, "截面类型：圆形\r\n直    径：1.000 m\r\n");
}
