// The foundation page: records to controls and back for piles and footings, the footing steps and
// the pile list.
#include <QComboBox>
#include <QWidget>

#include "sketch/Pictal.h"
#include "shell/dialogs/DlgShape.h"
#include "sketch/PictalRecorder.h"
#include "shell/pages/TabFoundation.h"
#include "shell/pages/tests/PageTestSupport.h"

using namespace pagetest;

namespace {

// Each test gets its codes prepared with the current code set back to 0; Make sets the span mode
// before Create builds the page on the host, and its ASSERT_TRUE only returns from Make, so a
// failed Create leaves the test running.
struct FoundationPage : ::testing::Test {
    void SetUp() override { PrepareCodes(); }
    void Make(int supportKind)
    {
        page.m_nSpanMode = supportKind;
        ASSERT_TRUE(page.Create(&host, true));
    }
    // m_combos[n] is the combo with id 1200 + n; Sel reads its current index through the widget
    // itself.
    int Sel(int id) const { return page.Item<QComboBox>(id)->currentIndex(); }

    QWidget host;
    CTabFoundation page;
};

}  // namespace

TEST_F(FoundationPage, PileFoundationSurvivesTheWayThroughTheControls)
{
    Make(2);
    page.m_Block.SetKind(TFoundationBlock::RectangularCap);
    page.m_Block.SetSizes(1.8, 9.5, 6.5, 0, 0.4, 0.7, 0);
    page.m_Block.SetMaterial(3, 1, 2, 0.06);
    page.m_Block.m_nParallel = 1;
    page.m_Soil.SetPileSoil(18, 30, 55, 15000, 25000);
    page.m_Piles.SetShape(0, 1.5, -1);
    page.m_Piles.SetPileType(TPileGroup::Bored, 32, 0, 2.5);
    page.m_Piles.SetLayout(TPileGroup::Regular, 3, 2, 3.5, 4.5);
    page.m_Piles.SetEccentricity(0.1, -0.2);
    page.m_Piles.SetMaterial(4, 2, 3, 0.07);
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_EQ(Sel(1209), 0);
    EXPECT_EQ(page.GetDlgItemText(1100), "1.8");
    EXPECT_EQ(page.GetDlgItemText(1608), "承台形状");
    EXPECT_FALSE(page.IsControlVisible(1121));
    // The records go back to their defaults before saving, so every value checked below must have
    // come back from the controls.
    page.m_Block = TFoundationBlock();
    page.m_Piles = TPileGroup();
    page.m_Soil = CSoil();
    ASSERT_TRUE(page.ExchangeData(true));
    double s[7];
    page.m_Block.GetSizes(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    EXPECT_EQ(page.m_Block.GetKind(), 0);
    EXPECT_EQ(s[0], 1.8);
    EXPECT_EQ(s[1], 9.5);
    EXPECT_EQ(s[2], 6.5);
    int c, m, dia;
    double cover;
    page.m_Block.GetMaterial(c, m, dia, cover);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(dia, 2);
    EXPECT_EQ(cover, 0.06);
    EXPECT_EQ(page.m_Block.m_nParallel, 1);
    double w, phi, tau, ms, mt;
    page.m_Soil.GetPileSoil(w, phi, tau, ms, mt);
    EXPECT_EQ(phi, 30);
    EXPECT_EQ(tau, 55);
    EXPECT_EQ(ms, 15000);
    EXPECT_EQ(mt, 25000);
    int type, shape, arrangement;
    double size, size2, length, embed, scour, nx, ny, sx, sy, ex, ey;
    page.m_Piles.GetShape(shape, size, size2);
    page.m_Piles.GetPileType(type, length, embed, scour);
    page.m_Piles.GetLayout(arrangement, nx, ny, sx, sy);
    page.m_Piles.GetEccentricity(ex, ey);
    EXPECT_EQ(size, 1.5);
    EXPECT_EQ(type, TPileGroup::Bored);
    EXPECT_EQ(length, 32);
    EXPECT_EQ(scour, 2.5);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 2);
    EXPECT_EQ(sx, 3.5);
    EXPECT_EQ(sy, 4.5);
    EXPECT_EQ(ex, 0.1);
    EXPECT_EQ(ey, -0.2);
    EXPECT_EQ(page.m_Piles.GetAngle(), 90.0);  // axis-parallel, but no general page: the last skew read
    page.m_Piles.GetMaterial(c, m, dia, cover);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(cover, 0.07);
}

