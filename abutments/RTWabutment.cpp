/*
 * Holds the wall abutment's input, results and derived sizes. The constructor fills a complete
 * sample input. Copying takes the support part and then the seven wall records, and leaves the
 * result arrays as they were. WriteRecords and ReadRecords carry the records in one fixed order
 * with the trailer last. The data file (Serialize) and the whole bridge's stream operators share
 * that order and differ only in how the reader is set up. The remaining methods derive heights,
 * extents and the 14 summary values from the records and the stored results.
 */
#include "abutments/RTWabutment.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "abutments/Abutment.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "output/VxDebug.h"

namespace {

// The summary block of the Algerian rules in the status doubles.
constexpr size_t kSummaryFirst = 3088;
constexpr size_t kSummaryCount = 14;

}  // namespace

CRTWabutment::CRTWabutment()
{
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {0, 1, 2, 3};

    // Superstructure: deck, horizontal forces and the loads of the one bearing row.
    m_Superstructure.SetDeckData(11.5, 0.75, 0.75, 30, -1, 90, 0, 0, 1, 0, 0, 0);
    m_Superstructure.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    m_Superstructure.SetShrinkageDrop(20);
    std::vector<double>& loads = m_Superstructure.m_Reactions;
    // Thirteen reaction entries; the ones not set below stay 0.
    loads.assign(13, 0.0);
    loads[0] = 3300;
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

    m_FrontWall.SetValues(5, 13, 2, 0.5, 0.7, 1.3, 0.4, 1.2);
    m_SideWalls.SetValues(7, 0.8, 5, 1, 2.4, 2.4, 0, 0, 0, 0);
    m_BackWall.SetValues(2, 13, 0.8, 0.56, 1.44, 0, 0.5, 0.8, 1.2);
    m_Stoppers.SetValues(1, 1.2, 0.9, 0.3, 0.9, 0.3, 0, 0, 0, 0, 0, 0);
    m_ApproachSlab.SetValues(0.36, 11.5, 8, 8);
    m_ConeSlope.SetValues(1.5, 0, 0, 0.75);

    m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    m_Foundation.SetSizes(1.8, 13.8, 5, 0, 0, 0, 0);
    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 3, 2, 5.5, 3, 30, 0, 0);
    m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}

CRTWabutment::CRTWabutment(const CRTWabutment& other) : CGeneralAPData(other)
{
    *this = other;
}

CRTWabutment& CRTWabutment::operator=(const CRTWabutment& other)
{
    // Without this guard the base part and each record would be copied onto themselves.
    if (this == &other)
        return *this;
    // The support part goes first; only the seven wall-abutment records follow, so
    // m_strResultTexts and m_nResultCodes keep this object's values.
    CGeneralAPData::operator=(other);
    m_BackfillSoil = other.m_BackfillSoil;
    m_FrontWall = other.m_FrontWall;
    m_SideWalls = other.m_SideWalls;
    m_BackWall = other.m_BackWall;
    m_ApproachSlab = other.m_ApproachSlab;
    m_ConeSlope = other.m_ConeSlope;
    m_Stoppers = other.m_Stoppers;
    return *this;
}

CRTWabutment::~CRTWabutment() = default;

// ---- streams --------------------------------------------------------------------------------

void CRTWabutment::WriteRecords(CArchive& ar) const
{
    ar << m_ProjectInfo;
    ar << m_Superstructure;
    ar << m_BackfillSoil;
    ar << m_Seismic;
    ar << m_FrontWall;
    ar << m_SideWalls;
    ar << m_BackWall;
    ar << m_ApproachSlab;
    ar << m_ConeSlope;
    ar << m_Stoppers;
    ar << m_Bearings;
    ar << m_Foundation;
    ar << m_PileGroup;
    ar << m_Soil;
    // The trailer must stay last: ReadRecords reads it only after every record, in exactly this
    // order.
    WriteSupportTrailer(ar, *this);
}

void CRTWabutment::ReadRecords(CSupportRecordReader& in)
{
    in >> m_ProjectInfo >> m_Superstructure >> m_BackfillSoil >> m_Seismic >> m_FrontWall
       >> m_SideWalls >> m_BackWall >> m_ApproachSlab >> m_ConeSlope >> m_Stoppers >> m_Bearings
       >> m_Foundation >> m_PileGroup >> m_Soil;
    // The trailer is read through the reader's callback, so it falls under the same loading rules
    // as the records.
    in.Read([this](CArchive& ar) { ReadSupportTrailer(ar, *this, false); });
}

void CRTWabutment::Serialize(CArchive& ar)
{
    // Storing writes straight to the archive; loading goes through a reader so the data-file rules
    // apply.
    if (ar.IsStoring()) {
        WriteRecords(ar);
        return;
    }
    CSupportRecordReader in(ar);
    ReadRecords(in);
    // Finish runs only after every record and the trailer have been read.
    in.Finish();
}

void CRTWabutment::SerializeResults(CArchive& ar)
{
    CGeneralData::SerializeResults(ar);
    CGeneralAPData::SerializeResults(ar);
    if (ar.IsStoring()) {
        // The texts are written twice; on loading, the first copy goes into a discarded array.
        ar.WriteStringArray(m_strResultTexts);
        ar.WriteStringArray(m_strResultTexts);
        ar.WriteIntArray(m_nResultCodes);
        return;
    }
    std::vector<std::string> discarded, texts;
    std::vector<int32_t> codes;
    ar.ReadStringArray(discarded);
    ar.ReadStringArray(texts);
    ar.ReadIntArray(codes);
    // The members are replaced only after all three arrays have been read.
    m_strResultTexts = std::move(texts);
    m_nResultCodes = std::move(codes);
}

