/*
 * Tests of CGeneralAPData's results record, which is stored and loaded on its own through an
 * in-memory archive. One test compares the byte layout of an empty object field by field. Others
 * round-trip a filled object, then corrupt a shape kind and a table count. The last checks the
 * defaults and what assignment and copying carry over.
 */
#include <gtest/gtest.h>


#include "model/GeneralAPData.h"
#include "model/tests/DataTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using datatest::Bytes;

// Runs only SerializeResults, so the bytes hold the results record and none of the rest of the
// object.
std::vector<uint8_t> StoreResults(CGeneralAPData& data)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    data.SerializeResults(ar);
    return file.Data();
}

// Unlike datatest::Load, this does not check that every byte was read.
void LoadResults(const std::vector<uint8_t>& bytes, CGeneralAPData& data)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    data.SerializeResults(ar);
}

TEST(SupportResults, EmptyStreamBytes)
{
    CGeneralAPData data;
    // The superstructure is stored apart so that its bytes can be spliced into the expectation
    // where the layout puts them; the braces end the archive before super.Data() is read.
    CMemFile super;
    {
        CArchive ar(super, CArchive::store);
        ar << data.m_Superstructure;
    }
    Bytes expected;
    expected.U16(0);                    // load-case ids
    expected.I32(0).I32(0).I32(0);      // envelope, force and combination tables
    expected.U16(0).U16(0);             // two string arrays
    expected.I32(0).I32(0);             // three- and two-level tables
    expected.I32(0).I32(0);             // two section arrays
    for (int k = 0; k < 4; ++k)
        expected.F64(0.0);
    expected.I32(0).I32(0).I32(0).I32(0);
    expected.Append(super.Data());
    // An object made by default stores three identical groups of four integers: 0, 1, -1, 0.
    for (int k = 0; k < 3; ++k)
        expected.I32(0).I32(1).I32(-1).I32(0);
    EXPECT_EQ(testsupport::Hex(StoreResults(data)), testsupport::Hex(expected.Get()));
}

TEST(SupportResults, TablesAndShapesRoundTrip)
{
    CGeneralAPData data;
    data.m_nLoadCases = {3, 7};
    data.m_EnvelopeTable.resize(2);
    data.m_EnvelopeTable[1].resize(3);
    data.m_EnvelopeTable[1][2].m_Max[0] = 1234.5;
    data.m_ForceTable = {{TTForce<>()}};
    data.m_ForceTable[0][0][4] = -7.5;
    data.m_ComboTable.resize(1);
    data.m_ComboTable[0].resize(1);
    data.m_ComboTable[0][0].m_Items.resize(2);
    data.m_ComboTable[0][0][1].m_Min[3] = 42.0;
    data.m_strTexts2 = {"基本组合 1"};
    // Empty inner vectors at both levels are included so that the round trip must keep empty
    // entries too.
    data.m_Table3 = {{{1.0, 2.0}, {}}, {}};
    data.m_Table2 = {{5.0}};
    data.m_Sections1.push_back(CreateSectionShape(SECTION_CIRCLE));
    data.m_dResults[0] = 60.0;
    data.m_nResults[3] = 9;
    data.m_ExtraResults[2].ints = {1, 2};
    const std::vector<uint8_t> bytes = StoreResults(data);

    CGeneralAPData back;
    // A box shape is placed in the second section array beforehand, to show whether loading keeps
    // what was there.
    back.m_Sections2.push_back(CreateSectionShape(SECTION_BOX));
    LoadResults(bytes, back);
    EXPECT_EQ(back.m_nLoadCases, data.m_nLoadCases);
    ASSERT_EQ(back.m_EnvelopeTable.size(), 2u);
    EXPECT_EQ(back.m_EnvelopeTable[1][2].m_Max[0], 1234.5);
    EXPECT_EQ(back.m_ForceTable[0][0][4], -7.5);
    EXPECT_EQ(back.m_ComboTable[0][0][1].m_Min[3], 42.0);
    EXPECT_EQ(back.m_strTexts2, data.m_strTexts2);
    EXPECT_EQ(back.m_Table3, data.m_Table3);
    EXPECT_EQ(back.m_Table2, data.m_Table2);
    ASSERT_EQ(back.m_Sections1.size(), 1u);
    EXPECT_EQ(back.m_Sections1[0]->GetKind(), SECTION_CIRCLE);
    // Loading replaces the section array instead of appending to it.
    EXPECT_TRUE(back.m_Sections2.empty());
    EXPECT_EQ(back.m_dResults[0], 60.0);
    EXPECT_EQ(back.m_nResults[3], 9);
    EXPECT_EQ(back.m_ExtraResults[2].ints, (std::vector<int32_t> {1, 2}));
    // Storing the loaded object gives the same bytes, so nothing was lost or reordered.
    EXPECT_EQ(StoreResults(back), bytes);
}

