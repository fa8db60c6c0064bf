#pragma once
// Geometry records of the drawing control: a world point and a world rectangle.
#include <QPoint>
#include <QRect>

struct TXPoint {
    double x = 0.0;
    double y = 0.0;

    TXPoint() = default;
    TXPoint(double px, double py) : x(px), y(py) {}
    explicit TXPoint(const QPoint& p) : x(p.x()), y(p.y()) {}

    TXPoint& operator+=(const TXPoint& p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    void Set(double px, double py)
    {
        x = px;
        y = py;
    }
};

// A rectangle in world units: top is the smallest y, bottom the largest.
struct TXRect {
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    TXPoint center;

    TXRect() = default;
    TXRect(double t, double l, double r, double b) : top(t), left(l), right(r), bottom(b) {}
    // From a device rectangle: its top, left, right and bottom edges as they stand.
    explicit TXRect(const QRect& r)
        : top(r.top()), left(r.left()), right(r.left() + r.width()), bottom(r.top() + r.height())
    {
    }

    void SetToPoint(const TXPoint& p)
    {
        top = bottom = p.y;
        left = right = p.x;
    }
    void Set(double t, double l, double r, double b)
    {
        top = t;
        left = l;
        right = r;
        bottom = b;
    }
    TXPoint CenterPoint()
    {
        center.Set((left + right) / 2.0, (top + bottom) / 2.0);
        return center;
    }
    double Height() const { return bottom > top ? bottom - top : top - bottom; }
    double Width() const { return right > left ? right - left : left - right; }
    void AddPoint(const TXPoint& p)
    {
        if (p.x < left) left = p.x;
        if (p.x > right) right = p.x;
        if (p.y < top) top = p.y;
        if (p.y > bottom) bottom = p.y;
    }
    void AddRect(const TXRect& r)
    {
        AddPoint(TXPoint(r.left, r.top));
        AddPoint(TXPoint(r.right, r.bottom));
    }
};
