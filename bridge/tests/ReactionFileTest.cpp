// The reaction-force file: what the bridge writes it reads back, whatever the separator, line end or
// design code; a damaged file is refused at its line and changes nothing; reaction sets straight from
// a ".brg" and a support data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"
#include "bridge/ReactionFile.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "model/util/Text.h"
#include "piers/PLLpier.h"
#include "platform/Codepage.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using supporttest::CPromptRecorder;
using testsupport::TempDir;

// A reaction of support i that no other value of the bridge shares (six decimals at most, signs
// mixed).
double Reaction(int i, size_t k) { return (k % 2 ? -1.0 : 1.0) * (100.0 * (i + 1) + static_cast<double>(k) + 0.25); }

// Fixture around a default bridge whose supports, seven of them as the tests count, get distinct
// reaction values. Any value read back can then be matched to its support and its place in the
// record.
class ReactionFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        supporttest::PrepareCodes();
        GetCodeContent(1)->FillOptionLists(0);
        GetCodeContent(2)->FillOptionLists(0);
        // Every slot of each support's m_Reactions is overwritten, whatever its size. The
        // data-file test shows an abutment holds 13 values and a pier 26.
        for (int i = 0; i < bridge.GetAPCount(); ++i) {
            std::vector<double>& r = bridge.AP(i).m_Superstructure.m_Reactions;
            for (size_t k = 0; k < r.size(); ++k)
                r[k] = Reaction(i, k);
        }
    }
    // g_nCurrentCode is global, so it is put back to 0 and one test's design code cannot leak into
    // the next.
    void TearDown() override { g_nCurrentCode = 0; }

    // The set that support i reads back as from a file of design code `code`: the loads travel
    // only with their labels (every code has them; a 2013-series file of older programs has none),
    // the second row only for two rows.
    TReactionSet Expected(int i, int code, bool withLoads = true) const
    {
        // Builds a set in the reader's layout: 13 values per row, then the row count, then the
        // kind. For support 3, a two-row pier, set[13] is Reaction(3, 13) = -(400 + 13 + 0.25) =
        // -413.25, set[26] is 2 and set[27] is 2.
        const CGeneralAPData& ap = bridge.AP(i);
        const bool abutment = ap.GetCategory() == 1;
        // Only a pier whose m_nTwoRows is nonzero has a second row; an abutment never does.
        const bool twoRows = !abutment && ap.m_Superstructure.m_nTwoRows != 0;
        const size_t rows = abutment ? 1 : 2;
        TReactionSet set(abutment ? kAbutmentSetSize : kPierSetSize, 0.0);
        for (size_t row = 0; row < rows; ++row) {
            // A one-row pier still keeps room for row 2, and those 13 places stay 0.
            if (row == 1 && !twoRows)
                continue;
            // Index 12 of a row is the bearing line, the last label. Without loads, only that
            // value of each row is filled.
            for (size_t k = 0; k < 13; ++k)
                if (withLoads || k == 12)
                    set[13 * row + k] = Reaction(i, 13 * row + k);
        }
        // The row count takes the place before last, and the kind (1 abutment, 2 pier) takes the
        // last.
        set[set.size() - 2] = twoRows ? 2 : 1;
        set[set.size() - 1] = abutment ? 1 : 2;
        return set;
    }
    std::vector<TReactionSet> ExpectedAll(int code) const
    {
        std::vector<TReactionSet> sets;
        for (int i = 0; i < bridge.GetAPCount(); ++i)
            sets.push_back(Expected(i, code));
        return sets;
    }

    // Exports every support (-1) with the given separator filter: 1 space, 2 tab, 3 comma, as the
    // heading cases show. A failed export is reported, but its bytes are still returned.
    std::string Export(int filter) const
    {
        std::string bytes;
        EXPECT_TRUE(bridge.ExportReactions(bytes, filter, -1));
        return bytes;
    }

    CENTbridge bridge;
};

