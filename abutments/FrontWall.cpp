/*
 * Keeps a wall abutment's front-wall dimensions and material, rates the wall's transverse
 * stiffness, writes its calculation-book paragraph and stores it in the archive.
 * ComputeTransverseStiffness takes the governing thickness from GetBottomThickness, the reduction
 * factor from the current design code and the modulus from the material, and returns -1 with a log
 * line whenever a step is not positive or not finite. The archive holds one value record of ten
 * doubles followed by the material record. The reader reads both before it checks the count, so a
 * record that is too short throws without changing any field.
 */
#include "abutments/FrontWall.h"

#include <cmath>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"

namespace {

// The stiffness given to nine-double records, which do not store one.
constexpr double kOlderFileStiffness = 50000.0;
constexpr size_t kFields = 10;
constexpr size_t kOlderFields = 9;

}  // namespace

void TFrontWall::SetValues(double height, double width, double topThickness, double variableStart,
    double variableHeight, double bottomThickness, double outerDistance, double frontDistance)
{
    m_dHeight = height;
    m_dWidth = width;
    m_dTopThickness = topThickness;
    m_dVariableStart = variableStart;
    m_dVariableHeight = variableHeight;
    m_dBottomThickness = bottomThickness;
    m_dOuterDistance = outerDistance;
    m_dFrontDistance = frontDistance;
}

void TFrontWall::GetValues(double& height, double& width, double& topThickness, double& variableStart,
    double& variableHeight, double& bottomThickness, double& outerDistance, double& frontDistance) const
{
    height = m_dHeight;
    width = m_dWidth;
    topThickness = m_dTopThickness;
    variableStart = m_dVariableStart;
    variableHeight = m_dVariableHeight;
    bottomThickness = m_dBottomThickness;
    outerDistance = m_dOuterDistance;
    frontDistance = m_dFrontDistance;
}

void TFrontWall::SetMaterial(int concrete, int mainBar, int mainDiameter, double cover)
{
    m_Material.Set(concrete, mainBar, mainDiameter, cover);
}

void TFrontWall::GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const
{
    m_Material.Get(concrete, mainBar, mainDiameter, cover);
}

double TFrontWall::GetWidthAt(double angleDegrees) const { return SinComponent(m_dWidth, angleDegrees); }

bool TFrontWall::IsTapered() const
{
    // A bottom thickness at or near zero counts as unset, so the top thickness governs. With top
    // 1.75 and bottom 1.2 the wall is tapered and 1.2 governs.
    return m_dBottomThickness > kZeroTolerance && std::fabs(m_dBottomThickness - m_dTopThickness) > kZeroTolerance;
}

double TFrontWall::GetBottomThickness() const { return IsTapered() ? m_dBottomThickness : m_dTopThickness; }

double TFrontWall::ComputeTransverseStiffness() const
{
    const double t = GetBottomThickness();
    // The sign of the width is dropped, so a negative width rates like a positive one.
    const double b = std::fabs(m_dWidth);
    // The negated tests also reject NaN inputs.
    if (!(m_dHeight > 0) || !(b > 0) || !(t > 0)) {
        theLog.Printf("前墙横向刚度无法计算（高度%.3f，宽度%.3f，厚度%.3f）\r\n", m_dHeight, m_dWidth, t);
        return -1.0;
    }
    const CGeneralCodeContent* code = records::CurrentCode();
    // Without a current code, no reduction is applied.
    const double f = code ? code->GetStiffnessReductionFactor() : 1.0;
    const double EI = f * m_Material.GetModulus(true) * RectInertia(t, b);
    const double delta = std::fabs(CantileverDeflection(m_dHeight, 1.0, 0.0, EI));
    const double K = 1.0 / delta;
    // Checked after the division, so a zero or missing modulus (EI 0, deflection infinite or zero)
    // gives -1 rather than a non-finite stiffness.
    if (!(EI > 0) || !(delta > 0) || !std::isfinite(K)) {
        theLog.Printf("前墙横向刚度无法计算（高度%.3f，EI = %g）\r\n", m_dHeight, EI);
        return -1.0;
    }
    return K;
}

std::string TFrontWall::WriteText(std::string& text, CUnicodeTextFile* file, int mode) const
{
    // Cleared so the caller's buffer holds only this paragraph.
    text.clear();
    if (mode == 1) {
        text += "\r\n<前墙>";
        text += FormatC("\r\n前墙宽度：%-.3fm", m_dWidth);
        text += FormatC("\r\n前墙高度：%-.3fm", m_dHeight);
        text += FormatC("\r\n变厚段起点高度：%-.3fm", m_dVariableStart);
        text += FormatC("\r\n变厚段高度：%-.3fm", m_dVariableHeight);
        text += FormatC("\r\n前墙顶部厚度：%-.3fm", m_dTopThickness);
        text += FormatC("\r\n前墙底部厚度：%-.3fm", m_dBottomThickness);
        text += FormatC("\r\n前墙前缘距离承台前缘的距离：%-.3fm", m_dFrontDistance);
        text += FormatC("\r\n前墙外侧距离承台边缘的距离：%-.3fm", m_dOuterDistance);
    }
    std::string material;
    // Written with no file, so the material text reaches the file only once, through the append
    // below.
    m_Material.WriteText(material, nullptr);
    text += "\r\n" + material;
    if (!text.empty())
        records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TFrontWall& w)
{
    TValueRecord rec;
    rec.doubles = {w.m_dHeight, w.m_dWidth, w.m_dTopThickness, w.m_dVariableStart, w.m_dVariableHeight,
        w.m_dBottomThickness, w.m_dOuterDistance, w.m_dFrontDistance, w.m_dEccentricity, w.m_dTransverseStiffness};
    ar << rec;
    return ar << w.m_Material;
}

CArchive& operator>>(CArchive& ar, TFrontWall& w)
{
    TValueRecord rec;
    ar >> rec;
    // Read into a copy, so a refused record leaves the wall's own material unchanged.
    TMaterial material = w.m_Material;
    ar >> material;
    const std::vector<double>& d = rec.doubles;
    // An unreadable record is found before anything is taken from it.
    if (d.size() < kOlderFields)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "front wall record");
    double* fields[kFields] = {&w.m_dHeight, &w.m_dWidth, &w.m_dTopThickness, &w.m_dVariableStart,
        &w.m_dVariableHeight, &w.m_dBottomThickness, &w.m_dOuterDistance, &w.m_dFrontDistance, &w.m_dEccentricity,
        &w.m_dTransverseStiffness};
    for (size_t i = 0; i < kOlderFields; ++i)
        *fields[i] = d[i];
    // Every count other than ten, nine or eleven alike, takes the older-file stiffness of 50000.
    w.m_dTransverseStiffness = d.size() == kFields ? d[kOlderFields] : kOlderFileStiffness;
    w.m_Material = material;
    return ar;
}
