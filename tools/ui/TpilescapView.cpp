/*
 * Builds the pile-cap calculator's input view on CPileToolView. It defines a static form,
 * registered under the view's IDD, and named positions into the double and int value arrays, and
 * it moves data between those arrays and a CTpilescap. ExchangeModel(true) checks every control
 * and then pushes the loads, geology flag, column layout, cap, pile group and soil into m_data.
 * ExchangeModel(false) runs the other way, restoring the project and its code lists before it
 * fills the arrays. DrawPileLayout sketches the cap, columns and piles from m_data, optionally
 * after taking the form first. File commands and calculation delegate to the base class's
 * templates on m_data.
 */
#include "tools/ui/TpilescapView.h"

#include <QComboBox>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Prompt.h"
#include "platform/ui/Form.h"
#include "shell/MainFrame.h"

namespace {

// The value arrays (the pile group's shared positions are in CPileToolView's source).
constexpr int kCapLength = 0;        // d[0], edit 1100: extent along the bridge
constexpr int kCapWidth = 1;         // d[1], edit 1101: extent across
constexpr int kCapHeight = 2;        // d[2], edit 1102
constexpr int kColumnsAlong = 3;     // d[3], edit 1103
constexpr int kColumnWidthAlong = 4; // d[4], edit 1104
constexpr int kFrictionAngle = 15;   // d[15], edit 1115
constexpr int kSideFriction = 16;    // d[16], edit 1116
constexpr int kMSide = 17;           // d[17], edit 1117
constexpr int kMTip = 18;            // d[18], edit 1118
constexpr int kColumnSpacingAlong = 19;   // d[19], edit 1119
constexpr int kColumnsAcross = 20;        // d[20], edit 1120
constexpr int kColumnWidthAcross = 21;    // d[21], edit 1121
constexpr int kColumnSpacingAcross = 22;  // d[22], edit 1122
constexpr int kCover = 23;           // d[23], edit 1123
constexpr int kNz = 24;              // d[24], edit 1124
constexpr int kQx = 25;              // d[25], edit 1125
constexpr int kMx = 26;              // d[26], edit 1126
constexpr int kQy = 27;              // d[27], edit 1127
constexpr int kMy = 28;              // d[28], edit 1128
constexpr int kColumnEccAlong = 29;  // d[29], edit 1129
constexpr int kColumnEccAcross = 30; // d[30], edit 1130
constexpr int kPileSize2 = 31;       // d[31], edit 1131
// From here the positions index the int array n, not d, so kGeology shares the number 3 with
// kColumnsAlong without clashing.
constexpr int kGeology = 3;          // n[3], check 1300
constexpr int kCapConcrete = 4;      // n[4], combo 1204
constexpr int kCapBar = 5;           // n[5], combo 1205
constexpr int kCapBarDiameter = 6;   // n[6], combo 1206
constexpr int kPileShape = 7;        // n[7], combo 1207

// The controls that follow the geology check box: distances, soil, Qx, Qy, pile concrete and type.
constexpr int kGeologyControls[] = {1006, 1106, 1007, 1107, 1008, 1108, 1015, 1115, 1016, 1116, 1017, 1117, 1018,
    1118, 1025, 1125, 1027, 1127, 1600, 1200, 1601, 1201};

// The form, in dialog units (720 x 600 pixels).
const ui::FormDef kForm = {"", 480, 400, {
    {997, ui::Label, "", 0, 0, 479, 8},
    {1700, ui::Group, "承台信息", 4, 10, 154, 106},
    {1000, ui::Label, "顺桥向长度", 10, 26, 84, 10},
    {1100, ui::Edit, "", 96, 24, 56, 12},
    {1001, ui::Label, "横桥向宽度", 10, 39, 84, 10},
    {1101, ui::Edit, "", 96, 37, 56, 12},
    {1002, ui::Label, "承台高度", 10, 52, 84, 10},
    {1102, ui::Edit, "", 96, 50, 56, 12},
    {1604, ui::Label, "承台混凝土标号", 10, 65, 84, 10},
    {1204, ui::Combo, "", 96, 63, 56, 12},
    {1605, ui::Label, "承台主筋等级", 10, 78, 84, 10},
    {1205, ui::Combo, "", 96, 76, 56, 12},
    {1606, ui::Label, "承台主筋直径", 10, 91, 84, 10},
    {1206, ui::Combo, "", 96, 89, 56, 12},
    {1023, ui::Label, "承台主筋保护层", 10, 104, 84, 10},
    {1123, ui::Edit, "", 96, 102, 56, 12},
    {1701, ui::Group, "承台上结构物信息", 162, 10, 154, 120},
    {1003, ui::Label, "顺桥向柱数", 168, 26, 84, 10},
    {1103, ui::Edit, "", 254, 24, 56, 12},
    {1004, ui::Label, "单柱顺桥向宽度", 168, 39, 84, 10},
    {1104, ui::Edit, "", 254, 37, 56, 12},
    {1019, ui::Label, "顺桥向柱间距", 168, 52, 84, 10},
    {1119, ui::Edit, "", 254, 50, 56, 12},
    {1029, ui::Label, "顺桥向偏心", 168, 65, 84, 10},
    {1129, ui::Edit, "", 254, 63, 56, 12},
    {1020, ui::Label, "横桥向柱数", 168, 78, 84, 10},
    {1120, ui::Edit, "", 254, 76, 56, 12},
    {1021, ui::Label, "单柱横桥向宽度", 168, 91, 84, 10},
    {1121, ui::Edit, "", 254, 89, 56, 12},
    {1022, ui::Label, "横桥向柱间距", 168, 104, 84, 10},
    {1122, ui::Edit, "", 254, 102, 56, 12},
    {1030, ui::Label, "横桥向柱偏心", 168, 117, 84, 10},
    {1130, ui::Edit, "", 254, 115, 56, 12},
    {1705, ui::Group, "承台底面设计荷载", 320, 10, 156, 80},
    {1024, ui::Label, "竖直轴向力 Nz", 326, 26, 84, 10},
    {1124, ui::Edit, "", 412, 24, 56, 12},
    {1025, ui::Label, "顺桥向水平力 Qx", 326, 39, 84, 10},
    {1125, ui::Edit, "", 412, 37, 56, 12},
    {1026, ui::Label, "顺桥向弯矩 Mx", 326, 52, 84, 10},
    {1126, ui::Edit, "", 412, 50, 56, 12},
    {1027, ui::Label, "横桥向水平力 Qy", 326, 65, 84, 10},
    {1127, ui::Edit, "", 412, 63, 56, 12},
    {1028, ui::Label, "横桥向弯矩 My", 326, 78, 84, 10},
    {1128, ui::Edit, "", 412, 76, 56, 12},
    {1703, ui::Group, "", 320, 94, 156, 66},
    {1300, ui::Check, "地质概况", 326, 93, 50, 10},
    {1015, ui::Label, "地基土内摩擦角", 326, 110, 84, 10},
    {1115, ui::Edit, "", 412, 108, 56, 12},
    {1016, ui::Label, "桩侧土极限摩阻力", 326, 123, 84, 10},
    {1116, ui::Edit, "", 412, 121, 56, 12},
    {1017, ui::Label, "桩侧土地基比例系数", 326, 136, 84, 10},
    {1117, ui::Edit, "", 412, 134, 56, 12},
    {1018, ui::Label, "桩尖土地基比例系数", 326, 149, 84, 10},
    {1118, ui::Edit, "", 412, 147, 56, 12},
    {1702, ui::Group, "基桩信息", 4, 120, 154, 244},
    {1607, ui::Label, "桩基形状", 10, 136, 84, 10},
    {1207, ui::Combo, "", 96, 134, 56, 12},
    {1005, ui::Label, "桩基直径", 10, 149, 84, 10},
    {1105, ui::Edit, "", 96, 147, 56, 12},
    {1031, ui::Label, "×", 122, 149, 6, 10, ui::Hidden},
    {1131, ui::Edit, "", 129, 147, 23, 12, ui::Hidden},
    {1600, ui::Label, "桩身混凝土标号", 10, 162, 84, 10},
    {1200, ui::Combo, "", 96, 160, 56, 12},
    {1601, ui::Label, "桩基类型", 10, 175, 38, 10},
    {1201, ui::Combo, "", 50, 173, 106, 12},
    {1006, ui::Label, "桩顶至冲刷线距离", 10, 188, 84, 10},
    {1106, ui::Edit, "", 96, 186, 56, 12},
    {1007, ui::Label, "桩顶至基岩面距离", 10, 201, 84, 10},
    {1107, ui::Edit, "", 96, 199, 56, 12},
    {1008, ui::Label, "桩基嵌入基岩长度", 10, 214, 84, 10},
    {1108, ui::Edit, "", 96, 212, 56, 12},
    {1602, ui::Label, "桩基排列方式", 10, 227, 50, 10},
    {1202, ui::Combo, "", 62, 225, 90, 12},
    {1009, ui::Label, "横桥向桩列数", 10, 240, 84, 10},
    {1109, ui::Edit, "", 96, 238, 56, 12},
    {1010, ui::Label, "顺桥向桩排数", 10, 253, 84, 10},
    {1110, ui::Edit, "", 96, 251, 56, 12},
    {1011, ui::Label, "横桥向桩间距", 10, 266, 84, 10},
    {1111, ui::Edit, "", 96, 264, 56, 12},
    {1012, ui::Label, "顺桥向桩间距", 10, 279, 84, 10},
    {1112, ui::Edit, "", 96, 277, 56, 12},
    {1603, ui::Label, "桩号", 10, 292, 22, 10, ui::Hidden},
    {1203, ui::Combo, "", 34, 290, 36, 12, ui::Hidden},
    {1501, ui::Button, "<", 74, 290, 14, 12, ui::Hidden},
    {1502, ui::Button, ">", 90, 290, 14, 12, ui::Hidden},
    {1503, ui::Button, "+", 106, 290, 14, 12, ui::Hidden},
    {1504, ui::Button, "-", 122, 290, 14, 12, ui::Hidden},
    {1505, ui::Button, "○", 138, 290, 14, 12, ui::Hidden},
    {1013, ui::Label, "桩基中心偏心x", 10, 306, 84, 10},
    {1113, ui::Edit, "", 96, 304, 56, 12},
    {1014, ui::Label, "桩基中心偏心y", 10, 319, 84, 10},
    {1114, ui::Edit, "", 96, 317, 56, 12},
    {1704, ui::Group, "桩基承台示意图", 162, 164, 314, 180},
    {1500, ui::Button, "桩基承台示意图", 400, 164, 70, 12, ui::Hidden},
    {998, ui::Custom, "Pictal", 168, 180, 302, 156},
    {1594, ui::Button, "项目信息", 242, 370, 42, 14},
    {1595, ui::Button, "保存", 290, 370, 42, 14},
    {1596, ui::Button, "预览", 338, 370, 42, 14},
    {1597, ui::Button, "计算", 386, 370, 42, 14},
    {1598, ui::Button, "帮助", 434, 370, 42, 14},
    {995, ui::Picture, "", 0, 379, 21, 21},
    {996, ui::Label, "Brantel设计研究院", 22, 391, 457, 8},
}, PileToolRanges(1131, {
    {1100, ui::kSize}, {1101, ui::kSize}, {1102, ui::kSize}, {1103, ui::kCount}, {1104, ui::kSize},
    {1119, ui::kSizeOrNone}, {1120, ui::kCount}, {1121, ui::kSize}, {1122, ui::kSizeOrNone}, {1123, ui::kSize},
    {1129, ui::kDistance}, {1130, ui::kDistance},
}), PileToolRelations(1207, 1131, {1101, 1100, "承台"}, CTpilescap::kLargestPileCount, {
    {{1123, 1102}, "%1必须小于%2。", [](const ui::CForm&, const std::vector<double>& v) { return v[0] < v[1]; }},
})};
// Registering under IDD lets the view built for node 254 lay itself out from kForm, with its
// ranges and the cover-below-cap-height relation checked on save.
const ui::FormRegistration kFormReg(CTpilescapView::IDD, kForm);

}  // namespace

