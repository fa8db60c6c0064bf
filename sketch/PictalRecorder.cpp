/*
 * Records each dispatch call made to the drawing control instead of drawing it, and checks
 * recorded drawings for label problems. CPictalRecorder::Invoke stores each accepted call (member
 * id, flags, arguments) in order, and keeps property values and a layer list so that getters and
 * layer calls get an answer. TPictalCall::ToString renders a call as text for test output. The
 * free checks read a recorded call list: RecordedTexts lists the written texts, and
 * FindTextClashes reports texts that overlap each other or are crossed by lines, circles,
 * rectangles and polylines. FindLabelsAwayFromTheirPiles matches "(x,y)" labels against the
 * magenta piles and their leader lines; text rectangles are estimated from the height and byte
 * count, next to the box LabelPlacement's TextBox gives.
 */
#include "sketch/PictalRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawctl/PictalAbi.h"
#include "sketch/LabelPlacement.h"

// Renders a call as Member(args), with "=" after the name for a property put; strings are quoted,
// pointers print only as "&", doubles use %g and anything else prints as an integer.
std::string TPictalCall::ToString() const
{
    std::string s = CPictalRecorder::MemberName(id);
    if (flags & DISPATCH_PROPERTYPUT) s += "=";
    s += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        const CVariant& a = args[i];
        char buf[64];
        switch (a.GetType()) {
        case CVariant::VT_BSTR: s += "\"" + a.ToString() + "\""; break;
        case CVariant::VT_PTR: s += "&"; break;
        case CVariant::VT_R8:
            std::snprintf(buf, sizeof buf, "%g", a.ToDouble());
            s += buf;
            break;
        default:
            std::snprintf(buf, sizeof buf, "%d", a.ToInt());
            s += buf;
            break;
        }
    }
    s += ")";
    return s;
}

CPictalRecorder::CPictalRecorder() = default;

