/*
 * Pins the byte layout of TValueRecord and CResult with golden hex dumps, then checks that both
 * round-trip through CArchive and that every truncated or corrupted stream is rejected. Stored
 * runs a write step into a fresh memory archive and returns the bytes left in it. The size sums
 * below show the two layouts: TValueRecord writes all three counts first and the values after,
 * while CResult writes each count just before its own values. A failed read must throw
 * CArchiveException and leave the target object as it was.
 */
#include "model/ValueRecord.h"

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

using testsupport::Hex;

namespace {

template <typename F>
std::vector<uint8_t> Stored(F write)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    write(ar);
    return mem.Data();
}

// Two doubles, one int and one two-character text, small enough that every byte of the dump can be
// counted.
TValueRecord Sample()
{
    TValueRecord r;
    r.doubles = {1.5, -2.0};
    r.ints = {7};
    r.strings = {"ab"};
    return r;
}

}  // namespace

TEST(ValueRecord, GoldenBytes)
{
    // An empty record is only its three 4-byte counts, all zero.
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << TValueRecord(); })), "00 00 00 00 00 00 00 00 00 00 00 00");

    std::vector<uint8_t> b = Stored([](CArchive& ar) { ar << Sample(); });
    // 12 bytes of counts, two doubles of 8 bytes, one int of 4 bytes, then "ab" as one length byte
    // plus its two characters.
    ASSERT_EQ(b.size(), 12u + 16u + 4u + 3u);
    EXPECT_EQ(Hex(b),
              "02 00 00 00 01 00 00 00 01 00 00 00 "
              "00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 C0 "
              "07 00 00 00 02 61 62");

    // A text of 300 bytes: 0xFF, then its 16-bit length.
    TValueRecord longText;
    longText.strings = {std::string(300, 'x')};
    b = Stored([&](CArchive& ar) { ar << longText; });
    // The counts, then the 3-byte length prefix, then the 300 characters; bytes 12 to 14 are that
    // prefix.
    ASSERT_EQ(b.size(), 12u + 3u + 300u);
    EXPECT_EQ(Hex(std::vector<uint8_t>(b.begin() + 12, b.begin() + 15)), "FF 2C 01");
}

TEST(ValueRecord, RoundTripsChineseTextsAndEveryKind)
{
    TValueRecord r = Sample();
    // A multi-byte UTF-8 text, an empty text and a tiny double stretch the text lengths and the
    // double precision.
    r.strings.push_back("柱式桥墩");
    r.strings.push_back("");
    r.doubles.push_back(1e-300);
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        // Two records back to back: the first read must stop exactly at its record's end, and
        // nothing may remain after the second.
        ar << r << Sample();
    }
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    TValueRecord a, b;
    ar >> a >> b;
    EXPECT_EQ(a.doubles, r.doubles);
    EXPECT_EQ(a.ints, r.ints);
    EXPECT_EQ(a.strings, r.strings);
    EXPECT_TRUE(b.HasCounts(2, 1, 1));
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(CResult, NewResultAndItsGoldenBytes)
{
    CResult r;
    EXPECT_TRUE(r.doubles.empty());
    EXPECT_EQ(r.ints, std::vector<int32_t>{-1});
    EXPECT_TRUE(r.strings.empty());
    // Doubles count 0, ints count 1 with its -1, then strings count 0: 16 bytes.
    EXPECT_EQ(Hex(Stored([&](CArchive& ar) { r.Serialize(ar); })), "00 00 00 00 01 00 00 00 FF FF FF FF 00 00 00 00");
}