// The export is code page 936; it is turned to UTF-8 so its lines compare with the UTF-8 literals
// here, then split at the line ends.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    SplitString(Cp936ToUtf8(bytes), "\r\n", lines, false);
    return lines;
}

// The end goes after every line, the last one included, and the text goes back to code page 936,
// the bytes the reader takes.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return Utf8ToCp936(text);
}

TEST_F(ReactionFileTest, TheFileIsCodePage936WithCrLfAndNamesEveryCode)
{
    struct Case {
        int code, filter;
        const char* line2;
        const char* firstValueLine;  // of the rib abutment at 0
        const char* pierRowLine;     // the two-row transition pier's "支座排数" line
    } cases[] = {
        {0, 1, "中国规范(2004系列) 0 12", "上部结构重力引起的最大支座反力 100.250000 ─", "支座排数 2 桥墩"},
        {1, 2, "阿尔及利亚规范\t1\t12", "上部结构重力引起的支点反力\t100.250000\t─", "支座排数\t2\t桥墩"},
        {2, 3, "中国规范(2013系列),2,12", "上部结构重力引起的最大支座反力,100.250000,─", "支座排数,2,桥墩"},
    };
    for (const Case& c : cases) {
        bridge.m_ProjectInfo.m_nCodeIndex = c.code;
        const std::string bytes = Export(c.filter);
        // A round trip through UTF-8 that gives the same bytes shows the export is valid code page
        // 936.
        EXPECT_EQ(Utf8ToCp936(Cp936ToUtf8(bytes)), bytes) << c.code;
        // The first LF must sit right after the first CR; the loop below then checks every LF.
        EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1) << "every line ends in CR LF";
        for (size_t p = bytes.find('\n'); p != std::string::npos; p = bytes.find('\n', p + 1))
            ASSERT_EQ(bytes[p - 1], '\r') << c.code;
        const std::vector<std::string> lines = Lines(bytes);
        // Each support writes its row line, then one line per label. With 12 loads and the bearing
        // line that is 14 lines, so the whole file is 3 + 7 × 14 = 101 lines.
        const size_t perSupport = ReactionLabelCount(c.code) + 2;
        ASSERT_EQ(lines.size(), 3 + 7 * perSupport) << c.code;
        EXPECT_EQ(lines[0], "Ostrel下部计算支反力数据");
        EXPECT_EQ(lines[1], c.line2);
        EXPECT_EQ(lines[3], c.filter == 1 ? "支座排数 1 桥台" : c.filter == 2 ? "支座排数\t1\t桥台" : "支座排数,1,桥台");
        EXPECT_EQ(lines[4], c.firstValueLine);
        // Index 3 + 3 × 14 = 45 is the fourth support's row line, that of the two-row transition
        // pier.
        EXPECT_EQ(lines[3 + 3 * perSupport], c.pierRowLine);
    }
    // One support, and nothing for a filter of 0.
    std::string one = "unchanged";
    // Filter 0 is refused and leaves the output string as it was.
    EXPECT_FALSE(bridge.ExportReactions(one, 0, -1));
    EXPECT_EQ(one, "unchanged");
    bridge.m_ProjectInfo.m_nCodeIndex = 0;
    // Only support 3 is exported. Its first value line holds Reaction(3, 0) = 400.25 for row 1 and
    // Reaction(3, 13) = -413.25 for row 2.
    ASSERT_TRUE(bridge.ExportReactions(one, 1, 3));
    const std::vector<std::string> lines = Lines(one);
    ASSERT_EQ(lines.size(), 3u + 14u);
    EXPECT_EQ(lines[2], "墩台总数 1");
    EXPECT_EQ(lines[4], "上部结构重力引起的最大支座反力 400.250000 -413.250000");
}

