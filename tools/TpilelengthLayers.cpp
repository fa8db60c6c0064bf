// The pile length calculator's layer list: its count, the texts of the soil grid, and the borehole
// text files.
#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>

#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "tools/Tpilelength.h"

namespace {

// Grid columns 1 to 11, as positions in LayerCells.
constexpr size_t kThickness = 0;
constexpr size_t kName = 1;
constexpr size_t kQk = 2;
constexpr size_t kFa0 = 3;
constexpr size_t kGamma = 4;
constexpr size_t kPermeable = 5;
constexpr size_t kK2 = 6;
constexpr size_t kFrk = 7;
constexpr size_t kC1 = 8;
constexpr size_t kC2 = 9;
constexpr size_t kSeismic = 10;
constexpr size_t kCells = 11;

constexpr int kNatureCount = 10;
const char* const kImpermeable = "不透水";

// The fields of a borehole line: field 0 the number, then the grid's columns.
constexpr size_t kBoreholeFields = 12;

// The kind text a layer is shown in the grid and exported with: its name when that names its
// nature, else the nature's own text (a rock layer named "土层" reads "岩层"), so that the reader and
// the user find the same nature again.
std::string KindText(const CSoil& s)
{
    if (CSoil::FindNatureIndex(s.m_strName) == s.m_nRock && !s.m_strName.empty())
        return s.m_strName;
    const std::vector<std::string> list = CTpilelength::NatureList();
    if (s.m_nRock >= 0 && s.m_nRock < static_cast<int>(list.size()))
        return list[static_cast<size_t>(s.m_nRock)];
    return s.m_strName;
}

// The whole text is one finite number (C locale).
bool IsNumber(const std::string& text, double& value)
{
    size_t used = 0;
    value = StrToDoubleC(text.c_str(), &used);
    return used > 0 && used == text.size() && std::isfinite(value);
}

// Whether the bytes are UTF-8 (then they are taken as they are, else as code page 936).
bool IsUtf8(const std::string& bytes)
{
    return Utf8ToUtf16(bytes).find(u'\uFFFD') == std::u16string::npos;
}

}  // namespace

CTpilelength::LayerCountChange CTpilelength::SetLayerCount(int n)
{
    if (n < 1)
        return LayerCountChange::TooFew;
    if (n > kMaxLayers)
        return LayerCountChange::TooMany;
    const size_t before = m_Layers.size();
    if (static_cast<size_t>(n) == before) {
        m_nLayerCount = n;
        return LayerCountChange::Unchanged;
    }
    // New layers copy the last one; an empty list grows by default soil records.
    const CSoil model = before > 0 ? m_Layers.back() : CSoil();
    m_Layers.resize(static_cast<size_t>(n), model);
    m_nLayerCount = n;
    return LayerCountChange::Changed;
}

std::vector<std::string> CTpilelength::LayerCells(const CSoil& s)
{
    std::vector<std::string> cells(kCells);
    cells[kThickness] = FormatC("%.2f", s.m_dThickness);
    cells[kName] = KindText(s);
    cells[kQk] = FormatC("%.1f", s.m_dSideFriction);
    cells[kFa0] = FormatC("%.1f", s.m_dFa0);
    cells[kGamma] = FormatC("%.1f", s.m_dUnitWeight);
    cells[kPermeable] = s.m_nPermeable ? "透水" : kImpermeable;
    cells[kK2] = FormatC("%.2f", s.m_dK2);
    cells[kFrk] = FormatC("%.1f", s.m_dFrk / 1000);
    cells[kC1] = FormatC("%.3f", s.m_dC1);
    cells[kC2] = FormatC("%.3f", s.m_dC2);
    cells[kSeismic] = FormatC("%.1f", s.m_dSeismicCoefficient);
    return cells;
}

void CTpilelength::TakeLayerCells(CSoil& s, const std::vector<std::string>& cells)
{
    auto cell = [&](size_t i) { return i < cells.size() ? cells[i] : std::string(); };
    // A number cell that still shows what LayerCells gave keeps the layer's value to the last bit
    // (the cells show two or three decimals); text typed there is read as a number.
    const std::vector<std::string> shown = LayerCells(s);
    auto take = [&](size_t i, double& value, double factor = 1) {
        if (cell(i) != shown[i])
            value = StrToDouble(cell(i)) * factor;
    };
    take(kThickness, s.m_dThickness);
    // A kind cell that still shows what LayerCells gave keeps the layer's name and nature (the
    // default rock layers are named "土层"); a kind chosen from the list sets both.
    if (cell(kName) != shown[kName]) {
        s.m_nRock = CSoil::FindNatureIndex(cell(kName));
        s.m_strName = cell(kName);
    }
    take(kQk, s.m_dSideFriction);
    take(kFa0, s.m_dFa0);
    take(kGamma, s.m_dUnitWeight);
    s.m_nPermeable = cell(kPermeable) != kImpermeable ? 1 : 0;
    take(kK2, s.m_dK2);
    take(kFrk, s.m_dFrk, 1000);
    take(kC1, s.m_dC1);
    s.m_dMTip = s.m_dC1;  // what the soil record archives as c1
    take(kC2, s.m_dC2);
    take(kSeismic, s.m_dSeismicCoefficient);
}

