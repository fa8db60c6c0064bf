// The irregular-section editor, run through the form engine's test runner with recorded prompts,
// file dialogs and drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <unistd.h>

#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "drawctl/PictalAbi.h"
#include "model/sections/LinesFile.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "shell/dialogs/DlgShape.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"

namespace {

class DlgShapeFixture : public ::testing::Test {
protected:
    DlgShapeFixture() : m_rec(new CPictalRecorder), m_scoped(&m_prompt)
    {
        m_dlg.m_pictal.Attach(m_rec);
        m_rec->Release();
    }
    ~DlgShapeFixture() override
    {
        ui::CForm::SetModalRunner(nullptr);
        ui::SetFileDialogAnswerer(nullptr);
    }
    // Runs the dialog with the script; returns the dialog's end code.
    int Run(const std::function<void(CDlgShape&)>& script)
    {
        ui::CForm::SetModalRunner([&](ui::CForm& f) {
            script(static_cast<CDlgShape&>(f));
            return f.GetEndResult();
        });
        return m_dlg.DoModal();
    }
    static int Selection(CDlgShape& d) { return d.Item<QComboBox>(1200)->currentIndex(); }
    static int Count(CDlgShape& d) { return d.Item<QComboBox>(1200)->count(); }
    static void Click(CDlgShape& d, int id) { d.Notify(id, ui::Clicked); }
    void SetEdits(CDlgShape& d, double y, double w, double hole)
    {
        d.SetDlgItemText(1100, ui::FormatDouble(y));
        d.SetDlgItemText(1101, ui::FormatDouble(w));
        d.SetDlgItemText(1102, ui::FormatDouble(hole));
    }
    // The x and y extent of everything drawn since the last clean.
    void DrawnExtent(double& w, double& h) const
    {
        std::vector<double> xs, ys;
        for (const TPictalCall& c : m_rec->Calls()) {
            if (c.id == DISPID_PICTAL_XCLEAN) {
                xs.clear();
                ys.clear();
            } else if (c.id == DISPID_PICTAL_XLINE) {
                xs.push_back(c.args[0].ToDouble());
                xs.push_back(c.args[2].ToDouble());
                ys.push_back(c.args[1].ToDouble());
                ys.push_back(c.args[3].ToDouble());
            } else if (c.id == DISPID_PICTAL_XPOLYLINE) {
                for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
                    xs.push_back(c.points[i]);
                    ys.push_back(c.points[i + 1]);
                }
            }
        }
        w = xs.empty() ? 0 : *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end());
        h = ys.empty() ? 0 : *std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end());
    }

    CDlgShape m_dlg;
    CPictalRecorder* m_rec;
    ui::CRecordingPrompt m_prompt;
    ui::CScopedPrompt m_scoped;
};

TEST_F(DlgShapeFixture, OpensWithTheDefaultOutline)
{
    Run([&](CDlgShape& d) {
        ASSERT_EQ(d.m_lines.size(), 2u);
        EXPECT_EQ(Selection(d), 0);
        EXPECT_EQ(Count(d), 2);
        EXPECT_EQ(d.GetDlgItemText(1101), "6");
        double w, h;
        DrawnExtent(w, h);
        EXPECT_NEAR(w, 600, 1e-9);  // 6 m wide, 4 m high at the drawing scale 100
        EXPECT_NEAR(h, 400, 1e-9);
        EXPECT_TRUE(m_dlg.m_pictal.GetAutoFit());
        EXPECT_TRUE(m_dlg.m_pictal.GetAutoCenter());
    });
}

