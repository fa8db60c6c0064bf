/*
 * Holds the column pier's input and answers the whole bridge's questions about it: default data,
 * copies, the ".prp" record stream, heights, extents, self-weight, the summary values and the
 * exchange with the input pages. WriteRecords and ReadRecords fix one record order that Serialize
 * and the archive operators share; the two readers differ only in the reader's mode and in whether
 * Finish is called. The geometry queries read the column body's top connection to decide whether
 * the pier cap counts, and the foundation kind to decide whether a block outline and piles count.
 */
#include "piers/PLLpier.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "model/support/SupportFile.h"

CPLLpier::CPLLpier()
{
    // Superstructure: deck, horizontal forces and the loads of one bearing row (two rows' room).
    m_Superstructure.SetDeckData(11.5, 0.75, 0.75, 30, 30, 90, 0, 0, 1, 0, 0, 0);
    m_Superstructure.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    m_Superstructure.SetShrinkageDrop(20);
    std::vector<double>& loads = m_Superstructure.m_Reactions;
    // Sized to 26 because the side view's two-row branch reads indices 12 and 25 as the offsets of
    // the two bearing rows and falls back to one row below 26 values; both offsets start at zero
    // and m_nTwoRows 0 keeps the single row.
    loads.resize(26, 0.0);
    loads[0] = 3000;
    loads[1] = 3000;
    loads[2] = 100;
    loads[3] = -100;
    loads[4] = 600;
    loads[5] = -100;
    loads[11] = 0.25;
    loads[12] = 0;
    loads[25] = 0;
    m_Superstructure.m_nTwoRows = 0;

    m_Bearings.SetRow1(8, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 70);
    m_Bearings.SetRow1Types(0, 0);
    m_Bearings.SetRow1SecondModulus(0.9);

    m_PierCap.SetKind(TFoundationBlock::CapBeam);
    m_PierCap.SetSizes(1.5, 13.0, 1.6, 0.8, 1.8, 0, 0);

    m_ColumnBody.SetIntValue(COLUMN_TOP_CAP_BEAM);
    m_ColumnBody.SetSection(COLUMN_ROUND, 1.6, 2, 6.4, 6.5, 1.5, 0);

    m_Foundation.SetKind(TFoundationBlock::TieBeam);
    m_Foundation.SetSizes(1.4, 8.4, 5.0, 0, 2.0, 1.2, 0);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.6, 2, 1, 6.4, 1.0, 30, 0, 0);

    m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}

// Members outside the initializer list take their default initializers, so a copy starts with
// fresh stiffness working values (body 0, bearing stiffnesses -1) rather than the source's.
CPLLpier::CPLLpier(const CPLLpier& other) : CGeneralAPData(other)
{
    m_PierCap = other.m_PierCap;
    m_ColumnBody = other.m_ColumnBody;
}

CPLLpier& CPLLpier::operator=(const CPLLpier& other)
{
    if (this == &other)
        return *this;
    // The base part is assigned first, then the two records this class adds; the mutable stiffness
    // values of the target are kept.
    CGeneralAPData::operator=(other);
    m_PierCap = other.m_PierCap;
    m_ColumnBody = other.m_ColumnBody;
    return *this;
}

CPLLpier::~CPLLpier() = default;

void CPLLpier::WriteRecords(CArchive& ar) const
{
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_Seismic;
    ar << m_PierCap;
    ar << m_ColumnBody;
    ar << m_Bearings;
    ar << m_Foundation;
    ar << m_PileGroup;
    ar << m_Soil;
    WriteSupportTrailer(ar, *this);
}

void CPLLpier::ReadRecords(CSupportRecordReader& in)
{
    in >> m_ProjectInfo >> m_Superstructure >> m_Seismic >> m_PierCap >> m_ColumnBody >> m_Bearings >> m_Foundation
       >> m_PileGroup >> m_Soil;
    // The trailer goes through the reader's Read so that it is read under the same error rules as
    // the records before it.
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, true); });
}

void CPLLpier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    // Loading goes through the record reader, and Finish closes the read after every record has
    // been taken.
    CSupportRecordReader in(ar);
    ReadRecords(in);
    in.Finish();
}

