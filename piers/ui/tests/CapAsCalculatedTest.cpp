// The cap and its piles on the foundation page's plan and in its piles-on-cap check stand where the
// calculation takes them (here the wall pier's page, which every support shares): a cap parallel to a
// skewed bridge axis leans with its piles, a square one stands square under square piles; a
// rectangular pile keeps its side across and its side along; an irregular cap stands centred on the
// piles. What the plan draws off its cap is refused at Calculate; what it draws on it is calculated.
#include <QCheckBox>
#include <QTest>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

#include "drawctl/PictalAbi.h"
#include "model/ProjectInfo.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "shell/pages/TabFoundation.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/DrawnCapPlan.h"

using piertest::HollowPierViewTest;
using piertest::MURpierViewTest;
using piertest::PierViewTest;

namespace {

constexpr char kOffCap[] = "每根桩必须整根位于承台之内：由横桥向桩基列数、顺桥向桩基列数、横桥向桩基间距、顺桥向桩基间距与桩基中心偏心x、"
                           "桩基中心偏心y定出的桩位上，桩身不得超出承台长度和承台宽度所围的承台。";
constexpr char kOffIrregularCap[] =
    "每根桩必须整根位于承台之内：由横桥向桩基列数、顺桥向桩基列数、横桥向桩基间距、顺桥向桩基间距与桩基中心偏心x、"
    "桩基中心偏心y定出的桩位上，桩身不得超出按不规则基础尺寸居中于墩台中心的承台。";
constexpr char kApartAcross[] = "横桥向桩基列数不少于2时，横桥向桩基间距必须不小于桩基横桥向边长。";
constexpr double kScale = testsupport::kPreviewScale;  // the page's own plan is drawn at it too

const std::vector<TLine> kDefaultLevels = {TLine(0, 6, 0), TLine(4, 6, 0)};
// 6 m wide over its first 2 m along, 3 m over the next 2 m.
const std::vector<TLine> kTeeLevels = {TLine(0, 6, 0), TLine(2, 6, 0), TLine(2, 3, 0), TLine(4, 3, 0)};

struct TCapCase {
    const char* name;
    double skew;
    int parallel;
    int capKind;
    std::vector<TLine> levels;  // the irregular cap's outline
    int shape;                  // 0 round, 1 rectangular (size along, size2 across)
    double size, size2;
    double nx, ny, sx, sy, eccX;
    const char* refusal;  // what the check lists; none: the piles stand on the cap
};

const TCapCase kCapCases[] = {
    // 2 × 2 at 7.0 × 3.6 on 8.4 × 5, skewed 60: leaning with the cap the outer piles keep
    // (4.2 - 3.5) × sin 60 = 0.606 m from its leaning sides, a hair more than their radius.
    {"斜交平行", 60, 1, TFoundationBlock::RectangularCap, {}, 0, 1.2, -1, 2, 2, 7.0, 3.6, 0, nullptr},
    {"斜交平行-偏出", 60, 1, TFoundationBlock::RectangularCap, {}, 0, 1.2, -1, 2, 2, 7.0, 3.6, 0.05, kOffCap},
    {"斜交不平行", 60, 0, TFoundationBlock::RectangularCap, {}, 0, 1.2, -1, 2, 2, 7.0, 3.6, 0.1, nullptr},
    {"斜交不平行-偏出", 60, 0, TFoundationBlock::RectangularCap, {}, 0, 1.2, -1, 2, 2, 7.0, 3.6, 0.15, kOffCap},
    // Rectangular piles 1.0 m along, 1.4 m across: across they reach 3.5 + 0.7.
    {"矩形桩-横向贴边", 90, 0, TFoundationBlock::RectangularCap, {}, 1, 1.0, 1.4, 2, 2, 7.0, 3.6, 0, nullptr},
    {"矩形桩-横向偏出", 90, 0, TFoundationBlock::RectangularCap, {}, 1, 1.0, 1.4, 2, 2, 7.0, 3.6, 0.05, kOffCap},
    {"矩形桩-横向重叠", 90, 0, TFoundationBlock::RectangularCap, {}, 1, 1.0, 1.4, 3, 2, 1.2, 3.6, 0, kApartAcross},
    {"矩形桩-顺向间距1.2", 90, 0, TFoundationBlock::RectangularCap, {}, 1, 1.0, 1.4, 2, 2, 1.4, 1.2, 0, nullptr},
    // The irregular cap centred on the piles: the default 6 × 4 from -3 to 3 and -2 to 2.
    {"不规则-默认", 90, 0, TFoundationBlock::IrregularCap, kDefaultLevels, 0, 1.2, -1, 2, 2, 4.0, 2.0, 0, nullptr},
    {"不规则-默认-横向出", 90, 0, TFoundationBlock::IrregularCap, kDefaultLevels, 0, 1.2, -1, 2, 2, 5.0, 2.0, 0,
        kOffIrregularCap},
    {"不规则-T形-窄处出", 90, 0, TFoundationBlock::IrregularCap, kTeeLevels, 0, 1.2, -1, 2, 2, 4.0, 2.0, 0,
        kOffIrregularCap},
    {"不规则-T形-窄处内", 90, 0, TFoundationBlock::IrregularCap, kTeeLevels, 0, 1.2, -1, 1, 2, 0, 2.0, 0, nullptr},
    // Parallel to a skewed axis the outline leans with the piles; a square pile's far corner reaches
    // 0.5 + 0.5 × cot 60 past its centre towards the leaning side.
    {"不规则-斜交平行", 60, 1, TFoundationBlock::IrregularCap, kDefaultLevels, 0, 1.2, -1, 2, 2, 4.0, 2.0, 0, nullptr},
    {"不规则-斜交平行-矩形桩", 60, 1, TFoundationBlock::IrregularCap, kDefaultLevels, 1, 1.0, 1.0, 2, 2, 4.0, 2.0, 0.3,
        kOffIrregularCap},
};

// The wall pier of a case, its piles laid out as the page lays them out when it saves.
CMURpier CasePier(const TCapCase& c)
{
    CMURpier pier;
    pier.m_Superstructure.m_dSkew = c.skew;
    pier.m_Foundation.SetKind(c.capKind);
    pier.m_Foundation.SetSizes(1.4, 8.4, 5.0, 0, 0, 0, 0);
    pier.m_Foundation.m_nParallel = c.parallel;
    if (!c.levels.empty())
        pier.m_Foundation.m_Outline.SetLines(c.levels, 0, 0);
    pier.m_PileGroup.SetAngle(c.parallel ? c.skew : 90.0);
    pier.m_PileGroup.SetEccentricity(c.eccX, 0);
    pier.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, c.size, c.nx, c.ny, c.sx, c.sy, 40, 0, 0);
    pier.m_PileGroup.SetShape(c.shape, c.size, c.size2);
    // A wall 4 m by 1 m, on every cap of the table.
    pier.m_WallBody.m_dBottomWidth = pier.m_WallBody.m_dTopWidth = 4.0;
    pier.m_WallBody.m_dBottomThickness = pier.m_WallBody.m_dTopThickness = 1.0;
    return pier;
}

