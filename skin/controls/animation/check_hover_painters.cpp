// Check-box and radio-button frames and the focus marquee.
#include "skin/controls/animation/check_hover_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/core/render/draw_guards.h"
#include "skin/controls/animation/fade_attributes.h"
#include "skin/core/render/item_cache.h"

#include <cmath>

namespace {

// The step at which a checked box or radio button is drawn in its finished form.
constexpr int transition_steps = 9;

// The area of the item's background under the small cell; blank when there is none.
GdipBitmap cell_base(const SkinItem& item, int y0, int size_w, int size_h, bool draw_fallback) {
    GdipBitmap base;
    if (item.under_bitmap) {
        GdipBorrowed<GdipBitmap> under(item.under_bitmap);
        // GDI+ refuses an area that reaches outside the picture, as happens when the item is lower
        // than the cell and y0 turns negative.
        if (under->clone_bitmap_area_i(Gdiplus::Rect(0, y0, size_w, size_h), PixelFormat32bppARGB, base))
            return base;
        if (base.create_bitmap(size_w, size_h, PixelFormat32bppARGB) && draw_fallback) {
            GdipGraphics g;
            g.get_image_graphics_context(base);
            g.draw_image_rect_rect_i(*under, 0, 0, size_w, size_h, 0, y0, size_w, size_h);
        }
        return base;
    }
    base.create_bitmap(size_w, size_h, PixelFormat32bppARGB);
    return base;
}

// Writes the same finished cell to both targets, so the back buffer agrees with what the window
// shows.
void copy_cell(GdipGraphics& buffer_graphics, GdipGraphics& window_graphics, const GdipBitmap& cell,
               const ItemRect& at, int y0, int w, int h) {
    for (GdipGraphics* target : {&buffer_graphics, &window_graphics})
        target->draw_image_rect_rect_i(cell, at.x, at.y + y0, w, h, 0, 0, w, h);
}

int trunc_int(double value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

// Layers the box in a small cell, in the order background, plain box, fading highlight, tick, and
// copies it out once complete, so no half-drawn stage reaches the window.
void paint_check_box_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int paint_state, int hot, int blend) {
    const int y0 = (item.hit_rect.height - 16) / 2;
    GdipBitmap cell = cell_base(item, y0, 21, 16, true);
    if (cell.empty())
        return;
    {
        GdipGraphics g;
        g.get_image_graphics_context(cell);
        // Declared after g, so it ends before the graphics object it works on.
        NearestNeighbourScope nearest(g);
        draw_check_box_image(g, 0, 0, 21, 16, 2);
        if (paint_state == 2 && hot == 1 && blend != 0) {
            GdipImageAttributes fade;
            make_fading_attributes(fade, blend);
            // At blend 100 no attributes are created, and the null pointer passed below draws the
            // highlight at full strength.
            draw_check_box_image(g, 0, 0, 21, 16, 6, fade.empty() ? nullptr : &fade);
        }
        const int e = item.anim_step;
        if (item.checked && (e == transition_steps || item.animating == 0)) {
            draw_check_box_image(g, 0, 0, 21, 16, 3);
        } else if (item.checked) {
            // The tick grows out of the centre...
            draw_check_box_image(g, trunc_int(10.5 - 1.5 * (e - 1)), 8 - e, 3 * (e - 1), 2 * e, 1);
        } else if (item.animating) {
            // ...and shrinks back into it.
            if (e == 1) {
                draw_check_box_image(g, 0, 0, 21, 16, 1);
            } else {
                // Step 2 still fills the cell; step 5 gives 12 x 10 at (4, 3), the same size as
                // the growing tick at that step. By step 9 the width is 0.
                const int k = e - 2;
                draw_check_box_image(g, trunc_int(1.5 * k), k, 21 - 3 * k, 16 - 2 * k, 1);
            }
        }
    }
    copy_cell(buffer_graphics, window_graphics, cell, item.hit_rect, y0, 21, 16);
}

// Works as the check box does with a 14 x 14 cell, except that a failed background clone leaves
// the cell blank.
void paint_radio_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                       int paint_state, int hot, int blend) {
    const int y0 = (item.hit_rect.height - 14) / 2;
    GdipBitmap cell = cell_base(item, y0, 14, 14, false);
    if (cell.empty())
        return;
    {
        GdipGraphics g;
        g.get_image_graphics_context(cell);
        NearestNeighbourScope nearest(g);
        const int square = item.list_mode != 0 ? 1 : 0;
        draw_radio_image(g, 0, 0, 14, 14, square, 1);
        if (paint_state == 2 && hot == 1 && blend != 0) {
            GdipImageAttributes fade;
            make_fading_attributes(fade, blend);
            draw_radio_image(g, 0, 0, 14, 14, square, 5, fade.empty() ? nullptr : &fade);
        }
        const int k = item.anim_step;
        if (item.checked && (k == transition_steps || item.animating == 0))
            draw_radio_image(g, 0, 0, 14, 14, square, 2);
        else if (item.checked)
            draw_radio_image(g, 7 - k, 7 - k, 2 * k, 2 * k, square, 2);
        else if (item.animating && k == 1)
            draw_radio_image(g, -1, -1, 16, 16, square, 2);
        else if (item.animating && k == 2)
            draw_radio_image(g, 0, 0, 14, 14, square, 2);
        else if (item.animating)
            draw_radio_image(g, k - 2, k - 2, 2 * (9 - k), 2 * (9 - k), square, 2);
    }
    copy_cell(buffer_graphics, window_graphics, cell, item.hit_rect, y0, 14, 14);
}

