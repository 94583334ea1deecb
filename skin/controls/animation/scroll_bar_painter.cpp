#include "skin/controls/animation/scroll_bar_painter.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/scroll_bar_drawing.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/fade_attributes.h"
#include "skin/core/render/item_cache.h"

namespace {

// The bar's own picture (track and resting arrows) drawn again into its kept image, and the bar
// without its thumb composed anew.
void rebuild_bar_image(SkinItem& item) {
    const ItemRect& r = item.hit_rect;
    if (!ensure_cached_layer(item.kind_background, r.width, r.height))
        return;
    GdipBorrowed<GdipBitmap> image(item.kind_background);
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(*image))
            return;
        g.graphics_clear(0);
        ItemRect rect{0, 0, r.width, r.height};
        if (call_draw_handler(item.draw_handler, item.list_mode ? ItemKind::ListScrollBar : item.kind,
                              item.index, &rect, ItemDrawCode::Paint, g.native(), item.kind_background) == 0)
            draw_scroll_bar_background(g, item.style, 0, 0, r.width, r.height);
        draw_scroll_bar_rows(g, item, nullptr, 1, true);
    }
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
}

} // namespace

void paint_scroll_bar(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      const ScrollBarPaint& paint) {
    const ItemRect& r = item.hit_rect;
    if (!item.under_bitmap || r.width <= 0 || r.height <= 0)
        return; // never rendered
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    if (!item.visible) {
        draw_item_image(buffer_graphics, *under, r);
        if (paint.present)
            draw_item_image(window_graphics, *under, r);
        return;
    }
    if (!paint.use_composed || !item.composed_bitmap)
        rebuild_bar_image(item);
    GdipBitmap frame;
    Gdiplus::GpBitmap* start = item.composed_bitmap ? item.composed_bitmap : item.under_bitmap;
    {
        GdipBorrowed<GdipBitmap> source(start);
        if (!source->clone_bitmap_area_i(Gdiplus::Rect(0, 0, r.width, r.height), PixelFormat32bppARGB, frame))
            return;
    }
    GdipGraphics g;
    if (!g.get_image_graphics_context(frame))
        return;
    draw_scroll_bar_parts(g, item, nullptr, item.disabled ? 4 : 1, true);
    draw_item_image(buffer_graphics, frame, r);
    if (!paint.present)
        return;
    if (!item.disabled) {
        if (paint.hot && paint.pressed) {
            if (r.width > 233)
                g.draw_image_rect_rect(imagelist_ScrollBarHover, (static_cast<float>(r.width) - 233) / 2, 6,
                                       233, 9, 0, 0, 233, 9);
            draw_scroll_bar_rows(g, item, nullptr, 3, true);
            draw_scroll_bar_parts(g, item, nullptr, 3, true);
        } else {
            draw_scroll_bar_rows(g, item, nullptr, 2, true);
            draw_scroll_bar_parts(g, item, nullptr, paint.hot ? 2 : 1, true);
        }
    }
    draw_item_image(window_graphics, frame, r);
}

void paint_scroll_bar_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend) {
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
        draw_scroll_bar_parts(g, item, nullptr, 1, true);
        const auto glow = [&](const GdipImageAttributes* attributes) {
            if (r.width > 233)
                g.draw_image_rect_rect(imagelist_ScrollBarHover, (static_cast<float>(r.width) - 233) / 2, 6,
                                       233, 9, 0, 0, 233, 9, Gdiplus::UnitPixel, attributes);
        };
        if (blend == 100) {
            glow(nullptr);
            draw_scroll_bar_rows(g, item, nullptr, paint_state, true);
            draw_scroll_bar_parts(g, item, nullptr, paint_state, true);
        } else if (blend > 0) {
            GdipImageAttributes fade;
            make_fading_attributes(fade, blend);
            glow(paint_state == 2 ? &fade : nullptr);
            draw_scroll_bar_rows(g, item, &fade, paint_state, true);
            draw_scroll_bar_parts(g, item, &fade, paint_state, true, blend);
        }
    }
    draw_item_image(window_graphics, frame, r);
}
