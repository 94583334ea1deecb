#pragma once
#include "skin/core/window/skin_item.h"

#include <cstdint>

class SkinWindow;

// The bounding rectangle of a and b into result; returns 1.
int union_rect_into(const ItemRect& a, const ItemRect& b, ItemRect& result);

// Where a moved control host stood: its rectangle, whether it was shown, and the background it had
// saved under itself there (not owned).
struct HostPlace {
    ItemRect rect{};
    bool shown = false;
    Gdiplus::GpBitmap* saved_under = nullptr;
};

// The rest of a moved control host, once it is drawn at its new place: its drawn scroll bars follow
// it and its child window moves.
void move_host_parts(SkinWindow& window, std::int32_t index, const HostPlace& old_host);
