#pragma once
// The wall of a wall pier: one solid wall on the foundation block, rectangular in plan or with
// semicircular ends, whose upper part may be a flared head ("扩头") changing linearly from the shaft
// section to the head-top section, with a part of constant section at the very top. Lengths in
// metres; the depth z runs down from the top of the wall (0 at the top, H at the bottom); the width W
// is the extent across the bridge, the thickness T the extent along it. The record also carries the
// wall's material, the user's transverse stiffness, the transition-pier and behaviour-factor options,
// the superstructure's centroid offset and the ground line.
#include <cstdint>
#include <string>

#include "model/records/Material.h"

class CArchive;
class CPictal;
class CUnicodeTextFile;
struct TMemberSection;

// End shapes of the wall ("墩身端头为半圆形").
enum : int32_t { WALL_ENDS_RECTANGULAR = 0, WALL_ENDS_SEMICIRCULAR = 1 };

struct TWallPierBody {
    TWallPierBody() = default;

    // H, Wt, Tb, hf, hc, Wb, Tt and the end shape; the stored end radius becomes Tb / 2.
    void SetDimensions(double H, double Wt, double Tb, double hf, double hc, double Wb, double Tt, int endShape);
    void GetDimensions(double& H, double& Wt, double& Tb, double& hf, double& hc, double& Wb, double& Tt,
                       int& endShape) const;
    // Concrete grade index, main-bar grade, main-bar diameter index, cover.
    void SetMaterial(int concrete, int mainBar, int mainDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    void SetCentroidOffset(double v) { m_dCentroidOffset = v; }
    double GetCentroidOffset() const { return m_dCentroidOffset; }
    // kN/m; a value that does not exceed the zero tolerance means "computed" (GetLateralStiffness).
    void SetTransverseStiffness(double v) { m_dTransverseStiffness = v; }
    double GetTransverseStiffness() const { return m_dTransverseStiffness; }
    void SetTransitionPier(int flag) { m_nTransitionPier = flag; }
    int GetTransitionPier() const { return m_nTransitionPier; }
    void SetBehaviourFactorFlag(int flag) { m_nBehaviourFactor = flag; }
    int GetBehaviourFactorFlag() const { return m_nBehaviourFactor; }
    void SetBehaviourFactor(double q0) { m_dBehaviourFactor = q0; }
    double GetBehaviourFactor() const { return m_dBehaviourFactor; }

    // The section at depth z: Tt (Wt) down to hc and at the very top, Tb (Wb) below hf or when the
    // flare has no height, linear in between.
    double GetThicknessAt(double z) const;
    double GetWidthAt(double z) const;
    // Half the local thickness.
    double GetEndRadiusAt(double z) const;
    // W T, or with semicircular ends pi r^2 + (W - 2 r) T.
    double GetAreaAt(double z) const;
    // Concrete from the top down to depth z; a depth outside 0..H means the whole wall.
    double GetVolume(double z) const;
    // The width of the rectangle of thickness T(z) with the same second moment for bending along the
    // bridge: W with rectangular ends, W - T + 3 pi T / 16 with semicircular ones (defined for T = 0).
    double GetEquivalentWidthAt(double z) const;
    // Fills the member record from the wall's base section; false when none is given.
    bool GetSectionProperties(TMemberSection* section) const;
    // Top displacement and rotation of the cantilever under F and M along the bridge, the
    // foundation's displacement u0 and rotation r0 added.
    void GetTopDisplacement(double F, double M, double u0, double r0, double& displacement, double& rotation) const;
    // 3 f E I / H^3 across the bridge, kN/m; 0 (logged) for a wall without height.
    double GetLateralStiffness() const;

    // View 0 nothing at all; otherwise cleared first when asked, then 1 elevation, 2 plan, 3 side,
    // then refreshed. (x, y) is the centre of the top edge (elevation, side) or of the plan; the plan
    // turns by the angle (degrees) about it, the other views do not use it.
    void Draw(CPictal* ctl, int view, bool clearFirst, double x, double y, double angle, double scale,
              int reserved1 = 0, int reserved2 = 0) const;
    void DrawElevation(CPictal* ctl, double x, double y, double angle, double scale) const;
    void DrawPlan(CPictal* ctl, double x, double y, double angle, double scale) const;
    void DrawSide(CPictal* ctl, double x, double y, double angle, double scale) const;

    // The "<墙身>" block of the book; appended to the file when one is given.
    void WriteText(std::string& text, CUnicodeTextFile* file) const;

    int32_t m_nEndShape = WALL_ENDS_SEMICIRCULAR;
    double m_dHeight = 6.5;            // H, "墩身全部高度"
    double m_dTopWidth = 14.0;         // Wt, "括头顶部宽度"
    double m_dBottomThickness = 0.85;  // Tb, "括头底部厚度"
    double m_dFlareHeight = 2.0;       // hf, "墩身扩头高度"
    double m_dConstantHeight = 0.0;    // hc, "扩头等宽段高"
    double m_dBottomWidth = 12.5;      // Wb, "括头底部宽度"
    double m_dTopThickness = 1.0;      // Tt, "括头顶部厚度"
    double m_dEndRadius = 0.425;       // stored only; the geometry uses half the local thickness
    double m_dCentroidOffset = 0.0;    // "上部结构重心到桥墩中线距离", stored only
    TMaterial m_material;
    double m_dTransverseStiffness = -1.0;
    int32_t m_nTransitionPier = 0;
    int32_t m_nBehaviourFactor = 0;
    double m_dBehaviourFactor = -1.0;  // q0
    double m_dGroundSlope = 0.0;
    double m_dGroundDistance = 0.0;    // above the foundation top

private:
    // The rule of the thickness and the width: top value at and above hc, bottom value below hf.
    double Interpolate(double z, double top, double bottom) const;
};

// One value record of 13 doubles and 3 ints, then the material's record.
CArchive& operator<<(CArchive& ar, const TWallPierBody& body);
// Older records by their counts: 11 doubles (transverse stiffness 50000, q0 -1, no ground line),
// other double counts leave the doubles; 3 ints all, other positive counts the end shape only. A
// record without ints throws CArchiveException(badFormat) after the doubles and the material were
// taken.
CArchive& operator>>(CArchive& ar, TWallPierBody& body);
