#pragma once
// Small routines the pointer handlers share: the hit test, the scroll-bar part under a point, a scroll
// bar's thumb moved to a position.
#include "skin/core/window/skin_window.h"
#include "skin/input/item_events.h"

#include <cstdint>

// The last enabled, visible item whose hit rectangle strictly contains the point; 0 for none.
std::int32_t item_under_point(SkinWindow& window, std::int32_t x, std::int32_t y);

// The thumb first, then the first arrow, then the second.
ScrollBarPart scroll_bar_part_at(const SkinItem& item, std::int32_t x, std::int32_t y);

// Moves the thumb's top (vertical) or left edge to position, clamped between the arrows; 1 when it moved.
std::int32_t set_scroll_bar_value(SkinItem& item, std::int32_t position);

// out := the bounding rectangle of a and b; returns 1.
std::int32_t union_rect(const ItemRect& a, const ItemRect& b, ItemRect& out);
