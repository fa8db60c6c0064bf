// The wall of a wall pier: section at any depth, volume, equivalent width, stiffness, its record and
// older versions, the book text and the drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/records/MemberSection.h"
#include "model/records/WallPierBody.h"
#include "model/tests/DataTestSupport.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using datatest::Bytes;

namespace {

// Checks the wall of a wall pier, whose section keeps the head size Wt by Tt for hc below the top,
// changes linearly to Wb by Tb down to hf, and stays so to H, with round or rectangular ends. The
// tests compare section, volume and stiffness against hand formulas, run the record through
// datatest Store and Load, feed older records built by their counts, and read the report text.
// Drawings go to a CPictal backed by a CPictalRecorder, wrapped in Recorded, and are checked as
// call strings.
class WallPierBodyTest : public ::testing::Test {
protected:
    void SetUp() override { datatest::PrepareCodes(); }
};

// The wall pier's own wall: H 7, Wt 8, Tb 1, hf 1.5, hc 0.5, Wb 6, Tt 1.2, semicircular ends.
TWallPierBody PierWall(int ends = WALL_ENDS_SEMICIRCULAR)
{
    TWallPierBody b;
    // The arguments follow the order GetDimensions returns them: H, Wt, Tb, hf, hc, Wb, Tt, end
    // shape.
    b.SetDimensions(7.0, 8.0, 1.0, 1.5, 0.5, 6.0, 1.2, ends);
    return b;
}

// Two half circles of diameter T make one circle, πT²/4, joined by a rectangle (W − T) × T. For 8
// and 1.2 this is 1.131 + 8.16 = 9.291.
double RoundArea(double W, double T) { return kPi * T * T / 4 + (W - T) * T; }

class Recorded {
public:
    // m_ctl is built on m_rec before the creating reference is released, and m_rec is still used
    // afterwards to read the calls.
    Recorded() : m_rec(new CPictalRecorder), m_ctl(m_rec) { m_rec->Release(); }
    CPictal* Ctl() { return &m_ctl; }
    // An empty name returns every call. Otherwise the call string must start with the name and an
    // opening bracket, so a name never matches a longer one that begins with it.
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) {
            const std::string s = c.ToString();
            if (name.empty() || s.rfind(name + "(", 0) == 0)
                out.push_back(s);
        }
        return out;
    }
    const std::vector<TPictalCall>& Raw() const { return m_rec->Calls(); }

private:
    CPictalRecorder* m_rec;
    CPictal m_ctl;
};

}  // namespace

TEST_F(WallPierBodyTest, SectionAtAnyDepth)
{
    struct Case {
        const char* name;
        int ends;
        double hf, hc, z;
        double T, W;
    };
    // z is the depth from the top. Down to hc = 0.5 the head size 8 × 1.2 holds, then it falls
    // linearly to 6 × 1.0 at hf = 1.5, so z = 1.0, halfway, gives 7 × 1.1. Below hf and past H the
    // base size holds. With hf = hc the change is a step, and hc = 0 starts the slope at the top.
    const Case cases[] = {
        {"top", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 0.0, 1.2, 8.0},
        {"inside the constant part", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 0.3, 1.2, 8.0},
        {"middle of the flare", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 1.0, 1.1, 7.0},
        {"bottom of the flare", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 1.5, 1.0, 6.0},
        {"shaft", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 4.0, 1.0, 6.0},
        {"beyond H", WALL_ENDS_SEMICIRCULAR, 1.5, 0.5, 9.0, 1.0, 6.0},
        {"rectangular ends", WALL_ENDS_RECTANGULAR, 1.5, 0.5, 1.0, 1.1, 7.0},
        {"hf = hc: a step, above", WALL_ENDS_SEMICIRCULAR, 1.0, 1.0, 0.9, 1.2, 8.0},
        {"hf = hc: a step, below", WALL_ENDS_SEMICIRCULAR, 1.0, 1.0, 1.1, 1.0, 6.0},
        {"no constant part: top", WALL_ENDS_SEMICIRCULAR, 1.5, 0.0, 0.0, 1.2, 8.0},
    };
    for (const Case& c : cases) {
        TWallPierBody b;
        b.SetDimensions(7.0, 8.0, 1.0, c.hf, c.hc, 6.0, 1.2, c.ends);
        EXPECT_NEAR(b.GetThicknessAt(c.z), c.T, 1e-12) << c.name;
        EXPECT_NEAR(b.GetWidthAt(c.z), c.W, 1e-12) << c.name;
        // The end radius is T/2 for both end shapes.
        EXPECT_NEAR(b.GetEndRadiusAt(c.z), c.T / 2, 1e-12) << c.name;
        const double A = c.ends == WALL_ENDS_SEMICIRCULAR ? RoundArea(c.W, c.T) : c.W * c.T;
        EXPECT_NEAR(b.GetAreaAt(c.z), A, 1e-12) << c.name;
        // The pair of half circles has the second moment πT⁴/64, which a rectangle of thickness T
        // matches at width 12πT/64 = 3πT/16. The straight part adds W − T.
        const double We = c.ends == WALL_ENDS_SEMICIRCULAR ? c.W - c.T + 3 * kPi * c.T / 16 : c.W;
        EXPECT_NEAR(b.GetEquivalentWidthAt(c.z), We, 1e-12) << c.name;
    }
    // The equivalent width is the one of the same second moment.
    const TWallPierBody b = PierWall();
    // At the base, W 6 and T 1, this is a 5 × 1 rectangle plus a circle of radius 0.5.
    const double I = RectInertia(5.0, 1.0) + CircleInertia(0.5);
    EXPECT_NEAR(RectInertia(b.GetEquivalentWidthAt(7), 1.0), I, 1e-12);
}

