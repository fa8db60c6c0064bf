#pragma once
// What the supports' drawings share: the preview of a pier (its side view
// with the title "侧面图" at scale 100, on the layer of the view).
class CGeneralAPData;
class CPictal;

// View 0 (all) or 3 (side): the title and the support's DrawSide at scale 100 with the detail
// dimensions; views 1 and 2 an empty layer. The layer "图层<view>" is added and made active first.
void DrawPierSideViews(CGeneralAPData& pier, CPictal* pictal, bool dimensions, int view);
