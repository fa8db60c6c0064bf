/*
 * Reads, writes, prints and sets the dimensions of an abutment's accessories: back wall, approach
 * slab, cone slope, wing walls and stopper blocks. Each archive operator packs the values into a
 * TValueRecord of doubles, with ints where needed, and unpacks one only when its counts match
 * exactly; otherwise the object keeps its values. Each WriteText builds the section text in
 * `text`, passes it to records::AppendText and returns a copy. The mode decides whether the back
 * wall and wing walls print anything at all. SetValues normalises the stopper sides, but reading
 * an archive does not.
 */
#include "abutments/AccessoryRecords.h"

#include <cmath>

#include "model/ValueRecord.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "platform/FormatC.h"

namespace {

// The doubles of a value record when it holds exactly `n`; else null.
const std::vector<double>* ExactDoubles(const TValueRecord& rec, size_t n)
{
    // Any other count yields null, so a record of another length leaves the object unchanged
    // instead of being read partly.
    return rec.doubles.size() == n ? &rec.doubles : nullptr;
}

// Each line starts a new row and prints the value to three decimals with a metre unit:
// Length("背墙高度", 2.5) gives "\r\n背墙高度：2.500m".
std::string Length(const char* label, double v) { return FormatC("\r\n%s：%-.3fm", label, v); }

// Values at or below the tolerance, negatives included, count as unset.
bool Positive(double v) { return v > kZeroTolerance; }

// A side value that is zero or equal to its main value stands for the main value.
void Normalise(TStopper& s)
{
    // For example, height 1.2 with innerHeight 0 sets innerHeight to 1.2, so later code can use
    // innerHeight and topWidth without checking whether they were given.
    if (!Positive(s.innerHeight) || std::fabs(s.innerHeight - s.height) <= kZeroTolerance)
        s.innerHeight = s.height;
    if (!Positive(s.topWidth) || std::fabs(s.topWidth - s.width) <= kZeroTolerance)
        s.topWidth = s.width;
}

// Inner height and top width are printed only when they differ from the main values, the same test
// Normalise uses; the outer distance is printed only when positive.
std::string StopperLines(const TStopper& s)
{
    std::string text = Length("挡块高度", s.height);
    if (Positive(s.innerHeight) && std::fabs(s.innerHeight - s.height) > kZeroTolerance)
        text += Length("挡块内侧高度", s.innerHeight);
    text += Length("挡块宽度", s.width);
    if (Positive(s.topWidth) && std::fabs(s.topWidth - s.width) > kZeroTolerance)
        text += Length("挡块顶部宽度", s.topWidth);
    if (Positive(s.outerDistance))
        text += Length("挡块外侧距离", s.outerDistance);
    return text;
}

}  // namespace

// ---- back wall ------------------------------------------------------------------------------

void TBackWall::SetMainDimensions(double height, double length, double thickness, double topHeight,
    double topThickness, double capEdgeDistance)
{
    // The step height, variable height and bottom thickness are left as they are.
    m_dHeight = height;
    m_dLength = length;
    m_dThickness = thickness;
    m_dTopHeight = topHeight;
    m_dTopThickness = topThickness;
    m_dCapEdgeDistance = capEdgeDistance;
}

void TBackWall::SetValues(double height, double length, double thickness, double topHeight, double stepHeight,
    double variableHeight, double topThickness, double bottomThickness, double capEdgeDistance)
{
    SetMainDimensions(height, length, thickness, topHeight, topThickness, capEdgeDistance);
    m_dStepHeight = stepHeight;
    m_dVariableHeight = variableHeight;
    m_dBottomThickness = bottomThickness;
}

void TBackWall::GetValues(double& height, double& length, double& thickness, double& topHeight, double& stepHeight,
    double& variableHeight, double& topThickness, double& bottomThickness, double& capEdgeDistance) const
{
    height = m_dHeight;
    length = m_dLength;
    thickness = m_dThickness;
    topHeight = m_dTopHeight;
    stepHeight = m_dStepHeight;
    variableHeight = m_dVariableHeight;
    topThickness = m_dTopThickness;
    bottomThickness = m_dBottomThickness;
    capEdgeDistance = m_dCapEdgeDistance;
}

