#pragma once
// The columns of a column abutment or a column pier: a row of n equal columns across the bridge,
// round or rectangular (with optional corner chamfers), what sits on the column tops, tie beams
// along the height, the ground line, the material and the user's transverse stiffness.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/Material.h"

class CArchive;
class CPictal;
class CUnicodeTextFile;
struct TFoundationBlock;
struct TMemberSection;

// Column-top types (code list 12 of the design codes).
enum : int32_t {
    COLUMN_TOP_CAP_BEAM = 0,   // "柱顶上接盖梁"
    COLUMN_TOP_TIE_BEAM = 1,   // "柱顶设置系梁"
    COLUMN_TOP_FLARED = 2,     // "柱顶设置括头"
    COLUMN_TOP_NOTHING = 3,    // "柱顶无上接结构"
};
// Column shapes and chamfer kinds (code list 17).
enum : int32_t { COLUMN_ROUND = 0, COLUMN_RECTANGULAR = 1 };
enum : int32_t { CHAMFER_NONE = 0, CHAMFER_ROUNDED = 1, CHAMFER_STRAIGHT = 2 };

struct TColumnBody {
    TColumnBody();
    TColumnBody(const TColumnBody&) = default;
    TColumnBody& operator=(const TColumnBody&) = default;

    // count, spacing, height, size, edge distance
    void SetDimensions(double count, double spacing, double height, double size, double edge);
    void GetDimensions(double& count, double& spacing, double& height, double& size, double& edge) const;
    // shape, width, then count, spacing, height, size, edge distance
    void SetSection(int shape, double width, double count, double spacing, double height, double size,
                    double edge);
    void GetSection(int& shape, double& width, double& count, double& spacing, double& height,
                    double& size, double& edge) const;
    void SetFlaredHead(double rootHeight, double endHeight, double length);
    void GetFlaredHead(double& rootHeight, double& endHeight, double& length) const;
    void SetGroundLine(double slope, double distance);
    void GetGroundLine(double& slope, double& distance) const;
    void SetChamfer(int kind, double size);
    void GetChamfer(int& kind, double& size) const;
    // The material's own setter: concrete grade, main-bar grade, main-bar diameter, cover.
    void SetMaterial(int concrete, int mainBar, int mainDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    void SetTransverseStiffness(double k) { m_dTransverseStiffness = k; }
    double GetTransverseStiffness() const { return m_dTransverseStiffness; }
    void SetBehaviourFactorFlag(int flag) { m_nBehaviourFactor = flag; }
    int GetBehaviourFactorFlag() const { return m_nBehaviourFactor; }
    void SetTransitionPier(int flag) { m_nTransitionPier = flag; }
    int GetTransitionPier() const { return m_nTransitionPier; }
    // The reserved value: stored and copied with the record.
    void SetReservedValue(double v) { m_dReserved = v; }
    double GetReservedValue() const { return m_dReserved; }
    // The tie-beam count follows the positions.
    void SetTieBeams(const std::vector<double>& positions, double height, double thickness);
    void GetTieBeams(std::vector<double>& positions, double& height, double& thickness) const;
    // The column-top type.
    void SetIntValue(int topType) { m_nTopType = topType; }
    int GetIntValue() const { return m_nTopType; }

    // Area of one column; a non-positive argument means the field.
    double GetSectionArea(double size = -1, double width = -1) const;
    // Concrete volume of the columns, their tops and the tie beams (of one column when perColumn).
    double GetVolume(double size = -1, double width = -1, double height = -1, bool perColumn = false) const;
    // size + (n - 1) s.
    double GetOverallWidth(double size = -1) const;
    // Displacement and rotation of the column tops under F and M on a base that moves by
    // baseDisplacement and turns by baseRotation; k E n I1 as the group rigidity.
    void GetTopDisplacement(double F, double M, double baseDisplacement, double baseRotation,
                            double& displacement, double& rotation) const;
    // The group moment Ig (first half of the columns, with Steiner terms under a cap beam).
    double GetGroupInertia() const;
    // Fills the member record; false when none is given.
    bool GetSectionProperties(TMemberSection* section) const;
    // 1 / |deflection of the height under a unit force| with the rigidity k E Ig.
    double GetLateralStiffness() const;

    // View 0 nothing; otherwise cleared first when asked, 1 elevation, 2 plan, 3 side, refreshed.
    void Draw(CPictal* ctl, int view, bool clearFirst, double x0, double y0, double angle, double scale,
              int reserved1 = 0, int reserved2 = 0) const;
    // The "<柱身>" block of the book; mode 1 abutment (edge distance), mode 2 pier (column-top tie
    // beam height for column-top type 1). Appended to the file when one is given.
    void WriteText(std::string& text, CUnicodeTextFile* file, int mode = 0,
                   const TFoundationBlock* topTieBeam = nullptr) const;

    int32_t m_nTopType = COLUMN_TOP_CAP_BEAM;  // set by the owner right after construction
    double m_dCount = 3;
    double m_dSpacing = 4.0;
    double m_dHeight = 3.0;
    double m_dSize = 1.0;           // diameter, or the side along the row
    double m_dEdge = 0.1;           // column edge to the edge of the abutment cap
    TMaterial m_material;
    double m_dTransverseStiffness = 50000;  // kN/m
    int32_t m_nTransitionPier = 0;
    int32_t m_nBehaviourFactor = 0;
    double m_dReserved = -1.0;
    int32_t m_nShape = COLUMN_ROUND;
    double m_dWidth = 0;            // the other side of a rectangular column
    double m_dHeadRootHeight = 1.2;
    double m_dHeadEndHeight = 0.5;
    double m_dHeadLength = 2.0;
    int32_t m_nTieBeams = 0;
    std::vector<double> m_tieBeamPositions;
    double m_dTieBeamHeight = 1.2;
    double m_dTieBeamThickness = 1.0;
    double m_dGroundSlope = 0;
    double m_dGroundDistance = 0;
    int32_t m_nChamfer = CHAMFER_NONE;
    double m_dChamferSize = 0;

private:
    double GetStiffnessReductionFactor() const;
    void DrawElevation(CPictal* ctl, double x0, double y0, double scale) const;
    void DrawPlan(CPictal* ctl, double x0, double y0, double angle, double scale) const;
    void DrawSide(CPictal* ctl, double x0, double y0, double scale) const;
};

// One value record (6 ints, 16 + t doubles, no strings), then the material's record.
CArchive& operator<<(CArchive& ar, const TColumnBody& body);
// Older records by their counts (ints 6, 3 or 1; doubles 16 + t, 7 or 5); a tie-beam count the
// record cannot hold throws CArchiveException(badFormat).
CArchive& operator>>(CArchive& ar, TColumnBody& body);
