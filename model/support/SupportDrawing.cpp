/*
 * Draws a pier's side-view preview. The view's layer is added and activated, and only views 0 and
 * 3 get the title and DrawSide at scale 100, placed from the pier's height and half its length
 * plus 400. A null pictal draws nothing.
 */
#include "model/support/SupportDrawing.h"

#include <string>

#include "model/GeneralAPData.h"
#include "sketch/Pictal.h"

void DrawPierSideViews(CGeneralAPData& pier, CPictal* pictal, bool dimensions, int view)
{
    if (!pictal)
        return;
    constexpr int kBlue = 0xFF0000;
    int s1 = 0, s2 = 0, s4 = 0, s5 = 0, s6 = 0;
    double s3 = 0;
    pictal->GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
    const std::string layer = DrawingLayerName(view);
    AddDrawingLayer(pictal, layer, true);
    ActivateDrawingLayer(pictal, layer);
    const double h = pier.GetDrawingHeight(0) * 100;
    const double w = pier.GetLengthAlong(0) * 100;
    if (view == 0 || view == 3) {
        DrawTitle(pictal, w / 2 + 400, h + 250, "侧面图", s2, s4, s5, s6, kBlue, 1);
        pier.DrawSide(pictal, w / 2 + 400, h + 100, dimensions, true, 100, false, false);
    }
    UpdateDrawing(pictal);
}
