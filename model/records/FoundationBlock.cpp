/*
 * Describes one foundation or support block whose kind decides how its seven sizes, its per-layer
 * ledge offsets and, for irregular kinds, its outline of levels are read. From these it builds
 * plan loops and extents per layer, leaning them when the block runs parallel to the bridge axis
 * at a skew, along with plan areas, concrete volumes, the book's text block and the archived
 * record. Offsets are stored five to a layer in one vector, so SetLayerCount must size it before
 * SetLayer can write a layer, and reads past its end see zero ledges.
 */
#include "model/records/FoundationBlock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "output/UnicodeTextFile.h"

namespace {

// kTiny is the tolerance that the near-zero tests below compare against.
constexpr double kTiny = kZeroTolerance;


}  // namespace

TFoundationBlock::TFoundationBlock()
{
    // The 2013 series takes the defaults of the 2004 series.
    if (GetRuleCodeIndex(GetCurrentCodeIndex()) == 0) {
        m_Material.Set(3, 1, 9, 0.06);
        m_Material.SetStirrup(0, 2, 0.05);
    }
    // The outline starts as a single level at 0 with zero widths, and the offsets as one layer's
    // five zeros.
    m_Outline.SetLines({TLine(0, 0, 0)}, 0.0, 0);
    m_Offsets.assign(5, 0.0);
}

void TFoundationBlock::SetSizes(double s1, double s2, double s3, double s4, double s5, double s6, double s7)
{
    const double s[7] = {s1, s2, s3, s4, s5, s6, s7};
    std::copy(s, s + 7, m_dSize);
}

void TFoundationBlock::GetSizes(double& s1, double& s2, double& s3, double& s4, double& s5, double& s6,
    double& s7) const
{
    s1 = m_dSize[0];
    s2 = m_dSize[1];
    s3 = m_dSize[2];
    s4 = m_dSize[3];
    s5 = m_dSize[4];
    s6 = m_dSize[5];
    s7 = m_dSize[6];
}

void TFoundationBlock::SetMaterial(int concrete, int mainBar, int mainBarDiameter, double cover)
{
    m_Material.Set(concrete, mainBar, mainBarDiameter, cover);
}

void TFoundationBlock::GetMaterial(int& concrete, int& mainBar, int& mainBarDiameter, double& cover) const
{
    m_Material.Get(concrete, mainBar, mainBarDiameter, cover);
}

void TFoundationBlock::SetLayerCount(int n)
{
    // A negative count becomes 0; resizing keeps the offsets of surviving layers and fills added
    // layers with zeros.
    n = std::max(0, n);
    m_nLayers = n;
    m_Offsets.resize(5 * static_cast<size_t>(n), 0.0);
}

void TFoundationBlock::SetLayer(int i, double o0, double o1, double o2, double o3, double o4)
{
    // Layers outside the current count are ignored without notice, so SetLayerCount must come
    // first.
    if (i < 0 || i >= m_nLayers || 5 * static_cast<size_t>(i) + 5 > m_Offsets.size())
        return;
    double* o = &m_Offsets[5 * static_cast<size_t>(i)];
    o[0] = o0;
    o[1] = o1;
    o[2] = o2;
    o[3] = o3;
    o[4] = o4;
}

void TFoundationBlock::GetLayer(int i, double& o0, double& o1, double& o2, double& o3, double& o4) const
{
    // For an out-of-range layer the outputs are left as the caller had them.
    if (i < 0 || i >= m_nLayers)
        return;
    o0 = Offset(i, 0);
    o1 = Offset(i, 1);
    o2 = Offset(i, 2);
    o3 = Offset(i, 3);
    o4 = Offset(i, 4);
}

double TFoundationBlock::Offset(int i, int j) const
{
    const size_t at = 5 * static_cast<size_t>(i) + static_cast<size_t>(j);
    // Any index off the table reads as a zero ledge, so layers past the stored offsets set nothing
    // back.
    if (i < 0 || j < 0 || j > 4 || at >= m_Offsets.size())
        return 0.0;
    return m_Offsets[at];
}

double TFoundationBlock::GetSkewWidth(double angle) const
{
    const double s2 = m_dSize[1];
    // Only a positive width with the axis-parallel flag is projected: 10 at 30 degrees gives 5,
    // while 90 degrees keeps 10; otherwise the magnitude is returned.
    if (m_nParallel && s2 >= kTiny)
        return s2 * std::sin(angle * kDegToRad);
    return std::fabs(s2);
}

