/*
 * Holds the pile-cap calculator's input, its defaults, copying, archive storage, the synchronous
 * request and the text calculation book. Setters and Serialize fill the members, RunCalculation
 * packs them, sends the operation and unpacks the reply into m_Status, and the book reads m_Status
 * through bounds-checked lambdas that throw CShortBag at the first position the bag lacks.
 * CheckResults runs the result part with no file, so WriteResults can refuse before any book is
 * written. Option lists of the code content are filled before any option text or value is read,
 * since the book and the check both read them.
 */
#include "tools/Tpilescap.h"

#include <algorithm>

#include "model/ValueRecord.h"
#include "model/support/SupportFile.h"
#include "model/codes/CodeContent.h"
#include "model/util/BookText.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

// The cap sizes are height, width across and length along, as the book labels them: 3 m high, 8 m
// across and 9 m along. The result arrays are cleared so a new object carries no results from
// elsewhere.
CTpilescap::CTpilescap()
{
    // The calculator follows the 2004 series; the process-wide design code stays as it is.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {2, 3};
    m_Status.ClearArrays(true, true, true);

    m_Cap.SetKind(TFoundationBlock::RectangularCap);
    m_Cap.SetSizes(3, 8, 9, 0, 0, 0, 0);
    m_Cap.SetMaterial(2, 1, 9, 0.22);

    m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.8, 2, 2, 5, 6, 10, 0, 0);
    m_PileGroup.SetMaterial(2, 1, 9, 0.06);

    m_Soil.SetPileSoil(20, 35, 45, 10000, 20000);
}

// Copies the base, then runs operator=, which assigns the base a second time and then the members.
// Every member added to the class has to be added to operator= as well, or copies silently keep
// its default.
CTpilescap::CTpilescap(const CTpilescap& other) : CGeneralData(other) { *this = other; }

CTpilescap& CTpilescap::operator=(const CTpilescap& other)
{
    // Without this guard, self-assignment would run the base assignment and each member copy onto
    // itself.
    if (this == &other)
        return *this;
    CGeneralData::operator=(other);
    m_Cap = other.m_Cap;
    m_PileGroup = other.m_PileGroup;
    m_Soil = other.m_Soil;
    m_dNz = other.m_dNz;
    m_dMx = other.m_dMx;
    m_dQx = other.m_dQx;
    m_dMy = other.m_dMy;
    m_dQy = other.m_dQy;
    m_nGeology = other.m_nGeology;
    m_dColumnWidthAcross = other.m_dColumnWidthAcross;
    m_dColumnWidthAlong = other.m_dColumnWidthAlong;
    m_dColumnCountAcross = other.m_dColumnCountAcross;
    m_dColumnCountAlong = other.m_dColumnCountAlong;
    m_dColumnSpacingAcross = other.m_dColumnSpacingAcross;
    m_dColumnSpacingAlong = other.m_dColumnSpacingAlong;
    m_dColumnEccAcross = other.m_dColumnEccAcross;
    m_dColumnEccAlong = other.m_dColumnEccAlong;
    return *this;
}

CTpilescap::~CTpilescap() = default;

// The load side reads in exactly the order the store side writes: project information, cap, pile
// group, soil, then one value record. In the record, the 13 doubles hold the five loads followed
// by the column layout in SetColumnLayout's parameter order (count across, count along, width
// across, ...). This is not the order the layout members are declared in.
void CTpilescap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_ProjectInfo << m_Cap << m_PileGroup << m_Soil;
        TValueRecord rec;
        rec.doubles = {m_dNz, m_dMx, m_dQx, m_dMy, m_dQy, m_dColumnCountAcross, m_dColumnCountAlong,
            m_dColumnWidthAcross, m_dColumnWidthAlong, m_dColumnSpacingAcross, m_dColumnSpacingAlong,
            m_dColumnEccAcross, m_dColumnEccAlong};
        rec.ints = {m_nGeology};
        ar << rec;
    } else {
        CSupportRecordReader in(ar);
        in >> m_ProjectInfo >> m_Cap >> m_PileGroup >> m_Soil;
        in.Read([this](CArchive& ar) {
            TValueRecord rec;
            ar >> rec;
            // The flag and the values are taken each by its own count; a record that holds neither is
            // no record of this file (bytes inserted, or written by no version) and refuses the file.
            if (rec.ints.size() != 1 && rec.doubles.size() != 13)
                throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "value record");
            if (rec.ints.size() == 1)
                m_nGeology = rec.ints[0];
            if (rec.doubles.size() == 13) {
                const std::vector<double>& d = rec.doubles;
                SetLoads(d[0], d[1], d[2], d[3], d[4]);
                SetColumnLayout(d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12]);
            }
        });
        // Finish is called after every part has been read, under the data file rules the reader
        // follows.
        in.Finish();
    }
}