// part_rect.x is a distance along the button's outline: right along the top, down the right side,
// left along the bottom and up the left side. Each side has its own 56-pixel sprite.
void paint_button_focus(GdipGraphics& graphics, const GdipBitmap& hover_image, SkinItem& item,
                        int at_origin) {
    if (hover_image.empty())
        return;
    GdipBitmap frame = copy_cached_image(item.composed_bitmap_2);
    if (frame.empty())
        return;
    const double m = item.part_rect.x, w = item.hit_rect.width, h = item.hit_rect.height;
    constexpr double s = 56.0, tolerance = 1e-7;
    const auto within = [&](double low, double high) {
        return m >= low - tolerance && m <= high + tolerance;
    };
    {
        GdipGraphics g;
        g.get_image_graphics_context(frame);
        // The sprites are usually larger than the strip that should light up, and the region cuts
        // them to it.
        if (item.focus_region)
            g.set_clip_hrgn(item.focus_region);
        const auto sprite = [&](int n, double x, double y) {
            // The sprites stand 57 pixels apart in the strip, so the third starts at x = 114.
            g.draw_image_rect_rect(hover_image, static_cast<float>(x), static_cast<float>(y), 56.0f, 56.0f,
                                   static_cast<float>(57 * (n - 1)), 0.0f, 56.0f, 56.0f);
        };
        // Neighbouring sides overlap by one sprite length, so the light turns corners without a
        // gap. On a 100 x 30 button at position 110, sprite 2 is at (44, 10) while sprite 3 is
        // already entering at (64, -26).
        if (within(-s, w))
            sprite(1, m, 0);
        if (within(w - s, w + h))
            sprite(2, w - s, m - w);
        if (within(w + h - s, 2 * w + h))
            sprite(3, w - (m - w - h) - s, h - s);
        if (within(2 * w + h - s, 2 * w + 2 * h))
            sprite(4, 0, h - (m - 2 * w - h) - s);
        // Near the end of the round the first sprite comes in again from the left: with an outline
        // of 260, position 230 puts it at x = -30.
        if (m >= 2 * w + 2 * h - s - tolerance)
            sprite(1, m - 2 * w - 2 * h, 0);
    }
    const int x = at_origin == 1 ? 0 : item.hit_rect.x, y = at_origin == 1 ? 0 : item.hit_rect.y;
    graphics.draw_image_rect_rect_i(frame, x, y, item.hit_rect.width, item.hit_rect.height, 0, 0,
                                    item.hit_rect.width, item.hit_rect.height);
}
