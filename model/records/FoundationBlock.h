#pragma once
// The concrete block under a support or on top of its body: rectangular, dumbbell and irregular pile
// caps, tie beams between columns, no cap, cap beams and spread footings built up in steps. It
// stores a kind code, seven dimensions whose meaning depends on the kind, a material, an irregular
// outline, the footing steps and the axis-parallel flag; it computes plan outlines, areas, volumes
// and extents, writes itself into data files and prints itself into the calculation book.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/records/Material.h"
#include "model/records/PileGroup.h"
#include "model/sections/PolygonSection.h"
#include "platform/Archive.h"

class CPictal;
class CUnicodeTextFile;

// A plan's extent in metres: across from left to right, along from front to back.
struct TPlanExtent {
    double left = 0, right = 0, front = 0, back = 0;
};

struct TFoundationBlock {
    enum Kind {
        RectangularCap = 0,
        TieBeam = 1,
        DumbbellCap = 2,
        IrregularCap = 3,
        NoCap = 4,
        PileCapBeam = 5,
        CapBeam = 6,
        RectangularFooting = 7,
        UFooting = 8,
        LFooting = 9,
        IrregularFooting = 10,
    };

    TFoundationBlock();
    TFoundationBlock(const TFoundationBlock&) = default;
    TFoundationBlock& operator=(const TFoundationBlock&) = default;

