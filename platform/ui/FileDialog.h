#pragma once
// The framework's file dialogs. Filters are written the framework's way ("柱式桥墩数据文件(*.prp)|*.prp|");
// paths are UTF-8 with '/'. Tests install an answerer instead of the real dialog.
#include <functional>
#include <string>

namespace ui {

struct FileDialogRequest {
    bool open = true;            // open (the file must exist) or save (asks before overwriting)
    std::string defaultExt;      // e.g. "*.prp" or "prp"
    std::string initialPath;     // initial file name (may be empty or a pattern)
    std::string filter;          // "text|pattern|text|pattern|"
    std::string title;
    // When given, receives the number (from 1) of the filter the user chose; an answerer may set it.
    int* chosenFilter = nullptr;
};

// Shows the dialog; returns false on cancel, else the chosen path in path.
bool RunFileDialog(const FileDialogRequest& request, std::string& path);

// The test hook: answers every request (return false for cancel); nullptr restores the dialog.
using FileDialogAnswerer = std::function<bool(const FileDialogRequest&, std::string& path)>;
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);

}  // namespace ui
