/*
 * Holds the parameters of one soil, used either as abutment backfill, as foundation soil under a
 * pile, or as one borehole layer with its bearing values. SetPileSoil and SetLayer write into some
 * of the same fields, so one object carries whichever set was last written. WriteText formats
 * either the backfill block or the foundation-soil block and appends it to the book file. The
 * archive operators pass the fields through a TValueRecord in a fixed order. Reading accepts
 * shorter, older layouts and fills the fields those layouts lack with defaults.
 */
#include "model/records/Soil.h"

#include <algorithm>
#include <stdexcept>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "platform/FormatC.h"

void CSoil::SetPileSoil(double unitWeight, double frictionAngle, double sideFriction, double mSide, double mTip) {
    m_dUnitWeight = unitWeight;
    m_dFrictionAngle = frictionAngle;
    m_dSideFriction = sideFriction;
    m_dMSide = mSide;
    m_dMTip = mTip;
}

void CSoil::GetPileSoil(double& unitWeight, double& frictionAngle, double& sideFriction, double& mSide,
                        double& mTip) const {
    unitWeight = m_dUnitWeight;
    frictionAngle = m_dFrictionAngle;
    sideFriction = m_dSideFriction;
    mSide = m_dMSide;
    mTip = m_dMTip;
}

void CSoil::SetLayer(double thickness, int rock, double sideFriction, double fa0, double frk, double unitWeight,
                     int permeable, double seismicCoefficient, double k2, double c1, double c2) {
    m_dThickness = thickness;
    m_nRock = rock;
    // Side friction and unit weight are the same fields that SetPileSoil and GetPileSoil use, so
    // setting a layer also changes what GetPileSoil returns.
    m_dSideFriction = sideFriction;
    m_dFa0 = fa0;
    m_dFrk = frk;
    m_dUnitWeight = unitWeight;
    m_nPermeable = permeable;
    m_dSeismicCoefficient = seismicCoefficient;
    m_dK2 = k2;
    m_dC1 = c1;
    // m_dC1 is never archived. ReadSoil rebuilds it from m_dMTip, so keeping the two equal here
    // lets c1 survive a save and reload.
    m_dMTip = c1;
    m_dC2 = c2;
}

void CSoil::SetBearingValues(double fa, double resistanceFactor, double baseFriction) {
    m_dFa = fa;
    m_dResistanceFactor = resistanceFactor;
    m_dBaseFriction = baseFriction;
}

void CSoil::GetBearingValues(double& fa, double& resistanceFactor, double& baseFriction) const {
    fa = m_dFa;
    resistanceFactor = m_dResistanceFactor;
    baseFriction = m_dBaseFriction;
}

// Always searches list 38 of code content 0, whatever the current code is. The result is 0 for an
// empty name, for missing code content, for a name that is not in the list, or when GetOptionList
// throws std::invalid_argument. A 0 therefore cannot be told apart from a match on the first
// entry.
int CSoil::FindNatureIndex(const std::string& name) {
    if (name.empty())
        return 0;
    const CGeneralCodeContent* code = GetCodeContent(0);
    if (!code)
        return 0;
    try {
        const std::vector<std::string>& list = code->GetOptionList(38);
        auto it = std::find(list.begin(), list.end(), name);
        return it == list.end() ? 0 : static_cast<int>(it - list.begin());
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

void CSoil::WriteText(std::string& text, CUnicodeTextFile* file, bool backfill, const std::string& owner) const {
    // The text is rebuilt from empty, so the caller's previous contents are discarded. The
    // backfill block lists only unit weight and friction angle. The foundation block lists
    // friction angle, side friction and both m values.
    text.clear();
    if (backfill) {
        text += "\r\n<" + owner + "台后填土>";
        text += FormatC("\r\n土的容重:%-.3fkN/m^3", m_dUnitWeight);
        text += FormatC("\r\n土的内摩擦角:%-.1f°", m_dFrictionAngle);
    } else {
        text += "\r\n<地基土>";
        text += FormatC("\r\n土的内摩擦角:%-.1f°", m_dFrictionAngle);
        text += FormatC("\r\n土的极限摩阻力:%-.1fkPa", m_dSideFriction);
        text += FormatC("\r\n桩侧土的地基比例系数:%-.1fkN/m^4", m_dMSide);
        text += FormatC("\r\n桩底土的地基比例系数:%-.1fkN/m^4", m_dMTip);
    }
    records::AppendText(file, text);
}

CArchive& operator<<(CArchive& ar, const CSoil& s) {
    TValueRecord rec;
    // ReadSoil reads positions 0-14 in exactly this order. Reordering these fields would misread
    // every existing file.
    rec.doubles = {s.m_dUnitWeight, s.m_dFrictionAngle, s.m_dSideFriction, s.m_dMSide, s.m_dMTip,
                   s.m_dThickness, s.m_dFa0, s.m_dSeismicCoefficient, s.m_dK2, s.m_dFa,
                   s.m_dResistanceFactor, s.m_dBaseFriction, s.m_dMomentFactor, s.m_dFrk, s.m_dC2};
    rec.ints = {s.m_nPermeable, s.m_nRock};
    rec.strings = {s.m_strName};
    return ar << rec;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadSoil(CArchive& ar, CSoil& s) {
    TValueRecord rec;
    ar >> rec;
    if (rec.ints.empty())
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "soil record without ints");
    const std::vector<double>& d = rec.doubles;
    const size_t nd = d.size();
    // A 9-double record fills the first nine fields and gives bearing defaults of 200, 1.0 and
    // 0.3. A 12-double record also carries those three bearing values. A 13-double record adds the
    // moment factor. Any other count leaves every double field as it was, while ints and the name
    // are still read.
    if (nd == 15 || nd == 13 || nd == 12 || nd == 9) {
        s.m_dUnitWeight = d[0];
        s.m_dFrictionAngle = d[1];
        s.m_dSideFriction = d[2];
        s.m_dMSide = d[3];
        s.m_dMTip = d[4];
        s.m_dThickness = d[5];
        s.m_dFa0 = d[6];
        s.m_dSeismicCoefficient = d[7];
        s.m_dK2 = d[8];
        s.m_dFa = nd >= 12 ? d[9] : 200.0;
        s.m_dResistanceFactor = nd >= 12 ? d[10] : 1.0;
        s.m_dBaseFriction = nd >= 12 ? d[11] : 0.3;
        s.m_dMomentFactor = nd >= 13 ? d[12] : 1.0;
        if (nd == 15) {
            s.m_dFrk = d[13];
            s.m_dC2 = d[14];
            s.m_dC1 = s.m_dMTip;
        } else {
            // Layouts without rock strength and c2 get the same values as the default member
            // initialisers.
            s.m_dFrk = 0.0;
            s.m_dC1 = 0.6;
            s.m_dC2 = 0.05;
        }
    }
    // With more than two ints, neither field changes.
    if (rec.ints.size() == 2) {
        s.m_nPermeable = rec.ints[0];
        s.m_nRock = rec.ints[1];
    } else if (rec.ints.size() == 1) {
        s.m_nPermeable = rec.ints[0];
        s.m_nRock = 0;
    }
    // Without exactly one string, the name is derived from the rock flag that was just read.
    if (rec.strings.size() == 1)
        s.m_strName = rec.strings[0];
    else
        s.m_strName = s.m_nRock == 1 ? "岩层" : "土层";
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, CSoil& s) {
    return records::ReadWhole(ar, s, ReadSoil);
}
