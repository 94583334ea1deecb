/*
 * Builds the resting look of group boxes and navigation tiles, and supplies the frame and caption
 * drawing that the group box's state painter reuses. Both render painters pass a drawing callback
 * to paint_item_image, which runs it when the item has no cached image yet. Inside that callback
 * positions are relative to the item's corner, while whatever is drawn afterwards goes straight to
 * the back buffer at full coordinates. The tile adds its picture and selection in that second way,
 * so they stay out of the cached image.
 */
#include "skin/controls/paint/frame_box_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/painter_steps.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"

namespace {

ItemRect caption_area(const SkinItem& item, int ox, int oy) {
    const ItemRect& part = item.part_rect;
    const ItemRect& picture = item.anim_rect;
    // A nonzero picture.x is the sign that a picture stands before the text. The area then starts
    // at the picture and spans both widths: picture x 20 and width 16 with text width 60 give 76
    // pixels from x 20. The height still comes from the text alone.
    if (picture.x != 0)
        return ItemRect{picture.x - ox, part.y - oy, part.width + picture.width, part.height};
    return ItemRect{part.x - ox, part.y - oy, part.width, part.height};
}

} // namespace

void draw_group_box_caption(GdipGraphics& graphics, const SkinItem& item, int ox, int oy) {
    ItemRect box{item.part_rect.x - ox, item.part_rect.y - oy, item.part_rect.width, item.part_rect.height};
    // The caption is only as high as its letters, less than a line of its font. Wine's GDI+ moves a
    // centred line that does not fit down by half the box, under the border's top line, and any line
    // loses what passes the box. A box twice as high, grown away from the alignment's side, places
    // the line where a fitting one goes and keeps it whole.
    const int grown = box.height;
    // With y 30 and height 12, a centred caption gets y 24 and height 24, so its middle stays at
    // 36. A bottom-aligned one gets y 18, so its lower edge stays at 42. Top alignment keeps y and
    // grows downwards.
    if (item.text.align_v == 1)
        box.y -= grown / 2;
    else if (item.text.align_v == 2)
        box.y -= grown;
    box.height += grown;
    draw_text_record(graphics, box, item.text);
}

void draw_group_box_border(GdipGraphics& graphics, int x, int y, int width, int height, int style) {
    const GdipBitmap& list = imagelist_GroupBox;
    // Each style takes 27 pixels of the list, with its left, middle and right parts at offsets 0,
    // 9 and 18; style 2 starts at x 54.
    const auto o = static_cast<float>(27 * style);
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y), w = static_cast<float>(width),
               h = static_cast<float>(height);
    auto piece = [&](float dx, float dy, float dw, float dh, float sx, float sy, float sw, float sh) {
        draw_stretched_piece(graphics, list, Gdiplus::RectF(dx, dy, dw, dh), Gdiplus::RectF(sx, sy, sw, sh));
    };
    piece(fx, fy, 8, 8, o, 0, 8, 8);
    piece(fx + w - 8, fy, 8, 8, o + 18, 0, 8, 8);
    piece(fx, fy + h - 8, 8, 8, o, 18, 8, 8);
    piece(fx + w - 8, fy + h - 8, 8, 8, o + 18, 18, 8, 8);
    // The edges fill what the 8-pixel corners leave, hence w - 16 and h - 16, by stretching a
    // sample 4 pixels long.
    piece(fx + 8, fy, w - 16, 8, o + 9, 0, 4, 8);
    piece(fx + 8, fy + h - 8, w - 16, 8, o + 9, 18, 4, 8);
    piece(fx, fy + 8, 8, h - 16, o, 9, 8, 4);
    piece(fx + w - 8, fy + 8, 8, h - 16, o + 18, 9, 8, 4);
    if (style == 5 || style == 7)
        piece(fx + 8, fy + 8, w - 16, h - 16, o + 9, 9, 4, 4);
}

void draw_group_box_frame(GdipGraphics& graphics, const SkinItem& item, bool relative) {
    const int ox = relative ? item.hit_rect.x : 0, oy = relative ? item.hit_rect.y : 0;
    const ItemRect caption = caption_area(item, ox, oy);
    // Xor with the (infinite) clip leaves everything but the caption open to the border.
    graphics.set_clip_rect_i(caption.x, caption.y, caption.width, caption.height, Gdiplus::CombineModeXor);
    const ItemRect& box = item.inner_rect;
    draw_group_box_border(graphics, box.x - ox, box.y - oy, box.width, box.height, item.style);
    // The clip has to go before the next steps, because the caption's own frame lies exactly in
    // the area it shuts out.
    graphics.reset_clip();
    if (item.list_mode)
        draw_group_box_border(graphics, caption.x, caption.y, caption.width, caption.height, item.style);
    if (item.image_1) {
        GdipBorrowed<GdipBitmap> picture(item.image_1);
        const ItemRect& p = item.anim_rect;
        // The source is the whole picture at its own size, so it is scaled to anim_rect and not
        // cropped.
        graphics.draw_image_rect_rect(*picture, static_cast<float>(p.x - ox), static_cast<float>(p.y - oy),
                                      static_cast<float>(p.width), static_cast<float>(p.height), 0, 0,
                                      static_cast<float>(picture->get_image_width()),
                                      static_cast<float>(picture->get_image_height()));
    }
}

void paint_group_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    paint_item_image(graphics, item, bitmap, item.hit_rect, [&](GdipGraphics& g, const ItemRect& r) {
        draw_group_box_frame(g, item, true);
        if (!item.text.text.empty())
            draw_group_box_caption(g, item, r.x, r.y);
    });
}

void paint_navigation_tile(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.hit_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        draw_text_gdip(g, item.part_rect.x - r.x, item.part_rect.y - r.y, item.part_rect.width,
                       item.part_rect.height, item.text);
    });
    if (!drawn)
        return;
    // This copy is composed from the saved background and the cached text image, so it holds
    // neither picture nor selection, matching what the state painter caches.
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    if (item.image_1) {
        GdipBorrowed<GdipBitmap> picture(item.image_1);
        const ItemRect& icon = item.inner_rect;
        // No r.x or r.y is subtracted here, since this draws into the back buffer and not into the
        // item's image.
        graphics.draw_image_rect(*picture, static_cast<float>(icon.x), static_cast<float>(icon.y),
                                 static_cast<float>(icon.width), static_cast<float>(icon.height));
    }
    if (item.checked) {
        const bool plain = (static_cast<std::uint32_t>(item.style) >> 16) == 1;
        graphics.draw_image_rect_rect(plain ? imagelist_Navigation : imagelist_NavigationEx,
                                      static_cast<float>(r.x), static_cast<float>(r.y),
                                      static_cast<float>(r.width), static_cast<float>(r.height), 75, 0, 74,
                                      69);
    }
}