std::vector<std::string> CTpilelength::NatureList()
{
    std::vector<std::string> list;
    if (const CGeneralCodeContent* code = GetCodeContent(0)) {
        try {
            const std::vector<std::string>& all = code->GetOptionList(38);
            list.assign(all.begin(), all.begin() + std::min<size_t>(all.size(), kNatureCount));
        } catch (const std::exception&) {
        }
    }
    return list;
}

const std::vector<std::string>& CTpilelength::PermeabilityList()
{
    static const std::vector<std::string> list = {kImpermeable, "透水"};
    return list;
}

bool CTpilelength::ExportBoreholes(std::ostream& out, int filterIndex, std::string* why) const
{
    if (filterIndex < 1) {
        if (why)
            *why = "未选择钻孔文件格式";
        return false;
    }
    const std::string sep = filterIndex == 2 ? "\t" : filterIndex == 3 ? "," : " ";
    // A kind text that holds a separator (the reader splits on all three), a line end or a zero byte
    // (the line would end or the text be cut there), or is empty would give a line of the wrong
    // field count, which the import skips: such a file is not written.
    static const std::string kSplitting(" \t,\r\n\0", 6);
    std::string bad;
    int number = 1;
    for (const CSoil& s : m_Layers) {
        const std::string kind = KindText(s);
        if (kind.empty() || kind.find_first_of(kSplitting) != std::string::npos)
            bad += FormatC("第%d层“%s”\r\n", number, kind.c_str());
        ++number;
    }
    if (!bad.empty()) {
        if (why)
            *why = "以下土层的性质名称为空或含有空格、制表符或逗号，导出后将无法导入，请修改后再导出：\r\n" + bad;
        return false;
    }
    std::string text;
    const char* const header[kBoreholeFields] = {"序号", "层厚h(m)", "性质", "qk(kPa)", "[fa0](kPa)", "γ(kN/m^3)",
        "透水性", "k2", "frk(mPa)", "c1", "c2", "地震系数"};
    for (size_t i = 0; i < kBoreholeFields; ++i)
        text += (i ? sep : std::string()) + header[i];
    text += "\r\n";
    number = 1;
    const char* s_ = sep.c_str();
    for (const CSoil& s : m_Layers) {
        text += FormatC(" %-2d%s%-.2f%s%s%s%-.2f%s%-.2f%s%-.2f%s%s%s%-.2f%s%-.2f%s%-.3f%s%-.3f%s%-.2f", number++, s_,
            s.m_dThickness, s_, KindText(s).c_str(), s_, s.m_dSideFriction, s_, s.m_dFa0, s_, s.m_dUnitWeight, s_,
            s.m_nPermeable ? " 透水 " : kImpermeable, s_, s.m_dK2, s_, s.m_dFrk / 1000, s_, s.m_dC1, s_, s.m_dC2, s_,
            s.m_dSeismicCoefficient);
        text += "\r\n";
    }
    const std::string bytes = Utf8ToCp936(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CTpilelength::ImportBoreholes(std::istream& in, int filterIndex, std::vector<std::string>* problems)
{
    if (filterIndex < 2)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    const std::string text = IsUtf8(bytes) ? bytes : Cp936ToUtf8(bytes);

    m_Layers.clear();
    CSoil working;  // keeps from line to line what SetLayer does not set
    int lineNumber = 0;
    for (const std::string& line : SplitTextLines(text)) {
        ++lineNumber;
        // A malformed line is skipped and its reason kept with its number.
        const auto skip = [&](const std::string& reason) {
            theLog.Printf("读取数据行失败, >< %s 非标准数据格式，已跳过\r\n", line.c_str());
            if (problems)
                problems->push_back(reason);
        };
        std::vector<std::string> f;
        SplitStringAny(line, ",\t ", f, true);
        if (f.empty())
            continue;  // a blank line
        if (f.size() != kBoreholeFields) {
            skip(FormatC("第%d行：有%zu个数据项，应为%zu个", lineNumber, f.size(), kBoreholeFields));
            continue;
        }
        if (f[0] == "序号") {
            m_Layers.clear();
            theLog.Printf("检测到标准数据标题行，<< %s\r\n开始读取数据\r\n", line.c_str());
            continue;
        }
        double v[kBoreholeFields] = {};
        std::string notNumber;
        for (size_t i : {1, 3, 4, 5, 7, 8, 9, 10, 11})
            if (notNumber.empty() && !IsNumber(f[i], v[i]))
                notNumber = FormatC("第%d行：第%zu项“%s”不是数字", lineNumber, i + 1, f[i].c_str());
        if (!notNumber.empty()) {
            skip(notNumber);
            continue;
        }
        // frk is given in MPa and kept in kPa: a value that no number holds after that is no value.
        const double frk = v[8] * 1000;
        if (!std::isfinite(frk)) {
            skip(FormatC("第%d行：第9项“%s”换算为kPa后超出数值范围", lineNumber, f[8].c_str()));
            continue;
        }
        working.SetLayer(v[1], CSoil::FindNatureIndex(f[2]), v[3], v[4], frk, v[5], f[6] != kImpermeable ? 1 : 0,
            v[11], v[7], v[9], v[10]);
        working.m_strName = f[2];
        m_Layers.push_back(working);
        theLog.Printf("读取数据行成功, >> %s 标准数据格式\r\n", line.c_str());
    }
    theLog.Printf("检测到文件尾，数据读取结束\r\n");
    m_nLayerCount = static_cast<int32_t>(m_Layers.size());
    return true;
}
