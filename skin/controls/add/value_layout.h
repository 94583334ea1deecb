#pragma once
// Geometry of the value-carrying kinds: where a value puts a scroll-bar thumb, a slider thumb or a
// progress fill, and the value read back from them. Every mapping measures the value from the
// minimum, so that reading a position back gives the value that placed it; a range of zero width
// puts everything at the start. Positions are whole pixels cut down from the exact place; a value is
// read back as the nearest one, so a position cut short still reads as the value it was placed for,
// and every reader of one control (properties, event values, item_position) uses the one rule here.
#include "skin/core/window/skin_item.h"

#include <cstdint>

// The part of the range (minimum to maximum) that value stands for; 0 for an empty range.
double range_fraction(std::int32_t value, std::int32_t minimum, std::int32_t maximum);

// The thumb of a scroll bar (hit_rect the bar, part_rect and anim_rect its arrows, style 1 vertical)
// for the value, clamped to the bar's range. A thumb longer than the track between the arrows is cut
// to that track.
ItemRect scroll_bar_geometry(const SkinItem& item, std::int32_t value, std::int32_t length);

// The value a scroll bar's thumb stands at (its minimum when the thumb cannot move).
std::int32_t scroll_bar_thumb_value(const SkinItem& item);

// The value nearest to offset pixels along a length standing for minimum to maximum; the minimum when
// the length is 0.
std::int32_t value_at_offset(std::int32_t offset, std::int32_t length, std::int32_t minimum,
                             std::int32_t maximum);

// The value a slider's thumb stands at along its travel (anim_rect).
std::int32_t slider_thumb_value(const SkinItem& item);
// The x of a slider's thumb that stands for value along its travel.
std::int32_t slider_thumb_x(const SkinItem& item, std::int32_t value);

// The value a progress bar's fill (part_rect width of inner_rect width) stands for.
std::int32_t progress_fill_value(const SkinItem& item);
// The fill width that stands for value on a bar of the width.
std::int32_t progress_fill_width(const SkinItem& item, std::int32_t width, std::int32_t value);

// Bar height, shape height and rounded shape (item-relative) of a progress style; style 0 or one
// outside 1 to 23 has neither.
struct ProgressShape {
    std::int32_t height = 0;
    std::int32_t shape_height = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0, corner = 0;
    bool has_region = false;
    std::int32_t align_v = 1;
    bool drops_text = false;
};
ProgressShape progress_shape(std::int32_t style, std::int32_t width);
