/*
 * Holds a column row's inputs and derives from them section areas, concrete volumes, group
 * inertia, top displacement and lateral stiffness, the book's text block and the archived record.
 * Most setters and getters copy fields in and out, and the computations read those same fields,
 * with non-positive arguments falling back to them. Rigidities scale the material's modulus by the
 * current design code's reduction factor. The record is one flat value record of ints and doubles
 * followed by the material, and the reader recognises older layouts by the lengths of those lists.
 */
#include "model/records/ColumnBody.h"

#include <cmath>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/FoundationBlock.h"
#include "model/records/MemberSection.h"
#include "model/records/RecordSupport.h"
#include "model/sections/SectionShape.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"

namespace {

// Values for fields that the 7- and 5-double record layouts do not carry; they equal the in-class
// defaults of m_dTransverseStiffness and m_dReserved.
constexpr double kDefaultTransverseStiffness = 50000;
constexpr double kDefaultReserved = -1.0;

// The whole-number column count of a stored double; 0 when it cannot be a count.
int64_t ColumnCount(double n) {
    // A negative result from CountFromDouble is folded to 0, so a loop driven by the count runs no
    // times.
    const int64_t c = CountFromDouble(n);
    return c < 0 ? 0 : c;
}

}  // namespace

// Every field, the material included, starts from its in-class initializer.
TColumnBody::TColumnBody() = default;

void TColumnBody::SetDimensions(double count, double spacing, double height, double size, double edge) {
    m_dCount = count;
    m_dSpacing = spacing;
    m_dHeight = height;
    m_dSize = size;
    m_dEdge = edge;
}

void TColumnBody::GetDimensions(double& count, double& spacing, double& height, double& size,
                                double& edge) const {
    count = m_dCount;
    spacing = m_dSpacing;
    height = m_dHeight;
    size = m_dSize;
    edge = m_dEdge;
}

void TColumnBody::SetSection(int shape, double width, double count, double spacing, double height,
                             double size, double edge) {
    m_nShape = shape;
    m_dWidth = width;
    // The five shared dimensions go through SetDimensions, so both setters keep the same argument
    // order for them.
    SetDimensions(count, spacing, height, size, edge);
}

void TColumnBody::GetSection(int& shape, double& width, double& count, double& spacing, double& height,
                             double& size, double& edge) const {
    shape = m_nShape;
    width = m_dWidth;
    GetDimensions(count, spacing, height, size, edge);
}

void TColumnBody::SetFlaredHead(double rootHeight, double endHeight, double length) {
    m_dHeadRootHeight = rootHeight;
    m_dHeadEndHeight = endHeight;
    m_dHeadLength = length;
}

void TColumnBody::GetFlaredHead(double& rootHeight, double& endHeight, double& length) const {
    rootHeight = m_dHeadRootHeight;
    endHeight = m_dHeadEndHeight;
    length = m_dHeadLength;
}

void TColumnBody::SetGroundLine(double slope, double distance) {
    m_dGroundSlope = slope;
    m_dGroundDistance = distance;
}

void TColumnBody::GetGroundLine(double& slope, double& distance) const {
    slope = m_dGroundSlope;
    distance = m_dGroundDistance;
}

void TColumnBody::SetChamfer(int kind, double size) {
    m_nChamfer = kind;
    m_dChamferSize = size;
}

void TColumnBody::GetChamfer(int& kind, double& size) const {
    kind = m_nChamfer;
    size = m_dChamferSize;
}

void TColumnBody::SetMaterial(int concrete, int mainBar, int mainDiameter, double cover) {
    m_material.Set(concrete, mainBar, mainDiameter, cover);
}

void TColumnBody::GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const {
    m_material.Get(concrete, mainBar, mainDiameter, cover);
}

void TColumnBody::SetTieBeams(const std::vector<double>& positions, double height, double thickness) {
    m_tieBeamPositions = positions;
    // The count is derived from the positions so that m_nTieBeams, which GetVolume multiplies by,
    // matches the vector that the drawing loops over and the writer stores.
    m_nTieBeams = static_cast<int32_t>(positions.size());
    m_dTieBeamHeight = height;
    m_dTieBeamThickness = thickness;
}

void TColumnBody::GetTieBeams(std::vector<double>& positions, double& height, double& thickness) const {
    positions = m_tieBeamPositions;
    height = m_dTieBeamHeight;
    thickness = m_dTieBeamThickness;
}

// ---- computations ---------------------------------------------------------------------------

double TColumnBody::GetStiffnessReductionFactor() const {
    const CGeneralCodeContent* code = records::CurrentCode();
    // With no current code the factor is 1.0, leaving the rigidity unreduced.
    return code ? code->GetStiffnessReductionFactor() : 1.0;
}

