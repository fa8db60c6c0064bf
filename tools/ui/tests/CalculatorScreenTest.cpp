// The calculators on a 1280 x 800 screen: every drop-down list shows each of its items whole while
// closed, under every design code; the pile size stands in its column as its neighbours do; and a
// window that is not maximised opens wholly on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "model/ProgramOptions.h"
#include "platform/Prompt.h"
#include "shell/MainFrame.h"
#include "shell/TabsView.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "testsupport/ScreenFit.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilelengthView.h"
#include "tools/ui/TpilesView.h"
#include "tools/ui/TpilescapView.h"
#include "tools/ui/TrccalcView.h"

namespace {

class CQuietPrompts : public IMessagePrompt {
public:
    int Show(const std::string&, const std::string&, unsigned flags) override
    {
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
};

class CalculatorScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        RegisterViewClass(252, [] { return new CTpilelengthView; }, "pln");
        RegisterViewClass(253, [] { return new CTpilesView; }, "pgf");
        RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
        RegisterViewClass(256, [] { return new CTrccalcView; }, "rcc");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
    }
    void TearDown() override
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        SetMessagePrompt(m_prevPrompt);
    }
    CGeneralView* Open(int node)
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame->SelectStructure(*m_frame->FindNode(node));
        QApplication::processEvents();
        return dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
    }
    // Every shown drop-down list of the window: the items it cuts while closed.
    static std::vector<std::string> CutItems(QWidget& window)
    {
        std::vector<std::string> cut;
        for (QComboBox* c : window.findChildren<QComboBox*>()) {
            if (!c->isVisible())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(c);
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > field.width())
                    cut.push_back(c->property("ctlId").toString().toStdString() + " " + c->itemText(i).toStdString());
        }
        return cut;
    }

    testsupport::TempDir m_config;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    CQuietPrompts m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CalculatorScreenTest, ClosedListsShowTheirLongestItemsUnderEveryDesignCode)
{
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    for (int node : {252, 253, 254, 256})
        for (int code : {0, 1, 2}) {
            SCOPED_TRACE("node " + std::to_string(node) + " code " + std::to_string(code));
            CGeneralView* view = Open(node);
            ASSERT_NE(view, nullptr);
            view->GetProjectInfo().m_nCodeIndex = code;
            view->OnCodeChanged();
            QApplication::processEvents();
            if (auto* tabs = dynamic_cast<CTabsView*>(view)) {
                for (int page = 0; page < tabs->GetTabs()->GetPageCount(); ++page) {
                    tabs->GetTabs()->SelectPage(page);
                    QApplication::processEvents();
                    EXPECT_EQ(CutItems(*m_frame), std::vector<std::string>()) << "page " << page;
                }
            } else {
                EXPECT_EQ(CutItems(*m_frame), std::vector<std::string>());
            }
        }
}

TEST_F(CalculatorScreenTest, ThePileSizeStandsInItsColumn)
{
    // The pile size's field begins where the fields below it begin and, for a round pile, is as wide;
    // a rectangular pile's two sides share that column.
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    const struct {
        int node, shapeCombo, crossEdit;
    } cases[] = {{253, 1204, 1129}, {254, 1207, 1131}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.node);
        CGeneralView* view = Open(k.node);
        ASSERT_NE(view, nullptr);
        const QRect below = view->GetDlgItem(1106)->geometry();
        for (int shape : {0, 1, 0}) {
            auto* combo = view->Item<QComboBox>(k.shapeCombo);
            combo->setCurrentIndex(shape);
            emit combo->activated(shape);
            QApplication::processEvents();
            const QRect size = view->GetDlgItem(1105)->geometry();
            EXPECT_EQ(size.left(), below.left()) << shape;
            EXPECT_EQ(size.height(), below.height()) << shape;
            if (shape == 0) {
                EXPECT_EQ(size.width(), below.width());
            } else {
                const QRect second = view->GetDlgItem(k.crossEdit)->geometry();
                EXPECT_LT(size.right(), second.left());
                EXPECT_LE(second.right(), below.right() + 1);
                EXPECT_EQ(second.height(), below.height());
            }
        }
    }
}

TEST_F(CalculatorScreenTest, AWindowNotMaximisedOpensWhollyOnTheScreen)
{
    // The pile cap's form is the tallest: with the menu, tool and status bars and a title bar the
    // window takes most of an 800 pixel screen, all of it on the screen, status bar included.
    m_frame->SetScreenRoom(QSize(1280, 800));
    m_frame->show();
    ASSERT_NE(Open(254), nullptr);
    m_frame->FitToWorkView();
    QApplication::processEvents();
    const QRect frame = m_frame->frameGeometry();
    const int title = frame.height() > m_frame->height() ? 0 : 34;  // a title bar that no window manager drew
    EXPECT_GE(frame.top(), 0);
    EXPECT_GE(frame.left(), 0);
    EXPECT_LE(frame.bottom() + title, 799);
    EXPECT_LE(frame.right(), 1279);
    QWidget* status = m_frame->statusBar();
    EXPECT_LE(status->mapTo(m_frame.get(), QPoint(0, status->height())).y() + m_frame->y() + title, 800);
}

}  // namespace

// A window the user sized and placed keeps its size and place whatever view it is switched to, the
// section calculator's wide form and the blank view too; the view takes what the window gives it.
TEST_F(CalculatorScreenTest, AWindowTheUserSizedKeepsItsSizeAndPlaceThroughEveryViewSwitch)
{
    m_frame->SetScreenRoom(QSize(1920, 1200));
    m_frame->show();
    ASSERT_NE(Open(252), nullptr);
    m_frame->resize(900, 640);
    m_frame->move(40, 30);
    QApplication::processEvents();
    const QRect set = m_frame->geometry();
    for (int node : {256, 253, 254, 256, 101, 252}) {
        SCOPED_TRACE(node);
        Open(node);
        for (int turn = 0; turn < 3; ++turn)  // a view's own set-up and any refit each take a turn
            QApplication::processEvents();
        EXPECT_EQ(m_frame->geometry(), set);
    }
}
