// The pile length calculator's calculation book. The result bag is checked before any fixed
// position is read: a successful bag that is too short is printed as a failure naming what is
// missing.
#include <string>

#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "model/util/BookText.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "tools/Tpilelength.h"

namespace {

using book::kBaseTitle;
using book::Write;
using supportbook::At;
using supportbook::CShortResult;

// Positions of the result bag (status n[0]).
constexpr int kTipLayer = 1;     // n[1]
// Any value other than 0 counts as end-bearing here and in WriteTextReport, so the kind alone
// decides which tail of the doubles must exist.
constexpr int kBearingKind = 2;  // n[2], 0 friction, 1 end-bearing
constexpr int kLength = 0;       // d[0]
constexpr int kVerticalForce = 1;
constexpr int kAllowable = 2;
constexpr int kShaftLoad = 3;
constexpr int kTipCapacity = 4;
constexpr int kSideCapacity = 5;
constexpr int kSoilSide = 6;     // end-bearing
constexpr int kRockSide = 7;     // end-bearing
constexpr int kLambda = 8;       // friction
constexpr int kQr = 9;           // friction
constexpr int kM0Used = 10;      // friction
constexpr int kGamma2 = 11;      // friction
constexpr int kClosingText = 1;  // s[1]

// The counts a successful bag needs.
void CheckSuccessBag(const CResult& bag)
{
    // Only the highest position each branch reads is checked, because a vector that holds index 11
    // also holds 0-10. For example, a friction bag of 11 doubles stops at "实数11(摩擦桩)", and that
    // label becomes the message.
    const int kind = At(bag.ints, kBearingKind, "整数2(承载方式)");
    At(bag.doubles, kSideCapacity, "实数5");
    if (kind == 0)
        At(bag.doubles, kGamma2, "实数11(摩擦桩)");
    else
        At(bag.doubles, kRockSide, "实数7(端承桩)");
    At(bag.strings, kClosingText, "字符串1");
}

}  // namespace

// The result is empty both for a failed calculation and for a complete bag. Only a successful bag
// that lacks a position returns text, which is the label of the first missing position in check
// order.
std::string CTpilelength::CheckResults() const
{
    // A failed bag is not checked, because the report prints the failure without reading any fixed
    // position.
    if (GetStatus() < 1)
        return {};
    try {
        CheckSuccessBag(m_Status);
    } catch (const CShortResult& e) {
        return e.what;
    }
    return {};
}

