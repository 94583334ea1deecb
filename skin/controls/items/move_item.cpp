// Moving and resizing a drawn item: erase it with the background saved under it, lay it out anew,
// draw it at the new place and invalidate both places.
#include "skin/controls/items/move_item.h"

#include "skin/controls/paint/animation_box_painters.h"
#include "skin/controls/paint/box_painters.h"
#include "skin/controls/paint/frame_box_painters.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_painters.h"
#include "skin/controls/paint/list_border_painters.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/scroll_bar_drawing.h"
#include "skin/controls/paint/value_painters.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"

#include <algorithm>

// Computed from the far edges, not from the sizes: {10, 10, 20, 20} and {50, 15, 20, 20} reach to
// 70 and 35, which gives {10, 10, 60, 25}. An empty rectangle still counts with its corner, so {0,
// 0, 0, 0} stretches the result to the origin.
int union_rect_into(const ItemRect& a, const ItemRect& b, ItemRect& result) {
    const std::int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const std::int32_t right = std::max(a.x + a.width, b.x + b.width);
    const std::int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    result = ItemRect{x, y, right - x, bottom - y};
    return 1;
}

namespace {

// Kinds whose moved rectangle is the inner one; every other kind moves by its hit rectangle.
bool moves_by_inner(ItemKind kind) {
    // For these kinds hit_rect need not be the whole item: on a classic switch it is the knob,
    // which item_checked shifts. Erasing or moving by it would miss the rest.
    return kind == ItemKind::Label || kind == ItemKind::Slider || kind == ItemKind::Switch ||
           kind == ItemKind::ProgressBar || kind == ItemKind::ControlHost;
}

// The reference points into the item, so a caller that needs the old rectangle after a setter has
// run must copy it.
const ItemRect& moved_rect(const SkinItem& item) {
    return moves_by_inner(item.kind) ? item.inner_rect : item.hit_rect;
}

using RenderPainter = void (*)(GdipGraphics&, SkinItem&, const GdipBitmap&);

} // namespace

