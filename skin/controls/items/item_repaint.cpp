// Repainting, deleting, showing and enabling items by index.
#include "skin/controls/paint/animation_box_painters.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/core/window/skin_window.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/controls/animation/value_hover_painters.h"

// Draws an item by its kind, and changes whether items exist, show or react. repaint_item is the
// common path: it refocuses, works out hot and focused from the window's state and calls the
// painter for the kind. show_items and enable_items change the flag first, repaint each changed
// item through it, and ask for one redraw at the end. delete_item instead puts the saved
// background back, frees what the item owns and gives up its slot. Indexes are positions in the
// item list, so deleting must not shift the items that follow.
std::int32_t SkinWindow::repaint_item(std::int32_t index, std::int32_t redraw) {
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    const ItemKind kind = item->kind;
    // The caret is drawn straight onto the window, so painting under it while it shows could leave
    // traces. Hides add up in Windows, so each needs a matching show.
    if (kind == ItemKind::Edit && index == focused_item)
        HideCaret(hwnd);
    refocus_item(index);
    item = item_at(index); // refocusing may call out; look the record up again
    if (!item)
        return 0;
    // Read after refocusing, so they describe the hot and focused items as they stand now.
    const int hot = index == hot_item ? 1 : 0;
    const int focused = index == focused_item ? 1 : 0;
    switch (kind) {
    case ItemKind::Label:
        redraw_label(window_graphics, buffer_graphics, buffer_bitmap, *item, hot, left_down, redraw);
        return 1;
    case ItemKind::Button:
        paint_button_state(window_graphics, buffer_graphics, *item, hot, left_down, redraw);
        return 1;
    case ItemKind::Edit:
        paint_edit_state(window_graphics, buffer_graphics, *item, focused, redraw);
        // The caret hidden above comes back unless the repaint took the focus away.
        if (focused)
            show_edit_caret(index);
        return 1;
    case ItemKind::ImageBox:
        paint_image_box_state(window_graphics, buffer_graphics, *item, hot, left_down, redraw);
        return 1;
    case ItemKind::ScrollBar:
        // The scroll bar counts as pressed only when it has the focus and the left button is down;
        // the button alone may belong to another item.
        paint_scroll_bar(window_graphics, buffer_graphics, *item,
                         ScrollBarPaint{false, hot != 0, focused != 0 && left_down != 0, redraw != 0});
        return 1;
    case ItemKind::CheckBox:
        paint_check_box_state(window_graphics, buffer_graphics, *item, hot, redraw);
        return 1;
    case ItemKind::RadioButton:
        paint_radio_state(window_graphics, buffer_graphics, *item, hot, redraw);
        return 1;
    case ItemKind::ProgressBar:
        paint_progress_state(window_graphics, buffer_graphics, *item, redraw);
        return 1;
    case ItemKind::Switch:
        draw_switch(window_graphics, buffer_graphics, *item, hot != 0, left_down != 0, redraw != 0);
        return 1;
    case ItemKind::Slider:
        redraw_slider(window_graphics, buffer_graphics, *item, hot, left_down, 0, redraw);
        return 1;
    case ItemKind::AnimationBox:
        paint_animation_box_state(window_graphics, buffer_graphics, buffer_bitmap, *item, hot, redraw);
        return 1;
    case ItemKind::Link:
        paint_link_state(window_graphics, buffer_graphics, *item, redraw);
        return 1;
    case ItemKind::GroupBox:
        paint_group_box_state(window_graphics, buffer_graphics, *item, redraw);
        return 1;
    case ItemKind::NavigationTile:
        paint_navigation_tile_state(window_graphics, buffer_graphics, *item, hot, left_down, redraw);
        return 1;
    // These kinds have nothing to draw here, which still counts as success.
    case ItemKind::ControlHost:
    case ItemKind::Reserved114:
    case ItemKind::Reserved115:
    case ItemKind::Reserved116:
        return 1;
    // A slot emptied by delete_item has kind None and ends here.
    default:
        return 0;
    }
}

