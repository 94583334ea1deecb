/*
 * Paints the parts of a skinned window frame from shared images and theme colours: border, caption
 * gradient, caption buttons and size grip. draw_caption_button captures what lies under the
 * button, draws the cell chosen by kind and state, then captures the result, so its three steps
 * must stay in that order. The images are cell strips read at fixed offsets, drawn with
 * nearest-neighbour sampling. The colour helpers work on COLORREF values and feed the gradient.
 */
#include "skin/core/render/render.h"

#include "skin/core/render/item_cache.h"
#include "skin/core/render/colour.h"
#include "skin/core/render/draw_guards.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <vector>

volatile LONG caption_button_lock = 0;

namespace {

void draw_cell(GdipGraphics& graphics, const GdipBitmap& image, float x, float y, float width, float height,
               float source_x, const GdipImageAttributes* attributes = nullptr) {
    // Source and target have the same size, so a cell is copied without scaling.
    graphics.draw_image_rect_rect(image, x, y, width, height, source_x, 0, width, height, Gdiplus::UnitPixel,
                                  attributes);
}

} // namespace

std::int32_t ask_draw_hook(std::uintptr_t hook, DrawStage stage, const GdipGraphics& graphics,
                           const GdipBitmap& layer, const GdipBitmap& buffer) {
    // The hook is a function address kept as an integer; without one the answer is 0, the same as
    // a hook that returns 0.
    if (!hook)
        return 0;
    return reinterpret_cast<DrawHook>(hook)(static_cast<std::int32_t>(stage), graphics.native_handle(),
                                            layer.native_handle(), buffer.native_handle());
}

std::uint32_t average_colour(std::uint32_t a, std::uint32_t b) {
    std::uint32_t result = 0;
    // Each channel is averaged on its own and rounded down, so no carry reaches the next: 0x10 and
    // 0xFF give 0x87. The top byte of the result is 0.
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) >> 1) << shift;
    return result;
}

std::uint32_t lighten_colour(std::uint32_t colour, std::optional<std::int32_t> count) {
    // Each round halves the distance to white: a channel of 0 becomes 127, then 191 after the
    // default two. A count of 0 or less changes nothing.
    for (std::int32_t k = 0; k < count.value_or(2); ++k)
        colour = average_colour(colour, 0xFFFFFF);
    return colour;
}

void draw_frame_border(GdipGraphics& graphics, float width, float height) {
    NearestNeighbourScope nearest(graphics);
    const GdipBitmap& image = imagelist_FrameBorder;
    const float w = width, h = height;
    struct Piece {
        float x, y, width, height, sx, sy, sw, sh;
    };
    // Corners keep their size while edges stretch a 0.1 pixel slice of the image. The pieces meet
    // without overlap: at width 200 the top edge runs from 7 to 193, where the right corner
    // starts. Edge lengths stay positive only above 14 wide and 13 high.
    const Piece pieces[] = {
        {0, 0, 7, 6, 0, 0, 7, 6},               // top left
        {w - 7, 0, 7, 6, 10, 0, 7, 6},          // top right
        {0, h - 7, 7, 7, 0, 9, 7, 7},           // bottom left
        {w - 7, h - 7, 7, 7, 10, 9, 7, 7},      // bottom right
        {7, 0, w - 14, 6, 8, 0, 0.1f, 6},       // top edge
        {7, h - 7, w - 14, 7, 8, 9, 0.1f, 7},   // bottom edge
        {0, 6, 7, h - 13, 0, 7, 7, 0.1f},       // left edge
        {w - 7, 6, 7, h - 13, 10, 10, 7, 0.1f}, // right edge
    };
    for (const Piece& p : pieces)
        draw_stretched_line(graphics, image, Gdiplus::RectF(p.x, p.y, p.width, p.height),
                            Gdiplus::RectF(p.sx, p.sy, p.sw, p.sh));
}

