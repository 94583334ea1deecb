// State painters of the drawn edit and the progress bar: the look rebuilt over the saved background,
// the plain look into the back buffer, and with redraw onto the window.
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/controls/paint/value_painters.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/controls/edit/edit_drawing.h"

void paint_edit_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      int focused, int redraw) {
    const ItemRect& r = item.hit_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            paint_edit_frame(g, 0, 0, r.width, r.height, item.state);
            if (item.image_1) {
                const ItemRect& icon = item.part_rect;
                GdipBorrowed<GdipBitmap> picture(item.image_1);
                g.draw_image_rect(*picture, static_cast<float>(icon.x - r.x),
                                  static_cast<float>(icon.y - r.y), static_cast<float>(icon.width),
                                  static_cast<float>(icon.height));
            }
        },
        nullptr,
        // The framed box without its text: the edit drawing fills behind its GDI text from it.
        [&](const GdipBitmap& work) { cache_item_bitmap(work, item.composed_bitmap, r.width, r.height); },
        [&](GdipGraphics& g) {
            if (item.disabled || !focused)
                return;
            if (metro_look == 1)
                paint_metro_edit_frame(g, ItemRect{0, 0, r.width, r.height}, 2);
            else
                paint_label_glow(g, ItemRect{0, 0, r.width, r.height});
        },
        [&](GdipGraphics& g) {
            DrawEditTextArgs text;
            text.item_local = true;
            draw_edit_text(g, item, text);
        });
}

void paint_progress_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                          int redraw) {
    const ItemRect& r = item.inner_rect;
    const ProgressLook look = progress_look(item.style);
    const ItemRect& fill = item.part_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            if (look.strip && look.background_cell)
                look.strip(g, ItemRect{0, 0, r.width, r.height}, look.background_cell);
        },
        [&](GdipGraphics& g) {
            if (look.strip && fill.width >= 1 && fill.width <= r.width)
                look.strip(g, ItemRect{0, 0, fill.width, fill.height}, look.bar_cell);
            if (!item.text.text.empty())
                draw_text_gdip(g, 0, 0, r.width, r.height, item.text);
        },
        [&](const GdipBitmap& work) {
            compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width,
                                r.height);
            // The bar as now shown: the spinner's band is laid over a fresh copy of it every frame.
            cache_item_bitmap(work, item.composed_bitmap_2, r.width, r.height);
        },
        nullptr);
}