TEST_F(WallPierBodyTest, VolumeDownToAnyDepth)
{
    // GetVolume sums from the top down to depth z. Here -1, H and depths past H all give the whole
    // wall.
    const TWallPierBody b = PierWall();
    const double A0 = RoundArea(8.0, 1.2), AH = RoundArea(6.0, 1.0);
    // The head below the constant part: a prismoid between 6.8 x 1.2 and 5.0 x 1.0 and a frustum of
    // radii 0.6 and 0.5, each 1.0 high.
    const double head = PrismoidVolume(1.0, 6.8, 1.2, 5.0, 1.0) + FrustumVolume(1.0, 0.5, 0.6);
    // The whole wall is the 0.5 of head section, the flaring head, and the 5.5 of shaft below hf.
    const double whole = A0 * 0.5 + head + AH * 5.5;
    EXPECT_NEAR(b.GetVolume(0.3), A0 * 0.3, 1e-12);
    // Down to z = 1.0 only half the flare counts: its cores run from 6.8 × 1.2 to 5.9 × 1.1 and
    // the radii from 0.6 to 0.55.
    EXPECT_NEAR(b.GetVolume(1.0), A0 * 0.5 + PrismoidVolume(0.5, 6.8, 1.2, 5.9, 1.1) + FrustumVolume(0.5, 0.55, 0.6),
        1e-12);
    EXPECT_NEAR(b.GetVolume(3.0), A0 * 0.5 + head + AH * 1.5, 1e-12);
    for (double z : {-1.0, 7.0, 12.0})
        EXPECT_NEAR(b.GetVolume(z), whole, 1e-12) << z;

    const TWallPierBody r = PierWall(WALL_ENDS_RECTANGULAR);
    // Rectangular ends need only the prismoid between the full 8 × 1.2 and 6 × 1.0 sections.
    EXPECT_NEAR(r.GetVolume(-1), 8 * 1.2 * 0.5 + PrismoidVolume(1.0, 8, 1.2, 6, 1.0) + 6 * 1.0 * 5.5, 1e-12);
    // A prism where nothing flares.
    TWallPierBody p;
    p.SetDimensions(5, 4, 1, 0, 0, 4, 1, WALL_ENDS_RECTANGULAR);
    // hf = hc = 0 and equal sizes leave a prism of 5 × 4 × 1 = 20.
    EXPECT_NEAR(p.GetVolume(-1), 20, 1e-12);
}