// The base receives the pile-shape combo 1207, the '×' label 1031 and the second size edit 1131;
// the form starts the last two hidden.
CTpilescapView::CTpilescapView() : CPileToolView(IDD, {1207, 1031, 1131})
{
    // The sizes match the highest positions used: d[31] (edit 1131) and n[7] (combo 1207).
    m_doubles.assign(32, 0.0);
    m_ints.assign(8, 0);
    m_combos.resize(8);
}

CTpilescapView::~CTpilescapView() = default;

void CTpilescapView::OnInitialUpdate()
{
    // The base is set up first, then the file type. OnCodeChanged fills the combo lists before
    // OnFileNew puts the new model's values into them.
    CPileToolView::OnInitialUpdate();
    SetFileType("承台计算", "*.cap", "承台计算.htm");
    OnCodeChanged();
    OnFileNew();
}

void CTpilescapView::OnCodeChanged()
{
    // Combo position 3 is absent because n[3] belongs to the geology check box, not to a combo.
    SetCodeLists({{0, 3}, {1, 9}, {2, 11}, {4, 3}, {5, 4}, {6, 5}, {7, 10}});
    CPileToolView::OnCodeChanged();
}

bool CTpilescapView::ExchangeModel(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        // Every control is checked before any value is taken.
        if (!CGeneralToolView::ExchangeData(true))
            return false;
        m_data.m_ProjectInfo = GetProjectInfo();
        // The argument order (Nz, Mx, Qx, My, Qy) is mirrored exactly by GetLoads when loading; a
        // change to one side must be made to the other.
        m_data.SetLoads(d[kNz], d[kMx], d[kQx], d[kMy], d[kQy]);
        m_data.SetGeologyFlag(n[kGeology]);
        m_data.SetColumnLayout(d[kColumnsAcross], d[kColumnsAlong], d[kColumnWidthAcross], d[kColumnWidthAlong],
            d[kColumnSpacingAcross], d[kColumnSpacingAlong], d[kColumnEccAcross], d[kColumnEccAlong]);
        // Every save fixes the cap's kind as rectangular, whatever the file held.
        m_data.m_Cap.SetKind(TFoundationBlock::RectangularCap);
        // Height, width and length go in first, and loading reads them back from m_dSize[0], [1]
        // and [2] in that order. The four trailing sizes are always zero for this tool.
        m_data.m_Cap.SetSizes(d[kCapHeight], d[kCapWidth], d[kCapLength], 0, 0, 0, 0);
        m_data.m_Cap.SetMaterial(n[kCapConcrete], n[kCapBar], n[kCapBarDiameter], d[kCover]);
        // The base helper takes the shared pile-group positions plus this view's shape combo and
        // second pile size.
        TakePileGroup(m_data.m_PileGroup, kPileShape, kPileSize2);
        // The soil values are read back from m_dFrictionAngle, m_dSideFriction, m_dMSide and
        // m_dMTip in the same order when loading.
        m_data.m_Soil.SetPileSoil(0.0, d[kFrictionAngle], d[kSideFriction], d[kMSide], d[kMTip]);
        return true;
    }
    // The project first: the code lists are those of its code, whatever was open before.
    GetProjectInfo() = m_data.m_ProjectInfo;
    OnCodeChanged();
    // When loading, every array position is filled from m_data before the single
    // ExchangeData(false) at the end pushes them all to the controls.
    m_data.GetLoads(d[kNz], d[kMx], d[kQx], d[kMy], d[kQy]);
    m_data.GetGeologyFlag(n[kGeology]);
    m_data.GetColumnLayout(d[kColumnsAcross], d[kColumnsAlong], d[kColumnWidthAcross], d[kColumnWidthAlong],
        d[kColumnSpacingAcross], d[kColumnSpacingAlong], d[kColumnEccAcross], d[kColumnEccAlong]);
    d[kCapHeight] = m_data.m_Cap.m_dSize[0];
    d[kCapWidth] = m_data.m_Cap.m_dSize[1];
    d[kCapLength] = m_data.m_Cap.m_dSize[2];
    m_data.m_Cap.GetMaterial(n[kCapConcrete], n[kCapBar], n[kCapBarDiameter], d[kCover]);
    ShowPileGroup(m_data.m_PileGroup, kPileShape, kPileSize2);
    d[kFrictionAngle] = m_data.m_Soil.m_dFrictionAngle;
    d[kSideFriction] = m_data.m_Soil.m_dSideFriction;
    d[kMSide] = m_data.m_Soil.m_dMSide;
    d[kMTip] = m_data.m_Soil.m_dMTip;
    // The result is whether the controls accepted the values.
    return CGeneralToolView::ExchangeData(false);
}