double TColumnBody::GetSectionArea(double size, double width) const {
    // A non-positive size or width stands for the stored one, so a caller can vary one dimension
    // and keep the rest.
    if (size <= 0) size = m_dSize;
    if (width <= 0) width = m_dWidth;
    // Any shape other than rectangular is taken as round: the area uses size as the diameter and
    // ignores width.
    if (m_nShape != COLUMN_RECTANGULAR) return CircleArea(size / 2);
    double area = size * width;
    const double c = m_dChamferSize;
    // Each rounded corner removes a c by c square less a quarter circle, c^2 - pi c^2 / 4; each
    // straight chamfer removes a right triangle of c^2 / 2, so four corners give 2 c^2. Example: a
    // 1.0 by 0.8 column with straight chamfers of 0.1 has 0.8 - 0.02 = 0.78.
    if (m_nChamfer == CHAMFER_ROUNDED) area -= 0.8584073464102069 * c * c;  // (4 - pi) c^2
    else if (m_nChamfer == CHAMFER_STRAIGHT) area -= 2 * c * c;
    return area;
}

double TColumnBody::GetVolume(double size, double width, double height, bool perColumn) const {
    if (size <= 0) size = m_dSize;
    if (width <= 0) width = m_dWidth;
    if (height <= 0) height = m_dHeight;
    const double n = m_dCount, s = m_dSpacing;
    const double A = GetSectionArea(size, width);
    // m is the column thickness that webs and tie beams are measured against: the width of a
    // rectangular column, the diameter of a round one.
    const double m = m_nShape == COLUMN_RECTANGULAR ? width : size;
    // Shafts are n columns of area A over the full height; head and tie-beam terms are added to
    // this. With the defaults (round, n 3, d 1, height 3) it is 0.7854 x 3 x 3 = 7.07.
    double V = A * height * n;
    if (m_nTopType == COLUMN_TOP_TIE_BEAM) {
        // The strip m wide from one column centre to the next is m s; subtracting A takes off the
        // two half columns inside it, and there are n - 1 such gaps.
        V += (m * s - A) * (n - 1) * m_dHeadRootHeight;  // the web between neighbouring column tops
    } else if (m_nTopType == COLUMN_TOP_FLARED) {
        // Each flared head adds a trapezoid of heights root and end over the overhang length - m,
        // times size as its thickness.
        V += n * (m_dHeadRootHeight + m_dHeadEndHeight) * (m_dHeadLength - m) * size / 2;
    }
    const double u = m_dTieBeamThickness;
    // A tie beam as thick as the column or thicker adds nothing; with the defaults (thickness 1.0,
    // diameter 1.0) this term is skipped.
    if (m_nTieBeams > 0 && m > u) {
        // Each beam spans s between column centres, less the parts inside the two columns.
        const double inside = m_nShape == COLUMN_RECTANGULAR
                                  ? m * u
                                  : (u * std::sqrt(m * m - u * u) + m * m * std::asin(u / m)) / 2;
        V += (s * u - inside) * m_dTieBeamHeight * (n - 1) * m_nTieBeams;
    }
    // A zero count leaves the total undivided rather than dividing by zero.
    if (perColumn && n != 0) V /= n;
    return V;
}

double TColumnBody::GetOverallWidth(double size) const {
    if (size <= 0) size = m_dSize;
    // Centre-to-centre span plus one column: the defaults give 1 + 2 x 4 = 9.
    return size + (m_dCount - 1) * m_dSpacing;
}

void TColumnBody::GetTopDisplacement(double F, double M, double baseDisplacement, double baseRotation,
                                     double& displacement, double& rotation) const {
    const double E = m_material.GetModulus(true);
    // I1 is one column's inertia; the group rigidity multiplies it by the count and the reduced
    // modulus.
    const double I1 = m_nShape == COLUMN_RECTANGULAR ? RectInertia(m_dSize, m_dWidth) : CircleInertia(m_dSize / 2);
    const double EIg = GetStiffnessReductionFactor() * E * m_dCount * I1;
    // Magnitudes are added, so base movement and column bending never cancel; the base rotation
    // also swings the top sideways by the height times that rotation.
    displacement = std::fabs(CantileverDeflection(m_dHeight, F, M, EIg)) + std::fabs(baseDisplacement) +
                   m_dHeight * std::fabs(baseRotation);
    rotation = std::fabs(baseRotation) + std::fabs(CantileverRotation(m_dHeight, F, M, EIg));
}