CArchive& operator<<(CArchive& ar, const CRTWabutment& a)
{
    a.WriteRecords(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CRTWabutment& a)
{
    // Unlike the data file, the whole bridge handles archive errors itself.
    CSupportRecordReader in(ar, CSupportRecordReader::Mode::Strict);
    a.ReadRecords(in);
    return ar;
}

// ---- Word books and data check: no content of their own ---------------------------------------

void CRTWabutment::WriteWordReportCN(CMS_Word*, int, int, int)
{
    theLog.Printf("%s 中文版word计算书输出...\r\n", kTypeName);
    theLog.Printf("\r\n%s 中文版word计算书输出完毕!\r\n", kTypeName);
}

void CRTWabutment::WriteWordReportFR(CMS_Word*, int, int, int)
{
    theLog.Printf("%s 法文版word计算书输出...\r\n", kTypeName);
    theLog.Printf("\r\n%s 法文版word计算书输出完毕!\r\n", kTypeName);
}

void CRTWabutment::WriteDataCheck(CUnicodeTextFile*, CMS_Word*, int, int)
{
    theLog.Printf("%s 数据复核文件输出...\r\n", kTypeName);
    theLog.Printf("%s 数据复核文件输出结束!\r\n", kTypeName);
}

// ---- heights, extents, summary --------------------------------------------------------------

double CRTWabutment::GetTopHeight(bool) const { return m_FrontWall.m_dHeight; }

double CRTWabutment::GetBodyHeight(bool withFoundation) const
{
    // For example, a back wall of 2.0 and a front wall of 5.0 give 7.0, or 8.8 with a block 1.8
    // deep.
    const double h = m_BackWall.m_dHeight + m_FrontWall.m_dHeight;
    return h + (withFoundation ? m_Foundation.m_dSize[0] : 0.0);
}

// The back wall is left out, so the arm runs from the pile-cap bottom to the front-wall top.
double CRTWabutment::GetLeverArm() const { return m_FrontWall.m_dHeight + m_Foundation.m_dSize[0]; }

void CRTWabutment::GetBridgeSummary(std::vector<double>& values) const
{
    // Zeros first, so every early return and every code other than 0 and 1 still yields 14 values.
    values.assign(kSummaryCount, 0.0);
    const int code = GetRuleCodeIndex(m_ProjectInfo.m_nCodeIndex);
    if (code == 1) {
        const std::vector<double>& d = m_Status.doubles;
        // Indices 3088..3101 need at least 3102 doubles.
        if (d.size() < kSummaryFirst + kSummaryCount) {
            theLog.Printf("%s：计算结果中无汇总值，按0计\r\n", kTypeName);
            return;  // a reply without the summary block: zeros
        }
        for (size_t i = 0; i < kSummaryCount; ++i)
            values[i] = d[kSummaryFirst + i];
    } else if (code == 0) {
        // Reading indices 4 and 5 of the third record needs three records and at least six doubles
        // in the third.
        if (m_Results.size() < 3 || m_Results[2].doubles.size() < 6) {
            theLog.Printf("%s：计算结果中无汇总值，按0计\r\n", kTypeName);
            return;
        }
        values[0] = m_Results[2].doubles[4];
        values[1] = m_Results[2].doubles[5];
    }
}

double CRTWabutment::GetLengthAlong(int skewed) const
{
    // Only the skewed length uses the deck's skew; the whole extent is measured square.
    const double angle = skewed ? m_Superstructure.m_dSkew : 90.0;
    const double Lt = m_SideWalls.GetTopLengthAt(angle);
    if (skewed)
        return Lt;
    const double a = m_BackWall.m_dCapEdgeDistance + m_FrontWall.m_dFrontDistance;
    const double F = m_Foundation.GetPlanLength(90.0);
    const double P = m_PileGroup.GetSpan(false);
    // The sum is the walls' offset less half the block, plus the side walls, plus half the larger
    // of block and pile span. For example, a = 1, F = 5, P = 4 and Lt = 7 give 1 - 2.5 + 7 + 2.5 =
    // 8.
    return a - F / 2 + Lt + std::max(F, P) / 2;
}

double CRTWabutment::GetWidthAcross(int) const
{
    // The widest of the front wall (a negative width counts as 0), the block's plan width and the
    // pile span across.
    return std::max({std::max(m_FrontWall.GetWidthAt(90.0), 0.0), m_Foundation.GetPlanWidth(90.0),
        m_PileGroup.GetSpan(true)});
}

double CRTWabutment::GetFoundationWidth() const
{
    const double skew = m_Superstructure.m_dSkew;
    // A skew outside (0, 180) is taken as 90. A base layer without an extent falls back to the
    // magnitude of size[1].
    if (const std::optional<TPlanExtent> base = m_Foundation.GetLayerExtent(0, skew > 0 && skew < 180 ? skew : 90.0))
        return base->right - base->left;
    return std::fabs(m_Foundation.m_dSize[1]);
}

double CRTWabutment::GetDrawingHeight(int) const
{
    // Only kinds up to NoCap add piles, three pile sizes tall.
    const double piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap ? 3 * m_PileGroup.m_dSize : 0.0;
    return piles + m_Foundation.m_dSize[0] + m_FrontWall.m_dHeight + m_BackWall.m_dHeight +
           m_SideWalls.m_dAboveBackWall;
}

// There is no clamp: bearings taller than the back wall give a negative height.
double CRTWabutment::GetBackWallHeight() const { return m_BackWall.m_dHeight - m_Bearings.m_Row[0].totalHeight; }

int CRTWabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // Each run gets a freshly constructed abutment from the factory lambda, with the default input
    // until the request is loaded into it.
    return RunSupportCalculation([] { return std::make_unique<CRTWabutment>(); }, CRTWabutment::kOperation,
        "墙式桥台计算", request, notifier);
}
