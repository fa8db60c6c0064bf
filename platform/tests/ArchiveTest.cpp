/*
 * Tests the binary archive: numbers, strings, times, counts and arrays are stored into a memory
 * file and read back, and their byte forms are checked against fixed hex. Reading in the wrong
 * direction, cut streams, absurd lengths and numbers that are not finite must each end in an
 * archive exception. Disk files are checked through CFile, and so is WriteFileReplacing, whose
 * every failure must name the target and leave the old file and its folder as they were. Most
 * tests build bytes with Stored and then load them through a CMemFile, so the store and load paths
 * are checked against each other.
 */
#include "platform/Archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

using testsupport::Hex;
using testsupport::TempDir;

namespace {

// Runs write on a storing archive over an empty memory file and returns the bytes it wrote; nearly
// every expected byte form in these tests comes from here.
std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    write(ar);
    return mem.Data();
}

// Each 'a' is one byte, so dropping the last length bytes leaves only the length prefix of the
// string; for example, 300 gives FF 2C 01.
std::string StringPrefixHex(size_t length)
{
    std::vector<uint8_t> b = Stored([&](CArchive& ar) { ar << std::string(length, 'a'); });
    b.resize(b.size() - length);  // the prefix alone
    return Hex(b);
}

}  // namespace

// A 32-bit -1 is four FF bytes, and 0x01020304 is stored lowest byte first. Doubles are their IEEE
// 754 bytes, also lowest first, so 1.5 ends in F8 3F and -2.0 ends in 00 C0.
TEST(Archive, NumbersAreLittleEndian)
{
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << int32_t(-1) << int32_t(0x01020304); })),
              "FF FF FF FF 04 03 02 01");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << 1.5 << -2.0; })),
              "00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 C0");
}

TEST(Archive, StringLengthPrefixes)
{
    // Lengths below 255 take one byte. From 255 on, FF is followed by a 16-bit length, so 300 =
    // 0x012C is written 2C 01. From 0xFFFE on, that 16-bit slot holds FF FF and a 32-bit length
    // follows.
    struct Case {
        size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {300, "FF 2C 01"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},  // 0xFFFE itself marks a wide string
        {0x10000, "FF FF FF 00 00 01 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringPrefixHex(c.length), c.prefix) << c.length;
    // Chinese texts travel in code page 936.
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << std::string("桥墩"); })), "04 C7 C5 B6 D5");

    // Each prefix form, including both escape steps, must read back to the same text and consume
    // the whole stream, so Remaining ends at zero.
    for (size_t length : {size_t(0), size_t(254), size_t(255), size_t(0xFFFE), size_t(0x10000)}) {
        CMemFile mem(Stored([&](CArchive& ar) { ar << std::string(length, 'q'); }));
        CArchive ar(mem, CArchive::load);
        std::string s;
        ar >> s;
        EXPECT_EQ(s, std::string(length, 'q'));
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

TEST(Archive, ReadsWideStrings)
{
    // 0xFF, 0xFFFE, then the length in UTF-16 units (short and 16-bit forms) and the units.
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0x65, 0x68, 0xA9, 0x58}, "a桥墩"},
        {{0xFF, 0xFE, 0xFF, 0x00}, ""},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 'z', 0}, "z"},
    };
    for (const auto& c : cases) {
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        // s starts out non-empty, so the empty wide string case shows that a read replaces the old
        // text instead of appending to it.
        std::string s = "old";
        ar >> s;
        EXPECT_EQ(s, c.text) << Hex(c.bytes);
    }
}

