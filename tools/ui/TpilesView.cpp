/*
 * Serves as the input view of the pile group calculation. A form table is registered under the
 * view's IDD, and ExchangeModel moves values between the form's arrays (m_doubles for edits 1100
 * to 1129, m_ints for the check and the shape combo) and the CTpiles object m_data. TypedGroup
 * rebuilds the group straight from the form so that a relation can compare the step with the
 * points the calculation holds. Saving, drawing the layout and the preview all first take the
 * controls into m_data through ExchangeModel(true). The preview and the calculation then work on
 * that object.
 */
#include "tools/ui/TpilesView.h"

#include <QComboBox>

#include "platform/FormatC.h"
#include "platform/ui/Form.h"
#include "shell/MainFrame.h"

namespace {

// The value arrays (the pile group's shared positions are in CPileToolView's source).
constexpr int kNz = 0;             // d[0], edit 1100
constexpr int kQx = 1;             // d[1], edit 1101
constexpr int kMx = 2;             // d[2], edit 1102
constexpr int kQy = 3;             // d[3], edit 1103
constexpr int kMy = 4;             // d[4], edit 1104
constexpr int kFrictionAngle = 15; // d[15], edit 1115
constexpr int kSideFriction = 16;  // d[16], edit 1116
constexpr int kMSide = 17;         // d[17], edit 1117
constexpr int kMTip = 18;          // d[18], edit 1118
constexpr int kStep = 19;          // d[19], edit 1119
constexpr int kQ1 = 20;            // d[20], edit 1120
constexpr int kQ2 = 21;            // d[21], edit 1121
constexpr int kXi = 22;            // d[22], edit 1122
constexpr int kHc = 23;            // d[23], edit 1123
constexpr int kFoundationAcross = 24;  // d[24], edit 1124
constexpr int kFoundationAlong = 25;   // d[25], edit 1125
constexpr int kFoundationM = 26;   // d[26], edit 1126
constexpr int kFa = 27;            // d[27], edit 1127
constexpr int kGammaR = 28;        // d[28], edit 1128
constexpr int kPileSize2 = 29;     // d[29], edit 1129
// These two index m_ints, not m_doubles, so kEarthPressure's 3 is a different slot from kQy's.
constexpr int kEarthPressure = 3;  // n[3], check 1300
constexpr int kPileShape = 4;      // n[4], combo 1204

// Gives -1 when no combo box is found for the id, and -1 is also what an unselected box reports.
int ComboIndex(const ui::CForm& form, int id)
{
    const auto* box = form.Item<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

// The pile group and its soil as the form holds them, taken as the calculation takes them; false
// while a field they need holds no number, and for a group larger than the calculation takes (its
// counts tell that).
bool TypedGroup(const ui::CForm& f, TPileGroup& group, CSoil& soil)
{
    // Sized like the view's doubles so that d[k] belongs to edit 1100+k. Only the fields read
    // below are filled; the rest stay 0.
    double d[30] = {};
    // Diameter, both distances from the pile top, the column and row counts, both spacings, both
    // eccentricities and the side and tip coefficients must all hold numbers, or the group is not
    // built.
    for (int k : {5, 6, 7, 9, 10, 11, 12, 13, 14, 17, 18})
        if (!f.FieldValue(1100 + k, d[k]))
            return false;
    // Shown only for the shapes and pile types that take them.
    if (!f.FieldValue(1108, d[8]))
        d[8] = 0;
    // A shape with a single size gets its second size equal to the diameter d[5].
    if (!f.FieldValue(1129, d[29]))
        d[29] = d[5];
    const int arrangement = ComboIndex(f, 1202);
    const bool irregular = arrangement == TPileGroup::Irregular;
    std::vector<CCoord> piles;
    if (irregular)
        piles = TypedPileCentres(f, d[13], d[14]);
    // An irregular group is counted by its typed centres; a regular one by its layout from the
    // column and row counts.
    const double count = irregular ? double(piles.size()) : LayoutPileCount(arrangement, d[9], d[10]);
    // The negated comparison also rejects a NaN count.
    if (!(count >= 1) || count > CTpiles::kLargestPileCount)
        return false;
    group.SetAngle(90.0);
    // Irregular piles carry their own coordinates, so the group's eccentricity is zero for them.
    group.SetEccentricity(irregular ? 0.0 : d[13], irregular ? 0.0 : d[14]);
    group.SetShape(ComboIndex(f, 1204), d[5], d[29]);
    group.SetPileType(ComboIndex(f, 1201), d[7], d[8], d[6]);
    group.SetLayout(arrangement, d[9], d[10], d[11], d[12]);
    // Clamped so that a missing or unselected grade combo passes index 0, not -1.
    group.SetMaterial(std::max(ComboIndex(f, 1200), 0), 0, 0, 0.0);
    if (irregular) {
        // The count is set before the coordinates, which are stored by index 0 to count-1.
        group.SetCount(int(piles.size()));
        for (size_t i = 0; i < piles.size(); ++i)
            group.SetCoord(int(i), piles[i]);
    }
    // Only the two coefficients are set here; the friction angle and side friction stay 0, unlike
    // in ExchangeModel.
    soil.SetPileSoil(0.0, 0.0, 0.0, d[17], d[18]);
    return true;
}

// The points along the pile that the length and the step give are no more than the reply holds
// beside the group's piles.
ui::FieldRelation PointsAlongThePile()
{
    // Ties the step (edit 1119) to the distance to bedrock (edit 1107); %0 is filled by the last
    // lambda.
    return {{1119, 1107}, "桩长与土中内力计算步长给出的计算点不得多于%0个。",
        [](const ui::CForm& f, const std::vector<double>& v) {
            TPileGroup group;
            CSoil soil;
            // While the group cannot be built, the relation passes and gives no message of its
            // own; v[0] is the step.
            return !TypedGroup(f, group, soil) ||
                   CTpiles::DepthPointCount(group, soil, v[0]) <= CTpiles::LargestPointCount(group.GetCount());
        },
        {},
        [](const ui::CForm& f) {
            TPileGroup group;
            CSoil soil;
            // The limit in the message is the one for a single pile when the group cannot be
            // built.
            return FormatC("%d", CTpiles::LargestPointCount(TypedGroup(f, group, soil) ? group.GetCount() : 1));
        }};
}

// The form, in dialog units (720 x 600 pixels).
const ui::FormDef kForm = {"", 480, 400, {
    {997, ui::Label, "", 0, 0, 479, 8},
    {1700, ui::Group, "基础底面中心内力", 4, 10, 154, 135},
    {1000, ui::Label, "竖直轴向力 Nz", 10, 26, 96, 10},
    {1100, ui::Edit, "", 108, 24, 46, 12},
    {1001, ui::Label, "顺桥向水平力 Qx", 10, 39, 96, 10},
    {1101, ui::Edit, "", 108, 37, 46, 12},
    {1002, ui::Label, "顺桥向弯矩 Mx", 10, 52, 96, 10},
    {1102, ui::Edit, "", 108, 50, 46, 12},
    {1003, ui::Label, "横桥向水平力 Qy", 10, 65, 96, 10},
    {1103, ui::Edit, "", 108, 63, 46, 12},
    {1004, ui::Label, "横桥向弯矩 My", 10, 78, 96, 10},
    {1104, ui::Edit, "", 108, 76, 46, 12},
    {1023, ui::Label, "基础底面埋深 hc", 10, 91, 96, 10},
    {1123, ui::Edit, "", 108, 89, 46, 12},
    {1024, ui::Label, "基础横桥向尺寸", 10, 104, 96, 10},
    {1124, ui::Edit, "", 108, 102, 46, 12},
    {1025, ui::Label, "基础顺桥向尺寸", 10, 117, 96, 10},
    {1125, ui::Edit, "", 108, 115, 46, 12},
    {1026, ui::Label, "基础底地基比例系数", 10, 130, 96, 10},
    {1126, ui::Edit, "", 108, 128, 46, 12},
    {1703, ui::Group, "地质概况", 4, 149, 154, 122},
    {1015, ui::Label, "地基土内摩擦角", 10, 165, 102, 10},
    {1115, ui::Edit, "", 114, 163, 40, 12},
    {1016, ui::Label, "桩侧土极限摩阻力", 10, 178, 102, 10},
    {1116, ui::Edit, "", 114, 176, 40, 12},
    {1017, ui::Label, "桩侧土地基比例系数", 10, 191, 102, 10},
    {1117, ui::Edit, "", 114, 189, 40, 12},
    {1018, ui::Label, "桩尖土地基比例系数", 10, 204, 102, 10},
    {1118, ui::Edit, "", 114, 202, 40, 12},
    {1022, ui::Label, "多层土最大弯矩修正系数ξ", 10, 217, 102, 10},
    {1122, ui::Edit, "", 114, 215, 40, 12},
    {1027, ui::Label, "桩端承载力容许值[fa]", 10, 230, 102, 10},
    {1127, ui::Edit, "", 114, 228, 40, 12},
    {1028, ui::Label, "抗力系数γR", 10, 243, 102, 10},
    {1128, ui::Edit, "", 114, 241, 40, 12},
    {1019, ui::Label, "土中内力计算步长", 10, 256, 102, 10},
    {1119, ui::Edit, "", 114, 254, 40, 12},
    {1701, ui::Group, "桩身信息", 162, 10, 154, 148},
    {1604, ui::Label, "桩基形状", 168, 26, 84, 10},
    {1204, ui::Combo, "", 254, 24, 56, 12},
    {1005, ui::Label, "桩基直径", 168, 39, 84, 10},
    {1105, ui::Edit, "", 254, 37, 56, 12},
    {1029, ui::Label, "×", 280, 39, 6, 10, ui::Hidden},
    {1129, ui::Edit, "", 287, 37, 23, 12, ui::Hidden},
    {1600, ui::Label, "桩身混凝土标号", 168, 52, 84, 10},
    {1200, ui::Combo, "", 254, 50, 56, 12},
    {1601, ui::Label, "桩基类型", 168, 65, 38, 10},
    {1201, ui::Combo, "", 208, 63, 106, 12},
    {1006, ui::Label, "桩顶至冲刷线距离", 168, 78, 84, 10},
    {1106, ui::Edit, "", 254, 76, 56, 12},
    {1007, ui::Label, "桩顶至基岩面距离", 168, 91, 84, 10},
    {1107, ui::Edit, "", 254, 89, 56, 12},
    {1008, ui::Label, "桩基嵌入基岩长度", 168, 104, 84, 10},
    {1108, ui::Edit, "", 254, 102, 56, 12},
    {1300, ui::Check, "考虑水平土压力对自由桩长段的作用", 168, 115, 146, 12},
    {1020, ui::Label, "自由段顶土压力强度q1", 168, 130, 84, 10},
    {1120, ui::Edit, "", 254, 128, 56, 12},
    {1021, ui::Label, "自由段底土压力强度q2", 168, 143, 84, 10},
    {1121, ui::Edit, "", 254, 141, 56, 12},
    {1702, ui::Group, "桩基排列及间距", 320, 10, 156, 122},
    {1602, ui::Label, "桩基排列方式", 326, 26, 50, 10},
    {1202, ui::Combo, "", 378, 24, 90, 12},
    {1009, ui::Label, "横桥向桩列数", 326, 39, 84, 10},
    {1109, ui::Edit, "", 412, 37, 56, 12},
    {1010, ui::Label, "顺桥向桩排数", 326, 52, 84, 10},
    {1110, ui::Edit, "", 412, 50, 56, 12},
    {1011, ui::Label, "横桥向桩间距", 326, 65, 84, 10},
    {1111, ui::Edit, "", 412, 63, 56, 12},
    {1012, ui::Label, "顺桥向桩间距", 326, 78, 84, 10},
    {1112, ui::Edit, "", 412, 76, 56, 12},
    {1603, ui::Label, "桩号", 326, 91, 22, 10, ui::Hidden},
    {1203, ui::Combo, "", 350, 89, 36, 12, ui::Hidden},
    {1501, ui::Button, "<", 390, 89, 14, 12, ui::Hidden},
    {1502, ui::Button, ">", 406, 89, 14, 12, ui::Hidden},
    {1503, ui::Button, "+", 422, 89, 14, 12, ui::Hidden},
    {1504, ui::Button, "-", 438, 89, 14, 12, ui::Hidden},
    {1505, ui::Button, "○", 454, 89, 14, 12, ui::Hidden},
    {1013, ui::Label, "桩基中心偏心x", 326, 104, 84, 10},
    {1113, ui::Edit, "", 412, 102, 56, 12},
    {1014, ui::Label, "桩基中心偏心y", 326, 117, 84, 10},
    {1114, ui::Edit, "", 412, 115, 56, 12},
    {1704, ui::Group, "桩基示意图", 162, 166, 314, 198},
    {1500, ui::Button, "桩基示意图", 410, 166, 60, 12, ui::Hidden},
    {998, ui::Custom, "Pictal", 168, 180, 302, 180},
    {1594, ui::Button, "项目信息", 242, 370, 42, 14},
    {1595, ui::Button, "保存", 290, 370, 42, 14},
    {1596, ui::Button, "内力曲线", 338, 370, 42, 14},
    {1597, ui::Button, "计算", 386, 370, 42, 14},
    {1598, ui::Button, "帮助", 434, 370, 42, 14},
    {995, ui::Picture, "", 0, 379, 21, 21},
    {996, ui::Label, "Brantel设计研究院", 22, 391, 457, 8},
}, PileToolRanges(1129, {
    {1119, ui::kSize}, {1123, ui::kSizeOrNone}, {1124, ui::kSizeOrNone}, {1125, ui::kSizeOrNone},
    {1126, ui::kNonNegative}, {1127, ui::kNonNegative}, {1120, ui::kNonNegative}, {1121, ui::kNonNegative},
    {1122, ui::kNonNegative}, {1128, ui::kPositive},
}), PileToolRelations(1204, 1129, {1124, 1125, "基础"}, CTpiles::kLargestPileCount, {PointsAlongThePile()})};
// The view finds this form by its IDD.
const ui::FormRegistration kFormReg(CTpilesView::IDD, kForm);

}  // namespace

// The base gets the shape combo and the hidden "×" label and second-size edit, which only some
// shapes use.
CTpilesView::CTpilesView() : CPileToolView(IDD, {1204, 1029, 1129})
{
    // Thirty doubles cover edits 1100 to 1129; n[3] and n[4] are the highest int slots used here.
    m_doubles.assign(30, 0.0);
    m_ints.assign(5, 0);
    m_combos.resize(5);
}

CTpilesView::~CTpilesView() = default;

void CTpilesView::OnInitialUpdate()
{
    CPileToolView::OnInitialUpdate();
    m_viewNames = {"桩基布置图", "曲线图(顺)", "应力图(顺)", "弯矩图(顺)", "剪力图(顺)", "曲线图(横)", "应力图(横)",
        "弯矩图(横)", "剪力图(横)", "曲线图(合)", "应力图(合)", "弯矩图(合)", "剪力图(合)", "位移图"};
    SetFileType(CTpiles::kTypeName, "*.pgf", "桩基内力计算.htm");
    // The code lists are set before OnFileNew, so the combos have their items when the new object
    // fills them.
    OnCodeChanged();
    OnFileNew();
}

void CTpilesView::OnCodeChanged()
{
    SetCodeLists({{0, 3}, {1, 9}, {2, 11}, {4, 10}});
    // The base runs after the lists are set.
    CPileToolView::OnCodeChanged();
}

bool CTpilesView::ExchangeModel(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        // Every control is checked before any value is taken.
        if (!CGeneralToolView::ExchangeData(true))
            return false;
        m_data.m_ProjectInfo = GetProjectInfo();
        // The loads are passed as Nz, Mx, Qx, My, Qy, not in index order; GetLoads uses the same
        // order, so saving and loading agree.
        m_data.SetLoads(d[kNz], d[kMx], d[kQx], d[kMy], d[kQy], d[kStep]);
        m_data.SetEarthPressure(n[kEarthPressure], d[kQ1], d[kQ2]);
        m_data.SetFoundation(d[kHc], d[kFoundationAcross], d[kFoundationAlong], d[kFoundationM]);
        TakePileGroup(m_data.m_PileGroup, kPileShape, kPileSize2);
        // The first argument is fixed at 0.0 here, as in TypedGroup.
        m_data.m_Soil.SetPileSoil(0.0, d[kFrictionAngle], d[kSideFriction], d[kMSide], d[kMTip]);
        m_data.m_Soil.SetMomentFactor(d[kXi]);
        // The third bearing value is always 1.0.
        m_data.m_Soil.SetBearingValues(d[kFa], d[kGammaR], 1.0);
        return true;
    }
    // The project first: the code lists are those of its code, whatever was open before.
    GetProjectInfo() = m_data.m_ProjectInfo;
    OnCodeChanged();
    m_data.GetLoads(d[kNz], d[kMx], d[kQx], d[kMy], d[kQy], d[kStep]);
    m_data.GetEarthPressure(n[kEarthPressure], d[kQ1], d[kQ2]);
    m_data.GetFoundation(d[kHc], d[kFoundationAcross], d[kFoundationAlong], d[kFoundationM]);
    ShowPileGroup(m_data.m_PileGroup, kPileShape, kPileSize2);
    d[kFrictionAngle] = m_data.m_Soil.m_dFrictionAngle;
    d[kSideFriction] = m_data.m_Soil.m_dSideFriction;
    d[kMSide] = m_data.m_Soil.m_dMSide;
    d[kMTip] = m_data.m_Soil.m_dMTip;
    d[kXi] = m_data.m_Soil.GetMomentFactor();
    d[kFa] = m_data.m_Soil.m_dFa;
    d[kGammaR] = m_data.m_Soil.m_dResistanceFactor;
    // The base fills the controls from the arrays only after every value is in place.
    return CGeneralToolView::ExchangeData(false);
}

