// The rib record: its stream and older versions, width, transverse stiffness, book text, drawings.
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/RibBody.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "model/codes/CodeContent.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

using abutmenttest::Reload;

// SetUp prepares the codes before every test; the stiffness test then reads its reduction factor
// from GetCodeContent(0).
class RibBody : public ::testing::Test {
protected:
    void SetUp() override { abutmenttest::PrepareCodes(); }

    // The abutment's ribs: 3 at 3.2, 3.5 high, 1.0 thick, 1.4 long at the top and 3.0 at the bottom.
    static TRibBody AbutmentRibs()
    {
        TRibBody r;
        // The book-text test shows how the last two values arrive: 1.2 as the bottom front-edge
        // distance and 0.1 as the top one. With the two zeros, no segment line is printed.
        r.SetValues(3, 3.2, 3.5, 1.0, 1.4, 3.0, 0, 0, 1.2, 0.1);
        return r;
    }

    // Builds a stored rib record with a chosen number of doubles, holding 1, 2, ... n and followed
    // by a default material. With 11 doubles the count reads 1.0, the tenth value 10.0 and the
    // eleventh 11.0.
    static std::vector<uint8_t> RecordBytes(size_t doubles)
    {
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            TValueRecord rec;
            for (size_t i = 0; i < doubles; ++i)
                rec.doubles.push_back(static_cast<double>(i + 1));
            ar << rec << TMaterial();
        }
        return mem.Data();
    }
};

TEST_F(RibBody, ReadsItsVersionsByTheCountOfDoubles)
{
    const TRibBody r = AbutmentRibs();
    const TRibBody back = Reload<TRibBody>(abutmenttest::Store(r));
    // Round trip: storing the reloaded ribs must give the same bytes as storing the originals.
    EXPECT_EQ(abutmenttest::Store(back), abutmenttest::Store(r));

    struct TCase {
        size_t doubles;
        double stiffness;
    };
    // 11 all values; 10 or 12: the ten values and the stiffness 50000.
    for (const TCase c : {TCase{11, 11.0}, TCase{10, 50000.0}, TCase{12, 50000.0}}) {
        TRibBody x;
        // The stiffness starts at -5 so each case shows whether loading replaced it: 11.0 from the
        // eleventh double, or 50000 for 10 or 12 doubles.
        x.m_dTransverseStiffness = -5;
        x = Reload<TRibBody>(RecordBytes(c.doubles), x);
        EXPECT_EQ(x.m_dCount, 1.0) << c.doubles;
        EXPECT_EQ(x.m_dTopFrontEdge, 10.0) << c.doubles;
        EXPECT_EQ(x.m_dTransverseStiffness, c.stiffness) << c.doubles;
    }
}

TEST_F(RibBody, ARecordOfNineDoublesIsAnArchiveError)
{
    // A fresh TRibBody, so the values the failed load leaves alone show its defaults: top front
    // edge 0.1 and stiffness 50000.
    TRibBody x;
    const std::vector<uint8_t> bytes = RecordBytes(9);
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    EXPECT_THROW(ar >> x, CArchiveException);
    // The values present were taken; the tenth and the stiffness stay.
    EXPECT_EQ(x.m_dCount, 1.0);
    EXPECT_EQ(x.m_dBottomFrontEdge, 9.0);
    EXPECT_EQ(x.m_dTopFrontEdge, 0.1);
    EXPECT_EQ(x.m_dTransverseStiffness, 50000.0);
}

TEST_F(RibBody, WidthAndTransverseStiffness)
{
    TRibBody r = AbutmentRibs();
    // The width is the (count - 1) spacings plus one thickness: 2 * 3.2 + 1.0 = 7.4, and 1.0 for a
    // single rib.
    EXPECT_DOUBLE_EQ(r.GetOverallWidth(), 2 * 3.2 + 1.0);
    const double E = r.m_Material.GetModulus(true);
    const double f = GetCodeContent(0)->GetStiffnessReductionFactor();
    // Mean length 2.2: A = 2.2, I = 2.2 / 12; three ribs count the outer one and the middle one:
    // S = 2 I + A s^2.
    const double A = 2.2, I = 2.2 / 12;
    const double S3 = 2 * I + A * 3.2 * 3.2;
    // Stiffness is 3 f E S / h^3 with h = 3.5, so h^3 = 42.875.
    EXPECT_NEAR(r.ComputeTransverseStiffness(), 3 * f * E * S3 / std::pow(3.5, 3), 1e-6);
    r.m_dCount = 4;
    // Four ribs sit at 1.5 s and 0.5 s from the centre, which gives one half's sum A((1.5 * 3.2)^2
    // + (0.5 * 3.2)^2) = 2.2 * (23.04 + 2.56).
    const double S4 = 2 * I + A * (9 * 3.2 * 3.2 / 4 + 3.2 * 3.2 / 4);
    EXPECT_NEAR(r.ComputeTransverseStiffness(), 3 * f * E * S4 / std::pow(3.5, 3), 1e-6);
    r.m_dCount = 1;
    EXPECT_DOUBLE_EQ(r.GetOverallWidth(), 1.0);
    EXPECT_NEAR(r.ComputeTransverseStiffness(), 3 * f * E * I / std::pow(3.5, 3), 1e-6);
    // Under one rib there is nothing to rate.
    for (double count : {0.0, 0.5, -2.0, std::nan("")}) {
        r.m_dCount = count;
        EXPECT_EQ(r.ComputeTransverseStiffness(), 0.0) << count;
    }
    r = AbutmentRibs();
    // A zero height must give 0 rather than a division by h^3 = 0.
    r.m_dHeight = 0;
    EXPECT_EQ(r.ComputeTransverseStiffness(), 0.0);
}

