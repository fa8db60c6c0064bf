#pragma once
// The column abutment's view on node 202 in a started main window (see testsupport/SupportViewFixture.h).
#include "abutments/ui/PLLabutmentView.h"
#include "testsupport/SupportViewFixture.h"

namespace plltest {

inline constexpr char kPllExtension[] = "pla";

class PllViewTest : public supporttest::SupportViewTest<CPLLabutmentView, 202, kPllExtension> {
protected:
    CTabPLL& Body() const { return m_view->GetTabPLL(); }
};

}  // namespace plltest