TEST_F(DlgShapeFixture, NavigationAddAndDelete)
{
    m_dlg.m_lines = {TLine(0, 6, 0), TLine(1, 5, 0), TLine(2, 4, 1), TLine(3, 3, 1), TLine(4, 2, 0)};
    Run([&](CDlgShape& d) {
        Click(d, 1500);  // "<" on level 0 stays
        EXPECT_EQ(Selection(d), 0);
        for (int i = 0; i < 6; ++i) Click(d, 1501);  // ">" stops at the last level
        EXPECT_EQ(Selection(d), 4);
        EXPECT_EQ(d.GetDlgItemText(1100), "4");

        // Level 3 of 5 deleted: the level that was 4 takes its place.
        d.Item<QComboBox>(1200)->setCurrentIndex(3);
        d.Notify(1200, ui::SelChange);
        EXPECT_EQ(d.m_nCurrent, 3);
        m_prompt.answers = {IDYES};
        Click(d, 1503);
        EXPECT_TRUE(m_prompt.Contains("确定删除3#节线?"));
        ASSERT_EQ(d.m_lines.size(), 4u);
        EXPECT_EQ(Count(d), 4);
        EXPECT_EQ(Selection(d), 3);
        EXPECT_EQ(d.GetDlgItemText(1100), "4");
        // The last level deleted: the new last one is selected.
        m_prompt.answers = {IDYES};
        Click(d, 1503);
        EXPECT_EQ(Selection(d), 2);
        EXPECT_EQ(d.GetDlgItemText(1101), "4");

        // Level 0 cannot go, even after the confirmation; No changes nothing.
        Click(d, 1500);
        Click(d, 1500);
        m_prompt.answers = {IDYES};
        Click(d, 1503);
        EXPECT_TRUE(m_prompt.Contains("0#节线不能删除!"));
        m_prompt.answers = {IDNO};
        Click(d, 1501);
        Click(d, 1503);
        EXPECT_EQ(d.m_lines.size(), 3u);

        // Add copies the last level and selects it; edits are stored when the level changes.
        SetEdits(d, 1.5, 5.5, 0.5);
        Click(d, 1502);
        ASSERT_EQ(d.m_lines.size(), 4u);
        EXPECT_EQ(Selection(d), 3);
        EXPECT_EQ(d.m_lines[1].outer, 5.5);
        EXPECT_EQ(d.m_lines[3].y, d.m_lines[2].y);

        // Down to two levels: a further delete is refused.
        m_prompt.answers = {IDYES, IDYES};
        Click(d, 1503);
        Click(d, 1503);
        m_prompt.prompts.clear();
        Click(d, 1503);
        EXPECT_TRUE(m_prompt.Contains("图形至少需要2条节线!"));
        EXPECT_EQ(d.m_lines.size(), 2u);
    });
}

