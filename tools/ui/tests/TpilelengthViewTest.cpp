// The pile length calculator through its view: the form and the soil grid, the layer count, saving
// and reopening ".pln" files, the calculation through the stand-in service, the preview and the
// borehole files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "model/CalcServiceLink.h"
#include "model/ProgramOptions.h"
#include "model/ValueRecord.h"
#include "model/support/SupportFile.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridCtrl.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilelengthView.h"

namespace {

const char* const kFreeLengthText = "考虑自由桩长之后，仍有部分桩身高出已有土层，高出部分程序将自动按自由桩长考虑！";

// Records every prompt; answers Yes/No questions from a queue (then No), the others with OK.
class CPrompts : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        if ((flags & 0xF) == MB_YESNO && !answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    int Count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& t : texts)
            n += t.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> texts;
    std::vector<int> answers;
};

std::string BookText(const std::vector<uint8_t>& bytes)
{
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16ToUtf8(units);
}

class PileLengthViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest& req, std::string& path) {
            m_requests.push_back(req);
            if (m_fileAnswers.empty())
                return false;
            path = m_fileAnswers.front().first;
            if (req.chosenFilter)
                *req.chosenFilter = m_fileAnswers.front().second;
            m_fileAnswers.erase(m_fileAnswers.begin());
            return !path.empty();
        });
        RegisterViewClass(252, [] { return new CTpilelengthView; }, "pln");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        g_Options.editorPath = "/bin/true";  // the book opens in an editor that does nothing
        m_frame->SelectStructure(*m_frame->FindNode(252));
        m_view = dynamic_cast<CTpilelengthView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        m_grid = m_view->GetGrid();
        ASSERT_NE(m_grid, nullptr);
    }
    void TearDown() override
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
        SetMessagePrompt(m_prevPrompt);
        SetPreviewDialogRunner(nullptr);
    }

    std::string SaveAs(const std::string& name)
    {
        const std::string path = m_files.File(name);
        m_fileAnswers = {{path, 1}};
        m_view->OnButtonClicked(1595);
        return path;
    }
    void Type(int id, const std::string& text) { m_view->Item<QLineEdit>(id)->setText(QString::fromStdString(text)); }
    std::string Cell(int row, int col) const { return m_grid->GetItemText(row, col); }
    // The editor a cell opens (its widget class and, for a drop-down, its texts).
    std::vector<std::string> EditorOf(int row, int col)
    {
        m_grid->setCurrentCell(row, col);
        EXPECT_TRUE(m_grid->EditCell(row, col));
        std::vector<std::string> out;
        if (auto* cb = qobject_cast<QComboBox*>(m_grid->m_editor)) {
            out.push_back("combo");
            for (int i = 0; i < cb->count(); ++i)
                out.push_back(cb->itemText(i).toStdString());
        } else {
            out.push_back("plain");
        }
        m_grid->EndEditing();
        return out;
    }

    // A click on a cell of the shown grid, as the user makes it.
    void ClickCell(int row, int col)
    {
        const QModelIndex index = m_grid->model()->index(row, col);
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(index).center());
    }
    // Waits (up to a second) for a message of a check posted to the event loop.
    void WaitForPrompt()
    {
        for (int wait = 0; wait < 100 && m_prompt.texts.empty(); ++wait)
            QTest::qWait(10);
    }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    CPrompts m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::pair<std::string, int>> m_fileAnswers;  // path ("" cancels) and chosen filter
    std::vector<ui::FileDialogRequest> m_requests;
    std::unique_ptr<CMainFrame> m_frame;
    CTpilelengthView* m_view = nullptr;
    ui::CGridCtrl* m_grid = nullptr;
};

