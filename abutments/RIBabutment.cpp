/*
 * Builds, copies and streams a rib abutment's input and answers the whole bridge's size questions
 * from it. Serialize writes the records in one fixed order through WriteRecords and reads them
 * back through a CSupportRecordReader in ReadRecords, so the two lists must stay in step; the
 * bridge's stream operators reuse the same pair with strict reading. The height and extent methods
 * stack the rib, cap-beam, foundation-block, back-wall and ear-wall sizes, and GetFrontDistance
 * feeds GetLengthAlong and the side view. The calculation worker builds a fresh default abutment
 * for each run.
 */
#include "abutments/RIBabutment.h"

#include <algorithm>
#include <memory>

#include "abutments/Abutment.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"

CRIBabutment::CRIBabutment()
{
    // The shared abutment parts get their common defaults first; the ribs, a dumbbell-cap
    // foundation and a bored pile group then get this type's own starting values.
    SetAbutmentDefaults(*this, m_BackfillSoil, m_CapBeam, m_BackWall, m_WingWalls, m_Stoppers, m_ApproachSlab,
        m_ConeSlope);
    m_Ribs.SetValues(3, 3.2, 3.5, 1.0, 1.4, 3.0, 0, 0, 1.2, 0.1);

    m_Foundation.SetKind(TFoundationBlock::DumbbellCap);
    m_Foundation.SetSizes(1.5, 8.4, 5.7, 0, 2, 1.5, 0);
    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 3, 2, 3.2, 3.5, 30, 0, 0);
}

// The base is copy-constructed, and the assignment then copies the base part again along with the
// abutment's own records.
CRIBabutment::CRIBabutment(const CRIBabutment& other) : CGeneralAPData(other)
{
    *this = other;
}

CRIBabutment& CRIBabutment::operator=(const CRIBabutment& other)
{
    if (this == &other)
        return *this;
    CGeneralAPData::operator=(other);
    m_BackfillSoil = other.m_BackfillSoil;
    m_CapBeam = other.m_CapBeam;
    m_Ribs = other.m_Ribs;
    m_WingWalls = other.m_WingWalls;
    m_BackWall = other.m_BackWall;
    m_ApproachSlab = other.m_ApproachSlab;
    m_ConeSlope = other.m_ConeSlope;
    m_Stoppers = other.m_Stoppers;
    return *this;
}

CRIBabutment::~CRIBabutment() = default;

// ---- streams --------------------------------------------------------------------------------

void CRIBabutment::WriteRecords(CArchive& ar) const
{
    // This order must match ReadRecords exactly; a record moved in one list and not the other
    // shifts every later record on loading.
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_BackfillSoil;
    ar << m_Seismic;
    ar << m_CapBeam;
    ar << m_Ribs;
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

void CRIBabutment::ReadRecords(CSupportRecordReader& in)
{
    in >> m_ProjectInfo >> m_Superstructure >> m_BackfillSoil >> m_Seismic >> m_CapBeam >> m_Ribs
       >> m_WingWalls >> m_BackWall >> m_ApproachSlab >> m_ConeSlope >> m_Stoppers >> m_Bearings
       >> m_Foundation >> m_PileGroup >> m_Soil;
    // The trailer is read last, inside the reader, so its errors follow the reader's mode.
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, false); });
}

void CRIBabutment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    CSupportRecordReader in(ar);
    ReadRecords(in);
    // Finish runs only after every record and the trailer have been read.
    in.Finish();
}

void CRIBabutment::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
}

CArchive& operator<<(CArchive& ar, const CRIBabutment& a)
{
    a.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CRIBabutment& a)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    a.ReadRecords(in);
    return ar;
}

// ---- heights, extents, summary --------------------------------------------------------------

double CRIBabutment::GetTopHeight(bool withCap) const
{
    // With rib height 3.0 and cap-beam height 1.4 this gives 4.4 with the cap and 3.0 without.
    return m_Ribs.m_dHeight + (withCap ? m_CapBeam.m_dSize[0] : 0.0);
}

double CRIBabutment::GetBodyHeight(bool withFoundation) const
{
    const double h = m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall + m_CapBeam.m_dSize[0] + m_Ribs.m_dHeight;
    return h + (withFoundation ? m_Foundation.m_dSize[0] : 0.0);
}

double CRIBabutment::GetLeverArm() const
{
    // With ribs 3.0, cap beam 1.4 and block 1.5, the test force acts 5.9 above the pile group.
    return m_Ribs.m_dHeight + m_CapBeam.m_dSize[0] + m_Foundation.m_dSize[0];
}

void CRIBabutment::GetBridgeSummary(std::vector<double>& values) const
{
    // Every path starts from 14 zeros, so an unknown code or a short reply returns zeros.
    values.assign(14, 0.0);
    const int code = GetRuleCodeIndex(m_ProjectInfo.m_nCodeIndex);
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        // The block 2928..2941 needs at least 2942 status doubles.
        if (d.size() < 2928 + 14)
            return;  // a reply without the summary block: zeros
        for (int i = 0; i < 14; ++i)
            values[static_cast<size_t>(i)] = d[static_cast<size_t>(2928 + i)];
    } else if (code == 0) {
        // Code 0 needs a third result record holding at least six doubles; only its values 4 and 5
        // are copied.
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6)
            return;
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

double CRIBabutment::GetFrontDistance() const
{
    // The top front edge and top length are taken off the cap-edge distance, then the bottom
    // length and bottom front edge are added back.
    return m_BackWall.m_dCapEdgeDistance - m_Ribs.m_dTopFrontEdge - m_Ribs.m_dTopLength + m_Ribs.m_dBottomLength +
           m_Ribs.m_dBottomFrontEdge;
}

double CRIBabutment::GetLengthAlong(int skewed) const
{
    const double angle = skewed ? m_Superstructure.m_dSkew : 90.0;
    const double E = m_WingWalls.GetTopLengthAt(angle);
    if (skewed)
        return E;
    const double F = m_Foundation.GetPlanLength(90.0);
    // P − F/2 is the block centre's distance from the back wall's front face; with P 4.0, F 5.7, E
    // 3.0 and a pile span of 6.4 the extent is 1.15 + 3.0 + 3.2 = 7.35.
    const double P = GetFrontDistance() - F / 2;
    return P + E + std::max(m_PileGroup.GetSpan(false), F) / 2;
}

double CRIBabutment::GetWidthAcross(int) const
{
    return std::max({m_CapBeam.GetPlanWidth(90.0), m_Ribs.GetOverallWidth(), m_Foundation.GetPlanWidth(90.0),
        m_PileGroup.GetSpan(true)});
}

double CRIBabutment::GetDrawingHeight(int) const
{
    // Piles add three pile sizes of depth only for kinds up to NoCap.
    const double piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap ? 3 * m_PileGroup.m_dSize : 0.0;
    return piles + m_Foundation.m_dSize[0] + m_Ribs.m_dHeight + m_CapBeam.m_dSize[0] + m_BackWall.m_dHeight +
           m_WingWalls.m_dAboveBackWall;
}

double CRIBabutment::GetBackWallHeight() const { return m_BackWall.m_dHeight - m_Bearings.m_Row[0].totalHeight; }

int CRIBabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    return RunSupportCalculation([] { return std::make_unique<CRIBabutment>(); }, CRIBabutment::kOperation,
        "肋式桥台计算", request, notifier);
}
