/*
 * Serializes the support result stream and supplies the support base's default answers, its copy
 * rules and the trailer record of a support data file. SerializeResults stores and loads through
 * one fixed order of sections, so a stream reads back only when both sides keep that order. The
 * anonymous helpers handle counted double arrays, two-level tables and owned section shapes. On
 * loading, each raw count they read is refused when negative and checked before any vector is
 * sized. Both copying paths copy the calculation base first, then the support members through
 * AssignSupport.
 */
#include "model/GeneralAPData.h"

#include <algorithm>

namespace {

// Reads a signed 32-bit count. minBytesEach is the fewest bytes one element can take, so
// CheckCount sees, for example, 1000 elements of at least 4 bytes each as at least 4000 bytes.
int32_t ReadRawCount(CArchive& ar, size_t minBytesEach)
{
    int32_t n = 0;
    ar >> n;
    if (n < 0)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
    // The check comes before the caller sizes any vector, so a damaged count is caught before the
    // allocation it asks for.
    ar.CheckCount(static_cast<uint64_t>(n), minBytesEach);
    return n;
}

// An array of double in the framework's array form: compact count, then the values.
void SerializeDoubleArray(CArchive& ar, std::vector<double>& a)
{
    if (ar.IsStoring()) {
        // This uses the compact count, unlike the raw int32 counts in the other helpers, so
        // loading must read it with ReadCount.
        ar.WriteCount(a.size());
        for (double v : a)
            ar << v;
    } else {
        const uint64_t n = ar.ReadCount();
        ar.CheckCount(n, sizeof(double));
        // The array is resized to the count and zero-filled, then each value is read in place.
        a.assign(static_cast<size_t>(n), 0.0);
        for (double& v : a)
            ar >> v;
    }
}

// A table of rows, each a raw int count and its elements.
template <typename T>
void SerializeTable(CArchive& ar, std::vector<std::vector<T>>& table, size_t minBytesEach)
{
    if (ar.IsStoring()) {
        // Sizes are narrowed to int32 to match what ReadRawCount reads back.
        ar << static_cast<int32_t>(table.size());
        for (auto& row : table) {
            ar << static_cast<int32_t>(row.size());
            for (T& item : row)
                item.Serialize(ar);
        }
    } else {
        // Each row holds at least its own int32 count, so that is the per-row minimum; the
        // caller's minBytesEach applies to the elements.
        const int32_t n = ReadRawCount(ar, sizeof(int32_t));
        table.assign(static_cast<size_t>(n), {});
        for (auto& row : table) {
            const int32_t m = ReadRawCount(ar, minBytesEach);
            // Each element starts as a default T, and its own Serialize then reads over it.
            row.assign(static_cast<size_t>(m), T());
            for (T& item : row)
                item.Serialize(ar);
        }
    }
}

// A section array: a raw int count, then per shape its kind code and its own stream. Loading
// replaces every shape by a new one of the kind read.
void SerializeSections(CArchive& ar, std::vector<std::unique_ptr<CSectionShape>>& shapes)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(shapes.size());
        for (auto& shape : shapes) {
            // A null entry is replaced by a plain shape while storing. This changes the vector,
            // but it keeps every entry a kind code followed by a shape stream.
            if (!shape)
                shape = CreateSectionShape(SECTION_PLAIN);
            ar << static_cast<int32_t>(shape->GetKind());
            ar << *shape;
        }
    } else {
        // Each shape is taken to need at least two ints: its kind code and at least one int of its
        // own stream.
        const int32_t n = ReadRawCount(ar, 2 * sizeof(int32_t));
        // The old shapes are freed before reading, so a load that fails partway leaves only the
        // shapes read so far.
        shapes.clear();
        shapes.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            int32_t kind = 0;
            ar >> kind;
            // The kind read picks the concrete type, and that type then reads its own stream.
            std::unique_ptr<CSectionShape> shape = CreateSectionShape(kind);
            ar >> *shape;
            shapes.push_back(std::move(shape));
        }
    }
}

}  // namespace

CGeneralAPData::CGeneralAPData()
{
    // A new support follows the 2004 series with its four standard titles until the view replaces the
    // project information.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {0, 1, 2, 3};
}

CGeneralAPData::CGeneralAPData(const CGeneralAPData& other) : CGeneralData(other)
{
    AssignSupport(other);
}

CGeneralAPData& CGeneralAPData::operator=(const CGeneralAPData& other)
{
    // Without this guard, a self-assignment would still copy every member onto itself.
    if (this == &other)
        return *this;
    CGeneralData::operator=(other);
    AssignSupport(other);
    return *this;
}

// These are the only support members a copy takes. A new member that must survive copying has to
// be added here, or copies keep its default.
void CGeneralAPData::AssignSupport(const CGeneralAPData& other)
{
    m_dStation = other.m_dStation;
    m_Superstructure = other.m_Superstructure;
    m_Seismic = other.m_Seismic;
    m_Bearings = other.m_Bearings;
    m_Foundation = other.m_Foundation;
    m_PileGroup = other.m_PileGroup;
    m_Soil = other.m_Soil;
    m_nFixedBearing = other.m_nFixedBearing;
}

CGeneralAPData::~CGeneralAPData() = default;