TEST_F(PileLengthViewTest, NodeShowsThePileDataAndTheSoilGrid)
{
    EXPECT_EQ(m_view->m_strPath, "*.pln");
    EXPECT_EQ(m_view->GetViewTypeName(), "桩长计算");
    EXPECT_EQ(m_view->m_viewNames, (std::vector<std::string>{"桩土信息"}));
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(m_view->GetDlgItemText(1100), "3");
    EXPECT_EQ(m_view->GetDlgItemText(1101), "7000");
    EXPECT_EQ(m_view->GetDlgItemText(1102), "0.7");
    EXPECT_EQ(m_view->GetDlgItemText(1103), "1.5");
    EXPECT_EQ(m_view->Item<QComboBox>(1200)->currentText().toStdString(), "按摩擦桩计算");
    EXPECT_EQ(m_view->Item<QComboBox>(1201)->count(), 2);
    EXPECT_FALSE(m_view->IsControlEnabled(1201));
    EXPECT_EQ(m_view->Item<QComboBox>(1202)->itemText(1).toStdString(), "矩形");
    EXPECT_FALSE(m_view->IsControlVisible(1109));
    EXPECT_FALSE(m_view->IsControlVisible(1110));
    EXPECT_FALSE(m_view->IsControlVisible(1111));
    EXPECT_FALSE(m_view->IsControlVisible(1500));
    EXPECT_EQ(m_view->GetDlgItemText(1300), "未见地下水");
    ASSERT_EQ(m_grid->GetRowCount(), 4);
    ASSERT_EQ(m_grid->GetColumnCount(), 12);
    EXPECT_EQ(Cell(0, 8), "frk(MPa)");
    EXPECT_EQ(Cell(0, 2), " 性质 ");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(2, 1), "10.00");
    EXPECT_EQ(Cell(2, 2), "岩层");  // the default rock layer, named "土层"
    EXPECT_EQ(Cell(2, 8), "2.0");
    EXPECT_EQ(Cell(1, 6), "透水");
    EXPECT_EQ(m_grid->GetItemFormat(1, 2) & ui::DT_CENTER, unsigned(ui::DT_CENTER));
    EXPECT_EQ(m_grid->GetItemFormat(1, 3) & ui::DT_RIGHT, unsigned(ui::DT_RIGHT));

    // Only the selected cell of the nature and permeability columns offers its list.
    const std::vector<std::string> nature = EditorOf(1, 2);
    ASSERT_EQ(nature.size(), 11u);
    EXPECT_EQ(nature[0], "combo");
    EXPECT_EQ(nature[2], "岩层");
    EXPECT_EQ(EditorOf(2, 6), (std::vector<std::string>{"combo", "不透水", "透水"}));
    EXPECT_EQ(EditorOf(1, 3), (std::vector<std::string>{"plain"}));
    m_grid->setCurrentCell(1, 1);
    EXPECT_EQ(EditorOf(2, 3), (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(GetActiveDocument()->IsModified());  // an ended cell edit

    // A rectangular pile shows its second side; another design code keeps the grid of code 0.
    m_view->Item<QComboBox>(1202)->setCurrentIndex(1);
    m_view->Notify(1202, ui::SelChange);
    EXPECT_TRUE(m_view->IsControlVisible(1109));
    EXPECT_TRUE(m_view->IsControlVisible(1009));
    m_view->GetProjectInfo().m_nCodeIndex = 1;
    m_view->OnCodeChanged();
    EXPECT_EQ(m_grid->GetColumnCount(), 12);
    EXPECT_EQ(Cell(0, 6), "透水性");
    EXPECT_EQ(EditorOf(1, 6), (std::vector<std::string>{"combo", "不透水", "透水"}));
}

TEST_F(PileLengthViewTest, LayerCountKeepsTypedCellsAndRefusesNonsense)
{
    m_grid->SetItemText(1, 1, "7.5");  // typed, not yet taken
    m_grid->SetItemText(3, 4, "123");
    Type(1100, "5");
    EXPECT_TRUE(m_view->IsControlVisible(1500));
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    m_fileAnswers = {{"", 1}};  // the save dialog of a new project, cancelled
    m_view->OnButtonClicked(1500);
    EXPECT_FALSE(m_view->IsControlVisible(1500));
    ASSERT_EQ(m_view->GetData().m_Layers.size(), 5u);
    ASSERT_EQ(m_grid->GetRowCount(), 6);
    EXPECT_EQ(Cell(1, 1), "7.50");
    EXPECT_EQ(Cell(5, 4), "123.0");  // a copy of the last layer as typed
    EXPECT_EQ(Cell(5, 0), "5");
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    for (const char* bad : {"0", "-2", "abc", "100000"}) {
        m_prompt.texts.clear();
        Type(1100, bad);
        m_fileAnswers = {{"", 1}};
        m_view->OnButtonClicked(1500);
        ASSERT_EQ(m_prompt.texts.size(), 1u) << bad;
        EXPECT_TRUE(m_prompt.texts[0] == "土层数必须为大于0 的整数!" || m_prompt.texts[0] == "土层数不能大于500!")
            << m_prompt.texts[0];
        EXPECT_EQ(m_view->GetDlgItemText(1100), "5") << bad;
        EXPECT_FALSE(m_view->IsControlVisible(1500));
        EXPECT_EQ(m_grid->GetRowCount(), 6);
    }

    // An unconfirmed count is applied before saving: the file's count and layers agree.
    Type(1100, "2");
    const std::string path = SaveAs("两层.pln");
    CTpilelength saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_TRUE(saved.LoadComplete());
    ASSERT_EQ(saved.m_Layers.size(), 2u);
    EXPECT_DOUBLE_EQ(saved.m_Layers[0].m_dThickness, 7.5);
    // The default rock layer stays rock through the grid.
    EXPECT_EQ(saved.m_Layers[1].m_nRock, 1);
    EXPECT_EQ(m_grid->GetRowCount(), 3);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

TEST_F(PileLengthViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    Type(1101, "6000");
    Type(1107, "3");
    m_grid->SetItemText(1, 2, "砂土:中砂");
    const std::string path = SaveAs("桩长.pln");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    {
        CTpilelength p;
        ASSERT_TRUE(p.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(p.m_dNd, 6000);
        EXPECT_EQ(p.m_Layers[0].m_nRock, 5);
    }
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(m_view->GetDlgItemText(1101), "7000");
    EXPECT_EQ(Cell(1, 2), "土层");
    m_fileAnswers = {{path, 1}};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(m_view->GetDlgItemText(1101), "6000");
    EXPECT_EQ(Cell(1, 2), "砂土:中砂");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // The pile top 3 m above the soil top: the free length is corrected, and said so once.
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{kFreeLengthText}));
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("桩长_结果_桩长计算.txt"));
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
    const std::string text = BookText(book);
    EXPECT_NE(text.find("\t\t\t桩长计算"), std::string::npos);
    EXPECT_NE(text.find("桩顶设计荷载Nd(kN)：6000.000 kN"), std::string::npos);
    EXPECT_NE(text.find("自由桩长    h0(m) ：0.000 m, 修正自由桩长    h0(m) ：3.000 m"), std::string::npos);
    EXPECT_NE(text.find("│砂土:中砂\r\n"), std::string::npos);
    EXPECT_NE(text.find("计算桩长："), std::string::npos) << text.substr(text.find("[桩长计算结果]"));
    EXPECT_EQ(text.find("计算失败"), std::string::npos);
    // The view keeps the entered free length.
    EXPECT_EQ(m_view->GetDlgItemText(1105), "0");
}