// Hands out the one dispatch interface, for IUnknown too, and adds a reference; any other
// interface id nulls the out pointer.
HRESULT CPictalRecorder::QueryInterface(const IID& iid, void** object)
{
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The Release that brings the count to zero deletes the recorder, so it must be made with new and
// not touched after that.
uint32_t CPictalRecorder::Release()
{
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

const char* CPictalRecorder::MemberName(DISPID id)
{
    static const char* names[] = {"?",      "Scale",     "Xbase",   "Ybase",       "Xoffset",  "Yoffset",
                                  "AutoFit", "AutoCenter", "MouseEnabled", "xShapeCount", "xLine",  "xCircle",
                                  "xArc",   "xRectangle", "xText",   "xTitle",      "xUpdate",  "xDimension",
                                  "xClean", "xPolyline", "ActiveLayer", "DelLayer", "ShowLayer", "AddLayer"};
    // Ids outside 1..23 read as "?"; the table's order must follow the DISPID values that Invoke
    // tests.
    return id >= 1 && id <= 23 ? names[id] : names[0];
}

std::vector<TPictalCall> CPictalRecorder::CallsOf(DISPID id) const
{
    std::vector<TPictalCall> out;
    for (const TPictalCall& c : m_calls)
        if (c.id == id) out.push_back(c);
    return out;
}

HRESULT CPictalRecorder::Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result)
{
    // Unknown ids are refused and are not recorded.
    if (id < 1 || id > 23) return DISP_E_MEMBERNOTFOUND;
    TPictalCall call;
    call.id = id;
    call.flags = flags;
    call.args.assign(args, args + argCount);
    // A property put is kept as a double; a get answers the kept value, as a bool (nonzero is
    // true) for AutoFit onwards and as a double below it.
    if (id <= DISPID_PICTAL_MOUSEENABLED) {
        if (flags & DISPATCH_PROPERTYPUT) {
            // A put with other than one argument is refused before it is recorded.
            if (argCount != 1) return DISP_E_BADPARAMCOUNT;
            m_props[id] = args[0].ToDouble();
        } else if (result) {
            *result = id >= DISPID_PICTAL_AUTOFIT ? CVariant(m_props[id] != 0.0) : CVariant(m_props[id]);
        }
        m_calls.push_back(std::move(call));
        return S_OK;
    }
    switch (id) {
    case DISPID_PICTAL_XPOLYLINE:
        // Only a seven-argument call has its points copied: the n doubles at the first argument go
        // into call.points, where FindTextClashes reads them; a null pointer or n <= 0 copies
        // none.
        if (argCount == 7) {
            const double* p = static_cast<const double*>(args[0].ToPointer());
            const int n = args[1].ToInt();
            if (p && n > 0) call.points.assign(p, p + n);
        }
        break;
    // Cleaning leaves only layer "0", so any layer added before is forgotten.
    case DISPID_PICTAL_XCLEAN: m_layers.assign(1, "0"); break;
    case DISPID_PICTAL_ADDLAYER:
        // A name is added once; a duplicate is ignored, and either way the answer is true.
        if (argCount >= 1 && std::find(m_layers.begin(), m_layers.end(), args[0].ToString()) == m_layers.end())
            m_layers.push_back(args[0].ToString());
        if (result) *result = CVariant(true);
        break;
    case DISPID_PICTAL_ACTIVELAYER:
        // True only for a layer added since the last clean; "0" answers false though it is listed,
        // and a call with no argument tests the empty name.
        if (result) {
            const std::string name = argCount ? args[0].ToString() : std::string();
            *result = CVariant(name != "0" && std::find(m_layers.begin(), m_layers.end(), name) != m_layers.end());
        }
        break;
    // The shape count always reads 1.
    case DISPID_PICTAL_XSHAPECOUNT:
        if (result) *result = CVariant(int32_t(1));
        break;
    default:
        // The remaining layer members, from ActiveLayer's id up, answer true; drawing members
        // leave the result untouched.
        if (result && id >= DISPID_PICTAL_ACTIVELAYER) *result = CVariant(true);
        break;
    }
    m_calls.push_back(std::move(call));
    return S_OK;
}

namespace {

// A written text's estimated rectangle, together with the box TextBox gives for the same text.
struct TTextRect {
    std::string text;
    double left, bottom, right, top;
    TSketchBox placed;  // as the labels are measured where they are placed (TextBox)
    // Strictly inside: a point on an edge does not count, so a line that only touches a text is no
    // hit.
    bool Holds(double x, double y) const { return x > left && x < right && y > bottom && y < top; }
};

// A missing argument reads as 0.
double Arg(const TPictalCall& c, size_t i) { return i < c.args.size() ? c.args[i].ToDouble() : 0.0; }

// Points along a segment, close enough that none of a text's inside is missed.
template <class F>
bool AnyPointOf(double x1, double y1, double x2, double y2, double step, F&& inside)
{
    const double length = std::hypot(x2 - x1, y2 - y1);
    // n = ceil(length / step) pieces, at least one, so n + 1 points counting both ends; e.g.
    // length 10 and step 0.25 test 41 points. The step is kept above zero so that the division
    // always has a divisor.
    const int n = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 1e-9))));
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        if (inside(x1 + t * (x2 - x1), y1 + t * (y2 - y1)))
            return true;
    }
    return false;
}

}  // namespace

// Texts of the xText calls with at least three arguments, in recorded order.
std::vector<std::string> RecordedTexts(const std::vector<TPictalCall>& calls)
{
    std::vector<std::string> out;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XTEXT && c.args.size() > 2)
            out.push_back(c.args[2].ToString());
    return out;
}

