#include "sketch/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGap = 0.15;     // between a label and its thing, in label heights
constexpr double kMargin = 0.08;  // kept free around a label, in label heights
constexpr double kStep = 0.9;     // each height tried is this part of the one before
constexpr double kStepBelow = 0.8;  // below the shared height, for a label that finds no place there
constexpr double kBeside = 0.5;   // the farthest a label stands off its thing without a leader, in heights
constexpr double kApart = 0.5;    // how much nearer its own thing a label stands than any other, in heights
constexpr double kSureWidth = 0.6;  // of a label's measured width, what its text covers at least
constexpr int kMostRows = 12;     // rows of places within a thing on either side of its middle
constexpr int kMostCells = 512;   // cells of the placement's grid along either side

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

namespace {

// The box a segment spans.
TSketchBox SegmentBox(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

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

bool SegmentHitsDisc(double x1, double y1, double x2, double y2, double x, double y, double r)
{
    const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x1 + t * dx - x, y1 + t * dy - y) < std::fabs(r);
}

namespace {

bool DiscHitsBox(const CSketchOutlines::TDisc& d, const TSketchBox& b)
{
    const double dx = d.x - std::clamp(d.x, b.left, b.right), dy = d.y - std::clamp(d.y, b.bottom, b.top);
    return dx * dx + dy * dy < d.r * d.r;
}

}  // namespace

bool CSketchOutlines::Hits(const TSketchBox& b) const
{
    for (const TLine& l : m_lines)
        if (SegmentHitsBox(l.x1, l.y1, l.x2, l.y2, b))
            return true;
    for (const TDisc& d : m_discs)
        if (DiscHitsBox(d, b))
            return true;
    for (const TSketchBox& o : m_boxes)
        if (o.Overlaps(b))
            return true;
    return false;
}

TSketchBox CSketchOutlines::Extent() const
{
    bool any = false;
    TSketchBox e;
    auto add = [&](const TSketchBox& b) {
        if (any)
            e.Add(b);
        else
            e = b;
        any = true;
    };
    for (const TLine& l : m_lines)
        add(SegmentBox(l.x1, l.y1, l.x2, l.y2));
    for (const TDisc& d : m_discs)
        add({d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r});
    for (const TSketchBox& b : m_boxes)
        add(b);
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

TSketchSegment LeaderLine(const TLabelRequest& thing, const TSketchBox& box, int alignment)
{
    // The text as written may be narrower than its box: the leader ends on the part of the box the
    // text surely covers, next to the point it is written from.
    TSketchBox text = box;
    const double sure = kSureWidth * (box.right - box.left);
    switch (alignment % 8) {
    case 6:
        text.left = (box.left + box.right - sure) / 2;
        text.right = text.left + sure;
        break;
    case 2: text.left = box.right - sure; break;
    default: text.right = box.left + sure; break;
    }
    const TSketchBox& b = thing.body;
    const double cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
    const double x = std::clamp(cx, text.left, text.right), y = std::clamp(cy, text.bottom, text.top);
    const double dx = x - cx, dy = y - cy;
    double part = 0;  // of the way from the middle to the text, where the line leaves the thing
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
    // Every label tries the same sides in the same order, so that the labels of a group stand alike
    // and each is read as the pile's it stands over.
    auto alongPlaces = [&](int side, double distance) {
        const double y = side > 0 ? b.top + distance : b.bottom - distance;
        const int bottom = side > 0 ? 8 : 0;  // above the thing the text stands on its bottom edge
        out.push_back({cx, y, bottom + 6});
        // Off a line through the thing's middle (an axis): from just beside it.
        const double off = 2 * g;
        out.push_back({cx + off, y, bottom + 0});
        out.push_back({cx - off, y, bottom + 2});
        // Beginning at the thing's left edge, ending at its right edge.
        out.push_back({b.left, y, bottom + 0});
        out.push_back({b.right, y, bottom + 2});
    };
    alongPlaces(1, g);
    alongPlaces(-1, g);
    for (const int side : {1, -1}) {
        const double x = side > 0 ? b.right + g : b.left - g;
        const int start = side > 0 ? 0 : 2;
        out.push_back({x, cy + h / 2, start});
        out.push_back({x, b.top, start});
        out.push_back({x, b.bottom, start + 8});
    }
    // Further off along, beyond a dimension that stands beside the thing: towards the group's
    // middle first, where the leader is the shorter.
    const int along = r.towardsY > 0 ? 1 : -1;
    alongPlaces(along, g + 2 * h);
    alongPlaces(-along, g + 2 * h);
    return out;
}

std::vector<TLabelPlace> PlacesWithin(const TLabelRequest& r, double h)
{
    std::vector<TLabelPlace> out;
    const TSketchBox& b = r.body;
    if (b.IsEmpty() || !(h > 0))
        return out;
    const double g = kGap * h, m = kMargin * h, cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
    const double radius = std::min(b.right - b.left, b.top - b.bottom) / 2;
    auto fits = [&](const TLabelPlace& p) {
        const TSketchBox box = TextBox(r.text, p.x, p.y, h, p.alignment).Widened(m);
        if (!r.round)
            return box.Within(b);
        for (const double x : {box.left, box.right})
            for (const double y : {box.bottom, box.top})
                if (std::hypot(x - cx, y - cy) > radius)
                    return false;
        return true;
    };
    auto add = [&](const TLabelPlace& p) {
        if (fits(p))
            out.push_back(p);
    };
    // Centred on the middle, then rows off it: above (standing on their bottom edge), then below.
    add({cx, cy + h / 2, 6});
    const double half = (b.top - b.bottom) / 2;
    const double step = std::max(h / 2, half / kMostRows);
    for (const int side : {1, -1})
        for (double off = g; off + h + m <= half; off += step) {
            const double y = cy + side * off;
            const int bottom = side > 0 ? 8 : 0;
            add({cx, y, bottom + 6});
            add({cx + 2 * g, y, bottom + 0});
            add({cx - 2 * g, y, bottom + 2});
        }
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

int TLabelPlacement::Within() const
{
    return static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const TPlacedLabel& l) { return l.within; }));
}

