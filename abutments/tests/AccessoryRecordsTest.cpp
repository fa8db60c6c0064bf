// The records every abutment shares: back wall, approach slab, cone slope, wing walls and stopper
// blocks (archive counts, texts, the stopper normalisation, the cone's worked values and drawing).
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/AccessoryRecords.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "model/ValueRecord.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

using abutmenttest::Reload;
using abutmenttest::ValueRecordBytes;

// Every test starts from code 0 prepared as it is after start-up.
class AccessoryRecords : public ::testing::Test {
protected:
    void SetUp() override { abutmenttest::PrepareCodes(); }
};

TEST_F(AccessoryRecords, EachRecordTakesOnlyItsOwnCountOfDoubles)
{
    struct TCase {
        size_t doubles;
        bool taken;
    };
    // The back wall takes 9 doubles, the slab and the cone 4; any other count keeps the defaults.
    for (const TCase c : {TCase{8, false}, TCase{9, true}, TCase{10, false}, TCase{0, false}}) {
        TBackWall w;
        std::vector<double> d(c.doubles, 7.0);
        // The same int and string travel with every case, so only the double count differs. Counts
        // of 8, 10 and 0 all leave the defaults 2.4 and 1.5.
        w = Reload<TBackWall>(ValueRecordBytes(d, {3}, {"x"}));
        EXPECT_EQ(w.m_dHeight, c.taken ? 7.0 : 2.4) << c.doubles;
        EXPECT_EQ(w.m_dCapEdgeDistance, c.taken ? 7.0 : 1.5) << c.doubles;
    }
    for (const TCase c : {TCase{3, false}, TCase{4, true}, TCase{5, false}}) {
        std::vector<double> d(c.doubles, 7.0);
        // The slab and the cone read the same bytes. Four doubles set the slab's width and the
        // cone's ratio, while three or five leave 11.5 and 1.5.
        const TApproachSlab s = Reload<TApproachSlab>(ValueRecordBytes(d, {}, {}));
        EXPECT_EQ(s.m_dWidth, c.taken ? 7.0 : 11.5) << c.doubles;
        const TConeSlope k = Reload<TConeSlope>(ValueRecordBytes(d, {}, {}));
        EXPECT_EQ(k.m_dRatio, c.taken ? 7.0 : 1.5) << c.doubles;
    }
    // Wing walls: 9 doubles and the flag apart; the material record is read in any case.
    {
        TWingWall w;
        w.m_nOneSide = 1;
        // Two wing-wall records are stored back to back and read through one archive, so the
        // second read starts after the first record's material.
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            TValueRecord rec;
            rec.doubles.assign(9, 2.0);
            ar << rec << TMaterial();
            rec.doubles.assign(8, 3.0);
            rec.ints = {1};
            ar << rec << TMaterial();
        }
        CMemFile in(mem.Data());
        CArchive ar(in, CArchive::load);
        ar >> w;
        EXPECT_EQ(w.m_dHeight, 2.0);
        EXPECT_EQ(w.m_nOneSide, 1);  // no int: the flag stays
        w.m_nOneSide = 0;
        ar >> w;
        EXPECT_EQ(w.m_dHeight, 2.0);  // 8 doubles: the values stay
        // The flag was cleared just above, yet it comes back as 1. The second record's int is
        // taken even though its eight doubles are refused.
        EXPECT_EQ(w.m_nOneSide, 1);
    }
    // Stopper blocks: 11 doubles and one int.
    {
        // Ten doubles and two ints fit neither count, so the length keeps its default 1.2 and the
        // alike flag stays 0.
        const TStopperBlock b = Reload<TStopperBlock>(ValueRecordBytes(std::vector<double>(10, 4.0), {1, 2}, {}));
        EXPECT_EQ(b.m_dLength, 1.2);
        EXPECT_EQ(b.m_nAlike, 0);
    }
}