TEST_F(PileLengthViewTest, CalculateRefusesUnsavedDataAndAMissingService)
{
    m_prompt.answers = {IDNO};
    EXPECT_EQ(m_view->OnCalculate(0), 2);
    EXPECT_EQ(m_prompt.Count("计算前请先保存数据文件，是否保存？"), 1);
    SaveAs("无服务.pln");
    g_CalcService.Disconnect();
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 99);
    EXPECT_EQ(m_prompt.Count("Korvi设计系统通讯连接失败！"), 1);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("无服务_结果_桩长计算.txt")));
    // The preview is refused the same way.
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    m_view->DrawPreview(&pictal, 1, 0);
    EXPECT_TRUE(recorder->Calls().empty());
    EXPECT_EQ(m_prompt.Count("Korvi设计系统通讯连接失败！"), 2);
}

TEST_F(PileLengthViewTest, PreviewDrawsTheSoilColumnAndTellsTheFreeLengthOnce)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    Type(1107, "10");
    Type(1105, "2");
    Type(1108, "5");
    SetPreviewDialogRunner([&](CGeneralView& view) {
        for (int redraw = 0; redraw < 3; ++redraw) {  // selection, refresh, dimension toggle
            recorder->ClearCalls();
            view.DrawPreview(&pictal, redraw % 2, 0);
        }
    });
    m_view->OnButtonClicked(1596);
    EXPECT_EQ(m_prompt.Count(kFreeLengthText), 1);
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    EXPECT_EQ(calls.rfind("xClean", 0), 0u);
    EXPECT_NE(calls.find("\"桩长计算\""), std::string::npos);
    EXPECT_NE(calls.find("\"L0=5.0m\""), std::string::npos);
    EXPECT_NE(calls.find("\"L=") , std::string::npos) << calls;
    EXPECT_EQ(calls.find("桩长待计算"), std::string::npos);
    // A new preview tells again; the screen keeps the entered value.
    m_view->OnButtonClicked(1596);
    EXPECT_EQ(m_prompt.Count(kFreeLengthText), 2);
    EXPECT_EQ(m_view->GetDlgItemText(1105), "2");
    EXPECT_EQ(m_view->m_strPath, "*.pln");  // the preview reads the screen, not a file
}

