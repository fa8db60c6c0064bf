// The column pier's body page: the exchange between its controls and its records, the tie beams, the
// shown and hidden controls, the foundation types it allows, the sketches, and a picture of the page.
#include <QApplication>
#include <QComboBox>
#include <cstdlib>

#include "model/ProjectInfo.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"

using piertest::PierViewTest;

namespace {

// Serializes a record through the archive into a byte vector, so two records can be compared in
// full without an equality operator on the record type. R only needs an operator<< onto CArchive.
template <class R>
std::vector<uint8_t> Bytes(const R& record)
{
    CMemFile mem;
    {
        // The archive lives only inside this block, so its destructor has run before mem.Data() is
        // read below.
        CArchive ar(mem, CArchive::store);
        ar << record;
    }
    return mem.Data();
}

}  // namespace

using TabPLRTest = PierViewTest;

// Fills every part of the column body and the cap, pushes them into the controls, reads the
// controls into a fresh pier and demands the same serialized bytes. A field the page drops or
// rounds shows up as a byte difference.
TEST_F(TabPLRTest, RecordsThroughTheControlsComeBackUnchanged)
{
    CPLLpier pier;
    TColumnBody& b = pier.m_ColumnBody;
    b.SetIntValue(0);
    // The arguments follow GetSection's order: shape 1, width 1.1, count 3, spacing 5.5, height
    // 8.25, size 1.3, edge -1. That is why control 1102 must read "3" below.
    b.SetSection(1, 1.1, 3, 5.5, 8.25, 1.3, -1);
    b.SetTransverseStiffness(61000);
    b.SetTransitionPier(1);
    b.SetBehaviourFactorFlag(1);
    b.SetReservedValue(2.5);
    b.SetMaterial(2, 1, 3, 0.045);
    b.SetFlaredHead(1.4, 0.6, 2.2);
    b.SetGroundLine(0.02, 1.5);
    b.SetChamfer(2, 0.1);
    b.SetTieBeams({2.5, 5.0}, 1.1, 0.9);
    pier.m_PierCap.SetSizes(1.6, 12.5, 1.8, 0.7, 1.9, 0, 0.15);

    // Two steps: the pier's records go into the page, then ExchangeData(false) writes those
    // records into the controls.
    Body().RecordsFromData(pier);
    ASSERT_TRUE(Body().ExchangeData(false));
    EXPECT_EQ(Body().GetDlgItemText(1102), "3");
    // The tie beams set as positions {2.5, 5.0} are shown as a count of 2 and a spacing of 2.5.
    EXPECT_EQ(Body().GetDlgItemText(1113), "2");
    EXPECT_EQ(Body().GetDlgItemText(1114), "2.5");
    EXPECT_EQ(Body().IsDlgButtonChecked(1304), 1);
    EXPECT_EQ(Body().IsDlgButtonChecked(1302), 1);
    EXPECT_EQ(Body().GetDlgItemText(1000), "墩柱宽度");  // rectangular columns
    EXPECT_TRUE(Body().IsControlVisible(1122));
    EXPECT_EQ(Body().GetDlgItemText(1021), "倒角尺寸");

    // ExchangeData(true) reads the controls back into the page's records before RecordsToData
    // copies them into the empty pier.
    ASSERT_TRUE(Body().ExchangeData(true));
    CPLLpier back;
    Body().RecordsToData(back);
    EXPECT_EQ(Bytes(back.m_ColumnBody), Bytes(pier.m_ColumnBody));
    EXPECT_EQ(Bytes(back.m_PierCap), Bytes(pier.m_PierCap));
    EXPECT_EQ(back.m_PierCap.GetKind(), TFoundationBlock::CapBeam);
}

