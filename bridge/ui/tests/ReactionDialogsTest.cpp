// The support-data assistant and the reaction import dialog, shown and driven by clicks and keys
// with recorded prompts and scripted file dialogs: imports that offer nothing or fail, the pairing,
// OK and Cancel after an applied import, navigation at both ends, the grids by design code and the
// export's proposed name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "bridge/ENTbridge.h"
#include "bridge/ReactionPairing.h"
#include "bridge/ui/DlgAPDataAssist.h"
#include "bridge/ui/DlgReaction.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "testsupport/TestSupport.h"

namespace {

const char* const kNoUsableSet = "所选文件中没有可以导入的支反力数据!";

// A pier set of two rows with values base + i (row 2: base + 100 + i), or an abutment set.
TReactionSet PierSet(double base)
{
    TReactionSet s(kPierSetSize, 0.0);
    for (int i = 0; i < 13; ++i) {
        s[size_t(i)] = base + i;
        s[size_t(13 + i)] = base + 100 + i;
    }
    s[26] = 2;
    s[27] = 2;
    return s;
}

TReactionSet AbutmentSet(double base)
{
    TReactionSet s(kAbutmentSetSize, 0.0);
    for (int i = 0; i < 13; ++i)
        s[size_t(i)] = base + i;
    s[13] = 1;
    s[14] = 1;
    return s;
}

// A tab-separated reaction file of design code 0 in code page 936: the announced count, then the
// sets.
std::string ReactionFile(int count, const std::vector<TReactionSet>& sets)
{
    const std::vector<std::string> labels = ReactionLabels(0);
    std::string text = "Ostrel下部计算支反力数据\r\n中国规范(2004系列)\t0\t12\r\n";
    text += FormatC("墩台总数\t%d\r\n", count);
    for (const TReactionSet& s : sets) {
        const bool abutment = s.size() == size_t(kAbutmentSetSize);
        text += FormatC("支座排数\t%d\t%s\r\n", int(s[s.size() - 2]), abutment ? "桥台" : "桥墩");
        for (int k = 0; k <= 12; ++k) {
            const int v = k < 12 ? k : 12;
            text += labels[size_t(k)] + FormatC("\t%f\t", s[size_t(v)]);
            text += abutment ? std::string("─") : FormatC("%f", s[size_t(v + 13)]);
            text += "\r\n";
        }
    }
    return Utf8ToCp936(text);
}

class ReactionDialogs : public ::testing::Test {
protected:
    ReactionDialogs() : m_scoped(&m_prompt)
    {
        m_owner.bridge = &m_bridge;
        m_owner.dataFilePath = m_dir.File("大桥.brg");
        m_owner.reloadPages = [this] { ++m_reloads; };
        m_owner.setModified = [this] { ++m_modified; };
        ui::CForm::SetModalRunner([this](ui::CForm& f) { return RunShown(f); });
        ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest& r, std::string& path) {
            m_requests.push_back(r);
            if (m_files.empty())
                return false;  // cancelled
            path = m_files.front().first;
            if (r.chosenFilter)
                *r.chosenFilter = m_files.front().second;
            m_files.erase(m_files.begin());
            return true;
        });
    }
    ~ReactionDialogs() override
    {
        ui::CForm::SetModalRunner(nullptr);
        ui::SetFileDialogAnswerer(nullptr);
    }

    // Shows the dialog and runs its script (the pairing dialog's, else the assistant's).
    int RunShown(ui::CForm& f)
    {
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        if (auto* d = dynamic_cast<CDlgReaction*>(&f)) {
            ++m_pairingRuns;
            if (m_pairingScript)
                m_pairingScript(*d);
        } else if (auto* a = dynamic_cast<CDlgAPDataAssist*>(&f)) {
            if (m_assistScript)
                m_assistScript(*a);
        }
        f.hide();
        return f.GetEndResult();
    }
    int RunAssistant(const std::function<void(CDlgAPDataAssist&)>& script)
    {
        m_assistScript = script;
        CDlgAPDataAssist dlg(m_owner);
        return dlg.DoModal();
    }
    // The file that the next open or save dialog answers with, and its filter (from 1).
    void Answer(const std::string& path, int filter) { m_files.emplace_back(path, filter); }
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.File(name);
        testsupport::WriteFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return path;
    }
    // Import through the assistant's button: no export first, then the file.
    void Import(CDlgAPDataAssist& d, const std::string& path, int filter = 2)
    {
        m_prompt.answers.push_back(IDNO);
        Answer(path, filter);
        Click(d, 1502);
    }

    static void Click(ui::CForm& f, int id) { QTest::mouseClick(f.GetDlgItem(id), Qt::LeftButton); }
    static QListWidget* List(ui::CForm& f, int id) { return f.Item<QListWidget>(id); }
    static void ClickItem(ui::CForm& f, int id, int row, Qt::KeyboardModifiers mods = {})
    {
        QListWidget* l = List(f, id);
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, mods, l->visualItemRect(l->item(row)).center());
    }
    static std::vector<std::string> Entries(ui::CForm& f, int id)
    {
        std::vector<std::string> v;
        QListWidget* l = List(f, id);
        for (int i = 0; i < l->count(); ++i)
            v.push_back(l->item(i)->text().toStdString());
        return v;
    }
    static void Key(CDlgAPDataAssist& d, Qt::Key key)
    {
        auto* combo = d.Item<QComboBox>(1230);
        combo->setFocus();
        QTest::keyClick(combo, key);
    }
    std::vector<double> Reactions(int ap) { return m_bridge.AP(ap).m_Superstructure.m_Reactions; }

    testsupport::TempDir m_dir;
    CENTbridge m_bridge;
    TReactionDialogOwner m_owner;
    ui::CRecordingPrompt m_prompt;
    ui::CScopedPrompt m_scoped;
    std::vector<ui::FileDialogRequest> m_requests;
    std::vector<std::pair<std::string, int>> m_files;
    std::function<void(CDlgAPDataAssist&)> m_assistScript;
    std::function<void(CDlgReaction&)> m_pairingScript;
    int m_pairingRuns = 0;
    int m_reloads = 0;
    int m_modified = 0;
};

}  // namespace

