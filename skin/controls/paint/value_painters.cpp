/*
 * Draws sliders, switches and progress bars in two stages. The paint functions first have
 * paint_item_image run a callback that draws in the item's own coordinates, and stop if it returns
 * false; then they rebuild composed_bitmap and draw the remaining parts straight into the target
 * graphics at the item's real position. Tracks and bars share draw_strip, which cuts one numbered
 * cell of an image list into two fixed caps and a stretched middle. progress_look links a style
 * number to its strip routine and cells.
 */
#include "skin/controls/paint/value_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/painter_steps.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"

namespace {

// Where a strip's pieces lie in its cell: cap width c, height h, cell pitch, middle column at m
// (s wide), right cap at k.
struct StripGeometry {
    // All values are pixels in the source image. With {7, 28, 18, 8, 10, 0.1f}, cell 1 has its
    // left cap at 0 to 7, its middle sample at 8 and its right cap at 10 to 17, and cell 2 starts
    // at 18. The callers fill the fields by position, so their order matters.
    float cap, height, pitch, middle, right, column;
};

// Only the position and width of rect count; the height drawn is the strip's own.
void draw_strip(GdipGraphics& graphics, const GdipBitmap& image, const StripGeometry& g, const ItemRect& rect,
                int cell) {
    if (image.empty() || cell < 1)
        return;
    // Cells count from 1, so with a pitch of 18 cell 3 starts at 36.
    const float o = static_cast<float>(cell - 1) * g.pitch;
    const float x = static_cast<float>(rect.x), y = static_cast<float>(rect.y);
    float w = static_cast<float>(rect.width);
    if (w < 2 * g.cap)
        w = 0; // too narrow for a middle: the two caps side by side
    graphics.draw_image_rect_rect(image, x, y, g.cap, g.height, o, 0, g.cap, g.height);
    // At exactly two caps' width there is nothing left to stretch, so the middle is skipped.
    if (w > 2 * g.cap)
        draw_stretched_line(graphics, image, Gdiplus::RectF(x + g.cap, y, w - 2 * g.cap, g.height),
                            Gdiplus::RectF(o + g.middle, 0, g.column, g.height));
    // With caps of 7, a width of 100 puts the right cap at x + 93 and a width of 14 at x + 7. A
    // width of 10 also gives x + 7, so the strip then takes 14 pixels and reaches past rect.
    const float right_x = w == 0 ? x + g.cap : x + w - g.cap;
    graphics.draw_image_rect_rect(image, right_x, y, g.cap, g.height, o + g.right, 0, g.cap, g.height);
}

// Switches the graphics to nearest neighbour for the life of the object and puts the former mode
// back at the end of the scope. Nothing is set when that mode was already on. Copying is ruled out
// so that the mode is restored once, and the graphics must outlive the object.
class NearestNeighbour {
  public:
    explicit NearestNeighbour(GdipGraphics& graphics)
        : graphics_(graphics), saved_(graphics.get_interpolation_mode()) {
        if (saved_ != Gdiplus::InterpolationModeNearestNeighbor)
            graphics_.set_interpolation_mode(Gdiplus::InterpolationModeNearestNeighbor);
    }
    ~NearestNeighbour() {
        if (saved_ != Gdiplus::InterpolationModeNearestNeighbor)
            graphics_.set_interpolation_mode(saved_);
    }
    NearestNeighbour(const NearestNeighbour&) = delete;
    NearestNeighbour& operator=(const NearestNeighbour&) = delete;

  private:
    GdipGraphics& graphics_;
    Gdiplus::InterpolationMode saved_;
};

// Moves an area into the coordinates of an image whose origin is the corner of r: an area at x 120
// in an item at x 100 comes out at 20.
ItemRect relative(const ItemRect& area, const ItemRect& r) {
    return ItemRect{area.x - r.x, area.y - r.y, area.width, area.height};
}

} // namespace

void draw_slider_track_image(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    // The object needs its name: an unnamed temporary would restore the mode before the strip is
    // drawn.
    NearestNeighbour nearest(graphics);
    draw_strip(graphics, imagelist_SliderBkg, {7, 28, 18, 8, 10, 0.1f}, rect, cell);
}

void draw_slider_fill_image(GdipGraphics& graphics, const ItemRect& rect) {
    NearestNeighbour nearest(graphics);
    // The pitch can be 0 because only cell 1 is asked for.
    draw_strip(graphics, imagelist_SliderProgress, {5, 9, 0, 6, 8, 0.1f}, rect, 1);
}

void paint_slider_track(GdipGraphics& graphics, int x, int y, int width, int height, int cell) {
    draw_slider_track_image(graphics, ItemRect{x, y, width, height}, cell);
}

void paint_slider_fill(GdipGraphics& graphics, int x, int y, int width, int height) {
    draw_slider_fill_image(graphics, ItemRect{x, y, width, height});
}