// Each case sets the connection, the tie beam check, the count, the spacing and the height. It
// reads the positions the page forms, then loads them back and reads again, so shown and stored
// forms must agree.
TEST_F(TabPLRTest, TieBeamsAreFormedFromCountSpacingAndConnection)
{
    struct Case {
        const char* name;
        int connection;
        int checked;
        const char* count;
        const char* spacing;
        const char* height;
        std::vector<double> positions;
        const char* shownSpacing;
    };
    // The positions step by the spacing: 2.5 gives 2.5, 5.0, 7.5 and 3 gives 1.2, 4.2. A cleared
    // check or a count of 0.5 yields no beams at all.
    const Case cases[] = {
        {"cap beam", 0, 1, "3", "2.5", "1.2", {2.5, 5.0, 7.5}, "2.5"},
        {"nothing on the columns", 3, 1, "2", "3", "1.2", {1.2, 4.2}, "3"},
        {"flared head 1.2 high", 2, 1, "2", "3", "1", {1.7, 4.7}, "3"},
        {"check cleared", 0, 0, "3", "2.5", "1.3", {}, "0"},
        {"less than one beam", 0, 1, "0.5", "2.5", "1.2", {}, "0"},
    };
    // Item returns null when control 1203 is missing or is not a combo box. The assertion stops
    // the test before it is dereferenced.
    auto* connection = Body().Item<QComboBox>(1203);
    ASSERT_NE(connection, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->setCurrentIndex(c.connection);
        Body().Notify(1203, ui::SelChange);  // the page shows the connection's fields, as for a user
        // A cap beam has sizes (a record of another connection shows its cap fields empty, 0).
        for (int id : {1106, 1107, 1108})
            if (c.connection == 0 && Body().GetDlgItemText(id) == "0")
                Body().SetDlgItemText(id, "1.5");
        // Controls 1116 and 1117 get the same values in every case. Only the thickness of 0.8 from
        // 1116 is checked, and it comes back whatever the case.
        Body().CheckDlgButton(1304, c.checked);
        Body().SetDlgItemText(1113, c.count);
        Body().SetDlgItemText(1114, c.spacing);
        Body().SetDlgItemText(1115, c.height);
        Body().SetDlgItemText(1116, "0.8");
        Body().SetDlgItemText(1117, "1.2");
        // ExchangeRecords(true) writes the controls into m_ColumnBody, which is read straight back
        // through GetTieBeams.
        ASSERT_TRUE(Body().ExchangeRecords(true));
        std::vector<double> positions;
        double height = 0, thickness = 0;
        Body().m_ColumnBody.GetTieBeams(positions, height, thickness);
        ASSERT_EQ(positions.size(), c.positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], c.positions[i], 1e-12);
        EXPECT_DOUBLE_EQ(height, std::atof(c.height));  // stored also without beams
        EXPECT_DOUBLE_EQ(thickness, 0.8);

        // Loaded back, the page forms the same positions again.
        ASSERT_TRUE(Body().ExchangeRecords(false));
        // With no beams the spacing control reads "0", so the typed 2.5 is not kept.
        EXPECT_EQ(Body().GetDlgItemText(1114), c.shownSpacing);
        ASSERT_TRUE(Body().ExchangeRecords(true));
        std::vector<double> again;
        Body().m_ColumnBody.GetTieBeams(again, height, thickness);
        EXPECT_EQ(again, positions);
    }
}

// With connection 1, control 1104 (visible for that connection, as the next test shows) sets the
// flared head's top. After a round trip, 1117 shows that same 1 instead of the 1.2 typed into it.
TEST_F(TabPLRTest, TopTieBeamHeightReplacesTheFlareHeight)
{
    Body().Item<QComboBox>(1203)->setCurrentIndex(1);
    Body().SetDlgItemText(1104, "1");
    Body().SetDlgItemText(1117, "1.2");
    ASSERT_TRUE(Body().ExchangeRecords(true));
    double top = 0, end = 0, length = 0;
    Body().m_ColumnBody.GetFlaredHead(top, end, length);
    EXPECT_DOUBLE_EQ(top, 1.0);
    EXPECT_DOUBLE_EQ(Body().m_PierCap.m_dSize[0], 0.0);  // no cap beam on the columns
    ASSERT_TRUE(Body().ExchangeRecords(false));
    EXPECT_EQ(Body().GetDlgItemText(1104), "1");
    EXPECT_EQ(Body().GetDlgItemText(1117), "1");
}