TEST_F(PileLengthViewTest, BoreholeExportAndImport)
{
    // Export with the comma filter, beside the data file's name.
    SaveAs("孔.pln");
    const std::string csv = m_files.File("孔.csv");
    m_fileAnswers = {{csv, 3}};
    m_view->OnButtonClicked(1502);
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.back().initialPath, m_files.File("孔.txt"));
    EXPECT_TRUE(m_view->IsBoreholeSaved());
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(csv);
    const std::string text = Cp936ToUtf8(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(text.rfind("序号,层厚h(m),性质,", 0), 0u) << text;
    EXPECT_NE(text.find(" 2 ,10.00,岩层,60.00,"), std::string::npos) << text;

    // A header-only file leaves the layers and says so; no question while the layers are exported.
    const std::string empty = m_files.File("空.txt");
    const auto headerEnd = std::find(bytes.begin(), bytes.end(), uint8_t('\n'));
    ASSERT_NE(headerEnd, bytes.end());
    testsupport::WriteFileBytes(empty, std::vector<uint8_t>(bytes.begin(), headerEnd + 1));
    m_prompt.texts.clear();
    m_fileAnswers = {{empty, 2}};
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(m_prompt.Count("没有可读取的土层信息"), 1);
    EXPECT_EQ(m_prompt.Count("是否导出当前钻孔信息"), 0);
    EXPECT_EQ(m_grid->GetRowCount(), 4);

    // A file with malformed lines: its layers alone, the lines listed.
    const std::string mixed = m_files.File("混.txt");
    const std::string content = Utf8ToCp936("1 3 砂土:中砂 40 200 19 透水 2 0 0.5 0.02 1\r\n1 2 3\r\n"
                                            "2 4 粉土 30 150 18 不透水 1.5 0 0.5 0.02 1\r\n");
    testsupport::WriteFileBytes(mixed, std::vector<uint8_t>(content.begin(), content.end()));
    m_prompt.texts.clear();
    m_fileAnswers = {{mixed, 2}};
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(m_prompt.Count("第2行"), 1);
    ASSERT_EQ(m_grid->GetRowCount(), 3);
    EXPECT_EQ(Cell(2, 2), "粉土");
    EXPECT_EQ(Cell(2, 6), "不透水");
    EXPECT_EQ(m_view->GetDlgItemText(1100), "2");
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // After an edit the import first offers the export; a damaged ".pln" changes nothing.
    m_grid->setCurrentCell(1, 1);
    m_grid->EditCell(1, 1);
    m_grid->EndEditing();
    EXPECT_FALSE(m_view->IsBoreholeSaved());
    const std::string damaged = m_files.File("坏.pln");
    std::vector<uint8_t> pln = testsupport::ReadFileBytes(m_files.File("孔.pln"));
    pln.resize(pln.size() - 10);
    testsupport::WriteFileBytes(damaged, pln);
    m_prompt.texts.clear();
    m_prompt.answers = {IDNO};
    m_fileAnswers = {{damaged, 1}};
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(m_prompt.Count("是否导出当前钻孔信息"), 1);
    // A ".pln" cut inside a layer is refused with the framework's message, like every data file.
    EXPECT_EQ(m_prompt.texts.size(), 2u);
    EXPECT_EQ(m_prompt.Count("坏.pln"), 1);
    EXPECT_EQ(m_prompt.Count("这可能是由于您打开了一个老版本的数据文件造成的"), 0);
    EXPECT_EQ(m_grid->GetRowCount(), 3);
    EXPECT_EQ(Cell(2, 2), "粉土");

    // A whole ".pln" gives its layers.
    m_fileAnswers = {{m_files.File("孔.pln"), 1}};
    m_prompt.answers = {IDNO};
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(m_grid->GetRowCount(), 4);
    EXPECT_TRUE(m_view->IsBoreholeSaved());
}

