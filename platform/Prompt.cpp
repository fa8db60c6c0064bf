#include "platform/Prompt.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<IMessagePrompt*> g_handler {nullptr};
}

IMessagePrompt* SetMessagePrompt(IMessagePrompt* handler)
{
    return g_handler.exchange(handler);
}

int PromptMessage(const std::string& text, unsigned flags, const std::string& caption)
{
    if (IMessagePrompt* h = g_handler.load())
        return h->Show(text, caption, flags);
    // No user interface: the message goes to the diagnostic stream and takes the default answer.
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    switch (flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    default:
        return IDOK;
    }
}