double TColumnBody::GetGroupInertia() const {
    const double r = m_dSize / 2;
    const double I1 = CircleInertia(r), A1 = CircleArea(r);
    // Rounding the count up takes the middle column once for an odd row: 3 columns give 2 terms,
    // and 4 columns also give 2.
    const int64_t half = (ColumnCount(m_dCount) + 1) / 2;
    // e is the current column's distance from the row's centre, starting at an end column and
    // stepping inward by the spacing.
    double e = (m_dCount - 1) * m_dSpacing / 2;
    double Ig = 0;
    for (int64_t i = 0; i < half; ++i, e -= m_dSpacing) {
        Ig += I1;
        // Only under a cap beam do Steiner terms A1 e^2 count. Example: n 3, spacing 4, diameter 1
        // gives 2 x 0.0491 + 0.7854 x 16 = 12.66 under a cap beam, 0.098 otherwise.
        if (m_nTopType == COLUMN_TOP_CAP_BEAM) Ig += A1 * e * e;
    }
    return Ig;
}

bool TColumnBody::GetSectionProperties(TMemberSection* section) const {
    if (!section) return false;
    // The volume is of the whole group (perColumn false), so the mass below is the group's too.
    const double unitWeight = m_material.GetUnitWeight();
    const double volume = GetVolume();
    section->m_dUnitWeight = unitWeight;
    section->m_dHeight = m_dHeight;
    section->m_dEffectiveHeight = m_dHeight;
    section->m_dWidth = m_dSize;
    section->m_dThickness = m_dSize;
    section->m_dModulus = m_material.GetModulus(true);
    // m_dInertiaAcross simply adds n round-section inertias; m_dInertiaAlong takes
    // GetGroupInertia, which includes Steiner terms only under a cap beam.
    section->m_dInertiaAcross = m_dCount * CircleInertia(m_dSize / 2);
    section->m_dInertiaAlong = GetGroupInertia();
    section->m_dVolume = volume;
    // The weight, volume times unit weight, divided by 9.8.
    section->m_dMass = volume * unitWeight / 9.8;
    section->m_dReserved1 = 0;
    section->m_dReserved2 = 0;
    return true;
}

double TColumnBody::GetLateralStiffness() const {
    const double EI = GetStiffnessReductionFactor() * m_material.GetModulus(true) * GetGroupInertia();
    // The deflection is of the full height under a unit force and no moment; the label and height
    // go to records::LateralStiffness with it.
    return records::LateralStiffness(CantileverDeflection(m_dHeight, 1, 0, EI), "柱式桥墩", m_dHeight);
}

// ---- book text ------------------------------------------------------------------------------

void TColumnBody::WriteText(std::string& text, CUnicodeTextFile* file, int mode,
                            const TFoundationBlock* topTieBeam) const {
    // The text is replaced, not appended to, on each call.
    text = "\r\n<柱身>";
    text += FormatC("\r\n柱身个数：%-.0f", m_dCount);
    text += FormatC("\r\n柱身间距：%-.3fm", m_dSpacing);
    text += FormatC("\r\n柱身高度：%-.3fm", m_dHeight);
    text += FormatC("\r\n柱身直径：%-.3fm", m_dSize);
    // Mode 1 adds the edge distance; mode 2 prints the column-top tie beam height from the given
    // block's first size, only when a block is given and the top type is a tie beam; other modes
    // add neither.
    if (mode == 1) {
        text += FormatC("\r\n柱身边缘距离台帽边缘的距离：%-.3fm", m_dEdge);
    } else if (mode == 2 && topTieBeam && m_nTopType == COLUMN_TOP_TIE_BEAM) {
        text += FormatC("\r\n柱顶系梁高度：%-.3fm", topTieBeam->m_dSize[0]);
    }
    std::string material;
    // The material's own text is built separately and added on a new line.
    m_material.WriteText(material, nullptr);
    text += "\r\n" + material;
    records::AppendText(file, text);
}

