/*
 * Stores what a support receives from the deck it carries and reports it. Setters and copy helpers
 * fill the fields. GetBearingLoad, the width helpers and the two text writers read them, choosing
 * their behaviour by the current design code mapped through GetRuleCodeIndex. Reactions hold 13
 * values per bearing row, so an array of 26 means two rows, with back-row value i at i + 13. The
 * archive writes 16 head doubles, then the reactions, then two force arrays of 4 values each. The
 * reader locates each part from the stored reaction count and the number of extra doubles.
 */
#include "model/records/Superstructure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "platform/FormatC.h"

namespace {

// Indexed by rule code 0 or 1. Each list holds twelve labels, one per reaction value 0-11;
// ReactionLoadLabels hands them out.
const std::vector<std::string> kLoadLabels[2] = {
    {"上部结构重力引起的最大支座反力", "上部结构重力引起的最小支座反力", "基础变位引起的最大支座反力",
     "基础变位引起的最小支座反力", "一列汽车荷载引起的最大支座反力", "一列汽车荷载引起的最小支座反力",
     "温度作用引起的最大支座反力", "温度作用引起的最小支座反力", "次内力引起的最大支座反力",
     "次内力引起的最小支座反力", "人群荷载引起的支点反力", "汽车荷载冲击力系数"},
    {"上部结构重力引起的支点反力", "基础变位引起的支点反力", "A荷载系列引起的最大支座反力",
     "A荷载系列引起的最小支座反力", "B荷载系列引起的最大支座反力", "B荷载系列引起的最小支座反力",
     "军事荷载系列引起的最大支座反力", "军事荷载系列引起的最小支座反力", "特殊荷载系列引起的最大支座反力",
     "特殊荷载系列引起的最小支座反力", "人群荷载引起的支点反力", "温度荷载引起的支点反力"},
};

// Design codes 0 and 2 (the 2013 series follows the 2004-series rules) and 1 have load rules.
int RuleCode() { return GetRuleCodeIndex(GetCurrentCodeIndex()); }

// Returns 0 past the end, so shorter arrays from older records or single-row reactions print and
// save zeros instead of reading out of range.
double At(const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; }

}  // namespace

TSuperstructure::TSuperstructure()
    : m_Reactions(13, 0.0), m_HorizontalForces{0, 0, 0, -1}, m_TransverseActions{0, 0, 0, -1} {}

void TSuperstructure::SetDeckData(double clearWidth, double leftRailing, double rightRailing, double leftSpan,
                                  double rightSpan, double skew, double slope, double reserved, int oneWay,
                                  int loadClass, int militaryClass, int specialClass) {
    m_dClearWidth = clearWidth;
    m_dLeftRailing = leftRailing;
    m_dRightRailing = rightRailing;
    m_dLeftSpan = leftSpan;
    m_dRightSpan = rightSpan;
    m_dSkew = skew;
    m_dSlope = slope;
    m_dReserved = reserved;
    m_nOneWay = oneWay;
    m_nLoadClass = loadClass;
    m_nMilitaryClass = militaryClass;
    m_nSpecialClass = specialClass;
}

void TSuperstructure::GetDeckData(double& clearWidth, double& leftRailing, double& rightRailing, double& leftSpan,
                                  double& rightSpan, double& skew, double& slope, double& reserved, int& oneWay,
                                  int& loadClass, int& militaryClass, int& specialClass) const {
    clearWidth = m_dClearWidth;
    leftRailing = m_dLeftRailing;
    rightRailing = m_dRightRailing;
    leftSpan = m_dLeftSpan;
    rightSpan = m_dRightSpan;
    skew = m_dSkew;
    slope = m_dSlope;
    reserved = m_dReserved;
    oneWay = m_nOneWay;
    loadClass = m_nLoadClass;
    militaryClass = m_nMilitaryClass;
    specialClass = m_nSpecialClass;
}

void TSuperstructure::SetHorizontalForceData(double lanes, double brakingColumns, double brakingForce,
                                             double temperatureChange, double expansion) {
    m_dLanes = lanes;
    m_dBrakingColumns = brakingColumns;
    m_dBrakingForce = brakingForce;
    m_dTemperatureChange = temperatureChange;
    m_dExpansion = expansion;
}

