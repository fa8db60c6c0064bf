// The switches of the foundation page on every support that has one, driven on the shown main
// window as a user does: each group of values that a switch hides (the pile layout, the footing's
// steps, the regular arrangement's eccentricity, the irregular arrangement's piles) comes back as it
// was, with its own ranges and captions, on the page and in the file saved after it; a switch lands
// on a cap or footing the structure takes, and a stored one it refuses is refused at Calculate and
// listed by the data check.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "abutments/RIBabutment.h"
#include "bridge/ui/BridgeView.h"
#include "app/tests/AppFrameFixture.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "piers/PLLpier.h"
#include "shell/SupportView.h"
#include "shell/Tabs.h"
#include "shell/pages/TabFoundation.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/SupportViewFixture.h"

namespace {

struct TSupportCase {
    int node;
    const char* extension;
};

// The supports whose foundation page has both foundation types.
const TSupportCase kSupports[] = {
    {201, "rba"},  // rib abutment
    {203, "rwa"},  // wall abutment
    {206, "prp"},  // column pier
    {207, "mrp"},  // wall pier
    {208, "hrp"},  // hollow pier
};

constexpr int kFoundationTab = 3;
// The beginning of the message that refuses piles off a dumbbell cap's teeth.
constexpr const char* kOffTheTeeth = "每根桩必须整根位于承台的铃齿或系梁之内";
// What refuses a body off the irregular cap's outline, and off the top of the irregular footing.
constexpr const char* kOffTheOutline = "不得超出按不规则基础尺寸居中于墩台中心的承台";
constexpr const char* kOffTheTop = "不得超出顶层（按不规则基础尺寸居中于墩台中心的基础减去下面各层的襟边）";
// The wall abutment (node 203) says which end or edge of its front wall leaves them, and by how much.
constexpr int kWallAbutment = 203;
constexpr const char* kWallOffTheOutline = "前墙必须位于承台之内：前墙";
constexpr const char* kWallOffTheTop = "前墙必须位于扩大基础的顶层之内：前墙";
constexpr const char* kNoLegs = "U型、L型扩大基础必须有侧墙和前墙：";
constexpr const char* kNoPlan = "扩大基础每层按各层襟边内收后仍须有尺寸：";

class FoundationSwitchTest : public ShownAppFrameFixture {
protected:

    // The support's view with its foundation page shown.
    void Show(int node)
    {
        m_frame->SelectStructure(*m_frame->FindNode(node));
        m_view = dynamic_cast<CSupportView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        m_page = &m_view->m_tabFoundation;
        ClickFoundationTab();
    }
    void ClickFoundationTab(CTabsView* view = nullptr)
    {
        supporttest::ClickPageTab(view ? *view : *m_view, kFoundationTab);
    }
    CTabFoundation& Page() const { return *m_page; }

    // Chooses an entry of a combo box of the page by the keys (Home for the first, which passes no
    // entry between).
    void Choose(int id, int index)
    {
        auto* combo = Page().Item<QComboBox>(id);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << id;
        combo->setFocus();
        if (index == 0 && combo->currentIndex() != 0)
            QTest::keyClick(combo, Qt::Key_Home);
        for (int n = 0; n < combo->count() && combo->currentIndex() != index; ++n)
            QTest::keyClick(combo, combo->currentIndex() > index ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index) << id;
    }
    // Adds a footing step on top and goes back to the one under it, whose ledges are taken (the top
    // step's own are greyed), as the user does with "+" and "<".
    void ToALowerStep()
    {
        QTest::mouseClick(Page().GetDlgItem(1503), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(Page().GetDlgItem(1501), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Page().m_nIndex, 0);
    }
    // Types the text over what the field held and leaves it by Tab.
    void Type(int id, const char* text)
    {
        auto* edit = Page().Item<QLineEdit>(id);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << id;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // What the page shows (every control shown or not, enabled or not, its text and its list) and
    // what the shared edits take.
    std::vector<std::string> Look() const
    {
        std::vector<std::string> look = supporttest::PageLook(Page(), true);
        for (int id : {1110, 1111, 1112, 1113, 1119, 1120}) {
            const ui::NumberRange& r = Page().GetRange(id);
            look.push_back(std::to_string(id) + " takes " + r.Describe() + (r.whole ? " whole" : ""));
        }
        return look;
    }
    static void ExpectSameLook(const std::vector<std::string>& seen, const std::vector<std::string>& wanted)
    {
        ASSERT_EQ(seen.size(), wanted.size());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], wanted[i]);
    }
    // The foundation kind shown is one the structure takes.
    void ExpectKindTaken() const
    {
        const int kind = Page().m_Block.GetKind();
        EXPECT_NE(m_view->QueryBodyPage(kind), 0) << "kind " << kind;
    }

