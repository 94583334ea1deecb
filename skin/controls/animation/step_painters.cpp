// Switch knobs, the edit-focus glide and animation-box frames.
#include "skin/controls/animation/step_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/item_cache.h"

#include <cstdlib>

namespace {

constexpr float knob_w = 57.0f, knob_h = 23.0f;
constexpr float knob_slide_pitch = 3.0f;
constexpr std::int32_t frame_hot_code = 101, frame_code = 104;

void draw_at(GdipGraphics& graphics, const GdipBitmap& picture, const ItemRect& at) {
    graphics.draw_image_rect_rect(picture, static_cast<float>(at.x), static_cast<float>(at.y),
                                  static_cast<float>(at.width), static_cast<float>(at.height), 0.0f, 0.0f,
                                  static_cast<float>(at.width), static_cast<float>(at.height));
}

void draw_knob(GdipGraphics& graphics, float x, float source_x) {
    graphics.draw_image_rect_rect(imagelist_Switcher, x, 0.0f, knob_w, knob_h, source_x, 0.0f, knob_w,
                                  knob_h);
}

// Stretches one 73 by 24 cell over the whole of r for style 1, which has no separate track or
// knob; source_x picks the look.
void draw_whole_switch(GdipGraphics& graphics, const ItemRect& r, float source_x) {
    graphics.draw_image_rect_rect(imagelist_Switcher_Common, 0.0f, 0.0f, static_cast<float>(r.width),
                                  static_cast<float>(r.height), source_x, 0.0f, 73.0f, 24.0f);
}

// Rebuilds the track layer and the composite without the knob, then draws the knob onto a separate
// copy of the background. The composite is left in the item because draw_sliding_switch starts
// each step from it.
void draw_resting_switch(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                         bool hot, bool pressed, bool to_window) {
    const ItemRect& r = item.inner_rect;
    GdipBitmap b = copy_cached_image(item.under_bitmap);
    if (b.empty())
        return;
    if (ensure_cached_layer(item.kind_background, r.width, r.height)) {
        GdipBorrowed<GdipBitmap> layer(item.kind_background);
        GdipGraphics g;
        if (g.get_image_graphics_context(*layer)) {
            // A layer kept from an earlier draw may hold another look, so it is cleared to
            // transparent first; style 1 leaves it empty, as its one picture is drawn later.
            g.graphics_clear(0);
            if (item.style != 1)
                g.draw_image_rect_rect(imagelist_Switcher, 0.0f, 0.0f, static_cast<float>(r.width),
                                       static_cast<float>(r.height), item.disabled ? 484.0f : 406.0f, 0.0f,
                                       78.0f, 23.0f);
        }
    }
    compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
    GdipGraphics g;
    g.get_image_graphics_context(b);
    if (item.kind_background) {
        GdipBorrowed<GdipBitmap> layer(item.kind_background);
        draw_at(g, *layer, ItemRect{0, 0, r.width, r.height});
    }
    const bool on = item.checked != 0;
    const float knob_x = static_cast<float>(item.hit_rect.x - r.x);
    // The on cells start at 296 and the disabled ones lie 222 further, so a disabled switch that
    // is on reads from 518. In the other style only the track changes when disabled.
    if (item.style == 1)
        draw_whole_switch(g, r, (on ? 296.0f : 0.0f) + (item.disabled ? 222.0f : 0.0f));
    else
        draw_knob(g, knob_x, on ? 174.0f : 0.0f);
    draw_at(buffer_graphics, b, r);
    if (!to_window)
        return;
    if (hot) {
        // Hot and pressed looks reach the window only; the back buffer keeps the plain look.
        if (item.style == 1)
            draw_whole_switch(g, r, pressed ? (on ? 444.0f : 148.0f) : (on ? 370.0f : 74.0f));
        else
            draw_knob(g, knob_x, pressed ? (on ? 290.0f : 116.0f) : (on ? 232.0f : 58.0f));
    }
    draw_at(window_graphics, b, r);
}

// Draws one step of the knob's slide over a copy of the cached composite, which holds the track
// but no knob, so no trace of the former position remains. anim_step is only read here.
void draw_sliding_switch(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                         bool hot, bool to_window) {
    const ItemRect& r = item.inner_rect;
    GdipBitmap b = copy_cached_image(item.composed_bitmap);
    if (b.empty())
        return; // no composite yet: the next static draw makes one
    GdipGraphics g;
    g.get_image_graphics_context(b);
    const bool on = item.checked != 0;
    // The last step uses the resting cell at its fixed end position; earlier ones use the moving
    // cell at 348. With anim_steps 7 and anim_step 2 the knob is at 6 when switching on and at 3 *
    // (7 - 2) = 15 when switching off.
    const bool last = item.anim_step == item.anim_steps;
    if (last)
        draw_knob(g, on ? 21.0f : 0.0f, on ? 174.0f : 0.0f);
    else
        draw_knob(
            g, knob_slide_pitch * static_cast<float>(on ? item.anim_step : item.anim_steps - item.anim_step),
            348.0f);
    draw_at(buffer_graphics, b, r);
    if (!to_window)
        return;
    if (last && hot)
        draw_knob(g, on ? 21.0f : 0.0f, on ? 232.0f : 58.0f);
    draw_at(window_graphics, b, r);
}

} // namespace

