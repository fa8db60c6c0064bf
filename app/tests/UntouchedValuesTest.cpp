// Values the user does not change stay as they were: a support's file opened, its pages shown one
// after the other as a user looks through them, then saved, is written again byte for byte (the
// time of saving aside): every support as it comes, a spacing its cap shape shows as its own where
// nothing uses it (a tie beam's, no cap's and the column abutment's cap beam's spacing "0" along a
// single row), the body's column or rib count and spacing across, and what a page shows nowhere
// (the station, a cap's unused sizes, the wall abutment's side-wall values), saved by Save and by
// Calculate's save, and by the whole bridge for its supports, each at the station the bridge gives.
// Where a stored file holds a count or arrangement its cap shape shows otherwise (more rows along a
// tie beam, a quincunx under a shape that takes only a regular layout), the page's layout is what
// is saved and calculated, and nothing else changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "app/tests/AppFrameFixture.h"
#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "piers/HLWpier.h"
#include "piers/PLLpier.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "tools/Tpilelength.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"
#include "tools/Trccalc.h"
#include "shell/Messages.h"
#include "shell/SupportView.h"
#include "shell/Tabs.h"
#include "shell/TabsView.h"
#include "testsupport/SavedBridgeBytes.h"
#include "testsupport/SupportTestSupport.h"

namespace {

struct TLayout {
    int arrangement;
    double ny, sy;  // the count and spacing along; across, the support's own
};

constexpr int kAsItComes = -1;  // the support's own foundation and pile layout
constexpr int kAsStored = -1;   // a layout saved as the file held it

struct TCase {
    const char* what;
    int node;
    const char* extension;
    int kind;
    TLayout layout;
    std::function<void(CGeneralAPData&)> arrange = {};  // values no page shows, besides
    // Where the shape shows the arrangement or a count along otherwise than stored: saved as shown,
    // which the calculation takes (the spacing along, unused beside one row, as stored).
    TLayout savedAs = {kAsStored, 0, 0};
};

// What no page of any support shows: the station, the file's last record (the whole bridge shows
// it on its panel), and the foundation page's cap sizes 4 and 7, which no cap or footing uses.
void HiddenSupportValues(CGeneralAPData& data)
{
    data.m_dStation = 1234.5;
    data.m_Foundation.m_dSize[3] = 0.7;
    data.m_Foundation.m_dSize[6] = 0.3;
}

// The wall abutment's values that its page shows nowhere: besides, the stoppers' outer distances
// and the side walls' reserved values, the first of which the plan draws as an extra width inside
// the walls, and their height above the back wall, which the side view draws.
void HiddenWallValues(CGeneralAPData& data)
{
    HiddenSupportValues(data);
    auto& a = dynamic_cast<CRTWabutment&>(data);
    int alike = 0;
    double v[12];
    a.m_Stoppers.GetValues(alike, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    a.m_Stoppers.SetValues(0, v[0], v[1], v[2], v[3], v[4], 0.15, v[6], v[7], v[8], v[9], 0.25);
    int oneSide = 0;
    a.m_SideWalls.GetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], oneSide);
    a.m_SideWalls.SetValues(v[0], v[1], v[2], v[3], v[4], v[5], 0.4, 0.45, 0.5, oneSide);
}