// The frame is shown and page 2 is selected, so the visibility checks run on a page that is really
// on screen.
TEST_F(TabPLRTest, ConnectionTypeShowsItsControlsAndKeepsTheBearingCount)
{
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    QApplication::processEvents();
    // Page 1's control 1116 holds the bearing count. Its enabled state and its text depend on the
    // connection and the column count chosen here.
    CGeneralDialog* superstructure = m_view->GetPage(1);
    // The user's choice in the combo box.
    auto choose = [&](int index) {
        Body().Item<QComboBox>(1203)->setCurrentIndex(index);
        Body().Notify(1203, ui::SelChange);
    };

    choose(2);
    EXPECT_TRUE(Body().IsControlVisible(1704));
    EXPECT_FALSE(Body().IsControlVisible(1701));
    EXPECT_FALSE(Body().IsControlVisible(1104));
    // The flared heads carry the bearings the user enters, not one per column.
    EXPECT_TRUE(superstructure->IsControlEnabled(1116));
    superstructure->SetDlgItemText(1116, "6");
    Body().SetDlgItemText(1102, "3");
    EXPECT_EQ(superstructure->GetDlgItemText(1116), "6");

    // With connection 1 the bearing control is disabled and copies the column count: typing 4
    // columns makes it read "4".
    choose(1);
    EXPECT_FALSE(superstructure->IsControlEnabled(1116));
    EXPECT_TRUE(Body().IsControlVisible(1104));
    EXPECT_FALSE(Body().IsControlVisible(1704));
    Body().SetDlgItemText(1102, "4");
    EXPECT_EQ(superstructure->GetDlgItemText(1116), "4");

    // With connection 0 it is enabled again and no longer follows the column count, so typing 5
    // columns leaves it at 4.
    choose(0);
    EXPECT_TRUE(Body().IsControlVisible(1701));
    EXPECT_TRUE(Body().IsControlVisible(1111));
    EXPECT_TRUE(superstructure->IsControlEnabled(1116));
    Body().SetDlgItemText(1102, "5");
    EXPECT_EQ(superstructure->GetDlgItemText(1116), "4");  // the cap beam carries its own bearings

    // Clearing the check hides the beam count 1113, but the check 1304 stays visible so the user
    // can set it again.
    Body().CheckDlgButton(1304, 0);
    Body().Notify(1304, ui::Clicked);
    EXPECT_FALSE(Body().IsControlVisible(1113));
    EXPECT_TRUE(Body().IsControlVisible(1304));
    Body().CheckDlgButton(1304, 1);
    Body().Notify(1304, ui::Clicked);
    EXPECT_TRUE(Body().IsControlVisible(1113));
}

// ExchangeWithTabs loads the whole pier into all pages. Code index 1 shows 1303 and 1120, and
// index 0 hides 1303 again.
TEST_F(TabPLRTest, AlgerianProjectShowsTheBehaviourFactor)
{
    CPLLpier pier;
    pier.m_ProjectInfo.m_nCodeIndex = 1;
    m_view->ExchangeWithTabs(pier, false, false);
    EXPECT_TRUE(Body().IsControlVisible(1303));
    EXPECT_TRUE(Body().IsControlVisible(1120));
    pier.m_ProjectInfo.m_nCodeIndex = 0;
    m_view->ExchangeWithTabs(pier, false, false);
    EXPECT_FALSE(Body().IsControlVisible(1303));
}

