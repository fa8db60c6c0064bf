#pragma once
// The column pier's view on node 206 and the hollow pier's on node 208 in a started main window (see
// testsupport/SupportViewFixture.h).
#include "piers/ui/HLWpierView.h"
#include "piers/ui/PLLpierView.h"
#include "testsupport/SupportViewFixture.h"

namespace piertest {

using supporttest::CThreadSafePrompt;

inline constexpr char kPierExtension[] = "prp";
inline constexpr char kHollowPierExtension[] = "hrp";

class PierViewTest : public supporttest::SupportViewTest<CPLLpierView, 206, kPierExtension> {
protected:
    CTabPLR& Body() const { return m_view->GetTabPLR(); }
};

class HollowPierViewTest : public supporttest::SupportViewTest<CHLWpierView, 208, kHollowPierExtension> {
protected:
    CTabHLW& Body() const { return m_view->GetTabHLW(); }
};

}  // namespace piertest
