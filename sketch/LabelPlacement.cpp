#include "sketch/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGap = 0.15;     // between a label and its thing, in label heights
constexpr double kMargin = 0.08;  // kept free around a label, in label heights
constexpr double kStep = 0.9;     // each height tried is this part of the one before

}  // namespace

bool TSketchBox::Overlaps(const TSketchBox& o) const
{
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
}

bool TSketchBox::Within(const TSketchBox& o) const
{
    return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
}

void TSketchBox::Add(const TSketchBox& o)
{
    left = std::min(left, o.left);
    bottom = std::min(bottom, o.bottom);
    right = std::max(right, o.right);
    top = std::max(top, o.top);
}

void CSketchOutlines::AddLine(double x1, double y1, double x2, double y2) { m_lines.push_back({x1, y1, x2, y2}); }

void CSketchOutlines::AddRectangle(const TSketchBox& b)
{
    AddLine(b.left, b.bottom, b.right, b.bottom);
    AddLine(b.right, b.bottom, b.right, b.top);
    AddLine(b.right, b.top, b.left, b.top);
    AddLine(b.left, b.top, b.left, b.bottom);
}

void CSketchOutlines::AddDisc(double x, double y, double r) { m_discs.push_back({x, y, std::fabs(r)}); }

void CSketchOutlines::AddBox(const TSketchBox& box) { m_boxes.push_back(box); }

void CSketchOutlines::Add(const CSketchOutlines& other)
{
    m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
    m_discs.insert(m_discs.end(), other.m_discs.begin(), other.m_discs.end());
    m_boxes.insert(m_boxes.end(), other.m_boxes.begin(), other.m_boxes.end());
}

bool SegmentHitsBox(double x1, double y1, double x2, double y2, const TSketchBox& b)
{
    // Liang-Barsky: the part of the segment within the box's slabs.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.left, b.right - x1, y1 - b.bottom, b.top - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool CSketchOutlines::Hits(const TSketchBox& b) const
{
    for (const TLine& l : m_lines)
        if (SegmentHitsBox(l.x1, l.y1, l.x2, l.y2, b))
            return true;
    for (const TDisc& d : m_discs) {
        const double nx = std::clamp(d.x, b.left, b.right), ny = std::clamp(d.y, b.bottom, b.top);
        if (std::hypot(d.x - nx, d.y - ny) < d.r)
            return true;
    }
    for (const TSketchBox& o : m_boxes)
        if (o.Overlaps(b))
            return true;
    return false;
}

TSketchBox CSketchOutlines::Extent() const
{
    bool any = false;
    TSketchBox e;
    auto add = [&](double l, double bo, double r, double t) {
        if (!any) {
            e = {l, bo, r, t};
            any = true;
            return;
        }
        e.left = std::min(e.left, l);
        e.bottom = std::min(e.bottom, bo);
        e.right = std::max(e.right, r);
        e.top = std::max(e.top, t);
    };
    for (const TLine& l : m_lines)
        add(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2));
    for (const TDisc& d : m_discs)
        add(d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r);
    for (const TSketchBox& b : m_boxes)
        add(b.left, b.bottom, b.right, b.top);
    return e;
}

double EstimatedTextWidth(const std::string& text, double height)
{
    // The control's fonts give half-width characters at most 0.55 of the text height; a wider
    // (Chinese) character counts as one height for its three bytes.
    double w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch < 0x80)
            w += 0.55;
        else if (ch >= 0xC0)
            w += 1.0;
    }
    return w * height;
}

TSketchBox TextBox(const std::string& text, double x, double y, double height, int alignment)
{
    const double w = EstimatedTextWidth(text, height);
    TSketchBox b;
    switch (alignment % 8) {
    case 6: b.left = x - w / 2; break;
    case 2: b.left = x - w; break;
    default: b.left = x; break;
    }
    b.right = b.left + w;
    b.bottom = alignment >= 8 ? y : y - height;
    b.top = b.bottom + height;
    return b;
}

double DistanceToThing(const TLabelRequest& thing, const TSketchBox& box)
{
    const TSketchBox& b = thing.body;
    if (thing.round) {
        const double cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
        const double r = std::min(b.right - b.left, b.top - b.bottom) / 2;
        const double dx = cx - std::clamp(cx, box.left, box.right), dy = cy - std::clamp(cy, box.bottom, box.top);
        return std::max(0.0, std::hypot(dx, dy) - r);
    }
    return std::hypot(std::max({0.0, box.left - b.right, b.left - box.right}),
        std::max({0.0, box.bottom - b.top, b.bottom - box.top}));
}

TSketchSegment LeaderLine(const TLabelRequest& thing, const TSketchBox& box)
{
    const TSketchBox& b = thing.body;
    const double cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
    const double x = std::clamp(cx, box.left, box.right), y = std::clamp(cy, box.bottom, box.top);
    const double dx = x - cx, dy = y - cy;
    double part = 0;  // of the way from the middle to the box, where the line leaves the thing
    if (thing.round)
        part = std::min(b.right - b.left, b.top - b.bottom) / 2 / std::max(std::hypot(dx, dy), 1e-12);
    else
        part = std::min(dx != 0 ? (b.right - b.left) / 2 / std::fabs(dx) : HUGE_VAL,
            dy != 0 ? (b.top - b.bottom) / 2 / std::fabs(dy) : HUGE_VAL);
    part = std::min(part, 1.0);
    return {x, y, cx + part * dx, cy + part * dy};
}

