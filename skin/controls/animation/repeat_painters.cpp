/*
 * Lays a moving band of light over a copy of a progress bar's current picture and draws the result
 * into the back buffer and then onto the window. The item's cached picture is only read, so each
 * step starts without the band of the step before.
 */
#include "skin/controls/animation/repeat_painters.h"

#include "skin/core/startup/globals.h"

namespace {

constexpr float band_width = 90.0f, band_height = 24.0f;

} // namespace

void paint_progress_spinner(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                            std::int32_t offset) {
    if (!item.composed_bitmap_2)
        return;
    GdipBorrowed<GdipBitmap> picture(item.composed_bitmap_2);
    GdipBitmap copy;
    ItemRect target;
    // A one-time request for the whole bar: it is cleared only once the clone has succeeded, so a
    // failed copy leaves it set for the next call.
    if (item.checked) {
        if (!picture->clone_image(copy))
            return;
        item.checked = 0;
        target = item.inner_rect;
    } else {
        const ItemRect& fill = item.part_rect;
        // The copy starts at 0, 0 of the picture while target keeps the fill's own place; an empty
        // fill draws nothing.
        if (fill.width <= 0 || fill.height <= 0 ||
            !picture->clone_bitmap_area_i(Gdiplus::Rect(0, 0, fill.width, fill.height), PixelFormat32bppARGB,
                                          copy))
            return;
        target = fill;
    }
    {
        GdipGraphics g;
        g.get_image_graphics_context(copy);
        if (item.focus_region)
            g.set_clip_hrgn(item.focus_region);
        g.draw_image_rect_rect(imagelist_ProgressLight, static_cast<float>(offset), 0.0f, band_width,
                               static_cast<float>(item.anim_rect.height), 0.0f, 0.0f, band_width, band_height,
                               Gdiplus::UnitPixel);
    }
    const auto draw = [&](GdipGraphics& graphics) {
        graphics.draw_image_rect_rect(copy, static_cast<float>(target.x), static_cast<float>(target.y),
                                      static_cast<float>(target.width), static_cast<float>(target.height),
                                      0.0f, 0.0f, static_cast<float>(target.width),
                                      static_cast<float>(target.height));
    };
    draw(buffer_graphics);
    draw(window_graphics);
}
