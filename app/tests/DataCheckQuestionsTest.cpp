// 数据复核 and the questions of every view, driven on the shown main window by its keys: a value a page
// refuses is told by the data check as Save tells it, with nothing asked and nothing listed; and
// every question the views, the frame and the program's close ask is titled 询问.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/tests/AppFrameFixture.h"
#include "shell/GeneralDialog.h"
#include "shell/TabsView.h"
#include "shell/Tabs.h"

namespace {

// A view and one of its number fields: a value out of the field's range, and one inside it.
struct TFieldCase {
    int node;
    const char* extension;
    int page;  // the page that holds the field (-1: the view's own form)
    int field;
    const char* refused;
    const char* taken;
};

const TFieldCase kViews[] = {
    {103, "brg", 0, 1100, "-3", "9"},   // the whole bridge: 桥面净宽
    {201, "rba", 0, 1100, "-3", "9"},
    {202, "pla", 0, 1100, "-3", "9"},
    {203, "rwa", 0, 1100, "-3", "9"},
    {206, "prp", 0, 1100, "-3", "9"},
    {207, "mrp", 0, 1100, "-3", "9"},
    {208, "hrp", 0, 1100, "-3", "9"},
    {252, "pln", -1, 1103, "-3", "1.2"},  // the pile length: 桩基直径
    {253, "pgf", -1, 1105, "-3", "1.2"},  // the pile forces: the pile's size
    {254, "cap", -1, 1100, "-3", "9"},    // the pile cap: its length
    {256, "rcc", 1, 1100, "-3", "2"},     // the RC section's design page: a side of the section
};

const std::string kSaveQuestion = "当前数据已修改，是否保存？";

class DataCheckQuestionsTest : public ShownAppFrameFixture {
protected:
    CGeneralView* Show(const TFieldCase& c)
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame->SelectStructure(*m_frame->FindNode(c.node));
        QApplication::processEvents();
        m_view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        return m_view;
    }
    // The field of the case, its page shown by its tab.
    QLineEdit* Field(const TFieldCase& c)
    {
        if (c.page < 0)
            return m_view->Item<QLineEdit>(c.field);
        auto* tabs = dynamic_cast<CTabsView*>(m_view);
        if (!tabs)
            return nullptr;
        supporttest::ClickPageTab(*tabs, c.page);
        return tabs->GetPage(c.page)->Item<QLineEdit>(c.field);
    }
    // Clicks into the field and types the text over what it held, as the user does.
    static void TypeInto(QLineEdit* edit, const char* text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    void Key(Qt::Key key) { QTest::keyClick(m_frame.get(), key, Qt::ControlModifier); }
    // The page on screen (-1: a view without pages).
    int ShownPage() const
    {
        auto* tabs = dynamic_cast<CTabsView*>(m_view);
        return tabs ? tabs->GetTabs()->GetCurSel() : -1;
    }
    std::string Listing(const std::string& title) const
    {
        return m_files.File(title + "_结果_" + m_view->m_strTypeName + "_复核数据.txt");
    }

    CGeneralView* m_view = nullptr;
};

std::vector<std::string> Texts(const std::vector<supporttest::CThreadSafePrompt::TShown>& shown)
{
    std::vector<std::string> texts;
    for (const auto& s : shown)
        texts.push_back(s.text);
    return texts;
}

}  // namespace

