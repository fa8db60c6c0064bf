#pragma once
// The view class of each navigation node: the program registers a factory per node id at start
// (app/ViewTable.cpp); a node without one gets the blank view.
#include <functional>

namespace ui {
class CForm;
}

#include <string>

using ViewFactory = std::function<ui::CForm*()>;
// extension: the data files of the view ("rba"), so that a file given on the command line finds it.
void RegisterViewClass(int nodeId, ViewFactory factory, const std::string& extension = {});
// The node whose view opens files with the extension (0 when none).
int NodeForExtension(const std::string& extension);
// A new view for the node (nullptr when none is registered).
ui::CForm* CreateRegisteredView(int nodeId);
bool HasRegisteredView(int nodeId);
