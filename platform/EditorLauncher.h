#pragma once
// Opens an output file in the user's text editor.
#include <string>

// Starts `editor` with the file as its one argument (no shell: the path reaches the editor as it
// stands, whatever characters it holds); the editor runs on its own, the call does not wait for it.
// An empty editor means the desktop's opener (xdg-open), whose answer is awaited for a few seconds:
// one that cannot be started or that ends with an error (as it does without a desktop) is a failure.
// A chosen editor that is not an executable file is reported as such, never silently replaced.
// Every failure is told to the user through PromptMessage, saying where the file was written, and
// false is returned.
bool OpenInEditor(const std::string& editor, const std::string& file);

// The message for a chosen editor that does not exist.
std::string MissingEditorText(const std::string& editor);
