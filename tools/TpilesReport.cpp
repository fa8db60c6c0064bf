// The pile internal-force calculation book.
#include <algorithm>

#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "tools/Tpiles.h"

namespace {

using book::kBaseTitle;
using book::Write;
using supportbook::CShortResult;

// The result bag read through bounds-checked accessors; every position the book reads is checked
// before anything is written.
class CBag {
public:
    // Keeps a reference to the result, so the result must outlive the bag.
    explicit CBag(const CResult& r) : m_r(r) {}
    // The name built from the kind and index is the text reported when the position is missing;
    // for example, I(7) on a short bag reports "整数7".
    int I(long long i) const { return supportbook::At(m_r.ints, i, Name("整数", i).c_str()); }
    double D(long long i) const { return supportbook::At(m_r.doubles, i, Name("实数", i).c_str()); }
    int Count() const
    {
        // The pile count is stored in ints[1], and every position from 200 onward depends on it.
        const int n = I(1);
        if (n < 0)
            throw CShortResult{"桩数"};
        return n;
    }
    // Start of curve block k (0 along, 1 across, 2 combined, 3 along and 4 combined of the directly
    // loaded piles) and its point count; every point of it is checked.
    long long Block(int k, int& points) const
    {
        // Curve blocks follow the pile rows, each point taking 5 doubles. With n = 4 and ints[2] =
        // 10, block 0 starts at 216 and block 1 at 266. A negative count before block k adds
        // nothing, but a negative count of block k itself is refused.
        long long start = 200 + 4LL * Count();
        // Counts 3 and 4 are read only when a loaded-pile block is asked for, so a bag without
        // ints[5] or ints[6] still passes for blocks 0 to 2.
        const int counts[5] = {I(2), I(3), I(4), k >= 3 ? I(5) : 0, k >= 4 ? I(6) : 0};
        for (int j = 0; j < k; ++j)
            start += 5LL * std::max(counts[j], 0);
        points = counts[k];
        if (points < 0)
            throw CShortResult{"曲线点数"};
        if (points > 0)
            D(start + 5LL * points - 1);
        return start;
    }

private:
    static std::string Name(const char* kind, long long i) { return FormatC("%s%lld", kind, i); }
    const CResult& m_r;
};

const char* const kDirectionNames[3] = {"顺桥向", "横桥向", "两向合力"};

// The five slots of a point are printed in the order 0, 1, 4, 3, 2 under the headers depth,
// moment, shear, soil stress and displacement, so slot 4 is shear and slot 2 is displacement.
void WriteCurveTable(CUnicodeTextFile* file, const CBag& bag, int block, const char* rule, const char* header)
{
    int points = 0;
    const long long start = bag.Block(block, points);
    Write(file, "%s", rule);
    Write(file, "%s", header);
    Write(file, "────┼───────┼───────┼────────┼────────\r\n");
    for (int p = 0; p < points; ++p) {
        const long long o = start + 5LL * p;
        Write(file, "%8.3f│%14.3f│%14.3f│%16.3f│%14.6f\r\n", bag.D(o), bag.D(o + 1), bag.D(o + 4), bag.D(o + 3),
            bag.D(o + 2));
    }
}

// The direction table; `lower` gives the along values of the last six rows.
void WriteDirectionTable(CUnicodeTextFile* file, const CBag& bag, const long long lower[6])
{
    Write(file, "   计  算  内  容   │ 顺  桥  向 │ 横  桥  向 \r\n");
    Write(file, "──────────┼──────┼──────\r\n");
    const char* rows[11] = {"承台底水平位移 (m)  │%12.6f│%12.6f\r\n", "承台底竖向位移 (m)  │%12.6f│%12.6f\r\n",
        "承台底转角位移 (rad)│%12.6f│%12.6f\r\n", "单桩顶弯矩     (kNm)│%12.6f│%12.6f\r\n",
        "单桩顶水平力   (kN) │%12.6f│%12.6f\r\n", "土中的最大弯矩 (kNm)│%12.6f│%12.6f\r\n",
        "最大弯矩的深度 (m)  │%12.6f│%12.6f\r\n", "该处最大竖向力 (kN) │%12.6f│%12.6f\r\n",
        "该处最小竖向力 (kN) │%12.6f│%12.6f\r\n", "土中最大水平力 (kN) │%12.6f│%12.6f\r\n",
        "土中最大侧应力 (kPa)│%12.6f│%12.6f\r\n"};
    // The first five rows read along-bridge doubles 1 to 5 and across-bridge doubles 21 to 25. The
    // last six take their along position from lower, so with the ordinary set the maximum soil
    // moment row prints doubles 50 and 60.
    const long long across[11] = {21, 22, 23, 24, 25, 60, 61, 65, 66, 62, 63};
    for (int r = 0; r < 11; ++r) {
        const long long along = r < 5 ? r + 1 : lower[r - 5];
        Write(file, rows[r], bag.D(along), bag.D(across[r]));
    }
}

}  // namespace