void CPLLpier::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
}

CArchive& operator<<(CArchive& ar, const CPLLpier& pier)
{
    pier.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CPLLpier& pier)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    pier.ReadRecords(in);
    return ar;
}

// ---- heights, extents, self-weight, summary -------------------------------------------------

double CPLLpier::GetTopHeight(bool withCap) const
{
    double h = m_ColumnBody.m_dHeight;
    // The cap height is added only when a cap beam stands on the columns; with a tie beam, flared
    // head or nothing, the top is the column top.
    if (withCap && m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM)
        h += m_PierCap.m_dSize[0];
    return h;
}

double CPLLpier::GetBodyHeight(bool withFoundation) const
{
    double h = m_ColumnBody.m_dHeight;
    if (withFoundation)
        h += m_Foundation.m_dSize[0];
    return h;
}

bool CPLLpier::IsTransitionPier() const { return m_ColumnBody.GetTransitionPier() == 1; }

void CPLLpier::SetTransitionPier(bool flag) { m_ColumnBody.SetTransitionPier(flag ? 1 : 0); }

bool CPLLpier::IgnoresBehaviourFactor() const { return m_ColumnBody.GetBehaviourFactorFlag() == 0; }

void CPLLpier::GetBridgeSummary(std::vector<double>& values) const
{
    values.assign(14, 0.0);
    const int code = m_ProjectInfo.m_nCodeIndex;
    // Code 1 copies the 14 values from the status doubles starting at 788; a shorter reply leaves
    // all 14 at zero.
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        if (d.size() < 788 + 14)
            return;  // a reply without the summary block: zeros
        for (int i = 0; i < 14; ++i)
            values[i] = d[788 + i];
    } else if (code == 0) {
        // Code 0 fills only the first two values, from entries 4 and 5 of the third result; any
        // other code leaves all zeros.
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6)
            return;
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

double CPLLpier::GetSelfWeight() const
{
    if (IsTransitionPier())
        return 0.0;
    const CGeneralCodeContent* code = GetCodeContent(GetCurrentCodeIndex());
    // Without code content for the current code the unit weight is 0, so the self-weight is 0.
    const double gamma = code ? code->GetConcreteUnitWeight() : 0.0;
    const double skew = m_Superstructure.m_dSkew;
    const double columns = m_ColumnBody.GetVolume();
    double cap = 0.0;
    if (m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM)
        cap = m_PierCap.GetVolume(static_cast<int>(m_ColumnBody.m_dCount), m_ColumnBody.m_dSpacing, skew,
            m_ColumnBody.m_dSize);
    return gamma * columns + gamma * std::sin(skew * M_PI / 180.0) * cap;
}

namespace {

// Tie-beam and no-cap foundations have no block of their own to measure or draw.
bool HasBlockOutline(const TFoundationBlock& block)
{
    return block.GetKind() != TFoundationBlock::TieBeam && block.GetKind() != TFoundationBlock::NoCap;
}

}  // namespace

double CPLLpier::GetLengthAlong(int) const
{
    const int connection = m_ColumnBody.GetIntValue();
    const double a = connection == COLUMN_TOP_CAP_BEAM ? m_PierCap.GetPlanLength(90.0) : 0.0;
    const double b = connection == COLUMN_TOP_FLARED ? m_ColumnBody.m_dHeadLength : m_ColumnBody.m_dWidth;
    const double c = HasBlockOutline(m_Foundation) ? m_Foundation.GetPlanLength(90.0) : 0.0;
    const double d = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(false) : 0.0;
    // The extent is the largest of the parts that apply; a part that does not apply contributes 0.
    return std::max({a, b, c, d});
}

double CPLLpier::GetWidthAcross(int) const
{
    const double a = m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM ? m_PierCap.GetPlanWidth(90.0) : 0.0;
    const double b = m_ColumnBody.GetOverallWidth();
    const double c = HasBlockOutline(m_Foundation) ? m_Foundation.GetPlanWidth(90.0) : 0.0;
    const double d = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(true) : 0.0;
    return std::max({a, b, c, d});
}

