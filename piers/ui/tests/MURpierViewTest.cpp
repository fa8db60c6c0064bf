// The wall pier through its user interface: the tree node, the four pages, its body page's exchange,
// visibility, foundation types and sketches, saving and reopening a ".mrp" file, the preview, the data
// check and a calculation through the stand-in service on the worker thread.
#include <QApplication>
#include <QComboBox>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "model/CalcServiceLink.h"
#include "model/codes/CodeContent.h"
#include "piers/MURpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using piertest::MURpierViewTest;

namespace {

std::string BookText(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype((bytes.size() - 2) / 2))
        .toStdString();
}

// Serialises a wall body record through the archive into memory, so two records can be compared
// byte for byte rather than field by field.
std::vector<uint8_t> Bytes(const TWallPierBody& record)
{
    CMemFile mem;
    {
        // The inner block ends the archive's life before mem.Data() is read, so the bytes are
        // taken only after the archive is done with the memory.
        CArchive ar(mem, CArchive::store);
        ar << record;
    }
    return mem.Data();
}

}  // namespace

// A fresh view opens on a new wall pier: four pages, the body on page 2, an unnamed ".mrp" path
// and an unmodified document.
TEST_F(MURpierViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewPier)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(2), "墩身数据");
    EXPECT_EQ(tabs->GetPage(2), &Body());
    EXPECT_EQ(Body().GetCaption(), "墙式墩墩身");
    EXPECT_EQ(m_view->m_strPath, "*.mrp");
    EXPECT_EQ(m_view->GetViewTypeName(), "墙式桥墩");
    EXPECT_EQ(m_view->GetStructureKind(), 2);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    // The constructor's wall.
    const std::pair<int, const char*> shown[] = {{1104, "7"}, {1107, "8"}, {1110, "1"}, {1105, "1.5"}, {1106, "0.5"},
        {1108, "6"}, {1109, "1.2"}, {1102, "-1"}, {1103, "-1"}};
    // Each control id is streamed with its failure, so a wrong default names the field it came
    // from.
    for (const auto& [id, text] : shown)
        EXPECT_EQ(Body().GetDlgItemText(id), text) << id;
    EXPECT_EQ(Body().IsDlgButtonChecked(1300), 1);
    // Design code 0: no behaviour factor; the foundation starts on a rectangular pile cap.
    for (int id : {1304, 1003, 1103})
        EXPECT_FALSE(Body().IsControlVisible(id)) << id;
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::RectangularCap);
    // The wall carries every bearing: the count can be edited.
    EXPECT_TRUE(m_view->m_tabSuperstructure.IsControlEnabled(1116));
}

// Each case goes from records into the controls and back into a second pier; the serialised bytes
// must match, so any field the archive writes and the page drops shows up here.
TEST_F(MURpierViewTest, RecordsThroughTheControlsComeBackUnchanged)
{
    struct Case {
        const char* name;
        int ends;
        int transition, factor;
        double K, q0;
    } cases[] = {
        {"round ends, computed stiffness", WALL_ENDS_SEMICIRCULAR, 0, 0, -1, -1},
        {"rectangular ends, transition pier", WALL_ENDS_RECTANGULAR, 1, 0, 65000, -1},
        {"behaviour factor", WALL_ENDS_SEMICIRCULAR, 0, 1, 0, 2.5},
    };
    for (const Case& c : cases) {
        CMURpier pier;
        TWallPierBody& w = pier.m_WallBody;
        w.SetDimensions(8.25, 9.5, 1.15, 1.75, 0.4, 7.5, 1.35, c.ends);
        w.SetCentroidOffset(0.3);
        w.SetMaterial(2, 1, 3, 0.045);
        w.SetTransverseStiffness(c.K);
        w.SetTransitionPier(c.transition);
        w.SetBehaviourFactorFlag(c.factor);
        w.SetBehaviourFactor(c.q0);
        Body().RecordsFromData(pier);
        // ExchangeData(false) fills the controls, since the end-shape button already reflects
        // c.ends afterwards; ExchangeData(true) then reads them back before RecordsToData.
        ASSERT_TRUE(Body().ExchangeData(false)) << c.name;
        EXPECT_EQ(Body().IsDlgButtonChecked(1300), c.ends) << c.name;
        ASSERT_TRUE(Body().ExchangeData(true)) << c.name;
        CMURpier back;
        Body().RecordsToData(back);
        EXPECT_EQ(Bytes(back.m_WallBody), Bytes(w)) << c.name;
    }
}