std::int32_t SkinWindow::move_item(std::int32_t index, std::optional<std::int32_t> x,
                                   std::optional<std::int32_t> y, std::optional<std::int32_t> width,
                                   std::optional<std::int32_t> height) {
    if (!x && !y && !width && !height)
        return 0;
    // A size is tested only when given; zero and negative sizes are refused before anything has
    // been erased.
    if ((width && *width < 1) || (height && *height < 1))
        return 0;
    // The first frame_item_count places belong to the frame's own items, which cannot be moved
    // through here.
    if (index < frame_item_count + 1 || index > item_count())
        return 0;
    SkinItem* item = item_at(index);
    // Without a saved background the item could not be erased from its old place.
    if (!item->under_bitmap)
        return 0;

    // The old background is detached from the item, and this method now has to release it. The
    // empty field makes the painter capture a new one at the new place.
    Gdiplus::GpBitmap* old_under = item->under_bitmap;
    item->under_bitmap = nullptr;
    release_cached_image(item->kind_background);
    release_cached_image(item->composed_bitmap_2);
    release_cached_image(item->composed_bitmap);

    const ItemRect old_rect = moved_rect(*item);
    // Erasing comes before the painting because the two places may overlap: the new background is
    // captured from the buffer and would otherwise contain the item's own old picture. A hidden
    // item is not in the buffer, and putting its background back could cover what has been drawn
    // there since.
    if (item->visible) {
        GdipBorrowed<GdipBitmap> under(old_under);
        buffer_graphics.draw_image_rect_rect(
            *under, static_cast<float>(old_rect.x), static_cast<float>(old_rect.y),
            static_cast<float>(old_rect.width), static_cast<float>(old_rect.height), 0.0f, 0.0f,
            static_cast<float>(old_rect.width), static_cast<float>(old_rect.height));
    }
    // Missing values keep the old ones: giving just x = 40 for an item at {10, 20, 100, 30} yields
    // {40, 20, 100, 30}.
    const std::int32_t nx = x.value_or(old_rect.x), ny = y.value_or(old_rect.y);
    const std::int32_t nw = width.value_or(old_rect.width), nh = height.value_or(old_rect.height);

    using Setter =
        std::int32_t (SkinWindow::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    // The switch pairs each kind's layout method with its render painter. A new movable kind needs
    // a case here; without one it is erased and not drawn again. An owner-drawn item has a setter
    // and no painter, because render_item_by_kind draws it further down.
    Setter setter = nullptr;
    RenderPainter painter = nullptr;
    switch (item->kind) {
    case ItemKind::Label:
        setter = &SkinWindow::set_label_rect, painter = paint_label;
        break;
    case ItemKind::Button:
        setter = &SkinWindow::set_button_rect, painter = paint_button;
        break;
    case ItemKind::Edit:
        setter = &SkinWindow::set_edit_rect, painter = paint_edit;
        break;
    case ItemKind::Link:
        setter = &SkinWindow::set_link_rect, painter = paint_link;
        break;
    case ItemKind::ImageBox:
        setter = &SkinWindow::set_image_box_rect, painter = paint_image_box;
        break;
    case ItemKind::OwnerDrawn:
        setter = &SkinWindow::set_owner_drawn_rect;
        break;
    case ItemKind::Slider:
        setter = &SkinWindow::set_slider_rect, painter = paint_slider;
        break;
    case ItemKind::AnimationBox:
        setter = &SkinWindow::set_item_rect, painter = paint_animation_box;
        break;
    case ItemKind::ScrollBar:
        setter = &SkinWindow::set_scroll_bar_rect, painter = paint_scroll_bar_item;
        break;
    case ItemKind::CheckBox:
        setter = &SkinWindow::set_check_box_rect, painter = paint_check_box;
        break;
    case ItemKind::GroupBox:
        setter = &SkinWindow::set_group_box_rect, painter = paint_group_box;
        break;
    case ItemKind::Switch:
        setter = &SkinWindow::set_switch_rect, painter = paint_switch;
        break;
    case ItemKind::ProgressBar:
        setter = &SkinWindow::set_progress_bar_rect, painter = paint_progress;
        break;
    case ItemKind::RadioButton:
        setter = &SkinWindow::set_radio_button_rect, painter = paint_radio_button;
        break;
    case ItemKind::NavigationTile:
        setter = &SkinWindow::set_navigation_tile_rect, painter = paint_navigation_tile;
        break;
    case ItemKind::ControlHost:
        setter = &SkinWindow::set_browser_host_rect, painter = paint_list_border;
        break;
    default:
        break; // erased, not drawn again
    }

    ItemRect area{};
    if (setter) {
        (this->*setter)(index, nx, ny, nw, nh);
        item = item_at(index);
        // The union of both places lets a single invalidation at the end cover the erased and the
        // newly drawn area.
        union_rect_into(old_rect, moved_rect(*item), area);
        const ItemKind kind = item->kind;
        // Kept in a flag so that the hiding and the showing stay paired: HideCaret calls add up,
        // and the item may be gone once the painter has returned.
        const bool caret = kind == ItemKind::Edit && index == focused_item && hwnd;
        if (caret)
            HideCaret(hwnd);
        if (painter)
            painter(buffer_graphics, *item, buffer_bitmap);
        if (kind == ItemKind::OwnerDrawn) // as it is stored: its background kept, then its routine
            render_item_by_kind(buffer_graphics, *item, buffer_bitmap);
        // The item's draw routine may have added items, which moves every record, or deleted this one.
        item = item_at(index);
        if (caret)
            show_edit_caret(index);
        // The host parts may still draw from old_under, which HostPlace only borrows, so this has
        // to run before the release below.
        if (item && item->kind == ItemKind::ControlHost && kind == ItemKind::ControlHost)
            move_host_parts(*this, index, HostPlace{old_rect, item->visible != 0, old_under});
        // Looked up once more, since moving a host's scroll bars calls move_item again and can run
        // further draw routines.
        item = item_at(index);
        if (item && item->kind == ItemKind::Button && item->focus_region) {
            // The region describes the old outline. The item owns this GDI object, so it is
            // deleted before a new one is made; a button that had none gets none.
            DeleteObject(item->focus_region);
            item->focus_region = nullptr;
            make_focus_region(*item);
        }
    }

    release_cached_image(old_under);
    // The painters above drew into the back buffer; the window shows the change once this area is
    // repainted.
    invalidate_area(area, true);
    return 1;
}