// An L footing with two steps: the step combo lists them, the edits show the selected step's
// offsets, and the delete and add buttons keep at least one step.
TEST_F(FoundationPage, FootingsAndTheirSteps)
{
    Make(2);
    // An L footing on a pier with two steps.
    page.m_Block.SetKind(TFoundationBlock::LFooting);
    page.m_Block.SetLayerCount(2);
    page.m_Block.SetLayer(0, 0.5, 0.6, 0.7, 0.8, 0.9);
    page.m_Block.SetLayer(1, 1.5, 1.6, 1.7, 1.8, 1.9);
    page.m_Soil.SetBearingValues(250, 1.25, 0.4);
    page.m_Piles.SetLayout(TPileGroup::Regular, 4, 3, 3.0, 3.5);
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_EQ(Sel(1209), 1);
    EXPECT_EQ(Sel(1208), 2);
    EXPECT_EQ(page.GetDlgItemText(1702), "襟边尺寸");
    EXPECT_TRUE(page.IsControlVisible(1210));
    EXPECT_EQ(page.m_combos[10].GetCount(), 2);
    // Step 1 shows offsets 0, 2, 1, 3, 4 in the edits 1110-1113 and 1119.
    EXPECT_EQ(page.GetDlgItemText(1110), "0.5");
    EXPECT_EQ(page.GetDlgItemText(1111), "0.7");
    EXPECT_EQ(page.GetDlgItemText(1112), "0.6");
    EXPECT_EQ(page.GetDlgItemText(1119), "0.9");
    // Selecting the second step on the combo object alone is not enough; the test sends the
    // SelChange to 1210 itself, as it does for every combo.
    page.m_combos[10].SetCurSel(1);
    page.Notify(1210, ui::SelChange);
    EXPECT_EQ(page.GetDlgItemText(1110), "1.5");
    // The top step's own ledges set nothing back: greyed, what they show is not taken.
    for (int id : {1110, 1111, 1113, 1119})
        EXPECT_FALSE(page.IsControlEnabled(id)) << id;
    // 9.9 is typed into a greyed field of the top step; the saved layer 1 still reads 1.8 below,
    // which shows it was not taken.
    page.SetDlgItemText(1113, "9.9");
    page.m_combos[10].SetCurSel(0);
    page.Notify(1210, ui::SelChange);
    for (int id : {1110, 1111, 1113, 1119})
        EXPECT_TRUE(page.IsControlEnabled(id)) << id;
    // Step 1 is shown again, so 2.8 lands in offset 3 of layer 0.
    page.SetDlgItemText(1113, "2.8");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Block.GetKind(), TFoundationBlock::LFooting);
    double o[5];
    page.m_Block.GetLayer(1, o[0], o[1], o[2], o[3], o[4]);
    EXPECT_EQ(o[3], 1.8);
    // On a pier offset 1 is offset 0.
    EXPECT_EQ(o[1], 1.5);
    page.m_Block.GetLayer(0, o[0], o[1], o[2], o[3], o[4]);
    EXPECT_EQ(o[3], 2.8);
    EXPECT_EQ(o[1], 0.5);
    double fa, gr, mu;
    page.m_Soil.GetBearingValues(fa, gr, mu);
    EXPECT_EQ(fa, 250);
    EXPECT_EQ(gr, 1.25);
    // The step offsets in the edits are not the pile layout: it stays as it was.
    int arrangement;
    double nx, ny, sx, sy;
    page.m_Piles.GetLayout(arrangement, nx, ny, sx, sy);
    EXPECT_EQ(nx, 4);
    EXPECT_EQ(ny, 3);
    EXPECT_EQ(sx, 3.0);
    EXPECT_EQ(sy, 3.5);

    // The steps: the one shown (the first) is deleted; at least one stays.
    Prompts prompts;
    prompts.answers = {IDYES};
    page.Notify(1504, ui::Clicked);
    EXPECT_EQ(prompts.texts.at(0), "确定删除第1#层襟边?");
    EXPECT_EQ(page.m_Steps.size(), 1u);
    page.Notify(1504, ui::Clicked);
    EXPECT_EQ(prompts.texts.at(1), "至少要有 1 层襟边!");
    // Adding a step selects the new one, index 1.
    page.Notify(1503, ui::Clicked);
    EXPECT_EQ(page.m_Steps.size(), 2u);
    EXPECT_EQ(page.m_combos[10].GetCurSel(), 1);
}

