// A wall of the wall abutment that leaves its cap or footing is refused at Calculate with words that
// say which wall leaves it, at which end, past which edge and by how much, and what the skew and the
// axis-parallel tick do where they take part; the field that decides it takes the focus, on the body
// page or on the foundation page, and the data check lists the same words.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "abutments/RTWabutment.h"
#include "abutments/ui/tests/RtwUiFixture.h"

using rtwtest::RtwViewTest;

namespace {

enum class EBlock { Cap, U, L };

// The program's own abutment (a 13.8 m × 5 m cap under a front wall 13 m wide, 0.4 m in from its
// left end and 1.2 m behind its front edge, 1.3 m thick at its foot; side walls 0.8 m thick, 5 m
// long at the top of which 2.4 m hang out, 1.2 m behind the front wall's face at the back wall) at
// the skew, the block parallel to the bridge axis or not. On a U or L footing of that base, of
// side-wall footings `leg` wide and a 2 m front-wall footing, the front wall is 13.2 m wide 0.3 m in
// from the end and 0.5 m behind the front edge, and 3 m of the side walls hang out.
CRTWabutment OnBlock(EBlock kind, double skew, int parallel, double leg = 1.2)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = skew;
    TFoundationBlock& f = a.m_Foundation;
    f.m_nParallel = parallel;
    a.m_PileGroup.SetAngle(parallel ? skew : 90);
    if (kind == EBlock::Cap)
        return a;
    f.SetKind(kind == EBlock::U ? TFoundationBlock::UFooting : TFoundationBlock::LFooting);
    f.SetSizes(1.8, 13.8, 5.0, 0, leg, 2.0, 0);
    f.SetLayerCount(1);
    TFrontWall& w = a.m_FrontWall;
    w.SetValues(w.m_dHeight, 13.2, w.m_dTopThickness, w.m_dVariableStart, w.m_dVariableHeight, 1.3, 0.3, 0.5);
    a.m_BackWall.m_dLength = w.m_dWidth;
    a.m_SideWalls.m_dBottomLength = 3;
    return a;
}

void Outer(CRTWabutment& a, double outer) { a.m_FrontWall.m_dOuterDistance = outer; }

struct TWordsCase {
    const char* name;
    std::function<CRTWabutment()> abutment;
    std::string message;
    int page;   // the page that holds the focused field
    int field;
};

}  // namespace

// Calculate clicked in the shown window refuses each abutment with its words: the page of the field
// that decides it is shown with the field focused, no book is written, and the data check lists the
// same words.
TEST_F(RtwViewTest, AWallOffItsBlockIsRefusedNamingTheWallItsEndTheEdgeAndHowFar)
{
    const std::string skew75Cap = "斜交角度为75°，未勾选“承台轴线与桥梁轴线平行”：侧墙顺桥梁轴线斜置，承台不随之斜置。";
    const std::vector<TWordsCase> cases = {
        // The left side wall 0.8 m thick, 0.4 m in from the end, on a U's 1 m side-wall footing.
        {"左侧墙，U型基础，90°，未勾选",
            [] {
                CRTWabutment a = OnBlock(EBlock::U, 90, 0, 1.0);
                Outer(a, 0.4);
                return a;
            },
            "侧墙（悬臂除外）必须位于扩大基础的顶层之内：左侧墙后端超出左侧墙基础内侧0.200m。", 3, 1117},
        // The right side wall, leaning with the bridge axis, past the end of the cap that does not.
        {"右侧墙，承台，75°，未勾选", [] { return OnBlock(EBlock::Cap, 75, 0); },
            "侧墙（悬臂除外）必须位于承台之内：右侧墙后端超出承台右端0.594m。" + skew75Cap, 3, 1300},
        // The right side wall 0.2 m in from the end, on a U that leans with the bridge axis.
        {"右侧墙，U型基础，75°，勾选",
            [] {
                CRTWabutment a = OnBlock(EBlock::U, 75, 1, 1.0);
                Outer(a, 0.2);
                return a;
            },
            "侧墙（悬臂除外）必须位于扩大基础的顶层之内：右侧墙后端超出右侧墙基础内侧0.200m。"
            "斜交角度为75°，已勾选“基础轴线与桥梁轴线平行”：扩大基础与侧墙一同顺桥梁轴线斜置。",
            3, 1117},
        // Both side walls, 6 m long at the top, 1 m behind the cap's back edge.
        {"两侧墙，承台，90°，勾选",
            [] {
                CRTWabutment a = OnBlock(EBlock::Cap, 90, 1);
                a.m_SideWalls.m_dTopLength = 6;
                return a;
            },
            "侧墙（悬臂除外）必须位于承台之内：左侧墙后端超出承台后缘1.000m，右侧墙后端超出承台后缘1.000m。", 2, 1125},
        // Two side walls on an L footing, which has none under the right one.
        {"右侧墙，L型基础，90°，未勾选",
            [] {
                CRTWabutment a = OnBlock(EBlock::L, 90, 0);
                a.m_SideWalls.m_nOneSide = 0;
                return a;
            },
            "侧墙（悬臂除外）必须位于扩大基础的顶层之内：右侧墙后端超出前墙基础后缘1.700m（L型基础只在左侧有侧墙基础）。", 2,
            1401},
        // The front wall 1 m in from the cap's end: its right end 0.2 m past the other.
        {"前墙右端，承台，90°，未勾选",
            [] {
                CRTWabutment a = OnBlock(EBlock::Cap, 90, 0);
                Outer(a, 1.0);
                return a;
            },
            "前墙必须位于承台之内：前墙右端超出承台右端0.200m。", 2, 1107},
        // The front wall's foot, leaning the other way with the bridge axis, past the U's left end
        // behind its face.
        {"前墙左端，U型基础，105°，未勾选", [] { return OnBlock(EBlock::U, 105, 0); },
            "前墙必须位于扩大基础的顶层之内：前墙左端超出扩大基础顶层左端0.048m。"
            "斜交角度为105°，未勾选“基础轴线与桥梁轴线平行”：前墙顺桥梁轴线斜置，扩大基础不随之斜置。",
            3, 1300},
    };
    ShowFrameActive();
    int n = 0;
    for (const TWordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "墙" + std::to_string(++n);
        const std::string path = m_files.File(name + ".rwa");
        ASSERT_TRUE(c.abutment().SaveToFile(path));
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.message), listed.end()) << testing::PrintToString(listed);

        ClickTab(0);
        m_prompt.Clear();
        QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);
        ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
        m_view->WaitForWorker();

        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(m_files.File(name + "_结果_墙式桥台.txt")));
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), c.page);
        QWidget* field = m_view->GetPage(c.page)->GetDlgItem(c.field);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
}