    void SetSizes(double s1, double s2, double s3, double s4, double s5, double s6, double s7);
    void GetSizes(double& s1, double& s2, double& s3, double& s4, double& s5, double& s6, double& s7) const;
    void SetMaterial(int concrete, int mainBar, int mainBarDiameter, double cover);
    void GetMaterial(int& concrete, int& mainBar, int& mainBarDiameter, double& cover) const;
    void SetIntValue(int kind) { m_nKind = kind; }
    int GetIntValue() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }

    // Sets the layer count and sizes the offsets to five per layer (new offsets 0).
    void SetLayerCount(int n);
    int GetLayerCount() const { return m_nLayers; }
    // The five offsets of layer i; an index outside the layers is ignored.
    void SetLayer(int i, double o0, double o1, double o2, double o3, double o4);
    void GetLayer(int i, double& o0, double& o1, double& o2, double& o3, double& o4) const;

    bool IsFooting() const { return m_nKind >= 7 && m_nKind <= 10; }
    bool IsPileCap() const { return m_nKind == 0 || m_nKind == 2 || m_nKind == 3; }

    // The width across times sin(angle) when the block is parallel to the bridge axis (s2 from
    // 2^-32 up), else |s2|. The drawings and the checks take the width along the support's skewed
    // axis as it is given (GetLayerExtent).
    double GetSkewWidth(double angle) const;
    // The plan outline (x across, y along): the outline's loops for irregular blocks, one loop for the
    // rectangular, U and L footings (sheared by the skew when the axis-parallel flag is set), none
    // for the other kinds.
    std::vector<TLoop> GetPlanLoops(double angle) const;
    // Extents across / along: of the outline built at 90 degrees for footings and the irregular cap,
    // else s2 / s3 as stored.
    double GetPlanWidth(double angle) const;
    double GetPlanLength(double angle) const;
    // The teeth of a dumbbell cap across the bridge, each from left to right: one under each of the
    // count columns or ribs at their spacing about the cap's centre (the positions at which the
    // piles under them are laid out), within the cap's length; none where the cap draws none (fewer
    // than 2 teeth, teeth that fill the length, a web no narrower than the cap).
    std::vector<std::pair<double, double>> GetDumbbellTeeth(int count, double spacing) const;
    // Where the piles under the block may stand, as its plan draws it (the teeth and the web of a
    // dumbbell cap, the parallelogram of a rectangular cap parallel to the bridge axis with its skew
    // angle in degrees); none for the blocks whose plan is not laid about the piles' origin.
    std::vector<TPlanBox> GetPileRoom(int count, double spacing, double skew) const;
    // The plan outline of an irregular cap, or of one layer of an irregular spread footing, where the
    // calculation takes it, about the support's centre (x across, y along): its levels across about
    // the bridge axis as they are given, along the block (a footing's base) centred between its
    // first and last level, as the support's length along and its drawings centre the block; with
    // the axis-parallel flag its levels shifted across by the skew angle (degrees), as a rectangular
    // cap and the pile layout shear. A footing's layer (0 the base; one beyond the last is the last)
    // is its base less the ledges of the layers under it, as its plan area takes
    // it: each level narrower by a ledge across on both sides, a hollow wider by its own, the levels
    // after the first drawn nearer to it by the ledges along, the whole moved on by the front ones.
    // None for another kind or fewer than two levels.
    std::vector<TLoop> GetIrregularOutline(double skew, int layer = 0) const;
    // The layer what stands on the block stands on: a footing's top layer, else 0.
    int TopLayer() const { return IsFooting() ? std::max(m_nLayers - 1, 0) : 0; }
    // The extent of that outline of a layer about the support's centre: at 90 degrees in the block's
    // own axes (square to the bridge axis, whatever the axis-parallel flag); at another skew angle as
    // the outline lies there, leaning with the skew when parallel to the bridge axis. None where it
    // has no outline.
    std::optional<TPlanExtent> GetIrregularExtent(int layer, double skew = 90.0) const;
    // The plan outline of a layer (0 the base; one beyond the last is the last) about the block's
    // reference point (x across, y along, metres), as its plan draws it and the checks of what
    // stands on it take it, sizes given along the skew taken at the skew (degrees), leaning with
    // the skew about that point when parallel to the bridge axis: a rectangular cap's; a
    // rectangular, U or L footing's layer, set back by the ledges under it and moved along by the
    // difference of those in front and behind (a U or L footing about the middle of its front
    // wall's footing, its side walls' footings behind it: a U's at both ends, an L's at the left);
    // an irregular block's (GetIrregularOutline). None for other kinds, or for a layer that the
    // ledges under it leave no plan.
    std::vector<TLoop> GetLayerOutline(int layer, double skew) const;
    // The extent of that outline in the block's own axes, its lean with the bridge axis undone.
    std::optional<TPlanExtent> GetLayerExtent(int layer, double skew) const;
    // Whether every layer of a rectangular, U or L footing keeps a plan: each layer set back from the
    // one below by that one's offsets still has a width and a length (and a U or L footing its walls)
    // above 0. Other kinds: true.
    bool LayersKeepAPlan(double angle) const;
    // Whether what stands on the block has a plan to stand on: the layers keep one
    // (LayersKeepAPlan), and a U or L footing has its side-wall and front-wall footings (s5, s6
    // above 0). A block without one is its own fault, told on the foundation page.
    bool KeepsAPlan(double angle) const;
    // Plan area of layer k (limited to the last layer).
    double GetLayerPlanArea(int count, double spacing, double angle, double diameter, int k) const;
    // Concrete volume.
    double GetVolume(int count, double spacing, double angle, double diameter) const;

    // The calculation-book text; appended to the book when one is given. The selector picks the
    // footing step table: 12 an abutment's, 13 a pier's.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int selector, double angle) const;

    // What tie beams run between: round piles or columns, whose faces a beam narrower than their
    // diameter cuts (a beam as wide or wider is not drawn); or rectangular piles, whose flat faces
    // across the bridge the beams end at, however wide.
    enum class TieBeamEnds { Round, Flat };

    // Drawings into the drawing control: view 0 nothing, 1 elevation, 2 plan, 3 side; cleared first
    // when asked, updated after. The column count, spacing and diameter describe the columns of tie
    // beams (the diameter a rectangular pile's side across, with flat ends) and the teeth of a
    // dumbbell cap; skew is the support's skew angle (90 = square). An irregular cap or footing
    // shows in the elevation and the side view its layers as the plan does, each as wide across or
    // as long along as its outline (GetIrregularExtent; across at the skew), about the support's
    // centre, each as high as the others.
    void Draw(CPictal* pictal, int view, bool clear, double x0, double y0, double angle, double scale, bool dimensions,
        bool heightDimensions, bool third, int count, double spacing, double skew, double diameter,
        TieBeamEnds ends = TieBeamEnds::Round) const;
    void DrawElevation(CPictal* pictal, double x0, double y0, double angle, double scale, bool dimensions,
        bool heightDimensions, bool third, int count, double spacing, double skew, double diameter,
        TieBeamEnds ends = TieBeamEnds::Round) const;
    void DrawPlan(CPictal* pictal, double x0, double y0, double angle, double scale, bool dimensions,
        bool heightDimensions, bool third, int count, double spacing, double skew, double diameter,
        TieBeamEnds ends = TieBeamEnds::Round) const;
    void DrawSide(CPictal* pictal, double x0, double y0, double angle, double scale, bool dimensions,
        bool heightDimensions, bool third, int count, double spacing, double skew, double diameter) const;
    // An irregular cap's or footing's layers in an elevation (`across`: looking along the bridge) or a
    // side view (looking across it): each a rectangle as wide that way as its outline at the skew
    // (GetIrregularExtent), about the support's centre at x0 as the calculation and the checks take
    // it, `k` drawing units a metre that way (`dir` -1 where the view is turned round); each layer
    // as high as the others (`scale` a metre; a cap is one layer), from the block's underside at
    // `base` up.
    void DrawIrregularLayers(CPictal* pictal, bool across, double x0, double base, double k, double dir, double skew,
        double scale) const;
    // A footing's layers (a cap's one) likewise, each as wide or as long as `extent` gives for it.
    void DrawLayers(CPictal* pictal, bool across, double x0, double base, double k, double dir, double scale,
        const std::function<std::optional<TPlanExtent>(int layer)>& extent) const;
    // The reference point's height Draw takes in the elevation (1) or the side view (3) for the
    // block whose top is at `top` (drawing units, `scale` a metre): the top in the elevation and for
    // a tie beam, which hangs from it in both; the underside, a block height below the top, in the
    // side view. The plan, drawn about its centre, gets `top` back.
    double ReferenceLevel(int view, double top, double scale) const;

    // Offset j of layer i; 0 for a layer whose offsets are not stored.
    double Offset(int i, int j) const;

    int32_t m_nKind = RectangularCap;
    double m_dSize[7] = {1.6, 8.5, 6.0, 0.0, 0.0, 0.0, 0.0};
    TMaterial m_Material;
    CSectionLinesShape m_Outline;
    int32_t m_nLayers = 1;
    std::vector<double> m_Offsets;
    int32_t m_nParallel = 0;
};

// The ends of tie beams that run between the piles of the group: flat at rectangular piles (whose
// side across the drawings then take as the diameter, TPileGroup::GetSide), else round.
inline TFoundationBlock::TieBeamEnds TieBeamEndsOf(const TPileGroup& piles)
{
    return piles.m_nShape == 1 ? TFoundationBlock::TieBeamEnds::Flat : TFoundationBlock::TieBeamEnds::Round;
}

CArchive& operator<<(CArchive& ar, const TFoundationBlock& b);
CArchive& operator>>(CArchive& ar, TFoundationBlock& b);
