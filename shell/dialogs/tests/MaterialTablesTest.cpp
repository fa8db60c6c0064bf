// The concrete and steel tables: the derived values, user grades added and removed, the grade file,
// and projects that keep their grades.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "model/records/Material.h"
#include "platform/Archive.h"
#include "platform/ui/GridCtrl.h"
#include "shell/dialogs/DlgMaterialTables.h"
#include "shell/pages/tests/PageTestSupport.h"

using namespace pagetest;

namespace {

// The fixture starts and ends every test with codes 0 and 1 holding only their fixed concrete
// grades, both in memory and in their files, so that grades added by one test never reach the
// next.
struct MaterialTables : ::testing::Test {
    void SetUp() override
    {
        // The codes are prepared first, because Reset reaches them through GetCodeContent.
        PrepareCodes();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        // Several tests switch to code 1, so the current code is set back to 0 for whatever runs
        // next.
        g_nCurrentCode = 0;
    }
    // Only the fixed grades, in memory and in the files.
    static void Reset()
    {
        for (int c : {0, 1}) {
            CGeneralCodeContent* code = GetCodeContent(c);
            // User grades sit after the fixed ones, so they are removed from the end. For example,
            // with 14 fixed and 3 added grades, indices 16, 15 and 14 go, in that order.
            while (code->GetValueList(3).size() > size_t(code->GetFixedGradeCount()))
                code->RemoveConcreteGrade(int(code->GetValueList(3).size()) - 1);
            // Each code is saved after trimming, so the grade file matches the fixed list that is
            // left in memory.
            code->SaveConcreteGrades();
        }
    }
    static std::vector<std::string> Row(ui::CGridCtrl* grid, int row)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            cells.push_back(grid->GetItemText(row, c));
        return cells;
    }
    // The search starts at row 1 because row 0 is the header row. It returns -1 when no row has
    // that name, which the callers reject with ASSERT_GT(r, 0).
    static int FindRow(ui::CGridCtrl* grid, const std::string& name)
    {
        for (int r = 1; r < grid->GetRowCount(); ++r)
            if (grid->GetItemText(r, 1) == name)
                return r;
        return -1;
    }
    void Open(CDlgConcrete& dlg) { ASSERT_TRUE(dlg.Create(&host, true)); }
    // Add and Delete type the strength into control 1100 (the line edit the last concrete test
    // types into), then notify button 1500 or 1501 of a click.
    void Add(CDlgConcrete& dlg, const char* strength)
    {
        dlg.SetDlgItemText(1100, strength);
        dlg.Notify(1500, ui::Clicked);
    }
    void Delete(CDlgConcrete& dlg, const char* strength)
    {
        dlg.SetDlgItemText(1100, strength);
        dlg.Notify(1501, ui::Clicked);
    }

    QWidget host;
};

}  // namespace

TEST_F(MaterialTables, ConcreteTableOfTheChineseCode)
{
    Prompts prompts;
    CDlgConcrete dlg;
    Open(dlg);
    ui::CGridCtrl* grid = dlg.Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(dlg.m_nLowerBound, 15);
    EXPECT_EQ(dlg.m_nUpperBound, 80);
    EXPECT_EQ(dlg.m_nFixedCount, 14);
    EXPECT_EQ(grid->GetColumnCount(), 10);
    // There are 14 fixed grades plus the header row, which makes 15 rows.
    EXPECT_EQ(grid->GetRowCount(), 15);
    EXPECT_EQ(grid->GetItemText(0, 3), "f ck(MPa)");

    Add(dlg, "32.54");
    EXPECT_TRUE(prompts.texts.empty());
    // The value list holds strengths in tenths of a MPa: "32.54" is stored as 325 and shown as
    // "C32.5".
    EXPECT_EQ(GetCodeContent(0)->GetValueList(3).back(), 325);
    EXPECT_EQ(grid->GetRowCount(), 16);
    EXPECT_EQ(grid->GetItemText(15, 0), "15");
    EXPECT_EQ(grid->GetItemText(15, 1), "C32.5");
    // The new user row is numbered 15 and marked with a cyan background, which the last fixed row
    // does not have.
    EXPECT_EQ(grid->GetItemBkColour(15, 0), ui::RGB(0, 255, 255));
    EXPECT_NE(grid->GetItemBkColour(14, 0), ui::RGB(0, 255, 255));
    EXPECT_TRUE(dlg.m_bGradesChanged);

    // Each refusal must raise exactly one prompt and leave the row count at 16. The strengths 15
    // and 80 are themselves refused, as are text and an overflowing number, so only strengths
    // strictly between the bounds are accepted.
    struct Refusal {
        const char* strength;
        bool add;
        const char* message;
    } refusals[] = {
        {"15", true, "您填写混凝土强度应在15MPa～80MPa之间！"},
        {"80", true, "您填写混凝土强度应在15MPa～80MPa之间！"},
        {"abc", true, "您填写混凝土强度应在15MPa～80MPa之间！"},
        {"1e300", true, "您填写混凝土强度应在15MPa～80MPa之间！"},
        {"30", true, "您填写混凝土强度30.0MPa已经在列表中！"},
        {"30", false, "您不能删除列表中的固定序列！"},
    };
    for (const auto& r : refusals) {
        prompts.texts.clear();
        r.add ? Add(dlg, r.strength) : Delete(dlg, r.strength);
        ASSERT_EQ(prompts.texts.size(), 1u) << r.strength;
        EXPECT_EQ(prompts.texts[0], r.message);
        EXPECT_EQ(grid->GetRowCount(), 16);
    }
    dlg.Notify(1, ui::Clicked);  // OK writes the grade file
    // The test expects IDCANCEL as the end result even after OK.
    EXPECT_EQ(dlg.GetEndResult(), IDCANCEL);
    // Reloading from the file shows that the added grade was written there.
    GetCodeContent(0)->LoadConcreteGrades();
    EXPECT_EQ(GetCodeContent(0)->GetValueList(3).back(), 325);
}

