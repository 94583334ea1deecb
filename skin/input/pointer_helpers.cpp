// Hit testing and thumb values for the pointer handlers.
#include "skin/input/pointer_helpers.h"

#include "skin/core/window/window_args.h"

#include <algorithm>

// Does the rectangle arithmetic behind the pointer handlers, without painting or reporting
// anything. The hit test walks from the highest index down, so the later of two overlapping items
// wins. It relies on every index from 1 to item_count yielding an item.
std::int32_t item_under_point(SkinWindow& window, std::int32_t x, std::int32_t y) {
    for (std::int32_t i = window.item_count(); i >= 1; --i) {
        const SkinItem* item = window.item_at(i);
        if (item->disabled == 0 && item->visible != 0 && point_in_rect(item->hit_rect, x, y))
            return i;
    }
    return 0;
}

// Only for scroll bars, as other kinds use these rectangles differently. None means the bare track
// or a point off the bar.
ScrollBarPart scroll_bar_part_at(const SkinItem& item, std::int32_t x, std::int32_t y) {
    if (point_in_rect(item.inner_rect, x, y))
        return ScrollBarPart::Thumb;
    if (point_in_rect(item.part_rect, x, y))
        return ScrollBarPart::FirstArrow;
    if (point_in_rect(item.anim_rect, x, y))
        return ScrollBarPart::SecondArrow;
    return ScrollBarPart::None;
}

std::int32_t set_scroll_bar_value(SkinItem& item, std::int32_t position) {
    const bool vertical = item.style == 1;
    const std::int32_t low =
        vertical ? item.part_rect.y + item.part_rect.height : item.part_rect.x + item.part_rect.width;
    const std::int32_t high = vertical ? item.hit_rect.y + item.hit_rect.height - item.anim_rect.height
                                       : item.hit_rect.x + item.hit_rect.width - item.anim_rect.width;
    const std::int32_t length = vertical ? item.inner_rect.height : item.inner_rect.width;
    position = std::max(position, low);
    // With low 16, high 184 and a thumb 40 long, position 150 becomes 144. This clamp runs last,
    // so it wins over low if the thumb is longer than the gap.
    if (position + length > high)
        position = high - length;
    std::int32_t& at = vertical ? item.inner_rect.y : item.inner_rect.x;
    if (at == position)
        return 0;
    at = position;
    return 1;
}

std::int32_t union_rect(const ItemRect& a, const ItemRect& b, ItemRect& out) {
    const std::int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const std::int32_t right = std::max(a.x + a.width, b.x + b.width);
    const std::int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    // Written from locals after all reads, so out may be the same object as a or b.
    out = ItemRect{x, y, right - x, bottom - y};
    return 1;
}
