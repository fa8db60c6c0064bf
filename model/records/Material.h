#pragma once
// The material of one concrete member: concrete grade, main bars, stirrups and cover. Grades and
// diameters are indexes into lists 3, 4 and 5 of the current design code; the file keeps the
// concrete grade by its value (strength in 0.1 MPa), so that user grades travel with the file.
#include <cstdint>
#include <string>

#include "platform/Archive.h"

class CUnicodeTextFile;

struct TMaterial {
    // The defaults of the current design code.
    TMaterial();

    void Set(int concrete, int mainBar, int mainDiameter, double cover);
    void Get(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    void SetStirrup(int stirrup, int stirrupDiameter, double secondLength);
    void GetStirrup(int& stirrup, int& stirrupDiameter, double& secondLength) const;

    // Unit weight of reinforced concrete of the current code, kN/m3.
    double GetUnitWeight() const;
    // Elastic modulus in kPa: of the concrete (true) or of the main bars (false).
    double GetModulus(bool concrete) const;
    // Index of a concrete grade value in list 3 of the current code; -1 when absent.
    static int FindGradeIndex(int value);

    // "混凝土标号 %s    主筋等级 %s    箍筋等级 %s"; appended to the file when one is given.
    void WriteText(std::string& text, CUnicodeTextFile* file) const;

    int32_t m_nConcrete;
    int32_t m_nMainBar;
    int32_t m_nMainDiameter;
    double m_dCover = 0.05;
    int32_t m_nStirrup;
    int32_t m_nStirrupDiameter = 2;
    double m_dSecondLength = 0.05;
};

// 2 doubles (cover, second length), 5 ints (concrete grade value, main bar, main diameter,
// stirrup, stirrup diameter).
CArchive& operator<<(CArchive& ar, const TMaterial& m);
// Older layouts by their counts. A grade value the current code does not list is added to the
// code and its grade file is written at once (CFileException when it cannot be).
CArchive& operator>>(CArchive& ar, TMaterial& m);
