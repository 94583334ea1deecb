/*
 * Paints the resting look of the simple controls into the back buffer. Each painter hands
 * paint_item_image a callback that draws in coordinates relative to the item's area, and that
 * function saves the background, builds the image if needed and copies it into place. Its result
 * tells the painter whether anything was drawn, and the painters that add more stop when it was
 * not. What they add, such as check marks, overlays and copies for later fades, depends on the
 * item already being in the buffer.
 */
#include "skin/controls/paint/item_painters.h"
#include "skin/controls/paint/painter_steps.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/item_text.h"

#include <functional>

bool paint_item_image(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap, const ItemRect& r,
                      const DrawContent& content) {
    // This must come before any drawing, or the saved background would already contain the item.
    capture_item_background(bitmap, item.under_bitmap, r, item.paint_suppressed);
    if (!item.visible || r.width <= 0 || r.height <= 0)
        return false;
    // Only a null field triggers a build, so a changed text or state does not reach this image
    // until kind_background is null again.
    if (!item.kind_background) {
        GdipBitmap image;
        if (!image.create_bitmap(r.width, r.height, PixelFormat32bppARGB))
            return false;
        {
            // The block ends the graphics object before the bitmap is handed over and drawn from.
            GdipGraphics image_graphics;
            image_graphics.get_image_graphics_context(image);
            content(image_graphics, r);
        }
        // Detaching gives the handle to the item, so it outlives the local wrapper and serves
        // later paints.
        item.kind_background = static_cast<Gdiplus::GpBitmap*>(image.detach());
    }
    GdipBorrowed<GdipBitmap> image(item.kind_background);
    // Source and destination have the same size, so this is an unscaled copy.
    graphics.draw_image_rect_rect(*image, static_cast<float>(r.x), static_cast<float>(r.y),
                                  static_cast<float>(r.width), static_cast<float>(r.height), 0.0f, 0.0f,
                                  static_cast<float>(r.width), static_cast<float>(r.height));
    return true;
}

namespace {

void draw_text_relative(GdipGraphics& graphics, const ItemRect& area, const ItemRect& r,
                        const ItemText& text) {
    draw_text_gdip(graphics, area.x - r.x, area.y - r.y, area.width, area.height, text);
}

void draw_picture(GdipGraphics& graphics, Gdiplus::GpImage* picture, const ItemRect& area,
                  const ItemRect& r) {
    if (!picture)
        return;
    GdipBorrowed<GdipBitmap> image(picture);
    graphics.draw_image_rect(*image, static_cast<float>(area.x - r.x), static_cast<float>(area.y - r.y),
                             static_cast<float>(area.width), static_cast<float>(area.height));
}

Gdiplus::GpImage* image_box_overlay(const SkinItem& item) {
    switch (item.state) {
    case 2:
        return item.image_2;
    case 3:
        return item.image_3;
    case 4:
        return item.image_4;
    // State 1 and unknown values have no overlay, leaving only the base image visible.
    default:
        return nullptr;
    }
}

} // namespace

void paint_label(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    // A label's area is inner_rect, unlike the hit_rect used by the other painters here; its text
    // lies in part_rect.
    paint_item_image(graphics, item, bitmap, item.inner_rect, [&](GdipGraphics& g, const ItemRect& r) {
        if (item.checked)
            paint_label_frame(g, 0, 0, r.width, r.height, 1, 50);
        draw_text_relative(g, item.part_rect, r, item.text);
    });
}

void paint_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        const ItemRect& icon = item.inner_rect;
        draw_button_image(g, r.width, r.height, item.state);
        // The text gets the width right of the icon: a 100-pixel button with a 20-pixel icon
        // leaves 80 pixels from x 20.
        draw_text_gdip(g, icon.width, 0, r.width - icon.width, r.height - 3, item.text);
        draw_picture(g, item.image_1, icon, r);
    });
    if (!drawn)
        return;
    // The drawn button, for the focus marquee and the hover fade.
    capture_item_background(bitmap, item.composed_bitmap, r, item.paint_suppressed);
    // Both copies are read back from the buffer's bitmap, so they include the background and must
    // follow the draw.
    capture_item_background(bitmap, item.composed_bitmap_2, r, item.paint_suppressed);
}

void paint_check_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const int top = box_top(r.height, 16);
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        draw_text_relative(g, item.inner_rect, r, item.text);
        draw_check_box_image(g, 0, top, 21, 16, item.disabled ? 5 : 2);
    });
    // The checked cell is laid over the copied image and not drawn into it, so the cached look
    // stays unchecked and can be reused when checked changes. The top offset centres the box: an
    // item 24 high gives (24 - 16) / 2 = 4.
    if (drawn && item.checked)
        draw_check_box_image(graphics, r.x, r.y + top, 21, 16, item.disabled ? 4 : 3);
}

void paint_radio_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const int top = box_top(r.height, 14);
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        draw_text_relative(g, item.inner_rect, r, item.text);
        // For radio buttons list_mode selects the square strip. The cached circle is the unchecked
        // cell, 1 or 4 when disabled, and the checked one is added below.
        draw_radio_image(g, 0, top, 14, 14, item.list_mode, item.disabled ? 4 : 1);
    });
    if (drawn && item.checked)
        draw_radio_image(graphics, r.x, r.y + top, 14, 14, item.list_mode, item.disabled ? 3 : 2);
}

void paint_link(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    paint_item_image(graphics, item, bitmap, item.hit_rect, [&](GdipGraphics& g, const ItemRect& r) {
        const ItemRect& icon = item.inner_rect;
        // Working on a copy keeps the disabled grey out of the item, whose own colour is needed
        // again once it is enabled.
        ItemText text = item.text;
        if (item.disabled)
            text.text_colour = disabled_link_colour;
        draw_text_gdip(g, icon.width, 0, r.width - icon.width, r.height, text);
        if (item.list_mode)
            draw_link_icon(g, icon.x - r.x, icon.y - r.y, icon.width, icon.height, 1);
    });
}

void paint_image_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        // With a nonzero style the base picture is drawn only if the state is 1 when the image is
        // built. The source rectangle has the item's size, so the picture is copied unscaled.
        if (item.image_1 && (item.style == 0 || item.state == 1))
            g.draw_native_image_rect_rect_i(item.image_1, 0, 0, r.width, r.height, 0, 0, r.width, r.height);
    });
    if (!drawn)
        return;
    // Composed before the overlay is drawn, so this copy holds the base look alone.
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    if (Gdiplus::GpImage* overlay = image_box_overlay(item))
        graphics.draw_native_image_rect_rect_i(overlay, r.x, r.y, r.width, r.height, 0, 0, r.width, r.height);
}