namespace {

// The rectangles of the unturned texts (xText) of a recorded drawing, in the order written.
std::vector<TTextRect> RecordedTextRects(const std::vector<TPictalCall>& calls)
{
    std::vector<TTextRect> texts;
    for (const TPictalCall& c : calls) {
        // The alignment is the sixth argument, so shorter calls are skipped.
        if (c.id != DISPID_PICTAL_XTEXT || c.args.size() < 6)
            continue;
        const std::string text = c.args[2].ToString();
        // The height is taken positive; the text angle (argument 4) is not read.
        const double x = Arg(c, 0), y = Arg(c, 1), h = std::fabs(Arg(c, 3));
        const int alignment = static_cast<int>(Arg(c, 5));
        double w = 0;
        // Width from UTF-8 bytes: an ASCII byte adds half the height, a lead byte one height, a
        // continuation byte nothing; "AB" at height 10 is 10 wide, and so is one three-byte
        // character.
        for (unsigned char ch : text)
            w += ch < 0x80 ? 0.5 * h : ch >= 0xC0 ? h : 0.0;
        TTextRect r{text, x, y, x + w, y + h, {}};
        // Alignment modulo 8: 6 centres the text on x, 2 puts its right end at x, and any other
        // value its left end.
        if (alignment % 8 == 6)
            r.left = x - w / 2;
        else if (alignment % 8 == 2)
            r.left = x - w;
        r.right = r.left + w;
        // From 8 up the text stands on y, below 8 it hangs under y; "AB" at (100, 50), height 10,
        // alignment 6 spans 95..105 by 40..50, and with alignment 14 spans 50..60.
        r.bottom = alignment >= 8 ? y : y - h;
        r.top = r.bottom + h;
        r.placed = TextBox(text, x, y, h, alignment);
        texts.push_back(r);
    }
    return texts;
}

}  // namespace

// Reports each overlapping pair of texts as "a / b" in written order, then each line, circle,
// rectangle or polyline passing through a text as "text / call".
std::vector<std::string> FindTextClashes(const std::vector<TPictalCall>& calls)
{
    const std::vector<TTextRect> texts = RecordedTextRects(calls);
    std::vector<std::string> out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const TTextRect& a = texts[i];
            const TTextRect& b = texts[j];
            // Strict comparisons: texts that only share an edge do not clash.
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                out.push_back(a.text + " / " + b.text);
        }
    for (const TTextRect& t : texts) {
        // Segments are tested at points an eighth of the text's height apart.
        const double step = (t.top - t.bottom) / 8;
        auto inside = [&t](double x, double y) { return t.Holds(x, y); };
        auto segment = [&](double x1, double y1, double x2, double y2) {
            return AnyPointOf(x1, y1, x2, y2, step, inside);
        };
        for (const TPictalCall& c : calls) {
            bool hit = false;
            switch (c.id) {
            case DISPID_PICTAL_XLINE: hit = segment(Arg(c, 0), Arg(c, 1), Arg(c, 2), Arg(c, 3)); break;
            case DISPID_PICTAL_XCIRCLE: {
                const double cx = Arg(c, 0), cy = Arg(c, 1), r = std::fabs(Arg(c, 2));
                // The circle's line: the text's nearest point to its centre lies within it and its
                // farthest point without (a text wholly within a circle is written on its inside).
                const double nx = std::clamp(cx, t.left, t.right), ny = std::clamp(cy, t.bottom, t.top);
                const double fx = std::max(std::fabs(t.left - cx), std::fabs(t.right - cx));
                const double fy = std::max(std::fabs(t.bottom - cy), std::fabs(t.top - cy));
                // E.g. centre (0,0), r 5 and text 3..7 by -1..1: the nearest point (3,0) is 3 away
                // and the farthest corner about 7.07, so the circle's line crosses the text.
                hit = std::hypot(nx - cx, ny - cy) < r - 1e-9 && std::hypot(fx, fy) > r + 1e-9;
                break;
            }
            case DISPID_PICTAL_XRECTANGLE: {
                // x, y, height, width, angle 0, alignment 8 (the middle), 6 (the top's middle), 4
                // (the bottom's middle) or a corner.
                const double x = Arg(c, 0), y = Arg(c, 1), h = Arg(c, 2), w = Arg(c, 3);
                const int alignment = static_cast<int>(Arg(c, 5));
                // Lower left corner from the alignment: x 10, y 10, height 4, width 6 and
                // alignment 6 give (7, 6). The angle is not read.
                double l = x, b = y;
                if (alignment == 8 || alignment == 6 || alignment == 4)
                    l = x - w / 2;
                else if (alignment == 1 || alignment == 2 || alignment == 5)
                    l = x - w;
                if (alignment == 8 || alignment == 5 || alignment == 7)
                    b = y - h / 2;
                else if (alignment == 2 || alignment == 3 || alignment == 6)
                    b = y - h;
                // Only the four edges are sampled, so a text wholly inside the outline is no hit.
                hit = segment(l, b, l + w, b) || segment(l + w, b, l + w, b + h) || segment(l + w, b + h, l, b + h) ||
                      segment(l, b + h, l, b);
                break;
            }
            case DISPID_PICTAL_XPOLYLINE:
                // Each pair of consecutive recorded points makes one segment; fewer than two
                // points test nothing.
                for (size_t k = 2; !hit && k + 1 < c.points.size(); k += 2)
                    hit = segment(c.points[k - 2], c.points[k - 1], c.points[k], c.points[k + 1]);
                break;
            default: break;
            }
            if (hit)
                out.push_back(t.text + " / " + c.ToString());
        }
    }
    return out;
}

