// The bearing rows of the three piers as a user meets them on the superstructure page of the shown
// window: a second row left as it comes is refused at Save and Calculate with the row shown and its
// field focused, and listed by the data check; the bearing type and the rows switched back and
// forth keep what was typed in each; the book prints the rows the page shows.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "model/CalcServiceLink.h"
#include "model/GeneralAPData.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "shell/Tabs.h"
#include "shell/pages/TabSuperstructure.h"
#include "testsupport/SupportTestSupport.h"

using namespace SuperstructureTexts;

namespace {

template <class Fixture>
class PierBearingRowsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        this->ShowFrameActive();
        this->ClickTab(1);
    }
    CTabSuperstructure& Page() { return this->m_view->m_tabSuperstructure; }
    void Click(ui::CForm& form, int id)
    {
        auto* button = form.Item<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Chooses a bearing type by the keyboard, as a user does.
    void ChooseType(int type)
    {
        auto* box = qobject_cast<QComboBox*>(Page().GetDlgItem(1200));
        box->setFocus();
        for (int step = 0; step < 10 && box->currentIndex() != type; ++step)
            QTest::keyClick(box, box->currentIndex() < type ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_EQ(box->currentIndex(), type);
    }
    void Type(int id, const char* text) { this->TypeInto(qobject_cast<QLineEdit*>(Page().GetDlgItem(id)), text); }
    bool SecondRowShown() { return Page().GetDlgItemText(1500) == kSwitchToFirst; }
    bool FocusIn(int id)
    {
        QWidget* edit = Page().GetDlgItem(id);
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000);
    }
    // The text of the file the data check wrote into the test's folder.
    std::string DataCheckListing()
    {
        for (const auto& entry : std::filesystem::directory_iterator(this->m_files.File("")))
            if (entry.path().filename().string().find("复核数据.txt") != std::string::npos)
                return supporttest::BookText(testsupport::ReadFileBytes(entry.path().string()));
        return {};
    }
};

using Piers = ::testing::Types<piertest::PierViewTest, piertest::MURpierViewTest, piertest::HollowPierViewTest>;
TYPED_TEST_SUITE(PierBearingRowsTest, Piers);

constexpr const char* kNoBearings = "支座数量必须在1到1000之间。";

}  // namespace

TYPED_TEST(PierBearingRowsTest, AnUntouchedSecondRowIsRefusedWithItsRowShownAndTheBookPrintsBothRows)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    CTabSuperstructure& page = this->Page();
    // Arrange: two rows ticked; the second row as it comes (盆式固定支座, no bearings).
    this->Click(page, 1300);
    ASSERT_TRUE(page.IsDlgButtonChecked(1300));
    ASSERT_FALSE(this->SecondRowShown());

    // Save: refused with the second row shown and its count focused; nothing is written.
    this->m_prompt.Clear();
    const std::string path = this->SaveAs(std::string("两排.") + this->m_view->m_strPath.substr(2));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(this->m_prompt.Texts(), std::vector<std::string>{kNoBearings});
    EXPECT_EQ(this->m_view->GetTabs()->GetCurSel(), 1);
    EXPECT_TRUE(this->SecondRowShown());
    EXPECT_EQ(page.GetDlgItemText(1701), kSecondRowCaption);
    EXPECT_EQ(page.GetDlgItemText(1116), "0");
    EXPECT_TRUE(this->FocusIn(1116));

    // A stored file that holds it opens (with its first row shown), and its data check lists it
    // under its row.
    {
        std::unique_ptr<CGeneralAPData> data = this->m_view->NewData();
        data->m_Superstructure.m_nTwoRows = 1;
        ASSERT_EQ(data->m_Bearings.Row(false).count, 0);
        ASSERT_TRUE(data->SaveToFile(path));
    }
    this->m_view->OnAppCommand(VC_NEW);
    this->OpenFile(path);
    ASSERT_EQ(this->m_view->m_strPath, path);
    ASSERT_TRUE(page.IsDlgButtonChecked(1300));
    ASSERT_FALSE(this->SecondRowShown());
    this->m_prompt.Clear();
    this->Click(*this->m_view, 1593);
    const std::string listing = this->DataCheckListing();
    EXPECT_NE(listing.find(std::string("注意：第二排支座：") + kNoBearings), std::string::npos) << listing.substr(0, 300);

    // Calculate: refused the same way; nothing runs.
    this->m_prompt.Clear();
    this->Click(*this->m_view, 1597);
    EXPECT_EQ(this->m_prompt.Texts(), std::vector<std::string>{kNoBearings});
    EXPECT_FALSE(this->m_view->IsCalculating());
    EXPECT_EQ(this->m_view->GetTabs()->GetCurSel(), 1);
    EXPECT_TRUE(this->SecondRowShown());
    EXPECT_TRUE(this->FocusIn(1116));

    // Mended on the row shown by the refusal, the pier calculates; the book says two rows throughout.
    ASSERT_TRUE(this->SecondRowShown());
    this->Type(1116, "4");
    this->Type(1100, "0.4");
    this->m_prompt.answers = {IDYES};  // save before calculating
    this->Click(*this->m_view, 1597);
    ASSERT_TRUE(this->SpinUntil([&] { return !this->m_view->IsCalculating(); }));
    this->m_view->WaitForWorker();
    const std::string book = supporttest::BookText(testsupport::ReadFileBytes(
        this->m_files.File("两排_结果_" + std::string(this->m_view->GetViewTypeName()) + ".txt")));
    ASSERT_FALSE(book.empty());
    EXPECT_NE(book.find("桥墩上布置有双排支座"), std::string::npos);
    EXPECT_NE(book.find("后排支座线距离桥墩轴线的距离0.400m"), std::string::npos);
    EXPECT_NE(book.find("\r\n双排支座\r\n第1排支座(前进侧)参数："), std::string::npos);
    EXPECT_NE(book.find("第2排支座(后退侧)参数：\r\n支座数量：4个"), std::string::npos);
    EXPECT_EQ(book.find("单排支座"), std::string::npos);
}

