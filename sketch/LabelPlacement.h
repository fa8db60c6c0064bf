#pragma once
// Where the labels of a sketch stand. Each label names a thing of the sketch (a pile) and stands at
// it: beside it, every label trying the same places in the same order (above it first, then below,
// then right and left of it), so that the labels of a group stand alike, at the first place that is
// free, stands clearly nearer it than any other thing (by half a height) and half a height off it
// at most; where none is, within the thing itself when it holds the label; where it does not, at a
// free place further off, joined to the thing by a leader that crosses no other thing and no label
// and ends on the text. A place is free when its rectangle lies within the frame and is clear of
// every outline, of every other thing and of the labels and leaders placed before it. So a label is
// never read as another thing's.
// The labels share one height: the wanted height when every label finds a place beside its own thing
// there, else the height that places every label with the fewest leaders, then the fewest within
// their things (of as good, the larger), never below the least readable one; where not every label
// finds a place at the least readable height (none does at a larger one), that. The labels that
// find no place at that height share a second, smaller one: the largest at which every one of them
// finds a place, down to the least height given (text a viewer zooms into); with no least height
// they are left out. Only a label that finds no free place even at the least height is written where it is clear
// of the other things alone, within its own where it can.
// Coordinates are the drawing's (y up); texts are measured generously, so that the text the
// drawing control writes is never wider than its rectangle.
#include <string>
#include <vector>

struct TSketchBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool IsEmpty() const { return !(right > left) || !(top > bottom); }
    bool Overlaps(const TSketchBox& other) const;
    bool Within(const TSketchBox& other) const;
    TSketchBox Widened(double by) const { return {left - by, bottom - by, right + by, top + by}; }
    // Grown to hold the other box too.
    void Add(const TSketchBox& other);
};

// What labels keep clear of: lines (an axis, the edges of a cap, a column or a beam), discs (a round
// pile with its inside) and boxes (a square pile, a dimension with its text). A disc or a box that is
// a label's own thing is no outline for that label: it may stand within it.
class CSketchOutlines {
public:
    void AddLine(double x1, double y1, double x2, double y2);
    // The four edges of the box (its inside stays free for labels).
    void AddRectangle(const TSketchBox& box);
    void AddDisc(double x, double y, double r);
    void AddBox(const TSketchBox& box);
    void Add(const CSketchOutlines& other);
    // Whether the box touches any of them.
    bool Hits(const TSketchBox& box) const;
    // The extent of everything added (empty when nothing was).
    TSketchBox Extent() const;

    struct TLine {
        double x1, y1, x2, y2;
    };
    struct TDisc {
        double x, y, r;
    };
    const std::vector<TLine>& Lines() const { return m_lines; }
    const std::vector<TDisc>& Discs() const { return m_discs; }
    const std::vector<TSketchBox>& Boxes() const { return m_boxes; }

private:
    std::vector<TLine> m_lines;
    std::vector<TDisc> m_discs;
    std::vector<TSketchBox> m_boxes;
};

// The width of a label of digits, signs and points at the height (at least what the control writes).
double EstimatedTextWidth(const std::string& text, double height);
// The rectangle of a text written at (x, y) with the control's alignment: 0, 6, 2 the top's left,
// middle, right; 8, 14, 10 the bottom's.
TSketchBox TextBox(const std::string& text, double x, double y, double height, int alignment);
// Whether a segment touches a box.
bool SegmentHitsBox(double x1, double y1, double x2, double y2, const TSketchBox& box);
// Whether a segment touches a disc (its inside included).
bool SegmentHitsDisc(double x1, double y1, double x2, double y2, double x, double y, double r);

// A label beside a thing: the thing's box (or the disc within it: round) and the side along towards
// the group's middle (1 above, else below), where a label that takes a leader stands first.
struct TLabelRequest {
    std::string text;
    TSketchBox body;
    int towardsY = 0;
    bool round = false;
};

// How far a box stands from a label's thing (its box, or the disc within it): 0 where they meet.
double DistanceToThing(const TLabelRequest& thing, const TSketchBox& box);

struct TLabelPlace {
    double x = 0, y = 0;
    int alignment = 0;
};

// The places a label tries at a height, in order: above the thing, then below it (each centred,
// then beginning or ending just beside its middle, off an axis through it, then beginning at its
// left edge or ending at its right edge), then right and left of it (centred on it, then at its
// top, then at its bottom); last the places along once more, two heights further off (beyond a
// dimension that stands beside the thing), towards the group's middle first, which stand away from
// it and so take a leader. Each of the others stands a gap of 0.15 heights off the thing.
std::vector<TLabelPlace> CandidatePlaces(const TLabelRequest& request, double height);
// The places a label tries within its thing at a height, in order: centred on its middle, then in
// rows above the middle, nearest first, then below it (each row centred, then beginning just right
// of the middle, then ending just left of it, off a cross or an axis through the middle). Only those
// whose rectangle, with a margin, lies within the thing.
std::vector<TLabelPlace> PlacesWithin(const TLabelRequest& request, double height);

struct TSketchSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The leader that joins a label's box, written with the alignment, to its thing: from the point
// nearest the thing's middle of the part of the box the text surely covers (the text may be
// narrower than its box), towards that middle, ending on the thing's outline.
TSketchSegment LeaderLine(const TLabelRequest& thing, const TSketchBox& box, int alignment);

struct TPlacedLabel {
    bool shown = false;
    TLabelPlace place;
    TSketchBox box;
    bool leader = false;  // the label stands away from its thing: a leader joins it to its own
    TSketchSegment leaderLine;
    bool within = false;  // the label stands within its own thing
    double height = 0;    // the placement's height, or the smaller one the label found its place at
};

struct TLabelPlacement {
    double height = 0;
    std::vector<TPlacedLabel> labels;  // one per request, in the requests' order
    int Shown() const;
    int Led() const;     // the labels joined to their things by leaders
    int Within() const;  // the labels within their things
};

// frame: where the labels must stay (an empty box: anywhere). wanted and readable: the heights; a
// readable height above the wanted one is the one height tried. least: the smallest height a label
// that finds no place at the shared one may take (0: such a label is left out).
TLabelPlacement PlaceLabels(const std::vector<TLabelRequest>& requests, const CSketchOutlines& outlines,
    const TSketchBox& frame, double wanted, double readable, double least = 0);
