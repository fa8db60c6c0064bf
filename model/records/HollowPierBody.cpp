/*
 * Holds the dimensions of a hollow or slab pier shaft and derives from them its concrete volume,
 * second moments, member section record, top displacement and lateral stiffness. All of these go
 * through IsHollow first: when it is false the walls, chamfers and segments are ignored and the
 * body is a plain B × T × H prism. The same fields feed the book text and the archive record,
 * whose reader accepts older, shorter records by filling the missing values from a
 * default-constructed body.
 */
#include "model/records/HollowPierBody.h"

#include <algorithm>
#include <cmath>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/MemberSection.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"

namespace {

// Positions of the stored doubles (the thickened segments interleaved).
constexpr size_t kStoredDoubles = 22;
// The reserved point plus the fifteen dimensions; a record with fewer doubles than this is
// rejected by operator>>.
constexpr size_t kOlderDoubles = 17;

// The part of [0, depth] that falls into [from, from + length].
double Share(double depth, double from, double length)
{
    // The negated test also catches a NaN length, so a zero, negative or NaN segment contributes
    // nothing.
    if (!(length > 0))
        return 0.0;
    // For example depth 3, from 2, length 1.5 gives clamp(1, 0, 1.5) = 1.
    return std::clamp(depth - from, 0.0, length);
}

}  // namespace

// Values are stored unchecked; nothing here ensures the segments fit within H or the walls within
// B and T.
void THollowPierBody::SetDimensions(double H, double B, double T, double tw, double lw, double c1, double c2,
    double hs1, double hs2, double ht1, double twT, double lwT, double ht2, double twB, double lwB)
{
    m_dHeight = H;
    m_dWidth = B;
    m_dThickness = T;
    m_dWallAcross = tw;
    m_dWallAlong = lw;
    m_dChamferAcross = c1;
    m_dChamferAlong = c2;
    m_dTopSolid = hs1;
    m_dBottomSolid = hs2;
    m_dTopTaper = ht1;
    m_dTopWallAcross = twT;
    m_dTopWallAlong = lwT;
    m_dBottomTaper = ht2;
    m_dBottomWallAcross = twB;
    m_dBottomWallAlong = lwB;
}

void THollowPierBody::GetDimensions(double& H, double& B, double& T, double& tw, double& lw, double& c1,
    double& c2, double& hs1, double& hs2, double& ht1, double& twT, double& lwT, double& ht2, double& twB,
    double& lwB) const
{
    H = m_dHeight;
    B = m_dWidth;
    T = m_dThickness;
    tw = m_dWallAcross;
    lw = m_dWallAlong;
    c1 = m_dChamferAcross;
    c2 = m_dChamferAlong;
    hs1 = m_dTopSolid;
    hs2 = m_dBottomSolid;
    ht1 = m_dTopTaper;
    twT = m_dTopWallAcross;
    lwT = m_dTopWallAlong;
    ht2 = m_dBottomTaper;
    twB = m_dBottomWallAcross;
    lwB = m_dBottomWallAlong;
}

void THollowPierBody::SetMaterial(int concrete, int mainBar, int mainDiameter, double cover)
{
    m_material.Set(concrete, mainBar, mainDiameter, cover);
}

void THollowPierBody::GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const
{
    m_material.Get(concrete, mainBar, mainDiameter, cover);
}

void THollowPierBody::SetReservedPoint(double x, double y)
{
    m_dReservedX = x;
    m_dReservedY = y;
}

void THollowPierBody::SetGroundLine(double slope, double distance)
{
    m_dGroundSlope = slope;
    m_dGroundDistance = distance;
}

void THollowPierBody::GetGroundLine(double& slope, double& distance) const
{
    slope = m_dGroundSlope;
    distance = m_dGroundDistance;
}

// ---- computations ---------------------------------------------------------------------------

bool THollowPierBody::IsHollow() const
{
    // A NaN wall makes every comparison false, so such a body counts as a slab.
    return 2 * m_dWallAcross < m_dWidth && 2 * m_dWallAlong < m_dThickness && m_dWallAcross > 0 && m_dWallAlong > 0;
}