// Serves both as the writer and as the check, since every read goes through the bag. A missing
// position throws CShortResult before the line that needs it is written.
static void WriteResultPart(const CTpiles& data, CUnicodeTextFile* file)
{
    const CBag bag(data.m_Status);
    const int n = bag.Count();
    // The calculated length printed is the larger of doubles 19 and 99.
    const double length = std::max(bag.D(19), bag.D(99));
    Write(file, "\r\n[桩顶力]\r\n\r\n");
    Write(file, "最大桩顶力：%-0.3f kN\r\n", bag.D(0));
    Write(file, "最小桩顶力：%-0.3f kN\r\n", bag.D(20));
    Write(file, "\r\n");
    Write(file, "序号│x坐标(m)│y坐标(m)│桩顶竖向力(kN)│冲刷线处竖向力(kN)\r\n");
    Write(file, "──┼────┼────┼───────┼─────────\r\n");
    for (int i = 0; i < n; ++i) {
        // Each pile row takes 4 doubles from 200: x, y, top force, and force at the scour line.
        // With n = 3, the rows start at 200, 204 and 208.
        const long long o = 200 + 4LL * i;
        Write(file, " %3d│%8.3f│%8.3f│%14.3f│%14.3f\r\n", i + 1, bag.D(o), bag.D(o + 1), bag.D(o + 2), bag.D(o + 3));
    }
    Write(file, "\r\n[桩内力]\r\n\r\n");
    Write(file, "桩身最大弯矩 M：%-0.3f kNm\r\n", bag.D(70));
    const double xi = data.m_Soil.GetMomentFactor();
    // The correction factor and corrected moment are printed only for a positive factor from the
    // soil.
    if (xi > 0) {
        Write(file, "最大弯矩修正系数ξ：%-0.3f\r\n", xi);
        Write(file, "桩身实际最大弯矩ξM：%-0.3f\r\n", bag.D(75));
    }
    Write(file, "对应最大轴力：%-0.3f kN\r\n", bag.D(71));
    Write(file, "对应最小轴力：%-0.3f kN\r\n", bag.D(73));
    Write(file, "最大弯矩位置：%-0.3f m\r\n", bag.D(72));
    Write(file, "桩身计算长度：%-0.1f m\r\n", length);
    Write(file, "桩身最大剪力：%-0.3f kN\r\n", bag.D(74));
    Write(file, "\r\n");
    // The second set of piles is printed only when earth pressure is on and the scour distance is
    // positive.
    const bool earth = data.m_nEarthPressure != 0 && data.m_PileGroup.m_dScour > 0;
    if (earth) {
        Write(file, "\r\n计算中考虑了水平土压力对自由桩长段的效应\r\n\r\n──未直接承受土压力的桩计算如下：\r\n\r\n");
        Write(file, "\r\n[桩内力]\r\n\r\n");
        Write(file, "桩身最大弯矩：%-0.3f kNm\r\n", bag.D(130));
        Write(file, "对应最大轴力：%-0.3f kN\r\n", bag.D(131));
        Write(file, "对应最小轴力：%-0.3f kN\r\n", bag.D(133));
        Write(file, "最大弯矩位置：%-0.3f m\r\n", bag.D(132));
        Write(file, "桩身最大剪力：%-0.3f kN\r\n", bag.D(134));
        Write(file, "\r\n");
    }
    // Along positions for the last six direction rows of the piles not loaded directly.
    const long long ordinary[6] = {50, 51, 55, 56, 52, 53};
    WriteDirectionTable(file, bag, ordinary);
    const char* const note = "\r\n注：深度坐标从最大冲刷线开始向下为正，自由桩长部分深度坐标为负值。\r\n";
    Write(file, "\r\n[内力曲线]\r\n");
    Write(file, "%s", note);
    for (int k = 0; k < 3; ++k)
        WriteCurveTable(file, bag, k,
            FormatC("\r\n──────────%s──────────────────────\r\n\r\n", kDirectionNames[k]).c_str(),
            " 深度(m)│ 桩身弯矩(kNm)│ 桩身剪力(kN) │桩侧土应力(kPa) │  桩身位移(m)\r\n");
    // Without earth pressure, curve blocks 3 and 4 are never read, so ints[5] and ints[6] need not
    // be present.
    if (!earth)
        return;
    Write(file, "\r\n──直接承受土压力的桩计算如下：\r\n\r\n");
    Write(file, "\r\n[桩内力]\r\n\r\n");
    Write(file, "桩身最大弯矩：%-0.3f kNm\r\n", bag.D(120));
    Write(file, "对应最大轴力：%-0.3f kN\r\n", bag.D(121));
    Write(file, "对应最小轴力：%-0.3f kN\r\n", bag.D(123));
    Write(file, "最大弯矩位置：%-0.3f m\r\n", bag.D(122));
    Write(file, "桩身计算长度：%-0.1f m\r\n", length);
    Write(file, "桩身最大剪力：%-0.3f kN\r\n", bag.D(124));
    Write(file, "\r\n");
    const long long loaded[6] = {100, 101, 105, 106, 102, 103};
    WriteDirectionTable(file, bag, loaded);
    Write(file, "\r\n[内力曲线]\r\n");
    Write(file, "%s", note);
    // The across curve of the directly loaded piles reuses block 1, while along and combined use
    // blocks 3 and 4.
    const int blocks[3] = {3, 1, 4};
    for (int k = 0; k < 3; ++k)
        WriteCurveTable(file, bag, blocks[k],
            FormatC("\r\n──────────%s───────────────────────\r\n\r\n", kDirectionNames[k]).c_str(),
            " 深度(m)│ 桩身弯矩(kNm)│ 桩身剪力(kN) │ 桩侧土应力(kPa)│  桩身位移(m)\r\n");
}

