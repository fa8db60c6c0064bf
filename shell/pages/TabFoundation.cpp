#include "shell/pages/TabFoundation.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <optional>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "shell/GeneralView.h"
#include "shell/SupportView.h"
#include "shell/TabsView.h"
#include "shell/dialogs/DlgShape.h"
#include "sketch/Pictal.h"

namespace {

// What the relations of the page read besides their fields.
int ComboIndex(const ui::CForm& form, int id)
{
    const auto* box = form.Item<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}
// Piles under a cap (not a spread footing) in the arrangement of combo 1207: 0-2 regular, 3 irregular.
bool PileArrangement(const ui::CForm& form, bool irregular)
{
    const int layout = ComboIndex(form, 1207);
    return ComboIndex(form, 1209) != 1 && (irregular ? layout == 3 : layout >= 0 && layout <= 2);
}
// Whether the piles shown are rectangular: their first size (1108) is then the side along the
// bridge, the second (1124) the side across, as the plan draws them and the calculation takes them.
bool RectangularPiles(const ui::CForm& form) { return ComboIndex(form, 1211) == 1; }
// The pile as the page shows it: its shape (0 round, 1 rectangular), its size (1108) and, for a
// rectangular one, its side across (1124, the side along when that holds no number); none while
// the size holds no number.
struct TTypedPile {
    int shape = 0;
    double size = 0, second = -1;
};
std::optional<TTypedPile> TypedPile(const ui::CForm& form)
{
    TTypedPile pile;
    if (!form.FieldValue(1108, pile.size))
        return std::nullopt;
    pile.shape = RectangularPiles(form) ? 1 : 0;
    if (pile.shape == 1 && !form.FieldValue(1124, pile.second))
        pile.second = pile.size;
    return pile;
}
// Whether piles of the shape shown stand on or in one another at these centres.
bool TypedPilesOverlap(const ui::CForm& form, const std::vector<CCoord>& piles)
{
    const std::optional<TTypedPile> pile = TypedPile(form);
    return pile && PilesOverlap(piles, pile->shape, pile->size, pile->second);
}
// The piles of an irregular arrangement as the page holds them, the shown one as typed.
std::vector<CCoord> TypedPiles(const ui::CForm& form, double x, double y)
{
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    std::vector<CCoord> piles = page ? page->m_PileList : std::vector<CCoord>();
    if (page && page->m_nIndex >= 0 && page->m_nIndex < int(piles.size()))
        piles[size_t(page->m_nIndex)] = CCoord(x, y);
    return piles;
}

// The cap as the page holds it, of the kind shown, with the length and width typed.
TFoundationBlock TypedCap(const CTabFoundation& page, double length, double width)
{
    TFoundationBlock cap = page.ShownBlock();
    cap.SetKind(ComboIndex(page, 1208));
    cap.m_dSize[1] = length;
    cap.m_dSize[2] = width;
    return cap;
}
// Where the piles under the cap may stand: a dumbbell cap's teeth under the body's ribs or columns.
std::vector<TPlanBox> TypedPileRoom(const ui::CForm& form, double length, double width)
{
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    if (!page)
        return {};
    double count = 0, spacing = 0;
    page->BodyColumns(count, spacing);
    return TypedCap(*page, length, width).GetPileRoom(int(count), spacing, page->ShownSkew());
}
// The most piles the calculation of the support whose pages the page is on takes (its body page
// knows it); without such a support, the most a drawing shows.
int LargestPiles(const ui::CForm& form)
{
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    const auto* body = page ? dynamic_cast<const CSupportBodyPage*>(page->GetPage(2)) : nullptr;
    return body ? body->LargestPileCount() : kLargestDrawnPileCount;
}
// The piles of a regular or quincunx arrangement as the group lays them out for the calculation.
std::vector<CCoord> TypedLayout(const ui::CForm& form, const std::vector<double>& v)
{
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    const double angle = page && page->IsDlgButtonChecked(1300) ? page->ShownSkew() : 90.0;
    // A group larger than the calculation takes is told by its counts; none is laid out here.
    if (LayoutPileCount(ComboIndex(form, 1207), v[2], v[3]) > LargestPiles(form))
        return {};
    return LayoutCentres(ComboIndex(form, 1207), v[2], v[3], v[4], v[5], v[0], v[1], angle);
}
// Whether the piles lie whole within their cap: the pile's size and shape as the page shows them;
// an irregular cap's outline (the page's levels) where the calculation takes it.
bool PilesOnCap(const ui::CForm& form, const std::vector<CCoord>& piles, double length, double width)
{
    const std::optional<TTypedPile> pile = TypedPile(form);
    if (!pile)
        return true;
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    if (page && ComboIndex(form, 1208) == TFoundationBlock::IrregularCap)
        return PilesWithinOutline(piles, pile->shape, pile->size, pile->second,
            TypedCap(*page, length, width).GetIrregularOutline(page->ShownSkew()));
    return PilesWithin(piles, pile->shape, pile->size, pile->second, TypedPileRoom(form, length, width));
}
// The footing as the page holds it, of the shape shown, with the width and length typed.
TFoundationBlock TypedFooting(const ui::CForm& form, double width, double length)
{
    const auto* page = dynamic_cast<const CTabFoundation*>(&form);
    if (!page)
        return {};
    TFoundationBlock footing = TypedCap(*page, width, length);
    footing.SetKind(ComboIndex(form, 1208) + 7);
    return footing;
}
// A U or L footing is shown: its side wall's width and front wall's thickness in 1117 and 1118.
bool FootingLegsShown(const ui::CForm& form)
{
    const int shape = ComboIndex(form, 1208);
    return ComboIndex(form, 1209) == 1 && (shape == 1 || shape == 2);
}
// The cap kind shown under piles (-1 under a footing).
int CapShown(const ui::CForm& form) { return ComboIndex(form, 1209) == 1 ? -1 : ComboIndex(form, 1208); }
// The foundation kind of the shape and type chosen (combos 1208 and 1209).
int ChosenKind(const std::vector<double>& v) { return int(v[0]) + (v[1] == 1 ? 7 : 0); }
// A cap or footing that the structure takes: what a switch or a count on the body page may have
// left behind, or a stored file holds, is refused at Calculate as the combo refuses it.
const ui::FieldRelation kShapeTaken = {{1208, 1209}, "",
    [](const ui::CForm& f, const std::vector<double>& v) {
        const auto* page = dynamic_cast<const CTabFoundation*>(&f);
        return !page || page->ShapeAccepted(ChosenKind(v));
    },
    [](const ui::CForm& f) {
        const auto* page = dynamic_cast<const CTabFoundation*>(&f);
        return page ? page->ShapeRefusal(ChosenKind({double(ComboIndex(f, 1208)), double(ComboIndex(f, 1209))}))
                    : std::string();
    }};

const ui::FormDef kFoundationForm = {"基础", 0, 0, {
    {1700, ui::Group, "基础"},
    {1609, ui::Label, "基础类型"}, {1209, ui::Combo},
    {1608, ui::Label, "承台形状"}, {1208, ui::Combo},
    {1000, ui::Label, "承台高度"}, {1100, ui::Edit},
    {1001, ui::Label, "承台长度"}, {1101, ui::Edit},
    {1002, ui::Label, "承台宽度"}, {1102, ui::Edit},
    {1017, ui::Label, "铃齿宽度"}, {1117, ui::Edit},
    {1018, ui::Label, "系梁宽度"}, {1118, ui::Edit},
    {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
    {1601, ui::Label, "主筋等级"}, {1201, ui::Combo},
    {1602, ui::Label, "主筋直径"}, {1202, ui::Combo},
    {1003, ui::Label, "主筋保护层"}, {1103, ui::Edit},
    {1300, ui::Check, "承台轴线与桥梁轴线平行"},
    {1500, ui::Button, "不规则基础尺寸输入"},
    {0, ui::EndGroup},
    {1701, ui::Group, "桩基"},
    {1606, ui::Label, "桩基类型"}, {1206, ui::Combo},
    {1611, ui::Label, "桩基形状"}, {1211, ui::Combo},
    {1008, ui::Label, "桩基直径"}, {1108, ui::Edit},
    {1024, ui::Label, "×", 0, 0, 0, 0, ui::SameRow}, {1124, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
    {1603, ui::Label, "桩基混凝土标号"}, {1203, ui::Combo},
    {1604, ui::Label, "桩基主筋等级"}, {1204, ui::Combo},
    {1605, ui::Label, "桩基主筋直径"}, {1205, ui::Combo},
    {1009, ui::Label, "桩基主筋保护层"}, {1109, ui::Edit},
    {1014, ui::Label, "桩身全长"}, {1114, ui::Edit},
    {1015, ui::Label, "嵌入基岩长度"}, {1115, ui::Edit},
    {1016, ui::Label, "桩顶至冲刷线"}, {1116, ui::Edit},
    {0, ui::EndGroup},
    {1702, ui::Group, ""},
    {1607, ui::Label, "排列方式"}, {1207, ui::Combo},
    {1610, ui::Label, "桩号"}, {1210, ui::Combo},
    {1501, ui::Button, "<"},
    {1502, ui::Button, ">", 0, 0, 0, 0, ui::SameRow},
    {1503, ui::Button, "+", 0, 0, 0, 0, ui::SameRow},
    {1504, ui::Button, "-", 0, 0, 0, 0, ui::SameRow},
    {1505, ui::Button, "○", 0, 0, 0, 0, ui::SameRow},
    {1010, ui::Label, "横桥向桩基列数"}, {1110, ui::Edit},
    {1011, ui::Label, "顺桥向桩基列数"}, {1111, ui::Edit},
    {1012, ui::Label, "横桥向桩基间距"}, {1112, ui::Edit},
    {1013, ui::Label, "顺桥向桩基间距"}, {1113, ui::Edit},
    {1019, ui::Label, "桩基中心偏心x"}, {1119, ui::Edit},
    {1020, ui::Label, "桩基中心偏心y"}, {1120, ui::Edit},
    {0, ui::EndGroup},
    {1703, ui::Group, "地基土", 0, 0, 0, 0, ui::NewColumn},
    {1004, ui::Label, "地基土内摩擦角Φ"}, {1104, ui::Edit},
    {1005, ui::Label, "桩侧土极限摩阻力τ"}, {1105, ui::Edit},
    {1006, ui::Label, "桩侧土地基比例系数m"}, {1106, ui::Edit},
    {1007, ui::Label, "桩端土地基比例系数m0"}, {1107, ui::Edit},
    {1021, ui::Label, "地基承载力容许值[fa]"}, {1121, ui::Edit},
    {1022, ui::Label, "抗力系数γR"}, {1122, ui::Edit},
    {1023, ui::Label, "基底摩擦系数μ"}, {1123, ui::Edit},
    {0, ui::EndGroup},
    {1506, ui::Button, "基础示意图"},
    {998, ui::Custom, "Pictal", 0, 0, 260, 200},
}, {
    {1100, ui::kSize}, {1101, ui::kSize}, {1102, ui::kSize}, {1103, ui::kSize}, {1105, ui::kNonNegative},
    {1106, ui::kNonNegative}, {1107, ui::kNonNegative}, {1108, ui::kSize}, {1109, ui::kSize},
    {1110, ui::kCount}, {1111, ui::kCount}, {1112, ui::kSizeOrNone}, {1113, ui::kSizeOrNone}, {1114, ui::kSizeOrNone},
    {1115, ui::kSizeOrNone}, {1116, ui::kDistance}, {1117, ui::kSizeOrNone}, {1118, ui::kSizeOrNone},
    {1119, ui::kDistance}, {1120, ui::kDistance}, {1121, ui::kNonNegative}, {1123, ui::kNonNegative},
    {1124, ui::kSize, "桩基横桥向边长"}, {1104, ui::NumberRange{.low = 0, .high = 90, .belowHigh = true}}, {1122, ui::kPositive},
}, {
    kShapeTaken,
    // A quincunx that does not fit its counts would be calculated as the regular arrangement.
    {{1111}, "梅花排列时，%1必须为不小于3的奇数。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || TPileGroup::QuincunxRowsFit(ComboIndex(f, 1207), v[0]);
        }},
    {{1110}, "内梅花排列时，%1必须不少于2。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || TPileGroup::QuincunxColumnsFit(ComboIndex(f, 1207), v[0]);
        }},
    // A cap or footing holds its main bars inside it, a pile inside its section.
    {{1103, 1100}, "%1必须小于%2。", [](const ui::CForm&, const std::vector<double>& v) { return v[0] < v[1]; }},
    {{1109, 1108}, "%1必须小于%2的一半。",
        [](const ui::CForm&, const std::vector<double>& v) { return v[0] < v[1] / 2; }},
    {{1109, 1124}, "%1必须小于%2的一半。",
        [](const ui::CForm& f, const std::vector<double>& v) { return !RectangularPiles(f) || v[0] < v[1] / 2; }},
    // Piles stand apart: a spacing of a row of two or more piles is not less than their size in the
    // direction it measures (a round pile's diameter; a rectangular pile's side across or along).
    {{1112, 1110, 1108}, "%2不少于2时，%1必须不小于%3。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || RectangularPiles(f) || v[1] < 2 || v[0] >= v[2];
        }},
    {{1112, 1110, 1124}, "%2不少于2时，%1必须不小于%3。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || !RectangularPiles(f) || v[1] < 2 || v[0] >= v[2];
        }},
    {{1113, 1111, 1108}, "%2不少于2时，%1必须不小于%3。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || v[1] < 2 || v[0] >= v[2];
        }},
    // No more piles than the support's calculation takes.
    {{1110, 1111}, "由%1和%2排出的桩不得多于%0根。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || LayoutPileCount(ComboIndex(f, 1207), v[0], v[1]) <= LargestPiles(f);
        },
        {}, [](const ui::CForm& f) { return FormatC("%d", LargestPiles(f)); }},
    {{1119, 1120}, "桩基总数不得多于%0根。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, true) || TypedPiles(f, v[0], v[1]).size() <= size_t(LargestPiles(f));
        },
        {}, [](const ui::CForm& f) { return FormatC("%d", LargestPiles(f)); }},
    {{1119, 1120, 1108}, "任意两根桩的中心距离必须不小于%3。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, true) || RectangularPiles(f) || !TypedPilesOverlap(f, TypedPiles(f, v[0], v[1]));
        }},
    {{1119, 1120, 1108, 1124}, "任意两根桩的横桥向中心距离小于%4时，其顺桥向中心距离必须不小于%3。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, true) || !RectangularPiles(f) || !TypedPilesOverlap(f, TypedPiles(f, v[0], v[1]));
        }},
    // A footing's steps leave every layer a plan (the page's steps, the shown one as typed).
    {{1110, 1111, 1101, 1102}, "扩大基础每层按各层襟边内收后仍须有尺寸：%1、%2等襟边之和必须小于%3和%4。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            const auto* page = dynamic_cast<const CTabFoundation*>(&f);
            return ComboIndex(f, 1209) != 1 || !page ||
                   TypedFooting(f, v[2], v[3]).LayersKeepAPlan(f.IsDlgButtonChecked(1300) ? page->ShownSkew() : 90.0);
        }},
    // A U or L footing's legs have a size: the side wall's width and the front wall's thickness.
    {{1117}, "U型、L型扩大基础必须有侧墙和前墙：%1必须大于0。",
        [](const ui::CForm& f, const std::vector<double>& v) { return !FootingLegsShown(f) || v[0] > 0; }},
    {{1118}, "U型、L型扩大基础必须有侧墙和前墙：%1必须大于0。",
        [](const ui::CForm& f, const std::vector<double>& v) { return !FootingLegsShown(f) || v[0] > 0; }},
    // Every pile whole within its cap, where the calculation and the plan put it: a regular or
    // quincunx arrangement laid out as the group lays it out, a dumbbell cap's teeth under the body.
    {{1119, 1120, 1110, 1111, 1112, 1113, 1101, 1102},
        "每根桩必须整根位于承台之内：由%3、%4、%5、%6与%1、%2定出的桩位上，桩身不得超出%7和%8所围的承台。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || CapShown(f) != TFoundationBlock::RectangularCap ||
                   PilesOnCap(f, TypedLayout(f, v), v[6], v[7]);
        }},
    {{1119, 1120, 1110, 1111, 1112, 1113, 1101, 1102, 1117},
        "每根桩必须整根位于承台的铃齿或系梁之内：由%3、%4、%5、%6与%1、%2定出的桩位上，桩身不得超出%7、%8、%9和系梁宽度"
        "所定的哑铃型承台（每个铃齿居中立于一个肋身或柱身之下）。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || CapShown(f) != TFoundationBlock::DumbbellCap ||
                   PilesOnCap(f, TypedLayout(f, v), v[6], v[7]);
        }},
    {{1119, 1120, 1101, 1102}, "每根桩必须整根位于承台之内：各桩（%1、%2为所示桩的中心）的桩身不得超出%3和%4所围的承台。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, true) || PilesOnCap(f, TypedPiles(f, v[0], v[1]), v[2], v[3]);
        }},
    // An irregular cap stands centred on the piles' origin, its levels across about the bridge axis.
    {{1119, 1120, 1110, 1111, 1112, 1113},
        "每根桩必须整根位于承台之内：由%3、%4、%5、%6与%1、%2定出的桩位上，"
        "桩身不得超出按不规则基础尺寸居中于墩台中心的承台。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, false) || CapShown(f) != TFoundationBlock::IrregularCap ||
                   PilesOnCap(f, TypedLayout(f, v), 0, 0);
        }},
    {{1119, 1120},
        "每根桩必须整根位于承台之内：各桩（%1、%2为所示桩的中心）的桩身不得超出"
        "按不规则基础尺寸居中于墩台中心的承台。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            return !PileArrangement(f, true) || CapShown(f) != TFoundationBlock::IrregularCap ||
                   PilesOnCap(f, TypedPiles(f, v[0], v[1]), 0, 0);
        }},
}};
const ui::FormRegistration kRegistration(CTabFoundation::IDD, kFoundationForm);

