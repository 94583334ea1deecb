// State painters of group boxes and navigation tiles, on the steps every state painter shares.
#include "skin/controls/paint/frame_box_painters.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/core/startup/globals.h"

namespace {

// A picture scaled into the inner rectangle, placed relative to the item's area r.
void draw_inner_picture(GdipGraphics& graphics, Gdiplus::GpImage* picture, const ItemRect& inner,
                        const ItemRect& r) {
    // Callers pass the item's picture fields unchecked, so a field left null simply draws nothing.
    if (!picture)
        return;
    // The wrapper only borrows the handle, which the item still needs for its next paint.
    GdipBorrowed<GdipBitmap> image(picture);
    graphics.draw_image_rect(*image, static_cast<float>(inner.x - r.x), static_cast<float>(inner.y - r.y),
                             static_cast<float>(inner.width), static_cast<float>(inner.height));
}

} // namespace

void paint_group_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int redraw) {
    const ItemRect& r = item.hit_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            draw_group_box_frame(g, item, true);
            // Passing the item's corner as origin turns the caption's place into image
            // coordinates: with r.x 40, a caption at x 52 is drawn at 12.
            draw_group_box_caption(g, item, r.x, r.y);
        },
        nullptr, nullptr, nullptr);
}

void paint_navigation_tile_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                                 int hot, int left_down, int redraw) {
    const ItemRect& r = item.hit_rect;
    // Only the text goes into the first step. The pictures and the selection come in later steps,
    // which keeps them out of the copy cached in composed_bitmap.
    paint_item_state(
        window_graphics, buffer_graphics, item, r, redraw,
        [&](GdipGraphics& g) {
            const ItemRect& caption = item.part_rect;
            draw_text_gdip(g, caption.x - r.x, caption.y - r.y, caption.width, caption.height, item.text);
        },
        nullptr,
        // The tile without its picture and selection is what its hover fade starts from.
        [&](const GdipBitmap& work) { cache_item_bitmap(work, item.composed_bitmap, r.width, r.height); },
        [&](GdipGraphics& g) {
            // A held button wins over hover, so image_3 replaces image_2 while both flags are set;
            // with neither set, no backing picture is drawn.
            if (left_down)
                draw_inner_picture(g, item.image_3, item.inner_rect, r);
            else if (hot)
                draw_inner_picture(g, item.image_2, item.inner_rect, r);
        },
        [&](GdipGraphics& g) {
            draw_inner_picture(g, item.image_1, item.inner_rect, r);
            if (!item.checked)
                return;
            // The upper 16 bits of style choose the image list: 0x00010002 gives 1 and so
            // imagelist_Navigation. The unsigned cast keeps a negative style from shifting in sign
            // bits. paint_navigation_tile makes the same choice, and the two must agree.
            const bool plain = (static_cast<std::uint32_t>(item.style) >> 16) == 1;
            g.draw_image_rect_rect(plain ? imagelist_Navigation : imagelist_NavigationEx, 0, 0,
                                   static_cast<float>(r.width), static_cast<float>(r.height), 75, 0, 74, 69);
        });
}