TEST_F(MaterialTables, DeletingAUserGradeRenumbersAndProjectsKeepTheirGrades)
{
    Prompts prompts;
    CDlgConcrete dlg;
    Open(dlg);
    Add(dlg, "32.5");
    Add(dlg, "42.5");
    Add(dlg, "52.5");
    ui::CGridCtrl* grid = dlg.Grid();
    // Three grades are added, giving 15 + 3 = 18 rows.
    ASSERT_EQ(grid->GetRowCount(), 18);

    // A project refers to C42.5 and is saved.
    TMaterial m;
    m.Set(GetCodeContent(0)->FindConcreteGrade(425), 0, 0, 0.05);
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        ar << m;
    }

    // This single queued IDYES answers the first delete question only.
    prompts.answers.push_back(IDYES);
    Delete(dlg, "32.5");
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], "您确定删除列表中强度为32.5MPa的混凝土材料吗?");
    EXPECT_EQ(grid->GetRowCount(), 17);
    // Deleting C32.5 moves C42.5 up to row 15, which takes the number "15".
    EXPECT_EQ(Row(grid, 15)[0], "15");
    EXPECT_EQ(Row(grid, 15)[1], "C42.5");
    EXPECT_EQ(Row(grid, 16)[1], "C52.5");
    // Answering No deletes nothing.
    Delete(dlg, "42.5");
    EXPECT_EQ(grid->GetRowCount(), 17);
    dlg.Notify(1, ui::Clicked);

    // The saved project still reads C42.5.
    file.SeekToBegin();
    TMaterial back;
    {
        CArchive ar(file, CArchive::load);
        ar >> back;
    }
    // The material was stored while C32.5 still stood before C42.5. After that deletion, its
    // concrete index still resolves to C42.5.
    EXPECT_EQ(GetCodeContent(0)->GetOptionText(3, back.m_nConcrete), "C42.5");
}

TEST_F(MaterialTables, CancelWithoutSavingRestoresTheFile)
{
    Prompts prompts;
    {
        CDlgConcrete dlg;
        Open(dlg);
        // This first dialog stores a user grade (37) with OK, so the state to be restored is more
        // than just the fixed list.
        Add(dlg, "37");
        dlg.Notify(1, ui::Clicked);
    }
    const std::vector<int> before = GetCodeContent(0)->GetValueList(3);
    CDlgConcrete dlg;
    dlg.m_bDeleteAllowed = false;
    Open(dlg);
    // With m_bDeleteAllowed cleared before Create, the delete button starts disabled.
    EXPECT_FALSE(dlg.IsControlEnabled(1501));
    Add(dlg, "47");
    prompts.answers.push_back(IDNO);
    dlg.Notify(2, ui::Clicked);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], "当前材料库被修改，要保存这些修改请点击“是”，放弃这些修改请点击“否”。");
    // Answering No on Cancel drops the 47 that was added and leaves the list exactly as the first
    // dialog saved it.
    EXPECT_EQ(GetCodeContent(0)->GetValueList(3), before);
}

TEST_F(MaterialTables, AlgerianConcreteAndSwitchingTheCode)
{
    Prompts prompts;
    g_nCurrentCode = 1;
    CDlgConcrete dlg;
    Open(dlg);
    ui::CGridCtrl* grid = dlg.Grid();
    EXPECT_EQ(dlg.m_nLowerBound, 15);
    EXPECT_EQ(dlg.m_nUpperBound, 60);
    EXPECT_EQ(grid->GetColumnCount(), 6);
    int r = FindRow(grid, "RN25");
    ASSERT_GT(r, 0);
    // Under code 1 a row holds six cells, and its first cell is its own row number.
    EXPECT_EQ(Row(grid, r), (std::vector<std::string>{std::to_string(r), "RN25", "25.0", "14.17", "2.10", "15.0"}));
    // Changes are offered for saving before the table switches to the code chosen (the list of
    // codes has one entry: the 2004 series).
    Add(dlg, "33");
    prompts.answers.push_back(IDNO);
    dlg.m_combos[0].SetCurSel(0);
    // The selection change is notified by hand, after SetCurSel, the same way the buttons are
    // clicked through Notify.
    dlg.Notify(1200, ui::SelChange);
    ASSERT_FALSE(prompts.texts.empty());
    EXPECT_NE(prompts.texts[0].find("的混凝土材料序列有改动，是否保存这些修改？"), std::string::npos);
    EXPECT_EQ(dlg.m_nCode, 0);
    EXPECT_EQ(grid->GetColumnCount(), 10);
    // Answering No keeps the change flag set after the switch to code 0 and its 10-column table.
    EXPECT_TRUE(dlg.m_bGradesChanged);
}