namespace {

// A grid over the sketch: what stands about a box is found among the few things in its cells, not
// among all of them (a group of thousands of piles is labelled in a time that grows with their number).
class CBoxGrid {
public:
    void Reset(const TSketchBox& extent, double cell)
    {
        m_extent = extent;
        m_cell = cell > 0 && std::isfinite(cell) ? cell : 1.0;
        m_nx = Count(extent.right - extent.left);
        m_ny = Count(extent.top - extent.bottom);
        m_cells.assign(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny), {});
        m_seen.clear();
    }
    void Clear()
    {
        for (std::vector<int>& c : m_cells)
            c.clear();
    }
    void Add(const TSketchBox& box, int id)
    {
        const TCells c = CellsOf(box);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                m_cells[At(x, y)].push_back(id);
        if (static_cast<size_t>(id) >= m_seen.size())
            m_seen.resize(static_cast<size_t>(id) + 1, 0);
    }
    // Whether test answers true for one of the ids whose boxes share a cell with the box (each id is
    // tested once).
    template <class F>
    bool Any(const TSketchBox& box, F&& test) const
    {
        if (++m_stamp == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0u);
            m_stamp = 1;
        }
        const TCells c = CellsOf(box);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                for (const int id : m_cells[At(x, y)]) {
                    unsigned& seen = m_seen[static_cast<size_t>(id)];
                    if (seen == m_stamp)
                        continue;
                    seen = m_stamp;
                    if (test(id))
                        return true;
                }
        return false;
    }

