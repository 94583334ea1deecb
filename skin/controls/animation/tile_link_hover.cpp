/*
 * Composes one frame of a navigation tile's hover fade or a link's blink on a copy of the item's
 * cached picture, then draws it out. The tile painter turns the blend percent into steps n from 0
 * to 5, by which draw_outgoing removes the old picture and draw_incoming brings the new one, each
 * in the manner chosen by item.style; the tile's frame is laid over them. The blink painter goes
 * by the item's step counter and reaches the window only.
 */
#include "skin/controls/animation/tile_link_hover.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/fade_attributes.h"
#include "skin/core/render/item_cache.h"

#include <cstdlib>

namespace {

constexpr float tile_cell_w = 74.0f, tile_cell_h = 69.0f, selected_cell_x = 75.0f;

// An opaque colour from 1 to 0xFFFFFE; one rand() gives only 15 bits.
std::uint32_t random_colour() {
    const auto bits =
        (static_cast<std::uint32_t>(std::rand()) << 15) ^ static_cast<std::uint32_t>(std::rand());
    // The remainder is at most 0xFFFFFD, so adding 1 leaves out both black and white.
    return 1 + bits % 0xFFFFFE;
}

struct Dest {
    float x, y, w, h;
};

void draw_picture(GdipGraphics& g, Gdiplus::GpImage* picture, const Dest& d,
                  const GdipImageAttributes* attributes = nullptr) {
    GdipBorrowed<GdipBitmap> image(picture);
    const auto iw = static_cast<float>(image->get_image_width()),
               ih = static_cast<float>(image->get_image_height());
    g.draw_image_rect_rect(*image, d.x, d.y, d.w, d.h, 0, 0, iw, ih, Gdiplus::UnitPixel, attributes);
}

// The outgoing picture of a tile, by slide style, at fade step n (0 to 5).
void draw_outgoing(GdipGraphics& g, const SkinItem& item, Gdiplus::GpImage* picture, const Dest& p, int n,
                   int paint_state) {
    GdipBorrowed<GdipBitmap> image(picture);
    const auto iw = static_cast<float>(image->get_image_width()),
               ih = static_cast<float>(image->get_image_height());
    switch (item.style) {
    case 1:
        draw_picture(g, picture, p);
        break;
    case 2:
        // The picture is squeezed towards its bottom edge: at a height of 60 its top moves down by
        // 15, 20 and 30 in steps 1 to 3, and from step 4 it is gone.
        if (n <= 3) {
            const float d = n == 0 ? 0.0f : p.h / static_cast<float>(5 - n);
            draw_picture(g, picture, Dest{p.x, p.y + d, p.w, p.h - d});
        }
        break;
    case 3: // slides down out of the tile
        // Crops rather than squeezes: at n = 2 the upper three fifths of the picture are drawn two
        // fifths lower, at unchanged scale.
        g.draw_image_rect_rect(*image, p.x, p.y + n * p.h / 5, p.w, p.h - n * p.h / 5, 0, 0, iw,
                               ih - n * ih / 5);
        break;
    case 4: // slides out to the right
        g.draw_image_rect_rect(*image, p.x + n * p.w / 5, p.y, p.w - n * p.w / 5, p.h, 0, 0, iw - n * iw / 5,
                               ih);
        break;
    default:
        if (n == 0 || (paint_state == 2 && !item.image_2) || (paint_state == 3 && !item.image_3))
            draw_picture(g, picture, p);
        break;
    }
}

void draw_incoming(GdipGraphics& g, const SkinItem& item, Gdiplus::GpImage* picture, const Dest& p, int n,
                   const GdipImageAttributes* fade) {
    switch (item.style) {
    case 1:
        draw_picture(g, picture, p, fade);
        break;
    case 2:
        // Grows upward from the bottom edge: the top lies p.h / n down, so the height is 0 at n =
        // 1, half at 2 and three quarters at 4. Step 5 is handled apart, since the formula would
        // stop at four fifths.
        if (n == 5)
            draw_picture(g, picture, p);
        else if (n > 0)
            draw_picture(g, picture, Dest{p.x, p.y + p.h / n, p.w, p.h - p.h / n});
        break;
    case 3: // slides in from above
        draw_picture(g, picture, Dest{p.x, p.y - p.h + n * p.h / 5, p.w, n * p.h / 5}, fade);
        break;
    case 4: // slides in from the left
        draw_picture(g, picture, Dest{p.x - p.w + n * p.w / 5, p.y, n * p.w / 5, p.h}, fade);
        break;
    default:
        draw_picture(g, picture, p);
        break;
    }
}

} // namespace