// The controls 1304, 1003 and 1103 are shown only under code 1; codes 0 and 2 hide them.
TEST_F(MURpierViewTest, BehaviourFactorFollowsTheDesignCode)
{
    CMURpier pier;
    pier.m_ProjectInfo.m_nCodeIndex = 1;
    m_view->ExchangeWithTabs(pier, false, false);
    for (int id : {1304, 1003, 1103})
        EXPECT_TRUE(Body().IsControlVisible(id)) << id;
    // Switching the project's code (as the project dialog does) shows or hides them at once and
    // refills the grade lists.
    auto switchTo = [&](int code) {
        m_view->GetProjectInfo().m_nCodeIndex = code;
        g_nCurrentCode = code;
        // Both the project's index and g_nCurrentCode are set before OnCodeChanged, as the project
        // dialog leaves them.
        m_view->OnCodeChanged();
    };
    switchTo(0);
    for (int id : {1304, 1003, 1103})
        EXPECT_FALSE(Body().IsControlVisible(id)) << id;
    // The grade list 1200 is refilled from option list 3 of the active code, so its count must
    // equal that list's size.
    EXPECT_EQ(Body().Item<QComboBox>(1200)->count(), int(GetCodeContent(0)->GetOptionList(3).size()));
    switchTo(1);
    EXPECT_TRUE(Body().IsControlVisible(1103));
    EXPECT_EQ(Body().Item<QComboBox>(1200)->count(), int(GetCodeContent(1)->GetOptionList(3).size()));
    // The 2013 series shows the page of the 2004 series.
    switchTo(2);
    for (int id : {1304, 1003, 1103})
        EXPECT_FALSE(Body().IsControlVisible(id)) << id;
    // Code 2 refills from code 0's content, not its own.
    EXPECT_EQ(Body().Item<QComboBox>(1200)->count(), int(GetCodeContent(0)->GetOptionList(3).size()));
    // g_nCurrentCode is global, so it is put back to 0 for the tests that follow.
    switchTo(0);
}

// Every foundation type from 0 to 11 is offered to the body page; a wall accepts exactly 0, 3, 7
// and 10.
TEST_F(MURpierViewTest, FoundationTypesOfAWall)
{
    std::vector<int> allowed;
    for (int type = 0; type <= 11; ++type)
        if (m_view->QueryBodyPage(type))
            allowed.push_back(type);
    EXPECT_EQ(allowed, (std::vector<int>{0, 3, 7, 10}));
}

