/*
 * Tests the archive form of result envelopes. Store and Load run Serialize over an in-memory
 * archive. A TTForce is a 32-bit count followed by its values, and a TTCombo is a count of items,
 * each holding two such forces. A count that is negative or larger than the stream must raise
 * CArchiveException.
 */
#include <gtest/gtest.h>

#include "model/GeneralAPData.h"
#include "testsupport/TestSupport.h"

namespace {

template <typename T>
std::vector<uint8_t> Store(T& value)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    value.Serialize(ar);
    return file.Data();
}

template <typename T>
void Load(const std::vector<uint8_t>& bytes, T& value)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    value.Serialize(ar);
}

TEST(ResultEnvelopes, DefaultFormsAndRoundTrip)
{
    TTForce<> f;
    ASSERT_EQ(f.size(), 6u);
    std::vector<uint8_t> expected = {6, 0, 0, 0};
    // The count 6 comes first, then six zero values of eight bytes each, so the stream is 52 bytes
    // in all.
    expected.resize(4 + 48, 0);
    EXPECT_EQ(Store(f), expected) << testsupport::Hex(Store(f));

    TTCombo<> combo;
    EXPECT_EQ(testsupport::Hex(Store(combo)), "00 00 00 00");

    combo.m_Items.resize(2);
    combo[1].m_Max[0] = 1250.5;
    combo[1].m_Min[4] = -3.25;
    combo[0].m_Max.m_Value.resize(5);
    const std::vector<uint8_t> bytes = Store(combo);
    // One count for the two items, then item 0 with forces of 5 values (4 + 40) and of the default
    // 6 (4 + 48), then item 1 with two forces of 6 values, (4 + 48) twice.
    EXPECT_EQ(bytes.size(), 4u + (4 + 40 + 4 + 48) + (4 + 48) * 2);

    TTCombo<> back;
    Load(bytes, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].m_Max.size(), 5u);
    EXPECT_EQ(back[1].m_Max[0], 1250.5);
    EXPECT_EQ(back[1].m_Min[4], -3.25);
}

TEST(ResultEnvelopes, DamagedCountsAreRefused)
{
    // A force vector claiming more values than the stream holds, and a negative count.
    const std::vector<std::vector<uint8_t>> damaged = {
        {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0},
        {0xFE, 0xFF, 0xFF, 0xFF},
    };
    for (const auto& bytes : damaged) {
        TTForce<> f;
        EXPECT_THROW(Load(bytes, f), CArchiveException);
        TTCombo<> c;
        EXPECT_THROW(Load(bytes, c), CArchiveException);
    }
}

}  // namespace