TEST_F(DataCheckQuestionsTest, TheDataCheckTellsAValueThePageRefusesAsSaveDoes)
{
    for (const TFieldCase& c : kViews) {
        SCOPED_TRACE(c.node);
        // Arrange: the view's project saved, then a value out of its field's range typed and the
        // field left (the refusal told there).
        ASSERT_NE(Show(c), nullptr);
        const std::string title = "项目" + std::to_string(c.node);
        const std::string path = m_files.File(title + "." + c.extension);
        m_fileAnswers = {path};
        Key(Qt::Key_S);
        ASSERT_EQ(m_view->m_strPath, path);
        const std::vector<uint8_t> saved = testsupport::ReadFileBytes(path);
        QLineEdit* field = Field(c);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        TypeInto(field, c.refused);
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::qWait(50);
        const int page = ShownPage();
        // What Save tells of it.
        m_prompt.Clear();
        Key(Qt::Key_S);
        const auto toldBySave = m_prompt.Shown();
        ASSERT_EQ(toldBySave.size(), 1u) << testing::PrintToString(Texts(toldBySave));
        EXPECT_FALSE(toldBySave[0].Asks());
        EXPECT_EQ(testsupport::ReadFileBytes(path), saved);

        for (bool newProject : {false, true}) {
            SCOPED_TRACE(newProject ? "a new project" : "a saved project");
            if (newProject) {
                // A new project, the refused value typed again: there is no file to list yet.
                m_prompt.answers = {IDNO};
                Key(Qt::Key_N);
                ASSERT_FALSE(m_view->HasValidPath());
                field = Field(c);
                TypeInto(field, c.refused);
                QTest::keyClick(field, Qt::Key_Tab);
                QTest::qWait(50);
            }
            // Act: 数据复核 by its key, from the field left for another.
            m_prompt.Clear();
            m_fileAnswers = {m_files.File("另存" + std::to_string(c.node) + "." + c.extension)};
            Key(Qt::Key_K);

            // Assert: told as Save tells it, the field shown with the focus in it; nothing asked,
            // no file dialog, no listing, the project as it was.
            EXPECT_EQ(Texts(m_prompt.Shown()), Texts(toldBySave));
            EXPECT_EQ(ShownPage(), page);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000));
            EXPECT_EQ(m_fileAnswers.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(Listing(title)));
            EXPECT_TRUE(GetActiveDocument()->IsModified());
            EXPECT_EQ(field->text().toStdString(), c.refused);
        }
        m_fileAnswers.clear();
        GetActiveDocument()->SetModifiedFlag(false);
    }
}

TEST_F(DataCheckQuestionsTest, EveryQuestionIsTitledAsAQuestion)
{
    for (const TFieldCase& c : kViews) {
        SCOPED_TRACE(c.node);
        ASSERT_NE(Show(c), nullptr);
        auto edit = [&] {
            QLineEdit* field = Field(c);
            ASSERT_NE(field, nullptr);
            TypeInto(field, c.taken);
            ASSERT_TRUE(GetActiveDocument()->IsModified());
        };
        m_prompt.Clear();
        // A new project edited, each question answered 否: calculate, check, a new project.
        edit();
        Key(Qt::Key_E);
        Key(Qt::Key_K);
        Key(Qt::Key_N);
        // Saved, edited again: calculate, check, open another (its dialog cancelled), another view.
        edit();
        m_fileAnswers = {m_files.File("问" + std::to_string(c.node) + "." + c.extension)};
        Key(Qt::Key_S);
        ASSERT_TRUE(m_view->HasValidPath());
        edit();
        Key(Qt::Key_E);
        Key(Qt::Key_K);
        Key(Qt::Key_O);
        m_frame->SelectStructure(*m_frame->FindNode(101));

        const std::vector<std::string> asked = {"计算前请先保存数据文件，是否保存？", "复核数据文件前请先保存数据文件，是否保存？",
            kSaveQuestion, kSaveQuestion, kSaveQuestion, kSaveQuestion, kSaveQuestion};
        const auto shown = m_prompt.Shown();
        EXPECT_EQ(Texts(shown), asked);
        for (const auto& s : shown) {
            EXPECT_TRUE(s.Asks()) << s.text;
            EXPECT_EQ(s.caption, "询问") << s.text;
        }
    }
    // The program closed with data edited: asked, titled so; Cancel keeps it open.
    ASSERT_NE(Show(kViews[0]), nullptr);
    QLineEdit* field = Field(kViews[0]);
    ASSERT_NE(field, nullptr);
    TypeInto(field, kViews[0].taken);
    m_prompt.Clear();
    m_prompt.answers = {IDCANCEL};
    EXPECT_FALSE(m_frame->close());
    const auto shown = m_prompt.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "当前数据已修改，关闭程序前是否保存？");
    EXPECT_EQ(shown[0].caption, "询问");
}
