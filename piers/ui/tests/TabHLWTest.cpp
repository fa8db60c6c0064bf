// The hollow pier's body page: the exchange between its controls and its records, the inputs of the
// design code and of the connection, the foundation types it allows, the sketches, and a picture.
#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdlib>

#include "model/ProjectInfo.h"
#include "piers/HLWpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"
#include "drawctl/PictalAbi.h"

using piertest::HollowPierViewTest;

namespace {

template <class R>
std::vector<uint8_t> Bytes(const R& record)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << record;
    }
    return mem.Data();
}

const std::initializer_list<int> kWindInputs = {1706, 1113, 1114, 1115, 1116, 1204};
const std::initializer_list<int> kBehaviourInputs = {1303, 1117, 1128};

}  // namespace

using TabHLWTest = HollowPierViewTest;

TEST_F(TabHLWTest, RecordsThroughTheControlsComeBackUnchanged)
{
    for (int connection : {HOLLOW_TOP_CAP, HOLLOW_TOP_NOTHING}) {
        SCOPED_TRACE(connection);
        CHLWpier pier;
        THollowPierBody& b = pier.m_Body;
        b.SetDimensions(32, 7.5, 3.2, 0.45, 0.55, 0.15, 0.25, 0.8, 1.6, 1.2, 0.9, 0.95, 2.2, 1.1, 1.15);
        b.SetMaterial(2, 1, 3, 0.045);
        b.SetTransverseStiffness(61000);
        b.SetTransitionPier(1);
        b.SetBehaviourFactorFlag(1);
        b.SetBehaviourFactor(2.5);
        b.SetSelfSeismicFactor(1.3);
        b.SetConnection(connection);
        b.SetGroundLine(0.02, 1.5);
        pier.m_Wind.SetInputs(1.1, 1.05, 2.2, 26.5, 2);
        // A lower width stored in the file (the cap's sixth size) narrows the cap's underside; the
        // page has no input for it and saves it as stored, which the calculation takes.
        pier.m_PierCap.SetSizes(1.6, 12.5, 2.8, 0.7, 1.9, 2.8, 0.15);

        Body().RecordsFromData(pier);
        ASSERT_TRUE(Body().ExchangeData(false));
        EXPECT_EQ(Body().GetDlgItemText(1100), "32");
        EXPECT_EQ(Body().GetDlgItemText(1106), "2.8");
        EXPECT_EQ(Body().GetDlgItemText(1116), "26.5");
        EXPECT_EQ(Body().IsDlgButtonChecked(1302), 1);
        EXPECT_EQ(Body().IsControlVisible(1701), connection == HOLLOW_TOP_CAP);

        ASSERT_TRUE(Body().ExchangeData(true));
        CHLWpier back;
        Body().RecordsToData(back);
        EXPECT_EQ(Bytes(back.m_Body), Bytes(pier.m_Body));
        EXPECT_EQ(Bytes(back.m_Wind), Bytes(pier.m_Wind));
        EXPECT_EQ(back.m_PierCap.GetKind(), TFoundationBlock::CapBeam);
        EXPECT_EQ(back.m_PierCap.m_dSize[5], 2.8);
        EXPECT_EQ(Bytes(back.m_PierCap), Bytes(pier.m_PierCap));  // the cap's values stay without a cap
        EXPECT_EQ(back.m_PierCap.GetVolume(1, 0, 90, 0), pier.m_PierCap.GetVolume(1, 0, 90, 0));
        EXPECT_DOUBLE_EQ(back.m_Body.m_dReservedX, 1.0);
        EXPECT_DOUBLE_EQ(back.m_Body.m_dReservedY, 0.0);
    }
}

TEST_F(TabHLWTest, TheDesignCodeShowsItsInputsAfterEveryLoadAndCodeChange)
{
    auto visible = [&](std::initializer_list<int> ids, bool shown) {
        for (int id : ids)
            EXPECT_EQ(Body().IsControlVisible(id), shown) << id;
    };
    // A new project of design code 0: the wind load.
    visible(kWindInputs, true);
    visible(kBehaviourInputs, false);

    // Loaded projects of either code.
    CHLWpier pier;
    pier.m_ProjectInfo.m_nCodeIndex = 1;
    m_view->ExchangeWithTabs(pier, false, false);
    visible(kWindInputs, false);
    visible(kBehaviourInputs, true);
    pier.m_ProjectInfo.m_nCodeIndex = 0;
    m_view->ExchangeWithTabs(pier, false, false);
    visible(kWindInputs, true);
    visible(kBehaviourInputs, false);

    // A change of the code on the open project.
    m_view->GetProjectInfo().m_nCodeIndex = 1;
    m_view->OnCodeChanged();
    visible(kWindInputs, false);
    visible(kBehaviourInputs, true);
    m_view->GetProjectInfo().m_nCodeIndex = 0;
    m_view->OnCodeChanged();
    visible(kWindInputs, true);
    visible(kBehaviourInputs, false);
    // The superstructure page's bearing count stays open to the user.
    EXPECT_TRUE(m_view->m_tabSuperstructure.IsControlEnabled(1116));
}

