/*
 * Builds the item's new picture off screen and copies it out only when it is finished. The plain
 * look is redrawn into item.kind_background and laid over a clone of item.under_bitmap; the
 * callbacks then draw on that clone. The saved background is only read, so the next change of
 * state can start from it again.
 */
#include "skin/controls/paint/state_steps.h"

#include "skin/core/render/item_cache.h"

void paint_item_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      const ItemRect& r, int redraw, const StateDraw& plain, const StateDraw& over,
                      const std::function<void(const GdipBitmap&)>& caches, const StateDraw& extras,
                      const StateDraw& late) {
    if (!item.under_bitmap)
        return;
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    if (!item.visible) {
        draw_item_image(buffer_graphics, *under, r);
        if (redraw)
            draw_item_image(window_graphics, *under, r);
        return;
    }
    GdipBitmap work;
    if (!under->clone_image(work))
        return;
    if (!ensure_cached_layer(item.kind_background, r.width, r.height))
        return;
    GdipBorrowed<GdipBitmap> look(item.kind_background);
    {
        // This scope ends the layer's graphics before the layer is used as a source below.
        // Clearing to 0 makes it fully transparent, so nothing of the former look stays under the
        // new one.
        GdipGraphics graphics;
        graphics.get_image_graphics_context(*look);
        graphics.graphics_clear(0);
        if (plain)
            plain(graphics);
    }
    GdipGraphics graphics;
    graphics.get_image_graphics_context(work);
    graphics.draw_image_rect_rect(*look, 0.0f, 0.0f, static_cast<float>(r.width),
                                  static_cast<float>(r.height), 0.0f, 0.0f, static_cast<float>(r.width),
                                  static_cast<float>(r.height));
    if (over)
        over(graphics);
    if (caches)
        caches(work);
    if (late)
        late(graphics);
    draw_item_image(buffer_graphics, work, r);
    if (redraw) {
        // The back buffer already has its copy, so what extras draws reaches the window alone.
        if (extras)
            extras(graphics);
        draw_item_image(window_graphics, work, r);
    }
}