TEST_F(WallPierBodyTest, SectionPropertiesAndStiffness)
{
    const TWallPierBody b = PierWall();
    const double E = b.m_material.GetModulus(true);
    ASSERT_GT(E, 0);
    // The base section (W 6, T 1) gives the properties, so We = 5 + 3π/16.
    const double We = 6 - 1 + 3 * kPi / 16;

    TMemberSection s;
    EXPECT_FALSE(b.GetSectionProperties(nullptr));
    ASSERT_TRUE(b.GetSectionProperties(&s));
    EXPECT_DOUBLE_EQ(s.m_dModulus, E);
    EXPECT_DOUBLE_EQ(s.m_dHeight, 7);
    EXPECT_DOUBLE_EQ(s.m_dEffectiveHeight, 7);
    EXPECT_NEAR(s.m_dInertiaAcross, We / 12, 1e-12);
    EXPECT_NEAR(s.m_dInertiaAlong, We * We * We / 12, 1e-12);
    EXPECT_NEAR(s.m_dVolume, b.GetVolume(-1), 1e-12);
    EXPECT_NEAR(s.m_dMass, s.m_dVolume * s.m_dUnitWeight / 9.8, 1e-9);
    EXPECT_NEAR(s.m_dWidth, We, 1e-12);
    EXPECT_DOUBLE_EQ(s.m_dThickness, 1.0);

    // Design code 0: stiffness reduction 0.8.
    double u = 0, r = 0;
    // The bending stiffness uses the inertia across, scaled by 0.8. The top moves as a cantilever
    // under P = 1000 and M = 50: u = H²(PH/3 + M/2)/EI and r = H(PH/2 + M)/EI. The given base
    // displacement -0.001 and rotation -0.0002 enter with opposite sign, and the rotation is
    // multiplied by H = 7 for u.
    const double EI = 0.8 * E * We / 12;
    b.GetTopDisplacement(1000, 50, -0.001, -0.0002, u, r);
    EXPECT_NEAR(u, 49 * (1000 * 7 / 3.0 + 25) / EI + 0.001 + 7 * 0.0002, 1e-12);
    EXPECT_NEAR(r, 7 * (1000 * 7 / 2.0 + 50) / EI + 0.0002, 1e-12);
    // The lateral stiffness uses the inertia along instead: 3 · 0.8 · E · I / H³, with H³ = 343.
    EXPECT_NEAR(b.GetLateralStiffness(), 3 * 0.8 * E * (We * We * We / 12) / 343, 1e-3);

    // Degenerate walls give numbers, not 0/0 or 1/0.
    TWallPierBody thin;
    // With Tb and Tt at 0 the equivalent width is plain Wb = 6, and H = 0 gives a stiffness of 0
    // rather than a division by zero.
    thin.SetDimensions(7, 8, 0, 1.5, 0.5, 6, 0, WALL_ENDS_SEMICIRCULAR);
    EXPECT_DOUBLE_EQ(thin.GetEquivalentWidthAt(7), 6);
    TWallPierBody flat = PierWall();
    flat.m_dHeight = 0;
    EXPECT_EQ(flat.GetLateralStiffness(), 0.0);
}

TEST_F(WallPierBodyTest, RecordRoundTrip)
{
    // The setters are given values away from their defaults so that a field lost on the round trip
    // would show. The reloaded record must store the same bytes.
    TWallPierBody b = PierWall(WALL_ENDS_RECTANGULAR);
    b.SetCentroidOffset(0.35);
    b.SetTransverseStiffness(76543);
    b.SetTransitionPier(1);
    b.SetBehaviourFactorFlag(1);
    b.SetBehaviourFactor(2.5);
    b.SetMaterial(5, 1, 3, 0.06);
    b.m_dGroundSlope = 0.02;
    b.m_dGroundDistance = 1.75;
    b.m_dEndRadius = 0.77;
    TWallPierBody r;
    datatest::Load(datatest::Store(b), r);
    EXPECT_EQ(datatest::Store(r), datatest::Store(b));
    double H, Wt, Tb, hf, hc, Wb, Tt;
    int ends;
    r.GetDimensions(H, Wt, Tb, hf, hc, Wb, Tt, ends);
    EXPECT_EQ(std::vector<double>({H, Wt, Tb, hf, hc, Wb, Tt}), std::vector<double>({7, 8, 1, 1.5, 0.5, 6, 1.2}));
    EXPECT_EQ(ends, WALL_ENDS_RECTANGULAR);
    EXPECT_DOUBLE_EQ(r.m_dEndRadius, 0.77);
    EXPECT_DOUBLE_EQ(r.GetCentroidOffset(), 0.35);
    EXPECT_DOUBLE_EQ(r.GetTransverseStiffness(), 76543);
    EXPECT_EQ(r.GetTransitionPier(), 1);
    EXPECT_EQ(r.GetBehaviourFactorFlag(), 1);
    EXPECT_DOUBLE_EQ(r.GetBehaviourFactor(), 2.5);
    EXPECT_DOUBLE_EQ(r.m_dGroundSlope, 0.02);
    EXPECT_DOUBLE_EQ(r.m_dGroundDistance, 1.75);
    int concrete, bar, diameter;
    double cover;
    r.GetMaterial(concrete, bar, diameter, cover);
    EXPECT_EQ(std::vector<double>({double(concrete), double(bar), double(diameter), cover}),
        std::vector<double>({5, 1, 3, 0.06}));
}

