// Hover frames of buttons, labels and caption buttons.
#include "skin/controls/animation/hover_painters.h"

#include "skin/controls/animation/check_hover_painters.h"
#include "skin/controls/animation/fade_attributes.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/render/item_cache.h"

namespace {

void draw_overlay(GdipGraphics& graphics, const GdipBitmap& overlay, int width, int height, int blend) {
    // This return is needed because make_fading_attributes sets no matrix for 0, which would leave
    // the overlay unfaded instead of invisible.
    if (blend == 0)
        return;
    GdipImageAttributes fade;
    make_fading_attributes(fade, blend);
    graphics.draw_image_rect_rect(overlay, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                                  0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                                  Gdiplus::UnitPixel, &fade);
}

// Copies one to one from the frame's top left corner, without scaling.
void copy_to(GdipGraphics& target, const GdipBitmap& frame, const ItemRect& at, int width, int height) {
    target.draw_image_rect_rect(frame, static_cast<float>(at.x), static_cast<float>(at.y),
                                static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f,
                                static_cast<float>(width), static_cast<float>(height));
}

} // namespace

// Lays the faded state picture over the resting picture in memory, stores the result, adds the
// focus marquee if wanted and then copies the frame to the window in one step.
void paint_button_hover(GdipGraphics& window_graphics, const GdipBitmap& hover_image, SkinItem& item,
                        int paint_state, int blend, int focused) {
    const int w = item.hit_rect.width, h = item.hit_rect.height;
    if (w <= 0 || h <= 0)
        return;
    GdipBitmap frame = copy_cached_or_blank(item.composed_bitmap, w, h);
    if (frame.empty())
        return;
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(frame);
        if (blend != 0) {
            // Background, text and icon are first joined in one opaque-strength picture and faded
            // together; fading them one by one would let the background show through the text and
            // icon.
            GdipBitmap look;
            look.create_bitmap(w, h, PixelFormat32bppARGB);
            {
                GdipGraphics g;
                g.get_image_graphics_context(look);
                const ItemRect& icon = item.inner_rect;
                draw_button_image(g, w, h, paint_state);
                // The text area begins after the icon's width: a 16-pixel icon on a 100-pixel
                // button leaves 84 pixels.
                draw_text_gdip(g, icon.width, 0, w - icon.width, h - 3, item.text);
                if (item.image_1) {
                    // The icon rises a pixel while hot and sinks one while pressed.
                    const int lift = paint_state == 2 ? -1 : (paint_state == 3 ? 1 : 0);
                    GdipBorrowed<GdipBitmap> picture(item.image_1);
                    // The icon's rectangle is in window coordinates, so the button's corner is
                    // subtracted to place it in this picture.
                    g.draw_image_rect(*picture, static_cast<float>(icon.x - item.hit_rect.x),
                                      static_cast<float>(icon.y - item.hit_rect.y + lift),
                                      static_cast<float>(icon.width), static_cast<float>(icon.height));
                }
            }
            // The block above has ended, so the graphics object on look is gone before look is
            // used as a source.
            draw_overlay(graphics, look, w, h, blend);
        }
    }
    // Must come before the marquee: paint_button_focus takes its base from composed_bitmap_2, and
    // the stored picture must stay free of the marquee.
    cache_item_bitmap(frame, item.composed_bitmap_2, w, h);
    // A pressed button shows no marquee.
    if (focused && paint_state != 3) {
        // Just these two blend values move it, so a fade that passes through both advances the
        // marquee by 10 pixels.
        if (blend == 40 || blend == 80)
            item.part_rect.x += 5; // the marquee moves on during a fade as well
        GdipGraphics graphics;
        graphics.get_image_graphics_context(frame);
        paint_button_focus(graphics, hover_image, item, 1);
    }
    copy_to(window_graphics, frame, item.hit_rect, w, h);
}

