// What the books of the six supports share, each support run on its own worker against the stand-in
// service: output form 2 asks the same Word questions in the same order and still opens the text
// book; the pile-top summary lines are the extremes of the pile-top table printed above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeSupports.h"
#include "model/records/FoundationBlock.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using supporttest::BookText;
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

TEST_F(SupportBooksTest, OutputFormTwoAsksBothWordQuestionsThenOpensTheTextBook)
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

        CPromptRecorder no(IDNO);
        CNotifierRecorder notices;
        EXPECT_EQ(c.worker(request, notices), SUPPORT_CALC_DONE);
        EXPECT_EQ(notices.events, "SD");
        ASSERT_EQ(no.texts.size(), 3u);
        EXPECT_EQ(no.texts[0], "是否生成中文版Word计算书？");
        EXPECT_EQ(no.texts[1], "是否生成法文版Word计算书？");
        EXPECT_TRUE(Contains(no.texts[2], result + ".txt")) << no.texts[2];
        EXPECT_FALSE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "计算失败"));
    }
}

// The numbers of a line cut at "│"; a cell without a number ("──", a label) is NaN.
std::vector<double> Cells(const std::string& line)
{
    std::vector<double> cells;
    const std::string bar = "│";
    size_t from = 0;
    while (true) {
        const size_t to = line.find(bar, from);
        const std::string cell = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
        char* end = nullptr;
        const double v = std::strtod(cell.c_str(), &end);
        cells.push_back(end != cell.c_str() && cell.find("──") == std::string::npos
                            ? v
                            : std::numeric_limits<double>::quiet_NaN());
        if (to == std::string::npos)
            return cells;
        from = to + bar.size();
    }
}

// The lines of the book's pile-top part ("1)桩顶力计算：" up to the pile section).
std::vector<std::string> PileTopLines(const std::string& book)
{
    const size_t begin = book.find("1)桩顶力计算：");
    const size_t end = book.find("2)桩身截面配筋计算：", begin);
    std::vector<std::string> lines;
    if (begin == std::string::npos || end == std::string::npos)
        return lines;
    std::istringstream in(book.substr(begin, end - begin));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The largest number of a Max column and the smallest of a Min column.
struct TExtremes {
    double largest = -std::numeric_limits<double>::infinity();
    double smallest = std::numeric_limits<double>::infinity();
};

TEST_F(SupportBooksTest, PileTopSummaryLinesAreTheExtremesOfTheTableAbove)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1}) {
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
            const std::vector<std::string> lines = PileTopLines(BookText(testsupport::ReadFileBytes(path)));
            ASSERT_FALSE(lines.empty());

            // The summary lines and, for each, the cells of the table's rows it stands for: the
            // 2004 layout's grid ends in its MAX and MIN columns; the Algerian table has a Max and a
            // Min column for each of the four limit states.
            struct TSummaryLine {
                std::string label;
                int maxCell, minCell;  // from the end (2004 grid) or from the row number (Algerian)
            };
            const std::vector<TSummaryLine> summaries =
                code == 1 ? std::vector<TSummaryLine>{{" ELU Fondamental    ", 1, 2}, {" ELU Accidentel     ", 3, 4},
                                {" ELS Rare           ", 5, 6}, {" ELS Quasi Permanent", 7, 8}}
                          : std::vector<TSummaryLine>{{GetCodeContent(code)->GetCombinationName(4) + "组合", -2, -1}};
            for (const TSummaryLine& s : summaries) {
                TExtremes table;
                double largest = std::numeric_limits<double>::quiet_NaN(), smallest = largest;
                for (const std::string& line : lines) {
                    const std::vector<double> cells = Cells(line);
                    if (line.rfind(s.label + "│", 0) == 0 && cells.size() == 3) {
                        largest = cells[1];
                        smallest = cells[2];
                        continue;
                    }
                    // A table row starts with its number.
                    if (std::isnan(cells[0]) || cells.size() < 3)
                        continue;
                    const auto at = [&](int k) {
                        return cells[k < 0 ? cells.size() - static_cast<size_t>(-k) : static_cast<size_t>(k)];
                    };
                    if (!std::isnan(at(s.maxCell)))
                        table.largest = std::max(table.largest, at(s.maxCell));
                    if (!std::isnan(at(s.minCell)))
                        table.smallest = std::min(table.smallest, at(s.minCell));
                }
                EXPECT_EQ(largest, table.largest) << s.label;
                EXPECT_EQ(smallest, table.smallest) << s.label;
            }
        }
    }
}

}  // namespace
