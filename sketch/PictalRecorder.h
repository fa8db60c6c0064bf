#pragma once
// A stand-in for the drawing control that records every dispatch call, for tests of drawings and
// for measuring a drawing before it is drawn (sketch/DrawingRoom.h).
// It keeps the view properties that are put, answers the layer methods as the control does
// (AddLayer always TRUE, ActiveLayer TRUE for an existing layer other than "0"), and reads the
// points of xPolyline when called, as the control does.
#include <string>
#include <vector>

#include "platform/Component.h"

struct TPictalCall {
    DISPID id = 0;
    uint16_t flags = 0;
    std::vector<CVariant> args;
    std::vector<double> points;  // xPolyline: the doubles read at the address given
    // A readable form: "xLine(0,0,1,1,0,2,0,1)"; numbers as %g, strings quoted.
    std::string ToString() const;
};

class CPictalRecorder final : public IDispatch {
public:
    CPictalRecorder();
    HRESULT QueryInterface(const IID& iid, void** object) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;
    HRESULT Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result) override;

    const std::vector<TPictalCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // The calls of one member only.
    std::vector<TPictalCall> CallsOf(DISPID id) const;
    // The member name of a dispatch id ("xLine", "Scale"...).
    static const char* MemberName(DISPID id);

private:
    uint32_t m_refs = 1;
    std::vector<TPictalCall> m_calls;
    double m_props[9] = {0, 1.0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::string> m_layers{"0"};
};

// The texts of a recorded drawing (xText, unturned) that overprint one another or an outline: a line,
// a circle's line, a rectangle's edges or a polyline (a text within a circle or a rectangle is not
// over it). A text's rectangle is taken as wide
// as half its height for each half-width character and its height for a wider one (the program's
// font writes digits and signs that wide), as tall as its height; texts that merely touch, or lines
// that run along a rectangle's edge, do not count. Each clash is described as "text / what".
std::vector<std::string> FindTextClashes(const std::vector<TPictalCall>& calls);
// The texts of a recorded drawing (xText), in the order they were written.
std::vector<std::string> RecordedTexts(const std::vector<TPictalCall>& calls);
// The coordinate labels "(x,y)" of a recorded plan of piles (dashed magenta circles, or dashed
// magenta rectangles about their centres), drawn unturned about the origin at scale drawing units a
// metre, that are not read as their own pile's: a label that stands no nearer the pile it names than
// another pile, or farther from it than the label is tall, as their rectangles are measured for
// FindTextClashes, and that no leader joins to it (a line from the label's edge, its rectangle as
// labels are measured where they are placed, TextBox, to the pile's outline, each end within a
// millionth of the scale), described as "label / pile (x,y)" with the pile it stands nearest or as
// "label / far from pile (x,y)"; and a label whose leader crosses another pile, as "label / leader
// across pile (x,y)". A label within its own pile is its own.
std::vector<std::string> FindLabelsAwayFromTheirPiles(const std::vector<TPictalCall>& calls, double scale);
