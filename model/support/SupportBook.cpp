/*
 * Builds the text of support and pier calculation reports. It writes bearing data, reformats
 * load-combination labels, splits a packed result reply into per-item CResult records, gathers a
 * 14-value summary by rule code, and prints force tables. Incomplete results arrive as thrown
 * CShortResult: MissingResult turns one into its message, RefuseShortResults logs and prompts when
 * that message is non-empty, and WriteSupportResults fills the code's option lists, runs that
 * check, and only then writes results.
 */
#include "model/support/SupportBook.h"

#include "model/GeneralData.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

namespace supportbook {

void WriteBearings(const CGeneralAPData& support, bool pier, std::string& text, CUnicodeTextFile* file)
{
    // Working on a copy keeps the row-layout override out of the caller's support data; layout 2
    // applies only to a pier whose superstructure has two rows, otherwise 0.
    TBearings bearings = support.m_Bearings;
    bearings.m_nRowLayout = pier && support.m_Superstructure.m_nTwoRows != 0 ? 2 : 0;
    bearings.WriteText(text, file);
}

// Spaces become '+', then any '+' directly before '-' is dropped, e.g. "1.2 G -1.4 Q" becomes
// "1.2+G+-1.4+Q", then "1.2+G-1.4+Q".
std::string ComboDescription(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c == ' ')
            c = '+';
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+' && i + 1 < s.size() && s[i + 1] == '-')
            continue;
        out += s[i];
    }
    return out;
}

std::string ShortName(const std::string& name) { return CutToWidth(name, 6); }

// Expects ints = [K, nd, ni, then K blocks of ni] and doubles = K blocks of nd; e.g. K=2, nd=3,
// ni=1 needs at least 5 ints and 6 doubles, and item 1 takes in[4] and doubles[3..5]. On failure
// results stays empty.
bool UnpackResults(const CResult& packed, std::vector<CResult>& results)
{
    results.clear();
    const std::vector<int32_t>& in = packed.ints;
    if (in.size() < 3)
        return false;
    const long long K = in[0], nd = in[1], ni = in[2];
    if (K < 0 || nd < 0 || ni < 0)
        return false;
    // Sizes are compared in long long so the products of int32 header values cannot overflow.
    if (static_cast<long long>(in.size()) < 3 + K * ni || static_cast<long long>(packed.doubles.size()) < K * nd)
        return false;
    results.resize(static_cast<size_t>(K));
    for (long long b = 0; b < K; ++b) {
        CResult& r = results[static_cast<size_t>(b)];
        r.SetSizes(static_cast<int>(nd), static_cast<int>(ni), 0);
        for (long long i = 0; i < ni; ++i)
            r.ints[static_cast<size_t>(i)] = in[static_cast<size_t>(3 + b * ni + i)];
        for (long long i = 0; i < nd; ++i)
            r.doubles[static_cast<size_t>(i)] = packed.doubles[static_cast<size_t>(b * nd + i)];
    }
    return true;
}

// Always yields 14 values, zeros unless filled: code 1 copies 14 doubles from m_Status starting at
// code1Summary, code 0 fills only the first two from the third result's doubles[4] and [5], and
// any other code leaves all zeros.
void PierBridgeSummary(const CGeneralData& pier, std::vector<double>& values, size_t code1Summary)
{
    constexpr size_t kValues = 14;
    values.assign(kValues, 0.0);
    const int code = GetRuleCodeIndex(pier.m_ProjectInfo.m_nCodeIndex);
    if (code == 1) {
        const std::vector<double>& d = pier.m_Status.doubles;
        if (d.size() < code1Summary + kValues)
            return;  // a reply without the summary block: zeros
        for (size_t i = 0; i < kValues; ++i)
            values[i] = d[code1Summary + i];
    } else if (code == 0) {
        if (pier.m_Results.size() < 3 || pier.m_Results[2].doubles.size() < 6)
            return;
        values[0] = pier.m_Results[2].doubles[4];
        values[1] = pier.m_Results[2].doubles[5];
    }
}