void TSuperstructure::GetHorizontalForceData(double& lanes, double& brakingColumns, double& brakingForce,
                                             double& temperatureChange, double& expansion) const {
    lanes = m_dLanes;
    brakingColumns = m_dBrakingColumns;
    brakingForce = m_dBrakingForce;
    temperatureChange = m_dTemperatureChange;
    expansion = m_dExpansion;
}

void TSuperstructure::SetDeckWidthOverride(int flag, double width) {
    m_nOverrideFlag = flag;
    m_dOverrideWidth = width;
}

void TSuperstructure::GetDeckWidthOverride(int& flag, double& width) const {
    flag = m_nOverrideFlag;
    width = m_dOverrideWidth;
}

double TSuperstructure::GetDeckWidth() const { return m_nOverrideFlag ? m_dOverrideWidth : m_dClearWidth; }

double TSuperstructure::GetTotalWidth() const { return GetDeckWidth() + m_dLeftRailing + m_dRightRailing; }

// For example, with a change of 30 and a drop of 20, mode 1 gives 50 and any other mode gives 10.
// With a drop of 40, any other mode gives 0 instead of a negative value.
double TSuperstructure::GetTemperatureChange(int mode) const {
    const double t = std::fabs(m_dTemperatureChange);
    const double s = std::fabs(m_dShrinkageDrop);
    if (mode == 1)
        return t + s;
    return std::max(t - s, 0.0);
}

void TSuperstructure::CopyGeneralFrom(const TSuperstructure& o) {
    // Goes through the setters, so the loads, the two-rows flag and the width override stay as
    // they were.
    SetDeckData(o.m_dClearWidth, o.m_dLeftRailing, o.m_dRightRailing, o.m_dLeftSpan, o.m_dRightSpan, o.m_dSkew,
                o.m_dSlope, o.m_dReserved, o.m_nOneWay, o.m_nLoadClass, o.m_nMilitaryClass, o.m_nSpecialClass);
    SetHorizontalForceData(o.m_dLanes, o.m_dBrakingColumns, o.m_dBrakingForce, o.m_dTemperatureChange,
                           o.m_dExpansion);
    SetShrinkageDrop(o.m_dShrinkageDrop);
}

void TSuperstructure::CopyLoadsFrom(const TSuperstructure& o) {
    m_nTwoRows = o.m_nTwoRows;
    // The reaction array is copied whole, size included, so a one-row record becomes two-row when
    // the other one is.
    m_Reactions = o.m_Reactions;
    m_HorizontalForces = o.m_HorizontalForces;
    m_TransverseActions = o.m_TransverseActions;
    m_dFurtherValue = o.m_dFurtherValue;
    m_nOverrideFlag = o.m_nOverrideFlag;
    m_dOverrideWidth = o.m_dOverrideWidth;
}

bool TSuperstructure::UsesSimpleSpanReactions() const {
    // With two rows, a negative span on either side selects simple-span reactions. With one row,
    // only the left span counts.
    if (m_Reactions.size() == 26)
        return m_dLeftSpan < 0 || m_dRightSpan < 0;
    return m_dLeftSpan < 0;
}

double TSuperstructure::GetBearingLoad(int index, int row) const {
    const int code = RuleCode();
    // A negative rule code means the current code has no load rules, so every load is 0.
    if (code < 0)
        return 0.0;
    auto value = [&](int i) {
        if (i < 0 || static_cast<size_t>(i) >= m_Reactions.size())
            throw std::invalid_argument("bearing load index outside the reactions");
        return m_Reactions[static_cast<size_t>(i)];
    };
    // With two rows, row > 0 takes the front value, row < 0 the back value at index + 13, and row
    // 0 their sum. For example, index 4 with row 0 gives v[4] + v[17]. Under rule code 1, index 11
    // always returns the front value alone. With one row, `row` is ignored.
    if (m_Reactions.size() == 26 && m_nTwoRows == 1) {
        if (code == 1 && index == 11)
            return value(11);
        return (row >= 0 ? value(index) : 0.0) + (row <= 0 ? value(index + 13) : 0.0);
    }
    return value(index);
}