// ---- archive --------------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const TColumnBody& b) {
    TValueRecord rec;
    // t comes from the vector rather than m_nTieBeams, so the stored count equals the number of
    // positions appended after the 16 fixed doubles.
    const int32_t t = static_cast<int32_t>(b.m_tieBeamPositions.size());
    // Int order: top type, transition pier, behaviour factor, shape, tie-beam count, chamfer; the
    // reader indexes by these positions.
    rec.ints = {b.m_nTopType, b.m_nTransitionPier, b.m_nBehaviourFactor, b.m_nShape, t, b.m_nChamfer};
    rec.doubles = {b.m_dCount,           b.m_dSpacing,        b.m_dHeight,         b.m_dSize,
                   b.m_dEdge,            b.m_dTransverseStiffness, b.m_dReserved,  b.m_dWidth,
                   b.m_dHeadRootHeight,  b.m_dHeadEndHeight,  b.m_dHeadLength,     b.m_dTieBeamHeight,
                   b.m_dTieBeamThickness, b.m_dGroundSlope,   b.m_dGroundDistance, b.m_dChamferSize};
    // The reader recognises the current layout by the total 16 + t.
    rec.doubles.insert(rec.doubles.end(), b.m_tieBeamPositions.begin(), b.m_tieBeamPositions.end());
    ar << rec;
    ar << b.m_material;
    return ar;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadColumnBody(CArchive& ar, TColumnBody& b) {
    TValueRecord rec;
    ar >> rec;
    const std::vector<int32_t>& in = rec.ints;
    int32_t tieBeams = b.m_nTieBeams;
    // Six ints are the current layout and carry the count; the three- and one-int layouts have no
    // tie beams; any other length keeps the value already held.
    if (in.size() == 6) {
        tieBeams = in[4];
    } else if (in.size() == 3 || in.size() == 1) {
        tieBeams = 0;
    }
    // A tie-beam count from the file sizes an array: it must be one that the record's doubles can hold.
    if (in.size() == 6 && (tieBeams < 0 || static_cast<size_t>(tieBeams) > rec.doubles.size()))
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "tie-beam count");
    // With an int list other than 6, 3 or 1 long, the int fields keep the values already held.
    if (in.size() == 6) {
        b.m_nTopType = in[0];
        b.m_nTransitionPier = in[1];
        b.m_nBehaviourFactor = in[2];
        b.m_nShape = in[3];
        b.m_nChamfer = in[5];
    } else if (in.size() == 3) {
        b.m_nTopType = in[0];
        b.m_nTransitionPier = in[1];
        b.m_nBehaviourFactor = in[2];
        // Older layouts lack shape and chamfer, so the columns read as round and unchamfered.
        b.m_nShape = 0;
        b.m_nChamfer = 0;
    } else if (in.size() == 1) {
        b.m_nTopType = in[0];
        b.m_nTransitionPier = 0;
        b.m_nBehaviourFactor = 0;
        b.m_nShape = 0;
        b.m_nChamfer = 0;
    }
    b.m_nTieBeams = tieBeams;
    // The positions are sized to the count before any doubles are read; added entries start at 0.
    b.m_tieBeamPositions.resize(static_cast<size_t>(tieBeams), 0.0);

    const std::vector<double>& d = rec.doubles;
    // Only an exact total of 16 + t takes the current layout: t 2 needs 18 doubles.
    if (d.size() == 16 + static_cast<size_t>(tieBeams)) {
        b.m_dCount = d[0];
        b.m_dSpacing = d[1];
        b.m_dHeight = d[2];
        b.m_dSize = d[3];
        b.m_dEdge = d[4];
        b.m_dTransverseStiffness = d[5];
        b.m_dReserved = d[6];
        b.m_dWidth = d[7];
        b.m_dHeadRootHeight = d[8];
        b.m_dHeadEndHeight = d[9];
        b.m_dHeadLength = d[10];
        b.m_dTieBeamHeight = d[11];
        b.m_dTieBeamThickness = d[12];
        b.m_dGroundSlope = d[13];
        b.m_dGroundDistance = d[14];
        b.m_dChamferSize = d[15];
        for (int32_t i = 0; i < tieBeams; ++i) b.m_tieBeamPositions[i] = d[16 + i];
    } else if (d.size() == 7 || d.size() == 5) {
        // The 7- and 5-double layouts share their first five values; a 7-double record's d[5] and
        // d[6] are replaced by defaults, the tie-beam height and thickness keep the values already
        // held, and a length matching no layout leaves every double field as it was.
        b.m_dCount = d[0];
        b.m_dSpacing = d[1];
        b.m_dHeight = d[2];
        b.m_dSize = d[3];
        b.m_dEdge = d[4];
        b.m_dTransverseStiffness = kDefaultTransverseStiffness;
        b.m_dReserved = kDefaultReserved;
        b.m_dWidth = 0;
        b.m_dHeadRootHeight = 0;
        b.m_dHeadEndHeight = 0;
        b.m_dHeadLength = 0;
        b.m_dGroundSlope = 0;
        b.m_dGroundDistance = 0;
        b.m_dChamferSize = 0;
        for (double& p : b.m_tieBeamPositions) p = 0;
    }
    // The material follows the value record in every layout, so it is read last whatever the
    // counts were.
    ar >> b.m_material;
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TColumnBody& b) {
    return records::ReadWhole(ar, b, ReadColumnBody);
}