private:
    int Count(double length) const
    {
        const double n = std::ceil(length / m_cell);
        return n >= 1 && n <= kMostCells ? static_cast<int>(n) : n > kMostCells ? kMostCells : 1;
    }
    // The cell of a coordinate; one beyond the grid (or not a number) falls in the nearest edge cell.
    int Index(double v, double origin, int n) const
    {
        const double t = (v - origin) / m_cell;
        if (!(t > 0))
            return 0;
        return t >= n ? n - 1 : static_cast<int>(t);
    }
    // The cells a box shares, from x0 to x1 across and y0 to y1 up.
    struct TCells {
        int x0, x1, y0, y1;
    };
    TCells CellsOf(const TSketchBox& box) const
    {
        return {Index(box.left, m_extent.left, m_nx), Index(box.right, m_extent.left, m_nx),
            Index(box.bottom, m_extent.bottom, m_ny), Index(box.top, m_extent.bottom, m_ny)};
    }
    size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_nx) + static_cast<size_t>(x); }

    TSketchBox m_extent;
    double m_cell = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_cells;
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
};

bool SameThing(const TLabelRequest& a, const TLabelRequest& b)
{
    return a.round == b.round && a.body.left == b.body.left && a.body.bottom == b.body.bottom &&
           a.body.right == b.body.right && a.body.top == b.body.top;
}

