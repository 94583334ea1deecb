#pragma once
// Texts with explicit line breaks, laid out one line at a time. Some gdiplus.dll builds (Wine's) lay a
// text's outline out only up to its first break and leave blank lines out of drawn and measured
// strings; a single line is laid out alike everywhere.
#include "gdip/gdip_font.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_string_format.h"

#include <string>
#include <vector>

// The text's lines at its breaks (LF, or CR LF), blank lines kept; a text without breaks is one line. A
// lone CR is no break, as plain_line_breaks (item_text.h) keeps it.
std::vector<std::string> text_lines(const std::string& text);

struct PlacedLine {
    std::string text;
    Gdiplus::RectF box; // the line's own layout box
};

struct LineLayout {
    const GdipGraphics& graphics; // measures
    const GdipFont& font;
    // The format each line is laid out with; its line alignment should be near, the block is placed here.
    const GdipStringFormat& format;
    bool wrap = false;        // a line longer than the width breaks into several
    std::int32_t align_v = 0; // the block in the area: 0 top, 1 centre, 2 bottom
};

// The text's lines one under the other in area: a blank or unwrapped line one font height high, a
// wrapped one as high as it measures in the area's width.
std::vector<PlacedLine> place_lines(const std::string& text, const Gdiplus::RectF& area,
                                    const LineLayout& layout);

// The size the lines take together: the widest line's measured width and the heights summed.
Gdiplus::SizeF measure_lines(const std::string& text, const Gdiplus::RectF& area, const LineLayout& layout);
