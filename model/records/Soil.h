#pragma once
// One soil: the backfill behind an abutment, the foundation soil under a support, or one layer of a
// borehole in the pile-length tool.
#include <cstdint>
#include <string>

#include "platform/Archive.h"

class CUnicodeTextFile;

class CSoil {
public:
    CSoil() = default;
    CSoil(const CSoil&) = default;
    CSoil& operator=(const CSoil&) = default;
    ~CSoil() = default;

    void SetPileSoil(double unitWeight, double frictionAngle, double sideFriction, double mSide, double mTip);
    void GetPileSoil(double& unitWeight, double& frictionAngle, double& sideFriction, double& mSide,
                     double& mTip) const;
    // A borehole layer; c1 is kept both as c1 and as the m of the tip soil.
    void SetLayer(double thickness, int rock, double sideFriction, double fa0, double frk, double unitWeight,
                  int permeable, double seismicCoefficient, double k2, double c1, double c2);
    void SetBearingValues(double fa, double resistanceFactor, double baseFriction);
    void GetBearingValues(double& fa, double& resistanceFactor, double& baseFriction) const;
    void SetMomentFactor(double v) { m_dMomentFactor = v; }
    double GetMomentFactor() const { return m_dMomentFactor; }
    // Index of the name in list 38 of the 2004 series (whatever the current code); 0 when empty or
    // absent.
    static int FindNatureIndex(const std::string& name);

    // The book's backfill or foundation-soil block. `owner` stands before the backfill block's
    // heading ("<0#桥台 台后填土>") in a book that lists the backfills of several abutments.
    void WriteText(std::string& text, CUnicodeTextFile* file, bool backfill, const std::string& owner = "") const;

    double m_dUnitWeight = 20.0;      // kN/m3
    double m_dFrictionAngle = 35.0;   // degrees
    double m_dSideFriction = 45.0;    // qk, kPa
    double m_dMSide = 20000.0;        // kN/m4
    double m_dMTip = 20000.0;         // kN/m4 (c1 for a borehole layer)
    double m_dThickness = 0.5;        // m
    double m_dFa0 = 1000.0;           // kPa
    double m_dSeismicCoefficient = 1.0;
    int32_t m_nPermeable = 0;         // 1 "透水", 0 "不透水"
    double m_dK2 = 1.0;
    double m_dFa = 200.0;             // kPa
    double m_dResistanceFactor = 1.0;
    double m_dBaseFriction = 0.3;
    double m_dMomentFactor = 1.0;
    int32_t m_nRock = 0;              // nature index of a borehole layer (list 38; 1 rock)
    double m_dFrk = 0.0;              // rock strength, kPa
    double m_dC1 = 0.6;
    double m_dC2 = 0.05;
    std::string m_strName = "土层";   // a text of list 38
};

// 15 doubles, 2 ints (permeable, rock), 1 string (name).
CArchive& operator<<(CArchive& ar, const CSoil& s);
// Older layouts of 13, 12 and 9 doubles; a record without ints is a format error
// (CArchiveException badFormat) and changes nothing.
CArchive& operator>>(CArchive& ar, CSoil& s);
