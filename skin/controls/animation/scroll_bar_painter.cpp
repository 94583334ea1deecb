/*
 * Composes a scroll bar off screen and copies it out whole, so half-drawn stages do not show. A
 * full paint starts from the cached bar without its thumb, rebuilt first if needed, adds the
 * thumb, fills the back buffer with the resting look and only then draws the hot or pressed look
 * over the same frame for the window. The hover fade starts from the same cache. Drawing calls may
 * return another record or nullptr, so later steps go on with the returned pointer.
 */
#include "skin/controls/animation/scroll_bar_painter.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/scroll_bar_drawing.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/fade_attributes.h"
#include "skin/core/render/item_cache.h"

namespace {

// The bar's own picture (track and resting arrows) drawn again into a new kept image, and the bar without
// its thumb composed anew. The picture is drawn into an image of its own and kept only after the routine
// has run: a routine that deletes the bar releases the bar's kept images.
SkinItem* rebuild_bar_image(SkinItem& item) {
    // Copied by value, because the draw routine below may delete the item this rectangle belongs
    // to.
    const ItemRect r = item.hit_rect;
    GdipBitmap image;
    if (!image.create_bitmap(r.width, r.height, PixelFormat32bppARGB))
        return &item;
    SkinItem* bar = nullptr;
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(image))
            return &item;
        ItemRect rect{0, 0, r.width, r.height};
        const DrawRoutineCall call =
            call_item_draw_routine(item, item.list_mode ? ItemKind::ListScrollBar : item.kind, &rect,
                                   ItemDrawCode::Paint, g.native(), image.bitmap());
        bar = call.item;
        if (!bar)
            return nullptr;
        // A result of 0 leaves the background to the standard drawing; any other result keeps what
        // the routine drew.
        if (call.result == 0)
            draw_scroll_bar_background(g, bar->style, 0, 0, r.width, r.height);
        draw_scroll_bar_rows(g, *bar, nullptr, 1, true);
    }
    // The old image is released before its slot is overwritten, and detach() hands the new one to
    // the item, so the local wrapper does not free it on return.
    release_cached_image(bar->kind_background);
    bar->kind_background = static_cast<Gdiplus::GpBitmap*>(image.detach());
    compose_item_bitmap(bar->under_bitmap, bar->kind_background, bar->composed_bitmap, r.width, r.height);
    return bar;
}

} // namespace

SkinItem* paint_scroll_bar(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           const ScrollBarPaint& paint) {
    const ItemRect r = item.hit_rect;
    if (!item.under_bitmap || r.width <= 0 || r.height <= 0)
        return &item; // never rendered
    if (!item.visible) {
        GdipBorrowed<GdipBitmap> under(item.under_bitmap);
        draw_item_image(buffer_graphics, *under, r);
        if (paint.present)
            draw_item_image(window_graphics, *under, r);
        return &item;
    }
    SkinItem* bar = &item;
    if (!paint.use_composed || !bar->composed_bitmap)
        bar = rebuild_bar_image(*bar);
    if (!bar)
        return nullptr;
    GdipBitmap frame;
    // If the rebuild left no composed image, the saved background is the start, so the thumb can
    // still be drawn.
    Gdiplus::GpBitmap* start = bar->composed_bitmap ? bar->composed_bitmap : bar->under_bitmap;
    {
        GdipBorrowed<GdipBitmap> source(start);
        if (!source->clone_bitmap_area_i(Gdiplus::Rect(0, 0, r.width, r.height), PixelFormat32bppARGB, frame))
            return bar;
    }
    GdipGraphics g;
    if (!g.get_image_graphics_context(frame))
        return bar;
    bar = draw_scroll_bar_parts(g, *bar, nullptr, bar->disabled ? 4 : 1, true);
    if (!bar)
        return nullptr;
    // The resting frame must reach the back buffer here, before the hot or pressed look is drawn
    // over the same image.
    draw_item_image(buffer_graphics, frame, r);
    if (!paint.present)
        return bar;
    if (!bar->disabled) {
        if (paint.hot && paint.pressed) {
            // The glow is 233 pixels wide and centred: a bar 333 wide gets it at x = 50, and one
            // of 233 or less gets none.
            if (r.width > 233)
                g.draw_image_rect_rect(imagelist_ScrollBarHover, (static_cast<float>(r.width) - 233) / 2, 6,
                                       233, 9, 0, 0, 233, 9);
            draw_scroll_bar_rows(g, *bar, nullptr, 3, true);
            bar = draw_scroll_bar_parts(g, *bar, nullptr, 3, true);
        } else {
            draw_scroll_bar_rows(g, *bar, nullptr, 2, true);
            bar = draw_scroll_bar_parts(g, *bar, nullptr, paint.hot ? 2 : 1, true);
        }
    }
    draw_item_image(window_graphics, frame, r);
    return bar;
}

void paint_scroll_bar_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend) {
    const ItemRect r = item.hit_rect;
    if (r.width <= 0 || r.height <= 0)
        return;
    GdipBitmap frame = copy_cached_image(item.composed_bitmap);
    if (frame.empty())
        return;
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(frame))
            return;
        // The resting thumb goes in first, since the cached image has none; at blend 0 nothing
        // more is added and this is the whole frame.
        SkinItem* bar = draw_scroll_bar_parts(g, item, nullptr, 1, true);
        if (!bar)
            return;
        const auto glow = [&](const GdipImageAttributes* attributes) {
            if (r.width > 233)
                g.draw_image_rect_rect(imagelist_ScrollBarHover, (static_cast<float>(r.width) - 233) / 2, 6,
                                       233, 9, 0, 0, 233, 9, Gdiplus::UnitPixel, attributes);
        };
        if (blend == 100) {
            glow(nullptr);
            draw_scroll_bar_rows(g, *bar, nullptr, paint_state, true);
            draw_scroll_bar_parts(g, *bar, nullptr, paint_state, true);
        } else if (blend > 0) {
            GdipImageAttributes fade;
            make_fading_attributes(fade, blend);
            // Only the hot state fades its glow; for the pressed state it is drawn in full from
            // the first step, while rows and parts still fade.
            glow(paint_state == 2 ? &fade : nullptr);
            draw_scroll_bar_rows(g, *bar, &fade, paint_state, true);
            draw_scroll_bar_parts(g, *bar, &fade, paint_state, true, blend);
        }
    }
    draw_item_image(window_graphics, frame, r);
}