// A grade file that cannot be written (its folder under a file), saved with OK or on Cancel: the
// message names the grade file, never a temporary file beside it.
TEST_F(MaterialTables, AGradeFileThatCannotBeWrittenIsNamedInTheMessage)
{
    testsupport::TempDir dir;
    // A plain file named "文件" stands where the grade folder's parent should be, so "文件/材料" can
    // never be created.
    std::ofstream(dir.File("文件")) << "x";
    // The destructor restores the grade folder of codes 0 to 2 even when an ASSERT leaves the test
    // early.
    struct RestoreFolder {
        ~RestoreFolder()
        {
            for (int c = 0; c < 3; ++c)
                GetCodeContent(c)->SetGradeFolder(GradeFolder());
        }
    } restore;
    for (int c = 0; c < 3; ++c)
        GetCodeContent(c)->SetGradeFolder(dir.File("文件/材料"));
    // The host is shown and exposed so that the real mouse clicks and key clicks below reach the
    // dialog's widgets.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const int code : {0, 1})
        for (const int button : {1, 2}) {  // OK, Cancel
            SCOPED_TRACE(testing::Message() << "code " << code << ", button " << button);
            g_nCurrentCode = code;
            Prompts prompts;
            // Only Cancel asks a question, and IDYES makes it try to save.
            prompts.answers = {IDYES};  // Cancel: save the changes
            CDlgConcrete dlg;
            Open(dlg);
            dlg.show();
            auto* strength = dlg.Item<QLineEdit>(1100);
            QTest::mouseClick(strength, Qt::LeftButton);
            QTest::keyClicks(strength, button == 1 ? "33" : "34");  // OK keeps its grade in the list
            QTest::mouseClick(dlg.Item<QAbstractButton>(1500), Qt::LeftButton);
            ASSERT_TRUE(dlg.m_bGradesChanged);
            QTest::mouseClick(dlg.Item<QAbstractButton>(button), Qt::LeftButton);

            // Each code has its own grade file name: JTG2004.concrete for code 0 and
            // Algeria.concrete for code 1.
            const std::string file = dir.File(code == 0 ? "文件/材料/JTG2004.concrete" : "文件/材料/Algeria.concrete");
            ASSERT_FALSE(prompts.texts.empty());
            EXPECT_EQ(prompts.texts.back(), "“" + file + "”的路径无效。");
            // OK gives only the path message, while Cancel gives the save question first and then
            // the path message.
            EXPECT_EQ(prompts.texts.size(), button == 1 ? 1u : 2u);
        }
}

TEST_F(MaterialTables, SteelTables)
{
    struct Case {
        int code;
        const char* grade;
        std::vector<std::string> values;
    } cases[] = {
        {0, "R235", {"235.0", "195.0", "195.0", "210.0"}},
        {1, "FeE215", {"215.0", "215.0", "207.3"}},
        {1, "FeE400", {"400.0", "400.0", "207.3"}},
        {1, "FeE500", {"500.0", "500.0", "250.0"}},
    };
    for (const auto& c : cases) {
        g_nCurrentCode = c.code;
        CDlgSteelbar dlg;
        ASSERT_TRUE(dlg.Create(&host, true));
        ui::CGridCtrl* grid = dlg.Grid();
        // Code 0 steel rows have six columns and code 1 rows have five. Only the cells after the
        // number and the name are compared.
        EXPECT_EQ(grid->GetColumnCount(), c.code == 0 ? 6 : 5);
        int r = FindRow(grid, c.grade);
        ASSERT_GT(r, 0) << c.grade;
        std::vector<std::string> row = Row(grid, r);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()), c.values) << c.grade;
    }
    g_nCurrentCode = 0;
    CDlgSteelbar dlg;
    ASSERT_TRUE(dlg.Create(&host, true));
    const int hrb = FindRow(dlg.Grid(), "HRB400"), kl = FindRow(dlg.Grid(), "KL400");
    ASSERT_GT(hrb, 0);
    ASSERT_GT(kl, 0);
    std::vector<std::string> a = Row(dlg.Grid(), hrb), b = Row(dlg.Grid(), kl);
    // HRB400 and KL400 must carry identical values in every column after the name.
    EXPECT_EQ(std::vector<std::string>(a.begin() + 2, a.end()), std::vector<std::string>(b.begin() + 2, b.end()));
}