void CGeneralAPData::SerializeResults(CArchive& ar)
{
    // 1. Load-case ids.
    if (ar.IsStoring())
        ar.WriteIntArray(m_nLoadCases);
    else
        ar.ReadIntArray(m_nLoadCases);
    // 2-4. Envelope, force and combination tables (each force vector holds at least its count).
    SerializeTable(ar, m_EnvelopeTable, 2 * sizeof(int32_t));
    // Force vectors and combinations each hold at least their own int32 count.
    SerializeTable(ar, m_ForceTable, sizeof(int32_t));
    SerializeTable(ar, m_ComboTable, sizeof(int32_t));
    // 5. The two string arrays.
    if (ar.IsStoring()) {
        ar.WriteStringArray(m_strTexts1);
        ar.WriteStringArray(m_strTexts2);
    } else {
        ar.ReadStringArray(m_strTexts1);
        ar.ReadStringArray(m_strTexts2);
    }
    // 6. Three-level table.
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_Table3.size());
        for (auto& level : m_Table3) {
            ar << static_cast<int32_t>(level.size());
            for (auto& values : level)
                SerializeDoubleArray(ar, values);
        }
    } else {
        const int32_t n = ReadRawCount(ar, sizeof(int32_t));
        m_Table3.assign(static_cast<size_t>(n), {});
        for (auto& level : m_Table3) {
            // The inner level uses a two-byte minimum per entry, smaller than the four-byte raw
            // count of the outer level.
            const int32_t m = ReadRawCount(ar, sizeof(uint16_t));
            level.assign(static_cast<size_t>(m), {});
            for (auto& values : level)
                SerializeDoubleArray(ar, values);
        }
    }
    // 7. Two-level table.
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_Table2.size());
        for (auto& values : m_Table2)
            SerializeDoubleArray(ar, values);
    } else {
        // The same two-byte minimum applies to each double array of the two-level table.
        const int32_t n = ReadRawCount(ar, sizeof(uint16_t));
        m_Table2.assign(static_cast<size_t>(n), {});
        for (auto& values : m_Table2)
            SerializeDoubleArray(ar, values);
    }
    // 8, 9. Section arrays.
    SerializeSections(ar, m_Sections1);
    // Both section arrays are written back to back, with no separator between them.
    SerializeSections(ar, m_Sections2);
    // 10. Four doubles, four ints.
    if (ar.IsStoring()) {
        // These fixed arrays carry no count: exactly four doubles, then four ints. Changing their
        // sizes changes the stream format.
        for (double v : m_dResults)
            ar << v;
        for (int32_t v : m_nResults)
            ar << v;
    } else {
        for (double& v : m_dResults)
            ar >> v;
        for (int32_t& v : m_nResults)
            ar >> v;
    }
    // 11. The superstructure record.
    if (ar.IsStoring())
        ar << m_Superstructure;
    else
        ar >> m_Superstructure;
    // 12. Three results.
    for (CResult& r : m_ExtraResults)
        r.Serialize(ar);
}

// Base answers: zero heights, no transition pier, and a setter that does nothing. Derived supports
// override these.
double CGeneralAPData::GetTopHeight(bool) const { return 0.0; }
double CGeneralAPData::GetBodyHeight(bool) const { return 0.0; }
bool CGeneralAPData::IsTransitionPier() const { return false; }
void CGeneralAPData::SetTransitionPier(bool) {}

// The vector's contents are replaced by 14 zeros, whatever its previous size.
void CGeneralAPData::GetBridgeSummary(std::vector<double>& values) const { values.assign(14, 0.0); }

bool CGeneralAPData::IgnoresBehaviourFactor() const { return true; }
double CGeneralAPData::GetSelfWeight() const { return 0.0; }

// With the flag set, the answer comes from the bearings with -1 as the first argument; otherwise
// -1 means no stiffness. The third argument is ignored.
double CGeneralAPData::GetLongitudinalStiffness(int withBearings, int state, int) const
{
    if (withBearings)
        return m_Bearings.GetStiffness(-1, state, true);
    return -1.0;
}

double CGeneralAPData::GetTransverseStiffness(int withBearings, int state, int unused) const
{
    // The qualified call skips virtual dispatch, so a derived override of the longitudinal
    // stiffness does not change this base answer.
    return CGeneralAPData::GetLongitudinalStiffness(withBearings, state, unused);
}

// The base draws nothing and reports zero extents.
void CGeneralAPData::DrawViews(CPictal*, bool, int) {}
void CGeneralAPData::DrawPlan(CPictal*, double, double, bool, bool, double, bool, bool) {}
void CGeneralAPData::DrawElevation(CPictal*, double, double, bool, bool, double, bool, bool) {}
void CGeneralAPData::DrawSide(CPictal*, double, double, bool, bool, double, bool, bool) {}
double CGeneralAPData::GetLengthAlong(int) const { return 0.0; }
double CGeneralAPData::GetWidthAcross(int) const { return 0.0; }
double CGeneralAPData::GetDrawingHeight(int) const { return 0.0; }
double CGeneralAPData::GetBackWallHeight() const { return 0.0; }

void WriteSupportTrailer(CArchive& ar, const CGeneralAPData& support)
{
    // Each vector holds exactly one value, which ReadSupportTrailer's count-of-1 cases take back.
    TValueRecord rec;
    rec.doubles = {support.m_dStation};
    rec.ints = {support.m_nFixedBearing};
    ar << rec;
}

void ReadSupportTrailer(CArchive& ar, CGeneralAPData& support, bool emptyClearsStation)
{
    TValueRecord rec;
    ar >> rec;
    // For example, a record with no doubles loaded with emptyClearsStation false keeps the current
    // station, and a record with two doubles also keeps it.
    if (rec.doubles.size() == 1)
        support.m_dStation = rec.doubles[0];
    else if (rec.doubles.empty() && emptyClearsStation)
        support.m_dStation = 0.0;
    if (rec.ints.size() == 1)
        support.m_nFixedBearing = rec.ints[0];
    else if (rec.ints.empty())
        support.m_nFixedBearing = 1;
}
