// The whole bridge's data-check listing ("数据复核"): the deck and live-load parameters, the seismic
// parameters, the spans of every unit and an overview of the supports, then every support's own
// listing; as text and as a Word document. A bridge that the calculation refuses is listed too, the
// reason at the head; its units and spans only when its supports can be cut into units.
#include <exception>
#include <string>
#include <vector>

#include "bridge/BridgeDistribution.h"
#include "bridge/BridgeRun.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

namespace {

// The option lists whose texts the listing prints, in the words of the bridge's own design code (as
// its pages show them).
constexpr int kMilitaryLoadList = 30;
constexpr int kSpecialLoadList = 31;
constexpr int kSiteSoilList = 34;
constexpr int kSeismicZoneList = 35;
constexpr int kSeismicCategoryList = 36;

// The type column of the text overview is this many code-page-936 bytes wide.
constexpr int kTypeColumnWidth = 18;
constexpr long kAutomaticColour = -16777216;

// The lines of the listing that the text and the Word form share, section by section.
struct TListingText {
    std::string heading;  // the four heading lines
    std::string notes;    // why the bridge cannot be calculated or its units not listed, or nothing
    std::string deck;     // under "[桥面及活载计算参数]"
    std::string spans;    // under "[桥跨及各墩台基本信息]"
};

// `notes`: why the calculation refuses the bridge, or why its units are not listed (none: nothing
// to say); `units`: whether the initialisation has formed the units whose spans the listing shows.
TListingText MakeListingText(const CENTbridge& bridge, const std::vector<std::string>& notes, bool units)
{
    const TProjectInfo& info = bridge.m_ProjectInfo;
    const TSuperstructure& s = bridge.m_Common.m_Superstructure;
    const int code = bridge.GetCodeIndex();
    TListingText t;
    t.heading = FormatC("\r\n计算内容：%s\r\n", bridge.GetTypeName().c_str());
    t.heading += FormatC("项目名称：%s\r\n", info.m_strName.c_str());
    t.heading += FormatC("数据填写：%s, 时间：%s\r\n\r\n", info.m_strDesigner.c_str(), info.GetFileTimesText(true).c_str());
    t.heading += "数据复核：____________ 时间：____________\r\n\r\n";
    for (const std::string& note : notes)
        t.notes += FormatC("注意：%s\r\n", note.c_str());
    if (!notes.empty())
        t.notes += "\r\n";

    t.deck = FormatC("桥面宽度(总宽=左护栏+净宽+右护栏)：%.2f = %.2f + %.2f + %.2f\r\n", s.GetTotalWidth(),
        s.m_dLeftRailing, s.m_dClearWidth, s.m_dRightRailing);
    t.deck += FormatC("斜角角度(右偏角)：%.2f 度(%.2f grad)\r\n", s.m_dSkew, DegreesToGrads(s.m_dSkew));
    t.deck += FormatC("设计车道数：%.0f\r\n", s.m_dLanes);
    // As the distribution finds the total: where the design code calculates none, the run uses 0.
    switch (bridgedist::BrakingTotalOf(s, code)) {
    case bridgedist::EBrakingTotal::Entered:
        t.deck += FormatC("总制动力：%.3fKN\r\n", s.m_dBrakingForce);
        break;
    case bridgedist::EBrakingTotal::Calculated:
        t.deck += FormatC("自动计算制动力，制动车列数：%d\r\n", static_cast<int>(s.m_dBrakingColumns));
        break;
    case bridgedist::EBrakingTotal::None:
        t.deck += "总制动力：0.000KN（本设计规范不自动计算制动力，须填写总制动力）\r\n";
        break;
    }
    // The military and special load classes only under a code that has them.
    if (TSuperstructure::HasMilitaryAndSpecialClasses(code)) {
        t.deck += FormatC("军事荷载：%s\r\n", records::CodeText(code, kMilitaryLoadList, s.m_nMilitaryClass).c_str());
        t.deck += FormatC("特种荷载：%s\r\n", records::CodeText(code, kSpecialLoadList, s.m_nSpecialClass).c_str());
    }
    t.deck += FormatC("温度变化：%.1f ℃，收缩徐变降温值： %.1f ℃\r\n线膨胀系数：%.1f×10^-^5\r\n",
        s.m_dTemperatureChange, s.m_dShrinkageDrop, s.m_dExpansion * 100000);
    // Every abutment calculates with its own backfill, so the listing shows each of them.
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        const CSoil* backfill = SupportBackfill(bridge.AP(i));
        if (!backfill)
            continue;
        const std::string name = bridge.GetAPName(i);
        t.deck += FormatC("%s 台后填土容重：%.1f kN/m^3\r\n", name.c_str(), backfill->m_dUnitWeight);
        t.deck += FormatC("%s 台后填土内摩擦角：%.1f 度\r\n", name.c_str(), backfill->m_dFrictionAngle);
    }

    if (!units)
        return t;
    t.spans = FormatC("本桥共 %d 联, 共 %d 个墩台\r\n", bridge.m_nUnits, bridge.m_nAPs);
    for (int u = 0; u < bridge.m_nUnits; ++u) {
        const std::vector<double>& spans = bridge.m_Span.at(static_cast<size_t>(u));
        t.spans += FormatC("第 %d 联总长：%.2f = ", u + 1, PowerSum(spans, 1));
        for (size_t j = 0; j < spans.size(); ++j)
            t.spans += FormatC("%s%.2f", j == 0 ? "" : " + ", spans[j]);
        t.spans += "\r\n";
    }
    return t;
}