TEST_F(ReactionDialogs, AnImportWithoutAUsableSetOrThatFailsOpensNoPairingAndChangesNothing)
{
    std::string bad = ReactionFile(1, {PierSet(1)});
    bad.insert(bad.find(Utf8ToCp936("支座排数")), "junk\t1\t2\r\n");  // line 4, before the first set
    struct Case {
        const char* name;
        std::string path;
        int filter;
        std::string message;  // a part of the one message
        unsigned icon;
    } cases[] = {
        {"no set announced", WriteFile("none.txt", ReactionFile(0, {})), 2, kNoUsableSet, MB_ICONWARNING},
        {"a value line before the first set", WriteFile("bad.txt", bad), 2, "第4行", MB_ICONERROR},
        {"no reaction file", WriteFile("other.txt", "hello\r\n"), 2, "第1行", MB_ICONERROR},
        {"no such file", m_dir.File("missing.txt"), 2, "missing.txt", MB_ICONERROR},
    };
    const std::vector<double> before = Reactions(1);
    RunAssistant([&](CDlgAPDataAssist& d) {
        for (const Case& c : cases) {
            m_prompt.prompts.clear();
            Import(d, c.path, c.filter);
            ASSERT_EQ(m_prompt.prompts.size(), 2u) << c.name;  // the export question, then the message
            EXPECT_NE(m_prompt.prompts[1].text.find(c.message), std::string::npos) << c.name << ": "
                                                                                  << m_prompt.prompts[1].text;
            EXPECT_EQ(m_prompt.prompts[1].flags & 0xF0, c.icon) << c.name;
        }
        EXPECT_EQ(m_pairingRuns, 0);
        Click(d, 2);
    });
    EXPECT_EQ(Reactions(1), before);
    EXPECT_EQ(m_reloads, 0);
    EXPECT_EQ(m_modified, 0);
}

