#pragma once
// The wall abutment's view on node 203 in a started main window (see testsupport/SupportViewFixture.h).
#include "abutments/ui/RTWabutmentView.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "testsupport/SupportViewFixture.h"

namespace rtwtest {

inline constexpr char kRtwExtension[] = "rwa";

class RtwViewTest : public supporttest::SupportViewTest<CRTWabutmentView, 203, kRtwExtension> {
protected:
    CTabRTW& Body() const { return m_view->GetTabRTW(); }
};

using ribtest::BookText;

}  // namespace rtwtest
