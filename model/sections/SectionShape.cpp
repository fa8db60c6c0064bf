/*
 * Holds the base of the section family: the name, parameter list, unit and kind codes, the sixteen
 * values and the two mirror flags. Copying goes through one assignment that moves the sixteen
 * values as a block, in the field order that Values and GetValues share. Reading and writing
 * choose the value-record layout or the raw layout from the archive's IsNewFileFormat(). Both
 * loaders check the parameter count before touching any field, so a refused record leaves the
 * shape as it was. ConvertUnits scales the lengths and the polygon coordinates, and
 * CreateSectionShape maps a kind code to a new object.
 */
#include "model/sections/SectionShape.h"

#include <cmath>

#include "model/ValueRecord.h"
#include "model/sections/ParametricSection.h"
#include "model/sections/PolygonSection.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "output/UnicodeTextFile.h"

CSectionShape::CSectionShape() = default;

// The members start at their defaults and are then filled by the base assignment, so the copy
// rules live only in operator=.
CSectionShape::CSectionShape(const CSectionShape& other) { CSectionShape::operator=(other); }

CSectionShape::~CSectionShape() = default;

CSectionShape& CSectionShape::operator=(const CSectionShape& other) {
    if (this == &other) return *this;
    m_strName = other.m_strName;
    m_params = other.m_params;
    m_nUnit = other.m_nUnit;
    m_nKind = other.m_nKind;
    // The values are copied through the pointer block, so they follow the same order as the stored
    // layouts.
    auto dst = Values();
    auto src = other.GetValues();
    for (int i = 0; i < kValueCount; ++i) *dst[i] = src[i];
    m_bMirrorY = other.m_bMirrorY;
    m_bMirrorX = other.m_bMirrorX;
    return *this;
}

// The order here must match GetValues and the stored layouts: both storage paths and LoadRecord
// index the doubles by this position, so reordering changes the file format.
std::array<double*, CSectionShape::kValueCount> CSectionShape::Values() {
    return {&m_dCalcLength, &m_dSecondLength, &m_dArea, &m_dPerimeter, &m_dHeight, &m_dWidth,
            &m_dSx,         &m_dSy,           &m_dIx,   &m_dIy,        &m_dix,     &m_diy,
            &m_dTop,        &m_dBottom,       &m_dRight, &m_dLeft};
}

std::array<double, CSectionShape::kValueCount> CSectionShape::GetValues() const {
    return {m_dCalcLength, m_dSecondLength, m_dArea, m_dPerimeter, m_dHeight, m_dWidth,
            m_dSx,         m_dSy,           m_dIx,   m_dIy,        m_dix,     m_diy,
            m_dTop,        m_dBottom,       m_dRight, m_dLeft};
}

void CSectionShape::ZeroProperties() {
    auto v = Values();
    // The loop starts at index 2 and so keeps the calculation length and the second length, which
    // are inputs and not computed properties.
    for (int i = 2; i < kValueCount; ++i) *v[i] = 0.0;
}

void CSectionShape::AppendText(CUnicodeTextFile* file, const std::string& text) {
    if (!file || text.empty()) return;
    file->WriteString(text);  // the writer always appends at the end
}

// ---- persistence ----------------------------------------------------------------------------

void CSectionShape::Serialize(CArchive& ar) {
    // Storing and loading both follow the archive's flag, so a file read in one layout is written
    // back in the same layout.
    if (ar.IsStoring()) {
        if (ar.IsNewFileFormat())
            StoreRecord(ar);
        else
            StoreRaw(ar);
    } else if (ar.IsNewFileFormat()) {
        LoadRecord(ar);
    } else {
        LoadRaw(ar);
    }
}