TEST_F(ReactionDialogs, AnEmptySetIsNotOfferedAndAddingNeedsAChosenSet)
{
    // Three sets announced, two held: the third is empty.
    const std::string path = WriteFile("two.txt", ReactionFile(3, {PierSet(1), AbutmentSet(50)}));
    const std::vector<double> before = Reactions(1);
    m_pairingScript = [&](CDlgReaction& d) {
        EXPECT_EQ(d.GetCaptionText(), "导入支反力");
        EXPECT_EQ(Entries(d, 1900), (std::vector<std::string>{"0#", "1#"}));
        ASSERT_EQ(List(d, 1901)->count(), m_bridge.GetAPCount());
        EXPECT_EQ(List(d, 1901)->item(0)->text().toStdString(), "0#桥台");
        EXPECT_EQ(d.Grid()->GetItemText(0, 0), "0#-双排支座-桥墩");
        EXPECT_EQ(d.Grid()->GetItemText(1, 2), "101");

        // No set chosen: adding pairs nothing.
        ClickItem(d, 1900, 0, Qt::ControlModifier);
        ASSERT_TRUE(List(d, 1900)->selectedItems().isEmpty());
        ClickItem(d, 1901, 2);
        Click(d, 1500);
        EXPECT_TRUE(Entries(d, 1902).empty());

        // The abutment set: one row, "-" in the second column.
        ClickItem(d, 1900, 1);
        EXPECT_EQ(d.Grid()->GetItemText(0, 0), "1#-单排支座-桥台");
        EXPECT_EQ(d.Grid()->GetItemText(1, 1), "50");
        EXPECT_EQ(d.Grid()->GetItemText(13, 1), "62");
        for (int r = 1; r <= 13; ++r)
            EXPECT_EQ(d.Grid()->GetItemText(r, 2), "-") << r;
        ClickItem(d, 1901, 4);
        Click(d, 1500);
        EXPECT_EQ(Entries(d, 1902), (std::vector<std::string>{"将 1# 支反力设置到 2#桥墩", "将 1# 支反力设置到 4#桥墩"}));
        EXPECT_EQ(List(d, 1901)->count(), m_bridge.GetAPCount() - 2);

        // OK asks, No keeps the dialog open; Cancel asks, Yes leaves without a change.
        m_prompt.answers = {IDNO};
        Click(d, 1);
        EXPECT_TRUE(m_prompt.Contains("确定导入当前选定的支反力吗?"));
        EXPECT_TRUE(d.isVisible());
        m_prompt.answers = {IDYES};
        Click(d, 2);
        EXPECT_TRUE(m_prompt.Contains("放弃当前导入支反力的操作吗?"));
    };
    RunAssistant([&](CDlgAPDataAssist& d) {
        Import(d, path);
        EXPECT_EQ(m_pairingRuns, 1);
        ASSERT_EQ(d.ReactionSets().size(), 3u);
        EXPECT_TRUE(d.ReactionSets()[2].empty());
        Click(d, 2);
    });
    EXPECT_EQ(Reactions(1), before);
    EXPECT_EQ(m_reloads, 0);
    EXPECT_EQ(m_modified, 0);
}

