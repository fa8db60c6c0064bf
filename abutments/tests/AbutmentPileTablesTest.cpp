// The pile tables of the three abutments' books, calculated through the stand-in service under each
// design code: read row by row, no maximum stands below its minimum and every summary line is the
// extremes of the rows it stands under.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "model/codes/CodeContent.h"
#include "testsupport/BookTables.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::CServiceFixture;

struct TAbutmentCase {
    const char* name;
    std::unique_ptr<CGeneralAPData> (*make)();
    int operation;
};

template <class TAbutment>
std::unique_ptr<CGeneralAPData> Make()
{
    return std::make_unique<TAbutment>();
}

const TAbutmentCase kAbutments[] = {
    {"rib", &Make<CRIBabutment>, CRIBabutment::kOperation},
    {"column", &Make<CPLLabutment>, CPLLabutment::kOperation},
    {"wall", &Make<CRTWabutment>, CRTWabutment::kOperation},
};

class AbutmentPileTablesTest : public ::testing::Test {
protected:
    void SetUp() override { abutmenttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(AbutmentPileTablesTest, EveryRowHoldsItsMaximumAboveItsMinimumUnderEveryDesignCode)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (const TAbutmentCase& c : kAbutments)
        for (int code : {0, 1, 2})
            for (double rowsAlong : {2.0, 3.0}) {  // three rows along the bridge share the moment unevenly
                SCOPED_TRACE(std::string(c.name) + " code " + std::to_string(code) + " rows " +
                             std::to_string(static_cast<int>(rowsAlong)));
                CCalculationCodeScope scope(code);
                GetCodeContent(code)->FillOptionLists(0);
                std::unique_ptr<CGeneralAPData> a = c.make();
                a->m_ProjectInfo.m_nCodeIndex = code;
                a->m_PileGroup.m_dNy = rowsAlong;
                a->PackInput();
                ASSERT_TRUE(a->RequestCalculation(c.operation));
                a->UnpackResults();
                ASSERT_GE(a->GetStatus(), 1);
                const std::string path = m_dir.File("book.txt");
                {
                    CUnicodeTextFile file;
                    ASSERT_TRUE(file.Open(path));
                    a->WriteTextReport(&file, 1, 1, 1);
                    file.Close();
                }
                const supporttest::TBookTables t = supporttest::ReadBookTables(BookText(testsupport::ReadFileBytes(path)));
                EXPECT_EQ(t.pileTopParts, 1);
                // Code 1: 30 + 24 + 30 pile-top rows, 84 rows of main bars, 54 of stirrups.
                EXPECT_GE(t.rows, code == 1 ? 222 : 14 + 3 * 14);
                EXPECT_TRUE(t.faults.empty()) << supporttest::Faults(t);
                ASSERT_EQ(t.summaries.size(), 1u);
                EXPECT_EQ(t.summaries[0].size(), code == 1 ? 6u : 1u);
            }
}

}  // namespace