using TDrawnPlan = testsupport::TDrawnCapPlan;

}  // namespace

TEST_F(MURpierViewTest, ThePlanDrawsTheCapAndItsPilesWhereTheCheckAndTheCalculationTakeThem)
{
    ShowFrameActive();
    for (const TCapCase& c : kCapCases) {
        const std::string path = m_files.File(std::string(c.name) + ".mrp");
        ASSERT_TRUE(CasePier(c).SaveToFile(path)) << c.name;
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;

        const std::vector<std::string> broken = m_view->GetPage(3)->BrokenRelations();
        EXPECT_EQ(broken, c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}) << c.name;

        // The piles the calculation takes: those of the object the pages save.
        CMURpier saved;
        ASSERT_TRUE(ExchangeSupportWithTabs(saved, m_view->GetSupportPages(), true, false)) << c.name;
        const TDrawnPlan plan = testsupport::DrawPlanOf(Body());
        ASSERT_GE(plan.cap.size(), 4u) << c.name;
        ASSERT_EQ(plan.piles.size(), saved.m_PileGroup.m_Coords.size()) << c.name;
        for (size_t i = 0; i < plan.piles.size(); ++i) {
            EXPECT_NEAR(plan.piles[i].x, saved.m_PileGroup.m_Coords[i].x, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(plan.piles[i].y, saved.m_PileGroup.m_Coords[i].y, 1e-9) << c.name << " " << i;
        }
        // A cap parallel to the skewed axis leans as its piles do: its near and far sides run across,
        // its others by cot(skew) along.
        if (c.capKind == TFoundationBlock::RectangularCap) {
            const double lean = c.parallel ? std::cos(c.skew * M_PI / 180) / std::sin(c.skew * M_PI / 180) : 0.0;
            for (const TPoint& p : plan.cap)
                EXPECT_NEAR(std::fabs(p.x - p.y * lean), 4.2, 1e-9) << c.name;
        }
        // Off the drawn cap exactly when refused for it.
        const bool onDrawnCap = PilesWithinOutline(plan.piles, c.shape, c.size, c.size2, {plan.cap});
        EXPECT_EQ(onDrawnCap, c.refusal == nullptr || c.refusal == kApartAcross) << c.name;
    }

    // The last refused for its cap is refused at Calculate with the foundation page shown and its first
    // field focused; no book.
    const std::string name = "不规则-斜交平行-矩形桩";
    ExpectCalculateRefusedAt(kOffIrregularCap, 3, 1119);
    EXPECT_FALSE(std::filesystem::exists(m_files.File(name + "_结果_墙式桥墩.txt")));
}

