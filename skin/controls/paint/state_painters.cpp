/*
 * Repaints buttons, image boxes, check boxes, radios and links when their state changes. Each
 * function describes its item to paint_item_state as callbacks: a base look, then where needed a
 * mark, a refresh of cached bitmaps and a hover or pressed look. The callbacks draw with the
 * item's corner as origin, which is why positions have hit_rect subtracted. They hold references
 * into the item and its rectangles, so the item must stay in place during the call.
 */
#include "skin/controls/paint/state_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_painters.h"
#include "skin/controls/paint/item_text.h"

#include <functional>

namespace {

using Draw = StateDraw;

// Scales the picture to the given size; a null picture draws nothing.
void draw_picture(GdipGraphics& graphics, Gdiplus::GpImage* picture, int x, int y, int width, int height) {
    if (!picture)
        return;
    GdipBorrowed<GdipBitmap> image(picture);
    graphics.draw_image_rect(*image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                             static_cast<float>(height));
}

// Source and target sizes are equal, so a picture larger than r is cut at the right and bottom
// instead of shrunk.
void draw_unscaled(GdipGraphics& graphics, Gdiplus::GpImage* picture, const ItemRect& r) {
    if (picture)
        graphics.draw_native_image_rect_rect_i(picture, 0, 0, r.width, r.height, 0, 0, r.width, r.height);
}

} // namespace

void paint_button_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                        int left_down, int redraw) {
    const ItemRect& r = item.hit_rect;
    const ItemRect& icon = item.inner_rect;
    // The icon sinks a pixel while pressed and rises one while hot.
    const int lift = hot ? (left_down ? 1 : -1) : 0;
    // Face, text and icon are painted in this order, so the icon lies on top. The base and the
    // hover look share this code and differ only in the state number.
    const auto face = [&](GdipGraphics& g, int state) {
        draw_button_image(g, r.width, r.height, state);
        // Text starts after a strip as wide as the icon and ends 3 pixels above the bottom: a
        // button of 100 by 30 with a 20-pixel icon leaves 80 by 27.
        draw_text_gdip(g, icon.width, 0, r.width - icon.width, r.height - 3, item.text);
        // With the button at y 50 and the icon at y 57, the icon is drawn at 6 while hot and at 8
        // while pressed.
        draw_picture(g, item.image_1, icon.x - r.x, icon.y + lift - r.y, icon.width, icon.height);
    };
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw, [&](GdipGraphics& g) { face(g, item.state); },
        nullptr,
        [&](const GdipBitmap& work) {
            // Both composed bitmaps are refreshed from the same work bitmap, so they start out
            // alike.
            cache_item_bitmap(work, item.composed_bitmap, r.width, r.height);
            cache_item_bitmap(work, item.composed_bitmap_2, r.width, r.height);
        },
        [&](GdipGraphics& g) {
            // Pressing counts only while hot; a disabled button keeps its base face.
            if (!item.disabled && hot)
                face(g, left_down ? 3 : 2);
        });
}

void paint_image_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int hot, int left_down, int redraw) {
    const ItemRect& r = item.hit_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            // A disabled box without image_4 falls back to image_1 instead of staying empty.
            draw_unscaled(g, item.disabled && item.image_4 ? item.image_4 : item.image_1, r);
        },
        nullptr,
        [&](const GdipBitmap&) {
            // Composed from the item's saved background and cached image, so the work bitmap
            // passed in is not needed.
            compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width,
                                r.height);
        },
        [&](GdipGraphics& g) {
            // The order sets the priority: disabled, then pressed, then hot. Unlike the button,
            // pressing counts even when not hot. A missing picture adds nothing to the base look.
            if (item.disabled)
                draw_unscaled(g, item.image_4, r);
            else if (left_down)
                draw_unscaled(g, item.image_3, r);
            else if (hot)
                draw_unscaled(g, item.image_2, r);
        });
}

void paint_check_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int hot, int redraw) {
    const ItemRect& r = item.hit_rect;
    const ItemRect& text = item.inner_rect;
    const int top = box_top(r.height, 16);
    // Kept apart from the box so that it can be drawn again over the hover box.
    const auto tick = [&](GdipGraphics& g) {
        if (item.checked)
            draw_check_box_image(g, 0, top, 21, 16, item.disabled ? 4 : 3);
    };
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            draw_text_gdip(g, text.x - r.x, text.y - r.y, text.width, text.height, item.text);
            draw_check_box_image(g, 0, top, 21, 16, item.disabled ? 5 : 2);
        },
        tick, nullptr,
        [&](GdipGraphics& g) {
            if (item.disabled || !hot)
                return;
            // The hover box is painted over the base one and would hide the tick, so the tick
            // follows it.
            draw_check_box_image(g, 0, top, 21, 16, 6);
            tick(g);
        });
}

void paint_radio_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                       int redraw) {
    const ItemRect& r = item.hit_rect;
    const ItemRect& text = item.inner_rect;
    const int top = box_top(r.height, 14);
    // The image numbers differ from the check box's: dots are 2 and 3, circles 1, 4 and 5, with
    // list_mode passed on to every one.
    const auto dot = [&](GdipGraphics& g) {
        if (item.checked)
            draw_radio_image(g, 0, top, 14, 14, item.list_mode, item.disabled ? 3 : 2);
    };
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            draw_text_gdip(g, text.x - r.x, text.y - r.y, text.width, text.height, item.text);
            draw_radio_image(g, 0, top, 14, 14, item.list_mode, item.disabled ? 4 : 1);
        },
        dot, nullptr,
        [&](GdipGraphics& g) {
            if (item.disabled || !hot)
                return;
            // Circle first, then the dot, which the hot circle would otherwise cover.
            draw_radio_image(g, 0, top, 14, 14, item.list_mode, 5);
            dot(g);
        });
}

void paint_link_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      int redraw) {
    const ItemRect& r = item.hit_rect;
    const ItemRect& icon = item.inner_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            // Works on a copy so that the disabled colour never reaches the item's own text
            // record, which would keep it after the link is enabled again.
            ItemText text = item.text;
            if (item.disabled)
                text.text_colour = disabled_link_colour;
            // The icon's width is left free even when list_mode is off and no icon is drawn; set
            // it to 0 to start the text at the left edge.
            draw_text_gdip(g, icon.width, 0, r.width - icon.width, r.height, text);
            if (item.list_mode)
                draw_link_icon(g, 0, 0, icon.width, icon.height, 1);
        },
        nullptr, nullptr, nullptr);
}
