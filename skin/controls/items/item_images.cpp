// Pictures handed over as image-file bytes: a button's icon and the four pictures of image boxes and
// navigation tiles. A replaced picture is not released: pictures of items are never shared-owned
// and another holder may still draw it (they live until the process ends, as the add operations'
// pictures do).
#include "skin/controls/paint/state_painters.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/window/skin_window.h"

#include <cmath>

std::int32_t SkinWindow::set_button_icon(std::int32_t index, const std::vector<std::uint8_t>& picture,
                                         std::optional<std::int32_t> large) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || item->kind != ItemKind::Button)
        return 0;
    GdipBitmap icon = load_picture_from_bytes(picture);
    if (icon.empty()) {
        item->image_1 = nullptr; // no picture: the icon goes, its rectangle stays
    } else {
        const int size = large ? (*large == 1 ? 24 : 16)
                               : (icon.get_image_width() > 22 || icon.get_image_height() > 22 ? 24 : 16);
        const ItemRect& hit = item->hit_rect;
        const double y = hit.y + (hit.height - size) * 0.5 - 2;
        item->inner_rect = ItemRect{hit.x + 5, static_cast<std::int32_t>(std::trunc(y)), size, size};
        item->image_1 = static_cast<Gdiplus::GpImage*>(icon.detach());
    }
    paint_button_state(window_graphics, buffer_graphics, *item, 0, 0, 1);
    invalidate_area(ItemRect{});
    return 0;
}

std::int32_t SkinWindow::set_picture(std::int32_t index, Gdiplus::GpImage* SkinItem::*field,
                                     const std::vector<std::uint8_t>& picture) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || (item->kind != ItemKind::ImageBox && item->kind != ItemKind::NavigationTile))
        return 0;
    GdipBitmap decoded = load_picture_from_bytes(picture);
    item->*field = decoded.empty() ? nullptr : static_cast<Gdiplus::GpImage*>(decoded.detach());
    if (item->kind == ItemKind::ImageBox)
        paint_image_box_state(window_graphics, buffer_graphics, *item, 0, 0, 1);
    else
        paint_navigation_tile_state(window_graphics, buffer_graphics, *item, 0, 0, 1);
    return 0;
}

std::int32_t SkinWindow::set_first_image(std::int32_t index, const std::vector<std::uint8_t>& picture) {
    return set_picture(index, &SkinItem::image_1, picture);
}
std::int32_t SkinWindow::set_second_image(std::int32_t index, const std::vector<std::uint8_t>& picture) {
    return set_picture(index, &SkinItem::image_2, picture);
}
std::int32_t SkinWindow::set_third_image(std::int32_t index, const std::vector<std::uint8_t>& picture) {
    return set_picture(index, &SkinItem::image_3, picture);
}
std::int32_t SkinWindow::set_fourth_image(std::int32_t index, const std::vector<std::uint8_t>& picture) {
    return set_picture(index, &SkinItem::image_4, picture);
}
