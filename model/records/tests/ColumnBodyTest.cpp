// The column body: areas, volumes, group stiffness, its record and older versions, the book text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/ProjectInfo.h"
#include "model/records/ColumnBody.h"
#include "model/records/FoundationBlock.h"
#include "model/records/MemberSection.h"
#include "model/tests/DataTestSupport.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"

using datatest::Bytes;

namespace {

// SetUp runs datatest::PrepareCodes before every test of the fixture.
class ColumnBodyTest : public ::testing::Test {
protected:
    void SetUp() override { datatest::PrepareCodes(); }
};

std::vector<uint8_t> StoreBody(const TColumnBody& b) { return datatest::Store(b); }

// The start body is taken by value and returned after loading. A test can therefore pass a body
// with non-default fields and see which ones the reader leaves alone.
TColumnBody LoadBody(const std::vector<uint8_t>& bytes, TColumnBody b = TColumnBody()) {
    datatest::Load(bytes, b);
    return b;
}

}  // namespace

// The default body has 3 round columns of diameter 1 and height 3, spaced 4 apart. The overall
// width is therefore 2 × 4 + 1 = 9 and the volume three times π/4 × 3; with the flag set to true
// the volume is one column's share.
TEST_F(ColumnBodyTest, DefaultsAndWorkedValues) {
    TColumnBody b;
    EXPECT_DOUBLE_EQ(b.GetOverallWidth(), 9);
    EXPECT_DOUBLE_EQ(b.GetOverallWidth(1.5), 9.5);
    EXPECT_DOUBLE_EQ(b.GetSectionArea(), M_PI / 4);
    EXPECT_DOUBLE_EQ(b.GetVolume(), M_PI / 4 * 3 * 3);
    EXPECT_DOUBLE_EQ(b.GetVolume(-1, -1, -1, true), M_PI / 4 * 3);
    // (2, 0, 5) is expected to give 15 π, which is π/4 × 2² × 5 for each of the three columns.
    EXPECT_DOUBLE_EQ(b.GetVolume(2, 0, 5), M_PI * 5 * 3);

    b.SetSection(COLUMN_RECTANGULAR, 0.8, 3, 4, 3, 1.2, 0.1);
    b.SetChamfer(CHAMFER_ROUNDED, 0.1);
    // A 0.8 × 1.2 rectangle is 0.96. Straight chamfers of 0.1 cut four triangles of 0.005, giving
    // 0.94. Rounded ones cut four corners of 0.01 - π 0.01 / 4, giving 0.92 + 0.01 π ≈ 0.951416.
    EXPECT_NEAR(b.GetSectionArea(), 0.951416, 1e-6);
    b.SetChamfer(CHAMFER_STRAIGHT, 0.1);
    EXPECT_NEAR(b.GetSectionArea(), 0.94, 1e-12);
    b.SetChamfer(CHAMFER_NONE, 0.1);
    EXPECT_NEAR(b.GetSectionArea(), 0.96, 1e-12);
}

