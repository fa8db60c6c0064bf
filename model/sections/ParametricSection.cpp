#include "model/sections/ParametricSection.h"

#include <cmath>
#include <stdexcept>

#include "model/util/Numeric.h"
#include "platform/FormatC.h"

// ---- circle ---------------------------------------------------------------------------------

CSectionCircle::CSectionCircle() { SetCircle(0, 0, 0); }

void CSectionCircle::SetCircle(double radius, double calcLength, int unit) {
    m_nKind = SECTION_CIRCLE;
    m_strName = "圆形";
    m_params = {radius};
    m_dCalcLength = calcLength;
    m_nUnit = unit;
    // Recomputed here so that the properties always match the radius just set.
    CalcProperties();
}

double CSectionCircle::GetDiameter() const { return m_params.empty() ? 0.0 : 2 * m_params[0]; }

void CSectionCircle::ConvertUnits(int newUnit) {
    // Lengths are scaled by the one ratio and the properties are then recomputed, so area follows
    // with f squared and inertia with f to the fourth.
    const double f = UnitRatio(m_nUnit, newUnit);
    for (double& p : m_params) p *= f;
    m_dCalcLength *= f;
    m_dSecondLength *= f;
    CalcProperties();
}

void CSectionCircle::CalcProperties() {
    ZeroProperties();
    if (m_params.empty()) return;
    const double r = m_params[0];
    m_dArea = CircleArea(r);
    m_dPerimeter = Circumference(r);
    m_dHeight = m_dWidth = 2 * r;
    m_dSx = m_dSy = 0;
    m_dIx = m_dIy = CircleInertia(r);
    // Radius of gyration sqrt(Ix / A) = sqrt((pi r^4 / 4) / (pi r^2)) = r / 2; for r = 2, Ix = 4
    // pi and A = 4 pi, giving 1.
    m_dix = m_diy = r / 2;
    m_dTop = m_dBottom = m_dRight = m_dLeft = r;
}

std::string CSectionCircle::WriteText(CUnicodeTextFile* file) {
    const std::string unitName = UnitName(m_nUnit);
    const char* unit = unitName.c_str();
    std::string text;
    text += FormatC("截面类型：%s\r\n", m_strName.c_str());
    text += FormatC("直    径：%-.3f %s\r\n", m_dHeight, unit);
    // The calculation length line is printed only when it exceeds the zero tolerance.
    if (m_dCalcLength > kSectionZero) text += FormatC("计算长度：%-.3f %s\r\n", m_dCalcLength, unit);
    AppendText(file, text);
    return text;
}

double CSectionCircle::GetAreaAtOffset(double d) { return m_dArea - m_dPerimeter * d + M_PI * d * d; }

double CSectionCircle::GetPerimeterAtOffset(double d) { return m_dPerimeter - 2 * M_PI * d; }

std::unique_ptr<CSectionShape> CSectionCircle::Clone() const { return std::make_unique<CSectionCircle>(*this); }

// ---- T, rectangle, I, box -------------------------------------------------------------------

CSectionTeeShape::CSectionTeeShape() : CSectionTeeShape(SECTION_TEE, "T型", 0) {}

CSectionTeeShape::CSectionTeeShape(int kind, const char* name, size_t zeroParams) {
    m_nKind = kind;
    m_strName = name;
    m_params.assign(zeroParams, 0.0);
    // Every flanged kind gets six default levels whatever parameter count its constructor passes.
    m_lines.assign(6, TLine());
}

void CSectionTeeShape::InitKind(double calcLength, int unit) {
    m_dCalcLength = calcLength;
    m_nUnit = unit;
}

std::string CSectionTeeShape::WriteText(CUnicodeTextFile* file) {
    // The lines below index levels 0 to 5 directly.
    if (m_lines.size() < 6) throw std::invalid_argument("flanged section with fewer than 6 levels");
    const std::string unitName = UnitName(m_nUnit);
    const char* unit = unitName.c_str();
    const TLine* lv = m_lines.data();
    std::string text = "\r\n";
    text += FormatC("截面类型：%s\r\n", m_strName.c_str());
    text += FormatC("截面高度：%-.3f %s\t腹板厚度：%-.3f %s\r\n", m_dHeight, unit, lv[2].outer, unit);
    // Flange thickness is a height difference: levels at y4 = 1.8 and y5 = 2.0 give 0.2.
    text += FormatC("顶板宽度：%-.3f %s\t顶板厚度：%-.3f %s\r\n", lv[4].outer, unit, lv[5].y - lv[4].y, unit);
    text += FormatC("底板宽度：%-.3f %s\t底板厚度：%-.3f %s\r\n", lv[0].outer, unit, lv[1].y - lv[0].y, unit);
    if (m_dCalcLength > kSectionZero) text += FormatC("计算长度：%-.3f %s\r\n", m_dCalcLength, unit);
    AppendText(file, text);
    return text;
}

std::unique_ptr<CSectionShape> CSectionTeeShape::Clone() const { return std::make_unique<CSectionTeeShape>(*this); }

CSectionRectangle::CSectionRectangle() : CSectionTeeShape(SECTION_RECTANGLE, "矩形", 6) {}

void CSectionRectangle::InitKind(double calcLength, int unit) {
    m_nKind = SECTION_RECTANGLE;
    m_strName = "矩形";
    m_dCalcLength = calcLength;
    m_nUnit = unit;
}

std::string CSectionRectangle::WriteText(CUnicodeTextFile* file) {
    const std::string unitName = UnitName(m_nUnit);
    const char* unit = unitName.c_str();
    std::string text;
    text += FormatC("截面类型：%s\r\n", m_strName.c_str());
    text += FormatC("截面高度：%-.3f %s\t截面宽度：%-.3f %s\r\n", m_dHeight, unit, m_dWidth, unit);
    if (m_dCalcLength > kSectionZero) text += FormatC("计算长度：%-.3f %s\r\n", m_dCalcLength, unit);
    AppendText(file, text);
    return text;
}

std::unique_ptr<CSectionShape> CSectionRectangle::Clone() const {
    return std::make_unique<CSectionRectangle>(*this);
}

CSectionHeeShape::CSectionHeeShape() : CSectionTeeShape(SECTION_HEE, "I型", 18) {}

std::unique_ptr<CSectionShape> CSectionHeeShape::Clone() const { return std::make_unique<CSectionHeeShape>(*this); }

CSectionBoxShape::CSectionBoxShape() : CSectionTeeShape(SECTION_BOX, "箱形", 6) {}

void CSectionBoxShape::InitKind(double calcLength, int unit) {
    m_nKind = SECTION_BOX;
    m_strName = "箱形";
    m_dCalcLength = calcLength;
    m_nUnit = unit;
}

void CSectionBoxShape::Draw(CPictal*, double, double, double, double, bool, double) {}

std::string CSectionBoxShape::WriteText(CUnicodeTextFile*) { return {}; }

std::unique_ptr<CSectionShape> CSectionBoxShape::Clone() const { return std::make_unique<CSectionBoxShape>(*this); }
