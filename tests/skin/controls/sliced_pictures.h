#pragma once
// Checks of pictures drawn from sliced skin cells: each drawn pixel against the pixels of the cell the
// slicing puts there.
#include "controls_fixture.h"

#include <functional>
#include <sstream>
#include <vector>

// The colours a drawn pixel may show; none means it stays transparent.
using Colours = std::function<std::vector<Gdiplus::ARGB>(int x, int y)>;

// The image pixels a drawn pixel may show; none means it stays transparent.
using Sources = std::function<std::vector<POINT>(int x, int y)>;

// One axis of a sliced cell: the two ends are drawn one to one, the band between them
// stretched, so a pixel there may show any of the band's pixels.
struct Axis {
    int head_start, head, band_start, band_end, tail_start, tail;
    std::vector<int> at(int position, int drawn_length) const {
        if (position < head)
            return {head_start + position};
        if (position >= drawn_length - tail)
            return {tail_start + position - (drawn_length - tail)};
        std::vector<int> band;
        for (int k = band_start; k < band_end; ++k)
            band.push_back(k);
        return band;
    }
    bool in_middle(int position, int drawn_length) const {
        return position >= head && position < drawn_length - tail;
    }
};

// A cell whose band is everything between its ends.
inline Axis sliced(int start, int length, int head, int tail) {
    return Axis{start, head, start + head, start + length - tail, start + length - tail, tail};
}

// An axis drawn one to one from start.
inline Axis unstretched(int start, int length) {
    return Axis{start, length, start, start, start, 0};
}

// An axis that is one source line stretched over the whole length.
inline Axis stretched_line(int line) {
    return Axis{line, 0, line, line + 1, line, 0};
}

inline Sources nine_slice(Axis columns, Axis rows, bool centre, int width, int height) {
    return [=](int x, int y) {
        std::vector<POINT> points;
        if (!centre && columns.in_middle(x, width) && rows.in_middle(y, height))
            return points;
        for (int sx : columns.at(x, width))
            for (int sy : rows.at(y, height))
                points.push_back(POINT{sx, sy});
        return points;
    };
}

inline GdipBitmap drawn(int width, int height, const std::function<void(GdipGraphics&)>& draw) {
    GdipBitmap picture;
    picture.create_bitmap(width, height, PixelFormat32bppARGB);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(picture);
    graphics.graphics_clear(0);
    draw(graphics);
    return picture;
}

// The pixels of the area at (left, top) that show none of their colours, and the columns they lie in.
inline ::testing::AssertionResult shows_its_colours(const GdipBitmap& picture, int left, int top, int width,
                                                    int height, const Colours& colours, int tolerance = 3) {
    int wrong = 0;
    std::ostringstream where;
    for (int x = 0; x < width; ++x) {
        int wrong_in_column = 0;
        Gdiplus::ARGB first_wrong = 0;
        for (int y = 0; y < height; ++y) {
            const Gdiplus::ARGB shown = picture.bitmap_get_pixel(left + x, top + y);
            const std::vector<Gdiplus::ARGB> allowed = colours(x, y);
            bool found = allowed.empty() && (shown >> 24) == 0;
            for (Gdiplus::ARGB colour : allowed)
                found = found || near_colour(shown, colour, tolerance);
            if (!found && !wrong_in_column)
                first_wrong = shown;
            wrong_in_column += !found;
        }
        if (wrong_in_column)
            where << " column " << x << " (" << wrong_in_column << " pixels, first " << std::hex
                  << first_wrong << std::dec << ")";
        wrong += wrong_in_column;
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << width << " x " << height << ":" << where.str();
}

inline ::testing::AssertionResult shows_its_sources(const GdipBitmap& picture, const GdipBitmap& image,
                                                    int width, int height, const Sources& sources) {
    return shows_its_colours(picture, 0, 0, width, height, [&](int x, int y) {
        std::vector<Gdiplus::ARGB> colours;
        for (const POINT& p : sources(x, y))
            colours.push_back(image.bitmap_get_pixel(p.x, p.y));
        return colours;
    });
}