// Each case sets the column-top type, the section and the tie beams (height 1.2). It then checks
// the whole volume and, with the flag, a third of it for the three columns.
TEST_F(ColumnBodyTest, VolumeByColumnTopAndTieBeams) {
    const double A = M_PI / 4;  // round, d = 1
    struct Case {
        const char* name;
        int topType;
        int shape;
        double width;
        std::vector<double> ties;
        double thickness;
        double expected;
    };
    // The part of the circle of diameter 1 that lies in a band 0.6 wide through its centre: 0.24 +
    // asin(0.6) / 2, the share of a column that a tie beam of that thickness already covers.
    const double band = (0.6 * std::sqrt(1 - 0.36) + std::asin(0.6)) / 2;  // circle d 1, band 0.6
    // With two round-column ties, each beam adds 4 × 0.6 minus the band per gap, times 1.2, over 2
    // gaps. In the rectangular case the column's 0.8 × 0.5 is taken from 4 × 0.5. The top tie beam
    // takes A from the 4 × 1 of each gap, and a tie beam as thick as the column adds nothing.
    const Case cases[] = {
        {"cap beam", COLUMN_TOP_CAP_BEAM, COLUMN_ROUND, 0, {}, 1.0, A * 9},
        {"top tie beam", COLUMN_TOP_TIE_BEAM, COLUMN_ROUND, 0, {}, 1.0, A * 9 + (4 - A) * 2 * 1.2},
        {"flared heads", COLUMN_TOP_FLARED, COLUMN_ROUND, 0, {}, 1.0, A * 9 + 3 * (1.2 + 0.5) * (2 - 1) * 1 / 2},
        {"round, two tie beams", COLUMN_TOP_NOTHING, COLUMN_ROUND, 0, {1, 2}, 0.6,
         A * 9 + (4 * 0.6 - band) * 1.2 * 2 * 2},
        {"rectangular, one tie beam", COLUMN_TOP_NOTHING, COLUMN_RECTANGULAR, 0.8, {1.5}, 0.5,
         0.8 * 9 + (4 * 0.5 - 0.8 * 0.5) * 1.2 * 2},
        {"tie beam as thick as the column", COLUMN_TOP_NOTHING, COLUMN_ROUND, 0, {1}, 1.0, A * 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TColumnBody b;
        b.SetIntValue(c.topType);
        b.SetSection(c.shape, c.width, 3, 4, 3, 1, 0.1);
        b.SetTieBeams(c.ties, 1.2, c.thickness);
        EXPECT_NEAR(b.GetVolume(), c.expected, 1e-12);
        EXPECT_NEAR(b.GetVolume(-1, -1, -1, true), c.expected / 3, 1e-12);
    }
}

// The expected inertias combine I1 and A1 with 16 = 4² for three columns, 4 for two and 36 + 4 for
// four. Without a cap beam only the 2 I1 part is expected, and a single column gives I1.
TEST_F(ColumnBodyTest, GroupInertiaAndStiffness) {
    const double I1 = CircleInertia(0.5), A1 = CircleArea(0.5);
    struct Case {
        double n;
        int topType;
        double expected;
    };
    const Case cases[] = {
        {3, COLUMN_TOP_CAP_BEAM, 2 * I1 + A1 * 16},
        {3, COLUMN_TOP_NOTHING, 2 * I1},
        {2, COLUMN_TOP_CAP_BEAM, I1 + A1 * 4},
        {4, COLUMN_TOP_CAP_BEAM, 2 * I1 + A1 * (36 + 4)},
        {1, COLUMN_TOP_CAP_BEAM, I1},
    };
    for (const Case& c : cases) {
        TColumnBody b;
        b.SetIntValue(c.topType);
        b.SetDimensions(c.n, 4, 3, 1, 0.1);
        EXPECT_NEAR(b.GetGroupInertia(), c.expected, 1e-12) << c.n << " " << c.topType;
    }

    TColumnBody b;  // design code 0: stiffness reduction 0.8
    const double E = b.m_material.GetModulus(true);
    ASSERT_GT(E, 0);
    const double EIg = 0.8 * E * 3 * I1;
    double u = 0, r = 0;
    // u0 = -0.001 and r0 = -0.0002 appear as +0.001 and +3 × 0.0002 (H = 3) in the expectations,
    // so the foundation values enter with their sign turned. The cantilever part is H² (F H / 3 +
    // M / 2) / EI for the displacement and H (F H / 2 + M) / EI for the rotation.
    b.GetTopDisplacement(1000, 50, -0.001, -0.0002, u, r);
    EXPECT_NEAR(u, 9 * (1000 * 3 / 3.0 + 25) / EIg + 0.001 + 3 * 0.0002, 1e-15);
    EXPECT_NEAR(r, 0.0002 + 3 * (1000 * 3 / 2.0 + 50) / EIg, 1e-15);
    EXPECT_NEAR(b.GetLateralStiffness(), 1 / (27.0 / 3 / (0.8 * E * (2 * I1 + A1 * 16))), 1e-6);

    b.SetSection(COLUMN_RECTANGULAR, 0.8, 3, 4, 3, 1.2, 0.1);
    b.GetTopDisplacement(1000, 0, 0, 0, u, r);
    // Rectangular 0.8 × 1.2 columns with M = 0: H² F H / 3 = 9 × 1000 = 9000, over three times the
    // reduced EI.
    EXPECT_NEAR(u, 9000 / (0.8 * E * 3 * RectInertia(1.2, 0.8)), 1e-15);
}

// A null section gives false. The preset rigidity 7 survives the call, while the other fields are
// filled; the mass is the volume times 26 over 9.8.
TEST_F(ColumnBodyTest, SectionProperties) {
    TColumnBody b;
    EXPECT_FALSE(b.GetSectionProperties(nullptr));
    TMemberSection s;
    s.m_dRigidity = 7;
    ASSERT_TRUE(b.GetSectionProperties(&s));
    EXPECT_DOUBLE_EQ(s.m_dUnitWeight, 26.0);
    EXPECT_DOUBLE_EQ(s.m_dHeight, 3);
    EXPECT_DOUBLE_EQ(s.m_dEffectiveHeight, 3);
    EXPECT_DOUBLE_EQ(s.m_dWidth, 1);
    EXPECT_DOUBLE_EQ(s.m_dThickness, 1);
    EXPECT_DOUBLE_EQ(s.m_dModulus, b.m_material.GetModulus(true));
    EXPECT_DOUBLE_EQ(s.m_dInertiaAcross, 3 * CircleInertia(0.5));
    EXPECT_DOUBLE_EQ(s.m_dInertiaAlong, b.GetGroupInertia());
    EXPECT_DOUBLE_EQ(s.m_dVolume, M_PI / 4 * 9);
    EXPECT_DOUBLE_EQ(s.m_dMass, M_PI / 4 * 9 * 26 / 9.8);
    EXPECT_EQ(s.m_dReserved1, 0);
    EXPECT_EQ(s.m_dReserved2, 0);
    EXPECT_EQ(s.m_dRigidity, 7);
}

// Counts (16 doubles, 6 ints, 0), the values in writer order, then the material's own record. The
// record is compared as hex so a mismatch shows the byte.
TEST_F(ColumnBodyTest, DefaultRecordGoldenBytes) {
    TColumnBody b;
    Bytes g;
    g.Counts(16, 6, 0)
        .Doubles({3, 4, 3, 1, 0.1, 50000, -1, 0, 1.2, 0.5, 2.0, 1.2, 1.0, 0, 0, 0})
        .Ints({0, 0, 0, 0, 0, 0})
        .Append(datatest::Store(b.m_material));
    EXPECT_EQ(testsupport::Hex(StoreBody(b)), testsupport::Hex(g.Get()));
}

// Stores, loads into a fresh body and stores again: equal bytes mean no field is lost or changed
// on the way. The getters then check a few fields one by one.
TEST_F(ColumnBodyTest, RecordRoundTrip) {
    TColumnBody b;
    b.SetIntValue(COLUMN_TOP_FLARED);
    b.SetSection(COLUMN_RECTANGULAR, 0.9, 4, 3.5, 7.25, 1.3, -1);
    b.SetTransverseStiffness(0);
    b.SetTransitionPier(1);
    b.SetBehaviourFactorFlag(1);
    b.SetReservedValue(2.5);
    b.SetFlaredHead(1.4, 0.6, 2.4);
    b.SetTieBeams({2.0, 4.5, 6.0}, 1.1, 0.7);
    b.SetGroundLine(0.02, 1.5);
    b.SetChamfer(CHAMFER_STRAIGHT, 0.05);
    b.SetMaterial(5, 2, 4, 0.06);
    const std::vector<uint8_t> bytes = StoreBody(b);
    TColumnBody r = LoadBody(bytes);
    EXPECT_EQ(StoreBody(r), bytes);
    EXPECT_EQ(r.GetIntValue(), COLUMN_TOP_FLARED);
    EXPECT_EQ(r.m_nTieBeams, 3);
    std::vector<double> pos;
    double h = 0, t = 0;
    r.GetTieBeams(pos, h, t);
    EXPECT_EQ(pos, (std::vector<double>{2.0, 4.5, 6.0}));
    int shape = 0;
    double width = 0, n = 0, s = 0, height = 0, size = 0, edge = 0;
    r.GetSection(shape, width, n, s, height, size, edge);
    EXPECT_EQ(shape, COLUMN_RECTANGULAR);
    EXPECT_DOUBLE_EQ(width, 0.9);
    EXPECT_DOUBLE_EQ(height, 7.25);
    EXPECT_DOUBLE_EQ(edge, -1);
    EXPECT_DOUBLE_EQ(r.GetReservedValue(), 2.5);
    int concrete = 0, bar = 0, dia = 0;
    double cover = 0;
    r.GetMaterial(concrete, bar, dia, cover);
    EXPECT_EQ(concrete, 5);
    EXPECT_DOUBLE_EQ(cover, 0.06);
}

// Older records are told apart only by their counts; each block below loads into a copy of start.
TEST_F(ColumnBodyTest, OlderRecordsByTheirCounts) {
    const std::vector<uint8_t> material = datatest::Store(TMaterial());
    // A body with every field away from its default, so that the reader's choices show.
    TColumnBody start;
    start.SetIntValue(2);
    start.SetSection(1, 0.7, 5, 6, 7, 0.9, 0.3);
    start.SetTransitionPier(1);
    start.SetBehaviourFactorFlag(1);
    start.SetChamfer(2, 0.04);
    start.SetTieBeams({1.5}, 0.9, 0.8);
    start.SetTransverseStiffness(123);
    start.SetFlaredHead(1.6, 0.7, 2.6);

    {   // 1 int and 5 doubles: the oldest record
        // With 5 doubles and 1 int, the int gives the column-top type. The newer ints and doubles
        // go to 0 (not their constructor values), the stiffness to 50000 and the reserved value to
        // -1, while the tie-beam height and thickness stay.
        Bytes g;
        g.Counts(5, 1, 0).Doubles({2, 3.5, 6, 1.1, 0.2}).Ints({3}).Append(material);
        TColumnBody r = LoadBody(g, start);
        EXPECT_EQ(r.m_nTopType, 3);
        EXPECT_EQ(r.m_nTransitionPier, 0);
        EXPECT_EQ(r.m_nBehaviourFactor, 0);
        EXPECT_EQ(r.m_nShape, 0);
        EXPECT_EQ(r.m_nTieBeams, 0);
        EXPECT_TRUE(r.m_tieBeamPositions.empty());
        EXPECT_EQ(r.m_nChamfer, 0);
        EXPECT_DOUBLE_EQ(r.m_dCount, 2);
        EXPECT_DOUBLE_EQ(r.m_dEdge, 0.2);
        EXPECT_DOUBLE_EQ(r.m_dTransverseStiffness, 50000);
        EXPECT_DOUBLE_EQ(r.m_dReserved, -1);
        EXPECT_DOUBLE_EQ(r.m_dWidth, 0);
        EXPECT_DOUBLE_EQ(r.m_dHeadRootHeight, 0);  // not the constructor's 1.2
        EXPECT_DOUBLE_EQ(r.m_dHeadEndHeight, 0);
        EXPECT_DOUBLE_EQ(r.m_dHeadLength, 0);
        EXPECT_DOUBLE_EQ(r.m_dChamferSize, 0);
        EXPECT_DOUBLE_EQ(r.m_dTieBeamHeight, 0.9);  // kept
        EXPECT_DOUBLE_EQ(r.m_dTieBeamThickness, 0.8);
    }
    {   // 3 ints and 7 doubles
        Bytes g;
        // 7 doubles are read like 5, with the two extra ignored; the 3 ints set the top type, the
        // transition pier and the behaviour factor.
        g.Counts(7, 3, 0).Doubles({4, 5, 6, 1.2, 0.15, 99, 98}).Ints({1, 1, 1}).Append(material);
        TColumnBody r = LoadBody(g, start);
        EXPECT_EQ(r.m_nTopType, 1);
        EXPECT_EQ(r.m_nTransitionPier, 1);
        EXPECT_EQ(r.m_nBehaviourFactor, 1);
        EXPECT_EQ(r.m_nShape, 0);
        EXPECT_EQ(r.m_nTieBeams, 0);
        EXPECT_DOUBLE_EQ(r.m_dSize, 1.2);
        EXPECT_DOUBLE_EQ(r.m_dTransverseStiffness, 50000);  // the seventh values are not used
        EXPECT_DOUBLE_EQ(r.m_dReserved, -1);
    }
    {   // 6 ints with two tie beams, but 5 doubles: positions sized and zeroed
        Bytes g;
        // The fifth int asks for two tie beams, but no doubles carry their positions, so the list
        // is sized to 2 and filled with zeros.
        g.Counts(5, 6, 0).Doubles({4, 5, 6, 1.2, 0.15}).Ints({0, 0, 0, 1, 2, 1}).Append(material);
        TColumnBody r = LoadBody(g, start);
        EXPECT_EQ(r.m_nTieBeams, 2);
        EXPECT_EQ(r.m_tieBeamPositions, (std::vector<double>{0, 0}));
        EXPECT_EQ(r.m_nChamfer, 1);
    }
    {   // counts of no version: everything stays
        Bytes g;
        // 9 doubles and 2 ints match no version, so start's values all come back unchanged.
        g.Counts(9, 2, 0).Doubles({1, 1, 1, 1, 1, 1, 1, 1, 1}).Ints({3, 3}).Append(material);
        TColumnBody r = LoadBody(g, start);
        EXPECT_EQ(r.m_nTopType, 2);
        EXPECT_EQ(r.m_nChamfer, 2);
        EXPECT_DOUBLE_EQ(r.m_dCount, 5);
        EXPECT_DOUBLE_EQ(r.m_dTransverseStiffness, 123);
        EXPECT_EQ(r.m_tieBeamPositions, std::vector<double>{1.5});
    }
    {   // no doubles at all: the body's own tie beams stay
        Bytes g;
        // With all counts 0 only the material is read, and start's single tie beam at 1.5 stays.
        g.Counts(0, 0, 0).Append(material);
        TColumnBody r = LoadBody(g, start);
        EXPECT_EQ(r.m_nTieBeams, 1);
        EXPECT_EQ(r.m_tieBeamPositions, std::vector<double>{1.5});
    }
}

TEST_F(ColumnBodyTest, DamagedTieBeamCountIsRefused) {
    // A tie-beam count of -1 or 1000000 in the fifth int must throw CArchiveException(badFormat);
    // reaching ADD_FAILURE means the reader accepted it.
    for (int32_t count : {-1, 1000000}) {
        Bytes g;
        g.Counts(16, 6, 0).Doubles({3, 4, 3, 1, 0.1, 50000, -1, 0, 1.2, 0.5, 2.0, 1.2, 1.0, 0, 0, 0});
        g.Ints({0, 0, 0, 0, count, 0}).Append(datatest::Store(TMaterial()));
        TColumnBody b;
        try {
            LoadBody(g, b);
            ADD_FAILURE() << "no exception for " << count;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
        }
    }
}

// WriteText replaces the text, so "old" disappears. A third argument of 1 adds the edge-distance
// line (0.100 m from the edge 0.1). An argument of 2 adds the tie-beam height from the block's
// first size, but only when the column-top type is the top tie beam and a block is given.
TEST_F(ColumnBodyTest, BookText) {
    TColumnBody b;
    std::string material;
    b.m_material.WriteText(material, nullptr);
    ASSERT_FALSE(material.empty());
    const std::string head =
        "\r\n<柱身>\r\n柱身个数：3\r\n柱身间距：4.000m\r\n柱身高度：3.000m\r\n柱身直径：1.000m";
    std::string text = "old";
    b.WriteText(text, nullptr);
    EXPECT_EQ(text, head + "\r\n" + material);
    b.WriteText(text, nullptr, 1);
    EXPECT_EQ(text, head + "\r\n柱身边缘距离台帽边缘的距离：0.100m\r\n" + material);

    TFoundationBlock tie;
    tie.m_dSize[0] = 1.25;
    b.WriteText(text, nullptr, 2, &tie);  // column-top type 0: no tie-beam line
    EXPECT_EQ(text, head + "\r\n" + material);
    b.SetIntValue(COLUMN_TOP_TIE_BEAM);
    b.WriteText(text, nullptr, 2, &tie);
    EXPECT_EQ(text, head + "\r\n柱顶系梁高度：1.250m\r\n" + material);
    b.WriteText(text, nullptr, 2, nullptr);
    EXPECT_EQ(text, head + "\r\n" + material);
}

namespace {

// Records every sketch call. m_rec is declared before m_ctl, so it is already set when m_ctl is
// built from it.
class Recorded {
public:
    Recorded() : m_rec(new CPictalRecorder), m_ctl(m_rec) { m_rec->Release(); }
    CPictal* Ctl() { return &m_ctl; }
    // An empty name returns every call; otherwise the calls whose text starts with the name
    // followed by "(".
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) {
            const std::string s = c.ToString();
            if (name.empty() || s.rfind(name + "(", 0) == 0) out.push_back(s);
        }
        return out;
    }
    const std::vector<TPictalCall>& Raw() const { return m_rec->Calls(); }

private:
    CPictalRecorder* m_rec;
    CPictal m_ctl;
};

}  // namespace