// Piles start at x 1, 2 and 3, all at y -1; edit 1119 shows the selected pile's x and 1120 its y.
TEST_F(FoundationPage, IrregularPileArrangement)
{
    Make(2);
    page.m_Piles.SetLayout(TPileGroup::Irregular, 0, 0, 0, 0);
    page.m_Piles.SetCount(3);
    for (int i = 0; i < 3; ++i)
        page.m_Piles.SetCoord(i, CCoord(i + 1.0, -1.0));
    page.m_Piles.SetEccentricity(0.5, 0.5);
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_EQ(page.GetDlgItemText(1019), "桩基中心坐标x");
    EXPECT_TRUE(page.IsControlVisible(1503));
    ASSERT_EQ(page.m_combos[10].GetCount(), 3);
    EXPECT_EQ(page.GetDlgItemText(1119), "1");

    // Deleting pile 2 of 3 keeps the numbers 1-2 and selects the pile that followed.
    Prompts prompts;
    prompts.answers = {IDYES};
    page.Notify(1502, ui::Clicked);  // ">"
    EXPECT_EQ(page.GetDlgItemText(1119), "2");
    // Pile 2 of 3 is deleted: the list renumbers to "1" and "2", and the selection stays at index
    // 1, now the former pile 3, so x reads 3.
    page.Notify(1504, ui::Clicked);
    EXPECT_EQ(prompts.texts.at(0), "确定删除2#桩?");
    EXPECT_EQ(page.m_combos[10].GetCount(), 2);
    EXPECT_EQ(page.m_combos[10].GetLBText(1), "2");
    EXPECT_EQ(page.m_combos[10].GetCurSel(), 1);
    EXPECT_EQ(page.GetDlgItemText(1119), "3");
    // This y goes to the pile now at index 1, which the save checks as (3, -4.5).
    page.SetDlgItemText(1120, "-4.5");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Piles.GetCount(), 2);
    EXPECT_EQ(page.m_Piles.GetCoord(1).x, 3.0);
    EXPECT_EQ(page.m_Piles.GetCoord(1).y, -4.5);
    double ex, ey;
    page.m_Piles.GetEccentricity(ex, ey);
    // The eccentricity of 0.5, 0.5 set above is saved as zero with the irregular arrangement.
    EXPECT_EQ(ex, 0.0);
    EXPECT_EQ(ey, 0.0);
}

// Picking the tie beam in combo 8 changes the block kind at once, before any save, and fixes the
// arrangement to one regular row; a rectangular pile then shows its second size, equal to the
// first.
TEST_F(FoundationPage, CapShapesAndSketchRouting)
{
    Make(2);
    page.ExchangeData(false);
    // The tie beam: arrangement regular and fixed, one row.
    page.m_combos[8].SetCurSel(1);
    page.Notify(1208, ui::SelChange);
    EXPECT_EQ(page.m_Block.GetKind(), 1);
    EXPECT_EQ(page.GetDlgItemText(1000), "系梁高度");
    EXPECT_EQ(page.GetDlgItemText(1111), "1");
    EXPECT_EQ(page.GetDlgItemText(1113), "0");
    EXPECT_FALSE(page.IsControlEnabled(1110));
    EXPECT_FALSE(page.IsControlEnabled(1207));
    EXPECT_TRUE(page.IsControlVisible(1118));
    // Rectangular piles show their second size: round piles had none, the rectangle starts square.
    page.m_combos[11].SetCurSel(1);
    page.Notify(1211, ui::SelChange);
    EXPECT_TRUE(page.IsControlVisible(1124));
    EXPECT_EQ(page.GetDlgItemText(1124), page.GetDlgItemText(1108));
    // The streamed message is built only when the expectation fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(page.ValuesOutOfRange().empty()) << page.ValuesOutOfRange().front();

    auto* recorder = new CPictalRecorder();
    page.GetPictal()->Attach(recorder);
    recorder->Release();
    // Leaving the cover edit should give exactly one sketch call, xUpdate, and no drawing calls.
    page.Notify(1103, ui::KillFocus);  // the cover: the control is only updated
    ASSERT_EQ(recorder->Calls().size(), 1u);
    EXPECT_EQ(std::string(CPictalRecorder::MemberName(recorder->Calls()[0].id)), "xUpdate");
}

