// Operation 2004 of the stand-in service: the reinforced-concrete section calculator. The request is
// the ".rcc" stream (its request mode 0 asks for a design, 1 for a check); the reply is the status
// result and ten results per load case (see tools/Trccalc.h), and for a check with the N-M option
// the N-M result last. The values come from plain section statics: a concrete block with bars on
// two sides, design strengths fcd 13.8 MPa and fsd 280 MPa, lever arm 0.9 h0.
#include <algorithm>
#include <cmath>

#include "calcsvc/CalcService.h"
#include "tools/Trccalc.h"

namespace {

constexpr double kFcd = 13800;   // kPa
constexpr double kFsd = 280000;  // kPa
constexpr double kEs = 2.0e8;    // kPa
constexpr int kStatusDoubles = 48;
constexpr int kStatusInts = 8;
constexpr int kStatusStrings = 8;
constexpr int kElementDoubles = 46;
constexpr int kMaxNMPoints = 500;

const char* ShapeName(int shape)
{
    switch (shape) {
    case 1: return "圆形截面";
    case 2: return "箱形截面";
    case 4: return "T形截面";
    case 5: return "矩形截面";
    case 6: return "工字形截面";
    default: return "其他截面";
    }
}

const char* KindName(int kind)
{
    switch (kind) {
    case 0: return "轴心受压";
    case 1: return "轴心受拉";
    case 2: return "纯弯";
    case 3: return "偏心受压";
    default: return "未知受力";
    }
}

struct TSection {
    double A = 0;   // m2
    double h = 0;   // m, depth
    double h0 = 0;  // m, effective depth
};

TSection SectionOf(const CTrccalc& rc)
{
    std::vector<double> s = rc.m_dSection;
    s.resize(rcc::kSectionValues, 0.0);
    TSection t;
    if (rc.m_nSectionType == rcc::Circular) {
        const double D = s[2] / 100;
        t.A = 3.14159265358979 * D * D / 4;
        t.h = D;
    } else {
        const double b = s[2] / 100, h = s[3] / 100;
        t.A = b * h;
        if (rc.m_nSectionType == rcc::TSection || rc.m_nSectionType == rcc::ISection)
            t.A += std::max(0.0, s[4] - s[2]) / 100 * s[5] / 100;
        if (rc.m_nSectionType == rcc::ISection)
            t.A += std::max(0.0, s[6] - s[2]) / 100 * s[7] / 100;
        t.h = h;
    }
    t.h0 = std::max(t.h - s[0] / 100, 0.01);
    t.A = std::max(t.A, 1e-4);
    return t;
}

// One result element: the combination's demand and the section's answers.
CResult Element(const TSection& sec, double As, double N, double M, int kind, double crackLimit, double eta)
{
    CResult r;
    r.ints = {1};
    r.doubles.assign(kElementDoubles, 0.0);
    r.strings.assign(3, "");
    const double As1 = std::fabs(M) / (kFsd * 0.9 * sec.h0) + std::max(0.0, -N) / kFsd / 2;
    r.doubles[0] = std::max(std::fabs(N) / kFsd, As1 * 2);
    r.doubles[1] = As1;
    r.doubles[2] = kind == rcc::PureBending ? 0.0 : As1;
    r.doubles[3] = r.doubles[0] / sec.A;
    r.doubles[19] = N;
    r.doubles[20] = kind == rcc::AxialTension ? kFsd * As : 0.9 * (kFcd * sec.A + kFsd * As);
    r.doubles[28] = M;
    r.doubles[29] = (M < 0 ? -1 : 1) * kFsd * As / 2 * 0.9 * sec.h0;
    const double stress = As > 0 ? std::min(kFsd, std::fabs(M) / (0.87 * sec.h0 * As / 2) + std::fabs(N) / As) : 0;
    r.doubles[40] = stress / kEs * 150;
    r.doubles[41] = crackLimit;
    r.doubles[42] = stress;
    r.doubles[43] = r.doubles[29] * 1.2;
    r.doubles[45] = eta;
    r.strings[2] = kind == rcc::Eccentric ? (std::fabs(N) > 1e-9 && std::fabs(M / N) > 0.3 * sec.h0 ? "大偏心受压" : "小偏心受压")
                                          : KindName(kind);
    return r;
}

// The N-M result: 4n points around an interaction curve with a parabolic side of each sign.
CResult NMResult(const TSection& sec, double As, int n)
{
    const double Nmax = kFcd * sec.A + kFsd * As, Nt = kFsd * As;
    const double peak = 0.1 * kFcd * sec.A * sec.h + kFsd * As / 2 * 0.9 * sec.h0;
    const double mid = (Nmax - Nt) / 2, half = (Nmax + Nt) / 2;
    auto positive = [&](double N) { return peak * (1 - std::pow((N - mid) / half, 2)); };
    CResult r;
    r.doubles.assign(8 * static_cast<size_t>(n), 0.0);
    const int count = 4 * n;
    for (int i = 0; i <= 2 * n; ++i) {
        const double N = -Nt + (Nmax + Nt) * i / (2.0 * n);
        r.doubles[2 * i] = positive(N);
        r.doubles[2 * i + 1] = N;
        if (i > 0 && i < 2 * n) {
            r.doubles[2 * (count - i)] = -0.8 * positive(N);
            r.doubles[2 * (count - i) + 1] = N;
        }
    }
    r.doubles[0] = r.doubles[4 * n] = 0;  // the two ends lie on the axis
    int iMax = 1, jMin = 2 * n + 1;
    for (int i = 1; i < 2 * n; ++i)
        if (r.doubles[2 * i] > r.doubles[2 * iMax])
            iMax = i;
    for (int j = 2 * n + 1; j < count; ++j)
        if (r.doubles[2 * j] < r.doubles[2 * jMin])
            jMin = j;
    const double Mmax = r.doubles[2 * iMax], Mmin = r.doubles[2 * jMin];
    r.doubles.insert(r.doubles.end(), {Nmax, Nt, Mmax, positive(0), Mmin, -0.8 * positive(0)});
    r.strings = {"最大轴力 Nmax (kN)", "纯拉轴力 Nt (kN)", "最大弯矩 Mmax (kNm)", "纯弯弯矩 M0+ (kNm)",
        "最小弯矩 Mmin (kNm)", "纯弯弯矩 M0- (kNm)"};
    // Mmax at point -k1 (k1 < 1), Mmin at point k2 + q + p, with p = q = n.
    r.ints = {6, n, -iMax, jMin - 2 * n, n, n};
    if (n == 1)  // too few points for a peak inside the curve
        r.ints[2] = r.ints[3] = 0;
    return r;
}

bool CalculateRcSection(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string&)
{
    CTrccalc rc;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        rc.Serialize(ar);
    }
    const bool check = rc.m_ProjectInfo.m_nRequestMode == 1;
    const std::vector<std::vector<double>>& loads = check ? rc.m_CheckLoads : rc.m_DesignLoads;
    const int shape = rcc::ShapeCode(rc.m_nSectionType), kind = rcc::MemberKind(rc.m_nForceType);
    const TSection sec = SectionOf(rc);