// View 0 records nothing, not even the clear. The plan at scale 100 puts the three circles 400
// apart around x = 10, each with radius 50.
TEST_F(ColumnBodyTest, PlanElevationAndSideDrawings) {
    TColumnBody b;
    Recorded none;
    b.Draw(none.Ctl(), 0, true, 0, 0, 0, 100);
    EXPECT_TRUE(none.CallsOf("").empty());

    Recorded plan;
    b.Draw(plan.Ctl(), 2, true, 10, 20, 0, 100);
    const std::vector<std::string> expectedPlan = {"xClean()", "xCircle(-390,20,50,0,2,0,1)", "xCircle(10,20,50,0,2,0,1)",
                                                   "xCircle(410,20,50,0,2,0,1)", "xUpdate()"};
    EXPECT_EQ(plan.CallsOf(""), expectedPlan);

    // Turned by 90 degrees the row runs along y.
    Recorded turned;
    // Without clearing there are four calls: three circles and the refresh. The first column, at u
    // = -4, lands at (0, -4) after a 90 degree turn.
    b.Draw(turned.Ctl(), 2, false, 0, 0, 90, 1);
    ASSERT_EQ(turned.Raw().size(), 4u);
    EXPECT_NEAR(turned.Raw()[0].args[0].ToDouble(), 0, 1e-12);
    EXPECT_NEAR(turned.Raw()[0].args[1].ToDouble(), -4, 1e-12);

    // Two rectangular columns spaced 4 sit at ±2, each drawn 0.8 by 1.2.
    b.SetSection(COLUMN_RECTANGULAR, 0.8, 2, 4, 3, 1.2, 0.1);
    Recorded rect;
    b.Draw(rect.Ctl(), 2, false, 0, 0, 0, 1);
    EXPECT_EQ(rect.CallsOf("xRectangle"),
              (std::vector<std::string>{"xRectangle(-2,0,0.8,1.2,0,8,0,2,0,1)", "xRectangle(2,0,0.8,1.2,0,8,0,2,0,1)"}));

    // Elevation with a top tie beam: the shafts stop under it, the beams fill the gaps.
    TColumnBody e;
    e.SetIntValue(COLUMN_TOP_TIE_BEAM);
    Recorded elev;
    // With the top tie beam the elevation expects five rectangles, the first at (-4, -1.2), and 18
    // lines of cylinder shading, six per column.
    e.Draw(elev.Ctl(), 1, false, 0, 0, 0, 1);
    const std::vector<std::string> rects = elev.CallsOf("xRectangle");
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[0], "xRectangle(-4,-1.2,1.8,1,0,6,0,2,0,1)");
    EXPECT_EQ(rects[3], "xRectangle(-3.5,0,1.2,3,0,3,16777215,2,0,1)");
    EXPECT_EQ(elev.CallsOf("xLine").size(), 18u);  // cylinder shading: six lines per column

    Recorded side;
    // The side view expects one rectangle for the column under the tie beam and one for the top
    // tie beam itself.
    e.Draw(side.Ctl(), 3, false, 0, 0, 0, 1);
    EXPECT_EQ(side.CallsOf("xRectangle"), (std::vector<std::string>{"xRectangle(0,-1.2,1.8,1,0,6,0,2,0,1)",
                                                                    "xRectangle(0,0,1.2,1,0,6,16711935,2,1,1)"}));

    // Tie beams along the height: the plain line of the side view, not the top tie beam's mark.
    e.SetTieBeams({1.5}, 0.8, 0.6);
    Recorded beams;
    // With a tie beam at 1.5 the side view gains a third rectangle, expected at (0, -1.1).
    e.Draw(beams.Ctl(), 3, false, 0, 0, 0, 1);
    const std::vector<std::string> sideRects = beams.CallsOf("xRectangle");
    ASSERT_EQ(sideRects.size(), 3u);
    EXPECT_EQ(sideRects[2], "xRectangle(0,-1.1,0.8,0.6,0,6,0,2,0,1)");
}
