#pragma once
// The piles under a support: shape and size, pile type, arrangement with rows, columns and
// spacings, lengths, the offset of the group centre, the layout angle and every pile's position.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/Material.h"
#include "model/sections/PolygonSection.h"
#include "platform/Archive.h"
#include "sketch/LabelPlacement.h"

class CPictal;
class CUnicodeTextFile;

// The plan position of one pile: x across the bridge, y along it (m).
class CCoord {
public:
    CCoord() = default;
    CCoord(double x, double y) : x(x), y(y) {}
    double x = 0.0;
    double y = 0.0;
};

CArchive& operator<<(CArchive& ar, const CCoord& c);
CArchive& operator>>(CArchive& ar, CCoord& c);

// The side of a pile in the direction a rule measures: a round pile's diameter either way; a
// rectangular pile's first size along the bridge and its second across (size2 below 0: square), as
// the plan draws the rectangle and the calculation takes its widths.
double PileSide(int shape, double size, double size2, bool across);
// Whether two of the piles stand on or in one another: round piles (shape 0) closer than their
// diameter centre to centre; rectangular ones (shape 1) closer than their side across and, at once,
// than their side along (their outlines overlap). Piles that merely touch do not.
bool PilesOverlap(const std::vector<CCoord>& centres, int shape, double size, double size2);

// The centres of a regular or quincunx arrangement as the group places them (TPileGroup::SetLayout)
// and the calculation and the drawings take them: nx piles a row across, ny rows along, the spacings
// across and along, the offset of the group centre (eccX, eccY) and the layout angle in degrees (90
// square; else the rows shift across with the skew). A quincunx whose rows or columns do not suit it
// is laid out regular; the irregular arrangement has none of these centres (its own list).
std::vector<CCoord> LayoutCentres(int arrangement, double nx, double ny, double sx, double sy, double eccX,
    double eccY, double angle);
// How many piles LayoutCentres gives, without laying them out (a count too large to draw is told).
double LayoutPileCount(int arrangement, double nx, double ny);
// The most piles a drawing shows one by one, above the most any calculation takes (each structure
// names its own: kLargestPileCount of its class); a larger group, refused at Calculate with its
// counts named, draws none rather than hold the window while its piles are drawn.
constexpr int kLargestDrawnPileCount = 10000;

// A part of a plan that piles may stand in (x across, y along, metres): between left and right
// across and near and far along, its sides across leaning by shear (x moves by y × shear: the
// cotangent of the skew of a cap parallel to the bridge axis, 0 square).
struct TPlanBox {
    double left = 0, right = 0, nearSide = 0, farSide = 0, shear = 0;
};
// Whether every pile, round (shape 0, diameter size) or rectangular (size along, size2 across),
// lies whole within one of the boxes, its edge touching a box's edge included. No boxes: true.
bool PilesWithin(const std::vector<CCoord>& centres, int shape, double size, double size2,
    const std::vector<TPlanBox>& boxes);

// A part of a plan that must lie whole within an outline (x across, y along, metres): a circle of
// the diameter `across` about (x, y) when round, else a rectangle `across` wide and `along` long
// about it.
struct TPlanFootprint {
    double x = 0, y = 0;
    bool round = false;
    double across = 0, along = 0;
};
// Whether every footprint lies whole within a plan outline: inside its first loop and outside every
// further loop (a hole), no edge of the outline passing through it; one that touches an edge is
// within. No loops: true.
bool FootprintsWithinOutline(const std::vector<TPlanFootprint>& parts, const std::vector<TLoop>& loops);
// Where a footprint reaches past an edge of such an outline. The outline's own axes are taken as
// x + lean y, y of the footprint's (so that a side of a block square in its own axes, which leans
// by -lean here, counts as a side): an edge that runs more along than across in them is a side,
// and how far the footprint reaches past it is measured across; any other edge's is measured
// along. Only the part of the footprint level with the edge counts (within its span along for a
// side, across for another edge), and only where some of it lies outside the loops there; an edge
// of a notch or a hole counts only where the footprint crosses it (one wholly past it stands on
// another part of the outline, or leaves it by another edge). A round footprint is taken as its
// square.
struct TOutlineBreach {
    size_t loop = 0, edge = 0;  // the edge from point `edge` of the loop to the next
    bool side = false;          // a side (measured across), else a front or back edge (measured along)
    int outward = 0;            // the way out of the outline past the edge: -1 to smaller x (or y), +1 to larger
    bool outermost = false;     // the edge lies at the outline's end that way in its own axes (no notch or hole)
    double distance = 0;        // how far past the edge's line the footprint reaches
    // Whether the footprint's end at the smaller (near) and at the larger (far) y, for a side, or
    // x, for another edge, lies past the edge.
    bool nearEnd = false, farEnd = false;
};
std::vector<TOutlineBreach> FootprintBreaches(const TPlanFootprint& part, const std::vector<TLoop>& loops, double lean);
// The same for piles at the centres, round (shape 0, diameter size) or rectangular (size along,
// size2 across).
bool PilesWithinOutline(const std::vector<CCoord>& centres, int shape, double size, double size2,
    const std::vector<TLoop>& loops);