    std::string SaveAs(const std::string& name)
    {
        const std::string path = m_files.File(name);
        m_fileAnswers = {path};
        m_frame->Action(32773)->trigger();  // 另存为
        QApplication::processEvents();
        EXPECT_EQ(m_view->m_strPath, path);
        return path;
    }
    void Open(const std::string& path)
    {
        m_fileAnswers = {path};
        m_frame->Action(32771)->trigger();  // 打开
        QApplication::processEvents();
        ASSERT_EQ(m_view->m_strPath, path);
        ClickFoundationTab();
    }
    std::unique_ptr<CGeneralAPData> Read(const std::string& path) const
    {
        std::unique_ptr<CGeneralAPData> data = m_view->NewData();
        EXPECT_TRUE(data->LoadFromFile(path));
        return data;
    }
    // The pile layout and the first step of a saved file.
    static void ExpectStoredGroups(const CGeneralAPData& data, int kind)
    {
        EXPECT_EQ(data.m_Foundation.GetKind(), kind);
        int arrangement = -1;
        double nx, ny, sx, sy, ex, ey;
        data.m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
        data.m_PileGroup.GetEccentricity(ex, ey);
        EXPECT_EQ(arrangement, TPileGroup::Regular);
        EXPECT_EQ(nx, 4);
        EXPECT_EQ(ny, 3);
        EXPECT_EQ(sx, 2.75);
        EXPECT_EQ(sy, 3.5);
        EXPECT_EQ(ex, 0.25);
        EXPECT_EQ(ey, -0.4);
        double o[5];
        data.m_Foundation.GetLayer(0, o[0], o[1], o[2], o[3], o[4]);
        EXPECT_EQ(o[0], 0.8);
    }

    CSupportView* m_view = nullptr;
    CTabFoundation* m_page = nullptr;
};

}  // namespace

TEST_F(FoundationSwitchTest, TheFoundationTypeRoundTripGivesBackEachGroupOnThePageAndInTheFile)
{
    for (const TSupportCase& s : kSupports) {
        SCOPED_TRACE(std::string("support of node ") + std::to_string(s.node));
        Show(s.node);

        // The page as it comes: to a footing the structure takes, and back to the same page (the
        // rib abutment's dumbbell cap keeps its arrangement fixed, the column pier its tie beam).
        const std::vector<std::string> asItComes = Look();
        Choose(1209, 1);
        ExpectKindTaken();
        EXPECT_TRUE(Page().m_Block.IsFooting());
        Choose(1209, 0);
        ExpectSameLook(Look(), asItComes);

        // A rectangular cap with a layout of the user's, then a footing step of his.
        Choose(1208, 0);
        Type(1101, "14");  // a cap that holds the piles typed below whole
        Type(1102, "12");
        Type(1110, "4");
        Type(1111, "3");
        Type(1112, "2.75");
        Type(1113, "3.5");
        Type(1119, "0.25");
        Type(1120, "-0.4");
        const std::vector<std::string> piles = Look();
        Choose(1209, 1);
        EXPECT_EQ(Page().GetCapType(), TFoundationBlock::RectangularFooting);
        ToALowerStep();
        Type(1110, "0.8");
        const std::vector<std::string> footing = Look();

        // Switched back and forth, each group shows what it held, with its ranges and captions.
        Choose(1209, 0);
        ExpectSameLook(Look(), piles);
        Choose(1209, 1);
        ExpectSameLook(Look(), footing);

        // Saved under the footing, the file keeps both; opened again and switched, the piles are back.
        const std::string underFooting = SaveAs(std::string("扩大基础.") + s.extension);
        ExpectStoredGroups(*Read(underFooting), TFoundationBlock::RectangularFooting);
        Open(underFooting);
        ExpectSameLook(Look(), footing);
        Choose(1209, 0);
        ExpectSameLook(Look(), piles);
        const std::string underPiles = SaveAs(std::string("桩基础.") + s.extension);
        ExpectStoredGroups(*Read(underPiles), TFoundationBlock::RectangularCap);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();

        // What is calculated is the layout shown.
        EXPECT_EQ(m_view->OnCalculate(0), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsCalculating(); }, 60000));
        m_view->WaitForWorker();
        const std::string book = supporttest::BookText(testsupport::ReadFileBytes(
            underPiles.substr(0, underPiles.rfind('.')) + "_结果_" + m_view->m_strTypeName + ".txt"));
        EXPECT_NE(book.find("桩基顺桥向排数：3，间距：3.500m"), std::string::npos) << book;
        EXPECT_NE(book.find("桩基横桥向列数：4，间距：2.750m"), std::string::npos) << book;
    }
}