namespace {

// A pile of a recorded plan: a dashed magenta circle, or a dashed magenta rectangle centred on its
// point (alignment 8), unturned.
struct TRecordedPile {
    double x, y;
    double r;             // a circle's radius; 0 for a rectangle
    double halfW, halfH;  // a rectangle's half sides
    // The distance from the pile's outline (0 within it) to a rectangle.
    double DistanceTo(double left, double bottom, double right, double top) const
    {
        // A circle: the gap from its centre to the rectangle's nearest point less the radius. A
        // rectangle: the gaps between the boxes on each axis, combined; half sides 1 at (0,0)
        // against 3..5 by 2..4 give gaps 2 and 1, so √5.
        if (r > 0)
            return std::max(0.0, std::hypot(x - std::clamp(x, left, right), y - std::clamp(y, bottom, top)) - r);
        return std::hypot(std::max({0.0, left - (x + halfW), (x - halfW) - right}),
            std::max({0.0, bottom - (y + halfH), (y - halfH) - top}));
    }
    double DistanceTo(const TTextRect& t) const { return DistanceTo(t.left, t.bottom, t.right, t.top); }
};

// The same "(x,y)" form with %g in which the labels are parsed.
std::string PointText(double x, double y)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g,%g)", x, y);
    return buffer;
}

}  // namespace