TEST_F(RibBody, BookParagraphLeavesOutEmptySegments)
{
    TRibBody r = AbutmentRibs();
    std::string text;
    r.WriteText(text, nullptr);
    // rfind with position 0 only matches at the start, so this checks that the paragraph begins
    // with exactly these lines.
    EXPECT_EQ(text.rfind("\r\n<肋身>\r\n肋身个数：3\r\n肋身间距：3.200m\r\n肋身高度：3.500m\r\n肋身厚度：1.000m"
                         "\r\n肋身顶部长度：1.400m\r\n肋身底部长度：3.000m\r\n肋身顶部前缘距离台帽前缘的距离：0.100m"
                         "\r\n肋身底部前缘距离承台前缘的距离：1.200m\r\n混凝土标号",
                  0),
        0u)
        << text;
    r.m_dTopSegment = 0.25;
    r.WriteText(text, nullptr);
    // Only the top segment height is non-zero, so its line appears while the bottom segment line
    // stays out.
    EXPECT_NE(text.find("\r\n肋身顶部等长段高度：0.250m"), std::string::npos);
    EXPECT_EQ(text.find("肋身底部等长段高度"), std::string::npos);
}

TEST_F(RibBody, DrawsEachRibInItsViews)
{
    CPictalRecorder* rec = new CPictalRecorder;
    CPictal pictal(rec);
    rec->Release();
    TRibBody r = AbutmentRibs();
    // View 0 records no call at all.
    r.Draw(&pictal, 0, true, 0, 0, 0, 1);
    EXPECT_TRUE(rec->Calls().empty());

    r.Draw(&pictal, 1, true, 0, 0, 0, 1);
    std::vector<TPictalCall> rects = rec->CallsOf(DISPID_PICTAL_XRECTANGLE);
    ASSERT_EQ(rects.size(), 3u);  // no segments: one rectangle per rib
    // The ribs are centred: with 3 ribs at 3.2 the first rectangle starts at -3.2 and the third at
    // +3.2.
    EXPECT_DOUBLE_EQ(rects[0].args[0].ToDouble(), -3.2);
    EXPECT_DOUBLE_EQ(rects[2].args[0].ToDouble(), 3.2);
    // With the flag true, the first recorded call is XCLEAN.
    EXPECT_EQ(rec->Calls().front().id, DISPID_PICTAL_XCLEAN);

    rec->ClearCalls();
    r.m_dTopSegment = 0.5;
    r.Draw(&pictal, 1, false, 0, 0, 0, 1);
    // A top segment splits each rib into two rectangles, giving 3 * 2.
    EXPECT_EQ(rec->CallsOf(DISPID_PICTAL_XRECTANGLE).size(), 6u);

    rec->ClearCalls();
    r.Draw(&pictal, 2, false, 0, 0, 0, 100);
    // View 2 draws three rectangles per rib, at the same top segment and with scale 100.
    EXPECT_EQ(rec->CallsOf(DISPID_PICTAL_XRECTANGLE).size(), 9u);

    // The side outline closes on its start.
    rec->ClearCalls();
    r.Draw(&pictal, 3, false, 1, 2, 0, 1);
    const std::vector<TPictalCall> lines = rec->CallsOf(DISPID_PICTAL_XLINE);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NEAR(lines.back().args[2].ToDouble(), 1, 1e-12);
    EXPECT_NEAR(lines.back().args[3].ToDouble(), 2, 1e-12);
    // The third line ends one bottom length (3.0) ahead of the start and one height (3.5) below
    // it.
    EXPECT_NEAR(lines[2].args[2].ToDouble(), 1 + 3.0, 1e-12);
    EXPECT_NEAR(lines[2].args[3].ToDouble(), 2 - 3.5, 1e-12);
}

}  // namespace
