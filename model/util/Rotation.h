#pragma once
// A plane rotation about a centre, counter-clockwise by an angle in radians.
#include <cmath>

struct TRotation {
    double centreX = 0.0;
    double centreY = 0.0;
    double angle = 0.0;  // radians, counter-clockwise

    double RotatedX(double x, double y) const
    {
        return centreX + std::cos(angle) * (x - centreX) - std::sin(angle) * (y - centreY);
    }
    double RotatedY(double x, double y) const
    {
        return centreY + std::cos(angle) * (y - centreY) + std::sin(angle) * (x - centreX);
    }
};