TEST_F(FoundationSwitchTest, TheRegularArrangementKeepsItsEccentricityAndTheIrregularOneItsPiles)
{
    for (const TSupportCase& s : kSupports) {
        SCOPED_TRACE(std::string("support of node ") + std::to_string(s.node));
        Show(s.node);
        Choose(1208, 0);  // a rectangular cap leaves the arrangement to the user

        // The eccentricity as it comes (0, 0) is not the first irregular pile's position.
        const std::vector<std::string> regular = Look();
        Choose(1207, 3);
        Choose(1207, 0);
        ExpectSameLook(Look(), regular);

        // Each arrangement keeps what was typed under it.
        Type(1119, "0.3");
        Type(1120, "-0.2");
        Choose(1207, 3);
        EXPECT_EQ(Page().GetDlgItemText(1019), "桩基中心坐标x");
        Type(1119, "1.5");
        Type(1120, "-1");
        Choose(1207, 0);
        EXPECT_EQ(Page().GetDlgItemText(1019), "桩基中心偏心x");
        EXPECT_EQ(Page().GetDlgItemText(1119), "0.3");
        EXPECT_EQ(Page().GetDlgItemText(1120), "-0.2");
        Choose(1207, 3);
        EXPECT_EQ(Page().GetDlgItemText(1119), "1.5");
        EXPECT_EQ(Page().GetDlgItemText(1120), "-1");
        // A footing and back: the irregular arrangement comes back with its piles.
        Choose(1209, 1);
        Choose(1209, 0);
        EXPECT_EQ(Page().m_combos[7].GetCurSel(), 3);
        EXPECT_EQ(Page().GetDlgItemText(1119), "1.5");
        EXPECT_EQ(Page().GetDlgItemText(1120), "-1");
        Choose(1207, 0);

        const std::unique_ptr<CGeneralAPData> data = Read(SaveAs(std::string("偏心.") + s.extension));
        double ex, ey;
        data->m_PileGroup.GetEccentricity(ex, ey);
        EXPECT_EQ(ex, 0.3);
        EXPECT_EQ(ey, -0.2);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    }
}

// A file holding a footing the structure refuses (from an older program, or written by hand) opens
// as it is; the data check lists it and Calculate refuses it with the shape shown, as the combo
// refuses it when it is picked.
TEST_F(FoundationSwitchTest, AStoredFootingTheStructureRefusesIsListedAndRefusedAtCalculate)
{
    const struct {
        int node;
        std::function<void(const std::string&)> save;
        const char* name;
        const char* shape;
        const char* message;
    } cases[] = {
        {206, [](const std::string& path) {
             CPLLpier pier;
             pier.m_Foundation.SetKind(TFoundationBlock::UFooting);
             ASSERT_TRUE(pier.SaveToFile(path));
         },
            "U型.prp", "U型", "柱式桥墩不适合使用U型!"},
        {201, [](const std::string& path) {
             CRIBabutment abutment;
             abutment.m_Foundation.SetKind(TFoundationBlock::LFooting);
             ASSERT_TRUE(abutment.SaveToFile(path));
         },
            "L型.rba", "L型", "肋式桥台不适合使用L型!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.node);
        const std::string path = m_files.File(c.name);
        c.save(path);
        m_prompt.Clear();
        Open(path);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
        EXPECT_EQ(Page().GetDlgItemText(1208), c.shape);

        m_view->OnButtonClicked(1593);  // 数据复核
        const std::string base = path.substr(0, path.rfind('.')) + "_结果_" + m_view->m_strTypeName;
        const std::string listing = supporttest::BookText(testsupport::ReadFileBytes(base + "_复核数据.txt"));
        EXPECT_NE(listing.find(std::string("注意：") + c.message), std::string::npos) << listing;

        m_prompt.Clear();
        m_view->GetTabs()->SelectPage(0);
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        EXPECT_FALSE(m_view->IsCalculating());
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), kFoundationTab);
        QWidget* shape = Page().GetDlgItem(1208);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == shape; }, 5000));
        EXPECT_FALSE(std::filesystem::exists(base + ".txt"));

        // A shape the structure takes mends it.
        Choose(1208, 0);
        ExpectKindTaken();
        EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    }
}