double THollowPierBody::GetStiffnessReductionFactor() const
{
    const CGeneralCodeContent* code = records::CurrentCode();
    // With no current code there is no reduction, a factor of 1.
    return code ? code->GetStiffnessReductionFactor() : 1.0;
}

double THollowPierBody::GetVolume(double depth) const
{
    const double H = m_dHeight, B = m_dWidth, T = m_dThickness;
    double d = depth;
    // A depth of exactly 0 is kept and yields volume 0.
    if (d < 0 || d > H)
        d = H;
    // Starts from the full prism down to d, then takes away the void in each of the three hollow
    // segments.
    double V = B * T * d;
    if (!IsHollow())
        return V;

    const double hs1 = m_dTopSolid, ht1 = m_dTopTaper, hs2 = m_dBottomSolid, ht2 = m_dBottomTaper;
    const double tw = m_dWallAcross, lw = m_dWallAlong;
    // With the defaults the middle segment runs from 0.5 + 1.5 = 2.0 down to 20 − 1.5 − 2.5 =
    // 16.0.
    const double middleTop = hs1 + ht1, middleBottom = H - hs2 - ht2;
    const double x1 = Share(d, hs1, ht1);
    // If the solid and thickened segments overlap, the middle length is not positive and Share
    // gives 0.
    const double m = Share(d, middleTop, middleBottom - middleTop);
    const double x2 = Share(d, middleBottom, ht2);
    const double Bi = B - 2 * tw, Ti = T - 2 * lw;
    // Each triangle is c1 c2 / 2; the defaults give 2 × 0.25 × 0.25 = 0.125, which is added back
    // to the void's area.
    const double K = 2 * m_dChamferAcross * m_dChamferAlong;  // the four chamfer triangles

    // With the defaults the middle void is (7.5 − 1.2)(3.5 − 1.2) − 0.125 = 14.365 per metre of
    // depth.
    V -= m * (Bi * Ti - K);
    if (x1 > 0) {
        // The walls thin linearly from twT at the segment's top to tw at its bottom; at x1 = ht1
        // this gives tw.
        const double twx = m_dTopWallAcross - (m_dTopWallAcross - tw) * x1 / ht1;
        const double lwx = m_dTopWallAlong - (m_dTopWallAlong - lw) * x1 / ht1;
        V -= PrismoidVolume(x1, B - 2 * m_dTopWallAcross, T - 2 * m_dTopWallAlong, B - 2 * twx, T - 2 * lwx);
        // The chamfer area is taken as the constant K over the whole thickened segment, not
        // tapered with the walls.
        V += K * x1;
    }
    if (x2 > 0) {
        // Here the walls thicken from tw at the segment's top towards twB at its bottom.
        const double twx = tw + (m_dBottomWallAcross - tw) * x2 / ht2;
        const double lwx = lw + (m_dBottomWallAlong - lw) * x2 / ht2;
        V -= PrismoidVolume(x2, Bi, Ti, B - 2 * twx, T - 2 * lwx);
        V += K * x2;
    }
    return V;
}

void THollowPierBody::GetInertias(double& across, double& along) const
{
    const double B = m_dWidth, T = m_dThickness;
    across = RectInertia(B, T);
    along = RectInertia(T, B);
    // A slab has no void to subtract, whatever its wall fields hold.
    if (IsHollow()) {
        // Only the middle segment's rectangular void is subtracted: chamfers and the thickened
        // segments do not change the inertias.
        const double Bi = B - 2 * m_dWallAcross, Ti = T - 2 * m_dWallAlong;
        across -= RectInertia(Bi, Ti);
        along -= RectInertia(Ti, Bi);
    }
}

