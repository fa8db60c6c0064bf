// Operation 2001 of the stand-in service: the pile length calculator. The request is the ".pln"
// stream; the reply is the status result holding the pile-length result bag, and an empty result
// list. The statics are simple: from the entry level (pile top minus the free length) downwards, the
// side resistance of each layer is added until, with the bearing of the tip in the layer reached,
// the design load is carried. Soil layers give 1/2·u·qk per metre and a tip of A·m0·λ·[fa0]; rock
// layers u·c2·frk per metre and a tip of c1·A·frk. The pile is an end-bearing pile when the mode
// asks for one or its tip stands in rock. When the layers end first the reply is a failure with
// tip layer -1.
#include <algorithm>

#include "calcsvc/CalcService.h"
#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "tools/Tpilelength.h"

namespace {

constexpr double kLambda = 0.7;  // the tip's depth factor λ taken for every pile

struct TLayerBearing {
    double sidePerMetre = 0;  // kN/m
    double tip = 0;           // kN
    double qr = 0;            // kPa, soil tips
    bool rock = false;
};

TLayerBearing BearingOf(const CTpilelength& p, const CSoil& s, double u, double area)
{
    TLayerBearing b;
    b.rock = s.m_nRock == CTpilelength::kRockNature;
    if (b.rock) {
        b.sidePerMetre = u * s.m_dC2 * s.m_dFrk;
        b.tip = s.m_dC1 * area * s.m_dFrk;
    } else {
        b.sidePerMetre = 0.5 * u * std::max(s.m_dSideFriction, 0.0);
        b.qr = p.m_dM0 * kLambda * s.m_dFa0;
        b.tip = area * std::max(b.qr, 0.0);
    }
    return b;
}

CResult PileLengthResult(const CTpilelength& p)
{
    const bool round = p.m_nShape == 0;
    const double d = p.m_dD + p.m_dDelta;
    const double u = round ? kPi * d : 2 * (p.m_dD + p.m_dB);
    const double area = round ? kPi * p.m_dD * p.m_dD / 4 : p.m_dD * p.m_dB;
    const double entry = p.m_dPileTop - std::max(p.m_dL0, 0.0);

    double top = p.m_dSoilTop, soilSide = 0, rockSide = 0;
    for (size_t i = 0; i < p.m_Layers.size(); ++i) {
        const CSoil& s = p.m_Layers[i];
        const double bottom = top - s.m_dThickness;
        const double from = std::min(top, entry);
        top = bottom;
        if (!(from > bottom))
            continue;  // above the entry level, or no thickness
        const TLayerBearing b = BearingOf(p, s, u, area);
        const double need = p.m_dNd - soilSide - rockSide - b.tip;
        double t = need <= 0 ? 0 : (b.sidePerMetre > 0 ? need / b.sidePerMetre : from - bottom + 1);
        if (t > from - bottom) {
            (b.rock ? rockSide : soilSide) += b.sidePerMetre * (from - bottom);
            continue;
        }
        (b.rock ? rockSide : soilSide) += b.sidePerMetre * t;
        const double tipElevation = from - t;
        const bool endBearing = p.m_nCalcMode == static_cast<int>(CTpilelength::CalcMode::EndBearing) || b.rock;
        CResult r;
        r.ints = {1, static_cast<int32_t>(i + 1), endBearing ? 1 : 0};
        r.doubles = {p.m_dPileTop - tipElevation, p.m_dNd, soilSide + rockSide + b.tip, p.m_dNd, b.tip,
            soilSide + rockSide, soilSide, rockSide, kLambda, b.qr, p.m_dM0, s.m_dUnitWeight};
        r.strings = {"", FormatC("桩端进入第%d层 %.3f m，桩端标高 %.3f m。", static_cast<int>(i + 1), t, tipElevation)};
        return r;
    }
    CResult failed;
    failed.ints = {0, -1, 0};
    failed.strings = {"", "土层信息不足"};
    return failed;
}

bool CalculatePileLength(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CTpilelength pile;
    try {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        pile.Serialize(ar);
    } catch (const CArchiveException&) {
        error = "桩长计算数据不完整";
        return false;
    }
    if (!pile.LoadComplete()) {
        error = "桩长计算数据不完整";
        return false;
    }
    pile.m_Status = PileLengthResult(pile);
    pile.m_Results.clear();
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        pile.SerializeResults(ar);
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_pileLength(CALC_OP_PILE_LENGTH, &CalculatePileLength);

}  // namespace