// The controls of the pile foundation only (besides the soil and length controls).
const int kPileControls[] = {1606, 1206, 1611, 1211, 1008, 1108, 1603, 1203, 1604, 1204, 1605, 1205, 1009, 1109,
                             1607, 1207, 1010, 1110, 1011, 1111, 1012, 1112, 1013, 1113, 1019, 1119, 1020, 1120};
const int kPileSoilControls[] = {1004, 1104, 1005, 1105, 1006, 1106, 1007, 1107};
const int kLengthControls[] = {1014, 1114, 1015, 1115, 1016, 1116};
const int kFootingSoilControls[] = {1021, 1121, 1022, 1122, 1023, 1123};
const int kListControls[] = {1501, 1502, 1503, 1504, 1505, 1610, 1210};

}  // namespace

CTabFoundation::CTabFoundation(QWidget* parent) : CTabBODY(IDD, parent), m_pictal(std::make_unique<CPictal>())
{
    m_doubles.assign(25, 0.0);
    m_ints.assign(12, 0);
    m_combos.resize(12);
}

CTabFoundation::~CTabFoundation() = default;

int CTabFoundation::SupportKind() const
{
    if (CTabsView* view = GetOwnerView())
        return view->GetShownSupportKind();
    return m_nSpanMode;
}

