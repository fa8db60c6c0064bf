#pragma once
// Opens an output file in the user's text editor.
#include <string>

// Starts `editor` with the file as its one argument (no shell: the path reaches the editor as it
// stands, whatever characters it holds). When the editor is empty or is not an executable file,
// the desktop's opener (xdg-open) is started instead. When nothing can be started the user is told
// through PromptMessage and false is returned. The started program runs on its own; the call
// does not wait for it.
bool OpenInEditor(const std::string& editor, const std::string& file);