// Chooses among three cases: a hidden switch is erased with its saved background, a still one is
// redrawn from its state, and a moving one gets its current slide step. pressed has no effect
// during a slide.
void draw_switch(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, bool hot,
                 bool pressed, bool to_window) {
    if (item.visible == 0) {
        if (!item.under_bitmap)
            return;
        GdipBorrowed<GdipBitmap> under(item.under_bitmap);
        draw_at(buffer_graphics, *under, item.inner_rect);
        if (to_window)
            draw_at(window_graphics, *under, item.inner_rect);
        return;
    }
    if (item.animating == 0) {
        if (item.under_bitmap)
            draw_resting_switch(window_graphics, buffer_graphics, item, hot, pressed, to_window);
        return;
    }
    draw_sliding_switch(window_graphics, buffer_graphics, item, hot, to_window);
}

void paint_moving_frame(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                        const GdipBitmap& back_buffer, const ItemRect& area, const ItemRect& frame,
                        bool final) {
    GdipBitmap copy;
    // The copy is taken before the final glow enters the back buffer; taken afterwards it would
    // already hold that glow, and the window would get it twice.
    if (!back_buffer.clone_bitmap_area_i(Gdiplus::Rect(area.x, area.y, area.width, area.height),
                                         PixelFormat32bppARGB, copy))
        return;
    if (final)
        paint_label_glow(buffer_graphics, frame);
    GdipGraphics g;
    g.get_image_graphics_context(copy);
    // The frame is shifted into the copy's coordinates: frame.x 110 in an area at x 100 becomes
    // 10.
    paint_label_glow(g, ItemRect{frame.x - area.x, frame.y - area.y, frame.width, frame.height});
    draw_at(window_graphics, copy, area);
}

void draw_animation_cell(GdipGraphics& graphics, const AnimationStrip& strip, std::int32_t x, std::int32_t y,
                         std::int32_t cell) {
    // The sign is dropped because a backward hover run counts in negative steps: step -3 shows
    // cell 3. Step 0 and numbers above cell_count draw nothing.
    const std::int32_t n = std::abs(cell);
    if (n < 1 || n > strip.cell_count || strip.image == 0)
        return;
    GdipBorrowed<GdipBitmap> image(reinterpret_cast<void*>(static_cast<std::uintptr_t>(strip.image)));
    const std::int32_t gap = strip.separated ? 1 : 0;
    const std::int32_t width = static_cast<std::int32_t>(image->get_image_width());
    const std::int32_t height = static_cast<std::int32_t>(image->get_image_height());
    // The gaps lie only between cells: an image 103 wide with 4 separated cells gives (103 - 3) /
    // 4 = 25, and cell 3 starts at 2 * 26 = 52. The check above rules out a cell_count of 0.
    const std::int32_t cell_width = (width - gap * (strip.cell_count - 1)) / strip.cell_count;
    graphics.draw_image_point_rect_i(*image, x, y, (n - 1) * (cell_width + gap), 0, cell_width, height);
}