// The example: the tick of 承台轴线与桥梁轴线平行 redraws the plan on the foundation page, the
// cap and its piles leaning together or standing square together.
TEST_F(MURpierViewTest, TheAxisParallelTickRedrawsTheCapAndItsPilesTogether)
{
    ShowFrameActive();
    const std::string path = m_files.File("斜交.mrp");
    ASSERT_TRUE(CasePier(kCapCases[0]).SaveToFile(path));
    OpenFile(path);
    ClickTab(3);
    auto* page = dynamic_cast<CTabFoundation*>(m_view->GetPage(3));
    ASSERT_NE(page, nullptr);
    auto* recorder = new CPictalRecorder;
    page->GetPictal()->Attach(recorder);  // the page's control holds it from here on
    recorder->Release();
    auto* tick = page->Item<QCheckBox>(1300);
    ASSERT_NE(tick, nullptr);
    ASSERT_TRUE(tick->isChecked());
    const double lean = 1 / std::tan(60 * M_PI / 180);
    for (bool parallel : {false, true}) {
        recorder->ClearCalls();
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
        ASSERT_EQ(tick->isChecked(), parallel);
        const TDrawnPlan plan = testsupport::ReadDrawnCapPlan(*recorder, kScale);
        ASSERT_EQ(plan.cap.size(), 4u) << parallel;
        ASSERT_EQ(plan.piles.size(), 4u) << parallel;
        const double shear = parallel ? lean : 0.0;
        for (const TPoint& p : plan.cap)
            EXPECT_NEAR(std::fabs(p.x - p.y * shear), 4.2, 1e-9) << parallel;
        for (const CCoord& p : plan.piles)
            EXPECT_NEAR(std::fabs(p.x - p.y * shear), 3.5, 1e-9) << parallel;
        EXPECT_TRUE(page->BrokenRelations().empty()) << parallel;
    }
}

// Irregular piles overlap by their side in each direction: rectangular ones 1.0 m along and 1.4 m
// across 1.2 m apart across overlap, 1.2 m apart along they do not; round ones of 1.2 keep 1.2.
// Calculate refuses an overlap with the foundation page shown and the pile's coordinate focused.
TEST_F(MURpierViewTest, IrregularPilesOverlapByTheirSideInEachDirection)
{
    ShowFrameActive();
    const std::string overlap = "任意两根桩的横桥向中心距离小于桩基横桥向边长时，其顺桥向中心距离必须不小于桩基顺桥向边长。";
    const struct {
        const char* name;
        int shape;
        CCoord second;
        const char* refusal;
    } cases[] = {
        {"矩形-横向1.2", 1, {1.2, 0}, overlap.c_str()},
        {"矩形-顺向1.2", 1, {0, 1.2}, nullptr},
        {"矩形-斜向", 1, {1.2, 1.0}, nullptr},
        {"圆形-横向1.2", 0, {1.2, 0}, nullptr},
        {"圆形-斜向", 0, {0.8, 0.8}, "任意两根桩的中心距离必须不小于桩基直径。"},
    };
    for (const auto& c : cases) {
        const std::string path = m_files.File(std::string(c.name) + ".mrp");
        {
            CMURpier pier;
            pier.m_Foundation.SetSizes(1.4, 8.4, 5.0, 0, 0, 0, 0);
            pier.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Irregular, 1.2, 1, 1, 0, 0, 40, 0, 0);
            pier.m_PileGroup.SetShape(c.shape, c.shape == 1 ? 1.0 : 1.2, 1.4);
            pier.m_PileGroup.SetCount(2);
            pier.m_PileGroup.SetCoord(0, CCoord(0, 0));
            pier.m_PileGroup.SetCoord(1, c.second);
            ASSERT_TRUE(pier.SaveToFile(path));
        }
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        EXPECT_EQ(m_view->GetPage(3)->BrokenRelations(),
            c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
            << c.name;
        if (c.refusal)
            ExpectCalculateRefusedAt(c.refusal, 3, 1119);
    }
}

