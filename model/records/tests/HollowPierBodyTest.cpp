// The hollow pier body: volumes by depth, section properties and stiffness of hollow and slab
// bodies, its record with the interleaved thickened segments and older versions, text and drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/ValueRecord.h"
#include "model/records/HollowPierBody.h"
#include "model/records/MemberSection.h"
#include "model/tests/DataTestSupport.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using datatest::Bytes;

namespace {

class HollowPierBodyTest : public ::testing::Test {
protected:
    void SetUp() override { datatest::PrepareCodes(); }
};

// The body of a new hollow pier: H 40, B 8, T 2.5, walls 0.5, chamfers 0.2, every segment height and
// thickened wall 1.0. Its void is 7.0 x 1.5; each thickened segment's void is the prismoid between
// 6.0 x 0.5 and 7.0 x 1.5 over 1.0.
THollowPierBody PierBody()
{
    THollowPierBody b;
    // Arguments: height 40, width 8, thickness 2.5, walls 0.5 across and along, chamfers 0.2, then
    // eight segment values. Walls of 0.5 leave a void of 8 − 2·0.5 by 2.5 − 2·0.5 = 7.0 by 1.5,
    // and thickened walls of 1.0 leave 6.0 by 0.5.
    b.SetDimensions(40.0, 8.0, 2.5, 0.5, 0.5, 0.2, 0.2, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    return b;
}

THollowPierBody WithWalls(double tw, double lw)
{
    THollowPierBody b = PierBody();
    // Writes the middle wall fields directly, past SetDimensions, to make slabs: tw 4.0 makes 2·tw
    // equal B = 8, and lw 1.5 leaves T − 2·1.5 = −0.5.
    b.m_dWallAcross = tw;
    b.m_dWallAlong = lw;
    return b;
}

}  // namespace

TEST_F(HollowPierBodyTest, VolumeByDepth)
{
    // Each chamfer is a right triangle of 0.2 by 0.2 with area 0.02, so the four corners take 0.08
    // off every void cross-section.
    const double K = 2 * 0.2 * 0.2;                                       // the four chamfers
    // Prismoid between a 6.0 x 0.5 and a 7.0 x 1.5 rectangle over height 1: (6 + 21 + 9 + 3.5) / 6
    // = 6.583.
    const double taper = (2 * 6.0 * 0.5 + 2 * 7.0 * 1.5 + 6.0 * 1.5 + 0.5 * 7.0) / 6;  // one thickened void
    // Solid 800 less 36 of middle void height (40 less four segments of 1.0) and two tapered
    // voids, each with its chamfer area added back over its 1.0 height.
    const double whole = 8 * 2.5 * 40 - 36 * (7.0 * 1.5 - K) - 2 * (taper - K);
    // Half way down the top thickened segment the walls are 0.75: the void ends at 6.5 x 1.0.
    const double halfTaper = 0.5 / 6 * (2 * 6.0 * 0.5 + 2 * 6.5 * 1.0 + 6.0 * 1.0 + 0.5 * 6.5);
    // A depth of −1 means the whole height, and depths at or past the bottom (40, 50) give the
    // same total. Depth 0.5 stays in the solid top segment, and depth 10 cuts one taper and 8 of
    // middle void.
    struct Case {
        const char* name;
        THollowPierBody body;
        double depth, volume;
    } cases[] = {
        {"whole", PierBody(), -1, whole},
        {"beyond the bottom", PierBody(), 50, whole},
        {"at the bottom", PierBody(), 40, whole},
        {"inside the top solid", PierBody(), 0.5, 8 * 2.5 * 0.5},
        {"half the top taper", PierBody(), 1.5, 8 * 2.5 * 1.5 - halfTaper + K * 0.5},
        {"into the middle", PierBody(), 10, 8 * 2.5 * 10 - (taper - K) - 8 * (7.0 * 1.5 - K)},
        {"slab 2 tw = B", WithWalls(4.0, 0.5), -1, 8 * 2.5 * 40},
        {"slab tw = 0", WithWalls(0.0, 0.5), 10, 8 * 2.5 * 10},
        {"slab Ti < 0", WithWalls(0.5, 1.5), -1, 8 * 2.5 * 40},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.body.GetVolume(c.depth), c.volume, 1e-9) << c.name;
    // Both a body with 2·tw = B and one with a zero wall along count as not hollow.
    EXPECT_TRUE(PierBody().IsHollow());
    EXPECT_FALSE(WithWalls(4.0, 0.5).IsHollow());
    EXPECT_FALSE(WithWalls(0.5, 0.0).IsHollow());
}

TEST_F(HollowPierBodyTest, InertiasAndStiffnessOfHollowAndSlabBodies)
{
    // A slab keeps the full section whatever its wall fields hold.
    struct Case {
        const char* name;
        THollowPierBody body;
        double across, along;
    } cases[] = {
        {"hollow", PierBody(), 8 * std::pow(2.5, 3) / 12 - 7 * std::pow(1.5, 3) / 12,
            2.5 * std::pow(8.0, 3) / 12 - 1.5 * std::pow(7.0, 3) / 12},
        {"2 tw = B", WithWalls(4.0, 0.5), 8 * std::pow(2.5, 3) / 12, 2.5 * std::pow(8.0, 3) / 12},
        {"tw = 0", WithWalls(0.0, 0.5), 8 * std::pow(2.5, 3) / 12, 2.5 * std::pow(8.0, 3) / 12},
        {"Ti < 0", WithWalls(0.5, 1.5), 8 * std::pow(2.5, 3) / 12, 2.5 * std::pow(8.0, 3) / 12},
    };
    // The hollow case takes the 7 x 1.5 void rectangle off the 8 x 2.5 section about each axis,
    // chamfers left out. The three slab cases expect the full rectangle.
    for (const Case& c : cases) {
        TMemberSection s;
        ASSERT_TRUE(c.body.GetSectionProperties(&s, THollowSectionMode::BelowBottomTaper));
        EXPECT_NEAR(s.m_dInertiaAcross, c.across, 1e-12) << c.name;
        EXPECT_NEAR(s.m_dInertiaAlong, c.along, 1e-12) << c.name;
        // Lateral stiffness is the cantilever 3EI/H³ on the along inertia, scaled by 0.8; with H =
        // 40 the divisor is 64000.
        const double E = c.body.m_material.GetModulus(true);
        // Code 0 reduces the stiffness by 0.8.
        EXPECT_NEAR(c.body.GetLateralStiffness(), 3 * 0.8 * E * c.along / std::pow(40.0, 3), 1e-6) << c.name;
        double top = 0, turn = 0;
        // Deflection and turn from a 1000 load at the top use the across inertia. The third
        // argument adds straight to the deflection, and the fourth adds to the turn and, times H,
        // to the deflection (40·0.0002 = 0.008).
        c.body.GetTopDisplacement(1000, 0, 0.001, 0.0002, top, turn);
        EXPECT_NEAR(top, 1000 * std::pow(40.0, 3) / (3 * 0.8 * E * c.across) + 0.001 + 40 * 0.0002, 1e-12) << c.name;
        EXPECT_NEAR(turn, 1000 * std::pow(40.0, 2) / (2 * 0.8 * E * c.across) + 0.0002, 1e-12) << c.name;
    }

    // The two modes: the effective height, and the mass down to it.
    const THollowPierBody b = PierBody();
    TMemberSection below, whole;
    b.GetSectionProperties(&below, THollowSectionMode::BelowBottomTaper);
    b.GetSectionProperties(&whole, THollowSectionMode::WholeHeight);
    // BelowBottomTaper stops 2.0 short of the full 40.
    EXPECT_DOUBLE_EQ(below.m_dEffectiveHeight, 38.0);
    EXPECT_DOUBLE_EQ(whole.m_dEffectiveHeight, 40.0);
    // The volume stays the whole body's, but the mass uses only the volume down to the effective
    // height, divided by 9.8 to turn weight into mass.
    EXPECT_DOUBLE_EQ(below.m_dVolume, b.GetVolume(-1));
    EXPECT_DOUBLE_EQ(below.m_dMass, b.GetVolume(38.0) * below.m_dUnitWeight / 9.8);
    EXPECT_DOUBLE_EQ(below.m_dWidth, 8.0);
    EXPECT_DOUBLE_EQ(below.m_dThickness, 2.5);
    EXPECT_FALSE(b.GetSectionProperties(nullptr, THollowSectionMode::WholeHeight));

    // A body without height has nothing to rate: no division by zero.
    THollowPierBody flat = PierBody();
    // Zero height would divide by H³ = 0, so the stiffness comes back 0 instead.
    flat.m_dHeight = 0;
    EXPECT_EQ(flat.GetLateralStiffness(), 0.0);
}

TEST_F(HollowPierBodyTest, RecordRoundTripWithTheInterleavedSegments)
{
    THollowPierBody b;
    // All fifteen values differ, so a value landing in the wrong slot shows up by its number.
    b.SetDimensions(30, 7, 3, 0.4, 0.45, 0.1, 0.15, 0.6, 1.6, 1.1, 0.9, 0.95, 2.1, 1.2, 1.25);
    b.SetReservedPoint(1.0, 0.0);
    b.SetTransverseStiffness(5e6);
    b.SetTransitionPier(1);
    b.SetBehaviourFactorFlag(1);
    b.SetBehaviourFactor(2.5);
    b.SetSelfSeismicFactor(1.4);
    b.SetConnection(1);
    b.SetGroundLine(0.02, 1.5);
    const std::vector<uint8_t> bytes = datatest::Store(b);

    // The value record: 22 doubles, 3 ints; doubles 12-16 are ht2, twT, twB, lwT, lwB.
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    TValueRecord rec;
    ar >> rec;
    // SetDimensions takes twT 0.9, lwT 0.95, ht2 2.1, twB 1.2, lwB 1.25 in that order. The record
    // keeps ht2 first, then top and bottom for each wall: 2.1, 0.9, 1.2, 0.95, 1.25.
    ASSERT_EQ(rec.doubles.size(), 22u);
    EXPECT_EQ(std::vector<double>(rec.doubles.begin() + 9, rec.doubles.begin() + 17),
        (std::vector<double>{0.6, 1.6, 1.1, 2.1, 0.9, 1.2, 0.95, 1.25}));
    // Three ints, all 1, matching the three int setters called above with 1.
    EXPECT_EQ(rec.ints, (std::vector<int32_t>{1, 1, 1}));

    THollowPierBody back;
    datatest::Load(bytes, back);
    // Storing the loaded body gives back the same bytes, so no field is lost or moved on the way.
    EXPECT_EQ(datatest::Store(back), bytes);
    double v[15];
    // GetDimensions hands the values back in SetDimensions order, not record order.
    back.GetDimensions(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]);
    EXPECT_EQ(std::vector<double>(v, v + 15),
        (std::vector<double>{30, 7, 3, 0.4, 0.45, 0.1, 0.15, 0.6, 1.6, 1.1, 0.9, 0.95, 2.1, 1.2, 1.25}));
    EXPECT_EQ(back.GetConnection(), 1);
    EXPECT_DOUBLE_EQ(back.GetSelfSeismicFactor(), 1.4);
}

