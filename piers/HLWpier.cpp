/*
 * Holds the hollow pier's default input, its copying, its record stream in both directions, the
 * heights and plan extents that the drawings read, its self-weight and bridge summary, and the
 * worker entry. Serialize stores through WriteRecords. It loads through a default-mode
 * CSupportRecordReader and calls Finish after ReadRecords. The whole bridge's operator>> instead
 * reads through a Strict reader with exact wind counts and never calls Finish. The plan extents
 * take the largest of the cap, the body, the foundation block and, under a pile cap, the pile
 * group's span.
 */
#include "piers/HLWpier.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

namespace {

// Design code 1 keeps the 14 summary values at these status doubles.
constexpr size_t kCode1Summary = 1212;
// The summary always has 14 entries, so design code 1 copies status doubles 1212 through 1225.
constexpr size_t kSummaryValues = 14;

}  // namespace

CHLWpier::CHLWpier()
{
    // Superstructure: as the column pier's, with the hollow pier's bearing loads.
    m_Superstructure.SetDeckData(11.5, 0.75, 0.75, 30, 30, 90, 0, 0, 1, 0, 0, 0);
    m_Superstructure.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    m_Superstructure.SetShrinkageDrop(20);
    std::vector<double>& loads = m_Superstructure.m_Reactions;
    // Resized to 26 so that indices up to 25 exist. When m_nTwoRows is set, the side view reads 12
    // and 25 as the offsets of the two bearing rows, and it falls back to one row with a log line
    // for a shorter array.
    loads.resize(26, 0.0);
    loads[0] = 3300;
    loads[1] = 3000;
    loads[2] = 100;
    loads[3] = -100;
    loads[4] = 1600;
    loads[5] = -100;
    loads[11] = 0.25;
    loads[12] = 0;
    loads[25] = 0;
    m_Superstructure.m_nTwoRows = 0;

    m_Bearings.SetRow1(8, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 70);
    m_Bearings.SetRow1Types(0, 0);
    m_Bearings.SetRow1SecondModulus(0.9);

    m_PierCap.SetKind(TFoundationBlock::CapBeam);
    m_PierCap.SetSizes(1.5, 13.0, 2.5, 0.8, 1.8, 0, 0);

    m_Body.SetConnection(HOLLOW_TOP_CAP);
    m_Body.SetReservedPoint(1.0, 0.0);
    m_Body.SetDimensions(40.0, 8.0, 2.5, 0.5, 0.5, 0.2, 0.2, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);

    m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    m_Foundation.SetSizes(3.0, 12.2, 7.6, 0, 0, 0, 0);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.8, 3, 2, 4.6, 4.6, 60, 0, 10);

    m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}

// The base copies the support part. The working stiffness values are not copied and start from
// their member initialisers (0 and -1).
CHLWpier::CHLWpier(const CHLWpier& other) : CGeneralAPData(other)
{
    m_PierCap = other.m_PierCap;
    m_Body = other.m_Body;
    m_Wind = other.m_Wind;
}

CHLWpier& CHLWpier::operator=(const CHLWpier& other)
{
    if (this == &other)
        return *this;
    CGeneralAPData::operator=(other);
    m_PierCap = other.m_PierCap;
    m_Body = other.m_Body;
    m_Wind = other.m_Wind;
    return *this;
}

CHLWpier::~CHLWpier() = default;

std::string CHLWpier::GetTypeName() const { return m_Body.IsHollow() ? kTypeName : kSlabTypeName; }

// This order is the file layout. ReadRecords reads the same records in the same order, so any
// change must be made in both places, and it breaks files already written.
void CHLWpier::WriteRecords(CArchive& ar) const
{
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_Seismic;
    ar << m_PierCap;
    ar << m_Body;
    ar << m_Bearings;
    ar << m_Foundation;
    ar << m_PileGroup;
    ar << m_Soil;
    // The trailer comes before the wind record, so a file that ends after the trailer still holds
    // every earlier record.
    WriteSupportTrailer(ar, *this);
    ar << m_Wind;
}

void CHLWpier::ReadRecords(CSupportRecordReader& in, bool exactWind)
{
    in >> m_ProjectInfo >> m_Superstructure >> m_Seismic >> m_PierCap >> m_Body >> m_Bearings >> m_Foundation
       >> m_PileGroup >> m_Soil;
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, false); });
    // A file written before the wind record ends after the trailer: an older layout whose trailer
    // counts and whose wind keeps its values.
    in.Read([this, exactWind](CArchive& ar) {
        // The wind is read into a copy and assigned only when the read returns, so a read that
        // throws leaves m_Wind as it was.
        TWindLoad wind = m_Wind;
        if (exactWind)
            ReadExactWindLoad(ar, wind);
        else
            ar >> wind;
        m_Wind = wind;
    });
}

void CHLWpier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    // Loading the data file uses the default reader mode and non-strict wind, and calls Finish
    // once every record is read.
    CSupportRecordReader in(ar);
    ReadRecords(in, false);
    in.Finish();
}

void CHLWpier::SerializeResults(CArchive& ar)
{
    // Storing and loading run the same order, so both directions handle the base results before
    // the support part.
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
}

