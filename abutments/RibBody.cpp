/*
 * Holds a rib group's ten geometric values, its material and a given transverse stiffness, and
 * turns them into an overall width, a computed transverse stiffness, a book paragraph, a drawing
 * and an archive record. ComputeTransverseStiffness treats the whole group as one cantilever. Its
 * second moment sums the ribs about the group's centre line by parallel axes and is scaled by the
 * current code's reduction factor. WriteText, Draw and the stiffness read the fields as they
 * stand, so after SetValues they may be called in any order. The stream operators write one value
 * record and then the material, and read them back in that order.
 */
#include "abutments/RibBody.h"

#include <algorithm>
#include <cmath>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "model/sections/SectionShape.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"

namespace {

// Stiffness taken when a stored record carries only the ten geometric values. It equals the
// member's default.
constexpr double kDefaultTransverseStiffness = 50000.0;
constexpr int kBlack = 0, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;
// More ribs than any abutment holds only come from a damaged value: draw no more than these.
constexpr int64_t kMaxDrawnRibs = 1000;

// Ribs to draw for a possibly fractional count. Zero, negative or NaN counts give 0, a fraction
// rounds up (2.5 gives 3, ribs 0, 1 and 2), and anything above 1000 gives 1000.
int64_t DrawnRibs(double count)
{
    // Ribs i = 0, 1, ... while i < count.
    if (!(count > 0))
        return 0;
    return static_cast<int64_t>(std::ceil(std::min(count, static_cast<double>(kMaxDrawnRibs))));
}

}  // namespace

void TRibBody::SetValues(double count, double spacing, double height, double thickness, double topLength,
    double bottomLength, double topSegment, double bottomSegment, double bottomFrontEdge, double topFrontEdge)
{
    m_dCount = count;
    m_dSpacing = spacing;
    m_dHeight = height;
    m_dThickness = thickness;
    m_dTopLength = topLength;
    m_dBottomLength = bottomLength;
    m_dTopSegment = topSegment;
    m_dBottomSegment = bottomSegment;
    m_dBottomFrontEdge = bottomFrontEdge;
    m_dTopFrontEdge = topFrontEdge;
}

void TRibBody::GetValues(double& count, double& spacing, double& height, double& thickness, double& topLength,
    double& bottomLength, double& topSegment, double& bottomSegment, double& bottomFrontEdge,
    double& topFrontEdge) const
{
    count = m_dCount;
    spacing = m_dSpacing;
    height = m_dHeight;
    thickness = m_dThickness;
    topLength = m_dTopLength;
    bottomLength = m_dBottomLength;
    topSegment = m_dTopSegment;
    bottomSegment = m_dBottomSegment;
    bottomFrontEdge = m_dBottomFrontEdge;
    topFrontEdge = m_dTopFrontEdge;
}

void TRibBody::SetMaterial(int concrete, int mainBar, int mainDiameter, double cover)
{
    m_Material.Set(concrete, mainBar, mainDiameter, cover);
}

void TRibBody::GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const
{
    m_Material.Get(concrete, mainBar, mainDiameter, cover);
}

// With the defaults this is (2 − 1) × 6.0 + 0.5 = 6.5.
double TRibBody::GetOverallWidth() const { return (m_dCount - 1) * m_dSpacing + m_dThickness; }

