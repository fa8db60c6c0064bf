/*
 * Registers one body page for each of the three piers, under kind 2 with subtypes 0, 1 and 2, each
 * with its view's type values and a factory making a fresh page per call.
 */
#include "piers/ui/PierBodyPages.h"

#include <memory>

#include "piers/ui/HLWpierView.h"
#include "piers/ui/MURpierView.h"
#include "piers/ui/PLLpierView.h"
#include "piers/ui/TabHLW.h"
#include "piers/ui/TabMUR.h"
#include "piers/ui/TabPLR.h"
#include "shell/SupportBodyPages.h"

void RegisterPierBodyPages()
{
    RegisterSupportBodyPage(2, 0, kPLLpierType, [] { return std::make_unique<CTabPLR>(); });
    RegisterSupportBodyPage(2, 1, kMURpierType, [] { return std::make_unique<CTabMUR>(); });
    RegisterSupportBodyPage(2, 2, kHLWpierType, [] { return std::make_unique<CTabHLW>(); });
}