CSketchOutlines::TDisc DiscOf(const TLabelRequest& r)
{
    const TSketchBox& b = r.body;
    return {(b.left + b.right) / 2, (b.bottom + b.top) / 2, std::min(b.right - b.left, b.top - b.bottom) / 2};
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Places the labels of the requests: their things, the outlines and the frame stay as they are; the
// labels placed and their leaders are what later labels keep clear of.
class CLabelPlacer {
public:
    CLabelPlacer(const std::vector<TLabelRequest>& requests, const CSketchOutlines& outlines, const TSketchBox& frame)
        : m_requests(requests), m_frame(frame)
    {
        // Every label's thing is the first request of the same thing.
        m_thing.resize(requests.size());
        TSketchBox extent = outlines.Extent();
        bool empty = extent.IsEmpty() && outlines.Lines().empty() && outlines.Discs().empty() && outlines.Boxes().empty();
        for (size_t i = 0; i < requests.size(); ++i) {
            m_thing[i] = static_cast<int>(i);
            if (empty)
                extent = requests[i].body;
            else
                extent.Add(requests[i].body);
            empty = false;
        }
        if (!frame.IsEmpty())
            extent.Add(frame);
        const double area = std::max(extent.right - extent.left, 0.0) * std::max(extent.top - extent.bottom, 0.0);
        const double cell = std::sqrt(area / static_cast<double>(std::max<size_t>(requests.size(), 16)));
        for (CBoxGrid* g : {&m_thingGrid, &m_outlineGrid, &m_labelGrid, &m_leaderGrid})
            g->Reset(extent, cell);
        for (size_t i = 0; i < requests.size(); ++i) {
            const int same = FindThing(requests[i]);
            if (same >= 0) {
                m_thing[i] = same;
                continue;
            }
            m_thingGrid.Add(requests[i].body, static_cast<int>(i));
        }
        // The outlines, but for the discs and boxes that are the things themselves (a label may stand
        // within its own; the others' keep clear of them as things).
        for (const CSketchOutlines::TLine& l : outlines.Lines()) {
            m_lines.push_back(l);
            m_outlineGrid.Add(SegmentBox(l.x1, l.y1, l.x2, l.y2), Id(kLine, m_lines.size() - 1));
        }
        for (const CSketchOutlines::TDisc& d : outlines.Discs()) {
            const TSketchBox box{d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r};
            if (IsThing(box, true))
                continue;
            m_discs.push_back(d);
            m_outlineGrid.Add(box, Id(kDisc, m_discs.size() - 1));
        }
        for (const TSketchBox& b : outlines.Boxes()) {
            if (IsThing(b, false))
                continue;
            m_boxes.push_back(b);
            m_outlineGrid.Add(b, Id(kBox, m_boxes.size() - 1));
        }
    }

    // Every label at the height, in the requests' order.
    TLabelPlacement PlaceAll(double h)
    {
        TLabelPlacement out;
        out.height = h;
        out.labels.resize(m_requests.size());
        Restart();
        for (size_t i = 0; i < m_requests.size(); ++i) {
            out.labels[i] = PlaceOne(i, h);
            Take(out.labels[i]);
        }
        return out;
    }

    // Later labels keep clear of these (and of no others).
    void Restart(const std::vector<TPlacedLabel>& labels = {})
    {
        m_labelGrid.Clear();
        m_leaderGrid.Clear();
        m_taken.clear();
        m_leaders.clear();
        for (const TPlacedLabel& l : labels)
            Take(l);
    }
    void Take(const TPlacedLabel& l)
    {
        if (!l.shown)
            return;
        m_taken.push_back(l.box);
        m_labelGrid.Add(l.box, static_cast<int>(m_taken.size() - 1));
        if (l.leader) {
            const TSketchSegment& s = l.leaderLine;
            m_leaders.push_back(s);
            m_leaderGrid.Add(SegmentBox(s.x1, s.y1, s.x2, s.y2), static_cast<int>(m_leaders.size() - 1));
        }
    }

    // Label i at the height: beside its thing, else within it, else joined to it by a leader; not
    // shown where no place is free.
    TPlacedLabel PlaceOne(size_t i, double h) const
    {
        const TLabelRequest& r = m_requests[i];
        const double margin = kMargin * h;
        TPlacedLabel led;
        for (const TLabelPlace& p : CandidatePlaces(r, h)) {
            const TSketchBox box = TextBox(r.text, p.x, p.y, h, p.alignment);
            if (!Free(i, box, margin))
                continue;
            const double own = DistanceToThing(r, box);
            if (own <= kBeside * h && NearestTo(i, box, own + kApart * h))
                return {true, p, box, false, {}, false, h};
            if (!led.shown) {
                const TSketchSegment s = LeaderLine(r, box, p.alignment);
                if (LeaderClear(i, s, margin))
                    led = {true, p, box, true, s, false, h};
            }
        }
        for (const TLabelPlace& p : PlacesWithin(r, h)) {
            const TSketchBox box = TextBox(r.text, p.x, p.y, h, p.alignment);
            if (Free(i, box, margin))
                return {true, p, box, false, {}, true, h};
        }
        return led;
    }

    // Label i where no place is free: within its thing, or the first place about it, clear of the
    // other things at least where one is.
    TPlacedLabel PlaceAnyway(size_t i, double h) const
    {
        const TLabelRequest& r = m_requests[i];
        std::vector<TLabelPlace> within = PlacesWithin(r, h);
        const size_t inside = within.size();
        const std::vector<TLabelPlace> about = CandidatePlaces(r, h);
        within.insert(within.end(), about.begin(), about.end());
        for (size_t k = 0; k < within.size(); ++k) {
            const TLabelPlace& p = within[k];
            const TSketchBox box = TextBox(r.text, p.x, p.y, h, p.alignment);
            if (m_frame.IsEmpty() || box.Within(m_frame))
                if (!HitsOtherThing(i, box))
                    return Placed(i, p, box, k < inside, h);
        }
        const TLabelPlace p = inside ? within.front() : TLabelPlace{(r.body.left + r.body.right) / 2,
            (r.body.bottom + r.body.top) / 2 + h / 2, 6};
        return Placed(i, p, TextBox(r.text, p.x, p.y, h, p.alignment), true, h);
    }

private:
    enum { kLine = 0, kDisc = 1, kBox = 2 };
    static int Id(int kind, size_t index) { return static_cast<int>(index * 3 + static_cast<size_t>(kind)); }

    TPlacedLabel Placed(size_t i, const TLabelPlace& p, const TSketchBox& box, bool within, double h) const
    {
        const TLabelRequest& r = m_requests[i];
        if (within || DistanceToThing(r, box) <= kBeside * h)
            return {true, p, box, false, {}, within, h};
        return {true, p, box, true, LeaderLine(r, box, p.alignment), false, h};
    }

    int FindThing(const TLabelRequest& r) const
    {
        int found = -1;
        m_thingGrid.Any(r.body, [&](int j) {
            if (!SameThing(m_requests[static_cast<size_t>(j)], r))
                return false;
            found = j;
            return true;
        });
        return found;
    }

    // Whether an outline's disc (round) or box coincides with a thing.
    bool IsThing(const TSketchBox& box, bool round) const
    {
        return m_thingGrid.Any(box, [&](int j) {
            const TLabelRequest& t = m_requests[static_cast<size_t>(j)];
            if (t.round != round)
                return false;
            if (!round)
                return Near(t.body.left, box.left) && Near(t.body.bottom, box.bottom) && Near(t.body.right, box.right) &&
                       Near(t.body.top, box.top);
            const CSketchOutlines::TDisc d = DiscOf(t);
            return Near(d.x, (box.left + box.right) / 2) && Near(d.y, (box.bottom + box.top) / 2) &&
                   Near(d.r, (box.right - box.left) / 2);
        });
    }

    bool ThingHits(int j, const TSketchBox& box) const
    {
        const TLabelRequest& t = m_requests[static_cast<size_t>(j)];
        return t.round ? DiscHitsBox(DiscOf(t), box) : t.body.Overlaps(box);
    }

    bool HitsOtherThing(size_t i, const TSketchBox& box) const
    {
        return m_thingGrid.Any(box, [&](int j) { return j != m_thing[i] && ThingHits(j, box); });
    }

    // Whether a label's rectangle is free: within the frame, clear (by the margin) of the outlines,
    // the other things, its own thing unless it stands within it, the labels and the leaders.
    bool Free(size_t i, const TSketchBox& box, double margin) const
    {
        if (!m_frame.IsEmpty() && !box.Within(m_frame))
            return false;
        const TSketchBox clear = box.Widened(margin);
        // The other things first: in a crowded group most places fail there, soonest.
        if (HitsOtherThing(i, clear))
            return false;
        if (m_labelGrid.Any(clear, [&](int k) { return m_taken[static_cast<size_t>(k)].Overlaps(clear); }))
            return false;
        if (m_outlineGrid.Any(clear, [&](int id) {
                const size_t k = static_cast<size_t>(id / 3);
                switch (id % 3) {
                case kLine: {
                    const CSketchOutlines::TLine& l = m_lines[k];
                    return SegmentHitsBox(l.x1, l.y1, l.x2, l.y2, clear);
                }
                case kDisc: return DiscHitsBox(m_discs[k], clear);
                default: return m_boxes[k].Overlaps(clear);
                }
            }))
            return false;
        return !m_leaderGrid.Any(clear, [&](int k) {
            const TSketchSegment& l = m_leaders[static_cast<size_t>(k)];
            return SegmentHitsBox(l.x1, l.y1, l.x2, l.y2, clear);
        });
    }

    // Whether every other thing stands farther from the rectangle than the distance.
    bool NearestTo(size_t i, const TSketchBox& box, double distance) const
    {
        return !m_thingGrid.Any(box.Widened(distance), [&](int j) {
            return j != m_thing[i] && DistanceToThing(m_requests[static_cast<size_t>(j)], box) <= distance;
        });
    }

    // Whether a leader passes clear (by the margin) of every other thing and of the labels.
    bool LeaderClear(size_t i, const TSketchSegment& s, double margin) const
    {
        const TSketchBox span = SegmentBox(s.x1, s.y1, s.x2, s.y2).Widened(margin);
        if (m_thingGrid.Any(span, [&](int j) {
                if (j == m_thing[i])
                    return false;
                const TLabelRequest& t = m_requests[static_cast<size_t>(j)];
                if (!t.round)
                    return SegmentHitsBox(s.x1, s.y1, s.x2, s.y2, t.body.Widened(margin));
                const CSketchOutlines::TDisc d = DiscOf(t);
                return SegmentHitsDisc(s.x1, s.y1, s.x2, s.y2, d.x, d.y, d.r + margin);
            }))
            return false;
        return !m_labelGrid.Any(span, [&](int k) {
            return SegmentHitsBox(s.x1, s.y1, s.x2, s.y2, m_taken[static_cast<size_t>(k)]);
        });
    }

    const std::vector<TLabelRequest>& m_requests;
    TSketchBox m_frame;
    std::vector<int> m_thing;
    std::vector<CSketchOutlines::TLine> m_lines;
    std::vector<CSketchOutlines::TDisc> m_discs;
    std::vector<TSketchBox> m_boxes;
    std::vector<TSketchBox> m_taken;
    std::vector<TSketchSegment> m_leaders;
    CBoxGrid m_thingGrid, m_outlineGrid, m_labelGrid, m_leaderGrid;
};

// The more labels; of as many, the fewer with leaders, then the fewer within their things.
bool Better(const TLabelPlacement& p, const TLabelPlacement& than)
{
    if (p.Shown() != than.Shown())
        return p.Shown() > than.Shown();
    if (p.Led() != than.Led())
        return p.Led() < than.Led();
    return p.Within() < than.Within();
}

}  // namespace