CArchive& operator<<(CArchive& ar, const CHLWpier& pier)
{
    pier.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CHLWpier& pier)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    pier.ReadRecords(in, true);
    return ar;
}

// ---- heights, extents, self-weight, summary -------------------------------------------------

double CHLWpier::GetTopHeight(bool withCap) const
{
    double h = m_Body.m_dHeight;
    // The cap counts only when the body has one, whatever withCap says.
    if (withCap && m_Body.HasCap())
        h += m_PierCap.m_dSize[0];
    return h;
}

double CHLWpier::GetBodyHeight(bool withFoundation) const
{
    double h = m_Body.m_dHeight;
    if (withFoundation)
        h += m_Foundation.m_dSize[0];
    return h;
}

bool CHLWpier::IsTransitionPier() const { return m_Body.GetTransitionPier() == 1; }

void CHLWpier::SetTransitionPier(bool flag) { m_Body.SetTransitionPier(flag ? 1 : 0); }

bool CHLWpier::IgnoresBehaviourFactor() const { return m_Body.GetBehaviourFactorFlag() == 0; }

void CHLWpier::GetBridgeSummary(std::vector<double>& values) const
{
    // Fourteen zeros are set first, so every early return, and every design code other than 0 and
    // 1, yields a full array of zeros.
    values.assign(kSummaryValues, 0.0);
    const int code = m_ProjectInfo.m_nCodeIndex;
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        // At least 1226 doubles are needed (1212 + 14); a shorter status leaves all zeros.
        if (d.size() < kCode1Summary + kSummaryValues)
            return;  // a reply without the summary block: zeros
        for (size_t i = 0; i < kSummaryValues; ++i)
            values[i] = d[kCode1Summary + i];
    } else if (code == 0) {
        // Design code 0 fills only the first two values, from result record 2's doubles 4 and 5;
        // the other twelve stay 0.
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6)
            return;
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

double CHLWpier::GetSelfWeight() const
{
    if (IsTransitionPier())
        return 0.0;
    // Without a code content the unit weight is 0, and so is the whole weight.
    const CGeneralCodeContent* code = GetCodeContent(GetCurrentCodeIndex());
    const double gamma = code ? code->GetConcreteUnitWeight() : 0.0;
    const double skew = m_Superstructure.m_dSkew;
    const double body = m_Body.GetVolume(-1);
    const double cap = m_Body.HasCap() ? m_PierCap.GetVolume(1, 0.0, skew, 0.0) : 0.0;
    // The cap's weight is divided by the sine of the skew, taken in degrees. At 30 degrees sin =
    // 0.5, so the cap counts twice; at 90 degrees it counts once.
    const double sine = std::sin(skew * kDegToRad);
    if (std::fabs(sine) <= kZeroTolerance) {
        // A skew of 0 (or 180) degrees would divide by nothing: the cap counts as it is.
        if (cap != 0.0)
            theLog.Printf("%s：斜交角%g度的正弦为0，墩帽自重未按斜交换算\r\n", GetTypeName().c_str(), skew);
        return gamma * body + gamma * cap;
    }
    return gamma * body + gamma * cap / sine;
}

namespace {

// Tie beams and the no-cap kind have no block of their own, so no block height enters the drawing
// height.
bool HasBlockOutline(const TFoundationBlock& block)
{
    return block.GetKind() != TFoundationBlock::TieBeam && block.GetKind() != TFoundationBlock::NoCap;
}

}  // namespace

double CHLWpier::GetLengthAlong(int) const
{
    const double a = m_Body.HasCap() ? m_PierCap.GetPlanLength(90.0) : 0.0;
    const double b = m_Body.m_dThickness;
    const double c = m_Foundation.GetPlanLength(90.0);
    // The pile group's span widens the plan only under a pile cap.
    const double d = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(false) : 0.0;
    return std::max({a, b, c, d});
}

double CHLWpier::GetWidthAcross(int) const
{
    const double a = m_Body.HasCap() ? m_PierCap.GetPlanWidth(90.0) : 0.0;
    const double b = m_Body.m_dWidth;
    const double c = m_Foundation.GetPlanWidth(90.0);
    const double d = m_Foundation.IsPileCap() ? m_PileGroup.GetSpan(true) : 0.0;
    return std::max({a, b, c, d});
}

double CHLWpier::GetDrawingHeight(int) const
{
    double h = 0.0;
    // Kinds up to NoCap stand on piles. Three times the pile group's m_dSize is drawn as the piles
    // below the block.
    if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
        h += 3 * m_PileGroup.m_dSize;
    if (HasBlockOutline(m_Foundation))
        h += m_Foundation.m_dSize[0];
    h += m_Body.m_dHeight;
    if (m_Body.HasCap())
        h += m_PierCap.m_dSize[0];
    // Only the first bearing row's height counts, even with two rows.
    h += m_Bearings.m_Row[0].totalHeight;
    return h;
}

int CHLWpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // The factory supplies a new CHLWpier to RunSupportCalculation for operation 1006.
    return RunSupportCalculation([] { return std::make_unique<CHLWpier>(); }, CHLWpier::kOperation,
        "薄壁空心桥墩计算", request, notifier);
}