TEST_F(TabPLRTest, FoundationTypesFollowTheColumnCount)
{
    struct Case {
        const char* columns;
        std::vector<int> allowed;
    };
    // The order of cases matters. "1.9" and "0" are refused, so the page keeps the count of 1 from
    // the case before, and the list for one column is expected again.
    const Case cases[] = {
        {"2", {0, 1, 2, 3, 4, 7, 10}},
        {"1", {0, 3, 4, 7, 10}},
        // No count of columns: refused, the page keeps the count last taken.
        {"1.9", {0, 3, 4, 7, 10}},
        {"0", {0, 3, 4, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Body().SetDlgItemText(1102, c.columns);
        std::vector<int> allowed;
        // Asks the view, for every type from 0 to 10, whether the body page allows it with the
        // column count just typed.
        for (int type = 0; type <= 10; ++type)
            if (m_view->QueryBodyPage(type))
                allowed.push_back(type);
        EXPECT_EQ(allowed, c.allowed);
    }
}

// Every redraw must end with xUpdate(). Only calls before that count as drawing: edits of 1101,
// 1100 and 1121 draw, while 1105 and 1112 only update.
TEST_F(TabPLRTest, EditsRedrawTheirSketch)
{
    auto* recorder = new CPictalRecorder;
    CPictal target(recorder);
    recorder->Release();
    struct Case {
        int id;
        bool draws;
    };
    for (const Case c : {Case{1101, true}, Case{1100, true}, Case{1121, true}, Case{1105, false}, Case{1112, false}}) {
        SCOPED_TRACE(c.id);
        recorder->ClearCalls();
        Body().RedrawSketch(c.id, &target);
        const auto& calls = recorder->Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().ToString(), "xUpdate()");
        EXPECT_EQ(calls.size() > 1, c.draws);
    }
    // A value that is no number does not stop the sketch and raises no message.
    m_prompt.Clear();
    Body().SetDlgItemText(1101, "x");
    recorder->ClearCalls();
    Body().RedrawSketch(1101, &target);
    EXPECT_GT(recorder->Calls().size(), 1u);
    EXPECT_TRUE(m_prompt.Texts().empty());
}

// Runs twice, with the default pier and then with the tallest page. Every visible control must lie
// inside the page and must not overlap another.
TEST_F(TabPLRTest, PicturesOfTheBodyPage)
{
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    QApplication::processEvents();
    // The default page, then the tallest one: rectangular chamfered columns, tie beams, the
    // behaviour factor of the Algerian code.
    for (int state = 0; state < 2; ++state) {
        SCOPED_TRACE(state);
        if (state == 1) {
            CPLLpier pier;
            pier.m_ProjectInfo.m_nCodeIndex = 1;
            pier.m_ColumnBody.SetSection(1, 1.2, 3, 4.5, 8, 1.4, -1);
            pier.m_ColumnBody.SetChamfer(1, 0.1);
            pier.m_ColumnBody.SetTieBeams({3.0, 6.0}, 1.0, 0.8);
            m_view->ExchangeWithTabs(pier, false, false);
            QApplication::processEvents();
        }
        Body().RedrawSketch(1101, nullptr);
        QApplication::processEvents();
        // Nothing of the page overlaps (group boxes hold the others), and all of it is in sight.
        std::vector<std::pair<int, QRect>> rects;
        for (int id : Body().ControlIds()) {
            QWidget* w = Body().GetDlgItem(id);
            if (!w->isVisibleTo(&Body()))
                continue;
            const QRect r(w->mapTo(&Body(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(Body().rect().contains(r)) << id;
            // Ids from 1700 to 1799 stay out of the overlap test, since they enclose other
            // controls. They are still checked for lying inside the page.
            if (id < 1700 || id >= 1800)
                rects.push_back({id, r});
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].second.intersects(rects[j].second)) << rects[i].first << " / " << rects[j].first;
        QWidget* sketch = Body().GetDlgItem(998);
        ASSERT_NE(sketch, nullptr);
        EXPECT_TRUE(sketch->isVisible());
        // The drawing area 998 must be visible and at least 150 pixels wide.
        EXPECT_GE(sketch->width(), 150);
        // Pictures are saved only when this environment variable names a folder. Without it the
        // test only checks.
        if (const char* dir = std::getenv("TALVOR_SCREENSHOTS")) {
            const QString name = QStringLiteral("/pier_body%1.png").arg(state);
            m_view->grab().save(QString::fromUtf8(dir) + name);
        }
    }
    // The foundation page draws its sketch through the body page.
    m_view->GetTabs()->SelectPage(3);
    QApplication::processEvents();
    m_view->m_tabFoundation.RedrawSketch(1101, nullptr);
    QApplication::processEvents();
    if (const char* dir = std::getenv("TALVOR_SCREENSHOTS"))
        m_view->grab().save(QString::fromUtf8(dir) + QStringLiteral("/pier_foundation.png"));
}

// The recorder is attached to the page's own pictal, so the sketches go to it. Each sketch is
// drawn at the area's current size and at 900 by 900.
TEST_F(TabPLRTest, TheUprightSketchesWriteNoTextTooSmallToRead)
{
    // As on every pier page: a dimension the drawing area would show too small is left out, one
    // it shows readable is kept (the default columns in a large area).
    m_frame->show();
    QWidget* area = Body().GetDlgItem(998);
    ASSERT_NE(area, nullptr);
    auto* recorder = new CPictalRecorder;
    Body().GetPictal()->Attach(recorder);
    recorder->Release();
    for (QSize size : {area->size(), QSize(900, 900)}) {
        area->resize(size);
        for (int id : {1101, 1100}) {
            recorder->ClearCalls();
            Body().RedrawSketch(id, nullptr);
            const double least = testsupport::LeastWrittenPixels(recorder->Calls(), area->size());
            // A result of 0 is taken as no text written and escapes the size check. At 900 pixels,
            // though, some text must be written.
            if (least > 0) {
                EXPECT_GE(least, 10.5) << size.width() << ", sketch of " << id;
            }
            if (size.width() == 900) {
                EXPECT_GT(least, 0.0) << "sketch of " << id;
            }
        }
    }
}