void CSectionShape::StoreRecord(CArchive& ar) const {
    TValueRecord rec;
    // Five ints: unit, kind, mirror Y, mirror X and the parameter count. The doubles are the
    // sixteen values followed by the parameters, and the name is the only string.
    rec.ints = {m_nUnit, m_nKind, m_bMirrorY ? 1 : 0, m_bMirrorX ? 1 : 0,
                  static_cast<int32_t>(m_params.size())};
    auto v = GetValues();
    rec.doubles.assign(v.begin(), v.end());
    rec.doubles.insert(rec.doubles.end(), m_params.begin(), m_params.end());
    rec.strings = {m_strName};
    ar << rec;
}

void CSectionShape::LoadRecord(CArchive& ar) {
    TValueRecord rec;
    ar >> rec;
    // The count is taken only when the record has exactly five ints. Otherwise it is 0, which
    // empties the parameters.
    const int64_t nParams = rec.ints.size() == 5 ? rec.ints[4] : 0;
    // The parameter count comes from the file: a count that the record's own doubles cannot
    // cover marks a damaged record (never size the list from it). Checked before anything changes.
    if (nParams < 0 || static_cast<uint64_t>(nParams) > rec.doubles.size())
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(),
                                "section parameter count");
    // The name needs exactly one string. The codes and flags need exactly five ints, and a flag is
    // set only by the value 1.
    if (rec.strings.size() == 1) m_strName = rec.strings[0];
    if (rec.ints.size() == 5) {
        m_nUnit = rec.ints[0];
        m_nKind = rec.ints[1];
        m_bMirrorY = rec.ints[2] == 1;
        m_bMirrorX = rec.ints[3] == 1;
    }
    // The parameters are resized even when the doubles do not fit, and are then left as zeros. The
    // values and parameters are copied only when there are exactly 16 + nParams doubles. For
    // example, 4 ints and 16 doubles give nParams 0: the values are taken and the parameters
    // emptied.
    m_params.assign(static_cast<size_t>(nParams), 0.0);
    if (rec.doubles.size() == static_cast<size_t>(kValueCount + nParams)) {
        auto v = Values();
        for (int i = 0; i < kValueCount; ++i) *v[i] = rec.doubles[i];
        for (int64_t i = 0; i < nParams; ++i) m_params[i] = rec.doubles[kValueCount + i];
    }
}

void CSectionShape::StoreRaw(CArchive& ar) const {
    // The raw layout holds no name and writes mirror X before mirror Y, the opposite of the
    // record's order.
    ar << m_nUnit << m_nKind;
    for (double d : GetValues()) ar << d;
    ar << static_cast<int32_t>(m_bMirrorX ? 1 : 0) << static_cast<int32_t>(m_bMirrorY ? 1 : 0)
       << static_cast<int32_t>(m_params.size());
    for (double d : m_params) ar << d;
}

void CSectionShape::LoadRaw(CArchive& ar) {
    int32_t unit = 0, kind = 0, mirrorX = 0, mirrorY = 0, nParams = 0;
    ar >> unit >> kind;
    double values[kValueCount];
    for (double& d : values) ar >> d;
    ar >> mirrorX >> mirrorY >> nParams;
    // A negative count is refused before any allocation. CheckCount is asked about the count
    // before the vector is sized from it.
    if (nParams < 0)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(),
                                "section parameter count");
    ar.CheckCount(static_cast<uint64_t>(nParams), sizeof(double));
    // Everything is read into locals first. The fields change only after the last read succeeds,
    // so a stream that ends early leaves the shape untouched.
    std::vector<double> params(static_cast<size_t>(nParams));
    for (double& d : params) ar >> d;
    m_nUnit = unit;
    m_nKind = kind;
    auto v = Values();
    for (int i = 0; i < kValueCount; ++i) *v[i] = values[i];
    m_bMirrorX = mirrorX == 1;
    m_bMirrorY = mirrorY == 1;
    m_params = std::move(params);
}

// operator>> calls this virtual, so a kind that overrides Load is read with its own reader.
// Serialize alone restores only the base fields.
void CSectionShape::Load(CArchive& ar) { Serialize(ar); }

