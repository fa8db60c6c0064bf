#include "tools/Tpilescap.h"

#include "model/ValueRecord.h"

CTpilescap::CTpilescap()
{
    // The calculator follows the 2004 series; the process-wide design code stays as it is.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {2, 3};
    m_Status.ClearArrays(true, true, true);

    m_Cap.SetKind(TFoundationBlock::RectangularCap);
    m_Cap.SetSizes(3, 8, 9, 0, 0, 0, 0);
    m_Cap.SetMaterial(2, 1, 9, 0.22);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.8, 2, 2, 5, 6, 10, 0, 0);
    m_PileGroup.SetMaterial(2, 1, 9, 0.06);

    m_Soil.SetPileSoil(20, 35, 45, 10000, 20000);
}

CTpilescap::CTpilescap(const CTpilescap& other) : CGeneralData(other) { *this = other; }

CTpilescap& CTpilescap::operator=(const CTpilescap& other)
{
    if (this == &other)
        return *this;
    CGeneralData::operator=(other);
    m_Cap = other.m_Cap;
    m_PileGroup = other.m_PileGroup;
    m_Soil = other.m_Soil;
    m_dNz = other.m_dNz;
    m_dMx = other.m_dMx;
    m_dQx = other.m_dQx;
    m_dMy = other.m_dMy;
    m_dQy = other.m_dQy;
    m_nGeology = other.m_nGeology;
    m_dColumnWidthAcross = other.m_dColumnWidthAcross;
    m_dColumnWidthAlong = other.m_dColumnWidthAlong;
    m_dColumnCountAcross = other.m_dColumnCountAcross;
    m_dColumnCountAlong = other.m_dColumnCountAlong;
    m_dColumnSpacingAcross = other.m_dColumnSpacingAcross;
    m_dColumnSpacingAlong = other.m_dColumnSpacingAlong;
    m_dColumnEccAcross = other.m_dColumnEccAcross;
    m_dColumnEccAlong = other.m_dColumnEccAlong;
    return *this;
}

CTpilescap::~CTpilescap() = default;

void CTpilescap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_ProjectInfo << m_Cap << m_PileGroup << m_Soil;
        TValueRecord rec;
        rec.doubles = {m_dNz, m_dMx, m_dQx, m_dMy, m_dQy, m_dColumnCountAcross, m_dColumnCountAlong,
            m_dColumnWidthAcross, m_dColumnWidthAlong, m_dColumnSpacingAcross, m_dColumnSpacingAlong,
            m_dColumnEccAcross, m_dColumnEccAlong};
        rec.ints = {m_nGeology};
        ar << rec;
    } else {
        ar >> m_ProjectInfo >> m_Cap >> m_PileGroup >> m_Soil;
        TValueRecord rec;
        ar >> rec;
        if (rec.ints.size() == 1)
            m_nGeology = rec.ints[0];
        if (rec.doubles.size() == 13) {
            const std::vector<double>& d = rec.doubles;
            SetLoads(d[0], d[1], d[2], d[3], d[4]);
            SetColumnLayout(d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12]);
        }
    }
}

void CTpilescap::SetLoads(double Nz, double Mx, double Qx, double My, double Qy)
{
    m_dNz = Nz;
    m_dMx = Mx;
    m_dQx = Qx;
    m_dMy = My;
    m_dQy = Qy;
}

void CTpilescap::GetLoads(double& Nz, double& Mx, double& Qx, double& My, double& Qy) const
{
    Nz = m_dNz;
    Mx = m_dMx;
    Qx = m_dQx;
    My = m_dMy;
    Qy = m_dQy;
}

void CTpilescap::SetColumnLayout(double countAcross, double countAlong, double widthAcross, double widthAlong,
    double spacingAcross, double spacingAlong, double eccAcross, double eccAlong)
{
    m_dColumnCountAcross = countAcross;
    m_dColumnCountAlong = countAlong;
    m_dColumnWidthAcross = widthAcross;
    m_dColumnWidthAlong = widthAlong;
    m_dColumnSpacingAcross = spacingAcross;
    m_dColumnSpacingAlong = spacingAlong;
    m_dColumnEccAcross = eccAcross;
    m_dColumnEccAlong = eccAlong;
}

void CTpilescap::GetColumnLayout(double& countAcross, double& countAlong, double& widthAcross, double& widthAlong,
    double& spacingAcross, double& spacingAlong, double& eccAcross, double& eccAlong) const
{
    countAcross = m_dColumnCountAcross;
    countAlong = m_dColumnCountAlong;
    widthAcross = m_dColumnWidthAcross;
    widthAlong = m_dColumnWidthAlong;
    spacingAcross = m_dColumnSpacingAcross;
    spacingAlong = m_dColumnSpacingAlong;
    eccAcross = m_dColumnEccAcross;
    eccAlong = m_dColumnEccAlong;
}

bool CTpilescap::RunCalculation(int flag)
{
    m_ProjectInfo.m_nRequestMode = flag == 0 ? 1 : 0;
    PackInput();
    RequestCalculation(kOperation);
    const int before = GetReply() ? GetReply()->block.payloadLength : 0;
    UnpackResults();
    return before > 0 && GetReply() && !GetReply()->Failed();
}