// Where a plan's coordinate labels may stand, in drawing units: the outlines drawn with the plan
// besides its piles (axes, a cap, columns), the frame the labels keep within (empty: anywhere), and
// the wanted and the least readable label height.
struct TPlanLabelRoom {
    CSketchOutlines outlines;
    TSketchBox frame;
    double wanted = 0;
    double readable = 0;
};

struct TPileGroup {
    enum { Driven = 0, Bored = 1, EndBearing = 2 };
    enum { Regular = 0, InnerQuincunx = 1, OuterQuincunx = 2, Irregular = 3 };

    TPileGroup();
    TPileGroup(const TPileGroup& other);
    TPileGroup& operator=(const TPileGroup& other);

    // SetPileType(type, length, embedment, scour), then a round shape of the size, then SetLayout.
    void Set(int type, int arrangement, double size, double nx, double ny, double sx, double sy, double length,
        double embedment, double scour);
    // Stores the layout and generates the positions (the irregular arrangement keeps its own). A
    // quincunx whose counts do not fit it is stored and generated as the regular arrangement.
    void SetLayout(int arrangement, double nx, double ny, double sx, double sy);
    // Whether an arrangement lays out these counts: a quincunx needs an odd number of rows along the
    // bridge (ny), 3 or more, and the inner one 2 columns across (nx) or more, the outer one 1; the
    // other arrangements take any counts.
    static bool QuincunxRowsFit(int arrangement, double ny);
    static bool QuincunxColumnsFit(int arrangement, double nx);
    void GetLayout(int& arrangement, double& nx, double& ny, double& sx, double& sy) const;
    // The embedment is stored as 0 unless the piles are end-bearing (type 2).
    void SetPileType(int type, double length, double embedment, double scour);
    void GetPileType(int& type, double& length, double& embedment, double& scour) const;
    // Round piles keep -1 as second size; a rectangular pile's negative second size becomes the size.
    void SetShape(int shape, double size, double size2);
    void GetShape(int& shape, double& size, double& size2) const;
    void SetMaterial(int concrete, int mainBar, int mainBarDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainBarDiameter, double& cover) const;
    void SetEccentricity(double x, double y);
    void GetEccentricity(double& x, double& y) const;
    // The layout angle in degrees (the positions are not regenerated).
    void SetAngle(double degrees) { m_dAngle = degrees; }
    double GetAngle() const { return m_dAngle; }
    // Pile length, plus the rock embedment of an end-bearing pile.
    double GetTotalLength() const;
    int GetCount() const { return m_nCount; }
    // Irregular arrangement only: n piles at (0, 0).
    void SetCount(int n);
    // Position of pile i; an index beyond the last pile gives the last one, a negative index the first.
    CCoord GetCoord(int i) const;
    void SetCoord(int i, const CCoord& c);
    // The plan extent of the pile centres, widened by half the size; all 0 without piles.
    void GetExtent(double& xmin, double& ymin, double& xmax, double& ymax) const;
    // A pile's side across (true) or along (false) the bridge, as PileSide gives it.
    double GetSide(bool across) const { return PileSide(m_nShape, m_dSize, m_dSize2, across); }
    // What the piers count as the group's length along (false) or width across (true) the bridge:
    // the extent in that direction plus the pile size.
    double GetSpan(bool across) const;

    // The calculation-book text; appended to the book when one is given.
    std::string WriteText(std::string& text, CUnicodeTextFile* file) const;
    // Elevation (1), plan (2) or side (3) of the piles; view 0 draws nothing. The elevation (looking
    // along the bridge) draws and labels a pile's side across, the side view its side along
    // (PileSide). A plan with coordinates labels every pile with its centre as the pile editors show
    // the numbers, placed by PlaceLabels (sketch/LabelPlacement.h) at its own pile: beside it (above
    // it wherever that is free, every label alike), else within it, else joined to it by a thin
    // leader that crosses no other pile and ends on the text, clear of the piles, their crosses and
    // dimensions, the other labels and the room's outlines, at one height; the labels the room has
    // no place for at that height share a smaller one (down to one drawing unit, read by zooming
    // in), never left out. A group of more than kLargestDrawnPileCount piles draws none.
    void Draw(CPictal* pictal, int view, bool clear, double x0, double y0, double angle, double scale,
        bool dimensions, double spare, bool numbers, bool coordinates, const TPlanLabelRoom* room = nullptr) const;

    double m_dSize = 1.2;
    int32_t m_nPileType = Bored;
    int32_t m_nArrangement = Regular;
    TMaterial m_Material;
    double m_dNx = 3;
    double m_dNy = 2;
    double m_dSx = 3.25;
    double m_dSy = 4.0;
    double m_dLength = 10.0;
    double m_dEmbedment = 0.0;
    double m_dScour = 0.0;
    double m_dEccX = 0.0;
    double m_dEccY = 0.0;
    double m_dAngle = 90.0;
    int32_t m_nShape = 0;  // 0 round, 1 rectangular
    double m_dSize2 = -1.0;
    std::vector<CCoord> m_Coords;
    int32_t m_nCount = 0;
};

CArchive& operator<<(CArchive& ar, const TPileGroup& g);
CArchive& operator>>(CArchive& ar, TPileGroup& g);