// This calls the private writers directly instead of the virtual Serialize, so a kind's own
// Serialize is not used when writing through <<.
CArchive& operator<<(CArchive& ar, const CSectionShape& s) {
    if (ar.IsNewFileFormat())
        s.StoreRecord(ar);
    else
        s.StoreRaw(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CSectionShape& s) {
    s.Load(ar);
    return ar;
}

// ---- geometry -------------------------------------------------------------------------------

int64_t CountFromDouble(double v) {
    // Accepts values in (-1, 2^31) and truncates them. -0.5 becomes 0 and 4.0 becomes 4; 1e9
    // passes, while -3 and NaN give -1.
    if (!(v > -1.0) || !(v < 2147483648.0)) return -1;  // also rejects NaN
    return static_cast<int64_t>(v);                       // truncation toward zero
}

void ScalePolygonParams(std::vector<double>& params, double f) {
    if (params.size() < 2) return;
    // The first count sits at index 1; after a count n at index k the next one sits at k + 2n + 1.
    int64_t n = CountFromDouble(params[1]);
    // A count at index k with n points puts the next count at k + 2n + 1. An unusable count makes
    // the next count the list's size, so every later value is scaled as a coordinate. Index 0, the
    // loop count, is never scaled because the loop starts at 2.
    int64_t nextCount = n < 0 ? static_cast<int64_t>(params.size()) : 1 + 2 * n + 1;
    for (size_t i = 2; i < params.size(); ++i) {
        // With {2, 4, eight coordinates, 4, ...}, the count at 1 puts the next count at 10, and
        // the count at 10 puts the next one at 19. Only indexes 0, 1 and 10 stay unscaled.
        if (static_cast<int64_t>(i) == nextCount) {
            n = CountFromDouble(params[i]);
            nextCount = n < 0 ? static_cast<int64_t>(params.size()) : static_cast<int64_t>(i) + 2 * n + 1;
        } else {
            params[i] *= f;
        }
    }
}

void CSectionShape::ConvertUnits(int newUnit) {
    // Only the two member lengths and the polygon coordinates are scaled. A list shorter than two
    // values is left as it is, and m_nUnit does not change.
    const double f = UnitRatio(m_nUnit, newUnit);
    ScalePolygonParams(m_params, f);
    m_dCalcLength *= f;
    m_dSecondLength *= f;
    // The plain section's CalcProperties does nothing, so its fourteen properties keep their old
    // unit.
    CalcProperties();
}

void CSectionShape::CalcProperties() {}

double CSectionShape::GetReservedValue(int) const { return 0.0; }

void CSectionShape::Draw(CPictal*, double, double, double, double, bool, double) {}

std::string CSectionShape::WriteText(CUnicodeTextFile*) { return {}; }

// A rectangle shrunk by d on every side. For a 2 by 2 square (A 4, P 8): d = 1 gives 4 - 8 + 4 =
// 0, and the perimeter at d = 0.5 is 8 - 4 = 4.
double CSectionShape::GetAreaAtOffset(double d) { return m_dArea - m_dPerimeter * d + 4 * d * d; }

double CSectionShape::GetPerimeterAtOffset(double d) { return m_dPerimeter - 8 * d; }

std::unique_ptr<CSectionShape> CSectionShape::Clone() const {
    // Always returns a plain CSectionShape holding the copied base fields.
    return std::make_unique<CSectionShape>(*this);
}

std::unique_ptr<CSectionShape> CreateSectionShape(int kind) {
    switch (kind) {
    case SECTION_CIRCLE: return std::make_unique<CSectionCircle>();
    case SECTION_POINTS: return std::make_unique<CSectionPointsShape>();
    case SECTION_LINES: return std::make_unique<CSectionLinesShape>();
    case SECTION_TEE: return std::make_unique<CSectionTeeShape>();
    case SECTION_RECTANGLE: return std::make_unique<CSectionRectangle>();
    case SECTION_HEE: return std::make_unique<CSectionHeeShape>();
    case SECTION_BOX: return std::make_unique<CSectionBoxShape>();
    // Any code not listed, for example 9, gives a plain section of kind 0 with an empty name.
    default: return std::make_unique<CSectionShape>();
    }
}