CTabBODY* CTabFoundation::BodyPage() const { return dynamic_cast<CTabBODY*>(GetPage(2)); }

bool CTabFoundation::FootingShown() const
{
    if (auto* box = Item<QComboBox>(1209))
        return box->currentIndex() == 1;
    return m_ints[9] == 1;
}

int CTabFoundation::CapIndex() const
{
    if (auto* box = Item<QComboBox>(1208))
        return box->currentIndex();
    return m_ints[8];
}

CPictal* CTabFoundation::GetDrawingControl() { return m_pictal.get(); }

bool CTabFoundation::TypedSkew(double& skew) const
{
    CGeneralDialog* general = GetPage(0);
    if (!general || general == this || !general->IsCreated())
        return false;
    // The general page's skew whole while its field shows it unedited.
    double typed = general->m_doubles.size() > 3 ? general->m_doubles[3] : skew;
    if (!general->GetDlgItemDouble(1103, typed))
        return false;
    skew = typed;
    return true;
}

double CTabFoundation::ShownSkew() const
{
    double skew = m_dSkew;
    TypedSkew(skew);
    return skew > 0 && skew < 180 ? skew : 90.0;
}

TFoundationBlock CTabFoundation::ShownBlock() const
{
    TFoundationBlock block = m_Block;
    if (!IsCreated())
        return block;
    const bool footing = FootingShown();
    block.SetKind(CapIndex() + (footing ? 7 : 0));
    const std::pair<int, int> sizes[] = {{1100, 0}, {1101, 1}, {1102, 2}, {1117, 4}, {1118, 5}};
    for (const auto& [id, k] : sizes)
        if (double v = 0; FieldValue(id, v))
            block.m_dSize[k] = v;
    if (m_Levels.size() >= 2)
        block.m_Outline.SetLines(m_Levels, block.m_Outline.GetCalcLength(), block.m_Outline.GetUnitCode());
    // The steps, the one shown as typed while the edits hold it.
    std::vector<std::array<double, 5>> steps = m_Steps;
    if (footing && StepsShown() && m_nIndex >= 0 && m_nIndex < int(steps.size())) {
        std::array<double, 5>& o = steps[size_t(m_nIndex)];
        const std::pair<int, int> edits[] = {{1110, 0}, {1111, 2}, {1112, 1}, {1113, 3}, {1119, 4}};
        for (const auto& [id, k] : edits)
            if (double v = 0; FieldValue(id, v))
                o[size_t(k)] = v;
    }
    // Where the page shows one ledge along, it stands out alike at the front and the back.
    const bool sameAlong = !IsControlVisible(1112);
    block.SetLayerCount(int(steps.size()));
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::array<double, 5>& o = steps[i];
        block.SetLayer(int(i), o[0], sameAlong ? o[0] : o[1], o[2], o[3], o[4]);
    }
    block.m_nParallel = IsDlgButtonChecked(1300) ? 1 : 0;
    return block;
}

void CTabFoundation::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < 25; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    for (int k = 0; k < 12; ++k) {
        if (k == 10)
            ui::DDX_Check(pDX, 1300, m_ints[10]);
        else if (m_combos[size_t(k)].GetCount() > 0)  // a combo without a list keeps the stored choice
            ui::DDX_CBIndex(pDX, 1200 + k, m_ints[size_t(k)]);
    }
}

void CTabFoundation::OnInitDialog()
{
    CTabBODY::OnInitDialog();
    m_pictal->SetAutoCenter(true);
    m_pictal->SetAutoFit(true);
    if (m_Levels.size() < 2)
        m_Levels = {TLine(0, 6, 0), TLine(4, 6, 0)};  // a 6 m wide, 4 m long rectangle
    if (m_PileList.empty())
        m_PileList.emplace_back(0.0, 0.0);
    if (m_Steps.empty())
        m_Steps.push_back({0.5, 0.5, 0.5, 0.5, 0.5});
    OnCodeChanged();
}

// ---- records ----