// The rib and column abutments' values that their body page shows nowhere: besides, the cap
// beam's sixth size, the ear walls' reserved values and the boards' outer distances.
template <class TAbutment>
void HiddenAbutmentValues(CGeneralAPData& data)
{
    HiddenSupportValues(data);
    auto& a = dynamic_cast<TAbutment&>(data);
    a.m_CapBeam.m_dSize[5] = 0.1;
    a.m_WingWalls.m_dReserved1 = 0.3;
    a.m_WingWalls.m_dReserved2 = 0.4;
    a.m_Stoppers.m_Left.outerDistance = a.m_Stoppers.m_Right.outerDistance = 0.15;
}
// The piers': besides, the cap's sixth size, the columns' edge distance, the body's reserved point.
void HiddenColumnPierValues(CGeneralAPData& data)
{
    HiddenSupportValues(data);
    auto& pier = dynamic_cast<CPLLpier&>(data);
    pier.m_PierCap.m_dSize[5] = 0.1;
    pier.m_ColumnBody.m_dEdge = 0.35;
}
void HiddenHollowPierValues(CGeneralAPData& data)
{
    HiddenSupportValues(data);
    auto& pier = dynamic_cast<CHLWpier&>(data);
    pier.m_PierCap.m_dSize[5] = 0.1;
    pier.m_Body.SetReservedPoint(0.7, 0.2);
}

// Each shape that fixes some pile field, on each support that takes it, with stored values that
// differ from what the shape shows in their place.
const TCase kCases[] = {
    {"column pier, tie beam as it comes", 206, "prp", TFoundationBlock::TieBeam, {TPileGroup::Regular, 1, 1.0}},
    {"column pier, tie beam over two rows in quincunx", 206, "prp", TFoundationBlock::TieBeam,
        {TPileGroup::OuterQuincunx, 3, 1.25}, {}, {TPileGroup::Regular, 1, 1.25}},
    {"column pier without a cap", 206, "prp", TFoundationBlock::NoCap, {TPileGroup::Regular, 2, 2.5}, {},
        {TPileGroup::Regular, 1, 2.5}},
    {"column abutment's cap beam", 202, "pla", TFoundationBlock::PileCapBeam, {TPileGroup::Regular, 2, 1.75}, {},
        {TPileGroup::Regular, 1, 1.75}},
    {"rib abutment's dumbbell cap", 201, "rba", TFoundationBlock::DumbbellCap, {TPileGroup::OuterQuincunx, 3, 2.5}, {},
        {TPileGroup::Regular, 3, 2.5}},
    // Every support as it comes: nothing of it changes by being looked at and saved.
    {"rib abutment as it comes", 201, "rba", kAsItComes, {}},
    {"column abutment as it comes", 202, "pla", kAsItComes, {}},
    {"wall abutment as it comes", 203, "rwa", kAsItComes, {}},
    {"wall abutment with the values its page shows nowhere", 203, "rwa", kAsItComes, {}, HiddenWallValues},
    {"rib abutment with the values its page shows nowhere", 201, "rba", kAsItComes, {}, HiddenAbutmentValues<CRIBabutment>},
    {"column abutment with the values its page shows nowhere", 202, "pla", kAsItComes, {},
        HiddenAbutmentValues<CPLLabutment>},
    {"column pier with the values its page shows nowhere", 206, "prp", kAsItComes, {}, HiddenColumnPierValues},
    {"hollow pier with the values its page shows nowhere", 208, "hrp", kAsItComes, {}, HiddenHollowPierValues},
    {"wall pier with the values its page shows nowhere", 207, "mrp", kAsItComes, {}, HiddenSupportValues},
    {"column pier as it comes", 206, "prp", kAsItComes, {}},
    {"wall pier as it comes", 207, "mrp", kAsItComes, {}},
    {"hollow pier as it comes", 208, "hrp", kAsItComes, {}},
};

// Whether the file at path holds the bytes given but for the time of its saving: read into an
// object that make gives, given the time those bytes hold, and written again, it gives them.
bool SameBytesButTheTime(const std::function<std::unique_ptr<CGeneralData>()>& make, const std::string& path,
    const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<CGeneralData> before = make(), after = make();
    {
        CMemFile mem(bytes);
        CArchive ar(mem, CArchive::load);
        before->Serialize(ar);
    }
    if (!after->LoadFromFile(path))
        return false;
    after->m_ProjectInfo.m_tModified = before->m_ProjectInfo.m_tModified;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        after->Serialize(ar);
    }
    return mem.Data() == bytes;
}

