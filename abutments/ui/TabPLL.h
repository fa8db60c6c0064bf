#pragma once
// The column abutment's body page "台身数据" (template 312, caption "柱式台台身"): the columns of a
// CPLLabutment with the accessory records every abutment page shares (CAbutmentBodyPage), and a live
// sketch in its drawing control. Edits 1100-1143 exchange the doubles 0-43 (the columns: 0-4, their
// cover 29, their transverse stiffness 31; 5-7, 32 and 33 are hidden and carry nothing); combos
// 1200-1202 the columns' concrete grade, main-bar grade and main-bar diameter (ints 0-2); the radio
// pair 1400/1401 the ear walls on both sides or one side (int 3). Edit 1138 shows the depth of the
// ground line below the cap-beam bottom (the cone slope stores its height, the opposite sign). The
// foundation page offers only cap type 5, the piles joined to the cap beam. The whole-bridge view
// shows the same page for a column abutment.
#include "abutments/ui/AbutmentBodyPage.h"
#include "model/records/ColumnBody.h"

// The columns' slots.
enum : int {
    kColumnCount = 0,        // d[0], edit 1100 "柱身个数"
    kColumnSpacing = 1,      // d[1], edit 1101 "柱身间距"
    kColumnHeight = 2,       // d[2], edit 1102 "柱身高度"
    kColumnDiameter = 3,     // d[3], edit 1103 "柱身直径"
    kColumnEdge = 4,         // d[4], edit 1104 "顺桥向柱身前缘到台帽边缘的距离"
    kColumnCover = 29,       // d[29], edit 1129 "主筋保护层"
    kColumnStiffness = 31,   // d[31], edit 1131 "台身横桥向刚度"
};

class CTabPLL : public CAbutmentBodyPage {
    Q_OBJECT
public:
    enum { IDD = 312 };
    explicit CTabPLL(QWidget* parent = nullptr);
    ~CTabPLL() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "柱式台台身"; }

    // save: the controls into the arrays, then the records (the columns first, then the accessories;
    // 1120 also the stopper length, 1138 negated); else the records into the arrays and the controls
    // (1120 from the back wall, the stoppers give only their height and width).
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // The lists of the project's design code (LoadMaterialLists).
    void OnCodeChanged() override;
    // Only cap type 5: the piles joined to the cap beam.
    bool IsCapTypeAllowed(int capType) override;
    // 1100, 1101, 1103, 1109, 1112, 1121, 1122, 1125 and the radios: the elevation; 1105-1107,
    // 1129-1135, 1141: none; the other edits 1100-1143: the side view. Then the target (or the page's
    // control) is redrawn.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    // The plan through the foundation page: centre lines, the piles, the cap beam.
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;

    TColumnBody m_Columns;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
};
