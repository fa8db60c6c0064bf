#pragma once
// Section shapes: the cross-section of a member (column, pier shaft, cap, footing outline) given by
// its parameters in a length unit, with a calculation length and fourteen computed properties.
//
// CSectionShape is the base of the family (kind codes in SectionKind); the polygon kinds are in
// PolygonSection.h and the circle, T, rectangle, I and box in ParametricSection.h.
//
// Stored layouts: writers and readers take the value-record layout when the archive's
// IsNewFileFormat() is set (the project-information record read or written on that archive sets it)
// and the older raw layout otherwise, so that a file keeps the layout its own date selects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CPictal;
class CUnicodeTextFile;

// Kind codes of the section family; any other code stands for a plain CSectionShape.
enum SectionKind : int32_t {
    SECTION_PLAIN = 0,
    SECTION_CIRCLE = 1,      // "圆形"
    SECTION_POINTS = 2,      // "节点型"
    SECTION_LINES = 3,       // "节线型"
    SECTION_TEE = 4,         // "T型"
    SECTION_RECTANGLE = 5,   // "矩形"
    SECTION_HEE = 6,         // "I型"
    SECTION_BOX = 7,         // "箱形"
};

// The zero threshold of geometry: magnitudes not above 2^-32 count as zero.
inline constexpr double kSectionZero = 2.3283064365386963e-10;

class CSectionShape {
public:
    static constexpr int kValueCount = 16;

    CSectionShape();
    CSectionShape(const CSectionShape& other);
    virtual ~CSectionShape();
    // Copies the name, the parameters, unit and kind codes, all doubles and both mirror flags.
    CSectionShape& operator=(const CSectionShape& other);

    // The one archive routine of every kind: the value-record layout or, when the archive is not in
    // the new file format, the older raw layout (which holds no name). Only the base fields are read and written (no kind rebuilds its loops here).
    // Throws CArchiveException on a truncated stream or a parameter count the stream cannot hold.
    virtual void Serialize(CArchive& ar);
    // Multiplies every length by UnitRatio(unit code, newUnit) and recomputes the properties. The
    // unit code itself stays: the caller sets it with SetUnitCode afterwards.
    virtual void ConvertUnits(int newUnit);
    // Computes the fourteen properties from the parameters (the plain section computes nothing).
    virtual void CalcProperties();
    virtual double GetReservedValue(int index) const;
    // Draws the section into the drawing control (the plain section draws nothing).
    virtual void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
                      double reserved);
    // Returns the kind's description text for the calculation book and, when a file is given and
    // the text is not empty, appends it at the end of the file.
    virtual std::string WriteText(CUnicodeTextFile* file);
    // Area of the section shrunk by d on every side (the plain section: a rectangle).
    virtual double GetAreaAtOffset(double d);
    // Perimeter of the section shrunk by d on every side.
    virtual double GetPerimeterAtOffset(double d);
    // A copy of the same kind (the framework's dynamic creation plus assignment).
    virtual std::unique_ptr<CSectionShape> Clone() const;

    void SetCalcLength(double length) { m_dCalcLength = length; }
    void SetUnitCode(int unit) { m_nUnit = unit; }
    int GetUnitCode() const { return m_nUnit; }
    int GetKind() const { return m_nKind; }
    // A copy of the kind name.
    std::string GetName() const { return m_strName; }
    double GetCalcLength() const { return m_dCalcLength; }
    const std::vector<double>& GetParams() const { return m_params; }
    // The sixteen values (calculation length to the distance to the left fibre) in field order.
    std::array<double, kValueCount> GetValues() const;

    // Writes the layout the archive asks for (as Serialize storing).
    friend CArchive& operator<<(CArchive& ar, const CSectionShape& s);
    // Reads with the kind's own reader: the plain section and the circle read the base fields
    // only; the polygon kinds then rebuild their loops (and levels) from the parameters.
    friend CArchive& operator>>(CArchive& ar, CSectionShape& s);

    // Fields (public like the framework's data records: the books and the pile analysis read them).
    std::vector<double> m_params;  // the defining values; polygon encoding for the polygon kinds
    int32_t m_nUnit = 0;           // 0 m, 1 cm, 2 the third unit (factor 1000, "mcm")
    int32_t m_nKind = SECTION_PLAIN;
    std::string m_strName;         // kind name
    // The sixteen values, always handled as one block in this order.
    double m_dCalcLength = 0;      // member length for buckling ("计算长度")
    double m_dSecondLength = 0;    // a further member length, stored, copied and converted
    double m_dArea = 0;            // A
    double m_dPerimeter = 0;       // P (polygons: the outer loop only)
    double m_dHeight = 0;          // extent in y
    double m_dWidth = 0;           // extent in x
    double m_dSx = 0;              // integral of y dA about the origin
    double m_dSy = 0;              // integral of x dA about the origin
    double m_dIx = 0;              // about the horizontal axis through the centroid
    double m_dIy = 0;              // about the vertical axis through the centroid
    double m_dix = 0;              // sqrt(Ix / A)
    double m_diy = 0;              // sqrt(Iy / A)
    double m_dTop = 0;             // centroid to the largest y
    double m_dBottom = 0;          // centroid to the smallest y
    double m_dRight = 0;           // centroid to the largest x
    double m_dLeft = 0;            // centroid to the smallest x
    bool m_bMirrorY = false;       // property calculation negates every y first
    bool m_bMirrorX = false;       // property calculation negates every x first

protected:
    // The kind's reader behind operator>>.
    virtual void Load(CArchive& ar);
    // The sixteen values as one block, in field order.
    std::array<double*, kValueCount> Values();
    // Sets the fourteen computed properties (area to the distance to the left fibre) to 0.
    void ZeroProperties();
    // Appends text at the end of the file when both are there.
    static void AppendText(CUnicodeTextFile* file, const std::string& text);

private:
    void StoreRecord(CArchive& ar) const;
    void StoreRaw(CArchive& ar) const;
    void LoadRecord(CArchive& ar);
    void LoadRaw(CArchive& ar);
};

// Multiplies the coordinates of a polygon encoding [nLoops, N0, x, y, ..., N1, x, y, ...] by f,
// leaving the loop count and every point count unchanged. A list shorter than two values is left.
void ScalePolygonParams(std::vector<double>& params, double f);

// A count stored as a double, truncated toward zero; -1 when the value cannot be a count
// (negative, not finite or beyond 32 bits).
int64_t CountFromDouble(double v);

// A new section of the kind (1 circle, 2 points, 3 lines, 4 T, 5 rectangle, 6 I, 7 box, any other
// code the plain section), as the support result stream creates its elements.
std::unique_ptr<CSectionShape> CreateSectionShape(int kind);
