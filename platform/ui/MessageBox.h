#pragma once
// Message boxes of the program: the prompt handler that shows the core's prompts (platform/Prompt.h)
// as modal message boxes on the user-interface thread. A prompt from a worker thread waits until
// the user has answered on the UI thread.
#include <mutex>
#include <vector>

#include "platform/Prompt.h"

namespace ui {

class CMessageBoxPrompt : public IMessagePrompt {
public:
    // A prompt that gives no caption is titled by its kind (PromptTitle).
    int Show(const std::string& text, const std::string& caption, unsigned flags) override;
};

// A prompt handler for tests: records every prompt and answers from a queue (then the default).
class CRecordingPrompt : public IMessagePrompt {
public:
    struct Entry {
        std::string text, caption;
        unsigned flags;
    };
    int Show(const std::string& text, const std::string& caption, unsigned flags) override;
    std::vector<Entry> prompts;
    std::vector<int> answers;      // taken from the front, one per prompt
    int defaultAnswer = -1;        // -1: IDOK for MB_OK/MB_OKCANCEL, IDNO for Yes/No questions
    // Also shows a real modal message box for a moment (on the user-interface thread), so that the
    // focus leaves the window and comes back (the window is activated again, as a window manager
    // does) as when a user answers the box.
    bool showBriefly = false;
    bool Contains(const std::string& text) const;
};

// Installs a prompt handler for the lifetime of the object and restores the previous one.
class CScopedPrompt {
public:
    explicit CScopedPrompt(IMessagePrompt* handler) : m_prev(SetMessagePrompt(handler)) {}
    ~CScopedPrompt() { SetMessagePrompt(m_prev); }

private:
    IMessagePrompt* m_prev;
};

}  // namespace ui