TEST_F(HollowPierBodyTest, OlderRecordsByTheirCounts)
{
    // Each hand-built record is followed by a default material record, which the load reads after
    // the values.
    const std::vector<uint8_t> material = datatest::Store(TMaterial());
    THollowPierBody start = PierBody();
    start.SetTransverseStiffness(123);
    start.SetConnection(1);
    // Starting from non-default later fields shows that an older record resets them rather than
    // keeping them.
    start.SetBehaviourFactor(3);

    {   // 17 doubles and 2 ints: the dimensions and both options; the rest defaults, connection 0.
        Bytes g;
        g.Counts(17, 2, 0)
            .Doubles({1, 0, 20, 6, 3, 0.4, 0.4, 0.2, 0.2, 0.5, 1.0, 1.2, 1.4, 0.8, 0.9, 0.7, 0.75})
            .Ints({1, 1})
            .Append(material);
        THollowPierBody r = start;
        datatest::Load(g.Get(), r);
        // In the 17-double layout the height is double 2, and doubles 12 to 16 are the bottom
        // taper and the four top and bottom walls, as in the current record.
        EXPECT_DOUBLE_EQ(r.m_dHeight, 20);
        EXPECT_DOUBLE_EQ(r.m_dBottomTaper, 1.4);
        EXPECT_DOUBLE_EQ(r.m_dTopWallAcross, 0.8);
        EXPECT_DOUBLE_EQ(r.m_dBottomWallAlong, 0.75);
        EXPECT_EQ(r.GetTransitionPier(), 1);
        EXPECT_EQ(r.GetBehaviourFactorFlag(), 1);
        EXPECT_EQ(r.GetConnection(), 0);
        // Fields the old record lacks come back as −1 for transverse stiffness and behaviour
        // factor, 1.0 for the self seismic factor and 0 for the ground line.
        EXPECT_DOUBLE_EQ(r.GetTransverseStiffness(), -1.0);
        EXPECT_DOUBLE_EQ(r.GetBehaviourFactor(), -1.0);
        EXPECT_DOUBLE_EQ(r.GetSelfSeismicFactor(), 1.0);
        double slope = 9, distance = 9;
        r.GetGroundLine(slope, distance);
        EXPECT_EQ(slope, 0.0);
        EXPECT_EQ(distance, 0.0);
    }
    {   // Another int count: every option 0.
        Bytes g;
        g.Counts(17, 1, 0)
            .Doubles({1, 0, 20, 6, 3, 0.4, 0.4, 0.2, 0.2, 0.5, 1.0, 1.2, 1.4, 0.8, 0.9, 0.7, 0.75})
            .Ints({1})
            .Append(material);
        THollowPierBody r = start;
        datatest::Load(g.Get(), r);
        // With one int, the transition pier reads 0 even though that int is 1.
        EXPECT_EQ(r.GetTransitionPier(), 0);
        EXPECT_EQ(r.GetConnection(), 0);
    }
    {   // Fewer than 17 doubles were never written: a format error, the body unchanged.
        Bytes g;
        g.Counts(16, 3, 0)
            .Doubles({1, 0, 20, 6, 3, 0.4, 0.4, 0.2, 0.2, 0.5, 1.0, 1.2, 1.4, 0.8, 0.9, 0.7})
            .Ints({0, 0, 0})
            .Append(material);
        THollowPierBody r = start;
        try {
            // The load must throw badFormat; height 40 and connection 1 afterwards show the body
            // kept its earlier values.
            datatest::Load(g.Get(), r, false);
            ADD_FAILURE() << "a short body record loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
        }
        EXPECT_DOUBLE_EQ(r.m_dHeight, 40);
        EXPECT_EQ(r.GetConnection(), 1);
    }
}