class UntouchedValuesTest : public ShownAppFrameFixture {
protected:
    void Trigger(int action, const std::string& path)
    {
        m_fileAnswers = {path};
        m_frame->Action(action)->trigger();  // 32771 打开, 32773 另存为
        QApplication::processEvents();
    }
    static std::string Layout(const CGeneralAPData& data)
    {
        int arrangement = -1;
        double nx, ny, sx, sy;
        data.m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
        return FormatC("kind %d, arrangement %d, %.15g x %.15g at %.15g x %.15g", data.m_Foundation.GetKind(),
            arrangement, nx, ny, sx, sy);
    }

    // A saved file's bytes, the time of its saving (which every save writes anew) set aside.
    std::vector<uint8_t> SavedBytes(const std::string& path) const
    {
        std::unique_ptr<CGeneralAPData> data = m_view->NewData();
        EXPECT_TRUE(data->LoadFromFile(path));
        data->m_ProjectInfo.m_tModified = CTime(0);
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            data->Serialize(ar);
        }
        return mem.Data();
    }

    CSupportView* m_view = nullptr;
};

}  // namespace

TEST_F(UntouchedValuesTest, AValueAPageShowsAsItsOwnOrNowhereKeepsWhatTheFileHoldsThroughVisitAndSave)
{
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.what);
        m_frame->SelectStructure(*m_frame->FindNode(c.node));
        m_view = dynamic_cast<CSupportView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        // Arrange: the support's own file, the shape and the layout along stored.
        std::unique_ptr<CGeneralAPData> data = m_view->NewData();
        if (c.kind != kAsItComes) {
            data->m_Foundation.SetKind(c.kind);
            int arrangement = 0;
            double nx, ny, sx, sy;
            data->m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
            data->m_PileGroup.SetLayout(c.layout.arrangement, nx, c.layout.ny, sx, c.layout.sy);
        }
        if (c.arrange)
            c.arrange(*data);
        const std::string path = m_files.File(std::string("存.") + c.extension);
        ASSERT_TRUE(data->SaveToFile(path));
        std::vector<uint8_t> stored = SavedBytes(path);
        if (c.savedAs.arrangement != kAsStored) {
            // What the page shows and the calculation takes; nothing else differs.
            int arrangement = 0;
            double nx, ny, sx, sy;
            data->m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
            data->m_PileGroup.SetLayout(c.savedAs.arrangement, nx, c.savedAs.ny, sx, c.savedAs.sy);
            const std::string shown = m_files.File(std::string("示.") + c.extension);
            ASSERT_TRUE(data->SaveToFile(shown));
            stored = SavedBytes(shown);
        }

        // Act: opened, every page looked at, the foundation page twice, saved under another name.
        Trigger(32771, path);
        ASSERT_EQ(m_view->m_strPath, path);
        for (int tab : {0, 1, 2, 3, 0, 3})
            supporttest::ClickPageTab(*m_view, tab);
        const std::string again = m_files.File(std::string("再存.") + c.extension);
        Trigger(32773, again);

        // Assert: the same bytes; the layout as stored.
        ASSERT_EQ(m_view->m_strPath, again);
        std::unique_ptr<CGeneralAPData> saved = m_view->NewData();
        ASSERT_TRUE(saved->LoadFromFile(again));
        EXPECT_EQ(Layout(*saved), Layout(*data));
        EXPECT_TRUE(SavedBytes(again) == stored);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();

        // Calculate's save of what no page shows, the pages shown once more, writes it alike.
        if (c.arrange) {
            supporttest::ClickPageTab(*m_view, 2);
            m_view->SetModified(true);
            m_prompt.answers = {IDYES};  // 当前数据已修改，是否保存？
            m_view->OnCalculate(0);
            m_view->WaitForWorker();
            EXPECT_TRUE(SavedBytes(again) == stored);
            m_prompt.Clear();
        }
    }
}