double TRibBody::ComputeTransverseStiffness() const
{
    // An out-of-range count, including one above 100000, gives 0 before any geometry is used.
    const int64_t n = CountFromDouble(m_dCount);
    if (n < 1 || n > 100000) {
        theLog.Printf("肋身个数%.3f不足1个，肋身横向刚度按0计\r\n", m_dCount);
        return 0.0;
    }
    // Each rib uses its mean length along the bridge as the section width and its thickness as the
    // depth across the bridge, so A = L t and its own I = L t³ / 12. With the defaults, L = 1.5, t
    // = 0.5, A = 0.75 and I = 0.015625.
    const double L = (m_dTopLength + m_dBottomLength) / 2;
    const double t = m_dThickness;
    const double A = L * t;
    const double I = L * t * t * t / 12;
    // m counts the ribs on one side of the axis, with the middle rib of an odd row counted once: n
    // = 2 gives 1 and n = 3 gives 2. d starts at the outer rib's offset and falls by one spacing
    // per rib.
    const int64_t m = (n + n % 2) / 2;
    double S = 0.0;
    double d = (m_dCount - 1) * m_dSpacing / 2;
    // For n = 2 and spacing 6, d = 3 and S = 0.015625 + 0.75 × 9 = 6.765625. For n = 3, one rib
    // sits at d = 6 and the middle rib at d = 0.
    for (int64_t k = 0; k < m; ++k, d -= m_dSpacing)
        S += I + A * d * d;
    const CGeneralCodeContent* code = records::CurrentCode();
    // Without a current code the reduction factor is 1.
    const double f = code ? code->GetStiffnessReductionFactor() : 1.0;
    const double EI = f * m_Material.GetModulus(true) * S;
    const double delta = std::fabs(CantileverDeflection(m_dHeight, 1.0, 0.0, EI));
    // The stiffness is the reciprocal of the deflection under a unit tip force over the rib
    // height.
    const double K = 1.0 / delta;
    // The check comes after the division. A zero deflection gives an infinite K and a NaN
    // deflection fails delta > 0. Both cases, like an EI within tolerance, end in 0 with a log
    // line.
    if (!(delta > 0) || !std::isfinite(K) || std::fabs(EI) <= kZeroTolerance) {
        theLog.Printf("肋身横向刚度无法计算（高度%.3f，EI = %g），按0计\r\n", m_dHeight, EI);
        return 0.0;
    }
    return K;
}

std::string TRibBody::WriteText(std::string& text, CUnicodeTextFile* file) const
{
    // text is overwritten rather than appended to, and the same string is returned.
    text = "\r\n<肋身>";
    text += FormatC("\r\n肋身个数：%-.0f", m_dCount);
    text += FormatC("\r\n肋身间距：%-.3fm", m_dSpacing);
    text += FormatC("\r\n肋身高度：%-.3fm", m_dHeight);
    text += FormatC("\r\n肋身厚度：%-.3fm", m_dThickness);
    text += FormatC("\r\n肋身顶部长度：%-.3fm", m_dTopLength);
    text += FormatC("\r\n肋身底部长度：%-.3fm", m_dBottomLength);
    // Segment lines print only above tolerance, so a zero segment leaves its line out.
    if (m_dTopSegment > kZeroTolerance)
        text += FormatC("\r\n肋身顶部等长段高度：%-.3fm", m_dTopSegment);
    if (m_dBottomSegment > kZeroTolerance)
        text += FormatC("\r\n肋身底部等长段高度：%-.3fm", m_dBottomSegment);
    text += FormatC("\r\n肋身顶部前缘距离台帽前缘的距离：%-.3fm", m_dTopFrontEdge);
    text += FormatC("\r\n肋身底部前缘距离承台前缘的距离：%-.3fm", m_dBottomFrontEdge);
    std::string material;
    // The material paragraph is built without a file and joined on its own line, so the file
    // receives everything in the one append below.
    m_Material.WriteText(material, nullptr);
    text += "\r\n" + material;
    records::AppendText(file, text);
    return text;
}

