// Hover frames of image boxes, sliders and switches.
#include "skin/controls/animation/value_hover_painters.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/value_painters.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/fade_attributes.h"
#include "skin/core/render/item_cache.h"

#include <vector>

namespace {

// Tells an image box's draw routine which copy it is being offered: 106 for the back buffer, 107
// for the window.
constexpr std::int32_t buffer_draw_code = 106, window_draw_code = 107;

// An image box's draw routine: (window, draw code, kind code, index, paint state, opaque, native graphics,
// native frame bitmap, source rectangle, item rectangle) -> non-zero when it drew the frame itself.
using ImageBoxDrawRoutine = std::int32_t(__stdcall*)(HWND hwnd, std::int32_t code, std::int32_t kind,
                                                     std::int32_t index, std::int32_t paint_state,
                                                     std::int32_t opaque, Gdiplus::GpGraphics* graphics,
                                                     Gdiplus::GpImage* bitmap, ItemRect* source,
                                                     ItemRect* rect);

// Fading attributes at alpha percent; none (opaque) at 100.
struct Fade {
    explicit Fade(int percent) { make_fading_attributes(attributes, percent); }
    const GdipImageAttributes* get() const { return attributes.empty() ? nullptr : &attributes; }
    GdipImageAttributes attributes;
};

// Scales the whole picture to w by h at the origin of g, so g has to be a graphics on the item's
// own frame and not on the window. The picture must not be null; the callers test it first.
void stretch(GdipGraphics& g, Gdiplus::GpImage* picture, int w, int h, const Fade& fade) {
    GdipBorrowed<GdipBitmap> image(picture);
    const float sw = static_cast<float>(image->get_image_width()),
                sh = static_cast<float>(image->get_image_height());
    g.draw_image_rect_rect(*image, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, sw,
                           sh, Gdiplus::UnitPixel, fade.get());
}

// Copies without scaling. The frame's origin is the item's corner, so source_y counts from the top
// of the item while to is in the target's coordinates.
void copy_rect(GdipGraphics& target, const GdipBitmap& frame, const ItemRect& to, int source_y = 0) {
    target.draw_image_rect_rect_i(frame, to.x, to.y, to.width, to.height, 0, source_y, to.width, to.height);
}

// The band of the slider that holds the thumb.
void copy_thumb_band(GdipGraphics& target, const GdipBitmap& frame, const SkinItem& item) {
    // Turns the thumb's top into a row of the frame. With inner_rect.y 100 and a thumb at y 130
    // that is 20 high, frame rows 30 to 49 go to y 130. The band spans the full inner width, so
    // what the thumb left behind by moving sideways is covered too.
    const int band_y = item.hit_rect.y - item.inner_rect.y;
    copy_rect(target, frame,
              ItemRect{item.inner_rect.x, item.hit_rect.y, item.inner_rect.width, item.hit_rect.height},
              band_y);
}

} // namespace