// The whole bridge saves what no page shows of each of its supports as the supports above, and
// each support at the station the bridge gives it: every support shown with its four pages, then
// the bridge saved under another name, writes the same bytes.
TEST_F(UntouchedValuesTest, AValueNoPageShowsKeepsWhatTheBridgesSupportsHoldThroughVisitAndSave)
{
    // The table's supports with what their pages show nowhere, by their navigation nodes.
    constexpr int kFirstAbutment = 201, kFirstPier = 206;
    std::vector<const TCase*> abutments, piers;
    for (const TCase& c : kCases)
        if (c.arrange)
            (c.node < kFirstPier ? abutments : piers).push_back(&c);
    for (const TCase* end : abutments) {
        SCOPED_TRACE(end->what);
        // Arrange: the abutment at both ends, the three piers between them.
        CENTbridge bridge;
        bridge.ClearAPs();
        std::vector<const TCase*> supports = {end};
        supports.insert(supports.end(), piers.begin(), piers.end());
        supports.push_back(end);
        for (const TCase* c : supports) {
            const bool abutment = c->node < kFirstPier;
            std::unique_ptr<CGeneralAPData> support = MakeSupport(abutment ? 1 : 2,
                c->node - (abutment ? kFirstAbutment : kFirstPier));
            ASSERT_NE(support, nullptr);
            c->arrange(*support);
            const int index = bridge.GetAPCount();
            support->m_dStation = 30.0 * index;  // as the bridge gives it, not the file's own
            bridge.InsertAP(index, std::move(support));
        }
        bridge.ShareCommonDataWithAll();
        const std::string path = m_files.File("桥.brg");
        ASSERT_TRUE(bridge.SaveToFile(path));
        const std::vector<uint8_t> stored = testsupport::SavedBridgeBytes(path);

        // Act: opened, every support shown with its pages, saved under another name.
        m_frame->SelectStructure(*m_frame->FindNode(103));
        auto* view = dynamic_cast<CTabsView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        Trigger(32771, path);
        ASSERT_EQ(view->m_strPath, path);
        for (int i = 0; i < bridge.GetAPCount(); ++i) {
            for (int tab : {0, 1, 2, 3, 0})
                supporttest::ClickPageTab(*view, tab);
            if (i + 1 < bridge.GetAPCount())
                QTest::mouseClick(view->GetDlgItem(1563), Qt::LeftButton);  // 下一个
            QApplication::processEvents();
        }
        const std::string again = m_files.File("再存.brg");
        Trigger(32773, again);

        // Assert: the same bytes.
        ASSERT_EQ(view->m_strPath, again);
        EXPECT_TRUE(testsupport::SavedBridgeBytes(again) == stored);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    }
}