TYPED_TEST(PierBearingRowsTest, TypesAndRowsSwitchedBackAndForthKeepWhatWasTypedInEach)
{
    CTabSuperstructure& page = this->Page();
    // Row 1: a special fixed bearing's law, then a laminated-rubber fixed bearing whose design
    // displacement u1 is its rubber: greyed, and following the thickness.
    this->ChooseType(4);
    this->Type(1126, "900");
    this->ChooseType(2);
    EXPECT_FALSE(page.IsControlEnabled(1124));
    this->Type(1118, "0.05");
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    this->Type(1116, "6");
    // Row 2: its own type and count.
    this->Click(page, 1300);
    this->Click(page, 1500);
    ASSERT_TRUE(this->SecondRowShown());
    this->ChooseType(3);
    this->Type(1116, "5");
    this->Type(1122, "0.03");
    // One row and two again, each time with both rows as they were.
    for (int round = 0; round < 2; ++round) {
        this->Click(page, 1300);  // one row: the first shown
        EXPECT_FALSE(this->SecondRowShown());
        EXPECT_EQ(page.Item<QComboBox>(1200)->currentIndex(), 2);
        EXPECT_EQ(page.GetDlgItemText(1116), "6");
        this->Click(page, 1300);
        this->Click(page, 1500);
        EXPECT_EQ(page.Item<QComboBox>(1200)->currentIndex(), 3) << round;
        EXPECT_EQ(page.GetDlgItemText(1116), "5") << round;
        EXPECT_EQ(page.GetDlgItemText(1122), "0.03") << round;
        this->Click(page, 1500);
    }
    // Saved and reopened, then back on the special type: the law typed at the start.
    const std::string path = this->SaveAs(std::string("往返.") + this->m_view->m_strPath.substr(2));
    ASSERT_TRUE(std::filesystem::exists(path)) << (this->m_prompt.Texts().empty() ? "" : this->m_prompt.Texts()[0]);
    this->m_view->OnAppCommand(VC_NEW);
    this->OpenFile(path);
    this->ClickTab(1);
    EXPECT_TRUE(page.IsDlgButtonChecked(1300));
    EXPECT_EQ(page.GetDlgItemText(1118), "0.05");
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    EXPECT_FALSE(page.IsControlEnabled(1124));
    this->ChooseType(4);
    EXPECT_EQ(page.GetDlgItemText(1126), "900");
    this->Click(page, 1500);
    EXPECT_EQ(page.Item<QComboBox>(1200)->currentIndex(), 3);
    EXPECT_EQ(page.GetDlgItemText(1116), "5");
    EXPECT_TRUE(this->m_prompt.Texts().empty()) << this->m_prompt.Texts()[0];
}

