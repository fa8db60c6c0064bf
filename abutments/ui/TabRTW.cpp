#include "abutments/ui/TabRTW.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "abutments/RTWabutment.h"
#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "shell/SupportView.h"
#include "shell/pages/TabFoundation.h"
#include "shell/TabsView.h"
#include "sketch/DrawingRoom.h"
#include "sketch/Pictal.h"

namespace {

// The skew angle the foundation page shows (as typed on the general page), which places the walls.
double ShownSkewOf(const ui::CForm& page)
{
    const auto* body = dynamic_cast<const CSupportBodyPage*>(&page);
    const CTabFoundation* foundation = body ? body->FoundationPage() : nullptr;
    return foundation ? foundation->ShownSkew() : 90.0;
}

// The fields that place the walls on the block, as the page shows them; false where one holds no
// number of its range.
bool ShownWalls(const ui::CForm& page, TWallPlacing& walls)
{
    const std::pair<int, double TWallPlacing::*> fields[] = {{1107, &TWallPlacing::outer},
        {1101, &TWallPlacing::width}, {1106, &TWallPlacing::frontDistance}, {1103, &TWallPlacing::bottomThickness},
        {1129, &TWallPlacing::capEdge}, {1123, &TWallPlacing::sideThickness}, {1124, &TWallPlacing::topLength},
        {1125, &TWallPlacing::cantilever}};
    for (const auto& [id, member] : fields)
        if (!page.FieldValue(id, walls.*member))
            return false;
    walls.oneSide = page.IsDlgButtonChecked(1401) != 0;
    return true;
}

// Which of a wall's edges leaving the block a message of the front wall words.
enum class EEdges { Any, Ends, FrontAndBack };

// What is said of the walls (the front wall, or the side walls but their cantilevers) that leave
// the block, each edge they reach past with how far ("右侧墙后端超出承台右端0.512m"), with what the
// skew and the axis-parallel tick do where a wall leaves it across; and the field that decides the
// first: the tick where the walls' lean with a skewed bridge axis takes part (the block not leaning
// with them), the radio 单侧 for a right side wall on an L footing (it has no right side-wall
// footing), the foundation page's 侧墙宽度 for a side wall off a U or L footing's side-wall footing,
// 外侧至承台距离 for a side wall across otherwise, 侧墙悬臂长 for one reaching too far back,
// 前缘至承台距离 for one in front of the block; for the front wall otherwise the relation's first field.
std::optional<ui::RelationBreach> WallsOffBlock(const ui::CForm& page, const TBlockFit& fit, bool sideWalls,
    EEdges edges = EEdges::Any)
{
    const bool legs = fit.block.GetKind() == TFoundationBlock::UFooting || fit.block.GetKind() == TFoundationBlock::LFooting;
    const bool leaning = fit.Skewed() && !fit.block.m_nParallel;
    // A side wall into the room between a U or L footing's side-wall footings is told by the
    // footing's side it passes, not again by the front-wall footing's back edge behind which it stands.
    std::vector<size_t> inRoom;
    for (const TBlockBreach& b : fit.breaches)
        if (b.at.side && !b.at.outermost)
            inRoom.push_back(b.part);
    ui::RelationBreach breach;
    std::string said, previous;
    bool across = false, decided = false;
    for (const TBlockBreach& b : fit.breaches) {
        const TOutlineBreach& at = b.at;
        if ((edges == EEdges::Ends && !at.side) || (edges == EEdges::FrontAndBack && at.side) ||
            (!at.side && !at.outermost && std::count(inRoom.begin(), inRoom.end(), b.part)))
            continue;
        std::string wall;
        if (!sideWalls)
            wall = at.side ? (at.outward < 0 ? "前墙左端" : "前墙右端") : (at.outward < 0 ? "前墙前缘" : "前墙后缘");
        else if (!at.side)
            wall = std::string(b.part == 0 ? "左侧墙" : "右侧墙") + (at.outward < 0 ? "前端" : "后端");
        else
            wall = std::string(b.part == 0 ? "左侧墙" : "右侧墙") +
                   (at.nearEnd && at.farEnd ? "全长" : at.nearEnd ? "前端" : at.farEnd ? "后端" : "中段");
        const std::string reach = b.edge + FormatC("%.3f", at.distance) + "m";
        said += wall == previous ? "、" + reach : (said.empty() ? "" : "，") + wall + "超出" + reach;
        previous = wall;
        const bool noLeg = sideWalls && b.part == 1 && fit.block.GetKind() == TFoundationBlock::LFooting;
        if (noLeg && said.find("L型基础") == std::string::npos)
            said += "（L型基础只在左侧有侧墙基础）";
        across = across || at.side;
        if (decided)
            continue;
        decided = true;
        const bool byLean = at.side && leaning && !(at.nearEnd && at.farEnd);
        if (noLeg) {
            breach.id = 1401;
        } else if (byLean) {
            breach.form = fit.foundation;
            breach.id = 1300;
        } else if (at.side && sideWalls && legs) {
            breach.form = fit.foundation;
            breach.id = 1117;
        } else if (!sideWalls) {
            breach.id = 0;
        } else if (at.side) {
            breach.id = 1107;
        } else {
            breach.id = at.outward > 0 ? 1125 : 1106;
        }
    }
    if (said.empty())
        return std::nullopt;
    const std::string what = sideWalls ? "侧墙（悬臂除外）" : "前墙";
    const std::string lean = across ? LeanWords(fit, sideWalls ? "侧墙" : "前墙") : "";
    breach.message = what + "必须位于" + fit.within + "之内：" + said + "。" + (lean.empty() ? "" : lean + "。");
    return breach;
}

// The front wall as the page places it on the block, where it leaves it: the edges given.
std::optional<ui::RelationBreach> FrontWallOffBlock(const ui::CForm& page, EEdges edges)
{
    TWallPlacing walls;
    if (!ShownWalls(page, walls))
        return std::nullopt;
    const std::optional<TBlockFit> fit = FitOnBlock(page, {},
        [&walls](const ui::CForm& p, const std::vector<double>&, const TFoundationBlock& block) {
            return FrontWallFoot(block, ShownSkewOf(p), walls);
        },
        true);
    return fit ? WallsOffBlock(page, *fit, false, edges) : std::nullopt;
}

ui::FormDef MakeRTWForm()
{
    ui::FormDef form = {"墙式台台身", 461, 333, {
        {1702, ui::Group, "前墙尺寸及材料"},
        {1000, ui::Label, "前墙高度"}, {1100, ui::Edit},
        {1001, ui::Label, "前墙宽度"}, {1101, ui::Edit},
        {1002, ui::Label, "前墙顶厚"}, {1102, ui::Edit},
        {1003, ui::Label, "前墙底厚"}, {1103, ui::Edit},
        {1004, ui::Label, "变厚段起点"}, {1104, ui::Edit},
        {1005, ui::Label, "变厚段高度"}, {1105, ui::Edit},
        {1006, ui::Label, "前缘至承台距离"}, {1106, ui::Edit},
        {1007, ui::Label, "外侧至承台距离"}, {1107, ui::Edit},
        {1031, ui::Label, "上部结构重心到前墙中线距离"}, {1131, ui::Edit},
        {1032, ui::Label, "台身横桥向刚度"}, {1132, ui::Edit},
        {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
        {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
        {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
        {1008, ui::Label, "主筋保护层"}, {1108, ui::Edit},
        {1033, ui::Label, "", 0, 0, 0, 0, ui::Hidden}, {1133, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {0, ui::EndGroup},
        {1705, ui::Group, "挡土板尺寸"},
        {1300, ui::Check, "两侧相同"},
        {1050, ui::Label, ""}, {1051, ui::Label, "外侧高度", 0, 0, 0, 0, ui::SameRow},
        {1052, ui::Label, "底部宽度", 0, 0, 0, 0, ui::SameRow}, {1053, ui::Label, "内侧高度", 0, 0, 0, 0, ui::SameRow},
        {1054, ui::Label, "顶部宽度", 0, 0, 0, 0, ui::SameRow},
        {1055, ui::Label, "左侧"}, {1115, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1116, ui::Edit, "", 0, 0, 0, 0, ui::SameRow}, {1117, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1118, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1056, ui::Label, "右侧"}, {1119, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1120, ui::Edit, "", 0, 0, 0, 0, ui::SameRow}, {1121, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1122, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {0, ui::EndGroup},
        {1706, ui::Group, "锥坡尺寸"},
        {1036, ui::Label, "锥顶至耳墙顶距离"}, {1136, ui::Edit},
        {1037, ui::Label, "锥顶至耳墙后端距离"}, {1137, ui::Edit},
        {1038, ui::Label, "地面线至承台顶距离"}, {1138, ui::Edit},
        {1039, ui::Label, "锥坡坡比(1:n)"}, {1139, ui::Edit},
        {0, ui::EndGroup},
        {1707, ui::Group, "搭板尺寸", 0, 0, 0, 0, ui::NewColumn},
        {1040, ui::Label, "搭板厚度"}, {1140, ui::Edit},
        {1041, ui::Label, "搭板宽度"}, {1141, ui::Edit},
        {1042, ui::Label, "搭板长度"}, {1142, ui::Edit},
        {1043, ui::Label, "坡度(%)"}, {1143, ui::Edit},
        {0, ui::EndGroup},
        {1703, ui::Group, "台后填土信息"},
        {1034, ui::Label, "填土容重"}, {1134, ui::Edit},
        {1035, ui::Label, "填土内摩擦角"}, {1135, ui::Edit},
        {0, ui::EndGroup},
        {1704, ui::Group, "侧墙尺寸及材料"},
        {1400, ui::Radio, "双侧", 0, 0, 0, 0, ui::GroupStart}, {1401, ui::Radio, "单侧", 0, 0, 0, 0, ui::SameRow},
        {1023, ui::Label, "侧墙厚度"}, {1123, ui::Edit},
        {1024, ui::Label, "侧墙顶长度"}, {1124, ui::Edit},
        {1025, ui::Label, "侧墙悬臂长"}, {1125, ui::Edit},
        {1026, ui::Label, "悬臂垂直段高"}, {1126, ui::Edit},
        {1027, ui::Label, "悬臂变化段高"}, {1127, ui::Edit},
        {1603, ui::Label, "混凝土标号"}, {1203, ui::Combo},
        {1604, ui::Label, "主钢筋等级"}, {1204, ui::Combo},
        {1605, ui::Label, "主钢筋直径"}, {1205, ui::Combo},
        {1030, ui::Label, "主筋保护层"}, {1130, ui::Edit},
        {0, ui::EndGroup},
        {1701, ui::Group, "背墙尺寸", 0, 0, 0, 0, ui::NewColumn},
        {1009, ui::Label, "背墙高度"}, {1109, ui::Edit},
        {1010, ui::Label, "背墙顶高"}, {1110, ui::Edit},
        {1011, ui::Label, "台阶高度"}, {1111, ui::Edit},
        {1012, ui::Label, "变化段高"}, {1112, ui::Edit},
        {1013, ui::Label, "背墙厚度"}, {1113, ui::Edit},
        {1014, ui::Label, "背墙顶厚"}, {1114, ui::Edit},
        {1028, ui::Label, "背墙底厚"}, {1128, ui::Edit},
        {1029, ui::Label, "前缘至前墙前缘距离"}, {1129, ui::Edit},
        {0, ui::EndGroup},
        {1708, ui::Group, "台身示意图"},
        {998, ui::Custom, "Pictal", 0, 0, 150, 150},
        {0, ui::EndGroup},
    }};
    form.ranges = {
        {1100, ui::kSizeOrNone}, {1101, ui::kSize}, {1102, ui::kSize}, {1103, ui::kSize}, {1104, ui::kSizeOrNone},
        {1105, ui::kSizeOrNone}, {1106, ui::kDistance}, {1107, ui::kDistance}, {1108, ui::kSize},
        {1109, ui::kSizeOrNone}, {1110, ui::kSizeOrNone}, {1111, ui::kSizeOrNone}, {1112, ui::kSizeOrNone},
        {1113, ui::kSizeOrNone}, {1114, ui::kSizeOrNone}, {1115, ui::kSizeOrNone, "左侧挡土板外侧高度"},
        {1116, ui::kSizeOrNone, "左侧挡土板底部宽度"}, {1117, ui::kSizeOrNone, "左侧挡土板内侧高度"},
        {1118, ui::kSizeOrNone, "左侧挡土板顶部宽度"}, {1119, ui::kSizeOrNone, "右侧挡土板外侧高度"},
        {1120, ui::kSizeOrNone, "右侧挡土板底部宽度"}, {1121, ui::kSizeOrNone, "右侧挡土板内侧高度"},
        {1122, ui::kSizeOrNone, "右侧挡土板顶部宽度"}, {1123, ui::kSizeOrNone}, {1124, ui::kSizeOrNone},
        {1125, ui::kSizeOrNone}, {1126, ui::kSizeOrNone}, {1127, ui::kSizeOrNone}, {1128, ui::kSizeOrNone},
        {1129, ui::kDistance}, {1130, ui::kSize}, {1131, ui::kDistance},
    };
    const std::vector<ui::FieldRange> shared = AbutmentConeSlabFillRanges();
    form.ranges.insert(form.ranges.end(), shared.begin(), shared.end());
    form.ranges.push_back({1132, ui::kNonNegativeOrNotRated});
    // The front wall's foot stands on the rectangular cap, or on the top step of a rectangular
    // footing, where the plan puts it: its outer side 外侧至承台距离 in from the block's end across the
    // bridge along its front face, its front edge 前缘至承台距离 behind the block's front edge, its
    // bottom thickness along the bridge.
    // Each message says which end or edge of the wall leaves the block and by how much.
    auto onBlock = [](ECarrier carrier, const std::string& message, bool acrossBridge) {
        return ui::FieldRelation{{acrossBridge ? 1107 : 1106, acrossBridge ? 1101 : 1103}, message,
            [carrier, acrossBridge](const ui::CForm& f, const std::vector<double>& v) {
                double across = 0, along = 0;
                return !FoundationTop(f, carrier, across, along) ||
                       (v[0] >= 0 && RowFitsWithin(1, 0, v[0] + v[1], acrossBridge ? across : along));
            },
            {}, {},
            [acrossBridge](const ui::CForm& f, const std::vector<double>&) {
                return FrontWallOffBlock(f, acrossBridge ? EEdges::Ends : EEdges::FrontAndBack);
            }};
    };
    // The walls' ends lean with a skewed bridge axis on every foundation, as the plan draws them; a
    // block that is not parallel to the axis does not lean with them, so that the foot's rear edge,
    // its bottom thickness behind its face, stands further across by the lean over that thickness,
    // and within the block's ends too.
    auto leaning = [](ECarrier carrier, const std::string& message) {
        return ui::FieldRelation{{1107, 1101, 1103}, message,
            [carrier](const ui::CForm& f, const std::vector<double>& v) {
                double across = 0, along = 0;
                // A foot whose face leaves the block is told by the relation across.
                if (!FoundationTop(f, carrier, across, along) ||
                    !(v[0] >= 0 && RowFitsWithin(1, 0, v[0] + v[1], across)))
                    return true;
                const auto* body = dynamic_cast<const CSupportBodyPage*>(&f);
                const CTabFoundation* foundation = body ? body->FoundationPage() : nullptr;
                if (!foundation || foundation->ShownBlock().m_nParallel)
                    return true;
                const double reach = AxisLean(foundation->ShownSkew()) * v[2];
                return v[0] + std::min(0.0, reach) >= 0 &&
                       RowFitsWithin(1, 0, v[0] + v[1] + std::max(0.0, reach), across);
            },
            {}, {}, [](const ui::CForm& f, const std::vector<double>&) { return FrontWallOffBlock(f, EEdges::Ends); }};
    };
    form.relations = {onBlock(ECarrier::Cap, "前墙必须位于承台之内：%1不得小于0，%1+%2不得大于承台长度。", true),
        onBlock(ECarrier::Cap, "前墙必须位于承台之内：%1不得小于0，%1+%2不得大于承台宽度。", false),
        onBlock(ECarrier::Footing,
            "前墙必须位于扩大基础的顶层之内：%1不得小于0，%1+%2不得大于顶层长度（基础长度减去下面各层两侧的横桥向襟边）。",
            true),
        onBlock(ECarrier::Footing,
            "前墙必须位于扩大基础的顶层之内：%1不得小于0，%1+%2不得大于顶层宽度（基础宽度减去下面各层前后的顺桥向襟边）。",
            false),
        leaning(ECarrier::Cap,
            "前墙必须位于承台之内：承台轴线与斜交的桥梁轴线不平行时，前墙两端顺桥梁轴线斜置，由%1、%2、%3定出的前墙底面后缘不得超出承台长度。"),
        leaning(ECarrier::Footing,
            "前墙必须位于扩大基础的顶层之内：基础轴线与斜交的桥梁轴线不平行时，前墙两端顺桥梁轴线斜置，由%1、%2、%3定出的前墙底面后缘"
            "不得超出顶层长度（基础长度减去下面各层两侧的横桥向襟边）。")};
    // On a U, L or irregular cap or footing likewise, where the plan draws it: on the outline of
    // the cap or of the footing's top layer (a U or L footing's front-wall and side-wall footings,
    // not the room between them), the walls' ends leaning with the bridge axis as on every
    // foundation, the block leaning only when parallel to the bridge axis, the outer distance
    // measured from the top layer's end along the front wall's face.
    for (ui::FieldRelation& r : BodyOnBlockRelations({1107, 1101, 1106, 1103}, "前墙",
             [](const ui::CForm& page, const std::vector<double>& v, const TFoundationBlock& block) {
                 return FrontWallFoot(block, ShownSkewOf(page), {v[0], v[1], v[2], v[3]});
             },
             {TFoundationBlock::IrregularCap, TFoundationBlock::UFooting, TFoundationBlock::LFooting,
                 TFoundationBlock::IrregularFooting},
             true, [](const ui::CForm& page, const std::vector<double>&, const TBlockFit& fit) {
                 return WallsOffBlock(page, fit, false);
             }))
        form.relations.push_back(std::move(r));
    // Each side wall stands on every cap and footing as drawn, all of it but its cantilever: from the
    // front wall's face back to where the cantilever starts, leaning with the bridge axis.
    for (ui::FieldRelation& r : BodyOnBlockRelations({1125, 1124, 1123, 1107, 1101, 1106, 1129}, "侧墙（悬臂除外）",
             [](const ui::CForm& page, const std::vector<double>& v, const TFoundationBlock& block) {
                 TWallPlacing walls;
                 walls.cantilever = v[0];
                 walls.topLength = v[1];
                 walls.sideThickness = v[2];
                 walls.outer = v[3];
                 walls.width = v[4];
                 walls.frontDistance = v[5];
                 walls.capEdge = v[6];
                 walls.oneSide = page.IsDlgButtonChecked(1401) != 0;
                 return SideWallFeet(block, ShownSkewOf(page), walls);
             },
             {TFoundationBlock::RectangularCap, TFoundationBlock::IrregularCap, TFoundationBlock::RectangularFooting,
                 TFoundationBlock::UFooting, TFoundationBlock::LFooting, TFoundationBlock::IrregularFooting},
             true, [](const ui::CForm& page, const std::vector<double>&, const TBlockFit& fit) {
                 return WallsOffBlock(page, fit, true);
             }))
        form.relations.push_back(std::move(r));
    return form;
}

const ui::FormDef kRTWForm = MakeRTWForm();
const ui::FormRegistration kRegistration(CTabRTW::IDD, kRTWForm);

constexpr int kLeftFirst = 1100 + kLeftStopper;
constexpr int kRightFirst = 1100 + kRightStopper;
constexpr int kStopperEdits = 4;

}  // namespace

CTabRTW::CTabRTW(QWidget* parent) : CAbutmentBodyPage(IDD, parent)
{
    m_ints.assign(8, 0);
    m_combos.resize(6);
}

CTabRTW::~CTabRTW() = default;

void CTabRTW::OnInitDialog()
{
    CAbutmentBodyPage::OnInitDialog();
    EnableBearingCountControls();
    for (int k : {0, 3}) {
        m_combos[size_t(k)].SetList(3);
        m_combos[size_t(k + 1)].SetList(4);
        m_combos[size_t(k + 2)].SetList(5);
    }
    ApplyStopperLock();
}

void CTabRTW::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < kAbutmentPageDoubles; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    for (int id = 1200; id <= 1205; ++id)
        if (m_combos[size_t(id - 1200)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, id, m_ints[size_t(id - 1200)]);
    ui::DDX_Radio(pDX, 1400, m_ints[kRtwOneSide]);
    ui::DDX_Check(pDX, 1300, m_ints[kStoppersAlike]);
}

bool CTabRTW::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        m_FrontWall.SetValues(d[kWallHeight], d[kWallWidth], d[kWallTopThickness], d[kWallVariableStart],
            d[kWallVariableHeight], d[kWallBottomThickness], d[kWallOuterDistance], d[kWallFrontDistance]);
        m_FrontWall.SetEccentricity(d[kWallEccentricity]);
        m_FrontWall.SetTransverseStiffness(d[kWallStiffness]);
        m_FrontWall.SetMaterial(n[0], n[1], n[2], d[kWallCover]);
        m_BackWall.SetValues(d[kRtwBackHeight], d[kWallWidth], d[kRtwBackThickness], d[kRtwBackTopHeight],
            d[kRtwBackStep], d[kRtwBackVariable], d[kRtwBackTopThickness], d[kRtwBackBottomThickness],
            d[kRtwBackEdge]);
        const double* l = &d[kLeftStopper];
        const double* r = &d[kRightStopper];
        // What the page shows nowhere (the stoppers' outer distances, the side walls' reserved
        // values and height above the back wall) keeps what the records hold: the plan draws the
        // first reserved value as an extra width inside the walls, the side view the height.
        int alike = 0;
        double t[8], leftOuter = 0, rightOuter = 0;
        m_Stoppers.GetValues(alike, t[0], t[1], t[2], t[3], t[4], leftOuter, t[5], t[6], t[7], t[0], rightOuter);
        m_Stoppers.SetValues(n[kStoppersAlike], d[kRtwBackEdge], l[0], l[1], l[2], l[3], leftOuter, r[0], r[1], r[2],
            r[3], rightOuter);
        m_ApproachSlab.SetValues(d[40], d[41], d[42], d[43]);
        double w[6], reserved1 = 0, reserved2 = 0, above = 0;
        int oneSide = 0;
        m_WingWalls.GetValues(w[0], w[1], w[2], w[3], w[4], w[5], reserved1, reserved2, above, oneSide);
        m_WingWalls.SetValues(d[kRtwBackHeight] + d[kWallHeight], d[kSideThickness], d[kSideTopLength],
            d[kSideVertical], d[kSideVariable], d[kSideCantilever], reserved1, reserved2, above, n[kRtwOneSide]);
        m_WingWalls.m_Material.Set(n[3], n[4], n[5], d[kSideCover]);
        m_ConeSlope.SetValues(d[39], d[38], d[36], d[37]);
        m_BackfillSoil.m_dUnitWeight = d[34];
        m_BackfillSoil.m_dFrictionAngle = d[35];
        return true;
    }
    double unused = 0;
    m_FrontWall.GetValues(d[kWallHeight], d[kWallWidth], d[kWallTopThickness], d[kWallVariableStart],
        d[kWallVariableHeight], d[kWallBottomThickness], d[kWallOuterDistance], d[kWallFrontDistance]);
    d[kWallEccentricity] = m_FrontWall.GetEccentricity();
    d[kWallStiffness] = m_FrontWall.GetTransverseStiffness();
    m_FrontWall.GetMaterial(n[0], n[1], n[2], d[kWallCover]);
    // 1101 shows the front wall's width; the back wall's length is the page's copy of it.
    m_BackWall.GetValues(d[kRtwBackHeight], unused, d[kRtwBackThickness], d[kRtwBackTopHeight], d[kRtwBackStep],
        d[kRtwBackVariable], d[kRtwBackTopThickness], d[kRtwBackBottomThickness], d[kRtwBackEdge]);
    int alike = 0;
    double length = 0, leftOuter = 0, rightOuter = 0;
    double* l = &d[kLeftStopper];
    double* r = &d[kRightStopper];
    m_Stoppers.GetValues(alike, length, l[0], l[1], l[2], l[3], leftOuter, r[0], r[1], r[2], r[3], rightOuter);
    n[kStoppersAlike] = alike ? 1 : 0;
    m_ApproachSlab.GetValues(d[40], d[41], d[42], d[43]);
    double height = 0, reserved1 = 0, reserved2 = 0, above = 0;
    int oneSide = 0;
    m_WingWalls.GetValues(height, d[kSideThickness], d[kSideTopLength], d[kSideVertical], d[kSideVariable],
        d[kSideCantilever], reserved1, reserved2, above, oneSide);
    n[kRtwOneSide] = oneSide ? 1 : 0;
    m_WingWalls.m_Material.Get(n[3], n[4], n[5], d[kSideCover]);
    m_ConeSlope.GetValues(d[39], d[38], d[36], d[37]);
    d[34] = m_BackfillSoil.m_dUnitWeight;
    d[35] = m_BackfillSoil.m_dFrictionAngle;
    const bool shown = CGeneralDialog::ExchangeData(false) || !IsCreated();
    ApplyStopperLock();
    return shown;
}

void CTabRTW::RecordsToData(CGeneralAPData& data) const
{
    if (auto* a = dynamic_cast<CRTWabutment*>(&data)) {
        a->m_FrontWall = m_FrontWall;
        a->m_SideWalls = m_WingWalls;
        a->m_BackWall = m_BackWall;
        a->m_ApproachSlab = m_ApproachSlab;
        a->m_ConeSlope = m_ConeSlope;
        a->m_Stoppers = m_Stoppers;
        a->m_BackfillSoil = m_BackfillSoil;
    }
}

void CTabRTW::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* a = dynamic_cast<const CRTWabutment*>(&data)) {
        m_FrontWall = a->m_FrontWall;
        m_WingWalls = a->m_SideWalls;
        m_BackWall = a->m_BackWall;
        m_ApproachSlab = a->m_ApproachSlab;
        m_ConeSlope = a->m_ConeSlope;
        m_Stoppers = a->m_Stoppers;
        m_BackfillSoil = a->m_BackfillSoil;
    }
}

bool CTabRTW::IsCapTypeAllowed(int capType)
{
    switch (capType) {
    case TFoundationBlock::RectangularCap:
    case TFoundationBlock::IrregularCap:
    case TFoundationBlock::RectangularFooting:
    case TFoundationBlock::UFooting:
    case TFoundationBlock::LFooting:
    case TFoundationBlock::IrregularFooting:
        return true;
    default:
        return false;
    }
}

// ---- "两侧相同" ----

void CTabRTW::ApplyStopperLock()
{
    if (!IsCreated())
        return;
    const bool alike = IsDlgButtonChecked(1300) != 0;
    for (int i = 0; i < kStopperEdits; ++i) {
        if (alike)
            SetDlgItemText(kRightFirst + i, GetDlgItemText(kLeftFirst + i));
        if (auto* edit = Item<QLineEdit>(kRightFirst + i))
            edit->setReadOnly(alike);
    }
}

void CTabRTW::OnCheckClicked(int id)
{
    CAbutmentBodyPage::OnCheckClicked(id);
    if (id == 1300)
        ApplyStopperLock();
}

void CTabRTW::OnEditChange(int id)
{
    CAbutmentBodyPage::OnEditChange(id);
    if (id >= kLeftFirst && id < kLeftFirst + kStopperEdits && IsCreated() && IsDlgButtonChecked(1300))
        SetDlgItemText(id + kStopperEdits, GetDlgItemText(id));
}

// ---- sketch ----

void CTabRTW::RedrawSketch(int, CPictal* target) { DrawSketch(target); }

void CTabRTW::DrawPageSketch() { DrawSketch(nullptr); }

void CTabRTW::DrawSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    // A wall abutment of the values on screen: this page's records, the foundation page's block and
    // piles, the superstructure's skew.
    CRTWabutment a;
    RecordsToData(a);
    if (CTabFoundation* f = FoundationPage()) {
        a.m_Foundation = f->m_Block;
        a.m_PileGroup = f->m_Piles;
    }
    if (auto* general = dynamic_cast<CTabGeneral*>(GetPage(0)))
        a.m_Superstructure.m_dSkew = general->m_Superstructure.m_dSkew;
    const double x = a.GetFoundationWidth() / 2;
    auto elevation = [&](CPictal* p) { a.DrawElevation(p, x, 0, false, false, 1, false, false); };
    // The side view at the elevation's levels (its bearing seat at the front-wall top), 2 m clear of
    // the elevation however long the skew draws it, with the cone slope's toe and all.
    const double y = a.m_Foundation.m_dSize[0] + a.m_FrontWall.m_dHeight + a.m_Bearings.m_Row[0].totalHeight;
    auto side = [&](CPictal* p, double xs) { a.DrawSide(p, xs, y, false, false, 1, false, false); };
    const TSketchBox drawn = MeasureDrawing(elevation);
    const TSketchBox beside = MeasureDrawing([&](CPictal* p) { side(p, 0); });
    elevation(ctl);
    side(ctl, drawn.right + 2 - beside.left);
    UpdateDrawing(ctl);
}

int CTabRTW::LargestPileCount() const { return CRTWabutment::kLargestPileCount; }