// The column pier's and the hollow pier's plans lean a cap parallel to the skewed axis with its piles,
// as the wall pier's does.
TEST_F(PierViewTest, ACapParallelToTheSkewedAxisLeansWithItsPilesOnThePlan)
{
    ASSERT_NO_FATAL_FAILURE(OpenSaved(testsupport::WithSkewedParallelCap<CPLLpier>(), "斜交.prp"));
    testsupport::ExpectSkewedParallelCapTaken(*m_view, Body());
}

TEST_F(HollowPierViewTest, ACapParallelToTheSkewedAxisLeansWithItsPilesOnThePlan)
{
    ASSERT_NO_FATAL_FAILURE(OpenSaved(testsupport::WithSkewedParallelCap<CHLWpier>(), "斜交.hrp"));
    testsupport::ExpectSkewedParallelCapTaken(*m_view, Body());
}

// What stands on an irregular cap or footing stands where the plan draws it and is checked there: the
// columns, the wall and the hollow body of the three piers, each within the cap's outline or within
// the top layer of the footing (its base less the ledges under it), both centred on the pier's
// centre; what the plan draws off it is refused, what it draws on it is taken. The supports are
// saved under the three design codes in turn.
namespace {

// 6 m wide over its first 2 m along, 3 m over the next 2 m (centred: 6 m from -2 to 0, 3 m from 0 to 2).
const std::vector<TLine> kTee = {TLine(0, 6, 0), TLine(2, 6, 0), TLine(2, 3, 0), TLine(4, 3, 0)};

struct TBodyCase {
    const char* name;
    int kind;                    // TFoundationBlock::IrregularCap or IrregularFooting
    std::vector<TLine> levels;   // none: the page's 6 m × 4 m
    int layers;                  // a footing's layers, each set back 0.5 m all round from the one below
    int parallel;                // on a bridge skewed 60 degrees
    std::vector<double> body;    // the columns' count, spacing, size (and thickness when rectangular);
                                 // a wall's or hollow body's width across and thickness along
    bool refused;
};

constexpr char kOffIrregularCapTail[] = "不得超出按不规则基础尺寸居中于墩台中心的承台。";
constexpr char kOffIrregularTopTail[] = "不得超出顶层（按不规则基础尺寸居中于墩台中心的基础减去下面各层的襟边）。";

// The refusal of a body (`what`, its fields named by `fields`) on the block of the case.
std::string BodyRefusal(const TBodyCase& c, const std::string& what, const std::string& fields)
{
    return c.kind == TFoundationBlock::IrregularCap
               ? what + "必须位于承台之内：由" + fields + "定出的" + what + kOffIrregularCapTail
               : what + "必须位于扩大基础的顶层之内：由" + fields + "定出的" + what + kOffIrregularTopTail;
}

// The case's block and 2 × 2 piles of 1.2 m at 4.0 m × 2.0 m (on the page's 6 m × 4 m cap) under a
// support of the default's other values.
template <class TSupport>
void PlaceOnCaseBlock(TSupport& support, const TBodyCase& c)
{
    support.m_Superstructure.m_dSkew = c.parallel ? 60 : 90;
    TFoundationBlock& block = support.m_Foundation;
    block.SetKind(c.kind);
    block.m_Outline.SetLines(c.levels.empty() ? std::vector<TLine>{TLine(0, 6, 0), TLine(4, 6, 0)} : c.levels, 0, 0);
    block.m_nParallel = c.parallel;
    block.SetLayerCount(std::max(c.layers, 1));
    for (int i = 0; i < c.layers; ++i)
        block.SetLayer(i, 0.5, 0.5, 0.5, 0, 0);
    support.m_PileGroup.SetAngle(c.parallel ? 60 : 90);
    support.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 4.0, 2.0, 40, 0, 0);
}