void draw_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_Progress, {7, 34, 20, 8, 12, 0.1f}, rect, cell);
}
void draw_texture_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_TextureProgress, {5, 14, 14, 6, 8, 0.01f}, rect, cell);
}
void draw_user_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_UserProgress, {5, 13, 14, 6, 8, 0.01f}, rect, cell);
}
void draw_task_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_TaskProgress, {6, 24, 16, 7, 9, 0.01f}, rect, cell);
}
void draw_glass_progress_a_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_GlassProgressA, {6, 23, 16, 7, 9, 0.01f}, rect, cell);
}
void draw_glass_progress_b_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_GlassProgressB, {6, 23, 16, 7, 9, 0.01f}, rect, cell);
}
void draw_bt_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_BtProgress, {4, 7, 12, 5, 7, 0.01f}, rect, cell);
}
void draw_rgl_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_RglProgress, {3, 13, 11, 5, 7, 0.01f}, rect, cell);
}
void draw_colour_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_ColorProgress, {6, 13, 16, 7, 9, 0.01f}, rect, cell);
}
void draw_health_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell) {
    draw_strip(graphics, imagelist_HealthProgress, {7, 13, 18, 8, 10, 0.01f}, rect, cell);
}

// Unknown styles give a null strip, so callers must test it before the call.
ProgressLook progress_look(int style) {
    switch (style) {
    case 1:
        return {draw_progress_strip, 1, 2};
    case 2:
        return {draw_texture_progress_strip, 1, 2};
    case 3:
        return {draw_texture_progress_strip, 3, 4};
    case 4:
        return {draw_user_progress_strip, 1, 2};
    case 5:
        return {draw_user_progress_strip, 1, 3};
    case 6:
        return {draw_task_progress_strip, 1, 2};
    case 7:
        return {draw_task_progress_strip, 1, 4};
    case 8:
        return {draw_glass_progress_a_strip, 1, 2};
    case 9:
        return {draw_glass_progress_a_strip, 1, 4};
    case 10:
        return {draw_glass_progress_b_strip, 1, 2};
    case 11:
        return {draw_bt_progress_strip, 1, 2};
    default:
        break;
    }
    // These last three groups have no background cell, and the style picks the bar cell 1 to 4:
    // style 14 gives cell 3, style 16 cell 1.
    if (style >= 12 && style <= 15)
        return {draw_rgl_progress_strip, 0, style - 11};
    if (style >= 16 && style <= 19)
        return {draw_colour_progress_strip, 0, style - 15};
    if (style >= 20 && style <= 23)
        return {draw_health_progress_strip, 0, style - 19};
    return {};
}

void paint_slider(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.inner_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        // The style doubles as the track's cell number; style 0 leaves the track out and draws the
        // fill alone.
        if (item.style != 0)
            paint_slider_track(g, 0, 0, r.width, r.height, item.style);
        const ItemRect fill = relative(item.part_rect, r);
        paint_slider_fill(g, fill.x, fill.y, fill.width, fill.height);
    });
    if (!drawn)
        return;
    // This picture is put together from the saved background and the item's layer, without the
    // thumb. The capture into composed_bitmap_2 comes after the thumb is drawn, so keep the two
    // steps on their own sides of it.
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    draw_slider_thumb(graphics, item.hit_rect.x, item.hit_rect.y, 1);
    capture_item_background(bitmap, item.composed_bitmap_2, r, item.paint_suppressed);
}

void paint_switch(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.inner_rect;
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        // Style 1 draws nothing here because its whole switch is a single picture, drawn further
        // down. For the others the enabled track lies at 406 and the disabled one right after it,
        // at 406 + 78 = 484.
        if (item.style != 1 && !imagelist_Switcher.empty())
            g.draw_image_rect_rect(imagelist_Switcher, 0, 0, static_cast<float>(r.width),
                                   static_cast<float>(r.height), item.disabled ? 484.0f : 406.0f, 0, 78, 23);
    });
    if (!drawn)
        return;
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    if (item.style == 1) {
        if (imagelist_Switcher_Common.empty())
            return;
        // The two offsets add up, giving four pictures: 0 for off, 222 for off and disabled, 296
        // for on, 518 for on and disabled.
        const float sx = (item.checked ? 296.0f : 0.0f) + (item.disabled ? 222.0f : 0.0f);
        graphics.draw_image_rect_rect(imagelist_Switcher_Common, static_cast<float>(r.x),
                                      static_cast<float>(r.y), static_cast<float>(r.width),
                                      static_cast<float>(r.height), sx, 0, 73, 24);
        return;
    }
    if (imagelist_Switcher.empty())
        return;
    // The knob's place comes from hit_rect, so that must match the checked state before painting;
    // checked itself only selects the picture.
    const ItemRect& knob = item.hit_rect;
    graphics.draw_image_rect_rect(imagelist_Switcher, static_cast<float>(knob.x), static_cast<float>(knob.y),
                                  static_cast<float>(knob.width), static_cast<float>(knob.height),
                                  item.checked ? 174.0f : 0.0f, 0, 57, 23);
}

void paint_progress(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    const ItemRect& r = item.inner_rect;
    const ProgressLook look = progress_look(item.style);
    const bool drawn = paint_item_image(graphics, item, bitmap, r, [&](GdipGraphics& g, const ItemRect&) {
        // A background cell of 0, as in styles 12 to 23, leaves the layer without a strip.
        if (look.strip && look.background_cell)
            look.strip(g, ItemRect{0, 0, r.width, r.height}, look.background_cell);
    });
    if (!drawn)
        return;
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    // The test for a width above 0 is needed because draw_strip would still draw both caps for an
    // empty bar. A bar wider than the item is left out as a whole, not cut to fit.
    if (look.strip && item.part_rect.width > 0 && item.part_rect.width <= r.width)
        look.strip(graphics, item.part_rect, look.bar_cell);
    // The text comes after the bar so that it stays readable on top of it.
    draw_text_record(graphics, r, item.text);
    capture_item_background(bitmap, item.composed_bitmap_2, r, item.paint_suppressed);
}