// The seismic lines in the words of design code `code`; the Word form names the acceleration
// without its unit.
std::string SeismicText(const TSeismic& seismic, int code, bool word)
{
    return FormatC(word ? "地震区域：%s\r\n重要性：%s\r\n场地土：%s\r\n动峰值加速度：%.2f\r\n"
                        : "地震区域：%s\r\n重要性：%s\r\n场地土：%s\r\n地震加速度：%.2fg\r\n",
        records::CodeText(code, kSeismicZoneList, seismic.m_nIntensity).c_str(),
        records::CodeText(code, kSeismicCategoryList, seismic.m_nCategory).c_str(),
        records::CodeText(code, kSiteSoilList, seismic.m_nSite).c_str(), seismic.m_dPeakAcceleration);
}

std::string TypeText(const CGeneralAPData& support)
{
    return support.GetTypeName() + (support.IsTransitionPier() ? "(过渡墩)" : "");
}

void WriteText(CENTbridge& bridge, const TListingText& t, CUnicodeTextFile* file)
{
    const int code = bridge.GetCodeIndex();
    std::string text = t.heading + t.notes;
    text += "[桥面及活载计算参数]\r\n" + t.deck;
    text += "[地震计算参数]\r\n" + SeismicText(bridge.m_Common.m_Seismic, code, false);
    text += "[桥跨及各墩台基本信息]\r\n" + t.spans;
    text += "    全桥墩台信息总览\r\n";
    text += "┌──┬────┬─────────┬────┐\r\n";
    text += "│ 序 │  墩台  │      墩  台      │墩台高度│\r\n";
    text += "│ 号 │  桩号  │      类  型      │(含盖梁)│\r\n";
    text += "├──┼────┼─────────┼────┤\r\n";
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        const CGeneralAPData& support = bridge.AP(i);
        text += FormatC("│ %2d │%8.2f│%s│%8.2f│\r\n", GetAPNumber(i, code), support.m_dStation,
            PadString(TypeText(support), kTypeColumnWidth, 2).c_str(), support.GetTopHeight(true));
    }
    text += "└──┴────┴─────────┴────┘\r\n";
    file->WriteString(text);
    for (int i = 0; i < bridge.GetAPCount(); ++i)
        bridge.AP(i).WriteDataCheck(file, nullptr, 1, 1);
}

void WriteWord(CENTbridge& bridge, const TListingText& t, CMS_Word* word)
{
    const int code = bridge.GetCodeIndex();
    word->MoveToEnd(false);
    word->SetStyle(11, 0);
    word->WriteMarked(t.heading + t.notes);
    const std::pair<const char*, std::string> sections[] = {
        {"[桥面及活载计算参数]\r\n", t.deck},
        {"[地震计算参数]\r\n", SeismicText(bridge.m_Common.m_Seismic, code, true)},
        {"[桥跨及各墩台基本信息]\r\n", t.spans},
    };
    for (const auto& [title, lines] : sections) {
        word->SetStyle(12, 0);
        word->WriteMarked(title);
        word->SetStyle(11, 0);
        word->WriteMarked(lines);
    }

    word->SetStyle(10, 0);
    word->WriteMarked("全桥墩台信息总览");
    std::vector<std::vector<std::string>> rows = {{"序号", "桩号", "类型", "墩台高"}};
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        const CGeneralAPData& support = bridge.AP(i);
        rows.push_back({FormatC("%d", GetAPNumber(i, code)), FormatC("%.3f", support.m_dStation), TypeText(support),
            FormatC("%.2f", support.GetTopHeight(true))});
    }
    word->SetFont(9, false, false, 0, "宋体", "宋体", "Arial", "Arial", kAutomaticColour);
    word->SetParagraphFormat(1, 10, 4, 12, 0, 0, 0);
    const int table = word->AddTable(static_cast<int>(rows.size()), 4);
    word->FillTable(table, 1, 1, rows);
    word->FormatTable(table, 10, true, 0);
    word->MoveToEnd(false);
    word->InsertBreak(7);

    for (int i = 0; i < bridge.GetAPCount(); ++i)
        bridge.AP(i).WriteDataCheck(nullptr, word, 1, 1);
    word->Save();
}

}  // namespace

void CENTbridge::WriteDataCheck(CUnicodeTextFile* file, CMS_Word* word, int /*flag1*/, int /*flag2*/)
{
    theLog.Printf("%s 数据复核文件输出...\r\n", GetTypeName().c_str());
    // A bridge that the calculation refuses is listed all the same, the reason at the head, since
    // the listing is where its input is checked; only the units and their spans need supports that
    // can be cut into units (the skew angle plays no part in that).
    std::vector<std::string> notes;
    if (std::string refusal = CheckBridgeForRun(*this); !refusal.empty()) {
        theLog.Printf("%s\r\n", refusal.c_str());
        notes.push_back(refusal);
    }
    bool units = CheckBridgeUnits(*this).empty();
    // The units and spans of the listing follow the bridge's own design code, whatever the user
    // interface's current one.
    CCalculationCodeScope code(GetCodeIndex());
    if (units) {
        try {
            InitCalculation();
        } catch (const std::exception& e) {
            // A support whose data the initialisation cannot use (e.g. a reaction table cut short).
            theLog.Printf("%s 数据复核: %s\r\n", GetTypeName().c_str(), e.what());
            units = false;
            notes.push_back("全桥计算初始化失败，各联跨径未列出！");
        }
    }
    const TListingText text = MakeListingText(*this, notes, units);
    if (file)
        WriteText(*this, text, file);
    if (word)
        WriteWord(*this, text, word);
    theLog.Printf("%s 数据复核文件输出结束!\r\n", GetTypeName().c_str());
}
