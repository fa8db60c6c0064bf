// Drawings of the section kinds through the drawing control.
#include "model/sections/ParametricSection.h"
#include "model/sections/PolygonSection.h"

void CSectionPointsShape::Draw(CPictal*, double, double, double, double, bool, double) {}
void CSectionLinesShape::DrawView(CPictal*, int, bool, double, double, double, double, int, double, double) {}
void CSectionLinesShape::DrawElevation(CPictal*, double, double, double, double, double) {}
void CSectionLinesShape::DrawSide(CPictal*, double, double, double, double, double) {}
void CSectionCircle::Draw(CPictal*, double, double, double, double, bool, double) {}
void CSectionTeeShape::Draw(CPictal*, double, double, double, double, bool, double) {}
void CSectionRectangle::Draw(CPictal*, double, double, double, double, bool, double) {}
