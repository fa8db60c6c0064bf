#pragma once
// Shared by the tests of the input pages and the material dialogs: the design codes prepared with
// their grade files in a private folder, and a recorder of message prompts with queued answers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "model/codes/CodeContent.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

namespace pagetest {

inline const std::string& GradeFolder()
{
    static testsupport::TempDir dir;
    return dir.Path();
}

// Fills the design codes once, their grade files in a folder of the test's own.
inline void PrepareCodes()
{
    for (int c = 0; c < 3; ++c)
        GetCodeContent(c)->SetGradeFolder(GradeFolder());
    if (!GetCodeContent(0)->IsFilled() || !GetCodeContent(1)->IsFilled() || !GetCodeContent(2)->IsFilled())
        InitializeCodeContents();
    g_nCurrentCode = 0;
}

class Prompts : public IMessagePrompt {
public:
    Prompts() { m_previous = SetMessagePrompt(this); }
    ~Prompts() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        this->flags.push_back(flags);
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    std::vector<std::string> texts;
    std::vector<unsigned> flags;
    std::deque<int> answers;

private:
    IMessagePrompt* m_previous = nullptr;
};

}  // namespace pagetest