TEST_F(HollowPierBodyTest, BookTextOfHollowAndSlab)
{
    const std::string hollow = PierBody().WriteText(nullptr);
    // rfind(prefix, 0) == 0 tests that the text starts with the prefix: a leading CRLF, the
    // heading, then each value in metres to three decimals.
    EXPECT_EQ(hollow.rfind("\r\n<薄壁空心墩墩身>\r\n墩身高度：40.000m\r\n墩身宽度：8.000m\r\n墩身厚度：2.500m"
                           "\r\n墩身中间段横桥向壁厚：0.500m",
                  0),
        0u);
    // The hollow text lists the wall thicknesses, the bottom thickened wall along last before the
    // concrete grade line.
    EXPECT_NE(hollow.find("\r\n墩身底部加厚段顺向壁厚：1.000m\r\n混凝土标号"), std::string::npos);
    const std::string slab = WithWalls(4.0, 0.5).WriteText(nullptr);
    // The slab gets its own heading and goes from thickness straight to the concrete grade line,
    // with no wall thicknesses.
    EXPECT_EQ(slab.rfind("\r\n<板式墩身>\r\n墩身高度：40.000m\r\n墩身宽度：8.000m\r\n墩身厚度：2.500m\r\n混凝土标号", 0), 0u);
}