bool TSuperstructure::HasMilitaryAndSpecialClasses(int codeIndex) { return GetRuleCodeIndex(codeIndex) == 1; }

void TSuperstructure::WriteText(std::string& text, CUnicodeTextFile* file, int kind) const {
    using records::CodeText;
    // Uses the raw code index, not the rule code. The bridge class line appears only for code
    // index 1.
    const int code = GetCurrentCodeIndex();
    text = "\r\n<上部信息>";
    if (code == 1)
        text += "\r\n桥梁等级：" + CodeText(code, 29, m_nLoadClass);
    text += FormatC("\r\n桥面净宽：%-.3fm", m_dClearWidth);
    text += FormatC("\r\n左护栏宽：%-.3fm", m_dLeftRailing);
    text += FormatC("\r\n右护栏宽：%-.3fm", m_dRightRailing);
    text += FormatC("\r\n斜交角度：%-.2f°", m_dSkew);
    text += FormatC("\r\n设计车道数：%-.0f", m_dLanes);
    if (UsesSimpleSpanReactions()) {
        if (kind == 1) {
            // Absolute values are printed because a negative span only flags simple-span
            // reactions.
            text += FormatC("\r\n桥梁跨径：%-.3fm", std::fabs(m_dLeftSpan));
        } else if (kind == 2) {
            text += FormatC("\r\n左跨跨径：%-.3fm", std::fabs(m_dLeftSpan));
            text += FormatC("\r\n右跨跨径：%-.3fm", std::fabs(m_dRightSpan));
        }
    }
    if (kind == 1 || kind == 3)
        text += FormatC("\r\n桥面纵坡：%-.3f%%", m_dSlope);
    if (HasMilitaryAndSpecialClasses(code)) {
        text += "\r\n军事荷载等级：" + CodeText(code, 30, m_nMilitaryClass);
        text += "\r\n特殊荷载等级：" + CodeText(code, 31, m_nSpecialClass);
    }
    if (kind == 3) {
        text += FormatC("\r\n温度变化值：%-.2f ℃", m_dTemperatureChange);
        text += FormatC("\r\n收缩徐变降温值：%-.2f ℃", m_dShrinkageDrop);
        text += FormatC("\r\n主梁线膨胀系数：%-.6f", m_dExpansion);
        // A non-negative braking force is printed as a total. Otherwise the number of braking
        // columns is printed, truncated to an int.
        if (m_dBrakingForce >= 0)
            text += FormatC("\r\n总制动力：%-.3f kN", m_dBrakingForce);
        else
            text += FormatC("\r\n制动车列数：%d", static_cast<int>(m_dBrakingColumns));
    }
    records::AppendText(file, text);
}

