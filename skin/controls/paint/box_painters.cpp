#include "skin/controls/paint/box_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/painter_steps.h"
#include "skin/controls/edit/edit_drawing.h"

void paint_edit(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        paint_edit_frame(g, 0, 0, r.width, r.height, item.state);
        if (item.image_1) {
            const ItemRect& icon = item.part_rect;
            GdipBorrowed<GdipBitmap> picture(item.image_1);
            g.draw_image_rect(*picture, static_cast<float>(icon.x - r.x), static_cast<float>(icon.y - r.y),
                              static_cast<float>(icon.width), static_cast<float>(icon.height));
        }
    });
    if (!drawn)
        return;
    // The framed box over its background without the text, for the edit drawing to start from (and
    // to take its text area's colour from), as the state painter keeps it.
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    draw_edit_text(graphics, item);
}