TEST_F(AccessoryRecords, EveryRecordComesBackFromItsStream)
{
    TBackWall w;
    // Distinct values 1 to 9 show that each value returns to its own slot, not just that the count
    // survives.
    w.SetValues(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const TBackWall w2 = Reload<TBackWall>(abutmenttest::Store(w));
    double v[9];
    w2.GetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v[i], i + 1);

    TApproachSlab s;
    s.SetValues(0.35, 11.5, 8, 8);  // thickness first in the setter, width first in the record
    EXPECT_EQ(s.m_dWidth, 11.5);
    EXPECT_EQ(s.m_dThickness, 0.35);
    // The stored bytes equal a hand-built record with width first, which pins the order on disk
    // and not only the round trip.
    EXPECT_EQ(abutmenttest::Store(s), ValueRecordBytes({11.5, 0.35, 8, 8}, {}, {}));

    TWingWall ww;
    ww.SetValues(1, 2, 3, 4, 5, 6, 7, 8, 9, 1);
    const TWingWall ww2 = Reload<TWingWall>(abutmenttest::Store(ww));
    // These are the ninth and eighth setter arguments, and the tenth becomes the one-side flag.
    EXPECT_EQ(ww2.m_dAboveBackWall, 9);
    EXPECT_EQ(ww2.m_dReserved2, 8);
    EXPECT_EQ(ww2.m_nOneSide, 1);

    TStopperBlock b;
    b.SetValues(0, 1.1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    const TStopperBlock b2 = Reload<TStopperBlock>(abutmenttest::Store(b));
    // The second argument is the length. The sixth and twelfth land in the left block's top width
    // and the right block's outer distance.
    EXPECT_EQ(b2.m_dLength, 1.1);
    EXPECT_EQ(b2.m_Left.topWidth, 4);
    EXPECT_EQ(b2.m_Right.outerDistance, 10);
}

TEST_F(AccessoryRecords, StopperBlocksAreNormalisedWhenSet)
{
    struct TCase {
        int alike;
        double leftInner, leftTop, rightHeight, rightInner;
        double wantLeftInner, wantLeftTop, wantRightHeight, wantRightInner;
    };
    // In the first case, the zero left inner height and top width become the main height 1.8 and
    // width 0.5. Because of alike, the right block's 9.0 values are replaced by 1.8. In the second
    // case, a zero right inner height takes the right height 2.0.
    const TCase cases[] = {
        {1, 0.0, 0.0, 9.0, 9.0, 1.8, 0.5, 1.8, 1.8},         // alike: the right block is the left one
        {0, 0.0, 0.0, 2.0, 0.0, 1.8, 0.5, 2.0, 2.0},         // zero side values become the main values
        {0, 1.8 + 1e-12, 0.4, 2.0, 1.5, 1.8, 0.4, 2.0, 1.5}, // within 2^-32 of the height: the height
    };
    for (const TCase& c : cases) {
        TStopperBlock b;
        b.SetValues(c.alike, 1.2, 1.8, 0.5, c.leftInner, c.leftTop, 0, c.rightHeight, 0.6, c.rightInner, 0, 0);
        EXPECT_EQ(b.m_Left.innerHeight, c.wantLeftInner);
        EXPECT_EQ(b.m_Left.topWidth, c.wantLeftTop);
        EXPECT_EQ(b.m_Right.height, c.wantRightHeight);
        EXPECT_EQ(b.m_Right.innerHeight, c.wantRightInner);
    }
}

TEST_F(AccessoryRecords, TextsByMode)
{
    std::string text;
    TBackWall w;
    // Mode 2 prints no back wall, and modes 0 and 9 print the same paragraph of default values.
    EXPECT_EQ(w.WriteText(text, nullptr, 2), "");
    const std::string rib = w.WriteText(text, nullptr, 0);
    EXPECT_EQ(rib, w.WriteText(text, nullptr, 9));
    EXPECT_EQ(rib,
        "\r\n<背墙>\r\n背墙高度：2.400m\r\n背墙顶部高度：0.950m\r\n后端垂直段高度：0.300m\r\n后端变化段高度：0.250m"
        "\r\n背墙厚度：0.550m\r\n背墙顶部厚度：0.250m\r\n背墙底部厚度：0.250m\r\n到台帽前缘距离：1.500m");

    TApproachSlab s;
    EXPECT_EQ(s.WriteText(text, nullptr),
        "\r\n<搭板>\r\n搭板长度：8.000m\r\n搭板宽度：11.500m\r\n搭板厚度：0.350m\r\n放置坡度：8.0%");

    TConeSlope c;
    const std::string column = c.WriteText(text, nullptr, 0);
    // Mode 0 names the cap-beam underside and mode 2 the pile-cap top. Mode 5 prints a ratio of
    // 0.000 and no surface name between the words.
    EXPECT_NE(column.find("1:k = 1:1.500"), std::string::npos);
    EXPECT_NE(column.find("地面线距离台帽底面的距离：0.300m"), std::string::npos);
    EXPECT_NE(c.WriteText(text, nullptr, 2).find("地面线距离承台顶面的距离"), std::string::npos);
    const std::string other = c.WriteText(text, nullptr, 5);
    EXPECT_NE(other.find("1:k = 1:0.000"), std::string::npos);
    EXPECT_NE(other.find("地面线距离的距离"), std::string::npos);

    TWingWall ww;
    ww.SetValues(3.65, 0.3, 4.2, 0.75, 2.9, 0.2, 0, 0, 0.2, 0);
    // Mode 2 at skew 90 prints no wing wall.
    EXPECT_EQ(ww.WriteText(text, nullptr, 2, 90), "");
    // At skew 60 the stored lengths are printed, not the projected ones.
    EXPECT_EQ(ww.WriteText(text, nullptr, 0, 60),
        "\r\n<耳墙>\r\n设置双侧耳墙\r\n顶部长度：4.200m\r\n底部长度：0.200m\r\n前端高度：3.650m\r\n后端高度：0.750m"
        "\r\n耳墙厚度：0.300m\r\n高出背墙高度：0.200m");
    // The projected top length at skew 60 is 4.2 × √3 / 2 ≈ 3.637.
    EXPECT_NEAR(ww.GetTopLengthAt(60), 4.2 * std::sqrt(3.0) / 2, 1e-12);
    ww.m_nOneSide = 1;
    // With the one-side flag, the same values print under the L-shaped side-wall labels.
    EXPECT_EQ(ww.WriteText(text, nullptr, 9, 90),
        "\r\n<侧墙>\r\nL型桥台\r\n顶部长度：4.200m\r\n悬臂长度：0.200m\r\n侧墙高度：3.650m\r\n悬臂垂直段高度：0.750m"
        "\r\n悬臂变化段高度：2.900m\r\n侧墙厚度：0.300m");

    TStopperBlock b;
    b.SetValues(1, 1.2, 0.9, 0.3, 0, 0, 0, 0, 0, 0, 0, 0);
    // Alike blocks print a single set of length, height and width.
    EXPECT_EQ(b.WriteText(text, nullptr), "\r\n<挡块>\r\n挡块长度：1.200m\r\n挡块高度：0.900m\r\n挡块宽度：0.300m");
    b.SetValues(0, 1.2, 0.9, 0.3, 0.7, 0, 0.1, 1.0, 0.4, 0, 0.2, 0);
    // Unlike blocks print a left section and a right section after the shared length.
    EXPECT_EQ(b.WriteText(text, nullptr),
        "\r\n<挡块>\r\n挡块长度：1.200m\r\n─ 左侧挡块 ─\r\n挡块高度：0.900m\r\n挡块内侧高度：0.700m\r\n挡块宽度：0.300m"
        "\r\n挡块外侧距离：0.100m\r\n─ 右侧挡块 ─\r\n挡块高度：1.000m\r\n挡块宽度：0.400m\r\n挡块顶部宽度：0.200m");
    b.SetValues(0, 1.2, 0.9, 0.3, 0, 0, 0, 0, 0.4, 0, 0, 0);
    // A right block set only through its width prints no right section.
    EXPECT_EQ(b.WriteText(text, nullptr).find("右侧"), std::string::npos);
}

TEST_F(AccessoryRecords, ConeHeightsAndItsSideDrawing)
{
    TConeSlope c;
    // With the default ratio 1.5, the horizontal length is 1.5 × 4.6 = 6.9.
    EXPECT_NEAR(c.GetHeight(5.0), 4.6, 1e-12);
    EXPECT_NEAR(c.GetHorizontalLength(5.0), 6.9, 1e-12);

    CPictalRecorder* rec = new CPictalRecorder;
    CPictal pictal(rec);
    rec->Release();
    // View 0 records no call at all, not even a clear or an update.
    c.Draw(&pictal, 0, true, 0, 0, 0, 1, 0, 0, 5.0);
    EXPECT_TRUE(rec->Calls().empty());
    // Neither side drawing records a call: the first has a zero last argument and the second a
    // negative fourth argument.
    c.DrawSide(&pictal, 0, 0, 1, 0.0);
    c.DrawSide(&pictal, 0, 0, -1, 5.0);
    EXPECT_TRUE(rec->Calls().empty());

    // The height handed in is the cone's height: the face falls 4 and reaches 1.5 x 4 = 6.
    c.Draw(&pictal, 3, false, 10, 20, 0, 1, 0, 0, 4.0);
    const std::vector<TPictalCall> lines = rec->CallsOf(DISPID_PICTAL_XLINE);
    ASSERT_EQ(lines.size(), 13u);
    // The second line ends at (16, 16): x = 10 + 6 across and y = 20 − 4 down.
    EXPECT_DOUBLE_EQ(lines[1].args[2].ToDouble(), 16.0);
    EXPECT_DOUBLE_EQ(lines[1].args[3].ToDouble(), 16.0);
    // The drawing closes with an update call.
    EXPECT_EQ(rec->Calls().back().id, DISPID_PICTAL_XUPDATE);
}

}  // namespace