TEST_F(HollowPierBodyTest, DrawingsOfHollowAndSlab)
{
    auto* rec = new CPictalRecorder;
    CPictal pictal(rec);
    rec->Release();
    // Counts recorded calls whose text starts with prefix.
    auto count = [&](const std::string& prefix) {
        size_t n = 0;
        for (const TPictalCall& c : rec->Calls())
            if (c.ToString().rfind(prefix, 0) == 0)
                ++n;
        return n;
    };
    // Hollow elevations (views 1 and 3) draw one outline and 8 lines, and the plan (view 2) draws
    // two rectangles and 16 lines. A slab draws one rectangle and no lines in every view.
    struct Case {
        int view;
        bool hollow;
        size_t lines, rectangles;
    } cases[] = {
        {1, true, 8, 1}, {3, true, 8, 1}, {2, true, 16, 2},
        {1, false, 0, 1}, {3, false, 0, 1}, {2, false, 0, 1},
    };
    // Calls are cleared for each case, so a draw with clearing on must clear once and update once.
    for (const Case& c : cases) {
        rec->ClearCalls();
        (c.hollow ? PierBody() : WithWalls(4.0, 0.5)).Draw(&pictal, c.view, true, 0, 0, 90, 100);
        EXPECT_EQ(count("xLine("), c.lines) << c.view << c.hollow;
        EXPECT_EQ(count("xRectangle("), c.rectangles) << c.view << c.hollow;
        EXPECT_EQ(count("xClean"), 1u);
        EXPECT_EQ(count("xUpdate"), 1u);
    }
    // The outline of the elevation hangs from the centre of its top edge.
    rec->ClearCalls();
    // At scale 100 the 40 by 8 body draws 4000 by 800 from the point (10, 20) given.
    PierBody().Draw(&pictal, 1, false, 10, 20, 0, 100);
    EXPECT_EQ(count("xRectangle(10,20,4000,800,0,6,0,2,0,1)"), 1u);
    // View 0 neither clears nor redraws.
    rec->ClearCalls();
    // View 0 records nothing, even with clearing asked for.
    PierBody().Draw(&pictal, 0, true, 0, 0, 0, 1);
    EXPECT_TRUE(rec->Calls().empty());
}
