#pragma once
// The wind-load parameters of the thin-walled hollow pier; they travel to the calculation service.
#include <cstdint>

#include "platform/Archive.h"

struct TWindLoad {
    // The five values the hollow pier's body page edits.
    void SetInputs(double k0, double k3, double H, double V10, int roughness);
    void GetInputs(double& k0, double& k3, double& H, double& V10, int& roughness) const;

    double m_dK0 = 1.0;        // "设计风速重现换算系数k0"
    double m_dFactorA = 1.3;
    double m_dFactorB = 1.0;
    double m_dK3 = 1.0;        // "地形地理条件系数k3"
    double m_dFactorC = 1.38;
    double m_dV10 = 20.0;      // "设计基本风速V10(m/s)"
    double m_dFurther = -1.0;
    double m_dH = 1.5;         // "上部结构梁高H(m)"
    int32_t m_nRoughness = 0;  // list 37 of the 2004 series, "地表粗糙度类别"
};

// 8 doubles (k0, a, b, k3, c, V10, further value, H) and 1 int (roughness).
CArchive& operator<<(CArchive& ar, const TWindLoad& w);
// Exactly 8 doubles give the doubles, else their defaults; exactly 1 int the roughness, else 0.
CArchive& operator>>(CArchive& ar, TWindLoad& w);
// The whole bridge's reading: a record of other counts than 8 doubles and 1 int is no wind record
// (an older bridge file) and throws CArchiveException(badFormat); the values then stay.
void ReadExactWindLoad(CArchive& ar, TWindLoad& w);