void TSuperstructure::WriteLoadText(std::string& text, CUnicodeTextFile* file, int kind) const {
    using records::CodeText;
    const int codeIndex = GetCurrentCodeIndex();
    const int code = RuleCode();
    text = "\r\n<上部荷载信息>";
    if (UsesSimpleSpanReactions())
        text += "\r\n(以下活载的支反力按简支梁计算)";
    text += "\r\n───支反力───";
    // With no load rules, only the headings are written.
    if (code < 0) {
        records::AppendText(file, text);
        return;
    }
    const std::vector<double>& v = m_Reactions;
    // Rows of the reaction table: front-row value, back-row value.
    std::vector<std::pair<double, double>> rows;
    // Rule code 0 gives 11 rows, values 0-10 in front and 13-23 behind, so value 11 is not shown.
    // Any other rule code gives 12 rows. The first two rows are the sum and the difference of
    // values 0 and 1; for example, 100 and 20 give 120 and 80. Values 2-11 follow.
    if (code == 0) {
        for (int k = 1; k <= 11; ++k)
            rows.emplace_back(At(v, k - 1), At(v, k + 12));
    } else {
        rows.emplace_back(At(v, 0) + At(v, 1), At(v, 13) + At(v, 14));
        rows.emplace_back(At(v, 0) - At(v, 1), At(v, 13) - At(v, 14));
        for (int k = 3; k <= 12; ++k)
            rows.emplace_back(At(v, k - 1), At(v, k + 12));
    }
    // The two-column table is used only for a pier with the two-rows flag set. Values 12 and 25
    // are the two bearing lines' distances. Otherwise only front-row values are listed. Labels
    // come from list 25 of the code index, by row position.
    if (kind == 2 && m_nTwoRows == 1) {
        text += "\r\n桥墩上布置有双排支座";
        text += FormatC("\r\n前排支座线距离桥墩轴线的距离%-.3fm\r\n后排支座线距离桥墩轴线的距离%-.3fm", At(v, 12),
                        At(v, 25));
        text += "\r\n荷载│前  排  支  座│后  排  支  座│  荷载";
        text += "\r\n序号│荷  载  大  小│荷  载  大  小│  说明";
        text += "\r\n──┼───────┼───────┼────";
        for (size_t k = 0; k < rows.size(); ++k)
            text += FormatC("\r\n%3d │%12.3fkN│%12.3fkN│%s", static_cast<int>(k + 1), rows[k].first, rows[k].second,
                            CodeText(codeIndex, 25, static_cast<int>(k)).c_str());
    } else {
        if (kind == 2)
            text += "\r\n桥墩上布置有单排支座";
        text += "\r\n序号│荷  载  大  小│荷载说明";
        text += "\r\n──┼───────┼────";
        for (size_t k = 0; k < rows.size(); ++k)
            text += FormatC("\r\n%3d │%12.3fkN│%s", static_cast<int>(k + 1), rows[k].first,
                            CodeText(codeIndex, 25, static_cast<int>(k)).c_str());
    }

    text += "\r\n───水平力───";
    text += "\r\n序号│荷  载  大  小│荷载说明";
    text += "\r\n──┼───────┼────";
    // Shared by forceLine and reset for each table, so every table numbers its rows from 1.
    int number = 1;
    auto forceLine = [&](int list, const std::vector<double>& values, int i) {
        text += FormatC("\r\n%3d │%12.3fkN│%s", number++, At(values, static_cast<size_t>(i)),
                        CodeText(codeIndex, list, i).c_str());
    };
    // Entries 0 and 2 are always listed and entry 1 never is. Entry 3 is listed only under rule
    // code 1 when it is not negative.
    forceLine(26, m_HorizontalForces, 0);
    forceLine(26, m_HorizontalForces, 2);
    if (code == 1 && At(m_HorizontalForces, 3) >= 0)
        forceLine(26, m_HorizontalForces, 3);

    text += "\r\n───横向力───";
    text += "\r\n序号│荷  载  大  小│荷载说明";
    text += "\r\n──┼───────┼────";
    number = 1;
    // The first transverse action is a moment in kNm, so it is written directly rather than
    // through forceLine, which prints kN.
    text += FormatC("\r\n%3d │%11.3fkNm│%s", number++, At(m_TransverseActions, 0), CodeText(codeIndex, 27, 0).c_str());
    if (kind == 2)
        forceLine(27, m_TransverseActions, 1);
    if (code == 1 && At(m_TransverseActions, 3) >= 0)
        forceLine(27, m_TransverseActions, 3);
    records::AppendText(file, text);
}

