#pragma once
// The rib abutment's body page "台身数据" (template 311, caption "肋式台台身"): the ribs of a
// CRIBabutment with the accessory records every abutment page shares (CAbutmentBodyPage), and a live
// sketch in its drawing control. Edits 1100-1143 exchange the doubles 0-43 (the ribs: 0-7 and 31-33,
// their cover 29); combos 1200-1202 the ribs' concrete grade, main-bar grade and main-bar diameter
// (ints 0-2); the radio pair 1400/1401 the ear walls on both sides or one side (int 3). The whole-bridge
// view shows the same page for a rib abutment.
#include "abutments/RibBody.h"
#include "abutments/ui/AbutmentBodyPage.h"

// The ribs' slots.
enum : int {
    kRibCount = 0,          // d[0], edit 1100 "肋身个数"
    kRibSpacing = 1,        // d[1], edit 1101 "肋身间距"
    kRibHeight = 2,         // d[2], edit 1102 "肋身高度"
    kRibThickness = 3,      // d[3], edit 1103 "肋身厚度"
    kRibTopLength = 4,      // d[4], edit 1104 "肋身顶长"
    kRibBottomLength = 5,   // d[5], edit 1105 "肋身底长"
    kRibBottomEdge = 6,     // d[6], edit 1106 "顺向肋前缘到承台边缘距离"
    kRibTopEdge = 7,        // d[7], edit 1107 "顺向肋前缘到台帽边缘距离"
    kRibCover = 29,         // d[29], edit 1129 "主筋保护层"
    kRibStiffness = 31,     // d[31], edit 1131 "肋身横向刚度"
    kRibTopSegment = 32,    // d[32], edit 1132 "肋顶等厚高"
    kRibBottomSegment = 33, // d[33], edit 1133 "肋底等厚高"
};

class CTabRIB : public CAbutmentBodyPage {
    Q_OBJECT
public:
    enum { IDD = 311 };
    explicit CTabRIB(QWidget* parent = nullptr);
    ~CTabRIB() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "肋式台台身"; }

    // save: the controls into the arrays, then the records (the ribs first); else the records into
    // the arrays and the controls. The rib count (edit 1100) takes whole numbers from 1 to 1000,
    // refused where they are typed: the foundation page copies it (CTabFoundation::CopyBodyLayout).
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // The lists of the project's design code (LoadMaterialLists).
    void OnCodeChanged() override;
    // Rectangular (0) and dumbbell (2) caps, irregular caps (3), rectangular and irregular footings
    // (7, 10).
    bool IsCapTypeAllowed(int capType) override;
    // 1100, 1101, 1103, 1109, 1112, 1121, 1122, 1125 and the radios: the elevation; 1129-1131, 1134,
    // 1135, 1141: none; the other edits: the side view. Then the target (or the page's control) is
    // redrawn.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    // The plan through the foundation page: the block, its piles, the ribs and the cap beam.
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;

    TRibBody m_Ribs;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
};