bool CTabFoundation::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    const int support = SupportKind();
    if (save) {
        // The body's column layout goes into the edits first, so that this save takes it.
        CopyBodyLayout();
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        const bool footing = n[9] == 1;
        m_Block.SetKind(n[8] + (footing ? 7 : 0));
        // Sizes 4 and 7, which no cap or footing of the page shows, keep what the block holds.
        m_Block.SetSizes(d[0], d[1], d[2], m_Block.m_dSize[3], d[17], d[18], m_Block.m_dSize[6]);
        if (n[8] == 3)
            m_Block.m_Outline.SetLines(m_Levels, m_Block.m_Outline.GetCalcLength(), m_Block.m_Outline.GetUnitCode());
        // The steps go into the block under either type: under piles they are the footing's, kept.
        if (footing)
            StoreCurrentEntry();
        m_Block.SetLayerCount(static_cast<int>(m_Steps.size()));
        for (size_t i = 0; i < m_Steps.size(); ++i) {
            const auto& o = m_Steps[i];
            // A pier's and an irregular footing's steps stand out alike on both sides along.
            const bool alike = footing && (support == 2 || n[8] == 3);
            m_Block.SetLayer(static_cast<int>(i), o[0], alike ? o[0] : o[1], o[2], o[3], o[4]);
        }
        m_Block.SetMaterial(n[0], n[1], n[2], d[3]);
        m_Block.m_nParallel = n[10];
        // Both soils: the one not shown keeps what it held; the unit weight, shown nowhere, too.
        double unitWeight, phi, tau, mSide, mTip;
        m_Soil.GetPileSoil(unitWeight, phi, tau, mSide, mTip);
        m_Soil.SetPileSoil(unitWeight, d[4], d[5], d[6], d[7]);
        m_Soil.SetBearingValues(d[21], d[22], d[23]);
        TypedSkew(m_dSkew);
        m_Piles.SetAngle(n[10] ? m_dSkew : 90.0);
        m_Piles.SetShape(n[11], d[8], d[24]);
        m_Piles.SetPileType(n[6], d[14], d[15], d[16]);
        m_Piles.SetMaterial(n[3], n[4], n[5], d[9]);
        // Under a spread footing the edits 1110-1113 and 1119 hold step offsets: the pile layout is
        // the one the page kept when the footing was chosen.
        // The layout as shown, which the calculation takes; a spacing it does not use keeps the record's.
        if (!footing) {
            const int arrangement = n[7];
            m_Piles.SetEccentricity(arrangement == 3 ? 0.0 : d[19], arrangement == 3 ? 0.0 : d[20]);
            const std::array<double, 4> layout = RecordedLayout({d[10], d[11], d[12], d[13]});
            m_Piles.SetLayout(arrangement, layout[0], layout[1], layout[2], layout[3]);
            if (arrangement == 3) {
                StoreCurrentEntry();
                m_Piles.SetCount(static_cast<int>(m_PileList.size()));
                for (size_t i = 0; i < m_PileList.size(); ++i)
                    m_Piles.SetCoord(static_cast<int>(i), m_PileList[i]);
            }
        }
        return true;
    }

    int kind = m_Block.GetKind();
    if (kind > 6) {
        n[9] = 1;
        n[8] = kind - 7;
    } else {
        n[9] = 0;
        n[8] = std::max(kind, 0);
    }
    double s4, s7;
    m_Block.GetSizes(d[0], d[1], d[2], s4, d[17], d[18], s7);
    if (n[8] == 3)
        m_Block.m_Outline.GetLines(m_Levels);
    n[10] = m_Block.m_nParallel ? 1 : 0;
    // The steps and both soils whatever the type: a switch on the page shows them.
    const int layers = std::max(0, m_Block.GetLayerCount());
    m_Steps.assign(size_t(layers), {0, 0, 0, 0, 0});
    for (int i = 0; i < layers; ++i) {
        auto& o = m_Steps[size_t(i)];
        m_Block.GetLayer(i, o[0], o[1], o[2], o[3], o[4]);
    }
    if (m_Steps.empty())
        m_Steps.push_back({0.5, 0.5, 0.5, 0.5, 0.5});
    double unitWeight;
    m_Soil.GetPileSoil(unitWeight, d[4], d[5], d[6], d[7]);
    m_Soil.GetBearingValues(d[21], d[22], d[23]);
    m_Block.GetMaterial(n[0], n[1], n[2], d[3]);
    m_Piles.GetShape(n[11], d[8], d[24]);
    // Round piles have no second side: a switch to the rectangle starts square, as the group takes it.
    if (d[24] < 0)
        d[24] = d[8];
    m_Piles.GetPileType(n[6], d[14], d[15], d[16]);
    m_Piles.GetLayout(n[7], d[10], d[11], d[12], d[13]);
    m_PileLayout = {d[10], d[11], d[12], d[13]};
    m_Piles.GetEccentricity(m_RegularEccentricity.x, m_RegularEccentricity.y);
    if (n[7] >= 0 && n[7] <= 2) {
        d[19] = m_RegularEccentricity.x;
        d[20] = m_RegularEccentricity.y;
    }
    m_Piles.GetMaterial(n[3], n[4], n[5], d[9]);
    // The group's positions: an irregular arrangement's own piles, else those the layout made.
    m_PileList.clear();
    for (int i = 0; i < m_Piles.GetCount(); ++i)
        m_PileList.push_back(m_Piles.GetCoord(i));
    if (m_PileList.empty())
        m_PileList.emplace_back(0.0, 0.0);
    m_bIrregularKept = n[7] == 3;
    m_nShownType = n[9];
    m_nShownArrangement = n[7];
    m_nFreeArrangement = n[7];
    m_nFreeParallel = n[10];
    m_LayoutFixed = {};  // the file's values are the user's until a cap shape fixes them
    m_bArrangementFixed = m_bParallelFixed = false;
    m_nCapShape = n[9] == 1 ? -1 : n[8];
    m_nFootingShape = n[9] == 1 ? n[8] : -1;
    m_nIndex = m_nPileIndex = m_nStepIndex = 0;
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

bool CTabFoundation::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    OnCodeChanged();
    bool ok = ExchangeRecords(false);
    UpdateControlStates();
    // The sketch of what the page held before goes with it: a page out of sight draws the foundation
    // it now holds when it is shown (the one on screen is redrawn by whoever loaded it).
    if (!isVisible())
        ClearedSketchTarget(nullptr);
    return ok;
}

void CTabFoundation::OnCodeChanged()
{
    int code = g_nCurrentCode;
    if (CTabsView* view = GetOwnerView())
        code = view->GetProjectInfo().m_nCodeIndex;
    // The 2013 series shows the page of the 2004 series.
    code = GetRuleCodeIndex(code);
    if (code != 0 && code != 1)
        return;
    m_combos[0].SetList(3);
    m_combos[3].SetList(3);
    m_combos[1].SetList(4);
    m_combos[4].SetList(4);
    m_combos[2].SetList(5);
    m_combos[5].SetList(5);
    m_combos[6].SetList(9);
    m_combos[7].SetList(11);
    m_combos[9].SetList(6);
    m_combos[11].SetList(10);
}

// ---- control states ----

void CTabFoundation::ShowPair(int label, int edit, bool show)
{
    ShowControl(label, show);
    ShowControl(edit, show);
}

void CTabFoundation::ShowListControls(bool show)
{
    for (int id : kListControls)
        ShowControl(id, show);
    if (!show)
        m_combos[10].ResetContent();  // filled again with the list it shows
}

void CTabFoundation::UpdateControlStates()
{
    if (!IsCreated())
        return;
    OnFoundationTypeChanged();
    ApplyCapType(false);
    if (m_Block.GetKind() > 6) {
        FillEntryList(m_nIndex);
    } else {
        OnPileTypeChanged();
        OnPileLayoutChanged();
        if (m_ints[7] == 3)
            FillEntryList(m_nIndex);
    }
}