TEST_F(ReactionFileTest, EveryCodeAndSeparatorReadsBackAlikeWithLfCrLfAndSpreadsheetCommas)
{
    for (int code : {0, 1, 2}) {
        for (int filter : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", filter " << filter);
            bridge.m_ProjectInfo.m_nCodeIndex = code;
            const std::string bytes = Export(filter);
            // The importing project's own design code does not matter: labels follow the file's.
            CENTbridge other;
            other.m_ProjectInfo.m_nCodeIndex = (code + 1) % 3;
            std::vector<std::string> lines = Lines(bytes);
            std::vector<std::string> spreadsheet = lines;
            // Spreadsheet-style trailing commas and an inserted line of empty fields between the
            // first support's first two value lines must all be tolerated.
            spreadsheet[0] += ",,";
            spreadsheet[2] += ",";
            spreadsheet.insert(spreadsheet.begin() + 5, ",,");
            std::vector<std::string> older = lines;  // line 2 without a name
            older[1] = FormatC(",%d,%d", code, ReactionLabelCount(code));
            for (const std::string& file : {bytes, Join(lines, "\n"), Join(spreadsheet), Join(older, "\n")}) {
                std::vector<TReactionSet> sets;
                // The error is preset so the test shows a successful read clears it.
                std::string error = "stale";
                // On import, filter 1 is the data-file entry, as the damaged-file test's last
                // check shows. The space-separated file is therefore read through text filter 2.
                ASSERT_TRUE(other.ImportReactionsFromText(sets, file, filter == 1 ? 2 : filter, -1, error)) << error;
                EXPECT_EQ(error, "");
                EXPECT_EQ(sets, ExpectedAll(code));
            }
        }
    }
}

// A 2013-series file of older programs carried no loads (label count 0), only the bearing lines: it
// still reads, its bearing lines taken and its loads left at 0.
TEST_F(ReactionFileTest, AnOlder2013SeriesFileWithoutLoadsReadsItsBearingLines)
{
    bridge.m_ProjectInfo.m_nCodeIndex = 2;
    const std::vector<std::string> labels = ReactionLabels(2);
    std::vector<std::string> older;
    // Keeps only the lines whose first space-separated field is not a load label, that is, all
    // labels but the last. The heading, the row lines and the bearing lines remain.
    for (const std::string& line : Lines(Export(1)))
        if (std::find(labels.begin(), labels.end() - 1, line.substr(0, line.find(' '))) == labels.end() - 1)
            older.push_back(line);
    ASSERT_EQ(older[1], "中国规范(2013系列) 2 12");
    older[1] = "中国规范(2013系列) 2 0";
    // Each support keeps two lines, its row line and its bearing line.
    ASSERT_EQ(older.size(), 3u + 7u * 2u);
    std::vector<TReactionSet> sets;
    std::string error;
    ASSERT_TRUE(bridge.ImportReactionsFromText(sets, Join(older), 2, -1, error)) << error;
    std::vector<TReactionSet> expected;
    for (int i = 0; i < bridge.GetAPCount(); ++i)
        expected.push_back(Expected(i, 2, false));
    EXPECT_EQ(sets, expected);
}