TEST(Archive, Times)
{
    // A stored time is always 12 bytes: a fixed four-byte marker followed by the seconds as a
    // 64-bit little-endian number, here 0x0102030405.
    const std::vector<uint8_t> now = Stored([](CArchive& ar) { ar << CTime::GetCurrentTime(); });
    ASSERT_EQ(now.size(), 12u);
    EXPECT_EQ(Hex(std::vector<uint8_t>(now.begin(), now.begin() + 4)), "0A 00 00 80");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar << CTime(0x0102030405); })), "0A 00 00 80 05 04 03 02 01 00 00 00");

    // The new form and the older plain 32-bit count both load.
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t seconds;
    } cases[] = {
        {{0x0A, 0x00, 0x00, 0x80, 0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0}, 0x0102030405},
        {{0x80, 0x51, 0x01, 0x00}, 86400},
    };
    // The four-byte case holds 0x00015180, which is 86400 seconds; both forms must be consumed
    // exactly, leaving nothing behind.
    for (const auto& c : cases) {
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        CTime t;
        ar >> t;
        EXPECT_EQ(t.GetTime(), c.seconds);
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

TEST(Archive, CountsAndFrameworkArrays)
{
    // Counts take 16 bits up to 0xFFFE, while 0xFFFF is written as FF FF followed by a 32-bit
    // count. Arrays begin with such a count: {1, -1} is 02 00 and then two 32-bit ints, and {"a",
    // ""} is 02 00 and then each string with its one-byte prefix.
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar.WriteCount(0); })), "00 00");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar.WriteCount(0xFFFE); })), "FE FF");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar.WriteCount(0xFFFF); })), "FF FF FF FF 00 00");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar.WriteIntArray({1, -1}); })), "02 00 01 00 00 00 FF FF FF FF");
    EXPECT_EQ(Hex(Stored([](CArchive& ar) { ar.WriteStringArray({"a", ""}); })), "02 00 01 61 00");

    // A count beyond 16 bits and then two arrays, one holding code page 936 text, must round-trip
    // in order through a single stream.
    CMemFile mem(Stored([](CArchive& ar) {
        ar.WriteCount(0x12345678);
        ar.WriteIntArray({3, 4, 5});
        ar.WriteStringArray({"桥", "x"});
    }));
    CArchive ar(mem, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    std::vector<int32_t> ints;
    ar.ReadIntArray(ints);
    EXPECT_EQ(ints, (std::vector<int32_t> {3, 4, 5}));
    std::vector<std::string> strings;
    ar.ReadStringArray(strings);
    EXPECT_EQ(strings, (std::vector<std::string> {"桥", "x"}));
}

