#pragma once
// Room at the edges of a drawing that the control fits to its window. The control fits the extent
// of everything drawn to the window less a few pixels, so that a drawing's outermost stroke (a pile
// tip, a centre line, a dimension) stands on the window's edge. A hidden frame drawn round the
// drawing with some room to spare becomes that extent instead: the drawing then stands inside the
// window with the room around it, at any size of the window.
#include <functional>
#include <string>
#include <vector>

#include "sketch/LabelPlacement.h"
#include "sketch/PictalRecorder.h"

class CPictal;

// The extent of recorded drawing calls, taken generously: lines, polylines, rectangles (turned or
// not), circles and arcs (their whole circles), texts (measured as labels are; a turned text as a
// square of its length), titles with their rules, dimensions with the band their text stands in (on
// the left of the measured line, seen along it). Calls drawn invisible count too (the control counts
// them). Empty when nothing was drawn.
TSketchBox RecordedExtent(const std::vector<TPictalCall>& calls);

// The extent `draw` draws (RecordedExtent), measured in a recording stand-in; empty when it draws
// nothing.
TSketchBox MeasureDrawing(const std::function<void(CPictal*)>& draw);

// A view's title (DrawTitle's sizes) centred over the view's extent, standing as the previews' titles
// stand over their views: its text a text height and a half above the extent's top, its rules between.
// Nothing is drawn over an empty extent.
void DrawTitleOver(CPictal* ctl, const TSketchBox& view, const std::string& text, int height, int line2line,
    int line2text, int lineWidth, int colour);
// The height such a title takes above its view's extent.
double TitleRoom(int height, int line2line, int line2text);

// The room the drawing previews leave: a 25th of the drawing's larger side on every side.
inline constexpr double kPreviewRoom = 0.04;

// The layer of the hidden frame.
inline constexpr const char* kDrawingFrameLayer = "图框";

// Lets `draw` draw into the control, then draws the hidden frame round what it drew, `room` (a
// fraction of the drawing's larger side) off it on every side, and updates the control. The
// drawing is made twice, once into a recording stand-in to measure it: `draw` must draw the same
// both times. Nothing is framed when nothing was drawn.
void DrawWithRoom(CPictal* ctl, const std::function<void(CPictal*)>& draw, double room);
