#pragma once
// The rib abutment's view on node 201 in a started main window (see testsupport/SupportViewFixture.h).
#include <QString>

#include "abutments/ui/RIBabutmentView.h"
#include "testsupport/SupportViewFixture.h"

namespace ribtest {

inline constexpr char kRibExtension[] = "rba";

class RibViewTest : public supporttest::SupportViewTest<CRIBabutmentView, 201, kRibExtension> {
protected:
    CTabRIB& Body() const { return m_view->GetTabRIB(); }
};

// The text of a UTF-16LE book after its byte-order mark.
inline std::string BookText(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype((bytes.size() - 2) / 2))
        .toStdString();
}

}  // namespace ribtest
