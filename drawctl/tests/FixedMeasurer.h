#pragma once
// A text measurer whose answers do not depend on the fonts of the machine: every byte of a text
// is half the text height wide, and the text is as high as asked.
#include "drawctl/XShapes.h"

class CFixedMeasurer : public IXTextMeasurer {
public:
    void MeasureText(const std::string& text, int height, double& width, double& textHeight) override
    {
        width = 0.5 * height * double(text.size());
        textHeight = height;
    }
};