// Returns the CShortResult message, or empty when read finishes or throws an int; other exception
// types propagate.
std::string MissingResult(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CShortResult& e) {
        return e.what;
    } catch (int) {
    }
    return {};
}

// Returns false after noting the incomplete result in both the file and the log; other exceptions
// propagate.
bool WriteUnlessShort(CUnicodeTextFile* file, const char* typeName, const std::function<void()>& write)
{
    try {
        write();
    } catch (const CShortResult& e) {
        Write(file, "\r\n计算结果不完整（%s），无法输出计算结果!\r\n", e.what.c_str());
        theLog.Printf("\r\n%s计算书：计算结果不完整（%s）\r\n", typeName, e.what.c_str());
        return false;
    }
    return true;
}

bool RefuseShortResults(const char* typeName, const std::string& missing)
{
    // An empty message means nothing is missing; a true return tells the caller the report was
    // refused.
    if (missing.empty())
        return false;
    theLog.Printf("\r\n%s计算书：计算结果不完整（%s），未输出计算书\r\n", typeName, missing.c_str());
    PromptMessage(FormatC("Korvi服务器返回的计算结果不完整（%s），无法输出%s计算书，请与技术人员联系！", missing.c_str(),
                      typeName),
        MB_OK | MB_ICONERROR, "错误");
    return true;
}

int WriteSupportResults(CGeneralData& support, const char* typeName, const std::function<std::string()>& missing,
    const std::string& basePath)
{
    // Option lists are filled before missing() runs, since the check may read them.
    if (CGeneralCodeContent* cc = GetCodeContent(support.m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    if (RefuseShortResults(typeName, missing()))
        return 0;
    // The qualified call runs the base-class WriteResults even if a derived class overrides it.
    return support.CGeneralData::WriteResults(basePath);
}

double ForceComponent(const TTForce<>& f, int component) { return At(f.m_Value, component, "力向量"); }

void WriteSingleLoadTable(CUnicodeTextFile* file, const CGeneralCodeContent* cc, const std::string& shortName,
    const std::vector<TTForce<>>& forces, const std::vector<int32_t>& loadCases, size_t rows)
{
    Write(file, "\r\n    │            %s            ", shortName.c_str());
    Write(file, "\r\n荷载│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
    Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
    Write(file, "\r\n──┼─────────────────────────┼──────");
    // Rows are capped by loadCases; each row number is the position i, while the force and its
    // label (option list 28, empty without code content) are looked up by the load-case id.
    for (size_t i = 0; i < rows && i < loadCases.size(); ++i) {
        const int id = loadCases[i];
        const TTForce<>& a = At(forces, id, "单项荷载内力表");
        const std::string name = cc ? cc->GetOptionText(28, id) : std::string();
        // Components are printed in the order 0, 2, 1, 4, 3 to match the header's N, Qx, Mx, Qy,
        // My.
        Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", static_cast<int>(i), ForceComponent(a, 0),
            ForceComponent(a, 2), ForceComponent(a, 1), ForceComponent(a, 4), ForceComponent(a, 3), name.c_str());
    }
}

void WriteComboTable(CUnicodeTextFile* file, const std::string& groupName, const std::string& shortName,
    const std::vector<TTCombo<>>& combos, const std::vector<std::string>& descriptions, int group, int first,
    int last)
{
    Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", groupName.c_str());
    Write(file, "\r\n荷载│                    %s", shortName.c_str());
    Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
    Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │内    容");
    Write(file, "\r\n──┼─────────────────────────┼────");
    int row = 0;
    // Combinations first through last are inclusive, numbered from 0, and show the maximum force
    // of the given group.
    for (int j = first; j <= last; ++j, ++row) {
        const TTForce<>& a = At(At(combos, j, "荷载组合表").m_Items, group, "荷载组合表").m_Max;
        const std::string text = ComboDescription(At(descriptions, j, "组合说明"));
        Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", row, ForceComponent(a, 0), ForceComponent(a, 2),
            ForceComponent(a, 1), ForceComponent(a, 4), ForceComponent(a, 3), text.c_str());
    }
}

}  // namespace supportbook
