// The bearings of the three abutments as a user enters them: on the superstructure page of the shown
// window the bearing fields stand without their frame and without the two-row controls; what is
// typed there reaches the data file, the page after reopening and the calculation book.
#include <filesystem>

#include "abutments/ui/tests/PllUiFixture.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "abutments/ui/tests/RtwUiFixture.h"
#include "model/CalcServiceLink.h"
#include "model/GeneralAPData.h"
#include "shell/Tabs.h"
#include "shell/pages/TabSuperstructure.h"

namespace {

template <class Fixture>
class AbutmentBearingsTest : public Fixture {};

using Abutments = ::testing::Types<ribtest::RibViewTest, plltest::PllViewTest, rtwtest::RtwViewTest>;
TYPED_TEST_SUITE(AbutmentBearingsTest, Abutments);

TYPED_TEST(AbutmentBearingsTest, BearingsTypedOnTheSuperstructurePageReachTheFileAndTheBook)
{
    // Arrange: the superstructure page in the shown window.
    ASSERT_TRUE(g_CalcService.IsConnected());
    this->m_frame->show();
    this->m_frame->activateWindow();
    this->ClickTab(1);
    CTabSuperstructure& page = this->m_view->m_tabSuperstructure;
    for (int id : {1600, 1200, 1016, 1116, 1019, 1119, 1032, 1132}) {
        EXPECT_TRUE(page.GetDlgItem(id)->isVisible()) << id;
        EXPECT_TRUE(page.GetDlgItem(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(page.IsGroupFrameShown(1700));
    EXPECT_EQ(page.GetDlgItemText(1700), "支座参数");
    for (int id : {1300, 1500, 1501})
        EXPECT_FALSE(page.GetDlgItem(id)->isVisible()) << id;

    // Act: a count and a height typed, saved with the key from the field, then calculated.
    this->TypeInto(page.Item<QLineEdit>(1116), "4");
    this->TypeInto(page.Item<QLineEdit>(1119), "0.35");
    const std::string path = this->m_files.File(std::string("支座.") + this->m_view->m_strPath.substr(2));
    this->m_fileAnswers = {path};
    QTest::keyClick(page.Item<QLineEdit>(1119), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(std::filesystem::exists(path));

    // Assert: the file, the page after reopening and the book carry them.
    std::unique_ptr<CGeneralAPData> data = this->m_view->NewData();
    ASSERT_TRUE(data->LoadFromFile(path));
    EXPECT_EQ(data->m_Bearings.Row(true).count, 4.0);
    EXPECT_EQ(data->m_Bearings.Row(true).totalHeight, 0.35);
    this->m_frame->Action(32770)->trigger();
    EXPECT_NE(page.GetDlgItemText(1116), "4");
    this->m_fileAnswers = {path};
    this->m_frame->Action(32771)->trigger();
    EXPECT_EQ(page.GetDlgItemText(1116), "4");
    EXPECT_EQ(page.GetDlgItemText(1119), "0.35");

    QTest::mouseClick(this->m_view->template Item<QWidget>(1597), Qt::LeftButton);
    ASSERT_TRUE(this->SpinUntil([&] { return !this->m_view->IsCalculating(); }));
    this->m_view->WaitForWorker();
    const std::string book =
        this->m_files.File("支座_结果_" + std::string(this->m_view->GetViewTypeName()) + ".txt");
    const std::string text = ribtest::BookText(testsupport::ReadFileBytes(book));
    EXPECT_NE(text.find("支座数量：4个"), std::string::npos);
    EXPECT_NE(text.find("支承总高度：0.350m"), std::string::npos);
}

}  // namespace