std::int32_t SkinWindow::delete_item(std::int32_t index, std::int32_t redraw) {
    // The first frame_item_count items belong to the window frame and cannot be deleted: with 5 of
    // them, index 6 is the first accepted.
    if (index < frame_item_count + 1 || index > item_count())
        return 0;
    SkinItem* item = item_at(index);
    // Done before anything else, so the item no longer shows or reacts even if the deletion stops
    // at the next check.
    item->visible = 0;
    item->disabled = 1;
    // Without a saved background there is nothing to put back: the item stays in the list, hidden
    // and disabled, and the result is 0.
    if (!item->under_bitmap)
        return 0;

    // For these kinds hit_rect can be smaller than what was drawn: a slider's is its thumb, and a
    // label or progress bar without handlers has an empty one. The background is therefore
    // restored over inner_rect.
    const bool whole_box = item->kind == ItemKind::Label || item->kind == ItemKind::Slider ||
                           item->kind == ItemKind::ProgressBar || item->kind == ItemKind::Switch ||
                           item->kind == ItemKind::ControlHost;
    const ItemRect area = whole_box ? item->inner_rect : item->hit_rect;
    {
        // Only borrowed for drawing. The block ends the borrow before the bitmap is released
        // below.
        GdipBorrowed<GdipBitmap> under(item->under_bitmap);
        const auto restore = [&](GdipGraphics& target) {
            // Source and target have the same size, so the background is copied without scaling,
            // from the bitmap's corner to the item's place.
            target.draw_image_rect_rect(*under, static_cast<float>(area.x), static_cast<float>(area.y),
                                        static_cast<float>(area.width), static_cast<float>(area.height), 0.0f,
                                        0.0f, static_cast<float>(area.width),
                                        static_cast<float>(area.height));
        };
        // The back buffer is always restored, or the deleted item would return the next time the
        // buffer is shown. The window follows only when redraw is 1.
        restore(buffer_graphics);
        if (redraw == 1)
            restore(window_graphics);
    }
    release_cached_image(item->under_bitmap);
    release_cached_image(item->composed_bitmap);
    release_cached_image(item->composed_bitmap_2);
    // The item image is the item's own and goes with it; its pictures may be shared and stay.
    release_cached_image(item->kind_background);
    if (item->focus_region)
        DeleteObject(item->focus_region);
    if (item->edit_state.font)
        DeleteObject(item->edit_state.font);
    if (item->edit_state.dc)
        DeleteDC(item->edit_state.dc);
    item->edit_state.shown_text.clear();
    item->edit_state.real_text.clear();
    if (item->child_window)
        DestroyWindow(item->child_window);
    // The record may stay in the list as a free slot, so it must not keep handles to objects that
    // are gone.
    item->focus_region = nullptr;
    item->edit_state.font = nullptr;
    item->edit_state.dc = nullptr;
    item->child_window = nullptr;

    // Done while the slot still exists, so that neither index is left pointing at a deleted item.
    if (index == focused_item || index == hot_item) {
        hot_item = 0;
        focus_item(0);
    }
    // Only the last item can really leave the list. Taking 6 out of 8 would turn 7 and 8 into 6
    // and 7 and break the indexes callers hold.
    if (index == item_count()) {
        items.pop_back();
        return 1;
    }
    // Looked up again after the focus change, then emptied: no kind and no area to paint or hit.
    // Its index is noted as free.
    item = item_at(index);
    item->kind = ItemKind::None;
    item->hit_rect = ItemRect{};
    item->inner_rect = ItemRect{};
    item->part_rect = ItemRect{};
    item->anim_rect = ItemRect{};
    free_indexes.push_back(index);
    return 1;
}

// Makes the same range check as delete_item and passes its result on; 0 means the item was not
// removed from the list.
std::int32_t SkinWindow::remove_item(std::int32_t index, std::int32_t redraw) {
    if (index < frame_item_count + 1 || index > item_count())
        return 0;
    return delete_item(index, redraw);
}

void SkinWindow::show_items(const std::vector<std::int32_t>& indexes, std::int32_t visible) {
    bool changed = false;
    for (const std::int32_t index : indexes) {
        SkinItem* item = index <= item_count() ? item_at(index) : nullptr;
        // Items already in the wanted state are skipped, so a call that changes nothing draws
        // nothing.
        if (!item || item->visible == visible)
            continue;
        item->visible = visible;
        changed = true;
        // A control host has no painting of its own, so it only counts towards the redraw below.
        if (item->kind != ItemKind::ControlHost)
            repaint_item(index, 1);
    }
    if (changed)
        request_redraw(true);
}

// The second argument is the disabled flag: a value other than 0 disables, 0 enables.
void SkinWindow::enable_items(const std::vector<std::int32_t>& indexes, std::int32_t disabled) {
    bool changed = false;
    for (const std::int32_t index : indexes) {
        SkinItem* item = index <= item_count() ? item_at(index) : nullptr;
        if (!item || item->disabled == disabled)
            continue;
        item->disabled = disabled;
        // Set before the repaint so the painter sees it: 4 for disabled, 1 for enabled, as in
        // set_edit_properties. An earlier state is not restored.
        item->state = disabled != 0 ? 4 : 1;
        changed = true;
        // Draws into the back buffer only, unlike show_items, and leaves the window to the single
        // redraw request after the loop.
        if (item->kind != ItemKind::ControlHost)
            repaint_item(index, 0);
    }
    if (changed)
        request_redraw(true);
}