// Works over inner_rect, not the hit rectangle. The layers are the background under the label, the
// label's own picture if it has one, and the faded overlay.
void paint_label_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend) {
    const ItemRect& outer = item.inner_rect;
    const int w = outer.width, h = outer.height;
    if (w <= 0 || h <= 0)
        return;
    GdipBitmap frame = copy_cached_or_blank(item.under_bitmap, w, h);
    if (frame.empty())
        return;
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(frame);
        if (item.kind_background) {
            GdipBorrowed<GdipBitmap> look(item.kind_background);
            graphics.draw_image_rect_rect(*look, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
                                          0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        }
        if (blend != 0) {
            GdipBitmap overlay;
            overlay.create_bitmap(w, h, PixelFormat32bppARGB);
            {
                GdipGraphics g;
                g.get_image_graphics_context(overlay);
                // Pressed labels get a frame; the other states share the glow.
                if (paint_state == 3)
                    paint_label_frame(g, 0, 0, w, h, 4, 50);
                else
                    paint_label_glow(g, ItemRect{0, 0, w, h});
            }
            draw_overlay(graphics, overlay, w, h, blend);
        }
    }
    copy_to(window_graphics, frame, outer, w, h);
}

// Picks a slice of a button strip by the item's kind code and paint state, then fades it over the
// resting picture. States count from 1, so (s - 1) steps through neighbouring cells; sx and sw are
// the slice's place and width in the strip, dx its shift in the frame.
void paint_caption_button_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend) {
    const auto code = static_cast<std::int32_t>(item.kind);
    const bool metro = metro_look == 1;
    const int s = paint_state;
    int width = 0, height = 22;
    float sx = 0, sw = 0, dx = 0;
    const ImageList* strip = &imagelist_ControlButton;
    switch (code) {
    case 1:
        // This kind has a strip of its own. States other than 2 and 3 use the first cell, and
        // those two take a slice 1.5 pixels narrower.
        strip = &imagelist_ControlCloseButton;
        width = 48;
        sx = s == 2 ? 49.0f : (s == 3 ? 98.0f : 0.0f);
        sw = s == 2 || s == 3 ? 46.5f : 48.0f;
        break;
    case 2:
        width = metro ? 42 : 48;
        // State 2 starts at 348 + 43 = 391 in the metro look and at 124 + 49 = 173 otherwise.
        sx = metro ? 348.0f + 43 * (s - 1) : 124.0f + 49 * (s - 1);
        sw = static_cast<float>(width);
        // Outside the metro look the slice is drawn one pixel to the left, so its first column
        // falls off the frame.
        dx = metro ? 0.0f : -1.0f;
        break;
    case 3:
        width = metro ? 28 : 30;
        sx = metro ? 29.0f * (s - 1) : 31.0f * (s - 1);
        sw = static_cast<float>(width);
        break;
    case 4:
        width = metro ? 28 : 29;
        // A checked item skips four cells, 4 x 29 = 116 or 4 x 30 = 120. In state 2 the metro
        // slice starts at 145 unchecked and 261 checked; the other look gives 350 and 470.
        sx = metro ? (item.checked ? 116.0f : 0.0f) + 116 + 29 * (s - 1)
                   : (item.checked ? 120.0f : 0.0f) + 320 + 30 * (s - 1);
        sw = static_cast<float>(width);
        dx = metro ? 0.0f : -1.0f;
        break;
    default:
        return;
    }
    // The metro slices are two pixels lower in height, except for kind 1, which keeps 22.
    if (metro && code != 1)
        height = 20;
    GdipBitmap frame;
    if (!frame.create_bitmap(width, height, PixelFormat32bppARGB))
        return;
    {
        GdipGraphics graphics;
        graphics.get_image_graphics_context(frame);
        // Without a resting picture the frame stays transparent under the faded slice.
        if (item.composed_bitmap) {
            GdipBorrowed<GdipBitmap> normal(item.composed_bitmap);
            graphics.draw_image_rect(*normal, 0.0f, 0.0f, static_cast<float>(width),
                                     static_cast<float>(height));
        }
        // With a blend of 0 or an empty strip the resting picture alone is shown.
        if (blend != 0 && !strip->empty()) {
            GdipImageAttributes fade;
            make_fading_attributes(fade, blend);
            graphics.draw_image_rect_rect(*strip, dx, 0.0f, sw, static_cast<float>(height), sx, 0.0f, sw,
                                          static_cast<float>(height), Gdiplus::UnitPixel, &fade);
        }
    }
    // The copied size comes from the hit rectangle, so one smaller than the frame cuts the picture
    // instead of shrinking it.
    copy_to(window_graphics, frame, item.hit_rect, item.hit_rect.width, item.hit_rect.height);
}