void CTpilescap::SetLoads(double Nz, double Mx, double Qx, double My, double Qy)
{
    m_dNz = Nz;
    m_dMx = Mx;
    m_dQx = Qx;
    m_dMy = My;
    m_dQy = Qy;
}

void CTpilescap::GetLoads(double& Nz, double& Mx, double& Qx, double& My, double& Qy) const
{
    Nz = m_dNz;
    Mx = m_dMx;
    Qx = m_dQx;
    My = m_dMy;
    Qy = m_dQy;
}

void CTpilescap::SetColumnLayout(double countAcross, double countAlong, double widthAcross, double widthAlong,
    double spacingAcross, double spacingAlong, double eccAcross, double eccAlong)
{
    m_dColumnCountAcross = countAcross;
    m_dColumnCountAlong = countAlong;
    m_dColumnWidthAcross = widthAcross;
    m_dColumnWidthAlong = widthAlong;
    m_dColumnSpacingAcross = spacingAcross;
    m_dColumnSpacingAlong = spacingAlong;
    m_dColumnEccAcross = eccAcross;
    m_dColumnEccAlong = eccAlong;
}

void CTpilescap::GetColumnLayout(double& countAcross, double& countAlong, double& widthAcross, double& widthAlong,
    double& spacingAcross, double& spacingAlong, double& eccAcross, double& eccAlong) const
{
    countAcross = m_dColumnCountAcross;
    countAlong = m_dColumnCountAlong;
    widthAcross = m_dColumnWidthAcross;
    widthAlong = m_dColumnWidthAlong;
    spacingAcross = m_dColumnSpacingAcross;
    spacingAlong = m_dColumnSpacingAlong;
    eccAcross = m_dColumnEccAcross;
    eccAlong = m_dColumnEccAlong;
}

// A flag of 0 asks for request mode 1, and any other flag asks for mode 0. The payload length is
// taken before UnpackResults runs. The result is true only when that length was positive and the
// reply is not marked failed, so a missing reply gives before = 0 and false.
bool CTpilescap::RunCalculation(int flag)
{
    m_ProjectInfo.m_nRequestMode = flag == 0 ? 1 : 0;
    PackInput();
    RequestCalculation(kOperation);
    const int before = GetReply() ? GetReply()->block.payloadLength : 0;
    UnpackResults();
    return before > 0 && GetReply() && !GetReply()->Failed();
}

// ---- the calculation book -------------------------------------------------------------------

namespace {

using book::kBaseTitle;
using book::Write;

// Thrown when the result bag is shorter than a position the book reads.
struct CShortBag {
    // The text shown in the book's short-bag line or in the WriteResults message, naming the
    // position or count that could not be read.
    std::string what;
};

}  // namespace