TEST(SupportResults, UnknownShapeKindsAndDamagedCounts)
{
    CGeneralAPData data;
    data.m_Sections1.push_back(CreateSectionShape(SECTION_PLAIN));
    std::vector<uint8_t> bytes = StoreResults(data);
    // The kind code follows the empty arrays and tables and the section count: make it 9.
    const size_t kindAt = 2 + 12 + 4 + 8 + 4;
    // 2 + 12 + 4 + 8 + 4 = 30: the load-case count, three table counts, two string-array counts,
    // two table counts and the first section count. Byte 30 is the low byte of the plain shape's
    // kind, which is 0.
    ASSERT_EQ(bytes[kindAt], 0);
    bytes[kindAt] = 9;
    CGeneralAPData back;
    LoadResults(bytes, back);
    // The unknown kind code 9 loads as a plain shape.
    ASSERT_EQ(back.m_Sections1.size(), 1u);
    EXPECT_EQ(back.m_Sections1[0]->GetKind(), SECTION_PLAIN);

    // A table count beyond the stream is refused before anything is allocated.
    std::vector<uint8_t> damaged = StoreResults(data);
    // Bytes 2 to 5 hold the envelope table count just after the load-case count; little-endian,
    // they now read 0x7FFFFFFF.
    damaged[2] = 0xFF;
    damaged[3] = 0xFF;
    damaged[4] = 0xFF;
    damaged[5] = 0x7F;
    CGeneralAPData d;
    EXPECT_THROW(LoadResults(damaged, d), CArchiveException);
}

TEST(SupportData, BaseOperationsAndAssignment)
{
    CGeneralAPData data;
    EXPECT_EQ(data.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(data.m_ProjectInfo.m_Standards, (std::vector<int32_t> {0, 1, 2, 3}));
    std::vector<double> summary = {1, 2};
    data.GetBridgeSummary(summary);
    // The vector is resized to 14 zeros, so the two values passed in are gone.
    EXPECT_EQ(summary, std::vector<double>(14, 0.0));
    EXPECT_EQ(data.GetLongitudinalStiffness(0, 1, 0), -1.0);
    EXPECT_EQ(data.GetTransverseStiffness(0, 0, 0), -1.0);
    // Index 1 defers to the bearings, asked with -1 and true.
    EXPECT_EQ(data.GetLongitudinalStiffness(1, 1, 0), data.m_Bearings.GetStiffness(-1, 1, true));
    EXPECT_TRUE(data.IgnoresBehaviourFactor());
    EXPECT_FALSE(data.IsTransitionPier());
    EXPECT_EQ(data.GetSelfWeight(), 0.0);
    EXPECT_EQ(data.m_nFixedBearing, 1);
    EXPECT_EQ(data.m_dFactor, 1.0);

    CGeneralAPData other;
    other.m_dStation = 125.0;
    other.m_PileGroup.SetLayout(0, 2, 2, 3, 3);
    other.m_Foundation.SetKind(7);
    other.m_nFixedBearing = 0;
    other.m_ForceTable.resize(3);
    other.m_Sections1.push_back(CreateSectionShape(SECTION_CIRCLE));
    // Assignment copies the input data (station, pile group, foundation, fixed bearing) but leaves
    // the results empty.
    data = other;
    EXPECT_EQ(data.m_dStation, 125.0);
    EXPECT_EQ(data.m_PileGroup.GetCount(), 4);
    EXPECT_EQ(data.m_Foundation.GetKind(), 7);
    EXPECT_EQ(data.m_nFixedBearing, 0);
    EXPECT_TRUE(data.m_ForceTable.empty());
    EXPECT_TRUE(data.m_Sections1.empty());
    // The copy constructor behaves the same way: input is copied, results are not.
    CGeneralAPData copy(other);
    EXPECT_EQ(copy.m_dStation, 125.0);
    EXPECT_TRUE(copy.m_ForceTable.empty());
}

}  // namespace
