/*
 * Holds the pile internal-force calculator's inputs and moves them into and out of the ".pgf"
 * archive and the calculation request. The constructor fixes the design code index to 0 and fills
 * in an example pile group, material and soil. Copying takes the base data, then each load,
 * earth-pressure and foundation field. Serialize writes project information, group and soil
 * followed by one value record of 12 doubles and one int; on loading it applies each part of that
 * record that has the expected count. RunCalculation sets the request mode, packs the input,
 * requests operation 2002 and unpacks the reply into the result bag.
 */
#include "tools/Tpiles.h"

#include "model/ValueRecord.h"
#include "model/piles/PilesCaculate.h"
#include "model/support/SupportFile.h"

CTpiles::CTpiles()
{
    // The calculator follows the 2004 series; the process-wide design code stays as it is.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {3};
    m_Status.ClearArrays(true, true, true);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 3, 2, 3, 2.5, 28, 0, 0);
    m_PileGroup.SetMaterial(3, 1, 8, 0.09);

    m_Soil.SetPileSoil(0, 35, 45, 10000, 20000);
    m_Soil.SetMomentFactor(1.0);
}

// A throwaway CPilesCaculate is filled from the given group and soil only to count the points, so
// no member of any CTpiles is read or changed.
int CTpiles::DepthPointCount(const TPileGroup& group, const CSoil& soil, double step)
{
    CPilesCaculate calc;
    calc.SetData(group, soil);
    return calc.GetDepthPointCount(step);
}

// The base is copy-constructed here and then assigned again inside operator=, which also copies
// every field listed there.
CTpiles::CTpiles(const CTpiles& other) : CGeneralData(other) { *this = other; }

CTpiles& CTpiles::operator=(const CTpiles& other)
{
    if (this == &other)
        return *this;
    // A field added to the class must also be copied below, or a copy keeps that field's in-class
    // default, for example m_dStep = 0.1.
    CGeneralData::operator=(other);
    m_PileGroup = other.m_PileGroup;
    m_Soil = other.m_Soil;
    m_dNz = other.m_dNz;
    m_dMx = other.m_dMx;
    m_dQx = other.m_dQx;
    m_dMy = other.m_dMy;
    m_dQy = other.m_dQy;
    m_dStep = other.m_dStep;
    m_nEarthPressure = other.m_nEarthPressure;
    m_dQ1 = other.m_dQ1;
    m_dQ2 = other.m_dQ2;
    m_dHc = other.m_dHc;
    m_dFoundationAcross = other.m_dFoundationAcross;
    m_dFoundationAlong = other.m_dFoundationAlong;
    m_dFoundationM = other.m_dFoundationM;
    return *this;
}

CTpiles::~CTpiles() = default;

void CTpiles::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading reads in this same order (project, group, soil, value record), so the two
        // branches must change together.
        ar << m_ProjectInfo << m_PileGroup << m_Soil;
        TValueRecord rec;
        // The position of each double in this list is the position the loader reads back: 0-5 are
        // the loads and step, 6-7 are q1 and q2, and 8-11 are the foundation values.
        rec.doubles = {m_dNz, m_dMx, m_dQx, m_dMy, m_dQy, m_dStep, m_dQ1, m_dQ2, m_dHc, m_dFoundationAcross,
            m_dFoundationAlong, m_dFoundationM};
        rec.ints = {m_nEarthPressure};
        ar << rec;
        return;
    }
    CSupportRecordReader in(ar);
    in >> m_ProjectInfo >> m_PileGroup >> m_Soil;
    in.Read([this](CArchive& ar) {
        TValueRecord rec;
        ar >> rec;
        // The flag and the values are taken each by its own count; a record that holds neither is
        // no record of this file (bytes inserted, or written by no version) and refuses the file.
        if (rec.ints.size() != 1 && rec.doubles.size() != 12)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "value record");
        // Each part is applied only if its count matches. For example, a record with 1 int and 5
        // doubles sets the earth-pressure flag and leaves the loads, q1, q2 and the foundation
        // values as they were.
        if (rec.ints.size() == 1)
            m_nEarthPressure = rec.ints[0];
        if (rec.doubles.size() == 12) {
            const std::vector<double>& d = rec.doubles;
            // The values are restored through the same setters the dialog side uses, so they take
            // the same order as SetLoads and SetFoundation.
            SetLoads(d[0], d[1], d[2], d[3], d[4], d[5]);
            m_dQ1 = d[6];
            m_dQ2 = d[7];
            SetFoundation(d[8], d[9], d[10], d[11]);
        }
    });
    in.Finish();
}

void CTpiles::SetLoads(double Nz, double Mx, double Qx, double My, double Qy, double step)
{
    m_dNz = Nz;
    m_dMx = Mx;
    m_dQx = Qx;
    m_dMy = My;
    m_dQy = Qy;
    m_dStep = step;
}

void CTpiles::GetLoads(double& Nz, double& Mx, double& Qx, double& My, double& Qy, double& step) const
{
    Nz = m_dNz;
    Mx = m_dMx;
    Qx = m_dQx;
    My = m_dMy;
    Qy = m_dQy;
    step = m_dStep;
}

void CTpiles::SetEarthPressure(int flag, double q1, double q2)
{
    m_nEarthPressure = flag;
    m_dQ1 = q1;
    m_dQ2 = q2;
}

void CTpiles::GetEarthPressure(int& flag, double& q1, double& q2) const
{
    flag = m_nEarthPressure;
    q1 = m_dQ1;
    q2 = m_dQ2;
}

void CTpiles::SetFoundation(double hc, double sizeAcross, double sizeAlong, double m)
{
    m_dHc = hc;
    m_dFoundationAcross = sizeAcross;
    m_dFoundationAlong = sizeAlong;
    m_dFoundationM = m;
}

void CTpiles::GetFoundation(double& hc, double& sizeAcross, double& sizeAlong, double& m) const
{
    hc = m_dHc;
    sizeAcross = m_dFoundationAcross;
    sizeAlong = m_dFoundationAlong;
    m = m_dFoundationM;
}

bool CTpiles::RunCalculation(int flag)
{
    // A flag of 0 requests mode 1, and any other flag requests mode 0.
    m_ProjectInfo.m_nRequestMode = flag == 0 ? 1 : 0;
    PackInput();
    RequestCalculation(kOperation);
    // The payload length is read before unpacking. If there is no reply, or the payload is 0
    // bytes, the result is false even when the reply is not marked failed.
    const int before = GetReply() ? GetReply()->block.payloadLength : 0;
    UnpackResults();
    return before > 0 && GetReply() && !GetReply()->Failed();
}
