#pragma once

#include <windows.h>

// What a layout may ask of the form's fonts at its DPI, in 96-DPI units
// rounded up, so that a box scaled back to the DPI is never short of what it
// must show: fonts do not grow in step with the DPI.
class TTextMeasure {
public:
    TTextMeasure(HWND form, HFONT numberFont, int dpi);
    // The outer width of an edit that shows any number of chars characters
    // whole (digits, a point, a minus sign in front), with the caret after
    // the last one.
    int NumberBoxWidth(int chars) const;

private:
    int Design(int pixels) const;
    HWND form_;
    HFONT font_;
    int dpi_;
    int chrome_ = 0;  // pixels of an edit that are not its text: border, margins, caret
};
