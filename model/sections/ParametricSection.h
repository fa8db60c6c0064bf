#pragma once
// Sections of fixed shape: the circle (kind 1, closed-form properties) and the flanged and
// rectangular levels sections: T (4), rectangle (5), I (6) and box (7). The levels kinds keep their
// outline as levels and compute their properties with the polygon calculation.
//
// The six levels of the T and I (bottom to top): levels 0 and 1 bound the bottom flange (width the
// outer width of level 0, thickness y1 - y0), levels 2 and 3 the web (width of level 2), levels 4
// and 5 the top flange (width of level 4, thickness y5 - y4).
#include "model/sections/PolygonSection.h"

class CSectionCircle : public CSectionShape {
public:
    CSectionCircle();
    CSectionCircle(const CSectionCircle&) = default;
    CSectionCircle& operator=(const CSectionCircle&) = default;

    // Kind 1 "圆形", parameters [radius], the length and unit, then the properties.
    void SetCircle(double radius, double calcLength, int unit);
    // 2 x radius (0 for a circle without parameters).
    virtual double GetDiameter() const;

    void ConvertUnits(int newUnit) override;
    // A = pi r^2, P = 2 pi r, height = width = 2r, Sx = Sy = 0, Ix = Iy = pi r^4 / 4, ix = iy = r / 2,
    // fibre distances r. A circle without parameters gets zero properties.
    void CalcProperties() override;
    // The circle with two diameter dimensions "D=<>".
    void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
              double reserved) override;
    std::string WriteText(CUnicodeTextFile* file) override;
    // Area of the circle of radius r - d.
    double GetAreaAtOffset(double d) override;
    double GetPerimeterAtOffset(double d) override;
    std::unique_ptr<CSectionShape> Clone() const override;
};

class CSectionTeeShape : public CSectionLinesShape {
public:
    CSectionTeeShape();
    CSectionTeeShape(const CSectionTeeShape&) = default;
    CSectionTeeShape& operator=(const CSectionTeeShape&) = default;

    // Only the calculation length and the unit code (the kind stays the constructor's).
    void InitKind(double calcLength, int unit) override;
    // The flanged outline with five dimensions.
    void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
              double reserved) override;
    // The flanged text; throws std::invalid_argument with fewer than 6 levels.
    std::string WriteText(CUnicodeTextFile* file) override;
    std::unique_ptr<CSectionShape> Clone() const override;

protected:
    // Only the subclasses set other kinds.
    explicit CSectionTeeShape(int kind, const char* name, size_t zeroParams);
};

class CSectionRectangle : public CSectionTeeShape {
public:
    CSectionRectangle();
    CSectionRectangle(const CSectionRectangle&) = default;
    CSectionRectangle& operator=(const CSectionRectangle&) = default;

    // Kind 5 "矩形", the calculation length and the unit code.
    void InitKind(double calcLength, int unit) override;
    // The rectangle with its width and height dimensions.
    void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
              double reserved) override;
    std::string WriteText(CUnicodeTextFile* file) override;
    std::unique_ptr<CSectionShape> Clone() const override;
};

class CSectionHeeShape : public CSectionTeeShape {
public:
    CSectionHeeShape();
    CSectionHeeShape(const CSectionHeeShape&) = default;
    CSectionHeeShape& operator=(const CSectionHeeShape&) = default;
    std::unique_ptr<CSectionShape> Clone() const override;
};

class CSectionBoxShape : public CSectionTeeShape {
public:
    CSectionBoxShape();
    CSectionBoxShape(const CSectionBoxShape&) = default;
    CSectionBoxShape& operator=(const CSectionBoxShape&) = default;

    // Kind 7 "箱形", the calculation length and the unit code.
    void InitKind(double calcLength, int unit) override;
    // A box draws nothing.
    void Draw(CPictal* ctl, double x0, double y0, double angle, double scale, bool visible,
              double reserved) override;
    // A box prints nothing: an empty text, nothing written.
    std::string WriteText(CUnicodeTextFile* file) override;
    std::unique_ptr<CSectionShape> Clone() const override;
};
