// A moved control host takes its scroll bars and its child window along.
#include "skin/controls/items/move_item.h"

#include "skin/core/render/item_cache.h"
#include "skin/core/window/skin_window.h"

namespace {

// Where a host's drawn scroll bars stand, from the area inside its border.
ItemRect vertical_bar_place(const ItemRect& inside) {
    return ItemRect{inside.x + inside.width, inside.y, 16, inside.height + 2};
}
ItemRect horizontal_bar_place(const ItemRect& inside) {
    return ItemRect{inside.x, inside.y + inside.height, inside.width + 1, 15};
}

// The bar takes the place; it is erased with what the buffer holds there now, not with the old border
// it saved under itself. A shown host has already been erased and drawn at its new place, so that is
// the background or the host; a hidden one was left alone, so the bar is first covered with what the
// host saved under itself there.
void move_bar(SkinWindow& window, const HostPlace& old_host, std::int32_t host, std::int32_t index,
              const ItemRect& place) {
    SkinItem* bar = window.item_at(index);
    if (!bar || bar->kind != ItemKind::ScrollBar || bar->linked_item != host)
        return; // the bar was deleted, and its index may belong to another item now
    const ItemRect old = bar->hit_rect;
    if (!old_host.shown && old_host.saved_under && bar->visible) {
        GdipBorrowed<GdipBitmap> under(old_host.saved_under);
        window.buffer_graphics.draw_image_rect_rect(
            *under, static_cast<float>(old.x), static_cast<float>(old.y), static_cast<float>(old.width),
            static_cast<float>(old.height), static_cast<float>(old.x - old_host.rect.x),
            static_cast<float>(old.y - old_host.rect.y), static_cast<float>(old.width),
            static_cast<float>(old.height));
    }
    if (bar->under_bitmap)
        capture_item_background(window.buffer_bitmap, bar->under_bitmap, old, 1);
    window.move_item(index, place.x, place.y, place.width, place.height);
}

} // namespace

void move_host_parts(SkinWindow& window, std::int32_t index, const HostPlace& old_host) {
    SkinItem* host = window.item_at(index);
    if (!host)
        return;
    if (host->list_mode) {
        const ItemRect inside = host->hit_rect;
        const std::int32_t vertical = host->edit_state.caret.height;
        const std::int32_t horizontal = host->edit_state.caret.index;
        move_bar(window, old_host, index, vertical, vertical_bar_place(inside));
        move_bar(window, old_host, index, horizontal, horizontal_bar_place(inside));
        host = window.item_at(index);
    }
    if (host->child_window)
        MoveWindow(host->child_window, host->part_rect.x, host->part_rect.y, host->part_rect.width,
                   host->part_rect.height, TRUE);
}
