/*
 * Builds, copies, streams and measures a column abutment. The constructor applies the shared
 * abutment defaults, fixes the foundation to the pile-cap-beam kind and sizes the columns from the
 * pile group's own count and spacing. WriteRecords and ReadRecords keep a single record order. The
 * data file uses it through Serialize, with a default-mode reader and Finish. The whole bridge
 * uses it through the stream operators, with a strict reader. The geometry queries combine the cap
 * beam, columns, back wall, ear walls, cone and pile group, and the worker creates a fresh
 * abutment for each operation-1002 run.
 */
#include "abutments/PLLabutment.h"

#include <algorithm>
#include <memory>

#include "abutments/Abutment.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"

CPLLabutment::CPLLabutment()
{
    SetAbutmentDefaults(*this, m_BackfillSoil, m_CapBeam, m_BackWall, m_WingWalls, m_Stoppers, m_ApproachSlab,
        m_ConeSlope);
    m_Foundation.SetKind(TFoundationBlock::PileCapBeam);
    // One row of piles under the columns, from the pile group's own defaults.
    int type = 0, arrangement = 0;
    // Placeholders; only the values the pile group reports into them are used.
    double length = 0, embedment = 0, scour = 0, nx = 0, ny = 0, sx = 0, sy = 0;
    m_PileGroup.GetPileType(type, length, embedment, scour);
    m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
    // Rebuilds the group as regular, keeping its reported type, length, embedment, scour, first
    // count and spacing, with a single row and a size of 1.4.
    m_PileGroup.Set(type, TPileGroup::Regular, 1.4, nx, 1, sx, 0, length, embedment, scour);
    // The columns take the same count and spacing as the row of piles.
    m_Columns.SetDimensions(nx, sx, 1.0, 1.4, 0.1);
}

// The base is copied here; the assignment then copies the abutment's own records, and its
// self-check never triggers.
CPLLabutment::CPLLabutment(const CPLLabutment& other) : CGeneralAPData(other)
{
    *this = other;
}

CPLLabutment& CPLLabutment::operator=(const CPLLabutment& other)
{
    if (this == &other)
        return *this;
    // The first-section flag is not copied; it comes only from the results.
    CGeneralAPData::operator=(other);
    m_BackfillSoil = other.m_BackfillSoil;
    m_CapBeam = other.m_CapBeam;
    m_Columns = other.m_Columns;
    m_WingWalls = other.m_WingWalls;
    m_BackWall = other.m_BackWall;
    m_ApproachSlab = other.m_ApproachSlab;
    m_ConeSlope = other.m_ConeSlope;
    m_Stoppers = other.m_Stoppers;
    return *this;
}

CPLLabutment::~CPLLabutment() = default;

// ---- streams --------------------------------------------------------------------------------

void CPLLabutment::WriteRecords(CArchive& ar) const
{
    // This order is the stream layout, and ReadRecords must read in exactly the same order.
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_BackfillSoil;
    ar << m_Seismic;
    ar << m_CapBeam;
    ar << m_Columns;
    ar << m_WingWalls;
    ar << m_BackWall;
    ar << m_ApproachSlab;
    ar << m_ConeSlope;
    ar << m_Stoppers;
    ar << m_Bearings;
    ar << m_Foundation;
    ar << m_PileGroup;
    ar << m_Soil;
    WriteSupportTrailer(ar, *this);
}

void CPLLabutment::ReadRecords(CSupportRecordReader& in)
{
    // The foundation stays of type 5 whatever the stream held, also when reading stops early or the
    // file is refused.
    struct TKeepPileCapBeam {
        TFoundationBlock& block;
        // Runs on every exit, including a thrown archive error, so the foundation kind is reset
        // after any partial read.
        ~TKeepPileCapBeam() { block.SetKind(TFoundationBlock::PileCapBeam); }
    } keep{m_Foundation};
    in >> m_ProjectInfo >> m_Superstructure >> m_BackfillSoil >> m_Seismic >> m_CapBeam
       >> m_Columns >> m_WingWalls >> m_BackWall >> m_ApproachSlab >> m_ConeSlope >> m_Stoppers
       >> m_Bearings >> m_Foundation >> m_PileGroup >> m_Soil;
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, false); });
}

