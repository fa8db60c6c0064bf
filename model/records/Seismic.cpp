/*
 * Holds the seismic classes and coefficients of a support or bridge, writes them as a
 * calculation-book block whose content depends on the current design code, and stores them as one
 * value record of three doubles and three ints. Reading goes through a copy, so a failed read
 * leaves the record unchanged, and short records fall back to defaults.
 */
#include "model/records/Seismic.h"

#include <cmath>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/records/RecordSupport.h"
#include "platform/FormatC.h"

void TSeismic::SetClasses(int intensity, int site, int category) {
    m_nIntensity = intensity;
    m_nSite = site;
    m_nCategory = category;
}

void TSeismic::GetClasses(int& intensity, int& site, int& category) const {
    intensity = m_nIntensity;
    site = m_nSite;
    category = m_nCategory;
}

void TSeismic::WriteText(std::string& text, CUnicodeTextFile* file, int kind) const {
    using records::CodeText;
    text.clear();
    const int code = GetCurrentCodeIndex();
    // Codes 0 and 2 write the same block; code 1 writes its own, and any other code leaves the
    // text empty but still cleared.
    if (code == 0 || code == 2) {
        text += "\r\n抗震设防烈度：" + CodeText(code, 35, m_nIntensity);
        text += "\r\n桥梁抗震分类：" + CodeText(code, 36, m_nCategory);
        text += FormatC("\r\n地震动峰值加速度：%f g", std::fabs(m_dPeakAcceleration));
        text += "\r\n场地土的类型：" + CodeText(code, 34, m_nSite);
        text += FormatC("\r\n区划图上的特征周期：%f s", m_dCharacteristicPeriod);
    } else if (code == 1) {
        text += "\r\n<地震参数>";
        text += "\r\n地震区：" + CodeText(code, 35, m_nIntensity);
        text += "\r\n用途组：" + CodeText(code, 36, m_nCategory);
        text += "\r\n场地土：" + CodeText(code, 34, m_nSite);
        // The reaction factor appears only for kind 2, a pier.
        if (kind == 2)
            text += FormatC("\r\n地震支反力系数：%f", m_dReactionFactor);
    }
    records::AppendText(file, text);
}

CArchive& operator<<(CArchive& ar, const TSeismic& s) {
    TValueRecord rec;
    rec.doubles = {s.m_dReactionFactor, s.m_dPeakAcceleration, s.m_dCharacteristicPeriod};
    rec.ints = {s.m_nCategory, s.m_nSite, s.m_nIntensity};
    return ar << rec;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadSeismic(CArchive& ar, TSeismic& s) {
    TValueRecord rec;
    ar >> rec;
    // Any count other than 3 restores all three classes to their defaults; the doubles are checked
    // separately, so a record may keep its values for one group and default the other.
    if (rec.ints.size() == 3) {
        s.m_nCategory = rec.ints[0];
        s.m_nSite = rec.ints[1];
        s.m_nIntensity = rec.ints[2];
    } else {
        s.m_nCategory = 0;
        s.m_nSite = 2;
        s.m_nIntensity = 3;
    }
    if (rec.doubles.size() == 3) {
        s.m_dReactionFactor = rec.doubles[0];
        s.m_dPeakAcceleration = rec.doubles[1];
        s.m_dCharacteristicPeriod = rec.doubles[2];
    } else if (rec.doubles.size() == 2) {
        s.m_dReactionFactor = rec.doubles[0];
        s.m_dPeakAcceleration = rec.doubles[1];
        s.m_dCharacteristicPeriod = 0.4;
    } else {
        s.m_dReactionFactor = 0.41;
        s.m_dPeakAcceleration = 0.4;
        s.m_dCharacteristicPeriod = 0.4;
    }
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TSeismic& s) {
    return records::ReadWhole(ar, s, ReadSeismic);
}