void paint_image_box_hover(HWND hwnd, GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                           SkinItem& item, int hot, int paint_state, int blend) {
    const int w = item.hit_rect.width, h = item.hit_rect.height;
    if (w <= 0 || h <= 0)
        return;
    // The cross-fade starts from under_bitmap because the normal picture is then drawn separately
    // at falling strength. In the other cases composed_bitmap is the starting look and only the
    // state picture is added.
    const bool cross_fade = item.style == 1 && hot == 1;
    GdipBitmap frame = copy_cached_or_blank(cross_fade ? item.under_bitmap : item.composed_bitmap, w, h);
    if (frame.empty())
        return;
    {
        // The graphics ends with this block, before the frame serves as the source of the copies
        // below.
        GdipGraphics g;
        g.get_image_graphics_context(frame);
        // The two pictures share the blend: at 30 the normal one is drawn at 70 percent and the
        // state picture at 30. At 100 the normal one is left out altogether.
        if (cross_fade && item.image_1 && blend < 100)
            stretch(g, item.image_1, w, h, Fade(blend == 0 ? 100 : 100 - blend));
        // paint_state 1 has no picture of its own, and a state outside 1 to 4 is treated alike:
        // the frame then goes out without an overlay.
        Gdiplus::GpImage* const states[] = {nullptr, item.image_2, item.image_3, item.image_4};
        Gdiplus::GpImage* state_picture =
            paint_state >= 1 && paint_state <= 4 ? states[paint_state - 1] : nullptr;
        if (state_picture && blend != 0)
            stretch(g, state_picture, w, h, Fade(blend));
    }
    const auto routine = reinterpret_cast<ImageBoxDrawRoutine>(item.draw_handler);
    // Offers the finished frame to the routine and copies it only if the routine is absent or
    // returns 0. Both rectangles are fresh for each call, and the fallback copy uses
    // item.hit_rect, so a routine that changes them affects neither the fallback nor the next
    // call.
    const auto hand_over = [&](GdipGraphics& target, std::int32_t code) {
        ItemRect source{0, 0, w, h};
        ItemRect rect = item.hit_rect;
        if (routine &&
            routine(hwnd, code, static_cast<std::int32_t>(ItemKind::ImageBox), item.index, paint_state,
                    blend == 100 ? 1 : 0, target.native(), frame.image(), &source, &rect) != 0)
            return; // the routine drew this copy itself
        copy_rect(target, frame, item.hit_rect);
    };
    // Both calls pass the same frame bitmap, so whatever the routine draws into it during the
    // buffer call also shows in the window call.
    hand_over(buffer_graphics, buffer_draw_code);
    hand_over(window_graphics, window_draw_code);
}

void paint_slider_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                        int paint_state, int blend) {
    const ItemRect& r = item.inner_rect;
    // redraw_slider leaves the track with the normal thumb in composed_bitmap_2. At blend 0 that
    // copy goes out unchanged; otherwise the state's thumb is laid over it.
    GdipBitmap frame = copy_cached_or_blank(item.composed_bitmap_2, r.width, r.height);
    if (frame.empty())
        return;
    if (blend != 0) {
        GdipGraphics g;
        g.get_image_graphics_context(frame);
        const Fade fade(blend);
        draw_slider_thumb(g, item.hit_rect.x - r.x, item.hit_rect.y - r.y, paint_state, fade.get());
    }
    copy_thumb_band(buffer_graphics, frame, item);
    copy_thumb_band(window_graphics, frame, item);
}

void redraw_slider(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                   int pressed, int dragging, int to_window) {
    if (!item.under_bitmap)
        return;
    const ItemRect& r = item.inner_rect;
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    // A hidden slider is erased by putting its background back; the cached pictures are left
    // alone.
    if (item.visible == 0) {
        copy_rect(buffer_graphics, *under, r);
        if (to_window == 1)
            copy_rect(window_graphics, *under, r);
        return;
    }
    // The drawing goes onto a clone, so under_bitmap keeps the bare background for the next
    // redraw.
    GdipBitmap work;
    if (!under->clone_image(work))
        return;
    Gdiplus::GpBitmap* track = item.composed_bitmap;
    // A drag reuses composed_bitmap as it stands and skips rebuilding the track. When not
    // dragging, or when there is no such picture yet, track and fill are drawn anew from the
    // current part_rect.
    if (!(dragging == 1 && item.composed_bitmap)) {
        if (ensure_cached_layer(item.kind_background, r.width, r.height)) {
            GdipBorrowed<GdipBitmap> layer(item.kind_background);
            GdipGraphics g;
            g.get_image_graphics_context(*layer);
            // The layer is kept between redraws; without clearing it, a longer fill from before
            // would remain visible beside a shorter one.
            g.graphics_clear(0);
            if (item.style != 0)
                paint_slider_track(g, 0, 0, r.width, r.height, item.style);
            paint_slider_fill(g, item.part_rect.x - r.x, item.part_rect.y - r.y, item.part_rect.width,
                              item.part_rect.height);
        }
        compose_item_bitmap(item.under_bitmap, item.kind_background, item.composed_bitmap, r.width, r.height);
        // The bare layer is enough here because work already holds the background. It may still be
        // null if the layer could not be made, hence the test before it is drawn.
        track = item.kind_background;
    }
    const int tx = item.hit_rect.x - r.x, ty = item.hit_rect.y - r.y;
    {
        GdipGraphics g;
        g.get_image_graphics_context(work);
        if (track) {
            GdipBorrowed<GdipBitmap> picture(track);
            g.draw_image_rect_rect_i(*picture, 0, 0, r.width, r.height, 0, 0, r.width, r.height);
        }
        draw_slider_thumb(g, tx, ty, 1);
        // Has to happen before the hot or pressed thumb is drawn: paint_slider_hover fades from
        // this picture and needs the normal thumb in it. The back buffer gets the same resting
        // look.
        cache_item_bitmap(work, item.composed_bitmap_2, r.width, r.height);
        copy_rect(buffer_graphics, work, r);
        if (to_window != 1)
            return;
        // The normal thumb is already there; drawn twice its soft edge would darken.
        if (hot == 1)
            draw_slider_thumb(g, tx, ty, pressed == 1 ? 3 : 2);
    }
    if (dragging == 1)
        copy_thumb_band(window_graphics, work, item);
    else
        copy_rect(window_graphics, work, r);
}