namespace {

// Widths and offsets given along the skew (negative with the axis-parallel flag set).
struct TSkew {
    bool parallel;
    double sk;
    // sk is 1 / sin(skew): a width of -5 with the flag at 30 degrees becomes 10, while 5 stays 5.
    double eff(double v) const { return parallel && v < 0 ? std::fabs(v) * sk : std::fabs(v); }
    // A positive ledge is used as given; only a negative one with the flag is stretched by the
    // skew.
    double off(double o) const { return parallel && o < 0 ? std::fabs(o) * sk : o; }
};

TSkew MakeSkew(const TFoundationBlock& b, double angle)
{
    return TSkew {b.m_nParallel != 0, 1.0 / std::sin(angle * kDegToRad)};
}

// How far across an outline parallel to the bridge axis leans a metre along, at the skew (degrees):
// 0 for any other, or where the skew leaves no lean to measure.
double OutlineShear(const TFoundationBlock& b, double skew)
{
    const double sine = std::sin(skew * kDegToRad);
    // The lean is cot(skew): 1 at 45 degrees, essentially 0 at 90.
    return b.m_nParallel && std::fabs(sine) > kTiny ? std::cos(skew * kDegToRad) / sine : 0.0;
}

// The extent of the loops with their lean `shear` undone about y = 0; none for no outline.
std::optional<TPlanExtent> ExtentOf(const std::vector<TLoop>& loops, double shear)
{
    if (loops.empty() || loops[0].empty())
        return std::nullopt;
    std::optional<TPlanExtent> e;
    for (const TLoop& loop : loops)
        for (const TPoint& p : loop) {
            // Subtracting y times the shear moves each leaned point back onto the upright outline
            // before the box is taken.
            const double x = p.x - p.y * shear;
            // The first point seeds the box; later points only widen it.
            if (!e)
                e = TPlanExtent{x, x, p.y, p.y};
            e->left = std::min(e->left, x);
            e->right = std::max(e->right, x);
            e->front = std::min(e->front, p.y);
            e->back = std::max(e->back, p.y);
        }
    return e;
}

// The outline of a rectangular, U or L footing of these sizes (x across, y along), not leaning: a
// rectangle about its centre; a U or L about the middle of its front-wall footing (T along, the
// whole length B across), its side-wall footings (W across) behind it, a U's at both ends, an L's at
// the left end.
TLoop FootingLoop(int kind, double B, double L, double W, double T)
{
    switch (kind) {
    case TFoundationBlock::RectangularFooting:
        // A rectangle B across and L along, centred on the origin.
        return {{B / 2, L / 2}, {-B / 2, L / 2}, {-B / 2, -L / 2}, {B / 2, -L / 2}};
    case TFoundationBlock::UFooting:
        // The front-wall strip runs from -T/2 to T/2 across the whole B, and side walls W wide at
        // both ends reach back to L - T/2, so the overall length along is L.
        return {{B / 2, -T / 2}, {B / 2, L - T / 2}, {B / 2 - W, L - T / 2}, {B / 2 - W, T / 2}, {W - B / 2, T / 2},
            {W - B / 2, L - T / 2}, {-B / 2, L - T / 2}, {-B / 2, -T / 2}};
    case TFoundationBlock::LFooting:
        // As the U, but with a side wall only at the left end.
        return {{B / 2, -T / 2}, {B / 2, T / 2}, {W - B / 2, T / 2}, {W - B / 2, L - T / 2}, {-B / 2, L - T / 2},
            {-B / 2, -T / 2}};
    default:
        // Any other kind gives an empty loop.
        return {};
    }
}

// A rectangular, U or L footing's layer: the base's sizes less the ledges of the layers under it (B
// across, L along, W the side-wall footing across and T the front-wall footing along of a U or L),
// and how far along its middle moved on from the base's by the ledges in front and behind. None
// where the ledges leave it no plan.
struct TFootingLayer {
    double B, L, W, T, along;
};

std::optional<TFootingLayer> FootingLayer(const TFoundationBlock& b, const TSkew& sk, int layer)
{
    // Widths across may be given along the skew; lengths along are taken as magnitudes.
    TFootingLayer f{sk.eff(b.m_dSize[1]), std::fabs(b.m_dSize[2]), sk.eff(b.m_dSize[4]), std::fabs(b.m_dSize[5]), 0.0};
    const bool walls = b.m_nKind != TFoundationBlock::RectangularFooting;
    // The layer is clamped into 0..layers - 1, and a count of 0 behaves as layer 0.
    const int k = std::clamp(layer, 0, std::max(b.m_nLayers - 1, 0));
    for (int i = 0; i < k; ++i) {
        // Each lower layer's outer ledge narrows both sides, but an L footing loses it on one side
        // only.
        f.B -= (b.m_nKind == TFoundationBlock::LFooting ? 1.0 : 2.0) * sk.off(b.Offset(i, 2));
        // Front and back ledges shorten the length; the side-wall width loses the outer and inner
        // ledges, and the front wall its front and inside-wall ledges.
        f.L -= b.Offset(i, 0) + b.Offset(i, 1);
        f.W -= sk.off(b.Offset(i, 2)) + sk.off(b.Offset(i, 3));
        f.T -= b.Offset(i, 0) + b.Offset(i, 4);
        // A negative dimension means the ledges used up the plan, so the layer has none.
        if (f.B < 0 || f.L < 0 || (walls && (f.W < 0 || f.T < 0)))
            return std::nullopt;
        // The middle moves by half the difference of the front and back ledges: front 0.5 and back
        // 0.3 shorten L by 0.8 and move the middle 0.1 along.
        f.along += (b.Offset(i, 0) - b.Offset(i, 1)) / 2;
    }
    return f;
}

}  // namespace