// Modes other than rib-column and wall return an empty string and add nothing to the file; the
// stored length is never printed.
std::string TBackWall::WriteText(std::string& text, CUnicodeTextFile* file, int mode) const
{
    text.clear();
    if (mode != ABUTMENT_TEXT_RIB_COLUMN && mode != ABUTMENT_TEXT_WALL)
        return text;
    text = "\r\n<背墙>";
    text += Length("背墙高度", m_dHeight);
    text += Length("背墙顶部高度", m_dTopHeight);
    text += Length("后端垂直段高度", m_dStepHeight);
    text += Length("后端变化段高度", m_dVariableHeight);
    text += Length("背墙厚度", m_dThickness);
    text += Length("背墙顶部厚度", m_dTopThickness);
    text += Length("背墙底部厚度", m_dBottomThickness);
    text += Length("到台帽前缘距离", m_dCapEdgeDistance);
    records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TBackWall& w)
{
    TValueRecord rec;
    // The order here is SetValues' parameter order, so reading passes the nine doubles straight
    // through.
    rec.doubles = {w.m_dHeight, w.m_dLength, w.m_dThickness, w.m_dTopHeight, w.m_dStepHeight, w.m_dVariableHeight,
        w.m_dTopThickness, w.m_dBottomThickness, w.m_dCapEdgeDistance};
    return ar << rec;
}

CArchive& operator>>(CArchive& ar, TBackWall& w)
{
    TValueRecord rec;
    ar >> rec;
    // Only a record of exactly nine doubles is applied.
    if (const auto* d = ExactDoubles(rec, 9))
        w.SetValues((*d)[0], (*d)[1], (*d)[2], (*d)[3], (*d)[4], (*d)[5], (*d)[6], (*d)[7], (*d)[8]);
    return ar;
}

// ---- approach slab --------------------------------------------------------------------------

void TApproachSlab::SetValues(double thickness, double width, double length, double slope)
{
    m_dThickness = thickness;
    m_dWidth = width;
    m_dLength = length;
    m_dSlope = slope;
}

void TApproachSlab::GetValues(double& thickness, double& width, double& length, double& slope) const
{
    thickness = m_dThickness;
    width = m_dWidth;
    length = m_dLength;
    slope = m_dSlope;
}

std::string TApproachSlab::WriteText(std::string& text, CUnicodeTextFile* file) const
{
    text = "\r\n<搭板>";
    text += Length("搭板长度", m_dLength);
    text += Length("搭板宽度", m_dWidth);
    text += Length("搭板厚度", m_dThickness);
    // The slope is stored as a percentage; %% prints the percent sign.
    text += FormatC("\r\n放置坡度：%-.1f%%", m_dSlope);
    records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TApproachSlab& s)
{
    TValueRecord rec;
    // Width is stored before thickness, the reverse of SetValues' parameters.
    rec.doubles = {s.m_dWidth, s.m_dThickness, s.m_dLength, s.m_dSlope};
    return ar << rec;
}

CArchive& operator>>(CArchive& ar, TApproachSlab& s)
{
    TValueRecord rec;
    ar >> rec;
    if (const auto* d = ExactDoubles(rec, 4))
        s.SetValues((*d)[1], (*d)[0], (*d)[2], (*d)[3]);
    return ar;
}

// ---- cone slope -----------------------------------------------------------------------------

void TConeSlope::SetValues(double ratio, double ground, double start, double rear)
{
    m_dRatio = ratio;
    m_dGround = ground;
    m_dStart = start;
    m_dRear = rear;
}

void TConeSlope::GetValues(double& ratio, double& ground, double& start, double& rear) const
{
    ratio = m_dRatio;
    ground = m_dGround;
    start = m_dStart;
    rear = m_dRear;
}

double TConeSlope::GetHeight(double depth) const { return m_dStart + depth - m_dGround; }

double TConeSlope::GetHorizontalLength(double depth) const { return m_dRatio * GetHeight(depth); }

std::string TConeSlope::WriteText(std::string& text, CUnicodeTextFile* file, int mode) const
{
    // Any mode other than rib-column or pile-cap-top leaves the surface name empty, and the ratio
    // line then prints 0.
    const char* surface = mode == ABUTMENT_TEXT_RIB_COLUMN ? "台帽底面" : mode == ABUTMENT_TEXT_PILE_CAP_TOP ? "承台顶面" : "";
    const bool named = *surface != '\0';
    text = "\r\n<锥坡>";
    text += FormatC("\r\n锥坡坡比：1:k = 1:%-.3f", named ? m_dRatio : 0.0);
    text += FormatC("\r\n地面线距离%s的距离：%-.3fm", surface, m_dGround);
    text += Length("锥坡起点距离侧墙顶缘距离", m_dStart);
    text += Length("锥坡起点距离侧墙后缘距离", m_dRear);
    records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TConeSlope& c)
{
    TValueRecord rec;
    rec.doubles = {c.m_dRatio, c.m_dGround, c.m_dStart, c.m_dRear};
    return ar << rec;
}

