/*
 * Shared helpers for the member records: a design code's option text, appending book text to a
 * file, and a pier body's lateral stiffness from its unit-force deflection.
 */
#include "model/records/RecordSupport.h"

#include <cmath>
#include <stdexcept>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

namespace records {

CGeneralCodeContent* CurrentCode() { return GetCodeContent(GetCurrentCodeIndex()); }

std::string CodeText(int codeIndex, int list, int index) {
    const CGeneralCodeContent* code = GetCodeContent(codeIndex);
    if (!code)
        return {};
    try {
        return code->GetOptionText(list, index);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

void AppendText(CUnicodeTextFile* file, const std::string& text) {
    if (file && !text.empty())
        file->WriteString(text);
}

double LateralStiffness(double deflection, const char* pier, double height) {
    // A zero deflection makes K infinite and a NaN one makes it NaN; the test below turns both
    // into 0.
    const double K = 1 / std::fabs(deflection);
    if (std::fabs(deflection) > 0 && std::isfinite(K))
        return K;
    theLog.Printf("%s：墩身高度为%g，横桥向刚度无法计算，按0考虑\r\n", pier, height);
    return 0.0;
}

}  // namespace records