// Writes the heading, then the input, then the results, each part controlled by its own flag. When
// the geology flag is 0, only Nz, Mx and My, the pile size, the arrangement and the counts are
// printed. For example, the horizontal forces Qx and Qy and all soil lines appear only when
// m_nGeology is nonzero.
void CTpilescap::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    const int code = m_ProjectInfo.m_nCodeIndex;
    CGeneralCodeContent* cc = GetCodeContent(code);
    if (cc)
        cc->FillOptionLists(0);
    auto text = [&](int list, int index) { return cc ? cc->GetOptionText(list, index) : std::string(); };
    if (noHeader == 0) {
        Write(file, "%s", kBaseTitle);
        Write(file, " 实用计算工具\r\n\r\n\t\t\t承台计算\r\n\r\n");
        std::string header;
        m_ProjectInfo.WriteText(header, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        // Any nonzero value counts as geology on.
        const bool geology = m_nGeology != 0;
        int concrete = 0, bar = 0, diameter = 0;
        double cover = 0;
        m_Cap.GetMaterial(concrete, bar, diameter, cover);
        Write(file, "\r\n[基本信息]\r\n\r\n");
        Write(file, "承台高度     ：%-.3f m\r\n", m_Cap.m_dSize[0]);
        Write(file, "承台顺桥向长度：%-.3f m\r\n", m_Cap.m_dSize[2]);
        Write(file, "承台横桥向宽度：%-.3f m\r\n", m_Cap.m_dSize[1]);
        Write(file, "承台混凝土标号：%s\r\n", text(3, concrete).c_str());
        Write(file, "承台主钢筋等级：%s\r\n", text(4, bar).c_str());
        Write(file, "承台主钢筋直径：%s\r\n", text(5, diameter).c_str());
        Write(file, "承台钢筋保护层：%.3f m\r\n", cover);
        Write(file, "承台底面中心处竖向力 Nz：%-.1f kN\r\n", m_dNz);
        if (geology)
            Write(file, "承台底面中心处水平力 Qx：%-.1f kN\r\n", m_dQx);
        Write(file, "承台底面中心处弯  矩 Mx：%-.1f kNm\r\n", m_dMx);
        if (geology)
            Write(file, "承台底面中心处水平力 Qy：%-.1f kN\r\n", m_dQy);
        Write(file, "承台底面中心处弯  矩 My：%-.1f kNm\r\n", m_dMy);
        Write(file, "\r\n");
        int pileConcrete = 0, pileBar = 0, pileDiameter = 0;
        double pileCover = 0;
        m_PileGroup.GetMaterial(pileConcrete, pileBar, pileDiameter, pileCover);
        if (geology) {
            Write(file, "桩基混凝土标号：%s\r\n", text(3, pileConcrete).c_str());
            Write(file, "\r\n");
        }
        if (m_PileGroup.m_nShape == 0)
            Write(file, "桩基直径：%-.3f m\r\n", m_PileGroup.m_dSize);
        else
            Write(file, "桩基尺寸：%-.3f × %-.3f m\r\n", m_PileGroup.m_dSize, m_PileGroup.m_dSize2);
        if (geology) {
            Write(file, "桩基类型：%s\r\n", text(9, m_PileGroup.m_nPileType).c_str());
            Write(file, "\r\n");
            Write(file, "桩顶至冲刷线的距离：%-.3f m\r\n", m_PileGroup.m_dScour);
            Write(file, "桩顶至基岩面的距离：%-.3f m\r\n", m_PileGroup.m_dLength);
            Write(file, "桩基嵌入基岩的长度：%-.3f m\r\n", m_PileGroup.m_dEmbedment);
            Write(file, "\r\n");
        }
        Write(file, "桩基排列方式：%s\r\n", text(11, m_PileGroup.m_nArrangement).c_str());
        Write(file, "顺桥向桩排数：%-.0f, 间距：%-.3f m\r\n", m_PileGroup.m_dNy, m_PileGroup.m_dSy);
        Write(file, "横桥向桩列数：%-.0f, 间距：%-.3f m\r\n", m_PileGroup.m_dNx, m_PileGroup.m_dSx);
        if (geology) {
            Write(file, "地质概况：\r\n");
            Write(file, "桩位地基土内摩擦角：%-.1f °\r\n", m_Soil.m_dFrictionAngle);
            Write(file, "桩侧土极限摩阻力τ：%-.1f kPa\r\n", m_Soil.m_dSideFriction);
            Write(file, "桩侧土地基比例系数：%-.1f kN/m^4\r\n", m_Soil.m_dMSide);
            Write(file, "桩尖土地基比例系数：%-.1f kN/m^4\r\n", m_Soil.m_dMTip);
        }
    }
    if (!withResults)
        return;
    Write(file, "\r\n[承台计算结果]\r\n");
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        return;
    }
    try {
        // A short bag throws partway through, so lines already written for earlier positions stay
        // in the file, and the message line follows them.
        WriteResultPart(file);
    } catch (const CShortBag& e) {
        Write(file, "\r\n计算结果不完整（%s），无法输出计算结果!\r\n", e.what.c_str());
    }
}