// Checks labels that name a pile by coordinates, the pile standing at scale times them; labels
// joined by a leader are judged only by their leaders, and the others by which pile lies nearest.
std::vector<std::string> FindLabelsAwayFromTheirPiles(const std::vector<TPictalCall>& calls, double scale)
{
    constexpr int kPileColour = 0xFF00FF, kPileLineType = 1;  // a column on the plan is drawn solid
    std::vector<TRecordedPile> piles;
    std::vector<TPictalCall> lines;
    // Circles match on colour (argument 3) and line type (5); rectangles on colour (6), line type
    // (8) and alignment 8, with width (3) and height (2) halved; every xLine may be a leader.
    for (const TPictalCall& c : calls) {
        // A clean forgets the piles and lines before it, while texts are still read from every
        // call.
        if (c.id == DISPID_PICTAL_XCLEAN) {
            piles.clear();
            lines.clear();
        } else if (c.id == DISPID_PICTAL_XCIRCLE && static_cast<int>(Arg(c, 3)) == kPileColour &&
                   static_cast<int>(Arg(c, 5)) == kPileLineType)
            piles.push_back({Arg(c, 0), Arg(c, 1), std::fabs(Arg(c, 2)), 0, 0});
        else if (c.id == DISPID_PICTAL_XRECTANGLE && static_cast<int>(Arg(c, 6)) == kPileColour &&
                 static_cast<int>(Arg(c, 8)) == kPileLineType && static_cast<int>(Arg(c, 5)) == 8)
            piles.push_back({Arg(c, 0), Arg(c, 1), 0, std::fabs(Arg(c, 3)) / 2, std::fabs(Arg(c, 2)) / 2});
        else if (c.id == DISPID_PICTAL_XLINE)
            lines.push_back(c);
    }
    std::vector<std::string> out;
    // Tolerance of 1e-6 drawing units up to scale 1, growing with the scale: 1e-4 at scale 100.
    const double reach = 1e-6 * std::max(1.0, scale);
    for (const TTextRect& t : RecordedTextRects(calls)) {
        double x = 0, y = 0;
        char end = 0;
        // Only "(number,number)" labels count: %c must find ")" after the second number, so "(1,2"
        // is skipped; anything after the ")" is not read.
        if (piles.empty() || std::sscanf(t.text.c_str(), "(%lf,%lf%c", &x, &y, &end) != 3 || end != ')')
            continue;
        // Its own pile: the one centred where it says.
        size_t own = 0;
        // Own pile: the centre nearest the scaled point; on a tie the earlier pile stays.
        for (size_t i = 1; i < piles.size(); ++i)
            if (std::hypot(piles[i].x - scale * x, piles[i].y - scale * y) <
                std::hypot(piles[own].x - scale * x, piles[own].y - scale * y))
                own = i;
        // The nearest other pile.
        size_t nearest = own;
        // With a single pile, nearest stays own and no nearer pile can be reported.
        for (size_t i = 0; i < piles.size(); ++i)
            if (i != own && (nearest == own || piles[i].DistanceTo(t) < piles[nearest].DistanceTo(t)))
                nearest = i;
        // Its leaders: lines from the label's edge (as labels are measured where they are placed, a
        // little wider than the text is written) to its own pile's outline; none may cross another.
        const TSketchBox grown = t.placed.Widened(reach);
        // A leader has one end in the placed box grown by reach and the other within reach of the
        // own pile's outline.
        bool joined = false;
        for (const TPictalCall& l : lines) {
            const double ends[2][2] = {{Arg(l, 0), Arg(l, 1)}, {Arg(l, 2), Arg(l, 3)}};
            bool leader = false;
            for (int k = 0; k < 2 && !leader; ++k)
                leader = TSketchBox{ends[k][0], ends[k][1], ends[k][0], ends[k][1]}.Within(grown) &&
                         piles[own].DistanceTo(ends[1 - k][0], ends[1 - k][1], ends[1 - k][0], ends[1 - k][1]) <= reach;
            if (!leader)
                continue;
            joined = true;
            for (size_t i = 0; i < piles.size(); ++i) {
                const TRecordedPile& p = piles[i];
                // Other piles are shrunk by reach, so a leader that only grazes an outline is not
                // reported.
                const bool across = i != own &&
                    (p.r > 0 ? SegmentHitsDisc(ends[0][0], ends[0][1], ends[1][0], ends[1][1], p.x, p.y, p.r - reach)
                             : SegmentHitsBox(ends[0][0], ends[0][1], ends[1][0], ends[1][1],
                                   TSketchBox{p.x - p.halfW, p.y - p.halfH, p.x + p.halfW, p.y + p.halfH}.Widened(-reach)));
                if (across)
                    out.push_back(t.text + " / leader across pile " + PointText(p.x / scale, p.y / scale));
            }
        }
        // Distances are taken to the estimated text rectangle; a tie counts as nearer.
        const bool nearer = nearest != own && piles[nearest].DistanceTo(t) <= piles[own].DistanceTo(t);
        if (joined)
            continue;
        // An unjoined label names a pile as near as its own, or else its own pile when farther off
        // than the text is tall; coordinates are divided back by the scale.
        if (nearer)
            out.push_back(t.text + " / " + "pile " + PointText(piles[nearest].x / scale, piles[nearest].y / scale));
        else if (piles[own].DistanceTo(t) > t.top - t.bottom)
            out.push_back(t.text + " / far from pile " + PointText(piles[own].x / scale, piles[own].y / scale));
    }
    return out;
}
