#pragma once
// The ribs (肋身, 肋板) of a rib abutment: a row of equal concrete ribs across the bridge at a
// constant spacing, each a wall whose length along the bridge runs from its top length to its bottom
// length (a constant part at the top and at the bottom, a straight back edge between them, a
// vertical front edge). The record stores itself, gives the group's overall width and transverse
// stiffness, writes its paragraph of the book and draws itself in three views.
#include <string>

#include "model/records/Material.h"
#include "platform/Archive.h"

class CPictal;
class CUnicodeTextFile;

struct TRibBody {
    // The ten geometric values in this order: count, spacing, height, thickness, top length, bottom
    // length, top segment height, bottom segment height, bottom front edge to the pile-cap edge, top
    // front edge to the cap-beam edge.
    void SetValues(double count, double spacing, double height, double thickness, double topLength,
        double bottomLength, double topSegment, double bottomSegment, double bottomFrontEdge, double topFrontEdge);
    void GetValues(double& count, double& spacing, double& height, double& thickness, double& topLength,
        double& bottomLength, double& topSegment, double& bottomSegment, double& bottomFrontEdge,
        double& topFrontEdge) const;
    // Concrete grade, main-bar grade, main-bar diameter (list indexes) and cover.
    void SetMaterial(int concrete, int mainBar, int mainDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainDiameter, double& cover) const;
    // The given transverse stiffness, kN/m (2^-32 or less: computed).
    void SetTransverseStiffness(double k) { m_dTransverseStiffness = k; }
    double GetTransverseStiffness() const { return m_dTransverseStiffness; }

    // (count - 1) spacing + thickness.
    double GetOverallWidth() const;
    // The group as a cantilever of the rib height across the bridge: 1 / |deflection under a unit
    // tip force| with f E S (f the code's stiffness reduction, S the half group's second moment:
    // the ribs on one side of the axis, a middle rib once). Under one rib, or for a group the
    // formula cannot rate (no height, no modulus), 0, logged.
    double ComputeTransverseStiffness() const;

    // "<肋身>" and the material; appended to the file when one is given and the text is not empty.
    std::string WriteText(std::string& text, CUnicodeTextFile* file) const;
    // View 0 nothing; else cleared first when asked, 1 elevation (along the bridge: the ribs side by
    // side), 2 plan, 3 side (one rib's outline from its top front corner at (x, y)); then redrawn.
    void Draw(CPictal* pictal, int view, bool clearFirst, double x, double y, double reserved, double scale,
        int reserved1 = 0, int reserved2 = 0) const;

    double m_dCount = 2;
    double m_dSpacing = 6.0;
    double m_dHeight = 5.0;
    double m_dTopSegment = 0.1;
    double m_dBottomSegment = 0;
    double m_dTopLength = 1.0;
    double m_dBottomLength = 2.0;
    double m_dThickness = 0.5;
    double m_dBottomFrontEdge = 0.4;
    double m_dTopFrontEdge = 0.1;
    TMaterial m_Material;
    double m_dTransverseStiffness = 50000.0;
};

// One value record of 11 doubles (count, spacing, height, thickness, top length, bottom length, top
// segment, bottom segment, bottom front edge, top front edge, transverse stiffness), then the
// material's record.
CArchive& operator<<(CArchive& ar, const TRibBody& r);
// Both records are read first. 11 doubles set everything; 10, or more than 11, the ten geometric
// values and the stiffness 50000; fewer than 10 take the values present and then refuse the record
// with CArchiveException(badFormat).
CArchive& operator>>(CArchive& ar, TRibBody& r);
