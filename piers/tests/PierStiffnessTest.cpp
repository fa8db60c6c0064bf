// The three piers rate a body of height 0 alike: along and across the bridge, with and without
// bearings, the stiffness is 0 and the log says why; no infinity or NaN reaches the whole bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "model/ProgramOptions.h"
#include "output/VxDebug.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

class PierStiffnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        piertest::PrepareCodes();
        // The foundation does not move: the body alone decides.
        g_Options.options[1] = 0;
        g_Options.options[4] = 0;
    }
    void TearDown() override
    {
        theLog.SetMode(0, "");
        g_Options = m_options;
    }
    TProgramOptions m_options;
    testsupport::TempDir m_dir;
};

struct TFlatPier {
    const char* name;
    std::function<std::unique_ptr<CGeneralAPData>()> make;  // a pier whose body has height 0
};

const TFlatPier kFlatPiers[] = {
    {"柱式桥墩", [] {
         auto p = std::make_unique<CPLLpier>();
         p->m_ColumnBody.m_dHeight = 0;
         p->m_ColumnBody.SetTransverseStiffness(0);  // computed from the columns
         return std::unique_ptr<CGeneralAPData>(std::move(p));
     }},
    {"墙式桥墩", [] {
         auto p = std::make_unique<CMURpier>();
         p->m_WallBody.m_dHeight = 0;
         p->m_WallBody.SetTransverseStiffness(0);
         return std::unique_ptr<CGeneralAPData>(std::move(p));
     }},
    {"薄壁空心墩", [] {
         auto p = std::make_unique<CHLWpier>();
         p->m_Body.m_dHeight = 0;
         p->m_Body.SetTransverseStiffness(0);
         return std::unique_ptr<CGeneralAPData>(std::move(p));
     }},
};

TEST_F(PierStiffnessTest, ABodyOfHeightZeroRatesZeroWithALogLineNeverInfinityOrNaN)
{
    for (const TFlatPier& c : kFlatPiers) {
        SCOPED_TRACE(c.name);
        const std::string logPath = m_dir.File(std::string(c.name) + ".log");
        theLog.SetMode(VX_DEBUG::modeFile, logPath);
        std::unique_ptr<CGeneralAPData> pier = c.make();
        // Pot bearings (the pier is its body), laminated bearings, and laminated bearings without
        // a count (two springs without stiffness in series).
        for (double count : {8.0, 0.0}) {
            for (int type : {0, 2}) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", count " << count);
                TBearingRow& row = pier->m_Bearings.Row(true);
                row.count = count;
                row.type = type;
                for (int withBearings : {0, 1})
                    for (int service : {0, 1})
                        EXPECT_EQ(pier->GetLongitudinalStiffness(withBearings, service, -1), 0.0);
                for (int mode : {0, 1, -1}) {
                    const double K = pier->GetTransverseStiffness(mode, 0, -1);
                    EXPECT_TRUE(std::isfinite(K)) << "mode " << mode << ": " << K;
                    EXPECT_EQ(K, 0.0) << "mode " << mode;
                }
            }
        }
        theLog.SetMode(0, "");
        const std::string log = piertest::BookText(testsupport::ReadFileBytes(logPath));
        EXPECT_NE(log.find("墩身刚度无法计算，按0考虑"), std::string::npos) << log;
        EXPECT_NE(log.find("横桥向刚度无法计算，按0考虑"), std::string::npos) << log;
        EXPECT_EQ(log.find("inf"), std::string::npos) << log;
        EXPECT_EQ(log.find("nan"), std::string::npos) << log;
    }
}

}  // namespace
