/*
 * Puts items into a window's list and draws them with the render painter of their kind. set_item
 * copies the given item into the list, which counts from 1, has render_item_by_kind draw it into
 * the back buffer if it has no saved background yet, and then wakes the timers. Draw routines
 * supplied from outside are reached through call_draw_handler. call_item_draw_routine adds a fresh
 * lookup after the call, because a routine may change the list and leave earlier item references
 * dangling.
 */
#include "skin/controls/items/item_store.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/animation_box_painters.h"
#include "skin/controls/paint/box_painters.h"
#include "skin/controls/paint/frame_box_painters.h"
#include "skin/controls/paint/item_painters.h"
#include "skin/controls/paint/list_border_painters.h"
#include "skin/controls/paint/scroll_bar_drawing.h"
#include "skin/controls/paint/value_painters.h"
#include "skin/core/render/item_cache.h"
#include "skin/core/window/skin_window.h"

std::int32_t call_draw_handler(std::uintptr_t address, ItemKind kind, std::int32_t index, ItemRect* rect,
                               ItemDrawCode code, Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap* bitmap) {
    if (address == 0)
        return 0;
    // The address is a plain number, so the routine behind it must match ItemDrawRoutine exactly,
    // __stdcall included; the compiler cannot check it.
    const auto routine = reinterpret_cast<ItemDrawRoutine>(address);
    return routine(static_cast<std::int32_t>(kind), index, rect, static_cast<std::int32_t>(code), graphics,
                   bitmap);
}

DrawRoutineCall call_item_draw_routine(SkinItem& item, ItemKind reported, ItemRect* rect, ItemDrawCode code,
                                       Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap* bitmap) {
    if (item.draw_handler == 0)
        return DrawRoutineCall{0, &item};
    // Everything needed later is copied before the call, since item may refer to a record that the
    // routine moves or removes.
    SkinWindow* const owner = item.owner;
    const std::int32_t index = item.index;
    const ItemKind kind = item.kind;
    const std::int32_t result =
        call_draw_handler(item.draw_handler, reported, index, rect, code, graphics, bitmap);
    if (!owner)
        return DrawRoutineCall{result, &item};
    SkinItem* again = owner->item_at(index);
    // The stored kind is compared, not reported, which is merely the code handed to the routine
    // and may differ from it.
    return DrawRoutineCall{result, again && again->kind == kind ? again : nullptr};
}

void render_item_by_kind(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    switch (item.kind) {
    case ItemKind::Label:
        paint_label(graphics, item, bitmap);
        break;
    case ItemKind::Button:
        paint_button(graphics, item, bitmap);
        break;
    case ItemKind::CheckBox:
        paint_check_box(graphics, item, bitmap);
        break;
    case ItemKind::Link:
        paint_link(graphics, item, bitmap);
        break;
    case ItemKind::RadioButton:
        paint_radio_button(graphics, item, bitmap);
        break;
    case ItemKind::ImageBox:
        paint_image_box(graphics, item, bitmap);
        break;
    case ItemKind::Edit:
        paint_edit(graphics, item, bitmap);
        break;
    case ItemKind::Slider:
        paint_slider(graphics, item, bitmap);
        break;
    case ItemKind::Switch:
        paint_switch(graphics, item, bitmap);
        break;
    case ItemKind::ProgressBar:
        paint_progress(graphics, item, bitmap);
        break;
    case ItemKind::AnimationBox:
        paint_animation_box(graphics, item, bitmap);
        break;
    case ItemKind::ScrollBar:
        paint_scroll_bar_item(graphics, item, bitmap);
        break;
    case ItemKind::GroupBox:
        paint_group_box(graphics, item, bitmap);
        break;
    case ItemKind::NavigationTile:
        paint_navigation_tile(graphics, item, bitmap);
        break;
    case ItemKind::ControlHost:
        paint_list_border(graphics, item, bitmap);
        break;
    case ItemKind::OwnerDrawn: {
        // The background under it, as every painter keeps: without it the item could be neither moved
        // nor deleted.
        capture_item_background(bitmap, item.under_bitmap, item.hit_rect, item.paint_suppressed);
        // A copy, so a routine that writes to the rectangle does not move the item. The item is
        // not touched after the call; a caller that goes on using it looks it up again.
        ItemRect rect = item.hit_rect;
        call_draw_handler(item.draw_handler, ItemKind::OwnerDrawn, item.index, &rect, ItemDrawCode::OwnerDraw,
                          graphics.native(), bitmap.bitmap());
        break;
    }
    default:
        // Every kind a control item can be has its case above. What is left draws nothing here: a
        // deleted item, the reserved codes, and the frame's own kinds, which the frame painters draw.
        break;
    }
}

std::int32_t SkinWindow::set_item(std::int32_t index, const SkinItem& item) {
    if (index < 1)
        return 0;
    const auto count = static_cast<std::int32_t>(items.size());
    // An index past the end is not honoured: the copy goes to the end, and says so in its index.
    const std::int32_t place = index > count ? count + 1 : index;
    // The copy is made before the list is touched, so item may itself be a record of this list.
    // With 5 items stored, index 3 replaces the third, while index 9 becomes place 6 and is
    // appended.
    SkinItem copy = item;
    copy.index = place;
    copy.owner = this;
    if (place > count)
        items.push_back(std::move(copy));
    else
        items[static_cast<std::size_t>(place) - 1] = std::move(copy);

    // Taken after the insertion, because push_back may move all records.
    SkinItem& stored = items[static_cast<std::size_t>(place) - 1];
    // A saved background means the item has been drawn before, so it is stored without drawing.
    // Before the window and its back buffer exist, items are stored only. The reference stored is
    // not used after the painter, which may run a draw routine that changes the list.
    if (hwnd && IsWindow(hwnd) && !stored.under_bitmap && !buffer_bitmap.empty() && !buffer_graphics.empty())
        render_item_by_kind(buffer_graphics, stored, buffer_bitmap);
    wake_timers(); // a stored item may come animating (an animation box, a spinner)
    return place;
}
