// The drawing preview: the view list, the dimension switch, fit and centre, refresh and the layout
// of the control, with a work view that records what it is asked to draw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QComboBox>
#include <QImage>

#include "drawctl/PictalAbi.h"
#include "model/records/FoundationBlock.h"
#include "platform/ComponentRegistry.h"
#include "shell/GeneralView.h"
#include "shell/dialogs/DlgPictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"

namespace {

// A fake work view: four view names fill the view combo, the type name becomes the caption, and
// each drawing request is recorded as (dimensions shown, view).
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
        // The line's length grows with the view, 100 for view 0 and 300 for view 2, so drawings of
        // different views differ.
        DrawLine(control, 0, 0, 100 * (view + 1), 50, 0, 2, 0, 1);
        // Only a drawing with dimensions calls DrawDimension, so the count of XDIMENSION calls
        // tells how many such drawings were made.
        if (showDimensions) DrawDimension(control, 1, 0, -20, 100 * (view + 1), 30, 0, 90);
        UpdateDrawing(control);
    }
    std::vector<std::pair<int, int>> asked;
};

class DlgPictalFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, m_view before m_dlg, so the dialog gets a
    // constructed view; the recorder is attached in the body, after the dialog exists.
    DlgPictalFixture() : m_rec(new CPictalRecorder), m_dlg(&m_view)
    {
        m_dlg.m_pictal.Attach(m_rec);
        m_rec->Release();
    }
    // The modal runner is shared by all forms; clearing it keeps later tests from running this
    // fixture's script.
    ~DlgPictalFixture() override { ui::CForm::SetModalRunner(nullptr); }
    void Run(const std::function<void(CDlgPictal&)>& script)
    {
        // The runner takes the place of the modal loop: the script runs on the opened dialog,
        // which then ends with IDCANCEL.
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
            // Relies on drawing calls having ids at or above DISPID_PICTAL_XLINE; calls with lower
            // ids are skipped.
            if (c.id >= DISPID_PICTAL_XLINE) out.push_back(c.ToString());
        }
        return out;
    }
    static void ClickCheck(CDlgPictal& d, int id)
    {
        // Toggles the check box and then notifies the click, in the order a user's click gives.
        d.CheckDlgButton(id, d.IsDlgButtonChecked(id) ? 0 : 1);
        d.Notify(id, ui::Clicked);
    }

    CPreviewView m_view;
    CPictalRecorder* m_rec;
    CDlgPictal m_dlg;
};

// On opening, dimensions are shown (the button offers to hide them), auto-fit is on, and the
// centre box is checked but locked while fit is on.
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
        // The one XDIMENSION call is the opening drawing's; the redraw without dimensions adds
        // none.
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
        // The same view and switch give the same calls, so the redraw depends on those two alone.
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
        // The third click on centre leaves it off for the refresh below: on, off, on, off.
        ClickCheck(d, 1301);
        d.SetDlgItemText(1100, "2.5");
        d.SetDlgItemText(1103, "40");
        m_rec->ClearCalls();
        // Refresh (1500) writes the fields to the control as property puts: scale first, x offset
        // fourth, then AutoFit and AutoCenter, both 0 here.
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
        // The control at y 21 fills the rest less one pixel each way: 666-1 = 665 wide, 500-21-1 =
        // 478 high.
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 665, 478));
        d.LayoutControl(0, 900, 700);
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 899, 678));
        // The height 400 is below the initial 500 but the width is above it, so the size is taken:
        // 699 by 378.
        d.LayoutControl(0, 700, 400);  // wider only: allowed
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 699, 378));
        // Smaller in both directions, the dialog goes back to 666 by 500 and the control to its
        // first geometry.
        d.resize(500, 300);  // smaller both ways: back to the initial size
        d.LayoutControl(0, 500, 300);
        EXPECT_EQ(d.width(), 666);
        EXPECT_EQ(d.height(), 500);
        EXPECT_EQ(ctl->geometry(), QRect(0, 21, 665, 478));
    });
}

// A work view that previews a skewed pile cap in plan and side view, with the real control.
class CFoundationView : public CGeneralView {
public:
    CFoundationView() : CGeneralView(0)
    {
        m_viewNames = {"全部", "平面", "侧面"};
        m_strTypeName = "承台";
        m_block.SetKind(TFoundationBlock::RectangularCap);
        m_block.SetSizes(1.5, -6.0, 5.0, 0, 0, 0, 0);
        m_block.m_nParallel = 1;
    }
    // View 0 draws both the plan at the origin and the side 1200 to its right; views 1 and 2 draw
    // one each, each in its own layer.
    void DrawPreview(CPictal* control, int showDimensions, int view) override
    {
        int s1, s2, s4, s5, s6;
        double s3;
        control->GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
        if (view == 0 || view == 1) {
            AddDrawingLayer(control, DrawingLayerName(1), true);
            DrawTitle(control, 0, 450, "平面", 2 * s1, s4, s5, s6, 0, 1);
            m_block.DrawPlan(control, 0, 0, 0, 100, showDimensions != 0, true, false, 0, 0, 60, 0);
        }
        if (view == 0 || view == 2) {
            AddDrawingLayer(control, DrawingLayerName(2), true);
            DrawTitle(control, 1200, 450, "侧面", 2 * s1, s4, s5, s6, 0, 1);
            m_block.DrawSide(control, 1200, -250, 0, 100, showDimensions != 0, true, false, 0, 0, 60, 0);
        }
        UpdateDrawing(control);
    }
    TFoundationBlock m_block;
};

TEST(DlgPictalReal, PreviewOfAFoundationWithTheRealControl)
{
    testsupport::TempDir dir;
    // A registry file in a temporary directory keeps this registration inside the test's own
    // directory.
    setenv("TALVOR_REGISTRY", dir.File("components.reg").c_str(), 1);
    char exe[4096] = {};
    // libPictal.so is looked for in the test binary's directory, found through /proc/self/exe.
    // readlink does not terminate the string, so the length n is used.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string bin(exe, size_t(n));
    bin = bin.substr(0, bin.rfind('/'));
    ASSERT_EQ(RegisterServer(bin + "/libPictal.so"), S_OK);

    CFoundationView view;
    CDlgPictal dlg(&view);
    ui::CForm::SetModalRunner([&](ui::CForm& f) {
        auto& d = static_cast<CDlgPictal&>(f);
        QWidget* ctl = d.GetDlgItem(998);
        EXPECT_EQ(ctl, d.m_pictal.GetWindow());
        d.show();
        // Fitted on opening: the view properties read back are the control's fitted ones.
        EXPECT_GT(d.m_dScale, 0.0);
        EXPECT_EQ(d.m_dXbase, 0.0);
        const QImage shot = d.grab().toImage();
        if (const char* out = std::getenv("TALVOR_SAVE_PNG")) shot.save(QString::fromUtf8(out) + "/preview.png");
        d.CheckDlgButton(1300, 1);
        d.Notify(1300, ui::Clicked);
        const QImage plain = d.grab().toImage();
        if (const char* out = std::getenv("TALVOR_SAVE_PNG")) plain.save(QString::fromUtf8(out) + "/preview-plain.png");
        // Without dimensions fewer red pixels are left.
        auto red = [](const QImage& img) {
            int c = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) c += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            return c;
        };
        EXPECT_GT(red(shot), 50);
        EXPECT_EQ(red(plain), 0);
        return IDCANCEL;
    });
    dlg.DoModal(&view);
    // The runner and the registry variable are reset for the tests that follow.
    ui::CForm::SetModalRunner(nullptr);
    unsetenv("TALVOR_REGISTRY");
}

}  // namespace
