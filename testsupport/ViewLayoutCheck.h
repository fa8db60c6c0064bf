#pragma once
// How the titled views of a recorded drawing stand: each title over its own view, no view with its
// title over another, every dimension measuring forward with a text that is not negative. Header
// only, without Qt: for the drawing tests and the work views' tests alike.
#include <cmath>
#include <string>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "sketch/DrawingRoom.h"
#include "sketch/PictalRecorder.h"

namespace testsupport {

// One view drawn alone: its title (the texts of its titles, joined) and the extents of its title
// and of the rest of what it shows, measured as the previews measure them (RecordedExtent).
struct TTitledView {
    std::string title;
    TSketchBox titleBox;
    TSketchBox drawing;
    double titleX = 0, ruleY = 0;  // the title's middle and its lower rule
};

inline TTitledView TitledView(const std::vector<TPictalCall>& calls)
{
    TTitledView v;
    std::vector<TPictalCall> titles, rest;
    for (const TPictalCall& c : calls) {
        if (c.id < DISPID_PICTAL_XLINE || c.id > DISPID_PICTAL_XPOLYLINE || c.id == DISPID_PICTAL_XUPDATE ||
            c.args.empty() || c.args.back().ToInt() == 0)
            continue;  // what is not shown: the hidden frame round a preview, dimensions switched off
        (c.id == DISPID_PICTAL_XTITLE ? titles : rest).push_back(c);
    }
    for (const TPictalCall& t : titles) {
        v.title += t.args[2].ToString();
        v.titleX = t.args[0].ToDouble();
        v.ruleY = t.args[1].ToDouble() - t.args[4].ToDouble() - t.args[5].ToDouble();
    }
    v.titleBox = RecordedExtent(titles);
    v.drawing = RecordedExtent(rest);
    return v;
}

inline std::string BoxText(const TSketchBox& b)
{
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + " .. " + std::to_string(b.right) + ", " +
           std::to_string(b.top) + "]";
}

// What is wrong with views drawn one by one where they stand together: a view without exactly the
// title expected, a title that does not stand above its drawing (its lower rule over the drawing's
// top, its middle over the drawing) or that overlaps any drawing, views whose extents (titles
// included) overlap.
inline std::vector<std::string> FindViewLayoutFaults(
    const std::vector<TTitledView>& views, const std::vector<std::string>& titles)
{
    std::vector<std::string> faults;
    for (size_t i = 0; i < views.size(); ++i) {
        const TTitledView& v = views[i];
        const std::string name = i < titles.size() ? titles[i] : std::to_string(i);
        if (i < titles.size() && v.title != titles[i])
            faults.push_back(name + ": titled \"" + v.title + "\"");
        if (v.drawing.IsEmpty()) {
            faults.push_back(name + ": draws nothing");
            continue;
        }
        if (!(v.ruleY > v.drawing.top) || v.titleX < v.drawing.left || v.titleX > v.drawing.right)
            faults.push_back(name + ": title at (" + std::to_string(v.titleX) + ", " + std::to_string(v.ruleY) +
                             ") not above " + BoxText(v.drawing));
        for (const TTitledView& w : views)
            if (v.titleBox.Overlaps(w.drawing))
                faults.push_back(name + ": title across the drawing " + BoxText(w.drawing));
        for (size_t j = i + 1; j < views.size(); ++j) {
            TSketchBox a = v.drawing, b = views[j].drawing;
            a.Add(v.titleBox);
            b.Add(views[j].titleBox);
            if (a.Overlaps(b))
                faults.push_back(name + " " + BoxText(a) + " overlaps " +
                                 (j < titles.size() ? titles[j] : std::to_string(j)) + " " + BoxText(b));
        }
    }
    return faults;
}

// The dimensions of a recorded drawing that measure backwards (a negative length, which the control
// writes as a negative number) or that are given a negative text, as the calls read.
inline std::vector<std::string> FindNegativeDimensions(const std::vector<TPictalCall>& calls)
{
    std::vector<std::string> found;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XDIMENSION &&
            (c.args[2].ToDouble() < 0 || (!c.args[5].ToString().empty() && c.args[5].ToString()[0] == '-')))
            found.push_back(c.ToString());
    return found;
}

}  // namespace testsupport