double CPLLpier::GetDrawingHeight(int) const
{
    double h = 0.0;
    // Kinds up to NoCap stand on piles, drawn three pile sizes long; the side view uses the same
    // rule for its base level.
    if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
        h += 3 * m_PileGroup.m_dSize;
    if (HasBlockOutline(m_Foundation))
        h += m_Foundation.m_dSize[0];
    h += m_ColumnBody.m_dHeight;
    if (m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM)
        h += m_PierCap.m_dSize[0];
    h += m_Bearings.m_Row[0].totalHeight;
    return h;
}

// ---- tie beams ------------------------------------------------------------------------------

std::vector<double> MakeTieBeamPositions(int connection, double count, double spacing, double beamHeight,
    double topHeight)
{
    std::vector<double> positions;
    // The negated test also rejects NaN; the upper bound limits the loop, and count is truncated,
    // so 2.7 gives two beams.
    if (!(count >= 1) || count > 10000)
        return positions;
    const int n = static_cast<int>(count);
    // Example: cap beam, spacing 3, count 2 gives {3, 6}; flared head with beam height 1.2, top
    // height 1.5, spacing 3 gives {2.1, 5.1}.
    double p = spacing;
    if (connection == COLUMN_TOP_NOTHING)
        p = beamHeight;
    else if (connection == COLUMN_TOP_FLARED)
        p = 0.5 * beamHeight + topHeight;
    for (int i = 0; i < n; ++i) {
        positions.push_back(p);
        p += spacing;
    }
    return positions;
}

double TieBeamSpacingOf(int connection, const std::vector<double>& positions)
{
    // With positions {3, 6} the spacing is 3, and MakeTieBeamPositions with spacing 3 and count 2
    // forms {3, 6} again.
    if (positions.size() >= 2)
        return positions[1] - positions[0];
    // A single beam of these types was placed at the spacing itself, so its position is the
    // spacing.
    if (positions.size() == 1 && (connection == COLUMN_TOP_CAP_BEAM || connection == COLUMN_TOP_TIE_BEAM))
        return positions[0];
    return 0.0;
}

// ---- exchange with the input pages ----------------------------------------------------------

void CPLLpier::TakeFromPages(const TPLLpierPageRecords& r)
{
    if (r.info) {
        // The stamp is applied to the page's record before the copy, so both the page and the
        // stored project information carry it.
        r.info->StampModified();
        m_ProjectInfo = *r.info;
    }
    if (r.seismic)
        m_Seismic = *r.seismic;
    // The general page and the loads page both feed m_Superstructure, each through its own copy
    // method, so each supplies only its part of the record.
    if (r.general)
        m_Superstructure.CopyGeneralFrom(*r.general);
    if (r.bearings)
        m_Bearings = *r.bearings;
    if (r.loads)
        m_Superstructure.CopyLoadsFrom(*r.loads);
    if (r.pierCap)
        m_PierCap = *r.pierCap;
    if (r.body)
        m_ColumnBody = *r.body;
    if (r.foundation)
        m_Foundation = *r.foundation;
    if (r.piles)
        m_PileGroup = *r.piles;
    if (r.soil)
        m_Soil = *r.soil;
}

void CPLLpier::GiveToPages(const TPLLpierPageRecords& r) const
{
    if (r.info)
        *r.info = m_ProjectInfo;
    if (r.seismic)
        *r.seismic = m_Seismic;
    if (r.general)
        r.general->CopyGeneralFrom(m_Superstructure);
    if (r.bearings)
        *r.bearings = m_Bearings;
    if (r.loads)
        r.loads->CopyLoadsFrom(m_Superstructure);
    if (r.pierCap)
        *r.pierCap = m_PierCap;
    if (r.body)
        *r.body = m_ColumnBody;
    if (r.foundation)
        *r.foundation = m_Foundation;
    if (r.piles)
        *r.piles = m_PileGroup;
    if (r.soil)
        *r.soil = m_Soil;
}

int CPLLpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // The factory makes a fresh pier for each run, which RunSupportCalculation fills from the
    // request under operation 1004.
    return RunSupportCalculation([] { return std::make_unique<CPLLpier>(); }, CPLLpier::kOperation, "柱式桥墩计算",
        request, notifier);
}
