#pragma once
// Polygon sections: CSectionPointsShape (kind 2, "节点型"), an outer loop of points with holes, and
// CSectionLinesShape (kind 3, "节线型"), a section symmetric about the vertical axis given by levels
// (height, full outer width, full hole width), whose outline runs straight from level to level.
//
// Invariant kept by every setter and reader: the parameters hold the polygon encoding of the loops
// [nLoops, N0, x, y, ..., N1, x, y, ...], and the loops hold the outline of the levels. Loops run
// counter-clockwise; loop 0 is the outer boundary, every further loop a hole.
#include <vector>

#include "model/sections/SectionShape.h"

// A point of a loop (also a pile coordinate).
struct TPoint {
    double x = 0;
    double y = 0;
    TPoint() = default;
    TPoint(double px, double py) : x(px), y(py) {}
    void Set(double px, double py) { x = px; y = py; }
    bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};

// One level of a levels section: its height, the full width of the section and the full width of
// the hole at that height (0 where there is none).
struct TLine {
    double y = 0;
    double outer = 0;
    double inner = 0;
    TLine() = default;
    TLine(double py, double pouter, double pinner) : y(py), outer(pouter), inner(pinner) {}
    TLine(const TLine&) = default;
    TLine& operator=(const TLine&) = default;
    virtual ~TLine() = default;
    void Set(double py, double pouter, double pinner) { y = py; outer = pouter; inner = pinner; }
    void Get(double& py, double& pouter, double& pinner) const { py = y; pouter = outer; pinner = inner; }
};

using TLoop = std::vector<TPoint>;

// The smallest element (the smallest magnitude with byAbsolute; the element itself is returned);
// a one-element array gives its element, an empty array 0.
double ArrayMin(const std::vector<double>& values, bool byAbsolute = false);
// The largest element (the largest magnitude with byAbsolute); one element: itself; empty: 0.
double MaxOfArray(const std::vector<double>& values, bool byAbsolute = false);

class CSectionPointsShape : public CSectionShape {
public:
    CSectionPointsShape();
    CSectionPointsShape(const CSectionPointsShape& other);
    // The base assignment, then the loops rebuilt from the parameters.
    CSectionPointsShape& operator=(const CSectionPointsShape& other);

    void ConvertUnits(int newUnit) override;
    void CalcProperties() override;
    // The outline: every edge of every loop, turned by angle (degrees) about (x0, y0), unscaled.
    void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
              double reserved) override;
    // Area (outer loop less the holes) after moving the outer loop inwards by d and every hole
    // outwards by d.
    double GetAreaAtOffset(double d) override;
    // Perimeter of the outer loop moved inwards by d.
    double GetPerimeterAtOffset(double d) override;
    std::unique_ptr<CSectionShape> Clone() const override;

    // Kind 2 "节点型", then the calculation length and the unit code.
    virtual void InitKind(double calcLength, int unit);
    virtual double GetWidth() const { return m_xMax - m_xMin; }
    virtual double GetHeight() const { return m_yMax - m_yMin; }

    // InitKind, copy of the loops, parameters rebuilt, properties computed.
    void SetLoops(const std::vector<TLoop>& loops, double calcLength, int unit);
    void GetLoops(std::vector<TLoop>& loops) const { loops = m_loops; }
    const std::vector<TLoop>& Loops() const { return m_loops; }
    // parameters = [nLoops, N0, x, y, ..., N1, ...].
    void BuildParamsFromLoops();
    // The reverse. Returns false (and leaves no loops) when the counts do not fit the parameter
    // list; an empty list gives no loops.
    bool BuildLoopsFromParams();
    // Each loop moved by d: the outer loop towards its inside, every hole away from its inside.
    void OffsetLoops(std::vector<TLoop>& out, double d) const;

    double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;  // outer loop as last computed
    std::vector<TLoop> m_loops;

protected:
    void Load(CArchive& ar) override;
    // Loops from the freshly read parameters; a damaged encoding throws CArchiveException.
    void RebuildAfterRead(CArchive& ar);
    void ScaleLoops(double f);
};

class CSectionLinesShape : public CSectionPointsShape {
public:
    CSectionLinesShape();
    CSectionLinesShape(const CSectionLinesShape& other);
    // The points assignment, then the levels rebuilt from the loops.
    CSectionLinesShape& operator=(const CSectionLinesShape& other);

    void ConvertUnits(int newUnit) override;
    std::unique_ptr<CSectionShape> Clone() const override;
    // Kind 3 "节线型", then the calculation length and the unit code.
    void InitKind(double calcLength, int unit) override;
    // View 0 nothing; otherwise cleared first when asked, view 2 the elevation, 3 the side view,
    // then the drawing refreshed.
    virtual void DrawView(CPictal* ctl, int view, bool clearFirst, double x0, double y0, double angle,
                          double scale, int reserved, double slopeAngle, double depth);

    // InitKind (of the actual kind), copy of the levels, loops, parameters and properties built.
    void SetLines(const std::vector<TLine>& levels, double calcLength, int unit);
    void GetLines(std::vector<TLine>& levels) const { levels = m_lines; }
    const std::vector<TLine>& Lines() const { return m_lines; }
    // Loops from the levels (none for fewer than 2 levels).
    void BuildLoopsFromLines();
    // Levels from the loops (the loops are built from the levels first when there are none).
    void BuildLinesFromLoops();
    // Loops from the levels when there are none, then the parameters from the loops.
    void UpdateParams();

    void DrawElevation(CPictal* ctl, double x0, double y0, double angle, double scale,
                       double slopeAngle);
    // The side view: the levels along from x0 (back from it when the angle, 180, turns the view
    // round), the depth up from y0.
    void DrawSide(CPictal* ctl, double x0, double y0, double angle, double scale, double depth);

    std::vector<TLine> m_lines;  // bottom to top

protected:
    void Load(CArchive& ar) override;
};
