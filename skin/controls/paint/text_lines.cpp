/*
 * Splits a text at its breaks, sizes each line by itself and stacks the results. Placing and
 * measuring both go through line_size, so for the same text, width and layout the heights
 * place_lines stacks are the ones measure_lines sums.
 */
#include "skin/controls/paint/text_lines.h"

#include <algorithm>

namespace {

struct LineSize {
    float width = 0, height = 0;
};

LineSize line_size(const std::string& line, float width, const LineLayout& layout) {
    const float font_height = layout.font.get_font_height(&layout.graphics);
    // A blank line, like one that can't be measured, still takes a full row of width 0.
    if (line.empty())
        return {0, font_height};
    Gdiplus::RectF bounds;
    if (!layout.graphics.measure_string(line, layout.font, Gdiplus::RectF(0, 0, width, 100000.0f),
                                        &layout.format, bounds))
        return {0, font_height};
    return {bounds.Width, layout.wrap ? std::max(bounds.Height, font_height) : font_height};
}

} // namespace

std::vector<std::string> text_lines(const std::string& text) {
    // Starting with one line means an empty text gives one blank line, and "a\n" gives "a" and a
    // blank one.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.emplace_back();
        } else if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            lines.back().push_back(text[i]);
        }
    }
    return lines;
}

std::vector<PlacedLine> place_lines(const std::string& text, const Gdiplus::RectF& area,
                                    const LineLayout& layout) {
    std::vector<PlacedLine> placed;
    float total = 0;
    for (std::string& line : text_lines(text)) {
        const float height = line_size(line, area.Width, layout).height;
        placed.push_back({std::move(line), Gdiplus::RectF(area.X, 0, area.Width, height)});
        total += height;
    }
    // The block can only be placed once its total height is known, hence the second pass. In an
    // area at Y 10 and 100 high, a block of 40 starts at 40 when centred and at 70 at the bottom;
    // a block higher than the area starts above it.
    float top = area.Y;
    if (layout.align_v == 1)
        top += (area.Height - total) / 2;
    else if (layout.align_v == 2)
        top += area.Height - total;
    for (PlacedLine& line : placed) {
        line.box.Y = top;
        top += line.box.Height;
    }
    return placed;
}

Gdiplus::SizeF measure_lines(const std::string& text, const Gdiplus::RectF& area, const LineLayout& layout) {
    Gdiplus::SizeF size(0, 0);
    for (const std::string& line : text_lines(text)) {
        const LineSize s = line_size(line, area.Width, layout);
        size.Width = std::max(size.Width, s.width);
        size.Height += s.height;
    }
    return size;
}
