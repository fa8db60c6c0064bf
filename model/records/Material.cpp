/*
 * TMaterial keeps a member's concrete grade, main bar, stirrup and their diameters as indexes into
 * the current design code's lists, plus cover and second length in metres. The constructor takes
 * its grade defaults from the current code index, and the Set/Get pairs copy fields in and out
 * without checking them. Unit weight and moduli are looked up in the current code's content
 * objects. The archive stores the concrete grade by its value in list 3 rather than its index:
 * writing converts index to value, and reading maps the value back through FindGradeIndex, adding
 * the grade to the code when it is missing.
 */
#include "model/records/Material.h"

#include <algorithm>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "platform/FormatC.h"

TMaterial::TMaterial() {
    // Only code index 1 gets its own grade defaults; every other index, including none, takes the
    // second set. Cover, stirrup diameter and second length keep the header's initial values in
    // both cases.
    if (GetCurrentCodeIndex() == 1) {
        m_nConcrete = 3;  // RN27
        m_nMainBar = 3;   // FeE500
        m_nMainDiameter = 8;
        m_nStirrup = 1;   // FeE235
    } else {
        m_nConcrete = 3;  // C30
        m_nMainBar = 1;   // HRB335
        m_nMainDiameter = 9;
        m_nStirrup = 0;   // R235
    }
}

// The indexes are stored as given; nothing checks them against the code's lists here.
void TMaterial::Set(int concrete, int mainBar, int mainDiameter, double cover) {
    m_nConcrete = concrete;
    m_nMainBar = mainBar;
    m_nMainDiameter = mainDiameter;
    m_dCover = cover;
}

void TMaterial::Get(int& concrete, int& mainBar, int& mainDiameter, double& cover) const {
    concrete = m_nConcrete;
    mainBar = m_nMainBar;
    mainDiameter = m_nMainDiameter;
    cover = m_dCover;
}

void TMaterial::SetStirrup(int stirrup, int stirrupDiameter, double secondLength) {
    m_nStirrup = stirrup;
    m_nStirrupDiameter = stirrupDiameter;
    m_dSecondLength = secondLength;
}

void TMaterial::GetStirrup(int& stirrup, int& stirrupDiameter, double& secondLength) const {
    stirrup = m_nStirrup;
    stirrupDiameter = m_nStirrupDiameter;
    secondLength = m_dSecondLength;
}

double TMaterial::GetUnitWeight() const {
    const CGeneralCodeContent* code = records::CurrentCode();
    // Without a current code the fallback is 26.0 kN/m3.
    return code ? code->GetConcreteUnitWeight() : 26.0;
}

double TMaterial::GetModulus(bool concrete) const {
    // Codes 0 and 2 read both moduli from the same content object type. Code 1 derives the
    // concrete modulus from the grade's 28-day strength, and bars take a fixed 2e8 kPa (200 GPa).
    // Any other index gives 0.
    switch (GetCurrentCodeIndex()) {
    case 0:
    case 2: {
        // The 2013 series follows the 2004-series rules.
        const auto* code = static_cast<const JTG2004::CCodeContentInJTG2004*>(GetCodeContent(GetCurrentCodeIndex()));
        return concrete ? code->GetConcreteModulus(m_nConcrete) : code->GetSteelModulus(m_nMainBar);
    }
    case 1:
        return concrete ? g_CodeAlgeria.GetConcreteModulus(g_CodeAlgeria.GetFcj(m_nConcrete, 28), false, 28) : 2e8;
    default:
        return 0.0;
    }
}