TEST_F(ReactionFileTest, ADamagedFileIsRefusedAtItsLineOrReadAsFarAsItCanBeMended)
{
    using Edit = std::function<void(std::vector<std::string>&)>;
    // Lines of the space-separated code-0 file (numbers from 1): 1-3 heading; the rib abutment at
    // 4 (values 5-17), the first column pier at 18 (values 19-31), ..., the two-row transition pier
    // at 46 (values 47-59), ..., the seventh set at 88.
    auto set = [](int line, const char* text) { return Edit([=](auto& l) { l[line - 1] = text; }); };
    // The position is counted from 1, so the inserted text becomes that line of the file.
    auto insert = [](int before, const char* text) { return Edit([=](auto& l) { l.insert(l.begin() + before - 1, text); }); };
    auto none = [](std::vector<TReactionSet>&) {};
    struct Case {
        const char* what;
        Edit edit;
        // The line the error must name, as 第N行.
        int line;  // 0: read
        // Turns the sets expected from the unedited file into those the edited file should give.
        std::function<void(std::vector<TReactionSet>&)> mend;  // the expected sets from the written ones
    } cases[] = {
        {"misspelt label with three fields", set(49, "基础变位引起的最大支座反力力 402.250000 -415.250000"), 0, none},
        {"misspelt label with two fields", set(49, "基础变为引起的最大支座反力 402.25"), 0,
            [](auto& s) { s[3][2] = s[3][15] = 0; }},
        {"junk line", insert(22, "这一行不属于文件 1 2"), 0, none},
        {"junk line before a set's first value", insert(19, "多余"), 0, none},
        {"one-row line read into a pier set", set(4, "支座排数 1 桥墩"), 0,
            [](auto& s) {
                // The pier-kind line of support 0 makes its abutment values a pier set: row 1
                // copied, row 2 zero, row count 1, kind 2.
                TReactionSet pier(kPierSetSize, 0.0);
                std::copy(s[0].begin(), s[0].begin() + 13, pier.begin());
                pier[26] = 1;
                pier[27] = 2;
                s[0] = pier;
            }},
        {"fewer sets than announced", set(3, "墩台总数 8"), 0, [](auto& s) { s.emplace_back(); }},
        {"empty file", [](auto& l) { l.clear(); }, 1, none},
        {"no file mark", set(1, "支反力数据"), 1, none},
        {"line 2 of one field", set(2, "中国规范(2004系列)"), 2, none},
        {"bad code", set(2, "中国规范(2004系列) 3 12"), 2, none},
        {"label count above 12", set(2, "中国规范(2004系列) 0 13"), 2, none},
        {"label count 0 for code 0", set(2, "中国规范(2004系列) 0 0"), 2, none},
        {"label count 0 for code 1", set(2, "阿尔及利亚规范 1 0"), 2, none},
        {"line 3 of three fields", set(3, "墩台总数 7 7"), 3, none},
        {"oversize count", set(3, "墩台总数 1000"), 3, none},
        {"negative count", set(3, "墩台总数 -1"), 3, none},
        {"count that is no number", set(3, "墩台总数 七"), 3, none},
        {"value line first", insert(4, "上部结构重力引起的最大支座反力 1 2"), 4, none},
        {"row line of two fields", set(4, "支座排数 1"), 4, none},
        {"bad row count", set(18, "支座排数 3 桥墩"), 18, none},
        {"abutment of two rows", set(4, "支座排数 2 桥台"), 4, none},
        {"more sets than announced", set(3, "墩台总数 6"), 88, none},
        {"more value lines than labels", insert(18, "多余 1 2"), 18, none},
        {"too few fields for a pier set", set(19, "上部结构重力引起的最大支座反力 1.5"), 19, none},
        {"a number that is not finite", set(19, "上部结构重力引起的最大支座反力 1e999 2"), 19, none},
        {"not a number", set(19, "上部结构重力引起的最大支座反力 nan 2"), 19, none},
    };
    const std::vector<std::string> written = Lines(Export(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = written;
        c.edit(lines);
        // A sentinel content, so a refused file can be shown to leave the caller's sets untouched.
        const std::vector<TReactionSet> before = {{42.0}};
        std::vector<TReactionSet> sets = before;
        std::string error;
        // The space-separated file is read through the comma filter, which also has to read it.
        const bool read = bridge.ImportReactionsFromText(sets, Join(lines), 3, -1, error);
        if (c.line == 0) {
            ASSERT_TRUE(read) << error;
            std::vector<TReactionSet> expected = ExpectedAll(0);
            c.mend(expected);
            EXPECT_EQ(sets, expected);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(sets, before);
            EXPECT_NE(error.find(FormatC("第%d行", c.line)), std::string::npos) << error;
        }
    }
    // The data-file entry of the open dialog is no text filter.
    std::vector<TReactionSet> sets;
    std::string error;
    // Filter 1 is refused with a message, even for a well-formed text file.
    EXPECT_FALSE(bridge.ImportReactionsFromText(sets, Export(1), 1, -1, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ReactionFileTest, DataFilesGiveTheirSupportsSetsWithoutTouchingTheCurrentCode)
{
    TempDir dir;
    CPromptRecorder prompts;
    ASSERT_TRUE(bridge.SaveToFile(dir.File("b.brg")));
    CPLLpier pier;
    // The pier takes code 1, and the global code is then set to 0. The later check can show that
    // importing the pier's file leaves it at 0.
    pier.m_ProjectInfo.SetCodeIndex(1);
    g_nCurrentCode = 0;
    // Support number 9 gives values no support of the bridge shares.
    for (size_t k = 0; k < pier.m_Superstructure.m_Reactions.size(); ++k)
        pier.m_Superstructure.m_Reactions[k] = Reaction(9, k);
    pier.m_Superstructure.m_nTwoRows = 1;
    ASSERT_TRUE(pier.SaveToFile(dir.File("p.PRP")));
    // Three bytes make a damaged data file and a text file that is no reaction file.
    testsupport::WriteFileBytes(dir.File("bad.prp"), {1, 2, 3});
    testsupport::WriteFileBytes(dir.File("r.txt"), {1, 2, 3});

    std::vector<TReactionSet> sets;
    std::string error;
    ASSERT_TRUE(bridge.ImportReactionsFromDataFile(sets, dir.File("b.brg"), 1, -1, error)) << error;
    ASSERT_EQ(sets.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        TReactionSet expected;
        // Unlike a text file, a data file gives a one-row pier's second row as the record holds
        // it, not zeroed.
        const size_t values = bridge.AP(i).GetCategory() == 1 ? 13 : 26;
        for (size_t k = 0; k < values; ++k)
            expected.push_back(Reaction(i, k));
        // Only support 3 has two rows.
        expected.push_back(i == 3 ? 2 : 1);
        expected.push_back(values == 13 ? 1 : 2);
        EXPECT_EQ(sets[static_cast<size_t>(i)], expected) << i;
    }

    ASSERT_TRUE(bridge.ImportReactionsFromDataFile(sets, dir.File("p.PRP"), 1, -1, error)) << error;
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].size(), static_cast<size_t>(kPierSetSize));
    EXPECT_EQ(sets[0][0], Reaction(9, 0));
    EXPECT_EQ(sets[0][25], Reaction(9, 25));
    // m_nTwoRows = 1 gives the row count 2, and the pier kind is 2.
    EXPECT_EQ(sets[0][26], 2);
    EXPECT_EQ(sets[0][27], 2);
    EXPECT_EQ(g_nCurrentCode, 0) << "the file's design code stays with the file";

    // Each refused file below must leave these sets as they are.
    const std::vector<TReactionSet> kept = sets;
    // missing.brg is never written.
    for (const char* name : {"bad.prp", "r.txt", "missing.brg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(bridge.ImportReactionsFromDataFile(sets, dir.File(name), 1, -1, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(sets, kept);
    }
    // A text file given a data file's extension is told to be no data file of the program.
    const std::string text = dir.File("表.pla");
    const std::string line = "墩台总数 1\r\n";
    testsupport::WriteFileBytes(text, std::vector<uint8_t>(line.begin(), line.end()));
    EXPECT_FALSE(bridge.ImportReactionsFromDataFile(sets, text, 1, -1, error));
    EXPECT_EQ(error, NoDataFileText(text));
    EXPECT_EQ(sets, kept);
    // The import itself shows no prompt; the message only comes back in the error.
    EXPECT_TRUE(prompts.texts.empty()) << "the caller shows the message";
}

}  // namespace