    // A check takes the bars it was sent, none included; a design starts from two percent.
    double As = 0.02 * sec.A;
    if (check && rc.m_CheckBars.size() >= 2 && rc.m_CheckBars[0].size() > 0 && rc.m_CheckBars[1].size() > 0)
        As = (rc.m_CheckBars[0][rcc::kBarArea] + rc.m_CheckBars[1][rcc::kBarArea]) / 10000;
    double Nd = 0, Md = 0;
    for (const std::vector<double>& row : loads) {
        if (row.size() < rcc::kLoadRowLength)
            continue;
        Nd = std::max(Nd, row[rcc::kLoadN]);
        Md = std::max({Md, std::fabs(row[rcc::kLoadM]), std::fabs(row[rcc::kLoadMy])});
    }
    const int flag0 = check ? (rc.m_nCheckFlags.empty() ? 0 : rc.m_nCheckFlags[0]) : (rc.m_nDesignFlags.empty() ? 0 : rc.m_nDesignFlags[0]);
    const bool spiral = kind == rcc::AxialCompression && flag0 != 0;
    const double crackLimit = !check && rc.m_dDesignValues.size() > 3 && rc.m_dDesignValues[3] > 0 ? rc.m_dDesignValues[3] : 0.2;
    const double lox = rc.m_dSection.size() > 8 ? rc.m_dSection[8] / 100 : 0;
    const double eta = 1.0 + (sec.h > 0 ? std::pow(lox / sec.h, 2) * 0.01 : 0);

