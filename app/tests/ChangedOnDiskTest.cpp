// A data file that another program changed since the view opened or last saved it is not
// overwritten unasked, in every view of the table: Save (Ctrl+S) and the save before a calculation
// (Ctrl+E) ask; 否 writes nothing (and no calculation runs on the unsaved data), 是 writes. A change
// of the same size in place with its modification time put back is asked about as any other. A file
// as the view itself wrote or opened it saves without a question, and so does one that is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/tests/AppFrameFixture.h"
#include "shell/Messages.h"
#include "testsupport/TestSupport.h"

namespace {

struct TViewCase {
    int node;
    const char* name;
    const char* extension;
    bool calculatesFromItsFirstPage;  // the section calculator calculates from its own pages only
};

const TViewCase kViews[] = {
    {103, "全桥计算", "brg", true},
    {201, "肋式桥台", "rba", true},
    {202, "柱式桥台", "pla", true},
    {203, "墙式桥台", "rwa", true},
    {206, "柱式桥墩", "prp", true},
    {207, "墙式桥墩", "mrp", true},
    {208, "薄壁空心墩", "hrp", true},
    {252, "桩长计算", "pln", true},
    {253, "桩基内力计算", "pgf", true},
    {254, "承台计算", "cap", true},
    {256, "钢筋混凝土计算", "rcc", false},
};

std::string ChangedQuestion(const std::string& path)
{
    return "数据文件“" + path + "”在打开或上次保存之后已被其他程序修改。是否用当前数据覆盖它？";
}

using ChangedOnDiskTest = AppFrameFixture<>;

// Other bytes behind the view's back, with a later time of change.
const std::vector<uint8_t> kOtherBytes = {'o', 't', 'h', 'e', 'r'};
void ChangeBehindTheViewsBack(const std::string& path)
{
    const auto before = std::filesystem::last_write_time(path);
    testsupport::WriteFileBytes(path, kOtherBytes);
    std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
}

// A change of the same size in place whose modification time is put back, as cp -p, rsync
// --inplace -t or an unpacker leave it: only the change time (and the bytes) tell.
void ChangeInPlaceWithTheTimePutBack(const std::string& path)
{
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(bytes.empty());
    bytes.back() ^= 0x5A;
    const auto before = std::filesystem::last_write_time(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock's step that stamps changes
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::filesystem::last_write_time(path, before);
}

const struct {
    const char* name;
    void (*change)(const std::string& path);
} kChanges[] = {
    {"other bytes, a later time", &ChangeBehindTheViewsBack},
    {"the same size in place, the time put back", &ChangeInPlaceWithTheTimePutBack},
};

}  // namespace

TEST_F(ChangedOnDiskTest, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo)
{
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const auto key = [this](Qt::Key k) {
        QTest::keyClick(m_frame.get(), k, Qt::ControlModifier);
        QApplication::processEvents();
    };
    for (const TViewCase& v : kViews) {
        SCOPED_TRACE(v.name);
        m_frame->SelectStructure(*m_frame->FindNode(v.node));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        const std::string path = m_files.File(std::string("数据.") + v.extension);
        // Other bytes put behind the view's back, then the modified project saved and 否 answered:
        // the question is asked and the other bytes stay.
        const auto refuseOverwrite = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const auto& change : kChanges) {
                SCOPED_TRACE(change.name);
                change.change(path);
                const std::vector<uint8_t> changed = testsupport::ReadFileBytes(path);
                view->SetModified(true);
                m_prompt.Clear();
                m_prompt.answers = {IDNO};
                key(Qt::Key_S);
                EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{ChangedQuestion(path)});
                // 是 loses the other program's change: Enter and Esc answer 否.
                if (!m_prompt.Shown().empty()) {
                    EXPECT_EQ(m_prompt.Shown()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
                }
                EXPECT_EQ(testsupport::ReadFileBytes(path), changed);
            }
        };

        // Arrange: the project saved to its file by the view, then saved again unchanged on disk.
        view->SetModified(true);
        m_fileAnswers = {path};
        m_prompt.Clear();
        key(Qt::Key_S);
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::vector<uint8_t> saved = testsupport::ReadFileBytes(path);
        view->SetModified(true);
        key(Qt::Key_S);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{}) << "a file the view wrote itself";
        EXPECT_FALSE(GetActiveDocument()->IsModified());

        // 否: nothing written, the project stays modified; the calculation's save asks too and no
        // calculation goes on.
        refuseOverwrite("a file the view saved");
        EXPECT_TRUE(GetActiveDocument()->IsModified());
        if (v.calculatesFromItsFirstPage) {
            m_prompt.Clear();
            m_prompt.answers = {IDYES, IDNO};  // save first: yes; overwrite: no
            const std::vector<uint8_t> changed = testsupport::ReadFileBytes(path);
            key(Qt::Key_E);
            EXPECT_EQ(m_prompt.Texts(), (std::vector<std::string>{"当前数据已修改，是否保存？", ChangedQuestion(path)}));
            EXPECT_EQ(testsupport::ReadFileBytes(path), changed);
            EXPECT_TRUE(GetActiveDocument()->IsModified());
            EXPECT_FALSE(GetActiveDocument()->IsCalculating());
        }

        // 是: the view's data are written; the file is then the view's own again.
        m_prompt.Clear();
        m_prompt.answers = {IDYES};
        key(Qt::Key_S);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{ChangedQuestion(path)});
        EXPECT_EQ(testsupport::ReadFileBytes(path).size(), saved.size());
        EXPECT_FALSE(GetActiveDocument()->IsModified());
        m_prompt.Clear();
        view->SetModified(true);
        key(Qt::Key_S);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{});

        // A file opened is the view's as it was read: changed after, it is asked about.
        m_prompt.Clear();
        m_fileAnswers = {path};
        view->OnAppCommand(VC_NEW);
        view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(view->m_strPath, path);
        m_prompt.Clear();
        refuseOverwrite("a file the view opened");

        // A file that is gone is simply written again.
        std::filesystem::remove(path);
        m_prompt.Clear();
        key(Qt::Key_S);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{});
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(GetActiveDocument()->IsModified());
    }
}
