/*
 * Keeps the wind-load values and moves them through a value record of 8 doubles and 1 int. Both
 * readers share TakeRecord, whose indices must follow the writer's order. operator>> takes any
 * record and falls back to defaults. ReadExactWindLoad checks the counts first and, when it
 * throws, leaves the values as they were.
 */
#include "model/records/WindLoad.h"

#include "model/ValueRecord.h"

// Only these five values are set; the factors A, B, C and the further value keep whatever they
// hold.
void TWindLoad::SetInputs(double k0, double k3, double H, double V10, int roughness) {
    m_dK0 = k0;
    m_dK3 = k3;
    m_dH = H;
    m_dV10 = V10;
    m_nRoughness = roughness;
}

void TWindLoad::GetInputs(double& k0, double& k3, double& H, double& V10, int& roughness) const {
    k0 = m_dK0;
    k3 = m_dK3;
    H = m_dH;
    V10 = m_dV10;
    roughness = m_nRoughness;
}

CArchive& operator<<(CArchive& ar, const TWindLoad& w) {
    TValueRecord rec;
    rec.doubles = {w.m_dK0, w.m_dFactorA, w.m_dFactorB, w.m_dK3, w.m_dFactorC, w.m_dV10, w.m_dFurther, w.m_dH};
    rec.ints = {w.m_nRoughness};
    return ar << rec;
}

namespace {

void TakeRecord(const TValueRecord& rec, TWindLoad& w) {
    // The defaults come from the member initialisers of a freshly built TWindLoad.
    const TWindLoad defaults;
    // All or nothing: a record of, say, 7 doubles gives every double its default, not just the
    // missing eighth.
    const std::vector<double>& d = rec.doubles.size() == 8
                                       ? rec.doubles
                                       : std::vector<double>{defaults.m_dK0, defaults.m_dFactorA, defaults.m_dFactorB,
                                                             defaults.m_dK3, defaults.m_dFactorC, defaults.m_dV10,
                                                             defaults.m_dFurther, defaults.m_dH};
    w.m_dK0 = d[0];
    w.m_dFactorA = d[1];
    w.m_dFactorB = d[2];
    w.m_dK3 = d[3];
    w.m_dFactorC = d[4];
    w.m_dV10 = d[5];
    w.m_dFurther = d[6];
    w.m_dH = d[7];
    w.m_nRoughness = rec.ints.size() == 1 ? rec.ints[0] : 0;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TWindLoad& w) {
    TValueRecord rec;
    ar >> rec;
    TakeRecord(rec, w);
    return ar;
}

void ReadExactWindLoad(CArchive& ar, TWindLoad& w) {
    TValueRecord rec;
    ar >> rec;
    // The counts are checked before TakeRecord, so a thrown exception leaves every value of w
    // untouched.
    if (rec.doubles.size() != 8 || rec.ints.size() != 1)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
    TakeRecord(rec, w);
}
