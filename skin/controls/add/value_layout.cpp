/*
 * Converts between control values and pixels for scroll bars, sliders and progress bars, and gives
 * the fixed measures of each progress style. Placing goes through range_fraction and cuts down to
 * a whole pixel; reading back goes through value_at_offset and rounds to the nearest value.
 * Nothing is stored here: the functions work from the rectangles and range the item already holds,
 * so those must be current before a call.
 */
#include "skin/controls/add/value_layout.h"

#include <algorithm>
#include <cmath>

// The result is not clamped: a value outside the range gives a fraction below 0 or above 1, so
// callers that need a bound must clamp first.
double range_fraction(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    // Subtracting as doubles keeps a range wider than 32 bits, such as -1 to 2147483647, from
    // overflowing.
    const double range = static_cast<double>(maximum) - minimum;
    if (range == 0)
        return 0.0;
    return (static_cast<double>(value) - minimum) / range;
}

ItemRect scroll_bar_geometry(const SkinItem& item, std::int32_t value, std::int32_t length) {
    const bool vertical = item.style == 1;
    const ItemRect& bar = item.hit_rect;
    // The minimum is applied last, so it wins if the range is reversed.
    value = std::max(std::min(value, item.maximum), item.minimum);
    const double f = range_fraction(value, item.minimum, item.maximum);
    const std::int32_t start = vertical ? bar.y : bar.x;
    const std::int32_t size = vertical ? bar.height : bar.width;
    const std::int32_t first = vertical ? item.part_rect.height : item.part_rect.width;
    const std::int32_t second = vertical ? item.anim_rect.height : item.anim_rect.width;
    // A thumb longer than the track would start over the first arrow.
    length = std::max(0, std::min(length, size - first - second));
    const std::int32_t travel = size - length - first - second;
    // A bar 124 long with 12-pixel arrows and a 20-pixel thumb has 80 pixels of travel; value 34
    // of 0 to 100 lies at 27.2, so the thumb starts 12 + 27 = 39 pixels in.
    const std::int32_t pos = start + first + static_cast<std::int32_t>(std::trunc(f * travel));
    if (vertical)
        return ItemRect{bar.x + 3, pos, 11, length};
    return ItemRect{pos, bar.y + 3, length, 11};
}

std::int32_t value_at_offset(std::int32_t offset, std::int32_t length, std::int32_t minimum,
                             std::int32_t maximum) {
    if (length == 0)
        return minimum;
    const double f = static_cast<double>(offset) / length;
    // Offset 27 of 80 over 0 to 100 is 33.75 and rounds to 34, undoing the cut made when the thumb
    // was placed.
    return minimum + static_cast<std::int32_t>(std::lround(f * (static_cast<double>(maximum) - minimum)));
}

std::int32_t scroll_bar_thumb_value(const SkinItem& item) {
    const bool vertical = item.style == 1;
    const ItemRect& bar = item.hit_rect;
    const ItemRect& thumb = item.inner_rect;
    const std::int32_t first = vertical ? item.part_rect.height : item.part_rect.width;
    const std::int32_t second = vertical ? item.anim_rect.height : item.anim_rect.width;
    const std::int32_t offset = vertical ? thumb.y - bar.y - first : thumb.x - bar.x - first;
    const std::int32_t travel =
        vertical ? bar.height - thumb.height - first - second : bar.width - thumb.width - first - second;
    if (travel <= 0)
        return item.minimum;
    return value_at_offset(offset, travel, item.minimum, item.maximum);
}

std::int32_t slider_thumb_value(const SkinItem& item) {
    // A slider's hit rectangle is its thumb, and the offset is counted from the left end of the
    // travel.
    const ItemRect& travel = item.anim_rect;
    return value_at_offset(item.hit_rect.x - travel.x, travel.width, item.minimum, item.maximum);
}

std::int32_t slider_thumb_x(const SkinItem& item, std::int32_t value) {
    const double f = range_fraction(value, item.minimum, item.maximum);
    return item.anim_rect.x + static_cast<std::int32_t>(std::trunc(f * item.anim_rect.width));
}

std::int32_t progress_fill_value(const SkinItem& item) {
    return value_at_offset(item.part_rect.width, item.inner_rect.width, item.minimum, item.maximum);
}

std::int32_t progress_fill_width(const SkinItem& item, std::int32_t width, std::int32_t value) {
    return static_cast<std::int32_t>(std::trunc(width * range_fraction(value, item.minimum, item.maximum)));
}

ProgressShape progress_shape(std::int32_t style, std::int32_t width) {
    // Fills in what the styles share; width affects just the right edge, and the callers below
    // adjust alignment or text afterwards.
    auto shape = [&](std::int32_t h, std::int32_t shape_h, std::int32_t l, std::int32_t t, std::int32_t r,
                     std::int32_t b, std::int32_t corner) {
        ProgressShape s;
        s.height = h;
        s.shape_height = shape_h;
        s.left = l;
        s.top = t;
        s.right = r;
        s.bottom = b;
        s.corner = corner;
        s.has_region = true;
        return s;
    };
    const std::int32_t w = width;
    if (style == 1)
        return shape(34, 32, 3, 3, w, 32, 6);
    if (style == 2 || style == 3) {
        ProgressShape s = shape(14, 12, 1, 1, w, 12, 6);
        s.align_v = 2;
        return s;
    }
    if (style == 4 || style == 5) {
        ProgressShape s = shape(13, 12, 1, 1, w, 12, 6);
        s.align_v = 2;
        return s;
    }
    if (style == 6 || style == 7)
        return shape(24, 22, 3, 3, w, 22, 6);
    if (style >= 8 && style <= 10)
        return shape(23, 21, 2, 0, w - 2, 21, 6);
    if (style == 11) {
        ProgressShape s = shape(7, 7, 0, 0, w, 7, 3);
        s.drops_text = true;
        return s;
    }
    if (style >= 12 && style <= 15)
        return shape(13, 14, 1, 3, w, 14, 6);
    if (style >= 16 && style <= 23)
        return shape(13, 13, 3, 0, w, 13, 6);
    // An unknown style keeps has_region false and zero sizes.
    return ProgressShape{};
}