TEST_F(PileLengthViewTest, TheKindCellShowsEachLayersNatureAndAChoiceThereSetsIt)
{
    // Arrange: on screen; layers 2 and 3 are the default rock layers, named "土层".
    m_frame->show();
    const std::string path = SaveAs("性质.pln");
    EXPECT_EQ(Cell(1, 2), "土层");
    EXPECT_EQ(Cell(2, 2), "岩层");
    EXPECT_EQ(Cell(3, 2), "岩层");

    // Act: "土层" chosen from the list of layer 2's kind cell, with the keys.
    ClickCell(2, 2);
    QTest::keyClick(m_grid, Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(m_grid->m_editor);
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->width(), list->sizeHint().width());  // its texts whole, not "土|"
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(2, 2), "土层");
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);

    // Assert: layer 2 is soil now, layer 3 still rock; the file, the book's nature column, a
    // borehole export and its import all keep each layer's nature.
    auto natures = [](const CTpilelength& p) {
        std::vector<int> n;
        for (const CSoil& s : p.m_Layers)
            n.push_back(s.m_nRock);
        return n;
    };
    CTpilelength saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(natures(saved), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(saved.m_Layers[2].m_strName, "土层");
    ASSERT_EQ(m_view->OnCalculate(0), 1);
    const std::string book = BookText(testsupport::ReadFileBytes(m_files.File("性质_结果_桩长计算.txt")));
    EXPECT_NE(book.find(" 2 │ 10.00│土层│"), std::string::npos) << book;
    EXPECT_NE(book.find(" 3 │"), std::string::npos);
    EXPECT_NE(book.substr(book.find(" 3 │")).find("│岩层│"), std::string::npos);

    const std::string csv = m_files.File("性质.csv");
    m_fileAnswers = {{csv, 3}};
    m_view->OnButtonClicked(1502);
    m_fileAnswers = {{csv, 3}};
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(natures(m_view->GetData()), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Cell(3, 2), "岩层");
}

TEST_F(PileLengthViewTest, ACellWithNoNumberIsToldOnceAndNothingIsSaved)
{
    // Arrange: on screen, saved.
    m_frame->show();
    const std::string path = SaveAs("数.pln");
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);

    // Act: "abc" typed as qk of layer 1, Enter.
    ClickCell(1, 3);
    QTest::keyClicks(m_grid, "a");  // starts the cell's edit
    ASSERT_NE(m_grid->m_editor, nullptr);
    QTest::keyClicks(m_grid->m_editor, "bc");
    QTest::keyClick(m_grid->m_editor, Qt::Key_Return);
    WaitForPrompt();
    EXPECT_EQ(Cell(1, 3), "abc");

    // Assert: the number message once, the cell current; Save says it once more and writes nothing.
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(std::make_pair(m_grid->GetFocusRow(), m_grid->GetFocusColumn()), std::make_pair(1, 3));
    m_prompt.texts.clear();
    m_grid->setCurrentCell(2, 1);
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
    WaitForPrompt();
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(std::make_pair(m_grid->GetFocusRow(), m_grid->GetFocusColumn()), std::make_pair(1, 3));
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // "确认修改" waits for the cell too: the layers stay as they are.
    m_prompt.texts.clear();
    m_view->SetDlgItemText(1100, "4");
    QTest::mouseClick(m_view->GetDlgItem(1500), Qt::LeftButton);
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(m_grid->GetRowCount(), 4);
    EXPECT_EQ(Cell(1, 3), "abc");
}

