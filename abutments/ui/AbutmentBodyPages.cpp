/*
 * Registers the body pages of the rib, column and wall abutments as kind 1 subtypes 0, 1 and 2,
 * each with its support type and a factory that builds a new page.
 */
#include "abutments/ui/AbutmentBodyPages.h"

#include <memory>

#include "abutments/ui/PLLabutmentView.h"
#include "abutments/ui/RIBabutmentView.h"
#include "abutments/ui/RTWabutmentView.h"
#include "abutments/ui/TabPLL.h"
#include "abutments/ui/TabRIB.h"
#include "abutments/ui/TabRTW.h"
#include "shell/SupportBodyPages.h"

void RegisterAbutmentBodyPages()
{
    RegisterSupportBodyPage(1, 0, kRIBabutmentType, [] { return std::make_unique<CTabRIB>(); });
    RegisterSupportBodyPage(1, 1, kPLLabutmentType, [] { return std::make_unique<CTabPLL>(); });
    RegisterSupportBodyPage(1, 2, kRTWabutmentType, [] { return std::make_unique<CTabRTW>(); });
}
