/*
 * Draws animation boxes by calling the item's draw routine first and laying the resting frame, or
 * the disabled picture, over its output. paint_animation_box captures the background and draws
 * straight into the given graphics. paint_animation_box_state needs that saved background: it
 * composes on a copy of it and then transfers the finished picture to the back buffer and, if
 * asked, the window. Both continue with the item that call_item_draw_routine gives back, because
 * the routine may have moved or deleted the record.
 */
#include "skin/controls/paint/animation_box_painters.h"

#include "skin/controls/items/item_store.h"
#include "skin/controls/animation/step_painters.h"

namespace {

constexpr std::int32_t no_frame = -1;
constexpr std::int32_t last_cell_number = 0xFFFF; // larger frame words are native pictures

void draw_native(GdipGraphics& graphics, std::uintptr_t picture, std::int32_t x, std::int32_t y) {
    // The picture is borrowed for the drawing and stays with its owner.
    GdipBorrowed<GdipBitmap> image(reinterpret_cast<void*>(picture));
    graphics.draw_image(*image, static_cast<float>(x), static_cast<float>(y));
}

// The strip's resting look at (x, y): its frame word names a cell or a whole picture; step, when not 0,
// is the frame to show instead of a cell.
void draw_resting_frame(GdipGraphics& graphics, const SkinItem& item, std::int32_t x, std::int32_t y,
                        std::int32_t step) {
    // Disabled takes precedence over the strip: without an image_4 nothing is drawn, not even the
    // resting cell.
    if (item.disabled) {
        if (item.image_4)
            draw_native(graphics, reinterpret_cast<std::uintptr_t>(item.image_4), x, y);
        return;
    }
    const auto* strip = reinterpret_cast<const AnimationStrip*>(item.image_1);
    if (!strip)
        return;
    const AnimationStrip copy = *strip;
    if (copy.background == no_frame)
        return;
    // The step replaces a cell number but never a whole picture: with background 0, step 3 draws
    // cell 3 and step 0 draws cell 0.
    if (copy.background > last_cell_number)
        draw_native(graphics, static_cast<std::uintptr_t>(copy.background), x, y);
    else
        draw_animation_cell(graphics, copy, x, y, step != 0 ? step : copy.background);
}

} // namespace

void paint_animation_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    ItemRect r = item.hit_rect;
    // Captured even for a hidden box, since move_item refuses an item without a saved background.
    capture_item_background(bitmap, item.under_bitmap, r, item.paint_suppressed);
    if (!item.visible)
        return;
    SkinItem* box = call_item_draw_routine(item, ItemKind::AnimationBox, &r, ItemDrawCode::Paint,
                                           graphics.native(), nullptr)
                        .item;
    if (box)
        draw_resting_frame(graphics, *box, box->hit_rect.x, box->hit_rect.y, box->anim_step);
}

void paint_animation_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                               const GdipBitmap& buffer_bitmap, SkinItem& item, int hot, int redraw) {
    const ItemRect r = item.hit_rect;
    if (!item.under_bitmap)
        return;
    if (item.list_mode) // an overlay follows what lies under it now
        capture_item_background(buffer_bitmap, item.under_bitmap, r, 1);
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    if (!item.visible) {
        draw_item_image(buffer_graphics, *under, r);
        if (redraw)
            draw_item_image(window_graphics, *under, r);
        return;
    }
    // A copy is drawn on, so the saved background stays clean for the next paint.
    GdipBitmap work;
    if (!under->clone_image(work))
        return;
    GdipGraphics g;
    g.get_image_graphics_context(work);
    // The work bitmap covers just the box, so coordinates start at 0: a 32 by 32 box at (100, 50)
    // is passed as {0, 0, 32, 32}.
    ItemRect whole{0, 0, r.width, r.height};
    SkinItem* box =
        call_item_draw_routine(item, ItemKind::AnimationBox, &whole, ItemDrawCode::Paint, g.native(), nullptr)
            .item;
    if (!box)
        return; // the routine deleted the box, which has given its place back already
    draw_resting_frame(g, *box, 0, 0, 0);
    // Transferred before the hot cell is added, so the back buffer keeps the resting look and the
    // animation step reaches the window alone.
    draw_item_image(buffer_graphics, work, r);
    if (!redraw)
        return;
    if (!box->disabled && hot && box->image_1)
        draw_animation_cell(g, *reinterpret_cast<const AnimationStrip*>(box->image_1), 0, 0, box->anim_step);
    draw_item_image(window_graphics, work, r);
}