bool THollowPierBody::GetSectionProperties(TMemberSection* section, THollowSectionMode mode) const
{
    if (!section)
        return false;
    section->m_dUnitWeight = m_material.GetUnitWeight();
    section->m_dModulus = m_material.GetModulus(true);
    section->m_dHeight = m_dHeight;
    // With the defaults BelowBottomTaper gives 20 − 1.5 − 2.5 = 16.
    section->m_dEffectiveHeight =
        mode == THollowSectionMode::WholeHeight ? m_dHeight : m_dHeight - m_dBottomSolid - m_dBottomTaper;
    GetInertias(section->m_dInertiaAcross, section->m_dInertiaAlong);
    // A depth of −1 selects the whole body.
    section->m_dVolume = GetVolume(-1);
    // The mass counts only the concrete down to the effective height, with unit weight divided by
    // g = 9.8.
    section->m_dMass = GetVolume(section->m_dEffectiveHeight) * section->m_dUnitWeight / 9.8;
    section->m_dReserved1 = 0.0;
    section->m_dReserved2 = 0.0;
    section->m_dWidth = m_dWidth;
    section->m_dThickness = m_dThickness;
    return true;
}

void THollowPierBody::GetTopDisplacement(double F, double M, double u0, double r0, double& displacement,
    double& rotation) const
{
    double across = 0, along = 0;
    GetInertias(across, along);
    // The along-bridge load bends the body about the across axis, so I1 is used here.
    const double EI = GetStiffnessReductionFactor() * m_material.GetModulus(true) * across;
    const double H = m_dHeight;
    // Magnitudes are summed so that signs never cancel; the foundation rotation adds H × r0 at the
    // top.
    displacement = std::fabs(CantileverDeflection(H, F, M, EI)) + std::fabs(u0) + H * std::fabs(r0);
    rotation = std::fabs(CantileverRotation(H, F, M, EI)) + std::fabs(r0);
}

double THollowPierBody::GetLateralStiffness() const
{
    TMemberSection section;
    // Only the modulus and I2 are taken from this record; the mode does not affect them.
    GetSectionProperties(&section, THollowSectionMode::BelowBottomTaper);
    section.m_dRigidity = section.m_dModulus * section.m_dInertiaAlong * GetStiffnessReductionFactor();
    // The deflection under a unit top force, the body's label (chosen by IsHollow) and H are
    // passed on.
    return records::LateralStiffness(CantileverDeflection(m_dHeight, 1, 0, section.m_dRigidity),
        IsHollow() ? "薄壁空心墩" : "板式桥墩", m_dHeight);
}

// ---- book text ------------------------------------------------------------------------------

std::string THollowPierBody::WriteText(CUnicodeTextFile* file) const
{
    const bool hollow = IsHollow();
    // The heading and the list of fields both follow IsHollow, so a slab's unused wall fields are
    // never printed.
    std::string text = hollow ? "\r\n<薄壁空心墩墩身>" : "\r\n<板式墩身>";
    text += FormatC("\r\n墩身高度：%-.3fm", m_dHeight);
    text += FormatC("\r\n墩身宽度：%-.3fm", m_dWidth);
    text += FormatC("\r\n墩身厚度：%-.3fm", m_dThickness);
    if (hollow) {
        text += FormatC("\r\n墩身中间段横桥向壁厚：%-.3fm", m_dWallAcross);
        text += FormatC("\r\n墩身中间段顺桥向壁厚：%-.3fm", m_dWallAlong);
        text += FormatC("\r\n墩身中间段水平倒角横向尺寸：%-.3fm", m_dChamferAcross);
        text += FormatC("\r\n墩身中间段水平倒角顺向尺寸：%-.3fm", m_dChamferAlong);
        text += FormatC("\r\n墩身顶部实心段高：%-.3fm", m_dTopSolid);
        text += FormatC("\r\n墩身底部实心段高：%-.3fm", m_dBottomSolid);
        text += FormatC("\r\n墩身顶部加厚段高度：%-.3fm", m_dTopTaper);
        text += FormatC("\r\n墩身顶部加厚段横向壁厚：%-.3fm", m_dTopWallAcross);
        text += FormatC("\r\n墩身顶部加厚段顺向壁厚：%-.3fm", m_dTopWallAlong);
        text += FormatC("\r\n墩身底部加厚段高度：%-.3fm", m_dBottomTaper);
        text += FormatC("\r\n墩身底部加厚段横向壁厚：%-.3fm", m_dBottomWallAcross);
        text += FormatC("\r\n墩身底部加厚段顺向壁厚：%-.3fm", m_dBottomWallAlong);
    }
    std::string material;
    // The material's lines follow the dimensions.
    m_material.WriteText(material, nullptr);
    text += "\r\n" + material;
    records::AppendText(file, text);
    return text;
}