// The heading and project block are written only when continued is 0. Input and results are each
// written only when their flag is set.
void CTpilelength::WriteTextReport(CUnicodeTextFile* file, int continued, int withInput, int withResults)
{
    if (continued == 0) {
        Write(file, "%s", kBaseTitle);
        Write(file, " 实用计算工具\r\n\r\n\t\t\t桩长计算\r\n\r\n");
        std::string header;
        m_ProjectInfo.WriteText(header, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n[桩长计算信息]\r\n");
        // For any other rule code index, only the section heading is written, with no input lines
        // or soil table.
        if (GetRuleCodeIndex(m_ProjectInfo.m_nCodeIndex) == 0) {  // the 2013 series as the 2004 series
            Write(file, "桩基成桩方法      ：%s\r\n", m_nMethod == 0 ? "钻(挖)孔桩" : "沉桩");
            Write(file, "桩顶设计荷载Nd(kN)：%-.3f kN\r\n", m_dNd);
            if (m_nShape == 0)
                Write(file, "桩径        d (m) ：%-.3f m\r\n", m_dD);
            else
                Write(file, "桩尺寸   a×b (m) ：%-.3f × %-.3f m\r\n", m_dD, m_dB);
            Write(file, "成孔增大值  δ(m) ：%-.3f m\r\n", m_dDelta);
            Write(file, "桩顶标高      (m) ：%-.3f m\r\n", m_dPileTop);
            // This line has no line end. The next write either appends the corrected h0 with its
            // own "\r\n", or only the "\r\n" when the two values are equal.
            Write(file, "自由桩长    h0(m) ：%-.3f m", m_dEnteredL0);
            if (m_dL0 != m_dEnteredL0)
                Write(file, ", 修正自由桩长    h0(m) ：%-.3f m\r\n", m_dL0);
            else
                Write(file, "\r\n");
            Write(file, "清孔系数      m0  ：%-.3f\r\n", m_dM0);
            Write(file, "\r\n[土层信息]\r\n");
            Write(file, "土层顶标高    (m) ：%-.3f m\r\n", m_dSoilTop);
            if (m_nGroundwater == 0)
                Write(file, "未见地下水\r\n\r\n");
            else
                Write(file, "地下水位标高  (m) ：%-.3f m\r\n\r\n", m_dGroundwater);
            Write(file, " 序 │层厚h │地层│  qk  │ [fa0]│  γ  │透水性│ k2 │  frk │  c1  │  c2  │地震│  备  \r\n");
            Write(file, " 号 │   m  │性质│  kPa │  kPa │ kN/m^3│      │    │  MPa │      │      │系数│  注  \r\n");
            Write(file, "──┼───┼──┼───┼───┼───┼───┼──┼───┼───┼───┼──┼───\r\n");
            int number = 1;
            for (const CSoil& s : m_Layers) {
                // frk is divided by 1000 to fit the MPa column. For example, a stored 30000 prints
                // as "  30.0".
                Write(file, " %2d │%6.2f│%s│%6.1f│%6.1f│%6.2f│%s│%4.2f│%6.1f│%6.3f│%6.3f│%4.1f│%s\r\n", number++,
                    s.m_dThickness, s.m_nRock == kRockNature ? "岩层" : "土层", s.m_dSideFriction, s.m_dFa0,
                    s.m_dUnitWeight, s.m_nPermeable ? " 透水 " : "不透水", s.m_dK2, s.m_dFrk / 1000, s.m_dC1,
                    s.m_dC2, s.m_dSeismicCoefficient, s.m_strName.c_str());
            }
        }
    }
    if (!withResults)
        return;
    Write(file, "\r\n[桩长计算结果]\r\n\r\n");
    const CResult& bag = m_Status;
    // A failed bag may be short. ints[1] is read only when the bag holds index 1, and -1 there
    // adds the note that deeper soil information is needed.
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        if (bag.ints.size() > kTipLayer && bag.ints[kTipLayer] == -1)
            Write(file, "土层信息不足，需要更深的土层信息来计算桩长!\r\n");
        return;
    }
    // The check comes before any fixed position is read, so an incomplete successful bag is logged
    // and printed as a failure instead of being indexed.
    const std::string missing = CheckResults();
    if (!missing.empty()) {
        theLog.Printf("\r\n桩长计算书：计算结果不完整（%s）\r\n", missing.c_str());
        Write(file, "\r\n计算失败!\r\n");
        Write(file, "计算结果不完整（%s）\r\n", missing.c_str());
        return;
    }
    const std::vector<double>& d = bag.doubles;
    // The unchecked indexing below relies on CheckResults having passed: ints up to 2, doubles up
    // to 7 (end-bearing) or 11 (friction), and strings up to 1.
    const bool endBearing = bag.ints[kBearingKind] != 0;
    // The "按计算情况，" prefix appears only when the calculation mode is FromGeology.
    Write(file, "桩基承载方式：%s%s\r\n\r\n", m_nCalcMode == static_cast<int>(CalcMode::FromGeology) ? "按计算情况，" : "",
        endBearing ? "端承桩" : "摩擦桩");
    Write(file, "计算桩长：%-.3f m\r\n\r\n", d[kLength]);
    Write(file, "桩端所在土层序号：%d\r\n\r\n", bag.ints[kTipLayer]);
    Write(file, "桩的设计竖向力 = %-.3f kN\r\n", d[kVerticalForce]);
    Write(file, "桩的容许承载力 = %-.3f kN\r\n", d[kAllowable]);
    Write(file, "桩身设计荷载   = %-.3f kN\r\n", d[kShaftLoad]);
    Write(file, "桩底承载力     = %-.3f kN\r\n", d[kTipCapacity]);
    Write(file, "桩侧承载力     = %-.3f kN\r\n", d[kSideCapacity]);
    // End-bearing prints the soil and rock side capacities (6, 7). Friction prints m0, λ, γ2 and
    // qr (10, 8, 11, 9), followed by the note on the qr caps for sand and gravel.
    if (endBearing) {
        Write(file, "桩侧土层承载力 = %-.3f kN\r\n", d[kSoilSide]);
        Write(file, "桩侧岩层承载力 = %-.3f kN\r\n", d[kRockSide]);
    } else {
        Write(file, "\r\n");
        Write(file, "mo  = %-.2f \r\n", d[kM0Used]);
        Write(file, "λ  = %-.2f \r\n", d[kLambda]);
        Write(file, "γ2 = %-.3f kN/m^3\r\n", d[kGamma2]);
        Write(file, "qr  = %-.3f kPa\r\n", d[kQr]);
        Write(file, "\r\n注意：\r\nqr——桩端处土的承载力容许值(kPa)，\r\n当持力层为砂土、碎石土时，\r\n"
                    "若计算值超过下列值，宜按下列值采用：\r\n");
        Write(file, "粉  砂 1000 kPa；\r\n");
        Write(file, "细  砂 1150 kPa；\r\n");
        Write(file, "中  砂 1450 kPa；\r\n");
        Write(file, "粗  砂 1450 kPa；\r\n");
        Write(file, "砾  砂 1450 kPa；\r\n");
        Write(file, "碎石土 2750 kPa；\r\n");
    }
    Write(file, "\r\n%s\r\n", bag.strings[kClosingText].c_str());
}
