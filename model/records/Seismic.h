#pragma once
// The seismic parameters of a support or of the whole bridge.
#include <cstdint>
#include <string>

#include "platform/Archive.h"

class CUnicodeTextFile;

struct TSeismic {
    void SetClasses(int intensity, int site, int category);
    void GetClasses(int& intensity, int& site, int& category) const;
    void SetReactionFactor(double v) { m_dReactionFactor = v; }
    double GetReactionFactor() const { return m_dReactionFactor; }
    void SetPeakAcceleration(double v) { m_dPeakAcceleration = v; }
    double GetPeakAcceleration() const { return m_dPeakAcceleration; }
    void SetCharacteristicPeriod(double v) { m_dCharacteristicPeriod = v; }
    double GetCharacteristicPeriod() const { return m_dCharacteristicPeriod; }

    // The book's seismic block; kind 1 abutment, 2 pier, 3 whole bridge.
    void WriteText(std::string& text, CUnicodeTextFile* file, int kind) const;

    int32_t m_nCategory = 0;   // list 36
    int32_t m_nSite = 2;       // list 34
    int32_t m_nIntensity = 3;  // list 35
    double m_dPeakAcceleration = 0.4;  // g
    double m_dReactionFactor = 0.41;
    double m_dCharacteristicPeriod = 0.4;  // s
};

// 3 doubles (reaction coefficient, peak acceleration, period), 3 ints (category, site, intensity).
CArchive& operator<<(CArchive& ar, const TSeismic& s);
CArchive& operator>>(CArchive& ar, TSeismic& s);
