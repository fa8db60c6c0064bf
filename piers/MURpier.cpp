/*
 * Holds a wall pier's input, writes and reads it in a fixed record order, and answers the whole
 * bridge's questions on heights, plan extents and self-weight. The constructor fills a default
 * wall, rectangular pile cap and bored pile group. Serialize and the archive operators share
 * WriteRecords and ReadRecords, so the data file and the whole bridge's file keep the same layout.
 * Loading goes through CSupportRecordReader, which runs leniently for the data file and in strict
 * mode inside the whole bridge.
 */
#include "piers/MURpier.h"

#include <algorithm>
#include <memory>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "model/support/SupportDrawing.h"
#include "model/support/SupportFile.h"

CMURpier::CMURpier()
{
    SetPierDefaults(*this);

    m_WallBody.SetCentroidOffset(0.0);
    m_WallBody.SetDimensions(7.0, 8.0, 1.0, 1.5, 0.5, 6.0, 1.2, WALL_ENDS_SEMICIRCULAR);

    m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    m_Foundation.SetSizes(1.4, 8.4, 5.0, 0, 0, 0, 0);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 6.4, 3.0, 40, 0, 0);
}

// Only the base part and the wall are copied; the stiffness working values start from their member
// initializers, not from the other pier.
CMURpier::CMURpier(const CMURpier& other) : CGeneralAPData(other) { m_WallBody = other.m_WallBody; }

CMURpier& CMURpier::operator=(const CMURpier& other)
{
    // Self-assignment returns at once, leaving the object untouched.
    if (this == &other)
        return *this;
    CGeneralAPData::operator=(other);
    // The stiffness working values of this object stay as they were.
    m_WallBody = other.m_WallBody;
    return *this;
}

CMURpier::~CMURpier() = default;

void CMURpier::WriteRecords(CArchive& ar) const
{
    // ReadRecords reads in this same order, and the trailer must come after every record.
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_Seismic;
    ar << m_WallBody;
    ar << m_Bearings;
    ar << m_Foundation;
    ar << m_PileGroup;
    ar << m_Soil;
    WriteSupportTrailer(ar, *this);
}

void CMURpier::ReadRecords(CSupportRecordReader& in)
{
    in >> m_ProjectInfo >> m_Superstructure >> m_Seismic >> m_WallBody >> m_Bearings >> m_Foundation >> m_PileGroup
       >> m_Soil;
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, false); });
}

void CMURpier::Serialize(CArchive& ar)
{
    // Storing writes the records and returns; loading wraps the archive in a reader so that the
    // records and trailer are read through it.
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    CSupportRecordReader in(ar);
    ReadRecords(in);
    in.Finish();
}

void CMURpier::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
}

CArchive& operator<<(CArchive& ar, const CMURpier& pier)
{
    pier.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CMURpier& pier)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    pier.ReadRecords(in);
    return ar;
}

// ---- heights, extents, self-weight, summary -------------------------------------------------

double CMURpier::GetTopHeight(bool) const { return m_WallBody.m_dHeight; }

double CMURpier::GetBodyHeight(bool withFoundation) const
{
    return m_WallBody.m_dHeight + (withFoundation ? m_Foundation.m_dSize[0] : 0.0);
}

bool CMURpier::IsTransitionPier() const { return m_WallBody.GetTransitionPier() == 1; }

void CMURpier::SetTransitionPier(bool flag) { m_WallBody.SetTransitionPier(flag ? 1 : 0); }

bool CMURpier::IgnoresBehaviourFactor() const { return m_WallBody.GetBehaviourFactorFlag() == 0; }

void CMURpier::GetBridgeSummary(std::vector<double>& values) const { supportbook::PierBridgeSummary(*this, values); }

double CMURpier::GetSelfWeight() const
{
    // A transition pier reports no weight. When no code content is found, the unit weight is 0, so
    // the weight is 0 too.
    if (IsTransitionPier())
        return 0.0;
    const CGeneralCodeContent* code = GetCodeContent(GetCurrentCodeIndex());
    const double gamma = code ? code->GetConcreteUnitWeight() : 0.0;
    return gamma * m_WallBody.GetVolume(-1);
}

double CMURpier::GetLengthAlong(int) const
{
    // The pile span counts only under a pile cap; the result is the largest of the wall's two
    // thicknesses, the block's plan length and that span.
    const double piles = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(false) : 0.0;
    return std::max({m_WallBody.m_dTopThickness, m_WallBody.m_dBottomThickness, m_Foundation.GetPlanLength(90.0),
        piles});
}

double CMURpier::GetWidthAcross(int) const
{
    const double piles = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(true) : 0.0;
    return std::max({m_WallBody.m_dBottomWidth, m_WallBody.m_dTopWidth, m_Foundation.GetPlanWidth(90.0), piles});
}

double CMURpier::GetDrawingHeight(int) const
{
    double h = 0.0;
    // Kinds up to NoCap carry piles, which DrawSide draws three pile diameters long below the
    // block.
    if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
        h += 3 * m_PileGroup.m_dSize;
    return h + m_Foundation.m_dSize[0] + m_WallBody.m_dHeight + m_Bearings.m_Row[0].totalHeight;
}

void CMURpier::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    DrawPierSideViews(*this, pictal, dimensions, view);
}

int CMURpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // The factory lambda gives each calculation run its own new pier.
    return RunSupportCalculation([] { return std::make_unique<CMURpier>(); }, CMURpier::kOperation, "墙式桥墩计算",
        request, notifier);
}
