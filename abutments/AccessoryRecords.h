#pragma once
// The member records every abutment carries besides its body (rib, column and wall abutment alike):
// the back wall (背墙), the approach slab (搭板), the cone slope (锥坡), the ear or side walls
// (耳墙, 侧墙) and the stopper blocks (挡块; the rib and column pages call them retaining boards,
// 挡土板). Plain values with no base class: the data class and its body page each hold one, copy it
// by assignment, store it as one value record (the wing wall with its material record after it)
// and write its paragraph of the calculation book.
//
// Reading: a record takes its values only when the value record holds exactly its count of doubles
// (ints likewise); any other count keeps the values it had, so an older or foreign record leaves
// the defaults. No reader throws for a count it does not know.
#include <cstdint>
#include <string>

#include "model/records/Material.h"
#include "platform/Archive.h"

class CPictal;
class CUnicodeTextFile;

// Book modes of the accessory texts.
enum : int {
    ABUTMENT_TEXT_RIB_COLUMN = 0,  // the rib and column abutment books (the cone: "台帽底面")
    ABUTMENT_TEXT_PILE_CAP_TOP = 2, // the cone slope of the rib and wall abutment books ("承台顶面")
    ABUTMENT_TEXT_WALL = 9,        // the wall abutment book
};

struct TBackWall {
    // Nine values in storage order: height, length across the bridge (the body pages take the cap
    // beam's), thickness, top height, rear vertical segment (the pages' "台阶高度"), rear variable
    // segment, top thickness, bottom thickness, front edge to the cap beam's front edge.
    void SetMainDimensions(double height, double length, double thickness, double topHeight, double topThickness,
        double capEdgeDistance);
    void SetValues(double height, double length, double thickness, double topHeight, double stepHeight,
        double variableHeight, double topThickness, double bottomThickness, double capEdgeDistance);
    void GetValues(double& height, double& length, double& thickness, double& topHeight, double& stepHeight,
        double& variableHeight, double& topThickness, double& bottomThickness, double& capEdgeDistance) const;
    // "<背墙>" for the modes 0 and 9 (the same text); any other mode an empty text and nothing
    // written. Appended to the file when one is given; returns the text.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int mode) const;

    double m_dHeight = 2.4;
    double m_dLength = 7.7;
    double m_dThickness = 0.55;
    double m_dTopHeight = 0.95;
    double m_dStepHeight = 0.3;
    double m_dVariableHeight = 0.25;
    double m_dTopThickness = 0.25;
    double m_dBottomThickness = 0.25;
    double m_dCapEdgeDistance = 1.5;
};

// Storage order: width, thickness, length, placing slope (%). The setter and getter take the
// thickness first and the width second.
struct TApproachSlab {
    void SetValues(double thickness, double width, double length, double slope);
    void GetValues(double& thickness, double& width, double& length, double& slope) const;
    std::string WriteText(std::string& text, CUnicodeTextFile* file) const;

    double m_dWidth = 11.5;
    double m_dThickness = 0.35;
    double m_dLength = 8.0;
    double m_dSlope = 8.0;
};

// Storage order (also of the setter and getter): slope ratio n (1 vertical to n horizontal), ground
// line g above the abutment's reference surface, start offset s of the cone's top above the wall's
// top edge, rear distance of the cone's top from the wall's rear end.
struct TConeSlope {
    void SetValues(double ratio, double ground, double start, double rear);
    void GetValues(double& ratio, double& ground, double& start, double& rear) const;
    // s + x - g: the cone's height from its top to the ground line, x being the depth of the
    // reference surface below the wall's top edge.
    double GetHeight(double depth) const;
    // n GetHeight(x).
    double GetHorizontalLength(double depth) const;

    // View 0 nothing (not even a redraw); cleared first when asked; view 3 the side outline; then
    // redrawn. (x, y) is the top of the cone's face, `height` the cone's height (already measured
    // from the cone's top to the ground line).
    void Draw(CPictal* pictal, int view, bool clearFirst, double x, double y, double reserved, double scale,
        int reserved1, int reserved2, double height) const;
    // The outline in brown, line width 1: the fill's top, the face falling `height` x scale at 1:n,
    // the ground line, five ticks and five hatch lines. Nothing for a scaled height that is not
    // positive.
    void DrawSide(CPictal* pictal, double x, double y, double scale, double height) const;
    // "<锥坡>"; mode 0 names the surface "台帽底面", mode 2 "承台顶面", other modes no name and a
    // ratio of 0.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int mode) const;