template <class TViewTest>
class BodyOnIrregularBlockTest : public TViewTest {
protected:
    // Each case saved (with `shape` giving the body its sizes) under code 0, 1 or 2 in turn and
    // opened: the body page lists the case's refusal (`refusal`) or none; the plan it draws has the
    // block centred on the pier's centre along, and the body within the outline of what it stands on
    // (the cap, or the footing's top layer, drawn last) exactly when it is not refused. The last case
    // is calculated: refused with the body page shown and `field` focused and no book, or taken.
    template <class TSupport>
    void CheckBodyCases(const std::vector<TBodyCase>& cases, const std::function<void(TSupport&, const TBodyCase&)>& shape,
        const std::function<std::string(const TBodyCase&)>& refusal, int field)
    {
        this->ShowFrameActive();
        int code = 0;
        std::string last;
        for (const TBodyCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", code " << code);
            last = this->m_files.File(std::string(c.name) + "." + TSupport::kExtension);
            {
                CCalculationCodeScope scope(code);
                TSupport support;
                support.m_ProjectInfo.SetCodeIndex(code);
                PlaceOnCaseBlock(support, c);
                shape(support, c);
                ASSERT_TRUE(support.SaveToFile(last));
            }
            code = (code + 1) % 3;
            this->OpenFile(last);
            ASSERT_EQ(this->m_view->m_strPath, last);
            EXPECT_EQ(this->m_view->GetPage(2)->BrokenRelations(),
                c.refused ? std::vector<std::string>{refusal(c)} : std::vector<std::string>{});

            const testsupport::TDrawnCapPlan plan = testsupport::DrawPlanOf(this->Body());
            ASSERT_EQ(plan.block.size(), size_t(c.kind == TFoundationBlock::IrregularFooting ? c.layers : 1));
            double low = 1e9, high = -1e9;
            for (const TPoint& p : plan.block.front()) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            EXPECT_NEAR(low, -high, 1e-9);
            ASSERT_FALSE(plan.body.empty());
            EXPECT_EQ(FootprintsWithinOutline(plan.body, {plan.block.back()}), !c.refused);
        }
        const TBodyCase& c = cases.back();
        const std::string book = last.substr(0, last.rfind('.')) + "_结果_" + TSupport::kTypeName + ".txt";
        if (c.refused) {
            this->ExpectCalculateRefusedAt(refusal(c), 2, field);
            EXPECT_FALSE(std::filesystem::exists(book));
            return;
        }
        this->m_prompt.Clear();
        EXPECT_EQ(this->m_view->OnCalculate(0), 1);
        ASSERT_TRUE(this->SpinUntil([&] { return !this->m_view->IsCalculating(); }));
        this->m_view->WaitForWorker();
        EXPECT_TRUE(std::filesystem::exists(book));
        EXPECT_TRUE(this->m_prompt.Texts().empty()) << this->m_prompt.Texts().front();
    }
};

using ColumnsOnIrregularBlockTest = BodyOnIrregularBlockTest<PierViewTest>;
using WallOnIrregularBlockTest = BodyOnIrregularBlockTest<MURpierViewTest>;
using HollowBodyOnIrregularBlockTest = BodyOnIrregularBlockTest<HollowPierViewTest>;

constexpr int kCap = TFoundationBlock::IrregularCap, kFooting = TFoundationBlock::IrregularFooting;

}  // namespace