CArchive& operator>>(CArchive& ar, TConeSlope& c)
{
    TValueRecord rec;
    ar >> rec;
    if (const auto* d = ExactDoubles(rec, 4))
        c.SetValues((*d)[0], (*d)[1], (*d)[2], (*d)[3]);
    return ar;
}

// ---- wing walls -----------------------------------------------------------------------------

void TWingWall::SetValues(double height, double thickness, double topLength, double rearHeight,
    double variableHeight, double bottomLength, double reserved1, double reserved2, double aboveBackWall, int oneSide)
{
    m_dHeight = height;
    m_dThickness = thickness;
    m_dTopLength = topLength;
    m_dRearHeight = rearHeight;
    m_dVariableHeight = variableHeight;
    m_dBottomLength = bottomLength;
    m_dReserved1 = reserved1;
    m_dReserved2 = reserved2;
    m_dAboveBackWall = aboveBackWall;
    m_nOneSide = oneSide;
}

void TWingWall::GetValues(double& height, double& thickness, double& topLength, double& rearHeight,
    double& variableHeight, double& bottomLength, double& reserved1, double& reserved2, double& aboveBackWall,
    int& oneSide) const
{
    height = m_dHeight;
    thickness = m_dThickness;
    topLength = m_dTopLength;
    rearHeight = m_dRearHeight;
    variableHeight = m_dVariableHeight;
    bottomLength = m_dBottomLength;
    reserved1 = m_dReserved1;
    reserved2 = m_dReserved2;
    aboveBackWall = m_dAboveBackWall;
    oneSide = m_nOneSide;
}

// The stored lengths are projected through SinComponent with the skew; WriteText divides by the
// sine to print them back.
double TWingWall::GetTopLengthAt(double skewDegrees) const { return SinComponent(m_dTopLength, skewDegrees); }

double TWingWall::GetBottomLengthAt(double skewDegrees) const { return SinComponent(m_dBottomLength, skewDegrees); }

std::string TWingWall::WriteText(std::string& text, CUnicodeTextFile* file, int mode, double skewDegrees) const
{
    text.clear();
    // The projected lengths divided by the sine again: the stored lengths (a skew whose sine is 0
    // would divide by zero: then the stored lengths directly).
    const double sine = std::sin(DegToRad(skewDegrees));
    // isfinite also catches a NaN sine, which then falls back to the stored lengths.
    const bool turned = std::isfinite(sine) && std::fabs(sine) > kZeroTolerance;
    const double top = turned ? GetTopLengthAt(skewDegrees) / sine : m_dTopLength;
    const double bottom = turned ? GetBottomLengthAt(skewDegrees) / sine : m_dBottomLength;
    // Rib-column mode prints ear walls, including the height above the back wall. Wall mode prints
    // side walls with the variable height, and m_nOneSide chooses U or L. Other modes print
    // nothing.
    if (mode == ABUTMENT_TEXT_RIB_COLUMN) {
        text = "\r\n<耳墙>";
        text += FormatC("\r\n设置%s耳墙", m_nOneSide == 0 ? "双侧" : "单侧");
        text += Length("顶部长度", top);
        text += Length("底部长度", bottom);
        text += Length("前端高度", m_dHeight);
        text += Length("后端高度", m_dRearHeight);
        text += Length("耳墙厚度", m_dThickness);
        text += Length("高出背墙高度", m_dAboveBackWall);
    } else if (mode == ABUTMENT_TEXT_WALL) {
        text = "\r\n<侧墙>";
        text += std::string("\r\n") + (m_nOneSide == 0 ? "U型桥台" : "L型桥台");
        text += Length("顶部长度", top);
        text += Length("悬臂长度", bottom);
        text += Length("侧墙高度", m_dHeight);
        text += Length("悬臂垂直段高度", m_dRearHeight);
        text += Length("悬臂变化段高度", m_dVariableHeight);
        text += Length("侧墙厚度", m_dThickness);
    } else {
        return text;
    }
    records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TWingWall& w)
{
    TValueRecord rec;
    rec.doubles = {w.m_dHeight, w.m_dThickness, w.m_dTopLength, w.m_dRearHeight, w.m_dVariableHeight,
        w.m_dBottomLength, w.m_dReserved1, w.m_dReserved2, w.m_dAboveBackWall};
    // The material follows the value record in the archive, so reading must take it straight after
    // the record.
    rec.ints = {w.m_nOneSide};
    ar << rec;
    return ar << w.m_Material;
}