// Every cap and footing shape the structure takes, chosen, calculated and left again: what the shape
// fixed or hid (the counts and spacings, the arrangement, the axis check, the step offsets) is the
// user's again, as he left it.
TEST_F(FoundationSwitchTest, EveryShapeChosenAndLeftGivesBackWhatItFixedOrHid)
{
    auto pick = [this](int id, int index) {
        auto* combo = Page().Item<QComboBox>(id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QApplication::processEvents();
    };
    for (const TSupportCase& s : kSupports) {
        SCOPED_TRACE(std::string("support of node ") + std::to_string(s.node));
        Show(s.node);
        Choose(1208, 0);
        Choose(1207, 1);
        Type(1101, "14");  // a cap that holds the piles typed below whole
        Type(1102, "12");
        Type(1110, "4");
        Type(1111, "3");
        Type(1112, "2.75");
        Type(1113, "3.5");
        Type(1119, "0.25");
        Type(1120, "-0.4");
        QTest::mouseClick(Page().Item<QAbstractButton>(1300), Qt::LeftButton);
        SaveAs(std::string("形状.") + s.extension);
        const std::vector<std::string> piles = Look();
        for (int shape = 1; shape < 6; ++shape) {
            SCOPED_TRACE("cap shape " + std::to_string(shape));
            if (!m_view->QueryBodyPage(shape))
                continue;
            pick(1208, shape);
            ExpectKindTaken();
            m_prompt.answers = {IDYES};
            // The layout typed for the rectangle does not stand on a dumbbell's teeth, which stand
            // under the columns, nor does the body as it comes (nor the piles typed) stand within the
            // irregular cap's outline of 6 m by 4 m centred on the support: those caps are refused,
            // not calculated, the page that holds the value shown; every other one is calculated.
            const int calculated = m_view->OnCalculate(0);
            if (shape == TFoundationBlock::DumbbellCap && s.node == 206) {
                EXPECT_EQ(calculated, CGeneralView::CALC_REFUSED_VALUE);
                EXPECT_TRUE(m_prompt.Contains(kOffTheTeeth));
            } else if (shape == TFoundationBlock::IrregularCap) {
                EXPECT_EQ(calculated, CGeneralView::CALC_REFUSED_VALUE);
                EXPECT_TRUE(m_prompt.Contains(s.node == kWallAbutment ? kWallOffTheOutline : kOffTheOutline));
                ClickFoundationTab();
            } else {
                EXPECT_EQ(calculated, 1);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsCalculating(); }, 60000));
            m_view->WaitForWorker();
            pick(1208, 0);
            ExpectSameLook(Look(), piles);
        }
        Choose(1209, 1);
        ToALowerStep();
        Type(1110, "0.8");
        Type(1111, "0.7");
        const std::vector<std::string> footing = Look();
        for (int shape = 1; shape < 4; ++shape) {
            SCOPED_TRACE("footing shape " + std::to_string(shape));
            if (!m_view->QueryBodyPage(shape + 7))
                continue;
            pick(1208, shape);
            m_prompt.answers = {IDYES};
            // A U or L footing as it comes has no legs (on two steps its upper step no walls either),
            // and the body as it comes does not stand on the top of the irregular one of 6 m by 4 m:
            // refused, not calculated.
            const int calculated = m_view->OnCalculate(0);
            if (shape == 1 || shape == 2) {
                EXPECT_EQ(calculated, CGeneralView::CALC_REFUSED_VALUE);
                EXPECT_TRUE(m_prompt.Contains(kNoLegs) || m_prompt.Contains(kNoPlan));
            } else if (shape == 3) {
                EXPECT_EQ(calculated, CGeneralView::CALC_REFUSED_VALUE);
                EXPECT_TRUE(m_prompt.Contains(s.node == kWallAbutment ? kWallOffTheTop : kOffTheTop));
                ClickFoundationTab();
            } else {
                EXPECT_EQ(calculated, 1);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsCalculating(); }, 60000));
            m_view->WaitForWorker();
            pick(1208, 0);
            ExpectSameLook(Look(), footing);
        }
        Choose(1209, 0);
        ExpectSameLook(Look(), piles);
        for (const std::string& text : m_prompt.Texts())
            if (text.find(kOffTheTeeth) == std::string::npos && text.find(kOffTheOutline) == std::string::npos &&
                text.find(kOffTheTop) == std::string::npos && text.find(kNoLegs) == std::string::npos &&
                text.find(kNoPlan) == std::string::npos && text.rfind(kWallOffTheOutline, 0) != 0 &&
                text.rfind(kWallOffTheTop, 0) != 0)
                EXPECT_EQ(text, "当前数据已修改，是否保存？");  // before each calculation
        m_prompt.Clear();
    }
}