// A support's file that the whole bridge wrote after its calculation holds what the bridge gave it
// to the last bit (its share of the distributed forces, its stiffness): opened in the support's
// view and saved at once, by Save, by 另存为 and by Calculate's save, it is written again byte for
// byte, the time of saving aside; every support kind, under every design code.
TEST_F(UntouchedValuesTest, ASupportFileTheBridgeWroteIsSavedAgainToTheBitByEveryRoad)
{
    struct TOptionReset {
        ~TOptionReset() { g_Options.options[kSaveSupportFilesOption] = 0; }
    } reset;
    g_Options.options[kSaveSupportFilesOption] = 1;
    constexpr int kFirstAbutment = 201, kFirstPier = 206;
    for (int code : {0, 1, 2}) {
        for (int abutment : {0, 1, 2}) {
            SCOPED_TRACE(FormatC("design code %d, abutment %d", code, abutment));
            // Arrange: the abutment at both ends, the three piers between them; the bridge
            // calculated in its view, which saves every support as its own file.
            CENTbridge bridge;
            bridge.ClearAPs();
            std::vector<int> nodes = {kFirstAbutment + abutment, kFirstPier, kFirstPier + 1, kFirstPier + 2,
                kFirstAbutment + abutment};
            for (int node : nodes) {
                const bool isAbutment = node < kFirstPier;
                std::unique_ptr<CGeneralAPData> support =
                    MakeSupport(isAbutment ? 1 : 2, node - (isAbutment ? kFirstAbutment : kFirstPier));
                ASSERT_NE(support, nullptr);
                const int index = bridge.GetAPCount();
                support->m_dStation = 30.0 * index;
                bridge.InsertAP(index, std::move(support));
            }
            bridge.m_ProjectInfo.SetCodeIndex(code);
            bridge.ShareCommonDataWithAll();
            const std::string path = m_files.File(FormatC("桥%d%d.brg", code, abutment));
            ASSERT_TRUE(bridge.SaveToFile(path));
            m_frame->SelectStructure(*m_frame->FindNode(103));
            auto* bridgeView = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
            ASSERT_NE(bridgeView, nullptr);
            Trigger(32771, path);
            ASSERT_EQ(bridgeView->m_strPath, path);
            bridgeView->OnButtonClicked(1597);  // 计算
            bridgeView->WaitForWorker();
            QApplication::processEvents();
            m_prompt.Clear();

            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
                m_frame->SelectStructure(*m_frame->FindNode(nodes[size_t(i)]));
                m_view = dynamic_cast<CSupportView*>(m_frame->GetWorkForm());
                ASSERT_NE(m_view, nullptr);
                std::unique_ptr<CGeneralAPData> kind = m_view->NewData();
                const auto supportOfView = [this]() -> std::unique_ptr<CGeneralData> { return m_view->NewData(); };
                const std::string file =
                    SupportFilePath(path, i, static_cast<int>(nodes.size()), code, kind->GetFileExtension());
                SCOPED_TRACE(file);
                const std::vector<uint8_t> written = testsupport::ReadFileBytes(file);
                ASSERT_FALSE(written.empty());

                // Act and assert: Save, 另存为, Calculate's save, each of the file just opened.
                Trigger(32771, file);
                ASSERT_EQ(m_view->m_strPath, file);
                m_view->SetModified(true);
                m_view->OnAppCommand(VC_SAVE);
                EXPECT_TRUE(SameBytesButTheTime(supportOfView, file, written)) << "Save";
                EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());

                Trigger(32771, file);
                const std::string other = m_files.File(FormatC("另%d.%s", i, kind->GetFileExtension().c_str()));
                Trigger(32773, other);
                ASSERT_EQ(m_view->m_strPath, other);
                EXPECT_TRUE(SameBytesButTheTime(supportOfView, other, written)) << "另存为";

                Trigger(32771, file);
                m_view->SetModified(true);
                m_prompt.answers = {IDYES};  // 当前数据已修改，是否保存？
                m_view->OnCalculate(0);
                m_view->WaitForWorker();
                QApplication::processEvents();
                EXPECT_TRUE(SameBytesButTheTime(supportOfView, file, written)) << "计算";
                m_prompt.Clear();
            }
        }
    }
}

