#pragma once
// The view class of each navigation node: the program registers a factory per node id at start
// (app/ViewTable.cpp); a node without one gets the blank view.
#include <functional>

namespace ui {
class CForm;
}

#include <string>

using ViewFactory = std::function<ui::CForm*()>;
// Whether a file is a whole data file of the view's type (FileLoadsWholeAs of its data class).
using DataFileProbe = std::function<bool(const std::string& path)>;
// extension: the data files of the view ("rba"), so that a file given on the command line finds it;
// probe: what tells such a file by its content, whatever its name.
void RegisterViewClass(int nodeId, ViewFactory factory, const std::string& extension = {}, DataFileProbe probe = {});
// The node whose view opens files with the extension (0 when none).
int NodeForExtension(const std::string& extension);
// The extension of the data files whose type the file is by its content (the first registered
// probe that reads it whole; none asked for `skipExtension`); empty when it is none of them.
std::string ExtensionByContent(const std::string& path, const std::string& skipExtension = {});
// A new view for the node (nullptr when none is registered).
ui::CForm* CreateRegisteredView(int nodeId);
bool HasRegisteredView(int nodeId);