std::vector<TLoop> TFoundationBlock::GetPlanLoops(double angle) const
{
    // Irregular kinds give their stored outline as it is, without centring or lean.
    if (m_nKind == IrregularCap || m_nKind == IrregularFooting)
        return m_Outline.Loops();
    // Kinds other than the three regular footings, the rectangular cap among them, have no plan
    // loops here.
    if (m_nKind != RectangularFooting && m_nKind != UFooting && m_nKind != LFooting)
        return {};
    // The base layer stands for the whole footing's plan.
    return GetLayerOutline(0, angle);
}

namespace {

void LoopExtent(const std::vector<TLoop>& loops, bool alongX, double& extent)
{
    // Only the first loop is measured; with none the extent is 0.
    extent = 0.0;
    if (loops.empty() || loops[0].empty())
        return;
    double lo = alongX ? loops[0][0].x : loops[0][0].y, hi = lo;
    for (const TPoint& p : loops[0]) {
        const double v = alongX ? p.x : p.y;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    extent = hi - lo;
}

}  // namespace

double TFoundationBlock::GetPlanWidth(double) const
{
    // These kinds measure their plan loops at 90 degrees, where there is no lean; the others
    // return the stored size as it is, sign included.
    if (IsFooting() || m_nKind == IrregularCap) {
        double w = 0;
        LoopExtent(GetPlanLoops(90.0), true, w);
        return w;
    }
    return m_dSize[1];
}

double TFoundationBlock::GetPlanLength(double) const
{
    if (IsFooting() || m_nKind == IrregularCap) {
        double l = 0;
        LoopExtent(GetPlanLoops(90.0), false, l);
        return l;
    }
    return m_dSize[2];
}

std::vector<std::pair<double, double>> TFoundationBlock::GetDumbbellTeeth(int count, double spacing) const
{
    std::vector<std::pair<double, double>> teeth;
    const double B = std::fabs(m_dSize[1]), L = std::fabs(m_dSize[2]), u = std::fabs(m_dSize[4]),
                 w = std::fabs(m_dSize[5]);
    const int n = count;
    // Teeth exist only for a dumbbell cap of at least two teeth that fit side by side within B (n
    // u < B), with a middle strip shallower than L and non-zero tooth and strip sizes.
    if (m_nKind != DumbbellCap || !(n >= 2 && n * u < B && w < L && u > kTiny && w > kTiny))
        return teeth;
    for (int i = 0; i < n; ++i) {
        // Teeth are centred symmetrically at the given spacing and clipped to the block's width: B
        // 10, u 1.5 and three at spacing 4 give -4.75..-3.25, -0.75..0.75 and 3.25..4.75.
        const double centre = (i - (n - 1) / 2.0) * spacing;
        const double left = std::max(centre - u / 2, -B / 2), right = std::min(centre + u / 2, B / 2);
        // A tooth clipped to nothing is dropped.
        if (right > left)
            teeth.emplace_back(left, right);
    }
    return teeth;
}

std::vector<TPlanBox> TFoundationBlock::GetPileRoom(int count, double spacing, double skew) const
{
    const double B = std::fabs(m_dSize[1]), L = std::fabs(m_dSize[2]);
    switch (m_nKind) {
    case RectangularCap: {
        const TSkew sk = MakeSkew(*this, skew);
        const double width = sk.eff(m_dSize[1]);
        // With the flag set, the box carries the same cot(skew) lean as the outline.
        const double shear = m_nParallel ? std::cos(skew * kDegToRad) / std::sin(skew * kDegToRad) : 0.0;
        return {TPlanBox{-width / 2, width / 2, -L / 2, L / 2, shear}};
    }
    case DumbbellCap: {
        const std::vector<std::pair<double, double>> teeth = GetDumbbellTeeth(count, spacing);
        if (teeth.empty())  // drawn as no dumbbell: the block's rectangle
            return {TPlanBox{-B / 2, B / 2, -L / 2, L / 2, 0.0}};
        const double w = std::fabs(m_dSize[5]);
        // The room is the middle strip w deep across the whole width, plus one box per tooth over
        // the full length.
        std::vector<TPlanBox> room = {TPlanBox{-B / 2, B / 2, -w / 2, w / 2, 0.0}};
        for (const auto& [left, right] : teeth)
            room.push_back(TPlanBox{left, right, -L / 2, L / 2, 0.0});
        return room;
    }
    default:
        // Other kinds give no boxes.
        return {};
    }
}

namespace {

// The levels of layer k of an irregular footing: the base's, each layer under it setting them back
// by its ledges (those given along the skew by their length); `along` is how far its first level
// moved on from the base's.
std::vector<TLine> FootingLayerLevels(const TFoundationBlock& b, const TSkew& sk, int k, double& along)
{
    // The levels are copied, so the stored outline stays unchanged.
    std::vector<TLine> levels = b.m_Outline.Lines();
    along = 0.0;
    for (int i = 0; i < k; ++i) {
        for (size_t j = 0; j < levels.size(); ++j) {
            TLine& l = levels[j];
            // The outer width loses both outer ledges, and does not go below 0.
            l.outer = std::max(0.0, l.outer - 2.0 * sk.off(b.Offset(i, 2)));
            // Inner widths grow only where a hollow exists, and never past the outer width.
            if (l.inner > kTiny)
                l.inner += 2.0 * sk.off(b.Offset(i, 3));
            if (l.inner > l.outer)
                l.inner = l.outer;
            // The first level stays put, and every later level is pulled toward it by the front
            // plus back ledges, not below 0.
            if (j > 0)
                l.y = std::max(0.0, l.y - (b.Offset(i, 0) + b.Offset(i, 1)));
        }
        // Only the front ledges shift the layer along: two layers under it with front ledges 0.5
        // and 0.4 put it 0.9 on.
        along += b.Offset(i, 0);
    }
    return levels;
}

}  // namespace

std::vector<TLoop> TFoundationBlock::GetIrregularOutline(double skew, int layer) const
{
    if (m_nKind != IrregularCap && m_nKind != IrregularFooting)
        return {};
    const std::vector<TLoop>& base = m_Outline.Loops();
    // An outline needs at least three points in its first loop to have a plan.
    if (base.empty() || base[0].size() < 3)
        return {};
    // The along-range of the base's first loop fixes its middle, and every layer is centred
    // against that middle.
    double low = base[0][0].y, high = low;
    for (const TPoint& p : base[0]) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    std::vector<TLoop> loops = base;
    double along = 0.0;
    layer = std::clamp(layer, 0, std::max(m_nLayers - 1, 0));
    // Only irregular footings have layers; an irregular cap uses its outline for every layer.
    if (m_nKind == IrregularFooting && layer > 0) {
        CSectionLinesShape section;
        section.SetLines(FootingLayerLevels(*this, MakeSkew(*this, skew), layer, along), 0.0, 0);
        // The set-back levels are turned back into loops through a section shape.
        loops = section.Loops();
    }
    const double middle = (low + high) / 2;
    const double shear = OutlineShear(*this, skew);
    for (TLoop& loop : loops)
        for (TPoint& p : loop) {
            // The base's middle moves to y = 0 with the layer's along shift kept relative to it;
            // then x leans with y.
            p.y += along - middle;
            p.x += p.y * shear;
        }
    return loops;
}

std::optional<TPlanExtent> TFoundationBlock::GetIrregularExtent(int layer, double skew) const
{
    // The outline is measured with shear 0, so this box is of the outline as it leans.
    return ExtentOf(GetIrregularOutline(skew, layer), 0.0);
}

std::vector<TLoop> TFoundationBlock::GetLayerOutline(int layer, double skew) const
{
    if (m_nKind == IrregularCap || m_nKind == IrregularFooting)
        return GetIrregularOutline(skew, layer);
    const TSkew sk = MakeSkew(*this, skew);
    TLoop loop;
    // A rectangular cap has one plan for every layer: a rectangle of the skew-effective width and
    // the length.
    if (m_nKind == RectangularCap) {
        loop = FootingLoop(RectangularFooting, sk.eff(m_dSize[1]), std::fabs(m_dSize[2]), 0, 0);
    } else if (m_nKind == RectangularFooting || m_nKind == UFooting || m_nKind == LFooting) {
        const std::optional<TFootingLayer> f = FootingLayer(*this, sk, layer);
        // Ledges that leave no plan give no loops.
        if (!f)
            return {};
        loop = FootingLoop(m_nKind, f->B, f->L, f->W, f->T);
        // The footing moves along by the ledges' net shift.
        for (TPoint& p : loop)
            p.y += f->along;
    } else {
        return {};
    }
    const double shear = OutlineShear(*this, skew);
    // The lean is applied last, about y = 0, after the along shift.
    for (TPoint& p : loop)
        p.x += p.y * shear;
    return {loop};
}

std::optional<TPlanExtent> TFoundationBlock::GetLayerExtent(int layer, double skew) const
{
    // Unlike GetIrregularExtent, this undoes the lean, so the box is of the upright layer.
    return ExtentOf(GetLayerOutline(layer, skew), OutlineShear(*this, skew));
}

bool TFoundationBlock::LayersKeepAPlan(double angle) const
{
    // Only regular footings can lose their plan to ledges; every other kind passes.
    if (m_nKind != RectangularFooting && m_nKind != UFooting && m_nKind != LFooting)
        return true;
    const TSkew sk = MakeSkew(*this, angle);
    const bool walls = m_nKind != RectangularFooting;
    // Each layer above the base as the plan draws it and the areas take it (GetLayerPlanArea), set
    // back by the ledges of the layers under it.
    for (int layer = 1; layer < m_nLayers; ++layer) {
        // Layer 0 is the base and is not checked; each higher layer needs its sizes above kTiny,
        // not just the non-negative sizes FootingLayer requires.
        const std::optional<TFootingLayer> f = FootingLayer(*this, sk, layer);
        if (!f || !(f->B > kTiny && f->L > kTiny) || (walls && !(f->W > kTiny && f->T > kTiny)))
            return false;
    }
    return true;
}

bool TFoundationBlock::KeepsAPlan(double angle) const
{
    const bool legs = m_nKind == UFooting || m_nKind == LFooting;
    // U and L footings also need a positive side-wall width and front-wall thickness as stored.
    return LayersKeepAPlan(angle) && (!legs || (m_dSize[4] > 0 && m_dSize[5] > 0));
}

double TFoundationBlock::GetLayerPlanArea(int count, double spacing, double angle, double diameter, int k) const
{
    // k is clamped into the layers; with no layers it becomes 0.
    k = std::max(0, std::min(k, m_nLayers - 1));
    const TSkew sk = MakeSkew(*this, angle);
    const double B0 = std::fabs(m_dSize[1]), L0 = std::fabs(m_dSize[2]);
    switch (m_nKind) {
    case RectangularCap:
        // Equal to the skew-effective width times the length: a width of -4 with the flag at 30
        // degrees and length 3 gives 24.
        return B0 * L0 * (m_nParallel && m_dSize[1] < 0 ? sk.sk : 1.0);
    case TieBeam: {
        const double c = count, p = spacing, d = diameter, t = std::fabs(m_dSize[5]);
        // Fewer than two piles or columns, or no beam width, leave no beam between them.
        if (c < 2 || t <= kTiny)
            return 0.0;
        if (t < d)
            return (p * t - (d * d * std::asin(t / d) + t * std::sqrt(d * d - t * t)) / 2.0) * (c - 1);
        // A beam at least as wide as the diameter counts as full strips: c 3, p 4, t 1 gives 8.
        return p * t * (c - 1);
    }
    case DumbbellCap: {
        const double c = count, u = std::fabs(m_dSize[4]), w = std::fabs(m_dSize[5]);
        double area = B0 * L0;
        // The notches between the teeth outside the middle strip are removed: B 10, L 3, three
        // teeth 1.5 wide and a strip 1 deep give 30 - 5.5 x 2 = 19.
        if (u > kTiny && w > kTiny && c >= 2 && c * u < B0 && w < L0)
            area -= (B0 - c * u) * (L0 - w);
        return area;
    }
    case IrregularCap:
        // The outline's own area, the same for every layer.
        return m_Outline.m_dArea;
    case RectangularFooting: {
        double B = sk.eff(m_dSize[1]), L = L0;
        for (int i = 0; i < k; ++i) {
            B -= 2.0 * sk.off(Offset(i, 2));
            L -= Offset(i, 0) + Offset(i, 1);
        }
        // Set-backs beyond the base clamp to zero area here instead of giving none.
        return std::max(B, 0.0) * std::max(L, 0.0);
    }
    case UFooting:
    case LFooting: {
        const bool u = m_nKind == UFooting;
        double B = sk.eff(m_dSize[1]), L = L0, W = sk.eff(m_dSize[4]), T = std::fabs(m_dSize[5]);
        for (int i = 0; i < k; ++i) {
            B -= (u ? 2.0 : 1.0) * sk.off(Offset(i, 2));
            L -= Offset(i, 0) + Offset(i, 1);
            W -= sk.off(Offset(i, 3)) + sk.off(Offset(i, 2));
            T -= Offset(i, 0) + Offset(i, 4);
        }
        B = std::max(B, 0.0);
        L = std::max(L, 0.0);
        W = std::max(W, 0.0);
        T = std::max(T, 0.0);
        // The rectangle less the hollow behind the front wall: a U with B 8, L 5, W 1, T 1 gives
        // 40 - 6 x 4 = 16; an L's hollow is B - W wide.
        return u ? L * B - (B - 2.0 * W) * (L - T) : L * B - (B - W) * (L - T);
    }
    case IrregularFooting: {
        double along = 0.0;
        const std::vector<TLine> levels = FootingLayerLevels(*this, sk, k, along);
        CSectionLinesShape section;
        section.SetLines(levels, 0.0, 0);
        // The area of the section rebuilt from the set-back levels.
        return section.m_dArea;
    }
    default:
        return 0.0;
    }
}

double TFoundationBlock::GetVolume(int count, double spacing, double angle, double diameter) const
{
    const double H = std::fabs(m_dSize[0]);
    switch (m_nKind) {
    case RectangularCap:
    case TieBeam:
    case DumbbellCap:
    case IrregularCap:
        // Caps and tie beams are prisms of their layer-0 plan area over the height.
        return H * GetLayerPlanArea(count, spacing, angle, diameter, 0);
    case PileCapBeam:
    case CapBeam: {
        const TSkew sk = MakeSkew(*this, angle);
        // A is the length (skew-effective), C the width and E the end height; T, the
        // varying-height length, is stretched by the skew when given negative with the flag.
        const double A = sk.eff(m_dSize[1]), C = std::fabs(m_dSize[2]), E = std::fabs(m_dSize[3]);
        const double T = std::fabs(m_dSize[4]) * (m_nParallel && m_dSize[4] < 0 ? sk.sk : 1.0);
        // The tapered form applies only for a non-negative end height above kTiny that differs
        // from H and does not exceed it; otherwise the beam is the prism H A C.
        if (m_dSize[3] >= 0 && E > kTiny && std::fabs(H - E) > kTiny && E <= H) {
            double Ab = A - 2.0 * T;
            // Ab, the bottom length, drops both varying segments unless T is negligible or they
            // would leave no length.
            if (T <= kTiny || std::fabs(A - 2.0 * T) <= kTiny)
                Ab = A;
            double Cb = C;
            const double s6 = std::fabs(m_dSize[5]);
            if (s6 > kTiny) {
                // Cb reduces C by twice the sixth size, and falls back to C when that leaves
                // nothing.
                Cb = C - 2.0 * s6;
                if (std::fabs(Cb) <= kTiny)
                    Cb = C;
            }
            // Prismoidal volume of the tapered depth, (H - E)/6 times the top area, four times the
            // middle area and the bottom area, plus a full-section slab E deep. Example: H 1.5, E
            // 1, A 10, C 2, T 2 and no sixth size give 0.5/6 x 96 + 20 = 28.
            return (H - E) / 6.0 * (2.0 * A * C + A * Cb + Ab * C + 2.0 * Ab * Cb) + E * A * C;
        }
        return H * A * C;
    }
    case RectangularFooting:
    case UFooting:
    case LFooting:
    case IrregularFooting: {
        // A footing without layers has no steps to fill.
        if (m_nLayers < 1)
            return 0.0;
        double sum = 0.0;
        // All layers share the height equally, so the volume is H / layers times the summed areas:
        // two layers of 40 and 30 with H 2 give 70.
        for (int k = 0; k < m_nLayers; ++k)
            sum += GetLayerPlanArea(count, spacing, angle, diameter, k);
        return H / m_nLayers * sum;
    }
    default:
        return 0.0;
    }
}

namespace {

void AppendLevels(std::string& text, const std::vector<TLine>& levels)
{
    text += "\r\n 位  置 │节线宽度│空心宽度";
    text += "\r\n────┼────┼────";
    for (const TLine& l : levels)
        text += FormatC("\r\n%8.2f│%8.2f│%8.2f", l.y, l.outer, l.inner);
}

}  // namespace

std::string TFoundationBlock::WriteText(std::string& text, CUnicodeTextFile* file, int selector, double) const
{
    // The text is rebuilt from empty on each call; the return value is a copy of it.
    text.clear();
    std::string material;
    m_Material.WriteText(material, nullptr);
    const double* s = m_dSize;
    switch (m_nKind) {
    case RectangularCap:
    case DumbbellCap:
    case IrregularCap:
        text += "\r\n<承台>";
        text += "\r\n" + material;
        // The shape name comes from list 7 of the current code by kind; the parallel note follows
        // on the same line.
        text += "\r\n承台形状：" + records::CodeText(GetCurrentCodeIndex(), 7, m_nKind);
        if (m_nKind != DumbbellCap && m_nParallel)
            text += "承台轴线与桥梁轴线平行";
        if (m_nKind == IrregularCap) {
            text += "\r\n承台截面尺寸用节线描述如下：";
            AppendLevels(text, m_Outline.Lines());
            break;
        }
        // Size 3 prints under the width label and size 2 under the length label.
        text += FormatC("\r\n承台宽度：%-.3fm", s[2]);
        text += FormatC("\r\n承台长度：%-.3fm", s[1]);
        text += FormatC("\r\n承台高度：%-.3fm", s[0]);
        if (m_nKind == DumbbellCap) {
            text += FormatC("\r\n铃齿宽度：%-.3fm", s[4]);
            text += FormatC("\r\n系梁宽度：%-.3fm", s[5]);
        }
        break;
    case TieBeam:
        text += "\r\n<系梁>";
        text += "\r\n" + material;
        text += FormatC("\r\n系梁宽度：%-.3fm", s[5]);
        text += FormatC("\r\n系梁高度：%-.3fm", s[0]);
        break;
    case PileCapBeam:
    case CapBeam:
        text += "\r\n<盖梁>";
        text += "\r\n" + material;
        text += FormatC("\r\n盖梁长度：%-.3fm", s[1]);
        text += FormatC("\r\n盖梁高度：%-.3fm", s[0]);
        text += FormatC("\r\n盖梁宽度：%-.3fm", s[2]);
        // End height and varying length print only for a tapered beam, and the lower width only
        // when it is set too.
        if (s[3] > kTiny) {
            text += FormatC("\r\n盖梁端部高度：%-.3fm", s[3]);
            text += FormatC("\r\n盖梁变高段长度：%-.3fm", s[4]);
            if (s[5] > kTiny)
                text += FormatC("\r\n盖梁下部宽度：%-.3fm", s[5]);
        }
        text += FormatC("\r\n桥梁轴线对盖梁中线的偏心矩：%-.3fm", s[6]);
        break;
    case RectangularFooting:
    case UFooting:
    case LFooting:
    case IrregularFooting: {
        text += "\r\n<扩大基础>";
        text += "\r\n" + material;
        // Footing shapes are looked up in list 8 by kind minus 7.
        text += "\r\n基础形状：" + records::CodeText(GetCurrentCodeIndex(), 8, m_nKind - 7);
        if (m_nParallel)
            text += "基础轴线与桥梁轴线平行";
        if (m_nKind == IrregularFooting) {
            text += "\r\n基础截面尺寸用节线描述如下：";
            AppendLevels(text, m_Outline.Lines());
        } else {
            text += FormatC("\r\n基础宽度：%-.3fm", s[2]);
            text += FormatC("\r\n基础长度：%-.3fm", s[1]);
            text += FormatC("\r\n基础高度：%-.3fm", s[0]);
            if (m_nKind == UFooting || m_nKind == LFooting) {
                text += FormatC("\r\n侧墙基础宽度：%-.3fm", s[4]);
                text += FormatC("\r\n前墙基础厚度：%-.3fm", s[5]);
            }
            text += FormatC("\r\n基础层数：%d", m_nLayers);
            text += "\r\n各层襟边尺寸如下：";
        }
        // For selector 12, rectangular and irregular footings print three ledge columns and U and
        // L footings all five; selector 13 prints the along and across pair for the plain kinds
        // only; any other selector prints no table.
        const bool plain = m_nKind == RectangularFooting || m_nKind == IrregularFooting;
        if (selector == 12) {
            if (plain) {
                text += "\r\n层号│顺河心│顺河岸│横外侧";
                text += "\r\n──┼───┼───┼───";
                for (int i = 0; i < m_nLayers; ++i)
                    text += FormatC("\r\n %2d │%6.2f│%6.2f│%6.2f", i + 1, Offset(i, 0), Offset(i, 1), Offset(i, 2));
            } else {
                text += "\r\n层号│顺河心│顺河岸│横外侧│横内侧│顺台内";
                text += "\r\n──┼───┼───┼───┼───┼───";
                for (int i = 0; i < m_nLayers; ++i)
                    text += FormatC("\r\n %2d │%6.2f│%6.2f│%6.2f│%6.2f│%6.2f", i + 1, Offset(i, 0), Offset(i, 1),
                        Offset(i, 2), Offset(i, 3), Offset(i, 4));
            }
        } else if (selector == 13 && plain) {
            text += "\r\n层号│顺桥向│横桥向";
            text += "\r\n──┼───┼───";
            for (int i = 0; i < m_nLayers; ++i)
                text += FormatC("\r\n %2d │%6.2f│%6.2f", i + 1, Offset(i, 0), Offset(i, 2));
        }
        break;
    }
    default:
        break;
    }
    // Nothing is written for an empty text, as an unknown kind gives.
    if (file && !text.empty())
        file->WriteString(text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TFoundationBlock& b)
{
    TValueRecord rec;
    rec.doubles.assign(b.m_dSize, b.m_dSize + 7);
    // Exactly five offsets per layer are written, with zeros where the vector is short, so the
    // record always meets the reader's 7 + 5 n check.
    const size_t stored = 5 * static_cast<size_t>(std::max(0, b.m_nLayers));
    for (size_t i = 0; i < stored; ++i)
        rec.doubles.push_back(i < b.m_Offsets.size() ? b.m_Offsets[i] : 0.0);
    // Ints go in the order kind, parallel flag, layer count; after the value record come the
    // material and the outline's base-class record.
    rec.ints = {b.m_nKind, b.m_nParallel, b.m_nLayers};
    ar << rec;
    ar << b.m_Material;
    ar << static_cast<const CSectionShape&>(b.m_Outline);
    return ar;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadFoundationBlock(CArchive& ar, TFoundationBlock& b)
{
    TValueRecord rec;
    // All three parts are read before any field is decided, so the material and outline are
    // consumed whatever the value record holds.
    ar >> rec;
    ar >> b.m_Material;
    ar >> static_cast<CSectionShape&>(b.m_Outline);

    if (rec.ints.size() == 3) {
        // The layer count comes from the file: a negative count is a damaged record.
        if (rec.ints[2] < 0)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
        // Kind and flag are taken even when the layer count is not.
        b.m_nKind = rec.ints[0];
        b.m_nParallel = rec.ints[1];
        // The layer count is taken only with the offsets it counts: every save writes five per layer,
        // so a count the record's doubles do not hold would make the next save write them all.
        if (rec.doubles.size() == 7 + 5 * static_cast<size_t>(rec.ints[2]))
            b.m_nLayers = rec.ints[2];
    } else if (rec.ints.size() == 1) {
        b.m_nKind = rec.ints[0];
        // A one-int record has no flag or layers, so it reads as neither parallel nor layered.
        b.m_nParallel = 0;
        b.m_nLayers = 0;
    }
    // Sizes and offsets are taken only when the doubles fit the layer count now in force, so 2
    // layers need 17 doubles; otherwise they keep the values already held.
    if (rec.doubles.size() == 7 + 5 * static_cast<size_t>(b.m_nLayers)) {
        std::copy(rec.doubles.begin(), rec.doubles.begin() + 7, b.m_dSize);
        b.m_Offsets.assign(rec.doubles.begin() + 7, rec.doubles.end());
    }
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TFoundationBlock& b)
{
    return records::ReadWhole(ar, b, ReadFoundationBlock);
}
