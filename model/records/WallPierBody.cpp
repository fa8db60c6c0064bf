/*
 * Models a wall pier whose section changes with depth below the top. The section has the top
 * dimensions down to the constant height, tapers linearly to the bottom dimensions at the flare
 * height, and keeps the bottom dimensions below that. The ends are rectangular or semicircular.
 * Area, volume, equivalent width, section properties, top displacement and lateral stiffness are
 * all derived from the interpolation in Interpolate. The archive writes a 13-double, 3-int record
 * followed by the material, and reads an older 11-double layout with defaults.
 */
#include "model/records/WallPierBody.h"

#include <cmath>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/MemberSection.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"

namespace {

// The transverse stiffness that records of 11 doubles had, kN/m.
constexpr double kOlderTransverseStiffness = 50000.0;

// Positions of the stored record.
constexpr int kDoubles = 13, kOlderDoubles = 11, kInts = 3;

// Falls back to 1.0 when there is no current code content.
double StiffnessReductionFactor()
{
    const CGeneralCodeContent* code = records::CurrentCode();
    return code ? code->GetStiffnessReductionFactor() : 1.0;
}

}  // namespace

void TWallPierBody::SetDimensions(double H, double Wt, double Tb, double hf, double hc, double Wb, double Tt,
                                  int endShape)
{
    m_dHeight = H;
    m_dTopWidth = Wt;
    m_dBottomThickness = Tb;
    m_dFlareHeight = hf;
    m_dConstantHeight = hc;
    m_dBottomWidth = Wb;
    m_dTopThickness = Tt;
    m_nEndShape = endShape;
    // The stored end radius is half the bottom thickness. The geometry methods instead take the
    // radius from the thickness at each depth.
    m_dEndRadius = Tb * 0.5;
}

void TWallPierBody::GetDimensions(double& H, double& Wt, double& Tb, double& hf, double& hc, double& Wb, double& Tt,
                                  int& endShape) const
{
    H = m_dHeight;
    Wt = m_dTopWidth;
    Tb = m_dBottomThickness;
    hf = m_dFlareHeight;
    hc = m_dConstantHeight;
    Wb = m_dBottomWidth;
    Tt = m_dTopThickness;
    endShape = m_nEndShape;
}

void TWallPierBody::SetMaterial(int concrete, int mainBar, int mainDiameter, double cover)
{
    m_material.Set(concrete, mainBar, mainDiameter, cover);
}

void TWallPierBody::GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const
{
    m_material.Get(concrete, mainBar, mainDiameter, cover);
}

// ---- geometry -------------------------------------------------------------------------------

double TWallPierBody::Interpolate(double z, double top, double bottom) const
{
    const double hf = m_dFlareHeight, hc = m_dConstantHeight;
    // z runs down from the top. For example, with hc = 1, hf = 3, top 2 and bottom 4, z = 2 gives
    // 4 + (2 - 4)(3 - 2)/2 = 3. A flare of near-zero length jumps straight to the bottom value.
    if (z <= hc || z <= kZeroTolerance)
        return top;
    if (z > hf || hf - hc <= kZeroTolerance)
        return bottom;
    return bottom + (top - bottom) * (hf - z) / (hf - hc);
}

double TWallPierBody::GetThicknessAt(double z) const { return Interpolate(z, m_dTopThickness, m_dBottomThickness); }

double TWallPierBody::GetWidthAt(double z) const { return Interpolate(z, m_dTopWidth, m_dBottomWidth); }

double TWallPierBody::GetEndRadiusAt(double z) const { return GetThicknessAt(z) / 2; }

double TWallPierBody::GetAreaAt(double z) const
{
    const double W = GetWidthAt(z), T = GetThicknessAt(z);
    if (m_nEndShape != WALL_ENDS_SEMICIRCULAR)
        return W * T;
    // A circle of diameter T plus the rectangle between the ends. For example, W = 5 and T = 2
    // give pi + 6, about 9.14.
    const double r = T / 2;
    return kPi * r * r + (W - 2 * r) * T;
}

