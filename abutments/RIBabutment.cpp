#include "abutments/RIBabutment.h"

#include <algorithm>
#include <memory>

#include "abutments/Abutment.h"
#include "model/ProjectInfo.h"

CRIBabutment::CRIBabutment()
{
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {0, 1, 2, 3};

    // Superstructure: deck, horizontal forces and the loads of the one bearing row.
    m_Superstructure.SetDeckData(11.5, 0.75, 0.75, 30, -1, 90, 0, 0, 1, 0, 0, 0);
    m_Superstructure.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    m_Superstructure.SetShrinkageDrop(20);
    std::vector<double>& loads = m_Superstructure.m_Reactions;
    loads.assign(13, 0.0);
    loads[0] = 3000;
    loads[1] = 3000;
    loads[2] = 100;
    loads[3] = -100;
    loads[4] = 600;
    loads[5] = -100;
    loads[11] = 0.25;
    loads[12] = 0.6;

    m_BackfillSoil.m_dUnitWeight = 20;
    m_BackfillSoil.m_dFrictionAngle = 30;

    m_Bearings.SetRow1(8, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 70);
    m_Bearings.SetRow1Types(0, 0);
    m_Bearings.SetRow1SecondModulus(0.9);

    m_CapBeam.SetKind(TFoundationBlock::CapBeam);
    m_CapBeam.SetSizes(1.5, 13, 1.6, 1.5, 0, 0, 0);
    m_BackWall.SetValues(1.95, 13, 0.7, 0.7, 0.3, 0.3, 0.4, 0.4, 1.2);
    m_WingWalls.SetValues(3.65, 0.3, 4.2, 0.75, 2.9, 0.2, 0, 0, 0.2, 0);
    m_Stoppers.SetValues(1, 1.2, 0.9, 0.3, 0.9, 0.3, 0, 0, 0, 0, 0, 0);
    m_ApproachSlab.SetValues(0.36, 11.5, 8, 8);
    m_ConeSlope.SetValues(1.5, 0, 0, 0.75);
    m_Ribs.SetValues(3, 3.2, 3.5, 1.0, 1.4, 3.0, 0, 0, 1.2, 0.1);

    m_Foundation.SetKind(TFoundationBlock::DumbbellCap);
    m_Foundation.SetSizes(1.5, 8.4, 5.7, 0, 2, 1.5, 0);
    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 3, 2, 3.2, 3.5, 30, 0, 0);
    m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}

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

void CRIBabutment::SerializeRecords(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_ProjectInfo << m_Superstructure << m_BackfillSoil << m_Seismic << m_CapBeam << m_Ribs << m_WingWalls
           << m_BackWall << m_ApproachSlab << m_ConeSlope << m_Stoppers << m_Bearings << m_Foundation << m_PileGroup
           << m_Soil;
        WriteAbutmentTrailer(ar, m_dStation, m_nFixedBearing);
    } else {
        ar >> m_ProjectInfo >> m_Superstructure >> m_BackfillSoil >> m_Seismic >> m_CapBeam >> m_Ribs >> m_WingWalls >>
            m_BackWall >> m_ApproachSlab >> m_ConeSlope >> m_Stoppers >> m_Bearings >> m_Foundation >> m_PileGroup >>
            m_Soil;
        ReadAbutmentTrailer(ar, m_dStation, m_nFixedBearing);
    }
}

void CRIBabutment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeRecords(ar);
        return;
    }
    try {
        SerializeRecords(ar);
    } catch (const CArchiveException& e) {
        WarnOlderAbutmentFile(ar, e);
    }
}

void CRIBabutment::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
}

CArchive& operator<<(CArchive& ar, const CRIBabutment& a)
{
    // The records are only read here; the archive wants them as they are.
    const_cast<CRIBabutment&>(a).SerializeRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CRIBabutment& a)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    a.SerializeRecords(ar);
    return ar;
}

// ---- heights, extents, summary --------------------------------------------------------------

double CRIBabutment::GetTopHeight(bool withCap) const
{
    return m_Ribs.m_dHeight + (withCap ? m_CapBeam.m_dSize[0] : 0.0);
}

double CRIBabutment::GetBodyHeight(bool withFoundation) const
{
    const double h = m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall + m_CapBeam.m_dSize[0] + m_Ribs.m_dHeight;
    return h + (withFoundation ? m_Foundation.m_dSize[0] : 0.0);
}

double CRIBabutment::GetLeverArm() const
{
    return m_Ribs.m_dHeight + m_CapBeam.m_dSize[0] + m_Foundation.m_dSize[0];
}

void CRIBabutment::GetBridgeSummary(std::vector<double>& values) const
{
    values.assign(14, 0.0);
    const int code = m_ProjectInfo.m_nCodeIndex;
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        if (d.size() < 2928 + 14)
            return;  // a reply without the summary block: zeros
        for (int i = 0; i < 14; ++i)
            values[static_cast<size_t>(i)] = d[static_cast<size_t>(2928 + i)];
    } else if (code == 0) {
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6)
            return;
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

namespace {

// The pile group's extent along (false) or across (true) the bridge, plus one more pile diameter.
double PileExtent(const TPileGroup& piles, bool across)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    piles.GetExtent(xmin, ymin, xmax, ymax);
    return (across ? xmax - xmin : ymax - ymin) + piles.m_dSize;
}

}  // namespace

double CRIBabutment::GetFrontDistance() const
{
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
    const double P = GetFrontDistance() - F / 2;
    return P + E + std::max(PileExtent(m_PileGroup, false), F) / 2;
}

double CRIBabutment::GetWidthAcross(int) const
{
    return std::max({m_CapBeam.GetPlanWidth(90.0), m_Ribs.GetOverallWidth(), m_Foundation.GetPlanWidth(90.0),
        PileExtent(m_PileGroup, true)});
}

double CRIBabutment::GetDrawingHeight(int) const
{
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