CArchive& operator>>(CArchive& ar, TWingWall& w)
{
    TValueRecord rec;
    ar >> rec;
    // The material is read whatever the counts, which keeps the archive position right even when
    // the doubles are not applied.
    ar >> w.m_Material;
    // The doubles and the one int are checked and applied separately, so one part can be taken
    // while the other is skipped.
    if (const auto* d = ExactDoubles(rec, 9)) {
        w.m_dHeight = (*d)[0];
        w.m_dThickness = (*d)[1];
        w.m_dTopLength = (*d)[2];
        w.m_dRearHeight = (*d)[3];
        w.m_dVariableHeight = (*d)[4];
        w.m_dBottomLength = (*d)[5];
        w.m_dReserved1 = (*d)[6];
        w.m_dReserved2 = (*d)[7];
        w.m_dAboveBackWall = (*d)[8];
    }
    if (rec.ints.size() == 1)
        w.m_nOneSide = rec.ints[0];
    return ar;
}

// ---- stopper blocks -------------------------------------------------------------------------

void TStopperBlock::SetValues(int alike, double length, double leftHeight, double leftWidth, double leftInnerHeight,
    double leftTopWidth, double leftOuterDistance, double rightHeight, double rightWidth, double rightInnerHeight,
    double rightTopWidth, double rightOuterDistance)
{
    m_nAlike = alike;
    m_dLength = length;
    m_Left = {leftHeight, leftWidth, leftInnerHeight, leftTopWidth, leftOuterDistance};
    // With alike set, the right side copies the left, and the right-side arguments are ignored.
    m_Right = alike != 0 ? m_Left
                         : TStopper{rightHeight, rightWidth, rightInnerHeight, rightTopWidth, rightOuterDistance};
    Normalise(m_Left);
    Normalise(m_Right);
}

void TStopperBlock::GetValues(int& alike, double& length, double& leftHeight, double& leftWidth,
    double& leftInnerHeight, double& leftTopWidth, double& leftOuterDistance, double& rightHeight, double& rightWidth,
    double& rightInnerHeight, double& rightTopWidth, double& rightOuterDistance) const
{
    alike = m_nAlike;
    length = m_dLength;
    leftHeight = m_Left.height;
    leftWidth = m_Left.width;
    leftInnerHeight = m_Left.innerHeight;
    leftTopWidth = m_Left.topWidth;
    leftOuterDistance = m_Left.outerDistance;
    rightHeight = m_Right.height;
    rightWidth = m_Right.width;
    rightInnerHeight = m_Right.innerHeight;
    rightTopWidth = m_Right.topWidth;
    rightOuterDistance = m_Right.outerDistance;
}

std::string TStopperBlock::WriteText(std::string& text, CUnicodeTextFile* file) const
{
    text = "\r\n<挡块>";
    text += Length("挡块长度", m_dLength);
    // Alike blocks print one set without side headings; otherwise each side is printed only when
    // its height is positive.
    if (m_nAlike != 0) {
        text += StopperLines(m_Left);
    } else {
        if (Positive(m_Left.height))
            text += "\r\n─ 左侧挡块 ─" + StopperLines(m_Left);
        if (Positive(m_Right.height))
            text += "\r\n─ 右侧挡块 ─" + StopperLines(m_Right);
    }
    records::AppendText(file, text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TStopperBlock& b)
{
    TValueRecord rec;
    const TStopper& l = b.m_Left;
    const TStopper& r = b.m_Right;
    // Length, then the five left values, then the five right values, in TStopper's member order as
    // the brace initialisers use it.
    rec.doubles = {b.m_dLength, l.height, l.width, l.innerHeight, l.topWidth, l.outerDistance, r.height, r.width,
        r.innerHeight, r.topWidth, r.outerDistance};
    rec.ints = {b.m_nAlike};
    return ar << rec;
}

CArchive& operator>>(CArchive& ar, TStopperBlock& b)
{
    TValueRecord rec;
    ar >> rec;
    // Reading takes the values as stored: it neither normalises nor copies the left side when
    // alike is set.
    if (const auto* d = ExactDoubles(rec, 11)) {
        b.m_dLength = (*d)[0];
        b.m_Left = {(*d)[1], (*d)[2], (*d)[3], (*d)[4], (*d)[5]};
        b.m_Right = {(*d)[6], (*d)[7], (*d)[8], (*d)[9], (*d)[10]};
    }
    if (rec.ints.size() == 1)
        b.m_nAlike = rec.ints[0];
    return ar;
}
