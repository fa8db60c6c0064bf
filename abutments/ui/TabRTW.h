#pragma once
// The wall abutment's body page "台身数据" (template 313, caption "墙式台台身"): the front wall, side
// walls, back wall, stopper blocks, cone slope, approach slab and backfill of a CRTWabutment, and a
// sketch of the values being edited (elevation and side view) in its drawing control 998. Edits
// 1100-1143 exchange the doubles 0-43 (1133 is hidden and carries nothing); combos 1200-1202 the
// front wall's concrete grade, main-bar grade and main-bar diameter (ints 0-2), 1203-1205 the side
// walls' (ints 3-5); the radio pair 1400/1401 the side walls on both sides or one side (int 6); the
// check box 1300 "两侧相同" the stopper blocks alike (int 7): while it is checked the right block's
// edits 1119-1122 follow the left block's 1115-1118 and are read-only. The whole-bridge view shows
// the same page for a wall abutment.
#include "abutments/FrontWall.h"
#include "abutments/ui/AbutmentBodyPage.h"

// The page's named slots.
enum : int {
    kWallHeight = 0,            // d[0], edit 1100 "前墙高度"
    kWallWidth = 1,             // d[1], edit 1101 "前墙宽度" (also the back wall's length)
    kWallTopThickness = 2,      // d[2], edit 1102 "前墙顶厚"
    kWallBottomThickness = 3,   // d[3], edit 1103 "前墙底厚"
    kWallVariableStart = 4,     // d[4], edit 1104 "变厚段起点"
    kWallVariableHeight = 5,    // d[5], edit 1105 "变厚段高度"
    kWallFrontDistance = 6,     // d[6], edit 1106 "前缘至承台距离"
    kWallOuterDistance = 7,     // d[7], edit 1107 "外侧至承台距离"
    kWallCover = 8,             // d[8], edit 1108 "主筋保护层"
    kRtwBackHeight = 9,         // d[9], edit 1109 "背墙高度"
    kRtwBackTopHeight = 10,     // d[10], edit 1110 "背墙顶高"
    kRtwBackStep = 11,          // d[11], edit 1111 "台阶高度"
    kRtwBackVariable = 12,      // d[12], edit 1112 "变化段高"
    kRtwBackThickness = 13,     // d[13], edit 1113 "背墙厚度"
    kRtwBackTopThickness = 14,  // d[14], edit 1114 "背墙顶厚"
    kLeftStopper = 15,          // d[15..18], edits 1115-1118: outer height, bottom width, inner height, top width
    kRightStopper = 19,         // d[19..22], edits 1119-1122
    kSideThickness = 23,        // d[23], edit 1123 "侧墙厚度"
    kSideTopLength = 24,        // d[24], edit 1124 "侧墙顶长度"
    kSideCantilever = 25,       // d[25], edit 1125 "侧墙悬臂长"
    kSideVertical = 26,         // d[26], edit 1126 "悬臂垂直段高"
    kSideVariable = 27,         // d[27], edit 1127 "悬臂变化段高"
    kRtwBackBottomThickness = 28,  // d[28], edit 1128 "背墙底厚"
    kRtwBackEdge = 29,          // d[29], edit 1129 "前缘至前墙前缘距离" (also the stopper blocks' length)
    kSideCover = 30,            // d[30], edit 1130 "主筋保护层"
    kWallEccentricity = 31,     // d[31], edit 1131 "上部结构重心到前墙中线距离"
    kWallStiffness = 32,        // d[32], edit 1132 "台身横桥向刚度"
    kRtwOneSide = 6,            // m_ints[6], radios 1400/1401
    kStoppersAlike = 7,         // m_ints[7], check box 1300 "两侧相同"
};

class CTabRTW : public CAbutmentBodyPage {
    Q_OBJECT
public:
    enum { IDD = 313 };
    explicit CTabRTW(QWidget* parent = nullptr);
    ~CTabRTW() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "墙式台台身"; }

    bool ExchangeData(bool save) override { return ExchangeRecords(save); }
    // save: the controls into the arrays, then the records (the side walls' height is the front
    // wall's plus the back wall's, the stopper blocks' length the back wall's front-edge distance,
    // the back wall's length the front wall's width); else the records into the arrays and the
    // controls, and the "两侧相同" lock applied to what is shown.
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // Rectangular and irregular pile caps (0, 3) and the four spread footings (7-10).
    bool IsCapTypeAllowed(int capType) override;
    // Every edit, radio and the check box redraw the page's sketch: elevation and side view.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawPageSketch() override;

    // "两侧相同": checked, the right block's edits take the left block's texts and are read-only;
    // unchecked, they are editable again with their values.
    void OnCheckClicked(int id) override;
    // While "两侧相同" is checked, the left block's edits 1115-1118 are copied into 1119-1122.
    void OnEditChange(int id) override;

    TFrontWall m_FrontWall;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;

private:
    void ApplyStopperLock();
    void DrawSketch(CPictal* target);
};