TEST_F(FoundationPage, IrregularCapOutlineFromTheEditor)
{
    Make(2);
    page.ExchangeData(false);
    // A new page holds two levels for its default rectangle; the shape dialog reached through 1500
    // is expected to open with these two.
    ASSERT_EQ(page.m_Levels.size(), 2u);  // the 6 m x 4 m rectangle of a new page
    page.m_combos[8].SetCurSel(3);
    page.Notify(1208, ui::SelChange);
    EXPECT_TRUE(page.IsControlVisible(1500));
    EXPECT_FALSE(page.IsControlVisible(1101));
    // The modal runner stands in for running a form: any form that is not a CDlgShape with two
    // lines is cancelled; the shape dialog gets three lines and returns IDOK.
    auto previous = ui::CForm::SetModalRunner([](ui::CForm& form) {
        auto* dlg = dynamic_cast<CDlgShape*>(&form);
        if (!dlg || dlg->m_lines.size() != 2)
            return int(IDCANCEL);
        dlg->m_lines = {TLine(0, 8, 0), TLine(2, 8, 0), TLine(5, 6, 0)};
        return int(IDOK);
    });
    page.Notify(1500, ui::Clicked);
    // The previous runner is put back before any ASSERT can leave the test, so later tests run
    // forms as before.
    ui::CForm::SetModalRunner(previous);
    ASSERT_EQ(page.m_Levels.size(), 3u);
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Block.GetKind(), TFoundationBlock::IrregularCap);
    ASSERT_EQ(page.m_Block.m_Outline.Lines().size(), 3u);
    // The third line was built as TLine(5, 6, 0); its first argument comes back as y.
    EXPECT_EQ(page.m_Block.m_Outline.Lines()[2].y, 5);
    // Back from the record into a fresh page.
    CTabFoundation other;
    other.m_nSpanMode = 2;
    ASSERT_TRUE(other.Create(&host, true));
    other.m_Block = page.m_Block;
    other.ExchangeData(false);
    EXPECT_EQ(other.m_Levels.size(), 3u);
    EXPECT_EQ(other.m_combos[8].GetCurSel(), 3);
}

TEST_F(FoundationPage, ListsOfTheDesignCodeAndChoicesWithoutAList)
{
    // The 2013 series gives the page the lists of the 2004 series; the choices of the records stay
    // as they were.
    g_nCurrentCode = 2;
    Make(2);
    page.m_Block.SetMaterial(5, 1, 2, 0.05);
    page.m_Piles.SetPileType(TPileGroup::EndBearing, 20, 3, 0);
    ASSERT_TRUE(page.ExchangeData(false));
    // Under code 2 the first combo holds list 3 of code 0.
    EXPECT_EQ(page.m_combos[0].GetCount(), int(GetCodeContent(0)->GetOptionList(3).size()));
    ASSERT_TRUE(page.ExchangeData(true));
    int c, m, d;
    double cover;
    page.m_Block.GetMaterial(c, m, d, cover);
    // Material 5 and diameter 2 survive the save although the page shows the other series' lists.
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 2);
    int type;
    double length, embed, scour;
    page.m_Piles.GetPileType(type, length, embed, scour);
    EXPECT_EQ(type, TPileGroup::EndBearing);
    g_nCurrentCode = 0;
    // Back under code 0, OnCodeChanged gives combos 0, 6 and 9 the lists 3, 9 and 6.
    page.OnCodeChanged();
    EXPECT_EQ(page.m_combos[0].GetListId(), 3);
    EXPECT_EQ(page.m_combos[6].GetListId(), 9);
    EXPECT_EQ(page.m_combos[9].GetListId(), 6);
}