TEST_F(ReactionDialogs, OkAndCancelAfterAnAppliedImportBothShowTheNewReactions)
{
    const std::string path = WriteFile("three.csv", ReactionFile(3, {PierSet(1), PierSet(1000), AbutmentSet(50)}));
    for (const int close : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(close == IDOK ? "OK" : "Cancel");
        m_bridge = CENTbridge();
        m_reloads = m_modified = 0;
        m_pairingScript = [&](CDlgReaction& d) {
            // An empty pair list is refused on OK.
            m_prompt.prompts.clear();
            Click(d, 1);
            EXPECT_TRUE(m_prompt.Contains("请先设定各个墩台需要导入的支反力!"));
            // All at once: sets 0, 1, 2, 0, 1, ... for the supports in order.
            Click(d, 1503);
            EXPECT_TRUE(Entries(d, 1901).empty());
            ASSERT_EQ(List(d, 1902)->count(), m_bridge.GetAPCount());
            EXPECT_EQ(Entries(d, 1902)[3], "将 0# 支反力设置到 3#桥墩");
            // A pair taken back puts its support back in order.
            ClickItem(d, 1902, 1);
            Click(d, 1501);
            EXPECT_EQ(Entries(d, 1901), (std::vector<std::string>{"1#桥墩"}));
            ClickItem(d, 1900, 1);
            ClickItem(d, 1901, 0);
            Click(d, 1500);
            m_prompt.answers = {IDYES};
            Click(d, 1);
        };
        const int result = RunAssistant([&](CDlgAPDataAssist& d) {
            Import(d, path, 3);
            EXPECT_EQ(m_modified, 1);
            // The assistant shows the current support's new reactions at once.
            EXPECT_EQ(d.Grid()->GetItemText(0, 0), "0#桥台-单排支座");
            EXPECT_EQ(d.Grid()->GetItemText(1, 1), "1");
            Click(d, 1501);
            EXPECT_EQ(d.Grid()->GetItemText(1, 1), "1000");
            EXPECT_EQ(d.Grid()->GetItemText(1, 2), "1100");
            EXPECT_EQ(m_reloads, 0);
            Click(d, close == IDOK ? 1 : 2);
        });
        EXPECT_EQ(result, close);
        EXPECT_EQ(m_reloads, 1);
        // Support 0 (an abutment) took row 1 of pier set 0; support 1 set 1 (two rows); support 2
        // the abutment set: one row, the second zeroed.
        EXPECT_EQ(Reactions(0)[0], 1);
        EXPECT_EQ(Reactions(0).size(), 13u);
        EXPECT_EQ(Reactions(1)[13], 1100);
        EXPECT_EQ(m_bridge.AP(1).m_Superstructure.m_nTwoRows, 1);
        // The second row it turned on starts as the first, so that the support saves as it stands.
        EXPECT_GT(m_bridge.AP(1).m_Bearings.Row(false).count, 0);
        EXPECT_EQ(m_bridge.AP(1).m_Bearings.Row(false).count, m_bridge.AP(1).m_Bearings.Row(true).count);
        EXPECT_EQ(Reactions(2)[12], 62);
        EXPECT_EQ(Reactions(2)[13], 0);
        EXPECT_EQ(m_bridge.AP(2).m_Superstructure.m_nTwoRows, 0);
        EXPECT_EQ(Reactions(3)[0], 1);
    }
}

TEST_F(ReactionDialogs, NavigationStopsAtBothEndsAndAOneRowSupportShowsDashes)
{
    const int last = m_bridge.GetAPCount() - 1;
    RunAssistant([&](CDlgAPDataAssist& d) {
        EXPECT_EQ(d.GetCaptionText(), "墩台数据助手");
        EXPECT_TRUE(d.IsControlEnabled(1500));
        EXPECT_TRUE(d.IsControlEnabled(1501));
        const std::string first = d.Grid()->GetItemText(0, 0);
        Click(d, 1500);  // 前一个 at the first support changes nothing
        EXPECT_EQ(d.GetCurrentAP(), 0);
        EXPECT_EQ(d.Grid()->GetItemText(0, 0), first);
        EXPECT_TRUE(d.IsControlEnabled(1500));

        Key(d, Qt::Key_End);  // the last support chosen in the list: 后一个 stays enabled
        EXPECT_EQ(d.GetCurrentAP(), last);
        Click(d, 1501);
        EXPECT_EQ(d.GetCurrentAP(), last);
        EXPECT_EQ(d.Grid()->GetItemText(0, 0), m_bridge.GetAPName(last) + "-单排支座");
        for (int r = 1; r < d.Grid()->GetRowCount(); ++r)
            EXPECT_EQ(d.Grid()->GetItemText(r, 2), "-") << r;

        Click(d, 1500);
        EXPECT_EQ(d.GetCurrentAP(), last - 1);
        Key(d, Qt::Key_Home);
        Click(d, 1501);  // to support 1
        Click(d, 1500);  // back to 0: 前一个 disables itself
        EXPECT_EQ(d.GetCurrentAP(), 0);
        EXPECT_FALSE(d.IsControlEnabled(1500));
        EXPECT_TRUE(d.IsControlEnabled(1501));
        for (int i = 0; i < last; ++i)
            Click(d, 1501);
        EXPECT_EQ(d.GetCurrentAP(), last);
        EXPECT_FALSE(d.IsControlEnabled(1501));
        EXPECT_TRUE(d.IsControlEnabled(1500));
        Click(d, 1);
    });
    EXPECT_EQ(m_modified, 0);  // looking changes nothing
}

