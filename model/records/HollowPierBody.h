#pragma once
// The shaft of the thin-walled hollow pier: a rectangular prism (B across, T along the bridge, H
// high) whose inside is a rectangular void with chamfered corners, closed by a solid segment at the
// top and at the bottom, with a thickened-wall segment between each solid segment and the uniform
// middle segment. When the walls leave no void (IsHollow false) the same record is a solid
// rectangular slab: volumes, inertias, drawings and text then ignore walls, chamfers and segments.
// The record also carries the material, the user's transverse stiffness, the transition-pier and
// behaviour-factor options, the superstructure connection and the ground line.
//
// Depths are measured down from the top of the body (0 at the top, H at the bottom).
#include <cstdint>
#include <string>

#include "model/records/Material.h"

class CArchive;
class CPictal;
class CUnicodeTextFile;
struct TMemberSection;

// Superstructure connections (code list 13).
enum : int32_t {
    HOLLOW_TOP_CAP = 0,      // "柱顶上接盖梁": a pier cap sits on the body
    HOLLOW_TOP_NOTHING = 1,  // "柱顶无上接结构" (every value but 0 counts as no cap)
};

// Which section GetSectionProperties describes.
enum class THollowSectionMode : int {
    BelowBottomTaper = 0,  // effective height: the top of the bottom thickened segment
    WholeHeight = 1,       // effective height: the whole body
};

struct THollowPierBody {
    // H, B, T, tw, lw, c1, c2, hs1, hs2, ht1, twT, lwT, ht2, twB, lwB.
    void SetDimensions(double H, double B, double T, double tw, double lw, double c1, double c2, double hs1,
        double hs2, double ht1, double twT, double lwT, double ht2, double twB, double lwB);
    void GetDimensions(double& H, double& B, double& T, double& tw, double& lw, double& c1, double& c2,
        double& hs1, double& hs2, double& ht1, double& twT, double& lwT, double& ht2, double& twB,
        double& lwB) const;
    // Concrete grade, main-bar grade, main-bar diameter (list indexes), cover.
    void SetMaterial(int concrete, int mainBar, int mainDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    void SetReservedPoint(double x, double y);
    void SetTransverseStiffness(double k) { m_dTransverseStiffness = k; }
    double GetTransverseStiffness() const { return m_dTransverseStiffness; }
    void SetTransitionPier(int flag) { m_nTransitionPier = flag; }
    int GetTransitionPier() const { return m_nTransitionPier; }
    void SetBehaviourFactorFlag(int flag) { m_nBehaviourFactor = flag; }
    int GetBehaviourFactorFlag() const { return m_nBehaviourFactor; }
    void SetBehaviourFactor(double q0) { m_dBehaviourFactor = q0; }
    double GetBehaviourFactor() const { return m_dBehaviourFactor; }
    void SetSelfSeismicFactor(double pq0) { m_dSelfSeismicFactor = pq0; }
    double GetSelfSeismicFactor() const { return m_dSelfSeismicFactor; }
    void SetConnection(int connection) { m_nConnection = connection; }
    int GetConnection() const { return m_nConnection; }
    // Whether a pier cap sits on the body (connection 0).
    bool HasCap() const { return m_nConnection == HOLLOW_TOP_CAP; }
    void SetGroundLine(double slope, double distance);
    void GetGroundLine(double& slope, double& distance) const;

    // 2 tw < B, 2 lw < T, tw > 0 and lw > 0.
    bool IsHollow() const;
    // Concrete volume from the top down to `depth`; a depth below 0 or beyond H means the whole body.
    double GetVolume(double depth = -1) const;
    // Fills the member record: unit weight, modulus, B and T always; heights, second moments (the
    // middle segment's void subtracted only when hollow), volume and mass for the two modes.
    // \returns false when no record is given.
    bool GetSectionProperties(TMemberSection* section, THollowSectionMode mode) const;
    // Top displacement and rotation under a top force F and moment M along the bridge, the
    // foundation's displacement u0 and rotation r0 added; rigidity f E I1.
    void GetTopDisplacement(double F, double M, double u0, double r0, double& displacement,
        double& rotation) const;
    // 3 f E I2 / H^3, kN/m. A body without height has nothing to rate: 0, logged.
    double GetLateralStiffness() const;

    // View 0 nothing; otherwise cleared first when asked, 1 elevation, 2 plan, 3 side, refreshed.
    // (x, y): the centre of the top edge (elevation, side) or of the plan; the angle (degrees) turns
    // the plan only.
    void Draw(CPictal* ctl, int view, bool clearFirst, double x, double y, double angle, double scale) const;
    void DrawElevation(CPictal* ctl, double x, double y, double scale) const;
    void DrawPlan(CPictal* ctl, double x, double y, double angle, double scale) const;
    void DrawSide(CPictal* ctl, double x, double y, double scale) const;

    // The "<薄壁空心墩墩身>" (or "<板式墩身>") block of the book; appended to the file when one is
    // given and the text is not empty.
    std::string WriteText(CUnicodeTextFile* file) const;

    double m_dReservedX = 1.0;  // stored only
    double m_dReservedY = 0.0;
    double m_dHeight = 20.0;           // H "墩身高度"
    double m_dWidth = 7.5;             // B, across the bridge "墩身宽度"
    double m_dThickness = 3.5;         // T, along the bridge "墩身厚度"
    double m_dWallAcross = 0.6;        // tw "横向壁厚" (the void is B - 2 tw wide)
    double m_dWallAlong = 0.6;         // lw "顺向壁厚"
    double m_dChamferAcross = 0.25;    // c1 "横向倒角"
    double m_dChamferAlong = 0.25;     // c2 "顺向倒角"
    double m_dTopSolid = 0.5;          // hs1 "顶实心段高"
    double m_dBottomSolid = 1.5;       // hs2 "底实心段高"
    double m_dTopTaper = 1.5;          // ht1, the top thickened segment
    double m_dTopWallAcross = 1.0;     // twT, at the top of the top thickened segment
    double m_dTopWallAlong = 1.0;      // lwT
    double m_dBottomTaper = 2.5;       // ht2, the bottom thickened segment
    double m_dBottomWallAcross = 1.0;  // twB, at the bottom of the bottom thickened segment
    double m_dBottomWallAlong = 1.0;   // lwB
    TMaterial m_material;
    double m_dTransverseStiffness = -1.0;  // kN/m; at or below 2^-32 it is computed
    int32_t m_nTransitionPier = 0;
    int32_t m_nBehaviourFactor = 0;        // "横桥向地震力计算考虑性能系数"
    double m_dBehaviourFactor = -1.0;      // q0
    double m_dSelfSeismicFactor = 1.0;     // pq0 (at or below 1 not used)
    int32_t m_nConnection = HOLLOW_TOP_CAP;
    double m_dGroundSlope = 0.0;
    double m_dGroundDistance = 0.0;

private:
    double GetStiffnessReductionFactor() const;
    // I1 (about the axis across the bridge) and I2 (about the axis along it).
    void GetInertias(double& across, double& along) const;
};

// One value record (22 doubles, 3 ints, no strings; doubles 12 to 16 are ht2, twT, twB, lwT, lwB),
// then the material's record.
CArchive& operator<<(CArchive& ar, const THollowPierBody& body);
// By the counts: 22 doubles all; any other count of at least 17 the dimensions, the rest defaults;
// fewer than 17 throw CArchiveException(badFormat). Ints: 3 all, 2 without the connection (0), any
// other count all 0.
CArchive& operator>>(CArchive& ar, THollowPierBody& body);