    double m_dRatio = 1.5;
    double m_dGround = 0.3;
    double m_dStart = -0.1;
    double m_dRear = 0.75;
};

// The walls at the two sides: ear walls of the rib and column abutments, side walls of the wall
// abutment. Nine doubles: height (front height of an ear wall), thickness, top length, rear height,
// variable-segment height, bottom length, two reserved values (the wall abutment's plan reads the
// first as an extra width), height above the back wall; the one-side flag (0 both sides); the
// material.
struct TWingWall {
    void SetValues(double height, double thickness, double topLength, double rearHeight, double variableHeight,
        double bottomLength, double reserved1, double reserved2, double aboveBackWall, int oneSide);
    void GetValues(double& height, double& thickness, double& topLength, double& rearHeight, double& variableHeight,
        double& bottomLength, double& reserved1, double& reserved2, double& aboveBackWall, int& oneSide) const;
    // The top / bottom length times sin(skew) (the extent along the bridge; a length of zero or below
    // is returned as its absolute value).
    double GetTopLengthAt(double skewDegrees) const;
    double GetBottomLengthAt(double skewDegrees) const;
    // Mode 0 "<耳墙>", mode 9 "<侧墙>", other modes an empty text. The lengths printed are the stored
    // ones whatever the skew.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int mode, double skewDegrees) const;

    double m_dHeight = 7.4;
    double m_dThickness = 0.8;
    double m_dTopLength = 3.3;
    double m_dRearHeight = 1.0;
    double m_dVariableHeight = 3.0;
    double m_dBottomLength = 3.0;
    double m_dReserved1 = 0;
    double m_dReserved2 = 0;
    double m_dAboveBackWall = 0;
    int32_t m_nOneSide = 0;
    TMaterial m_Material;
};

// One stopper block: height, width, inner-side height, top width, outer-side distance.
struct TStopper {
    double height = 1.8;
    double width = 0.5;
    double innerHeight = 1.8;
    double topWidth = 0.5;
    double outerDistance = 0;
};

// The two stopper blocks at the ends of the cap beam or bearing seat: the alike flag (the right
// block takes the left block's values), their length along the bridge, the left and the right block.
struct TStopperBlock {
    // With the alike flag the right arguments are ignored. An inner-side height of zero or within
    // 2^-32 of the height becomes the height; a top width likewise the width.
    void SetValues(int alike, double length, double leftHeight, double leftWidth, double leftInnerHeight,
        double leftTopWidth, double leftOuterDistance, double rightHeight, double rightWidth, double rightInnerHeight,
        double rightTopWidth, double rightOuterDistance);
    void GetValues(int& alike, double& length, double& leftHeight, double& leftWidth, double& leftInnerHeight,
        double& leftTopWidth, double& leftOuterDistance, double& rightHeight, double& rightWidth,
        double& rightInnerHeight, double& rightTopWidth, double& rightOuterDistance) const;
    // "<挡块>": the length, then one block (alike) or each block of some height under its heading.
    std::string WriteText(std::string& text, CUnicodeTextFile* file) const;

    int32_t m_nAlike = 0;
    double m_dLength = 1.2;
    TStopper m_Left;
    TStopper m_Right;
};

// 9 doubles (4 for the slab and the cone), no ints, no strings.
CArchive& operator<<(CArchive& ar, const TBackWall& w);
CArchive& operator>>(CArchive& ar, TBackWall& w);
CArchive& operator<<(CArchive& ar, const TApproachSlab& s);
CArchive& operator>>(CArchive& ar, TApproachSlab& s);
CArchive& operator<<(CArchive& ar, const TConeSlope& c);
CArchive& operator>>(CArchive& ar, TConeSlope& c);
// 9 doubles and the flag, then the material's record (read in any case).
CArchive& operator<<(CArchive& ar, const TWingWall& w);
CArchive& operator>>(CArchive& ar, TWingWall& w);
// 11 doubles (length, left block, right block) and the alike flag.
CArchive& operator<<(CArchive& ar, const TStopperBlock& b);
CArchive& operator>>(CArchive& ar, TStopperBlock& b);