TEST_F(ReactionDialogs, BothGridsTakeTheirLabelsFromTheBridgesDesignCode)
{
    struct Case {
        int code;
        int rows;
        const char* label1;
        const char* heading;
    } cases[] = {
        {0, 14, "上部结构重力引起的最大支座反力", "0#桥台-单排支座"},
        {1, 14, "上部结构重力引起的支点反力", "1#桥台-单排支座"},
        {2, 14, "上部结构重力引起的最大支座反力", "0#桥台-单排支座"},  // the loads of the 2004 series
    };
    const std::string path = WriteFile("one.txt", ReactionFile(1, {PierSet(1)}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_bridge.m_ProjectInfo.m_nCodeIndex = c.code;
        m_pairingScript = [&](CDlgReaction& d) {
            EXPECT_EQ(d.Grid()->GetRowCount(), c.rows);
            EXPECT_EQ(d.Grid()->GetItemText(1, 0), c.label1);
            EXPECT_EQ(d.Grid()->GetItemText(c.rows - 1, 1), "13");  // the bearing line of row 1
            m_prompt.answers = {IDYES};
            Click(d, 2);
        };
        RunAssistant([&](CDlgAPDataAssist& d) {
            ASSERT_EQ(d.Grid()->GetRowCount(), c.rows);
            EXPECT_EQ(d.Grid()->GetColumnCount(), 3);
            EXPECT_EQ(d.Grid()->GetItemText(1, 0), c.label1);
            EXPECT_EQ(d.Grid()->GetItemText(c.rows - 1, 0), "支座线位置");
            EXPECT_EQ(d.Grid()->GetItemText(0, 0), c.heading);
            EXPECT_EQ(d.Item<ui::CGridCtrl>(801)->GetRowCount(), 0);  // the main parameters stay empty
            Import(d, path);
            Click(d, 2);
        });
    }
}

TEST_F(ReactionDialogs, TheExportProposesTheDataFilesTitleAndWritesTheChosenSeparator)
{
    const std::string csv = m_dir.File("大桥.csv");
    RunAssistant([&](CDlgAPDataAssist& d) {
        Answer(csv, 3);
        Click(d, 1503);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_FALSE(m_requests[0].open);
        EXPECT_EQ(m_requests[0].initialPath, m_dir.File("大桥.txt"));
        EXPECT_NE(m_requests[0].initialPath, m_owner.dataFilePath);

        // Yes to exporting before an import, then the save dialog cancelled: no import.
        m_prompt.answers = {IDYES};
        Click(d, 1502);
        EXPECT_EQ(m_requests.size(), 2u);
        EXPECT_FALSE(m_requests[1].open);
        Click(d, 2);
    });
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(csv);
    const std::string text = Cp936ToUtf8(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(text.rfind("Ostrel下部计算支反力数据\r\n", 0), 0u);
    EXPECT_NE(text.find("墩台总数,7\r\n"), std::string::npos);
    EXPECT_EQ(m_modified, 0);

    // A bridge not saved yet (no path, or the view's filter) proposes no name.
    for (const char* data : {"", "*.brg"}) {
        m_owner.dataFilePath = data;
        m_requests.clear();
        RunAssistant([&](CDlgAPDataAssist& d) {
            Click(d, 1503);
            Click(d, 2);
        });
        ASSERT_EQ(m_requests.size(), 1u) << data;
        EXPECT_EQ(m_requests[0].initialPath, "") << data;
    }
}

TEST_F(ReactionDialogs, TheViewsRunnerTellsWhetherAnImportChangedTheSupports)
{
    const std::string path = WriteFile("one.txt", ReactionFile(1, {PierSet(1)}));
    m_pairingScript = [&](CDlgReaction& d) {
        Click(d, 1503);
        m_prompt.answers = {IDYES};
        Click(d, 1);
    };
    m_assistScript = [&](CDlgAPDataAssist& d) { Click(d, 2); };
    EXPECT_FALSE(RunAPDataAssist(m_bridge, m_owner.dataFilePath));
    m_assistScript = [&](CDlgAPDataAssist& d) {
        Import(d, path);
        Click(d, 2);
    };
    EXPECT_TRUE(RunAPDataAssist(m_bridge, m_owner.dataFilePath));
    EXPECT_EQ(Reactions(1)[13], 101);
}

TEST_F(ReactionDialogs, TheSingleSupportModeAppliesTheFirstPairToTheOwnersRecord)
{
    TSuperstructure record;
    record.m_Reactions.assign(26, 5.0);
    record.m_nTwoRows = 1;
    TReactionDialogOwner owner;
    owner.support = &record;
    owner.codeIndex = 1;
    owner.setModified = [this] { ++m_modified; };
    const std::vector<TReactionSet> sets = {{}, AbutmentSet(50), PierSet(1)};
    m_pairingScript = [&](CDlgReaction& d) {
        EXPECT_EQ(d.Grid()->GetItemText(1, 0), "上部结构重力引起的支点反力");
        EXPECT_EQ(Entries(d, 1900), (std::vector<std::string>{"1#", "2#"}));
        EXPECT_EQ(Entries(d, 1901), (std::vector<std::string>{"当前墩台"}));
        Click(d, 1503);
        EXPECT_EQ(Entries(d, 1902), (std::vector<std::string>{"将 1# 支反力设置到 当前墩台"}));
        m_prompt.answers = {IDYES};
        Click(d, 1);
    };
    CDlgReaction dlg(owner, sets);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_modified, 1);
    EXPECT_EQ(record.m_nTwoRows, 0);
    EXPECT_EQ(record.m_Reactions[0], 50);
    EXPECT_EQ(record.m_Reactions[13], 0);
}

// A file is read by what it is, whatever filter the open dialog showed: a reaction list under the
// data files' filter gives its set, a bridge's data file under the lists' filter its supports'.
TEST_F(ReactionDialogs, AnImportReadsAFileByWhatItIsWhateverTheChosenFilter)
{
    const std::string list = WriteFile("list.txt", ReactionFile(1, {PierSet(1)}));
    const std::string data = m_dir.File("桥.brg");
    ASSERT_TRUE(CENTbridge(m_bridge).SaveToFile(data));
    std::vector<size_t> offered;
    m_pairingScript = [&](CDlgReaction& d) {
        offered.push_back(Entries(d, 1900).size());
        m_prompt.answers.push_back(IDYES);
        Click(d, 2);
    };
    RunAssistant([&](CDlgAPDataAssist& d) {
        Import(d, list, 1);
        Import(d, data, 2);
        Click(d, 2);
    });
    EXPECT_EQ(offered, (std::vector<size_t>{1, size_t(m_bridge.GetAPCount())}));
    // No message on the way: the question whether to export first, and whether to leave the pairing.
    std::vector<std::string> texts;
    for (const auto& p : m_prompt.prompts)
        texts.push_back(p.text);
    const std::string exportFirst = "导入支反力信息前，是否导出当前支反力信息？", leave = "放弃当前导入支反力的操作吗?";
    EXPECT_EQ(texts, (std::vector<std::string>{exportFirst, leave, exportFirst, leave}));
}

// A reaction list that cannot be written is an error, titled and marked as every file error is.
TEST_F(ReactionDialogs, AnExportThatCannotBeWrittenIsAnError)
{
    const std::string blocked = m_dir.File("大桥.txt");
    std::filesystem::create_directory(blocked);  // a folder holds the list's name
    RunAssistant([&](CDlgAPDataAssist& d) {
        Answer(blocked, 1);
        Click(d, 1503);
        Click(d, 2);
    });
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_NE(m_prompt.prompts[0].text.find(blocked), std::string::npos) << m_prompt.prompts[0].text;
    EXPECT_EQ(m_prompt.prompts[0].caption, "错误");
    EXPECT_EQ(m_prompt.prompts[0].flags & 0xF0, unsigned(MB_ICONERROR));
}
