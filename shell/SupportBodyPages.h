#pragma once
// The body pages of the six support classes by their (kind, subtype) pair, for a view that shows
// supports of several classes in turn (the whole bridge). The shell knows no support module: the
// program registers each class's page and support-view values at start (app/ViewTable.cpp), as
// tests do for the classes they use.
//
//   kind, subtype   page     template
//   1, 0            CTabRIB  311
//   1, 1            CTabPLL  312
//   1, 2            CTabRTW  313
//   2, 0            CTabPLR  317
//   2, 1            CTabMUR  316
//   2, 2            CTabHLW  318
#include <functional>
#include <memory>

#include "shell/SupportView.h"

using SupportBodyPageFactory = std::function<std::unique_ptr<CSupportBodyPage>()>;

// Registers (or replaces) the page and the view values of a support class.
void RegisterSupportBodyPage(int kind, int subtype, const TSupportType& type, SupportBodyPageFactory make);
// The view values of the pair's class; none when nothing is registered for it.
const TSupportType* FindSupportBodyPageType(int kind, int subtype);
// A new body page of the pair's class; none when nothing is registered for it.
std::unique_ptr<CSupportBodyPage> MakeSupportBodyPage(int kind, int subtype);