// The whole bridge's supports share the page: a calculation, which loads every support into the
// pages in turn, leaves each group of the support shown as it was.
TEST_F(FoundationSwitchTest, TheWholeBridgesSupportKeepsEachGroupThroughACalculation)
{
    m_frame->SelectStructure(*m_frame->FindNode(103));
    auto* bridge = dynamic_cast<CBridgeView*>(m_frame->GetWorkForm());
    ASSERT_NE(bridge, nullptr);
    m_page = &bridge->m_tabFoundation;
    ClickFoundationTab(bridge);
    Choose(1208, 0);
    Type(1101, "14");  // a cap that holds the piles typed below whole
    Type(1102, "12");
    Type(1110, "4");
    Type(1113, "3.5");
    Type(1119, "0.25");
    const std::vector<std::string> piles = Look();
    Choose(1209, 1);
    ToALowerStep();
    Type(1110, "0.8");
    const std::vector<std::string> footing = Look();
    Choose(1209, 0);
    ExpectSameLook(Look(), piles);

    m_fileAnswers = {m_files.File("全桥.brg")};
    m_frame->Action(32773)->trigger();  // 另存为
    QApplication::processEvents();
    EXPECT_EQ(bridge->OnCalculate(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bridge->IsCalculating(); }, 60000));
    bridge->WaitForWorker();
    ExpectSameLook(Look(), piles);
    Choose(1209, 1);
    ExpectSameLook(Look(), footing);
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
}

// The first field is captioned by the shape chosen from the open list, whatever shape it came
// from: a tie beam's height, and a cap's for the rectangular and the irregular cap chosen after the
// tie beam.
TEST_F(FoundationSwitchTest, TheFirstFieldIsCaptionedByTheShapeChosenAfterTheTieBeam)
{
    Show(206);
    auto* combo = Page().Item<QComboBox>(1208);
    ASSERT_NE(combo, nullptr);
    const struct {
        int shape;
        const char* caption;
    } cases[] = {{1, "系梁高度"}, {3, "承台高度"}, {1, "系梁高度"}, {0, "承台高度"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The list opened and the entry taken straight, no entry between chosen.
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(c.shape, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(combo->currentIndex(), c.shape);
        EXPECT_EQ(Page().GetDlgItemText(1000), c.caption);
    }
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
}

// Irregular piles that stand in one another (a pile added where the last one stands) are refused
// at Calculate with the foundation page shown and the pile's coordinate focused.
TEST_F(FoundationSwitchTest, IrregularPilesInOneAnotherAreRefusedWithThePilesCoordinateFocused)
{
    Show(206);
    Choose(1208, 0);
    Choose(1207, 3);
    QTest::mouseClick(Page().GetDlgItem(1503), Qt::LeftButton);  // "+": a second pile on the first
    QApplication::processEvents();
    supporttest::ClickPageTab(*m_view, 0);
    m_prompt.Clear();
    QTest::mouseClick(m_view->GetDlgItem(1597), Qt::LeftButton);  // 计算
    QApplication::processEvents();
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{"任意两根桩的中心距离必须不小于桩基直径。"});
    EXPECT_FALSE(m_view->IsCalculating());
    EXPECT_EQ(m_view->GetTabs()->GetCurSel(), kFoundationTab);
    QWidget* coordinate = Page().GetDlgItem(1119);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == coordinate; }, 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->property("ctlId").toString().toStdString() : "");
}