TEST_F(PileLengthViewTest, ConfirmingTheLayerCountOfANewProjectWritesTheChosenFile)
{
    m_frame->show();
    const std::string title = m_frame->windowTitle().toStdString();
    const struct {
        const char* name;  // "" cancels the dialog
        const char* qk;    // layer 1's qk
        bool written;
    } cases[] = {{"", "40.0", false}, {"坏.pln", "abc", false}, {"层.pln", "40.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->OnAppCommand(VC_NEW);
        m_grid->SetItemText(1, 3, c.qk);
        m_view->SetDlgItemText(1100, "4");
        const std::string path = *c.name ? m_files.File(c.name) : std::string();
        m_fileAnswers = {{path, 1}};
        QTest::mouseClick(m_view->GetDlgItem(1500), Qt::LeftButton);
        EXPECT_EQ(*c.name && std::filesystem::exists(path), c.written);
        if (!c.written) {
            EXPECT_EQ(m_view->m_strPath, "*.pln");
            EXPECT_EQ(m_frame->windowTitle().toStdString(), title);
            continue;
        }
        EXPECT_EQ(m_view->m_strPath, path);
        EXPECT_NE(m_frame->windowTitle().toStdString().find("层.pln"), std::string::npos);
        EXPECT_FALSE(GetActiveDocument()->IsModified());
        CTpilelength saved;
        ASSERT_TRUE(saved.LoadFromFile(path));
        EXPECT_EQ(saved.m_Layers.size(), 4u);
        EXPECT_EQ(saved.m_nLayerCount, 4);
    }
}

TEST_F(PileLengthViewTest, OlderFileWithRectangularPileOpensAtOnce)
{
    TValueRecord rec;
    rec.doubles = {8000, 1, 1.2, 0, 0, 0.7, 0, 0};
    rec.ints = {0, 0, 1, 1};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << rec << CSoil();
    }
    const std::string path = m_files.File("旧.pln");
    testsupport::WriteFileBytes(path, mem.Data());
    m_fileAnswers = {{path, 1}};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts[0];
    EXPECT_EQ(m_view->GetDlgItemText(1101), "8000");
    EXPECT_TRUE(m_view->IsControlVisible(1109));
    EXPECT_TRUE(m_view->IsControlVisible(1009));
    EXPECT_EQ(m_grid->GetRowCount(), 2);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

}  // namespace

TEST_F(PileLengthViewTest, ALayerCountThatIsNoWholeNumberIsToldWithTheFieldsName)
{
    SaveAs("层数.pln");
    for (auto [text, message] : {std::pair{"2.5", "土层总数必须为整数。"},
             std::pair{"1e300", "土层总数必须在-1000000000到1000000000之间。"}}) {
        Type(1100, text);
        m_prompt.texts.clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << text;
        EXPECT_EQ(m_prompt.texts, std::vector<std::string>{message});
        EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
    }
}

TEST_F(PileLengthViewTest, ACellOutsideItsColumnsRangeIsToldWithTheColumnsName)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());  // the defaults of a new project
    m_frame->show();
    const std::string path = SaveAs("层厚.pln");
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
    struct Case { int col; const char* text; const char* message; } cases[] = {
        {1, "0", "层厚h(m)必须大于0且不大于10000。"},
        {3, "1e300", "qk(kPa)必须在0到1000000000之间。"},
        {3, "-50", "qk(kPa)必须在0到1000000000之间。"},
        {5, "0", "γ(kN/m^3)必须大于0且不大于1000000000。"},
        {7, "-2", "k2必须在0到1000000000之间。"},
    };
    for (const Case& c : cases) {
        const std::string old = Cell(1, c.col);
        m_prompt.texts.clear();
        ClickCell(1, c.col);
        QTest::keyClicks(m_grid, QString::fromUtf8(c.text).left(1));  // starts the cell's edit
        ASSERT_NE(m_grid->m_editor, nullptr);
        QTest::keyClicks(m_grid->m_editor, QString::fromUtf8(c.text).mid(1));
        QTest::keyClick(m_grid->m_editor, Qt::Key_Return);
        WaitForPrompt();
        EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{c.message}));
        EXPECT_EQ(std::make_pair(m_grid->GetFocusRow(), m_grid->GetFocusColumn()), std::make_pair(1, c.col));
        // Save says it once more and writes nothing.
        m_prompt.texts.clear();
        QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
        WaitForPrompt();
        EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{c.message}));
        EXPECT_EQ(testsupport::ReadFileBytes(path), before);
        m_grid->SetItemText(1, c.col, old);
    }
}

