/*
 * Stretches nine pieces of one skin image over a rectangle: corners keep their size, edges stretch
 * along one axis and the body along both. A second step repaints the inside of the top band in a
 * colour read from that image. The item painter runs both through paint_item_image, which caches
 * the result, and refreshes the composed bitmap only if the item was drawn.
 */
#include "skin/controls/paint/list_border_painters.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/controls/paint/painter_steps.h"
#include "skin/core/render/draw_guards.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/render/item_cache.h"
#include "skin/core/startup/globals.h"

namespace {

// These sizes also appear as source sizes in the piece calls; as long as both agree the corners
// are drawn unscaled.
constexpr float top_band = 27;
constexpr float bottom_band = 6;
constexpr float side = 4;
// This pixel lies in the column and the first row that the body piece is stretched from, so the
// fill matches the body.
constexpr int body_colour_x = 5, body_colour_y = 28;

} // namespace

void paint_list_border_frame(GdipGraphics& graphics, int x, int y, int width, int height) {
    const GdipBitmap& list = imagelist_ListBorder;
    GdipImageAttributes attributes;
    attributes.create_image_attributes();
    // Mirrored tiling keeps the half-pixel centre strips from sampling past the cell's edge.
    attributes.set_image_attributes_wrap_mode(Gdiplus::WrapModeTileFlipXY);
    NearestNeighbourScope nearest(graphics);
    graphics.set_pixel_offset_mode(Gdiplus::PixelOffsetModeHalf);
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y), w = static_cast<float>(width),
               h = static_cast<float>(height);
    // At 100 by 200 the body is 167 high and the middle 92 wide. A height of 33 or a width of 8
    // leaves nothing to stretch.
    const float body = h - top_band - bottom_band;
    const float middle = w - 2 * side;
    const auto piece = [&](float dx, float dy, float dw, float dh, float sx, float sy, float sw, float sh) {
        draw_stretched_piece(graphics, list, Gdiplus::RectF(dx, dy, dw, dh), Gdiplus::RectF(sx, sy, sw, sh),
                             &attributes);
    };
    // With the half-pixel offset a point samples the pixel it falls in, so the stretched strips keep a
    // quarter pixel clear of their pixels' edges, where rounding would pick a neighbour outside the strip.
    constexpr float centre_x = 5.25f, centre_w = 0.5f, body_y = 28.25f, body_h = 29.5f;
    // Three rows from top to bottom, each left, middle, right. The source cell is 11 by 85 pixels:
    // the right side starts at 7 and the bottom band at 79.
    piece(fx, fy, side, top_band, 0, 0, 4, 27);
    piece(fx + side, fy, middle, top_band, centre_x, 0, centre_w, 27);
    piece(fx + w - side, fy, side, top_band, 7, 0, 4, 27);
    piece(fx, fy + top_band, side, body, 0, body_y, 4, body_h);
    piece(fx + side, fy + top_band, middle, body, centre_x, body_y, centre_w, body_h);
    piece(fx + w - side, fy + top_band, side, body, 7, body_y, 4, body_h);
    piece(fx, fy + h - bottom_band, side, bottom_band, 0, 79, 4, 6);
    piece(fx + side, fy + h - bottom_band, middle, bottom_band, centre_x, 79, centre_w, 6);
    piece(fx + w - side, fy + h - bottom_band, side, bottom_band, 7, 79, 4, 6);
}

void paint_list_border_rect(GdipGraphics& graphics, int x, int y, int width, int height) {
    paint_list_border_frame(graphics, x, y, width, height);
    GdipSolidBrush body;
    // If the brush cannot be made, the frame stays with its own top band.
    if (!body.create_solid_fill(imagelist_ListBorder.bitmap_get_pixel(body_colour_x, body_colour_y)))
        return;
    // Starting one pixel in keeps the outer border line visible. The fill is as high as the band
    // but begins a row lower, so it also covers the body's first row.
    graphics.fill_rectangle(body, static_cast<float>(x + 1), static_cast<float>(y + 1),
                            static_cast<float>(width - 2), top_band);
}

void paint_list_border(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.inner_rect;
    // The content draws at 0, 0 because it paints the item's own image, not the window;
    // paint_item_image places that image at r.
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        paint_list_border_rect(g, 0, 0, r.width, r.height);
    });
    // Composing needs the saved background and the item image, both of which paint_item_image has
    // prepared by then.
    if (drawn)
        compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
}