// Round columns of 1.2 m reach 0.6 m past their centres; rectangular ones 0.5 m across and 2.1 m
// along. The default's two columns of 1.5 m at 6.4 m stand on the 6 m cap's edges. Leaning with a cap
// parallel to the axis skewed 60 degrees, the cap's sides come within 0.6 × sin 60 of the columns at
// 2.4 m. The footing's top layer over two is 5 m × 3 m.
TEST_F(ColumnsOnIrregularBlockTest, TheColumnsStandWithinTheIrregularCapOrTheTopOfTheIrregularFooting)
{
    const std::vector<TBodyCase> cases = {
        {"承台内", kCap, {}, 0, 0, {2, 4.0, 1.2}, false},
        {"贴承台", kCap, {}, 0, 0, {2, 4.8, 1.2}, false},
        {"出承台", kCap, {}, 0, 0, {2, 5.0, 1.2}, true},
        {"默认墩柱骑边", kCap, {}, 0, 0, {2, 6.4, 1.5}, true},
        {"方柱-顺向出承台", kCap, {}, 0, 0, {2, 4.0, 1.0, 4.2}, true},
        {"方柱-承台内", kCap, {}, 0, 0, {2, 4.0, 1.0, 4.0}, false},
        {"斜交平行-斜边", kCap, {}, 0, 1, {2, 4.8, 1.2}, true},
        {"斜交平行-内", kCap, {}, 0, 1, {2, 4.0, 1.2}, false},
        {"T形-窄处出", kCap, kTee, 0, 0, {2, 4.0, 1.2}, true},
        {"T形-单柱", kCap, kTee, 0, 0, {1, 0, 1.2}, false},
        {"基础顶层-贴边", kFooting, {}, 2, 0, {2, 3.8, 1.2}, false},
        {"基础-默认墩柱", kFooting, {}, 1, 0, {2, 6.4, 1.5}, true},
        {"基础顶层-出", kFooting, {}, 2, 0, {2, 4.0, 1.2}, true},
    };
    CheckBodyCases<CPLLpier>(
        cases,
        [](CPLLpier& pier, const TBodyCase& c) {
            const bool square = c.body.size() == 4;
            pier.m_ColumnBody.SetSection(square ? COLUMN_RECTANGULAR : COLUMN_ROUND, square ? c.body[3] : 1.6,
                c.body[0], c.body[1], 6.5, c.body[2], 0);
        },
        [](const TBodyCase& c) {
            return BodyRefusal(c, "墩柱", c.body.size() == 4 ? "墩柱数、墩柱间距、墩柱宽度、墩柱厚度" : "墩柱数、墩柱间距、墩柱直径");
        },
        1102);
}

TEST_F(WallOnIrregularBlockTest, TheWallStandsWithinTheIrregularCapOrTheTopOfTheIrregularFooting)
{
    const std::vector<TBodyCase> cases = {
        {"贴承台", kCap, {}, 0, 0, {6.0, 1.0}, false},
        {"横向出承台", kCap, {}, 0, 0, {6.2, 1.0}, true},
        {"顺向出承台", kCap, {}, 0, 0, {4.0, 4.2}, true},
        {"T形-窄处出", kCap, kTee, 0, 0, {4.0, 1.0}, true},
        {"T形-窄处内", kCap, kTee, 0, 0, {3.0, 1.0}, false},
        {"基础顶层-出", kFooting, {}, 2, 0, {5.0, 3.2}, true},
        {"基础顶层-贴边", kFooting, {}, 2, 0, {5.0, 3.0}, false},
    };
    CheckBodyCases<CMURpier>(
        cases,
        [](CMURpier& pier, const TBodyCase& c) {
            // Square ends, which the plan draws as the rectangle the check takes.
            pier.m_WallBody.m_nEndShape = WALL_ENDS_RECTANGULAR;
            pier.m_WallBody.m_dBottomWidth = pier.m_WallBody.m_dTopWidth = c.body[0];
            pier.m_WallBody.m_dBottomThickness = pier.m_WallBody.m_dTopThickness = c.body[1];
        },
        [](const TBodyCase& c) { return BodyRefusal(c, "墩身", "括头底部宽度、括头底部厚度"); }, 1108);
}

// The example: the hollow body 8 m wide on the page's 6 m cap, and on the footing of that
// outline; one that fits the footing's top is calculated.
TEST_F(HollowBodyOnIrregularBlockTest, TheHollowBodyStandsWithinTheIrregularCapOrTheTopOfTheIrregularFooting)
{
    const std::vector<TBodyCase> cases = {
        {"默认墩身", kCap, {}, 0, 0, {8.0, 3.5}, true},
        {"贴承台", kCap, {}, 0, 0, {6.0, 4.0}, false},
        {"基础-默认墩身", kFooting, {}, 1, 0, {8.0, 3.5}, true},
        {"斜交平行-基础顶层出", kFooting, {}, 2, 1, {5.0, 3.0}, true},
        {"基础顶层内", kFooting, {}, 2, 0, {4.5, 2.5}, false},
    };
    CheckBodyCases<CHLWpier>(
        cases,
        [](CHLWpier& pier, const TBodyCase& c) {
            pier.m_Body.m_dWidth = c.body[0];
            pier.m_Body.m_dThickness = c.body[1];
        },
        [](const TBodyCase& c) { return BodyRefusal(c, "墩身", "墩身宽度、墩身厚度"); }, 1101);
}
