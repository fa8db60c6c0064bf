#pragma once
// The progress window as the calculation data objects see it: an overall bar and a step bar (both
// 0 to 99) with a text line above each, a caption, and the start and span that map a step of one
// structure onto the overall bar. The user interface implements it on its own thread: every call
// from a worker waits until the window has handled it. Tests implement it as a recorder.
#include <string>

class IProgressSink {
public:
    virtual ~IProgressSink() = default;

    virtual void SetCaption(const std::string& text) = 0;
    // Start and span of the current structure on the overall bar (a support's worker sets 0 and
    // 100; the whole bridge one share per support). Both are 0 in a new window.
    virtual void SetStartSpan(double start, double span) = 0;
    virtual double GetStart() const = 0;
    virtual double GetSpan() const = 0;

    virtual void SetOverallPos(int pos) = 0;
    virtual void OffsetOverallPos(int delta) = 0;
    virtual void SetStepPos(int pos) = 0;
    virtual void OffsetStepPos(int delta) = 0;
    virtual void SetOverallText(const std::string& text) = 0;
    virtual void SetStepText(const std::string& text) = 0;
    // Repaints the window at once.
    virtual void Repaint() = 0;
};