double TWallPierBody::GetVolume(double z) const
{
    const double H = m_dHeight, hf = m_dFlareHeight, hc = m_dConstantHeight;
    // Any z outside 0 to H gives the volume of the whole height.
    if (z < 0 || z > H)
        z = H;
    const double A0 = GetAreaAt(0);
    if (z <= hc)
        return A0 * z;
    const bool round = m_nEndShape == WALL_ENDS_SEMICIRCULAR;
    // The straight part of the section and the end radius at depth d.
    auto straight = [&](double d) { return round ? GetWidthAt(d) - GetThicknessAt(d) : GetWidthAt(d); };
    auto radius = [&](double d) { return round ? GetEndRadiusAt(d) : 0.0; };
    // The constant top part is a prism. The flare is a prismoid of the straight parts plus, for
    // round ends, a frustum made of the two half-circles. Below the flare, the bottom area runs to
    // z.
    if (z <= hf)
        return A0 * hc + PrismoidVolume(z - hc, straight(0), GetThicknessAt(0), straight(z), GetThicknessAt(z)) +
               (round ? FrustumVolume(z - hc, radius(z), radius(0)) : 0.0);
    return A0 * hc + PrismoidVolume(hf - hc, straight(0), GetThicknessAt(0), straight(H), GetThicknessAt(H)) +
           (round ? FrustumVolume(hf - hc, radius(z), radius(0)) : 0.0) + GetAreaAt(H) * (z - hf);
}

double TWallPierBody::GetEquivalentWidthAt(double z) const
{
    // 12 I / T^3 with I = (W - T) T^3 / 12 + pi (T / 2)^4 / 4 for semicircular ends.
    const double W = GetWidthAt(z);
    if (m_nEndShape != WALL_ENDS_SEMICIRCULAR)
        return W;
    const double T = GetThicknessAt(z);
    // For example, W = 5 and T = 2 give 3 + 3 pi / 8, about 4.18.
    return W - T + 3 * kPi * T / 16;
}

bool TWallPierBody::GetSectionProperties(TMemberSection* section) const
{
    // Returns false only for a null section; otherwise every listed field is overwritten.
    if (!section)
        return false;
    const double H = m_dHeight;
    const double We = GetEquivalentWidthAt(H), Th = GetThicknessAt(H);
    const double unitWeight = m_material.GetUnitWeight();
    const double volume = GetVolume(H);
    section->m_dModulus = m_material.GetModulus(true);
    section->m_dHeight = H;
    section->m_dEffectiveHeight = H;
    section->m_dInertiaAcross = RectInertia(We, Th);
    section->m_dInertiaAlong = RectInertia(Th, We);
    section->m_dUnitWeight = unitWeight;
    section->m_dVolume = volume;
    // Mass is weight divided by 9.8.
    section->m_dMass = volume * unitWeight / 9.8;
    section->m_dReserved1 = 0.0;
    section->m_dReserved2 = 0.0;
    section->m_dWidth = We;
    section->m_dThickness = m_dBottomThickness;
    return true;
}

void TWallPierBody::GetTopDisplacement(double F, double M, double u0, double r0, double& displacement,
                                       double& rotation) const
{
    const double H = m_dHeight;
    // The bottom section with the code's reduction factor sets the stiffness. Base translation u0
    // and base rotation r0, carried over the height as H r0, are added as magnitudes, so the
    // result is a sum of absolute values.
    const double EI = StiffnessReductionFactor() * m_material.GetModulus(true) *
                      RectInertia(GetEquivalentWidthAt(H), m_dBottomThickness);
    displacement = std::fabs(CantileverDeflection(H, F, M, EI)) + std::fabs(u0) + H * std::fabs(r0);
    rotation = std::fabs(CantileverRotation(H, F, M, EI)) + std::fabs(r0);
}

double TWallPierBody::GetLateralStiffness() const
{
    TMemberSection section;
    GetSectionProperties(&section);
    section.m_dRigidity = section.m_dModulus * section.m_dInertiaAlong;
    // The deflection under a unit force with no moment is turned into a stiffness. The bending
    // stiffness uses the along-wall inertia.
    return records::LateralStiffness(
        CantileverDeflection(m_dHeight, 1, 0, StiffnessReductionFactor() * section.m_dRigidity), "墙式桥墩", m_dHeight);
}

