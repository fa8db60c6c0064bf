// The drawing preview: the view list, the dimension switch, fit and centre, refresh and the layout
// of the control, with a work view that records what it is asked to draw.
#include <gtest/gtest.h>

#include <QComboBox>

#include "drawctl/PictalAbi.h"
#include "shell/GeneralView.h"
#include "shell/dialogs/DlgPictal.h"
#include "shell/drawing/PictalRecorder.h"

namespace {

class CPreviewView : public CGeneralView {
public:
    CPreviewView() : CGeneralView(0)
    {
        m_viewNames = {"全部", "立面", "平面", "侧面"};
        m_strTypeName = "柱式桥墩";
    }
    void DrawPreview(CPictal* control, int showDimensions, int view) override
    {
        asked.emplace_back(showDimensions, view);
        AddDrawingLayer(control, DrawingLayerName(view), true);
        DrawLine(control, 0, 0, 100 * (view + 1), 50, 0, 2, 0, 1);
        if (showDimensions) DrawDimension(control, 1, 0, -20, 100 * (view + 1), 30, 0, 90);
        UpdateDrawing(control);
    }
    std::vector<std::pair<int, int>> asked;
};

class DlgPictalFixture : public ::testing::Test {
protected:
    DlgPictalFixture() : m_rec(new CPictalRecorder), m_dlg(&m_view)
    {
        m_dlg.m_pictal.Attach(m_rec);
        m_rec->Release();
    }
    ~DlgPictalFixture() override { ui::CForm::SetModalRunner(nullptr); }
    void Run(const std::function<void(CDlgPictal&)>& script)
    {
        ui::CForm::SetModalRunner([&](ui::CForm& f) {
            script(static_cast<CDlgPictal&>(f));
            return IDCANCEL;
        });
        m_dlg.DoModal(&m_view);
    }
    // The calls of the last drawing (after the last xClean).
    std::vector<std::string> LastDrawing() const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) {
            if (c.id == DISPID_PICTAL_XCLEAN) out.clear();
            if (c.id >= DISPID_PICTAL_XLINE) out.push_back(c.ToString());
        }
        return out;
    }
    static void ClickCheck(CDlgPictal& d, int id)
    {
        d.CheckDlgButton(id, d.IsDlgButtonChecked(id) ? 0 : 1);
        d.Notify(id, ui::Clicked);
    }

    CPreviewView m_view;
    CPictalRecorder* m_rec;
    CDlgPictal m_dlg;
};

TEST_F(DlgPictalFixture, OpensOnTheFirstViewFittedWithDimensions)
{
    Run([&](CDlgPictal& d) {
        auto* combo = d.Item<QComboBox>(1200);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->itemText(2).toStdString(), "平面");
        EXPECT_EQ(d.GetCaptionText(), "柱式桥墩");
        EXPECT_EQ(d.GetDlgItemText(1300), "隐藏标注");
        ASSERT_EQ(m_view.asked.size(), 1u);
        EXPECT_EQ(m_view.asked[0], std::make_pair(1, 0));
        EXPECT_TRUE(d.m_pictal.GetAutoFit());
        EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_MOUSEENABLED).back().args[0].ToBool(), true);
        EXPECT_EQ(d.m_nFit, 1);
        EXPECT_TRUE(d.IsDlgButtonChecked(1302));
        EXPECT_TRUE(d.IsDlgButtonChecked(1301));
        EXPECT_FALSE(d.IsControlEnabled(1301));
        EXPECT_FALSE(d.IsControlEnabled(1100));
        // The user sees the view list, the switch and the drawing only.
        EXPECT_FALSE(d.IsControlVisible(1100));
        EXPECT_FALSE(d.IsControlVisible(1500));
        EXPECT_TRUE(d.IsControlVisible(1200));
    });
}

TEST_F(DlgPictalFixture, DimensionSwitchAndViewChoice)
{
    Run([&](CDlgPictal& d) {
        const std::vector<std::string> first = LastDrawing();
        ClickCheck(d, 1300);
        EXPECT_EQ(d.GetDlgItemText(1300), "显示标注");
        EXPECT_EQ(m_view.asked.back(), std::make_pair(0, 0));
        EXPECT_TRUE(m_rec->CallsOf(DISPID_PICTAL_XDIMENSION).size() == 1u);
        // Another view keeps the dimensions hidden.
        d.Item<QComboBox>(1200)->setCurrentIndex(2);
        d.Notify(1200, ui::SelChange);
        EXPECT_EQ(m_view.asked.back(), std::make_pair(0, 2));
        d.Item<QComboBox>(1200)->setCurrentIndex(0);
        d.Notify(1200, ui::SelChange);
        // Switching back restores the first drawing.
        ClickCheck(d, 1300);
        EXPECT_EQ(d.GetDlgItemText(1300), "隐藏标注");
        EXPECT_EQ(m_view.asked.back(), std::make_pair(1, 0));
        EXPECT_EQ(LastDrawing(), first);
    });
}

TEST_F(DlgPictalFixture, FitCentreAndRefresh)
{
    Run([&](CDlgPictal& d) {
        ClickCheck(d, 1302);  // fit off: centre and the numbers become editable
        EXPECT_TRUE(d.IsControlEnabled(1301));
        EXPECT_TRUE(d.IsControlEnabled(1100));
        ClickCheck(d, 1301);  // centre off
        EXPECT_TRUE(d.IsControlEnabled(1100));
        ClickCheck(d, 1301);  // centre on: the numbers are the control's
        EXPECT_FALSE(d.IsControlEnabled(1100));
        ClickCheck(d, 1301);
        d.SetDlgItemText(1100, "2.5");
        d.SetDlgItemText(1103, "40");
        m_rec->ClearCalls();
        d.Notify(1500, ui::Clicked);
        std::vector<std::string> puts;
        for (const TPictalCall& c : m_rec->Calls())
            if (c.flags & DISPATCH_PROPERTYPUT) puts.push_back(c.ToString());
        ASSERT_GE(puts.size(), 7u);
        EXPECT_EQ(puts[0], "Scale=(2.5)");
        EXPECT_EQ(puts[3], "Xoffset=(40)");
        EXPECT_EQ(puts[5], "AutoFit=(0)");
        EXPECT_EQ(puts[6], "AutoCenter=(0)");
        EXPECT_EQ(d.m_nFit, 0);
        EXPECT_DOUBLE_EQ(d.m_dScale, 2.5);
    });
}

TEST_F(DlgPictalFixture, LayoutKeepsTheInitialSizeAsTheSmallest)
{
    Run([&](CDlgPictal& d) {
        QWidget* ctl = d.GetDlgItem(998);
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(d.width(), 666);
        EXPECT_EQ(d.height(), 500);
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 665, 478));
        d.LayoutControl(0, 900, 700);
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 899, 678));
        d.LayoutControl(0, 700, 400);  // wider only: allowed
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 699, 378));
        d.resize(500, 300);  // smaller both ways: back to the initial size
        d.LayoutControl(0, 500, 300);
        EXPECT_EQ(d.width(), 666);
        EXPECT_EQ(d.height(), 500);
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 665, 478));
    });
}

}  // namespace