void CPLLabutment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    CSupportRecordReader in(ar);
    ReadRecords(in);
    in.Finish();
}

void CPLLabutment::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
    // Stored as 0 or 1; on reading, any nonzero byte gives true.
    if (ar.IsStoring())
        ar.WriteByte(m_bNoFirstSection ? 1 : 0);
    else
        m_bNoFirstSection = ar.ReadByte() != 0;
}

CArchive& operator<<(CArchive& ar, const CPLLabutment& a)
{
    a.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CPLLabutment& a)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    a.ReadRecords(in);
    return ar;
}

// ---- heights, extents, summary --------------------------------------------------------------

double CPLLabutment::GetTopHeight(bool withCap) const
{
    return m_Columns.m_dHeight + (withCap ? m_CapBeam.m_dSize[0] : 0.0);
}

double CPLLabutment::GetBodyHeight(bool) const
{
    const double rise = m_WingWalls.m_dAboveBackWall;
    // The depth is back wall + cap beam + ear-wall rise. With a back wall of 2.4, a cap beam of
    // 1.0, no rise and the cone defaults, the depth is 3.4 and the cone's height is -0.1 + 3.4 -
    // 0.3 = 3.0.
    return rise + m_ConeSlope.GetHeight(m_BackWall.m_dHeight + m_CapBeam.m_dSize[0] + rise);
}

void CPLLabutment::GetBridgeSummary(std::vector<double>& values) const
{
    // Filled with zeros first, so every early return and every unhandled code leaves zeros.
    values.assign(14, 0.0);
    const int code = GetRuleCodeIndex(m_ProjectInfo.m_nCodeIndex);
    // Only rule indexes 1 and 0 fill values.
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        if (d.size() < 14)
            return;  // a reply without the summary block: zeros
        // Only the first fourteen status doubles are copied; any further ones are ignored.
        std::copy(d.begin(), d.begin() + 14, values.begin());
    } else if (code == 0) {
        // Needs a third result record with at least six doubles.
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6)
            return;
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

double CPLLabutment::GetColumnAxisDistance() const
{
    // For a cap-edge distance of 1.5, a column edge of 0.1 and a column size of 1.0, the result is
    // 1.5 - 0.1 - 0.5 = 0.9.
    return m_BackWall.m_dCapEdgeDistance - m_Columns.m_dEdge - m_Columns.m_dSize / 2;
}

double CPLLabutment::GetLengthAlong(int skewed) const
{
    // The ear walls at the superstructure's skew, whether asked for alone or not.
    const double a = m_WingWalls.GetTopLengthAt(m_Superstructure.m_dSkew);
    // Any nonzero flag gives the ear-wall part alone.
    if (skewed)
        return a;
    // A negative pile span is clamped to zero before half of it is added.
    return a + GetColumnAxisDistance() + std::max(0.0, m_PileGroup.GetSpan(false)) / 2;
}

double CPLLabutment::GetWidthAcross(int) const
{
    // The widest of the cap beam's plan width at 90°, the columns and the pile span, never below
    // zero.
    return std::max({0.0, m_CapBeam.GetPlanWidth(90.0), m_Columns.GetOverallWidth(),
        m_PileGroup.GetSpan(true)});
}

double CPLLabutment::GetDrawingHeight(int) const
{
    // Only foundation kinds up to the pile cap beam add three pile sizes of piles below the
    // columns.
    const double piles = m_Foundation.GetKind() <= TFoundationBlock::PileCapBeam ? 3 * m_PileGroup.m_dSize : 0.0;
    return piles + m_Columns.m_dHeight + m_CapBeam.m_dSize[0] + m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall;
}

// Row 0 holds the bearings of row 1.
double CPLLabutment::GetBackWallHeight() const { return m_BackWall.m_dHeight - m_Bearings.m_Row[0].totalHeight; }

int CPLLabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // The factory gives the worker a freshly constructed abutment for each run.
    return RunSupportCalculation([] { return std::make_unique<CPLLabutment>(); }, CPLLabutment::kOperation,
        "柱式桥台计算", request, notifier);
}