void paint_switch_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend) {
    const int w = item.hit_rect.width, h = item.hit_rect.height;
    if (w <= 0 || h <= 0)
        return;
    GdipBitmap frame;
    if (item.composed_bitmap) {
        GdipBorrowed<GdipBitmap> composed(item.composed_bitmap);
        // A checked switch takes its background from the right end of composed_bitmap: with an
        // inner width of 120 and a knob 57 wide, the piece starts at x 63. Unchecked, it starts at
        // 0.
        const int x0 = item.checked ? item.inner_rect.width - w : 0;
        composed->clone_bitmap_area_i(Gdiplus::Rect(x0, 0, w, h), PixelFormat32bppARGB, frame);
    }
    // Without a usable background piece the knob is drawn on a new bitmap of the same size.
    if (frame.empty() && !frame.create_bitmap(w, h, PixelFormat32bppARGB))
        return;
    {
        GdipGraphics g;
        g.get_image_graphics_context(frame);
        const bool on = item.checked != 0;
        const bool one_piece = item.style == 1;
        const GdipBitmap& list = one_piece ? imagelist_Switcher_Common : imagelist_Switcher;
        // The pitch is one pixel more than the cell width, which skips a gap between cells. The
        // checked cells start at 296 = 4 * 74 or 174 = 3 * 58. A checked one-piece switch in state
        // 3 therefore reads from 296 + 2 * 74 = 444.
        const float cell_w = one_piece ? 73.0f : 57.0f, cell_h = one_piece ? 24.0f : 23.0f;
        const float pitch = one_piece ? 74.0f : 58.0f;
        const float base = on ? (one_piece ? 296.0f : 174.0f) : 0.0f;
        const auto draw = [&](float source_x, const GdipImageAttributes* attributes) {
            g.draw_image_rect_rect(list, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), source_x,
                                   0.0f, cell_w, cell_h, Gdiplus::UnitPixel, attributes);
        };
        // The resting cell is drawn at full strength first, so a weak blend shows it through the
        // fading cell.
        draw(base, nullptr);
        // The hot cell follows the resting one and the pressed cell comes after it, as the switch's
        // own painter draws them, so the fade ends on the look the next repaint shows.
        if (blend != 0 && (paint_state == 2 || paint_state == 3)) {
            const Fade fade(blend);
            draw(base + pitch * static_cast<float>(paint_state - 1), fade.get());
        }
    }
    copy_rect(window_graphics, frame, item.hit_rect);
}