    rc.m_Status = CResult();
    CResult& st = rc.m_Status;
    st.ints.assign(kStatusInts, 0);
    st.doubles.assign(kStatusDoubles, 0.0);
    st.strings.assign(kStatusStrings, "");
    st.ints[0] = kind < 0 || shape == 3 ? 0 : 1;
    st.ints[1] = shape;
    st.ints[2] = kind;
    st.ints[3] = check ? 1 : 0;
    st.ints[6] = spiral ? (Nd < 0.9 * (kFcd * sec.A + kFsd * As) * 1.5 ? 2 : 1) : 1;
    st.ints[7] = spiral ? 2 : 1;
    std::vector<double>& d = st.doubles;
    const double required = kind == rcc::AxialTension ? Nd / kFsd
        : kind == rcc::AxialCompression             ? std::max(0.0, (Nd / 0.9 / 0.95 - kFcd * sec.A) / kFsd)
                                                    : Md / (kFsd * 0.9 * sec.h0) + std::max(0.0, Nd - kFcd * sec.A / 2) / kFsd;
    d[6] = 0.005 * sec.A;
    d[7] = 0.05 * sec.A;
    d[0] = check ? As : std::max(required, d[6]);
    d[1] = kind == rcc::AxialCompression || kind == rcc::AxialTension ? 0 : std::max(required / 2, 0.002 * sec.A);
    d[2] = kind == rcc::PureBending ? 0.002 * sec.A : d[1];
    d[3] = (kind >= rcc::PureBending ? d[1] + d[2] : d[0]) / sec.A;
    d[4] = d[1] / sec.A;
    d[5] = d[2] / sec.A;
    d[8] = 0.005;
    d[9] = 0.05;
    d[10] = 0.002;
    d[11] = 0.002;
    d[14] = spiral ? 0.08 : 0.2;
    d[15] = 0.04;
    d[16] = 0.4;
    d[19] = Nd;
    d[24] = 0.95;
    d[23] = 0.9 * d[24] * (kFcd * sec.A + kFsd * (check ? As : d[0]));
    d[22] = d[23] * 1.2;
    d[20] = spiral ? d[22] : d[23];
    d[25] = sec.A * 0.8;
    d[26] = 0.003 * sec.A;
    d[27] = 2.0;
    d[47] = sec.A;
    st.strings[1] = ShapeName(shape);
    st.strings[2] = KindName(kind);
    st.strings[7] = spiral ? "螺旋箍筋柱" : "普通箍筋柱";

    // Ten results per load case. Axial tension and pure bending answer every combination in the
    // first case; each case of the other kinds answers for its own rows.
    rc.m_Results.clear();
    const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(loads);
    const size_t caseCount = std::max<size_t>(cases.size(), 1);
    const double Asm = check ? As : d[0];
    for (size_t c = 0; c < caseCount; ++c) {
        for (int o = 0; o < 10; ++o) {
            const int combination = o % 5 == 0 ? rcc::Basic : o % 5 == 2 ? rcc::Accidental : rcc::ShortTerm;
            const bool minSide = o >= 5;
            const std::vector<double>* row = nullptr;
            if (kind == rcc::AxialTension || kind == rcc::PureBending) {
                for (const std::vector<double>& r : loads)
                    if (r.size() >= rcc::kLoadRowLength && rcc::CombinationOffset(static_cast<int>(r[0]), false) == rcc::CombinationOffset(combination, false)) {
                        row = &r;
                        break;
                    }
            } else if (c < cases.size()) {
                row = &loads[static_cast<size_t>(cases[c].firstRow)];
            }
            double N = 0, M = 0;
            if (row && row->size() >= rcc::kLoadRowLength) {
                N = (*row)[rcc::kLoadN];
                M = minSide ? (*row)[rcc::kLoadMy] : (*row)[rcc::kLoadM];
            }
            rc.m_Results.push_back(Element(sec, Asm, N, M, kind, crackLimit, eta));
        }
    }
    if (check && rc.NMCurveWanted() && kind == rcc::Eccentric) {
        const double wanted = rc.m_dCheckValues[rcc::kCheckNMOption];
        const int n = std::clamp(std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, -1.0, 1e6)) : 1, 1, kMaxNMPoints);
        rc.m_Results.push_back(NMResult(sec, As, n));
    }
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        rc.SerializeResults(ar);
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_rcSection(CALC_OP_RC_SECTION, &CalculateRcSection);

}  // namespace