// Leaving a row whose shown field holds a value the row refuses: the switch says why, naming the
// row as Save and the data check name a row not shown, keeps the row with the field focused, and
// goes once the value is mended; either row alike.
TYPED_TEST(PierBearingRowsTest, ASwitchRefusedByAValueOfTheShownRowSaysWhyNamingTheRow)
{
    CTabSuperstructure& page = this->Page();
    this->Click(page, 1300);
    ASSERT_FALSE(this->SecondRowShown());
    this->Type(1116, "4");
    this->Click(page, 1500);
    ASSERT_TRUE(this->SecondRowShown());  // the second row as it comes: no bearings
    const struct {
        bool second;
        const char* row;
    } cases[] = {{true, "第二排支座："}, {false, "第一排支座："}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        if (!c.second) {
            this->Type(1116, "0");
            ASSERT_FALSE(this->SecondRowShown());
        }
        this->m_prompt.Clear();
        this->Click(page, 1500);
        EXPECT_EQ(this->m_prompt.Texts(), std::vector<std::string>{std::string(c.row) + kNoBearings});
        EXPECT_EQ(this->SecondRowShown(), c.second);
        EXPECT_EQ(page.GetDlgItemText(1701), c.second ? kSecondRowCaption : kFirstRowCaption);
        EXPECT_TRUE(this->FocusIn(1116));
        // Mended, the switch goes without a word.
        this->Type(1116, "5");
        this->m_prompt.Clear();
        this->Click(page, 1500);
        EXPECT_EQ(this->SecondRowShown(), !c.second);
        EXPECT_TRUE(this->m_prompt.Texts().empty()) << this->m_prompt.Texts()[0];
    }
}

// The second row's bearing line typed, then two rows unticked and saved: the file keeps the line
// (nothing is calculated of it), and ticking two rows again shows it.
TYPED_TEST(PierBearingRowsTest, UntickingTwoRowsKeepsTheSecondRowsBearingLineInTheFile)
{
    CTabSuperstructure& page = this->Page();
    this->Click(page, 1300);
    this->Click(page, 1500);
    ASSERT_TRUE(this->SecondRowShown());
    this->Type(1116, "4");
    this->Type(1100, "0.5");
    this->Click(page, 1300);
    ASSERT_FALSE(page.IsDlgButtonChecked(1300));
    const std::string path = this->SaveAs(std::string("一排.") + this->m_view->m_strPath.substr(2));
    ASSERT_TRUE(std::filesystem::exists(path));
    std::unique_ptr<CGeneralAPData> saved = this->m_view->NewData();
    ASSERT_TRUE(saved->LoadFromFile(path));
    EXPECT_EQ(saved->m_Superstructure.m_nTwoRows, 0);
    ASSERT_EQ(saved->m_Superstructure.m_Reactions.size(), 26u);
    EXPECT_EQ(saved->m_Superstructure.m_Reactions[25], 0.5);
    EXPECT_EQ(saved->m_Bearings.Row(false).count, 4);

    this->m_view->OnAppCommand(VC_NEW);
    this->OpenFile(path);
    this->ClickTab(1);
    this->Click(page, 1300);
    this->Click(page, 1500);
    ASSERT_TRUE(this->SecondRowShown());
    EXPECT_EQ(page.GetDlgItemText(1100), "0.5");
    EXPECT_EQ(page.GetDlgItemText(1116), "4");
}

// "从第一排支座复制" on the second row as it comes, of no bearings, and again with bearings typed:
// the copy is taken without a word, the row shows the first row's reactions and bearing line, and
// what its type derives from them (its greyed F1 as the first row shows it under the same type),
// not what it stored; the row of no bearings takes the first row's bearings with them, the row with
// bearings keeps its own.
TYPED_TEST(PierBearingRowsTest, TheSecondRowOfNoBearingsTakesTheFirstRowsCopyWithWhatItsTypeDerives)
{
    CTabSuperstructure& page = this->Page();
    this->Click(page, 1300);
    ASSERT_FALSE(this->SecondRowShown());
    this->Type(1104, "1250");
    this->Type(1100, "0.35");
    std::vector<std::string> first;
    for (int id = 1100; id <= 1132; ++id)
        first.push_back(page.GetDlgItemText(id));
    this->Click(page, 1500);
    ASSERT_TRUE(this->SecondRowShown());
    ASSERT_EQ(page.GetDlgItemText(1116), "0");
    ASSERT_EQ(page.GetDlgItemText(1501), kCopyFromFirst);

    for (const std::string bearings : {"0", "3"}) {
        SCOPED_TRACE(bearings);
        if (bearings != page.GetDlgItemText(1116))
            this->Type(1116, bearings.c_str());
        this->m_prompt.Clear();
        this->Click(page, 1501);

        EXPECT_TRUE(this->m_prompt.Texts().empty()) << this->m_prompt.Texts()[0];
        EXPECT_TRUE(this->SecondRowShown());
        EXPECT_EQ(page.GetDlgItemText(1116), bearings == "0" ? first[16] : bearings);
        EXPECT_EQ(page.GetDlgItemText(1100), "0.35");
        EXPECT_EQ(page.GetDlgItemText(1104), "1250");
        for (int id = 1123; id <= 1128; ++id)
            EXPECT_EQ(page.GetDlgItemText(id), first[size_t(id - 1100)]) << id;
        EXPECT_FALSE(page.IsControlEnabled(1125));
    }
}