void CTabFoundation::OnFoundationTypeChanged()
{
    if (!IsCreated())
        return;
    const int type = FootingShown() ? 1 : 0;
    if (type != m_nShownType) {
        SwitchFoundationType(type);
        return;
    }
    ShowFoundationControls(type == 1);
    // The shape index of the other list may not exist in this one: then the first shape is taken.
    int shape = m_ints[8];
    if (shape < 0 || shape >= m_combos[8].GetCount())
        shape = 0;
    m_combos[8].SetCurSel(shape);
}

// The edits that hold the pile layout under a pile cap and the step offsets of a spread footing.
constexpr int kLayoutOrStepEdits[] = {1110, 1111, 1112, 1113, 1119};

void CTabFoundation::SwitchFoundationType(int type)
{
    // The leaving group's values stay in the page's data, with the shape chosen under its type.
    const int leavingShape = CapIndex();
    if (m_nShownType == 1) {
        StoreEntryAsTyped();
        m_nStepIndex = m_nIndex;
        m_nFootingShape = leavingShape;
    } else {
        StorePileLayout();
        m_nCapShape = leavingShape;
    }
    m_nShownType = type;
    if (type == 0 && m_bTopStepGreyed) {
        // The edits hold the pile layout again: the cap's shape greys what it fixes.
        m_bTopStepGreyed = false;
        for (int id : kLayoutOrStepEdits)
            EnableControl(id, true);
    }
    ShowFoundationControls(type == 1);
    const int shape = LandingShape(type);
    m_combos[8].SetCurSel(shape);
    m_ints[8] = shape;
    m_Block.SetKind(shape + (type == 1 ? 7 : 0));
    if (type == 1) {
        FillEntryList(m_nStepIndex);
        UpdateFootingControls();
    } else {
        ShowPileLayout();
        UpdatePileCapControls();
        OnPileTypeChanged();
        OnPileLayoutChanged();
    }
}

bool CTabFoundation::ShapeAccepted(int code) const
{
    CTabsView* view = GetOwnerView();
    if (!view)
        return true;
    ui::CQuietExchange quiet;  // the body page's values are read, never refused here
    return view->QueryBodyPage(code) != 0;
}

std::string CTabFoundation::ShapeRefusal(int code) const
{
    CTabsView* view = GetOwnerView();
    CGeneralCodeContent* content = GetCodeContent(g_nCurrentCode);
    const bool footing = code > 6;
    const std::string shape = content ? content->GetOptionText(footing ? 8 : 7, code - (footing ? 7 : 0)) : std::string();
    const std::string type = view ? view->GetViewTypeName() : std::string();
    return FormatC("%s不适合使用%s!", type.c_str(), shape.c_str());
}

int CTabFoundation::LandingShape(int type) const
{
    const int kept = type == 1 ? m_nFootingShape : m_nCapShape;
    const int count = m_combos[8].GetCount();
    const int base = type == 1 ? 7 : 0;
    if (kept >= 0 && kept < count && ShapeAccepted(kept + base))
        return kept;
    for (int i = 0; i < count; ++i)
        if (ShapeAccepted(i + base))
            return i;
    return kept >= 0 && kept < count ? kept : 0;
}

void CTabFoundation::ShowFoundationControls(bool footing)
{
    ShowListControls(false);
    if (!footing) {
        m_combos[8].SetList(7);
        SetDlgItemText(1608, "承台形状");
        SetDlgItemText(1000, CapIndex() == 1 ? "系梁高度" : "承台高度");
        SetDlgItemText(1001, "承台长度");
        SetDlgItemText(1002, "承台宽度");
        SetDlgItemText(1017, "铃齿宽度");
        SetDlgItemText(1018, "系梁宽度");
        SetDlgItemText(1300, "承台轴线与桥梁轴线平行");
        SetDlgItemText(1702, "");
        SetDlgItemText(1610, "桩号");
        SetDlgItemText(1010, "横桥向桩基列数");
        SetDlgItemText(1011, "顺桥向桩基列数");
        SetDlgItemText(1012, "横桥向桩基间距");
        SetDlgItemText(1013, "顺桥向桩基间距");
        for (int id : kPileControls)
            ShowControl(id, true);
        for (int id : kPileSoilControls)
            ShowControl(id, true);
        for (int id : kLengthControls)
            ShowControl(id, true);
        for (int id : kFootingSoilControls)
            ShowControl(id, false);
        OnPileShapeChanged();
        OnPileTypeChanged();
        if (auto* box = Item<QComboBox>(1207); box && box->currentIndex() == 3)
            ShowListControls(true);
    } else {
        m_combos[8].SetList(8);
        SetDlgItemText(1608, "基础形状");
        SetDlgItemText(1000, "基础高度");
        SetDlgItemText(1001, "基础长度");
        SetDlgItemText(1002, "基础宽度");
        SetDlgItemText(1017, "侧墙宽度");
        SetDlgItemText(1018, "前墙厚度");
        SetDlgItemText(1300, "基础轴线与桥梁轴线平行");
        SetDlgItemText(1702, "襟边尺寸");
        for (int id : kPileControls)
            ShowControl(id, false);
        ShowPair(1024, 1124, false);
        for (int id : kPileSoilControls)
            ShowControl(id, false);
        for (int id : kLengthControls)
            ShowControl(id, false);
        for (int id : kFootingSoilControls)
            ShowControl(id, true);
        SetDlgItemText(1010, "顺桥向河心侧");
        SetDlgItemText(1011, "横桥向外侧");
        SetDlgItemText(1012, "顺桥向河岸侧");
        SetDlgItemText(1013, "横桥向内侧");
        SetDlgItemText(1019, "顺桥向台内侧");
        SetDlgItemText(1610, "层号");
        ShowListControls(true);
        UpdateFootingControls();
    }
}

void CTabFoundation::OnCapTypeChanged() { ApplyCapType(true); }

void CTabFoundation::ApplyCapType(bool byHand)
{
    if (!IsCreated())
        return;
    const bool footing = FootingShown();
    const int sel = std::max(CapIndex(), 0);
    const int code = sel + (footing ? 7 : 0);
    // A shape the structure refuses is told where it is picked; one that a file holds is shown as
    // it is and refused at Calculate (the relation of combo 1208).
    if (!byHand || ShapeAccepted(code)) {
        m_Block.SetKind(code);
        if (footing)
            UpdateFootingControls();
        else
            UpdatePileCapControls();
        return;
    }
    PromptMessage(ShapeRefusal(code), MB_OK | MB_ICONWARNING);
    m_combos[8].SetCurSel(std::max(0, m_Block.GetKind() - (footing ? 7 : 0)));
}

