#pragma once
// The piers' views in a started main window (see testsupport/SupportViewFixture.h): the column pier's
// on node 206, the wall pier's on node 207, the hollow pier's on node 208.
#include "piers/ui/HLWpierView.h"
#include "piers/ui/MURpierView.h"
#include "piers/ui/PLLpierView.h"
#include "testsupport/SupportViewFixture.h"

namespace piertest {

using supporttest::CThreadSafePrompt;

inline constexpr char kPierExtension[] = "prp";
inline constexpr char kHollowPierExtension[] = "hrp";
inline constexpr char kWallPierExtension[] = "mrp";

class PierViewTest : public supporttest::SupportViewTest<CPLLpierView, 206, kPierExtension> {
protected:
    CTabPLR& Body() const { return m_view->GetTabPLR(); }
};

class HollowPierViewTest : public supporttest::SupportViewTest<CHLWpierView, 208, kHollowPierExtension> {
protected:
    CTabHLW& Body() const { return m_view->GetTabHLW(); }
};

class MURpierViewTest : public supporttest::SupportViewTest<CMURpierView, 207, kWallPierExtension> {
protected:
    CTabMUR& Body() const { return m_view->GetTabMUR(); }
};

}  // namespace piertest