std::vector<TLabelPlace> CandidatePlaces(const TLabelRequest& r, double h)
{
    std::vector<TLabelPlace> out;
    const TSketchBox& b = r.body;
    const double g = kGap * h, cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
    const int along = r.towardsY > 0 ? 1 : -1;
    const int across = r.towardsX;
    auto alongPlaces = [&](double distance) {
        for (const int side : {along, -along}) {
            const double y = side > 0 ? b.top + distance : b.bottom - distance;
            const int bottom = side > 0 ? 8 : 0;  // above the thing the text stands on its bottom edge
            // Starting at the inner edge (a label towards the right begins at the thing's left edge),
            // centred, at the outer edge.
            if (across > 0)
                out.push_back({b.left, y, bottom + 0});
            else if (across < 0)
                out.push_back({b.right, y, bottom + 2});
            out.push_back({cx, y, bottom + 6});
            if (across > 0)
                out.push_back({b.right, y, bottom + 2});
            else if (across < 0)
                out.push_back({b.left, y, bottom + 0});
            // Off a line through the thing's middle (an axis): from just beside it, inwards first.
            const double off = 2 * g;
            out.push_back(across >= 0 ? TLabelPlace{cx + off, y, bottom + 0} : TLabelPlace{cx - off, y, bottom + 2});
            out.push_back(across >= 0 ? TLabelPlace{cx - off, y, bottom + 2} : TLabelPlace{cx + off, y, bottom + 0});
        }
    };
    alongPlaces(g);
    for (const int side : {across >= 0 ? 1 : -1, across >= 0 ? -1 : 1}) {
        const double x = side > 0 ? b.right + g : b.left - g;
        const int start = side > 0 ? 0 : 2;
        out.push_back({x, cy + h / 2, start});
        out.push_back({x, b.top, start});
        out.push_back({x, b.bottom, start + 8});
    }
    // Further off along, beyond a dimension that stands beside the thing.
    alongPlaces(g + 2 * h);
    return out;
}

int TLabelPlacement::Shown() const
{
    return static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const TPlacedLabel& l) { return l.shown; }));
}

int TLabelPlacement::Led() const
{
    return static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const TPlacedLabel& l) { return l.leader; }));
}

namespace {

bool SameThing(const TLabelRequest& a, const TLabelRequest& b)
{
    return a.round == b.round && a.body.left == b.body.left && a.body.bottom == b.body.bottom &&
           a.body.right == b.body.right && a.body.top == b.body.top;
}

TLabelPlacement PlaceAt(const std::vector<TLabelRequest>& requests, const CSketchOutlines& outlines,
    const TSketchBox& frame, double h)
{
    TLabelPlacement out;
    out.height = h;
    out.labels.resize(requests.size());
    std::vector<TSketchBox> taken;
    std::vector<TSketchSegment> leaders;
    const double margin = kMargin * h;
    auto crossesLabel = [&](const TSketchSegment& s) {
        return std::any_of(taken.begin(), taken.end(),
            [&](const TSketchBox& t) { return SegmentHitsBox(s.x1, s.y1, s.x2, s.y2, t); });
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        // Where no free place stands nearer its own thing than any other, the first free place, joined
        // to its thing by a leader, one whose leader crosses no label before one that does.
        TPlacedLabel joined, crossing;
        for (const TLabelPlace& p : CandidatePlaces(requests[i], h)) {
            const TSketchBox box = TextBox(requests[i].text, p.x, p.y, h, p.alignment);
            if (!frame.IsEmpty() && !box.Within(frame))
                continue;
            const TSketchBox clear = box.Widened(margin);
            if (outlines.Hits(clear))
                continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const TSketchBox& t) { return t.Overlaps(clear); }))
                continue;
            if (std::any_of(leaders.begin(), leaders.end(),
                    [&](const TSketchSegment& l) { return SegmentHitsBox(l.x1, l.y1, l.x2, l.y2, clear); }))
                continue;
            // Read as its own thing's: every other labelled thing stands farther off, by the margin at
            // least (a second label of the same thing competes with none).
            const double own = DistanceToThing(requests[i], box);
            bool nearest = true;
            for (size_t j = 0; j < requests.size() && nearest; ++j)
                nearest = SameThing(requests[j], requests[i]) || DistanceToThing(requests[j], box) > own + margin;
            if (nearest) {
                out.labels[i] = {true, p, box, false, {}};
                break;
            }
            const TPlacedLabel led{true, p, box, true, LeaderLine(requests[i], box)};
            if (!joined.shown && !crossesLabel(led.leaderLine))
                joined = led;
            else if (!crossing.shown)
                crossing = led;
        }
        if (!out.labels[i].shown)
            out.labels[i] = joined.shown ? joined : crossing;
        if (out.labels[i].shown)
            taken.push_back(out.labels[i].box);
        if (out.labels[i].leader)
            leaders.push_back(out.labels[i].leaderLine);
    }
    return out;
}

}  // namespace

TLabelPlacement PlaceLabels(const std::vector<TLabelRequest>& requests, const CSketchOutlines& outlines,
    const TSketchBox& frame, double wanted, double readable)
{
    if (!(readable > 0) || !std::isfinite(readable) || !std::isfinite(wanted))
        return PlaceAt(requests, outlines, frame, std::max(0.0, std::isfinite(wanted) ? wanted : 0.0));
    TLabelPlacement best;
    best.height = std::max(wanted, readable);
    best.labels.resize(requests.size());
    bool first = true;
    for (double h = std::max(wanted, readable);; h *= kStep) {
        const bool last = h <= readable;
        if (last)
            h = readable;
        TLabelPlacement p = PlaceAt(requests, outlines, frame, h);
        // The most labels; of as many, the fewest leaders.
        if (first || p.Shown() > best.Shown() || (p.Shown() == best.Shown() && p.Led() < best.Led()))
            best = std::move(p);
        first = false;
        if (last || (best.Shown() == static_cast<int>(requests.size()) && best.Led() == 0))
            break;
    }
    return best;
}