void CTabFoundation::UpdatePileCapControls()
{
    if (!IsCreated())
        return;
    // What the shape shown before left to the user is his; what it fixed (greyed or hidden) gets
    // his own value back before this shape fixes what it fixes.
    KeepFreeLayout(std::max(m_combos[7].GetCurSel(), 0));
    if (!m_bParallelFixed)
        m_nFreeParallel = IsDlgButtonChecked(1300);
    for (int id : kLayoutOrStepEdits)
        ResetRange(id);
    const int kind = m_Block.GetKind();
    const bool noCap = kind == 4 || kind == 5;
    for (int id : {1200, 1201, 1202, 1600, 1601, 1602, 1100, 1101, 1102, 1103, 1000, 1001, 1002, 1003, 1017, 1117,
                   1018, 1118})
        ShowControl(id, !noCap);
    EnableControl(1208, kind != 5);
    EnableControl(1209, m_nLayoutLock == 0);
    EnableControl(1207, true);
    for (int id = 1110; id <= 1113; ++id)
        EnableControl(id, true);
    ShowControl(1300, true);
    for (int k = 0; k < 4; ++k)
        if (m_LayoutFixed[size_t(k)])
            SetEditValue(10 + k, m_PileLayout[size_t(k)]);
    if (m_bParallelFixed)
        CheckDlgButton(1300, m_nFreeParallel);
    if (m_bArrangementFixed && m_combos[7].GetCurSel() != m_nFreeArrangement && m_nFreeArrangement >= 0 &&
        m_nFreeArrangement < m_combos[7].GetCount()) {
        m_combos[7].SetCurSel(m_nFreeArrangement);
        OnPileLayoutChanged();
    }
    auto regular = [this] {
        m_combos[7].SetCurSel(0);
        EnableControl(1207, false);
        OnPileLayoutChanged();
    };
    switch (CapIndex()) {
    case 0:
        SetDlgItemText(1000, "承台高度");
        ShowPair(1001, 1101, true);
        ShowPair(1002, 1102, true);
        ShowPair(1017, 1117, false);
        ShowPair(1018, 1118, false);
        ShowControl(1500, false);
        break;
    case 1:
        SetDlgItemText(1000, "系梁高度");
        ShowPair(1001, 1101, false);
        ShowPair(1002, 1102, false);
        ShowPair(1017, 1117, false);
        ShowPair(1018, 1118, true);
        ShowControl(1500, false);
        regular();
        CopyBodyLayout();
        SetDlgItemText(1111, "1");
        SetDlgItemText(1113, "0");
        for (int id = 1110; id <= 1113; ++id)
            EnableControl(id, false);
        break;
    case 2: {
        SetDlgItemText(1000, "承台高度");
        ShowPair(1001, 1101, true);
        ShowPair(1002, 1102, true);
        ShowPair(1017, 1117, true);
        ShowPair(1018, 1118, true);
        ShowControl(1500, false);
        regular();
        CheckDlgButton(1300, 0);
        ShowControl(1300, false);
        // Under a rib abutment the piles across the bridge follow the ribs: the rib count and
        // spacing are typed on the body page, and shown here greyed.
        int count = 0, spacing = 0;
        if (BodyLayoutSource(count, spacing)) {
            CopyBodyLayout();
            EnableControl(1110, false);
            EnableControl(1112, false);
        }
        break;
    }
    case 3:
        SetDlgItemText(1000, "承台高度");
        ShowPair(1001, 1101, false);
        ShowPair(1002, 1102, false);
        ShowPair(1017, 1117, false);
        ShowPair(1018, 1118, false);
        ShowControl(1500, true);
        break;
    case 4:
    case 5:
        ShowControl(1500, false);
        ShowControl(1300, false);
        regular();
        SetDlgItemText(1111, "1");
        SetDlgItemText(1113, "0");
        for (int id = 1110; id <= 1113; ++id)
            EnableControl(id, false);
        break;
    default:
        break;
    }
    for (int k = 0; k < 4; ++k)
        m_LayoutFixed[size_t(k)] = !IsControlEnabled(1110 + k);
    m_bArrangementFixed = !IsControlEnabled(1207);
    m_bParallelFixed = !IsControlVisible(1300);
    OnPileLayoutChanged();  // the counts' range and the captions of the arrangement kept
}

void CTabFoundation::UpdateFootingControls()
{
    if (!IsCreated())
        return;
    // A footing's steps stand out by any length, none included.
    for (int id : kLayoutOrStepEdits)
        SetRange(id, ui::kDistance);
    const bool locked = m_nLayoutLock != 0;
    for (int id : {1207, 1209, 1111, 1113})
        EnableControl(id, !locked);
    // What a pile cap greyed of these edits is a step offset here.
    for (int id : {1110, 1112, 1119})
        EnableControl(id, true);
    for (int id : {1010, 1110, 1011, 1111, 1012, 1112, 1013, 1113, 1019, 1119, 1020, 1120, 1017, 1117, 1018, 1118})
        ShowControl(id, false);
    // Every footing has its height, concrete and main bars, whatever cap the page showed before (a
    // support without a cap hides them, a pile cap may grey its shape).
    for (int id : {1000, 1100, 1003, 1103, 1200, 1201, 1202, 1600, 1601, 1602})
        ShowControl(id, true);
    EnableControl(1208, true);
    ShowPair(1001, 1101, true);
    ShowPair(1002, 1102, true);
    ShowControl(1300, true);
    const int shape = CapIndex();
    const bool pier = SupportKind() == 2;
    if (shape == 0 && !pier) {
        ShowPair(1010, 1110, true);
        ShowPair(1011, 1111, true);
        ShowPair(1012, 1112, true);
        SetDlgItemText(1010, "顺桥向河心侧");
        SetDlgItemText(1011, "横桥向外侧");
        SetDlgItemText(1012, "顺桥向河岸侧");
    } else if (shape == 0 || shape == 3) {
        ShowPair(1010, 1110, true);
        ShowPair(1011, 1111, true);
        SetDlgItemText(1010, "顺桥向");
        SetDlgItemText(1011, "横桥向");
        if (shape == 3) {
            ShowPair(1001, 1101, false);
            ShowPair(1002, 1102, false);
        }
    } else if (shape == 1 || shape == 2) {
        ShowPair(1010, 1110, true);
        ShowPair(1011, 1111, true);
        ShowPair(1012, 1112, true);
        ShowPair(1013, 1113, true);
        ShowPair(1019, 1119, true);
        SetDlgItemText(1010, "顺桥向河心侧");
        SetDlgItemText(1011, "横桥向外侧");
        SetDlgItemText(1012, "顺桥向河岸侧");
        SetDlgItemText(1013, "横桥向内侧");
        SetDlgItemText(1019, "顺桥向台内侧");
        ShowPair(1017, 1117, true);
        ShowPair(1018, 1118, true);
        SetDlgItemText(1017, "侧墙宽度");
        SetDlgItemText(1018, "前墙厚度");
    }
    ShowControl(1500, shape == 3);
    if (m_bTopStepGreyed)
        for (int id : kLayoutOrStepEdits)
            EnableControl(id, false);
}

void CTabFoundation::GreyTopStepLedges()
{
    if (!IsCreated())
        return;
    const bool was = m_bTopStepGreyed;
    m_bTopStepGreyed = StepsShown() && m_nIndex == int(m_Steps.size()) - 1;
    if (m_bTopStepGreyed) {
        for (int id : kLayoutOrStepEdits)
            EnableControl(id, false);
    } else if (was && StepsShown()) {
        // A lower step: each edit as the footing's shape and the layout lock leave it.
        UpdateFootingControls();
    }
}

void CTabFoundation::OnPileTypeChanged()
{
    if (!IsCreated())
        return;
    auto* box = Item<QComboBox>(1206);
    const int type = box ? box->currentIndex() : m_ints[6];
    if (type == 0 || type == 1) {
        SetDlgItemText(1007, "桩端土地基比例系数m0");
        SetDlgItemText(1014, "桩身全长");
        ShowPair(1015, 1115, false);
        SetRange(1114, ui::kSize);  // a pile in the soil has a length; one on the rock may start there
    } else if (type == 2) {
        SetDlgItemText(1007, "桩端岩石地基抗力系数C0");
        SetDlgItemText(1014, "桩顶至基岩面距离");
        ShowPair(1015, 1115, true);
        ResetRange(1114);
    }
}