void TRibBody::Draw(CPictal* pictal, int view, bool clearFirst, double x, double y, double, double scale, int,
    int) const
{
    // With no drawing surface, or with view 0, nothing happens, not even the clearing.
    if (!pictal || view == 0)
        return;
    if (clearFirst)
        ClearDrawing(pictal);
    const int64_t n = DrawnRibs(m_dCount);
    // x0 centres the row on x using the stored count: count 2, spacing 6 and scale 1 put the ribs
    // at x − 3 and x + 3. A fractional count centres by its own value, while the number of drawn
    // ribs comes from DrawnRibs.
    const double x0 = x - (m_dCount - 1) * m_dSpacing * scale / 2;
    if (view == 1) {
        // The inner rectangle between the top and bottom segments is drawn only when either
        // segment is positive.
        const bool segments = m_dTopSegment > 0 || m_dBottomSegment > 0;
        for (int64_t i = 0; i < n; ++i) {
            const double xi = x0 + static_cast<double>(i) * m_dSpacing * scale;
            DrawRectangle(pictal, xi, y, m_dHeight * scale, m_dThickness * scale, 0, 6, kBlack, 2, 0, 1);
            if (segments)
                DrawRectangle(pictal, xi, y - m_dTopSegment * scale,
                    (m_dHeight - m_dTopSegment - m_dBottomSegment) * scale, m_dThickness * scale, 0, 6, kBlack, 2, 0, 1);
        }
    } else if (view == 2) {
        for (int64_t i = 0; i < n; ++i) {
            const double xi = x0 + static_cast<double>(i) * m_dSpacing * scale;
            // Each rib's plan is drawn as the bottom length in black, then the top length drawn
            // twice over it, first in white and then in magenta.
            DrawRectangle(pictal, xi, y, m_dBottomLength * scale, m_dThickness * scale, 0, 6, kBlack, 2, 0, 1);
            DrawRectangle(pictal, xi, y, m_dTopLength * scale, m_dThickness * scale, 0, 6, kWhite, 2, 0, 1);
            DrawRectangle(pictal, xi, y, m_dTopLength * scale, m_dThickness * scale, 0, 6, kMagenta, 2, 1, 1);
        }
    } else if (view == 3) {
        // px and py follow the relative moves from (x, y): across the top length, down the top
        // segment, along the back edge, down the bottom segment, back across the bottom length and
        // up the full height. The steps sum to (0, 0), so the outline closes at its start.
        double px = x, py = y;
        DrawLineBy(pictal, px, py, m_dTopLength * scale, 0, true, kBlack, 2, 0, 1);
        DrawLineBy(pictal, px, py, 0, -m_dTopSegment * scale, true, kBlack, 2, 0, 1);
        DrawLineBy(pictal, px, py, (m_dBottomLength - m_dTopLength) * scale,
            -(m_dHeight - m_dTopSegment - m_dBottomSegment) * scale, true, kBlack, 2, 0, 1);
        DrawLineBy(pictal, px, py, 0, -m_dBottomSegment * scale, true, kBlack, 2, 0, 1);
        DrawLineBy(pictal, px, py, -m_dBottomLength * scale, 0, true, kBlack, 2, 0, 1);
        DrawLineBy(pictal, px, py, 0, m_dHeight * scale, true, kBlack, 2, 0, 1);
    }
    // Also reached by any other non-zero view, which only clears (when asked) and updates.
    UpdateDrawing(pictal);
}

CArchive& operator<<(CArchive& ar, const TRibBody& r)
{
    TValueRecord rec;
    // The stiffness is the eleventh double, after the ten geometric values in setter order.
    rec.doubles = {r.m_dCount, r.m_dSpacing, r.m_dHeight, r.m_dThickness, r.m_dTopLength, r.m_dBottomLength,
        r.m_dTopSegment, r.m_dBottomSegment, r.m_dBottomFrontEdge, r.m_dTopFrontEdge, r.m_dTransverseStiffness};
    ar << rec;
    return ar << r.m_Material;
}

CArchive& operator>>(CArchive& ar, TRibBody& r)
{
    TValueRecord rec;
    ar >> rec;
    // Both records come off the stream before any count is checked, so a refused record still
    // leaves the stream past its material.
    ar >> r.m_Material;
    const std::vector<double>& d = rec.doubles;
    double* fields[11] = {&r.m_dCount, &r.m_dSpacing, &r.m_dHeight, &r.m_dThickness, &r.m_dTopLength,
        &r.m_dBottomLength, &r.m_dTopSegment, &r.m_dBottomSegment, &r.m_dBottomFrontEdge, &r.m_dTopFrontEdge,
        &r.m_dTransverseStiffness};
    // At most ten values are copied here, because the stiffness slot is handled separately below.
    const size_t taken = std::min<size_t>(d.size(), 10);
    for (size_t i = 0; i < taken; ++i)
        *fields[i] = d[i];
    // When fewer than ten doubles are present, the fields already copied keep their new values as
    // the exception leaves.
    if (d.size() < 10)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "rib record");
    // Exactly eleven doubles take the stored stiffness. Ten, or more than eleven, take the
    // default.
    r.m_dTransverseStiffness = d.size() == 11 ? d[10] : kDefaultTransverseStiffness;
    return ar;
}
