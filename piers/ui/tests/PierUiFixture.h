#pragma once
// The column pier's view on node 206 in a started main window (see testsupport/SupportViewFixture.h).
#include "piers/ui/PLLpierView.h"
#include "testsupport/SupportViewFixture.h"

namespace piertest {

using supporttest::CThreadSafePrompt;

inline constexpr char kPierExtension[] = "prp";

class PierViewTest : public supporttest::SupportViewTest<CPLLpierView, 206, kPierExtension> {
protected:
    CTabPLR& Body() const { return m_view->GetTabPLR(); }
};

}  // namespace piertest