void CTabFoundation::OnPileLayoutChanged()
{
    if (!IsCreated())
        return;
    auto* box = Item<QComboBox>(1207);
    const int layout = box ? box->currentIndex() : m_ints[7];
    if (StepsShown())
        return;  // the edits hold a footing step; the arrangement is hidden
    // Edits 1119 and 1120 hold the regular arrangements' eccentricity or the current irregular
    // pile: each keeps its own through a change of arrangement.
    const bool irregular = layout == 3;
    const bool wasIrregular = m_nShownArrangement == 3;
    m_nShownArrangement = layout;
    if (irregular && !wasIrregular) {
        m_RegularEccentricity = CCoord(TypedValue(19), TypedValue(20));
        if (!m_bIrregularKept) {
            StartIrregularFromRegular();
            m_nPileIndex = 0;
        }
        m_bIrregularKept = true;
        m_nIndex = m_nPileIndex;
    } else if (!irregular && wasIrregular) {
        StoreEntryAsTyped();
        m_nPileIndex = m_nIndex;
        SetEditValue(19, m_RegularEccentricity.x);
        SetEditValue(20, m_RegularEccentricity.y);
    }
    // The counts of an irregular arrangement are not its piles (the list holds them): they take
    // any count, none included.
    for (int id : {1110, 1111}) {
        if (irregular)
            SetRange(id, ui::kCountOrNone);
        else
            ResetRange(id);
    }
    if (layout >= 0 && layout <= 2) {
        SetDlgItemText(1019, "桩基中心偏心x");
        SetDlgItemText(1020, "桩基中心偏心y");
        ShowListControls(false);
    } else if (irregular) {
        SetDlgItemText(1019, "桩基中心坐标x");
        SetDlgItemText(1020, "桩基中心坐标y");
        ShowListControls(true);
        if (!wasIrregular)
            FillEntryList(m_nIndex);
    }
}

void CTabFoundation::OnPileShapeChanged()
{
    if (!IsCreated())
        return;
    auto* box = Item<QComboBox>(1211);
    const bool rectangular = box && box->currentIndex() == 1;
    // A rectangular pile's first size is its side along the bridge, the second (beside it) its side
    // across: the caption names both in that order, and the messages each by its own.
    SetDlgItemText(1008, rectangular ? "顺桥向×横桥向边长" : "桩基直径");
    SetFieldName(1108, rectangular ? "桩基顺桥向边长" : "");
    ShowPair(1024, 1124, rectangular);
    SetControlSize(1108, rectangular ? 36 : 80, 14);  // 54 or 120 x 21 pixels
}

bool CTabFoundation::BodyLayoutSource(int& count, int& spacing) const
{
    if (!IsCreated() || FootingShown())
        return false;
    CTabBODY* body = BodyPage();
    if (!body || body == this || !body->IsCreated())
        return false;
    const int tpl = body->GetTemplateId();
    const int cap = CapIndex();
    if (tpl == 311 && cap == 2) {
        count = 1100;
        spacing = 1101;
    } else if ((tpl == 312 || tpl == 317) && (cap == 1 || cap == 4 || cap == 5)) {
        count = tpl == 312 ? 1100 : 1102;
        spacing = tpl == 312 ? 1101 : 1103;
    } else {
        return false;
    }
    return true;
}

const ui::CForm* CTabFoundation::TypedFieldOf(int id, int& typedId) const
{
    int count = 0, spacing = 0;
    if ((id != 1110 && id != 1112) || IsControlEnabled(id) || !BodyLayoutSource(count, spacing))
        return nullptr;
    typedId = id == 1110 ? count : spacing;
    return BodyPage();
}

bool CTabFoundation::BodyColumns(double& count, double& spacing) const
{
    count = spacing = 0;
    CTabBODY* body = BodyPage();
    if (!IsCreated() || !body || body == this || !body->IsCreated())
        return false;
    // The ribs of a rib abutment, the columns of a column pier or a column abutment.
    int countId = 0, spacingId = 0;
    switch (body->GetTemplateId()) {
    case 311: countId = 1100, spacingId = 1101; break;
    case 312: countId = 1100, spacingId = 1101; break;
    case 317: countId = 1102, spacingId = 1103; break;
    default: return false;
    }
    return body->FieldValue(countId, count) && body->FieldValue(spacingId, spacing);
}

void CTabFoundation::CopyBodyLayout()
{
    int count = 0, spacing = 0;
    if (!BodyLayoutSource(count, spacing))
        return;
    // What the body's field refuses (told there) stays out of the piles.
    CTabBODY* body = BodyPage();
    if (body->NumberEditMessage(count).empty())
        SetDlgItemText(1110, body->GetDlgItemText(count));
    if (body->NumberEditMessage(spacing).empty())
        SetDlgItemText(1112, body->GetDlgItemText(spacing));
}

// ---- pile and step lists ----

int CTabFoundation::EntryCount() const
{
    return static_cast<int>(StepsShown() ? m_Steps.size() : m_PileList.size());
}

void CTabFoundation::SetEditValue(int k, double v)
{
    m_doubles[size_t(k)] = v;
    // As the exchange shows a value: a save takes back what was stored, to the last digit.
    SetDlgItemText(1100 + k, ui::FormatDouble(v));
}

double CTabFoundation::TypedValue(int k) const
{
    double v = m_doubles[size_t(k)];
    if (IsCreated())
        GetDlgItemDouble(1100 + k, v);
    return v;
}

void CTabFoundation::StoreCurrentEntry()
{
    if (!IsCreated())
        return;
    if (!CGeneralDialog::ExchangeData(true))
        return;
    StoreEntryAsTyped();
}

void CTabFoundation::StoreEntryAsTyped()
{
    if (!IsCreated())
        return;
    if (StepsShown()) {
        if (m_nIndex < 0 || m_nIndex >= int(m_Steps.size()) || m_bTopStepGreyed)
            return;
        auto& o = m_Steps[size_t(m_nIndex)];
        o[0] = TypedValue(10);
        o[2] = TypedValue(11);
        o[1] = TypedValue(12);
        o[3] = TypedValue(13);
        o[4] = TypedValue(19);
    } else {
        if (m_nIndex < 0 || m_nIndex >= int(m_PileList.size()))
            return;
        m_PileList[size_t(m_nIndex)] = CCoord(TypedValue(19), TypedValue(20));
    }
}

void CTabFoundation::LoadCurrentEntry()
{
    if (!IsCreated())
        return;
    if (StepsShown()) {
        if (m_nIndex < 0 || m_nIndex >= int(m_Steps.size()))
            return;
        const auto& o = m_Steps[size_t(m_nIndex)];
        SetEditValue(10, o[0]);
        SetEditValue(11, o[2]);
        SetEditValue(12, o[1]);
        SetEditValue(13, o[3]);
        SetEditValue(19, o[4]);
        GreyTopStepLedges();
    } else {
        if (m_nIndex < 0 || m_nIndex >= int(m_PileList.size()))
            return;
        SetEditValue(19, m_PileList[size_t(m_nIndex)].x);
        SetEditValue(20, m_PileList[size_t(m_nIndex)].y);
    }
}

void CTabFoundation::KeepFreeLayout(int shownArrangement)
{
    for (int k = 0; k < 4; ++k)
        if (!m_LayoutFixed[size_t(k)])
            m_PileLayout[size_t(k)] = TypedValue(10 + k);
    if (!m_bArrangementFixed)
        m_nFreeArrangement = shownArrangement;
}

std::array<double, 4> CTabFoundation::RecordedLayout(const std::array<double, 4>& shown) const
{
    // Counts and spacings as shown are what the calculation takes. Only a spacing the cap shape
    // shows as its own beside a single pile in its direction is used by nothing: it keeps the value
    // the record held (the user's), not the shape's "0".
    std::array<double, 4> recorded = shown;
    int count = 0, spacing = 0;
    const bool acrossFromBody = BodyLayoutSource(count, spacing);
    for (size_t k = 2; k < 4; ++k)
        if (m_LayoutFixed[k] && shown[k - 2] < 2 && !(k == 2 && acrossFromBody))
            recorded[k] = m_PileLayout[k];
    return recorded;
}