CArchive& operator<<(CArchive& ar, const TSuperstructure& s) {
    TValueRecord rec;
    // The reader subtracts the reaction count from the number of doubles to recognise this layout:
    // 16 head values plus 4 + 4 forces gives 24.
    rec.doubles = {s.m_dLeftSpan,    s.m_dRightSpan,   s.m_dClearWidth,   s.m_dLeftRailing,
                   s.m_dRightRailing, s.m_dSkew,       s.m_dSlope,        s.m_dReserved,
                   s.m_dLanes,       s.m_dBrakingColumns, s.m_dBrakingForce, s.m_dTemperatureChange,
                   s.m_dExpansion,   s.m_dFurtherValue, s.m_dShrinkageDrop, s.m_dOverrideWidth};
    rec.doubles.insert(rec.doubles.end(), s.m_Reactions.begin(), s.m_Reactions.end());
    // The two force arrays always go with 4 values each.
    for (size_t i = 0; i < 4; ++i)
        rec.doubles.push_back(At(s.m_HorizontalForces, i));
    for (size_t i = 0; i < 4; ++i)
        rec.doubles.push_back(At(s.m_TransverseActions, i));
    rec.ints = {s.m_nOneWay,       s.m_nTwoRows, s.m_nLoadClass, s.m_nMilitaryClass,
                s.m_nSpecialClass, static_cast<int32_t>(s.m_Reactions.size()), 4, 4,
                s.m_nRowState,     s.m_nOverrideFlag};
    return ar << rec;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadSuperstructure(CArchive& ar, TSuperstructure& s) {
    TValueRecord rec;
    ar >> rec;
    const std::vector<int32_t>& in = rec.ints;
    // Any other int count leaves the object untouched.
    if (in.size() != 10 && in.size() != 9 && in.size() != 8)
        return ar;
    const int32_t n = in[5];
    s.m_nOneWay = in[0];
    s.m_nTwoRows = in[1];
    s.m_nLoadClass = in[2];
    s.m_nMilitaryClass = in[3];
    s.m_nSpecialClass = in[4];
    // Eight ints give a row state of 0. Nine ints give an override flag of 0.
    s.m_nRowState = in.size() >= 9 ? in[8] : 0;
    s.m_nOverrideFlag = in.size() == 10 ? in[9] : 0;

    const std::vector<double>& d = rec.doubles;
    if (n < 0)
        return ar;
    // c is the number of doubles outside the reactions. For example, n = 26 with 50 doubles gives
    // c = 24, meaning 16 head values and 4 forces each. n = 13 with 32 doubles gives c = 19,
    // meaning 13 head values and 3 forces each. Unknown values of c return after the ints have
    // already been assigned.
    const int64_t c = static_cast<int64_t>(d.size()) - n;
    int head;   // doubles before the reactions
    int forces; // values in each force array
    if (c == 24)
        head = 16, forces = 4;
    else if (c == 23)
        head = 15, forces = 4;
    else if (c == 22)
        head = 14, forces = 4;
    else if (c == 21)
        head = 13, forces = 4;
    else if (c == 19)
        head = 13, forces = 3;
    else
        return ar;
    double* fields[] = {&s.m_dLeftSpan,    &s.m_dRightSpan,      &s.m_dClearWidth,   &s.m_dLeftRailing,
                        &s.m_dRightRailing, &s.m_dSkew,          &s.m_dSlope,        &s.m_dReserved,
                        &s.m_dLanes,       &s.m_dBrakingColumns, &s.m_dBrakingForce, &s.m_dTemperatureChange,
                        &s.m_dExpansion,   &s.m_dFurtherValue,   &s.m_dShrinkageDrop, &s.m_dOverrideWidth};
    for (int i = 0; i < head; ++i)
        *fields[i] = d[static_cast<size_t>(i)];
    // Fields missing from shorter heads get fixed defaults. The override width falls back to the
    // clear width just read.
    if (head < 14)
        s.m_dFurtherValue = -1;
    if (head < 15)
        s.m_dShrinkageDrop = 20;
    if (head < 16)
        s.m_dOverrideWidth = s.m_dClearWidth;

    // Taken before assign overwrites the array. A 12-value row then keeps the distance the object
    // held before reading, so it still has 13 values.
    const double keptDistance = At(s.m_Reactions, 12);
    auto p = d.begin() + head;
    s.m_Reactions.assign(p, p + n);
    if (n == 12)
        s.m_Reactions.push_back(keptDistance);  // an older record without the bearing-line distance
    p += n;
    s.m_HorizontalForces.assign(p, p + forces);
    p += forces;
    s.m_TransverseActions.assign(p, p + forces);
    // The 3-value layout has no seismic entry. -1 marks it as not given, which WriteLoadText then
    // skips.
    if (forces == 3) {
        s.m_HorizontalForces.push_back(-1);
        s.m_TransverseActions.push_back(-1);
    }
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TSuperstructure& s) {
    return records::ReadWhole(ar, s, ReadSuperstructure);
}

const std::vector<std::string>& ReactionLoadLabels(int code)
{
    static const std::vector<std::string> none;
    // Any other code gets a static empty vector, so the returned reference never dangles.
    return code == 0 || code == 1 ? kLoadLabels[code] : none;
}