void paint_navigation_tile_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                                 int paint_state, int hot, int blend) {
    const ItemRect& r = item.hit_rect;
    if (r.width <= 0 || r.height <= 0)
        return;
    GdipBitmap frame = copy_cached_image(item.composed_bitmap);
    if (frame.empty())
        return;
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(frame))
            return;
        GdipImageAttributes fade;
        make_fading_attributes(fade, blend);
        const Dest p{static_cast<float>(item.inner_rect.x - r.x), static_cast<float>(item.inner_rect.y - r.y),
                     static_cast<float>(item.inner_rect.width), static_cast<float>(item.inner_rect.height)};
        // Whole steps of 20 percent: blend 50 gives n = 2, and 5 is reached only at 100. The fade
        // above still uses the exact percent.
        const int n = blend / 20;
        if (item.image_1) {
            // A press starts from the hot picture where the item has one, otherwise from the
            // normal picture.
            Gdiplus::GpImage* outgoing = paint_state == 3 && item.image_2 ? item.image_2 : item.image_1;
            draw_outgoing(g, item, outgoing, p, n, paint_state);
            Gdiplus::GpImage* incoming =
                paint_state == 2 ? item.image_2 : (paint_state == 3 ? item.image_3 : nullptr);
            if (blend != 0 && incoming)
                draw_incoming(g, item, incoming, p, n, &fade);
        }
        const GdipBitmap& frames = (item.style >> 16) == 1 ? imagelist_Navigation : imagelist_NavigationEx;
        const auto w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        // The selected cell is drawn unfaded under the hover cell, so a checked tile keeps its
        // mark during the whole fade; a press fades in the same cell.
        if (item.checked)
            g.draw_image_rect_rect(frames, 0, 0, w, h, selected_cell_x, 0, tile_cell_w, tile_cell_h);
        if (hot && blend != 0)
            g.draw_image_rect_rect(frames, 0, 0, w, h, paint_state == 3 ? selected_cell_x : 0.0f, 0,
                                   tile_cell_w, tile_cell_h, Gdiplus::UnitPixel, &fade);
    }
    // Only a fade's resting frames reach the back buffer: a repaint meanwhile shows the look before it.
    if (blend == 0 || blend == 100)
        draw_item_image(buffer_graphics, frame, r, r.width, r.height);
    draw_item_image(window_graphics, frame, r, r.width, r.height);
}

void paint_link_blink(GdipGraphics& window_graphics, SkinItem& item, int) {
    const ItemRect& r = item.hit_rect;
    if (r.width <= 0 || r.height <= 0)
        return;
    GdipBitmap frame = copy_cached_or_blank(item.under_bitmap, r.width, r.height);
    if (frame.empty())
        return;
    const int s = item.anim_step;
    const int icon_w = item.inner_rect.width, icon_h = item.inner_rect.height;
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(frame))
            return;
        // Style 1 counts the icons backward: with anim_steps 6, step 1 passes 6 and step 6 passes
        // 1.
        if (item.list_mode)
            draw_link_icon(g, 0, 0, icon_w, icon_h, item.style == 1 ? item.anim_steps + 1 - s : s);
        if (item.style == 1 || item.style == 3) {
            // The item's own colour is replaced only around the text call and put back afterwards;
            // the last step draws with it unchanged, so the blink ends in that colour.
            const std::uint32_t own = item.text.text_colour;
            if (s != item.anim_steps)
                item.text.text_colour = 0xFF000000u | random_colour();
            draw_text_gdip(g, icon_w, 0, r.width - icon_w, r.height, item.text);
            item.text.text_colour = own;
        }
    }
    if (item.style == 1 || item.style == 3) {
        draw_item_image(window_graphics, frame, r, r.width, r.height);
    } else if (item.style == 2) {
        // Style 2 draws no text, so only the icon's part of the frame goes to its place on the
        // window.
        window_graphics.draw_image_rect_rect(frame, static_cast<float>(item.inner_rect.x),
                                             static_cast<float>(item.inner_rect.y),
                                             static_cast<float>(icon_w), static_cast<float>(icon_h), 0, 0,
                                             static_cast<float>(icon_w), static_cast<float>(icon_h));
    }
}