void draw_caption_gradient(GdipGraphics& graphics, const SkinItem& item) {
    // One round moves the theme colour halfway to white; its alpha is dropped here, and the
    // brushes below set their own.
    const std::uint32_t base = lighten_colour(argb_to_colorref(theme_colours.average), 1);
    const auto x = static_cast<float>(item.inner_rect.x);
    const auto y = static_cast<float>(item.inner_rect.y);
    const auto w = static_cast<float>(item.inner_rect.width);
    const float half = static_cast<float>(item.inner_rect.height) * 0.5f;

    // Both brushes use alpha 80 at the end they share, 40 to 80 and then 80 to 140, so the halves
    // join without a visible step in opacity.
    GdipLinearGradientBrush upper;
    upper.create_line_brush_from_rect(Gdiplus::RectF(0, 0, 1, half), colorref_to_argb(base, 40),
                                      colorref_to_argb(base, 80), Gdiplus::LinearGradientModeVertical);
    graphics.fill_rectangle(upper, x, y, w, half);
    upper.delete_brush();

    GdipLinearGradientBrush lower;
    lower.create_line_brush_from_rect(Gdiplus::RectF(0, -1, 1, half), colorref_to_argb(base, 80),
                                      colorref_to_argb(base, 140), Gdiplus::LinearGradientModeVertical);
    graphics.fill_rectangle(lower, x, half, w, half);
    lower.delete_brush();
}

void draw_close_button(GdipGraphics& graphics, const SkinItem& item) {
    GdipImageAttributes attributes;
    NearestNeighbourScope nearest(graphics);
    // An identity matrix with only the alpha factor changed: opacity 60 scales alpha by 0.6 and
    // leaves the colours alone.
    if (item.opacity != 100) {
        std::vector<float> matrix(GdipImageAttributes::kColorMatrixSize, 0.0f);
        for (int k = 0; k < 5; ++k)
            matrix[k * 5 + k] = 1.0f;
        matrix[3 * 5 + 3] = static_cast<float>(item.opacity) * 0.01f;
        attributes.create_image_attributes();
        attributes.set_image_attributes_color_matrix(matrix);
    }
    const auto x = static_cast<float>(item.hit_rect.x);
    const auto y = static_cast<float>(item.hit_rect.y);
    switch (item.state) {
    case 2:
        draw_cell(graphics, imagelist_ControlCloseButton, x, y, 46.5f, 22, 49, &attributes);
        break;
    case 3:
        draw_cell(graphics, imagelist_ControlCloseButton, x, y, 46.5f, 22, 98, &attributes);
        break;
    default:
        draw_cell(graphics, imagelist_ControlCloseButton, x, y, 48, 22, 0, &attributes);
        break;
    }
    attributes.dispose_image_attributes();
}

void draw_caption_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    // Must come before any drawing, or the button itself would end up in its saved background. An
    // invisible item gets this capture too, but no composed look.
    capture_item_background(bitmap, item.under_bitmap, item.hit_rect, item.paint_suppressed);
    if (!item.visible)
        return;
    {
        NearestNeighbourScope nearest(graphics);
        const bool metro = metro_look == 1;
        const float height = metro ? 20.0f : 22.0f;
        const auto x = static_cast<float>(item.hit_rect.x);
        const auto y = static_cast<float>(item.hit_rect.y);
        // States count from 1 and cells from 0. Cells sit one pixel apart, so the step is the cell
        // width plus 1: kind 2 in state 3 reads from 2 * 43 + 348 = 434 in the metro look. For
        // kind 4, checked skips four cells further (4 * 29 = 116, or 4 * 30 = 120).
        const std::int32_t cell = item.state - 1;
        // The flag is not recursive: anything called below that took it again would wait forever.
        // The inner block ends before the second capture, so the flag is free by then.
        SpinFlagGuard lock(caption_button_lock);
        switch (static_cast<std::int32_t>(item.kind)) {
        case 1:
            draw_close_button(graphics, item);
            break;
        case 2:
            if (metro)
                draw_cell(graphics, imagelist_ControlButton, x, y, 42, height, cell * 43 + 348.0f);
            else
                draw_cell(graphics, imagelist_ControlButton, x, y, 48, height, cell * 49 + 124.0f);
            break;
        case 3:
            if (metro)
                draw_cell(graphics, imagelist_ControlButton, x, y, 28, height, cell * 29.0f);
            else
                draw_cell(graphics, imagelist_ControlButton, x, y, 30, height, cell * 31.0f);
            break;
        case 4:
            if (metro)
                draw_cell(graphics, imagelist_ControlButton, x, y, 28, height,
                          cell * 29 + 116.0f + (item.checked ? 116 : 0));
            else
                draw_cell(graphics, imagelist_ControlButton, x, y, 29, height,
                          cell * 30 + 320.0f + (item.checked ? 120 : 0));
            break;
        default:
            break;
        }
    }
    capture_item_background(bitmap, item.composed_bitmap, item.hit_rect, item.paint_suppressed);
}

void draw_size_grip(GdipGraphics& graphics, float x, float y) {
    graphics.draw_image_rect(imagelist_SizeRegulator, x, y, 12, 12);
}