// Returns the position of the value in list 3. For example, with a list whose third entry equals
// the value, the result is 2. It is -1 when there is no current code, when the value is absent, or
// when fetching the list throws invalid_argument.
int TMaterial::FindGradeIndex(int value) {
    const CGeneralCodeContent* code = records::CurrentCode();
    if (!code)
        return -1;
    try {
        const std::vector<int>& values = code->GetValueList(3);
        auto it = std::find(values.begin(), values.end(), value);
        return it == values.end() ? -1 : static_cast<int>(it - values.begin());
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

void TMaterial::WriteText(std::string& text, CUnicodeTextFile* file) const {
    // The text is cleared first, so a code index outside 0..2 leaves it empty and appends nothing
    // to the file.
    text.clear();
    const int code = GetCurrentCodeIndex();
    if (code < 0 || code > 2)
        return;
    // The concrete grade's text comes from list 3, while both the main bar and the stirrup texts
    // come from list 4.
    text = FormatC("混凝土标号 %s    主筋等级 %s    箍筋等级 %s", records::CodeText(code, 3, m_nConcrete).c_str(),
                   records::CodeText(code, 4, m_nMainBar).c_str(), records::CodeText(code, 4, m_nStirrup).c_str());
    records::AppendText(file, text);
}

CArchive& operator<<(CArchive& ar, const TMaterial& m) {
    const CGeneralCodeContent* code = records::CurrentCode();
    // Stays 0 when there is no code or the index has no option value; the reader treats 0 as no
    // grade and falls back to index 3.
    int32_t gradeValue = 0;
    if (code) {
        try {
            gradeValue = code->GetOptionValue(3, m.m_nConcrete);
        } catch (const std::invalid_argument&) {
        }
    }
    TValueRecord rec;
    // The reader tells layouts apart only by these counts (2 doubles, 5 ints), so adding or
    // reordering entries changes how existing files are read.
    rec.doubles = {m.m_dCover, m.m_dSecondLength};
    rec.ints = {gradeValue, m.m_nMainBar, m.m_nMainDiameter, m.m_nStirrup, m.m_nStirrupDiameter};
    return ar << rec;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadMaterial(CArchive& ar, TMaterial& m) {
    TValueRecord rec;
    ar >> rec;
    // Two doubles is the current layout. One double is an older layout that lacks the second
    // length, and any other count resets both values to 0.05 m.
    if (rec.doubles.size() == 2) {
        m.m_dCover = rec.doubles[0];
        m.m_dSecondLength = rec.doubles[1];
    } else if (rec.doubles.size() == 1) {
        m.m_dCover = rec.doubles[0];
        m.m_dSecondLength = 0.05;
    } else {
        m.m_dCover = 0.05;
        m.m_dSecondLength = 0.05;
    }
    int32_t gradeValue;
    // Five ints is the current layout, and three ints lack the stirrup fields (they become 3 and
    // 5). Any other count resets every grade field to fixed defaults and returns before the grade
    // lookup, so no grade is added to the code.
    if (rec.ints.size() == 5) {
        gradeValue = rec.ints[0];
        m.m_nMainBar = rec.ints[1];
        m.m_nMainDiameter = rec.ints[2];
        m.m_nStirrup = rec.ints[3];
        m.m_nStirrupDiameter = rec.ints[4];
    } else if (rec.ints.size() == 3) {
        gradeValue = rec.ints[0];
        m.m_nMainBar = rec.ints[1];
        m.m_nMainDiameter = rec.ints[2];
        m.m_nStirrup = 3;
        m.m_nStirrupDiameter = 5;
    } else {
        m.m_nConcrete = 3;
        m.m_nMainBar = 3;
        m.m_nMainDiameter = 7;
        m.m_nStirrup = 3;
        m.m_nStirrupDiameter = 5;
        return ar;
    }
    // The stored value is mapped back to an index of the current code; for example, a value of 0
    // normally finds no index and skips the addition below.
    int index = TMaterial::FindGradeIndex(gradeValue);
    CGeneralCodeContent* code = records::CurrentCode();
    // A value of 0 or below is no grade (it is what a material with a lost index writes): it keeps
    // the default instead of entering the code's grade file as a junk grade.
    if (index < 0 && gradeValue > 0 && code && code->IsFilled()) {
        // A grade of the file that this installation lacks: the code gains it for good once the
        // file has loaded (see CGradeAdditionScope).
        index = AddFileConcreteGrade(*code, gradeValue);
    }
    // A grade still unresolved, such as a value of 0 or one that cannot be added, takes index 3.
    m.m_nConcrete = index < 0 ? 3 : index;
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TMaterial& m) {
    return records::ReadWhole(ar, m, ReadMaterial);
}
