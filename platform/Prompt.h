#pragma once
// Message prompts from the core (errors, warnings, yes/no questions). The user interface installs a
// handler that shows them on its own thread (blocking the caller until answered); without one they
// go to the log and take the default answer; tests install a recorder.
#include <string>

enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    // The second button is the default (a question whose 是 cannot be undone: Enter, Esc and the
    // window's close button answer 否).
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class IMessagePrompt {
public:
    virtual ~IMessagePrompt() = default;
    // Shows text with the caption and MB_* flags; returns the ID* of the answer.
    virtual int Show(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

// Installs the process-wide handler (nullptr restores the default); returns the previous one.
IMessagePrompt* SetMessagePrompt(IMessagePrompt* handler);
// The one table of box titles: the title of a prompt that names none, by its kind. An error (the
// error icon) is "错误", a question (Yes/No, Yes/No/Cancel or OK/Cancel, or the question icon)
// "询问", any other box (a warning, a notice) "提醒".
const char* PromptTitle(unsigned flags);

// Shows a prompt through the installed handler, titled `caption` or, when that is empty, by
// PromptTitle. The default handler logs the text and answers
// IDOK for MB_OK/MB_OKCANCEL, IDNO for questions with Yes/No.
int PromptMessage(const std::string& text, unsigned flags = MB_OK | MB_ICONINFORMATION,
                  const std::string& caption = {});

// While it lives, the prompts of the calling thread are not shown: each is counted and takes the
// default answer (a probe that reads a file to learn what it is, whose messages are not the user's
// business). Scopes nest.
class CQuietPrompts {
public:
    CQuietPrompts();
    ~CQuietPrompts();
    CQuietPrompts(const CQuietPrompts&) = delete;
    CQuietPrompts& operator=(const CQuietPrompts&) = delete;
    // How many prompts were kept quiet by this scope.
    int Count() const { return m_count; }

private:
    friend int PromptMessage(const std::string&, unsigned, const std::string&);
    int m_count = 0;
    CQuietPrompts* m_outer;
};