// Builds the frame on a canvas in layers: what lies behind the item, the owner's drawing, the
// strip's background, then the cell. An item with list_mode set takes its base from the back
// buffer, others from their saved background.
void draw_animation_frame_image(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                                const GdipBitmap& back_buffer, SkinItem& item, const AnimationStrip* strip,
                                std::int32_t frame, bool hot) {
    if (item.visible == 0)
        return;
    const ItemRect r = item.hit_rect;
    const bool overlay = item.list_mode != 0;
    GdipBitmap canvas;
    if (overlay) {
        if (!back_buffer.clone_bitmap_area_i(Gdiplus::Rect(r.x, r.y, r.width, r.height), PixelFormat32bppARGB,
                                             canvas) &&
            canvas.create_bitmap(r.width, r.height, PixelFormat32bppARGB)) {
            GdipGraphics g;
            g.get_image_graphics_context(canvas);
            g.draw_image_rect_rect_i(back_buffer, 0, 0, r.width, r.height, r.x, r.y, r.width, r.height);
        }
    } else if (item.under_bitmap) {
        GdipBorrowed<GdipBitmap> under(item.under_bitmap);
        under->clone_image(canvas);
    }
    if (canvas.empty())
        return;
    {
        GdipGraphics g;
        g.get_image_graphics_context(canvas);
        ItemRect whole{0, 0, r.width, r.height};
        // Nothing of the item is read after its routine: the strip is the caller's copy.
        call_item_draw_routine(item, ItemKind::AnimationBox, &whole,
                               static_cast<ItemDrawCode>(hot ? frame_hot_code : frame_code), g.native(),
                               nullptr);
        if (strip) {
            const AnimationStrip copy = *strip;
            // The background lies under the frame cell, so it must be drawn first; a value of 5
            // draws cell 5, and 0 draws nothing because cells count from 1.
            if (copy.background > 0xFFFF) {
                GdipBorrowed<GdipBitmap> background(
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(copy.background)));
                g.draw_image(*background, 0.0f, 0.0f);
            } else if (copy.background != -1) {
                draw_animation_cell(g, copy, 0, 0, copy.background);
            }
            draw_animation_cell(g, copy, 0, 0, frame);
        }
    }
    draw_at(window_graphics, canvas, r);
    // An overlay frame stays out of the back buffer, because the next frame takes its base from
    // there and would otherwise be drawn over this one.
    if (!overlay)
        draw_at(buffer_graphics, canvas, r);
}

// Moves an animation box on by one step and draws it. A looping box wraps from last_frame to
// first_frame whether hot or not; otherwise the hover strip runs up while hot, and a negative
// anim_step counts back towards 0 after the pointer has left.
void advance_animation_frame(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                             const GdipBitmap& back_buffer, SkinItem& item, bool hot) {
    if (item.spinner_on) {
        const auto* loop = reinterpret_cast<const AnimationStrip*>(item.image_1);
        if (!loop)
            return;
        const AnimationStrip strip = *loop;
        if (++item.anim_step > strip.last_frame)
            item.anim_step = strip.first_frame;
        draw_animation_frame_image(window_graphics, buffer_graphics, back_buffer, item, &strip,
                                   item.anim_step, hot);
        return;
    }
    const auto* hover = reinterpret_cast<const AnimationStrip*>(item.image_2);
    if (!(hot || item.anim_step < 0) || !hover)
        return;
    const AnimationStrip strip = *hover;
    ++item.anim_step;
    // Running up ends past last_frame, running back ends at 0: from -3 the calls show cells 2 and
    // 1, then stop. The step is set one before first_frame, because the next run increments before
    // it draws. The ending call draws no frame.
    if (item.anim_step > strip.last_frame || item.anim_step == 0) {
        item.animating = 0;
        item.anim_step = strip.first_frame - 1;
        return;
    }
    draw_animation_frame_image(window_graphics, buffer_graphics, back_buffer, item, &strip, item.anim_step,
                               hot);
}

void draw_animation_frame(GdipGraphics& window_graphics, SkinItem& item, const AnimationStrip* strip,
                          bool pressed) {
    if (item.spinner_on || !item.under_bitmap)
        return; // a looping box has no pressed look
    const ItemRect r = item.hit_rect;
    GdipBitmap copy = copy_cached_image(item.under_bitmap);
    if (copy.empty())
        return;
    {
        GdipGraphics g;
        if (!g.get_image_graphics_context(copy))
            return;
        ItemRect whole{0, 0, r.width, r.height};
        call_item_draw_routine(item, ItemKind::AnimationBox, &whole,
                               pressed ? ItemDrawCode::AnimationPressed : ItemDrawCode::AnimationReleased,
                               g.native(), nullptr);
        if (strip) {
            const AnimationStrip record = *strip;
            if (record.background > 0xFFFF) {
                GdipBorrowed<GdipBitmap> background(
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(record.background)));
                g.draw_image(*background, 0.0f, 0.0f);
            } else if (record.background != -1) {
                draw_animation_cell(g, record, 0, 0, record.background);
            }
            // The last frame stands for both the pressed and the released look; only the code
            // given to the routine differs.
            draw_animation_cell(g, record, 0, 0, record.last_frame);
        }
    }
    draw_at(window_graphics, copy, r); // the back buffer keeps the resting look
}