namespace {

// A value one step above v: shown with 15 digits as v is, it differs from v in its last bits.
double JustAbove(double v) { return std::nextafter(std::nextafter(v, INFINITY), INFINITY); }

// A calculator's file with values its fields and grid cells show shorter than they are.
struct TCalculatorCase {
    const char* what;
    int node;
    const char* extension;
    std::function<std::unique_ptr<CGeneralData>()> make;
    std::function<void(CGeneralData&)> arrange;
};

template <class T>
TCalculatorCase Calculator(const char* what, int node, const char* extension, std::function<void(T&)> arrange)
{
    return {what, node, extension, [] { return std::make_unique<T>(); },
        [arrange](CGeneralData& data) { arrange(dynamic_cast<T&>(data)); }};
}

const TCalculatorCase kCalculatorCases[] = {
    Calculator<CTpilelength>("pile length", 252, "pln", [](CTpilelength& p) {
         p.m_dNd = JustAbove(p.m_dNd);
         p.m_dD = p.m_dB = JustAbove(p.m_dD);
         p.m_Layers[0].m_dThickness = JustAbove(p.m_Layers[0].m_dThickness);
         p.m_Layers[1].m_dSideFriction = JustAbove(p.m_Layers[1].m_dSideFriction);
     }),
    Calculator<CTpiles>("pile internal forces", 253, "pgf", [](CTpiles& p) {
         p.m_dNz = JustAbove(p.m_dNz);
         p.m_dMx = JustAbove(p.m_dMx);
         p.m_dQy = JustAbove(p.m_dQy);
     }),
    Calculator<CTpilescap>("pile cap", 254, "cap", [](CTpilescap& p) {
         p.m_dNz = JustAbove(p.m_dNz);
         p.m_dMy = JustAbove(p.m_dMy);
         p.m_dColumnWidthAcross = JustAbove(p.m_dColumnWidthAcross);
     }),
    Calculator<CTrccalc>("reinforced-concrete section", 256, "rcc", [](CTrccalc& rc) {
         rc.m_nForceType = rcc::Eccentric;
         rc.m_dSection[2] = JustAbove(rc.m_dSection[2]);
         rc.m_dSection[3] = JustAbove(rc.m_dSection[3]);
         rc.m_DesignLoads = {{0, JustAbove(1500.125), JustAbove(320), 0, 0, 0, 0}};
         rc.m_CheckLoads = rc.m_DesignLoads;
     }),
};

}  // namespace

// A calculator's file whose values its fields and grid cells show shorter than they are, opened and
// saved at once by Save, 另存为 and Calculate's save, is written again byte for byte, the time of
// saving aside.
TEST_F(UntouchedValuesTest, ACalculatorsFileIsSavedAgainToTheBitByEveryRoad)
{
    for (const TCalculatorCase& c : kCalculatorCases) {
        SCOPED_TRACE(c.what);
        // Arrange: a new project saved by the view, its values set to ones longer than shown.
        m_frame->SelectStructure(*m_frame->FindNode(c.node));
        auto* view = dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
        ASSERT_NE(view, nullptr);
        const std::string fresh = m_files.File(std::string("新.") + c.extension);
        const std::string path = m_files.File(std::string("算.") + c.extension);
        view->OnAppCommand(VC_NEW);
        Trigger(32773, fresh);
        std::unique_ptr<CGeneralData> data = c.make();
        ASSERT_TRUE(data->LoadFromFile(fresh));
        c.arrange(*data);
        ASSERT_TRUE(data->SaveToFile(path));
        const std::vector<uint8_t> written = testsupport::ReadFileBytes(path);
        // Act and assert: Save, 另存为, Calculate's save, each of the file just opened.
        Trigger(32771, path);
        ASSERT_EQ(view->m_strPath, path);
        view->SetModified(true);
        view->OnAppCommand(VC_SAVE);
        EXPECT_TRUE(SameBytesButTheTime(c.make, path, written)) << "Save";
        EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());

        Trigger(32771, path);
        const std::string other = m_files.File(std::string("另.") + c.extension);
        Trigger(32773, other);
        ASSERT_EQ(view->m_strPath, other);
        EXPECT_TRUE(SameBytesButTheTime(c.make, other, written)) << "另存为";

        Trigger(32771, path);
        if (auto* tabs = dynamic_cast<CTabsView*>(view))
            supporttest::ClickPageTab(*tabs, 1);  // the calculator's design page
        view->SetModified(true);
        m_prompt.Clear();
        m_prompt.answers = {IDYES};
        view->OnButtonClicked(1597);
        view->WaitForWorker();
        QApplication::processEvents();
        EXPECT_TRUE(SameBytesButTheTime(c.make, path, written)) << "计算";
        EXPECT_EQ(m_prompt.Texts(), (std::vector<std::string>{"当前数据已修改，是否保存？"}));
        m_prompt.Clear();
    }
}