TEST(CResult, SizesClearingZeroingAndCopies)
{
    CResult r;
    r.SetSizes(3, -1, 2);
    EXPECT_EQ(r.doubles.size(), 3u);
    EXPECT_EQ(r.ints, std::vector<int32_t>{-1});  // negative count: unchanged
    EXPECT_EQ(r.strings.size(), 2u);

    r.doubles = {1, 2, 3};
    r.ints = {4, 5};
    r.strings = {"a", "b"};
    CResult copy(r);
    // The flags select doubles, ints and strings in that order; zeroing keeps each size and only
    // resets the values.
    r.ZeroValues(true, false, true);
    EXPECT_EQ(r.doubles, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(r.ints, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(r.strings, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(copy.doubles, (std::vector<double>{1, 2, 3}));  // a copy is independent

    // Same flag order as ZeroValues, so only the ints are emptied.
    r.ClearArrays(false, true, false);
    EXPECT_TRUE(r.ints.empty());
    EXPECT_EQ(r.doubles.size(), 3u);

    // Assigning copy to itself through a reference must leave its contents intact.
    CResult& self = copy;
    copy = self;
    EXPECT_EQ(copy.strings, (std::vector<std::string>{"a", "b"}));
}

TEST(CResult, ResultListRoundTrips)
{
    // list[0] stays a default result, whose ints hold the single -1.
    std::vector<CResult> list(2);
    list[1].doubles = {2.5};
    list[1].ints = {1, 9};
    list[1].strings = {"N+M"};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        SerializeResultArray(ar, list);
    }
    // 4 for the list count and 16 for the default result, then for list[1]: a count and one
    // double, a count and two ints, and a count and "N+M" as one length byte plus three
    // characters.
    EXPECT_EQ(mem.Data().size(), 4u + 16u + (4 + 8 + 4 + 8 + 4 + 4));
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    std::vector<CResult> back;
    SerializeResultArray(ar, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ints, std::vector<int32_t>{-1});
    EXPECT_EQ(back[1].doubles, list[1].doubles);
    EXPECT_EQ(back[1].ints, list[1].ints);
    EXPECT_EQ(back[1].strings, list[1].strings);
}

// Every cut of a stored record and every absurd count gives an archive exception, never a crash or
// a huge allocation, and leaves the object being read as it was.
TEST(ValueRecord, TruncatedAndCorruptedStreamsAreArchiveErrors)
{
    TValueRecord rec = Sample();
    rec.strings.push_back(std::string(300, 'y'));
    const std::vector<uint8_t> good = Stored([&](CArchive& ar) { ar << rec; });
    // Every strict prefix, from empty to one byte short; r starts with ints {42} so that any
    // partial assignment would show.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        CMemFile mem(good.data(), cut);
        CArchive ar(mem, CArchive::load);
        TValueRecord r = Sample();
        r.ints = {42};
        EXPECT_THROW(ar >> r, CArchiveException) << "cut at " << cut;
        EXPECT_EQ(r.ints, std::vector<int32_t>{42}) << "cut at " << cut;
    }

    // Each case gives its name, the raw bytes and the cause the read must report.
    struct Bad {
        const char* what;
        std::vector<uint8_t> bytes;
        CArchiveException::Cause cause;
    } bad[] = {
        {"huge double count", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0}, CArchiveException::badFormat},
        {"negative int count", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, CArchiveException::badFormat},
        {"huge string count", {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x40}, CArchiveException::badFormat},
        {"counts that fit alone but not together",
         {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
         CArchiveException::badFormat},
        {"string length beyond the end", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0x00, 0x01, 'a', 'b'},
         CArchiveException::badFormat},
    };
    for (const auto& c : bad) {
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        TValueRecord r;
        try {
            ar >> r;
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
        // After the throw r must still be empty, as constructed.
        EXPECT_TRUE(r.HasCounts(0, 0, 0)) << c.what;
    }
}

TEST(CResult, TruncatedAndCorruptedStreamsAreArchiveErrors)
{
    CResult res;
    res.doubles = {1, 2};
    res.ints = {1, 3};
    res.strings = {"桥墩"};
    const std::vector<uint8_t> good = Stored([&](CArchive& ar) { res.Serialize(ar); });
    // The same cut loop; a fresh CResult's ints hold -1, which must survive every failed read.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        CMemFile mem(good.data(), cut);
        CArchive ar(mem, CArchive::load);
        CResult r;
        EXPECT_THROW(r.Serialize(ar), CArchiveException) << "cut at " << cut;
        EXPECT_EQ(r.ints, std::vector<int32_t>{-1}) << "cut at " << cut;
    }
    const std::vector<std::vector<uint8_t>> absurd = {
        {0xFF, 0xFF, 0xFF, 0x7F},                                     // doubles
        {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x80},                         // negative ints
        {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},             // strings
    };
    for (const auto& bytes : absurd) {
        CMemFile mem(bytes);
        CArchive ar(mem, CArchive::load);
        CResult r;
        EXPECT_THROW(r.Serialize(ar), CArchiveException) << Hex(bytes);
    }
    // A result list whose count cannot be held.
    CMemFile mem(std::vector<uint8_t> {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0});
    // The list must keep its one element after the count is rejected.
    CArchive ar(mem, CArchive::load);
    std::vector<CResult> list(1);
    EXPECT_THROW(SerializeResultArray(ar, list), CArchiveException);
    EXPECT_EQ(list.size(), 1u);
}