// ---- book text ------------------------------------------------------------------------------

void TWallPierBody::WriteText(std::string& text, CUnicodeTextFile* file) const
{
    text = "\r\n<墙身>";
    text += FormatC("\r\n墙身全高：%-.3fm", m_dHeight);
    text += FormatC("\r\n扩头高度：%-.3fm", m_dFlareHeight);
    text += FormatC("\r\n扩头等宽段高：%-.3fm", m_dConstantHeight);
    text += FormatC("\r\n扩头顶部宽：%-.3fm", m_dTopWidth);
    text += FormatC("\r\n括头顶部厚：%-.3fm", m_dTopThickness);
    text += FormatC("\r\n括头底部宽：%-.3fm", m_dBottomWidth);
    text += FormatC("\r\n括头底部厚：%-.3fm", m_dBottomThickness);
    // Any shape code other than rectangular is printed as semicircular.
    text += FormatC("\r\n括头端部形状：%s", m_nEndShape != WALL_ENDS_RECTANGULAR ? "半圆形" : "矩形");
    std::string material;
    m_material.WriteText(material, nullptr);
    text += "\r\n" + material;
    records::AppendText(file, text);
}

// ---- archive --------------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const TWallPierBody& b)
{
    TValueRecord rec;
    rec.doubles = {b.m_dHeight,       b.m_dTopWidth,       b.m_dBottomThickness, b.m_dFlareHeight,
                   b.m_dConstantHeight, b.m_dBottomWidth,  b.m_dTopThickness,    b.m_dEndRadius,
                   b.m_dCentroidOffset, b.m_dTransverseStiffness, b.m_dBehaviourFactor, b.m_dGroundSlope,
                   b.m_dGroundDistance};
    rec.ints = {b.m_nEndShape, b.m_nTransitionPier, b.m_nBehaviourFactor};
    ar << rec;
    // The material follows the record, and operator>> reads it in that same order.
    ar << b.m_material;
    return ar;
}

CArchive& operator>>(CArchive& ar, TWallPierBody& b)
{
    TValueRecord rec;
    ar >> rec;
    // The material is read before the record's sizes are checked.
    ar >> b.m_material;
    const std::vector<double>& d = rec.doubles;
    if (d.size() == kDoubles || d.size() == kOlderDoubles) {
        b.m_dHeight = d[0];
        b.m_dTopWidth = d[1];
        b.m_dBottomThickness = d[2];
        b.m_dFlareHeight = d[3];
        b.m_dConstantHeight = d[4];
        b.m_dBottomWidth = d[5];
        b.m_dTopThickness = d[6];
        b.m_dEndRadius = d[7];
        b.m_dCentroidOffset = d[8];
    }
    if (d.size() == kDoubles) {
        b.m_dTransverseStiffness = d[9];
        b.m_dBehaviourFactor = d[10];
        b.m_dGroundSlope = d[11];
        b.m_dGroundDistance = d[12];
    } else if (d.size() == kOlderDoubles) {
        // 11-double records lack these four fields, so fixed defaults replace them. A behaviour
        // factor of -1 is used here.
        b.m_dTransverseStiffness = kOlderTransverseStiffness;
        b.m_dBehaviourFactor = -1.0;
        b.m_dGroundSlope = 0.0;
        b.m_dGroundDistance = 0.0;
    }
    const std::vector<int32_t>& n = rec.ints;
    // A record with no ints throws badFormat, but only after the material and doubles have already
    // been assigned.
    if (n.empty())
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "wall body without ints");
    b.m_nEndShape = n[0];
    // Any int count other than 3 resets the transition-pier and behaviour-factor flags to 0.
    if (n.size() == kInts) {
        b.m_nTransitionPier = n[1];
        b.m_nBehaviourFactor = n[2];
    } else {
        b.m_nTransitionPier = 0;
        b.m_nBehaviourFactor = 0;
    }
    return ar;
}