// The borehole import reads a file by what it is, whatever filter the open dialog showed: the list
// the program exported comes in under the data files' filter and a data file under the lists'
// filter, each without a message. Open refuses a text file named as a data file and says so.
TEST_F(PileLengthViewTest, TheBoreholeImportReadsAFileByWhatItIsWhateverTheChosenFilter)
{
    const std::string pln = SaveAs("孔5.pln");
    const std::string bh5 = m_files.File("bh5.txt");
    m_fileAnswers = {{bh5, 1}};
    m_view->OnButtonClicked(1502);
    ASSERT_TRUE(std::filesystem::exists(bh5));
    const std::string named = m_files.File("列表.pln");  // the list under a data file's name
    std::filesystem::copy_file(bh5, named);
    const std::string layer = Cell(1, 2);
    const struct {
        std::string path;
        int filter;
    } cases[] = {{bh5, 1}, {pln, 2}, {named, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " under filter " + std::to_string(c.filter));
        m_grid->SetItemText(1, 2, "砂土:中砂");
        m_prompt.texts.clear();
        m_fileAnswers = {{c.path, c.filter}};
        m_view->OnButtonClicked(1501);
        EXPECT_EQ(Cell(1, 2), layer);
        EXPECT_EQ(m_prompt.texts.size(), size_t(m_prompt.Count("是否导出当前钻孔信息")));
    }

    m_prompt.texts.clear();
    m_fileAnswers = {{named, 1}};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"当前数据已修改，是否保存？", NoDataFileText(named)}));
    EXPECT_EQ(m_view->m_strPath, pln);
}

// A big file that is no borehole list lists only the first lines it could not read, then how many
// more, in one message; a list with few such lines lists them all.
TEST_F(PileLengthViewTest, TheBoreholeImportListsTheFirstUnreadLinesAndCountsTheRest)
{
    const size_t listed = CTpilelengthView::kListedSkippedLines;
    const struct {
        size_t badLines;
        size_t shown;
        std::string more;  // the closing count; empty: none
    } cases[] = {
        {3, 3, ""},
        {listed, listed, ""},
        {listed + 1, listed, "……另有1行格式不正确，也已跳过。"},
        {20000, listed, FormatC("……另有%zu行格式不正确，也已跳过。", size_t(20000) - listed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badLines);
        std::string content = "1 3 砂土:中砂 40 200 19 透水 2 0 0.5 0.02 1\r\n";
        for (size_t i = 0; i < c.badLines; ++i)
            content += "这不是钻孔数据 " + std::to_string(i) + "\r\n";
        content = Utf8ToCp936(content);
        const std::string path = m_files.File("大文件.txt");
        testsupport::WriteFileBytes(path, std::vector<uint8_t>(content.begin(), content.end()));
        m_prompt.texts.clear();
        m_prompt.answers = {IDNO};
        m_fileAnswers = {{path, 2}};
        m_view->OnButtonClicked(1501);
        ASSERT_EQ(m_prompt.Count("以下数据行格式不正确"), 1);
        const std::string& text = m_prompt.texts.back();
        size_t lines = 0;
        for (size_t at = text.find("行：有"); at != std::string::npos; at = text.find("行：有", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.shown);
        EXPECT_NE(text.find("第2行："), std::string::npos);
        EXPECT_EQ(text.find(FormatC("第%zu行：", listed + 2)), std::string::npos);
        if (c.more.empty())
            EXPECT_EQ(text.find("另有"), std::string::npos);
        else
            EXPECT_NE(text.find(c.more), std::string::npos) << text.substr(text.size() - 200);
        EXPECT_EQ(m_grid->GetRowCount(), 2);  // the one layer read
    }
}