// Design actions (Md, Dd, Td, Vd, Fld) are multiplied by gamma0, while capacities (Du, Tu, Vu,
// Flu) are printed as stored. gamma0 stays 1.0 unless the rule code index is 0 and code content 0
// is the cast type.
void CTpilescap::WriteResultPart(CUnicodeTextFile* file) const
{
    const int code = m_ProjectInfo.m_nCodeIndex;
    const CGeneralCodeContent* cc = GetCodeContent(code);
    // The 2013 series takes the importance factor of the 2004 series; the Algerian code has none.
    double gamma0 = 1.0;
    if (GetRuleCodeIndex(code) == 0)
        if (const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(GetCodeContent(0)))
            gamma0 = jtg->GetImportanceFactor(m_ProjectInfo.m_nClass2);
    const std::vector<int32_t>& I = m_Status.ints;
    const std::vector<double>& D = m_Status.doubles;
    auto iv = [&](size_t i) {
        // The index in the message lets the missing position be traced to the layout in
        // Tpilescap.h.
        if (i >= I.size())
            throw CShortBag{FormatC("整数%zu", i)};
        return I[i];
    };
    // The pile count is read first because every double position below is offset by it.
    const int n = iv(7);
    if (n < 0)
        throw CShortBag{"桩数"};
    // Pile forces of another layout cannot be set against this layout's coordinates.
    if (n != m_PileGroup.GetCount())
        throw CShortBag{FormatC("桩数%d与桩基布置的%d根不符", n, m_PileGroup.GetCount())};
    auto dv = [&](long long i) {
        // Both negative and too-large positions are refused, since these positions are computed
        // from counts that come from the bag itself.
        if (i < 0 || static_cast<size_t>(i) >= D.size())
            throw CShortBag{FormatC("实数%lld", i)};
        return D[static_cast<size_t>(i)];
    };

    Write(file, "\r\n[承台底面单桩竖向力设计值]\r\n\r\n");
    Write(file, "序号│x坐标(m)│y坐标(m)│桩顶竖向力Nd(kN)\r\n");
    Write(file, "──┼────┼────┼────────\r\n");
    for (int i = 0; i < n; ++i) {
        const CCoord c = m_PileGroup.GetCoord(i);
        Write(file, " %3d│%8.3f│%8.3f│%14.3f\r\n", i + 1, c.x, c.y, dv(i));
    }

    Write(file, "\r\n[配筋计算]\r\n\r\n");
    Write(file, "序│ 计算 │计算│计算│弯矩设计值│配筋面积│计算│压杆设计值│压杆承载力│配筋面积│拉杆设计值│拉杆承载力\r\n");
    Write(file, "号│ 方向 │位置│方式│γ0Md(kNm)│ As(cm^2)│方式│γ0 Dd(kN)│  Du(kN)  │ As(cm^2)│γ0 Td(kN)│  Tu(kN)  \r\n");
    Write(file, "─┼───┼──┼──┼─────┼────┼──┼─────┼─────┼────┼─────┼─────\r\n");
    // A number wider than its cell is printed whole, never cut.
    auto cell = [](const std::string& number, int width) {
        // PadString is used only when the number is narrower than the cell, so a long value widens
        // its row instead of being truncated.
        return TextWidth(number) >= width ? number : PadString(number, width, 1);
    };
    auto force = [&](double factor, double v) {
        // A value of zero or less prints a dash instead of a number.
        return v > 0 ? cell(FormatFixed(factor * v, 2), 10) : PadString("─", 10, 2);
    };
    // Areas are multiplied by 10000 for cm², so 0.00125 becomes 12.5.
    auto area = [&](double v) { return v > 0 ? cell(FormatFixed(v * 10000, 1), 8) : PadString("─", 8, 2); };
    for (int c = 0; c < 4; ++c) {
        // Each of the four reinforcement cases takes 7 doubles after the 4 reinforcement totals.
        // With n = 4, case 2 starts at 4 + 4 + 14 = 22 and reads doubles 22 through 28.
        const long long o = n + 4 + 7 * c;
        Write(file, "%2d│%s│%s│梁式│%s│%s│杆式│%s│%s│%s│%s│%s\r\n", c + 1, c < 2 ? "顺桥向" : "横桥向",
            c % 2 == 0 ? "左侧" : "右侧", force(gamma0, dv(o)).c_str(), area(dv(o + 1)).c_str(),
            force(gamma0, dv(o + 2)).c_str(), force(1.0, dv(o + 3)).c_str(), area(dv(o + 4)).c_str(),
            force(gamma0, dv(o + 5)).c_str(), force(1.0, dv(o + 6)).c_str());
    }

    Write(file, "\r\n");
    int concrete = 0, bar = 0, diameterIndex = 0;
    double cover = 0;
    m_Cap.GetMaterial(concrete, bar, diameterIndex, cover);
    // The diameter option value is taken in millimetres and d in metres. Without code content, d
    // is 0, so the bar count and suggested area are 0.
    const int diameter = cc ? cc->GetOptionValue(5, diameterIndex) : 0;
    const double d = diameter * 0.001;
    for (int dir = 0; dir < 2; ++dir) {
        const double need = dv(n + 2 * dir), minimum = dv(n + 2 * dir + 1);
        // Bars are chosen for the larger of the required and the minimum-ratio area.
        const int count = d > 0 ? BarCount(std::max(need, minimum), d) : 0;
        Write(file, dir == 0 ? "承台顺桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n"
                             : "承台横桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n",
            need * 10000, minimum * 10000, book::FormatBarDesignation(code, count, diameter).c_str(), BarsArea(count, d) * 10000);
    }

    Write(file, "\r\n[抗剪验算]\r\n\r\n");
    Write(file, "序号│ 方向 │ 位置 │γ0 Vd(kN)│承载力Vu(kN)│ 备注 \r\n");
    Write(file, "──┼───┼───┼─────┼──────┼───\r\n");
    // Shear sections form one sequence split into four groups. The along-left group starts at 0,
    // along-right after ints[3] sections, across-left after the ints[2] along sections, and
    // across-right after those plus ints[5]. For example, ints 2..6 = 5, 2, 3, 1, 2 give starts 0,
    // 2, 5, 6, and section 6 reads doubles n+52 and n+53.
    const int counts[4] = {iv(3), iv(4), iv(5), iv(6)};
    const long long starts[4] = {0, iv(3), iv(2), static_cast<long long>(iv(2)) + iv(5)};
    const char* rows[4] = {" %2d │顺桥向│左侧%2d│%10.2f│%12.2f│%s\r\n", " %2d │顺桥向│右侧%2d│%10.2f│%12.2f│%s\r\n",
        " %2d │横桥向│左侧%2d│%10.2f│%12.2f│%s\r\n", " %2d │横桥向│右侧%2d│%10.2f│%12.2f│%s\r\n"};
    int number = 1;
    for (int g = 0; g < 4; ++g) {
        // The row number runs on across groups, while k + 1 restarts at 1 in each group.
        for (int k = 0; k < counts[g]; ++k, ++number) {
            const long long idx = starts[g] + k;
            const double vd = gamma0 * dv(n + 40 + 2 * idx), vu = dv(n + 41 + 2 * idx);
            // Equality counts as satisfied.
            Write(file, rows[g], number, k + 1, vd, vu, vd <= vu ? " 满足 " : "不满足");
        }
    }

    Write(file, "\r\n[抗冲切验算]\r\n\r\n");
    Write(file, "序号│  验算位置  │γ0 Fld(kN) │承载力Flu(kN) │ 备注 \r\n");
    Write(file, "──┼──────┼──────┼───────┼───\r\n");
    const char* punching[4] = {" %2d │  中心向下  │%12.2f│%14.2f│%s\r\n", " %2d │  角桩向上  │%12.2f│%14.2f│%s\r\n",
        " %2d │边桩向上(顺)│%12.2f│%14.2f│%s\r\n", " %2d │边桩向上(横)│%12.2f│%14.2f│%s\r\n"};
    for (int c = 0; c < 4; ++c) {
        // The four punching checks are pairs at n+32+2c (design action) and n+33+2c (capacity), c
        // from 0 to 3.
        const double fd = gamma0 * dv(n + 32 + 2 * c), fu = dv(n + 33 + 2 * c);
        Write(file, punching[c], c + 1, fd, fu, fd <= fu ? " 满足 " : "不满足");
    }
}

std::string CTpilescap::CheckResults() const
{
    // A failed calculation is not reported as a short bag, so the book can still print its failure
    // line.
    if (GetStatus() < 1)
        return {};
    // The option lists are filled here because WriteResultPart reads the bar diameter's option
    // value.
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    try {
        // A dry run with no file; the first position the bag lacks ends it with its CShortBag
        // text.
        WriteResultPart(nullptr);
    } catch (const CShortBag& e) {
        return e.what;
    }
    return {};
}

int CTpilescap::WriteResults(const std::string& basePath)
{
    const std::string missing = CheckResults();
    // A short bag is logged and shown to the user, and 0 is returned without writing any book.
    if (!missing.empty()) {
        theLog.Printf("\r\n承台计算书：计算结果不完整（%s），未输出计算书\r\n", missing.c_str());
        PromptMessage(FormatC("Korvi服务器返回的计算结果不完整（%s），无法输出承台计算书，请与技术人员联系！",
                          missing.c_str()),
            MB_OK | MB_ICONERROR, "错误");
        return 0;
    }
    // The calculator has no Word books: the text book under every output form.
    return WriteTextResults(basePath);
}