// ---- stored record --------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const THollowPierBody& b)
{
    TValueRecord rec;
    // Doubles 12 to 16 follow the stored layout (ht2, twT, twB, lwT, lwB), not the SetDimensions
    // order.
    rec.doubles = {b.m_dReservedX, b.m_dReservedY, b.m_dHeight, b.m_dWidth, b.m_dThickness, b.m_dWallAcross,
        b.m_dWallAlong, b.m_dChamferAcross, b.m_dChamferAlong, b.m_dTopSolid, b.m_dBottomSolid, b.m_dTopTaper,
        b.m_dBottomTaper, b.m_dTopWallAcross, b.m_dBottomWallAcross, b.m_dTopWallAlong, b.m_dBottomWallAlong,
        b.m_dTransverseStiffness, b.m_dBehaviourFactor, b.m_dSelfSeismicFactor, b.m_dGroundSlope,
        b.m_dGroundDistance};
    rec.ints = {b.m_nTransitionPier, b.m_nBehaviourFactor, b.m_nConnection};
    ar << rec;
    ar << b.m_material;
    return ar;
}

CArchive& operator>>(CArchive& ar, THollowPierBody& b)
{
    TValueRecord rec;
    ar >> rec;
    // A record this short was never written: nothing of it is taken.
    if (rec.doubles.size() < kOlderDoubles)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
    // The material is read into a copy and assigned only after the read returns, so a failed read
    // leaves b untouched.
    TMaterial material = b.m_material;
    ar >> material;
    b.m_material = material;

    const std::vector<double>& d = rec.doubles;
    b.m_dReservedX = d[0];
    b.m_dReservedY = d[1];
    b.m_dHeight = d[2];
    b.m_dWidth = d[3];
    b.m_dThickness = d[4];
    b.m_dWallAcross = d[5];
    b.m_dWallAlong = d[6];
    b.m_dChamferAcross = d[7];
    b.m_dChamferAlong = d[8];
    b.m_dTopSolid = d[9];
    b.m_dBottomSolid = d[10];
    b.m_dTopTaper = d[11];
    b.m_dBottomTaper = d[12];
    b.m_dTopWallAcross = d[13];
    b.m_dBottomWallAcross = d[14];
    b.m_dTopWallAlong = d[15];
    b.m_dBottomWallAlong = d[16];
    // Only a count of exactly 22 supplies these five; any other count of at least 17, such as 20
    // or 25, falls back to the defaults.
    if (d.size() == kStoredDoubles) {
        b.m_dTransverseStiffness = d[17];
        b.m_dBehaviourFactor = d[18];
        b.m_dSelfSeismicFactor = d[19];
        b.m_dGroundSlope = d[20];
        b.m_dGroundDistance = d[21];
    } else {
        const THollowPierBody defaults;
        b.m_dTransverseStiffness = defaults.m_dTransverseStiffness;
        b.m_dBehaviourFactor = defaults.m_dBehaviourFactor;
        b.m_dSelfSeismicFactor = defaults.m_dSelfSeismicFactor;
        b.m_dGroundSlope = defaults.m_dGroundSlope;
        b.m_dGroundDistance = defaults.m_dGroundDistance;
    }
    const std::vector<int32_t>& n = rec.ints;
    // With 2 or 3 ints the first two are the transition-pier and behaviour-factor flags; any other
    // count leaves both 0.
    b.m_nTransitionPier = n.size() == 2 || n.size() == 3 ? n[0] : 0;
    b.m_nBehaviourFactor = n.size() == 2 || n.size() == 3 ? n[1] : 0;
    // A two-int record has no connection, so it reads as 0, the pier-cap connection.
    b.m_nConnection = n.size() == 3 ? n[2] : 0;
    return ar;
}
