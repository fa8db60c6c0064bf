#pragma once
// The front wall (前墙) of a wall abutment: the wall on the river side that carries the bearings and,
// on its rear part, the back wall. It is the wall abutment's body: its width at a skew, the
// thickness that governs its bending, its transverse stiffness as a cantilever, its record in the
// data stream and its paragraph of the calculation book.
#include <string>

#include "model/records/Material.h"
#include "platform/Archive.h"

class CUnicodeTextFile;

struct TFrontWall {
    // Eight values in this order (note: the bottom thickness after the two variable-segment values,
    // the outer-side distance before the front-edge distance).
    void SetValues(double height, double width, double topThickness, double variableStart, double variableHeight,
        double bottomThickness, double outerDistance, double frontDistance);
    void GetValues(double& height, double& width, double& topThickness, double& variableStart,
        double& variableHeight, double& bottomThickness, double& outerDistance, double& frontDistance) const;
    void SetEccentricity(double e) { m_dEccentricity = e; }
    double GetEccentricity() const { return m_dEccentricity; }
    // Concrete grade, main-bar grade, main-bar diameter (list indexes) and cover.
    void SetMaterial(int concrete, int mainBar, int mainDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    // The given transverse stiffness, kN/m (2^-32 or less: computed).
    void SetTransverseStiffness(double k) { m_dTransverseStiffness = k; }
    double GetTransverseStiffness() const { return m_dTransverseStiffness; }

    // width x sin(angle); |width| for a width below 2^-32.
    double GetWidthAt(double angleDegrees) const;
    // A bottom thickness above 2^-32 that differs from the top thickness by more than 2^-32.
    bool IsTapered() const;
    // The bottom thickness of a tapered wall, else the top thickness.
    double GetBottomThickness() const;
    // The wall as a cantilever of its height across the bridge: 1 / |deflection under a unit tip
    // force| with f E I (I of the bottom thickness and the width, f the code's stiffness reduction).
    // A wall that cannot be rated (height, width or thickness not positive, no modulus) gives -1,
    // logged: "nothing to rate".
    double ComputeTransverseStiffness() const;

    // Mode 1: "<前墙>" and its dimensions; every mode then the material. Appended to the file when one
    // is given and the text is not empty; returns the text.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int mode) const;

    double m_dHeight = 5.0;
    double m_dWidth = 7.7;
    double m_dTopThickness = 1.75;
    double m_dBottomThickness = 1.2;
    double m_dVariableStart = 0.45;
    double m_dVariableHeight = 0.55;
    double m_dOuterDistance = 0.4;
    double m_dFrontDistance = 1.2;
    double m_dEccentricity = 0;
    TMaterial m_Material;
    double m_dTransverseStiffness = -1.0;
};

// One value record of 10 doubles (height, width, top thickness, variable-segment start and height,
// bottom thickness, outer-side distance, front-edge distance, eccentricity, transverse stiffness),
// then the material's record.
CArchive& operator<<(CArchive& ar, const TFrontWall& w);
// Both records are read first. 10 doubles set everything; 9, or more than 10, the first nine and the
// stiffness 50000 (files from before the stiffness was stored). Fewer than 9 refuse the record with
// CArchiveException(badFormat) before any field is set: the record keeps what it had.
CArchive& operator>>(CArchive& ar, TFrontWall& w);