TEST_F(DlgShapeFixture, OkRefusesAnOutlineWithoutArea)
{
    const int r = Run([&](CDlgShape& d) {
        SetEdits(d, 0, 0, 0);
        Click(d, 1501);
        SetEdits(d, 4, 0, 0);
        Click(d, 1);
        EXPECT_TRUE(m_prompt.Contains("输入的图形无效!请修改节线数据!"));
        EXPECT_NE(d.GetEndResult(), IDOK);
        SetEdits(d, 4, 3, 0);
        Click(d, 1507);
        Click(d, 1);
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(m_dlg.m_lines.size(), 2u);
    EXPECT_EQ(m_dlg.m_lines[1].outer, 3.0);
}

// Levels whose outline would come back as other levels: OK and the export say so and keep the
// dialog and the files as they were; mended levels pass.
TEST_F(DlgShapeFixture, LevelsThatWouldNotComeBackAreRefusedByOkAndExport)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("tangled.lines");
    ui::SetFileDialogAnswerer([&](const ui::FileDialogRequest&, std::string& answer) {
        answer = path;
        return true;
    });
    const std::string told = "节线构成的截面轮廓保存后不能还原（空心部分无法区分）!请修改节线数据!";
    m_dlg.m_lines = {TLine(2, 2, 1), TLine(4, 6, 0), TLine(4, 6, 4), TLine(3, 2, 0)};
    const int r = Run([&](CDlgShape& d) {
        Click(d, 1505);
        EXPECT_TRUE(m_prompt.Contains(told));
        EXPECT_NE(access(path.c_str(), F_OK), 0);
        m_prompt.prompts.clear();
        Click(d, 1);
        EXPECT_TRUE(m_prompt.Contains(told));
        EXPECT_NE(d.GetEndResult(), IDOK);
        // Level 0 without its hole: the outline is one the file holds.
        SetEdits(d, 2, 2, 0);
        Click(d, 1);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(m_dlg.m_lines[0].inner, 0.0);
}

// A hollow wider than its level (width 6, hollow 7) draws an outline that crosses itself: OK and the
// export say which level and keep the dialog open and no file written; a hollow as wide as the level
// is its edge and passes, as does the level mended.
TEST_F(DlgShapeFixture, AHollowWiderThanItsLevelIsRefusedByOkAndExport)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("crossing.lines");
    ui::SetFileDialogAnswerer([&](const ui::FileDialogRequest&, std::string& answer) {
        answer = path;
        return true;
    });
    const std::string told = "1#节线的空心7大于其宽度6，截面轮廓自相交叉!请修改节线数据!";
    m_dlg.m_lines = {TLine(0, 6, 0), TLine(2, 6, 2), TLine(4, 6, 0)};
    const int r = Run([&](CDlgShape& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        Click(d, 1501);  // level 1
        auto* hollow = d.Item<QLineEdit>(1102);
        QTest::mouseClick(hollow, Qt::LeftButton);
        hollow->selectAll();
        QTest::keyClicks(hollow, "7");
        QTest::mouseClick(d.GetDlgItem(1505), Qt::LeftButton);
        EXPECT_TRUE(m_prompt.Contains(told)) << (m_prompt.prompts.empty() ? "" : m_prompt.prompts.back().text);
        EXPECT_NE(access(path.c_str(), F_OK), 0);
        m_prompt.prompts.clear();
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_TRUE(m_prompt.Contains(told));
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.GetEndResult(), IDOK);

        // As wide as its level: the export takes it; then mended to 5, OK takes it.
        m_prompt.prompts.clear();
        hollow->selectAll();
        QTest::keyClicks(hollow, "6");
        QTest::mouseClick(d.GetDlgItem(1505), Qt::LeftButton);
        EXPECT_TRUE(m_prompt.prompts.empty()) << m_prompt.prompts.front().text;
        EXPECT_EQ(access(path.c_str(), F_OK), 0);
        hollow->selectAll();
        QTest::keyClicks(hollow, "5");
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_TRUE(m_prompt.prompts.empty()) << m_prompt.prompts.front().text;
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(m_dlg.m_lines.size(), 3u);
    EXPECT_EQ(m_dlg.m_lines[1].inner, 5.0);
}

TEST_F(DlgShapeFixture, ImportExportAndClear)
{
    testsupport::TempDir dir;
    const std::string good = dir.File("good.lines"), one = dir.File("one.lines"), bad = dir.File("bad.lines");
    WriteLinesFile(one, {TLine(0, 6, 0)});
    WriteLinesFile(bad, {TLine(0, 6, 0), TLine(4, 6, 0)});
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(bad);
    bytes.resize(bytes.size() / 2);
    testsupport::WriteFileBytes(bad, bytes);

    std::string answer;
    std::vector<ui::FileDialogRequest> requests;
    ui::SetFileDialogAnswerer([&](const ui::FileDialogRequest& r, std::string& path) {
        requests.push_back(r);
        path = answer;
        return !answer.empty();
    });
    m_dlg.m_lines = {TLine(0, 8, 0), TLine(2, 6, 2), TLine(5, 4, 0)};
    Run([&](CDlgShape& d) {
        answer = good;
        Click(d, 1505);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(requests[0].open);
        EXPECT_EQ(requests[0].filter, "线数据文件(*.lines)|*.lines|");

        m_prompt.answers = {IDYES};
        Click(d, 1506);
        EXPECT_EQ(d.m_lines.size(), 2u);

        // A section of fewer than two levels is refused with a message; the levels stay.
        answer = one;
        m_prompt.prompts.clear();
        Click(d, 1504);
        EXPECT_EQ(requests.back().filter, "节线数据文件(*.lines)|*.lines|");
        EXPECT_EQ(m_prompt.prompts.size(), 1u);
        EXPECT_EQ(d.m_lines.size(), 2u);
        // A damaged file: the archive error is shown, the levels stay.
        answer = bad;
        Click(d, 1504);
        EXPECT_EQ(m_prompt.prompts.size(), 2u);
        EXPECT_EQ(d.m_lines.size(), 2u);
        // Cancelling changes nothing.
        answer.clear();
        Click(d, 1504);
        EXPECT_EQ(d.m_lines.size(), 2u);

        answer = good;
        Click(d, 1504);
        ASSERT_EQ(d.m_lines.size(), 3u);
        EXPECT_EQ(Count(d), 3);
        EXPECT_EQ(Selection(d), 0);
        EXPECT_NEAR(d.m_lines[1].inner, 2, 1e-9);
        EXPECT_NEAR(d.m_lines[2].y, 5, 1e-9);
    });
}

}  // namespace

namespace {

// The editor with the real drawing control, registered from the library beside the test program.
TEST(DlgShapeReal, DrawsTheSectionIntoTheControl)
{
    testsupport::TempDir dir;
    setenv("TALVOR_REGISTRY", dir.File("components.reg").c_str(), 1);
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string bin(exe, size_t(n));
    bin = bin.substr(0, bin.rfind('/'));
    ASSERT_EQ(RegisterServer(bin + "/libPictal.so"), S_OK);

    CDlgShape dlg;
    dlg.m_lines = {TLine(0, 8, 0), TLine(1.5, 8, 3), TLine(3, 5, 0), TLine(4, 5, 0)};
    ui::CForm::SetModalRunner([&](ui::CForm& f) {
        auto& d = static_cast<CDlgShape&>(f);
        QWidget* ctl = d.GetDlgItem(998);
        EXPECT_NE(ctl, nullptr);
        EXPECT_EQ(ctl, d.m_pictal.GetWindow());
        d.show();
        d.Notify(1501, ui::Clicked);
        QImage shot = d.grab().toImage();
        if (const char* out = std::getenv("TALVOR_SAVE_PNG")) shot.save(QString::fromUtf8(out) + "/dlgshape.png");
        // The section is drawn: the control's area holds more than its white and its frame.
        QImage area = ctl->grab().toImage();
        int dark = 0;
        for (int y = 4; y < area.height() - 4; ++y)
            for (int x = 4; x < area.width() - 4; ++x) dark += qGray(area.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100);
        EXPECT_GT(d.m_pictal.GetScale(), 0.0);
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Opened again, the dialog has a live control of its own.
    ui::CForm::SetModalRunner([&](ui::CForm& f) {
        auto& d = static_cast<CDlgShape&>(f);
        EXPECT_NE(d.m_pictal.GetWindow(), nullptr);
        EXPECT_EQ(d.GetDlgItem(998), d.m_pictal.GetWindow());
        EXPECT_GT(d.m_pictal.GetScale(), 0.0);
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ui::CForm::SetModalRunner(nullptr);
    unsetenv("TALVOR_REGISTRY");
}

}  // namespace

TEST_F(DlgShapeFixture, AFieldThatHoldsNoNumberIsReportedOnceAndOkKeepsTheDialogOpen)
{
    m_prompt.showBriefly = true;  // a real box takes the focus for a moment, as the user's does
    Run([&](CDlgShape& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* edit = d.Item<QLineEdit>(1101);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, "6m");
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::qWait(300);
        ASSERT_EQ(m_prompt.prompts.size(), 1u);
        EXPECT_EQ(m_prompt.prompts[0].text, "请输入一个数字。");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
        EXPECT_EQ(edit->selectedText(), "6m");

        // OK says it once more (one message, not one from the check and one from OK) and stays.
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        QTest::qWait(300);
        EXPECT_EQ(m_prompt.prompts.size(), 2u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.GetEndResult(), IDOK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
        // Nothing was taken into the level.
        EXPECT_EQ(d.m_lines[0].outer, 6);
        d.Notify(IDCANCEL, ui::Clicked);
    });
}