TEST_F(WallPierBodyTest, OlderRecordsByTheirCounts)
{
    // Each record is the wall's doubles and ints followed by a default material record.
    const std::vector<uint8_t> material = datatest::Store(TMaterial());
    // A wall whose every field is away from what the reader may set, so that its choices show.
    TWallPierBody start = PierWall(WALL_ENDS_RECTANGULAR);
    start.SetTransverseStiffness(111);
    start.SetBehaviourFactor(3.5);
    start.SetTransitionPier(1);
    start.SetBehaviourFactorFlag(1);
    start.m_dGroundSlope = 0.1;
    start.m_dGroundDistance = 2;
    // Eleven doubles hold the seven sizes, two more values, then K 999 and q0 888. Thirteen add
    // the ground slope 0.05 and 0.9. Twelve are all 4, so they would change H if read.
    const std::vector<double> eleven = {9, 10, 2, 3, 1, 7, 1.5, 1, 0.2, 999, 888};
    std::vector<double> thirteen = eleven;
    thirteen.push_back(0.05);
    thirteen.push_back(0.9);
    const std::vector<double> twelve(12, 4.0);

    struct Case {
        const char* name;
        std::vector<double> doubles;
        std::vector<int32_t> ints;
        double H, K, q0, slope;
        int ends, transition, factor;
    };
    // The ints are end shape, transition pier and behaviour factor flag. Eleven doubles drop 999
    // and 888 for K 50000 and q0 -1 and zero the slope, and with two ints the second is not taken
    // as the transition. Twelve doubles leave H, K, q0 and slope as start had them but still read
    // the ints. Four ints, or a single int, give only the end shape and clear the two options.
    const Case cases[] = {
        {"13 x 3", thirteen, {1, 0, 0}, 9, 999, 888, 0.05, 1, 0, 0},
        {"11 x 3: fixed transverse stiffness", eleven, {1, 0, 1}, 9, 50000, -1, 0, 1, 0, 1},
        {"11 x 2", eleven, {1, 1}, 9, 50000, -1, 0, 1, 0, 0},
        {"12 x 3: lengths kept", twelve, {0, 1, 1}, 7, 111, 3.5, 0.1, 0, 1, 1},
        {"13 x 4: options cleared", thirteen, {1, 1, 1, 1}, 9, 999, 888, 0.05, 1, 0, 0},
        {"13 x 1", thirteen, {1}, 9, 999, 888, 0.05, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Bytes g;
        g.Counts(int(c.doubles.size()), int(c.ints.size()), 0);
        for (double v : c.doubles)
            g.F64(v);
        for (int32_t v : c.ints)
            g.I32(v);
        g.Append(material);
        // Each load starts from the start wall, so a field the reader leaves alone keeps its start
        // value.
        TWallPierBody r = start;
        datatest::Load(g, r);
        EXPECT_DOUBLE_EQ(r.m_dHeight, c.H) << c.name;
        EXPECT_DOUBLE_EQ(r.GetTransverseStiffness(), c.K) << c.name;
        EXPECT_DOUBLE_EQ(r.GetBehaviourFactor(), c.q0) << c.name;
        EXPECT_DOUBLE_EQ(r.m_dGroundSlope, c.slope) << c.name;
        EXPECT_EQ(r.m_nEndShape, c.ends) << c.name;
        EXPECT_EQ(r.GetTransitionPier(), c.transition) << c.name;
        EXPECT_EQ(r.GetBehaviourFactorFlag(), c.factor) << c.name;
    }

    // Without ints: an archive format error, after the doubles were taken.
    Bytes g;
    g.Counts(13, 0, 0);
    for (double v : thirteen)
        g.F64(v);
    g.Append(material);
    TWallPierBody r = start;
    try {
        datatest::Load(g, r);
        ADD_FAILURE() << "no error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
    // H is already 9 from the doubles when the missing ints raise badFormat, so the record is left
    // partly loaded.
    EXPECT_DOUBLE_EQ(r.m_dHeight, 9);
}

TEST_F(WallPierBodyTest, BookText)
{
    std::string text;
    // The text starts with the wall heading, then H, hf, hc, Wt, Tt, Wb and Tb with three
    // decimals, then the end shape and the concrete grade.
    PierWall().WriteText(text, nullptr);
    EXPECT_EQ(text.rfind("\r\n<墙身>\r\n墙身全高：7.000m\r\n扩头高度：1.500m\r\n扩头等宽段高：0.500m\r\n扩头顶部宽：8.000m"
                         "\r\n括头顶部厚：1.200m\r\n括头底部宽：6.000m\r\n括头底部厚：1.000m\r\n括头端部形状：半圆形\r\n混凝土标号",
                  0),
        0u)
        << text;
    PierWall(WALL_ENDS_RECTANGULAR).WriteText(text, nullptr);
    EXPECT_NE(text.find("括头端部形状：矩形"), std::string::npos);
}

TEST_F(WallPierBodyTest, ElevationPlanAndSide)
{
    const TWallPierBody b = PierWall();
    Recorded none;
    // View 0 records no call at all.
    b.Draw(none.Ctl(), 0, true, 0, 0, 0, 1);
    EXPECT_TRUE(none.CallsOf("").empty());

    Recorded elev;
    // The elevation draws the head's constant part, 8 wide and 0.5 high at the top, and the shaft,
    // 6 wide and 5.5 high, starting 1.5 below the top. No rectangle is recorded for the flare
    // between them, and the calls start with xClean and end with xUpdate.
    b.Draw(elev.Ctl(), 1, true, 0, 0, 0, 1);
    EXPECT_EQ(elev.CallsOf("xRectangle"), (std::vector<std::string>{"xRectangle(0,0,0.5,8,0,6,0,2,0,1)",
                                                                    "xRectangle(0,-1.5,5.5,6,0,6,0,2,0,1)"}));
    EXPECT_EQ(elev.CallsOf("").front(), "xClean()");
    EXPECT_EQ(elev.CallsOf("").back(), "xUpdate()");

    Recorded side;
    // View 3, the side, draws the same two parts with the thicknesses 1.2 and 1 in place of the
    // widths.
    b.Draw(side.Ctl(), 3, false, 0, 0, 0, 1);
    EXPECT_EQ(side.CallsOf("xRectangle"), (std::vector<std::string>{"xRectangle(0,0,0.5,1.2,0,6,0,2,0,1)",
                                                                    "xRectangle(0,-1.5,5.5,1,0,6,0,2,0,1)"}));

    // The plan of the round-ended wall is Wt wide at the head: half circles centred at +-(Wt - Tt) / 2.
    Recorded plan;
    b.Draw(plan.Ctl(), 2, false, 0, 0, 0, 1);
    const std::vector<std::string> arcs = plan.CallsOf("xArc");
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[2], "xArc(-3.4,0,0.6,90,180,0,2,0,1)");
    EXPECT_EQ(arcs[3], "xArc(3.4,0,0.6,270,180,0,2,0,1)");
    // arcs[0] is a shaft end, centred at -(6 − 1)/2 = -2.5 with radius 0.5, and drawn with other
    // style values than the head arcs.
    EXPECT_EQ(arcs[0], "xArc(-2.5,0,0.5,90,180,16711935,1,1,1)");

    // Turned by 90 degrees the wall runs along y, as its foundation does in the page's plan.
    Recorded turned;
    // Turning by 90 degrees moves the head arc centred at (-3.4, 0), starting at 90 degrees, to
    // centre (0, -3.4) starting at 180. The loop picks it out by its radius 0.6 and that start
    // angle.
    b.Draw(turned.Ctl(), 2, false, 0, 0, 90, 1);
    const std::vector<TPictalCall>& calls = turned.Raw();
    bool found = false;
    for (const TPictalCall& c : calls) {
        if (c.ToString().rfind("xArc(", 0) == 0 && std::fabs(c.args[2].ToDouble() - 0.6) < 1e-12 &&
            std::fabs(c.args[3].ToDouble() - 180) < 1e-12) {
            EXPECT_NEAR(c.args[0].ToDouble(), 0, 1e-12);
            EXPECT_NEAR(c.args[1].ToDouble(), -3.4, 1e-12);
            found = true;
        }
    }
    EXPECT_TRUE(found);

    const TWallPierBody r = PierWall(WALL_ENDS_RECTANGULAR);
    Recorded rect;
    // With rectangular ends the plan is two rectangles turned by 30 degrees: the 1 × 6 shaft
    // first, in the shaft's style values, then the 1.2 × 8 head.
    r.Draw(rect.Ctl(), 2, false, 0, 0, 30, 1);
    EXPECT_EQ(rect.CallsOf("xRectangle"), (std::vector<std::string>{"xRectangle(0,0,1,6,30,8,16711935,1,1,1)",
                                                                    "xRectangle(0,0,1.2,8,30,8,0,2,0,1)"}));
}