TEST(Archive, WrongDirectionIsAnArchiveError)
{
    // Both archives share one memory file, and the exception cause tells the direction: reading a
    // storing archive gives writeOnly, and writing a loading archive gives readOnly.
    CMemFile mem;
    CArchive store(mem, CArchive::store);
    int32_t v = 0;
    try {
        store >> v;
        ADD_FAILURE() << "read from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CArchive load(mem, CArchive::load);
    try {
        load << v;
        ADD_FAILURE() << "write to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
}

// Every cut of every form, and counts or lengths that the stream cannot hold, give an archive error
// (end of file or bad format) and nothing else: no crash, no huge allocation.
TEST(Archive, TruncatedStreamsAndAbsurdCountsAreArchiveErrors)
{
    // Each form pairs a writer with its matching reader; the reader is run on prefixes of the
    // writer's bytes.
    struct Form {
        const char* what;
        std::function<void(CArchive&)> write;
        std::function<void(CArchive&)> read;
    } forms[] = {
        {"int", [](CArchive& ar) { ar << int32_t(7); }, [](CArchive& ar) { int32_t v; ar >> v; }},
        {"double", [](CArchive& ar) { ar << 2.5; }, [](CArchive& ar) { double v; ar >> v; }},
        {"short string", [](CArchive& ar) { ar << std::string("桥墩ab"); }, [](CArchive& ar) { std::string s; ar >> s; }},
        {"long string", [](CArchive& ar) { ar << std::string(0x10000, 'x'); }, [](CArchive& ar) { std::string s; ar >> s; }},
        {"time", [](CArchive& ar) { ar << CTime(123456789); }, [](CArchive& ar) { CTime t; ar >> t; }},
        {"count", [](CArchive& ar) { ar.WriteCount(0x123456789ull); }, [](CArchive& ar) { ar.ReadCount(); }},
        {"int array", [](CArchive& ar) { ar.WriteIntArray({1, 2, 3}); },
         [](CArchive& ar) { std::vector<int32_t> a; ar.ReadIntArray(a); }},
        {"string array", [](CArchive& ar) { ar.WriteStringArray({"a", "桥"}); },
         [](CArchive& ar) { std::vector<std::string> a; ar.ReadStringArray(a); }},
    };
    for (const auto& f : forms) {
        const std::vector<uint8_t> good = Stored(f.write);
        // The cuts cover every length below 16 bytes, or below the full size for shorter forms,
        // plus one byte short of the whole. This way the 0x10000-character string is cut both
        // inside its prefix and at its very end without trying every length.
        std::vector<size_t> cuts;
        for (size_t cut = 0; cut < good.size() && cut < 16; ++cut)
            cuts.push_back(cut);
        cuts.push_back(good.size() - 1);
        for (size_t cut : cuts) {
            CMemFile mem(good.data(), cut);
            CArchive ar(mem, CArchive::load);
            try {
                f.read(ar);
                ADD_FAILURE() << f.what << " cut at " << cut << ": no exception";
            } catch (const CArchiveException& e) {
                EXPECT_TRUE(e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badFormat)
                    << f.what << " cut at " << cut;
            }
        }
        // The uncut bytes must load without throwing, which shows that the exceptions above come
        // from the cut and not from the form itself.
        CMemFile mem(good);
        CArchive ar(mem, CArchive::load);
        EXPECT_NO_THROW(f.read(ar)) << f.what;
    }

    // These hand-made streams claim lengths or counts far beyond the bytes that follow, hold a
    // wide string with an odd byte count, or give a count of three with only two ints. Each must
    // be refused as end of file or bad format.
    struct Absurd {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<void(CArchive&)> read;
    } absurd[] = {
        {"32-bit string length", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) { std::string s; ar >> s; }},
        {"64-bit string length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](CArchive& ar) { std::string s; ar >> s; }},
        {"wide string length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0},
         [](CArchive& ar) { std::string s; ar >> s; }},
        {"odd wide string", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, [](CArchive& ar) { std::string s; ar >> s; }},
        {"int array count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 1, 2, 3, 4},
         [](CArchive& ar) { std::vector<int32_t> a; ar.ReadIntArray(a); }},
        {"int array, too few ints", {0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0},
         [](CArchive& ar) { std::vector<int32_t> a; ar.ReadIntArray(a); }},
        {"string array count", {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x00},
         [](CArchive& ar) { std::vector<std::string> a; ar.ReadStringArray(a); }},
    };
    for (const auto& c : absurd) {
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        try {
            c.read(ar);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_TRUE(e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badFormat)
                << c.what;
        }
    }
}

TEST(Archive, DiskFilesRoundTripAndReportTheirName)
{
    TempDir dir;
    const std::string path = dir.File("data.bin");
    {
        CFile f;
        f.Open(path, CFile::modeWrite);
        CArchive ar(f, CArchive::store);
        ar << int32_t(5) << std::string("桥墩") << 0.25;
        f.Close();
    }
    CFile f;
    f.Open(path, CFile::modeRead);
    CArchive ar(f, CArchive::load);
    // 17 bytes in all: a 4-byte int, a 5-byte string (one length byte and four code page 936
    // bytes) and an 8-byte double.
    EXPECT_EQ(ar.Remaining(), 4u + 5u + 8u);
    int32_t n = 0;
    std::string s;
    double d = 0;
    ar >> n >> s >> d;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s, "桥墩");
    EXPECT_EQ(d, 0.25);
    // Reading past the end must throw endOfFile and carry the disk file's path in the exception.
    try {
        ar >> n;
        ADD_FAILURE() << "read past the end";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_strFileName, path);
    }

    // Opening a missing file throws a CFileException with cause fileNotFound, and that exception
    // comes with a non-empty message.
    CFile missing;
    try {
        missing.Open(dir.File("missing.bin"), CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_FALSE(e.GetErrorMessage().empty());
    }
}

// A file written through a temporary one beside it: the new file replaces the old one with its
// permissions; whatever fails is told with the file's own name, never the temporary one's, the old
// file stays as it was and nothing else is left in its folder.
TEST(Archive, AFileWrittenThroughATemporaryOneNamesItselfInEveryFailure)
{
    TempDir dir;
    const std::string path = dir.File("数据.bin");
    // Puts back a three-byte "old" file with mode 0640, so every case starts from known bytes and
    // permissions.
    auto old = [&] {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
        chmod(path.c_str(), 0640);
    };
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Gives the sorted names in the folder; comparing the lists before and after a write shows
    // whether a temporary file was left behind.
    auto folder = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // Written: the old file's bytes and permissions replaced by the new bytes and the old permissions.
    old();
    WriteFileReplacing(path, [](CFile& file) { file.Write("new", 3); });
    EXPECT_EQ(bytes(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder(), std::vector<std::string>{"数据.bin"});
    // A new file gets the usual permissions (those of the creation mask), not the temporary file's.
    const mode_t mask = umask(027);
    WriteFileReplacing(dir.File("新.bin"), [](CFile& file) { file.Write("new", 3); });
    umask(mask);
    ASSERT_EQ(stat(dir.File("新.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Removed so that the folder again holds only the target before the failure cases run.
    std::filesystem::remove(dir.File("新.bin"));

    struct Case {
        const char* what;
        std::string target;
        std::function<void(CFile&)> write;
        std::string message;
    };
    const std::string inMissingFolder = dir.File("无此文件夹/数据.bin");
    // Each of the four failures must name the target path. The archive case builds its expected
    // message from a CArchiveException for the same path, so that case checks the name and not the
    // wording.
    const Case cases[] = {
        {"a folder that does not exist", inMissingFolder, [](CFile&) {},
            "“" + inMissingFolder + "”的路径无效。"},
        {"a disk that is full", path,
            [](CFile& file) { throw CFileException(CFileException::diskFull, file.FileName(), ENOSPC); },
            "磁盘已满，无法写入“" + path + "”。"},
        {"an archive error", path,
            [](CFile& file) {
                CArchive ar(file, CArchive::store);
                int32_t n = 0;
                ar >> n;
            },
            CArchiveException(CArchiveException::writeOnly, path).GetErrorMessage()},
        {"a folder in the file's place", dir.File("文件夹"), [](CFile& file) { file.Write("new", 3); },
            "无法写入“" + dir.File("文件夹") + "”：它不是普通文件。"},
    };
    // The folder for the last case and the old file both exist before the listing is taken, so
    // before includes them.
    std::filesystem::create_directory(dir.File("文件夹"));
    old();
    const std::vector<std::string> before = folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string told;
        try {
            // A case that writes successfully is a failure. Whichever exception arrives must name
            // the target, and the old bytes and the folder listing must be unchanged.
            WriteFileReplacing(c.target, c.write);
            ADD_FAILURE() << "written";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_strFileName, c.target);
            told = e.GetErrorMessage();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_strFileName, c.target);
            told = e.GetErrorMessage();
        }
        EXPECT_EQ(told, c.message);
        EXPECT_EQ(bytes(path), "old");
        EXPECT_EQ(folder(), before);
    }
}

// No save writes NaN or an infinity: reading one is a damaged stream with a message of its own, and
// the variable keeps its value. A stream that goes on after its last record is named as such.
TEST(Archive, NumbersThatAreNotFiniteAndDataAfterTheEndAreRefused)
{
    // NaN of both signs and both infinities are tried; v starts at 2.5, so a read that stored its
    // value before throwing would show up.
    for (double bad : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        CMemFile mem(Stored([&](CArchive& ar) { ar << bad; }));
        CArchive ar(mem, CArchive::load);
        double v = 2.5;
        try {
            ar >> v;
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
            EXPECT_NE(e.GetErrorMessage().find("不是有限数的数值"), std::string::npos) << e.GetErrorMessage();
        }
        EXPECT_EQ(v, 2.5);
    }
    // 1.0e308 and the subnormal 5e-324 are finite and load. The int left after them makes CheckEnd
    // throw badSchema until that int is read too.
    CMemFile mem(Stored([](CArchive& ar) { ar << 1.0e308 << 5e-324 << int32_t(7); }));
    CArchive ar(mem, CArchive::load);
    double big = 0, tiny = 0;
    ar >> big >> tiny;
    EXPECT_EQ(big, 1.0e308);
    EXPECT_EQ(tiny, 5e-324);
    try {
        ar.CheckEnd();
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_NE(e.GetErrorMessage().find("最后一个记录之后还有数据"), std::string::npos) << e.GetErrorMessage();
    }
    int32_t last = 0;
    ar >> last;
    EXPECT_NO_THROW(ar.CheckEnd());
}

// Where a reader stopped, in its own words, is kept for the diagnostic log; the user reads the
// framework's message only.
TEST(Archive, AReadersOwnWordsStayOutOfTheMessage)
{
    // The third argument goes only into m_strDetail; the message shown to the user matches the one
    // from the exception built without it.
    const CArchiveException e(CArchiveException::badFormat, "/data/桥台.rba", "tie-beam count");
    EXPECT_EQ(e.GetErrorMessage(), CArchiveException(CArchiveException::badFormat, "/data/桥台.rba").GetErrorMessage());
    EXPECT_EQ(e.m_strDetail, "tie-beam count");
}
