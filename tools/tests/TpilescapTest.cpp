// The pile-cap calculator's data object, its ".cap" file and its request.
#include <gtest/gtest.h>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "testsupport/TestSupport.h"
#include "tools/Tpilescap.h"

namespace {

std::vector<uint8_t> Stream(CTpilescap& cap)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        cap.Serialize(ar);
    }
    return mem.Data();
}

// The fifth record of a ".cap" stream: the bytes after the first four records.
std::vector<uint8_t> LastRecord(CTpilescap& cap)
{
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << cap.m_ProjectInfo << cap.m_Cap << cap.m_PileGroup << cap.m_Soil;
    }
    const std::vector<uint8_t> all = Stream(cap);
    return std::vector<uint8_t>(all.begin() + static_cast<long>(head.Data().size()), all.end());
}

class TpilescapTest : public ::testing::Test {
protected:
    void SetUp() override { g_nCurrentCode = 0; }
};

TEST_F(TpilescapTest, DefaultsSaveAndLoadBack)
{
    g_nCurrentCode = 1;  // the calculator sets its own code without touching the current one
    CTpilescap cap;
    EXPECT_EQ(g_nCurrentCode, 1);
    g_nCurrentCode = 0;
    EXPECT_EQ(cap.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(cap.m_ProjectInfo.m_Standards, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(cap.m_Status.ints.empty());
    EXPECT_TRUE(cap.m_Status.doubles.empty());
    double Nz, Mx, Qx, My, Qy;
    cap.GetLoads(Nz, Mx, Qx, My, Qy);
    EXPECT_EQ(std::vector<double>({Nz, Mx, Qx, My, Qy}), std::vector<double>({51408, 6000, 0, 3000, 0}));
    EXPECT_EQ(cap.m_Cap.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[0], 3);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[1], 8);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[2], 9);
    EXPECT_EQ(cap.m_PileGroup.GetCount(), 4);
    EXPECT_DOUBLE_EQ(cap.m_PileGroup.m_dSize, 1.8);

    // The fifth record: 13 doubles, 1 int, no strings.
    const std::vector<uint8_t> last = LastRecord(cap);
    ASSERT_EQ(last.size(), 12u + 13 * 8 + 4);
    EXPECT_EQ(testsupport::Hex(std::vector<uint8_t>(last.begin(), last.begin() + 12)),
        "0D 00 00 00 01 00 00 00 00 00 00 00");

    testsupport::TempDir dir;
    ASSERT_TRUE(cap.SaveToFile(dir.File("a.cap")));
    CTpilescap back;
    back.SetLoads(1, 2, 3, 4, 5);
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.cap")));
    EXPECT_EQ(Stream(back), Stream(cap));
}

TEST_F(TpilescapTest, ColumnLayoutOrderAndOlderLastRecords)
{
    CTpilescap cap;
    cap.SetColumnLayout(2, 1, 1.5, 1.2, 4, 0, 0.5, 0);
    cap.SetGeologyFlag(1);
    double v[8];
    cap.GetColumnLayout(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ(std::vector<double>(v, v + 8), (std::vector<double>{2, 1, 1.5, 1.2, 4, 0, 0.5, 0}));
    // Stored at doubles 5-12 in the same order.
    CMemFile mem(LastRecord(cap));
    CArchive ar(mem, CArchive::load);
    TValueRecord rec;
    ar >> rec;
    ASSERT_TRUE(rec.HasCounts(13, 1, 0));
    EXPECT_EQ(std::vector<double>(rec.doubles.begin() + 5, rec.doubles.end()),
        (std::vector<double>{2, 1, 1.5, 1.2, 4, 0, 0.5, 0}));
    EXPECT_EQ(rec.ints[0], 1);

    // A last record of 12 doubles and 1 int: the flag is read, loads and layout keep their values.
    CMemFile other;
    {
        CArchive out(other, CArchive::store);
        out << cap.m_ProjectInfo << cap.m_Cap << cap.m_PileGroup << cap.m_Soil;
        TValueRecord old;
        old.doubles.assign(12, 9.0);
        old.ints = {1};
        out << old;
    }
    other.SeekToBegin();
    CArchive in(other, CArchive::load);
    CTpilescap fresh;
    fresh.Serialize(in);
    int flag = 0;
    fresh.GetGeologyFlag(flag);
    EXPECT_EQ(flag, 1);
    double Nz, Mx, Qx, My, Qy;
    fresh.GetLoads(Nz, Mx, Qx, My, Qy);
    EXPECT_EQ(Nz, 51408);
    fresh.GetColumnLayout(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
}

TEST_F(TpilescapTest, RequestModeAndCopy)
{
    for (int flag : {1, 0}) {
        CTpilescap cap;
        cap.RunCalculation(flag);  // no service: nothing comes back, the request was packed
        ASSERT_GT(cap.GetInputLength(), 0);
        CMemFile mem(cap.GetInput());
        CArchive ar(mem, CArchive::load);
        TProjectInfo info;
        ar >> info;
        EXPECT_EQ(info.m_nRequestMode, flag == 0 ? 1 : 0) << flag;
        EXPECT_TRUE(cap.m_Status.ints.empty());
    }
    CTpilescap a;
    a.SetLoads(1, 2, 3, 4, 5);
    a.SetColumnLayout(2, 3, 4, 5, 6, 7, 8, 9);
    a.SetGeologyFlag(1);
    a.m_Cap.m_dSize[0] = 2.5;
    CTpilescap b;
    b = a;
    EXPECT_EQ(Stream(b), Stream(a));
}

}  // namespace
