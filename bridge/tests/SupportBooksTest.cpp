// What the books of the six supports share, each support run on its own worker against the stand-in
// service: output form 2 asks for no Word book (theirs hold no content) and still opens the text
// book; every max/min table holds its maximum above its minimum and the pile-top summary lines are
// the extremes of the table printed above them, in a support's own book, in the whole bridge's copy
// of it and in the bridge's pile-top summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/records/FoundationBlock.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "testsupport/BookTables.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::ReadBookTables;
using supporttest::TBookTables;
using supporttest::CNotifierRecorder;
using supporttest::Contains;
using supporttest::CPromptRecorder;
using supporttest::CServiceFixture;

struct TSupportCase {
    int kind, subtype;
    int (*worker)(const TSupportCalcRequest&, ISupportCalcNotifier&);
};

const TSupportCase kSupports[] = {
    {1, 0, &CRIBabutmentCalcThread},
    {1, 1, &CPLLabutmentCalcThread},
    {1, 2, &CRTWabutmentCalcThread},
    {2, 0, &CPLLpierCalcThread},
    {2, 1, &CMURpierCalcThread},
    {2, 2, &CHLWpierCalcThread},
};

class SupportBooksTest : public ::testing::Test {
protected:
    void SetUp() override { supporttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(SupportBooksTest, OutputFormTwoAsksForNoWordBookAndOpensTheTextBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (const TSupportCase& c : kSupports) {
        const TBridgeSupportClass* cls = FindSupportClass(c.kind, c.subtype);
        ASSERT_NE(cls, nullptr);
        SCOPED_TRACE(cls->typeName);
        std::unique_ptr<CGeneralAPData> support = cls->create();
        support->m_ProjectInfo.m_nOutputForm = 2;
        const std::string data = m_dir.File(std::string("a.") + cls->extension);
        ASSERT_TRUE(support->SaveToFile(data));
        const std::string result = m_dir.File(std::string("a_结果_") + cls->typeName);
        TSupportCalcRequest request = supporttest::Request(data, result);
        request.showResults = true;
        // The editor chosen is not there: opening the book is told with the book's place.
        request.options.editorPath = m_dir.File("no-such-editor");

        // A support's Word books hold no content: no question, no Word book.
        CPromptRecorder yes(IDYES);
        CNotifierRecorder notices;
        EXPECT_EQ(c.worker(request, notices), SUPPORT_CALC_DONE);
        EXPECT_EQ(notices.events, "SD");
        ASSERT_EQ(yes.texts.size(), 1u) << yes.texts[0];
        EXPECT_TRUE(Contains(yes.texts[0], result + ".txt")) << yes.texts[0];
        EXPECT_FALSE(std::filesystem::exists(result + "_桥梁下部计算书.docx"));
        EXPECT_FALSE(std::filesystem::exists(result + "_calcul de l'infrastructure du pont.docx"));
        EXPECT_FALSE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "计算失败"));
    }
}

// Every max/min table of the six supports' books, each support calculated on its own under the
// 2004 series and the Algerian rules: no row's maximum below its minimum, every summary line the
// extremes of its table.
TEST_F(SupportBooksTest, PileTopSummaryLinesAreTheExtremesOfTheTableAbove)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1, 2}) {
        CCalculationCodeScope scope(code);
        GetCodeContent(code)->FillOptionLists(0);
        for (const TSupportCase& c : kSupports) {
            const TBridgeSupportClass* cls = FindSupportClass(c.kind, c.subtype);
            ASSERT_NE(cls, nullptr);
            SCOPED_TRACE(std::string(cls->typeName) + " code " + std::to_string(code));
            std::unique_ptr<CGeneralAPData> support = cls->create();
            support->m_ProjectInfo.m_nCodeIndex = code;
            support->PackInput();
            ASSERT_TRUE(support->RequestCalculation(cls->operation));
            support->UnpackResults();
            ASSERT_GE(support->GetStatus(), 1);
            const std::string path = m_dir.File(std::string("b.") + cls->extension + ".txt");
            {
                CUnicodeTextFile file;
                ASSERT_TRUE(file.Open(path));
                support->WriteTextReport(&file, 1, 1, 1);
                file.Close();
            }
            const TBookTables t = ReadBookTables(BookText(testsupport::ReadFileBytes(path)));
            EXPECT_EQ(t.pileTopParts, 1);
            EXPECT_GT(t.rows, 0);
            EXPECT_TRUE(t.faults.empty()) << supporttest::Faults(t);
            // The summary lines of the table: one for the 2004 grid (also the 2013 series'), the
            // Algerian four limit states and the two Chinese combinations.
            ASSERT_EQ(t.summaries.size(), 1u);
            EXPECT_EQ(t.summaries[0].size(), code == 1 ? 6u : 1u);
        }
    }
}