void CTpiles::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex);
    // Lists are filled before any option text is read; with no code content, every option prints
    // as empty text.
    if (cc)
        cc->FillOptionLists(0);
    auto text = [&](int list, int index) { return cc ? cc->GetOptionText(list, index) : std::string(); };
    if (noHeader == 0) {
        Write(file, "%s", kBaseTitle);
        Write(file, " 实用计算工具\r\n\r\n\t\t\t桩基内力计算\r\n\r\n");
        std::string header;
        m_ProjectInfo.WriteText(header, file, 1);
    }
    // Input is printed only when asked for and when the output form is not negative.
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        const TPileGroup& g = m_PileGroup;
        int concrete = 0, bar = 0, diameter = 0;
        double cover = 0;
        g.GetMaterial(concrete, bar, diameter, cover);
        Write(file, "\r\n[基本信息]\r\n\r\n");
        Write(file, "承台底面中心处竖向力 Nz：%-.1f kN\r\n", m_dNz);
        Write(file, "承台底面中心处水平力 Qx：%-.1f kN\r\n", m_dQx);
        Write(file, "承台底面中心处弯  矩 Mx：%-.1f kNm\r\n", m_dMx);
        Write(file, "承台底面中心处水平力 Qy：%-.1f kN\r\n", m_dQy);
        Write(file, "承台底面中心处弯  矩 My：%-.1f kNm\r\n", m_dMy);
        Write(file, "\r\n");
        Write(file, "桩基混凝土标号：%s\r\n", text(3, concrete).c_str());
        Write(file, "\r\n");
        if (g.m_nShape == 0)
            Write(file, "桩基直径：%-.3f m\r\n", g.m_dSize);
        else
            Write(file, "桩基尺寸：%-.3f × %-.3f m\r\n", g.m_dSize, g.m_dSize2);
        Write(file, "桩基类型：%s\r\n", text(9, g.m_nPileType).c_str());
        Write(file, "\r\n");
        Write(file, "桩顶至冲刷线的距离：%-.3f m\r\n", g.m_dScour);
        Write(file, "桩顶至基岩面的距离：%-.3f m\r\n", g.m_dLength);
        Write(file, "桩基嵌入基岩的长度：%-.3f m\r\n", g.m_dEmbedment);
        Write(file, "\r\n");
        Write(file, "桩基排列方式：%s\r\n", text(11, g.m_nArrangement).c_str());
        Write(file, "顺桥向桩排数：%-.0f, 间距：%-.3f m\r\n", g.m_dNy, g.m_dSy);
        Write(file, "横桥向桩列数：%-.0f, 间距：%-.3f m\r\n", g.m_dNx, g.m_dSx);
        // Only an irregular arrangement prints coordinates.
        if (g.m_nArrangement == TPileGroup::Irregular) {
            // The coordinates the user entered (the pile group), whatever the result bag holds.
            Write(file, "\r\n[桩坐标]\r\n\r\n");
            Write(file, "序号│x坐标(m)│y坐标(m)\r\n");
            Write(file, "──┼────┼────\r\n");
            for (int i = 0; i < g.GetCount(); ++i) {
                const CCoord c = g.GetCoord(i);
                Write(file, " %3d│%8.3f│%8.3f\r\n", i + 1, c.x, c.y);
            }
        }
        Write(file, "\r\n");
        Write(file, "地质概况：\r\n");
        Write(file, "桩位地基土内摩擦角：%-.1f °\r\n", m_Soil.m_dFrictionAngle);
        Write(file, "桩侧土极限摩阻力τ：%-.1f kPa\r\n", m_Soil.m_dSideFriction);
        Write(file, "桩侧土地基比例系数：%-.1f kN/m^4\r\n", m_Soil.m_dMSide);
        Write(file, "桩尖土地基比例系数：%-.1f kN/m^4\r\n", m_Soil.m_dMTip);
        Write(file, "沿桩身内力计算步长：%-.3f m\r\n", m_dStep);
    }
    if (!withResults)
        return;
    Write(file, "\r\n[桩基内力计算结果]\r\n");
    // A failed calculation prints one line, and the bag is not read.
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        return;
    }
    // Checking first means a short bag gives one message line instead of result tables cut off
    // partway.
    const std::string missing = CheckResults();
    if (!missing.empty()) {
        Write(file, "\r\n计算结果不完整（%s），无法输出计算结果!\r\n", missing.c_str());
        return;
    }
    WriteResultPart(*this, file);
}

std::string CTpiles::CheckResults() const
{
    if (GetStatus() < 1)
        return {};
    try {
        // A dry run with no file; the first missing position ends it with its name as the answer.
        WriteResultPart(*this, nullptr);
    } catch (const CShortResult& e) {
        return e.what;
    }
    return {};
}

int CTpiles::WriteResults(const std::string& basePath)
{
    // When the bag is short, the book is not written: the reason is logged, a message is shown,
    // and 0 is returned.
    const std::string missing = CheckResults();
    if (!missing.empty()) {
        theLog.Printf("\r\n桩基内力计算书：计算结果不完整（%s），未输出计算书\r\n", missing.c_str());
        PromptMessage(FormatC("Korvi服务器返回的计算结果不完整（%s），无法输出桩基内力计算书，请与技术人员联系！",
                          missing.c_str()),
            MB_OK | MB_ICONERROR, "错误");
        return 0;
    }
    // The calculator has no Word books: the text book under every output form.
    return WriteTextResults(basePath);
}