void CTpilescapView::DrawPileLayout(bool fromControls)
{
    // With fromControls, a refused form value returns before m_data is touched, because
    // ExchangeModel(true) fails ahead of any assignment, and the previous sketch stays on screen.
    if (fromControls && !ExchangeModel(true))
        return;
    // Rendered once, when the piles, the cap and the columns are drawn.
    CHeldUpdates held(m_pictal);
    ClearDrawing(&m_pictal);
    // The cap and the columns on it, whose outlines the piles' labels keep clear of.
    double countAcross = 0, countAlong = 0, widthAcross = 0, widthAlong = 0, spacingAcross = 0, spacingAlong = 0,
           eccAcross = 0, eccAlong = 0;
    m_data.GetColumnLayout(countAcross, countAlong, widthAcross, widthAlong, spacingAcross, spacingAlong, eccAcross,
        eccAlong);
    // The counts are truncated to whole numbers for the loops; a count of zero or less draws no
    // columns.
    const int across = static_cast<int>(countAcross), along = static_cast<int>(countAlong);
    CSketchOutlines drawn;
    // Sizes are scaled by 100 for the sketch, so 50 times the cap's width and length gives the
    // half extents of a rectangle centred on the origin. m_dSize[1] is across and m_dSize[2] is
    // along.
    const double capAcross = 50 * std::fabs(m_data.m_Cap.m_dSize[1]), capAlong = 50 * std::fabs(m_data.m_Cap.m_dSize[2]);
    drawn.AddRectangle({-capAcross, -capAlong, capAcross, capAlong});
    std::vector<std::pair<double, double>> columns;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j) {
            // Columns are centred on the cap and then shifted by the eccentricity. Example: 3
            // columns across at spacing 2 with eccentricity 0 give x = 200i − 200, that is −200, 0
            // and 200; an eccentricity of 0.5 moves all three by −50.
            const double x = 100 * (i * spacingAcross) - 100 * ((countAcross - 1) / 2 * spacingAcross + eccAcross);
            const double y = 100 * (j * spacingAlong) - 100 * ((countAlong - 1) / 2 * spacingAlong + eccAlong);
            columns.emplace_back(x, y);
            // Each column's outline goes into drawn so that the pile labels drawn next avoid it.
            drawn.AddRectangle({x - 50 * widthAcross, y - 50 * widthAlong, x + 50 * widthAcross, y + 50 * widthAlong});
        }
    DrawAxesAndPiles(m_data.m_PileGroup, drawn);
    // The cap is square: 90 is its skew; the drawing is not turned.
    m_data.m_Cap.Draw(&m_pictal, 2, false, 0, 0, 0.0, 100, false, false, false, 0, 0, 90.0, 0);
    for (const auto& [x, y] : columns)
        DrawRectangle(&m_pictal, x, y, 100 * widthAlong, 100 * widthAcross, 0, 8, 0xFF00FF, 2, 0, 1);
    UpdateDrawing(&m_pictal);
}

void CTpilescapView::UpdateGeologyControls()
{
    // The state comes from the check box on screen, not from n[3], so the controls follow the box
    // before any save.
    const bool on = IsDlgButtonChecked(1300) != 0;
    for (int id : kGeologyControls)
        EnableControl(id, on);
}

void CTpilescapView::OnCheckClicked(int id)
{
    // Only check box 1300 changes the enabling, but any check box click marks the data modified.
    if (id == 1300)
        UpdateGeologyControls();
    // The toggle is part of the data: saved and calculated like any other value.
    if (!m_bLoading)
        SetModified(true);
}

// The four file commands are the base templates applied to this view's CTpilescap.
void CTpilescapView::OnFileNew() { NewModel(m_data); }

void CTpilescapView::OnFileOpen() { OpenModel(m_data); }

void CTpilescapView::OnFileSave() { SaveModel(m_data); }

int CTpilescapView::OnCalculate(int flag) { return CalculateModel<CTpilescap>(flag); }

// The preview takes the form first, so an invalid value leaves the old sketch.
void CTpilescapView::OnPreview() { DrawPileLayout(true); }