TEST_F(MURpierViewTest, EditsRedrawTheirSketch)
{
    auto* recorder = new CPictalRecorder;
    CPictal target(recorder);
    recorder->Release();
    struct Case {
        int id;
        const char* view;  // what the wall draws: the elevation's 8 m top, the side's 1.2 m, the plan's arcs
    };
    // Each edit id is paired with a piece its redraw must contain; 1303 has an empty piece,
    // meaning its redraw draws nothing.
    for (const Case c : {Case{1107, "xRectangle(0,0,0.5,8,0,6,0,2,0,1)"}, Case{1104, "xRectangle(0,0,0.5,1.2,0,6,0,2,0,1)"},
             Case{1100, "xArc("}, Case{1300, "xArc("}, Case{1303, ""}}) {
        SCOPED_TRACE(c.id);
        recorder->ClearCalls();
        Body().RedrawSketch(c.id, &target);
        const auto& calls = recorder->Calls();
        ASSERT_FALSE(calls.empty());
        // Every redraw, even an empty one, ends with xUpdate.
        EXPECT_EQ(calls.back().ToString(), "xUpdate()");
        std::string all;
        for (const TPictalCall& call : calls)
            all += call.ToString() + "\n";
        // With no expected piece the only call allowed is the closing xUpdate.
        if (*c.view)
            EXPECT_NE(all.find(c.view), std::string::npos) << all.substr(0, 400);
        else
            EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(MURpierViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_view->GetTabs()->SelectPage(2);
    Body().SetDlgItemText(1104, "7.25");
    // Typing into the body page marks the document modified.
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    const std::string path = SaveAs("墙墩.mrp");
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        CMURpier pier;
        ASSERT_TRUE(pier.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(pier.m_WallBody.m_dHeight, 7.25);
    }
    // VC_NEW brings back the constructor's 7 before the saved file is reopened.
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1104), "7");
    // The path stands in for the file dialog's answer to VC_OPEN.
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Body().GetDlgItemText(1104), "7.25");
    // A cap of unequal sides, typed on the foundation page: the book names each size as the page does.
    m_view->GetTabs()->SelectPage(3);
    CTabFoundation& foundation = m_view->m_tabFoundation;
    foundation.SetDlgItemText(1101, "9.2");
    foundation.SetDlgItemText(1102, "6.3");
    // The labels are read from the page so the book's lines can be matched against the page's own
    // wording.
    const std::string capLength = foundation.GetDlgItemText(1001), capWidth = foundation.GetDlgItemText(1002);
    ASSERT_EQ(capLength, "承台长度");
    ASSERT_EQ(capWidth, "承台宽度");

    // Output form 2: no Word question (the wall pier's Word books hold no content); the text book
    // is opened as for the other forms.
    const std::string opened = m_files.File("opened.txt");
    // The script writes its first argument to `opened`; with editorPath pointing at it, the path
    // the program hands to its editor ends up in that file.
    const std::string editor = m_files.File("editor.sh");
    {
        std::ofstream script(editor);
        script << "#!/bin/sh\necho \"$1\" > '" << opened << "'\n";
    }
    chmod(editor.c_str(), 0755);
    g_Options.editorPath = editor;
    m_view->GetProjectInfo().m_nOutputForm = 2;
    SaveAs("墙墩.mrp");
    m_prompt.Clear();
    // Two answers are queued in case a question is asked; the check after the run then requires
    // that none was shown.
    m_prompt.answers = {IDNO, IDNO};
    m_view->OnButtonClicked(1597);
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("墙墩_结果_墙式桥墩"));
    // IsCalculating turning false is awaited first, then WaitForWorker joins the worker before the
    // book is read.
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
    const std::string text = BookText(testsupport::ReadFileBytes(m_files.File("墙墩_结果_墙式桥墩.txt")));
    EXPECT_NE(text.find("墙式桥墩计算"), std::string::npos);
    EXPECT_NE(text.find("墙身全高：7.250m"), std::string::npos);
    // Sizes are written with three decimals after a full-width colon, each on its own CRLF line:
    // 9.2 becomes "9.200m".
    EXPECT_NE(text.find("\r\n" + capLength + "：9.200m\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n" + capWidth + "：6.300m\r\n"), std::string::npos);
    EXPECT_NE(text.find("本桥墩结果汇总"), std::string::npos);
    // The file may exist before the script has written to it, so its size is waited for as well.
    ASSERT_TRUE(SpinUntil([&] { return std::filesystem::exists(opened); }));
    ASSERT_TRUE(SpinUntil([&] { return std::filesystem::file_size(opened) > 0; }));
    std::ifstream in(opened);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, m_files.File("墙墩_结果_墙式桥墩.txt"));
}

// Preview with the height changed to 12, then the data check that writes a listing file.
TEST_F(MURpierViewTest, PreviewAndDataCheck)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    Body().SetDlgItemText(1104, "12");
    m_view->DrawPreview(&pictal, 1, 0);
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    EXPECT_NE(calls.find("\"侧面图\""), std::string::npos);
    EXPECT_NE(calls.find("xDimension"), std::string::npos);

    // The data check lists the frame only: the wall pier keeps the empty listing.
    SaveAs("复核.mrp");
    m_view->OnButtonClicked(1593);
    const std::vector<uint8_t> listing = testsupport::ReadFileBytes(m_files.File("复核_结果_墙式桥墩_复核数据.txt"));
    // The listing must at least start with FF FE, the UTF-16LE byte-order mark, even when nothing
    // follows.
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing[0], 0xFF);
    EXPECT_EQ(listing[1], 0xFE);
}

// Every visible control must lie inside the body page and no two may overlap; ids 1700 to 1799 are
// kept out of the overlap check but still must fit.
TEST_F(MURpierViewTest, PicturesOfTheBodyPage)
{
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    QApplication::processEvents();
    Body().RedrawSketch(1107, nullptr);
    QApplication::processEvents();
    std::vector<std::pair<int, QRect>> rects;
    for (int id : Body().ControlIds()) {
        QWidget* w = Body().GetDlgItem(id);
        if (!w->isVisibleTo(&Body()))
            continue;
        // Positions are mapped into the page's coordinates so controls in nested widgets compare
        // against one frame.
        const QRect r(w->mapTo(&Body(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(Body().rect().contains(r)) << id;
        if (id < 1700 || id >= 1800)
            rects.push_back({id, r});
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.intersects(rects[j].second)) << rects[i].first << " / " << rects[j].first;
    // A screenshot is saved only when the environment names a directory.
    if (const char* dir = std::getenv("TALVOR_SCREENSHOTS"))
        m_view->grab().save(QString::fromUtf8(dir) + QStringLiteral("/wall_pier_body.png"));
}