void CTabFoundation::StorePileLayout()
{
    if (!IsCreated())
        return;
    KeepFreeLayout(m_nShownArrangement);
    if (m_nShownArrangement == 3) {
        StoreEntryAsTyped();
        m_nPileIndex = m_nIndex;
    } else {
        m_RegularEccentricity = CCoord(TypedValue(19), TypedValue(20));
    }
    // The record as a save under this cap takes it: what a save under a footing keeps.
    const int arrangement = m_nShownArrangement;
    m_Piles.SetEccentricity(arrangement == 3 ? 0.0 : m_RegularEccentricity.x,
        arrangement == 3 ? 0.0 : m_RegularEccentricity.y);
    const std::array<double, 4> layout =
        RecordedLayout({TypedValue(10), TypedValue(11), TypedValue(12), TypedValue(13)});
    m_Piles.SetLayout(arrangement, layout[0], layout[1], layout[2], layout[3]);
    if (arrangement == 3) {
        m_Piles.SetCount(static_cast<int>(m_PileList.size()));
        for (size_t i = 0; i < m_PileList.size(); ++i)
            m_Piles.SetCoord(static_cast<int>(i), m_PileList[i]);
    }
}

void CTabFoundation::ShowPileLayout()
{
    if (!IsCreated())
        return;
    for (int k = 0; k < 4; ++k)
        SetEditValue(10 + k, m_PileLayout[size_t(k)]);
    if (m_nShownArrangement == 3) {
        FillEntryList(m_nPileIndex);
    } else {
        SetEditValue(19, m_RegularEccentricity.x);
        SetEditValue(20, m_RegularEccentricity.y);
    }
}

void CTabFoundation::StartIrregularFromRegular()
{
    TPileGroup regular = m_Piles;
    regular.SetEccentricity(m_RegularEccentricity.x, m_RegularEccentricity.y);
    regular.SetLayout(TPileGroup::Regular, TypedValue(10), TypedValue(11), TypedValue(12), TypedValue(13));
    m_PileList.clear();
    for (int i = 0; i < regular.GetCount(); ++i)
        m_PileList.push_back(regular.GetCoord(i));
    if (m_PileList.empty())
        m_PileList.emplace_back(0.0, 0.0);
}

void CTabFoundation::SelectEntry(int from, int to)
{
    const int count = EntryCount();
    if (from >= 0 && from < count)
        StoreCurrentEntry();
    m_nIndex = std::clamp(to, 0, std::max(count - 1, 0));
    m_combos[10].SetCurSel(m_nIndex);
    LoadCurrentEntry();
}

void CTabFoundation::AddEntry()
{
    if (FootingShown()) {
        if (m_Steps.empty())
            m_Steps.push_back({0.5, 0.5, 0.5, 0.5, 0.5});
        else
            m_Steps.push_back(m_Steps.back());
    } else {
        if (m_PileList.empty())
            m_PileList.emplace_back(0.0, 0.0);
        else
            m_PileList.push_back(m_PileList.back());
    }
    const int count = EntryCount();
    m_combos[10].AddString(FormatC("%d", count));
    SelectEntry(m_nIndex, count - 1);
    StoreCurrentEntry();
}

void CTabFoundation::DeleteEntry()
{
    const bool footing = FootingShown();
    const int count = EntryCount();
    if (count > 1) {
        const std::string question =
            footing ? FormatC("确定删除第%d#层襟边?", m_nIndex + 1) : FormatC("确定删除%d#桩?", m_nIndex + 1);
        if (PromptMessage(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (QComboBox* box = m_combos[10].GetBox())
                box->removeItem(box->count() - 1);
            const int at = std::clamp(m_nIndex, 0, count - 1);
            if (footing)
                m_Steps.erase(m_Steps.begin() + at);
            else
                m_PileList.erase(m_PileList.begin() + at);
            SelectEntry(-1, at);
        }
    } else {
        PromptMessage(footing ? "至少要有 1 层襟边!" : "至少要有 1 根桩!", MB_OK | MB_ICONWARNING);
    }
    StoreCurrentEntry();
}

void CTabFoundation::FillEntryList(int select)
{
    if (!StepsShown() && m_PileList.empty())
        m_PileList.emplace_back(0.0, 0.0);
    else if (StepsShown() && m_Steps.empty())
        m_Steps.push_back({0.5, 0.5, 0.5, 0.5, 0.5});
    m_combos[10].ResetContent();
    for (int i = 1; i <= EntryCount(); ++i)
        m_combos[10].AddString(FormatC("%d", i));
    SelectEntry(-1, select);
}

// ---- events ----

void CTabFoundation::OnButtonClicked(int id)
{
    switch (id) {
    case 1500:
        {
            CDlgShape dlg(this);
            dlg.m_lines = m_Levels;
            if (dlg.DoModal(this) == IDOK)
                m_Levels = dlg.m_lines;
        }
        RedrawSketch(id);
        return;
    case 1506: RedrawSketch(id); return;
    case 1501: SelectEntry(m_nIndex, m_nIndex - 1); return;
    case 1502: SelectEntry(m_nIndex, m_nIndex + 1); return;
    case 1503: AddEntry(); break;
    case 1504: DeleteEntry(); break;
    case 1505: StoreCurrentEntry(); break;
    default: break;
    }
    CTabBODY::OnButtonClicked(id);
    // A pile or step added, deleted or applied: the plan shows the list as it now stands.
    if (id >= 1503 && id <= 1505)
        RedrawSketch(id);
}

void CTabFoundation::OnCheckClicked(int id)
{
    CTabBODY::OnCheckClicked(id);
    // The cap or footing set parallel to the bridge axis or not: the plan shows it and its piles
    // leaning with the skew, or square, as they are now calculated.
    if (id == 1300)
        RedrawSketch(id);
}

void CTabFoundation::OnComboSelChange(int id)
{
    switch (id) {
    case 1206: OnPileTypeChanged(); break;
    case 1207:
        m_nFreeArrangement = m_combos[7].GetCurSel();  // picked by hand: the user's own
        OnPileLayoutChanged();
        break;
    case 1208: OnCapTypeChanged(); break;
    case 1209: OnFoundationTypeChanged(); break;
    case 1210: SelectEntry(m_nIndex, m_combos[10].GetCurSel()); break;
    case 1211: OnPileShapeChanged(); break;
    default: break;
    }
    CTabBODY::OnComboSelChange(id);
    RedrawSketch(id);
}

void CTabFoundation::OnEditKillFocus(int id) { RedrawSketch(id); }
void CTabFoundation::OnEditSetFocus(int id) { RedrawSketch(id); }

void CTabFoundation::showEvent(QShowEvent* e)
{
    CTabBODY::showEvent(e);
    CopyBodyLayout();
}

// ---- sketch ----

void CTabFoundation::RedrawSketch(int controlId, CPictal* target)
{
    if (!target)
        target = m_pictal->IsValid() ? m_pictal.get() : nullptr;
    const int id = controlId;
    const bool nothing = (id >= 1103 && id <= 1107) || id == 1109 || (id >= 1114 && id <= 1116) ||
                         (id >= 1121 && id <= 1123) || (id >= 1200 && id <= 1205) || id == 1210;
    if (id == 1100)
        DrawSideSketch(target);
    else if (!nothing)
        DrawPlanSketch(target);
    UpdateDrawing(target);
}

CPictal* CTabFoundation::ClearedSketchTarget(CPictal* target)
{
    CPictal* ctl = target ? target : m_pictal.get();
    if (ctl && ctl->IsValid())
        ClearDrawing(ctl);
    return ctl;
}

void CTabFoundation::DrawElevationSketch(CPictal* target)
{
    CPictal* ctl = ClearedSketchTarget(target);
    CTabBODY* body = BodyPage();
    if (body && body != this)
        body->DrawElevationSketch(ctl);
}

void CTabFoundation::DrawPlanSketch(CPictal* target)
{
    CPictal* ctl = ClearedSketchTarget(target);
    CTabBODY* body = BodyPage();
    if (body && body != this)
        body->DrawPlanSketch(ctl);
}

void CTabFoundation::DrawSideSketch(CPictal* target)
{
    CPictal* ctl = ClearedSketchTarget(target);
    CTabBODY* body = BodyPage();
    if (body && body != this)
        body->DrawSideSketch(ctl);
}