TLabelPlacement PlaceLabels(const std::vector<TLabelRequest>& requests, const CSketchOutlines& outlines,
    const TSketchBox& frame, double wanted, double readable, double least)
{
    CLabelPlacer placer(requests, outlines, frame);
    TLabelPlacement best;
    if (!(readable > 0) || !std::isfinite(readable) || !std::isfinite(wanted)) {
        best = placer.PlaceAll(std::max(0.0, std::isfinite(wanted) ? wanted : 0.0));
    } else {
        // A label that finds no place at the least readable height finds none at a larger one: a
        // group that has no room for every label there (a crowded one, perhaps of thousands of
        // piles) tries no other.
        const int n = static_cast<int>(requests.size());
        const double top = std::max(wanted, readable);
        TLabelPlacement atReadable = placer.PlaceAll(readable);
        const bool all = atReadable.Shown() == n;
        bool first = true;
        for (double h = top; all && h > readable; h *= kStep) {
            TLabelPlacement p = placer.PlaceAll(h);
            if (first || Better(p, best))
                best = std::move(p);
            first = false;
            if (best.Shown() == n && best.Led() == 0 && best.Within() == 0)
                break;
        }
        if (first || Better(atReadable, best))
            best = std::move(atReadable);
    }
    if (!(least > 0) || !std::isfinite(least) || best.Shown() == static_cast<int>(requests.size()))
        return best;
    // The labels with no place at the shared height share the largest smaller one at which every one
    // of them has a place beside the labels placed (a second size, not one of their own each); at
    // the least height, one that still finds none is written where it is clear of the other things.
    std::vector<size_t> left;
    for (size_t i = 0; i < requests.size(); ++i)
        if (!best.labels[i].shown)
            left.push_back(i);
    for (double h = best.height * kStepBelow;; h *= kStepBelow) {
        const bool last = h <= least;
        if (last)
            h = std::min(least, best.height);
        placer.Restart(best.labels);
        std::vector<TPlacedLabel> placed;
        for (size_t k = 0; k < left.size(); ++k) {
            TPlacedLabel l = placer.PlaceOne(left[k], h);
            if (!l.shown && last)
                l = placer.PlaceAnyway(left[k], h);
            if (!l.shown) {
                // It tries first at the next height, where it fails soonest.
                const auto at = left.begin() + static_cast<std::ptrdiff_t>(k);
                std::rotate(left.begin(), at, at + 1);
                break;
            }
            placer.Take(l);
            placed.push_back(l);
        }
        if (placed.size() < left.size())
            continue;
        for (size_t k = 0; k < left.size(); ++k)
            best.labels[left[k]] = placed[k];
        break;
    }
    return best;
}
