#include "model/records/RecordSupport.h"

#include <stdexcept>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"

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

}  // namespace records