TEST_F(TabHLWTest, WithoutACapTheCapGroupAndTheCapInTheSketchesGo)
{
    auto* recorder = new CPictalRecorder;
    CPictal target(recorder);
    recorder->Release();
    auto rectangles = [&] {
        recorder->ClearCalls();
        Body().RedrawSketch(1100, &target);
        size_t n = 0;
        for (const TPictalCall& c : recorder->Calls())
            if (c.ToString().rfind("xRectangle(", 0) == 0 || c.ToString().rfind("xPolyline(", 0) == 0)
                ++n;
        return n;
    };
    EXPECT_TRUE(Body().IsControlVisible(1701));
    const size_t withCap = rectangles();
    auto* combo = Body().Item<QComboBox>(1203);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "柱顶无上接结构");
    combo->setCurrentIndex(1);
    Body().Notify(1203, ui::SelChange);
    for (int id : {1701, 1006, 1106, 1111})
        EXPECT_FALSE(Body().IsControlVisible(id)) << id;
    EXPECT_EQ(Body().GetDlgItemText(1108), "1.5");  // the values stay
    EXPECT_LT(rectangles(), withCap);
    combo->setCurrentIndex(0);
    Body().Notify(1203, ui::SelChange);
    EXPECT_TRUE(Body().IsControlVisible(1701));
}

TEST_F(TabHLWTest, FoundationTypesAndSketchesOfTheEdits)
{
    std::vector<int> allowed;
    for (int type = 0; type <= 10; ++type)
        if (m_view->QueryBodyPage(type))
            allowed.push_back(type);
    EXPECT_EQ(allowed, (std::vector<int>{0, 3, 7, 10}));

    auto* recorder = new CPictalRecorder;
    CPictal target(recorder);
    recorder->Release();
    struct Case {
        int id;
        bool draws;
    };
    for (const Case c : {Case{1100, true}, Case{1101, true}, Case{1103, true}, Case{1125, true}, Case{1120, false},
             Case{1121, false}, Case{1113, false}, Case{1116, false}, Case{1130, false}}) {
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

TEST_F(TabHLWTest, PicturesOfTheBodyPage)
{
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    QApplication::processEvents();
    // Design code 0 with the wind load, then design code 1 with the behaviour factor and no cap.
    for (int state = 0; state < 2; ++state) {
        SCOPED_TRACE(state);
        if (state == 1) {
            CHLWpier pier;
            pier.m_ProjectInfo.m_nCodeIndex = 1;
            pier.m_Body.SetConnection(HOLLOW_TOP_NOTHING);
            m_view->ExchangeWithTabs(pier, false, false);
            QApplication::processEvents();
        }
        Body().RedrawSketch(1100, nullptr);
        QApplication::processEvents();
        // Nothing of the page overlaps (group boxes hold the others), and all of it is in sight.
        std::vector<std::pair<int, QRect>> rects;
        for (int id : Body().ControlIds()) {
            QWidget* w = Body().GetDlgItem(id);
            if (!w->isVisibleTo(&Body()))
                continue;
            const QRect r(w->mapTo(&Body(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(Body().rect().contains(r)) << id;
            if (id < 1700 || id >= 1800)
                rects.push_back({id, r});
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].second.intersects(rects[j].second)) << rects[i].first << " / " << rects[j].first;
        QWidget* sketch = Body().GetDlgItem(998);
        ASSERT_NE(sketch, nullptr);
        EXPECT_TRUE(sketch->isVisible());
        if (const char* dir = std::getenv("TALVOR_SCREENSHOTS"))
            m_view->grab().save(QString::fromUtf8(dir) + QStringLiteral("/hollow_body%1.png").arg(state));
    }
}

TEST_F(TabHLWTest, TheUprightSketchesWriteNoTextTooSmallToRead)
{
    // The page's narrow drawing area cannot hold the dimensions of a tall pier readable: the side
    // and elevation sketches then leave them out; a large drawing area keeps them.
    m_frame->show();
    QWidget* area = Body().GetDlgItem(998);
    ASSERT_NE(area, nullptr);
    auto* recorder = new CPictalRecorder;
    Body().GetPictal()->Attach(recorder);
    recorder->Release();
    struct TCase {
        const char* what;
        QSize size;  // empty: as laid out
        bool dimensions;
    };
    for (const TCase& k : {TCase{"the page's area", QSize(), false}, TCase{"a large area", QSize(900, 900), true}}) {
        if (!k.size.isEmpty())
            area->resize(k.size);
        for (int id : {1100, 1101}) {
            recorder->ClearCalls();
            Body().RedrawSketch(id, nullptr);
            const double least = testsupport::LeastWrittenPixels(recorder->Calls(), area->size());
            EXPECT_EQ(least > 0, k.dimensions) << k.what << ", sketch of " << id;
            if (least > 0) {
                EXPECT_GE(least, 10.5) << k.what << ", sketch of " << id;
            }
        }
    }
}

TEST_F(TabHLWTest, ThePlanSketchOnThePageReadsEveryDimensionFromBelowOrFromTheRight)
{
    // The page turns its plan so that the bridge axis runs up: the dimensions turn with it.
    m_frame->show();
    auto* recorder = new CPictalRecorder;
    Body().GetPictal()->Attach(recorder);
    recorder->Release();
    Body().RedrawSketch(1103, nullptr);
    const std::vector<TPictalCall> dims = recorder->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_FALSE(dims.empty());
    for (const TPictalCall& d : dims) {
        const double angle = d.args[3].ToDouble();
        EXPECT_GT(angle, -90.0) << d.ToString();
        EXPECT_LE(angle, 90.0) << d.ToString();
    }
}