// The whole bridge under the Algerian rules: the copy of every support's book in the bridge's book
// reads as the support's own, and the bridge's pile-top summary repeats each support's summary
// lines, every maximum above its minimum.
TEST_F(SupportBooksTest, TheWholeBridgeCopiesAndSumsUpTablesThatHoldTogether)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    GetCodeContent(1)->FillOptionLists(0);
    struct TBridgeCase {
        const char* name;
        std::vector<std::array<int, 3>> switches;  // support, kind, subtype put in its place
    };
    const TBridgeCase cases[] = {
        {"rib abutment, column piers, column abutment", {}},
        {"wall abutments, wall pier, hollow pier", {{0, 1, 2}, {1, 2, 1}, {2, 2, 2}, {6, 1, 2}}},
    };
    for (const TBridgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CENTbridge bridge;
        bridge.m_ProjectInfo.SetCodeIndex(1);
        for (const std::array<int, 3>& s : c.switches)
            ASSERT_TRUE(bridge.SwitchAP(s[0], s[0], s[1], s[2], -1, -1, -1));
        const int count = bridge.GetAPCount();
        const std::string data = m_dir.File("bridge.brg");
        ASSERT_TRUE(bridge.SaveToFile(data));
        const std::string result = m_dir.File("bridge_结果_全桥");
        TSupportCalcRequest request = supporttest::Request(data, result);
        request.designCode = 1;
        CPromptRecorder prompts;
        CNotifierRecorder notices;
        EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE);

        const TBookTables t = ReadBookTables(BookText(testsupport::ReadFileBytes(result + ".txt")));
        EXPECT_EQ(t.pileTopParts, count);
        EXPECT_TRUE(t.faults.empty()) << supporttest::Faults(t);
        ASSERT_EQ(t.summaries.size(), static_cast<size_t>(count));

        // The summary: a support's block starts at its "ELU Fondamental" line; a label cell is
        // followed by its maximum and its minimum.
        std::vector<std::map<std::string, supporttest::TSummaryValues>> blocks;
        std::istringstream in(BookText(testsupport::ReadFileBytes(result + "_桩顶力.txt")));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            for (size_t from = 0, to = 0; to != std::string::npos; from = to + std::string("│").size()) {
                to = line.find("│", from);
                std::string cell = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
                cell.erase(std::remove(cell.begin(), cell.end(), ' '), cell.end());
                cells.push_back(cell);
            }
            for (size_t i = 0; i + 2 < cells.size(); ++i) {
                if (!t.summaries[0].count(cells[i]))
                    continue;
                if (cells[i] == "ELUFondamental")
                    blocks.emplace_back();
                ASSERT_FALSE(blocks.empty()) << line;
                const double max = std::strtod(cells[i + 1].c_str(), nullptr);
                const double min = std::strtod(cells[i + 2].c_str(), nullptr);
                EXPECT_GE(max, min) << line;
                blocks.back()[cells[i]] = {max, min};
            }
        }
        ASSERT_EQ(blocks.size(), static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(bridge.GetAPName(k));
            for (const auto& [label, v] : t.summaries[static_cast<size_t>(k)]) {
                ASSERT_TRUE(blocks[static_cast<size_t>(k)].count(label)) << label;
                EXPECT_EQ(blocks[static_cast<size_t>(k)][label].largest, v.largest) << label;
                EXPECT_EQ(blocks[static_cast<size_t>(k)][label].smallest, v.smallest) << label;
            }
        }
    }
}

// The whole bridge in the 2013 series prints what it prints in the 2004 series for the same data:
// its book from its first part on (every support's copy with its bar tables, piles, cap checks and
// summary) and its pile-top summary with its table, for bridges that hold every support class.
TEST_F(SupportBooksTest, TheWholeBridgeOfDesignCodeTwoPrintsTheBooksOfCodeZero)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    GetCodeContent(2)->FillOptionLists(0);
    const std::vector<std::vector<std::array<int, 3>>> bridges = {
        {},  // rib abutment, column piers, column abutment
        {{0, 1, 2}, {1, 2, 1}, {2, 2, 2}, {6, 1, 2}},  // wall abutments, wall pier, hollow pier
    };
    for (size_t b = 0; b < bridges.size(); ++b) {
        SCOPED_TRACE("bridge " + std::to_string(b));
        std::string book[2], summary[2];
        for (int i = 0; i < 2; ++i) {
            const int code = 2 * i;
            CENTbridge bridge;
            bridge.m_ProjectInfo.SetCodeIndex(code);
            for (const std::array<int, 3>& s : bridges[b])
                ASSERT_TRUE(bridge.SwitchAP(s[0], s[0], s[1], s[2], -1, -1, -1));
            const std::string data = m_dir.File("bridge" + std::to_string(code) + ".brg");
            ASSERT_TRUE(bridge.SaveToFile(data));
            const std::string result = m_dir.File("bridge" + std::to_string(code) + "_结果_全桥");
            TSupportCalcRequest request = supporttest::Request(data, result);
            request.designCode = code;
            CPromptRecorder prompts;
            CNotifierRecorder notices;
            EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE) << code;
            book[i] = BookText(testsupport::ReadFileBytes(result + ".txt"));
            summary[i] = BookText(testsupport::ReadFileBytes(result + "_桩顶力.txt"));
            const TBookTables t = ReadBookTables(book[i]);
            EXPECT_EQ(t.pileTopParts, bridge.GetAPCount()) << code;
            EXPECT_TRUE(t.faults.empty()) << supporttest::Faults(t);
        }
        supporttest::ExpectSameBook(book[1], book[0], "[");
        EXPECT_EQ(summary[1], summary[0]);
        EXPECT_TRUE(Contains(summary[1], "│标准组合    │")) << summary[1];
    }
}

}  // namespace
