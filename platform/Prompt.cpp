#include "platform/Prompt.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<IMessagePrompt*> g_handler {nullptr};
// Static TLS like every thread-local linked into the calculation service, which is loaded at run time.
[[gnu::tls_model("initial-exec")]] thread_local CQuietPrompts* t_quiet = nullptr;

int DefaultAnswer(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    default:
        return IDOK;
    }
}
}  // namespace

CQuietPrompts::CQuietPrompts() : m_outer(t_quiet) { t_quiet = this; }

CQuietPrompts::~CQuietPrompts() { t_quiet = m_outer; }

IMessagePrompt* SetMessagePrompt(IMessagePrompt* handler)
{
    return g_handler.exchange(handler);
}

const char* PromptTitle(unsigned flags)
{
    if ((flags & 0xF0) == MB_ICONERROR)
        return "错误";
    if ((flags & 0xF) != MB_OK || (flags & 0xF0) == MB_ICONQUESTION)
        return "询问";
    return "提醒";
}

int PromptMessage(const std::string& text, unsigned flags, const std::string& given)
{
    if (t_quiet) {
        ++t_quiet->m_count;
        return DefaultAnswer(flags);
    }
    const std::string caption = given.empty() ? std::string(PromptTitle(flags)) : given;
    if (IMessagePrompt* h = g_handler.load())
        return h->Show(text, caption, flags);
    // No user interface: the message goes to the diagnostic stream and takes the default answer.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return DefaultAnswer(flags);
}