void CTpilesView::DrawPileLayout(bool fromControls)
{
    // When the form holds a value that is no number, the sketch stays as it was and m_data is
    // unchanged.
    if (fromControls && !ExchangeModel(true))
        return;
    // Rendered once, when the whole sketch is drawn.
    CHeldUpdates held(m_pictal);
    // The sketch is cleared and redrawn from the group alone, while updates are held, and shown by
    // UpdateDrawing.
    ClearDrawing(&m_pictal);
    DrawAxesAndPiles(m_data.m_PileGroup);
    UpdateDrawing(&m_pictal);
}

void CTpilesView::OnFileNew() { NewModel(m_data); }

void CTpilesView::OnFileOpen() { OpenModel(m_data); }

void CTpilesView::OnFileSave() { SaveModel(m_data); }

// The shared routine runs the calculation as a CTpiles.
int CTpilesView::OnCalculate(int flag) { return CalculateModel<CTpiles>(flag); }

void CTpilesView::DrawPreview(CPictal* control, int showDimensions, int view)
{
    // Nothing is drawn while a calculation runs or when the service check returns nonzero.
    if (IsCalculating() || CheckServiceLink() != 0)
        return;
    // The preview uses the controls as they are now, so the form's values reach m_data first.
    if (!ExchangeData(true))
        return;
    // The graph is drawn from a copy, so drawing leaves m_data untouched; the copy lives until
    // RunBusy returns.
    CTpiles copy(m_data);
    RunBusy([&] { copy.DrawGraph(control, showDimensions, view); });
}
